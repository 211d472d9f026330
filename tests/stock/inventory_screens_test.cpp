// The recalculation screen and the provisional inventory screen, driven by
// their controls.
#include "stock_testdata.h"

#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "stock/GV_inventaire.h"
#include "stock/XA_stkcal.h"
#include "stock/forms.h"

namespace {

// Drives the stock recalculation forms and the inventory entry form through their controls, then
// checks the messages shown, which frames and buttons are visible, and the rows left in the
// databases. Edition and mode are set before a form is shown, because the form lays itself out
// from them. Setting a text from code moves no focus, so the tests call the LostFocus handlers
// themselves where a user would leave a box. Answers to yes/no questions are queued before the
// click that asks them. Closing is checked after pending events have run.
class CalcScreens : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        stock::registerForms();
        // The inventory screen proposes 1 April of the current year, so the day is pinned to make
        // "01/04/2026" hold whenever the tests run.
        vb::setToday(QDate(2026, 3, 15));
    }
    void TearDown() override {
        // Unloading runs form code: GV_inventaire recalculates its inventory as it closes. The
        // forms therefore go first, while the base fixture still stands.
        ui::forms::unloadAll();
        processEvents();
        // The null date replaces the pinned day, so that 15 March 2026 does not carry over to
        // later tests in the same process.
        vb::setToday(QDate());
        StockFixture::TearDown();
    }
    // Mode "C" shows Frame1 for a recalculation and mode "I" shows Frame2 for a generation; the
    // edition decides which recalculation button is visible. Use the returned reference only while
    // the form is loaded, as a finished run closes it.
    XA_stkcal& openCalc(const QString& edition, const QString& mode) {
        setEdition(edition);
        gl_mode = mode;
        return ui::forms::show<XA_stkcal>();
    }
    // The LostFocus handlers check the texts and store them as year-month-day keys: "01/01/2026"
    // becomes "20260101" in xdate and the end date goes to xdatef. With setText alone the keys
    // would not follow the boxes.
    void range(XA_stkcal& f, const QString& from, const QString& to) {
        f.Mskdeb->setText(from);
        f.Mskdeb_LostFocus();
        f.Mskfin->setText(to);
        f.Mskfin_LostFocus();
    }
    // Writes a movement straight into the stock file, in colour "000" and at price 1. The date
    // goes in as the yyyymmdd key tri_stk, the form the range is stored in; no depot is given.
    void move(const QString& ref, const QString& kind, const QString& tri, double qty) {
        insert(*stocks, "strmvtstk",
               {{"ref_stk", ref}, {"col_stk", "000"}, {"eta_stk", kind}, {"tri_stk", tri}, {"qte_stk", qty},
                {"pri_stk", 1.0}});
    }
};

// The article starts at 9 while its one movement is an entry of 4, so the stock tells what
// happened: 9 means untouched, 4 means rebuilt from the movements.
TEST_F(CalcScreens, RecalculationRefusesAMissingRangeThenRunsAndCloses) {
    addArticle("A", "000", 9, 9, 9, 0.0);
    move("A", "E", "20260301", 4);
    XA_stkcal& f = openCalc("XA", "C");
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_TRUE(f.cmdcalcul->isVisible());
    EXPECT_FALSE(f.Cmdcalpl->isVisible());
    f.cmdcalcul->click();
    EXPECT_EQ(lastMessage(), "saisir une date");
    f.Mskdeb->setText("31/02/2026");
    f.Mskdeb_LostFocus();
    EXPECT_EQ(lastMessage(), "date début non valide");
    // 31 February has the right shape but is not in the calendar; the key then holds eight zeros.
    EXPECT_EQ(f.xdate, "00000000");
    range(f, "01/01/2026", "31/12/2026");
    EXPECT_EQ(f.xdate, "20260101");
    EXPECT_EQ(f.xdatef, "20261231");

    // The value is the reference, a space and the colour. It breaks the run at that article, which
    // must leave the stock at 9 and the form open for another try.
    f.stopAtArticle = "A 000";
    f.cmdcalcul->click();
    EXPECT_EQ(lastMessage(), "Recalcul interrompu : aucun article n'a été modifié.");
    EXPECT_DOUBLE_EQ(article("A", "stk2_art").toDouble(), 9);
    EXPECT_TRUE(ui::forms::isLoaded("XA_stkcal"));

    // Without this the second click would stop at the same article again.
    f.stopAtArticle.clear();
    f.cmdcalcul->click();
    EXPECT_EQ(lastMessage(), "Mise a jour article terminé");
    EXPECT_DOUBLE_EQ(article("A", "stk2_art").toDouble(), 4);
    // The form goes away through the event queue, so isLoaded is asked after the pending events
    // have run.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_stkcal"));
}

// A range typed the wrong way round (start after end) would select nothing
// and leave every article at zero stock: it is refused and nothing is
// changed; a range of one day passes.
TEST_F(CalcScreens, ARangeTheWrongWayRoundChangesNoStock) {
    addArticle("A", "000", 9, 9, 9, 0.0);
    move("A", "E", "20260301", 4);
    // XA shows cmdcalcul and GV shows Cmdcalpl, so the click below goes to whichever button is
    // visible. VK is tried here on XA_stkcal too; its own form VK_stkcal has separate tests
    // further down.
    for (const char* edition : {"XA", "VK", "GV"}) {
        XA_stkcal& f = openCalc(edition, "C");
        range(f, "31/12/2026", "01/01/2026");
        // Drops whatever the date boxes may have said, so the refusal checked below comes from the
        // click.
        clearMessages();
        (f.cmdcalcul->isVisible() ? f.cmdcalcul : f.Cmdcalpl)->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8("La date de début est après la date de fin : aucun stock n'a été "
                                                   "recalculé."))
            << edition;
        EXPECT_DOUBLE_EQ(article("A", "stk2_art").toDouble(), 9) << edition;
        EXPECT_TRUE(ui::forms::isLoaded("XA_stkcal")) << edition;
        // A refused run leaves the form loaded; it is removed so that the next edition starts on a
        // fresh one.
        ui::forms::unloadAll();
        processEvents();
    }
    XA_stkcal& f = openCalc("XA", "C");
    // The movement is dated 20260301, equal to both ends of this range. It is counted, 9 becoming
    // 4, so both bounds are inclusive.
    range(f, "01/03/2026", "01/03/2026");
    f.cmdcalcul->click();
    EXPECT_EQ(lastMessage(), "Mise a jour article terminé");
    EXPECT_DOUBLE_EQ(article("A", "stk2_art").toDouble(), 4);
}

TEST_F(CalcScreens, BeverageRecalculationShowsTheInvoiceCountsAfterTheRun) {
    addArticle("V", "000", 0, 0, 0, 0.0);
    // In this edition the sale is read from the invoice lines in vente.mdb: the test writes no
    // stock movement, yet the 3 units sold must reach stk3_art.
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    insert(*vente, "strfaclig",
           {{"fac_no", "000001"}, {"fac_lg", "001"}, {"fac_art", "V"}, {"fac_cok", "000"}, {"fac_dat", "20260302"},
            {"fac_qtel", 3.0}});
    XA_stkcal& f = openCalc("GV", "C");
    EXPECT_TRUE(f.Cmdcalpl->isVisible());
    EXPECT_FALSE(f.cmdcalcul->isVisible());
    range(f, "01/01/2026", "31/12/2026");
    clearMessages();
    f.Cmdcalpl->click();
    // Exactly two messages, in this order: the number of invoice lines read, with no space before
    // its text, then the end of the run.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "1lignes facture");
    EXPECT_EQ(messages()[1].prompt, "Recalcul terminé");
    EXPECT_DOUBLE_EQ(article("V", "stk3_art").toDouble(), 3);
}

TEST_F(CalcScreens, GenerationAsksThenWritesAndTellsToRecalculate) {
    addArticle("A", "000", 5, 0, 0, 0.0);
    XA_stkcal& f = openCalc("XA", "I");
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_TRUE(f.Frame2->isVisible());
    f.cmdval->click();
    EXPECT_EQ(lastMessage(), "saisir une date");
    f.mskdatinv->setText("32/01/2026");
    f.mskdatinv_LostFocus();
    EXPECT_EQ(lastMessage(), "date non valide");
    f.mskdatinv->setText("01/04/2026");
    f.mskdatinv_LostFocus();
    clearMessages();
    // The answer must be waiting before the click, which asks its question while it runs. One is
    // enough for three messages: the first is a yes/no question, the others are statements.
    answer({ui::vbYes});
    f.cmdval->click();
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].prompt, "Voulez-vous générer des écritures d'inventaire au 01/04/2026 ? ");
    EXPECT_EQ(messages()[0].style, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(messages()[1].prompt, "génération inventaire terminée");
    EXPECT_EQ(messages()[2].prompt, "Vous devez faire un reclacul du stock à partir de ce nouvel inventaire");
    // The article in stock gives one inventory movement; the same count after the second
    // generation shows that No added nothing.
    EXPECT_EQ(movements(), 1);
    // The finished generation closes the form, so f is not used past this point and the second
    // generation opens its own.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_stkcal"));

    // A second generation at that date says it replaces the first; No writes nothing.
    XA_stkcal& g = openCalc("XA", "I");
    g.mskdatinv->setText("01/04/2026");
    g.mskdatinv_LostFocus();
    clearMessages();
    answer({ui::vbNo});
    g.cmdval->click();
    // Answering No still ends with a closing message, so the movement count, not the text, proves
    // that nothing was written.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].prompt.startsWith("Des écritures d'inventaire ont déjà été générées au 01/04/2026"));
    EXPECT_EQ(messages()[1].prompt, "Traitement terminé");
    EXPECT_EQ(movements(), 1);
}

// ---------------------------------------------------------------- provisional inventory

class InventoryScreen : public CalcScreens {
protected:
    GV_inventaire& openInventory() {
        setEdition("GV");
        return ui::forms::show<GV_inventaire>();
    }
    // Counts the rows of all dates, transferred or not, through a database opened for the call, so
    // it reads what the screen has stored and not what its list shows.
    int lines() {
        return db::Database::open(dataDir() + "inventaire.mdb")->scalar("select count(*) from strinventaire").toInt();
    }
};

TEST_F(InventoryScreen, ALineIsCountedInCasesWithItsDepositSavedAndTransferred) {
    // Figures used below: 12 units per case (ta12_art), a deposit of 0.2 per package (ta16_art)
    // and a unit value of 0.4583 (ta17_art).
    addArticle("BIERE", "000", 0, 0, 0, 0.0,
               {{"lib_art", "Bière blonde"}, {"uni_art", "B"}, {"ta12_art", 12.0}, {"ta16_art", 0.2},
                {"ta17_art", 0.4583}, {"fac_art", "OUI"}, {"fam_art", "BIE"}, {"dpr_eur", 0.35}});
    // A second article makes the pick depend on the letters typed, not on there being a single
    // article in the file.
    addArticle("CIDRE", "000", 0, 0, 0, 0.0);
    GV_inventaire& f = openInventory();
    EXPECT_EQ(f.Mskfin->Text(), "01/04/2026");   // 1 April of this year, even in March
    EXPECT_FALSE(f.Frame3->isVisible());
    EXPECT_FALSE(f.cmdtransfert->isVisible());
    f.cmdvaldate->click();
    EXPECT_FALSE(f.Mskfin->isEnabled());
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_TRUE(f.cmdtransfert->isVisible());

    f.cmdajout_l->click();
    // Line numbers go up by five: this entry gets "0005" and the next one "0010".
    EXPECT_EQ(f.Txtlg->Text(), "0005");
    EXPECT_EQ(gl_ajout, vbTrue);
    EXPECT_TRUE(f.Frame1->isVisible());
    f.Txtart->setText("bi");   // one article begins so: picked at once
    EXPECT_EQ(f.Txtart->Text(), "BIERE");
    // Leaving the colour box runs the article look-up, which fills in the label and the units per
    // case and brings up Frame2 and Frame4.
    f.Txtcok_LostFocus();
    EXPECT_EQ(f.Txtlib->Text(), "Bière blonde");
    EXPECT_EQ(f.txtcu->Text(), "12");
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_TRUE(f.Frame4->isVisible());
    // The decimal comma is accepted and the count is rounded to whole cases: 2,6 becomes 3, giving
    // 3 x 12 = 36 units and 3 packages.
    f.txtnc->setText("2,6");
    f.txtnc_LostFocus();
    EXPECT_EQ(f.txtnc->Text(), "3");
    EXPECT_EQ(f.txtqc->Text(), "36,00");
    EXPECT_EQ(f.Txtemb->Text(), "3");
    f.cmdvalide_l->click();
    EXPECT_FALSE(f.Frame1->isVisible());
    ASSERT_EQ(lines(), 1);
    auto inv = db::Database::open(dataDir() + "inventaire.mdb");
    db::RecordsetPtr l = db::Recordset::open(inv, "select * from strinventaire");
    EXPECT_EQ(l->text("fac_lg"), "0005");
    EXPECT_EQ(l->text("fac_date"), "01/04/2026");
    // "N" marks a line not yet transferred to the stock; the transfer turns it into "T", which
    // bars deletion.
    EXPECT_EQ(l->text("fac_cpt"), "N");
    EXPECT_DOUBLE_EQ(l->number("fac_qte"), 36);
    // The value is rounded before it is multiplied: 0.4583 becomes 0.458, 36 x 0.458 = 16.488, and
    // the deposit 3 x 0.2 = 0.6 brings the total to 17.088. Multiplying first would give 16.499.
    EXPECT_DOUBLE_EQ(l->number("fac_inv"), 0.458);
    EXPECT_DOUBLE_EQ(l->number("fac_ht"), 16.488);
    EXPECT_DOUBLE_EQ(l->number("fac_ht_con"), 0.6);
    EXPECT_DOUBLE_EQ(l->number("fac_tot"), 17.088);
    EXPECT_EQ(l->text("fac_fam"), "BIE");
    EXPECT_EQ(f.DBGrid2->cell(0, 0), "0005");

    // An unknown article is refused.
    f.cmdajout_l->click();
    EXPECT_EQ(f.Txtlg->Text(), "0010");
    f.Txtart->setText("XYZ");
    f.Txtcok_LostFocus();
    EXPECT_EQ(lastMessage(), "Article inconnu");
    EXPECT_EQ(f.Txtart->Text(), "");
    f.cmdannul_l->click();

    answer({ui::vbYes});
    f.cmdtransfert->click();
    EXPECT_EQ(lastMessage(), "transfert terminé - Veuillez faire un recalcul du stock");
    EXPECT_EQ(movements(), 1);

    // A transferred line cannot be deleted.
    f.DBGrid2->setRow(0);
    // The user confirms, and the deletion is refused all the same, because the line's state
    // overrides the answer.
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_EQ(lastMessage(), "cette ligne d'inventaire est transférée dans vos stocks -Impossible de la supprimer");
    EXPECT_EQ(lines(), 1);
}

// A reference of no article validated without leaving its colour box is
// refused as the colour box refuses it: no line saved.
TEST_F(InventoryScreen, AnUnknownArticleValidatedAtOnceIsRefused) {
    addArticle("CIDRE", "000", 0, 0, 0, 0.0);
    GV_inventaire& f = openInventory();
    f.cmdvaldate->click();
    f.cmdajout_l->click();
    // Txtcok_LostFocus is deliberately not called, so validation has to check the article by
    // itself.
    f.Txtart->setText("XYZ");
    f.Txtqtel->setText("4");
    clearMessages();
    f.cmdvalide_l->click();
    EXPECT_EQ(lastMessage(), "Article inconnu");
    EXPECT_EQ(lines(), 0);
    // The entry stays open after the refusal, which lets the same entry be corrected and validated
    // below without a new cmdajout_l.
    EXPECT_TRUE(f.Frame1->isVisible());
    f.Txtart->setText("CIDRE");
    f.Txtcok_LostFocus();
    f.Txtqtel->setText("4");
    f.cmdvalide_l->click();
    EXPECT_EQ(lines(), 1);
}

// An article validated at once is saved as the look-up finds it: a reference
// typed in lower case is saved in upper case, and a text line picked from
// the list ("TX", which has no look-up) is saved though the file holds no
// article "TX" of colour "000".
TEST_F(InventoryScreen, ALineValidatedAtOnceIsSavedAsTheLookUpFindsIt) {
    addArticle("CIDRE", "000", 0, 0, 0, 0.0);
    addArticle("CIDRE2", "000", 0, 0, 0, 0.0);
    // The article exists under colour "TXT" alone, so a look-up of "TX" in colour "000" would find
    // nothing and refuse the line.
    addArticle("TX", "TXT", 0, 0, 0, 0.0);
    GV_inventaire& f = openInventory();
    f.cmdvaldate->click();
    f.cmdajout_l->click();
    f.Txtart->setText("cidre");   // two articles begin so: nothing picked
    ASSERT_EQ(f.Txtart->Text(), "cidre");
    f.Txtqtel->setText("4");
    clearMessages();
    f.cmdvalide_l->click();
    // Silence means the line was accepted, since a refusal is shown as a message.
    EXPECT_TRUE(messages().empty());
    f.cmdajout_l->click();
    f.Txtart->setText("TX");   // one article: picked, colour "000", no look-up
    ASSERT_EQ(f.Txtcok->Text(), "000");
    f.Txtlib->setText("Carton vide");
    f.Txtqtel->setText("0");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty());
    auto inv = db::Database::open(dataDir() + "inventaire.mdb");
    // Ordering by line number puts the CIDRE line, saved first, ahead of the TX line.
    db::RecordsetPtr l = db::Recordset::open(inv, "select fac_art, fac_cok, fac_qte from strinventaire order by fac_lg");
    ASSERT_FALSE(l->eof());
    EXPECT_EQ(l->text("fac_art"), "CIDRE");
    EXPECT_EQ(l->text("fac_cok"), "000");
    EXPECT_DOUBLE_EQ(l->number("fac_qte"), 4);
    l->moveNext();
    ASSERT_FALSE(l->eof());
    EXPECT_EQ(l->text("fac_art"), "TX");
    EXPECT_EQ(l->text("fac_cok"), "000");
}

// Letters typed in a count box are said and stay in the box, whose focus
// stays; an empty box is refused silently as before.
TEST_F(InventoryScreen, LettersInACountAreSaidAndKept) {
    addArticle("BIERE", "000", 0, 0, 0, 0.0,
               {{"lib_art", "Bière blonde"}, {"uni_art", "B"}, {"ta12_art", 12.0}, {"fac_art", "OUI"}});
    GV_inventaire& f = openInventory();
    f.cmdvaldate->click();
    f.cmdajout_l->click();
    f.Txtart->setText("BIERE");
    f.Txtcok_LostFocus();
    // Pairs a box with the handler that runs on leaving it, so the same checks serve all four
    // count boxes.
    struct Case {
        ui::TextBox* box;
        void (GV_inventaire::*leave)();
    };
    for (const Case& c : {Case{f.txtnc, &GV_inventaire::txtnc_LostFocus}, Case{f.Txtemb, &GV_inventaire::Txtemb_LostFocus},
                          Case{f.txtpemb, &GV_inventaire::txtpemb_LostFocus},
                          Case{f.Txtqtel, &GV_inventaire::Txtqtel_LostFocus}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setText("3x");
        clearMessages();
        (f.*c.leave)();
        EXPECT_EQ(lastMessage(), nonNumericText("3x"));
        EXPECT_EQ(c.box->Text(), "3x");
        // Puts a valid count back, so that the next box is judged on its own text.
        c.box->setText("1");
    }
    f.txtnc->setText("");
    clearMessages();
    f.txtnc_LostFocus();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(lines(), 0);
}

// The list shows line 0005; another workstation deletes it and saves its own
// line, which takes the number 0005. "Supprimer" on the row shown says so and
// deletes nothing.
TEST_F(InventoryScreen, DeletingALineAnotherWorkstationReplacedKeepsItsLine) {
    GV_inventaire& f = openInventory();
    f.Mskfin->setText("01/04/2011");
    f.cmdvaldate->click();
    InventoryLine mine;
    mine.ref = "A";
    mine.col = "000";
    mine.quantity = 10;
    mine.date = "01/04/2011";
    // Saving goes past the screen, whose list knows nothing of the new line until it is read
    // again.
    ASSERT_EQ(saveInventoryLine(dataDir(), mine).value_or(""), "0005");
    f.cmdannul_l->click();   // the list read again
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    ASSERT_EQ(f.DBGrid2->cell(0, 1), "A");

    // Called without the line shown, the function deletes by date and number alone, which frees
    // "0005" for the next save.
    ASSERT_EQ(deleteInventoryLine(dataDir(), "01/04/2011", "0005"), LineDeletion::Deleted);
    InventoryLine theirs = mine;
    theirs.ref = "B";
    theirs.quantity = 4;
    ASSERT_EQ(saveInventoryLine(dataDir(), theirs).value_or(""), "0005");

    f.DBGrid2->setRow(0);
    clearMessages();
    answer({ui::vbYes});
    // The list still shows A with 10 while the file holds B with 4 under the same number. The
    // screen must therefore compare the line's content, as the number alone would delete the other
    // workstation's line.
    f.Cmdsupprime_l->click();
    EXPECT_EQ(lastMessage(), goneLineText());
    auto inv = db::Database::open(dataDir() + "inventaire.mdb");
    EXPECT_EQ(inv->scalar("select fac_art from strinventaire where fac_lg = '0005'").toString(), "B");
}

TEST_F(InventoryScreen, ClosingRecalculatesAndAnEmptyDatePrintsNothing) {
    GV_inventaire& f = openInventory();
    f.Mskfin->setText("01/04/2011");
    f.cmdvaldate->click();
    clearMessages();
    f.CmdImp->click();
    EXPECT_EQ(lastMessage(), "Aucune ligne d'inventaire au 01/04/2011 : rien à imprimer.");
    EXPECT_EQ(printer().documents().size(), 0u);
    auto inv = db::Database::open(dataDir() + "inventaire.mdb");
    // The row is written without fac_ht, fac_tot and fac_fam, so the values found at the end were
    // worked out by the screen.
    insert(*inv, "strinventaire",
           {{"fac_lg", "0005"}, {"fac_art", "A"}, {"fac_date", "01/04/2011"}, {"fac_qte", 3.0}, {"fac_inv", 2.5},
            {"fac_ht_con", 1.2}, {"fac_cpt", "T"}});
    f.CmdImp->click();
    ASSERT_EQ(printer().documents().size(), 1u);
    // The heading names the eve of the inventory date: 01/04/2011 is printed as the stock at 31
    // March.
    EXPECT_TRUE(printer().last().contains("Inventaire au 31 Mars 2011 - Famille : sans famille"));
    clearMessages();
    // Closing the screen recalculates the lines of its date, even a transferred one: 3 x 2.5 =
    // 7.5, plus the deposit 1.2, gives 8.7, and the missing family becomes "000".
    ui::forms::unload("GV_inventaire");
    EXPECT_EQ(lastMessage(), "recalcul terminé");
    EXPECT_DOUBLE_EQ(inv->scalar("select fac_tot from strinventaire").toDouble(), 8.7);
    EXPECT_EQ(inv->scalar("select fac_fam from strinventaire").toString(), "000");
}

} // namespace

namespace {

TEST_F(CalcScreens, DepotRecalculationRebuildsTheDepotsThenTheArticlesAndCloses) {
    addArticle("A", "000", 9, 9, 9, 0.0);
    // Inserted by hand because move() sets no depot, and the depot is what this run groups by.
    insert(*stocks, "strmvtstk",
           {{"ref_stk", "A"}, {"col_stk", "000"}, {"dep_stk", "DEP045"}, {"eta_stk", "E"}, {"tri_stk", "20260301"},
            {"qte_stk", 4.0}, {"pri_stk", 2.0}});
    setEdition("VK");
    gl_mode = "C";
    // VK_stkcal is handled through its base XA_stkcal; openCalc() cannot serve here since it shows
    // the base form.
    XA_stkcal& f = ui::forms::show<VK_stkcal>();
    EXPECT_EQ(f.objectName(), "VK_stkcal");
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_TRUE(f.cmdcalcul->isVisible());
    EXPECT_EQ(f.findChild<QLabel*>("Label1")->text(), "Recalcul des quantités en stock/dépôt à partir :");
    f.cmdcalcul->click();
    EXPECT_EQ(lastMessage(), "saisir une date");
    f.Mskfin->setText("31/02/2026");
    f.Mskfin_LostFocus();
    EXPECT_EQ(lastMessage(), "date fin non valide");
    range(f, "01/01/2026", "31/12/2026");
    f.cmdcalcul->click();
    EXPECT_EQ(lastMessage(), "Mise a jour des stocks terminé");
    // The test prepares no strdepot row for DEP045: the run has to bring the 4 units there, and
    // the article then follows from 9 to 4.
    EXPECT_DOUBLE_EQ(zendaro->scalar("select dep_stk from strdepot where dep_ref = 'A' and dep_dep = 'DEP045'").toDouble(), 4);
    EXPECT_DOUBLE_EQ(article("A", "stk2_art").toDouble(), 4);
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("VK_stkcal"));
}

TEST_F(CalcScreens, DepotInventoryRefusesNoDateAndADateAlreadyGeneratedAndNoWritesNothing) {
    insert(*zendaro, "strdepot", {{"dep_ref", "A"}, {"dep_col", "000"}, {"dep_dep", "DEP049"}, {"dep_stk", 3.0}});
    setEdition("VK");
    gl_mode = "I";
    // A pointer, because the form is shown three times and a reference could not be moved to the
    // new one.
    XA_stkcal* f = &ui::forms::show<VK_stkcal>();
    EXPECT_TRUE(f->Frame2->isVisible());
    f->cmdval->click();
    EXPECT_EQ(lastMessage(), "saisir une date");
    EXPECT_EQ(movements(), 0);
    f->mskdatinv->setText("01/04/2026");
    f->mskdatinv_LostFocus();
    clearMessages();
    answer({ui::vbNo});
    f->cmdval->click();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "Voulez-vous générer des écritures d'inventaire au 01/04/2026 ? ");
    // After No, the closing message must not claim a recalculation.
    EXPECT_NE(messages()[1].prompt, "Recalcul terminé");
    EXPECT_EQ(movements(), 0);
    processEvents();

    f = &ui::forms::show<VK_stkcal>();
    f->mskdatinv->setText("01/04/2026");
    f->mskdatinv_LostFocus();
    answer({ui::vbYes});
    f->cmdval->click();
    EXPECT_EQ(lastMessage(), "Vous devez faire un reclacul du stock à partir de ce nouvel inventaire");
    EXPECT_EQ(movements(), 1);
    processEvents();
    f = &ui::forms::show<VK_stkcal>();
    f->mskdatinv->setText("01/04/2026");
    f->mskdatinv_LostFocus();
    clearMessages();
    // No answer is queued, since VK_stkcal refuses a date already generated without asking.
    // XA_stkcal differs: it asks whether to replace the earlier entries.
    f->cmdval->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "Les écritures d'inventaire au 01/04/2026 ont déjà été générées : elles ne sont "
                                     "pas générées une seconde fois.");
    EXPECT_EQ(movements(), 1);
}

} // namespace
