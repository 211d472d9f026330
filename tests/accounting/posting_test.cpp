/*
 * Exercises InvoiceTransfer from vente.mdb to the strecrit table of compta.mdb, with article
 * accounts read from zendaro.mdb. Invoices are inserted by SQL, selected by cut-off date and mark,
 * and handed to run() as a list of numbers; the tests then compare the run's summary, the entries
 * and the marks. The three must agree: a posted invoice has a whole piece and a changed mark,
 * while one that is refused, unbalanced or interrupted has neither. The last tests cover the IR
 * edition, which keeps a single transfer in strecrit, and documents written through the data
 * records.
 */
#include "accounting/posting.h"
#include "data/documents.h"
#include "support/fixture.h"

#include "platform/db/cursor.h"
#include "shell/globals.h"

using namespace accounting;
using vb::Money;

namespace {

// Keeps the three databases open beside the ones the transfer opens for itself, so the checks read
// what was really stored.
class PostingRun : public testing_support::AppFixture {
protected:
    // Each article has different values in cpt_art and cpte_art, so an entry on a 7069 or 7079
    // account would show that the wrong column was read. ART1 holds the short form "7061", which
    // has to be completed to 706100000.
    void SetUp() override {
        AppFixture::SetUp();
        sales = db::Database::open(dataDir() + "vente.mdb");
        compta = db::Database::open(dataDir() + "compta.mdb");
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        zendaro->execute("insert into strarticle (ref_art, col_art, cpt_art, cpte_art) values ('ART1', '000', '7061', '7069')");
        zendaro->execute("insert into strarticle (ref_art, col_art, cpt_art, cpte_art) values ('ART2', '000', '707000000', '707900000')");
    }
    void invoice(const QString& no, const QString& datf, const QString& mark, double ht, double tva,
                 std::vector<std::pair<QString, double>> lines, const QString& currency = "EUR") {
        const QString fdat = datf.mid(6, 2) + "/" + datf.mid(4, 2) + "/" + datf.left(4);
        // A null QString is stored as a database null and "" as an empty text. The selection
        // treats the two differently, so the distinction must survive the insert.
        sales->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_datf, fac_fdat, fac_edat, fac_cpt, "
                       "fac_ht, fac_ttc, fac_tv1, fac_sai, fac_eur, fac_esc, fac_rem, fac_port) "
                       "values (?, 'ENT', '000123', 'ATELIERS DURAND', ?, ?, ?, ?, ?, ?, ?, ?, 100000, 0, 0, 0)",
                       {no, datf, fdat, fdat, mark.isNull() ? QVariant() : QVariant(mark), ht, ht + tva, tva, currency});
        sales->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok) values (?, '000', '', '')", {no});
        int n = 1;
        for (auto& [art, amount] : lines)
            sales->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_ht) values (?, ?, ?, '000', ?)",
                           {no, QString("%1").arg(n++, 3, 10, QChar('0')), art, amount});
    }
    QString mark(const QString& no) {
        return sales->scalar("select fac_cpt from strfacent where fac_no = ? and fac_lg = 'ENT'", {no}).toString();
    }
    // The condition is pasted into the SQL unchanged; without one, the whole table is counted.
    int entries(const QString& where = "1 = 1") {
        return compta->scalar("select count(*) from strecrit where " + where).toInt();
    }
    // Does what a user's run does: selects, then posts the numbers found. The edition must be the
    // same in the context, the selection and the marks. The selection is read to its end before
    // run() starts, because posting changes the marks it depends on.
    RunSummary post(const QString& cutoff, const QString& edition = "XA") {
        InvoiceTransfer t(gl_chemin, PostingContext{edition, "EUR", kWaitingAccount});
        Selection s = invoiceSelection(edition, false, cutoff);
        QStringList numbers;
        db::Cursor c(t.sales(), s.sql, s.params);
        while (c.next()) numbers << c.text("fac_no");
        // run() is also given the accepted marks, so that an invoice posted since the list was
        // made can be passed over.
        return t.run(numbers, selectionMarks(edition, false));
    }
    db::DatabasePtr sales, compta, zendaro;
};

} // namespace

// Four invoices are posted, each as customer, VAT and one sales entry. Numbering restarts for
// every pair of journal and month: April gives 1 and 2 in journal 02 and 1 in journal 04, and May
// starts again at 1.
TEST_F(PostingRun, PostsEntriesMarksAndNumbersPiecesPerJournalAndMonth) {
    invoice("000001", "20080410", "N", 100, 20, {{"ART1", 60}, {"ART1", 40}});
    invoice("000002", "20080420", "N", 50, 10, {{"ART2", 50}, {"GONE", 0}});
    invoice("000003", "20080502", "N", 10, 2, {{"NOART", 10}});
    invoice("490001", "20080415", "N", -10, -2, {{"ART2", -10}});
    invoice("000004", "20080430", "N", 0, 0, {});               // total 0: never selected
    invoice("000005", "20080601", "N", 10, 2, {{"ART1", 10}});  // after the cut-off
    const RunSummary s = post("20080531");
    EXPECT_EQ(s.posted, 4);
    EXPECT_EQ(s.unbalanced, 0);
    EXPECT_EQ(mark("000001"), "T");
    EXPECT_EQ(mark("000004"), "N");
    EXPECT_EQ(mark("000005"), "N");

    // Piece numbers: per journal and month.
    db::Cursor c(compta, "select mvt_num, mvt_pie, mvt_mvt, mvt_cpt, mvt_mon, mvt_cod, mvt_d, mvt_c, mvt_lib, tri_bqe "
                         "from strecrit where mvt_mvt = 1 order by tri_mvt");
    QStringList pieces;
    while (c.next()) pieces << c.text(0) + ":" + QString::number(c.number(1));
    // The order is by date: 000001 on the 10th, 490001 on the 15th, 000002 on the 20th, then
    // 000003 in May.
    EXPECT_EQ(pieces, QStringList({"02:1", "04:1", "02:2", "02:1"}));

    // Lines of one account make one entry; the article account is completed.
    EXPECT_EQ(entries("mvt_cpt = '706100000' and mvt_mon = 100 and mvt_cod = 'C' and mvt_c = '100'"), 1);
    // The customer account ends in the customer code 000123, and the label keeps the first ten
    // characters of the name. Here mvt_d has no leading space.
    EXPECT_EQ(entries("mvt_cpt = '411000123' and mvt_lib = 'FACTURE No 000001/ATELIERS D' and mvt_d = '120'"), 1);
    // A line without amount is marked not posted; a missing article posts on the default account.
    EXPECT_EQ(sales->scalar("select fac_cpta from strfaclig where fac_no = '000002' and fac_lg = '002'").toString(), "999999999");
    // NOART is not in strarticle but its line has an amount of 10, so the entry is still made and
    // the piece balances.
    EXPECT_EQ(entries("mvt_cpt = '700000000'"), 1);
    // The credit note of the XA series: journal 04, customer on the credit side.
    EXPECT_EQ(entries("mvt_num = '04' and mvt_mvt = 1 and mvt_cod = 'C' and mvt_mon = 12"), 1);

    // A second run posts nothing new.
    const RunSummary again = post("20080531");
    EXPECT_EQ(again.posted, 0);
    // A posted invoice makes three entries here, because the two ART1 lines are grouped and the
    // line without amount makes none.
    EXPECT_EQ(entries(), 3 + 3 + 3 + 3);
}

// An empty mark becomes T and R becomes F. A null mark and an F are not selected, so they stay as
// they were. Since T and F are both left out of the selection, the second run has nothing to do.
TEST_F(PostingRun, MarksAreExact) {
    invoice("000001", "20080410", "", 100, 20, {{"ART1", 100}});
    invoice("000002", "20080410", "R", 100, 20, {{"ART1", 100}});
    invoice("000003", "20080410", QString(), 100, 20, {{"ART1", 100}});
    invoice("000004", "20080410", "F", 100, 20, {{"ART1", 100}});
    const RunSummary s = post("20080531");
    EXPECT_EQ(s.posted, 2);
    EXPECT_EQ(mark("000001"), "T");
    EXPECT_EQ(mark("000002"), "F");
    // mark() would turn a null into an empty string, so the raw value is tested to prove that
    // nothing was written.
    EXPECT_TRUE(sales->scalar("select fac_cpt from strfacent where fac_no = '000003'").isNull());
    EXPECT_EQ(post("20080531").posted, 0);
}

// A small gap between header and lines goes to the customer line, a large one stops the piece. For
// 000003 the customer gets 100.30 + 20 = 120.30 instead of 120; for 000002 the gap of 5 is
// reported and the built piece is returned in the summary.
TEST_F(PostingRun, UnbalancedPieceIsNotPostedAndTheInvoiceStaysSelectable) {
    invoice("000001", "20080410", "N", 100, 20, {{"ART1", 100}});
    // Lines worth 5.00 more than the header: not absorbed.
    invoice("000002", "20080411", "N", 100, 20, {{"ART1", 105}});
    // Lines 0.30 above the header: the customer line absorbs it.
    invoice("000003", "20080412", "N", 100, 20, {{"ART1", 100.30}});
    const RunSummary s = post("20080531");
    EXPECT_EQ(s.posted, 2);
    EXPECT_EQ(s.unbalanced, 1);
    ASSERT_EQ(s.unbalancedPieces.size(), 1u);
    EXPECT_EQ(s.unbalancedPieces[0].invoice, "000002");
    EXPECT_EQ(s.unbalancedPieces[0].entries.size(), 3u);
    EXPECT_EQ(mark("000002"), "N");
    EXPECT_EQ(entries("mvt_lib like '%000002%'"), 0);
    // The text amount uses a decimal comma and drops the final zero.
    EXPECT_EQ(entries("mvt_mvt = 1 and mvt_mon = 120.3 and mvt_d = '120,3'"), 1);
    // The next piece of the month follows without a gap.
    EXPECT_EQ(entries("mvt_lib like '%000003%' and mvt_pie = 2"), 3);
    // Invoice 000002 still carries N, so it is found and reported again.
    EXPECT_EQ(post("20080531").unbalanced, 1);
}

TEST_F(PostingRun, TheCustomerLineIsTheInvoiceTotalWhenTheDiscountedGroupsRoundApart) {
    // Two lines of 0,15 on two sales accounts, 10 % off the document: each
    // group is 0,135, rounded to 0,14, for a base of 0,27 on the invoice.
    invoice("000001", "20080410", "N", 0.27, 0.05, {{"ART1", 0.15}, {"ART2", 0.15}});
    // The same amounts with the sign reversed, to check that rounding treats a credit note as the
    // mirror of an invoice.
    invoice("490001", "20080410", "N", -0.27, -0.05, {{"ART1", -0.15}, {"ART2", -0.15}});
    // Without a discount the gap is the header's and stays on the customer.
    invoice("000002", "20080411", "N", 0.27, 0.05, {{"ART1", 0.14}, {"ART2", 0.14}});
    // A gap wider than the groups' rounding (0,08) is the header's too.
    invoice("000003", "20080412", "N", 0.20, 0.05, {{"ART1", 0.15}, {"ART2", 0.15}});
    // 000002 is left out on purpose of the case: without a discount, its gap of one cent is not
    // caused by rounding the groups.
    sales->execute("update strfacent set fac_rem = 10 where fac_no in ('000001', '490001', '000003')");
    const RunSummary s = post("20080531");
    EXPECT_EQ(s.posted, 4);
    EXPECT_EQ(s.unbalanced, 0);   // the credit note is posted too
    // Joins side and amount of every matching entry, as in "D0.32". A second entry on the same
    // account would appear after a space and fail the comparison.
    const auto amount = [&](const QString& invoice, const QString& account) {
        return compta->scalar("select group_concat(mvt_cod || mvt_mon, ' ') from strecrit where mvt_lib like ? and "
                              "mvt_cpt = ?",
                              {"%" + invoice + "%", account})
            .toString();
    };
    // Amounts are stored positive on both documents and the side alone carries the direction. The
    // extra cent comes off the first sales account, 0.13 against 0.14.
    for (const char* no : {"000001", "490001"}) {
        const bool credit = QString(no) == "490001";
        EXPECT_EQ(amount(no, "411000123"), credit ? "C0.32" : "D0.32") << no;
        EXPECT_EQ(amount(no, "706100000"), credit ? "D0.13" : "C0.13") << no;
        EXPECT_EQ(amount(no, "707000000"), credit ? "D0.14" : "C0.14") << no;
    }
    // The groups keep 0.14 each, so the customer takes 0.28 + 0.05 = 0.33 rather than the header's
    // 0.32.
    EXPECT_EQ(amount("000002", "411000123"), "D0.33");
    EXPECT_EQ(amount("000002", "706100000"), "C0.14");
    // The groups total 0.28 against a base of 0.20. They are left alone and the customer again
    // gets 0.28 + 0.05 = 0.33, where the header says 0.25.
    EXPECT_EQ(amount("000003", "411000123"), "D0.33");
    EXPECT_EQ(amount("000003", "706100000"), "C0.14");
}

// Two kinds of failure behave differently. An invoice that cannot be converted is listed in
// refused and the run goes on to 000003; a database error leaves run() as an exception. In both
// cases the invoice keeps its N and has no entry.
TEST_F(PostingRun, AFailingInvoiceLeavesNoPartialPieceAndNoMark) {
    invoice("000001", "20080410", "N", 100, 20, {{"ART1", 100}});
    invoice("000002", "20080411", "N", 100, 20, {{"ART1", 100}}, "USD");   // no rate in another currency
    sales->execute("update strfacent set fac_eur = 0 where fac_no = '000002'");
    invoice("000003", "20080412", "N", 100, 20, {{"ART1", 100}});
    const RunSummary s = post("20080531");
    EXPECT_EQ(s.posted, 2);
    ASSERT_EQ(s.refused.size(), 1);
    EXPECT_TRUE(s.refused[0].contains("000002"));
    EXPECT_EQ(mark("000002"), "N");
    EXPECT_EQ(entries("mvt_lib like '%000002%'"), 0);

    // A database failure in the middle of an invoice rolls the whole invoice back.
    invoice("000004", "20080413", "N", 100, 20, {{"ART1", 100}});
    // Failing on the third entry means the customer and VAT entries have already been inserted, so
    // the rollback has something to undo. The trigger stays in place, which is why this part comes
    // last.
    compta->execute("create trigger fail before insert on strecrit when new.mvt_mvt = 3 "
                    "begin select raise(abort, 'disque plein'); end");
    EXPECT_THROW(post("20080531"), db::RuntimeError);
    EXPECT_EQ(entries("mvt_lib like '%000004%'"), 0);
    // The mark and the entries are in different databases, so both are checked after the failure.
    EXPECT_EQ(mark("000004"), "N");
}

TEST_F(PostingRun, IrEditionKeepsOnlyTheLastTransfer) {
    invoice("000001", "20080410", "N", 100, 20, {{"ART1", 100}});
    post("20080531", "IR");
    invoice("000002", "20080411", "N", 100, 20, {{"ART1", 100}});
    InvoiceTransfer t(gl_chemin, PostingContext{"IR", "EUR", kWaitingAccount});
    // Emptying the table before the run also restarts the numbering: 000002 gets piece 1, not 2.
    t.clearEntries();
    t.run({"000002"}, selectionMarks("IR", false));
    EXPECT_EQ(entries(), 3);
    EXPECT_EQ(entries("mvt_lib like '%000002%' and mvt_pie = 1"), 3);
}

TEST_F(PostingRun, IrTransferThatPostsNothingKeepsTheLastTransfer) {
    // Workstation A posted 000001; B still lists it. B's transfer finds it
    // posted: the entries of A's transfer, not yet exported, stay.
    invoice("000001", "20080410", "N", 100, 20, {{"ART1", 100}});
    InvoiceTransfer a(gl_chemin, PostingContext{"IR", "EUR", kWaitingAccount});
    // Unlike clearEntries(), this deletes nothing yet: the old entries go when the first invoice
    // is really posted.
    a.clearEntriesAtFirstPosting();
    EXPECT_EQ(a.run({"000001"}, selectionMarks("IR", false)).posted, 1);
    EXPECT_EQ(entries(), 3);
    struct Case {
        const char* name;
        QStringList numbers;
        int posted;
        int entriesAfter;
        const char* kept;   // the invoice whose entries are there after
    };
    invoice("000002", "20080411", "N", 100, 20, {{"ART1", 100}});
    invoice("000003", "20080412", "N", 100, 20, {{"ART1", 150}});   // does not balance
    // The cases share one database and run in this order. The first two must leave A's entries in
    // place; the third skips 000001 and 000003, posts 000002 and thereby replaces them.
    const Case cases[] = {
        {"all posted meanwhile", {"000001"}, 0, 3, "000001"},
        {"unbalanced only", {"000003"}, 0, 3, "000001"},
        {"a new invoice", {"000001", "000003", "000002"}, 1, 3, "000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceTransfer b(gl_chemin, PostingContext{"IR", "EUR", kWaitingAccount});
        b.clearEntriesAtFirstPosting();
        EXPECT_EQ(b.run(c.numbers, selectionMarks("IR", false)).posted, c.posted);
        EXPECT_EQ(entries(), c.entriesAfter);
        // The first % is literal and %1 is the marker, so the pattern becomes '%000001%'. Piece 1
        // shows that the old entries were gone before the new piece was numbered.
        EXPECT_EQ(entries(QStringLiteral("mvt_lib like '%%1%' and mvt_pie = 1").arg(c.kept)), 3);
    }
    // Two invoices of one transfer: both kept, numbered on.
    invoice("000004", "20080413", "N", 100, 20, {{"ART1", 100}});
    invoice("000005", "20080414", "N", 100, 20, {{"ART1", 100}});
    InvoiceTransfer c(gl_chemin, PostingContext{"IR", "EUR", kWaitingAccount});
    c.clearEntriesAtFirstPosting();
    // The table is cleared once per transfer, not once per invoice: 000002's entries disappear,
    // then 000004 and 000005 add three each.
    EXPECT_EQ(c.run({"000004", "000005"}, selectionMarks("IR", false)).posted, 2);
    EXPECT_EQ(entries(), 6);
    EXPECT_EQ(entries("mvt_lib like '%000005%' and mvt_pie = 2"), 3);
}

// A document written through the document record is posted from it: its
// dates in both stored forms, its amounts exact to the cent.
TEST_F(PostingRun, PostsADocumentWrittenThroughTheRecord) {
    data::DocumentHeader h;
    h.number = "000007";
    h.customer = "000123";
    h.name = "ATELIERS DURAND";
    h.date = QDate(2008, 4, 10);
    h.dueDate = QDate(2008, 5, 10);
    h.mark = "N";
    h.currency = "EUR";
    h.rate = 100000;
    h.ht = Money::fromText("100,01");
    h.tv1 = Money::fromText("20");
    h.ttc = Money::fromText("120,01");
    std::vector<data::DocumentLine> lines(3);
    const char* numbers[] = {"000", "001", "002"};
    const char* amounts[] = {"0", "33,34", "66,67"};
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].number = h.number;
        lines[i].line = numbers[i];
        lines[i].article = i ? QStringLiteral("ART1") : QString();
        lines[i].colour = QStringLiteral("000");
        lines[i].ht = Money::fromText(amounts[i]);
    }
    {
        // The block ends the transaction before post() opens its own access to the same database.
        db::Transaction t(*sales);
        data::writeDocumentHeader(*sales, h);
        data::writeDocumentLines(*sales, lines);
        t.commit();
    }
    const RunSummary s = post("20080430");
    EXPECT_EQ(s.posted, 1);
    EXPECT_EQ(mark("000007"), "T");
    EXPECT_EQ(entries("mvt_cpt = '706100000' and mvt_c = '100,01' and dte_mvt = '10/04/2008' and "
                      "dech_mvt = '10/05/2008' and tri_mvt = '20080410'"),
              1);
    EXPECT_EQ(data::readDocumentLines(*sales, "000007").at(1).account, "706100000");
}
