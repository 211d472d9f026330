/*
 * Prints the customer reports from a test database and inspects the recorded document, that is its
 * texts and lines with their pages and coordinates. A typical test inserts customers, lets
 * customerReportSelection choose the query for the report, prints, then looks for texts at exact
 * positions. Page capacity follows from the row height and from where the first row of a page
 * stands. The clock is pinned because the header shows the printing time, and portrait orientation
 * is checked after normal, empty and failing runs.
 */
#include "masters/customers/clt_prints.h"

#include "platform/vb/vb.h"
#include "support/fixture.h"
#include "masters/customers/clt_testdata.h"
#include "support/pages.h"

using namespace masters::customers;
using clt_testdata::addRow;
using clt_testdata::code;

namespace {

class CltPrints : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        // The list's header prints this moment as 09/03/2026 à 14:05.
        vb::setNow(QDateTime(QDate(2026, 3, 9), QTime(14, 5)));
    }
    // Adds customers 1 to n, with codes such as 000026 for 26. Code and name are set after extra
    // is copied, so values given there for these two fields are replaced.
    void addCustomers(int n, const QVariantMap& extra = {}) {
        for (int i = 1; i <= n; ++i) {
            QVariantMap row = extra;
            row["clt_cod"] = code(i);
            row["clt_nom"] = QString("CLIENT %1").arg(i);
            addRow(*db_, "strclient", row);
        }
    }
    // Returns the number of customers printed. The discount and deposit reports bring their own
    // selection and do not use listSql.
    int print(CustomerReport r, const QString& listSql = "select * from strclient order by clt_cod") {
        return printCustomerReport(printer(), *db_, r, customerReportSelection(r, listSql), "GARAGE DU PORT");
    }
    // Rows of one page: texts at the given x that start with a customer code.
    std::vector<print::TextOp> rowsOn(const print::Document& d, int page, double x) {
        std::vector<print::TextOp> out;
        // A row starts with a six-digit code followed by more text, which tells it apart from a
        // heading at the same x.
        for (const auto& t : d.textsOn(page))
            if (t.x == x && t.text.size() > 6 && t.text[0].isDigit()) out.push_back(t);
        return out;
    }
    // Returns the first text at exactly this position, or nullptr when there is none. The pointer
    // leads into the document, so it can be used only while that document exists.
    const print::TextOp* textAt(const print::Document& d, int page, double x, double y) {
        for (const auto& t : d.texts)
            if (t.page == page && t.x == x && t.y == y) return &t;
        return nullptr;
    }
    db::DatabasePtr db_;
};

TEST_F(CltPrints, ReportsPickTheirCustomers) {
    EXPECT_EQ(customerReportFromIndex(0), CustomerReport::List);
    EXPECT_EQ(customerReportFromIndex(1), CustomerReport::Directory);
    EXPECT_EQ(customerReportFromIndex(2), CustomerReport::DiscountCustomers);
    EXPECT_EQ(customerReportFromIndex(3), CustomerReport::Deposits);
    // An index below the first falls back to the list.
    EXPECT_EQ(customerReportFromIndex(-1), CustomerReport::List);
    // The directory keeps the caller's query and parameters unchanged; its restriction to marked
    // customers is applied while printing.
    const ReportSelection list = customerReportSelection(CustomerReport::Directory, "select * from strclient where clt_nom like ?", {"A%"});
    EXPECT_EQ(list.sql, "select * from strclient where clt_nom like ?");
    EXPECT_EQ(list.params, QVariantList{"A%"});
}

TEST_F(CltPrints, CustomerListBreaksPagesAfter25Then24Customers) {
    addCustomers(50);
    EXPECT_EQ(print(CustomerReport::List), 50);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    // The document is landscape, but the printer itself must be put back to portrait for whatever
    // prints next.
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    ASSERT_EQ(d.pages, 3);
    // Rows are 400 apart. Page 1 starts at 500, so its 25th row stands at 500 + 24 × 400 = 10100.
    // Page 2 starts at 700, so its 24th row stands at 9900. One customer of the 50 is left for
    // page 3.
    auto p1 = rowsOn(d, 1, 300), p2 = rowsOn(d, 2, 300), p3 = rowsOn(d, 3, 300);
    ASSERT_EQ(p1.size(), 25u);
    ASSERT_EQ(p2.size(), 24u);
    ASSERT_EQ(p3.size(), 1u);
    EXPECT_EQ(p1.front().y, 500);
    EXPECT_EQ(p1[1].y, 900);
    EXPECT_EQ(p1.back().y, 500 + 24 * 400);
    EXPECT_EQ(p2.front().y, 700);
    // Code, clt_int and name are joined with single spaces; clt_int is Null here, which leaves two
    // spaces in a row.
    EXPECT_EQ(p2.front().text, "000026  CLIENT 26");
    EXPECT_EQ(p1.front().fontName, "Times New Roman");
    EXPECT_EQ(p1.front().fontSize, 8);

    // Every page has its header, with its own page number.
    for (int page = 1; page <= 3; ++page) {
        const QString t = d.pageText(page);
        EXPECT_TRUE(t.contains("GARAGE DU PORT"));
        EXPECT_TRUE(t.contains("LISTE DES CLIENTS"));
        EXPECT_TRUE(t.contains("Edition du : 09/03/2026 à 14:05"));
        // The number is looked up by position, since the same digit can occur elsewhere in the
        // page's text.
        const print::TextOp* num = textAt(d, page, 15000, 200);
        ASSERT_NE(num, nullptr);
        EXPECT_EQ(num->text, QString::number(page));
        EXPECT_TRUE(num->bold);
    }
}

TEST_F(CltPrints, CustomerListPrintsLabelsOnlyForFieldsThatAreSet) {
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_int", "M."}, {"clt_nom", "ZOLA"}, {"clt_ad1", "1 rue A"},
                               {"clt_fax", ""}, {"clt_resp", "Jean"}, {"clt_cp", "34200"}, {"clt_vil", "SETE"},
                               {"clt_mail", "z@x.fr"}});
    print(CustomerReport::List);
    const print::Document& d = printer().last();
    EXPECT_EQ(textAt(d, 1, 300, 500)->text, "000001 M. ZOLA");
    EXPECT_EQ(textAt(d, 1, 4000, 500)->text, "1 rue A");
    EXPECT_EQ(textAt(d, 1, 10000, 500), nullptr);      // clt_tel Null: no "Tel  "
    EXPECT_EQ(textAt(d, 1, 11500, 500), nullptr);
    EXPECT_EQ(textAt(d, 1, 13000, 500)->text, "Fax  ");  // empty, not Null: the label alone
    EXPECT_EQ(textAt(d, 1, 300, 700)->text, "Jean");
    EXPECT_EQ(textAt(d, 1, 7000, 700)->text, "34200");
    EXPECT_EQ(textAt(d, 1, 7500, 700)->text, "SETE");
    EXPECT_EQ(textAt(d, 1, 10000, 700)->text, "Courriel z@x.fr");
    // One box per customer, 400 twips high.
    int boxes = 0;
    // Requiring the top, the bottom and the right edge together keeps other boxes out of the
    // count.
    for (const auto& l : d.lines)
        if (l.box && l.y1 == 500 && l.y2 == 900 && l.x2 == 16000) ++boxes;
    EXPECT_EQ(boxes, 1);
}

TEST_F(CltPrints, DiscountCustomersAreTheMarkedOnesByCodeWhateverTheList) {
    // Both o and O count as marked. The list query passed below names only 000002, which is not
    // marked, so getting the other two shows that it is ignored. Storing 000003 first shows the
    // sort by code.
    addRow(*db_, "strclient", {{"clt_cod", "000003"}, {"clt_nom", "C"}, {"clt_edt_rem", "o"}});
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}, {"clt_edt_rem", "O"}});
    addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "B"}, {"clt_edt_rem", "N"}});
    EXPECT_EQ(print(CustomerReport::DiscountCustomers, "select * from strclient where clt_cod = '000002'"), 2);
    auto rows = rowsOn(printer().last(), 1, 300);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "000001  A");
    EXPECT_EQ(rows[1].text, "000003  C");
    EXPECT_TRUE(printer().last().contains("LISTE DES CLIENTS"));
}

TEST_F(CltPrints, DirectoryListsOnlyUpperCaseMarkAndFillsTheGrid) {
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}, {"clt_edt", "O"}, {"clt_tel", "01"},
                               {"clt_tour1", "LUNDI"}, {"clt_resp", "Paul"}});
    // A lower-case o does not count here, unlike in the discount report.
    addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "B"}, {"clt_edt", "o"}});
    addRow(*db_, "strclient", {{"clt_cod", "000003"}, {"clt_nom", "C"}, {"clt_edt", "N"}});
    addRow(*db_, "strclient", {{"clt_cod", "000004"}, {"clt_nom", "D"}, {"clt_edt", "O"}});
    print(CustomerReport::Directory);
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 1);
    auto rows = rowsOn(d, 1, 150);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "000001  A");
    EXPECT_EQ(rows[1].text, "000004  D");
    // Customers that are passed over take no space: 000004 stands directly under 000001, 400
    // lower.
    EXPECT_EQ(rows[1].y, 900);
    EXPECT_EQ(rows[0].fontName, "Trebuchet MS");
    EXPECT_EQ(rows[0].fontSize, 11);
    EXPECT_EQ(textAt(d, 1, 5000, 500)->text, "01");
    EXPECT_EQ(textAt(d, 1, 13000, 500)->text, "LUNDI");
    EXPECT_EQ(textAt(d, 1, 14000, 500)->text, "Paul");
    EXPECT_TRUE(d.contains("REPERTOIRE TELEPHONIQUE"));
    // Rows and empty boxes down to y 10400, then the page ends.
    int rowBoxes = 0;
    double lowest = 0;
    // Boxes with this right edge from y 500 down are grid rows, filled or empty. From 500 to 10100
    // in steps of 400 there are 25 of them, though only two hold a customer.
    for (const auto& l : d.lines)
        if (l.box && l.x2 == 16800 && l.y1 >= 500) { ++rowBoxes; lowest = std::max(lowest, l.y1); }
    EXPECT_EQ(lowest, 10100);
    EXPECT_EQ(rowBoxes, 25);
    // Column rules.
    int rules = 0;
    // The vertical rules run from the top of the first row to 10500, the bottom of the box that
    // starts at 10100.
    for (const auto& l : d.lines)
        if (!l.box && l.y1 == 500 && l.y2 == 10500) ++rules;
    EXPECT_EQ(rules, 6);
}

TEST_F(CltPrints, DirectoryPagesHold25Then24AndALastRowAt10100StartsAnEmptyPage) {
    addCustomers(25, {{"clt_edt", "O"}});
    print(CustomerReport::Directory);
    {
        // Exactly 25 customers fill page 1. The break follows the row at 10100 even when no
        // customer is left, so page 2 gets its title and an empty grid. Its boxes start at 900 and
        // end with the one at 10100, which makes 24.
        const print::Document& d = printer().last();
        ASSERT_EQ(d.pages, 2);
        EXPECT_EQ(rowsOn(d, 1, 150).size(), 25u);
        EXPECT_EQ(rowsOn(d, 1, 150).back().y, 10100);
        EXPECT_TRUE(rowsOn(d, 2, 150).empty());
        EXPECT_TRUE(d.pageText(2).contains("REPERTOIRE TELEPHONIQUE"));
        double first = 1e9;
        int empty = 0;
        for (const auto& l : d.lines)
            if (l.page == 2 && l.box && l.x2 == 16800 && l.y1 >= 500) { ++empty; first = std::min(first, l.y1); }
        EXPECT_EQ(first, 900);
        EXPECT_EQ(empty, 24);
    }
    // The inner block has ended the reference to the first document before the recorded documents
    // are cleared.
    printer().clear();
    db_->execute("DELETE FROM strclient");
    addCustomers(50, {{"clt_edt", "O"}});
    print(CustomerReport::Directory);
    // Of the 50 customers, 25 go on page 1 and 24 on page 2, where rows start at 900, which leaves
    // one for page 3.
    const print::Document& d = printer().last();
    EXPECT_EQ(rowsOn(d, 1, 150).size(), 25u);
    EXPECT_EQ(rowsOn(d, 2, 150).size(), 24u);
    EXPECT_EQ(rowsOn(d, 2, 150).front().y, 900);
    EXPECT_EQ(rowsOn(d, 3, 150).size(), 1u);
}

TEST_F(CltPrints, DepositStateShowsTotalsAndTheirDifferenceRightAligned) {
    // Customer 000003 has two zero totals and is left out although the list query asks for it.
    // Customer 000001 stays in with 4 and 4: having totals is what counts, not the difference
    // between them.
    addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "B"}, {"clt_consig", 12.5}, {"clt_deconsig", 2.5}});
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}, {"clt_consig", 4.0}, {"clt_deconsig", 4.0}});
    addRow(*db_, "strclient", {{"clt_cod", "000003"}, {"clt_nom", "C"}, {"clt_consig", 0.0}, {"clt_deconsig", 0.0}});
    EXPECT_EQ(print(CustomerReport::Deposits, "select * from strclient where clt_cod = '000003'"), 2);
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.contains("ETAT DES CONSIGNES"));
    EXPECT_NE(textAt(d, 1, 11800, 500), nullptr);
    EXPECT_EQ(textAt(d, 1, 13300, 500)->text, "Déconsigne");
    auto rows = rowsOn(d, 1, 300);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "000001  A");
    EXPECT_EQ(rows[0].y, 700);
    EXPECT_EQ(rows[1].y, 900);
    // Right-aligned text has no fixed x, so its right edge is worked out as x plus width and
    // compared within half a unit. The limit of 10000 leaves out texts on the left. An empty
    // result means that nothing ends there.
    auto endingAt = [&](double y, double x) -> QString {
        for (const auto& t : d.texts)
            if (t.y == y && std::abs(t.x + printer().textWidth(t.text) - x) < 0.5 && t.x > 10000) return t.text;
        return QString();
    };
    // textWidth depends on the printer's current font, so the font used for the rows must be set
    // before the lookups.
    printer().setFont("Times New Roman", 8);
    EXPECT_EQ(endingAt(700, 12500), vb::Format(4.0, "#####0.00"));
    EXPECT_EQ(endingAt(700, 15500), "");          // equal totals: no difference
    EXPECT_EQ(endingAt(900, 12500), vb::Format(12.5, "#####0.00"));
    EXPECT_EQ(endingAt(900, 14000), vb::Format(2.5, "#####0.00"));
    // The difference is 12.5 − 2.5, and its column ends at x 15500.
    EXPECT_EQ(endingAt(900, 15500), "10,00");
}

TEST_F(CltPrints, DepositStatePagesHold48Then47) {
    addCustomers(100, {{"clt_consig", 1.0}});
    print(CustomerReport::Deposits);
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 3);
    // Rows are 200 apart. From 700, 48 rows reach 10100; from 900 on page 2, 47 rows reach 10100
    // again. The remaining 100 − 48 − 47 = 5 go on page 3.
    EXPECT_EQ(rowsOn(d, 1, 300).size(), 48u);
    EXPECT_EQ(rowsOn(d, 2, 300).size(), 47u);
    EXPECT_EQ(rowsOn(d, 2, 300).front().y, 900);
    EXPECT_EQ(rowsOn(d, 3, 300).size(), 5u);
}

// Every field as long as it may be: each text stays in its column (cut
// before the next one) and the figures inside theirs, in the three layouts.
TEST_F(CltPrints, LongFieldsStayInTheirColumns) {
    // W is among the widest letters of a proportional font, so these strings put more strain on
    // the columns than ordinary text of the same length.
    const QString w30(30, QChar('W')), w25(25, QChar('W')), phone(15, QChar('8'));
    addCustomers(3, {{"clt_int", "WWWWW"}, {"clt_resp", w30}, {"clt_ad1", w25}, {"clt_ad2", w25}, {"clt_ad3", w25},
                     {"clt_cp", "88888"}, {"clt_vil", w25}, {"clt_tel", phone}, {"clt_tel2", phone}, {"clt_fax", phone},
                     {"clt_fax2", phone}, {"clt_mail", w30}, {"clt_tour1", "Mercredi"}, {"clt_edt", "O"}, {"clt_edt_rem", "O"},
                     {"clt_consig", 98765432.1}, {"clt_deconsig", 1.5}});
    // addCustomers writes its own clt_nom, so the long name has to be set afterwards.
    db_->execute("update strclient set clt_nom = ?", {w30});
    for (CustomerReport r : {CustomerReport::List, CustomerReport::Directory, CustomerReport::Deposits}) {
        // Each customer carries the directory mark and deposit totals, so all three layouts print
        // the full three rows.
        ASSERT_EQ(print(r), 3);
        EXPECT_EQ(testing_support::misplacedTexts(printer().last(), 1), QStringList()) << int(r);
    }
}

// A firm's name as long as the company card holds (50) stands before the
// report's title, at a smaller size where it must, whole.
TEST_F(CltPrints, LongFirmNameStandsBeforeTheTitle) {
    const QString firm = QStringLiteral("SOCIETE ESSAI DES ETABLISSEMENTS DU GRAND LONG NOM");
    // Guards the test data: with a shorter name the test would no longer reach the limit.
    ASSERT_EQ(firm.size(), 50);
    // The mark and the deposit are needed for the directory and the deposit state to pick these
    // customers.
    addCustomers(2, {{"clt_edt", "O"}, {"clt_consig", 12.5}});
    for (CustomerReport r : {CustomerReport::List, CustomerReport::Directory, CustomerReport::Deposits}) {
        ASSERT_EQ(printCustomerReport(printer(), *db_, r, customerReportSelection(r, "select * from strclient"), firm), 2);
        const print::Document& d = printer().last();
        // The texts are joined into one string so that a failure shows which ones are out of
        // place.
        EXPECT_EQ(testing_support::misplacedTexts(d, 1).join(" | ").toStdString(), "") << int(r);
        EXPECT_TRUE(d.pageText(1).contains(firm)) << int(r);
    }
}

TEST_F(CltPrints, EmptySelectionPrintsNothing) {
    EXPECT_EQ(print(CustomerReport::List), 0);
    EXPECT_EQ(print(CustomerReport::Deposits), 0);
    // No document is begun at all, not even one page with a header.
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}

TEST_F(CltPrints, UnreadableSelectionRaisesAndLeavesThePrinterInPortrait) {
    addCustomers(2);
    // The selection is built by hand to name a table that does not exist. The error must reach the
    // caller, and the printer must not be left in landscape on the way out.
    EXPECT_THROW(printCustomerReport(printer(), *db_, CustomerReport::List,
                                     {"select * from strclient_absent", {}}, "X"),
                 db::RuntimeError);
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}

} // namespace
