#pragma once
// Supplier delivery-note lines waiting in frs_stock.mdb (beverage edition),
// without a window: their selection, the quantities refreshed when the
// stock screen opens on them, the tie of a supplier reference to an own
// article, and their validation in bulk.
#include "platform/db/cursor.h"
#include "stock/movements.h"
#include "stock/stock_prints.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace stock {

// The selection fields of the waiting-note frame. Values are used as typed.
struct PendingFilter {
    QString supplier = QStringLiteral("999999");   // "999999": every supplier
    QString note;                                  // frs_bl, "" = all
    QString month;                                 // "" or "00" = all months
    QString family, subFamily, subSubFamily;       // "" = all
    // The state condition: "E" waiting lines only (the stock screen), "X"
    // validated only, "" any state (the supplier movement view).
    QString state = QStringLiteral("E");
};
// Lines delivered after the cut-off date, narrowed by the filter; no sort.
SqlText pendingSelection(const PendingFilter& f);
QString pendingSort();           // " Order By tri_stk,frs_bl"
QString pendingPrintSort();      // " Order By fam_stk,ref_stk"

// Field of a column of the waiting-line grid of the stock screen (0..15);
// the "Date" column sorts by its sortable twin.
QString pendingSortField(int column);
// The same for the supplier movement view, whose state column stands tenth.
QString supplierViewSortField(int column);

// Selection fields on leaving: supplier code with six digits ("12" →
// "000012"); a month with two digits, empty when not a number.
QString supplierCodeText(const QString& typed);
std::optional<QString> monthText(const QString& typed);   // empty optional: not a number

// The own articles offered for a supplier reference (esa_art "OK"): by the
// start of the reference and of the label ("%word": the label contains it).
SqlText ownArticleSelection(const QString& refPrefix, const QString& label);

// Quantity in own units of a number of packages: units per package × packages
// truncated down to two decimals.
double deliveredQuantity(double packages, double unitsPerPackage);

// When the stock screen opens on the waiting notes: each waiting line tied
// to an own article (colour "000") gets its delivered quantity and the
// article's families again. One transaction. Returns the lines rewritten.
int refreshWaitingLines(const QString& dataFolder);

// Ties a supplier reference to an own article: the link row of strartfrs
// (when there is one) and every waiting line of that supplier reference.
// One transaction over frs_zendaro.mdb and frs_stock.mdb.
struct TieResult {
    bool linkWritten = false;
    int linesTied = 0;
};
TieResult tieSupplierReference(const QString& dataFolder, const QString& supplierRef, const QString& ownRef,
                               const QString& ownLabel, double unitsPerPackage);

// Validates every line of the selection at once: each becomes an entry of the
// journal (its own article with colour "000", the delivered quantity, the
// article's last purchase price, the note's date, supplier and key), moves the
// counters and is marked "X" - all in one transaction. When one line cannot
// be posted (no own article, no quantity), nothing is posted or marked.
struct BulkResult {
    int posted = 0;
    QStringList refused;   // one text per line that could not be posted
};
BulkResult validatePending(const QString& dataFolder, const PendingFilter& f);
QString bulkRefusedText(const QStringList& refused);

// Prints waiting lines read from a recordset (in family and reference
// order), each article looked up in zendaro.mdb; does not end the document.
PendingPrintResult printPendingRows(print::PrintSurface& p, db::Recordset& rows, const db::DatabasePtr& zendaro);
// The same from a cursor not yet moved: the lines read one after the other.
PendingPrintResult printPendingRows(print::PrintSurface& p, db::Cursor& rows, const db::DatabasePtr& zendaro);

// Texts of the frame.
QString bulkQuestion();         // "Etes-vous sûr de vouloir pointer ..."
QString nothingToValidate();    // " aucune écriture à pointer"

} // namespace stock
