#include "platform/os/os.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void writeRaw(const QString& p, const QByteArray& b) {
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}
} // namespace

TEST(Os, OneLineFilesReadTheFirstLineTrimmed) {
    QTemporaryDir dir;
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
    EXPECT_EQ(readAll(p), QByteArray("Soci\xe9t\xe9;Prix \x80;\x8cuvre\r\nligne 2\r\n"));
    EXPECT_EQ(os::fromWindows1252("Soci\xe9t\xe9 \x80"), QString::fromUtf8("Société €"));
    {
        // abandoned before commit: the old file stays whole
        os::TextFileWriter w(p);
        w.writeLine("partial");
    }
    EXPECT_EQ(readAll(p).left(4), QByteArray("Soci"));
    os::TextFileWriter bad(dir.filePath("no/such/folder/x.csv"));
    bad.writeLine("x");
    EXPECT_FALSE(bad.commit());
}

TEST(Os, OpenAndStartGoThroughReplaceableHandlers) {
    QStringList opened, started;
    os::setOpenHandler([&](const QString& p) { opened << p; return true; });
    os::setStartHandler([&](const QString& p, const QStringList&) { started << p; return false; });
    EXPECT_TRUE(os::openWithDesktop("/tmp/a.pdf"));
    EXPECT_FALSE(os::startProgram("/opt/GVZEND.EXE"));
    EXPECT_EQ(opened, QStringList{"/tmp/a.pdf"});
    EXPECT_EQ(started, QStringList{"/opt/GVZEND.EXE"});
    os::setOpenHandler({});
    os::setStartHandler({});
}

TEST(Os, AppDirFromTheCommandLineOrTheEnvironment) {
    os::initAppDir({"zendaro", "--app-dir", "/srv/zendaro/"});
    EXPECT_EQ(os::appDir(), "/srv/zendaro");
    qputenv("ZENDARO_APP_DIR", "/opt/zen");
    os::initAppDir({"zendaro"});
    EXPECT_EQ(os::appDir(), "/opt/zen");
    qunsetenv("ZENDARO_APP_DIR");
    os::setAppDir(QString());
}
