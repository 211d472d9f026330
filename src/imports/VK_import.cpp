// The article import screen: its frames, the file picker and the three steps.
#include "imports/VK_import.h"

#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/folder_lists.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

using namespace masters::imports;

namespace {

const QString kReportProblem = QStringLiteral("Problème d'édition du rapport - relancer le traitement");
// Shown by the coherence step and by the last step when strnewarticle holds no row.
const QString kEmpty = QStringLiteral("La base de données est vide");

// A failure of a step, told plainly with the import's files.
void showImportFailure(const std::exception& e) {
    ShowPlainFailure(e,
                     {shell::dataFile(QStringLiteral("newarticle.mdb")), shell::dataFile(QStringLiteral("zendaro.mdb")),
                      shell::dataFile(QStringLiteral("stocks.mdb"))},
                     QStringLiteral("relancez l'étape."));
}
const QString kDone = QStringLiteral("Intégration terminée");
const QString kCoherenceDone =
    QStringLiteral("Contrôles de cohérence terminés - N'oubliez pas de contrôler le rapport imprimé");

// The extra size is added to the label's current point size, and 0 leaves the size alone. Word
// wrap is turned on in both cases.
void setBold(QLabel* l, qreal larger = 0) {
    QFont f = l->font();
    f.setBold(true);
    if (larger > 0) f.setPointSizeF(f.pointSizeF() + larger);
    l->setFont(f);
    l->setWordWrap(true);
}

} // namespace

// Describes the whole screen as a table of items, each with its container and its handler, which
// build() turns into controls. The profile is kept by reference and must outlive the screen;
// multiDepotImport and beverageImport return static objects, which do.
ArticleImport::ArticleImport(const ImportProfile& profile) : profile_(profile) {
    using namespace ui::layout;
    using S = ArticleImport;
    setObjectName(profile.screen);
    setCaption(QStringLiteral("Importation Articles"));
    // clang-format off
    std::vector<Item> items = {
        // name                    member                                                       caption                                   in          place
        {"Label1",                 Label1,                                                      "Intégration et validation des fiches Articles à partir d'un fichier de type newarticle.csv",
                                                                                                                                          "",         down()},
        // The choice of step.
        {"Frame2",                 Frame2,                                                      "Choisr un traitement à effectuer :",     "",         down()},
        {"Option1_0",              Option1[0],                                                  "Intégration du fichier .csv",            "Frame2",   down(), {}, click(&S::Option1_Click, 0)},
        {"Option1_1",              Option1[1],                                                  "Tests de cohérence des données",         "Frame2",   down(), {}, click(&S::Option1_Click, 1)},
        {"Option1_2",              Option1[2],                                                  profile.stepThreeCaption,                 "Frame2",   down(), {}, click(&S::Option1_Click, 2)},
        {"Frame4",                 Frame4,                                                      profile.optionsCaption,                   "Frame2",   down()},
    };
    // The profile's sub-options, the first selected.
    Option2.resize(profile.options.size());
    // constData() points into these byte arrays, so they stay in scope until build() has read the
    // items.
    std::vector<QByteArray> optionNames;
    for (int i = 0; i < int(profile.options.size()); ++i) optionNames.push_back(QStringLiteral("Option2_%1").arg(i).toLatin1());
    for (size_t i = 0; i < Option2.size(); ++i)
        items.push_back({optionNames[i].constData(), Option2[i], profile.options[int(i)], "Frame4", down()});
    // Added after the sub-options because their number depends on the profile: two for VK_import,
    // one for GV_import.
    const Item rest[] = {
        {"validate",               rowGroup(),                                                  "",                                       "Frame2",   down()},
        {"",                       stretch(),                                                   "",                                       "validate", across()},
        {"Label2",                 Label2,                                                      "Veuillez valider votre choix",           "validate", across()},
        {"cmdvalide_choix",        pictureButton(cmdvalide_choix, QStyle::SP_DialogApplyButton), "",                                      "validate", across(), {.tip = "Valider"},
                                   click(&S::cmdvalide_choix_Click)},
        // The choice of file.
        {"Frame1",                 Frame1,                                                      "Sélection du chemin d'acces à vos données", "",      down()},
        {"Drive1",                 Drive1,                                                      "",                                       "Frame1",   down(), {.editable = false}, click(&S::Drive1_Change)},
        {"lists",                  rowGroup(),                                                  "",                                       "Frame1",   down()},
        {"Dir1",                   Dir1,                                                        "",                                       "lists",    across(), {}, activated(&S::Dir1_Click)},
        {"File1",                  File1,                                                       "",                                       "lists",    across(), {}, click(&S::File1_Click)},
        {"back",                   rowGroup(),                                                  "",                                       "Frame1",   down()},
        {"",                       stretch(),                                                   "",                                       "back",     across()},
        {"cmdAnnule",              pictureButton(cmdAnnule, QStyle::SP_DialogCancelButton),     "",                                       "back",     across(), {.tip = "Retour"}, click(&S::cmdAnnule_Click)},
        // The confirmation before the load.
        {"Frame3",                 Frame3,                                                      "",                                       "",         down()},
        {"Label3",                 Label3,                                                      "Nous allons intégrer le fichier :",      "Frame3",   down()},
        {"lbl_fic_name",           lbl_fic_name,                                                "nom du fichier sélectionné",             "Frame3",   down()},
        {"Label4",                 Label4,                                                      "Nous allons regénérer la base de données ", "Frame3", down()},
        {"lbl_bdd_name",           lbl_bdd_name,                                                "nom de la base de données",              "Frame3",   down()},
        {"go",                     rowGroup(),                                                  "",                                       "Frame3",   down()},
        {"",                       stretch(),                                                   "",                                       "go",       across()},
        {"cmdvalide_integration",  pictureButton(cmdvalide_integration, QStyle::SP_DialogApplyButton), "",                                "go",       across(), {.tip = "Intégrer"},
                                   click(&S::cmdvalide_integration_Click)},
    };
    // clang-format on
    items.insert(items.end(), std::begin(rest), std::end(rest));
    build(this, items);
    keepWindowMargin(this);
    // The frames keep their own heights; the room below them is left empty.
    static_cast<QBoxLayout*>(contentArea()->layout())->addStretch();
    setBold(Label1, 2);
    setBold(lbl_fic_name);
    setBold(lbl_bdd_name);
    // front() needs at least one sub-option in the profile. For VK_import this selects the length
    // check, so LabelRule::Check applies unless the user picks the other one.
    Option2.front()->setChecked(true);
    for (const QFileInfo& d : QDir::drives()) Drive1->AddItem(QDir::toNativeSeparators(d.absolutePath()));
    resize(720, 560);
    // The folder and file lists are Qt's own: their choice is wired here.
}

// Opens on the choice of step, with the file picker and the confirmation hidden. When the work
// database cannot be opened the failure is shown and the screen unloads itself. With
// printsAtOpening the report also starts here, before a step is chosen.
void ArticleImport::Form_Load() {
    Frame1->hide();
    Frame3->hide();
    try {
        openWorkDatabase(gl_chemin);   // made with its tables when a folder lacks it
    } catch (const std::exception& e) {
        showImportFailure(e);
        ui::forms::unload(this);
        return;
    }
    // Trailing separators are cut so that the folder list gets a plain folder name, "data/"
    // becoming "data"; the size test keeps a lone "/" whole.
    QString folder = os::nativePath(gl_chemin);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) folder.chop(1);
    setDir1Path(folder);
    Frame2->show();
    if (profile_.printsAtOpening) {
        // The report of the purchase-price update is one job from the opening.
        if (ShowPrinterDialog(this, 0) == cdlCancel) return reportFailed(true);
        // jobOpen_ is set only once the header is printed. From then on runLastStep writes its
        // lines to this job, until cmdvalide_choix_Click, reportFailed or Form_Unload ends it.
        try {
            PrintReportHeader();
            jobOpen_ = true;
        } catch (const std::exception& e) {
            showImportFailure(e);
            reportFailed(false);
        }
    }
}

// Closed with the report begun at the opening still open (no step run):
// the report is abandoned, so that the next print of the program does not
// start on its page.
void ArticleImport::Form_Unload(bool&) {
    // Without an open job the printer is left alone: a report already sent, or ended by
    // reportFailed, must not be killed here.
    if (!jobOpen_) return;
    jobOpen_ = false;
    print::PrintSurface& p = print::Printer();
    p.killDoc();
    p.setOrientation(QPageLayout::Portrait);
}

void ArticleImport::Option1_Click(int) {}

// The step number is the index of the checked option plus one, so 1 to 3. With no option checked
// it is 0, and cmdvalide_choix_Click then starts no step.
int ArticleImport::chosenStep() const {
    for (int i = 0; i < 3; ++i)
        if (Option1[size_t(i)]->isChecked()) return i + 1;
    return 0;
}

// Sends the click to the chosen step. Step 1 only shows the file picker; the load itself waits for
// the choice of a file and for cmdvalide_integration_Click. Steps 2 and 3 hide the choice of step
// and run at once.
void ArticleImport::cmdvalide_choix_Click() {
    if (chosenStep() == 1) {
        // The folder read again: a file saved there since it was last shown is listed.
        if (!chemin_txt.isEmpty()) setDir1Path(chemin_txt);
        Frame1->show();
        Frame2->hide();
        return;
    }
    if (profile_.createsArticles) {
        // The else keeps this profile to one step per click: CheckImportCoherence ends by
        // selecting step 3, and that alone must not start the creation of articles.
        if (chosenStep() == 2) {
            Frame2->hide();
            CheckImportCoherence();
        } else if (chosenStep() == 3) {
            Frame2->hide();
            IntegrateImportedArticles();
        }
        return;
    }
    // GV: step 2 selects step 3, which then runs in the same click.
    if (chosenStep() == 2) {
        Frame2->hide();
        CheckImportCoherence();
    }
    if (chosenStep() == 3) {
        Frame2->hide();
        UpdateImportedPurchasePrices();
    }
    // The job begun in Form_Load is sent once the click's work is over. The flag is cleared first,
    // so Form_Unload will not kill a report already sent; a later run of step 3 on the same screen
    // finds no job and shows its left-out rows in a message.
    if (jobOpen_) {
        jobOpen_ = false;
        print::PrintSurface& p = print::Printer();
        if (!p.endDoc()) ui::MsgBox(p.lastError(), ui::vbExclamation);
    }
}

// ---------------------------------------------------------------- file picker

void ArticleImport::setDir1Path(const QString& path) {
    // Dir1_Change is called from here directly, so a folder set by Form_Load, by the drive box or
    // by the list always refreshes chemin_txt and the .csv files with it.
    ui::showFolder(Dir1, path);
    Dir1_Change();
}

void ArticleImport::Drive1_Change() { setDir1Path(Drive1->Text()); }

void ArticleImport::Dir1_Change() {
    // The folder is read back from the list, so chemin_txt names what the list shows and not
    // merely what was asked for.
    chemin_txt = ui::shownFolder(Dir1);
    ui::listFiles(File1, chemin_txt, QStringLiteral("*.csv"));
}

// A folder of the list opened: its parent or one of its sub-folders; the
// shown folder itself is read again.
void ArticleImport::Dir1_Click() {
    const QString opened = ui::openedFolder(Dir1);
    setDir1Path(opened.isEmpty() ? chemin_txt : opened);
}

void ArticleImport::File1_Click() {
    if (!File1->currentItem()) return;
    Frame1->hide();
    // Joined with a backslash, the form shown to the user; cmdvalide_integration_Click passes the
    // name through os::nativePath before it opens the file.
    name_fic = chemin_txt + QLatin1Char('\\') + File1->currentItem()->text();
    lbl_fic_name->setCaption(name_fic);
    // gl_chemin is joined without a separator, so it has to end with one for this label to read as
    // a path.
    lbl_bdd_name->setCaption(gl_chemin + QStringLiteral("newarticle.mdb"));
    Frame3->show();
}

// Goes back without touching loaded_ or the work tables: a load made earlier can still be checked
// or integrated.
void ArticleImport::cmdAnnule_Click() {
    Frame1->hide();
    Frame2->show();
}

// ---------------------------------------------------------------- step 1

void ArticleImport::cmdvalide_integration_Click() {
    ui::setMousePointer(ui::vbHourglass);
    Frame3->hide();
    LoadResult result;
    try {
        QFile file(os::nativePath(name_fic));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Impossible de lire le fichier " + name_fic + " : " + file.errorString()).toStdString());
        // The file is read once. The test for an earlier integration, the load and the signature
        // all use these bytes, so a file saved again in the meantime cannot mix two contents.
        const QByteArray bytes = file.readAll();
        db::DatabasePtr work = openWorkDatabase(gl_chemin);
        // The same content integrated before: loading it again is the
        // user's choice, never a slip ("Non" is the default answer).
        if (const std::optional<QString> day = integratedOn(*work, bytes)) {
            ui::setMousePointer(ui::vbDefault);
            if (ui::MsgBox(reloadQuestion(name_fic, *day), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes) {
                Frame2->show();
                return;
            }
            ui::setMousePointer(ui::vbHourglass);
        }
        // The second sub-option, the cut label, exists for VK_import only, hence the size test
        // before the index. GV_import gets LabelRule::Check, which its reader does not use.
        const LabelRule rule = (Option2.size() > 1 && Option2[1]->isChecked()) ? LabelRule::Cut : LabelRule::Check;
        // A refused row has already emptied the work tables, so loaded_ is emptied with them.
        // After a good load it holds the signature that the later steps compare with the one in
        // strimport.
        result = loadImportFile(*work, profile_, bytes, profile_.createsArticles ? rule : LabelRule::Check, name_fic);
        // A file refused whole leaves the former load, and what this screen knows of it.
        if (result.fileRefusal.isEmpty()) loaded_ = result.refusal ? QString() : contentSignature(bytes);
    } catch (const std::exception& e) {
        // An exception skips the assignment of loaded_, which keeps its former value.
        ui::setMousePointer(ui::vbDefault);
        showImportFailure(e);
        return;
    }
    ui::setMousePointer(ui::vbDefault);
    // Tested before the refusal of a row, because here the former load is still in place and the
    // user goes back to the choice of step.
    if (!result.fileRefusal.isEmpty()) {
        ui::MsgBox(result.fileRefusal, ui::vbExclamation);
        Frame2->show();
        return;
    }
    if (result.refusal) {
        ui::MsgBox(result.refusal->message());
        return;
    }
    ui::MsgBox(QStringLiteral("Génération de la base de données terminée.. Vous pouvez lancer les contrôles de "
                              "cohérence "));
    Frame2->show();
    // stepAfterLoad is an index into Option1 and not a step number: 1 selects step 2 for
    // VK_import, 2 selects step 3 for GV_import.
    Option1[size_t(profile_.stepAfterLoad)]->setValue(true);
}

// ---------------------------------------------------------------- report

void ArticleImport::PrintReportHeader() {
    print::PrintSurface& p = print::Printer();
    p.setFontSize(10);
    p.setFontName(QStringLiteral("Arial Narrow"));
    p.setFontBold(false);
    Y = 100;
    // For VK_import the title comes from rapport_texte, which CheckImportCoherence sets before it
    // prints. GV_import prints its header at the opening, when rapport_texte is still empty, so it
    // takes the title from the profile.
    p.printAt(100, 100, profile_.createsArticles ? rapport_texte : profile_.reportTitle);
    // PrintReportLine moves down 200 before it prints, so the first line of a page stands at 500.
    Y = 300;
}

void ArticleImport::PrintReportLine(const QString& text) {
    print::PrintSurface& p = print::Printer();
    // Lines stand at 500, 700 and so on down to 14100. With Y at 13900 the line still fits this
    // page; with Y at 14100 the next one opens a new page, whose header puts Y back to 300.
    if (Y > 14000) {
        p.newPage();
        PrintReportHeader();
    }
    Y += 200;
    p.printAt(100, Y, text);
}

void ArticleImport::reportFailed(bool) {
    ui::setMousePointer(ui::vbDefault);
    print::PrintSurface& p = print::Printer();
    // Cleared before the unload below, so that Form_Unload does not kill a job that endDoc has
    // just ended.
    jobOpen_ = false;
    p.endDoc();
    p.setOrientation(QPageLayout::Portrait);
    ui::MsgBox(kReportProblem);
    // The screen is unloaded as the last act, which is why the callers return right after
    // reportFailed and do nothing more with the form.
    ui::forms::unload(this);
}

// ---------------------------------------------------------------- step 2

void ArticleImport::CheckImportCoherence() {
    // No row is read here for GV_import: updatePurchasePrices finds the problem rows itself and
    // reports them during step 3.
    if (!profile_.createsArticles) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(kCoherenceDone);
        Option1[2]->setValue(true);
        return;
    }
    // Another workstation's load since this screen's: its rows are not checked.
    try {
        // Tested before the printer dialog, so a load replaced by another workstation is told
        // without a print job being started.
        db::DatabasePtr work = openWorkDatabase(gl_chemin);
        if (const QString other = otherLoadRefusal(*work, loaded_); !other.isEmpty()) {
            ui::MsgBox(other, ui::vbExclamation);
            offerReload();
            return;
        }
    } catch (const std::exception& e) {
        showImportFailure(e);
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) return reportFailed(true);
    try {
        db::DatabasePtr work = openWorkDatabase(gl_chemin);
        // Counted before the first print call: an empty load starts no page.
        if (work->scalar(QStringLiteral("select count(*) from strnewarticle")).toInt() == 0) {
            ui::MsgBox(kEmpty);
            ui::setMousePointer(ui::vbDefault);
            return;
        }
        db::DatabasePtr master = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        ui::setMousePointer(ui::vbHourglass);
        // Must be set before PrintReportHeader, which reads it for the first page and again for
        // each page that PrintReportLine opens.
        rapport_texte = profile_.reportTitle;
        print::PrintSurface& p = print::Printer();
        p.setOrientation(QPageLayout::Portrait);
        PrintReportHeader();
        // Rows come one at a time in the order of their reference, and their problems are printed
        // as they are found. A row without a problem prints nothing, so a report may hold just its
        // title and its closing line.
        forEachVkRow(*work, [&](const VkRow& row) {
            for (const QString& line : coherenceProblems(row, typeCodeKnown(*master, row.codeTyp))) PrintReportLine(line);
        });
        // The closing line skips PrintReportLine and its page test, and so stays on the page of
        // the last line, at 14600 at the lowest.
        Y += 500;
        p.printAt(100, Y, QStringLiteral("Les contrôles de cohérence des références sont terminés"));
        // endDoc tells a failure by returning false; it is thrown so that it ends in the same
        // catch as a failure while reading or printing.
        if (!p.endDoc()) throw std::runtime_error(p.lastError().toStdString());
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        showImportFailure(e);
        return reportFailed(false);
    }
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(kCoherenceDone);
    Option1[2]->setValue(true);
}

// ---------------------------------------------------------------- step 3

// Back to the choice of step with the load selected: the user loads the
// file again at once.
void ArticleImport::offerReload() {
    Frame2->show();
    Option1[0]->setValue(true);
}

// loaded_ goes with the call so that integrateArticles can refuse when the work tables hold
// another workstation's file.
void ArticleImport::IntegrateImportedArticles() {
    runLastStep([this] { return integrateArticles(gl_chemin, QDate::currentDate(), loaded_); });
}

void ArticleImport::UpdateImportedPurchasePrices() {
    runLastStep([this] { return updatePurchasePrices(gl_chemin, QDate::currentDate(), loaded_); });
}

// Runs the last step of either profile and turns its result into messages. The outcomes empty,
// otherLoad and alreadyDone each mean that no row was integrated; only the final branch follows a
// completed step.
void ArticleImport::runLastStep(const std::function<IntegrationResult()>& step) {
    ui::setMousePointer(ui::vbHourglass);
    IntegrationResult r;
    try {
        r = step();
        // Only a profile with printsAtOpening has a job open here. The lines are printed before
        // any message, while cmdvalide_choix_Click has yet to send the job.
        if (jobOpen_)
            for (const QString& line : std::as_const(r.reportLines)) PrintReportLine(line);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        showImportFailure(e);
        return;
    }
    ui::setMousePointer(ui::vbDefault);
    if (r.empty) {
        ui::MsgBox(kEmpty);
    } else if (!r.otherLoad.isEmpty()) {
        ui::MsgBox(r.otherLoad, ui::vbExclamation);
        offerReload();
    } else if (r.alreadyDone) {
        ui::MsgBox(alreadyIntegratedMessage(), ui::vbExclamation);
    } else {
        // Filled by integrateArticles only, and only when a stock entry was posted; otherwise the
        // program-wide gl_col_art keeps its value.
        if (!r.lastDepotColour.isEmpty()) gl_col_art = r.lastDepotColour;
        // The end of the step is told first. The message on left-out rows then shows at most 20
        // lines: 25 of them give the first 20 and "...".
        ui::MsgBox(kDone);
        // Without a report under way, the rows left out are shown here.
        if (!jobOpen_ && !r.reportLines.isEmpty())
            ui::MsgBox(QStringLiteral("Lignes non intégrées :\n") + r.reportLines.mid(0, 20).join(QLatin1Char('\n')) +
                           (r.reportLines.size() > 20 ? QStringLiteral("\n...") : QString()),
                       ui::vbExclamation);
    }
}
