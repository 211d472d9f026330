#pragma once
// Statements of invoices, without a window: the checks of the period, the
// selection of the invoices, the work table of the GV edition and the two
// printed layouts (simple; detailed, landscape).
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace documents {

// The workstation's work file of the GV statements.
inline const QString kStatementWorkFile = QStringLiteral("c:\\zendaro_zarezoz\\tricpt.mdb");
db::DatabasePtr openStatementWorkFile();

// The messages the dates give, in the order they are shown ("Opération
// abandonnée" is not among them); none: the dates may be used.
QStringList statementDateFaults(const QString& typedStart, const QString& typedEnd);
inline const QString kStatementAbandoned = QStringLiteral("Opération abandonnée");
inline const QString kEmptyEdition = QStringLiteral("Edition vide");

// The invoices of the period ("yyyymmdd", both included), of one customer
// unless the code is "000000", in customer, date and number order.
struct StatementSelection {
    QString start, end;       // "yyyymmdd"
    QString customer;         // "000000" = every customer
    QString where() const;
    QVariantList params() const;
    QString sql() const;      // select * from strfacent ... order by fac_cde, fac_datf, fac_no
};
StatementSelection statementSelection(const QString& typedStart, const QString& typedEnd, const QString& customer);
bool selectionHasRows(db::Database& invoices, const StatementSelection& s);

// GV: empties the work table and copies the selected headers into it, the
// current file's first; an invoice also found in the archive (same number)
// is copied once. One transaction: the table is never left half-filled.
// Returns the rows copied.
int copyInvoiceHeaders(db::Database& work, db::DatabasePtr current, db::DatabasePtr archive,
                       const StatementSelection& s);

// What a statement print needs besides the rows.
struct StatementPrint {
    QString typedStart, typedEnd;    // the date boxes as typed, printed in the title
    std::function<bool()> dialog;    // printer dialog: false = cancelled
};
// Simple layout (every edition but GV): one statement per flagged customer
// over the rows of `s` in `invoices`. Ends the print document; the printer
// is back to portrait afterwards.
enum class StatementOutcome { Printed, Cancelled, Failed };
StatementOutcome printSimpleStatements(print::PrintSurface& p, db::DatabasePtr invoices, db::DatabasePtr customers,
                                       const StatementSelection& s, const StatementPrint& how);
// Detailed layout (GV), landscape, over the work table.
StatementOutcome printDetailedStatements(print::PrintSurface& p, db::DatabasePtr work, db::DatabasePtr customers,
                                         const StatementSelection& s, const StatementPrint& how);

// "#####0.00".
QString statementAmount(double v);

} // namespace documents
