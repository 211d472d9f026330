#pragma once
// Another program's connection to a database file, as programs other than
// this one keep it: it puts the file in WAL journal mode, turns its
// automatic checkpoint off and commits rows to a table of its own ("held"),
// which stay in the file's -wal; then it stays open, idle between two
// statements. It goes either closing the file as a program does, or as a
// program killed (its -wal and -shm left beside the file, its rows in them).
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

// A file's bytes ("<absent>" for none).
inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

class WalHolder {
public:
    explicit WalHolder(const QString& path, int rows = 200) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h_, 5000);
        wal_ = text("PRAGMA journal_mode = WAL") == "wal";
        exec("PRAGMA wal_autocheckpoint = 0");
        exec("CREATE TABLE IF NOT EXISTS held (v TEXT)");
        exec("BEGIN");
        for (int i = 0; i < rows; ++i) exec("INSERT INTO held VALUES ('held " + QByteArray::number(i) + "')");
        exec("COMMIT");
    }
    ~WalHolder() { close(); }
    WalHolder(const WalHolder&) = delete;
    WalHolder& operator=(const WalHolder&) = delete;

    // Whether the file went into WAL mode with the rows committed.
    bool ready() const { return wal_ && failures_ == 0; }
    // What it reads of its own rows, and of the file's soundness.
    int heldRows() { return text("SELECT count(*) FROM held").toInt(); }
    QByteArray integrity() { return text("PRAGMA integrity_check"); }
    // Closed as a program closes a file: the last connection writes the WAL
    // into the file and removes the -wal and -shm.
    void close() {
        sqlite3_close_v2(h_);
        h_ = nullptr;
    }
    // Gone as a program killed: the -wal and -shm stay beside the file, the
    // rows committed in the -wal.
    void killed() {
        if (h_) sqlite3_db_config(h_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
    }

private:
    void exec(const QByteArray& sql) {
        if (sqlite3_exec(h_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) ++failures_;
    }
    QByteArray text(const char* sql) {
        QByteArray out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* h_ = nullptr;
    bool wal_ = false;
    int failures_ = 0;
};

} // namespace test_support
