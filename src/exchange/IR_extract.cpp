// The representatives' exchange screen: its picker and the modes it runs.
#include "exchange/IR_extract.h"
#include "shell/edition.h"

#include "exchange/representatives.h"
#include "platform/os/os.h"
#include "platform/ui/folder_lists.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"

#include <QDir>
#include <QFileInfo>
#include <QBoxLayout>
#include <QListWidget>
#include <QStyle>

using namespace exchange;

// The window is described as a table: each row gives a name, the member that receives the control,
// its caption, the row it sits in ("" for the window itself), its place and, where needed, its
// handler. The members can be used only once build has run, which is why the fonts and wrapping
// are set after it.
IR_extract::IR_extract() {
    using namespace ui::layout;
    using S = IR_extract;
    setObjectName(QStringLiteral("IR_extract"));
    setCaption(QStringLiteral("Intégration des fichiers envoyés par les commerciaux"));
    // clang-format off
    const Item items[] = {
        // name                member                                                caption  in         place
        {"Frame1",             Frame1,                                               "Sélection du chemin d'acces à vos données",
                                                                                              "",        down()},
        {"Label5",             Label5,                                               "  Sélectionner le fichier que vous voulez intégrer",
                                                                                              "Frame1",  down()},
        {"Drive1",             Drive1,                                               "",      "Frame1",  loose(), {.hidden = true, .editable = false},
                                                                                                         click(&S::Drive1_Change)},
        {"lists",              rowGroup(),                                           "",      "Frame1",  down()},
        {"Dir1",               Dir1,                                                 "",      "lists",   across(), {}, activated(&S::Dir1_Click)},
        {"File1",              File1,                                                "",      "lists",   across(), {}, click(&S::File1_Click)},
        {"close",              rowGroup(),                                           "",      "Frame1",  down()},
        {"",                   stretch(),                                            "",      "close",   across()},
        {"cmdAnnule",          pictureButton(cmdAnnule, QStyle::SP_DialogCloseButton), "",    "close",   across(), {.tip = "Fermer"},
                                                                                                         click(&S::cmdAnnule_Click)},
        {"Frame2",             Frame2,                                               "Intégration sélectionnée",
                                                                                              "",        down()},
        {"Label1",             Label1,                                               "Nous allons intégrer ce fichier :",
                                                                                              "Frame2",  down()},
        {"lbl_fic_name_csv",   lbl_fic_name_csv,                                     "",      "Frame2",  down()},
        {"lbl_fic_name_mdb",   lbl_fic_name_mdb,                                     "",      "Frame2",  down()},
        {"buttons",            rowGroup(),                                           "",      "Frame2",  down()},
        {"",                   stretch(),                                            "",      "buttons", across()},
        {"cmdvalide_integ",    pictureButton(cmdvalide_integ, QStyle::SP_DialogApplyButton), "", "buttons", across(), {.tip = "Intégrer"},
                                                                                                         click(&S::cmdvalide_integ_Click)},
        {"cmdannul_integ",     pictureButton(cmdannul_integ, QStyle::SP_DialogCancelButton), "", "buttons", across(), {.tip = "Annuler"},
                                                                                                         click(&S::cmdannul_integ_Click)},
        {"Frame3",             Frame3,                                               "",      "",        down()},
        {"Label2",             Label2,                                               "ATTENTION, les fichiers ont dûs être récupérés sur le "
                                                                                     "serveur avant de lancer leurs intégrations",
                                                                                              "Frame3",  down()},
    };
    // clang-format on
    build(this, items);
    lbl_fic_name_mdb->setWordWrap(true);
    Label2->setWordWrap(true);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    keepWindowMargin(this);
    // The frames stay at the top whichever are shown.
    static_cast<QBoxLayout*>(contentArea()->layout())->addStretch(0);
    resize(640, 560);
}

// Decides by gl_mode what the screen does. The copy, import and export modes do their work during
// loading and show no frame; a representative's mode opens the picker on his exchange folder, and
// any other mode opens it on the current folder.
void IR_extract::Form_Load() {
    // All frames start hidden because only the picker modes show Frame1 and Frame3. Frame2 waits
    // until File1_Click accepts a file.
    Frame2->hide();
    Frame1->hide();
    Frame3->hide();
    Drive1->hide();
    steps_.run([this] {
        if (gl_mode == QLatin1String("COMM")) {
            CopyRepresentativeData();
        } else if (const Representative* r = representativeOfMode(gl_mode)) {
            // Head office fetches the representative's files into this folder.
            QDir().mkpath(os::nativePath(r->exchangeFolder));
            // chop removes the last character whatever it is, so exchangeFolder has to end with a
            // separator. It is dropped because File1_Click puts its own backslash between folder
            // and file.
            QString folder = r->exchangeFolder;
            folder.chop(1);
            setDir1Path(folder);
            Frame1->show();
            Frame3->show();
        } else if (gl_mode == QLatin1String("OLMER")) {
            // Any answer but yes ends the load here, with every frame hidden and nothing imported.
            if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir importer des données de Olmer ? "),
                           ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
                return;
            ui::MsgBox(QStringLiteral("Début importation"));
            ImportHeadOfficeCopies();
        } else if (gl_mode == QLatin1String("EXPORT")) {
            if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir exporter des données pour les commerciaux ? "),
                           ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
                return;
            ui::MsgBox(QStringLiteral("Début exportation"));
            PrepareRepresentativeCopies();
        } else {
            setDir1Path(QDir::currentPath());
            Frame1->show();
            Frame3->show();
        }
    });
}

// ---------------------------------------------------------------- picker

void IR_extract::setDir1Path(const QString& path) {
    // Every change of folder passes through here, from the load, the folder list or the drive box.
    // Dir1_Change is called by hand so that chemin_txt and the file list follow the folder shown.
    ui::showFolder(Dir1, path);
    Dir1_Change();
}

void IR_extract::Dir1_Change() {
    // The path is read back from the list, so chemin_txt is the folder really on display. Both
    // integrations later take it as their source.
    chemin_txt = ui::shownFolder(Dir1);
    ui::listFiles(File1, chemin_txt, QStringLiteral("*.mdb"));
}

// A folder of the list opened: its parent or one of its sub-folders.
void IR_extract::Dir1_Click() {
    // An empty answer means that no folder was opened, and the lists stay as they are.
    const QString opened = ui::openedFolder(Dir1);
    if (!opened.isEmpty()) setDir1Path(opened);
}

void IR_extract::Drive1_Change() { setDir1Path(Drive1->Text()); }

void IR_extract::File1_Click() {
    // Without a current item there is no file name to read, and the next line would go through a
    // null pointer.
    if (!File1->currentItem()) return;
    const QString file = File1->currentItem()->text();
    name_fic = chemin_txt + QLatin1Char('\\') + file;
    lbl_fic_name_csv->setCaption(name_fic);
    // In capitals, "zendaro.mdb" and "Zendaro.mdb" are the same choice. cmdvalide_integ_Click
    // compares this name too, so both places must use capitals.
    name_fic1 = file.toUpper();
    if (name_fic1 == QLatin1String("ZENDARO.MDB")) {
        lbl_fic_name_csv->setCaption(QStringLiteral("clients - articles"));
        // gl_chemin is joined to the file name directly and therefore has to end with a separator.
        lbl_fic_name_mdb->setCaption(QStringLiteral("dans la base de données ") + gl_chemin + QStringLiteral("zendaro.mdb"));
        Frame2->show();
    } else if (name_fic1 == QLatin1String("DEVIS.MDB")) {
        lbl_fic_name_csv->setCaption(QStringLiteral("les devis"));
        lbl_fic_name_mdb->setCaption(QStringLiteral("dans la base de données ") + gl_chemin + QStringLiteral("devis.mdb"));
        Frame2->show();
    } else {
        // name_fic1 already holds the refused name, so cmdvalide_integ_Click does nothing for it,
        // even if Frame2 is still visible from an earlier choice.
        ui::MsgBox(QStringLiteral("Aucune mise à jour à partir de cette base de données"));
    }
}

// Only the name in capitals chooses the integration, and a name that is neither of the two does
// nothing. The source folder comes from chemin_txt, not from the full path in name_fic.
void IR_extract::cmdvalide_integ_Click() {
    if (name_fic1 == QLatin1String("ZENDARO.MDB")) IntegrateCustomersAndArticles();
    else if (name_fic1 == QLatin1String("DEVIS.MDB")) IntegrateQuotes();
}

// Choosing a file writes nothing, so going back to the picker is enough to cancel. An integration
// that has already run is not undone.
void IR_extract::cmdannul_integ_Click() {
    Frame1->show();
    Frame2->hide();
}

void IR_extract::cmdAnnule_Click() { ui::forms::unload(this); }

// ---------------------------------------------------------------- modes

void IR_extract::CopyRepresentativeData() {
    const Representative* r = representativeOf(gl_vqd);
    if (!r) return;   // head office and other workstations send nothing
    ui::setMousePointer(ui::vbHourglass);
    // The list of copies is worked out before any file is touched, so the same list serves the
    // messages and the copy itself.
    const std::vector<FileCopy> copies = representativeDataCopies(gl_chemin, *r);
    // Only the second representative's workstation announces its copies, one message per file, and
    // all of them appear before the copying starts.
    if (r->workstation == shell::tradeRepresentatives().second)
        for (const FileCopy& c : copies) ui::MsgBox(QStringLiteral("Copie de ") + c.source + QStringLiteral(" vers ") + c.target);
    // Sent together: his exchange folder never holds a new file beside an old one.
    copyWholeFiles(copies);
    ui::setMousePointer(ui::vbDefault);
}

// Sending is not part of this step: once the copies are ready, the second message asks the
// operator to put the two folders on the server with the program that shell::transferProgram
// names.
void IR_extract::PrepareRepresentativeCopies() {
    ui::setMousePointer(ui::vbHourglass);
    prepareRepresentativeCopies(gl_chemin);
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(QStringLiteral("Fin de la préparation des fichiers"));
    ui::MsgBox(QStringLiteral("Olmer, tu dois recopier les dossiers IDRA_maj_Ferlin et IDRA_maj_Tessac sur le serveur par ") +
               shell::transferProgram());
}

// Three gates stand before the import: the workstation must be a representative's, no other screen
// may be loaded, and the loss of quotes not yet sent must be accepted. Each returns before
// importHeadOfficeCopies is reached.
void IR_extract::ImportHeadOfficeCopies() {
    const Representative* r = representativeOf(gl_vqd);
    if (!r) {
        ui::MsgBox(QStringLiteral("Le poste \"") + gl_vqd +
                       QStringLiteral("\" n'est pas celui d'un commercial (FL ou TS) : aucun fichier n'a été importé."),
                   ui::vbExclamation);
        return;
    }
    // The four files are replaced: no other screen may keep them open.
    for (const ui::Form* f : ui::forms::loaded())
        if (f != this && f->objectName() != QLatin1String("XA_menu")) {
            // One other loaded form is enough to stop. This screen and the menu are exempt, as
            // they are loaded while the import runs.
            ui::MsgBox(QStringLiteral("Veuillez fermer les autres fenêtres du programme avant l'importation : "
                                      "les fichiers qu'elles utilisent vont être remplacés."),
                       ui::vbExclamation);
            return;
        }
    // The count matters because the import replaces the quotes on this workstation, those head
    // office has not received included. With none, no question is asked.
    if (const int made = quotesMadeSinceLastSend(gl_chemin, *r); made > 0) {
        // The wording follows the number: 1 gives "1 devis fait ... sera perdu", 3 gives "3 devis
        // faits ... seront perdus".
        const QString question = QStringLiteral("Attention : ") + QString::number(made) +
                                 QString::fromUtf8(made == 1 ? " devis fait depuis votre dernière exportation n'est pas "
                                                               "au siège et sera perdu."
                                                             : " devis faits depuis votre dernière exportation ne sont "
                                                               "pas au siège et seront perdus.") +
                                 QStringLiteral("\nVoulez-vous continuer l'importation ?");
        if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
    }
    ui::setMousePointer(ui::vbHourglass);
    importHeadOfficeCopies(gl_chemin, *r);
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(QStringLiteral("Fin de l'importation des fichiers"));
}

void IR_extract::IntegrateQuotes() {
    ui::MsgBox(QStringLiteral("Debut intégration des devis"));
    ui::setMousePointer(ui::vbHourglass);
    QuoteIntegration done;
    // The result is filled in through the reference capture and read only after a successful run.
    // A false return means the integration did not complete, so none of the reports below, nor the
    // closing message, may appear.
    if (!steps_.run([&] {
            done = integrateQuotes(chemin_txt, gl_chemin);
        }))
        return;
    ui::setMousePointer(ui::vbDefault);
    if (done.nothingToIntegrate) {
        ui::MsgBox(QStringLiteral("Aucun devis n'est à intégrer - Fin du traitement"));
        return;
    }
    // The two lists are independent and both may be shown. They name quotes left behind in the
    // representative's file, which does not stop the others, so the closing message still follows.
    if (!done.converted.isEmpty())
        ui::MsgBox(QStringLiteral("Devis déjà transformés au siège, laissés dans le fichier du commercial : ") +
                   done.converted.join(QStringLiteral(", ")));
    if (!done.clashes.isEmpty())
        ui::MsgBox(QStringLiteral("Numéros déjà pris au siège par un autre devis, laissés dans le fichier du commercial : ") +
                       done.clashes.join(QStringLiteral(", ")),
                   ui::vbExclamation);
    ui::MsgBox(QStringLiteral("Fin de l'intégration des devis"));
}

void IR_extract::IntegrateCustomersAndArticles() {
    db::DatabasePtr d;
    // One phase: customers, then articles; an empty table of the
    // representative ends the whole integration. His file is checked whole
    // (every row against its sum) before the first phase.
    auto phase = [&d, this](const char* what, const QString& table, auto toCreate, auto create) {
        // The text in "what" is a plural ending in "s", used whole in most messages and with its
        // last letter cut for the empty case: "clients" gives "Aucun client". A new phase needs a
        // word that bears this.
        ui::MsgBox(QStringLiteral("Debut intégration des ") + QLatin1String(what));
        ui::setMousePointer(ui::vbHourglass);
        // Opened by the first phase and kept in d for the second, so both work on the same
        // connection and the opening is done once.
        if (!d) d = openIntegration(chemin_txt, gl_chemin, QStringLiteral("zendaro.mdb"));
        // Tests whether the representative's table has any row at all, not whether something is
        // new. Rows that are all known already give an empty list below, and the phase still ends
        // normally with true.
        if (representativeRows(*d, table) == 0) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Aucun ") + QLatin1String(what).chopped(1) +
                       QStringLiteral(" n'est à intégrer - Fin du traitement"));
            return false;
        }
        // The creations are worked out once, announced one by one, then passed on unchanged, so
        // what the operator has read is what gets written.
        const std::vector<Creation> rows = toCreate(*d);
        for (const Creation& c : rows) ui::MsgBox(c.message);
        // Names the step under way, and end() closes it once create has returned. Only the writing
        // is covered, not the messages before it.
        steps_.begin(QStringLiteral("l'intégration des ") + QLatin1String(what));
        create(*d, rows);
        steps_.end();
        ui::MsgBox(QStringLiteral("Fin de l'intégration des ") + QLatin1String(what));
        ui::setMousePointer(ui::vbDefault);
        return true;
    };
    steps_.run([&] {
        // Articles follow only when the customer phase returned true, so an empty customer table
        // also leaves the articles alone. When it is the article table that is empty, the
        // customers have already been created.
        if (phase("clients", QStringLiteral("strclient"), customersToCreate, createCustomers))
            phase("articles", QStringLiteral("strarticle"), articlesToCreate, createArticles);
    });
}

#include "moc_IR_extract.cpp"
