// The conversion chain of the trade and multi-depot editions driven by its
// screens: the hand-offs from the document managers and the re-print
// dialog, the pending lists, the conversion button, its refusals, and what
// the screens open afterwards (print forms by name, the supplier-order
// manager on the new order).
#include "documents/IR_gesfoucde.h"
#include "documents/IR_trsao.h"
#include "documents/IR_trsblv.h"
#include "documents/IR_trscde.h"
#include "documents/VK_trscde.h"
#include "documents/XA_facedt.h"
#include "documents/XA_facges.h"
#include "documents/forms.h"
#include "platform/ui/factories.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"
#include "support/rows.h"

using namespace documents;

namespace {

// Seeds documents straight into the .mdb files, sets the globals gl_typ_doc and gl_num_doc, then
// drives the screens through their click handlers. The conversion screens take the document to
// convert from gl_num_doc, so a screen opened with it empty has nothing to convert. Results are
// checked on both sides: which forms are loaded, and what the source and target databases hold.
// Pending events are processed between a hand-off and its checks, because forms open and close
// across that call.
class ChainScreens : public testing_support::DocumentManagerFixture {
protected:
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        setEdition("IR");
    }
    void TearDown() override {
        for (const char* f : {"IR_facedt", "VK_facedt72"}) ui::forms::unregisterFactory(f);
        DocumentManagerFixture::TearDown();
    }
    db::DatabasePtr file(const QString& f) { return db::Database::open(dataDir() + f); }
    // Writes one header and two lines. Only line '005' carries an article, and its figures are
    // chosen to tell the prices apart: 2 at the sale price 5 gives fac_ht 10, while 2 at the
    // purchase price 3 would give 6. cpt is the transfer state, "N" for pending and "T" for done.
    void document(const QString& f, const QString& no, const QString& cpt = "N") {
        testing_support::addRow(*file(f), "strfacent",
                                {{"fac_no", no}, {"fac_lg", "ENT"}, {"fac_cde", "000001"}, {"fac_nom", "DUPONT"},
                                 {"fac_rglt", "02"}, {"fac_cpt", cpt}, {"fac_ncl", "N"}, {"fac_fdat", "01/04/2026"},
                                 {"fac_datf", "20260401"}, {"fac_ttc", 120.5}, {"fac_sai", "EUR"}});
        file(f)->execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values (?, '000', '000001')", {no});
        file(f)->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_qtel, fac_pa, fac_pv, "
                         "fac_ht) values (?, '005', '000001', 'VIS', '001', 2, 3, 5, 10)",
                         {no});
    }
    QString scalar(const QString& f, const QString& sql) { return file(f)->scalar(sql).toString(); }
    // Opens the document manager on one kind of document with none chosen. Messages are cleared
    // after loading so that a later messages().empty() speaks for the conversion alone.
    XA_facges& manager(const QString& kind) {
        gl_typ_doc = kind;
        gl_num_doc = "";
        auto* m = static_cast<XA_facges*>(ui::forms::show("XA_facges"));
        clearMessages();   // the manager's own notices at load
        return *m;
    }
};

} // namespace

TEST_F(ChainScreens, OrderFromTheManagerToADeliveryNoteAndItsPrintForm) {
    document("commande.mdb", "000010");
    testing_support::standInPrintForm("IR_facedt");
    XA_facges& m = manager("CDE");
    m.DBGrid3->setRow(0);
    m.cmdtransfert2_Click();
    processEvents();
    auto* s = ui::forms::findTyped<IR_trscde>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(ui::forms::isLoaded("XA_facges"));
    EXPECT_EQ(s->caption(), "Transfert  Commande en Bon de Livraison");
    // The sentence is spread over three labels. The only space added here is the one between the
    // number and "en bon de livraison".
    EXPECT_EQ(s->Label1->text() + s->Label2->text() + " " + s->Label3->text(),
              "Nous allons transférer la commande n° 000010 en bon de livraison");
    EXPECT_EQ(s->Mskedat->Text(), "04/05/2026");   // a delivery note falls due on its date
    EXPECT_TRUE(s->DBGrid1->isHidden());
    EXPECT_FALSE(s->cmdvisu->isHidden());
    s->cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_FALSE(ui::forms::isLoaded("IR_trscde"));
    EXPECT_TRUE(ui::forms::isLoaded("IR_facedt"));
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    // The note takes its number from bonliv.mdb, which held none, so it is 000001 and not the
    // order's 000010. First, last and current agree because a single document was made.
    EXPECT_EQ(documents::kindCode(r->kind) + ' ' + r->first + ' ' + r->last + ' ' + r->current + ' ' + r->mode, "BLV 000001 000001 000001 EDT");
    // The note refers back to its order in the text of line '004', with the order's own number and
    // date.
    EXPECT_EQ(scalar("bonliv.mdb", "select fac_lib from strfaclig where fac_no = '000001' and fac_lg = '004'"),
              "Notre Accusé Réception Commande : 000010 du 01/04/2026");
    // "T" is what keeps the order out of the pending list from now on, as the next test shows for
    // 000011.
    EXPECT_EQ(scalar("commande.mdb", "select fac_cpt from strfacent where fac_no = '000010'"), "T");
}

TEST_F(ChainScreens, WithoutANumberOnlyThePendingList) {
    document("commande.mdb", "000010");
    document("commande.mdb", "000011", "T");
    document("commande.mdb", "000012");
    gl_num_doc = "";
    auto& s = ui::forms::show<IR_trscde>();
    EXPECT_TRUE(s.Frame1->isHidden());
    EXPECT_TRUE(s.cmdValide->isHidden());
    ASSERT_FALSE(s.DBGrid1->isHidden());
    // Order 000011 was seeded as already transferred, so the list skips it and keeps the other two
    // in ascending order.
    EXPECT_EQ(testing_support::gridColumn(s.DBGrid1, 0), QStringList({"000010", "000012"}));
    EXPECT_EQ(testing_support::gridColumn(s.DBGrid1, 4), QStringList({"120,5", "120,5"}));
    EXPECT_EQ(s.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "N° COMMANDE");
    EXPECT_EQ(s.cmdvisu->text(), "Visualisation des commandes non livrées");
    // The button is hidden, but the handler is called directly: it must itself do nothing when no
    // number was handed over.
    s.cmdValide_Click();   // nothing to convert
    EXPECT_EQ(file("bonliv.mdb")->scalar("select count(*) from strfacent").toInt(), 0);
    s.cmdquitte_Click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("IR_trscde"));
}

TEST_F(ChainScreens, DeliveryNoteToInvoiceKeepsTheManagerAndListsTheNotesNotInvoiced) {
    document("bonliv.mdb", "000020");
    document("bonliv.mdb", "000021");
    testing_support::standInPrintForm("IR_facedt");
    XA_facges& m = manager("BLV");
    // Row 0 is 000021, so row 1 picks 000020. The pending list further down runs the other way,
    // oldest number first.
    m.DBGrid3->setRow(1);   // newest first
    // Unlike cmdtransfert2, this hand-off only hides the manager, which therefore stays loaded and
    // can be shown again after the conversion.
    m.cmdtransec2_Click();
    processEvents();
    auto* s = ui::forms::findTyped<IR_trsblv>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(ui::forms::isLoaded("XA_facges"));
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(s->Label2->text(), "000020");
    // Term "02" runs to the end of the following month, counted from the conversion day
    // 04/05/2026: 30/06/2026. Counted from the note's date, 01/04/2026, it would have been
    // 31/05/2026.
    EXPECT_EQ(s->Mskedat->Text(), "30/06/2026");   // the note's payment term
    // Looking at the list must not lose the note being converted: the button pressed next still
    // makes its invoice.
    s->cmdvisu_Click();
    EXPECT_EQ(testing_support::gridColumn(s->DBGrid1, 0), QStringList({"000020", "000021"}));
    EXPECT_EQ(s->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "DATE BON");
    s->cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(testing_support::handedPrintRequest()->kind, documents::Kind::FAC);
    // The due date shown on the screen is the one stored in the invoice header.
    EXPECT_EQ(scalar("vente.mdb", "select fac_edat from strfacent where fac_no = '000001'"), "30/06/2026");
    EXPECT_TRUE(m.isVisible());   // the manager comes back
}

TEST_F(ChainScreens, TheReprintDialogListsTheOrdersNotDeliveredOfTheMultiDepotEdition) {
    setEdition("VK");
    document("commande.mdb", "000010");
    auto& d = ui::forms::show<XA_facedt>();
    d.cmdvisu_Click();
    processEvents();
    auto* s = ui::forms::findTyped<VK_trscde>();
    ASSERT_NE(s, nullptr);
    // Coming from the re-print dialog there is no document to convert, so the screen opens in its
    // list form with Frame1 hidden.
    EXPECT_TRUE(s->Frame1->isHidden());
    EXPECT_EQ(testing_support::gridColumn(s->DBGrid1, 0), QStringList({"000010"}));
}

TEST_F(ChainScreens, MultiDepotNoteGoesToThePrintFormOfTheUsersDepot) {
    setEdition("VK");
    gl_uti = "72";
    document("commande.mdb", "000010");
    testing_support::standInPrintForm("VK_facedt72");
    gl_num_doc = "000010";
    auto& s = ui::forms::show<VK_trscde>();
    s.cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_TRUE(ui::forms::isLoaded("VK_facedt72"));
    EXPECT_EQ(testing_support::handedPrintRequest()->kind, documents::Kind::BLV);
    // A user of no depot gets the note without a print form.
    gl_uti = "01";
    document("commande.mdb", "000011");
    gl_num_doc = "000011";
    auto& again = ui::forms::show<VK_trscde>();
    again.cmdValide_Click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("VK_trscde"));
    // One note per pass: the second was created and its screen closed although user "01" has no
    // print form.
    EXPECT_EQ(file("bonliv.mdb")->scalar("select count(*) from strfacent").toInt(), 2);
    // gl_uti is a global, so it is emptied for whatever runs after this test.
    gl_uti = "";
}

TEST_F(ChainScreens, CallForTendersFromTheSupplierManagerReopensItOnTheNewOrder) {
    document("apofou.mdb", "000004");
    // An existing order 000007 makes the new number telling: the conversion must go on to 000008
    // and not start again at 000001.
    document("cdefou.mdb", "000007");
    gl_typ_doc = "APO";
    gl_num_doc = "";
    auto* f = static_cast<IR_gesfoucde*>(ui::forms::show("IR_gesfoucde"));
    ASSERT_NE(f, nullptr);
    f->DBGrid3->setRow(0);
    f->cmdtransfert2_Click();
    processEvents();
    auto* s = ui::forms::findTyped<IR_trsao>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Label1->text() + s->Label2->text(), "Nous allons transférer l'Appel d'Offres N°  000004");
    EXPECT_TRUE(s->Mskfdat->isHidden());
    // A marker value, so that finding "CDE" afterwards proves the conversion wrote it.
    gl_src_edt = "NON";
    s->cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(gl_src_edt, "CDE");
    EXPECT_FALSE(ui::forms::isLoaded("IR_trsao"));
    auto* reopened = static_cast<IR_gesfoucde*>(ui::forms::find("IR_gesfoucde"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isVisible());
    // The kind has moved from "APO" to "CDF", so the manager reopens on supplier orders and no
    // longer on calls for tenders.
    EXPECT_EQ(gl_typ_doc, "CDF");
    EXPECT_EQ(reopened->Txtno->Text(), "000008");   // the new order, open for change
    // Both flags are set here. A delivery note turned into a supplier order sets fac_ncl alone, as
    // the last test shows.
    EXPECT_EQ(scalar("apofou.mdb", "select fac_ncl || fac_cpt from strfacent where fac_no = '000004'"), "TT");

    // The same call for tenders a second time: refused, nothing doubled.
    ui::forms::unloadAll();
    processEvents();
    clearMessages();
    // The number is set by hand this time, since the screen is opened without passing through the
    // manager.
    gl_num_doc = "000004";
    auto& twice = ui::forms::show<IR_trsao>();
    twice.cmdValide_Click();
    processEvents();
    // The count is asserted first because the next lines index both messages. The reason comes
    // before the refusal.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "Ce document est deja transféré");
    EXPECT_EQ(messages()[1].prompt, "Transfert impossible");
    EXPECT_FALSE(ui::forms::isLoaded("IR_trsao"));
    EXPECT_FALSE(ui::forms::isLoaded("IR_gesfoucde"));
    // The seeded 000007 and the 000008 of the first pass; the refused attempt adds no third order.
    EXPECT_EQ(file("cdefou.mdb")->scalar("select count(*) from strfacent").toInt(), 2);
}

TEST_F(ChainScreens, DeliveryNoteToSupplierOrderFromTheManager) {
    document("bonliv.mdb", "000020");
    XA_facges& m = manager("BLV");
    m.DBGrid3->setRow(0);
    m.cmdtransfert2_Click();
    processEvents();
    auto* s = ui::forms::find("IR_trsfrs");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(ui::forms::isLoaded("XA_facges"));
    // The screen is looked up by name and used through its ConversionScreen base, which is enough
    // to press the button.
    static_cast<ConversionScreen*>(s)->cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    auto* reopened = static_cast<IR_gesfoucde*>(ui::forms::find("IR_gesfoucde"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Txtno->Text(), "000001");
    // A supplier order is valued at the purchase price: 2 x 3 = 6, where the note's line had 2 x 5
    // = 10.
    EXPECT_EQ(scalar("cdefou.mdb", "select fac_ht from strfaclig where fac_no = '000001' and fac_lg = '005'"), "6");
    // fac_cpt stays "N": ordering the goods from a supplier does not mark the note as invoiced.
    EXPECT_EQ(scalar("bonliv.mdb", "select fac_ncl || fac_cpt from strfacent where fac_no = '000020'"), "TN");
}
