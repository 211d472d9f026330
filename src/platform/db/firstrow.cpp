/*
 * Steps a query once and turns the row it lands on into a list of values; later rows are never
 * fetched.
 */
#include "platform/db/firstrow.h"

#include <sqlite3.h>

namespace db {

std::optional<QVariantList> firstRow(Database& db, const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = db.prepare(sql);
    db.bind(st, params);
    const int rc = sqlite3_step(st);
    std::optional<QVariantList> row;
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        row.emplace();
        row->reserve(n);
        for (int c = 0; c < n; ++c) {
            row->append(columnValue(st, c, declaredFieldType(sqlite3_column_decltype(st, c))));
        }
    }
    // Comes after the column reads, since it ends the row, and before the raise, which would skip
    // it.
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raiseFromSqlite(db.handle(), rc);
    return row;
}

} // namespace db
