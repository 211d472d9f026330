/*
 * Checks how postings and deletions move an article's counters and average price, and the counters
 * of a depot. The first tests work on plain values: a state, a kind and a quantity go in and the
 * new state is compared, with no database. The CounterSteps tests then run the steps that store
 * such changes in the article and depot tables, and read the columns back. In both, the stock is
 * inventory plus entries minus exits. Counters are compared with plain equality, so sums of
 * decimal quantities must come out as the very literals written here.
 */
#include "stock_testdata.h"

#include "stock/counters.h"
#include "support/money.h"

#include <sqlite3.h>

using namespace stock;

using testing_support::m;

namespace {

// One row of the table: the state before, the movement, and the state expected after it. Both
// states are filled in the order inventory, entries, exits, average price.
struct CounterCase {
    const char* what;
    ArticleStock before;
    bool post;            // posting, else deletion
    Kind kind;
    double q;
    vb::Money p;
    double restored;      // deletion of an inventory line
    ArticleStock after;
};

// The worked values of the posting and the deletion, and the cases binary
// floating point got wrong.
TEST(StockCounters, PostingAndDeletionTable) {
    // An article with no average price differs from one priced 0: an entry posted or deleted
    // leaves the empty price empty instead of starting an average from it.
    const std::optional<vb::Money> none;
    // An entry weighs the old price by the stock on hand: (10 x 2 + 10 x 4) / 20 = 3. Deleting one
    // takes its value out again: (10 x 5 - 4 x 6) / 6 = 4,333. When the resulting stock is 0 there
    // is nothing to divide by and the price stays. A value of 0 is treated differently in the two
    // directions: posting 5 at price 0 on an empty stock keeps 2, while a deletion leaving 10 x 2
    // - 5 x 4 = 0 over 5 pieces gives the price 0.
    const CounterCase cases[] = {
        {"entry of 10 at 4 on 10 at 2", {10, 0, 0, m("2")}, true, Kind::Entry, 10, 4, 0, {10, 10, 0, m("3")}},
        {"entry bringing the stock back to zero", {0, 0, 5, m("2")}, true, Kind::Entry, 5, 3, 0, {0, 5, 5, m("2")}},
        {"inventory of 7", {3, 4, 2, m("2,5")}, true, Kind::Inventory, 7, 0, 0, {7, 4, 2, m("2,5")}},
        {"exit of 3", {10, 0, 0, m("2")}, true, Kind::Exit, 3, 0, 0, {10, 0, 3, m("2")}},
        {"empty average price stays empty", {10, 0, 0, none}, true, Kind::Entry, 5, 4, 0, {10, 5, 0, none}},
        {"entry at price 0 on an empty stock keeps the price", {0, 0, 0, m("2")}, true, Kind::Entry, 5, 0, 0,
         {0, 5, 0, m("2")}},
        {"average price to three decimals", {0, 3, 0, m("1")}, true, Kind::Entry, 3, 2, 0, {0, 6, 0, m("1,5")}},
        {"a third: three decimals", {0, 2, 0, m("1")}, true, Kind::Entry, 1, 2, 0, {0, 3, 0, m("1,333")}},
        {"halves away from zero", {0, 1, 0, m("1,001")}, true, Kind::Entry, 1, m("1,002"), 0,
         {0, 2, 0, m("1,002")}},
        {"quantity with a decimal", {0, 0, 0, m("0")}, true, Kind::Entry, 2.5, 4, 0, {0, 2.5, 0, m("4")}},
        // 7,177 × 1,25 + 10,289 × 6,37 = 74,51218 over 7,62 = 9,77850...: no
        // product rounded to four decimals on the way (8,97125 would become
        // 8,9712 and the price 9,778).
        {"products kept exact", {1.25, 0, 0, m("7,177")}, true, Kind::Entry, 6.37, m("10,289"), 0,
         {1.25, 6.37, 0, m("9,779")}},
        // 0,1 + 0,1 in and 0,3 out, then 0,1 in: the stock is 0, not 2,8e-17,
        // so the price stays (binary floating point gave 3,6e15).
        {"decimal quantities back to zero", {0, 0.2, 0.3, m("1")}, true, Kind::Entry, 0.1, 2, 0,
         {0, 0.3, 0.3, m("1")}},
        // Stock 0,6 - 1,1 = -0,5 (not -0,5000000000000001): -1,7497 / -0,2
        // = 8,7485, halves away: -8,749 (binary floating point gave -8,748).
        {"negative stock, exact half", {0, 0.6, 1.1, m("2,5")}, true, Kind::Entry, 0.3, m("9,999"), 0,
         {0, 0.9, 1.1, m("-8,749")}},
        {"delete entry of 4 at 6", {0, 10, 0, m("5")}, false, Kind::Entry, 4, 6, 0, {0, 6, 0, m("4,333")}},
        {"delete the only entry", {0, 4, 0, m("6")}, false, Kind::Entry, 4, 6, 0, {0, 0, 0, m("6")}},
        {"delete exit of 3", {10, 0, 3, m("2")}, false, Kind::Exit, 3, 0, 0, {10, 0, 0, m("2")}},
        {"delete inventory restores", {7, 4, 2, m("2")}, false, Kind::Inventory, 7, 0, 3, {3, 4, 2, m("2")}},
        {"delete entry with empty price", {0, 10, 0, none}, false, Kind::Entry, 4, 6, 0, {0, 6, 0, none}},
        {"delete entry leaving a zero value", {0, 10, 0, m("2")}, false, Kind::Entry, 5, 4, 0, {0, 5, 0, m("0")}},
        // 0,3 in, 0,1 out, the entry of 0,2 deleted: the stock is 0 and the
        // price stays (binary floating point left -2,8e-17 and divided by it).
        {"delete decimal entries back to zero", {0, 0.3, 0.1, m("1,5")}, false, Kind::Entry, 0.2, 1, 0,
         {0, 0.1, 0.1, m("1,5")}},
    };
    for (const CounterCase& c : cases) {
        // The restored quantity goes to the deletion alone. It matters for an inventory line,
        // whose posting overwrote the earlier count: with 7 in force and 3 restored, the inventory
        // goes back to 3.
        const ArticleStock got =
            c.post ? afterPosting(c.before, c.kind, c.q, c.p) : afterDeletion(c.before, c.kind, c.q, c.p, c.restored);
        // Equality without a tolerance is intended: 0,2 + 0,1 added as doubles gives
        // 0,30000000000000004 and would fail against 0,3.
        EXPECT_EQ(got.inventory, c.after.inventory) << c.what;
        EXPECT_EQ(got.entries, c.after.entries) << c.what;
        EXPECT_EQ(got.exits, c.after.exits) << c.what;
        // Stops the test when one price is empty and the other is not, because the comparison
        // below dereferences both.
        ASSERT_EQ(got.averagePrice.has_value(), c.after.averagePrice.has_value()) << c.what;
        if (got.averagePrice) {
            EXPECT_EQ(*got.averagePrice, *c.after.averagePrice)
                << c.what << ": " << got.averagePrice->toText().toStdString();
        }
    }
}

// The entry takes the price to (10 x 2 + 10 x 4) / 20 = 3, and its deletion back to (20 x 3 - 10 x
// 4) / 10 = 2. The way back is exact because 3 needs no rounding. Inventory is not in the loop:
// its deletion would put back the 0 passed as restored quantity, not the 10 it started from.
TEST(StockCounters, PostingThenDeletingAnEntryOrExitGivesTheCountersBack) {
    const ArticleStock start{10, 0, 0, m("2")};
    for (Kind k : {Kind::Entry, Kind::Exit}) {
        const ArticleStock back = afterDeletion(afterPosting(start, k, 10, 4), k, 10, 4, 0);
        EXPECT_EQ(back, start) << kindCode(k).toStdString();
    }
}

// A thousand entries of 0,1 at 0,001 and their deletion: the counters are
// exactly 100 and back to 0, the average price never moves from 0,001.
TEST(StockCounters, ManySmallEntriesStayExact) {
    ArticleStock s{0, 0, 0, m("0,001")};
    // The first entry meets an empty stock, so its own price becomes the average; from then on old
    // and new price are equal. The rounded average is fed back in a thousand times, so a drift in
    // either quantity or price would build up.
    for (int i = 0; i < 1000; ++i) s = afterPosting(s, Kind::Entry, 0.1, m("0,001"));
    // Adding 0,1 a thousand times in plain doubles ends slightly below 100.
    EXPECT_EQ(s.entries, 100);
    EXPECT_EQ(s.onHand(), 100);
    EXPECT_EQ(*s.averagePrice, m("0,001"));
    // Entries of 0,3 at 0,002 then 0,001, one after the other: value
    // 0,0006 + 0,0003 over 0,6 = 0,0015, shown 0,002 (halves away).
    ArticleStock t{0, 0, 0, m("0")};
    t = afterPosting(t, Kind::Entry, 0.3, m("0,002"));
    t = afterPosting(t, Kind::Entry, 0.3, m("0,001"));
    EXPECT_EQ(*t.averagePrice, m("0,002"));
    // The last deletion brings the stock to exactly 0, which is what keeps the price. A tiny
    // remainder would be used as a divisor instead.
    for (int i = 0; i < 1000; ++i) s = afterDeletion(s, Kind::Entry, 0.1, m("0,001"), 0);
    EXPECT_EQ(s.entries, 0);
    EXPECT_EQ(*s.averagePrice, m("0,001"));
}

// A line counts as in force when the current inventory equals its quantity. Then the quantity it
// replaced is given back, or failing that the newest other line's; otherwise the current inventory
// stands, as with 9 against a line of 7.
TEST(StockCounters, InventoryGivenBackOnDeletion) {
    const std::optional<double> none;
    // current, q, replaced, newest other line -> result
    struct Case { double current, q; std::optional<double> replaced, other, result; const char* what; };
    // An empty result means refusal and is not the same as 0. In the last case the inventory of 0
    // equals the line's 0, so the line is in force, and with neither fallback the result is empty.
    const Case cases[] = {
        {7, 7, 3.0, 5.0, 3.0, "the line is in force: what it replaced"},
        {7, 7, none, 5.0, 5.0, "replaced unknown: the newest other inventory line"},
        {7, 7, none, none, none, "nothing known: refused"},
        {9, 7, 3.0, none, 9.0, "a later inventory is in force: unchanged"},
        {0, 0, none, none, none, "an inventory of 0 with nothing known: refused"},
    };
    for (const Case& c : cases) EXPECT_EQ(inventoryAfterDeletion(c.current, c.q, c.replaced, c.other), c.result) << c.what;
}

// The workshop's card values its counts: (pri_eur × (entries − exits) + p × q) / (q + entries − exits).
TEST(StockCounters, ValuedInventoryTable) {
    struct Case { const char* what; ArticleStock before; double q; vb::Money p; ArticleStock after; };
    const std::optional<vb::Money> none;
    // The moves are 5 - 3 = 2, so the first price is (2 x 2 + 20 x 2,5) / 22 = 2,4545..., rounded
    // to 2,455. The old inventory of 10 has no part in it, since the count replaces it. A count of
    // -2 makes the divisor 0 and the price stays.
    const Case cases[] = {
        {"count of 20 at 2.50", {10, 5, 3, m("2")}, 20, m("2,5"), {20, 5, 3, m("2,455")}},
        {"count cancelling the moves", {10, 5, 3, m("2")}, -2, m("2,5"), {-2, 5, 3, m("2")}},
        {"no average price", {10, 5, 3, none}, 20, m("2,5"), {20, 5, 3, none}},
    };
    for (const Case& c : cases) EXPECT_EQ(afterValuedInventory(c.before, c.q, c.p), c.after) << c.what;
}

// A depot's inventory posting is added to its inventory counter, 10 + 7 = 17, whereas an article's
// replaces it. Giving an exit back is an exit with a negative quantity: 6 - 4 = 2.
TEST(StockCounters, DepotTable) {
    struct Case { DepotCounters before; Kind k; double q; DepotCounters after; double stock; const char* what; };
    const Case cases[] = {
        {{}, Kind::Exit, 3, {0, 0, 3}, -3, "first exit of a new row"},
        {{10, 5, 2}, Kind::Exit, 4, {10, 5, 6}, 9, "exit of 4"},
        {{10, 5, 6}, Kind::Exit, -4, {10, 5, 2}, 13, "exit given back"},
        {{10, 5, 2}, Kind::Inventory, 7, {17, 5, 2}, 20, "inventory is added"},
        {{0, 0, 0}, Kind::Entry, 2.5, {0, 2.5, 0}, 2.5, "entry with a decimal comma"},
        {{0, 0, 0}, Kind::Exit, 1.125, {0, 0, 1.125}, -1.13, "exits whole, stock to two decimals"},
    };
    for (const Case& c : cases) {
        const DepotCounters got = afterDepotPosting(c.before, c.k, c.q);
        EXPECT_EQ(got, c.after) << c.what;
        // The stock is worked out from the three counters and rounded there: exits of 1,125 stay
        // whole in the counter while the stock shows -1,13, halves away from zero.
        EXPECT_DOUBLE_EQ(got.stock(), c.stock) << c.what;
    }
    // Because the depot inventory is a sum, its deletion subtracts the quantity (1 + 7 - 7) and
    // needs no restored value.
    EXPECT_EQ(afterDepotDeletion(afterDepotPosting({1, 2, 3}, Kind::Inventory, 7), Kind::Inventory, 7),
              (DepotCounters{1, 2, 3}));
}

// Lower case and surrounding blanks are accepted; an unknown or empty code gives an empty result,
// not a default kind.
TEST(StockCounters, KindCodes) {
    EXPECT_EQ(kindFromCode("e"), Kind::Entry);
    EXPECT_EQ(kindFromCode("S"), Kind::Exit);
    EXPECT_EQ(kindFromCode(" I "), Kind::Inventory);
    EXPECT_FALSE(kindFromCode("X").has_value());
    EXPECT_FALSE(kindFromCode("").has_value());
}

// The database steps the document lines and the document deletion call.
class CounterSteps : public stock_test::StockFixture {};

TEST_F(CounterSteps, DocumentLineExitsAndGiveBackCancelOut) {
    addArticle("A1", "000", 10, 0, 0, 2.0);
    // Quantities with decimals add up to what they show.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(addToArticleCounter(*zendaro, {"A1", "000"}, Counter::Exits, 0.1));
    // Three additions of 0.1 in plain doubles would store 0.30000000000000004.
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 0.3);
    EXPECT_TRUE(addToArticleCounter(*zendaro, {"A1", "000"}, Counter::Exits, -0.3));
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 0);
    EXPECT_TRUE(addToArticleCounter(*zendaro, {"A1", "000"}, Counter::Exits, 5));
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 5);
    EXPECT_TRUE(addToArticleCounter(*zendaro, {"A1", "000"}, Counter::Exits, -5));
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 0);
    // The counter argument picks the column: customer orders go to enc_art, exits to stk3_art.
    EXPECT_TRUE(addToArticleCounter(*zendaro, {"A1", "000"}, Counter::CustomerOrders, 2));
    EXPECT_EQ(article("A1", "enc_art").toDouble(), 2);
    // With no article under the key there is nothing to update, and the caller learns it from the
    // return value.
    EXPECT_FALSE(addToArticleCounter(*zendaro, {"NONE", "000"}, Counter::Exits, 5));
    // A counter without a value counts as 0.
    zendaro->execute("update strarticle set stk3_art = null");
    // In SQL null plus 1.5 is null, so the step has to read the missing value as 0 first.
    EXPECT_TRUE(addToArticleCounter(*zendaro, {"A1", "000"}, Counter::Exits, 1.5));
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 1.5);
}

TEST_F(CounterSteps, ExitsAndInventoryLinesKeepTheStoredAveragePrice) {
    // An average price with more decimals than money holds, as an earlier
    // program or an import may have stored it.
    addArticle("A1", "000", 10, 0, 0, 3.33335);
    const ArticleKey key{"A1", "000"};
    // Exits leave the average price alone, so the price handed in with them is just a filler.
    const vb::Money none = vb::Money::fromVariant(0);
    postToArticle(*zendaro, key, Kind::Exit, 2, none);
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 2);
    EXPECT_EQ(article("A1", "pri_eur").toDouble(), 3.33335);
    // The price 1.5 given with the inventory line does not reach the average either; valuing a
    // count is the work of afterValuedInventory.
    postToArticle(*zendaro, key, Kind::Inventory, 7, vb::Money::fromVariant(1.5));
    EXPECT_EQ(article("A1", "stk1_art").toDouble(), 7);
    EXPECT_EQ(article("A1", "pri_eur").toDouble(), 3.33335);
    // Brings the exits back to 0, so the entry below finds a stock of 7 + 0 - 0 = 7.
    deleteFromArticle(*zendaro, key, Kind::Exit, 2, none, 7);
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 0);
    EXPECT_EQ(article("A1", "pri_eur").toDouble(), 3.33335);
    // An entry works out a new average, written as such.
    postToArticle(*zendaro, key, Kind::Entry, 3, vb::Money::fromVariant(1.0));
    EXPECT_EQ(article("A1", "pri_eur").toDouble(), 2.633);   // (7 x 3.33335 + 3 x 1) / 10
}

TEST_F(CounterSteps, DepotRowCreatedUnderTheStockReference) {
    addArticle("CHILD", "000", 0, 0, 0, 0.0, {{"ref_stk", "PARENT"}, {"col_stk", "001"}});
    // An article may hold its stock under another key. Depot steps take that key, so it is
    // resolved first; an article that does not exist resolves to its own reference.
    const ArticleKey key = stockKeyOf(*zendaro, {"CHILD", "000"});
    EXPECT_EQ(key.ref, "PARENT");
    EXPECT_EQ(key.col, "001");
    EXPECT_EQ(stockKeyOf(*zendaro, {"GONE", "000"}).ref, "GONE");

    // Missing and kept missing: nothing is created.
    EXPECT_FALSE(addToDepot(*zendaro, key, "DEP049", Kind::Exit, -3, DepotRow::KeepMissing).has_value());
    EXPECT_EQ(zendaro->scalar("select count(*) from strdepot").toInt(), 0);

    // Without the last argument a missing row is created. The negative exit above asked for
    // KeepMissing, so that giving back does not create a row.
    const auto d = addToDepot(*zendaro, key, "DEP049", Kind::Exit, 3);
    ASSERT_TRUE(d.has_value());
    auto rs = db::Recordset::open(zendaro, "select * from strdepot");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("dep_ref"), "PARENT");
    EXPECT_EQ(rs->text("dep_col"), "001");
    // The row comes from an exit, with no inventory taken, so both date columns hold zeros in
    // their own formats.
    EXPECT_EQ(rs->text("dep_dinv"), "00/00/0000");
    EXPECT_EQ(rs->text("dep_invd"), "00000000");
    EXPECT_EQ(rs->number("dep_sor"), 3);
    EXPECT_EQ(rs->number("dep_stk"), -3);
    addToDepot(*zendaro, key, "DEP049", Kind::Exit, -3);
    EXPECT_EQ(zendaro->scalar("select dep_stk from strdepot").toDouble(), 0);
}

TEST_F(CounterSteps, WorksUnderAnAttachedSchema) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    // Lets go of the fixture's handle; from here the article and depot tables are reached through
    // the schema name zen.
    zendaro.reset();
    auto vente = db::Database::open(dataDir() + "stocks.mdb");
    vente->attach(dataDir() + "zendaro.mdb", "zen");
    {
        // The article counter and the depot row are written in one transaction, so they are kept
        // or dropped together.
        db::Transaction t(*vente);
        EXPECT_TRUE(addToArticleCounter(*vente, {"A1", "000"}, Counter::Exits, 2, "zen"));
        // The schema goes to the key lookup as well as to the depot step, since the article table
        // is also in the attached file.
        addToDepot(*vente, stockKeyOf(*vente, {"A1", "000"}, "zen"), "DEP045", Kind::Exit, 2, DepotRow::CreateMissing,
                   "zen");
        t.commit();
    }
    EXPECT_EQ(vente->scalar("select stk3_art from zen.strarticle").toDouble(), 2);
    EXPECT_EQ(vente->scalar("select dep_sor from zen.strdepot where dep_dep = 'DEP045'").toDouble(), 2);
}

// The exits of a batch, posted in a few statements, leave the counters the
// row-by-row steps leave: a counter without a value, a depot row there and
// one missing, an article leaving two depots, keys written in another case,
// quantities with decimals, a key with no article.
TEST_F(CounterSteps, BatchExitsWriteWhatRowByRowStepsWrite) {
    addArticle("A1", "000", 10, 0, 0, 2.0);
    addArticle("B2", "001", 0, 4, 1.25, 2.0);
    zendaro->execute("update strarticle set stk3_art = null where ref_art = 'A1'");
    zendaro->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam,"
                     " dep_mini, dep_stk) values ('A1', '000', 'DEP045', '01/01/2024', '20240101', 10, null, 1.5, 3, 1, 8.5)");
    struct Exit {
        const char* ref;
        const char* col;
        const char* depot;
        double q;
    };
    // The third exit names B2 and DEP045 in lower case and finds no depot row yet. The last one
    // has no article, so both ways must treat it alike.
    const Exit exits[] = {{"A1", "000", "DEP045", 2.125}, {"A1", "000", "DEP046", 3},
                          {"b2", "001", "dep045", 0.1},   {"GONE", "000", "DEP045", 4}};
    // Turns the counters into text for comparison. quote() writes a null as NULL and keeps 10.0
    // apart from 10; without it, one null would make the whole joined depot row null and hide its
    // other columns. The sort ignores case so that the order does not depend on how a key was
    // written.
    const auto counters = [&] {
        QStringList out;
        db::eachRow(*zendaro, "select ref_art, col_art, quote(stk3_art) from strarticle order by ref_art", {},
                    [&](sqlite3_stmt* st) { out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))); });
        db::eachRow(*zendaro,
                    "select dep_ref || '|' || dep_col || '|' || dep_dep || '|' || dep_dinv || '|' || dep_invd || '|' || "
                    "quote(dep_inv) || '|' || quote(dep_ent) || '|' || quote(dep_sor) || '|' || quote(dep_pam) || '|' || "
                    "quote(dep_mini) || '|' || quote(dep_stk) from strdepot order by dep_ref collate nocase, dep_dep collate nocase",
                    {}, [&](sqlite3_stmt* st) { out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); });
        return out;
    };
    QStringList rowByRow;
    {
        db::Transaction t(*zendaro);   // rolled back: the batch starts from the same rows
        for (const Exit& e : exits) {
            addToArticleCounter(*zendaro, {e.ref, e.col}, Counter::Exits, e.q);
            addToDepot(*zendaro, {e.ref, e.col}, e.depot, Kind::Exit, e.q);
        }
        // Read before the block ends, because the rollback discards these rows.
        rowByRow = counters();
    }
    // The key columns ignore case, so that b2 and dep045 can match B2 and DEP045. The table is
    // created after the rollback, which would otherwise undo it.
    zendaro->execute("create temp table exits (r text collate nocase, c text collate nocase, dep text collate nocase, q real)");
    for (const Exit& e : exits)
        zendaro->execute("insert into temp.exits values (?, ?, ?, ?)", {e.ref, e.col, e.depot, e.q});
    addExitsOfBatch(*zendaro, "temp.exits");
    const QStringList batch = counters();
    EXPECT_EQ(batch, rowByRow);
    // Not a comparison of two empty results: the counters moved.
    EXPECT_TRUE(batch.contains("5.125")) << batch.join("\n").toStdString();
    // The contains call looks for a whole list element: 1.25 + 0.1 = 1.35 for B2, as 2.125 + 3 =
    // 5.125 for A1 over its two depots.
    EXPECT_TRUE(batch.contains("1.35")) << batch.join("\n").toStdString();
    // Exits are 1.5 + 2.125 = 3.625 and the null entries become 0, so the stock is 10 + 0 - 3.625
    // = 6.375, stored as 6.38. Dates, price and minimum stay as inserted.
    EXPECT_TRUE(batch.contains("A1|000|DEP045|01/01/2024|20240101|10.0|0.0|3.625|3.0|1.0|6.38")) << batch.join("\n").toStdString();
}

} // namespace
