// Statements of invoices: the date checks, who gets a statement, the page
// breaks of both layouts, Null amounts, the work table of the GV edition with
// an invoice found in both files, and the screen's run and endings.
#include "documents/XA_reledt.h"
#include "documents/forms.h"
#include "documents/core/statements.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"

using namespace documents;

// Faults build up in a list, in the order of the checks, instead of stopping at the first. A blank
// start with a valid end also reports the end as earlier, a blank end alone does not, and two
// blank dates report the obligation once. An invalid end counts as earlier than the start, and
// equal dates pass.
TEST(StatementDates, FaultsInTheirOrder) {
    struct Case {
        const char* start;
        const char* end;
        QStringList faults;
    } cases[] = {
        {"__/__/____", "31/03/2024", {"date obligatoire", "date fin < date début"}},
        {"01/03/2024", "__/__/____", {"date obligatoire"}},
        {"__/__/____", "__/__/____", {"date obligatoire"}},
        {"31/02/2024", "31/03/2024", {"date début non valide"}},
        {"01/03/2024", "31/02/2024", {"date fin non valide", "date fin < date début"}},
        {"10/03/2024", "09/03/2024", {"date fin < date début"}},
        {"10/03/2024", "10/03/2024", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(statementDateFaults(c.start, c.end), c.faults) << c.start << " " << c.end;
    // Decimal comma, sign kept, rounded to two decimals and no thousands separator: 123456.789
    // gives 123456,79.
    EXPECT_EQ(statementAmount(0), "0,00");
    EXPECT_EQ(statementAmount(-12.5), "-12,50");
    EXPECT_EQ(statementAmount(123456.789), "123456,79");
}

namespace {

// Three files play a part: vente.mdb holds the current invoices, historic.mdb the archived ones
// and zendaro.mdb the customer cards. The helpers fill them, a statement run goes to the recording
// printer, and the layout is checked by the y of the texts and a range of x.
class Statements : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        documents::registerForms();
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        histo_ = db::Database::open(dataDir() + "historic.mdb");
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // The flag goes into clt_edtr: O asks for a statement, N does not. A card with the same key is
    // replaced instead of failing the insert.
    void customer(const QString& code, const char* flag) {
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_edtr) values (?, ?, ?)",
                      {code, "CLIENT " + code, QString::fromLatin1(flag)});
    }
    // The file is passed in, so the same invoice can be put in both. The date goes in twice: as
    // yyyymmdd in fac_datf and rearranged in fac_fdat, 20260105 becoming 05/01/2026. Amounts left
    // out are Null; fac_tv1 always is, and fac_ad2 is not set at all.
    void invoice(db::DatabasePtr d, const QString& no, const QString& cde, const QString& datf, const QVariant& ttc,
                 const QVariant& acpt = QVariant(), const QVariant& ht = QVariant()) {
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ad1, fac_ad3, fac_cp, fac_vil, fac_datf, "
                   "fac_fdat, fac_ttc, fac_acpt, fac_ht, fac_tv1, fac_sai) values (?, 'ENT', ?, ?, 'RUE 1', 'BP 3', '75000', "
                   "'PARIS', ?, ?, ?, ?, ?, ?, 'EUR')",
                   {no, cde, "NOM " + cde, datf, datf.right(2) + "/" + datf.mid(4, 2) + "/" + datf.left(4), ttc, acpt, ht,
                    QVariant()});
    }
    // The dialog is a callback: returning true lets the run go on, and the cancel test swaps in
    // one that returns false.
    StatementPrint how() { return StatementPrint{"01/01/2026", "31/01/2026", [] { return true; }}; }
    // Customer 000000 means no restriction: all the flagged customers are taken.
    StatementSelection january(const QString& customer = "000000") {
        return statementSelection("01/01/2026", "31/01/2026", customer);
    }
    // y of the texts of a page starting with `prefix`.
    static std::vector<double> ysOf(const print::Document& d, int page, const QString& prefix) {
        std::vector<double> out;
        for (const print::TextOp& t : d.textsOn(page))
            if (t.text.startsWith(prefix)) out.push_back(t.y);
        return out;
    }
    // The range includes xFrom and leaves out xTo, so callers pass one more than the last position
    // they accept, such as 6001 for 6000. Right-aligned amounts start at a varying x, so they need
    // a wide range; nothing found gives an empty string.
    static QString textAt(const print::Document& d, int page, double y, double xFrom, double xTo) {
        for (const print::TextOp& t : d.textsOn(page))
            if (t.y == y && t.x >= xFrom && t.x < xTo) return t.text;
        return QString();
    }
    db::DatabasePtr vente_, histo_, zen_;
};

QString no(int i) { return QString::number(i).rightJustified(6, '0'); }

} // namespace

// Customer 000001 has 100 less an advance of 40, and a Null total taken as zero: 60,00. The 31
// January invoice is inside the period, the 1 February one outside. Customer 000003 comes second
// although its invoice has the lowest number.
TEST_F(Statements, FlaggedCustomersInCodeOrderEachOnItsPages) {
    customer("000001", "O");
    customer("000002", "N");
    customer("000003", "O");
    invoice(vente_, "000010", "000003", "20260105", 30);
    invoice(vente_, "000011", "000001", "20260110", 100, 40);     // an advance
    invoice(vente_, "000012", "000002", "20260110", 55);
    invoice(vente_, "000013", "000001", "20260131", QVariant());  // not printed yet: counts as zero
    invoice(vente_, "000014", "000001", "20260201", 999);         // after the period
    invoice(vente_, "000015", "000004", "20260110", 7);           // no customer card
    EXPECT_EQ(printSimpleStatements(printer(), vente_, zen_, january(), how()), StatementOutcome::Printed);
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 2);
    EXPECT_TRUE(d.pageText(1).contains("RELEVE DE FACTURES  Du 01/01/2026 au 31/01/2026  N° Client : 000001"));
    EXPECT_TRUE(d.pageText(2).contains("N° Client : 000003"));
    EXPECT_FALSE(d.contains("000012"));
    EXPECT_FALSE(d.contains("000015"));
    EXPECT_EQ(ysOf(d, 1, "Facture N° : "), (std::vector<double>{7300, 7600}));
    EXPECT_EQ(textAt(d, 1, 7300, 6000, 7000 + 1), "60,00 EUR");
    EXPECT_EQ(textAt(d, 1, 7600, 6000, 7000 + 1), "0,00 EUR");
    // The total stands 500 below the next free line: after two lines that is 7900, so the total is
    // at 8400.
    EXPECT_EQ(ysOf(d, 1, "TOTAL DU RELEVE "), std::vector<double>{8400});
    EXPECT_EQ(textAt(d, 1, 8400, 6000, 7001), "60,00EUR");
    // The amount ends at 7000 before its currency.
    for (const print::TextOp& t : d.textsOn(1))
        if (t.y == 7300 && t.x > 1000) {
            // Only the number is measured, so its currency lies to the right of 7000 and the
            // amounts line up on their decimals.
            print::RecordingSurface m;
            m.setFont(t.fontName, t.fontSize, t.bold);
            EXPECT_NEAR(t.x + m.textWidth("60,00"), 7000, 1);
        }
    // Name and address from the invoice, a missing line leaves its place.
    EXPECT_EQ(textAt(d, 1, 3000, 6000, 6001), "NOM 000001");
    EXPECT_EQ(textAt(d, 1, 3300, 6000, 6001), "RUE 1");
    // invoice() leaves fac_ad2 unset: its row at 3600 stays blank and BP 3 keeps its own row at
    // 3900.
    EXPECT_EQ(textAt(d, 1, 3600, 6000, 6001), "");
    EXPECT_EQ(textAt(d, 1, 3900, 6000, 6001), "BP 3");
    EXPECT_EQ(textAt(d, 1, 4200, 7000, 7001), "PARIS");
}

TEST_F(Statements, LongNameAndAddressStayOnThePage) {
    // Forty characters of name after the title, forty of address and a long
    // town: in Courier New 12 bold from x 6000 they ran past the right edge
    // of an A4 page and were cut off by it. A short block keeps its 12 points.
    customer("000001", "O");
    customer("000002", "O");
    // invoice() sets neither a title nor a second address line, so these rows have their own
    // insert.
    const char* insert = "insert into strfacent (fac_no, fac_lg, fac_cde, fac_int, fac_nom, fac_ad1, fac_ad2, fac_cp, "
                         "fac_vil, fac_datf, fac_fdat, fac_ttc, fac_sai) values (?, 'ENT', ?, ?, ?, ?, ?, ?, ?, "
                         "'20260110', '10/01/2026', 10, 'EUR')";
    vente_->execute(insert, {"000010", "000001", "SARL", QString::fromUtf8("ÉTABLISSEMENTS DUPONT; FRÈRES & ASSOCIÉS"),
                             QString::fromUtf8("12 rue de l'Église Saint-Étienne du Mont"), "BAT C",
                             "13100", "AIX-EN-PROVENCE CEDEX 01 LES MILLES"});
    vente_->execute(insert, {"000011", "000002", "M.", "DURAND", "1 RUE", "", "75001", "PARIS"});
    printSimpleStatements(printer(), vente_, zen_, january(), how());
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 2);
    const double edge = printer().scaleWidth();
    const auto block = [&](int page) {
        std::vector<print::TextOp> out;
        for (const print::TextOp& t : d.textsOn(page))
            if (t.y >= 3000 && t.y <= 4200 && t.x >= 6000) out.push_back(t);
        return out;
    };
    const auto right = [](const print::TextOp& t) {
        print::RecordingSurface m;
        m.setFont(t.fontName, t.fontSize, t.bold);
        return t.x + m.textWidth(t.text);
    };
    const std::vector<print::TextOp> longBlock = block(1);
    // Name, two address lines, postal code and town; the unset third address line draws no text.
    ASSERT_EQ(longBlock.size(), 5u);
    for (const print::TextOp& t : longBlock) {
        EXPECT_LT(right(t), edge) << t.text.toStdString();
        // Checked on short texts such as BAT C too: the whole block is reduced, not only the lines
        // that are too long.
        EXPECT_LT(t.fontSize, 12) << t.text.toStdString();
    }
    // Nothing cut: the whole name and the whole town are there.
    EXPECT_EQ(textAt(d, 1, 3000, 6000, 6001), QString::fromUtf8("SARL ÉTABLISSEMENTS DUPONT; FRÈRES & ASSOCIÉS"));
    EXPECT_EQ(textAt(d, 1, 4200, 7000, 7001), "AIX-EN-PROVENCE CEDEX 01 LES MILLES");
    EXPECT_LT(right(longBlock.front()), edge);
    // The size is chosen for each customer: a long block on page 1 does not reduce the one on page
    // 2.
    for (const print::TextOp& t : block(2)) EXPECT_EQ(t.fontSize, 12) << t.text.toStdString();
    EXPECT_EQ(textAt(d, 2, 3000, 6000, 6001), "M. DURAND");
}

TEST_F(Statements, TitleLineKeepsTheWholeCustomerCode) {
    // "RELEVE DE FACTURES  Du 01/01/2026 au 31/01/2026  N° Client : 000001"
    // in Courier New 12 bold from x 2000 ends past an A4 page less its
    // margins: the last digits of the code were lost at the edge. On a page
    // wide enough it keeps its 12 points.
    customer("000001", "O");
    invoice(vente_, "000010", "000001", "20260110", 10);
    const auto titleOf = [](const print::Document& d) {
        // An absent title gives an empty TextOp, which the comparison of the text then reports.
        for (const print::TextOp& t : d.textsOn(1))
            if (t.text.startsWith("RELEVE DE FACTURES")) return t;
        return print::TextOp{};
    };
    const auto right = [](const print::TextOp& t) {
        print::RecordingSurface m;
        m.setFont(t.fontName, t.fontSize, t.bold);
        return t.x + m.textWidth(t.text);
    };
    struct Case {
        QPageSize size;
        bool fullSize;
    } cases[] = {{QPageSize(QPageSize::A4), false}, {QPageSize(QPageSize::A3), true}};
    // The same invoice is printed on both sizes: A4 must reduce the font, A3 must keep exactly 12,
    // and on both the title starts at 2000, so only the font size gives way.
    for (const Case& c : cases) {
        printer().setPageLayout(QPageLayout(c.size, QPageLayout::Portrait, QMarginsF(0.2, 0.2, 0.2, 0.2),
                                            QPageLayout::Inch));
        printSimpleStatements(printer(), vente_, zen_, january(), how());
        const print::TextOp t = titleOf(printer().last());
        EXPECT_EQ(t.text, QString::fromUtf8("RELEVE DE FACTURES  Du 01/01/2026 au 31/01/2026  N° Client : 000001"));
        EXPECT_LT(right(t), printer().scaleWidth()) << c.size.name().toStdString();
        EXPECT_EQ(t.fontSize == 12, c.fullSize) << c.size.name().toStdString();
        EXPECT_EQ(t.x, 2000);
    }
}

TEST_F(Statements, SimpleTotalIsTheSumOfThePrintedLines) {
    // Invoice totals are stored with four decimals: two of 10.0049 print as
    // 10,00 each, and the statement must not total them 20,01.
    customer("000001", "O");
    invoice(vente_, "000010", "000001", "20260105", 10.0049);
    invoice(vente_, "000011", "000001", "20260106", 10.0049);
    invoice(vente_, "000012", "000001", "20260107", 15.0149, 10.01);   // 5.0049 due: 5,00
    printSimpleStatements(printer(), vente_, zen_, january(), how());
    const print::Document& d = printer().last();
    EXPECT_EQ(textAt(d, 1, 7300, 6000, 7001), "10,00 EUR");
    EXPECT_EQ(textAt(d, 1, 7600, 6000, 7001), "10,00 EUR");
    EXPECT_EQ(textAt(d, 1, 7900, 6000, 7001), "5,00 EUR");
    // The amounts due come to 25.0147 as stored, which would print as 25,01. Three lines put the
    // total at 8700.
    EXPECT_EQ(textAt(d, 1, 8700, 6000, 7001), "25,00EUR");
}

TEST_F(Statements, SimplePageBreaks) {
    customer("000001", "O");
    customer("000002", "O");
    // Lines start at 7300 and go down by 300, so the 25th is at 14500. Customer 000001 has one
    // line too many for a page and customer 000002 exactly a pageful, which tests both sides of
    // the limit.
    for (int i = 1; i <= 26; ++i) invoice(vente_, no(i), "000001", "20260110", 1);
    for (int i = 27; i <= 51; ++i) invoice(vente_, no(i), "000002", "20260110", 2);
    printSimpleStatements(printer(), vente_, zen_, january(), how());
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 3);
    // 25 lines on a page, the 26th at the top of the next under a repeated header.
    EXPECT_EQ(ysOf(d, 1, "Facture N° : ").size(), 25u);
    EXPECT_EQ(ysOf(d, 1, "Facture N° : ").back(), 14500);
    EXPECT_EQ(ysOf(d, 2, "Facture N° : "), std::vector<double>{7300});
    EXPECT_TRUE(d.pageText(2).contains("N° Client : 000001"));
    EXPECT_EQ(ysOf(d, 2, "TOTAL DU RELEVE "), std::vector<double>{8100});
    // The second customer: 25 lines and the total on one page (15300 fits).
    EXPECT_EQ(ysOf(d, 3, "Facture N° : ").size(), 25u);
    EXPECT_EQ(ysOf(d, 3, "TOTAL DU RELEVE "), std::vector<double>{15300});
    EXPECT_TRUE(d.pageText(3).contains("50,00EUR"));
}

TEST_F(Statements, TotalMovesToANewPageWhenThePageIsShort) {
    customer("000001", "O");
    // The 25 lines still fit, down to 14500; only the total has no room.
    for (int i = 1; i <= 25; ++i) invoice(vente_, no(i), "000001", "20260110", 1);
    // A page of about 10 inches: the total at 15300 would not fit.
    printer().setPageLayout(QPageLayout(QPageSize(QSizeF(8.27, 10.6), QPageSize::Inch), QPageLayout::Portrait,
                                        QMarginsF(0.2, 0.2, 0.2, 0.2), QPageLayout::Inch));
    printSimpleStatements(printer(), vente_, zen_, january(), how());
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 2);
    EXPECT_TRUE(ysOf(d, 1, "TOTAL DU RELEVE ").empty());
    // No lines on this page, so the total is 500 below the first line's place at 7300; the header
    // is repeated all the same.
    EXPECT_EQ(ysOf(d, 2, "TOTAL DU RELEVE "), std::vector<double>{7800});
    EXPECT_TRUE(d.pageText(2).contains("N° Client : 000001"));
    EXPECT_TRUE(d.pageText(2).contains("25,00EUR"));
}

TEST_F(Statements, WorkTableCountsAnInvoiceOfBothFilesOnce) {
    customer("000001", "O");
    // Invoice 000001 lies in both files with the same amounts; counted twice it would give 160,00
    // before tax and 200,00 with it.
    invoice(vente_, "000001", "000001", "20260105", 100, QVariant(), 80);
    invoice(histo_, "000001", "000001", "20260105", 100, QVariant(), 80);   // also archived
    invoice(histo_, "000002", "000001", "20260106", QVariant(), QVariant(), QVariant());
    auto work = openStatementWorkFile();
    // The stale row matches the customer and the period, so only emptying the table before the
    // copy keeps it out of the statement.
    work->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_datf) values ('999999', 'ENT', '000001', "
                  "'20260101')");   // left by an earlier run
    EXPECT_EQ(copyInvoiceHeaders(*work, vente_, histo_, january()), 2);
    EXPECT_EQ(work->scalar("select count(*) from strfacent").toInt(), 2);
    EXPECT_EQ(work->scalar("select count(*) from strfacent where fac_no = '000001'").toInt(), 1);

    EXPECT_EQ(printDetailedStatements(printer(), work, zen_, january(), how()), StatementOutcome::Printed);
    const print::Document& d = printer().last();
    // The recorded document keeps the orientation it was printed with, while the printer's own is
    // put back.
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);   // back to portrait after the run
    ASSERT_EQ(d.pages, 1);
    EXPECT_EQ(ysOf(d, 1, "Facture N° : "), (std::vector<double>{4200, 4500}));
    // Unlike the simple layout, the totals have a fixed place at the foot of the page, however few
    // lines come above.
    EXPECT_EQ(ysOf(d, 1, "Totaux du Relevé"), std::vector<double>{10500});
    EXPECT_EQ(textAt(d, 1, 10500, 5000, 6801), "80,00");        // before tax: the invoice counted once
    EXPECT_EQ(textAt(d, 1, 10500, 13400, 14301), "100,00");     // including tax
    EXPECT_EQ(textAt(d, 1, 4500, 13400, 14301), "0,00");         // Null amounts as zero
    EXPECT_EQ(d.linesOn(1).size(), 2u + 8u);                     // two bands and eight rules
    EXPECT_TRUE(d.pageText(1).contains("Références de facturation"));

    // A second run keeps only its own rows.
    copyInvoiceHeaders(*work, vente_, histo_, statementSelection("06/01/2026", "06/01/2026", "000000"));
    // Only invoice 000002, dated that day and found in the archive, is left; the two rows of the
    // first copy are gone.
    EXPECT_EQ(work->scalar("select count(*) from strfacent").toInt(), 1);
}

// Lines run from 4200 by 300, so the 21st is at 10200; a 22nd would land on the totals row at
// 10500 and goes to a second page.
TEST_F(Statements, DetailedPageBreaks) {
    customer("000001", "O");
    auto work = openStatementWorkFile();
    for (int i = 1; i <= 22; ++i) invoice(vente_, no(i), "000001", "20260110", 1.005);
    copyInvoiceHeaders(*work, vente_, histo_, january());
    printDetailedStatements(printer(), work, zen_, january(), how());
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 2);
    EXPECT_EQ(ysOf(d, 1, "Facture N° : ").size(), 21u);
    EXPECT_EQ(ysOf(d, 1, "Facture N° : ").back(), 10200);
    EXPECT_EQ(ysOf(d, 2, "Facture N° : "), std::vector<double>{4200});
    EXPECT_TRUE(ysOf(d, 1, "Totaux du Relevé").empty());
    EXPECT_EQ(ysOf(d, 2, "Totaux du Relevé"), std::vector<double>{10500});
    EXPECT_EQ(d.linesOn(2).size(), 10u);   // the full grid on every page
    // Including tax counted as printed: 22 times the amount each line shows.
    const QString shown = textAt(d, 1, 4200, 13400, 14301);
    // 1.005 has no exact binary form, so either rounding is accepted for a line. The total must
    // still follow it: 22 times the amount shown, not 22.11 from the stored values.
    EXPECT_TRUE(shown == "1,01" || shown == "1,00") << shown.toStdString();
    EXPECT_EQ(textAt(d, 2, 10500, 13400, 14301), shown == "1,01" ? "22,22" : "22,00");
}

// Header amounts hold four decimals: every column of the detailed statement
// totals what its lines show, not the amounts as stored.
TEST_F(Statements, DetailedTotalsAreTheSumsOfThePrintedLines) {
    customer("000001", "O");
    auto work = openStatementWorkFile();
    invoice(vente_, "000010", "000001", "20260105", 12.0049, QVariant(), 10.0049);
    invoice(vente_, "000011", "000001", "20260106", 12.0049, QVariant(), 10.0049);
    // invoice() leaves these columns without a value. They are set before the copy because the
    // statement is printed from the work table, not from vente.mdb.
    vente_->execute("update strfacent set fac_tv1 = 0.5549, fac_tv2 = 1.4449, fac_consig = 2.0049, fac_decons = 1.0049");
    copyInvoiceHeaders(*work, vente_, histo_, january());
    printDetailedStatements(printer(), work, zen_, january(), how());
    const print::Document& d = printer().last();
    struct Column {
        double from, edge;
        const char* line;
        const char* total;
    };
    // Each range isolates one amount column. In all six the stored values would total one cent
    // more: twice 0.5549 is 1.1098, or 1,11, where the printed lines give 1,10.
    const Column columns[] = {{5000, 6801, "10,00", "20,00"}, {7200, 8301, "0,55", "1,10"}, {8700, 9801, "1,44", "2,88"},
                              {10200, 11301, "2,00", "4,00"}, {11700, 12801, "1,00", "2,00"}, {13400, 14301, "12,00", "24,00"}};
    for (const Column& c : columns) {
        EXPECT_EQ(textAt(d, 1, 4200, c.from, c.edge), c.line) << c.edge;
        EXPECT_EQ(textAt(d, 1, 4500, c.from, c.edge), c.line) << c.edge;
        EXPECT_EQ(textAt(d, 1, 10500, c.from, c.edge), c.total) << c.edge;
    }
}

// There is an invoice to print, so only the dialog's false stops the run; it is reported as
// Cancelled and leaves no document.
TEST_F(Statements, CancelledDialogPrintsNothingAndTurnsBackToPortrait) {
    customer("000001", "O");
    invoice(vente_, "000001", "000001", "20260105", 10);
    auto work = openStatementWorkFile();
    copyInvoiceHeaders(*work, vente_, histo_, january());
    const size_t runs = printer().documents().size();
    StatementPrint cancel = how();
    cancel.dialog = [] { return false; };
    EXPECT_EQ(printDetailedStatements(printer(), work, zen_, january(), cancel), StatementOutcome::Cancelled);
    EXPECT_EQ(printer().documents().size(), runs);
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}

TEST_F(Statements, ScreenChecksSelectsAndCloses) {
    setEdition("XA");
    customer("000001", "O");
    invoice(vente_, "000001", "000001", "20260105", 10);
    auto* s = static_cast<XA_reledt*>(ui::forms::show("XA_reledt"));
    s->Mskfin->setText("31/01/2026");
    s->cmdValide_Click();
    // The start date was left blank, which gives two faults, and the abandon message follows them:
    // the first fault is therefore third from the end. The size is asserted first because the
    // unsigned index would otherwise wrap below zero.
    ASSERT_GE(messages().size(), 3u);
    EXPECT_EQ(messages()[messages().size() - 3].prompt, "date obligatoire");
    EXPECT_EQ(lastMessage(), "Opération abandonnée");
    processEvents();
    EXPECT_EQ(ui::forms::find("XA_reledt"), nullptr);

    s = static_cast<XA_reledt*>(ui::forms::show("XA_reledt"));
    // Option1[0] makes Frame3 visible; the code typed after it is padded to six digits on leaving
    // the field.
    s->Option1[0]->setValue(true);
    EXPECT_TRUE(s->Frame3->isVisibleTo(s));
    s->Txtcli->setText("12");
    s->Txtcli_LostFocus();
    EXPECT_EQ(s->Txtcli->Text(), "000012");
    s->Mskdeb->setText("01/01/2026");
    s->Mskfin->setText("31/01/2026");
    s->cmdValide_Click();
    // The test gives customer 000012 neither a card nor an invoice, so valid dates still end in an
    // empty edition.
    EXPECT_EQ(lastMessage(), "Edition vide");
    processEvents();

    s = static_cast<XA_reledt*>(ui::forms::show("XA_reledt"));
    // Start and end are the invoice's own day: both bounds are included.
    s->Mskdeb->setText("05/01/2026");
    s->Mskfin->setText("05/01/2026");
    const size_t runs = printer().documents().size();
    s->cmdValide_Click();
    EXPECT_EQ(printer().documents().size(), runs + 1);
    EXPECT_TRUE(printer().last().contains("TOTAL DU RELEVE "));
    processEvents();
    EXPECT_EQ(ui::forms::find("XA_reledt"), nullptr);
}

// The only invoice added is in the archive, so it can be printed only if the GV edition reads that
// file as well. Landscape shows that the detailed layout was chosen instead of the simple one used
// under XA.
TEST_F(Statements, GvScreenPrintsFromTheArchiveToo) {
    setEdition("GV");
    customer("000001", "O");
    invoice(histo_, "000001", "000001", "20260105", 10, QVariant(), 8);
    auto* s = static_cast<XA_reledt*>(ui::forms::show("XA_reledt"));
    s->Mskdeb->setText("01/01/2026");
    s->Mskfin->setText("31/01/2026");
    s->cmdValide_Click();
    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(d.contains("Facture N° : 000001 du 05/01/2026"));
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}
