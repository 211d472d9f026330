/*
 * Checks three stock printouts: an article's movement list, the supplier notes still waiting, and
 * the articles whose stock differs from that of their depots. Each test feeds rows through a walk
 * function to a print routine that draws on a recording surface. endDoc() closes the document, and
 * last() then gives it back as a list of texts with their page, position and font. The
 * expectations are therefore exact coordinates: changing a line pitch, a column or a page limit in
 * a print routine means changing the figures here.
 */
#include "stock_testdata.h"

#include "stock/stock_prints.h"
#include "support/pages.h"

#include <QFontMetricsF>

using namespace stock;

using testing_support::textsAt;
using testing_support::walkOver;

namespace {

// Measures the text in the same font and style it was drawn with, then adds that width to its left
// position. This is how right-aligned figures and overlong texts are checked, since only the left
// edge is recorded.
double rightEdge(const print::TextOp& t) {
    QFontMetricsF fm(print::twipsFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline));
    return t.x + fm.horizontalAdvance(t.text);
}
// Matches the whole text, not a part of it, and returns the first one drawn; page 0 searches all
// pages. The pointer leads into the document's own list, so it is good only while that document
// lives.
const print::TextOp* find(const print::Document& d, const QString& text, int page = 0) {
    for (const auto& t : d.texts)
        if (t.text == text && (page == 0 || t.page == page)) return &t;
    return nullptr;
}

class MovementPrint : public ::testing::Test {
protected:
    print::RecordingSurface p;
    MovementPrintOptions o{"XA", "AB12", "000", QDateTime(QDate(2026, 12, 17), QTime(9, 5))};
    // Only quantity, price and kind vary; the reference AB12 is what the page counts look for.
    MovementPrintLine line(double q, double price, const QString& kind = "E") {
        return {"AB12", "000", kind, "01/10/2007", q, price, "FOURNISSEUR", "DEP049", QStringLiteral("Vis")};
    }
};

TEST_F(MovementPrint, SixtySixLinesOnTheFirstPageThenSixtySeven) {
    // One full first page, one full following page and a single line more, which forces a third
    // page. At 1 unit of price 2 each, the 134 lines give the totals 134,00 and 268,00.
    std::vector<MovementPrintLine> lines(66 + 67 + 1, line(1, 2));
    const MovementPrintTotals t = printMovementList(p, walkOver<MovementPrintLine>(lines), o);
    p.endDoc();
    const print::Document& d = p.last();
    EXPECT_EQ(d.pages, 3);
    EXPECT_EQ(t.lines, 134);
    auto linesOn = [&](int page) {
        int n = 0;
        for (const auto& x : d.texts)
            if (x.page == page && x.text == "AB12" && x.x == 100) ++n;
        return n;
    };
    EXPECT_EQ(linesOn(1), 66);
    EXPECT_EQ(linesOn(2), 67);
    EXPECT_EQ(linesOn(3), 1);
    // Lines are 200 apart. Page 1 starts lower, at 1200, and its 66th line is at 1200 + 65 x 200 =
    // 14200; later pages start at 900 and their 67th line is at 900 + 66 x 200 = 14100.
    EXPECT_FALSE(textsAt(d, 1, 1200).isEmpty());
    EXPECT_FALSE(textsAt(d, 1, 14200).isEmpty());
    EXPECT_FALSE(textsAt(d, 2, 900).isEmpty());
    EXPECT_FALSE(textsAt(d, 2, 14100).isEmpty());
    // Totals on the page of the last movement.
    EXPECT_EQ(textsAt(d, 3, 900 + 500), (QStringList{"134,00", "268,00"}));
    EXPECT_NE(d.pageText(1).indexOf("Mouvement de Stocks AB12 / 000"), -1);
    EXPECT_NE(d.pageText(2).indexOf("Edition du : 17/12/2026 à 09:05  /  Page : 2"), -1);
}

TEST_F(MovementPrint, ExactlySixtySixLinesKeepTheTotalsOnTheFirstPage) {
    // The last line sits at 14200, the lowest a line goes on page 1. The rule 250 below it and the
    // totals 500 below it must not open a second page.
    printMovementList(p, walkOver<MovementPrintLine>(std::vector<MovementPrintLine>(66, line(1, 1))), o);
    p.endDoc();
    EXPECT_EQ(p.last().pages, 1);
    EXPECT_FALSE(textsAt(p.last(), 1, 14450).isEmpty());   // the rule
    EXPECT_EQ(textsAt(p.last(), 1, 14700), (QStringList{"66,00", "66,00"}));
}

TEST_F(MovementPrint, NullsLabelsAndEditionColumns) {
    MovementPrintLine nullQty = line(0, 5);
    // A null quantity is printed as 0,00 and adds nothing to either total, while its price is
    // still shown.
    nullQty.qty = QVariant();
    MovementPrintLine nullPrice = line(3, 0);
    // A null price leaves the quantity in the total but gives no value.
    nullPrice.price = QVariant();
    MovementPrintLine gone = line(2, 1.5, "S");
    // Without a label or a date nothing at all is drawn in those columns, so the third line has
    // seven texts where the first has nine.
    gone.label.reset();
    gone.date = QVariant();
    o.edition = "GV";
    const MovementPrintTotals t = printMovementList(p, walkOver<MovementPrintLine>({nullQty, nullPrice, gone}), o);
    p.endDoc();
    const print::Document& d = p.last();
    // 0 + 3 + 2 units; the value comes from the last line alone, 2 x 1.5 = 3.
    EXPECT_EQ(t.qty, 5);
    EXPECT_DOUBLE_EQ(t.value, 3);
    EXPECT_EQ(textsAt(d, 1, 1200), (QStringList{"AB12", "000", "Vis", "E", "01/10/2007", "0,00", "5,000", "0,000",
                                                "FOURNISSEUR"}));
    EXPECT_EQ(textsAt(d, 1, 1600), (QStringList{"AB12", "000", "S", "2,00", "1,500", "3,000", "FOURNISSEUR"}));
    EXPECT_NE(d.pageText(1).indexOf("Fournisseur"), -1);
    // Figures end exactly at their edge, in the surface's own font.
    const print::TextOp* q = find(d, "2,00");
    ASSERT_NE(q, nullptr);
    // Figures are aligned on their right edge, here the quantity column's at 7700, with one unit
    // allowed for rounding.
    EXPECT_NEAR(rightEdge(*q), 7700, 1);
    // Totals with two decimals in every edition.
    EXPECT_EQ(textsAt(d, 1, 1600 + 500), (QStringList{"5,00", "3,00"}));
}

TEST_F(MovementPrint, VkPrintsTheDepotAndAnEmptySelectionItsHeaderAndZeroTotals) {
    o.edition = "VK";
    printMovementList(p, walkOver<MovementPrintLine>({line(1, 1)}), o);
    p.endDoc();
    EXPECT_NE(p.last().pageText(1).indexOf("DEP049"), -1);
    EXPECT_NE(p.last().pageText(1).indexOf("Dépôt"), -1);
    // The same surface is used again after endDoc(); last() then gives this second document.
    printMovementList(p, walkOver<MovementPrintLine>({}), o);
    p.endDoc();
    EXPECT_EQ(p.last().pages, 1);
    // With no line, the totals stand where they would after a line just above the first one: 1200
    // - 200 + 500 = 1500.
    EXPECT_EQ(textsAt(p.last(), 1, 1500), (QStringList{"0,00", "0,00"}));
}

// A long label (the 62 characters the article file holds), a reference of 13
// capitals and a supplier's name of 30: each is printed whole and ends
// before the next column (the kind at 5500, the colour at 1500, the frame
// at 11500).
TEST_F(MovementPrint, LongTextsStayWholeInTheirColumns) {
    const QString label = QStringLiteral("VIS INOX A TETE FRAISEE LONGUEUR CINQUANTE MILLIMETRES WWWWWWW");
    const QString ref = QStringLiteral("ROULEMENTMXWB"), supplier = QStringLiteral("ETABLISSEMENTS MWWWWWWWWWWWWWW");
    MovementPrintLine l = line(1, 2);
    l.label = label;
    l.ref = ref;
    l.supplierName = supplier;
    for (const char* edition : {"XA", "GV"}) {
        SCOPED_TRACE(edition);
        o.edition = edition;
        printMovementList(p, walkOver<MovementPrintLine>({l}), o);
        p.endDoc();
        const print::Document& d = p.last();
        const print::TextOp* lib = find(d, label);
        // find() needs the full text, so a label cut short or split in two would already fail
        // here, before its width is measured.
        ASSERT_NE(lib, nullptr);
        EXPECT_LT(rightEdge(*lib), 5500);
        const print::TextOp* r = find(d, ref);
        ASSERT_NE(r, nullptr);
        EXPECT_LT(rightEdge(*r), 1500);
        // The supplier's name is looked for in the GV edition only, where it has a column of its
        // own.
        if (o.edition == "GV") {
            const print::TextOp* s = find(d, supplier);
            ASSERT_NE(s, nullptr);
            EXPECT_LT(rightEdge(*s), 11500);
        }
        // The rest of the line stays in its place.
        EXPECT_NE(find(d, "E"), nullptr);
        EXPECT_NE(find(d, "01/10/2007"), nullptr);
    }
}

// ---------------------------------------------------------------- waiting notes

PendingWalk pendingOf(std::vector<PendingPrintLine> lines) {
    // The rows and the position are held by shared pointers because the returned function may be
    // copied: every copy goes on from the same place, and the rows outlive this call. The walk can
    // be used once only.
    auto all = std::make_shared<std::vector<PendingPrintLine>>(std::move(lines));
    auto i = std::make_shared<size_t>(0);
    return [all, i](PendingPrintLine& l) {
        // At the end the caller's line is left as it was, and only the false result tells that
        // there is no more.
        if (*i >= all->size()) return false;
        l = (*all)[(*i)++];
        return true;
    };
}
PendingArticleLookup articles() {
    // The number is the factor per package: it turns packages into litres for a "C" article. Any
    // other reference, the empty one included, has no article.
    return [](const QString& ref) -> std::optional<PendingArticle> {
        if (ref == "BIERE") return PendingArticle{"C", "BIERE BLONDE", 0.75};
        if (ref == "EAU") return PendingArticle{"U", "EAU PLATE", 6};
        if (ref == "UNLITRE") return PendingArticle{"C", "JUS", 1};
        return std::nullopt;
    };
}

TEST(PendingPrint, RunsFamiliesAndLitres) {
    print::RecordingSurface p;
    // The order of the rows matters: consecutive rows of one article form one printed run, and the
    // run takes the family of its first row.
    const std::vector<PendingPrintLine> lines{
        {"BIERE", "F01", "S1", "Biere fournisseur", 2, 0},
        {"BIERE", "F01", "S1", "Biere fournisseur", 1, 0},
        {"BIERE", "F02", "S1", "Biere fournisseur", 1, 0},   // same run, other family: counted in F01
        {"EAU", "F02", "S2", "Eau", 2, 12},
        {"EAU", "F02", "S2", "Eau", 1, 6},
        {"", "F02", "S3", "Sans article", 5, 50},
    };
    const PendingPrintResult r = printPendingNotes(p, pendingOf(lines), articles());
    p.endDoc();
    const print::Document& d = p.last();
    // The runs are BIERE, EAU and the line without article. Each family starts a new page, which
    // makes two pages.
    EXPECT_EQ(r.runs, 3);
    EXPECT_EQ(r.families, 2);
    EXPECT_EQ(d.pages, 2);
    // First run at y 1300: 4 packages of 0.75 litres give 3 litres.
    EXPECT_EQ(textsAt(d, 1, 1300), (QStringList{"BIERE", "C - BIERE BLONDE", "S1", "Biere fournisseur", "4,00", "3,00"}));
    // F01 takes the whole BIERE run, the package entered under F02 included: 2 + 1 + 1 = 4.
    EXPECT_EQ(textsAt(d, 1, 1600), (QStringList{"Total Famille : F01", "4,00", "3,00"}));
    // F02 on a new page from y 1000: the delivered quantities are summed.
    EXPECT_EQ(textsAt(d, 2, 1000), (QStringList{"EAU", "U - EAU PLATE", "S2", "Eau", "3,00", "18,00"}));
    // A line without own article keeps the last factor (1: the delivered quantity) and stays in F02's run order.
    EXPECT_EQ(textsAt(d, 2, 1300), (QStringList{"S3", "Sans article", "5,00", "50,00"}));
    // Packages 3 + 5 = 8, and quantities 18 + 50 = 68.
    EXPECT_EQ(textsAt(d, 2, 1600), (QStringList{"Total Famille : F02", "8,00", "68,00"}));
    EXPECT_NE(d.pageText(1).indexOf("Mouvement de Stocks non enregistrés"), -1);
    const print::TextOp* q = find(d, "18,00");
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(rightEdge(*q), 6500, 1);
}

TEST(PendingPrint, PageBreakBelowTheLastLineAndFirstRunWithoutArticle) {
    print::RecordingSurface p;
    std::vector<PendingPrintLine> lines;
    // Each line has its own supplier reference, so no two are merged. At 300 apart from 1300 on,
    // the 50th would stand at 16000, well past the lowest line allowed.
    for (int i = 0; i < 50; ++i) lines.push_back({"", "F01", QString("R%1").arg(i), "x", 1, 2});
    printPendingNotes(p, pendingOf(lines), articles());
    p.endDoc();
    const print::Document& d = p.last();
    double lowest = 0;
    // Only the supplier references start with R, which makes their y the position of the printed
    // runs.
    for (const auto& t : d.texts)
        if (t.page == 1 && t.text.startsWith("R")) lowest = std::max(lowest, t.y);
    EXPECT_LE(lowest, 14300);
    EXPECT_EQ(d.pages, 2);
    // No article found yet: no litres.
    EXPECT_EQ(textsAt(d, 1, 1300), (QStringList{"R0", "x", "1,00", "0,00"}));
}

} // namespace

namespace {

// ---------------------------------------------------------------- stock inconsistencies

InconsistencyArticle differing(int n, double article = 5, double depot = 4.5) {
    // The number is padded to four digits, so 0 gives R0000, and the default stocks, 5 and 4.5,
    // differ enough to be listed.
    return {QStringLiteral("R%1").arg(n, 4, 10, QLatin1Char('0')), "000", article, depot};
}

int listedOn(const print::Document& d, int page) {
    int n = 0;
    for (const auto& x : d.texts)
        if (x.page == page && x.x == 400) ++n;
    return n;
}

TEST(InconsistencyPrint, SixtySevenLinesToAPageAndTheNextArticleBreaksIt) {
    print::RecordingSurface p;
    const QDateTime at(QDate(2026, 12, 18), QTime(4, 30));
    std::vector<InconsistencyArticle> rows;
    // These fill the first page exactly; SAME then follows without needing a line, and only the
    // next differing article may open page 2.
    for (int i = 0; i < 67; ++i) rows.push_back(differing(i));
    rows.push_back({"SAME", "000", 5, 5.004});     // equal at two decimals: not listed
    rows.push_back(differing(99, 4, 0));
    // The result counts the articles printed, 67 + 1, not the 69 walked through.
    EXPECT_EQ(printStockInconsistencies(p, walkOver<InconsistencyArticle>(rows), at), 68);
    p.endDoc();
    const print::Document& d = p.last();
    EXPECT_EQ(d.pages, 2);
    EXPECT_EQ(listedOn(d, 1), 67);
    EXPECT_EQ(listedOn(d, 2), 1);
    const print::TextOp* first = find(d, "R0000", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 900);
    EXPECT_EQ(first->fontName, "VERDANA");
    EXPECT_TRUE(first->bold);
    // The 67th line is at 900 + 66 x 200 = 14100.
    EXPECT_EQ(find(d, "R0066", 1)->y, 14100);
    // The line: reference, then colour and the article's stock, then the
    // depots' stock, each in the next print zone.
    const QStringList line = textsAt(d, 1, 900);
    EXPECT_EQ(line, (QStringList{"R0000", "000 stock article : 5,00", " depot : 4,50"}));
    const auto zoneOf = [&](const QString& text) { return find(d, text, 1)->x; };
    EXPECT_GT(zoneOf("000 stock article : 5,00"), first->x);
    EXPECT_GT(zoneOf(" depot : 4,50"), zoneOf("000 stock article : 5,00"));
    EXPECT_EQ(find(d, "SAME"), nullptr);
    EXPECT_EQ(textsAt(d, 2, 900), (QStringList{"R0099", "000 stock article : 4,00", " depot : 0,00"}));
    EXPECT_NE(d.pageText(2).indexOf("Incohérence de stock"), -1);
    EXPECT_NE(d.pageText(2).indexOf("Edition du : 18/12/2026 à 04:30  /  Page : 2"), -1);
    // The closing rule is 250 below the last line and the closing text 500 below it, here counted
    // from the single line at 900.
    EXPECT_EQ(textsAt(d, 2, 1150), QStringList{QString(170, '_')});
    EXPECT_EQ(textsAt(d, 2, 1400), QStringList{"Traitement terminé"});
}

TEST(InconsistencyPrint, AFullLastPageKeepsItsClosingLinesAndNoArticleGivesTheClosingAlone) {
    print::RecordingSurface p;
    const QDateTime at(QDate(2026, 12, 18), QTime(4, 30));
    std::vector<InconsistencyArticle> rows;
    for (int i = 0; i < 67; ++i) rows.push_back(differing(i));
    printStockInconsistencies(p, walkOver<InconsistencyArticle>(rows), at);
    p.endDoc();
    EXPECT_EQ(p.last().pages, 1);
    // The closing text may go below the last line allowed for articles, at 14600, rather than move
    // to a page of its own.
    EXPECT_EQ(textsAt(p.last(), 1, 14100 + 500), QStringList{"Traitement terminé"});
    print::RecordingSurface q;
    printStockInconsistencies(q, walkOver<InconsistencyArticle>(std::vector<InconsistencyArticle>{}), at);
    q.endDoc();
    // With nothing listed, the closing text is placed as if a line stood at 700, one pitch above
    // the first line's 900.
    EXPECT_EQ(textsAt(q.last(), 1, 700 + 500), QStringList{"Traitement terminé"});
}

} // namespace
