/*
 * Turns the paths stored by a Windows program into paths of this machine, and reads and writes
 * small files so that an interrupted write leaves the old content in place. File access goes
 * through findPath, which builds on nativePath, which in turn depends on the local root and so, by
 * default, on the application folder. Text on its way out passes through toWindows1252 into a
 * SafeFile, whose commit makes the new content visible; TextFileWriter is a thin layer over those
 * two. The folders, the instance lock, the desktop handlers and the test failures are globals of
 * the process, with no locking of their own.
 */
#include "platform/os/os.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/vb.h"

namespace os {

namespace {
QString g_appDir;
// Empty stands for "local" under the application folder, worked out at each call of localRoot, so
// it follows a later setAppDir.
QString g_localRoot;
// Non-null once this process holds the instance lock; destroying it would release the lock.
std::unique_ptr<QLockFile> g_lock;
OpenHandler g_open;
StartHandler g_start;

// Indexed by byte minus 0x80 and used in both directions. An entry such as 0x0081 equals its own
// byte, so that byte survives reading and writing back.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

// The first answer is kept, even the current folder taken when no QCoreApplication exists yet.
// Call initAppDir or setAppDir early if another folder is wanted.
QString appDir() {
    if (g_appDir.isEmpty()) {
        QString env = qEnvironmentVariable("ZENDARO_APP_DIR");
        if (!env.isEmpty()) g_appDir = QDir::cleanPath(QDir(env).absolutePath());
        else if (QCoreApplication::instance()) g_appDir = QCoreApplication::applicationDirPath();
        else g_appDir = QDir::currentPath();
    }
    return g_appDir;
}

// An empty dir forgets the cached folder, and the next appDir works it out again.
void setAppDir(const QString& dir) { g_appDir = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath()); }

// The first option found wins over the environment variable. "--app-dir" as the last argument has
// no value and is passed over.
void initAppDir(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--app-dir" && i + 1 < arguments.size()) { setAppDir(arguments[i + 1]); return; }
        if (a.startsWith("--app-dir=")) { setAppDir(a.mid(10)); return; }
    }
    // Cleared first, or appDir would return a folder cached before this call instead of looking
    // again.
    g_appDir.clear();
    appDir();
}

QString localRoot() { return g_localRoot.isEmpty() ? appDir() + "/local" : g_localRoot; }
void setLocalRoot(const QString& dir) { g_localRoot = dir; }

// With a local root of /r, "C:\Data\X.txt" gives /r/c/Data/X.txt and "C:" gives /r/c: only the
// drive letter is lowered. A path that starts with "/" and has no backslash comes back unchanged,
// so converting twice does no harm.
QString nativePath(const QString& stored) {
    QString p = stored;
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        QString rest = p.mid(2);
        while (rest.startsWith('/')) rest.remove(0, 1);
        p = localRoot() + "/" + p[0].toLower() + (rest.isEmpty() ? QString() : "/" + rest);
    }
    return p;
}

// An exact name is preferred at each level; otherwise the first entry that differs only by case is
// taken. If one component has no match, the result is the nativePath form in the case given, so
// the caller still gets a name for a file to be created.
QString findPath(const QString& stored) {
    QString p = nativePath(stored);
    if (p.isEmpty() || QFileInfo::exists(p)) return p;
    // Walk the components, matching each one ignoring case.
    bool absolute = p.startsWith('/');
    QStringList parts = p.split('/', Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        QString next = QDir(cur).filePath(parts[i]);
        if (!QFileInfo::exists(next)) {
            QDir dir(cur);
            QString found;
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& e : entries)
                if (e.compare(parts[i], Qt::CaseInsensitive) == 0) { found = e; break; }
            if (found.isEmpty()) return p;
            next = dir.filePath(found);
        }
        cur = next;
    }
    // The walk of a relative path starts at ".", and that prefix is taken off again so the result
    // looks like what was passed.
    if (!absolute && cur.startsWith("./")) cur = cur.mid(2);
    return cur;
}

bool fileExists(const QString& stored) {
    QFileInfo fi(findPath(stored));
    return fi.exists() && fi.isFile();
}

bool dirExists(const QString& stored) {
    QFileInfo fi(findPath(stored));
    return fi.exists() && fi.isDir();
}

// An empty file gives an empty string, while a missing file or a folder gives nullopt.
std::optional<QString> readFirstLine(const QString& stored) {
    QString p = findPath(stored);
    QFileInfo fi(p);
    if (!fi.exists() || !fi.isFile()) return std::nullopt;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Lecture impossible: " + p).toStdString());
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    // these files come from Windows: Windows-1252 unless they are valid UTF-8
    QString text = QString::fromUtf8(line);
    // fromUtf8 puts the replacement character where bytes are not valid UTF-8. A lone byte 0xE9
    // does that, and the line is then decoded again, giving "é".
    if (text.contains(QChar::ReplacementCharacter)) text = fromWindows1252(line);
    return text.trimmed();
}

// The results of the two writes need no check: SafeFile remembers its first failure and commit
// then returns false.
void writeOneLine(const QString& stored, const QString& line) {
    SafeFile f(stored);
    f.write(toWindows1252(line));
    f.write("\r\n");
    if (!f.commit()) throw std::runtime_error(f.errorString().toStdString());
}

// The count is added to *replaced, not stored over it, so one counter can total many calls; the
// caller must set it to zero first. The spaces U+202F and U+2007 become a plain space and are not
// counted.
QByteArray toWindows1252(const QString& text, int* replaced) {
    QByteArray out;
    out.reserve(text.size());
    int unknown = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) { out += char(u); continue; }
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == u) { found = k; break; }
        // The place in the table gives the byte: U+2019 is at index 18, so it is written as 0x92.
        if (found >= 0) out += char(0x80 + found);
        else if (u == 0x202F || u == 0x2007) out += ' ';
        else {
            // one "?" per character: a character outside the BMP is two UTF-16 units
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
            out += '?';
            ++unknown;
        }
    }
    if (replaced) *replaced += unknown;
    return out;
}

// Can be shorter than the text, since a surrogate pair comes back as a single "?".
QString asWindows1252(const QString& text) { return fromWindows1252(toWindows1252(text)); }

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) out += QChar(kCp1252High[b - 0x80]);
        else out += QChar(b);
    }
    return out;
}

// ------------------------------------------------------------ safe files

namespace {
qint64 g_failAfter = -1;     // tests: bytes accepted before writes fail as on a full disk
bool g_failSync = false;     // tests: the flush to the disk fails

QString writeFailure(const QString& path, const QString& why) {
    return QStringLiteral("Écriture impossible du fichier %1 : %2. L'ancien fichier est conservé tel quel.")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

// The French texts are fragments without capital or full stop, because writeFailure and the
// database code set them inside a sentence.
QString systemErrorText(int err) {
    if (err == ENOSPC) return QStringLiteral("le disque est plein");
    if (err == EDQUOT) return QStringLiteral("le quota du disque est dépassé");
    if (err == EACCES || err == EPERM) return QStringLiteral("accès refusé");
    if (err == EROFS) return QStringLiteral("le disque est protégé en écriture");
    if (err == EIO) return QStringLiteral("erreur d'entrée/sortie sur le disque");
    if (err == EISDIR) return QStringLiteral("un dossier porte ce nom");
    if (err == EBUSY || err == ETXTBSY) return QStringLiteral("il est en cours d'utilisation");
    return QString::fromLocal8Bit(std::strerror(err));
}

void setWriteFailureForTests(qint64 bytesAccepted, bool failFlush) {
    g_failAfter = bytesAccepted;
    g_failSync = failFlush;
}

// While temp is not empty, a temporary file exists that discard must remove. ok turns false at the
// first failure and never back; done means that commit or cancel has settled the outcome.
struct SafeFile::Impl {
    QString target;
    QString temp;
    int fd = -1;
    qint64 written = 0;
    bool ok = true;
    bool done = false;
    QString error;

    // Only the first failure is kept, as later ones are usually its consequences.
    void fail(const QString& why) {
        if (ok) error = writeFailure(target, why);
        ok = false;
    }
    // Can be called again without effect, since both the descriptor and the name are reset.
    void discard() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!temp.isEmpty()) ::unlink(QFile::encodeName(temp).constData());
        temp.clear();
    }
};

// Looking the name up by findPath replaces an existing file whose case differs instead of creating
// a second one beside it.
SafeFile::SafeFile(const QString& stored) : d(new Impl) {
    d->target = findPath(stored);
    if (d->target.isEmpty()) d->target = nativePath(stored);
    const QFileInfo fi(d->target);
    if (fi.exists() && fi.isDir()) {
        d->fail(QStringLiteral("un dossier porte ce nom"));
        return;
    }
    // the new content goes to a file of the same folder, renamed over the old one once whole
    QByteArray tmpl = QFile::encodeName(fi.absolutePath() + "/." + fi.fileName() + ".XXXXXX");
    // mkstemp writes the chosen name over the X's in tmpl, so the name is read back from it
    // afterwards. The same folder matters because rename does not work across file systems.
    d->fd = ::mkstemp(tmpl.data());
    if (d->fd < 0) {
        d->fail(systemErrorText(errno));
        return;
    }
    // Set only once the file exists, so discard never unlinks a bare template. Below, the umask
    // can only be read by setting it, hence the two calls; a mask of 022 gives rights 0644.
    d->temp = QFile::decodeName(tmpl);
    // the file keeps the usual rights of a new file (mkstemp makes it private)
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(d->fd, 0666 & ~mask);
}

SafeFile::~SafeFile() {
    if (!d->done) d->discard();
    delete d;
}

bool SafeFile::isOpen() const { return d->ok; }
QString SafeFile::errorString() const { return d->error; }
QString SafeFile::fileName() const { return d->target; }

// The system may take fewer bytes than asked, so the loop goes on from where it stopped. After a
// failure further calls write nothing.
bool SafeFile::write(const QByteArray& bytes) {
    if (!d->ok || d->done) return false;
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        qint64 chunk = left;
        // With a limit of 10, a write of 15 bytes puts 10 in the file, then the next chunk is 0
        // and is reported as a full disk.
        if (g_failAfter >= 0 && d->written + chunk > g_failAfter) chunk = std::max<qint64>(0, g_failAfter - d->written);
        ssize_t n = chunk > 0 ? ::write(d->fd, p, size_t(chunk)) : -1;
        if (n < 0 && chunk > 0 && errno == EINTR) continue;
        if (n <= 0) {
            d->fail(systemErrorText(chunk > 0 ? (n < 0 ? errno : ENOSPC) : ENOSPC));
            return false;
        }
        p += n;
        left -= n;
        d->written += n;
    }
    return true;
}

// The order matters: content is flushed and the descriptor closed before the rename, so the
// target's name never points to content not yet flushed. Each step runs only if the earlier ones
// succeeded.
bool SafeFile::commit() {
    if (d->done) return d->ok;
    if (d->ok) {
        if (g_failSync || ::fsync(d->fd) != 0) d->fail(systemErrorText(g_failSync ? EIO : errno));
    }
    if (d->ok) {
        // Forgotten before the close, so that discard does not close the same number again after
        // an error; it might by then belong to another file.
        const int fd = d->fd;
        d->fd = -1;
        if (::close(fd) != 0) d->fail(systemErrorText(errno));
    }
    if (d->ok && ::rename(QFile::encodeName(d->temp).constData(), QFile::encodeName(d->target).constData()) != 0)
        d->fail(systemErrorText(errno));
    if (!d->ok) {
        d->discard();
        d->done = true;
        return false;
    }
    d->temp.clear();
    d->done = true;
    // the new name reaches the disk too
    const int dir = ::open(QFile::encodeName(QFileInfo(d->target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    // A failure here is not reported, because the rename has already put the new file in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFile::cancel() {
    if (d->done) return;
    d->discard();
    d->done = true;
}

struct TextFileWriter::Impl {
    explicit Impl(const QString& stored) : file(stored) {}
    SafeFile file;
    int replaced = 0;
};

TextFileWriter::TextFileWriter(const QString& stored) : d(new Impl(stored)) {}

TextFileWriter::~TextFileWriter() { delete d; }

bool TextFileWriter::isOpen() const { return d->file.isOpen(); }
QString TextFileWriter::errorString() const { return d->file.errorString(); }
int TextFileWriter::replacedCharacters() const { return d->replaced; }

// The result is dropped, as a failure stays in the SafeFile and shows at commit.
void TextFileWriter::write(const QString& text) { d->file.write(toWindows1252(text, &d->replaced)); }

void TextFileWriter::writeLine(const QString& line) {
    write(line);
    d->file.write(QByteArrayLiteral("\r\n"));
}

bool TextFileWriter::commit() { return d->file.commit(); }

QString replacedCharactersNote(int replaced) {
    if (replaced <= 0) return QString();
    return replaced == 1
               ? QStringLiteral("1 caractère que le format Windows-1252 ne connaît pas a été écrit « ? ».")
               : QStringLiteral("%1 caractères que le format Windows-1252 ne connaît pas ont été écrits « ? ».").arg(replaced);
}

// The apostrophe is added before the quoting, so it ends up inside the quotes: =SUM(A1,B1) becomes
// "'=SUM(A1,B1)". A quote within the text is doubled, so a"b becomes "a""b".
QString csvField(const QString& value) {
    QString v = value;
    // a text a spreadsheet would run as a formula is written as text
    if (!v.isEmpty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' || v[0] == '\t' || v[0] == '\r')) {
        double number = 0;
        if (!vb::TryCDbl(v, number)) v.prepend(QLatin1Char('\''));
    }
    if (!v.contains(QLatin1Char(',')) && !v.contains(QLatin1Char('"')) &&
        !v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n')))
        return v;
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// Once the lock is held, later calls return true whatever their key. The user's name is part of
// the file name, so two users of one machine do not shut each other out.
bool acquireSingleInstance(const QString& key) {
    if (g_lock) return true;
    QString user = qEnvironmentVariable("USER", "user");
    auto lock = std::make_unique<QLockFile>(QDir::temp().filePath(key + "-" + user + ".lock"));
    // Zero means the lock does not expire by age, so a program left open for long keeps it.
    lock->setStaleLockTime(0);
    // Does not wait; it is also false when the lock file cannot be created.
    if (!lock->tryLock(0)) return false;
    g_lock = std::move(lock);
    return true;
}

void setOpenHandler(OpenHandler h) { g_open = std::move(h); }
void setStartHandler(StartHandler h) { g_start = std::move(h); }

// A handler receives the path as stored; only the desktop call converts it.
bool openWithDesktop(const QString& path) {
    if (g_open) return g_open(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(nativePath(path)));
}

bool startProgram(const QString& program, const QStringList& args) {
    if (g_start) return g_start(program, args);
    // True means that the program was started, not that it succeeded. Only the program's path is
    // converted; the arguments go as given.
    return QProcess::startDetached(nativePath(program), args);
}

} // namespace os
