// A thin engine file layer over the default one. It notes, for the thread
// that wrote, the file whose write the disk refused: the message of a full
// disk names that disk, not one guessed from the room the disks have left
// (once the write is undone, the disk that filled may have room again, and
// another may be nearly full without having refused anything).
//
// For tests it also refuses writes beyond a budget under chosen folders, as
// a full disk does: what the backups, compactions and exchanges leave behind
// on a full disk can then be tested without a small disk.
#include "platform/db/fulldisk.h"
#include "platform/db/internal.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace db {

namespace {

// A disk a test fills: the files under its folder.
struct TestDisk {
    long long id;              // what the files opened on it keep
    std::string folder;
    long long left;            // bytes still free
    FullDiskKind kind;
    bool full = false;         // a write was refused
};

std::mutex g_mutex;
std::vector<TestDisk> g_disks;   // guarded by g_mutex
long long g_lastDisk = 0;        // guarded by g_mutex
sqlite3_vfs* g_base = nullptr;
// Two layers over the same default one, the same but for their name: the
// one the layer's connections are opened with, and the one every connection
// (the layer's and any other) is opened with while a test fills a disk,
// whose files under the disk's folder are watched.
sqlite3_vfs g_watched;
sqlite3_vfs g_testDisks;

// What a thread last had refused for want of room.
thread_local RefusedWrite t_refused;

struct ShimFile {
    sqlite3_file base;
    const char* name;     // as the engine opened it (valid until closed); null for a temporary file
    long long disk;       // the test disk it lies on (0: none)
    bool journal;         // a database file's rollback journal
    sqlite3_file* real;   // follows this struct in the same allocation
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// The folder the engine writes its temporary files to, as the engine's own
// file layer answers for an open file of it (the temporary directory set,
// else SQLITE_TMPDIR, else TMPDIR, else /var/tmp, /usr/tmp, /tmp or the
// current folder); "" when it cannot say.
std::string temporaryFolder(sqlite3_file* realFile) {
    char* name = nullptr;
    if (!realFile->pMethods ||
        realFile->pMethods->xFileControl(realFile, SQLITE_FCNTL_TEMPFILENAME, &name) != SQLITE_OK || !name)
        return {};
    std::string folder(name);
    sqlite3_free(name);
    const std::size_t slash = folder.rfind('/');
    folder.resize(slash == std::string::npos ? 0 : std::max<std::size_t>(slash, 1));
    return folder;
}

// Whether `path` is the folder or lies under it: "/srv/data72/x.mdb" is not
// under "/srv/data".
bool under(const char* path, const std::string& folder) {
    if (!path || folder.empty() || std::strncmp(path, folder.c_str(), folder.size()) != 0) return false;
    const char next = path[folder.size()];
    return next == '\0' || next == '/' || folder.back() == '/';
}

// The test disk that holds `path` (the innermost when folders nest); null
// for none. Under g_mutex.
TestDisk* testDiskOf(const char* path) {
    TestDisk* found = nullptr;
    for (TestDisk& d : g_disks)
        if (under(path, d.folder) && (!found || d.folder.size() > found->folder.size())) found = &d;
    return found;
}

TestDisk* testDisk(long long id) {
    for (TestDisk& d : g_disks)
        if (d.id == id) return &d;
    return nullptr;
}

void noteRefused(const ShimFile* s) {
    t_refused.refused = true;
    t_refused.file = s->name ? QString::fromUtf8(s->name) : QString();
    // a temporary file has no name: the disk that refused is the one of the
    // engine's temporary folder, not the one of the files being written
    t_refused.temporaryFolder =
        s->name ? QString() : QString::fromStdString(temporaryFolder(s->real));
}

int shimClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), buf, n, off); }

// A test disk's answer to a write: SQLITE_FULL once its room is spent, else
// SQLITE_OK (the write may go on to the real file).
int testDiskWrite(const ShimFile* s, sqlite3_file* file, int n, sqlite3_int64 off) {
    // As on a real disk, only what makes a file grow needs free space:
    // pages written back in place (a rollback) always go through.
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) size = 0;
    const long long growth = std::max<long long>(0, off + n - size);
    std::lock_guard lock(g_mutex);
    TestDisk* d = testDisk(s->disk);
    if (!d) return SQLITE_OK;
    if (d->full && d->kind == FullDiskKind::NoWriteOnceFull) return SQLITE_FULL;
    if (growth > 0 && !(s->journal && d->kind == FullDiskKind::DatabaseFiles)) {
        if (d->left < growth) {
            d->full = true;
            return SQLITE_FULL;
        }
        d->left -= growth;
    }
    return SQLITE_OK;
}

int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    const auto* s = reinterpret_cast<ShimFile*>(f);
    int rc = s->disk ? testDiskWrite(s, real(f), n, off) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = real(f)->pMethods->xWrite(real(f), buf, n, off);
    if ((rc & 0xff) == SQLITE_FULL) noteRefused(s);
    return rc;
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int shimUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int shimCheckReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    // a file given its room ahead (the engine's size hint) may be refused it
    const int rc = real(f)->pMethods->xFileControl(real(f), op, arg);
    if ((rc & 0xff) == SQLITE_FULL) noteRefused(reinterpret_cast<ShimFile*>(f));
    return rc;
}
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceChars(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// A test disk's answer to the shared memory of a file in WAL mode grown to
// hold `page` regions and one more: SQLITE_IOERR_SHMSIZE once its room is
// spent (what the engine's own file layer answers when the disk refuses the
// bytes it writes to grow the "-shm" file), else SQLITE_OK.
int testDiskShmGrowth(const ShimFile* s, int page, int size) {
    if (!s->name) return SQLITE_OK;
    struct stat shm = {};
    const std::string path = std::string(s->name) + "-shm";
    const long long now = ::stat(path.c_str(), &shm) == 0 ? static_cast<long long>(shm.st_size) : 0;
    const long long growth = std::max<long long>(0, (static_cast<long long>(page) + 1) * size - now);
    std::lock_guard lock(g_mutex);
    TestDisk* d = testDisk(s->disk);
    if (!d || d->kind == FullDiskKind::DatabaseFiles) return SQLITE_OK;
    if (d->full && d->kind == FullDiskKind::NoWriteOnceFull) return SQLITE_IOERR_SHMSIZE;
    if (growth > 0) {
        if (d->left < growth) {
            d->full = true;
            return SQLITE_IOERR_SHMSIZE;
        }
        d->left -= growth;
    }
    return SQLITE_OK;
}

// Shared memory (a file in WAL journal mode) and memory-mapped reads, passed
// through as the rest. The engine tells a shared memory the disk has no room
// for as an I/O error of its own (its open, size or map failed), not as a
// full disk: the refusal is noted as any other, so that the user is told the
// disk is full rather than that the file is no database.
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    const auto* s = reinterpret_cast<ShimFile*>(f);
    if (extend && s->disk) {
        const int refused = testDiskShmGrowth(s, page, size);
        if (refused != SQLITE_OK) {
            *out = nullptr;
            noteRefused(s);
            return refused;
        }
    }
    errno = 0;
    const int rc = real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    const int why = errno;
    if (rc != SQLITE_OK && (why == ENOSPC || why == EDQUOT)) noteRefused(s);
    return rc;
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), off, n, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return real(f)->pMethods->xUnfetch(real(f), off, p); }

// The methods of each version the engine's own file layer may have: a file
// is given those of the version of its own methods, so that the engine asks
// of it no more and no less than of the file beneath (version 1 has no
// shared memory, version 2 no memory mapping).
constexpr sqlite3_io_methods methodsOfVersion(int version) {
    return {version,
            shimClose,
            shimRead,
            shimWrite,
            shimTruncate,
            shimSync,
            shimFileSize,
            shimLock,
            shimUnlock,
            shimCheckReserved,
            shimFileControl,
            shimSectorSize,
            shimDeviceChars,
            version >= 2 ? shimShmMap : nullptr,
            version >= 2 ? shimShmLock : nullptr,
            version >= 2 ? shimShmBarrier : nullptr,
            version >= 2 ? shimShmUnmap : nullptr,
            version >= 3 ? shimFetch : nullptr,
            version >= 3 ? shimUnfetch : nullptr};
}
const sqlite3_io_methods kMethods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

const sqlite3_io_methods* methodsOver(const sqlite3_io_methods* own) {
    if (!own) return nullptr;
    return &kMethods[std::clamp(own->iVersion, 1, 3) - 1];
}

int shimOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* s = reinterpret_cast<ShimFile*>(f);
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    s->real->pMethods = nullptr;
    s->name = name;
    s->disk = 0;
    s->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    const int rc = g_base->xOpen(g_base, name, s->real, flags, outFlags);
    if (vfs == &g_testDisks) {
        // a temporary file lies in the engine's temporary folder
        const std::string folder = name ? std::string() : temporaryFolder(s->real);
        std::lock_guard lock(g_mutex);
        if (const TestDisk* d = testDiskOf(name ? name : folder.c_str())) s->disk = d->id;
    }
    s->base.pMethods = methodsOver(s->real->pMethods);
    return rc;
}

void layOver(sqlite3_vfs& vfs, const char* name) {
    vfs = *g_base;
    vfs.zName = name;
    vfs.szOsFile = static_cast<int>(sizeof(ShimFile) + ((g_base->szOsFile + 7) & ~7));
    vfs.xOpen = shimOpen;
    vfs.pAppData = nullptr;
}

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        layOver(g_watched, "zendaro");
        layOver(g_testDisks, "zendaro-testdisks");
        sqlite3_vfs_register(&g_watched, 0);
        sqlite3_vfs_register(&g_testDisks, 0);
    });
}
} // namespace

const char* watchedFileLayer() {
    install();
    const sqlite3_vfs* current = sqlite3_vfs_find(nullptr);
    // while a test fills a disk, the default is its layer (see below)
    if (current == &g_testDisks) return g_testDisks.zName;
    if (current == g_base) return g_watched.zName;
    return nullptr;   // a layer of a test's own made the default: the default
}

RefusedWrite takeRefusedWrite() {
    RefusedWrite taken = std::move(t_refused);
    t_refused = {};
    return taken;
}

bool refusedForWantOfRoom(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && t_refused.refused);
}

void forgetRefusedWrite() {
    if (t_refused.refused) t_refused = {};
}

QString diskOf(const QString& file) {
    const QFileInfo info(file);
    const std::string path = QDir::cleanPath(info.absoluteFilePath()).toStdString();
    {
        std::lock_guard lock(g_mutex);
        if (const TestDisk* d = testDiskOf(path.c_str())) return QString::fromStdString(d->folder);
    }
    const QStorageInfo disk(info.absolutePath());
    return disk.isValid() ? disk.rootPath() : info.absolutePath();
}

void simulateFullDisk(const QString& folder, long long bytes, FullDiskKind kind) {
    install();
    {
        std::lock_guard lock(g_mutex);
        const std::string path = QDir::cleanPath(folder).toStdString();
        auto it = std::find_if(g_disks.begin(), g_disks.end(), [&](const TestDisk& d) { return d.folder == path; });
        if (it == g_disks.end()) g_disks.push_back({++g_lastDisk, path, bytes, kind});
        else *it = {it->id, path, bytes, kind};
    }
    sqlite3_vfs_register(&g_testDisks, 1);   // the default for what is opened now
}

void endFullDisk() {
    if (!g_base) return;
    {
        std::lock_guard lock(g_mutex);
        g_disks.clear();
    }
    sqlite3_vfs_register(g_base, 1);
}

} // namespace db
