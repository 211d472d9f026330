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
    FileId database;      // a database file's own (see engineFileOpened)
    // A database file: whether its connection uses the shared memory (a
    // file in WAL mode not held in exclusive locking mode).
    bool sharedMemory;
    // A -wal: the database file of the same connection (opened before it,
    // closed after it), the page size its header gives (0: not read yet),
    // and how many regions of the shared memory are known to exist.
    ShimFile* walOf;
    int walPageSize;
    int regionsReady;
    sqlite3_file* real;   // follows this struct in the same allocation
};

// The database files open, by the name the engine opened them with (a
// connection's own: its -wal is opened with a name the engine derives from
// it), so that a -wal finds its database file.
std::mutex g_namesLock;
std::vector<std::pair<const char*, ShimFile*>> g_databaseFiles;   // guarded by g_namesLock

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
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    // the program's own descriptor of the file may go now (see presence.cpp)
    auto* s = reinterpret_cast<ShimFile*>(f);
    engineFileClosed(s->database);
    s->database = {};
    {
        std::lock_guard lock(g_namesLock);
        std::erase_if(g_databaseFiles, [&](const auto& e) { return e.second == s; });
    }
    return rc;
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

// The engine's WAL: a 32-byte header, then frames of a 24-byte header and a
// page; its index in the shared memory is made of 32 KB regions, the first
// indexing 4062 frames (the rest of it holds the index's header), each other
// 4096.
int mapSharedMemory(ShimFile* s, int page, int size, int extend, void volatile** out, bool& noRoom);   // below

constexpr int kWalHeader = 32, kFrameHeader = 24, kRegionSize = 32768, kRegionFrames = 4096, kFirstRegionFrames = 4062;

// The engine writes a transaction's frames, its commit frame last, into the
// -wal before it indexes them in the shared memory, which it grows as it
// goes. A region refused there for want of room would come once the commit
// frame lies in the -wal: the write, said not recorded, would be read again
// from it at the next opening. So the region a frame needs is grown before
// the frame is written, and a region the disk has no room for refuses the
// frame's write as a full disk: nothing of the write is then committed.
// SQLITE_FULL for such a frame, else SQLITE_OK.
int growIndexAhead(ShimFile* wal, const void* buf, int n, sqlite3_int64 off) {
    ShimFile* db = wal->walOf;
    if (!db || !db->sharedMemory || !db->base.pMethods || db->base.pMethods->iVersion < 2 || n <= 0) return SQLITE_OK;
    const auto pageSizeIn = [](const unsigned char* h) {
        const int v = (h[8] << 24) | (h[9] << 16) | (h[10] << 8) | h[11];
        return v == 1 ? 65536 : v;   // 65536 is written as 1
    };
    if (off == 0 && n >= kWalHeader) {
        wal->walPageSize = pageSizeIn(static_cast<const unsigned char*>(buf));
        return SQLITE_OK;
    }
    if (off < kWalHeader) return SQLITE_OK;
    if (wal->walPageSize <= 0) {
        unsigned char header[kWalHeader] = {};
        if (wal->real->pMethods->xRead(wal->real, header, kWalHeader, 0) != SQLITE_OK) return SQLITE_OK;
        wal->walPageSize = pageSizeIn(header);
        if (wal->walPageSize <= 0) return SQLITE_OK;
    }
    const sqlite3_int64 frame = (off + n - 1 - kWalHeader) / (wal->walPageSize + kFrameHeader) + 1;
    const int region = static_cast<int>((frame + kRegionFrames - kFirstRegionFrames - 1) / kRegionFrames);
    if (region < wal->regionsReady) return SQLITE_OK;
    void volatile* mapped = nullptr;
    bool noRoom = false;
    if (mapSharedMemory(db, region, kRegionSize, 1, &mapped, noRoom) == SQLITE_OK) {
        wal->regionsReady = region + 1;
        return SQLITE_OK;
    }
    // another failure is the engine's to meet, as before
    return noRoom ? SQLITE_FULL : SQLITE_OK;
}

int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    auto* s = reinterpret_cast<ShimFile*>(f);
    if (s->walOf && growIndexAhead(s, buf, n, off) != SQLITE_OK) return SQLITE_FULL;   // noted by the refusal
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
// The shared memory of a database file mapped, made or grown; `noRoom`
// says whether a failure was the disk's want of room.
int mapSharedMemory(ShimFile* s, int page, int size, int extend, void volatile** out, bool& noRoom) {
    noRoom = false;
    if (extend && s->disk) {
        const int refused = testDiskShmGrowth(s, page, size);
        if (refused != SQLITE_OK) {
            *out = nullptr;
            noteRefused(s);
            noRoom = true;
            return refused;
        }
    }
    errno = 0;
    const int rc = s->real->pMethods->xShmMap(s->real, page, size, extend, out);
    const int why = errno;
    if (rc != SQLITE_OK && (why == ENOSPC || why == EDQUOT)) {
        noteRefused(s);
        noRoom = true;
    }
    if (rc == SQLITE_OK) s->sharedMemory = true;
    return rc;
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    bool noRoom = false;
    return mapSharedMemory(reinterpret_cast<ShimFile*>(f), page, size, extend, out, noRoom);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    reinterpret_cast<ShimFile*>(f)->sharedMemory = false;
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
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
    s->database = {};
    s->sharedMemory = false;
    s->walOf = nullptr;
    s->walPageSize = 0;
    s->regionsReady = 0;
    const int rc = g_base->xOpen(g_base, name, s->real, flags, outFlags);
    if (rc == SQLITE_OK && s->real->pMethods && name && (flags & SQLITE_OPEN_MAIN_DB)) {
        s->database = engineFileOpened(name);
        std::lock_guard lock(g_namesLock);
        g_databaseFiles.emplace_back(name, s);
    }
    if (rc == SQLITE_OK && s->real->pMethods && name && (flags & SQLITE_OPEN_WAL)) {
        const char* database = sqlite3_filename_database(name);
        std::lock_guard lock(g_namesLock);
        for (const auto& [opened, file] : g_databaseFiles)
            if (opened == database) s->walOf = file;
    }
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
