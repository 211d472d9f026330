/*
 * Turns a short edition code into a set of settings, grouped in blocks such as menu, stock and
 * printing, that tell callers how that edition behaves. editionOf looks the code up in a shared
 * cache; on a miss, resolve starts from a default Edition and passes each block to its own resolve
 * function, which tests the code or reads the print form table. The current code sits in the
 * global gl_spe_cod, which setEdition writes and edition reads, so a new code counts only after
 * setEdition. Main menu states are not cached: they are worked out per call from a rule table, the
 * user and the workstation. Settings can also be written as text, block by block, which makes two
 * editions comparable as strings.
 */
#include "shell/edition.h"

#include "data/catalogue.h"
#include "shell/globals.h"

#include <QHash>
#include <memory>
#include <mutex>

namespace shell {

// Walks the list piece by piece and compares whole codes, case included, so part of a code does
// not match. With "QM VK" the first pass compares the two characters at 0; the second starts at 3,
// finds no further space and takes the rest. Codes must be separated by exactly one space: a
// double space gives an empty piece, which an empty code would match.
bool among(const QString& code, const char* codes) {
    // The star means "any code" only when it is the whole list; inside a longer list it is
    // compared like an ordinary code.
    if (QLatin1String(codes) == QLatin1String("*")) return true;
    const QLatin1String list(codes);
    for (qsizetype at = 0; at < list.size();) {
        qsizetype end = list.indexOf(QLatin1Char(' '), at);
        // The last code has no space after it, so its end is the end of the list. Without this,
        // end would stay -1 and the length given to sliced would be negative.
        if (end < 0) end = list.size();
        if (code == list.sliced(at, end - at)) return true;
        // Steps over the space. After the last code this is one past the size, which ends the
        // loop.
        at = end + 1;
    }
    return false;
}

// Same exact comparison for codes given as separate strings. The star has no special meaning here,
// and an empty list matches nothing.
bool among(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c)) return true;
    return false;
}

// ================================================================ print forms

const std::vector<PrintFormRow>& printForms() {
    // printFormsOf tests one use with a bitwise and, so these enumerators must be distinct bits;
    // that is what lets one row serve several uses.
    constexpr unsigned R = unsigned(FormUse::Reprint), S = unsigned(FormUse::Search), M = unsigned(FormUse::Manager),
                       L = unsigned(FormUse::Local), C = unsigned(FormUse::Conversion),
                       D = unsigned(FormUse::DeliveryInvoicing), O = unsigned(FormUse::SupplierOrder),
                       T = unsigned(FormUse::TradeDocuments);
    // Row order matters, because printFormsOf keeps it and printFormOf takes the first match. A
    // row counts only if both its use and its case fit, so one case can be split over rows: for VK
    // with case "45", a search gives VK_facedt45 but a re-print gives VK_facedt49. A row with an
    // empty form adds nothing to the result, yet still marks its edition as named and so keeps the
    // star rows out.
    static const std::vector<PrintFormRow> rows{
        // editions                                  uses             case          form                   file
        {"XA QX UV UJ QM YQ EK EH JQ UX ZT YB",       R | S | M | L | C, "",          "MQ_facedt",           "src/printing/MQ_facedt.cpp"},
        {"OZ",                                        R | S | M | L | C, "",          "ZH_facedt",           "src/printing/ZH_facedt.cpp"},
        {"YW",                                        R | S | M | L,   "",            "ZH_facedt",           "src/printing/ZH_facedt.cpp"},
        {"OZ",                                        R | C,           "continuous",  "zfacedtks",           "src/printing/zfacedtks.cpp"},
        {"KS",                                        R | S | M | L,   "",            "zfacedtks",           "src/printing/zfacedtks.cpp"},
        {"IR",                                        R | S | M | L | D, "",          "IR_facedt",           "src/printing/IR_facedt.cpp"},
        {"WU",                                        R | S | M | L | C, "",          "WU_facedt",           "src/printing/WU_facedt.cpp"},
        {"UE",                                        R | S | M,       "",            "UE_facedt",           "src/printing/UE_facedt.cpp"},
        {"DQ",                                        R | S | M,       "",            "DQ_facedt",           "src/printing/DQ_facedt.cpp"},
        {"QR",                                        R | S | M,       "",            "QR_facedt",           "src/printing/QR_facedt.cpp"},
        {"YV",                                        R | S | M | L | C, "",          "YV_facedt",           "src/printing/YV_facedt.cpp"},
        {"UB",                                        R | S | M | L,   "",            "YV_facedt",           "src/printing/YV_facedt.cpp"},
        {"TL",                                        R | S | M | L | C | D, "",      "TL_facedt",           "src/printing/TL_facedt.cpp"},
        {"NB",                                        R | S | M | L,   "",            "NB_facedt",           "src/printing/NB_facedt.cpp"},
        {"XK",                                        R | S | M | L,   "",            "XK_facedt",           "src/printing/XK_facedt.cpp"},
        {"QV",                                        R | S | M | L,   "",            "QV_facedt",           "src/printing/QV_facedt.cpp"},
        {"YG",                                        R | S | M | L,   "",            "YG_facedt",           "src/printing/YG_facedt.cpp"},
        {"GV",                                        R | S | M | L | C | D, "",      "GV_facedt",           "src/printing/excise/excise_form.cpp"},
        {"GV",                                        M,               "one",         "GV_facedt_une",       "src/printing/excise/excise_form.cpp"},
        {"GV",                                        L,               "one",         "GV_local_facedt_une", "src/printing/excise/excise_form.cpp"},
        {"GV",                                        O,               "",            "GV_cdefrsedt",        "src/printing/GV_cdefrsedt.cpp"},
        // The multi-depot edition: the re-print checks the invoices first,
        // and a search row prints with the form of the user's depot.
        {"VK",                                        R | S,           "",            "",                    ""},
        {"VK",                                        R | S | M | L | C, "49",        "VK_facedt49",         "src/printing/VK_facedt.cpp"},
        {"VK",                                        R | S | M | L | C, "72",        "VK_facedt72",         "src/printing/VK_facedt.cpp"},
        {"VK",                                        S | M | L | C,   "45",          "VK_facedt45",         "src/printing/VK_facedt.cpp"},
        {"VK",                                        R,               "45",          "VK_facedt49",         "src/printing/VK_facedt.cpp"},
        {"VK",                                        R | M | L,       "invoices",    "VK_facedt49b",        "src/printing/VK_facedt.cpp"},
        {"VK",                                        R,               "other",       "VK_facedt",           "src/printing/VK_facedt.cpp"},
        // Every other edition: the standard form; the trade chain and the
        // supplier documents print on the trade form.
        {"*",                                         R | S | C,       "",            "MQ_facedt",           "src/printing/MQ_facedt.cpp"},
        {"*",                                         O | T,           "",            "IR_facedt",           "src/printing/IR_facedt.cpp"},
    };
    return rows;
}

// Gathers the forms of rows naming the edition and those of star rows separately, then returns one
// group, not a mix. The fallback is decided per use and case, not per edition: KS has its own
// re-print form, but its row lacks the conversion use, so a conversion with an empty variant
// returns MQ_facedt.
QStringList printFormsOf(const QString& edition, FormUse use, const QString& variant) {
    QStringList named, every;
    bool isNamed = false;
    for (const PrintFormRow& r : printForms()) {
        // The case must match exactly, and the star rows have an empty one. An unknown variant
        // therefore finds no row at all and gives an empty list, not the standard form.
        if (!(r.uses & unsigned(use)) || variant != QLatin1String(r.variant)) continue;
        if (qstrcmp(r.editions, "*") == 0) {
            if (*r.form) every << QString::fromLatin1(r.form);
        } else if (among(edition, r.editions)) {
            // Set before the form is looked at, so that a row without a form still counts. A VK
            // re-print with an empty variant thus returns an empty list instead of MQ_facedt.
            isNamed = true;
            if (*r.form) named << QString::fromLatin1(r.form);
        }
    }
    return isNamed ? named : every;
}

// Gives the first matching form, or a null string when there is none, since value(0) does not fail
// on an empty list. Delivery invoicing shows the second case: only the IR, TL and GV rows carry
// that use and no star row does, so other editions get an empty name.
QString printFormOf(const QString& edition, FormUse use, const QString& variant) {
    return printFormsOf(edition, use, variant).value(0);
}

namespace {

// The first chain sets what belongs to a single edition; the assignments after it run for each
// code. Members that no branch touches keep the values of the default MenuEdition. A logo name set
// here needs an entry of the same spelling and case in logoCaption, or its caption is empty.
void resolveMenu(const QString& e, MenuEdition& m) {
    if (e == QLatin1String("VK")) {
        m.logo = QStringLiteral("imgvk");
        m.siteFrame = true;
        // Any user other than 49 and 45 gets the last name, an empty or unknown code included. The
        // three names repeat those in depots(), so a change has to be made in both places.
        m.siteLabel = [](const QString& uti) {
            return uti == QLatin1String("49")   ? QStringLiteral("OSTRANE")
                   : uti == QLatin1String("45") ? QStringLiteral("IVRENE")
                                                : QStringLiteral("LE TARBEL");
        };
    } else if (e == QLatin1String("EK")) {
        m.logo = QStringLiteral("Imgek");
    } else if (e == QLatin1String("WU")) {
        m.logo = QStringLiteral("imgwu");
    } else if (e == QLatin1String("GV")) {
        m.logo = QStringLiteral("imggv");
    } else if (e == QLatin1String("NB")) {
        m.logo = QStringLiteral("imgnb");
    } else if (e == QLatin1String("QM")) {
        m.logo = QStringLiteral("imgqm");
        m.workshopLabel = true;
        // The code AT tested here is also stored as workshopUser below and named in the workshop
        // rule of mainMenuRules; the three must stay equal.
        m.siteLabel = [](const QString& uti) {
            return uti == QLatin1String("AT") ? QStringLiteral("ATELIER") : QStringLiteral("COMPLET");
        };
    }
    const bool vk = e == QLatin1String("VK"), gv = e == QLatin1String("GV");
    m.readsMviWorkstation = gv;
    m.siteLogin = among(e, "QM VK");
    m.addsArticleVersion = vk;
    m.tallCompanyGrid = e == QLatin1String("XA");
    m.defaultKind = vk ? documents::Kind::BLV : documents::Kind::FAC;
    // Written as a list of exceptions, so a new code gets the document manager unless it is added
    // here.
    m.opensDocumentManager = !among(e, "VK IR GV");
    m.articleScreen = vk ? QStringLiteral("VK_artges") : gv ? QStringLiteral("GV_artges") : QStringLiteral("XA_artges");
    if (e == QLatin1String("QM")) m.workshopUser = QStringLiteral("AT");
    m.deliveryNoteStock = gv;
    // GV differs between the next two lines: its orders are of kind CDE, but their re-print is of
    // kind BLV. VK has CDE for both, and the remaining editions BLV for both.
    m.ordersKind = (vk || gv) ? documents::Kind::CDE : documents::Kind::BLV;
    m.ordersReprintKind = vk ? documents::Kind::CDE : documents::Kind::BLV;
    // 49 is one of the user codes in depots(). Editions other than VK leave this string, and the
    // archive one below, at its default.
    if (vk) m.ordersOnlyAtDepot = QStringLiteral("49");
    m.accountingTransferScreen = gv ? QStringLiteral("GV_trsfac") : QStringLiteral("XA_trsfac");
    m.bankFilePrefix = vk ? QStringLiteral("VK_") : gv ? QStringLiteral("GV_") : QString();
    m.untransferredBills = gv;
    m.archivesInvoices = among(e, "OJ GV KS OZ VK");
    if (vk) m.archivesOnlyAtDepot = QStringLiteral("49");
}

// The first three switches are off unless the code is named, whereas specialPrices is on unless
// the code is listed. A new edition therefore starts with special prices and without the rest.
void resolveParams(const QString& e, ParamEdition& p) {
    p.multiDepot = e == QLatin1String("VK");
    p.beverage = e == QLatin1String("GV");
    p.manufacturing = e == QLatin1String("QM");
    p.specialPrices = !among(e, "KS TL OJ ZH YW OZ");
}

// Sets the switches first, then a history letterhead for OJ, OZ and KS only. Other editions keep
// the default lines and title position.
void resolveCustomers(const QString& e, CustomerEdition& c) {
    c.beverage = e == QLatin1String("GV");
    c.multiDepot = e == QLatin1String("VK");
    c.salesperson = e == QLatin1String("QM");
    c.trade = e == QLatin1String("IR");
    c.vehicles = among(e, "OZ OJ");
    c.headerRegistration = e == QLatin1String("KS");
    using Line = CustomerEdition::LetterheadLine;
    if (e == QLatin1String("OJ")) {
        // Each line gives a key, its x and y position and a size, the order in which settingText
        // writes them. Lines with the same y share a row: "nom" at x 200 and "activite1" at x 6000
        // both stand at y 200.
        c.historyLetterhead = {{"nom", 200, 200, 12},       {"activite1", 6000, 200, 12}, {"rue", 200, 500, 12},
                               {"activite2", 6500, 500, 12}, {"ville", 200, 800, 12},      {"activite3", 7000, 800, 12},
                               {"telephone", 200, 1200, 12}, {"activite4", 7000, 1200, 12}, {"fax", 200, 1500, 12},
                               {"tva", 200, 1900, 12},       {"rcs", 200, 2200, 12},       {"siret", 200, 2500, 12},
                               {"forme", 200, 2800, 10}};
        c.historyTitleX = 4500;
    } else if (e == QLatin1String("OZ")) {
        c.historyLetterhead = {{"nom", 200, 200, 12},       {"dirigeant", 200, 500, 12}, {"activite1", 6500, 500, 12},
                               {"ville", 200, 800, 12},     {"activite2", 6500, 800, 12}, {"telephone", 200, 1200, 12},
                               {"fax", 200, 1500, 12},      {"tva", 200, 1900, 12},       {"rcs", 200, 2200, 12},
                               {"siret", 200, 2500, 12}};
        c.historyTitleX = 4500;
    } else if (e == QLatin1String("KS")) {
        c.historyLetterhead = {Line{"nom", 200, 200, 12}, Line{"rue", 200, 500, 12}, Line{"ville", 200, 800, 12}};
        c.historyTitleX = 4200;
    }
    c.makeFollowUpLetterhead = e == QLatin1String("KS");
}

// Each switch here belongs to one edition, and no code turns on more than one of them.
void resolveSuppliers(const QString& e, SupplierEdition& s) {
    s.trade = e == QLatin1String("IR");
    s.beverage = e == QLatin1String("GV");
    s.supplierButton = e == QLatin1String("TL");
}

// Sets the switches, then derives the valuation masks from them. The masks test the switches and
// not the code, so they have to stay below those assignments.
void resolveArticles(const QString& e, ArticleEdition& a) {
    a.manufacturing = e == QLatin1String("QM");
    a.beverage = e == QLatin1String("GV");
    a.wideReferences = e == QLatin1String("JQ");
    a.billingUnits = among(e, "QR UE DQ");
    a.familyFrame = e == QLatin1String("WU");
    const bool vk = e == QLatin1String("VK");
    // One assignment turns on five switches together for VK. To give one of them to another
    // edition, take it out of the chain first, otherwise all five follow.
    a.changedReferences = a.valuationStockedOnly = a.letterheadTariff = a.printsKeepScreen = a.siteProductSheet = vk;
    const QString four = QStringLiteral("###0.0000"), three = QStringLiteral("###0.000");
    // JQ gets three decimals for price and value only; its total keeps the default mask.
    if (a.wideReferences) a.valuationPriceMask = a.valuationValueMask = three;
    // QM and GV use four decimals for the total as well, unlike the line above. A code cannot
    // match both lines, so their order does not matter.
    if (a.manufacturing || a.beverage) a.valuationPriceMask = a.valuationValueMask = a.valuationTotalMask = four;
}

// Settings of one edition compare the code directly, and shared ones use a list. Features of an
// edition are thus spread over the lines: VK gets multiDepot, postalCodeOnLines and
// deliveryReference, while GV gets beverage, reprintCustomerFilter and noteNumberAndDateLine.
void resolveDocuments(const QString& e, DocumentEdition& d) {
    d.multiDepot = e == QLatin1String("VK");
    d.beverage = e == QLatin1String("GV");
    d.trade = e == QLatin1String("IR");
    d.salesperson = e == QLatin1String("QM");
    d.countsDocuments = e == QLatin1String("EH");
    d.postalCodeOnLines = among(e, "UV VK");
    d.deliveryReference = among(e, "TL VK");
    d.familySortKeys = e == QLatin1String("QM");
    d.reprintCustomerFilter = among(e, "XK GV");
    d.noteNumberAndDateLine = among(e, "IR GV");
    d.shippingNotes = e == QLatin1String("TL");
    d.localInvoiceBlocks = e == QLatin1String("XA");
    if (e == QLatin1String("QM")) d.depositNotesFile = QStringLiteral("veldrin.mdb");
}

// Takes form names from the print form table, so a change of form belongs in printForms(), and
// sets the remaining switches by code. searchForm is filled for each edition, but VK leaves early
// with a function that depends on the depot.
void resolvePrinting(const QString& e, PrintingEdition& p) {
    // Empty for VK, whose re-print row without a case has no form; its real forms depend on a case
    // that is not known here.
    p.reprintForms = printFormsOf(e, FormUse::Reprint);
    p.reprintChecksInvoices = e == QLatin1String("VK");
    p.reprintAsksSheetBySheet = e == QLatin1String("OZ");

    p.deliveryInvoicingPrintedByHand = e == QLatin1String("VK");
    if (e == QLatin1String("YW")) p.garageStyle = PrintingEdition::GarageStyle::Pictures;
    p.depositNotesAsInvoices = e == QLatin1String("GV");
    p.deliveryInvoicingForm = printFormOf(e, FormUse::DeliveryInvoicing);
    // GV has its own row for this use and gets GV_cdefrsedt. Other editions fall back to the star
    // row and get IR_facedt.
    p.supplierOrderForm = printFormOf(e, FormUse::SupplierOrder);
    if (e == QLatin1String("EQ")) p.supplierPictures = PrintingEdition::SupplierPictures::HeadAndFoot;
    if (e == QLatin1String("OW")) p.supplierPictures = PrintingEdition::SupplierPictures::EveryPage;

    // The multi-depot edition prints a search row with the form of the
    // user's depot; every other edition with the form of its re-print dialog.
    if (e == QLatin1String("VK")) {
        // The code is captured by copy because the function is kept in the settings and outlives
        // the reference passed in. The lookup runs at each call: depot "72" gives VK_facedt72, and
        // a depot without a row gives an empty name.
        p.searchForm = [e](const QString& depot) { return printFormOf(e, FormUse::Search, depot); };
        // Leaving here keeps the fixed form below from replacing the function just set. Settings
        // meant for VK too must therefore be placed above this block.
        return;
    }
    // The form does not depend on the depot here, so it is looked up once and the function returns
    // the stored name whatever depot it receives.
    const QString form = printFormOf(e, FormUse::Search);
    p.searchForm = [form](const QString&) { return form; };
}

// Four switches for three single editions and one more, with no overlap: a code turns on at most
// one of them.
void resolveAccounting(const QString& e, AccountingEdition& a) {
    a.sisterFirm = e == QLatin1String("VK");
    a.highNumbersJournal = e == QLatin1String("XA");
    a.lineAnalytics = e == QLatin1String("XK");
    a.cielExport = e == QLatin1String("IR");
}

// The drawer is set for VK and QM only; for other codes it stays at its default, so code that
// prints it has to allow for that.
void resolveBills(const QString& e, BillEdition& b) {
    if (e == QLatin1String("VK")) b.paperBillDrawer = QStringLiteral("VOSKEL FRERES SARL");
    if (e == QLatin1String("QM")) b.paperBillDrawer = QStringLiteral("FRANCE QUILBRANE");
    b.quilbraneLayout = e == QLatin1String("QM");
    b.multiDepotBankFile = e == QLatin1String("VK");
}

// The last two names are chosen from switches set at the top of this function, so those
// assignments must come first.
void resolveStock(const QString& e, StockEdition& s) {
    s.multiDepot = e == QLatin1String("VK");
    s.beverage = e == QLatin1String("GV");
    s.manufacturing = e == QLatin1String("QM");
    s.supplierFields = among(e, "GV VK XA");
    // A list of exceptions: a code not named here does set the last price.
    s.setsLastPrice = !among(e, "GV QM");
    s.resetsDateAndComments = e == QLatin1String("JQ");
    s.browsesFromInventory = among(e, "VK GV");
    s.purchaseStatistics = e == QLatin1String("GV");
    // Three names for the flag: "art_stk" for QM, "stk_art" for VK and "stk_ges" for the rest. The
    // first two differ only in word order, so they are easily swapped by mistake.
    s.stockedFlagField = s.manufacturing ? QStringLiteral("art_stk") : s.multiDepot ? QStringLiteral("stk_art")
                                                                                    : QStringLiteral("stk_ges");
    // VK is tested first, then GV and XA together; a code that is none of these gets DBGrid2.
    s.movementGrid = s.multiDepot ? QStringLiteral("DBGrid4")
                     : among(e, "GV XA") ? QStringLiteral("DBGrid6")
                                         : QStringLiteral("DBGrid2");
}

// Sets the job switches, then chooses the inventory and the extra archive fields. The field lists
// are the same as the returned ones in resolveExchanges, edition by edition, so a field added to
// one should be checked against the other.
void resolveMaintenance(const QString& e, MaintenanceEdition& m) {
    m.beverageJobs = e == QLatin1String("GV");
    m.depotJobs = e == QLatin1String("VK");
    m.supplierPriceJob = among(e, "GV VK");
    m.garageJob = e == QLatin1String("OZ");
    // Derived from depotJobs and beverageJobs, which must already be set. VK gives Depot, GV gives
    // Beverage and other codes None.
    m.inventory = m.depotJobs       ? MaintenanceEdition::Inventory::Depot
                  : m.beverageJobs ? MaintenanceEdition::Inventory::Beverage
                                   : MaintenanceEdition::Inventory::None;
    // Building blocks shared by KS, OZ and OJ. For KS the header becomes fac_imm, fac_km,
    // fac_radio, fac_sec, fac_cle and fac_imm_new, while its lines carry only the first two.
    const QStringList vehicle{QStringLiteral("fac_imm"), QStringLiteral("fac_km")};
    const QStringList radio{QStringLiteral("fac_radio"), QStringLiteral("fac_sec"), QStringLiteral("fac_cle")};
    if (e == QLatin1String("GV")) {
        m.archiveHeaderFields = {"fac_acc", "fac_consig", "fac_decons", "fac_tvmaj"};
        m.archiveLineFields = {"fac_nc",  "fac_cu",   "fac_qc",  "fac_vo", "fac_va",    "fac_ap",
                               "fac_emb", "fac_pemb", "fac_gra", "fac_cnam", "fac_drt", "fac_dl",
                               "fac_cl",  "fac_ssfam", "fac_refstk", "fac_colstk"};
    } else if (e == QLatin1String("KS")) {
        m.archiveHeaderFields = vehicle + radio + QStringList{QStringLiteral("fac_imm_new")};
        m.archiveLineFields = vehicle;
    } else if (e == QLatin1String("OZ")) {
        m.archiveHeaderFields = vehicle + radio;
        m.archiveLineFields = vehicle;
    } else if (e == QLatin1String("OJ")) {
        m.archiveHeaderFields = vehicle;
        m.archiveLineFields = vehicle;
    } else if (e == QLatin1String("VK")) {
        m.archiveHeaderFields = {"fac_blint", "fac_dep"};
        m.archiveLineFields = {"fac_cat", "fac_cp", "ref_edt", "fac_con", "fac_typ", "fac_dep", "fac_refstk", "fac_colstk"};
    }
    m.walksArchives = e == QLatin1String("GV");
    m.searchesOtherInvoiceFiles = e == QLatin1String("GV");
    m.backupExchange = e == QLatin1String("XX");
    m.tariffRecompute = e == QLatin1String("JQ");
}

// Assigns field lists for five editions and leaves them at their defaults for others. These lists
// are written out in full, whereas resolveMaintenance joins some of the same ones from shared
// parts.
void resolveExchanges(const QString& e, ExchangeEdition& x) {
    // The limit is held as text, not as a number, and only XA and GV have one; elsewhere the
    // member keeps its default.
    if (among(e, "XA GV")) x.serverInvoicesBelow = QStringLiteral("500000");
    if (e == QLatin1String("GV")) {
        x.returnedHeaderFields = {"fac_acc", "fac_consig", "fac_decons", "fac_tvmaj"};
        x.returnedLineFields = {"fac_nc",  "fac_cu",   "fac_qc", "fac_vo", "fac_va", "fac_ap",    "fac_emb",   "fac_pemb",
                                "fac_gra", "fac_cnam", "fac_drt", "fac_dl", "fac_cl", "fac_ssfam", "fac_refstk", "fac_colstk"};
    } else if (e == QLatin1String("KS")) {
        x.returnedHeaderFields = {"fac_imm", "fac_km", "fac_radio", "fac_sec", "fac_cle", "fac_imm_new"};
        x.returnedLineFields = {"fac_imm", "fac_km"};
    } else if (e == QLatin1String("OZ")) {
        x.returnedHeaderFields = {"fac_imm", "fac_km", "fac_radio", "fac_sec", "fac_cle"};
        x.returnedLineFields = {"fac_imm", "fac_km"};
    } else if (e == QLatin1String("OJ")) {
        x.returnedHeaderFields = {"fac_imm", "fac_km"};
        x.returnedLineFields = {"fac_imm", "fac_km"};
    } else if (e == QLatin1String("VK")) {
        x.returnedHeaderFields = {"fac_blint", "fac_dep"};
        x.returnedLineFields = {"fac_cat", "fac_cp", "ref_edt", "fac_con", "fac_typ", "fac_dep", "fac_refstk", "fac_colstk"};
        // Appended, not assigned, so files already in the default list stay in it.
        x.returnedFiles << QStringLiteral("bonliv.mdb");
    }
}

// Builds a complete Edition from the code alone. No resolve function reads another's block, so the
// order of these calls is free; dependencies exist only inside a block. The code is not checked:
// an unknown one gives the general settings, for example XA_artges as article screen. A new block
// needs its call added here, or it keeps its defaults for each edition.
Edition resolve(const QString& code) {
    Edition ed;
    ed.code = code;
    resolveMenu(code, ed.menu);
    resolveParams(code, ed.params);
    resolveCustomers(code, ed.customers);
    resolveSuppliers(code, ed.suppliers);
    resolveArticles(code, ed.articles);
    resolveDocuments(code, ed.documents);
    resolveStock(code, ed.stock);
    resolveMaintenance(code, ed.maintenance);
    resolveAccounting(code, ed.accounting);
    resolveBills(code, ed.bills);
    resolvePrinting(code, ed.printing);
    resolveExchanges(code, ed.exchanges);
    return ed;
}
} // namespace

// ---------------------------------------------------------------- menu table

bool MenuRule::holds(const QString& edition, const QString& uti, const QString& vqd) const {
    // The conditions add up: edition, user and workstation must all fit.
    if (!among(edition, editions)) return false;
    // A null user means that any user fits. Unlike the editions and workstations this is a single
    // code, not a list, so "49 45" would match nobody with either code.
    if (user && uti != QLatin1String(user)) return false;
    // Null again means no condition. An empty workstation code does not match a list such as "TS
    // FL".
    if (workstations && !among(vqd, workstations)) return false;
    return true;
}

// The rules are data only: holds tests them and mainMenuStates turns them into states. An item may
// appear in several rules, so their order is part of their meaning, and a narrower rule, such as
// that of the workshop user, stands after the general one.
const std::vector<MenuRule>& mainMenuRules() {
    using enum MenuEffect;
    // Each row gives the items, the effect, the editions, then optionally the user and the
    // workstations. nullptr stands in for the user where only the workstation restricts the rule.
    static const std::vector<MenuRule> rules = {
        {{"mnu1_fic_pro_ges"}, EnabledOnlyIf, "XA VK"},
        {{"mnu2_ach"}, EnabledOnlyIf, "IR"},
        {{"mnu2_vte_cde_ir"}, EnabledOnlyIf, "IR"},
        {{"mnu1_fic_veh"}, EnabledOnlyIf, "OZ OJ KS"},
        {{"mnu1_fic_art_stk_gv"}, EnabledOnlyIf, "GV"},
        {{"mnu1_fic_art_stk_und"}, DisabledIf, "VK"},
        {{"mnu1_fic_art_stk_mul"}, EnabledOnlyIf, "VK"},
        {{"mnu2_fac_cde_type", "mnu2_fac_cde_sai"}, DisabledOnlyIf, "QM VK"},
        {{"mnu2_fac_lan_fab", "mnu2_fac_lan_edt", "mnu2_fac_cde_fab", "mnu2_fac_cde_sui", "mnu2_fac_cde_tra"},
         DisabledIf, "GV VK"},
        {{"mnu1_fic_pres", "mnu1_fic_fab", "mnu1_fic_art_stk_qm"}, EnabledOnlyIf, "QM"},
        {{"mnu2_vte_cde"}, EnabledOnlyIf, "QM VK GV"},
        {{"mnu2_vte_csg"}, EnabledOnlyIf, "XA GV QM YB"},
        {{"mnu2_vte_dev", "mnu2_vte_fac", "mnu2_vte_cpt", "mnu2_vte_rel", "mnu2_vte_div", "mnu2_vte_suivi",
          "mnu2_vte_gen", "mnu2_vte_ttr"},
         DisabledIf, "YB"},
        {{"mnu2_vte_fac_rf", "mnu1_fic_conces"}, EnabledOnlyIf, "VK"},
        {{"mnu2_vte_trs", "mnu2_bt_cpt"}, EnabledOnlyIf, "XA VK"},
        {{"mnu2_vte_fac_fbl", "mnu2_vte_liv"}, EnabledOnlyIf, "XA VK TL GV IR"},
        {{"mnu2_vte_mag"}, EnabledOnlyIf, "GV VK"},
        {{"mnu2_vte_fac_gv"}, EnabledOnlyIf, "GV"},
        // "Spécifiques" and its entries (those of a hidden menu do not matter).
        {{"mnu_autre"}, ShownOnlyIf, "XA GV TL VK IR QM"},
        {{"mnu_autre_spe3"}, ShownOnlyIf, "TL"},
        {{"mnu_autre_spe8"}, ShownOnlyIf, "VK"},
        {{"mnu_autre_spe8"}, EnabledOnlyIf, "VK", "49"},
        {{"mnu_autre_spe7"}, ShownOnlyIf, "QM"},
        {{"mnu_autre_spe7"}, EnabledOnlyIf, "QM"},
        {{"mnu_autre_spe9", "mnu_autre_spe10"}, ShownOnlyIf, "IR"},
        {{"mnu_autre_ir_olmer", "mnu_autre_ir_export"}, DisabledIf, "*", nullptr, "WQ"},
        {{"mnu_autre_ir_ferlin", "mnu_autre_ir_tessac", "mnu_autre_ir_export_rep"}, DisabledIf, "*", nullptr, "TS FL"},
        {{"mnu_autre_spe1", "mnu_autre_spe2", "mnu_autre_spe4", "mnu_autre_spe6"}, ShownOnlyIf, "GV"},
        {{"mnu_cpt"}, HiddenIf, "EH"},
        {{"mnu4_out_rec_fac"}, EnabledOnlyIf, "XA GV"},
        // The workshop user of QM keeps only part of "Fichiers".
        {{"mnu1_fic_pres", "mnu1_fic_fab", "mnu1_fic_veh", "mnu1_fic_par", "mnu1_fic_art_ges", "mnu2_vte", "mnu2_ach",
          "mnu3_sta", "mnu4_out", "mnu5_ind", "mnu_autre", "mnu_cle", "mnu_zdr"},
         DisabledIf, "QM", "AT"},
        // The customer programs' utility.
        {{"mnu_util"}, EnabledOnlyIf, "GV"},
        // The representatives' workstations of IR.
        {{"mnu1_fic_art_stk", "mnu1_fic_tarif", "mnu1_fic_par", "mnu2_vte_liv", "mnu2_vte_fac", "mnu2_vte_cpt",
          "mnu2_vte_gen", "mnu2_vte_ttr", "mnu2_vte_rel", "mnu2_vte_div", "mnu2_vte_suivi", "mnu3_sta", "mnu2_ach",
          "mnu4_out", "mnu5_ind", "mnu_zdr"},
         DisabledIf, "IR", nullptr, "TS FL"},
    };
    return rules;
}

// Walks the rules in order and writes one state per item. An item can occur more than once: for QM
// with user AT, mnu1_fic_pres comes out enabled from the QM rule and later disabled from the
// workshop rule. A caller must apply the list in sequence, so that the later state wins.
std::vector<MenuState> mainMenuStates(const QString& edition, const QString& uti, const QString& vqd) {
    std::vector<MenuState> out;
    for (const MenuRule& r : mainMenuRules()) {
        const bool holds = r.holds(edition, uti, vqd);
        bool setsVisible = false, on = false;
        switch (r.effect) {
        // The "OnlyIf" effects write a state whether or not the rule holds: for GV, an item
        // enabled only for IR is explicitly disabled.
        case MenuEffect::EnabledOnlyIf: on = holds; break;
        case MenuEffect::DisabledIf:
            // The plain "If" effects act in one direction. When the rule does not hold, nothing is
            // written, so an earlier state of the item is left alone instead of being switched
            // back on.
            if (!holds) continue;
            break;
        case MenuEffect::DisabledOnlyIf: on = !holds; break;
        case MenuEffect::ShownOnlyIf:
            setsVisible = true;
            on = holds;
            break;
        case MenuEffect::HiddenIf:
            // As with DisabledIf, a rule that does not hold writes nothing; one that holds leaves
            // "on" false, which here means hidden.
            if (!holds) continue;
            setsVisible = true;
            break;
        }
        for (const char* item : r.items) out.push_back({QString::fromLatin1(item), setsVisible, on});
    }
    return out;
}

// ---------------------------------------------------------------- resolution

const Edition& editionOf(const QString& code) {
    // Editions are never dropped: a reference handed out stays valid.
    static QHash<QString, std::shared_ptr<const Edition>> resolved;
    // Guards both the lookup and the insertion. It stays locked while resolve runs, so two threads
    // cannot build the same code twice, but nothing called by resolve may call editionOf: this
    // mutex cannot be locked again by the thread that holds it.
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = resolved.constFind(code);
    // The Edition lives on the heap behind the pointer, so the hash may move its entries as it
    // grows without moving the Edition itself.
    if (it == resolved.constEnd()) it = resolved.insert(code, std::make_shared<const Edition>(resolve(code)));
    // The first star gives the shared pointer held in the hash, the second the Edition it points
    // to.
    return **it;
}

// Reads the global code afresh at each call. A reference taken before setEdition stays valid but
// still describes the previous edition, so take it again after a change.
const Edition& edition() { return editionOf(gl_spe_cod); }

// Stores the code first, so that later calls of edition() agree with the reference returned here.
// The code is accepted as it is, even if editionCodes() does not list it.
const Edition& setEdition(const QString& code) {
    gl_spe_cod = code;
    return editionOf(code);
}

// ---------------------------------------------------------------- fingerprints

namespace {

// These overloads let ZSETTING write any listed field as text, chosen by the field's type. An int
// field would be ambiguous between bool and double, and a plain char pointer would convert to bool
// and print as 1, so such types need an overload of their own.
QString settingText(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
// Uses Qt's default of six significant digits, so doubles that differ only beyond that give the
// same text.
QString settingText(double v) { return QString::number(v); }
QString settingText(const QString& v) { return v; }
QString settingText(documents::Kind k) { return documents::kindCode(k); }
QString settingText(const QStringList& v) { return v.join(QLatin1Char('|')); }
QString settingText(const std::vector<CustomerEdition::LetterheadLine>& v) {
    QStringList out;
    // For example, the first line of the KS letterhead becomes "nom@200,200/12".
    for (const auto& l : v) out << QStringLiteral("%1@%2,%3/%4").arg(l.key).arg(l.x).arg(l.y).arg(l.size);
    return out.join(QLatin1Char('|'));
}
// A small rule by its answers to the user or depot codes the editions name.
QString settingText(const std::function<QString(const QString&)>& rule) {
    // A function cannot be compared, so its answers to nine sample codes stand for it. A rule that
    // is not set gives nine empty answers, which keeps the call from failing on an empty function.
    // A rule that differs only for a code outside this list gives the same text.
    QStringList out;
    for (const char* v : {"", "01", "1", "13", "45", "49", "50", "AT", "ZZ"}) out << (rule ? rule(QString::fromLatin1(v)) : QString());
    return out.join(QLatin1Char('|'));
}

// One entry of the fingerprint table: the block and field names, and a function that reads that
// field from an Edition and writes it as text.
struct Setting {
    const char* block;
    const char* name;
    std::function<QString(const Edition&)> text;
};

// Makes both names from the identifiers themselves, so ZSETTING(menu, logo) reads e.menu.logo and
// is filed as "logo" under "menu". Renaming a field therefore also changes the text of the
// fingerprint.
#define ZSETTING(blk, field) Setting{#blk, #field, [](const Edition& e) { return settingText(e.blk.field); }}

// Only what is listed here can appear in blockSettings and in a fingerprint, in this order. A new
// field in an Edition has to be added by hand.
const std::vector<Setting>& settings() {
    static const std::vector<Setting> all = {
        ZSETTING(menu, logo), ZSETTING(menu, siteLabel), ZSETTING(menu, siteFrame), ZSETTING(menu, workshopLabel),
        ZSETTING(menu, readsMviWorkstation), ZSETTING(menu, siteLogin), ZSETTING(menu, addsArticleVersion),
        ZSETTING(menu, tallCompanyGrid), ZSETTING(menu, defaultKind), ZSETTING(menu, opensDocumentManager),
        ZSETTING(menu, articleScreen), ZSETTING(menu, workshopUser), ZSETTING(menu, deliveryNoteStock),
        ZSETTING(menu, ordersKind), ZSETTING(menu, ordersReprintKind), ZSETTING(menu, ordersOnlyAtDepot),
        ZSETTING(menu, accountingTransferScreen), ZSETTING(menu, bankFilePrefix), ZSETTING(menu, untransferredBills),
        ZSETTING(menu, archivesInvoices), ZSETTING(menu, archivesOnlyAtDepot),
        Setting{"menu", "mainMenuRules",
                [](const Edition& e) {
                    // The menu rules are not a field of Edition, so they are run for three sample
                    // users with an empty workstation. Each state becomes the item, "v" or "e" for
                    // visible or enabled, and 1 or 0: mnu_cpt hidden for EH reads "mnu_cpt v0".
                    QStringList out;
                    for (const char* uti : {"", "49", "AT"})
                        for (const MenuState& m : mainMenuStates(e.code, QString::fromLatin1(uti), QString()))
                            out << m.item + (m.setsVisible ? QStringLiteral(" v") : QStringLiteral(" e")) + settingText(m.on);
                    return out.join(QLatin1Char('|'));
                }},
        ZSETTING(params, multiDepot), ZSETTING(params, beverage), ZSETTING(params, manufacturing),
        ZSETTING(params, specialPrices),
        ZSETTING(customers, beverage), ZSETTING(customers, multiDepot), ZSETTING(customers, salesperson),
        ZSETTING(customers, trade), ZSETTING(customers, vehicles), ZSETTING(customers, headerRegistration),
        ZSETTING(customers, historyLetterhead), ZSETTING(customers, historyTitleX),
        ZSETTING(customers, makeFollowUpLetterhead),
        ZSETTING(suppliers, trade), ZSETTING(suppliers, beverage), ZSETTING(suppliers, supplierButton),
        ZSETTING(articles, manufacturing), ZSETTING(articles, beverage), ZSETTING(articles, wideReferences),
        ZSETTING(articles, billingUnits), ZSETTING(articles, familyFrame), ZSETTING(articles, valuationPriceMask),
        ZSETTING(articles, valuationValueMask), ZSETTING(articles, valuationTotalMask),
        ZSETTING(articles, changedReferences), ZSETTING(articles, valuationStockedOnly),
        ZSETTING(articles, letterheadTariff), ZSETTING(articles, printsKeepScreen),
        ZSETTING(articles, siteProductSheet),
        ZSETTING(documents, multiDepot), ZSETTING(documents, beverage), ZSETTING(documents, trade),
        ZSETTING(documents, salesperson), ZSETTING(documents, countsDocuments), ZSETTING(documents, postalCodeOnLines),
        ZSETTING(documents, deliveryReference), ZSETTING(documents, familySortKeys),
        ZSETTING(documents, localInvoiceBlocks),
        ZSETTING(documents, reprintCustomerFilter), ZSETTING(documents, noteNumberAndDateLine),
        ZSETTING(documents, shippingNotes), ZSETTING(documents, depositNotesFile),
        ZSETTING(printing, reprintForms), ZSETTING(printing, reprintChecksInvoices),
        ZSETTING(printing, reprintAsksSheetBySheet), ZSETTING(printing, searchForm),
        ZSETTING(printing, deliveryInvoicingForm), ZSETTING(printing, deliveryInvoicingPrintedByHand),
        ZSETTING(accounting, sisterFirm), ZSETTING(accounting, highNumbersJournal), ZSETTING(accounting, lineAnalytics),
        ZSETTING(accounting, cielExport),
        ZSETTING(bills, paperBillDrawer), ZSETTING(bills, quilbraneLayout), ZSETTING(bills, multiDepotBankFile),
        ZSETTING(stock, multiDepot), ZSETTING(stock, beverage), ZSETTING(stock, manufacturing),
        ZSETTING(stock, supplierFields), ZSETTING(stock, setsLastPrice), ZSETTING(stock, resetsDateAndComments),
        ZSETTING(stock, browsesFromInventory), ZSETTING(stock, purchaseStatistics), ZSETTING(stock, stockedFlagField), ZSETTING(stock, movementGrid),
        ZSETTING(exchanges, returnedHeaderFields), ZSETTING(exchanges, returnedLineFields),
        ZSETTING(exchanges, returnedFiles), ZSETTING(exchanges, serverInvoicesBelow),
    };
    return all;
}

#undef ZSETTING

} // namespace

// The names must equal the first argument given to ZSETTING, letter for letter, since the two
// functions below compare them as text.
QStringList editionBlocks() {
    return {QStringLiteral("menu"),     QStringLiteral("params"),     QStringLiteral("customers"),
            QStringLiteral("suppliers"), QStringLiteral("articles"),  QStringLiteral("documents"),
            QStringLiteral("stock"),    QStringLiteral("accounting"), QStringLiteral("bills"),
            QStringLiteral("statistics"), QStringLiteral("exchanges"), QStringLiteral("printing")};
}

// Lists field names in table order. An unknown block gives an empty list, not an error.
QStringList blockSettings(const QString& block) {
    QStringList out;
    for (const Setting& s : settings())
        if (block == QLatin1String(s.block)) out << QString::fromLatin1(s.name);
    return out;
}

// Writes one "name=value" line for each setting of the block, in table order and not in that of
// names. For GV and "params" this gives multiDepot=0, beverage=1, manufacturing=0 and
// specialPrices=1. Names that do not exist in the block are passed over silently.
QString settingsFingerprint(const Edition& e, const QString& block, const QStringList& names) {
    QStringList out;
    for (const Setting& s : settings()) {
        if (block != QLatin1String(s.block)) continue;
        const QString name = QString::fromLatin1(s.name);
        // An empty list of names means the whole block, not nothing.
        if (!names.isEmpty() && !names.contains(name)) continue;
        out << name + QLatin1Char('=') + s.text(e);
    }
    return out.join(QLatin1Char('\n'));
}

// Built once and kept until the program ends. The codes 49, 72 and 45 are also the cases of the VK
// rows in printForms(), so a new depot needs rows there as well, and its name in the siteLabel
// function of resolveMenu.
const Depots& depots() {
    static const Depots d{{QStringLiteral("49"), QStringLiteral("OSTRANE"), QStringLiteral("DEP049")},
                          {QStringLiteral("72"), QStringLiteral("LE TARBEL"), QStringLiteral("DEP072")},
                          {QStringLiteral("45"), QStringLiteral("IVRENE"), QStringLiteral("DEP045"),
                           {QStringLiteral("11"), QStringLiteral("08"), QStringLiteral("012")}}};
    return d;
}

// Finds the caption for a logo name set by resolveMenu. The comparison respects case, which
// matters for "Imgek", the only name with a capital. An unknown or empty logo gives a null string.
QString logoCaption(const QString& logo) {
    static const std::pair<const char*, const char*> captions[] = {
        {"imgvk", "VOSKEL"}, {"imggv", "GV"}, {"imgnb", "NB"}, {"imgwu", "WU"}, {"imgqm", "QMQUIL"}, {"Imgek", "EK"}};
    for (const auto& [name, caption] : captions)
        if (logo == QLatin1String(name)) return QString::fromLatin1(caption);
    return QString();
}

// Compares only the user field; other codes held by a depot are not searched. The result is
// nullptr for a user without a depot, so it must be tested before use.
const Depot* Depots::ofUser(const QString& uti) const {
    for (const Depot* d : all())
        if (uti == d->user) return d;
    return nullptr;
}

// Holds the default edition taken from a fresh FolderOptions, the code GV, and the list of codes.
// Resolving does not consult the list, so a code added here still needs its own settings above.
const EditionCodes& editionCodes() {
    static const EditionCodes c{data::FolderOptions{}.edition, QStringLiteral("GV"),
                                QStringLiteral("DQ EH EK EQ GV IR JQ KS NB OJ OW OZ QM QR QV QX TL UB UE UJ UV UX VK "
                                               "WU XA XK XX YB YG YQ YV YW ZH ZT")
                                    .split(QLatin1Char(' '))};
    return c;
}

// The codes FL, TS and WQ are also written out as workstations in the IR rules of mainMenuRules,
// so the two places have to be changed together.
const TradeRepresentatives& tradeRepresentatives() {
    static const TradeRepresentatives r{QStringLiteral("IR"), QStringLiteral("FL"), QStringLiteral("TS"),
                                        QStringLiteral("WQ")};
    return r;
}

} // namespace shell
