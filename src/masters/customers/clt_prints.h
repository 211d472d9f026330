#pragma once
// Customer printouts on landscape pages: the customer list, the telephone
// directory and the state of deposits, with their page headers and page
// breaks. Positions are twips from the top left corner of the printable page.
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/print/report.h"
#include "platform/print/surface.h"

#include <QString>
#include <QVariantList>

namespace masters::customers {

// The reports offered by the option group of the customer screen (its index).
// WholeDirectory is the directory of every customer of the list, whether
// marked for the directory or not, without the tour column (the trade
// operations screen prints it).
enum class CustomerReport { List = 0, Directory = 1, DiscountCustomers = 2, Deposits = 3, WholeDirectory = 4 };

// Line position past which a new page starts.
constexpr double kCustomerPageLimit = 10000;

// Shown instead of printing when the report has no customer.
inline const QString kNoCustomerToPrint = QStringLiteral("Aucun client à imprimer pour cette sélection.");

// The report for an option index (anything unknown is the customer list).
CustomerReport customerReportFromIndex(int index);

// The report's title: the print job's name, and the name a PDF file of it is
// proposed under.
QString customerReportTitle(CustomerReport report);

// The customers of a report: the list's own selection for the list and the
// directory, a fixed selection by code for the discount customers and the
// deposits.
struct ReportSelection {
    QString sql;
    QVariantList params;
};
ReportSelection customerReportSelection(CustomerReport report, const QString& listSql,
                                        const QVariantList& listParams = {});

// Page headers of the three layouts; each returns the line position where the
// rows start (500, 500 and 700).
double printCustomerListHeader(print::PrintSurface& p, const QString& companyName);
double printPhoneDirectoryHeader(print::PrintSurface& p, const QString& companyName);
double printDepositStateHeader(print::PrintSurface& p, const QString& companyName);

// The three layouts, from the customer the cursor stands on to the last (the
// cursor must stand on a customer), run by the report runner (its header
// heads every page). Each returns the customers walked.
int printCustomerList(print::ReportRunner& r, db::Cursor& rs);
int printPhoneDirectory(print::ReportRunner& r, db::Cursor& rs, bool whole = false);
int printDepositState(print::ReportRunner& r, db::Cursor& rs);

// One whole report through the report runner: prints the customers on
// landscape pages, ends the document and sets the printer back to portrait.
// A selection without any customer prints nothing and returns 0. An error
// while printing is reported (what was drawn comes out) and -1 returned; a
// selection that cannot be read raises (db::RuntimeError). Returns the number
// of customers printed.
int printCustomerReport(print::PrintSurface& p, db::Database& database, CustomerReport report,
                        const ReportSelection& selection, const QString& companyName);
// The same from the customer a cursor stands on (none: nothing printed, 0).
int printCustomerReport(print::PrintSurface& p, db::Cursor& rs, CustomerReport report, const QString& companyName);

} // namespace masters::customers
