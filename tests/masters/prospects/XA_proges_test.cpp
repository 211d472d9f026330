/*
 * Exercises the prospect card through its buttons and fields: browsing, adding, modifying,
 * searching, choosing codes from look-up lists and transferring a prospect to the client table.
 * Results are read from three places: the widgets, the database and the messages raised. The mode
 * is held in the globals gl_ajout_clt and gl_modif_clt, which validation or cancelling must bring
 * back. Answers to the questions asked by a transfer are queued before the click, and changes made
 * by another workstation are imitated by writing to the table while a card is open.
 */
#include "masters/prospects/XA_proges.h"

#include "masters/prospects/forms.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/screens.h"

using testing_support::addRow;

namespace {

class ProspectScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::prospects::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    // Same order as a plain row fill: extra first, then code and name over it. clt_trs gets "N",
    // the value a newly added card also receives, unless the test gives its own.
    void prospect(const QString& code, const QString& name, const QVariantMap& extra = {}) {
        QVariantMap row = extra;
        row["clt_cod"] = code;
        row["clt_nom"] = name;
        if (!row.contains("clt_trs")) row["clt_trs"] = "N";
        addRow(*db_, "strprospect", row);
    }
    XA_proges& open() { return *static_cast<XA_proges*>(ui::forms::load("XA_proges")); }
    // The column name is joined into the statement because a placeholder can stand for a value but
    // not for a column; the code itself is bound. A Null column reads as an empty string, so the
    // two cannot be told apart here.
    QString field(const QString& code, const QString& f) {
        return db_->scalar("select " + f + " from strprospect where clt_cod = ?", {code}).toString();
    }
    // Returns the prompts in the order they were raised, so comparing the whole list also proves
    // that nothing else was shown.
    QStringList shown() const {
        QStringList out;
        for (const auto& m : messages()) out << m.prompt;
        return out;
    }
    db::DatabasePtr db_;
};

TEST_F(ProspectScreen, EmptyFileOpensOnAnEmptyCardAndCancelRaisesNothing) {
    XA_proges& f = open();
    EXPECT_EQ(f.Txtcod->Text(), "");
    // With no prospect stored there is nothing to move to or to modify.
    EXPECT_FALSE(f.cmdsuivant->isEnabled());
    EXPECT_FALSE(f.cmdmodifier->isEnabled());
    // a first card abandoned
    f.cmdajout->click();
    // The first code proposed on an empty table is 000001. Cancelling must drop it without a
    // message, leave the add mode and hide the frame.
    EXPECT_EQ(f.Txtcod->Text(), "000001");
    f.cmdAnnule->click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(gl_ajout_clt, vbFalse);
    EXPECT_FALSE(f.frmmaj->isVisibleTo(&f));
    f.show();
    // The form is shown and its events processed so that the layout has its real sizes before they
    // are checked.
    processEvents();
    EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "qualification"));
    f.cmdajout->click();
    f.cmdclt[0]->click();
    f.Cmdcfm->click();
    processEvents();
    EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "look-up lists"));
    // The picture is written only when the environment variable gives a folder; an ordinary run
    // leaves no file.
    if (const char* shot = getenv("ZENDARO_SHOT")) f.grab().save(QString(shot) + "/proges_stat.png");
    f.Cmdliv->click();
    processEvents();
    EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "administrative"));
    if (const char* shot = getenv("ZENDARO_SHOT")) f.grab().save(QString(shot) + "/proges_adm.png");
    f.cmdAnnule->click();
}

TEST_F(ProspectScreen, AddsBrowsesAndModifiesCards) {
    // In strprostat, stat_num is the number of the question. The row coded LIB holds its wording,
    // shown on the button, and the other rows are its possible answers. The row numbered 12 is
    // marked as out of bounds, and the form must still open normally with it.
    addRow(*db_, "strprostat", {{"stat_num", "0"}, {"stat_cod", "LIB"}, {"stat_lib", "Secteur ?"}});
    addRow(*db_, "strprostat", {{"stat_num", "0"}, {"stat_cod", "IND"}, {"stat_lib", "Industrie"}});
    addRow(*db_, "strprostat", {{"stat_num", "12"}, {"stat_cod", "LIB"}, {"stat_lib", "hors limites"}});
    prospect("000005", "ALPHA");
    // The stored answer IND must be shown as its label Industrie, and the "O" in clt_exp must
    // check the second option.
    prospect("000009", "BETA", {{"clt_0", "IND"}, {"clt_exp", "O"}});
    XA_proges& f = open();
    EXPECT_EQ(f.cmdclt[0]->text(), "Secteur ?");
    EXPECT_EQ(f.cmdclt[1]->text(), "Code ");   // no wording: the design caption
    EXPECT_EQ(f.Txtcod->Text(), "000009");      // the last card
    EXPECT_EQ(f.lblclt[0]->Caption(), "Industrie");
    EXPECT_TRUE(f.Option1[1]->isChecked());
    EXPECT_EQ(f.lblcdf->Caption(), "Divers");   // Null family shows "000"
    EXPECT_EQ(f.Txtcdf->Text(), "000");
    EXPECT_FALSE(f.Txtnom->isEnabled());
    f.CmdPrecede->click();
    EXPECT_EQ(f.Txtcod->Text(), "000005");
    // Going back from the first card stays on it.
    f.CmdPrecede->click();
    EXPECT_EQ(f.Txtcod->Text(), "000005");

    // a new card: the code typed exists, the card keeps what was typed
    f.cmdajout->click();
    // The code proposed is one above the highest stored: 000009 gives 000010.
    EXPECT_EQ(f.Txtcod->Text(), "000010");
    f.Txtnom->setText("GAMMA");
    f.Txtcp->setText("44100");
    // The typed 5 is taken as 000005, which belongs to ALPHA. The message must not load that card
    // over the one being typed.
    f.Txtcod->setText("5");
    emit f.Txtcod->LostFocus();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_EQ(f.Txtnom->Text(), "GAMMA");
    EXPECT_EQ(gl_ajout_clt, vbTrue);
    // Validation repeats the check on its own, so a duplicate is refused there too and the typed
    // card is kept.
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_EQ(f.Txtnom->Text(), "GAMMA");
    f.Txtcod->setText("000010");
    // An unknown family is only pointed out in the label; it does not prevent the save, and ZZ is
    // stored as typed.
    f.Txtcdf->setText("ZZ");
    emit f.Txtcdf->LostFocus();
    EXPECT_EQ(f.lblcdf->Caption(), "Famille inconnue");
    f.cmdValide->click();
    EXPECT_EQ(field("000010", "clt_nom"), "GAMMA");
    // Two columns are derived on saving: the account is 411 followed by the code, 411000010, and
    // the department is the first two characters of the postal code, 44 for 44100.
    EXPECT_EQ(field("000010", "clt_cpt"), "411000010");
    EXPECT_EQ(field("000010", "clt_dep"), "44");
    EXPECT_EQ(field("000010", "clt_cdf"), "ZZ");
    EXPECT_EQ(field("000010", "clt_trs"), "N");
    EXPECT_EQ(f.Txtcod->Text(), "000010");
    EXPECT_EQ(gl_ajout_clt, vbFalse);

    // an empty name keeps the card in its mode
    f.cmdmodifier->click();
    // The code identifies the row to update, so it is locked during a modification.
    EXPECT_FALSE(f.Txtcod->isEnabled());
    f.Txtnom->setText("");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), " Nom obligatoire");
    EXPECT_EQ(gl_modif_clt, vbTrue);
    f.Txtnom->setText("GAMMA BIS");
    // another workstation changes the card meanwhile: nothing is overwritten
    db_->execute("update strprospect set clt_vil = 'NANTES' where clt_cod = '000010'");
    f.cmdValide->click();
    EXPECT_TRUE(lastMessage().contains("Un autre poste a modifié ce prospect"));
    EXPECT_EQ(field("000010", "clt_nom"), "GAMMA");
    EXPECT_EQ(f.Txtnom->Text(), "GAMMA BIS");
    // Cancelling reads the row again, which brings in the other workstation's town.
    f.cmdAnnule->click();
    EXPECT_EQ(f.Txtvil->Text(), "NANTES");
}

// A prospect deleted on another workstation while its card is changed: the
// save writes nothing, the card stays as typed, and a new validation adds it.
TEST_F(ProspectScreen, AProspectDeletedMeanwhileKeepsItsTypedCard) {
    // The town is never typed in this test; finding it at the end proves that the row added again
    // carries the whole card and not just the changed fields.
    prospect("000005", "ALPHA", {{"clt_vil", "NANTES"}});
    XA_proges& f = open();
    ASSERT_EQ(f.Txtcod->Text(), "000005");
    f.cmdmodifier->click();
    f.Txtnom->setText("ALPHA ET FILS");
    f.Txttel->setText("02 40 00 00 00");
    db_->execute("delete from strprospect where clt_cod = '000005'");
    // The first validation only reports the loss and must not bring the row back by itself: the
    // count stays at 0 until the user validates a second time.
    f.cmdValide->click();
    EXPECT_TRUE(lastMessage().startsWith("Ce code n'existe pas")) << lastMessage().toStdString();
    EXPECT_EQ(f.Txtnom->Text(), "ALPHA ET FILS");
    EXPECT_EQ(f.Txttel->Text(), "02 40 00 00 00");
    EXPECT_TRUE(f.frmmaj->isVisibleTo(&f));
    EXPECT_EQ(db_->scalar("select count(*) from strprospect").toInt(), 0);
    f.cmdValide->click();
    EXPECT_EQ(field("000005", "clt_nom"), "ALPHA ET FILS");
    EXPECT_EQ(field("000005", "clt_tel"), "02 40 00 00 00");
    EXPECT_EQ(field("000005", "clt_vil"), "NANTES");
    // The second validation is an addition, so the add mode must be over once it succeeds.
    EXPECT_EQ(gl_ajout_clt, vbFalse);
}

TEST_F(ProspectScreen, SearchesByCodeAndNameAndSortsTheList) {
    prospect("000012", "DURAND", {{"clt_vil", "BREST"}});
    prospect("000013", "dupont", {{"clt_vil", "ANGERS"}});
    prospect("000014", "MARTIN", {{"clt_vil", "CAEN"}});
    XA_proges& f = open();
    f.cmdreccod->click();
    EXPECT_TRUE(f.DBGrid1->isVisibleTo(&f));
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 0), (QStringList{"000012", "000013", "000014"}));
    // Column 3 of this grid is the town; sorting by it must reorder the rows without losing one.
    f.DBGrid1_HeadClick(3);
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 3), (QStringList{"ANGERS", "BREST", "CAEN"}));
    // The search field pads as the code field does: 12 finds 000012.
    f.txt99->setText("12");
    emit f.txt99->LostFocus();
    EXPECT_EQ(f.Txtnom->Text(), "DURAND");
    f.cmdreccod->click();
    f.txt99->setText("99");
    emit f.txt99->LostFocus();
    EXPECT_EQ(lastMessage(), "Code inconnu");
    // After an unknown code the form goes back to the last card instead of staying on DURAND.
    EXPECT_EQ(f.Txtcod->Text(), "000014");

    f.cmdrecnom->click();
    // During a name search the name field itself takes the criterion. Here it works as a prefix
    // without regard to case, so MARTIN is left out.
    f.Txtnom->setText("DU");
    emit f.Txtnom->LostFocus();
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 1), (QStringList{"dupont", "DURAND"}));
    // Rows count from 0, so row 1 is DURAND, after dupont.
    f.DBGrid1->setRow(1);
    f.DBGrid1_DblClick();
    EXPECT_EQ(f.Txtcod->Text(), "000012");
    EXPECT_FALSE(f.DBGrid1->isVisibleTo(&f));
}

TEST_F(ProspectScreen, TransfersTheCardShownOnce) {
    addRow(*db_, "strclient", {{"clt_cod", "000300"}, {"clt_nom", "CLIENT"}});
    prospect("000007", "DURAND", {{"clt_cpt", "411000007"}});
    XA_proges& f = open();
    // A single No to the first question must end the transfer with the client table unchanged.
    answer({ui::vbNo});
    f.cmdtrs->click();
    EXPECT_EQ(db_->scalar("select count(*) from strclient").toInt(), 1);
    // The first answer accepts the transfer and the second declines to delete the prospect, so its
    // card remains and is marked as transferred.
    answer({ui::vbYes, ui::vbNo});
    f.cmdtrs->click();
    // The client gets a code of its own, one above the highest client: 000300 gives 000301. Its
    // account is rebuilt from that code, 411000301, and not copied from the prospect's 411000007.
    EXPECT_EQ(db_->scalar("select clt_cpt from strclient where clt_cod = '000301'").toString(), "411000301");
    EXPECT_EQ(f.Label7->Caption(), "PROSPECT TRANSFERE");
    // Earlier messages are dropped so that the refusal must be the sole entry.
    clearMessages();
    f.cmdtrs->click();
    EXPECT_EQ(shown(), QStringList{"Impossible cette fiche est transférée"});
    f.cmdmodifier->click();
    EXPECT_EQ(lastMessage(), "Impossible cette fiche est transférée");
    EXPECT_EQ(db_->scalar("select count(*) from strclient").toInt(), 2);
    // transferred and deleted
    prospect("000008", "MARTIN");
    // The prospect was inserted while the form was open, so the form has to move to it before it
    // can be transferred.
    f.cmdLast->click();
    answer({ui::vbYes, ui::vbYes});
    f.cmdtrs->click();
    EXPECT_EQ(db_->scalar("select count(*) from strprospect where clt_cod = '000008'").toInt(), 0);
    EXPECT_EQ(db_->scalar("select clt_nom from strclient where clt_cod = '000302'").toString(), "MARTIN");
    // With its row deleted, the card falls back to the prospect that remains.
    EXPECT_EQ(f.Txtcod->Text(), "000007");
}

// While a new card is typed, the stored prospect behind it is not what the
// user sees: the transfer refuses and the typed card stays.
TEST_F(ProspectScreen, NoTransferWhileANewCardIsTyped) {
    prospect("000007", "DURAND");
    XA_proges& f = open();
    f.cmdajout->click();
    f.Txtnom->setText("NOUVEAU");
    clearMessages();
    // Both questions would be answered Yes, so a transfer that went ahead by mistake would add a
    // client and delete the prospect, and the counts below would show it.
    answer({ui::vbYes, ui::vbYes});
    f.cmdtrs->click();
    EXPECT_EQ(lastMessage(), "Validez ou annulez la nouvelle fiche avant de transférer un prospect");
    EXPECT_EQ(db_->scalar("select count(*) from strclient").toInt(), 0);
    EXPECT_EQ(db_->scalar("select count(*) from strprospect where clt_cod = '000007'").toInt(), 1);
    EXPECT_EQ(f.Txtnom->Text(), "NOUVEAU");
    EXPECT_TRUE(f.hasUnsavedChanges());
    // the card validated, the transfer takes it
    f.cmdValide->click();
    // The refusal asked nothing, so the two queued answers are still waiting; they are removed
    // before new ones are queued, otherwise the prospect could be deleted.
    clearAnswers();
    answer({ui::vbYes, ui::vbNo});
    f.cmdtrs->click();
    // The client table was empty until now, so its one row needs no condition.
    EXPECT_EQ(db_->scalar("select clt_nom from strclient").toString(), "NOUVEAU");
}

TEST_F(ProspectScreen, LookUpListsChooseCodes) {
    addRow(*db_, "strparcfm", {{"fam_clt", "A01"}, {"fam_lib", "ARTISANS"}});
    addRow(*db_, "strprostat", {{"stat_num", "2"}, {"stat_cod", "LIB"}, {"stat_lib", "Taille ?"}});
    addRow(*db_, "strprostat", {{"stat_num", "2"}, {"stat_cod", "PME"}, {"stat_lib", "Petite"}});
    XA_proges& f = open();
    f.cmdajout->click();
    f.Cmdcfm->click();
    ASSERT_TRUE(f.DBGrid3->isVisibleTo(&f));
    emit f.DBGrid3->HeadClick(1);
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid3, 1).first(), "ARTISANS");
    f.DBGrid3->setRow(0);
    // The double click copies the code of the current row into the family field, shows its label
    // and closes the list.
    emit f.DBGrid3->DblClick();
    EXPECT_EQ(f.Txtcdf->Text(), "A01");
    EXPECT_EQ(f.lblcdf->Caption(), "ARTISANS");
    EXPECT_FALSE(f.DBGrid3->isVisibleTo(&f));
    // Question 1 has no rows in strprostat, so a message takes the place of an empty list.
    f.cmdclt[1]->click();
    EXPECT_EQ(lastMessage(), "Aucun code");
    f.cmdclt[2]->click();
    ASSERT_TRUE(f.DBGrid2->isVisibleTo(&f));
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid2, 0), QStringList{"PME"});   // never the question's own row
    f.DBGrid2->setRow(0);
    emit f.DBGrid2->DblClick();
    EXPECT_EQ(f.Txtclt[2]->Text(), "PME");
    EXPECT_EQ(f.lblclt[2]->Caption(), "Petite");
    f.Txtnom->setText("NOUVEAU");
    f.cmdValide->click();
    // The number of the question is also that of its column: the answer to question 2 is saved in
    // clt_2.
    EXPECT_EQ(field("000001", "clt_2"), "PME");
    EXPECT_EQ(field("000001", "clt_cdf"), "A01");
}

} // namespace
