/*
 * Checks the file and desktop layer against real files in temporary folders, comparing bytes where
 * encoding or line ends matter. Writers are expected to keep the old file until commit succeeds,
 * which is tried with injected failures, abandoned writers and a really full disk. The local root,
 * application folder, handlers and injected failure are process-wide settings, so the tests that
 * change them put them back before the next one runs.
 */
#include "platform/os/os.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/mount.h>

namespace {
// Returns bytes untouched, so CR LF and Windows-1252 codes stay visible. A file that cannot be
// opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Bypasses the writers under test and truncates whatever was there. The file is closed on return,
// so the bytes can be read at once.
void writeRaw(const QString& p, const QByteArray& b) {
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}
} // namespace

TEST(Os, OneLineFilesReadTheFirstLineTrimmed) {
    QTemporaryDir dir;
    // Only the line end and outer blanks go: the closing backslash or slash of a path is kept. An
    // empty file gives an empty line, not a missing one.
    struct { QByteArray content; QString line; } cases[] = {
        {"  C:\\data\\  \r\nsecond\r\n", "C:\\data\\"},
        {"/srv/data/\nignored\n", "/srv/data/"},
        {"", ""},
        {"caf\xe9\r\n", QString::fromUtf8("café")},   // written by a Windows program
    };
    for (auto& c : cases) {
        writeRaw(dir.filePath("CHEMIN.ZC"), c.content);
        EXPECT_EQ(os::readFirstLine(dir.filePath("CHEMIN.ZC")).value(), c.line);
    }
    // A missing file has no value at all, which lets a caller tell it from an empty one.
    EXPECT_FALSE(os::readFirstLine(dir.filePath("absent")).has_value());
    os::writeOneLine(dir.filePath("CODGES.MVI"), "mot");
    EXPECT_EQ(readAll(dir.filePath("CODGES.MVI")), QByteArray("mot\r\n"));
}

TEST(Os, PathsFromWindowsAndCaseInsensitiveLookUp) {
    QTemporaryDir dir;
    os::setLocalRoot(dir.path() + "/local");
    EXPECT_EQ(os::nativePath("C:\\zendaro\\tricpt.mdb"), dir.path() + "/local/c/zendaro/tricpt.mdb");
    EXPECT_EQ(os::nativePath("/a\\b/c"), "/a/b/c");
    QDir().mkpath(dir.path() + "/Data");
    writeRaw(dir.path() + "/Data/Zendaro.MDB", "x");
    // The look-up returns the name as it is on disk, not as it was asked for, so the result can be
    // opened on a case-sensitive system.
    EXPECT_EQ(os::findPath(dir.path() + "/data/zendaro.mdb"), dir.path() + "/Data/Zendaro.MDB");
    EXPECT_TRUE(os::fileExists(dir.path() + "\\DATA\\ZENDARO.mdb"));
    EXPECT_FALSE(os::fileExists(dir.path() + "/data/other.mdb"));
    os::setLocalRoot(QString());
}

TEST(Os, TextFilesAreWindows1252WithCrLfAndAllOrNothing) {
    QTemporaryDir dir;
    QString p = dir.filePath("Client_20261216.csv");
    {
        os::TextFileWriter w(p);
        ASSERT_TRUE(w.isOpen());
        w.writeLine(QString::fromUtf8("Société;Prix €;Œuvre"));
        w.writeLine("ligne 2");
        ASSERT_TRUE(w.commit());
    }
    // The euro sign and Œ are 0x80 and 0x8c in Windows-1252, codes that Latin-1 does not give
    // them, so these bytes tell the two encodings apart.
    EXPECT_EQ(readAll(p), QByteArray("Soci\xe9t\xe9;Prix \x80;\x8cuvre\r\nligne 2\r\n"));
    EXPECT_EQ(os::fromWindows1252("Soci\xe9t\xe9 \x80"), QString::fromUtf8("Société €"));
    {
        // abandoned before commit: the old file stays whole
        os::TextFileWriter w(p);
        w.writeLine("partial");
    }
    EXPECT_EQ(readAll(p).left(4), QByteArray("Soci"));
    os::TextFileWriter bad(dir.filePath("no/such/folder/x.csv"));
    // Writing to a writer that failed to open is harmless; the failure comes out at commit.
    bad.writeLine("x");
    EXPECT_FALSE(bad.commit());
}

TEST(Os, OpenAndStartGoThroughReplaceableHandlers) {
    QStringList opened, started;
    os::setOpenHandler([&](const QString& p) { opened << p; return true; });
    // This handler returns false and the other true, to show that the handler's answer is passed
    // back to the caller.
    os::setStartHandler([&](const QString& p, const QStringList&) { started << p; return false; });
    EXPECT_TRUE(os::openWithDesktop("/tmp/a.pdf"));
    EXPECT_FALSE(os::startProgram("/opt/GVZEND.EXE"));
    EXPECT_EQ(opened, QStringList{"/tmp/a.pdf"});
    EXPECT_EQ(started, QStringList{"/opt/GVZEND.EXE"});
    // Both handlers hold references to the local lists, so they must be removed before the lists
    // go out of scope.
    os::setOpenHandler({});
    os::setStartHandler({});
}

TEST(Os, AppDirFromTheCommandLineOrTheEnvironment) {
    // The closing slash is dropped, so file names can be joined to the folder in one way.
    os::initAppDir({"zendaro", "--app-dir", "/srv/zendaro/"});
    EXPECT_EQ(os::appDir(), "/srv/zendaro");
    qputenv("ZENDARO_APP_DIR", "/opt/zen");
    // Without the option on the command line, the environment variable decides.
    os::initAppDir({"zendaro"});
    EXPECT_EQ(os::appDir(), "/opt/zen");
    qunsetenv("ZENDARO_APP_DIR");
    os::setAppDir(QString());
}

namespace {
// Nothing but the files named is left in the folder (no temporary file).
QStringList filesIn(const QString& dir) {
    // Hidden files are listed too, as a temporary name may start with a dot. Sorting by name gives
    // a fixed order to compare with.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Limits the failure to a scope: the destructor puts back -1 and false, meaning no byte limit and
// no flush error, even when a test leaves early.
struct InjectedFailure {
    InjectedFailure(qint64 bytes, bool flush = false) { os::setWriteFailureForTests(bytes, flush); }
    ~InjectedFailure() { os::setWriteFailureForTests(-1, false); }
};
} // namespace


TEST(SafeFiles, AFailedWriteKeepsTheOldFileWhole) {
    QTemporaryDir dir;
    const QString pass = dir.filePath("CODGES.MVI");
    const QString csv = dir.filePath("Client_20240131.csv");
    writeRaw(pass, "ancien mot de passe\r\n");
    writeRaw(csv, "Code,Nom\r\n000001,DUPONT\r\n");

    struct Case { const char* what; qint64 accepted; bool flush; };
    const Case cases[] = {
        {"nothing accepted", 0, false}, {"part of the text", 5, false}, {"the flush fails", -1, true},
    };
    // The failure stays set for the whole pass, so it strikes both the one-line writer and the
    // text writer below.
    for (const Case& c : cases) {
        InjectedFailure fail(c.accepted, c.flush);
        try {
            os::writeOneLine(pass, "nouveau mot de passe");
            ADD_FAILURE() << c.what << ": the failure was reported as a success";
        } catch (const std::runtime_error& e) {
            const QString msg = QString::fromStdString(e.what());
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8("Écriture impossible du fichier"))) << msg.toStdString();
            EXPECT_TRUE(msg.contains(QString::fromUtf8("L'ancien fichier est conservé"))) << msg.toStdString();
            // Only a refused write is reported as a full disk; a failed flush has the general
            // message alone.
            if (!c.flush) { EXPECT_TRUE(msg.contains("le disque est plein")) << msg.toStdString(); }
        }
        EXPECT_EQ(readAll(pass), "ancien mot de passe\r\n") << c.what;

        os::TextFileWriter out(csv);
        EXPECT_TRUE(out.isOpen());
        // Both %1 marks take the padded number, so a line is 22 bytes with its CR LF and the text
        // 2200, well past the 5 bytes accepted in the second case.
        for (int i = 0; i < 100; ++i) out.writeLine(QStringLiteral("%1,CLIENT %1").arg(i, 6, 10, QChar('0')));
        EXPECT_FALSE(out.commit()) << c.what;
        EXPECT_FALSE(out.errorString().isEmpty());
        EXPECT_EQ(readAll(csv), "Code,Nom\r\n000001,DUPONT\r\n") << c.what;
        // The writer is still alive here, so a failed commit must itself remove the temporary file
        // and not leave that to the destructor.
        EXPECT_EQ(filesIn(dir.path()), QStringList({"CODGES.MVI", "Client_20240131.csv"})) << c.what;
    }

    // without a failure the file is replaced, CR LF, in Windows-1252
    os::writeOneLine(pass, QString::fromUtf8("nouveau mot de passe é"));
    EXPECT_EQ(readAll(pass), "nouveau mot de passe \xe9\r\n");
    {
        os::SafeFile whole(csv);
        // SafeFile writes the bytes as given, without the CR LF that the line writers add.
        whole.write("x");
        EXPECT_TRUE(whole.commit()) << whole.errorString().toStdString();
    }
    EXPECT_EQ(readAll(csv), "x");
    // a writer dropped without commit keeps the old file
    {
        os::TextFileWriter out(csv);
        out.writeLine("abandon");
    }
    EXPECT_EQ(readAll(csv), "x");
    EXPECT_EQ(filesIn(dir.path()), QStringList({"CODGES.MVI", "Client_20240131.csv"}));
    // a folder that does not exist
    os::TextFileWriter nowhere(dir.filePath("absent/x.csv"));
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.commit());
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

TEST(SafeFiles, FullDisk) {
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath("petit");
    QDir().mkpath(mountPoint);
    // Mounting usually needs administrator rights, so an ordinary user skips this test.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small disk can be mounted here (the injected failures cover it)";
    // Declared after the temporary folder and before the writer, so on leaving, the writer closes
    // first, then the disk is unmounted, then the folder is deleted. An open file would keep the
    // mount busy.
    struct Unmount {
        QByteArray p;
        ~Unmount() { ::umount(p.constData()); }
    } unmount{QFile::encodeName(mountPoint)};

    const QString pass = mountPoint + "/CODGES.MVI";
    const QString csv = mountPoint + "/Article_20240131.csv";
    os::writeOneLine(pass, "ancien");
    writeRaw(csv, "ancien export\r\n");
    os::TextFileWriter out(csv);
    // Each line takes at least 39 bytes, so the text passes 700 KB against a disk of 64 KB. The
    // old export must survive although there is no room for the new one.
    for (int i = 0; i < 20000; ++i) out.writeLine(QStringLiteral("REF%1,Un article au libellé assez long").arg(i));
    EXPECT_FALSE(out.commit());
    EXPECT_TRUE(out.errorString().contains("le disque est plein")) << out.errorString().toStdString();
    EXPECT_EQ(readAll(csv), "ancien export\r\n");
    EXPECT_EQ(readAll(pass), "ancien\r\n");
    EXPECT_EQ(filesIn(mountPoint), QStringList({"Article_20240131.csv", "CODGES.MVI"}));
    // the space is given back: the next write goes through
    os::writeOneLine(pass, "nouveau");
    EXPECT_EQ(readAll(pass), "nouveau\r\n");
}

TEST(SafeFiles, Windows1252WritesOneQuestionMarkPerCharacter) {
    struct Case { QString in; QByteArray out; int replaced; };
    // An emoji is two UTF-16 units but one character, so it gives one question mark and counts
    // once. Half a pair on its own also counts as one.
    const Case cases[] = {
        {QString::fromUtf8("café €"), "caf\xe9 \x80", 0},
        {QString::fromUtf8("Müller 😀 x"), "M\xfcller ? x", 1},
        {QString::fromUtf8("😀😀"), "??", 2},
        {QString::fromUtf8("日本"), "??", 2},
        {QString(QChar(0xD83D)) + "a", "?a", 1},   // a lone half of a pair
    };
    for (const Case& c : cases) {
        int replaced = 0;
        EXPECT_EQ(os::toWindows1252(c.in, &replaced), c.out) << c.in.toStdString();
        EXPECT_EQ(replaced, c.replaced) << c.in.toStdString();
    }
    EXPECT_EQ(os::replacedCharactersNote(0), "");
    EXPECT_TRUE(os::replacedCharactersNote(3).startsWith("3 caractères"));
}

TEST(SafeFiles, CsvCellsNeverRunAsFormulas) {
    // An apostrophe goes before a leading =, +, -, @ or tab unless the whole text is a number, and
    // the same signs further in are left alone. Quoting comes after: -12,5 is quoted for its comma
    // but gets no apostrophe, while the HYPERLINK text gets both and its inner quotes are doubled.
    const std::pair<QString, QString> cases[] = {
        {"DUPONT", "DUPONT"},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"=1+1", "'=1+1"},
        {"+33 ABC", "'+33 ABC"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-", "'-"},
        {"-12,5", "\"-12,5\""},     // a number stays a number
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"\tcmd", "'\tcmd"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(os::csvField(in), out) << in.toStdString();
}
