// The trade operations screen driven by its controls: the workstations'
// buttons, an acknowledgement and an invoice entered for a customer, the
// refusals, the deletions, the payment schedule's pages and the exports.
#include "documents/trade/IR_negoce.h"

#include "masters/common/lookup_combos.h"
#include "platform/os/os.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <gtest/gtest.h>

using namespace documents::trade;
using testing_support::addRow;

namespace {

// Starts each test with a freshly seeded customer master and an open negoce.mdb, then drives the
// screen through its own controls. Tests call open() first, openCustomer() when a card is needed,
// set the boxes, and read the outcome from grids, captions, recorded messages and the database.
class NegoceScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setEdition("IR");
        auto master = db::Database::open(gl_chemin + "zendaro.mdb");
        // clt_enc is the customer's commission rate. The card shows it as "7,5", and the invoice
        // test relies on it: 7,5 % of 120 gives a commission of 9.
        addRow(*master, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "DUPONT"}, {"clt_rep", "IR"}, {"clt_enc", 7.5},
                                      {"clt_resp", "M. Dupont"}});
        // An empty clt_resp still counts as an active customer, so the list as loaded holds this
        // one and 000001, two rows.
        addRow(*master, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "MARTIN"}, {"clt_rep", "FL"}, {"clt_resp", ""}});
        // The text in clt_resp is what marks a customer as deleted. The list leaves this one out
        // until Check10 is unticked, while the range look-ups still offer it.
        addRow(*master, "strclient", {{"clt_cod", "000003"}, {"clt_nom", "ANCIEN"}, {"clt_resp", "FICHE SUPPRIMEE"}});
        // Gives code IR its label, so the look-ups can show "IR # Bureau".
        addRow(*master, "strparrep", {{"rep_cod", "IR"}, {"rep_nom", "Bureau"}});
        negoce = db::Database::open(gl_chemin + "negoce.mdb");
    }
    // The printer script and open handler are global and may hold references to a finished test's
    // locals, so they are cleared first. The forms are unloaded next and their pending events run
    // while the application fixture still stands.
    void TearDown() override {
        shell::setPrinterDialogScript({});
        os::setOpenHandler({});
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // The workstation code is put in gl_vqd before the form is shown, because the form decides
    // from it which buttons and columns to hide. A test that wants a second workstation unloads
    // the first screen before calling this again.
    IR_negoce& open(const QString& workstation = QString()) {
        gl_vqd = workstation;
        return ui::forms::show<IR_negoce>();
    }
    // Opens a customer of the list on the card.
    void openCustomer(IR_negoce& f, const QString& code) {
        // Column 0 holds the customer code. The row is made current before the double-click
        // handler runs, as the handler takes no argument and works on the grid's current row.
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
            if (f.DBGrid1->cell(r, 0) == code) {
                f.DBGrid1->setRow(r);
                f.DBGrid1_DblClick();
                return;
            }
        // FAIL leaves this helper only, so the calling test carries on with its next checks after
        // the failure is recorded.
        FAIL() << "no row " << code.toStdString();
    }
    // The test's own handle on negoce.mdb, used to seed rows and to read back what the screen
    // stored.
    db::DatabasePtr negoce;
};

// A selection whose customers cannot be read is reported and leaves the list
// empty: the customers of the former selection do not stay under the new one.
TEST_F(NegoceScreen, SelectionThatCannotBeReadEmptiesTheList) {
    IR_negoce& f = open();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    master->execute("alter table strclient rename to gone");
    // Cleared here so that the message checked below can only come from the selection that
    // follows.
    clearMessages();
    // Changing the box is enough to run the customer query again. With strclient renamed, that
    // query fails while the two former rows are still displayed.
    f.selcodd->setText("000002");
    EXPECT_TRUE(lastMessage().contains("strclient")) << lastMessage().toStdString();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    master->execute("alter table gone rename to strclient");
    // read again, the box selects as before
    f.selcodd->setText("");
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.selcodd->setText("000002");
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->cell(0, 1), "MARTIN");
}

} // namespace

// Opens the same screen from two workstations, first with the entry buttons and column 8 visible,
// then as FL, where they are hidden and a double click must leave the stored acknowledgement
// alone.
TEST_F(NegoceScreen, RepresentativeWorkstationsOnlyList) {
    IR_negoce& head = open();
    EXPECT_FALSE(head.Cmdsaiar->isHidden());
    EXPECT_FALSE(head.DBGrid1->isColumnHidden(8));
    EXPECT_EQ(head.DBGrid1->rowCount(), 2);   // active customers, by name
    EXPECT_EQ(head.DBGrid1->cell(0, 1), "DUPONT");
    // The first screen is unloaded so that the FL one goes through its own loading; the reference
    // head is not used past this point.
    ui::forms::unloadAll();
    processEvents();
    IR_negoce& fl = open("FL");
    // The element type is spelled out so that the controls can be walked through their common base
    // class, whatever each one's own class is.
    for (QWidget* w : std::initializer_list<QWidget*>{fl.Cmdsaiar, fl.Cmdsaifac, fl.cmdsaitaux, fl.Cmdsaicomm})
        EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(fl.DBGrid1->isColumnHidden(8));
    // A deletion by double click does nothing there either.
    saveAcknowledgement(*negoce, {"KWT", "000001", "DUPONT", "AR1", "02/01/2013", "15/02/2013", vb::Money(40), " ", "IR"});
    fl.Check5->setValue(1);
    // Stops the test here if the acknowledgement is not listed, since setRow(0) and the double
    // click would prove nothing on an empty grid.
    ASSERT_EQ(fl.DBGrid3->rowCount(), 1);
    fl.DBGrid3->setRow(0);
    clearMessages();
    fl.DBGrid3_DblClick();
    // No message at all means that not even the confirmation question came up. The row count below
    // then shows that nothing was deleted silently.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(negoce->scalar("select count(*) from strnegoce").toInt(), 1);
}

// Follows one acknowledgement from the button to the stored row. Pressed without a card, the
// button makes the entry wait for a customer; choosing one opens Frame9, and saving or cancelling
// closes it. A refused save keeps it open.
TEST_F(NegoceScreen, AcknowledgementEnteredForACustomerChosenFromTheList) {
    IR_negoce& f = open();
    f.Cmdsaiar_Click();   // no card: the list, the entry waits
    // aig_sai is "A" while the entry waits for its customer and turns to "N" once a customer is
    // chosen and Frame9 is shown.
    EXPECT_EQ(f.aig_sai, "A");
    f.Check10->setValue(0);   // the deleted customers too
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    openCustomer(f, "000003");
    EXPECT_EQ(lastMessage(), "Impossible cette fiche est supprimée");
    // Goes back to the list after the refused customer. The waiting entry survives this, since the
    // next double click opens Frame9 without the entry button being pressed again.
    f.cmdclt_Click();
    openCustomer(f, "000001");
    EXPECT_FALSE(f.Frame9->isHidden());
    EXPECT_EQ(f.txtrep1->Text(), "IR");
    EXPECT_EQ(f.Combo5->Text(), "IR # Bureau");   // the card's look-up
    EXPECT_EQ(f.Combo51->Text(), "IR # Bureau");
    EXPECT_EQ(f.aig_sai, "N");
    f.Mskdat->setText("02/01/2013");
    // February has no 31st, so this date is complete but impossible. The text expected for it is
    // the one spelled "delai"; a date left blank gets "délai".
    f.Mskdelai->setText("31/02/2013");
    f.txtmontar->setText("40");
    // Typed in lower case on purpose: the number is stored as AR-7, so later comparisons do not
    // depend on how it was keyed.
    f.txtnumar->setText("ar-7");
    f.cmdvalide_l_Click();
    EXPECT_EQ(lastMessage(), "veuillez saisir une date de delai");
    f.Mskdelai->setText("28/02/2013");
    f.cmdvalide_l_Click();
    EXPECT_TRUE(f.Frame9->isHidden());
    // Reads three results at once: the number in upper case, the representative taken over from
    // the card, and the deadline 28/02/2013 turned into its sort key 20130228.
    EXPECT_EQ(negoce->scalar("select neg_num_ar || '|' || neg_rep || '|' || neg_prv_tri from strnegoce").toString(),
              "AR-7|IR|20130228");
    // The total already includes the new 40 without another button being pressed, so the save
    // refreshes the displayed list.
    EXPECT_EQ(f.lbltot->Caption(), "Total affiché : 40,00 €");
    // The same number again is refused inside the write.
    f.Cmdsaiar_Click();
    f.Mskdat->setText("02/01/2013");
    f.Mskdelai->setText("28/02/2013");
    f.txtmontar->setText("10");
    f.txtnumar->setText("AR-7");
    f.cmdvalide_l_Click();
    EXPECT_EQ(lastMessage(), "Cet Accusé de Réception est déjà enregistré");
    // After a refusal the frame stays open with its boxes, so the user can correct the number
    // instead of typing everything again.
    EXPECT_FALSE(f.Frame9->isHidden());
    // The screen does not close while the entry is open.
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie");
    // Cancels the entry, because an open one makes the screen refuse to unload, and TearDown
    // unloads the forms.
    f.cmdannul_l_Click();
}

// Takes an invoice through its whole life: acknowledgements picked, amounts worked out, a mismatch
// refused then accepted, the commission stored, and the deletion that frees the acknowledgement.
// Only A1 is picked, so A2 shows that unpicked rows are left alone.
TEST_F(NegoceScreen, InvoiceAgainstItsPickedAcknowledgements) {
    saveAcknowledgement(*negoce, {"KWT", "000001", "DUPONT", "A1", "02/01/2013", "15/02/2013", vb::Money(100), " ", "IR"});
    saveAcknowledgement(*negoce, {"KWT", "000001", "DUPONT", "A2", "03/01/2013", "15/02/2013", vb::Money(50), " ", "IR"});
    IR_negoce& f = open();
    openCustomer(f, "000001");
    EXPECT_EQ(f.txtenc->Text(), "7,5");
    f.Cmdsaifac_Click();
    EXPECT_FALSE(f.Frame11->isHidden());
    ASSERT_EQ(f.DBGrid5->rowCount(), 2);
    // The grid lists the newest acknowledgement first: A2 of 03/01 is row 0 and A1 of 02/01 is row
    // 1.
    f.DBGrid5->setRow(1);   // A1, the older
    f.DBGrid5_DblClick();
    // The double click moves A1 into the picked grid, whose total is compared with the invoice
    // amount when the invoice is saved.
    EXPECT_EQ(f.DBGrid6->rowCount(), 1);
    EXPECT_EQ(f.lbldbgrid6->Caption(), "Total affiché : 100,00 €");
    f.Cmdsaifac_Click();
    EXPECT_EQ(lastMessage(), "Veuillez terminer la saisie en cours");
    f.Txtno->setText("f-100");
    f.mskdatf->setText("20/03/2013");
    f.txtmont_fac->setText("150");
    f.txtmont_emb->setText("30");
    // Works out the commissioned part from the two amounts typed: 150 invoiced less 30 not
    // commissioned leaves 120.
    f.UpdateInvoiceAmounts();
    EXPECT_EQ(f.txtmont_comm->Text(), "120,00");
    // The answer is queued before the click because the question is raised and answered inside the
    // handler. It comes up since the picks total 100 and the invoice 150.
    answer({ui::vbNo});
    f.cmdvalide_f_Click();
    EXPECT_EQ(lastMessage(), "Montant des AR <> Montant de la facture - Voulez-vous enregistrer cette facture ? ");
    // Answering no writes nothing and leaves the entry filled, which lets the same invoice be
    // saved again just below.
    EXPECT_EQ(negoce->scalar("select count(*) from strfacture").toInt(), 0);
    answer({ui::vbYes});
    f.cmdvalide_f_Click();
    EXPECT_TRUE(f.Frame11->isHidden());
    // The rate applies to the commissioned 120 and not to the invoiced 150: 120 x 7,5 % = 9. The
    // number typed as f-100 is found under F-100.
    EXPECT_DOUBLE_EQ(negoce->scalar("select fac_comm from strfacture where fac_no = 'F-100'").toDouble(), 9);
    EXPECT_EQ(negoce->scalar("select neg_num_fac from strnegoce where neg_num_ar = 'A1'").toString(), "F-100");
    // A2 was offered but not picked, so it keeps the blank date that marks it as not invoiced.
    EXPECT_EQ(negoce->scalar("select neg_dat_fac from strnegoce where neg_num_ar = 'A2'").toString(), kNoDate);
    // The invoice list, then its deletion.
    f.cmdaffac_Click();
    // The invoice list adds up the full amount of 150, not the commissioned 120.
    EXPECT_EQ(f.lbltot->Caption(), "Total affiché : 150,00 €");
    ASSERT_EQ(f.DBGrid4->rowCount(), 1);
    f.DBGrid4->setRow(0);
    answer({ui::vbYes});
    f.DBGrid4_DblClick();
    EXPECT_EQ(negoce->scalar("select count(*) from strfacture").toInt(), 0);
    // Deleting the invoice gives A1 its blank date back, so it can be picked for another invoice.
    EXPECT_EQ(negoce->scalar("select neg_dat_fac from strnegoce where neg_num_ar = 'A1'").toString(), kNoDate);
}

// The controls raise their screen's handlers: a box left, a look-up picked,
// a bound of the selection typed.
TEST_F(NegoceScreen, ControlsRaiseTheirHandlers) {
    IR_negoce& f = open();
    // The box is a lower bound on the code: 000001 falls below it, and 000003 is deleted, which
    // leaves MARTIN.
    f.selcodd->setText("000002");
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->cell(0, 1), "MARTIN");
    f.selcodd->setText("");
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    openCustomer(f, "000001");
    // The card's representative look-up: a known row gives its code back,
    // the "unknown" row leaves the code as it is.
    ASSERT_EQ(f.Combo5->List(0), "00 # Aucun");
    f.Combo5->setListIndex(0);
    EXPECT_EQ(f.Txtrep->Text(), "00");
    // Puts a real code back first, so that the check after the next pick can tell "left as it was"
    // from "overwritten".
    f.Txtrep->setText("IR");
    f.Combo5->setListIndex(f.Combo5->ListCount() - 1);
    EXPECT_EQ(f.Txtrep->Text(), "IR");

    // click() goes through the button's connected signal, whereas the tests that call
    // Cmdsaiar_Click() run the handler directly. A card is already open, so the entry frame
    // appears at once.
    f.Cmdsaiar->click();
    ASSERT_FALSE(f.Frame9->isHidden());
    // Sends the focus events straight to the widget, so the check does not depend on the test
    // window being active. sendEvent returns after delivery, which is why events on the stack will
    // do.
    auto leave = [](QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
        QApplication::sendEvent(w, &out);
    };
    f.txtnumar->setText("ar-9");
    leave(f.txtnumar);
    EXPECT_EQ(f.txtnumar->Text(), "AR-9");
    f.txtmontar->setText("douze");
    leave(f.txtmontar);
    // Text that is not a number becomes 0 when the box is left, and an amount of 0 is refused by
    // the acknowledgement check on saving.
    EXPECT_EQ(f.txtmontar->Text(), "0");
    // The entry has its own representative look-up: Combo51 writes to txtrep1, as Combo5 writes to
    // Txtrep on the card.
    f.Combo51->setListIndex(0);
    EXPECT_EQ(f.txtrep1->Text(), "00");
    f.cmdannul_l->click();
    EXPECT_TRUE(f.Frame9->isHidden());
}

// Changing view during an invoice entry would lose it, so the screen asks first. No keeps the
// frame open; yes closes it and releases the acknowledgement that had been picked.
TEST_F(NegoceScreen, AViewAsksBeforeAbandoningAnEntry) {
    saveAcknowledgement(*negoce, {"KWT", "000001", "DUPONT", "A1", "02/01/2013", "15/02/2013", vb::Money(100), " ", "IR"});
    IR_negoce& f = open();
    openCustomer(f, "000001");
    f.Cmdsaifac_Click();
    f.DBGrid5->setRow(0);
    f.DBGrid5_DblClick();
    // One answer is queued for each question, so the two clicks on the same button take different
    // paths.
    answer({ui::vbNo});
    f.cmdclt_Click();
    EXPECT_FALSE(f.Frame11->isHidden());
    answer({ui::vbYes});
    f.cmdclt_Click();
    EXPECT_TRUE(f.Frame11->isHidden());
    EXPECT_EQ(negoce->scalar("select neg_dat_fac from strnegoce").toString(), kNoDate);   // its pick released
}

TEST_F(NegoceScreen, PaymentScheduleHoldsFortySixLinesAPage) {
    // 47 invoices are one more than a page holds, the smallest number that forces a second page.
    // F%1 padded to three digits gives F000 to F046.
    for (int i = 0; i < 47; ++i)
        addRow(*negoce, "strfacture", {{"fac_agent", "KWT"}, {"fac_nom_agent", "KWT"}, {"fac_rep", "IR"},
                                       {"fac_cod_clt", "000001"}, {"fac_nom_clt", "DUPONT"},
                                       {"fac_no", QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0'))},
                                       {"fac_dat", "01/03/2013"}, {"fac_dat_tri", "20130301"}, {"fac_reglt", "10/04/2013"},
                                       {"fac_reglt_tri", "20130410"}, {"fac_mont", 1000.5}, {"fac_mon_comm", 1000},
                                       {"fac_taux", 5}, {"fac_comm", 50}});
    IR_negoce& f = open();
    f.cmdaffac_Click();
    // The schedule first asks for a payment month, then for a single principal. Each refusal is
    // provoked in turn before anything is printed.
    f.cmdimp_rglt_Click();
    EXPECT_EQ(lastMessage(), "Sélectionner une date de règlement");
    f.mskrglt->setText("04/2013");
    f.cmdimp_rglt_Click();
    EXPECT_EQ(lastMessage(), "Sélectionner KWT ou L.MORVANE");
    // Both principals are ticked by default; unticking Check9 leaves KWT alone, the principal of
    // the seeded invoices.
    f.Check9->setValue(0);
    // A cancelled printer dialog leaves the screen open.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    f.cmdimp_rglt_Click();
    EXPECT_TRUE(ui::forms::isLoaded("IR_negoce"));
    // Drops the cancelling script, so the same button now goes through to the printer.
    shell::setPrinterDialogScript({});
    f.cmdimp_rglt_Click();
    const print::Document& doc = printer().last();
    testing_support::savePdfIfAsked(doc, "IR_negoce_echeancier");
    ASSERT_EQ(doc.pages, 2);
    // Invoice lines are recognised by the number printed at x 3000. The seeded numbers start with
    // F, so each line counts once and texts in other columns do not count.
    int lines = 0;
    for (const print::TextOp& t : doc.textsOn(1))
        if (t.x == 3000 && t.text.startsWith("F")) ++lines;
    EXPECT_EQ(lines, 46);
    EXPECT_TRUE(doc.pageText(1).contains("ECHEANCIER du :  04/2013"));
    // 47 x 1 000,50 makes 47 023,50. The totals cover both pages and stand on the last one, so
    // page 1 must not have them.
    EXPECT_TRUE(doc.pageText(2).contains("TOTAUX :  47 023,50 €") || doc.pageText(2).contains("47 023,50 €"));
    EXPECT_FALSE(doc.pageText(1).contains("TOTAUX"));
}

// A customer name and an invoice number as long as their fields hold are
// printed whole on the schedule, in their columns.
TEST_F(NegoceScreen, PaymentScheduleKeepsLongNamesAndNumbersWhole) {
    // The name is 30 characters long and the number 20, each ending in a letter of its own, so
    // that losing even the last character would show.
    const QString name = "ETABLISSEMENTS MARTIN & FILS S", number = "FA-2013-0004-AVOIR-B";
    addRow(*negoce, "strfacture", {{"fac_agent", "KWT"}, {"fac_nom_agent", "KWT"}, {"fac_rep", "IR"},
                                   {"fac_cod_clt", "000001"}, {"fac_nom_clt", name}, {"fac_no", number},
                                   {"fac_dat", "01/03/2013"}, {"fac_dat_tri", "20130301"}, {"fac_reglt", "10/04/2013"},
                                   {"fac_reglt_tri", "20130410"}, {"fac_mont", 1000.5}, {"fac_mon_comm", 1000},
                                   {"fac_taux", 5}, {"fac_comm", 50}});
    IR_negoce& f = open();
    f.cmdaffac_Click();
    f.mskrglt->setText("04/2013");
    f.Check9->setValue(0);
    f.cmdimp_rglt_Click();
    const print::Document& doc = printer().last();
    // The whole string is searched for, so a text cut to fit its column would not be found.
    EXPECT_TRUE(doc.contains(name));
    EXPECT_TRUE(doc.contains(number));
    EXPECT_EQ(testing_support::misplacedTexts(doc, 1), QStringList());
}

// The schedule reads the invoices by principal, customer and date, and the
// invoice grid keeps that order after a print the user cancelled.
TEST_F(NegoceScreen, ScheduleLeavesTheInvoiceGridInItsOrder) {
    // The rows go in as F1 (000002, 20 March), F2 (000002, 5 March), F3 (000001, 20 March) and F4
    // (000001, 5 March). Sorting by customer then date reverses that exactly, so insertion order
    // cannot pass for the right one.
    int n = 0;
    for (const char* client : {"000002", "000001"})
        for (const char* day : {"20130320", "20130305"}) {
            // The loop holds the sort key. The displayed date is cut from it: 20130320 gives
            // 20/03/2013.
            const QString d = QString::fromLatin1(day);
            addRow(*negoce, "strfacture", {{"fac_agent", "KWT"}, {"fac_rep", "IR"}, {"fac_cod_clt", client},
                                           {"fac_no", QStringLiteral("F%1").arg(++n)},
                                           {"fac_dat", d.mid(6, 2) + "/" + d.mid(4, 2) + "/" + d.left(4)},
                                           {"fac_dat_tri", d}, {"fac_reglt", "10/04/2013"}, {"fac_reglt_tri", "20130410"},
                                           {"fac_mont", 10}, {"fac_mon_comm", 10}, {"fac_taux", 5}, {"fac_comm", 0.5}});
        }
    IR_negoce& f = open();
    f.cmdaffac_Click();
    f.mskrglt->setText("04/2013");
    f.Check9->setValue(0);
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    f.cmdimp_rglt_Click();
    // The grid is read next, so the test stops here if the cancelled print closed the screen.
    ASSERT_TRUE(ui::forms::isLoaded("IR_negoce"));
    QStringList shown;
    // The number is read by field name from the grid's model, so the check does not depend on the
    // column's position.
    for (int r = 0; r < f.DBGrid4->rowCount(); ++r) shown << f.DBGrid4->queryModel()->text(r, "fac_no");
    EXPECT_EQ(shown, QStringList({"F4", "F3", "F2", "F1"}));
}

// A decimal comma would split a CSV field, so 120,5 and 6,03 must be quoted, like the customer
// name that contains a comma. The whole rate 5 needs no quotes.
TEST_F(NegoceScreen, CommissionExportQuotesDecimalCommas) {
    addRow(*negoce, "strfacture", {{"fac_agent", "UVR"}, {"fac_nom_agent", "L.MORVANE"}, {"fac_rep", "IR"},
                                   {"fac_cod_clt", "000001"}, {"fac_nom_clt", "DUPONT, fils"}, {"fac_no", "F1"},
                                   {"fac_dat", "01/03/2013"}, {"fac_dat_tri", "20130301"}, {"fac_reglt", kNoDate},
                                   {"fac_mont", 120.5}, {"fac_mon_comm", 120.5}, {"fac_taux", 5}, {"fac_comm", 6.03}});
    QString opened;
    // Takes the place of the system's file opening, so the export starts no outside program during
    // the test; returning true reports success.
    os::setOpenHandler([&](const QString& p) {
        opened = p;
        return true;
    });
    IR_negoce& f = open();
    f.cmdaffac_Click();
    // Leaves UVR as the only ticked principal, the one the seeded invoice belongs to.
    f.Check11->setValue(0);
    f.cmdexcel_rglt_Click();
    // No payment month is set, so the file name carries today's date. The test builds the path
    // with the function that the rules tests check on its own.
    const QString path = commissionCsvPath(gl_chemin, kNoMonth, QDate::currentDate());
    QFile file(os::nativePath(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export is written in Windows-1252, so the bytes are decoded before they are compared
    // with Unicode text.
    const QString content = os::fromWindows1252(file.readAll());
    EXPECT_EQ(content, commissionCsvHeader(false) + "\r\nUVR,IR,000001,\"DUPONT, fils\",F1,01/03/2013,\"120,5\",\"120,5\",5,"
                                                    "\"6,03\"\r\n");
}

// Checks the page breaks with 50 active customers, 48 added here and two from SetUp: 25 on the
// first page, 24 on the second, and the last one alone on a third.
TEST_F(NegoceScreen, PhoneDirectoryPrintsTwentyFiveThenTwentyFourCustomers) {
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    for (int i = 10; i < 58; ++i)   // 48 more: 50 active customers
        addRow(*master, "strclient", {{"clt_cod", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                      {"clt_nom", QStringLiteral("CLIENT %1").arg(i)}, {"clt_resp", "X"}});
    // Every customer of the list is printed, marked for the directory or not;
    // the tour has no column here.
    master->execute("update strclient set clt_edt = 'N', clt_tour1 = 'Lundi' where clt_cod = '000010'");
    IR_negoce& f = open();
    ASSERT_EQ(f.DBGrid1->rowCount(), 50);
    // A cancelled printer choice prints nothing and leaves the screen open.
    const int before = printer().documents().size();
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    f.CmdImp_Click();
    // Comparing the number of documents shows that the cancelled dialog produced none, not even an
    // empty one.
    EXPECT_EQ(int(printer().documents().size()), before);
    EXPECT_TRUE(ui::forms::isLoaded("IR_negoce"));
    shell::setPrinterDialogScript({});
    f.CmdImp_Click();
    const print::Document& doc = printer().last();
    testing_support::savePdfIfAsked(doc, "IR_negoce_repertoire");
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    ASSERT_EQ(doc.pages, 3);
    // Counts customers by the texts placed at x 150, where each customer's line has one.
    auto customers = [&](int page) {
        int n = 0;
        for (const print::TextOp& t : doc.textsOn(page))
            if (t.x == 150) ++n;
        return n;
    };
    EXPECT_EQ(customers(1), 25);
    EXPECT_EQ(customers(2), 24);
    EXPECT_EQ(customers(3), 1);
    EXPECT_TRUE(doc.pageText(1).contains("REPERTOIRE TELEPHONIQUE"));
    EXPECT_TRUE(doc.pageText(1).contains("000010  CLIENT 10"));   // no clt_int: two blanks
    EXPECT_FALSE(doc.pageText(1).contains("Lundi"));
    // The first line of a following page stands at 900.
    for (const print::TextOp& t : doc.textsOn(2))
        if (t.x == 150) {
            EXPECT_EQ(t.y, 900);
            break;
        }
    // The screen closes after printing through queued events, so these must run before the check
    // that it is gone.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("IR_negoce"));   // printed: the screen closes
}

// The two rows differ in principal, representative and deadline, and their amounts of 40 and 60
// tell from the total which ones are listed.
TEST_F(NegoceScreen, AcknowledgementListFilters) {
    saveAcknowledgement(*negoce, {"KWT", "000001", "DUPONT", "A1", "02/01/2013", "15/02/2013", vb::Money(40), " ", "TS"});
    saveAcknowledgement(*negoce, {"UVR", "000001", "DUPONT", "A2", "02/01/2013", "15/03/2012", vb::Money(60), " ", "IR"});
    IR_negoce& f = open();
    f.cmdaffar_Click();   // as loaded: TS alone
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.lbltotal->Caption(), "Total affiché : 40,00 €");
    // Unticking the last representative removes that condition instead of matching nobody. The
    // list is refreshed by the box itself, without cmdaffar.
    f.Check13->setValue(0);   // no representative ticked: all
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
    // Month 00 stands for the whole year, so the deadline of 15/03/2012 matches and the one in
    // 2013 does not.
    f.mskchoix->setText("00/2012");   // deadlines of 2012
    EXPECT_EQ(f.mskchoix->displayText(), "00/2012");   // no month to name: as typed
    f.cmdaffar_Click();
    ASSERT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "L.MORVANE");
    // A month is shown by its name and read back as typed.
    f.mskchoix->setText("02/2013");
    EXPECT_EQ(f.mskchoix->displayText(), "févr.-2013");
    // Text() must keep the typed form, because the filter compares it with the end of a stored
    // dd/mm/yyyy date; the month name is for display only.
    EXPECT_EQ(f.mskchoix->Text(), "02/2013");
    f.cmdaffar_Click();
    ASSERT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "KWT");
    f.mskchoix->setText("03/20");   // typed in part: shown as typed, matches nothing
    // The mask fills the missing digits with underscores. No stored date ends in 03/20__, hence
    // the empty list and a total of 0,00.
    EXPECT_EQ(f.mskchoix->displayText(), "03/20__");
    f.cmdaffar_Click();
    EXPECT_EQ(f.DBGrid3->rowCount(), 0);
    EXPECT_EQ(f.lbltotal->Caption(), "Total affiché : 0,00 €");
    // The deadline range, its dates by name.
    f.mskchoix->setText("");
    // The month box has just been emptied so that it does not combine with the range. A2's
    // deadline in March 2012 lies before the lower bound, which leaves A1.
    f.MskdebAR->setText("01/02/2013");
    f.MskfinAR->setText("31/12/2013");
    EXPECT_EQ(f.MskdebAR->displayText(), "01-févr.-2013");
    EXPECT_EQ(f.MskfinAR->Text(), "31/12/2013");
    f.cmdaffar_Click();
    ASSERT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->cell(0, 4), "A1");
}

TEST_F(NegoceScreen, InvoiceMonthsShownByNameFilterAsTyped) {
    // F1 and F2 share the year, F2 and F3 share the month, so a filter that looked at only one
    // part of mm/yyyy would return the wrong count.
    const std::pair<const char*, const char*> invoices[] = {{"F1", "10/12/2026"}, {"F2", "05/01/2026"}, {"F3", "05/01/2025"}};
    for (const auto& [no, date] : invoices)
        addRow(*negoce, "strfacture", {{"fac_agent", "KWT"}, {"fac_nom_agent", "KWT"}, {"fac_rep", "IR"},
                                       {"fac_cod_clt", "000001"}, {"fac_nom_clt", "DUPONT"}, {"fac_no", no},
                                       {"fac_dat", date}, {"fac_dat_tri", dateKey(date)}, {"fac_reglt", kNoDate},
                                       {"fac_reglt_tri", dateKey(kNoDate)}, {"fac_mont", 10}, {"fac_mon_comm", 10},
                                       {"fac_taux", 5}, {"fac_comm", 0.5}});
    IR_negoce& f = open();
    f.cmdaffac_Click();
    ASSERT_EQ(f.DBGrid4->rowCount(), 3);
    // What is typed, what the box shows while not edited, what it reads back.
    const struct {
        const char* typed;
        const char* shown;
        const char* read;
        // How many of F1 to F3 have an invoice date that fits: 00/2026 takes both of 2026, 13/2026
        // and the incomplete 1_/2026 take none, and an empty mask sets no condition, so all three
        // stay.
        int rows;
    } cases[] = {{"12/2026", "déc.-2026", "12/2026", 1}, {"01/2026", "janv.-2026", "01/2026", 1},
                 {"00/2026", "00/2026", "00/2026", 2},   {"13/2026", "13/2026", "13/2026", 0},
                 {"1_/2026", "1_/2026", "1_/2026", 0},   {"", "__/____", "__/____", 3}};
    for (const auto& c : cases) {
        // Each case goes from setText to the displayed text, the text read back, and then the
        // list. The typed value is added to the failure output to tell the cases apart.
        f.msksel->setText(c.typed);
        EXPECT_EQ(f.msksel->displayText(), c.shown) << c.typed;
        EXPECT_EQ(f.msksel->Text(), c.read) << c.typed;
        f.cmdaffac_Click();
        EXPECT_EQ(f.DBGrid4->rowCount(), c.rows) << c.typed;
    }
    // The per-customer month boxes show their month by name too.
    f.msksel_clt->setText("09/2026");
    EXPECT_EQ(f.msksel_clt->displayText(), "sept.-2026");
    EXPECT_EQ(f.msksel_clt->Text(), "09/2026");
}

TEST_F(NegoceScreen, CustomerRangesPickedFromTheLists) {
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    // BERNARD has the highest code but comes first by name, so ordering by code and ordering by
    // name give visibly different lists.
    addRow(*master, "strclient", {{"clt_cod", "000004"}, {"clt_nom", "BERNARD"}, {"clt_vil", "LYON"}, {"clt_resp", "X"}});
    IR_negoce& f = open();
    // The lists hold every customer after their "all" row, deleted ones too.
    ASSERT_EQ(f.Combo10->ListCount(), 5);
    EXPECT_EQ(f.Combo10->Text(), "999999 # Tous les clients");
    // Combo10 is ordered by code, so 000004 is last. Combo12 is ordered by name, so the deleted
    // ANCIEN comes before BERNARD; its missing town leaves the separator with nothing after it.
    EXPECT_EQ(f.Combo10->List(4), "000004 # BERNARD - LYON");
    EXPECT_EQ(f.Combo12->List(1), "000003 # ANCIEN # ");
    EXPECT_EQ(f.Combo12->List(2), "000004 # BERNARD # LYON");
    // Joins the names in grid order, so one comparison checks both which customers are shown and
    // how they are sorted.
    auto shown = [&] {
        QStringList names;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r) names << f.DBGrid1->cell(r, 1);
        return names.join(',');
    };
    // Finds the row by its code, because the same customer stands at different positions in the
    // lists sorted by code and by name.
    auto pick = [&](ui::ComboBox* c, const char* code) { c->setListIndex(masters::rowIndexOfCode(*c, code)); };
    EXPECT_EQ(shown(), "BERNARD,DUPONT,MARTIN");
    // Bounds include the picked customer. From 000002 on, the codes are 000002 and 000004, the
    // deleted 000003 being left out, and they appear in name order.
    pick(f.Combo10, "000002");   // from MARTIN's code on
    EXPECT_EQ(shown(), "BERNARD,MARTIN");
    pick(f.Combo11, "000002");   // ... up to it
    EXPECT_EQ(shown(), "MARTIN");
    // The same code is both lower and upper bound here, so it appears twice in the statement kept
    // in the global.
    EXPECT_EQ(gl_req_sql.count("'000002'"), 2);   // the list's statement, readable by the other screens
    // A typed bound wins and puts its list back on "all".
    f.selcodd->setText("1");
    EXPECT_EQ(f.Combo10->ListIndex(), 0);
    // The typed 1 reaches DUPONT's code 000001. BERNARD stays out because Combo11 still ends the
    // range at 000002.
    EXPECT_EQ(shown(), "DUPONT,MARTIN");
    f.selcodd->setText("");
    // Clears the remaining code bound, so that the name ranges below are tested alone.
    f.Combo11->setListIndex(0);
    // Names: from the picked customer's name, up to another's.
    pick(f.Combo12, "000001");
    EXPECT_EQ(shown(), "DUPONT,MARTIN");
    pick(f.Combo13, "000001");
    EXPECT_EQ(shown(), "DUPONT");
    f.selnomf->setText("b");
    // The typed bound, lower case included, replaces the name picked in Combo13, whose list goes
    // back to its "all" row.
    EXPECT_EQ(f.Combo13->ListIndex(), 0);
    EXPECT_EQ(shown(), "");   // from DUPONT up to the names in "B": none
    f.selnomf->setText("");
    f.Combo12->setListIndex(0);
    EXPECT_EQ(shown(), "BERNARD,DUPONT,MARTIN");
    // Ordered by code, the card's next customer follows the list.
    f.Option3[0]->setValue(true);
    // By code the order is 000001, 000002, 000004, which puts BERNARD last.
    EXPECT_EQ(shown(), "DUPONT,MARTIN,BERNARD");
    openCustomer(f, "000002");
    f.cmdsuivant_Click();
    // The next button follows the displayed list and not the table, so it steps over the deleted
    // 000003.
    EXPECT_EQ(f.Txtcod->Text(), "000004");
    f.cmdsuivant_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000004");   // the last stays
}

// Exports the customers shown and reads the file back as text. The open handler only reports
// success, so nothing is launched.
TEST_F(NegoceScreen, CustomerListExport) {
    os::setOpenHandler([](const QString&) { return true; });
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    // The comma in the name forces quoting. It still sorts before MARTIN, so this customer is the
    // first line after the header.
    master->execute("update strclient set clt_nom = 'DUPONT, fils', clt_vil = 'LYON' where clt_cod = '000001'");
    IR_negoce& f = open();
    f.cmdexcel->click();
    QFile file(os::nativePath(gl_chemin + "Client_" + QDate::currentDate().toString("yyyyMMdd") + ".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = os::fromWindows1252(file.readAll()).split("\r\n");
    EXPECT_EQ(lines[0], "Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,Tel,Tel,Fax,Fax,Famille,"
                        "sousfam,rep,reglt");
    // The test sets no family, sub-family or payment value; 000, 000 and 01 are what the export
    // writes for such a row. Comparing std::string makes a mismatch readable in the test output.
    EXPECT_EQ(lines[1].toStdString(), "000001,,\"DUPONT, fils\",M. Dupont,,,,,LYON,,,,,000,000,IR,01");
    EXPECT_TRUE(lastMessage().startsWith("FICHIER "));
}

TEST_F(NegoceScreen, CardShowsTheThreeAddressesAndKeepsNothingTyped) {
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    // Some address lines are filled and their neighbours left empty, so a value landing in the
    // wrong box would be noticed in both places.
    master->execute("update strclient set clt_nic = 'FR12345', clt_ad1 = '1 rue A', clt_cp = '69001', clt_vil = 'LYON', "
                    "clt_adf1 = 'Service compta', clt_adf2 = 'BP 12', clt_cpf = '69002', clt_vilf = 'LYON CEDEX', "
                    "clt_adl1 = 'Quai 4', clt_adl3 = 'Porte B', clt_cpl = '69100', clt_vill = 'VILLEURBANNE', "
                    "clt_fax2 = '0400000002' where clt_cod = '000001'");
    IR_negoce& f = open();
    openCustomer(f, "000001");
    const std::pair<ui::TextBox*, const char*> shown[] = {
        {f.Txtnic, "FR12345"},  {f.Txtad1, "1 rue A"},     {f.Txtcp, "69001"},     {f.Txtvil, "LYON"},
        {f.Txtadf1, "Service compta"}, {f.Txtadf2, "BP 12"}, {f.Txtadf3, ""},     {f.Txtcpf, "69002"},
        {f.Txtvilf, "LYON CEDEX"}, {f.Txtadl1, "Quai 4"},  {f.Txtadl2, ""},        {f.Txtadl3, "Porte B"},
        {f.txtadl4, ""},        {f.Txtcpl, "69100"},       {f.Txtvill, "VILLEURBANNE"}, {f.Txtfax2, "0400000002"}};
    for (const auto& [box, text] : shown) {
        EXPECT_EQ(box->Text(), QString::fromUtf8(text)) << box->objectName().toStdString();
        // The card only displays the customer, so its boxes must refuse typing.
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    }
    // The next customer's card leaves no address of the first behind.
    f.cmdsuivant_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000002");
    // These boxes were all filled for 000001, and 000002 has nothing for them, so each must be
    // cleared and not merely skipped.
    for (ui::TextBox* box : {f.Txtnic, f.Txtadf1, f.Txtvilf, f.Txtadl1, f.Txtvill, f.Txtfax2}) EXPECT_EQ(box->Text(), "");
}

TEST_F(NegoceScreen, CardListsTheCustomersDocuments) {
    // Set before the screen opens, because the caption with the documents folder is already
    // checked right after loading.
    gl_chemin_doc = dataDir() + "docs/";
    // Creates the customer's folder, named by the code, together with a subfolder that must not
    // appear among the documents.
    QDir().mkpath(dataDir() + "docs/000001/sub");
    // Opening a temporary QFile for writing creates an empty file, and the object closes it at the
    // end of the statement.
    QFile(dataDir() + "docs/000001/devis.pdf").open(QIODevice::WriteOnly);
    IR_negoce& f = open();
    EXPECT_EQ(f.lblchemin->Caption(), "Enregistrés sous :  " + gl_chemin_doc.trimmed());
    openCustomer(f, "000001");
    EXPECT_EQ(f.txtchemin->Text(), "000001");
    // One row only: the file is listed and the folder sub is not.
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    EXPECT_EQ(f.DBGrid2->cell(0, 0), "devis.pdf");
}
