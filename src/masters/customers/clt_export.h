#pragma once
// CSV export of the customer list: "Client_yyyymmdd.csv" in the data folder,
// Windows-1252 with CR LF, one heading line and one line per customer of the
// list in its order, then opened in the desktop's spreadsheet program.
#include "platform/db/cursor.h"
#include "masters/common/csv_export.h"
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace masters::customers {

// One value of a line, quoted when it holds the separator, a quote or a line
// break (the rule of every CSV export).
using masters::csvValue;

// Heading line; the IR edition adds the representative's name, the commission
// rate and the documents folder.
QString customerCsvHeader(bool irEdition);

// "Client_" + the date "yyyymmdd" + ".csv".
QString customerCsvFileName(const QDate& day);

// The line of the current customer of `rs` (a recordset on strclient). In the
// IR edition repName is the name of the customer's representative ("" when
// none or unknown).
QString customerCsvLine(const db::Recordset& rs, bool irEdition, const QString& repName = QString());
QString customerCsvLine(const db::Cursor& row, bool irEdition, const QString& repName = QString());

// The export as the customer screen runs it, for the customers selected by
// sql/params (a select on strclient of `database`, in the list's order):
// hourglass, file, the end
// message "FICHIER <path>TERMINE", then the file opened in the spreadsheet
// program (the screens keep responding). The file is written whole or not at
// all; a file of the same day is replaced. An empty list shows
// "Aucun client à exporter" and writes nothing; a spreadsheet program that
// cannot be started shows "Acces Excel impossible " and the reason. Errors of
// reading or writing go to the caller (the program's error report) and leave
// no file. Returns the path written ("" when nothing was written).
QString runCustomerCsvExport(db::Database& database, const QString& sql, const QVariantList& params,
                             const QString& dataFolder, const QDate& day, bool irEdition);

} // namespace masters::customers
