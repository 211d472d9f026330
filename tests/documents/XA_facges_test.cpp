// The document manager driven by its controls: opening per edition and kind,
// the list and its searches, closing, printing and conversion hand-offs,
// deletion, and the main menu's entries towards it.
#include "documents/XA_facges.h"
#include "documents/core/doc_delete.h"
#include "documents/core/doc_list.h"
#include "data/textforms.h"
#include "documents/forms.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"
#include "platform/ui/factories.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QScrollBar>

using namespace documents;

namespace {

// Each test seeds the database files under dataDir() first, then opens the manager on a kind and
// reads back what its grids, boxes and messages show. Edition, user and rows have to be in place
// before open(), because the form lays itself out and reads its list while loading. Rows changed
// later appear once something makes the list read again: a search, a refresh or the return of the
// focus.
class DocumentManager : public testing_support::DocumentManagerFixture {
protected:
    // The base set-up runs first, so FAC stands whatever that set-up leaves in the global.
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        gl_typ_doc = "FAC";
    }
    // The name is appended as is, so dataDir() has to end with its separator.
    db::DatabasePtr docs(const QString& file) { return db::Database::open(dataDir() + file); }
    void header(const QString& file, const QString& no, const QString& cde, double ht, const QVariant& cpt = QVariant(),
                const QString& datf = "20260501") {
        docs(file)->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ht, fac_ttc, fac_cpt, fac_datf, "
                            "fac_fdat) values (?, 'ENT', ?, ?, ?, ?, ?, ?, ?)",
                            {no, cde, "CLIENT " + cde, ht, ht * 1.2, cpt, datf, "01/05/2026"});
        line(file, no, "000", "", "", QVariant());
    }
    void line(const QString& file, const QString& no, const QString& lg, const QString& art, const QString& cok,
              const QVariant& qte) {
        docs(file)->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_refstk, fac_colstk, "
                            "fac_dep) values (?, ?, ?, ?, ?, ?, ?, ?)",
                            {no, lg, art, cok, qte, art, cok, "DEP072"});
    }
    XA_facges& open(const QString& kind = "FAC") { return openManager(kind); }
    // Reads the text as displayed, from the first row down, so one comparison checks the content,
    // the formatting and the sort order together.
    QStringList column(const ui::DataGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->cell(r, col);
        return out;
    }
    // The first value of the query is taken as a number; a null would also read as 0.
    int count(const QString& file, const QString& sql, const QVariantList& p = {}) {
        return docs(file)->scalar(sql, p).toInt();
    }
};

} // namespace

// Both invoices carry the same date, so it is the number that puts 000002 before 000001.
TEST_F(DocumentManager, OpensOnInvoicesNewestFirstWithItsCombos) {
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('000001', 'DUPONT', 'PARIS')");
    header("vente.mdb", "000001", "000001", 10);
    header("vente.mdb", "000002", "000001", 20);
    XA_facges& f = open();
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000002", "000001"}));
    EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Factures");
    EXPECT_EQ(f.DBGrid3->palette().color(QPalette::Base), QColor(255, 128, 128));
    EXPECT_EQ(f.Combo10->Text(), "4 - Les Factures");
    EXPECT_EQ(f.Combo1->List(0), "999999 # Tous les clients");
    EXPECT_EQ(f.Combo1->List(1), "000001 # DUPONT # PARIS");
    EXPECT_EQ(f.Combo1b->List(0), "999999 # Choisir un client");
    // Two entries: 999999, which stands for all customers, and the one customer inserted above.
    EXPECT_EQ(f.nbre_combo1, 2);
    EXPECT_EQ(f.aig_option, 1);
    EXPECT_EQ(f.documentMode(), "CRE");
    // Frame100 holds the document being entered. Hidden, it means the list is shown, and the tests
    // below use it that way to tell the two states apart.
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_TRUE(f.cmdtransfert2->isHidden());
    EXPECT_FALSE(f.cmdsupprime->isHidden());
    // Columns 7 and 8 stand in for each other: here 8 is shown, and the GV edition in the layout
    // test expects the reverse.
    EXPECT_TRUE(f.DBGrid3->isColumnHidden(7));
    EXPECT_FALSE(f.DBGrid3->isColumnHidden(8));
    EXPECT_TRUE(messages().empty());
}

// No row is current here, so each handler has to return without a message and without leaving the
// list. The heading click also sorts a list that has nothing in it.
TEST_F(DocumentManager, AnEmptyFileOpensOnAnEmptyListAndItsButtonsDoNothing) {
    XA_facges& f = open("DEV");
    EXPECT_EQ(f.DBGrid3->rowCount(), 0);
    f.cmdedit_Click();
    f.cmdsupprime_Click();
    f.cmdtransfert1_Click();
    f.DBGrid3_Click();
    f.DBGrid3_DblClick();
    f.DBGrid3->clickHeading(9);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_TRUE(ui::forms::isLoaded("XA_facges"));
}

// Each block sets the edition, opens a new form and unloads it. The unloading matters: the layout
// is decided at loading, so a form kept from the block before would still show the previous
// edition. The block also ends the use of the reference to the unloaded form.
TEST_F(DocumentManager, EditionsLayTheScreenOut) {
    {
        setEdition("QM");
        XA_facges& f = open("CSG");
        EXPECT_EQ(f.Combo10->Text(), "2 - Les Bons VELDRIN");
        EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Bons VELDRIN");
        EXPECT_FALSE(f.Frame29->isHidden());
        EXPECT_FALSE(f.txtliv5->isHidden());
        ui::forms::unloadAll();
        processEvents();
    }
    {
        setEdition("XA");
        // The same CSG request as in the block before, but this edition shows the quotes entry and
        // a general caption in place of the VELDRIN texts.
        XA_facges& f = open("CSG");
        EXPECT_EQ(f.Combo10->Text(), "1 - Les Proformas ou Devis");
        EXPECT_EQ(f.gridCaption(f.DBGrid3), "LES documents");
        EXPECT_EQ(f.DBGrid3->palette().color(QPalette::Base), QColor(192, 255, 255));
        ui::forms::unloadAll();
        processEvents();
    }
    {
        setEdition("VK");
        // The user has to be set before the form loads, since the depot option checked below is
        // chosen from it at opening.
        gl_uti = "45";
        XA_facges& f = open("BLV");
        EXPECT_EQ(f.Db4, nullptr);
        EXPECT_TRUE(f.Option1[2]->isChecked());
        EXPECT_FALSE(f.Frame7->isHidden());
        EXPECT_EQ(f.Label2->Caption(), "Servi par");
        EXPECT_FALSE(f.Txtrep->isEnabled());
        EXPECT_EQ(f.Combo14->List(0), "  ");
        // one message per missing text article
        int missing = 0;
        // A prompt that matches adds 1 and any other adds 0, so further messages raised at opening
        // do not disturb the count.
        for (const auto& m : messages()) missing += m.prompt.startsWith("Créer le Texte ");
        EXPECT_EQ(missing, 10);
        // Only the beginning is compared; the depot totals that follow it have their own test
        // below.
        EXPECT_TRUE(f.caption().startsWith("les bons de livraison   -- Montant HT non facturé "));
        ui::forms::unloadAll();
        processEvents();
    }
    {
        setEdition("GV");
        // The file has to exist before the form loads, as gv_ostr is already read right after the
        // opening.
        writeAppFile("OSTRELIA.ZC", "x");
        XA_facges& f = open("FAC");
        EXPECT_EQ(f.gv_ostr, "O");
        EXPECT_FALSE(f.Image1->isHidden());
        EXPECT_FALSE(f.DBGrid3->isColumnHidden(7));
        EXPECT_TRUE(f.DBGrid3->isColumnHidden(8));
    }
}

// The figures are chosen so that each total can come from one split only. Depot 49 gets 10 + 1 =
// 11 from 000010 and 720000, depot 72 gets 2 + 4 = 6 from 720001 and 800000, and depot 45 gets the
// 5 of 450000. The number 720000 is the edge: it still belongs to 49, and 72 begins just after it.
// The 7 of 460000 appears nowhere because that note is marked 'T'.
TEST_F(DocumentManager, VkTotalsCountDepotsByNumberRange) {
    setEdition("VK");
    gl_uti = "49";
    header("bonliv.mdb", "000010", "000001", 10);
    header("bonliv.mdb", "450000", "000001", 5);
    header("bonliv.mdb", "460000", "000001", 7, "T");
    header("bonliv.mdb", "720000", "000001", 1, QVariant());
    header("bonliv.mdb", "720001", "000001", 2, "N");
    header("bonliv.mdb", "800000", "000001", 4, "N");
    // These three were inserted with a null state. After this, 'N' is on each note but 460000,
    // which keeps its 'T'.
    docs("bonliv.mdb")->execute("update strfacent set fac_cpt = 'N' where fac_no in ('000010', '450000', '720000')");
    XA_facges& f = open("BLV");
    EXPECT_EQ(f.caption(), "les bons de livraison   -- Montant HT non facturé  (49 : 11 ) (72 : 6 )  (45 : 5 )");
    // the depot option of "49" lists neither 450000 nor 720000
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000010"}));
    // This option lifts the depot filter: the six notes are listed, the transferred one included.
    f.Option1[3]->setValue(true);
    EXPECT_EQ(f.DBGrid3->rowCount(), 6);
}

// The user comes back to the list (the print form closed, another window
// had the focus): it shows the figures as stored now, the totals a print
// wrote and what another workstation changed, and stays on the document it
// stood on, found by its number, or on the first row once it is gone.
TEST_F(DocumentManager, TheListShowsTheStoredFiguresWhenTheUserComesBack) {
    for (const char* no : {"000001", "000002", "000003"}) header("vente.mdb", no, "000001", 10);
    // A document whose totals were never written: its amount has to show as an empty cell, not as
    // 0,00.
    docs("vente.mdb")->execute("update strfacent set fac_ht = null, fac_ttc = null where fac_no = '000002'");
    docs("vente.mdb")->execute("update strfacent set fac_ttc = 12 where fac_no = '000003'");
    XA_facges& f = open();
    // The refresh under test comes from the window becoming active again, so the form must really
    // be shown and active before the focus can be taken from it.
    f.show();
    f.activateWindow();
    processEvents();
    ASSERT_EQ(column(f.DBGrid3, 0), (QStringList{"000003", "000002", "000001"}));
    // Row 1 is 000002, the document the list has to find again after each absence.
    f.DBGrid3->clickRow(1);
    EXPECT_EQ(column(f.DBGrid3, 5), (QStringList{"12,00", "", "12,00"}));
    QWidget elsewhere;   // the print form, another screen
    // Plays one absence: another window takes the focus, the given changes are made in the files,
    // then the form becomes active again. The two assertions prove that the focus really left and
    // came back, without which the checks that follow would mean nothing. A failed assertion
    // leaves this lambda only, and the test itself goes on.
    const auto away = [&](const std::function<void()>& meanwhile) {
        elsewhere.show();
        elsewhere.activateWindow();
        processEvents();
        ASSERT_FALSE(f.isActiveWindow());
        meanwhile();
        elsewhere.hide();
        f.activateWindow();
        // once the click that brought the user back could have been a double click
        QElapsedTimer waited;
        // Events are handled during the whole wait, so a refresh that was put off can run before
        // the list is read.
        waited.start();
        while (waited.elapsed() < QApplication::doubleClickInterval() + 300) processEvents();
        ASSERT_TRUE(f.isActiveWindow());
    };
    away([&] {
        // the print writes the totals; another workstation adds a document
        // and changes one by a cent
        docs("vente.mdb")->execute("update strfacent set fac_ht = 54.17, fac_ttc = 65 where fac_no = '000002'");
        docs("vente.mdb")->execute("update strfacent set fac_ttc = 12.01 where fac_no = '000003'");
        header("vente.mdb", "000004", "000001", 10);
    });
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000004", "000003", "000002", "000001"}));
    // A change of one cent has to show, and the cell that was empty now holds the printed total.
    EXPECT_EQ(column(f.DBGrid3, 5), (QStringList{"12,00", "12,01", "65,00", "12,00"}));
    EXPECT_EQ(column(f.DBGrid3, 6), (QStringList{"10,00", "10,00", "54,17", "10,00"}));
    // The new 000004 pushed 000002 from row 1 to row 2. Keeping the row index instead of the
    // number would have left the list on 000003.
    EXPECT_EQ(f.DBGrid3->cell(f.DBGrid3->Row(), 0), "000002");   // the document it stood on
    // Deleted meanwhile on another workstation: the list stands on its first row.
    away([&] { docs("vente.mdb")->execute("delete from strfacent where fac_no = '000002'"); });
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000004", "000003", "000001"}));
    // Row 2, where the list stood, now holds 000001. With its document gone the list goes to the
    // top and not to whatever took that place.
    EXPECT_EQ(f.DBGrid3->Row(), 0);
    EXPECT_TRUE(messages().empty());
}

// The searches are run one after the other on the same form, so each one is put back to its
// neutral value (0,00, 0 or 999999) before the next is judged.
TEST_F(DocumentManager, SearchesReadTheBoxesAndKeepTheirValues) {
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('000001', 'DUPONT', 'PARIS')");
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('000002', 'DURAND', 'LYON')");
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('000003', 'MARTIN', 'LYON')");
    header("vente.mdb", "000001", "000001", 12);
    header("vente.mdb", "000002", "000002", 12.75);
    header("vente.mdb", "000003", "000002", 30);
    XA_facges& f = open();

    // The amount is a lower limit and the comma a decimal sign: 12.75 and 30 pass, 12 does not. If
    // the decimals were dropped, the limit would be 12 and 000001 would be listed too.
    f.selmontht->setText("12,75");
    ui::dispatch([&] { f.selmontht_LostFocus(); });
    EXPECT_EQ(f.selmontht->Text(), "12,75");
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000002", "000003"}));
    // Text that is not a number becomes 0,00, which lets the three invoices through again.
    f.selmontht->setText("abc");
    ui::dispatch([&] { f.selmontht_LostFocus(); });
    EXPECT_EQ(f.selmontht->Text(), "0,00");
    EXPECT_EQ(f.DBGrid3->rowCount(), 3);

    // The number is filled up to six digits and is also a lower limit. The result runs upwards
    // from it, the reverse of the order at opening.
    f.Selfac->setText("2");
    ui::dispatch([&] { f.Selfac_LostFocus(); });
    EXPECT_EQ(f.Selfac->Text(), "000002");
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000002", "000003"}));
    // Zero removes the lower limit on the number.
    f.Selfac->setText("0");
    ui::dispatch([&] { f.Selfac_LostFocus(); });

    // the name search positions the customer choice; one customer found gives its code
    f.selnom->setText("dur");
    // The search follows the typing, without waiting for the box to be left, and ignores case:
    // "dur" finds DURAND.
    EXPECT_EQ(f.Combo1->Text(), "000002 # DURAND # LYON");
    EXPECT_EQ(f.selclt->Text(), "000002");
    ui::dispatch([&] { f.selclt_LostFocus(); });
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000003", "000002"}));
    // "du" fits both DUPONT and DURAND, so no single customer can be chosen and the code goes back
    // to 999999. A text that fits nobody gives the same result, even with a quote in it.
    f.selnom->setText("du");
    EXPECT_EQ(f.selclt->Text(), "999999");
    f.selnom->setText("x'y");
    EXPECT_EQ(f.selclt->Text(), "999999");

    // The quote has to reach the database as part of the value. The search then finds nothing and
    // gives an empty list, and the check on messages at the end shows that no error was raised.
    f.selclt->setText("O'NE");
    ui::dispatch([&] { f.selclt_LostFocus(); });
    EXPECT_EQ(f.DBGrid3->rowCount(), 0);
    f.Combo1->setText("999999 # Tous les clients");
    f.Combo1_LostFocus();
    EXPECT_EQ(f.DBGrid3->rowCount(), 3);

    // heading sort keeps the selection; "Date Document" sorts on its twin
    f.DBGrid3->clickHeading(5);
    // Column 5 is the total with tax, sorted upwards: 14.40, 15.30, then 36.
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000001", "000002", "000003"}));
    // The sort by heading leaves the order held in the list's query as it was.
    EXPECT_EQ(f.listQuery().order, " order by fac_no DESC");
    EXPECT_TRUE(messages().empty());
}

// Each file holds one document with a number of its own, so the number listed tells which file was
// opened.
TEST_F(DocumentManager, KindChoiceOpensTheKindsFile) {
    setEdition("QM");
    header("bonliv.mdb", "000007", "000001", 1);
    header("veldrin.mdb", "000009", "000001", 1);
    XA_facges& f = open("FAC");
    f.Combo10->setText("0 - Les Commandes");
    f.Combo10_LostFocus();
    EXPECT_EQ(gl_typ_doc, "BLV");
    EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Commandes");
    EXPECT_EQ(column(f.DBGrid3, 0), QStringList{"000007"});
    f.Combo10->setText("2 - Les Bons VELDRIN");
    f.Combo10_LostFocus();
    EXPECT_EQ(column(f.DBGrid3, 0), QStringList{"000009"});
    // A choice that matches no kind leaves the last valid one in force, here CSG.
    f.Combo10->setText("7 - rien");
    f.Combo10_LostFocus();
    EXPECT_EQ(gl_typ_doc, "CSG");
}

TEST_F(DocumentManager, TheListIsReadAsItIsScrolled) {
    auto d = docs("vente.mdb");
    {
        // One transaction for the thousand inserts, committed and closed before the form opens, so
        // that the list sees the complete set.
        db::Transaction tx(*d);
        // The amount equals the number, so a cell tells by itself which row it was read from.
        for (int i = 1; i <= 1000; ++i)
            d->execute("insert into strfacent (fac_no, fac_lg, fac_ht) values (?, 'ENT', ?)", {data::code6(i), i});
        tx.commit();
    }
    XA_facges& f = open();
    ASSERT_NE(f.listModel(), nullptr);
    // the first page only is read to show the list
    EXPECT_TRUE(f.listModel()->query()->keyed());
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "001000");
    EXPECT_EQ(f.DBGrid3->cell(0, 6), data::amount2(1000));
    // The two cells above come from the page already read; showing them must not send a second
    // statement.
    EXPECT_EQ(f.listModel()->query()->statementsRun(), 1);
    // Until the count is completed, the number of rows known to the list need not be the full one.
    // Only after this call can the last row be asked for: index 999 is document 1 in descending
    // order.
    f.listModel()->completeCount();
    EXPECT_EQ(f.DBGrid3->rowCount(), 1000);
    EXPECT_EQ(f.DBGrid3->cell(999, 0), "000001");
}

// B is inserted before A, so the order A, B proves a sort by reference. Sorting on the supplier
// then turns it round, as B belongs to F1 and A to F2.
TEST_F(DocumentManager, ShortageListsToggle) {
    setEdition("GV");
    auto frs = docs("frs_zendaro.mdb");
    frs->execute("insert into strrupture (rup_typ, rup_ref, rup_col, RUP_LIB, RUP_FRS) values ('REF', 'B', '1', 'BIERE', 'F1')");
    frs->execute("insert into strrupture (rup_typ, rup_ref, rup_col, RUP_LIB, RUP_FRS) values ('REF', 'A', '1', 'EAU', 'F2')");
    XA_facges& f = open();
    f.Image1_DblClick();
    EXPECT_FALSE(f.DBGrid1->isHidden());
    EXPECT_EQ(f.gridCaption(f.DBGrid1), "LES ARTICLES EN RUPTURE DE REFERENCE");
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"A", "B"}));
    f.DBGrid1_HeadClick(3);
    EXPECT_EQ(column(f.DBGrid1, 3), (QStringList{"F1", "F2"}));
    // While a shortage list is shown, a double click on the other picture only hides it. It takes
    // a second one to bring up the stock list.
    f.Image2_DblClick();
    EXPECT_TRUE(f.DBGrid1->isHidden());
    f.Image2_DblClick();
    EXPECT_EQ(f.gridCaption(f.DBGrid1), "LES ARTICLES EN RUPTURE DE STOCK");
    // The two rows inserted are of type REF, so they stay out of the stock list.
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
}

// Goes through the states in which the form can be asked to close. A false from unload means that
// the form stays loaded: it either went back to its list or kept the document on screen. Only from
// the list does it really unload.
TEST_F(DocumentManager, ClosingWithADocumentShownGoesBackToTheList) {
    header("vente.mdb", "000001", "000001", 1);
    XA_facges& f = open();
    f.DBGrid3->setRow(0);
    f.DBGrid3_DblClick();
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.documentMode(), "MAJ");
    EXPECT_TRUE(f.Option100[0]->isChecked());
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Modification non effectuée");
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_FALSE(gl_modif);

    // A changed document saved from the header tab: its lines are entered
    // with both flags cleared, so closing goes back to the list.
    f.DBGrid3->setRow(0);
    f.DBGrid3_DblClick();
    // The header's customer has to exist by the time the lines tab is chosen, as leaving the
    // header saves it.
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom) values ('000001', 'CLIENT 000001')");
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_TRUE(f.Frame100->isHidden());

    // A new document on its lines asks to finish the entry.
    f.StartNewDocument();
    f.Txtcde->setText("000001");
    // Setting the text does not move the focus, so the handler that takes in the customer is
    // called by hand.
    f.Txtcde_LostFocus();
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    // Emptied so that the message read below can only come from the closing.
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie");
    EXPECT_FALSE(f.Frame100->isHidden());

    // From the last tab, with Frame5 hidden, the first closing goes back to the list without
    // insisting on the entry. The second finds the list shown and unloads the form.
    f.Option100[2]->setValue(true);
    f.Frame5->setVisible(false);
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_TRUE(ui::forms::unload(&f));
}

TEST_F(DocumentManager, PrintingWritesTheHandOffAndLoadsTheEditionsForm) {
    ui::forms::unregisterFactory("MQ_facedt");   // another test may have stood one in
    header("vente.mdb", "000005", "000001", 1);
    XA_facges& f = open();
    // The click on a row is what makes the document current: it sets the number and the source
    // kind that printing relies on.
    f.DBGrid3->clickRow(0);
    EXPECT_EQ(gl_num_doc, "000005");
    EXPECT_EQ(gl_src_edt, "FAC");
    f.cmdedit_Click();
    EXPECT_EQ(lastMessage(), shell::notAvailableText());   // MQ_facedt is not part of the program yet

    // a print form that exists is loaded by name, with the current document
    testing_support::standInPrintForm("MQ_facedt");
    // Both globals are emptied after the click, so the kind and the numbers in the request have to
    // come from what the manager itself holds.
    gl_num_deb.clear();
    gl_typ_doc.clear();
    f.cmdedit_Click();
    EXPECT_TRUE(ui::forms::isLoaded("MQ_facedt"));
    std::optional<shell::PrintRequest> handed = testing_support::handedPrintRequest();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->kind, documents::Kind::FAC);
    // One document is printed as a range whose two ends are the same number.
    EXPECT_EQ(handed->first, "000005");
    EXPECT_EQ(handed->last, "000005");
    EXPECT_EQ(handed->source, "FAC");
    EXPECT_EQ(handed->mode, "RED");
    EXPECT_EQ(handed->option, "N");
    ui::forms::unload("MQ_facedt");

    // archived invoices are re-printed elsewhere
    testing_support::handedPrintRequest().reset();
    f.Combo10->setText("5 - Les Factures archivées");
    f.cmdedit_Click();
    EXPECT_EQ(lastMessage(), "Veuillez utiliser la procédure de réédition de factures");
    EXPECT_FALSE(testing_support::handedPrintRequest());
    ui::forms::unregisterFactory("MQ_facedt");
}

TEST_F(DocumentManager, OpenedOnAKindManagesThatKindWithoutTheGlobals) {
    header("bonliv.mdb", "000003", "000001", 1);
    header("vente.mdb", "000005", "000001", 1);
    gl_typ_doc = "FAC";   // another kind than asked
    ASSERT_TRUE(shell::openScreen("XA_facges", shell::DocumentKindRequest{documents::Kind::BLV}));
    auto* f = ui::forms::findTyped<XA_facges>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gl_typ_doc, "BLV");   // the current kind of the program from now on
    // Number 000003 exists in bonliv.mdb only. A list built from the global FAC would show 000005
    // of vente.mdb.
    ASSERT_EQ(f->DBGrid3->rowCount(), 1);
    EXPECT_EQ(f->DBGrid3->cell(0, 0), "000003");
    // Another screen writing the current kind does not change what is managed.
    gl_typ_doc = "FAC";
    testing_support::standInPrintForm("MQ_facedt");
    f->DBGrid3->clickRow(0);
    f->cmdedit_Click();
    ui::forms::unregisterFactory("MQ_facedt");
    ASSERT_TRUE(testing_support::handedPrintRequest());
    EXPECT_EQ(testing_support::handedPrintRequest()->kind, documents::Kind::BLV);
    EXPECT_EQ(testing_support::handedPrintRequest()->first, "000003");
}

// Newest first puts the transferred 000001 on row 1 and the free 000002 on row 0. The refusal has
// to leave the list as it was, and the conversion has to pass its document on through gl_num_doc.
TEST_F(DocumentManager, ConversionRefusesTransferredAndHandsOver) {
    header("bonliv.mdb", "000001", "000001", 1, "T");
    header("bonliv.mdb", "000002", "000001", 1, "N");
    setEdition("QM");
    XA_facges& f = open("BLV");
    EXPECT_FALSE(f.cmdtransfert2->isHidden());
    f.DBGrid3->setRow(1);   // 000001
    f.cmdtransfert2_Click();
    EXPECT_EQ(lastMessage(), "Ce document est transféré");
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
    f.DBGrid3->setRow(0);
    clearMessages();
    f.cmdtransfert2_Click();
    EXPECT_EQ(gl_num_doc, "000002");
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(ui::forms::isLoaded("XA_trsblv"));
    EXPECT_TRUE(ui::forms::isLoaded("XA_facges"));   // stays loaded, hidden by the conversion screen
}

TEST_F(DocumentManager, DeletionKeepsHeaderAndLine000AndRefusesTransferred) {
    header("vente.mdb", "000001", "000001", 1, "N");
    line("vente.mdb", "000001", "001", "VIS", "001", 2);
    line("vente.mdb", "000001", "002", "ECROU", "002", QVariant());
    header("vente.mdb", "000002", "000001", 1, "F");
    XA_facges& f = open();
    f.DBGrid3->setRow(0);   // 000002
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), kDeletionRefusedText);
    EXPECT_EQ(count("vente.mdb", "select count(*) from strfaclig where fac_no = '000002'"), 1);

    f.DBGrid3->setRow(1);   // 000001
    // This answer serves the next question only. The later deletion has none prepared and goes
    // through, so an unprepared question counts as accepted.
    answer({ui::vbNo});
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer ce Document n° 000001 ? ");
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);   // only the selected document until the next refresh
    EXPECT_EQ(count("vente.mdb", "select count(*) from strfaclig where fac_no = '000001'"), 3);
    // After the refusal the list holds one row. It has to be read again before row 1 exists and
    // 000001 can be selected.
    f.RefreshDocumentList();
    f.DBGrid3->setRow(1);
    f.cmdsupprime_Click();
    // Of the three lines only 000 is left; the line without a quantity went like the other one.
    EXPECT_EQ(count("vente.mdb", "select count(*) from strfaclig where fac_no = '000001'"), 1);
    EXPECT_EQ(count("vente.mdb", "select count(*) from strfacent where fac_no = '000001'"), 1);
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
}

TEST_F(DocumentManager, QuotesGoWholeAfterTheQuestion) {
    header("devis.mdb", "000003", "000001", 1);
    line("devis.mdb", "000003", "001", "VIS", "001", 2);
    XA_facges& f = open("DEV");
    f.DBGrid3->setRow(0);
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer cette proforma ? ");
    EXPECT_EQ(count("devis.mdb", "select count(*) from strfacent"), 0);
    EXPECT_EQ(count("devis.mdb", "select count(*) from strfaclig"), 0);
    EXPECT_EQ(f.DBGrid3->rowCount(), 0);
}

// The click is ignored without even a question, which is why the absence of messages is checked
// along with the row still being in the file.
TEST_F(DocumentManager, ArchivedInvoicesAreNotDeleted) {
    header("historic.mdb", "000003", "000001", 1);
    setEdition("OJ");
    XA_facges& f = open("FAH");
    f.DBGrid3->setRow(0);
    f.cmdsupprime_Click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(count("historic.mdb", "select count(*) from strfacent"), 1);
}

TEST_F(DocumentManager, MainMenuOpensTheManagerOnItsKind) {
    XA_menu& menu = ui::forms::load<XA_menu>();
    Q_UNUSED(menu);
    // Lets whatever the loading of the menu left in the queue run before the loaded forms are
    // looked at.
    processEvents();
    ASSERT_TRUE(ui::forms::isLoaded("XA_facges"));   // opened on invoices by the set-up
    EXPECT_EQ(gl_typ_doc, "FAC");
    // With the manager on screen and gl_mode filled, the articles entry has to answer with a
    // message.
    ui::forms::find("XA_facges")->show();
    gl_mode = "x";
    menu.mnu1_fic_art_ges_Click();
    EXPECT_EQ(lastMessage(), "impossible.. vous etes en facturation");
}

// The controls raise their own handlers: a number and amounts of the search
// left, a name typed, a heading clicked, a new document, a footer box left.
TEST_F(DocumentManager, ControlsRaiseTheirHandlers) {
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('000001', 'DUPONT', 'PARIS')");
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('000002', 'MARTIN', 'LYON')");
    header("vente.mdb", "000001", "000001", 10);
    header("vente.mdb", "000002", "000002", 20);
    header("vente.mdb", "000003", "000001", 30);
    XA_facges& f = open();
    // Entering and leaving are sent straight to the box, so the window need not be active. Both
    // are delivered before sendEvent returns, and the result can be read on the next line.
    auto leave = [](QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
        QApplication::sendEvent(w, &out);
    };
    ASSERT_EQ(column(f.DBGrid3, 0), (QStringList{"000003", "000002", "000001"}));

    f.Selfac->setText("2");
    leave(f.Selfac);
    EXPECT_EQ(f.Selfac->Text(), "000002");
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000002", "000003"}));   // from the number up
    f.selmontht->setText("25");
    leave(f.selmontht);
    EXPECT_EQ(f.selmontht->Text(), normaliseAmountSearch("25"));
    // The two limits add up: from number 000002 and from 25 upwards, only the 30 of 000003 is
    // left.
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000003"}));
    f.selmontttc->setText("douze");
    leave(f.selmontttc);
    EXPECT_EQ(f.selmontttc->Text(), normaliseAmountSearch("0"));
    EXPECT_EQ(f.selmontht->Text(), normaliseAmountSearch("25"));   // each box its own handler
    f.selmontht->setText("0");
    leave(f.selmontht);
    f.DBGrid3->clickHeading(2);   // by the customer's name: CLIENT 000001 first
    // Invoice 000001 has the same customer name as 000003 but is missing, because the limit on the
    // number still applies; only the one on the amount was lifted.
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000003", "000002"}));

    // A name typed picks its only customer.
    f.selnom->setText("MAR");
    EXPECT_EQ(f.selclt->Text(), "000002");

    // A real click on the button, so its link to the handler is tested too. The document then
    // takes the place of the list.
    f.cmdajout2->click();
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Frame200->isHidden());
    // A rate of the footer left empty becomes 0.
    f.Txtrem->setText("");
    // Both boxes are emptied but only the first is left, so the second staying empty shows that a
    // handler touches its own box alone.
    f.Txtesc->setText("");
    leave(f.Txtrem);
    EXPECT_EQ(f.Txtrem->Text(), "0");
    EXPECT_EQ(f.Txtesc->Text(), "");
}
