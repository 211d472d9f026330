#pragma once
// Named queries on the document tables (strfacent / strfaclig) that several
// areas ask for and that read or change less than a whole record: counts,
// histories, and the master codes copied into the invoice lines. Whole
// headers and lines go through the reader and writer of documents.h.
#include "platform/db/db.h"

#include <QString>
#include <functional>
#include <optional>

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

} // namespace data
