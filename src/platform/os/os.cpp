#include "platform/os/os.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace os {

namespace {
QString g_appDir;
QString g_localRoot;
std::unique_ptr<QLockFile> g_lock;
OpenHandler g_open;
StartHandler g_start;

const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

QString appDir() {
    if (g_appDir.isEmpty()) {
        QString env = qEnvironmentVariable("ZENDARO_APP_DIR");
        if (!env.isEmpty()) g_appDir = QDir::cleanPath(QDir(env).absolutePath());
        else if (QCoreApplication::instance()) g_appDir = QCoreApplication::applicationDirPath();
        else g_appDir = QDir::currentPath();
    }
    return g_appDir;
}

void setAppDir(const QString& dir) { g_appDir = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath()); }

void initAppDir(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--app-dir" && i + 1 < arguments.size()) { setAppDir(arguments[i + 1]); return; }
        if (a.startsWith("--app-dir=")) { setAppDir(a.mid(10)); return; }
    }
    g_appDir.clear();
    appDir();
}

QString localRoot() { return g_localRoot.isEmpty() ? appDir() + "/local" : g_localRoot; }
void setLocalRoot(const QString& dir) { g_localRoot = dir; }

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
    if (text.contains(QChar::ReplacementCharacter)) text = fromWindows1252(line);
    return text.trimmed();
}

void writeOneLine(const QString& stored, const QString& line) {
    QSaveFile f(nativePath(stored));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Ecriture impossible: " + f.fileName() + " - " + f.errorString()).toStdString());
    f.write(toWindows1252(line));
    f.write("\r\n");
    if (!f.commit())
        throw std::runtime_error(("Ecriture impossible: " + f.fileName() + " - " + f.errorString()).toStdString());
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) { out += char(u); continue; }
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == u) { found = i; break; }
        if (found >= 0) out += char(0x80 + found);
        else if (u == 0x202F || u == 0x2007) out += ' ';
        else out += '?';
    }
    return out;
}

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

struct TextFileWriter::Impl {
    QSaveFile file;
    bool ok = true;
    QString error;
};

TextFileWriter::TextFileWriter(const QString& stored) : d(new Impl) {
    d->file.setFileName(nativePath(stored));
    if (!d->file.open(QIODevice::WriteOnly)) {
        d->ok = false;
        d->error = d->file.errorString();
    }
}

TextFileWriter::~TextFileWriter() {
    if (d->file.isOpen()) d->file.cancelWriting();
    delete d;
}

bool TextFileWriter::isOpen() const { return d->ok; }
QString TextFileWriter::errorString() const { return d->error; }

void TextFileWriter::write(const QString& text) {
    if (!d->ok) return;
    if (d->file.write(toWindows1252(text)) < 0) {
        d->ok = false;
        d->error = d->file.errorString();
    }
}

void TextFileWriter::writeLine(const QString& line) {
    write(line);
    write(QStringLiteral("\r\n"));
}

bool TextFileWriter::commit() {
    if (!d->ok) {
        if (d->file.isOpen()) d->file.cancelWriting();
        return false;
    }
    if (!d->file.commit()) {
        d->ok = false;
        d->error = d->file.errorString();
        return false;
    }
    return true;
}

bool acquireSingleInstance(const QString& key) {
    if (g_lock) return true;
    QString user = qEnvironmentVariable("USER", "user");
    auto lock = std::make_unique<QLockFile>(QDir::temp().filePath(key + "-" + user + ".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    g_lock = std::move(lock);
    return true;
}

void releaseSingleInstance() { g_lock.reset(); }

void setOpenHandler(OpenHandler h) { g_open = std::move(h); }
void setStartHandler(StartHandler h) { g_start = std::move(h); }

bool openWithDesktop(const QString& path) {
    if (g_open) return g_open(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(nativePath(path)));
}

bool startProgram(const QString& program, const QStringList& args) {
    if (g_start) return g_start(program, args);
    return QProcess::startDetached(nativePath(program), args);
}

} // namespace os
