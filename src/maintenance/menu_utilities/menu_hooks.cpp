// The main menu's utilities that work on the data files: total purge and
// numbering of a document kind (Frame1, Txtnum), compaction ("&Recompactage"),
// backup to a removable disk (Frame5) and the QM edition's laptop copies.
#include "maintenance/menu_utilities/menu_hooks.h"

#include "maintenance/menu_utilities/menu_utilities.h"
#include "maintenance/progress.h"
#include "maintenance/runner.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"

namespace maintenance {

namespace {

const QString kUtilities = QStringLiteral("Utilitaires");
const QString kOthersClosed = QStringLiteral("ATTENTION LES AUTRES POSTES DOIVENT ETRE FERMES -- ");

// Runs a utility under the hourglass; an error is reported and false returned.
bool guarded(const std::function<void()>& work) {
    return runWithHourglass([&] {
               work();
               return QString();
           })
        .has_value();
}

void purgeDocuments(XA_menu& menu) {
    const QString file = documentFileOfLetter(menu.xtypnum);
    if (file.isEmpty() || !isPurgeLetter(menu.xtypnum)) return;
    int count = 0;
    if (!guarded([&] { count = documentCount(gl_chemin, file); })) return;
    const QString question = purgeQuestion(menu.xtypnum) + QStringLiteral("\r\n") + QString::number(count) +
                             QStringLiteral(" document(s) de ") + file + QStringLiteral(" seront supprimés.");
    if (ui::MsgBox(question, ui::vbOKCancel + ui::vbExclamation, kUtilities) != ui::vbOK) {
        ui::MsgBox(QStringLiteral("traitement abandonné"), ui::vbOKOnly, kUtilities);
        return;
    }
    // The rows deleted are shown as they go; "Annuler" undoes the whole purge.
    // The progress window goes with the job, before any message.
    if (!guarded([&] {
            JobProgress progress(&menu, kUtilities);
            purgeAllDocuments(gl_chemin, file, progress.callback());
        }))
        return;
    menu.Frame1->setVisible(true);
    menu.Txtnum->setText(QStringLiteral("000000"));
    menu.Txtnum->setFocus();
}

void nextNumberEntered(XA_menu& menu) {
    if (stock::refocusing()) return;
    const std::optional<QString> number = seedNumber(menu.Txtnum->Text());
    if (!number) {
        ui::MsgBox(QStringLiteral("Le N° doit être un nombre de 6 chiffres au plus."), ui::vbExclamation);
        stock::keepFocus(menu.Txtnum);
        return;
    }
    menu.Txtnum->setText(*number);
    if (*number == QLatin1String("000000")) return;
    const bool afterPurge = isPurgeLetter(menu.xtypnum);
    const QString file = documentFileOfLetter(menu.xtypnum);
    if (file.isEmpty()) return;
    SeedOutcome outcome = SeedOutcome::Written;
    if (!guarded([&] { outcome = writeSeedHeader(gl_chemin, file, *number, afterPurge); })) return;
    menu.Frame1->setVisible(false);
    switch (outcome) {
    case SeedOutcome::Exists: ui::MsgBox(QStringLiteral("Ce N° existe déjà")); break;
    case SeedOutcome::Lower: ui::MsgBox(QStringLiteral("Ce N° est inférieur au dernier utilisé")); break;
    case SeedOutcome::Written:
        if (!afterPurge) ui::MsgBox(QStringLiteral("Traitement terminé"));
        break;
    }
}

void compact(XA_menu&) {
    if (ui::MsgBox(QStringLiteral("Il est conseillé de faire une sauvegarde avant un recompactage. Voulez-vous continuer ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    // A file another workstation holds is said at once, plainly, before
    // any file is compacted.
    if (const std::optional<QString> held = fileHeldForCompaction(gl_chemin)) {
        ui::MsgBox(*held, ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("Début du recompactage"));
    if (!guarded([] { compactDataFiles(gl_chemin); })) return;
    ui::MsgBox(QStringLiteral("Recompactage terminé"));
}

void backup(XA_menu& menu) {
    const QString target = menu.txtdisk->Text().trimmed();
    if (target.isEmpty()) {
        ui::MsgBox(QStringLiteral("Aucune lettre"));
        return;
    }
    ui::MsgBox(kOthersClosed + QStringLiteral("inserer le disque amovible"));
    if (shell::edition().maintenance.backupExchange) {
        QString second;
        if (!guarded([&] {
                const std::optional<QString> line = os::readFirstLine(shell::appFile(QStringLiteral("CHEMINGV.ZC")));
                if (!line || line->trimmed().isEmpty())
                    throw PlainFailure(QStringLiteral("Le fichier %1 est introuvable ou vide : aucune sauvegarde n'a été "
                                                      "faite. Écrivez-y sur sa première ligne le dossier du second fichier "
                                                      "de comptabilité, puis relancez la sauvegarde.")
                                           .arg(os::nativePath(shell::appFile(QStringLiteral("CHEMINGV.ZC"))))
                                           .toStdString());
                second = line->trimmed();
            }))
            return;
        for (const FileCopy& c : backupExchange(gl_chemin, second)) {
            ui::MsgBox(QStringLiteral("Copie ") + c.source + QStringLiteral(" sur ") + c.target);
            if (!guarded([&] { copyWholeDatabase(c); })) return;
        }
    }
    ui::MsgBox(QStringLiteral("Sauvegarde de l'ensemble de vos données"));
    if (!guarded([&] { backupDataFolder(gl_chemin, target); })) return;
    ui::MsgBox(QStringLiteral("sauvegarde terminée"));
}

// A laptop utility: the laptop folder of CHEMIN.QM, the warning, the work
// under the hourglass, then its closing message. A missing CHEMIN.QM or
// laptop folder is reported and nothing is copied.
// The work returns the closing message when it has one of its own (it found
// nothing to do), else "" for `done`.
void laptopUtility(const std::function<QString(const QString& laptop)>& work, const QString& done) {
    QString laptop;
    if (!guarded([&] { laptop = laptopFolder(gl_chemin_app); })) return;
    ui::MsgBox(kOthersClosed);
    QString said;
    if (!guarded([&] { said = work(laptop); })) return;
    ui::MsgBox(said.isEmpty() ? done : said);
}

void copyToLaptopFolder(XA_menu&) {
    laptopUtility([](const QString& laptop) { copyToLaptop(gl_chemin, laptop); return QString(); },
                  QStringLiteral("Copie terminée - Portable mise à jour"));
}

void importManufacturingFromLaptop(XA_menu&) {
    laptopUtility(
        [](const QString& laptop) {
            // Neither file on the laptop: nothing was imported, and the
            // closing message would say the sheets were.
            if (importManufacturingFiles(gl_chemin, laptop).isEmpty())
                return QStringLiteral("Ni fabrication.MDB ni prestation.MDB ne sont dans le dossier du portable %1 : "
                                      "aucune fiche de fabrication n'a été importée.")
                    .arg(os::nativePath(laptop));
            return QString();
        },
        QStringLiteral("Importation des fiches de fabrication terminée "));
}

void importPricesFromLaptop(XA_menu&) {
    laptopUtility([](const QString& laptop) { importLaptopPrices(gl_chemin, laptop); return QString(); },
                  QStringLiteral("Importation des tarifs terminée"));
}

} // namespace

void installMenuUtilities() {
    shell::setMenuUtilities({purgeDocuments, nextNumberEntered, compact, backup, copyToLaptopFolder,
                             importManufacturingFromLaptop, importPricesFromLaptop});
}

} // namespace maintenance
