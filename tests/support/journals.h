#pragma once
// The rollback journals a folder of database files holds, those of them
// still live, and what a file reads as to a reader that may not write.
#include <sqlite3.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace test_support {

inline QStringList journals(const QString& folder) { return QDir(folder).entryList({"*-journal"}, QDir::Files); }

// The journals left that the engine would play back: a live journal begins
// with the engine's magic (one it never synced, its file untouched, begins
// with zeros and is thrown away at the next write).
inline QStringList hotJournals(const QString& folder) {
    QStringList out;
    for (const QString& j : journals(folder)) {
        QFile f(folder + "/" + j);
        if (f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8)) out << j;
    }
    return out;
}

// Every table of a database file as read by a connection that may not write
// (another program, a viewer): one line a table, its name, its count of rows
// and a digest of their values; the engine's refusal when it cannot read the
// file so.
inline QString readAlone(const QString& path) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return QStringLiteral("refused: cannot open");
    }
    const auto rows = [&](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            row(st);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE || rc == SQLITE_OK;
    };
    QStringList tables;
    bool ok = rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", [&](sqlite3_stmt* st) {
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    });
    QString out;
    for (const QString& t : tables) {
        if (!ok) break;
        QCryptographicHash digest(QCryptographicHash::Md5);
        int count = 0;
        ok = rows("SELECT * FROM \"" + t.toUtf8() + "\"", [&](sqlite3_stmt* st) {
            ++count;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const char type = char('0' + sqlite3_column_type(st, c));
                const auto* v = static_cast<const char*>(sqlite3_column_blob(st, c));
                digest.addData(QByteArrayView(&type, 1));
                digest.addData(QByteArrayView(v, sqlite3_column_bytes(st, c)));
            }
        });
        out += QStringLiteral("%1 %2 %3\n").arg(t).arg(count).arg(QString::fromLatin1(digest.result().toHex().left(12)));
    }
    if (!ok) out = QStringLiteral("refused: ") + QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_close_v2(h);
    return out;
}

// What a copy of the file alone, without its journal (a backup made by
// copying the files), reads as.
inline QString readCopyAlone(const QString& path) {
    const QString copy = path + QStringLiteral(".copie");
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) return QStringLiteral("refused: cannot copy");
    const QString out = readAlone(copy);
    QFile::remove(copy);
    return out;
}

// The engine's whole check of a copy of the file alone, without its journal
// ("ok" when it is whole), or its refusal to read it.
inline QString checkCopyAlone(const QString& path) {
    const QString copy = path + QStringLiteral(".copie");
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) return QStringLiteral("refused: cannot copy");
    QString out;
    sqlite3* h = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        out = QStringLiteral("refused: ") + QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    QFile::remove(copy);
    return out;
}

} // namespace test_support
