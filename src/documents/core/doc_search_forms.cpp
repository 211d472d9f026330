#include "documents/core/doc_search_forms.h"

namespace documents {

namespace {
bool in(const QString& e, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (e == QLatin1String(c)) return true;
    return false;
}
// The print form of an edition the dialog's table does not name: its own
// form where it has one, else the standard form.
QString ownPrintForm(const QString& e) {
    if (e == QLatin1String("QV")) return QStringLiteral("QV_facedt");
    if (e == QLatin1String("YG")) return QStringLiteral("YG_facedt");
    return QStringLiteral("MQ_facedt");
}
} // namespace

ReprintPlan reprintPlan(const QString& e) {
    ReprintPlan p;
    // The rows run one after the other: an edition named twice loads both.
    if (in(e, {"OZ", "YW"})) p.forms << QStringLiteral("ZH_facedt");
    if (in(e, {"XA"})) p.forms << QStringLiteral("MQ_facedt");
    if (in(e, {"IR"})) p.forms << QStringLiteral("IR_facedt");
    if (in(e, {"WU"})) p.forms << QStringLiteral("WU_facedt");
    if (in(e, {"UE"})) p.forms << QStringLiteral("UE_facedt");
    if (in(e, {"DQ"})) p.forms << QStringLiteral("DQ_facedt");
    if (in(e, {"QR"})) p.forms << QStringLiteral("QR_facedt");
    if (in(e, {"UB", "YV"})) p.forms << QStringLiteral("YV_facedt");
    if (in(e, {"VK"})) p.checksInvoices = true;
    if (in(e, {"TL"})) p.forms << QStringLiteral("TL_facedt");
    if (in(e, {"GV"})) p.forms << QStringLiteral("GV_facedt");
    if (in(e, {"KS"})) p.forms << QStringLiteral("zfacedtks");
    if (in(e, {"OZ"})) p.asksSheetBySheet = true;
    if (in(e, {"NB"})) p.forms << QStringLiteral("NB_facedt");
    if (in(e, {"XK"})) p.forms << QStringLiteral("XK_facedt");
    if (p.forms.isEmpty() && !p.checksInvoices && !p.asksSheetBySheet) p.forms << ownPrintForm(e);
    return p;
}

QString vkReprintForm(const QString& depot, const QString& kind) {
    if (kind == QLatin1String("FAH") || kind == QLatin1String("FAC")) return QStringLiteral("VK_facedt49b");
    return depot == QLatin1String("72") ? QStringLiteral("VK_facedt72") : QStringLiteral("VK_facedt49");
}

QString vkCheckedFile(const QString& source) {
    return source == QLatin1String("HIS") ? QStringLiteral("historic.mdb") : QStringLiteral("vente.mdb");
}

QString unknownNumberText(const QString& number) {
    return QStringLiteral("Numéro  : ") + number + QStringLiteral(" inconnu");
}

QString searchReprintForm(const QString& e, const QString& depot) {
    if (e == QLatin1String("XA")) return QStringLiteral("MQ_facedt");
    if (e == QLatin1String("IR")) return QStringLiteral("IR_facedt");
    if (e == QLatin1String("WU")) return QStringLiteral("WU_facedt");
    if (e == QLatin1String("QV")) return QStringLiteral("QV_facedt");
    if (e == QLatin1String("TL")) return QStringLiteral("TL_facedt");
    if (e == QLatin1String("VK")) {
        if (depot == QLatin1String("49")) return QStringLiteral("VK_facedt49");
        if (depot == QLatin1String("45")) return QStringLiteral("VK_facedt45");
        if (depot == QLatin1String("72")) return QStringLiteral("VK_facedt72");
        return QString();
    }
    // Every other edition prints the document with the form its re-print
    // dialog uses.
    const ReprintPlan p = reprintPlan(e);
    return p.forms.isEmpty() ? QString() : p.forms.first();
}

} // namespace documents
