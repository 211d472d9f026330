#pragma once
// What the engine's own files share (the SQL functions, the database and
// transactions, the numbering and the recordset): not for the layer's users,
// who include platform/db/db.h.

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace db {

// The engine's French text of an error number (empty when it has none).
QString jetText(int number);
// Maps an SQLite failure to the engine's error and raises it; the context
// (a file's name) is added to the texts of a missing or unreadable file.
[[noreturn]] void raiseSqlite(sqlite3* h, int rc, const QString& context = QString());
// Registers val(), the text functions and the money functions on a connection.
void registerFunctions(sqlite3* h);
// zz_keep_row(rowid, fields...): hands one row to the recordset reading it
// (see recordset.cpp); an error when no recordset is reading.
void sqlKeepRow(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// A name that may be written in SQL as it stands (letters, digits, '_').
bool validIdentifier(const QString& s);
// A name quoted for SQL: "name".
QString ident(const QString& name);
// "schema"."table", or "table" without a schema.
QString qualified(const QString& schema, const QString& table);

} // namespace db
