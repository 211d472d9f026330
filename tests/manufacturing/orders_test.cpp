/*
 * Follows a manufacturing order from proposal to finished stock: readProposals feeds launchOrder,
 * launchExits reads back the exits written, scaledExits fits them to the quantity made, and
 * postFinishedOrder takes the product into stock. The calls under test work on their own set of
 * files opened on the data folder, while the checks read the tables through the fixture's handles,
 * so they see only what was really written. Failures are forced with database triggers to show
 * that an operation spread over several databases leaves no partial result.
 */
#include "manufacturing/orders.h"

#include "manufacturing_testdata.h"
#include "support/money.h"

#include "data/catalogue.h"

#include <QDate>

using namespace manufacturing;
using testing_support::addRow;
using testing_support::m;

namespace {

class Orders : public manufacturing_test::ManufacturingFixture {
protected:
    void SetUp() override {
        ManufacturingFixture::SetUp();
        addArticle("TABLE", 0, 0, 0, 0, 0);
        addArticle("BOIS", 100, 0, 0, 2, 2);
        addArticle("VIS", 100, 0, 0, 0.1, 0.1);
        addHead("TABLE", 100);
        addMaterial("TABLE", "BOIS", 250, 2);
        addMaterial("TABLE", "VIS", 800, 0.1);
        addMaterial("TABLE", "PEINTURE", 10, 5);          // no such article
        addMaterial("TABLE", "VERNIS", 50, 4, "001");     // another colour: not taken out
        files = openOrderFiles(dataDir());
    }
    void TearDown() override {
        files.reset();
        ManufacturingFixture::TearDown();
    }
    // Reads the queue afresh at each call and expects exactly one entry, so it also proves that
    // earlier launches removed theirs. The empty case returns a blank proposal because EXPECT_EQ
    // does not stop the function, and front() on an empty vector is undefined.
    Proposal onlyProposal() {
        const auto p = readProposals(*files);
        EXPECT_EQ(p.size(), 1u);
        return p.empty() ? Proposal{} : p.front();
    }
    db::DatabasePtr files;
    // A fixed day keeps the expected dates constant, both as 18/12/2026 and in the sortable form
    // 20261218.
    const QDate today{2026, 12, 18};
};

TEST_F(Orders, LaunchWritesTheOrderItsExitsAndCountersAndTakesTheProposal) {
    // An existing order 000041 makes the next number 000042.
    addRow(*ordre, "strordrelanct", {{"lan_no", "000041"}, {"lan_ref", "X"}, {"lan_qte", 1}});
    propose("TABLE", 4);
    const LaunchResult r = launchOrder(*files, onlyProposal(), today);
    EXPECT_EQ(r.outcome, LaunchOutcome::Launched);
    EXPECT_EQ(r.number, "000042");
    EXPECT_EQ(r.exits, 3);
    EXPECT_EQ(count(*ordre, "strordrefab"), 0);
    // An order still open holds underscore masks in both end date columns, followed here by the
    // two start dates and the colour. A null in any column would make the whole concatenation
    // null, so this also checks that each one is filled.
    EXPECT_EQ(ordre->scalar("select lan_date_fin || lan_date_tri_fin || lan_date_deb || lan_date_tri_deb || lan_col"
                            " from strordrelanct where lan_no = '000042'")
                  .toString(),
              "__/__/____________18/12/202620261218000");
    EXPECT_EQ(article("TABLE", "fab_art").toDouble(), 4);
    // 250 hundredths × 4 = 10 of wood at its last price; 32 screws
    EXPECT_EQ(article("BOIS", "stk3_art").toDouble(), 10);
    EXPECT_EQ(article("VIS", "stk3_art").toDouble(), 32);
    EXPECT_EQ(stocks->scalar("select qte_stk || '/' || pri_stk || '/' || com_stk || '/' || eta_stk || '/' || tri_stk"
                             " from strmvtstk where ref_stk = 'BOIS'")
                  .toString(),
              "10.0/2.0/Fabrication 000042/S/20261218");
    // PEINTURE has no article to take a price from, so its exit is still written but valued at 0,
    // not at the 5 of the sheet.
    EXPECT_EQ(stocks->scalar("select pri_stk from strmvtstk where ref_stk = 'PEINTURE'").toDouble(), 0);
    EXPECT_EQ(count(*stocks, "strmvtstk", "ref_stk = 'VERNIS'"), 0);
}

TEST_F(Orders, FirstNumberMissingArticleNoMaterialAndRefusedQuantity) {
    propose("TABLE", 1);
    EXPECT_EQ(launchOrder(*files, onlyProposal(), today).number, "000001");

    // A missing article uses up the proposal but no order number, which is why CHAISE gets 000002
    // below.
    propose("GONE", 3);
    LaunchResult r = launchOrder(*files, onlyProposal(), today);
    EXPECT_EQ(r.outcome, LaunchOutcome::ArticleMissing);
    EXPECT_EQ(launchMessage(r, {0, "GONE", 3, "3"}), "Cette fiche article n'existe plus : GONE");
    EXPECT_EQ(count(*ordre, "strordrelanct"), 1);   // no order for an article that is gone
    EXPECT_EQ(count(*ordre, "strordrefab"), 0);

    addArticle("CHAISE", 0, 0, 0, 0, 0);
    addHead("CHAISE", 10);
    propose("CHAISE", 2);
    // An empty sheet does not stop the launch: the order is numbered and the product's counter
    // rises by 2, with only the outcome telling the difference.
    r = launchOrder(*files, onlyProposal(), today);
    EXPECT_EQ(r.outcome, LaunchOutcome::NoMaterial);
    EXPECT_EQ(r.number, "000002");
    EXPECT_EQ(article("CHAISE", "fab_art").toDouble(), 2);

    propose("TABLE", 0);
    EXPECT_EQ(launchOrder(*files, onlyProposal(), today).outcome, LaunchOutcome::QuantityRefused);
    EXPECT_EQ(count(*ordre, "strordrelanct"), 2);
}

// The order, the exits and the article counters live in different databases, so the refusal of one
// exit has to undo work in all of them.
TEST_F(Orders, LaunchFailingHalfWayWritesNothing) {
    propose("TABLE", 4);
    // the third exit cannot be written
    stocks->execute("create trigger refuse before insert on strmvtstk when new.ref_stk = 'PEINTURE'"
                    " begin select raise(abort, 'disque plein'); end");
    EXPECT_ANY_THROW(launchOrder(*files, onlyProposal(), today));
    EXPECT_EQ(count(*ordre, "strordrelanct"), 0);
    EXPECT_EQ(count(*ordre, "strordrefab"), 1);   // still proposed: the next run launches it
    EXPECT_EQ(count(*stocks, "strmvtstk"), 0);
    EXPECT_EQ(article("TABLE", "fab_art").toDouble(), 0);
    EXPECT_EQ(article("BOIS", "stk3_art").toDouble(), 0);
}

// The launches alternate in one thread. Both lists are read before the first launch, so each entry
// of the second list is already stale when it is used, and launchOrder has to check the proposal
// again instead of relying on what was read.
TEST_F(Orders, TwoWorkstationsLaunchingAtOnce) {
    propose("TABLE", 1);
    propose("TABLE", 2);
    db::DatabasePtr other = openOrderFiles(dataDir());
    // both read the same proposals; each order is launched once, with its own number
    const std::vector<Proposal> mine = readProposals(*files), theirs = readProposals(*other);
    QStringList numbers;
    for (size_t i = 0; i < mine.size(); ++i) {
        const LaunchResult a = launchOrder(*files, mine[i], today);
        const LaunchResult b = launchOrder(*other, theirs[i], today);
        EXPECT_EQ(b.outcome, LaunchOutcome::ProposalGone);
        numbers << a.number;
    }
    EXPECT_EQ(numbers, (QStringList{"000001", "000002"}));
    EXPECT_EQ(article("TABLE", "fab_art").toDouble(), 3);
    EXPECT_EQ(count(*ordre, "strordrelanct"), 2);
}

TEST_F(Orders, PostingReplacesTheExitsAndRevaluesTheProduct) {
    zendaro->execute("update strarticle set stk1_art = 10, pri_eur = 5 where ref_art = 'TABLE'");
    // the sheet's material cost: 250% of 2 + 800% of 0.1 + 1.2 = 7 (the other colour left out)
    fab->execute("update strfabrication set fab_coutm = 1.2 where fab_mat = 'PEINTURE'");
    // TABLE-B points to TABLE through ref_stk, so its last price has to follow when TABLE is
    // posted.
    addRow(*zendaro, "strarticle", {{"ref_art", "TABLE-B"}, {"col_art", "000"}, {"ref_stk", "TABLE"}, {"col_stk", "000"}});
    propose("TABLE", 100);
    const LaunchResult l = launchOrder(*files, onlyProposal(), today);
    ASSERT_EQ(l.outcome, LaunchOutcome::Launched);
    EXPECT_EQ(unitCostOf(*files, "TABLE"), m("7"));

    const auto exits = launchExits(*files, l.number);
    ASSERT_EQ(exits.size(), 3u);
    EXPECT_FALSE(scaledExits(exits, 50, 0));   // a launch of 0 divides nothing
    // Each exit is multiplied by made over launched: the 250 of wood for 100 tables becomes 250 *
    // 10 / 100 = 25 for 10.
    const auto half = scaledExits(exits, 10, 100);
    ASSERT_TRUE(half);
    EXPECT_EQ((*half)[0].ref, "BOIS");
    EXPECT_EQ((*half)[0].qty, 25);

    FinishedOrder o{l.number, "TABLE", 100, 10, "17/12/2026", *half};
    postFinishedOrder(*files, o);
    // stock 10 at 5 and 10 made at 7: average 6, last price 7, out of manufacture
    EXPECT_EQ(article("TABLE", "stk2_art").toDouble(), 10);
    EXPECT_EQ(article("TABLE", "pri_eur").toDouble(), 6);
    EXPECT_EQ(article("TABLE", "dpr_eur").toDouble(), 7);
    // The whole launch of 100 leaves manufacture although only 10 were made, so the counter
    // returns to 0 and not to 90.
    EXPECT_EQ(article("TABLE", "fab_art").toDouble(), 0);
    EXPECT_EQ(article("TABLE-B", "dpr_eur").toDouble(), 7);
    // wood: 250 out at launch, 25 for the 10 made
    EXPECT_EQ(article("BOIS", "stk3_art").toDouble(), 25);
    // group_concat joins every wood movement, so a single pair proves the launch exit was
    // replaced, not added to. The new exit carries the launch day, while the product's entry
    // carries the finishing day.
    EXPECT_EQ(stocks->scalar("select group_concat(qte_stk || ' ' || dat_stk) from strmvtstk where ref_stk = 'BOIS'")
                  .toString(),
              "25.0 18/12/2026");
    EXPECT_EQ(stocks->scalar("select qte_stk || ' ' || pri_stk || ' ' || tri_stk from strmvtstk where eta_stk = 'E'")
                  .toString(),
              "10.0 7.0 20261217");
    EXPECT_EQ(ordre->scalar("select lan_date_fin || lan_date_tri_fin from strordrelanct").toString(),
              "17/12/202620261217");

    // an order is taken into stock once
    EXPECT_ANY_THROW(postFinishedOrder(*files, o));
}

// A null average counts as 0 but its 10 pieces still weigh in the division: (10 * 0 + 10 * 6.3) /
// 20 = 3.15.
TEST_F(Orders, AProductWithoutAveragePriceIsValuedAtItsCost) {
    zendaro->execute("update strarticle set stk1_art = 10, pri_eur = null where ref_art = 'TABLE'");
    propose("TABLE", 10);
    const LaunchResult l = launchOrder(*files, onlyProposal(), today);
    ASSERT_EQ(l.outcome, LaunchOutcome::Launched);
    const auto exits = launchExits(*files, l.number);
    FinishedOrder o{l.number, "TABLE", 10, 10, "17/12/2026", *scaledExits(exits, 10, 10)};
    postFinishedOrder(*files, o);
    // 10 without a price (0) and 10 at 5 + 0.8 + 0.5: 3.15
    EXPECT_EQ(unitCostOf(*files, "TABLE"), m("6.3"));
    EXPECT_EQ(article("TABLE", "pri_eur").toDouble(), 3.15);
    EXPECT_EQ(article("TABLE", "stk2_art").toDouble(), 10);
}

TEST_F(Orders, PostingFailingHalfWayOrRefusedWritesNothing) {
    propose("TABLE", 4);
    const LaunchResult l = launchOrder(*files, onlyProposal(), today);
    FinishedOrder o{l.number, "TABLE", 4, 4, "18/12/2026", *scaledExits(launchExits(*files, l.number), 4, 4)};

    // A produced quantity of 0 is refused by an exception. The same order is then restored to 4,
    // so the next failure comes from the trigger alone.
    o.produced = 0;
    EXPECT_ANY_THROW(postFinishedOrder(*files, o));
    o.produced = 4;
    // Only the product's entry, marked E, is blocked; exits are marked S and pass. Posting
    // replaces the launch exits, so the rollback must bring the old rows back as well as drop the
    // new ones.
    stocks->execute("create trigger refuse before insert on strmvtstk when new.eta_stk = 'E'"
                    " begin select raise(abort, 'disque plein'); end");
    EXPECT_ANY_THROW(postFinishedOrder(*files, o));
    EXPECT_EQ(count(*stocks, "strmvtstk"), 3);   // the launch exits, untouched
    EXPECT_EQ(article("BOIS", "stk3_art").toDouble(), 10);
    EXPECT_EQ(article("TABLE", "fab_art").toDouble(), 4);
    EXPECT_EQ(ordre->scalar("select lan_date_fin from strordrelanct").toString(), "__/__/____");
}

// Planned exits go to a work file in the local folder, not to the shared data folder. writePlanned
// also fills columns the entry does not give directly: the sortable date derived from 18/12/2026,
// the state S and colour 000.
TEST_F(Orders, TheWorkTableIsTheWorkstations) {
    const QString path = localDir();
    db::DatabasePtr work = data::openWorkFile(path + "/attente.mdb", "attente.mdb");
    writePlanned(*work, {{0, "BOIS", 2.5, m("2"), "Fabrication 000001", "18/12/2026"}});
    const auto rows = readPlanned(*work);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].qty, 2.5);
    EXPECT_EQ(work->scalar("select tri_stk || eta_stk || col_stk from strattente").toString(), "20261218S000");
    // The table may be absent or merely empty in the shared database; testing existence first
    // keeps the count from running on a table that is not there.
    EXPECT_FALSE(ordre->tableExists("strattente") && ordre->scalar("select count(*) from strattente").toInt() > 0);
}

} // namespace
