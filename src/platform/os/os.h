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
// Writes the text as the file's only line, ended by CR LF; all or nothing:
// on a write error the old file stays whole and std::runtime_error carries
// the French message for the user.
void writeOneLine(const QString& stored, const QString& line);

// What the system says of an error number (errno), in the user's words.
QString systemErrorText(int err);

// A file written whole or not at all: the bytes go to a new file of the same
// folder, every write is checked, and commit() flushes it to the disk and
// renames it over the old file. On any error (full disk, rights, ...) nothing
// more is written, the new file is removed, the old one stays as it was and
// errorString() holds a French message for the user. Dropped without
// commit(), the old file is kept.
class SafeFile {
public:
    explicit SafeFile(const QString& stored);
    ~SafeFile();
    bool isOpen() const;                 // false once anything failed
    QString errorString() const;
    QString fileName() const;            // the file replaced at commit
    bool write(const QByteArray& bytes);
    bool commit();
    void cancel();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
private:
    struct Impl;
    Impl* d;
};
// Tests: writes fail as on a full disk once `bytesAccepted` bytes went to one
// file (-1: never); failFlush makes the flush to the disk fail.
void setWriteFailureForTests(qint64 bytesAccepted, bool failFlush = false);

// Windows-1252 encoding for the text files other programs read. A character
// the code page cannot hold becomes one "?" (counted in *replaced).
QByteArray toWindows1252(const QString& text, int* replaced = nullptr);
QString fromWindows1252(const QByteArray& bytes);
// The text as a Windows-1252 file holds it: one character for each character
// written, "?" in place of one the code page cannot hold. A fixed-width zone
// is measured and cut on this text, so that it keeps its width in the file.
QString asWindows1252(const QString& text);
// The sentence for an export's final message telling how many characters were
// written "?" ("" when none).
QString replacedCharactersNote(int replaced);

// One CSV cell: quoted when it holds a separator, a quote or a line end; a
// text starting with "=", "+", "-", "@" (or a tab) that is not a number is
// written with a leading apostrophe, so a spreadsheet shows it and runs nothing.
QString csvField(const QString& value);

// Text file for other programs: lines in Windows-1252, each ended by CR LF,
// written through SafeFile, so a failure never leaves a truncated file.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& stored);
    ~TextFileWriter();
    bool isOpen() const;
    QString errorString() const;
    void writeLine(const QString& line);
    void write(const QString& text);   // no line end
    bool commit();                     // false with errorString() on failure
    // Characters written "?" because Windows-1252 cannot hold them.
    int replacedCharacters() const;
private:
    struct Impl;
    Impl* d;
};

// Single-instance guard for the workstation: true when no other copy runs.
// The lock lasts until the process ends.
bool acquireSingleInstance(const QString& key = QStringLiteral("zendaro"));

// Opening a file with the desktop's associated program, and starting another
// program. Tests replace the handlers to observe the calls.
using OpenHandler = std::function<bool(const QString& path)>;
using StartHandler = std::function<bool(const QString& program, const QStringList& args)>;
bool openWithDesktop(const QString& path);
bool startProgram(const QString& program, const QStringList& args = {});
void setOpenHandler(OpenHandler h);   // empty = the desktop's
void setStartHandler(StartHandler h);

} // namespace os
