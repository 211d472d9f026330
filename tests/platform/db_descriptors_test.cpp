// The engine's locks on a file are the process's (fcntl): closing any
// descriptor of the file drops them all, whichever descriptor took them. So
// what this program opens and closes of a data file beside a connection
// still open (another connection's presence, a read of the file's header)
// must leave that connection's locks as they were, as another program sees
// them: this test program run again, as that program, by the test below.
#include "platform/db/db.h"
#include "support/workstation.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace db;

namespace {

const char* const kOtherFile = "ZENDARO_OTHER_PROGRAM_FILE";
const char* const kOtherWhat = "ZENDARO_OTHER_PROGRAM_DOES";

// What another program answers once it has done `what` on the file and closed
// it: "open" opens and reads it, "lock" tries to take it whole without
// waiting ("taken" or "busy"), "count" counts the rows of its table t.
std::string otherProgram(const QString& file, const QString& what) {
    QProcess child;
    test_support::startAsOtherWorkstation(child, "Descriptors.AnotherProgram", {{kOtherFile, file}, {kOtherWhat, what}});
    if (!child.waitForFinished(30000)) return "no answer";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype at = out.indexOf(QLatin1String("ANSWER="));
    return at < 0 ? "no answer" : out.mid(at + 7).section(QLatin1Char('\n'), 0, 0).toStdString();
}

std::string answerOf(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "error";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

} // namespace

TEST(Descriptors, AnotherProgram) {
    const QString file = qEnvironmentVariable(kOtherFile);
    if (file.isEmpty()) GTEST_SKIP() << "run by ADescriptorClosedBesideAnOpenConnectionLeavesItsLocks";
    const QString what = qEnvironmentVariable(kOtherWhat);
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(h, 0);
    std::string answer;
    if (what == QLatin1String("open")) {
        answer = answerOf(h, "SELECT count(*) FROM sqlite_master");
    } else if (what == QLatin1String("lock")) {
        const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        answer = rc == SQLITE_OK ? "taken" : (rc & 0xff) == SQLITE_BUSY ? "busy" : "error";
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        answer = answerOf(h, "SELECT count(*) FROM t");
    }
    sqlite3_close_v2(h);
    std::printf("ANSWER=%s\n", answer.c_str());
    std::fflush(stdout);
}

TEST(Descriptors, ADescriptorClosedBesideAnOpenConnectionLeavesItsLocks) {
    enum class Kept { Connection, EngineHold };
    enum class Beside { SecondConnection, HeaderRead };
    const struct {
        const char* name;
        bool wal;       // the file in WAL mode, as another tool left it
        Kept kept;      // what stays open: a connection of the layer (inside a write in rollback mode), or a hold
        Beside beside;  // what is opened and closed meanwhile
    } cases[] = {
        {"a second connection closed, in WAL mode", true, Kept::Connection, Beside::SecondConnection},
        {"a second connection closed inside a write", false, Kept::Connection, Beside::SecondConnection},
        {"the header read inside a write", false, Kept::Connection, Beside::HeaderRead},
        {"a connection closed beside a hold of the engine's own", false, Kept::EngineHold, Beside::SecondConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("vente.mdb");
        Database::openOrCreate(path)->execute("CREATE TABLE t (v INTEGER)");
        if (c.wal) {
            // put in WAL mode by another tool, which closed it
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            ASSERT_EQ(answerOf(h, "PRAGMA journal_mode = WAL"), "wal");
            sqlite3_close_v2(h);
        }
        DatabasePtr kept;
        std::optional<Transaction> write;
        std::unique_ptr<FileHold> hold;
        if (c.kept == Kept::Connection) {
            kept = Database::open(path);
            for (int i = 0; i < 10; ++i) kept->execute("INSERT INTO t VALUES (?)", {i});
            if (!c.wal) {
                write.emplace(*kept);
                kept->execute("INSERT INTO t VALUES (10)");
            }
        } else {
            hold = std::make_unique<FileHold>(path);
        }

        if (c.beside == Beside::SecondConnection)
            EXPECT_EQ(Database::open(path)->scalar("SELECT count(*) FROM t").toInt(), c.kept == Kept::Connection ? 10 : 0);
        else
            EXPECT_FALSE(inWalMode(path));

        if (c.wal) {
            // Another program that opens and closes the file is not the last
            // to have it open: the -wal stays, with the rows written after.
            EXPECT_EQ(otherProgram(path, "open"), "1");
            EXPECT_TRUE(QFileInfo::exists(path + "-wal"));
            EXPECT_TRUE(QFileInfo::exists(path + "-shm"));
            for (int i = 10; i < 20; ++i) kept->execute("INSERT INTO t VALUES (?)", {i});
            EXPECT_EQ(otherProgram(path, "count"), "20");
        } else {
            // The write, or the hold, keeps the file from another program.
            EXPECT_EQ(otherProgram(path, "lock"), "busy");
        }
        write.reset();
        hold.reset();
        kept.reset();
        EXPECT_EQ(otherProgram(path, "lock"), "taken");
    }
}
