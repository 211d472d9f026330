#pragma once
// The restock report of the QM edition: the theoretical stock of each
// article of the selection, the quantity to order or to manufacture for
// those under their alert stock, the proposals written to ordre.mdb for the
// manufacturing launch screen, and the printed report.
#include "masters/articles/art_rows.h"

#include <QString>
#include <vector>

namespace print { class PrintSurface; }

namespace masters::articles {

struct RestockFigures {
    double inventory = 0;        // stk1_art
    double entries = 0;          // stk2_art
    double exits = 0;            // stk3_art
    double inManufacture = 0;    // fab_art
    double customerOrders = 0;   // enc_art
    double supplierOrders = 0;   // enc_frs
    double alert = 0;            // mtk_art
    double minimum = 0;          // mini_cde
    double maximum = 0;          // maxi_cde
};

// Stock: inventory + entries - exits.
double stockQuantity(const RestockFigures& f);
// Theoretical stock: stock + in manufacture - customer orders + supplier orders.
double theoreticalStock(const RestockFigures& f);
// Quantity to order for an article whose theoretical stock is under its alert
// stock: the alert stock (plus the shortfall when the theoretical stock is
// negative), at least the minimum, and, with a maximum, topped up so that the
// order less the theoretical stock reaches the maximum.
double orderQuantity(double theoretical, double alert, double minimum, double maximum);

// One line of the report: an article under its alert stock and what is
// proposed for it.
struct RestockLine {
    QString reference, colour, label;
    bool labelNull = false;
    RestockFigures figures;
    double theoretical = 0;
    bool manufacture = false;    // it has a manufacturing sheet
    QString sheetReference;      // fab_ref of the sheet's first line
    double quantity = 0;         // to manufacture (launch quantity) or to order
    bool recordFollows = false;  // the selection goes on after this article (page break rule)
};

// Reads the selection and, for each article under its alert stock, its
// manufacturing sheet (first line in fab_ref, fab_typ order) in the
// manufacturing file. A null sheet file means that no article has a sheet.
std::vector<RestockLine> buildRestockLines(const ArticleSelection& sel, const db::DatabasePtr& manufacturing);

// Replaces the proposals of strordrefab and strordrecde with those of the
// lines, all in one transaction: on a failure the previous proposals stay.
void writeRestockProposals(db::Database& orders, const std::vector<RestockLine>& lines);

// Page frame and headings of the report (landscape).
struct StockFrame;
StockFrame restockFrame();

// Prints the report (landscape page frame) and ends the document.
void printRestockLines(print::PrintSurface& p, const QString& title, const std::vector<RestockLine>& lines);

struct RestockResult {
    int listed = 0;
    int toOrder = 0;
    int toManufacture = 0;
};

// The whole report: lines from the selection and fabrication.mdb of the data
// folder, proposals into ordre.mdb of the data folder, then the print.
RestockResult printRestockReport(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                                 const QString& dataFolder);

// Opens the manufacturing launch screen QM_fabmini when the program has it;
// false when it does not.
bool openManufacturingLaunch();

} // namespace masters::articles
