/*
 * Tests follow a bill of exchange from the invoice that creates it, through edits and the bank
 * remittance, to its printing and cancellation. The usual path puts rows into strtraite, runs
 * createRemittance, then compares three things: the result it returns, the marks on the rows and
 * the lines read back from the bank file. Rows and file have to agree: trt_edit, trt_cpt and
 * trt_ref say which bills are remitted, while the file holds the lines of the latest remittance
 * written to it. Order therefore matters in the tests that create several remittances, because a
 * later one replaces the file of an earlier one.
 */
#include "finance/bills/bill_prints.h"
#include "finance/bills/bills.h"
#include "platform/db/db.h"
#include "support/fixture.h"
#include "finance/bill_testdata.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace finance;

namespace {

// Gives each test its own open vente database and short forms of the shared bill helpers, so that
// a test body shows just the values that matter to it.
class Remittance : public testing_support::AppFixture {
protected:
    // The base class goes first, since the database is opened under the data folder that the
    // fixture provides.
    void SetUp() override {
        AppFixture::SetUp();
        vente = db::Database::open(dataDir() + "vente.mdb");
    }
    // This member hides the free function of the same name, hence the qualified call inside. It
    // passes all the arguments on, so the defaults that count in these tests are the ones written
    // here.
    void addBill(const QString& fact, const QString& cde, double ttc, const QString& ech = "05/03/2008",
                 const QString& lcr = "L", const QString& edit = "N") {
        bill_testdata::addBill(*vente, fact, cde, ttc, ech, lcr, edit);
    }
    QString field(const QString& fact, const QString& f) { return bill_testdata::billField(*vente, fact, f); }
    // The settings are returned by value: a test may change its copy, as the failed file test does
    // with filePath, without touching another test's.
    RemittanceSettings settings(BankFileKind k) {
        RemittanceSettings s = remittanceSettings(k);
        return s;
    }
    db::DatabasePtr vente;
};

} // namespace

// Bills 1 to 3 are the ones to remit; each of the others differs in one respect that should keep
// it out: a negative amount, another due date, another trt_lcr, or an X already in trt_edit.
TEST_F(Remittance, RunWritesTheFileAndMarksTheBillsTogether) {
    for (BankFileKind k : {BankFileKind::VK, BankFileKind::GV}) {
        // The second pass uses the same invoice numbers, so it has to start from an empty table;
        // otherwise field() could read a row marked by the pass before.
        vente->execute("DELETE FROM strtraite");
        addBill("000001", "000010", 100.00);
        addBill("000002", "000010", 20.00);
        addBill("000003", "000020", 50.00);
        addBill("000004", "000030", -30.00);   // a credit alone: no record
        addBill("000005", "000040", 10.00, "06/03/2008");
        addBill("000006", "000050", 10.00, "05/03/2008", "T");
        addBill("000007", "000060", 10.00, "05/03/2008", "L", "X");
        RemittanceSettings s = settings(k);
        RemittanceResult r = createRemittance(vente, s, 1, "05/03/2008", "REM01", QDate(2008, 3, 1));
        // In cents: 100.00 + 20.00 + 50.00 = 170.00, so 17000. The credit of 30.00 is not
        // deducted.
        EXPECT_EQ(r.records.totalCents, 17000);
        EXPECT_EQ(r.billsMarked, 3);
        // Only the credit counts as left out. Bills 5 to 7 were never candidates for this
        // remittance and are not reported.
        EXPECT_EQ(r.billsLeftOut, 1);
        for (const char* f : {"000001", "000002", "000003"}) {
            EXPECT_EQ(field(f, "trt_edit"), "X");
            EXPECT_EQ(field(f, "trt_cpt"), "A");
            EXPECT_EQ(field(f, "trt_ref"), "REM01");
            // Each bill carries the total of the whole remittance in cents, not its own amount.
            EXPECT_EQ(field(f, "trt_tot").toDouble(), 17000);
            EXPECT_EQ(field(f, "trt_jal"), "04");
        }
        // The two kinds treat the credit differently: VK sets trt_edit to X although the bill has
        // no record, GV leaves it at N. With both, trt_cpt is N and not A, which tells it apart
        // from a remitted bill.
        EXPECT_EQ(field("000004", "trt_edit"), k == BankFileKind::VK ? "X" : "N");
        EXPECT_EQ(field("000004", "trt_cpt"), "N");
        EXPECT_EQ(field("000005", "trt_edit"), "N");
        EXPECT_EQ(field("000006", "trt_edit"), "N");
        QStringList lines = readBankFile(bankFilePath(s));
        EXPECT_EQ(lines, r.records.lines);
        // An opening line, one line for customer 000010 (120.00 from two bills), one for 000020
        // (50.00) and a total line.
        EXPECT_EQ(lines.size(), 4);
    }
}

// The marks must not run ahead of the file: a bill marked as remitted without a file would never
// reach the bank, and later remittances would pass over it.
TEST_F(Remittance, AFailedFileLeavesTheBillsUnmarked) {
    addBill("000001", "000010", 100.00);
    RemittanceSettings s = settings(BankFileKind::VK);
    // The bank file's folder cannot be made: a plain file stands in its way.
    QFile blocker(localDir() + "/c/blocker");
    // Opening a file for writing creates the file but not its folder, so the folder has to exist
    // first.
    QDir().mkpath(localDir() + "/c");
    // Without the blocker the remittance could succeed and the checks below would mean nothing, so
    // the test stops here if it cannot be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s.filePath = "c:\\blocker\\LCRVOSKEL";
    EXPECT_ANY_THROW(createRemittance(vente, s, 0, "05/03/2008", "REM01", QDate(2008, 3, 1)));
    EXPECT_EQ(field("000001", "trt_edit"), "N");
    EXPECT_EQ(field("000001", "trt_cpt"), "");
    EXPECT_EQ(field("000001", "trt_ref"), "");
}

// In cents, ten bills of 999999999.99 make 999999999990. Adding 9 gives 999999999999, twelve
// digits; adding 10 gives 1000000000000, which is thirteen.
TEST_F(Remittance, ATotalWiderThanItsZoneIsRefusedWithNothingMarked) {
    RemittanceSettings s = settings(BankFileKind::VK);
    // Ten of the largest bills and 0,09 fill the twelve digits of the VK
    // zone; with 0,10 the total no longer fits.
    int n = 0;
    // The counter n runs on from one call to the next: the first due date gets invoices 000001 to
    // 000011, the second 000012 to 000022. The last of each batch is the small extra amount, for a
    // second customer.
    auto bills = [&](const QString& due, double extra) {
        for (int i = 0; i < 10; ++i) addBill(QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')), "000010", 999999999.99, due);
        addBill(QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')), "000020", extra, due);
    };
    bills("05/03/2008", 0.09);
    bills("06/03/2008", 0.10);
    const RemittanceResult r = createRemittance(vente, s, 0, "05/03/2008", "REM01", QDate(2008, 3, 1));
    // In a VK line the amount takes twelve characters from offset 102, counted from zero; in the
    // last line it is the total.
    EXPECT_EQ(r.records.lines.back().mid(102, 12), "999999999999");
    EXPECT_ANY_THROW(createRemittance(vente, s, 0, "06/03/2008", "REM02", QDate(2008, 3, 1)));
    // The first and the last bill of the refused batch stand for the whole: neither has been
    // marked.
    EXPECT_EQ(field("000012", "trt_edit"), "N");
    EXPECT_EQ(field("000022", "trt_cpt"), "");
    // The refusal comes before the file is touched, so the lines of REM01 are still there.
    EXPECT_EQ(readBankFile(bankFilePath(s)), r.records.lines);
}

// REMB is created first and REMA second, so the file belongs to REMA when the cancellations begin.
TEST_F(Remittance, CancellationResetsOnlyThatRemittance) {
    addBill("000001", "000010", 100.00);
    addBill("000002", "000020", 50.00);
    addBill("000003", "000030", 10.00, "06/03/2008");
    RemittanceSettings s = settings(BankFileKind::GV);
    createRemittance(vente, s, 0, "06/03/2008", "REMB", QDate(2008, 3, 1));
    createRemittance(vente, s, 0, "05/03/2008", "REMA", QDate(2008, 3, 1));
    // The flag starts at the opposite of the expected value, so the check passes only if the call
    // really sets it.
    bool emptied = false;
    // The return value is the number of bills reset: the two due on 05/03/2008.
    EXPECT_EQ(cancelRemittance(vente, s, "05/03/2008", "REMA", &emptied), 2);
    EXPECT_TRUE(emptied);
    EXPECT_EQ(field("000001", "trt_edit"), "N");
    EXPECT_EQ(field("000001", "trt_cpt"), "");
    EXPECT_EQ(field("000001", "trt_tot").toDouble(), 0);
    EXPECT_EQ(field("000003", "trt_edit"), "X");   // the other remittance keeps its state
    EXPECT_EQ(field("000003", "trt_cpt"), "A");
    // A second cancellation finds no bill left under this reference and returns 0. The flag
    // argument may be omitted.
    EXPECT_EQ(cancelRemittance(vente, s, "05/03/2008", "REMA"), 0);
    // Cancelling the older remittance keeps the file of a later one.
    createRemittance(vente, s, 0, "05/03/2008", "REMC", QDate(2008, 3, 1));
    // Bills 1 and 2 went back to N, so REMC could take them again and its lines now fill the file.
    // REMB resets its single bill and has to leave that file alone.
    EXPECT_EQ(cancelRemittance(vente, s, "06/03/2008", "REMB", &emptied), 1);
    EXPECT_FALSE(emptied);
    // Four lines again: the opening line, two customers and the total.
    EXPECT_EQ(readBankFile(bankFilePath(s)).size(), 4);
}

// Both remittances share kind and due date, so a matching due date is not enough to decide that
// the file belongs to the one being cancelled.
TEST_F(Remittance, VkCancellationKeepsTheFileOfALaterRemittanceOfTheSameDueDate) {
    RemittanceSettings s = settings(BankFileKind::VK);
    addBill("000001", "000010", 100.00);
    createRemittance(vente, s, 0, "05/03/2008", "REMA", QDate(2008, 3, 1));
    // A bill of the same due date written afterwards goes into a second remittance.
    addBill("000002", "000020", 50.00);
    // Bill 1 is already marked, so REMB takes bill 2 alone. Its lines are kept to compare with the
    // file after REMA is cancelled.
    const QStringList later = createRemittance(vente, s, 0, "05/03/2008", "REMB", QDate(2008, 3, 2)).records.lines;
    bool emptied = true;
    EXPECT_EQ(cancelRemittance(vente, s, "05/03/2008", "REMA", &emptied), 1);
    EXPECT_FALSE(emptied);
    EXPECT_EQ(readBankFile(bankFilePath(s)), later);
    EXPECT_EQ(field("000002", "trt_cpt"), "A");
    // Now the file does belong to the cancelled remittance, and it is emptied.
    EXPECT_EQ(cancelRemittance(vente, s, "05/03/2008", "REMB", &emptied), 1);
    EXPECT_TRUE(emptied);
}

// saveBillCell returns the text of the refusal, or no value when the change was taken; has_value()
// being true therefore means refused.
TEST_F(Remittance, ARemittedBillRefusesChangesFromGridsAndEntry) {
    addBill("000001", "000010", 100.00);
    addBill("000002", "000020", 50.00, "07/03/2008");
    // Only bill 1 is due on this date. Bill 2, due on 07/03/2008, stays waiting and serves for the
    // second half of the test.
    createRemittance(vente, settings(BankFileKind::VK), 0, "05/03/2008", "R", QDate(2008, 3, 1));
    EXPECT_TRUE(saveBillCell(vente, "000001", "trt_ttc", "1").has_value());
    EXPECT_TRUE(saveBillCell(vente, "000001", "trt_ech", "01/01/2009").has_value());
    // The OK mark in trt_mon is the change that a remitted bill still accepts; releaseOkMarks
    // below turns it back into EUR.
    EXPECT_FALSE(saveBillCell(vente, "000001", "trt_mon", "OK").has_value());
    EXPECT_EQ(field("000001", "trt_ttc").toDouble(), 100.0);
    // A bill still waiting takes checked changes only.
    EXPECT_TRUE(saveBillCell(vente, "000002", "trt_ech", "31/02/2008").has_value());
    EXPECT_TRUE(saveBillCell(vente, "000002", "trt_ttc", "abc").has_value());
    EXPECT_TRUE(saveBillCell(vente, "000002", "trt_bque", "1234567").has_value());
    // Numbers beyond what an amount holds get the same refusal, not an engine error.
    for (const char* huge : {"1e308", "-1e12", "1e99"}) {
        SCOPED_TRACE(huge);
        EXPECT_EQ(saveBillCell(vente, "000002", "trt_ttc", huge), std::optional<QString>("Montant incorrect"));
    }
    // The largest negative amount is still taken, so the refusals above concern size and not sign.
    EXPECT_FALSE(saveBillCell(vente, "000002", "trt_ttc", "-999999999.99").has_value());
    EXPECT_FALSE(saveBillCell(vente, "000002", "trt_ttc", "75.5").has_value());
    EXPECT_EQ(field("000002", "trt_ttc").toDouble(), 75.5);
    releaseOkMarks(vente);
    EXPECT_EQ(field("000001", "trt_mon"), "EUR");
}

TEST_F(Remittance, BillCellsTakeWholeCentsAndBankNumbersOnly) {
    // What the bank file carries as numbers refuses letters; an amount keeps
    // what the bank is paid, to the cent.
    addBill("000002", "000020", 50.00, "07/03/2008");
    // One value typed into one cell, with the exact message expected.
    struct Case {
        const char* field;
        const char* typed;
        const char* refusal;   // nullptr: taken
    };
    // The cases run in order on the same bill, and values that are taken stay in the row. The two
    // checks after the loop depend on this: -30 is the last amount taken and the empty text the
    // last bank code.
    const Case cases[] = {
        {"trt_ttc", "100.105", "Montant incorrect : deux décimales au plus"},
        {"trt_ttc", "0.001", "Montant incorrect : deux décimales au plus"},
        {"trt_ttc", "100.10", nullptr},
        {"trt_ttc", "100.00001", "Montant incorrect : deux décimales au plus"},
        {"trt_ttc", "317557785.84", nullptr},   // its cents as a double are no whole number
        {"trt_ttc", "999999999.99", nullptr},
        {"trt_ttc", "-30", nullptr},
        {"trt_bque", "12A45", "Code banque incorrect : des chiffres seulement"},
        {"trt_bque", "123", nullptr},
        {"trt_bque", "", nullptr},
        {"trt_guic", "0O550", "Code guichet incorrect : des chiffres seulement"},
        {"trt_guic", "00550", nullptr},
        {"trt_rib", "1-", "Clé RIB incorrecte : des chiffres seulement"},
        {"trt_rib", "97", nullptr},
        {"trt_ncpt", "0000123456K", nullptr},   // account numbers hold letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.field, c.typed).toStdString());
        // Read before the attempt, so that a refusal can be shown to leave the cell as it was.
        const QString before = field("000002", c.field);
        const std::optional<QString> r = saveBillCell(vente, "000002", c.field, c.typed);
        if (c.refusal) {
            // The messages hold accented letters, so they are decoded as UTF-8 before the
            // comparison.
            EXPECT_EQ(r, std::optional<QString>(QString::fromUtf8(c.refusal)));
            EXPECT_EQ(field("000002", c.field), before);
        } else {
            EXPECT_FALSE(r.has_value());
        }
    }
    EXPECT_EQ(field("000002", "trt_ttc").toDouble(), -30.0);
    EXPECT_EQ(field("000002", "trt_bque"), "");
}

// Rows have to come back in the order they were given, since the position of a row is its line in
// the file. Only the third row has lcr10 filled, so finding it at index 2 shows that the order
// held.
TEST_F(Remittance, WorkTableKeepsTheFileOrder) {
    auto lcr = openRemittanceWorkFile();
    std::vector<RemittanceLine> rows(3);
    rows[0].lcr0 = "001";
    rows[1].lcr0 = "002";
    rows[2].lcr0 = "003";
    rows[2].lcr10 = "000000001234";
    fillWorkTable(lcr, rows);
    fillWorkTable(lcr, rows);   // refilled, not added to
    std::vector<RemittanceLine> back = readWorkTable(lcr);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].lcr10, "000000001234");
    // Both paths are made absolute first, so that the prefix comparison is between like forms. The
    // work file has to lie under the local folder.
    EXPECT_TRUE(QFileInfo(lcr->path()).absoluteFilePath().startsWith(QFileInfo(localDir()).absoluteFilePath()));
}

// Six bills for four customers: 000010 has three that add up to 60.50, the others 5.00 each. Forms
// are printed per customer, so four are expected.
TEST_F(Remittance, RemittanceFormsAndSlipPrint) {
    addBill("000001", "000010", 10.00);
    addBill("000002", "000010", 20.00);
    addBill("000003", "000010", 30.50);
    addBill("000004", "000020", 5.00);
    addBill("000005", "000030", 5.00);
    addBill("000006", "000040", 5.00);
    RemittanceSettings s = settings(BankFileKind::VK);
    RemittanceResult r = createRemittance(vente, s, 0, "05/03/2008", "R", QDate(2008, 3, 1));
    print::RecordingSurface& p = printer();
    printRemittanceForms(p, Drawer{"VOSKEL", "1 RUE", "69000 LYON"}, r.bills);
    p.endDoc();
    const print::Document& d = p.last();
    // Three forms fit on a page, and the fourth opens page 2.
    EXPECT_EQ(d.pages, 2);
    std::vector<double> tops;
    // Page and height are folded into one number. The word LCR stands 800 below the top of its
    // form, so a form at the top of page 1 gives 100000 and one at the top of page 2 gives 200000;
    // forms on a page are 5700 apart.
    for (const print::TextOp& t : d.texts)
        if (t.text == "LCR") tops.push_back(t.y - 800 + t.page * 100000);
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_EQ(tops[0], 100000);
    EXPECT_EQ(tops[1], 100000 + 5700);
    EXPECT_EQ(tops[2], 100000 + 11400);
    EXPECT_EQ(tops[3], 200000);
    EXPECT_TRUE(d.contains("60,50"));
    EXPECT_TRUE(d.contains("1234500067 00012345678 90"));

    // The slip is built from the file read back from disk, not from the result in memory, so it
    // shows what the bank receives.
    std::vector<RemittanceLine> rows = cutFile(BankFileKind::VK, readBankFile(bankFilePath(s)));
    SlipFigures f = slipFigures(BankFileKind::VK, rows);
    EXPECT_EQ(f.count, "004");
    // Raw money counts ten-thousandths: 755000 is 75.50, that is 60.50 + 3 x 5.00.
    EXPECT_EQ(f.total, vb::Money::fromRaw(755000));
    printRemittanceSlip(p, s, rows);
    p.endDoc();
    const print::Document& slip = p.last();
    EXPECT_TRUE(slip.contains("DATE REMISE : 01/03/2008"));
    EXPECT_TRUE(slip.contains("NUMERO REMISE : 00020080305"));
    EXPECT_TRUE(slip.contains("Le présent listing regroupant 004 créances pour un montant de 75,50 euros"));
    EXPECT_TRUE(slip.contains("TOTAL DE LA REMISE : "));
    EXPECT_TRUE(slip.contains("NOMBRE D'ECRITURES : 004"));
    // The due date, then the remittance date, each as day, month and two-digit year.
    EXPECT_TRUE(slip.contains("050308  010308"));
}

TEST_F(Remittance, GvSlipCountsTheDebitsOfTheFileNotTheirLastNumber) {
    // The second debtor's bills come to nothing: debits 1 and 3 in the file.
    addBill("000001", "000010", 100.00);
    addBill("000002", "000020", -30.00);
    addBill("000003", "000030", 50.00);
    RemittanceSettings s = settings(BankFileKind::GV);
    createRemittance(vente, s, 0, "05/03/2008", "REMA", QDate(2008, 3, 1));
    const std::vector<RemittanceLine> rows = cutFile(BankFileKind::GV, readBankFile(bankFilePath(s)));
    // An opening line, two debits and a total line. The size is asserted because rows[2] is read
    // next.
    ASSERT_EQ(rows.size(), 4u);
    // The third debtor keeps number 3 although the second has no record, so the last number cannot
    // serve as the count.
    EXPECT_EQ(rows[2].lcr0, "000000000003");
    EXPECT_EQ(slipFigures(BankFileKind::GV, rows).count, "002");
    print::RecordingSurface& p = printer();
    printRemittanceSlip(p, s, rows);
    p.endDoc();
    EXPECT_TRUE(p.last().contains("NOMBRE D'ECRITURES : 002"));
    EXPECT_TRUE(p.last().contains("regroupant 002 créances"));
}

// Each bill is rounded before it is added. Rounding the sums instead would give 20.0098, so 20,01
// for the first customer, and 25.0147, so 25,01 in all.
TEST_F(Remittance, BillsArePaidToTheCentOfTheirInvoices) {
    // Bills written from invoice totals of four decimals: 10.0049 prints as
    // 10,00 on its invoice; two of them are 20,00 for the bank, not 20,01.
    addBill("000001", "000010", 10.0049);
    addBill("000002", "000010", 10.0049);
    addBill("000003", "000020", 5.0049);
    const RemittanceResult r = createRemittance(vente, settings(BankFileKind::VK), 0, "05/03/2008", "R", QDate(2008, 3, 1));
    ASSERT_EQ(r.records.lines.size(), 4);
    EXPECT_EQ(r.records.lines[1].mid(102, 12), "000000002000");
    EXPECT_EQ(r.records.lines[2].mid(102, 12), "000000000500");
    EXPECT_EQ(r.records.lines[3].mid(102, 12), "000000002500");
    // The list is fed with the bills just remitted, which trt_cpt = 'A' selects, and has to reach
    // the same total as the file.
    auto rs = db::Recordset::open(vente, "select * from strtraite where trt_cpt = 'A' order by trt_fact");
    print::RecordingSurface& p = printer();
    printUnpostedLcrList(p, *rs);
    p.endDoc();
    EXPECT_TRUE(p.last().contains("25,00"));   // 10,00 + 10,00 + 5,00
    EXPECT_FALSE(p.last().contains("25,01"));
    // The form of the first drawee carries 20,00.
    printRemittanceForms(p, Drawer{"VOSKEL", "1 RUE", "69000 LYON"}, r.bills);
    p.endDoc();
    EXPECT_TRUE(p.last().contains("20,00"));
    EXPECT_FALSE(p.last().contains("20,01"));

    // The print forms write the amount to pay as the invoice prints it.
    vente->execute("CREATE TABLE IF NOT EXISTS strfacent (fac_no VARCHAR(6), fac_lg VARCHAR(3), fac_cde VARCHAR(6), "
                   "fac_ttc DOUBLE, fac_acpt DOUBLE, fac_fdat VARCHAR(10), fac_edat VARCHAR(10), fac_nom VARCHAR(30), "
                   "fac_ad1 VARCHAR(25), fac_ad2 VARCHAR(25), fac_ad3 VARCHAR(25), fac_cp VARCHAR(5), fac_vil VARCHAR(25))");
    vente->execute("INSERT INTO strfacent (fac_no, fac_lg, fac_cde, fac_ttc, fac_acpt, fac_fdat, fac_edat, fac_nom) "
                   "VALUES ('000009','ENT','000010',409.2598,0,'01/02/2008','05/03/2008','DUPONT')");
    auto header = db::Recordset::open(vente, "select * from strfacent where fac_no = '000009'");
    // The condition is false for every row, so the customer recordset has its columns but no
    // record: the bill has to be written even when the customer is not found.
    auto customer = db::Recordset::open(db::Database::open(dataDir() + "zendaro.mdb"), "select * from strclient where 0 = 1");
    EXPECT_TRUE(writeBillOfInvoice(vente, data::headerOf(*header), *customer));
    // 409.2598 is stored rounded to the cent, as 409.26.
    EXPECT_EQ(field("000009", "trt_ttc").toDouble(), 409.26);
}

// Were the reprint to put the bill back to N, the next remittance for that due date would take it
// again and the customer would be charged twice.
TEST_F(Remittance, AReprintNeverMakesARemittedBillRemittableAgain) {
    // The invoice headers' table, as the document files hold it.
    vente->execute("CREATE TABLE IF NOT EXISTS strfacent (fac_no VARCHAR(6), fac_lg VARCHAR(3), fac_cde VARCHAR(6), "
                   "fac_ttc DOUBLE, fac_acpt DOUBLE, fac_fdat VARCHAR(10), fac_edat VARCHAR(10), fac_nom VARCHAR(30), "
                   "fac_ad1 VARCHAR(25), fac_ad2 VARCHAR(25), fac_ad3 VARCHAR(25), fac_cp VARCHAR(5), fac_vil VARCHAR(25))");
    vente->execute("INSERT INTO strfacent (fac_no, fac_lg, fac_cde, fac_ttc, fac_acpt, fac_fdat, fac_edat, fac_nom) "
                   "VALUES ('000001','ENT','000010',120,20,'01/02/2008','05/03/2008','DUPONT')");
    auto header = db::Recordset::open(vente, "select * from strfacent where fac_no = '000001'");
    auto zendaro = db::Database::open(dataDir() + "zendaro.mdb");
    zendaro->execute("INSERT INTO strclient (clt_cod, clt_nom, clt_trt) VALUES ('000010', 'DUPONT', 'L')");
    auto customer = db::Recordset::open(zendaro, "select * from strclient where clt_cod = '000010'");
    EXPECT_TRUE(writeBillOfInvoice(vente, data::headerOf(*header), *customer));
    // The deposit is taken off the invoice total: 120 - 20 = 100.
    EXPECT_EQ(field("000001", "trt_ttc").toDouble(), 100.0);
    EXPECT_EQ(field("000001", "trt_edit"), "N");
    createRemittance(vente, settings(BankFileKind::VK), 0, "05/03/2008", "R", QDate(2008, 3, 1));
    EXPECT_EQ(field("000001", "trt_cpt"), "A");
    // False means that no bill was written; the marks checked below are still those of the
    // remittance.
    EXPECT_FALSE(writeBillOfInvoice(vente, data::headerOf(*header), *customer));
    EXPECT_EQ(field("000001", "trt_edit"), "X");
    EXPECT_EQ(field("000001", "trt_cpt"), "A");
}

TEST_F(Remittance, ALongDraweeIsPrintedWholeBesideItsDomiciliation) {
    // A name and a domiciliation as long as the bill holds them, wide letters.
    const QString wide = "WWWWWWWWWWWWWWWWWWWWWWWWW";
    const RemittanceBill b = bill_testdata::paperBill("ETABLISSEMENTS WWWWWWWWWWWWWWWW", wide, wide, wide);
    struct Case {
        const char* name;
        // One signature lets the same checks run over three layouts whose print functions take
        // different arguments.
        std::function<void(print::PrintSurface&, double&)> print;
    };
    const Case cases[] = {
        {"VK paper bill",
         [&](print::PrintSurface& p, double& y) {
             p.setFont("Courier New", 12, true);
             printPaperBill(p, "VK", b, vb::Money::fromDouble(1234.5), false, "EUR", y);
         }},
        {"QM paper bill", [&](print::PrintSurface& p, double& y) { printPaperBill(p, "QM", b, vb::Money::fromDouble(1234.5), false, "EUR", y); }},
        {"remittance form",
         [&](print::PrintSurface& p, double& y) {
             p.setFont("Courier New", 12, true);
             printRemittanceForm(p, Drawer{"VOSKEL", "1 RUE", "69000 LYON"}, b, vb::Money::fromDouble(1234.5), y);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print::RecordingSurface& p = printer();
        double y = 0;
        c.print(p, y);
        const double edge = p.scaleWidth();
        p.endDoc();
        const print::Document& d = p.last();
        // Looks for the exact text at or to the right of minX. A text that was cut short does not
        // match, so finding it also proves it was printed whole.
        auto find = [&](const QString& text, double minX) -> const print::TextOp* {
            for (const print::TextOp& t : d.texts)
                if (t.text == text && t.x >= minX) return &t;
            return nullptr;
        };
        // Gives the right edge of a printed text. The font of that text is set again first,
        // because its width has to be measured in the size it was printed in.
        auto end = [&](const print::TextOp& t) {
            p.setFont(t.fontName, t.fontSize, t.bold);
            return t.x + p.textWidth(t.text);
        };
        const print::TextOp* name = find(b.nom, 0);
        // Address, town and domiciliation hold the same letters here, so the lower limit of 7000
        // picks the one in the right-hand part of the form.
        const print::TextOp* dom = find(b.dom, 7000);
        ASSERT_TRUE(name && dom);
        EXPECT_EQ(name->y, dom->y);
        EXPECT_LT(end(*name), dom->x);   // whole, and clear of the domiciliation
        EXPECT_LE(end(*dom), edge);      // on the form
        // A long name may be set in smaller type to fit, but not below size 6.
        EXPECT_GE(name->fontSize, 6);
        for (const QString& t : {b.ad1, b.cp + " " + b.vil}) {
            const print::TextOp* row = find(t, 0);
            ASSERT_TRUE(row);
            EXPECT_LE(end(*row), edge);
        }
        // A short name keeps the size of the layout.
        RemittanceBill shortName = b;
        shortName.nom = "DUPONT";
        y = 0;
        // The lambdas above are bound to the long bill, so the short one is printed by direct
        // calls chosen by case name. Making one side a std::string compares the text; two char
        // pointers would compare addresses.
        if (c.name == std::string("remittance form")) printRemittanceForm(p, Drawer{}, shortName, 1, y);
        else printPaperBill(p, c.name[0] == 'V' ? "VK" : "QM", shortName, 1, false, "EUR", y);
        p.endDoc();
        // Without this flag the loop would also pass if the name were not printed at all.
        bool printed = false;
        for (const print::TextOp& t : p.last().texts) {
            if (t.text != "DUPONT") continue;
            printed = true;
            EXPECT_EQ(t.fontSize, c.name[0] == 'Q' ? 11 : 12);
        }
        EXPECT_TRUE(printed);
    }
}

TEST_F(Remittance, AnInvoiceWithAHeaderLongerThanItsBillStillGetsItsBill) {
    // The invoice header holds 40 characters of name and address, the bill
    // 30 and 25: the bill takes what it holds, the invoice prints.
    data::DocumentHeader h;
    // The header is filled by hand, with name, address, postcode and town each longer than the
    // bill's column.
    h.number = "000009";
    h.customer = "000010";
    h.name = QString(38, 'N');
    h.address1 = QString(40, 'A');
    h.postcode = "6900312345";
    h.town = QString(40, 'V');
    h.date = QDate(2008, 2, 1);
    h.dueDate = QDate(2008, 3, 5);
    h.ttc = vb::Money::fromText("120,50");
    auto customer = db::Recordset::open(db::Database::open(dataDir() + "zendaro.mdb"), "select * from strclient where 0 = 1");
    bool written = false;
    // The result is assigned inside the macro, so one call checks both that nothing is thrown and
    // that the bill was written.
    EXPECT_NO_THROW(written = writeBillOfInvoice(vente, h, *customer));
    EXPECT_TRUE(written);
    // Each text is cut to its column from the left: 38 letters to 30, 40 to 25, and the ten-digit
    // postcode to its first five, 69003.
    EXPECT_EQ(field("000009", "trt_nom"), QString(30, 'N'));
    EXPECT_EQ(field("000009", "trt_ad1"), QString(25, 'A'));
    EXPECT_EQ(field("000009", "trt_cp"), "69003");
    EXPECT_EQ(field("000009", "trt_vil"), QString(25, 'V'));
    EXPECT_EQ(field("000009", "trt_ttc").toDouble(), 120.5);
}
