/*
 * Draws statistics pages from lines placed in a work table and compares the recorded texts with
 * exact strings at exact positions. A test writes its lines with add(), then calls pages(), which
 * builds the reader and the view for one kind and collects the texts of each page; at(), find()
 * and bodyRows() then pick texts out of a page. The orders and suppliers flags are read when
 * pages() runs, so a test sets them before that call. Lines stay in the table from one pages()
 * call to the next, so a test that needs a different set deletes the old ones first. Names come
 * from the parameter tables in masters, and codes without a row there print an "Inconnu" wording.
 */
#include "statistics/view.h"
#include "statistics/worktable.h"
#include "stat_testdata.h"
#include "support/fixture.h"
#include "support/printers.h"

#include "shell/globals.h"

#include <map>

using namespace statistics;
using stat_tests::Line;

namespace {

// Keeps the tables, the lookups and the last view as members, so a test can still question the
// view after pages() has returned, as the check on totals() does.
class StatisticPages : public testing_support::AppFixture {
protected:
    // The base set-up runs before gl_chemin is read for the two openings, and masters is opened
    // before the NameLookups built on it.
    void SetUp() override {
        AppFixture::SetUp();
        work = openWorkTable(Folders{gl_chemin, gl_chemin});
        masters = db::Database::open(gl_chemin + "zendaro.mdb");
        names = std::make_unique<NameLookups>(masters);
    }
    // The run name here must be the one pages() gives to WorkLines; with two different names the
    // lines written would not be those asked for.
    void add(const Line& l) { stat_tests::write(*work, l, QStringLiteral("XA_staedt")); }
    // Draws every page of the statistic of `kind`; one recorded page per view page.
    std::vector<std::vector<print::TextOp>> pages(const QString& kind, bool brand = false) {
        Statistic s;
        s.kind = kind;
        s.startText = "01/01/2023";
        s.endText = "31/12/2024";
        // With chunks of 7, the tests of 20 and 30 lines need several chunks, so groups and totals
        // are also checked across a chunk border.
        lines = std::make_unique<WorkLines>(work, QStringLiteral("XA_staedt"), 7);   // small chunks
        view = std::make_unique<StatisticView>(s, *lines, *names, brand);
        // The wordings are set before restart(), so they hold from the first text of the first
        // page.
        view->setOrdersWording(orders);
        view->setSupplierWording(suppliers);
        // The supplier flag goes to the lookups as well as to the view: the view words the
        // captions, while the lookups decide whose name stands beside the code. Setting one
        // without the other would mix suppliers and customers on a page.
        names->setSuppliers(suppliers);
        view->restart();
        std::vector<std::vector<print::TextOp>> out;
        // Stops after 50 pages, so a view that keeps reporting another page gives a failed size
        // check instead of a test that hangs.
        for (int guard = 0; guard < 50; ++guard) {
            // A new surface for each page means that the texts wanted are those of its page 1. The
            // surface of the call that returns false is dropped, so the result holds no page for
            // it.
            print::RecordingSurface surface;
            if (!view->nextPage(surface)) break;
            out.push_back(surface.current().textsOn(1));
        }
        return out;
    }
    // Texts drawn at a line position (below the page header).
    static QStringList at(const std::vector<print::TextOp>& page, double y) {
        // Positions are compared for exact equality, and the texts come back in the order they
        // were drawn, not sorted by X. An empty list means that nothing was drawn at that height.
        QStringList t;
        for (const auto& op : page)
            if (op.y == y) t << op.text;
        return t;
    }
    // The whole text must match, trailing blanks included; several tests tell two captions apart
    // by one blank. Gives null when there is no match. The pointer leads into `page`, so it is
    // valid only as long as that page exists.
    static const print::TextOp* find(const std::vector<print::TextOp>& page, const QString& text) {
        for (const auto& op : page)
            if (op.text == text) return &op;
        return nullptr;
    }
    // Lines of the body: positions of the texts drawn at X 0 below the column head.
    static std::vector<double> bodyRows(const std::vector<print::TextOp>& page) {
        // Adds one entry per text, not per distinct height, so the size is a number of lines only
        // where a line has a single text at X 0. A total whose caption starts at X 0 would count
        // too.
        std::vector<double> ys;
        for (const auto& op : page)
            if (op.x == 0 && op.y > 1000) ys.push_back(op.y);
        return ys;
    }
    db::DatabasePtr work, masters;
    std::unique_ptr<NameLookups> names;
    // Copied into the view by pages(); changing it later has no effect on a view already built.
    bool orders = false;   // the order statistics' wording
    bool suppliers = false;   // the supplier statistics' wording
    // Declared before view, so it is destroyed after the view that was built on it.
    std::unique_ptr<WorkLines> lines;
    std::unique_ptr<StatisticView> view;
};

} // namespace

TEST_F(StatisticPages, OneLinePerGroupFillsSeventeenLinesThenTheGrandTotal) {
    // The codes are padded to six digits, so their text order is also their number order: 000001
    // to 000020.
    for (int i = 1; i <= 20; ++i) add({.cde = QString("%1").arg(i, 6, 10, QChar('0')), .ht = 10});
    // Only the first customer gets a name; the others show the wording for an unknown one.
    masters->execute("insert into strclient (clt_cod, clt_nom) values ('000001', 'DUPONT')");
    const auto p = pages("1");
    ASSERT_EQ(p.size(), 2u);
    const std::vector<double> first = bodyRows(p[0]);
    // Lines are 300 apart from 1300, so the 17th stands at 1300 + 16 x 300 = 6100. The three
    // groups left over take 1300, 1600 and 1900 on the second page, and the total follows 600
    // lower at 2500.
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first.front(), 1300);
    EXPECT_EQ(first.back(), 6100);   // the last group starts at 5800 < 6000
    EXPECT_EQ(at(p[0], 1300), QStringList({"000001  DUPONT", "10,00"}));
    EXPECT_EQ(at(p[0], 1600).first(), "000002  Client Inconnu");
    EXPECT_EQ(find(p[0], "CA TOTAL REALISE "), nullptr);
    EXPECT_EQ(at(p[1], 1900).first(), "000020  Client Inconnu");
    EXPECT_EQ(at(p[1], 2500), QStringList({"CA TOTAL REALISE ", "200,00"}));
    EXPECT_EQ(at(p[0], 0).first(), "Statistiques par Client");
    EXPECT_EQ(at(p[0], 200).first(), "Du 01/01/2023 au 31/12/2024");
    EXPECT_EQ(at(p[0], 900).first(), "Code et Nom du Client                              C.A. réalisé");
}

TEST_F(StatisticPages, FiguresEndOnTheirEdge) {
    add({.cde = "000001", .ht = 1234.5});
    const auto p = pages("1");
    const print::TextOp* figure = find(p[0], "1234,50");
    ASSERT_TRUE(figure);
    print::RecordingSurface s;
    // The width depends on the font, so the text is measured in the one it was drawn with. Start
    // plus width must come to 5000, which shows that the figure is aligned on its right edge.
    s.setFont(figure->fontName, figure->fontSize, figure->bold);
    EXPECT_NEAR(figure->x + s.textWidth(figure->text), 5000, 0.5);
}

TEST_F(StatisticPages, NetAmountsAndEmptyValues) {
    // Net amount: fac_ht less the overall discount; a Null amount counts zero;
    // a Null key is one empty group.
    add({.cde = "", .ht = 50});
    // The writer stores Null here and ignores the 100, so the group of the empty code stays at
    // 50,00.
    add({.cde = "", .ht = 100, .nullAmount = true});
    add({.cde = "000001", .ht = 100, .remf = 10});
    // 100 less 10 % gives 90, and 0.1 less 33.3333 % gives about 0.0667; together they print as
    // 90,07. Without the discount on the small line the figure would be 90,10.
    add({.cde = "000001", .ht = 0.1, .remf = 33.3333});
    const auto p = pages("1");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(at(p[0], 1300), QStringList({"  Client Inconnu", "50,00"}));
    EXPECT_EQ(at(p[0], 1600), QStringList({"000001  Client Inconnu", "90,07"}));
    EXPECT_EQ(at(p[0], 2200), QStringList({"CA TOTAL REALISE ", "140,07"}));
}

TEST_F(StatisticPages, ArticleKeyJoinsTheTrimmedReferenceAndItsColour) {
    // The blank after the reference is trimmed before comparing, so this line and the next form
    // one group of 1 + 2 = 3,00, which keeps the label of its first line.
    add({.art = "AB ", .cok = "01", .lib = "FIRST", .ht = 1});
    add({.art = "AB", .cok = "01", .lib = "SECOND", .ht = 2});
    add({.art = "AB", .cok = "02", .lib = "OTHER", .ht = 4});
    const auto p = pages("2");
    EXPECT_EQ(at(p[0], 1300), QStringList({"AB01", "FIRST", "3,00"}));
    EXPECT_EQ(at(p[0], 1600), QStringList({"AB02", "OTHER", "4,00"}));
    // The reference and the colour are compared as a pair, even when they read alike once joined.
    work->execute("delete from strstat1");
    // "AB" with "C01" and "ABC" with "01" both print as ABC01; comparing the joined text would
    // merge them into one line of 3,00.
    add({.art = "AB", .cok = "C01", .lib = "ONE", .ht = 1});
    add({.art = "ABC", .cok = "01", .lib = "TWO", .ht = 2});
    const auto q = pages("2");
    EXPECT_EQ(at(q[0], 1300), QStringList({"ABC01", "ONE", "1,00"}));
    EXPECT_EQ(at(q[0], 1600), QStringList({"ABC01", "TWO", "2,00"}));
}

TEST_F(StatisticPages, OneGroupPerPageContinuesALongGroupUnderItsHeading) {
    for (int i = 1; i <= 30; ++i) add({.cde = "000001", .art = QString("A%1").arg(i, 2, 10, QChar('0')), .lib = "L", .ht = 1});
    add({.cde = "000002", .art = "B", .lib = "L", .ht = 5});
    const auto p = pages("5");
    ASSERT_EQ(p.size(), 3u);
    // 25 detail lines, 1200 to 6000, no total.
    const std::vector<double> first = bodyRows(p[0]);
    // Detail lines are 200 apart, so the 25th stands at 1200 + 24 x 200 = 6000. The five carried
    // over end at 2000 on the next page, with the customer's total 600 below.
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first.back(), 6000);
    EXPECT_EQ(at(p[0], 500).first(), "Client 000001 Client Inconnu");
    EXPECT_EQ(find(p[0], "CA TOTAL DE CE CLIENT "), nullptr);
    // The same heading, the remaining 5 lines, the total of all 30.
    EXPECT_EQ(at(p[1], 500).first(), "Client 000001 Client Inconnu");
    EXPECT_EQ(at(p[1], 2600), QStringList({"CA TOTAL DE CE CLIENT ", "30,00"}));
    // The next customer on its own page, then the grand total 600 lower.
    EXPECT_EQ(at(p[2], 1800), QStringList({"CA TOTAL DE CE CLIENT ", "5,00"}));
    EXPECT_EQ(at(p[2], 2400), QStringList({"CA TOTAL REALISE ", "35,00"}));
}

TEST_F(StatisticPages, GroupPerPageMembers) {
    // Each case draws a single line, so its figure appears three times: as detail at 1200, as
    // group total at 1800 and as grand total at 2400. No parameter rows are written, which is why
    // the headings carry the unknown names. Where no colour is given the default "000" shows in
    // the article key, as in X000, and the department is the first two characters of the postcode:
    // 75015 gives 75.
    const struct {
        const char* kind;
        Line line;
        const char* heading;
        QStringList detail;
        // Trailing blanks belong to the expected caption; some kinds have one and others do not.
        const char* caption;
    } cases[] = {
        {"6", {.cde = "000009", .art = "X", .cok = "1", .lib = "LIB", .ht = 2}, "X1 LIB", {"000009", "Client Inconnu", "2,00"},
         "CA TOTAL DE CET ARTICLE"},
        {"7", {.art = "X", .lib = "LIB", .ht = 2, .fam = "F1"}, "Famille F1 Famille Inconnue", {"X000", "LIB", "2,00"},
         "CA TOTAL DE CETTE FAMILLE "},
        {"14", {.cde = "000009", .ht = 2, .sfam = "S1"}, "S/Famille S1 Sous Famille Article Inconnu",
         {"000009", "Client Inconnu", "2,00"}, "CA TOTAL DE CETTE S/FAMILLE ARTICLE "},
        {"15", {.cde = "000009", .ht = 2, .cp = "75015"}, "Département : 75", {"000009", "Client Inconnu", "2,00"},
         "CA TOTAL DE CE DEPARTEMENT "},
        {"18", {.cde = "000009", .ht = 2, .cfm = "C1"}, "Famille Client C1 Famille Client Inconnu",
         {"000009", "Client Inconnu", "2,00"}, "CA TOTAL DE CETTE FAMILLE CLIENT"},
        {"22", {.ht = 2, .cfm = "C1", .comm = "JEAN"}, "Commercial JEAN Commercial Inconnu",
         {"C1", "Famille Client Inconnu", "2,00"}, "CA TOTAL DE CE COMMERCIAL "},
        {"34", {.art = "X", .lib = "LIB", .ht = 2, .rep = "R1"}, "Représentant R1 Représentant Inconnu", {"X000", "LIB", "2,00"},
         "CA TOTAL DE CE REPRESENTANT "},
    };
    for (const auto& c : cases) {
        // The cases share one table, and a line left from the case before would add a group and
        // change the totals.
        work->execute("delete from strstat1");
        add(c.line);
        const auto p = pages(c.kind);
        ASSERT_EQ(p.size(), 1u) << c.kind;
        EXPECT_EQ(at(p[0], 500).value(0), c.heading) << c.kind;
        EXPECT_EQ(at(p[0], 1200), c.detail) << c.kind;
        EXPECT_EQ(at(p[0], 1800), QStringList({c.caption, "2,00"})) << c.kind;
        EXPECT_EQ(at(p[0], 2400), QStringList({"CA TOTAL REALISE ", "2,00"})) << c.kind;
    }
}

TEST_F(StatisticPages, OneLineMembers) {
    // Here the group itself is the line, at 1300, with the grand total 600 below. Some keys are
    // cut from a longer field: postcode 2A100 gives 2A, and the date 20240315 gives the month
    // 202403, printed again as 03/2024.
    const struct {
        const char* kind;
        Line line;
        QStringList row;
    } cases[] = {
        {"3", {.ht = 2, .fam = "F1"}, {"F1  Famille Inconnue", "2,00"}},
        {"9", {.ht = 2, .cfm = "C1"}, {"C1  Famille Client Inconnu", "2,00"}},
        {"12", {.ht = 2, .no = "000123"}, {"000123", "2,00"}},
        {"13", {.ht = 2, .cp = "2A100"}, {"2A", "2,00"}},
        {"20", {.ht = 2, .comm = "JEAN"}, {"JEAN  Commercial Inconnu", "2,00"}},
        {"30", {.ht = 2, .rep = "R1"}, {"R1  Représentant Inconnu", "2,00"}},
        {"99", {.ht = 2, .dat = "20240315"}, {"202403  03/2024", "2,00"}},
    };
    // Names R2 while the case in the table uses R1, so that case still prints the unknown name and
    // R2 serves the check after the loop.
    masters->execute("insert into strparrep (rep_cod, rep_nom) values ('R2', 'MARTIN')");
    for (const auto& c : cases) {
        work->execute("delete from strstat1");
        add(c.line);
        const auto p = pages(c.kind);
        ASSERT_EQ(p.size(), 1u) << c.kind;
        EXPECT_EQ(at(p[0], 1300), c.row) << c.kind;
        EXPECT_EQ(at(p[0], 1900), QStringList({"CA TOTAL REALISE ", "2,00"})) << c.kind;
    }
    work->execute("delete from strstat1");
    add({.ht = 3, .rep = "R2"});
    EXPECT_EQ(at(pages("30")[0], 1300), QStringList({"R2  MARTIN", "3,00"}));
}

TEST_F(StatisticPages, TwoYearComparison) {
    add({.art = "A ", .cok = "01", .lib = "ART A", .ht = 10, .qte = 2, .dat = "20230105"});
    add({.art = "A", .cok = "02", .lib = "ART A2", .ht = 30, .qte = 5, .dat = "20240105"});
    // Dated after the end of the period, yet counted in the second column: 30 + 1 = 31, and 5 + 1
    // = 6 for the quantities.
    add({.art = "A", .cok = "02", .lib = "ART A2", .ht = 1, .qte = 1, .dat = "20250105"});
    const auto amounts = pages("97");
    ASSERT_EQ(amounts.size(), 1u);
    EXPECT_EQ(at(amounts[0], 1000), QStringList({"2023", "2024", "Diff de CA"}));
    // The colour plays no part in this key: 01 and 02 fall together under A, with the label of the
    // first line. The last figure is the second year less the first, 31 - 10 = 21.
    EXPECT_EQ(at(amounts[0], 1300), QStringList({"A  ART A", "10,00", "31,00", "21,00"}));
    EXPECT_EQ(at(amounts[0], 1900), QStringList({"CA TOTAL REALISE ", "10,00", "31,00", "21,00"}));
    const auto quantities = pages("96");
    EXPECT_EQ(at(quantities[0], 1300), QStringList({"A  ART A", "2,00", "6,00", "4,00"}));
    EXPECT_EQ(at(quantities[0], 1900).value(0), "Quantité Totale Vendue ");
}

TEST_F(StatisticPages, FourLevels) {
    add({.art = "A", .lib = "LA", .ht = 1, .fam = "F", .sfam = "S", .ssfam = "T"});
    add({.art = "B", .lib = "LB", .ht = 2, .fam = "F", .sfam = "S", .ssfam = "U"});
    // Family G uses the codes S and T again. A change of family must close the levels below it
    // even when their codes are repeated, or the totals of F would run on into G.
    add({.art = "C", .lib = "LC", .ht = 4, .fam = "G", .sfam = "S", .ssfam = "T"});
    const auto p = pages("11");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(at(p[0], 500).value(0), "Famille F Famille Inconnue");
    EXPECT_EQ(at(p[0], 1100).value(0), "Sous-Famille : S    Sous Famille Article Inconnu");
    EXPECT_EQ(at(p[0], 1400).value(0), "Sous-S/famille : T    Sous S/Famille Article Inconnu");
    EXPECT_EQ(at(p[0], 1600), QStringList({"A000", "LA", "1,00"}));
    EXPECT_EQ(at(p[0], 1900), QStringList({"CA TOTAL DE CETTE SOUS- S/FAMILLE ", "1,00"}));
    EXPECT_EQ(at(p[0], 2200).value(0), "Sous-S/famille : U    Sous S/Famille Article Inconnu");
    EXPECT_EQ(at(p[0], 2400), QStringList({"B000", "LB", "2,00"}));
    EXPECT_EQ(at(p[0], 2700), QStringList({"CA TOTAL DE CETTE SOUS- S/FAMILLE ", "2,00"}));
    // Closing goes from the innermost level outwards, 300 apart: 2,00 for U alone, then 1 + 2 =
    // 3,00 for the sub-family and for the family.
    EXPECT_EQ(at(p[0], 3000), QStringList({"CA TOTAL DE CETTE SOUS-FAMILLE ", "3,00"}));
    EXPECT_EQ(at(p[0], 3300), QStringList({"CA TOTAL DE CETTE FAMILLE ", "3,00"}));
    // The last family ends with its three totals and the grand total 600 below.
    EXPECT_EQ(at(p[1], 1900), QStringList({"CA TOTAL DE CETTE SOUS- S/FAMILLE ", "4,00"}));
    EXPECT_EQ(at(p[1], 2200), QStringList({"CA TOTAL DE CETTE SOUS-FAMILLE ", "4,00"}));
    EXPECT_EQ(at(p[1], 2500), QStringList({"CA TOTAL DE CETTE FAMILLE ", "4,00"}));
    EXPECT_EQ(at(p[1], 3100), QStringList({"CA TOTAL REALISE ", "7,00"}));
}

TEST_F(StatisticPages, QuantityRecapPerCustomer) {
    add({.cde = "000001", .art = "A", .lib = "LA", .qte = 2, .s1 = "1", .s2 = "1"});
    // Same customer and article as the line before, so the two print as one detail line of 2 + 1 =
    // 3,00.
    add({.cde = "000001", .art = "A", .lib = "LA", .qte = 1, .s1 = "1", .s2 = "1"});
    add({.cde = "000001", .art = "B", .lib = "LB", .qte = 4, .s1 = "1", .s2 = "1"});
    add({.cde = "000002", .art = "A", .lib = "LA", .qte = 6, .s1 = "6", .s2 = "9"});
    const auto p = pages("17");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(at(p[0], 500).value(0), "Client 000001 Client Inconnu");
    EXPECT_EQ(at(p[0], 1200), QStringList({"A000", "LA", "3,00"}));
    EXPECT_EQ(at(p[0], 1400), QStringList({"B000", "LB", "4,00"}));
    // The first recap total stands 500 below the last detail line, here 1400 + 500, the next one
    // 200 lower, and the customer's quantity 800 below that.
    EXPECT_EQ(at(p[0], 1900), QStringList({"NBRE DE BOUTEILLES : ", "7,00"}));
    EXPECT_EQ(at(p[0], 2100), QStringList({"TOTAL ANISES/WHISKY/SUZE : ", "( 8+1 )", "7,00"}));
    EXPECT_EQ(at(p[0], 2900), QStringList({"QUANTITE TOTALE/CLIENT  ", "7,00"}));
    // A container code outside the table: its total alone; no grand total of amounts.
    EXPECT_EQ(at(p[1], 1700), QStringList({"6,00"}));
    EXPECT_EQ(at(p[1], 1900), QStringList({"TOTAL BOOMERANG : ", "6,00"}));
    EXPECT_EQ(at(p[1], 2700), QStringList({"QUANTITE TOTALE/CLIENT  ", "6,00"}));
    for (const auto& page : p) EXPECT_EQ(find(page, "CA TOTAL REALISE "), nullptr);
}

TEST_F(StatisticPages, QuantityRecapCarriesItsTotalsOverAFullPage) {
    for (int i = 1; i <= 30; ++i)
        add({.cde = "000001", .art = QString("A%1").arg(i, 2, 10, QChar('0')), .lib = "L", .qte = 1, .s1 = "2", .s2 = "2"});
    const auto p = pages("17");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(bodyRows(p[0]).size(), 25u);
    // The recap waits for the end of the customer; a page that is merely full shows no part of it.
    EXPECT_EQ(find(p[0], "NBRE DE MAGNUMS : "), nullptr);
    EXPECT_EQ(at(p[1], 500).value(0), "Client 000001 Client Inconnu");
    // The container and the category count the lines of both pages.
    EXPECT_EQ(at(p[1], 2500), QStringList({"NBRE DE MAGNUMS : ", "30,00"}));
    EXPECT_EQ(at(p[1], 2700), QStringList({"TOTAL CREMES/PORTO : ", "( 6+1 ) ", "30,00"}));
    EXPECT_EQ(at(p[1], 3500), QStringList({"QUANTITE TOTALE/CLIENT  ", "30,00"}));
}

TEST_F(StatisticPages, BrandWording) {
    EXPECT_EQ(kindTitle("4", true), "Statistiques par Marque");
    EXPECT_EQ(kindTitle("4", false), "Statistiques par Sous Famille Article");
    EXPECT_EQ(kindColumnHead("10", true), "Code et Libellé Secteur Client                     C.A. réalisé");
    EXPECT_EQ(kindColumnHead("10", false), "Code et Libellé Sous-Famille Client                C.A. réalisé");
    // Heads of equal length keep the caption of the amount column at the same place from one kind
    // to the next.
    for (const char* k : {"1", "2", "4", "12", "13", "20", "36"}) EXPECT_EQ(kindColumnHead(k, false).size(), 63) << k;
}

TEST_F(StatisticPages, OrderStatisticsTellTheLastSubFamilyTotal) {
    add({.art = "N", .lib = "SANS", .ht = 1});   // no sub-family: a group of its own, and the walk goes on
    add({.art = "A", .lib = "ART A", .ht = 10, .csf = "S1"});
    add({.art = "B", .lib = "ART B", .ht = 5, .csf = "S2"});
    orders = true;
    const auto p = pages("16");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(find(p[0], "CA TOTAL DE CETTE S/FAMILLE  "));
    EXPECT_TRUE(find(p[1], "CA TOTAL DE CETTE S/FAMILLE  "));
    // The captions differ by their last blank alone: with the order wording the earlier
    // sub-families close with two blanks and the last one with one.
    EXPECT_TRUE(find(p[2], "CA TOTAL DE CETTE S/FAMILLE "));
    // Read from the view that pages() left behind after its last page: 1 + 10 + 5 = 16.
    EXPECT_EQ(view->totals().totgene, vb::Money::fromUnits(16));
    orders = false;
    EXPECT_TRUE(find(pages("16")[1], "CA TOTAL DE CETTE S/FAMILLE "));
}

TEST_F(StatisticPages, SupplierWording) {
    masters->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'GROSSISTE')");
    // The same code exists as a supplier and as a customer under different names, so the name
    // printed tells which table was searched.
    masters->execute("insert into strclient (clt_cod, clt_nom) values ('000001', 'DUPONT')");
    add({.cde = "000001", .art = "A", .lib = "ART A", .ht = 10, .qte = 1, .cfm = "F9", .csf = "S1", .s1 = "1", .s2 = "1"});
    add({.cde = "000002", .art = "B", .lib = "ART B", .ht = 5, .qte = 2, .cfm = "F9", .csf = "S2", .s1 = "1", .s2 = "1"});
    suppliers = true;
    // One expected line at one height of one page. The kind is drawn again for each entry from the
    // same two lines: they share family F9, which gives 10 + 5 = 15,00, but not the sub-family, so
    // S1 has 10,00.
    struct Case {
        const char* kind;
        int page;
        double y;
        QStringList texts;
    } cases[] = {
        {"1", 0, 0, {"Statistiques par Fournisseur"}},
        {"1", 0, 900, {"Code et Nom du Fournisseur                              C.A. réalisé"}},
        {"1", 0, 1300, {"000001  GROSSISTE", "10,00"}},
        {"1", 0, 1600, {"000002  Fournisseur Inconnu", "5,00"}},
        {"5", 0, 500, {"Fournisseur 000001 GROSSISTE"}},
        {"5", 0, 1800, {"CA TOTAL DE CE Fournisseur ", "10,00"}},
        {"9", 0, 1300, {"F9  Famille Fournisseur Inconnu", "15,00"}},
        {"10", 0, 1300, {"S1  Sous Famille Fournisseur Inconnu", "10,00"}},
        {"18", 0, 500, {"Famille Fournisseur F9 Famille Fournisseur Inconnu"}},
        {"17", 0, 500, {"Fournisseur 000001 GROSSISTE"}},
        {"17", 0, 2700, {"QUANTITE TOTALE/Fournisseur  ", "1,00"}},
        {"21", 0, 0, {"Statistiques par Commercial / Fournisseur"}},
        {"23", 0, 0, {"Statistiques par Commercial / S.fam. Fournisseur"}},
    };
    for (const Case& c : cases) {
        const auto p = pages(c.kind);
        // Asserted before the page is indexed, so a missing page ends the test with the kind in
        // its message instead of reading past the end.
        ASSERT_GT(p.size(), size_t(c.page)) << c.kind;
        EXPECT_EQ(at(p[size_t(c.page)], c.y), c.texts) << c.kind << " " << c.y;
    }
    // The last sub-family closes with two blanks, the others with one.
    const auto p = pages("16");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(find(p[0], "CA TOTAL DE CETTE S/FAMILLE "));
    EXPECT_TRUE(find(p[1], "CA TOTAL DE CETTE S/FAMILLE  "));
    // "Fournisseur" is five letters longer than "Client" and the padding is not shortened, hence
    // 63 + 5 = 68. The head of kind 2 names no customer and keeps 63.
    for (const char* k : {"1", "9", "10", "21"}) EXPECT_EQ(kindColumnHead(k, false, true).size(), 68) << k;
    EXPECT_EQ(kindColumnHead("2", false, true).size(), 63);
    // Sales wording unchanged.
    suppliers = false;
    EXPECT_EQ(at(pages("1")[0], 1300), QStringList({"000001  DUPONT", "10,00"}));
}

TEST_F(StatisticPages, SupplierQuantityRecapClosesTheArticleOnAChangeOfSupplier) {
    suppliers = true;
    add({.cde = "000001", .art = "A", .lib = "ANIS", .qte = 3, .s1 = "1", .s2 = "1"});
    // The article is the same as on the line before and only the supplier changes. A group closed
    // on the article alone would print 3 + 2 = 5,00 under the first supplier.
    add({.cde = "000002", .art = "A", .lib = "ANIS", .qte = 2, .s1 = "1", .s2 = "1"});
    const auto p = pages("17");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(at(p[0], 1200), QStringList({"A000", "ANIS", "3,00"}));
    EXPECT_EQ(at(p[0], 2700), QStringList({"QUANTITE TOTALE/Fournisseur  ", "3,00"}));
    EXPECT_EQ(at(p[1], 500).value(0), "Fournisseur 000002 Fournisseur Inconnu");
    EXPECT_EQ(at(p[1], 1200), QStringList({"A000", "ANIS", "2,00"}));
    EXPECT_EQ(at(p[1], 2700), QStringList({"QUANTITE TOTALE/Fournisseur  ", "2,00"}));
}

// Every kind, with labels and names as long as their fields hold: on a line
// of the body no text runs into the one drawn after it.
TEST_F(StatisticPages, LongLabelsStayClearOfTheFigures) {
    const QString name30 = QString("NOM TRES LONG DE TRENTE CARACT").left(30);
    masters->execute("insert into strclient (clt_cod, clt_nom) values ('000001', ?)", {name30});
    // Writes names for the codes used in the lines below, so the long name is printed and not the
    // shorter unknown wording.
    stat_tests::nameEveryGroup(*masters, name30);
    const QString label = QString("ARTICLE 33 DESIGNATION EXTREMEMENT LONGUE POUR VOIR LA COUPURE").left(62);
    print::RecordingSurface measure;
    // The sales wording, the brand wording, the order and the supplier statistics.
    for (int screen = 0; screen < 4; ++screen)
    for (int kind = 1; kind <= 99; ++kind) {
        // Leaves kinds 1 to 36 and 96 to 99, each drawn for all four screens.
        if (kind > 36 && kind < 96) continue;
        orders = screen == 2;
        suppliers = screen == 3;
        work->execute("delete from strstat1");
        // One line per year, so that the two-year kinds have figures in both columns. `dat + 2`
        // moves the pointer past the first two characters: "20230301" gives the number 230301,
        // different for each line.
        for (const char* dat : {"20230301", "20240301"})
            add({.cde = "000001", .art = "ARTICLE123456", .cok = "ABC", .lib = label, .ht = 12345.67, .qte = 12,
                 .dat = dat, .fam = "F1", .sfam = "S1", .ssfam = "T1", .cfm = "C1", .csf = "D1", .cp = "75001",
                 .comm = "CO", .rep = "R1", .no = dat + 2, .s1 = "1", .s2 = "1"});
        for (const auto& page : pages(QString::number(kind), screen == 1)) {
            // No text runs off the page.
            for (const auto& op : page) {
                measure.setFont(op.fontName, op.fontSize, op.bold);
                EXPECT_LE(op.x + measure.textWidth(op.text), kPageWidth)
                    << "screen " << screen << " kind " << kind << ": \"" << op.text.toStdString() << "\" runs off the page";
            }
            // Texts of equal height form one line of the page. Heads at 1000 and above are left
            // out, and so are blank texts, which cannot visibly collide.
            std::map<double, std::vector<print::TextOp>> rows;
            for (const auto& op : page)
                if (op.y > 1000 && !op.text.trimmed().isEmpty()) rows[op.y].push_back(op);
            for (auto& [y, ops] : rows) {
                // Drawing order need not run from left to right, so the texts are sorted by X
                // before each is compared with its right-hand neighbour.
                std::stable_sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
                for (size_t i = 0; i + 1 < ops.size(); ++i) {
                    measure.setFont(ops[i].fontName, ops[i].fontSize, ops[i].bold);
                    // The end of a text may pass the start of the next by half a unit, which
                    // allows for rounding in the measured widths.
                    EXPECT_LE(ops[i].x + measure.textWidth(ops[i].text), ops[i + 1].x + 0.5)
                        << "screen " << screen << " kind " << kind << ": \"" << ops[i].text.toStdString() << "\" runs into \""
                        << ops[i + 1].text.toStdString() << "\"";
                }
            }
        }
        // The article label of the family tree and of the recap: shortened, never gone.
        if (kind == 11 || kind == 17) {
            // A label dropped altogether would pass the overlap check, so its beginning is looked
            // for here. The article reference, "ARTICLE123456", has no blank after ARTICLE and
            // cannot be mistaken for it.
            const auto all = pages(QString::number(kind));
            bool kept = false;
            for (const auto& page : all)
                for (const auto& op : page) kept = kept || op.text.startsWith("ARTICLE 33 DESIGNATION");
            EXPECT_TRUE(kept) << kind;
        }
    }
}
