// The beverage edition's free-goods, rebate, standard-order and quick-order
// screens, driven by their controls.
#include "support/fixture.h"
#include "support/print_dialog.h"
#include "support/rows.h"

#include "documents/GV_cdesaisie.h"
#include "documents/GV_cdetyp.h"
#include "documents/GV_d4.h"
#include "documents/core/free_goods.h"
#include "documents/core/hecto_rebates.h"
#include "statistics/worktable.h"
#include "documents/GV_gratuite.h"
#include "documents/forms.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QGroupBox>

using testing_support::addRow;

namespace {

// Drives four screens of the beverage edition, free goods, standard order, quick order and
// rebates, by typing into and clicking their controls, then checks the messages shown, the grids
// and the rows left in the database files. SetUp selects the edition, registers the forms and
// seeds two customers and one article, which the tests extend with rows of their own. Replies to
// questions are queued with answer() before the click that asks them. Forms and tests meet in the
// files under dataDir(), so a value typed on a screen is checked by a query on the shared handles.
class BeverageScreens : public testing_support::AppFixture {
protected:
    // The base fixture comes first because dataDir() and the files opened below are used through
    // it. The edition and the form registration must be in place before a test shows a screen, and
    // today is pinned so that results do not depend on the day of the run.
    void SetUp() override {
        AppFixture::SetUp();
        setEdition("GV");
        documents::registerForms();
        vb::setToday(QDate(2026, 3, 16));
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        vente = db::Database::open(dataDir() + "vente.mdb");
        typecde = db::Database::open(dataDir() + "typecde.mdb");
        // ALPHA carries clt_d4 "T" and BETA, below, "N": the rebate screen is expected to list
        // ALPHA alone. The memo text must reappear in the quick order once the customer is chosen.
        addRow(*zendaro, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "ALPHA"}, {"clt_vil", "PARIS"}, {"clt_gra", "O"},
                                       {"clt_tar", "1"}, {"clt_d4", "T"}, {"clt_memo", "Sonner deux fois"}});
        addRow(*zendaro, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "BETA"}, {"clt_vil", "LYON"}, {"clt_d4", "N"}});
        // RIC is sold by the unit (uni_art "A"), so it accepts fractions where an article with "C"
        // does not. Its stk3_art starts at 0, which lets a transfer's effect on the stock be read
        // directly.
        addRow(*zendaro, "strarticle", {{"ref_art", "RIC"}, {"col_art", "000"}, {"lib_art", "Ricard"}, {"ta1_eur", 20.0},
                                        {"pri_eur", 12.0}, {"uni_art", "A"}, {"ta11_art", 1}, {"stat1_art", "1"},
                                        {"stat2_art", "1"}, {"stk3_art", 0}});
    }
    // The dialog script goes first, since it may hold references to a finished test's locals.
    // Forms are unloaded and pending events run while the databases are still open; only then are
    // the handles released and the base fixture torn down.
    void TearDown() override {
        shell::setPrinterDialogScript({});
        ui::forms::unloadAll();
        processEvents();
        zendaro.reset();
        vente.reset();
        typecde.reset();
        AppFixture::TearDown();
    }
    // Adds one sold line, for customer 000001 and article RIC in family APE/ANI; only number,
    // line, date and quantity vary. dat is yyyymmdd text. With fac_cl at 1.0 a unit counts as one
    // litre in the rebates: a quantity of 50 makes 0,5 hl.
    void invoiceLine(const QString& no, const QString& lg, const QString& dat, double qty) {
        addRow(*vente, "strfaclig", {{"fac_no", no}, {"fac_lg", lg}, {"fac_cde", "000001"}, {"fac_art", "RIC"},
                                     {"fac_cok", "000"}, {"fac_lib", "Ricard"}, {"fac_dat", dat}, {"fac_qtel", qty},
                                     {"fac_pv", 20.0}, {"fac_fam", "APE"}, {"fac_sfam", "ANI"}, {"fac_cl", 1.0}});
    }
    db::DatabasePtr zendaro, vente, typecde;
};

// Runs the screen twice. The first pass shows how the dates are corrected and ends on an invalid
// one, which closes the form; the second computes a full year, prints the statement and checks
// what is carried into the history.
TEST_F(BeverageScreens, FreeGoodsPeriodChecksThenComputeAndPrint) {
    auto& f = ui::forms::show<GV_gratuite>();
    EXPECT_EQ(f.windowTitle(), "Calcul des gratuités");
    EXPECT_EQ(f.Mskdeb->Text(), "01/01/____");
    EXPECT_FALSE(f.FrmVisu->isVisible());
    f.Mskdeb->setText("15/06/2011");
    // LostFocus is called by hand because setText alone does not move the focus. Whatever day and
    // month were typed, the start becomes 1 January of that year, and the year is copied into the
    // end date.
    f.Mskdeb_LostFocus();
    EXPECT_EQ(f.Mskdeb->Text(), "01/01/2011");
    EXPECT_EQ(f.Mskfin->Text(), "__/__/2011");
    f.Mskfin->setText("30/09/2012");
    // The end keeps its day and month but takes the year of the start, so a period cannot span two
    // years: 30/09/2012 becomes 30/09/2011.
    f.Mskfin_LostFocus();
    EXPECT_EQ(f.Mskfin->Text(), "30/09/2011");
    // Day 00 is set without a LostFocus, so the button's own check has to catch it. The count that
    // follows covers the messages since the start of the test, not just those of this click.
    f.Mskfin->setText("00/01/2011");
    f.cmdValide->click();
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_EQ(lastMessage(), "Opération abandonnée");
    // The form is still unloading when the click returns; isLoaded only turns false once the
    // pending events have run.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("GV_gratuite"));

    invoiceLine("000010", "002", "20101115", 17);
    clearMessages();
    auto& g = ui::forms::show<GV_gratuite>();
    g.Mskdeb->setText("01/01/2010");
    g.Mskdeb_LostFocus();
    g.Mskfin->setText("31/12/2010");
    g.Mskfin_LostFocus();
    // The reply must be queued before the click, as the question is asked inside it. Yes is what
    // sets histo_grat to "O" and makes the later print write the history.
    answer({ui::vbYes});
    g.cmdValide->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Voulez-vous regénérer l'histo gratuité des clients ? ");
    EXPECT_EQ(g.histo_grat, "O");
    EXPECT_TRUE(g.FrmVisu->isVisible());
    EXPECT_FALSE(g.Frame1->isVisible());
    // the statement's dialog proposes a file named after the statement, not
    // after whatever was printed last
    print::Printer().setDocumentTitle("Commande de BETA");
    // The helper runs the click and returns the title the dialog was offered. The click also
    // prints, which is why the statement is then the printer's last document.
    EXPECT_EQ(testing_support::titleOfferedByDialog([&] { g.CmdImp->click(); }),
              "Gratuités du 01/01/2010 au 31/12/2010");
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.pageText(1).contains("Client : ALPHA  (000001)"));
    // The history row is dated 01/01/2011, the start of the year after the computed one: it holds
    // the opening quantity for the next period.
    EXPECT_EQ(db::Database::open(dataDir() + "histograt.mdb")
                  ->scalar("select his_qte from strhisto where his_deb = '01/01/2011'")
                  .toDouble(),
              1);   // 17 bottles of category 1: two free, one in progress
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("GV_gratuite"));
}

// Follows one standard order through its life: the period is checked, the order generated from
// past invoices, its lines viewed, one of them deleted and the rest renumbered. Each stage starts
// from the state the previous one left on the screen.
TEST_F(BeverageScreens, StandardOrderGeneratedViewedPrunedAndRenumbered) {
    invoiceLine("000010", "002", "20260110", 3);
    auto& f = ui::forms::show<GV_cdetyp>();
    EXPECT_TRUE(f.Option1[1]->isChecked());
    // The three attempts differ only in the end date: missing, earlier than the start, then valid.
    // The list of customers appears for the last one only. The invoice line of 10 January falls
    // inside that final period.
    f.Mskdeb->setText("01/01/2026");
    f.cmdok->click();
    EXPECT_EQ(lastMessage(), "date obligatoire");
    f.Mskfin->setText("31/12/2025");
    f.cmdok->click();
    EXPECT_EQ(lastMessage(), "date fin < date début");
    f.Mskfin->setText("31/03/2026");
    f.cmdok->click();
    ASSERT_TRUE(f.DBGrid1->isVisible());
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 1), (QStringList{"ALPHA", "BETA"}));
    // The list was in ascending order, so a click on the code heading turns it round. ALPHA moves
    // from row 0 to row 1, which is why row 1 is opened below.
    f.DBGrid1->clickHeading(0);
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 0), (QStringList{"000002", "000001"}));
    f.DBGrid1->setRow(1);
    answer({ui::vbYes});
    // After the confirmation the order is generated and the screen moves by itself to the viewing
    // option, with DBGrid4 filled.
    f.DBGrid1->doubleClickRow(1);
    EXPECT_EQ(lastMessage(), "Traitement terminé");
    EXPECT_TRUE(f.Option1[2]->isChecked());
    ASSERT_TRUE(f.DBGrid4->isVisible());
    f.DBGrid4->doubleClickRow(0);
    ASSERT_TRUE(f.DBGrid5->isVisible());
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid5, 1), QStringList{"002"});
    answer({ui::vbYes});
    f.DBGrid5->doubleClickRow(0);
    EXPECT_EQ(f.DBGrid5->rowCount(), 0);
    EXPECT_EQ(typecde->scalar("select count(*) from strtyplig").toInt(), 1);   // the blank line stays
    f.Option1[3]->click();
    EXPECT_EQ(lastMessage(), "Traitement terminé");
}

TEST_F(BeverageScreens, QuickOrderEnteredAndTransferred) {
    // the surcharge row is read with each document: the screen opens without it
    zendaro->execute("delete from strparfac where par1_cde = '6'");
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "000"}, {"fac_art", ""}});
    auto& f = ui::forms::show<GV_cdesaisie>();
    EXPECT_EQ(f.Combo1b->itemText(0), "999999 # Choisir un client");
    EXPECT_FALSE(f.DBGrid2->isVisible());
    // A typed code is padded to six digits before it is looked up, so "9" is reported as unknown
    // and left as 000009, while "1" finds 000001. Once a customer is found the box is locked,
    // which ties the entry to that customer.
    f.Txtcde->setText("9");
    f.Txtcde_LostFocus();
    EXPECT_EQ(lastMessage(), "ce code client n'existe pas");
    EXPECT_EQ(f.Txtcde->Text(), "000009");
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    ASSERT_TRUE(f.DBGrid2->isVisible());
    EXPECT_EQ(f.Txtnom->Text(), "ALPHA");
    EXPECT_EQ(f.txtmemo_clt->Text(), "Sonner deux fois");
    EXPECT_FALSE(f.Txtcde->isEnabled());

    // a reference search finding one article adds it at once
    f.Txtart->setText("RI");
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid2, 1), QStringList{"002"});
    EXPECT_EQ(typecde->scalar("select count(*) from strtyplig where fac_lg = '000'").toInt(), 1);
    // "TX" opens the text line
    f.Txtart->setText("TX");
    EXPECT_TRUE(f.Frame3->isVisible());
    f.txtmemo->setPlainText("Livrer le matin");
    f.cmdValide->click();
    EXPECT_FALSE(f.Frame3->isVisible());

    // No stops the transfer after the question, leaving the order open for the edits below. The
    // click has still changed the view to "T", so the full list is asked for again before a row is
    // searched.
    answer({ui::vbNo});
    f.cmdtransfert2->click();   // the text line carries a quantity: no refusal, the question
    ASSERT_EQ(lastMessage(), "Etes-vous sûr de vouloir transférer cette commande en facture ? ");
    EXPECT_EQ(f.aig_visu, "T");
    f.Image2_Click();   // all the lines
    EXPECT_EQ(f.aig_visu, "C");
    // Rows are found by line number because the text line now shares the grid. indexOf gives -1
    // when the line is missing, and the assertion stops the test before that reaches setCell.
    const int row = testing_support::gridColumn(f.DBGrid2, 1).indexOf("002");
    ASSERT_GE(row, 0);
    // Column 5 is the quantity, and an edit is written to the table at once, without a save
    // button.
    f.DBGrid2->setCell(row, 5, "4");
    EXPECT_EQ(typecde->scalar("select fac_qtel from strtyplig where fac_lg = '002'").toDouble(), 4);
    // another workstation changed the line meanwhile: the typed quantity is refused
    typecde->execute("update strtyplig set fac_qtel = 9 where fac_lg = '002'");
    // The grid still holds 4 while the table says 9. The edit is refused because the stored value
    // is no longer the one that was read, so 9 survives and 5 is dropped.
    f.DBGrid2->setCell(testing_support::gridColumn(f.DBGrid2, 1).indexOf("002"), 5, "5");
    EXPECT_EQ(typecde->scalar("select fac_qtel from strtyplig where fac_lg = '002'").toDouble(), 9);
    // Back to 4, the value the refusals below must preserve and the one the stock is compared with
    // after the transfer.
    typecde->execute("update strtyplig set fac_qtel = 4 where fac_lg = '002'");
    // What a quantity cannot be is refused, naming the box; the line keeps 4.
    const struct {
        const char* typed;
        const char* told;
    } refused[] = {
        {"1e3", "La quantité « 1e3 » n'est pas un nombre."},
        {"NaN", "La quantité « NaN » n'est pas un nombre."},
        {"-2", "La quantité « -2 » : un nombre négatif n'est pas permis."},
        {"12,5,5", "La quantité « 12,5,5 » n'est pas un nombre."},
        {"100000", "La quantité doit être un nombre de 0 à 99999."},
    };
    for (const auto& c : refused) {
        clearMessages();
        f.DBGrid2->setCell(testing_support::gridColumn(f.DBGrid2, 1).indexOf("002"), 5, c.typed);
        // Only the beginning is compared, so the message may go on after it. The expected texts
        // are UTF-8 bytes and need fromUtf8 for their accents and quotation marks to match.
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.told))) << c.typed << ": " << lastMessage().toStdString();
        EXPECT_EQ(typecde->scalar("select fac_qtel from strtyplig where fac_lg = '002'").toDouble(), 4) << c.typed;
    }
    // "Réf 2" is typed too: written in capitals; too long a text is refused
    // and the line keeps what it held.
    const int line2 = testing_support::gridColumn(f.DBGrid2, 1).indexOf("002");
    const QString before = typecde->scalar("select fac_cok from strtyplig where fac_lg = '002'").toString();
    // Column 3 is stored in fac_cok. Table and grid are both checked, since a refused text must
    // also disappear from the cell and not just be kept out of the table.
    f.DBGrid2->setCell(line2, 3, "gra");
    EXPECT_EQ(typecde->scalar("select fac_cok from strtyplig where fac_lg = '002'").toString(), "GRA");
    EXPECT_EQ(f.DBGrid2->cell(line2, 3), "GRA");
    f.DBGrid2->setCell(line2, 3, "TROPLONG");
    EXPECT_EQ(typecde->scalar("select fac_cok from strtyplig where fac_lg = '002'").toString(), "GRA");
    EXPECT_EQ(f.DBGrid2->cell(line2, 3), "GRA");
    // Puts back the code the line had at first, so that the transfer below works on the line as it
    // was added.
    f.DBGrid2->setCell(line2, 3, before);
    EXPECT_EQ(typecde->scalar("select fac_cok from strtyplig where fac_lg = '002'").toString(), before);

    // a cancelled printer choice writes nothing and says nothing more
    clearMessages();
    // A script that returns false plays the user cancelling the dialog. The single message
    // expected is the transfer question itself, and no invoice header may exist afterwards.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    answer({ui::vbYes});
    f.cmdtransfert2->click();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(vente->scalar("select count(*) from strfacent").toInt(), 0);

    // a printer failure leaves a whole document and asks for a reprint
    shell::setPrinterDialogScript({});
    // The next send to the printer fails, after a choice of printer that succeeds. The document
    // must already be complete by then, so a failure on paper costs a reprint and not the invoice.
    printer().failNextSend();
    clearMessages();
    answer({ui::vbYes});
    f.cmdtransfert2->click();
    EXPECT_EQ(lastMessage(), "Lancer une réédition de la facture");
    EXPECT_EQ(f.lastDocument, "000001");
    EXPECT_EQ(vente->scalar("select count(*) from strfaclig where fac_no = '000001'").toInt(), 3);
    // The stock counter started at 0 and RIC was ordered by 4, so 4 shows that the quantity was
    // counted once, and that the cancelled attempt added nothing.
    EXPECT_EQ(zendaro->scalar("select stk3_art from strarticle where ref_art = 'RIC'").toDouble(), 4);
    // The transfer leaves no quantity on the standard order. This is what makes the last transfer
    // of this test, for the same customer, find nothing to invoice.
    EXPECT_EQ(typecde->scalar("select count(*) from strtyplig where fac_qtel > 0").toInt(), 0);
    EXPECT_EQ(gl_typ_doc, "FAC");
    EXPECT_TRUE(ui::forms::isLoaded("XA_facges"));
    EXPECT_FALSE(f.cmdtransfert2->isVisible());

    // a new document starts from the customer choice
    f.cmdajout2->click();
    // Starting again unlocks the customer box and hides the lines, undoing what finding a customer
    // did earlier.
    EXPECT_TRUE(f.Txtcde->isEnabled());
    EXPECT_FALSE(f.DBGrid2->isVisible());
    f.Txtcde->setText("000001");
    f.Txtcde_LostFocus();
    clearMessages();
    f.cmdtransfert4->click();
    EXPECT_EQ(lastMessage(), "Aucune quantité n'a été renseignée");
}

// An article sold by the case is ordered in whole cases: a fraction typed in
// the quick order is refused before it is stored (the document would round it
// to a case more or less); an article sold by the unit takes any quantity.
TEST_F(BeverageScreens, QuickOrderRefusesAFractionOfACase) {
    addRow(*zendaro, "strarticle", {{"ref_art", "BIE"}, {"col_art", "000"}, {"lib_art", "Biere"}, {"ta1_eur", 1.5},
                                    {"pri_eur", 1.0}, {"uni_art", "C"}, {"ta12_art", 24}});
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "000"}, {"fac_art", ""}});
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "001"}, {"fac_art", "BIE"},
                                   {"fac_cok", "000"}, {"fac_lib", "Biere"}, {"fac_qtel", 0}});
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "002"}, {"fac_art", "RIC"},
                                   {"fac_cok", "000"}, {"fac_lib", "Ricard"}, {"fac_qtel", 0}});
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "003"}, {"fac_art", "BIE"},
                                   {"fac_cok", "DEF"}, {"fac_lib", "Biere"}, {"fac_qtel", 0}});
    auto& f = ui::forms::show<GV_cdesaisie>();
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    ASSERT_TRUE(f.DBGrid2->isVisible());
    // The row is searched on each call and not kept, so an edit still reaches the right line if
    // the grid has been refilled in between.
    const auto rowOf = [&](const char* lg) { return testing_support::gridColumn(f.DBGrid2, 1).indexOf(lg); };
    const auto stored = [&](const char* lg) {
        return typecde->scalar("select fac_qtel from strtyplig where fac_lg = ?", {lg}).toDouble();
    };
    const struct {
        const char* line;
        const char* typed;
        double kept;
        const char* told;   // "" when taken
    } cases[] = {
        {"001", "2,5", 0, "La quantité « 2,5 » : cet article se vend à la caisse, tapez un nombre entier de caisses."},
        {"001", "0,4", 0, "La quantité « 0,4 » : cet article se vend à la caisse, tapez un nombre entier de caisses."},
        {"001", "3", 3, ""},
        {"001", "1,5", 3, "La quantité « 1,5 » : cet article se vend à la caisse, tapez un nombre entier de caisses."},
        {"002", "2,5", 2.5, ""},
        {"003", "2,5", 2.5, ""},   // a defective line carries the quantity as typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clearMessages();
        f.DBGrid2->setCell(rowOf(c.line), 5, c.typed);
        // Messages are cleared before each edit, so an empty last message means that the quantity
        // was accepted without a word.
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.told));
        EXPECT_DOUBLE_EQ(stored(c.line), c.kept);
    }
    EXPECT_EQ(f.DBGrid2->cell(rowOf("001"), 5), "3");   // the grid shows what is stored
}

// Checks the layout at run time: the form must fit a 1366 by 768 screen, and in each visible frame
// no child may stick out or cover another. The text frame is forced open because it is normally
// hidden and would be skipped.
TEST_F(BeverageScreens, QuickOrderBoxesStayInsideTheirFrames) {
    auto& f = ui::forms::show<GV_cdesaisie>();
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    f.Frame3->show();   // the text line's frame, shown for a text article
    processEvents();
    ASSERT_LE(f.frameGeometry().width(), 1366);
    ASSERT_LE(f.frameGeometry().height(), 768);
    for (QGroupBox* frame : f.findChildren<QGroupBox*>()) {
        if (!frame->isVisible()) continue;
        const QRect inside = frame->rect();
        std::vector<QWidget*> shown;
        // Only direct children are taken, as a widget's geometry is given in its parent's
        // coordinates and can be compared with this frame's rectangle alone. Nested frames get
        // their own turn in the outer loop.
        for (QWidget* w : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) shown.push_back(w);
        for (QWidget* w : shown) {
            EXPECT_TRUE(inside.contains(w->geometry()))
                << w->objectName().toStdString() << " in " << frame->objectName().toStdString() << ": "
                << w->geometry().x() << "+" << w->geometry().width() << " > " << inside.width();
            // nor over its neighbour
            for (QWidget* other : shown)
                if (other != w && !w->objectName().isEmpty() && !other->objectName().isEmpty()) {
                    // Widgets without an object name are left out of this check, which also keeps
                    // the failure message readable. Each pair is met twice, once from each side.
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << w->objectName().toStdString() << " over " << other->objectName().toStdString();
                }
        }
    }
    // The designation search box keeps its field's length.
    EXPECT_EQ(f.txtdesig->maxLength(), 60);
}

// Goes from the rebate amounts per family to the computed rebate. Expected result: 50 units of one
// litre are 0,5 hl, and at 12,5 per hl that gives 6,25. The beer amount adds nothing, since no
// beer was sold.
TEST_F(BeverageScreens, HectoRebateAmountsAndComputation) {
    addRow(*zendaro, "strparafm", {{"num_fam", "APE"}, {"nom_fam", "Apéritifs"}});
    addRow(*zendaro, "strparasf", {{"num_sfam", "ANI"}, {"nom_sfam", "Anisés"}});
    addRow(*zendaro, "strparafm", {{"num_fam", "BIE"}, {"nom_fam", "Bières"}});
    addRow(*zendaro, "strparasf", {{"num_sfam", "BLO"}, {"nom_sfam", "Blondes"}});
    invoiceLine("000010", "002", "20260410", 50);
    auto& f = ui::forms::show<GV_d4>();
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 0), QStringList{"000001"});
    // The apostrophe must be searched as plain text: the result is an empty list, not a broken
    // query. "al" then finds ALPHA, so the search ignores case.
    f.selnom->setText("z'");
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    f.selnom->setText("al");
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);
    f.DBGrid1->doubleClickRow(0);
    ASSERT_TRUE(f.Frame2->isVisible());
    EXPECT_EQ(f.Txtclt->Text(), "000001");
    f.cmdajout_l->click();
    // The lists show "code- name", and choosing an entry copies only the code into the text box
    // beside it.
    f.Combo1->setCurrentIndex(f.Combo1->findText("APE- Apéritifs"));
    f.Combo2->setCurrentIndex(f.Combo2->findText("ANI- Anisés"));
    EXPECT_EQ(f.Txtfam->Text(), "APE");
    EXPECT_EQ(f.Txtsfam->Text(), "ANI");
    // Text that is not a number is replaced by 0 and the entry frame stays open for a correction.
    // The valid "12,5", with a decimal comma, closes it.
    f.txtmont->setText("abc");
    f.cmdvalide_l->click();
    EXPECT_EQ(f.txtmont->Text(), "0");
    EXPECT_TRUE(f.Frame5->isVisible());
    f.txtmont->setText("12,5");
    f.cmdvalide_l->click();
    EXPECT_FALSE(f.Frame5->isVisible());
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid3, 1), QStringList{"Apéritifs"});
    // A heading orders the customer's amounts on its field.
    f.cmdajout_l->click();
    f.Combo1->setCurrentIndex(f.Combo1->findText("BIE- Bières"));
    f.Combo2->setCurrentIndex(f.Combo2->findText("BLO- Blondes"));
    f.txtmont->setText("3");
    f.cmdvalide_l->click();
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid3, 1), QStringList({"Apéritifs", "Bières"}));
    // The beers at 3 now come before the aperitifs at 12,5, so the amounts are ordered as numbers;
    // as text, "12,5" would come first.
    f.DBGrid3->clickHeading(4);
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid3, 1), QStringList({"Bières", "Apéritifs"}));
    f.cmdsortir->click();

    f.cmdd4_2->click();
    EXPECT_EQ(lastMessage(), "Veuillez sélectionner le type de D4");
    // Option13[1] selects the quarterly rebate. A quarter has to begin in its first month: 05/2026
    // is refused, while 04/2026 is accepted and the end is filled in as 06/2026.
    f.Option13[1]->click();
    f.cmdd4_2->click();
    ASSERT_TRUE(f.Frame6->isVisible());
    EXPECT_EQ(f.Frame6->title(), "Période de la D4 - Trimestrielle");
    f.Mskdeb->setText("05/2026");
    f.cmdvalide_calcul->click();
    EXPECT_EQ(lastMessage(), "date début incohérente");
    f.Mskdeb->setText("04/2026");
    f.cmdvalide_calcul->click();
    EXPECT_EQ(f.Mskfin->Text(), "06/2026");
    EXPECT_EQ(f.Label5->text(), "Client : 000001 --- ALPHA  - Montant de la D4 : 6,25");
    f.CmdImp->click();
    EXPECT_EQ(lastMessage(), "voir avec kapoun");
}

// The order sheet's dialog proposes a file named after the order, not after
// whatever was printed last (here a deposit-return note).
TEST_F(BeverageScreens, QuickOrderSheetNamesItsJob) {
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "002"}, {"fac_art", "RIC"},
                                   {"fac_cok", "000"}, {"fac_lib", "Ricard"}, {"fac_qtel", 3.0}});
    auto& f = ui::forms::show<GV_cdesaisie>();
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    ASSERT_TRUE(f.DBGrid2->isVisible());
    // Leaves a foreign title on the printer on purpose. If the screen did not set its own before
    // opening the dialog, this one would be offered.
    print::Printer().setDocumentTitle("Bons de déconsigne 000007");
    answer({ui::vbYes});
    const QString offered = testing_support::titleOfferedByDialog([&] { f.cmdtransfert2->click(); });
    EXPECT_EQ(offered, "Commande de ALPHA");
    EXPECT_EQ(f.lastDocument, "000001");
}

// A transfer refused once the sheet's file was chosen writes nothing, and the
// next print, made without a dialog, does not go into that file.
TEST_F(BeverageScreens, QuickOrderRefusedAfterThePrinterChoiceKeepsNoFile) {
    // ZZZ has no row in strarticle. The line has a quantity, so the transfer passes the earlier
    // checks and is refused only after the printer has been chosen.
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_cde", "000001"}, {"fac_lg", "002"}, {"fac_art", "ZZZ"},
                                   {"fac_cok", "000"}, {"fac_lib", "Inconnu"}, {"fac_qtel", 3.0}});
    // The usual recording printer writes no files, so a real surface takes its place here. The
    // cast gives access to the QPrinter behind it, which is set to PDF so that the test needs no
    // physical printer.
    print::setPrinter(std::make_unique<print::PrinterSurface>());
    auto* real = dynamic_cast<print::PrinterSurface*>(&print::Printer());
    ASSERT_NE(real, nullptr);
    real->printer().setOutputFormat(QPrinter::PdfFormat);
    const QString chosen = dataDir() + "Commande de ALPHA.pdf";
    shell::setPrinterDialogScript([&](shell::PrinterChoice& c) {
        c.toPdf = true;
        c.pdfFile = chosen;
        return true;
    });
    auto& f = ui::forms::show<GV_cdesaisie>();
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    answer({ui::vbYes});
    f.cmdtransfert2->click();
    EXPECT_EQ(lastMessage(), "Attention référence inconnue : ZZZ");
    EXPECT_EQ(vente->scalar("select count(*) from strfacent").toInt(), 0);
    // Without a script the print that follows makes no new choice. If the refused transfer had
    // left its file set on the printer, this output would land in it and the file would exist.
    shell::setPrinterDialogScript({});
    print::Printer().printAt(100, 100, "Facture");
    EXPECT_TRUE(print::Printer().endDoc());
    EXPECT_FALSE(QFileInfo::exists(chosen));
    QFile::remove(real->lastOutput());
    // The other tests read their output through the recording surface, so it has to be put back.
    // The pointer real must not be used after this line, as the printer it points to has been
    // replaced.
    print::setPrinter(std::make_unique<print::RecordingSurface>());
}

// Files that cannot be read are reported and the screen opens reset, without
// its customers: the entry's buttons and lists hidden, nothing looked up.
TEST_F(BeverageScreens, QuickOrderOpensResetWithoutItsFiles) {
    // The handle is released before the removal, because an open database file cannot be deleted
    // on every platform.
    typecde.reset();
    ASSERT_TRUE(QFile::remove(dataDir() + "typecde.mdb"));
    clearMessages();
    auto& f = ui::forms::show<GV_cdesaisie>();
    EXPECT_TRUE(lastMessage().contains("typecde.mdb")) << lastMessage().toStdString();
    // Remembers how many messages the opening produced. The count must be the same at the end,
    // which shows that typing a customer code triggers neither a lookup nor another error.
    const size_t shown = messages().size();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(f.Combo1b->count(), 1);
    EXPECT_EQ(f.Combo1b->itemText(0), "999999 # Choisir un client");
    EXPECT_TRUE(f.Frame1->isVisible());
    // The list type is spelled out because the controls have different classes and the compiler
    // could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdtransfert1, f.cmdtransfert4, f.cmdajout1, f.Image2, f.Frame2,
                                                      f.DBGrid2, f.DBGrid3})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    EXPECT_FALSE(f.DBGrid2->isVisible());
    EXPECT_EQ(messages().size(), shown);
}

} // namespace

// The rebate work table is one for every workstation: once another
// workstation has computed another period, the view never shows that
// period's figures as the ones of its own computation.
TEST_F(BeverageScreens, HectoRebateViewKeepsToItsOwnComputation) {
    addRow(*zendaro, "strparafm", {{"num_fam", "APE"}, {"nom_fam", "Apéritifs"}});
    addRow(*zendaro, "strparasf", {{"num_sfam", "ANI"}, {"nom_sfam", "Anisés"}});
    auto d4 = db::Database::open(dataDir() + "d4.mdb");
    // The amount is saved through the same kind of row the screen uses, so this test can go
    // straight to the computation without entering it by hand.
    ASSERT_TRUE(documents::saveHectoRebate(*d4, *zendaro, "000001", "APE", "ANI", 12.5));
    invoiceLine("000010", "001", "20260110", 50);    // first quarter: 0,5 hl
    invoiceLine("000011", "001", "20260410", 200);   // second quarter: 2 hl
    auto& f = ui::forms::show<GV_d4>();
    f.Option13[1]->click();
    f.cmdd4_2->click();
    f.Mskdeb->setText("01/2026");
    f.cmdvalide_calcul->click();
    EXPECT_EQ(f.Label5->text(), "Client : 000001 --- ALPHA  - Montant de la D4 : 6,25");
    // Another workstation computes the second quarter.
    documents::computeHectoRebates(dataDir(), {{"000001", "ALPHA"}}, "20260401", "20260631", "04/2026", "06/2026");
    clearMessages();
    // The view drops the amount from the label and empties the grid, and the message names the
    // period now held in the table, so the user knows whose figures were left out.
    f.CmdDebut->click();
    EXPECT_EQ(f.Label5->text(), "Client : 000001 --- ALPHA");
    EXPECT_EQ(f.DBGrid2->rowCount(), 0);
    EXPECT_TRUE(lastMessage().contains("autre poste")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains("04/2026 au 06/2026")) << lastMessage().toStdString();
    // Its own computation again: its own figures.
    f.cmdd4_2->click();
    f.Mskdeb->setText("01/2026");
    f.cmdvalide_calcul->click();
    EXPECT_EQ(f.Label5->text(), "Client : 000001 --- ALPHA  - Montant de la D4 : 6,25");
}

// The balances are one table for the whole firm: when another workstation
// has run the computation since, the statement prints nothing and carries
// nothing into the history (its rows would be printed as this period's).
TEST_F(BeverageScreens, FreeGoodsStatementRefusesBalancesOfAnotherRun) {
    invoiceLine("000010", "002", "20101115", 17);
    invoiceLine("000011", "002", "20091115", 40);
    // Runs the screen for one full year and hands back the open form. The return type is written
    // out because a lambda would otherwise deduce a value and try to copy the form.
    const auto computed = [&](const QString& year) -> GV_gratuite& {
        auto& g = ui::forms::show<GV_gratuite>();
        g.Mskdeb->setText("01/01/" + year);
        g.Mskdeb_LostFocus();
        g.Mskfin->setText("31/12/" + year);
        g.Mskfin_LostFocus();
        answer({ui::vbYes});
        g.cmdValide->click();
        EXPECT_TRUE(g.FrmVisu->isVisible());
        return g;
    };
    GV_gratuite& mine = computed("2010");
    // Another workstation's run of 2009, seen here through the shared files.
    documents::FreeGoodsSelection other;
    other.from = "20090101";
    other.to = "20091231";
    // These calls bypass the screen, so the open form is not told that the balances changed and
    // has to find out from the shared files when it prints. The selection takes yyyymmdd dates,
    // whereas the rebuild takes dd/mm/yyyy.
    db::DatabasePtr fixed = statistics::openWorkTable(statistics::Folders{dataDir(), dataDir()});
    ASSERT_GT(documents::copyFreeGoodsLines(*fixed, dataDir(), other), 0);
    documents::rebuildFreeGoodsBalances(*fixed, dataDir(), "01/01/2009", false);
    // Counts the documents printed so far, not their pages. A refusal must leave it unchanged, and
    // the later valid print must raise it by exactly one.
    const size_t pages = printer().documents().size();
    clearMessages();
    mine.CmdImp->click();
    EXPECT_EQ(printer().documents().size(), pages);   // nothing printed
    EXPECT_TRUE(lastMessage().contains("autre poste")) << lastMessage().toStdString();
    // The history was requested by the Yes given during the computation, yet it must stay empty:
    // the refusal has to come before anything is written.
    EXPECT_EQ(db::Database::open(dataDir() + "histograt.mdb")->scalar("select count(*) from strhisto").toInt(), 0);
    processEvents();
    // Its own run again prints.
    GV_gratuite& again = computed("2010");
    again.CmdImp->click();
    EXPECT_EQ(printer().documents().size(), pages + 1);
    EXPECT_TRUE(printer().last().pageText(1).contains("Client : ALPHA  (000001)"));
}
