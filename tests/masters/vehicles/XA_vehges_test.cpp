/*
 * Drives the XA_vehges form through its buttons, boxes and grids, then checks the outcome on
 * screen and in two databases: zendaro.mdb holds customers and vehicles, vente.mdb the invoice
 * lines. The form is loaded by name, so registerForms() has to run before open(). Two customers
 * share one registration in the starting rows, which lets a test show that a change made for one
 * leaves the other's rows alone. The global gl_clt_sel must be set before loading: empty, the form
 * lists the vehicles; holding a customer code, it opens on a new card.
 */
#include "masters/vehicles/XA_vehges.h"

#include "masters/vehicles/forms.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/screens.h"

using testing_support::addRow;
using testing_support::gridColumn;

namespace {

class VehicleScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::vehicles::registerForms();
        // The global outlives a test: a code left in it would open the form on a new card instead
        // of the list.
        gl_clt_sel.clear();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "DUPONT"}});
        addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "MARTIN"}});
        addRow(*db_, "strvehicule", {{"veh_clt", "000001"}, {"veh_imm", "AB123CD"}, {"veh_km", 100}});
        addRow(*db_, "strvehicule", {{"veh_clt", "000002"}, {"veh_imm", "AB123CD"}, {"veh_km", 200}});
        addRow(*vente_, "strfaclig", {{"fac_no", "000010"}, {"fac_cde", "000001"}, {"fac_imm", "AB123CD"}});
        addRow(*vente_, "strfaclig", {{"fac_no", "000011"}, {"fac_cde", "000002"}, {"fac_imm", "AB123CD"}});
    }
    XA_vehges& open() { return *static_cast<XA_vehges*>(ui::forms::load("XA_vehges")); }
    db::DatabasePtr db_, vente_;
};

TEST_F(VehicleScreen, AddsChangesAndCarriesTheRegistration) {
    XA_vehges& f = open();
    EXPECT_EQ(gridColumn(f.DBGrid1, 0), (QStringList{"000001", "000002"}));
    f.DBGrid2->setRow(0);
    // Choosing the first customer narrows the vehicle list from two rows to one.
    f.DBGrid2_DblClick();
    EXPECT_EQ(gridColumn(f.DBGrid1, 1), QStringList{"AB123CD"});
    f.cmdajout->click();
    // Lower case on purpose: the pair 000001/AB123CD must still be found as a duplicate.
    f.txtimm->setText("ab123cd");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Cette immatriculation/client existe déjà");
    EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
    f.txtimm->setText("ef456gh");
    f.txtmar->setText("clio");
    // Not a number, so leaving the box puts 0 in it. The signal is sent by hand because setText
    // does not leave the box.
    f.txtkm->setText("12a");
    emit f.txtkm->LostFocus();
    EXPECT_EQ(f.txtkm->Text(), "0");
    f.cmdValide->click();
    // Stored as EF456GH and CLIO although only txtkm was sent LostFocus: validating puts the texts
    // in capitals too.
    EXPECT_EQ(db_->scalar("select veh_mar from strvehicule where veh_imm = 'EF456GH'").toString(), "CLIO");
    EXPECT_EQ(gridColumn(f.DBGrid1, 1), (QStringList{"AB123CD", "EF456GH"}));

    f.DBGrid1->setRow(0);
    f.DBGrid1_DblClick();
    EXPECT_EQ(f.txtimm->Text(), "AB123CD");
    f.txtimm->setText("ZZ111ZZ");
    // The reply is queued before the click, since validating a changed registration asks its
    // question during the click.
    answer({ui::vbYes});
    f.cmdValide->click();
    EXPECT_EQ(vente_->scalar("select fac_imm from strfaclig where fac_no = '000010'").toString(), "ZZ111ZZ");
    // Same old registration but customer 000002, so this line must not follow the change.
    EXPECT_EQ(vente_->scalar("select fac_imm from strfaclig where fac_no = '000011'").toString(), "AB123CD");
    EXPECT_FALSE(f.Frame3->isVisibleTo(&f));

    // the registration search, case ignored
    f.cmdrec->click();
    f.cmdimm->click();
    f.txtrecimm->setText("ab");
    // Customer 000001 now has EF456GH and ZZ111ZZ, so "ab" finds just the other customer's
    // AB123CD.
    EXPECT_EQ(gridColumn(f.DBGrid1, 0), QStringList{"000002"});
}

// A vehicle deleted on another workstation while its card is changed: the
// save writes nothing, the card stays as typed, and a new validation adds it.
TEST_F(VehicleScreen, AVehicleDeletedMeanwhileKeepsItsTypedCard) {
    XA_vehges& f = open();
    f.DBGrid2->setRow(0);
    f.DBGrid2_DblClick();
    f.DBGrid1->setRow(0);
    f.DBGrid1_DblClick();
    ASSERT_EQ(f.txtimm->Text(), "AB123CD");
    f.txtmar->setText("MEGANE");
    f.txtkm->setText("45000");
    db_->execute("delete from strvehicule where veh_clt = '000001' and veh_imm = 'AB123CD'");
    f.cmdValide->click();
    EXPECT_TRUE(lastMessage().startsWith("Cette immatriculation/client n'existe pas")) << lastMessage().toStdString();
    EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
    EXPECT_EQ(f.txtmar->Text(), "MEGANE");
    EXPECT_EQ(f.txtkm->Text(), "45000");
    EXPECT_EQ(db_->scalar("select count(*) from strvehicule where veh_clt = '000001'").toInt(), 0);
    f.cmdValide->click();
    // The mileage is a floating-point column, hence 45000.0 once joined as text.
    EXPECT_EQ(db_->scalar("select veh_mar || ':' || veh_km from strvehicule where veh_clt = '000001' and veh_imm = 'AB123CD'")
                  .toString(),
              "MEGANE:45000.0");
    EXPECT_FALSE(f.Frame3->isVisibleTo(&f));
}

// Each box of the card in capitals once left, its own text and no other's;
// the engine number keeps what was typed.
TEST_F(VehicleScreen, EachBoxLeftKeepsItsOwnTextInCapitals) {
    XA_vehges& f = open();
    const std::vector<ui::TextBox*> boxes{f.txtimm, f.txtmar, f.txtmod, f.txtvin, f.txtradio, f.txtsec, f.txtcle};
    for (ui::TextBox* b : boxes) b->setText("ab1");
    for (size_t i = 0; i < boxes.size(); ++i) {
        emit boxes[i]->LostFocus();
        // After the third box is left (i = 2), the first three read AB1 and the other four still
        // ab1.
        for (size_t j = 0; j < boxes.size(); ++j)
            EXPECT_EQ(boxes[j]->Text(), j <= i ? "AB1" : "ab1") << boxes[i]->objectName().toStdString() << " left, "
                                                                 << boxes[j]->objectName().toStdString();
    }
    f.txtmoteur->setText("ab1");
    emit f.txtmoteur->LostFocus();
    EXPECT_EQ(f.txtmoteur->Text(), "ab1");
}

TEST_F(VehicleScreen, OpensOnANewCardForTheCustomerHandedIn) {
    gl_clt_sel = "000002";
    XA_vehges& f = open();
    EXPECT_EQ(gl_ajout_fic, vbTrue);
    EXPECT_EQ(f.Txtcod->Text(), "000002");
    EXPECT_EQ(f.mskmmaa->Text(), "__/____");
    f.show();
    processEvents();
    EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "card"));
    if (const char* shot = getenv("ZENDARO_SHOT")) f.grab().save(QString(shot) + "/vehges.png");
    gl_clt_sel.clear();
    f.cmdAnnule->click();
}

} // namespace
