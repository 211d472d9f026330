#pragma once
// Named queries on the document tables (strfacent / strfaclig) that several
// areas ask for and that read or change less than a whole record: counts,
// histories, and the master codes copied into the invoice lines. Whole
// headers and lines go through the reader and writer of documents.h.
#include "platform/db/db.h"

#include <QString>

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

} // namespace data
