// What a workstation killed in the middle of a write leaves in the data
// folder, and what may be taken away of it: the hot journals are rolled back,
// the super-journals no journal names any more removed, never a file another
// connection holds. The kills are real: a copy of this program commits over
// two files and is killed (SIGKILL) at a chosen point of the commit.
#include "platform/db/db.h"
#include "support/journals.h"
#include "support/workstation.h"
#include "platform/db/sync.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

using namespace db;

namespace {

// ---------------------------------------------------------------- the killed workstation
// A file layer over the engine's own that kills the process at one point of
// a commit over two files: once the super-journal is written ("listed": the
// two journals do not name it yet), or as the second file's journal is given
// its name, the first file's journal naming it and its pages written ("half").
struct KillPoint {
    sqlite3_vfs vfs;
    sqlite3_vfs* real = nullptr;
    QByteArray mode;
    QByteArray second;   // the journal of the second file
    bool superOpened = false;
};
KillPoint g_kill;

struct KillFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool super, second;
};

int kClose(sqlite3_file* f) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xClose(k->real);
}
int kRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xRead(k->real, b, n, o);
}
int kWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    auto* k = reinterpret_cast<KillFile*>(f);
    if (k->second && g_kill.superOpened && g_kill.mode == "half") std::raise(SIGKILL);
    return k->real->pMethods->xWrite(k->real, b, n, o);
}
int kTruncate(sqlite3_file* f, sqlite3_int64 s) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xTruncate(k->real, s);
}
int kSync(sqlite3_file* f, int flags) {
    auto* k = reinterpret_cast<KillFile*>(f);
    const int rc = k->real->pMethods->xSync(k->real, flags);
    if (k->super && g_kill.mode == "listed") std::raise(SIGKILL);
    return rc;
}
int kSize(sqlite3_file* f, sqlite3_int64* s) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xFileSize(k->real, s);
}
int kLock(sqlite3_file* f, int l) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xLock(k->real, l);
}
int kUnlock(sqlite3_file* f, int l) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xUnlock(k->real, l);
}
int kReserved(sqlite3_file* f, int* r) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xCheckReservedLock(k->real, r);
}
int kControl(sqlite3_file* f, int op, void* a) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xFileControl(k->real, op, a);
}
int kSector(sqlite3_file* f) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xSectorSize(k->real);
}
int kDevice(sqlite3_file* f) {
    auto* k = reinterpret_cast<KillFile*>(f);
    return k->real->pMethods->xDeviceCharacteristics(k->real);
}
const sqlite3_io_methods kKillMethods = {1,      kClose, kRead,     kWrite,    kTruncate, kSync,  kSize,
                                         kLock,  kUnlock, kReserved, kControl, kSector,   kDevice};

int kOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* k = reinterpret_cast<KillFile*>(f);
    k->real = reinterpret_cast<sqlite3_file*>(k + 1);
    k->super = (flags & SQLITE_OPEN_SUPER_JOURNAL) != 0;
    k->second = name && g_kill.second == name;
    if (k->super) g_kill.superOpened = true;
    const int rc = g_kill.real->xOpen(g_kill.real, name, k->real, flags, outFlags);
    k->base.pMethods = k->real->pMethods ? &kKillMethods : nullptr;
    return rc;
}

// Two files of a folder, each with one row "old".
void makeFiles(const QString& folder) {
    for (const char* name : {"zendaro.mdb", "vente.mdb"}) {
        DatabasePtr d = Database::openOrCreate(folder + "/" + name);
        d->execute("CREATE TABLE t (v TEXT)");
        d->execute("INSERT INTO t VALUES ('old')");
    }
}

// Commits "new" into both files in one transaction, as a line save does
// (the main file and an attached one), in a process killed during the commit.
void killedCommit(const QString& folder, const QByteArray& mode) {
    QProcess child;
    test_support::startAsOtherWorkstation(child, "EngineLeftovers.KilledWorkstation",
                                          {{"ZENDARO_KILLED_COMMIT", folder}, {"ZENDARO_KILL_POINT", QString::fromLatin1(mode)}});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
}

QStringList superJournals(const QString& folder) { return QDir(folder).entryList({"*-mj*"}, QDir::Files); }
using test_support::hotJournals;
using test_support::journals;

QString value(const QString& file) { return Database::open(file)->scalar("SELECT v FROM t").toString(); }

class EngineLeftovers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        makeFiles(folder);
    }
    QTemporaryDir dir;
    QString folder;
};

TEST_F(EngineLeftovers, KilledWorkstation) {
    const QString in = qEnvironmentVariable("ZENDARO_KILLED_COMMIT");
    if (in.isEmpty()) GTEST_SKIP() << "run by the tests of a killed commit";
    // The program writes through to the disk.
    setSyncedWritesForTests(true);
    g_kill.real = sqlite3_vfs_find(nullptr);
    g_kill.vfs = *g_kill.real;
    g_kill.vfs.zName = "killed";
    g_kill.vfs.szOsFile = int(sizeof(KillFile)) + g_kill.real->szOsFile;
    g_kill.vfs.xOpen = kOpen;
    g_kill.mode = qgetenv("ZENDARO_KILL_POINT");
    g_kill.second = QFile::encodeName(QFileInfo(in + "/vente.mdb").canonicalFilePath()) + "-journal";
    sqlite3_vfs_register(&g_kill.vfs, 1);
    DatabasePtr d = Database::open(in + "/zendaro.mdb");
    d->attach(in + "/vente.mdb", "vente");
    Transaction write(*d);
    d->execute("UPDATE t SET v = 'new'");
    d->execute("UPDATE vente.t SET v = 'new'");
    write.commit();
    FAIL() << "the commit went through";
}

// Killed once the super-journal was written: the two journals do not name it
// and each is rolled back alone; the engine never removes that super-journal.
TEST_F(EngineLeftovers, ASuperJournalNoJournalNamesIsRemovedAfterTheRollbacks) {
    killedCommit(folder, "listed");
    ASSERT_EQ(superJournals(folder).size(), 1);
    ASSERT_EQ(journals(folder).size(), 2);
    const QString super = superJournals(folder).front();
    EXPECT_TRUE(super.startsWith("zendaro.mdb-mj"));
    EXPECT_EQ(removeEngineLeftovers(folder), QStringList{super});
    EXPECT_TRUE(superJournals(folder).isEmpty());
    EXPECT_TRUE(hotJournals(folder).isEmpty());
    EXPECT_EQ(value(folder + "/zendaro.mdb"), "old");
    EXPECT_EQ(value(folder + "/vente.mdb"), "old");
}

// Killed half-way through the commit: the first file's journal names the
// super-journal and its new page is written, the second file is untouched.
// The super-journal decides the first journal's rollback: removed first, the
// first file would keep its half of the transaction.
TEST_F(EngineLeftovers, AHalfCommitIsRolledBackWholeBeforeItsSuperJournalGoes) {
    killedCommit(folder, "half");
    ASSERT_EQ(superJournals(folder).size(), 1);
    ASSERT_EQ(hotJournals(folder), QStringList{"zendaro.mdb-journal"});
    removeEngineLeftovers(folder);
    EXPECT_TRUE(superJournals(folder).isEmpty());
    EXPECT_TRUE(hotJournals(folder).isEmpty());
    EXPECT_EQ(value(folder + "/zendaro.mdb"), "old");
    EXPECT_EQ(value(folder + "/vente.mdb"), "old");
}

// A file the super-journal lists is held by another connection (a commit of
// another workstation in progress): the super-journal stays, and goes once
// the file is free.
TEST_F(EngineLeftovers, ASuperJournalWhoseFileIsHeldStays) {
    killedCommit(folder, "listed");
    const QStringList before = superJournals(folder);
    ASSERT_EQ(before.size(), 1);
    {
        FileHold other(folder + "/vente.mdb");
        EXPECT_TRUE(removeEngineLeftovers(folder).isEmpty());
        EXPECT_EQ(superJournals(folder), before);
    }
    EXPECT_EQ(removeEngineLeftovers(folder), before);
}

// What is no super-journal of the engine, or lists nothing yet, stays.
TEST_F(EngineLeftovers, OnlyTheEnginesOwnSuperJournalsWithTheirListGo) {
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    const QByteArray listed = QFile::encodeName(folder + "/zendaro.mdb-journal") + '\0' +
                              QFile::encodeName(folder + "/vente.mdb-journal") + '\0';
    write("zendaro.mdb-mj0A1B2C9D4", listed);      // the engine's: removed
    write("zendaro.mdb-mj0A1B2C9E5", QByteArray());   // nothing listed yet: a commit may be writing it
    write("zendaro.mdb-mjnotes.txt", listed);         // not a name the engine gives
    write("vente.mdb-mj0A1B2C9F6", QFile::encodeName(folder + "/vente.mdb-journal") + '\0' +
                                       QFile::encodeName("/no/such/folder/local.mdb-journal") + '\0');   // a folder unseen
    EXPECT_EQ(removeEngineLeftovers(folder), QStringList{"zendaro.mdb-mj0A1B2C9D4"});
    EXPECT_EQ(superJournals(folder),
              (QStringList{"vente.mdb-mj0A1B2C9F6", "zendaro.mdb-mj0A1B2C9E5", "zendaro.mdb-mjnotes.txt"}));
}

// ---------------------------------------------------------------- a work copy
TEST_F(EngineLeftovers, AWorkCopyGoesUnlessAConnectionHoldsIt) {
    const QString copy = folder + "/new.mdb";
    Database::open(folder + "/zendaro.mdb")->execute("VACUUM INTO ?", {copy});
    {
        FileHold compaction(copy);
        EXPECT_TRUE(heldByAnotherConnection(copy));
        EXPECT_FALSE(removeUnheldDatabase(copy));
        EXPECT_TRUE(QFileInfo::exists(copy));
        // readers go on meanwhile
        EXPECT_EQ(value(copy), "old");
    }
    EXPECT_TRUE(removeUnheldDatabase(copy));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(removeUnheldDatabase(copy));   // nothing left to remove
    // A copy cut short, no database at all: no one's.
    QFile cut(copy);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(QByteArray(700, 'x'));
    cut.close();
    EXPECT_TRUE(removeUnheldDatabase(copy));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_THROW(FileHold gone(copy), RuntimeError);
}

// While the engine writes a copy, the copy is held: a workstation starting
// then leaves it alone.
TEST_F(EngineLeftovers, ACopyBeingWrittenIsHeld) {
    const QString copy = folder + "/new.mdb";
    DatabasePtr d = Database::open(folder + "/zendaro.mdb");
    d->execute("PRAGMA cache_size = 5");   // the copy's pages are written as it goes
    for (int i = 0; i < 200; ++i) d->execute("INSERT INTO t VALUES (?)", {QString(200, QChar('a' + i % 26))});
    struct Seen {
        QString copy;
        int checks = 0, held = 0;
    } seen{copy};
    sqlite3_progress_handler(
        d->handle(), 50,
        [](void* p) {
            auto* s = static_cast<Seen*>(p);
            if (QFileInfo(s->copy).size() > 0 && s->checks < 5) {
                ++s->checks;
                if (!removeUnheldDatabase(s->copy)) ++s->held;
            }
            return 0;
        },
        &seen);
    d->execute("VACUUM INTO ?", {copy});
    sqlite3_progress_handler(d->handle(), 0, nullptr, nullptr);
    ASSERT_GT(seen.checks, 0);
    EXPECT_EQ(seen.held, seen.checks);
    EXPECT_EQ(Database::open(copy)->scalar("SELECT count(*) FROM t").toInt(), 201);
}

} // namespace
