#pragma once
// The machine as the program sees it: its application folder, one-line files,
// text files for other programs, opening documents and starting programs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace os {

// Application folder: --app-dir DIR, else ZENDARO_APP_DIR, else the folder of
// the executable. No trailing separator.
QString appDir();
void setAppDir(const QString& dir);
// Reads --app-dir from the command line and ZENDARO_APP_DIR.
void initAppDir(const QStringList& arguments);

// Local folder of the workstation that stands for fixed Windows folders
// ("c:\..."): default "local" in the application folder.
QString localRoot();
void setLocalRoot(const QString& dir);

// A stored path as a path of this machine: backslashes become separators and a
// drive-letter path "c:\x\y" becomes <local root>/c/x/y.
QString nativePath(const QString& stored);
// As nativePath, then the file name (and folders) looked up ignoring case when
// the exact name does not exist.
QString findPath(const QString& stored);
bool fileExists(const QString& stored);
bool dirExists(const QString& stored);

// One-line files: the first line, trimmed of spaces (CR LF or LF); nullopt
// when the file does not exist. Throws std::runtime_error when unreadable.
std::optional<QString> readFirstLine(const QString& stored);
// Writes the text as the file's only line, ended by CR LF; all or nothing.
void writeOneLine(const QString& stored, const QString& line);

// Windows-1252 encoding for the text files other programs read.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

// Text file for other programs: lines in Windows-1252, each ended by CR LF,
// written to a temporary file and renamed at commit(), so a failure never
// leaves a truncated file.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& stored);
    ~TextFileWriter();
    bool isOpen() const;
    QString errorString() const;
    void writeLine(const QString& line);
    void write(const QString& text);   // no line end
    bool commit();                     // false with errorString() on failure
private:
    struct Impl;
    Impl* d;
};

// Single-instance guard for the workstation: true when no other copy runs.
// The lock lasts until the process ends.
bool acquireSingleInstance(const QString& key = QStringLiteral("zendaro"));
void releaseSingleInstance();

// Opening a file with the desktop's associated program, and starting another
// program. Tests replace the handlers to observe the calls.
using OpenHandler = std::function<bool(const QString& path)>;
using StartHandler = std::function<bool(const QString& program, const QStringList& args)>;
bool openWithDesktop(const QString& path);
bool startProgram(const QString& program, const QStringList& args = {});
void setOpenHandler(OpenHandler h);   // empty = the desktop's
void setStartHandler(StartHandler h);

} // namespace os
