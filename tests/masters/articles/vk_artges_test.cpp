// The multi-depot article file: selection rules, the card's kinds and saving,
// the depot stock panel, deletion, supplier prices, prints and recalculation.
#include "art_testdata.h"

#include "masters/articles/VK_artges.h"
#include "masters/articles/art_depots.h"
#include "masters/articles/art_prices.h"
#include "masters/articles/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "support/printers.h"

using namespace masters::articles;

namespace {

// ------------------------------------------------------------------ rules

TEST(DepotSelection, EachFieldAddsItsConditionWithBoundValues) {
    // One selection and what its statement must show. The where text is only a fragment to look
    // for, while params is compared whole, so a condition too many is caught by its extra bound
    // value. An empty params list also means that the statement has no where clause at all.
    struct Case {
        const char* what;
        DepotSelection s;
        QString where;          // expected part of the SQL
        QVariantList params;    // expected values bound (prefix ranges give two)
    };
    // Dropping the "x" leaves the closing character alone, so the expected upper bound follows
    // db::prefixEnd instead of repeating its choice here. The prefix O'B must bind two values,
    // "O'B" and "O'B" + end.
    const QString end = db::prefixEnd("x").mid(1);   // the character closing a prefix range
    DepotSelection all;
    DepotSelection quote;
    // Blanks on both sides and a quote in the middle: the blanks must go, and the quote must
    // arrive undoubled, because it travels as a bound value and not inside the SQL text.
    quote.ref = "  O'B ";
    DepotSelection percent;
    // An origin is looked for in two columns, so one typed text binds its prefix range twice, four
    // values in all.
    percent.origin = "12%";
    DepotSelection radiators;
    // Type 0 asks for rad_art = 'O' and type 1, used further down, for pau_art = 'O'. Of "010-
    // Cuivre" just the code before the dash is bound, and an entry starting with 999 adds no
    // condition.
    radiators.type = 0;
    radiators.family = "010- Cuivre";
    radiators.partType = "999 - Toutes les types ";
    // The version counts when the depot is 49. The two copies below change one field each: depot
    // 72 with the same version 45 gives no condition, and neither does version 00 at depot 49.
    DepotSelection head;
    head.depot = "49";
    head.version = "45";
    DepotSelection site = head;
    site.depot = "72";
    DepotSelection every = head;
    every.version = "00";
    DepotSelection storage;
    storage.storageOnly = true;
    storage.type = 1;
    const Case cases[] = {
        {"nothing", all, "Select * from strarticle", {}},
        {"quote taken literally, blanks dropped", quote, "ref_art >= ? COLLATE NOCASE and ref_art < ? COLLATE NOCASE",
         {"O'B", "O'B" + end}},
        {"percent is a character, either origin", percent, "((ori_art >= ?", {"12%", "12%" + end, "12%", "12%" + end}},
        {"radiators of a family, every type", radiators, "rad_art = ? and fam_art = ?", {"O", "010"}},
        {"version at the head office", head, "version = ?", {"45"}},
        {"version ignored at a site", site, "Select * from strarticle", {}},
        {"00 is every version", every, "Select * from strarticle", {}},
        {"car parts stored only", storage, "pau_art = ? and drt_art = ?", {"O", "O"}},
    };
    for (const Case& c : cases) {
        const SqlText q = buildDepotSelection(c.s);
        EXPECT_TRUE(q.sql.contains(c.where)) << c.what << ": " << q.sql.toStdString();
        EXPECT_EQ(q.params, c.params) << c.what;
        // The unfiltered cases expect "Select * from strarticle", which a filtered statement could
        // contain as well. Looking for "where" is what tells the two apart.
        if (c.params.isEmpty()) { EXPECT_FALSE(q.sql.contains("where")) << c.what; }
    }
}

// The first flag stands for radiator and the second for car part. With both at "O" the car part
// wins, and with neither the article is of the other kind.
TEST(DepotRules, ArticleTypeAndStockIndicator) {
    EXPECT_EQ(articleTypeOf("O", "O"), ArticleType::CarPart);
    EXPECT_EQ(articleTypeOf("O", "N"), ArticleType::Radiator);
    EXPECT_EQ(articleTypeOf("", ""), ArticleType::Other);
    // The indicator compares a quantity already turned into text with a raw number, so both have
    // to be brought to two decimals first: 5.004 and 4.996 both become 5.00 and agree, while 5
    // against 5.01 does not.
    const struct { QString shown; double total; QString expected; } cases[] = {
        {qtyText(5), 5, "OK"},
        {qtyText(5), 5.01, "INCOHERENCE"},
        {qtyText(5.004), 4.996, "OK"},   // equal once both have two decimals
        {qtyText(0), 0, "OK"},           // no depot row, no stock
        {qtyText(3), 0, "INCOHERENCE"},
    };
    for (const auto& c : cases) EXPECT_EQ(stockIndicator(c.shown, c.total), c.expected) << c.shown.toStdString() << " " << c.total;
}

// The margin is a share of the sale price: (20 - 15) / 20 gives 25, where a share of the purchase
// price would give 33.33. A sale price of 0 would be the divisor, so that case has its own answer,
// 0.
TEST(DepotRules, MarginAndRecalculatedPrices) {
    TariffOptions o;
    o.ticked[kTariffMargin] = true;
    TariffFigures f;
    f.salePrices[0] = 0;
    f.purchasePrice = 5;
    EXPECT_EQ(tariffMargin(o, "VK", f).percent, 0);     // no sale price
    f.salePrices[0] = 20;
    f.purchasePrice = 0;
    EXPECT_EQ(tariffMargin(o, "VK", f).percent, 100);   // no purchase price
    f.purchasePrice = 15;
    EXPECT_DOUBLE_EQ(tariffMargin(o, "VK", f).percent, 25);
    EXPECT_EQ(tariffHeadings(o, "VK")[0], "Marge %     Montant");

    // 10.01 x 1.333 is 13.34333, kept to three decimals as 13.343. A price of 0 stays 0, but an
    // empty price stays empty and must not turn into 0.
    EXPECT_DOUBLE_EQ(recalculatedPrice(10.01, 1.333).toDouble(), 13.343);
    EXPECT_DOUBLE_EQ(recalculatedPrice(0.0, 1.333).toDouble(), 0);
    EXPECT_TRUE(recalculatedPrice(QVariant(), 1.333).isNull());
}

// ----------------------------------------------------------------- screen

class VkArticles : public art_test::ArticleFixture {
protected:
    // The edition and gl_uti are globals read by the screen, so they are set before a test calls
    // open(). A test that needs another site changes gl_uti first and opens afterwards.
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("VK");
        gl_uti = "49";
        registerForms();
        // A fixed day makes dates written by a save predictable: a new article's inv_art must read
        // 20240315.
        vb::setToday(QDate(2024, 3, 15));
        // The code tables get a known row each, so the card's lists have something to pick: family
        // 010, brand RNO, part type FIL, discount R1 and supplier 000001.
        zendaro->execute("insert into strparafm (num_fam, nom_fam) values ('010', 'Cuivre')");
        zendaro->execute("insert into strparasf (num_sfam, nom_sfam) values ('RNO', 'Renault')");
        zendaro->execute("insert into strpartype (num_type, nom_type) values ('FIL', 'Filtre')");
        zendaro->execute("insert into strparrem (rem_art, rem_clt, rem_rem, rem_lib) values ('R1', 'C1', 10, 'Dix')");
        zendaro->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'ACIERS DU NORD')");
        // The accounts come from a second database. Its table is emptied first so that the lists
        // hold just these three, and tests can count on them: the sales list shows 411 and 707,
        // and 607 is picked as purchase account.
        auto compta = db::Database::open(dataDir() + "compta.mdb");
        compta->execute("delete from strplan");
        compta->execute("insert into strplan (cpt_aff, cpt_lib) values ('707000000', 'Ventes'), ('607000000', 'Achats'), "
                        "('411000000', 'Clients')");
    }
    // Both globals outlive the form and the test. A gl_mode left at "R" would make the next test's
    // open() print at once.
    void TearDown() override {
        gl_uti.clear();
        gl_mode.clear();
        ArticleFixture::TearDown();
    }
    // The cast is unchecked: it holds because registerForms() ran in SetUp and the name stands for
    // this form type. Tests that open the screen twice unload it in between, so the second one
    // starts afresh.
    VK_artges& open() { return *static_cast<VK_artges*>(ui::forms::load("VK_artges")); }
    // A new card with its key accepted and the accounts chosen.
    void newCard(VK_artges& f, const QString& ref, const QString& col = "000") {
        // Setting a text does not move the focus, so the LostFocus handlers are called by hand,
        // reference first and then colour, since leaving the colour box is what checks the
        // complete key. The VAT code and the two accounts picked at the end are what a plain
        // article needs to be saved; radiators and car parts need more, added by the tests.
        f.cmdajout_Click();
        f.txtref->setText(ref);
        f.txtref_LostFocus();
        f.txtcol->setText(col);
        f.txtcol_LostFocus();
        f.Txtlib->setText("RADIATEUR CLIO");
        pick(f.Combo4, "2-");
        pick(f.Combo5, "707000000-");
        pick(f.Combo6, "607000000-");
    }
    // A column name cannot be bound as a parameter, so it is joined into the text, while the key
    // values are bound. A NULL column comes back as an empty string; tests that must tell NULL
    // from empty query zendaro directly.
    QString field(const QString& ref, const QString& name, const QString& col = "000") {
        return zendaro->scalar("select " + name + " from strarticle where ref_art = ? and col_art = ?", {ref, col}).toString();
    }
    int count(const QString& sql, const QVariantList& p = {}) { return zendaro->scalar(sql, p).toInt(); }
};

TEST_F(VkArticles, OpensOnEveryArticleWithItsSelectionDefaults) {
    // Added out of order on purpose: the grid must show A in its first row.
    addArticle("B", "000", "Bé");
    addArticle("A", "000", "A");
    VK_artges& f = open();
    EXPECT_EQ(f.caption(), "Zarezoz des articles - ETS VOSKEL FRERES -");
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "A");
    EXPECT_EQ(f.Combo1->Text(), "999 - Toutes les familles ");
    EXPECT_EQ(f.Combo2->Text(), "999 - Toutes les marques ");
    EXPECT_EQ(f.Combo3->Text(), "999 - Toutes les types ");
    EXPECT_TRUE(f.Option1[2]->value());
    EXPECT_EQ(f.Check3->value(), 0);
    EXPECT_EQ(f.selversion->Text(), "00");
    EXPECT_EQ(f.Combo13->Text(), "1 - Liste");
    // A control's object name is its member name, and an element of a control array gets its index
    // after an underscore.
    EXPECT_EQ(f.Combo13->objectName(), "Combo13");
    EXPECT_EQ(f.Check2[0]->objectName(), "Check2_0");
    EXPECT_EQ(f.Combo5->List(0), "Choisir Compte vente Ostrane");
    EXPECT_EQ(f.Combo5->ListCount(), 3);   // the prompt, 411..., 707...
    // With no menu mode in gl_mode, opening the screen must not print anything.
    EXPECT_TRUE(printer().documents().empty());
}

// At a site the sales account list stands on a real account from the start, while at the head
// office its first entry is the prompt.
TEST_F(VkArticles, SiteSalesAccountsStartOnTheFirstAccountAndVersionSelectsNothing) {
    gl_uti = "45";
    addArticle("A", "000", "A", {{"version", "45"}});
    addArticle("B", "000", "B", {{"version", "72"}});
    VK_artges& f = open();
    EXPECT_EQ(f.Combo5->Text(), "411000000- Clients");
    f.selversion->setText("45");
    // The rows have versions 45 and 72, yet both stay listed: typing a version narrows the list at
    // the head office only.
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    // Unloaded before gl_uti changes, so that the next open() builds the screen for the head
    // office instead of going on with the site's.
    ui::forms::unload(&f);
    gl_uti = "49";
    VK_artges& g = open();
    g.selversion->setText("45");
    EXPECT_EQ(g.DBGrid1->rowCount(), 1);
    // An emptied version box is not the same as 00. It is looked for as a version, which neither
    // row has, so the list becomes empty.
    g.selversion->setText("");
    EXPECT_EQ(g.DBGrid1->rowCount(), 0);
}

// The rules test checks the SQL text; this one runs the statement on real rows, where letter case,
// the quote and the percent sign show their effect.
TEST_F(VkArticles, SelectionOnTheFileAsTyped) {
    addArticle("AB", "", "", {{"ori_art", "X1"}});
    addArticle("AB12", "", "", {{"ori2_art", "X12"}});
    addArticle("O'B", "", "");
    addArticle("ZZ", "", "", {{"ori_art", "12%A"}});
    addArticle("ZY", "", "", {{"ori_art", "12A"}});
    const db::DatabasePtr d = zendaro;
    // The order is appended here, so buildDepotSelection must return a statement with no order by
    // of its own. Sorting by reference lets the results be compared as plain lists.
    auto keys = [&](const DepotSelection& s) {
        const SqlText q = buildDepotSelection(s);
        QStringList out;
        db::RecordsetPtr rs = db::Recordset::open(d, q.sql + " order by ref_art", q.params);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out << rs->text("ref_art");
        return out;
    };
    DepotSelection s;
    // Lower case and blanks around: both AB and AB12 must be found.
    s.ref = " ab ";
    EXPECT_EQ(keys(s), QStringList({"AB", "AB12"}));
    // Starting from an empty selection again keeps the previous reference from combining with the
    // next condition.
    s = {};
    s.ref = "O'";
    EXPECT_EQ(keys(s), QStringList({"O'B"}));
    s = {};
    // AB matches through ori_art and AB12 through ori2_art (X12 starts with X1), so both columns
    // must be searched.
    s.origin = "X1";
    EXPECT_EQ(keys(s), QStringList({"AB", "AB12"}));
    s = {};
    // Taken as a wildcard, the percent sign would also bring ZY, whose origin is 12A. As a plain
    // character it matches just 12%A.
    s.origin = "12%";
    EXPECT_EQ(keys(s), QStringList({"ZZ"}));
}

// The screen's own rows raise its own handlers: an origin typed narrows the
// list, a type or discount code typed on the card moves its own list.
TEST_F(VkArticles, ControlsRaiseTheirHandlers) {
    addArticle("AB", "", "", {{"ori_art", "X1"}});
    addArticle("CD", "", "", {{"ori_art", "Y2"}});
    // Gives the car part discount list an entry P1 to move to.
    zendaro->execute("insert into strparrempa (rempa_art, rempa_clt, rempa_rem, rempa_lib) values ('P1', 'C1', 5, 'Cinq')");
    VK_artges& f = open();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // Setting the text is enough: the change itself has to reach the handler, which the test does
    // not call.
    f.selori->setText("Y2");
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "CD");
    f.selori->setText("");
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    f.cmdajout_Click();
    // Both lists are put on their first entry, so that a later move can only come from the code
    // typed, and so that the part type can be seen to leave the discount list alone.
    f.Combo9->setText(f.Combo9->List(0));
    f.Combo11->setText(f.Combo11->List(0));
    f.txtcpa->setText("FIL");
    // The signal is emitted instead of calling the handler, so the test fails if the box is no
    // longer connected to it.
    emit f.txtcpa->LostFocus();
    EXPECT_TRUE(f.Combo9->Text().startsWith("FIL")) << f.Combo9->Text().toStdString();
    EXPECT_EQ(f.Combo11->Text(), f.Combo11->List(0));
    f.txtrempa->setText("P1");
    emit f.txtrempa->LostFocus();
    EXPECT_TRUE(f.Combo11->Text().startsWith("P1-")) << f.Combo11->Text().toStdString();
}

TEST_F(VkArticles, SaveOutcomes) {
    zendaro->execute("insert into strarticle (ref_art, col_art, lib_art) values ('OLD', '000', 'Ancien')");
    // The card is filled by a function, so that a case can choose its own order of entry, and the
    // outcome is judged from two sides: the last message shown and the presence of a row in the
    // file.
    struct Case {
        const char* what;
        std::function<void(VK_artges&)> type;   // the card as typed
        QString message;                        // last message
        bool written;                           // a NEW row exists afterwards
    };
    const Case cases[] = {
        {"empty reference", [](VK_artges& f) { f.cmdajout_Click(); }, " Référence obligatoire", false},
        {"other: VAT and accounts only",
         [this](VK_artges& f) { newCard(f, "NEW"); }, "Mise à jour effectuée", true},
        {"radiator without a brand",
         [this](VK_artges& f) {
             // Just the family is picked; the brand and discount lists keep their prompt. The next
             // case adds both and is accepted.
             newCard(f, "NEW");
             f.Option2[0]->setValue(true);
             pick(f.Combo7, "010-");
         },
         "Une codification est manquante !!", false},
        {"radiator with its codes",
         [this](VK_artges& f) {
             newCard(f, "NEW");
             f.Option2[0]->setValue(true);
             pick(f.Combo7, "010-");
             pick(f.Combo8, "RNO-");
             pick(f.Combo10, "R1-");
         },
         "Mise à jour effectuée", true},
        {"car part lacks its type, not the radiator lists",
         [this](VK_artges& f) {
             // The message here must come from the car part's own lists. The following case passes
             // after picking Combo9 and Combo11, with family, brand and radiator discount
             // untouched.
             newCard(f, "NEW");
             f.Option2[1]->setValue(true);
         },
         "Une codification est manquante !!", false},
        {"car part with its type",
         [this](VK_artges& f) {
             newCard(f, "NEW");
             f.Option2[1]->setValue(true);
             pick(f.Combo9, "FIL-");
             pick(f.Combo11, "00-");
         },
         "Mise à jour effectuée", true},
        {"a code kept by the box but no row of its list",
         [this](VK_artges& f) {
             // The box holds 999999 while the list is back on its prompt. The check goes by the
             // list, so a code with no matching row is refused even though the box is not empty.
             newCard(f, "NEW");
             f.txtcpte->setText("999999");
             f.Combo6->setText("Choisir Compte Achat");
         },
         "Une codification est manquante !!", false},
        {"price holding letters",
         [this](VK_artges& f) {
             // The message names the price by its index in txtta, so box 3 must be announced as
             // "P.Vente 3".
             newCard(f, "NEW");
             f.txtta[3]->setText("abc");
         },
         "La zone \"P.Vente 3\" doit contenir un nombre : la fiche n'est pas enregistrée", false},
        {"empty price",
         [this](VK_artges& f) {
             // An empty box is not read as 0: it is refused in the same way as letters.
             newCard(f, "NEW");
             f.txtta[1]->setText("");
         },
         "La zone \"P.Vente 1\" doit contenir un nombre : la fiche n'est pas enregistrée", false},
        {"storage only: no codes, reset",
         [](VK_artges& f) {
             // No label, VAT code or account is chosen, and the save still goes through, because a
             // storage-only article is not asked for its codes.
             f.cmdajout_Click();
             f.txtref->setText("NEW");
             f.txtcol->setText("000");
             f.txtcol_LostFocus();
             f.Check1->setValue(1);
             f.txtta[2]->setText("12");
         },
         "Mise à jour effectuée", true},
        {"text article: key only",
         [](VK_artges& f) {
             // The colour "txt" makes this a text article. It is typed in small letters and read
             // back under TXT after the loop.
             f.cmdajout_Click();
             f.txtref->setText("NEW");
             f.txtcol->setText("txt");
             f.txtcol_LostFocus();
             f.txtmemo->setText("Livré sans bouchon");
         },
         "Mise à jour effectuée", true},
    };
    for (const Case& c : cases) {
        // The cases share the key NEW. Without this deletion, a row written by one case would make
        // the next one fail as an existing reference.
        zendaro->execute("delete from strarticle where ref_art = 'NEW'");
        // A fresh screen for each case, unloaded at the end of the turn, so that no entry or add
        // mode is carried over.
        VK_artges& f = open();
        clearMessages();
        c.type(f);
        f.cmdValide_Click();
        EXPECT_EQ(lastMessage(), c.message) << c.what;
        EXPECT_EQ(count("select count(*) from strarticle where ref_art = 'NEW'"), c.written ? 1 : 0) << c.what;
        // After a refusal the user must find the card as typed. The empty reference is left out
        // because there is no text to keep.
        if (!c.written && c.message != " Référence obligatoire") { EXPECT_EQ(f.txtref->Text(), "NEW") << c.what << ": card kept"; }
        ui::forms::unload(&f);
    }
    // What the last two wrote.
    EXPECT_EQ(field("NEW", "rad_art", "TXT"), "N");
    // The text typed in the memo box is stored with the article, which needed neither label nor
    // accounts.
    EXPECT_EQ(field("NEW", "memo_art", "TXT"), "Livré sans bouchon");
}

// Follows one article through three saves on the same open card: created as a radiator, updated,
// then turned into a storage-only article.
TEST_F(VkArticles, NewArticleFieldsStorageResetAndSecondSave) {
    VK_artges& f = open();
    newCard(f, "RAD1");
    f.Option2[0]->setValue(true);
    pick(f.Combo7, "010-");
    pick(f.Combo8, "RNO-");
    pick(f.Combo10, "R1-");
    f.txtannee->setText("2004");
    f.txth->setText("400");
    f.Txtori->setText("7701");
    // Typed with a decimal comma, and stored as the number 12.5.
    f.txtta[2]->setText("12,5");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("RAD1", "rad_art"), "O");
    EXPECT_EQ(field("RAD1", "pau_art"), "N");
    EXPECT_EQ(field("RAD1", "sfam_art"), "RNO");
    EXPECT_EQ(field("RAD1", "h_art"), "400");
    // A new row takes its version from gl_uti and its inventory date from the fixed day; neither
    // is typed.
    EXPECT_EQ(field("RAD1", "version"), "49");
    EXPECT_EQ(field("RAD1", "inv_art"), "20240315");
    EXPECT_EQ(field("RAD1", "drt_art"), "N");
    EXPECT_DOUBLE_EQ(field("RAD1", "ta2_eur").toDouble(), 12.5);
    // The saved card is in modify mode: saving again updates it.
    EXPECT_TRUE(gl_modif);
    // The two mode flags must change over together after the first save. Still in add mode, the
    // second save would meet its own row and be refused as an existing reference.
    EXPECT_FALSE(gl_ajout);
    f.txtl->setText("600");
    clearMessages();
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("RAD1", "l_art"), "600");
    EXPECT_EQ(field("RAD1", "version"), "49");
    // Storage only: the descriptive fields go, the key and label stay; the
    // alert stock, saved as 0, takes nothing typed.
    EXPECT_TRUE(f.txtmtk->isEnabled());
    // Ticking the box only changes what the card shows and accepts; the file is untouched until
    // the save below.
    f.Check1->setValue(1);
    EXPECT_FALSE(f.Frame14->isVisibleTo(&f));
    EXPECT_FALSE(f.Frame3->isVisibleTo(&f));
    EXPECT_FALSE(f.txtmtk->isEnabled());
    f.Option3[0]->setValue(true);   // held in stock: still nothing to type
    EXPECT_FALSE(f.txtmtk->isEnabled());
    // This save empties or resets what was stored before: the height 400 becomes empty, the
    // radiator flag goes back to N and the price 12.5 becomes 0. The VAT code and the label come
    // through.
    f.cmdValide_Click();
    EXPECT_EQ(field("RAD1", "drt_art"), "O");
    EXPECT_EQ(field("RAD1", "h_art"), "");
    EXPECT_EQ(field("RAD1", "rad_art"), "N");
    EXPECT_EQ(field("RAD1", "tva_art"), "2");
    EXPECT_EQ(field("RAD1", "lib_art"), "RADIATEUR CLIO");
    EXPECT_DOUBLE_EQ(field("RAD1", "ta2_eur").toDouble(), 0);
}

// Each box of the card is saved into its own column and shown from it again:
// a box swapped with another, or left out of the save, fails here.
TEST_F(VkArticles, EveryBoxOfTheCardKeepsItsOwnColumn) {
    VK_artges& f = open();
    newCard(f, "BOX");
    // The plain kind of article, so that no radiator or car part code is required for the save.
    f.Option2[2]->setValue(true);
    // The values are all different, which is what makes two swapped boxes visible. A box added to
    // this table needs a value not yet used.
    const struct {
        ui::TextBox* box;
        const char* column;
        const char* value;
    } boxes[] = {
        {f.txtannee, "annee_art", "2004"}, {f.txth, "h_art", "400"},      {f.txtl, "l_art", "600"},
        {f.txte, "e_art", "32"},           {f.Txtori, "ori_art", "7701"}, {f.txtori2, "ori2_art", "7702"},
        {f.txtesa, "esa_art", "CIT1"},     {f.txtesb, "esb_art", "PEU1"}, {f.txtcpa, "cpa_art", "FIL"},
        {f.txtimg, "img_art", "PHOTO"},    {f.txtmtk, "mtk_art", "3"},    {f.txtta[7], "ta7_eur", "7,25"},
    };
    for (const auto& b : boxes) b.box->setText(QString::fromUtf8(b.value));
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    // The file is compared with the text as typed, numbers included: vb::Str has to turn the
    // stored 7.25 back into "7,25".
    for (const auto& b : boxes)
        EXPECT_EQ(vb::Str(zendaro->scalar(QStringLiteral("select %1 from strarticle where ref_art = 'BOX'").arg(b.column))),
                  QString::fromUtf8(b.value))
            << b.column;
    // The card is left and found again through the list, so the boxes must be filled from the file
    // and cannot simply still hold what was typed.
    f.cmdAnnule_Click();
    f.selref->setText("BOX");
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    for (const auto& b : boxes)
        if (b.box != f.txtmtk && b.box != f.txtta[7]) { EXPECT_EQ(b.box->Text(), QString::fromUtf8(b.value)) << b.column; }
    // Quantities and prices are shown with two decimals, so the 3 typed comes back as "3,00". That
    // is why these two boxes are left out of the loop.
    EXPECT_EQ(f.txtmtk->Text(), "3,00");
    EXPECT_EQ(f.txtta[7]->Text(), "7,25");
}

// The last and the average purchase price are the receipts' own: what the
// user types or pastes in them reaches neither the card nor the file, on an
// article opened for change as on a new one.
TEST_F(VkArticles, PurchasePricesTakeNothingTypedOrPasted) {
    addArticle("PA", "000", "RADIATEUR", {{"dpr_eur", 12.5}, {"pri_eur", 10.0}, {"ref_stk", "PA"}, {"col_stk", "000"},
                                         {"art_stk", "O"}, {"stk_ges", "O"}, {"drt_art", "N"}, {"tva_art", "2"}, {"cpt_art", "707000000"},
                                         {"cpte_art", "607000000"}});
    VK_artges& f = open();
    // Tries both ways into a box, a paste and keystrokes. The content is selected first, so an
    // accepted entry would replace it whole and show up as 107,24.
    const auto typeIn = [&] {
        for (ui::TextBox* b : {f.txtdpre, f.txtprie}) {
            b->selectAll();
            b->insert("107,24");   // a paste
            b->selectAll();
            b->typeText("107,24");
        }
    };
    f.selref->setText("PA");
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    // Purchase prices are shown with four decimals. Stopping here if the card did not load keeps
    // the checks below from passing or failing for another reason.
    ASSERT_EQ(f.txtdpre->Text(), "12,5000");
    typeIn();
    EXPECT_EQ(f.txtdpre->Text(), "12,5000");
    EXPECT_EQ(f.txtprie->Text(), "10,0000");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    // Read from the file after a save, because a box that looks unchanged would not prove that
    // nothing typed was written.
    EXPECT_DOUBLE_EQ(field("PA", "dpr_eur").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(field("PA", "pri_eur").toDouble(), 10);
    f.cmdAnnule_Click();
    // A new card has no purchase price yet, and the attempt must leave both at 0 in the file.
    newCard(f, "NEUF");
    typeIn();
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_DOUBLE_EQ(field("NEUF", "dpr_eur").toDouble(), 0);
    EXPECT_DOUBLE_EQ(field("NEUF", "pri_eur").toDouble(), 0);
}

TEST_F(VkArticles, RefusedKeyKeepsTheCardAndAnotherWorkstationsKeyIsNotOverwritten) {
    addArticle("DUP", "000", "Existant", {{"ta1_eur", 7.0}});
    VK_artges& f = open();
    f.cmdajout_Click();
    f.txtref->setText("DUP");
    f.txtcol->setText("000");
    f.txtcol_LostFocus();
    // The duplicate is reported on leaving the colour box, before any save. The card stays open
    // with its key, so the user can correct it.
    EXPECT_EQ(lastMessage(), "Cette Référence existe déjà");
    EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
    EXPECT_EQ(f.txtref->Text(), "DUP");
    // Saved anyway as storage only: refused before anything of the card is reset.
    f.Check1->setValue(1);
    // Saving as storage only sets the prices to 0, so this 12 is the witness: still there after
    // the refusal, it shows that the key was checked before the reset.
    f.txtta[2]->setText("12");
    clearMessages();
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Cette Référence existe déjà");
    EXPECT_EQ(f.txtta[2]->Text(), "12");
    EXPECT_DOUBLE_EQ(field("DUP", "ta1_eur").toDouble(), 7);
    // Unticked again, so that the next card is an ordinary one and not storage only.
    f.Check1->setValue(0);
    // Two workstations: the key is free when typed, taken before the save.
    newCard(f, "TWIN");
    f.txtta[1]->setText("99");
    // Inserted after newCard had its key accepted, so the check made on leaving the colour box is
    // out of date. The save itself has to find the row and refuse.
    addArticle("TWIN", "000", "Autre poste", {{"ta1_eur", 5.0}});
    clearMessages();
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Cette Référence existe déjà");
    // Neither the label nor the price of the other workstation's row may be replaced, and the
    // price typed here stays on the card.
    EXPECT_EQ(field("TWIN", "lib_art"), "Autre poste");
    EXPECT_DOUBLE_EQ(field("TWIN", "ta1_eur").toDouble(), 5);
    EXPECT_EQ(f.txtta[1]->Text(), "99");
}

TEST_F(VkArticles, ARowChangedElsewhereIsNotOverwritten) {
    // The VAT code and both accounts are filled in so that the save gets past the check on codes
    // and reaches the comparison with the file.
    addArticle("MOD", "000", "Lu", {{"tva_art", "2"}, {"cpt_art", "707000000"}, {"cpte_art", "607000000"}});
    VK_artges& f = open();
    f.selref->setText("MOD");
    f.cmdmodifier_Click();
    f.Txtlib->setText("Saisi ici");
    // Changes the row behind the open card, as another workstation would. The save must notice
    // that the row no longer matches what the card was read from.
    zendaro->execute("update strarticle set lib_art = 'Autre poste' where ref_art = 'MOD'");
    // Answers the question before it is asked. After No, the file keeps the other label and the
    // card keeps the one typed here.
    answer({ui::vbNo});
    f.cmdValide_Click();
    EXPECT_TRUE(lastMessage().contains("Un autre poste a modifié cet article")) << lastMessage().toStdString();
    EXPECT_EQ(field("MOD", "lib_art"), "Autre poste");
    EXPECT_EQ(f.Txtlib->Text(), "Saisi ici");
}

TEST_F(VkArticles, ShowingKindsAndTheDepotPanel) {
    // Both kind flags are set, which the card must settle as a car part, and the family XXX has no
    // row in the list.
    addArticle("BOTH", "000", "Les deux", {{"rad_art", "O"}, {"pau_art", "O"}, {"stk_art", "O"}, {"drt_art", "N"},
                                           {"ref_stk", "BOTH"}, {"col_stk", "000"}, {"stk1_art", 5}, {"stk2_art", 2},
                                           {"stk3_art", 1}, {"inv_art", "20240102"}, {"fam_art", "XXX"}});
    // This article has no stock rows of its own: its stock reference points to BOTH.
    addArticle("SHARE", "000", "Partage", {{"stk_art", "O"}, {"drt_art", "N"}, {"ref_stk", "BOTH"}, {"col_stk", "000"}});
    addArticle("STORE", "000", "Stock", {{"stk_art", "N"}});
    zendaro->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_stk, dep_mini) values "
                     "('BOTH', '000', '72', 2, 1), ('BOTH', '000', '45', 4, 0)");
    VK_artges& f = open();
    // Brings up a card as a user would, through the list. The reference selects by prefix, so the
    // first row is the right one as long as no other reference starts with the same text.
    auto show = [&](const QString& ref) {
        f.selref->setText(ref);
        f.DBGrid1->setRow(0);
        f.cmdmodifier_Click();
    };
    // The car part wins, as in articleTypeOf: the radiator flag is shown as N although the file
    // has O, and the car part frame replaces the radiator one.
    show("BOTH");
    EXPECT_TRUE(f.Option2[1]->value());
    EXPECT_EQ(f.txtrad->Text(), "N");
    EXPECT_EQ(f.txtpau->Text(), "O");
    EXPECT_TRUE(f.Frame11->isVisibleTo(&f));
    EXPECT_FALSE(f.Frame10->isVisibleTo(&f));
    // Stored as year, month, day and shown day first: 20240102 is 2 January.
    EXPECT_EQ(f.txtinv->Text(), "02/01/2024");
    // An unknown family code is still shown in its box, while the list stays on its prompt because
    // it has no such row.
    EXPECT_EQ(f.Txtfam->Text(), "XXX");
    EXPECT_EQ(f.Combo7->Text(), "Choisir la Famille");
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
    // Depot 72 was inserted first, so this also checks that the rows are sorted by depot.
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "45");
    EXPECT_EQ(f.lblstock->text(), "OK");   // 5 + 2 - 1 held, 2 + 4 in the depots
    f.cmdAnnule_Click();
    // The depots now hold 2 + 3 = 5 against 6 on the article.
    zendaro->execute("update strdepot set dep_stk = 3 where dep_dep = '45'");
    show("BOTH");
    EXPECT_EQ(f.lblstock->text(), "INCOHERENCE");
    zendaro->execute("update strdepot set dep_stk = 4.004 where dep_dep = '45'");   // 6.004: 6.00
    f.cmdAnnule_Click();
    show("BOTH");
    EXPECT_EQ(f.lblstock->text(), "OK");
    // Another article's stock: its rows, the indicator not recomputed.
    f.cmdAnnule_Click();
    show("SHARE");
    // The two rows belong to BOTH, reached through the stock reference.
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
    EXPECT_EQ(f.lblstock->text(), "OK");
    // No stock reference: the depot stock is under the article's own key,
    // where the postings write it; its rows and the indicator follow.
    addArticle("OWN", "000", "Propre", {{"stk_art", "O"}, {"drt_art", "N"}, {"stk1_art", 10}, {"stk3_art", 4.5}});
    zendaro->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_stk, dep_mini) values "
                     "('OWN', '000', 'DEP045', -5.5, 0), ('OWN', '000', 'DEP049', 1, 0)");
    f.cmdAnnule_Click();
    show("OWN");
    // The stock reference box stays empty: falling back on the article's own key must not fill it
    // in.
    EXPECT_EQ(f.txtrefstk->Text(), "");
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "DEP045");
    EXPECT_EQ(f.lblstock->text(), "INCOHERENCE");   // 5.50 held, -4.50 in the depots
    // 11 - 5.5 makes 5.50 in the depots, equal to the 10 - 4.5 held by the article.
    zendaro->execute("update strdepot set dep_stk = 11 where dep_ref = 'OWN' and dep_dep = 'DEP049'");
    f.cmdAnnule_Click();
    show("OWN");
    EXPECT_EQ(f.lblstock->text(), "OK");
    // Not stocked: panel hidden, stock boxes closed.
    f.cmdAnnule_Click();
    show("STORE");
    EXPECT_FALSE(f.Frame21->isVisibleTo(&f));
    EXPECT_EQ(f.txtstk->Text(), "N");
    EXPECT_FALSE(f.txtrefstk->isEnabled());
    // A stock reference typed that does not exist: a warning, the grid kept.
    f.cmdAnnule_Click();
    show("BOTH");
    // The reference is checked when the colour box is left, so both have to be filled before the
    // handler is called.
    f.txtrefstk->setText("NOPE");
    f.txtcolstk->setText("000");
    f.txtcolstk_LostFocus();
    EXPECT_EQ(lastMessage(), "ATTENTION - Cette Référence n'existe pas");
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
}

TEST_F(VkArticles, DeletionRefusedForAStockReferenceElseTakesPricesAndEmptyDepotRows) {
    // MAIN is its own stock reference, and USER shares it. The link from MAIN to itself must not
    // block the deletion, only the one from USER.
    addArticle("MAIN", "000", "Principal", {{"ref_stk", "MAIN"}, {"col_stk", "000"}});
    addArticle("USER", "000", "Utilisateur", {{"ref_stk", "MAIN"}, {"col_stk", "000"}});
    zendaro->execute("insert into strfouach (fouach_ref, fouach_col, fouach_fou) values ('MAIN', '000', '000001')");
    zendaro->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_stk) values ('MAIN', '000', '45', 0), "
                     "('MAIN', '000', '72', 3)");
    VK_artges& f = open();
    f.selref->setText("MAIN");
    // The answer is Yes, so the row surviving below is due to the refusal and not to the user
    // backing out.
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_TRUE(lastMessage().startsWith("Suppression impossible")) << lastMessage().toStdString();
    EXPECT_EQ(count("select count(*) from strarticle where ref_art = 'MAIN'"), 1);
    zendaro->execute("delete from strarticle where ref_art = 'USER'");
    // A prefix is typed, and the message further down names MAIN 000: the article deleted is the
    // one selected in the list, not the text of the box.
    f.selref->setText("MAI");
    answer({ui::vbNo});
    f.cmdsupprime_Click();
    EXPECT_EQ(count("select count(*) from strarticle where ref_art = 'MAIN'"), 1);
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Cette référence MAIN 000 a été supprimée");
    EXPECT_EQ(count("select count(*) from strarticle where ref_art = 'MAIN'"), 0);
    // The supplier price goes with its article, as does the row of depot 45, whose stock was 0.
    EXPECT_EQ(count("select count(*) from strfouach"), 0);
    EXPECT_EQ(count("select count(*) from strdepot"), 1);   // the depot still holding stock stays
}

TEST_F(VkArticles, SupplierPricesUnderTheSavedStockReference) {
    // The saved stock reference BASE differs from the article's own key, so the tests below can
    // tell which of the two a price is stored under.
    addArticle("ART", "000", "Article", {{"stk_art", "O"}, {"ref_stk", "BASE"}, {"col_stk", "000"}});
    VK_artges& f = open();
    f.selref->setText("ART");
    f.cmdmodifier_Click();
    f.txtrefstk->setText("TYPED");   // typed, not saved
    f.Image3_Click();
    // A valid price but no supplier chosen: refused with a message, and the entry panel can still
    // be used for the next attempts.
    f.txtfouachpa->setText("12,5");
    f.cmdfouval_Click();
    EXPECT_EQ(lastMessage(), "Choisissez un fournisseur : le prix n'est pas enregistré");
    pick(f.Combo12, "000001-");
    // With the supplier now chosen, the amount is the only thing left to refuse.
    f.txtfouachpa->setText("douze");
    f.cmdfouval_Click();
    EXPECT_TRUE(lastMessage().contains("doit contenir un nombre"));
    f.txtfouachpa->setText("12,5");
    f.cmdfouval_Click();
    // Stored under the reference in the file, even though the box shows TYPED. Otherwise a price
    // could end up under a stock reference that the article never gets.
    EXPECT_EQ(count("select count(*) from strfouach where fouach_ref = 'BASE' and fouach_fou = '000001'"), 1);
    EXPECT_EQ(count("select count(*) from strfouach where fouach_ref = 'TYPED'"), 0);
    EXPECT_EQ(f.DBGrid4->rowCount(), 1);
    f.DBGrid4->setRow(0);
    // Double-clicking takes the row into the entry boxes, where the delete button finds the price
    // to remove.
    f.DBGrid4_DblClick();
    answer({ui::vbNo});
    f.cmdsupval_Click();
    EXPECT_EQ(count("select count(*) from strfouach"), 1);
    answer({ui::vbYes});
    f.cmdsupval_Click();
    EXPECT_EQ(count("select count(*) from strfouach"), 0);
}

TEST_F(VkArticles, StockMovementsOfTheCardsOwnArticle) {
    // The two inventory dates differ, so the date handed over shows which article was used.
    addArticle("OWN", "000", "Propre", {{"inv_art", "20240201"}, {"stk_art", "O"}});
    addArticle("OTHER", "000", "Autre", {{"inv_art", "20230101"}});
    VK_artges& f = open();
    f.selref->setText("OWN");
    f.cmdmodifier_Click();
    // OTHER exists, so leaving the colour box accepts it as stock reference. The movements must
    // still be those of OWN.
    f.txtrefstk->setText("OTHER");
    f.txtcolstk->setText("000");
    f.txtcolstk_LostFocus();
    f.Image2_Click();
    // The movement screen is given its article through these globals, so the key and the inventory
    // date have to belong together.
    EXPECT_EQ(gl_ref_art, "OWN");
    EXPECT_EQ(gl_inv_art, "20240201");
    // An add after a modify starts from an empty key.
    f.cmdajout_Click();
    EXPECT_EQ(f.txtref->Text(), "");
    // A new card also resets what the previous one showed: the indicator is back to OK and the VAT
    // list stands on code 2.
    EXPECT_EQ(f.lblstock->text(), "OK");
    EXPECT_EQ(f.Combo4->Text().left(2), "2-");
}

TEST_F(VkArticles, ListsPrintFromTheRecordingSurface) {
    // The four articles separate the lists: A1 has a replacement reference, A2 an empty price, A3
    // is not stocked, and A4 alone has both stock and a price set here.
    addArticle("A1", "000", "Changé", {{"art_chg", "C"}, {"ref_new", "A9"}, {"col_new", "001"}, {"stk_art", "O"},
                                       {"stk1_art", 4}, {"mtk_art", 10}});
    addArticle("A2", "000", "Sans prix", {{"stk_art", "O"}, {"stk1_art", 2}, {"pri_eur", QVariant()}});
    addArticle("A3", "000", "Hors stock", {{"stk_art", "N"}, {"stk1_art", 7}, {"pri_eur", 3.0}});
    addArticle("A4", "000", "Valorisé", {{"stk_art", "O"}, {"stk1_art", 2}, {"pri_eur", 1.5}});
    // Stands in for the user confirming the printer dialog; returning false means cancelling.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return true; });
    VK_artges& f = open();
    f.txtedt->setText("MA LISTE");
    f.CmdImp_Click();
    const print::Document& list = printer().last();
    // An article marked as changed prints its replacement reference on the list, at a fixed
    // position.
    ASSERT_NE(find(list, "/ A9 001"), nullptr);
    EXPECT_EQ(find(list, "/ A9 001")->x, 1600);
    // The entries are numbered from 1 but indexed from 0, so List(2) is "3 - Inventaire".
    f.Combo13->setText(f.Combo13->List(2));
    f.CmdImp_Click();
    const print::Document& inv = printer().last();
    EXPECT_TRUE(inv.contains("Total Inventaire"));
    // A3 would also have spoilt the total below: its 7 pieces at 3.0 would add 21 to the 3.00
    // expected.
    EXPECT_FALSE(inv.contains("Hors stock"));
    EXPECT_TRUE(inv.contains("Sans prix"));
    ASSERT_NE(find(inv, vb::Format(3.0, "###0.00")), nullptr);   // the total: 1.5 x 2, the empty price counted as 0
    f.Combo13->setText(f.Combo13->List(3));
    f.CmdImp_Click();
    EXPECT_TRUE(printer().last().contains("Changé"));
    EXPECT_TRUE(ui::forms::isLoaded("VK_artges"));   // the screen stays open
    // The tariff list under the firm's letterhead.
    f.Combo13->setText(f.Combo13->List(1));
    f.CmdImp_Click();
    // Choosing the tariff list does not print straight away: the columns are ticked first, and
    // cmdtarval_Click prints them.
    f.Check2[0]->setValue(1);
    f.Check2[21]->setValue(1);
    f.cmdtarval_Click();
    const print::Document& tariff = printer().last();
    ASSERT_NE(find(tariff, "ETS VOSKEL FRERES"), nullptr);
    EXPECT_EQ(find(tariff, "ETS VOSKEL FRERES")->y, 100);
    // Its margin title keeps to its column.
    ASSERT_NE(find(tariff, "Marge %"), nullptr);
    EXPECT_EQ(find(tariff, "Marge %")->y, 2300);
    // Checks the right end of the title and not just its start, since a text too wide would run
    // into the next column.
    EXPECT_LE(rightEdge(*find(tariff, "Marge %")), 9600);
    // An empty selection prints nothing and leaves the screen open.
    f.selref->setText("ZZZ");
    const size_t before = printer().documents().size();
    f.CmdImp_Click();
    EXPECT_EQ(printer().documents().size(), before);
    EXPECT_TRUE(ui::forms::isLoaded("VK_artges"));
}

TEST_F(VkArticles, MenuModesPrintAtOnceAndACancelLeavesTheScreenOpen) {
    // Stock 1 against a minimum of 5, so the article belongs on the list of those below their
    // minimum.
    addArticle("LOW", "000", "Sous le mini", {{"stk1_art", 1}, {"mtk_art", 5}});
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return true; });
    // The mode has to be set before the screen loads, because loading it is what starts the print.
    gl_mode = "R";
    open();
    EXPECT_TRUE(printer().last().contains("MINI"));
    EXPECT_TRUE(printer().last().contains("Sous le mini"));
    // The result of open() was not kept, so the form is looked up by name. It has to go before the
    // next open(), which must load again to act on the new mode.
    ui::forms::unload(ui::forms::find("VK_artges"));
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    gl_mode = "I";
    const size_t before = printer().documents().size();
    VK_artges& f = open();
    // The mode still selects its list, here the inventory, even though the print is cancelled. The
    // user can then start it again from the open screen.
    EXPECT_EQ(f.Combo13->Text(), "3 - Inventaire");
    EXPECT_EQ(printer().documents().size(), before);
    EXPECT_TRUE(ui::forms::isLoaded("VK_artges"));
}

TEST_F(VkArticles, ProductSheetLetterheadBySite) {
    addArticle("RAD", "000", "Radiateur", {{"h_art", "400"}, {"l_art", "600"}, {"e_art", "32"}, {"stk_art", "O"}});
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return true; });
    // The site is set before the screen opens, and the form is unloaded at the end of each turn,
    // so the second sheet is not printed from the first site's screen.
    for (const QString site : {"45", "72"}) {
        gl_uti = site;
        VK_artges& f = open();
        f.selref->setText("RAD");
        f.cmdmodifier_Click();
        f.cmdimpfiche_Click();
        // The recipient is typed between the two clicks: the first opens the entry and the second
        // prints the sheet with it.
        f.txtfax1->setText("GARAGE");
        f.cmdvalfax_Click();
        const print::Document& d = printer().last();
        EXPECT_TRUE(d.contains("FICHE PRODUIT"));
        ASSERT_NE(find(d, "R-Hauteur*  : 400"), nullptr);
        EXPECT_EQ(find(d, "R-Hauteur*  : 400")->y, 12900);
        EXPECT_TRUE(d.contains("A : GARAGE"));
        // A default letterhead supplies the expected texts, so a change of address in it needs no
        // change here.
        const FirmLetterhead firm;
        // Site 45 prints its own street alone, without that of site 72. Site 72 prints the head
        // office's street higher up and its own beside it.
        if (site == "45") {
            ASSERT_NE(find(d, firm.site45.street), nullptr);
            EXPECT_EQ(find(d, firm.site45.street)->y, 1000);
            EXPECT_EQ(find(d, firm.site72.street), nullptr);
        } else {
            EXPECT_EQ(find(d, firm.head.street)->y, 650);
            EXPECT_EQ(find(d, firm.site72.street)->x, 3700);
        }
        ui::forms::unload(&f);
    }
}

TEST_F(VkArticles, RecalculationWritesTheFirstColumnFromTheSecondWithoutAQuestion) {
    // P1 already has a second price of 1.0, to be replaced, and P2 has an empty first price to
    // read from.
    addArticle("P1", "000", "Un", {{"ta1_eur", 10.01}, {"ta2_eur", 1.0}});
    addArticle("P2", "000", "Deux", {{"ta1_eur", QVariant()}, {"ta2_eur", 4.0}});
    VK_artges& f = open();
    f.cmdcalcul_Click();
    // Combo14 is the price written and Combo15 the one read. Swapping the two would overwrite the
    // source prices.
    f.Combo14->setListIndex(1);   // written: Prix de Vente 02
    f.txtcoeff->setText("1.333");
    f.Combo15->setListIndex(0);   // read: Prix de Vente 01
    f.Image6_Click();
    // No message at all may appear: the recalculation runs without asking for confirmation.
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'P1'").toDouble(), 13.343);
    // The empty source price is carried over: the 4.0 held before is replaced by NULL, not kept
    // and not set to 0.
    EXPECT_TRUE(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'P2'").isNull());
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta1_eur from strarticle where ref_art = 'P1'").toDouble(), 10.01);
    // The panel closes by itself once the prices are written, so it has to be opened again for the
    // next attempt.
    EXPECT_FALSE(f.Frame18->isVisibleTo(&f));
    f.cmdcalcul_Click();
    // A coefficient that is not a number is reported to the user.
    f.txtcoeff->setText("abc");
    f.Image6_Click();
    EXPECT_TRUE(lastMessage().startsWith("Le coefficient doit être un nombre"));
}

} // namespace
