#pragma once
// Deleting a whole document from the list, without a window. Quotes and
// orders go whole; deposit notes, delivery notes and invoices lose their
// lines and keep their header and line "000" (delivery notes of some editions
// go whole after their lines). Each deleted line first gives back what its
// write booked (stock, depot stock, deposits), exactly as deleting that line
// alone does. Everything is written in one transaction across zendaro.mdb
// and the document file.
#include "documents/core/facges_profile.h"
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

// Deletes document `number` of kind `k` from the document file `docFile`
// ("vente.mdb", ...) of the data folder, giving back what its lines booked.
// The header's state is read again inside the transaction: a document another
// workstation has transferred meanwhile is refused. A failure raises and
// leaves every file as it was.
// GV's standard orders are those of `standardOrdersFolder` (empty: `dataFolder`).
DeletionOutcome deleteDocument(const FacgesProfile& p, Kind k, const QString& dataFolder, const QString& docFile,
                               const QString& number, const QString& standardOrdersFolder = QString());

} // namespace documents
