// Transactions inside transactions, and numbers taken inside the write.
#include "platform/db/db.h"
#include "support/workstation.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace db;

namespace {

class DbWrites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("zendaro.mdb");
        d = Database::openOrCreate(path);
        d->execute("CREATE TABLE strclient (clt_cod VARCHAR(6) COLLATE NOCASE, clt_nom VARCHAR(30) COLLATE NOCASE, "
                   "PRIMARY KEY (clt_cod))");
        d->execute("CREATE TABLE strparam (par_nom VARCHAR(10), par_num INT)");
        d->execute("INSERT INTO strparam VALUES ('FAC', NULL), ('DEV', 41)");
    }
    int count(const QString& sql) { return d->scalar(sql).toInt(); }

    QTemporaryDir dir;
    QString path;
    DatabasePtr d;
};

// Six-digit codes between 000000 and 100000, first one 000001.
NumberSeries customerSeries() {
    NumberSeries s;
    s.table = "strclient";
    s.field = "clt_cod";
    s.below = "100000";
    s.next = [](const QString& highest) -> std::optional<QString> {
        const int n = highest.isEmpty() ? 1 : highest.toInt() + 1;
        if (n >= 100000) return std::nullopt;
        return QString::number(n).rightJustified(6, '0');
    };
    return s;
}

void insertCustomer(Database& db, const QString& code, const QString& name) {
    db.execute("INSERT INTO strclient (clt_cod, clt_nom) VALUES (?, ?)", {code, name});
}

void takeNumbers(const QString& path, int count, const QString& who) {
    auto db = Database::open(path);
    for (int i = 0; i < count; ++i)
        takeNextNumber(*db, customerSeries(), [&](const QString& n) { insertCustomer(*db, n, who); });
}

} // namespace

TEST_F(DbWrites, TransactionsNestAsSavepoints) {
    {
        Transaction outer(*d);
        EXPECT_FALSE(outer.nested());
        insertCustomer(*d, "000001", "KEPT");
        {
            Transaction inner(*d);   // a routine with its own transaction, called inside
            EXPECT_TRUE(inner.nested());
            EXPECT_EQ(d->transactionDepth(), 2);
            insertCustomer(*d, "000002", "INNER KEPT");
            inner.commit();
        }
        {
            Transaction failed(*d);
            insertCustomer(*d, "000003", "INNER DROPPED");
            // not committed: only its own work goes
        }
        try {
            Transaction inner(*d);
            insertCustomer(*d, "000004", "X");
            insertCustomer(*d, "000004", "X");   // duplicate: raises, the savepoint is rolled back
            inner.commit();
            FAIL();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errDuplicateKey);
        }
        EXPECT_EQ(d->transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(d->transactionDepth(), 0);
    EXPECT_FALSE(d->inTransaction());
    EXPECT_EQ(count("select count(*) from strclient"), 2);
    EXPECT_EQ(count("select count(*) from strclient where clt_cod in ('000001', '000002')"), 2);

    // an inner commit is undone when the outer transaction is not committed
    {
        Transaction outer(*d);
        {
            Transaction inner(*d);
            insertCustomer(*d, "000005", "GONE");
            inner.commit();
        }
    }
    EXPECT_EQ(count("select count(*) from strclient where clt_cod = '000005'"), 0);

    // an outer commit while an inner one is open is refused, and nothing is left open
    {
        Transaction outer(*d);
        Transaction inner(*d);
        EXPECT_THROW(outer.commit(), RuntimeError);
    }
    EXPECT_FALSE(d->inTransaction());
    // a transaction begun by hand is not mixed with ours
    d->execute("BEGIN");
    EXPECT_THROW(Transaction t(*d), RuntimeError);
    d->execute("ROLLBACK");
}

TEST_F(DbWrites, NextNumberOfASeriesWrittenInTheSameTransaction) {
    // first number of an empty series
    auto first = takeNextNumber(*d, customerSeries(), [&](const QString& n) { insertCustomer(*d, n, "PREMIER"); });
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "000001");
    // codes outside the series are not counted
    insertCustomer(*d, "200000", "AUTRE TRANCHE");
    insertCustomer(*d, "000007", "TAPE A LA MAIN");
    auto next = takeNextNumber(*d, customerSeries(), [&](const QString& n) { insertCustomer(*d, n, "SUIVANT"); });
    EXPECT_EQ(next.value_or(""), "000008");
    // a failing write takes no number
    EXPECT_THROW(takeNextNumber(*d, customerSeries(), [&](const QString& n) {
                     insertCustomer(*d, n, "X");
                     db::raise(errFieldTooSmall);
                 }),
                 RuntimeError);
    EXPECT_EQ(count("select count(*) from strclient where clt_cod = '000009'"), 0);
    EXPECT_FALSE(d->inTransaction());
    // a full series writes nothing
    insertCustomer(*d, "099999", "DERNIER");
    bool called = false;
    EXPECT_FALSE(takeNextNumber(*d, customerSeries(), [&](const QString&) { called = true; }));
    EXPECT_FALSE(called);
    // inside a caller's transaction, rolled back with it
    {
        Transaction outer(*d);
        d->execute("DELETE FROM strclient WHERE clt_cod = '099999'");
        EXPECT_EQ(takeNextNumber(*d, customerSeries(), [&](const QString& n) { insertCustomer(*d, n, "Y"); }).value_or(""),
                  "000009");
    }
    EXPECT_EQ(count("select count(*) from strclient where clt_cod = '000009'"), 0);
}

TEST_F(DbWrites, CounterRowTakenAndWrittenTogether) {
    QList<qint64> got;
    auto take = [&](const QString& series) {
        return takeCounter(*d, "strparam", "par_num", "par_nom = ?", {series}, [&](qint64 n) {
            got << n;
            insertCustomer(*d, QString::number(n).rightJustified(6, '0'), series);
        });
    };
    EXPECT_EQ(take("FAC"), 1);   // a counter never used starts at 1
    EXPECT_EQ(take("FAC"), 2);
    EXPECT_EQ(take("DEV"), 42);
    EXPECT_EQ(count("select par_num from strparam where par_nom = 'FAC'"), 2);
    // the row is written with the number or the counter does not move
    insertCustomer(*d, "000043", "TAPE A LA MAIN");
    EXPECT_THROW(take("DEV"), RuntimeError);   // 000043 exists already
    EXPECT_EQ(count("select par_num from strparam where par_nom = 'DEV'"), 42);
    try {
        take("ABSENT");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errNoCurrentRecord);
    }
}

TEST_F(DbWrites, TwoWorkstationsNeverTakeTheSameNumber) {
    // While one workstation holds the write, the other waits and then takes the next number.
    Engine::setBusyTimeoutMs(100);
    auto other = Database::open(path);
    Engine::setBusyTimeoutMs(10000);
    takeNextNumber(*d, customerSeries(), [&](const QString& n) {
        insertCustomer(*d, n, "POSTE 1");
        try {
            takeNextNumber(*other, customerSeries(), [&](const QString& m) { insertCustomer(*other, m, "POSTE 2"); });
            ADD_FAILURE() << "the other workstation wrote during our write";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errLocked);
        }
    });
    EXPECT_FALSE(other->inTransaction());
    EXPECT_EQ(takeNextNumber(*other, customerSeries(), [&](const QString& m) { insertCustomer(*other, m, "POSTE 2"); })
                  .value_or(""),
              "000002");

    // Two processes taking numbers at the same time: this test program run
    // again as the other workstation (the test below, which only acts when asked).
    d->execute("DELETE FROM strclient");
    constexpr int perProcess = 150;
    QProcess child;
    test_support::startAsOtherWorkstation(child, "DbWrites.OtherWorkstationTakingNumbers",
                                          {{"ZENDARO_NUMBER_TAKER", path}, {"ZENDARO_NUMBER_COUNT", QString::number(perProcess)}});
    ASSERT_TRUE(child.waitForStarted());
    takeNumbers(path, perProcess, "PARENT");
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(count("select count(*) from strclient"), 2 * perProcess);
    EXPECT_EQ(count("select count(distinct clt_cod) from strclient"), 2 * perProcess);
    EXPECT_EQ(d->scalar("select max(clt_cod) from strclient").toString(), QString::number(2 * perProcess).rightJustified(6, '0'));
    EXPECT_EQ(count("select count(*) from strclient where clt_nom = 'ENFANT'"), perProcess);
}

TEST_F(DbWrites, OtherWorkstationTakingNumbers) {
    const QString file = qEnvironmentVariable("ZENDARO_NUMBER_TAKER");
    if (file.isEmpty()) GTEST_SKIP() << "run by TwoWorkstationsNeverTakeTheSameNumber";
    takeNumbers(file, qEnvironmentVariableIntValue("ZENDARO_NUMBER_COUNT"), "ENFANT");
}

TEST_F(DbWrites, RowsAddedOneAfterTheOtherWriteTheFieldsEachOneSets) {
    // The statement of one add serves the next only when it sets the same
    // fields: a field set on one row and not on the next stays empty there.
    auto rs = Recordset::open(d, "select * from strclient where clt_cod = ?", {"none"});
    const struct {
        const char* code;
        const char* name;   // nullptr: not set
    } adds[] = {{"000001", "MARTIN"}, {"000002", nullptr}, {"000003", "DURAND"}, {"000004", "PETIT"}, {"000005", nullptr}};
    for (const auto& a : adds) {
        rs->addNew();
        rs->setValue("clt_cod", QString::fromLatin1(a.code));
        if (a.name) rs->setValue("clt_nom", QString::fromLatin1(a.name));
        rs->update();
    }
    for (const auto& a : adds) {
        const QVariant name = d->scalar("select clt_nom from strclient where clt_cod = ?", {QString::fromLatin1(a.code)});
        if (a.name) EXPECT_EQ(name.toString(), a.name) << a.code;
        else EXPECT_TRUE(name.isNull()) << a.code;
    }
    EXPECT_EQ(rs->recordCount(), 5);
}

TEST_F(DbWrites, RowsAddedWithoutReadingBackAreWrittenAsSetAndNotHeld) {
    d->execute("INSERT INTO strclient VALUES ('000001', 'MARTIN')");
    auto rs = Recordset::open(d, "select * from strclient order by clt_cod");
    rs->addWithoutReadingBack();
    for (const auto& [code, name] : std::vector<std::pair<QString, QVariant>>{
             {"000002", "DURAND"}, {"000003", QVariant()}, {"000004", "PETIT"}}) {
        rs->addNew();
        rs->setValue("clt_cod", code);
        if (!name.isNull()) rs->setValue("clt_nom", name);
        rs->update();
    }
    EXPECT_EQ(d->scalar("select group_concat(clt_cod || '=' || coalesce(clt_nom, '-'), ' ') from "
                        "(select * from strclient order by clt_cod)").toString(),
              "000001=MARTIN 000002=DURAND 000003=- 000004=PETIT");
    // The recordset still holds what it read, and stands where it stood.
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("clt_nom"), "MARTIN");
    EXPECT_THROW(rs->moveToLastModified(), RuntimeError);
    // A key already in the file is refused as a single add refuses it.
    rs->addNew();
    rs->setValue("clt_cod", "000004");
    EXPECT_THROW(rs->update(), RuntimeError);
    EXPECT_EQ(count("select count(*) from strclient"), 4);
}

TEST_F(DbWrites, ConnectionsOpenOnAFileCountItsOwnAndTheAttachedOnes) {
    const QString other = dir.filePath("vente.mdb");
    Database::openOrCreate(other)->execute("create table t (x)");
    EXPECT_EQ(connectionsOpenOn(path), 1);   // the fixture's
    EXPECT_EQ(connectionsOpenOn(other), 0);
    {
        DatabasePtr a = Database::open(other);
        DatabasePtr b = Database::open(path);
        b->attach(other, "v");
        EXPECT_EQ(connectionsOpenOn(other), 2);
        EXPECT_EQ(connectionsOpenOn(path), 2);
        b->detach("v");
        EXPECT_EQ(connectionsOpenOn(other), 1);
    }
    EXPECT_EQ(connectionsOpenOn(other), 0);
    EXPECT_EQ(connectionsOpenOn(dir.filePath("missing.mdb")), 0);
}

TEST_F(DbWrites, APresenceTakenWholeIsRefusedWhileTheFileIsOpenAndMakesOpenersWait) {
    {
        DatabasePtr other = Database::open(path);   // another connection, idle
        EXPECT_FALSE(FilePresence::whole(path));
    }
    d.reset();
    FilePresence alone = FilePresence::whole(path);
    ASSERT_TRUE(alone);
    // This workstation's own connections open meanwhile...
    EXPECT_NO_THROW(Database::open(path)->scalar("select count(*) from strclient"));
    // ...another workstation's wait, then are told why (this test program
    // run again as that workstation, by the test below).
    QProcess child;
    test_support::startAsOtherWorkstation(child, "DbWrites.OtherWorkstationOpeningAFileHeldWhole",
                                          {{"ZENDARO_PRESENCE_OPENER", path}});
    ASSERT_TRUE(child.waitForFinished(20000));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("en cours de recompactage sur un autre poste"))) << said.toStdString();
    // Let go, the file opens at once, and is present again.
    alone = FilePresence();
    FilePresence held = FilePresence::shared(path);
    EXPECT_TRUE(held);
    EXPECT_FALSE(FilePresence::whole(path));
    held.release();
    EXPECT_TRUE(FilePresence::whole(path));
}

TEST_F(DbWrites, OtherWorkstationOpeningAFileHeldWhole) {
    const QString file = qEnvironmentVariable("ZENDARO_PRESENCE_OPENER");
    if (file.isEmpty()) GTEST_SKIP() << "run by APresenceTakenWholeIsRefusedWhileTheFileIsOpenAndMakesOpenersWait";
    Engine::setBusyTimeoutMs(300);
    QElapsedTimer t;
    t.start();
    try {
        Database::open(file);
        ADD_FAILURE() << "opened a file held whole";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errLocked);
        EXPECT_GE(t.elapsed(), 300);   // it waited
        std::printf("%s\n", e.description().toUtf8().constData());
    }
    Engine::setBusyTimeoutMs(10000);
}
