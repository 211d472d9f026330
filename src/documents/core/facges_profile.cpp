/*
 * Builds the settings object that makes one document manager behave as each edition needs.
 * makeProfile sets the edition's own entries, then setUpHeader and setUpLines add the header and
 * line rules; a local profile is that result with some settings replaced, while the supplier
 * profile starts from the bare defaults. Each profile is built at its first request, kept for the
 * life of the program and handed out as a const reference. The caches of the edition and local
 * profiles take no lock, so their accessors belong on one thread.
 */
#include "documents/core/facges_profile.h"

#include "data/documents.h"

#include "shell/edition.h"

#include <QHash>
#include <memory>

namespace documents {

namespace {


// The case of the print-form table a document falls in: the multi-depot
// edition's documents by their site and kind (site 45's documents print on
// its own form, as when they are saved), the beverage edition's one
// document; none elsewhere.
QString printCase(const QString& e, const PrintChoice& c) {
    if (e == QLatin1String("VK")) {
        // Comes before the kind: an invoice for customer 450012 gives "45", not "invoices".
        if (c.customer.startsWith(QLatin1String("45"))) return QStringLiteral("45");
        if (c.kind == Kind::FAC || c.kind == Kind::FAH) return QStringLiteral("invoices");
        // 49 is the fallback for any site other than 72, not a test of its own.
        return c.ctx.atDepot("72") ? QStringLiteral("72") : QStringLiteral("49");
    }
    // Only the value "N" selects the form; anything else, an empty value included, gives no case.
    if (e == QLatin1String("GV")) return c.gvOstr != QLatin1String("N") ? QString() : QStringLiteral("one");
    return QString();
}

// ---------------------------------------------------------------- document lines
// The VK references followed by a text line on a new line (the local manager
// has exactly these; the standard manager adds "GAZ").
const QList<AutomaticText> kVkAutomaticTexts{
    {QStringLiteral("DECHET"), QStringLiteral("texte auto")},   {QStringLiteral("OP0"), QStringLiteral("texte auto")},
    {QStringLiteral("OP1"), QStringLiteral("texte auto")},      {QStringLiteral("OP2"), QStringLiteral("texte auto")},
    {QStringLiteral("OP3"), QStringLiteral("texte auto")},      {QStringLiteral("OP4"), QStringLiteral("texte auto")},
    {QStringLiteral("RESERVOIR"), QStringLiteral("texte auto")}, {QStringLiteral("MOTO"), QStringLiteral("texte auto")},
    {QStringLiteral("TURBO"), QStringLiteral("texte turbo")},
};

// Derives the text articles from the automatic texts, in the same order, so the two lists cannot
// drift apart.
QStringList referencesOf(const QList<AutomaticText>& texts) {
    QStringList out;
    for (const AutomaticText& t : texts) out << t.reference;
    return out;
}

// The first chain applies at most one branch, and what a branch does not set keeps its default
// from FacgesProfile. The tests after the chain are independent, so TL gets settings from both
// parts.
void setUpLines(FacgesProfile& p, const QString& e) {
    const auto is = [&e](std::initializer_list<const char*> codes) { return shell::among(e, codes); };
    // Makes the common stock rule: invoices and delivery notes book with the given key and flags,
    // every other kind gets an empty LineBooking.
    const auto exitsOf = [](StockKey key, bool skipsDefective, bool depot) {
        // Captures by copy because the profile keeps this function long after setUpLines has
        // returned.
        return [=](Kind k) {
            if (k == Kind::FAC || k == Kind::BLV) return LineBooking{true, false, key, skipsDefective, depot};
            return LineBooking{};
        };
    };
    if (is({"GV"})) {
        p.lineNumberStep = 3;
        p.beverageLines = true;
        p.standardOrdersSkippedFrom = QString::fromLatin1(data::kStandardOrdersKeptFrom);
        p.standardOrdersSkippedTo = QString::fromLatin1(data::kStandardOrdersKeptTo);
        p.specialPrices = true;
        p.articleStockOnLine = true;
        p.lineChangeOnlyPrice = true;
        // One list for both cases: a field added here is written when a line is added and when it
        // is changed.
        p.lineFieldsOnAdd = p.lineFieldsOnChange = {"fac_ssfam", "fac_nc", "fac_cu", "fac_qc", "fac_vo", "fac_va",
                                                    "fac_ap", "fac_emb", "fac_pemb", "fac_gra", "fac_cnam",
                                                    "fac_drt", "fac_dl", "fac_cl"};
        p.lineBooking = exitsOf(StockKey::Own, true, false);
    } else if (is({"VK"})) {
        p.refusesStorageOnly = true;
        p.cataloguePrice = true;
        p.specialPrices = true;
        p.pautoDiscounts = true;
        // Works on a copy, so adding "GAZ" leaves the shared list at its nine entries, which
        // makeLocalProfile needs.
        p.automaticTexts = kVkAutomaticTexts;
        p.automaticTexts << AutomaticText{QStringLiteral("GAZ"), QStringLiteral("texte gaz")};
        // Must follow the addition of "GAZ", or that reference would be missing from the text
        // articles.
        p.textArticles = referencesOf(p.automaticTexts);
        p.lineStorageReference = true;
        p.depotStockOnLine = true;
        p.noLineChange = true;
        p.lineFieldsOnAdd = {"fac_cat", "fac_dep", "ref_edt", "fac_refstk", "fac_colstk"};
        // Not the list used on adding: the storage reference, its colour and fac_dep are written
        // only when the line is created, and fac_cp only on a change.
        p.lineFieldsOnChange = {"fac_cat", "fac_cp", "ref_edt"};
        p.lineBooking = exitsOf(StockKey::LineStorage, true, true);
    } else if (is({"QM"})) {
        p.lineStorageReference = true;
        p.outstandingStockOnLine = true;
        p.lineChangeOnlyDeliveryNotes = true;
        p.lineFieldsOnAdd = {"fac_comm", "fac_emb", "fac_gra", "fac_refstk", "fac_colstk"};
        p.lineFieldsOnChange = {"fac_comm", "fac_emb", "fac_gra"};
        // Does not fit exitsOf: the key depends on the kind. Delivery notes book on the line's
        // storage reference and alone set the second flag; invoices and CSG documents book on the
        // article if it is stocked.
        p.lineBooking = [](Kind k) {
            if (k == Kind::BLV) return LineBooking{true, true, StockKey::LineStorage, false, false};
            if (k == Kind::FAC || k == Kind::CSG) return LineBooking{true, false, StockKey::ArticleIfStocked, false, false};
            return LineBooking{};
        };
    } else if (is({"JQ"})) {
        p.pricesIncludeVat = true;
        p.articleStockOnLine = true;
        p.lineTtcEntryFirst = true;
        p.lineFieldsOnAdd = p.lineFieldsOnChange = {"fac_ttc"};
        p.lineBooking = exitsOf(StockKey::Own, true, false);
    } else if (is({"EH"})) {
        p.specialPrices = true;
        p.dateLines = true;
    } else if (is({"YB"})) {
        p.articleStockOnLine = true;
    } else if (is({"UV"})) {
        p.unitFactors = true;
        p.lineFieldsOnChange = {"fac_cp"};
    } else if (is({"EK"})) {
        p.lineFieldsOnAdd = p.lineFieldsOnChange = {"ref_edt"};
    } else if (is({"XK"})) {
        p.lineFieldsOnAdd = p.lineFieldsOnChange = {"fac_joueur", "fac_ligne"};
        p.afterLibs = FacgesProfile::AfterLibs::Lineage;
    } else if (is({"XA"})) {
        p.lineFieldsOnAdd = p.lineFieldsOnChange = {"fac_code"};
    } else if (is({"TL"})) {
        p.libsCaption = QStringLiteral(" Client");
        p.afterLibs = FacgesProfile::AfterLibs::Quantity;
    }
    // The names are those of the form's controls, so a renamed control must be renamed here too.
    const QStringList allUnitBoxes{"Label41", "Label47", "Txtnbre", "Txtori", "Txtuni"};
    const QStringList unitOnly{"Txtuni", "Label41"};
    if (is({"TL"})) p.unitBoxesOnAdd = allUnitBoxes;
    // The three box lists are set separately because editions differ by moment: QR, UE and DQ use
    // the unit pair on adding, on changing and on choosing an article, IR only on the first two.
    if (is({"IR", "QR", "UE", "DQ"})) p.unitBoxesOnAdd = p.unitBoxesOnChange = unitOnly;
    // TL thus has all five boxes at the three moments, UV only on changing and on choosing an
    // article.
    if (is({"TL", "UV"})) p.unitBoxesOnChange = p.unitBoxesOnArticle = allUnitBoxes;
    // This edition pairs the unit box with another label than the rest.
    if (is({"NB"})) p.unitBoxesOnArticle = {"Txtuni", "Label28"};
    if (is({"QR", "UE", "DQ"})) p.unitBoxesOnArticle = unitOnly;
    p.unitAfterQuantity = is({"UJ"});
    p.supplierReferenceOnLine = is({"EK"});
    p.salePriceWithoutNetPrice = is({"IR"});
    if (is({"TL"})) p.afterArticle = FacgesProfile::AfterArticle::Libs;
    // No edition is in both this list and the one above, so the order of the two tests does not
    // matter. Editions in neither keep the default.
    if (is({"UJ", "WU", "YV", "XA", "UV"})) p.afterArticle = FacgesProfile::AfterArticle::Lib;
}

// The header half of the document manager's settings.
void setUpHeader(FacgesProfile& profile, const QString& e) {
    FacgesProfile* p = &profile;
    const auto in = [&e](std::initializer_list<const char*> codes) { return shell::among(e, codes); };
    // A flag assigned from in() is set to false for every edition not listed, whatever default it
    // had. The settings behind an "if" below keep their default instead.
    p->showsCustomerMemoWithLines = in({"IR", "GV"});
    p->automaticTextLines = in({"IR"});
    p->correctsInvoicingAddress = in({"QM"});
    p->correctsExciseNumber = in({"GV"});
    p->warnsOutstanding = in({"GV"});
    p->asksExciseDocument = in({"GV"});
    p->checksHeaderWithFooter = in({"YB"});
    p->vehicleBlockWritesDelivery = in({"OZ", "OJ", "KS", "YW"});
    p->deliveryReference = in({"VK", "TL"});
    if (in({"VK"})) p->totalTerm.customer = QStringLiteral("720572");
    p->recordsHeaderTotal = in({"QM"});
    p->beverageHeader = in({"GV"});
    // Goes with the surchargeRateField that makeProfile sets for the same two editions, GV and YW:
    // the caption names the box, the field supplies its rate. Change the two together.
    if (in({"GV"})) p->surchargeCaption = QStringLiteral("Frais/fact.");
    if (in({"YW"})) p->surchargeCaption = QStringLiteral("% déchets");
    p->deliveryNotesWithoutFooterAmounts = in({"IR"});
}

// Gives the full profile of one edition. The chain applies at most one branch, so an edition named
// in none starts from the defaults and gets only what the later tests and the two set-up functions
// add.
std::unique_ptr<FacgesProfile> makeProfile(const QString& e) {
    auto p = std::make_unique<FacgesProfile>();
    p->edition = e;
    p->csgFile = shell::editionOf(e).documents.depositNotesFile;
    // Keeps its own copy of the edition code, since the profile outlives the argument. The form is
    // looked up at each print, because the case depends on the document's customer, kind and site.
    p->printForm = [e](const PrintChoice& c) { return shell::printFormOf(e, shell::FormUse::Manager, printCase(e, c)); };

    if (e == QLatin1String("GV")) {
        p->keepsDesignedWidth = true;
        p->customersBelow = QStringLiteral("780000");
        p->standardOrdersAndShortages = true;
        p->surchargeRateField = QStringLiteral("par1_max");
        p->showsStandardOrderButton = true;
        p->listShowsEmpreinte = true;
        p->kind0Entry = QStringLiteral("0 - Les Commandes");
        p->csgEntry = QStringLiteral("2 - Les Bons Statistiques");
        p->csgCaption = QStringLiteral("Les Bons Statistiques");
        p->archivedEntry = true;
        // Indexed by the numeric value of Kind, so those values must stay within the array.
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::CSG)] = ShownEntry::NamedElseFirst;
        // Latest date first, but rising numbers within one day.
        p->defaultOrder = QStringLiteral(" order by fac_datf DESC,fac_no");
        p->doubleClickAsksPrint = true;
    } else if (e == QLatin1String("VK")) {
        p->multiDepot = true;
        // Takes the site from the context at each call, so one cached profile serves every depot:
        // accounting opens everywhere except at 45 and 72.
        p->opensAccounting = [](const Context& c) { return !c.atDepot("45") && !c.atDepot("72"); };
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
    } else if (e == QLatin1String("QM")) {
        p->showsCommercial = true;
        p->kind0Entry = QStringLiteral("0 - Les Commandes");
        p->kind0ListsDeliveryNotes = true;
        p->csgEntry = QStringLiteral("2 - Les Bons VELDRIN");
        p->csgCaption = QStringLiteral("Les Bons VELDRIN");
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::CSG)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::FAH)] = ShownEntry::First;
        p->showsDeliveryLine5 = true;
        p->deliveryNoteTransfer = true;
        p->deliveryNotesRemovedWhole = true;
    } else if (e == QLatin1String("IR")) {
        // Stays in force after the set-up calls below, because setUpLines replaces textArticles
        // for VK only.
        p->textArticles = {"LIBELLE"};
        p->kind0Entry = QStringLiteral("0 - Les AR Commandes");
        p->deliveryAndInvoiceOnlyAtWQ = true;
        p->shownEntry[int(Kind::CDE)] = ShownEntry::NamedElseFirst;
        p->shownEntry[int(Kind::FAH)] = ShownEntry::First;
        p->quoteTransferCaption = QStringLiteral("Transfert en AR Commande");
        p->representativesWithoutTransfers = true;
        p->deliveryNoteTransfer = true;
        // Each step of the chain has its own conversion here: quote, order, delivery note and
        // supplier order. VK names one for orders only.
        p->quoteConversion = QStringLiteral("IR_trsarcde");
        p->quoteConversionRefusesTransferred = true;
        p->orderConversion = QStringLiteral("IR_trscde");
        p->deliveryConversion = QStringLiteral("IR_trsblv");
        p->supplierOrderConversion = QStringLiteral("IR_trsfrs");
    } else if (e == QLatin1String("YB")) {
        p->csgEntry = QStringLiteral("2 - Les Sorties de fournitures");
        p->csgCaption = QStringLiteral("Les Sorties de fournitures");
        p->shownEntry[int(Kind::CSG)] = ShownEntry::NamedElseFirst;
    } else if (e == QLatin1String("JQ")) {
        p->hidesDiscountBoxes = true;
    } else if (e == QLatin1String("YW")) {
        p->surchargeRateField = QStringLiteral("par1_tx");
    } else if (e == QLatin1String("XK")) {
        p->showsLignage = true;
    } else if (e == QLatin1String("TL")) {
        p->referenceCaption = QStringLiteral("Expédition");
    }
    // Stands outside the chain, so a branch added there for one of these editions does not lose
    // the archive entry. GV and VK set it in their own branches.
    if (e == QLatin1String("OJ") || e == QLatin1String("KS") || e == QLatin1String("OZ")) p->archivedEntry = true;
    setUpHeader(*p, e);
    setUpLines(*p, e);
    return p;
}

std::unique_ptr<FacgesProfile> makeSupplierProfile() {
    // Does not start from makeProfile("IR"), so no customer conversions, list entries or captions
    // carry over. What both managers of this edition need, such as the unit boxes and the sale
    // price rule, is therefore repeated below.
    auto p = std::make_unique<FacgesProfile>();
    p->edition = QStringLiteral("IR");
    p->csgFile = shell::editionOf(p->edition).documents.depositNotesFile;
    p->supplierDocuments = true;
    // The table and the field prefix go together: with "fou_" the party fields are read from
    // strfournis instead of the customer table.
    p->party.table = QStringLiteral("strfournis");
    p->party.prefix = QStringLiteral("fou_");
    p->party.allRow = QStringLiteral("999999 # Tous les fournisseurs");
    p->party.chooseRow = QStringLiteral("999999 # Choisir un fournisseur");
    p->party.unknownCode = QStringLiteral("ce code fournisseur n'existe pas");
    // Only supplier orders have a form of their own; other supplier documents share the edition's
    // trade form. The edition is read from the context, so nothing is captured.
    p->printForm = [](const PrintChoice& c) {
        return c.kind == Kind::CDF ? shell::editionOf(c.ctx.edition).printing.supplierOrderForm
                                   : shell::printFormOf(c.ctx.edition, shell::FormUse::TradeDocuments);
    };
    p->quoteTransferCaption = QStringLiteral("Transfert en Commande");
    p->vehicleBlock = false;
    p->salePriceWithoutNetPrice = true;
    p->unitBoxesOnAdd = p->unitBoxesOnChange = {"Txtuni", "Label41"};
    p->lineBooking = [](Kind) { return LineBooking{}; };   // a supplier document moves no stock
    return p;
}

// The local manager is the edition's manager on the local folder: its own
// kind, captions, print forms, and the marker header left out of the list.
std::unique_ptr<FacgesProfile> makeLocalProfile(const QString& e) {
    // Everything below replaces settings of the finished edition profile, so it has to come after
    // this call. The object is a fresh one, and the edition's cached profile is not touched.
    std::unique_ptr<FacgesProfile> p = makeProfile(e);
    p->localFolder = true;
    p->fixedKind = e == QLatin1String("VK") ? Kind::BLV : Kind::FAC;
    // The multi-depot edition's local copy holds its delivery notes only;
    // the others list every kind of local document.
    p->kindChosenInBox = e != QLatin1String("VK");
    p->singleKindEntry = QStringLiteral("Les Bons de livraison - Local");
    p->fixedListCaption = QStringLiteral("Les Bons de livraison en local");
    p->leavesOutMarker = true;
    // Replaces the function set by makeProfile, which would look up the manager's forms.
    p->printForm = localPrintForm;
    if (e == QLatin1String("VK")) {
        // Puts back the nine shared texts in place of the ten that setUpLines stored. Both lists
        // are replaced, or "GAZ" would still count as a text article.
        p->automaticTexts = kVkAutomaticTexts;
        p->textArticles = referencesOf(kVkAutomaticTexts);
    }
    return p;
}

} // namespace

// Finds the case by the same rules as the manager but looks it up among the local forms, with the
// edition taken from the context.
QString localPrintForm(const PrintChoice& c) {
    return shell::printFormOf(c.ctx.edition, shell::FormUse::Local, printCase(c.ctx.edition, c));
}

const FacgesProfile& localDocumentsProfile(const QString& edition) {
    // The hash holds pointers, so a reference returned earlier stays valid when a later insertion
    // moves the entries. They are shared pointers because QHash needs values it can copy.
    static QHash<QString, std::shared_ptr<FacgesProfile>> profiles;
    auto it = profiles.find(edition);
    if (it == profiles.end()) it = profiles.insert(edition, std::shared_ptr<FacgesProfile>(makeLocalProfile(edition)));
    return **it;
}

const FacgesProfile& supplierDocumentsProfile() {
    // One profile is enough, as the edition is fixed; it is built at the first call.
    static const std::unique_ptr<FacgesProfile> profile = makeSupplierProfile();
    return *profile;
}

const FacgesProfile& facgesProfile(const QString& edition) {
    // A separate cache from the local one: the same edition code can have an entry in each, with
    // different settings.
    static QHash<QString, std::shared_ptr<FacgesProfile>> profiles;
    auto it = profiles.find(edition);
    if (it == profiles.end()) it = profiles.insert(edition, std::shared_ptr<FacgesProfile>(makeProfile(edition)));
    return **it;
}

} // namespace documents
