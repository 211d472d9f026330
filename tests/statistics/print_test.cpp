/*
 * Prints statistics on a recording printer and checks the texts by page and position. A test
 * writes lines to the work table and names to the master database, then calls printed(), which
 * builds the profile, the readers and the run, and leaves the outcome and totals in the fixture.
 * Work lines, printed documents and the orders and suppliers flags last for the whole test, so a
 * test that prints again clears what it must not mix. Expected figures are worked out from the
 * lines added; expected positions follow the spacing of the layout.
 */
#include "statistics/print_run.h"
#include "statistics/view.h"
#include "statistics/worktable.h"
#include "stat_testdata.h"
#include "support/fixture.h"
#include "support/printers.h"

#include "platform/vb/vb.h"
#include "shell/globals.h"

#include <map>

using namespace statistics;
using stat_tests::Line;

namespace {

class StatisticPrints : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        work = openWorkTable(Folders{gl_chemin, gl_chemin});
        masters = db::Database::open(gl_chemin + "zendaro.mdb");
    }
    // The name given here must be the one printed() and the screen comparison hand to WorkLines,
    // as that is how the lines are found again.
    void add(const Line& l) { stat_tests::write(*work, l, QStringLiteral("XA_staedt")); }
    void customer(const QString& code, const QString& name, const QString& town = QString()) {
        masters->execute("insert into strclient (clt_cod, clt_nom, clt_vil) values (?, ?, ?)", {code, name, town});
    }
    // Prints the statistic of `kind` on the recording printer.
    const print::Document& printed(const QString& kind, const QString& edition = "XA", bool margin = false,
                                   PrintChoices choices = {}, std::function<bool()> dialog = {}) {
        // The edition goes in twice: set through the fixture, and passed to the sales or supplier
        // profile. The order profile takes none.
        setEdition(edition);
        // The orders flag wins if both are set.
        const StatProfile p = orders ? ordersProfile() : suppliers ? supplierProfile(edition) : salesProfile(edition);
        Statistic s;
        s.kind = kind;
        // The period is fixed and spans two years. Titles quote it, and the comparison kinds set
        // 2023 against 2024, so dates in test lines should fall inside it.
        s.startText = "01/01/2023";
        s.endText = "31/12/2024";
        s.margin = margin;
        // With seven lines per chunk, a test of eight lines or more also crosses from one chunk to
        // the next, where a group or a sum could be broken.
        WorkLines lines(work, QStringLiteral("XA_staedt"), 7, printFields());   // small chunks
        NameLookups names(masters, p.statisticName);
        names.setSuppliers(p.suppliers);
        // Supplier statistics share the sales layouts and differ by their profile; only order
        // statistics have layouts of their own.
        StatisticPrint run(s, p, lines, names, choices, orders ? ordersLayout(kind.toInt()) : salesLayout(kind.toInt()));
        outcome = run.run(printer(), dialog);
        totals = run.totals();
        // The reference is to the printer's latest document, or to the blank one when nothing was
        // printed. Tests take it anew after printer().clear() rather than go on using the old one.
        return printer().documents().empty() ? empty : printer().last();
    }
    // Texts of a page at a line position, left to right.
    static QStringList at(const print::Document& d, int page, double y) {
        // Y is compared exactly, so a text printed slightly lower, as smaller type can be, is not
        // part of the result. Sorting by X makes the list independent of the order of printing,
        // and the stable sort keeps that order for texts at the same X.
        std::vector<print::TextOp> ops;
        for (const auto& op : d.textsOn(page))
            if (op.y == y) ops.push_back(op);
        std::stable_sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        QStringList t;
        for (const auto& op : ops) t << op.text;
        return t;
    }
    // Compares the whole text, trailing spaces included, and returns the first match in printing
    // order, or null. The pointer leads into the document and lasts no longer than it.
    static const print::TextOp* find(const print::Document& d, const QString& text) {
        for (const auto& op : d.texts)
            if (op.text == text) return &op;
        return nullptr;
    }
    static int count(const print::Document& d, const QString& text) {
        int n = 0;
        for (const auto& op : d.texts) n += op.text == text;
        return n;
    }
    // The body lines of a page: Y of the texts at X 100 below the header.
    static std::vector<double> rows(const print::Document& d, int page, double x = 100) {
        std::vector<double> ys;
        for (const auto& op : d.textsOn(page))
            if (op.x == x && op.y > 1100) ys.push_back(op.y);
        return ys;
    }
    db::DatabasePtr work, masters;
    bool orders = false;   // the order statistics' profile
    bool suppliers = false;   // the supplier statistics' profile
    // Starts as a failure so that a run which never sets it cannot pass for a printed one.
    print::ReportOutcome outcome = print::ReportOutcome::Failed;
    PrintTotals totals;
    print::Document empty;
};

// Used for quantities as well as amounts, since most editions print both with two decimals.
QString money(double v) { return vb::Format(v, QStringLiteral("####0.00")); }

} // namespace

// ---------------------------------------------------------------- figures

TEST_F(StatisticPrints, OneLinePerCustomerWithItsSums) {
    customer("000123", "CAFE DU PORT", "ABC");
    add({.cde = "000123", .ht = 100, .qte = 2});
    add({.cde = "000123", .ht = 50, .qte = 1});
    add({.cde = "000123", .ht = 20, .qte = 1});
    // The discount is a percentage taken off the amount: 200 less 10 % is the 180 expected below.
    // This customer is not in the master table, hence "Client Inconnu".
    add({.cde = "000999", .ht = 200, .remf = 10, .qte = 1});
    const auto& d = printed("1");
    EXPECT_EQ(outcome, print::ReportOutcome::Printed);
    // The three lines of one customer become one: quantity 2 + 1 + 1 = 4, amount 100 + 50 + 20 =
    // 170. The next customer follows 300 lower.
    EXPECT_EQ(at(d, 1, 1600), QStringList({"000123    CAFE DU PORT", money(4), money(170)}));
    EXPECT_EQ(at(d, 1, 1900), QStringList({"000999    Client Inconnu", money(1), money(180)}));
    // Right-aligned on their edges, in the surface's own font.
    print::RecordingSurface measure;
    // Widths depend on the font, so the measuring surface must use the one printed with; left edge
    // plus width then gives the right edge, 7000 for the amount.
    measure.setFont("Time New Roman", 9);
    const print::TextOp* amount = find(d, money(170));
    ASSERT_TRUE(amount);
    EXPECT_NEAR(amount->x + measure.textWidth(money(170)), 7000, 0.5);
    EXPECT_EQ(amount->fontName, "Time New Roman");
    // The grand total: underline 400 below the last line, the total 300 further, at X 100.
    EXPECT_EQ(at(d, 1, 2300), QStringList({QString(120, '_')}));
    // Both customers together: 4 + 1 = 5 and 170 + 180 = 350.
    EXPECT_EQ(at(d, 1, 2600), QStringList({"CA TOTAL REALISE ", money(5), money(350)}));
    EXPECT_EQ(find(d, "CA TOTAL REALISE ")->x, 100);
    EXPECT_EQ(find(d, money(350))->fontSize, 8);
    EXPECT_EQ(totals.totgene, vb::Money::fromUnits(350));
    // GV: code-name-town at 8 pt, cut after 50 characters; an unknown customer has no town.
    printer().clear();
    const auto& g = printed("1", "GV");
    EXPECT_EQ(at(g, 1, 1600).value(0), "000123-CAFE DU PORT-ABC");
    EXPECT_EQ(find(g, "000123-CAFE DU PORT-ABC")->fontSize, 8);
    EXPECT_EQ(at(g, 1, 1900).value(0), "000999-Client Inconnu-");
    // Only the label shrinks in this edition; the figures keep the body size.
    EXPECT_EQ(find(g, money(170))->fontSize, 9);
}

TEST_F(StatisticPrints, FiguresOnPaperAreThoseOnScreenAndInTheWorkTable) {
    // Seven customers, five articles and three families give each kind its own grouping of the
    // same lines. Discounts of 0 to 2 % produce fractions of a cent, as 14.50 less 1 % is 14.355,
    // so a difference in rounding between paper and screen would show.
    for (int i = 0; i < 30; ++i)
        add({.cde = QString("%1").arg(i % 7, 6, 10, QChar('0')), .art = QString("ART%1").arg(i % 5), .lib = "LIB",
             .ht = 10.5 + i, .remf = double(i % 3), .qte = double(1 + i % 4), .fam = QString::number(i % 3)});
    // An independent sum over the raw lines, compared to within half a cent because it is floating
    // point and unrounded.
    const double table = work->scalar("select sum(fac_ht - fac_ht * fac_remf / 100) from strstat1").toDouble();
    for (const char* kind : {"1", "2", "3", "5", "7", "11"}) {
        printer().clear();
        printed(kind);
        Statistic s;
        s.kind = kind;
        // The screen side reads with the default chunk size while printing reads by seven, so
        // equal totals also show that chunking does not alter the sums.
        WorkLines lines(work, QStringLiteral("XA_staedt"));
        NameLookups names(masters);
        StatisticView view(s, lines, names, false);
        view.restart();
        // The body is empty on purpose: the view adds up as it pages, so its totals are complete
        // only after the last page. Each page gets a fresh surface.
        for (print::RecordingSurface page; view.nextPage(page);) {
        }
        EXPECT_EQ(totals.totgene, view.totals().totgene) << kind;
        EXPECT_NEAR(totals.totgene.toDouble(), table, 0.005) << kind;
        EXPECT_TRUE(printer().last().contains(vb::Format(totals.totgene, "######0.00"))) << kind;
    }
}

TEST_F(StatisticPrints, MarginRateOnlyAboveOne) {
    struct Case {
        // The margin is the amount less quantity times unit cost: 100 - 2 × 20 = 60. The rate
        // relates it to the amount, here 60 %, and is left out in the rows whose margin is 1 or
        // less.
        double ht, qte, pa;
        const char* margin;
        const char* rate;   // "" none
    } cases[] = {
        {100, 1, 0, "100,00", "100,00 %"},   // no cost: the whole amount
        {100, 2, 20, "60,00", "60,00 %"},
        {1, 1, 0, "1,00", ""},               // net amount of exactly 1
        {50, 1, 49, "1,00", ""},             // margin of exactly 1
        {50, 1, 60, "-10,00", ""},           // a loss
        {0.5, 1, 0, "0,50", ""},
    };
    for (const Case& c : cases) {
        // The table lives as long as the fixture, so without this the lines of earlier cases would
        // be summed into the same customer.
        work->execute("delete from strstat1");
        printer().clear();
        add({.cde = "000001", .ht = c.ht, .qte = c.qte, .pa = c.pa});
        const auto& d = printed("1", "XA", true);
        const QStringList line = at(d, 1, 1600);
        // Five texts without a rate, six with one; the margin is the fifth. Asserted first because
        // the index below would otherwise run past the list.
        ASSERT_GE(line.size(), 5) << c.ht;
        EXPECT_EQ(line[4], c.margin) << c.ht;
        EXPECT_EQ(line.size() == 6 ? line[5] : QString(), QString(c.rate)) << c.ht;
        EXPECT_TRUE(d.contains("Marge") && d.contains("Achat"));
    }
}

TEST_F(StatisticPrints, DepositsBySignInTheBeverageEdition) {
    // Positive and negative deposits go to two columns and are never netted: this customer shows
    // 10 and -4, not 6.
    add({.cde = "000001", .art = "A", .ht = 10, .qte = 1, .emb = 10.0});
    add({.cde = "000001", .art = "A", .ht = 10, .qte = 1, .emb = -4.0});
    add({.cde = "000001", .art = "B", .ht = 10, .qte = 1});   // Null: nothing
    add({.cde = "000002", .art = "A", .ht = 10, .qte = 1, .emb = 5.0});
    // One line per customer: 7000/8000 edges, deposits at 9500 and 10500.
    const auto& d = printed("1", "GV");
    EXPECT_EQ(at(d, 1, 1600), QStringList({"000001-Client Inconnu-", money(3), money(30), money(10), money(-4)}));
    // Skips the label, the quantity and the amount. The deposits of both customers add up to 10 +
    // 5 = 15, and the returns stay at -4.
    EXPECT_EQ(at(d, 1, 2600).mid(3), QStringList({money(15), money(-4)}));
    EXPECT_TRUE(d.contains("Consigne") && d.contains("Déconsigne"));
    // Customer then article: an article line shows its own deposits, the customer total their sums.
    printer().clear();
    // The answers are used in the order the questions come, so they have to be queued before
    // printing, in that order.
    answer({ui::vbNo, ui::vbYes});   // no unit price, a page per customer
    const auto& k = printed("5", "GV");
    // An article is printed as its code followed by its cok; where a test line gives no cok, the
    // key ends in 000, so "A" reads "A000".
    EXPECT_EQ(at(k, 1, 1500), QStringList({"A000", money(2), money(20), money(10), money(-4)}));
    // The article without deposits prints zeros here rather than blanks, which keeps the columns
    // filled.
    EXPECT_EQ(at(k, 1, 1700), QStringList({"B000", money(1), money(10), money(0), money(0)}));
    EXPECT_EQ(at(k, 1, 2300), QStringList({"CA TOTAL DE CE CLIENT ", money(3), money(30), money(10), money(-4)}));
    // Margin chosen: no deposits.
    printer().clear();
    answer({ui::vbYes});
    const auto& m = printed("5", "GV", true);
    EXPECT_FALSE(m.contains("Consigne"));
}

// ---------------------------------------------------------------- pages

TEST_F(StatisticPrints, PageBoundaries) {
    struct Case {
        const char* kind;
        int groups, perGroup;
        // The last line that fits stands at 14500 in both spacings: 1600 + 43 × 300 for the 44th
        // and 1500 + 65 × 200 for the 66th. One more line opens page 2 at the starting height, and
        // a total alone on that page stands at 1500 + 400 = 1900.
        int page;            // page of the checked line
        double y;            // its Y
        const char* text;    // its first text
    } cases[] = {
        // One line per group, 300 apart from 1600: 44 on a page.
        {"1", 44, 1, 1, 14500, "000044    Client Inconnu"},
        {"1", 45, 1, 2, 1600, "000045    Client Inconnu"},
        // Lines inside a group, 200 apart from 1500: 66 on a page.
        {"7", 1, 66, 1, 14500, "A066000"},
        {"7", 1, 67, 2, 1500, "A067000"},
        // The 66th line ends its group and more follow: the total stands alone on the next page.
        {"7", 2, 66, 2, 1900, "CA TOTAL DE CETTE FAMILLE "},
        // It ends the statistic: the total does not stand below the limit either.
        {"7", 1, 66, 2, 1900, "CA TOTAL DE CETTE FAMILLE "},
        {"21", 2, 66, 2, 1900, "CA TOTAL DE CE COMMERCIAL"},
    };
    for (const Case& c : cases) {
        work->execute("delete from strstat1");
        printer().clear();
        // With one line per group the customer code changes with the group, as kind 1 needs. With
        // several it numbers the lines, while the family and salesperson carry the group for kinds
        // 7 and 21.
        for (int g = 1; g <= c.groups; ++g)
            for (int i = 1; i <= c.perGroup; ++i)
                add({.cde = QString("%1").arg(c.perGroup > 1 ? i : g, 6, 10, QChar('0')),
                     .art = QString("A%1").arg(i, 3, 10, QChar('0')), .ht = 1, .qte = 1, .fam = QString::number(g),
                     .comm = QString::number(g)});
        const auto& d = printed(c.kind);
        const QString what = QString("%1 %2x%3").arg(c.kind).arg(c.groups).arg(c.perGroup);
        // value(0) gives an empty string when nothing is printed there, so a misplaced line fails
        // the comparison instead of reading past the list.
        EXPECT_EQ(at(d, c.page, c.y).value(0), c.text) << what.toStdString();
    }
}

TEST_F(StatisticPrints, BreakBeforeTheGrandTotal) {
    add({.cde = "000001", .ht = 10, .qte = 1});
    PrintChoices c;
    // The answer to the page break question is given through the choices, so the run has the total
    // on a page of its own.
    c.breakBeforeTotal = true;
    const auto& d = printed("1", "XA", false, c);
    EXPECT_EQ(d.pages, 2);
    // On its own page the total starts at the top of the body: rule at 1500, figures 300 below,
    // and at X 0 instead of the 100 used under the lines.
    EXPECT_EQ(at(d, 2, 1500), QStringList({QString(120, '_')}));
    EXPECT_EQ(at(d, 2, 1800).value(0), "CA TOTAL REALISE ");
    EXPECT_EQ(find(d, "CA TOTAL REALISE ")->x, 0);
    // The extra page has the usual header too, with its page number on the title line.
    EXPECT_TRUE(at(d, 2, 0).contains("2"));
    // After the family tree too: one new page, not an empty one before it.
    printer().clear();
    // Added to the line already there, this gives a second family and so a second page before the
    // total.
    add({.cde = "000002", .art = "B", .ht = 5, .qte = 1, .fam = "F2"});
    const auto& t = printed("11", "GV", false, c);
    EXPECT_EQ(t.pages, 3);   // two families, then the grand total
    EXPECT_EQ(at(t, 3, 1800).value(0), "CA TOTAL REALISE ");
    // Kinds without a grand total ignore the answer.
    printer().clear();
    const auto& k = printed("27", "GV", false, c);
    EXPECT_EQ(k.pages, 1);
    EXPECT_FALSE(k.contains("CA TOTAL REALISE "));
}

// ---------------------------------------------------------------- kinds

TEST_F(StatisticPrints, DepartmentKeys) {
    // The key is the first two characters of the postcode, so 44000 and 44100 fall together:
    // quantity 2, amount 10 + 20 = 30. It is kept as text, which lets 2A be a département like the
    // others.
    add({.cde = "000001", .ht = 10, .qte = 1, .cp = "44000"});
    add({.cde = "000002", .ht = 20, .qte = 1, .cp = "44100"});
    add({.cde = "000003", .ht = 5, .qte = 1, .cp = "2A004"});
    add({.cde = "000004", .ht = 1, .qte = 1});   // no postcode: a group without a number
    const auto& d = printed("13");
    EXPECT_EQ(at(d, 1, 1600), QStringList({"44", money(2), money(30)}));
    EXPECT_EQ(at(d, 1, 1900), QStringList({"2A", money(1), money(5)}));
    // An empty key prints no text at all, so the line has two texts instead of three.
    EXPECT_EQ(at(d, 1, 2200), QStringList({money(1), money(1)}));   // no number
    EXPECT_EQ(find(d, "CA TOTAL REALISE ")->x, 0);   // a procedure of its own
    // By département then customer.
    printer().clear();
    const auto& c = printed("15");
    // Each département starts a page, with its heading at 500 above the column heads and its
    // customers from 1500.
    EXPECT_EQ(at(c, 1, 500).value(0), "Département 44");
    EXPECT_EQ(at(c, 1, 1500).value(0), "000001 Client Inconnu");
    EXPECT_EQ(at(c, 2, 500).value(0), "Département 2A");
}

TEST_F(StatisticPrints, FourLevelsOfOneLine) {
    // One line is enough to open all the levels and close them again: headings go down from family
    // to article, totals come back from the innermost to the family, each 200 lower.
    add({.art = "AB12", .cok = "03", .lib = "ARTICLE", .ht = 10, .qte = 2, .fam = "F1", .sfam = "S1", .ssfam = "SS1"});
    const auto& d = printed("11", "GV");
    // None of these codes has a name in the master database, so each level falls back on its own
    // wording for an unknown one.
    EXPECT_EQ(at(d, 1, 500).value(0), "Famille F1 Famille Inconnue");
    EXPECT_EQ(at(d, 1, 1500).value(0), "Sous-Famille S1 Sous Famille Article Inconnu");
    EXPECT_EQ(at(d, 1, 1700).value(0), "Sous-Sous-Famille SS1 Sous S/Famille Article Inconnu");
    // Only the first four texts are compared; whatever is printed further right is left to other
    // tests.
    EXPECT_EQ(at(d, 1, 1900).mid(0, 4), QStringList({"AB1203", "ARTICLE", money(2), money(10)}));
    EXPECT_EQ(at(d, 1, 2100).value(0), "TOTAUX -- Sous-Sous-Famille SS1 Sous S/Famille Article Inconnu");
    EXPECT_EQ(at(d, 1, 2300).value(0), "TOTAUX -- Sous-Famille S1 Sous Famille Article Inconnu");
    EXPECT_EQ(at(d, 1, 2500).value(0), "TOTAUX -- Famille F1 Famille Inconnue");
    EXPECT_TRUE(find(d, "TOTAUX -- Famille F1 Famille Inconnue")->bold);
    EXPECT_FALSE(find(d, "AB1203")->bold);
    EXPECT_EQ(at(d, 1, 2500).value(2), money(10));
}

TEST_F(StatisticPrints, PersonKinds) {
    masters->execute("insert into strparcomm (comm_cod, comm_nom) values ('C1', 'MARTIN')");
    masters->execute("insert into strparrep (rep_cod, rep_nom) values ('R1', 'LEROY')");
    customer("000001", "DUPONT");
    // The line fills every key the kinds below group by, so the same data serves them all and only
    // the layout differs.
    add({.cde = "000001", .art = "A", .lib = "ART A", .ht = 10, .qte = 1, .fam = "F", .sfam = "S", .cfm = "CF", .csf = "CS",
         .comm = "C1", .rep = "R1"});
    // Salespersons and representatives have separate tables and keys: kind 20 finds MARTIN by C1,
    // kind 30 LEROY by R1. Whole lists are compared, so the split into texts counts too: kind 24
    // prints article key and label as two texts, kind 34 as one.
    struct Case {
        const char* kind;
        double y;
        QStringList texts;
    } cases[] = {
        {"20", 1600, {"C1    MARTIN", money(1), money(10)}},
        {"30", 1600, {"R1    LEROY", money(1), money(10)}},
        {"21", 1500, {"000001   DUPONT", money(1), money(10)}},
        {"22", 1500, {"CF   Famille Client Inconnu", money(1), money(10)}},
        {"23", 1500, {"CS   Sous Famille Client Inconnu", money(1), money(10)}},
        {"24", 1500, {"A000", "ART A", money(1), money(10)}},
        {"34", 1500, {"A000   ART A", money(1), money(10)}},
        {"25", 1500, {"F   Famille Inconnue", money(1), money(10)}},
        {"36", 1500, {"S   Sous Famille Article Inconnu", money(1), money(10)}},
        {"31", 2100, {"CA TOTAL DE CE REPRESENTANT", money(1), money(10)}},
        {"26", 500, {"Commercial C1 MARTIN"}},
        {"33", 500, {"Représentant R1 LEROY"}},
    };
    for (const Case& c : cases) {
        printer().clear();
        const auto& d = printed(c.kind);   // the standard edition reads its salespersons
        EXPECT_EQ(at(d, 1, c.y), c.texts) << c.kind;
        EXPECT_TRUE(d.contains("CA TOTAL REALISE ")) << c.kind;
    }
}

TEST_F(StatisticPrints, Comparisons) {
    struct Case {
        const char* kind;
        // The rate is the difference over the first year: 10 to 15 is 5 / 10 = 50 %. With a first
        // year of 1 or less it is set to 100 %, so 0.5 to 3 prints 100 % and not 500 %.
        double first, later;
        const char* diff;
        const char* rate;
    } cases[] = {
        {"97", 10, 15, "5,00", "50,00 %"},
        {"97", 10, 0, "-10,00", "-100,00 %"},
        {"97", 0.5, 3, "2,50", "100,00 %"},   // first year 1 or less
        {"98", 0, 7, "7,00", "100,00 %"},
        {"96", 10, 25, "15,00", "150,00 %"},
    };
    for (const Case& c : cases) {
        work->execute("delete from strstat1");
        printer().clear();
        // The figure compared is the amount, or the quantity for kind 96; the
        // other one is unlike it, so that summing the wrong one shows.
        const bool quantities = c.kind == QString("96");
        // Returns amount and quantity in that order. From 10 to 15 the other figure goes from 73
        // to 108, a difference of 35 that cannot be mistaken for 5.
        auto figures = [&](double v) { return quantities ? std::pair{v * 7 + 3, v} : std::pair{v, v * 7 + 3}; };
        // Zero means no line at all for that year, so the group has to appear although it exists
        // on one side only.
        if (c.first)
            add({.cde = "000001", .art = "A", .lib = "ART", .ht = figures(c.first).first, .qte = figures(c.first).second,
                 .dat = "20230301"});
        if (c.later)
            add({.cde = "000001", .art = "A", .lib = "ART", .ht = figures(c.later).first, .qte = figures(c.later).second,
                 .dat = "20240301"});
        const auto& d = printed(c.kind);
        EXPECT_TRUE(d.contains(quantities ? "Différence Qté" : "Différence CA")) << c.kind;
        EXPECT_FALSE(d.contains(quantities ? "Différence CA" : "Différence Qté")) << c.kind;
        const QStringList line = at(d, 1, 1600);
        ASSERT_EQ(line.size(), 5) << c.kind;
        EXPECT_EQ(line.mid(3), QStringList({c.diff, c.rate})) << c.kind << " " << c.first;
        // The total: a percentage from the totals when the first year is above 1, none otherwise.
        const print::TextOp* total = find(d, c.kind == QString("96") ? "Quantité Totale Vendue " : "CA TOTAL REALISE ");
        ASSERT_TRUE(total);
        const QStringList closing = at(d, total->page, total->y);
        // In the case 0.5 to 3 the line shows its 100 % but the total has four texts: the fixed
        // rate applies to lines, not to the total.
        EXPECT_EQ(closing.size(), c.first > 1 ? 5 : 4) << c.kind;
        if (c.first > 1) { EXPECT_EQ(closing[4], c.rate); }
        EXPECT_TRUE(d.contains("Année = 2023"));
    }
    // Kind 96 closes on a page of its own; 97 below its lines.
    EXPECT_EQ(find(printer().last(), "Quantité Totale Vendue ")->page, 2);
}

TEST_F(StatisticPrints, QuantityRecapTotalsEachCustomer) {
    customer("000001", "DUPONT");
    // Two lines of one article are summed into one, 3 + 2 = 5. The values of s1 and s2 decide
    // which of the recap's sub-totals the bottles count in.
    add({.cde = "000001", .art = "A", .lib = "ANIS", .qte = 3, .s1 = "1", .s2 = "1"});
    add({.cde = "000001", .art = "A", .lib = "ANIS", .qte = 2, .s1 = "1", .s2 = "1"});
    add({.cde = "000002", .art = "B", .lib = "SIROP", .qte = 4, .s1 = "4", .s2 = "2"});
    const auto& d = printed("17", "GV");
    EXPECT_EQ(at(d, 1, 700).value(0), "CLIENT 000001 DUPONT");
    EXPECT_EQ(at(d, 1, 1500), QStringList({"A000   ANIS", money(5)}));
    EXPECT_EQ(at(d, 1, 1800), QStringList({"NBRE DE BOUTEILLES : ", money(5)}));
    EXPECT_EQ(at(d, 1, 2100), QStringList({"TOTAL ANISES/WHISKY/SUZE : ", money(5), "( 8+1 )"}));
    EXPECT_EQ(at(d, 1, 2900), QStringList({"QUANTITE TOTALE/CLIENT  ", money(5)}));
    // The second customer has other s1 and s2 values, yet its total stands at 2900 as well: with
    // one article line the recap takes the same height on both pages.
    EXPECT_EQ(at(d, 2, 2900), QStringList({"QUANTITE TOTALE/CLIENT  ", money(4)}));
    EXPECT_EQ(d.pages, 2);
    // This kind closes with each customer and has no grand total.
    EXPECT_FALSE(d.contains("CA TOTAL REALISE "));
}

TEST_F(StatisticPrints, CustomerSubSubFamilyGoesBackToTheBodySize) {
    add({.cde = "000001", .art = "A", .lib = "ART A", .ht = 10, .qte = 1, .ssfam = "S1"});
    add({.cde = "000001", .art = "B", .lib = "ART B", .ht = 5, .qte = 1, .ssfam = "S2"});
    const auto& d = printed("19", "GV");
    EXPECT_EQ(at(d, 1, 700).value(0), "Client 000001 Client Inconnu");
    EXPECT_EQ(at(d, 1, 1550), QStringList({"A000", "ART A", money(1), money(10)}));
    EXPECT_EQ(at(d, 1, 2050).value(0), "TOTAUX -- S/sous Famille : S1 Sous S/Famille Article Inconnu");
    EXPECT_EQ(at(d, 1, 2250), QStringList({QString(120, '_')}));
    // The first sub-sub-family's total comes between the two articles, so the second one shows
    // whether the font was put back to 9 afterwards.
    EXPECT_EQ(find(d, "ART B")->fontSize, 9);
    // Starting from 2500, 250 below the rule checked above, the sum repeats the steps of the first
    // sub-sub-family, 500 to its total and 200 to its rule, then 500 to the customer's total:
    // 3700.
    EXPECT_EQ(at(d, 1, 2500 + 500 + 200 + 500).value(0), "TOTAUX -- Client 000001 Client Inconnu");
}

// ---------------------------------------------------------------- page headers

TEST_F(StatisticPrints, PageHeaders) {
    add({.cde = "000001", .art = "A", .ht = 10, .qte = 1, .sfam = "M"});
    struct Case {
        const char* kind;
        const char* edition;
        // The period is appended to the title with its leading space, so kind 14, which has no
        // title in this edition, starts with that space. In edition VK the article sub-family is
        // called "Marque".
        const char* title;
        const char* head;
    } cases[] = {
        {"4", "XA", "Statistiques par Sous Famille Article Du 01/01/2023 au 31/12/2024", "Code et Libellé Sous Famille Article   "},
        {"4", "VK", "Statistiques par Marque Du 01/01/2023 au 31/12/2024", "Code et Libellé Marque   "},
        {"14", "XA", " Du 01/01/2023 au 31/12/2024", "Quantité"},   // no label head
        {"12", "QM", "Statistiques par Facture Du 01/01/2023 au 31/12/2024", "N° Facture                             "},
    };
    for (const Case& c : cases) {
        printer().clear();
        const auto& d = printed(c.kind, c.edition);
        EXPECT_EQ(at(d, 1, 0).value(0), c.title) << c.kind << c.edition;
        EXPECT_EQ(at(d, 1, 800).value(0), c.head) << c.kind << c.edition;
    }
    // QM: wider columns, whole quantities.
    const print::TextOp* q = find(printer().last(), "Quantité");
    ASSERT_TRUE(q);
    // The heading starts 800 left of the column's right edge. That edge is 7000 in this edition,
    // against 6000 for the standard columns checked in the order statistics.
    EXPECT_EQ(q->x, 7000 - 800);
    EXPECT_EQ(at(printer().last(), 1, 1600).value(1), "1");
    // GV typed titles take the place of the title and period.
    printer().clear();
    PrintChoices c;
    // The four parts are joined two by two: the first pair makes the title line at 0, the second
    // the line at 200.
    c.titles = {"MES ", "VENTES", "ANNEE ", "2024"};
    const auto& g = printed("1", "GV", false, c);
    EXPECT_EQ(at(g, 1, 0).value(0), "MES VENTES");
    EXPECT_EQ(at(g, 1, 200).value(0), "ANNEE 2024");
    EXPECT_EQ(find(g, "MES VENTES")->fontSize, 8);
}

// ---------------------------------------------------------------- the run

TEST_F(StatisticPrints, CancelPrintsNothing) {
    add({.cde = "000001", .ht = 10, .qte = 1});
    // Landscape is set beforehand so that the check below means something: a cancelled run must
    // still leave the printer in portrait.
    printer().setOrientation(QPageLayout::Landscape);
    // The callback stands for the print dialog, and false is its Cancel.
    printed("1", "XA", false, {}, [] { return false; });
    EXPECT_EQ(outcome, print::ReportOutcome::Cancelled);
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(messages().empty());
}

TEST_F(StatisticPrints, FailureEndsTheDocumentAndIsReported) {
    add({.cde = "000001", .ht = 10, .qte = 1});
    // Names are looked up while the lines are printed, so the missing table stops the run at its
    // first customer, after the header has gone out.
    masters->execute("drop table strclient");
    const auto& d = printed("1");
    EXPECT_EQ(outcome, print::ReportOutcome::Failed);
    EXPECT_EQ(printer().documents().size(), 1u);   // the header printed so far comes out
    EXPECT_TRUE(d.contains("Code et Nom du Client                  "));
    // The user must be told as well: a page with only a header could pass for an empty statistic.
    EXPECT_FALSE(messages().empty());
}

// ---------------------------------------------------------------- order statistics

TEST_F(StatisticPrints, OrderStatisticsHaveNoEditionBranches) {
    orders = true;
    masters->execute("insert into strparcomm (comm_cod, comm_nom) values ('C1', 'MARTIN')");
    customer("000001", "DUPONT");
    // The deposit is filled in so that its absence from the line below is the profile's doing and
    // not for want of data.
    add({.cde = "000001", .art = "A", .lib = "ART A", .ht = 10, .qte = 1, .dat = "20230301", .comm = "C1", .emb = 4.0});
    // The standard columns in every edition, no deposits.
    const auto& d = printed("1", "GV");
    EXPECT_EQ(at(d, 1, 1600), QStringList({"000001    DUPONT", money(1), money(10)}));
    // The standard edge of 6000, less the same 800 as in the other headings.
    EXPECT_EQ(find(d, "Quantité")->x, 6000 - 800);
    // Kinds 20 to 26 read the salespersons.
    printer().clear();
    // The page of a salesperson is headed with the name from strparcomm, whatever the edition.
    EXPECT_EQ(at(printed("21", "IR"), 1, 500).value(0), "Commercial C1 MARTIN");
    // Under an article, the customer's name at the next print zone.
    printer().clear();
    const auto& z = printed("6", "IR");
    const print::TextOp* name = find(z, "DUPONT");
    ASSERT_TRUE(name);
    EXPECT_EQ(find(z, "000001   ")->x, 100);
    print::RecordingSurface measure;
    measure.setFont("Time New Roman", 9);
    // A zone is 14 character widths, measured on "0". A remainder of 0 puts the name at the start
    // of a zone, and the comparison after it makes that a zone beyond the end of the code.
    const double zone = 14 * measure.textWidth("0");
    EXPECT_NEAR(std::fmod(name->x, zone), 0, 0.01);
    EXPECT_GT(name->x, 100 + measure.textWidth("000001   "));
    // The quantity comparison closes below its lines unless a page break is asked.
    printer().clear();
    const auto& q = printed("96", "IR");
    // The sales statistics close the same kind on page 2, so the two layouts must stay separate.
    EXPECT_EQ(find(q, "Quantité Totale Vendue ")->page, 1);
}

TEST_F(StatisticPrints, ArticleKeysByEdition) {
    // A label narrow enough to be printed whole at the body size.
    add({.art = "AB12", .cok = "03", .lib = QString(60, 'l'), .ht = 10, .qte = 2});
    // The same code with another cok must stay a line of its own, even in the edition that prints
    // the code alone.
    add({.art = "AB12", .cok = "04", .lib = "AUTRE", .ht = 5, .qte = 1});
    struct Case {
        const char* edition;
        const char* key;
        double keySize;
        const char* quantity;
    } cases[] = {
        {"XA", "AB1203", 9, "2,00"},
        {"XK", "AB1203", 7, "2,00"},
        {"QM", "AB12", 9, "2"},   // the bare code, whole quantities; still two lines
    };
    for (const Case& c : cases) {
        printer().clear();
        const auto& d = printed("2", c.edition);
        // Key, label, quantity and amount; the size is asserted because the indexes below depend
        // on it.
        const QStringList line = at(d, 1, 1600);
        ASSERT_EQ(line.size(), 4) << c.edition;
        EXPECT_EQ(line[0], c.key) << c.edition;
        EXPECT_EQ(line[1], QString(45, 'l')) << c.edition;   // the first 45 characters
        EXPECT_EQ(line[2], c.quantity) << c.edition;
        EXPECT_EQ(find(d, c.key)->fontSize, c.keySize) << c.edition;
        EXPECT_EQ(at(d, 1, 1900).value(1), "AUTRE") << c.edition;
    }
}

TEST_F(StatisticPrints, SupplierWording) {
    suppliers = true;
    // The supplier's code travels in cde, the field that holds the customer elsewhere; with this
    // flag its name comes from strfournis and an unknown one reads "Fournisseur Inconnu".
    masters->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'GROSSISTE')");
    add({.cde = "000001", .art = "A", .lib = "ART A", .ht = 10, .qte = 1, .csf = "S1"});
    add({.cde = "000002", .art = "B", .lib = "ART B", .ht = 5, .qte = 2, .csf = "S1"});
    struct Case {
        const char* kind;
        const char* text;
    } cases[] = {
        {"1", "Code et Nom du Fournisseur                  "},   // padded to 44
        {"1", "000001    GROSSISTE"},
        {"1", "000002    Fournisseur Inconnu"},
        {"5", "CA TOTAL DE CE Fournisseur "},
        {"9", "Code et Libellé Famille Fournisseur         "},
        {"16", "CA TOTAL S/FAMILLE Fournisseur "},
        {"18", "CA TOTAL DE CETTE FAMILLE Fournisseur"},
        {"17", "QUANTITE TOTALE/Fournisseur  "},
        {"2", "Code et Libellé Article                "},   // no party: 39
    };
    for (const Case& c : cases) {
        printer().clear();
        const auto& d = printed(c.kind);
        // The match is on the whole text, so the padding of the headings is checked together with
        // the wording.
        EXPECT_TRUE(find(d, QString::fromUtf8(c.text))) << c.kind << " " << c.text;
        EXPECT_FALSE(d.texts.empty());
        // One customer wording left anywhere in the document fails the case, not only in the text
        // looked for.
        for (const auto& op : d.texts) EXPECT_FALSE(op.text.contains("Client")) << c.kind << " " << op.text.toStdString();
    }
    EXPECT_TRUE(find(printed("1"), "Statistiques par Fournisseur Du 01/01/2023 au 31/12/2024"));
}

TEST_F(StatisticPrints, SupplierQuantityRecapClosesTheArticleOnAChangeOfSupplier) {
    suppliers = true;
    // The same article follows itself under another supplier. Closing only on a change of article
    // would print one line of 3 + 2 = 5 under the first supplier.
    add({.cde = "000001", .art = "A", .lib = "ANIS", .qte = 3, .s1 = "1", .s2 = "1"});
    add({.cde = "000002", .art = "A", .lib = "ANIS", .qte = 2, .s1 = "1", .s2 = "1"});
    const auto& d = printed("17");
    ASSERT_EQ(d.pages, 2);
    EXPECT_EQ(at(d, 1, 700).value(0), "Fournisseur 000001 Fournisseur Inconnu");
    EXPECT_EQ(at(d, 1, 1500), QStringList({"A000   ANIS", money(3)}));
    EXPECT_EQ(at(d, 1, 2900), QStringList({"QUANTITE TOTALE/Fournisseur  ", money(3)}));
    EXPECT_EQ(at(d, 2, 700).value(0), "Fournisseur 000002 Fournisseur Inconnu");
    EXPECT_EQ(at(d, 2, 1500), QStringList({"A000   ANIS", money(2)}));
    EXPECT_EQ(at(d, 2, 2900), QStringList({"QUANTITE TOTALE/Fournisseur  ", money(2)}));
}

TEST_F(StatisticPrints, SupplierDepositsInTheBeverageEdition) {
    suppliers = true;
    // Both lines share family, sub-family and sub-sub-family, so the total at each of the three
    // levels must show the same two sums.
    add({.cde = "000001", .art = "A", .ht = 10, .qte = 1, .fam = "F1", .sfam = "S1", .ssfam = "T1", .emb = 10.0});
    add({.cde = "000001", .art = "B", .ht = 10, .qte = 1, .fam = "F1", .sfam = "S1", .ssfam = "T1", .emb = -4.0});
    answer({ui::vbNo, ui::vbYes});   // no unit price, a page per supplier
    const auto& k = printed("5", "GV");
    QStringList asked;
    // Collects the questions asked, to check that the page break is offered per supplier and not
    // per customer.
    for (const auto& m : messages()) asked << m.prompt;
    EXPECT_TRUE(asked.contains("Voulez-vous une page par Fournisseur ? ")) << asked.join(" / ").toStdString();
    // Each inner line its own deposits, the supplier's total their sums.
    EXPECT_EQ(at(k, 1, 1500), QStringList({"A000", money(1), money(10), money(10), money(0)}));
    EXPECT_EQ(at(k, 1, 1700), QStringList({"B000", money(1), money(10), money(0), money(-4)}));
    EXPECT_EQ(at(k, 1, 2300), QStringList({"CA TOTAL DE CE Fournisseur ", money(2), money(20), money(10), money(-4)}));
    // The family tree: every level sums the deposits of its lines.
    printer().clear();
    const auto& f = printed("11", "GV");
    int sums = 0;
    for (const auto& op : f.texts)
        if (op.text.startsWith("TOTAUX -- ")) {
            // The deposits are the last two texts of the row, whatever comes before them.
            const QStringList row = at(f, op.page, op.y);
            EXPECT_EQ(row.mid(row.size() - 2), QStringList({money(10), money(-4)})) << op.text.toStdString();
            ++sums;
        }
    // Guards the loop above, which would pass without checking anything if no total were found:
    // one each for sub-sub-family, sub-family and family.
    EXPECT_EQ(sums, 3);
}

// Every kind, with labels and names as long as their fields hold: on a body
// line no text runs into the one printed after it (a long article label no
// longer overprints the quantity).
TEST_F(StatisticPrints, LongLabelsStayClearOfTheFigures) {
    const QString name30 = QString("NOM TRES LONG DE TRENTE CARACT").left(30);
    customer("000001", name30, "VILLE");
    // Gives the long name to the groups used below, so that the labels really print at full length
    // and not as the shorter wording for unknown codes.
    stat_tests::nameEveryGroup(*masters, name30);
    const QString label = QString("ARTICLE 33 DESIGNATION EXTREMEMENT LONGUE POUR VOIR LA COUPURE").left(62);
    print::RecordingSurface measure;
    // The sales statistics of each edition, then the order and the supplier statistics.
    for (int screen = 0; screen < 3; ++screen)
    for (const char* edition : {"XA", "GV", "QM", "VK", "XK"})
    for (bool margin : {false, true})
        for (int kind = 1; kind <= 99; ++kind) {
            orders = screen == 1;
            suppliers = screen == 2;
            // Only the sales statistics run through all editions; orders and suppliers are checked
            // in the standard one.
            if (screen > 0 && QString(edition) != "XA") continue;
            // Leaves out the kinds without a layout, and those from 37 to 95 in any case.
            if (!(orders ? ordersLayout(kind) : salesLayout(kind)) || (kind > 36 && kind < 96)) continue;
            work->execute("delete from strstat1");
            printer().clear();
            // One line in each year, so that the comparison kinds have figures on both sides. The
            // expression dat + 2 skips two characters, turning "20230301" into "230301", which
            // gives each line a number of its own.
            for (const char* dat : {"20230301", "20240301"})
                add({.cde = "000001", .art = "ARTICLE123456", .cok = "ABC", .lib = label, .ht = 12345.67, .qte = 12,
                     .dat = dat, .fam = "F1", .sfam = "S1", .ssfam = "T1", .cfm = "C1", .csf = "D1", .cp = "75001",
                     .comm = "CO", .rep = "R1", .no = dat + 2, .s1 = "1", .s2 = "1", .pa = 1});
            const auto& d = printed(QString::number(kind), edition, margin);
            int lines = 0;
            for (int page = 1; page <= d.pages; ++page) {
                // A text printed smaller sits a little lower: one body line
                // is every text less than 150 below its first.
                std::vector<print::TextOp> body;
                // Leaves out the header, blank texts and the rules, which are meant to cross the
                // whole width.
                for (const auto& op : d.textsOn(page))
                    if (op.y > 1100 && !op.text.trimmed().isEmpty() && !op.text.startsWith("___")) body.push_back(op);
                std::stable_sort(body.begin(), body.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
                std::map<double, std::vector<print::TextOp>> rows;
                // Far enough above the body for the first text to open a row.
                double top = -1000;
                for (const auto& op : body) {
                    // The distance is taken from the top of the row, not from the previous text,
                    // so small steps cannot add up and merge two lines. Texts at 1500 and 1540
                    // share a row, and one at 1700 opens the next.
                    if (op.y - top >= 150) top = op.y;
                    rows[top].push_back(op);
                }
                for (auto& [y, ops] : rows) {
                    std::stable_sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
                    ++lines;
                    // Written with i + 1 because size() is unsigned: size() - 1 would wrap round
                    // to a huge number on an empty row.
                    for (size_t i = 0; i + 1 < ops.size(); ++i) {
                        // Each text is measured in the font it was printed with, as a label may
                        // have been made smaller to fit.
                        measure.setFont(ops[i].fontName, ops[i].fontSize, ops[i].bold);
                        EXPECT_LE(ops[i].x + measure.textWidth(ops[i].text), ops[i + 1].x + 0.5)
                            << edition << " screen " << screen << " kind " << kind << " margin " << margin << ": \"" << ops[i].text.toStdString()
                            << "\" runs into \"" << ops[i + 1].text.toStdString() << "\"";
                    }
                }
            }
            // Without any body line the overlap checks above would pass for nothing.
            EXPECT_GT(lines, 0) << kind;
            // No text runs off the page (the rules are cut by its edge).
            for (const auto& op : d.texts) {
                if (op.text.startsWith("___")) continue;
                measure.setFont(op.fontName, op.fontSize, op.bold);
                EXPECT_LE(op.x + measure.textWidth(op.text), printer().scaleWidth())
                    << "kind " << kind << ": \"" << op.text.toStdString() << "\" runs off the page";
            }
            // The label is still there, smaller or cut, never gone.
            if (QList<int>{2, 5, 7, 8, 11, 16, 17, 19, 24, 27, 34, 96, 97}.contains(kind)) {
                // These kinds print the article label. Its first 34 characters are looked for, so
                // a label cut further on still counts as kept.
                bool kept = false;
                for (const auto& op : d.texts) kept = kept || op.text.contains("ARTICLE 33 DESIGNATION EXTREMEMENT");
                EXPECT_TRUE(kept) << kind;
            }
        }
}
