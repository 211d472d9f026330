#pragma once
// The differences between editions of the program, in one place. The edition
// code of the company record (gl_spe_cod) is resolved once into an Edition:
// one block of settings per area, with its captions, the controls it shows
// and the few small rules a setting cannot say. Screens and rules ask their
// block; only this model and the profiles of the document manager and of the
// conversions read edition codes. Tests set gl_spe_cod (or call setEdition):
// the edition of a code is resolved at its first question and kept.
#include "data/document_kinds.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace shell {

// Whether a code (an edition, a user, a workstation) is one of a list: codes
// separated by spaces ("OZ KS OJ", "*" for every code), or listed one by one.
// The edition model and its profile files share it.
bool among(const QString& code, const char* codes);
bool among(const QString& code, std::initializer_list<const char*> codes);

// ================================================================ menu
// What one row of the main menu's edition table does to its entries when its
// condition holds (edition, and where given the user or the workstation).
enum class MenuEffect {
    EnabledOnlyIf,    // selectable when the condition holds, else disabled
    DisabledIf,       // disabled when it holds, else left as it is
    DisabledOnlyIf,   // disabled when it holds, else selectable
    ShownOnlyIf,      // shown when it holds, else hidden
    HiddenIf,         // hidden when it holds, else left as it is
};
struct MenuRule {
    std::vector<const char*> items;
    MenuEffect effect;
    const char* editions;             // codes separated by spaces; "*" every edition
    const char* user = nullptr;       // gl_uti it also needs
    const char* workstations = nullptr;   // gl_vqd, one of these codes
    bool holds(const QString& edition, const QString& uti, const QString& vqd) const;
};
// The table, in the order its rows apply (a later row wins over an earlier one).
const std::vector<MenuRule>& mainMenuRules();
// What the table does for a login, row after row: each state shows or hides,
// or enables or disables, one entry. Entries the table leaves alone are not
// in the list (they stay as the screen defines them: shown and selectable).
struct MenuState {
    QString item;
    bool setsVisible;   // else sets enabled
    bool on;
};
std::vector<MenuState> mainMenuStates(const QString& edition, const QString& uti, const QString& vqd);

struct MenuEdition {
    QString logo;                      // label of the edition's logo ("imgvk" ...), none for most
    // Site label beside the logo for a user code (VK: the depot's town; QM:
    // the workshop); empty: no label.
    std::function<QString(const QString& uti)> siteLabel = [](const QString&) { return QString(); };
    bool siteFrame = false;            // VK: Frame2 with the depot's town
    bool workshopLabel = false;        // QM: Label4
    bool readsMviWorkstation = false;  // GV: CODVQD.MVI after CODVQD.IR
    bool siteLogin = false;            // QM, VK: the login word is the user's site code
    bool addsArticleVersion = false;   // VK: strarticle.version
    bool tallCompanyGrid = false;      // XA: the company list 9000 twips high
    documents::Kind defaultKind = documents::Kind::FAC;   // gl_typ_doc after the set-up
    bool opensDocumentManager = true;  // the manager opens with the main menu
    QString articleScreen = QStringLiteral("XA_artges");
    QString workshopUser;              // QM "AT": stock movements of the workshop (QM_stkges)
    bool deliveryNoteStock = false;    // GV: movements after delivery notes, supplier notes, tariffs
    // "Commandes": the kind the manager and the re-print open on, and the
    // depot that alone may use them (empty: anyone).
    documents::Kind ordersKind = documents::Kind::BLV;
    documents::Kind ordersReprintKind = documents::Kind::BLV;
    QString ordersOnlyAtDepot;
    QString accountingTransferScreen = QStringLiteral("XA_trsfac");
    QString bankFilePrefix;            // "VK_" / "GV_": the bank-file screens; none elsewhere
    bool untransferredBills = false;   // GV: bills not transferred to accounting
    bool archivesInvoices = false;     // OJ, GV, KS, OZ; VK at ...
    QString archivesOnlyAtDepot;       // ... depot "49"
};

// ================================================================ parameter tables
struct ParamEdition {
    bool multiDepot = false;     // VK: customer sectors and makes instead of sub-families, tables 13 to 16
    bool beverage = false;       // GV: its table 05; special prices on colour "000"
    bool manufacturing = false;  // QM: its table 05
    bool specialPrices = true;   // table 10 (not in KS, TL, OJ, ZH, YW, OZ)
};

// ================================================================ customers
struct CustomerEdition {
    bool beverage = false;     // GV: codes below "780000", families, standard orders, the accounting
                               // file of CHEMINGV.ZC, price tariffs 1 to 30, reminders
    bool multiDepot = false;   // VK: dealers, depot code ranges, automatic discounts, creation date, sector
    bool salesperson = false;  // QM: salesperson, fourth delivery line
    bool trade = false;        // IR: documents folder, trade file, outstanding, representatives' ranges
    bool vehicles = false;     // OZ, OJ: vehicle frame, history flag
    bool headerRegistration = false;   // KS: the headers' current registration (fac_imm_new) follows a
                                       // changed registration and selects the vehicle history
    // The vehicle history's letterhead (OJ, OZ, KS): the garage's texts by
    // their key in the history's group of the settings file, where each
    // stands and its size in points; then the place of the title, printed
    // in 10 points (historyTitleX 0: neither letterhead nor title).
    struct LetterheadLine {
        QString key;
        double x, y, size;
    };
    std::vector<LetterheadLine> historyLetterhead;
    double historyTitleX = 0;
    bool makeFollowUpLetterhead = false;   // KS: the make follow-up's letterhead and title
};

// ================================================================ suppliers
struct SupplierEdition {
    bool trade = false;          // IR: documents folder, export flag, payment mode of supplier orders
    bool beverage = false;       // GV: read only in the sales program, codes listed downwards
    bool supplierButton = false; // TL: cmdfou
};

// ================================================================ articles
struct ArticleEdition {
    bool manufacturing = false;         // QM: manufacturing sheets, family sort keys, restocking list,
                                        // accounts 707..., purchase price entry
    bool beverage = false;              // GV: margins on the last purchase price, three-decimal tariffs,
                                        // valuation at the beverage price
    bool wideReferences = false;        // JQ: valuation lists with a wide reference column
    bool billingUnits = false;          // QR, UE, DQ: billing units instead of the unit combo
    bool familyFrame = false;           // WU: families and sub-families on the card
    // VK, the multi-depot article file:
    bool changedReferences = false;     // the article list prints "/ " and the new key of a changed article
    bool valuationStockedOnly = false;  // the valuation counts articles held in stock (stk_art "O") only,
                                        // an empty average price as 0
    bool letterheadTariff = false;      // the tariff list under the firm's letterhead lines, Courier New
    bool printsKeepScreen = false;      // no list print (done, cancelled or failed) closes the screen
    bool siteProductSheet = false;      // the product sheet under the letterhead of the user's site,
                                        // with the core dimensions
    QString valuationPriceMask = QStringLiteral("###0.00");   // JQ ###0.000; QM, GV ###0.0000
    QString valuationValueMask = QStringLiteral("###0.00");
    QString valuationTotalMask = QStringLiteral("###0.00");
};

// ================================================================ documents
// The document rules outside the document manager's own profile.
struct DocumentEdition {
    bool multiDepot = false;       // VK: numbering series of the depots, dealer block, automatic discounts,
                                   // reminders, depot of a document
    bool beverage = false;         // GV: invoice series below "500000", statistic notes of deleted customers,
                                   // packaging, reminders, three-decimal totals, payment code "11"
    bool trade = false;            // IR: numbering series of the workstations, delivery address from the address
    bool salesperson = false;      // QM: fifth delivery line, salesperson, invoiced delivery-note searches
    bool countsDocuments = false;  // EH: the customer's documents are counted at the fill-in
    bool postalCodeOnLines = false;     // UV, VK: fac_cp written on the lines
    bool deliveryReference = false;     // TL, VK: fac_blint
    bool familySortKeys = false;        // QM: article look-ups sorted by tri1 ... tri4
    bool reprintCustomerFilter = false; // XK, GV: the re-print dialog filters on a customer
    // Invoicing of delivery notes: the text line naming each note.
    bool noteNumberAndDateLine = false; // IR, GV: "BON LIVRAISON N° ... du ..."
    bool shippingNotes = false;         // TL: "COLISSAGE/EXPEDITION N° ...", lines without memo
    // XA: the data folder's invoices stay below "500000"; the invoices made in
    // the local folder take from there a block of 50 000 numbers per
    // workstation, chosen by its code, so that a return never meets a number
    // the data folder or another workstation already gave.
    bool localInvoiceBlocks = false;
    // The file of the deposit notes ("CSG"), listed by the document manager
    // and printed from it. QM: its own notes' file.
    QString depositNotesFile = QStringLiteral("bons.mdb");
};

// ================================================================ printing
struct PrintingEdition {
    // The forms below are read from the print-form table (printForms()).
    // The re-print dialog: the forms it loads, in order, or the check of the
    // invoices (VK) or the question sheet by sheet (OZ) instead.
    QStringList reprintForms;
    bool reprintChecksInvoices = false;
    bool reprintAsksSheetBySheet = false;
    // The form a search prints a document with, for the depot of the user.
    std::function<QString(const QString& depot)> searchForm = [](const QString&) { return QString(); };
    // The invoices of a delivery-note invoicing run: the form they go to
    // (none: not printed), or a notice that they are printed by hand (VK).
    QString deliveryInvoicingForm;
    bool deliveryInvoicingPrintedByHand = false;
    // Garage documents (ZH_facedt): the firm's letterhead as lines of text,
    // or as two pictures asked for at each run with the columns of gross
    // price and line discount and a waste-recovery surcharge (YW).
    enum class GarageStyle { Text, Pictures } garageStyle = GarageStyle::Text;
    // The form the supplier-order screen prints its orders ("CDF") with.
    QString supplierOrderForm;
    // The pictures of the supplier-order print (ent_ and pied_ of the
    // edition): none; the heading at the top left at half size and the foot
    // picture at the page ends (EQ); both on every page at the foot
    // picture's size (OW).
    enum class SupplierPictures { None, HeadAndFoot, EveryPage } supplierPictures = SupplierPictures::None;
    // Excise forms: deposit notes ("CSG") are titled as invoices and carry
    // the payment stub (GV), else "BON CONSIGNATION N° " without stub.
    bool depositNotesAsInvoices = false;
};

// ================================================================ print forms
// Which print form each edition prints its documents with, for what, and the
// file that draws it: the one table of them. The re-print dialog, the
// search, the document managers (standard, local and supplier), the
// conversions, the delivery-note invoicing and the supplier orders read it;
// a form's name is written nowhere else (tests/shell/edition_test.cpp).
enum class FormUse : unsigned {
    Reprint = 1u << 0,            // the re-print dialog loads it (several rows: several forms, in order)
    Search = 1u << 1,             // a row of the document search prints with it
    Manager = 1u << 2,            // the document manager prints a document with it
    Local = 1u << 3,              // the local document manager prints a document with it
    Conversion = 1u << 4,         // a conversion prints the document it made with it
    DeliveryInvoicing = 1u << 5,  // the invoices of a delivery-note invoicing run
    SupplierOrder = 1u << 6,      // the supplier orders ("CDF")
    TradeDocuments = 1u << 7,     // the trade chain's conversions and the other supplier documents
};
constexpr unsigned operator|(FormUse a, FormUse b) { return unsigned(a) | unsigned(b); }
constexpr unsigned operator|(unsigned a, FormUse b) { return a | unsigned(b); }
struct PrintFormRow {
    const char* editions;   // codes separated by spaces; "*": every edition no row of the use and case names
    unsigned uses;          // FormUse values
    // The case a small rule chooses within the use ("" the usual one): the
    // multi-depot edition's depot ("49", "72", "45", "other": no known
    // depot) and its invoices ("invoices"); the beverage edition's one
    // document ("one"); the garage edition's print that is not sheet by
    // sheet ("continuous").
    const char* variant;
    const char* form;       // the form's name in the form registry; "": nothing is printed
    const char* file;       // the source that draws it
};
const std::vector<PrintFormRow>& printForms();
// The forms of an edition for a use and case, in the order of the table
// (none: the edition prints nothing there).
QStringList printFormsOf(const QString& edition, FormUse use, const QString& variant = QString());
// The first of them ("" when none).
QString printFormOf(const QString& edition, FormUse use, const QString& variant = QString());

// ================================================================ accounting
struct AccountingEdition {
    bool sisterFirm = false;        // VK: invoices chosen per firm (fac_cpt "N" / "R"), site analytics
    bool highNumbersJournal = false;// XA: invoices above "490000" go to the journal "04"
    bool lineAnalytics = false;     // XK: analytics of the lines (lineage and player)
    bool cielExport = false;        // IR: the Ciel export; entries cleared before each transfer
};

// ================================================================ bills of exchange
struct BillEdition {
    // The paper bill printed with a remittance: the drawer's name; empty: no paper bill.
    QString paperBillDrawer;        // VK "VOSKEL FRERES SARL", QM "FRANCE QUILBRANE"
    bool quilbraneLayout = false;   // QM: its own places on the paper bill
    bool multiDepotBankFile = false;// VK: the bank file of bills (else the debits' file of GV)
};

// ================================================================ stock
struct StockEdition {
    bool multiDepot = false;            // VK: depot stock and movements, several depots
    bool beverage = false;              // GV: stock on delivery notes, three-decimal prices, inventory entry
    bool manufacturing = false;         // QM: stock of manufactured articles
    bool supplierFields = false;        // GV, VK, XA: a movement names its supplier
    bool setsLastPrice = true;          // every edition but GV and QM: dpr_eur on entries
    bool resetsDateAndComments = false; // JQ: a new movement starts with an empty date and comment
    bool browsesFromInventory = false;  // VK, GV: an article's movements from the inventory date on
    bool purchaseStatistics = false;    // GV: the purchase statistics screen opens
    QString stockedFlagField = QStringLiteral("stk_ges");   // article flag of a stocked article
    QString movementGrid = QStringLiteral("DBGrid2");       // grid of the movements screen
};

// ================================================================ statistics and exchanges
// The statistics screens and menus, and the exchanges between sites, laptops
// and representatives, take their edition settings here as they are built.
struct StatisticsEdition {};

// ================================================================ maintenance jobs
struct MaintenanceEdition {
    bool beverageJobs = false;       // GV: jobs 08 to 19, option 3 of job 01, archived invoices in job 05
    bool depotJobs = false;          // VK: job 20
    bool supplierPriceJob = false;   // GV, VK: job 07
    bool garageJob = false;          // OZ: the frame of job 04
    // Job 03: which inventory file the frame integrates (none: no frame).
    enum class Inventory { None, Depot, Beverage } inventory = Inventory::None;
    // Utilities: fields the invoice archiving carries beyond the common ones
    // (GV, KS, OZ, OJ, VK).
    QStringList archiveHeaderFields;
    QStringList archiveLineFields;
    bool walksArchives = false;          // GV: jobs P, B, E walk historic.mdb too
    bool searchesOtherInvoiceFiles = false;   // GV: fuel.mdb and brasseur.mdb searched by amount
    bool backupExchange = false;         // XX: the backup first exchanges files with CHEMINGV.ZC's folder
    bool tariffRecompute = false;        // JQ: ta1_art..ta20_art from the euro tariffs
};
// The return of the documents made in the local folder to the data folder:
// the fields an edition's documents carry beyond the common ones, and the
// local document files returned.
struct ExchangeEdition {
    QStringList returnedHeaderFields;   // after the common header fields
    QStringList returnedLineFields;     // after the common line fields
    // VK: its local delivery notes go back with the invoices.
    QStringList returnedFiles = {QStringLiteral("vente.mdb")};
    // The data folder's invoice series ends below this number ("" = the whole
    // file): a returned invoice given a new number takes it below.
    QString serverInvoicesBelow;
};

// ================================================================ the edition
struct Edition {
    QString code;
    MenuEdition menu;
    ParamEdition params;
    CustomerEdition customers;
    SupplierEdition suppliers;
    ArticleEdition articles;
    DocumentEdition documents;
    StockEdition stock;
    AccountingEdition accounting;
    BillEdition bills;
    StatisticsEdition statistics;
    ExchangeEdition exchanges;
    MaintenanceEdition maintenance;
    PrintingEdition printing;
};

// The edition of a code, resolved once per code and kept (an unknown code
// gets the standard settings).
const Edition& editionOf(const QString& code);
// The edition of the running company (gl_spe_cod).
const Edition& edition();
// Sets the running edition (gl_spe_cod) and resolves it.
const Edition& setEdition(const QString& code);

// ================================================================ fingerprints
// The settings of an edition's blocks as texts, so that editions can be told
// apart by what a screen reads of them: two editions whose fingerprints for
// a screen's settings are equal behave alike on that screen (the screen walk
// checks that its editions cover every distinct one).
// The blocks by name ("menu", "params", "customers", ...), and the settings of one.
QStringList editionBlocks();
QStringList blockSettings(const QString& block);
// "setting=value" lines of a block of the edition, in the order of the
// block; `settings` keeps only those named (empty: every one). The small
// rules are shown by their answers to a few usual values; the menu block
// also holds the main menu's table for a few users.
QString settingsFingerprint(const Edition& e, const QString& block, const QStringList& settings = {});

// ================================================================ sites
// The sites' codes are settings of the model too: code outside the model and
// its profile files asks for them by name and never writes them.

// The trade edition's representatives: the head office's own code, the two
// representatives whose workstations carry their codes (gl_vqd), and the
// station that also delivers and invoices, with its own number series. Trade
// lines name the representative who passed them with these codes.
struct TradeRepresentatives {
    QString head, first, second;   // "IR", Ferlin "FL", Tessac "TS"
    QString invoicingStation;      // "WQ"
    bool isRepresentativeWorkstation(const QString& vqd) const { return vqd == first || vqd == second; }
};
const TradeRepresentatives& tradeRepresentatives();

// The depots of the multi-depot edition. A depot is known by the user code of
// its login (gl_uti), which also opens its customers' codes and its number
// series and names its print form ("VK_facedt" + code); its stock rows carry
// its depot code. Ostrane is the head depot.
// The codes a new customer card of a depot's users proposes in place of the
// card's own (Ivrene: tariff "11", representative "08", sector "012"); an
// empty code leaves the card's own.
struct NewCustomerCodes {
    QString tariff, representative, sector;
};
struct Depot {
    QString user;   // the user code: Ostrane "49", Le Tarbel "72", Ivrene "45"
    QString town;   // "OSTRANE"
    QString code;   // the depot code of the stock rows: "DEP049"
    NewCustomerCodes newCustomer = {};
};
struct Depots {
    Depot ostrane, tarbel, ivrene;
    // The depot of a user code; none for a code that names no depot.
    const Depot* ofUser(const QString& uti) const;
    // Ostrane, Le Tarbel, Ivrene.
    std::vector<const Depot*> all() const { return {&ostrane, &tarbel, &ivrene}; }
};
const Depots& depots();

// The editions some parts of the program are written for alone, by name:
// the base screens are laid out with the standard edition's settings, and
// the beverage edition's accounting transfer and pending supplier notes post
// with its rules whatever the company's code. The standard edition is the
// one a new data folder is made for when none is asked (data::FolderOptions).
struct EditionCodes {
    QString standard;   // "XA"
    QString beverage;   // "GV"
    // Every edition of the program: each code the model's rules compare the
    // edition with and the print-form table names, in alphabetical order (a
    // user's, depot's or site's code is none: QM's workshop user "AT").
    QStringList all;
};
const EditionCodes& editionCodes();

// The text each edition's logo on the main menu shows ("imggv" shows "GV"),
// by the logo's control name; empty for a name that is no logo.
QString logoCaption(const QString& logo);

} // namespace shell
