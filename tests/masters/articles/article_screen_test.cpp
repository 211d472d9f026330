/*
 * Drives the article screen XA_artges through its controls and handlers, then checks the widgets,
 * the recorded messages and the rows left in the database. The fixture seeds the code tables and
 * the account plan, and each test adds its own articles before loading the form, since the list is
 * read on loading. From there a test goes from the list to the card and back, or saves and reads
 * strarticle again. The form shares state with the tests through globals such as gl_ajout,
 * gl_modif, gl_req_sql and gl_ref_art. The QM fixture adds the manufacturing database that a save
 * also writes to.
 */
#include "masters/articles/XA_artges.h"
#include "masters/articles/forms.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "support/fixture.h"
#include "support/printers.h"
#include "support/screens.h"
#include "program/editions.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QImage>
#include <algorithm>
#include <map>

using testing_support::AppFixture;

namespace {

// Shared fixture. Tests insert their articles first and call open() afterwards, because the list
// assertions that follow open() expect those rows without any refresh.
class ArticleScreen : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Registration has to come before open(), which finds the form by its name "XA_artges".
        masters::articles::registerForms();
        // A fixed day makes the default inventory date predictable: a new article is expected to
        // store 20240315 and the card to show 15/03/2024.
        vb::setToday(QDate(2024, 3, 15));
        zen = db::Database::open(gl_chemin + "zendaro.mdb");
        // The codes seeded here are the ones typeNewArticle() picks by prefix: family 010,
        // sub-family 002 and discount 5. Changing one of them means changing the picks and the
        // combo texts expected further down.
        zen->execute("INSERT INTO strparafm (num_fam, nom_fam) VALUES ('010', 'Visserie')");
        zen->execute("INSERT INTO strparasf (num_sfam, nom_sfam) VALUES ('002', 'Vis')");
        zen->execute("INSERT INTO strparrem (rem_art, rem_clt, rem_rem, rem_lib) VALUES ('5', '1', 10, 'Remise')");
        zen->execute("INSERT INTO strfournis (fou_cod, fou_nom) VALUES ('000001', 'ACIERS DU NORD'), ('000002', 'METAUX SUD')");
        auto compta = db::Database::open(gl_chemin + "compta.mdb");
        // The chart of this test in place of the one a new folder gets.
        compta->execute("DELETE FROM strplan");
        // Four accounts beginning with 70 and one supplier account, 401000000. The supplier
        // account is there to be left out: the sales lists must hold the prompt row plus the four,
        // which makes 5 rows.
        compta->execute("INSERT INTO strplan (cpt_aff, cpt_lib) VALUES ('700000000', 'Ventes'), ('700100000', 'Ventes export'), "
                        "('707000000', 'Ventes QM'), ('707000100', 'Ventes QM export'), ('401000000', 'Fournisseurs')");
    }

    // Inserts straight into the table, bypassing the form and its checks, so tests can also use it
    // to play a second workstation. The defaults give an article that is not held in stock and has
    // no stock reference.
    void article(const QString& ref, const QString& col, const QString& lib, const QString& stk = "N",
                 const QString& refStk = QString(), const QString& colStk = QString(), double s1 = 0, double s2 = 0,
                 double s3 = 0, const QString& inv = "20240101") {
        // art_stk is derived, not passed: "O" only when the stock reference and colour equal the
        // article's own key. VIS/001 stocked on VIS/001 gets "O", while BARRE6/000 stocked on
        // BARRE/000 gets "N". The first price ta1_eur is 10 for each row inserted here.
        zen->execute("INSERT INTO strarticle (ref_art, col_art, lib_art, stk_ges, ref_stk, col_stk, art_stk, stk1_art, "
                     "stk2_art, stk3_art, inv_art, ta1_eur) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                     {ref, col, lib, stk, refStk, colStk, (refStk == ref && colStk == col) ? "O" : "N", s1, s2, s3, inv, 10.0});
    }

    // The static cast relies on the name being registered to XA_artges. A test that loads the form
    // several times unloads it between passes, so that each pass builds the screen under its own
    // edition.
    XA_artges& open() {
        auto* f = static_cast<XA_artges*>(ui::forms::load("XA_artges"));
        return *f;
    }

    // Reads reference and colour from the first two grid columns, in display order, so one
    // comparison checks both which rows are listed and how they are sorted.
    static QStringList listKeys(XA_artges& f) {
        QStringList keys;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r) keys << f.DBGrid1->cell(r, 0) + "/" + f.DBGrid1->cell(r, 1);
        return keys;
    }

    // Selects the first row that begins with the given text, as the rows carry a code followed by
    // a label. Prefixes such as "5-" include the dash so that a longer code starting with the same
    // digit cannot match.
    static void pick(ui::ComboBox* c, const QString& start) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i).startsWith(start)) {
                c->setListIndex(i);
                return;
            }
        // ADD_FAILURE marks the test as failed but does not stop it, so the steps after a missing
        // row still run with the list where it was.
        ADD_FAILURE() << "no row " << start.toStdString();
    }

    // A new ordinary article typed on the card with its codes chosen.
    void typeNewArticle(XA_artges& f, const QString& ref, const QString& col) {
        // The order matters: the add button starts an empty card, then leaving the reference and
        // the colour checks the key and shows the frames of an ordinary article. The codes are
        // chosen last, once those frames are there.
        f.cmdajout_Click();
        f.txtref->setText(ref);
        f.txtref_LostFocus();
        f.txtcol->setText(col);
        f.txtcol_LostFocus();
        f.Txtlib->setText("VIS TETE HEXAGONALE");
        pick(f.Combo7, "010-");
        pick(f.Combo8, "002-");
        pick(f.Combo10, "5-");
        pick(f.Combo4, "2-");
        pick(f.Combo5, "700000000-");
        pick(f.Combo6, "700100000-");
    }

    // Runs on zen, so it counts what was really written to the article database rather than what
    // the form displays.
    int count(const QString& sql, const QVariantList& params = {}) { return zen->scalar(sql, params).toInt(); }

    db::DatabasePtr zen;
};

// The articles are inserted out of order on purpose, so that the expected list can only come from
// the sort on reference, then colour.
TEST_F(ArticleScreen, LoadListsEveryArticleInKeyOrderWithLookups) {
    article("VIS", "002", "Vis 2");
    article("ECROU", "000", "Ecrou");
    article("VIS", "001", "Vis 1");
    XA_artges& f = open();
    EXPECT_EQ(f.caption(), "Zarezoz des articles");
    EXPECT_EQ(listKeys(f), QStringList({"ECROU/000", "VIS/001", "VIS/002"}));
    // gl_req_sql holds the query behind the list. Its exact text is compared, so a change of
    // spacing or case in the form's SQL shows up here.
    EXPECT_EQ(gl_req_sql, "Select * from strarticle Order by ref_art,col_art");
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_TRUE(f.Frame8->isHidden());
    // The list's title above it, gone with it on the card.
    auto* title = f.findChild<ui::Label*>("DBGrid1Caption");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Caption(), "LES ARTICLES");
    EXPECT_FALSE(title->isHidden());
    EXPECT_EQ(f.Combo1->Text(), "999 - Toutes les familles ");
    EXPECT_EQ(f.Combo3->Text(), "1 - Références Stockage/Facturation");
    EXPECT_EQ(f.Combo9->Text(), "1 - Liste");
    EXPECT_EQ(f.Combo7->Text(), "Choisir la Famille");
    // Three rows: the prompt, the 010 family seeded by the fixture, and one family that the
    // fixture does not insert.
    EXPECT_EQ(f.Combo7->ListCount(), 3);
    // Only the sales accounts, in account order, in both lists.
    EXPECT_EQ(f.Combo5->ListCount(), 5);
    EXPECT_EQ(f.Combo5->List(1), "700000000- Ventes");
    EXPECT_EQ(f.Combo6->List(4), "707000100- Ventes QM export");
    // The row is composed from several columns of strparrem: code 5, label Remise, client 1 and
    // rate 10, the rate shown with a decimal comma and two decimals.
    EXPECT_EQ(f.Combo10->List(2), "5- Remise- client : 1 = 10,00 %");
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    f.cmdajout_Click();
    EXPECT_TRUE(title->isHidden());
}

TEST_F(ArticleScreen, QmListSortsBySortKeysAsNumbers) {
    setEdition("QM");
    // The four sort keys are written directly, as the list reads them from the row and does not
    // work them out from the reference. TUBE 9 and TUBE 10 differ only in tri2, where text order
    // and number order disagree.
    zen->execute("INSERT INTO strarticle (ref_art, col_art, tri1, tri2, tri3, tri4) VALUES "
                 "('TUBE 10', '000', 'TUBE', '10', '0', '0'), ('TUBE 9', '000', 'TUBE', '9', '0', '0'), "
                 "('PLAT', '000', 'PLAT', '0', '0', '0')");
    XA_artges& f = open();
    EXPECT_EQ(listKeys(f), QStringList({"PLAT/000", "TUBE 9/000", "TUBE 10/000"}));
    EXPECT_FALSE(f.Frame2->isHidden());
    // Compared as text, "10" comes before "9", so the two tubes change places. mid(1) drops the
    // first row, PLAT, whose tri2 is "0" and which stays ahead either way.
    f.DBGrid1_HeadClick(8);   // tri2 as text
    EXPECT_EQ(listKeys(f).mid(1), QStringList({"TUBE 10/000", "TUBE 9/000"}));
    f.DBGrid1_HeadClick(0);   // the reference heading sorts by the four keys
    EXPECT_EQ(listKeys(f), QStringList({"PLAT/000", "TUBE 9/000", "TUBE 10/000"}));
    EXPECT_EQ(gl_req_sql, "Select * from strarticle Order By tri1,val(tri2),val(tri3),val(tri4)");
}

TEST_F(ArticleScreen, SelectionFrameAndHeadingSort) {
    article("AB", "001", "b");
    // The only one of the three that is held in stock under its own key, which is what sets it
    // apart when Combo3 moves to row 2 below.
    article("ABC12", "001", "a", "O", "ABC12", "001");
    article("XAB", "001", "c");
    zen->execute("UPDATE strarticle SET fam_art = '010' WHERE ref_art = 'XAB'");
    XA_artges& f = open();
    // The typed text is trimmed, matched without regard to case and taken as a beginning: " ab "
    // finds AB and ABC12 but not XAB, where AB comes later. Setting the text is enough to refresh
    // the list.
    f.selref->setText(" ab ");
    EXPECT_EQ(listKeys(f), QStringList({"AB/001", "ABC12/001"}));
    pick(f.Combo3, "2");
    EXPECT_EQ(listKeys(f), QStringList({"ABC12/001"}));
    pick(f.Combo3, "1");
    f.selref->setText("");
    pick(f.Combo1, "010-");
    EXPECT_EQ(listKeys(f), QStringList({"XAB/001"}));
    pick(f.Combo1, "999");
    // No article matches, so the list must come back empty. Were the quote put into the SQL as it
    // stands, it would end the string literal early and the query would fail.
    f.selref->setText("O'B");   // an apostrophe selects normally
    EXPECT_TRUE(listKeys(f).isEmpty());
    f.selref->setText("");

    // The labels a, b and c were given to ABC12, AB and XAB, so this order differs from the key
    // order and proves that the heading was used.
    f.DBGrid1_HeadClick(2);     // by label
    EXPECT_EQ(listKeys(f), QStringList({"ABC12/001", "AB/001", "XAB/001"}));
    EXPECT_EQ(gl_req_sql, "Select * from strarticle Order By lib_art");
    // Back from the card: the default order again.
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    f.cmdAnnule_Click();
    EXPECT_EQ(listKeys(f), QStringList({"AB/001", "ABC12/001", "XAB/001"}));
    EXPECT_FALSE(f.DBGrid1->isHidden());
}

TEST_F(ArticleScreen, NewArticleIsWrittenAndReadBack) {
    XA_artges& f = open();
    // The card starts with Frame9 hidden. It appears only after the colour has been left, because
    // the colour decides between an ordinary article and a text article.
    f.cmdajout_Click();
    EXPECT_TRUE(f.Frame9->isHidden());
    f.txtref->setText("vis8");
    f.txtref_LostFocus();
    EXPECT_EQ(f.txtref->Text(), "VIS8");
    f.txtcol->setText("r");
    f.txtcol_LostFocus();
    EXPECT_EQ(f.txtcol->Text(), "R");
    EXPECT_FALSE(f.Frame9->isHidden());
    EXPECT_EQ(f.txtrefstk->Text(), "VIS8");   // its own stock reference
    EXPECT_EQ(f.txtcolstk->Text(), "R");
    // Starts the same card over from the add button, this time with the label and the codes filled
    // in. What the steps above typed is entered again.
    typeNewArticle(f, "VIS8", "R");
    // Choosing "Oui" shows the stock frame and puts "O" in txtstk, the value that ends up in
    // stk_ges.
    f.Option3[0]->setValue(true);             // "Oui"
    EXPECT_FALSE(f.Frame21->isHidden());
    EXPECT_EQ(f.txtstk->Text(), "O");
    // Leaving the stock colour loads the stock figures. The stock reference is the article itself,
    // so the quantity is zero and the alert stock stays open for typing.
    f.txtcolstk_LostFocus();
    EXPECT_EQ(f.txtqtestk->Text(), "0,00");
    EXPECT_TRUE(f.txtmtk->isEnabled());
    f.txtmtk->setText("5");
    // The cost price takes four decimals where the sale prices show two, hence a value that would
    // lose digits if it were rounded to two.
    f.txtdpre->setText("1,2345");
    f.txtta[1]->setText("2,50");
    f.txtta[20]->setText("99");
    f.txtimg->setText("VIS8");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_FALSE(gl_ajout);
    EXPECT_FALSE(gl_modif);
    // Saved, the card keeps its key: a second save cannot land on another article.
    EXPECT_FALSE(f.txtref->isEnabled());
    EXPECT_FALSE(f.txtcol->isEnabled());

    auto rs = db::Recordset::open(zen, "select * from strarticle where ref_art = 'VIS8'");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("col_art"), "R");
    EXPECT_EQ(rs->text("lib_art"), "VIS TETE HEXAGONALE");
    EXPECT_EQ(rs->text("fam_art"), "010");
    EXPECT_EQ(rs->text("sfam_art"), "002");
    EXPECT_EQ(rs->text("rem_art"), "5");
    EXPECT_EQ(rs->text("tva_art"), "2");
    EXPECT_EQ(rs->text("cpt_art"), "700000000");
    EXPECT_EQ(rs->text("cpte_art"), "700100000");
    EXPECT_EQ(rs->text("stk_ges"), "O");
    // The stock reference equals the article's own key, so the save marks the article as a stock
    // reference itself. NewArticlePointedAtAnotherStockReference checks the opposite case.
    EXPECT_EQ(rs->text("art_stk"), "O");
    EXPECT_EQ(rs->text("inv_art"), "20240315");
    EXPECT_EQ(rs->text("img_art"), "VIS8");
    EXPECT_DOUBLE_EQ(rs->number("mtk_art"), 5);
    EXPECT_DOUBLE_EQ(rs->number("dpr_eur"), 1.2345);
    EXPECT_DOUBLE_EQ(rs->number("ta1_eur"), 2.5);
    EXPECT_DOUBLE_EQ(rs->number("ta20_eur"), 99);
    EXPECT_DOUBLE_EQ(rs->number("stk1_art"), 0);

    // Opened again from the list, the card shows what was saved.
    f.cmdAnnule_Click();
    f.DBGrid1->setRow(0);
    // A double click on a row opens the card for change, as cmdmodifier does: gl_modif is set and
    // the key is locked.
    f.DBGrid1->doubleClickRow(0);
    EXPECT_TRUE(gl_modif);
    EXPECT_FALSE(f.txtref->isEnabled());
    EXPECT_EQ(f.Combo7->Text(), "010- Visserie");
    EXPECT_EQ(f.Combo10->Text(), "5- Remise- client : 1 = 10,00 %");
    EXPECT_EQ(f.txtta[1]->Text(), "2,50");
    EXPECT_EQ(f.txtdpre->Text(), "1,2345");
    EXPECT_EQ(f.txtinv->Text(), "15/03/2024");
    EXPECT_EQ(f.Option3[0]->value(), true);
}

// Each price box is saved into its own column and shown from it again: a box
// swapped with another, or left out of the save, fails here.
TEST_F(ArticleScreen, EveryPriceBoxKeepsItsOwnColumn) {
    XA_artges& f = open();
    typeNewArticle(f, "PRIX", "000");
    // Box i receives i + 0.25, so box 7 holds "7,25" and must be read back as 7.25 from ta7_eur.
    // As the twenty values all differ, a swap cannot go unnoticed.
    for (int i = 1; i <= 20; ++i) f.txtta[size_t(i)]->setText(QStringLiteral("%1,25").arg(i));
    f.txtdpre->setText("0,5");
    f.txtprie->setText("0,75");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    auto rs = db::Recordset::open(zen, "select * from strarticle where ref_art = 'PRIX'");
    for (int i = 1; i <= 20; ++i) EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("ta%1_eur").arg(i)), i + 0.25) << i;
    EXPECT_DOUBLE_EQ(rs->number("dpr_eur"), 0.5);
    EXPECT_DOUBLE_EQ(rs->number("pri_eur"), 0.75);
    f.cmdAnnule_Click();
    f.DBGrid1->setRow(0);
    f.DBGrid1->doubleClickRow(0);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(f.txtta[size_t(i)]->Text(), QStringLiteral("%1,25").arg(i)) << i;
    // The purchase-side price is shown with four decimals, so 0.75 comes back as "0,7500" and not
    // as it was typed.
    EXPECT_EQ(f.txtprie->Text(), "0,7500");
}

// The refusals follow one another on the same card. Each fault is put right before the next is
// tried, so the message seen comes from the check under test and not from an earlier one.
TEST_F(ArticleScreen, BadInputWritesNothing) {
    article("VIS", "001", "Vis");
    XA_artges& f = open();

    // Empty reference.
    f.cmdajout_Click();
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), " Référence obligatoire");

    // A code left on its prompt row.
    typeNewArticle(f, "NEW", "001");
    // Refilling the list puts it back on its prompt row and so undoes the choice made by
    // typeNewArticle(), while the other codes remain chosen.
    f.FillFamilyCombo();
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Une codification est manquante !!");
    pick(f.Combo7, "010-");

    // A price that is not a number.
    f.txtta[3]->setText("12,5x");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "La zone \"P.Vente 3\" doit contenir un nombre : la fiche n'est pas enregistrée");
    f.txtta[3]->setText("12,5");

    // A missing label.
    f.Txtlib->setText("   ");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Le libellé est obligatoire");
    EXPECT_EQ(count("select count(*) from strarticle where ref_art = 'NEW'"), 0);

    // An existing key: refused on leaving the colour, back to the list.
    f.cmdajout_Click();
    // Typed in lower case, the key still collides with VIS/001, because leaving the box puts it in
    // capitals before the lookup.
    f.txtref->setText("vis");
    f.txtref_LostFocus();
    f.txtcol->setText("001");
    f.txtcol_LostFocus();
    EXPECT_EQ(lastMessage(), "Cette Référence existe déjà");
    EXPECT_FALSE(f.Frame4->isHidden());   // the card stays open with what was typed
    EXPECT_TRUE(gl_ajout);
    // One row, still labelled Vis, shows that the refused card neither added an article nor
    // overwrote the existing one.
    EXPECT_EQ(count("select count(*) from strarticle"), 1);
    EXPECT_EQ(zen->scalar("select lib_art from strarticle").toString(), "Vis");
}

// Each button in view that has a word for caption has an access key of its
// own (Alt and the underlined letter), in the list and on the card, also
// where the manufacturing frame shows: the screen is worked without the mouse.
TEST_F(ArticleScreen, TheButtonsInViewEachHaveAnAccessKeyOfTheirOwn) {
    article("VIS", "001", "Vis", "O", "VIS", "001");   // held in stock: the stock frame shows
    // The empty string stands for the edition the fixture starts with. QM is the edition where the
    // manufacturing button appears on the card.
    for (const char* edition : {"", "QM"}) {
        SCOPED_TRACE(edition);
        if (*edition) setEdition(edition);
        XA_artges& f = open();
        auto check = [&](const char* state) { testing_support::expectOwnAccessKeys(f, state); };
        check("list");
        EXPECT_EQ(f.cmdajout->shortcut(), QKeySequence("Alt+A"));
        f.cmdmodifier_Click();
        ASSERT_FALSE(f.Frame4->isHidden());
        // isVisibleTo() tells whether the button would show if the form did, so it also works on a
        // form that has been loaded but not displayed.
        EXPECT_EQ(f.cmdfab1->isVisibleTo(&f), *edition != 0);
        check("card");
        EXPECT_EQ(f.cmdValide->shortcut(), QKeySequence("Alt+V"));
        EXPECT_EQ(f.cmdAnnule->shortcut(), QKeySequence("Alt+N"));
        f.cmdAnnule_Click();
        // The form is unloaded so that the next pass builds it again under its own edition, and
        // the pending events are run before that.
        ASSERT_TRUE(ui::forms::unload(&f));
        processEvents();
    }
}

TEST_F(ArticleScreen, ExistingKeyRefusedAtSave) {
    XA_artges& f = open();
    typeNewArticle(f, "VIS", "001");
    // The row is inserted after typeNewArticle() has left the colour box, when the key was still
    // free. Only a second check at the time of saving can notice it.
    article("VIS", "001", "written elsewhere");   // another workstation meanwhile
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Cette Référence existe déjà");
    EXPECT_FALSE(f.Frame4->isHidden());   // nothing typed is thrown away
    EXPECT_EQ(f.txtref->Text(), "VIS");
    EXPECT_EQ(zen->scalar("select lib_art from strarticle").toString(), "written elsewhere");
}

// An article another workstation deleted while its card was open is not
// written back: the message says so and the card keeps what was typed.
TEST_F(ArticleScreen, AnArticleDeletedMeanwhileIsNotWrittenBack) {
    XA_artges& f = open();
    typeNewArticle(f, "VIS", "001");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    // the card stays on the saved article; the user goes on changing it
    f.Txtlib->setText("Vis changée");
    // The card is past its first save and now stands for an existing row. The second save must
    // notice that the row has gone and must not insert it again, which the count of 0 confirms.
    zen->execute("DELETE FROM strarticle");   // another workstation meanwhile
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), CardDeletedMeanwhileText("cet article"));
    EXPECT_EQ(count("select count(*) from strarticle"), 0);
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_EQ(f.Txtlib->Text(), "Vis changée");
}

TEST_F(ArticleScreen, ModifyKeepsCountersAndFailedSaveLeavesRow) {
    // The counters 10, 5 and 3 give the quantity 12 on the card: 10 + 5 - 3. The old inventory
    // date makes it visible if a save replaced it with today's.
    article("VIS", "001", "Vis", "O", "VIS", "001", 10, 5, 3, "20100401");
    XA_artges& f = open();
    f.cmdmodifier_Click();
    EXPECT_EQ(f.txtqtestk->Text(), "12,00");
    EXPECT_EQ(f.txtinv->Text(), "01/04/2010");
    f.Txtlib->setText("Vis changée");
    // The label is valid and already changed when this price is refused. Reading Vis back from the
    // table shows that the save writes the whole card or nothing, and gl_modif stays set so that
    // the card can be corrected and saved.
    f.txtta[2]->setText("abc");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "La zone \"P.Vente 2\" doit contenir un nombre : la fiche n'est pas enregistrée");
    EXPECT_EQ(zen->scalar("select lib_art from strarticle").toString(), "Vis");
    EXPECT_TRUE(gl_modif);
    f.txtta[2]->setText("7");
    f.Option3[1]->setValue(true);   // no longer stocked: alert stock 0
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    auto rs = db::Recordset::open(zen, "select * from strarticle");
    EXPECT_EQ(rs->text("lib_art"), "Vis changée");
    EXPECT_EQ(rs->text("stk_ges"), "N");
    EXPECT_DOUBLE_EQ(rs->number("mtk_art"), 0);
    // Taking the article out of stock sets the alert stock to 0 but leaves the counters and the
    // inventory date as they were.
    EXPECT_DOUBLE_EQ(rs->number("stk1_art"), 10);
    EXPECT_EQ(rs->text("inv_art"), "20100401");
}

TEST_F(ArticleScreen, ClosingWithChangesAsksAndOuiSavesThenCloses) {
    article("VIS", "001", "Vis", "O", "VIS", "001", 10, 5, 3, "20100401");
    XA_artges& f = open();
    f.cmdmodifier_Click();
    f.Txtlib->setText("Vis changée");
    // The reply must be queued before the click, because the question is asked during the call to
    // cmdquitte_Click().
    answer({ui::vbCancel});
    f.cmdquitte_Click();
    EXPECT_EQ(messages().back().prompt, "Enregistrer les modifications ?");
    ASSERT_TRUE(ui::forms::isLoaded("XA_artges"));
    EXPECT_EQ(f.Txtlib->Text(), "Vis changée");
    answer({ui::vbYes});
    f.cmdquitte_Click();
    // Events are run before checking that the screen has gone, so that closing work put off until
    // then is done.
    processEvents();
    EXPECT_EQ(zen->scalar("select lib_art from strarticle").toString(), "Vis changée");
    // Saved, the screen closes as asked.
    EXPECT_FALSE(ui::forms::isLoaded("XA_artges"));
}

// Escape typed in the card is its Annuler: straight back to the list when
// nothing changed, after "Enregistrer les modifications ?" otherwise (Annuler
// keeps the card as typed, Non throws the change away, Oui saves it first).
// Escape on the list closes the screen.
TEST_F(ArticleScreen, EscapeIsTheCardsAnnulerAfterTheQuestion) {
    article("VIS", "001", "Vis", "O", "VIS", "001", 10, 5, 3, "20100401");
    // Shown rather than just loaded, as the test sends key events to the widgets of a live screen.
    auto* f = static_cast<XA_artges*>(ui::forms::show("XA_artges"));
    ASSERT_NE(f, nullptr);
    const auto escape = [](QWidget* w) {
        // The key press goes straight to the given widget and not through the form, so the test
        // covers how the screen catches Escape from a child that has its own key handling, such as
        // a text box, a list or the grid.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const auto label = [&] { return zen->scalar("select lib_art from strarticle").toString(); };
    // Counts the questions since the start of the test, so the expected number rises from 0 to 3.
    // The button set is compared as well, since a question without Annuler would leave no way to
    // stay on the card.
    const auto questions = [&] {
        return std::count_if(messages().begin(), messages().end(), [](const ui::ShownMessage& m) {
            return m.prompt == "Enregistrer les modifications ?" && m.buttons() == ui::vbYesNoCancel;
        });
    };
    f->cmdmodifier_Click();
    ASSERT_FALSE(f->Frame4->isHidden());
    escape(f->Txtlib);
    EXPECT_TRUE(f->Frame4->isHidden());   // untouched: back to the list without a word
    EXPECT_FALSE(f->DBGrid1->isHidden());
    EXPECT_EQ(questions(), 0);

    f->cmdmodifier_Click();
    f->Txtlib->setText("Vis changée");
    answer({ui::vbCancel});
    escape(f->Txtlib);
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(f->Frame4->isHidden());
    EXPECT_EQ(f->Txtlib->Text(), "Vis changée");
    answer({ui::vbNo});
    escape(f->Combo7);   // from a list of the card as well
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(f->Frame4->isHidden());
    EXPECT_EQ(label(), "Vis");

    f->cmdmodifier_Click();
    f->Txtlib->setText("Vis changée");
    answer({ui::vbYes});
    escape(f->Txtlib);
    EXPECT_EQ(questions(), 3);
    EXPECT_EQ(label(), "Vis changée");
    EXPECT_TRUE(f->Frame4->isHidden());
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);

    // A save the card refuses keeps it open with what was typed.
    f->cmdmodifier_Click();
    // An empty label makes the save fail after Oui was answered. The card must then stay open,
    // otherwise the refused entry would be lost; answering Non afterwards is what leaves it.
    f->Txtlib->setText("");
    answer({ui::vbYes});
    escape(f->Txtlib);
    EXPECT_FALSE(f->Frame4->isHidden());
    EXPECT_EQ(label(), "Vis changée");
    answer({ui::vbNo});
    escape(f->Txtlib);
    EXPECT_TRUE(f->Frame4->isHidden());

    // With the grid back in view the same key closes the form. Nothing uses f after this point, as
    // the form is no longer loaded.
    escape(f->DBGrid1);
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_artges"));
}

// A code typed in a code box puts its list on that code, so that leaving the
// list keeps the typed code; a code no row has leaves the list on its prompt
// row, which the save refuses with the focus on that list.
TEST_F(ArticleScreen, TypedCodesPositionTheirListsAndAMissingOneGetsTheFocus) {
    auto* f = static_cast<XA_artges*>(ui::forms::show("XA_artges"));
    ASSERT_NE(f, nullptr);
    typeNewArticle(*f, "NEW", "001");
    f->Txtfam->setText("010");
    // The signal is emitted instead of calling the handler, so the test also covers the connection
    // between the box and its list.
    emit f->Txtfam->LostFocus();
    EXPECT_TRUE(f->Combo7->Text().startsWith("010-")) << f->Combo7->Text().toStdString();
    emit f->Combo7->LostFocus();
    EXPECT_EQ(f->Txtfam->Text(), "010");
    // No sub-family 777 exists, so the list falls back to row 0. Leaving the list on its prompt
    // must not wipe the typed code, or the user could not see what was wrong.
    f->Txtsfam->setText("777");
    emit f->Txtsfam->LostFocus();
    EXPECT_EQ(f->Combo8->Text(), f->Combo8->List(0));
    emit f->Combo8->LostFocus();
    EXPECT_EQ(f->Txtsfam->Text(), "777");
    // typeNewArticle() chose the other codes, so Combo8 is the only one missing and the focus can
    // be checked exactly.
    f->cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Une codification est manquante !!");
    EXPECT_EQ(f->focusWidget(), f->Combo8);
    EXPECT_EQ(count("select count(*) from strarticle"), 0);
}

// Each control raises its own handler: a code typed in one code box moves
// its own list and no other, the designation taking the focus accepts the
// key, the recalculation button and picture act on their frame.
TEST_F(ArticleScreen, ControlsRaiseTheirHandlers) {
    auto* f = static_cast<XA_artges*>(ui::forms::show("XA_artges"));
    ASSERT_NE(f, nullptr);
    // The buttons are clicked and the signals emitted here, where most tests call the handlers
    // directly. A control left unconnected would pass those tests and fail this one.
    f->cmdajout->click();
    f->txtref->setText("NEW");
    f->txtcol->setText("001");
    EXPECT_TRUE(f->Frame9->isHidden());
    emit f->Txtlib->GotFocus();   // the key accepted: the card's frames shown
    EXPECT_FALSE(f->Frame9->isHidden());
    EXPECT_EQ(f->txtrefstk->Text(), "NEW");
    pick(f->Combo4, "2-");
    // Both account lists start on the same account, so when one code box is left it is plain which
    // list moved and that the other stayed put.
    pick(f->Combo5, "700000000-");
    pick(f->Combo6, "700000000-");
    pick(f->Combo10, "5-");

    f->txtcpt->setText("707000000");
    emit f->txtcpt->LostFocus();
    EXPECT_TRUE(f->Combo5->Text().startsWith("707000000-")) << f->Combo5->Text().toStdString();
    EXPECT_TRUE(f->Combo6->Text().startsWith("700000000-"));
    f->txtcpte->setText("700100000");
    emit f->txtcpte->LostFocus();
    EXPECT_TRUE(f->Combo6->Text().startsWith("700100000-")) << f->Combo6->Text().toStdString();
    EXPECT_TRUE(f->Combo5->Text().startsWith("707000000-"));
    // A code no row has: the list on its prompt row.
    f->Txttva->setText("77");
    emit f->Txttva->LostFocus();
    EXPECT_EQ(f->Combo4->Text(), f->Combo4->List(0));
    EXPECT_TRUE(f->Combo10->Text().startsWith("5-"));
    f->Txtrem->setText("77");
    emit f->Txtrem->LostFocus();
    EXPECT_EQ(f->Combo10->Text(), f->Combo10->List(0));

    EXPECT_TRUE(f->Frame18->isHidden());
    f->cmdcalcul->click();
    EXPECT_FALSE(f->Frame18->isHidden());
    EXPECT_TRUE(f->Combo14->Text().startsWith("Prix de Vente 01")) << f->Combo14->Text().toStdString();
    // The recalculation frame has to be open first. A coefficient that is not a number stops at
    // the message.
    f->txtcoeff->setText("abc");
    emit f->Image6->Click();
    EXPECT_EQ(lastMessage(), "Le coefficient doit être un nombre (exemple : 1,25).");
}

TEST_F(ArticleScreen, StockBlockFollowsTheStockReference) {
    article("BARRE", "000", "Barre", "O", "BARRE", "000", 10, 5, 3, "20100401");
    // BARRE6 has zero counters of its own and is stocked on BARRE, so the 12,00 expected below can
    // only have been read from BARRE. LIBRE is held in stock but names no stock reference.
    article("BARRE6", "000", "Barre 6m", "O", "BARRE", "000");
    article("LIBRE", "000", "Sans stock", "O", "", "");
    // Gives BARRE a cost price and an alert stock that BARRE6 lacks, to show that the card takes
    // these two from the stock reference as well.
    zen->execute("UPDATE strarticle SET dpr_eur = 4.5, mtk_art = 2 WHERE ref_art = 'BARRE'");
    XA_artges& f = open();
    f.DBGrid1->setRow(1);
    f.cmdmodifier_Click();
    EXPECT_EQ(f.txtref->Text(), "BARRE6");
    EXPECT_EQ(f.txtqtestk->Text(), "12,00");
    EXPECT_EQ(f.txtdpre->Text(), "4,5000");
    EXPECT_EQ(f.txtmtk->Text(), "2,00");
    EXPECT_FALSE(f.txtmtk->isEnabled());   // belongs to the stock reference
    f.cmdAnnule_Click();
    f.DBGrid1->setRow(2);
    // With no stock reference to read, the block keeps its empty values: quantity zero and today's
    // date, although the row itself holds 20240101.
    f.cmdmodifier_Click();
    EXPECT_EQ(f.txtref->Text(), "LIBRE");
    EXPECT_EQ(f.txtqtestk->Text(), "0,00");
    EXPECT_EQ(f.txtinv->Text(), "15/03/2024");
}

// The list with its selection, tariff and recalculation frames, and the card
// of a stocked article with its product sheet and picture frames, fit the
// window at 1366 by 768 in every edition.
TEST_F(ArticleScreen, ListAndCardFitTheWindowInEveryEdition) {
    // Stocked on itself, the article brings the stock frame onto the card, so the card is measured
    // with that frame in place.
    article("VIS", "001", "Vis", "O", "VIS", "001");
    for (const char* edition : program_tests::kEditions) {
        SCOPED_TRACE(edition);
        setEdition(edition);
        XA_artges& f = open();
        // The form must be shown and its events run before measuring, as Qt settles the layout of
        // a widget only then.
        f.show();
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "list"));
        // The frames are made visible directly, so the space they take is measured without running
        // a print or a recalculation.
        f.Frame8->setVisible(true);    // shown by the tariff print
        f.Frame18->setVisible(true);   // shown by the recalculation
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "list with its print frames"));
        f.Frame8->setVisible(false);
        f.Frame18->setVisible(false);
        f.DBGrid1->setRow(0);
        f.cmdmodifier_Click();
        f.cmdimpfiche->click();
        f.Frame15->setVisible(true);
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "card"));
        ui::forms::unload(&f);
        processEvents();
    }
}

TEST_F(ArticleScreen, FramesShownByArticleKindAndEdition) {
    article("NOTE", "TXT", "Note");
    article("VIS", "001", "Vis");
    // Both articles receive the same comment and codes, so differences between the cases come from
    // the colour TXT and the edition alone. VIS is not held in stock, which is why Frame21 stays
    // hidden throughout.
    zen->execute("UPDATE strarticle SET memo_art = 'Livraison', fam_art = '010', sfam_art = '002'");
    struct Case { const char* edition; const char* col; QString shown; QString family; };
    // Frames in the order 7, 9, 10, 13, 14, 21; then billing unit, export account.
    const Case cases[] = {
        {"XA", "TXT", "100000" "01", "000- Divers"},      // as the clearing left it
        {"WU", "TXT", "101000" "01", "010- Visserie"},
        {"XA", "001", "011110" "01", "010- Visserie"},
        {"QR", "001", "011110" "10", "010- Visserie"},
    };
    for (const Case& c : cases) {
        setEdition(c.edition);
        XA_artges& f = open();
        // Rows are sorted by key, so NOTE/TXT is row 0 and VIS/001 is row 1.
        f.DBGrid1->setRow(QString(c.col) == "TXT" ? 0 : 1);
        f.cmdmodifier_Click();
        QString shown;
        // The casts give the braced list a single element type. isHidden() reads the widget's own
        // hidden flag, so the result does not depend on the form being displayed.
        for (QWidget* w : {static_cast<QWidget*>(f.Frame7), static_cast<QWidget*>(f.Frame9), static_cast<QWidget*>(f.Frame10),
                           static_cast<QWidget*>(f.Frame13), static_cast<QWidget*>(f.Frame14), static_cast<QWidget*>(f.Frame21),
                           static_cast<QWidget*>(f.txtfac), static_cast<QWidget*>(f.Combo6)})
            shown += w->isHidden() ? '0' : '1';
        EXPECT_EQ(shown, c.shown) << c.edition << " " << c.col;
        EXPECT_EQ(f.Combo7->Text(), c.family) << c.edition << " " << c.col;
        if (QString(c.col) == "TXT") { EXPECT_EQ(f.txtmemo->Text(), "Livraison"); }
        ui::forms::unload(&f);
    }
}

TEST_F(ArticleScreen, NullColumnsKeepTheClearedValues) {
    article("VIS", "001", "Vis", "N", "VIS", "001");
    // A NULL column must leave on the card what clearing it had put there, instead of replacing it
    // with an empty text.
    zen->execute("UPDATE strarticle SET stk_ges = NULL, tva_art = NULL, inv_art = NULL");
    XA_artges& f = open();
    f.cmdmodifier_Click();
    EXPECT_EQ(f.txtstk->Text(), "N");
    EXPECT_EQ(f.Option3[1]->value(), true);
    EXPECT_EQ(f.Txttva->Text(), "2");                 // the default code stays...
    EXPECT_EQ(f.Combo4->Text(), "Choisir la TVA");    // ...with the combo on its prompt
    EXPECT_EQ(f.txtinv->Text(), "15/03/2024");
}

TEST_F(ArticleScreen, NewArticlePointedAtAnotherStockReference) {
    article("BARRE", "000", "Barre", "O", "BARRE", "000", 10, 5, 3, "20100401");
    XA_artges& f = open();
    typeNewArticle(f, "BARRE6", "000");
    f.Option3[0]->setValue(true);
    // The unknown reference is reported only once the stock colour has been left, because the
    // lookup needs both halves of the key. The quantity then falls back to zero.
    f.txtrefstk->setText("inconnu");
    f.txtrefstk_LostFocus();
    f.txtcolstk_LostFocus();
    EXPECT_EQ(lastMessage(), "ATTENTION - Cette Référence n'existe pas");
    EXPECT_EQ(f.txtqtestk->Text(), "0,00");
    f.txtrefstk->setText("barre");
    f.txtrefstk_LostFocus();
    f.txtcolstk_LostFocus();
    EXPECT_EQ(f.txtrefstk->Text(), "BARRE");
    EXPECT_EQ(f.txtinv->Text(), "01/04/2010");
    // Through this path the quantity is shown without decimals, where opening an existing card
    // gives "12,00". Both stand for 10 + 5 - 3 read from BARRE.
    EXPECT_EQ(f.txtqtestk->Text(), "12");
    EXPECT_FALSE(f.txtmtk->isEnabled());
    // "Non" hides the stock frame and locks the stock reference.
    f.Option3[1]->setValue(true);
    EXPECT_TRUE(f.Frame21->isHidden());
    EXPECT_FALSE(f.txtrefstk->isEnabled());
    // Back on "Oui" the frame returns, but the alert stock stays locked, since the article still
    // points at BARRE.
    f.Option3[0]->setValue(true);
    EXPECT_FALSE(f.Frame21->isHidden());
    EXPECT_FALSE(f.txtmtk->isEnabled());
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    auto rs = db::Recordset::open(zen, "select * from strarticle where ref_art = 'BARRE6'");
    // Stocked on another key, the article is not a stock reference, and BARRE's counters shown on
    // the card must not be copied into its own row.
    EXPECT_EQ(rs->text("art_stk"), "N");
    EXPECT_EQ(rs->text("ref_stk"), "BARRE");
    EXPECT_DOUBLE_EQ(rs->number("stk1_art"), 0);   // its own counters start at 0
}

TEST_F(ArticleScreen, TextArticleTakesItsLabelFromTheComment) {
    XA_artges& f = open();
    f.cmdajout_Click();
    // The colour TXT, accepted in lower case, is what makes a text article: the comment frame
    // replaces the ordinary one and no stock reference is filled in.
    f.txtref->setText("note");
    f.txtref_LostFocus();
    f.txtcol->setText("txt");
    f.txtcol_LostFocus();
    EXPECT_EQ(f.txtcol->Text(), "TXT");
    EXPECT_FALSE(f.Frame7->isHidden());
    EXPECT_TRUE(f.Frame9->isHidden());
    EXPECT_EQ(f.txtrefstk->Text(), "");
    f.txtmemo->setText("Livraison sous quarante-huit heures ouvrées, hors jours fériés");
    f.cmdValide_Click();   // no code is asked of a text article
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    auto rs = db::Recordset::open(zen, "select * from strarticle where ref_art = 'NOTE'");
    ASSERT_EQ(rs->recordCount(), 1);
    // The label is the first 40 characters of the comment, cut in the middle of "ouvrées", while
    // memo_art keeps the full text.
    EXPECT_EQ(rs->text("lib_art"), "Livraison sous quarante-huit heures ouvr");
    EXPECT_EQ(rs->text("memo_art"), "Livraison sous quarante-huit heures ouvrées, hors jours fériés");
}

TEST_F(ArticleScreen, DuplicateStartsWithZeroCountersAndNoSupplierPrices) {
    article("VIS", "001", "Vis", "O", "VIS", "001", 10, 5, 3);
    zen->execute("INSERT INTO strfouach (fouach_ref, fouach_col, fouach_fou, fouach_nom, fouach_code, fouach_pa) "
                 "VALUES ('VIS', '001', '000001', 'ACIERS DU NORD', 'V1', 1.5)");
    zen->execute("UPDATE strarticle SET fam_art = '010', sfam_art = '002', rem_art = '5', ta1_eur = 3 WHERE ref_art = 'VIS'");
    XA_artges& f = open();
    // Copies the current row onto a new card. Prices and codes are carried over, but the key, the
    // counters and the supplier prices start empty.
    f.cmddouble_Click();
    EXPECT_TRUE(gl_ajout);
    EXPECT_EQ(f.txtref->Text(), "");
    EXPECT_EQ(f.txtstk1->Text(), "0");
    EXPECT_EQ(f.txtqtestk->Text(), "0,00");
    EXPECT_EQ(f.DBGrid4->rowCount(), 0);
    EXPECT_EQ(f.txtta[1]->Text(), "3,00");
    f.txtref->setText("VIS2");
    f.txtcol->setText("001");
    f.txtcol_LostFocus();
    // The stock reference is set to the new key, which is why the saved row is expected with
    // art_stk "O".
    f.txtrefstk->setText("VIS2");
    f.txtcolstk->setText("001");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    auto rs = db::Recordset::open(zen, "select * from strarticle where ref_art = 'VIS2'");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("fam_art"), "010");
    EXPECT_DOUBLE_EQ(rs->number("ta1_eur"), 3);
    EXPECT_DOUBLE_EQ(rs->number("stk1_art"), 0);
    EXPECT_EQ(rs->text("art_stk"), "O");
    EXPECT_EQ(count("select count(*) from strfouach where fouach_ref = 'VIS2'"), 0);
}

TEST_F(ArticleScreen, DeleteAsksAndKeepsSupplierPrices) {
    article("VIS", "001", "Vis");
    // A second article shows that the delete removes only the selected row and that the list is
    // read again afterwards.
    article("ZZ", "001", "Z");
    zen->execute("INSERT INTO strfouach (fouach_ref, fouach_col, fouach_fou) VALUES ('VIS', '001', '000001')");
    XA_artges& f = open();
    f.DBGrid1->setRow(0);
    answer({ui::vbNo});
    f.cmdsupprime_Click();
    EXPECT_EQ(messages().back().prompt, "Etes-vous sûr de vouloir supprimer la référence VIS 001 ? ");
    EXPECT_EQ(count("select count(*) from strarticle"), 2);
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Cette référence VIS 001 a été supprimée");
    EXPECT_EQ(count("select count(*) from strarticle"), 1);
    // The supplier price of the deleted article remains: the delete works on strarticle alone.
    EXPECT_EQ(count("select count(*) from strfouach"), 1);
    EXPECT_EQ(listKeys(f), QStringList({"ZZ/001"}));
}

TEST_F(ArticleScreen, SupplierPricesAddChangeAndDeleteTheClickedRow) {
    article("VIS", "001", "Vis", "O", "VIS", "001");
    XA_artges& f = open();
    f.cmdmodifier_Click();
    // One pass through the supplier price form: the picture opens Frame5, the supplier is picked,
    // and the button saves and closes it again.
    auto add = [&](const QString& supplier, const QString& code, const QString& pa) {
        f.Image3_Click();
        EXPECT_FALSE(f.Frame5->isHidden());
        pick(f.Combo12, supplier);
        f.txtfouachcode->setText(code);
        f.txtfouachpa->setText(pa);
        f.cmdfouval_Click();
    };
    add("000002-", "M-1", "3,5");
    add("000001-", "A-1", "2");
    add("000001-", "A-2", "2,25");
    EXPECT_TRUE(f.Frame5->isHidden());
    ASSERT_EQ(f.DBGrid4->rowCount(), 3);
    // Supplier 000002 was entered first but is listed last, so the grid is sorted by supplier and
    // not by order of entry.
    EXPECT_EQ(f.DBGrid4->cell(2, 0), "000002");
    EXPECT_EQ(f.DBGrid4->cell(2, 1), "METAUX SUD");

    // The second row of supplier 000001 is the one changed.
    int second = f.DBGrid4->cell(0, 2) == "A-2" ? 0 : 1;
    f.DBGrid4->clickRow(second);
    // On an existing price the supplier code is locked, so a change cannot move the row to another
    // supplier.
    EXPECT_FALSE(f.txtfouachfou->isEnabled());
    f.txtfouachpa->setText("abc");
    f.cmdfouval_Click();
    EXPECT_EQ(lastMessage(), "La zone \"Prix d'achat chez le fournisseur\" doit contenir un nombre : le prix n'est pas enregistré");
    f.txtfouachpa->setText("2,40");
    f.cmdfouval_Click();
    EXPECT_DOUBLE_EQ(zen->scalar("select fouach_pa from strfouach where fouach_code = 'A-2'").toDouble(), 2.40);
    // A-1 belongs to the same supplier and article as A-2. Its price still being 2 shows that the
    // update picks out the row by more than those two.
    EXPECT_DOUBLE_EQ(zen->scalar("select fouach_pa from strfouach where fouach_code = 'A-1'").toDouble(), 2);

    // Delete the clicked row, only that one.
    second = f.DBGrid4->cell(0, 2) == "A-2" ? 0 : 1;
    f.DBGrid4->clickRow(second);
    f.cmdsupval_Click();
    EXPECT_EQ(count("select count(*) from strfouach"), 2);
    EXPECT_EQ(count("select count(*) from strfouach where fouach_code = 'A-2'"), 0);

    // A price needs the article's reference.
    const QString ref = f.txtref->Text();
    f.txtref->setText("");
    f.Image3_Click();
    f.cmdfouval_Click();
    EXPECT_EQ(lastMessage(), " Référence obligatoire");
    EXPECT_EQ(count("select count(*) from strfouach"), 2);
    f.txtref->setText(ref);

    // A supplier reference changed in the box before the delete finds nothing.
    f.DBGrid4->clickRow(0);
    // The delete looks for the reference now in the box. No row has AUTRE, so both prices stay,
    // including the one that was clicked.
    f.txtfouachcode->setText("AUTRE");
    f.cmdsupval_Click();
    EXPECT_EQ(count("select count(*) from strfouach"), 2);
}

TEST_F(ArticleScreen, PreviousAndNextWalkTheWholeFileAndAskBeforeDiscarding) {
    article("A", "001", "a1");
    article("A", "002", "a2");
    article("B", "001", "b");
    XA_artges& f = open();
    // The selection leaves only B in the list, so cmdmodifier opens B, yet the previous button
    // must still reach A/002 in the full file.
    f.selref->setText("B");   // the steps ignore the selection
    f.cmdmodifier_Click();
    EXPECT_EQ(f.txtref->Text(), "B");
    f.cmdprecedent_Click();
    EXPECT_EQ(f.txtref->Text() + f.txtcol->Text(), "A002");
    f.cmdprecedent_Click();
    EXPECT_EQ(f.txtref->Text() + f.txtcol->Text(), "A001");
    f.cmdprecedent_Click();   // the first steps to itself
    EXPECT_EQ(f.txtref->Text() + f.txtcol->Text(), "A001");
    f.cmdsuivant_Click();
    EXPECT_EQ(f.txtref->Text() + f.txtcol->Text(), "A002");
    f.cmdsuivant_Click();
    f.cmdsuivant_Click();     // the last steps to itself
    EXPECT_EQ(f.txtref->Text() + f.txtcol->Text(), "B001");
    // Moving between untouched cards, including the steps that stay in place at either end, must
    // not raise a message.
    EXPECT_TRUE(messages().empty());

    // Unsaved changes: the step asks; "Non" stays on the card as typed.
    f.Txtlib->setText("typed");
    answer({ui::vbNo});
    f.cmdprecedent_Click();
    EXPECT_EQ(lastMessage(), "Les modifications de cette fiche ne sont pas enregistrées.\nVoulez-vous les abandonner ?");
    EXPECT_EQ(f.txtref->Text(), "B");
    EXPECT_EQ(f.Txtlib->Text(), "typed");
    answer({ui::vbYes});
    f.cmdprecedent_Click();
    EXPECT_EQ(f.txtref->Text() + f.txtcol->Text(), "A002");
    // Answering Oui here means giving up the changes, so the table still holds the old label.
    EXPECT_EQ(zen->scalar("select lib_art from strarticle where ref_art = 'B'").toString(), "b");
}

TEST_F(ArticleScreen, HandOffToStockMovements) {
    article("VIS", "001", "Vis", "O", "VIS", "001", 0, 0, 0, "20230101");
    XA_artges& f = open();
    f.cmdmodifier_Click();
    // The stock movement screen gets its article through these three globals. The date is handed
    // over as stored, 20230101, and not in the form shown on the card.
    f.Image2_Click();
    EXPECT_EQ(gl_ref_art, "VIS");
    EXPECT_EQ(gl_col_art, "001");
    EXPECT_EQ(gl_inv_art, "20230101");
}

TEST_F(ArticleScreen, PictureShownWhenItsFileExists) {
    article("VIS", "001", "Vis", "O", "VIS", "001");
    zen->execute("UPDATE strarticle SET img_art = 'vis'");
    // The folder has to exist before saving, as QImage::save() does not create it. The picture is
    // named after img_art with the extension added.
    QDir().mkpath(dataDir() + "images");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dataDir() + "images/vis.BMP", "BMP"));
    XA_artges& f = open();
    f.cmdmodifier_Click();
    EXPECT_FALSE(f.Imgart->isHidden());
    EXPECT_FALSE(f.Imgart->pixmap().isNull());
    EXPECT_TRUE(f.Frame15->isHidden());
    // The same click opens the enlarged picture frame and closes it again.
    f.Image1_Click();
    EXPECT_FALSE(f.Frame15->isHidden());
    f.Image1_Click();
    EXPECT_TRUE(f.Frame15->isHidden());
    // A name without a file changes nothing.
    f.txtimg->setText("absent");
    f.txtimg_LostFocus();
    EXPECT_FALSE(f.Imgart->isHidden());
}

// In this edition the billing unit takes the place of the export account list, so the export
// column receives the domestic account: 700000000, although typeNewArticle() had picked 700100000.
TEST_F(ArticleScreen, BillingUnitEditionSavesTheFranceAccountAsExport) {
    setEdition("QR");
    XA_artges& f = open();
    typeNewArticle(f, "VIS", "001");
    EXPECT_FALSE(f.txtfac->isHidden());
    EXPECT_TRUE(f.Combo6->isHidden());
    f.FillSalesAccountExport();   // left on its prompt row: not asked in this edition
    f.txtfac->setText("KG");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    auto rs = db::Recordset::open(zen, "select * from strarticle");
    EXPECT_EQ(rs->text("fac_art"), "KG");
    EXPECT_EQ(rs->text("cpte_art"), "700000000");
}

// Adds the manufacturing database and a pair of articles where TUBE 25/6M is stocked on TUBE
// 25/000, so that saving the second has something to pass on.
class QmArticleScreen : public ArticleScreen {
protected:
    void SetUp() override {
        ArticleScreen::SetUp();
        setEdition("QM");
        fab = db::Database::open(gl_chemin + "fabrication.mdb");
        // Only the CADRE line of type M uses TUBE 25. The GRILLE line uses PLAT and serves as the
        // control that must not change.
        fab->execute("INSERT INTO strfabrication (fab_ref, fab_col, fab_typ, fab_mat, fab_qte) VALUES "
                     "('CADRE', '000', '0', '', 0), ('CADRE', '000', 'M', 'TUBE 25', 250), ('GRILLE', '000', 'M', 'PLAT', 100)");
        article("TUBE 25", "000", "Tube", "O", "TUBE 25", "000");
        article("TUBE 25", "6M", "Tube 6m", "O", "TUBE 25", "000");
        // With no WHERE clause both articles receive the codes the save requires, and both get an
        // alert stock of 4.
        zen->execute("UPDATE strarticle SET fam_art = '010', sfam_art = '002', rem_art = '5', cpt_art = '707000000', "
                     "cpte_art = '707000100', mtk_art = 4");
    }
    db::DatabasePtr fab;
};

TEST_F(QmArticleScreen, SavePushesPricesAndSortKeys) {
    XA_artges& f = open();
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    ASSERT_EQ(f.txtcol->Text(), "000");
    EXPECT_TRUE(f.txtdpre->isEnabled());
    f.txtdpre->setText("12,5");
    f.txtprie->setText("11");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    auto line = db::Recordset::open(fab, "select * from strfabrication where fab_mat = 'TUBE 25'");
    EXPECT_DOUBLE_EQ(line->number("fab_pu"), 12.5);
    // The material cost comes from the quantity and the new unit price: 250 x 12.5 / 100 = 31.25.
    EXPECT_DOUBLE_EQ(line->number("fab_coutm"), 31.25);
    EXPECT_DOUBLE_EQ(fab->scalar("select fab_pu from strfabrication where fab_mat = 'PLAT'").toDouble(), 0);
    auto stocked = db::Recordset::open(zen, "select * from strarticle where col_art = '6M'");
    EXPECT_DOUBLE_EQ(stocked->number("dpr_eur"), 12.5);
    EXPECT_DOUBLE_EQ(stocked->number("pri_eur"), 11);
    // The alert stock of 6M was 4 from the fixture, so the 0 was written by this save: only the
    // stock reference keeps one.
    EXPECT_DOUBLE_EQ(stocked->number("mtk_art"), 0);
    auto own = db::Recordset::open(zen, "select * from strarticle where col_art = '000'");
    // The sort keys are worked out from the reference on saving: "TUBE 25" splits into the word
    // TUBE and the number 25, and the unused key becomes "0". The QM list sorts on these keys.
    EXPECT_EQ(own->text("tri1"), "TUBE");
    EXPECT_EQ(own->text("tri2"), "25");
    EXPECT_EQ(own->text("tri3"), "0");
}

TEST_F(QmArticleScreen, FailedPricePushLeavesNothingWritten) {
    XA_artges& f = open();
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    f.txtdpre->setText("12,5");
    f.Txtlib->setText("Tube changé");
    // Without its table the manufacturing update fails in the middle of the save. The label and
    // the price of the 6M article are in the other database, and neither may have been written.
    fab->execute("DROP TABLE strfabrication");
    f.cmdValide_Click();
    EXPECT_TRUE(lastMessage().contains("strfabrication")) << lastMessage().toStdString();
    EXPECT_EQ(zen->scalar("select lib_art from strarticle where col_art = '000'").toString(), "Tube");
    EXPECT_DOUBLE_EQ(zen->scalar("select dpr_eur from strarticle where col_art = '6M'").toDouble(), 0);
}

TEST_F(QmArticleScreen, ManufacturingSheetOnlyForStockReferences) {
    XA_artges& f = open();
    // Colour 000 sorts before 6M, so row 1 is the article stocked on another key and row 0 the
    // stock reference that has a sheet.
    f.DBGrid1->setRow(1);
    f.cmdmodifier_Click();
    ASSERT_EQ(f.txtcol->Text(), "6M");
    f.cmdfab1_Click();
    EXPECT_EQ(lastMessage(), "impossible -- Cette référencen'est pas stockée");
    f.cmdAnnule_Click();
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    f.cmdfab_Click();
    // The manufacturing sheet, like the stock movements, receives the article through the globals.
    EXPECT_EQ(gl_ref_art, "TUBE 25");
    EXPECT_EQ(gl_col_art, "000");
}

} // namespace

// A new article of the manufacturing edition that no other article is stocked
// on and no sheet uses is saved as any other.
TEST_F(ArticleScreen, QmNewArticleWithoutStockedArticlesOrSheetsIsSaved) {
    setEdition("QM");
    XA_artges& f = open();
    f.cmdajout->click();
    f.txtref->setText("ABC");
    f.txtcol->setText("ABC");
    f.Txtlib->setText("Vis");
    // Puts each enabled list that is still on its prompt, or has nothing selected, on its first
    // real row, whatever the list is for. This meets the required codes without naming them.
    for (ui::ComboBox* c : f.findChildren<ui::ComboBox*>())
        if (c->isEnabled() && c->ListCount() > 1 && c->currentIndex() <= 0) c->setListIndex(1);
    // Clears earlier messages so that the one checked next can only come from the save.
    clearMessages();
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(db::Database::open(dataDir() + "zendaro.mdb")
                  ->scalar("select lib_art from strarticle where ref_art = 'ABC' and col_art = 'ABC'")
                  .toString(),
              "Vis");
}
