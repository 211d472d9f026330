// A write that fills the disk: by the time its error reaches the caller (who
// tells the user), the engine has rolled the write back on disk, so no live
// journal is left beside the files and each file, read alone (a reader that
// may not write, a backup made by copying the files), holds what it held
// before the write.
#include "platform/db/db.h"
#include "platform/db/fulldisk.h"
#include "support/journals.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace db;

namespace {

constexpr int kRows = 300;

// A file whose table t holds kRows rows "old", each long enough that they
// fill many pages.
void makeFile(const QString& path) {
    DatabasePtr d = Database::openOrCreate(path);
    d->execute("CREATE TABLE t (v TEXT)");
    Transaction tx(*d);
    for (int i = 0; i < kRows; ++i) d->execute("INSERT INTO t VALUES (?)", {"old" + QString(1000, QChar('.'))});
    tx.commit();
}

// Rewrites every row in place, then adds rows until the disk is full: the
// pages rewritten are written back into the file before the end, when the
// engine's cache spills.
void rewriteAndGrow(Database& d, const QString& schema) {
    const QString t = schema + ".t";
    d.execute("UPDATE " + t + " SET v = 'new' || substr(v, 4)");
    for (int i = 0; i < 4000; ++i) d.execute("INSERT INTO " + t + " VALUES (?)", {"new" + QString(1000, QChar('+'))});
}

// Where the user is told, the connection still open: no live journal, and
// each file read alone, or a copy of it alone, holds what it held before the
// write (`before`: each file's name and what it read as alone).
void expectUndoneOnDisk(const QString& folder, const QMap<QString, QString>& before) {
    EXPECT_EQ(test_support::hotJournals(folder).join(", ").toStdString(), "");
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(test_support::readAlone(folder + "/" + it.key()).toStdString(), it.value().toStdString());
        EXPECT_EQ(test_support::readCopyAlone(folder + "/" + it.key()).toStdString(), it.value().toStdString());
    }
}

TEST(FullDisk, AFailedWriteIsRolledBackOnDiskBeforeItsErrorIsTold) {
    QMap<QString, QString> before;
    struct Case {
        const char* what;
        std::function<void(Database&)> write;
    };
    const Case cases[] = {
        {"a transaction on one file",
         [](Database& d) {
             Transaction tx(d);
             rewriteAndGrow(d, "main");
             tx.commit();
         }},
        {"a transaction over two files",
         [](Database& d) {
             Transaction tx(d);
             d.execute("UPDATE vente.t SET v = 'new' || substr(v, 4)");
             rewriteAndGrow(d, "main");
             tx.commit();
         }},
        {"a transaction inside another",
         [](Database& d) {
             Transaction outer(d);
             d.execute("UPDATE vente.t SET v = 'new' || substr(v, 4)");
             Transaction inner(d);
             rewriteAndGrow(d, "main");
             inner.commit();
             outer.commit();
         }},
        {"told while its transaction is still open",
         [&](Database& d) {
             Transaction tx(d);
             try {
                 d.execute("UPDATE vente.t SET v = 'new' || substr(v, 4)");
                 rewriteAndGrow(d, "main");
             } catch (const RuntimeError&) {
                 expectUndoneOnDisk(QFileInfo(d.path()).absolutePath(), before);
                 throw;
             }
             tx.commit();
         }},
        {"one statement without a transaction",
         [](Database& d) { d.execute("UPDATE main.t SET v = 'new' || substr(v, 4) || printf('%.4000c', '+')"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString zendaro = dir.filePath("zendaro.mdb"), vente = dir.filePath("vente.mdb");
        makeFile(zendaro);
        makeFile(vente);
        before = {{"zendaro.mdb", test_support::readAlone(zendaro)}, {"vente.mdb", test_support::readAlone(vente)}};
        ASSERT_TRUE(before["zendaro.mdb"].startsWith("t 300 ")) << before["zendaro.mdb"].toStdString();
        // Room for the journals of the pages rewritten, not for the rows added.
        simulateFullDisk(dir.path(), 1024 * 1024);
        int number = 0;
        QString told;
        try {
            DatabasePtr d = Database::open(zendaro);
            d->attach(vente, "vente");
            d->execute("PRAGMA main.cache_size = -64");
            d->execute("PRAGMA vente.cache_size = -64");
            try {
                c.write(*d);
            } catch (const RuntimeError& e) {
                // Where the user is told, the connection still open.
                number = e.number();
                told = e.description();
                expectUndoneOnDisk(dir.path(), before);
            }
        } catch (...) {
            endFullDisk();
            throw;
        }
        endFullDisk();
        EXPECT_EQ(number, errDiskFull) << told.toStdString();
        EXPECT_TRUE(told.startsWith("Le disque de ")) << told.toStdString();
        // The program goes on with the files: they read and write as before.
        EXPECT_EQ(test_support::hotJournals(dir.path()).join(", ").toStdString(), "");
        DatabasePtr d = Database::open(zendaro);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM t WHERE v LIKE 'old%'").toInt(), kRows);
        d->execute("DELETE FROM t WHERE rowid > ?", {kRows - 1});
        EXPECT_TRUE(test_support::readAlone(zendaro).startsWith("t 299 ")) << test_support::readAlone(zendaro).toStdString();
    }
}

} // namespace
