// Stock recalculation (standard, manufacturing and beverage ways) and the
// inventory generation, on a real data folder.
#include "stock_testdata.h"

#include "stock/recalc.h"

#include <QFile>
#include <array>

using namespace stock;

namespace {

// Adds the vente.mdb sales file to the stock fixture. The helpers write rows straight into the
// tables without posting them, so an article's counters keep their starting values until run()
// rebuilds them and counters() reads the result back.
class Recalc : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        // The base SetUp has to run first, because this opens a file in the data folder that the
        // fixture provides.
        vente = db::Database::open(dataDir() + "vente.mdb");
    }
    void TearDown() override {
        // The handle is dropped before the base fixture tears down, so vente.mdb is no longer held
        // open by this class at that point.
        vente.reset();
        StockFixture::TearDown();
    }
    // qty and price are QVariants so that a test can store a null: QVariant() means no price at
    // all, which is not the same as the default price 0. tri is the sortable date, yyyymmdd,
    // against which the recalculation range is compared.
    void move(const QString& ref, const QString& kind, const QString& tri, const QVariant& qty,
              const QVariant& price = 0.0, const QString& col = "000") {
        insert(*stocks, "strmvtstk",
               {{"ref_stk", ref}, {"col_stk", col}, {"eta_stk", kind}, {"tri_stk", tri}, {"qte_stk", qty},
                {"pri_stk", price}});
    }
    void sold(db::Database& file, const QString& ref, const QString& tri, double qty, QVariantMap more = {}) {
        // The number is shared by every test of the process and keeps rising, so two lines never
        // get the same invoice number, even when they go to different files.
        static int n = 0;
        more.insert("fac_no", QString::number(++n).rightJustified(6, '0'));
        // Line number, article and colour are only defaults that a test may override through more.
        // The stock reference, stock colour, date and quantity below are always overwritten, and
        // the stock colour follows whichever fac_cok was settled here.
        if (!more.contains("fac_lg")) more.insert("fac_lg", "001");
        if (!more.contains("fac_art")) more.insert("fac_art", ref);
        if (!more.contains("fac_cok")) more.insert("fac_cok", "000");
        more.insert("fac_refstk", ref);
        more.insert("fac_colstk", more.value("fac_cok"));
        more.insert("fac_dat", tri);
        more.insert("fac_qtel", qty);
        insert(file, "strfaclig", more);
    }
    // The default range is the whole of 2026, both end days included.
    RecalcResult run(const QString& edition, const QString& from = "20260101", const QString& to = "20261231",
                     const RecalcProgress& p = {}) {
        return recalculateStock(dataDir(), edition, from, to, p);
    }
    // Opening stock, entries and exits, in that order. The current stock is the first plus the
    // second minus the third: {10, 14, 5} stands for 19.
    std::array<double, 3> counters(const QString& ref, const QString& col = "000") {
        return {article(ref, "stk1_art", col).toDouble(), article(ref, "stk2_art", col).toDouble(),
                article(ref, "stk3_art", col).toDouble()};
    }
    db::DatabasePtr vente;
};

using C = std::array<double, 3>;

TEST_F(Recalc, PricesAndCountersFromTheRangeWithPricedAndUnpricedMovements) {
    // The counters start at 99 and the prices at 9 and 7, so a value the recalculation failed to
    // rewrite would show.
    addArticle("A", "000", 99, 99, 99, 9.0, {{"dpr_eur", 7.0}});
    move("A", "I", "20260101", 10, 0.0);        // priced 0: in Q, not in V
    move("A", "E", "20260301", 10, 5.0);        // last priced: dpr 5
    move("A", "E", "20260302", 4, QVariant());  // no price: in Q only
    move("A", "S", "20261231", 3);              // on the end day
    move("A", "E", "20270101", 100, 1.0);       // after the range
    sold(*vente, "A", "20260615", 2);
    EXPECT_TRUE(run("XA").completed);
    // Opening 10 from the inventory, entries 10 + 4, exits 3 moved + 2 sold. The entry of 2027 is
    // in none of them.
    EXPECT_EQ(counters("A"), (C{10, 14, 5}));
    // Only the entry of 10 at 5 brings value, 50, but the quantity divided by is 10 + 10 + 4 = 24,
    // the unpriced ones included: 2.083, kept at two decimals.
    EXPECT_DOUBLE_EQ(article("A", "pri_eur").toDouble(), 2.08);   // 50 / 24
    EXPECT_DOUBLE_EQ(article("A", "dpr_eur").toDouble(), 5.0);
}

TEST_F(Recalc, TheLatestInventoryOfTheRangeIsTheBase) {
    addArticle("A", "000", 0, 0, 0, 0.0);
    move("A", "I", "20260101", 5, 2.0);
    move("A", "E", "20260201", 3, 2.0);   // superseded by the inventory of April
    sold(*vente, "A", "20260301", 1);      // superseded too
    move("A", "I", "20260401", 8, 3.0);
    move("A", "I", "20260401", 2, 3.0);   // a second transfer of the same day adds up
    move("A", "E", "20260401", 1, 4.0);   // the inventory day counts
    move("A", "S", "20260501", 4);
    sold(*vente, "A", "20260601", 2);
    run("XA");
    // The opening is 8 + 2, both inventories of 1 April; the entry of that same day is kept, and
    // the exits are 4 moved + 2 sold later. January's inventory, February's entry and March's sale
    // fall before the base.
    EXPECT_EQ(counters("A"), (C{10, 1, 6}));
    // The value is 8 x 3 + 2 x 3 = 30 for the inventories plus 1 x 4 for the entry, over 10 + 1
    // units. Exits do not enter the average.
    EXPECT_DOUBLE_EQ(article("A", "pri_eur").toDouble(), 3.09);   // (30 + 4) / 11

    // One inventory: a range starting after it counts everything in it.
    run("XA", "20260402", "20261231");
    // No inventory lies in this range, so the opening is 0 rather than the stock held at its
    // start; only the exit of 4 and the sale of 2 remain.
    EXPECT_EQ(counters("A"), (C{0, 0, 6}));
}

// A movement received from a site and not yet posted ("X") is in no
// counter yet: the posting adds it, so the recalculation leaves it out,
// inventories included, and counts it once posted ("T").
TEST_F(Recalc, MovementsReceivedFromASiteCountOnceTheyArePosted) {
    addArticle("A", "000", 0, 0, 0, 0.0);
    move("A", "I", "20260101", 10, 1.0);
    move("A", "E", "20260201", 4, 2.0);
    move("A", "I", "20260301", 50, 1.0);
    move("A", "S", "20260401", 2);
    // This marks both the March inventory and the April exit, so the first run has to fall back on
    // January's inventory as its base.
    stocks->execute("update strmvtstk set trs_stk = 'X' where tri_stk >= '20260301'");
    EXPECT_TRUE(run("VK").completed);
    EXPECT_EQ(counters("A"), (C{10, 4, 0}));
    stocks->execute("update strmvtstk set trs_stk = 'T' where tri_stk >= '20260301'");
    EXPECT_TRUE(run("VK").completed);
    // Once posted, the March inventory of 50 becomes the base and supersedes February's entry of
    // 4; the exit of 2 now counts.
    EXPECT_EQ(counters("A"), (C{50, 0, 2}));
}

TEST_F(Recalc, ArticlesNotManagedTextArticlesSharedKeysAndAnEmptyRange) {
    addArticle("A", "000", 1, 1, 1, 4.0, {{"dpr_eur", 6.0}});
    // B is an article of its own, but its stock key points at A / 000, so it has to receive A's
    // movements and sales without any row naming B.
    addArticle("B", "000", 1, 1, 1, 4.0, {{"ref_stk", "A"}, {"col_stk", "000"}});
    addArticle("N", "000", 5, 5, 5, 4.0, {{"dpr_eur", 6.0}});
    zendaro->execute("update strarticle set stk_ges = 'N' where ref_art = 'N'");
    addArticle("T", "TXT", 5, 5, 5, 4.0);
    move("A", "E", "20260301", 10, 2.0);
    move("N", "E", "20260301", 10, 2.0);
    move("T", "E", "20260301", 10, 2.0, "TXT");
    sold(*vente, "A", "20260302", 4);
    run("XA");
    EXPECT_EQ(counters("A"), (C{0, 10, 4}));
    EXPECT_EQ(counters("B"), (C{0, 10, 4}));   // both share the stock key A / 000
    // An article not managed in stock has its counters set to zero despite its entry of 10, while
    // both its prices stay as they were.
    EXPECT_EQ(counters("N"), (C{0, 0, 0}));
    EXPECT_DOUBLE_EQ(article("N", "pri_eur").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(article("N", "dpr_eur").toDouble(), 6.0);
    // In the standard way a text article is zeroed as well, whatever its movements; the beverage
    // test expects the opposite.
    EXPECT_EQ(counters("T", "TXT"), (C{0, 0, 0}));

    run("XA", "20261231", "20260101");   // start after end: nothing selected
    EXPECT_EQ(counters("A"), (C{0, 0, 0}));
    EXPECT_DOUBLE_EQ(article("A", "pri_eur").toDouble(), 0.0);
    // The average price falls to 0 with nothing to average, but the last price is replaced only
    // when a priced entry is found, so the 2.0 of the previous run stays.
    EXPECT_DOUBLE_EQ(article("A", "dpr_eur").toDouble(), 2.0);   // unchanged
}

TEST_F(Recalc, AStopOrAnErrorPartWayLeavesEveryArticleAsItWas) {
    for (int i = 0; i < 5; ++i) addArticle(QString("R%1").arg(i), "000", 7, 7, 7, 1.0);
    move("R3", "E", "20260301", 10, 2.0);
    int seen = 0;
    // Returning false from the progress callback asks for the stop. The article is passed as
    // reference, space, colour; calls with an empty name are left out of the count.
    const RecalcResult r = run("XA", "20260101", "20261231", [&](int, int, const QString& a) {
        if (!a.isEmpty()) ++seen;
        return a != "R3 000";
    });
    EXPECT_FALSE(r.completed);
    // R0 to R3 are reported, the one that stops the run included; R4 is never reached.
    EXPECT_EQ(seen, 4);
    // R0 to R2 had already been passed and would read {0, 0, 0} had their results been kept, so
    // nothing may be written for good before the run completes.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counters(QString("R%1").arg(i)), (C{7, 7, 7}));

    // The test's own handle is released before the file is deleted, so that the next run fails on
    // a missing sales file.
    vente.reset();
    QFile::remove(dataDir() + "vente.mdb");
    EXPECT_THROW(run("XA"), db::RuntimeError);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counters(QString("R%1").arg(i)), (C{7, 7, 7}));
}

TEST_F(Recalc, BeverageSalesAreBookedOnTheArticleAndColourOfTheLine) {
    setEdition("GV");
    auto historic = db::Database::open(dataDir() + "historic.mdb");
    addArticle("V", "000", 1, 1, 1, 3.0);
    addArticle("V", "001", 1, 1, 1, 3.0);
    addArticle("W", "TXT", 1, 1, 1, 3.0);
    zendaro->execute("update strarticle set stk_ges = 'N' where ref_art = 'W'");
    move("V", "I", "20260101", 5, 0.0, "001");
    move("V", "I", "20260201", 8, 0.0, "001");   // the later inventory wins
    move("V", "E", "20260301", 2, 9.0, "001");
    move("W", "E", "20260301", 6, 9.0, "TXT");   // text articles are rewritten too
    sold(*vente, "V", "20260302", 3, {{"fac_cok", "001"}});
    // Neither this line numbered 000 nor the TXT one below reaches a counter of V.
    sold(*vente, "V", "20260303", 1, {{"fac_cok", "001"}, {"fac_lg", "000"}});
    sold(*vente, "TX", "20260303", 1);
    sold(*vente, "V", "20260303", 1, {{"fac_cok", "TXT"}});
    sold(*vente, "TXA", "20260303", 1);          // an unknown article: dropped
    sold(*historic, "V", "20260304", 4, {{"fac_cok", "001"}});
    const RecalcResult r = run("GV");
    // Two invoice lines are reported although only the sale of 3 moves V, so this figure is not
    // the number of lines that changed a stock.
    EXPECT_EQ(r.invoiceLines, 2);
    EXPECT_EQ(r.archivedLines, 1);
    EXPECT_EQ(counters("V", "000"), (C{0, 0, 0}));
    // The opening is 8, not 5 + 8, and the exits are the 3 of vente.mdb plus the 4 archived in
    // historic.mdb.
    EXPECT_EQ(counters("V", "001"), (C{8, 2, 7}));
    // W is both a text article and not managed in stock, yet its entry of 6 is counted here.
    EXPECT_EQ(counters("W", "TXT"), (C{0, 6, 0}));
    // The start of the range is stored, not 20260201, the date of the inventory used as base.
    EXPECT_EQ(article("V", "inv_art", "001").toString(), "20260101");
    EXPECT_DOUBLE_EQ(article("V", "pri_eur", "001").toDouble(), 3.0);   // no price rebuilt
}

TEST_F(Recalc, ManufacturingCountsDeliveriesDepositNotesAndLaunches) {
    setEdition("QM");
    auto bonliv = db::Database::open(dataDir() + "bonliv.mdb");
    auto veldrin = db::Database::open(dataDir() + "veldrin.mdb");
    auto ordre = db::Database::open(dataDir() + "ordre.mdb");
    addArticle("M", "000", 0, 0, 0, 0.0, {{"dpr_eur", 4.0}, {"enc_frs", 9.0}});
    addArticle("U", "000", 3, 3, 3, 0.0, {{"enc_frs", 9.0}, {"enc_art", 9.0}});
    // U is neither held nor managed in stock; it shows which figures are still rebuilt for such an
    // article.
    zendaro->execute("update strarticle set art_stk = 'N', stk_ges = 'N' where ref_art = 'U'");
    move("M", "E", "20260301", 10, 2.0);
    sold(*vente, "M", "20260302", 1);
    sold(*veldrin, "M", "20260302", 2);
    sold(*bonliv, "M", "20260303", 5);
    // The same kind of line as the one above but with fac_bl 999999: its 7 must stay out of
    // enc_art, which ends at 5.
    sold(*bonliv, "M", "20260303", 7, {{"fac_bl", "999999"}});
    // This launch has no end date and so is still running; it counts although its start lies
    // before the range. The one for M below has an end date and counts for nothing.
    insert(*ordre, "strordrelanct", {{"lan_ref", "U"}, {"lan_qte", 6.0}, {"lan_date_tri_deb", "20250101"}});
    insert(*ordre, "strordrelanct",
           {{"lan_ref", "M"}, {"lan_qte", 4.0}, {"lan_date_fin", "01/02/2026"}, {"lan_date_tri_deb", "20250101"}});
    run("QM");
    // The exits are 1 from vente.mdb plus 2 from veldrin.mdb. The 5 of bonliv.mdb goes to enc_art
    // and leaves the exits alone.
    EXPECT_EQ(counters("M"), (C{0, 10, 3}));
    EXPECT_DOUBLE_EQ(article("M", "enc_art").toDouble(), 5.0);
    // The fixture's ordre.mdb has no order lines table, as the next test creates it, and the
    // former 9 is then reset to 0.
    EXPECT_DOUBLE_EQ(article("M", "enc_frs").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(article("M", "fab_art").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(article("M", "dpr_eur").toDouble(), 4.0);   // not touched in this edition
    EXPECT_EQ(article("M", "inv_art").toString(), "20260101");
    EXPECT_EQ(counters("U"), (C{0, 0, 0}));
    EXPECT_DOUBLE_EQ(article("U", "enc_art").toDouble(), 0.0);
    // For U the counters and enc_art are cleared, enc_frs keeps its 9, and the running launch of 6
    // is still counted.
    EXPECT_DOUBLE_EQ(article("U", "enc_frs").toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(article("U", "fab_art").toDouble(), 6.0);
}

// The order lines of ordre.mdb, in a file that holds them: only those marked
// "V" and ordered within the range count as ordered from the suppliers, by
// their ordered quantity.
TEST_F(Recalc, ManufacturingCountsTheMarkedOrderLinesOfTheRange) {
    setEdition("QM");
    auto ordre = db::Database::open(dataDir() + "ordre.mdb");
    ordre->execute("create table strfaclig (fac_refstk text, fac_colstk text, fac_qte double, fac_qtel double,"
                   " fac_cpt text, fac_datcde text)");
    addArticle("M", "000", 0, 0, 0, 0.0, {{"enc_frs", 99.0}});
    // The quantities are distinct powers of two, so the total alone tells which lines were taken:
    // 6 can only be 4 + 2.
    const struct {
        const char* mark;
        const char* ordered;
        double qty;
    } lines[] = {
        {"V", "20260115", 4},   // counted
        {"V", "20261231", 2},   // the range's last day: counted
        {"T", "20260115", 8},   // another mark
        {"N", "20260115", 16},
        {"V", "20270101", 32},  // after the range
    };
    for (const auto& l : lines)
        insert(*ordre, "strfaclig", {{"fac_refstk", "M"}, {"fac_colstk", "000"}, {"fac_qte", l.qty}, {"fac_qtel", 64.0},
                                     {"fac_cpt", l.mark}, {"fac_datcde", l.ordered}});
    run("QM");
    EXPECT_DOUBLE_EQ(article("M", "enc_frs").toDouble(), 6.0);
}

// ---------------------------------------------------------------- generation

struct GenCase {
    const char* edition;
    // The expected quantity is stk1 + stk2 - stk3, except in the manufacturing edition, which
    // writes 0 whatever the stock.
    double stk1, stk2, stk3;
    QVariantMap more;
    // False when the article must give no movement; qty and price are then not looked at.
    bool written;
    double qty, price;
};

TEST_F(Recalc, GenerationWritesTheCurrentStockAsInventory) {
    const GenCase cases[] = {
        {"XA", 10, 5, 15, {}, false, 0, 0},                          // zero stock
        {"XA", 1, 0, 4, {}, true, -3, 0},                            // negative stock
        {"XA", 4, 0, 0, {{"col_art", "TXT"}}, true, 4, 0},           // text articles too
        {"GV", 4, 0, 0, {{"ta17_art", 1.23457}}, true, 4, 1.2346},  // inventory price
        {"GV", 4, 0, 0, {{"stk_art", "N"}}, false, 0, 0},            // not held in stock
        {"QM", 4, 0, 0, {}, true, 0, 0},                             // every article, quantity 0
        {"QM", 0, 0, 0, {}, true, 0, 0},
    };
    for (const GenCase& c : cases) {
        const std::string what = std::string(c.edition) + " " + std::to_string(c.stk1 + c.stk2 - c.stk3);
        // Both tables are emptied so that each case has one article and, at most, one movement to
        // read back.
        zendaro->execute("delete from strarticle");
        stocks->execute("delete from strmvtstk");
        addArticle("G", c.more.value("col_art", "000").toString(), c.stk1, c.stk2, c.stk3, 0.0, c.more);
        // The flag is set by a separate update; the value is written out here because N is the
        // only one the cases use.
        if (c.more.contains("stk_art")) zendaro->execute("update strarticle set stk_art = 'N'");
        const GenerationResult r = generateInventory(dataDir(), c.edition, "01/04/2026");
        ASSERT_EQ(r.movements, c.written ? 1 : 0) << what;
        if (!c.written) continue;
        db::RecordsetPtr m = db::Recordset::open(stocks, "select * from strmvtstk");
        EXPECT_EQ(m->text("eta_stk"), "I") << what;
        EXPECT_DOUBLE_EQ(m->number("qte_stk"), c.qty) << what;
        // The inventory price is rounded to four decimals: 1.23457 is stored as 1.2346.
        EXPECT_DOUBLE_EQ(m->number("pri_stk"), c.price) << what;
        EXPECT_EQ(m->text("com_stk"), "INVENTAIRE AU 01/04/2026") << what;
        EXPECT_EQ(m->text("dat_stk"), "01/04/2026") << what;
        EXPECT_EQ(m->text("tri_stk"), "20260401") << what;
        EXPECT_GT(m->number("id_stk"), 0) << what;
    }
}

TEST_F(Recalc, GeneratingTwiceForOneDateThenRecalculatingNeverInflatesTheStock) {
    addArticle("A", "000", 10, 5, 3, 0.0);
    // Z has no stock, so in this edition it gives no movement, though articleCount still counts it
    // at the end.
    addArticle("Z", "000", 0, 0, 0, 0.0);
    EXPECT_EQ(generatedMovementsAt(dataDir(), "01/04/2026"), 0);
    EXPECT_EQ(generateInventory(dataDir(), "XA", "01/04/2026").movements, 1);
    EXPECT_EQ(generatedMovementsAt(dataDir(), "01/04/2026"), 1);
    const GenerationResult again = generateInventory(dataDir(), "XA", "01/04/2026");
    // The second generation removes the first one's movement before writing its own, so the
    // journal still holds one row.
    EXPECT_EQ(again.replaced, 1);
    EXPECT_EQ(again.movements, 1);
    EXPECT_EQ(movements(), 1);
    move("A", "E", "20260402", 2, 1.0);
    run("XA", "20260101", "20261231");
    // The inventory is 10 + 5 - 3 = 12. Inventories of one day add up in the recalculation, so a
    // duplicate left behind would have given an opening of 24.
    EXPECT_EQ(counters("A"), (C{12, 2, 0}));
    EXPECT_EQ(articleCount(dataDir()), 2);
}

} // namespace
