/*
 * Runs the application's main window: choosing a company and its data folder, adapting menus,
 * logos and labels to the edition found there, and opening the other screens. Form_Load either
 * shows the company list from societe.mdb or takes a single folder, and both ways lead to
 * ConfigureMainMenu, which reads strspecif and sets the edition. The menu entries then pass their
 * choices to the screens through globals such as gl_mode, gl_uti and gl_typ_doc, set before the
 * screen opens. Helpers in the shell namespace open screens by name and hold replaceable utilities
 * and pickers, so an entry whose function is not installed gives a message.
 */
#include "shell/XA_menu.h"

#include "platform/os/os.h"
#include "platform/ui/layout.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/requests.h"
#include "shell/mvfinit.h"
#include "shell/secrets.h"

#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPixmap>
#include <QSettings>
#include <QGridLayout>
#include <QTimer>

namespace shell {

namespace {
// The function-local static is built on first use, so setMenuUtilities can be called at any point
// of the start-up without depending on the order in which globals are built.
MenuUtilities& utilities() {
    static MenuUtilities u;
    return u;
}
FolderPicker& folderPicker() {
    static FolderPicker p;
    return p;
}
} // namespace

void setMenuUtilities(MenuUtilities u) { utilities() = std::move(u); }
void setFolderPicker(FolderPicker p) { folderPicker() = std::move(p); }

namespace {
FilePicker& filePicker() {
    static FilePicker p;
    return p;
}
} // namespace

void setFilePicker(FilePicker p) { filePicker() = std::move(p); }

// An installed picker takes the place of the dialog altogether. Without one, the standard dialog
// opens with no starting folder given.
QString pickFile(QWidget* owner, const QString& title, const QString& filter) {
    if (filePicker()) return filePicker()(owner, title, filter);
    return ui::chooseFileToOpen(owner, title, QString(), filter);
}

QString notAvailableText() { return QStringLiteral("Cette fonction n'est pas encore disponible."); }

// Returns true only when a form was really shown. A name that is empty or has no factory gives the
// message and false, so callers may pass an edition's screen name without testing it first.
bool openScreen(const QString& name, std::any request) {
    if (name.isEmpty() || !ui::forms::hasFactory(name)) {
        ui::MsgBox(notAvailableText());
        return false;
    }
    return ui::forms::show(name, std::move(request)) != nullptr;
}

// Differs from openScreen in that a form already loaded must be unloaded before it can take the
// new request.
bool openPrintForm(const QString& name, std::any request) {
    if (name.isEmpty() || !ui::forms::hasFactory(name)) {
        ui::MsgBox(notAvailableText());
        return false;
    }
    // A print form reads the hand-off when it loads: one still open from an
    // earlier hand-off is closed first, unless it is printing.
    if (ui::forms::isLoaded(name) && !ui::forms::unload(name)) {
        // The unload was refused, so the form already open is brought up as it is. The new request
        // is dropped and false tells the caller that nothing new was started.
        ui::forms::show(name);
        return false;
    }
    return ui::forms::show(name, std::move(request)) != nullptr;
}

// The path comes from the settings file first, then from the application folder. For the key
// compta, the value programmes/compta is read; a missing or blank one falls back to exeName.
QString siblingProgramPath(const QString& key, const QString& exeName) {
    QSettings s(os::findPath(settingsFile()), QSettings::IniFormat);
    const QString configured = s.value(QStringLiteral("programmes/") + key).toString().trimmed();
    if (!configured.isEmpty()) return configured;
    return appFile(exeName);
}

// Returns words to insert in a message, not a path to start: without a setting, a general French
// phrase stands in so that the sentence still reads.
QString transferProgram() {
    QSettings s(os::findPath(settingsFile()), QSettings::IniFormat);
    const QString configured = s.value(QStringLiteral("echanges/programme_transfert")).toString().trimmed();
    return configured.isEmpty() ? QStringLiteral("le logiciel de transfert de fichiers") : configured;
}

} // namespace shell

namespace {
// The top-level menus blocked while no company is chosen. Each name must exist in items_, because
// enableTopMenus uses the action found without testing it for null.
const char* const kTopMenus[] = {"mnu1_fic", "mnu2_vte", "mnu2_ach", "mnu3_sta", "mnu4_out",
                                 "mnu5_ind", "mnu_autre", "mnu_cle", "mnu_zdr"};

// A folder as a prefix of file names: ends with its separator.
QString withSeparator(QString folder) {
    // An empty folder stays empty, since a lone separator would turn it into the root. Otherwise
    // the separator follows the style of the path: C:/data gets a slash, while C:\data and a plain
    // data get a backslash.
    if (folder.isEmpty() || folder.endsWith('\\') || folder.endsWith('/')) return folder;
    return folder + ((folder.contains('/') && !folder.contains('\\')) ? "/" : "\\");
}

ui::Label* logo(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new ui::Label(text, parent, name);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(20);
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// Builds the menus and the controls, and leaves the data alone: the company and the edition are
// read in Form_Load. Frames that depend on the edition or on a menu choice start hidden.
XA_menu::XA_menu() {
    using namespace ui::layout;
    using S = XA_menu;
    setObjectName("XA_menu");
    resize(1100, 680);
    // The other screens open centred over the main menu.
    ui::setMainWindow(this);
    buildMenus();
    // Each logo shows the text the edition model gives it.
    const Slot::Make logoOf = [](QWidget* parent, const QString& name, const QString&, const Options&) -> QWidget* {
        return logo(parent, name, shell::logoCaption(name));
    };
    // clang-format off
    // The rows are made in the order the keys go through them; their cells
    // give the order on screen.
    const Item items[] = {
        // name            member                         caption                                        in        place
        {"Imglogo",        Imglogo,                       "",                                            "",       cell(9, 0), {.hidden = true}},
        {"Frame4",         Frame4,                        "",                                            "",       cell(0, 0), {.hidden = true}},
        {"imgvk",          {imgvk, logoOf},               "",                                            "Frame4", across()},
        {"imggv",          {imggv, logoOf},               "",                                            "Frame4", across()},
        {"imgnb",          {imgnb, logoOf},               "",                                            "Frame4", across()},
        {"imgwu",          {imgwu, logoOf},               "",                                            "Frame4", across()},
        {"imgqm",          {imgqm, logoOf},               "",                                            "Frame4", across()},
        {"Imgek",          {Imgek, logoOf},               "",                                            "Frame4", across()},
        {"Label4",         Label4,                        "",                                            "Frame4", across()},
        {"Frame2",         Frame2,                        "",                                            "",       cell(1, 0), {.hidden = true}},
        {"Label3",         Label3,                        "",                                            "Frame2", across()},
        // The removable disk is a folder chosen on this workstation.
        {"Frame5",         Frame5,                        "Saisir le dossier du disque amovible",        "",       cell(8, 0), {.hidden = true}},
        {"txtdisk",        txtdisk,                       "",                                            "Frame5", across(1)},
        {"cmddisk",        cmddisk,                       "Parcourir...",                                "Frame5", across(), {}, ui::layout::click(&S::cmddisk_Click)},
        {"cmdok",          cmdok,                         "&Ok",                                         "Frame5", across(), {}, ui::layout::click(&S::cmdok_Click)},
        {"Frame1",         Frame1,                        "",                                            "",       cell(2, 0), {.hidden = true}},
        {"Txtnum",         Txtnum,                        "",                                            "Frame1", across(), {},
                           {lostFocus(&S::Txtnum_LostFocus), keyPress(&S::Txtnum_KeyPress)}},
        {"Label1",         Label1,                        "LES DIFFERENTES SOCIETES",                    "",       cell(3, 0)},
        {"DBGrid1",        DBGrid1,                       "",                                            "",       cell(4, 0),
                           {.headings = {"Intitulé de la société", "chemin access aux données"}}, dblClick(&S::DBGrid1_DblClick)},
        {"Frame6",         Frame6,                        "Accès",                                       "",       cell(5, 0)},
        {"Label2",         Label2,                        "Mot de passe: ",                              "Frame6", across()},
        {"txtmot",         txtmot,                        "",                                            "Frame6", across(), {.maxLength = 10}, keyPress(&S::txtmot_KeyPress)},
        {"Frame7",         Frame7,                        "Accès",                                       "",       cell(6, 0)},
        {"Frame8",         Frame8,                        "Sélection du chemin d'acces à vos données",   "",       cell(7, 0)},
        {"Label5",         Label5,                        "Dossier :",                                   "Frame8", cell(0, 0)},
        {"Dir1",           Dir1,                          "",                                            "Frame8", cell(0, 1), {}, change(&S::Dir1_Change)},
        {"cmdparcourir",   cmdparcourir,                  "Parcourir...",                                "Frame8", cell(0, 2), {}, ui::layout::click(&S::cmdparcourir_Click)},
        {"File1",          File1,                         "",                                            "Frame8", cell(1, 0, 1, 3)},
        {"chooserButtons", rowGroup(),                    "",                                            "Frame8", cell(2, 0, 1, 3)},
        {"",               stretch(),                     "",                                            "chooserButtons", across()},
        {"Cmdvalide",      Cmdvalide,                     "Valider",                                     "chooserButtons", across(), {}, ui::layout::click(&S::cmdValide_Click)},
        {"cmdannule",      cmdannule,                     "Annuler",                                     "chooserButtons", across(), {}, ui::layout::click(&S::cmdAnnule_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    // Comes after build, because the window needs its layout before a menu bar can be attached to
    // it.
    layout()->setMenuBar(menuBar);
    // The list and the folder chooser take the spare height; the room below
    // only what is left when both are hidden.
    static_cast<QGridLayout*>(contentArea()->layout())->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 10, 0);
    Imglogo->setAlignment(Qt::AlignCenter);
    DBGrid1->setColumnWidth(0, 320);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    txtmot->setPasswordChar(true);
    // Comes last, once the menus and controls have been made.
    connectEntries();
}

// Triggers a menu entry from code by its name, as if it had been chosen. A name without an entry
// does nothing.
void XA_menu::click(const QString& name) {
    if (QAction* a = item(name)) a->trigger();
}

// ---------------------------------------------------------------- set-up

void XA_menu::Form_Load() {
    // Everything tied to a company is hidden first; showCompanyList or ConfigureMainMenu then
    // shows what applies.
    Frame8->setVisible(false);
    Frame6->setVisible(false);
    Frame7->setVisible(false);
    Label1->setVisible(false);
    DBGrid1->setVisible(false);
    Label4->setVisible(false);

    // One-line files of the application folder; a missing one changes nothing.
    auto readLine = [](const QString& name, QString& global) {
        // The global is assigned only when a line was read. An exception is swallowed, so an
        // unreadable file counts like a missing one and the earlier value stays.
        try {
            if (auto line = os::readFirstLine(shell::appFile(name))) global = *line;
        } catch (const std::exception&) {
        }
    };
    readLine(QStringLiteral("CHEMIN.IR"), gl_chemin_doc);
    readLine(QStringLiteral("CODVQD.IR"), gl_vqd);
    // Read after CODVQD.IR on purpose: when both files give a line, this one replaces the value in
    // gl_vqd.
    if (shell::edition().menu.readsMviWorkstation) readLine(QStringLiteral("CODVQD.MVI"), gl_vqd);
    gl_chemin_app = os::appDir();

    // The presence of societe.mdb decides between the two ways of starting. With it, the data
    // folder is known only after the user picks a company, so nothing more is configured here.
    if (os::fileExists(shell::appFile(QStringLiteral("societe.mdb")))) {
        showCompanyList();
        return;
    }
    // Starts from the current gl_chemin, so that without CHEMIN.ZC the folder already set is kept.
    // A line holding C:\zendaro ends up as C:\zendaro\.
    QString folder = gl_chemin;
    readLine(QStringLiteral("CHEMIN.ZC"), folder);
    gl_chemin = withSeparator(folder.trimmed());
    // There is no company list to go back to on this path, so a folder that cannot be read ends
    // the program. The user has already seen the reason in ConfigureMainMenu.
    if (!ConfigureMainMenu()) ui::EndProgram();
}

// Adapts the window to the data folder in gl_chemin, which the caller must have set along with
// gl_uti. On failure it shows its own message and returns false; the caller then ends the program
// or returns to the company list.
bool XA_menu::ConfigureMainMenu() {
    // The article picked under a previous company must not carry over to the new one.
    gl_ref_art.clear();
    gl_col_art.clear();
    try {
        auto database = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        auto rs = db::Recordset::open(database, QStringLiteral("select * from strspecif"));
        rs->moveFirst();
        // The edition must be set before the tests below, since shell::edition() drives the added
        // column, the logos, the labels and the default document kind.
        shell::setEdition(vb::Trim(rs->text(QStringLiteral("spe_cod"))));
        gl_spe_nom = rs->text(QStringLiteral("spe_nom"));
        gl_spe_pied = rs->text(QStringLiteral("spe_pied"));
        gl_spe_mon = rs->text(QStringLiteral("spe_mon"));
        // The values are copied into the globals by now, so the recordset is released before the
        // database's structure may change below.
        rs.reset();

        // The VK edition keeps a version on every article.
        if (shell::edition().menu.addsArticleVersion && database->tableExists(QStringLiteral("strarticle"))) {
            // The column is looked up first, so it is added once and later openings of the same
            // folder leave the table alone.
            bool found = false;
            for (const db::FieldInfo& f : database->fields(QStringLiteral("strarticle")))
                if (f.name == QLatin1String("version")) found = true;
            if (!found) {
                ui::setMousePointer(ui::vbHourglass);
                database->addField(QStringLiteral("strarticle"), db::FieldInfo{QStringLiteral("version"), db::FieldType::Text, 50});
                // Reached only when addField succeeds; when it throws, the catch block puts the
                // pointer back.
                ui::setMousePointer(ui::vbDefault);
            }
        }
    } catch (const std::exception& e) {
        // Kept: a message of its own, then another company or the end.
        ui::setMousePointer(ui::vbDefault);
        // A db::RuntimeError carries its own description, which is preferred; other exceptions
        // give their what() text.
        QString text = QStringLiteral("Les données du dossier ") + os::nativePath(gl_chemin) +
                       QStringLiteral(" ne peuvent pas être lues :\r\n") +
                       (dynamic_cast<const db::RuntimeError*>(&e)
                            ? static_cast<const db::RuntimeError&>(e).description()
                            : QString::fromStdString(e.what()));
        // Db1 is open only when the program works from a company list, so it tells which ending to
        // announce. The callers act accordingly: showCompanyList in the first case, the end of the
        // program in the second.
        if (Db1) text += QStringLiteral("\r\nVeuillez choisir une autre société.");
        else text += QStringLiteral("\r\nLe programme va s'arrêter.");
        ui::MsgBox(text, ui::vbCritical);
        return false;
    }

    // Logos and labels of the edition.
    const shell::MenuEdition& menu = shell::edition().menu;
    Frame4->setVisible(!menu.logo.isEmpty());
    // The edition names its logo by the label's object name, such as imgvk. At most one of the six
    // labels matches, and the others are hidden, including one left from a previous company.
    for (ui::Label* l : {imgvk, imggv, imgnb, imgwu, imgqm, Imgek}) l->setVisible(l->objectName() == menu.logo);
    // The disk frame may still be open from a backup asked under another company.
    Frame5->setVisible(false);
    if (menu.siteFrame) {
        Frame2->setVisible(true);
        // The text depends on gl_uti, so the user must be known before this method runs.
        Label3->setText(menu.siteLabel(gl_uti));
    }
    if (menu.workshopLabel) {
        Label4->setVisible(true);
        Label4->setText(menu.siteLabel(gl_uti));
    }

    CentreForm(*this, QStringLiteral("ZENDARO ZAREZOZ COMMERCIALE - ") + gl_spe_nom, 0);

    // Hidden before the search, so that a previous company's picture does not stay when this one
    // has no file or an unreadable one.
    Imglogo->setVisible(false);
    gl_chemin_app = os::appDir();
    // The name is built from the edition code: VK gives logo_VK.BMP in the application folder.
    const QString logoFile = shell::appFile(QStringLiteral("logo_") + gl_spe_cod + QStringLiteral(".BMP"));
    if (os::fileExists(logoFile)) {
        QPixmap picture(os::findPath(logoFile));
        // QPixmap reports a file it cannot decode as a null picture, without throwing; the label
        // then stays hidden.
        if (!picture.isNull()) {
            Imglogo->setPixmap(picture);
            Imglogo->setVisible(true);
        }
    }

    // Needs gl_spe_cod, gl_uti and gl_vqd in their final state, since the table of menu states is
    // chosen from them.
    applyEditionTable();
    // Set before the document manager may open just below.
    gl_typ_doc = documents::kindCode(menu.defaultKind);

    // The user of the Ostrane depot stays on the main menu, even when the edition opens the
    // document manager by itself.
    const bool managerOpens = gl_uti != shell::depots().ostrane.user && menu.opensDocumentManager;
    // The document manager is offered once it is part of the program.
    if (managerOpens && ui::forms::hasFactory(QStringLiteral("XA_facges"))) {
        ui::forms::show(QStringLiteral("XA_facges"));
        // In front of the main menu, which is shown once its load is over.
        QTimer::singleShot(0, [] {
            // The form is looked up again when the timer fires instead of keeping a pointer,
            // because it may have been closed in the meantime.
            if (ui::Form* manager = ui::forms::find(QStringLiteral("XA_facges"))) {
                manager->raise();
                manager->activateWindow();
            }
        });
    }
    return true;
}

// The edition table: each entry takes the state its rows give, in their order.
void XA_menu::applyEditionTable() {
    // A row sets either visibility or the enabled state and leaves the other as it was. Two rows
    // on the same property of one entry leave the later one in force.
    for (const shell::MenuState& st : shell::mainMenuStates(gl_spe_cod, gl_uti, gl_vqd)) {
        QAction* a = items_.value(st.item);
        // The table may name entries that this menu does not have; they are skipped.
        if (!a) continue;
        if (st.setsVisible) a->setVisible(st.on);
        else a->setEnabled(st.on);
    }
}

void XA_menu::Form_Unload(bool&) {
    // Closing the main menu ends the program.
    ui::EndProgram();
}

// ---------------------------------------------------------------- companies

void XA_menu::enableTopMenus(bool on) {
    // Called with false while the company list is up and with true once a folder is accepted. It
    // touches the enabled state only, so entries hidden by the edition table stay hidden.
    for (const char* n : kTopMenus) items_.value(QString::fromLatin1(n))->setEnabled(on);
}

// Shows the list at start, and again when the chosen company's folder could not be read. It
// reopens societe.mdb each time and leaves the top menus disabled until a company is accepted.
void XA_menu::showCompanyList() {
    enableTopMenus(false);
    // Points back to the application folder while no company is chosen. gl_chemin_app must be set
    // already, which Form_Load does before calling.
    gl_chemin = withSeparator(gl_chemin_app.trimmed());
    try {
        Db1 = db::Database::open(shell::appFile(QStringLiteral("societe.mdb")));
        Rs1 = db::Recordset::open(Db1, QStringLiteral("Select * from strsociete order by soc_nom"));
    } catch (const std::exception& e) {
        // Kept: without its company list the program cannot go on.
        Rs1.reset();
        // Both are dropped on failure. A null Rs1 makes the double-click and password handlers
        // return at once, and a null Db1 tells ConfigureMainMenu that there is no list.
        Db1.reset();
        ui::MsgBox(QStringLiteral("La liste des sociétés (") + os::nativePath(shell::appFile(QStringLiteral("societe.mdb"))) +
                       QStringLiteral(") ne peut pas être lue :\r\n") + QString::fromStdString(e.what()) +
                       QStringLiteral("\r\nLe programme va s'arrêter."),
                   ui::vbCritical);
        ui::EndProgram();
        // Rs1 is null here, so the code that fills the grid must not be reached.
        return;
    }
    std::vector<QStringList> rows;
    // The grid rows follow the order of Rs1 exactly. DBGrid1_DblClick depends on it, using the row
    // index as the record position, so sorting or filtering one without the other would open the
    // wrong company.
    for (Rs1->moveFirst(); !Rs1->eof(); Rs1->moveNext())
        rows.push_back({Rs1->text(QStringLiteral("soc_nom")), Rs1->text(QStringLiteral("soc_chemin"))});
    DBGrid1->setRows(rows);
    // Tells DBGrid1_DblClick that a double click should ask for the password.
    aig = QStringLiteral("CS");
    // The height is given in twips: at 15 twips per pixel, 9000 makes 600 pixels.
    if (shell::edition().menu.tallCompanyGrid) DBGrid1->setMinimumHeight(int(9000 / ui::twipsPerPixelY()));
    Label1->setVisible(true);
    DBGrid1->setVisible(true);
    CentreForm(*this, QStringLiteral("ZENDARO ZAREZOZ COMMERCIALE - "), 0);
}

// Takes the folder and word of the chosen row, then either opens the folder chooser or asks for
// the password. The menus stay disabled until one of these is completed.
void XA_menu::DBGrid1_DblClick() {
    // Without a list, or with no valid row selected, there is no record to move to. Row indexes
    // start at 0, so the last valid one is recordCount() - 1.
    if (!Rs1 || DBGrid1->Row() < 0 || DBGrid1->Row() >= Rs1->recordCount()) return;
    Rs1->setAbsolutePosition(DBGrid1->Row());
    gl_chemin = Rs1->text(QStringLiteral("soc_chemin"));
    companyWord_ = vb::Trim(Rs1->text(QStringLiteral("soc_mot")));
    // The company's word is known only once typed (the row keeps a digest).
    gl_uti = shell::isHashedSecret(companyWord_) ? QString() : companyWord_;
    gl_soc_nom = Rs1->text(QStringLiteral("soc_nom"));
    // This row name is a reserved value: it leads to a free choice of folder instead of the
    // password. Renaming the row in strsociete would make it an ordinary company.
    if (gl_soc_nom == QLatin1String("Autre Dossier")) {
        Dir1->setText(gl_chemin);
        // Called directly so that gl_chemin and the file list are refreshed even if the text was
        // already the same and raised no change.
        Dir1_Change();
        Frame6->setVisible(false);
        Frame8->setVisible(true);
        return;
    }
    if (aig == QLatin1String("CS")) {
        Frame6->setVisible(true);
        txtmot->setText(QString());
        txtmot->setFocus();
    }
}

void XA_menu::txtmot_KeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        // Clearing the key marks Enter as handled, so it is not processed further by the box.
        keyAscii = 0;
        CheckCompanyPassword();
    }
}

// Checks the word typed against the chosen row, then opens the company: it records the choice in
// strsociete and configures the menu.
void XA_menu::CheckCompanyPassword() {
    if (!Rs1) return;   // only while the company list is shown
    const QString typed = vb::Trim(txtmot->Text());
    // A company without a word accepts only an empty entry: typing abc there is refused. Otherwise
    // verifySecret compares the entry with what the row holds.
    const bool accepted = companyWord_.isEmpty() ? typed.isEmpty() : shell::verifySecret(typed, companyWord_);
    if (!accepted) {
        ui::MsgBox(QStringLiteral(" Mot de Passe Incorrect"));
        // The list stays on screen, so another try starts with a new double click, which also
        // empties the box.
        Frame6->setVisible(false);
        return;
    }
    // The accepted word also serves as the user's identity: the depot and workshop tests elsewhere
    // compare gl_uti with it.
    gl_uti = typed;
    Frame6->setVisible(false);
    Label1->setVisible(false);
    DBGrid1->setVisible(false);
    // Must come before ConfigureMainMenu, whose edition table may disable some of these menus; the
    // other order would enable them again.
    enableTopMenus(true);

    // The company chosen last; a word still kept in the clear becomes a digest.
    try {
        // The marks of all rows change together: commit is reached only after every update has
        // succeeded.
        db::Transaction t(*Db1);
        // Names are compared without surrounding spaces. Two rows with the same name would both be
        // marked O.
        const QString chosen = vb::Trim(gl_soc_nom);
        for (Rs1->moveFirst(); !Rs1->eof(); Rs1->moveNext()) {
            const bool isChosen = vb::Trim(Rs1->text(QStringLiteral("soc_nom"))) == chosen;
            Rs1->edit();
            (*Rs1)[QStringLiteral("soc_uti")] = isChosen ? QStringLiteral("O") : QStringLiteral("N");
            const QString word = vb::Trim(Rs1->text(QStringLiteral("soc_mot")));
            // The replacement happens only for the chosen row, when its word is not empty, not yet
            // a digest and equal to what was typed. The words of the other rows are left as they
            // are.
            if (isChosen && !word.isEmpty() && !shell::isHashedSecret(word) && word == typed)
                (*Rs1)[QStringLiteral("soc_mot")] = shell::hashSecret(typed);
            Rs1->update();
        }
        t.commit();
    } catch (const std::exception& e) {
        // The choice stands even when the list cannot be written.
        ShowDataAccessError(e);
    }
    // When the folder cannot be read, the list comes back and disables the menus enabled above.
    if (!ConfigureMainMenu()) showCompanyList();
}

void XA_menu::Dir1_Change() {
    QString folder = Dir1->Text().trimmed();
    while (folder.size() > 1 && (folder.endsWith('\\') || folder.endsWith('/'))) folder.chop(1);
    // gl_chemin follows the text at each change, whether or not the folder exists.
    gl_chemin = folder;
    File1->clear();
    const QString native = os::findPath(folder);
    // The list stays empty for a folder that is blank or does not exist. Otherwise it shows the
    // files matching capex*.doc, sorted without regard to case.
    if (!folder.isEmpty() && QFileInfo(native).isDir())
        File1->addItems(QDir(native).entryList({QStringLiteral("capex*.doc")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void XA_menu::cmdparcourir_Click() {
    const QString start = os::findPath(Dir1->Text());
    QString chosen = shell::folderPicker()
                         ? shell::folderPicker()(this, start)
                         : ui::chooseFolder(this, QStringLiteral("Sélection du chemin d'acces à vos données"), start);
    // An empty answer means that nothing was chosen, and the current folder stays. Setting the
    // text raises Dir1_Change, which updates gl_chemin and the file list.
    if (!chosen.isEmpty()) Dir1->setText(QDir::toNativeSeparators(chosen));
}

void XA_menu::cmdValide_Click() {
    Frame8->setVisible(false);
    gl_chemin = withSeparator(gl_chemin.isEmpty() ? QStringLiteral(".") : gl_chemin);
    ui::MsgBox(QStringLiteral("Chemin d'acces utilisé : ") + gl_chemin);
    Label1->setVisible(false);
    DBGrid1->setVisible(false);
    Frame6->setVisible(false);
    // As after a password, the menus are enabled before the edition table is applied.
    enableTopMenus(true);
    if (!ConfigureMainMenu()) showCompanyList();
}

void XA_menu::cmdAnnule_Click() { Frame8->setVisible(false); }

// ---------------------------------------------------------------- entries

void XA_menu::openArticleFile() {
    shell::openScreen(shell::edition().menu.articleScreen);
}

void XA_menu::mnu1_fic_art_ges_Click() {
    gl_mode.clear();
    ui::Form* manager = ui::forms::find(QStringLiteral("XA_facges"));
    // Only a visible document manager blocks the entry; one that is loaded but hidden does not.
    if (manager && manager->isVisible()) {
        ui::MsgBox(QStringLiteral("impossible.. vous etes en facturation"));
        return;
    }
    openArticleFile();
}

void XA_menu::mnu1_fic_art_stk_edt3_Click() {
    gl_mode = QStringLiteral("I");
    openArticleFile();
}

void XA_menu::mnu1_fic_art_stk_edt4_Click() {
    gl_mode = QStringLiteral("R");
    openArticleFile();
}

void XA_menu::mnu1_fic_art_stk_ges_Click() {
    gl_ref_art.clear();
    const QString& workshop = shell::edition().menu.workshopUser;
    // The test for an empty name matters: a company without a password leaves gl_uti empty, which
    // would otherwise match an edition that names no workshop user.
    if (!workshop.isEmpty() && gl_uti == workshop) {
        ui::MsgBox(QStringLiteral("appeler Molvera Service"));
        shell::openScreen(QStringLiteral("QM_stkges"));
        return;
    }
    // The same stock screen serves two entries, and this flag tells them apart: N here, O for the
    // delivery-note stock. It must be set before the screen opens.
    gl_stk_bl = QStringLiteral("N");
    shell::openScreen(QStringLiteral("XA_stkges"));
}

void XA_menu::mnu1_fic_art_stk_bl_Click() {
    if (!shell::edition().menu.deliveryNoteStock) {
        ui::MsgBox(QStringLiteral("choix impossible.. Voir avec Molvera Service"));
        return;
    }
    gl_stk_bl = QStringLiteral("O");
    shell::openScreen(QStringLiteral("XA_stkges"));
}

void XA_menu::mnu1_fic_art_stk_visu_Click() {
    if (!shell::edition().menu.deliveryNoteStock) {
        ui::MsgBox(QStringLiteral("choix impossible.. Voir avec Molvera Service"));
        return;
    }
    shell::openScreen(QStringLiteral("FRS_visubl"));
}

void XA_menu::mnu1_fic_tarif_Click() {
    // The tariff depends on the same edition switch as the two delivery-note stock entries, so
    // changing that switch affects all three.
    if (!shell::edition().menu.deliveryNoteStock) {
        ui::MsgBox(QStringLiteral("ce choix n'est pas disponible pour vous.. Contacter Molvera Service"));
        return;
    }
    shell::openScreen(QStringLiteral("GV_tarif"));
}

void XA_menu::mnu1_fic_qui_Click() { ui::EndProgram(); }

// "Commandes": a depot other than the one the edition names is refused.
static bool ordersAllowed() {
    // An edition that names no depot leaves orders open to everyone. The message is shown here, so
    // callers just return on false.
    const QString& depot = shell::edition().menu.ordersOnlyAtDepot;
    if (depot.isEmpty() || gl_uti == depot) return true;
    ui::MsgBox(QStringLiteral("choix possible uniquement à Ostrane"));
    return false;
}

void XA_menu::mnu2_fac_cde_ges_Click() {
    if (!ordersAllowed()) return;
    // The document kind travels with the request instead of through gl_typ_doc.
    shell::openScreen(QStringLiteral("XA_facges"), shell::DocumentKindRequest{shell::edition().menu.ordersKind});
}

void XA_menu::mnu2_fac_cde_edt_Click() {
    if (!ordersAllowed()) return;
    shell::openScreen(QStringLiteral("XA_facedt"), shell::DocumentKindRequest{shell::edition().menu.ordersReprintKind});
}

void XA_menu::mnu2_vte_fac_fbl_Click() {
    if (gl_uti == shell::depots().tarbel.user) {
        ui::MsgBox(QStringLiteral("choix impossible au Tarbel"));
        return;
    }
    // Set before the screen opens, replacing the default kind chosen by ConfigureMainMenu.
    gl_typ_doc = documents::kindCode(documents::Kind::BLV);
    shell::openScreen(QStringLiteral("XA_blges"));
}

void XA_menu::mnu2_vte_cpt_Click() {
    // An edition without such a screen has an empty name, which openScreen answers with its
    // message.
    shell::openScreen(shell::edition().menu.accountingTransferScreen);
}

void XA_menu::mnu2_vte_tne_Click() { ui::MsgBox(QStringLiteral("choix non disponible")); }

// The bank-file screens of the edition; none in the others.
static void openBankFileScreen(const QString& name) {
    // Screen names are the edition's prefix followed by the given name, so a prefix XX_ would open
    // XX_lcrdsk. With an empty prefix the entry does nothing and shows no message.
    const QString& prefix = shell::edition().menu.bankFilePrefix;
    if (!prefix.isEmpty()) shell::openScreen(prefix + name);
}

void XA_menu::mnu2_vte_lcr_Click() {
    openBankFileScreen(QStringLiteral("lcrdsk"));
}

void XA_menu::mnu2_vte_maj_Click() {
    openBankFileScreen(QStringLiteral("lcrmaj"));
}

void XA_menu::mnu2_vte_edk_Click() {
    openBankFileScreen(QStringLiteral("lcredk"));
}

void XA_menu::mnu2_vte_lcpt_Click() {
    if (!shell::edition().menu.untransferredBills) {
        ui::MsgBox(QStringLiteral("Ce choix n'est pas disponible pour vous... Voir avec Molvera Service"));
        return;
    }
    shell::openScreen(QStringLiteral("XA_lcrncpt"));
}

void XA_menu::mnu4_out_arc_Click() {
    const shell::MenuEdition& menu = shell::edition().menu;
    // Archiving needs the edition's switch and, when the edition names a depot, that depot's user.
    // In other cases the entry does nothing.
    const bool archiving =
        menu.archivesInvoices && (menu.archivesOnlyAtDepot.isEmpty() || gl_uti == menu.archivesOnlyAtDepot);
    if (!archiving) return;
    gl_mode = QStringLiteral("A");
    shell::openScreen(QStringLiteral("zoutmaj"));
}

// Opens the number box for one series of documents. The utility is tested first, so the box is not
// offered when nothing could take the number.
void XA_menu::showNextNumberFrame(const QString& kind, const QString& caption) {
    if (!shell::utilities().nextNumberEntered) {
        ui::MsgBox(shell::notAvailableText());
        return;
    }
    // Keeps the series for nextNumberEntered, which receives only the menu when the number is
    // validated.
    xtypnum = kind;
    Frame1->setTitle(caption);
    Frame1->setVisible(true);
    Txtnum->setFocus();
}

// The three entries share one box and differ by the letter kept in xtypnum: D for quotes, B for
// delivery notes, C for invoices.
void XA_menu::mnu4_out_dev_num_Click() { showNextNumberFrame(QStringLiteral("D"), QStringLiteral("Prochain n° Devis")); }
void XA_menu::mnu4_out_liv_num_Click() { showNextNumberFrame(QStringLiteral("B"), QStringLiteral("Prochain n° Bons")); }
void XA_menu::mnu4_out_fac_num_Click() { showNextNumberFrame(QStringLiteral("C"), QStringLiteral("Prochain n° Facture")); }

void XA_menu::mnu4_out_dev_raz_Click() {
    // The purge utility receives only the menu, so the letter must be in place before the call: S
    // for this entry, R for the invoice one.
    xtypnum = QStringLiteral("S");
    PurgeDocuments();
}

void XA_menu::mnu4_out_fac_raz_Click() {
    xtypnum = QStringLiteral("R");
    PurgeDocuments();
}

void XA_menu::PurgeDocuments() {
    if (!shell::utilities().purgeDocuments) {
        ui::MsgBox(shell::notAvailableText());
        return;
    }
    shell::utilities().purgeDocuments(*this);
}

// The number box is the only control of the main menu that takes the focus:
// Enter validates the number as leaving the box does.
void XA_menu::Txtnum_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    Txtnum_LostFocus();
}

void XA_menu::Txtnum_LostFocus() {
    // Ignores a loss of focus once the frame is hidden. If the utility hides it after Enter, the
    // focus change that follows does not hand the number over twice.
    if (!Frame1->isVisible()) return;
    if (shell::utilities().nextNumberEntered) shell::utilities().nextNumberEntered(*this);
}

void XA_menu::mnu5_ind_Click() {
    if (!shell::utilities().compact) {
        ui::MsgBox(shell::notAvailableText());
        return;
    }
    shell::utilities().compact(*this);
}

// Works in two steps: this entry only asks for the disk folder, and cmdok_Click starts the backup.
void XA_menu::mnu_cle_Click() {
    if (!shell::utilities().backup) {
        ui::MsgBox(shell::notAvailableText());
        return;
    }
    Frame5->setVisible(true);
    txtdisk->setFocus();
}

namespace {
// Calling an empty std::function would throw, so an entry whose utility is not installed gives the
// message instead.
void runUtility(XA_menu& menu, const std::function<void(XA_menu&)>& utility) {
    if (!utility) {
        ui::MsgBox(shell::notAvailableText());
        return;
    }
    utility(menu);
}
} // namespace

void XA_menu::mnu_qm1_Click() { runUtility(*this, shell::utilities().copyToLaptop); }
void XA_menu::mnu_qm2_Click() { runUtility(*this, shell::utilities().importManufacturingFiles); }
void XA_menu::mnu_qm3_Click() { runUtility(*this, shell::utilities().importLaptopPrices); }

void XA_menu::cmddisk_Click() {
    const QString start = txtdisk->Text();
    // As in the data folder chooser, an installed picker replaces the dialog. The frame's title
    // serves as the dialog's title.
    const QString chosen = shell::folderPicker()
                               ? shell::folderPicker()(this, start)
                               : ui::chooseFolder(this, Frame5->title(), start);
    if (!chosen.isEmpty()) txtdisk->setText(QDir::toNativeSeparators(chosen));
}

void XA_menu::cmdok_Click() {
    // The frame is only hidden: txtdisk keeps its text, which remains available to the backup
    // utility through the menu it receives.
    Frame5->setVisible(false);
    if (shell::utilities().backup) shell::utilities().backup(*this);
}

void XA_menu::mnu_autre_ir_export_Click() {
    gl_mode = QStringLiteral("COMM");
    // The reminder to copy the data appears only when the extraction screen was really opened;
    // otherwise openScreen may already have shown its own message.
    if (shell::openScreen(QStringLiteral("IR_extract")))
        ui::MsgBox(QStringLiteral("Veuillez recopier vos données par ") + shell::transferProgram() +
                   QStringLiteral(" dans le dossier portant votre nom"));
}

// Starts another program of the suite. A missing file and a failed launch give separate messages,
// both naming the path so that a wrong setting can be found.
void XA_menu::startSibling(const QString& key, const QString& exeName) {
    const QString path = shell::siblingProgramPath(key, exeName);
    if (!os::fileExists(path)) {
        ui::MsgBox(QStringLiteral("Le programme ") + os::nativePath(path) + QStringLiteral(" est introuvable."),
                   ui::vbExclamation);
        return;
    }
    if (!os::startProgram(os::findPath(path)))
        ui::MsgBox(QStringLiteral("Le programme ") + os::nativePath(path) + QStringLiteral(" n'a pas pu être lancé."),
                   ui::vbExclamation);
}

// Each entry pairs a settings key with a default file name: GVZEND.EXE is taken from the
// application folder unless programmes/gvzend gives another path.
void XA_menu::RunCustomerProgram() { startSibling(QStringLiteral("gvzend"), QStringLiteral("GVZEND.EXE")); }
void XA_menu::mnu_cpt_Click() { startSibling(QStringLiteral("compta"), QStringLiteral("ZENDARO_COMPTA.EXE")); }
void XA_menu::mnu_util_Click() { startSibling(QStringLiteral("vqd"), QStringLiteral("ZENDARO_VQD.EXE")); }

#include "moc_XA_menu.cpp"
