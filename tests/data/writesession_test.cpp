/*
 * Checks a write session that opens one main database and attaches others beside it, by file name
 * or by the tables wanted, so that one transaction can span several files. In SQL an attached file
 * goes by its name in small letters without the extension. The test goes through a rollback, a
 * commit and then the failures of attaching.
 */
#include "data/catalogue.h"
#include "data/writesession.h"
#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WriteSession, AttachesTheCataloguedFilesAndWritesAcrossThemWhole) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/data/";
    data::createOrUpdateDataFolder(folder);
    EXPECT_EQ(data::WriteSession::alias("vente.mdb"), "vente");
    EXPECT_EQ(data::WriteSession::alias("HISTORIC.MDB"), "historic");

    data::WriteSession s(folder, "zendaro.mdb");
    s.attach("vente.mdb").attach("vente.mdb").attach("zendaro.mdb");   // twice and the main file: nothing more
    s.attachTables({"strclient", "stranalytique"});                    // the file holding each table
    EXPECT_TRUE(s->tableExists("strfaclig", "vente"));
    EXPECT_TRUE(s->tableExists("stranalytique", "compta"));

    // a file found through a path file is attached from the folder given
    const QString elsewhere = dir.path() + "/compta/";
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(QFile::copy(folder + "compta.mdb", elsewhere + "compta.mdb"));
    data::WriteSession other(folder, "zendaro.mdb");
    other.attach("compta.mdb", elsewhere);
    {
        // Leaving the block without commit() destroys tx, which must undo the inserts in both
        // files.
        db::Transaction tx(*other);
        other->execute("insert into compta.stranalytique (ana_typ, ana_code, ana_lib) values ('3', ?, ?)", {"000001", "A"});
        other->execute("insert into strclient (clt_cod, clt_nom) values (?, ?)", {"000001", "DUPONT"});
        // not committed: neither file keeps anything
    }
    EXPECT_EQ(other->scalar("select count(*) from compta.stranalytique").toInt(), 0);
    EXPECT_EQ(other->scalar("select count(*) from strclient").toInt(), 0);
    {
        db::Transaction tx(*other);
        other->execute("insert into compta.stranalytique (ana_typ, ana_code, ana_lib) values ('3', ?, ?)", {"000001", "A"});
        tx.commit();
    }
    // New connections show which file took the row: the copy in elsewhere, so the folder passed to
    // attach() wins over the session's own.
    EXPECT_EQ(db::Database::open(elsewhere + "compta.mdb")->scalar("select count(*) from stranalytique").toInt(), 1);
    EXPECT_EQ(db::Database::open(folder + "compta.mdb")->scalar("select count(*) from stranalytique").toInt(), 0);

    auto failsWith = [](int number, auto&& f) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const db::RuntimeError& e) {
            EXPECT_EQ(e.number(), number);
        }
    };
    failsWith(db::errFileNotFound, [&] { s.attach("inconnu.mdb"); });
    failsWith(db::errTableNotFound, [&] { s.attachTables({"strinconnue"}); });
    // With its file removed, historic.mdb must give the same error as a name that never existed,
    // not a new empty database.
    QFile::remove(folder + "historic.mdb");
    failsWith(db::errFileNotFound, [&] { s.attach("historic.mdb"); });
}
