#pragma once
// One row looked up by key, as cheaply as the engine allows: the statement
// comes from the connection's statement cache (made once, run again at each
// call), and no recordset is built around it. For look-ups inside a loop or
// a posting.
#include "platform/db/db.h"

#include <optional>

namespace db {

// Every column of the first row of the query, each typed like its field;
// nullopt when there is no row.
std::optional<QVariantList> firstRow(Database& db, const QString& sql, const QVariantList& params = {});

} // namespace db
