/*
 * Drives the bill and remittance screens the way a user does, filling boxes and calling handlers,
 * then checks the strtraite rows, the bank file, the printed document and the messages shown. A
 * test seeds its bills, shows a form, acts on it and mostly reads the outcome back from the
 * database or the file instead of trusting the screen. Answers to questions are queued before the
 * call that raises them. Tests that depend on the edition or print mode set those globals before
 * showing the form. Changes by another workstation are played by writing to the same database, or
 * making a remittance, while a form is already open.
 */
#include "finance/bills/GV_lcrann.h"
#include "finance/bills/XA_trtedt.h"
#include "finance/bills/XA_trtlcr.h"
#include "finance/bills/lcrdsk.h"
#include "finance/bills/lcrfile_screens.h"
#include "finance/bills/pending_lists.h"
#include "finance/bills/bill_prints.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "finance/bill_testdata.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <functional>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>

using namespace finance;

namespace {

class BillScreens : public testing_support::AppFixture {
protected:
    // The base set-up runs first because the database path comes from dataDir(). Today is pinned
    // to 1 March 2008, so the due date a new bill is offered can be asserted and the default due
    // date of addBill falls four days later.
    void SetUp() override {
        AppFixture::SetUp();
        vente = db::Database::open(dataDir() + "vente.mdb");
        vb::setToday(QDate(2008, 3, 1));
    }
    // The defaults describe a bill still to be remitted: type L, edit flag N. Tests of the paper
    // screens pass T instead, which keeps a bill out of the LCR lists. The flag N is what a
    // remittance later turns into X and a paper print into O.
    void addBill(const QString& fact, const QString& cde, double ttc, const QString& ech = "05/03/2008",
                 const QString& lcr = "L", const QString& edit = "N") {
        bill_testdata::addBill(*vente, fact, cde, ttc, ech, lcr, edit);
    }
    // Reads the stored column again on each call, so an assertion proves what was written and not
    // what a form still displays.
    QString field(const QString& fact, const QString& f) { return bill_testdata::billField(*vente, fact, f); }
    // The firm's remittance settings of an edition's section in zendaro.ini.
    void writeRemittanceSettings(const QString& section) {
        // The object is local on purpose: QSettings writes its pending values when destroyed, so
        // they are in the file by the time the caller presses a button that needs them. The
        // section is lcr_ followed by the edition code, for example lcr_GV.
        QSettings ini(appDir() + "/zendaro.ini", QSettings::IniFormat);
        ini.beginGroup(section);
        ini.setValue("remettant", "GARAGE DU CENTRE");
        ini.setValue("emetteur", "123456");
        ini.setValue("banque1_code_banque", "30002");
        ini.setValue("banque1_code_guichet", "00550");
        ini.setValue("banque1_compte", "0000123456A");
    }
    // Looks through all the messages kept so far and wants the whole prompt to match, not its
    // beginning. Where absence matters, clearMessages() has to come first or an older message
    // would be found.
    bool shown(const QString& text) {
        for (const ui::ShownMessage& m : messages())
            if (m.prompt == text) return true;
        return false;
    }
    // Used for seeding and for checks, and also as the other workstation: a statement run through
    // it while a form is open changes rows behind that form's back.
    db::DatabasePtr vente;
};

} // namespace

TEST_F(BillScreens, EntryCreatesABillAndRefusesToReopenARemittedOne) {
    auto& f = ui::forms::show<XA_trtlcr>();
    f.txtfact->setText("12");
    // Leaving the number box is what loads the bill. Here 12 becomes 000012, no such row exists,
    // so the form offers type L and today's date and raises gl_ajout, which is false again below
    // once the row exists.
    f.txtfact_LostFocus();
    EXPECT_EQ(f.Label4->Caption(), "000012");
    EXPECT_EQ(f.txtlcr->Text(), "L");
    EXPECT_EQ(f.Mskech->Text(), "01/03/2008");
    EXPECT_TRUE(gl_ajout);
    // The amount is typed with a point here and with a comma in the next test; both must be stored
    // as 150.5.
    f.txtttc->setText("150.5");
    f.txtttc_LostFocus();
    f.Mskech->setText("31/03/2008");
    f.cmdValide_Click();
    EXPECT_EQ(field("000012", "trt_ech"), "31/03/2008");
    EXPECT_EQ(field("000012", "trt_ttc").toDouble(), 150.5);
    EXPECT_EQ(field("000012", "trt_mon"), "EUR");

    // Puts the row directly in the state of a remitted bill, without going through a remittance
    // screen, before the form loads it again.
    vente->execute("UPDATE strtraite SET trt_edit='X', trt_cpt='A', trt_ref='R1' WHERE trt_fact='000012'");
    f.txtfact->setText("000012");
    f.txtfact_LostFocus();
    EXPECT_FALSE(gl_ajout);
    // Typing N over the flag would put a remitted bill back among those to be remitted, so the
    // validation must refuse and leave the stored X alone.
    f.txtedit->setText("N");
    f.cmdValide_Click();
    EXPECT_EQ(field("000012", "trt_edit"), "X");
    EXPECT_TRUE(lastMessage().startsWith("Cette traite a été remise en banque"));
    EXPECT_TRUE(f.Frame1->isVisible());   // what was typed stays on the screen
}

// A bill being typed is not thrown away by Escape, Annuler or the window's
// button: Annuler keeps it as typed, Oui writes it, Non drops it; a bill
// left as loaded leaves at once.
TEST_F(BillScreens, ABillBeingTypedIsNotLostOnEscapeOrClose) {
    auto& f = ui::forms::show<XA_trtlcr>();
    // Sends a real key event to the form, so that its own key handling is exercised instead of a
    // handler being called by name.
    auto escape = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &e);
    };
    f.txtfact->setText("12");
    f.txtfact_LostFocus();
    f.txtttc->setText("150,50");
    // Emptied here so that the question looked for below can only come from the Escape.
    clearMessages();
    answer({ui::vbCancel});
    escape();
    EXPECT_TRUE(shown("Enregistrer les modifications ?"));
    ASSERT_TRUE(ui::forms::isLoaded("XA_trtlcr"));
    EXPECT_EQ(f.txtttc->Text(), "150,50");
    answer({ui::vbCancel});
    f.cmdAnnule_Click();
    ASSERT_TRUE(ui::forms::isLoaded("XA_trtlcr"));
    // Third way out, by the window itself. The typed 150,50 must reach the row as 150.5 although
    // this test never calls the amount box's LostFocus handler.
    answer({ui::vbYes});
    f.close();
    EXPECT_EQ(field("000012", "trt_ttc").toDouble(), 150.5);
    EXPECT_FALSE(ui::forms::isLoaded("XA_trtlcr"));

    // The first form is unloaded by now, so a newly shown one is used. It loads the row just
    // written, and loading alone must not count as a change.
    auto& g = ui::forms::show<XA_trtlcr>();
    g.txtfact->setText("000012");
    g.txtfact_LostFocus();
    clearMessages();
    g.cmdAnnule_Click();   // nothing changed: no question
    EXPECT_FALSE(shown("Enregistrer les modifications ?"));
    EXPECT_FALSE(ui::forms::isLoaded("XA_trtlcr"));
}

TEST_F(BillScreens, EntryWritesNothingOverWhatAnotherWorkstationWroteMeanwhile) {
    addBill("000001", "000010", 100);
    // The cases share one database and run in this order. The second starts from the amount 200
    // left by the first, and the third creates the bill 000002 that the reload after the loop
    // relies on.
    struct Case {
        const char* name;
        const char* fact;
        std::function<void()> elsewhere;   // what the other workstation writes after the loading
        const char* field;
        const char* kept;                  // its value, still there after the validation
    } cases[] = {
        {"amount changed", "000001", [&] { vente->execute("UPDATE strtraite SET trt_ttc=200 WHERE trt_fact='000001'"); },
         "trt_ttc", "200"},
        {"remitted", "000001",
         [&] { vente->execute("UPDATE strtraite SET trt_ttc=100, trt_edit='X', trt_cpt='A', trt_ref='R1' WHERE trt_fact='000001'"); },
         "trt_edit", "X"},
        {"created", "000002", [&] { addBill("000002", "000020", 50); }, "trt_ttc", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = ui::forms::show<XA_trtlcr>();
        f.txtfact->setText(c.fact);
        f.txtfact_LostFocus();
        // Must run between the loading and the validation, which is the gap under test. In the
        // third case the form loaded 000002 as a new bill, so the conflict is a row that has
        // appeared, not one that has changed.
        c.elsewhere();
        f.Txtnom->setText("NOM TAPE");
        clearMessages();
        f.cmdValide_Click();
        EXPECT_EQ(field(c.fact, c.field), c.kept);
        EXPECT_NE(field(c.fact, "trt_nom"), "NOM TAPE");
        EXPECT_TRUE(lastMessage().startsWith("Cette traite a été modifiée sur un autre poste")) << lastMessage().toStdString();
        EXPECT_TRUE(f.Frame1->isVisible());
        EXPECT_EQ(f.Txtnom->Text(), "NOM TAPE");   // what was typed stays on the screen
        // The name typed is still unsaved, so leaving the form raises the question about saving;
        // No lets it go without touching the row.
        answer({ui::vbNo});   // left without writing what was typed
        ui::forms::unload(&f);
    }
    // Loaded again, the bill takes the change.
    auto& f = ui::forms::show<XA_trtlcr>();
    // The row created elsewhere is now loaded as an existing bill, so the same name is accepted
    // and the other workstation's amount of 50 survives the write.
    f.txtfact->setText("000002");
    f.txtfact_LostFocus();
    f.Txtnom->setText("NOM TAPE");
    f.cmdValide_Click();
    EXPECT_EQ(field("000002", "trt_nom"), "NOM TAPE");
    EXPECT_EQ(field("000002", "trt_ttc").toDouble(), 50);
}

TEST_F(BillScreens, EntryKeepsAnAmountOfTenCharactersToTheCent) {
    addBill("000001", "000010", 123456.78);
    // Set by SQL because these 41 characters do not fit the form's box. A validation that wrote
    // the box back as it stands would cut the stored name.
    vente->execute("UPDATE strtraite SET trt_nom='SOCIETE DES ETABLISSEMENTS DUPONT ET FILS' WHERE trt_fact='000001'");
    auto& f = ui::forms::show<XA_trtlcr>();
    f.txtfact->setText("000001");
    f.txtfact_LostFocus();
    // Compares the value and not the text, so the check does not depend on how the box writes the
    // decimal separator.
    EXPECT_EQ(vb::CDbl(f.txtttc->Text()), 123456.78);
    // Only the due date changes: the amount and the name longer than its box stay.
    f.Mskech->setText("31/03/2008");
    f.cmdValide_Click();
    EXPECT_EQ(field("000001", "trt_ech"), "31/03/2008");
    EXPECT_EQ(field("000001", "trt_ttc").toDouble(), 123456.78);
    EXPECT_EQ(field("000001", "trt_nom"), "SOCIETE DES ETABLISSEMENTS DUPONT ET FILS");
    // A new bill's amount typed whole.
    f.txtfact->setText("000002");
    f.txtfact_LostFocus();
    // Seven digits, the comma and two decimals make exactly ten characters. Leaving the box must
    // neither shorten nor round them, or the stored amount would lose its cents.
    f.txtttc->setText("1234567,89");
    f.txtttc_LostFocus();
    EXPECT_EQ(f.txtttc->Text(), "1234567,89");
    f.cmdValide_Click();
    EXPECT_EQ(field("000002", "trt_ttc").toDouble(), 1234567.89);
}

TEST_F(BillScreens, PendingListsShowTheirBillsAndPrint) {
    // The dates are picked so that sorting them as text would fail: 05/01/2009 comes before
    // 20/12/2008 as a string but is the later day. Bill 000002 must therefore be in the first row,
    // and the T bill in neither.
    addBill("000001", "000010", 10, "05/01/2009");
    addBill("000002", "000020", 20, "20/12/2008");
    addBill("000003", "000030", 30, "20/12/2008", "T");
    auto& f = ui::forms::show<XA_lcrned>();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->cell(0, 2), "000002");   // year first
    f.CmdImp_Click();
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.contains("Liste des LCR non editees"));
    EXPECT_TRUE(d.contains("000002  01/02/2008  20/12/2008  000020  CLIENT 000020"));
    EXPECT_TRUE(d.contains("20,00"));

    clearMessages();
    // None of the seeded bills has an account code in trt_cpt, so this second list is empty. It
    // must say so, stay open and still print a page with its total line.
    auto& g = ui::forms::show<XA_lcrncpt>();
    EXPECT_EQ(g.DBGrid1->rowCount(), 0);
    EXPECT_EQ(lastMessage(), "Aucune lcr non transférée");
    g.CmdImp_Click();
    EXPECT_TRUE(printer().last().contains("TOTAL"));
}

TEST_F(BillScreens, PendingListsPrintTheCentsAndLongNamesBesideTheirAmounts) {
    // Both bills wait in both lists. One name as long as the bill holds it,
    // one longer (a file written by another program); amounts with cents.
    addBill("000001", "000010", 123456.78, "05/01/2009");
    addBill("000002", "000020", 5.5, "05/01/2009");
    // The account code brings the bills into the second list, while their edit flag stays N and
    // keeps them in the first, so one set of rows serves both cases.
    vente->execute("UPDATE strtraite SET trt_cpt = 'A'");
    vente->execute("UPDATE strtraite SET trt_nom = 'SOCIETE DES ETABLISSEMENTS DUPONT ET FILS' WHERE trt_fact = '000001'");
    // This name has 30 characters and the other 41, so the two cover a name that just fits the
    // bill and one that goes beyond it.
    vente->execute("UPDATE strtraite SET trt_nom = 'SOCIETE DES ETABLISSEMENTS MAR' WHERE trt_fact = '000002'");
    struct Bill {
        const char* fact;
        const char* name;
        const char* amount;   // to the cent, as the grid shows it
    };
    const Bill bills[] = {
        {"000001", "SOCIETE DES ETABLISSEMENTS DUPONT ET FILS", "123456,78"},
        {"000002", "SOCIETE DES ETABLISSEMENTS MAR", "5,50"},
    };
    struct Case {
        const char* name;
        std::function<void()> print;
    };
    const Case cases[] = {
        {"not remitted", [] { ui::forms::show<XA_lcrned>().CmdImp_Click(); }},
        {"not posted", [] { ui::forms::show<XA_lcrncpt>().CmdImp_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.print();
        const print::Document& d = printer().last();
        // A surface used only to measure text; nothing is drawn on it, so the document being
        // checked stays as it was.
        print::RecordingSurface measure;
        for (const Bill& b : bills) {
            SCOPED_TRACE(b.fact);
            // The bill's line is the text that begins with its number. The pointer refers into
            // d.texts and stays good because nothing is printed before the checks on it are done.
            const print::TextOp* line = nullptr;
            for (const print::TextOp& t : d.texts)
                if (t.text.startsWith(QLatin1String(b.fact))) line = &t;
            ASSERT_TRUE(line);
            EXPECT_TRUE(line->text.endsWith(QLatin1String(b.name))) << line->text.toStdString();   // whole
            const print::TextOp* amount = nullptr;
            // The amount is a separate text with exactly the same page and height as the line,
            // further to the right. Without the page test, a text at the same height on another
            // page could be taken for it.
            for (const print::TextOp& t : d.texts)
                if (t.page == line->page && t.y == line->y && t.x > line->x) amount = &t;
            ASSERT_TRUE(amount);
            EXPECT_EQ(amount->text.toStdString(), b.amount);
            // The width depends on the font, so the surface takes the one the line was drawn with.
            // The line's start plus its width gives its right edge, which must stop short of where
            // the amount starts.
            measure.setFont(line->fontName, line->fontSize, line->bold);
            EXPECT_LT(line->x + measure.textWidth(line->text), amount->x);   // clear of the amount
        }
    }
}

TEST_F(BillScreens, PaperBillsPrintGroupedAndAreMarked) {
    gl_spe_cod = "VK";
    gl_mode_edt = "EDT";
    // The first three bills share client and due date and must come out as one form of 10 + 20 +
    // 30 = 60,00. The fourth has the same client but is due a day later, so it makes its own form
    // of 5,00. The last is a credit of another client.
    addBill("000001", "000010", 10, "05/03/2008", "T");
    addBill("000002", "000010", 20, "05/03/2008", "T");
    addBill("000003", "000010", 30, "05/03/2008", "T");
    addBill("000004", "000010", 5, "06/03/2008", "T");
    addBill("000005", "000020", -5, "06/03/2008", "T");
    auto& f = ui::forms::show<XA_trtedt>();
    f.Option2[1]->setValue(true);
    f.cmdValide_Click();
    // All five are listed, the credit included: it is left out when printing, not when selecting.
    ASSERT_EQ(f.DBGrid1->rowCount(), 5);
    f.Cmdedtval_Click();
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.contains("60,00"));
    EXPECT_TRUE(d.contains("5,00"));
    EXPECT_FALSE(d.contains("000003"));   // no invoice number on a grouped bill
    EXPECT_TRUE(d.contains("VOSKEL FRERES SARL"));
    for (const char* fact : {"000001", "000002", "000003", "000004"})
        EXPECT_EQ(field(fact, "trt_edit"), "O") << fact;
    // The credit bill was not printed: it stays to be printed, and the user is told.
    EXPECT_EQ(field("000005", "trt_edit"), "N");
    EXPECT_TRUE(shown("1 traite(s) de montant nul ou négatif n'ont pas été imprimées : elles restent à éditer."));
}

TEST_F(BillScreens, PaperBillSelectionRefusesADueDateThatIsNoDate) {
    gl_spe_cod = "VK";
    gl_mode_edt = "EDT";
    addBill("000001", "000010", 10, "05/03/2008", "T");
    auto& f = ui::forms::show<XA_trtedt>();
    f.Option1[0]->setValue(true);
    // In turn: 31 February, a thirteenth month, a date without its year, and nothing at all. Each
    // has to be refused by itself.
    for (const char* typed : {"31022008", "05132008", "0503", ""}) {
        SCOPED_TRACE(typed);
        // Emptied before each entry so that digits left by the previous one cannot complete a
        // shorter one such as 0503.
        f.Mskech->setText(QString());
        f.Mskech->setText(typed);
        // Counting from here shows that each refusal gives exactly one message, which
        // lastMessage() alone would not tell from the one before.
        const size_t before = messages().size();
        f.cmdValide_Click();
        EXPECT_EQ(messages().size(), before + 1);
        EXPECT_EQ(lastMessage(), "date incorrecte");
        EXPECT_TRUE(f.DBGrid1->isHidden());
    }
    // A correct date on the same form shows that the refusals left it usable.
    f.Mskech->setText("05032008");
    f.cmdValide_Click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);
}

TEST_F(BillScreens, PaperBillsThePrinterDidNotTakeStayToBePrinted) {
    gl_spe_cod = "VK";
    gl_mode_edt = "EDT";
    addBill("000001", "000010", 10, "05/03/2008", "T");
    auto& f = ui::forms::show<XA_trtedt>();
    f.cmdValide_Click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    // Armed after the selection and just before the print, so the failure falls on sending the
    // bills. A bill may be marked O only once the printer has taken it; otherwise it would never
    // be offered again although no paper came out.
    printer().failNextSend();
    f.Cmdedtval_Click();
    EXPECT_EQ(field("000001", "trt_edit"), "N");
    EXPECT_TRUE(shown("relancer l'édition"));
}

TEST_F(BillScreens, PaperBillsPrintAsStoredWhenPrintedAndNotOverAnotherWorkstationsPrint) {
    gl_spe_cod = "VK";
    gl_mode_edt = "EDT";
    addBill("000001", "000010", 100, "05/03/2008", "T");
    addBill("000002", "000020", 50, "05/03/2008", "T");
    auto& f = ui::forms::show<XA_trtedt>();
    f.cmdValide_Click();
    // From here on the selection is fixed at two bills; what is written below reaches the table
    // but not the grid.
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // Meanwhile, elsewhere: the first invoice is printed again with a new
    // amount, the second bill is printed on paper, and a new bill is written.
    vente->execute("UPDATE strtraite SET trt_ttc=120 WHERE trt_fact='000001'");
    vente->execute("UPDATE strtraite SET trt_edit='O' WHERE trt_fact='000002'");
    addBill("000003", "000030", 70, "05/03/2008", "T");
    // The print has to read the rows again. Bill 000001 comes out at its new 120,00 and not the
    // 100,00 in the grid, 000002 is skipped because its flag is already O, and 000003 stays N
    // because it was never in the list the user saw.
    f.Cmdedtval_Click();
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.contains("120,00"));
    EXPECT_FALSE(d.contains("100,00"));
    EXPECT_FALSE(d.contains("50,00"));
    EXPECT_FALSE(d.contains("70,00"));   // not in the selection printed
    EXPECT_EQ(field("000001", "trt_edit"), "O");
    EXPECT_EQ(field("000003", "trt_edit"), "N");
}

TEST_F(BillScreens, PaperBillsOfAnEditionWithoutBillFormAreNeitherPrintedNorMarked) {
    gl_mode_edt = "EDT";
    addBill("000001", "000010", 10, "05/03/2008", "T");
    addBill("000002", "000010", 20, "05/03/2008", "T");
    // Both editions use the same two bills. That works only because a refused print marks nothing,
    // so the second pass finds two rows again.
    for (const char* edition : {"XA", "GV"}) {
        SCOPED_TRACE(edition);
        gl_spe_cod = edition;
        auto& f = ui::forms::show<XA_trtedt>();
        f.cmdValide_Click();
        ASSERT_EQ(f.DBGrid1->rowCount(), 2);
        const size_t prints = printer().documents().size();
        f.Cmdedtval_Click();
        EXPECT_EQ(printer().documents().size(), prints);
        EXPECT_TRUE(lastMessage().startsWith("Cette édition n'a pas de modèle de traite papier"));
        EXPECT_EQ(field("000001", "trt_edit"), "N");
        EXPECT_EQ(field("000002", "trt_edit"), "N");
        // Unloaded so that the next pass opens the form anew under the other edition.
        ui::forms::unload(&f);
    }
}

TEST_F(BillScreens, RemittanceScreenWritesTheFileAndAsksBeforeReplacingIt) {
    gl_spe_cod = "GV";
    addBill("000001", "000010", 100);
    addBill("000002", "000020", 50);
    RemittanceSettings s = remittanceSettings(BankFileKind::GV);
    // A file already in place is what makes the screen ask its question when it opens.
    writeBankFile(bankFilePath(s), {"REMISE PRECEDENTE"});
    // No: back to the menu, the previous file kept, the program goes on.
    answer({ui::vbNo});
    ui::forms::show<GV_lcrdsk>();
    // Runs what is still waiting in the event queue, so that a closing requested while the screen
    // was opening has taken effect before it is checked.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("GV_lcrdsk"));
    EXPECT_FALSE(ended());
    EXPECT_EQ(readBankFile(bankFilePath(s)), QStringList{"REMISE PRECEDENTE"});

    // Yes only lets the screen open. The previous file must stay untouched until a remittance is
    // really made, as the check after the refusal below shows.
    answer({ui::vbYes});
    auto& f = ui::forms::show<GV_lcrdsk>();
    ASSERT_TRUE(ui::forms::isLoaded("GV_lcrdsk"));
    f.Mskdate->setText("05/03/2008");
    f.cmdValide_Click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.Cmdlcr_Click();
    EXPECT_TRUE(shown("veuillez saisir un N° de référence"));
    f.txtreference->setText("REM01");
    // The firm's bank settings are still the defaults: refused, nothing written.
    f.Cmdlcr_Click();
    EXPECT_TRUE(lastMessage().startsWith("La remise n'est pas créée"));
    for (const char* item : {"(remettant)", "(emetteur)", "(banque1_code_banque)", "(banque1_code_guichet)",
                             "(banque1_compte)", "[lcr_GV]"})
        EXPECT_TRUE(lastMessage().contains(item)) << item;
    EXPECT_EQ(field("000001", "trt_cpt"), "");
    EXPECT_EQ(readBankFile(bankFilePath(s)), QStringList{"REMISE PRECEDENTE"});
    ASSERT_TRUE(ui::forms::isLoaded("GV_lcrdsk"));
    // Set meanwhile in zendaro.ini: the same screen makes the remittance.
    writeRemittanceSettings("lcr_GV");
    answer({ui::vbOK, ui::vbOK, ui::vbNo});
    // The remittance must follow the bills selected, not the box as it now reads. The header
    // therefore carries 05038, that is day 05, month 03 and the last digit of 2008, where the
    // changed box would have given 06038.
    f.Mskdate->setText("06/03/2008");   // changed after the selection
    f.Cmdlcr_Click();
    EXPECT_TRUE(shown("Traitement terminé"));
    QStringList lines = readBankFile(bankFilePath(s));
    // One header, one line for each of the two bills, and the total.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].mid(25, 5), "05038");   // the selection's due date
    EXPECT_EQ(field("000001", "trt_cpt"), "A");
    EXPECT_FALSE(ui::forms::isLoaded("GV_lcrdsk"));
}

TEST_F(BillScreens, RemittanceNeverWritesOverOneMadeMeanwhileOnAnotherWorkstation) {
    gl_spe_cod = "VK";
    writeRemittanceSettings("lcr_VK");
    addBill("000001", "000010", 100, "05/03/2008");
    addBill("000002", "000020", 50, "06/03/2008");
    const RemittanceSettings s = remittanceSettings(BankFileKind::VK);
    auto& f = ui::forms::show<VK_lcrdsk>();   // no file yet: nothing asked
    ASSERT_TRUE(ui::forms::isLoaded("VK_lcrdsk"));
    f.Mskdate->setText("06/03/2008");
    f.cmdValide_Click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    f.txtreference->setText("R2");
    // Meanwhile another workstation remits the bills due on the 5th.
    const QStringList other = createRemittance(vente, s, 0, "05/03/2008", "R1", QDate(2008, 3, 1)).records.lines;
    ASSERT_EQ(readBankFile(bankFilePath(s)), other);
    // The screen opened when there was no file, so it never asked about this one and must refuse.
    // Writing would destroy R1 before the bank had it, while bill 000001 is already marked as
    // remitted.
    f.Cmdlcr_Click();
    EXPECT_TRUE(lastMessage().startsWith("Une autre remise a été créée dans le fichier"));
    EXPECT_EQ(readBankFile(bankFilePath(s)), other);   // still there for the bank
    EXPECT_EQ(field("000002", "trt_edit"), "N");
    EXPECT_EQ(field("000002", "trt_cpt"), "");
    EXPECT_EQ(field("000001", "trt_cpt"), "A");
    // Unloaded first, since the question about an existing file is asked when the screen opens.
    ui::forms::unload(&f);

    // Opened again, the screen asks; Yes replaces that file.
    answer({ui::vbYes, ui::vbOK, ui::vbNo});
    auto& g = ui::forms::show<VK_lcrdsk>();
    g.Mskdate->setText("06/03/2008");
    g.cmdValide_Click();
    g.txtreference->setText("R2");
    g.Cmdlcr_Click();
    EXPECT_TRUE(shown("Traitement terminé"));
    EXPECT_EQ(field("000002", "trt_cpt"), "A");
    EXPECT_NE(readBankFile(bankFilePath(s)), other);
}

TEST_F(BillScreens, RemittanceNeverWritesOverOneMadeWhileTheQuestionWaits) {
    gl_spe_cod = "VK";
    writeRemittanceSettings("lcr_VK");
    addBill("000001", "000010", 100, "05/03/2008");
    addBill("000002", "000020", 50, "06/03/2008");
    addBill("000003", "000030", 30, "07/03/2008");
    const RemittanceSettings s = remittanceSettings(BankFileKind::VK);
    createRemittance(vente, s, 0, "05/03/2008", "R1", QDate(2008, 3, 1));   // sent to the bank
    // While this workstation asks whether that file went to the bank,
    // another one answered first and remitted the bills due on the 6th.
    QStringList other;
    // A responder is used in place of queued answers because it can act while the question is on
    // screen. It makes R2 and only then says Yes, so the Yes was meant for the R1 file but the
    // file now holds R2.
    ui::setResponder([&](const ui::ShownMessage& m) {
        if (m.prompt.startsWith("Avez-vous transmis le dernier fichier créé")) {
            other = createRemittance(vente, s, 0, "06/03/2008", "R2", QDate(2008, 3, 1)).records.lines;
            return int(ui::vbYes);
        }
        return int(ui::vbOK);
    });
    auto& f = ui::forms::show<VK_lcrdsk>();
    ASSERT_TRUE(ui::forms::isLoaded("VK_lcrdsk"));
    // An empty list would mean the question was never asked and the rest of the test proved
    // nothing.
    ASSERT_FALSE(other.isEmpty());
    f.Mskdate->setText("07/03/2008");
    f.cmdValide_Click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    f.txtreference->setText("R3");
    // The Yes does not cover a file made after the question was put: R2 must stay, and bill 000003
    // must remain free to be remitted later.
    f.Cmdlcr_Click();
    EXPECT_TRUE(lastMessage().startsWith("Une autre remise a été créée dans le fichier"));
    EXPECT_EQ(readBankFile(bankFilePath(s)), other);   // still there for the bank
    EXPECT_EQ(field("000003", "trt_cpt"), "");
    EXPECT_EQ(field("000002", "trt_cpt"), "A");
}

TEST_F(BillScreens, SlipAndCorrectionBeforeAnyRemittanceSaySoInPlainWords) {
    // Slip and correction screens of both editions, each with the file name its message must give,
    // so that the user knows which file is awaited.
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* file;
    } cases[] = {{"VK_lcredk", [] { ui::forms::show<VK_lcredk>(); }, "LCRVOSKEL"},
                 {"GV_lcredk", [] { ui::forms::show<GV_lcredk>(); }, "LCRGARVELINE"},
                 {"VK_lcrmaj", [] { ui::forms::show<VK_lcrmaj>(); }, "LCRVOSKEL"},
                 {"GV_lcrmaj", [] { ui::forms::show<GV_lcrmaj>(); }, "LCRGARVELINE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        c.open();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(lastMessage().startsWith("Aucune remise n'a encore été créée : le fichier "));
        EXPECT_TRUE(lastMessage().contains(c.file));
        // Clears away whatever the screen left open, so that the next case starts with no form
        // loaded and counts only its own message.
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(BillScreens, SlipCorrectionAndCancellation) {
    gl_spe_cod = "GV";
    addBill("000001", "000010", 100);
    addBill("000002", "000020", 50);
    RemittanceSettings s = remittanceSettings(BankFileKind::GV);
    // Called directly, this works with no bank settings written to zendaro.ini, whereas the button
    // of the remittance screen refuses in that situation.
    createRemittance(vente, s, 0, "05/03/2008", "REM01", QDate(2008, 3, 1));

    auto& slip = ui::forms::show<GV_lcredk>();
    EXPECT_EQ(slip.DBGrid1->rowCount(), 4);
    EXPECT_EQ(slip.txtlcr->Text(), "002");
    slip.CmdImp_Click();
    EXPECT_TRUE(printer().last().contains("TOTAL DE LA REMISE : "));
    EXPECT_TRUE(printer().last().contains("150,00"));
    EXPECT_TRUE(printer().last().contains("DATE ECHEANCE : "));

    auto& maj = ui::forms::show<GV_lcrmaj>();
    ASSERT_EQ(maj.DBGrid1->rowCount(), 4);
    // Column 6 of row 1 is the first debit's amount in cents over 16 digits: 12000 is 120,00 in
    // place of 100,00. The total must follow, 120,00 + 50,00 = 170,00, hence 17000 in the last
    // line, and each line must keep its 160 characters.
    maj.DBGrid1->setCell(1, 6, "0000000000012000");   // the first debit corrected
    maj.cmdValide_Click();
    QStringList lines = readBankFile(bankFilePath(s));
    ASSERT_EQ(lines.size(), 4);
    for (const QString& l : lines) EXPECT_EQ(l.size(), 160);
    EXPECT_EQ(lines[3].mid(102, 16), "0000000000017000");

    auto& ann = ui::forms::show<GV_lcrann>();
    ann.Mskdate->setText("05/03/2008");
    ann.txtreference->setText("REM01");
    // The same filled form is validated twice. No must leave both bills remitted; Yes then frees
    // them and empties the file.
    answer({ui::vbNo});
    ann.cmdValide_Click();
    EXPECT_EQ(field("000001", "trt_cpt"), "A");   // nothing changed on No
    answer({ui::vbYes});
    ann.cmdValide_Click();
    EXPECT_TRUE(shown(" il y a 2 écritures à effacer"));
    EXPECT_EQ(field("000001", "trt_edit"), "N");
    EXPECT_EQ(field("000002", "trt_cpt"), "");
    // An emptied file reads back as a single empty line, not as an empty list.
    EXPECT_EQ(readBankFile(bankFilePath(s)), QStringList{""});
}

// A correction screen opened on one remittance writes nothing over the file
// once another remittance was made, or this one cancelled, meanwhile (here or
// on another workstation): the bank would get the old debits again.
TEST_F(BillScreens, CorrectionWritesNothingOverAFileChangedSinceItOpened) {
    struct Case {
        const char* name;
        BankFileKind kind;
        std::function<RemittanceFileScreen&()> open;
        // In cents and as wide as the field it replaces: 12 digits for VK, 16 for GV.
        QString amount;   // the first debit's amount as corrected
        bool cancel;      // meanwhile: the remittance cancelled, else a new one made
    } cases[] = {
        {"VK new", BankFileKind::VK, []() -> RemittanceFileScreen& { return ui::forms::show<VK_lcrmaj>(); }, "000000012000", false},
        {"GV new", BankFileKind::GV, []() -> RemittanceFileScreen& { return ui::forms::show<GV_lcrmaj>(); }, "0000000000012000", false},
        {"VK cancelled", BankFileKind::VK, []() -> RemittanceFileScreen& { return ui::forms::show<VK_lcrmaj>(); }, "000000012000", true},
        {"GV cancelled", BankFileKind::GV, []() -> RemittanceFileScreen& { return ui::forms::show<GV_lcrmaj>(); }, "0000000000012000", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is raised here and reused by the three lines that follow. The first case
        // gets bills 000010 and 000011 due on 05/03 and 06/03, the second 000020 and 000021 due on
        // 07/03 and 08/03.
        const QString a = QStringLiteral("%1").arg(++n * 10, 6, 10, QLatin1Char('0'));
        const QString b = QStringLiteral("%1").arg(n * 10 + 1, 6, 10, QLatin1Char('0'));
        // Each case has its own due dates: a cancelled case's bill is remittable again.
        const QString due = QStringLiteral("%1/03/2008").arg(2 * n + 3, 2, 10, QLatin1Char('0'));
        const QString later = QStringLiteral("%1/03/2008").arg(2 * n + 4, 2, 10, QLatin1Char('0'));
        addBill(a, "000010", 100.10, due);
        addBill(b, "000020", 50.05, later);
        RemittanceSettings s = remittanceSettings(c.kind);
        createRemittance(vente, s, 0, due, "REMA", QDate(2008, 3, 1));
        RemittanceFileScreen& maj = c.open();
        // Only the first bill has this due date, so the file is a header, one debit and the total.
        ASSERT_EQ(maj.DBGrid1->rowCount(), 3);
        maj.DBGrid1->setCell(1, 6, c.amount);
        if (c.cancel) {
            ASSERT_EQ(cancelRemittance(vente, s, due, "REMA"), 1);
        } else {
            // Remits the second bill, due a day later, into the same file, which replaces the
            // lines the open correction screen was loaded from.
            createRemittance(vente, s, 0, later, "REMB", QDate(2008, 3, 2));
        }
        // Taken after the change and before the validation, so that it is the state the refusal
        // must preserve.
        const QStringList meanwhile = readBankFile(bankFilePath(s));
        clearMessages();
        maj.cmdValide_Click();
        EXPECT_EQ(readBankFile(bankFilePath(s)), meanwhile);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(lastMessage().contains("les corrections ne sont pas écrites")) << lastMessage().toStdString();
        // The screen stays open after refusing, so the user can still see the corrections typed.
        EXPECT_TRUE(ui::forms::isLoaded(maj.objectName()));
        // Opened again, the screen corrects the file as it now is.
        ui::forms::unloadAll();
        processEvents();
        // After a cancellation the file has no debit left to correct, so only the cases with a new
        // remittance go on to correct it.
        if (!c.cancel) {
            RemittanceFileScreen& again = c.open();
            again.DBGrid1->setCell(1, 6, c.amount);
            again.cmdValide_Click();
            EXPECT_FALSE(ui::forms::isLoaded(again.objectName()));
            EXPECT_NE(readBankFile(bankFilePath(s)), meanwhile);
            ui::forms::unloadAll();
            processEvents();
        }
        // Leaves the file as a cancellation does, with one empty line, before the next case.
        writeBankFile(bankFilePath(s), {QString()});
    }
}

// The cancellation empties the file only when it holds the remittance
// cancelled as it was made; when it keeps it, its last message says so, and
// names the file, instead of a plain "Traitement terminé".
TEST_F(BillScreens, CancellationSaysWhenTheFileIsKept) {
    struct Case {
        const char* name;
        const char* edition;
        BankFileKind kind;
        bool corrected;   // the file corrected after it was made (VK) or a later remittance made (GV)
        bool kept;
    } cases[] = {{"VK as made", "VK", BankFileKind::VK, false, false},
                 {"VK corrected", "VK", BankFileKind::VK, true, true},
                 {"GV as made", "GV", BankFileKind::GV, false, false},
                 {"GV later remittance", "GV", BankFileKind::GV, true, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl_spe_cod = c.edition;
        // The counter is raised here and reused for the number: the first case is bill 000010 due
        // 02/04/2008, the last 000040 due 08/04/2008. Separate dates keep the bills freed by one
        // case out of the next one's remittance.
        const QString due = QStringLiteral("%1/04/2008").arg(2 * ++n, 2, 10, QLatin1Char('0'));
        const QString fact = QStringLiteral("%1").arg(n * 10, 6, 10, QLatin1Char('0'));
        addBill(fact, "000010", 100.10, due);
        RemittanceSettings s = remittanceSettings(c.kind);
        createRemittance(vente, s, 0, due, "REMA", QDate(2008, 3, 1));
        if (c.corrected && c.kind == BankFileKind::VK) {
            auto& maj = ui::forms::show<VK_lcrmaj>();
            // Changes the amount from 100,10 to 100,00, which is enough for the file to differ
            // from the remittance as it was made.
            maj.DBGrid1->setCell(1, 6, "000000010000");
            maj.cmdValide_Click();
            processEvents();
        } else if (c.corrected) {
            // The added digit gives a number no other case uses, such as 0000409. The due date is
            // the same as the first bill's, so the two remittances differ by reference and
            // creation date.
            addBill(fact + "9", "000020", 20, due);
            createRemittance(vente, s, 0, due, "REMB", QDate(2008, 3, 2));
        }
        const QStringList before = readBankFile(bankFilePath(s));
        // The same cancellation form serves the VK and the GV cases, with gl_spe_cod already set
        // to the edition concerned.
        auto& ann = ui::forms::show<GV_lcrann>();
        ann.Mskdate->setText(due);
        ann.txtreference->setText("REMA");
        answer({ui::vbYes});
        ann.cmdValide_Click();
        EXPECT_EQ(field(fact, "trt_edit"), "N");
        EXPECT_TRUE(lastMessage().startsWith("Traitement terminé"));
        // The bill is freed in both branches; only what happens to the file, and so the wording of
        // the last message, differs.
        if (c.kept) {
            EXPECT_EQ(readBankFile(bankFilePath(s)), before);
            EXPECT_TRUE(lastMessage().contains("n'a pas été vidé")) << lastMessage().toStdString();
            EXPECT_TRUE(lastMessage().contains(bankFileCaption(s)));
        } else {
            EXPECT_EQ(readBankFile(bankFilePath(s)), QStringList{""});
            EXPECT_EQ(lastMessage(), "Traitement terminé");
        }
        ui::forms::unloadAll();
        processEvents();
    }
}

// The slip screen opened while a correction is under way reads the file into
// the same work table again: the correction still writes what it was given.
TEST_F(BillScreens, CorrectionKeepsItsCellsWhenTheSlipIsOpenedMeanwhile) {
    struct Case {
        const char* name;
        BankFileKind kind;
        std::function<RemittanceFileScreen&()> correction;
        std::function<void()> slip;
        // The first debit goes from 100,10 to 120,00, so the total becomes 120,00 + 50,05 =
        // 170,05, written as 17005 in cents.
        QString amount, total;   // the first debit's amount as corrected, the file's total then
        int totalAt, width;
    } cases[] = {
        {"VK", BankFileKind::VK, []() -> RemittanceFileScreen& { return ui::forms::show<VK_lcrmaj>(); },
         [] { ui::forms::show<VK_lcredk>(); }, "000000012000", "000000017005", 102, 12},
        {"GV", BankFileKind::GV, []() -> RemittanceFileScreen& { return ui::forms::show<GV_lcrmaj>(); },
         [] { ui::forms::show<GV_lcredk>(); }, "0000000000012000", "0000000000017005", 102, 16},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString due = QStringLiteral("%1/05/2008").arg(++n, 2, 10, QLatin1Char('0'));
        addBill(QStringLiteral("%1").arg(n * 10, 6, 10, QLatin1Char('0')), "000010", 100.10, due);
        addBill(QStringLiteral("%1").arg(n * 10 + 1, 6, 10, QLatin1Char('0')), "000020", 50.05, due);
        RemittanceSettings s = remittanceSettings(c.kind);
        createRemittance(vente, s, 0, due, "REMA", QDate(2008, 3, 1));
        RemittanceFileScreen& maj = c.correction();
        ASSERT_EQ(maj.DBGrid1->rowCount(), 4);
        maj.DBGrid1->setCell(1, 6, c.amount);
        // Opened after the cell was changed and before the validation, when the correction exists
        // only in the grid. If the validation took its amounts from the shared work table, it
        // would write back the old 100,10.
        c.slip();
        maj.cmdValide_Click();
        const QStringList lines = readBankFile(bankFilePath(s));
        ASSERT_EQ(lines.size(), 4);
        // Checks the debit and the total separately: the corrected cell must be kept, and the
        // total must be worked out from it.
        EXPECT_EQ(lines[1].mid(102, c.width), c.amount);
        EXPECT_EQ(lines[3].mid(c.totalAt, c.width), c.total);
        EXPECT_FALSE(ui::forms::isLoaded(maj.objectName()));
        ui::forms::unloadAll();
        processEvents();
    }
}

// The paper bills and the remittance forms on a real printer, as a PDF file
// (ZENDARO_KEEP_PRINTS names a folder that keeps a copy to look at).
TEST_F(BillScreens, BillFormsPrintToPdf) {
    auto surface = std::make_unique<print::PrinterSurface>();
    const QString pdf = appDir() + "/traites.pdf";
    // Format and file name are set before anything is drawn, because a QPrinter does not accept
    // such changes once printing has begun.
    surface->printer().setOutputFormat(QPrinter::PdfFormat);
    surface->printer().setOutputFileName(pdf);
    print::PrinterSurface& p = *surface;
    const RemittanceBill b = bill_testdata::paperBill("GARAGE DU CENTRE", "12 AVENUE DES LILAS", "LYON", "CIC LYON BROTTEAUX");
    double y = 0;
    p.setFont("Courier New", 12, true);
    // Four forms with amounts from 1234,50 to 1237,50, so that they can be told apart when the
    // copy is looked at.
    for (int i = 0; i < 4; ++i) printPaperBill(p, "VK", b, vb::Money::fromDouble(1234.5 + i), false, "EUR", y);
    // The file is complete only once the document is ended, so this has to come before the checks
    // on it.
    p.endDoc();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Shows only that something substantial was written; the layout itself is left to the eye,
    // with the copy kept below.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const QString keep = qEnvironmentVariable("ZENDARO_KEEP_PRINTS");
    if (!keep.isEmpty()) {
        // QFile::copy refuses to replace an existing file, so the copy of an earlier run is
        // removed first; otherwise the old one would stay.
        QFile::remove(keep + "/traites.pdf");
        QFile::copy(pdf, keep + "/traites.pdf");
    }
}
