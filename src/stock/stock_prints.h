#pragma once
// The stock lists printed on the print surface: the movement list of the
// movement browse and the waiting supplier notes grouped by family. Both walk
// their rows forward once; positions are in twips.
#include "platform/print/surface.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace stock {

// "Edition du : dd/mm/yyyy à hh:mm  /  Page : n", the second line of the
// stock lists' page headings.
QString printedOnLine(const QDateTime& printedAt, int page);

// ---------------------------------------------------------------- movements

struct MovementPrintLine {
    QString ref, col, kind;
    QVariant date;      // dat_stk, Null prints nothing
    QVariant qty;       // qte_stk, Null counts 0
    QVariant price;     // pri_stk, Null counts 0
    QVariant supplierName;   // nom_stk (GV)
    QVariant depot;          // dep_stk (VK)
    std::optional<QString> label;   // lib_art of the article, none when not found
};
struct MovementPrintOptions {
    QString edition;
    QString ref, col;       // title: gl_ref_art, gl_col_art
    QDateTime printedAt;
};
struct MovementPrintTotals {
    int lines = 0;
    double qty = 0;
    double value = 0;
};
// Next line of the walk, false at the end.
using MovementWalk = std::function<bool(MovementPrintLine&)>;
// Prints the page header and the lines, then the totals; does not end the
// document (the caller does, on success and on failure alike).
MovementPrintTotals printMovementList(print::PrintSurface& p, const MovementWalk& next,
                                      const MovementPrintOptions& o);
void printMovementPageHeader(print::PrintSurface& p, const MovementPrintOptions& o);
// The title at the top of each page, also the name of the print run.
QString movementPrintTitle(const QString& ref, const QString& col);

// ---------------------------------------------------------------- waiting notes

struct PendingPrintLine {
    QString ref;            // ref_stk, own article
    QString family;         // fam_stk
    QVariant supplierRef;   // frs_ref (Null never equals a run's key)
    QString supplierLabel;  // frs_lib
    double packages = 0;    // qte_stk
    double delivered = 0;   // pri_stk
};
struct PendingArticle {
    QString code;           // esb_art
    QString label;          // lib_art
    double content = 0;     // ta11_art
};
using PendingWalk = std::function<bool(PendingPrintLine&)>;
using PendingArticleLookup = std::function<std::optional<PendingArticle>(const QString& ref)>;
struct PendingPrintResult {
    int runs = 0;
    int families = 0;
};
// One printed line per run of lines with the same supplier reference, a
// total per family, each family on its own pages.
PendingPrintResult printPendingNotes(print::PrintSurface& p, const PendingWalk& next,
                                     const PendingArticleLookup& article);
void printPendingNotesHeader(print::PrintSurface& p);

// ---------------------------------------------------------------- stock inconsistencies

// One article of the inconsistency report: its stock on the article record
// (stk1_art + stk2_art - stk3_art) and the sum of its depot rows.
struct InconsistencyArticle {
    QString ref, col;
    double articleStock = 0;
    double depotStock = 0;
};
// Next article in reference and colour order, false at the end.
using InconsistencyWalk = std::function<bool(InconsistencyArticle&)>;
// "####0.00", the form both figures are compared and printed in.
QString inconsistencyFigure(double v);
// The heading of a page: "Incohérence de stock" and the date and page line,
// in Verdana bold 8.
void printInconsistencyHeading(print::PrintSurface& p, const QDateTime& printedAt);
// The articles whose two figures differ, 200 twips apart from y 900 (67 to
// a page: a new page when another article follows past y 14000), then the
// closing lines "Traitement terminé" between two rules. Returns the
// articles listed. Does not end the document.
int printStockInconsistencies(print::PrintSurface& p, const InconsistencyWalk& next, const QDateTime& printedAt);

} // namespace stock
