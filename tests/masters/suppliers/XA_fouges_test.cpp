/*
 * Tests the supplier list and card through the loaded form, from narrowing and sorting to adding,
 * modifying, deleting, exporting and printing, plus the extra functions of the IR and TL editions.
 * Rows are written straight to strfournis, both to prepare a list before the form opens and to
 * play another workstation while a card is open. The edition, the global folder and the tables
 * have to be set before open(), since the form reads them while loading. Questions are answered by
 * queuing the reply before the handler is called.
 */
#include "masters/suppliers/XA_fouges.h"

#include "data/catalogue.h"
#include "data/textforms.h"
#include "masters/suppliers/forms.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>

namespace {

class SupplierScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::suppliers::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        vb::setToday(QDate(2026, 5, 4));
    }
    void supplier(const QString& code, const QString& name, const QVariantMap& extra = {}) {
        // Code and name are set after extra is copied, so they win over the same keys given there.
        QVariantMap row = extra;
        row["fou_cod"] = code;
        row["fou_nom"] = name;
        testing_support::addRow(*db_, "strfournis", row);
    }
    XA_fouges& open() {
        auto* f = static_cast<XA_fouges*>(ui::forms::load("XA_fouges"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    QStringList column(const ui::DataGrid* g, int col) { return testing_support::gridColumn(g, col); }
    QVariant field(const QString& code, const QString& name) {
        return db_->scalar("select " + name + " from strfournis where fou_cod = ?", {code});
    }
    void modify(XA_fouges& f, const QString& code) {
        const int row = column(f.DBGrid1, 0).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        f.DBGrid1->setRow(row);
        f.cmdmodifier_Click();
    }
    db::DatabasePtr db_;
};

TEST_F(SupplierScreen, OpensOnEverySupplierInCodeOrderAndNarrowsOnTheFrame) {
    supplier("000002", "BETA", {{"fou_vil", "LYON"}});
    supplier("000001", "L'ALPHA");
    supplier("000010", "GAMMA SA");
    supplier("ZZ", "HORS TRANCHE");
    XA_fouges& f = open();
    EXPECT_EQ(f.caption(), "Zarezoz des fournisseurs");
    // Without a chosen bound the grid still runs from 000000 to 999999, compared as text. ZZ sorts
    // after 999999 and is left out.
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001", "000002", "000010"}));
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_TRUE(f.cmdfou->isHidden());
    EXPECT_EQ(f.Combo10->List(0), "999999 # Tous les fournisseurs");
    EXPECT_EQ(f.Combo10->List(1), "000002 # BETA # LYON");   // by name
    // The row for all suppliers plus four: ZZ can be picked here even though the grid leaves it
    // out.
    EXPECT_EQ(f.Combo10->count(), 5);

    // The typed 2 is completed to 000002 before it is compared, so 000001 falls out and 000010
    // stays.
    f.selcodd->setText("2");
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002", "000010"}));
    EXPECT_EQ(f.Combo10->ListIndex(), 0);
    f.selcodd->setText("");
    f.selnomd->setText("L'");   // a quote reaches the database as a value
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001"}));
    f.selnomd->setText("");
    // Only the first five letters of each name are compared: BETA and GAMMA pass, L'ALP does not.
    f.selnomf->setText("GAMMA");   // the first letters of a longer name: inside the range
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002", "000010"}));
    f.selnomf->setText("");
    f.Combo13->setListIndex(f.Combo13->findText("000002 # BETA # LYON"));
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000002"}));
    f.Combo13->setListIndex(0);
    f.Option3[1]->setValue(true);
    EXPECT_EQ(column(f.DBGrid1, 1), (QStringList{"BETA", "GAMMA SA", "L'ALPHA"}));
    f.DBGrid1->clickHeading(3);
    EXPECT_TRUE(f.listQuery().sql.endsWith(" Order By fou_vil"));
    // The print ignores the clicked heading and goes back to code order, although the name option
    // is still set.
    EXPECT_TRUE(f.printQuery().sql.endsWith(" Order by fou_cod"));
    // The print statement starts with the very text of the selection, so both cover the same rows
    // and differ only in their order.
    EXPECT_EQ(f.printQuery().sql.left(f.selectionQuery().sql.size()), f.selectionQuery().sql);
}

TEST_F(SupplierScreen, AFailingHandlerIsReportedOnceByTheCentralCatchAndTheScreenGoesOn) {
    supplier("000001", "A");
    XA_fouges& f = open();
    // The grid was filled before the table goes, so there is still a row to select and it is the
    // card's own reading that fails.
    db_->execute("drop table strfournis");
    f.DBGrid1->setRow(0);
    clearMessages();
    f.cmdmodifier->click();   // through the event dispatch, as a user's click
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages().front().prompt.startsWith("L'erreur suivante s'est produite:"));
    // Counting shows that the error is not reported a second time on its way up from the handler.
    int reports = 0;
    for (const ui::ShownMessage& m : messages()) reports += m.prompt.startsWith("L'erreur suivante") ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(ui::forms::isLoaded("XA_fouges"));
    EXPECT_TRUE(f.Frame100->isHidden());   // still on the list
    // The wait pointer must not survive a handler that was cut short.
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
}

TEST_F(SupplierScreen, AddProposesTheNextFreeCodeAndSavesTheCard) {
    supplier("000001", "A");
    supplier("000005", "B");
    XA_fouges& f = open();
    f.Option3[1]->setValue(true);   // sorted by name: the last listed is not the highest
    f.cmdajout_Click();
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(gl_ajout_fic, vbTrue);
    EXPECT_EQ(gl_modif_fic, vbFalse);
    // The proposal is the highest code plus one, 000005 giving 000006, and does not depend on the
    // sort: the gap from 000002 to 000004 is not filled.
    EXPECT_EQ(f.Txtcod->Text(), "000006");
    // A cleared card has one blank in the telephone and an empty contact. Both are stored as they
    // are, which the checks after the save confirm.
    EXPECT_EQ(f.Txttel->Text(), " ");
    EXPECT_EQ(f.Combo2->Text(), "Ce fournisseur n'est pas un client");
    f.Txtnom->setText("NOUVEAU");
    f.cmdValide_Click();
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_EQ(field("000006", "fou_nom").toString(), "NOUVEAU");
    EXPECT_EQ(field("000006", "fou_tel").toString(), " ");
    EXPECT_EQ(field("000006", "fou_resp").toString(), "");
    // back in code order whatever the sort option says
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001", "000005", "000006"}));
}

TEST_F(SupplierScreen, AnExistingCodeIsRefusedAndTheCardKept) {
    supplier("000001", "A");
    XA_fouges& f = open();
    f.cmdajout_Click();
    f.Txtnom->setText("TAPE");
    // The 1 becomes 000001, which is taken. The refusal puts the next free code, 000002, in the
    // field and leaves the name already typed.
    f.Txtcod->setText("1");
    f.Txtcod_LostFocus();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtcod->Text(), "000002");
    EXPECT_EQ(f.Txtnom->Text(), "TAPE");
    // a code typed by hand that another workstation takes meanwhile
    f.Txtcod->setText("000007");
    f.Txtcod_LostFocus();
    // 000007 was free when the field was left, so only the check made during the save can find
    // this row. A code typed by hand is refused and kept in the field, whereas a proposed one
    // gives way to the next free code.
    supplier("000007", "AUTRE");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Ce code existe déjà");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtcod->Text(), "000007");
    EXPECT_EQ(field("000007", "fou_nom").toString(), "AUTRE");
    // the checks of the card
    f.Txtnom->setText("");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), " Nom obligatoire");
    // Code and name are both empty now; the message shows that the code is checked first.
    f.Txtcod->setText("");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), " N° Fournisseur obligatoire");
    // a two-digit code is shown with four zeros; one with a letter as typed
    f.Txtcod->setText("42");
    f.Txtcod_LostFocus();
    EXPECT_EQ(f.Txtcod->Text(), "000042");
    f.Txtcod->setText("B7");
    f.Txtcod_LostFocus();
    EXPECT_EQ(f.Txtcod->Text(), "B7");
}

// The code a new card proposes is taken inside the write: another
// workstation that saved a supplier under it meanwhile keeps its own, and
// the new card goes under the next free code, which the user is told.
TEST_F(SupplierScreen, AProposedCodeTakenMeanwhileGivesWayToTheNextFreeOne) {
    supplier("000001", "A");
    XA_fouges& f = open();
    // The rounds share the table. The first proposes 000002 and saves under 000003; the second
    // then proposes 000004 and saves under 000005. The second also shows that a code proposed
    // after a refusal counts as proposed and not as typed.
    for (const char* proposedBy : {"cmdajout", "Txtcod_LostFocus"}) {
        SCOPED_TRACE(proposedBy);
        f.cmdajout_Click();
        if (QLatin1String(proposedBy) == QLatin1String("Txtcod_LostFocus")) {
            f.Txtcod->setText("1");   // refused: the next free code is proposed
            f.Txtcod_LostFocus();
        }
        const QString proposed = f.Txtcod->Text();
        // The next code is plain arithmetic here because nothing above the proposed one has been
        // stored.
        const QString next = data::code6(proposed.toInt() + 1);
        f.Txtnom->setText("TAPE");
        supplier(proposed, "AUTRE POSTE");   // another workstation meanwhile
        f.cmdValide_Click();
        EXPECT_EQ(lastMessage(), QString("Le code %1 a été pris par un autre poste : le fournisseur est enregistré sous le code %2.")
                                     .arg(proposed, next));
        EXPECT_TRUE(f.Frame100->isHidden());
        EXPECT_EQ(field(proposed, "fou_nom").toString(), "AUTRE POSTE");
        EXPECT_EQ(field(next, "fou_nom").toString(), "TAPE");
        // The code inside the row must follow the move too, not just the message.
        EXPECT_EQ(field(next, "fou_cod").toString(), next);
    }
}

TEST_F(SupplierScreen, ModifyShowsTheRecordAndSavesOnlyWhatIsUnchangedElsewhere) {
    db_->execute("insert into strclient (clt_cod, clt_nom, clt_cp, clt_vil) values ('000012', 'CLIENT', '75000', 'PARIS')");
    // The customer is stored as 12 without zeros. The card shows 000012 and finds the customer
    // under that code.
    supplier("000001", "ACIER", {{"fou_clt", "12"}, {"fou_tel", "0101"}});
    supplier("000002", "BOIS", {{"fou_clt", "000099"}});
    XA_fouges& f = open();
    modify(f, "000001");
    EXPECT_EQ(gl_modif_fic, vbTrue);
    // The code identifies the row being modified, so it cannot be edited on this card.
    EXPECT_FALSE(f.Txtcod->isEnabled());
    EXPECT_EQ(f.Txtclt->Text(), "000012");
    EXPECT_EQ(f.Combo2->Text(), "000012 # CLIENT # 75000 PARIS");
    EXPECT_EQ(f.Txtcp->Text(), " ");   // Null shows as the cleared card
    f.Txtnom->setText("ACIER D'EST");
    // Leaving the field turns the apostrophe into a blank, and that form of the name is what gets
    // stored.
    f.Txtnom_LostFocus();
    EXPECT_EQ(f.Txtnom->Text(), "ACIER D EST");
    // The first row means no customer: it empties the code field, and the save then clears
    // fou_clt.
    f.Combo2->setListIndex(0);
    EXPECT_EQ(f.Txtclt->Text(), "");
    f.cmdValide_Click();
    EXPECT_EQ(field("000001", "fou_nom").toString(), "ACIER D EST");
    EXPECT_EQ(field("000001", "fou_clt").toString(), "");

    // an unknown customer shows the last row and is kept when the card is saved
    modify(f, "000002");
    EXPECT_EQ(f.Combo2->Text(), "Ce client est inconnu");
    f.Combo2_LostFocus();
    EXPECT_EQ(f.Txtclt->Text(), "000099");

    // another workstation changes the row while the card is open: nothing is overwritten
    db_->execute("update strfournis set fou_tel = '0909' where fou_cod = '000002'");
    f.Txtnom->setText("MOI");
    // The card was read with an empty telephone and the row now holds 0909. The save is refused
    // although the user changed only the name, so neither value of the other workstation is lost.
    f.cmdValide_Click();
    EXPECT_TRUE(messages().back().prompt.startsWith("Les données ont été modifiées"));
    EXPECT_EQ(field("000002", "fou_nom").toString(), "BOIS");
    EXPECT_EQ(field("000002", "fou_tel").toString(), "0909");
    f.cmdAnnule_Click();
    EXPECT_TRUE(f.Frame100->isHidden());
}

TEST_F(SupplierScreen, DeleteAsksWithTheCode) {
    supplier("000001", "A");
    supplier("000002", "B");
    XA_fouges& f = open();
    f.DBGrid1->setRow(1);
    // With No, both rows must still be listed. The row is chosen again before the second try, so
    // the test does not rely on the selection surviving the question.
    answer({ui::vbNo});
    f.cmdsupprime_Click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer la fiche : 000002 ? ");
    EXPECT_EQ(column(f.DBGrid1, 0).size(), 2);
    f.DBGrid1->setRow(1);
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(column(f.DBGrid1, 0), (QStringList{"000001"}));
}

TEST_F(SupplierScreen, ExportWritesTheListInItsOrderAndOpensIt) {
    supplier("000001", "B, ET FILS");
    supplier("000002", "A");
    QStringList opened;
    os::setOpenHandler([&](const QString& p) {
        opened << p;
        return true;
    });
    XA_fouges& f = open();
    // Sorting by name puts 000002 first. The file follows the order of the grid, unlike the print,
    // which keeps code order.
    f.DBGrid1->clickHeading(1);
    f.cmdexcel_Click();
    const QString path = dataDir() + "Fournis_20260504.csv";
    EXPECT_EQ(lastMessage(), "FICHIER " + path + "TERMINE");
    // The file is handed to the system exactly once.
    ASSERT_EQ(opened.size(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Code,Nom,Responsable,Adresse1,Adresse2,Adresse3,Adresse4,Ville,Tel,Tel,Fax,Fax\r\n"
                                         "000002,A,,,,,,,,,,\r\n000001,\"B, ET FILS\",,,,,,,,,,\r\n"));
    // an empty list writes nothing
    f.selcodd->setText("5");
    f.cmdexcel_Click();
    EXPECT_EQ(lastMessage(), "Aucun fournisseur à exporter");
}

TEST_F(SupplierScreen, ExportTellsHowManyCharactersWindows1252HasNot) {
    supplier("000001", QString::fromUtf8("ŁÓDŹ"));
    os::setOpenHandler([](const QString&) { return true; });
    XA_fouges& f = open();
    f.cmdexcel_Click();
    const QString path = dataDir() + "Fournis_20260504.csv";
    // Ó is in Windows-1252; Ł and Ź are not
    EXPECT_EQ(lastMessage(), "FICHIER " + path + "TERMINE\r\n" + os::replacedCharactersNote(2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each character without an equivalent becomes one question mark, and Ó is the byte D3. The
    // literal is split because the D that follows would otherwise be read as another digit of the
    // hexadecimal escape.
    EXPECT_TRUE(file.readAll().contains(QByteArray("000001,?\xD3" "D?,")));
}

TEST_F(SupplierScreen, PrintListsTheSelectionThenClosesAndACancelPrintsNothing) {
    gl_spe_nom = "MA SOCIETE";
    supplier("000001", "A");
    supplier("000002", "B");
    XA_fouges& f = open();
    f.selcodd->setText("2");
    f.CmdImp_Click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_fouges"));
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printer().last().contains("000002 B"));
    EXPECT_FALSE(printer().last().contains("000001 A"));
    // The printer is portrait again once the list is done, so the orientation used for the list
    // does not carry over to the next document.
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);

    // Returning false plays the user cancelling the printer dialog. The form closes just the same,
    // but the number of documents stays at one.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    open().CmdImp_Click();
    processEvents();
    // The empty script takes the cancelling one away again.
    shell::setPrinterDialogScript({});
    EXPECT_FALSE(ui::forms::isLoaded("XA_fouges"));
    EXPECT_EQ(printer().documents().size(), 1u);
}

TEST_F(SupplierScreen, IrEditionAddsItsFieldsOnceAndListsTheSupplierDocuments) {
    setEdition("IR");
    // a file of an older version, without the export flag
    db_->execute("drop table strfournis");
    db_->execute("create table strfournis (fou_cod varchar(6) primary key, fou_nom varchar(50), fou_resp varchar(30), "
                 "fou_ad1 varchar(30), fou_ad2 varchar(30), fou_ad3 varchar(30), fou_cp varchar(5), fou_vil varchar(30), "
                 "fou_tel varchar(15), fou_fax varchar(15), fou_tel2 varchar(15), fou_fax2 varchar(15), "
                 "fou_mail varchar(50), fou_clt varchar(6), fou_memo longtext, fou_port varchar(30), "
                 "fou_reglt varchar(50), fou_chemin varchar(50))");
    supplier("000001", "ACIER", {{"fou_chemin", "acier"}});
    const QString root = appDir() + "/docs/";
    // The subfolder is there to show that only files are listed: the grid must hold the two files
    // and not sub.
    QDir().mkpath(root + "acier/sub");
    for (const char* n : {"b.pdf", "a.txt"}) {
        QFile fl(root + "acier/" + n);
        ASSERT_TRUE(fl.open(QIODevice::WriteOnly));
    }
    gl_chemin_doc = root;
    XA_fouges& f = open();
    // Opening the form added fou_exp to the old table and gave the existing row N.
    EXPECT_EQ(field("000001", "fou_exp").toString(), "N");
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_EQ(f.lblchemin->Caption(), "Enregistrés sous :  " + root);
    modify(f, "000001");
    // The first option stands for N and the second for O, as the save at the end of the test
    // confirms.
    EXPECT_TRUE(f.Option1[0]->isChecked());
    EXPECT_EQ(column(f.DBGrid2, 0), (QStringList{"a.txt", "b.pdf"}));
    // The documents shown are also rows of strdocs in documents.mdb, one for each file.
    EXPECT_EQ(db::Database::open(dataDir() + "documents.mdb")->scalar("select count(*) from strdocs").toInt(), 2);

    QString openedPath;
    os::setOpenHandler([&](const QString& p) {
        openedPath = p;
        return true;
    });
    f.DBGrid2->setRow(1);
    answer({ui::vbYes});
    f.DBGrid2_DblClick();
    EXPECT_EQ(messages().front().prompt, "Voulez-vous visualiser b.pdf ? ");
    // Both sides go through nativePath so that the kind of slash does not matter.
    EXPECT_EQ(os::nativePath(openedPath), os::nativePath(root + "acier/b.pdf"));

    // With no folder name the list reads the root itself, which holds only the folder acier and
    // therefore no file to show.
    f.txtchemin->setText("");
    f.txtchemin_LostFocus();
    EXPECT_EQ(lastMessage(), "Aucun dossier prévu pour les documents de ce client !!!");
    EXPECT_EQ(column(f.DBGrid2, 0), QStringList{});   // the root holds no file

    f.Option1[1]->setChecked(true);
    f.txtchemin->setText("acier2");
    f.cmdValide_Click();
    EXPECT_EQ(field("000001", "fou_exp").toString(), "O");
    EXPECT_EQ(field("000001", "fou_chemin").toString(), "acier2");
}

TEST_F(SupplierScreen, TlEditionCopiesTheListToTheSisterDatabaseAfterAsking) {
    setEdition("TL");
    supplier("000001", "A");
    supplier("000002", "B");
    const QString folder = appDir() + "/pelvane/";
    auto sister = data::openWorkFile(folder + "pelvane.mdb", "pelvane.mdb");
    // This row must disappear: the copy replaces the sister's suppliers and does not add to them.
    sister->execute("insert into strfournis (fou_cod, fou_nom) values ('000077', 'VIEUX')");
    XA_fouges& f = open();
    EXPECT_FALSE(f.cmdfou->isHidden());
    // A new card is left open on purpose, to show at the end that the copy disturbs neither the
    // card nor the add flag.
    f.cmdajout_Click();
    f.cmdfou_Click();   // no CHEMIN.XR
    EXPECT_TRUE(lastMessage().contains("CHEMIN.XR"));
    // The file holds just the folder; the copy finds pelvane.mdb in it.
    writeAppFile("CHEMIN.XR", folder);
    answer({ui::vbNo});
    f.cmdfou_Click();
    // After a No the sister still has only its old supplier.
    EXPECT_EQ(sister->scalar("select count(*) from strfournis").toInt(), 1);
    answer({ui::vbYes});
    f.cmdfou_Click();
    EXPECT_TRUE(messages().back().prompt.startsWith("Nous allons recopier ce fichier dans l'application pelvane"));
    EXPECT_EQ(sister->scalar("select group_concat(fou_cod) from strfournis").toString(), "000001,000002");
    EXPECT_FALSE(f.Frame100->isHidden());   // the card stays as it was
    EXPECT_EQ(gl_ajout_fic, vbTrue);
}

} // namespace
