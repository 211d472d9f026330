#pragma once
// Named queries on the document tables (strfacent / strfaclig) that several
// areas ask for and that read or change less than a whole record: counts,
// histories, and the master codes copied into the invoice lines. Whole
// headers and lines go through the reader and writer of documents.h.
#include "platform/db/cursor.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace data {

// The lines of one customer (lines "000" left out), highest document number
// first, lines ascending within a document.
db::RecordsetPtr customerLinesNewestFirst(db::Database& d, const QString& customer);
// The same for one vehicle registration.
db::RecordsetPtr registrationLinesNewestFirst(db::Database& d, const QString& registration);

// The number of lines of the file, lines "000" included.
qint64 documentLineCount(db::Database& d);
// Whether the file holds a line other than "000".
bool hasDocumentLines(db::Database& d);
// Whether the file holds a document numbered `first` or above.
bool hasDocumentFrom(db::Database& d, const QString& first);

// The customer's family codes copied into its invoice lines: every line of
// vente.strfaclig and the lines of historic.strfaclig numbered above
// `archivedAfter` (both files attached to `session`). Returns the lines changed.
int setInvoiceLineCustomerFamilies(db::Database& session, const QString& customer, const QString& family,
                                   const QString& subFamily, const QString& archivedAfter);
// The same for an article reference's family codes.
int setInvoiceLineArticleFamilies(db::Database& session, const QString& ref, const QString& family,
                                  const QString& subFamily, const QString& subSubFamily, const QString& archivedAfter);

// The series of document numbers of a file (strfacent.fac_no; `table`
// names it with its schema when attached, "vente.strfacent").
db::NumberSeries documentNumberSeries(const QString& above, const QString& below,
                                      std::function<std::optional<QString>(const QString& highest)> next,
                                      const QString& table = QStringLiteral("strfacent"));
// The highest document number of the file, below `below` when given; ""
// when none.
QString highestDocumentNumber(db::Database& d, const QString& below = QString());
// Whether the file holds a header under the number.
bool documentExists(db::Database& d, const QString& number);
// The highest line number of a document (line "000" left out); 0 when none.
int highestLineNumber(db::Database& d, const QString& number);
// Whether the document holds the line.
bool documentHasLine(db::Database& d, const QString& number, const QString& line);

// The posting mark ("T": converted) and the depots of a document's header
// (transfer notes); nullopt when the file holds no header under the number.
struct HeaderMarks {
    QString mark, departureDepot, arrivalDepot;
};
std::optional<HeaderMarks> headerMarks(db::Database& d, const QString& number);

// Deletes one line of a document; the whole document (its lines, then its
// header rows). Run inside the caller's transaction.
void deleteDocumentLine(db::Database& d, const QString& number, const QString& line);
void deleteDocumentRows(db::Database& d, const QString& number);

// The names of the two tables, for code that names a table rather than
// querying it (exchange field lists, field sizes, schema upgrades of older
// files).
inline constexpr char kDocumentHeaderTable[] = "strfacent";
inline constexpr char kDocumentLineTable[] = "strfaclig";
QString documentHeaderTable();
QString documentLineTable();

// The header rows of a document (every column, by line), open for the
// caller to read and requery inside its transaction.
db::RecordsetPtr documentHeaderRows(db::DatabasePtr file, const QString& number);
// Writes the fields of a document's header rows in one statement, in the
// order given.
void setDocumentHeaderFields(db::Database& d, const QString& number,
                             const std::vector<std::pair<QString, QVariant>>& fields);
// The lowest document number at or above `from` (after `number`), of one
// customer when `customer` is not empty; nullopt when none.
std::optional<QString> firstDocumentFrom(db::Database& d, const QString& from, const QString& customer);
std::optional<QString> firstDocumentAfter(db::Database& d, const QString& number, const QString& customer);
// The headers numbered from `first` to `last` (of one customer when
// `customer` is not empty), by customer name then number: fac_no, fac_cde,
// fac_fdat.
std::unique_ptr<db::Cursor> documentHeadersByName(db::DatabasePtr file, const QString& first, const QString& last,
                                                  const QString& customer);
// The delivery addresses of a supplier order (its header's five lines).
QStringList supplierOrderAddress(db::DatabasePtr file, const QString& number);
// The lines of a supplier order (line "000" left out), by line: fac_art,
// fac_cok, fac_lib, fac_libs, fac_qte, fac_cd, fac_pal, fac_cou, fac_typ,
// fac_con, fac_cdt, fac_qtec, fac_qtel, fac_qter.
std::unique_ptr<db::Cursor> supplierOrderLines(db::DatabasePtr file, const QString& number);
// The departure and arrival depots of a transfer note: its header's, or for
// notes written before the header carried them, its first line's that does.
std::pair<QString, QString> transferNoteDepots(db::DatabasePtr file, const QString& number);
// The lines grid of a document being entered (line "000" left out), by
// line: fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_remx, fac_pv,
// fac_ht, fac_tva, fac_pa, fac_nbre, fac_uni.
db::RecordsetPtr documentLineGrid(db::DatabasePtr file, const QString& number);
// The highest line number of a document below the closing line "999" (line
// "000" left out), as stored; a Null value when none.
QVariant lastEnteredLine(db::Database& d, const QString& number);
// The header of one document (every column), open for the screen to walk.
db::RecordsetPtr documentHeaderRecordset(db::DatabasePtr file, const QString& number);
// The lines of one document (line "000" left out, every column), by line.
db::RecordsetPtr documentLinesRecordset(db::DatabasePtr file, const QString& number);
// The text of one field of a document's header; nullopt when the file
// holds no header under the number.
std::optional<QString> headerFieldText(db::Database& d, const QString& number, const QString& field);
// A vehicle's new registration carried into the documents of its customer
// in the attached `schema`: its lines, and with `headers` the current
// registration of its headers. Returns the lines changed.
int carryRegistration(db::Database& session, const QString& schema, const QString& registration,
                      const QString& oldRegistration, const QString& customer, bool headers);
// The invoice date (yyyymmdd) of a document; raises errNoCurrentRecord
// when the file holds no header under the number.
QString invoiceDateOf(db::Database& d, const QString& number);
// A vehicle's latest invoice (by invoice date, then number): fac_no,
// fac_fdat, fac_datf; nullopt when it has none.
std::optional<QStringList> latestVehicleInvoice(db::Database& d, const QString& customer, const QString& registration);
// The vehicle history selections: the headers of a registration (current
// or at the time), its lines newest first, the lines of one invoice.
QString headersOfRegistrationSql(bool byCurrentRegistration);
QString linesOfRegistrationSql();
QString linesOfInvoiceSql();
// The newest document of a file: fac_no, fac_fdat; at its end when none.
db::RecordsetPtr newestDocument(db::DatabasePtr file);

} // namespace data
