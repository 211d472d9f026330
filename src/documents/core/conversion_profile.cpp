// The conversion profiles: one per screen and edition, built from the
// screen's description (a table), the fields it copies and the settings of
// the edition; and the series the new documents are numbered in.
#include "documents/core/conversion_profile.h"

#include "data/textforms.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/requests.h"

#include <QHash>
#include <memory>

namespace documents {

// ---------------------------------------------------------------- profiles

namespace {

using shell::among;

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

// The form the edition prints a new document with (the print-form table).
QString editionForm(const QString& e) { return shell::printFormOf(e, shell::FormUse::Conversion); }

// What a conversion screen shows and the files it works on.
struct Description {
    const char* screen;
    QString caption, label1, label3, sourceFile, targetFile;
    Kind targetKind;
    QString emptyText;
};

constexpr int kConversions = int(Conversion::NoteToSupplierOrder) + 1;

// The screens' descriptions, in the order of Conversion. The delivery note of
// a quote to invoice in the multi-depot edition, and the order wording of the
// manufacturing edition, are set by their parts below.
const Description& descriptionOf(Conversion c) {
    static const Description table[kConversions] = {
        {"XA_trscde", "Transfert Proforma / commande", "Nous allons transférer le devis n° ", "en commande",
         "devis.mdb", "bonliv.mdb", Kind::BLV, "Cette proforma n'a pas de ligne"},
        {"XA_trsblv", "Transfert Commande  ", "Nous allons transférer le bon  n° ", "en facturation", "bonliv.mdb",
         "vente.mdb", Kind::FAC, "Cette commande n'a pas de ligne"},
        {"XA_trsdev", "Transfert Proforma / facture", "Nous allons transférer le devis n° ", "en facturation",
         "devis.mdb", "vente.mdb", Kind::FAC, "Cette proforma n'a pas de ligne"},
        {"IR_trscde", "Transfert  Commande en Bon de Livraison", "Nous allons transférer la commande n° ",
         "en bon de livraison", "commande.mdb", "bonliv.mdb", Kind::BLV, "Cette commande n'a pas de ligne"},
        {"IR_trsblv", "Transfert  Bon de Livraison en Facture", "Nous allons transférer le bon n° ", "en facture",
         "bonliv.mdb", "vente.mdb", Kind::FAC, "Cette commande n'a pas de ligne"},
        {"VK_trscde", "Transfert  Commande en Bon de Livraison", "Nous allons transférer la commande n° ",
         "en bon de livraison", "commande.mdb", "bonliv.mdb", Kind::BLV, "Cette commande n'a pas de ligne"},
        {"IR_trsarcde", "Transfert Devis en AR Commande", "Nous allons transférer la Proforma/devis  N°  ",
         "en AR Commande Clients", "devis.mdb", "commande.mdb", Kind::CDE, "Ce devis n'a pas de ligne"},
        {"IR_trsao", "Transfert Appel Offres en Commande Fournisseurs", "Nous allons transférer l'Appel d'Offres N°  ",
         "en Commande Fournisseurs", "apofou.mdb", "cdefou.mdb", Kind::CDF, "Cet appel d'offre n'a pas de ligne"},
        {"IR_trsfrs", "Transfert Bon Livraison en Commande Fournisseurs", "Nous allons transférer le Bon Livraison N°  ",
         "en Commande Fournisseurs", "bonliv.mdb", "cdefou.mdb", Kind::CDF, "Ce Bon n'a pas de ligne"},
    };
    return table[int(c)];
}

void describe(ConversionProfile& p, const Description& d) {
    p.screen = QString::fromLatin1(d.screen);
    p.caption = d.caption;
    p.label1 = d.label1;
    p.label3 = d.label3;
    p.sourceFile = d.sourceFile;
    p.targetFile = d.targetFile;
    p.targetKind = d.targetKind;
    p.emptyText = d.emptyText;
}

// The fields a profile copies, started from the common ones and added to by
// the edition and the conversion.
struct Fields {
    QStringList header, lines;
};

// The settings of the edition the parts read.
struct EditionFlags {
    QString e;
    bool qm, vk, gv;
};

// The fields a delivery note of the edition takes over from the document it
// is made from, beside the common ones.
void deliveryNoteFields(const EditionFlags& f, Fields& x) {
    const QString& e = f.e;
    if (f.gv) x.header << "fac_acc" << "fac_consig" << "fac_decons";
    if (f.vk) x.header << "fac_dep";
    if (among(e, "OZ KS OJ")) x.header << "fac_imm" << "fac_km";
    if (f.vk) x.lines << "fac_cat" << "fac_cp" << "fac_dep";
    if (f.gv) x.lines << kBeverageLineFields;
    if (among(e, "OZ KS OJ")) x.lines << "fac_imm" << "fac_km";
    if (e == QLatin1String("XA")) x.lines << "fac_code";
}

// The print form a new delivery note of the edition is handed to.
void deliveryNotePrint(ConversionProfile& p, const QString& e) {
    if (e == QLatin1String("OZ")) {
        p.asksSheetBySheet = true;
        p.printForm = shell::printFormOf(e, shell::FormUse::Conversion, QStringLiteral("continuous"));
        p.sheetBySheetForm = editionForm(e);
    } else if (among(e, "XA WU UV YV TL UJ GV QM YQ EK OJ EH")) {
        p.printForm = editionForm(e);
    }
}

void quoteToDeliveryNote(ConversionProfile& p, const EditionFlags& f, Fields& x) {
    const QString& e = f.e;
    deliveryNoteFields(f, x);
    if (f.qm) x.lines << "fac_refstk" << "fac_colstk" << "fac_comm";
    p.outstandingOrders = f.qm;
    p.customerReference = e == QLatin1String("EH");
    deliveryNotePrint(p, e);
}

void deliveryNoteToInvoice(ConversionProfile& p, const EditionFlags& f, Fields& x) {
    if (f.qm) p.label1 = QStringLiteral("Nous allons transférer la commande n° ");
    if (f.qm) x.lines << "fac_comm" << "fac_refstk" << "fac_colstk";
    p.newDocumentState = true;
    p.sourceMarks = {QStringLiteral("fac_cpt")};
    p.marksSourceLines = true;
    p.invoicedFromOutstanding = f.qm;
    if (f.qm) p.printForm = editionForm(f.e);
}

void quoteToInvoice(ConversionProfile& p, const EditionFlags& f, Fields& x) {
    const QString& e = f.e;
    if (f.vk) {
        // The multi-depot edition makes a delivery note of a quote.
        p.targetFile = QStringLiteral("bonliv.mdb");
        p.targetKind = Kind::BLV;
    }
    if (f.gv) x.header << "fac_acc" << "fac_consig" << "fac_decons";
    if (f.vk) x.header << "fac_dep";
    x.header << "fac_imm" << "fac_km" << "fac_radio" << "fac_sec" << "fac_cle";
    // The stock article a QM line moves is kept on the invoice line, so
    // that deleting the invoice gives the quantity back to it.
    if (f.qm) x.lines << "fac_comm" << "fac_refstk" << "fac_colstk";
    if (f.vk) x.lines << "fac_cat" << "fac_cp" << "fac_dep";
    if (f.gv) x.lines << kBeverageLineFields;
    x.lines << "fac_imm" << "fac_km";
    if (e == QLatin1String("XA")) x.lines << "fac_code";
    p.customerReference = e == QLatin1String("EH");
    p.depotReference = f.vk;
    p.stockExits = f.qm;
    p.depotExits = f.vk;
    p.printSource = shell::kSourceCurrent;
    if (e == QLatin1String("XA")) {
        p.printForm = QStringLiteral("XA_facedt");
        p.showsReprintDialog = true;
    } else if (f.vk) {
        // by the customer's site, see conversionPrintForm
        p.printForm = shell::printFormOf(e, shell::FormUse::Conversion, shell::depots().ostrane.user);
    } else if (among(e, "WU GV OZ UV YV TL UJ QM YQ EK OJ EH")) {
        p.printForm = editionForm(e);
    }
}

// The trade chain's order to delivery note and delivery note to invoice, and
// the multi-depot order to delivery note.
void orderOrNoteOnwards(ConversionProfile& p, const EditionFlags& f, Fields& x) {
    const bool order = p.conversion != Conversion::ChainedNoteToInvoice;
    p.convertedText = QStringLiteral("Ce document est deja transféré");
    p.listCaption = order ? QStringLiteral("Visualisation des commandes non livrées")
                          : QStringLiteral("Visualisation des Bons non facturés");
    p.listHeadings = order ? QStringList{"N° COMMANDE", "DATE COMMANDE", "N° CLIENT", "Nom Client", "Montant "}
                           : QStringList{"N° BON", "DATE BON", "N° CLIENT", "Nom Client", "Montant "};
    p.sourceMarks = {QStringLiteral("fac_cpt")};
    x.lines = kLineFields;
    if (p.conversion == Conversion::DepotOrderToDeliveryNote) {
        x.header = kDealerHeaderFields;
        x.lines << "fac_cat" << "fac_cp" << "fac_dep" << "ref_edt" << "fac_refstk" << "fac_colstk";
        p.headerRule = HeaderRule::Dealer;
        p.lineRule = LineRule::Repriced;
        p.depotReference = true;
        p.textLine = TextLineRule::DeliveredTo;
        p.secondDiscountGrid = f.vk;
        p.printFormOfUser = f.vk;
        // The goods leave with the delivery note: its lines take them out of
        // the stock and the depot stock as the note's own lines do, so that
        // the counters agree with a recalculation, and deleting the note
        // gives back exactly what it took.
        p.linesBookedAsEntered = true;
    } else if (order && !shell::editionOf(f.e).documents.trade) {
        // The order of another edition becomes the edition's own delivery
        // note, as its quote does: the edition's fields, due as the order's
        // payment term says, and its print form. Its lines take the goods
        // out of stock as the delivery note's own lines do, so that deleting
        // the note gives back what it took.
        deliveryNoteFields(f, x);
        x.lines << "fac_refstk" << "fac_colstk";
        if (f.qm) x.lines << "fac_comm";
        p.linesBookedAsEntered = true;
        deliveryNotePrint(p, f.e);
    } else {
        x.header = kHeaderAddress + kHeaderRest;
        x.lines << "fac_refstk" << "fac_colstk";
        // The delivery note falls due on its date; the invoice as the
        // payment term of the note says.
        p.dueDate = order ? DateRule::Today : DateRule::Term;
        p.textLine = TextLineRule::NamesSource;
        p.textLineNumber = order ? QStringLiteral("004") : QStringLiteral("003");
        p.textLinePrefix = order ? QStringLiteral("Notre Accusé Réception Commande : ")
                                 : QStringLiteral("Notre Bon de Livraison : ");
        p.printForm = shell::printFormOf(f.e, shell::FormUse::TradeDocuments);
    }
}

void quoteToOrder(ConversionProfile& p, const EditionFlags& f, Fields& x) {
    p.convertedText = QStringLiteral("Ce document est deja transféré");
    x.header = kHeaderAddress + kHeaderRest;
    x.header << "fac_edat" << "fac_date";
    x.lines = kLineFields;
    p.dueDate = DateRule::Copied;
    p.sourceMarks = {QStringLiteral("fac_cpt")};
    // The trade edition numbers the orders of its workstations in their own series.
    p.representativeSeries = shell::editionOf(f.e).documents.trade;
    p.printSource = shell::kSourceOrders;
    p.printForm = shell::printFormOf(f.e, shell::FormUse::TradeDocuments);
}

// A call for tenders or a delivery note made into a supplier order.
void toSupplierOrder(ConversionProfile& p, const EditionFlags&, Fields& x) {
    const bool tenders = p.conversion == Conversion::TendersToSupplierOrder;
    p.convertedText = QStringLiteral("Ce document est deja transféré");
    if (tenders) p.caller = QStringLiteral("IR_gesfoucde");
    p.headerRule = tenders ? HeaderRule::FromTenders : HeaderRule::FromNote;
    p.lineRule = tenders ? LineRule::PricesCleared : LineRule::PurchasePrice;
    x.header = tenders ? kTendersHeaderFields : kNoteHeaderFields;
    x.lines = kSupplierLineFields;
    if (!tenders) x.lines << "fac_pa";
    p.documentDate = tenders ? DateRule::Today : DateRule::SourceDate;
    p.dueDate = DateRule::SourceDate;
    // A call for tenders is closed by its order; a delivery note stays
    // open to its invoice.
    p.sourceMarks = tenders ? QStringList{"fac_ncl", "fac_cpt"} : QStringList{"fac_ncl"};
    if (tenders) {
        p.textLine = TextLineRule::NamesSource;
        p.textLineNumber = QStringLiteral("003");
        p.textLinePrefix = QStringLiteral("Notre Appel d'offre : ");
        p.textLineOfSourceDate = true;
    } else {
        p.skippedLine = QStringLiteral("001");
        p.skippedLabel = QStringLiteral("Notre Accusé Réception Commande");
    }
    p.printSource = shell::kSourceOrders;
    p.reopens = QStringLiteral("IR_gesfoucde");
}

// The part of each conversion, in the order of Conversion.
using Part = void (*)(ConversionProfile&, const EditionFlags&, Fields&);
constexpr Part kParts[] = {quoteToDeliveryNote, deliveryNoteToInvoice, quoteToInvoice,
                           orderOrNoteOnwards,  orderOrNoteOnwards,    orderOrNoteOnwards,
                           quoteToOrder,        toSupplierOrder,       toSupplierOrder};

std::unique_ptr<ConversionProfile> makeProfile(Conversion c, const QString& e) {
    auto p = std::make_unique<ConversionProfile>();
    p->conversion = c;
    p->edition = e;
    const EditionFlags f{e, e == QLatin1String("QM"), e == QLatin1String("VK"), e == QLatin1String("GV")};
    Fields x;
    x.header = kHeaderAddress;
    if (f.qm) x.header << "fac_liv5" << "fac_comm";
    x.header << kHeaderRest;
    x.lines = kLineFields;
    describe(*p, descriptionOf(c));
    kParts[int(c)](*p, f, x);
    p->headerFields = x.header;
    p->lineFields = x.lines;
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
    for (int c = 0; c < kConversions; ++c)
        if (screen == QLatin1String(descriptionOf(Conversion(c)).screen)) return Conversion(c);
    return std::nullopt;
}

QString conversionPrintForm(const ConversionProfile& p, const QString& customer, const QString& uti) {
    if (p.printFormOfUser) {
        // The form of the user's depot; a user of no depot prints nothing here.
        return shell::depots().ofUser(uti) ? shell::printFormOf(p.edition, shell::FormUse::Conversion, uti) : QString();
    }
    if (p.depotExits && !p.printForm.isEmpty()) {
        // The multi-depot edition prints with the form of the customer's site.
        const shell::Depots& d = shell::depots();
        for (const shell::Depot* site : {&d.tarbel, &d.ivrene})
            if (customer.startsWith(site->user)) return shell::printFormOf(p.edition, shell::FormUse::Conversion, site->user);
        return shell::printFormOf(p.edition, shell::FormUse::Conversion, d.ostrane.user);
    }
    return p.printForm;
}

// ---------------------------------------------------------------- series

SeriesBounds conversionSeries(const ConversionProfile& p, const QString& uti, const QString& vqd) {
    switch (p.conversion) {
    case Conversion::DepotOrderToDeliveryNote:
        if (uti == shell::depots().ostrane.user) return {QString(), QStringLiteral("720000")};
        return {};
    case Conversion::QuoteToOrder:
        if (p.representativeSeries && vqd == shell::tradeRepresentatives().invoicingStation) return {QString(), QStringLiteral("210001")};
        return {};
    case Conversion::OrderToDeliveryNote:
    case Conversion::ChainedNoteToInvoice:
    case Conversion::TendersToSupplierOrder:
    case Conversion::NoteToSupplierOrder:
        return {};
    case Conversion::QuoteToDeliveryNote:
        if (uti == shell::depots().ostrane.user) return {QString(), QStringLiteral("450000")};
        return {};
    case Conversion::DeliveryNoteToInvoice:
        return {};
    case Conversion::QuoteToInvoice:
        if (uti == shell::depots().ostrane.user) return {QStringLiteral("500000"), QStringLiteral("720000")};
        if (uti == shell::depots().ivrene.user) return {QString(), QStringLiteral("500000")};
        if (uti == shell::depots().tarbel.user) return {QStringLiteral("720000"), QString()};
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
    const shell::Depot* d = shell::depots().ofUser(uti);
    return d ? d->code : QString();
}

} // namespace documents
