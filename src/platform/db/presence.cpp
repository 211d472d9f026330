// The presence of a connection on its file: a lock on one byte past the
// engine's own lock bytes, taken through its own descriptor of the file.
#include "platform/db/db.h"
#include "platform/os/os.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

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

Lock lockByte(int fd, short type) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kPresenceByte;
    fl.l_len = 1;
    fl.l_pid = 0;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return Lock::Taken;
    return errno == EAGAIN || errno == EACCES ? Lock::Held : Lock::Unsaid;
}

// Whether the descriptor is still the file of that name: a file renamed
// over it meanwhile (a compaction put in place) is another file.
bool stillTheFile(int fd, const QString& path) {
    struct stat a = {}, b = {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A write lock needs a descriptor open for writing; nothing is written through it.
int openDescriptor(const QString& path, int mode) { return ::open(QFile::encodeName(path).constData(), mode | O_CLOEXEC); }

} // namespace

FilePresence& FilePresence::operator=(FilePresence&& o) noexcept {
    if (this != &o) {
        release();
        fd_ = o.fd_;
        exempt_ = std::move(o.exempt_);
        o.fd_ = -1;
        o.exempt_.clear();
    }
    return *this;
}

void FilePresence::release() {
    if (!exempt_.isEmpty()) setExempt(exempt_, false);
    exempt_.clear();
    if (fd_ >= 0) ::close(fd_);   // closing the descriptor lets the byte go
    fd_ = -1;
}

FilePresence FilePresence::shared(const QString& path) {
    FilePresence p;
    const QString file = canonical(path);
    if (file.isEmpty() || isExempt(file)) return p;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = openDescriptor(file, O_RDONLY);
        if (fd < 0) return p;   // the engine's own open says what is wrong
        const Lock got = lockByte(fd, F_RDLCK);
        if (got == Lock::Unsaid) {
            ::close(fd);
            return p;
        }
        if (got == Lock::Taken && stillTheFile(fd, file)) {
            p.fd_ = fd;
            return p;
        }
        ::close(fd);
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
    const int fd = openDescriptor(file, O_RDWR);
    if (fd < 0) return p;
    if (lockByte(fd, F_WRLCK) != Lock::Taken || !stillTheFile(fd, file)) {
        ::close(fd);
        return p;
    }
    p.fd_ = fd;
    p.exempt_ = file;
    setExempt(file, true);
    return p;
}

} // namespace db
