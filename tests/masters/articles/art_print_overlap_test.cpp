// Headers of the article lists: no text crosses a rule or passes the frame.
#include "masters/articles/art_prints.h"
#include "platform/print/surface.h"
#include "support/pages.h"
#include "masters/articles/art_testdata.h"

#include <gtest/gtest.h>

using namespace masters::articles;

using testing_support::misplacedTexts;

// The header is drawn directly on a surface, with no article behind it, so a failure here comes
// from the headings or the rules and not from the row data.
TEST(ArticlePrintLayout, TariffHeadingsStayBetweenTheirRules) {
    for (const char* edition : {"XA", "GV", "QM"}) {
        TariffOptions o;
        // In GV the margin takes two cells, so these six boxes ask for more columns there than in
        // XA.
        for (int box : {0, 1, kTariffPurchase, kTariffLastPurchase, kTariffMargin, kTariffStock}) o.ticked[size_t(box)] = true;
        print::RecordingSurface p;
        p.setOrientation(QPageLayout::Landscape);
        printTariffListHeader(p, "TARIF", edition, true, tariffHeadings(o, edition));
        p.endDoc();
        EXPECT_EQ(misplacedTexts(p.last(), 1), QStringList()) << edition;
    }
}

TEST(ArticlePrintLayout, TheEditionDateAndPageStayInsideTheFrame) {
    for (const char* edition : {"XA", "JQ", "QM"}) {
        print::RecordingSurface p;
        printStockFrame(p, "INVENTAIRE", valuationFrame(edition));
        p.endDoc();
        EXPECT_EQ(misplacedTexts(p.last(), 1), QStringList()) << edition;
    }
    print::RecordingSurface p;
    printPlainListHeader(p, "LISTE");
    p.endDoc();
    EXPECT_EQ(misplacedTexts(p.last(), 1), QStringList());
}

namespace {

class ArticleListLayout : public art_test::ArticleFixture {};

} // namespace

// Rows as long and as large as the fields allow: every text stays in its
// column (cut, or a figure printed smaller) in every list.
TEST_F(ArticleListLayout, LongTextsAndLargeFiguresStayInTheirColumns) {
    // W is a wide letter, which makes these texts harder to fit than ordinary ones of the same
    // length. The other values make the article appear in the lists: GV inventories need the "O"
    // flag, and the minimum of 99999999 is above the stock of 98765, so the list of articles under
    // their minimum has rows too.
    for (int i = 1; i <= 3; ++i)
        addArticle(QString("W%1").arg(i, 12, 10, QChar('0')), "WWW", QString(60, QChar('W')),
                   {{"fam_art", "WWW"}, {"sfam_art", "WWW"}, {"ta1_eur", 987654.32}, {"ta2_eur", 5.0}, {"pri_eur", 123456.789},
                    {"dpr_eur", 98765.4321}, {"stk1_art", 98765.0}, {"mtk_art", 99999999.0}, {"stk_art", "O"},
                    {"ta17_art", 1234.5}, {"ta9_eur", 10.0}});
    TariffOptions tariff;
    for (int box : {0, 1, kTariffPurchase, kTariffLastPurchase, kTariffMargin, kTariffStock}) tariff.ticked[size_t(box)] = true;
    for (const char* edition : {"XA", "GV", "QM", "JQ"}) {
        for (const char* kind : {"1", "2", "3", "4"}) {
            // Kind 4 is the restock list in QM; in the other editions it is the list of articles
            // below their minimum, which is checked here.
            if (QLatin1String(edition) == QLatin1String("QM") && QLatin1String(kind) == QLatin1String("4")) continue;   // restock
            // The callback stands for the printer dialog; returning true accepts it and lets the
            // print go on.
            runListPrint(printer(), listRequest(kind, edition, tariff), [] { return true; });
            ASSERT_FALSE(printer().documents().empty());
            EXPECT_EQ(misplacedTexts(printer().last(), 1), QStringList()) << edition << " list " << kind;
        }
    }
}
