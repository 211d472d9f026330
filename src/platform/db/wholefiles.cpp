// Whole database files: copies made and put in place, a file's content
// replaced, its integrity checked, whether another connection holds it.
#include "platform/db/db.h"
#include "platform/db/internal.h"

#include "platform/os/os.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
} // namespace

void writeDatabaseCopy(const QString& source, const QString& copy) {
    DatabasePtr from = Database::open(source);
    const QString dest = os::nativePath(copy);
    removeCopy(dest);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(dest.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    // One rename puts the whole copy in place of the target: never a moment
    // without it, never a half-written one.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(dest.toStdString()), ec);
    if (ec) {
        removeCopy(from);
        raise(errLocked, QStringLiteral("Impossible de remplacer '%1'.").arg(target));
    }
}

namespace {
// Writes what the system holds of a file or a folder out to the disk (a
// test's files need not outlive a power cut: not when its writes are not).
void writeOut(const QString& path, bool folder) {
    if (!syncedWrites()) return;
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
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
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return false;   // the caller's own open reports it
    }
    sqlite3_busy_timeout(h, 0);
    const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

} // namespace db
