// The purchase statistics screen driven by its controls.
#include "stock_testdata.h"
#include "support/printers.h"
#include "support/screens.h"

#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "stock/XA_stkstat.h"
#include "stock/forms.h"

namespace {

// Drives the purchase statistics form through its boxes, grid headings and buttons, and checks the
// grid rows, title, messages and printed document that result. SetUp writes a small set of
// movements whose figures the expected values rely on; open() then shows the form, and a test
// changes a control and reads the outcome back through column() or the form's fields. Setting a
// box's text does not select anything by itself: the matching LostFocus call, or a row being
// chosen, does. The form's run counter shows whether a step queried again. Data must be written
// before open() to appear in the first grid.
class PurchaseScreen : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        stock::registerForms();
        // The fixed day is what the report's "Edition du : 05/03/2026" is checked against.
        vb::setToday(QDate(2026, 3, 5));
        insert(*zendaro, "strfournis", {{"fou_cod", "000012"}, {"fou_nom", "BRASSERIE"}, {"fou_vil", "LILLE"}});
        // Entered second, yet its name sorts before BRASSERIE, so the supplier list can be seen to
        // follow names and not codes or insertion order.
        insert(*zendaro, "strfournis", {{"fou_cod", "000013"}, {"fou_nom", "ABBAYE"}, {"fou_vil", "ARRAS"}});
        insert(*zendaro, "strparafm", {{"num_fam", "BIE"}, {"nom_fam", "Bières"}});
        insert(*zendaro, "strparasf", {{"num_sfam", "BLO"}, {"nom_sfam", "Blondes"}});
        insert(*zendaro, "strparassf", {{"num_ssfam", "PRE"}, {"nom_ssfam", "Pression"}});
        addArticle("R1", "000", 0, 0, 0, 1.0, {{"fam_art", "BIE"}, {"lib_art", "Blonde"}});
        // R2 belongs to a family other than BIE, so filtering on BIE must drop it and keep R1.
        addArticle("R2", "000", 0, 0, 0, 1.0, {{"fam_art", "VIN"}});
        entry("R1", "000012", "20260110", 2, 1.5);
        entry("R2", "000012", "20260115", 1, 4);
        entry("R1", "000013", "20260201", 3, 1);
        // An exit ("S") that carries a supplier: only its kind keeps it out of the grid.
        insert(*stocks, "strmvtstk", {{"ref_stk", "R9"}, {"col_stk", "000"}, {"eta_stk", "S"}, {"tri_stk", "20260110"},
                                      {"fou_stk", "000012"}});
    }
    void TearDown() override {
        // Forms are unloaded and pending events handled before the base fixture is torn down, so
        // that no form outlives the data it was opened on.
        ui::forms::unloadAll();
        processEvents();
        StockFixture::TearDown();
    }
    // Writes one stock entry, with the sortable date as given and the displayed date cut from it:
    // "20260110" gives "10/01/2026".
    void entry(const QString& ref, const QString& fou, const QString& tri, double qty, double price) {
        insert(*stocks, "strmvtstk",
               {{"ref_stk", ref}, {"col_stk", "000"}, {"eta_stk", "E"}, {"qte_stk", qty}, {"pri_stk", price},
                {"tri_stk", tri}, {"dat_stk", tri.mid(6, 2) + "/" + tri.mid(4, 2) + "/" + tri.left(4)}, {"fou_stk", fou}});
    }
    // The edition must be set before the form is shown, since other editions are turned away at
    // that point. The reference is good only while the form is open; tests that close it look it
    // up again with findTyped.
    XA_stkstat& open() {
        setEdition("GV");
        return ui::forms::show<XA_stkstat>();
    }
    // Reads the cells top to bottom, so comparing the result checks the row order as well as the
    // content.
    static QStringList column(XA_stkstat& f, int col) {
        QStringList out;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r) out << f.DBGrid1->cell(r, col);
        return out;
    }
    // Chooses the row that begins with `start`, as a click would.
    static void choose(ui::ComboBox* c, const QString& start) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i).startsWith(start)) return c->setListIndex(i);
        // Reached only when no row matched, as a match returns from the loop; the test is marked
        // failed but carries on.
        ADD_FAILURE() << "no row " << start.toStdString();
    }
    static bool listed(ui::ComboBox* c, const QString& row) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == row) return true;
        return false;
    }
};

TEST_F(PurchaseScreen, OtherEditionsAreRefused) {
    for (const char* edition : {"XA", "VK", "QM"}) {
        setEdition(edition);
        // Cleared on each pass, so the message checked belongs to this edition and not to the one
        // before.
        clearMessages();
        ui::forms::show<XA_stkstat>();
        processEvents();
        EXPECT_EQ(lastMessage(), "Contacter Molvera Service pour ce choix") << edition;
        EXPECT_EQ(ui::forms::findTyped<XA_stkstat>(), nullptr) << edition;
    }
}

TEST_F(PurchaseScreen, LoadShowsEverySupplierEntry) {
    XA_stkstat& f = open();
    EXPECT_EQ(f.caption(), "Statistiques sur les achats (Entrées en stocks)");
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_EQ(f.xdated, "00000000");
    EXPECT_EQ(f.xdatef, "99999999");
    EXPECT_EQ(f.titre, " du __/__/____ au __/__/____");
    EXPECT_EQ(f.Combo1->Text(), "999999 # Tous les fournisseurs");
    EXPECT_EQ(f.Combo1->List(1), "000013 # ABBAYE # ARRAS");   // by name
    EXPECT_EQ(f.Combo2->List(0), "999999 # Tous les articles");
    EXPECT_EQ(f.Combo2->List(1), "R1 # 000 # Blonde");
    EXPECT_EQ(f.Combo7->List(0), "999 # Toutes les Familles");
    EXPECT_TRUE(listed(f.Combo7, "BIE- Bières"));
    EXPECT_EQ(f.Combo8->List(0), "999 # Toutes les Sous-Familles");
    EXPECT_TRUE(listed(f.Combo11, "PRE- Pression"));
    EXPECT_EQ(f.DBGrid1->headingText(5), "Date");
    // Supplier, reference, date order; the exit never shows.
    EXPECT_EQ(column(f, 0), QStringList({"R1", "R2", "R1"}));
    EXPECT_EQ(column(f, 1), QStringList({"000012", "000012", "000013"}));
    // The supplier list is read as it is scrolled.
    ASSERT_NE(f.Combo1->listModel(), nullptr);
    // Both column() calls above have read every row by now, and the count is still one: reading
    // cells sends no further statement.
    EXPECT_EQ(f.DBGrid1->queryModel()->query()->statementsRun(), 1);
}

TEST_F(PurchaseScreen, DatesAndTheEmptyPeriod) {
    XA_stkstat& f = open();
    f.Mskdeb->setText("31/02/2026");
    f.Mskdeb_LostFocus();
    EXPECT_EQ(lastMessage(), "date début non valide");
    // A refused date puts the focus back in its box and leaves the earlier bound in place.
    EXPECT_EQ(f.focusWidget(), f.Mskdeb);
    EXPECT_EQ(f.xdated, "00000000");
    f.Mskfin->setText("12/0_/____");
    f.Mskfin_LostFocus();
    EXPECT_EQ(lastMessage(), "date fin non valide");
    EXPECT_EQ(f.focusWidget(), f.Mskfin);

    const int runs = f.runs;
    f.Mskdeb->setText("15/01/2026");
    f.Mskdeb_LostFocus();
    f.Mskfin->setText("15/01/2026");
    f.Mskfin_LostFocus();
    // Each accepted date runs the selection once, hence two runs for the two boxes.
    EXPECT_EQ(f.runs, runs + 2);
    EXPECT_EQ(f.xdated, "20260115");
    EXPECT_EQ(column(f, 0), QStringList({"R2"}));   // the same day, both bounds included
    EXPECT_EQ(f.titre, " du 15/01/2026 au 15/01/2026");

    // Clearing a box: the default bound, no run until the next one.
    f.Mskfin->setText("");
    f.Mskfin_LostFocus();
    EXPECT_EQ(f.xdatef, "99999999");
    EXPECT_EQ(f.runs, runs + 2);

    clearMessages();
    // The latest entry is of 1 February, so a period starting on 1 June finds nothing.
    f.Mskdeb->setText("01/06/2026");
    f.Mskdeb_LostFocus();
    EXPECT_EQ(lastMessage(), "Aucun mouvement durant cette période");
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    // The pointer must be back to normal even when the run found no row.
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
}

TEST_F(PurchaseScreen, CombosFamiliesAndHeadings) {
    XA_stkstat& f = open();
    // A row chosen runs the selection once; leaving the box unchanged does not run it again.
    const int runs = f.runs;
    choose(f.Combo1, "000012");
    f.Combo1_LostFocus();
    EXPECT_EQ(f.runs, runs + 1);
    EXPECT_EQ(f.titre, " du __/__/____ au __/__/____ fournisseur : 000012");
    EXPECT_EQ(column(f, 0), QStringList({"R1", "R2"}));

    choose(f.Combo7, "BIE");
    EXPECT_EQ(f.x_fam, "BIE");
    EXPECT_EQ(f.titre, " du __/__/____ au __/__/____ fournisseur : 000012 -fam BIE");
    EXPECT_EQ(column(f, 0), QStringList({"R1"}));
    // A heading keeps the family levels; "Date" sorts by the sortable date.
    f.DBGrid1->clickHeading(5);
    // If the click dropped the family condition, R2 of the same supplier would come back here.
    EXPECT_EQ(column(f, 0), QStringList({"R1"}));

    f.Combo1->setText("999999");
    f.Combo1_LostFocus();
    EXPECT_EQ(column(f, 0), QStringList({"R1", "R1"}));
    f.DBGrid1->clickHeading(3);   // Quantité
    EXPECT_EQ(column(f, 3), QStringList({"2", "3"}));
    f.DBGrid1->clickHeading(5);
    // Sorted as displayed text, "01/02/2026" would come first; the sortable values 20260110 and
    // 20260201 give this order.
    EXPECT_EQ(column(f, 5), QStringList({"10/01/2026", "01/02/2026"}));

    // A typed reference without "#", and a family no article carries: no message.
    f.Combo7->setText("NON- x");
    clearMessages();
    f.Combo7_LostFocus();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(messages().empty());
    // The family box is reset without a LostFocus: the run started by leaving the article box
    // reads all the boxes. A family still set to "NON" would leave no row. The spaces around "R2"
    // are trimmed.
    f.Combo7->setText("999");
    f.Combo2->setText(" R2 ");
    f.Combo2_LostFocus();
    EXPECT_EQ(column(f, 0), QStringList({"R2"}));
    EXPECT_EQ(f.titre, " du __/__/____ au __/__/____  Article : R2");
}

// Every criterion's list runs the selection when a row is chosen in it and
// when it is left with another text.
TEST_F(PurchaseScreen, EachListRunsTheSelectionWhenChosenAndWhenLeft) {
    XA_stkstat& f = open();
    for (ui::ComboBox* c : {f.Combo1, f.Combo2, f.Combo7, f.Combo8, f.Combo11}) {
        // Taken afresh for each box, because boxes already visited keep "ZZ" and their runs add
        // up. Later selections are therefore empty, but still count as runs.
        const int runs = f.runs;
        c->setListIndex(1);
        EXPECT_EQ(f.runs, runs + 1) << c->objectName().toStdString();
        c->setText("ZZ");   // no row of the list
        testing_support::passThrough(c);
        EXPECT_EQ(f.runs, runs + 2) << c->objectName().toStdString();
    }
}

TEST_F(PurchaseScreen, ReportChoiceAndPrint) {
    XA_stkstat& f = open();
    f.cmdValide->click();
    EXPECT_TRUE(f.Frame1->isVisible());
    f.cmdAnnule->click();
    EXPECT_FALSE(f.Frame1->isVisible());
    f.cmdValide->click();
    EXPECT_TRUE(f.Option2[0]->value());
    // This report exists only as a recap, so choosing it selects "Récapitulatif" and hides the
    // detail option. Choosing another report shows the option again without selecting it.
    f.Option1[2]->setValue(true);
    EXPECT_TRUE(f.Option2[1]->value());
    EXPECT_TRUE(f.Option2[0]->isHidden());
    f.Option1[3]->setValue(true);
    EXPECT_FALSE(f.Option2[0]->isHidden());
    EXPECT_TRUE(f.Option2[1]->value());   // "Récapitulatif" stays chosen
    f.Option1[0]->setValue(true);
    // Detail has to be chosen again by hand, or the title expected below would be that of the
    // recap.
    f.Option2[0]->setValue(true);

    // Movements written meanwhile on another workstation are printed.
    entry("R2", "000013", "20260301", 7, 2);
    f.CmdImp->click();
    processEvents();
    ASSERT_EQ(printer().documents().size(), 1u);
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.contains("Stat. Fournisseur/Articles - Détail"));
    EXPECT_TRUE(d.contains("Edition du : 05/03/2026 à "));
    EXPECT_TRUE(d.pageText(1).contains("14,000"));   // R2 of 000013: 7 × 2
    EXPECT_TRUE(d.pageText(1).contains("Entrées de Stocks  du __/__/____ au __/__/____"));
    EXPECT_EQ(ui::forms::findTyped<XA_stkstat>(), nullptr);
}

// An error while the report prints: reported, what was drawn is sent, the
// screen closes.
TEST_F(PurchaseScreen, ErrorWhileTheReportPrints) {
    XA_stkstat& f = open();
    // Dropped once the screen is open, so loading succeeds and the failure comes from the report's
    // own reading of suppliers.
    zendaro->execute("drop table strfournis");
    clearMessages();
    // Printing without opening the choice frame uses the initial options, the first report in
    // detail, as the title below shows.
    f.CmdImp->click();
    processEvents();
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(lastMessage().contains("strfournis")) << lastMessage().toStdString();
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printer().last().contains("Stat. Fournisseur/Articles - Détail"));
    EXPECT_EQ(ui::forms::findTyped<XA_stkstat>(), nullptr);
}

TEST_F(PurchaseScreen, CancelledDialogAndEmptySelection) {
    XA_stkstat& f = open();
    // Returning false stands for a cancelled dialog: nothing is printed, yet the screen closes.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    f.CmdImp->click();
    processEvents();
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_EQ(ui::forms::findTyped<XA_stkstat>(), nullptr);

    XA_stkstat& g = open();
    g.Combo1->setText("000099");
    g.Combo1_LostFocus();
    EXPECT_EQ(lastMessage(), "Aucun mouvement durant cette période");
    bool asked = false;
    // The assignment both records that the dialog was asked for and returns true to accept it.
    // With nothing selected it must not be reached.
    shell::setPrinterDialogScript([&asked](shell::PrinterChoice&) { return asked = true; });
    // The earlier run left the same message, so it is cleared to show that the print button
    // reports the empty selection itself.
    clearMessages();
    g.CmdImp->click();
    processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(lastMessage(), "Aucun mouvement durant cette période");
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_NE(ui::forms::findTyped<XA_stkstat>(), nullptr);   // other criteria may be chosen
}

} // namespace
