#include "art_testdata.h"

#include "masters/articles/art_prints.h"
#include "masters/articles/art_restock.h"

using namespace masters::articles;

namespace {

struct OrderCase {
    double theoretical, alert, minimum, maximum, expected;
};

TEST(RestockRules, OrderQuantity) {
    const OrderCase cases[] = {
        {3, 10, 0, 0, 10},     // the alert stock
        {-4, 10, 0, 0, 14},    // plus the shortfall below zero
        {3, 10, 20, 0, 20},    // at least the minimum
        {3, 10, 0, 50, 53},    // topped up: maximum + theoretical stock
        {-4, 10, 0, 50, 46},
        {3, 10, 0, 5, 10},     // a maximum already reached changes nothing
        {3, 10, 20, 50, 53},   // the minimum then the maximum
        {0, 10, 0, 0, 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(orderQuantity(c.theoretical, c.alert, c.minimum, c.maximum), c.expected)
            << "T=" << c.theoretical << " alert=" << c.alert << " mini=" << c.minimum << " maxi=" << c.maximum;
}

TEST(RestockRules, TheoreticalStock) {
    RestockFigures f;
    f.inventory = 10;
    f.entries = 5;
    f.exits = 3;
    f.inManufacture = 2;
    f.customerOrders = 7;
    f.supplierOrders = 4;
    EXPECT_DOUBLE_EQ(stockQuantity(f), 12);
    EXPECT_DOUBLE_EQ(theoreticalStock(f), 12 + 2 - 7 + 4);
}

class RestockReport : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("QM");
        fabrication = db::Database::open(dataDir() + "fabrication.mdb");
        orders = db::Database::open(dataDir() + "ordre.mdb");
        // Proposals of an earlier run.
        orders->execute("insert into strordrefab (lan_ref, lan_col, lan_typ, lan_qte) values ('OLD', '000', 'FAB', 1)");
        orders->execute("insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) "
                        "values ('OLD', 'X', 'CDE', 1, '000000')");
    }
    void TearDown() override {
        fabrication.reset();
        orders.reset();
        ArticleFixture::TearDown();
    }
    void addSheetLine(const QString& ref, const QString& col, const QString& typ, const QVariant& uni) {
        fabrication->execute("insert into strfabrication (fab_ref, fab_col, fab_typ, fab_uni) values (?, ?, ?, ?)",
                             {ref, col, typ, uni});
    }
    ListPrintResult run(const QString& kind = "4 - Réapprovisionnement") {
        ListPrintRequest r;
        r.selection = all();
        r.kindText = kind;
        r.title = "REAPPRO";
        r.edition = "QM";
        r.dataFolder = dataDir();
        return runListPrint(printer(), r, [] { return true; });
    }
    QStringList rows(const QString& table) {
        auto rs = db::Recordset::open(orders, "select * from " + table + " order by lan_ref");
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            out << rs->text("lan_ref") + "|" + rs->text("lan_col") + "|" + rs->text("lan_typ") + "|" +
                       QString::number(rs->number("lan_qte")) + "|" + rs->text("lan_fou");
        return out;
    }
    db::DatabasePtr fabrication, orders;
};

TEST_F(RestockReport, ProposalsReplaceThePreviousRunAndFollowTheRules) {
    // T = 3 under an alert of 10, no sheet: order 10 + maximum rule.
    addArticle("A1", "RED", "Article un", {{"stk1_art", 3}, {"mtk_art", 10}, {"maxi_cde", 50}});
    // T = 10 - 2 + 1 - 4 + 0 = 5 under 8, with a sheet: manufacture the launch quantity.
    addArticle("B2", "BLU", "Article deux", {{"stk1_art", 10}, {"stk3_art", 2}, {"fab_art", 1}, {"enc_art", 4},
                                               {"mtk_art", 8}, {"mini_cde", 100}});
    addSheetLine("B2", "ZZZ", "M", 99);
    addSheetLine("B2", "ZZZ", "0", 25);
    // T equals the alert: neither listed nor proposed.
    addArticle("C3", "000", "Article trois", {{"stk1_art", 10}, {"mtk_art", 10}});
    // T = -4 under 10, supplier orders count: -6 + 2 = -4.
    addArticle("D4", "000", QVariant(), {{"stk3_art", 6}, {"enc_frs", 2}, {"mtk_art", 10}, {"mini_cde", 1}});

    const ListPrintResult res = run();
    EXPECT_EQ(res.outcome, PrintOutcome::Printed);
    EXPECT_EQ(res.kind, ListKind::Restock);
    EXPECT_TRUE(res.openManufacturingLaunch);
    EXPECT_FALSE(res.closeScreen);

    EXPECT_EQ(rows("strordrefab"), QStringList({"B2|000|FAB|25|"}));
    EXPECT_EQ(rows("strordrecde"), QStringList({"A1|RED|CDE|53|000000", "D4|000|CDE|14|000000"}));

    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_FALSE(d.contains("C3"));
    EXPECT_TRUE(d.contains("S.THEO"));
    // First line at 900; quantities right-aligned in their column.
    EXPECT_EQ(textsAt(d, 1, 900).first(), "A1");
    const print::TextOp* order = find(d, "53,00");
    ASSERT_NE(order, nullptr);
    EXPECT_NEAR(rightEdge(*order), 16100, 1);
    const print::TextOp* launch = find(d, "25,00");
    ASSERT_NE(launch, nullptr);
    EXPECT_NEAR(rightEdge(*launch), 15200, 1);
    EXPECT_EQ(launch->y, 1100);
    const print::TextOp* theo = find(d, "-4,00");
    ASSERT_NE(theo, nullptr);
    EXPECT_NEAR(rightEdge(*theo), 11600, 1);
}

TEST_F(RestockReport, NothingUnderTheAlertStillEmptiesTheProposals) {
    addArticle("A1", "000", "Plein", {{"stk1_art", 50}, {"mtk_art", 10}});
    EXPECT_EQ(run().outcome, PrintOutcome::Printed);
    EXPECT_TRUE(rows("strordrefab").isEmpty());
    EXPECT_TRUE(rows("strordrecde").isEmpty());
    EXPECT_TRUE(printer().last().contains("A Cder"));
}

TEST_F(RestockReport, AFailedWriteKeepsThePreviousProposalsWhole) {
    addArticle("A1", "000", "Court", {{"stk1_art", 1}, {"mtk_art", 10}});
    // The order table has gone: the deletion of the manufacturing proposals
    // must not stay either.
    orders->execute("drop table strordrecde");
    const ListPrintResult res = run();
    EXPECT_EQ(res.outcome, PrintOutcome::Failed);
    EXPECT_FALSE(res.openManufacturingLaunch);
    EXPECT_TRUE(res.closeScreen);
    EXPECT_EQ(rows("strordrefab"), QStringList({"OLD|000|FAB|1|"}));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(printer().current().pages, 0);   // nothing left half-begun
}

// Another workstation writing in ordre.mdb: the run waits for it (the
// hourglass shows), then gives the engine's French message once the busy
// timeout is over, and the proposals stay as they were. Once the other
// workstation is done, the run goes through.
TEST_F(RestockReport, WaitsForAnotherWorkstationThenSaysSoInFrench) {
    addArticle("A1", "000", "Court", {{"stk1_art", 1}, {"mtk_art", 10}});
    auto other = db::Database::open(dataDir() + "ordre.mdb");
    int waits = 0;
    db::Engine::setBusyHook([&waits] { ++waits; });
    const int timeout = db::Engine::busyTimeoutMs();
    db::Engine::setBusyTimeoutMs(200);
    {
        db::Transaction holding(*other);
        other->execute("insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) "
                       "values ('AUTRE', '000', 'CDE', 2, '000000')");
        orders.reset();   // a connection made while the other one holds the lock
        orders = db::Database::open(dataDir() + "ordre.mdb");
        std::vector<RestockLine> lines(1);
        lines[0].reference = "A1";
        lines[0].colour = "000";
        lines[0].quantity = 9;
        try {
            writeRestockProposals(*orders, lines);
            ADD_FAILURE() << "written while another workstation held the file";
        } catch (const db::RuntimeError& e) {
            EXPECT_EQ(e.number(), db::errLocked);
            EXPECT_TRUE(e.description().contains("Un autre poste écrit dans ce fichier")) << e.description().toStdString();
        }
        EXPECT_GE(waits, 1);
        EXPECT_FALSE(orders->inTransaction());
        holding.rollback();
    }
    db::Engine::setBusyTimeoutMs(timeout);
    db::Engine::setBusyHook({});
    EXPECT_EQ(rows("strordrecde"), QStringList({"OLD|X|CDE|1|000000"}));
    EXPECT_EQ(run().outcome, PrintOutcome::Printed);
    EXPECT_EQ(rows("strordrecde"), QStringList({"A1|000|CDE|10|000000"}));
    // While the run was reading the articles, nothing was locked: the other
    // workstation can write as soon as the run is done, and reads at any time.
    EXPECT_EQ(other->execute("delete from strordrecde where lan_ref = 'A1'"), 1);
}

TEST_F(RestockReport, PagesBreakAfterALinePast11200) {
    // Every page starts at 900 and takes lines up to the first one past 11200.
    for (int i = 0; i < 60; ++i)
        addArticle(QString("R%1").arg(i, 3, 10, QChar('0')), "000", "x", {{"mtk_art", 5}});
    run();
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 2);
    EXPECT_EQ(textsAt(d, 1, 11100).first(), "R051");
    EXPECT_EQ(textsAt(d, 1, 11300).first(), "R052");   // 53rd line, the first past 11200
    EXPECT_EQ(textsAt(d, 2, 900).first(), "R053");
    EXPECT_TRUE(textsAt(d, 1, 11500).isEmpty());
}

TEST_F(RestockReport, ALastLinePast11200FollowedByUnlistedArticlesEndsOnAHeaderPage) {
    for (int i = 0; i < 53; ++i)
        addArticle(QString("R%1").arg(i, 3, 10, QChar('0')), "000", "x", {{"mtk_art", 5}});
    addArticle("Z99", "000", "plein", {{"stk1_art", 50}, {"mtk_art", 5}});
    run();
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 2);
    EXPECT_TRUE(textsAt(d, 2, 900).isEmpty());
    EXPECT_EQ(textsAt(d, 2, 600).first(), "REF.");
}

} // namespace
