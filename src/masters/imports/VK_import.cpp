// The article import screen: its frames, the file picker and the three steps.
#include "masters/imports/VK_import.h"

#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/folder_lists.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

using namespace masters::imports;

namespace {

const QString kReportProblem = QStringLiteral("Problème d'édition du rapport - relancer le traitement");
// Shared by two paths: CheckImportCoherence shows it when strnewarticle counts no row, and
// runLastStep when the step reports its result as empty.
const QString kEmpty = QStringLiteral("La base de données est vide");
const QString kDone = QStringLiteral("Intégration terminée");
const QString kCoherenceDone =
    QStringLiteral("Contrôles de cohérence terminés - N'oubliez pas de contrôler le rapport imprimé");

// The button carries no text, so the tooltip is where the user reads what it does. The parent owns
// the button and also lends its style for the icon; it must not be null.
ui::CommandButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new ui::CommandButton(QString(), parent, QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolTip(tip);
    return b;
}

} // namespace

// Builds one screen for both kinds of import. Three frames are stacked in a single layout: Frame2
// (choice of step), Frame1 (file picker) and Frame3 (confirmation). The handlers move between them
// by hiding one and showing another, starting from the state Form_Load sets. Wording and options
// come from the profile, so a difference between the two screens belongs there or in a test on a
// profile field.
ArticleImport::ArticleImport(const ImportProfile& profile) : profile_(profile) {
    setObjectName(profile.screen);
    setCaption(QStringLiteral("Importation Articles"));
    auto* main = new QVBoxLayout(this);

    Label1 = new ui::Label(QStringLiteral("Intégration et validation des fiches Articles à partir d'un fichier de type "
                                          "newarticle.csv"),
                           this, "Label1");
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() + 2);
    Label1->setFont(title);
    Label1->setWordWrap(true);
    main->addWidget(Label1);

    // The choice of step.
    Frame2 = new ui::Frame(QStringLiteral("Choisr un traitement à effectuer :"), this, "Frame2");
    auto* choice = new QVBoxLayout(Frame2);
    const QString captions[3] = {QStringLiteral("Intégration du fichier .csv"),
                                 QStringLiteral("Tests de cohérence des données"), profile.stepThreeCaption};
    // The index is 0-based while chosenStep answers 1 to 3: Option1[0] is step 1. The lambda
    // copies i, because the loop variable is gone by the time a click arrives.
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new ui::OptionButton(captions[i], Frame2, QStringLiteral("Option1_%1").arg(i));
        choice->addWidget(Option1[size_t(i)]);
        connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
    }
    // The sub-options have Frame4 as parent while the three steps have Frame2, which keeps the two
    // sets of buttons in separate containers.
    Frame4 = new ui::Frame(profile.optionsCaption, Frame2, "Frame4");
    auto* sub = new QVBoxLayout(Frame4);
    for (int i = 0; i < int(profile.options.size()); ++i) {
        auto* o = new ui::OptionButton(profile.options[i], Frame4, QStringLiteral("Option2_%1").arg(i));
        sub->addWidget(o);
        Option2.push_back(o);
    }
    // front() needs at least one entry, so a profile must bring one sub-option or more.
    Option2.front()->setChecked(true);
    choice->addWidget(Frame4);
    auto* validate = new QHBoxLayout;
    Label2 = new ui::Label(QStringLiteral("Veuillez valider votre choix"), Frame2, "Label2");
    cmdvalide_choix = pictureButton(Frame2, "cmdvalide_choix", QStyle::SP_DialogApplyButton, QStringLiteral("Valider"));
    validate->addStretch();
    validate->addWidget(Label2);
    validate->addWidget(cmdvalide_choix);
    choice->addLayout(validate);
    main->addWidget(Frame2);

    // The choice of file.
    Frame1 = new ui::Frame(QStringLiteral("Sélection du chemin d'acces à vos données"), this, "Frame1");
    auto* picker = new QVBoxLayout(Frame1);
    Drive1 = new ui::ComboBox(Frame1, "Drive1", false);
    // Lists the drives the system reports at this moment; a drive connected later does not appear
    // until the screen is built again.
    for (const QFileInfo& d : QDir::drives()) Drive1->AddItem(QDir::toNativeSeparators(d.absolutePath()));
    picker->addWidget(Drive1);
    auto* lists = new QHBoxLayout;
    Dir1 = new QListWidget(Frame1);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(Frame1);
    File1->setObjectName(QStringLiteral("File1"));
    lists->addWidget(Dir1);
    lists->addWidget(File1);
    picker->addLayout(lists);
    auto* back = new QHBoxLayout;
    back->addStretch();
    cmdAnnule = pictureButton(Frame1, "cmdAnnule", QStyle::SP_DialogCancelButton, QStringLiteral("Retour"));
    back->addWidget(cmdAnnule);
    picker->addLayout(back);
    main->addWidget(Frame1);

    // The confirmation before the load.
    Frame3 = new ui::Frame(QString(), this, "Frame3");
    auto* confirm = new QVBoxLayout(Frame3);
    Label3 = new ui::Label(QStringLiteral("Nous allons intégrer le fichier :"), Frame3, "Label3");
    lbl_fic_name = new ui::Label(QStringLiteral("nom du fichier sélectionné"), Frame3, "lbl_fic_name");
    Label4 = new ui::Label(QStringLiteral("Nous allons regénérer la base de données "), Frame3, "Label4");
    lbl_bdd_name = new ui::Label(QStringLiteral("nom de la base de données"), Frame3, "lbl_bdd_name");
    for (ui::Label* l : {lbl_fic_name, lbl_bdd_name}) {
        l->setWordWrap(true);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    confirm->addWidget(Label3);
    confirm->addWidget(lbl_fic_name);
    confirm->addWidget(Label4);
    confirm->addWidget(lbl_bdd_name);
    auto* go = new QHBoxLayout;
    go->addStretch();
    cmdvalide_integration =
        pictureButton(Frame3, "cmdvalide_integration", QStyle::SP_DialogApplyButton, QStringLiteral("Intégrer"));
    go->addWidget(cmdvalide_integration);
    confirm->addLayout(go);
    main->addWidget(Frame3);
    main->addStretch();
    resize(720, 560);

    // These connections come last, so nothing emitted while the lists are being filled reaches a
    // handler before every frame and label exists.
    connect(cmdvalide_choix, &ui::CommandButton::Click, this, &ArticleImport::cmdvalide_choix_Click);
    connect(Drive1, &ui::ComboBox::Click, this, &ArticleImport::Drive1_Change);
    // The two lists react differently: a folder opens on activation (double click or Enter,
    // depending on the platform), a file is taken on a single click.
    connect(Dir1, &QListWidget::itemActivated, this, &ArticleImport::Dir1_Click);
    connect(File1, &QListWidget::itemClicked, this, &ArticleImport::File1_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &ArticleImport::cmdAnnule_Click);
    connect(cmdvalide_integration, &ui::CommandButton::Click, this, &ArticleImport::cmdvalide_integration_Click);
}

// Sets the opening state: the choice of step visible, picker and confirmation hidden, the picker
// already placed on the data folder. If the work database cannot be opened, the error is shown and
// the screen closes, since the steps need that database.
void ArticleImport::Form_Load() {
    Frame1->hide();
    Frame3->hide();
    try {
        // The returned connection is dropped at once; the call matters for its check and its
        // creation of the file. Each later step that needs the database opens it again.
        openWorkDatabase(gl_chemin);   // made with its tables when a folder lacks it
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        ui::forms::unload(this);
        return;
    }
    // Trailing separators are removed before the folder is shown: "/srv/data//" becomes
    // "/srv/data". The length test keeps a lone "/" from turning into an empty path.
    QString folder = os::nativePath(gl_chemin);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) folder.chop(1);
    setDir1Path(folder);
    Frame2->show();
    if (profile_.printsAtOpening) {
        // The report of the purchase-price update is one job from the opening.
        if (ShowPrinterDialog(this, 0) == cdlCancel) return reportFailed(true);
        // jobOpen_ becomes true only once the heading has been printed. From then on runLastStep
        // sends its lines to this job and cmdvalide_choix_Click ends it.
        try {
            PrintReportHeader();
            jobOpen_ = true;
        } catch (const std::exception& e) {
            ShowDataAccessError(e);
            reportFailed(false);
        }
    }
}

// Picking a step starts nothing; the choice is read when cmdvalide_choix is clicked.
void ArticleImport::Option1_Click(int) {}

// Gives 1, 2 or 3 for the selected step and 0 when none is selected, which the callers match
// against no step.
int ArticleImport::chosenStep() const {
    for (int i = 0; i < 3; ++i)
        if (Option1[size_t(i)]->isChecked()) return i + 1;
    return 0;
}

// Routes the validated choice. Step 1 only swaps the choice for the file picker; the load itself
// starts from the confirmation frame. The other steps run inside this click.
void ArticleImport::cmdvalide_choix_Click() {
    if (chosenStep() == 1) {
        Frame1->show();
        Frame2->hide();
        return;
    }
    // This kind returns before the job handling at the end of the method: its coherence check
    // begins and ends a print job of its own, and jobOpen_ plays no part.
    if (profile_.createsArticles) {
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
    // chosenStep() is asked again, not remembered from above, because CheckImportCoherence may
    // have moved the selection to step 3 in between.
    if (chosenStep() == 3) {
        Frame2->hide();
        UpdateImportedPurchasePrices();
    }
    if (jobOpen_) {
        // Cleared before endDoc, so a failed end is reported once and not tried again on the next
        // click. A later run of the last step then finds no job and shows its lines in a message
        // box.
        jobOpen_ = false;
        print::PrintSurface& p = print::Printer();
        if (!p.endDoc()) ui::MsgBox(p.lastError(), ui::vbExclamation);
    }
}

// ---------------------------------------------------------------- file picker

void ArticleImport::setDir1Path(const QString& path) {
    // Every change of folder passes through here. The folder list is filled first, because
    // Dir1_Change reads the path back from that list.
    ui::showFolder(Dir1, path);
    Dir1_Change();
}

void ArticleImport::Drive1_Change() { setDir1Path(Drive1->Text()); }

void ArticleImport::Dir1_Change() {
    // chemin_txt is the folder really shown, which File1_Click joins to the file name; the two
    // lists and this field must change together.
    chemin_txt = ui::shownFolder(Dir1);
    ui::listFiles(File1, chemin_txt, QStringLiteral("*.csv"));
}

// A folder of the list opened: its parent or one of its sub-folders.
void ArticleImport::Dir1_Click() {
    // An empty answer means there is no folder to go to, and the lists stay as they are.
    const QString opened = ui::openedFolder(Dir1);
    if (!opened.isEmpty()) setDir1Path(opened);
}

void ArticleImport::File1_Click() {
    // Without a current item there is no name to read, and the picker stays open.
    if (!File1->currentItem()) return;
    Frame1->hide();
    // The separator is added here by hand: "c:\data" and "art.csv" give "c:\data\art.csv". The
    // path goes through os::nativePath before the file is opened.
    name_fic = chemin_txt + QLatin1Char('\\') + File1->currentItem()->text();
    lbl_fic_name->setCaption(name_fic);
    // gl_chemin must already end with a separator, because the file name is joined directly to it:
    // "c:\data\" gives "c:\data\newarticle.mdb".
    lbl_bdd_name->setCaption(gl_chemin + QStringLiteral("newarticle.mdb"));
    Frame3->show();
}

void ArticleImport::cmdAnnule_Click() {
    Frame1->hide();
    Frame2->show();
}

// ---------------------------------------------------------------- step 1

void ArticleImport::cmdvalide_integration_Click() {
    // Runs step 1 on the file kept in name_fic. The content is compared with earlier loads, the
    // user confirms a repeat, then loadImportFile rebuilds the work tables. Errors raised on the
    // way meet in one handler, and a refusal by the load comes back in the result instead.
    ui::setMousePointer(ui::vbHourglass);
    Frame3->hide();
    LoadResult result;
    try {
        QFile file(os::nativePath(name_fic));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Impossible de lire le fichier " + name_fic + " : " + file.errorString()).toStdString());
        // The file is read whole because the test for an earlier load and the load itself both
        // work on the same bytes.
        const QByteArray bytes = file.readAll();
        db::DatabasePtr work = openWorkDatabase(gl_chemin);
        // The same content integrated before: loading it again is the
        // user's choice, never a slip ("Non" is the default answer).
        if (const std::optional<QString> day = integratedOn(*work, bytes)) {
            // The normal pointer returns while the question waits for an answer; the hourglass is
            // set again only if the user accepts the reload.
            ui::setMousePointer(ui::vbDefault);
            if (ui::MsgBox(reloadQuestion(name_fic, *day), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes) {
                Frame2->show();
                return;
            }
            ui::setMousePointer(ui::vbHourglass);
        }
        // Cutting long labels needs both a second sub-option and its selection. For the kind that
        // creates no articles the next line passes Check whatever was selected, since its
        // sub-options have another meaning.
        const LabelRule rule = (Option2.size() > 1 && Option2[1]->isChecked()) ? LabelRule::Cut : LabelRule::Check;
        result = loadImportFile(*work, profile_, bytes, profile_.createsArticles ? rule : LabelRule::Check, name_fic);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        return;
    }
    ui::setMousePointer(ui::vbDefault);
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
    // stepAfterLoad is an index into Option1, not a step number: 1 selects Option1[1], which
    // chosenStep reports as step 2.
    Option1[size_t(profile_.stepAfterLoad)]->setValue(true);
}

// ---------------------------------------------------------------- report

void ArticleImport::PrintReportHeader() {
    // Called for the first page and again by PrintReportLine after a page break, so font and size
    // are set each time. Y ends at 300, which puts the first line at 500.
    print::PrintSurface& p = print::Printer();
    p.setFontSize(10);
    p.setFontName(QStringLiteral("Arial Narrow"));
    p.setFontBold(false);
    Y = 100;
    // rapport_texte is filled by CheckImportCoherence just before it prints. The other kind may
    // print its heading as the screen opens, before that method has run, and takes the title from
    // the profile.
    p.printAt(100, 100, profile_.createsArticles ? rapport_texte : profile_.reportTitle);
    Y = 300;
}

void ArticleImport::PrintReportLine(const QString& text) {
    print::PrintSurface& p = print::Printer();
    // The test comes before the step down. Lines start at 500 and advance by 200, so 13900 still
    // allows one at 14100; the next call sees 14100, turns the page and prints at 500 again. That
    // makes 69 lines a page.
    if (Y > 14000) {
        p.newPage();
        PrintReportHeader();
    }
    Y += 200;
    p.printAt(100, Y, text);
}

// The common way out when the report is cancelled or fails: pointer, job and page orientation are
// put back, the message is shown, then the screen closes. The argument is not used, so both cases
// end alike.
void ArticleImport::reportFailed(bool) {
    ui::setMousePointer(ui::vbDefault);
    print::PrintSurface& p = print::Printer();
    jobOpen_ = false;
    p.endDoc();
    p.setOrientation(QPageLayout::Portrait);
    ui::MsgBox(kReportProblem);
    ui::forms::unload(this);
}

// ---------------------------------------------------------------- step 2

void ArticleImport::CheckImportCoherence() {
    // The kind that creates no articles has no row checks here. It moves the selection to step 3,
    // which cmdvalide_choix_Click then finds and runs.
    if (!profile_.createsArticles) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(kCoherenceDone);
        Option1[2]->setValue(true);
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) return reportFailed(true);
    try {
        db::DatabasePtr work = openWorkDatabase(gl_chemin);
        // Tested before any printing, so an empty work table produces no report.
        if (work->scalar(QStringLiteral("select count(*) from strnewarticle")).toInt() == 0) {
            ui::MsgBox(kEmpty);
            ui::setMousePointer(ui::vbDefault);
            return;
        }
        db::DatabasePtr master = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        ui::setMousePointer(ui::vbHourglass);
        // Must be set before PrintReportHeader, which prints it at the top of this page and of the
        // following ones.
        rapport_texte = profile_.reportTitle;
        print::PrintSurface& p = print::Printer();
        p.setOrientation(QPageLayout::Portrait);
        PrintReportHeader();
        // Rows are read and printed one at a time, with a lookup of the type code in the master
        // database for each. A row without problems prints nothing.
        forEachVkRow(*work, [&](const VkRow& row) {
            for (const QString& line : coherenceProblems(row, typeCodeKnown(*master, row.codeTyp))) PrintReportLine(line);
        });
        Y += 500;
        p.printAt(100, Y, QStringLiteral("Les contrôles de cohérence des références sont terminés"));
        // A job that cannot be ended is turned into an exception, so it takes the same path as a
        // database error: message, then reportFailed.
        if (!p.endDoc()) throw std::runtime_error(p.lastError().toStdString());
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        return reportFailed(false);
    }
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(kCoherenceDone);
    Option1[2]->setValue(true);
}

// ---------------------------------------------------------------- step 3

void ArticleImport::IntegrateImportedArticles() {
    runLastStep([] { return integrateArticles(gl_chemin, QDate::currentDate()); });
}

void ArticleImport::UpdateImportedPurchasePrices() { runLastStep([] { return updatePurchasePrices(gl_chemin); }); }

// Carries out the last step of either kind and reports it: the callers differ only in the function
// they pass. An exception ends the run with its message; otherwise exactly one of three outcomes
// is shown: empty, already integrated, or done.
void ArticleImport::runLastStep(const std::function<IntegrationResult()>& step) {
    ui::setMousePointer(ui::vbHourglass);
    IntegrationResult r;
    try {
        r = step();
        if (jobOpen_)
            for (const QString& line : std::as_const(r.reportLines)) PrintReportLine(line);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        return;
    }
    ui::setMousePointer(ui::vbDefault);
    if (r.empty) {
        ui::MsgBox(kEmpty);
    } else if (r.alreadyDone) {
        ui::MsgBox(alreadyIntegratedMessage(), ui::vbExclamation);
    } else {
        // The shared colour changes only if the step names one; otherwise gl_col_art keeps its
        // value.
        if (!r.lastDepotColour.isEmpty()) gl_col_art = r.lastDepotColour;
        // The end is announced first, then the rows left out, at most 20 of them: 25 lines show 20
        // and "...", exactly 20 show no "...".
        ui::MsgBox(kDone);
        // Without a report under way, the rows left out are shown here.
        if (!jobOpen_ && !r.reportLines.isEmpty())
            ui::MsgBox(QStringLiteral("Lignes non intégrées :\n") + r.reportLines.mid(0, 20).join(QLatin1Char('\n')) +
                           (r.reportLines.size() > 20 ? QStringLiteral("\n...") : QString()),
                       ui::vbExclamation);
    }
}
