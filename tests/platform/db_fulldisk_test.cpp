// A write that fills the disk: by the time its error reaches the caller (who
// tells the user), the engine has rolled the write back on disk, so no live
// journal is left beside the files and each file, read alone (a reader that
// may not write, a backup made by copying the files), holds what it held
// before the write.
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/db/fulldisk.h"
#include "support/journals.h"
#include "support/wal_holder.h"

#include <sqlite3.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <stdexcept>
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

// Two files, zendaro.mdb and vente.mdb, in a folder of their own, and what
// each reads as alone before the disk fills up.
struct TwoFiles {
    TwoFiles() {
        makeFile(zendaro);
        makeFile(vente);
        before = {{"zendaro.mdb", test_support::readAlone(zendaro)}, {"vente.mdb", test_support::readAlone(vente)}};
    }
    QTemporaryDir dir;
    const QString zendaro = dir.filePath("zendaro.mdb"), vente = dir.filePath("vente.mdb");
    QMap<QString, QString> before;
};

// The disk of the folder fills up for as long as it lives.
struct FullDiskFor {
    FullDiskFor(const QString& folder, long long room, FullDiskKind kind = FullDiskKind::Everything) {
        simulateFullDisk(folder, room, kind);
    }
    ~FullDiskFor() { endFullDisk(); }
};

// A connection to zendaro.mdb with vente.mdb attached, each keeping few pages
// in memory so that a large write reaches the files before its end.
DatabasePtr openBoth(const TwoFiles& f) {
    DatabasePtr d = Database::open(f.zendaro);
    d->attach(f.vente, "vente");
    d->execute("PRAGMA main.cache_size = -64");
    d->execute("PRAGMA vente.cache_size = -64");
    return d;
}

// Room for the journals of the pages rewritten, not for the rows added.
constexpr long long kRoom = 1024 * 1024;

QString fullText(const QString& folder, const QString& files) {
    return "Le disque de " + QDir::toNativeSeparators(folder) + " est plein : " + files +
           " n'a pas pu être écrit ; rien n'y a été enregistré par cette opération.";
}

// Each row of main.t rewritten where it stands, growing as it goes.
const char* const kGrowRow = "UPDATE main.t SET v = 'new' || substr(v, 4) || printf('%.3000c', '+') WHERE rowid = ?";

TEST(FullDisk, AFailedWriteIsRolledBackOnDiskBeforeItsErrorIsTold) {
    QMap<QString, QString> before;
    struct Case {
        const char* what;
        std::function<void(Database&)> write;
        const char* named;   // the files the message names: those written, once each
    };
    const Case cases[] = {
        {"a transaction on one file",
         [](Database& d) {
             Transaction tx(d);
             rewriteAndGrow(d, "main");
             tx.commit();
         },
         "zendaro.mdb"},
        {"a transaction over two files",
         [](Database& d) {
             Transaction tx(d);
             d.execute("UPDATE vente.t SET v = 'new' || substr(v, 4)");
             rewriteAndGrow(d, "main");
             tx.commit();
         },
         "zendaro.mdb ou vente.mdb"},
        {"a transaction inside another",
         [](Database& d) {
             Transaction outer(d);
             d.execute("UPDATE vente.t SET v = 'new' || substr(v, 4)");
             Transaction inner(d);
             rewriteAndGrow(d, "main");
             inner.commit();
             outer.commit();
         },
         "zendaro.mdb ou vente.mdb"},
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
         },
         "zendaro.mdb ou vente.mdb"},
        // Walks over the rows still open when the write fails: their
        // statements hold pages of the file. The walk reads vente.mdb too,
        // which is not written.
        {"a walk whose rows are rewritten and grow as it reads them",
         [](Database& d) {
             Transaction tx(d);
             Cursor c(d.shared_from_this(), "SELECT rowid FROM main.t WHERE rowid IN (SELECT rowid FROM vente.t)");
             while (c.next()) d.execute(kGrowRow, {c.value(0)});
             tx.commit();
         },
         "zendaro.mdb"},
        {"rows handed one by one to a write",
         [](Database& d) {
             Transaction tx(d);
             eachRow(d, "SELECT rowid FROM main.t", {},
                     [&](sqlite3_stmt* st) { d.execute(kGrowRow, {sqlite3_column_int64(st, 0)}); });
             tx.commit();
         },
         "zendaro.mdb"},
        {"one statement without a transaction",
         [](Database& d) { d.execute("UPDATE main.t SET v = 'new' || substr(v, 4) || printf('%.4000c', '+')"); },
         "zendaro.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoFiles files;
        ASSERT_TRUE(files.dir.isValid());
        before = files.before;
        ASSERT_TRUE(before["zendaro.mdb"].startsWith("t 300 ")) << before["zendaro.mdb"].toStdString();
        int number = 0;
        QString told;
        {
            FullDiskFor full(files.dir.path(), kRoom);
            DatabasePtr d = openBoth(files);
            try {
                c.write(*d);
            } catch (const RuntimeError& e) {
                // Where the user is told, the connection still open.
                number = e.number();
                told = e.description();
                expectUndoneOnDisk(files.dir.path(), before);
            }
        }
        EXPECT_EQ(number, errDiskFull) << told.toStdString();
        EXPECT_EQ(told.toStdString(), fullText(files.dir.path(), c.named).toStdString());
        // The program goes on with the files: they read and write as before.
        EXPECT_EQ(test_support::hotJournals(files.dir.path()).join(", ").toStdString(), "");
        DatabasePtr d = Database::open(files.zendaro);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM t WHERE v LIKE 'old%'").toInt(), kRows);
        d->execute("DELETE FROM t WHERE rowid > ?", {kRows - 1});
        EXPECT_TRUE(test_support::readAlone(files.zendaro).startsWith("t 299 "))
            << test_support::readAlone(files.zendaro).toStdString();
    }
}

// After a full disk caught inside a Transaction, the Transaction's work is
// undone: nothing more of it is written, neither a write made after the
// failure (which would otherwise be committed on its own) nor its commit.
TEST(FullDisk, ATransactionUndoneByAFullDiskWritesNothingMore) {
    TwoFiles files;
    ASSERT_TRUE(files.dir.isValid());
    const auto expectRefused = [](const std::function<void()>& step) {
        try {
            step();
            ADD_FAILURE() << "not refused";
        } catch (const PlainError& e) {
            EXPECT_EQ(e.number(), errDiskFull);
            EXPECT_TRUE(e.description().startsWith("Le disque s'est rempli pendant cette opération : tout ce qu'elle "
                                                   "avait écrit a été annulé"))
                << e.description().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a plain refusal: " << e.what();
        }
    };
    {
        std::optional<FullDiskFor> full(std::in_place, files.dir.path(), kRoom);
        DatabasePtr d = openBoth(files);
        auto outer = std::make_unique<Transaction>(*d);
        Transaction tx(*d);
        EXPECT_THROW(rewriteAndGrow(*d, "main"), RuntimeError);
        EXPECT_TRUE(d->undoneByFullDisk());
        // Room again (the user freed some while the message showed): the
        // refusals are the Transaction's, not the disk's.
        full.reset();
        SCOPED_TRACE("after the full disk");
        expectRefused([&] { d->execute("INSERT INTO vente.t VALUES ('after')"); });
        expectRefused([&] { d->execute("UPDATE main.t SET v = 'after' WHERE rowid = 1"); });
        expectRefused([&] { Transaction inner(*d); });
        expectRefused([&] { tx.commit(); });
        // The inner Transaction refused and done, the outer one still open:
        // no write of its own either.
        expectRefused([&] { d->execute("INSERT INTO vente.t VALUES ('after the inner commit')"); });
        expectRefused([&] { d->execute("UPDATE main.t SET v = 'after the inner commit' WHERE rowid = 2"); });
        expectRefused([&] { outer->commit(); });
        expectUndoneOnDisk(files.dir.path(), files.before);
        // Reading goes on.
        EXPECT_EQ(d->scalar("SELECT count(*) FROM vente.t").toInt(), kRows);
        outer.reset();
        // Once the Transaction has ended, the connection writes again.
        EXPECT_FALSE(d->undoneByFullDisk());
        Transaction next(*d);
        d->execute("INSERT INTO vente.t VALUES ('next')");
        next.commit();
    }
    EXPECT_EQ(test_support::hotJournals(files.dir.path()).join(", ").toStdString(), "");
    EXPECT_EQ(test_support::readAlone(files.zendaro).toStdString(), files.before["zendaro.mdb"].toStdString());
    DatabasePtr d = Database::open(files.vente);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM t").toInt(), kRows + 1);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM t WHERE v LIKE 'after%'").toInt(), 0);
}

// Head office's folder "data" and a site's "data72" beside it, each on a
// disk of its own: the message names the disk whose write was refused and
// the files the failed write was writing there, and that disk alone, even
// when the other disk has far less room left (400 KB from full, none of its
// writes refused). Where it names both folders (one disk for both), a name
// both of them hold is given with its folder.
TEST(FullDisk, TheMessageNamesTheDiskThatFilledAndItsFiles) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString hq = root.filePath("data"), site = root.filePath("data72");
    ASSERT_TRUE(QDir().mkpath(hq) && QDir().mkpath(site));
    for (const QString& file : {hq + "/zendaro.mdb", site + "/extract.mdb", site + "/zendaro.mdb"}) makeFile(file);
    const QString hqFiles = hq + "/zendaro.mdb", siteFiles = site + "/extract.mdb";
    constexpr long long kNearlyFull = 400 * 1024;
    struct Case {
        const char* what;
        QString full;         // the folder whose disk fills
        QString nearlyFull;   // a folder on another disk 400 KB from full ("" none)
        const char* grows;    // the schema that grows past the room; the other gets one row changed
        QString told;
    };
    const auto text = [](const QString& folders, const QString& files) {
        return "Le disque de " + folders + " est plein : " + files +
               " n'a pas pu être écrit ; rien n'y a été enregistré par cette opération.";
    };
    const Case cases[] = {
        {"head office full", hq, "", "main", text(hq, "zendaro.mdb")},
        {"head office full, the site's disk nearly full", hq, site, "main", text(hq, "zendaro.mdb")},
        {"the site full", site, "", "x", text(site, "extract.mdb")},
        {"the site full, head office's disk nearly full", site, hq, "x", text(site, "extract.mdb")},
        {"one disk for both", root.path(), "", "main", text(hq + " ou de " + site, hqFiles + " ou extract.mdb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString told;
        {
            FullDiskFor full(c.full, kRoom);
            if (!c.nearlyFull.isEmpty()) simulateFullDisk(c.nearlyFull, kNearlyFull);
            DatabasePtr d = Database::open(hq + "/zendaro.mdb");
            d->attach(siteFiles, "x");
            d->attach(site + "/zendaro.mdb", "site");
            for (const char* schema : {"main", "x"}) d->execute(QString("PRAGMA %1.cache_size = -64").arg(schema));
            try {
                Transaction tx(*d);
                const QString other = QLatin1String(c.grows) == "main" ? "x" : "main";
                d->execute("UPDATE " + other + ".t SET v = 'new' || substr(v, 4) WHERE rowid = 1");
                EXPECT_EQ(d->scalar("SELECT count(*) FROM site.t").toInt(), kRows);   // read, not written
                rewriteAndGrow(*d, c.grows);
                tx.commit();
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), errDiskFull);
                told = e.description();
            }
        }
        EXPECT_EQ(told.toStdString(), c.told.toStdString());
        EXPECT_EQ(test_support::readAlone(hq + "/zendaro.mdb").left(6).toStdString(), "t 300 ");
    }
}

// A connection that wrote one file, its transaction over, and whose next
// write fails on the full disk at its very first page of another file: the
// message names the file of the write that failed, not the one before.
TEST(FullDisk, TheMessageNamesTheFileOfTheWriteThatFailedNotTheOneBefore) {
    struct Case {
        const char* what;
        std::function<void(Database&)> before;   // written to vente.mdb with room on the disk
    };
    const Case cases[] = {
        {"a transaction committed",
         [](Database& d) {
             Transaction tx(d);
             d.execute("UPDATE vente.t SET v = 'before' WHERE rowid = 1");
             tx.commit();
         }},
        {"a transaction rolled back",
         [](Database& d) {
             Transaction tx(d);
             d.execute("UPDATE vente.t SET v = 'before' WHERE rowid = 1");
         }},
        {"a write of its own", [](Database& d) { d.execute("UPDATE vente.t SET v = 'before' WHERE rowid = 1"); }},
    };
    for (const Case& c : cases) {
        for (const bool inTransaction : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? ", then a transaction" : ", then a write of its own"));
            TwoFiles files;
            ASSERT_TRUE(files.dir.isValid());
            QString told;
            {
                FullDiskFor full(files.dir.path(), 1LL << 30);
                DatabasePtr d = openBoth(files);
                c.before(*d);
                simulateFullDisk(files.dir.path(), 0);   // the disk fills meanwhile
                try {
                    if (inTransaction) {
                        Transaction tx(*d);
                        d->execute("UPDATE main.t SET v = 'after' WHERE rowid = 1");
                        tx.commit();
                    } else {
                        d->execute("UPDATE main.t SET v = 'after' WHERE rowid = 1");
                    }
                } catch (const RuntimeError& e) {
                    EXPECT_EQ(e.number(), errDiskFull);
                    told = e.description();
                }
            }
            EXPECT_EQ(told.toStdString(), fullText(files.dir.path(), "zendaro.mdb").toStdString());
            EXPECT_EQ(test_support::readAlone(files.zendaro).toStdString(), files.before["zendaro.mdb"].toStdString());
        }
    }
}

// A walk whose write met a full disk, the error caught inside the walk and
// the walk gone on: its statement was ended, so it stops with a plain
// message rather than read its rows again from the first.
TEST(FullDisk, AWalkWhoseWriteFilledTheDiskStopsRatherThanStartOver) {
    struct Case {
        const char* what;
        // Walks the rowids of main.t, `write` on each.
        std::function<void(Database&, const std::function<void(qint64)>& write)> walk;
    };
    const Case cases[] = {
        {"a cursor",
         [](Database& d, const std::function<void(qint64)>& write) {
             Cursor c(d.shared_from_this(), "SELECT rowid FROM main.t");
             try {
                 while (c.next()) write(qint64(c.number(0)));
             } catch (...) {
                 // Ended: no row, no more rows.
                 EXPECT_TRUE(c.atEnd());
                 EXPECT_FALSE(c.onRow());
                 EXPECT_THROW(c.value(0), RuntimeError);
                 EXPECT_FALSE(c.next());
                 throw;
             }
         }},
        {"rows handed one by one",
         [](Database& d, const std::function<void(qint64)>& write) {
             eachRow(d, "SELECT rowid FROM main.t", {}, [&](sqlite3_stmt* st) { write(sqlite3_column_int64(st, 0)); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoFiles files;
        ASSERT_TRUE(files.dir.isValid());
        FullDiskFor full(files.dir.path(), kRoom);
        DatabasePtr d = openBoth(files);
        Transaction tx(*d);
        int failures = 0;
        QList<qint64> walked;
        QString stopped;
        try {
            c.walk(*d, [&](qint64 rowid) {
                if (walked.contains(rowid)) throw std::logic_error("read again from the first row");
                walked << rowid;
                try {
                    d->execute(kGrowRow, {rowid});
                } catch (const RuntimeError& e) {
                    if (e.number() != errDiskFull) throw;
                    ++failures;   // passed over
                }
            });
        } catch (const PlainError& e) {
            stopped = e.description();
        }
        EXPECT_EQ(failures, 1);
        // The rows from the first up to the one whose write failed, once each.
        ASSERT_FALSE(walked.isEmpty());
        EXPECT_LT(walked.size(), kRows);
        EXPECT_EQ(walked.back(), walked.size());
        EXPECT_TRUE(stopped.startsWith("Le disque s'est rempli pendant cette opération : la lecture en cours a été "
                                       "arrêtée"))
            << stopped.toStdString();
        expectUndoneOnDisk(files.dir.path(), files.before);
    }
}

// A disk that, once full, takes no write at all: the journal cannot be
// played back. The message says so, and the program plays it back when it
// opens the file again with room on the disk.
TEST(FullDisk, AJournalThatCannotBePlayedBackIsTold) {
    TwoFiles files;
    ASSERT_TRUE(files.dir.isValid());
    QString told;
    {
        FullDiskFor full(files.dir.path(), kRoom, FullDiskKind::NoWriteOnceFull);
        DatabasePtr d = openBoth(files);
        try {
            Transaction tx(*d);
            rewriteAndGrow(*d, "main");
            tx.commit();
        } catch (const RuntimeError& e) {
            told = e.description();
        }
    }
    EXPECT_EQ(told.toStdString(), (fullText(files.dir.path(), "zendaro.mdb") +
                                   " Attention : zendaro.mdb n'a pas pu être remis en état sur le disque ; il le sera à "
                                   "sa prochaine ouverture par le programme. D'ici là, ne le copiez pas et ne l'ouvrez "
                                   "pas avec un autre programme.")
                                      .toStdString());
    EXPECT_EQ(test_support::hotJournals(files.dir.path()).join(", ").toStdString(), "zendaro.mdb-journal");
    DatabasePtr d = Database::open(files.zendaro);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM t WHERE v LIKE 'old%'").toInt(), kRows);
    expectUndoneOnDisk(files.dir.path(), files.before);
}

// A file that another program switched to WAL journal mode (the mode stays
// in the file) opens through the layer, reads and writes as before; a disk
// that fills while its WAL grows is told as for a rollback journal, and the
// next opening reads every row committed and none of the refused write.
TEST(FullDisk, AFileInWalModeIsReadWrittenAndFilledAsAnother) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("zendaro.mdb");
    makeFile(path);
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    const auto count = [&](Database& d, const char* like) {
        return d.scalar("SELECT count(*) FROM t WHERE v LIKE ?", {QString::fromLatin1(like)}).toInt();
    };
    {
        DatabasePtr d = Database::open(path);
        EXPECT_EQ(d->scalar("PRAGMA journal_mode").toString().toStdString(), "wal");
        EXPECT_EQ(count(*d, "old%"), kRows);
        Transaction tx(*d);
        d->execute("INSERT INTO t VALUES ('committed')");
        tx.commit();
        // a second connection reads what the first committed (the WAL's shared memory)
        EXPECT_EQ(count(*Database::open(path), "committed"), 1);
    }
    int number = 0;
    QString told;
    {
        FullDiskFor full(dir.path(), kRoom);
        DatabasePtr d = Database::open(path);
        d->execute("PRAGMA cache_size = -64");
        d->execute("INSERT INTO t VALUES ('committed on the filling disk')");
        try {
            Transaction tx(*d);
            rewriteAndGrow(*d, "main");
            tx.commit();
        } catch (const RuntimeError& e) {
            number = e.number();
            told = e.description();
        }
        // the connection goes on with what was committed
        EXPECT_EQ(count(*d, "committed%"), 2);
        EXPECT_EQ(count(*d, "new%"), 0);
    }
    EXPECT_EQ(number, errDiskFull) << told.toStdString();
    EXPECT_EQ(told.toStdString(), fullText(dir.path(), "zendaro.mdb").toStdString());
    DatabasePtr d = Database::open(path);
    EXPECT_EQ(d->scalar("PRAGMA journal_mode").toString().toStdString(), "wal");
    EXPECT_EQ(count(*d, "old%"), kRows);
    EXPECT_EQ(count(*d, "committed%"), 2);
    EXPECT_EQ(count(*d, "new%"), 0);
    EXPECT_EQ(d->scalar("PRAGMA integrity_check").toString().toStdString(), "ok");
}

// A file in WAL mode whose rows a program that stopped without closing it
// left in its -wal, its -shm gone: the engine makes the shared memory again
// as it opens the file, and grows it as the WAL grows. Where the disk has no
// room for it, the user is told the disk is full, naming it and the file
// (not that the file is no database, which would send him to a saved copy
// and lose the rows of the -wal); nothing is changed, and once room is freed
// the file opens with every row. A file that is no database is still told so.
TEST(FullDisk, ASharedMemoryTheDiskHasNoRoomForIsToldAsAFullDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("zendaro.mdb"), other = dir.filePath("vente.mdb");
    makeFile(path);
    {
        test_support::WalHolder program(path);
        ASSERT_TRUE(program.ready());
        program.killed();
    }
    ASSERT_TRUE(QFile::remove(path + "-shm"));
    {
        QFile junk(other);   // no database
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(8192, 'z'));
    }
    const QByteArray before = test_support::bytesOf(path), wal = test_support::bytesOf(path + "-wal");
    const auto toldOpening = [](const QString& file) {
        try {
            Database::open(file);
        } catch (const RuntimeError& e) {
            return std::make_pair(e.number(), e.description());
        }
        return std::make_pair(0, QString());
    };
    std::pair<int, QString> opened, junk;
    {
        FullDiskFor full(dir.path(), 0);
        opened = toldOpening(path);
        junk = toldOpening(other);
    }
    EXPECT_EQ(opened.first, errDiskFull) << opened.second.toStdString();
    EXPECT_EQ(opened.second.toStdString(), ("Le disque de " + QDir::toNativeSeparators(dir.path()) +
                                            " est plein : l'opération sur zendaro.mdb y demandait de la place ; elle a "
                                            "été arrêtée, rien n'a été modifié.")
                                               .toStdString());
    EXPECT_EQ(junk.first, errNotADatabase);
    EXPECT_TRUE(junk.second.contains("non reconnu")) << junk.second.toStdString();
    EXPECT_EQ(test_support::bytesOf(path), before);
    EXPECT_EQ(test_support::bytesOf(path + "-wal"), wal);
    {
        DatabasePtr d = Database::open(path);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM held").toInt(), 200);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM t").toInt(), kRows);
        EXPECT_EQ(d->scalar("PRAGMA integrity_check").toString().toStdString(), "ok");
    }

    // A write whose WAL outgrows the first region of the shared memory, held
    // in memory to its commit: on a disk with room for the WAL's frames and
    // not for the region more, the frame that needs the region is refused
    // before it is written, so that no commit lies in the -wal that the
    // index could not take (the next opening, which reads the -wal again,
    // would find the write the user was told was not recorded). The same
    // write on a twin file first says what the WAL takes.
    const auto write = [](Database& d) {
        d.execute("PRAGMA cache_size = -65536");
        d.execute("PRAGMA wal_autocheckpoint = 0");
        Transaction tx(d);
        d.execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 4400) "
                  "INSERT INTO t SELECT 'new' || printf('%.3500c', '+') || i FROM c");
        tx.commit();
    };
    QTemporaryDir twin, filling;
    ASSERT_TRUE(twin.isValid() && filling.isValid());
    for (const QString& folder : {twin.path(), filling.path()}) {
        makeFile(folder + "/zendaro.mdb");
        Database::open(folder + "/zendaro.mdb")->execute("PRAGMA journal_mode = WAL");
    }
    qint64 walTaken = 0;
    {
        DatabasePtr d = Database::open(twin.path() + "/zendaro.mdb");
        write(*d);
        walTaken = QFileInfo(twin.path() + "/zendaro.mdb-wal").size();
    }
    ASSERT_GT(walTaken, 4100 * 4096);
    int number = 0;
    QString told;
    {
        // room for the first region (made as the file opens) and the frames
        FullDiskFor full(filling.path(), 32768 + walTaken + 16384);
        DatabasePtr d = Database::open(filling.path() + "/zendaro.mdb");
        try {
            write(*d);
        } catch (const RuntimeError& e) {
            number = e.number();
            told = e.description();
        }
        // gone as a program killed: the -wal stays, to be read again
        sqlite3_db_config(d->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    EXPECT_EQ(number, errDiskFull) << told.toStdString();
    EXPECT_EQ(told.toStdString(), fullText(filling.path(), "zendaro.mdb").toStdString());
    ASSERT_TRUE(QFileInfo::exists(filling.path() + "/zendaro.mdb-wal"));
    DatabasePtr d = Database::open(filling.path() + "/zendaro.mdb");
    EXPECT_EQ(d->scalar("SELECT count(*) FROM t").toInt(), kRows);
    EXPECT_EQ(d->scalar("PRAGMA integrity_check").toString().toStdString(), "ok");
    // once room is freed, the same write goes in whole
    write(*d);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM t").toInt(), kRows + 4400);
}

// The folder the engine writes its temporary files to, for as long as it
// lives.
struct TemporaryFolderFor {
    explicit TemporaryFolderFor(const QString& folder)
        : kept(sqlite3_temp_directory), set(sqlite3_mprintf("%s", QFile::encodeName(folder).constData())) {
        sqlite3_temp_directory = set;
    }
    ~TemporaryFolderFor() {
        sqlite3_temp_directory = kept;
        sqlite3_free(set);
    }
    char* kept;
    char* set;
};

// A temporary file of the engine refused by a full disk (an index made again
// sorts its rows in one, a compaction in place writes its copy in one): the
// message names the disk of the engine's temporary folder, said as such, and
// not the data folder's, whose disk has room; the write is undone as any. A
// read that sorts its rows there (a list in another order) wrote nothing:
// it is said to have needed room there and to have been stopped.
TEST(FullDisk, ARefusedTemporaryFileNamesTheTemporaryFolder) {
    const struct {
        const char* what;
        const char* sql;
        const char* told;   // after the disk
    } cases[] = {
        {"an index made again", "CREATE INDEX t_v ON t (v)",
         "zendaro.mdb n'a pas pu être écrit ; rien n'y a été enregistré par cette opération."},
        {"a compaction in place", "VACUUM",
         "zendaro.mdb n'a pas pu être écrit ; rien n'y a été enregistré par cette opération."},
        {"a read sorting its rows", "SELECT v FROM t ORDER BY v DESC",
         "l'opération sur zendaro.mdb y demandait de la place ; elle a été arrêtée, rien n'a été modifié."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwoFiles files;
        QTemporaryDir temporary;
        ASSERT_TRUE(files.dir.isValid() && temporary.isValid());
        TemporaryFolderFor engineTemporary(temporary.path());
        // rows enough that the sort does not hold in memory
        Database::open(files.zendaro)
            ->execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
                      "INSERT INTO t SELECT 'old' || printf('%.1000c', '.') || i FROM c");
        files.before["zendaro.mdb"] = test_support::readAlone(files.zendaro);
        int number = 0;
        QString told;
        {
            FullDiskFor full(temporary.path(), 16 * 1024);
            simulateFullDisk(files.dir.path(), 1LL << 30);   // the data folder's disk: room
            DatabasePtr d = openBoth(files);
            try {
                d->execute(QString::fromLatin1(c.sql));
            } catch (const RuntimeError& e) {
                number = e.number();
                told = e.description();
                expectUndoneOnDisk(files.dir.path(), files.before);
            }
        }
        EXPECT_EQ(number, errDiskFull) << told.toStdString();
        EXPECT_EQ(told.toStdString(), ("Le disque de " + QDir::toNativeSeparators(temporary.path()) +
                                       ", le dossier des fichiers temporaires, est plein : " + QString::fromUtf8(c.told))
                                          .toStdString());
        EXPECT_EQ(Database::open(files.zendaro)->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index'").toInt(), 0);
    }
}

} // namespace
