// The presence of a connection on its file: a lock on one byte past the
// engine's own lock bytes, taken through the program's descriptor of the
// file; and that descriptor, kept as long as the engine has the file open.
#include "platform/db/db.h"
#include "platform/db/internal.h"
#include "platform/os/os.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace db {

namespace {

// The engine locks the bytes from 1 GB to 1 GB + 512 (its pending,
// reserved and shared bytes); the page that holds them is never used for
// data. One byte further on is no one else's.
constexpr off_t kPresenceByte = off_t(0x40000000) + 1024;

// The files this program holds whole at the moment: opened meanwhile
// without a presence (its own connections would otherwise wait for it).
// Connections of several threads open at once: read and changed under a lock.
QSet<QString> g_exemptFiles;
std::mutex g_exemptLock;

bool isExempt(const QString& file) {
    std::lock_guard<std::mutex> held(g_exemptLock);
    return g_exemptFiles.contains(file);
}
void setExempt(const QString& file, bool exempt) {
    std::lock_guard<std::mutex> held(g_exemptLock);
    if (exempt) g_exemptFiles.insert(file);
    else g_exemptFiles.remove(file);
}

QString canonical(const QString& path) { return QFileInfo(os::findPath(path)).canonicalFilePath(); }

enum class Lock { Taken, Held, Unsaid };

// An open-file-description lock on `length` bytes from `start`, without waiting.
Lock lockBytes(int fd, short type, off_t start, off_t length) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return Lock::Taken;
    return errno == EAGAIN || errno == EACCES ? Lock::Held : Lock::Unsaid;
}
Lock lockByte(int fd, short type) { return lockBytes(fd, type, kPresenceByte, 1); }

// The engine's own lock bytes: its pending, reserved and shared bytes.
constexpr off_t kEngineLockBytes = 512;
Lock lockEngineBytes(int fd, short type) { return lockBytes(fd, type, off_t(0x40000000), kEngineLockBytes); }

// The engine's lock bytes held against every connection, through a
// descriptor open for reading only (a file this workstation may only read),
// on which a write lock is refused: a read lock keeps any connection from
// writing meanwhile, and the system says whether another holds a lock there
// (a connection reading, or open on a file in WAL mode).
Lock lockEngineBytesReadOnly(int fd) {
    const Lock got = lockEngineBytes(fd, F_RDLCK);
    if (got != Lock::Taken) return got;
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(0x40000000);
    fl.l_len = kEngineLockBytes;
    fl.l_pid = 0;
    // This descriptor's own read lock is no conflict. Locks that cannot be
    // asked about on a system that takes them: taken as held.
    if (::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK) return Lock::Taken;
    lockEngineBytes(fd, F_UNLCK);
    return Lock::Held;
}

// Whether the descriptor is still the file of that name: a file renamed
// over it meanwhile (a compaction put in place) is another file.
bool stillTheFile(int fd, const QString& path) {
    struct stat a = {}, b = {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// ---------------------------------------------------------------- the program's descriptors of its files
//
// The system drops every lock a process holds on a file when the process
// closes any descriptor of it, whichever descriptor took the lock: the
// engine's locks (a write under way, the shared lock of a connection to a
// file in WAL mode, which tells another program it is not alone) would go
// with a descriptor this program closes. The engine keeps its own
// descriptors open while one of its connections holds a lock on the file;
// this program does the same with its own: one descriptor per file for all
// its presences and reads, closed only once no presence and no file of the
// engine's connections is open on it.

using Key = std::pair<unsigned long long, unsigned long long>;   // device, inode

struct OpenFile {
    int fd = -1;                 // the program's descriptor of the file (-1: none yet)
    bool writable = false;       // opened for writing (what a write lock needs)
    int shared = 0;              // presences taken shared through it
    bool whole = false;          // the presence taken whole through it
    int borrowed = 0;            // reads and writes-out going on through it
    int engineFiles = 0;         // files of the engine's connections open on it
    std::vector<int> spare;      // other descriptors of the same file, kept with it
};

// Connections of several threads open and close at once: under a lock.
std::mutex g_filesLock;
std::map<Key, OpenFile> g_files;

Key keyOf(const struct stat& st) { return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)}; }

// A write lock needs a descriptor open for writing; nothing is written through
// it. A file this workstation may only read is opened for reading.
int openDescriptor(const QString& path, bool& writable) {
    const QByteArray name = QFile::encodeName(path);
    writable = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        writable = false;
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
    return fd;
}

// The descriptor of the file of that name, opened when the program has none
// (null when it cannot be). Under g_filesLock; each call is followed by
// letGo(key) once done with it.
OpenFile* descriptorOf(const QString& path, Key& key) {
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return nullptr;
    key = keyOf(st);
    if (auto it = g_files.find(key); it != g_files.end() && it->second.fd >= 0) return &it->second;
    bool writable = false;
    const int fd = openDescriptor(path, writable);
    if (fd < 0) return nullptr;
    // renamed over between the two: the descriptor's file is the one kept
    if (::fstat(fd, &st) == 0) key = keyOf(st);
    OpenFile& f = g_files[key];
    if (f.fd < 0) {
        f.fd = fd;
        f.writable = writable;
    } else {
        f.spare.push_back(fd);   // closed with the other, not before
    }
    return &f;
}

// Closes the program's descriptors of a file once nothing needs them: no
// presence, no read, and no file of the engine's connections on it. Under
// g_filesLock.
void letGo(const Key& key) {
    const auto it = g_files.find(key);
    if (it == g_files.end()) return;
    const OpenFile& f = it->second;
    if (f.shared > 0 || f.whole || f.borrowed > 0 || f.engineFiles > 0) return;
    if (f.fd >= 0) ::close(f.fd);
    for (int fd : f.spare) ::close(fd);
    g_files.erase(it);
}

// A descriptor of the file lent for a read or a write-out outside the lock
// (which every connection's open and close takes); -1 when none.
struct Borrowed {
    Key key;
    int fd = -1;
    bool writable = false;
    explicit Borrowed(const QString& path) {
        std::lock_guard<std::mutex> held(g_filesLock);
        if (OpenFile* f = descriptorOf(path, key)) {
            ++f->borrowed;
            fd = f->fd;
            writable = f->writable;
        }
    }
    ~Borrowed() {
        if (fd < 0) return;
        std::lock_guard<std::mutex> held(g_filesLock);
        --g_files[key].borrowed;
        letGo(key);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
};

} // namespace

FileId engineFileOpened(const char* path) {
    FileId id;
    struct stat st = {};
    if (!path || ::stat(path, &st) != 0) return id;
    const Key key = keyOf(st);
    std::lock_guard<std::mutex> held(g_filesLock);
    ++g_files[key].engineFiles;
    return {key.first, key.second, true};
}

void engineFileClosed(const FileId& file) {
    if (!file.known) return;
    const Key key{file.device, file.inode};
    std::lock_guard<std::mutex> held(g_filesLock);
    const auto it = g_files.find(key);
    if (it == g_files.end()) return;
    --it->second.engineFiles;
    letGo(key);
}

QByteArray dataFileStart(const QString& path, int n) {
    const Borrowed d(path);
    if (d.fd < 0 || n <= 0) return {};
    QByteArray bytes(n, '\0');
    qsizetype got = 0;
    while (got < n) {
        const ssize_t r = ::pread(d.fd, bytes.data() + got, size_t(n - got), off_t(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += r;
    }
    bytes.truncate(got);
    return bytes;
}

bool writeDataFileOut(const QString& path) {
    const Borrowed d(path);
    return d.fd >= 0 && ::fsync(d.fd) == 0;
}

bool withEngineLocksHeld(const QString& path, const std::function<void()>& whileHeld) {
    const Borrowed d(path);
    const Lock got = d.fd < 0 ? Lock::Unsaid : d.writable ? lockEngineBytes(d.fd, F_WRLCK) : lockEngineBytesReadOnly(d.fd);
    if (got == Lock::Held) return false;
    // Unsaid: a file that cannot be opened, or a file system without such
    // locks, which cannot say.
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) lockEngineBytes(fd, F_UNLCK);
        }
    } unlock{got == Lock::Taken ? d.fd : -1};
    whileHeld();
    return true;
}

FilePresence& FilePresence::operator=(FilePresence&& o) noexcept {
    if (this != &o) {
        release();
        held_ = o.held_;
        device_ = o.device_;
        inode_ = o.inode_;
        exempt_ = std::move(o.exempt_);
        o.held_ = Held::None;
        o.exempt_.clear();
    }
    return *this;
}

void FilePresence::release() {
    if (!exempt_.isEmpty()) setExempt(exempt_, false);
    exempt_.clear();
    if (held_ == Held::None) return;
    const Key key{device_, inode_};
    std::lock_guard<std::mutex> held(g_filesLock);
    if (const auto it = g_files.find(key); it != g_files.end()) {
        OpenFile& f = it->second;
        if (held_ == Held::Whole) f.whole = false;
        else --f.shared;
        // the byte goes with the last presence; the descriptor once nothing needs it
        if (f.shared == 0 && !f.whole) lockByte(f.fd, F_UNLCK);
        letGo(key);
    }
    held_ = Held::None;
}

FilePresence FilePresence::shared(const QString& path) {
    FilePresence p;
    const QString file = canonical(path);
    if (file.isEmpty() || isExempt(file)) return p;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        Lock got = Lock::Unsaid;
        {
            std::lock_guard<std::mutex> held(g_filesLock);
            Key key;
            OpenFile* f = descriptorOf(file, key);
            if (!f) return p;   // the engine's own open says what is wrong
            // Another connection of this program present already: the byte is ours.
            got = f->whole ? Lock::Held : f->shared > 0 ? Lock::Taken : lockByte(f->fd, F_RDLCK);
            if (got == Lock::Taken && stillTheFile(f->fd, file)) {
                ++f->shared;
                p.held_ = Held::Shared;
                p.device_ = key.first;
                p.inode_ = key.second;
                return p;
            }
            if (got == Lock::Taken && f->shared == 0) lockByte(f->fd, F_UNLCK);
            letGo(key);
        }
        if (got == Lock::Unsaid) return p;
        // Held whole (a compaction), or renamed over since it was opened:
        // the new file is opened again once the compaction lets it go.
        if (got == Lock::Held && waited.elapsed() >= Engine::busyTimeoutMs())
            raisePlain(errLocked, QStringLiteral("Le fichier %1 est en cours de recompactage sur un autre poste : "
                                                 "réessayez quand il sera terminé.")
                                      .arg(QDir::toNativeSeparators(file)));
        if (got == Lock::Held) QThread::msleep(20);
    }
}

FilePresence FilePresence::whole(const QString& path) {
    FilePresence p;
    const QString file = canonical(path);
    if (file.isEmpty() || isExempt(file)) return p;
    std::lock_guard<std::mutex> held(g_filesLock);
    Key key;
    OpenFile* f = descriptorOf(file, key);
    if (!f) return p;
    // A connection of this program present on it has it open.
    bool taken = f->writable && f->shared == 0 && !f->whole && lockByte(f->fd, F_WRLCK) == Lock::Taken;
    if (taken && !stillTheFile(f->fd, file)) {
        lockByte(f->fd, F_UNLCK);
        taken = false;
    }
    if (!taken) {
        letGo(key);
        return p;
    }
    f->whole = true;
    p.held_ = Held::Whole;
    p.device_ = key.first;
    p.inode_ = key.second;
    p.exempt_ = file;
    setExempt(file, true);
    return p;
}

} // namespace db
