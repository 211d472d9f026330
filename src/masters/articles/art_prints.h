#pragma once
// The article screen's prints, free of any window: the plain article list,
// the tariff list, the inventory valuation, the below-minimum list and the
// product sheet, and the driver that asks for the printer and runs the list
// kind chosen. The restock report lives in art_restock.h.
#include "masters/articles/art_rows.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>

namespace print { class PrintSurface; }

namespace masters::articles {

// ---- List kinds --------------------------------------------------------

enum class ListKind { Plain, Tariff, Inventory, Restock, BelowMinimum };

// Kind of list from the text of the list-kind box: "2" tariff, "3" inventory,
// "4" restock (QM edition) or below-minimum list (other editions), anything
// else the plain list.
ListKind listKindOf(const QString& comboText, const QString& edition);

// ---- Tariff list -------------------------------------------------------

// Boxes of the tariff options: index 0..19 sale prices 1..20, 20 purchase
// price, 21 margin, 22 stock, 23 last purchase price.
constexpr int kTariffBoxes = 24;
constexpr int kTariffPurchase = 20;
constexpr int kTariffMargin = 21;
constexpr int kTariffStock = 22;
constexpr int kTariffLastPurchase = 23;

struct TariffOptions {
    std::array<bool, kTariffBoxes> ticked{};
    bool landscape = true;   // "Edition Paysage" (selected at load)
    // The beverage article file: the margin in three cells (rate, amount,
    // coefficient) and a totals line under the articles.
    bool coefficientAndTotals = false;
};

// The seven printed columns: headings and the cells of the row in print.
class TariffSlots {
public:
    static constexpr int kCount = 7;
    void clear();
    // Copies the text into the first empty slot; nothing when all are filled.
    void placeHeading(const QString& texte);
    // A non-empty text goes into the first empty slot (dropped when all are
    // filled) and the text is emptied; an empty text does nothing.
    void placeCell(QString& texte);
    const QString& operator[](int i) const { return slots_[size_t(i)]; }
private:
    std::array<QString, kCount> slots_;
};

struct TariffSlotGeometry {
    double leftRule, headingX, cellRight, rightRule;
};
const std::array<TariffSlotGeometry, TariffSlots::kCount>& tariffSlotGeometry();

// The figures of one article that the tariff list can print.
struct TariffFigures {
    std::array<double, 20> salePrices{};   // ta1_eur .. ta20_eur
    double purchasePrice = 0;              // pri_eur
    double lastPurchasePrice = 0;          // dpr_eur
    double stock = 0;                      // stk1 + stk2 - stk3
};

struct TariffMargin {
    double percent = 0;   // margin on the sale price, in percent
    double amount = 0;    // sale price less purchase price
    double coefficient = 1;   // sale price over purchase price (1 without purchase price)
};
TariffMargin tariffMargin(const TariffOptions& options, const QString& edition, const TariffFigures& f);

// Headings placed in the slots, in column order (sale prices, purchase price,
// last purchase price, margin, stock).
TariffSlots tariffHeadings(const TariffOptions& options, const QString& edition);
// The columns the ticked boxes ask for, beyond the seven slots too.
int tariffColumnsAsked(const TariffOptions& options, const QString& edition);
// Cells of one article placed in the slots, in the same order.
TariffSlots tariffCells(const TariffOptions& options, const QString& edition, const TariffFigures& f);

// ---- Inventory valuation -----------------------------------------------

struct ValuationInput {
    double stk1 = 0, stk2 = 0, stk3 = 0;   // inventory, entries, exits
    QVariant purchasePrice;                // pri_eur (may be Null)
    QString stockFlag;                     // the managed-in-stock flag (GV edition)
    QVariant gvPrice;                      // ta17_art (GV edition)
    QVariant gvDiscount;                   // ta9_eur (GV edition, percent)
};

struct ValuationLine {
    bool listed = false;      // the article gets a line
    bool valued = false;      // the line has a value (counts in the total)
    double quantity = 0;
    bool priceKnown = true;   // false: price and value columns stay empty
    double unitPrice = 0;
    bool hasNetPrice = false; // GV: discounted price printed beside
    double netPrice = 0;
    double value = 0;
};
ValuationLine valueArticle(const ValuationInput& in, const QString& edition);

// Number formats of the valuation per edition.
QString valuationPriceMask(const QString& edition);
QString valuationValueMask(const QString& edition);
QString valuationTotalMask(const QString& edition);

// ---- The page frame of the stock prints --------------------------------

struct StockFrame {
    bool landscape = false;            // restock report
    double right = 0;                  // right side of the box (0: the page's usual)
    std::vector<double> rules;         // x of the column rules
    std::vector<double> lowerRules;    // rules under the headings only
    std::vector<std::pair<double, QString>> headings;
};
// Title, date line, box, heading rule, column rules and headings; leaves the
// font at 8 pt regular.
void printStockFrame(print::PrintSurface& p, const QString& title, const StockFrame& frame);
// "Edition du : dd/mm/yyyy à hh:mm  /  Page : n"
QString editionDateLine(int page);

// Page headers of the lists, for the screen's header procedures.
void printPlainListHeader(print::PrintSurface& p, const QString& title);
struct TariffFrame {
    double maxX = 7800;    // right side of the table
    double maxY = 11200;   // bottom of the table and page-break limit
};
TariffFrame printTariffListHeader(print::PrintSurface& p, const QString& title, const QString& edition,
                                  bool landscape, const TariffSlots& headings);
// How a screen values its inventory beyond its edition's rule.
struct ValuationSettings {
    // The field that tells an article managed in stock (empty: the edition's).
    QString stockFlagField;
    // The beverage article files: "P.M.P." from pri_eur, and under "Valeur
    // Stock" the unit inventory value, the retrocession rate deducted from it
    // and the value, each in a column of its own; the total under the values.
    bool beverageFile = false;
};
StockFrame valuationFrame(const QString& edition, bool beverageFile = false);
StockFrame belowMinimumFrame();

// ---- The firm's letterhead (multi-depot edition) -----------------------

// One site's address block: street, postcode-and-town line, telephone, fax.
struct SiteAddress {
    QString street, town, phone, fax;
};
// The firm's names, addresses and letterhead pictures, read from the
// section [entete_VK] of the application's settings file; each key left out
// keeps its default.
struct FirmLetterhead {
    QString name = QStringLiteral("ETS VOSKEL FRERES");
    QString postcode = QStringLiteral("49000");   // head office
    QString town = QStringLiteral("OSTRANE");
    SiteAddress head{QStringLiteral("Zone Artisanale des Forges"), QStringLiteral("49000 OSTRANE"),
                     QStringLiteral("02 41 00 00 00"), QStringLiteral("02 41 00 00 01")};
    SiteAddress site45{QStringLiteral("Route de Vendôme"), QStringLiteral("45000 - IVRENE"),
                       QStringLiteral("02 38 00 00 00"), QStringLiteral("02 38 00 00 01")};
    SiteAddress site72{QStringLiteral("Avenue du Mans"), QStringLiteral("72000 LE MANS"),
                       QStringLiteral("02 43 00 00 00"), QStringLiteral("02 43 00 00 01")};
    // Pictures (files; none: the firm's name printed in their place).
    QString banner, site45Banner, photo;
};
FirmLetterhead firmLetterhead();

// ---- Prints ------------------------------------------------------------
// Each prints the whole document on the surface and ends it. Errors are
// thrown (db::RuntimeError) and left to the driver.

// With changedReferences, "/ " and the new reference and variant of an
// article whose reference was changed (art_chg "C") follow its key.
void printPlainList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                    bool changedReferences = false);
void printTariffList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                     const QString& edition, const TariffOptions& options);
// Returns the total "Total Inventaire".
double printInventoryValuation(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                               const QString& edition, const ValuationSettings& settings = {});
// Returns the number of articles listed.
int printBelowMinimumList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title);

// The product sheet "FICHE PRODUIT", from the card as shown.
struct ProductSheet {
    QString addressee, attention, fax, pages;   // txtfax1 .. txtfax4
    QString reference, colour, label;           // txtref, txtcol, Txtlib
    QString pictureName;                        // txtimg
    QImage picture;                             // read from the article's own file
    QString seller;                             // the firm's name (gl_spe_nom)
    // Multi-depot edition: the letterhead of the user's site (Ivrene: the
    // site's own, any other: the head office's with the site-72 block and the
    // photograph) and the core dimensions under the article's line.
    bool siteLetterhead = false;
    QString site;                               // gl_uti
    QString height, width, thickness;           // txth, txtl, txte
    FirmLetterhead firm;
};
void printProductSheet(print::PrintSurface& p, const ProductSheet& sheet);
// The picture of an article as the sheet prints it, read from the article's
// own file (picturePath): none for an empty name, a missing file or a file
// that is not a picture, whatever the card showed before.
QImage articlePicture(const QString& dataFolder, const QString& name);

// ---- The list print driver ---------------------------------------------

struct ListPrintRequest {
    ArticleSelection selection;
    QString kindText;      // text of the list-kind box
    QString title;         // print title typed by the user
    QString edition;       // gl_spe_cod
    TariffOptions tariff;
    QString dataFolder;    // gl_chemin (restock proposals and manufacturing sheets)
    bool restockReport = false;   // "4" is the restock report with its proposals in every edition
    ValuationSettings valuation;
};

enum class PrintOutcome { Printed, Cancelled, EmptySelection, Failed };

struct ListPrintResult {
    PrintOutcome outcome = PrintOutcome::Printed;
    ListKind kind = ListKind::Plain;
    // The below-minimum list closes the article screen once printed; a run
    // given up on an error closes it too.
    bool closeScreen = false;
    // The restock report hands over to the manufacturing launch screen.
    bool openManufacturingLaunch = false;
};

// Asks for the printer: true when confirmed, false when cancelled.
using PrinterDialog = std::function<bool()>;

// Message shown when the selection holds no article.
QString emptySelectionMessage();

// The print job's name, under which a PDF file of the list is proposed: the
// title typed by the user, else the name of the list kind.
QString listJobTitle(const QString& typedTitle, ListKind kind);

// Checks the selection, asks for the printer, prepares it (black ink, line
// width 6, orientation of the kind) and prints the kind. A cancel or an
// empty selection prints nothing; an error is reported, the pages drawn so
// far are sent, the printer goes back to portrait and the screen is closed.
ListPrintResult runListPrint(print::PrintSurface& p, const ListPrintRequest& request, const PrinterDialog& dialog);

// The product sheet through the printer dialog, with the same cancel and
// error handling.
PrintOutcome runProductSheetPrint(print::PrintSurface& p, const ProductSheet& sheet, const PrinterDialog& dialog);

} // namespace masters::articles
