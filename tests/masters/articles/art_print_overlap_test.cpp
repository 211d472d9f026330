// Headers of the article lists: no text crosses a rule or passes the frame.
#include "masters/articles/art_prints.h"
#include "platform/print/surface.h"

#include <gtest/gtest.h>

using namespace masters::articles;

namespace {

// Texts of a page that cross a vertical rule (or a box side), or that end
// past the rightmost rule.
QStringList badlyPlaced(const print::Document& d, int page) {
    print::RecordingSurface m;
    double right = 0;
    for (const print::LineOp& l : d.linesOn(page)) right = std::max({right, l.x1, l.x2});
    QStringList out;
    for (const print::TextOp& t : d.textsOn(page)) {
        m.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
        const double w = m.textWidth(t.text), h = m.textHeight();
        auto crosses = [&](double x, double y1, double y2) {
            return x > t.x - 1 && x < t.x + w + 1 && std::max(y1, y2) > t.y && std::min(y1, y2) < t.y + h;
        };
        bool bad = t.x + w > right;
        for (const print::LineOp& l : d.linesOn(page)) {
            if (!l.box && l.x1 == l.x2 && crosses(l.x1, l.y1, l.y2)) bad = true;
            if (l.box && (crosses(l.x1, l.y1, l.y2) || crosses(l.x2, l.y1, l.y2))) bad = true;
        }
        if (bad) out << t.text;
    }
    return out;
}

} // namespace

TEST(ArticlePrintLayout, TariffHeadingsStayBetweenTheirRules) {
    for (const char* edition : {"XA", "GV", "QM"}) {
        TariffOptions o;
        for (int box : {0, 1, kTariffPurchase, kTariffLastPurchase, kTariffMargin, kTariffStock}) o.ticked[size_t(box)] = true;
        print::RecordingSurface p;
        p.setOrientation(QPageLayout::Landscape);
        printTariffListHeader(p, "TARIF", edition, true, tariffHeadings(o, edition));
        p.endDoc();
        EXPECT_EQ(badlyPlaced(p.last(), 1), QStringList()) << edition;
    }
}

TEST(ArticlePrintLayout, TheEditionDateAndPageStayInsideTheFrame) {
    for (const char* edition : {"XA", "JQ", "QM"}) {
        print::RecordingSurface p;
        printStockFrame(p, "INVENTAIRE", valuationFrame(edition));
        p.endDoc();
        EXPECT_EQ(badlyPlaced(p.last(), 1), QStringList()) << edition;
    }
    print::RecordingSurface p;
    printPlainListHeader(p, "LISTE");
    p.endDoc();
    EXPECT_EQ(badlyPlaced(p.last(), 1), QStringList());
}
