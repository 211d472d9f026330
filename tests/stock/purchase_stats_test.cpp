// Purchase statistics: the selection and its title, and the four reports on
// the recording surface.
#include "stock_testdata.h"
#include "support/printers.h"
#include "support/rows.h"

#include "platform/print/report.h"
#include "shell/globals.h"
#include "stock/purchase_stats.h"


#include <QDateTime>
#include <cmath>

namespace {

using namespace stock;
using stock_test::StockFixture;

// ---------------------------------------------------------------- selection

struct SelectionCase {
    const char* what;
    PurchaseCriteria c;
    bool families;
    QString tail;            // conditions after the four base ones
    QVariantList params;     // after the two bounds
    QString titre;           // after " du <start> au <end>"
};

PurchaseCriteria crit(QString supplier = "999999 # Tous les fournisseurs", QString article = "999999 # Tous les articles",
                      QString fam = "999 # Toutes les Familles", QString sfam = "999 # Toutes les Sous-Familles",
                      QString ssfam = "999 # Toutes les Sous-Sous-Familles") {
    PurchaseCriteria c;
    c.startText = "__/__/____";
    c.endText = "__/__/____";
    c.supplier = supplier;
    c.article = article;
    c.family = fam;
    c.subFamily = sfam;
    c.subSubFamily = ssfam;
    return c;
}

const QString kIn = "ref_stk in (select ref_art from zen.strarticle where %1 = ?)";

TEST(PurchaseSelectionText, ConditionsValuesAndTitle) {
    const SelectionCase cases[] = {
        {"all", crit(), true, "", {}, ""},
        {"supplier row", crit("000012 # DUPONT # PARIS"), false, " and fou_stk = ?", {"000012"}, " fournisseur : 000012"},
        {"supplier typed with a quote", crit("O'B123"), false, " and fou_stk = ?", {"O'B123"}, " fournisseur : O'B123"},
        {"emptied supplier box", crit(""), false, "", {}, ""},
        {"article row", crit("999999", "AB12 # 001 # Bière"), false, " and ref_stk = ?", {"AB12"}, "  Article : AB12"},
        {"article typed without #", crit("999999", "  X'Y  "), false, " and ref_stk = ?", {"X'Y"}, "  Article : X'Y"},
        {"family alone", crit("999999", "999999", "BIE- Bières"), true, " and " + kIn.arg("fam_art"), {"BIE"}, " -fam BIE"},
        {"sub-family alone", crit("999999", "999999", "999", "S1- Blondes"), true, " and " + kIn.arg("sfam_art"), {"S1-"},
         " -s/fam S1-"},
        {"sub-sub-family alone", crit("999999", "999999", "999", "999", "SS9- x"), true, " and " + kIn.arg("ssfam_art"),
         {"SS9"}, " -s/s-fam SS9"},
        {"families not asked", crit("999999", "999999", "BIE- Bières"), false, "", {}, ""},
        {"everything",
         crit("000012 # D", "AB12 # 001 # B", "BIE- a", "BLO- b", "PRE- c"),
         true,
         " and fou_stk = ? and ref_stk = ? and " + kIn.arg("fam_art") + " and " + kIn.arg("sfam_art") + " and " +
             kIn.arg("ssfam_art"),
         {"000012", "AB12", "BIE", "BLO", "PRE"},
         " fournisseur : 000012  Article : AB12 -fam BIE -s/fam BLO -s/s-fam PRE"},
    };
    for (const SelectionCase& k : cases) {
        SCOPED_TRACE(k.what);
        const PurchaseSelection s = purchaseSelection(k.c, k.families);
        EXPECT_EQ(s.where, "+tri_stk >= ? and +tri_stk <= ? and +eta_stk = 'E' and fou_stk > ''" + k.tail);
        EXPECT_EQ(s.params, QVariantList({"00000000", "99999999"}) + k.params);
        EXPECT_EQ(s.titre, " du __/__/____ au __/__/____" + k.titre);
    }
}

TEST(PurchaseSelectionText, PeriodBoundsAndTitleOfTypedDates) {
    EXPECT_EQ(periodBound("05/03/2026"), std::optional<QString>("20260305"));
    for (const char* refused : {"31/02/2026", "12/__/____", "__/__/____", "5/3/2026", ""})
        EXPECT_EQ(periodBound(refused), std::nullopt) << refused;
    PurchaseCriteria c = crit();
    c.from = "20260305";
    c.startText = "05/03/2026";
    const PurchaseSelection s = purchaseSelection(c, false);
    EXPECT_EQ(s.params, QVariantList({"20260305", "99999999"}));
    EXPECT_EQ(s.titre, " du 05/03/2026 au __/__/____");
}

TEST(PurchaseSelectionText, HeadingOrders) {
    EXPECT_EQ(headingOrder(0), " order by REF_STK");
    EXPECT_EQ(headingOrder(5), " order by tri_stk");   // "Date" sorts by its sortable twin
    EXPECT_EQ(headingOrder(11), " order by memo_stk");
    EXPECT_EQ(headingOrder(12), "");
    EXPECT_EQ(purchaseColumns().size(), 12u);
}

// ---------------------------------------------------------------- on the files

class PurchaseStats : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        files = openPurchaseFiles(gl_chemin);
    }
    void TearDown() override {
        files.reset();
        StockFixture::TearDown();
    }
    void entry(const QString& ref, const QString& col, const QString& fou, const QString& tri, const QVariant& qty,
               const QVariant& price, const QString& kind = "E") {
        insert(*stocks, "strmvtstk",
               {{"ref_stk", ref}, {"col_stk", col}, {"eta_stk", kind}, {"qte_stk", qty}, {"pri_stk", price},
                {"tri_stk", tri}, {"dat_stk", tri.mid(6, 2) + "/" + tri.mid(4, 2) + "/" + tri.left(4)}, {"fou_stk", fou}});
    }
    void supplier(const QString& code, const QString& name) {
        insert(*zendaro, "strfournis", {{"fou_cod", code}, {"fou_nom", name}});
    }
    QStringList selected(const PurchaseSelection& s) {
        const SqlText q = s.sql({"ref_stk || '/' || tri_stk as k"}) + " order by ref_stk, tri_stk";
        QStringList out;
        auto rs = db::Recordset::open(files, q.sql, q.params);
        for (; !rs->eof(); rs->moveNext()) out << rs->text("k");
        return out;
    }
    // Runs a report on a recording surface.
    const print::Document* report(PurchaseReport kind, bool detail, PurchaseReportTotals* t = nullptr,
                                  const PurchaseCriteria& c = crit()) {
        PurchaseReportOptions o;
        o.kind = kind;
        o.detail = detail;
        o.titre = " du __/__/____ au __/__/____";
        o.printedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
        print::ReportRunner runner(surface, purchaseReportSetup(o));
        runner.run([&](print::ReportRunner& r) { lastPrinted = printPurchaseReport(r, files, purchaseSelection(c, true), o, t); });
        return surface.documents().empty() ? nullptr : &surface.last();
    }
    // Y of the texts equal to `t` on a page.
    static std::vector<double> ysOf(const print::Document& d, const QString& t, int page = 1) {
        std::vector<double> out;
        for (const print::TextOp& op : d.textsOn(page))
            if (op.text == t) out.push_back(op.y);
        return out;
    }
    static std::vector<double> rulesOn(const print::Document& d, int page = 1) {
        std::vector<double> out;
        for (const print::LineOp& l : d.linesOn(page))
            if (!l.box && l.y1 == l.y2 && l.y1 != 850) out.push_back(l.y1);
        return out;
    }
    static const print::TextOp* textOf(const print::Document& d, const QString& t, int page = 1) {
        static std::vector<print::TextOp> keep;
        keep = d.textsOn(page);
        for (const print::TextOp& op : keep)
            if (op.text == t) return &op;
        return nullptr;
    }

    db::DatabasePtr files;
    print::RecordingSurface surface;
    bool lastPrinted = false;
};

TEST_F(PurchaseStats, SelectionKeepsSupplierEntriesOfThePeriod) {
    entry("A", "000", "000001", "20260101", 1, 1);
    entry("B", "000", "000001", "20260105", 1, 1);
    entry("C", "000", "000001", "20260110", 1, 1);
    entry("X", "000", "000001", "20260105", 1, 1, "S");
    entry("Y", "000", "000001", "20260105", 1, 1, "I");
    entry("Z", "000", "", "20260105", 1, 1);
    insert(*stocks, "strmvtstk", {{"ref_stk", "N"}, {"eta_stk", "E"}, {"tri_stk", "20260105"}});   // Null supplier
    PurchaseCriteria c = crit();
    EXPECT_EQ(selected(purchaseSelection(c, true)), QStringList({"A/20260101", "B/20260105", "C/20260110"}));
    c.from = c.to = "20260105";   // one day, both bounds included
    EXPECT_EQ(selected(purchaseSelection(c, true)), QStringList({"B/20260105"}));
}

// The list of the whole period reads the supplier index in its own order:
// no index of another column (the kinds' index above all) and no sort of a
// million rows before the first page.
TEST_F(PurchaseStats, TheListReadsTheSupplierIndexInItsOrder) {
    const SqlText q = purchaseSelection(crit(), false).sql() + purchaseListOrder();
    const QString plan = testing_support::queryPlan(*files, q.sql, q.params);
    EXPECT_TRUE(plan.contains("strmvtstk_Fournisseur")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
}

TEST_F(PurchaseStats, EachFamilyLevelIsTestedByItself) {
    // R1 in two colours: one row has the family, the other the sub-family.
    addArticle("R1", "000", 0, 0, 0, 1.0, {{"fam_art", "BIE"}, {"sfam_art", "AAA"}});
    addArticle("R1", "001", 0, 0, 0, 1.0, {{"fam_art", "VIN"}, {"sfam_art", "BLO"}});
    addArticle("R2", "000", 0, 0, 0, 1.0, {{"fam_art", "BIE"}, {"sfam_art", "AAA"}});
    addArticle("O'K", "000", 0, 0, 0, 1.0, {{"fam_art", "Q'T"}});
    entry("R1", "005", "000001", "20260101", 1, 1);   // a colour no article row has
    entry("R2", "000", "000001", "20260102", 1, 1);
    entry("O'K", "000", "000001", "20260103", 1, 1);
    EXPECT_EQ(selected(purchaseSelection(crit("999999", "999999", "BIE- Bières"), true)),
              QStringList({"R1/20260101", "R2/20260102"}));
    EXPECT_EQ(selected(purchaseSelection(crit("999999", "999999", "BIE- Bières", "BLO- Blondes"), true)),
              QStringList({"R1/20260101"}));
    EXPECT_EQ(selected(purchaseSelection(crit("999999", "999999", "NON- x"), true)), QStringList());
    EXPECT_EQ(selected(purchaseSelection(crit("999999", "O'K # 000", "Q'T- quote"), true)), QStringList({"O'K/20260103"}));
}

// ---------------------------------------------------------------- reports

TEST_F(PurchaseStats, OneMovementInDetailAndInRecap) {
    supplier("000001", "BRASSERIE");
    addArticle("A1", "000", 0, 0, 0, 1.0);
    entry("A1", "000", "000001", "20260102", 2, 1.5);
    const print::Document* d = report(PurchaseReport::SupplierArticle, true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ysOf(*d, "02/01/2026"), std::vector<double>({1200}));
    EXPECT_EQ(ysOf(*d, "Total"), std::vector<double>({1550, 2100}));
    EXPECT_EQ(rulesOn(*d), std::vector<double>({1400, 1750, 1950, 2300, 2500, 3000}));
    EXPECT_EQ(ysOf(*d, "3,000"), std::vector<double>({1200, 1550, 2100, 2750}));
    EXPECT_TRUE(textOf(*d, "BRASSERIE")->fontSize == 6);
    EXPECT_TRUE(textOf(*d, "3,000")->bold == false);
    EXPECT_TRUE(ysOf(*d, "Stat. Fournisseur/Articles - Détail") == std::vector<double>({600}));

    surface.clear();
    d = report(PurchaseReport::SupplierArticle, false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ysOf(*d, "Total"), std::vector<double>({1200, 1550}));
    EXPECT_EQ(rulesOn(*d), std::vector<double>({1400, 1750, 1950, 2450}));
    EXPECT_EQ(ysOf(*d, "3,000"), std::vector<double>({1200, 1550, 2200}));
    EXPECT_EQ(ysOf(*d, "Stat. Fournisseur/Articles - Récap"), std::vector<double>({600}));
}

TEST_F(PurchaseStats, PageHeaderAndRightAlignedFigures) {
    entry("A1", "000", "000001", "20260102", 2, 1.5);
    const print::Document* d = report(PurchaseReport::Article, true);
    ASSERT_NE(d, nullptr);
    const print::TextOp* title = textOf(*d, "Entrées de Stocks  du __/__/____ au __/__/____");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::make_pair(title->x, title->y), std::make_pair(100.0, 50.0));
    EXPECT_EQ(title->fontName, "VERDANA");
    EXPECT_TRUE(title->bold);
    const print::TextOp* on = textOf(*d, "Edition du : 05/03/2026 à 09:07  /  Page : 1");
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(std::make_pair(on->x, on->y), std::make_pair(7500.0, 300.0));
    for (const char* head : {"DATE", "Quantité", "P.Achat", "Valeur ", "Fournisseur "}) EXPECT_EQ(ysOf(*d, head), std::vector<double>({600}));
    bool frame = false;
    for (const print::LineOp& l : d->linesOn(1)) frame = frame || (l.box && l.x1 == 50 && l.y1 == 500 && l.x2 == 11500 && l.y2 == 15000);
    EXPECT_TRUE(frame);
    // The quantity ends at 8000, measured in the surface's own font.
    const print::TextOp* qty = textOf(*d, "2,00");
    ASSERT_NE(qty, nullptr);
    surface.setFont(qty->fontName, qty->fontSize, qty->bold);
    EXPECT_NEAR(qty->x + surface.textWidth("2,00"), 8000, 0.5);
}

TEST_F(PurchaseStats, GroupsOfEachReport) {
    supplier("000001", "UN");
    supplier("000002", "DEUX");
    addArticle("A", "000", 0, 0, 0, 1.0, {{"lib_art", QString(60, 'L')}});
    // The runs of the two suppliers meet on article A; A is bought in two
    // colours whose movements alternate by date; B's price is missing.
    entry("A", "000", "000001", "20260101", 1, 2);
    entry("A", "001", "000001", "20260102", 1, 2);
    entry("A", "000", "000001", "20260103", 1, 2);
    entry("A", "000", "000002", "20260104", 10, 1);
    entry("B", "000", "000002", "20260105", 5, QVariant());
    PurchaseReportTotals t;
    const print::Document* d = report(PurchaseReport::SupplierArticle, true, &t);
    ASSERT_NE(d, nullptr);
    // Article totals: A/000 and A/001 of supplier 1, A/000 and B of supplier 2; two supplier totals.
    EXPECT_EQ(ysOf(*d, "Total").size(), 6u);
    EXPECT_EQ(ysOf(*d, "4,000").size(), 1u);    // A/000 of supplier 1: two lines of 2,000
    EXPECT_EQ(ysOf(*d, "6,000").size(), 1u);    // supplier 1
    EXPECT_EQ(ysOf(*d, "0,000").size(), 3u);    // B: its price, its value and its total
    EXPECT_EQ(ysOf(*d, "15,00").size(), 1u);    // supplier 2 quantity
    EXPECT_EQ(t.qty, vb::Money::fromUnits(18));
    EXPECT_EQ(t.value, vb::Money::fromUnits(16));
    // Labels: cut to 48 characters on lines, whole on totals.
    EXPECT_EQ(ysOf(*d, QString(48, 'L')).size(), 3u);   // A/000's lines (A/001 has no article row)
    EXPECT_EQ(ysOf(*d, QString(60, 'L')).size(), 2u);

    surface.clear();
    d = report(PurchaseReport::ArticleSupplier, false);
    // A/000 (suppliers 1 and 2), A/001 (supplier 1), B (supplier 2): four supplier totals, three article totals.
    EXPECT_EQ(ysOf(*d, "Total").size(), 7u);
    EXPECT_EQ(ysOf(*d, "14,000").size(), 1u);   // A/000 over both suppliers

    surface.clear();
    d = report(PurchaseReport::Supplier, true);   // always a recap
    EXPECT_EQ(ysOf(*d, "Total"), std::vector<double>({1200, 1400}));
    EXPECT_NE(textOf(*d, "Stat. Fournisseurs - Récap"), nullptr);
    EXPECT_TRUE(ysOf(*d, "02/01/2026").empty());

    surface.clear();
    d = report(PurchaseReport::Article, false);
    EXPECT_EQ(ysOf(*d, "Total").size(), 3u);   // A/000, A/001, B
}

// A report keeps a batch job's pages of the article file only while it
// runs: the screen's connection goes back to the cache it had, after a
// report and after one that finds nothing.
TEST_F(PurchaseStats, AReportGivesBackTheCacheOfItsConnection) {
    supplier("000001", "UN");
    addArticle("A", "000", 0, 0, 0, 1.0);
    entry("A", "000", "000001", "20260101", 1, 2);
    files->execute(QString("PRAGMA %1.cache_size = -1234").arg(kArticleFileAlias));
    const auto cacheSize = [&] { return files->scalar(QString("PRAGMA %1.cache_size").arg(kArticleFileAlias)).toInt(); };
    for (bool detail : {true, false}) {
        ASSERT_NE(report(PurchaseReport::SupplierArticle, detail), nullptr);
        EXPECT_EQ(cacheSize(), -1234) << detail;
    }
    PurchaseCriteria none = crit();
    none.supplier = "000009";
    report(PurchaseReport::SupplierArticle, false, nullptr, none);
    EXPECT_FALSE(lastPrinted);
    EXPECT_EQ(cacheSize(), -1234);
}

TEST_F(PurchaseStats, PageBreaksKeepTotalsInsideTheFrame) {
    // 66 lines: the 65th at 14000 and the 66th at 14200 on page 1, then
    // the 67th at 900 on page 2.
    for (int i = 0; i < 67; ++i) entry("A", "000", "000001", QString("2026%1").arg(1000 + i), 1, 1);
    entry("B", "000", "000001", "20270101", 1, 1);
    const print::Document* d = report(PurchaseReport::SupplierArticle, true);
    ASSERT_NE(d, nullptr);
    std::vector<double> lines1 = ysOf(*d, "A");
    ASSERT_EQ(lines1.size(), 66u);
    EXPECT_EQ(lines1[64], 14000);
    EXPECT_EQ(lines1[65], 14200);
    EXPECT_EQ(ysOf(*d, "A", 2).front(), 900);
    EXPECT_NE(textOf(*d, "Edition du : 05/03/2026 à 09:07  /  Page : 2", 2), nullptr);
    for (int page = 1; page <= d->pages; ++page) {
        for (const print::TextOp& op : d->textsOn(page)) EXPECT_LE(op.y + 200, 15000) << op.text.toStdString();
        for (const print::LineOp& l : d->linesOn(page)) EXPECT_LE(l.y2, 15000);
    }

    // A group ending low on a page: its totals fit above the frame's
    // bottom, the next group's first line goes to the next page.
    stocks->execute("delete from strmvtstk where ref_stk = 'A' and tri_stk > '20261064'");
    surface.clear();
    d = report(PurchaseReport::SupplierArticle, true);
    ASSERT_EQ(ysOf(*d, "A").size(), 66u);   // 65 lines and the total
    EXPECT_EQ(ysOf(*d, "Total", 1), std::vector<double>({14350}));
    EXPECT_EQ(ysOf(*d, "B", 2).front(), 900);
    EXPECT_EQ(ysOf(*d, "Total", 2), std::vector<double>({1250, 1800}));
    EXPECT_EQ(d->pages, 2);
    for (const print::TextOp& op : d->textsOn(1)) EXPECT_LE(op.y + 200, 15000) << op.text.toStdString();
}

TEST_F(PurchaseStats, NullValuesAndAnEmptySelection) {
    insert(*stocks, "strmvtstk", {{"ref_stk", "A"}, {"col_stk", "000"}, {"eta_stk", "E"}, {"tri_stk", "20260101"},
                                  {"fou_stk", "000001"}, {"qte_stk", QVariant()}, {"pri_stk", 3}});
    PurchaseReportTotals t;
    const print::Document* d = report(PurchaseReport::Article, true, &t);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.qty, vb::Money());
    EXPECT_EQ(t.rows, 1);
    EXPECT_EQ(ysOf(*d, "3,000"), std::vector<double>({1200}));   // the unit price alone

    surface.clear();
    EXPECT_EQ(report(PurchaseReport::Article, true, nullptr, crit("000099")), nullptr);   // nothing sent
    EXPECT_FALSE(lastPrinted);
}


// The whole article label of a total line and a long supplier name end
// before "Total" (smaller where they must), never over it.
TEST_F(PurchaseStats, ALongLabelOfATotalLineEndsBeforeTotal) {
    supplier("000001", QString("BRASSERIE DU NORD ET DE L'EST SA").left(30));
    const QString label = "ARTICLE 1 DESIGNATION EXTREMEMENT LONGUE POUR VOIR LA COUPURE";
    insert(*zendaro, "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}, {"lib_art", label}});
    entry("A1", "000", "000001", "20260102", 2, 1.5);
    const print::Document* d = report(PurchaseReport::SupplierArticle, true);
    ASSERT_NE(d, nullptr);
    print::RecordingSurface measure;
    int totals = 0;
    for (const print::TextOp& total : d->textsOn(1)) {
        if (total.text != "Total") continue;
        ++totals;
        for (const print::TextOp& op : d->textsOn(1))
            if (op.x < total.x && std::abs(op.y - total.y) < 150) {
                measure.setFont(op.fontName, op.fontSize, op.bold);
                EXPECT_LE(op.x + measure.textWidth(op.text), total.x) << op.text.toStdString();
            }
    }
    EXPECT_EQ(totals, 2);
    // The article total keeps the whole label.
    EXPECT_TRUE(d->contains(label));
}

} // namespace
