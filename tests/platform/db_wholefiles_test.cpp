// Whole database files put in place of others by a rename, beside another
// program that keeps a file in WAL mode: the rows of a file live partly in
// its -wal, which belongs to that file alone. A target another program holds
// so is never replaced under it; one left so by a program gone without
// closing it is first taken out of WAL mode, so that no -wal of the old file
// stays beside its copy.
#include "platform/db/db.h"
#include "platform/db/filecopies.h"
#include "support/wal_holder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace db;
using test_support::bytesOf;
using test_support::WalHolder;

namespace {

// A file whose table t holds `rows` rows `value`.
void fileOf(const QString& path, const QString& value, int rows = 3) {
    DatabasePtr d = Database::openOrCreate(path);
    d->execute("CREATE TABLE t (v TEXT)");
    for (int i = 0; i < rows; ++i) d->execute("INSERT INTO t VALUES (?)", {value});
}

// What a file reads as through the layer: its rows of t, and whether the
// table of the program that held it is there.
std::string readAs(const QString& path) {
    DatabasePtr d = Database::open(path);
    const QString rows = d->scalar("SELECT group_concat(v) FROM t").toString();
    const bool held = d->tableExists("held");
    return (rows + (held ? " +held" : "") + " " + d->scalar("PRAGMA integrity_check").toString()).toStdString();
}

TEST(WholeFiles, AFileAnotherProgramHoldsInWalModeIsNeverReplacedUnderIt) {
    const struct {
        const char* what;
        std::function<void(const QString& source, const QString& target, const QString& other)> replace;
        const char* alsoTold;   // after the sentence that names the target
    } cases[] = {
        {"a whole file copied", [](const QString& s, const QString& t, const QString&) { copyDatabaseFile(s, t); }, ""},
        {"whole files copied together",
         [](const QString& s, const QString& t, const QString& other) {
             copyDatabaseFilesTogether({{s, other}, {s, t}});
         },
         " Aucun des fichiers zendaro.mdb, vente.mdb n'a été remplacé."},
        {"a copy written out and put in place",
         [](const QString& s, const QString& t, const QString&) {
             writeDatabaseCopy(s, t + ".new");
             putCopyInPlaceForGood(t + ".new", t);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString source = dir.filePath("copie.mdb"), target = dir.filePath("vente.mdb"),
                      other = dir.filePath("zendaro.mdb");
        fileOf(source, "copy");
        fileOf(target, "before");
        fileOf(other, "other");
        const QByteArray otherBefore = bytesOf(other);
        {
            WalHolder program(target);
            ASSERT_TRUE(program.ready());
            EXPECT_TRUE(heldByAnotherConnection(target));
            const QByteArray before = bytesOf(target), walBefore = bytesOf(target + "-wal");
            try {
                c.replace(source, target, other);
                ADD_FAILURE() << "replaced under the program that holds it";
            } catch (const PlainError& e) {
                EXPECT_EQ(e.number(), errLocked);
                EXPECT_EQ(e.description().toStdString(), (openElsewhereText(target) + c.alsoTold).toStdString());
            }
            // as it was, the other program's rows with it
            EXPECT_EQ(bytesOf(target), before);
            EXPECT_EQ(bytesOf(target + "-wal"), walBefore);
            EXPECT_TRUE(QFileInfo::exists(target + "-shm"));
            EXPECT_EQ(program.heldRows(), 200);
            EXPECT_EQ(program.integrity(), "ok");
            EXPECT_EQ(bytesOf(other), otherBefore);
            EXPECT_EQ(QDir(dir.path()).entryList({"*.tmp", "*.new"}, QDir::Files).join(' ').toStdString(), "");
            program.killed();
        }
        // Gone without closing the file: its rows in the -wal and -shm left
        // beside it. The check leaves them; the copy put in place takes the
        // file out of WAL mode first, and the next opening reads the copy.
        ASSERT_TRUE(QFileInfo::exists(target + "-wal"));
        EXPECT_FALSE(heldByAnotherConnection(target));
        EXPECT_TRUE(QFileInfo::exists(target + "-wal"));
        c.replace(source, target, other);
        EXPECT_FALSE(QFileInfo::exists(target + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(target + "-shm"));
        EXPECT_EQ(readAs(target), "copy,copy,copy ok");
    }
}

// A copy of a file in WAL mode is read through the engine: it holds the rows
// committed in the file's -wal, not the file's bytes alone.
TEST(WholeFiles, ACopyOfAFileInWalModeHoldsTheRowsOfItsWal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("vente.mdb"), copy = dir.filePath("copie/vente.mdb");
    QDir().mkpath(dir.filePath("copie"));
    fileOf(source, "sent");
    WalHolder program(source);
    ASSERT_TRUE(program.ready());
    copyDatabaseFile(source, copy);
    EXPECT_EQ(readAs(copy), "sent,sent,sent +held ok");
    EXPECT_EQ(Database::open(copy)->scalar("SELECT count(*) FROM held").toInt(), 200);
}

} // namespace
