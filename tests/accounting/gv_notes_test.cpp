/*
 * Exercises two transfers that write accounting entries into strecrit, using database files in a
 * test folder: invoices copied to a work file and posted by GvTransfer, and transfer notes posted
 * to journal 17. The two fixtures fill the source tables by SQL, run a transfer up to a cut-off
 * date, then read back the entries and the mark in fac_cpt. That mark turns from N to T and keeps
 * a second run from posting the same document again. Two further tests call buildGvPiece on
 * records in memory, with no database, to fix the order, grouping and rounding of the entries.
 */
#include "accounting/gvposting.h"
#include "accounting/notes.h"
#include "support/fixture.h"

#include "data/catalogue.h"
#include "platform/db/cursor.h"
#include "shell/globals.h"

#include <QDir>

using namespace accounting;
using vb::Money;

namespace {

// Holds both ends of a GV run: sales (vente.mdb), where invoices are inserted and their marks read
// back, and gvCompta, where the entries land. The latter is the compta.mdb under appDir()/gvcpt,
// not one in dataDir(), so entries have to be counted through gvCompta.
class GvRun : public testing_support::AppFixture {
protected:
    // The folder has to exist before openWorkFile is given a path inside it. It keeps its trailing
    // slash because file names are simply appended to it.
    void SetUp() override {
        AppFixture::SetUp();
        sales = db::Database::open(dataDir() + "vente.mdb");
        const QString folder = appDir() + "/gvcpt/";
        QDir().mkpath(folder);
        gvCompta = data::openWorkFile(folder + "compta.mdb", "compta.mdb");
        accountingFolder = folder;
    }
    void invoice(const QString& no, const QString& datf, double ht, double tva, std::vector<double> lines,
                 const QString& account = "706000000") {
        // Turns the sortable date into the displayed one: "20080410" gives "10" + "/" + "04" + "/"
        // + "2008". The header stores both forms.
        const QString fdat = datf.mid(6, 2) + "/" + datf.mid(4, 2) + "/" + datf.left(4);
        sales->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_datf, fac_fdat, fac_edat, fac_cpt, "
                       "fac_ht, fac_ttc, fac_tv1, fac_sai, fac_eur, fac_esc, fac_rem, fac_port) "
                       "values (?, 'ENT', '000123', 'CAFE DE LA GARE', ?, ?, ?, 'N', ?, ?, ?, 'EUR', 100000, 0, 0, 0)",
                       {no, datf, fdat, fdat, ht, ht + tva, tva});
        sales->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
        int n = 1;
        for (double amount : lines)
            sales->execute("insert into strfaclig (fac_no, fac_lg, fac_cpta, fac_ht) values (?, ?, ?, ?)",
                           {no, QString("%1").arg(n++, 3, 10, QChar('0')), account, amount});
    }
    // Runs the whole chain as one call: select the invoices up to the cutoff, copy them to the
    // work file, post. The transfer is handed no invoice numbers, so the copy has to be made
    // before run().
    GvRunResult post(const QString& cutoff) {
        QStringList numbers;
        // The inner block closes the cursor on sales before copyToWorkFile reads the same
        // database.
        const Selection s = gvInvoiceSelection(cutoff);
        {
            db::Cursor c(sales, s.sql, s.params);
            while (c.next()) numbers << c.text("fac_no");
        }
        auto work = openTransferWorkFile();
        copyToWorkFile(*sales, *work, numbers);
        GvTransfer t(gl_chemin, accountingFolder, "EUR");
        return t.run();
    }
    // Reads the mark from the sales database, not from the work copy, so it shows that the
    // transfer carried the mark back to the original invoice.
    QString mark(const QString& no) {
        return sales->scalar("select fac_cpt from strfacent where fac_no = ? and fac_lg = 'ENT'", {no}).toString();
    }
    // The condition is pasted into the SQL as it stands, so it must be a complete expression; "1 =
    // 1" counts the whole table.
    int gvEntries(const QString& where) { return gvCompta->scalar("select count(*) from strecrit where " + where).toInt(); }
    db::DatabasePtr sales, gvCompta;
    QString accountingFolder;
};

} // namespace

// Three invoices post three entries each: customer, VAT and one sales account. Invoice 000010
// takes piece 58 after the existing 57, and 000012, also in April, takes 59. The mark separates
// the two ways of posting nothing: without lines gives T, unbalanced stays N.
TEST_F(GvRun, PiecesFollowTheMonthsHighestNumberAndInvoicesAreMarked) {
    gvCompta->execute("insert into strecrit (mvt_num, mvt_pie, mvt_mvt, tri_mvt) values ('02', 57, 1, '20080403')");
    invoice("000010", "20080410", 100, 20, {100});
    invoice("000011", "20080502", 100, 20, {60, 40});
    invoice("000012", "20080411", -100, -20, {-100});
    invoice("000013", "20080412", 100, 20, {});        // no line: marked, nothing posted
    // The lines give credits of 150 + 20 = 170 against a customer debit of 120, a gap of 50.
    invoice("000014", "20080413", 100, 20, {150});     // unbalanced: listed, not marked
    const GvRunResult r = post("20080531");
    EXPECT_EQ(r.posted, 3);
    EXPECT_EQ(r.unbalanced, 1);
    EXPECT_EQ(r.withoutLines, 1);
    EXPECT_EQ(mark("000010"), "T");
    EXPECT_EQ(mark("000013"), "T");
    EXPECT_EQ(mark("000014"), "N");

    // The worked example: customer debit, VAT and sales credits.
    db::Cursor c(gvCompta, "select mvt_pie, mvt_mvt, mvt_cpt, mvt_cod, mvt_mon, mvt_d, mvt_c, mvt_let, mvt_ana1, mvt_bqe "
                           "from strecrit where mvt_lib = 'FACTURE No 000010/CAFE DE LA' order by mvt_mvt");
    // Chained arg() calls fill the lowest-numbered markers still left, so the calls must stay in
    // column order.
    QStringList rows;
    while (c.next())
        rows << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                    .arg(c.number(0))
                    .arg(c.number(1))
                    .arg(c.text(2), c.text(3))
                    .arg(c.number(4))
                    .arg(c.text(5), c.text(6), c.text(7), c.text(8));
    // mvt_mon holds the number, while mvt_d and mvt_c hold it as text with a leading space, "
    // 120"; the side not used is empty.
    EXPECT_EQ(rows, QStringList({"58|1|411000123|D|120| 120|| |000", "58|2|445710100|C|20|| 20| |000",
                                 "58|3|706000000|C|100|| 100| |000"}));
    // The credit note mirrors it; the next piece of April follows, May starts at 1.
    EXPECT_EQ(gvEntries("mvt_lib like 'AVOIR   No 000012%' and mvt_pie = 59 and mvt_mvt = 1 and mvt_cod = 'C'"), 1);
    // Lines of 60 and 40 on the same account make a single entry of 100.
    EXPECT_EQ(gvEntries("mvt_lib like '%000011%' and mvt_pie = 1 and mvt_cpt = '706000000' and mvt_mon = 100"), 1);
    EXPECT_EQ(gvEntries("mvt_lib like '%000014%'"), 0);

    // A second run finds only the unbalanced invoice again and posts nothing twice.
    const GvRunResult again = post("20080531");
    // Invoice 000014 still carries N and is picked up again. The count stays at the seeded entry
    // plus 3 pieces of 3 entries.
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(again.unbalanced, 1);
    EXPECT_EQ(gvEntries("1 = 1"), 1 + 9);
}

// The copy follows the list of numbers it is given and returns the count of invoices, 2 here, not
// the 4 lines that come with them. It also has to empty strecrit, or entries of an earlier run
// would remain among the new ones.
TEST_F(GvRun, WorkCopyHoldsOnlyTheChosenInvoicesAndTheirLines) {
    invoice("000010", "20080410", 100, 20, {100});
    invoice("000011", "20080410", 100, 20, {100});
    invoice("000012", "20080410", 100, 20, {100});
    sales->execute("update strfacent set fac_cpt = 'T' where fac_no = '000011'");
    auto work = openTransferWorkFile();
    work->execute("insert into strecrit (mvt_num) values ('02')");   // left by an earlier run
    EXPECT_EQ(copyToWorkFile(*sales, *work, {"000010", "000012"}), 2);
    EXPECT_EQ(work->scalar("select count(*) from strfacent").toInt(), 2);
    EXPECT_EQ(work->scalar("select count(*) from strfaclig").toInt(), 4);   // lines 000 and 001 of each
    EXPECT_EQ(work->scalar("select count(*) from strfaclig where fac_no = '000011'").toInt(), 0);
    EXPECT_EQ(work->scalar("select count(*) from strecrit").toInt(), 0);
}

// Entry 0 is the customer, entries 1 to 4 come from the header (2, then 1, then 3 + 4, then 5) and
// the sales groups follow. These amounts total 30 against a ttc of 10, so this case says nothing
// about balance, only about order, accounts and grouping.
TEST(GvPiece, HeaderAmountsDepositsAndRounding) {
    PostingAccounts acc;
    acc.byCode = {{"1", "445710100"}, {"2", "445710200"}, {"6", "708800000"}, {"D", "665000000"}};
    const PostingContext ctx{"GV", "EUR", "665000000"};
    data::DocumentHeader h;
    h.number = "000001";
    h.currency = "EUR";
    h.ht = Money(0);                 // zero: posted as a credit note
    h.ttc = Money::fromText("10");
    h.surcharge = Money(2);
    h.surchargeVat = Money(1);
    h.tv2 = Money(3);
    h.levyVat = Money(4);
    h.depositsCharged = Money(5);
    data::DocumentLine l1, l2, l3;
    l1.account = "7060";
    l1.ht = Money(10);
    l2.account = "706000000";
    l2.ht = Money(5);
    l3.account = "707";
    l3.ht = Money();                 // Null: read as 0, passed over
    const Piece p = buildGvPiece(ctx, acc, h, {l1, l2, l3});
    ASSERT_EQ(p.entries.size(), 6u);
    EXPECT_TRUE(p.label.startsWith("AVOIR   No "));
    EXPECT_EQ(p.entries[0].side, "C");
    EXPECT_EQ(p.entries[1].account, "708800000");
    EXPECT_EQ(p.entries[2].account, "445710200");
    EXPECT_EQ(p.entries[3].amount, Money(7));      // fac_tv2 + fac_ffa
    EXPECT_EQ(p.entries[4].account, "419600000");
    EXPECT_EQ(p.entries[5].account, "706000000");  // "7060" completed, grouped with the next line
    EXPECT_EQ(p.entries[5].amount, Money(15));
}

// With 10 % off, each group is 0.135 and would round to 0.14, 0.28 together for a base of 0.27.
// The extra cent must come off a sales group, so that 0.27 + 0.05 of VAT equals the customer's
// 0.32. Which group gives it up is left open here.
TEST(GvPiece, DiscountedGroupsRoundingApartLeaveTheCustomerLineAtTheTotal) {
    PostingAccounts acc;
    acc.byCode = {{"1", "445710100"}};
    const PostingContext ctx{"GV", "EUR", "665000000"};
    data::DocumentHeader h;
    h.number = "000001";
    h.currency = "EUR";
    h.discount = 10;
    h.ht = Money::fromText("0.27");
    h.tv1 = Money::fromText("0.05");
    h.ttc = Money::fromText("0.32");
    data::DocumentLine l1, l2;
    l1.account = "706000000";
    l1.ht = Money::fromText("0.15");
    l2.account = "707000000";
    l2.ht = Money::fromText("0.15");
    const Piece p = buildGvPiece(ctx, acc, h, {l1, l2});
    ASSERT_EQ(p.entries.size(), 4u);
    EXPECT_EQ(p.entries[0].amount, Money::fromText("0.32"));
    EXPECT_EQ(p.entries[2].amount + p.entries[3].amount, Money::fromText("0.27"));
    EXPECT_EQ(p.debit(), p.credit());
}

namespace {

// Keeps the notes (bontrs.mdb) and the accounting database open for the checks. The one article,
// VIS in colour 000, has a cost of 1.25, from which the expected amounts are worked out.
class NotesRun : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        notes = db::Database::open(dataDir() + "bontrs.mdb");
        compta = db::Database::open(dataDir() + "compta.mdb");
        auto zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        zendaro->execute("insert into strarticle (ref_art, col_art, cpte_art, dpr_eur) values ('VIS', '000', '603700000', 1.25)");
    }
    void note(const QString& no, const QString& datf, const QVariant& mark,
              std::vector<std::tuple<QString, QString, QString, QVariant>> lines) {
        notes->execute("insert into strfacent (fac_no, fac_lg, fac_datf, fac_cpt) values (?, 'ENT', ?, ?)", {no, datf, mark});
        notes->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
        int n = 1;
        for (auto& [art, depd, depa, qte] : lines)
            notes->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_depd, fac_depa, fac_qtel) "
                           "values (?, ?, ?, '000', ?, ?, ?)",
                           {no, QString("%1").arg(n++, 3, 10, QChar('0')), art, depd, depa, qte});
    }
    QString mark(const QString& no) {
        return notes->scalar("select fac_cpt from strfacent where fac_no = ? and fac_lg = 'ENT'", {no}).toString();
    }
    db::DatabasePtr notes, compta;
};

} // namespace

TEST_F(NotesRun, PostsJournal17AndMarksTheNotes) {
    // The first line alone posts: 10 x 1.25 = 12.5. The second goes to a place without the DEP
    // prefix, the third has an unknown article and the fourth has no quantity.
    note("000001", "20080410", "N", {{"VIS", "DEP045", "DEP072", 10}, {"VIS", "DEP045", "MAG072", 3},
                                     {"NONE", "DEP045", "DEP072", 2}, {"VIS", "DEP045", "DEP072", 0}});
    note("000002", "20080415", "N", {{"VIS", "DEP072", "DEP045", 4}});
    note("000003", "20080415", "N", {});                       // only line 000: left waiting
    note("000004", "20080301", "N", {{"VIS", "DEP045", "DEP072", 1}});   // before April 2008
    note("000005", "20080416", QVariant(), {{"VIS", "DEP045", "DEP072", 1}});   // no mark: never selected
    note("000006", "20080417", "N", {{"VIS", "XXX045", "DEP072", 1}});   // nothing to post: marked
    // The four are 000001, 000002, 000003 and 000006, which the summary below splits into 2
    // posted, 1 marked only and 1 without lines.
    EXPECT_EQ(countTransferNotes(gl_chemin, "20080430"), 4);
    const NotesSummary s = postTransferNotes(gl_chemin, "20080430");
    EXPECT_EQ(s.posted, 2);
    EXPECT_EQ(s.markedOnly, 1);
    EXPECT_EQ(s.withoutLines, 1);
    EXPECT_EQ(mark("000001"), "T");
    EXPECT_EQ(mark("000003"), "N");
    EXPECT_EQ(mark("000004"), "N");
    EXPECT_EQ(mark("000006"), "T");

    db::Cursor c(compta, "select mvt_num, mvt_pie, mvt_mvt, mvt_lib, mvt_cpt, mvt_mon, mvt_cod, mvt_d, mvt_c, mvt_ana1, "
                         "dte_mvt from strecrit order by mvt_pie, mvt_mvt");
    QStringList rows;
    while (c.next())
        rows << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                    .arg(c.text(0))
                    .arg(c.number(1))
                    .arg(c.number(2))
                    .arg(c.text(3), c.text(4))
                    .arg(c.number(5))
                    .arg(c.text(6), c.text(7), c.text(8), c.text(9), c.text(10));
    // The destination is debited and the origin credited, on the same account; mvt_ana1 tells them
    // apart by the depot number without its leading zero. Note 000002 goes the other way, so 45
    // and 72 change sides for 4 x 1.25 = 5.
    EXPECT_EQ(rows, QStringList({"17|1|1|BT 000001 - VIS/000|603700000|12.5|D| 12.5||72|10/04/2008",
                                 "17|1|2|BT 000001 - VIS/000|603700000|12.5|C|| 12.5|45|10/04/2008",
                                 "17|2|1|BT 000002 - VIS/000|603700000|5|D| 5||45|15/04/2008",
                                 "17|2|2|BT 000002 - VIS/000|603700000|5|C|| 5|72|15/04/2008"}));
    // Line marks and accounts.
    EXPECT_EQ(notes->scalar("select fac_cpta || '/' || fac_cpt from strfaclig where fac_no = '000001' and fac_lg = '002'")
                  .toString(),
              "999999999/T");
    // The unknown article leaves its line at N although the note's header is T, whereas the line
    // to MAG072 above is marked T. Both get the account 999999999.
    EXPECT_EQ(notes->scalar("select fac_cpta || '/' || fac_cpt from strfaclig where fac_no = '000001' and fac_lg = '003'")
                  .toString(),
              "999999999/N");
    // Nothing is posted twice.
    EXPECT_EQ(postTransferNotes(gl_chemin, "20080430").posted, 0);
    // Still two notes of two entries. Note 000003 is selected again, as it kept its N, but has
    // nothing to post.
    EXPECT_EQ(compta->scalar("select count(*) from strecrit").toInt(), 4);
}
