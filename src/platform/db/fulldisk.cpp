// A thin engine file layer over the default one that refuses writes beyond a
// budget under one folder, as a full disk does: what the backups, compactions
// and exchanges leave behind on a full disk can then be tested without a
// small disk.
#include "platform/db/fulldisk.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <string>

namespace db {

namespace {

std::mutex g_mutex;
std::string g_folder;              // guarded by g_mutex; "" when no disk is full
long long g_left = 0;              // bytes still free under g_folder
FullDiskKind g_kind = FullDiskKind::Everything;
bool g_full = false;               // a write under g_folder was refused
sqlite3_vfs* g_base = nullptr;
// What a RoomOnceUndone disk has free once the failed write is undone.
constexpr long long kRoomOnceUndone = 8LL * 1024 * 1024;
sqlite3_vfs g_vfs;

struct ShimFile {
    sqlite3_file base;
    bool watched;
    bool journal;         // a database file's rollback journal
    sqlite3_file* real;   // follows this struct in the same allocation
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// Whether `path` is the folder or lies under it: "/srv/data72/x.mdb" is not
// under "/srv/data".
bool under(const char* path, const std::string& folder) {
    if (!path || folder.empty() || std::strncmp(path, folder.c_str(), folder.size()) != 0) return false;
    const char next = path[folder.size()];
    return next == '\0' || next == '/' || folder.back() == '/';
}

int shimClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), buf, n, off); }
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    const auto* s = reinterpret_cast<ShimFile*>(f);
    if (s->watched) {
        // As on a real disk, only what makes a file grow needs free space:
        // pages written back in place (a rollback) always go through.
        sqlite3_int64 size = 0;
        if (real(f)->pMethods->xFileSize(real(f), &size) != SQLITE_OK) size = 0;
        const long long growth = std::max<long long>(0, off + n - size);
        std::lock_guard lock(g_mutex);
        if (!g_folder.empty() && g_full && g_kind == FullDiskKind::NoWriteOnceFull) return SQLITE_FULL;
        if (!g_folder.empty() && growth > 0 && !(s->journal && g_kind == FullDiskKind::DatabaseFiles)) {
            if (g_left < growth) {
                g_full = true;
                return SQLITE_FULL;
            }
            g_left -= growth;
        }
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int shimUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int shimCheckReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceChars(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1: no shared memory and no memory mapping, which the rollback
// journal the program uses does not need.
const sqlite3_io_methods kMethods = {1,           shimClose,    shimRead,         shimWrite,      shimTruncate,
                                     shimSync,    shimFileSize, shimLock,         shimUnlock,     shimCheckReserved,
                                     shimFileControl, shimSectorSize, shimDeviceChars, nullptr, nullptr,
                                     nullptr,     nullptr,      nullptr,          nullptr};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* s = reinterpret_cast<ShimFile*>(f);
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    s->real->pMethods = nullptr;
    {
        std::lock_guard lock(g_mutex);
        s->watched = under(name, g_folder);
        s->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    }
    const int rc = g_base->xOpen(g_base, name, s->real, flags, outFlags);
    s->base.pMethods = s->real->pMethods ? &kMethods : nullptr;
    return rc;
}

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        g_vfs = *g_base;
        g_vfs.iVersion = 1;
        g_vfs.zName = "zendaro-fulldisk";
        g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile) + ((g_base->szOsFile + 7) & ~7));
        g_vfs.xOpen = shimOpen;
        g_vfs.pAppData = nullptr;
        sqlite3_vfs_register(&g_vfs, 0);
    });
}

} // namespace

void simulateFullDisk(const QString& folder, long long bytes, FullDiskKind kind) {
    install();
    {
        std::lock_guard lock(g_mutex);
        g_folder = QDir::cleanPath(folder).toStdString();
        g_left = bytes;
        g_kind = kind;
        g_full = false;
    }
    sqlite3_vfs_register(&g_vfs, 1);   // the default for what is opened now
}

DiskRoom roomOf(const QString& file) {
    const QFileInfo info(file);
    const std::string path = QDir::cleanPath(info.absoluteFilePath()).toStdString();
    {
        std::lock_guard lock(g_mutex);
        if (under(path.c_str(), g_folder))
            return {QString::fromStdString(g_folder),
                    g_kind == FullDiskKind::RoomOnceUndone ? kRoomOnceUndone : 0};
    }
    const QStorageInfo disk(info.absolutePath());
    if (!disk.isValid()) return {};
    return {disk.rootPath(), std::max<long long>(-1, disk.bytesAvailable())};
}

bool onAFullDisk(const QString& file) {
    // A rollback has given back what the failed write took: what is left is
    // then still below what one more page and its journal need.
    const long long left = roomOf(file).bytesFree;
    return left >= 0 && left < 1024 * 1024;
}

void endFullDisk() {
    if (!g_base) return;
    {
        std::lock_guard lock(g_mutex);
        g_folder.clear();
    }
    sqlite3_vfs_register(g_base, 1);
}

} // namespace db
