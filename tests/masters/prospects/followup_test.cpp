/*
 * Checks the follow-up calculation and its printed list without the screen. Sales lines go into
 * one database and customer names into another; build() works out the dates and sums the lines
 * into one strsuivi row per customer in a work file. row() and view() then read that table back,
 * and the print tests walk it with a cursor. Nothing can be read or printed usefully before a
 * build, and a later build that finds lines replaces the rows of the earlier one.
 */
#include "masters/prospects/followup.h"

#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

#include <algorithm>

using namespace masters::prospects;
using testing_support::addRow;

namespace {

class FollowUp : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        zendaro_ = db::Database::open(dataDir() + "zendaro.mdb");
        work_ = openFollowUpFile();
    }
    // The defaults make a plain article line without discount. Each call takes a new invoice
    // number, so the line number can stay "001".
    void line(const QString& clt, const QString& date, double ht, double remf = 0, const QString& art = "ART") {
        addRow(*vente_, "strfaclig", {{"fac_no", QString::number(++no_)}, {"fac_lg", "001"}, {"fac_cde", clt},
                                      {"fac_dat", date}, {"fac_art", art}, {"fac_ht", ht}, {"fac_remf", remf}});
    }
    // Gives an empty map for a customer without a row, which lets a test tell "left out" from
    // "summed to zero". The code and the name come back as text, the other fields as doubles.
    QVariantMap row(const QString& clt) {
        auto rs = db::Recordset::open(work_, "select * from strsuivi where sui_clt = ?", {clt});
        QVariantMap m;
        if (rs->recordCount() == 0) return m;
        for (const QString& f : followUpFields()) m[f] = f == "sui_clt" || f == "sui_nom" ? QVariant(rs->text(f)) : QVariant(rs->value(f).toDouble());
        return m;
    }
    // Returns the customer codes in the order the view lists them, so a comparison checks both the
    // selection and the sort. The threshold is a percentage of the average and matters to view 2.
    QStringList view(int v, double threshold = 0, int order = 0) {
        masters::SqlQuery q = followUpView(v, threshold);
        auto rs = db::Recordset::open(work_, q.sql + followUpOrder(order), q.params);
        QStringList out;
        for (; !rs->eof(); rs->moveNext()) out << rs->text("sui_clt");
        return out;
    }
    // Dereferences the dates unchecked, so the month must lie between 1 and 12; followUpDates
    // gives nothing for 0 or 13. The result counts the sales lines taken, not the customers.
    int build(int month, int year, int m1, int m2, const FollowUpFilter& f = {}) {
        return buildFollowUp(*vente_, *zendaro_, *work_, *followUpDates(month, year, m1, m2), f);
    }
    db::DatabasePtr vente_, zendaro_, work_;
    int no_ = 0;
};

TEST_F(FollowUp, DatesOfTheWindowAndCutOffsAcrossAYearEnd) {
    // Month, year and the two numbers of months to go back, then the expected dates. The window
    // covers twelve months: the reference month and the eleven before it. For January 2024 with 2
    // and 13, it runs from 2023-02-01 up to 2024-02-01, and the cut-offs fall on 2023-11-01 and
    // 2022-12-01, the second one earlier than the window itself.
    struct Case { int m, y, n1, n2; const char *start, *end, *ref, *occ, *nul; };
    const Case cases[] = {
        {6, 2024, 2, 0, "2023-07-01", "2024-07-01", "2024-06-01", "2024-04-01", "2024-06-01"},
        {12, 2024, 0, 0, "2024-01-01", "2025-01-01", "2024-12-01", "2024-12-01", "2024-12-01"},
        {1, 2024, 2, 13, "2023-02-01", "2024-02-01", "2024-01-01", "2023-11-01", "2022-12-01"},
        {2, 2024, 3, 14, "2023-03-01", "2024-03-01", "2024-02-01", "2023-11-01", "2022-12-01"},
    };
    for (const Case& c : cases) {
        const auto d = followUpDates(c.m, c.y, c.n1, c.n2);
        // A missing result must end the test here, because the lines below dereference it.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->start.toString(Qt::ISODate), c.start);
        EXPECT_EQ(d->end.toString(Qt::ISODate), c.end);
        EXPECT_EQ(d->reference.toString(Qt::ISODate), c.ref);
        EXPECT_EQ(d->occasional.toString(Qt::ISODate), c.occ);
        EXPECT_EQ(d->lapsed.toString(Qt::ISODate), c.nul);
    }
    EXPECT_FALSE(followUpDates(13, 2024, 0, 0));
    EXPECT_FALSE(followUpDates(0, 2024, 0, 0));
}

TEST_F(FollowUp, SumsAveragesAndRates) {
    addRow(*zendaro_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "EGAL"}});
    // equal to its average: rate 0
    for (int m = 1; m <= 11; ++m) line("000001", QString("2024%1").arg(m, 2, 10, QChar('0')) + "15", 100);
    line("000001", "20241203", 100);
    // twice the average: 100; a 10 % footer discount and a credit
    for (int m = 1; m <= 11; ++m) line("000002", QString("2024%1").arg(m, 2, 10, QChar('0')) + "02", 50);
    line("000002", "20241210", 120, 10);
    line("000002", "20241211", -20, 10);
    // only in the reference month: no average, rate -100
    line("000003", "20241201", 75.5);
    // nothing in the reference month: rate -100; a text line never counts
    line("000004", "20240105", 220);
    line("000004", "20241205", 999, 0, "TXT");
    // outside the window
    line("000005", "20231231", 10);
    line("000005", "20250101", 10);
    // 12 lines for 000001, 13 for 000002 and one each for 000003 and 000004 make 27; the text line
    // and the two lines outside the window are not counted.
    EXPECT_EQ(build(12, 2024, 1, 2), 27);

    const QVariantMap a = row("000001");
    EXPECT_EQ(a["sui_nom"], "EGAL");
    EXPECT_EQ(a["sui_m11"].toDouble(), 1100);
    EXPECT_EQ(a["sui_ref"].toDouble(), 100);
    EXPECT_EQ(a["sui_ca"].toDouble(), 1200);
    // The average is the eleven earlier months divided by 11, here 1100 / 11; the reference month
    // takes no part in it.
    EXPECT_EQ(a["sui_moy"].toDouble(), 100);
    EXPECT_EQ(a["sui_taux"].toDouble(), 0);
    EXPECT_EQ(a["sui_occ"].toDouble(), 200);   // since 01/11/2024
    EXPECT_EQ(a["sui_nul"].toDouble(), 300);   // since 01/10/2024
    const QVariantMap b = row("000002");
    EXPECT_EQ(b["sui_nom"], "Client Inconnu");
    EXPECT_EQ(b["sui_ref"].toDouble(), 90);    // (120 - 20) less 10 %
    EXPECT_EQ(b["sui_moy"].toDouble(), 50);
    // (90 - 50) / 50 is 80 %: the rate is the gap between the reference month and the average,
    // relative to the average.
    EXPECT_EQ(b["sui_taux"].toDouble(), 80);
    const QVariantMap c = row("000003");
    EXPECT_EQ(c["sui_moy"].toDouble(), 0);
    EXPECT_EQ(c["sui_taux"].toDouble(), -100);
    EXPECT_EQ(c["sui_ref"].toDouble(), 75.5);
    const QVariantMap d = row("000004");
    EXPECT_EQ(d["sui_ref"].toDouble(), 0);
    EXPECT_EQ(d["sui_taux"].toDouble(), -100);
    // Divided by 11 even though only one month had a sale: 220 / 11 = 20.
    EXPECT_EQ(d["sui_moy"].toDouble(), 20);
    EXPECT_TRUE(row("000005").isEmpty());

    // views: occasional and lapsed customers
    EXPECT_EQ(view(0), (QStringList{"000001", "000002", "000003", "000004"}));
    // Its one counted sale, on 5 January, lies before both cut-offs (1 November and 1 October), so
    // 000004 is in the occasional view and in the lapsed view alike.
    EXPECT_EQ(view(1), QStringList{"000004"});
    EXPECT_EQ(view(3), QStringList{"000004"});
    // declining: reference month at most X % of the average; none without an average
    EXPECT_EQ(view(2, 100), QStringList{"000001"});
    EXPECT_EQ(view(2, 99), QStringList{});
    // At 180 % the limit for 000002 is 50 x 1.8 = 90, exactly its reference month, so equality is
    // enough. Order 6 sorts by falling rate, which puts 80 ahead of 0.
    EXPECT_EQ(view(2, 180, 6), (QStringList{"000002", "000001"}));
    EXPECT_EQ(view(2, 0), QStringList{});   // 000004 has no sale since the lapsed cut-off
}

// A line's date is read as a document line reads it: a padded date is that
// date, and a text of the window that is no date (a 32nd day, a digit
// missing) counts in the eleven months, before every cut-off.
TEST_F(FollowUp, LineDatesAreReadAsALineReadsThem) {
    line("000001", "20241203", 10);
    line("000001", "20241204 ", 20);
    // Compared as text, "20241232" and "2024120" both lie between "20240101" and "20250101", so
    // they pass the window although neither is a date.
    line("000001", "20241232", 40);
    line("000001", "2024120", 80);
    line("000001", "20241105", 160);
    EXPECT_EQ(build(12, 2024, 1, 2), 5);
    const QVariantMap a = row("000001");
    EXPECT_EQ(a["sui_ref"].toDouble(), 30);
    // 40 + 80 from the two unreadable dates and 160 from November. Only the 160 joins the 30 of
    // December in the two cut-off sums below, which gives 190.
    EXPECT_EQ(a["sui_m11"].toDouble(), 280);
    EXPECT_EQ(a["sui_occ"].toDouble(), 190);   // since 01/11/2024
    EXPECT_EQ(a["sui_nul"].toDouble(), 190);   // since 01/10/2024
}

// A customer on file without a name keeps an empty name; only a code that
// is not on file reads "Client Inconnu".
TEST_F(FollowUp, ACustomerWithoutANameIsNotAnUnknownCustomer) {
    // The row is written without clt_nom, so the code is found but there is no name to copy. The
    // lookup has to tell this case from a code that is not found.
    addRow(*zendaro_, "strclient", {{"clt_cod", "000001"}});
    addRow(*zendaro_, "strclient", {{"clt_cod", "000003"}, {"clt_nom", "NOMME"}});
    line("000001", "20241203", 10);
    line("000002", "20241203", 20);
    line("000003", "20241203", 30);
    EXPECT_EQ(build(12, 2024, 1, 2), 3);
    EXPECT_EQ(row("000001")["sui_nom"], "");
    EXPECT_EQ(row("000002")["sui_nom"], "Client Inconnu");
    EXPECT_EQ(row("000003")["sui_nom"], "NOMME");
    EXPECT_EQ(row("000003")["sui_ref"].toDouble(), 30);
}

TEST_F(FollowUp, RestrictionsAndAnEmptyBuildKeepTheTable) {
    line("000001", "20240601", 10);
    line("000002", "20240601", 20);
    addRow(*vente_, "strfaclig", {{"fac_no", "X"}, {"fac_cde", "000003"}, {"fac_dat", "20240601"}, {"fac_art", "A'B"},
                                  {"fac_ht", 5}});
    FollowUpFilter f;
    // The apostrophe would end a quoted SQL string early, so this finds its line only if the
    // article is handled as plain text.
    f.article = "A'B";
    EXPECT_EQ(build(6, 2024, 0, 0, f), 1);
    EXPECT_EQ(view(0), QStringList{"000003"});
    f = {};
    f.customerFrom = "000002";
    f.customerTo = "000003";
    EXPECT_EQ(build(6, 2024, 0, 0, f), 2);
    // Both ends of the customer range are included, and 000002 is back although the build before
    // had left only 000003.
    EXPECT_EQ(view(0), (QStringList{"000002", "000003"}));
    EXPECT_EQ(build(6, 2020, 0, 0), 0);
    // A build that finds no line returns 0 and leaves the previous rows in place. The caller must
    // go by the count, since the table still shows the earlier follow-up.
    EXPECT_EQ(view(0), (QStringList{"000002", "000003"}));
}

TEST_F(FollowUp, PrintsSixtyThreeRowsAPage) {
    // Customer 000002 gets a line of amount 0: it still earns a row, which the check on blank
    // amounts at the end relies on.
    for (int i = 1; i <= 64; ++i) line(QString("%1").arg(i, 6, 10, QChar('0')), "20240610", i == 2 ? 0 : 10);
    build(6, 2024, 0, 0);
    db::Cursor rs(work_, "select * from strsuivi order by sui_clt");
    // The cursor is moved to its first row before the call, and printFollowUp prints from that row
    // on; all 64 are counted below.
    ASSERT_TRUE(rs.next());
    printer().clear();
    EXPECT_EQ(printFollowUp(printer(), rs, {"06/2024", "01/06/2024", "01/06/2024"}), 64);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 2);
    EXPECT_TRUE(d.pageText(1).contains("000063"));
    EXPECT_FALSE(d.pageText(1).contains("000064"));
    // Rows are 200 units apart: the second is at 2200 and the 63rd at 2200 + 61 x 200 = 14400, the
    // last one on the page.
    EXPECT_EQ(testing_support::textsAt(d, 1, 14400).first(), "000063");
    EXPECT_EQ(testing_support::textsAt(d, 1, 1400), (QStringList{"client", "11 mois", "06/2024", "Total", "11 mois",
                                                                  "01/06/2024", "01/06/2024"}));
    // a zero amount is left blank, the rate -100 prints
    EXPECT_EQ(testing_support::textsAt(d, 1, 2200), (QStringList{"000002", "Client Inconnu", "-100,00"}));
}

// A name as long as the customer file holds, in wide capitals, and sums of
// six figures: each stays inside its column.
TEST_F(FollowUp, LongNamesAndLargeSumsStayInTheirColumns) {
    addRow(*zendaro_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", QString(30, QChar('M'))}});
    addRow(*zendaro_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "ETABLISSEMENTS MARCHAND ET FILS"}});
    line("000001", "20240110", 999999.99);
    line("000001", "20240610", 888888.88);
    line("000002", "20240610", -99999.99);
    // Going back 3 and 6 months from June gives 01/03/2024 and 01/12/2023, the captions handed to
    // the print below. The January sale counts since the second cut-off but not since the first.
    build(6, 2024, 3, 6);
    db::Cursor rs(work_, "select * from strsuivi order by sui_clt");
    ASSERT_TRUE(rs.next());
    printer().clear();
    EXPECT_EQ(printFollowUp(printer(), rs, {"06/2024", "01/03/2024", "01/12/2023"}), 2);
    const print::Document& d = printer().last();
    testing_support::savePdfIfAsked(d, "followup_long_names");
    EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << testing_support::misplacedTexts(d, 1).join(" | ").toStdString();
    // Staying in the column must not be achieved by cutting the text, so each name and sum is
    // looked for in full. The total is 999999.99 + 888888.88 = 1888888.87.
    for (const char* whole : {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", "ETABLISSEMENTS MARCHAND ET FILS", "999999,99", "888888,88",
                              "1888888,87", "-99999,99"})
        EXPECT_TRUE(d.pageText(1).contains(whole)) << whole;
}

// A long name and large figures stay in their cells of the frame: nothing
// runs over a rule or out of the frame.
TEST_F(FollowUp, EachTextOfAPrintedLineStaysInItsCell) {
    addRow(*zendaro_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", QString(30, 'W')}});
    line("000001", "20240110", 9999999.99);
    line("000001", "20240610", 8888888.88);
    // With no months to go back, both cut-off sums equal the June sale. No figure of the row is
    // zero, so none is left blank and all seven can be counted.
    build(6, 2024, 0, 0);
    db::Cursor rs(work_, "select * from strsuivi order by sui_clt");
    ASSERT_TRUE(rs.next());
    printer().clear();
    EXPECT_EQ(printFollowUp(printer(), rs, {"06/2024", "01/06/2024", "01/06/2024"}), 1);
    const print::Document& d = printer().last();
    // Horizontal positions of the vertical rules: ten of them bound nine cells, one for the code,
    // one for the name and seven for figures.
    const std::vector<double> rules{50, 1200, 4600, 5600, 6600, 7600, 8600, 9600, 10600, 11500};
    print::RecordingSurface measure;
    int texts = 0;
    for (const auto& op : d.textsOn(1)) {
        // The first customer row is at 2000; whatever stands higher belongs to the headings.
        if (op.y < 2000) continue;
        ++texts;
        // The width depends on the font, so the one recorded with each text is set before
        // measuring.
        measure.setFont(op.fontName, op.fontSize, op.bold);
        const double end = op.x + measure.textWidth(op.text);
        // Finds the first rule strictly to the right of where the text starts, that is, the right
        // edge of its cell. A text starting at 1300 is held to 4600. A start left of the first
        // rule or beyond the last has no cell and fails.
        const auto cell = std::upper_bound(rules.begin(), rules.end(), op.x);
        ASSERT_TRUE(cell != rules.begin() && cell != rules.end()) << op.text.toStdString();
        EXPECT_LT(end, *cell) << op.text.toStdString() << " ends at " << end;
    }
    // Without this count the loop would also pass on a page where a text was missing.
    EXPECT_EQ(texts, 2 + 7);   // the code, the name and the seven figures
    EXPECT_TRUE(d.contains("9999999,99"));
}

} // namespace
