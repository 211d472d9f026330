#include "documents/core/doc_search_forms.h"

#include "shell/edition.h"

namespace documents {

ReprintPlan reprintPlan(const QString& e) {
    const shell::PrintingEdition& printing = shell::editionOf(e).printing;
    ReprintPlan p;
    p.forms = printing.reprintForms;
    p.checksInvoices = printing.reprintChecksInvoices;
    p.asksSheetBySheet = printing.reprintAsksSheetBySheet;
    return p;
}

QString vkReprintForm(const QString& depot, const QString& kind) {
    if (kind == QLatin1String("FAH") || kind == QLatin1String("FAC")) return QStringLiteral("VK_facedt49b");
    if (depot == shell::depots().tarbel.user) return QStringLiteral("VK_facedt72");
    if (depot == shell::depots().ostrane.user || depot == shell::depots().ivrene.user) return QStringLiteral("VK_facedt49");
    // A workstation of no known depot re-prints with the general form.
    return QStringLiteral("VK_facedt");
}

QString vkCheckedFile(const QString& source) {
    return source == QLatin1String("HIS") ? QStringLiteral("historic.mdb") : QStringLiteral("vente.mdb");
}

QString unknownNumberText(const QString& number) {
    return QStringLiteral("Numéro  : ") + number + QStringLiteral(" inconnu");
}

QString searchReprintForm(const QString& e, const QString& depot) { return shell::editionOf(e).printing.searchForm(depot); }

} // namespace documents
