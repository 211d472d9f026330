/*
 * Drives the customer screen XA_cltges from the outside: tests fill real database files, load the
 * form by name, set its boxes and call its handlers as a user would, then read back grids, message
 * boxes and table rows. Every test builds on the CustomerScreen fixture, which holds the main
 * database handle and, for edition GV, the accounting one. The edition, the simulated date and the
 * rows have to be in place before the form is loaded, because the list and the defaults come from
 * them. Replies to questions are queued before the click that asks them. Loops over several
 * editions unload the form between passes.
 */
#include "masters/customers/XA_cltges.h"

#include "data/catalogue.h"
#include "masters/customers/clt_testdata.h"
#include "masters/customers/forms.h"
#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/printers.h"
#include "support/screens.h"
#include "program/editions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>

using clt_testdata::addRow;

// Readable values in the failure messages.

namespace {

// The handles below read the same files as the form, so a check sees what was really written and
// not what the card still shows. Tests also write through them to play the part of another
// workstation.
class CustomerScreen : public testing_support::AppFixture {
protected:
    // The base fixture is set up first, then the forms are registered, since open() loads the
    // screen by its registered name. The date is pinned so that date results stay constant: the VK
    // test expects 20260504 in clt_datcre and 04/05/2026 on the card.
    void SetUp() override {
        AppFixture::SetUp();
        masters::customers::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        vb::setToday(QDate(2026, 5, 4));
    }
    // The accounting folder named by CHEMINGV.ZC, with its compta.mdb.
    void setUpGv() {
        // Call it before open(). A test that sets GV without this helper gets a message about a
        // missing file while the screen loads, as the accounting folder test shows. compta_ is
        // assigned here and nowhere else, so it stays null in tests that skip this call.
        setEdition("GV");
        const QString folder = appDir() + "/compta/";
        QDir().mkpath(folder);
        writeAppFile("CHEMINGV.ZC", folder);
        data::openWorkFile(folder + "compta.mdb", "compta.mdb");
        compta_ = db::Database::open(folder + "compta.mdb");
    }
    // The code and name are put in after the extra values are copied, so they win if extra also
    // holds clt_cod or clt_nom.
    void customer(const QString& code, const QString& name, const QVariantMap& extra = {}) {
        QVariantMap row = extra;
        row["clt_cod"] = code;
        row["clt_nom"] = name;
        addRow(*db_, "strclient", row);
    }
    // Needs registerForms() to have run, and the edition to be set already. The form is reached
    // through the registry, so a test that wants a fresh one unloads it there before calling this
    // again.
    XA_cltges& open() {
        auto* f = static_cast<XA_cltges*>(ui::forms::load("XA_cltges"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Reads the cells in displayed order, so comparing the result with a list checks both which
    // rows are present and how they are sorted.
    QStringList column(const ui::DataGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->cell(r, col);
        return out;
    }
    // The code is bound as a parameter, but a column name cannot be, so it is joined into the
    // text; pass it fixed column names.
    QVariant field(const QString& code, const QString& name) {
        return db_->scalar("select " + name + " from strclient where clt_cod = ?", {code});
    }
    int count(db::Database& d, const QString& sql, const QVariantList& p = {}) { return d.scalar(sql, p).toInt(); }
    // Opens the list row of a code for change.
    void modify(XA_cltges& f, const QString& code) {
        // The position is looked up in the list as it is now displayed, so a customer hidden by a
        // selection is not found. The assertion leaves this helper and not the calling test, which
        // goes on with the card unopened.
        const int row = column(f.DBGrid1, 0).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        f.DBGrid1->setRow(row);
        f.cmdmodifier_Click();
    }
    // db_ is open from SetUp() onward; compta_ is null until setUpGv() has run.
    db::DatabasePtr db_, compta_;
};

// Covers the order at opening and then the selection boxes one after another. Each step starts
// from the selection left by the step before, so the order of the blocks matters.
TEST_F(CustomerScreen, OpensOnTheWholeListSortedByNameAndKeepsTheBoundSelection) {
    customer("000002", "BERNARD");
    customer("000001", "MARTIN");
    customer("000003", "D'ARTOIS");
    XA_cltges& f = open();
    // By name the rows run BERNARD, D'ARTOIS, MARTIN, which gives the codes 2, 3, 1. Inserting
    // them in another order makes sure the sort is not just the order of insertion.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002", "000003", "000001"}));
    EXPECT_EQ(f.findChild<ui::Label*>("DBGrid1Caption")->Caption(), "LES CLIENTS");
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_FALSE(f.Frame8->isHidden());
    EXPECT_EQ(gl_ajout_clt, vbFalse);
    EXPECT_EQ(gl_modif_clt, vbFalse);
    EXPECT_TRUE(gl_req_sql.endsWith(" Order by clt_nom"));
    EXPECT_EQ(f.Combo10->count(), 4);   // the "all" row and three customers
    EXPECT_EQ(f.Combo10->List(1), "000001 # MARTIN - ");

    // a quote and a "%" in a typed name reach the database as values
    f.selnomd->setText("%'ar");
    // The leading "%" asks for the text anywhere in the name and is taken off before binding:
    // "%'ar" becomes the parameter 'ar, which finds D'ARTOIS whatever the case.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000003"}));
    EXPECT_EQ(f.listQuery().params.last(), "'ar");
    // gl_req_sql carries the same selection written out as text, so there the quote has to be
    // doubled inside its literal: 'ar becomes '''ar'.
    EXPECT_TRUE(gl_req_sql.contains("ucase('''ar')"));
    f.selnomd->setText("%");   // a lone "%" leaves the list as it was
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000003"}));
    f.selnomd->setText("");
    f.selcodd->setText("2");
    // The typed "2" works as a lower bound equal to 000002. Compared as plain text, "000003" would
    // come before "2" and the list would be empty.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002", "000003"}));
    f.Option3[0]->setValue(true);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002", "000003"}));
    f.DBGrid1->clickHeading(1);
    EXPECT_EQ(column(f.DBGrid1, 1), (QStringList{"BERNARD", "D'ARTOIS"}));
    // A click on a heading writes the sort in other letter case than the opening query does, so
    // this ending shows that the clause came from the click.
    EXPECT_TRUE(gl_req_sql.endsWith(" Order By CLT_NOM"));
}

// Guards the paging: opening must cost a fixed small number of statements however many customers
// there are. An added query at opening, or a full count, breaks the statement limits below.
TEST_F(CustomerScreen, ABigFileOpensOnItsFirstRowsAndStepsThroughTheList) {
    {
        // One transaction around the 1500 inserts avoids a commit for each row, which would make
        // the test slow.
        db::Transaction tx(*db_);
        // Names run against the codes: customer i is called NOM 1500-i. Code 001500 is NOM 0000
        // and comes first by name, while code 000001 is NOM 1499 and comes last. A list sorted by
        // the wrong column is therefore noticed at once.
        for (int i = 1; i <= 1500; ++i)
            db_->execute("INSERT INTO strclient (clt_cod, clt_nom, clt_vil) VALUES (?, ?, 'NANTES')",
                         {QString("%1").arg(i, 6, 10, QChar('0')), QString("NOM %1").arg(1500 - i, 4, 10, QChar('0'))});
        tx.commit();
    }
    XA_cltges& f = open();
    // the list, the code and the name lists read their first page, nothing
    // more (the list beside it the bounded count of its selection, which stops
    // past five pages)
    ui::QueryModel* list = f.DBGrid1->queryModel();
    ASSERT_NE(list, nullptr);
    // Two statements are the first page and the bounded count. The list does not know its full
    // length yet, so counted() must still be false.
    EXPECT_EQ(list->query()->statementsRun(), 2);
    EXPECT_FALSE(list->query()->counted());
    EXPECT_TRUE(list->query()->keyed());
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "001500");
    EXPECT_LE(f.Combo12->listModel()->query()->statementsRun(), 2);
    // This box is sorted by code, after its "all" row at index 0. Index 2 is customer 000002,
    // whose name is 1500 - 2 = 1498.
    EXPECT_EQ(f.Combo10->List(2), "000002 # NOM 1498 - NANTES");
    // Forces the exact count, after which rowCount() can be trusted as the full length and the
    // last row can be read without stepping through the pages between.
    list->completeCount();
    EXPECT_EQ(f.DBGrid1->rowCount(), 1500);
    EXPECT_EQ(f.DBGrid1->cell(1499, 0), "000001");
    // the bounded count of its selection (past five pages), the count and
    // the last page, by key or position
    EXPECT_LE(list->query()->statementsRun(), 4);
    // a name typed: the list starts there
    f.selnomd->setText("nom 07");
    // The lower-case text matches the upper-case names and acts as a starting point: NOM 0700 is
    // now row 0. Its code is 1500 - 700 = 000800, the customer opened next.
    EXPECT_EQ(f.DBGrid1->cell(0, 1), "NOM 0700");
    // previous and next on the card follow the list's order
    modify(f, "000800");
    f.cmdsuivant_Click();
    // Next by name is NOM 0701, which is code 1500 - 701 = 799. Following the codes instead would
    // have given 000801.
    EXPECT_EQ(f.Txtcod->Text(), "000799");
    f.cmdprecedent_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000800");
    f.cmdprecedent_Click();                    // the first row of the list stays
    EXPECT_EQ(f.Txtcod->Text(), "000800");
}

// The customer 780000 is left out of the list and also out of the code box, which holds its "all"
// row and two customers.
TEST_F(CustomerScreen, GvListNeverShowsCodesFrom780000AndSortsCodesDownward) {
    setUpGv();
    customer("000001", "A", {{"clt_tour1", "Lundi"}});
    customer("000005", "B", {{"clt_tour1", "Mardi"}});
    customer("780000", "C");
    XA_cltges& f = open();
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001", "000005"}));
    EXPECT_EQ(f.Combo10->count(), 3);
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(6));
    f.DBGrid1->clickHeading(0);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000005", "000001"}));
    f.DBGrid1->clickHeading(0);
    // The second click on the code heading keeps the downward order; it does not switch back to
    // upward.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000005", "000001"}));
    // The day is picked by its text, so the test does not depend on its position. The choice
    // narrows the list to the customer whose clt_tour1 is Mardi.
    f.Combo14->setListIndex(f.Combo14->findText("Mardi"));
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000005"}));
}

// Follows one card through add, save, second save, refused duplicate and change. The existing
// customer 000041 is there for the proposed code, the duplicate and the untouched column.
TEST_F(CustomerScreen, AddProposesTheNextCodeAndSavesTheDefaults) {
    customer("000041", "DUPONT", {{"clt_stat", "KEEP"}});
    XA_cltges& f = open();
    f.cmdajout_Click();
    // The proposal is the highest code plus one, with its zeros kept: 000041 gives 000042.
    EXPECT_EQ(f.Txtcod->Text(), "000042");
    EXPECT_EQ(gl_ajout_clt, vbTrue);
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtrglt->Text(), "01");
    EXPECT_EQ(f.Combo2->Text().left(5), "01 # ");
    f.Txtcod->setText("7");
    // Setting the text from code does not move the focus, so the handler that pads the code to six
    // digits has to be called by hand.
    f.Txtcod_LostFocus();
    EXPECT_EQ(f.Txtcod->Text(), "000007");
    f.Txtnom->setText("NOUVEAU");
    answer({ui::vbOK});
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Modification effectuée");
    EXPECT_EQ(field("000007", "clt_nom"), "NOUVEAU");
    // The account number is 411 followed by the customer's code. The values checked after it were
    // not typed on the card: they are the defaults a new customer gets.
    EXPECT_EQ(field("000007", "clt_cpt"), "411000007");
    EXPECT_EQ(field("000007", "clt_rglt"), "01");
    EXPECT_EQ(field("000007", "clt_trt"), "L");
    EXPECT_EQ(field("000007", "clt_tar"), "1");
    EXPECT_EQ(field("000007", "clt_pf1"), "O");
    EXPECT_EQ(field("000007", "clt_edtr"), "N");
    EXPECT_EQ(field("000007", "clt_exp"), "N");
    EXPECT_EQ(field("000007", "clt_rem").toDouble(), 0.0);
    // a second save of the same card changes the customer it saved
    f.Txtvil->setText("BREST");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Modification effectuée");
    // After the first save the card goes on in change mode. If it stayed in add mode, this save
    // would meet its own code and be refused; the row count of 2 shows that no second customer was
    // added either.
    EXPECT_EQ(field("000007", "clt_vil"), "BREST");
    EXPECT_EQ(count(*db_, "select count(*) from strclient"), 2);
    // a code typed short gets its zeros when the box is left; a used one is
    // refused and the card keeps what was typed
    f.cmdajout_Click();
    f.Txtnom->setText("TAPE");
    f.Txtcod->setText("41");
    f.Txtcod_LostFocus();
    EXPECT_EQ(f.Txtcod->Text(), "000041");
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_FALSE(f.Frame100->isHidden());
    // The duplicate is checked again at the save, not just on leaving the box, so pressing the
    // button after the first refusal cannot replace DUPONT.
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtnom->Text(), "TAPE");
    EXPECT_EQ(field("000041", "clt_nom"), "DUPONT");
    // Leaves the refused card first, because modify() works from the list.
    f.cmdAnnule_Click();
    // a field the card does not handle keeps its value
    modify(f, "000041");
    f.Txtnom->setText("DUPONT SA");
    f.cmdValide_Click();
    EXPECT_EQ(field("000041", "clt_nom"), "DUPONT SA");
    // clt_stat has no box on the card. A save that rebuilt the whole row from the boxes would lose
    // it.
    EXPECT_EQ(field("000041", "clt_stat"), "KEEP");
}

// The save compares the stored row with what the card read when it was opened, and stops if the
// two differ. The user then chooses between keeping the typed text and reloading.
TEST_F(CustomerScreen, ASaveNeverOverwritesAnotherWorkstationsChange) {
    customer("000001", "DUPONT", {{"clt_vil", "QUIMPER"}});
    XA_cltges& f = open();
    modify(f, "000001");
    // Changes another column than the one the card edits. That is enough to stop the save, so the
    // check covers more than the boxes the user touched.
    db_->execute("update strclient set clt_tel = '0102030405' where clt_cod = '000001'");   // another workstation
    f.Txtvil->setText("BREST");
    // No refuses the reload: nothing is written, and the card keeps BREST while the table keeps
    // QUIMPER.
    answer({ui::vbNo});
    f.cmdValide_Click();
    EXPECT_TRUE(lastMessage().startsWith(db::errorText(db::errDataChanged))) << lastMessage().toStdString();
    EXPECT_EQ(field("000001", "clt_tel"), "0102030405");
    EXPECT_EQ(field("000001", "clt_vil"), "QUIMPER");
    EXPECT_FALSE(f.Frame100->isHidden());   // the card stays open with what was typed
    EXPECT_EQ(f.Txtvil->Text(), "BREST");
    // reloading shows the other workstation's change; the next save keeps it
    answer({ui::vbYes});
    f.cmdValide_Click();
    // Yes reads the row again and drops the typed text, so the town is back to QUIMPER and has to
    // be typed once more. The reload also renews the state the next save compares with, which is
    // why that save goes through.
    EXPECT_EQ(f.Txttel->Text(), "0102030405");
    EXPECT_EQ(f.Txtvil->Text(), "QUIMPER");
    f.Txtvil->setText("BREST");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Modification effectuée");
    EXPECT_EQ(field("000001", "clt_tel"), "0102030405");
    EXPECT_EQ(field("000001", "clt_vil"), "BREST");
    // a customer deleted meanwhile: nothing is written back
    db_->execute("delete from strclient where clt_cod = '000001'");
    f.Txtnom->setText("REVENANT");
    f.cmdValide_Click();
    // A save in change mode must not turn into an insert when its row has gone, or a deleted
    // customer would come back.
    EXPECT_EQ(count(*db_, "select count(*) from strclient"), 0);
    EXPECT_FALSE(f.Frame100->isHidden());
}

// The proposed code is not reserved while the card is open. When it turns out to be used at the
// save, the next free one is taken and the user is told, unlike a used code typed by hand, which
// is refused.
TEST_F(CustomerScreen, TheProposedCodeIsTakenWhenTheCardIsSaved) {
    customer("000001", "DUPONT");
    XA_cltges& f = open();
    f.cmdajout_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000002");
    customer("000002", "PRIS AILLEURS");   // another workstation took it meanwhile
    f.Txtnom->setText("NOUVEAU");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Modification effectuée");
    bool told = false;
    // Searches the whole message history, because the last message is the save confirmation and
    // the notice about the new code is not that one.
    for (const auto& m : messages()) told = told || m.prompt.contains("enregistré sous le code 000003");
    EXPECT_TRUE(told);
    EXPECT_EQ(field("000003", "clt_nom"), "NOUVEAU");
    EXPECT_EQ(field("000002", "clt_nom"), "PRIS AILLEURS");
    EXPECT_EQ(f.Txtcod->Text(), "000003");
}

// Runs in GV so that the tour day rule applies and the analytic table exists to be checked: a
// refused card must leave both databases empty.
TEST_F(CustomerScreen, BadInputIsRefusedAndWritesNothing) {
    setUpGv();
    XA_cltges& f = open();
    // set spoils one value on a card that is otherwise valid, so the expected message can come
    // from that value alone. A new case must keep to this, or an earlier check may answer first.
    struct Case {
        const char* what;
        std::function<void(XA_cltges&)> set;
        QString message;
    };
    // Numbers are typed with a decimal comma, so "100,5" is 100.5 and just above the limit.
    // "1e300" and "NaN" are in the table because common number conversions accept them, while the
    // card must report them as not being numbers.
    const std::vector<Case> cases = {
        {"empty name", [](XA_cltges& f) { f.Txtnom->setText(""); }, " Nom obligatoire"},
        {"empty code", [](XA_cltges& f) { f.Txtcod->setText(""); }, " N° Client obligatoire"},
        {"tariff 21", [](XA_cltges& f) { f.Txttar->setText("21"); }, "des codes sont inconnus, validation impossible"},
        {"tariff 0", [](XA_cltges& f) { f.Txttar->setText("0"); }, "des codes sont inconnus, validation impossible"},
        {"unknown family", [](XA_cltges& f) { f.Combo3->setListIndex(f.Combo3->count() - 1); },
         "des codes sont inconnus, validation impossible"},
        {"GV tour day unknown", [](XA_cltges& f) { f.Combo1->setListIndex(0); },
         "des codes sont inconnus, validation impossible"},
        {"discount not a number", [](XA_cltges& f) { f.Txtrem->setText("abc"); },
         "Le % de remise systématique doit être un nombre"},
        {"copies out of range", [](XA_cltges& f) { f.txtexem->setText("-1"); },
         "Le nombre d'exemplaires en sus doit être un nombre entier de 0 à 99"},
        {"discount above 100", [](XA_cltges& f) { f.Txtrem->setText("100,5"); },
         "Le % de remise systématique doit être compris entre 0 et 100"},
        {"negative discount", [](XA_cltges& f) { f.Txtrem->setText("-1"); },
         "Le % de remise systématique doit être compris entre 0 et 100"},
        {"negative credit limit", [](XA_cltges& f) { f.txtenc->setText("-0,01"); },
         "L'encours autorisé ne peut pas être négatif"},
        {"credit limit beyond its field", [](XA_cltges& f) { f.txtenc->setText("1000000000"); },
         "L'encours autorisé dépasse le montant le plus grand permis"},
        {"credit limit with an exponent", [](XA_cltges& f) { f.txtenc->setText("1e300"); },
         "L'encours autorisé doit être un nombre"},
        {"discount NaN", [](XA_cltges& f) { f.Txtrem->setText("NaN"); },
         "Le % de remise systématique doit être un nombre"},
        {"copies NaN", [](XA_cltges& f) { f.txtexem->setText("NaN"); },
         "Le nombre d'exemplaires en sus doit être un nombre entier de 0 à 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new card, so the bad value of the previous one cannot linger.
        f.cmdajout_Click();
        f.Txtnom->setText("CLIENT");
        // Picks a known tour day before the case is applied. Row 0 is refused in GV, as one of the
        // cases shows, and would otherwise hide the other code errors.
        f.Combo1->setListIndex(1);
        c.set(f);
        f.cmdValide_Click();
        EXPECT_EQ(lastMessage(), c.message);
        // Counting after every case, and not once at the end, ties an unwanted row to the case
        // named in the trace.
        EXPECT_EQ(count(*db_, "select count(*) from strclient"), 0);
        EXPECT_EQ(count(*compta_, "select count(*) from stranalytique"), 0);
        f.cmdAnnule_Click();
    }
}

// Sets as many choices as possible away from their defaults, saves, checks the columns, then
// reopens the card to check the way back. A default that merely happened to be right would prove
// nothing.
TEST_F(CustomerScreen, GvCardWritesAndReadsBackEveryField) {
    setUpGv();
    db_->execute("insert into strparcfm (fam_clt, fam_lib) values ('001', 'Bars')");
    XA_cltges& f = open();
    f.cmdajout_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000001");
    f.Txtint->setText("STE");
    f.Txtnom->setText("L'ESCALE");
    f.Txtvil->setText("BREST");
    f.Txtmail->setText("a@b.fr");
    f.Combo3->setListIndex(1);
    // Picking a family row also fills the code box; the save is then expected to store 001.
    EXPECT_EQ(f.Txtcdf->Text(), "001");
    f.Txtrem->setText("2,5");
    f.txtexem->setText("2");
    f.Check5->setValue(1);
    f.Check1->setValue(0);
    f.Check7->setValue(1);
    // The index for yes differs between groups: in Option1 it is 1 and gives "O" in clt_exp, while
    // in Option2 and Option5 it is 0 and gives "O" in clt_csg and clt_gra. Moving a button within
    // its group changes what is stored.
    f.Option1[1]->setValue(true);
    f.Option6[0]->setValue(true);
    f.Option2[0]->setValue(true);
    f.Option8[1]->setValue(true);
    f.Option5[0]->setValue(true);
    f.Option9[0]->setValue(true);
    f.Option10[0]->setValue(true);
    f.Option12[3]->setValue(true);
    f.Option13[1]->setValue(true);
    f.Combo1->setListIndex(f.Combo1->findText("Jeudi"));
    f.txtmemo->setText("note");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Modification effectuée");
    const QString c = "000001";
    // Values are compared as text, so numbers and strings can share one table. clt_edt_rel and
    // clt_d4 hold letter codes taken from the chosen button, here "WV" from Option12[3] and "T"
    // from Option13[1].
    const std::pair<const char*, QVariant> expected[] = {
        {"clt_int", "STE"}, {"clt_nom", "L'ESCALE"}, {"clt_mail", "a@b.fr"}, {"clt_cdf", "001"}, {"clt_rem", 2.5},
        {"clt_exem", 2}, {"clt_edtr", "O"}, {"clt_pf1", "N"}, {"clt_ffac", "O"}, {"clt_exp", "O"}, {"clt_trt", "T"},
        {"clt_csg", "O"}, {"clt_tsp", "N"}, {"clt_gra", "O"}, {"clt_edt", "O"}, {"clt_edt_rem", "O"},
        {"clt_edt_rel", "WV"}, {"clt_d4", "T"}, {"clt_tour1", "Jeudi"}, {"clt_memo", "note"}, {"clt_consig", 0.0},
        {"clt_cpt", "411000001"}};
    for (auto [name, value] : expected) EXPECT_EQ(field(c, name).toString(), value.toString()) << name;
    // one analytic row per save
    EXPECT_EQ(compta_->scalar("select ana_lib from stranalytique where ana_code = ?", {c}), "L'ESCALE # BREST");

    // read back on a fresh card
    db_->execute("update strclient set clt_consig = 120.5, clt_deconsig = 20.25, clt_mon_rel = 150, clt_dat_rel = '01/02/2026' where clt_cod = ?", {c});
    // The open card still shows what it read before the update above, so it is closed and opened
    // again.
    f.cmdAnnule_Click();
    modify(f, c);
    EXPECT_EQ(gl_modif_clt, vbTrue);
    EXPECT_FALSE(f.Txtcod->isEnabled());
    EXPECT_EQ(f.Txtnom->Text(), "L'ESCALE");
    // The discount is shown with two digits before the comma and two after it: 2.5 becomes 02,50.
    EXPECT_EQ(f.Txtrem->Text(), "02,50");
    EXPECT_EQ(f.Combo3->Text(), "001 # Bars");
    EXPECT_EQ(f.Check5->value(), 1);
    EXPECT_EQ(f.Check1->value(), 0);
    EXPECT_TRUE(f.Option12[3]->isChecked());
    EXPECT_TRUE(f.Option13[1]->isChecked());
    EXPECT_TRUE(f.Option8[1]->isChecked());
    EXPECT_EQ(f.Combo1->Text(), "Jeudi");
    EXPECT_EQ(f.txtconsig->Text(), "120,50");
    // The difference is deposits less returns: 120.50 - 20.25 = 100.25.
    EXPECT_EQ(f.txtdiffconsig->Text(), "100,25");
    EXPECT_EQ(f.lblrelance->Caption(), "Relance du : 01/02/2026 pour 150 €");
    // a change keeps the deposit totals the documents built up
    f.cmdValide_Click();
    // These totals are not typed on the card, so a save must leave them alone. Writing back the 0
    // given to a new customer would wipe them.
    EXPECT_EQ(field(c, "clt_consig").toDouble(), 120.5);
    // The analytic table is added to and not updated: two saves of one customer give two rows.
    EXPECT_EQ(count(*compta_, "select count(*) from stranalytique"), 2);
}

// The option groups show the same choices at the first use of the screen and
// at every new customer, whatever the customer shown before chose.
TEST_F(CustomerScreen, NewCustomerStartsFromTheFirstUseChoices) {
    // Turns the state of the option groups into one string, a digit per button in the order
    // listed, with "1" for the chosen one. The bar splits it for easier reading when a comparison
    // fails. A button added to a group lengthens the string, and the expected text has to follow.
    const auto checked = [](XA_cltges& f) {
        QString out;
        const auto add = [&](const auto& group) {
            for (ui::OptionButton* o : group) out += o->isChecked() ? '1' : '0';
        };
        add(f.Option1), add(f.Option2), add(f.Option4), add(f.Option5), add(f.Option6), add(f.Option7), add(f.Option8);
        out += '|';
        add(f.Option9), add(f.Option10), add(f.Option12), add(f.Option13);
        return out;
    };
    // Exportation Non; deposits Non, PV1 Non; history Non; free goods Non;
    // Lcr; no dealer; special prices Oui | no directory or discount printing
    // choice; reminders "Client"; D4 none, in GV "pas concerné".
    const QString firstUse = "10" "0101" "01" "01" "01" "00" "10" "|" "00" "00" "10000";
    for (const char* edition : {"XA", "GV", "VK"}) {
        SCOPED_TRACE(edition);
        if (QLatin1String(edition) == QLatin1String("GV")) setUpGv();
        else setEdition(edition);
        // The passes share one database, so the previous customer is removed before the same code
        // is inserted again.
        db_->execute("delete from strclient");
        customer("000001", "TOUT COCHE", {{"clt_exp", "O"}, {"clt_csg", "O"}, {"clt_gra", "O"}, {"clt_tsp", "N"},
                                          {"clt_trt", "T"}, {"clt_edt", "O"}, {"clt_edt_rem", "O"}, {"clt_edt_rel", "HZ"},
                                          {"clt_d4", "M"}, {"clt_histo", "O"}, {"clt_concess", "000000001"}});
        // The last five digits are Option13. GV preselects its fifth button, the other two
        // editions none.
        const QString expected = firstUse + (QLatin1String(edition) == QLatin1String("GV") ? "00001" : "00000");
        XA_cltges& f = open();
        EXPECT_EQ(checked(f), expected);
        modify(f, "000001");
        // Proves that the customer really moved the buttons; without it, the comparison after the
        // add could pass with nothing to reset.
        EXPECT_NE(checked(f), expected);
        f.cmdAnnule_Click();
        f.cmdajout_Click();
        EXPECT_EQ(checked(f), expected);
        f.cmdAnnule_Click();
        // The next pass needs a form loaded under its own edition, and one whose first use has not
        // happened yet.
        ui::forms::unload(&f);
    }
}

// Each list and code box of the card raises its own handler: a row picked
// writes its own code box and no other, a code typed moves its own list.
TEST_F(CustomerScreen, CardControlsRaiseTheirHandlers) {
    db_->execute("insert into strparcfm (fam_clt, fam_lib) values ('001', 'Bars'), ('002', 'Cafés')");
    db_->execute("insert into strparrem (rem_art, rem_clt, rem_rem, rem_lib) values ('5', '7', 10, 'Remise')");
    XA_cltges& f = open();
    f.cmdajout_Click();
    // Remembers the discount code, so that picking a family can be shown to leave it alone.
    const QString discount = f.Txtcrem->Text();
    f.Combo3->setListIndex(f.Combo3->findText("002 # Cafés"));
    EXPECT_EQ(f.Txtcdf->Text(), "002");
    EXPECT_EQ(f.Txtcrem->Text(), discount);
    f.Combo6->setListIndex(f.Combo6->findText("7", Qt::MatchStartsWith));
    EXPECT_EQ(f.Txtcrem->Text(), "7");
    EXPECT_EQ(f.Txtcdf->Text(), "002");
    f.Txtcdf->setText("001");
    // Raises the signal and does not call the handler, so the connection between box and handler
    // is tested as well.
    emit f.Txtcdf->LostFocus();
    EXPECT_EQ(f.Combo3->Text(), "001 # Bars");
    EXPECT_TRUE(f.Combo6->Text().startsWith("7"));
}

// The first customer has no codes at all, the second has codes that match nothing. Missing values
// get defaults, while unknown ones are kept as stored, so that opening and saving a card does not
// alter them unseen.
TEST_F(CustomerScreen, CardShowsDefaultsAndFallbackRowsForMissingValues) {
    setUpGv();
    customer("000001", "VIDE");
    customer("000002", "CODES", {{"clt_cdf", "ZZZ"}, {"clt_crem", "Q"}, {"clt_tsp", "X"}, {"clt_edt_rem", "o"},
                                 {"clt_tour1", "  "}, {"clt_mon_rel", 0.0}});
    XA_cltges& f = open();
    modify(f, "000001");
    EXPECT_EQ(f.Txtrglt->Text(), "01");
    EXPECT_EQ(f.Txtcdf->Text(), "000");
    EXPECT_EQ(f.Txttar->Text(), "1");
    EXPECT_TRUE(f.Option5[1]->isChecked());
    EXPECT_TRUE(f.Option2[1]->isChecked());
    EXPECT_TRUE(f.Option8[0]->isChecked());
    EXPECT_EQ(f.txtdiffconsig->Text(), "0,00");
    // By name CODES comes before VIDE, so previous leads from 000001 to 000002.
    f.cmdprecedent_Click();   // the list is sorted by name
    EXPECT_EQ(f.Txtcod->Text(), "000002");
    EXPECT_EQ(f.Txtcdf->Text(), "ZZZ");
    EXPECT_EQ(f.Combo3->Text(), "Inconnu - Créer cette famille");
    // The discount list falls back to its first row, but the code box goes on showing the stored
    // "Q".
    EXPECT_EQ(f.Combo6->Text(), f.Combo6->List(0));
    EXPECT_EQ(f.Txtcrem->Text(), "Q");
    // The unknown "X" falls back to the first button, while the lower-case "o" of the discount
    // printing is accepted as yes.
    EXPECT_TRUE(f.Option8[0]->isChecked());
    EXPECT_TRUE(f.Option10[0]->isChecked());
    // A day made of blanks counts as no day, and a reminder amount of zero leaves the caption
    // without date or amount.
    EXPECT_EQ(f.Combo1->Text(), "Inconnu");
    EXPECT_EQ(f.lblrelance->Caption(), "Relance du :");
    // leaving the unknown family row keeps the code
    f.Combo3_LostFocus();
    // The fallback row is not a real family. Copying something from it into the code box would
    // replace ZZZ at the next save.
    EXPECT_EQ(f.Txtcdf->Text(), "ZZZ");
}

// The same controls can feed different columns from one edition to another, so each case lists the
// columns to check after a save in its own edition.
TEST_F(CustomerScreen, VkQmIrOzCardsStoreTheirOwnFields) {
    struct Case {
        const char* edition;
        std::function<void(XA_cltges&)> set;
        std::vector<std::pair<const char*, QString>> fields;
    };
    // Option4[0] is stored in clt_csg in IR but in clt_histo in OZ, where clt_csg stays empty. In
    // VK the dealer, the discount group and the creation date are expected without being typed;
    // the date is the one pinned in SetUp().
    const std::vector<Case> cases = {
        {"VK", [](XA_cltges& f) { f.Option2[2]->setValue(true); },
         {{"clt_concess", "000000000"}, {"clt_rempa", "00"}, {"clt_csg", "O"}, {"clt_datcre", "20260504"}}},
        {"QM", [](XA_cltges& f) { f.txtadl4->setText("BAT C"); f.Combo8->setListIndex(0); },
         {{"clt_adl4", "BAT C"}, {"clt_comm", "00"}}},
        {"IR", [](XA_cltges& f) { f.txtchemin->setText("DUPONT"); f.Option4[0]->setValue(true); },
         {{"clt_chemin", "DUPONT"}, {"clt_csg", "O"}}},
        {"OZ", [](XA_cltges& f) { f.Option4[0]->setValue(true); }, {{"clt_histo", "O"}, {"clt_csg", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        // The form has to go before the edition changes, because open() would otherwise work on a
        // screen built for the previous one.
        ui::forms::unloadAll();
        processEvents();
        db_->execute("delete from strclient");
        setEdition(c.edition);
        // The salesperson 00 may already be in the table, so an existing row is accepted.
        if (QString(c.edition) == "QM")
            db_->execute("insert or ignore into strparcomm (comm_cod, comm_nom) values ('00', 'Maison')");
        XA_cltges& f = open();
        f.cmdajout_Click();
        f.Txtnom->setText("CLIENT");
        c.set(f);
        f.cmdValide_Click();
        ASSERT_EQ(lastMessage(), "Modification effectuée");
        const QString code = f.Txtcod->Text();
        for (auto [name, value] : c.fields) EXPECT_EQ(field(code, name).toString(), value) << name;
        // and the card shows them again
        f.cmdAnnule_Click();
        // Reads the saved row into the card again, which checks the loading side of the edition's
        // own fields.
        modify(f, code);
        if (QString(c.edition) == "VK") {
            EXPECT_TRUE(f.Option7[1]->isChecked());
            EXPECT_EQ(f.Combo7->Text(), "Ce client ne dépend pas d'un concessionnaire");
            EXPECT_EQ(f.txtdatcre->Caption(), "Créé le : 04/05/2026");
        }
        if (QString(c.edition) == "IR" || QString(c.edition) == "OZ") {
            EXPECT_TRUE(f.Option4[0]->isChecked());
        }
        if (QString(c.edition) == "QM") {
            EXPECT_EQ(f.txtadl4->Text(), "BAT C");
        }
    }
}

// The table is dropped after the card is open, so the lists are filled normally and it is the
// lookup on leaving the box that fails. The two editions use different tables, so the drop in the
// first pass does not disturb the second.
TEST_F(CustomerScreen, PickedSalespersonOrDealerThatCannotBeLookedUpIsReported) {
    for (const char* edition : {"QM", "VK"}) {
        SCOPED_TRACE(edition);
        ui::forms::unloadAll();
        processEvents();
        setEdition(edition);
        auto fresh = db::Database::open(dataDir() + "zendaro.mdb");
        fresh->execute(QString(edition) == "QM" ? "insert into strparcomm (comm_cod, comm_nom) values ('C1', 'Paul')"
                                                : "insert into strconcess (con_cod, con_nom) values ('D00000001', 'Garage')");
        XA_cltges& f = open();
        f.cmdajout_Click();
        ui::ComboBox* combo = QString(edition) == "QM" ? f.Combo8 : f.Combo7;
        combo->setText(QString(edition) == "QM" ? "C1 # Paul" : "D00000001 # Garage #  ");
        fresh->execute(QString(edition) == "QM" ? "drop table strparcomm" : "drop table strconcess");
        // Empties the history so that the message found below can come from nothing but the failed
        // lookup.
        clearMessages();
        // Left as the user leaves it: the error goes to the program's report.
        EXPECT_FALSE(ui::dispatch([&] {
            if (combo == f.Combo8) f.Combo8_LostFocus();
            else f.Combo7_LostFocus();
        }));
        EXPECT_FALSE(messages().empty());
        EXPECT_FALSE(f.Frame100->isHidden());
    }
}

// With gl_uti at 45 the new customer gets the next code of that depot and the depot's own
// defaults. gl_uti must be set before the screen is loaded.
TEST_F(CustomerScreen, VkDealerOptionAndDepot45) {
    setEdition("VK");
    gl_uti = "45";
    db_->execute("insert into strconcess (con_cod, con_nom, con_cp, con_vil) values ('D00000001', 'GARAGE', '75000', 'PARIS')");
    customer("450003", "X");
    customer("720001", "Y");
    XA_cltges& f = open();
    f.cmdajout_Click();
    EXPECT_FALSE(f.Frame12->isHidden());
    EXPECT_FALSE(f.Frame21->isHidden());
    // Numbering stays within the codes starting with 45: 450003 gives 450004, although 720001 is
    // the higher code in the table.
    EXPECT_EQ(f.Txtcod->Text(), "450004");
    EXPECT_EQ(f.Txttar->Text(), "11");
    EXPECT_EQ(f.Txtrep->Text(), "08");
    EXPECT_EQ(f.Txtcdsf->Text(), "012");
    f.Txtnom->setText("Z");
    // Replaces the proposed codes so that the dealer is the one thing left to refuse. The later
    // save, where nothing but the dealer has changed, goes through.
    f.Txtrep->setText("00");
    f.Txtcdsf->setText("000");
    f.Combo4->setListIndex(0);
    f.Combo5->setListIndex(0);
    // "Oui" with the no-dealer row is refused
    f.Option7[0]->setValue(true);
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "des codes sont inconnus, validation impossible");
    f.Combo7->setListIndex(0);
    // Picking a dealer row copies its code into the box, and this is the value stored in
    // clt_concess.
    EXPECT_EQ(f.txtconcess->Text(), "D00000001");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Modification effectuée");
    EXPECT_EQ(field("450004", "clt_concess"), "D00000001");
    // "Non" always resets the dealer
    f.Option7[1]->setValue(true);
    EXPECT_EQ(f.txtconcess->Text(), "000000000");
    EXPECT_EQ(f.Combo7->Text(), "Ce client ne dépend pas d'un concessionnaire");
}

// A deleted customer is either removed or kept with "FICHE SUPPRIMEE" in clt_resp, which then bars
// the card from being changed. The special prices go in both cases, and keeping the card also
// clears its standard order lines.
TEST_F(CustomerScreen, ModifyRefusesADeletedCardAndDeletionKeepsOrRemoves) {
    setUpGv();
    customer("000001", "A", {{"clt_tour1", "Lundi"}, {"clt_edt", "O"}});
    customer("000002", "B");
    customer("000003", "C", {{"clt_resp", "FICHE SUPPRIMEE"}});
    addRow(*db_, "strtarspe", {{"tar_clt", "000001"}, {"tar_ref", "R1"}, {"tar_col", "C"}});
    addRow(*db_, "strtarspe", {{"tar_clt", "000002"}, {"tar_ref", "R1"}, {"tar_col", "C"}});
    auto typecde = db::Database::open(dataDir() + "typecde.mdb");
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_lg", "001"}});
    XA_cltges& f = open();

    modify(f, "000003");
    EXPECT_EQ(lastMessage(), "Impossible cette fiche est supprimée");
    EXPECT_TRUE(f.Frame100->isHidden());
    // The refused change leaves the list narrowed to that customer; cancelling brings back the
    // full list that the next steps need.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000003"}));
    f.cmdAnnule_Click();

    // No to the first question: nothing changes
    f.DBGrid1->setRow(0);
    answer({ui::vbNo});
    f.cmdsupprime_Click();
    EXPECT_EQ(count(*db_, "select count(*) from strclient"), 3);

    // Yes, then Yes: kept for the accounting
    f.DBGrid1->setRow(0);
    // The first reply confirms the deletion, the second answers whether to keep the card for the
    // accounting. Swapping them would test another path.
    answer({ui::vbYes, ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(messages().back().prompt, "Voulez-vous conserver cette fiche pour la compta? ");
    EXPECT_EQ(field("000001", "clt_resp"), "FICHE SUPPRIMEE");
    // The kept card also loses its tour day and its "O" in clt_edt, so these are checked along
    // with the mark.
    EXPECT_EQ(field("000001", "clt_tour1"), "Inconnu");
    EXPECT_EQ(field("000001", "clt_edt"), "N");
    EXPECT_EQ(count(*db_, "select count(*) from strtarspe where tar_clt = '000001'"), 0);
    EXPECT_EQ(count(*typecde, "select count(*) from strtyplig"), 0);

    // Yes, then No: the row is gone
    modify(f, "000002");
    f.cmdAnnule_Click();
    // The row is looked up again after the card was opened and cancelled, so the deletion is sure
    // to act on 000002.
    f.DBGrid1->setRow(column(f.DBGrid1, 0).indexOf("000002"));
    answer({ui::vbYes, ui::vbNo});
    f.cmdsupprime_Click();
    EXPECT_FALSE(field("000002", "clt_cod").isValid() && !field("000002", "clt_cod").isNull());
    EXPECT_EQ(count(*db_, "select count(*) from strtarspe"), 0);
    EXPECT_TRUE(f.Frame100->isHidden());
}

// The standard order lines are in another file than the customer and the special prices. Dropping
// their table makes one part of the deletion fail, and the other parts must then be undone.
TEST_F(CustomerScreen, GvDeletionThatFailsHalfWayChangesNothing) {
    setUpGv();
    customer("000001", "A", {{"clt_tour1", "Lundi"}});
    addRow(*db_, "strtarspe", {{"tar_clt", "000001"}, {"tar_ref", "R1"}, {"tar_col", "C"}});
    db::Database::open(dataDir() + "typecde.mdb")->execute("drop table strtyplig");
    XA_cltges& f = open();
    f.DBGrid1->setRow(0);
    answer({ui::vbYes, ui::vbNo});
    f.cmdsupprime_Click();
    // The message names the missing table, so the user learns what failed and the test knows it
    // was the intended failure.
    EXPECT_TRUE(messages().back().prompt.contains("strtyplig")) << messages().back().prompt.toStdString();
    EXPECT_EQ(count(*db_, "select count(*) from strclient"), 1);
    EXPECT_EQ(count(*db_, "select count(*) from strtarspe"), 1);
}

// A new family is carried over to existing invoice lines in two further files, and an analytic row
// is added in a third. The customer and these rows must change together or not at all.
TEST_F(CustomerScreen, GvFamilyChangeRewritesInvoiceLinesInOneTransaction) {
    setUpGv();
    db_->execute("insert into strparcfm (fam_clt, fam_lib) values ('001', 'Bars')");
    customer("000001", "A", {{"clt_tour1", "Lundi"}, {"clt_cdf", "000"}});
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    auto historic = db::Database::open(dataDir() + "historic.mdb");
    addRow(*vente, "strfaclig", {{"fac_no", "070000"}, {"fac_lg", "001"}, {"fac_cde", "000001"}, {"fac_cfm", "000"}});
    // The two archived invoices lie on either side of a limit: 059020 keeps its old family and
    // 059021 is rewritten. They have to stay next to each other for the limit to be tested
    // exactly.
    addRow(*historic, "strfaclig", {{"fac_no", "059020"}, {"fac_lg", "001"}, {"fac_cde", "000001"}, {"fac_cfm", "000"}});
    addRow(*historic, "strfaclig", {{"fac_no", "059021"}, {"fac_lg", "001"}, {"fac_cde", "000001"}, {"fac_cfm", "000"}});
    XA_cltges& f = open();
    modify(f, "000001");
    f.Combo3->setListIndex(1);

    // a failure half-way (the analytic table is missing) leaves everything as it was
    compta_->execute("drop table stranalytique");
    clearMessages();
    f.cmdValide_Click();
    // The first message announces the rewriting of the lines, so the failure came after that work
    // had started. That makes the unchanged values below a proof of undoing and not of an early
    // stop.
    ASSERT_GE(messages().size(), 2u);
    EXPECT_EQ(messages().at(0).prompt, "maj lignes de facture");
    EXPECT_TRUE(messages().at(1).prompt.startsWith("L'erreur suivante s'est produite:"));
    EXPECT_NE(lastMessage(), "Modification effectuée");
    EXPECT_EQ(field("000001", "clt_cdf"), "000");
    EXPECT_EQ(vente->scalar("select fac_cfm from strfaclig"), "000");
    EXPECT_EQ(count(*historic, "select count(*) from strfaclig where fac_cfm = '001'"), 0);

    // Makes the accounting file usable again. The card is still open with family 001 chosen, so
    // the second press repeats the same save.
    data::openWorkFile(appDir() + "/compta/compta.mdb", "compta.mdb");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Modification effectuée");
    EXPECT_EQ(field("000001", "clt_cdf"), "001");
    EXPECT_EQ(vente->scalar("select fac_cfm from strfaclig"), "001");
    EXPECT_EQ(historic->scalar("select fac_cfm from strfaclig where fac_no = '059020'"), "000");
    EXPECT_EQ(historic->scalar("select fac_cfm from strfaclig where fac_no = '059021'"), "001");

    // a save that keeps family and sub-family rewrites no line
    vente->execute("update strfaclig set fac_cfm = 'XXX'");
    clearMessages();
    f.cmdValide_Click();
    EXPECT_EQ(vente->scalar("select fac_cfm from strfaclig"), "XXX");
    // One message is the confirmation alone; the announcement of a rewrite would have made it two.
    EXPECT_EQ(messages().size(), 1u);
}

// In IR the box txtenc and the column clt_enc hold a commission rate. Changing it raises a
// question about invoices already entered, whose commission is the base times the rate over 100:
// 1000 x 5 / 100 = 50.
TEST_F(CustomerScreen, IrCommissionChangeAsksAndUpdatesTradeInvoices) {
    setEdition("IR");
    customer("000001", "A", {{"clt_enc", 5.0}});
    auto negoce = db::Database::open(dataDir() + "negoce.mdb");
    addRow(*negoce, "strfacture", {{"fac_cod_clt", "000001"}, {"fac_mon_comm", 1000.0}, {"fac_taux", 5.0}, {"fac_comm", 50.0}});
    XA_cltges& f = open();
    EXPECT_EQ(f.Label17->Caption(), "% Commission");
    modify(f, "000001");
    f.txtenc->setText("2,5");
    answer({ui::vbNo});
    f.cmdValide_Click();
    // The question comes just before the final confirmation, hence the last but one message.
    EXPECT_EQ(messages().at(messages().size() - 2).prompt, "Voulez-vous modifier le taux de commission des factures déjà saisies ? ");
    EXPECT_EQ(field("000001", "clt_enc").toDouble(), 2.5);
    // No keeps the invoices as they were, while the customer still gets the new rate of 2.5.
    EXPECT_EQ(negoce->scalar("select fac_comm from strfacture").toDouble(), 50.0);

    f.txtenc->setText("3");
    answer({ui::vbYes});
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Modification effectuée");
    // Yes recalculates from the stored base: 1000 x 3 / 100 = 30, and the rate on the invoice
    // follows.
    EXPECT_EQ(negoce->scalar("select fac_comm from strfacture").toDouble(), 30.0);
    EXPECT_EQ(negoce->scalar("select fac_taux from strfacture").toDouble(), 3.0);

    // the invoices cannot be rewritten: the customer keeps its rate too
    negoce->execute("drop table strfacture");
    f.txtenc->setText("4");
    answer({ui::vbYes});
    f.cmdValide_Click();
    EXPECT_NE(lastMessage(), "Modification effectuée");
    // The customer's rate is undone along with the failed rewrite, so it stays at 3 and does not
    // go to 4.
    EXPECT_EQ(field("000001", "clt_enc").toDouble(), 3.0);
}

// Sets GV without setUpGv(), so no accounting path is written. The screen must report this and
// still open, with the mouse pointer back to normal.
TEST_F(CustomerScreen, GvWithoutItsAccountingFolderReportsAndStaysOpen) {
    setEdition("GV");
    customer("000001", "A");
    XA_cltges& f = open();
    ASSERT_FALSE(messages().empty());
    // the missing file told in words: what happened and what to do
    EXPECT_TRUE(messages().front().prompt.contains("est introuvable dans le dossier de données"))
        << messages().front().prompt.toStdString();
    EXPECT_NE(ui::forms::find("XA_cltges"), nullptr);
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
    f.cmdajout_Click();
    f.cmdValide_Click();
    // Adding and saving in this state must leave the existing customer as it was.
    EXPECT_EQ(field("000001", "clt_nom"), "A");
}

// The button opens the customer's standard order lines over the card and closes them again.
TEST_F(CustomerScreen, GvStandardOrderLinesShowAndHide) {
    setUpGv();
    customer("000001", "A", {{"clt_tour1", "Lundi"}});
    customer("000002", "B", {{"clt_tour1", "Lundi"}});
    auto typecde = db::Database::open(dataDir() + "typecde.mdb");
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_lg", "002"}, {"fac_art", "B"}, {"fac_pv", 1.5}});
    addRow(*typecde, "strtyplig", {{"fac_no", "000001"}, {"fac_lg", "004"}, {"fac_art", "A"}});
    addRow(*typecde, "strtyplig", {{"fac_no", "000002"}, {"fac_lg", "002"}, {"fac_art", "C"}});
    XA_cltges& f = open();
    EXPECT_FALSE(f.cmdtypcde->isHidden());
    modify(f, "000001");
    f.cmdtypcde_Click();
    EXPECT_FALSE(f.DBGrid17->isHidden());
    // The lines come out as A then B although B has the lower line number, and the line of
    // customer 000002 does not appear.
    EXPECT_EQ(column(f.DBGrid17, 2), (QStringList{"A", "B"}));
    EXPECT_EQ(f.DBGrid17->cell(1, 5), "1,50");
    auto* caption = f.findChild<ui::Label*>("DBGrid17Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption(), "Les Lignes de la Commande Type du client : 000001");
    EXPECT_FALSE(caption->isHidden());
    f.cmdtypcde_Click();
    EXPECT_TRUE(f.DBGrid17->isHidden());
    EXPECT_TRUE(caption->isHidden());
    f.cmdtypcde_Click();
    f.cmdsuivant_Click();
    // Moving to another customer closes the grid, which would otherwise show the previous
    // customer's lines under the new card.
    EXPECT_TRUE(f.DBGrid17->isHidden());
}

// The flags and the deletion mark are stored in mixed case on purpose, so that each check box is
// tried against both forms.
TEST_F(CustomerScreen, CheckBoxesNarrowTheList) {
    customer("000001", "A", {{"clt_resp", "M. A"}, {"clt_edtr", "O"}, {"clt_rbl", "N"}});
    customer("000002", "B", {{"clt_resp", "FICHE SUPPRIMEE"}, {"clt_edtr", "O"}});
    customer("000003", "C");   // no contact at all
    customer("DEP001", "D", {{"clt_resp", "Fiche supprimee"}, {"clt_edtr", "o"}, {"clt_rbl", "o"}});
    XA_cltges& f = open();
    // texts are compared without regard to case, as the codes typed in the boxes
    f.selcodd->setText("dep000");
    f.selcodf->setText("dep999");
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"DEP001"}));
    f.Check8->setValue(1);
    f.Check9->setValue(1);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"DEP001"}));
    f.Check10->setValue(1);
    // Check10 drops customers marked as deleted. DEP001 carries the mark in mixed case and was the
    // last row left, so the list is empty.
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    f.Check8->setValue(0);
    f.Check9->setValue(0);
    f.selcodd->setText("");
    f.selcodf->setText("");
    // With Check10 alone, 000002 goes because of its mark and 000003 because it has no contact.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001"}));
    f.Check10->setValue(0);
    f.Check8->setValue(1);
    // Check8 keeps the customers with "O" in clt_edtr. DEP001 carries the flag too, but is not
    // expected here now that both code bounds are empty.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001", "000002"}));
    f.Check9->setValue(1);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002"}));   // the reminder flag defaults to "O"
}

// The buttons walk the displayed list and stop at either end without wrapping round or closing the
// card.
TEST_F(CustomerScreen, PreviousAndNextStayWithinTheList) {
    customer("000001", "A");
    customer("000002", "B");
    customer("000003", "C");
    XA_cltges& f = open();
    modify(f, "000001");
    EXPECT_TRUE(f.findChild<ui::Label*>("DBGrid1Caption")->isHidden());   // the list's caption goes with it
    f.cmdprecedent_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000001");
    f.cmdsuivant_Click();
    EXPECT_EQ(f.Txtnom->Text(), "B");
    f.cmdsuivant_Click();
    f.cmdsuivant_Click();
    // The second press at the end changes nothing: the card stays on 000003, still in change mode.
    EXPECT_EQ(f.Txtcod->Text(), "000003");
    EXPECT_EQ(gl_modif_clt, vbTrue);
    // a customer outside the list: both land on the last one
    f.Txtcod->setText("000009");
    f.cmdprecedent_Click();
    EXPECT_EQ(f.Txtcod->Text(), "000003");
}

// The list with its selection and choice frames, and the card in add and in
// change mode, with and without the standard order and the history over it,
// fit the window at 1366 by 768 in every edition: no control is below the fold.
TEST_F(CustomerScreen, ListAndCardFitTheWindowInEveryEdition) {
    for (const char* edition : program_tests::kEditions) {
        SCOPED_TRACE(edition);
        if (QLatin1String(edition) == QLatin1String("GV")) setUpGv();
        else setEdition(edition);
        db_->execute("delete from strclient");
        customer("000001", "A");
        XA_cltges& f = open();
        // The form must really be shown, since isVisible() is false for the children of a hidden
        // window and the layout would not be settled.
        f.show();
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "list"));
        // Kept to compare at the end: a card that made the window grow would fit without scrolling
        // and still be wrong.
        const QSize size = f.size();
        // The standard order as its button shows it (GV), or as shown from
        // code in the editions that have no button for it.
        const auto withStandardOrder = [&](const char* when) {
            // Both ways lead to the same visible grid, so the fit is measured with it in every
            // edition.
            if (f.cmdtypcde->isVisible()) f.cmdtypcde->click();
            else f.DBGrid17->setVisible(true);
            processEvents();
            EXPECT_TRUE(f.DBGrid17->isVisible());
            EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, when));
            f.DBGrid17->setVisible(false);
            f.cmdhisto->click();
            processEvents();
            EXPECT_TRUE(f.DBGrid5->isVisible());
            EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "history"));
            f.cmdhisto->click();
            processEvents();
        };
        f.cmdajout->click();
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "add"));
        withStandardOrder("add with the standard order");
        f.cmdAnnule->click();
        modify(f, "000001");
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "change"));
        withStandardOrder("change with the standard order");
        f.cmdAnnule->click();
        processEvents();
        // Opening and closing the card in both modes must leave the window at its first size.
        EXPECT_EQ(f.size(), size);
        ui::forms::unload(&f);
        processEvents();
    }
}

// The history (every edition, the garage ones first) and the standard order
// (GV) lie over the card, inside it whatever its width, and leave the card's
// buttons in view so that the same button hides them again.
TEST_F(CustomerScreen, HistoryAndStandardOrderLieOverTheCardAndFollowItsWidth) {
    // GV is the one edition here that also opens the standard order; the others check the history
    // alone.
    for (const char* edition : {"OZ", "OJ", "GV", "XA"}) {
        SCOPED_TRACE(edition);
        if (QLatin1String(edition) == QLatin1String("GV")) setUpGv();
        else setEdition(edition);
        db_->execute("delete from strclient");
        customer("000001", "A", {{"clt_tour1", "Lundi"}});
        XA_cltges& f = open();
        f.show();
        modify(f, "000001");
        f.cmdhisto->click();
        if (QLatin1String(edition) == QLatin1String("GV")) f.cmdtypcde->click();
        // The window as it opens, then as narrow and as low as its content allows.
        const QSize least = f.findChild<QScrollArea*>("contentScroll")->widget()->minimumSizeHint();
        // Width and height are brought to their minimum one at a time, so a failure tells which
        // direction the overlay does not follow.
        for (const QSize window : {QSize(1340, 720), QSize(least.width(), 720), QSize(1340, least.height())}) {
            f.resize(window);
            processEvents();
            ASSERT_FALSE(f.DBGrid5->isHidden());
            // Being a child of the card puts the grid's geometry in the card's coordinates, which
            // the comparisons with card.rect() depend on.
            EXPECT_EQ(f.DBGrid5->parentWidget(), f.Frame100);
            const QRect card = f.Frame100->rect(), buttons = f.cmdhisto->parentWidget()->geometry();
            const QRect history = f.DBGrid5->geometry();
            EXPECT_TRUE(card.contains(history)) << window.width();
            // as wide as the card's columns, from the top of the card down to its buttons
            EXPECT_EQ(history.left(), buttons.left());
            EXPECT_EQ(history.right(), buttons.right());
            EXPECT_LT(history.bottom(), buttons.top());
            EXPECT_GT(history.height(), card.height() * 3 / 4);
            // inside the window
            const QRect inWindow(f.DBGrid5->mapTo(&f, QPoint(0, 0)), history.size());
            EXPECT_TRUE(f.rect().contains(inWindow));
            // the button under the grid is still the one a click reaches
            const QPoint centre = f.cmdhisto->mapTo(f.Frame100, f.cmdhisto->rect().center());
            // childAt() returns the topmost visible child at the point, so a grid lying over the
            // button would be returned in its place.
            EXPECT_EQ(f.Frame100->childAt(centre), f.cmdhisto);
            if (f.DBGrid17->isHidden()) continue;
            // The standard order over the two right-hand columns, its title above it.
            const QRect lines = f.DBGrid17->geometry();
            auto* caption = f.findChild<ui::Label*>("DBGrid17Caption");
            EXPECT_TRUE(card.contains(lines));
            EXPECT_EQ(lines.right(), history.right());
            EXPECT_GT(lines.width(), card.width() / 3);
            EXPECT_LT(lines.bottom(), buttons.top());
            EXPECT_LE(caption->geometry().bottom(), lines.top());
            // Frame9 marks where the right-hand columns start, so the grid has to line up with it
            // at every window size.
            EXPECT_EQ(lines.left(), f.Frame9->geometry().left());
        }
        f.cmdhisto->click();
        EXPECT_TRUE(f.DBGrid5->isHidden());
        ui::forms::unload(&f);
        processEvents();
    }
}

// The documents of a customer are in a folder per year under the root in gl_chemin_doc. The test
// follows the folder choice, the file list and the opening of a file.
TEST_F(CustomerScreen, IrDocumentsFolderByYearAndOpening) {
    setEdition("IR");
    // Replaces the date set in SetUp() before the form is loaded, so that the screen opens on the
    // year 2014 prepared below.
    vb::setToday(QDate(2014, 6, 1));
    const QString root = appDir() + "/docs/";
    gl_chemin_doc = root;
    // The inner folder is there to show that the list names files and leaves folders out.
    QDir().mkpath(root + "DUPONT/2014/sub");
    QDir().mkpath(root + "DUPONT/2015");
    for (const char* name : {"DUPONT/2014/b.pdf", "DUPONT/2014/a.txt", "DUPONT/2015/c.doc"}) {
        QFile file(root + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    customer("000001", "A", {{"clt_chemin", "DUPONT"}});
    XA_cltges& f = open();
    EXPECT_TRUE(f.Option14[3]->isChecked());
    EXPECT_EQ(f.chemin_ir_an, "2014");
    modify(f, "000001");
    // b.pdf was created before a.txt, so this order shows that the files are sorted by name.
    EXPECT_EQ(column(f.DBGrid2, 0), (QStringList{"a.txt", "b.pdf"}));
    f.Option14[4]->setValue(true);
    EXPECT_EQ(column(f.DBGrid2, 0), (QStringList{"c.doc"}));
    f.txtchemin->setText("");
    f.txtchemin_LostFocus();
    EXPECT_EQ(lastMessage(), "Aucun dossier prévu pour les documents de ce client !!!");
    // An empty folder name must empty the grid as well; otherwise the files of the previous folder
    // would still be offered.
    EXPECT_EQ(f.DBGrid2->rowCount(), 0);

    f.txtchemin->setText("dupont");   // the folder name typed in another case
    f.Option14[3]->setValue(true);
    EXPECT_EQ(column(f.DBGrid2, 0), (QStringList{"a.txt", "b.pdf"}));
    f.txtchemin->setText("DUPONT");
    f.txtchemin_LostFocus();
    QString opened;
    // Takes the place of the real opening of a file and records the path, so no outside program is
    // started.
    os::setOpenHandler([&](const QString& path) { opened = path; return true; });
    f.DBGrid2->setRow(1);
    clearMessages();
    answer({ui::vbNo});
    f.DBGrid2_DblClick();
    // The refusal is tried first, while opened is still empty, so a call made without consent
    // shows.
    EXPECT_TRUE(opened.isEmpty());
    answer({ui::vbYes});
    f.DBGrid2_DblClick();
    EXPECT_EQ(messages().front().prompt, "Voulez-vous visualiser b.pdf ? ");
    // Both sides are brought to the same separators, because the form and the test may write the
    // path differently.
    EXPECT_EQ(os::nativePath(opened), os::nativePath(root + "DUPONT/2014/b.pdf"));
    const auto line = os::readFirstLine("c:\\atraiter.txt");
    ASSERT_TRUE(line.has_value());
    // The chosen path is also written as the first line of a text file, with backslashes after the
    // root.
    EXPECT_EQ(*line, root + "DUPONT\\2014\\b.pdf");
    // no documents root: nothing of another folder is offered
    gl_chemin_doc.clear();
    f.txtchemin_LostFocus();
    EXPECT_EQ(f.DBGrid2->rowCount(), 0);
}

// Each box of the card is saved into its own column and shown from it again:
// a box swapped with another, or left out of the save, fails here.
TEST_F(CustomerScreen, EveryBoxOfTheCardKeepsItsOwnColumn) {
    XA_cltges& f = open();
    f.cmdajout_Click();
    // The values differ from one another, so that two swapped boxes cannot pass. A new box on the
    // card needs a line here with its column and a value of its own.
    const struct {
        ui::TextBox* box;
        const char* column;
        const char* value;
    } boxes[] = {
        {f.Txtint, "clt_int", "SARL"},          {f.Txtnom, "clt_nom", "NOM"},          {f.Txtresp, "clt_resp", "RESP"},
        {f.Txtnic, "clt_nic", "FR12345678901"}, {f.Txtad1, "clt_ad1", "AD1"},          {f.Txtad2, "clt_ad2", "AD2"},
        {f.Txtad3, "clt_ad3", "AD3"},           {f.Txtcp, "clt_cp", "29200"},          {f.Txtvil, "clt_vil", "BREST"},
        {f.Txtfax, "clt_fax", "FAX1"},          {f.Txttel, "clt_tel", "TEL1"},         {f.Txtfax2, "clt_fax2", "FAX2"},
        {f.Txttel2, "clt_tel2", "TEL2"},        {f.Txtmail, "clt_mail", "a@b.fr"},     {f.Txtadf1, "clt_adf1", "ADF1"},
        {f.Txtadf2, "clt_adf2", "ADF2"},        {f.Txtadf3, "clt_adf3", "ADF3"},       {f.Txtcpf, "clt_cpf", "29000"},
        {f.Txtvilf, "clt_vilf", "QUIMPER"},     {f.Txtadl1, "clt_adl1", "ADL1"},       {f.Txtadl2, "clt_adl2", "ADL2"},
        {f.Txtadl3, "clt_adl3", "ADL3"},        {f.Txtcpl, "clt_cpl", "56100"},        {f.Txtvill, "clt_vill", "LORIENT"},
        {f.Txtbque, "clt_bque", "30066"},       {f.Txtguic, "clt_guic", "10021"},      {f.Txtncpt, "clt_ncpt", "00012345601"},
        {f.Txtrib, "clt_rib", "77"},            {f.Txtdom, "clt_dom", "CIC BREST"},    {f.txtenc, "clt_enc", "1500"},
        {f.Txtrem, "clt_rem", "7,5"},           {f.txtexem, "clt_exem", "3"},
    };
    for (const auto& b : boxes) b.box->setText(QString::fromUtf8(b.value));
    f.txtmemo->setText("MEMO");
    f.cmdValide_Click();
    ASSERT_EQ(lastMessage(), "Modification effectuée");
    const QString code = f.Txtcod->Text();
    // vb::Str writes numbers with the decimal comma, so the stored 7.5 compares equal to the typed
    // "7,5".
    for (const auto& b : boxes)
        EXPECT_EQ(vb::Str(field(code, b.column)), QString::fromUtf8(b.value)) << b.column;
    EXPECT_EQ(field(code, "clt_memo"), "MEMO");
    f.cmdAnnule_Click();
    modify(f, code);
    for (const auto& b : boxes)
        if (b.box != f.Txtrem) { EXPECT_EQ(b.box->Text(), QString::fromUtf8(b.value)) << b.column; }
    // The discount is the one box that does not show what was typed, since it is reformatted: 7,5
    // comes back as 07,50.
    EXPECT_EQ(f.Txtrem->Text(), "07,50");
    EXPECT_EQ(f.txtmemo->Text(), "MEMO");
}

} // namespace
