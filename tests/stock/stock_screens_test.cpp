#include "stock_testdata.h"

#include "data/textforms.h"
#include "platform/ui/dispatch.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "stock/FRS_visubl.h"
#include "stock/XA_stkedt.h"
#include "stock/XA_stkges.h"
#include "stock/forms.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class StockScreens : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        stock::registerForms();
        vb::setToday(QDate(2026, 12, 17));
        insert(*zendaro, "strfournis", {{"fou_cod", "000012"}, {"fou_nom", "BRASSERIE"}});
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        StockFixture::TearDown();
    }
    XA_stkges& open(const QString& edition, const QString& mode = "N") {
        setEdition(edition);
        gl_stk_bl = mode;
        return ui::forms::show<XA_stkges>();
    }
    // Starts a new movement of the article (colour 000) and kind typed.
    void startEntry(XA_stkges& f, const QString& ref, const QString& kind) {
        f.cmdajout->click();
        f.txtref->setText(ref);
        f.txtcol->setText("000");
        f.txtcol_LostFocus();
        f.txteta->setText(kind);
        f.txteta_LostFocus();
    }
    // Types an entry of 2 at 1 without ever leaving the colour box, so no
    // look-up runs before the validation.
    void typeWithoutLeavingTheColour(XA_stkges& f, const QString& ref) {
        f.cmdajout->click();
        f.txtref->setText(ref);
        f.txtcol->setText("000");
        f.txteta->setText("E");
        f.txtqte->setText("2");
        f.txtpri->setText("1");
        f.Combo1->setCurrentIndex(0);
    }
    // Types a movement on the entry and posts it.
    void enter(XA_stkges& f, const QString& ref, const QString& kind, const QString& qty, const QString& price,
               const QString& date = "17/12/2026") {
        startEntry(f, ref, kind);
        f.txtqte->setText(qty);
        f.txtpri->setText(price);
        f.mskdatstk->setText(date);
        f.Combo1->setCurrentIndex(0);
        f.cmdValide->click();
    }
};

TEST_F(StockScreens, EntryPostedFromTheScreenThenDeleted) {
    addArticle("A1", "000", 10, 0, 0, 2.0, {{"dpr_eur", 3.5}});
    XA_stkges& f = open("XA");
    EXPECT_TRUE(f.DBGrid6->isVisible());
    EXPECT_FALSE(f.DBGrid4->isVisible());
    EXPECT_FALSE(f.Frame30->isVisible());
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_EQ(f.mskdatstk->Text(), "17/12/2026");

    f.cmdajout->click();
    EXPECT_EQ(gl_ajout_stk, vbTrue);
    EXPECT_TRUE(f.Frame3->isVisible());
    f.txtref->setText("a1");
    f.txtcol->setText("000");
    f.txtcol_LostFocus();
    EXPECT_EQ(f.txtref->Text(), "A1");
    EXPECT_FALSE(f.txtref->isEnabled());
    EXPECT_EQ(f.Label6->Caption(), "Stock actuel : 10");
    EXPECT_EQ(f.txtpri->Text(), "3,5");
    f.txteta->setText("e");
    f.txteta_LostFocus();
    EXPECT_EQ(f.txteta->Text(), "E");
    f.txtqte->setText("2,50");
    f.txtqte_LostFocus();
    EXPECT_EQ(f.txtqte->Text(), "2,50");
    f.txtpri->setText("4");
    f.cmdValide->click();
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 2.5);
    EXPECT_EQ(gl_ajout_stk, vbFalse);
    EXPECT_FALSE(f.Frame3->isVisible());
    ASSERT_EQ(f.DBGrid6->rowCount(), 1);
    EXPECT_EQ(f.DBGrid6->cell(0, 2), "000012");
    EXPECT_EQ(stocks->scalar("select fou_stk from strmvtstk").toString(), "000012");

    // No: nothing changes.
    answer({ui::vbNo});
    f.DBGrid6->setRow(0);
    f.cmdsupprime->click();
    EXPECT_EQ(movements(), 1);
    answer({ui::vbYes});
    f.DBGrid6->setRow(0);
    f.cmdsupprime->click();
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 0);
    EXPECT_EQ(f.DBGrid6->rowCount(), 0);
    // An empty list: the button does nothing.
    clearMessages();
    f.cmdsupprime->click();
    EXPECT_TRUE(messages().empty());
}

// Another workstation deletes the movement the list shows and posts a new
// one, which takes the same place in the journal (rowid and number): a
// delete from the list does not remove that new movement, and says the
// movement is gone; one deleted and not replaced is said gone too.
TEST_F(StockScreens, DeleteOfAMovementGoneMeanwhileKeepsTheOneThatTookItsPlace) {
    addArticle("A1", "000", 10, 0, 0, 2.0);
    XA_stkges& f = open("XA");
    enter(f, "A1", "E", "2", "3");
    ASSERT_EQ(f.DBGrid6->rowCount(), 1);
    EXPECT_EQ(f.DBGrid6->cell(0, 4), "2");

    // the other workstation
    const stock::PostingRules rules = stock::postingRules("XA", false);
    stock::MovementRow shown{stocks->scalar("select id_stk from strmvtstk").toLongLong(), "A1", "000", "E", "17/12/2026",
                             "", 2, vb::Money::parse("3").value()};
    const qint64 rowid = stocks->scalar("select rowid from strmvtstk").toLongLong();
    ASSERT_EQ(stock::deleteMovement(dataDir(), shown, false).outcome, stock::DeleteOutcome::Deleted);
    stock::Movement other;
    other.ref = "A1";
    other.col = "000";
    other.kind = stock::Kind::Entry;
    other.qty = 5;
    other.price = vb::Money::parse("4").value();
    other.date = "17/12/2026";
    stock::postMovement(dataDir(), other, rules);
    ASSERT_EQ(stocks->scalar("select rowid from strmvtstk").toLongLong(), rowid);
    ASSERT_EQ(stocks->scalar("select id_stk from strmvtstk").toLongLong(), shown.id);

    answer({ui::vbYes});
    clearMessages();
    f.DBGrid6->setRow(0);
    f.cmdsupprime->click();
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(stocks->scalar("select qte_stk from strmvtstk").toDouble(), 5);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 5);
    EXPECT_EQ(lastMessage(), stock::notFoundText());
    // the list now shows the new movement
    ASSERT_EQ(f.DBGrid6->rowCount(), 1);
    EXPECT_EQ(f.DBGrid6->cell(0, 4), "5");

    // gone and not replaced
    stocks->execute("delete from strmvtstk");
    clearMessages();
    answer({ui::vbYes});
    f.DBGrid6->setRow(0);
    f.cmdsupprime->click();
    EXPECT_EQ(lastMessage(), stock::notFoundText());
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 5);
}

TEST_F(StockScreens, RefusalsOfTheEntry) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    enter(f, "A1", "E", "2", "1", "18/12/2026");
    EXPECT_EQ(lastMessage(), "date invalide");
    EXPECT_EQ(movements(), 0);
    f.cmdAnnule->click();
    enter(f, "A1", "E", "0", "1");
    EXPECT_EQ(lastMessage(), " quantité obligatoire");
    f.cmdAnnule->click();
    enter(f, "A1", "", "2", "1");
    EXPECT_EQ(lastMessage(), " Etat du mouvement incorrecte");
    f.cmdAnnule->click();
    f.cmdajout->click();
    f.txtref->setText("NONE");
    f.txtcol->setText("000");
    f.txtcol_LostFocus();
    EXPECT_EQ(lastMessage(), " cette référence n'existe pas");
    EXPECT_EQ(f.txtref->Text(), "0000000000000");
    f.txteta->setText("X");
    f.txteta_LostFocus();
    EXPECT_EQ(lastMessage(), "Taper E ou S ou I !!");
    f.txtqte->setText("-2");
    f.txtqte_LostFocus();
    EXPECT_EQ(lastMessage(), "Taper une valeur positive !!");
    EXPECT_EQ(f.txtqte->Text(), "");
    f.mskdatstk->setText("");
    f.mskdatstk_LostFocus();
    EXPECT_EQ(lastMessage(), "date invalide");
    EXPECT_EQ(movements(), 0);
}

// Letters typed in the quantity or the price are said, and stay in the box to
// be mended (the price is not silently made 0, the quantity not emptied);
// the posting refuses them and writes nothing. An empty quantity still
// passes silently back into its box.
TEST_F(StockScreens, LettersInTheQuantityOrThePriceAreSaidAndKept) {
    addArticle("A1", "000", 10, 0, 0, 2.0);
    XA_stkges& f = open("XA");
    startEntry(f, "A1", "E");
    f.txtqte->setText("12abc");
    clearMessages();
    f.txtqte_LostFocus();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("La quantité « 12abc » n'est pas un nombre."));
    EXPECT_EQ(f.txtqte->Text(), "12abc");
    f.txtqte->setText("");
    clearMessages();
    f.txtqte_LostFocus();
    EXPECT_TRUE(messages().empty());
    f.txtqte->setText("5");
    f.txtqte_LostFocus();
    f.txtpri->setText("3,5O");   // a letter O for a zero
    clearMessages();
    f.txtpri_LostFocus();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Le prix « 3,5O » n'est pas un nombre."));
    EXPECT_EQ(f.txtpri->Text(), "3,5O");
    clearMessages();
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), " prix incorrect");
    EXPECT_EQ(movements(), 0);
    EXPECT_DOUBLE_EQ(article("A1", "pri_eur").toDouble(), 2);
}

// A reference typed and validated without leaving its colour box is looked
// up again: one of no article (or none typed) is refused with the look-up's
// message and nothing is posted.
TEST_F(StockScreens, AReferenceOfNoArticleValidatedAtOnceIsRefused) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    for (const char* ref : {"NONE", ""}) {
        SCOPED_TRACE(ref);
        typeWithoutLeavingTheColour(f, ref);
        clearMessages();
        f.cmdValide->click();
        EXPECT_EQ(lastMessage(), " cette référence n'existe pas");
        EXPECT_EQ(movements(), 0);
        EXPECT_TRUE(f.Frame3->isVisible());
        f.cmdAnnule->click();
    }
    enter(f, "A1", "E", "2", "1");
    EXPECT_EQ(movements(), 1);
}

// A reference typed in lower case and validated at once is posted as the
// look-up finds it, in upper case: the movement is the article's and moves
// its stock.
TEST_F(StockScreens, AReferenceValidatedAtOnceIsPostedInUpperCase) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    typeWithoutLeavingTheColour(f, "a1");
    clearMessages();
    f.cmdValide->click();
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(movements(), 1);
    EXPECT_EQ(stocks->scalar("select ref_stk from strmvtstk").toString(), "A1");
    EXPECT_DOUBLE_EQ(article("A1", "stk2_art").toDouble(), 2);
}

// The supplier's name goes with its code: a supplier chosen, then replaced by
// an unknown code or emptied, leaves no name behind for the movement posted.
TEST_F(StockScreens, ASupplierRefusedOrEmptiedTakesItsNameWithIt) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    for (const QString& typed : {QStringLiteral("000077"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        stocks->execute("delete from strmvtstk");
        startEntry(f, "A1", "E");
        f.txtqte->setText("2");
        f.txtpri->setText("1");
        f.Combo1->setCurrentIndex(0);
        f.Combo1_LostFocus();
        EXPECT_EQ(f.txtfou->Text(), "000012");
        f.Combo1->setText(typed);
        clearMessages();
        f.cmdValide->click();
        ASSERT_EQ(movements(), 1);
        EXPECT_EQ(stocks->scalar("select coalesce(fou_stk, '') from strmvtstk").toString(), "");
        EXPECT_EQ(stocks->scalar("select coalesce(nom_stk, '') from strmvtstk").toString(), "");
        EXPECT_EQ(zendaro->scalar("select count(*) from strfouach").toInt(), 0);
    }
}

// A quantity is what a quantity box holds, a price what an amount box holds:
// beyond, the movement is refused with the box's message and nothing is
// posted; the neighbour at the bound is posted.
TEST_F(StockScreens, AQuantityBeyondItsBoundIsRefused) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    enter(f, "A1", "E", "12345678", "1");
    EXPECT_EQ(lastMessage(), QString::fromUtf8("La quantité « 12345678 » est hors des limites : de 0 à 9 999 999."));
    EXPECT_EQ(movements(), 0);
    EXPECT_TRUE(f.Frame3->isVisible());   // the entry stays as typed
    EXPECT_EQ(f.txtqte->Text(), "12345678");
    f.txtqte->setText("12345678");
    f.txtqte_LostFocus();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("La quantité « 12345678 » est hors des limites : de 0 à 9 999 999."));
    EXPECT_EQ(f.txtqte->Text(), "12345678");
    f.cmdAnnule->click();
    enter(f, "A1", "E", "9999999", "1");
    EXPECT_EQ(movements(), 1);
    EXPECT_DOUBLE_EQ(article("A1", "stk2_art").toDouble(), 9999999);

    // the price likewise, within what an amount holds
    enter(f, "A1", "E", "1", "12345678901");
    EXPECT_EQ(lastMessage(),
              QString::fromUtf8("Le prix « 12345678901 » est hors des limites : de -999 999 999,99 à 999 999 999,99."));
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(f.txtpri->Text(), "12345678901");
    f.cmdAnnule->click();
    enter(f, "A1", "E", "1", "999999999,99");
    EXPECT_EQ(movements(), 2);
    EXPECT_DOUBLE_EQ(article("A1", "dpr_eur").toDouble(), 999999999.99);
}

TEST_F(StockScreens, ListSelectionAndInventoryNotice) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    addArticle("B1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    enter(f, "A1", "I", "7", "0");
    EXPECT_EQ(lastMessage(), "Veuillez faire un recalcul de stock");
    enter(f, "B1", "S", "1", "");
    EXPECT_EQ(f.DBGrid6->rowCount(), 2);
    f.selref->setText("B");
    EXPECT_EQ(f.DBGrid6->rowCount(), 1);
    EXPECT_NE(gl_req_sql.indexOf("'B'"), -1);
    f.selref->setText("");
    f.Option2[1]->setValue(true);
    ASSERT_EQ(f.DBGrid6->rowCount(), 1);
    EXPECT_EQ(f.DBGrid6->cell(0, 0), "A1");
    f.selref->setText("O'");
    EXPECT_EQ(f.DBGrid6->rowCount(), 0);
}

TEST_F(StockScreens, VkDepotFrameAndCustomerDepot) {
    insert(*zendaro, "strclient", {{"clt_cod", "000123"}, {"clt_nom", "GARAGE"}, {"clt_vil", "PAU"}});
    addArticle("A1", "000", 0, 0, 0, 1.0);
    gl_uti = "45";
    XA_stkges& f = open("VK");
    EXPECT_TRUE(f.DBGrid4->isVisible());
    EXPECT_EQ(f.Combo10->ListCount(), 2);
    EXPECT_EQ(f.Combo10->List(1), "999999 # Client inconnu");
    f.cmdajout->click();
    EXPECT_TRUE(f.Option1[3]->value());   // IVRENE for user 45
    f.cmdAnnule->click();
    enter(f, "A1", "E", "2", "1");
    EXPECT_EQ(zendaro->scalar("select dep_ent from strdepot where dep_dep = 'DEP045'").toDouble(), 2);
    f.cmdajout->click();
    f.Option1[2]->setValue(true);
    EXPECT_TRUE(f.Combo10->isVisible());
    f.Combo10->setText(f.Combo10->List(0));
    f.Combo10_LostFocus();
    f.txtref->setText("A1");
    f.txtcol->setText("000");
    f.txtcol_LostFocus();
    f.txteta->setText("S");
    f.txtqte->setText("1");
    f.cmdValide->click();
    EXPECT_EQ(stocks->scalar("select count(*) from strmvtstk where dep_stk = '000123'").toInt(), 1);
    EXPECT_EQ(zendaro->scalar("select dep_sor from strdepot where dep_dep = '000123'").toDouble(), 1);
    // the movements of the list, with their depot, are deleted from it
    for (int left = 1; left >= 0; --left) {
        answer({ui::vbYes});
        f.DBGrid4->setRow(0);
        f.cmdsupprime->click();
        EXPECT_EQ(movements(), left);
    }
    EXPECT_EQ(zendaro->scalar("select dep_sor from strdepot where dep_dep = '000123'").toDouble(), 0);
}

// A customer code typed into the depot's customer list that no customer has
// is refused with its message: no movement, no depot row, the entry kept.
// The list's "unknown customer" row stays a depot of its own.
TEST_F(StockScreens, VkCustomerDepotOfNoCustomerIsRefused) {
    insert(*zendaro, "strclient", {{"clt_cod", "000123"}, {"clt_nom", "GARAGE"}, {"clt_vil", "PAU"}});
    addArticle("A1", "000", 10, 0, 0, 1.0);
    XA_stkges& f = open("VK");
    startEntry(f, "A1", "S");
    f.Option1[2]->setValue(true);
    f.txtqte->setText("3");
    f.Combo10->setText("ZZZZZZ");   // typed, the box not left
    clearMessages();
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), stock::unknownCustomerDepotText("ZZZZZZ"));
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(zendaro->scalar("select count(*) from strdepot").toInt(), 0);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select stk3_art from strarticle where ref_art = 'A1'").toDouble(), 0);
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_EQ(f.txtqte->Text(), "3");

    f.Combo10->setText(f.Combo10->List(1));   // "999999 # Client inconnu"
    clearMessages();
    f.cmdValide->click();
    EXPECT_EQ(stocks->scalar("select count(*) from strmvtstk where dep_stk = '999999'").toInt(), 1);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select dep_sor from strdepot where dep_dep = '999999'").toDouble(), 3);
}

// "Pointer" takes the waiting lines the list shows: a month typed that is no
// month empties its box without the list being read again, and the lines of
// the other months, which the list does not show, stay waiting.
TEST_F(StockScreens, GvBulkValidationTakesTheLinesShown) {
    addArticle("B1", "000", 0, 0, 0, 1.0, {{"esb_art", "U"}, {"ta11_art", 1}, {"esa_art", "OK"}, {"dpr_eur", 2.0}});
    addWaiting({{"cle_stk", "201205020001"}, {"eta_stk", "E"}, {"tri_stk", "20120502"}, {"dat_stk", "02/05/2012"},
                {"ref_stk", "B1"}, {"qte_stk", 2}, {"fou_stk", "000012"}, {"frs_ref", "S1"}});
    addWaiting({{"cle_stk", "201206030001"}, {"eta_stk", "E"}, {"tri_stk", "20120603"}, {"dat_stk", "03/06/2012"},
                {"ref_stk", "B1"}, {"qte_stk", 5}, {"fou_stk", "000012"}, {"frs_ref", "S1"}});
    XA_stkges& f = open("GV", "O");
    ASSERT_EQ(f.DBGrid10->rowCount(), 2);
    f.selmm->setText("5");
    f.selmm_LostFocus();
    EXPECT_EQ(f.selmm->Text(), "05");
    ASSERT_EQ(f.DBGrid10->rowCount(), 1);
    f.selmm->setText("mai");
    f.selmm_LostFocus();
    EXPECT_EQ(f.selmm->Text(), "");
    ASSERT_EQ(f.DBGrid10->rowCount(), 1);   // the list as it was
    answer({ui::vbYes});
    f.cmdvalsup->click();
    EXPECT_EQ(frs->scalar("select eta_stk from strmvtstk where cle_stk = '201205020001'").toString(), "X");
    EXPECT_EQ(frs->scalar("select eta_stk from strmvtstk where cle_stk = '201206030001'").toString(), "E");
    EXPECT_EQ(movements(), 1);
    EXPECT_DOUBLE_EQ(article("B1", "stk2_art").toDouble(), 2);
}

TEST_F(StockScreens, GvSupplierNotesTiedAndPosted) {
    addArticle("B1", "000", 0, 0, 0, 1.0, {{"esb_art", "U"}, {"ta11_art", 6}, {"fam_art", "BIE"}, {"esa_art", "OK"},
                                            {"dpr_eur", 2.0}});
    addArticle("B2", "000", 0, 0, 0, 1.0, {{"esb_art", "U"}, {"ta11_art", 12}, {"esa_art", "OK"}, {"lib_art", "EAU"}});
    addWaiting({{"cle_stk", "201204010001"}, {"eta_stk", "E"}, {"tri_stk", "20120401"}, {"dat_stk", "01/04/2012"},
                {"ref_stk", "B1"}, {"qte_stk", 2}, {"fou_stk", "000012"}, {"nom_stk", "BRASSERIE"}, {"frs_ref", "S1"}});
    addWaiting({{"cle_stk", "201204010002"}, {"eta_stk", "E"}, {"tri_stk", "20120401"}, {"dat_stk", "01/04/2012"},
                {"qte_stk", 7}, {"fou_stk", "000012"}, {"frs_ref", "S2"}});
    addWaiting({{"cle_stk", "201203310001"}, {"eta_stk", "E"}, {"tri_stk", "20120331"}, {"qte_stk", 1}});
    XA_stkges& f = open("GV", "O");
    // Opening: the tied line gets 6 × 2 units and its article's family.
    EXPECT_EQ(frs->scalar("select pri_stk from strmvtstk where cle_stk = '201204010001'").toDouble(), 12);
    EXPECT_EQ(frs->scalar("select fam_stk from strmvtstk where cle_stk = '201204010001'").toString(), "BIE");
    EXPECT_TRUE(f.Frame5->isVisible());
    EXPECT_EQ(f.selcode->Text(), "999999");
    ASSERT_EQ(f.DBGrid10->rowCount(), 2);   // the March line is never listed

    // Bulk validation refuses the selection while one line has no own article.
    answer({ui::vbYes});
    f.cmdvalsup->click();
    EXPECT_NE(lastMessage().indexOf("Aucune écriture n'a été pointée"), -1);
    EXPECT_EQ(frs->scalar("select count(*) from strmvtstk where eta_stk = 'X'").toInt(), 0);
    EXPECT_EQ(movements(), 0);

    // The untied line: search B2, tie it (7 packages of 12 = 84), post it.
    f.DBGrid10->setRow(1);
    f.DBGrid10->doubleClickRow(1);
    EXPECT_TRUE(f.Frame6->isVisible());
    f.Txtart->setText("B2");   // one article: picked at once
    EXPECT_EQ(f.Txtart->Text(), "B2");
    f.cmdval_ref_zen->click();
    EXPECT_EQ(frs->scalar("select ref_stk from strmvtstk where cle_stk = '201204010002'").toString(), "B2");
    EXPECT_EQ(frs->scalar("select pri_stk from strmvtstk where cle_stk = '201204010002'").toDouble(), 84);
    EXPECT_EQ(f.txtqte->Text().toDouble(), 84);
    EXPECT_EQ(f.caption(), "Fournisseur : 000012 -- ");
    EXPECT_EQ(f.txtref->Text(), "B2");
    answer({ui::vbNo});   // no retrocession tariffs
    f.txtpri->setText("1");
    f.cmdValide->click();
    EXPECT_EQ(frs->scalar("select eta_stk from strmvtstk where cle_stk = '201204010002'").toString(), "X");
    EXPECT_EQ(article("B2", "stk2_art").toDouble(), 84);
    EXPECT_EQ(f.DBGrid10->rowCount(), 1);

    // Bulk validation of what is left: posted and marked together.
    answer({ui::vbYes});
    f.cmdvalsup->click();
    EXPECT_EQ(frs->scalar("select eta_stk from strmvtstk where cle_stk = '201204010001'").toString(), "X");
    EXPECT_EQ(article("B1", "stk2_art").toDouble(), 12);
    EXPECT_EQ(stocks->scalar("select pri_stk from strmvtstk where ref_stk = 'B1'").toDouble(), 2);
    EXPECT_EQ(f.DBGrid10->rowCount(), 0);
    answer({ui::vbYes});
    f.cmdvalsup->click();
    EXPECT_EQ(lastMessage(), " aucune écriture à pointer");
}

TEST_F(StockScreens, PendingNotesPrintClosesTheScreen) {
    addArticle("B1", "000", 0, 0, 0, 1.0, {{"esb_art", "C"}, {"ta11_art", 0.75}, {"fam_art", "BIE"}});
    addWaiting({{"cle_stk", "K1"}, {"eta_stk", "E"}, {"tri_stk", "20120401"}, {"ref_stk", "B1"}, {"qte_stk", 4},
                {"frs_ref", "S1"}, {"frs_lib", "BLONDE"}});
    XA_stkges& f = open("GV", "O");
    (void)f;
    ui::forms::findTyped<XA_stkges>()->cmdimp_stk->click();
    processEvents();
    const print::Document& d = printer().last();
    EXPECT_NE(d.pageText(1).indexOf("Total Famille : BIE"), -1);
    EXPECT_NE(d.pageText(1).indexOf("3,00"), -1);
    EXPECT_EQ(ui::forms::findTyped<XA_stkges>(), nullptr);
}

TEST_F(StockScreens, BrowseOfAnArticleAndItsPrint) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    for (const char* tri : {"20260101", "20251231"})
        insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "E"}, {"qte_stk", 2},
                                      {"pri_stk", 1.5}, {"tri_stk", tri}, {"dat_stk", data::textFromSortable(tri)}});
    gl_ref_art = "A1";
    gl_col_art = "000";
    gl_inv_art = "20260101";
    setEdition("GV");
    // A run printed before, under its own title.
    printer().setDocumentTitle("Inventaire de fin d'année");
    printer().printAt(0, 0, "x");
    printer().endDoc();
    XA_stkedt& b = ui::forms::show<XA_stkedt>();
    EXPECT_FALSE(b.Frame1->isVisible());
    EXPECT_EQ(b.DBGrid1->rowCount(), 1);   // from the inventory date on
    b.CmdImp->click();
    processEvents();
    const print::Document& d = printer().last();
    EXPECT_EQ(d.title, "Mouvement de Stocks A1 / 000");
    EXPECT_NE(d.pageText(1).indexOf("Mouvement de Stocks A1 / 000"), -1);
    EXPECT_NE(d.pageText(1).indexOf("3,000"), -1);
    EXPECT_EQ(ui::forms::findTyped<XA_stkedt>(), nullptr);
}

TEST_F(StockScreens, BrowseSelectionFrame) {
    for (const char* tri : {"20260101", "20260105", "20260110"})
        insert(*stocks, "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "I"}, {"qte_stk", 1},
                                      {"pri_stk", 0}, {"tri_stk", tri}, {"dat_stk", data::textFromSortable(tri)}});
    gl_ref_art = "";
    XA_stkedt& b = ui::forms::show<XA_stkedt>();
    EXPECT_TRUE(b.Frame1->isVisible());
    b.mskdatdeb->setText("05/01/2026");
    b.mskdatdeb_LostFocus();
    b.mskdatfin->setText("31/02/2026");
    b.mskdatfin_LostFocus();
    EXPECT_EQ(lastMessage(), "date invalide");
    b.cmdok->click();
    EXPECT_FALSE(b.Frame1->isVisible());
    ASSERT_EQ(b.DBGrid1->rowCount(), 2);
    EXPECT_EQ(b.DBGrid1->cell(0, 5), "05/01/2026");
    b.DBGrid1->clickHeading(5);
    EXPECT_EQ(b.DBGrid1->cell(0, 5), "05/01/2026");
    EXPECT_EQ(b.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(StockScreens, SupplierViewOptions) {
    addWaiting({{"cle_stk", "K1"}, {"eta_stk", "E"}, {"tri_stk", "20120501"}, {"fou_stk", "000012"}});
    addWaiting({{"cle_stk", "K2"}, {"eta_stk", "X"}, {"tri_stk", "20120401"}, {"fou_stk", "000013"}});
    setEdition("GV");
    FRS_visubl& v = ui::forms::show<FRS_visubl>();
    EXPECT_EQ(v.DBGrid10->rowCount(), 2);
    v.Option1[2]->setValue(true);
    ASSERT_EQ(v.DBGrid10->rowCount(), 1);
    EXPECT_EQ(v.DBGrid10->cell(0, 15), "K2");
    v.Option1[1]->setValue(true);
    EXPECT_EQ(v.DBGrid10->cell(0, 15), "K1");
    v.Option1[0]->setValue(true);
    v.selmm->setText("5");
    ui::dispatch([&] { v.selmm_LostFocus(); });
    EXPECT_EQ(v.selmm->Text(), "05");
    EXPECT_EQ(v.DBGrid10->rowCount(), 1);
    v.selmm->setText("");
    v.selcode->setText("13");
    ui::dispatch([&] { v.selcode_LostFocus(); });
    EXPECT_EQ(v.selcode->Text(), "000013");
    ASSERT_EQ(v.DBGrid10->rowCount(), 1);
    EXPECT_EQ(v.DBGrid10->cell(0, 15), "K2");
}

// The supplier view reads its lines a page at a time, whatever their number:
// showing it reads the first page, and counts its selection at once only
// when it holds a few pages (a bounded count); else the count comes apart.
TEST_F(StockScreens, SupplierViewReadsItsLinesAPageAtATime) {
    {
        db::Transaction tx(*frs);
        for (int i = 0; i < 450; ++i)
            addWaiting({{"cle_stk", QString("K%1").arg(i, 3, 10, QChar('0'))}, {"eta_stk", "E"}, {"tri_stk", "20120501"},
                        {"fou_stk", "000012"}});
        tx.commit();
    }
    setEdition("GV");
    FRS_visubl& v = ui::forms::show<FRS_visubl>();
    ui::QueryModel* lines = v.DBGrid10->queryModel();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->query()->statementsRun(), 2);
    EXPECT_TRUE(lines->query()->counted());
    EXPECT_EQ(lines->query()->rowCount(), 450);
    // the last line, read by its own page
    EXPECT_TRUE(lines->query()->text(449, lines->query()->fieldIndex("cle_stk")).startsWith("K"));
    EXPECT_LE(lines->query()->statementsRun(), 4);
}

// The article list follows the reference typed; one that cannot be read again
// is reported and hidden rather than left showing the articles of the former
// reference.
TEST_F(StockScreens, ArticleListThatCannotBeReadIsHidden) {
    addArticle("A1", "000", 0, 0, 0, 1.0);
    addArticle("B1", "000", 0, 0, 0, 1.0);
    XA_stkges& f = open("XA");
    f.cmdajout->click();
    f.txtref->setText("B");   // the articles from B on
    ASSERT_TRUE(f.DBGrid1->isVisible());
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    zendaro->execute("alter table strarticle rename to gone");
    clearMessages();
    f.txtref->setText("A");
    EXPECT_TRUE(lastMessage().contains("strarticle")) << lastMessage().toStdString();
    EXPECT_FALSE(f.DBGrid1->isVisible());
    zendaro->execute("alter table gone rename to strarticle");
    f.txtref->setText("B");
    ASSERT_TRUE(f.DBGrid1->isVisible());
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "B1");
}

// A movement being typed is not thrown away by a stray Escape or by the
// window's close button: the question comes first, Annuler keeps the entry as
// typed, Oui posts it, Non drops it. An untouched entry leaves at once.
TEST_F(StockScreens, AMovementBeingTypedIsNotLostOnEscapeOrClose) {
    addArticle("A1", "000", 10, 0, 0, 2.0, {{"dpr_eur", 3.5}});
    XA_stkges& f = open("XA");
    auto escape = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &e);
    };
    auto typeEntry = [&] {
        startEntry(f, "A1", "E");
        f.txtqte->setText("7");
        f.txtcom->setText("livraison du matin");
    };
    auto asked = [&] {
        for (const auto& m : messages())
            if (m.prompt == "Enregistrer les modifications ?" && m.buttons() == ui::vbYesNoCancel) return true;
        return false;
    };

    // nothing typed yet: Escape is the entry's Annuler, without a question
    f.cmdajout->click();
    clearMessages();
    escape();
    EXPECT_FALSE(asked());
    EXPECT_TRUE(ui::forms::isLoaded("XA_stkges"));
    EXPECT_FALSE(f.Frame3->isVisible());

    typeEntry();
    clearMessages();
    answer({ui::vbCancel});
    escape();
    EXPECT_TRUE(asked());
    ASSERT_TRUE(ui::forms::isLoaded("XA_stkges"));
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_EQ(f.txtqte->Text(), "7");
    EXPECT_EQ(f.txtcom->Text(), "livraison du matin");

    clearMessages();
    answer({ui::vbCancel});
    f.close();   // the window's button
    processEvents();
    EXPECT_TRUE(asked());
    ASSERT_TRUE(ui::forms::isLoaded("XA_stkges"));
    EXPECT_EQ(f.txtqte->Text(), "7");
    EXPECT_EQ(movements(), 0);

    // Oui posts the movement typed
    answer({ui::vbYes});
    escape();
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(article("A1", "stk2_art").toDouble(), 7.0);
    EXPECT_TRUE(ui::forms::isLoaded("XA_stkges"));
    EXPECT_FALSE(f.Frame3->isVisible());

    // Non drops it
    typeEntry();
    answer({ui::vbNo});
    escape();
    EXPECT_FALSE(f.Frame3->isVisible());
    EXPECT_EQ(movements(), 1);
}

} // namespace
