#pragma once
// CSV exports of the record lists: a heading line and one line per record,
// in Windows-1252 with CR LF, written whole or not at all, then opened in the
// desktop's spreadsheet program.
#include "platform/db/cursor.h"
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace masters {

// One value: as stored, quoted (quotes doubled) only when it holds the
// separator, a quote or a line break, so the columns never shift; a text a
// spreadsheet would run as a formula gets a leading apostrophe.
QString csvValue(const QString& value);
// The values joined by commas, each through csvValue.
QString csvLine(const QStringList& values);
// The values of the named fields of the current row (Null and a field the
// file does not have give an empty value), as one line.
QString csvFieldsLine(const db::Cursor& row, const QStringList& fields);

// The data folder (ending with its separator), the prefix, the day as
// "yyyymmdd" and ".csv": "Fournis_20260504.csv".
QString csvExportPath(const QString& dataFolder, const QString& prefix, const QDate& day);

using CsvLineOf = std::function<QString(const db::Cursor& row)>;

// Writes the heading and the line of every row of `rows`, from the one it
// stands on (its first when it stands on none) to its last, into `path`,
// read one at a time (a file of a million rows takes no more memory than
// one): an existing file is replaced only once the new one is complete. Throws std::runtime_error (French text) when the file cannot
// be written. Returns the number of records written; `replaced`, when given,
// receives the number of characters that Windows-1252 has not, written "?".
int writeCsvFile(db::Cursor& rows, const QString& path, const QString& header, const CsvLineOf& lineOf, int* replaced = nullptr);

// The end of an export that wrote `path`: the message "FICHIER <path>TERMINE"
// (followed by `note` on a line of its own when there is one), then the file
// opened in the spreadsheet program, or "Acces Excel impossible " and the
// reason when none can be started.
void announceCsvFile(const QString& path, const QString& note = QString());

// The whole export as the list screens run it: hourglass, the rows of `sql`
// read one at a time, the file, the end message "FICHIER <path>TERMINE", then the file
// opened in the spreadsheet program (the screens keep responding). A list
// without records shows `emptyMessage` and writes nothing; a spreadsheet
// program that cannot be started shows "Acces Excel impossible " and the
// reason. Errors of reading or writing are thrown to the handler (the
// central catch reports them); an existing file then stays whole.
// Returns the path written ("" when nothing was written).
QString runCsvExport(const QString& path, const QString& header, const db::DatabasePtr& database, const QString& sql,
                     const QVariantList& params, const CsvLineOf& lineOf, const QString& emptyMessage);

} // namespace masters
