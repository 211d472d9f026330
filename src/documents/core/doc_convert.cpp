// Conversions without a window: profiles, due date, numbering and the
// conversion itself in one transaction across the files.
#include "documents/core/doc_convert.h"

#include "data/documents.h"
#include "data/textforms.h"
#include "data/writesession.h"
#include "documents/core/depot_pricing.h"
#include "documents/core/doc_header.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "stock/counters.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <cmath>
#include <memory>
#include <vector>

namespace documents {

// ---------------------------------------------------------------- due date

std::optional<ConversionTerm> findConversionTerm(db::Database& d, const QString& code, const QString& schema) {
    db::RecordsetPtr rs = db::Recordset::open(
        d.shared_from_this(), QStringLiteral("select a, b, c from \"%1\".strparrgt where cde_rglt = ?").arg(schema), {code});
    if (rs->eof()) return std::nullopt;
    const auto num = [&](int i) { return rs->value(i).isNull() ? 0.0 : vb::CDbl(rs->value(i)); };
    return ConversionTerm{num(0), num(1), num(2)};
}

namespace {

int daysIn(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

// Brings a month count back into 1..12, moving the year.
void normalise(int& m, int& y) {
    while (m > 12) {
        m -= 12;
        ++y;
    }
    while (m < 1) {
        m += 12;
        --y;
    }
}

} // namespace

QString conversionDueDate(const QString& documentDate, const std::optional<ConversionTerm>& term) {
    if (!term) return documentDate;
    const QDate doc = QDate::fromString(documentDate, QStringLiteral("dd/MM/yyyy"));
    if (!doc.isValid()) return documentDate;
    int d = doc.day(), y = doc.year();
    // Whole months first; a fraction of a month adds fifteen days.
    int m = int(std::floor(doc.month() + term->b));
    normalise(m, y);
    if (term->b != std::trunc(term->b)) {
        d += 15;
        const int length = daysIn(m, y);
        if (d > length) {
            d -= length;
            ++m;
            normalise(m, y);
        }
    }
    d = std::min(d, daysIn(m, y));   // 31 January plus one month: end of February
    if (term->a == 1) d = daysIn(m, y);
    const int fixed = int(std::lround(term->c));
    if (fixed != 0) {
        if (d > fixed) {
            ++m;
            normalise(m, y);
        }
        d = std::clamp(fixed, 1, daysIn(m, y));   // a fixed day 31 in April falls on the 30th
    }
    return QDate(y, m, d).toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- profiles

namespace {

bool in(const QString& e, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (e == QLatin1String(c)) return true;
    return false;
}

const QStringList kHeaderAddress = {"fac_lg",   "fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",
                                    "fac_ad2",  "fac_ad3",  "fac_cp",   "fac_vil",  "fac_liv1",
                                    "fac_liv2", "fac_liv3", "fac_liv4"};
const QStringList kHeaderRest = {"fac_ncl",  "fac_qtl",  "fac_rep",  "fac_frn",  "fac_dop",  "fac_ttc",  "fac_ht",
                                 "fac_cpt",  "fac_rglt", "fac_esc",  "fac_rem",  "fac_maj",  "fac_acpt", "fac_port",
                                 "fac_exo",  "fac_fco",  "fac_tv1",  "fac_tv2",  "fac_tv3",  "fac_ffa",  "fac_par",
                                 "fac_tvp",  "fac_mes",  "fac_bl",   "fac_ch",   "fac_cdat", "fac_sai",  "fac_datc",
                                 "fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc",  "fac_vilc", "fac_eur",  "fac_nic"};
const QStringList kLineFields = {"fac_lg",   "fac_art",  "fac_cok",  "fac_fam",  "fac_sfam", "fac_lib",  "fac_libs",
                                 "fac_qtel", "fac_pa",   "fac_px",   "fac_remf", "fac_remx", "fac_pv",   "fac_ht",
                                 "fac_tar",  "fac_tva",  "fac_cde",  "fac_cpta", "fac_rep",  "fac_ori",  "fac_bl",
                                 "fac_uni",  "fac_cfm",  "fac_csf",  "fac_nbre", "fac_memo"};
// The multi-depot delivery note takes its party and its addresses from the
// dealer's account, the rest from the order.
const QStringList kDealerHeaderFields = {
    "fac_lg",   "fac_ncl",  "fac_qtl",  "fac_rep",  "fac_frn",  "fac_dop",  "fac_ttc",  "fac_ht",
    "fac_cpt",  "fac_esc",  "fac_rem",  "fac_maj",  "fac_acpt", "fac_port", "fac_exo",  "fac_fco",
    "fac_tv1",  "fac_tv2",  "fac_tv3",  "fac_ffa",  "fac_par",  "fac_tvp",  "fac_mes",  "fac_bl",
    "fac_ch",   "fac_cdat", "fac_sai",  "fac_datc", "fac_eur",  "fac_dep"};
// A supplier order keeps the party of a call for tenders; one made from a
// delivery note has no supplier yet and keeps the note's date.
const QStringList kTendersHeaderFields = {
    "fac_lg",   "fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",  "fac_ad2",  "fac_ad3",  "fac_cp",   "fac_vil",
    "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4", "fac_ncl",  "fac_qtl",  "fac_rep",  "fac_frn",  "fac_dop",
    "fac_cpt",  "fac_cdat", "fac_sai",  "fac_datc", "fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc",  "fac_vilc",
    "fac_eur"};
const QStringList kNoteHeaderFields = {"fac_lg",   "fac_ncl",  "fac_qtl", "fac_rep",  "fac_dop",
                                       "fac_cpt",  "fac_fdat", "fac_sai", "fac_datf", "fac_eur"};
// The lines of a supplier order: no sale price, discount or amount.
const QStringList kSupplierLineFields = {"fac_lg",  "fac_art",  "fac_cok",  "fac_fam",  "fac_sfam", "fac_lib",
                                         "fac_libs", "fac_qtel", "fac_tar", "fac_tva",  "fac_cde",  "fac_cpta",
                                         "fac_rep", "fac_ori",  "fac_uni",  "fac_dat",  "fac_cfm",  "fac_csf",
                                         "fac_nbre", "fac_memo"};
const QStringList kBeverageLineFields = {"fac_nc",  "fac_cu",   "fac_qc",  "fac_vo", "fac_va", "fac_ap", "fac_emb",
                                         "fac_pemb", "fac_gra", "fac_cnam", "fac_drt", "fac_dl", "fac_cl"};

// The edition's own delivery-note or invoice print form where it has one
// outside the standard form; the editions whose form is kept outside the
// program print with the standard form, which reads the same hand-off.
QString editionForm(const QString& e) {
    static const QHash<QString, QString> forms{{"WU", "WU_facedt"}, {"YV", "YV_facedt"}, {"TL", "TL_facedt"},
                                               {"GV", "GV_facedt"}, {"OZ", "ZH_facedt"}};
    return forms.value(e, QStringLiteral("MQ_facedt"));
}

// What a conversion screen shows and the files it works on.
struct Description {
    QString screen, caption, label1, label3, sourceFile, targetFile;
    Kind targetKind;
    QString emptyText;
};
void describe(ConversionProfile& p, const Description& d) {
    p.screen = d.screen;
    p.caption = d.caption;
    p.label1 = d.label1;
    p.label3 = d.label3;
    p.sourceFile = d.sourceFile;
    p.targetFile = d.targetFile;
    p.targetKind = d.targetKind;
    p.emptyText = d.emptyText;
}

std::unique_ptr<ConversionProfile> makeProfile(Conversion c, const QString& e) {
    auto p = std::make_unique<ConversionProfile>();
    p->conversion = c;
    p->edition = e;
    const bool qm = e == QLatin1String("QM"), vk = e == QLatin1String("VK"), gv = e == QLatin1String("GV");
    QStringList header = kHeaderAddress;
    if (qm) header << "fac_liv5" << "fac_comm";
    header << kHeaderRest;
    QStringList lines = kLineFields;
    switch (c) {
    case Conversion::QuoteToDeliveryNote:
        describe(*p, {QStringLiteral("XA_trscde"),
                      QStringLiteral("Transfert Proforma / commande"),
                      QStringLiteral("Nous allons transférer le devis n° "),
                      QStringLiteral("en commande"),
                      QStringLiteral("devis.mdb"),
                      QStringLiteral("bonliv.mdb"),
                      Kind::BLV,
                      QStringLiteral("Cette proforma n'a pas de ligne")});
        if (gv) header << "fac_acc" << "fac_consig" << "fac_decons";
        if (vk) header << "fac_dep";
        if (in(e, {"OZ", "KS", "OJ"})) header << "fac_imm" << "fac_km";
        if (vk) lines << "fac_cat" << "fac_cp" << "fac_dep";
        if (gv) lines << kBeverageLineFields;
        if (in(e, {"OZ", "KS", "OJ"})) lines << "fac_imm" << "fac_km";
        if (e == QLatin1String("XA")) lines << "fac_code";
        if (qm) lines << "fac_refstk" << "fac_colstk" << "fac_comm";
        p->outstandingOrders = qm;
        p->customerReference = e == QLatin1String("EH");
        if (e == QLatin1String("OZ")) {
            p->asksSheetBySheet = true;
            p->printForm = QStringLiteral("zfacedtks");
            p->sheetBySheetForm = QStringLiteral("ZH_facedt");
        } else if (in(e, {"XA", "WU", "UV", "YV", "TL", "UJ", "GV", "QM", "YQ", "EK", "OJ", "EH"})) {
            p->printForm = editionForm(e);
        }
        break;
    case Conversion::DeliveryNoteToInvoice:
        describe(*p, {QStringLiteral("XA_trsblv"),
                      QStringLiteral("Transfert Commande  "),
                      qm ? QStringLiteral("Nous allons transférer la commande n° ")
                         : QStringLiteral("Nous allons transférer le bon  n° "),
                      QStringLiteral("en facturation"),
                      QStringLiteral("bonliv.mdb"),
                      QStringLiteral("vente.mdb"),
                      Kind::FAC,
                      QStringLiteral("Cette commande n'a pas de ligne")});
        if (qm) lines << "fac_comm" << "fac_refstk" << "fac_colstk";
        p->newDocumentState = true;
        p->sourceMarks = {QStringLiteral("fac_cpt")};
        p->marksSourceLines = true;
        p->invoicedFromOutstanding = qm;
        if (qm) p->printForm = editionForm(e);
        break;
    case Conversion::QuoteToInvoice:
        describe(*p, {QStringLiteral("XA_trsdev"),
                      QStringLiteral("Transfert Proforma / facture"),
                      QStringLiteral("Nous allons transférer le devis n° "),
                      QStringLiteral("en facturation"),
                      QStringLiteral("devis.mdb"),
                      vk ? QStringLiteral("bonliv.mdb") : QStringLiteral("vente.mdb"),
                      vk ? Kind::BLV : Kind::FAC,
                      QStringLiteral("Cette proforma n'a pas de ligne")});
        if (gv) header << "fac_acc" << "fac_consig" << "fac_decons";
        if (vk) header << "fac_dep";
        header << "fac_imm" << "fac_km" << "fac_radio" << "fac_sec" << "fac_cle";
        // The stock article a QM line moves is kept on the invoice line, so
        // that deleting the invoice gives the quantity back to it.
        if (qm) lines << "fac_comm" << "fac_refstk" << "fac_colstk";
        if (vk) lines << "fac_cat" << "fac_cp" << "fac_dep";
        if (gv) lines << kBeverageLineFields;
        lines << "fac_imm" << "fac_km";
        if (e == QLatin1String("XA")) lines << "fac_code";
        p->customerReference = e == QLatin1String("EH");
        p->depotReference = vk;
        p->stockExits = qm;
        p->depotExits = vk;
        p->printSource = QStringLiteral("FAC");
        if (e == QLatin1String("XA")) {
            p->printForm = QStringLiteral("XA_facedt");
            p->showsReprintDialog = true;
        } else if (vk) {
            p->printForm = QStringLiteral("VK_facedt49");   // by the customer's site, see conversionPrintForm
        } else if (in(e, {"WU", "GV", "OZ", "UV", "YV", "TL", "UJ", "QM", "YQ", "EK", "OJ", "EH"})) {
            p->printForm = editionForm(e);
        }
        break;
    case Conversion::OrderToDeliveryNote:
    case Conversion::ChainedNoteToInvoice:
    case Conversion::DepotOrderToDeliveryNote: {
        const bool order = c != Conversion::ChainedNoteToInvoice;
        const QString screen = c == Conversion::OrderToDeliveryNote ? QStringLiteral("IR_trscde")
                               : order                               ? QStringLiteral("VK_trscde")
                                                                     : QStringLiteral("IR_trsblv");
        if (order)
            describe(*p, {screen, QStringLiteral("Transfert  Commande en Bon de Livraison"),
                          QStringLiteral("Nous allons transférer la commande n° "), QStringLiteral("en bon de livraison"),
                          QStringLiteral("commande.mdb"), QStringLiteral("bonliv.mdb"), Kind::BLV,
                          QStringLiteral("Cette commande n'a pas de ligne")});
        else
            describe(*p, {screen, QStringLiteral("Transfert  Bon de Livraison en Facture"),
                          QStringLiteral("Nous allons transférer le bon n° "), QStringLiteral("en facture"),
                          QStringLiteral("bonliv.mdb"), QStringLiteral("vente.mdb"), Kind::FAC,
                          QStringLiteral("Cette commande n'a pas de ligne")});
        p->convertedText = QStringLiteral("Ce document est deja transféré");
        p->listCaption = order ? QStringLiteral("Visualisation des commandes non livrées")
                               : QStringLiteral("Visualisation des Bons non facturés");
        p->listHeadings = order ? QStringList{"N° COMMANDE", "DATE COMMANDE", "N° CLIENT", "Nom Client", "Montant "}
                                : QStringList{"N° BON", "DATE BON", "N° CLIENT", "Nom Client", "Montant "};
        p->sourceMarks = {QStringLiteral("fac_cpt")};
        lines = kLineFields;
        if (c == Conversion::DepotOrderToDeliveryNote) {
            header = kDealerHeaderFields;
            lines << "fac_cat" << "fac_cp" << "fac_dep" << "ref_edt" << "fac_refstk" << "fac_colstk";
            p->headerRule = HeaderRule::Dealer;
            p->lineRule = LineRule::Repriced;
            p->depotReference = true;
            p->textLine = TextLineRule::DeliveredTo;
            p->secondDiscountGrid = vk;
            p->printFormOfUser = vk;
        } else {
            header = kHeaderAddress + kHeaderRest;
            lines << "fac_refstk" << "fac_colstk";
            // The delivery note falls due on its date; the invoice as the
            // payment term of the note says.
            p->dueDate = order ? DateRule::Today : DateRule::Term;
            p->textLine = TextLineRule::NamesSource;
            p->textLineNumber = order ? QStringLiteral("004") : QStringLiteral("003");
            p->textLinePrefix = order ? QStringLiteral("Notre Accusé Réception Commande : ")
                                      : QStringLiteral("Notre Bon de Livraison : ");
            p->printForm = QStringLiteral("IR_facedt");
        }
        break;
    }
    case Conversion::QuoteToOrder:
        describe(*p, {QStringLiteral("IR_trsarcde"),
                      QStringLiteral("Transfert Devis en AR Commande"),
                      QStringLiteral("Nous allons transférer la Proforma/devis  N°  "),
                      QStringLiteral("en AR Commande Clients"),
                      QStringLiteral("devis.mdb"),
                      QStringLiteral("commande.mdb"),
                      Kind::CDE,
                      QStringLiteral("Ce devis n'a pas de ligne")});
        p->convertedText = QStringLiteral("Ce document est deja transféré");
        header = kHeaderAddress + kHeaderRest;
        header << "fac_edat" << "fac_date";
        lines = kLineFields;
        p->dueDate = DateRule::Copied;
        p->sourceMarks = {QStringLiteral("fac_cpt")};
        // The trade edition numbers the orders of its workstations in their own series.
        p->representativeSeries = shell::editionOf(e).documents.trade;
        p->printSource = QStringLiteral("CDE");
        p->printForm = QStringLiteral("IR_facedt");
        break;
    case Conversion::TendersToSupplierOrder:
    case Conversion::NoteToSupplierOrder: {
        const bool tenders = c == Conversion::TendersToSupplierOrder;
        if (tenders)
            describe(*p, {QStringLiteral("IR_trsao"), QStringLiteral("Transfert Appel Offres en Commande Fournisseurs"),
                          QStringLiteral("Nous allons transférer l'Appel d'Offres N°  "),
                          QStringLiteral("en Commande Fournisseurs"), QStringLiteral("apofou.mdb"),
                          QStringLiteral("cdefou.mdb"), Kind::CDF, QStringLiteral("Cet appel d'offre n'a pas de ligne")});
        else
            describe(*p, {QStringLiteral("IR_trsfrs"), QStringLiteral("Transfert Bon Livraison en Commande Fournisseurs"),
                          QStringLiteral("Nous allons transférer le Bon Livraison N°  "),
                          QStringLiteral("en Commande Fournisseurs"), QStringLiteral("bonliv.mdb"),
                          QStringLiteral("cdefou.mdb"), Kind::CDF, QStringLiteral("Ce Bon n'a pas de ligne")});
        p->convertedText = QStringLiteral("Ce document est deja transféré");
        if (tenders) p->caller = QStringLiteral("IR_gesfoucde");
        p->headerRule = tenders ? HeaderRule::FromTenders : HeaderRule::FromNote;
        p->lineRule = tenders ? LineRule::PricesCleared : LineRule::PurchasePrice;
        header = tenders ? kTendersHeaderFields : kNoteHeaderFields;
        lines = kSupplierLineFields;
        if (!tenders) lines << "fac_pa";
        p->documentDate = tenders ? DateRule::Today : DateRule::SourceDate;
        p->dueDate = DateRule::SourceDate;
        // A call for tenders is closed by its order; a delivery note stays
        // open to its invoice.
        p->sourceMarks = tenders ? QStringList{"fac_ncl", "fac_cpt"} : QStringList{"fac_ncl"};
        if (tenders) {
            p->textLine = TextLineRule::NamesSource;
            p->textLineNumber = QStringLiteral("003");
            p->textLinePrefix = QStringLiteral("Notre Appel d'offre : ");
            p->textLineOfSourceDate = true;
        } else {
            p->skippedLine = QStringLiteral("001");
            p->skippedLabel = QStringLiteral("Notre Accusé Réception Commande");
        }
        p->printSource = QStringLiteral("CDE");
        p->reopens = QStringLiteral("IR_gesfoucde");
        break;
    }
    }
    p->headerFields = header;
    p->lineFields = lines;
    return p;
}

} // namespace

const ConversionProfile& conversionProfile(Conversion c, const QString& edition) {
    static QHash<QString, std::shared_ptr<ConversionProfile>> profiles;
    const QString key = QString::number(int(c)) + edition;
    auto it = profiles.find(key);
    if (it == profiles.end()) it = profiles.insert(key, std::shared_ptr<ConversionProfile>(makeProfile(c, edition)));
    return **it;
}

std::optional<Conversion> conversionOfScreen(const QString& screen) {
    if (screen == QLatin1String("XA_trscde")) return Conversion::QuoteToDeliveryNote;
    if (screen == QLatin1String("XA_trsblv")) return Conversion::DeliveryNoteToInvoice;
    if (screen == QLatin1String("XA_trsdev")) return Conversion::QuoteToInvoice;
    if (screen == QLatin1String("IR_trscde")) return Conversion::OrderToDeliveryNote;
    if (screen == QLatin1String("IR_trsblv")) return Conversion::ChainedNoteToInvoice;
    if (screen == QLatin1String("VK_trscde")) return Conversion::DepotOrderToDeliveryNote;
    if (screen == QLatin1String("IR_trsarcde")) return Conversion::QuoteToOrder;
    if (screen == QLatin1String("IR_trsao")) return Conversion::TendersToSupplierOrder;
    if (screen == QLatin1String("IR_trsfrs")) return Conversion::NoteToSupplierOrder;
    return std::nullopt;
}

QString conversionPrintForm(const ConversionProfile& p, const QString& customer, const QString& uti) {
    if (p.printFormOfUser) {
        // The form of the user's depot; a user of no depot prints nothing here.
        for (const char* depot : {"49", "72", "45"})
            if (uti == QLatin1String(depot)) return QStringLiteral("VK_facedt") + uti;
        return QString();
    }
    if (p.depotExits && !p.printForm.isEmpty()) {
        // The multi-depot edition prints with the form of the customer's site.
        if (customer.startsWith(QLatin1String("72"))) return QStringLiteral("VK_facedt72");
        if (customer.startsWith(QLatin1String("45"))) return QStringLiteral("VK_facedt45");
        return QStringLiteral("VK_facedt49");
    }
    return p.printForm;
}

// ---------------------------------------------------------------- numbering

SeriesBounds conversionSeries(const ConversionProfile& p, const QString& uti, const QString& vqd) {
    switch (p.conversion) {
    case Conversion::DepotOrderToDeliveryNote:
        if (uti == QLatin1String("49")) return {QString(), QStringLiteral("720000")};
        return {};
    case Conversion::QuoteToOrder:
        if (p.representativeSeries && vqd == QLatin1String("WQ")) return {QString(), QStringLiteral("210001")};
        return {};
    case Conversion::OrderToDeliveryNote:
    case Conversion::ChainedNoteToInvoice:
    case Conversion::TendersToSupplierOrder:
    case Conversion::NoteToSupplierOrder:
        return {};
    case Conversion::QuoteToDeliveryNote:
        if (uti == QLatin1String("49")) return {QString(), QStringLiteral("450000")};
        return {};
    case Conversion::DeliveryNoteToInvoice:
        return {};
    case Conversion::QuoteToInvoice:
        if (uti == QLatin1String("49")) return {QStringLiteral("500000"), QStringLiteral("720000")};
        if (uti == QLatin1String("45")) return {QString(), QStringLiteral("500000")};
        if (uti == QLatin1String("72")) return {QStringLiteral("720000"), QString()};
        return {};
    }
    return {};
}

std::optional<QString> nextInSeries(const SeriesBounds& s, const QString& highest) {
    const qint64 next = highest.isEmpty() ? qint64(vb::Val(s.above)) + 1 : qint64(vb::Val(highest)) + 1;
    if (next > 999999) return std::nullopt;
    if (!s.below.isEmpty() && next >= qint64(vb::Val(s.below))) return std::nullopt;
    return data::code6(std::max<qint64>(next, 1));
}

QString depotOfUser(const QString& uti) {
    if (uti == QLatin1String("49")) return QStringLiteral("DEP049");
    if (uti == QLatin1String("45")) return QStringLiteral("DEP045");
    if (uti == QLatin1String("72")) return QStringLiteral("DEP072");
    return QString();
}

// ---------------------------------------------------------------- the conversion

namespace {

QSet<QString> fieldsOf(db::Database& d, const QString& table, const QString& schema) {
    QSet<QString> out;
    for (const db::FieldInfo& f : d.fields(table, schema)) out.insert(f.name.toLower());
    return out;
}

// The listed fields that the source and the target both hold (older files
// may lack an edition's field).
QStringList common(const QStringList& listed, const QSet<QString>& a, const QSet<QString>& b) {
    QStringList out;
    for (const QString& f : listed)
        if (a.contains(f) && b.contains(f)) out << f;
    return out;
}

// Adds a name to the columns a write carries, once.
void carry(QStringList& fields, const QString& f) {
    if (!fields.contains(f)) fields << f;
}

} // namespace

QStringList refusalTexts(const ConversionProfile& p, ConversionStatus s) {
    switch (s) {
    case ConversionStatus::Converted: return {};
    case ConversionStatus::NoLines: return {p.emptyText, kImpossibleText};
    case ConversionStatus::NoHeader: return {kSourceMissingText, kImpossibleText};
    case ConversionStatus::AlreadyConverted:
        if (p.convertedText == kConvertedText) return {kConvertedText};
        return {p.convertedText, kImpossibleText};
    case ConversionStatus::SeriesFull: return {kSeriesFullText, kImpossibleText};
    }
    return {};
}

namespace {

// The header's value of a mark field.
QString markOf(const data::DocumentHeader& h, const QString& field) {
    return field == QLatin1String("fac_ncl") ? h.secondMark : h.mark;
}

ConversionResult refused(ConversionStatus s) {
    ConversionResult r;
    r.status = s;
    return r;
}

QString orEmpty(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// The party and addresses of a multi-depot delivery note: the dealer's
// customer account named by the order's fac_blint, else the order's second
// address block.
void setDealer(db::Database& d, const QString& zen, const data::DocumentHeader& order, data::DocumentHeader& h,
               QStringList& fields) {
    h.customer = order.noteReference.trimmed();
    db::RecordsetPtr c = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("select clt_int, clt_nom, clt_ad1, clt_ad2, clt_ad3, clt_cp, clt_vil, clt_rglt, clt_nic "
                       "from %1.strclient where clt_cod = ?")
            .arg(zen),
        {h.customer});
    if (c->eof() && h.customer.size() > 6) {
        // A reference text that names no account and does not fit a
        // customer code: the note stays the ordering customer's.
        h.customer = orEmpty(order.customer);
    }
    if (!c->eof()) {
        h.contact = c->textAt(0);
        h.name = c->textAt(1);
        h.address1 = c->textAt(2);
        h.address2 = c->textAt(3);
        h.address3 = c->textAt(4);
        h.postcode = c->textAt(5);
        h.town = c->textAt(6);
        h.payment = c->textAt(7);
        h.nic = c->textAt(8);
    } else {
        h.contact = orEmpty(order.contact);
        h.name = orEmpty(order.billing1);
        h.address1 = orEmpty(order.billing2);
        h.address2 = orEmpty(order.billing3);
        h.address3 = QStringLiteral("");
        h.postcode = orEmpty(order.billingPostcode);
        h.town = orEmpty(order.billingTown);
        h.payment = orEmpty(order.payment);
        h.nic = QStringLiteral("");
    }
    h.delivery1 = h.delivery2 = h.delivery3 = h.delivery4 = QStringLiteral("");
    // The note's own address repeated in its second block.
    h.billing1 = h.address1;
    h.billing2 = h.address2;
    h.billing3 = h.address3;
    h.billingPostcode = h.postcode;
    h.billingTown = h.town;
    for (const char* f : {"fac_cde", "fac_int", "fac_nom", "fac_ad1", "fac_ad2", "fac_ad3", "fac_cp", "fac_vil",
                          "fac_rglt", "fac_nic", "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4", "fac_ad1c",
                          "fac_ad2c", "fac_ad3c", "fac_cpc", "fac_vilc"})
        carry(fields, QLatin1String(f));
}

// A new supplier order starts without amounts, on the payment code "01",
// and names the document it was made from.
void setSupplierOrder(const ConversionProfile& p, const data::DocumentHeader& source, data::DocumentHeader& h,
                      QStringList& fields) {
    h.ht = h.ttc = h.surcharge = h.deposit = h.carriage = h.exemptCarriage = vb::Money();
    h.tv1 = h.tv2 = h.tv3 = h.levyVat = h.levy = h.carriageVat = h.earlyPaymentAmount = vb::Money();
    h.earlyPayment = h.discount = 0;
    h.ch = QString();
    h.payment = QStringLiteral("01");
    h.carriagePaid = QStringLiteral("N");
    h.notes = source.number;
    h.nic = QStringLiteral("");
    for (const char* f : {"fac_ttc", "fac_ht", "fac_esc", "fac_rem", "fac_maj", "fac_acpt", "fac_port", "fac_exo",
                          "fac_tv1", "fac_tv2", "fac_tv3", "fac_ffa", "fac_par", "fac_tvp", "fac_mes", "fac_ch",
                          "fac_rglt", "fac_fco", "fac_bl", "fac_nic"})
        carry(fields, QLatin1String(f));
    if (p.headerRule == HeaderRule::FromTenders) {
        h.plannedDelivery = h.delivered = QStringLiteral("__/__/____");
        h.plannedDeliverySort = h.deliveredSort = QStringLiteral("________");
        for (const char* f : {"fac_dlp", "fac_liv", "fac_dlp_tri", "fac_liv_tri"}) carry(fields, QLatin1String(f));
        return;
    }
    // From a delivery note: no supplier yet; delivered where the note went.
    h.customer = QStringLiteral("999999");
    h.contact = h.name = h.address1 = h.address2 = h.address3 = h.postcode = h.town = QStringLiteral("");
    h.delivery3 = h.delivery4 = h.supplier = QStringLiteral("");
    h.delivery1 = orEmpty(source.contact);
    h.delivery2 = orEmpty(source.name);
    h.billing1 = orEmpty(source.delivery1);
    h.billing2 = orEmpty(source.delivery2);
    h.billing3 = orEmpty(source.delivery3);
    const QString town = orEmpty(source.delivery4);
    h.billingPostcode = town.left(5);
    h.billingTown = town.mid(5);
    h.orderDate = QDate();
    for (const char* f : {"fac_cde", "fac_int", "fac_nom", "fac_ad1", "fac_ad2", "fac_ad3", "fac_cp", "fac_vil",
                          "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4", "fac_frn", "fac_ad1c", "fac_ad2c",
                          "fac_ad3c", "fac_cpc", "fac_vilc", "fac_cdat", "fac_datc"})
        carry(fields, QLatin1String(f));
}

// The text line that names the source or the customer delivered.
data::DocumentLine textLine(const QString& number, const QString& line, const QString& label, const QDate& date) {
    data::DocumentLine t;
    t.number = number;
    t.line = line;
    t.article = QStringLiteral("TX");
    t.colour = t.family = t.subFamily = t.customerFamily = t.customerSubFamily = QStringLiteral("000");
    t.label = label.left(62);
    t.label2 = t.customer = t.account = t.representative = t.unit = t.count = t.stockRef = t.stockColour =
        QStringLiteral("");
    t.vatCode = QStringLiteral("1");
    t.unitCode = QStringLiteral("0");
    t.note = QStringLiteral("00000");
    t.memo = QStringLiteral(" ");
    t.date = date;
    return t;
}

const QStringList kTextLineFields = {"fac_no",  "fac_lg",   "fac_art",  "fac_cok", "fac_fam",    "fac_sfam",
                                     "fac_cfm", "fac_csf",  "fac_lib",  "fac_libs", "fac_cde",   "fac_cpta",
                                     "fac_rep", "fac_uni",  "fac_nbre", "fac_ori", "fac_qtel", "fac_pa",    "fac_remf",
                                     "fac_remx", "fac_pv",  "fac_ht",   "fac_tar",  "fac_tva",   "fac_bl",
                                     "fac_dat", "fac_memo", "fac_refstk", "fac_colstk"};

// The source of a conversion, read and checked inside the write transaction.
struct ConversionSource {
    ConversionStatus status = ConversionStatus::Converted;
    data::DocumentHeader header;
    std::vector<data::DocumentLine> lines;
};

ConversionSource readConversionSource(db::Database& d, const ConversionProfile& p, const QString& number,
                                      const QString& src) {
    ConversionSource out;
    out.lines = data::readDocumentLines(d, number, true, src);
    if (!p.skippedLine.isEmpty())
        std::erase_if(out.lines, [&](const data::DocumentLine& l) { return l.line == p.skippedLine; });
    if (out.lines.empty()) {
        out.status = ConversionStatus::NoLines;
        return out;
    }
    const std::optional<data::DocumentHeader> found = data::readDocumentHeader(d, number, src);
    if (!found) {
        out.status = ConversionStatus::NoHeader;
        return out;
    }
    out.header = *found;
    for (const QString& mark : p.sourceMarks)
        if (markOf(out.header, mark) == QLatin1String("T")) out.status = ConversionStatus::AlreadyConverted;
    return out;
}

// The new document's date and due date, in their "dd/mm/yyyy" forms; the
// date itself.
QDate setConversionDates(db::Database& d, const ConversionProfile& p, const ConversionRequest& r,
                        const data::DocumentHeader& source, const QString& zen, ConversionResult& out) {
    const QDate date = p.documentDate == DateRule::SourceDate ? source.date : r.today;
    out.date = data::dateText(date);
    switch (p.dueDate) {
    case DateRule::Today: out.dueDate = !r.dueDate.isEmpty() ? r.dueDate : out.date; break;
    case DateRule::Term:
        out.dueDate = !r.dueDate.isEmpty() ? r.dueDate
                                           : conversionDueDate(out.date, findConversionTerm(d, source.payment, zen));
        break;
    case DateRule::Copied: out.dueDate = data::dateText(source.dueDate); break;
    case DateRule::SourceDate: out.dueDate = data::dateText(source.date); break;
    }
    return date;
}

// The header of the new document numbered `no`, with the columns it carries.
data::DocumentHeader convertedHeader(db::Database& d, const ConversionProfile& p, const data::DocumentHeader& source,
                                     const QStringList& headerFields, const QString& no, const QString& zen,
                                     const QDate& date, const ConversionResult& out, QStringList& fields) {
    data::DocumentHeader h;
    data::copyHeaderFields(h, source, headerFields);
    fields = headerFields;
    h.number = no;
    carry(fields, QStringLiteral("fac_no"));
    if (p.newDocumentState) {
        h.mark = QStringLiteral("N");
        carry(fields, QStringLiteral("fac_cpt"));
    } else if (h.mark == QLatin1String("T")) {
        // A new document never starts as already converted or posted.
        h.mark = QStringLiteral("N");
    }
    if (p.customerReference) {
        h.supplier = customerDocumentReference(d, orEmpty(source.customer), QString());
        carry(fields, QStringLiteral("fac_frn"));
    }
    switch (p.headerRule) {
    case HeaderRule::Copy: break;
    case HeaderRule::Dealer: setDealer(d, zen, source, h, fields); break;
    case HeaderRule::FromTenders:
    case HeaderRule::FromNote: setSupplierOrder(p, source, h, fields); break;
    }
    h.date = date;
    h.dueDate = data::dateFromText(out.dueDate);
    for (const char* f : {"fac_fdat", "fac_datf", "fac_edat", "fac_date"}) carry(fields, QLatin1String(f));
    if (p.depotReference) {
        h.noteReference = out.date.mid(3, 2) + no + QStringLiteral(" du ") + out.date;
        carry(fields, QStringLiteral("fac_blint"));
    }
    return h;
}

// The line rule of the profile applied to a copied line.
void applyLineRule(db::Database& d, const ConversionProfile& p, const CustomerPricing& pricing, const QString& zen,
                   const data::DocumentLine& line, data::DocumentLine& l, QStringList& fields) {
    switch (p.lineRule) {
    case LineRule::Copy: break;
    case LineRule::Repriced: {
        if (line.line == QLatin1String("000") || line.article == QLatin1String("TX") ||
            line.colour == QLatin1String("TXT"))
            break;   // copied only
        const std::optional<LinePricing> priced = repriceLine(d, zen, pricing, p.secondDiscountGrid, line);
        if (!priced) break;   // not priced again: the order's own values stay
        l.price = priced->price;
        l.discount = priced->discount;
        l.netPrice = priced->net;
        l.ht = priced->amount;
        for (const char* f : {"fac_px", "fac_remx", "fac_pv", "fac_ht"}) carry(fields, QLatin1String(f));
        break;
    }
    case LineRule::PricesCleared:
    case LineRule::PurchasePrice: {
        const bool purchase = p.lineRule == LineRule::PurchasePrice;
        l.purchasePrice = purchase ? line.purchasePrice : vb::Money();
        l.price = l.purchasePrice;
        l.netPrice = l.purchasePrice;
        l.lineDiscount = l.discount = 0;
        l.ht = purchase ? line.purchasePrice * line.quantity : vb::Money();
        l.note = line.number;
        for (const char* f : {"fac_pa", "fac_px", "fac_remf", "fac_remx", "fac_pv", "fac_ht", "fac_bl"})
            carry(fields, QLatin1String(f));
        break;
    }
    }
}

// The stock counters and depot a converted line moves, and the marks the
// line keeps of them.
void moveConvertedLineStock(db::Database& d, const ConversionProfile& p, const QString& zen, const QString& depot,
                            const QSet<QString>& targetLineFields, const data::DocumentLine& line,
                            data::DocumentLine& l, QStringList& fields) {
    const double q = line.quantity;
    const stock::ArticleKey stored{orEmpty(line.stockRef), orEmpty(line.stockColour)};
    if (p.outstandingOrders) {
        QString gra = QStringLiteral("0");
        double emb = 0;
        if (stock::readArticleStock(d, stored, zen)) {
            if (q != 0) {
                stock::addToArticleCounter(d, stored, stock::Counter::CustomerOrders, q, zen);
                const double available =
                    d.scalar(QStringLiteral("select coalesce(stk1_art,0) + coalesce(stk2_art,0) - "
                                            "coalesce(stk3_art,0) - coalesce(enc_art,0) from %1.strarticle "
                                            "where ref_art = ? and col_art = ?")
                                 .arg(zen),
                             {stored.ref, stored.col})
                        .toDouble();
                if (!(available > q)) gra = QStringLiteral("*");
            }
            const QVariant weight = d.scalar(
                QStringLiteral("select poid_art from %1.strarticle where ref_art = ? and col_art = ?").arg(zen),
                {stored.ref, stored.col});
            emb = weight.isNull() ? 0.0 : vb::CDbl(weight);
        }
        l.freeGoods = gra;
        l.packages = emb;
        carry(fields, QStringLiteral("fac_gra"));
        carry(fields, QStringLiteral("fac_emb"));
    }
    if (p.invoicedFromOutstanding && q != 0) {
        if (stock::addToArticleCounter(d, stored, stock::Counter::Exits, q, zen))
            stock::addToArticleCounter(d, stored, stock::Counter::CustomerOrders, -q, zen);
    }
    if (p.stockExits && q != 0) stock::addToArticleCounter(d, stored, stock::Counter::Exits, q, zen);
    const QString& cok = line.colour;
    if (p.depotExits && q != 0 && !cok.isEmpty() && cok != QLatin1String("DEF")) {
        const stock::ArticleKey key = stock::stockKeyOf(d, {line.article.isNull() ? QStringLiteral("") : line.article, cok}, zen);
        stock::addToArticleCounter(d, key, stock::Counter::Exits, q, zen);
        // The line keeps the stock article and the depot it moved, so that
        // deleting the delivery note gives the quantity back to them.
        if (targetLineFields.contains(QStringLiteral("fac_refstk"))) {
            l.stockRef = key.ref;
            l.stockColour = key.col;
            carry(fields, QStringLiteral("fac_refstk"));
            carry(fields, QStringLiteral("fac_colstk"));
        }
        const bool textArticle = key.ref == QLatin1String("TX") || key.col == QLatin1String("TXT");
        if (!textArticle && !depot.isEmpty()) {
            stock::addToDepot(d, key, depot, stock::Kind::Exit, q, stock::DepotRow::CreateMissing, zen);
            l.depot = depot;
            carry(fields, QStringLiteral("fac_dep"));
        }
    }
}

// Copies the source's lines to the new document; the number of the last
// line copied.
QString writeConvertedLines(db::Database& d, const ConversionProfile& p, const ConversionRequest& r,
                            const ConversionSource& source, const QStringList& lineFields,
                            const QSet<QString>& targetLineFields, const QString& zen, const ConversionResult& out) {
    const QString depot = depotOfUser(r.ctx.uti);
    const bool datedLines = !p.lineFields.contains(QStringLiteral("fac_dat"));
    const CustomerPricing pricing =
        p.lineRule == LineRule::Repriced ? customerPricing(d, zen, out.customer) : CustomerPricing{};
    QString lastLine;
    for (const data::DocumentLine& line : source.lines) {
        if (!p.skippedLabel.isEmpty() && orEmpty(line.label).left(p.skippedLabel.size()) == p.skippedLabel) continue;
        data::DocumentLine l;
        data::copyLineFields(l, line, lineFields);
        QStringList fields = lineFields;
        l.number = out.number;
        carry(fields, QStringLiteral("fac_no"));
        if (datedLines) {
            l.date = r.today;
            carry(fields, QStringLiteral("fac_dat"));
        }
        lastLine = line.line;
        applyLineRule(d, p, pricing, zen, line, l, fields);
        moveConvertedLineStock(d, p, zen, depot, targetLineFields, line, l, fields);
        data::writeDocumentLine(d, l, QStringLiteral("main"), fields, data::RowWrite::Add);
    }
    return lastLine;
}

// The text line the profile adds after the copied lines.
void writeConversionTextLine(db::Database& d, const ConversionProfile& p, const ConversionRequest& r,
                             const data::DocumentHeader& source, const QSet<QString>& targetLineFields,
                             const QString& lastLine, const ConversionResult& out) {
    switch (p.textLine) {
    case TextLineRule::None: break;
    case TextLineRule::NamesSource: {
        const QString label = p.textLinePrefix + r.number + QStringLiteral(" du ") + source.dateText();
        const data::DocumentLine t =
            textLine(out.number, p.textLineNumber, label, p.textLineOfSourceDate ? source.date : r.today);
        data::writeDocumentLine(d, t, QStringLiteral("main"), common(kTextLineFields, targetLineFields, targetLineFields),
                                data::RowWrite::Add);
        break;
    }
    case TextLineRule::DeliveredTo: {
        const QString label = QStringLiteral("Livraison : ") + orEmpty(source.name) + QStringLiteral(" ") +
                              orEmpty(source.postcode) + QStringLiteral("-") + orEmpty(source.town);
        data::DocumentLine t = textLine(out.number, QStringLiteral("%1").arg(qint64(vb::Val(lastLine)) + 3, 3, 10, QLatin1Char('0')), label, r.today);
        t.customer = out.customer;
        t.unitCode = t.postcode = t.depot = t.printRef = QStringLiteral("");
        t.catalogue = vb::Money();
        QStringList fields = kTextLineFields;
        for (const char* f : {"fac_cp", "fac_dep", "ref_edt", "fac_cat"})
            fields << QLatin1String(f);
        data::writeDocumentLine(d, t, QStringLiteral("main"), common(fields, targetLineFields, targetLineFields),
                                data::RowWrite::Add);
        break;
    }
    }
}

} // namespace

ConversionResult convertDocument(const ConversionProfile& p, const ConversionRequest& r) {
    data::WriteSession s(r.dataFolder, p.targetFile);
    s.attach(p.sourceFile).attach(QStringLiteral("zendaro.mdb"));
    db::Database& d = *s;
    const QString src = data::WriteSession::alias(p.sourceFile);
    const QString zen = data::WriteSession::alias(QStringLiteral("zendaro.mdb"));
    ConversionResult out;

    db::Transaction tx(d);   // takes the write lock of every file at once
    const ConversionSource source = readConversionSource(d, p, r.number, src);
    if (source.status != ConversionStatus::Converted) return refused(source.status);
    const QDate date = setConversionDates(d, p, r, source.header, zen, out);

    const QStringList headerFields =
        common(p.headerFields, fieldsOf(d, QStringLiteral("strfacent"), src), fieldsOf(d, QStringLiteral("strfacent"), "main"));
    const QSet<QString> targetLineFields = fieldsOf(d, QStringLiteral("strfaclig"), "main");
    const QStringList lineFields =
        common(p.lineFields, fieldsOf(d, QStringLiteral("strfaclig"), src), targetLineFields);

    SeriesBounds bounds = conversionSeries(p, r.ctx.uti, r.ctx.vqd);
    // An invoice of the data folder stays below the local invoices' blocks.
    if (p.targetKind == Kind::FAC && bounds.below.isEmpty() && !r.ctx.localFolder) bounds.below = seriesEnd(r.ctx, Kind::FAC);
    const db::NumberSeries series{QStringLiteral("strfacent"), QStringLiteral("fac_no"), bounds.above, bounds.below,
                                  [&](const QString& highest) { return nextInSeries(bounds, highest); }};
    data::DocumentHeader written;
    const std::optional<QString> number = db::takeNextNumber(d, series, [&](const QString& no) {
        QStringList fields;
        written = convertedHeader(d, p, source.header, headerFields, no, zen, date, out, fields);
        data::writeDocumentHeader(d, written, QStringLiteral("main"), fields, data::RowWrite::Add);
    });
    if (!number) return refused(ConversionStatus::SeriesFull);
    out.number = *number;
    out.customer = orEmpty(written.customer);

    const QString lastLine = writeConvertedLines(d, p, r, source, lineFields, targetLineFields, zen, out);
    writeConversionTextLine(d, p, r, source.header, targetLineFields, lastLine, out);

    for (const QString& mark : p.sourceMarks)
        d.execute(QStringLiteral("update %1.strfacent set %2 = 'T' where fac_no = ?").arg(src, mark), {r.number});
    if (p.marksSourceLines)
        d.execute(QStringLiteral("update %1.strfaclig set fac_bl = '999999' where fac_no = ?").arg(src), {r.number});
    tx.commit();
    return out;
}

} // namespace documents
