#pragma once
// Small helpers of the screen and file tests: a row added from field/value
// pairs, and the texts of one column of a list grid.
#include "platform/db/db.h"
#include "platform/db/trace.h"
#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <sqlite3.h>

#include <mutex>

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

// The text of every statement run on a connection opened while it lives, so
// a test can ask for the plan of a statement that the code builds and runs
// on a connection of its own.
class StatementLog {
public:
    StatementLog() {
        current() = this;
        // The layer's own connections show their statements to the layer's
        // observer; any other connection gets the engine's trace.
        db::setStatementObserverForTests(&StatementLog::begun);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementLog::watch));
    }
    ~StatementLog() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementLog::watch));
        db::setStatementObserverForTests(nullptr);
        current() = nullptr;
    }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements whose text holds `part`, once each, in the order run.
    QStringList containing(const QString& part) const {
        std::lock_guard lock(mutex_);
        QStringList out;
        for (const QString& s : statements_)
            if (s.contains(part) && !out.contains(s)) out << s;
        return out;
    }

private:
    static StatementLog*& current() {
        static StatementLog* log = nullptr;
        return log;
    }
    static int watch(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::seen, nullptr);
        return SQLITE_OK;
    }
    static int seen(unsigned, void*, void* stmt, void*) {
        begun(static_cast<sqlite3_stmt*>(stmt));
        return 0;
    }
    static void begun(sqlite3_stmt* stmt) {
        StatementLog* log = current();
        if (!log) return;
        const char* sql = sqlite3_sql(stmt);
        std::lock_guard lock(log->mutex_);
        if (sql) log->statements_ << QString::fromUtf8(sql);
    }
    mutable std::mutex mutex_;
    QStringList statements_;
};

} // namespace testing_support
