/*
 * Drives the dealer form directly: a test sets controls or calls handlers, then reads back the
 * grid, the strconcess table, the messages, the CSV file or the recorded print. The fixture fills
 * the tables before the form is loaded, because the lists are expected to hold those rows as soon
 * as it opens. The selection is also kept in the global gl_req_sql, which other screens can write,
 * so one test checks its value and another overwrites it before printing.
 */
#include "masters/suppliers/VK_conges.h"

#include "masters/suppliers/forms.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/printers.h"

#include <QFile>

namespace {

class DealerScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setEdition("VK");
        masters::suppliers::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        // The fixed day goes into the export's name, Concessionnaire_20260504.csv.
        vb::setToday(QDate(2026, 5, 4));
        db_->execute("delete from strtypconc");
        db_->execute("insert into strtypconc (typ_code, typ_type, typ_lib) values ('001', 'AG', 'Agent'), "
                     "('002', 'CO', 'Concession')");
        db_->execute("insert into strclient (clt_cod, clt_nom, clt_vil) values ('000045', 'DUPONT', 'PARIS')");
        // C1 has a known type and customer. C2 points to customer 000099 and C3 to type ZZ,
        // neither of which is added above, so the card has unknown values to show. The doubled
        // quote stores L'ATELIER.
        db_->execute("insert into strconcess (con_cod, con_nom, con_vil, con_typ, con_clt) values "
                     "('C1', 'GARAGE NORD', 'LILLE', 'AG', '000045'), ('C2', 'AUTO SUD', 'NICE', 'CO', '000099'), "
                     "('C3', 'L''ATELIER', 'PAU', 'ZZ', '')");
    }
    VK_conges& open() {
        auto* f = static_cast<VK_conges*>(ui::forms::load("VK_conges"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    QStringList column(const ui::DataGrid* g, int col) { return testing_support::gridColumn(g, col); }
    void modify(VK_conges& f, const QString& code) {
        // A code that is not in the grid gives -1. The ASSERT then leaves this helper only; the
        // calling test goes on.
        const int row = column(f.DBGrid1, 0).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        f.DBGrid1->setRow(row);
        f.cmdmodifier_Click();
    }
    QVariant field(const QString& code, const QString& name) {
        return db_->scalar("select " + name + " from strconcess where con_cod = ?", {code});
    }
    db::DatabasePtr db_;
};

TEST_F(DealerScreen, FiltersByTypeAndBillingCustomerAndKeepsTheSelectionForThePrint) {
    VK_conges& f = open();
    EXPECT_EQ(f.caption(), "Zarezoz des clients");
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(f.Combo10->List(1), "C1 # GARAGE NORD - LILLE");
    EXPECT_EQ(f.Combo12->List(1), "C2 # AUTO SUD # NICE");
    EXPECT_EQ(f.Combo30->List(1), "AG # 001 - Agent");
    EXPECT_EQ(f.Combo80->List(1), "000045 # DUPONT - PARIS");
    EXPECT_EQ(gl_req_sql, "Select * from strconcess Order by con_cod");
    f.Combo30->setListIndex(2);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"C2"}));
    f.Combo30->setListIndex(0);
    f.Combo80->setListIndex(1);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"C1"}));
    f.Combo80->setListIndex(0);
    f.Combo12->setListIndex(1);
    f.selnomd->setText("GARAGE");   // a typed bound puts the list back
    EXPECT_EQ(f.Combo12->ListIndex(), 0);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"C1", "C3"}));
    // Both bounds are now GARAGE and are compared with whole names, so GARAGE NORD lies above the
    // upper one. The supplier list compares only as many letters as the bound has and would keep
    // such a name.
    f.selnomf->setText("GARAGE");   // a longer name sorts after the bound
    EXPECT_EQ(column(f.DBGrid1, 0), QStringList{});
    f.selnomf->setText("");
    f.selnomd->setText("");
    f.Option3[1]->setValue(true);
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"C2", "C1", "C3"}));
    f.DBGrid1->clickHeading(3);
    EXPECT_EQ(column(f.DBGrid1, 3), (QStringList{"LILLE", "NICE", "PAU"}));
    // The heading sorts the grid only: the statement kept for the print is in code order, though
    // the name option is still chosen.
    EXPECT_EQ(gl_req_sql, "Select * from strconcess Order by con_cod");
}

TEST_F(DealerScreen, CardShowsTypeAndCustomerAndStoresTheCodeInUpperCase) {
    VK_conges& f = open();
    modify(f, "C1");
    EXPECT_EQ(f.Combo3->Text(), "AG # 001 - Agent");
    EXPECT_EQ(f.Combo8->Text(), "000045 # DUPONT - PARIS");
    f.cmdAnnule_Click();
    modify(f, "C2");
    EXPECT_EQ(f.Combo8->Text(), "Inconnu - Créer ce client");
    f.cmdAnnule_Click();
    modify(f, "C3");
    EXPECT_EQ(f.Combo3->Text(), "Inconnu - Créer ce code");
    f.Combo3_LostFocus();
    EXPECT_EQ(f.txttyp->Text(), "ZZ");   // the last row leaves the code as it was
    f.Combo3->setListIndex(1);
    EXPECT_EQ(f.txttyp->Text(), "CO");
    f.cmdValide_Click();
    EXPECT_EQ(field("C3", "con_typ").toString(), "CO");

    f.cmdajout_Click();
    EXPECT_EQ(gl_ajout_clt, vbTrue);
    EXPECT_EQ(f.Combo3->Text(), "");
    f.Txtcod->setText("c1");
    // The check ignores case: c1 collides with the stored C1, and the card stays open for another
    // code.
    f.Txtcod_LostFocus();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_FALSE(f.Frame100->isHidden());
    f.Txtcod->setText("c9");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), " Nom obligatoire");
    f.Txtnom->setText("NEUF");
    f.cmdValide_Click();
    EXPECT_EQ(field("C9", "con_nom").toString(), "NEUF");
    EXPECT_EQ(field("C9", "con_typ").toString(), "");   // nothing chosen, nothing stored
    EXPECT_TRUE(f.Frame100->isHidden());

    f.DBGrid1->setRow(column(f.DBGrid1, 0).indexOf("C9"));
    // The answer is queued first because the handler asks its question before it returns.
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer le concessionnaire C9 ? ");
    EXPECT_EQ(db_->scalar("select count(*) from strconcess where con_cod = 'C9'").toInt(), 0);
}

TEST_F(DealerScreen, ExportAndPrintFollowTheSelection) {
    gl_spe_nom = "SOC";
    os::setOpenHandler([](const QString&) { return true; });
    VK_conges& f = open();
    // A lower bound alone: C2 and C3 stay, C1 must be missing from both the file and the print.
    f.selcodd->setText("C2");
    f.cmdexcel_Click();
    QFile file(dataDir() + "Concessionnaire_20260504.csv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Code,Nom,Responsable,Adresse1,Adresse2,Adresse3,Adresse4,Ville,Tel,Tel,Fax,Fax,"
                                         "type,client\r\nC2,AUTO SUD,,,,,,NICE,,,,,CO,000099\r\n"
                                         "C3,L'ATELIER,,,,,,PAU,,,,,ZZ,\r\n"));
    gl_req_sql = "select * from strclient";   // another screen's selection since
    f.CmdImp_Click();
    // The form is unloaded once the pending events have run, so f is not used after this line.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("VK_conges"));
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printer().last().contains("LISTE DES CONCESSIONNAIRES"));
    EXPECT_TRUE(printer().last().contains("C2 AUTO SUD"));
    EXPECT_FALSE(printer().last().contains("C1 GARAGE NORD"));
}

} // namespace
