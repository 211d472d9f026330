// Whole database files: copies made and put in place, a file's content
// replaced, its integrity checked, whether another connection holds it.
#include "platform/db/db.h"
#include "platform/db/internal.h"

#include "platform/os/os.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

namespace {
// A copy that could not be finished leaves nothing behind: neither the copy
// nor its journal (a journal of a file nobody will open again is no use).
void removeCopy(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A connection of the engine's own, closed when it goes.
struct Handle {
    sqlite3* h = nullptr;
    ~Handle() { sqlite3_close_v2(h); }
};

QString walOf(const QString& path) { return path + QStringLiteral("-wal"); }
QString sharedMemoryOf(const QString& path) { return path + QStringLiteral("-shm"); }

// A copy the system refused to rename over its target: what it said, and
// what to do, in the user's words (never a guess that another workstation
// holds the file: a rename is not refused for that here).
[[noreturn]] void raiseNotReplaced(const QString& target, int err) {
    int number = errGeneral;
    QString advice = QStringLiteral("Vérifiez ce fichier et son dossier, puis recommencez.");
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        number = errNotUpdatable;
        advice = QStringLiteral("Faites rendre ce fichier et son dossier modifiables sur ce poste, puis recommencez.");
        break;
    case EISDIR: advice = QStringLiteral("Déplacez ou renommez ce dossier, puis recommencez."); break;
    case EBUSY:
    case ETXTBSY:
        number = errLocked;
        advice = QStringLiteral("Fermez le programme qui l'utilise, puis recommencez.");
        break;
    case ENOSPC:
    case EDQUOT: advice = QStringLiteral("Libérez de la place sur ce disque, puis recommencez."); break;
    default: break;
    }
    raisePlain(number, QStringLiteral("Le fichier %1 n'a pas pu être remplacé (%2). %3")
                           .arg(os::nativePath(target), os::systemErrorText(err), advice));
}
} // namespace

bool inWalMode(const QString& path) {
    if (QFileInfo::exists(walOf(path)) || QFileInfo::exists(sharedMemoryOf(path))) return true;
    // The file's header: bytes 18 and 19 say 2 for a file in WAL mode. Read
    // through the program's descriptor of the file, which a connection of
    // the program may have open (a close of another would drop its locks).
    const QByteArray header = dataFileStart(path, 20);
    return header.size() == 20 && header.startsWith(QByteArrayLiteral("SQLite format 3\0")) &&
           (header[18] == 2 || header[19] == 2);
}

bool leaveWalMode(const QString& path) {
    if (!inWalMode(path)) return true;
    Handle c;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &c.h, SQLITE_OPEN_READWRITE, watchedFileLayer()) != SQLITE_OK)
        raise(errNotADatabase, QStringLiteral("Format de base de données '%1' non reconnu.").arg(os::nativePath(path)));
    sqlite3_extended_result_codes(c.h, 1);
    sqlite3_busy_timeout(c.h, 0);
    // Out of WAL mode the engine moves the WAL's frames into the file, then
    // removes its -wal and -shm; it does so only while no other connection
    // has the file open (it takes the file's exclusive lock first).
    int rc = sqlite3_exec(c.h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return false;
    if (refusedForWantOfRoom(rc)) {
        forgetRefusedWrite();
        raise(errDiskFull, QStringLiteral("Le disque de %1 est plein : %2 n'a pas pu être remplacé et reste tel qu'il "
                                          "était.")
                               .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), QFileInfo(path).fileName()));
    }
    if (rc != SQLITE_OK) raiseSqlite(c.h, rc, QStringLiteral("'%1'").arg(os::nativePath(path)));
    // Opened in WAL mode again since: not ours to take out.
    if (QFileInfo::exists(walOf(path))) return false;
    if (QFileInfo::exists(sharedMemoryOf(path))) {
        // A -shm beside a file in rollback mode that has no -wal is one a
        // connection left (the engine leaves it where it read the WAL
        // without it). It goes under the file's exclusive lock, without
        // which no connection can open the file in WAL mode meanwhile.
        sqlite3_exec(c.h, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        rc = sqlite3_exec(c.h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return false;
        if (!QFileInfo::exists(walOf(path))) QFile::remove(sharedMemoryOf(path));
        sqlite3_exec(c.h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return !QFileInfo::exists(walOf(path)) && !QFileInfo::exists(sharedMemoryOf(path));
}

QString openElsewhereText(const QString& path) {
    return QStringLiteral("Le fichier %1 est ouvert dans un autre programme ou sur un autre poste : il n'a pas été "
                          "remplacé, il reste tel qu'il était. Fermez ce programme, puis recommencez.")
        .arg(os::nativePath(path));
}

void makeReplaceable(const QString& target) {
    const QString path = os::nativePath(target);
    if (!QFileInfo::exists(path) || leaveWalMode(path)) return;
    raisePlain(errLocked, openElsewhereText(path));
}

void writeDatabaseCopy(const QString& source, const QString& copy) {
    DatabasePtr from = Database::open(source);
    const QString dest = os::nativePath(copy);
    removeCopy(dest);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(dest.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, watchedFileLayer());
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(to);
        removeCopy(dest);
        raise(errInvalidPath, QStringLiteral("Impossible de créer '%1'.").arg(copy));
    }
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from->handle(), "main");
    if (b) {
        do {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    } else {
        rc = sqlite3_errcode(to);
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(to));
        const bool full = (rc & 0xff) == SQLITE_FULL || (sqlite3_errcode(to) & 0xff) == SQLITE_FULL;
        sqlite3_close_v2(to);
        removeCopy(dest);
        if (full)
            raise(errDiskFull, QStringLiteral("Le disque de %1 est plein : la copie de %2 n'a pas pu être faite.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(dest).absolutePath()),
                                        QFileInfo(source).fileName()));
        raise(errGeneral, QStringLiteral("Copie de '%1' impossible: %2").arg(source, msg));
    }
    sqlite3_close_v2(to);
}

void putCopyInPlace(const QString& copy, const QString& target) {
    const QString from = os::nativePath(copy);
    const QString dest = os::nativePath(target);
    // A target in WAL mode keeps rows in its -wal, and its -wal and -shm
    // would stay beside the copy renamed over it: the next opening would
    // write that WAL into the copy. It is first taken out of WAL mode, or
    // left as it is while another program holds it.
    try {
        makeReplaceable(dest);
    } catch (...) {
        removeCopy(from);
        throw;
    }
    // One rename puts the whole copy in place of the target: never a moment
    // without it, never a half-written one.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(dest.toStdString()), ec);
    if (ec) {
        removeCopy(from);
        raiseNotReplaced(target, ec.value());
    }
}

namespace {
// Writes what the system holds of a file or a folder out to the disk (a
// test's files need not outlive a power cut: not when its writes are not).
// A file goes through the program's descriptor of it (a connection may have
// it open, a hold of the compaction's copy); a folder has no lock to lose.
void writeOut(const QString& path, bool folder) {
    if (!syncedWrites()) return;
    bool done = false;
    if (folder) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        done = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
    } else {
        done = writeDataFileOut(path);
    }
    if (!done) raise(errGeneral, QStringLiteral("Impossible d'écrire '%1' sur le disque.").arg(os::nativePath(path)));
}
} // namespace

void putCopyInPlaceForGood(const QString& copy, const QString& target) {
    writeOut(os::nativePath(copy), false);
    putCopyInPlace(copy, target);
    writeOut(QFileInfo(os::nativePath(target)).absolutePath(), true);
}
void copyDatabaseFile(const QString& source, const QString& target) {
    const QString temp = os::nativePath(target) + QStringLiteral(".tmp");
    writeDatabaseCopy(source, temp);
    putCopyInPlace(temp, target);
}

DamagedReplacement replaceDamagedDatabase(const QString& fresh, const QString& damaged) {
    const QString from = os::nativePath(fresh);
    const QString dest = os::nativePath(damaged);
    bool renamed = false;
    // Its journal, -wal and -shm belong to the damaged pages and go first:
    // a -wal left beside the fresh file would be written into it at its next
    // opening. Under the hold no connection comes in between.
    const bool unheld = withEngineLocksHeld(dest, [&] {
        for (const QString& beside : {dest + QStringLiteral("-journal"), walOf(dest), sharedMemoryOf(dest)})
            QFile::remove(beside);
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(dest.toStdString()), ec);
        renamed = !ec;
    });
    if (!unheld) return DamagedReplacement::Held;
    return renamed ? DamagedReplacement::Replaced : DamagedReplacement::NotRenamed;
}

void replaceDatabaseContent(const QString& source, const QString& target) {
    DatabasePtr from = Database::open(source);
    DatabasePtr to = Database::open(target);
    sqlite3_backup* b = sqlite3_backup_init(to->handle(), "main", from->handle(), "main");
    if (!b) raise(errGeneral, QStringLiteral("Copie dans '%1' impossible: %2")
                                 .arg(target, QString::fromUtf8(sqlite3_errmsg(to->handle()))));
    // One step under the target's write lock: the busy handler waits for the
    // other workstations as long as any statement does, then gives up.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        raise(errLocked, QStringLiteral("Le fichier '%1' est utilisé par un autre poste : fermez le programme sur les "
                                        "autres postes puis recommencez.")
                             .arg(os::nativePath(target)));
    if ((rc & 0xff) == SQLITE_FULL)
        raise(errDiskFull, QStringLiteral("Le disque de %1 est plein : %2 n'a pas pu être remplacé et reste tel qu'il "
                                          "était.")
                               .arg(QDir::toNativeSeparators(QFileInfo(os::nativePath(target)).absolutePath()),
                                    QFileInfo(target).fileName()));
    if (rc != SQLITE_DONE)
        raise(errGeneral, QStringLiteral("Copie dans '%1' impossible: %2").arg(target, QString::fromUtf8(sqlite3_errstr(rc))));
}

QString integrityProblem(const QString& path, IntegrityCheck depth) {
    DatabasePtr d = Database::open(path);
    const QString first = d->scalar(depth == IntegrityCheck::Whole ? QStringLiteral("PRAGMA integrity_check(1)")
                                                                   : QStringLiteral("PRAGMA quick_check(1)"))
                              .toString();
    return first == QLatin1String("ok") ? QString() : first;
}

bool heldByAnotherConnection(const QString& path) {
    Handle c;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &c.h, SQLITE_OPEN_READWRITE, watchedFileLayer()) != SQLITE_OK)
        return false;   // the caller's own open reports it
    sqlite3_busy_timeout(c.h, 0);
    // A file in WAL mode is left as found: its WAL is not written into it
    // when this connection closes.
    sqlite3_db_config(c.h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // In exclusive locking mode the engine takes the file's exclusive lock
    // before it reads a file in WAL mode (it then does without the shared
    // memory of the WAL's readers): refused while any other connection has
    // the file open, even idle, since a connection to a file in WAL mode
    // keeps its shared lock on the file as long as it is open. In rollback
    // mode BEGIN EXCLUSIVE takes that same lock, refused while another
    // connection reads or writes.
    sqlite3_exec(c.h, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    const int rc = sqlite3_exec(c.h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(c.h, "ROLLBACK", nullptr, nullptr, nullptr);
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

} // namespace db
