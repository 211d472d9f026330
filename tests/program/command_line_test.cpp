#include "program/program.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The help names every option the command line reads, so that a user who
// types "zendaro --help" learns how to create a data folder without the README.
TEST(CommandLine, HelpNamesEveryOption) {
    const QString help = program::helpText();
    for (const char* option : {"--app-dir", "--create-data", "--edition", "--company", "--address",
                               "--siret", "--vat-number", "--help"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

struct Started {
    int code = -1;
    QString out, err;
};

// The program started with `words`, with no display: it ends by itself on
// each command line below.
Started start(const QStringList& words, const QString& appDir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));   // the line's -platform, where it has one, alone
    env.insert(QStringLiteral("ZENDARO_APP_DIR"), appDir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZENDARO_PROGRAM), words);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The program's start reads its command line as the data-folder command
// does: an unknown option, or one without its value, is refused before any
// window opens, named, with the usage; the options of Qt itself (-platform)
// reach Qt and are no unknown option of the program.
TEST(CommandLine, TheStartRefusesAnUnknownOptionOrOneWithoutItsValueAndLeavesQtItsOwn) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString app = tmp.path() + "/app";
    QDir().mkpath(app);
    const struct {
        QStringList words;
        const char* told;
    } refused[] = {
        {{"-platform", "offscreen", "--bogus"}, "Option inconnue : --bogus."},
        {{"-platform", "offscreen", "--editon", "VK"}, "Option inconnue : --editon."},
        {{"-platform", "offscreen", "--app-dir"}, "L'option --app-dir attend une valeur (DOSSIER)."},
        {{"-platform", "offscreen", "--edition", "VK"}, "L'option --edition ne sert qu'avec --create-data DOSSIER."},
        {{"-platform", "offscreen", "--create-data", tmp.path() + "/data/", "--company"},
         "L'option --company attend une valeur (NOM)."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.words.join(' ').toStdString());
        const Started s = start(r.words, app);
        EXPECT_EQ(s.code, 2) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(r.told))) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains("Usage : zendaro")) << s.err.toStdString();
        EXPECT_FALSE(s.err.contains("platform")) << s.err.toStdString();
    }
    EXPECT_FALSE(QDir(tmp.path() + "/data").exists());
    EXPECT_EQ(QDir(app).entryList(QDir::Files).join(' ').toStdString(), "");
    // working lines, -platform among them
    const Started help = start({"--help"}, app);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.toStdString(), program::helpText().toStdString());
    const Started made = start({"-platform", "offscreen", "--create-data", tmp.path() + "/data/", "--edition", "VK",
                                "--company", "GARAGE MARTIN"},
                               app);
    EXPECT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_TRUE(QFile::exists(tmp.path() + "/data/zendaro.mdb"));
    EXPECT_TRUE(QFile::exists(app + "/CHEMIN.ZC"));
}

// A compaction's work copy cut short, left in a data folder: the start
// removes it as it opens that folder, before the login screen.
void leaveWorkCopy(const QString& dataFolder) {
    QFile junk(dataFolder + "new.mdb");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
}

// The folders the line names are those the program takes: --create-data=D
// (the "=" form) runs the data-folder command and ends, without the login
// screen; --app-dir APP and --app-dir=APP open the data folder of APP's
// CHEMIN.ZC, not that of ZENDARO_APP_DIR's.
TEST(CommandLine, TheStartTakesTheFoldersItsLineNames) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString app = tmp.path() + "/app", elsewhere = tmp.path() + "/elsewhere";
    const QString data = tmp.path() + "/data/", otherData = tmp.path() + "/otherdata/";
    for (const auto& [folder, appFolder] : {std::pair{data, app}, std::pair{otherData, elsewhere}}) {
        QDir().mkpath(appFolder);
        const Started made = start({"-platform", "offscreen", "--create-data=" + folder, "--edition=VK",
                                    "--app-dir=" + appFolder},
                                   elsewhere);
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        EXPECT_TRUE(made.out.contains("zendaro.mdb")) << made.out.toStdString();
        EXPECT_TRUE(QFile::exists(folder + "zendaro.mdb"));
        EXPECT_TRUE(QFile::exists(appFolder + "/CHEMIN.ZC"));
    }
    for (const QStringList& named : {QStringList{"--app-dir", app}, QStringList{"--app-dir=" + app}}) {
        SCOPED_TRACE(named.join(' ').toStdString());
        leaveWorkCopy(data);
        leaveWorkCopy(otherData);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("ZENDARO_APP_DIR"), elsewhere);
        env.insert(QStringLiteral("TMPDIR"), tmp.path());   // a single-instance lock of its own
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZENDARO_PROGRAM), QStringList{"-platform", "offscreen"} + named);
        ASSERT_TRUE(p.waitForStarted());
        // the login screen waits for its password: the program is stopped once
        // one of the folders has lost its work copy
        QElapsedTimer waited;
        waited.start();
        while (QFile::exists(data + "new.mdb") && QFile::exists(otherData + "new.mdb") && waited.elapsed() < 30000 &&
               p.state() == QProcess::Running)
            QThread::msleep(50);
        QThread::msleep(200);
        const bool running = p.state() == QProcess::Running;
        p.kill();
        p.waitForFinished();
        EXPECT_TRUE(running) << p.readAllStandardError().toStdString();
        EXPECT_FALSE(QFile::exists(data + "new.mdb"));
        EXPECT_TRUE(QFile::exists(otherData + "new.mdb"));
    }
}

} // namespace
