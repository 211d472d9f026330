#pragma once
// Rows of the look-up and filter lists: a record's code followed by " # " and
// a label ("000012 # DUPONT - PARIS"), and the code or name taken back out of
// the row chosen.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

namespace masters {

// Code part of a row "code # label": the text before the first "#" without
// the blank before it. A text without "#" is returned trimmed.
QString rowCode(const QString& row);
// Name part of a name-range row "code # name # town": between the first and
// the second " # ".
QString rowNamePart(const QString& row);
// The parts joined by " # ".
QString lookupRow(const QStringList& parts);
// The row of the current record: each entry of `fields` is one part; an entry
// "a b" joins two fields with a blank.
QString lookupRowOf(const db::Recordset& rs, const QStringList& fields);
// The row of the current record after a pattern alternating field names and
// the texts between them: {"con_cod", " # ", "con_nom", " - ", "con_vil"}.
// A field without a value adds nothing; its separators stay.
QString patternRowOf(const db::Recordset& rs, const QStringList& pattern);

} // namespace masters
