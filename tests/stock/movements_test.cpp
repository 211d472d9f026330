/*
 * Checks how stock movements are posted, deleted, listed and typed in, by making the real calls on
 * SQLite files and reading the tables back. A posting goes from a Movement and a set of rules to a
 * journal row in stocks and to counters and prices in zendaro, with a depot row as well under VK
 * rules. Deletion takes a MovementRow as it was read, looks for that same row and takes back what
 * it had counted. The posting and deleting calls receive only dataDir(), so the tests see their
 * work through the fixture's own handles. The selection tests either run a list query for its rows
 * or ask SQLite for its plan, to see which index is read.
 */
#include "stock_testdata.h"

#include "platform/vb/vb.h"
#include "stock/XA_stkedt.h"
#include "stock/movements.h"
#include "stock/stock_grids.h"
#include "support/rows.h"

#include <sqlite3.h>

using namespace stock;

namespace {

// Supplies one ready movement for the tests to vary. Deletion derives from it, because its tests
// first post what they then delete.
class Posting : public stock_test::StockFixture {
protected:
    // Builds a complete entry; a test then changes the fields it is about. The depot and the
    // waiting key stay unset, and the comment is longer than the journal column keeps, so each
    // posting also passes through the cut.
    Movement entry(const QString& ref, double q, double p) {
        Movement m;
        m.ref = ref;
        m.col = "000";
        m.kind = Kind::Entry;
        m.qty = q;
        m.price = vb::Money::fromDouble(p);
        m.date = "01/10/2007";
        m.comment = "Réception du fournisseur avec un commentaire trop long";
        m.supplier = "000012";
        m.supplierName = "FOURNISSEUR";
        return m;
    }
};

TEST_F(Posting, XaEntryWritesJournalCountersLastPriceAndSupplierPrice) {
    // After the two key fields come stk1, stk2, stk3 and the average price: here 10 in stk1 at a
    // price of 2.
    addArticle("A1", "000", 10, 0, 0, 2.0);
    const PostResult r = postMovement(dataDir(), entry("A1", 10, 4), postingRules("XA", false));
    EXPECT_TRUE(r.articleFound);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 10);
    // Stock on hand is stk1 + stk2 - stk3, so 10 pieces at 2 meet 10 at 4: (20 + 40) / 20 = 3.
    EXPECT_DOUBLE_EQ(article("A1", "pri_eur").toDouble(), 3.0);
    EXPECT_EQ(article("A1", "dpr_eur").toDouble(), 4);
    auto rs = db::Recordset::open(stocks, "select * from strmvtstk");
    ASSERT_EQ(rs->recordCount(), 1);
    // tri_stk carries the date as yyyymmdd, so that sorting it as text gives date order; dat_stk
    // keeps the typed form.
    EXPECT_EQ(rs->text("tri_stk"), "20071001");
    EXPECT_EQ(rs->text("dat_stk"), "01/10/2007");
    // The comment is cut at 30 characters, not bytes: the é takes two bytes in UTF-8, so a cut at
    // 30 bytes would lose the final space.
    EXPECT_EQ(rs->text("com_stk"), "Réception du fournisseur avec ");
    EXPECT_EQ(rs->text("fou_stk"), "000012");
    // The movement names no depot, and that is stored as NULL rather than as an empty text.
    EXPECT_TRUE(rs->value("dep_stk").isNull());
    EXPECT_EQ(zendaro->scalar("select fouach_pa from strfouach where fouach_ref = 'A1' and fouach_fou = '000012'")
                  .toDouble(),
              4);
    // The second entry changes the same supplier price row.
    postMovement(dataDir(), entry("A1", 1, 5), postingRules("XA", false));
    // The count has no filter, so a second row made under any key would show up here.
    EXPECT_EQ(zendaro->scalar("select count(*) from strfouach").toInt(), 1);
    EXPECT_EQ(zendaro->scalar("select fouach_pa from strfouach").toDouble(), 5);
}

// Only an entry carries a purchase price. An exit adds to stk3 and an inventory replaces stk1, and
// neither may touch dpr_eur or create a supplier price, although the movement still names a
// supplier.
TEST_F(Posting, ExitAndInventoryLeavePricesAndSupplierAlone) {
    addArticle("A1", "000", 3, 0, 0, 2.0, {{"dpr_eur", 1.5}});
    Movement m = entry("A1", 3, 0);
    m.kind = Kind::Exit;
    postMovement(dataDir(), m, postingRules("XA", false));
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 3);
    EXPECT_EQ(article("A1", "dpr_eur").toDouble(), 1.5);
    EXPECT_EQ(zendaro->scalar("select count(*) from strfouach").toInt(), 0);
    m.kind = Kind::Inventory;
    m.qty = 7;
    postMovement(dataDir(), m, postingRules("XA", false));
    EXPECT_EQ(article("A1", "stk1_art").toDouble(), 7);
    // The inventory overwrites stk1 alone; the 3 already counted as gone out stay in stk3.
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 3);
    // The stk1 that was replaced is kept on the journal row. Deleting an inventory depends on it,
    // since the old figure is nowhere else on the article once it has been overwritten.
    EXPECT_EQ(stocks->scalar("select stk1_prec from strmvtstk where eta_stk = 'I'").toDouble(), 3);
}

// These two editions still count the quantity in stk2, but an entry at 9 leaves the last price at
// 1. The edition name doubles as the article reference, so each pass has its own article.
TEST_F(Posting, GvAndQmDoNotSetTheLastPrice) {
    for (const char* ed : {"GV", "QM"}) {
        addArticle(ed, "000", 0, 0, 0, 0.0, {{"dpr_eur", 1.0}});
        postMovement(dataDir(), entry(ed, 2, 9), postingRules(ed, false));
        EXPECT_EQ(article(ed, "dpr_eur").toDouble(), 1.0) << ed;
        EXPECT_EQ(article(ed, "stk2_art").toDouble(), 2) << ed;
    }
}

// A missing article is reported through articleFound, not by an exception, and the journal row is
// written all the same.
TEST_F(Posting, UnknownArticleWritesTheMovementOnly) {
    const PostResult r = postMovement(dataDir(), entry("NONE", 1, 1), postingRules("XA", false));
    EXPECT_FALSE(r.articleFound);
    EXPECT_EQ(movements(), 1);
}

TEST_F(Posting, VkDepotRowUnderStockReferenceAndCustomerDepot) {
    // CHILD keeps its stock under PARENT. The depot row must go under the stock reference while
    // the article counter moves on CHILD itself, so the two checks below look under different
    // references.
    addArticle("CHILD", "000", 0, 0, 0, 0.0, {{"ref_stk", "PARENT"}, {"col_stk", "000"}});
    Movement m = entry("CHILD", 2.5, 1);
    m.depot = "DEP045";
    postMovement(dataDir(), m, postingRules("VK", false));
    EXPECT_EQ(zendaro->scalar("select dep_ent from strdepot where dep_ref = 'PARENT' and dep_dep = 'DEP045'").toDouble(),
              2.5);
    EXPECT_EQ(article("CHILD", "stk2_art").toDouble(), 2.5);
    // A movement posted under VK rules starts with the mark N. Deletion reads this mark: it
    // accepts N and refuses T and X.
    EXPECT_EQ(stocks->scalar("select trs_stk from strmvtstk").toString(), "N");
    m.kind = Kind::Inventory;
    m.qty = 7;
    // A depot code may also be a customer number. No row exists for it yet, so the inventory
    // creates one, with both dep_inv and dep_stk at 7.
    m.depot = "000123";
    postMovement(dataDir(), m, postingRules("VK", false));
    EXPECT_EQ(zendaro->scalar("select dep_inv from strdepot where dep_dep = '000123'").toDouble(), 7);
    EXPECT_EQ(zendaro->scalar("select dep_stk from strdepot where dep_dep = '000123'").toDouble(), 7);
}

// Every row of a table, in order, as text.
QStringList tableRows(db::Database& d, const QString& table, const QString& order) {
    QStringList out;
    db::eachRow(d, "select * from " + table + " order by " + order, {}, [&](sqlite3_stmt* st) {
        // Each cell starts with its SQLite type code, so that NULL, an empty text and a zero
        // compare as different, and so do an integer and a real of the same value. Without it two
        // ways of posting could store different types and still look equal.
        QStringList cells;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cells << QString::number(sqlite3_column_type(st, c)) + ':' +
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        out << cells.join('|');
    });
    return out;
}

TEST_F(Posting, RunGivesWhatOnePostingAtATimeGives) {
    // A journal already holding a row; an article under a stock reference,
    // one posted twice, an exit, an inventory, an unknown article, and a
    // depot row that exists beside ones that are made.
    Movement a = entry("A1", 4, 2.5), b = entry("CHILD", 2, 1), c = entry("A1", 3, 4.25), d = entry("A1", 1, 0),
             e = entry("NONE", 5, 1), f = entry("A2", 6, 0);
    // The exit and the inventory change only the kind; the prices they were built with are 0.
    d.kind = Kind::Exit;
    f.kind = Kind::Inventory;
    // DEP049 already has a row for A1, so that one is updated, while A2 has none there. CHILD is
    // moved to DEP045 just below, so that its row is made under its stock reference.
    for (Movement* m : {&a, &b, &c, &d, &e, &f}) m->depot = "DEP049";
    b.depot = "DEP045";
    const PostingRules rules = postingRules("VK", false);
    // Rebuilds the same starting state, posts the six movements by one of the two ways and returns
    // the resulting tables as text. Both ways run inside a single transaction, so the only
    // difference between the two runs is PostingRun against separate calls of postInTransaction.
    auto run = [&](bool together) {
        zendaro->execute("delete from strarticle");
        zendaro->execute("delete from strdepot");
        stocks->execute("delete from strmvtstk");
        addArticle("A1", "000", 1, 2, 0, 3.0);
        addArticle("A2", "000", 0, 0, 0, 0.0);
        addArticle("CHILD", "000", 0, 0, 0, 0.0, {{"ref_stk", "PARENT"}, {"col_stk", "000"}});
        // The depot row agrees with itself: 1 from inventory plus 2 entered minus 0 gone out makes
        // the 3 in dep_stk.
        insert(*zendaro, "strdepot", {{"dep_ref", "A1"}, {"dep_col", "000"}, {"dep_dep", "DEP049"}, {"dep_ent", 2.0},
                                      {"dep_inv", 1.0}, {"dep_sor", 0.0}, {"dep_stk", 3.0}});
        // Puts one row in the journal first, so that the numbering has to continue from existing
        // data instead of from an empty table.
        postMovement(dataDir(), entry("A2", 1, 1), postingRules("XA", false));
        db::DatabasePtr files = openStockFiles(dataDir(), false);
        db::Transaction t(*files);
        PostingRun posting(*files, rules);
        QList<qint64> ids;
        // The order matters: the two entries and the exit on A1 build on each other, so each needs
        // the average price and counters left by the one before.
        for (const Movement* m : {&a, &b, &c, &d, &e, &f})
            ids << (together ? posting.post(*m) : postInTransaction(*files, *m, rules)).id;
        // The tables are read below through the fixture's own handles, not through files, so the
        // work has to be committed first.
        t.commit();
        return QStringList{tableRows(*zendaro, "strarticle", "ref_art, col_art").join('\n'),
                           tableRows(*zendaro, "strdepot", "dep_ref, dep_col, dep_dep").join('\n'),
                           tableRows(*stocks, "strmvtstk", "rowid").join('\n'),
                           QString::number(ids.first()) + '-' + QString::number(ids.last())};
    };
    const QStringList one = run(false);
    const QStringList together = run(true);
    // The first posting took number 1, so the six that follow get 2 to 7. Checking the value here
    // also proves that the runs did not just agree on a wrong numbering.
    EXPECT_EQ(one.last(), "2-7");
    // The index printed on failure tells which part differs: 0 articles, 1 depots, 2 journal, 3
    // numbers.
    for (int i = 0; i < one.size(); ++i) EXPECT_EQ(together[i], one[i]) << i;
}

TEST_F(Posting, GvRetrocessionTariffs) {
    // Type D takes the larger of a fixed amount, 0.2, and a rate of 0.1 multiplied by ta11_art. B1
    // and B2 are chosen to fall on either side: 0.1 × 0.75 = 0.075 loses to 0.2, and 0.1 × 5 = 0.5
    // wins.
    insert(*zendaro, "strparassf", {{"num_ssfam", "D01"}, {"retro_typ", "D"}, {"retro_col", 0.2}, {"retro_litre", 0.1}});
    addArticle("B1", "000", 0, 0, 0, 0.0, {{"ssfam_art", "D01"}, {"ta11_art", 0.75}});
    addArticle("B2", "000", 0, 0, 0, 0.0, {{"ssfam_art", "D01"}, {"ta11_art", 5}});
    addArticle("B3", "000", 0, 0, 0, 0.0, {{"ssfam_art", "ZZZ"}, {"dpr_eur", 7.0}, {"ta10_eur", 9.0}});
    PostingRules rules = postingRules("GV", false);
    // With this switched on, a GV entry also sets the tariffs and the last price, which plain GV
    // rules leave alone.
    rules.retrocession = true;
    postMovement(dataDir(), entry("B1", 1, 1), rules);
    // The entry price of 1 plus 0.2 gives 1.2, and 1.2 × 1.13 = 1.356 for the second tariff.
    EXPECT_DOUBLE_EQ(article("B1", "ta10_eur").toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(article("B1", "ta11_eur").toDouble(), 1.356);
    EXPECT_EQ(article("B1", "dpr_eur").toDouble(), 1);
    postMovement(dataDir(), entry("B2", 1, 1), rules);
    EXPECT_DOUBLE_EQ(article("B2", "ta10_eur").toDouble(), 1.5);
    // The family ZZZ has no parameter row. The posting goes through and counts the quantity, but
    // tariffs and last price keep their old values and the caller gets a message to show.
    const PostResult r = postMovement(dataDir(), entry("B3", 2, 3), rules);
    EXPECT_EQ(r.retrocessionMessage, "la s/sous famille ZZZ n'est pas codifiée");
    EXPECT_EQ(article("B3", "ta10_eur").toDouble(), 9);
    EXPECT_EQ(article("B3", "dpr_eur").toDouble(), 7);
    EXPECT_EQ(article("B3", "stk2_art").toDouble(), 2);
}

TEST(Retrocession, AmountsByType) {
    // Amounts are built from text with a decimal comma, so the expected values are exact and never
    // pass through a double.
    const auto m = [](const char* t) { return vb::Money::fromText(t); };
    // No value is not the same as zero: an empty result makes the tariff calculation keep the
    // existing price, whereas 0 would be added to the purchase price.
    EXPECT_FALSE(retrocessionAmount("M", 1, 1, 1, 1).has_value());
    EXPECT_EQ(retrocessionAmount("C", m("0,3"), 9, 9, 9), m("0,3"));
    // Type L multiplies the second amount by the last argument, 0.1 × 4 = 0.4, but gives 0 as soon
    // as the argument before it is 0, as the next line shows.
    EXPECT_EQ(retrocessionAmount("L", 9, m("0,1"), 6, 4), m("0,4"));
    EXPECT_EQ(retrocessionAmount("L", 9, m("0,1"), 0, 4), m("0"));
    EXPECT_EQ(retrocessionAmount("D", m("0,2"), m("0,1"), 1, 9), m("0,2"));
    EXPECT_EQ(retrocessionAmount("D", m("0,2"), m("0,1"), 5, 9), m("0,5"));
    // An unknown type letter gives an amount of 0, unlike M, which gives none.
    EXPECT_EQ(retrocessionAmount("X", m("0,2"), m("0,1"), 1, 9), m("0"));
    // Without an amount, the purchase price of 5 is ignored and the third argument is kept as the
    // first tariff; the second still follows from it, 2 × 1.13 = 2.26.
    const RetrocessionTariffs kept = retrocessionTariffs(5, std::nullopt, 2);
    EXPECT_EQ(kept.ta10, m("2"));
    EXPECT_EQ(kept.ta11, m("2,26"));
    // The second tariff is brought to three decimals in one step: 1,002 × 1,13
    // = 1,13226 gives 1,132 (not 1,1323 then 1,132... nor any drift).
    EXPECT_EQ(retrocessionTariffs(m("0,802"), m("0,2"), 0).ta11, m("1,132"));
    // 0,1 + 0,2 is 0,3 exactly, and 0,3 × 1,13 = 0,339.
    const RetrocessionTariffs t = retrocessionTariffs(m("0,1"), m("0,2"), 0);
    EXPECT_EQ(t.ta10, m("0,3"));
    EXPECT_EQ(t.ta11, m("0,339"));
}

TEST_F(Posting, GvSupplierNoteMarksTheWaitingRowOnce) {
    addArticle("B1", "000", 0, 0, 0, 0.0);
    // The waiting row lives in the frs file and is tied to the movement by cle_stk. Posting has to
    // turn its mark from E to X and carry the same key into the journal.
    addWaiting({{"cle_stk", "201204010001"}, {"eta_stk", "E"}, {"tri_stk", "20120401"}, {"ref_stk", "B1"}});
    Movement m = entry("B1", 6, 1);
    m.waitingKey = "201204010001";
    postMovement(dataDir(), m, postingRules("GV", true));
    EXPECT_EQ(frs->scalar("select eta_stk from strmvtstk").toString(), "X");
    EXPECT_EQ(stocks->scalar("select cle_stk from strmvtstk").toString(), "201204010001");
    // Posting the same line again (another workstation did it meanwhile) is refused, nothing written.
    EXPECT_THROW(postMovement(dataDir(), m, postingRules("GV", true)), db::RuntimeError);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(article("B1", "stk2_art").toDouble(), 6);
}

// A failure half-way leaves every file as it was: the article update fails
// after the waiting row, the supplier price and the movement were written.
TEST_F(Posting, FailureHalfWayLeavesEveryFileAsItWas) {
    addArticle("B1", "000", 0, 0, 0, 0.0);
    addWaiting({{"cle_stk", "K1"}, {"eta_stk", "E"}, {"tri_stk", "20120401"}, {"ref_stk", "B1"}});
    // The trigger makes SQLite abort the article update, a sure way to fail at a chosen step
    // without a real disk error.
    zendaro->execute("create trigger fail_article before update on strarticle begin select raise(abort, 'disque plein'); end");
    Movement m = entry("B1", 6, 1);
    m.waitingKey = "K1";
    EXPECT_THROW(postMovement(dataDir(), m, postingRules("GV", true)), db::RuntimeError);
    // The waiting row is in another file than the article, so these checks show that the one
    // transaction spans all the files involved. A row left at X would be lost: it could not be
    // posted again although nothing was counted.
    EXPECT_EQ(frs->scalar("select eta_stk from strmvtstk").toString(), "E");
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(zendaro->scalar("select count(*) from strfouach").toInt(), 0);
    EXPECT_EQ(article("B1", "stk2_art").toDouble(), 0);
}

TEST_F(Posting, VkDepotFailureUndoesTheArticle) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    // No depot row exists, so the posting has to insert one and meets this trigger. Whatever was
    // already written on the article must go back with it.
    zendaro->execute("create trigger fail_depot before insert on strdepot begin select raise(abort, 'verrou'); end");
    Movement m = entry("A1", 6, 1);
    m.depot = "DEP049";
    EXPECT_THROW(postMovement(dataDir(), m, postingRules("VK", false)), db::RuntimeError);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 0);
    EXPECT_EQ(article("A1", "pri_eur").toDouble(), 1);
    EXPECT_EQ(movements(), 0);
}

class Deletion : public Posting {
protected:
    // Reads a movement the way a list would show it, for handing to deleteMovement. The row must
    // exist, as the fields are taken without testing for an empty result. A later change to the
    // table does not reach the copy, which is what the test on a reused number relies on.
    MovementRow rowOf(qint64 id) {
        auto rs = db::Recordset::open(stocks, "select * from strmvtstk where id_stk = ?", {id});
        MovementRow r;
        r.id = id;
        r.ref = rs->text("ref_stk");
        r.col = rs->text("col_stk");
        r.kind = rs->text("eta_stk");
        r.qty = rs->number("qte_stk");
        r.price = rs->money("pri_stk");
        r.date = rs->text("dat_stk");
        r.depot = rs->text("dep_stk");
        return r;
    }
};

TEST_F(Deletion, EntryReversedWithTheAveragePrice) {
    addArticle("A1", "000", 0, 6, 0, 4.6666666);
    // Posted on 0/6 at 4.667: entry of 4 at 6 gives 10 at (4.667×6 + 24) / 10.
    const PostResult r = postMovement(dataDir(), entry("A1", 4, 6), postingRules("XA", false));
    // The average is changed after the posting, so the reversal must start from the price as it
    // now stands: (5 × 10 - 4 × 6) / 6 = 26 / 6 = 4.333. Starting from the posted average would
    // give 4.667 again.
    zendaro->execute("update strarticle set pri_eur = 5");
    const DeleteResult d = deleteMovement(dataDir(), rowOf(r.id), false);
    EXPECT_EQ(d.outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 6);
    EXPECT_DOUBLE_EQ(article("A1", "pri_eur").toDouble(), 4.333);
    EXPECT_EQ(movements(), 0);
    // The supplier price and last price stay as the posting wrote them.
    EXPECT_EQ(article("A1", "dpr_eur").toDouble(), 6);
}

TEST_F(Deletion, OneOfTwoIdenticalMovementsGoes) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    // Two exits alike in every field except their number: only the number can tell which of them
    // has to go.
    Movement m = entry("A1", 3, 0);
    m.kind = Kind::Exit;
    const PostResult a = postMovement(dataDir(), m, postingRules("XA", false));
    const PostResult b = postMovement(dataDir(), m, postingRules("XA", false));
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(b.id), false).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(stocks->scalar("select id_stk from strmvtstk").toLongLong(), a.id);
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 3);
    // The same row again: already gone.
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(a.id), false).outcome, DeleteOutcome::Deleted);
    // The fields in order are number, reference, col, kind, date, depot, quantity and price. The
    // row is written out by hand because rowOf could no longer read it.
    const MovementRow gone{b.id, "A1", "000", "S", "01/10/2007", "", 3, vb::Money()};
    EXPECT_EQ(deleteMovement(dataDir(), gone, false).outcome, DeleteOutcome::NotFound);
    // A deletion that finds nothing must leave the counters alone; otherwise stk3 would fall to
    // -3.
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 0);
}

// A movement read, deleted meanwhile elsewhere, then its number taken by the
// next movement posted: deleting what was read finds nothing and leaves the
// new movement and its counters; the new movement, read as it is, goes.
TEST_F(Deletion, ANumberTakenAgainByANewMovementIsNotDeletedInItsPlace) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    const PostResult first = postMovement(dataDir(), entry("A1", 3, 2), postingRules("XA", false));
    const MovementRow read = rowOf(first.id);
    // Stops the test here on failure, since what follows has a meaning only if the number is free
    // again.
    ASSERT_EQ(deleteMovement(dataDir(), read, false).outcome, DeleteOutcome::Deleted);
    const PostResult next = postMovement(dataDir(), entry("A1", 5, 4), postingRules("XA", false));
    // Confirms the premise: the journal really gives the freed number to the next movement. The
    // number alone is therefore not enough to identify a row, and deletion must compare the other
    // fields too.
    ASSERT_EQ(next.id, first.id);
    EXPECT_EQ(deleteMovement(dataDir(), read, false).outcome, DeleteOutcome::NotFound);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 5);
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(next.id), false).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(movements(), 0);
    // A numbered row with empty fields (read as "" and 0) is still itself.
    insert(*stocks, "strmvtstk", {{"id_stk", 77}, {"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "E"}});
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(77), false).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(movements(), 0);
}

TEST_F(Deletion, RowsOfAnOlderProgramAreFoundByTheirValuesOneAtATime) {
    addArticle("A1", "000", 0, 0, 6, 1.0);
    for (int i = 0; i < 2; ++i)
        insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "S"}, {"qte_stk", 3},
                                      {"pri_stk", 0}, {"dat_stk", "02/03/2010"}, {"tri_stk", "20100302"}});
    // A number of 0 means that the row has none, and the search then goes by the values alone.
    MovementRow r{0, "A1", "000", "S", "02/03/2010", "", 3, 0};
    EXPECT_EQ(deleteMovement(dataDir(), r, false).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(movements(), 1);
    // Both rows match, yet one call removes one row and takes back 3 pieces once: 6 - 3 = 3.
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 3);
    // One differing value is enough for no match; the nearest row is not taken instead.
    r.qty = 4;
    EXPECT_EQ(deleteMovement(dataDir(), r, false).outcome, DeleteOutcome::NotFound);
    EXPECT_EQ(movements(), 1);
}

// A row of an older program (no number) is found among its article's own
// movements: never through an index of a list heading (colour, kind,
// quantity, price, depot), each shared by a great many movements.
TEST_F(Deletion, ARowFoundByItsValuesReadsItsArticlesMovements) {
    addArticle("A1", "000", 0, 0, 6, 1.0);
    insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "S"}, {"qte_stk", 3}, {"pri_stk", 0},
                                  {"dat_stk", "02/03/2010"}, {"tri_stk", "20100302"}, {"dep_stk", "D1"}});
    // The first pass deletes the row and the second finds none, but both have to issue the search,
    // and it is the search statement that is examined. The log is made anew in each pass so that
    // it holds one deletion only.
    for (bool multiDepot : {false, true}) {
        testing_support::StatementLog log;
        const MovementRow r{0, "A1", "000", "S", "02/03/2010", "D1", 3, 0};
        EXPECT_EQ(deleteMovement(dataDir(), r, multiDepot).outcome, multiDepot ? DeleteOutcome::NotFound : DeleteOutcome::Deleted);
        const QStringList found = log.containing("and dat_stk = ?");
        ASSERT_EQ(found.size(), 1);
        // Deletion reaches the journal as an attached database named stk. The fixture opens that
        // file directly, so the prefix has to go before the statement can be planned there.
        const QString sql = QString(found[0]).replace("stk.strmvtstk", "strmvtstk");
        // Only the plan is wanted, so each placeholder gets an empty value; the list just has to
        // be as long as the number of question marks.
        const QString plan = testing_support::queryPlan(*stocks, sql, QVariantList(sql.count('?')));
        EXPECT_TRUE(plan.contains("strmvtstk_Stock (ref_stk=?")) << plan.toStdString();
    }
}

TEST_F(Deletion, InventoryPutsBackWhatItReplacedOrIsRefused) {
    addArticle("A1", "000", 3, 0, 0, 1.0);
    Movement m = entry("A1", 7, 0);
    m.kind = Kind::Inventory;
    // The posting replaces stk1 = 3 with 7 and keeps the 3 on the journal row, from where the
    // deletion restores it.
    const PostResult r = postMovement(dataDir(), m, postingRules("XA", false));
    EXPECT_EQ(article("A1", "stk1_art").toDouble(), 7);
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(r.id), false).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(article("A1", "stk1_art").toDouble(), 3);

    // A line of an older program, nothing known of what it replaced: refused.
    zendaro->execute("update strarticle set stk1_art = 7");
    insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "I"}, {"qte_stk", 7},
                                  {"pri_stk", 0}, {"dat_stk", "02/03/2010"}, {"tri_stk", "20100302"}});
    MovementRow old{0, "A1", "000", "I", "02/03/2010", "", 7, 0};
    // With no earlier figure on the row and no other inventory, putting back 0 would be an
    // invention. The deletion is refused and both the line and stk1 stay.
    EXPECT_EQ(deleteMovement(dataDir(), old, false).outcome, DeleteOutcome::InventoryUnknown);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(article("A1", "stk1_art").toDouble(), 7);
    // With an earlier inventory line left, that one's quantity comes back.
    insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "I"}, {"qte_stk", 4},
                                  {"pri_stk", 0}, {"dat_stk", "02/03/2009"}, {"tri_stk", "20090302"}});
    // The 2009 line counted 4, so removing the 2010 one brings stk1 from 7 back to 4.
    EXPECT_EQ(deleteMovement(dataDir(), old, false).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(article("A1", "stk1_art").toDouble(), 4);
}

TEST_F(Deletion, VkTransferredRefusedAndDepotGivenBack) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    Movement m = entry("A1", 2.5, 1);
    m.depot = "DEP072";
    const PostResult r = postMovement(dataDir(), m, postingRules("VK", false));
    // A movement marked T is refused even though its number and values match, and the same row
    // goes through once the mark is N again.
    stocks->execute("update strmvtstk set trs_stk = 'T'");
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(r.id), true).outcome, DeleteOutcome::Transferred);
    EXPECT_EQ(movements(), 1);
    stocks->execute("update strmvtstk set trs_stk = 'N'");
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(r.id), true).outcome, DeleteOutcome::Deleted);
    // The row stays with zeros after 2.5 - 2.5; deletion does not remove a depot row that has
    // become empty.
    EXPECT_EQ(zendaro->scalar("select dep_ent from strdepot").toDouble(), 0);
    EXPECT_EQ(zendaro->scalar("select dep_stk from strdepot").toDouble(), 0);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 0);
    // No depot row: nothing is created on deletion.
    zendaro->execute("delete from strdepot");
    // Posting makes the depot row again, so it has to be removed a second time before the deletion
    // under test.
    const PostResult r2 = postMovement(dataDir(), m, postingRules("VK", false));
    zendaro->execute("delete from strdepot");
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(r2.id), true).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(zendaro->scalar("select count(*) from strdepot").toInt(), 0);
}

// A movement received from a site and not yet posted is in no counter:
// deleting it would take its quantity off figures that never held it, and
// lose what the site sent.
TEST_F(Deletion, VkReceivedNotYetPostedRefusedAndCountersKept) {
    addArticle("A1", "000", 10, 0, 0, 1.0);
    zendaro->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_inv, dep_ent, dep_sor, dep_stk) "
                     "values ('A1', '000', 'DEP045', 10, 0, 0, 10)");
    // The mark X stands on a row whose 4 pieces are in neither dep_sor nor stk3. Taking them back
    // would make both negative.
    insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "S"}, {"qte_stk", 4}, {"pri_stk", 0},
                                  {"dat_stk", "02/03/2010"}, {"tri_stk", "20100302"}, {"dep_stk", "DEP045"},
                                  {"trs_stk", "X"}, {"id_stk", 7}});
    EXPECT_EQ(deleteMovement(dataDir(), rowOf(7), true).outcome, DeleteOutcome::Received);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(article("A1", "stk3_art").toDouble(), 0);
    EXPECT_EQ(zendaro->scalar("select dep_sor from strdepot").toDouble(), 0);
    EXPECT_EQ(zendaro->scalar("select dep_stk from strdepot").toDouble(), 10);
    // The user must be told why the deletion was refused, so the text for this outcome may not be
    // empty.
    EXPECT_FALSE(receivedText().isEmpty());
}

TEST_F(Deletion, FailureHalfWayKeepsTheMovementAndTheCounters) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    Movement m = entry("A1", 2, 1);
    m.depot = "DEP049";
    const PostResult r = postMovement(dataDir(), m, postingRules("VK", false));
    // Set up only after the posting, so that the failure strikes the deletion, which has to update
    // the depot row that the posting made.
    zendaro->execute("create trigger fail_depot before update on strdepot begin select raise(abort, 'verrou'); end");
    EXPECT_THROW(deleteMovement(dataDir(), rowOf(r.id), true), db::RuntimeError);
    // The journal row and the article counter have to survive together: losing just one would
    // leave the figures without the movement that explains them.
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 2);
}

TEST(TypedValues, DatesAndFrenchNumbers) {
    // The second argument is the latest day allowed, as yyyymmdd: that day itself passes and the
    // next one does not. An unfilled input mask, a day missing from the calendar and a short form
    // are refused as well.
    EXPECT_TRUE(isMovementDate("17/12/2026", "20261217"));
    EXPECT_FALSE(isMovementDate("18/12/2026", "20261217"));
    EXPECT_FALSE(isMovementDate("__/__/____", "20261217"));
    EXPECT_FALSE(isMovementDate("31/02/2020", "20261217"));
    EXPECT_FALSE(isMovementDate("1/2/20", "20261217"));
    EXPECT_EQ(sortableOf("01/10/2007"), "20071001");
    EXPECT_EQ(typedNumber("2,50"), 2.5);
    EXPECT_EQ(typedNumber(" 2.50 "), 2.5);
    // Comma and point both serve as decimal sign, and a space between the thousands is skipped.
    EXPECT_EQ(typedNumber("1 234,5"), 1234.5);
    EXPECT_FALSE(typedNumber("abc").has_value());
    EXPECT_FALSE(typedNumber("").has_value());
    // Exponents, NaN and infinity are forms that a general number parser would accept; a single
    // such quantity would spoil the counters and the average price for good. The minus sign is not
    // what makes -1e9 fail, as -3,5 passes below.
    for (const char* refused : {"1e308", "-1e9", "NaN", "inf", "12,5,5", "1000000000000"})
        EXPECT_FALSE(typedNumber(refused).has_value()) << refused;
    EXPECT_EQ(typedNumber("-3,5"), -3.5);
}

class Selections : public stock_test::StockFixture {
protected:
    // Runs a selection and returns the first column of each row, which must therefore be the
    // reference. The sort is appended as plain text and has to bring its own leading space; the
    // values typed by the user travel as bound parameters.
    QStringList refs(const SqlText& q, const QString& sort, db::DatabasePtr d) {
        auto rs = db::Recordset::open(d, q.sql + sort, q.params);
        QStringList out;
        for (; !rs->eof(); rs->moveNext()) out << rs->textAt(0);
        return out;
    }
};

// Every heading of the stock screen's article list (its price and counters
// among them) reads an index in its order: a million articles show their
// first rows without a sort of the whole file.
TEST_F(Selections, EachHeadingOfTheStockArticleListReadsAnIndexInItsOrder) {
    const std::vector<GridColumn> columns = articleColumns();
    for (int c = 0; c < int(columns.size()); ++c) {
        const SqlText q = stockedArticleSelection({"XA", "", ""});
        const QString sql = q.sql + " Order By " + columnField(columns, c);
        const QString plan = testing_support::queryPlan(*zendaro, sql, q.params);
        // SQLite writes TEMP B-TREE in a plan when it has to gather and sort rows itself, so its
        // absence means that the rows come out of an index already in order.
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << sql.toStdString() << ": " << plan.toStdString();
    }
}

// A list of one kind of movement reads the journal through its date or
// article index in the list's order: never through the kinds' index, which
// would sort every movement of the kind before the first row.
TEST_F(Selections, AListOfOneKindReadsTheJournalInItsOrder) {
    struct Case {
        SqlText q;
        QString order;
    };
    // The sorts cover both the date order, with and without a period, and the order by quantity,
    // where the kind's own index would be just as tempting to the planner.
    const Case cases[] = {
        {movementSelection({"", "", "E"}), movementSort()},
        {browseKindSelection("E", "", ""), " order by tri_stk, ref_stk, col_stk"},
        {browseKindSelection("I", "20240101", "20241231"), " order by tri_stk, ref_stk, col_stk"},
        {browseKindSelection("S", "", ""), " order by qte_stk"},
    };
    for (const Case& c : cases) {
        const QString sql = c.q.sql + c.order;
        const QString plan = testing_support::queryPlan(*stocks, sql, c.q.params);
        EXPECT_FALSE(plan.contains("strmvtstk_Etat")) << sql.toStdString() << ": " << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE FOR ORDER BY")) << sql.toStdString() << ": " << plan.toStdString();
    }
}

TEST_F(Selections, MovementListWithQuotesPercentAndPrefixes) {
    // The references differ by a quote, a percent sign and letter case, and XAB holds AB without
    // starting with it, so a search for text anywhere in the reference would show up.
    for (const char* ref : {"O'BRIEN", "OBR", "%X", "AB1", "ab2", "XAB"})
        insert(*stocks, "strmvtstk", {{"ref_stk", ref}, {"col_stk", "000"}, {"eta_stk", "E"}, {"tri_stk", "20200101"}});
    insert(*stocks, "strmvtstk", {{"ref_stk", "AB3"}, {"col_stk", "001"}, {"eta_stk", "S"}, {"tri_stk", "20210101"}});
    EXPECT_EQ(refs(movementSelection({"O'B", "", ""}), movementSort(), stocks), QStringList{"O'BRIEN"});
    // The percent sign is an ordinary character here, not a wildcard, so one row matches instead
    // of all.
    EXPECT_EQ(refs(movementSelection({"%", "", ""}), movementSort(), stocks), QStringList{"%X"});
    // The trailing space is dropped and case is ignored. AB3 also starts with AB but is an exit,
    // so the kind filter leaves it out.
    EXPECT_EQ(refs(movementSelection({"AB ", "", "E"}), movementSort(), stocks), (QStringList{"AB1", "ab2"}));
    // The second field is a prefix too: 00 covers both 000 and 001. AB3 comes first because the
    // list runs from the newest date, and its row is from 2021.
    EXPECT_EQ(refs(movementSelection({"ab", "00", ""}), movementSort(), stocks), (QStringList{"AB3", "AB1", "ab2"}));
    EXPECT_EQ(refs(movementSelection({"", "001", ""}), movementSort(), stocks), QStringList{"AB3"});
    EXPECT_EQ(movementSelection({}).sql, "Select * from strmvtstk");
    EXPECT_EQ(refs(movementSelection({}), movementSort(), stocks).size(), 7);
    // The prefix is searched as a range, from the typed text up to a bound that starts with it,
    // which an index can serve. display() writes the bound values into the statement and doubles
    // the quote so that the text remains valid SQL.
    EXPECT_TRUE(movementSelection({"O'B", "", "I"})
                    .display()
                    .startsWith("Select * from strmvtstk where ref_stk >= 'O''B' COLLATE NOCASE and ref_stk < 'O''B"));
    // Characters, not UTF-16 units: a reference starting with an emoji is found.
    insert(*stocks, "strmvtstk", {{"ref_stk", "\U0001F600X"}, {"col_stk", "000"}, {"eta_stk", "E"}, {"tri_stk", "20200101"}});
    EXPECT_EQ(refs(movementSelection({"\U0001F600", "", ""}), movementSort(), stocks), QStringList{"\U0001F600X"});
}

TEST_F(Selections, ArticleListAndLabelSearch) {
    addArticle("A1", "000", 0, 0, 0, 0.0, {{"lib_art", "VIS A BOIS"}});
    addArticle("B1", "000", 0, 0, 0, 0.0, {{"lib_art", "ECROU POUR VIS"}});
    addArticle("C1", "000", 0, 0, 0, 0.0, {{"lib_art", "L'ECROU"}});
    // Three of these articles test exclusion: D1 has its stock under A1, E1 has TXT as its second
    // key and F1 is flagged as not stocked.
    addArticle("D1", "000", 0, 0, 0, 0.0, {{"lib_art", "100% VIS"}, {"ref_stk", "A1"}});
    addArticle("E1", "TXT", 0, 0, 0, 0.0, {{"lib_art", "VIS TEXTE"}});
    insert(*zendaro, "strarticle", {{"ref_art", "F1"}, {"col_art", "000"}, {"ref_stk", "F1"}, {"col_stk", "000"},
                                    {"lib_art", "VIS NON STOCKEE"}, {"stk_ges", "N"}});
    const ArticleFilter none{"XA", "", ""};
    EXPECT_EQ(refs(stockedArticleSelection(none), articleSort("XA"), zendaro), (QStringList{"A1", "B1", "C1"}));
    // Unlike the movement list, the reference is a starting point and not a prefix: from B onwards
    // the list goes on to C1.
    EXPECT_EQ(refs(stockedArticleSelection({"XA", "B", ""}), articleSort("XA"), zendaro), (QStringList{"B1", "C1"}));
    // A percent sign alone leaves nothing to look for, so no selection is made.
    EXPECT_FALSE(labelSearchSelection("XA", "%", none).has_value());
    // A leading percent sign means anywhere in the label, and trailing spaces are ignored. D1
    // appears although the stocked list leaves it out, while E1 and F1 stay excluded.
    EXPECT_EQ(refs(*labelSearchSelection("XA", "%VIS  ", none), articleSort("XA"), zendaro),
              (QStringList{"A1", "B1", "D1"}));
    // Without the leading sign the label must begin with the text, in either case, so B1 and D1
    // drop out.
    EXPECT_EQ(refs(*labelSearchSelection("XA", "vis", none), articleSort("XA"), zendaro), QStringList{"A1"});
    EXPECT_EQ(refs(*labelSearchSelection("XA", "L'E", none), articleSort("XA"), zendaro), QStringList{"C1"});
    // Only the first percent sign is a command; the second is searched as a character, so 0% is
    // found in the label 100% VIS.
    EXPECT_EQ(refs(*labelSearchSelection("XA", "%0% ", none), articleSort("XA"), zendaro), QStringList{"D1"});
    // The column that flags a stocked article changes with the edition, so queries have to ask for
    // its name instead of fixing one.
    EXPECT_EQ(stockedFlagField("VK"), "stk_art");
    EXPECT_EQ(stockedFlagField("QM"), "art_stk");
}

} // namespace
