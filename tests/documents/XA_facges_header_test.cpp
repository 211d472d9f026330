// The header half of the document manager driven by its controls: a new
// document from the customer to its number, the header checks, the fill-in,
// the depot, reopening a document, the footer and its final save.
#include "documents/XA_facges.h"
#include "data/textforms.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"

using namespace documents;

namespace {

class DocumentHeader : public testing_support::DocumentManagerFixture {
protected:
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        standInPrintForm("MQ_facedt");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_ad1, clt_cp, clt_rglt, clt_rep, "
                      "clt_exp) values ('000001', 'DUPONT', 'PARIS', '1 RUE', '75001', '02', '00', 'N')");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_resp) values ('000002', "
                      "'DURAND', 'LYON', 'FICHE SUPPRIMEE')");
    }
    // The print request the document was handed to printing with.
    static shell::PrintRequest handed() {
        const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
        EXPECT_TRUE(r);
        return r.value_or(shell::PrintRequest{});
    }
    XA_facges& open(const QString& kind = "FAC") { return openManager(kind); }
    void chooseCustomer(XA_facges& f, const QString& code) {
        f.Txtcde->setText(code);
        f.Txtcde_LostFocus();
    }
    int headers() { return vente_->scalar("select count(*) from strfacent").toInt(); }
    db::DatabasePtr vente_;
};

} // namespace

TEST_F(DocumentHeader, ANewInvoiceIsNumberedAndSavedWhenTheLinesAreOpened) {
    vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde) values ('000041', 'ENT', '000001')");
    XA_facges& f = open();
    f.cmdajout2->click();
    processEvents();
    EXPECT_TRUE(gl_ajout);
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtcde->Text(), "999999");
    EXPECT_EQ(f.Mskfdat->Text(), "04/05/2026");
    EXPECT_EQ(f.Combo1b->List(0), "999999 # Choisir un client");
    EXPECT_FALSE(f.Option100[2]->isEnabled());
    chooseCustomer(f, "1");
    EXPECT_EQ(f.Txtcde->Text(), "000001");
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
    EXPECT_EQ(f.Txtad1->Text(), "1 RUE");   // invoice address from the customer address
    EXPECT_EQ(f.Txtrglt->Text(), "02");
    EXPECT_EQ(f.Mskedat->Text(), "30/06/2026");   // 30 days end of month
    // The customer list shows the customer taken, so that leaving it keeps him;
    // a customer without vehicles shows no vehicle grid.
    EXPECT_EQ(f.Combo1b->Text(), "000001 # DUPONT # PARIS");
    EXPECT_TRUE(f.DBGrid13->isHidden());
    f.Txtfrn->setText("BC 12");
    f.Combo1b_LostFocus();
    EXPECT_EQ(f.Txtcde->Text(), "000001");
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(f.Txtno->Text(), "000042");
    EXPECT_EQ(headers(), 2);
    EXPECT_EQ(vente_->scalar("select fac_nom from strfacent where fac_no = '000042'").toString(), "DUPONT");
    EXPECT_EQ(vente_->scalar("select fac_datf from strfacent where fac_no = '000042'").toString(), "20260504");
    EXPECT_EQ(vente_->scalar("select count(*) from strfaclig where fac_no = '000042' and fac_lg = '000'").toInt(), 1);
    EXPECT_FALSE(f.Frame300->isHidden());
    EXPECT_FALSE(f.Txtcde->isEnabled());
    EXPECT_TRUE(f.Option100[2]->isEnabled());
    EXPECT_FALSE(f.Option100[0]->isEnabled());
    EXPECT_EQ(f.lblht->Caption(), "0,00");
    EXPECT_TRUE(gl_ajout);   // the lines are entered as a creation
}

TEST_F(DocumentHeader, RefusedHeadersKeepWhatWasTyped) {
    XA_facges& f = open();
    f.StartNewDocument();
    f.Txtfrn->setText("REF CLIENT");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "Immatriculation obligatoire");
    EXPECT_TRUE(f.Option100[0]->isChecked());
    EXPECT_TRUE(f.Frame300->isHidden());
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "N° Client obligatoire");
    EXPECT_TRUE(f.Txtcde->isEnabled());
    chooseCustomer(f, "000001");
    f.Mskfdat->setText("");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "date obligatoire");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtfrn->Text(), "REF CLIENT");
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
    EXPECT_TRUE(gl_ajout);
    EXPECT_EQ(headers(), 0);
    // Corrected, the header is saved: the first number of an empty file.
    f.Mskfdat->setText("03/05/2026");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(f.Txtno->Text(), "000001");
    EXPECT_EQ(headers(), 1);
}

// The save of a header the file refuses (here it is held by another
// workstation's write, past the wait): the user is back on the header with
// the message and what was typed, a new document as one reopened from the
// list; once the file is free the same header is saved from there.
TEST_F(DocumentHeader, AHeaderTheFileRefusesGoesBackToTheHeaderAsTyped) {
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "new");
        vente_->execute("delete from strfacent");
        vente_->execute("delete from strfaclig");
        if (reopened) {
            vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cpt, fac_fdat, fac_datf, "
                            "fac_imm, fac_frn) values ('000007', 'ENT', '000001', 'DUPONT', 'N', '01/05/2026', "
                            "'20260501', 'AB123CD', 'ANCIENNE')");
            vente_->execute("insert into strfaclig (fac_no, fac_lg) values ('000007', '000')");
        }
        XA_facges& f = open();
        if (reopened) {
            f.DBGrid3_DblClick();
        } else {
            f.StartNewDocument();
            chooseCustomer(f, "000001");
            f.txtimm->setText("AB123CD");
        }
        processEvents();
        ASSERT_TRUE(f.Option100[0]->isChecked());
        f.Txtfrn->setText("REF TAPEE");
        clearMessages();
        {
            db::DatabasePtr other = db::Database::open(dataDir() + "vente.mdb");
            db::Transaction held(*other);
            const int wait = db::Engine::busyTimeoutMs();
            db::Engine::setBusyTimeoutMs(50);
            answer({ui::vbNo, ui::vbOK, ui::vbNo});   // the vehicle not recorded; the report; no error list
            f.Option100[1]->setValue(true);
            processEvents();
            db::Engine::setBusyTimeoutMs(wait);
            held.rollback();
        }
        clearAnswers();
        ASSERT_FALSE(messages().empty());
        EXPECT_TRUE(std::any_of(messages().begin(), messages().end(),
                                [](const ui::ShownMessage& m) { return m.prompt.contains("verrouillé"); }))
            << lastMessage().toStdString();
        // Back on the header, as typed, and nothing written.
        EXPECT_TRUE(f.Option100[0]->isChecked());
        EXPECT_FALSE(f.Option100[1]->isChecked());
        EXPECT_FALSE(f.Frame1->isHidden());
        EXPECT_TRUE(f.Frame300->isHidden());
        EXPECT_TRUE(f.Txtcde->isEnabled());
        EXPECT_FALSE(f.Option100[2]->isEnabled());
        EXPECT_EQ(f.Txtfrn->Text(), "REF TAPEE");
        EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
        EXPECT_EQ(headers(), reopened ? 1 : 0);
        if (reopened) { EXPECT_EQ(vente_->scalar("select fac_frn from strfacent").toString(), "ANCIENNE"); }
        // The file free again, the header is saved from there.
        answer({ui::vbNo});
        f.Option100[1]->setValue(true);
        processEvents();
        EXPECT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
        EXPECT_FALSE(f.Frame300->isHidden());
        ASSERT_EQ(headers(), 1);
        EXPECT_EQ(vente_->scalar("select fac_frn from strfacent").toString(), "REF TAPEE");
        ui::forms::unloadAll();
        processEvents();
        clearAnswers();
    }
}

// The customer chosen is deleted on another workstation before the header is
// validated: kept for the accounts, the card takes no new document; removed,
// it is unknown. The header keeps what was typed and nothing is written.
TEST_F(DocumentHeader, ACustomerDeletedMeanwhileTakesNoNewDocument) {
    XA_facges& f = open();
    f.StartNewDocument();
    f.txtimm->setText("AB123CD");
    chooseCustomer(f, "000001");
    f.Txtfrn->setText("REF CLIENT");
    zen_->execute("update strclient set clt_resp = 'FICHE SUPPRIMEE' where clt_cod = '000001'");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "Impossible cette fiche est supprimée");
    EXPECT_EQ(headers(), 0);
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Frame300->isHidden());
    EXPECT_EQ(f.Txtfrn->Text(), "REF CLIENT");
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT");

    zen_->execute("delete from strclient where clt_cod = '000001'");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "ce code client n'existe pas");
    EXPECT_EQ(headers(), 0);
}

TEST_F(DocumentHeader, CustomerEntryRefusesUnknownAndDeletedCards) {
    XA_facges& f = open();
    f.StartNewDocument();
    chooseCustomer(f, "000777");
    EXPECT_EQ(lastMessage(), "ce code client n'existe pas");
    EXPECT_EQ(f.Txtcde->Text(), "000777");
    chooseCustomer(f, "000002");
    EXPECT_EQ(lastMessage(), "Impossible cette fiche est supprimée");
    EXPECT_EQ(f.Txtcde->Text(), "");
    // The name search: one match is taken at once.
    f.Txtcde->setText("999999");
    f.aig_clt = 0;
    f.Txtnom->setText("DUP");
    processEvents();
    EXPECT_EQ(f.Txtcde->Text(), "000001");
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
}

TEST_F(DocumentHeader, ADeliveryNoteIsNumberedAtOnceAndRenumberedWhenTakenMeanwhile) {
    vente_.reset();
    auto bonliv = db::Database::open(dataDir() + "bonliv.mdb");
    bonliv->execute("insert into strfacent (fac_no, fac_lg, fac_cde) values ('000009', 'ENT', '000001')");
    XA_facges& f = open("BLV");
    f.StartNewDocument();
    EXPECT_EQ(f.Txtno->Text(), "000010");
    chooseCustomer(f, "000001");
    f.txtimm->setText("AB123CD");
    // Another workstation saves note 000010 meanwhile.
    bonliv->execute("insert into strfacent (fac_no, fac_lg, fac_cde) values ('000010', 'ENT', '000001')");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "cette facture existe déjà");
    EXPECT_EQ(f.Txtno->Text(), "000011");
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
    EXPECT_TRUE(gl_ajout);
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(bonliv->scalar("select fac_nom from strfacent where fac_no = '000011'").toString(), "DUPONT");
}

TEST_F(DocumentHeader, ReopeningKeepsADueDateTypedByHandAndTheFooterSaveHandsToPrinting) {
    XA_facges& f = open();
    f.StartNewDocument();
    chooseCustomer(f, "000001");
    f.txtimm->setText("AB123CD");
    f.Mskedat->setText("15/07/2026");   // typed by hand
    f.Option100[1]->setValue(true);
    processEvents();
    ASSERT_EQ(headers(), 1);
    EXPECT_EQ(vente_->scalar("select fac_edat from strfacent").toString(), "15/07/2026");
    f.Option100[2]->setValue(true);
    processEvents();
    EXPECT_FALSE(f.Frame9->isHidden());
    EXPECT_TRUE(gl_modif);
    EXPECT_EQ(f.Mskedat->Text(), "15/07/2026");
    // Passing through the term list keeps it; choosing another term recomputes.
    f.Combo6_GotFocus();
    f.Combo6_LostFocus();
    EXPECT_EQ(f.Mskedat->Text(), "15/07/2026");
    EXPECT_EQ(f.Txtrglt->Text(), "02");
    ASSERT_TRUE(f.Combo6->List(2).startsWith("03 # "));
    f.Combo6->setListIndex(2);
    processEvents();
    EXPECT_EQ(f.Txtrglt->Text(), "03");
    EXPECT_EQ(f.Mskedat->Text(), "04/06/2026");   // a month after the document date
    // A code typed over it does the same; one the table lacks changes nothing.
    f.Txtrglt_GotFocus();
    f.Txtrglt->setText("01");
    f.Txtrglt_LostFocus();
    EXPECT_TRUE(f.Combo6->Text().startsWith("01 # "));
    EXPECT_EQ(f.Mskedat->Text(), "04/05/2026");
    f.Txtrglt_GotFocus();
    f.Txtrglt->setText("77");
    f.Txtrglt_LostFocus();
    EXPECT_TRUE(f.Combo6->Text().startsWith("01 # "));
    EXPECT_EQ(f.Mskedat->Text(), "04/05/2026");
    f.Txtrglt->setText("03");
    f.Txtrglt_LostFocus();
    EXPECT_EQ(f.Mskedat->Text(), "04/06/2026");
    f.Mskedat->setText("15/07/2026");
    f.Option2[0]->setValue(true);   // "oui" clears the carriage cost: typed after it
    f.Txtport->setText("12,50");
    bool cancel = false;
    f.Form_Unload(cancel);
    processEvents();
    EXPECT_EQ(vente_->scalar("select fac_port from strfacent").toDouble(), 12.5);
    EXPECT_EQ(vente_->scalar("select fac_fco from strfacent").toString(), "O");
    EXPECT_EQ(handed().current, "000001");
    EXPECT_EQ(handed().first + handed().last, "000001000001");
    EXPECT_EQ(handed().mode, "EDT");
    EXPECT_EQ(handed().kind, documents::Kind::FAC);
    EXPECT_FALSE(gl_ajout);
    EXPECT_FALSE(gl_modif);
    EXPECT_TRUE(f.Frame100->isHidden());
}

TEST_F(DocumentHeader, TheFooterReloadsTheDocumentBeingEnteredNotANumberTypedOver) {
    vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom) values ('000041', 'ENT', '000009', 'AUTRE')");
    XA_facges& f = open();
    f.StartNewDocument();
    EXPECT_FALSE(f.Txtno->isReadOnly());
    chooseCustomer(f, "000001");
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    processEvents();
    ASSERT_EQ(f.Txtno->Text(), "000042");
    EXPECT_TRUE(f.Txtno->isReadOnly());   // the number is taken
    // Typed over all the same (another document's number, then none): the
    // footer reloads the document being entered.
    for (const char* typed : {"000041", "000999"}) {
        f.Txtno->setText(typed);
        f.Option100[2]->setChecked(true);
        f.Option100_Click(2);
        processEvents();
        EXPECT_EQ(f.Txtno->Text(), "000042") << typed;
        EXPECT_EQ(f.Txtnom->Text(), "DUPONT") << typed;
        EXPECT_FALSE(f.Frame9->isHidden());
    }
    EXPECT_NE(lastMessage().left(4), "err:");
    bool cancel = false;
    f.Form_Unload(cancel);
    processEvents();
    EXPECT_EQ(vente_->scalar("select fac_nom from strfacent where fac_no = '000041'").toString(), "AUTRE");
    EXPECT_EQ(handed().current, "000042");
}

TEST_F(DocumentHeader, AReopenedDocumentTakesItsVehicleFromWhereTheEditionKeepsIt) {
    // Where the vehicle block writes the delivery lines, they hold the make,
    // model and VIN; elsewhere they are the delivery address and the vehicle
    // comes from the vehicle file.
    struct Case {
        const char* edition;
        const char* marque;
    } cases[] = {{"XA", "RENAULT"}, {"OZ", "DEPOT NORD"}};
    zen_->execute("insert into strvehicule (veh_clt, veh_imm, veh_km, veh_mar, veh_mod, veh_vin) values "
                  "('000001', 'AB123CD', 1000, 'RENAULT', 'CLIO', 'VF1')");
    vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_imm, fac_liv1, fac_liv2, fac_liv3, "
                    "fac_fdat, fac_cpt) values ('000001', 'ENT', '000001', 'DUPONT', 'AB123CD', 'DEPOT NORD', "
                    "'RUE 2', 'LYON', '04/05/2026', 'N')");
    for (const Case& c : cases) {
        setEdition(c.edition);
        XA_facges& f = open();
        f.DBGrid3->setRow(0);
        f.OpenDocumentForChange();
        EXPECT_TRUE(gl_modif) << c.edition;
        EXPECT_EQ(f.Txtliv1->Text(), "DEPOT NORD") << c.edition;
        EXPECT_EQ(f.txtmarque->Text(), c.marque) << c.edition;
        EXPECT_EQ(f.Combo1b->Text(), "000001 # DUPONT # PARIS") << c.edition;
        EXPECT_TRUE(f.Txtno->isReadOnly());
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(DocumentHeader, ExciseNumberOfATransferredDocument) {
    // A transferred document is refused; in the beverage edition its excise
    // number may still be corrected, which writes that number and the flag only.
    setEdition("GV");
    vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cpt, fac_bl, fac_ncl, fac_rem) "
                    "values ('000007', 'ENT', '000001', 'DUPONT', 'T', 'OLD', 'N', 3)");
    XA_facges& f = open();
    f.DBGrid3->setRow(0);
    answer({ui::vbOK, ui::vbYes});   // the refusal, then the correction
    f.DBGrid3_DblClick();
    processEvents();
    ASSERT_FALSE(f.Frame13->isHidden());
    EXPECT_EQ(f.txtconge->Text(), "OLD");
    EXPECT_FALSE(gl_modif);
    f.txtconge->setText("C-2026-41");
    f.cmdconge->click();
    processEvents();
    EXPECT_EQ(vente_->scalar("select fac_bl from strfacent").toString(), "C-2026-41");
    EXPECT_EQ(vente_->scalar("select fac_ncl from strfacent").toString(), "O");
    EXPECT_EQ(vente_->scalar("select fac_rem from strfacent").toDouble(), 3);
    EXPECT_TRUE(f.Frame13->isHidden());
    EXPECT_TRUE(f.Frame100->isHidden());   // back on the list
}

TEST_F(DocumentHeader, InvoicingAddressOfATransferredDocument) {
    // One edition may still correct the invoicing address of a transferred
    // document: that address alone is written, then the document is printed.
    setEdition("QM");
    vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_int, fac_nom, fac_ad1, fac_vil, fac_cpt, fac_rem, "
                    "fac_fdat, fac_edat, fac_rglt, fac_liv5, fac_fco) values ('000007', 'ENT', '000001', '', 'DUPONT', "
                    "'1 RUE', 'PARIS', 'T', 3, '04/05/2026', '20/05/2026', '02', 'QUAI 4', 'O')");
    XA_facges& f = open();
    f.DBGrid3->setRow(0);
    answer({ui::vbOK, ui::vbYes});   // the refusal, then the correction
    f.DBGrid3_DblClick();
    processEvents();
    ASSERT_EQ(f.xvalide, "T");
    EXPECT_TRUE(gl_modif);
    EXPECT_EQ(f.Txtad1->Text(), "1 RUE");
    EXPECT_EQ(f.txtliv5->Text(), "QUAI 4");
    EXPECT_EQ(f.Txtrem->Text(), "3");
    EXPECT_EQ(f.Mskedat->Text(), "20/05/2026");   // as stored
    EXPECT_TRUE(f.Option2[0]->isChecked());
    f.Txtad1->setText("8 AVENUE FOCH");
    f.Txtvil->setText("LYON");
    f.Txtrem->setText("9");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(vente_->scalar("select fac_ad1 || '/' || fac_vil from strfacent").toString(), "8 AVENUE FOCH/LYON");
    EXPECT_EQ(vente_->scalar("select fac_rem from strfacent").toDouble(), 3);
    EXPECT_EQ(vente_->scalar("select fac_cpt from strfacent").toString(), "T");
    EXPECT_EQ(handed().current, "000007");
    EXPECT_EQ(handed().mode, "EDT");
    EXPECT_EQ(handed().source, "FAC");
    EXPECT_EQ(f.xvalide, "N");
    EXPECT_FALSE(gl_modif);
    EXPECT_TRUE(f.Frame100->isHidden());
}

TEST_F(DocumentHeader, AutomaticTextLinesOfANewDocument) {
    // Entering the lines of a new document writes "001" (quotes) and "999" in
    // the one edition that has them, once; never when a document is changed.
    struct Case {
        const char* edition;
        const char* kind;
        const char* file;
        QStringList lines;
    } cases[] = {{"IR", "DEV", "devis.mdb", {"001", "999"}},
                 {"IR", "FAC", "vente.mdb", {"999"}},
                 {"XA", "DEV", "devis.mdb", {}}};
    for (const Case& c : cases) {
        setEdition(c.edition);
        auto docs = db::Database::open(dataDir() + c.file);
        docs->execute("delete from strfaclig");
        docs->execute("delete from strfacent");
        XA_facges& f = open(c.kind);
        f.StartNewDocument();
        chooseCustomer(f, "000001");
        f.txtimm->setText("AB123CD");
        f.Option100[1]->setValue(true);
        processEvents();
        auto lines = [&] {
            QStringList out;
            auto rs = db::Recordset::open(docs, "select fac_lg from strfaclig where fac_lg <> '000' order by fac_lg");
            for (; !rs->eof(); rs->moveNext()) out << rs->text("fac_lg");
            return out;
        };
        EXPECT_EQ(lines(), c.lines) << c.edition << c.kind;
        // Reopened for change, its lines entered again: nothing more.
        f.Option100[2]->setValue(true);
        processEvents();
        f.Option100[1]->setEnabled(true);
        f.Option100[1]->setValue(true);
        processEvents();
        EXPECT_EQ(lines(), c.lines) << c.edition << c.kind;
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(DocumentHeader, AFooterWhoseDocumentWasTransferredMeanwhileIsNotPrepared) {
    // A document transferred by another workstation meanwhile: back on the
    // list, no footer question, nothing written.
    setEdition("GV");
    XA_facges& f = open();
    f.StartNewDocument();
    chooseCustomer(f, "000001");
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    processEvents();
    ASSERT_EQ(headers(), 1);
    vente_->execute("update strfacent set fac_cpt = 'T', fac_nom = 'TRANSFERE'");
    gl_num_doc = "";
    answer({ui::vbOK, ui::vbNo});   // the refusal, then no correction of its excise number
    f.Option100[2]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "Brivane, veux-tu peux modifier le N° congé ? ");
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_FALSE(gl_modif);
    EXPECT_EQ(gl_num_doc, "");
    EXPECT_EQ(vente_->scalar("select fac_nom from strfacent").toString(), "TRANSFERE");
}

TEST_F(DocumentHeader, MultiDepotDepotOfANewDocument) {
    setEdition("VK");
    gl_uti = "45";
    XA_facges& f = open("CDE");
    f.StartNewDocument();
    EXPECT_EQ(f.txtdep, "DEP045");
    EXPECT_TRUE(f.Option5[3]->isChecked());
    EXPECT_EQ(f.Frame27->title(), "Dépôt : DEP045");
    f.Option5[0]->click();
    processEvents();
    EXPECT_EQ(f.txtdep, "DEP049");
    // "Autres": the depot is a customer picked in the grid; until then it is
    // empty and the caption still shows the previous depot.
    f.Option5[2]->click();
    processEvents();
    EXPECT_EQ(f.txtdep, "");
    EXPECT_EQ(f.Frame27->title(), "Dépôt : DEP049");
    ASSERT_FALSE(f.DBGrid9->isHidden());
    f.DBGrid9->setRow(1);
    f.DBGrid9_DblClick();
    EXPECT_EQ(f.txtdep, "000002");
    EXPECT_EQ(f.Frame27->title(), "Dépôt : 000002");
    EXPECT_TRUE(f.DBGrid9->isHidden());
    chooseCustomer(f, "000001");
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    processEvents();
    auto commande = db::Database::open(dataDir() + "commande.mdb");
    EXPECT_EQ(commande->scalar("select fac_dep from strfacent").toString(), "000002");
    // Reopened, the depot shows under "Autres" and cannot be changed.
    gl_modif = vbTrue;
    gl_ajout = vbFalse;
    f.DBGrid3->setRow(0);
    f.OpenDocumentForChange();
    EXPECT_TRUE(f.Option5[2]->isChecked());
    EXPECT_EQ(f.Frame27->title(), "Dépôt : 000002");
    f.Option5[1]->click();
    processEvents();
    EXPECT_EQ(lastMessage(), "Impossible de modifier le depot");
    EXPECT_EQ(f.txtdep, "000002");
    EXPECT_TRUE(f.Option5[2]->isChecked());
    gl_uti.clear();
}

TEST_F(DocumentHeader, FooterBoxesCheckTheirNumbers) {
    XA_facges& f = open();
    f.Txtrem->setText("50,5");
    f.Txtrem_LostFocus();
    EXPECT_EQ(lastMessage(), "Attention au taux de remise");
    EXPECT_EQ(f.Txtrem->Text(), "50,5");
    // A box that holds no number says so, naming the box, and keeps what was typed.
    clearMessages();
    f.Txtport->setText("abc");
    f.Txtport_LostFocus();
    EXPECT_EQ(f.Txtport->Text(), "abc");
    EXPECT_EQ(lastMessage(), "Le montant des frais de port « abc » n'est pas un nombre.");
    clearMessages();
    f.Txtesc->setText("250");
    f.Txtesc_LostFocus();
    EXPECT_EQ(lastMessage(), "Le taux d'escompte « 250 » n'est pas entre 0 et 100.");
}

TEST_F(DocumentHeader, MultiDepotDealerOfADeliveryNote) {
    setEdition("VK");
    gl_uti = "49";
    zen_->execute("insert or replace into strconcess (con_cod, con_nom, con_typ, con_clt) values ('000000123', "
                  "'GARAGE DU PONT', 'A', '000000')");
    zen_->execute("insert or replace into strtypconc (typ_code, typ_type, typ_lib) values ('T1', 'A', 'AGENT')");
    zen_->execute("update strclient set clt_concess = '000000000' where clt_cod = '000001'");
    auto bonliv = db::Database::open(dataDir() + "bonliv.mdb");
    bonliv->execute("insert into strfacent (fac_no, fac_lg, fac_cde) values ('000009', 'ENT', '000001')");
    XA_facges& f = open("BLV");
    f.StartNewDocument();
    chooseCustomer(f, "000001");
    EXPECT_EQ(f.txtnomconc->Caption(), "AUCUN");
    EXPECT_TRUE(f.Option4[1]->isChecked());
    EXPECT_EQ(f.txttelmor->Text(), "N");
    // "Oui" for a customer without dealer: the dealers to pick from.
    f.Option4[0]->click();
    processEvents();
    ASSERT_FALSE(f.DBGrid9->isHidden());
    EXPECT_EQ(f.DBGrid9->cell(0, 1), "GARAGE DU PONT");
    f.DBGrid9->setRow(0);
    f.DBGrid9_DblClick();
    EXPECT_TRUE(f.DBGrid9->isHidden());
    EXPECT_EQ(zen_->scalar("select clt_concess from strclient where clt_cod = '000001'").toString(), "000000123");
    EXPECT_EQ(f.txtnomconc->Caption(), "GARAGE DU PONT");
    EXPECT_EQ(f.lbltyp->Caption(), "AGENT");
    EXPECT_EQ(f.txttelmor->Text(), "O");
    // Saved as a sister-firm document.
    f.txtimm->setText("AB123CD");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(bonliv->scalar("select fac_cpt from strfacent where fac_no = '000010'").toString(), "R");
    EXPECT_EQ(bonliv->scalar("select fac_cp from strfacent where fac_no = '000010'").toString(), "T1");
    EXPECT_EQ(bonliv->scalar("select fac_dep from strfacent where fac_no = '000010'").toString(), "DEP049");
    gl_uti.clear();
}

TEST_F(DocumentHeader, ANewDocumentStartedWithTheFocusInTheListKeepsItsMode) {
    XA_facges& f = open();
    f.show();
    f.activateWindow();
    processEvents();
    f.Combo10->setFocus();
    processEvents();
    if (!f.Combo10->hasFocus()) GTEST_SKIP() << "no window focus on this display";
    // The list goes, its kind box loses the focus and refreshes the list.
    f.cmdajout2->click();
    processEvents();
    EXPECT_TRUE(gl_ajout);
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Frame200->isHidden());
}

// An order whose customer was deleted since opens with its header: the dealer
// block says why it is empty, with no engine error.
TEST_F(DocumentHeader, AnOrderWhoseCustomerWasDeletedOpensAndSaysSo) {
    setEdition("VK");
    gl_uti = "49";
    auto commande = db::Database::open(dataDir() + "commande.mdb");
    commande->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cpt, fac_fdat, fac_datf, fac_dep) "
                      "values ('000007', 'ENT', '999999', 'PARTI', 'N', '04/05/2026', '20260504', 'DEP049')");
    commande->execute("insert into strfaclig (fac_no, fac_lg) values ('000007', '000')");
    XA_facges& f = open("CDE");
    int row = -1;
    for (ui::OptionButton* o : {f.Option1[0], f.Option1[1], f.Option1[2]}) {
        o->click();
        processEvents();
        for (int r = 0; r < f.DBGrid3->rowCount() && row < 0; ++r)
            if (f.DBGrid3->cell(r, 0) == "000007") row = r;
        if (row >= 0) break;
    }
    ASSERT_GE(row, 0);
    f.DBGrid3->setRow(row);
    clearMessages();
    f.DBGrid3_DblClick();
    processEvents();
    bool told = false;
    for (const ui::ShownMessage& m : messages()) {
        EXPECT_FALSE(m.prompt.contains("Numéro d'erreur") || m.prompt.startsWith("err:")) << m.prompt.toStdString();
        told = told || m.prompt == "Le client « 999999 » de ce document n'existe plus : son concessionnaire n'est pas affiché.";
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(f.Txtno->Text(), "000007");
    gl_uti.clear();
}

TEST_F(DocumentHeader, AReopenedDocumentShowsItsOwnRunningTotalFromTheHeaderOn) {
    // Two invoices whose lines differ only in quantity: "Cumul HT" follows
    // the document opened, not the one shown before it.
    for (const auto& [no, qty, ht] : {std::tuple{"000001", 4, 40.0}, std::tuple{"000002", 3, 30.0}}) {
        vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_fdat, fac_datf, fac_cpt) values (?, "
                        "'ENT', '000001', 'DUPONT', '04/05/2026', '20260504', 'N')",
                        {no});
        vente_->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_qtel, fac_pv, fac_ht) values (?, '005', 'A1', ?, "
                        "10, ?)",
                        {no, qty, ht});
    }
    XA_facges& f = open();
    gl_modif = vbTrue;
    gl_ajout = vbFalse;
    QStringList opened;
    for (int row = 0; row < 2; ++row) {
        f.RefreshDocumentList();   // back on the whole list, the other document next
        f.DBGrid3->setRow(row);
        f.OpenDocumentForChange();
        const QString shown = f.Txtno->Text();
        opened << shown;
        EXPECT_EQ(f.lblht->Caption(), shown == "000001" ? "40,00" : "30,00") << shown.toStdString();
    }
    opened.sort();
    EXPECT_EQ(opened, QStringList({"000001", "000002"}));
}

// The vehicle's month and year is a month box: what is typed there reaches
// the vehicle file as "mm/yyyy", letters are not taken, and an untouched box
// stores the empty mask.
TEST_F(DocumentHeader, AVehicleAddedFromTheHeaderKeepsItsMonthAndYearAsMmYyyy) {
    setEdition("OZ");
    struct Case {
        const char* registration;
        const char* typed;
        const char* stored;
    } cases[] = {{"AA111AA", "052020", "05/2020"}, {"BB222BB", "1a2b2019", "12/2019"}, {"CC333CC", "", "__/____"}};
    for (const Case& c : cases) {
        XA_facges& f = open();
        f.StartNewDocument();
        chooseCustomer(f, "000001");
        f.txtimm->setText(c.registration);
        f.mskmmaa->selectAll();   // the box entered, its text selected
        for (const char* k = c.typed; *k; ++k) f.mskmmaa->pressKey(*k);
        EXPECT_EQ(f.mskmmaa->Text(), c.stored) << c.typed;
        answer({ui::vbYes});   // "Voulez-vous enregistrer cette immatriculation ?"
        f.Option100[1]->setValue(true);
        processEvents();
        EXPECT_EQ(zen_->scalar("select veh_mmaa from strvehicule where veh_imm = ?", {c.registration}).toString(), c.stored)
            << c.typed;
        ui::forms::unloadAll();
        processEvents();
    }
}
