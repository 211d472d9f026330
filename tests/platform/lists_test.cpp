// Big lists: the forward-only cursor, pages read by key, the list model over a
// query in a grid and in a combo box, and the combo box's Click rule.
#include "platform/db/cursor.h"
#include "platform/db/pages.h"
#include "platform/ui/controls.h"
#include "platform/ui/listmodel.h"
#include "platform/vb/vb.h"
#include "support/held_count.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace db;

namespace {

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        d = Database::openOrCreate(dir.filePath("zendaro.mdb"));
        d->execute("CREATE TABLE strclient (clt_cod VARCHAR(6) COLLATE NOCASE, clt_nom VARCHAR(30) COLLATE NOCASE, "
                   "clt_vil VARCHAR(25) COLLATE NOCASE, clt_ca DOUBLE, clt_nb SMALLINT, clt_dat DATETIME, "
                   "PRIMARY KEY (clt_cod))");
        d->execute("CREATE INDEX strclient_Nom ON strclient (clt_nom)");
    }
    // n customers; every 7th has no name, names repeat every 50 rows, in mixed case
    void fill(int n) {
        Transaction tx(*d);
        for (int i = 0; i < n; ++i) {
            QVariant name = i % 7 == 3 ? QVariant() : QVariant(QString(i % 2 ? "nom%1" : "NOM%1").arg(i % 50, 2, 10, QChar('0')));
            d->execute("INSERT INTO strclient VALUES (?, ?, ?, ?, ?, ?)",
                       {QString("%1").arg(i, 6, 10, QChar('0')), name, QString("VILLE%1").arg(i % 10), i * 0.5, i % 100,
                        QDate(2024, 1, 1).addDays(i % 300)});
        }
        tx.commit();
    }
    // the codes of a query read whole by a recordset, as the reference
    QStringList codesOf(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        auto rs = Recordset::open(d, sql, params);
        for (; !rs->eof(); rs->moveNext()) out << rs->text("clt_cod");
        return out;
    }
    QStringList codesOf(PagedQuery& q) {
        QStringList out;
        const int f = q.fieldIndex("clt_cod");
        for (int r = 0; r < q.rowCount(); ++r) out << q.text(r, f);
        return out;
    }
    QTemporaryDir dir;
    DatabasePtr d;
};

} // namespace

TEST_F(ListsTest, CursorReadsRowByRowWithTheLayersConversions) {
    fill(5);
    Cursor cur(d, "select clt_cod, clt_nom, clt_ca, clt_nb, clt_dat, left(clt_nom, 2) as debut from strclient "
                  "where clt_nb >= ? order by clt_cod", {1});
    EXPECT_THROW(cur.text(0), RuntimeError);   // no row yet
    ASSERT_TRUE(cur.next());
    EXPECT_EQ(cur.text("CLT_COD"), "000001");
    EXPECT_EQ(cur.text("debut"), "no");                        // Left( reaches the program's function
    EXPECT_DOUBLE_EQ(cur.number("clt_ca"), 0.5);
    EXPECT_EQ(cur.value("clt_nb").typeId(), QMetaType::Int);  // typed by the declared type, as a recordset
    EXPECT_EQ(cur.value("clt_dat").toDateTime().date(), QDate(2024, 1, 2));
    EXPECT_EQ(cur.text("clt_ca"), vb::Str(QVariant(0.5)));   // as a recordset writes a number
    ASSERT_TRUE(cur.next());
    ASSERT_TRUE(cur.next());
    EXPECT_TRUE(cur.isNull("clt_nom"));
    EXPECT_EQ(cur.text("clt_nom"), "");
    EXPECT_EQ(cur.number("clt_nom"), 0.0);
    EXPECT_THROW(cur.text("nothing"), RuntimeError);
    int rows = 3;
    while (cur.next()) ++rows;
    EXPECT_EQ(rows, 4);
    EXPECT_FALSE(cur.next());
    // the statement is closed at the end: a write from another connection goes through at once
    auto other = Database::open(dir.filePath("zendaro.mdb"));
    EXPECT_EQ(other->execute("UPDATE strclient SET clt_ca = 1"), 5);
}

TEST_F(ListsTest, CursorRefusesBadSqlAndWrongValues) {
    EXPECT_THROW(Cursor(d, "select * from nothing"), RuntimeError);
    EXPECT_THROW(Cursor(d, "select * from strclient where clt_cod = ?", {}), RuntimeError);
    EXPECT_THROW(Cursor(nullptr, "select 1"), RuntimeError);
}

TEST_F(ListsTest, PagesGiveTheRowsOfTheWholeQueryInItsOrder) {
    fill(1234);
    // the reference reads the same query whole, equal keys in rowid order
    struct Case { const char* sql; QVariantList params; bool keyed; const char* reference; };
    const Case cases[] = {
        {"select * from strclient order by clt_cod", {}, true, nullptr},
        {"select * from strclient order by clt_nom", {}, true, "select * from strclient order by clt_nom, rowid"},
        // downwards on one key: by key, the names without a value last
        {"select * from strclient order by clt_nom desc", {}, true,
         "select * from strclient order by clt_nom desc, rowid desc"},
        {"select * from strclient order by clt_vil desc, clt_nom desc", {}, false,   // by position
         "select * from strclient order by clt_vil desc, clt_nom desc, rowid desc"},
        {"select * from strclient c where c.clt_nb >= ? order by clt_vil, clt_nom", {10}, true,
         "select * from strclient c where c.clt_nb >= ? order by clt_vil, clt_nom, rowid"},
        {"Select * from strclient where clt_nom >= ? COLLATE NOCASE Order by clt_nom", {"nom20"}, true,
         "Select * from strclient where clt_nom >= ? COLLATE NOCASE Order by clt_nom, rowid"},
        {"select * from strclient", {}, true, "select * from strclient order by rowid"},
        {"select clt_cod, count(*) as n from strclient group by clt_cod order by clt_cod", {}, false, nullptr},
        {"select * from strclient order by val(clt_nb), clt_cod", {}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        PagedQuery q(d, c.sql, c.params, {}, 100, 3);
        EXPECT_EQ(q.keyed(), c.keyed);
        const QStringList expected = codesOf(c.reference ? c.reference : c.sql, c.params);
        EXPECT_EQ(q.rowCount(), expected.size());
        EXPECT_EQ(codesOf(q), expected);
        // backwards and by jumps, with only three pages kept
        const int f = q.fieldIndex("clt_cod");
        for (int r : {1200, 5, 950, 99, 100, 1233, 0})
            if (r < expected.size()) {
                EXPECT_EQ(q.text(r, f), expected[r]) << r;
            }
        EXPECT_EQ(q.text(expected.size(), f), "");   // past the end
    }
}

TEST_F(ListsTest, PagesAreReadByKeyAndHoldNoLock) {
    fill(1000);
    PagedQuery q(d, "select * from strclient order by clt_nom", {}, {"clt_cod", "clt_nom"}, 100, 2);
    EXPECT_EQ(q.fieldCount(), 2);   // only the fields asked for are read
    const int name = q.fieldIndex("clt_nom");
    for (int r = 0; r < 1000; ++r) q.text(r, name);
    const int walked = q.statementsRun();
    EXPECT_EQ(walked, 10);
    // another workstation writes between two pages: no lock is held
    auto other = Database::open(dir.filePath("zendaro.mdb"));
    other->execute("DELETE FROM strclient WHERE clt_cod = '000999'");
    // a page no longer kept is found again from the key of the one before it
    q.text(350, name);
    EXPECT_EQ(q.statementsRun(), walked + 1);
    q.refresh();
    EXPECT_EQ(q.rowCount(), 999);
    // the query is checked when made
    EXPECT_THROW(PagedQuery(d, "select * from strclient order by nothing"), RuntimeError);
}

// A page deep in a list costs what the first pages cost: it is read from
// where it starts in the index, not by stepping over the rows before it.
TEST_F(ListsTest, DeepPagesCostWhatTheFirstOnesCost) {
    fill(5000);
    for (const char* sql : {"select * from strclient order by clt_cod desc", "select * from strclient order by clt_cod",
                            "select * from strclient where clt_nb < ? order by clt_nom desc"}) {
        SCOPED_TRACE(sql);
        PagedQuery q(d, sql, QString(sql).contains('?') ? QVariantList{90} : QVariantList{}, {}, 100, 2);
        const int f = q.fieldIndex("clt_cod");
        q.text(0, f);
        qint64 before = q.engineSteps();
        q.text(100, f);
        const qint64 second = q.engineSteps() - before;
        for (int r = 200; r < 4400; r += 100) q.text(r, f);
        before = q.engineSteps();
        q.text(4400, f);
        EXPECT_LT(q.engineSteps() - before, 3 * second);
    }
}

namespace {
// Orders of a list and the order that tells their rows (the rowid after
// equal keys): keys up or down, several keys, an expression, no order.
struct OrderCase {
    const char* sql;
    QVariantList params;
    const char* reference;   // nullptr: the list's own statement
};
std::vector<OrderCase> endOrderCases() {
    return {
        {"select * from strclient order by clt_cod", {}, nullptr},
        {"select * from strclient order by clt_nom", {}, "select * from strclient order by clt_nom, rowid"},
        {"select * from strclient order by clt_nom desc", {}, "select * from strclient order by clt_nom desc, rowid desc"},
        {"select * from strclient c where c.clt_nb >= ? order by clt_vil, clt_nom", {10},
         "select * from strclient c where c.clt_nb >= ? order by clt_vil, clt_nom, rowid"},
        {"select * from strclient order by clt_vil desc, clt_nom desc", {},
         "select * from strclient order by clt_vil desc, clt_nom desc, rowid desc"},
        {"select * from strclient order by clt_vil desc, clt_nom", {}, "select * from strclient order by clt_vil desc, clt_nom, rowid"},
        {"select * from strclient order by val(clt_nb), clt_cod", {}, nullptr},
        {"select * from strclient", {}, "select * from strclient order by rowid"},
    };
}
} // namespace

// The end of a counted list is read the other way (the order reversed, from
// the end, then from the first row of the page after): its last page costs
// what the first costs, and the rows come in the list's order, page after
// page back to the first, whatever the order (keys up or down, several keys,
// Null keys at the start or at the end, no order, a sort by position).
TEST_F(ListsTest, TheEndOfAListIsReadTheOtherWay) {
    fill(1234);
    for (const OrderCase& c : endOrderCases()) {
        SCOPED_TRACE(c.sql);
        const QStringList expected = codesOf(c.reference ? c.reference : c.sql, c.params);
        PagedQuery q(d, c.sql, c.params, {}, 100, 3);
        const int f = q.fieldIndex("clt_cod");
        q.text(0, f);
        const qint64 first = q.engineSteps();
        ASSERT_EQ(q.rowCount(), expected.size());
        const qint64 before = q.engineSteps();
        EXPECT_EQ(q.text(expected.size() - 1, f), expected.last());
        EXPECT_LT(q.engineSteps() - before, 3 * first);
        EXPECT_EQ(q.pagesReadFromEnd(), 1);
        // up from the end, row by row, with three pages kept
        for (int r = int(expected.size()) - 1; r >= 0; --r) ASSERT_EQ(q.text(r, f), expected[r]) << r;
        // and down again from a page in the middle
        for (int r = 600; r < expected.size(); ++r) ASSERT_EQ(q.text(r, f), expected[r]) << r;
    }
}

// Rows written by another workstation once the list is counted: the end of
// the list shows the file's last rows as they are, in order; a new reading
// counts them.
TEST_F(ListsTest, TheEndOfAListShowsRowsAddedMeanwhile) {
    fill(1000);
    PagedQuery q(d, "select * from strclient order by clt_cod", {}, {"clt_cod"}, 100, 3);
    ASSERT_EQ(q.rowCount(), 1000);
    EXPECT_EQ(q.text(0, 0), "000000");
    auto other = Database::open(dir.filePath("zendaro.mdb"));
    other->execute("INSERT INTO strclient (clt_cod, clt_nom) VALUES ('999998', 'NOUVEAU'), ('999999', 'NOUVEAU')");
    EXPECT_EQ(q.text(999, 0), "999999");
    EXPECT_EQ(q.text(998, 0), "999998");
    EXPECT_EQ(q.text(997, 0), "000999");
    q.refresh();
    EXPECT_EQ(q.rowCount(), 1002);
    EXPECT_EQ(q.text(1001, 0), "999999");
}

// The end of a list before it is counted: rows found by their distance from
// the last row, the last page costing what the first costs, the rows going
// back up from the end page after page to the first row (which counts them),
// then down again towards the end, with three pages kept, whatever the order
// (keys up or down, several keys, Null keys at the start or at the end, an
// expression, no order, a sort by position); and after a jump far from the
// end, the pages between read in the list's order from the one further.
TEST_F(ListsTest, TheEndOfAListIsReadBeforeItIsCounted) {
    fill(1234);
    for (const OrderCase& c : endOrderCases()) {
        SCOPED_TRACE(c.sql);
        const QStringList expected = codesOf(c.reference ? c.reference : c.sql, c.params);
        const int n = int(expected.size());
        {
            PagedQuery q(d, c.sql, c.params, {}, 100, 3);
            const int f = q.fieldIndex("clt_cod");
            EXPECT_EQ(q.rowsAtMost(), 1234);   // the largest rowid, whatever the selection
            q.text(0, f);
            const qint64 first = q.engineSteps();
            EXPECT_EQ(q.textFromEnd(0, f), expected.last());
            EXPECT_LT(q.engineSteps() - first, 3 * first);
            EXPECT_FALSE(q.counted());
            for (int k = 0; k < n; ++k) ASSERT_EQ(q.textFromEnd(k, f), expected[n - 1 - k]) << k;
            // the first row read from the end counts the rows
            ASSERT_TRUE(q.counted());
            const int statements = q.statementsRun();
            EXPECT_EQ(q.rowCount(), n);
            EXPECT_EQ(q.statementsRun(), statements);
            EXPECT_EQ(q.textFromEnd(n, f), "");
            EXPECT_EQ(q.rowidFromEnd(n), -1);
            for (int k = 700; k >= 0; --k) ASSERT_EQ(q.textFromEnd(k, f), expected[n - 1 - k]) << k;
        }
        {
            PagedQuery q(d, c.sql, c.params, {}, 100, 3);
            const int f = q.fieldIndex("clt_cod");
            EXPECT_EQ(q.textFromEnd(0, f), expected.last());
            const int far = qMin(1150, n - 60);
            EXPECT_EQ(q.textFromEnd(far, f), expected[n - 1 - far]);
            for (int k = far - 1; k >= 0; --k) ASSERT_EQ(q.textFromEnd(k, f), expected[n - 1 - k]) << k;
            EXPECT_FALSE(q.counted());
            // the rows from the start are there as well
            EXPECT_EQ(q.text(5, f), expected[5]);
        }
    }
}

// Rows read from the start and from the end meet: the count is then known
// without being counted.
TEST_F(ListsTest, RowsReadFromBothEndsTellTheCount) {
    fill(350);
    PagedQuery q(d, "select * from strclient order by clt_nom", {}, {}, 100, 5);
    const int f = q.fieldIndex("clt_cod");
    q.text(0, f);
    q.textFromEnd(0, f);   // rows 250 to 349
    q.text(199, f);        // rows 100 to 199
    EXPECT_FALSE(q.counted());
    q.text(200, f);        // rows 200 to 299
    ASSERT_TRUE(q.counted());
    const int statements = q.statementsRun();
    EXPECT_EQ(q.rowCount(), 350);
    EXPECT_EQ(q.statementsRun(), statements);
}

// Ctrl+End at a list's first opening, while its count has not arrived: the
// grid shows the list's true last rows at once, read from the end, the
// current row on the last; scrolling back up from there shows the rows before
// them; the count then places the rows where they belong without moving what
// is shown, the current row the same customer. A selection holds fewer rows
// than its file, a row stored under a rowid below 1 makes the list longer
// than the largest rowid; each order is read again as a heading click does.
TEST_F(ListsTest, CtrlEndShowsTheLastRowsBeforeTheCount) {
    fill(3000);
    d->execute("INSERT INTO strclient (rowid, clt_cod, clt_nom, clt_nb) VALUES (-4, 'Z00000', 'nom25', 3)");
    testing_support::HeldCount held;
    ui::DataGrid grid(nullptr, "DBGrid1");
    grid.resize(400, 300);
    grid.show();
    ui::QueryModel model;
    struct Case { const char* where; int value; const char* order; };
    const Case cases[] = {
        {"clt_nb >= ?", 0, "clt_nom"},
        {"clt_nb >= ?", 0, "clt_cod desc"},
        {"clt_nb < ?", 60, "clt_nom"},
        {"clt_nb < ?", 60, "clt_vil, clt_cod"},
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(&grid, &press);
        QCoreApplication::processEvents();
    };
    // the rows in view are the list's rows at their places
    const auto inView = [&](const QStringList& expected, int shift) {
        const int top = grid.rowAt(0);
        const int bottom = grid.rowAt(grid.viewport()->height() - 1) < 0 ? grid.rowCount() - 1
                                                                          : grid.rowAt(grid.viewport()->height() - 1);
        if (top < 0) return ::testing::AssertionFailure() << "no row in view";
        for (int r = top; r <= bottom; ++r)
            if (grid.cell(r, 0) != expected.value(r + shift))
                return ::testing::AssertionFailure() << "row " << r << ": " << grid.cell(r, 0).toStdString() << " for "
                                                     << expected.value(r + shift).toStdString();
        return ::testing::AssertionSuccess();
    };
    for (const Case& c : cases) {
        const QString sql = QString("select * from strclient where %1 order by %2").arg(c.where, c.order);
        SCOPED_TRACE(sql.toStdString());
        const QString reference = sql + (QString(c.order).endsWith("desc") ? ", rowid desc" : ", rowid");
        const QStringList expected = codesOf(reference, {c.value});
        const int n = int(expected.size());
        held.hold();
        model.setQuery(d, sql, {c.value}, {"clt_cod", "clt_nom"});
        grid.setModel(&model);
        QCoreApplication::processEvents();
        ASSERT_FALSE(model.counted());
        EXPECT_EQ(grid.cell(0, 0), expected.first());
        key(Qt::Key_End, Qt::ControlModifier);
        const int shown = grid.rowCount();
        EXPECT_EQ(grid.Row(), shown - 1);
        EXPECT_EQ(grid.cell(shown - 1, 0), expected.last());
        EXPECT_TRUE(inView(expected, n - shown));
        EXPECT_TRUE(model.headerData(shown - 1, Qt::Vertical).isNull());   // no number yet
        EXPECT_FALSE(model.counted());
        // back up from the end, by the scroll bar and by keys
        QScrollBar* bar = grid.verticalScrollBar();
        for (int up = 0; up < 30; ++up) {
            bar->setValue(bar->value() - 17);
            QCoreApplication::processEvents();
            ASSERT_TRUE(inView(expected, n - shown)) << up;
        }
        grid.setRow(grid.rowAt(0) + 3);
        for (int up = 0; up < 5; ++up) key(Qt::Key_Up);
        const QString current = grid.cell(grid.Row(), 0);
        EXPECT_EQ(current, expected.value(grid.Row() + n - shown));
        const QString top = grid.cell(grid.rowAt(0), 0);
        ASSERT_FALSE(model.counted());
        // the count arrives
        held.release();
        ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
        EXPECT_EQ(grid.rowCount(), n);
        EXPECT_EQ(grid.cell(grid.Row(), 0), current);
        EXPECT_EQ(grid.Row(), expected.indexOf(current));
        EXPECT_EQ(grid.cell(grid.rowAt(0), 0), top);
        EXPECT_TRUE(inView(expected, 0));
        EXPECT_EQ(model.headerData(n - 1, Qt::Vertical).toInt(), n);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid.Row(), n - 1);
        EXPECT_TRUE(inView(expected, 0));
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(grid.Row(), 0);
        EXPECT_TRUE(inView(expected, 0));
        for (int r : {n / 2, n / 2 + 1, n - 201, n - 200, 199, 200})
            EXPECT_EQ(grid.cell(r, 0), expected[r]) << r;

        // the same reading again, its count held: the scroll bar taken to
        // its bottom (a drag, or a click where the style jumps there) shows
        // the true last rows as well, and a page back up the rows before
        held.hold();
        model.setQuery(d, sql, {c.value}, {"clt_cod", "clt_nom"});
        QCoreApplication::processEvents();
        ASSERT_FALSE(model.counted());
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        const int rows = grid.rowCount();
        EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1) < 0 ? rows - 1 : grid.rowAt(grid.viewport()->height() - 1),
                  rows - 1);
        EXPECT_EQ(grid.cell(rows - 1, 0), expected.last());
        EXPECT_TRUE(inView(expected, n - rows));
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCoreApplication::processEvents();
        EXPECT_TRUE(inView(expected, n - rows));
        EXPECT_FALSE(model.counted());
        held.release();
        ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
        EXPECT_TRUE(inView(expected, 0));
    }
}

// A selection holding fewer rows than were set aside for its end: once
// counted, the rows a list shows at its top stay those read from its start
// (not rows far from an end never read), and the rows shown at its end stay
// those read from its end.
TEST_F(ListsTest, ACountBelowTheRowsSetForTheEndKeepsTheRowsInView) {
    fill(3000);   // 1200 rows of clt_nb under 40, among 3000 (more than a selection counted at once)
    testing_support::HeldCount held;
    ui::DataGrid grid(nullptr, "DBGrid1");
    grid.resize(400, 300);
    grid.show();
    ui::QueryModel model;
    const QString sql = "select * from strclient where clt_nb < ? order by clt_cod";
    const QStringList expected = codesOf(sql, {40});
    ASSERT_EQ(expected.size(), 1200);
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the end" : "at the top");
        held.hold();
        model.setQuery(d, sql, {40}, {"clt_cod", "clt_nom"});
        grid.setModel(&model);
        QCoreApplication::processEvents();
        ASSERT_FALSE(model.counted());
        if (atTheEnd) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(&grid, &press);
            QCoreApplication::processEvents();
        } else {
            // the rows for the end are set aside once the user rests
            ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return !model.endAwaitsRoom(); }));
        }
        ASSERT_GT(grid.rowCount(), 1200);
        const int top = grid.rowAt(0), shownBefore = grid.rowCount();
        const QString topCode = grid.cell(top, 0);
        const int fromEnd = model.query()->pagesReadFromEnd();
        held.release();
        ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
        EXPECT_EQ(grid.rowCount(), 1200);
        EXPECT_EQ(grid.cell(grid.rowAt(0), 0), topCode);
        EXPECT_EQ(grid.rowAt(0), atTheEnd ? top - (shownBefore - 1200) : 0);
        for (int r = grid.rowAt(0); r < grid.rowAt(0) + 10; ++r) EXPECT_EQ(grid.cell(r, 0), expected[r]) << r;
        // nothing more read from the end for the rows in view
        EXPECT_EQ(model.query()->pagesReadFromEnd(), fromEnd);
    }
}

// A reference typed letter by letter reads a list at each letter: the rows
// set aside for the end of a list not yet counted wait until the user rests
// (the grid shows the rows read), and not for a reading gone since; Ctrl+End
// and the scroll bar taken to its bottom set them aside at once and show the
// true last rows. A reading of as many rows as the grid holds is put in place
// of its rows: the grid stands on the new first row, nothing selected stays,
// and no row is taken out and put back.
TEST_F(ListsTest, ReadingsOneAfterTheOtherSetTheEndAsideOnceTheUserRests) {
    fill(3000);
    testing_support::HeldCount held;
    held.hold();
    ui::DataGrid grid(nullptr, "DBGrid1");
    grid.resize(400, 300);
    grid.show();
    ui::QueryModel model;
    grid.setModel(&model);
    const QString sql = "select * from strclient where clt_nb >= ? order by clt_cod";
    for (int letter : {0, 1, 2}) model.setQuery(d, sql, {letter}, {"clt_cod", "clt_nom"});
    const QStringList expected = codesOf(sql, {2});
    ASSERT_TRUE(model.endAwaitsRoom());
    const int read = grid.rowCount();
    EXPECT_LT(read, 3000);
    EXPECT_EQ(grid.cell(read - 1, 0), expected[read - 1]);
    ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return !model.endAwaitsRoom(); }));
    EXPECT_EQ(grid.rowCount(), 3000);
    EXPECT_EQ(grid.cell(2999, 0), expected.last());
    EXPECT_EQ(grid.cell(read, 0), expected[read]);   // the rows after those read first, in their order
    EXPECT_FALSE(model.counted());

    // read again at the same room, the grid on another row
    grid.setRow(7);
    grid.selectionModel()->select(grid.model()->index(9, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    int removed = 0;
    QList<int> currents;   // the current row as it changes
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &grid, [&] { ++removed; });
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, &grid,
                     [&](const QModelIndex& now) { currents << now.row(); });
    model.setQuery(d, sql, {3}, {"clt_cod", "clt_nom"});
    const QStringList third = codesOf(sql, {3});
    EXPECT_FALSE(model.endAwaitsRoom());
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(grid.rowCount(), 3000);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(currents, (QList<int>{-1, 0}));   // as when rows are taken out, then the first row
    ASSERT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedRows().first().row(), 0);
    EXPECT_EQ(grid.cell(0, 0), third.first());
    EXPECT_EQ(grid.cell(2999, 0), third.last());

    // from a few rows counted at once, two readings, then the end at once by
    // key and by the scroll bar
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+End" : "the scroll bar at its bottom");
        model.setQuery(d, sql, {99}, {"clt_cod", "clt_nom"});
        ASSERT_TRUE(model.counted());
        model.setQuery(d, sql, {byKey ? 10 : 20}, {"clt_cod", "clt_nom"});
        model.setQuery(d, sql, {byKey ? 11 : 21}, {"clt_cod", "clt_nom"});
        const QStringList rows = codesOf(sql, {byKey ? 11 : 21});
        ASSERT_TRUE(model.endAwaitsRoom());
        if (byKey) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(&grid, &press);
            EXPECT_EQ(grid.Row(), grid.rowCount() - 1);
        } else {
            grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(model.endAwaitsRoom());
        const int bottom = grid.rowAt(grid.viewport()->height() - 1);
        const int last = bottom < 0 ? grid.rowCount() - 1 : bottom;
        EXPECT_EQ(last, grid.rowCount() - 1);
        EXPECT_EQ(grid.cell(last, 0), rows.last());
        EXPECT_EQ(grid.cell(last - 1, 0), rows[rows.size() - 2]);
    }
    held.release();
    ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
    EXPECT_EQ(grid.rowCount(), int(codesOf(sql, {21}).size()));
}

// The rows of a list read from both ends until they meet tell its count
// before the count made apart arrives: the list takes it then, whoever read
// the rows, and the count arriving after changes nothing.
TEST_F(ListsTest, AListCountedByItsRowsTakesItsCount) {
    fill(1000);
    testing_support::HeldCount held;
    ui::DataGrid grid(nullptr, "DBGrid1");
    ui::QueryModel model;
    model.setQuery(d, "select * from strclient order by clt_nom", {}, {"clt_cod", "clt_nom"});
    grid.setModel(&model);
    QCoreApplication::processEvents();
    ASSERT_FALSE(model.counted());
    db::PagedQuery* q = model.query();
    const int f = q->fieldIndex("clt_cod");
    for (int k = 0; k < 1000 && !q->counted(); ++k) q->textFromEnd(k, f);   // not through the model
    ASSERT_TRUE(q->counted());
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.counted());
    held.release();
    ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
    EXPECT_EQ(grid.rowCount(), 1000);
    const QStringList expected = codesOf("select * from strclient order by clt_nom, rowid", {});
    for (int r : {0, 199, 200, 500, 999}) EXPECT_EQ(grid.cell(r, 0), expected[r]) << r;
}

// The count of a list comes after its first rows, counted apart: the list
// shows its first page at once (among as many rows as its file holds), then
// its rows once the count arrives; a count for a reading replaced meanwhile is
// dropped.
TEST_F(ListsTest, TheCountArrivesAfterTheFirstRows) {
    fill(3000);
    ui::DataGrid grid(nullptr, "DBGrid1");
    ui::QueryModel model;
    model.setQuery(d, "select * from strclient where clt_nb < ? order by clt_cod", {50}, {"clt_cod", "clt_nom"});
    grid.setModel(&model);
    EXPECT_EQ(grid.rowCount(), 3000);   // the rows the file holds at most, until the count
    // the first page, and the selection's bounded count, which stops past five pages
    EXPECT_EQ(model.query()->statementsRun(), 2);
    EXPECT_FALSE(model.query()->counted());
    model.setQuery(d, "select * from strclient where clt_nb < ? order by clt_cod", {60}, {"clt_cod", "clt_nom"});
    EXPECT_EQ(grid.rowCount(), 3000);
    const auto counted = [&] {
        QElapsedTimer waited;
        waited.start();
        while (!model.query()->counted() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        return model.query()->counted();
    };
    ASSERT_TRUE(counted());
    EXPECT_EQ(grid.rowCount(), 1800);
    EXPECT_EQ(model.query()->statementsRun(), 2);   // counted on another connection
    // the last row, read the other way
    EXPECT_EQ(grid.cell(1799, 0), "002959");
    EXPECT_EQ(model.query()->pagesReadFromEnd(), 1);
    // a list on a connection inside a transaction is counted on it
    {
        Transaction tx(*d);
        d->execute("DELETE FROM strclient WHERE clt_nb < 10");
        model.refresh();
        ASSERT_TRUE(counted());
        EXPECT_EQ(grid.rowCount(), 1500);
    }
    model.refresh();
    ASSERT_TRUE(counted());
    EXPECT_EQ(grid.rowCount(), 1800);
}

// A selection of a few pages of rows shows its true length at once, its last
// row in place, never the room of its whole file; one past five pages, or one
// the engine does not count within its bound of steps (no index serves it),
// waits for the count made apart and shows the same rows then.
TEST_F(ListsTest, ASelectionOfAFewPagesIsCountedAtOnce) {
    fill(3000);
    testing_support::HeldCount held;
    ui::DataGrid grid(nullptr, "DBGrid1");
    ui::QueryModel model;
    grid.setModel(&model);
    struct Case { int below; int rows; bool atOnce; };
    for (const Case& c : {Case{34, 1020, false}, Case{33, 990, true}, Case{1, 30, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.below);
        model.setQuery(d, "select * from strclient where clt_nb < ? order by clt_cod", {c.below}, {"clt_cod", "clt_nom"});
        EXPECT_EQ(model.query()->counted(), c.atOnce);
        // not counted, the rows read first, then the table's room once the user rests
        EXPECT_EQ(model.endAwaitsRoom(), !c.atOnce);
        EXPECT_EQ(grid.rowCount(), c.atOnce ? c.rows : model.knownQueryRows());
        model.makeRoomForEnd();
        EXPECT_EQ(grid.rowCount(), c.atOnce ? c.rows : 3000);
        if (c.rows > 0 && c.atOnce) { EXPECT_EQ(grid.cell(c.rows - 1, 0), QString("%1").arg(2900 + c.below - 1, 6, 10, QChar('0'))); }
    }
    // forty thousand rows more, none of them chosen: the selection of the
    // unindexed clt_ca is left to the count once its steps are spent
    held.release();   // the counts held keep the file read meanwhile
    ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
    {
        Transaction tx(*d);
        for (int i = 3000; i < 43000; ++i)
            d->execute("INSERT INTO strclient (clt_cod, clt_nom, clt_ca, clt_nb) VALUES (?, 'x', 0, 99)",
                       {QString("%1").arg(i, 6, 10, QChar('0'))});
        tx.commit();
    }
    const QString sparse = "select * from strclient where clt_ca >= ? order by clt_cod";
    held.hold();
    model.setQuery(d, sparse, {1300.0}, {"clt_cod", "clt_nom"});
    EXPECT_FALSE(model.query()->counted());
    held.release();
    ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
    const QStringList expected = codesOf(sparse, {1300.0});
    ASSERT_EQ(expected.size(), 400);
    EXPECT_EQ(grid.rowCount(), 400);
    EXPECT_EQ(grid.cell(399, 0), expected.last());
    // the connection has no step bound left behind: a long statement runs whole
    EXPECT_EQ(d->scalar("select count(*) from strclient where clt_ca >= ?", {0.0}).toInt(), 43000);
}

namespace {
// The rows looked at by the counts made apart (connections of other threads
// than the window's), through a function of the list's condition; while the
// gate is shut, a count waits in its first row.
struct CountGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool shut = false;
    int waiting = 0;
    std::atomic<int> rows{0};
};
CountGate g_gate;
void seenApart(sqlite3_context* c, int, sqlite3_value**) {
    ++g_gate.rows;
    std::unique_lock lock(g_gate.mutex);
    if (g_gate.shut) {
        ++g_gate.waiting;
        g_gate.changed.wait(lock, [] { return !g_gate.shut; });
    }
    sqlite3_result_int(c, 1);
}
void seenHere(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }
int installSeen(sqlite3* db, const char**, const void*) {
    const bool apart = QThread::currentThread() != QCoreApplication::instance()->thread();
    return sqlite3_create_function(db, "zz_seen", 1, SQLITE_UTF8, nullptr, apart ? &seenApart : &seenHere, nullptr,
                                   nullptr);
}
} // namespace

// A list read again (a heading clicked, a refresh) while its count runs apart
// stops that count, whether it is running or waiting for a worker: counts no
// longer wanted do not queue up before the count of the list shown, nor keep
// the file busy.
TEST_F(ListsTest, ACountNoLongerWantedIsStopped) {
    fill(2000);   // more than a selection counted at once
    ASSERT_EQ(installSeen(d->handle(), nullptr, nullptr), SQLITE_OK);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&installSeen));
    g_gate.rows = 0;
    g_gate.waiting = 0;
    g_gate.shut = true;
    const auto waiting = [](int n) {
        return testing_support::HeldCount::waitFor([n] {
            std::lock_guard lock(g_gate.mutex);
            return g_gate.waiting >= n;
        });
    };
    {
        ui::DataGrid grid(nullptr, "DBGrid1");
        ui::QueryModel model;
        model.setQuery(d, "select * from strclient where zz_seen(clt_cod) >= ? order by clt_cod", {1},
                       {"clt_cod", "clt_nom"});
        grid.setModel(&model);
        // two counts running (both workers in their first row), then two
        // more readings: the count of the third waits for a worker
        ASSERT_TRUE(waiting(1));
        model.refresh();
        ASSERT_TRUE(waiting(2));
        model.refresh();
        model.refresh();
        QCoreApplication::processEvents();
        EXPECT_FALSE(model.counted());
        {
            std::lock_guard lock(g_gate.mutex);
            g_gate.shut = false;
        }
        g_gate.changed.notify_all();
        ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return model.counted(); }));
        EXPECT_EQ(grid.rowCount(), 2000);
        EXPECT_EQ(grid.cell(1999, 0), "001999");
        // the last reading's rows, and a row or two of the counts stopped
        EXPECT_GE(g_gate.rows.load(), 2000);
        EXPECT_LT(g_gate.rows.load(), 2010);
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&installSeen));
}

// A combo's fixed row after the query's rows stays last while the count
// arrives and the rows change.
TEST_F(ListsTest, TrailingRowsStayAfterTheQuerysRows) {
    fill(450);
    ui::ComboBox combo(nullptr, "Combo1");
    ui::QueryModel model;
    model.setRowText([](const ui::QueryModel::Row& r) { return r.text("clt_cod"); });
    model.setTrailingRows({"999999 # Client inconnu"});
    model.setCountsHere(true);
    model.setQuery(d, "select * from strclient order by clt_cod", {}, {"clt_cod"});
    EXPECT_EQ(model.rowCount(), 201);   // the first page, then the fixed row
    EXPECT_EQ(model.cellText(200, 0), "999999 # Client inconnu");
    combo.setListModel(&model);
    model.completeCount();
    ASSERT_EQ(combo.ListCount(), 451);
    EXPECT_EQ(combo.List(449), "000449");
    EXPECT_EQ(combo.List(450), "999999 # Client inconnu");
    EXPECT_EQ(model.text(450, "clt_cod"), "");
    d->execute("DELETE FROM strclient WHERE clt_cod >= '000400'");
    model.refresh();
    model.completeCount();
    ASSERT_EQ(combo.ListCount(), 401);
    EXPECT_EQ(combo.List(400), "999999 # Client inconnu");
    combo.setListIndex(0);
    EXPECT_EQ(combo.Text(), "000000");
}

// Documents keyed by number and line, listed by number or by date: the index
// columns after the sort key are ordered too, so the engine reads the index
// in its order without sorting each page. Equal keys, Null keys and Null
// line codes all keep their place.
TEST_F(ListsTest, PagesFollowTheIndexThatServesTheirOrder) {
    d->execute("CREATE TABLE strfacent (fac_no VARCHAR(6) COLLATE NOCASE, fac_lg VARCHAR(3) COLLATE NOCASE, "
               "fac_datf VARCHAR(8) COLLATE NOCASE, fac_ht DOUBLE, PRIMARY KEY (fac_no, fac_lg))");
    d->execute("CREATE INDEX strfacent_DateDoc ON strfacent (fac_datf, fac_no)");
    d->execute("CREATE INDEX strfacent_HT ON strfacent (fac_ht)");
    {
        Transaction tx(*d);
        for (int i = 0; i < 1500; ++i) {
            // numbers repeat over up to three line codes, some Null; some numbers and dates Null
            const QVariant no = i % 97 == 5 ? QVariant() : QVariant(QString("%1").arg(i / 3, 6, 10, QChar('0')));
            const QVariant lg = i % 3 == 2 ? QVariant() : QVariant(i % 3 ? "ent" : "ENT2");
            const QVariant datf = i % 41 == 7 ? QVariant() : QVariant(QString("202601%1").arg(i % 28 + 1, 2, 10, QChar('0')));
            d->execute("INSERT INTO strfacent VALUES (?, ?, ?, ?)", {no, lg, datf, i % 13});
        }
        tx.commit();
    }
    struct Case { const char* sql; const char* reference; QStringList ties; };
    const Case cases[] = {
        {"select * from strfacent order by fac_no DESC",
         "select * from strfacent order by fac_no desc, fac_lg desc, rowid desc", {"strfacent.fac_lg"}},
        {"select * from strfacent order by fac_no", "select * from strfacent order by fac_no, fac_lg, rowid",
         {"strfacent.fac_lg"}},
        {"select * from strfacent where fac_lg <> 'x' order by fac_datf desc",
         "select * from strfacent where fac_lg <> 'x' order by fac_datf desc, fac_no desc, rowid desc", {"strfacent.fac_no"}},
        // an index without further columns needs nothing more
        {"select * from strfacent order by fac_ht", "select * from strfacent order by fac_ht, rowid", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        PagedQuery q(d, c.sql, {}, {}, 100, 3);
        EXPECT_EQ(q.tieBreak(), c.ties);
        QStringList expected;
        auto rs = Recordset::open(d, QString(c.reference).replace("select *", "select rowid as r"));
        for (; !rs->eof(); rs->moveNext()) expected << rs->text("r");
        ASSERT_EQ(q.rowCount(), expected.size());
        QStringList got;
        for (int r = 0; r < q.rowCount(); ++r) got << QString::number(q.rowid(r));
        EXPECT_EQ(got, expected);
        // backwards and by jumps, from the keys of the pages kept
        for (int r : {1450, 3, 777, 1499, 200, 199, 0})
            if (r < expected.size()) { EXPECT_EQ(QString::number(q.rowid(r)), expected[r]) << r; }
    }
}

TEST_F(ListsTest, IndexServesStartsWithRanges) {
    fill(100);
    d->execute("INSERT INTO strclient (clt_cod, clt_nom) VALUES ('A1', 'Zoé 😀 x'), ('A2', 'zoe'), ('A3', 'ZOÉ 😀')");
    const QString sql = "select * from strclient where clt_nom >= ? and clt_nom < ? order by clt_nom, clt_cod";
    auto codes = [&](const QString& t) { return codesOf(sql, {t, prefixEnd(t)}); };
    EXPECT_EQ(codes("zo"), QStringList({"A2", "A3", "A1"}));   // letter case ignored (ASCII), sorted by name
    EXPECT_EQ(codes("Zoé 😀"), QStringList({"A1"}));            // characters beyond 16 bits are found
    EXPECT_EQ(codes("ZOÉ 😀"), QStringList({"A3"}));            // (only ASCII letters ignore their case)
    EXPECT_EQ(codes("nom49").size(), 2);
    sqlite3_stmt* st = d->prepare("EXPLAIN QUERY PLAN " + sql);
    d->bind(st, {"zo", prefixEnd("zo")});
    QString detail;
    while (sqlite3_step(st) == SQLITE_ROW) detail += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_reset(st);
    EXPECT_TRUE(detail.contains("USING INDEX strclient_Nom")) << detail.toStdString();
}

TEST_F(ListsTest, GridShowsAQueryAndFormatsItsColumns) {
    fill(500);
    ui::DataGrid grid(nullptr, "DBGrid1");
    grid.setHeadings({"Code", "Nom", "CA"});
    ui::QueryModel model;
    model.setFormat(2, [](const QVariant& v) { return QString("%1 €").arg(v.toDouble()); });
    model.setQuery(d, "select * from strclient where clt_nb < ? order by clt_cod desc", {50}, {"clt_cod", "clt_nom", "clt_ca"});
    grid.setModel(&model);
    // a selection of a few pages: its first page and its count at once
    EXPECT_EQ(grid.rowCount(), 250);
    EXPECT_EQ(model.query()->statementsRun(), 2);
    EXPECT_TRUE(model.query()->counted());
    model.completeCount();
    EXPECT_EQ(grid.rowCount(), 250);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.headingText(1), "Nom");
    EXPECT_EQ(grid.cell(0, 0), "000449");
    EXPECT_EQ(grid.cell(0, 2), "224.5 €");
    EXPECT_EQ(grid.cell(249, 0), "000000");
    int clicks = 0, heads = -1;
    QObject::connect(&grid, &ui::DataGrid::Click, [&] { ++clicks; });
    QObject::connect(&grid, &ui::DataGrid::HeadClick, [&](int c) { heads = c; });
    grid.clickRow(3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(clicks, 1);
    grid.clickHeading(1);
    EXPECT_EQ(heads, 1);
    // after a change of the file the list is read again
    d->execute("DELETE FROM strclient WHERE clt_cod = '000449'");
    model.refresh();
    EXPECT_EQ(grid.cell(0, 0), "000448");
    // own rows again
    grid.setRows({{"a", "b"}});
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(0, 1), "b");
    EXPECT_EQ(grid.headingText(2), "CA");
}

// A page's shown texts are made in one piece: each cell still shows the text
// of its own field, whatever it holds (accents and symbols beyond 16 bits,
// integers, reals, Null, empty texts), on every page and at page edges.
TEST_F(ListsTest, GridCellsShowTheirFieldsTexts) {
    fill(450);
    d->execute("UPDATE strclient SET clt_vil = 'SAINT-ÉTIENNE 😀' WHERE clt_cod = '000199'");
    d->execute("UPDATE strclient SET clt_vil = '' WHERE clt_cod = '000200'");
    d->execute("UPDATE strclient SET clt_ca = NULL, clt_nb = NULL WHERE clt_cod = '000201'");
    ui::DataGrid grid(nullptr, "DBGrid1");
    ui::QueryModel model;
    const QStringList fields{"clt_cod", "clt_nom", "clt_vil", "clt_ca", "clt_nb"};
    model.setQuery(d, "select * from strclient order by clt_cod", {}, fields);
    grid.setModel(&model);
    model.completeCount();
    ASSERT_EQ(grid.rowCount(), 450);
    PagedQuery reference(d, "select * from strclient order by clt_cod", {}, fields);
    for (int r : {0, 3, 198, 199, 200, 201, 202, 399, 400, 449})
        for (int c = 0; c < fields.size(); ++c) EXPECT_EQ(grid.cell(r, c), reference.text(r, c)) << r << " " << c;
    // the view reads the same texts through the model
    for (int r : {0, 199, 200, 449})
        for (int c = 0; c < fields.size(); ++c) EXPECT_EQ(model.data(model.index(r, c)).toString(), grid.cell(r, c));
    EXPECT_EQ(grid.cell(199, 2), "SAINT-ÉTIENNE 😀");
    EXPECT_EQ(grid.cell(200, 2), "");
    EXPECT_EQ(grid.cell(201, 3), "");
    EXPECT_EQ(grid.cell(3, 3), vb::Str(QVariant(1.5)));
}

TEST(Lists, GridOwnRowsEditAndRemove) {
    ui::DataGrid grid;
    grid.setHeadings({"A", "B"});
    grid.setRows({{"1", "2"}, {"3"}});
    int changed = 0;
    QObject::connect(&grid, &ui::DataGrid::CellChanged, [&](int r, int c) { changed += 10 * r + c + 1; });
    grid.setCell(1, 1, "4");                  // from code: CellChanged, as before
    EXPECT_EQ(changed, 12);
    grid.setCell(5, 0, "x");                  // no such row: nothing
    EXPECT_EQ(changed, 12);
    grid.addRow({"5", "6"});                  // filling: no CellChanged
    EXPECT_EQ(changed, 12);
    EXPECT_EQ(grid.rowCount(), 3);
    grid.setEditable(true);
    grid.model()->setData(grid.model()->index(2, 0), "7", Qt::EditRole);   // typed in a cell
    EXPECT_EQ(changed, 12 + 21);
    EXPECT_EQ(grid.cell(2, 0), "7");
    grid.removeRow(0);
    EXPECT_EQ(grid.cell(0, 1), "4");
    EXPECT_EQ(grid.cell(9, 9), "");
}

// Columns take the width of their widest text in view (within 40 and 360
// pixels) or of their heading; a column the screen sized keeps its width.
TEST(Lists, GridColumnsFitTheirTexts) {
    ui::DataGrid grid;
    grid.setHeadings({"A", "Désignation", "C", "D"});
    grid.setColumnWidth(3, 77);
    const QString wide = QString(30, 'W');
    grid.setRows({{"1", "x", QString(200, 'M'), "d"}, {wide, "é", "", ""}});
    const QFontMetrics fm(grid.font());
    EXPECT_GE(grid.columnWidth(0), fm.horizontalAdvance(wide));
    EXPECT_LE(grid.columnWidth(0), 360);
    EXPECT_GE(grid.columnWidth(1), 40);
    EXPECT_GE(grid.columnWidth(1), grid.horizontalHeader()->sectionSizeHint(1));
    EXPECT_EQ(grid.columnWidth(2), 360);
    EXPECT_EQ(grid.columnWidth(3), 77);
    // rows read again: the widths follow the new texts
    grid.setRows({{"1", "x", "c", "d"}});
    EXPECT_LT(grid.columnWidth(0), fm.horizontalAdvance(wide));
    EXPECT_LT(grid.columnWidth(2), 360);
}

// A fitted column leaves the drawn text its whole width: whole-pixel widths
// per letter summed could fall short of it, and "DUPONT" showed "DUPO...".
TEST(Lists, FittedColumnsNeverElideTheirTexts) {
    ui::DataGrid grid;
    grid.setHeadings({"A"});
    const QFontMetricsF fm(grid.font());
    const int textMargin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (const QString& text : {QStringLiteral("DUPONT"), QStringLiteral("MARTIN"), QStringLiteral("Ostrane Négoce"),
                                QStringLiteral("rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr"), QStringLiteral("WWWWWWWWWW")}) {
        grid.setRows({{text}});
        const int room = grid.columnWidth(0) - textMargin - (grid.showGrid() ? 1 : 0);
        EXPECT_GE(room, fm.horizontalAdvance(text)) << text.toStdString();
        EXPECT_EQ(QFontMetrics(grid.font()).elidedText(text, Qt::ElideRight, room).toStdString(), text.toStdString());
    }
}

// A new reading of the list (a search, a refresh) shows its first rows, not
// the place the user had scrolled to in the rows before.
TEST_F(ListsTest, GridShowsTheTopOfEachNewReading) {
    fill(2000);
    ui::DataGrid grid(nullptr, "DBGrid1");
    grid.resize(400, 300);
    grid.show();
    auto model = std::make_unique<ui::QueryModel>();
    model->setQuery(d, "select * from strclient order by clt_cod", {}, {"clt_cod", "clt_nom"});
    grid.setModel(model.get());
    model->completeCount();
    QCoreApplication::processEvents();
    const auto scrolledDown = [&] {
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        return grid.verticalScrollBar()->value() > 0;
    };
    ASSERT_TRUE(scrolledDown());
    model->setQuery(d, "select * from strclient where clt_nb >= ? order by clt_cod", {10}, {"clt_cod", "clt_nom"});
    grid.setModel(model.get());
    model->completeCount();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.cell(0, 0), "000010");
    ASSERT_TRUE(scrolledDown());
    // a row written meanwhile with a longer text: the refresh widens its column
    const int before = grid.columnWidth(1);
    d->execute("update strclient set clt_nom = ? where clt_cod = '000010'", {QString(40, 'W')});
    model->refresh();
    model->completeCount();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_GT(grid.columnWidth(1), before);
    // a model gone before its grid leaves the grid empty, not reading freed rows
    model.reset();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.cell(0, 0), "");
}

TEST_F(ListsTest, ComboListsAQueryWithoutMeasuringItsRows) {
    fill(3000);
    ui::ComboBox combo(nullptr, "Combo10");
    int clicks = 0;
    QObject::connect(&combo, &ui::ComboBox::Click, [&] { ++clicks; });
    ui::QueryModel model;
    model.setLeadingRows({"999999 # Tous les clients"});
    model.setRowText([](const ui::QueryModel::Row& r) { return r.text("clt_cod") + " # " + r.text("clt_nom"); });
    model.setQuery(d, "select * from strclient order by clt_cod", {}, {"clt_cod", "clt_nom"});
    combo.setListModel(&model);
    EXPECT_EQ(clicks, 0);                      // Qt selecting the first row is no Click
    model.completeCount();
    EXPECT_EQ(combo.ListCount(), 3001);
    EXPECT_EQ(combo.List(0), "999999 # Tous les clients");
    EXPECT_EQ(combo.List(3), "000002 # NOM02");
    combo.setListIndex(0);
    EXPECT_EQ(clicks, 0);                      // unchanged
    combo.setListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.Text(), "000001 # nom01");
    combo.sizeHint();
    combo.showPopup();
    combo.hidePopup();
    EXPECT_LE(model.query()->statementsRun(), 3);   // the first rows and the count, not every row
    // own items again
    combo.Clear();
    combo.AddItem("A");
    combo.AddItem("B");
    EXPECT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(clicks, 1);
}

TEST(Lists, ComboClickOnlyForTheUsersChoiceOrFromCode) {
    ui::ComboBox combo(nullptr, "Combo1", false);
    int clicks = 0;
    QObject::connect(&combo, &ui::ComboBox::Click, [&] { ++clicks; });
    combo.AddItem("1 - Liste");               // Qt selects the first item added: no Click
    combo.AddItem("2 - Tarif");
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(clicks, 0);
    combo.setText("2 - Tarif");               // from code, another item: Click
    EXPECT_EQ(clicks, 1);
    combo.setListIndex(1);                    // same item: none
    EXPECT_EQ(clicks, 1);
    emit combo.activated(0);                  // the user picks an item
    EXPECT_EQ(clicks, 2);
    combo.Clear();
    EXPECT_EQ(clicks, 2);
}

// A text set from code that is one of the box's items makes that item the
// chosen one, as the old combo box did: Enter, or the focus leaving, keeps
// the text shown rather than bringing back the item chosen before.
TEST(Lists, AnItemSetAsTextFromCodeIsTheChosenItem) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* combo = new ui::ComboBox(&window, "Combo10", true);
    int clicks = 0;
    QObject::connect(combo, &ui::ComboBox::Click, [&] { ++clicks; });
    for (const char* e : {"0 - Les Commandes", "1 - Les Proformas ou Devis", "3 - Les Bons de Livraison"}) combo->AddItem(e);
    combo->setText("3 - Les Bons de Livraison");
    EXPECT_EQ(combo->ListIndex(), 2);
    EXPECT_EQ(clicks, 0);   // an editable box raises Change only, as before
    window.show();
    combo->setFocus();
    combo->lineEdit()->selectAll();   // as entering the box does
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent enter(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(combo->lineEdit(), &enter);
    }
    EXPECT_EQ(combo->Text(), "3 - Les Bons de Livraison");
    other->setFocus();
    EXPECT_EQ(combo->Text(), "3 - Les Bons de Livraison");
    // A text that is no item stays as typed, the chosen item unchanged.
    combo->setText("7 - autre");
    EXPECT_EQ(combo->Text(), "7 - autre");
    EXPECT_EQ(combo->ListIndex(), 2);
}

// A filled list stands on its first row, so that a button acting on "the
// current row" has one; an empty list has none.
TEST_F(ListsTest, AFilledGridStandsOnItsFirstRow) {
    ui::DataGrid grid(nullptr, "DBGrid1");
    ui::QueryModel model;
    model.setQuery(d, "select * from strclient order by clt_cod", {}, {"clt_cod", "clt_nom"});
    grid.setModel(&model);
    EXPECT_EQ(grid.Row(), -1);   // nothing to stand on
    fill(30);
    model.refresh();
    EXPECT_EQ(grid.Row(), 0);
    grid.setRow(5);
    model.setQuery(d, "select * from strclient where clt_nb >= ? order by clt_cod", {10}, {"clt_cod", "clt_nom"});
    EXPECT_EQ(grid.Row(), 0);    // a new reading: its first row
    EXPECT_EQ(grid.cell(grid.Row(), 0), "000010");
    model.setQuery(d, "select * from strclient where clt_nb > ?", {1000}, {"clt_cod", "clt_nom"});
    EXPECT_EQ(grid.Row(), -1);
    // the grid's own rows alike
    grid.setModel(nullptr);
    grid.setHeadings({"Code"});
    grid.setRows({{"A"}, {"B"}});
    EXPECT_EQ(grid.Row(), 0);
    grid.setRow(1);
    grid.addRow({"C"});
    EXPECT_EQ(grid.Row(), 1);    // a row added keeps the row chosen
    grid.setRows({});
    EXPECT_EQ(grid.Row(), -1);
    grid.addRow({"D"});
    EXPECT_EQ(grid.Row(), 0);
}
