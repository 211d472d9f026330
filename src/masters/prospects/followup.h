#pragma once
// The customer follow-up: each customer's net sales of a reference month
// against the monthly average of the 11 months before it, and since two
// cut-off dates, built from the invoice lines of the 12-month window into
// the workstation's own work table strsuivi (suiviclt.mdb), and its views
// and print.
#include "masters/common/sql_query.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace masters::prospects {

inline const QString kFollowUpWorkFile = QStringLiteral("c:\\zendaro_zarezoz\\suiviclt.mdb");
// The workstation's follow-up file, created with its table when missing.
db::DatabasePtr openFollowUpFile();

struct FollowUpDates {
    QDate start;        // window start, included
    QDate end;          // window end, excluded
    QDate reference;    // first day of the reference month
    QDate occasional;   // occasional cut-off
    QDate lapsed;       // lapsed cut-off
};
// The dates of a reference month (1 to 12) and year and of the two month
// counts; nothing for a month outside 1 to 12 or a year outside 1 to 9999.
std::optional<FollowUpDates> followUpDates(int month, int year, int occasionalMonths, int lapsedMonths);

// The invoice lines taken (each field empty: no condition).
struct FollowUpFilter {
    QString customer;                   // one customer
    QString customerFrom, customerTo;   // a range of customers, both included
    QString customerFamily, customerSubFamily;
    QString articleFamily, articleSubFamily;
    QString article, articleColour;
};
// The selection of the invoice lines of the window, customer then date order.
masters::SqlQuery followUpLineQuery(const FollowUpDates& d, const FollowUpFilter& f);

// One customer's figures (amounts to the cent, the rate in percent to the
// hundredth).
struct FollowUpRow {
    QString customer;
    vb::Money m11, ref, total, average, occasional, lapsed;
    double rate = -100;
};

// Rebuilds strsuivi of `work` from the document lines of `sales` in one
// transaction; names from strclient of `customers`. Returns the number of
// invoice lines read; with none the table keeps its rows.
int buildFollowUp(db::Database& sales, db::Database& customers, db::Database& work, const FollowUpDates& d,
                  const FollowUpFilter& f);

// The views: 0 every customer, 1 occasional (no sales since the occasional
// cut-off), 2 declining (still buying since the lapsed cut-off, with an
// average, and a reference month at most `threshold` % of that average),
// 3 lapsed (no sales since the lapsed cut-off). Without its order.
masters::SqlQuery followUpView(int view, double threshold);
QStringList followUpFields();
// The order clause of a column: descending for the rate, else ascending.
QString followUpOrder(int column);

// Prints the rows from the one the cursor stands on: 63 a page under the
// page header.
struct FollowUpHeading {
    QString referenceMonth;   // as typed: "06/2024"
    QString occasional, lapsed;   // the cut-off dates as shown
};
int printFollowUp(print::PrintSurface& p, db::Cursor& rs, const FollowUpHeading& h);

} // namespace masters::prospects
