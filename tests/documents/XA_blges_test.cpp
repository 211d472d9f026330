// The delivery-note invoicing screen driven by its controls: opening per
// edition, the criterion boxes, the refusals of the selection, the period
// reservation and its release when the screen closes, the reservations left
// by a stopped screen, the list of unbilled notes, the run and its hand-off.
#include "documents/XA_blges.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/requests.h"
#include "support/rows.h"

using testing_support::addRow;

namespace {

// Runs the invoicing screen on three databases: customers and dealer types in zendaro.mdb, notes
// in bonliv.mdb, invoices in vente.mdb. A selection goes from the criterion to cmdValide, then the
// dates, then Cmdvalid_edt, which fills selection(). From there Cmdfact invoices the notes, while
// Cmdfinvisu or closing the screen gives them up. The tests follow a note through fac_cpt: "N" or
// "R" before, "E" while reserved, "T" or "F" once invoiced.
class BlgesScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        documents::registerForms();
        // Reservations carry the workstation's name in fac_resp. A fixed name lets a test plant
        // rows that belong to this station or to another.
        documents::blv::setWorkstation("POSTE-TEST");
        // The invoice date defaults to this day and the due dates are counted from it, so it has
        // to be fixed before the screen opens.
        vb::setToday(QDate(2024, 1, 31));
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        bl_ = db::Database::open(dataDir() + "bonliv.mdb");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        gl_typ_doc = "BLV";
    }
    void TearDown() override {
        // Closing a screen writes to the notes it had reserved, so it is unloaded while the
        // workstation name and the test databases are still in place.
        ui::forms::unloadAll();
        processEvents();
        documents::blv::setWorkstation(QString());
        AppFixture::TearDown();
    }
    // The default date, 10/01/2024, lies between the two limits used below: 31/01/2024 lets the
    // note in and 01/01/2024 keeps it out.
    void note(const QString& no, const QString& cde, const QString& cpt = "N", const QString& datf = "20240110") {
        addRow(*bl_, "strfacent",
               {{"fac_no", no}, {"fac_lg", "ENT"}, {"fac_cde", cde}, {"fac_nom", "NOM"}, {"fac_cpt", cpt}, {"fac_datf", datf}});
        addRow(*bl_, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}});
        addRow(*bl_, "strfaclig", {{"fac_no", no}, {"fac_lg", "001"}, {"fac_art", "A"}, {"fac_ht", 12.0}});
    }
    QString state(const QString& no) { return bl_->scalar("select fac_cpt from strfacent where fac_no = ?", {no}).toString(); }
    XA_blges& open(const QString& edition = "XA") {
        // The edition must be set before the form is shown, since it decides which frames appear
        // at opening.
        setEdition(edition);
        return *static_cast<XA_blges*>(ui::forms::show("XA_blges"));
    }
    // Criteria, generation data and the selection's "&Valider".
    void select(XA_blges& f, int mode, const QString& value, const QString& limit = "31/01/2024") {
        // mode is the index of the option button: 0 for one note, 1 for a customer, 2 for a
        // period. The option is set before the value because switching options empties the
        // criterion boxes.
        f.Option1[size_t(mode)]->setValue(true);
        ui::TextBox* box = mode == 0 ? f.Txtnbl : mode == 1 ? f.Txtclt : f.Txtper;
        box->setText(value);
        f.cmdValide->Click();
        // The limit is typed after cmdValide; a period selection with the limit left untouched is
        // refused.
        f.Mskdatliv->setText(limit);
        f.Cmdvalid_edt->Click();
    }
    db::DatabasePtr zen_, bl_, vente_;
};

TEST_F(BlgesScreen, OpensOnThePeriodAndFormatsItsBoxes) {
    XA_blges& f = open();
    EXPECT_TRUE(f.Option1[2]->value());
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_TRUE(f.Frame8->isHidden());   // not VK
    EXPECT_TRUE(f.Option2[1]->value());
    f.Option1[1]->setValue(true);
    f.Txtclt->setText("12");
    f.Txtclt_LostFocus();
    // Leaving the box pads a number to six digits, so "12" becomes "000012". Further down "ab",
    // which is no number, is left as typed.
    EXPECT_EQ(f.Txtclt->Text(), "000012");
    f.Option1[0]->setValue(true);
    EXPECT_EQ(f.Txtclt->Text(), "");
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_TRUE(f.Frame3->isHidden());
    f.Txtnbl->setText("ab");
    f.Txtnbl_LostFocus();
    EXPECT_EQ(f.Txtnbl->Text(), "ab");
    f.cmdValide->Click();
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_EQ(f.Mskdatfac->Text(), "31/01/2024");
    EXPECT_EQ(f.Mskdatliv->Text(), "31/01/2024");
}

TEST_F(BlgesScreen, RefusalsOfTheSelection) {
    note("000011", "000001");
    XA_blges& f = open();
    f.Option1[2]->setValue(true);
    f.cmdValide->Click();
    f.Cmdvalid_edt->Click();   // date limit untouched
    EXPECT_EQ(lastMessage(), "date maxi livraison incorrecte");
    f.Mskdatliv->setText("31/01/2024");
    // 31 February does not exist. A wrong invoice date is refused with the same message as a wrong
    // delivery limit.
    f.Mskdatfac->setText("31/02/2024");
    f.Cmdvalid_edt->Click();
    EXPECT_EQ(lastMessage(), "date maxi livraison incorrecte");
    EXPECT_EQ(gl_mode_edt, "EDT");
    f.Mskdatfac->setText("31/01/2024");
    // Both dates are valid now, but the note of 10/01/2024 is later than the limit, so the
    // selection is empty.
    f.Mskdatliv->setText("01/01/2024");
    f.Cmdvalid_edt->Click();
    EXPECT_EQ(lastMessage(), "AUCUN BON A FACTURER");
    EXPECT_FALSE(f.Frame6->isHidden());
}

TEST_F(BlgesScreen, OneNoteModeAsksForTheNote) {
    note("000011", "000001");
    note("000012", "000001");
    XA_blges& f = open();
    select(f, 0, "");
    EXPECT_EQ(lastMessage(), "Saisissez le numéro du bon de livraison à facturer.");
    EXPECT_TRUE(f.Cmdfact->isHidden());
    // No LostFocus is called here, yet "12" still finds note 000012. The second attempt goes on
    // from the dates without passing through cmdValide again.
    f.Txtnbl->setText("12");
    f.Cmdvalid_edt->Click();
    EXPECT_EQ(lastMessage(), "Il y a 1 Bons à facturer");
    ASSERT_EQ(f.selection().size(), 1u);
    EXPECT_EQ(f.selection()[0].no, "000012");
    EXPECT_FALSE(f.Cmdfact->isHidden());
    f.Cmdfact->Click();
    EXPECT_EQ(lastMessage(), "Facture créée : n° 000001.");
    EXPECT_EQ(state("000012"), "T");
    // Same customer, but the choice was one note, so the other stays pending.
    EXPECT_EQ(state("000011"), "N");
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_blges"));
}

TEST_F(BlgesScreen, PeriodReservationIsReleasedWhenTheScreenCloses) {
    note("000011", "000001");
    note("000012", "000002");
    // The customers differ in clt_pf2, and only the note of the one marked 'O' ends up selected
    // and reserved. The message still counts both notes, so it cannot stand in for selection().
    zen_->execute("insert into strclient (clt_cod, clt_pf2) values ('000001', 'O'), ('000002', 'N')");
    XA_blges& f = open();
    select(f, 2, "2");
    EXPECT_EQ(messages()[messages().size() - 1].prompt, "Il y a 2 Bons à facturer");
    ASSERT_EQ(f.selection().size(), 1u);
    EXPECT_EQ(state("000011"), "E");
    EXPECT_EQ(bl_->scalar("select fac_resp from strfacent where fac_no = '000011'").toString(), "POSTE-TEST");
    EXPECT_FALSE(f.DBGrid1->isHidden());
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);
    // another workstation's reservation is not this screen's
    bl_->execute("update strfacent set fac_cpt = 'E', fac_resp = 'AUTRE', fac_rese = 'N' where fac_no = '000012'");
    // First way of giving up a selection: the button returns to the criteria and puts this
    // screen's note back to "N". The note held by AUTRE keeps its "E".
    f.Cmdfinvisu->Click();
    EXPECT_EQ(state("000011"), "N");
    EXPECT_EQ(state("000012"), "E");
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_FALSE(f.Frame1->isHidden());
    select(f, 2, "9");
    EXPECT_EQ(state("000011"), "E");
    // Second way: closing the screen with a selection still held. The state is read once the
    // pending events have run.
    ui::forms::unload(&f);
    processEvents();
    EXPECT_EQ(state("000011"), "N");
}

TEST_F(BlgesScreen, ReservationsLeftByAStoppedScreenAreReleasedAtOpening) {
    note("000011", "000001");
    note("000012", "000001", "R");
    // SQL computes the right-hand sides from the old row, so fac_rese receives "N" and "R", not
    // the "E" set in the same statement. Those are the states to be given back.
    bl_->execute("update strfacent set fac_cpt = 'E', fac_resp = 'POSTE-TEST', fac_rese = fac_cpt");
    // Opening is enough to trigger the release; no button is pressed.
    open("VK");
    EXPECT_EQ(lastMessage(),
              "2 bon(s) réservé(s) par une sélection interrompue de ce poste ont été rendus à leur état d'origine.");
    EXPECT_EQ(state("000011"), "N");
    EXPECT_EQ(state("000012"), "R");
}

TEST_F(BlgesScreen, UnbilledListForConsultationOnly) {
    // "T" and "F" both count as invoiced, so the list finds nothing at first. The reserved note
    // added later, in state "E", is still unbilled and does appear.
    note("000011", "000001", "T");
    note("000012", "000001", "F");
    XA_blges& f = open();
    f.cmdvisu->Click();
    EXPECT_EQ(lastMessage(), "TOUS LES BONS SONT FACTURES");
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_FALSE(f.cmdvisu->isHidden());
    note("000013", "000001", "E");
    f.cmdvisu->Click();
    EXPECT_FALSE(f.DBGrid1->isHidden());
    // The list is for reading only, so the invoicing button must not be offered with it.
    EXPECT_TRUE(f.Cmdfact->isHidden());
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);
    f.Cmdfinvisu->Click();
    EXPECT_FALSE(f.Frame1->isHidden());
}

TEST_F(BlgesScreen, RunHandsTheInvoicesToThePrintFormByName) {
    note("000011", "000001");
    XA_blges& f = open("GV");
    select(f, 1, "1");
    f.Cmdfact->Click();
    // The invoicing stands even though the print form cannot be opened afterwards.
    EXPECT_EQ(state("000011"), "T");
    EXPECT_TRUE(lastMessage().contains("GV_facedt"));   // not in this build: said, nothing opens
}

TEST_F(BlgesScreen, RunHandsItsInvoicesToThePrintForm) {
    testing_support::standInPrintForm("GV_facedt");
    note("000011", "000001");
    XA_blges& f = open("GV");
    // Leaves an earlier print request behind, so the checks on source, option and customer can
    // show that the run replaces each of them.
    testing_support::earlierReprintWithoutBills();
    select(f, 1, "1");
    f.Cmdfact->Click();
    ui::forms::unregisterFactory("GV_facedt");
    EXPECT_EQ(state("000011"), "T");
    const std::optional<shell::PrintRequest> handed = testing_support::handedPrintRequest();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->kind, documents::Kind::FBL);
    EXPECT_EQ(handed->first, "000001");
    // The upper end is a fixed bound and not the number of the last invoice; this run created only
    // 000001.
    EXPECT_EQ(handed->last, "450000");
    EXPECT_EQ(handed->mode, "EDT");
    // New invoices of the current file, with their bills, for every customer:
    // nothing of the earlier re-print.
    EXPECT_EQ(handed->source, "FAC");
    EXPECT_EQ(handed->option, "O");
    EXPECT_EQ(handed->customer, "");
}

TEST_F(BlgesScreen, DatesShowDayMonthYearAndTheWorkBoxesHoldTheLastInvoice) {
    addRow(*zen_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "DUPONT"}, {"clt_rglt", "02"}, {"clt_bl", "N"}});
    note("000011", "000001");
    note("000012", "000001");
    XA_blges& f = open();
    EXPECT_EQ(f.Mskdatfac->format(), "dd-mmm-yyyy");
    EXPECT_EQ(f.Mskdatliv->format(), "dd-mmm-yyyy");
    select(f, 1, "1");
    EXPECT_EQ(f.Mskdatfac->Text(), "31/01/2024");
    // The formatted text is checked only when the box does not have the focus. Text() keeps the
    // plain day/month/year form, whatever is displayed.
    if (!f.Mskdatfac->hasFocus()) {
        EXPECT_EQ(f.Mskdatfac->displayText(), "31-janv.-2024");
    }
    f.Cmdfact->Click();
    // Two notes of one customer, whose clt_bl is 'N', give two invoices here and not one grouped
    // invoice.
    ASSERT_EQ(f.lastRun().invoices, QStringList({"000001", "000002"}));
    EXPECT_EQ(lastMessage(), "2 factures créées : n° 000001 à 000002.");   // told before the screen closes
    // What the second invoice's header was built with ("02": end of the
    // next month).
    EXPECT_EQ(f.Txtclt->Text(), "000001");
    EXPECT_EQ(f.Txtrglt->Text(), "02");
    EXPECT_EQ(f.xclt_rglt, "02");
    // From 31/01/2024 the end of the next month is 29/02/2024, a leap-year February. The stored
    // header is checked for the same date below.
    EXPECT_EQ(f.Mskdatech->Text(), "29/02/2024");
    EXPECT_EQ(f.Txtno, "000002");
    EXPECT_EQ(f.Txtlg, "3");
    EXPECT_EQ(f.Txtdatf, "20240131");
    EXPECT_EQ(vente_->scalar("select fac_edat from strfacent where fac_no = '000002'").toString(), "29/02/2024");
}

TEST_F(BlgesScreen, SisterFirmChoiceInTheMultiDepotEdition) {
    zen_->execute("insert into strtypconc (typ_code, typ_type, typ_lib) values ('1', 'B', 'BOUTIQUE')");
    note("000011", "000001", "R");
    XA_blges& f = open("VK");
    EXPECT_FALSE(f.Frame8->isHidden());
    f.cmdValide->Click();
    f.Option2[0]->setValue(true);
    EXPECT_FALSE(f.Frame9->isHidden());
    // The entry is built from typ_type and typ_lib, joined by "- ". Leaving the box keeps just the
    // letter in txtcon and hides the list.
    EXPECT_EQ(f.Combo1->Text(), "B- BOUTIQUE");
    f.Combo1->setListIndex(0);
    f.Combo1_LostFocus();
    EXPECT_EQ(f.txtcon->Text(), "B");
    EXPECT_TRUE(f.Combo1->isHidden());
    // the note's customer is missing: dealer key "A000000000", not type "B"
    f.Mskdatliv->setText("31/01/2024");
    f.Cmdvalid_edt->Click();
    EXPECT_EQ(lastMessage(), "AUCUN BON A FACTURER");
    // Even a selection that finds nothing writes the dealer key it worked out into the note's
    // fac_nic.
    EXPECT_EQ(bl_->scalar("select fac_nic from strfacent").toString(), "A000000000");
    bl_->execute("update strfacent set fac_nic = 'B00000001'");
    zen_->execute("insert into strclient (clt_cod, clt_concess) values ('000001', '00000001')");
    // The type is reached in two steps: the customer's clt_concess gives the dealer, and the
    // dealer's con_typ gives "B". Both rows are needed for the note to match the chosen type.
    zen_->execute("insert into strconcess (con_cod, con_typ) values ('00000001', 'B')");
    f.Cmdvalid_edt->Click();
    ASSERT_EQ(f.selection().size(), 1u);
    f.Cmdfact->Click();
    // A sister-firm run ends in "F", where the other runs end in "T".
    EXPECT_EQ(state("000011"), "F");
    EXPECT_EQ(lastMessage(), "Tamsi, lance ton édition manuellement");
    // The invoice is made out to customer 000155 and not to the note's own customer, 000001.
    EXPECT_EQ(vente_->scalar("select fac_cde from strfacent").toString(), "000155");
}

} // namespace
