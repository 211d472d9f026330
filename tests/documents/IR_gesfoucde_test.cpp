// The supplier document manager driven by its controls: the two kinds and
// their look, a new document from its supplier to its number, the header
// checks, reopening, the footer and its final save, closing, printing,
// transfer and deletion.
#include "documents/IR_gesfoucde.h"
#include "data/textforms.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/requests.h"

using namespace documents;

namespace {

// Expected when a print is asked for while no form is registered as IR_facedt.
const QString kNotAvailable = QStringLiteral("Cette fonction n'est pas encore disponible.");

// Holds a connection to each file the tests look into: zen_ for the suppliers, cdf_ for the
// orders, apo_ for the calls for tenders. The tests also write through them while the form is
// open, which plays the part of another workstation.
class SupplierDocuments : public testing_support::AppFixture {
protected:
    // The base SetUp runs first, as dataDir() is used after it, and the forms are registered
    // before open() loads one by name. The day is fixed because a new document is expected to
    // carry it, as 04/05/2026.
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        documents::registerForms();
        setEdition("IR");
        vb::setToday(QDate(2026, 5, 4));
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        cdf_ = db::Database::open(dataDir() + "cdefou.mdb");
        apo_ = db::Database::open(dataDir() + "apofou.mdb");
        zen_->execute("insert or replace into strfournis (fou_cod, fou_nom, fou_vil, fou_ad1, fou_ad2, fou_cp, fou_memo, "
                      "fou_reglt, fou_exp) values ('000007', 'MARTIN', 'NANTES', '3 QUAI', 'ZI NORD', '44000', "
                      "'livre le mardi', '30 jours fin de mois', 'N')");
        // The name starts with M like MARTIN, so typing "m" finds two suppliers and "mar" only
        // one. The text in fou_resp marks the record as deleted, and choosing it must be refused.
        zen_->execute("insert or replace into strfournis (fou_cod, fou_nom, fou_vil, fou_resp) values ('000008', "
                      "'MORIN', 'LILLE', 'FICHE SUPPRIMEE')");
        // A supplier without payment text nor export flag.
        zen_->execute("insert or replace into strfournis (fou_cod, fou_nom, fou_vil, fou_exp) values ('000009', "
                      "'BERNARD', 'TOURS', null)");
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        ui::forms::unregisterFactory("IR_facedt");
        AppFixture::TearDown();
    }
    // The form takes its kind and its starting number from these two globals while it loads, so
    // they are set first. An empty number opens it on the list. The reference is good only until
    // the form is unloaded.
    IR_gesfoucde& open(const QString& kind) {
        gl_typ_doc = kind;
        gl_num_doc = "";
        auto* f = static_cast<IR_gesfoucde*>(ui::forms::load("IR_gesfoucde"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // The lookup runs in the lost-focus handler, called directly since the tests move no focus. A
    // short code is completed with zeros: "7" becomes "000007".
    void chooseSupplier(IR_gesfoucde& f, const QString& code) {
        f.Txtcde->setText(code);
        f.Txtcde_LostFocus();
    }
    // A new document of supplier 000007 saved by opening its lines.
    QString newDocument(IR_gesfoucde& f) {
        // The number exists only once the lines tab is chosen, as that checks and saves the
        // header. Pending events are processed before Txtno is read.
        f.StartNewDocument();
        chooseSupplier(f, "7");
        f.Option100[1]->setValue(true);
        processEvents();
        return f.Txtno->Text();
    }
    static void insertHeader(db::Database& d, const QString& no, const QString& cpt = "N") {
        d.execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_fdat, fac_datf, fac_cpt, fac_ht) "
                  "values (?, 'ENT', '000007', 'MARTIN', '02/05/2026', '20260502', ?, 100)",
                  {no, cpt});
        d.execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values (?, '000', '000007')", {no});
        d.execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_ht) values (?, '005', '000007', 'TX', 0)",
                  {no});
    }
    // Qt item views paint their background with the Base brush, so this is the colour the user
    // sees behind the rows.
    static QBrush listBrush(IR_gesfoucde& f) { return f.DBGrid3->palette().brush(QPalette::Base); }
    db::DatabasePtr zen_, cdf_, apo_;
};

} // namespace

// Each file holds one document with a number of its own, so the number in the first row proves
// which file the list is reading.
TEST_F(SupplierDocuments, EachKindHasItsFileCaptionColourAndButtons) {
    insertHeader(*apo_, "000003");
    insertHeader(*cdf_, "000005");
    IR_gesfoucde& f = open("APO");
    EXPECT_EQ(f.windowTitle(), "Zarezoz des commandes Fournisseurs");
    EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Appels d'offres");
    EXPECT_EQ(listBrush(f).color(), QColor(128, 255, 128));
    EXPECT_EQ(f.Combo10->Text(), "0 - Les Appels d'offres");
    EXPECT_EQ(f.Combo10->ListCount(), 2);
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "000003");
    EXPECT_FALSE(f.Txtpx->isEnabled());
    EXPECT_TRUE(f.Frame13->isHidden());
    EXPECT_FALSE(f.cmdsupprime->isHidden());
    EXPECT_FALSE(f.cmdtransfert2->isHidden());
    EXPECT_EQ(f.cmdtransfert2->text(), "Transfert en Commande");
    EXPECT_EQ(f.Combo1->List(0), "999999 # Tous les fournisseurs");
    EXPECT_TRUE(f.Combo6->isHidden());
    EXPECT_TRUE(f.Mskedat->isHidden());
    // The representative is chosen in its list; its code box is not typed in.
    EXPECT_FALSE(f.Combo16->isHidden());
    EXPECT_TRUE(f.Txtrep->isHidden());

    // Leaving the box makes the switch. The global kind, the file listed, the colour, the price
    // box and the buttons must all turn over together, or a document of one kind would be handled
    // with the controls of the other.
    f.Combo10->setText("1 - Les Commandes");
    f.Combo10_LostFocus();
    EXPECT_EQ(gl_typ_doc, "CDF");
    EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Commandes");
    EXPECT_EQ(listBrush(f).color(), QColor(255, 255, 128));
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "000005");
    EXPECT_TRUE(f.Txtpx->isEnabled());
    EXPECT_FALSE(f.Frame13->isHidden());
    EXPECT_TRUE(f.cmdsupprime->isHidden());
    EXPECT_TRUE(f.cmdtransfert2->isHidden());

    f.Combo10->setText("0 - Les Appels d'offres");
    f.Combo10_LostFocus();
    // The caption set by switching back differs in its last letter from the one set on opening,
    // and both are compared exactly.
    EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Appels d'offre");
    EXPECT_FALSE(f.Txtpx->isEnabled());
}

TEST_F(SupplierDocuments, SearchesOnNumberAmountAndSupplier) {
    for (const char* no : {"000010", "000011", "000012"}) insertHeader(*cdf_, no);
    // With these changes the amounts are 5 for 000010, 12.5 for 000011 and 13 for 000012, which
    // the amount search below tells apart.
    cdf_->execute("update strfacent set fac_ht = 12.5 where fac_no = '000011'");
    cdf_->execute("update strfacent set fac_ht = 5 where fac_no = '000010'");
    cdf_->execute("update strfacent set fac_ht = 13, fac_cde = '000009' where fac_no = '000012'");
    IR_gesfoucde& f = open("CDF");
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "000012");   // newest first
    // The number is completed to six digits and serves as a starting point, not an exact match.
    // The list runs downwards, so 11 leaves 000011 and 000010 and drops 000012.
    f.Selfac->setText("11");
    f.Selfac_LostFocus();
    EXPECT_EQ(f.Selfac->Text(), "000011");
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "000011");
    f.Selfac->setText("abc");
    f.Selfac_LostFocus();
    EXPECT_EQ(f.Selfac->Text(), "000000");
    // An amount with a decimal comma keeps its decimals.
    f.selmontht->setText("12,75");
    f.selmontht_LostFocus();
    // The amount is a lower limit: 13 passes 12.75 and 12.5 does not. If the decimals were lost, a
    // limit of 12 would let 000011 through as well and give two rows.
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "000012");
    f.selmontht->setText("0");
    f.selmontht_LostFocus();
    f.selclt->setText("000009");
    f.selclt_LostFocus();
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    // The quote must reach the query as a plain character. If it ended the SQL text there would be
    // an error instead of an empty list.
    f.selclt->setText("O'N%");
    f.selclt_LostFocus();
    EXPECT_EQ(f.DBGrid3->rowCount(), 0);
    // A double click or a print on an empty list does nothing.
    f.DBGrid3_DblClick();
    f.cmdedit_Click();
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_TRUE(messages().empty());
}

TEST_F(SupplierDocuments, ANewOrderTakesItsSupplierAndTheNextNumberOfItsFile) {
    // The next number is the highest in the document's own file plus one: 000041 here leads to
    // 000042 below, while the 000100 of the other file must not count.
    insertHeader(*cdf_, "000041");
    insertHeader(*apo_, "000100");
    IR_gesfoucde& f = open("CDF");
    f.cmdajout2->click();
    processEvents();
    EXPECT_TRUE(gl_ajout);
    // 999999 means that no supplier is chosen yet. The first entry of the supplier list carries
    // the same code.
    EXPECT_EQ(f.Txtcde->Text(), "999999");
    EXPECT_EQ(f.Mskfdat->Text(), "04/05/2026");
    EXPECT_EQ(f.Combo1b->List(0), "999999 # Choisir un fournisseur");
    EXPECT_EQ(f.Txtrglt->Text(), "99");
    EXPECT_EQ(f.Txtsai, "EUR");
    EXPECT_EQ(f.Combo4->Text().left(3), "EUR");
    EXPECT_TRUE(f.Txtrep->isHidden());

    // Three letters of a name, in small letters: the one supplier whose name
    // starts with them becomes the document's.
    f.Txtnom_GotFocus();
    // The search runs on the change of text itself, with no lost-focus call after it.
    // Txtnom_GotFocus comes first, as when a user enters the box.
    f.Txtnom->setText("mar");
    EXPECT_EQ(f.Txtcde->Text(), "000007");
    EXPECT_EQ(f.Txtad1->Text(), "3 QUAI");
    // Going back to 999999 empties the name, so the next search does not start from MARTIN.
    chooseSupplier(f, "999999");
    EXPECT_EQ(f.Txtnom->Text(), "");
    f.Txtnom_GotFocus();
    f.Txtnom->setText("m");   // two suppliers: the list holds both, none is chosen
    EXPECT_EQ(f.Txtcde->Text(), "999999");
    EXPECT_EQ(f.nbre_combo1b, 2);

    chooseSupplier(f, "404");
    EXPECT_EQ(lastMessage(), "ce code fournisseur n'existe pas");
    chooseSupplier(f, "8");
    EXPECT_EQ(lastMessage(), "Impossible cette fiche est supprimée");
    // A refused record leaves the code box empty, so the deleted supplier cannot stay on the
    // document.
    EXPECT_EQ(f.Txtcde->Text(), "");
    chooseSupplier(f, "7");
    EXPECT_EQ(f.Txtcde->Text(), "000007");
    EXPECT_EQ(f.Txtnom->Text(), "MARTIN");
    EXPECT_EQ(f.Txtad2->Text(), "ZI NORD");
    EXPECT_EQ(f.txtmemoc->Text(), "livre le mardi");
    // Leaving the code again keeps what was typed over the address.
    f.Txtad1->setText("5 QUAI");
    f.Txtcde_LostFocus();
    EXPECT_EQ(f.Txtad1->Text(), "5 QUAI");

    f.mskdlp->setText("31/02/2026");
    f.mskdlp_LostFocus();
    EXPECT_EQ(lastMessage(), "date livraison non valide");
    // Choosing the lines tab saves the header, so a date left uncorrected must stop it here as
    // well. The count stays at 1, which is the 000041 inserted at the start.
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "date livraison non valide");
    EXPECT_EQ(cdf_->scalar("select count(*) from strfacent").toInt(), 1);
    f.mskdlp->setText("15/06/2026");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(f.Txtno->Text(), "000042");
    EXPECT_FALSE(f.Frame300->isHidden());
    // The column name is put into the text with arg() because SQL binds values, not names. The
    // callers pass fixed names only.
    const auto stored = [&](const char* field) {
        return cdf_->scalar(QStringLiteral("select %1 from strfacent where fac_no = '000042'").arg(field)).toString();
    };
    EXPECT_EQ(stored("fac_ad1"), "5 QUAI");
    EXPECT_EQ(stored("fac_dlp"), "15/06/2026");
    // The _tri columns hold year, month and day without separators, so sorting them as text sorts
    // by date: 15/06/2026 becomes 20260615. An empty mask is turned round the same way and gives
    // eight underscores.
    EXPECT_EQ(stored("fac_dlp_tri"), "20260615");
    EXPECT_EQ(stored("fac_liv"), "__/__/____");
    EXPECT_EQ(stored("fac_liv_tri"), "________");
    // Copied from the supplier's fou_reglt, not typed on the screen.
    EXPECT_EQ(stored("mode_rglt"), "30 jours fin de mois");
    EXPECT_EQ(stored("fac_sai"), "EUR");
    EXPECT_EQ(stored("fac_cpt"), "N");
    EXPECT_EQ(cdf_->scalar("select count(*) from strfaclig where fac_no = '000042' and fac_lg = '000'").toInt(), 1);
    // Calls for tenders count apart.
    EXPECT_EQ(apo_->scalar("select count(*) from strfacent").toInt(), 1);
}

TEST_F(SupplierDocuments, RefusedHeadersKeepWhatWasTyped) {
    IR_gesfoucde& f = open("APO");
    f.StartNewDocument();
    // Typed before the first refusal and checked after the second, so a refusal that cleared or
    // reloaded the header would be noticed.
    f.Txtfrn->setText("OFFRE 12");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "N° fournisseur obligatoire");
    // The selection returns to the header tab, so choosing the lines tab later is a change again
    // and makes another attempt to save.
    EXPECT_TRUE(f.Option100[0]->isChecked());
    EXPECT_TRUE(f.Txtcde->isEnabled());
    chooseSupplier(f, "000009");
    // The supplier is accepted this time, which leaves the document date as the check that fails.
    // The mask is full, but February has no 31st.
    f.Mskfdat->setText("31/02/2026");
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "date obligatoire");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtfrn->Text(), "OFFRE 12");
    EXPECT_EQ(f.Txtnom->Text(), "BERNARD");
    EXPECT_EQ(apo_->scalar("select count(*) from strfacent").toInt(), 0);
    // A call for tenders keeps no delivery date; a supplier without payment
    // text stores "*", and one without export flag is not an exporter.
    f.Mskfdat->setText("04/05/2026");
    f.Option100[1]->setValue(true);
    processEvents();
    // The two refused attempts used up no number, so the first document saved is 000001.
    EXPECT_EQ(f.Txtno->Text(), "000001");
    // The column must be null, which is not the same as the empty mask an order stores in fac_liv
    // when no date was typed.
    EXPECT_TRUE(apo_->scalar("select fac_dlp from strfacent").isNull());
    EXPECT_EQ(apo_->scalar("select mode_rglt from strfacent").toString(), "*");
    EXPECT_EQ(apo_->scalar("select fac_dop from strfacent").toString(), "");
}

// The date of the supplier's offer may stay empty; a date typed there that
// is no date is refused with the header as typed, not stored as no date.
TEST_F(SupplierDocuments, AnOfferDateThatIsNoDateIsRefused) {
    struct Case {
        const char* typed;
        const char* message;   // empty: the header is saved
        const char* stored;
        const char* sortable;
    };
    // One date that is complete but impossible, one half typed, one valid and one left empty. The
    // empty mask is stored as empty text in both columns, unlike the delivery dates of an order,
    // which keep their underscores.
    const Case cases[] = {
        {"31/02/2026", "date non valide", "", ""},
        {"12/0_/____", "date non valide", "", ""},
        {"28/02/2026", "", "28/02/2026", "20260228"},
        {"__/__/____", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        IR_gesfoucde& f = open("CDF");
        clearMessages();
        // The file keeps what earlier cases saved, so each case compares with the count it found:
        // 0 for the first three, then 1 because the third case was stored.
        const int before = cdf_->scalar("select count(*) from strfacent").toInt();
        f.StartNewDocument();
        chooseSupplier(f, "000007");
        f.Txtfrn->setText("OFFRE 12");
        f.mskcdat->setText(c.typed);
        f.Option100[1]->setValue(true);
        processEvents();
        if (*c.message) {
            EXPECT_EQ(lastMessage(), c.message);
            EXPECT_TRUE(f.Option100[0]->isChecked());
            EXPECT_EQ(f.mskcdat->Text(), c.typed);
            EXPECT_EQ(f.Txtfrn->Text(), "OFFRE 12");
            EXPECT_EQ(cdf_->scalar("select count(*) from strfacent").toInt(), before);
        } else {
            EXPECT_EQ(cdf_->scalar("select count(*) from strfacent").toInt(), before + 1);
            const QString no = f.Txtno->Text();
            EXPECT_EQ(cdf_->scalar("select fac_cdat from strfacent where fac_no = ?", {no}).toString(), c.stored);
            EXPECT_EQ(cdf_->scalar("select fac_datc from strfacent where fac_no = ?", {no}).toString(), c.sortable);
        }
        // The next case loads the form again, so this one is unloaded and its pending events run
        // first. Otherwise boxes filled here could still be there.
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(SupplierDocuments, ReopeningAndTheFooterSaveHandsOverToPrinting) {
    // Registered before the footer save, so that the hand-over finds a form of that name and the
    // request can be read back afterwards.
    testing_support::standInPrintForm("IR_facedt");
    IR_gesfoucde& f = open("CDF");
    ASSERT_EQ(newDocument(f), "000001");
    f.Option100[2]->setValue(true);
    processEvents();
    EXPECT_FALSE(f.Frame9->isHidden());
    EXPECT_TRUE(gl_modif);
    EXPECT_FALSE(f.Option100[0]->isEnabled());
    EXPECT_EQ(f.Label18->Caption(), "30 jours fin de mois");
    // A discount of 60 brings a warning but is not refused or altered: the save below stores 60.
    f.Txtrem->setText("60");
    f.Txtrem_LostFocus();
    EXPECT_EQ(lastMessage(), "Attention au taux de remise");
    // Choosing this option puts the carriage at 0 and is stored as "O" in fac_fco.
    f.Option2[0]->setValue(true);
    EXPECT_EQ(f.Txtport->Text(), "0");
    bool cancel = false;
    // Called directly, as the window's close would do, with cancel coming back true when the
    // window must stay. From the footer, closing saves the document, hands over the print request
    // and returns to the list.
    f.Form_Unload(cancel);
    EXPECT_TRUE(cancel);   // back on the list
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_EQ(cdf_->scalar("select fac_rem from strfacent").toDouble(), 60.0);
    EXPECT_EQ(cdf_->scalar("select fac_fco from strfacent").toString(), "O");
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, documents::Kind::CDF);
    EXPECT_EQ(r->first, "000001");
    EXPECT_EQ(r->mode, "EDT");
    EXPECT_EQ(r->option, "N");

    // Reopened from the list: the stored header in the boxes.
    f.DBGrid3->setRow(0);
    f.DBGrid3_DblClick();
    EXPECT_TRUE(gl_modif);
    EXPECT_EQ(f.Txtnom->Text(), "MARTIN");
    EXPECT_EQ(f.Txtrem->Text(), "60");
    EXPECT_TRUE(f.Option2[0]->isChecked());
    EXPECT_EQ(f.Label18->Caption(), "30 jours fin de mois");
    cancel = false;
    f.Form_Unload(cancel);
    EXPECT_EQ(lastMessage(), "Modification non effectuée");
    // Set back to false so that the value checked is the one this call gave. The call before it
    // left the reopened document without saving; this one starts from the list.
    cancel = false;
    f.Form_Unload(cancel);
    EXPECT_FALSE(cancel);   // from the list the window closes
}

// The tab that is open decides what closing does. On the header the new document is dropped, on
// the lines closing is refused until the entry is finished, and on the footer the document is
// saved.
TEST_F(SupplierDocuments, ClosingDecisions) {
    IR_gesfoucde& f = open("APO");
    f.StartNewDocument();
    bool cancel = false;
    f.Form_Unload(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(lastMessage(), "Création non effectuée");
    EXPECT_TRUE(f.Frame100->isHidden());
    // Still 000001, because the document dropped just before had not taken a number.
    ASSERT_EQ(newDocument(f), "000001");
    cancel = false;
    f.Form_Unload(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie");
    EXPECT_FALSE(f.Frame100->isHidden());
    // The footer save without its print form: the usual message, the
    // document saved all the same.
    f.Option100[2]->setValue(true);
    processEvents();
    cancel = false;
    f.Form_Unload(cancel);
    EXPECT_EQ(lastMessage(), kNotAvailable);
    EXPECT_TRUE(f.Frame100->isHidden());
}

TEST_F(SupplierDocuments, AChangeMadeMeanwhileElsewhereIsNotOverwritten) {
    insertHeader(*cdf_, "000020");
    IR_gesfoucde& f = open("CDF");
    f.DBGrid3->setRow(0);
    f.DBGrid3_DblClick();
    ASSERT_TRUE(gl_modif);
    f.Txtnom->setText("MARTIN ET FILS");
    // Written after the form has read the header, so the stored name is no longer the one the form
    // started from.
    cdf_->execute("update strfacent set fac_nom = 'AUTRE POSTE' where fac_no = '000020'");
    // The reply is prepared before the question comes up. With No, the other workstation's name
    // stays in the file and the form goes back to the header tab.
    answer({ui::vbNo});
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_TRUE(lastMessage().contains("Un autre poste a modifié"));
    EXPECT_EQ(cdf_->scalar("select fac_nom from strfacent").toString(), "AUTRE POSTE");
    EXPECT_TRUE(f.Option100[0]->isChecked());
}

TEST_F(SupplierDocuments, TransferredDocumentsAreNeitherChangedNorDeleted) {
    insertHeader(*apo_, "000001", "T");
    insertHeader(*apo_, "000002", "F");
    insertHeader(*apo_, "000003", "N");
    IR_gesfoucde& f = open("APO");
    f.DBGrid3->setRow(2);   // 000001
    f.DBGrid3_DblClick();
    EXPECT_EQ(lastMessage(), "Ce document n'est pas modifiable il est transféré");
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_FALSE(gl_modif);
    // The list runs from the newest, so row 2 is 000001 with "T" and row 1 is 000002 with "F";
    // both block deletion. Messages are cleared on each pass, or the text from the first would
    // satisfy the check of the second.
    for (int row : {2, 1}) {
        clearMessages();
        f.DBGrid3->setRow(row);
        f.cmdsupprime_Click();
        EXPECT_EQ(lastMessage(), "Ce document ne peut pas être supprimé ...il est transféré");
    }
    EXPECT_EQ(apo_->scalar("select count(*) from strfacent").toInt(), 3);
    // Not transferred: header and every line go, without a question.
    clearMessages();
    f.DBGrid3->setRow(0);
    f.cmdsupprime_Click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(apo_->scalar("select count(*) from strfacent where fac_no = '000003'").toInt(), 0);
    EXPECT_EQ(apo_->scalar("select count(*) from strfaclig where fac_no = '000003'").toInt(), 0);
    EXPECT_EQ(f.DBGrid3->rowCount(), 2);
}

TEST_F(SupplierDocuments, PrintAndTransferHandOffs) {
    insertHeader(*apo_, "000004");
    IR_gesfoucde& f = open("APO");
    f.DBGrid3->setRow(0);
    f.cmdedit_Click();
    EXPECT_EQ(lastMessage(), kNotAvailable);   // the print form is not there
    testing_support::standInPrintForm("IR_facedt");
    f.cmdedit_Click();
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, documents::Kind::APO);
    EXPECT_EQ(r->first, "000004");
    EXPECT_EQ(r->last, "000004");
    // A print from the list carries "RED", where the save from the footer carried "EDT". First and
    // last are the same number because one document is printed.
    EXPECT_EQ(r->mode, "RED");
    EXPECT_EQ(r->source, "FAC");
    EXPECT_EQ(r->option, "N");
    // The list of kinds has only 0 and 1, so a 5 can only be typed in. It must lead to the
    // message, not to a print request.
    f.Combo10->setText("5");
    f.cmdedit_Click();
    EXPECT_EQ(lastMessage(), "Veuillez utiliser la procédure de réédition de factures");
    f.Combo10->setText("0 - Les Appels d'offres");
    clearMessages();
    f.DBGrid3->setRow(0);
    f.cmdtransfert2_Click();
    processEvents();
    // The number travels to the conversion screen in this global, not as an argument, so it must
    // be set when that screen opens.
    EXPECT_EQ(gl_num_doc, "000004");
    // The call for tenders goes to its conversion screen; the manager closes.
    EXPECT_TRUE(messages().empty());
    ASSERT_NE(ui::forms::find("IR_trsao"), nullptr);
    EXPECT_TRUE(ui::forms::find("IR_trsao")->isVisible());
    EXPECT_FALSE(ui::forms::isLoaded("IR_gesfoucde"));
}

TEST_F(SupplierDocuments, EmptyParameterTablesStillOpenTheList) {
    // Emptied before the form loads, because its lists are filled from these tables at that
    // moment. An empty table must give an empty list, as in Combo4, and no message.
    for (const char* t : {"strarticle", "strmonnaie", "strparrem", "strparfac"})
        zen_->execute(QStringLiteral("delete from %1").arg(t));
    insertHeader(*cdf_, "000001");
    IR_gesfoucde& f = open("CDF");
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.Combo4->ListCount(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SupplierDocuments, OpenedOnANumberListsFromItAndOpensIt) {
    for (const char* no : {"000001", "000002", "000003"}) insertHeader(*cdf_, no);
    gl_typ_doc = "CDF";
    // A number set before loading makes the form open that document at once, in change mode and
    // without a double click. open() cannot serve here because it clears the number.
    gl_num_doc = "000002";
    auto* f = static_cast<IR_gesfoucde*>(ui::forms::load("IR_gesfoucde"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Frame100->isHidden());
    EXPECT_EQ(f->Txtno->Text(), "000002");
    EXPECT_TRUE(gl_modif);
}

TEST_F(SupplierDocuments, HeaderAndFooterBoxesTakeWhatTheScreenLetsThem) {
    IR_gesfoucde& f = open("CDF");
    const std::pair<ui::TextBox*, int> lengths[] = {
        // the postcode: the ten characters its field holds
        {f.Txtcde, 6}, {f.Txtint, 5},  {f.Txtnom, 30}, {f.Txtad1, 25}, {f.Txtad2, 25}, {f.Txtad3, 25}, {f.Txtcp, 10},
        {f.Txtvil, 25}, {f.Txtrem, 5}, {f.Txtesc, 5},  {f.Txtmaj, 5},  {f.Txtacpt, 9}, {f.Txtexo, 8},  {f.Txtport, 8},
    };
    for (auto [box, length] : lengths) {
        EXPECT_EQ(box->maxLength(), length) << box->objectName().toStdString();
        // What is typed past the limit is not taken.
        box->clear();
        // Four characters more than allowed are offered: for Txtcde, 10 go in and 6 must remain.
        box->insert(QString(length + 4, QLatin1Char('7')));   // as typed
        EXPECT_EQ(box->Text().size(), length) << box->objectName().toStdString();
    }
    // The carriage frame holds its three rows, the exempt amount first.
    const QRect frame = f.Frame10->rect();
    for (const char* name : {"Txtexo", "Label78", "Txtport", "Option2(0)", "Option2(1)"}) {
        auto* w = f.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->parentWidget(), f.Frame10) << name;
        // A child's geometry is relative to its parent, so comparing it with the frame's own
        // rect() means something only because the parent was checked just above.
        EXPECT_TRUE(frame.contains(w->geometry())) << name;
    }
    EXPECT_LT(f.Txtexo->y(), f.Option2[0]->y());
    EXPECT_LT(f.Option2[0]->y(), f.Txtport->y());
    // The rates and the deposit lie outside it, in the footer.
    for (QWidget* w : std::initializer_list<QWidget*>{f.Txtrem, f.Txtesc, f.Txtmaj, f.Txtacpt}) {
        EXPECT_EQ(w->parentWidget(), f.Frame9);
        EXPECT_FALSE(f.Frame10->geometry().intersects(w->geometry())) << w->objectName().toStdString();
    }
}

TEST_F(SupplierDocuments, AReopenedOrderShowsItsOwnTotalAndDeliveryDates) {
    // Two orders whose lines differ only in quantity; the older one's row
    // holds no delivery dates at all (as an earlier program left them).
    for (const auto& [no, qty, ht, dlp] : {std::tuple{"000020", 4, 40.0, QVariant("15/06/2026")},
                                           std::tuple{"000021", 3, 30.0, QVariant()}}) {
        // dlp is bound twice, for fac_dlp and fac_liv. An invalid QVariant is stored as null, so
        // 000021 has neither date.
        cdf_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_fdat, fac_datf, fac_cpt, fac_dlp, "
                      "fac_liv) values (?, 'ENT', '000007', 'MARTIN', '02/05/2026', '20260502', 'N', ?, ?)",
                      {no, dlp, dlp});
        cdf_->execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values (?, '000', '000007')", {no});
        cdf_->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_qtel, fac_pv, fac_ht) values (?, "
                      "'005', '000007', 'A1', ?, 10, ?)",
                      {no, qty, ht});
    }
    IR_gesfoucde& f = open("CDF");
    // 000020 is opened before and after 000021. Dates left in the boxes by the first would show on
    // the second, and the last pass checks that they come back.
    for (const QString no : {"000020", "000021", "000020"}) {
        f.RefreshDocumentList();
        const int row = no == "000021" ? 0 : 1;   // newest first
        f.DBGrid3->setRow(row);
        f.DBGrid3_DblClick();
        ASSERT_EQ(f.Txtno->Text(), no);
        const bool dated = no == "000020";
        // The headers were inserted without fac_ht, so the total has to come from the lines: 4 x
        // 10 gives 40,00 and 3 x 10 gives 30,00.
        EXPECT_EQ(f.lblht->Caption(), dated ? "40,00" : "30,00") << no.toStdString();
        EXPECT_EQ(f.mskdlp->isEmpty(), !dated) << no.toStdString();
        EXPECT_EQ(f.mskliv->isEmpty(), !dated) << no.toStdString();
        bool cancel = false;
        f.Form_Unload(cancel);   // back on the list
    }
}
