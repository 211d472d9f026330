// What a workstation stopped in the middle of a write leaves in a folder of
// database files: hot journals, super-journals, a work copy of its own. The
// engine rolls a hot journal back when its file is next read; a
// super-journal (written by a commit over several files, it names their
// journals, and each of them names it back) is removed by the engine only
// when the last journal naming it is rolled back, so one whose journals were
// never written, or were already rolled back, stays for good. While a
// journal still names it, the super-journal decides that journal's fate: a
// journal whose super-journal is gone counts as committed and is thrown away,
// keeping the half of the transaction already written. So the super-journals
// are looked at only once every hot journal of the folder has been rolled
// back, and one is removed only when no journal names it and no file it
// lists is held by another connection (a commit in progress holds them all).
#include "platform/db/db.h"
#include "platform/db/internal.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

namespace {

// A connection of its own to an existing file (never created), waiting for
// other connections `waitMs` at most.
sqlite3* openExisting(const QString& path, int waitMs) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, watchedFileLayer()) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return nullptr;
    }
    sqlite3_busy_timeout(h, waitMs);
    return h;
}

bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

const QByteArray kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

quint32 bigEndian(const QByteArray& b, qsizetype at) {
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

// The super-journal a rollback journal names (its full name as the writing
// workstation saw it), "" when it names none or is no live journal: a
// journal's header begins with the engine's magic while it is live, and the
// name stands at its end, followed by its length, its checksum and the magic
// again.
QString superJournalNamedBy(const QString& journal) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    if (f.read(8) != kJournalMagic) return QString();
    const qint64 size = f.size();
    if (size < 8 + 20) return QString();
    if (!f.seek(size - 16)) return QString();
    const QByteArray tail = f.read(16);
    if (tail.size() != 16 || tail.mid(8) != kJournalMagic) return QString();
    const quint32 length = bigEndian(tail, 0), checksum = bigEndian(tail, 4);
    if (length == 0 || qint64(length) > size - 16 - 4 - 8) return QString();
    if (!f.seek(size - 16 - qint64(length))) return QString();
    const QByteArray name = f.read(length);
    quint32 sum = 0;
    for (char c : name) sum += quint8(c);
    if (name.size() != qsizetype(length) || sum != checksum) return QString();
    return QFile::decodeName(name);
}

QString fileNameOf(const QString& path) {
    // Written by a workstation of either kind: both separators.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString folderOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut);
}

constexpr int kJournalSuffix = 8;   // "-journal"

} // namespace

FileHold::FileHold(const QString& path) {
    h_ = openExisting(path, Engine::busyTimeoutMs());
    if (!h_) raisePlain(errFileNotFound, QStringLiteral("Le fichier %1 est introuvable.").arg(QDir::toNativeSeparators(path)));
    // A read inside a transaction keeps its shared lock until the end.
    int rc = sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(h_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(h_);
        h_ = nullptr;
        if (busy(rc))
            raisePlain(errLocked, QStringLiteral("Le fichier %1 est utilisé par un autre poste.").arg(QDir::toNativeSeparators(path)));
        raisePlain(errNotADatabase,
                   QStringLiteral("Le fichier %1 n'est pas une base de données lisible.").arg(QDir::toNativeSeparators(path)));
    }
}

FileHold::~FileHold() {
    if (!h_) return;
    sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h_);
}

bool removeUnheldDatabase(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    sqlite3* h = openExisting(path, 0);
    if (!h) return false;   // cannot be looked at: kept
    {
        // Taken whole, without waiting: another connection reading or writing
        // it, or holding it between two steps, keeps it. A file the engine
        // cannot read (a copy cut short) is no one's.
        const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (busy(rc)) {
            sqlite3_close_v2(h);
            return false;
        }
        // Removed while still taken, so that no other connection comes in
        // between.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        if (rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h);
    }
    return QFile::remove(path) || !QFileInfo::exists(path);
}

QStringList removeEngineLeftovers(const QString& folder) {
    QStringList removed;
    const QDir dir(folder);
    if (!dir.exists()) return removed;
    // 1. Every hot journal of the folder's files rolled back by the engine:
    //    reading a file whose journal is hot plays the journal back (a journal
    //    still written by another connection is no hot one and is left).
    const QStringList journals = dir.entryList({QStringLiteral("*-journal")}, QDir::Files);
    for (const QString& journal : journals) {
        const QString file = dir.filePath(journal.chopped(kJournalSuffix));
        if (!QFileInfo::exists(file)) continue;
        if (sqlite3* h = openExisting(file, Engine::busyTimeoutMs())) {
            sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            sqlite3_close_v2(h);
        }
    }
    // 2. The super-journals: the engine names them after the main file of the
    //    connection, "-mj", six hexadecimal digits, "9" and two more.
    static const QRegularExpression superName(QStringLiteral("^(.+)-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    const QStringList journalsLeft = dir.entryList({QStringLiteral("*-journal")}, QDir::Files);
    for (const QString& name : dir.entryList({QStringLiteral("*-mj*")}, QDir::Files)) {
        const QRegularExpressionMatch m = superName.match(name);
        if (!m.hasMatch()) continue;
        const QString path = dir.filePath(name);
        // Still named by a journal of the folder: it decides that journal's rollback.
        bool named = false;
        for (const QString& j : journalsLeft) named = named || fileNameOf(superJournalNamedBy(dir.filePath(j))) == name;
        if (named) continue;
        // The journals it lists, each ended by a zero; a name not yet ended
        // is still being written.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray content = f.readAll();
        f.close();
        QStringList listed;
        for (const QByteArray& part : content.split('\0').mid(0, content.count('\0')))
            if (!part.isEmpty()) listed << QFile::decodeName(part);
        // Nothing listed yet: a commit may be writing it now.
        if (listed.isEmpty()) continue;
        // The folder as the writing workstation saw it: that of the main
        // file's journal, when the main file took part.
        QString writersFolder;
        for (const QString& j : listed)
            if (fileNameOf(j) == m.captured(1) + QStringLiteral("-journal")) writersFolder = folderOf(j);
        bool keep = false;
        for (const QString& j : listed) {
            QString here;
            if (folderOf(j) == writersFolder || QDir(folderOf(j)) == dir) here = dir.filePath(fileNameOf(j));
            else if (QFileInfo(folderOf(j)).isDir()) here = j;   // a file of another folder this workstation sees
            // A file of a folder this workstation cannot see: only that
            // workstation can tell.
            if (here.isEmpty() || !fileNameOf(here).endsWith(QStringLiteral("-journal"))) {
                keep = true;
                break;
            }
            const QString file = here.chopped(kJournalSuffix);
            if (fileNameOf(superJournalNamedBy(here)) == name || (QFileInfo::exists(file) && heldByAnotherConnection(file))) {
                keep = true;
                break;
            }
        }
        if (!keep && QFile::remove(path)) removed << name;
    }
    return removed;
}

} // namespace db
