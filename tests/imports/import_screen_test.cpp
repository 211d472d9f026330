// The import screens driven by their controls: the steps of VK_import and
// GV_import, the printed reports and their pages.
#include "imports/VK_import.h"

#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace masters::imports;

namespace {

class ImportScreens : public testing_support::AppFixture {
protected:
    void TearDown() override {
        shell::setPrinterDialogScript({});
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    QString writeCsv(const QString& name, const QStringList& lines) {
        const QString folder = dataDir() + "import";
        QDir().mkpath(folder);
        QFile f(folder + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(os::toWindows1252(lines.join("\r\n") + "\r\n"));
        return folder;
    }
    // Step 1 through the picker: the folder, the file, the confirmation.
    void load(ArticleImport& f, const QString& folder, const QString& file) {
        f.Option1[0]->setValue(true);
        f.cmdvalide_choix_Click();
        EXPECT_TRUE(f.Frame1->isVisible());
        f.setDir1Path(folder);
        const auto found = f.File1->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        f.File1->setCurrentItem(found.front());
        f.File1_Click();
        EXPECT_TRUE(f.Frame3->isVisible());
        EXPECT_EQ(f.lbl_bdd_name->Caption(), gl_chemin + "newarticle.mdb");
        f.cmdvalide_integration_Click();
    }
    QStringList prompts() const {
        QStringList out;
        for (const ui::ShownMessage& m : messages()) out << m.prompt;
        return out;
    }
};

QString vk(const QString& ref, const QString& label, const QString& pa, const QString& qte, const QString& type = "5") {
    return QStringList{ref, label, "", "10", pa, qte, "706", "607", "t", type, "", "id"}.join(";") + ";";
}

} // namespace

TEST_F(ImportScreens, MultiDepotStepsOneClickEach) {
    testing_support::addRow(*db::Database::open(gl_chemin + "zendaro.mdb"), "strpartype", {{"num_type", "005"}});
    const QString folder = writeCsv("new.csv", {"ref;libelle;", vk("A1", "Un", "2", "3"), vk("A2", "Deux", "0", "5", "9")});
    VK_import& f = ui::forms::show<VK_import>();
    EXPECT_EQ(f.objectName(), "VK_import");
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Option1[0]->isChecked() || f.Option1[1]->isChecked() || f.Option1[2]->isChecked());
    EXPECT_EQ(f.Option1[2]->text(), "Création des fiches \"Article\"");
    EXPECT_TRUE(f.Option2[0]->isChecked());
    f.cmdvalide_choix_Click();   // no step chosen: nothing
    EXPECT_TRUE(f.Frame2->isVisible());
    // Cancel in the file frame goes back to the choice.
    f.Option1[0]->setValue(true);
    f.cmdvalide_choix_Click();
    f.cmdAnnule_Click();
    EXPECT_TRUE(f.Frame2->isVisible());

    load(f, folder, "new.csv");
    EXPECT_EQ(lastMessage(), "Génération de la base de données terminée.. Vous pouvez lancer les contrôles de cohérence ");
    EXPECT_TRUE(f.Option1[1]->isChecked());
    EXPECT_TRUE(f.Frame2->isVisible());

    // Step 2: the coherence report.
    f.cmdvalide_choix_Click();
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_EQ(lastMessage(), "Contrôles de cohérence terminés - N'oubliez pas de contrôler le rapport imprimé");
    const print::Document& doc = printer().last();
    testing_support::savePdfIfAsked(doc, "VK_import_coherence");
    ASSERT_EQ(doc.pages, 1);
    const auto texts = doc.textsOn(1);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "RAPPORT DE COHERENCE");
    EXPECT_EQ(texts[0].fontName, "Arial Narrow");
    EXPECT_EQ(texts[1].text, "Le code type 009  n'est pas conforme pour la référence A2");
    EXPECT_EQ(texts[1].y, 500);
    EXPECT_EQ(texts[2].text, "Le Prix Achat est = 0 , pour l'entrée entrée en stock - pour la référence A2");
    EXPECT_EQ(texts[2].y, 700);
    EXPECT_EQ(texts[3].text, "Les contrôles de cohérence des références sont terminés");
    EXPECT_EQ(texts[3].y, 1200);
    EXPECT_TRUE(f.Option1[2]->isChecked());

    // Step 3, then a second run refused.
    f.cmdvalide_choix_Click();
    EXPECT_EQ(lastMessage(), "Intégration terminée");
    EXPECT_EQ(gl_col_art, "000");
    f.cmdvalide_choix_Click();
    EXPECT_EQ(lastMessage(), alreadyIntegratedMessage());
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    EXPECT_DOUBLE_EQ(master->scalar("select stk2_art from strarticle where ref_art = 'A1'").toDouble(), 3);

    // The same file loaded again: asked first, naming the day, "Non" the
    // default; Non leaves the integrated load as it is.
    const QString day = QDate::currentDate().toString("dd/MM/yyyy");
    answer({ui::vbNo});
    load(f, folder, "new.csv");
    const ui::ShownMessage& asked = messages().back();
    EXPECT_EQ(asked.prompt, reloadQuestion(f.name_fic, day));
    EXPECT_EQ(asked.style & (ui::vbYesNo | ui::vbDefaultButton2), ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_EQ(openWorkDatabase(gl_chemin)->scalar("select imp_fait from strimport").toString(), "O");
    // Oui loads it; its integration is then the user's choice.
    answer({ui::vbYes});
    load(f, folder, "new.csv");
    EXPECT_EQ(lastMessage(), "Génération de la base de données terminée.. Vous pouvez lancer les contrôles de cohérence ");
    EXPECT_EQ(openWorkDatabase(gl_chemin)->scalar("select imp_fait from strimport").toString(), "N");
}

// Step 3 refuses a key longer than the article's field that would hold it
// (a 17-character reference, a 17-character stock reference) in one plain
// sentence: no error number, nothing created, no stock booked.
TEST_F(ImportScreens, AKeyTooLongForItsFieldRefusesStepThreePlainly) {
    testing_support::addRow(*db::Database::open(gl_chemin + "zendaro.mdb"), "strpartype", {{"num_type", "005"}});
    const struct {
        QString line;
        QString told;
    } cases[] = {
        {vk("ABCDEFGHIJKLMNOPQ", "Trop long", "2", "3"),
         "La référence ABCDEFGHIJKLMNOPQ dépasse 13 caractères (référence ABCDEFGHIJKLMNOPQ) : aucune fiche n'a été créée ni "
         "mise à jour. Corrigez le fichier, chargez-le de nouveau (étape 1), puis relancez la mise à jour des fiches."},
        {QStringList{"STK1", "Stock long", "", "10", "2", "3", "706", "607", "t", "5", "", "QRSTUVWXYZABCDEFG"}.join(";") + ";",
         "La référence de stock QRSTUVWXYZABCDEFG dépasse 13 caractères (référence STK1) : aucune fiche n'a été créée ni "
         "mise à jour. Corrigez le fichier, chargez-le de nouveau (étape 1), puis relancez la mise à jour des fiches."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QString folder = writeCsv("long.csv", {"ref;libelle;", vk("A1", "Un", "2", "3"), c.line});
        VK_import& f = ui::forms::show<VK_import>();
        answer({ui::vbYes});
        load(f, folder, "long.csv");
        f.Option1[2]->setValue(true);
        clearMessages();
        f.cmdvalide_choix_Click();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(lastMessage(), c.told);
        EXPECT_FALSE(lastMessage().contains("Numéro d'erreur"));
        EXPECT_EQ(messages().back().style, ui::vbOKOnly + ui::vbExclamation);
        auto master = db::Database::open(gl_chemin + "zendaro.mdb");
        EXPECT_EQ(master->scalar("select count(*) from strarticle where ref_art in ('A1', 'STK1')").toInt(), 0);
        EXPECT_EQ(db::Database::open(gl_chemin + "stocks.mdb")->scalar("select count(*) from strmvtstk").toInt(), 0);
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(ImportScreens, AFileOfAnotherSeparatorIsRefusedWithItsReason) {
    const QString folder = dataDir() + "import";
    QDir().mkpath(folder);
    QFile csv(folder + "/comma.csv");
    csv.open(QIODevice::WriteOnly);
    csv.write("ref,libelle,oe\nA1,Un,\n");
    csv.close();
    VK_import& f = ui::forms::show<VK_import>();
    load(f, folder, "comma.csv");
    EXPECT_TRUE(lastMessage().contains("n'utilise pas le point-virgule (;) comme séparateur")) << lastMessage().toStdString();
    EXPECT_TRUE(f.Frame2->isVisible());
}

TEST_F(ImportScreens, ARefusedLineNamesItsReferenceAndEndsTheRun) {
    const QString folder = writeCsv("bad.csv", {"ref;libelle;", vk("A1", "Un", "2", "3"), "B7;Sans fin"});
    VK_import& f = ui::forms::show<VK_import>();
    load(f, folder, "bad.csv");
    EXPECT_EQ(lastMessage(), "Veuillez modifier la référence :  B7  puis relancer le traitement");
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_FALSE(f.Frame3->isVisible());
    EXPECT_EQ(openWorkDatabase(gl_chemin)->scalar("select count(*) from strnewarticle").toInt(), 0);
}

TEST_F(ImportScreens, CoherenceReportPagesAndItsFailures) {
    // 70 lines: 69 on the first page, the 70th at 500 on the second.
    QStringList lines{"ref;libelle;"};
    for (int i = 0; i < 70; ++i) lines << vk(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), "L", "1", "0", "");
    const QString folder = writeCsv("many.csv", lines);
    VK_import& f = ui::forms::show<VK_import>();
    load(f, folder, "many.csv");
    f.cmdvalide_choix_Click();
    const print::Document& doc = printer().last();
    ASSERT_EQ(doc.pages, 2);
    EXPECT_EQ(doc.textsOn(1).size(), 70u);   // header and 69 lines
    EXPECT_EQ(doc.textsOn(1).back().y, 14100);
    EXPECT_EQ(doc.textsOn(2)[0].text, "RAPPORT DE COHERENCE");
    EXPECT_EQ(doc.textsOn(2)[1].y, 500);
    EXPECT_EQ(doc.textsOn(2)[2].y, 1000);   // the closing line, 500 below

    // A cancelled printer dialog: the message, and the screen closes.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    f.Option1[1]->setValue(true);
    f.cmdvalide_choix_Click();
    EXPECT_EQ(lastMessage(), "Problème d'édition du rapport - relancer le traitement");
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("VK_import"));
}

TEST_F(ImportScreens, BeverageUpdatePrintsItsReportFromTheOpening) {
    auto master = db::Database::open(gl_chemin + "zendaro.mdb");
    testing_support::addRow(*master, "strarticle", {{"ref_art", "V1"}, {"col_art", "000"}, {"dpr_eur", 10.5}});
    const QString folder = writeCsv("gv.csv", {"ref;lib;prix", "V1;Vin;12,75", "NONE;Rien;3"});
    GV_import& f = ui::forms::show<GV_import>();
    EXPECT_EQ(f.Frame4->title(), "Zone à importer dans la fiche");
    EXPECT_EQ(f.Option2.size(), 1u);
    EXPECT_TRUE(f.Option2[0]->isChecked());
    EXPECT_EQ(printer().current().texts.size(), 1u);   // the header, job still open
    load(f, folder, "gv.csv");
    EXPECT_TRUE(f.Option1[2]->isChecked());
    // Step 2 chosen: its message, then the update in the same click.
    f.Option1[1]->setValue(true);
    clearMessages();
    f.cmdvalide_choix_Click();
    EXPECT_EQ(prompts(), QStringList({"Contrôles de cohérence terminés - N'oubliez pas de contrôler le rapport imprimé",
                                      "Intégration terminée"}));
    EXPECT_DOUBLE_EQ(master->scalar("select dpr_eur from strarticle where ref_art = 'V1'").toDouble(), 12.75);
    EXPECT_DOUBLE_EQ(master->scalar("select ta20_art from strarticle where ref_art = 'V1'").toDouble(), 10.5);
    const print::Document& doc = printer().last();
    testing_support::savePdfIfAsked(doc, "GV_import_integration");
    ASSERT_EQ(doc.texts.size(), 2u);
    EXPECT_EQ(doc.texts[0].text, "Intégration Article");
    EXPECT_EQ(doc.texts[1].text, missingReferenceLine("NONE"));
    EXPECT_EQ(doc.texts[1].y, 500);
}

TEST_F(ImportScreens, BeverageScreenClosesWhenThePrinterIsRefused) {
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    ui::forms::show<GV_import>();
    EXPECT_EQ(lastMessage(), "Problème d'édition du rapport - relancer le traitement");
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("GV_import"));
}

// The sub-options keep their own selection whatever step is chosen: a lone
// option in the inner frame is no member of the steps' choice.
TEST_F(ImportScreens, TheSubOptionsStaySelectedWhenAStepIsChosen) {
    for (const bool beverage : {false, true}) {
        SCOPED_TRACE(beverage ? "GV" : "VK");
        ArticleImport& f = beverage ? static_cast<ArticleImport&>(ui::forms::show<GV_import>())
                                    : static_cast<ArticleImport&>(ui::forms::show<VK_import>());
        ui::OptionButton* chosen = f.Option2.back();
        chosen->click();
        for (int step = 0; step < 3; ++step) {
            f.Option1[size_t(step)]->click();
            EXPECT_TRUE(f.Option1[size_t(step)]->isChecked());
            EXPECT_TRUE(chosen->isChecked()) << "step " << step + 1;
        }
        chosen->click();   // clicked again: stays selected
        EXPECT_TRUE(chosen->isChecked());
        ui::forms::unloadAll();
        processEvents();
    }
}

// A file saved while the screen is open is listed when the file frame is
// shown again, and when the shown folder is opened in the folder list.
TEST_F(ImportScreens, AFileSavedMeanwhileIsListed) {
    const QString folder = writeCsv("first.csv", {"ref;libelle;", vk("A1", "Un", "2", "3")});
    VK_import& f = ui::forms::show<VK_import>();
    f.Option1[0]->setValue(true);
    f.cmdvalide_choix_Click();
    f.setDir1Path(folder);
    EXPECT_EQ(f.File1->count(), 1);
    f.cmdAnnule_Click();
    writeCsv("second.csv", {"ref;libelle;", vk("A2", "Deux", "2", "3")});
    f.cmdvalide_choix_Click();
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_EQ(f.File1->findItems("second.csv", Qt::MatchExactly).size(), 1);
    writeCsv("third.csv", {"ref;libelle;", vk("A3", "Trois", "2", "3")});
    f.Dir1->setCurrentRow(0);
    f.Dir1_Click();
    EXPECT_EQ(f.File1->findItems("third.csv", Qt::MatchExactly).size(), 1);
    EXPECT_EQ(f.File1->count(), 3);
}

// Another workstation loads its file between this screen's load and its last
// step: the step says so and writes nothing ("Intégration terminée" would
// tell of a file never integrated).
TEST_F(ImportScreens, AnotherWorkstationsLoadIsNeverIntegratedInstead) {
    const QString folder = writeCsv("mine.csv", {"ref;libelle;", vk("MINE", "Un", "2", "3")});
    VK_import& f = ui::forms::show<VK_import>();
    load(f, folder, "mine.csv");
    ASSERT_TRUE(f.Option1[1]->isChecked());
    const QByteArray theirs = os::toWindows1252(QStringList{"ref;libelle;", vk("THEIRS", "Deux", "2", "3")}.join("\r\n"));
    ASSERT_TRUE(loadImportFile(*openWorkDatabase(gl_chemin), multiDepotImport(), theirs, LabelRule::Check, "d:\\theirs.csv")
                    .fileRefusal.isEmpty());
    // The coherence report is not printed on the other file's rows either.
    clearMessages();
    const size_t printed = printer().documents().size();
    f.cmdvalide_choix_Click();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().front().contains("d:\\theirs.csv")) << prompts().front().toStdString();
    EXPECT_EQ(printer().documents().size(), printed);
    EXPECT_TRUE(f.Frame2->isVisible());   // back to the choice, the load selected
    EXPECT_TRUE(f.Option1[0]->isChecked());
    clearMessages();
    f.Option1[2]->setValue(true);
    f.cmdvalide_choix_Click();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().front().contains("d:\\theirs.csv")) << prompts().front().toStdString();
    EXPECT_NE(prompts().front(), "Intégration terminée");
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_EQ(db::Database::open(gl_chemin + "zendaro.mdb")->scalar("select count(*) from strarticle").toInt(), 0);
}

// The beverage screen closed before any step: the report begun at its
// opening is abandoned, never printed at the top of the next print.
TEST_F(ImportScreens, AReportBegunAtOpeningEndsWithTheScreen) {
    GV_import& f = ui::forms::show<GV_import>();
    ASSERT_EQ(printer().current().texts.size(), 1u);   // the header, job open
    const size_t printed = printer().documents().size();
    ui::forms::unload(&f);
    processEvents();
    EXPECT_EQ(printer().documents().size(), printed);   // nothing sent
    print::PrintSurface& p = print::Printer();
    p.printAt(100, 100, "Autre impression");
    ASSERT_TRUE(p.endDoc());
    EXPECT_FALSE(printer().last().contains("Intégration Article"));
    EXPECT_TRUE(printer().last().contains("Autre impression"));
}
