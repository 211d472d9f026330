// The beverage article file: opening, selection, the card's display and
// save with its follow-ups, deletion mark, special prices and the
// retrocession run, driven through the screen's controls.
#include "art_testdata.h"

#include "masters/articles/GV_artges.h"
#include "masters/articles/forms.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/pages.h"

using namespace masters::articles;

namespace {

// Drives the beverage article screen through its controls and handlers, then checks the grid, the
// card, the queued messages, the printed documents and the database rows. SetUp has to prepare the
// edition, the forms, the date, the path file and the reference rows before open() loads the
// screen, because the tests rely on them as soon as it opens. A test then opens a card with
// newCard or modify, sets boxes, queues replies with answer before the click that asks for them,
// and reads the result back with field or a direct query. Several tests change the database behind
// an open card to play a second workstation.
class GvArticles : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("GV");
        registerForms();
        // The date is fixed because a new article stores it: 15 March 2024 is read back from
        // inv_art as 20240315.
        vb::setToday(QDate(2024, 3, 15));
        // The screen needs this file to stay open;
        // MissingAccountingPathClosesTheScreenWithItsReason removes it again before loading.
        writeAppFile("CHEMINGV.ZC", dataDir());
        zendaro->execute("insert into strparafm (num_fam, nom_fam) values ('010', 'Bières'), ('110', 'Vins'), ('120', 'Alcools')");
        // Type C with 1.5 is the basis of the retrocession figures in the tests below: a last
        // purchase price of 10 gives 10 + 1.5 = 11.5. Changing this row changes those expected
        // values too.
        zendaro->execute("insert into strparassf (num_ssfam, nom_ssfam, retro_typ, retro_col, retro_litre) values "
                         "('001', 'Colis', 'C', 1.5, 0)");
    }
    void TearDown() override {
        // gl_mode is a global, so a mode left by one test would otherwise still be set when the
        // next one starts.
        gl_mode.clear();
        ArticleFixture::TearDown();
    }
    // An article as the file holds them: every code on the card, its own storage article.
    void addGv(const QString& ref, const QVariant& lib, QVariantMap more = {}) {
        const QVariantMap base{{"esa_art", "OK"}, {"ssfam_art", "000"}, {"ref_stk", ref}, {"col_stk", "000"}};
        // A default goes in only where the caller gave no value, so a test can override a code, as
        // with ssfam_art, without repeating the others.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!more.contains(it.key())) more.insert(it.key(), it.value());
        addArticle(ref, "000", lib, more);
    }
    // The cast is not checked: the name given to load must be the one that yields a GV_artges.
    GV_artges& open() { return *static_cast<GV_artges*>(ui::forms::load("GV_artges")); }
    // A new card with its key accepted.
    void newCard(GV_artges& f, const QString& ref, const QString& col = "000") {
        // The key is typed and left in the order a user would do it, reference first and then
        // colour, since the handlers are called by hand. The card is only filled here, and nothing
        // reaches the file until the test calls cmdValide_Click.
        f.cmdajout_Click();
        f.txtref->setText(ref);
        f.txtref_LostFocus();
        f.txtcol->setText(col);
        f.txtcol_LostFocus();
        f.Txtlib->setText("WHISKY");
    }
    // Looks through the whole message list for an exact text, for cases where another message may
    // follow the expected one; lastMessage sees only the final one. Messages from earlier steps
    // count too unless clearMessages was called.
    bool shown(const QString& text) const {
        for (const ui::ShownMessage& m : messages())
            if (m.prompt == text) return true;
        return false;
    }
    // The column name is joined into the statement, so it must be a literal from the test; the key
    // values are bound.
    QVariant field(const QString& ref, const QString& name, const QString& col = "000") {
        return zendaro->scalar("select " + name + " from strarticle where ref_art = ? and col_art = ?", {ref, col});
    }
    void modify(GV_artges& f, const QString& ref) {
        f.selref->setText(ref);
        f.cmdmodifier_Click();
    }
};

TEST_F(GvArticles, OpensOnTheArticlesNotDeletedWithItsListsAndCaptions) {
    addArticle("B", "000", "Bé", {{"esa_art", "OK"}, {"ta18_art", 1}});
    addArticle("A", "000", "A", {{"esa_art", "OK"}});
    addArticle("Z", "000", "Supprimé", {{"esa_art", "SUPPRIME"}});
    GV_artges& f = open();
    EXPECT_EQ(f.caption(), "Zarezoz des articles");
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    // B was inserted before A, so finding A in row 0 shows that the list is ordered and not in
    // order of insertion.
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "A");
    EXPECT_EQ(f.DBGrid1->cell(1, 14), "1");   // "auto": ta18_art
    EXPECT_EQ(f.Combo3->Text(), "999 - Toutes les sous-sous_famille ");
    EXPECT_EQ(f.Combo17->Text(), "Tous les codes droits");
    EXPECT_EQ(f.Option1[1]->text(), "(1) Produit à 16.8905");
    EXPECT_EQ(f.Option17[1]->text(), "Bière à 7.20");
    // The second button of this group brings in the article marked SUPPRIME, taking the count from
    // 2 to 3.
    f.Option13[1]->setValue(true);
    EXPECT_EQ(f.DBGrid1->rowCount(), 3);
}

TEST_F(GvArticles, SelectionTakesQuotesAndPercentAsTyped) {
    addArticle("A1", "000", "L'ORIGINE", {{"esa_art", "OK"}});
    addArticle("A2", "000", "VIN 100% BIO", {{"esa_art", "OK"}, {"drt_art", "1"}, {"ta11_art", 0.75}});
    addArticle("A3", "000", "VIN DOUX", {{"esa_art", "OK"}, {"ta7_art", 6}, {"art_suc", "O"}});
    GV_artges& f = open();
    // The rows run in sequence on one open screen, so their order matters: the lone "%" expects 2
    // because the "%vin" row before it left 2 articles listed.
    struct Case { const char* lib; const char* duty; const char* unit; int rows; };
    const Case cases[] = {
        {"L'OR", "Tous les codes droits", "0", 1},
        {"%100%", "Tous les codes droits", "0", 1},    // "%" inside the word is a character
        {"%vin", "Tous les codes droits", "0", 2},
        {"%", "Tous les codes droits", "0", 2},         // a lone "%" keeps the list
        {"", "1 - Produit à 16.8905", "0", 1},
        {"", "6 - Accises bière 3.60", "0", 1},
        {"", "Sucrés", "0", 1},
        {"", "Tous les codes droits", "0,75", 1},
        {"", "Tous les codes droits", "abc", 3},
    };
    for (const Case& c : cases) {
        // The duty and unit filters are applied by their LostFocus handlers, while the designation
        // acts on the text change alone. It is set last so that the count is read with the three
        // filters in place.
        f.Combo17->setText(QString::fromUtf8(c.duty));
        f.Combo17_LostFocus();
        f.selqteuni->setText(c.unit);
        f.selqteuni_LostFocus();
        f.sellib->setText(QString::fromUtf8(c.lib));
        EXPECT_EQ(f.DBGrid1->rowCount(), c.rows) << c.lib << " " << c.duty << " " << c.unit;
    }
    // The last case typed "abc": it filtered nothing, giving 3 rows, and the box was put back to
    // 0.
    EXPECT_EQ(f.selqteuni->Text(), "0");
}

TEST_F(GvArticles, NewArticleStoresItsDefaultsAndItsSpiritsDuty) {
    GV_artges& f = open();
    newCard(f, "RHUM");
    // The option buttons write their codes into the text boxes, here "1" for the duty and "A" for
    // the unit, and it is those boxes that are checked.
    f.Option1[1]->setValue(true);
    f.Option2[0]->setValue(true);
    EXPECT_EQ(f.txtdrt->Text(), "1");
    EXPECT_EQ(f.Txtuni->Text(), "A");
    f.txtta[1]->setText("30");
    // One figure is typed with a comma and the next with a point, so both decimal signs are
    // covered.
    f.txtta[11]->setText("0,7");
    f.txtta[13]->setText("0.4");
    f.Option3[0]->setValue(true);
    // The box is tested for being enabled before it is filled, because setText from code says
    // nothing about whether a user could type there.
    EXPECT_TRUE(f.txtmtk->isEnabled());
    f.txtmtk->setText("5");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("RHUM", "esa_art").toString(), "OK");
    // The duty is capacity times alcohol volume times rate: 0.7 x 0.4 x 16.8905 = 4.72934. The
    // price without duty is what remains of the 30 typed: 30 - 4.72934 = 25.27066.
    EXPECT_NEAR(field("RHUM", "ta9_art").toDouble(), 4.72934, 1e-9);
    EXPECT_NEAR(field("RHUM", "ta8_art").toDouble(), 25.27066, 1e-9);
    EXPECT_EQ(field("RHUM", "fac_art").toString(), "NON");
    EXPECT_EQ(field("RHUM", "tax_art").toString(), "N");
    EXPECT_EQ(field("RHUM", "art_suc").toString(), "N");
    EXPECT_EQ(field("RHUM", "ori_art").toString(), "V");
    EXPECT_EQ(field("RHUM", "esb_art").toString(), "C");
    EXPECT_EQ(field("RHUM", "ssfam_art").toString(), "000");
    EXPECT_EQ(field("RHUM", "art_stk").toString(), "O");
    EXPECT_DOUBLE_EQ(field("RHUM", "mtk_art").toDouble(), 5);
    EXPECT_DOUBLE_EQ(field("RHUM", "ta18_art").toDouble(), 0);
    EXPECT_EQ(field("RHUM", "inv_art").toString(), "20240315");
    // Shown again, open for change.
    EXPECT_TRUE(gl_modif);
    EXPECT_FALSE(f.txtref->isEnabled());
    // The card shows three decimals with a comma, so the stored 4.72934 appears as 4,729.
    EXPECT_EQ(f.txttada->Text(), "4,729");
    // No purchase price was entered, so the margin line stays empty.
    EXPECT_EQ(f.lblmarge->text(), "");
}

// Each box of the card is saved into its own column and shown from it again:
// a box swapped with another, or left out of the save, fails here.
TEST_F(GvArticles, EveryBoxOfTheCardKeepsItsOwnColumn) {
    GV_artges& f = open();
    newCard(f, "BOX");
    // The values differ from one box to the next so that a swap shows up. The column suffix
    // changes along the array: boxes 1 to 10 go to the _eur columns and 11 to 17 to the _art
    // columns, while txtta10c goes to ta11_eur, next to ta11_art for box 11. The values also stay
    // inside the limits checked on saving, such as 0 to 1 for box 13.
    const struct {
        ui::TextBox* box;
        const char* column;
        const char* value;
        const char* shown;   // as the card shows it again
    } boxes[] = {
        {f.Txtfrn, "frn_art", "FRN1", "FRN1"},          {f.txtobs, "obs_art", "NOTE", "NOTE"},
        {f.txtimg, "img_art", "PHOTO", "PHOTO"},        {f.txtta10c, "ta11_eur", "3,5", "3,500"},
        {f.txtta[11], "ta11_art", "0,75", "0,750"},     {f.txtta[12], "ta12_art", "6", "6,000"},
        {f.txtta[13], "ta13_art", "0,4", "0,400"},      {f.txtta[14], "ta14_art", "40", "40,000"},
        {f.txtta[15], "ta15_art", "0,7", "0,700"},      {f.txtta[16], "ta16_art", "0,2", "0,200"},
        {f.txtta[17], "ta17_art", "12,5", "12,500"},    {f.txtta[1], "ta1_eur", "31", "31,000"},
        {f.txtta[2], "ta2_eur", "32", "32,000"},        {f.txtta[3], "ta3_eur", "33", "33,000"},
        {f.txtta[4], "ta4_eur", "34", "34,000"},        {f.txtta[5], "ta5_eur", "35", "35,000"},
        {f.txtta[6], "ta6_eur", "36", "36,000"},        {f.txtta[7], "ta7_eur", "37", "37,000"},
        {f.txtta[8], "ta8_eur", "38", "38,000"},        {f.txtta[9], "ta9_eur", "39", "39,000"},
        {f.txtta[10], "ta10_eur", "40,25", "40,250"},
    };
    // No duty button is chosen in this test, so boxes 8 and 9 are kept as typed, 38 and 39; in the
    // spirits test the same two figures are computed.
    for (const auto& b : boxes) b.box->setText(QString::fromUtf8(b.value));
    f.cmdValide_Click();
    // Stops the test here if the save was refused, since the column checks below would then all
    // fail without showing the reason.
    ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
    for (const auto& b : boxes) EXPECT_EQ(vb::Str(field("BOX", b.column)), QString::fromUtf8(b.value)) << b.column;
    // shown again, open for change
    for (const auto& b : boxes) EXPECT_EQ(b.box->Text(), QString::fromUtf8(b.shown)) << b.column;
}

// The screen's own rows raise its own handlers, also on the base's controls:
// each option family writes its own code box, the designation loses its
// apostrophes when left, the sub-sub-family typed moves its list, and the
// recalculation is this screen's (its operator list, its refusal of zero).
TEST_F(GvArticles, ControlsRaiseTheirHandlers) {
    GV_artges& f = open();
    newCard(f, "RHUM");
    // Both code boxes are remembered so that each click can be shown to change its own box and
    // leave the other alone.
    const QString deposit = f.txtcsg->Text(), contribution = f.txttax->Text();
    // Picks the button that is not checked, whichever the default is, because clicking the checked
    // one would leave the code as it was.
    ui::OptionButton* depositChoice = f.Option7[0]->isChecked() ? f.Option7[1] : f.Option7[0];
    depositChoice->click();
    EXPECT_NE(f.txtcsg->Text(), deposit);
    EXPECT_EQ(f.txttax->Text(), contribution);
    const QString deposit2 = f.txtcsg->Text();
    ui::OptionButton* contributionChoice = f.Option8[0]->isChecked() ? f.Option8[1] : f.Option8[0];
    contributionChoice->click();
    EXPECT_NE(f.txttax->Text(), contribution);
    EXPECT_EQ(f.txtcsg->Text(), deposit2);

    f.Txtlib->setText("L'EAU D'ICI");
    // The signal is emitted instead of calling the handler, so the test also fails if the control
    // is not connected to it.
    emit f.Txtlib->LostFocus();
    EXPECT_EQ(f.Txtlib->Text(), "L EAU D ICI");

    // The list is put on its first entry beforehand, so the typed 001 has to bring it to the
    // matching entry.
    f.Combo11->setText(f.Combo11->List(0));
    f.txtssfam->setText("001");
    emit f.txtssfam->LostFocus();
    EXPECT_TRUE(f.Combo11->Text().startsWith("001")) << f.Combo11->Text().toStdString();

    f.cmdcalcul->click();
    EXPECT_EQ(f.Combo13->ListCount(), 2);
    f.txtcoeff->setText("0");
    emit f.Image6->Click();
    EXPECT_TRUE(lastMessage().startsWith("Le coefficient doit être un nombre différent de zéro")) << lastMessage().toStdString();
}

TEST_F(GvArticles, CardKeepsCodesOutsideItsListsAndShowsNullDutyAsNone) {
    addGv("NUL", "Sans code", {{"stat1_art", "9"}});
    addGv("D4", "Code 4", {{"drt_art", "4"}, {"fam_art", "010"}, {"ta7_art", 8},
                                       {"ta1_eur", 10}, {"dpr_eur", 8}, {"typ_vin", "B"}});
    GV_artges& f = open();
    // The row was added without a duty code. The card shows that as code 2, the first button, and
    // saving writes 2 in place of the null, while the unlisted statistics code 9 comes through
    // unchanged.
    modify(f, "NUL");
    EXPECT_EQ(f.txtdrt->Text(), "2");
    EXPECT_TRUE(f.Option1[0]->value());
    EXPECT_EQ(f.txtstat1->Text(), "9");
    f.cmdValide_Click();
    EXPECT_EQ(field("NUL", "drt_art").toString(), "2");
    EXPECT_EQ(field("NUL", "stat1_art").toString(), "9");
    f.cmdAnnule_Click();

    // Code 4 has no button in the first group, yet the card keeps it and shows the beer rate
    // chosen through the second group instead.
    modify(f, "D4");
    EXPECT_EQ(f.txtdrt->Text(), "4");
    EXPECT_TRUE(f.Option17[1]->isChecked());
    EXPECT_FALSE(f.Frame28->isHidden());
    EXPECT_EQ(f.Combo16->Text(), "Bière");
    // Selling at 10 and buying at 8 leaves 2, which is 2 / 10 = 20 % of the selling price, and the
    // coefficient is 10 / 8 = 1.25.
    EXPECT_EQ(f.lblmarge->text(), "Marge Brute en montant : 2,00 €,    soit 20,00 %   -   Coefficient : 1,25");
    f.cmdValide_Click();
    EXPECT_EQ(field("D4", "drt_art").toString(), "4");
    EXPECT_EQ(field("D4", "typ_vin").toString(), "B");
}

TEST_F(GvArticles, DeletedArticleIsRefusedAndARefusedKeyKeepsTheCard) {
    addGv("GONE", "Lu");
    addGv("TWIN", "Autre");
    GV_artges& f = open();
    modify(f, "GONE");
    f.Txtlib->setText("Changé");
    // The article is marked deleted after the card was read, as another workstation could do, so
    // only a fresh look at the row during the save can notice it.
    zendaro->execute("update strarticle set esa_art = 'SUPPRIME' where ref_art = 'GONE'");
    f.cmdValide_Click();
    EXPECT_TRUE(shown("Référence supprimée - Modification impossible"));
    EXPECT_EQ(field("GONE", "lib_art").toString(), "Lu");
    f.cmdAnnule_Click();

    newCard(f, "NEW");
    // The reference is changed after newCard had NEW accepted, and its LostFocus is not called, so
    // the duplicate has to be caught by the save itself.
    f.txtref->setText("TWIN");
    f.txtta[1]->setText("7");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Cette Référence existe déjà");
    EXPECT_EQ(field("TWIN", "lib_art").toString(), "Autre");
    // A refused key must not cost the user the typing: the price stays in its box and the card
    // remains open.
    EXPECT_EQ(f.txtta[1]->Text(), "7");
    EXPECT_FALSE(f.Frame4->isHidden());
}

TEST_F(GvArticles, TwoWorkstationsSavingOneArticle) {
    addGv("MOD", "Lu");
    GV_artges& f = open();
    modify(f, "MOD");
    f.Txtlib->setText("Saisi ici");
    // The row changes between reading the card and saving it, which is what makes the save ask its
    // question.
    zendaro->execute("update strarticle set lib_art = 'Autre poste' where ref_art = 'MOD'");
    // Answering no leaves the other workstation's text in the file and keeps the user's own text
    // on the card.
    answer({ui::vbNo});
    f.cmdValide_Click();
    EXPECT_EQ(field("MOD", "lib_art").toString(), "Autre poste");
    EXPECT_EQ(f.Txtlib->Text(), "Saisi ici");
}

TEST_F(GvArticles, FamilyChangeRewritesInvoiceLinesWithTheArticleAndRetrocession) {
    addGv("A101", "Bière", {{"dpr_eur", 10}, {"fam_art", "000"}});
    // The invoice lines are in a separate database file, so this checks that saving the article
    // also reaches vente.mdb.
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_fam, fac_sfam, fac_ssfam) values "
                   "('000001', '001', 'A101', '000', '000', '000')");
    GV_artges& f = open();
    modify(f, "A101");
    // Moves the article from sub-sub-family 000 to 001, the one with a retrocession rule; this
    // change leads to both the invoice update and the question about prices.
    pick(f.Combo11, "001-");
    f.Combo11_LostFocus();
    answer({ui::vbYes});   // the retrocession prices
    f.cmdValide_Click();
    EXPECT_TRUE(shown("maj lignes de facture"));
    EXPECT_EQ(vente->scalar("select fac_ssfam from strfaclig").toString(), "001");
    // The purchase price 10 plus 1.5 per the rule of 001 gives 11.5, and 12.995 is 11.5 x 1.13.
    EXPECT_DOUBLE_EQ(field("A101", "ta10_eur").toDouble(), 11.5);
    EXPECT_DOUBLE_EQ(field("A101", "ta11_eur").toDouble(), 12.995);
    EXPECT_EQ(f.txtta[10]->Text(), "11,500");
}

TEST_F(GvArticles, DeleteMarksTheArticleAndClearsOneStockOut) {
    addArticle("DEL", "000", "A supprimer", {{"esa_art", "OK"}, {"ta1_eur", 4}});
    auto frs = db::Database::open(dataDir() + "frs_zendaro.mdb");
    // Two identical rows are entered for DEL, so the count of 1 further down proves that a single
    // one is removed, not every match.
    frs->execute("insert into strrupture (rup_ref, rup_col) values ('DEL', '000'), ('DEL', '000'), ('NONE', '000')");
    GV_artges& f = open();
    f.selref->setText("DEL");
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_TRUE(shown("Cette référence DEL 000 a été supprimée"));
    EXPECT_EQ(field("DEL", "esa_art").toString(), "SUPPRIME");
    // Deletion only sets the mark: the row and its price of 4 stay in the file.
    EXPECT_DOUBLE_EQ(field("DEL", "ta1_eur").toDouble(), 4);
    EXPECT_EQ(frs->scalar("select count(*) from strrupture where rup_ref = 'DEL'").toInt(), 1);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    // A key no longer in the file touches no stock-out row.
    f.Option13[1]->setValue(true);
    zendaro->execute("delete from strarticle");
    addArticle("NONE", "000", "Ailleurs", {{"esa_art", "OK"}});
    // The article exists while its reference is typed and is removed before the click, so the
    // deletion works on a selection whose row has gone.
    f.selref->setText("NONE");
    zendaro->execute("delete from strarticle");
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Cette référence n'existe pas");
    EXPECT_EQ(frs->scalar("select count(*) from strrupture where rup_ref = 'NONE'").toInt(), 1);
}

TEST_F(GvArticles, MissingAccountingPathClosesTheScreenWithItsReason) {
    QFile::remove(appDir() + "/CHEMINGV.ZC");
    // The returned form is not kept, because the screen closes itself and a reference to it would
    // no longer be valid.
    ui::forms::load("GV_artges");
    // The closing is completed by the event loop, so the events must run before isLoaded is asked.
    processEvents();
    EXPECT_TRUE(lastMessage().contains("CHEMINGV.ZC"));
    EXPECT_FALSE(ui::forms::isLoaded("GV_artges"));
}

TEST_F(GvArticles, SpecialPricesOfTheCard) {
    addGv("SP", "Spécial");
    // The second customer differs from the first in two ways, clt_tsp N here and tar_maj O on its
    // price row; that price must stay at 20.
    zendaro->execute("insert into strclient (clt_cod, clt_nom, clt_tsp) values ('000002', 'B', 'N')");
    zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values "
                     "('000001', 'SP', '000', 12.34, 'N'), ('000002', 'SP', '000', 20, 'O')");
    GV_artges& f = open();
    modify(f, "SP");
    f.cmdtarspe2_Click();
    EXPECT_FALSE(f.Frame20->isHidden());
    EXPECT_EQ(f.DBGrid8->rowCount(), 2);
    f.txttauajt->setText("5");
    f.txttauajt_LostFocus();
    EXPECT_EQ(f.txttauajt->Text(), "5,000");
    f.cmdtarspeok_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour terminée");
    // Five per cent on 12.34 gives 12.34 x 1.05 = 12.957, kept to three decimals.
    EXPECT_NEAR(zendaro->scalar("select tar_pvt from strtarspe where tar_clt = '000001'").toDouble(), 12.957, 1e-9);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select tar_pvt from strtarspe where tar_clt = '000002'").toDouble(), 20);
    f.txttauajt->setText("0");
    // Cleared so that the count of one shows the zero rate is refused with a single message and no
    // closing message after it.
    clearMessages();
    f.cmdtarspeok_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Taux - Valeur incorrecte");
}

TEST_F(GvArticles, RetrocessionRunPrintsTheChangedArticles) {
    // 70 articles is one more than the 69 lines of a page, so R69 has to open page 2. The
    // two-digit numbers keep the order by reference the same as the numeric order.
    for (int i = 0; i < 70; ++i)
        addArticle(QString("R%1").arg(i, 2, 10, QChar('0')), "000", "Art",
                   {{"esa_art", "OK"}, {"ssfam_art", "001"}, {"dpr_eur", 10}, {"ta18_art", 0}});
    GV_artges& f = open();
    // The run asks two questions before it starts, and both replies must be waiting.
    answer({ui::vbYes, ui::vbYes});
    f.cmdcalretro_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour terminée - N'oubliez pas de contrôler le rapport imprimé");
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 2);   // 69 lines a page
    // The report rounds to two decimals, so 12.995 prints as 13,00 while the file keeps 12.995.
    EXPECT_EQ(textsAt(d, 1, 500), QStringList{"R00 ancien : 0,00 - nouveau : 13,00"});
    EXPECT_EQ(textsAt(d, 2, 500), QStringList{"R69 ancien : 0,00 - nouveau : 13,00"});
    EXPECT_DOUBLE_EQ(field("R69", "ta11_eur").toDouble(), 12.995);

    // A cancelled printer choice changes nothing.
    zendaro->execute("update strarticle set dpr_eur = 20");
    // The purchase price was just raised to 20, so a run that went ahead would store 20 + 1.5 =
    // 21.5; finding 11.5 again shows that the cancelled dialog stopped it before any update.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    answer({ui::vbYes, ui::vbYes});
    f.cmdcalretro_Click();
    EXPECT_EQ(lastMessage(), "Problème d'édition du rapport ");
    EXPECT_DOUBLE_EQ(field("R00", "ta10_eur").toDouble(), 11.5);
}

TEST_F(GvArticles, TariffListMarginCellsAndTotals) {
    addArticle("T1", "000", "Un", {{"esa_art", "OK"}, {"ta1_eur", 10}, {"dpr_eur", 8}});
    addArticle("T2", "000", "Deux", {{"esa_art", "OK"}, {"ta1_eur", 5}, {"dpr_eur", 0}});
    GV_artges& f = open();
    f.Combo9->setText("2 - Tarif");
    f.CmdImp_Click();
    // These three boxes choose the columns after the reference and designation, and the headings
    // below must follow that choice.
    f.Check1[0]->setValue(1);
    f.Check1[23]->setValue(1);
    f.Check1[21]->setValue(1);
    f.cmdtarval_Click();
    const print::Document& d = printer().last();
    // textsAt reads the texts printed at one height of a page. The headings are at 1300 and the
    // rows start at 1650, 250 apart, so the totals come at 2150 after two articles.
    EXPECT_EQ(textsAt(d, 1, 1300), QStringList({"REFERENCE", "DESIGNATION", "Tarif 1", "Dern. PA", "Marge %", "Montant", "Coeff"}));
    EXPECT_EQ(textsAt(d, 1, 1650), QStringList({"T1", "Un", "10,000", "8,0000", "20,000", "2,0000", "1,2500"}));
    // With no purchase price the whole 5 counts as margin, 100 %, and the coefficient prints as 1
    // instead of dividing by zero. Such an article is left out of the totals: with it they would
    // be based on 15 and 8, not 10 and 8.
    EXPECT_EQ(textsAt(d, 1, 1900), QStringList({"T2", "Deux", "5,000", "0,0000", "100,000", "5,0000", "1,0000"}));
    // Only the articles bought at a price count: 10 and 8.
    EXPECT_EQ(textsAt(d, 1, 2150), QStringList({"TOTAUX", "TOTAUX", "20,000", "1,2500"}));
}

} // namespace

namespace {

TEST_F(GvArticles, EveryListPrintsFromTheScreen) {
    // 60 articles are enough to pass one page both in the restock report, 53 rows, and in the
    // portrait tariff, 55 rows. The last five get a mtk_art of 0 so that the order proposals can
    // be told apart from the printed rows.
    for (int i = 0; i < 60; ++i)
        addGv(QString("L%1").arg(i, 2, 10, QChar('0')), "ARTICLE " + QString::number(i),
              {{"stk_ges", "O"}, {"stk1_art", 10}, {"stk2_art", 5}, {"stk3_art", 3}, {"mtk_art", i < 55 ? 20 : 0},
               {"ta17_art", 2.5}, {"ta1_eur", 10}, {"dpr_eur", 8}, {"art_stk", "O"}, {"stk_art", "O"}});
    GV_artges& f = open();
    f.txtedt->setText("BOISSONS");
    struct Kind { const char* text; const char* pdf; };
    for (const Kind& k : {Kind{"1 - Liste", "gv_liste"}, Kind{"3 - Inventaire", "gv_inventaire"},
                          Kind{"4 - Réapprovisionnement", "gv_reappro"}}) {
        f.Combo9->setText(QString::fromUtf8(k.text));
        f.CmdImp_Click();
        // Guards the call to last() on the next line, which needs at least one document.
        ASSERT_FALSE(printer().documents().empty()) << k.text;
        testing_support::savePdfIfAsked(printer().last(), k.pdf);
    }
    // The restock report: 53 rows a page, then the proposals to order.
    const print::Document& restock = printer().last();
    // The restock report must stay the last kind in the loop above, because the checks from here
    // on take the latest document. Rows L00 to L52 fill the first page.
    EXPECT_EQ(restock.pages, 2);
    EXPECT_EQ(textsAt(restock, 2, 900).first(), "L53");
    auto orders = db::Database::open(dataDir() + "ordre.mdb");
    // Only L00 to L54 have a mtk_art of 20, hence 55 proposals out of 60 printed articles.
    EXPECT_EQ(orders->scalar("select count(*) from strordrecde").toInt(), 55);
    // The proposed quantity is the full 20 of mtk_art, not the 2 that separate it from the three
    // stocks, 10 + 5 + 3 = 18.
    EXPECT_DOUBLE_EQ(orders->scalar("select lan_qte from strordrecde where lan_ref = 'L00'").toDouble(), 20);

    f.Combo9->setText("2 - Tarif");
    f.CmdImp_Click();
    for (int b : {0, 9, 10, 23, 21}) f.Check1[size_t(b)]->setValue(1);
    f.Option4[0]->setValue(true);
    f.cmdtarval_Click();
    const print::Document& tariff = printer().last();
    testing_support::savePdfIfAsked(tariff, "gv_tarif");
    EXPECT_EQ(tariff.pages, 2);   // 55 rows a page in portrait
    // Numbering starts at L00, so 55 rows end with L54 and the second page begins with L55.
    EXPECT_EQ(textsAt(tariff, 2, 1650).first(), "L55");
}

} // namespace

namespace {

TEST_F(GvArticles, NextArticleAsksBeforeLosingWhatWasTyped) {
    addGv("N1", "Un");
    addGv("N2", "Deux");
    GV_artges& f = open();
    modify(f, "N1");
    f.Txtlib->setText("Changé");
    // The reply has to be queued before the move; no keeps both the current article and the
    // changed text.
    answer({ui::vbNo});
    f.cmdsuivant_Click();
    EXPECT_EQ(f.txtref->Text(), "N1");
    EXPECT_EQ(f.Txtlib->Text(), "Changé");
    f.cmdAnnule_Click();
    // The card is opened again and left untouched, so this time the move goes through with no
    // reply queued.
    modify(f, "N1");
    f.cmdsuivant_Click();
    EXPECT_EQ(f.txtref->Text(), "N2");
}

TEST_F(GvArticles, CoefficientRunAsksAndRefusesAZeroCoefficient) {
    addGv("K1", "Un", {{"ta2_eur", 12.345}});
    GV_artges& f = open();
    f.cmdcalcul_Click();
    EXPECT_EQ(f.txtcoeff->Text(), "0");
    // Combo14 is the price read and Combo15 the price written: ta2_eur is the source and ta5_eur
    // the target.
    pick(f.Combo14, "Prix de Vente 02");
    pick(f.Combo15, "Prix de Vente 05");
    f.Image6_Click();   // the coefficient the frame opens with
    EXPECT_TRUE(lastMessage().startsWith("Le coefficient doit être un nombre différent de zéro"));
    // The zero is refused before any question is asked, which is why no reply was queued, and the
    // target price is unchanged.
    EXPECT_DOUBLE_EQ(field("K1", "ta5_eur").toDouble(), 0);
    f.txtcoeff->setText("1,25");
    f.Combo13->setText("x");
    // The replies are taken in order, first the special prices and then the run, so swapping them
    // would test something else.
    answer({ui::vbNo, ui::vbNo});   // no special prices; the run itself refused
    f.Image6_Click();
    EXPECT_DOUBLE_EQ(field("K1", "ta5_eur").toDouble(), 0);
    answer({ui::vbNo, ui::vbYes});
    f.Image6_Click();
    // 12.345 x 1.25 = 15.43125, stored rounded to three decimals as 15.431.
    EXPECT_DOUBLE_EQ(field("K1", "ta5_eur").toDouble(), 15.431);
    EXPECT_TRUE(f.Frame18->isHidden());
}

} // namespace

// The duty code takes only the codes of the card's buttons (a digit code the
// card already held stays); the figures the duty is computed from refuse
// letters, exponents, negatives and values beyond their field, and nothing is
// written until they are right.
TEST_F(GvArticles, DutyCodeAndBeverageFiguresRefuseWhatTheirFieldsCannotHold) {
    addGv("BAD", "Code lettre", {{"drt_art", "N"}});
    GV_artges& f = open();
    // Each refusal holds only the beginning of the message, as the comparison below is made with
    // startsWith. That lets the long list of permitted codes be written out once, in the first
    // row.
    struct Case {
        int box;   // 0: the duty code
        const char* typed;
        const char* refusal;
    } cases[] = {
        {0, "a", "Le code droit « a » n'existe pas : choisissez l'un des codes 2, 1, 3, 5 (DRM - ETAT 161)."},
        {0, "-", "Le code droit « - » n'existe pas"},
        {0, "N", "Le code droit « N » n'existe pas"},
        {0, "\xF0\x9F\x8D\xBA", "Le code droit «  » n'existe pas"},   // an emoji does not fit a one-letter box
        {0, "4", "Le code droit « 4 » n'existe pas"},   // typed on a new card: not one of this file's codes
        {0, "", "Le code droit «  » n'existe pas"},
        // the card's own check of its price and stock boxes comes first for what is no number
        {13, "-5", "La zone \"Volume Alcool Pur\" « -5 » n'est pas entre 0 et 1. La fiche n'est pas enregistrée."},
        {13, "40", "La zone \"Volume Alcool Pur\" « 40 » n'est pas entre 0 et 1."},
        {14, "-5", "La zone \"Nombre Dégré au Litre\" « -5 » n'est pas entre 0 et 100."},
        {14, "1e9", "La zone \"Nombre Dégré au Litre\" doit contenir un nombre : la fiche n'est pas enregistrée"},
        {11, "1000000000", "La zone \"Contenance Unitaire\" dépasse la valeur la plus grande permise"},
        {11, "-1", "La zone \"Contenance Unitaire\" « -1 » : un nombre négatif n'est pas permis."},
        {12, "NaN", "La zone \"Quantité / Caisse\" doit contenir un nombre"},
        {15, "12,5,5", "La zone \"Contenance de l'unité de vente en litre\" doit contenir un nombre"},
        {16, "-1", "La zone \"Valeur de Consigne\" « -1 » : un nombre négatif n'est pas permis."},
        {17, "1e308", "La zone \"Valeur d'Inventaire\" doit contenir un nombre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh card for each case keeps a bad value from one row out of the next; the cancel at
        // the end of the loop makes way for it.
        newCard(f, "RHUM");
        ui::TextBox* box = c.box == 0 ? f.txtdrt : f.txtta[size_t(c.box)];
        // The box is filled without calling a LostFocus handler, so the refusal must come from the
        // save.
        box->setText(QString::fromUtf8(c.typed));
        // Drops whatever opening the card may have shown, so that the last message belongs to this
        // save.
        clearMessages();
        f.cmdValide_Click();
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.refusal))) << lastMessage().toStdString();
        EXPECT_FALSE(shown("Mise à jour effectuée"));
        // The message alone is not enough: the count proves that no part of the new article was
        // written.
        EXPECT_EQ(zendaro->scalar("select count(*) from strarticle where ref_art = 'RHUM'").toInt(), 0);
        f.cmdAnnule_Click();
    }
    // A card holding a letter must be corrected before it is saved again.
    modify(f, "BAD");
    clearMessages();
    // Nothing was changed on the card, so the stored letter N is itself what blocks the save.
    f.cmdValide_Click();
    EXPECT_TRUE(lastMessage().startsWith("Le code droit « N » n'existe pas")) << lastMessage().toStdString();
    // The button replaces the letter by code 3. The buttons follow the order given in the refusal
    // message, 2, 1, 3, 5, so index 2 is not code 2.
    f.Option1[2]->setValue(true);
    // Both figures lie inside the limits tested above, 0 to 1 and 0 to 100, so the card can now be
    // saved.
    f.txtta[13]->setText("0,4");
    f.txtta[14]->setText("45");
    clearMessages();
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("BAD", "drt_art").toString(), "3");
    EXPECT_DOUBLE_EQ(field("BAD", "ta13_art").toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(field("BAD", "ta14_art").toDouble(), 45);
}
