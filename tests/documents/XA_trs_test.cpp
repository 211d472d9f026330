// The conversion screens driven by their controls: the hand-off from the
// document manager, the texts by edition, the conversion button, its
// refusals and the hand-off of the new document to its print form by name.
#include "data/localfolder.h"
#include "documents/XA_facges.h"
#include "documents/XA_trsblv.h"
#include "documents/XA_trscde.h"
#include "documents/XA_trsdev.h"
#include "documents/IR_trscde.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"
#include "platform/ui/factories.h"

using namespace documents;

namespace {

class ConversionScreens : public testing_support::DocumentManagerFixture {
protected:
    // Reaches the files under dataDir(), the server side of these tests. The files of the local
    // folder are opened through data::openLocalFile instead, so the two sets can hold different
    // documents under one number.
    db::DatabasePtr file(const QString& f) { return db::Database::open(dataDir() + f); }
    // Seeds a heading row 'ENT' in strfacent and, unless withLines is false, two rows in
    // strfaclig: '000', which carries no article, and '001' with 2 VIS at 5, hence 10. A converted
    // copy is therefore expected to count 2 lines, not 1. With cpt "T" the document starts out
    // already transferred. Its date is stored twice, as 01/04/2026 and as 20260401, and differs
    // from the test's today so that a copied date would show.
    void document(const QString& f, const QString& no, const QString& cpt = "N", bool withLines = true) {
        file(f)->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_rglt, fac_cpt, fac_sai, fac_eur, "
                         "fac_fco, fac_fdat, fac_datf) values (?, 'ENT', '000001', 'DUPONT', '02', ?, 'EUR', 100000, "
                         "'N', '01/04/2026', '20260401')",
                         {no, cpt});
        if (!withLines) return;
        file(f)->execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values (?, '000', '000001')", {no});
        file(f)->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_qtel, fac_pv, fac_ht) "
                         "values (?, '001', '000001', 'VIS', '001', 2, 5, 10)",
                         {no});
    }
    // The kind goes into gl_typ_doc before the form is shown, because it decides which documents
    // are listed: "BLV" those of bonliv.mdb, "DEV" those of devis.mdb, "CDE" those of
    // commande.mdb. The cast is unchecked and relies on the factory of that name making an
    // XA_facges.
    XA_facges& manager(const QString& kind) {
        gl_typ_doc = kind;
        return *static_cast<XA_facges*>(ui::forms::show("XA_facges"));
    }
    // Print forms of other parts of the program, as they are found by name.
    void registerPrintForm(const QString& name) { testing_support::standInPrintForm(name); }
};

} // namespace

TEST_F(ConversionScreens, DeliveryNoteFromTheManagerToAnInvoice) {
    setEdition("QM");
    document("bonliv.mdb", "000005");
    document("bonliv.mdb", "000006", "T");
    XA_facges& m = manager("BLV");
    m.DBGrid3->setRow(0);   // newest first: 000006, marked
    m.cmdtransfert2_Click();
    EXPECT_EQ(lastMessage(), "Ce document est transféré");
    EXPECT_FALSE(ui::forms::isLoaded("XA_trsblv"));

    // The second row is 000005, the unmarked note, so this time the same button opens the
    // conversion screen instead of refusing.
    m.DBGrid3->setRow(1);
    m.cmdtransfert2_Click();
    auto* s = ui::forms::findTyped<XA_trsblv>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(m.isVisible());   // hidden while the note is converted
    EXPECT_EQ(s->caption(), "Transfert Commande  ");
    EXPECT_EQ(s->Label1->text(), "Nous allons transférer la commande n° ");
    EXPECT_EQ(s->Label2->text(), "000005");
    EXPECT_EQ(s->Label3->text(), "en facturation");
    // The dates the conversion will give: today, and the due date of the note's term.
    EXPECT_EQ(s->Mskfdat->Text(), "04/05/2026");
    EXPECT_EQ(s->Mskedat->Text(), "30/06/2026");

    clearMessages();
    // Registered before the click because the conversion looks its print form up by name. With no
    // such form the user gets the not-available message, and the check for no messages below would
    // fail.
    registerPrintForm("MQ_facedt");
    s->cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(ui::forms::isLoaded("XA_trsblv"));
    EXPECT_TRUE(ui::forms::isLoaded("MQ_facedt"));
    const std::optional<shell::PrintRequest> handed = testing_support::handedPrintRequest();
    ASSERT_TRUE(handed);
    // Joins the request into one string: kind, first, last, current, mode. vente.mdb held no
    // invoice, so the new one is 000001, and the range to print is that single document.
    EXPECT_EQ(documents::kindCode(handed->kind) + ' ' + handed->first + ' ' + handed->last + ' ' + handed->current + ' ' + handed->mode,
              "FAC 000001 000001 000001 EDT");
    ui::forms::unregisterFactory("MQ_facedt");
    EXPECT_EQ(file("vente.mdb")->scalar("select fac_edat from strfacent where fac_no = '000001'").toString(),
              "30/06/2026");
    // Converting a delivery note marks its source "T", which is what the manager's button tests to
    // refuse a second transfer. A quote, by contrast, keeps "N" after conversion.
    EXPECT_EQ(file("bonliv.mdb")->scalar("select fac_cpt from strfacent where fac_no = '000005'").toString(), "T");
    // the manager comes back, its list showing the mark
    EXPECT_TRUE(m.isVisible());
    m.DBGrid3->setRow(0);
    m.cmdtransfert2_Click();
    EXPECT_EQ(lastMessage(), "Ce document est transféré");
}

TEST_F(ConversionScreens, QuoteToInvoiceOpensTheReprintDialogByName) {
    registerPrintForm("XA_facedt");
    document("devis.mdb", "000002");
    // Leaves an earlier print request behind on purpose. The option, customer and source checked
    // further down must come from this conversion and not from that leftover.
    testing_support::earlierReprintWithoutBills();
    // Starts from a value other than "FAC", so the later check proves that the conversion itself
    // set it.
    gl_src_edt = "NON";
    // No manager opens the screen here, so the quote's number is passed through the global.
    gl_num_doc = "000002";
    auto& s = ui::forms::show<XA_trsdev>();
    EXPECT_EQ(s.caption(), "Transfert Proforma / facture");
    EXPECT_EQ(s.Label1->text(), "Nous allons transférer le devis n° ");
    s.cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(gl_src_edt, "FAC");
    ASSERT_TRUE(testing_support::handedPrintRequest());
    EXPECT_EQ(testing_support::handedPrintRequest()->kind, documents::Kind::FAC);
    // The new invoice with its bill, whoever the earlier re-print was for.
    EXPECT_EQ(testing_support::handedPrintRequest()->option, "O");
    EXPECT_EQ(testing_support::handedPrintRequest()->customer, "");
    EXPECT_EQ(testing_support::handedPrintRequest()->source, "FAC");
    ASSERT_NE(ui::forms::find("XA_facedt"), nullptr);
    EXPECT_TRUE(ui::forms::find("XA_facedt")->isVisible());
    EXPECT_EQ(file("vente.mdb")->scalar("select count(*) from strfaclig where fac_no = '000001'").toInt(), 2);
    // The quote stays unmarked after becoming an invoice, so its "N" cannot be used to tell
    // whether it was ever converted.
    EXPECT_EQ(file("devis.mdb")->scalar("select fac_cpt from strfacent where fac_no = '000002'").toString(), "N");
}

TEST_F(ConversionScreens, AConversionAskedForLocalDocumentsWorksInTheLocalFolder) {
    registerPrintForm("XA_facedt");
    db::DatabasePtr devis = data::openLocalFile("devis.mdb");
    db::DatabasePtr vente = data::openLocalFile("vente.mdb");
    data::openLocalFile("zendaro.mdb");
    devis->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_rglt, fac_cpt, fac_sai, fac_eur, fac_fco, "
                   "fac_fdat, fac_datf) values ('000002', 'ENT', '000001', 'LOCAL', '02', 'N', 'EUR', 100000, 'N', "
                   "'01/04/2026', '20260401')");
    devis->execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values ('000002', '000', '000001')");
    devis->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_qtel, fac_pv, fac_ht) "
                   "values ('000002', '001', '000001', 'VIS', '001', 2, 5, 10)");
    document("devis.mdb", "000002");   // a same-numbered quote of the server stays as it is
    // The request carries both the number and the folder, so gl_num_doc plays no part. Both
    // folders hold a quote 000002, and only the customer name tells them apart: LOCAL here, DUPONT
    // on the server. Finding LOCAL in the local vente.mdb, and no invoice in the server's, shows
    // that reading and writing both followed the requested folder.
    auto* s = static_cast<XA_trsdev*>(
        ui::forms::show("XA_trsdev", shell::DocumentRequest{"000002", data::kLocalFolder}));
    ASSERT_NE(s, nullptr);
    s->cmdValide_Click();
    processEvents();
    EXPECT_EQ(vente->scalar("select fac_nom from strfacent where fac_no = '000001'").toString(), "LOCAL");
    EXPECT_EQ(vente->scalar("select count(*) from strfaclig where fac_no = '000001'").toInt(), 2);
    EXPECT_EQ(file("vente.mdb")->scalar("select count(*) from strfacent").toInt(), 0);
    EXPECT_EQ(file("devis.mdb")->scalar("select fac_cpt from strfacent where fac_no = '000002'").toString(), "N");
}

TEST_F(ConversionScreens, AnEmptyOrImpossibleDueDateIsRefusedAndATypedOneIsKept) {
    registerPrintForm("XA_facedt");
    document("devis.mdb", "000002");
    gl_num_doc = "000002";
    auto& s = ui::forms::show<XA_trsdev>();
    EXPECT_EQ(s.Mskfdat->Text(), "04/05/2026");
    EXPECT_EQ(s.Mskedat->Text(), "30/06/2026");
    // One case for each way to fail, with the document dated 04/05/2026, day first: nothing typed;
    // a day February lacks; a month 13, which must not be read as month first; and a real date one
    // day too early. The last two messages quote what was typed, and the early date also gets the
    // document's date.
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"", "Saisissez l'échéance du nouveau document (jj/mm/aaaa)."},
        {"31/02/2026", "L'échéance « 31/02/2026 » n'est pas une date : saisissez-la sous la forme jj/mm/aaaa."},
        {"12/13/2026", "L'échéance « 12/13/2026 » n'est pas une date : saisissez-la sous la forme jj/mm/aaaa."},
        {"03/05/2026",
         "L'échéance « 03/05/2026 » précède la date du document (04/05/2026) : saisissez une échéance à partir de "
         "cette date."},
    };
    // A refusal leaves the screen open and vente.mdb empty, so the same form serves for the next
    // case. Messages are cleared each time so that lastMessage() belongs to the case at hand.
    for (const auto& c : cases) {
        clearMessages();
        s.Mskedat->setText(QString::fromUtf8(c.typed));
        s.cmdValide_Click();
        processEvents();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.refusal)) << c.typed;
        EXPECT_TRUE(ui::forms::isLoaded("XA_trsdev"));
        EXPECT_EQ(file("vente.mdb")->scalar("select count(*) from strfacent").toInt(), 0);
    }
    clearMessages();
    // Replaces the proposed 30/06/2026 to show that a typed date is not computed over. It is
    // stored in two forms, fac_edat as typed and fac_date as year, month, day: 15/07/2026 gives
    // 20260715.
    s.Mskedat->setText("15/07/2026");
    s.cmdValide_Click();
    processEvents();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(file("vente.mdb")->scalar("select fac_edat from strfacent where fac_no = '000001'").toString(), "15/07/2026");
    EXPECT_EQ(file("vente.mdb")->scalar("select fac_date from strfacent where fac_no = '000001'").toString(), "20260715");
}

TEST_F(ConversionScreens, AQuoteWithoutLinesIsRefused) {
    document("devis.mdb", "000002", "N", false);
    gl_num_doc = "000002";
    gl_src_edt = "NON";
    auto& s = ui::forms::show<XA_trsdev>();
    s.cmdValide_Click();
    processEvents();
    // Stops the test unless there are exactly two messages, since both are indexed below. Unlike a
    // refused due date, which can be corrected on the spot, this refusal closes the screen.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "Cette proforma n'a pas de ligne");
    EXPECT_EQ(messages()[1].prompt, "Transfert impossible");
    EXPECT_EQ(gl_src_edt, "FAC");   // set before anything else
    EXPECT_FALSE(ui::forms::isLoaded("XA_trsdev"));
    EXPECT_EQ(file("vente.mdb")->scalar("select count(*) from strfacent").toInt(), 0);
}

TEST_F(ConversionScreens, QuoteToDeliveryNoteAsksSheetBySheetInOZ) {
    setEdition("OZ");
    registerPrintForm("zfacedtks");
    document("devis.mdb", "000002");
    gl_num_doc = "000002";
    auto& s = ui::forms::show<XA_trscde>();
    EXPECT_EQ(s.Label3->text(), "en commande");
    // The reply is queued before the click because the question is asked while cmdValide_Click()
    // runs. Answering no still converts the quote and opens the print form.
    answer({ui::vbNo});
    s.cmdValide_Click();
    processEvents();
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0].prompt, "Edition feuille à feuille ? ");
    EXPECT_NE(ui::forms::find("zfacedtks"), nullptr);
    ASSERT_TRUE(testing_support::handedPrintRequest());
    EXPECT_EQ(testing_support::handedPrintRequest()->kind, documents::Kind::BLV);
    // The delivery note takes the day of the conversion, not the quote's own 01/04/2026.
    EXPECT_EQ(file("bonliv.mdb")->scalar("select fac_fdat from strfacent where fac_no = '000001'").toString(),
              "04/05/2026");
}

TEST_F(ConversionScreens, ClosingWithoutConvertingWritesNothingAndBringsTheManagerBack) {
    setEdition("QM");
    document("bonliv.mdb", "000005");
    XA_facges& m = manager("BLV");
    m.DBGrid3->setRow(0);
    m.cmdtransfert2_Click();
    ASSERT_TRUE(ui::forms::isLoaded("XA_trsblv"));
    EXPECT_FALSE(m.isVisible());
    // Unloading the screen without cmdValide_Click() stands for the user giving up. The manager
    // was only hidden, so it can be shown again, and vente.mdb must have stayed empty.
    ui::forms::unload("XA_trsblv");
    processEvents();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(file("vente.mdb")->scalar("select count(*) from strfacent").toInt(), 0);
}

TEST_F(ConversionScreens, APrintFormNotInstalledIsSaidAndTheDeliveryNoteIsKept) {
    setEdition("WU");
    document("devis.mdb", "000002");
    gl_num_doc = "000002";
    auto& s = ui::forms::show<XA_trscde>();
    s.cmdValide_Click();
    processEvents();
    // No print form is registered in this test, so the hand-off fails after the conversion has
    // been stored. The message is shown and the screen closes, but the delivery note and its 2
    // lines are not undone.
    EXPECT_EQ(lastMessage(), shell::notAvailableText());
    EXPECT_FALSE(ui::forms::isLoaded("XA_trscde"));
    EXPECT_EQ(file("bonliv.mdb")->scalar("select count(*) from strfaclig where fac_no = '000001'").toInt(), 2);
}

TEST_F(ConversionScreens, TheListOfQuotesOffersTheirDeliveryNote) {
    document("devis.mdb", "000002");
    XA_facges& m = manager("DEV");
    ASSERT_TRUE(m.mnuTransfertBL->isVisible());
    m.DBGrid3->setRow(0);
    m.mnuTransfertBL->trigger();
    processEvents();
    auto* s = ui::forms::findTyped<XA_trscde>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Label2->text(), "000002");
    // Here the manager is unloaded, not just hidden as when a delivery note is converted in QM, so
    // m must not be used past this point.
    EXPECT_FALSE(ui::forms::isLoaded("XA_facges"));
    // Closes what is open before the edition changes, so that the next manager is built under VK.
    ui::forms::unloadAll();
    processEvents();
    setEdition("VK");   // its quotes become delivery notes through their transfer button
    EXPECT_FALSE(manager("DEV").mnuTransfertBL->isVisible());
}

TEST_F(ConversionScreens, TheOrderListMakesADeliveryNoteOfTheOrderShown) {
    // Runs the whole cycle once per edition over the same files. The end of the loop must
    // therefore close the forms, remove the print form and empty the tables, or the second pass
    // would not number its delivery note 000001.
    for (const char* e : {"GV", "XA"}) {
        SCOPED_TRACE(e);
        setEdition(e);
        const QString form = QString(e) == "GV" ? "GV_facedt" : "MQ_facedt";
        registerPrintForm(form);
        // The order, and a quote of the same number with another line.
        document("commande.mdb", "000001");
        // Makes the order differ from the quote of the same number, which keeps VIS and 10. BOULON
        // and 38.5 in the delivery note then prove that the line came from commande.mdb.
        file("commande.mdb")->execute("update strfaclig set fac_art = 'BOULON', fac_ht = 38.5 where fac_lg = '001'");
        document("devis.mdb", "000001");
        XA_facges& m = manager("CDE");
        ASSERT_FALSE(m.cmdtransfert2->isHidden());
        EXPECT_EQ(m.cmdtransfert2->text(), "Transfert en BL");
        m.DBGrid3->setRow(0);
        m.cmdtransfert2_Click();
        processEvents();
        auto* s = ui::forms::findTyped<IR_trscde>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Label1->text() + s->Label2->text() + " " + s->Label3->text(),
                  "Nous allons transférer la commande n° 000001 en bon de livraison");
        EXPECT_FALSE(ui::forms::isLoaded("XA_facges"));
        clearMessages();
        s->cmdValide_Click();
        processEvents();
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        EXPECT_FALSE(ui::forms::isLoaded("IR_trscde"));
        // The delivery note holds the order's line, handed to the edition's print form.
        EXPECT_EQ(file("bonliv.mdb")->scalar("select fac_art from strfaclig where fac_no = '000001' and fac_lg = '001'")
                      .toString(),
                  "BOULON");
        EXPECT_EQ(file("bonliv.mdb")->scalar("select fac_ht from strfaclig where fac_no = '000001' and fac_lg = '001'")
                      .toDouble(),
                  38.5);
        EXPECT_EQ(file("vente.mdb")->scalar("select count(*) from strfacent").toInt(), 0);
        ASSERT_TRUE(testing_support::handedPrintRequest());
        EXPECT_EQ(documents::kindCode(testing_support::handedPrintRequest()->kind) + " " + testing_support::handedPrintRequest()->first,
                  "BLV 000001");
        EXPECT_TRUE(ui::forms::isLoaded(form));
        EXPECT_EQ(file("commande.mdb")->scalar("select fac_cpt from strfacent").toString(), "T");
        // Asked again: refused, nothing opened.
        ui::forms::unloadAll();
        processEvents();
        XA_facges& again = manager("CDE");
        again.DBGrid3->setRow(0);
        clearMessages();
        again.cmdtransfert2_Click();
        processEvents();
        EXPECT_EQ(lastMessage(), "Ce document est deja transféré");
        EXPECT_FALSE(ui::forms::isLoaded("IR_trscde"));
        // Still the one delivery note of the first conversion: the refused second request added
        // none.
        EXPECT_EQ(file("bonliv.mdb")->scalar("select count(*) from strfacent").toInt(), 1);
        ui::forms::unloadAll();
        processEvents();
        // Takes this edition's form away, so the next pass can only succeed by asking for its own
        // form name.
        ui::forms::unregisterFactory(form);
        for (const char* f : {"commande.mdb", "devis.mdb", "bonliv.mdb"})
            for (const char* t : {"strfacent", "strfaclig"}) file(f)->execute(QString("delete from %1").arg(t));
    }
}

TEST_F(ConversionScreens, TheTransferButtonSaysWhatItMakesOnTheListShown) {
    setEdition("GV");
    document("commande.mdb", "000001");
    document("devis.mdb", "000002");
    XA_facges& m = manager("CDE");
    EXPECT_EQ(m.cmdtransfert2->text(), "Transfert en BL");
    // The quote list, chosen after the order list: its button makes an invoice.
    m.Combo10->setText("1 - Les Proformas ou Devis");
    m.Combo10_Click();
    processEvents();
    ASSERT_FALSE(m.cmdtransfert2->isHidden());
    EXPECT_EQ(m.cmdtransfert2->text(), "Transfert en Facture");
    m.Combo10->setText("0 - Les Commandes");
    m.Combo10_Click();
    EXPECT_EQ(m.cmdtransfert2->text(), "Transfert en BL");
    m.Combo10->setText("1 - Les Proformas ou Devis");
    m.Combo10_Click();
    m.DBGrid3->setRow(0);
    m.cmdtransfert2_Click();
    processEvents();
    auto* s = ui::forms::findTyped<XA_trsdev>();
    ASSERT_NE(s, nullptr);
    // The order is 000001 and the quote 000002, so this number shows that the button acted on the
    // list now displayed. The target kind FAC then confirms that the screen does what the label
    // announced.
    EXPECT_EQ(s->Label2->text(), "000002");
    EXPECT_EQ(s->profile().targetKind, Kind::FAC);
}
