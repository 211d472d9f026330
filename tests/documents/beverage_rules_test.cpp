// The beverage edition's free goods, hectolitre rebates, standard orders and
// quick-order documents, without a window.
#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

#include "documents/core/free_goods.h"
#include "documents/core/hecto_rebates.h"
#include "documents/core/quick_order.h"
#include "documents/core/standard_orders.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/vb/vb.h"
#include "statistics/worktable.h"

using namespace documents;
using testing_support::addRow;
using vb::Money;

namespace {

// Quantities and amounts are both held as Money, so the expectations compare exact decimal values
// instead of doubles that may differ in the last bit.
Money units(double v) { return Money::fromDouble(v); }

std::array<Money, 4> quarters(double a, double b, double c, double d) { return {units(a), units(b), units(c), units(d)}; }

// ---------------------------------------------------------------- balances

TEST(FreeGoodsBalance, QuartersCarryAndBalances) {
    // One year for one customer and category. Each quarter adds its sales to the units left over,
    // earns one free unit per full ratio and keeps the remainder in inProgress. The balance runs
    // on from quarter to quarter as earned less given. Expected figures are plain doubles here and
    // pass through units() before comparison.
    struct Case {
        const char* name;
        std::array<Money, 4> sold, given;
        double carry;
        int ratio;
        bool noHistory;
        std::array<double, 4> earned, inProgress, balance;
    };
    // Traced for "carry 3": 3 + 14 = 17 units at 8 per free unit earn 2 and leave 1, and the
    // balance is 3 + 2 - 1 = 4, so the carry enters both the units in progress and the balance. In
    // the last quarter 3 + 9 = 12 earns 1 and leaves 4, and the balance becomes 4 + 1 - 2 = 3.
    // With the no-history flag the carry of 7 is ignored, and the second quarter's balance is 0
    // because the 2 of the first does not run on into it.
    const Case cases[] = {
        // the worked example: category 1, carry 3
        {"carry 3", quarters(14, 2, 0, 9), quarters(1, 0, 0, 2), 3, 8, false, {2, 0, 0, 1}, {1, 3, 3, 4}, {4, 4, 4, 3}},
        // 5 units then 3 earn one free unit in the second quarter
        {"5+3 units", quarters(5, 3, 0, 0), quarters(0, 0, 0, 0), 0, 8, false, {0, 1, 0, 0}, {5, 0, 0, 0}, {0, 1, 1, 1}},
        // the no-history start: no carry, first two quarters free of the goods given
        {"2009 start", quarters(16, 6, 8, 0), quarters(5, 5, 1, 0), 7, 8, true, {2, 0, 1, 0}, {0, 6, 6, 6}, {2, 0, 0, 0}},
        {"no history row", quarters(9, 0, 0, 0), quarters(2, 0, 0, 0), 0, 8, false, {1, 0, 0, 0}, {1, 1, 1, 1}, {-1, -1, -1, -1}},
        // categories 6 and 7 earn nothing
        {"category 6", quarters(30, 1, 2, 3), quarters(1, 1, 1, 1), 5, 0, false, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        // credit lines: a negative sum earns nothing and is carried
        {"credit", quarters(-4, 10, 0, 0), quarters(0, 0, 0, 0), 0, 6, false, {0, 1, 0, 0}, {-4, 0, 0, 0}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FreeGoodsBalance b = computeBalance(c.sold, c.given, units(c.carry), c.ratio, c.noHistory);
        for (int q = 0; q < 4; ++q) {
            // Sales and goods given must come back untouched, because the statement prints them
            // beside the computed figures.
            EXPECT_EQ(b.q[size_t(q)].sold, c.sold[size_t(q)]);
            EXPECT_EQ(b.q[size_t(q)].given, c.given[size_t(q)]);
            EXPECT_EQ(b.q[size_t(q)].earned, units(c.earned[size_t(q)])) << "quarter " << q + 1;
            EXPECT_EQ(b.q[size_t(q)].inProgress, units(c.inProgress[size_t(q)])) << "quarter " << q + 1;
            EXPECT_EQ(b.q[size_t(q)].balance, units(c.balance[size_t(q)])) << "quarter " << q + 1;
        }
    }
}

TEST(FreeGoodsBalance, CategoryRatios) {
    // A leading zero does not change the category, so "01" earns like "1". Codes without a ratio,
    // text and the empty string give 0, which computeBalance takes as "earns nothing" and not as a
    // divisor.
    const std::pair<const char*, int> ratios[] = {{"1", 8}, {"01", 8}, {"2", 6}, {"3", 7}, {"4", 6}, {"5", 12},
                                                  {"6", 0}, {"7", 0},  {"8", 0}, {"0", 0}, {"X", 0}, {"", 0}};
    for (const auto& [category, ratio] : ratios) EXPECT_EQ(categoryRatio(category), ratio) << category;
    FreeGoodsSettings other;
    // The settings array starts at 0 while categories start at 1, so ratios[0] is the ratio of
    // category "1".
    other.ratios[0] = 10;
    EXPECT_EQ(categoryRatio("1", other), 10);
}

// ---------------------------------------------------------------- data folder

class Beverage : public testing_support::AppFixture {
protected:
    // The base class goes first, because the paths below come from its dataDir(). The four handles
    // stay open for the whole test, while the functions under test are mostly given only the
    // folder and reach the same files themselves.
    void SetUp() override {
        AppFixture::SetUp();
        setEdition("GV");
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        vente = db::Database::open(dataDir() + "vente.mdb");
        historic = db::Database::open(dataDir() + "historic.mdb");
        typecde = db::Database::open(dataDir() + "typecde.mdb");
        // A fixed day keeps results that depend on today's date the same whenever the tests run.
        vb::setToday(QDate(2026, 3, 16));
    }
    // The handles are released before the base class takes down what it set up, in the reverse
    // order of SetUp.
    void TearDown() override {
        zendaro.reset();
        vente.reset();
        historic.reset();
        typecde.reset();
        AppFixture::TearDown();
    }
    // The code and name are inserted last, so they win over the same keys in "more". The map is
    // taken by value, which leaves the caller's copy unchanged.
    void customer(const QString& code, const QString& name, QVariantMap more = {}) {
        more.insert("clt_cod", code);
        more.insert("clt_nom", name);
        addRow(*zendaro, "strclient", more);
    }
    void article(const QString& ref, const QString& col, QVariantMap more = {}) {
        more.insert("ref_art", ref);
        more.insert("col_art", col);
        // The default label applies only when the caller gave none, so a test can still store a
        // label of its own.
        if (!more.contains("lib_art")) more.insert("lib_art", "Article " + ref);
        addRow(*zendaro, "strarticle", more);
    }
    // Takes the database as a parameter because the current and the archived invoices share the
    // strfaclig layout, and one helper fills both. The date is text in the form yyyymmdd, which
    // sorts in calendar order.
    static void line(db::Database& d, const QString& no, const QString& lg, const QString& cde, const QString& art,
                     const QString& cok, const QString& dat, const QVariant& qty, QVariantMap more = {}) {
        more.insert("fac_no", no);
        more.insert("fac_lg", lg);
        more.insert("fac_cde", cde);
        more.insert("fac_art", art);
        more.insert("fac_cok", cok);
        more.insert("fac_dat", dat);
        more.insert("fac_qtel", qty);
        // Later expectations such as "Ligne TXA" rest on this default label.
        if (!more.contains("fac_lib")) more.insert("fac_lib", "Ligne " + art);
        addRow(d, "strfaclig", more);
    }
    QVariant scalar(db::Database& d, const QString& sql, const QVariantList& p = {}) { return d.scalar(sql, p); }

    db::DatabasePtr zendaro, vente, historic, typecde;
};

// ---------------------------------------------------------------- free goods

TEST_F(Beverage, FreeGoodsCopyCategoriseAndRebuild) {
    // Only customers flagged "O" take part in the scheme. BETA and the unknown customer 000009 are
    // there to show that their lines reach the work table without counting for a balance.
    customer("000001", "ALPHA", {{"clt_gra", "O"}});
    customer("000002", "BETA", {{"clt_gra", "N"}});
    customer("000003", "GAMMA", {{"clt_gra", "O"}});
    article("RIC", "000", {{"stat1_art", "1"}, {"stat2_art", "1"}, {"ssfam_art", "ANI"}});
    article("RIC", "075", {{"stat1_art", "5"}, {"stat2_art", "2"}});   // the first row of a reference counts
    article("SIR", "000", {{"stat1_art", "4"}, {"stat2_art", "0"}});   // no packaging: left out
    article("BOO", "000", {{"stat1_art", "6"}, {"stat2_art", "1"}});
    // Sold under 075, yet this line counts in category 1 with packaging 1, taken from the first
    // row of RIC. Had its own row been used, the balances would hold a category 5.
    line(*vente, "000100", "002", "000001", "RIC", "075", "20100210", 14);
    // The code GRA marks goods given free: this 1 lands in "given" of the first quarter and lowers
    // the balance, and is not added to the 14 sold.
    line(*vente, "000100", "004", "000001", "RIC", "GRA", "20100211", 1);
    line(*vente, "000100", "006", "000001", "RIC", "PRO", "20100211", 50);   // never copied
    line(*vente, "000100", "008", "000001", "TXT", "TXT", "20100211", 50);   // text line
    line(*vente, "000100", "010", "000001", "SIR", "000", "20100212", 9);
    line(*vente, "000100", "012", "000001", "BOO", "000", "20101212", 9);
    line(*vente, "000101", "002", "000002", "RIC", "000", "20100212", 30);  // customer outside the scheme
    line(*vente, "000102", "002", "000009", "RIC", "000", "20100212", 30);  // customer missing from the file
    line(*vente, "000103", "002", "000001", "RIC", "000", "20110101", 30);  // outside the period
    // Archived lines count like current ones. The memo is set so that the copy can be checked to
    // keep it.
    line(*historic, "000050", "002", "000001", "RIC", "000", "20100501", 2, {{"fac_memo", "archivé"}});
    line(*historic, "000050", "004", "000001", "RIC", "000", "20101120", 9);
    line(*historic, "000051", "002", "000003", "RIC", "000", "20100601", 3);
    // The carry of 3 is found by customer, category, packaging and start date, so his_deb must
    // equal the start date passed to the rebuild below.
    addRow(*db::Database::open(dataDir() + "histograt.mdb"), "strhisto",
           {{"his_cod", "000001"}, {"his_deb", "01/01/2010"}, {"his_s1", "1"}, {"his_s2", "1"}, {"his_qte", 3}});

    statistics::Folders folders{dataDir(), dataDir(), localDir() + "tricpt.mdb"};
    db::DatabasePtr work = statistics::openWorkTable(folders);
    FreeGoodsSelection s;
    // The bounds have the same yyyymmdd form as fac_dat, while the rebuild takes its start date as
    // dd/mm/yyyy, the form of his_deb.
    s.from = "20100101";
    s.to = "20101231";
    // Nine rows reach the work table, six from the current file and three from the archive, but
    // only six count: the SIR line has packaging "0", and customers 000002 and 000009 are outside
    // the scheme.
    EXPECT_EQ(copyFreeGoodsLines(*work, dataDir(), s), 6);
    EXPECT_EQ(scalar(*work, "select count(*) from strstat1 where stat_run = 'GV_gratuite'").toInt(), 9);
    // A customer missing from the customer file is treated as one who does not take part.
    EXPECT_EQ(scalar(*work, "select fac_cgra from strstat1 where fac_cde = '000009'").toString(), "N");
    // The category and packaging are set to "0" for a customer outside the scheme, although RIC
    // itself has 1 and 1. This is what keeps the 30 units out of the balances.
    EXPECT_EQ(scalar(*work, "select fac_s1 || fac_s2 from strstat1 where fac_cde = '000002'").toString(), "00");
    EXPECT_EQ(scalar(*work, "select fac_ssfam from strstat1 where fac_no = '000100' and fac_lg = '002'").toString(), "ANI");
    EXPECT_EQ(scalar(*work, "select fac_memo from strstat1 where fac_no = '000050' and fac_lg = '002'").toString(), "archivé");

    // One balance row is made for each customer, category and packaging: 000001 with 1/1, 000001
    // with 6/1 and 000003 with 1/1.
    EXPECT_EQ(rebuildFreeGoodsBalances(*work, dataDir(), "01/01/2010", false), 3);
    db::DatabasePtr gratuite = db::Database::open(dataDir() + "gratuite.mdb");
    const std::vector<FreeGoodsBalance> rows = readFreeGoodsBalances(*gratuite);
    // A fatal check, because the lines below index the vector and would read past its end if rows
    // were missing.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].customer, "000001");
    EXPECT_EQ(rows[0].category, "1");
    EXPECT_EQ(rows[0].name, "ALPHA");
    // the worked example's first quarter: 14 sold, 1 given, carry 3
    EXPECT_EQ(rows[0].q[0].earned, units(2));
    // The carry of 3, plus 2 earned, less the 1 unit given on the GRA line.
    EXPECT_EQ(rows[0].q[0].balance, units(4));
    // The 2 units come only from the archived line of May, and the 9 of the fourth quarter from
    // the archived line of November. The December BOO line has its own row under category 6.
    EXPECT_EQ(rows[0].q[1].sold, units(2));
    EXPECT_EQ(rows[0].q[3].sold, units(9));
    EXPECT_EQ(rows[1].category, "6");
    EXPECT_EQ(rows[1].q[3].sold, units(9));
    EXPECT_EQ(rows[1].q[3].earned, Money());
    EXPECT_EQ(rows[2].customer, "000003");

    // a second run leaves only its own rows
    s.customer = "000003";
    // GAMMA's only line is in the archive, so the 1 returned shows that the count covers both
    // invoice files.
    EXPECT_EQ(copyFreeGoodsLines(*work, dataDir(), s), 1);
    EXPECT_EQ(rebuildFreeGoodsBalances(*work, dataDir(), "01/01/2010", false), 1);
    // The three balances of the first run are gone: a rebuild replaces the table's contents and
    // does not merge into them.
    EXPECT_EQ(scalar(*gratuite, "select count(*) from strgratuite").toInt(), 1);
}

TEST_F(Beverage, FreeGoodsKeepAnEmptyCategoryAndCountAMonthAsText) {
    customer("000001", "ALPHA", {{"clt_gra", "O"}});
    article("EMP", "000", {{"stat1_art", ""}, {"stat2_art", "1"}});   // an empty category is a category
    article("RIC", "000", {{"stat1_art", "1"}, {"stat2_art", "1"}});
    line(*vente, "000100", "002", "000001", "EMP", "000", "20100210", 5);
    line(*vente, "000100", "004", "000001", "RIC", "000", "20100210", 4);
    line(*vente, "000100", "006", "000001", "RIC", "000", "20101301", 7);   // month "13": above "09", the fourth quarter
    line(*vente, "000100", "008", "000001", "RIC", "000", "20100001", 100);  // month "00": no quarter
    statistics::Folders folders{dataDir(), dataDir(), localDir() + "tricpt.mdb"};
    db::DatabasePtr work = statistics::openWorkTable(folders);
    // The upper bound is compared as text, so "20101399" lets the date of month 13 in. "20100001"
    // sorts below the lower bound and is not among the 3 lines copied.
    FreeGoodsSelection s{"20100101", "20101399"};
    EXPECT_EQ(copyFreeGoodsLines(*work, dataDir(), s), 3);
    // The part before the slash is empty: the blank category is stored as it stands and is not
    // turned into "0", which would leave the line out.
    EXPECT_EQ(scalar(*work, "select fac_s1 || '/' || fac_s2 from strstat1 where fac_art = 'EMP'").toString(), "/1");
    EXPECT_EQ(rebuildFreeGoodsBalances(*work, dataDir(), "01/01/2010", false), 2);
    // The temporary handle lives until the end of this statement, and by then the rows have been
    // copied into the vector.
    const std::vector<FreeGoodsBalance> rows = readFreeGoodsBalances(*db::Database::open(dataDir() + "gratuite.mdb"));
    ASSERT_EQ(rows.size(), 2u);
    // The empty string sorts before "1", so the blank category comes first.
    EXPECT_EQ(rows[0].category, "");
    EXPECT_EQ(rows[0].q[0].sold, units(5));
    EXPECT_EQ(rows[1].q[0].sold, units(4));
    EXPECT_EQ(rows[1].q[3].sold, units(7));
}

TEST_F(Beverage, FreeGoodsRebuildFailureKeepsTheEarlierBalances) {
    db::DatabasePtr gratuite = db::Database::open(dataDir() + "gratuite.mdb");
    // The earlier balance that has to survive the failed rebuild.
    addRow(*gratuite, "strgratuite", {{"gra_clt", "000001"}, {"gra_s1", "1"}, {"gra_s2", "1"}});
    customer("000001", "ALPHA", {{"clt_gra", "O"}});
    article("RIC", "000", {{"stat1_art", "1"}, {"stat2_art", "1"}});
    line(*vente, "000100", "002", "000001", "RIC", "000", "20100210", 14);
    statistics::Folders folders{dataDir(), dataDir(), localDir() + "tricpt.mdb"};
    db::DatabasePtr work = statistics::openWorkTable(folders);
    FreeGoodsSelection s{"20100101", "20101231"};
    ASSERT_EQ(copyFreeGoodsLines(*work, dataDir(), s), 1);
    // another workstation holds the balance table: this rebuild is told, and changes nothing
    db::DatabasePtr other = db::Database::open(dataDir() + "gratuite.mdb");
    // Opening the transaction is enough to take the write lock, as no statement is run on this
    // handle before the rebuild is tried.
    db::Transaction held(*other);
    // The timeout belongs to the engine as a whole, not to one handle. It is lowered to 50 ms so
    // that the refusal comes quickly, and put back afterwards so that later tests keep the usual
    // wait. EXPECT_THROW does not leave the test on failure, so the restoring line is reached
    // either way.
    const int wait = db::Engine::busyTimeoutMs();
    db::Engine::setBusyTimeoutMs(50);
    EXPECT_THROW(rebuildFreeGoodsBalances(*work, dataDir(), "01/01/2010", false), std::exception);
    db::Engine::setBusyTimeoutMs(wait);
    // Gives the lock back before the table is looked at again.
    held.rollback();
    EXPECT_EQ(scalar(*gratuite, "select count(*) from strgratuite").toInt(), 1);
}

TEST_F(Beverage, FreeGoodsStatementPagesAndYearEndHistory) {
    std::vector<FreeGoodsBalance> rows;
    // Builds a balance with the same movements for each row, so that only the customer, category
    // and packaging vary. The fraction 12.6 and the negative quantity given are there for the
    // rounding and the sign on the printed page.
    const auto row = [&](const QString& clt, const QString& s1, const QString& s2) {
        FreeGoodsBalance b = computeBalance(quarters(12.6, 0, 0, 9), quarters(-2, 0, 0, 0), Money(), categoryRatio(s1), false);
        b.customer = clt;
        b.name = "Client " + clt;
        b.category = s1;
        b.packaging = s2;
        rows.push_back(b);
    };
    // Rows come grouped by customer. A new customer starts a new page, which gives 2 pages for
    // these five rows.
    row("000001", "1", "1");
    row("000001", "6", "2");
    row("000001", "01", "5");
    row("000002", "2", "4");
    row("000002", "8", "3");
    print::RecordingSurface p;
    StatementRequest r{"01/01/2010", "31/12/2010", true, "BOISSONS DU NORD"};
    // The caller supplies the carried quantity row by row. Only category "1" gets 3, which is the
    // first figure checked in the values row below.
    EXPECT_EQ(printFreeGoodsStatement(p, rows, r, [](const FreeGoodsBalance& b) {
                  return b.category == "1" ? units(3) : Money();
              }),
              2);
    // The document is closed before last() is asked for it.
    p.endDoc();
    const print::Document& d = p.last();
    testing_support::savePdfIfAsked(d, "gratuites");
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(testing_support::textsAt(d, 1, 200),
              (QStringList{"Gratuités Du 01/01/2010 au 31/12/2010                      Client : Client 000001  (000001)",
                           "Page : ", "1"}));
    // The caption comes from the category and the label from the packaging, each on its own:
    // category 6 has a caption without a ratio, and category 8 has none but still prints its
    // packaging label. The blocks of one customer follow at steps of 1000, at 500, 1500 and 2500.
    EXPECT_EQ(testing_support::textsAt(d, 1, 500), (QStringList{"ANISES/WHISKY/SUZE (8+1)", "BOUTEILLES : "}));
    EXPECT_EQ(testing_support::textsAt(d, 1, 1500), (QStringList{"BOOMERANG", "MAGNUMS : "}));
    // The caption is looked up by the exact text "1", so "01" finds none, although categoryRatio
    // gives both the same ratio.
    EXPECT_TRUE(testing_support::textsAt(d, 1, 2500).isEmpty());   // "01" and 5: no caption, no label
    EXPECT_EQ(testing_support::textsAt(d, 2, 500), (QStringList{"CREMES/PORTO (6+1)", "1/2 BLLE : "}));
    EXPECT_EQ(testing_support::textsAt(d, 2, 1500), (QStringList{"GALLONS : "}));
    EXPECT_EQ(testing_support::textsAt(d, 2, 200).value(2), "2");
    EXPECT_TRUE(d.pageText(2).contains("BOISSONS DU NORD"));
    // the carried quantity, then the quarters: 12.6 prints 13, -2 with its sign
    const QStringList values = testing_support::textsAt(d, 1, 1200);
    // Guards the indexing below, since a shorter list would be read past its end.
    ASSERT_GE(values.size(), 5);
    EXPECT_EQ(values[0], " 3");
    EXPECT_EQ(values[1], "-2");
    EXPECT_EQ(values[2], "13");
    EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << testing_support::misplacedTexts(d, 1).join(" | ").toStdString();

    db::DatabasePtr histo = db::Database::open(dataDir() + "histograt.mdb");
    // The period ends on 31/12/2010, so the history is written for 01/01/2011, the start date
    // under which the next year looks for its carry.
    writeYearEndHistory(*histo, rows, nextYearStart(r.endText));
    writeYearEndHistory(*histo, rows, nextYearStart(r.endText));   // a second print updates the same rows
    EXPECT_EQ(scalar(*histo, "select count(*) from strhisto where his_deb = '01/01/2011'").toInt(), 5);
    // What passes into the new year is the number of units still in progress after the fourth
    // quarter, not the balance of free goods.
    EXPECT_EQ(historyCarry(*histo, rows[0], "01/01/2011"), rows[0].q[3].inProgress);
}

TEST_F(Beverage, FreeGoodsStatementBreaksPagesInsideACustomer) {
    // Fourteen blocks at steps of 1000 from 500 would put the last one at 13500 if the page never
    // broke. All belong to one customer, so a break cannot come from a change of customer.
    std::vector<FreeGoodsBalance> rows(14);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].customer = "000001";
        rows[i].name = "ALPHA";
        rows[i].category = "1";
        rows[i].packaging = QString::number(i % 4 + 1);
    }
    print::RecordingSurface p;
    // The empty last argument stands for no source of carried quantities, and the statement must
    // print without one.
    const int pages = printFreeGoodsStatement(p, rows, {"01/01/2010", "30/06/2010", false}, {});
    p.endDoc();
    EXPECT_GE(pages, 2);
    const print::Document& d = p.last();
    for (int page = 1; page <= d.pages; ++page) {
        // A page begun in the middle of a customer repeats the heading, so that each sheet can be
        // read alone.
        EXPECT_TRUE(d.pageText(page).contains("Client : ALPHA  (000001)")) << page;
        // Both ends are looked at because a line may be drawn upwards, and neither may lie below
        // the page.
        for (const print::LineOp& l : d.linesOn(page)) EXPECT_LE(std::max(l.y1, l.y2), p.scaleHeight()) << page;
    }
}

// ---------------------------------------------------------------- hectolitre rebates

TEST(HectoRebates, PeriodsOfTheKinds) {
    // Exactly one of "end" and "refusal" is filled: an accepted start gives the last month of the
    // period, a refused one gives a message and leaves the end empty.
    struct Case {
        D4Kind kind;
        const char* start;
        const char* end;
        const char* refusal;
    };
    // The start must open a period of its kind: 04 opens a quarter ending in 06 but is refused for
    // a half-year, and a year starts only in 01. An untouched mask is reported as a missing date,
    // while one partly filled, such as "1_/20__", is reported as an invalid date.
    const Case cases[] = {
        {D4Kind::Quarterly, "04/2011", "06/2011", ""},          {D4Kind::Quarterly, "05/2011", "", "date début incohérente"},
        {D4Kind::HalfYearly, "07/2011", "12/2011", ""},         {D4Kind::HalfYearly, "04/2011", "", "date début incohérente"},
        {D4Kind::Annual, "01/2011", "12/2011", ""},             {D4Kind::Annual, "02/2011", "", "date début incohérente"},
        {D4Kind::Monthly, "09/2011", "09/2011", ""},            {D4Kind::Monthly, "__/____", "", "date obligatoire"},
        {D4Kind::Monthly, "13/2011", "", "date début non valide"}, {D4Kind::Monthly, "1_/20__", "", "date début non valide"},
    };
    for (const Case& c : cases) {
        const D4Period p = d4Period(c.kind, c.start);
        EXPECT_EQ(p.refusal, c.refusal) << c.start;
        EXPECT_EQ(p.end, c.end) << c.start;
    }
    EXPECT_EQ(d4From("04/2011"), "20110401");
    // The day is 31 whatever the month. That is enough for a text comparison, as "20110630" sorts
    // below "20110631" and "20110701" above it.
    EXPECT_EQ(d4To("06/2011"), "20110631");
    EXPECT_EQ(hectolitres(units(1.25)), units(0.012));   // halves to even
    // 1.25 and 1.35 litres are 0.0125 and 0.0135 hectolitres, both exactly halfway at three
    // decimals. The first goes down to 0.012 and the second up to 0.014, where rounding halves up
    // would have made the first 0.013.
    EXPECT_EQ(hectolitres(units(1.35)), units(0.014));
    EXPECT_EQ(hectolitres(units(22.5)), units(0.225));
    EXPECT_EQ(d4TotalText(units(1234.5)), "1 234,50");
}

TEST_F(Beverage, HectoRebatesComputedFromBothInvoiceFiles) {
    db::DatabasePtr d4 = db::Database::open(dataDir() + "d4.mdb");
    addRow(*zendaro, "strparafm", {{"num_fam", "BIE"}, {"nom_fam", "Bières"}});
    // The result tells whether the rebate was stored. The customer, family and subfamily identify
    // the row, and a second save with the same three replaces the rate.
    EXPECT_TRUE(saveHectoRebate(*d4, *zendaro, "000001", "BIE", "BLO", 12));
    EXPECT_TRUE(saveHectoRebate(*d4, *zendaro, "000001", "BIE", "BLO", 12));   // the pair is changed, not added
    // A rate of 0 is not stored, and the count below stays at 1.
    EXPECT_FALSE(saveHectoRebate(*d4, *zendaro, "000001", "BIE", "AMB", 0));
    EXPECT_EQ(scalar(*d4, "select count(*) from strd4").toInt(), 1);
    // The family name is copied from strparafm. No name was entered for the subfamily, so the part
    // after the slash is empty.
    EXPECT_EQ(scalar(*d4, "select d4_lib || '/' || d4_lib2 from strd4").toString(), "Bières/");
    const QVariantMap blonde{{"fac_fam", "BIE"}, {"fac_sfam", "BLO"}, {"fac_cl", 0.75}};
    line(*vente, "000100", "002", "000001", "B75", "000", "20110410", 10, blonde);
    line(*vente, "000100", "004", "000001", "B75", "000", "20110420", 20, blonde);
    line(*vente, "000100", "006", "000001", "FUT", "000", "20110420", 30, {{"fac_fam", "BIE"}, {"fac_sfam", "BLO"}, {"fac_cl", 0}});
    line(*vente, "000100", "008", "000001", "RET", "000", "20110420", -5, blonde);   // returns: no row
    line(*vente, "000100", "010", "000001", "B75", "000", "20110720", 20, blonde);   // outside the quarter
    // This archived line has no content in fac_cl and joins the FUT row of the current file.
    line(*historic, "000090", "002", "000001", "FUT", "000", "20110505", 25, {{"fac_fam", "BIE"}, {"fac_sfam", "BLO"}});
    // BETA has no rebate on file and adds no row. The 2 returned are the rows for B75 and FUT.
    EXPECT_EQ(computeHectoRebates(dataDir(), {{"000001", "ALPHA"}, {"000002", "BETA"}}, "20110401", "20110631", "04/2011",
                                  "06/2011"),
              2);
    // 10 + 20 bottles of 0.75 litre make 22.5 litres, or 0.225 hectolitre, and at 12 per
    // hectolitre the rebate is 2.70.
    EXPECT_EQ(scalar(*d4, "select sta_hecto from strstat where sta_art = 'B75'").toDouble(), 0.225);
    EXPECT_EQ(scalar(*d4, "select sta_art_mont from strstat where sta_art = 'B75'").toDouble(), 2.7);
    // With the content at 0 or absent the quantity itself counts as litres: 30 current and 25
    // archived make 55, or 0.55 hectolitre, and 0.55 x 12 = 6.60.
    EXPECT_EQ(scalar(*d4, "select sta_hecto from strstat where sta_art = 'FUT'").toDouble(), 0.55);
    EXPECT_EQ(scalar(*d4, "select sta_art_mont from strstat where sta_art = 'FUT'").toDouble(), 6.6);
    EXPECT_EQ(scalar(*d4, "select sta_deb || '-' || sta_fin from strstat where sta_art = 'FUT'").toString(), "04/2011-06/2011");
    // The result tells whether a row was there to delete, so the second call returns false.
    EXPECT_TRUE(deleteHectoRebate(*d4, "000001", "BIE", "BLO"));
    EXPECT_FALSE(deleteHectoRebate(*d4, "000001", "BIE", "BLO"));
}

TEST_F(Beverage, AHectoRebatePeriodTakesItsLastDayAndNotTheNext) {
    // A period ending in a month of 31 days: its key "yyyymm31" is a real
    // date, the last one the period takes.
    db::DatabasePtr d4 = db::Database::open(dataDir() + "d4.mdb");
    EXPECT_TRUE(saveHectoRebate(*d4, *zendaro, "000001", "BIE", "BLO", 10));
    // No content is given, so the quantities are taken as litres: 40 becomes the 0.4 hectolitre
    // checked at the end.
    const QVariantMap fut{{"fac_fam", "BIE"}, {"fac_sfam", "BLO"}};
    line(*vente, "000200", "002", "000001", "LAST", "000", "20110731", 40, fut);
    line(*vente, "000200", "004", "000001", "NEXT", "000", "20110801", 70, fut);
    line(*vente, "000200", "006", "000001", "FIRST", "000", "20110701", 30, fut);
    line(*vente, "000200", "008", "000001", "BEFORE", "000", "20110630", 90, fut);
    // The two bounds are 20110701 and 20110731, both included. BEFORE and NEXT each miss the
    // period by a single day.
    EXPECT_EQ(computeHectoRebates(dataDir(), {{"000001", "ALPHA"}}, d4From("07/2011"), d4To("07/2011"), "07/2011", "07/2011"), 2);
    // group_concat joins rows in the order it meets them, so the inner query sorts them first to
    // give a fixed text.
    EXPECT_EQ(scalar(*d4, "select group_concat(sta_art, ' ') from (select sta_art from strstat order by sta_art)").toString(),
              "FIRST LAST");
    EXPECT_EQ(scalar(*d4, "select sta_hecto from strstat where sta_art = 'LAST'").toDouble(), 0.4);
}

// ---------------------------------------------------------------- standard orders

TEST_F(Beverage, StandardOrderGeneratedFromTheLatestPurchases) {
    line(*historic, "000010", "002", "000001", "ABC", "000", "20250301", 1, {{"fac_pv", 1.5}, {"fac_lib", "archive"}});
    line(*historic, "000010", "004", "000001", "ZED", "000", "20250302", 1, {{"fac_pv", 9.0}, {"fac_lib", "zed ancien"}});
    // The same article as the line above with a later date: its price, label and date are the ones
    // the standard order takes.
    line(*historic, "000011", "002", "000001", "ZED", "000", "20250402", 1, {{"fac_pv", 9.5}, {"fac_lib", "zed récent"}});
    // Later than the current line for ABC/001 but found in the archive. The result below shows
    // "abc courant", so a current purchase wins over an archived one whatever the dates, and the
    // latest date decides only within one file.
    line(*historic, "000012", "002", "000001", "ABC", "001", "20251201", 1, {{"fac_pv", 4.0}, {"fac_lib", "abc archivé tard"}});
    // An invoice's blank opening line has an empty article and must not become an order line.
    line(*vente, "000020", "000", "000001", "", "", "20250601", 0);
    line(*vente, "000020", "002", "000001", "ABC", "001", "20250601", 1, {{"fac_pv", 3.0}, {"fac_lib", "abc courant"}});
    line(*vente, "000020", "004", "000001", "TX", "TXT", "20250601", 1);
    // The article starts with TX but its second code is 000. It is kept, which shows that text
    // lines are told apart by TXT and not by the article's first letters.
    line(*vente, "000020", "006", "000001", "TXA", "000", "20250601", 1, {{"fac_pv", 2.0}});
    line(*vente, "000021", "002", "000002", "ABC", "000", "20250601", 1);
    // Written as plain SQL because the line() helper takes the article as text, and the case needs
    // a real Null.
    vente->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_dat, fac_qtel) values "
                   "('000020', '008', '000001', null, '000', '20250601', 1)");   // no article (Null): left out
    // A line of the previous standard order. It is absent from the result below, since generating
    // replaces the whole order.
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "010"}, {"fac_art", "OLD"}, {"fac_qtel", 4}});

    const GenerationResult r = generateStandardOrder(dataDir(), {"000001", "ALPHA", "PARIS"}, "20250101", "20251231");
    EXPECT_EQ(r.refusal, "");
    // ABC/000, ABC/001, TXA/000 and ZED/000. The blank line "000" is written as well but is not
    // counted.
    EXPECT_EQ(r.lines, 4);
    db::Cursor c(typecde, "select * from strtyplig where fac_no = '000001' order by fac_lg");
    QStringList got;
    while (c.next())
        got << c.text("fac_lg") + " " + c.text("fac_art") + "/" + c.text("fac_cok") + " " + c.text("fac_lib") + " " +
                   c.text("fac_datf") + " " + QString::number(c.number("fac_qtel"));
    // Lines are sorted by article and numbered in steps of 2 after the blank "000". The quantities
    // are all 0, because the order only proposes articles and the amounts are typed later.
    EXPECT_EQ(got, (QStringList{"000 /   0", "002 ABC/000 archive 01/03/2025 0", "004 ABC/001 abc courant 01/06/2025 0",
                                "006 TXA/000 Ligne TXA 01/06/2025 0", "008 ZED/000 zed récent 02/04/2025 0"}));
    EXPECT_EQ(scalar(*typecde, "select fac_nom || ' ' || fac_vil from strtypent where fac_no = '000001'").toString(),
              "ALPHA PARIS");

    // a customer without purchases gets the header and the blank line only
    addRow(*zendaro, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "ALPHA"}});
    addRow(*zendaro, "strclient", {{"clt_cod", "000003"}, {"clt_nom", "GAMMA"}});
    const AllGenerationResult all = generateAllStandardOrders(dataDir(), "20250601", "20250601");
    EXPECT_EQ(all.customers, 2);
    EXPECT_EQ(scalar(*typecde, "select count(*) from strtyplig where fac_no = '000003'").toInt(), 1);
    // The period is now the single day 20250601: ABC/001 and TXA/000 remain, and with the blank
    // line that makes 3 rows in place of the earlier 5.
    EXPECT_EQ(scalar(*typecde, "select count(*) from strtyplig where fac_no = '000001'").toInt(), 3);
    // The header of 000001 was replaced, not added a second time.
    EXPECT_EQ(scalar(*typecde, "select count(*) from strtypent").toInt(), 2);
}

TEST_F(Beverage, StandardOrderOfTooManyArticlesIsRefusedWhole) {
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "002"}, {"fac_art", "KEEP"}});
    // One transaction covers all the inserts. It has to be committed before the generation, which
    // opens the files itself and would not see the pending lines.
    db::Transaction tx(*vente);
    // One article more than the limit, each with a different reference so that none are merged.
    // The limit of 499 fits the numbering: in steps of 2 the last line is 998, the highest even
    // number of three digits.
    for (int i = 0; i < kStandardOrderMaxLines + 1; ++i)
        line(*vente, "000100", QString::number(i + 1).rightJustified(4, '0'), "000001", QString("A%1").arg(i), "000", "20250101", 1);
    tx.commit();
    const GenerationResult r = generateStandardOrder(dataDir(), {"000001", "ALPHA", ""}, "20250101", "20250101");
    EXPECT_EQ(r.refusal, "La commande type du client 000001 ne peut pas dépasser 499 lignes.");
    // The refusal comes before the old order is removed, so its line is still there.
    EXPECT_EQ(scalar(*typecde, "select group_concat(fac_art) from strtyplig").toString(), "KEEP");
}

TEST_F(Beverage, StandardOrderAdditionsRenumberingAndTypedQuantities) {
    // an order holding only its blank line: no second "000"
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "000"}, {"fac_art", ""}});
    EXPECT_EQ(addArticleLine(*typecde, "000001", "ABC", "000", "Abc").line, "002");
    // A text of 80 characters is stored twice: cut to 60 in the label and whole in the memo. The
    // quantity is set to 1, which makes a text line pass as ordered without any typing.
    EXPECT_EQ(addTextLine(*typecde, "000001", QString(80, 'x')).line, "004");
    EXPECT_EQ(scalar(*typecde, "select count(*) from strtyplig where fac_lg = '000'").toInt(), 1);
    EXPECT_EQ(scalar(*typecde, "select length(fac_lib) || '/' || length(fac_memo) || '/' || cast(fac_qtel as integer) from strtyplig "
                               "where fac_lg = '004'")
                  .toString(),
              "60/80/1");
    // a first addition to a customer without lines writes the blank line first
    EXPECT_EQ(addArticleLine(*typecde, "000002", "B", "000", "B").line, "002");
    EXPECT_EQ(scalar(*typecde, "select fac_datf from strtyplig where fac_no = '000002' and fac_lg = '000'").toString(),
              "__/__/____");
    // The next number is the highest one plus 2, not the next even one, so 013 is followed by 015.
    addRow(*typecde, "strtyplig", {{"fac_no", "000002"}, {"fac_cde", "000002"}, {"fac_lg", "013"}, {"fac_art", "C"}});
    EXPECT_EQ(addArticleLine(*typecde, "000002", "D", "000", "D").line, "015");
    // After 998 the next number would be 1000, which does not fit three digits. The addition is
    // refused with an empty line number and a message.
    addRow(*typecde, "strtyplig", {{"fac_no", "000002"}, {"fac_cde", "000002"}, {"fac_lg", "998"}, {"fac_art", "E"}});
    const AddedLine full = addArticleLine(*typecde, "000002", "F", "000", "F");
    EXPECT_EQ(full.line, "");
    EXPECT_FALSE(full.refusal.isEmpty());

    // kept customers are not renumbered; the blank line stays "000"
    addRow(*typecde, "strtyplig", {{"fac_no", "000060"}, {"fac_cde", "000060"}, {"fac_lg", "008"}, {"fac_art", "K"}});
    EXPECT_EQ(renumberStandardOrders(*typecde), 6);
    db::Cursor c(typecde, "select fac_no || ':' || fac_lg || ':' || fac_art as l from strtyplig order by fac_no, fac_lg");
    QStringList got;
    while (c.next()) got << c.text("l");
    EXPECT_EQ(got, (QStringList{"000001:000:", "000001:001:ABC", "000001:002:TX", "000002:000:", "000002:001:B",
                                "000002:002:C", "000002:003:D", "000002:004:E", "000060:008:K"}));

    // two workstations typing a quantity on the same line: the second, read
    // before the first saved, is refused
    db::DatabasePtr other = db::Database::open(dataDir() + "typecde.mdb");
    // The fourth argument is the quantity the user saw before typing and the fifth is the new one.
    // The store succeeds only while the file still holds the quantity seen.
    EXPECT_TRUE(storeTypedQuantity(*typecde, "000001", "001", 0, 5));
    // The file now holds 5 and this call still states 0, so nothing is written and the 5 of the
    // first workstation stays.
    EXPECT_FALSE(storeTypedQuantity(*other, "000001", "001", 0, 7));
    EXPECT_EQ(scalar(*typecde, "select fac_qtel from strtyplig where fac_no = '000001' and fac_lg = '001'").toDouble(), 5);
    EXPECT_TRUE(deleteStandardOrderLine(*typecde, "000001", "001"));
    EXPECT_FALSE(deleteStandardOrderLine(*typecde, "000001", "001"));
}

// ---------------------------------------------------------------- due dates and pricing

TEST(QuickOrderDueDate, Terms) {
    // An absent value means no terms at all, and the due date is then the start date, just as with
    // terms of three zeros.
    struct Case {
        const char* start;
        std::optional<QuickOrderTerms> terms;
        const char* due;
    };
    // The three values act in this order: the second adds months, its half counting as 15 days,
    // the first moves to the end of the month, and the third moves on to the next such day of
    // payment.
    const auto t = [](double a, double b, double c) { return std::optional<QuickOrderTerms>(QuickOrderTerms{a, b, c}); };
    // Two cases traced: 20/01/2025 plus one month is 20/02, and 15 days more give 07/03. With all
    // three values, 15/03/2025 becomes 15/04, then the month's end 30/04, then the next 10th,
    // which is 10/05. A month added to the 31st stops at the last day of a shorter month.
    const Case cases[] = {
        {"15/03/2025", std::nullopt, "15/03/2025"}, {"15/03/2025", t(0, 0, 0), "15/03/2025"},
        {"31/01/2025", t(0, 1, 0), "28/02/2025"},   {"31/01/2024", t(0, 1, 0), "29/02/2024"},
        {"20/01/2025", t(0, 1.5, 0), "07/03/2025"}, {"10/11/2025", t(0, 1.5, 0), "25/12/2025"},
        {"20/11/2025", t(0, 1.5, 0), "04/01/2026"}, {"15/01/2025", t(0, 8, 0), "15/09/2025"},
        {"15/01/2025", t(0, 0.5, 0), "30/01/2025"}, {"15/12/2025", t(0, 1, 0), "15/01/2026"},
        {"05/01/2024", t(1, 0, 0), "31/01/2024"},   {"05/02/2024", t(1, 0, 0), "29/02/2024"},
        {"15/03/2025", t(1, 1, 10), "10/05/2025"},  {"05/03/2025", t(0, 0, 20), "20/03/2025"},
        {"25/03/2025", t(0, 0, 20), "20/04/2025"},  {"31/12/2025", t(1, 0, 5), "05/01/2026"},
        // terms of 13 months and more carry over the years
        {"15/03/2025", t(0, 13, 0), "15/04/2026"},  {"15/03/2025", t(0, 26, 0), "15/05/2027"},
        // a day of payment past the month's end is its last day
        {"10/01/2025", t(0, 1, 31), "28/02/2025"},  {"10/03/2025", t(0, 1, 31), "30/04/2025"},
        // the real leap years: 2100 is not one
        {"31/01/2100", t(0, 1, 0), "28/02/2100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quickOrderDueDate(QDate::fromString(c.start, "dd/MM/yyyy"), c.terms).toString("dd/MM/yyyy"), c.due) << c.start;
}

TEST(QuickOrderPricing, PriceSources) {
    QuickOrderArticle a;
    a.family = "BIE";
    a.label = "Bière";
    a.unit = "C";
    a.purchase = 4.0;
    a.vat = "5";
    a.account = "707000000";
    a.exportAccount = "707100000";
    a.depositFlag = "OUI";
    // Twenty tariff columns with distinct prices, so that reading a neighbouring column would show
    // in the result. Column 3 sits at index 2 and is then given 12.5.
    for (int i = 0; i < 20; ++i) a.tariffs[size_t(i)] = 10.0 + i * 0.5;   // ta3_eur = 11
    a.tariffs[2] = 12.5;
    // The article is sold by the case (unit "C") and this is the number of units in one, so 6
    // ordered become 72 units.
    a.ta12 = 12;
    a.ta16 = 0.5;
    QuickOrderCustomer c;
    c.code = "000001";
    c.tariff = "3";
    c.depositFlag = "O";
    PricedLine p;
    // tariff column 3 and a discount of 10 %
    EXPECT_EQ(priceLine(p, "B", "000", 6, a, c, std::nullopt, QVariant(10.0)), "");
    EXPECT_EQ(p.gross, units(12.5));
    EXPECT_EQ(p.net, units(11.25));
    EXPECT_EQ(p.cases, 6);
    EXPECT_EQ(p.units, 72);
    EXPECT_EQ(p.quantity, 72);
    EXPECT_EQ(p.ht, units(810));
    EXPECT_EQ(p.packages, 6);
    EXPECT_EQ(p.vat, "5");
    EXPECT_EQ(p.gra, "N");
    EXPECT_TRUE(p.stockExit);
    // a special price takes no discount
    EXPECT_EQ(priceLine(p, "B", "000", 5, a, c, QVariant(9.87654), QVariant(10.0)), "");
    EXPECT_EQ(p.gross, units(9.877));
    EXPECT_EQ(p.discount, 0);
    EXPECT_EQ(p.units, 60);
    // "01" reads as column 1; an empty or outside column is refused
    c.tariff = "01";
    EXPECT_EQ(priceLine(p, "B", "000", 1, a, c, std::nullopt, std::nullopt), "");
    EXPECT_EQ(p.gross, units(10));
    // The valid columns are 1 to 20: "0" and "21" lie just outside, and "AB" is no number. Each
    // must give a message rather than a price from some default column.
    for (const char* bad : {"", "0", "21", "AB"}) {
        c.tariff = bad;
        EXPECT_FALSE(priceLine(p, "B", "000", 1, a, c, std::nullopt, std::nullopt).isEmpty()) << bad;
    }
    c.tariff = "2";
    // An invalid QVariant stands for a Null in the file. The column exists but has no price, which
    // must be refused and not invoiced at 0.
    a.tariffs[1] = QVariant();
    EXPECT_EQ(priceLine(p, "B", "000", 1, a, c, std::nullopt, std::nullopt), "Le tarif 2 de l'article B n'est pas renseigné.");
    // export: VAT "0" and the export account; free goods flagged
    c.tariff = "3";
    c.exportFlag = "O";
    EXPECT_EQ(priceLine(p, "B", "GRA", 1, a, c, std::nullopt, std::nullopt), "");
    EXPECT_EQ(p.vat, "0");
    EXPECT_EQ(p.account, "707100000");
    EXPECT_EQ(p.gra, "O");
    // a unit article: volume and pure alcohol
    a.unit = "A";
    a.ta11 = 0.7;
    a.ta13 = 0.4;
    EXPECT_EQ(priceLine(p, "W", "000", 6, a, c, std::nullopt, std::nullopt), "");
    EXPECT_EQ(p.units, 6);
    EXPECT_DOUBLE_EQ(p.volume, 4.2);
    EXPECT_DOUBLE_EQ(p.alcohol, 1.68);
    // The same PricedLine is reused from call to call, so this also checks that the number of
    // cases left by the previous line is cleared.
    EXPECT_EQ(p.cases, 0);
    // defective goods: nothing priced, no stock exit
    EXPECT_EQ(priceLine(p, "W", "DEF", 2, a, c, std::nullopt, std::nullopt), "");
    EXPECT_EQ(p.net, Money());
    // The customer is still an export one, yet the VAT code is "2" and not "0": the rule for
    // defective goods comes before the export rule.
    EXPECT_EQ(p.vat, "2");
    EXPECT_EQ(p.account, "000000000");
    // an unknown reference is refused, a text line needs no article
    EXPECT_EQ(priceLine(p, "ZZ", "000", 1, std::nullopt, c, std::nullopt, std::nullopt), "Attention référence inconnue : ZZ");
    // TXT is recognised before the article is looked at, so the missing article is no reason to
    // refuse.
    EXPECT_EQ(priceLine(p, "TX", "TXT", 1, std::nullopt, c, std::nullopt, std::nullopt), "");
}

// ---------------------------------------------------------------- quick-order documents

class QuickOrder : public Beverage {
protected:
    // Beverage::SetUp must run first because it opens the databases filled here. The standard
    // order has two priced lines, one with quantity 0 and one text line, so a transfer gives 2
    // cases x 6 = 12 units of B75 at 2.00 and 3 units of SIR at 5.00.
    void SetUp() override {
        Beverage::SetUp();
        customer("000001", "ALPHA", {{"clt_tar", "1"},  {"clt_rglt", "02"}, {"clt_rep", "07"}, {"clt_ad1", "1 rue A"},
                                     {"clt_cp", "75001"}, {"clt_vil", "PARIS"}, {"clt_adl1", "Quai"}, {"clt_cpl", "13000"},
                                     {"clt_vill", "MARSEILLE"}, {"clt_csg", "O"}});
        article("B75", "000", {{"ta1_eur", 2.0}, {"pri_eur", 1.0}, {"uni_art", "C"}, {"ta12_art", 6}, {"fac_art", "OUI"},
                               {"ta16_art", 0.2}, {"stk3_art", 10}, {"tva_art", "2"}});
        article("SIR", "000", {{"ta1_eur", 5.0}, {"pri_eur", 3.0}, {"uni_art", "A"}, {"ta11_art", 1}, {"stk3_art", 0}});
        order("002", "B75", "000", 2);
        order("004", "SIR", "000", 3);
        // A line with quantity 0 stays in the standard order but must not reach the document.
        order("006", "B75", "000", 0);
        addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "008"}, {"fac_art", "TX"},
                                       {"fac_cok", "TXT"}, {"fac_lib", "Livrer le matin"}, {"fac_memo", "Livrer le matin\r\navant 9h"},
                                       {"fac_qtel", 1}});
        // An existing invoice 000123, so the next number in this file is 000124. It is also the
        // one header that remains after a refusal.
        addRow(*vente, "strfacent", {{"fac_no", "000123"}, {"fac_lg", "ENT"}});
    }
    void order(const QString& lg, const QString& art, const QString& cok, double qty) {
        addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", lg}, {"fac_art", art},
                                       {"fac_cok", cok}, {"fac_lib", "Ligne " + art}, {"fac_qtel", qty}});
    }
    int documents(db::Database& d) { return d.scalar("select count(*) from strfacent").toInt(); }
    // Every line is checked before the first write: a refusal leaves the files as they were.
    void expectRefused(const QString& refusal) {
        // Counted before the call, so that the last check can show that the typed quantities are
        // still there for another try.
        const int typed = scalar(*typecde, "select count(*) from strtyplig where fac_qtel > 0").toInt();
        const QuickOrderOutcome r = createQuickOrderDocument(dataDir(), "vente.mdb", "000001", QDate(2026, 3, 16));
        EXPECT_FALSE(r.document);
        EXPECT_EQ(r.refusal, refusal);
        EXPECT_EQ(documents(*vente), 1);
        EXPECT_EQ(scalar(*vente, "select count(*) from strfaclig").toInt(), 0);
        // B75 is the first line of the order and valid, so its stock would be the first to move if
        // writing began before all lines were checked.
        EXPECT_EQ(scalar(*zendaro, "select stk3_art from strarticle where ref_art = 'B75'").toDouble(), 10);
        EXPECT_EQ(scalar(*typecde, "select count(*) from strtyplig where fac_qtel > 0").toInt(), typed);
    }
};

TEST_F(QuickOrder, DocumentWrittenWholeAndStandardOrderReset) {
    const QuickOrderOutcome r = createQuickOrderDocument(dataDir(), "vente.mdb", "000001", QDate(2026, 3, 16));
    // Fatal on failure, since r.document is dereferenced from here on. The refusal is printed to
    // explain why no document was made.
    ASSERT_TRUE(r.document) << r.refusal.toStdString();
    EXPECT_EQ(r.document->number, "000124");
    db::Cursor h(vente, "select * from strfacent where fac_no = '000124'");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.text("fac_ad1"), "1 rue A");            // no invoicing address: the main one
    // The postcode and town of the delivery address are joined without a space.
    EXPECT_EQ(h.text("fac_liv4"), "13000MARSEILLE");
    // 16/03/2026 plus one month is 16/04, moved to the end of that month. fac_date just below
    // holds this same due date as sortable text, not the day of the order.
    EXPECT_EQ(h.text("fac_edat"), "30/04/2026");        // 30 days end of month
    EXPECT_EQ(h.text("fac_date"), "20260430");
    EXPECT_EQ(h.text("fac_cpt"), "N");
    EXPECT_EQ(h.text("fac_rep"), "07");
    db::Cursor l(vente, "select * from strfaclig where fac_no = '000124' order by fac_lg");
    QStringList lines;
    while (l.next())
        lines << l.text("fac_lg") + " " + l.text("fac_art") + " " + QString::number(l.number("fac_qtel")) + " " +
                     QString::number(l.number("fac_ht")) + " " + l.text("fac_rep") + "|" + l.text("fac_libs") + "|" +
                     l.text("fac_bl");
    EXPECT_EQ(lines, (QStringList{"000  0 0 ||", "002 B75 12 24 07||", "004 SIR 3 15 07||", "006 TX 1 0 07||"}));
    EXPECT_EQ(scalar(*vente, "select fac_memo from strfaclig where fac_no = '000124' and fac_lg = '006'").toString(),
              "Livrer le matin\r\navant 9h");
    EXPECT_EQ(scalar(*vente, "select fac_emb from strfaclig where fac_no = '000124' and fac_lg = '002'").toDouble(), 2);
    // A single value from "distinct" shows that no line carries another date than the day of the
    // order.
    EXPECT_EQ(scalar(*vente, "select group_concat(distinct fac_dat) from strfaclig where fac_no = '000124'").toString(),
              "20260316");
    // stk3_art goes up by what is sold, counted in units and not cases: 10 + 12 = 22 for B75 and 0
    // + 3 for SIR.
    EXPECT_EQ(scalar(*zendaro, "select stk3_art from strarticle where ref_art = 'B75'").toDouble(), 22);
    EXPECT_EQ(scalar(*zendaro, "select stk3_art from strarticle where ref_art = 'SIR'").toDouble(), 3);
    // the standard order: quantities back to 0, this order's day and price, the text line gone
    EXPECT_EQ(scalar(*typecde, "select count(*) from strtyplig where fac_qtel > 0").toInt(), 0);
    EXPECT_EQ(scalar(*typecde, "select fac_datf from strtyplig where fac_lg = '002'").toString(), "16/03/2026");
    EXPECT_EQ(scalar(*typecde, "select fac_pv from strtyplig where fac_lg = '002'").toDouble(), 2);
    EXPECT_EQ(scalar(*typecde, "select count(*) from strtyplig where fac_cok = 'TXT'").toInt(), 0);
    // The blank line "000" is written to the file but is not part of the returned document.
    ASSERT_EQ(r.document->lines.size(), 3u);
    EXPECT_EQ(r.document->lines[0].cases, 2);

    // the order sheet of what was written
    print::RecordingSurface p;
    EXPECT_EQ(printOrderSheet(p, *r.document, QDate(2026, 3, 16)), 1);
    p.endDoc();
    const print::Document& d = p.last();
    testing_support::savePdfIfAsked(d, "commande");
    // Lines are printed every 250 from 4050. SIR is not sold by the case, so its row has no number
    // of cases and is one text shorter than that of B75.
    EXPECT_EQ(testing_support::textsAt(d, 1, 4050), (QStringList{"B75", "Ligne B75", "2", "6,00", "12"}));
    EXPECT_EQ(testing_support::textsAt(d, 1, 4300), (QStringList{"SIR", "Ligne SIR", "1,00", "3"}));
    // The memo is split at its line break and each part takes a row of its own.
    EXPECT_EQ(testing_support::textsAt(d, 1, 4550), (QStringList{"Livrer le matin"}));
    EXPECT_EQ(testing_support::textsAt(d, 1, 4800), (QStringList{"avant 9h"}));
    EXPECT_TRUE(d.pageText(1).contains("Page : 1"));
    EXPECT_TRUE(d.pageText(1).contains("le : 16/03/2026"));
    // Checked first, because an empty seller would make the comparison below meaningless.
    EXPECT_FALSE(r.document->seller.isEmpty());
    EXPECT_EQ(testing_support::textsAt(d, 1, 500), QStringList{r.document->seller});   // the sheet names the seller
    EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << testing_support::misplacedTexts(d, 1).join(" | ").toStdString();
}

TEST_F(QuickOrder, NothingWrittenForAnUnknownReference) {
    // The unknown article comes after lines that price correctly, so the refusal is found only
    // when others have already been accepted.
    order("010", "NOPE", "000", 1);
    expectRefused("Attention référence inconnue : NOPE");
}

TEST_F(QuickOrder, NothingWrittenForAnEmptyTariffColumn) {
    zendaro->execute("update strarticle set ta1_eur = null where ref_art = 'SIR'");
    expectRefused("Le tarif 1 de l'article SIR n'est pas renseigné.");
}

TEST_F(QuickOrder, NothingWrittenForADutyCodeThatIsNoNumber) {
    // "N" is what the transfer notes ask for; read as 0 it would be invoiced without duty.
    for (const char* stored : {"N", "a", "-"}) {
        zendaro->execute("update strarticle set drt_art = ? where ref_art = 'SIR'", {QString::fromUtf8(stored)});
        expectRefused(QStringLiteral("La fiche de l'article SIR contient « %1 » dans la zone « Code droit (DRM - ETAT 161) » "
                                     "(drt_art), qui doit être un nombre : corrigez la fiche de l'article. La ligne n'est "
                                     "pas enregistrée.")
                          .arg(QString::fromUtf8(stored)));
    }
    // A digit stored as text is accepted and reaches the invoice line as the number 3, so the
    // check looks at the content and not at the type of the field.
    zendaro->execute("update strarticle set drt_art = '3' where ref_art = 'SIR'");
    const QuickOrderOutcome r = createQuickOrderDocument(dataDir(), "vente.mdb", "000001", QDate(2026, 3, 16));
    ASSERT_TRUE(r.document) << r.refusal.toStdString();
    EXPECT_EQ(scalar(*vente, "select fac_drt from strfaclig where fac_art = 'SIR'").toDouble(), 3);
}

TEST_F(QuickOrder, NothingWrittenWithoutATariffColumn) {
    zendaro->execute("update strclient set clt_tar = ''");
    expectRefused("Le client 000001 n'a pas de colonne de tarif : renseignez-la sur sa fiche.");
}

TEST_F(QuickOrder, TwoWorkstationsTakeTwoNumbers) {
    // another workstation is writing delivery note 000001 when this one
    // transfers: this one waits, then takes the next number
    db::DatabasePtr other = db::Database::open(dataDir() + "bonliv.mdb");
    // Held by pointer so that the hook below can commit and destroy the transaction while the
    // transfer is waiting for the lock.
    auto otherTx = std::make_unique<db::Transaction>(*other);
    other->execute("insert into strfacent (fac_no, fac_lg) values ('000001', 'ENT')");
    int waits = 0;
    // The engine calls the hook each time it finds the file busy. The first call commits the other
    // note and so frees the lock, and later calls only count.
    db::Engine::setBusyHook([&] {
        ++waits;
        if (otherTx) {
            otherTx->commit();
            otherTx.reset();
        }
    });
    const QuickOrderOutcome r = createQuickOrderDocument(dataDir(), "bonliv.mdb", "000001", QDate(2026, 3, 16));
    // The hook refers to local variables of this test, so it is removed at once, before the ASSERT
    // that could leave the test early.
    db::Engine::setBusyHook({});
    // Shows that the two writers really met. Without a wait the number below would prove nothing.
    EXPECT_GE(waits, 1);
    ASSERT_TRUE(r.document) << r.refusal.toStdString();
    // The number is chosen after the wait: read before it, 000001 would still have looked free and
    // been used twice. Each file counts for itself, so the 000123 in vente.mdb plays no part.
    EXPECT_EQ(r.document->number, "000002");
    // Read through the other workstation's handle, which sees the new note only because it was
    // committed.
    EXPECT_EQ(scalar(*other, "select count(*) from strfaclig where fac_no = '000002' and fac_lg = '000'").toInt(), 1);
}

TEST_F(QuickOrder, OrderSheetPages) {
    QuickOrderDocument d;
    d.name = "  ALPHA  ";
    // A page holds 45 lines, from 4050 to 4050 + 44 x 250 = 15050, so 46 lines are the smallest
    // order that needs a second page.
    for (int i = 0; i < 46; ++i) d.lines.push_back({QString("A%1").arg(i), "000", QString(45, 'x'), "", 1, 0.75, 6});
    print::RecordingSurface p;
    EXPECT_EQ(printOrderSheet(p, d, QDate(2026, 3, 16)), 2);
    p.endDoc();
    const print::Document& doc = p.last();
    EXPECT_EQ(testing_support::textsAt(doc, 1, 800), QStringList{"ALPHA"});
    // The label of 45 characters is cut to 30, so that it does not run into the next column.
    EXPECT_EQ(testing_support::textsAt(doc, 1, 15050).value(1), QString(30, 'x'));
    EXPECT_EQ(testing_support::textsAt(doc, 2, 4050).value(0), "A45");
    EXPECT_TRUE(doc.pageText(1).contains("Page : 1"));
    EXPECT_TRUE(doc.pageText(2).contains("Page : 2"));
}

} // namespace
