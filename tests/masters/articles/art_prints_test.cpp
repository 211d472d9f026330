/*
 * Checks how article lists are chosen, computed and printed. The first tests call the rules
 * directly: list kind, job title, tariff columns, margin and stock valuation. The ArticlePrints
 * tests then store articles, run a complete print and read the texts back from the recorded
 * document by page and vertical position. Most expected figures there follow from the rules tested
 * first, so a change of rule usually shows in both halves.
 */
#include "art_testdata.h"

#include "masters/articles/art_prints.h"
#include "platform/vb/vb.h"
#include "support/pages.h"

using namespace masters::articles;

namespace {

TEST(ArticleListKind, FirstCharacterOfTheBoxChoosesTheList) {
    EXPECT_EQ(listKindOf("1 - Liste", "XA"), ListKind::Plain);
    EXPECT_EQ(listKindOf("2 - Tarif", "XA"), ListKind::Tariff);
    EXPECT_EQ(listKindOf("3 - Inventaire", "XA"), ListKind::Inventory);
    // The digit 4 is the one whose meaning depends on the edition here: restock in QM, articles
    // below their minimum in XA.
    EXPECT_EQ(listKindOf("4 - Réapprovisionnement", "QM"), ListKind::Restock);
    EXPECT_EQ(listKindOf("4 - Réapprovisionnement", "XA"), ListKind::BelowMinimum);
    // The digit counts only in first place, so "x2" is not a tariff; an unknown or empty choice
    // falls back on the plain list.
    EXPECT_EQ(listKindOf("x2", "XA"), ListKind::Plain);
    EXPECT_EQ(listKindOf("", "QM"), ListKind::Plain);
}

// The title is trimmed before it is tested for emptiness, so a single blank gives the kind's own
// name just as an empty box does.
TEST(ArticleListKind, TheJobIsNamedByTheTypedTitleElseByTheKind) {
    EXPECT_EQ(listJobTitle("  Tarif 2024 ", ListKind::Tariff), "Tarif 2024");
    EXPECT_EQ(listJobTitle("", ListKind::Plain), "Liste des articles");
    EXPECT_EQ(listJobTitle(" ", ListKind::Tariff), "Tarif des articles");
    EXPECT_EQ(listJobTitle("", ListKind::Inventory), "Inventaire des articles");
    EXPECT_EQ(listJobTitle("", ListKind::Restock), "Réapprovisionnement des articles");
    EXPECT_EQ(listJobTitle("", ListKind::BelowMinimum), "Articles sous le stock minimum");
}

// ---- tariff slots ------------------------------------------------------

TEST(TariffSlots, HeadingsFillTheFirstFreeSlotAndCellsAreEmptiedOnPlacing) {
    TariffSlots s;
    for (int i = 1; i <= 8; ++i) s.placeHeading(QString("H%1").arg(i));
    EXPECT_EQ(s[0], "H1");
    EXPECT_EQ(s[6], "H7");   // the eighth is dropped

    TariffSlots c;
    QString texte;
    // An empty text uses up no slot, otherwise an unticked column would leave a hole in the table.
    // The "1,00" placed next therefore lands in the first slot.
    c.placeCell(texte);      // nothing to place: slot 1 stays free
    texte = "1,00";
    c.placeCell(texte);
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_EQ(c[0], "1,00");
    // One slot of the seven is already taken, so six of these eight texts find a place and the
    // last two do not. Emptying the text each time lets a caller reuse one variable without
    // carrying an old figure into the next column.
    for (int i = 0; i < 8; ++i) {
        texte = "x";
        c.placeCell(texte);
        EXPECT_TRUE(texte.isEmpty());   // dropped when full, emptied all the same
    }
    EXPECT_EQ(c[6], "x");
}

// Boxes are numbered from 0 while the tariffs are numbered from 1: box 4 is "Tarif 5". The boxes
// from 20 on are the purchase prices, the margin and the stock.
TariffOptions ticked(std::initializer_list<int> boxes, bool landscape = true) {
    TariffOptions o;
    for (int b : boxes) o.ticked[size_t(b)] = true;
    o.landscape = landscape;
    return o;
}

// Free slots are copied as empty texts, so a comparison also proves that nothing was placed after
// the last expected column.
QStringList slotsOf(const TariffSlots& s) {
    QStringList out;
    for (int i = 0; i < TariffSlots::kCount; ++i) out << s[i];
    return out;
}

TEST(TariffSlots, ColumnsTakeTheTableOrderNotTheBoxOrder) {
    // "Dernier PA" (box 23) comes before "Marge" (21) and "Stock" (22).
    EXPECT_EQ(slotsOf(tariffHeadings(ticked({22, 21, 23, 20, 4}), "XA")),
              QStringList({"Tarif 5", "P.Achat", "Dern. PA", "Marge %", "Stock", "", ""}));
    // Eight columns: sale prices 1 to 7 take every slot, the stock is dropped.
    EXPECT_EQ(slotsOf(tariffHeadings(ticked({0, 1, 2, 3, 4, 5, 6, kTariffStock}), "XA")).last(), "Tarif 7");
    // GV: the margin fills two cells, each with its heading.
    EXPECT_EQ(slotsOf(tariffHeadings(ticked({0, kTariffMargin, kTariffStock}), "GV")),
              QStringList({"Tarif 1", "Marge %", "Montant", "Stock", "", "", ""}));

    // Box 0 is the sale price ticked, so the XA margin is (12.5 - 7.12345) / 12.5 = 43.01 %. GV
    // counts from the last purchase price instead: 12.5 - 8 = 4.5, which is 36 % of 12.5. The
    // number of decimals also changes with the edition: the same sale price is "12,50" in XA and
    // "12,500" in GV.
    TariffFigures f;
    f.salePrices[0] = 12.5;
    f.purchasePrice = 7.12345;
    f.lastPurchasePrice = 8;
    f.stock = -3;
    EXPECT_EQ(slotsOf(tariffCells(ticked({22, 21, 23, 20, 0}), "XA", f)),
              QStringList({"12,50", "7,1235", "8,0000", "43,01", "-3,00", "", ""}));
    EXPECT_EQ(slotsOf(tariffCells(ticked({0, kTariffMargin}), "GV", f)),
              QStringList({"12,500", "36,000", "4,5000", "", "", "", ""}));
}

// The boxes matter as much as the prices, since they decide which sale price the margin is taken
// on. The fields pv1, pv2 and pv5 fill the sale prices at indexes 0, 1 and 4; pri is the purchase
// price and dpr the last purchase price.
struct MarginCase {
    std::vector<int> boxes;
    QString edition;
    double pv1, pv2, pv5, pri, dpr;
    double percent, amount;
};

// The percentage is taken on the sale price, not on the cost: with boxes 1 and 4 ticked, price 5
// serves and (50 - 40) / 50 gives 20 %. A sale price of 0 cannot be divided by, so the percentage
// is 0, yet the amount still shows the loss of 4. In the GV case the purchase price of 1 plays no
// part: 10 - 5 = 5, or 50 %.
TEST(TariffSlots, MarginOnTheLastTickedSalePrice) {
    const MarginCase cases[] = {
        {{1, 4}, "XA", 10, 20, 50, 40, 0, 20, 10},      // sale price 5
        {{kTariffStock}, "XA", 10, 20, 50, 4, 0, 60, 6}, // no sale price ticked: sale price 1
        {{0}, "XA", 0, 0, 0, 4, 0, 0, -4},              // sale price 0: margin 0
        {{0}, "XA", 10, 0, 0, 0, 0, 100, 10},           // purchase price 0: 100
        {{0}, "GV", 10, 0, 0, 1, 5, 50, 5},             // GV: on the last purchase price
    };
    for (const auto& c : cases) {
        TariffOptions o;
        for (int b : c.boxes) o.ticked[size_t(b)] = true;
        TariffFigures f;
        f.salePrices[0] = c.pv1;
        f.salePrices[1] = c.pv2;
        f.salePrices[4] = c.pv5;
        f.purchasePrice = c.pri;
        f.lastPurchasePrice = c.dpr;
        const TariffMargin m = tariffMargin(o, c.edition, f);
        EXPECT_DOUBLE_EQ(m.percent, c.percent) << c.edition.toStdString() << " pv1=" << c.pv1;
        EXPECT_DOUBLE_EQ(m.amount, c.amount);
    }
}

// ---- inventory valuation rules -------------------------------------------

struct ValuationCase {
    // The quantity is stk1 + stk2 - stk3, so the third stock is taken away. An article can be
    // listed without being valued, which is why the two results are separate fields. The flag,
    // ta17 and ta9 are set in the GV cases, where ta17 is the price and ta9 the discount in
    // percent.
    const char* edition;
    double stk1, stk2, stk3;
    QVariant pri;
    const char* flag;
    QVariant ta17, ta9;
    bool listed, valued;
    double quantity, value;
};

// The first case gives 10 + 5 - 3 = 12, and 12 x 2.5 = 30. In GV a price of 4 less 25 % is 3, so 2
// pieces are worth 6; a discount of -5 is ignored and they stay at 8. A missing price differs by
// edition: XA leaves the article without a value, GV values it at 0.
TEST(InventoryValuation, ValueOfOneArticlePerEdition) {
    const ValuationCase cases[] = {
        {"XA", 10, 5, 3, 2.5, "", {}, {}, true, true, 12, 30},
        {"XA", 0, 0, 4, 2.5, "", {}, {}, true, true, -4, -10},   // negative stock lowers the total
        {"XA", 3, 0, 3, 2.5, "", {}, {}, false, false, 0, 0},    // no stock: no line
        {"QM", 3, 0, 3, 2.5, "", {}, {}, true, false, 0, 0},     // QM lists it without value
        {"XA", 2, 0, 0, QVariant(), "", {}, {}, true, false, 2, 0},   // no price: no value
        {"GV", 2, 0, 0, 9.0, "N", 4.0, {}, false, false, 0, 0},       // not held in stock
        {"GV", 2, 0, 0, 9.0, "O", 4.0, 25.0, true, true, 2, 6},       // discounted price
        {"GV", 2, 0, 0, 9.0, "O", 4.0, -5.0, true, true, 2, 8},       // no discount
        {"GV", 2, 0, 0, 9.0, "O", QVariant(), QVariant(), true, true, 2, 0},
    };
    for (const auto& c : cases) {
        ValuationInput in;
        in.stk1 = c.stk1;
        in.stk2 = c.stk2;
        in.stk3 = c.stk3;
        in.purchasePrice = c.pri;
        in.stockFlag = c.flag;
        in.gvPrice = c.ta17;
        in.gvDiscount = c.ta9;
        const ValuationLine l = valueArticle(in, c.edition);
        // The cases share the same four checks, so the trace is what tells which one failed.
        SCOPED_TRACE(std::string(c.edition) + " stock " + std::to_string(c.stk1 + c.stk2 - c.stk3));
        EXPECT_EQ(l.listed, c.listed);
        EXPECT_EQ(l.valued, c.valued);
        EXPECT_DOUBLE_EQ(l.quantity, c.quantity);
        EXPECT_DOUBLE_EQ(l.value, c.value);
    }
    // The price and the total have separate masks: JQ shows prices with three decimals but its
    // total with two, while the QM total has four.
    EXPECT_EQ(valuationPriceMask("JQ"), "###0.000");
    EXPECT_EQ(valuationTotalMask("JQ"), "###0.00");
    EXPECT_EQ(valuationTotalMask("QM"), "###0.0000");
}

// ---- prints on the recording surface -------------------------------------

class ArticlePrints : public art_test::ArticleFixture {
protected:
    // The page headers print the date and time of the edition, so both are fixed here to make
    // those texts predictable. The base set-up must be called by hand, because overriding SetUp
    // replaces it.
    void SetUp() override {
        ArticleFixture::SetUp();
        vb::setToday(QDate(2024, 1, 31));
        vb::setNow(QDateTime(QDate(2024, 1, 31), QTime(9, 5)));
    }
    // Runs one list as the screen would, with a callback in place of the printer dialog that
    // answers with confirm. The counter restarts at each run, so it tells whether this run opened
    // the dialog. The title is read inside the callback, which proves that the job was named
    // before the dialog appeared and not later.
    ListPrintResult run(const QString& kind, const QString& edition = "XA", bool confirm = true,
                        const TariffOptions& tariff = TariffOptions()) {
        dialogs = 0;
        return runListPrint(printer(), listRequest(kind, edition, tariff), [this, confirm] {
            ++dialogs;
            titleAtDialog = printer().documentTitle();
            return confirm;
        });
    }
    int dialogs = 0;
    QString titleAtDialog;   // the job's name the printer dialog proposes a PDF file under
};

TEST_F(ArticlePrints, CancelledDialogOrEmptySelectionPrintNothing) {
    // No article is stored yet. The selection is tested before the dialog, so the user is not
    // asked to choose a printer for nothing: dialogs stays at 0 and a message explains why.
    ListPrintResult res = run("1 - Liste");
    EXPECT_EQ(res.outcome, PrintOutcome::EmptySelection);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(lastMessage(), emptySelectionMessage());
    EXPECT_TRUE(printer().documents().empty());

    addArticle("A1", "000", "Un");
    // Landscape is set beforehand so that the last check means something: a cancelled print must
    // put the printer back to portrait.
    printer().setOrientation(QPageLayout::Landscape);
    // The message of the empty selection would otherwise still be there when the cancelled run is
    // checked for silence.
    clearMessages();
    res = run("3 - Inventaire", "XA", false);
    EXPECT_EQ(res.outcome, PrintOutcome::Cancelled);
    EXPECT_FALSE(res.closeScreen);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(titleAtDialog, "MON TITRE");
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}

TEST_F(ArticlePrints, PlainListPagesAndHeader) {
    // Rows are 200 apart from 1200, so the 66th is at 1200 + 65 x 200 = 14200 and ends the page.
    // The other 4 of the 70 articles go to a second page, whose rows start higher, at 900. The
    // second article has a null label to show that no text at all is drawn for it.
    for (int i = 0; i < 70; ++i)
        addArticle(QString("R%1").arg(i, 3, 10, QChar('0')), "000", i == 1 ? QVariant() : QVariant("Libellé"),
                   {{"fam_art", "010"}, {"sfam_art", "020"}});
    printer().setOrientation(QPageLayout::Landscape);   // as the dialog left it
    EXPECT_EQ(run("1 - Liste").outcome, PrintOutcome::Printed);
    const print::Document& d = printer().last();
    // The plain list keeps the orientation it finds, unlike the inventory, which goes to portrait
    // by itself.
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(d.pages, 2);
    EXPECT_EQ(textsAt(d, 1, 50), QStringList({"MON TITRE"}));
    EXPECT_EQ(textsAt(d, 1, 300), QStringList({"Edition du : 31/01/2024 à 09:05  /  Page : 1"}));
    EXPECT_EQ(textsAt(d, 2, 300), QStringList({"Edition du : 31/01/2024 à 09:05  /  Page : 2"}));
    EXPECT_EQ(textsAt(d, 1, 600), QStringList({"REFERENCE", "DESIGNATION", "FAMILLE", "S/FAM."}));
    EXPECT_EQ(textsAt(d, 1, 1200), QStringList({"R000 000", "Libellé", "010", "020"}));
    EXPECT_EQ(textsAt(d, 1, 1400), QStringList({"R001 000", "010", "020"}));   // no label
    EXPECT_EQ(textsAt(d, 1, 14200), QStringList({"R065 000", "Libellé", "010", "020"}));   // 66th row
    EXPECT_EQ(textsAt(d, 2, 900).first(), "R066 000");
    const print::TextOp* row = find(d, "R000 000");
    EXPECT_EQ(row->fontName, "VERDANA");
    EXPECT_FALSE(row->bold);
    EXPECT_TRUE(find(d, "REFERENCE")->bold);
}

TEST_F(ArticlePrints, TariffListSlotsFrameAndPages) {
    // Landscape rows are 250 apart from 1650: the 38th, T37, is at 1650 + 37 x 250 = 10900 and T38
    // opens page 2. Box 1 is sale price 2, so the margin is (12.345 - 5) / 12.345 = 59.50 %, and
    // the stock is 4 - 1 = 3.
    for (int i = 0; i < 40; ++i)
        addArticle(QString("T%1").arg(i, 2, 10, QChar('0')), "000", QString(45, QChar('L')),
                   {{"ta1_eur", 10.0}, {"ta2_eur", 12.345}, {"pri_eur", 5.0}, {"stk1_art", 4}, {"stk3_art", 1}});
    const ListPrintResult res = run("2 - Tarif", "XA", true, ticked({1, kTariffStock, kTariffMargin}));
    EXPECT_EQ(res.outcome, PrintOutcome::Printed);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(d.pages, 2);   // 38 rows a page in landscape
    EXPECT_EQ(textsAt(d, 1, 1300), QStringList({"REFERENCE", "DESIGNATION", "Tarif 2", "Marge %", "Stock"}));
    // First row at 1650: reference, label cut to 40, then the cells right-aligned.
    EXPECT_EQ(textsAt(d, 1, 1650), QStringList({"T00", QString(40, QChar('L')), "12,35", "59,50", "3,00"}));
    EXPECT_EQ(textsAt(d, 1, 10900).first(), "T37");
    EXPECT_EQ(textsAt(d, 2, 1650).first(), "T38");
    // Figures are aligned by their right edge, 900 apart like the columns. One unit of tolerance
    // absorbs the rounding of the measured text width.
    EXPECT_NEAR(rightEdge(*find(d, "12,35")), 7600, 1);
    EXPECT_NEAR(rightEdge(*find(d, "59,50")), 8500, 1);
    EXPECT_NEAR(rightEdge(*find(d, "3,00")), 9400, 1);
    // Three headings: the table ends at 7800 + 2 x 900, the frame runs to 11200.
    bool frame = false;
    for (const auto& l : d.lines)
        if (l.box && l.page == 1) frame = l.x1 == 50 && l.y1 == 1200 && l.x2 == 9600 && l.y2 == 11200;
    EXPECT_TRUE(frame);
    // Title centred on the page.
    const print::TextOp* title = find(d, "MON TITRE");
    // The middle of the title is its left edge plus half its width; it must fall on the middle of
    // the page whatever the length of the title.
    EXPECT_NEAR(title->x + (rightEdge(*title) - title->x) / 2, printer().scaleWidth() / 2, 1);
    EXPECT_EQ(title->y, 500);
}

TEST_F(ArticlePrints, TariffWithoutColumnsKeepsOneEmptyFramedColumn) {
    addArticle("A1", "000", "Un", {{"ta1_eur", 10.0}});
    // No box is ticked, so there is no heading and no cell to place, but the table must not close
    // up on the label.
    run("2 - Tarif", "QM", true, ticked({}, false));
    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
    EXPECT_EQ(textsAt(d, 1, 1650), QStringList({"A1", "Un"}));
    EXPECT_EQ(find(d, "Un")->x, 1500);           // QM label place
    EXPECT_EQ(find(d, "DESIGNATION")->x, 1600);
    int rules = 0;
    // Vertical rules have the same x at both ends; the frame is left out because it is recorded as
    // a box. From 6900 on, two rules mean one column 900 wide. They run down to 15500, as portrait
    // pages are longer.
    for (const auto& l : d.lines)
        if (!l.box && l.x1 == l.x2 && l.x1 >= 6900) {
            ++rules;
            EXPECT_EQ(l.y2, 15500);
        }
    EXPECT_EQ(rules, 2);   // 6900 and 7800
}

TEST_F(ArticlePrints, InventoryValuationTotalAndPages) {
    // The value uses the price as stored, not as printed: 12 x 1.255 = 15.06, whereas the rounded
    // 1.26 would give 15.12. A2 has 5 - 5 = 0 in stock and takes no line, so A3 comes directly
    // under A1. Its negative stock is printed and lowers the total.
    addArticle("A1", "000", "Un", {{"stk1_art", 10}, {"stk2_art", 2}, {"pri_eur", 1.255}});
    addArticle("A2", "000", "Deux", {{"stk1_art", 5}, {"stk3_art", 5}, {"pri_eur", 3.0}});   // no stock
    addArticle("A3", "000", "", {{"stk3_art", 2}, {"pri_eur", 4.0}});                       // negative
    addArticle("A4", "000", "Sans prix", {{"stk1_art", 1}, {"pri_eur", QVariant()}});
    const ListPrintResult res = run("3 - Inventaire");
    EXPECT_EQ(res.outcome, PrintOutcome::Printed);
    EXPECT_FALSE(res.closeScreen);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
    EXPECT_EQ(textsAt(d, 1, 600), QStringList({"REF.", "DESIGNATION", "STOCK", "P.M.P.", "Valeur Stock"}));
    EXPECT_EQ(textsAt(d, 1, 1200), QStringList({"A1", "Un", "12,00", "1,26", "15,06"}));
    EXPECT_EQ(textsAt(d, 1, 1400), QStringList({"A3", "-2,00", "4,00", "-8,00"}));
    // No average price: the quantity alone, nothing added to the total.
    EXPECT_EQ(textsAt(d, 1, 1600), QStringList({"A4", "Sans prix", "1,00"}));
    // 12 x 1.255 - 8 = 7.06
    EXPECT_EQ(textsAt(d, 1, 1900), QStringList({"Total Inventaire", "7,06"}));
    EXPECT_NEAR(rightEdge(*find(d, "7,06")), 11000, 1);
    EXPECT_NEAR(rightEdge(*find(d, "12,00")), 8000, 1);
}

TEST_F(ArticlePrints, InventoryTotalFollowsOnItsOwnPageWhenOnlyUnlistedRowsRemain) {
    // These 66 rows fill the first page down to 14200. Z99 still follows them, so a second page is
    // begun although that article prints nothing, and the total is found there: 66 x 2 = 132.
    for (int i = 0; i < 66; ++i)
        addArticle(QString("I%1").arg(i, 3, 10, QChar('0')), "000", "x", {{"stk1_art", 1}, {"pri_eur", 2.0}});
    addArticle("Z99", "000", "vide", {});   // no stock: not printed
    run("3 - Inventaire", "JQ");
    const print::Document& d = printer().last();
    EXPECT_EQ(textsAt(d, 1, 14200).first(), "I065");
    EXPECT_EQ(find(d, "x")->x, 2000);     // JQ designation place
    EXPECT_NEAR(rightEdge(*find(d, "2,000")), 9000, 1);   // JQ prices with three decimals
    EXPECT_EQ(d.pages, 2);
    EXPECT_EQ(textsAt(d, 2, 1000), QStringList({"Total Inventaire", "132,00"}));
}

TEST_F(ArticlePrints, QmInventoryListsArticlesWithoutStock) {
    setEdition("QM");
    // With no stock the line shows the quantity and the price but no value, and the total stays at
    // zero. The total comes 300 below the last row, here 1200 + 300.
    addArticle("A1", "000", "Vide", {{"pri_eur", 2.5}});
    run("3 - Inventaire", "QM");
    const print::Document& d = printer().last();
    EXPECT_EQ(textsAt(d, 1, 1200), QStringList({"A1", "Vide", "0,00", "2,5000"}));
    EXPECT_EQ(find(d, "A1")->fontSize, 6);
    EXPECT_EQ(textsAt(d, 1, 1500), QStringList({"Total Inventaire", "0,0000"}));
}

// The purchase price of 99 on G1 must not appear: GV values at ta17, less the discount in ta9. G1
// gives 4 x 0.75 = 3 net, and 3 x 3 = 9. G4 has no price and counts for 0, and the negative
// discount of G5 is ignored. The total is 9 + 0 + 2.5 = 11.5.
TEST_F(ArticlePrints, GvInventoryValuesHeldArticlesAtTheirInventoryValue) {
    addArticle("G1", "000", "Remise", {{"stk_art", "O"}, {"stk1_art", 3}, {"ta17_art", 4.0}, {"ta9_eur", 25.0},
                                         {"pri_eur", 99.0}});
    addArticle("G2", "000", "Non tenu", {{"stk_art", "N"}, {"stk1_art", 5}, {"ta17_art", 4.0}});
    addArticle("G3", "000", "Sans drapeau", {{"stk1_art", 2}, {"ta17_art", 4.0}});
    addArticle("G4", "000", "Sans valeur", {{"stk_art", "O"}, {"stk1_art", 2}, {"ta9_eur", 0.0}});
    addArticle("G5", "000", "Remise négative", {{"stk_art", "O"}, {"stk1_art", 1}, {"ta17_art", 2.5},
                                                  {"ta9_eur", -5.0}});
    run("3 - Inventaire", "GV");
    const print::Document& d = printer().last();
    // Inventory value, the net price after the discount, the value at the net price.
    EXPECT_EQ(textsAt(d, 1, 1200), QStringList({"G1", "Remise", "3,00", "4,0000", "3,0000", "9,0000"}));
    EXPECT_NEAR(rightEdge(*find(d, "4,0000")), 9000, 1);
    EXPECT_NEAR(rightEdge(*find(d, "3,0000")), 10000, 1);
    EXPECT_NEAR(rightEdge(*find(d, "9,0000")), 11000, 1);
    // Without a discount the net price column stays blank, so the line has one figure fewer than
    // that of G1. G4 is on the second row because G2, flagged "N", and G3, with no flag, take no
    // line.
    EXPECT_EQ(textsAt(d, 1, 1400), QStringList({"G4", "Sans valeur", "2,00", "0,0000", "0,0000"}));
    EXPECT_EQ(textsAt(d, 1, 1600), QStringList({"G5", "Remise négative", "1,00", "2,5000", "2,5000"}));
    EXPECT_FALSE(d.contains("G2"));
    EXPECT_FALSE(d.contains("G3"));
    EXPECT_EQ(textsAt(d, 1, 1900), QStringList({"Total Inventaire", "11,5000"}));
}

TEST_F(ArticlePrints, BelowMinimumListClosesTheScreen) {
    // An article is listed when its stock is strictly below its minimum, and the minimum must be
    // more than 0. A2 is equal to its minimum and stays out. A3 and A5 have negative stock but a
    // zero or empty minimum, so they stay out too. A4 is kept: -1 is below 1.
    addArticle("A1", "000", "Sous", {{"stk1_art", 2}, {"mtk_art", 5}});
    addArticle("A2", "000", "Egal", {{"stk1_art", 5}, {"mtk_art", 5}});
    addArticle("A3", "000", "Pas de mini", {{"stk3_art", 5}, {"mtk_art", 0}});
    addArticle("A4", "000", "Négatif", {{"stk3_art", 1}, {"mtk_art", 1}});
    addArticle("A5", "000", "Mini vide", {{"stk3_art", 1}, {"mtk_art", QVariant()}});
    const ListPrintResult res = run("4 - Réapprovisionnement", "XA");
    EXPECT_EQ(res.kind, ListKind::BelowMinimum);
    EXPECT_TRUE(res.closeScreen);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
    EXPECT_EQ(textsAt(d, 1, 600), QStringList({"REF.", "DESIGNATION", "STOCK", "MINI"}));
    EXPECT_EQ(textsAt(d, 1, 1200), QStringList({"A1", "Sous", "2,00", "5,00"}));
    EXPECT_EQ(textsAt(d, 1, 1400), QStringList({"A4", "Négatif", "-1,00", "1,00"}));
    // Rows are 200 apart, so a third article would be at 1600; nothing there means that just A1
    // and A4 were listed.
    EXPECT_TRUE(textsAt(d, 1, 1600).isEmpty());
}

TEST_F(ArticlePrints, ErrorDuringThePrintIsReportedAndWhatWasDrawnIsSent) {
    // The stock is a text that is no number, so the failure comes while the row is worked out,
    // after the headings have been drawn. Landscape is set first to show that portrait is restored
    // on this path as well.
    addArticle("A1", "000", "Un", {{"stk1_art", "abc"}, {"pri_eur", 2.0}});
    printer().setOrientation(QPageLayout::Landscape);
    const ListPrintResult res = run("3 - Inventaire");
    EXPECT_EQ(res.outcome, PrintOutcome::Failed);
    EXPECT_TRUE(res.closeScreen);   // the end path closes the article screen
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(printer().last().contains("Valeur Stock"));   // the header page went out
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}

// Every detail of the sheet as long as its box holds, in capitals: each
// stays in its place inside the frame, whole.
TEST_F(ArticlePrints, ProductSheetKeepsLongDetailsInsideTheFrame) {
    ProductSheet s;
    s.reference = "3760123400001";
    s.colour = "MMM";
    s.label = "RACCORD LAITON FEMELLE COUDE FILETAGE GAZ CYLINDRIQUE DIA 12";
    // The two length checks guard the test data: if someone shortens a text, the test stops here
    // instead of passing with details that no longer fill their boxes.
    ASSERT_EQ(s.label.size(), 60);
    const QString fifty = QStringLiteral("ETABLISSEMENTS DUPONT-LAJOIE ZONE INDUSTRIELLE MWM");
    ASSERT_EQ(fifty.size(), 50);
    s.addressee = s.attention = s.fax = s.pages = fifty;
    ASSERT_EQ(runProductSheetPrint(printer(), s, [] { return true; }), PrintOutcome::Printed);
    const print::Document& d = printer().last();
    // Comparing the joined texts with an empty one makes a failure print which details are out of
    // place.
    EXPECT_EQ(testing_support::misplacedTexts(d, 1).join(" | ").toStdString(), "");
    // A text cut short would pass the check of places, so the full texts are looked for as well.
    for (const QString& t : {s.label, fifty}) EXPECT_TRUE(d.pageText(1).contains(t)) << t.toStdString();
}

TEST_F(ArticlePrints, ProductSheet) {
    ProductSheet s;
    s.reference = "REF1";
    s.colour = "BLU";
    s.label = "Chaise";
    EXPECT_EQ(runProductSheetPrint(printer(), s, [] { return true; }), PrintOutcome::Printed);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 1);
    const print::TextOp* title = find(d, "FICHE PRODUIT");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 3700);
    EXPECT_EQ(title->y, 3400);
    EXPECT_EQ(title->fontSize, 28);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->color, QColor(0, 0, 128));
    // The captions are printed even when the addressee, fax and number of pages are empty.
    EXPECT_EQ(textsAt(d, 1, 5800), QStringList({"A : ", "Fax : "}));
    EXPECT_EQ(textsAt(d, 1, 6600), QStringList({"date : 31/01/2024", "Page(s) :  (cette page inclus)"}));
    EXPECT_EQ(textsAt(d, 1, 12600), QStringList({"Réference : REF1 / BLU  -  Chaise"}));
    EXPECT_TRUE(d.pictures.empty());
    // The count is asserted first because the next line reads the first element.
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[0].width, 3);

    // The same sheet is printed again with a picture, which the first print did not have, so both
    // cases are covered with one set of values.
    s.pictureName = "chaise";
    s.picture = QImage(10, 10, QImage::Format_RGB32);
    s.addressee = "Dupont";
    runProductSheetPrint(printer(), s, [] { return true; });
    ASSERT_EQ(printer().last().pictures.size(), 1u);
    EXPECT_EQ(printer().last().pictures[0].x, 1000);
    EXPECT_EQ(printer().last().pictures[0].y, 7200);
    EXPECT_TRUE(printer().last().contains("A : Dupont"));

    // Two sheets have already been recorded, so the cancelled one is checked by an unchanged count
    // and not by an empty list.
    const size_t before = printer().documents().size();
    EXPECT_EQ(runProductSheetPrint(printer(), s, [] { return false; }), PrintOutcome::Cancelled);
    EXPECT_EQ(printer().documents().size(), before);
}

} // namespace
