/*
 * Checks how bills become the fixed-width lines of a bank remittance, in two editions, VK and GV,
 * whose zones lie at different columns. Settings and bills go through buildRemittance, which gives
 * a header, the details and a total; cutFile splits such lines into editable cells, and rewriteVK
 * or rewriteGV joins them again. The expectations read zones by offset and width, counted from 0,
 * so moving a zone by one column breaks them. The disk test alone writes and reads a real file;
 * the others work on lines in memory.
 */
#include "finance/bills/bankfile.h"
#include "finance/bills/bills.h"
#include "platform/os/os.h"
#include "platform/vb/vb.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace finance;

namespace {

// Complete settings for either edition, with two banks so that a test can tell which index was
// used. Codes have five digits and accounts eleven characters, the widths of their zones.
// remitterSet is left at its default here, so a test that depends on it must set it.
RemittanceSettings settings(BankFileKind k) {
    RemittanceSettings s;
    s.kind = k;
    s.filePath = k == BankFileKind::VK ? "c:\\ZENDARO_ZAREZOZ\\LCRVOSKEL" : "c:\\LCRGARVELINE";
    s.remitterName = "VOSKEL FRERES";
    s.issuerNumber = "123456";
    s.banks[0] = {"BANQUE UN", "AGENCE CENTRE", "12345", "00067", "00012345678", k == BankFileKind::VK ? "07" : "05"};
    s.banks[1] = {"BANQUE DEUX", "AGENCE NORD", "30002", "00550", "0000123456A", "04"};
    return s;
}

// One bill with bank details that are deliberately untidy: a short bank code, an empty branch code
// and an account between blanks. The details must still come out padded with zeros, as 00123,
// 00000 and 00000012345.
RemittanceBill bill(const QString& fact, const QString& cde, const QString& nom, double amount,
                    const QString& ech = "05/03/2008") {
    RemittanceBill b;
    b.fact = fact;
    b.cde = cde;
    b.nom = nom;
    b.ech = ech;
    b.dom = "CIC LYON";
    b.domNull = false;
    b.bque = "123";
    b.guic = "";
    b.ncpt = " 12345 ";
    // Money counts in ten-thousandths, so 100.10 becomes 1001000 and 0.005 becomes 50. Rounding
    // matters because the product of a double may fall just below the whole number, and truncation
    // would then lose a unit.
    b.amount = vb::Money::fromRaw(std::llround(amount * 10000));
    return b;
}

} // namespace

// Each case starts from complete settings and spoils some of them. Only the chosen bank counts, a
// number made of zeros is as good as missing, and the issuer is required for GV but not for VK. In
// the last case the branch code holds a letter O, not a zero, and the account has twelve digits,
// one too many.
TEST(BankFile, ARemittanceNeedsTheFirmsOwnRemitterAndBankNumbers) {
    struct Case {
        const char* name;
        BankFileKind kind;
        int bank;
        std::function<void(RemittanceSettings&)> change;
        QStringList keys;   // the zendaro.ini keys named as missing
    } cases[] = {
        {"all set, VK", BankFileKind::VK, 0, [](RemittanceSettings&) {}, {}},
        {"all set, GV, second bank", BankFileKind::GV, 1, [](RemittanceSettings&) {}, {}},
        {"remitter not written", BankFileKind::VK, 0, [](RemittanceSettings& s) { s.remitterSet = false; }, {"remettant"}},
        {"issuer of zeros", BankFileKind::GV, 0, [](RemittanceSettings& s) { s.issuerNumber = "000000"; }, {"emetteur"}},
        {"VK needs no issuer", BankFileKind::VK, 0, [](RemittanceSettings& s) { s.issuerNumber = "000000"; }, {}},
        {"default numbers", BankFileKind::GV, 1,
         [](RemittanceSettings& s) { s.banks[1].bankCode = s.banks[1].branchCode = "00000"; s.banks[1].account = "00000000000"; },
         {"banque2_code_banque", "banque2_code_guichet", "banque2_compte"}},
        {"the other bank's numbers do not count", BankFileKind::GV, 0,
         [](RemittanceSettings& s) { s.banks[1].bankCode = "00000"; }, {}},
        {"short or lettered codes, long account", BankFileKind::VK, 0,
         [](RemittanceSettings& s) { s.banks[0].bankCode = "1234"; s.banks[0].branchCode = "0O067"; s.banks[0].account = "123456789012"; },
         {"banque1_code_banque", "banque1_code_guichet", "banque1_compte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemittanceSettings s = settings(c.kind);
        // Set before the case's change, so that the case about the unwritten remitter can clear it
        // again.
        s.remitterSet = true;
        c.change(s);
        const QStringList missing = missingRemittanceSettings(s, c.bank);
        // The sizes must agree before the loop, which uses the same index in both lists. The order
        // of the keys is therefore checked too; of each message, only the key in brackets at the
        // end.
        ASSERT_EQ(missing.size(), c.keys.size()) << missing.join(" | ").toStdString();
        for (qsizetype i = 0; i < missing.size(); ++i) EXPECT_TRUE(missing[i].endsWith("(" + c.keys[i] + ")"));
    }
}

TEST(BankFile, VkRecordsHaveTheirZonesAtTheirColumns) {
    std::vector<RemittanceBill> bills = {bill("000001", "000010", "DUPONT ET FILS SARL DE LA GRANDE RUE", 100.10),
                                         bill("000002", "000010", "DUPONT", 50.05), bill("000003", "000020", "ZERO", 0.0),
                                         bill("000004", "000030", "MARTIN", 20.00)};
    RemittanceRecords r = buildRemittance(settings(BankFileKind::VK), 0, bills, "05/03/2008", "R1", QDate(2008, 3, 1));
    ASSERT_EQ(r.lines.size(), 4);   // header, two details, total
    for (const QString& l : r.lines) EXPECT_EQ(l.size(), kRecordLength) << l.toStdString();
    const QString h = r.lines[0];
    EXPECT_EQ(h.mid(0, 12), "036000000001");
    EXPECT_EQ(h.mid(24, 6), "010308");
    EXPECT_EQ(h.mid(30, 24), "VOSKEL FRERES           ");
    EXPECT_EQ(h.mid(54, 24), "AGENCE CENTRE           ");
    EXPECT_EQ(h.mid(78, 3), "3 E");
    EXPECT_EQ(h.mid(81, 21), "123450006700012345678");
    // The date 05/03/2008 is written year first here, after three zeros, while the other dates of
    // the record are day, month and two-digit year.
    EXPECT_EQ(h.mid(149, 11), "00020080305");
    const QString d = r.lines[1];
    EXPECT_EQ(d.mid(0, 12), "066000000002");
    EXPECT_EQ(d.mid(30, 24), "DUPONT ET FILS SARL DE L");   // cut to 24
    EXPECT_EQ(d.mid(54, 24), "CIC LYON                ");
    EXPECT_EQ(d.mid(78, 3), "0  ");
    EXPECT_EQ(d.mid(81, 5), "00123");
    EXPECT_EQ(d.mid(86, 5), "00000");
    EXPECT_EQ(d.mid(91, 11), "00000012345");
    EXPECT_EQ(d.mid(102, 12), "000000015015");
    // The due date comes first, then the date the remittance is built, 1 March 2008.
    EXPECT_EQ(d.mid(118, 12), "050308010308");
    EXPECT_EQ(r.lines[2].mid(0, 12), "066000000003");   // the zero group takes no number
    // VK numbers its records through the whole file: header 1, details 2 and 3, total 4.
    EXPECT_EQ(r.lines[3].mid(0, 12), "086000000004");
    // Read from one column before the details' amount, and one digit wider: 15015 + 2000 = 17015.
    EXPECT_EQ(r.lines[3].mid(101, 13), "0000000017015");
    EXPECT_EQ(r.totalCents, 17015);
}

TEST(BankFile, EveryRecordKeepsItsWidthInTheFileWhateverTheNames) {
    // A name holding a character outside Windows-1252 (one "?" in the file,
    // two units in memory for an emoji) must not shorten its record: the
    // bank reads the amount and the codes at fixed byte columns.
    const QString names[] = {QString::fromUtf8("Boulangerie \U0001F600 Dupont"),
                             QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                               "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"),   // cut in the middle
                             QString::fromUtf8("CAFÉ « ŒUVRE » 5 € – 北京")};
    for (BankFileKind kind : {BankFileKind::VK, BankFileKind::GV}) {
        const bool vk = kind == BankFileKind::VK;
        RemittanceSettings s = settings(kind);
        s.remitterName = QString::fromUtf8("VOSKEL \U0001F69A TRANSPORTS");
        std::vector<RemittanceBill> bills;
        int n = 0;
        for (const QString& name : names) {
            ++n;
            bills.push_back(bill(QStringLiteral("00000%1").arg(n), QStringLiteral("00001%1").arg(n), name, 100.10));
            bills.back().dom = name;
        }
        const RemittanceRecords r = buildRemittance(s, 0, bills, "05/03/2008", "R1", QDate(2008, 3, 1));
        ASSERT_EQ(r.lines.size(), 5);
        for (const QString& l : r.lines) {
            SCOPED_TRACE(l.toStdString());
            // Measured in bytes, not with size() on the string: an emoji takes two units in memory
            // but one byte in the file, so a line of the right width on disk is longer in memory.
            const QByteArray bytes = os::toWindows1252(l);
            ASSERT_EQ(bytes.size(), kRecordLength);
            // Picks out the detail lines, since the header and the total carry other codes and
            // amounts. VK has twelve digits of amount and its bank code at column 81; GV has
            // sixteen digits and its bank code at 149.
            if (l.startsWith(vk ? "0660" : "0608")) {
                EXPECT_EQ(bytes.mid(102, vk ? 12 : 16), vk ? "000000010010" : "0000000000010010");
                EXPECT_EQ(bytes.mid(vk ? 81 : 149, 5), "00123");
            }
        }
        EXPECT_EQ(os::toWindows1252(r.lines[1]).mid(30, 24), "Boulangerie ? Dupont    ");
        // Thirteen emoji are 26 units in memory but only thirteen characters in the file, so they
        // fit the 24 columns: none is cut and eleven blanks follow.
        EXPECT_EQ(os::toWindows1252(r.lines[2]).mid(30, 24), QByteArray(13, '?') + QByteArray(11, ' '));
    }
}

// Unlike VK, GV numbers only the groups, from 1, and a group that gives no line still uses up its
// number. The credit of 30.00 is left out of the total too: 15015 + 2000 = 17015, not 14015.
TEST(BankFile, GvRecordsNumberEveryGroupAndCarryTheIssuer) {
    std::vector<RemittanceBill> bills = {bill("000001", "000010", "DUPONT", 100.10), bill("000002", "000010", "DUPONT", 50.05),
                                         bill("000003", "000020", "AVOIR", -30.0), bill("000004", "000030", "MARTIN", 20.00)};
    RemittanceRecords r = buildRemittance(settings(BankFileKind::GV), 1, bills, "05/03/2008", "REF1", QDate(2008, 3, 1));
    ASSERT_EQ(r.lines.size(), 4);
    for (const QString& l : r.lines) EXPECT_EQ(l.size(), kRecordLength);
    const QString h = r.lines[0];
    EXPECT_EQ(h.mid(0, 4), "0308");
    EXPECT_EQ(h.mid(4, 8), "        ");
    EXPECT_EQ(h.mid(12, 6), "123456");
    // Day, month and the last digit of the year only: 05/03/2008 gives 05038.
    EXPECT_EQ(h.mid(25, 5), "05038");
    EXPECT_EQ(h.mid(54, 7), "REF1   ");
    EXPECT_EQ(h.mid(80, 1), "E");
    // Bank index 1 was asked for, so the branch, the account and, at column 149, the bank code are
    // those of the second bank.
    EXPECT_EQ(h.mid(86, 5), "00550");
    EXPECT_EQ(h.mid(91, 11), "0000123456A");
    EXPECT_EQ(h.mid(149, 5), "30002");
    EXPECT_EQ(r.lines[1].mid(18, 12), "000000000001");
    EXPECT_EQ(r.lines[1].mid(102, 16), "0000000000015015");
    EXPECT_EQ(r.lines[1].mid(149, 5), "00123");
    EXPECT_EQ(r.lines[2].mid(18, 12), "000000000003");   // the credit group leaves a gap
    EXPECT_EQ(r.lines[3].mid(0, 18), "0808        123456");
    EXPECT_EQ(r.lines[3].mid(102, 16), "0000000000017015");
}

TEST(BankFile, TotalIsTheSumOfTheDetailsAsWritten) {
    // Three drawees of 0.005 each: each detail rounds to one cent, and the
    // total says three cents, not the 1.5 of the unrounded sum.
    std::vector<RemittanceBill> bills = {bill("1", "A", "A", 0.005), bill("2", "B", "B", 0.005), bill("3", "C", "C", 0.005)};
    for (BankFileKind k : {BankFileKind::VK, BankFileKind::GV}) {
        RemittanceRecords r = buildRemittance(settings(k), 0, bills, "05/03/2008", "R", QDate(2008, 3, 1));
        qint64 sum = 0;
        // Leaves out the first and last lines, header and total: of five lines, mid(1, 3) keeps
        // the three details, one cent each.
        for (const QString& l : r.lines.mid(1, r.lines.size() - 2))
            sum += (k == BankFileKind::VK ? l.mid(102, 12) : l.mid(102, 16)).toLongLong();
        EXPECT_EQ(sum, 3);
        EXPECT_EQ(r.totalCents, 3);
    }
}

TEST(BankFile, EmptyRemittanceHasHeaderAndZeroTotal) {
    RemittanceRecords vk = buildRemittance(settings(BankFileKind::VK), 0, {}, "05/03/2008", "R", QDate(2008, 3, 1));
    ASSERT_EQ(vk.lines.size(), 2);
    // The total is still numbered after the header, hence 2, and its amount is zeros rather than
    // blanks.
    EXPECT_EQ(vk.lines[1].mid(0, 12), "086000000002");
    EXPECT_EQ(vk.lines[1].mid(102, 12), "000000000000");
}

// Cutting and rewriting untouched rows must give back the same lines, character for character. The
// edits that follow pile up on the same rows, so the refusal at the end concerns rows already
// corrected once.
TEST(BankFile, CutAndRewriteRoundTripBothEditions) {
    std::vector<RemittanceBill> bills = {bill("000001", "000010", "DUPONT", 100.10), bill("000002", "000020", "MARTIN", 20.00)};
    for (BankFileKind k : {BankFileKind::VK, BankFileKind::GV}) {
        RemittanceRecords r = buildRemittance(settings(k), 0, bills, "05/03/2008", "REF1", QDate(2008, 3, 1));
        std::vector<RemittanceLine> rows = cutFile(k, r.lines);
        ASSERT_EQ(rows.size(), 4u);
        // rewriteVK must be told the lcr0 of the total line, taken here from the last row;
        // rewriteGV needs no such argument.
        Rewrite w = k == BankFileKind::VK ? rewriteVK(rows, rows.back().lcr0) : rewriteGV(rows);
        ASSERT_TRUE(w.ok) << w.error.toStdString();
        EXPECT_EQ(w.lines, r.lines);
        // A corrected amount and a short name: every line stays 160 long and
        // the total follows the corrected details.
        rows[1].lcr10 = "2500";
        rows[1].lcr4 = "DURAND";
        rows[2].lcr7 = "7";
        w = k == BankFileKind::VK ? rewriteVK(rows, rows.back().lcr0) : rewriteGV(rows);
        ASSERT_TRUE(w.ok);
        for (const QString& l : w.lines) EXPECT_EQ(l.size(), kRecordLength);
        // Cells hold amounts in cents, without a separator: 2500 replaces the first detail's
        // 10010, and the second keeps its 2000.
        EXPECT_EQ(w.totalCents, 2500 + 2000);
        EXPECT_TRUE(w.lines[1].mid(30, 24).startsWith("DURAND    "));
        EXPECT_EQ(k == BankFileKind::VK ? w.lines[2].mid(81, 5) : w.lines[2].mid(149, 5), "00007");
        // A bad amount refuses the rewrite.
        rows[1].lcr10 = "25,00";
        w = k == BankFileKind::VK ? rewriteVK(rows, rows.back().lcr0) : rewriteGV(rows);
        EXPECT_FALSE(w.ok);
        EXPECT_TRUE(w.lines.isEmpty() || !w.ok);
    }
}

TEST(BankFile, RewriteRefusesLettersInABankOrBranchCode) {
    std::vector<RemittanceBill> bills = {bill("000001", "000010", "DUPONT", 100.10), bill("000002", "000020", "MARTIN", 20.00)};
    struct Case {
        int row;
        // A pointer to member, so that one table can type into different cells: lcr7 is the bank
        // code, lcr8 the branch code and lcr9 the account.
        QString RemittanceLine::*cell;
        const char* typed;
        const char* refusal;   // start of the message; nullptr: written
    };
    const Case cases[] = {
        {2, &RemittanceLine::lcr8, "5A0", "Code guichet incorrect à la ligne"},
        {1, &RemittanceLine::lcr7, "3O002", "Code banque incorrect à la ligne"},
        {0, &RemittanceLine::lcr7, "ABCDE", "Code banque incorrect à la ligne"},   // the firm's bank, on the header
        {1, &RemittanceLine::lcr7, " 123 ", nullptr},
        {1, &RemittanceLine::lcr8, "", nullptr},
        {1, &RemittanceLine::lcr9, "0000123456K", nullptr},   // an account number may hold letters
    };
    for (BankFileKind k : {BankFileKind::VK, BankFileKind::GV}) {
        RemittanceRecords r = buildRemittance(settings(k), 0, bills, "05/03/2008", "REF1", QDate(2008, 3, 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 row %2 \"%3\"").arg(k == BankFileKind::VK ? "VK" : "GV").arg(c.row).arg(c.typed).toStdString());
            // Cut afresh for each case, so that what one case types does not reach the next.
            std::vector<RemittanceLine> rows = cutFile(k, r.lines);
            rows[size_t(c.row)].*c.cell = c.typed;
            const Rewrite w = k == BankFileKind::VK ? rewriteVK(rows, rows.back().lcr0) : rewriteGV(rows);
            if (c.refusal) {
                EXPECT_FALSE(w.ok);
                EXPECT_TRUE(w.error.startsWith(QString::fromUtf8(c.refusal))) << w.error.toStdString();
                EXPECT_TRUE(w.error.endsWith("le fichier n'a pas été modifié"));
            } else {
                EXPECT_TRUE(w.ok) << w.error.toStdString();
                for (const QString& l : w.lines) EXPECT_EQ(l.size(), kRecordLength);
            }
        }
    }
}

// Building leaves numbers 1 and 3, because the negative bill uses up 2; the rewrite closes the gap
// and gives 1 and 2. The row with the unknown code 9999 disappears, so five rows give four lines.
// Text typed in lcrc does not reach columns 118 to 148, which stay blank.
TEST(BankFile, GvRewriteRenumbersDropsUnknownLinesAndKeepsTheCurrency) {
    std::vector<RemittanceBill> bills = {bill("1", "A", "A", 1), bill("2", "B", "B", -1), bill("3", "C", "C", 2)};
    RemittanceRecords r = buildRemittance(settings(BankFileKind::GV), 0, bills, "05/03/2008", "REF1", QDate(2008, 3, 1));
    std::vector<RemittanceLine> rows = cutFile(BankFileKind::GV, r.lines);
    rows[1].lcrc = "LIBELLE";
    RemittanceLine junk = rows[1];
    junk.lcra = "9999";
    rows.insert(rows.begin() + 2, junk);
    Rewrite w = rewriteGV(rows);
    ASSERT_TRUE(w.ok);
    ASSERT_EQ(w.lines.size(), 4);
    EXPECT_EQ(w.lines[1].mid(18, 12), "000000000001");
    EXPECT_EQ(w.lines[2].mid(18, 12), "000000000002");
    EXPECT_EQ(w.lines[1].mid(118, 31), QString(31, ' '));
    EXPECT_EQ(w.lines[0].mid(80, 1), "E");
}

TEST(BankFile, VkRewriteWithoutItsTotalLineWritesNothing) {
    RemittanceRecords r = buildRemittance(settings(BankFileKind::VK), 0, {bill("1", "A", "A", 1)}, "05/03/2008", "R",
                                          QDate(2008, 3, 1));
    std::vector<RemittanceLine> rows = cutFile(BankFileKind::VK, r.lines);
    // No row has 009 as its lcr0, so no total line is found: the rewrite must refuse with a
    // message and return no lines, not a file without its total.
    Rewrite w = rewriteVK(rows, "009");
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.lines.isEmpty());
    EXPECT_FALSE(w.error.isEmpty());
}

// Cells that lie past the end of a short line come out empty, even when the whole line is empty.
TEST(BankFile, ShortLinesCutWithoutFailing) {
    RemittanceLine l = cutLine(BankFileKind::VK, "0360", 1);
    EXPECT_EQ(l.lcr123, "0360");
    EXPECT_TRUE(l.lcr12345.isEmpty());
    l = cutLine(BankFileKind::GV, "", 1);
    EXPECT_TRUE(l.lcr7.isEmpty());
}

class BankFileDisk : public testing_support::AppFixture {};

TEST_F(BankFileDisk, WrittenInWindows1252WithCrLfAndReadBack) {
    RemittanceSettings s = settings(BankFileKind::GV);
    RemittanceBill b = bill("1", "A", "SOCIÉTÉ À GÈNES", 12.34);
    RemittanceRecords r = buildRemittance(s, 0, {b}, "05/03/2008", "R", QDate(2008, 3, 1));
    writeBankFile(bankFilePath(s), r.lines);
    QFile f(bankFilePath(s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Header, one detail and total, each 160 bytes plus CR LF, the last line included. The
    // accented letters must take one byte each; in UTF-8 they would take two and the size would
    // differ.
    EXPECT_EQ(bytes.size(), 3 * 162);
    EXPECT_EQ(bytes.mid(160, 2), QByteArray("\r\n"));
    EXPECT_TRUE(bytes.contains(QByteArray("SOCI\xC9T\xC9 \xC0 G\xC8NES")));
    EXPECT_EQ(readBankFile(bankFilePath(s)), r.lines);
    // The settings name a path on c:, but the file must land under the local directory of the
    // test.
    EXPECT_TRUE(bankFilePath(s).startsWith(localDir()));
}
