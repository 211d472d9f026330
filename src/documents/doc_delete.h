#pragma once
// Deleting a whole document from the list, without a window. Quotes and
// orders go whole; deposit notes, delivery notes and invoices lose their
// lines and keep their header and line "000" (delivery notes of some editions
// go whole after their lines); the editions that count stock get the
// quantities back on the article counters and the depot stock. Everything is
// written in one transaction across the document file and zendaro.mdb.
#include "documents/facges_profile.h"
#include "platform/db/db.h"

#include <QString>

namespace documents {

enum class DeletionMode { None, Whole, Lines };
// What the delete button does on a kind: nothing on archived invoices.
DeletionMode deletionMode(Kind k);
// Converted or transferred ("T") and grouped-invoiced ("F") documents stay.
bool deletionRefused(const QString& facCpt);

// Question asked before deleting (Yes/No).
QString deletionQuestion(Kind k, const QString& number);
inline const QString kDeletionRefusedText = QStringLiteral("Ce document ne peut pas être supprimé ...il est transféré");

enum class DeletionOutcome { Deleted, NotFound, Refused };

// Deletes document `number` of kind `k` from `docFile`, giving stock back on
// `zendaroFile` as the profile says. The header's state is read again inside
// the transaction: a document another workstation has transferred meanwhile
// is refused. A failure raises and leaves both files as they were.
DeletionOutcome deleteDocument(const FacgesProfile& p, Kind k, const QString& docFile, const QString& zendaroFile,
                               const QString& number);

} // namespace documents
