// The transfer-note screen driven by its controls: the list and its filters,
// a new note from its depots to its lines, the stock moved and given back,
// the refusals, closing the note face and the print hand-off.
#include "documents/XA_trsges.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "stock/transfers.h"
#include "support/fixture.h"

namespace {

class TransferScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        documents::registerForms();
        setEdition("VK");
        gl_uti = "49";
        vb::setToday(QDate(2026, 5, 4));
        zen = db::Database::open(dataDir() + "zendaro.mdb");
        trs = db::Database::open(dataDir() + "bontrs.mdb");
        for (auto [code, name] : {std::pair{"DEP049", "OSTRANE"}, {"DEP072", "LE TARBEL"}, {"DEP045", "IVRENE"}})
            zen->execute("insert into strclient (clt_cod, clt_nom, clt_vil, clt_ad1, clt_cpl, clt_vill) values (?, ?,"
                         " 'VILLE', '1 RUE', '49000', 'ANGERS')",
                         {code, name});
        zen->execute("insert into strclient (clt_cod, clt_nom, clt_vil) values ('000012', 'Abcde', 'NANTES')");
        zen->execute("insert into strarticle (ref_art, col_art, lib_art, drt_art) values ('RAD1', '000', 'Radiateur', 'N')");
        zen->execute("insert into strarticle (ref_art, col_art, lib_art, drt_art) values ('RAD2', '000', 'Stock', 'O')");
        zen->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_inv, dep_stk, dep_mini) values"
                     " ('RAD1', '000', 'DEP049', 10, 10, 2)");
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        zen.reset();
        trs.reset();
        gl_uti.clear();
        AppFixture::TearDown();
    }
    XA_trsges& open() { return *static_cast<XA_trsges*>(ui::forms::load("XA_trsges")); }
    double depot(const QString& dep, const char* field = "dep_stk") {
        return zen->scalar(QStringLiteral("select %1 from strdepot where dep_ref = 'RAD1' and dep_dep = ?")
                               .arg(QLatin1String(field)),
                           {dep})
            .toDouble();
    }
    // A new note of the depot "49" with its header saved.
    void newNote(XA_trsges& f) {
        f.cmdajout2->click();
        f.Option100[1]->setValue(true);
        processEvents();
    }
    void addLine(XA_trsges& f, const QString& ref, const QString& qty) {
        f.cmdajout_l->click();
        f.Txtart->setText(ref);
        f.Txtcok_LostFocus();
        f.Txtqtel->setText(qty);
        f.cmdvalide_l->click();
    }
    db::DatabasePtr zen, trs;
};

TEST_F(TransferScreen, ANewNoteFromItsDepotsToALineThatMovesTheStock) {
    XA_trsges& f = open();
    EXPECT_EQ(f.caption(), "Les Bons de Transfert");
    EXPECT_FALSE(f.Frame7->isHidden());
    EXPECT_TRUE(f.Option2[3]->value());
    f.cmdajout2->click();
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtno->Text(), "000001");
    EXPECT_EQ(f.txtdepd->Text(), "DEP049");
    EXPECT_EQ(f.txtdepa->Text(), "DEP072");
    EXPECT_TRUE(f.Option5[0]->value());
    EXPECT_TRUE(f.Option1[1]->value());
    EXPECT_EQ(f.Txtcde->Text(), "DEP072");
    EXPECT_EQ(f.Txtnom->Text(), "LE TARBEL");
    EXPECT_EQ(f.Txtliv4->Text(), "49000ANGERS");
    EXPECT_EQ(f.Mskfdat->Text(), "04/05/2026");
    EXPECT_EQ(f.Frame28->title(), "Dépôt Arrivée: DEP072");

    // Arrival on the departure's depot: refused, the header tab stays.
    f.Option1[0]->setValue(true);
    EXPECT_EQ(f.txtdepa->Text(), "DEP049");
    clearMessages();
    f.Option100[1]->setValue(true);
    EXPECT_EQ(lastMessage(), "Dépôt Départ = dépôt Arrivée !!! ");
    EXPECT_TRUE(f.Option100[0]->value());
    EXPECT_TRUE(f.Frame300->isHidden());
    EXPECT_EQ(trs->scalar("select count(*) from strfacent").toInt(), 0);

    f.Option1[3]->setValue(true);   // "Ivrène"
    EXPECT_EQ(f.Txtcde->Text(), "DEP045");
    f.Option100[1]->setValue(true);
    EXPECT_FALSE(f.Frame300->isHidden());
    EXPECT_FALSE(f.Option100[0]->isEnabled());
    EXPECT_EQ(trs->scalar("select fac_depa from strfacent where fac_no = '000001'").toString(), "DEP045");
    EXPECT_EQ(trs->scalar("select count(*) from strfaclig where fac_no = '000001' and fac_lg = '000'").toInt(), 1);

    f.cmdajout_l->click();
    EXPECT_EQ(f.Txtlg->Text(), "005");
    EXPECT_FALSE(f.Frame5->isHidden());
    f.Txtart->setText("rad");   // one ordinary article begins so: picked at once
    EXPECT_EQ(f.Txtart->Text(), "RAD1");
    EXPECT_EQ(f.Txtlib->Text(), "Radiateur");
    clearMessages();
    f.Txtqtel->setText("");
    f.Txtqtel_LostFocus();
    EXPECT_EQ(lastMessage(), "attention !! Quantité nulle");
    f.Txtqtel->setText("4");
    f.cmdvalide_l->click();
    EXPECT_TRUE(f.Frame5->isHidden());
    EXPECT_EQ(f.DBGrid4->rowCount(), 1);
    EXPECT_EQ(f.DBGrid4->cell(0, 0), "005");
    EXPECT_DOUBLE_EQ(depot("DEP049"), 6);
    EXPECT_DOUBLE_EQ(depot("DEP045"), 4);
    EXPECT_DOUBLE_EQ(depot("DEP049", "dep_mini"), 2);

    // A storage-only article is unknown; the same line number is refused.
    f.cmdajout_l->click();
    f.Txtart->setText("RAD2");
    clearMessages();
    f.Txtcok_LostFocus();
    EXPECT_EQ(lastMessage(), "Article inconnu");
    f.Txtart->setText("RAD1");
    f.Txtlg->setText("5");
    f.Txtqtel->setText("1");
    clearMessages();
    f.cmdvalide_l->click();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "cette ligne existe déjà");
    EXPECT_EQ(messages()[1].prompt, "Opération abandonnée");
    EXPECT_DOUBLE_EQ(depot("DEP049"), 6);

    // The line deleted: the stock comes back.
    f.DBGrid4->setRow(0);
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_DOUBLE_EQ(depot("DEP049"), 10);
    EXPECT_DOUBLE_EQ(depot("DEP045"), 0);
    EXPECT_EQ(f.DBGrid4->rowCount(), 0);
}

// A reference of no ordinary article validated without leaving its colour
// box is refused as the colour box refuses it: no line, no stock moved.
TEST_F(TransferScreen, AnUnknownArticleValidatedAtOnceIsRefused) {
    XA_trsges& f = open();
    newNote(f);
    for (const char* ref : {"NOPE", "RAD2"}) {   // none; a storage-only article
        SCOPED_TRACE(ref);
        f.cmdajout_l->click();
        f.Txtart->setText(ref);
        f.Txtqtel->setText("2");
        clearMessages();
        f.cmdvalide_l->click();
        EXPECT_EQ(lastMessage(), "Article inconnu");
        EXPECT_EQ(trs->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
        EXPECT_EQ(zen->scalar("select count(*) from strdepot where dep_ref <> 'RAD1'").toInt(), 0);
        f.cmdannul_l->click();
    }
    EXPECT_DOUBLE_EQ(depot("DEP049"), 10);
    addLine(f, "RAD1", "2");
    EXPECT_EQ(trs->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 1);
}

// A user of no depot starts a note with no departure depot: passing to the
// lines is refused with its message and nothing is written, until a
// departure depot is chosen.
TEST_F(TransferScreen, ANoteWithoutItsDepartureDepotIsRefused) {
    gl_uti = "AT";
    XA_trsges& f = open();
    f.cmdajout2->click();
    ASSERT_EQ(f.txtdepd->Text(), "");
    ASSERT_EQ(f.txtdepa->Text(), "DEP049");
    clearMessages();
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), stock::missingDepotText("", "DEP049"));
    EXPECT_TRUE(f.Frame300->isHidden());
    EXPECT_EQ(trs->scalar("select count(*) from strfacent").toInt(), 0);

    f.Option5[1]->setValue(true);   // "Le Tarbel"
    EXPECT_EQ(f.txtdepd->Text(), "DEP072");
    f.Option100[0]->setValue(true);
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_FALSE(f.Frame300->isHidden());
    EXPECT_EQ(trs->scalar("select fac_depd from strfacent").toString(), "DEP072");
}

TEST_F(TransferScreen, ClosingTheNoteFaceAsksForALineBeingTypedThenHandsTheNoteToPrint) {
    XA_trsges& f = open();
    newNote(f);
    addLine(f, "RAD1", "2");
    f.cmdajout_l->click();
    f.Txtart->setText("RAD1");
    answer({ui::vbNo});
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(messages().front().prompt, "La saisie en cours n'est pas enregistrée. Voulez-vous l'abandonner ?");
    EXPECT_FALSE(f.Frame100->isHidden());
    answer({ui::vbYes});
    EXPECT_FALSE(ui::forms::unload(&f));   // the window stays, on its list
    EXPECT_FALSE(f.Frame200->isHidden());
    EXPECT_EQ(gl_num_doc, "000001");
    EXPECT_EQ(gl_mode_edt, "EDT");
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_DOUBLE_EQ(depot("DEP049"), 8);   // only the stored line moved
    // The print button hands the current note over for a re-print.
    f.DBGrid3->setRow(0);
    f.cmdedit->click();
    EXPECT_EQ(gl_mode_edt, "RED");
    EXPECT_TRUE(ui::forms::unload(&f));
}

// A note opened again from the list takes a change of its header: the check
// against another workstation's change compares the file with the header as
// it was read, not with what the boxes show of it.
TEST_F(TransferScreen, AHeaderChangedOnANoteOpenedFromTheListIsSaved) {
    {
        XA_trsges& f = open();
        newNote(f);
        ui::forms::unload(&f);   // the note's face closes on the list
        processEvents();
        ui::forms::unload(&f);   // then the screen
        processEvents();
    }
    ASSERT_EQ(ui::forms::find("XA_trsges"), nullptr);
    XA_trsges& g = open();
    ASSERT_EQ(g.DBGrid3->rowCount(), 1);
    g.DBGrid3->setRow(0);
    g.DBGrid3_DblClick();
    ASSERT_EQ(g.Txtnom->Text(), "LE TARBEL");
    g.Txtnom->setText("LE TARBEL QUAI 2");
    clearMessages();
    g.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), "");
    EXPECT_FALSE(g.Frame300->isHidden());
    EXPECT_EQ(trs->scalar("select fac_nom from strfacent where fac_no = '000001'").toString(), "LE TARBEL QUAI 2");
    // Changed meanwhile at another workstation: refused, the file keeps the other change.
    ui::forms::unload(&g);   // the note's face closes on the list
    processEvents();
    ASSERT_EQ(g.DBGrid3->rowCount(), 1);
    g.DBGrid3->setRow(0);
    g.DBGrid3_DblClick();
    ASSERT_EQ(g.Txtnom->Text(), "LE TARBEL QUAI 2");
    trs->execute("update strfacent set fac_nom = 'AILLEURS' where fac_no = '000001'");
    g.Txtnom->setText("ICI");
    clearMessages();
    g.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(lastMessage(), db::errorText(db::errDataChanged));
    EXPECT_EQ(trs->scalar("select fac_nom from strfacent where fac_no = '000001'").toString(), "AILLEURS");
}

TEST_F(TransferScreen, ListFiltersAndNameSearchIgnoringCase) {
    for (auto [no, cde] : {std::pair{"000010", "DEP072"}, {"450000", "DEP049"}, {"720000", "000012"}, {"999999", "DEP049"}})
        trs->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_cpt, fac_datf) values (?, 'ENT', ?, 'N', '20260101')",
                     {no, cde});
    XA_trsges& f = open();
    EXPECT_EQ(f.DBGrid3->rowCount(), 3);   // "999999" under no range
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "720000");
    f.Option2[2]->setValue(true);   // "Ivrene"
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->cell(0, 0), "450000");
    f.Option2[3]->setValue(true);
    f.selnom->setText("abc");
    EXPECT_EQ(f.selclt->Text(), "000012");
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    f.DBGrid3_HeadClick(4);   // a blank column: no change
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    // A transferred note is not opened.
    trs->execute("update strfacent set fac_cpt = 'T' where fac_no = '720000'");
    f.DBGrid3->setRow(0);
    f.DBGrid3_DblClick();
    EXPECT_EQ(lastMessage(), "impossible bon transféré");
    EXPECT_FALSE(f.Frame200->isHidden());
}

TEST_F(TransferScreen, DeleteTransferNoteGivesTheStockBackWhole) {
    XA_trsges& f = open();
    newNote(f);
    addLine(f, "RAD1", "3");
    EXPECT_DOUBLE_EQ(depot("DEP049"), 7);
    answer({ui::vbYes});
    f.DeleteTransferNote();
    EXPECT_DOUBLE_EQ(depot("DEP049"), 10);
    EXPECT_DOUBLE_EQ(depot("DEP072"), 0);
    EXPECT_EQ(trs->scalar("select count(*) from strfaclig").toInt(), 0);
    EXPECT_EQ(trs->scalar("select count(*) from strfacent").toInt(), 0);
}

// The quantity of a line: either sign within its range; beyond it, or no
// number at all, refused in words naming the box, nothing stored or moved.
TEST_F(TransferScreen, QuantitiesBeyondTheFieldAreRefusedNegativesAccepted) {
    XA_trsges& f = open();
    newNote(f);
    for (const char* typed : {"1e308", "1e9", "-1e9", "10000000", "NaN", "inf", "12,5,5", "abc"}) {
        SCOPED_TRACE(typed);
        clearMessages();
        addLine(f, "RAD1", typed);
        ASSERT_FALSE(messages().empty());
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("La quantité « %1 »").arg(QLatin1String(typed))))
            << lastMessage().toStdString();
        EXPECT_FALSE(f.Frame5->isHidden());   // the entry stays as typed
        EXPECT_EQ(trs->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
        EXPECT_DOUBLE_EQ(depot("DEP049"), 10);
        f.cmdannul_l->click();
    }
    clearMessages();
    addLine(f, "RAD1", "-2,5");
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(depot("DEP049"), 12.5);
    EXPECT_DOUBLE_EQ(depot("DEP072"), -2.5);
    addLine(f, "RAD1", "9999999");
    EXPECT_DOUBLE_EQ(depot("DEP049"), -9999986.5);
}

// The note shows its line 005 (RAD1); another workstation deletes it and
// stores RAD2 under the same number. "Supprimer" on the row shown says the
// line is gone and keeps the other workstation's line and stock.
TEST_F(TransferScreen, DeletingALineAnotherWorkstationReplacedKeepsItsLine) {
    XA_trsges& f = open();
    newNote(f);
    addLine(f, "RAD1", "3");
    ASSERT_EQ(f.DBGrid4->rowCount(), 1);
    ASSERT_EQ(f.DBGrid4->cell(0, 0), "005");
    const QString number = f.Txtno->Text();
    ASSERT_EQ(stock::deleteTransferLine(dataDir(), number, "005"), stock::NoteDeletion::Deleted);
    ASSERT_EQ(stock::storeTransferLine(dataDir(), {number, "005", "RAD2", "000", "Stock", "", 4}),
              stock::LineStore::Stored);
    const double before = zen->scalar("select dep_sor from strdepot where dep_ref = 'RAD2' and dep_dep = 'DEP049'").toDouble();
    f.DBGrid4->setRow(0);
    answer({ui::vbYes});
    clearMessages();
    f.Cmdsupprime_l->click();
    EXPECT_EQ(lastMessage(), "Cette ligne n'existe plus : un autre poste l'a supprimée.");
    EXPECT_EQ(trs->scalar("select fac_art from strfaclig where fac_no = ? and fac_lg = '005'", {number}).toString(),
              "RAD2");
    EXPECT_EQ(zen->scalar("select dep_sor from strdepot where dep_ref = 'RAD2' and dep_dep = 'DEP049'").toDouble(),
              before);
}

// Deleting a line gives the depot rows back as they were, to the last
// decimal, whatever the line held; a line stored beyond the range before
// lines were held to it moves nothing on deletion and says so.
TEST_F(TransferScreen, DeletedLineGivesTheDepotRowsBackExactly) {
    zen->execute("update strdepot set dep_inv = 10.1, dep_ent = 10.9, dep_sor = 0.7, dep_stk = 20.3 where dep_ref = 'RAD1'");
    const auto rowOf = [&](const char* dep) {
        return zen->scalar("select dep_inv || '/' || dep_ent || '/' || dep_sor || '/' || dep_stk from strdepot "
                           "where dep_ref = 'RAD1' and dep_dep = ?", {QString::fromLatin1(dep)}).toString();
    };
    const QString before = rowOf("DEP049");
    XA_trsges& f = open();
    newNote(f);
    for (const char* typed : {"0,3", "-0,1", "9999999", "1,0001"}) {
        SCOPED_TRACE(typed);
        addLine(f, "RAD1", typed);
        ASSERT_EQ(f.DBGrid4->rowCount(), 1);
        const QString arrival = rowOf("DEP072");
        f.DBGrid4->setRow(0);
        answer({ui::vbYes});
        clearMessages();
        f.Cmdsupprime_l->click();
        EXPECT_TRUE(messages().size() == 1 && messages()[0].prompt.startsWith("êtes-vous sûr"));
        EXPECT_EQ(rowOf("DEP049"), before);
        EXPECT_EQ(rowOf("DEP072"), "0.0/0.0/0.0/0.0") << arrival.toStdString();
    }
    // A line stored with 1e308 by an older program: the rows keep what they hold.
    trs->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_depd, fac_depa, fac_refstk, "
                 "fac_colstk) values (?, '050', 'RAD1', '000', 1e308, 'DEP049', 'DEP072', 'RAD1', '000')",
                 {f.Txtno->Text()});
    f.RefreshTransferLines();
    f.DBGrid4->setRow(0);
    answer({ui::vbYes});
    clearMessages();
    f.Cmdsupprime_l->click();
    EXPECT_EQ(rowOf("DEP049"), before);
    EXPECT_TRUE(lastMessage().contains("n'est pas modifié")) << lastMessage().toStdString();
    EXPECT_EQ(trs->scalar("select count(*) from strfaclig where fac_lg = '050'").toInt(), 0);
}

} // namespace

// A new note whose setting up fails half-way (the customer file cannot be
// read) says so and goes back to the list: no face half set up in add mode.
// Once the file reads again the same click works.
TEST_F(TransferScreen, ANewNoteThatCannotBeSetUpGoesBackToTheList) {
    XA_trsges& f = open();
    newNote(f);
    addLine(f, "RAD1", "2");
    answer({ui::vbYes});
    ui::forms::unload(&f);
    ASSERT_TRUE(f.Frame100->isHidden());
    zen->execute("alter table strclient rename to strclient_gone");
    clearMessages();
    f.cmdajout2->click();
    processEvents();
    EXPECT_FALSE(messages().empty());
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_FALSE(f.Frame200->isHidden());
    EXPECT_FALSE(f.adding());
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    zen->execute("alter table strclient_gone rename to strclient");
    clearMessages();
    f.cmdajout2->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.adding());
    EXPECT_EQ(f.Txtno->Text(), "000002");
}
