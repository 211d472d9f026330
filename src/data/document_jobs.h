#pragma once
// Set-based statements on the document tables run by the posting to the
// accounts, the maintenance utilities and the site exchanges: marks,
// account codes, purges, seeds and merges. Each runs inside the caller's
// transaction, on the file or attached schema the caller names.
#include "platform/db/cursor.h"
#include "platform/db/db.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace data {

// ---------------------------------------------------------------- posting

// Sets the posting mark of a document's header row "ENT"; only when it
// holds `expected` in the second form. Returns the rows changed.
int setHeaderMark(db::Database& d, const QString& number, const QVariant& mark);
int setHeaderMarkFrom(db::Database& d, const QString& number, const QVariant& mark, const QVariant& expected);
// The posting mark of a document's header row "ENT"; Null when none.
QVariant headerMark(db::Database& d, const QString& number);
// The account of a posted line; with the stock keys it moved.
void setLineAccount(db::Database& d, const QString& number, const QString& line, const QVariant& account);
void setLineAccountAndStock(db::Database& d, const QString& number, const QString& line, const QVariant& account,
                            const QVariant& stockRef, const QVariant& stockColour);
// A posted transfer-note line: its account, date, mark and, when `cost`
// is valid, its cost price.
void setTransferLinePosting(db::Database& d, const QString& number, const QString& line, const QVariant& account,
                            const QVariant& date, const QVariant& cost, const QVariant& mark);
// The beverage edition's invoices to post up to `cutoff`, by invoice date
// then number.
QString beverageInvoicesToPostSql();
// Whether those invoices hold a line.
bool beverageInvoicesToPostHaveLines(db::Database& d, const QString& cutoff);
// The transfer notes dated from `first` to `cutoff` not posted yet (a mark
// other than "T"; a Null mark is never selected), by date then number:
// fac_no, fac_datf, fac_cpt; and their number.
std::unique_ptr<db::Cursor> transferNotesToPost(db::DatabasePtr file, const QString& first, const QString& cutoff);
int countTransferNotesToPost(db::Database& d, const QString& first, const QString& cutoff);
// The lines of a transfer note (line "000" left out), by line: fac_lg,
// fac_art, fac_cok, fac_depd, fac_depa, fac_qtel.
std::unique_ptr<db::Cursor> transferNoteLines(db::DatabasePtr file, const QString& number);
// Every header of a file, in the order written.
std::unique_ptr<db::Cursor> headersInFileOrder(db::DatabasePtr file);
// Empties the document tables of a work file (lines first).
void clearDocuments(db::Database& d);

// ---------------------------------------------------------------- maintenance

// The number of documents of a file (their header rows "ENT"); of its
// header and line rows together.
int documentHeaderCount(db::Database& d);
qint64 documentRowCount(db::Database& d);
// The line that holds the number series of an emptied file.
void addNumberingSeedLine(db::Database& d);
// The header row "000" that starts the numbering at `number`; marked
// posted ("T") after a purge.
void addNumberingSeedHeader(db::Database& d, const QString& number, bool posted);

// ---------------------------------------------------------------- exchange

// The quotes of the attached `schema` not converted yet, by number: rowid,
// fac_no, fac_cde, fac_rep.
db::RecordsetPtr unconvertedQuotesIn(db::DatabasePtr d, const QString& schema);
// The mark, customer and representative of the file's own quote under a
// number: fac_cpt, fac_cde, fac_rep; at its end when none.
db::RecordsetPtr ownQuoteAuthor(db::DatabasePtr d, const QString& number);
// Removes a quote taken from the attached `schema`: its lines, then its
// header row.
void removeTakenQuote(db::Database& d, const QString& schema, const QString& number, qint64 headerRow);
// The number of the file's headers that none of the attached `schemas`
// holds under the same number.
int headersMissingFrom(db::Database& d, const QStringList& schemas);

} // namespace data
