/*
 * Drives the parameter-table screen the way a user would and checks the result in the widgets, in
 * the recorded messages and in the SQL tables. A test usually seeds rows through the database
 * handle, sets the edition and shows the form, picks a table by its two-digit number, then works
 * the grid or the buttons. The fixture keeps the database handle and the lookup helpers; the add
 * and modify flags are globals that the form itself changes. Answers to questions are scripted, so
 * they have to be queued before the click that asks them. A form that closes does so through the
 * event loop, which is why events are processed before a test looks for it or opens the next one.
 */
#include "masters/params/XA_parges.h"
#include "data/numberboxes.h"
#include "data/vatrates.h"
#include "masters/params/forms.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"
#include "support/screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <functional>
#include <map>
#include <gtest/gtest.h>

using testing_support::AppFixture;

namespace {

// Shared ground of the tests: it registers the forms, opens the database and offers helpers that
// seed rows, pick a table and read a grid back as text.
class ParamScreen : public AppFixture {
protected:
    // The base set-up goes first, because the data directory is asked for right after it. The
    // forms have to be registered before open() can show one by its name.
    void SetUp() override {
        AppFixture::SetUp();
        masters::params::registerForms();
        d = db::Database::open(dataDir() + "zendaro.mdb");
    }
    // The printer dialog script is set through a free function and so outlives the form. Putting
    // an empty one back keeps a scripted cancel from reaching the next test.
    void TearDown() override {
        shell::setPrinterDialogScript({});
        AppFixture::TearDown();
    }
    // The edition is set before the form is shown, since the list of tables, their headings and
    // their grids depend on it. The cast is unchecked: the name must be the one registered for
    // XA_parges. The reference is good until the form unloads.
    XA_parges& open(const QString& edition = "XA") {
        setEdition(edition);
        auto* f = static_cast<XA_parges*>(ui::forms::show("XA_parges"));
        return *f;
    }
    // Finds the entry by its first two characters, so "08" matches "08 # ..." whatever label the
    // edition gives it. FAIL() needs a function returning void, and it ends this helper alone: the
    // calling test goes on with the table it had.
    void choose(XA_parges& f, const QString& number) {
        for (int i = 0; i < f.Combo1->ListCount(); ++i)
            if (f.Combo1->List(i).left(2) == number) {
                f.Combo1->setListIndex(i);
                return;
            }
        FAIL() << "table not offered " << number.toStdString();
    }
    // at() makes a misspelt grid name fail on the spot rather than hand back an empty entry.
    ui::DataGrid* grid(XA_parges& f, const QString& name) { return f.grids.at(name); }
    // Returns the cells as displayed, top to bottom, so a comparison checks order and content
    // together. A grid that accepts new rows also yields its blank last line, as an empty string.
    QStringList column(ui::DataGrid* g, int col) {
        QStringList v;
        for (int r = 0; r < g->rowCount(); ++r) v << g->cell(r, col);
        return v;
    }
    // Reads one value straight from the tables, so that a check does not rest on what the form
    // displays. The params fill the question marks in order.
    QVariant value(const QString& sql, const QVariantList& params = {}) { return d->scalar(sql, params); }
    bool saw(const QString& text) const {
        for (const auto& m : messages())
            if (m.prompt == text) return true;
        return false;
    }
    // Fills the three fields that make up a customer's entry in the special price list, as in
    // "000002 # ALPHA - VILLE".
    void addCustomer(const QString& code, const QString& name, const QString& town) {
        d->execute("insert into strclient (clt_cod, clt_nom, clt_vil) values (?, ?, ?)", {code, name, town});
    }
    // An article is identified by ref and col together; the price is the one shown after "PV" in
    // the article list.
    void addArticle(const QString& ref, const QString& col, const QString& label, double price) {
        d->execute("insert into strarticle (ref_art, col_art, lib_art, ta1_eur) values (?, ?, ?, ?)", {ref, col, label, price});
    }
    // The name and label are made up from the codes, so they differ from those of the customer and
    // article rows. A test can then tell whether a text came from the price row or was fetched
    // again. The label starts with a space, as the screen itself stores it.
    void addPrice(const QString& clt, const QString& ref, const QString& col, double price) {
        d->execute("insert into strtarspe (tar_clt, tar_nom, tar_ref, tar_col, tar_lib, tar_pvt) values (?, ?, ?, ?, ?, ?)",
                   {clt, "NOM " + clt, ref, col, " LIB " + ref, price});
    }
    db::DatabasePtr d;
};

} // namespace

TEST_F(ParamScreen, OpeningShowsOnlyTheTableList) {
    // Set beforehand so that the vbFalse expected below proves that opening resets the flag,
    // rather than finding it already clear.
    gl_ajout = vbTrue;
    XA_parges& f = open();
    EXPECT_EQ(f.caption(), "Les tables de paramètrage");
    EXPECT_EQ(f.Combo1->Text(), "00 # Choisissez une table de paramètres");
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_TRUE(f.Frame2->isHidden());
    for (auto& [name, g] : f.grids) EXPECT_TRUE(g->isHidden()) << name.toStdString();
    EXPECT_EQ(gl_ajout, vbFalse);
    EXPECT_EQ(gl_modif, vbFalse);

    // Picking a table reveals its grid and the button frame together. The print button stays
    // hidden, this table having no list to print.
    choose(f, "08");
    EXPECT_FALSE(grid(f, "DBGrid8")->isHidden());
    EXPECT_FALSE(f.Frame1->isHidden());
    EXPECT_EQ(f.Label1->text(), "LES MODES DE REGLEMENT");
    EXPECT_TRUE(f.CmdImp->isHidden());

    // Entry 00 is the prompt and not a table: going back to it must hide what the previous choice
    // had shown.
    choose(f, "00");
    EXPECT_TRUE(grid(f, "DBGrid8")->isHidden());
    EXPECT_TRUE(f.Frame1->isHidden());
}

TEST_F(ParamScreen, VkEditionNamesItsTables) {
    XA_parges& f = open("VK");
    // The list counts from 0 and the prompt takes index 0, so index 2 is table 02.
    EXPECT_EQ(f.Combo1->List(2), "02 # Secteur Client");
    choose(f, "04");
    EXPECT_EQ(f.Label1->text(), "LES MARQUES");
    EXPECT_TRUE(f.CmdImp->isHidden());
    // In this edition table 03 can be printed and 04 cannot, so the button has to be set again at
    // each choice.
    choose(f, "03");
    EXPECT_FALSE(f.CmdImp->isHidden());
}

TEST_F(ParamScreen, AddPaymentModeStoresUpperCaseCodeAndZeroTerms) {
    XA_parges& f = open();
    choose(f, "08");
    f.cmdajout->click();
    EXPECT_EQ(gl_ajout, vbTrue);
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_FALSE(f.Frame3->isHidden());
    // Add proposes 0 for the terms. The test leaves the three boxes alone, and the zeros read back
    // below come from that proposal.
    EXPECT_EQ(f.txta->Text(), "0");
    // Typed in lower case and without leaving the box, so the upper case found in the table shows
    // that validating converts the code too.
    f.Txtcod->setText("ab");
    f.Txtlib->setText("Virement");
    f.cmdValide->click();
    EXPECT_TRUE(f.Frame2->isHidden());
    auto rs = db::Recordset::open(d, "select * from strparrgt where cde_rglt = 'AB'");
    ASSERT_EQ(rs->recordCount(), 1);
    // Compared once more as text, so that the check of the case does not hang on how the engine
    // compares strings in the query.
    EXPECT_EQ(rs->text("cde_rglt"), "AB");
    EXPECT_EQ(rs->text("lib_rglt"), "Virement");
    EXPECT_EQ(rs->number("a"), 0);
    EXPECT_EQ(rs->number("b"), 0);
    EXPECT_EQ(rs->number("c"), 0);
    // The grid is refreshed after the insert: the new code shows without choosing the table again.
    EXPECT_TRUE(column(grid(f, "DBGrid8"), 0).contains("AB"));
}

// Follows the checks in their order: code, then label, then whether the key exists. A missing
// field leaves the entry open to be completed, whereas an existing key closes it without touching
// the stored row.
TEST_F(ParamScreen, ValidateChecksCodeLabelAndExistingKey) {
    XA_parges& f = open();
    choose(f, "01");
    f.cmdajout->click();
    f.Txtcod->setText("");
    f.Txtlib->setText("X");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), " Code obligatoire");
    f.Txtcod->setText("f1");
    f.Txtlib->setText("");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), " Libellé obligatoire");
    EXPECT_FALSE(f.Frame2->isHidden());
    // The code was typed as f1 but would be stored as F1, so the query looks for the upper-case
    // form.
    EXPECT_EQ(value("select count(*) from strparcfm where fam_clt = 'F1'").toInt(), 0);

    // 000 is already in the table under the label "Divers"; reading that label back shows that add
    // did not turn into an update.
    f.Txtcod->setText("000");
    f.Txtlib->setText("Autre nom");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_EQ(value("select fam_lib from strparcfm where fam_clt = '000'").toString(), "Divers");
}

TEST_F(ParamScreen, ModifyLoadsTheRowAndKeepsItsKey) {
    // The three terms all differ, so two boxes loaded from each other's field would show up below.
    d->execute("insert into strparrgt (cde_rglt, lib_rglt, a, b, c) values ('XY', 'Traite', 1, 2, 10)");
    XA_parges& f = open();
    choose(f, "08");
    ui::DataGrid* g = grid(f, "DBGrid8");
    // indexOf gives -1 when the code is absent; the assertion that follows stops the test before
    // such a row is double-clicked.
    const int row = int(column(g, 0).indexOf("XY"));
    ASSERT_GE(row, 0);
    g->doubleClickRow(row);
    EXPECT_EQ(gl_modif, vbTrue);
    // The code is the key the update is made by, so it is shown but cannot be edited during a
    // modification.
    EXPECT_FALSE(f.Txtcod->isEnabled());
    EXPECT_EQ(f.Txtcod->Text(), "XY");
    EXPECT_EQ(f.txta->Text(), "1");
    EXPECT_EQ(f.txtb->Text(), "2");
    EXPECT_EQ(f.txtc->Text(), "10");
    f.Txtlib->setText("Traite 60 jours");
    // Only the leading number counts: "5 fin" is accepted and stored as 5.
    f.txtc->setText("5 fin");
    f.cmdValide->click();
    auto rs = db::Recordset::open(d, "select * from strparrgt where cde_rglt = 'XY'");
    EXPECT_EQ(rs->text("lib_rglt"), "Traite 60 jours");
    EXPECT_EQ(rs->number("c"), 5);
    // Three rows were there before, plus XY: still four, so the modification updated its row
    // instead of adding another.
    EXPECT_EQ(value("select count(*) from strparrgt").toInt(), 4);
}

// Calls the validation handlers directly, without moving the focus. Setting cancel to true is how
// a handler holds the user in the box.
TEST_F(ParamScreen, PaymentTermBoxesKeepTheFocusOnABadValue) {
    XA_parges& f = open();
    choose(f, "08");
    bool cancel = false;
    f.txtb->setText("4");
    f.txtb_Validate(cancel);
    EXPECT_TRUE(cancel);
    // cancel is still true from the refused 4. The handler therefore has to write false itself for
    // a good value, not merely leave the flag alone.
    f.txtb->setText("9");
    f.txtb_Validate(cancel);
    EXPECT_FALSE(cancel);
    f.txtc->setText("32");
    f.txtc_Validate(cancel);
    EXPECT_TRUE(cancel);
    // Leaving the code box converts it at once, so the user sees the code as it will be stored.
    f.Txtcod->setText("a1");
    f.Txtcod_LostFocus();
    EXPECT_EQ(f.Txtcod->Text(), "A1");
}

TEST_F(ParamScreen, CurrencyAlwaysWrittenAsEuro) {
    XA_parges& f = open();
    choose(f, "17");
    f.cmdajout->click();
    f.Txtcod->setText("usd");
    f.Txtlib->setText("Dollar");
    f.cmdValide->click();
    EXPECT_EQ(value("select mon_lib from strmonnaie where mon_cle = 'USD'").toString(), "Dollar");
    EXPECT_EQ(value("select mon_euro from strmonnaie where mon_cle = 'USD'").toInt(), 1);

    // Changes the flag behind the screen's back, so that the 1 read at the end can come from
    // nothing but the modification writing it again.
    d->execute("update strmonnaie set mon_euro = 0 where mon_cle = 'USD'");
    f.cmdAnnule->click();
    ui::DataGrid* g = grid(f, "DBGrid17");
    // Modify works on the row under the cursor, so the cursor has to be placed before the click.
    g->setRow(int(column(g, 0).indexOf("USD")));
    f.cmdmodifier->click();
    f.Txtlib->setText("Dollar US");
    f.cmdValide->click();
    EXPECT_EQ(value("select mon_euro from strmonnaie where mon_cle = 'USD'").toInt(), 1);
    EXPECT_EQ(value("select mon_lib from strmonnaie where mon_cle = 'USD'").toString(), "Dollar US");
}

TEST_F(ParamScreen, HeadingSortLastsUntilTheNextReturnToTheList) {
    // Codes and labels run in opposite directions: sorted by code the list starts with AAA, sorted
    // by label it starts with ZZZ (Albanais). Either order can thus be recognised from the codes
    // alone.
    d->execute("insert into strmonnaie (mon_cle, mon_lib, mon_euro) values ('AAA', 'Zloty', 1), ('ZZZ', 'Albanais', 1)");
    XA_parges& f = open();
    choose(f, "17");
    ui::DataGrid* g = grid(f, "DBGrid17");
    EXPECT_EQ(column(g, 0), QStringList({"AAA", "EUR", "ZZZ"}));
    g->clickHeading(1);
    EXPECT_EQ(column(g, 0), QStringList({"ZZZ", "EUR", "AAA"}));
    // Cancel returns to the list, which goes back to its order by code; the sort from the heading
    // is not remembered.
    f.cmdAnnule->click();
    EXPECT_EQ(column(g, 0), QStringList({"AAA", "EUR", "ZZZ"}));
}

TEST_F(ParamScreen, CrossDiscountHeadingsSortOnBothCodes) {
    // The rows are inserted with 1/2 ahead of 1/1, so a sort on a single code could leave them in
    // that order. The second code has to break the tie.
    d->execute("insert into strparrem (rem_art, rem_clt, rem_rem, rem_lib) values ('1', '2', 5, 'a'), ('2', '1', 3, 'b'), ('1', '1', 9, 'c')");
    XA_parges& f = open();
    choose(f, "12");
    ui::DataGrid* g = grid(f, "DBGrid12");
    g->clickHeading(1);
    QStringList pairs;
    // Joins column 1 and column 0 into one text: the expected order is by the heading clicked
    // first, then by the other code. The pair 00 was in the table beforehand.
    for (int r = 0; r < g->rowCount(); ++r) pairs << g->cell(r, 1) + g->cell(r, 0);
    EXPECT_EQ(pairs, QStringList({"00", "11", "12", "21"}));
    // The rates are 0, 3, 5 and 9, so an ascending sort puts "0,00" at the top and "9,00" at the
    // bottom, both shown with two decimals.
    g->clickHeading(2);
    EXPECT_EQ(column(g, 2).first(), "0,00");
    EXPECT_EQ(column(g, 2).last(), "9,00");
}

TEST_F(ParamScreen, DeleteAsksWithTheCodeUnderTheCursor) {
    d->execute("insert into strmonnaie (mon_cle, mon_lib, mon_euro) values ('USD', 'Dollar', 1)");
    XA_parges& f = open();
    choose(f, "17");
    ui::DataGrid* g = grid(f, "DBGrid17");
    g->setRow(int(column(g, 0).indexOf("USD")));
    // The answer is queued before the click, because the question is put while the click is being
    // handled.
    answer({ui::vbNo});
    f.cmdsupprime->click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer le code USD? ");
    EXPECT_EQ(messages().back().style, ui::vbYesNo + ui::vbQuestion);
    // EUR and USD are both still there after the No.
    EXPECT_EQ(value("select count(*) from strmonnaie").toInt(), 2);

    // The cursor is placed again so that the second deletion does not depend on where the refused
    // one left it.
    g->setRow(int(column(g, 0).indexOf("USD")));
    answer({ui::vbYes});
    f.cmdsupprime->click();
    EXPECT_EQ(value("select count(*) from strmonnaie where mon_cle = 'USD'").toInt(), 0);
    EXPECT_EQ(column(g, 0), QStringList({"EUR"}));
}

// Deleting a family neither is blocked by customers that use it nor cascades to them: the customer
// keeps a code that no longer has a family row.
TEST_F(ParamScreen, DeletingAFamilyInUseLeavesCustomersAlone) {
    d->execute("insert into strparcfm (fam_clt, fam_lib) values ('F01', 'Garages')");
    d->execute("insert into strclient (clt_cod, clt_nom, clt_cdf) values ('000001', 'DUPONT', 'F01')");
    XA_parges& f = open();
    choose(f, "01");
    ui::DataGrid* g = grid(f, "DBGrid1");
    g->setRow(int(column(g, 0).indexOf("F01")));
    answer({ui::vbYes});
    f.cmdsupprime->click();
    EXPECT_EQ(value("select count(*) from strparcfm where fam_clt = 'F01'").toInt(), 0);
    EXPECT_EQ(value("select clt_cdf from strclient where clt_cod = '000001'").toString(), "F01");
}

// With no row there is no current record, and modify ends in the error report, number 3021,
// instead of an empty entry.
TEST_F(ParamScreen, ModifyOnAnEmptyTableReportsNoCurrentRecord) {
    XA_parges& f = open();
    choose(f, "07");
    answer({ui::vbNo});
    f.cmdmodifier->click();
    // front() is looked at, as the report is the first message and others may follow it.
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages().front().prompt.contains("Numéro d'erreur: 3021"));
    EXPECT_TRUE(f.Frame2->isHidden());
}

// The buttons of the list, of the entry and of the selection frame each have
// an access key of their own: a table is kept without the mouse.
TEST_F(ParamScreen, TheButtonsInViewEachHaveAnAccessKeyOfTheirOwn) {
    XA_parges& f = open();
    choose(f, "07");
    // Run once per state, because showing the entry or the selection frame changes which buttons
    // are in view and so which keys could clash.
    auto check = [&](const char* state) { testing_support::expectOwnAccessKeys(f, state); };
    check("list");
    EXPECT_EQ(f.cmdajout->shortcut(), QKeySequence("Alt+A"));
    f.cmdajout->click();
    ASSERT_FALSE(f.Frame2->isHidden());
    check("entry");
    EXPECT_EQ(f.cmdValide->shortcut(), QKeySequence("Alt+V"));
    // The entry is closed before another table is chosen, so that the next state is the list with
    // its selection frame and not an open entry.
    f.cmdAnnule->click();
    // the selection frame of the special prices, beside the list's buttons
    choose(f, "10");
    // For the special prices this button opens the selection frame; for other tables, such as 03,
    // it goes straight to printing.
    f.CmdImp->click();
    ASSERT_FALSE(f.Frame5->isHidden());
    check("special price selection");
}

// This table has no add, modify or delete buttons: a cell is written to the table as soon as it is
// set, without a Validate step.
TEST_F(ParamScreen, BillingParametersChangeInTheGrid) {
    XA_parges& f = open();
    choose(f, "09");
    EXPECT_TRUE(f.Frame1->isHidden());
    ui::DataGrid* g = grid(f, "DBGrid9");
    EXPECT_FALSE(g->isHidden());
    const int row = int(column(g, 0).indexOf("1"));
    ASSERT_GE(row, 0);
    // The comma is the decimal mark: "5,5" is stored as 5.5, and a plain 7 is shown again as
    // "7,00".
    g->setCell(row, 4, "5,5");
    EXPECT_DOUBLE_EQ(value("select par1_tx from strparfac where par1_cde = '1'").toDouble(), 5.5);
    g->setCell(row, 4, "7");
    EXPECT_DOUBLE_EQ(value("select par1_tx from strparfac where par1_cde = '1'").toDouble(), 7);
    EXPECT_EQ(g->cell(row, 4), "7,00");
    // The grouping space and the euro sign are dropped before the conversion, so "1 200,50 €"
    // becomes 1200.5.
    g->setCell(row, 3, "1 200,50 €");
    EXPECT_DOUBLE_EQ(value("select par1_max from strparfac where par1_cde = '1'").toDouble(), 1200.5);

    // Letters in a number column are refused in plain words (no engine
    // report) and the cell shows the stored value.
    for (const char* typed : {"abc", "vingt", "7,5x", "1,2,3"}) {
        SCOPED_TRACE(typed);
        clearMessages();
        g->setCell(row, 4, typed);
        // Exactly one message: a second one would mean that the engine's own error report came up
        // as well.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(lastMessage(), "La colonne « Taux » doit contenir un nombre : rien n'a été enregistré.");
        EXPECT_DOUBLE_EQ(value("select par1_tx from strparfac where par1_cde = '1'").toDouble(), 7);
        EXPECT_EQ(g->cell(row, 4), "7,00");
    }
    clearMessages();
    // The message names the column by its heading, so the same refusal is checked on a second
    // column.
    g->setCell(row, 3, "mille");
    EXPECT_EQ(lastMessage(), "La colonne « Valeur Maximale » doit contenir un nombre : rien n'a été enregistré.");
    EXPECT_DOUBLE_EQ(value("select par1_max from strparfac where par1_cde = '1'").toDouble(), 1200.5);
    // Double-clicking opens the entry for tables 08 and 10; here it must not, since rows are
    // edited in place.
    g->doubleClickRow(row);
    EXPECT_TRUE(f.Frame2->isHidden());
}

// A rate is a percent and an amount keeps within the largest amount: a cell
// beyond its range, a negative amount and an emptied cell are refused in the
// words of its kind of box, nothing is stored and the cell shows the table's
// value; the values at the limits are kept. The rate kept is the one the
// invoices take.
TEST_F(ParamScreen, BillingParametersKeepARateAndAnAmountWithinTheirRange) {
    XA_parges& f = open();
    choose(f, "09");
    ui::DataGrid* g = grid(f, "DBGrid9");
    const int row = int(column(g, 0).indexOf("1"));
    ASSERT_GE(row, 0);
    // The kind declared for a column decides the range and the wording of its refusals. Column 2
    // declares none, which makes the result test as false.
    EXPECT_EQ(data::declaredColumnKind(g, 4), data::NumberKind::Percent);
    EXPECT_EQ(data::declaredColumnKind(g, 3), data::NumberKind::PositiveAmount);
    EXPECT_FALSE(data::declaredColumnKind(g, 2));
    const auto stored = [&](int col) { return value(col == 4 ? "select par1_tx from strparfac where par1_cde = '1'"
                                                             : "select par1_max from strparfac where par1_cde = '1'"); };
    // The starting values that every refused line in the table of cases expects to find again: 20
    // for the rate, 150 for the amount.
    g->setCell(row, 4, "20");
    g->setCell(row, 3, "150");
    // For a refused input, stored is the value that was there before it; for an accepted one, it
    // is the new value.
    struct Case {
        int column;
        const char* typed;
        const char* message;   // "" when stored
        double stored;
    };
    // The order matters, since the cases share one row. The refused rates expect 20 and so come
    // before "100", and the refused amounts expect 150 and so come before "999 999 999,99". A
    // refusal added after an accepted value must expect that value. The limits are tried on both
    // sides: 100 is kept and 100,01 is not.
    const Case cases[] = {
        {4, "-20", "Le taux « -20 » n'est pas entre 0 et 100 : rien n'a été enregistré.", 20},
        {4, "150", "Le taux « 150 » n'est pas entre 0 et 100 : rien n'a été enregistré.", 20},
        {4, "100,01", "Le taux « 100,01 » n'est pas entre 0 et 100 : rien n'a été enregistré.", 20},
        {4, "", "Le taux ne peut pas être vide : rien n'a été enregistré.", 20},
        {4, "   ", "Le taux ne peut pas être vide : rien n'a été enregistré.", 20},
        {4, "100", "", 100},
        {4, "0", "", 0},
        {3, "-12345678901", "La valeur maximale « -12345678901 » : un nombre négatif n'est pas permis : rien n'a été "
                            "enregistré.", 150},
        {3, "1 000 000 000 €", "La valeur maximale « 1 000 000 000 » est hors des limites : de 0 à 999 999 999,99 : "
                               "rien n'a été enregistré.", 150},
        {3, "-12,5", "La valeur maximale « -12,5 » : un nombre négatif n'est pas permis : rien n'a été enregistré.", 150},
        {3, "-5 €", "La valeur maximale « -5 » : un nombre négatif n'est pas permis : rien n'a été enregistré.", 150},
        {3, "", "La valeur maximale ne peut pas être vide : rien n'a été enregistré.", 150},
        {3, "999 999 999,99", "", 999999999.99},
        {3, "0", "", 0},
    };
    // Types into a cell: what the table then holds (a value, `stored`), and
    // the refusal said with the cell shown as it was, or nothing said.
    const auto typeInCell = [&](ui::DataGrid* in, int r, int col, const char* typed, const char* message,
                                const std::function<QVariant()>& kept, double stored) {
        // Taken before typing, to show that a refused cell gets its old text back and does not
        // keep what was typed.
        const QString before = in->cell(r, col);
        clearMessages();
        in->setCell(r, col, typed);
        const QVariant v = kept();
        // A null converts to 0, so without this check an emptied field would pass for the cases
        // that expect 0.
        EXPECT_FALSE(v.isNull());
        EXPECT_DOUBLE_EQ(v.toDouble(), stored);
        if (*message) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(lastMessage(), message);
            EXPECT_EQ(in->cell(r, col), before);
        } else {
            EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The stored value is passed as a function and not as a number, so that it is read after
        // the cell has been set.
        typeInCell(g, row, c.column, c.typed, c.message, [&] { return stored(c.column); }, c.stored);
    }
    // The rate an emptied cell leaves in place is the one a line is priced with.
    g->setCell(row, 4, "5,5");
    g->setCell(row, 4, "");
    // Read through the class that gives the rates, not by SQL: 5.5 must still be there after the
    // empty input was refused.
    EXPECT_DOUBLE_EQ(data::VatRates::read(*d).rateOf("1", 2026), 5.5);
    // Saves a picture of the screen when the variable names a directory; without it the test runs
    // the same and writes no file.
    if (const char* shot = getenv("ZENDARO_SHOT")) {
        f.show();
        f.grab().save(QString(shot) + "/XA_parges_09.png");
    }

    // The other grids' number columns: a special price is never negative, and
    // no rate or price is emptied into no value.
    addCustomer("000001", "DUPONT", "LYON");
    addArticle("CD34", "000", "JOINT", 1);
    addPrice("000001", "CD34", "000", 3);
    // Like Case above, with the edition, table and grid added: table 13 is reached in the VK
    // edition, the other two in XA. The check query reads the one value concerned.
    struct GridCase {
        const char* edition;
        const char* table;
        const char* grid;
        int column;
        const char* typed;
        const char* message;   // "" when stored
        const char* check;
        double stored;
    };
    const char* kSpecial = "select tar_pvt from strtarspe where tar_clt = '000001'";
    const char* kDiscount = "select rem_rem from strparrem where rem_art = '0' and rem_clt = '0'";
    const char* kPartsDiscount = "select rempa_rem from strparrempa where rempa_art = '00' and rempa_clt = '0'";
    // Here too the refusals stand before the accepted value of the same grid: 3 is expected until
    // "4,5" is stored.
    const GridCase others[] = {
        {"XA", "10", "DBGrid10", 2, "-5",
         "Le tarif spécial « -5 » : un nombre négatif n'est pas permis : rien n'a été enregistré.", kSpecial, 3},
        {"XA", "10", "DBGrid10", 2, "", "Le tarif spécial ne peut pas être vide : rien n'a été enregistré.", kSpecial, 3},
        {"XA", "10", "DBGrid10", 2, "4,5", "", kSpecial, 4.5},
        {"XA", "12", "DBGrid12", 2, "101",
         "Le taux de remise « 101 » n'est pas entre 0 et 100 : rien n'a été enregistré.", kDiscount, 0},
        {"XA", "12", "DBGrid12", 2, "", "Le taux de remise ne peut pas être vide : rien n'a été enregistré.", kDiscount,
         0},
        {"XA", "12", "DBGrid12", 2, "12,5", "", kDiscount, 12.5},
        {"VK", "13", "DBGrid13", 2, "", "Le taux de remise ne peut pas être vide : rien n'a été enregistré.",
         kPartsDiscount, 0},
        {"VK", "13", "DBGrid13", 2, "7", "", kPartsDiscount, 7},
    };
    for (const GridCase& c : others) {
        SCOPED_TRACE(std::string(c.table) + " '" + c.typed + "'");
        // The form has to be built anew for the edition to take effect. From here on f and g refer
        // to an unloaded form and must not be used.
        ui::forms::unloadAll();
        XA_parges& h = open(c.edition);
        choose(h, c.table);
        ui::DataGrid* other = grid(h, c.grid);
        ASSERT_GT(other->rowCount(), 0);
        EXPECT_TRUE(data::declaredColumnKind(other, c.column));
        // Works on row 0, so the first line of each grid has to be the row that its check query
        // reads.
        typeInCell(other, 0, c.column, c.typed, c.message, [&] { return value(c.check); }, c.stored);
    }
}

// A label typed in a cell takes no more than its field holds: the first
// characters are kept, without an engine error that would drop them all.
TEST_F(ParamScreen, AGridCellTakesNoMoreThanItsFieldHolds) {
    XA_parges& f = open();
    choose(f, "09");
    ui::DataGrid* g = grid(f, "DBGrid9");
    const int row = int(column(g, 0).indexOf("2"));
    ASSERT_GE(row, 0);
    // Opens the cell's own editor, as a user would, because the limit sits on the editor and a
    // direct setCell would not go through it.
    g->edit(g->model()->index(row, 1));
    auto* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 30);
    // Selects the current label so that the insertion replaces it; otherwise the old text would
    // use up part of the 30 characters.
    editor->selectAll();
    // Cut at 30 characters, the text ends at "un libe". The apostrophe, the semicolon, the quotes
    // and the two dashes all fall within the part kept, so they have to reach the table unchanged.
    editor->insert("TVA l'été; \"normal\" -- un libellé bien trop long");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // Return hands the value over through the event loop, so pending events must run before the
    // table is read.
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(value("select par1_lib from strparfac where par1_cde = '2'").toString(),
              QString("TVA l'été; \"normal\" -- un libellé bien trop long").left(30));
    // The code and the amounts keep no text limit of their own.
    g->edit(g->model()->index(row, 4));
    auto* rate = g->findChild<QLineEdit*>();
    ASSERT_NE(rate, nullptr);
    // The editor of the rate must not inherit the limit of the label edited just before.
    EXPECT_NE(rate->maxLength(), 30);
}

TEST_F(ParamScreen, DealerTypesAreAddedAndDeletedInTheGrid) {
    XA_parges& f = open("VK");
    choose(f, "15");
    ui::DataGrid* g = grid(f, "DBGrid15");
    ASSERT_EQ(g->rowCount(), 1);   // the line to type a new row in
    // Typing a code in the blank line inserts the row at once, and a new blank line follows it:
    // one row stored, two lines shown.
    g->setCell(0, 0, "GAR");
    EXPECT_EQ(value("select count(*) from strtypconc where typ_code = 'GAR'").toInt(), 1);
    EXPECT_EQ(g->rowCount(), 2);
    g->setCell(0, 2, "Garagiste");
    EXPECT_EQ(value("select typ_lib from strtypconc where typ_code = 'GAR'").toString(), "Garagiste");

    g->setRow(0);
    // Deleting from the grid asks for confirmation, so the Yes is queued first.
    answer({ui::vbYes});
    f.DeleteGridRow(g);
    EXPECT_EQ(value("select count(*) from strtypconc").toInt(), 0);
    EXPECT_EQ(g->rowCount(), 1);
}

// A row another workstation changed or deleted since the grid was read is
// not deleted unseen: the message says so and the grid shows what the table
// holds now; a row the grid itself changed goes at once.
TEST_F(ParamScreen, AGridRowChangedElsewhereMeanwhileIsNotDeleted) {
    d->execute("insert into strtypconc (typ_code, typ_lib) values ('GAR', 'Garagiste')");
    d->execute("insert into strtypconc (typ_code, typ_lib) values ('REV', 'Revendeur')");
    XA_parges& f = open("VK");
    choose(f, "15");
    ui::DataGrid* g = grid(f, "DBGrid15");
    // The last, empty entry is the line for a new row. The extra parentheses keep the commas in
    // the braces from being read as separate macro arguments.
    ASSERT_EQ(column(g, 0), (QStringList{"GAR", "REV", ""}));

    d->execute("update strtypconc set typ_lib = 'Garage' where typ_code = 'GAR'");   // another workstation
    g->setRow(0);
    clearMessages();
    // The user says Yes, and the row still stays: the comparison with the table wins over the
    // confirmation.
    answer({ui::vbYes});
    f.DeleteGridRow(g);
    EXPECT_TRUE(lastMessage().startsWith("Un autre poste a modifié ces données")) << lastMessage().toStdString();
    EXPECT_EQ(value("select count(*) from strtypconc where typ_code = 'GAR'").toInt(), 1);
    EXPECT_EQ(column(g, 0), (QStringList{"GAR", "REV", ""}));
    // The refusal also rereads the table, so the user sees the other workstation's label before
    // deciding again.
    EXPECT_EQ(g->cell(0, 2), "Garage");

    d->execute("delete from strtypconc where typ_code = 'REV'");   // another workstation
    // REV is still displayed at row 1, the grid having been read before it was deleted.
    g->setRow(1);
    clearMessages();
    answer({ui::vbYes});
    f.DeleteGridRow(g);
    EXPECT_TRUE(lastMessage().startsWith("Un autre poste a supprimé ces données")) << lastMessage().toStdString();
    EXPECT_EQ(column(g, 0), (QStringList{"GAR", ""}));

    // changed in the grid itself, then deleted
    g->setCell(0, 2, "Garagiste agréé");
    g->setRow(0);
    clearMessages();
    answer({ui::vbYes});
    f.DeleteGridRow(g);
    EXPECT_EQ(value("select count(*) from strtypconc").toInt(), 0);
    EXPECT_EQ(g->rowCount(), 1);
}

TEST_F(ParamScreen, RetrocessionModesLoadAndSave) {
    // The two amounts differ so that a swap between the colis and litre boxes would show.
    d->execute("insert into strparassf (num_ssfam, nom_ssfam, retro_typ, retro_col, retro_litre) values ('B01', 'Bières', 'D', 0.10, 0.20)");
    XA_parges& f = open("GV");
    choose(f, "05");
    EXPECT_EQ(f.Label1->text(), "LES SOUS-SOUS-FAMILLES ARTICLES = Code Calcul rétrocession");
    EXPECT_FALSE(f.CmdImp->isHidden());
    ui::DataGrid* g = grid(f, "DBGrid51");
    g->setRow(int(column(g, 0).indexOf("B01")));
    f.cmdmodifier->click();
    // The options stand for letters in the table: index 3 for D, index 1 for C and index 0 for M,
    // as the values stored below show. Type D loads its amounts into the two boxes ending in _c
    // and leaves txtcol at 0.
    EXPECT_TRUE(f.Option1[3]->value());
    EXPECT_EQ(f.txtcol_c->Text(), "0,1");
    EXPECT_EQ(f.txtlitre_c->Text(), "0,2");
    EXPECT_EQ(f.txtcol->Text(), "0");

    f.Option1[1]->setValue(true);
    // Typed with a point although the form displays a comma: both must be read as a decimal mark.
    f.txtcol->setText("0.15");
    f.cmdValide->click();
    auto rs = db::Recordset::open(d, "select * from strparassf where num_ssfam = 'B01'");
    EXPECT_EQ(rs->text("retro_typ"), "C");
    EXPECT_DOUBLE_EQ(rs->number("retro_col"), 0.15);
    // The 0.20 belonged to type D. Changing to C writes 0 over it, so no amount of the former mode
    // is left in the row.
    EXPECT_DOUBLE_EQ(rs->number("retro_litre"), 0);
    // The boxes are cleared after saving, so the next entry does not start from this amount.
    EXPECT_EQ(f.txtcol->Text(), "0");

    // Add keeps the option of the last row loaded.
    f.cmdajout->click();
    EXPECT_TRUE(f.Option1[1]->value());
    f.Txtcod->setText("b02");
    f.Txtlib->setText("Vins");
    f.Option1[0]->setValue(true);
    f.cmdValide->click();
    EXPECT_EQ(value("select retro_typ from strparassf where num_ssfam = 'B02'").toString(), "M");
}

TEST_F(ParamScreen, SpecialPriceEntryTakesTheKeyFromThePickedEntries) {
    // ALPHA has the higher code but the lower name, so its place at the top shows that the
    // customers are listed by name.
    addCustomer("000002", "ALPHA", "VILLE");
    // This name and the references below contain the same signs that separate the parts of an
    // entry. Splitting the displayed text at every sign would give a wrong key or a cut name.
    addCustomer("000001", "DUPONT-MARTIN # FILS", "SAINT-ETIENNE");
    addArticle("AB-12", "000", "FILTRE / HUILE - 5W30", 12.5);
    // Shares its reference with a real article but has TXT as its col; it is not offered, which is
    // why the list holds two entries out of three rows.
    addArticle("AB-12", "TXT", "texte", 0);
    addArticle("ZZ#1", "001", "BOUCHON", 2);
    XA_parges& f = open();
    choose(f, "10");
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_EQ(f.Combo2->ListCount(), 2);
    EXPECT_EQ(f.Combo2->List(0), "000002 # ALPHA - VILLE");
    EXPECT_EQ(f.Combo3->ListCount(), 2);
    EXPECT_EQ(f.Combo3->List(0), "AB-12 # 000 - FILTRE / HUILE - 5W30 / PV 12,5");
    EXPECT_EQ(f.nbre_combo3, 2);
    // The first customer by name and the first article are proposed.
    EXPECT_EQ(f.txttar_clt->Text(), "000002");
    EXPECT_EQ(f.txttar_ref->Text(), "AB-12");
    EXPECT_EQ(f.txttar_col->Text(), "000");

    f.cmdajout->click();
    f.Combo2->setListIndex(1);
    EXPECT_EQ(f.txttar_clt->Text(), "000001");
    f.Combo3->setListIndex(1);
    // The sign inside the reference is not taken for the separator: the key is ZZ#1 with 001, not
    // ZZ.
    EXPECT_EQ(f.txttar_ref->Text(), "ZZ#1");
    EXPECT_EQ(f.txttar_col->Text(), "001");
    f.Combo3->setListIndex(0);
    // Text that is not a number becomes 0 when the box loses the focus, and a price of 0 is then
    // refused by Validate.
    f.txttar_pvt->setText("abc");
    f.txttar_pvt_LostFocus();
    EXPECT_EQ(f.txttar_pvt->Text(), "0");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Tarif Spécial =0 ");
    EXPECT_FALSE(f.Frame2->isHidden());
    // nor negative
    f.txttar_pvt->setText("-9,90");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Le tarif spécial « -9,90 » : un nombre négatif n'est pas permis.");
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_EQ(value("select count(*) from strtarspe").toInt(), 0);

    f.txttar_pvt->setText("9,90");
    f.cmdValide->click();
    auto rs = db::Recordset::open(d, "select * from strtarspe");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("tar_clt"), "000001");
    EXPECT_EQ(rs->text("tar_nom"), "DUPONT-MARTIN # FILS");
    EXPECT_EQ(rs->text("tar_ref"), "AB-12");
    EXPECT_EQ(rs->text("tar_col"), "000");
    // The label is what follows the col in the picked entry, up to the price: "AB-12 # 000 -
    // FILTRE / HUILE - 5W30 / PV 12,5" gives " FILTRE / HUILE - 5W30". The leading space stays,
    // and the slash and dash inside the label do not cut it short.
    EXPECT_EQ(rs->text("tar_lib"), " FILTRE / HUILE - 5W30");
    EXPECT_DOUBLE_EQ(rs->number("tar_pvt"), 9.9);

    // The lists still stand on the same customer and article, so the second add meets the existing
    // key whatever the price.
    f.cmdajout->click();
    f.txttar_pvt->setText("5");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_EQ(value("select count(*) from strtarspe").toInt(), 1);
}

TEST_F(ParamScreen, SpecialPriceModifyGoesThroughTheSelectionFrame) {
    addCustomer("000001", "DUPONT", "LYON");
    addCustomer("000002", "ALPHA", "VILLE");
    addArticle("AB12", "000", "FILTRE", 12.5);
    addArticle("CD34", "000", "JOINT", 1);
    addPrice("000001", "CD34", "000", 3);
    // Customer 000009 has no row of its own, which the last part of the test relies on.
    addPrice("000009", "AB12", "000", 4);
    XA_parges& f = open();
    choose(f, "10");
    ui::DataGrid* g = grid(f, "DBGrid10");
    ASSERT_EQ(g->rowCount(), 2);

    // The first double-click brings up the selection frame, hiding the buttons; a second one on
    // the same row opens the entry.
    g->doubleClickRow(0);
    EXPECT_FALSE(f.Frame5->isHidden());
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_TRUE(f.Frame2->isHidden());
    // The code 999999 heads both lists and stands for no restriction on customers or on articles.
    EXPECT_EQ(f.Combo4->List(0), "999999 # Tous les clients");
    EXPECT_EQ(f.Combo5->List(0), "999999 # 999 - Tous les articles");

    g->doubleClickRow(0);
    EXPECT_TRUE(f.Frame5->isHidden());
    EXPECT_FALSE(f.Frame2->isHidden());
    // The customer is part of the key and is locked, as the code box is for the other tables.
    EXPECT_FALSE(f.Combo2->isEnabled());
    EXPECT_EQ(f.Combo2->Text(), "000001 # DUPONT - LYON");
    EXPECT_EQ(f.Combo3->Text(), "CD34 # 000 - JOINT / PV 1");
    EXPECT_EQ(f.txttar_pvt->Text(), "3");
    f.txttar_pvt->setText("3,5");
    f.cmdValide->click();
    EXPECT_DOUBLE_EQ(value("select tar_pvt from strtarspe where tar_clt = '000001'").toDouble(), 3.5);
    // The seeded label was " LIB CD34": saving a new price also takes the article's present label.
    EXPECT_EQ(value("select tar_lib from strtarspe where tar_clt = '000001'").toString(), " JOINT");

    // A special price whose customer is gone cannot be changed.
    clearMessages();
    // Twice again, since the selection frame comes first here too.
    g->doubleClickRow(1);
    g->doubleClickRow(1);
    EXPECT_EQ(lastMessage(), "Ce client est inconnu - modif impossible");
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_DOUBLE_EQ(value("select tar_pvt from strtarspe where tar_clt = '000009'").toDouble(), 4);
}

// Another workstation changes the row between Modify and Validate: nothing
// typed here is written over its change, and the entry stays open as typed.
TEST_F(ParamScreen, AModifyNeverOverwritesWhatAnotherWorkstationChangedMeanwhile) {
    addCustomer("000001", "DUPONT", "LYON");
    addArticle("CD34", "000", "JOINT", 1);
    addPrice("000001", "CD34", "000", 3);
    struct Case {
        const char* table;
        const char* grid;
        const char* otherChange;   // the other workstation's write
        const char* check;         // what stays in the file
        QVariant kept;
    };
    // In the first case the other workstation changes the label being edited; in the second it
    // changes c, which the user does not touch. Both count as a conflict, so the comparison covers
    // the row and not just the fields edited.
    const Case cases[] = {
        {"08", "DBGrid8", "update strparrgt set lib_rglt = 'Chèque à 45 jours', b = 9 where cde_rglt = '03'",
         "select lib_rglt || '/' || cast(b as integer) from strparrgt where cde_rglt = '03'", "Chèque à 45 jours/9"},
        {"08", "DBGrid8", "update strparrgt set c = 10 where cde_rglt = '03'",
         "select lib_rglt || '/' || cast(c as integer) from strparrgt where cde_rglt = '03'", "Chèque à 30 jours/10"},
        {"10", "DBGrid10", "update strtarspe set tar_pvt = 2.75 where tar_clt = '000001'",
         "select tar_pvt from strtarspe where tar_clt = '000001'", 2.75},
    };
    // The whole table joined into one text, to be compared after the loop: no case may leave a
    // trace in another row.
    const QString paymentModes = value("select group_concat(cde_rglt || lib_rglt || a || b || c) from strparrgt").toString();
    for (const Case& c : cases) {
        XA_parges& f = open();
        choose(f, c.table);
        ui::DataGrid* g = grid(f, c.grid);
        // Wrapped so that the characters are compared and not the two pointers.
        if (QLatin1String(c.table) == QLatin1String("10")) {
            g->doubleClickRow(0);   // the selection frame first
            g->doubleClickRow(0);
            f.txttar_pvt->setText("3,5");
        } else {
            g->setRow(int(column(g, 0).indexOf("03")));
            f.cmdmodifier->click();
            f.Txtlib->setText("Chèque à 60 jours");
        }
        ASSERT_FALSE(f.Frame2->isHidden()) << c.otherChange;
        // Comes after the entry has loaded the row and before Validate, the gap in which a
        // conflict can arise.
        d->execute(c.otherChange);
        clearMessages();
        f.cmdValide->click();
        EXPECT_EQ(value(c.check).toString(), c.kept.toString()) << c.otherChange;
        ASSERT_FALSE(messages().empty()) << c.otherChange;
        EXPECT_TRUE(lastMessage().contains("Un autre poste a modifié")) << lastMessage().toStdString();
        EXPECT_FALSE(f.Frame2->isHidden()) << c.otherChange;   // what was typed is still there
        // Closes the form and lets the closing finish, so that the next round opens a new one
        // instead of the one with its entry still open.
        f.cmdquitte->click();
        processEvents();
        // Puts back what the cases changed. The values have to be those the table began with, or
        // the comparison after the loop fails.
        d->execute("update strparrgt set lib_rglt = 'Chèque à 30 jours', b = 1, c = 0 where cde_rglt = '03'");
        d->execute("update strtarspe set tar_pvt = 3");
    }
    EXPECT_EQ(value("select group_concat(cde_rglt || lib_rglt || a || b || c) from strparrgt").toString(), paymentModes);

    // Unchanged meanwhile: the modification is written.
    XA_parges& f = open();
    choose(f, "08");
    ui::DataGrid* g = grid(f, "DBGrid8");
    g->setRow(int(column(g, 0).indexOf("03")));
    f.cmdmodifier->click();
    f.Txtlib->setText("Chèque à 60 jours");
    f.cmdValide->click();
    EXPECT_EQ(value("select lib_rglt from strparrgt where cde_rglt = '03'").toString(), "Chèque à 60 jours");
    EXPECT_TRUE(f.Frame2->isHidden());
}

TEST_F(ParamScreen, SelectionFrameFiltersDeletesAfterTwoYesAndKeepsTheSelection) {
    addCustomer("000001", "DUPONT", "LYON");
    addCustomer("000002", "ALPHA", "VILLE");
    addArticle("AB12", "000", "FILTRE", 12.5);
    // ZZ has no article row: a special price is listed and selected even when its article is
    // missing.
    addPrice("000001", "ZZ", "000", 1);
    addPrice("000001", "AB12", "000", 2);
    addPrice("000002", "AB12", "000", 3);
    XA_parges& f = open();
    choose(f, "10");
    ui::DataGrid* g = grid(f, "DBGrid10");
    f.CmdImp->click();
    EXPECT_FALSE(f.Frame5->isHidden());
    f.Combo4->setListIndex(f.Combo4->findText("000001 # DUPONT - LYON"));
    EXPECT_EQ(f.txttar_clt->Text(), "000001");

    // Validating the selection asks first about deleting and, after a No, about printing. Two No
    // answers leave the selection applied to the grid and nothing else done.
    answer({ui::vbNo, ui::vbNo});
    f.cmdvalimp->click();
    EXPECT_EQ(column(g, 3), QStringList({"AB12", "ZZ"}));
    EXPECT_EQ(value("select count(*) from strtarspe").toInt(), 3);

    // The selection stays in force for the special prices until the screen closes.
    choose(f, "01");
    choose(f, "10");
    EXPECT_EQ(column(g, 0), QStringList({"000001", "000001"}));
    // Clicking a heading reads all three prices again, without the selection; cancelling goes back
    // to the list with the selection applied.
    g->clickHeading(0);
    EXPECT_EQ(g->rowCount(), 3);
    f.cmdAnnule->click();
    EXPECT_EQ(g->rowCount(), 2);

    f.CmdImp->click();
    f.Combo4->setListIndex(f.Combo4->findText("000001 # DUPONT - LYON"));
    // Yes to deleting, No to the confirmation: nothing may go.
    answer({ui::vbYes, ui::vbNo});
    f.cmdvalimp->click();
    EXPECT_EQ(value("select count(*) from strtarspe").toInt(), 3);

    // Customer 000001 is still selected, so the two Yes answers delete its two prices and leave
    // that of 000002. The grid is then empty, the selection remaining in force.
    answer({ui::vbYes, ui::vbYes});
    f.cmdvalimp->click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer tous ces  tarifs ? ");
    EXPECT_EQ(value("select count(*) from strtarspe").toInt(), 1);
    EXPECT_EQ(value("select tar_clt from strtarspe").toString(), "000002");
    EXPECT_EQ(g->rowCount(), 0);

    // No answer is queued: an empty selection is reported before anything is asked.
    f.cmdvalimp->click();
    EXPECT_EQ(lastMessage(), "Sélection vide");
}

TEST_F(ParamScreen, SpecialPricesPrintThenTheScreenCloses) {
    addCustomer("000001", "DUPONT", "LYON");
    addArticle("AB12", "000", "FILTRE", 12.5);
    addPrice("000001", "AB12", "000", 2);
    XA_parges& f = open();
    choose(f, "10");
    f.CmdImp->click();
    // No to deleting leads to the question about printing, answered Yes.
    answer({ui::vbNo, ui::vbYes});
    f.cmdvalimp->click();
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printer().last().contains("Tarifs Spéciaux"));
    // The name comes from the price row, "NOM 000001", and not from the customer, who is called
    // DUPONT.
    EXPECT_TRUE(printer().last().contains("000001  -  NOM 000001"));
    // The screen closes itself after printing, once events are handled; f must not be used beyond
    // this point.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_parges"));
}

TEST_F(ParamScreen, CancelledPrinterDialogPrintsNothingAndCloses) {
    // Returning false from the script stands for the user cancelling the dialog.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    XA_parges& f = open();
    choose(f, "03");
    f.CmdImp->click();
    EXPECT_TRUE(printer().documents().empty());
    // A cancelled print closes the screen just as a completed one does.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_parges"));
}

TEST_F(ParamScreen, FamilyListPrintsInTheGridOrder) {
    // The labels run against the codes, so the printed order tells a sort by label from one by
    // code.
    d->execute("insert into strparafm (num_fam, nom_fam) values ('010', 'Zinc'), ('020', 'Acier')");
    XA_parges& f = open();
    choose(f, "03");
    grid(f, "DBGrid3")->clickHeading(1);
    f.CmdImp->click();
    ASSERT_EQ(printer().documents().size(), 1u);
    std::vector<print::TextOp> rows;
    // The separator between code and label tells the table's rows from the other texts on the
    // page, such as the title.
    for (const auto& t : printer().last().texts)
        if (t.text.contains("  -  ")) rows.push_back(t);
    // Two rows inserted plus 000, which was there already.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "020  -  Acier");
    EXPECT_EQ(rows[1].text, "000  -  Divers");
    EXPECT_EQ(rows[2].text, "010  -  Zinc");
    // The pointer must be back to normal after printing, and likewise when there was nothing to
    // print.
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
}

TEST_F(ParamScreen, EmptyFamilyTableSaysSoAndPrintsNothing) {
    d->execute("delete from strparasf");
    XA_parges& f = open();
    choose(f, "04");
    f.CmdImp->click();
    EXPECT_EQ(lastMessage(), "La table est vide : aucune ligne à imprimer");
    EXPECT_TRUE(printer().documents().empty());
    processEvents();
    // Unlike a finished or cancelled print, an empty table leaves the screen open.
    EXPECT_TRUE(ui::forms::isLoaded("XA_parges"));
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
}

TEST_F(ParamScreen, TableMissingFromAnOlderDatabaseIsReported) {
    d->execute("drop table strpartrs");
    XA_parges& f = open();
    // Queued before the table is chosen, because the error arises while its grid is being filled.
    answer({ui::vbNo});
    choose(f, "07");
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages().front().prompt.startsWith("L'erreur suivante s'est produite:"));
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_TRUE(grid(f, "DBGrid7")->isHidden());
    // No table is in force after the failed choice, so add must not open an entry that would have
    // nowhere to be stored.
    f.cmdajout->click();
    EXPECT_TRUE(f.Frame2->isHidden());
    // One failed table does not spoil the screen: the next choice works as usual.
    choose(f, "17");
    EXPECT_FALSE(f.Frame1->isHidden());
}

// Table 05 depends on the edition: salespeople in DBGrid50 here, sub-sub-families in DBGrid51
// under GV.
TEST_F(ParamScreen, QmEditionKeepsItsSalespeople) {
    XA_parges& f = open("QM");
    choose(f, "05");
    EXPECT_EQ(f.Label1->text(), "LES COMMERCIAUX");
    EXPECT_FALSE(grid(f, "DBGrid50")->isHidden());
    f.cmdajout->click();
    f.Txtcod->setText("durand");
    f.Txtlib->setText("Paul Durand");
    f.cmdValide->click();
    EXPECT_EQ(value("select comm_nom from strparcomm where comm_cod = 'DURAND'").toString(), "Paul Durand");
    // beside the salesperson a new customer proposes, which every folder holds
    EXPECT_EQ(column(grid(f, "DBGrid50"), 0), QStringList({"00", "DURAND"}));
}

TEST_F(ParamScreen, DoubleClickWhileAnEntryIsOpenKeepsTheEntry) {
    XA_parges& f = open();
    choose(f, "17");
    f.cmdajout->click();
    f.Txtcod->setText("chf");
    // A double-click normally starts a modification, which would load the row over what was typed,
    // lock the code box and change the add flag. The checks below cover each of these.
    grid(f, "DBGrid17")->doubleClickRow(0);
    EXPECT_EQ(gl_ajout, vbTrue);
    EXPECT_EQ(f.Txtcod->Text(), "chf");
    EXPECT_TRUE(f.Txtcod->isEnabled());
}

TEST_F(ParamScreen, ModifyStopsOnACellWithNoValue) {
    // Rows written by other programs may hold no value where the entry copies one.
    d->execute("insert into strparcfm (fam_clt, fam_lib) values ('F09', null)");
    d->execute("insert into strparrgt (cde_rglt, lib_rglt, a, b, c) values ('ZZ', 'Traite', 1, null, 0)");
    // Type C uses retro_col, and that is the amount left without a value.
    d->execute("insert into strparassf (num_ssfam, nom_ssfam, retro_typ, retro_col, retro_litre) values ('B09', 'Cidres', 'C', null, 0)");
    struct Case { const char* edition; const char* table; const char* grid; const char* code; };
    const Case cases[] = {{"XA", "01", "DBGrid1", "F09"}, {"XA", "08", "DBGrid8", "ZZ"}, {"GV", "05", "DBGrid51", "B09"}};
    for (const Case& c : cases) {
        XA_parges& f = open(c.edition);
        choose(f, c.table);
        ui::DataGrid* g = grid(f, c.grid);
        g->setRow(int(column(g, 0).indexOf(c.code)));
        clearMessages();
        // The error report may ask something in turn, so a No is ready for it.
        answer({ui::vbNo});
        f.cmdmodifier->click();
        ASSERT_FALSE(messages().empty()) << c.code;
        EXPECT_TRUE(messages().front().prompt.startsWith("L'erreur suivante s'est produite:")) << c.code;
        // The failure must not leave a half-filled entry on view: the list and its buttons are
        // back.
        EXPECT_TRUE(f.Frame2->isHidden()) << c.code;
        EXPECT_FALSE(f.Frame1->isHidden()) << c.code;
        // The screen is closed between cases so that the next edition applies to a new form.
        f.cmdquitte->click();
        processEvents();
    }
}

// Fields set by code do not go through the focus checks, so this covers the checks that Validate
// makes itself.
TEST_F(ParamScreen, PaymentTermsOutsideTheirRulesAreNotWritten) {
    struct Case { const char* a; const char* b; const char* c; const char* refused; };
    // Each case breaks the rule of one box and keeps the others valid; refused names that box, for
    // the failure text. For txtb, 5 is refused while 9 is accepted below, so its values are not a
    // plain range. A leading space, an empty text and a decimal are refused as well.
    const Case cases[] = {{"2", "0", "0", "txta"}, {"", "0", "0", "txta"}, {"1", "5", "0", "txtb"},
                          {"1", " 1", "0", "txtb"}, {"1", "1", "32", "txtc"}, {"1", "1", "31.5", "txtc"}};
    XA_parges& f = open();
    choose(f, "08");
    for (const Case& c : cases) {
        clearMessages();
        f.cmdajout->click();
        f.Txtcod->setText("TT");
        f.Txtlib->setText("Essai");
        f.txta->setText(c.a);
        f.txtb->setText(c.b);
        f.txtc->setText(c.c);
        f.cmdValide->click();
        EXPECT_EQ(value("select count(*) from strparrgt where cde_rglt = 'TT'").toInt(), 0) << c.refused;
        EXPECT_FALSE(f.Frame2->isHidden()) << c.refused;
        // The refusal is silent: the entry just stays open.
        EXPECT_TRUE(messages().empty()) << c.refused;
        // Closes the refused entry so that the next case starts from a new add with the same code,
        // which is still free.
        f.cmdAnnule->click();
    }
    f.cmdajout->click();
    f.Txtcod->setText("TT");
    f.Txtlib->setText("Essai");
    // Values the boxes do accept, with 31 the highest tried for txtc, against 32 refused above.
    f.txta->setText("1");
    f.txtb->setText("9");
    f.txtc->setText("31");
    f.cmdValide->click();
    EXPECT_EQ(value("select b from strparrgt where cde_rglt = 'TT'").toInt(), 9);
}

TEST_F(ParamScreen, SubSubFamilySavedWithoutAModeOpensAgain) {
    XA_parges& f = open("GV");
    choose(f, "05");
    f.cmdajout->click();
    // Checked first, since add keeps the option of the last row loaded: on a new screen there is
    // none, and the test needs that state.
    for (ui::OptionButton* o : f.Option1) ASSERT_FALSE(o->value());
    f.Txtcod->setText("b03");
    f.Txtlib->setText("Eaux");
    f.cmdValide->click();
    EXPECT_EQ(value("select count(*) from strparassf where num_ssfam = 'B03'").toInt(), 1);

    ui::DataGrid* g = grid(f, "DBGrid51");
    g->setRow(int(column(g, 0).indexOf("B03")));
    f.cmdmodifier->click();
    // A row stored without a mode must load without the error report that a missing amount or
    // label causes.
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_EQ(f.Txtlib->Text(), "Eaux");
    // No mode is made up for the row: it comes back with none chosen, as it was saved.
    for (ui::OptionButton* o : f.Option1) EXPECT_FALSE(o->value());
}
