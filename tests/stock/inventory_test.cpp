// The provisional inventory without a window: amounts, line numbers, save and
// delete, valuation and recalculation, transfer, print.
#include "stock_testdata.h"

#include "stock/inventory.h"
#include "stock/inventory_print.h"
#include "support/pages.h"
#include "support/money.h"

#include <QFontMetricsF>

using namespace stock;
using vb::Money;

using testing_support::textsAt;
using testing_support::walkOver;

using testing_support::m;

namespace {

// Checks the provisional inventory at the level of its functions: the arithmetic of amounts, the
// life of a line in inventaire.mdb and the printed pages. A line is saved as untransferred and can
// then be revalued or deleted; the transfer gathers such lines into one stock movement per article
// and marks them, after which deletion is refused. The functions take the data directory, while
// the fixture keeps its own connection to read and alter rows beside them. Print tests write to a
// recording surface and look texts up by page and height.
TEST(InventoryAmounts, EntryAmountsRoundAsTheBoxesShowThem) {
    struct Case {
        double qty;
        const char *purchase, *price;
        bool deposit;
        double packages;
        const char* packagePrice;
        const char *value, *dep, *total, *shownPrice, *shownPurchase;
    };
    // The price is rounded to three decimals before it is multiplied. In the third row 4.1235
    // becomes 4.124 and 3 x 4.124 = 12.372, where rounding the product alone would give 12.371.
    // The purchase price keeps its four decimals. In the second row the 3 packages count for
    // nothing because the deposit is off.
    const Case cases[] = {
        {36, "1", "5.5", true, 3, "0.2", "198", "0.6", "198.6", "5.5", "1"},
        {36, "1", "5.5", false, 3, "0.2", "198", "0", "198", "5.5", "1"},          // deposit frame hidden
        {3, "2.1235", "4.1235", false, 0, "0", "12.372", "0", "12.372", "4.124", "2.1235"},
        {0, "0", "2.5", true, 2, "0.1234", "0", "0.247", "0.247", "2.5", "0"},       // 0.2468 rounded once
        {2.0006, "0", "1", false, 0, "0", "2.001", "0", "2.001", "1", "0"},           // quantity to 3 decimals
    };
    for (const Case& c : cases) {
        const EntryAmounts a =
            entryAmounts(c.qty, m(c.purchase), m(c.price), c.deposit, c.packages, m(c.packagePrice));
        // Names the row in a failure, as the five rows share the same checks.
        const std::string what = std::to_string(c.qty) + " " + c.price;
        EXPECT_EQ(a.value, m(c.value)) << what;
        EXPECT_EQ(a.deposit, m(c.dep)) << what;
        EXPECT_EQ(a.total, m(c.total)) << what;
        EXPECT_EQ(a.price, m(c.shownPrice)) << what;
        EXPECT_EQ(a.purchase, m(c.shownPurchase)) << what;
    }
}

TEST(InventoryAmounts, LineTotalsAndCounting) {
    struct Case {
        const char* price;
        double qty;
        const char *deposit, *value, *total, *storedPrice;
    };
    // Here too the price is rounded first: 0.3335 becomes 0.334 and 3 x 0.334 = 1.002, not the
    // 1.001 that 1.0005 would round to. The total adds the deposit even when the quantity is 0.
    const Case cases[] = {
        {"2.5", 3, "1.2", "7.5", "8.7", "2.5"},
        {"3", 0, "0.4567", "0", "0.457", "3"},       // quantity 0: the rounded deposit
        {"4.1234", 2, "0", "8.246", "8.246", "4.123"},   // a price with four decimals keeps three
        {"0.3335", 3, "0", "1.002", "1.002", "0.334"},   // halves away from zero
    };
    for (const Case& c : cases) {
        const LineTotals t = lineTotals(m(c.price), c.qty, m(c.deposit));
        EXPECT_EQ(t.value, m(c.value)) << c.price;
        EXPECT_EQ(t.total, m(c.total)) << c.price;
        EXPECT_EQ(t.price, m(c.storedPrice)) << c.price;
    }
    EXPECT_EQ(wholeCases(2.6), 3);
    // A half goes up; rounding halves to even would give 2 cases here.
    EXPECT_EQ(wholeCases(2.5), 3);
    EXPECT_EQ(unitsOfCases(12, 3), 36);
    // The strength is a fraction, not a percentage: 0.70 x 6 = 4.20 of volume, and 4.20 x 0.40 =
    // 1.68 of pure alcohol.
    const AlcoholVolumes v = alcoholVolumes(0.70, 6, 0.40);
    EXPECT_DOUBLE_EQ(v.volume, 4.20);
    EXPECT_DOUBLE_EQ(v.pure, 1.680);
}

// Adds to the stock fixture a connection to inventaire.mdb, with which tests set states such as
// "transferred" directly and read back what the functions wrote.
class Inventory : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        inv = db::Database::open(dataDir() + "inventaire.mdb");
    }
    void TearDown() override {
        // The connection is let go before the base fixture is torn down.
        inv.reset();
        StockFixture::TearDown();
    }
    // Builds a consistent line without deposit at price 2: a quantity of 3 gives a value and a
    // total of 6. Tests that change the price or the deposit set the dependent amounts themselves
    // or let a recalculation do it.
    InventoryLine line(const QString& ref, double qty, const QString& date = "01/04/2011") {
        InventoryLine l;
        l.ref = ref;
        l.col = "000";
        l.label = "Vin " + ref;
        l.quantity = qty;
        l.price = m("2");
        l.value = l.price * qty;
        l.total = l.value;
        l.family = "F1";
        l.subFamily = "S1";
        l.date = date;
        return l;
    }
    // Turns a missing number into "none", so a save that found no free number can be compared like
    // the others.
    QString save(const InventoryLine& l) { return saveInventoryLine(dataDir(), l).value_or("none"); }
    // The column name is joined into the query because a bound parameter can stand for a value
    // only; date and number are bound. The result is null when there is no such line.
    QVariant field(const QString& number, const QString& f, const QString& date = "01/04/2011") {
        return inv->scalar("select " + f + " from strinventaire where fac_date = ? and fac_lg = ?", {date, number});
    }
    db::DatabasePtr inv;
};

TEST_F(Inventory, LineNumbersGoByFiveFillGapsPastTheLastAndSayWhenFull) {
    // Proposing a number reserves nothing: the save that follows gets the same "0005".
    EXPECT_EQ(proposedLineNumber(dataDir(), "01/04/2011"), "0005");
    EXPECT_EQ(save(line("A", 1)), "0005");
    EXPECT_EQ(save(line("B", 1)), "0010");
    EXPECT_EQ(proposedLineNumber(dataDir(), "01/04/2011"), "0015");
    EXPECT_EQ(save(line("C", 1, "01/04/2012")), "0005");   // numbering per date
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0010"), LineDeletion::Deleted);
    // The number follows the last line still there. With "0010" deleted that is "0005", so "0010"
    // is offered again.
    EXPECT_EQ(proposedLineNumber(dataDir(), "01/04/2011"), "0010");

    // Past "9995": the first free multiple of 5, then any free number.
    inv->execute("delete from strinventaire");
    // One transaction spares a commit for each of the 9997 inserts. It is committed before the
    // saves, which reach the file through the data directory and must find the numbers taken.
    db::Transaction t(*inv);
    // Leaves 20 and 21 free, one a multiple of 5 and one not, so the two saves below exercise both
    // steps of the search and the third finds the date full.
    for (int n = 1; n <= 9999; ++n)
        if (n != 20 && n != 21)
            inv->execute("insert into strinventaire (fac_lg, fac_date, fac_cpt) values (?, '01/04/2011', 'N')",
                         {QString::number(n).rightJustified(4, '0')});
    t.commit();
    EXPECT_EQ(save(line("D", 1)), "0020");
    EXPECT_EQ(save(line("E", 1)), "0021");
    EXPECT_EQ(save(line("F", 1)), "none");
    EXPECT_EQ(proposedLineNumber(dataDir(), "01/04/2011"), "");
    EXPECT_TRUE(noLineNumberText("01/04/2011").contains("01/04/2011"));
}

TEST_F(Inventory, ASavedLineKeepsItsValuesAndATransferredLineIsNeverDeleted) {
    InventoryLine l = line("A", 36);
    l.price = m("5.5");
    l.value = m("198");
    l.packages = 3;
    l.packagePrice = m("0.2");
    l.deposit = m("0.6");
    l.total = m("198.6");
    // Four decimals on purpose: the purchase price must come back as 1.2345, unrounded.
    l.purchase = m("1.2345");
    ASSERT_EQ(save(l), "0005");
    EXPECT_EQ(field("0005", "fac_cpt").toString(), "N");
    EXPECT_EQ(field("0005", "fac_art").toString(), "A");
    EXPECT_DOUBLE_EQ(field("0005", "fac_tot").toDouble(), 198.6);
    EXPECT_DOUBLE_EQ(field("0005", "fac_ht_con").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(field("0005", "fac_pa").toDouble(), 1.2345);
    EXPECT_EQ(field("0005", "fac_sfam").toString(), "S1");

    inv->execute("update strinventaire set fac_cpt = 'T'");
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0005"), LineDeletion::Transferred);
    EXPECT_EQ(inv->scalar("select count(*) from strinventaire").toInt(), 1);
    // An unknown number has a result of its own, so a caller can tell a line that is gone from one
    // that may not be deleted.
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0099"), LineDeletion::NotFound);
    EXPECT_EQ(transferredLineText(),
              "cette ligne d'inventaire est transférée dans vos stocks -Impossible de la supprimer");
}

TEST_F(Inventory, ValuationTakesTheArticleValueOfUntransferredLinesAndRecalculationFillsFamilies) {
    addArticle("A", "000", 0, 0, 0, 0.0, {{"ta17_art", 4.1234}});
    InventoryLine a = line("A", 2);
    a.deposit = m("1");
    save(a);                                   // 0005, untransferred
    save(line("A", 3));                        // 0010, to be transferred
    save(line("GONE", 1));                     // 0015, no article
    inv->execute("update strinventaire set fac_cpt = 'T' where fac_lg = '0010'");
    EXPECT_EQ(valuateInventory(dataDir(), "01/04/2011"), 2);
    // The article's 4.1234 is stored as 4.123; 2 x 4.123 = 8.246, and the deposit 1 makes 9.246.
    EXPECT_DOUBLE_EQ(field("0005", "fac_inv").toDouble(), 4.123);
    EXPECT_DOUBLE_EQ(field("0005", "fac_ht").toDouble(), 8.246);
    EXPECT_DOUBLE_EQ(field("0005", "fac_tot").toDouble(), 9.246);
    EXPECT_DOUBLE_EQ(field("0010", "fac_inv").toDouble(), 2);   // transferred: kept
    EXPECT_DOUBLE_EQ(field("0015", "fac_inv").toDouble(), 2);   // no article: kept
    EXPECT_EQ(valuateInventory(dataDir(), "01/04/1999"), 0);

    // Changes the inputs of the transferred line and leaves its value and total stale, to see them
    // worked out again.
    inv->execute("update strinventaire set fac_inv = 2.5, fac_qte = 3, fac_ht_con = 1.2, fac_fam = null"
                 " where fac_lg = '0010'");
    // Unlike the valuation, the recalculation takes transferred lines too, hence 3. It keeps each
    // line's own price: 3 x 2.5 = 7.5, plus 1.2 makes 8.7. A null family becomes "000", a present
    // one stays.
    EXPECT_EQ(recalculateInventory(dataDir(), "01/04/2011"), 3);
    EXPECT_DOUBLE_EQ(field("0010", "fac_ht").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(field("0010", "fac_tot").toDouble(), 8.7);
    EXPECT_EQ(field("0010", "fac_fam").toString(), "000");
    EXPECT_EQ(field("0005", "fac_fam").toString(), "F1");
    EXPECT_EQ(recalculateInventory(dataDir(), "01/04/1999"), 0);
}

TEST_F(Inventory, TransferWritesOneMovementPerArticleAndMarksTheLines) {
    // The two lines of A differ in price (1.5 and 2) and colour ("000" and "001"), so the movement
    // shows which line it copies.
    InventoryLine a1 = line("A", 2), a2 = line("A", 3), b = line("B", 4);
    a1.price = m("1.5");
    a2.col = "001";
    save(a1);
    // B is saved between the two lines of A, so grouping cannot rely on the lines of an article
    // following each other.
    save(b);
    save(a2);
    save(line("C", 9));
    // C is already marked as transferred: it must yield no movement, or its stock would be counted
    // twice.
    inv->execute("update strinventaire set fac_cpt = 'T' where fac_art = 'C'");
    EXPECT_EQ(inv->scalar("select count(*) from strinventaire where fac_cpt = 'N' and fac_date = '01/04/2011'").toInt(), 3);
    const TransferResult r = transferInventory(dataDir(), "01/04/2011");
    EXPECT_EQ(r.movements, 2);
    EXPECT_EQ(r.lines, 3);
    db::RecordsetPtr mv = db::Recordset::open(stocks, "select * from strmvtstk order by ref_stk");
    ASSERT_EQ(mv->recordCount(), 2);
    EXPECT_EQ(mv->text("ref_stk"), "A");
    EXPECT_EQ(mv->text("col_stk"), "000");   // the first line of the article
    EXPECT_EQ(mv->text("eta_stk"), "I");
    // 2 + 3 from the two lines of A; the price 1.5 is that of the first line, not an average.
    EXPECT_DOUBLE_EQ(mv->number("qte_stk"), 5);
    EXPECT_DOUBLE_EQ(mv->number("pri_stk"), 1.5);
    // The comment names the eve of the inventory, while dat_stk and the sort key tri_stk keep the
    // date itself, 1 April.
    EXPECT_EQ(mv->text("com_stk"), "Inventaire au 31/03/11");
    EXPECT_EQ(mv->text("memo_stk"), "Vin A");
    EXPECT_EQ(mv->text("dat_stk"), "01/04/2011");
    EXPECT_EQ(mv->text("tri_stk"), "20110401");
    EXPECT_EQ(mv->text("fam_stk"), "F1");
    EXPECT_EQ(mv->text("sfam_stk"), "S1");
    mv->moveNext();
    EXPECT_EQ(mv->text("ref_stk"), "B");
    EXPECT_DOUBLE_EQ(mv->number("qte_stk"), 4);
    EXPECT_NE(mv->number("id_stk"), 0);
    // The three lines just transferred plus C, marked beforehand.
    EXPECT_EQ(inv->scalar("select count(*) from strinventaire where fac_cpt = 'T'").toInt(), 4);

    // A second run, as from another workstation just after: nothing left.
    const TransferResult again = transferInventory(dataDir(), "01/04/2011");
    EXPECT_EQ(again.lines, 0);
    EXPECT_EQ(again.movements, 0);
    EXPECT_EQ(movements(), 2);
}

// ---------------------------------------------------------------- print

// Two workstations on one inventory: the first lists line 0005 (A, 10);
// the second deletes it and saves a line of its own, which takes the free
// number 0005. The first one's deletion of the line it shows leaves the
// second one's line alone; the line it shows, still there, is deleted.
TEST_F(Inventory, ADeletionTakesOnlyTheLineTheListShows) {
    ASSERT_EQ(save(line("A", 10)), "0005");
    // Reference, colour and quantity as the list displays them; all must match the stored line for
    // the deletion to go ahead.
    const ShownInventoryLine shown{"A", "000", 10};
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0005"), LineDeletion::Deleted);   // the second workstation
    ASSERT_EQ(save(line("B", 4)), "0005");
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0005", shown), LineDeletion::NotFound);
    EXPECT_EQ(field("0005", "fac_art").toString(), "B");
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0005", ShownInventoryLine{"B", "000", 3}),
              LineDeletion::NotFound);   // another quantity than the list's
    EXPECT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0005", ShownInventoryLine{"B", "000", 4}),
              LineDeletion::Deleted);
    // A null field means that the row itself is gone.
    EXPECT_TRUE(field("0005", "fac_art").isNull());
    EXPECT_FALSE(goneLineText().isEmpty());
}

InventoryPrintLine pl(const QString& fam, const QString& ref, double qty, double deposit = 0) {
    return {fam, ref, "000", "Vin " + ref, qty, 2.5, qty * 2.5, deposit, qty * 2.5 + deposit};
}

TEST(InventoryPrint, OneFamilyPerPageWithTotalsThenTheGrandTotal) {
    print::RecordingSurface p;
    // The time is passed in rather than read from the clock, so the printed edition line can be
    // checked to the minute.
    const QDateTime at(QDate(2026, 12, 17), QTime(9, 5));
    const InventoryPrintResult r = printInventory(
        p, walkOver<InventoryPrintLine>({pl("A", "A1", 1), pl("A", "A2", 2, 0.5), pl("A", "A3", 3), pl("B", "B1", 4)}),
        inventoryTitle("01/04/2011"), at);
    // The caller ends the document; its pages are read from the surface after that.
    p.endDoc();
    const print::Document& d = p.last();
    EXPECT_EQ(r.lines, 4);
    EXPECT_EQ(r.families, 2);
    // One page for each of the two families and one for the grand total.
    ASSERT_EQ(d.pages, 3);
    EXPECT_EQ(textsAt(d, 1, 50), QStringList{"Inventaire au 31 Mars 2011 - Famille : A"});
    EXPECT_EQ(textsAt(d, 1, 300), QStringList{"Edition du : 17/12/2026 à 09:05  /  Page : 1"});
    // Lines are 200 apart. They start at 1200 on the first page but at 900 on the second, and a
    // family's totals stand 500 below its last line: 1600 + 500 = 2100 for A, 900 + 500 = 1400 for
    // B.
    EXPECT_EQ(textsAt(d, 1, 1200).first(), "A1");
    EXPECT_EQ(textsAt(d, 1, 1400), (QStringList{"A2", "000", "Vin A2", "2,00", "2,500", "5,000", "0,50", "5,50"}));
    EXPECT_EQ(textsAt(d, 1, 1600).size(), 7);   // no deposit: the column stays blank
    // Rule and totals of A under its last line.
    EXPECT_EQ(textsAt(d, 1, 2100), (QStringList{"6,00", "15,000", "0,50", "15,50"}));
    EXPECT_EQ(textsAt(d, 2, 50), QStringList{"Inventaire au 31 Mars 2011 - Famille : B"});
    EXPECT_EQ(textsAt(d, 2, 900).first(), "B1");
    // A total shows "0,00" for a deposit of nothing, whereas an article line leaves that column
    // blank.
    EXPECT_EQ(textsAt(d, 2, 1400), (QStringList{"4,00", "10,000", "0,00", "10,00"}));
    EXPECT_EQ(textsAt(d, 3, 50), QStringList{"Inventaire au 31 Mars 2011 - Famille : TOTAL GENERAL"});
    EXPECT_EQ(textsAt(d, 3, 300), QStringList{"Edition du : 17/12/2026 à 09:05  /  Page : 3"});
    // The sums over both families: 6 + 4 = 10 units, 15 + 10 = 25 of value, and the 0.5 deposit of
    // A2.
    EXPECT_EQ(textsAt(d, 3, 1200), (QStringList{"10,00", "25,000", "0,50", "25,50"}));
    // A rule carries no text, so it is searched for among the drawn lines of the page, boxes left
    // out.
    bool rule950 = false;
    for (const auto& l : d.linesOn(3)) rule950 |= (!l.box && l.y1 == 950);
    EXPECT_TRUE(rule950);
}

TEST(InventoryPrint, ALongFamilyGoesOnAndAMissingFamilyHasItsOwnHeading) {
    print::RecordingSurface p;
    std::vector<InventoryPrintLine> lines;
    lines.push_back(pl("", "N1", 1));
    for (int i = 0; i < 80; ++i) lines.push_back(pl("F", QString("F%1").arg(i), 1));
    const InventoryPrintResult r = printInventory(p, walkOver<InventoryPrintLine>(lines), inventoryTitle("01/04/2026"), QDateTime());
    p.endDoc();
    const print::Document& d = p.last();
    EXPECT_EQ(r.lines, 81);
    EXPECT_EQ(textsAt(d, 1, 50), QStringList{"Inventaire au 31 Mars 2026 - Famille : sans famille"});
    EXPECT_EQ(textsAt(d, 2, 50), QStringList{"Inventaire au 31 Mars 2026 - Famille : F"});
    EXPECT_EQ(textsAt(d, 3, 50), QStringList{"Inventaire au 31 Mars 2026 - Famille : F"});
    EXPECT_EQ(textsAt(d, 3, 900).first(), "F67");   // page 2 holds F0 to F66, from 900 to 14100
    for (const auto& t : d.texts) EXPECT_LE(t.y, 14200) << t.text.toStdString();
    // One page without family, two for the 80 lines of F and one for the grand total.
    EXPECT_EQ(d.pages, 4);

    print::RecordingSurface empty;
    // With no lines nothing at all is printed, not even a heading or a page of totals.
    EXPECT_EQ(printInventory(empty, walkOver<InventoryPrintLine>({}), "x", QDateTime()).lines, 0);
    EXPECT_FALSE(empty.printedSomething());
}

// A label of the 62 characters the inventory file holds prints whole and ends
// before the quantity column ("Quantité" at 7000).
TEST(InventoryPrint, ALongLabelStaysWholeBeforeTheQuantity) {
    print::RecordingSurface p;
    InventoryPrintLine l = pl("A", "A1", 1234);
    l.label = QStringLiteral("VIN ROUGE AOC MWWWWWWWWW GRANDE RESERVE MAGNUM BOUTEILLE 150CL");
    ASSERT_EQ(l.label.size(), 62);
    printInventory(p, walkOver<InventoryPrintLine>({l}), inventoryTitle("01/04/2026"), QDateTime());
    p.endDoc();
    const print::Document& d = p.last();
    // The label is searched for by its whole text, so one cut or split would leave the pointer
    // null and stop the test before it is used.
    const print::TextOp* lib = nullptr;
    for (const auto& t : d.texts)
        if (t.text == l.label) lib = &t;
    ASSERT_NE(lib, nullptr);
    // The width is measured with the font recorded for that text, made in twips so that it can be
    // added to the position x.
    QFontMetricsF fm(print::twipsFont(lib->fontName, lib->fontSize, lib->bold, lib->italic, lib->underline));
    EXPECT_LT(lib->x + fm.horizontalAdvance(lib->text), 7000);
}

} // namespace
