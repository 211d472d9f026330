#pragma once
// Small helpers of the screen and file tests: a row added from field/value
// pairs, and the texts of one column of a list grid.
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <sqlite3.h>

namespace testing_support {

// Adds one row to a table from field/value pairs.
inline void addRow(db::Database& d, const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    d.execute("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", params);
}

// The texts of column `col` of a grid, top to bottom.
inline QStringList gridColumn(const ui::DataGrid* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << g->cell(r, col);
    return out;
}

// The engine's plan of a statement, its steps joined by "; ".
inline QString queryPlan(db::Database& d, const QString& sql, const QVariantList& params = {}) {
    sqlite3_stmt* st = d.prepare("EXPLAIN QUERY PLAN " + sql);
    d.bind(st, params);
    QString plan;
    while (sqlite3_step(st) == SQLITE_ROW) plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + "; ";
    sqlite3_reset(st);
    return plan;
}

} // namespace testing_support
