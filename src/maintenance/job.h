#pragma once
// A maintenance job's connection and its transaction: one connection to the
// file the job writes first, the other files it needs attached, and nothing
// written unless the job reaches commit().
#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"

#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace maintenance {

class Job {
public:
    Job(const QString& folder, const QString& mainFile, const QStringList& attached = {})
        : session_(folder, mainFile), tx_(openTx(attached)) {}
    db::Database& db() { return *session_; }
    db::DatabasePtr ptr() { return session_.database(); }
    int exec(const QString& sql, const QVariantList& params = {}) { return session_->execute(sql, params); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return session_->scalar(sql, params); }
    void commit() { tx_->commit(); }
    // After commit(): the next transaction of a job that writes in several,
    // on the same connection, so that its attached files and the pages read
    // stay from one transaction to the next.
    void begin() { tx_ = std::make_unique<db::Transaction>(*session_); }
    // Deletes the rows of `table` that `where` selects ("" = all) in batches,
    // inside the job's one transaction, telling `progress` the rows done so
    // far (`done`, of `total`) after each batch: a long purge shows how far it
    // is and is still undone whole when it fails. The rows deleted.
    qint64 deleteInBatches(const QString& table, const QString& where, const QVariantList& params,
                           const std::function<void(qint64 done, qint64 total)>& progress, qint64& done, qint64 total,
                           int batch = 2000) {
        // `table` and `where` are the job's fixed texts; values are bound.
        const QString sql = QStringLiteral("delete from %1 where rowid in (select rowid from %1%2 limit %3)")
                                .arg(table, where.isEmpty() ? QString() : QStringLiteral(" where ") + where)
                                .arg(batch);
        qint64 deleted = 0;
        for (int n = exec(sql, params); n > 0; n = exec(sql, params)) {
            deleted += n;
            done += n;
            if (progress) progress(done, total);
        }
        return deleted;
    }
    // The fields of a table of the main file ("main") or of an attached one
    // (its alias), lower case.
    QSet<QString> columns(const QString& schema, const QString& table) {
        QSet<QString> out;
        db::Cursor c(ptr(), QStringLiteral("select name from pragma_table_info(?, ?)"), {table, schema});
        while (c.next()) out.insert(c.text(0).toLower());
        return out;
    }

private:
    std::unique_ptr<db::Transaction> openTx(const QStringList& attached) {
        for (const QString& f : attached) session_.attach(f);
        return std::make_unique<db::Transaction>(*session_);
    }
    data::WriteSession session_;
    std::unique_ptr<db::Transaction> tx_;
};

// A job that is one statement: its rows changed.
inline int oneStatement(const QString& folder, const QString& file, const QString& sql,
                        const QVariantList& params = {}, const QStringList& attached = {}) {
    Job j(folder, file, attached);
    const int n = j.exec(sql, params);
    j.commit();
    return n;
}

} // namespace maintenance
