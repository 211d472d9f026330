/*
 * Turns an edition code into the set of switches, captions and form names that the document
 * screens follow. A profile starts from its defaults, takes its fixed print form, then goes
 * through at most one edition branch, and last through the settings shared by several editions. It
 * is built on first request and kept, so later calls for the same edition get the same object.
 * Other code asks the profile, as deleteDocument does with giveBack, instead of comparing edition
 * codes itself.
 */
#include "documents/facges_profile.h"

#include <QHash>
#include <memory>

namespace documents {

// The position in the table becomes the enum value, so the codes must stay in the order of Kind:
// "BLV" at index 3 gives Kind(3). An empty or unknown code gives Other.
Kind kindFromCode(const QString& code) {
    static const char* const codes[] = {"CDE", "DEV", "CSG", "BLV", "FAC", "FAH"};
    for (int i = 0; i < 6; ++i)
        if (code == QLatin1String(codes[i])) return Kind(i);
    return Kind::Other;
}

// Indexed by the enum value, with an empty text last for Other; a new kind needs its entry in both
// tables, at the same place.
QString kindCode(Kind k) {
    static const char* const codes[] = {"CDE", "DEV", "CSG", "BLV", "FAC", "FAH", ""};
    return QString::fromLatin1(codes[int(k)]);
}

namespace {

// The fields are filled by position: whether stock is given back, whether the line's stock
// reference is used in place of its article, the counter, and whether the depot stock follows.
// Reordering GiveBack would change their meaning here.
GiveBack byArticle(const char* counter = "stk3_art") { return {true, false, QString::fromLatin1(counter), false}; }
GiveBack byStock(const char* counter = "stk3_art", bool depot = false) {
    return {true, true, QString::fromLatin1(counter), depot};
}
bool stockKind(Kind k) { return k == Kind::CSG || k == Kind::FAC || k == Kind::BLV; }

// Editions whose print form is kept outside this program: they print with the
// standard print form, which reads the same hand-off.
const char* const kStandardPrintEditions[] = {"XA", "QX", "UV", "UJ", "QM", "YQ", "EK", "EH", "JQ", "UX", "ZT", "YB"};

// The table is looked up first, then the list of standard editions: "YW" gives "ZH_facedt", "UX"
// gives "MQ_facedt". An edition in neither, such as "OJ", gets an empty name, which loadPrintForm
// reports as missing.
QString fixedPrintForm(const QString& e) {
    static const QHash<QString, QString> forms{
        {"OZ", "ZH_facedt"}, {"YW", "ZH_facedt"}, {"IR", "IR_facedt"}, {"QV", "QV_facedt"}, {"WU", "WU_facedt"},
        {"UB", "YV_facedt"}, {"YV", "YV_facedt"}, {"TL", "TL_facedt"}, {"YG", "YG_facedt"}, {"KS", "zfacedtks"},
        {"NB", "NB_facedt"}, {"UE", "UE_facedt"}, {"DQ", "DQ_facedt"}, {"QR", "QR_facedt"}, {"XK", "XK_facedt"},
    };
    if (forms.contains(e)) return forms.value(e);
    for (const char* s : kStandardPrintEditions)
        if (e == QLatin1String(s)) return QStringLiteral("MQ_facedt");
    return QString();
}

std::unique_ptr<FacgesProfile> makeProfile(const QString& e) {
    auto p = std::make_unique<FacgesProfile>();
    p->edition = e;
    const QString fixed = fixedPrintForm(e);
    // The name is captured by copy because the function outlives this call. The GV and VK branches
    // replace it with a choice of their own.
    p->printForm = [fixed](const PrintChoice&) { return fixed; };

    if (e == QLatin1String("GV")) {
        p->keepsDesignedWidth = true;
        p->customersBelow780000 = true;
        p->standardOrdersAndShortages = true;
        p->surchargeRateField = QStringLiteral("par1_max");
        p->showsStandardOrderButton = true;
        p->listShowsEmpreinte = true;
        p->kind0Entry = QStringLiteral("0 - Les Commandes");
        p->csgEntry = QStringLiteral("2 - Les Bons Statistiques");
        p->csgCaption = QStringLiteral("Les Bons Statistiques");
        p->archivedEntry = true;
        // shownEntry is indexed by the enum value of the kind.
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::CSG)] = ShownEntry::NamedElseFirst;
        p->defaultOrder = QStringLiteral(" order by fac_datf DESC,fac_no");
        p->doubleClickAsksPrint = true;
        p->printForm = [](const PrintChoice& c) {
            // Only an exact "N" selects the second form; an empty value prints with "GV_facedt".
            return c.gvOstr != QLatin1String("N") ? QStringLiteral("GV_facedt") : QStringLiteral("GV_facedt_une");
        };
        // Statistical notes (CSG) give nothing back here, unlike in the editions that use
        // stockKind.
        p->giveBack = [](Kind k) { return (k == Kind::FAC || k == Kind::BLV) ? byArticle() : GiveBack{}; };
    } else if (e == QLatin1String("VK")) {
        p->multiDepot = true;
        p->opensAccounting = [](const Context& c) { return !c.atDepot("45") && !c.atDepot("72"); };
        p->textArticles = {"DECHET", "OP0", "OP1", "OP2", "OP3", "OP4", "RESERVOIR", "MOTO", "TURBO", "GAZ"};
        p->articleGridDimensions = true;
        p->showsStoragePanel = true;
        p->kind0Entry = QStringLiteral("0 - Les Commandes");
        p->kind0OnlyAtDepot49 = true;
        p->archivedEntry = true;
        p->archivedOnlyAtDepot49 = true;
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::FAH)] = ShownEntry::First;
        p->depotTotals = true;
        p->depotFilter = true;
        p->quoteTransferCaption = QStringLiteral("Transfert en BL");
        p->orderConversion = QStringLiteral("VK_trscde");
        p->printForm = [](const PrintChoice& c) {
            // Invoices are settled before the depot is looked at, so depot 72 prints them with
            // "VK_facedt49b" too and keeps "VK_facedt72" for the other kinds.
            const bool invoices = c.kind == Kind::FAC || c.kind == Kind::FAH;
            if (invoices) return QStringLiteral("VK_facedt49b");
            return c.ctx.atDepot("72") ? QStringLiteral("VK_facedt72") : QStringLiteral("VK_facedt49");
        };
        // The only edition here that asks for the depot stock to be corrected along with the
        // counter.
        p->giveBack = [](Kind k) { return stockKind(k) ? byStock("stk3_art", true) : GiveBack{}; };
    } else if (e == QLatin1String("QM")) {
        p->showsCommercial = true;
        p->kind0Entry = QStringLiteral("0 - Les Commandes");
        p->kind0ListsDeliveryNotes = true;
        p->csgEntry = QStringLiteral("2 - Les Bons VELDRIN");
        p->csgCaption = QStringLiteral("Les Bons VELDRIN");
        p->csgFile = QStringLiteral("veldrin.mdb");
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::CSG)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::FAH)] = ShownEntry::First;
        p->showsDeliveryLine5 = true;
        p->deliveryNoteTransfer = true;
        p->giveBack = [](Kind k) {
            // Delivery notes go back to the customer order counter, while CSG and invoices go back
            // to exits; both use the stock reference.
            if (k == Kind::BLV) return byStock("enc_art");
            return (k == Kind::CSG || k == Kind::FAC) ? byStock() : GiveBack{};
        };
        // Makes deleteDocument remove line "000" and the header as well, once the quantities are
        // given back.
        p->deliveryNotesRemovedWhole = true;
    } else if (e == QLatin1String("IR")) {
        p->textArticles = {"LIBELLE"};
        p->kind0Entry = QStringLiteral("0 - Les AR Commandes");
        p->deliveryAndInvoiceOnlyAtWQ = true;
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::FAH)] = ShownEntry::First;
        p->quoteTransferCaption = QStringLiteral("Transfert en AR Commande");
        p->representativesWithoutTransfers = true;
        p->deliveryNoteTransfer = true;
        // The conversion names in this branch are those of form classes listed in registerForms;
        // renaming one means changing both places.
        p->quoteConversion = QStringLiteral("IR_trsarcde");
        p->quoteConversionRefusesTransferred = true;
        p->orderConversion = QStringLiteral("IR_trscde");
        p->deliveryConversion = QStringLiteral("IR_trsblv");
        p->supplierOrderConversion = QStringLiteral("IR_trsfrs");
    } else if (e == QLatin1String("YB")) {
        p->csgEntry = QStringLiteral("2 - Les Sorties de fournitures");
        p->csgCaption = QStringLiteral("Les Sorties de fournitures");
        p->shownEntry[int(Kind::CSG)] = ShownEntry::NamedElseFirst;
        p->giveBack = [](Kind k) { return stockKind(k) ? byArticle() : GiveBack{}; };
    } else if (e == QLatin1String("JQ")) {
        p->hidesDiscountBoxes = true;
        p->giveBack = [](Kind k) { return stockKind(k) ? byArticle() : GiveBack{}; };
    } else if (e == QLatin1String("YW")) {
        p->surchargeRateField = QStringLiteral("par1_tx");
    } else if (e == QLatin1String("XK")) {
        p->showsLignage = true;
    } else if (e == QLatin1String("TL")) {
        p->referenceCaption = QStringLiteral("Expédition");
    }
    // Stands outside the chain because OJ, KS and OZ have no branch of their own; GV and VK set
    // the same switch in theirs.
    if (e == QLatin1String("OJ") || e == QLatin1String("KS") || e == QLatin1String("OZ")) p->archivedEntry = true;
    // ---- header half
    const auto in = [&e](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (e == QLatin1String(c)) return true;
        return false;
    };
    // These lines assign false as well as true, so a value given to one of these fields in a
    // branch above would be overwritten. Such a switch has to be set by adding the edition to its
    // list.
    p->showsCustomerMemoWithLines = in({"IR", "GV"});
    p->automaticTextLines = in({"IR"});
    p->correctsInvoicingAddress = in({"QM"});
    p->correctsExciseNumber = in({"GV"});
    p->warnsOutstanding = in({"GV"});
    p->asksExciseDocument = in({"GV"});
    p->checksHeaderWithFooter = in({"YB"});
    p->vehicleBlockWritesDelivery = in({"OZ", "OJ", "KS", "YW"});
    return p;
}

} // namespace

// The map holds pointers, so a returned reference stays good when later editions are added and the
// map grows. An edition without settings still gets a profile, made of defaults.
const FacgesProfile& facgesProfile(const QString& edition) {
    static QHash<QString, std::shared_ptr<FacgesProfile>> profiles;
    auto it = profiles.find(edition);
    if (it == profiles.end()) it = profiles.insert(edition, std::shared_ptr<FacgesProfile>(makeProfile(edition)));
    return **it;
}

} // namespace documents
