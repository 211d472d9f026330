#pragma once
// Purchase statistics without a window: the selection of the supplier stock
// entries (period, supplier, article, family levels) with its title, the
// list's columns and sorts, and the four printed reports (by supplier and
// article, by article and supplier, by supplier, by article; in detail or as
// a recap) walked once over the selection in their own order.
#include "platform/db/db.h"
#include "platform/print/report.h"
#include "platform/vb/money.h"
#include "stock/movements.h"
#include "stock/stock_grids.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace stock {

// ---------------------------------------------------------------- files

// The alias of zendaro.mdb on the connection of the journal.
inline constexpr const char* kArticleFileAlias = "zen";
// stocks.mdb with zendaro.mdb attached (kArticleFileAlias): the family levels
// read strarticle beside strmvtstk in one query.
db::DatabasePtr openPurchaseFiles(const QString& dataFolder);

// ---------------------------------------------------------------- selection

// What the criteria controls hold.
struct PurchaseCriteria {
    QString from = QStringLiteral("00000000");   // xdated
    QString to = QStringLiteral("99999999");     // xdatef
    QString startText, endText;                  // the date boxes as they stand
    QString supplier, article;                   // texts of Combo1, Combo2
    QString family, subFamily, subSubFamily;     // texts of Combo7, Combo8, Combo11
    bool operator==(const PurchaseCriteria&) const = default;
};

// The sortable bound of a date box: "yyyymmdd" of a whole valid date
// "dd/mm/yyyy", nothing for anything else.
std::optional<QString> periodBound(const QString& boxText);

struct PurchaseSelection {
    QString where;          // conditions on strmvtstk, values bound
    QVariantList params;
    QString titre;          // the title printed in the page header
    // "Select * from strmvtstk where ..." without an order.
    SqlText sql() const;
    // The same reading only `fields`.
    SqlText sql(const QStringList& fields) const;
};

// A family level is chosen unless its text begins with "999".
bool familyChosen(const QString& comboText);
bool anyFamilyChosen(const PurchaseCriteria& c);
// The supplier entries of the period (both bounds included) with the supplier
// and article chosen; with `families`, restricted to the references of which
// an article row carries each family level chosen (each level by itself).
PurchaseSelection purchaseSelection(const PurchaseCriteria& c, bool families);

// ---------------------------------------------------------------- the list

// DBGrid1: its twelve columns.
std::vector<GridColumn> purchaseColumns();
// The list's order after a run: supplier, article (reference, colour), date.
QString purchaseListOrder();
// The order of a heading click: the column's field ("Date" sorts by tri_stk);
// "" outside the columns.
QString headingOrder(int col);

// ---------------------------------------------------------------- reports

enum class PurchaseReport { SupplierArticle = 0, ArticleSupplier = 1, Supplier = 2, Article = 3 };

// "Stat. Fournisseur/Articles" ... followed by " - Détail" or " - Récap".
QString purchaseReportTitle(PurchaseReport kind, bool detail);
// " order by ..." of a report: the article groups keep the colour in their
// order, so that one article is never split into several runs.
QString purchaseReportOrder(PurchaseReport kind);

struct PurchaseReportOptions {
    PurchaseReport kind = PurchaseReport::SupplierArticle;
    bool detail = true;         // "Détail" (never for the supplier report)
    QString titre;
    QDateTime printedAt;
};
struct PurchaseReportTotals {
    vb::Money qty, value;
    int rows = 0;
};

// Page geometry of the reports, in twips from the page's top-left corner.
inline constexpr double kPurchaseFirstY = 1000;      // Y after the page header
inline constexpr double kPurchaseNextPageY = 700;    // Y after a page break
inline constexpr double kPurchaseBreakY = 14000;     // a row past it starts a new page
inline constexpr double kPurchaseFrameBottom = 15000;

void printPurchasePageHeader(print::PrintSurface& p, const QString& titre, const QString& titStat, const QDateTime& at);
// Prints one whole report of the selection, read now in the report's order,
// inside a run of the report runner (whose header is the page header). With
// no movement the run is cancelled (nothing is sent) and false is returned.
bool printPurchaseReport(print::ReportRunner& r, const db::DatabasePtr& files, const PurchaseSelection& selection,
                         const PurchaseReportOptions& o, PurchaseReportTotals* totals = nullptr);
// The setup of such a run: title, page header, no automatic break.
print::ReportSetup purchaseReportSetup(const PurchaseReportOptions& o);

} // namespace stock
