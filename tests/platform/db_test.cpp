#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <thread>

using namespace db;

namespace {
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("zendaro.mdb");
        d = Database::openOrCreate(path);
        d->execute("CREATE TABLE strclient (clt_cod VARCHAR(6) COLLATE NOCASE, clt_nom VARCHAR(10) COLLATE NOCASE, "
                   "clt_ca DOUBLE, clt_nb SMALLINT, clt_dat DATETIME, clt_ok BIT, PRIMARY KEY (clt_cod))");
        d->execute("CREATE INDEX strclient_Nomclient ON strclient (clt_nom, clt_cod)");
        for (auto& r : std::vector<std::pair<QString, QString>>{{"000001", "DUPONT"}, {"000002", "martin"}, {"000003", "BERNARD"}})
            d->execute("INSERT INTO strclient (clt_cod, clt_nom, clt_ca) VALUES (?, ?, ?)", {r.first, r.second, 10.5});
    }
    QTemporaryDir dir;
    QString path;
    DatabasePtr d;
};
} // namespace

TEST_F(DbTest, MovesAndEndsOfTheRows) {
    auto rs = Recordset::open(d, "select * from strclient order by clt_cod");
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->text("CLT_NOM"), "DUPONT");   // names ignore case
    rs->moveNext();
    rs->moveNext();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->moveNext(), RuntimeError);
    rs->moveLast();
    EXPECT_EQ(rs->text("clt_cod"), "000003");
    rs->movePrevious();
    rs->movePrevious();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    try {
        rs->value("clt_nom");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errNoCurrentRecord);
    }
    auto empty = Recordset::open(d, "select * from strclient where clt_cod = ?", {"999999"});
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
    EXPECT_EQ(empty->recordCount(), 0);
}

namespace {
// A value as the file stores it and how every reader must give it back: the
// recordset (on its own row, after moving away and back, after requery) and
// the cursor. The column keeps what is bound (no declared type).
struct KeptCase {
    const char* what;
    QVariant stored;        // bound as it is
    QMetaType::Type type;   // of value(); UnknownType for Null
    QString text;           // text() (of a real: as Str writes it)
    double number;          // number() for numbers and Null
};

std::vector<KeptCase> keptCases() {
    const qint64 big = (qint64(1) << 60);
    const QString accented = QString::fromUtf8("Crème brûlée à l'été, œuf « maison » – 12 €");
    QString longText;
    for (int i = 0; i < 5000; ++i) longText += accented;   // far longer than any small buffer
    using L = std::numeric_limits<qint64>;
    using D = std::numeric_limits<double>;
    return {
        {"Null", QVariant(), QMetaType::UnknownType, "", 0},
        {"empty text", QString(""), QMetaType::QString, "", 0},
        {"integer 0", qlonglong(0), QMetaType::LongLong, "0", 0},
        {"negative integer", qlonglong(-7), QMetaType::LongLong, "-7", -7},
        {"largest small integer", qlonglong(big - 1), QMetaType::LongLong, QString::number(big - 1), double(big - 1)},
        {"smallest small integer", qlonglong(-big), QMetaType::LongLong, QString::number(-big), double(-big)},
        {"integer just too large for a cell", qlonglong(big), QMetaType::LongLong, QString::number(big), double(big)},
        {"integer just too small for a cell", qlonglong(-big - 1), QMetaType::LongLong, QString::number(-big - 1), double(-big - 1)},
        {"largest integer", qlonglong(L::max()), QMetaType::LongLong, QString::number(L::max()), double(L::max())},
        {"smallest integer", qlonglong(L::min()), QMetaType::LongLong, QString::number(L::min()), double(L::min())},
        {"real 0", 0.0, QMetaType::Double, "", 0},
        {"real quarter", 1.25, QMetaType::Double, "", 1.25},
        {"negative real half", -2.5, QMetaType::Double, "", -2.5},
        {"real one tenth", 0.1, QMetaType::Double, "", 0.1},
        {"price with cents", 12.34, QMetaType::Double, "", 12.34},
        {"four decimals", 1234.5678, QMetaType::Double, "", 1234.5678},
        {"largest real", D::max(), QMetaType::Double, "", D::max()},
        {"smallest denormal", D::denorm_min(), QMetaType::Double, "", D::denorm_min()},
        {"number kept as text", QString("12,5"), QMetaType::QString, "12,5", 0},
        {"accented text", accented, QMetaType::QString, accented, 0},
        {"long accented text", longText, QMetaType::QString, longText, 0},
        {"blob", QByteArray("ABC", 3), QMetaType::QString, "ABC", 0},
    };
}

void expectKept(const KeptCase& c, const QVariant& v, const QString& text, double number, const char* reader) {
    SCOPED_TRACE(std::string(c.what) + " through " + reader);
    EXPECT_EQ(v.isNull(), c.type == QMetaType::UnknownType);
    if (c.type == QMetaType::UnknownType) {
        EXPECT_EQ(text, "");
        EXPECT_EQ(number, 0);
        return;
    }
    ASSERT_EQ(v.typeId(), int(c.type));
    if (c.type == QMetaType::Double) {
        // the very bits: nothing rounded on the way
        EXPECT_EQ(std::bit_cast<quint64>(v.toDouble()), std::bit_cast<quint64>(c.stored.toDouble()));
        EXPECT_EQ(std::bit_cast<quint64>(number), std::bit_cast<quint64>(c.number));
        EXPECT_EQ(text, vb::Str(c.stored));
    } else if (c.type == QMetaType::LongLong) {
        EXPECT_EQ(v.toLongLong(), c.stored.toLongLong());
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(number, c.number);
    } else {
        EXPECT_EQ(v.toString(), c.text);
        EXPECT_EQ(text, c.text);
    }
}
} // namespace

TEST_F(DbTest, EveryKindOfStoredValueComesBackAsItWasStored) {
    d->execute("CREATE TABLE kept (k INTEGER, v)");
    const auto cases = keptCases();
    for (size_t i = 0; i < cases.size(); ++i) d->execute("INSERT INTO kept (k, v) VALUES (?, ?)", {qlonglong(i), cases[i].stored});
    auto rs = Recordset::open(d, "select * from kept order by k");
    const auto readAll = [&](const char* reader) {
        rs->moveFirst();
        for (const KeptCase& c : cases) {
            const bool numeric = c.type != QMetaType::QString;
            expectKept(c, rs->value("v"), rs->text("v"), numeric ? rs->number("v") : 0, reader);
            rs->moveNext();
        }
        EXPECT_TRUE(rs->eof());
    };
    readAll("the recordset");
    // backwards from the end, then forwards again
    rs->moveLast();
    for (size_t i = cases.size(); i-- > 0;) {
        const bool numeric = cases[i].type != QMetaType::QString;
        expectKept(cases[i], rs->value("v"), rs->text("v"), numeric ? rs->number("v") : 0, "a move back");
        rs->movePrevious();
    }
    EXPECT_TRUE(rs->bof());
    rs->requery();
    readAll("a requery");

    Cursor cur(d, "select * from kept order by k");
    for (const KeptCase& c : cases) {
        ASSERT_TRUE(cur.next());
        const bool numeric = c.type != QMetaType::QString;
        expectKept(c, cur.value("v"), cur.text("v"), numeric ? cur.number("v") : 0, "the cursor");
        EXPECT_EQ(cur.isNull("v"), c.type == QMetaType::UnknownType);
    }
    EXPECT_FALSE(cur.next());
}

TEST_F(DbTest, FieldsReadAfterEditAddAndDeleteAmongManyWideRows) {
    // wide rows, enough of them that the recordset keeps them in several
    // blocks; edits and adds put rows read again after them
    const int columns = 120, rows = 400;
    QStringList defs, names, marks;
    for (int c = 0; c < columns; ++c) {
        defs << QString("c%1 %2").arg(c).arg(c % 3 == 0 ? "DOUBLE" : c % 3 == 1 ? "VARCHAR(60)" : "INTEGER");
        names << QString("c%1").arg(c);
        marks << "?";
    }
    d->execute("CREATE TABLE wide (" + defs.join(", ") + ")");
    const auto cell = [](int r, int c) -> QVariant {
        if ((r + c) % 17 == 0) return QVariant();   // Null here and there
        if (c % 3 == 0) return r * 1.1 + c;
        if (c % 3 == 1) return QString::fromUtf8("ligne %1 é%2").arg(r).arg(c);
        return qlonglong(r) * 1000003 + c;
    };
    {
        Transaction tx(*d);
        for (int r = 0; r < rows; ++r) {
            QVariantList vals;
            for (int c = 0; c < columns; ++c) vals << cell(r, c);
            d->execute("INSERT INTO wide (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", vals);
        }
        tx.commit();
    }
    auto rs = Recordset::open(d, "select * from wide order by rowid");
    ASSERT_EQ(rs->recordCount(), rows);
    const auto expectRow = [&](int r) {
        for (int c : {0, 1, 2, 59, 118, 119}) {
            SCOPED_TRACE(QString("row %1 column %2").arg(r).arg(c).toStdString());
            const QVariant want = cell(r, c);
            const QVariant got = rs->value(c);
            ASSERT_EQ(got.isNull(), want.isNull());
            if (want.isNull()) continue;
            if (c % 3 == 0) EXPECT_DOUBLE_EQ(rs->numberAt(c), want.toDouble());
            else if (c % 3 == 1) EXPECT_EQ(rs->textAt(c), want.toString());
            else EXPECT_EQ(rs->textAt(c), QString::number(want.toLongLong()));
        }
    };
    rs->moveLast();
    expectRow(rows - 1);
    rs->setAbsolutePosition(0);
    expectRow(0);

    // an edit of a row in the middle: the row read again replaces it
    rs->setAbsolutePosition(200);
    const QString longer = QString::fromUtf8("é").repeated(60);
    rs->edit();
    (*rs)["c1"] = longer;
    (*rs)["c0"] = 0.1;
    EXPECT_EQ(rs->text("c1"), longer);   // the pending value, before update
    rs->update();
    EXPECT_EQ(rs->text("c1"), longer);
    EXPECT_EQ(rs->number("c0"), 0.1);
    EXPECT_EQ(rs->textAt(2), QString::number(qlonglong(200) * 1000003 + 2));
    rs->movePrevious();
    expectRow(199);
    rs->moveNext();
    rs->moveNext();
    expectRow(201);
    rs->movePrevious();
    EXPECT_EQ(rs->text("c1"), longer);

    // an added row comes at the end; the rows before it are untouched
    rs->addNew();
    (*rs)["c2"] = 7;
    (*rs)["c1"] = "";
    rs->update();
    rs->moveLast();
    EXPECT_EQ(rs->textAt(2), "7");
    EXPECT_FALSE(rs->value("c1").isNull());
    EXPECT_EQ(rs->text("c1"), "");
    EXPECT_TRUE(rs->value("c0").isNull());
    rs->movePrevious();
    expectRow(rows - 1);

    // a deleted row leaves its neighbours as they were
    rs->setAbsolutePosition(10);
    rs->deleteCurrent();
    rs->moveNext();
    expectRow(11);
    rs->movePrevious();
    expectRow(9);
    EXPECT_EQ(rs->recordCount(), rows);
}

TEST_F(DbTest, RowsComeInTheOrderTheStatementAsksWhateverTheEngineSorts) {
    // a sort the engine makes itself, a limit after a sort, a filter with a
    // bound value, an alias, a table of another file: the recordset holds the
    // same rows in the same order as a walk of the statement
    d->execute("CREATE TABLE kept (k INTEGER, v DOUBLE, t VARCHAR(20))");
    const double prices[] = {12.34, 0.1, 7.0, 1234.5678, 0.0, 99.99, 7.0, 3.25};
    for (int i = 0; i < 8; ++i)
        d->execute("INSERT INTO kept (k, v, t) VALUES (?, ?, ?)", {i, prices[i], i % 3 ? QVariant(QString::fromUtf8("é%1").arg(i)) : QVariant()});
    QTemporaryDir other;
    auto second = Database::openOrCreate(other.filePath("vente.mdb"));
    second->execute("CREATE TABLE kept (k INTEGER, v DOUBLE, t VARCHAR(20))");
    second->execute("INSERT INTO kept (k, v, t) VALUES (1, 2.5, 'deux')");
    d->attach(other.filePath("vente.mdb"), "vente");
    struct { const char* sql; QVariantList params; int rows; } cases[] = {
        {"select * from kept order by v desc, k", {}, 8},
        {"select * from kept order by t, v limit 3", {}, 3},
        {"select * from kept where v >= ? order by v", {7.0}, 5},
        {"select a.* from kept a where a.t is not null order by a.t desc", {}, 5},
        {"select * from vente.kept", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = Recordset::open(d, c.sql, c.params);
        EXPECT_TRUE(rs->updatable());
        Cursor cur(d, c.sql, c.params);
        int n = 0;
        for (; cur.next(); ++n) {
            ASSERT_FALSE(rs->eof());
            for (int f = 0; f < cur.fieldCount(); ++f) {
                EXPECT_EQ(rs->value(f), cur.value(f)) << "row " << n << " field " << f;
                EXPECT_EQ(rs->value(f).isNull(), cur.isNull(f)) << "row " << n << " field " << f;
            }
            rs->moveNext();
        }
        EXPECT_TRUE(rs->eof());
        EXPECT_EQ(n, c.rows);
        EXPECT_EQ(rs->recordCount(), c.rows);
    }
    // the rows keep their place in the file: an edit of a sorted row writes that row
    auto rs = Recordset::open(d, "select * from kept order by v desc, k");
    rs->moveNext();   // 99.99, k 5
    rs->edit();
    (*rs)["t"] = "changé";
    rs->update();
    EXPECT_EQ(d->scalar("select t from kept where k = 5").toString(), QString::fromUtf8("changé"));
    EXPECT_EQ(rs->number("k"), 5);
    // the keeping function is of no use outside a recordset's reading
    EXPECT_THROW(d->scalar("select zz_keep_row(1, 2)"), RuntimeError);
}

TEST_F(DbTest, ValuesAreBoundNeverPasted) {
    QString evil = "x' OR '1'='1";
    auto rs = Recordset::open(d, "select * from strclient where clt_nom = ?", {evil});
    EXPECT_TRUE(rs->eof());
    // text comparison ignores case, like the old engine
    auto rs2 = Recordset::open(d, "select * from strclient where clt_nom = ?", {"MARTIN"});
    EXPECT_EQ(rs2->recordCount(), 1);
    auto rs3 = Recordset::open(d, "select * from strclient where clt_nom like ? order by clt_nom", {"%r%"});
    EXPECT_EQ(rs3->recordCount(), 2);
    EXPECT_EQ(rs3->text("clt_nom"), "BERNARD");
}

TEST_F(DbTest, NullStaysNullAndTypesComeBack) {
    auto rs = Recordset::open(d, "select * from strclient where clt_cod = ?", {"000001"});
    EXPECT_TRUE(rs->value("clt_nb").isNull());
    EXPECT_EQ(rs->text("clt_nb"), "");
    EXPECT_DOUBLE_EQ(rs->number("clt_ca"), 10.5);
    rs->edit();
    (*rs)["clt_dat"] = QDate(2026, 1, 31);
    (*rs)["clt_ok"] = true;
    (*rs)["clt_nb"] = "12";
    rs->update();
    auto again = Recordset::open(d, "select * from strclient where clt_cod = ?", {"000001"});
    EXPECT_EQ(again->value("clt_dat").toDateTime().date(), QDate(2026, 1, 31));
    EXPECT_EQ(again->value("clt_ok").toBool(), true);
    EXPECT_EQ(again->value("clt_nb").toInt(), 12);
}

TEST_F(DbTest, AddEditDeleteTheCurrentRow) {
    auto rs = Recordset::open(d, "select * from strclient order by clt_cod");
    rs->addNew();
    rs->setValue("clt_cod", "000004");
    (*rs)["clt_nom"] = "DURAND";
    rs->update();
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(rs->text("clt_cod"), "000001");   // the current row stays where it was
    rs->moveToLastModified();
    EXPECT_EQ(rs->text("clt_nom"), "DURAND");
    rs->edit();
    (*rs)["clt_nom"] = "DURANDE";
    rs->update();
    EXPECT_EQ(d->scalar("select clt_nom from strclient where clt_cod = '000004'").toString(), "DURANDE");

    // delete then move on: the next row is the one that followed
    rs->moveFirst();
    rs->deleteCurrent();
    rs->moveNext();
    EXPECT_EQ(rs->text("clt_cod"), "000002");
    EXPECT_EQ(d->scalar("select count(*) from strclient").toInt(), 3);

    // a duplicate key is the engine's error 3022, and the pending add stays
    rs->addNew();
    (*rs)["clt_cod"] = "000002";
    try {
        rs->update();
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDuplicateKey);
        ASSERT_FALSE(Engine::errors().empty());
        EXPECT_EQ(Engine::errors().front().number, errDuplicateKey);
    }
    rs->cancelUpdate();
    EXPECT_THROW(rs->update(), RuntimeError);   // update without add or edit
}

TEST_F(DbTest, WrongAssignmentRaisesAndDropsThePendingEdit) {
    auto rs = Recordset::open(d, "select * from strclient where clt_cod = ?", {"000001"});
    struct { const char* field; QVariant value; int number; } cases[] = {
        {"clt_nom", QString("BEAUCOUPTROPLONG"), errFieldTooSmall},
        {"clt_ca", QString("douze"), errDataTypeConversion},
        {"clt_nb", 70000, 6},
        {"clt_dat", QString("31/02/2026"), errDataTypeConversion},
    };
    for (auto& c : cases) {
        rs->edit();
        (*rs)["clt_nom"] = "CHANGE";
        try {
            rs->setValue(c.field, c.value);
            FAIL() << c.field;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.field;
        }
        EXPECT_EQ(rs->editMode(), EditMode::None);
        EXPECT_THROW(rs->update(), RuntimeError);
        EXPECT_EQ(rs->text("clt_nom"), "DUPONT");
    }
    EXPECT_EQ(d->scalar("select clt_nom from strclient where clt_cod = '000001'").toString(), "DUPONT");
}

TEST_F(DbTest, SeekOnANamedIndex) {
    auto rs = Recordset::openTable(d, "strclient");
    EXPECT_EQ(rs->text("clt_cod"), "000001");
    rs->setIndex("PrimaryKey");
    rs->seek("=", {"000002"});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("clt_nom"), "martin");
    rs->seek("=", {"000009"});
    EXPECT_TRUE(rs->noMatch());
    rs->setIndex("Nomclient");
    rs->seek(">=", {"C"});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("clt_nom"), "DUPONT");
    rs->moveNext();
    EXPECT_EQ(rs->text("clt_nom"), "martin");
    EXPECT_THROW(rs->setIndex("Inconnu"), RuntimeError);
}

TEST_F(DbTest, TransactionAcrossFilesAllOrNothing) {
    QString other = dir.filePath("vente.mdb");
    {
        auto v = Database::openOrCreate(other);
        v->execute("CREATE TABLE strfacent (fac_no VARCHAR(6), PRIMARY KEY (fac_no))");
    }
    d->attach(other, "vente");
    try {
        Transaction tx(*d);
        d->execute("INSERT INTO vente.strfacent (fac_no) VALUES (?)", {"000001"});
        d->execute("UPDATE strclient SET clt_nom = ? WHERE clt_cod = ?", {"CHANGE", "000001"});
        d->execute("INSERT INTO vente.strfacent (fac_no) VALUES (?)", {"000001"});   // fails: duplicate
        tx.commit();
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDuplicateKey);
    }
    EXPECT_EQ(d->scalar("select count(*) from vente.strfacent").toInt(), 0);
    EXPECT_EQ(d->scalar("select clt_nom from strclient where clt_cod = '000001'").toString(), "DUPONT");
    {
        Transaction tx(*d);
        d->execute("INSERT INTO vente.strfacent (fac_no) VALUES (?)", {"000001"});
        tx.commit();
    }
    EXPECT_EQ(d->scalar("select count(*) from vente.strfacent").toInt(), 1);
    // updatable recordsets on an attached file
    auto rs = Recordset::open(d, "select * from vente.strfacent");
    rs->edit();
    (*rs)["fac_no"] = "000002";
    rs->update();
    EXPECT_EQ(d->scalar("select fac_no from vente.strfacent").toString(), "000002");
}

TEST_F(DbTest, FunctionsFieldsAndFiles) {
    EXPECT_DOUBLE_EQ(d->scalar("select val(?)", {"12.5 kg"}).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(d->scalar("select max(val(clt_cod)) from strclient").toDouble(), 3);
    EXPECT_EQ(d->scalar("select Left(clt_nom, 3) || right(clt_nom, 2) || mid(clt_nom, 2, 2) from strclient "
                        "where ucase(clt_nom) = ?", {"MARTIN"}).toString(), "marinar");
    d->addField("strclient", {"clt_new", FieldType::Text, 20});
    d->addField("strclient", {"clt_new", FieldType::Text, 20});   // already there: nothing happens
    auto rs = Recordset::open(d, "select * from strclient");
    EXPECT_TRUE(rs->hasField("clt_new"));
    EXPECT_EQ(rs->fieldInfo(rs->fieldIndex("clt_new")).size, 20);

    try {
        Database::open(dir.filePath("absent.mdb"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errFileNotFound);
    }
    QFile junk(dir.filePath("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        Database::open(dir.filePath("junk.mdb"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errNotADatabase);
    }
    try {
        Recordset::open(d, "select * from strabsent");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errTableNotFound);
    }
}

// Sums of amounts in SQL are exact, each line valued as the program values
// it (rounded to the ten-thousandth), Null counting nothing; the one-step
// valued sum gives what summing the valued lines gives.
TEST_F(DbTest, MoneySumsAreExactLineByLine) {
    const char* rows = "(select 0.1 as p, 3 as q union all select 0.2, 3 union all select 0.3333, 0.5 "
                       "union all select null, 4 union all select 2.5, null union all select '1,25', 2)";
    const QString sql = QStringLiteral("select money_sum(q), money_sum_times(p, q), money_sum(money_times(p, q)), "
                                       "sum(p * q) from %1").arg(QLatin1String(rows));
    auto rs = Recordset::open(d, sql);
    EXPECT_EQ(vb::Money::fromVariant(rs->value(0)), vb::Money::fromDouble(12.5));
    // 0.3 + 0.6 + 0.16665 rounded half-even to 0.1666 + 2.5
    EXPECT_EQ(vb::Money::fromVariant(rs->value(1)), vb::Money::fromDouble(3.5666));
    EXPECT_EQ(rs->value(1).toDouble(), rs->value(2).toDouble());
    EXPECT_NE(rs->value(3).toDouble(), rs->value(1).toDouble());
}

TEST_F(DbTest, AnotherWorkstationWaitsForTheLock) {
    Engine::setBusyTimeoutMs(200);
    auto other = Database::open(path);
    Engine::setBusyTimeoutMs(10000);
    Transaction tx(*d);
    d->execute("UPDATE strclient SET clt_nom = 'X' WHERE clt_cod = '000001'");
    // the other connection's write is refused after its wait, with the engine's lock error
    try {
        other->execute("UPDATE strclient SET clt_nom = 'Y' WHERE clt_cod = '000002'");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errLocked);
    }
    tx.commit();
    other->execute("UPDATE strclient SET clt_nom = 'Y' WHERE clt_cod = '000002'");
}

// A row read earlier is deleted only while it is as it was read: one that
// another workstation changed stays (and shows its new values), one it
// deleted does not take with it the new row the engine put in its place.
TEST_F(DbTest, ADeleteLeavesWhatAnotherWorkstationChangedOrAddedMeanwhile) {
    auto other = Database::open(path);
    auto rs = Recordset::open(d, "select * from strclient order by clt_cod");
    ASSERT_EQ(rs->recordCount(), 3);

    // changed meanwhile
    other->execute("UPDATE strclient SET clt_nom = 'DURAND' WHERE clt_cod = '000001'");
    rs->moveFirst();
    try {
        rs->deleteCurrent();
        ADD_FAILURE() << "deleted over a change";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDataChanged);
    }
    EXPECT_EQ(d->scalar("select clt_nom from strclient where clt_cod = '000001'").toString(), "DURAND");
    EXPECT_EQ(rs->text("clt_nom"), "DURAND");
    rs->deleteCurrent();   // now as read: it goes
    EXPECT_EQ(d->scalar("select count(*) from strclient where clt_cod = '000001'").toInt(), 0);

    // deleted meanwhile, and a new row given its place (the highest rowid)
    rs->moveLast();
    ASSERT_EQ(rs->text("clt_cod"), "000003");
    other->execute("DELETE FROM strclient WHERE clt_cod = '000003'");
    other->execute("INSERT INTO strclient (clt_cod, clt_nom) VALUES ('000009', 'NOUVEAU')");
    ASSERT_EQ(other->scalar("select count(*) from strclient where clt_cod = '000009' and rowid = 3").toInt(), 1);
    try {
        rs->deleteCurrent();
        ADD_FAILURE() << "deleted the row put in its place";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDataChanged);
    }
    EXPECT_EQ(d->scalar("select clt_nom from strclient where clt_cod = '000009'").toString(), "NOUVEAU");

    // deleted meanwhile, the place left empty
    rs->moveFirst();
    ASSERT_EQ(rs->text("clt_cod"), "000002");
    other->execute("DELETE FROM strclient WHERE clt_cod = '000002'");
    try {
        rs->deleteCurrent();
        ADD_FAILURE() << "no error for a row gone";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errRecordDeleted);
    }
    EXPECT_EQ(d->scalar("select count(*) from strclient").toInt(), 1);
}

// A row is deleted, and changed, while it is as this recordset read it,
// whatever kind of value it holds: nothing on the way from the file and back
// makes an unchanged row look changed.
TEST_F(DbTest, EveryKindOfStoredValueIsDeletedAndChangedAsItWasRead) {
    d->execute("CREATE TABLE kept (k INTEGER, v, w TEXT)");
    const auto cases = keptCases();
    for (size_t i = 0; i < cases.size(); ++i)
        d->execute("INSERT INTO kept (k, v, w) VALUES (?, ?, 'a')", {qlonglong(i), cases[i].stored});
    auto rs = Recordset::open(d, "select * from kept order by k");
    ASSERT_EQ(rs->recordCount(), int(cases.size()));
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        rs->edit();
        rs->setValue("w", "b");
        EXPECT_NO_THROW(rs->update());
        EXPECT_EQ(d->scalar("select w from kept where k = ?", {rs->value("k")}).toString(), "b");
        rs->moveNext();
    }
    int refused = 0;   // rows left before the one to delete
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        rs->setAbsolutePosition(refused);
        try {
            rs->deleteCurrent();
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << "refused: " << e.number();
            ++refused;
        }
    }
    EXPECT_EQ(d->scalar("select count(*) from kept").toInt(), 0);
}

// What this recordset itself wrote is what it deletes: a row added, then
// changed, through it goes without a word; a row written by the same
// connection apart from it is a change it has not seen.
TEST_F(DbTest, ARowThisRecordsetWroteIsDeletedAsItWasWritten) {
    auto rs = Recordset::open(d, "select * from strclient order by clt_cod");
    rs->addNew();
    rs->setValue("clt_cod", "000004");
    rs->setValue("clt_nom", "durand");
    rs->update();
    rs->moveToLastModified();
    rs->edit();
    rs->setValue("clt_nom", "DURAND");   // only the case differs
    rs->setValue("clt_ca", 0.1);
    rs->setValue("clt_dat", QDate(2026, 2, 28));
    rs->update();
    EXPECT_NO_THROW(rs->deleteCurrent());
    EXPECT_EQ(d->scalar("select count(*) from strclient where clt_cod = '000004'").toInt(), 0);

    rs->moveFirst();
    rs->edit();
    rs->setValue("clt_nb", 3);
    rs->update();
    d->execute("UPDATE strclient SET clt_nom = 'Dupont' WHERE clt_cod = '000001'");   // only the case differs
    try {
        rs->deleteCurrent();
        ADD_FAILURE() << "deleted over a change";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDataChanged);
    }
    EXPECT_EQ(rs->text("clt_nom"), "Dupont");
    EXPECT_NO_THROW(rs->deleteCurrent());
    EXPECT_EQ(d->scalar("select count(*) from strclient").toInt(), 2);
}

TEST_F(DbTest, WholeFileCopiedWhileOpen) {
    QString copy = dir.filePath("copie/zendaro.mdb");
    QDir().mkpath(dir.filePath("copie"));
    auto reader = Recordset::open(d, "select * from strclient");   // the source stays open
    copyDatabaseFile(path, copy);
    auto c = Database::open(copy);
    EXPECT_EQ(c->scalar("select count(*) from strclient").toInt(), 3);
    d->execute("DELETE FROM strclient");
    copyDatabaseFile(path, copy);                                  // replaces the older copy
    EXPECT_EQ(Database::open(copy)->scalar("select count(*) from strclient").toInt(), 0);
    EXPECT_FALSE(QFile::exists(copy + ".tmp"));
    EXPECT_THROW(copyDatabaseFile(dir.filePath("absent.mdb"), copy), RuntimeError);
    EXPECT_EQ(Database::open(copy)->scalar("select count(*) from strclient").toInt(), 0);
}

// The same walk run again, and two walks of one query at once: each cursor
// has the statement to itself, and a walk run again starts from its first row.
TEST_F(DbTest, CursorsOfOneQueryWalkApart) {
    const QString sql = "select clt_cod from strclient where clt_cod >= ? order by clt_cod";
    for (int round = 0; round < 2; ++round) {
        Cursor outer(d, sql, {"000001"});
        ASSERT_TRUE(outer.next());
        EXPECT_EQ(outer.text(0), "000001");
        Cursor inner(d, sql, {"000002"});
        QStringList seen;
        while (inner.next()) seen << inner.text("CLT_COD");
        EXPECT_EQ(seen, (QStringList{"000002", "000003"}));
        ASSERT_TRUE(outer.next());
        EXPECT_EQ(outer.text(0), "000002");   // the inner walk did not reset it
    }
    Cursor stopped(d, sql, {"000003"});
    ASSERT_TRUE(stopped.next());
    EXPECT_EQ(stopped.text(0), "000003");
    EXPECT_FALSE(stopped.next());
    EXPECT_EQ(d->scalar("select count(*) from strclient where clt_cod >= ?", {"000002"}).toInt(), 2);
}

// A cursor on a statement another reader of the connection is still stepping
// takes its own: the other reader goes on where it stood.
TEST_F(DbTest, ACursorLeavesAStatementBeingSteppedAlone) {
    const QString sql = "select clt_cod from strclient order by clt_cod";
    sqlite3_stmt* st = d->prepare(sql);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "000001");
    {
        Cursor c(d, sql);
        QStringList seen;
        while (c.next()) seen << c.text(0);
        EXPECT_EQ(seen, (QStringList{"000001", "000002", "000003"}));
    }
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "000002");
    sqlite3_reset(st);
}

// A field asked by a name in any case, one the row lacks, and a query whose
// two columns share a name: the first of them, as before.
TEST_F(DbTest, FieldsFoundByNameInAnyCase) {
    Cursor c(d, "select clt_nom, clt_cod, clt_cod as CLT_NOM from strclient where clt_cod = ?", {"000002"});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.fieldIndex("Clt_Cod"), 1);
    EXPECT_EQ(c.fieldIndex("clt_nom"), 0);
    EXPECT_EQ(c.fieldIndex("CLT_NOM"), 0);
    EXPECT_EQ(c.fieldIndex("clt_ville"), -1);
    EXPECT_EQ(c.fieldIndex("clt_ville"), -1);
    auto rs = Recordset::open(d, "select * from strclient where clt_cod = ?", {"000002"});
    EXPECT_EQ(rs->fieldIndex("CLT_CA"), 2);
    EXPECT_EQ(rs->fieldIndex("clt_rien"), -1);
    rs->requery({"000003"});
    EXPECT_EQ(rs->text("Clt_Nom"), "BERNARD");
}

// The field of a column read from its declared type where it stands gives
// what the full reading of the declared type gives.
TEST_F(DbTest, ColumnFieldsAsTheirDeclaredTypes) {
    const QStringList declared{"VARCHAR(6) COLLATE NOCASE", "varchar (12)", "char(3)", "NVARCHAR( 7)", "TEXT",
                               "LONGTEXT COLLATE NOCASE", "DOUBLE", "SMALLINT", "CURRENCY", "DATETIME", "BIT",
                               "INT", "TINYINT", "FLOAT", "VARCHAR(99999999999)", "CHARACTÈRE(4)", "WEIRD(7)"};
    QStringList columns;
    for (int i = 0; i < declared.size(); ++i) columns << QString("c%1 %2").arg(i).arg(declared[i]);
    d->execute("CREATE TABLE typed (" + columns.join(", ") + ")");
    Cursor c(d, "select typed.*, 1 + 1 as sum from typed");
    ASSERT_EQ(c.fieldCount(), declared.size() + 1);
    for (int i = 0; i < declared.size(); ++i) {
        const FieldInfo expected = parseDeclaredType(QString("c%1").arg(i), declared[i]);
        EXPECT_EQ(c.fieldInfo(i).name, expected.name);
        EXPECT_EQ(int(c.fieldInfo(i).type), int(expected.type)) << declared[i].toStdString();
        EXPECT_EQ(c.fieldInfo(i).size, expected.size) << declared[i].toStdString();
    }
    EXPECT_EQ(c.fieldInfo(1).size, 12);
    EXPECT_EQ(c.fieldInfo(3).size, 0);   // no digits right after the bracket
    EXPECT_EQ(int(c.fieldInfo(declared.size()).type), int(FieldType::Memo));   // an expression
}

TEST_F(DbTest, ConnectionsOfSeveralThreadsOpenAndCloseAtOnce) {
    // Two workstations' jobs side by side in one process, each thread with
    // connections of its own: every statement reads its rows, and once the
    // threads are done only the fixture's connection is still open on the
    // file (none lost or counted twice, nothing left unfinished).
    constexpr int kThreads = 8, kRounds = 300;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                DatabasePtr mine = Database::open(path);
                const QString code = QString::number(1 + (t + i) % 3).rightJustified(6, '0');
                if (mine->scalar("SELECT count(*) FROM strclient WHERE clt_cod = ?", {code}).toInt() != 1) ++wrong[t];
                if (mine->scalar("SELECT sum(clt_ca) FROM strclient").toDouble() != 31.5) ++wrong[t];
            }
        });
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(std::count(wrong.begin(), wrong.end(), 0), kThreads);
    EXPECT_EQ(connectionsOpenOn(path), 1);
}

TEST(DbText, BoundValuesWrittenInForAReadableCopy) {
    EXPECT_EQ(inlineParameters("select * from t where a = ? and b like '%?%' and c = ?", {"l'an", 12}),
              "select * from t where a = 'l''an' and b like '%?%' and c = 12");
    EXPECT_EQ(inlineParameters("select * from t where a = ?", {QVariant()}), "select * from t where a = ''");
}

// The quicker check of a copy still reads every page: a damaged one is found
// by both depths, a sound file passes both.
TEST(DbIntegrity, BothDepthsFindADamagedPageAndPassASoundFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vente.mdb");
    {
        DatabasePtr d = Database::openOrCreate(path);
        d->execute("CREATE TABLE strfaclig (fac_no VARCHAR(6), fac_lib VARCHAR(62))");
        d->execute("CREATE INDEX strfaclig_Lib ON strfaclig (fac_lib)");
        Transaction tx(*d);
        for (int i = 0; i < 3000; ++i)
            d->execute("INSERT INTO strfaclig VALUES (?, ?)", {QString::number(i), QString("LIGNE %1 DE FACTURE").arg(i)});
        tx.commit();
    }
    for (IntegrityCheck depth : {IntegrityCheck::Whole, IntegrityCheck::Structure})
        EXPECT_EQ(integrityProblem(path, depth), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    ASSERT_GT(f.size(), 8 * page);
    f.seek(4 * page);
    f.write(QByteArray(int(page), '\x55'));
    f.close();
    for (IntegrityCheck depth : {IntegrityCheck::Whole, IntegrityCheck::Structure})
        EXPECT_NE(integrityProblem(path, depth), QString()) << int(depth);
}
