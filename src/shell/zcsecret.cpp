#include "shell/zcsecret.h"

#include "data/leftovers.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "shell/secrets.h"

namespace shell {
namespace {
std::function<bool()>& instanceCheck() {
    static std::function<bool()> f;
    return f;
}
} // namespace
void setInstanceCheck(std::function<bool()> check) { instanceCheck() = std::move(check); }
} // namespace shell

zcsecret::zcsecret() {
    using namespace ui::layout;
    using S = zcsecret;
    setObjectName("zcsecret");
    resize(360, 170);
    // clang-format off
    const Item items[] = {
        // name          member        caption                 in          place
        {"Frame1",       Frame1,       "Accès",                "",         down()},
        {"Label1",       Label1,       "Mot de passe: ",       "Frame1",   cell(0, 0)},
        {"Text1",        Text1,        "",                     "Frame1",   cell(0, 1), {}, keyPress(&S::Text1_KeyPress)},
        {"Label2",       Label2,       "Code Spécifique :",    "Frame1",   cell(1, 0), {.hidden = true}},
        {"Label3",       Label3,       "",                     "Frame1",   cell(1, 1), {.hidden = true}},
        {"buttons",      rowGroup(),   "",                     "",         down()},
        {"",             stretch(),    "",                     "buttons",  across()},
        {"Btok",         Btok,         "Suite",                "buttons",  across(), {}, click(&S::Btok_Click)},
        {"Btannuler",    Btannuler,    "Annuler",              "buttons",  across(), {}, click(&S::Btannuler_Click)},
        {"cmdok",        cmdok,        "OK",                   "buttons",  across(), {.hidden = true}, click(&S::cmdok_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    Text1->setPasswordChar(true);
}

void zcsecret::Form_Load() {
    // A. Start-up
    bool alone = shell::instanceCheck() ? shell::instanceCheck()() : os::acquireSingleInstance();
    if (!alone) {
        ui::MsgBox(QStringLiteral("Ce programme est déjà lancé"), ui::vbOKOnly, QStringLiteral("Applicatif "));
        ui::EndProgram();
        return;
    }
    CentreForm(*this, QStringLiteral("Sécurité"), 0);

    gl_chemin_app = os::appDir();
    const QString path = shell::appFile(QStringLiteral("CHEMIN.ZC"));
    try {
        if (!os::fileExists(path)) {
            ui::MsgBox(QStringLiteral(" Le fichier > ") + os::nativePath(path) + QStringLiteral(" n'existe pas "));
            ui::EndProgram();
            return;
        }
        std::optional<QString> line;
        try {
            line = os::readFirstLine(path);
        } catch (const std::exception&) {
            db::raise(75, db::errorText(75));
        }
        QString folder = line.value_or(QString()).trimmed();
        // The folder is a prefix for file names: make sure it ends with a separator.
        if (!folder.isEmpty() && !folder.endsWith('\\') && !folder.endsWith('/'))
            folder += (folder.contains('/') && !folder.contains('\\')) ? "/" : "\\";
        gl_chemin = folder;
        // What a workstation stopped in the middle of a write or a compaction
        // left in the folder goes first, before a file of it is read.
        data::removeLeftovers(os::nativePath(gl_chemin));

        auto database = db::Database::open(gl_chemin + "zendaro.mdb");
        auto rs = db::Recordset::open(database, QStringLiteral("select * from strspecif"));
        rs->moveFirst();
        shell::setEdition(rs->text(QStringLiteral("spe_cod")).trimmed());
    } catch (const db::RuntimeError& e) {
        // A full disk is said as the engine's layer tells it, naming the disk
        // and the file: the file is sound and is not to be restored.
        if (e.number() == db::errDiskFull) {
            ui::MsgBox(e.description(), ui::vbExclamation);
            ui::EndProgram();
            return;
        }
        // Kept: at start-up the login says which file failed and the program ends.
        ui::MsgBox(QStringLiteral(" err: ") + QString::number(e.number()) + " - " + db::errorText(e.number()) + " - " +
                   os::nativePath(path));
        ui::EndProgram();
        return;
    }
    setDefaultButton(Btok);
    Text1->setFocus();
}

void zcsecret::Btok_Click() {
    // B. Login
    const QString word = vb::Trim(Text1->Text());
    if (word.isEmpty()) {
        ui::MsgBox(QStringLiteral("Mot de passe incorrect"));
        Text1->setFocus();
        return;
    }
    const QString file = shell::appFile(QStringLiteral("CODGES.MVI"));
    try {
        if (!os::fileExists(file)) {
            // First login: the word becomes the stored one; the next "Suite" logs in.
            os::writeOneLine(file, shell::hashSecret(word));
            return;
        }
        const QString stored = vb::Trim(os::readFirstLine(file).value_or(QString()));
        const bool matches = shell::verifySecret(word, stored);
        const bool siteEdition = shell::edition().menu.siteLogin;
        if (siteEdition) {
            if (matches) {
                if (!shell::isHashedSecret(stored)) os::writeOneLine(file, shell::hashSecret(word));
                gl_uti = word;
                handOver();
                return;
            }
        } else {
            const bool master = shell::isMasterLoginCode(word);
            if (matches || master) {
                // The stored word is known only when it was typed (or still kept in the clear).
                gl_uti = matches ? word : (shell::isHashedSecret(stored) ? QString() : stored);
                gl_mot = word;
                if (matches && !shell::isHashedSecret(stored)) os::writeOneLine(file, shell::hashSecret(word));
                if (!master) {
                    handOver();
                    return;
                }
                ui::MsgBox(QStringLiteral("Veuillez personnaliser votre mot de passe"), ui::vbOKOnly);
                Btok->setVisible(false);
                Btannuler->setVisible(false);
                Label2->setVisible(true);
                Label3->setText(gl_spe_cod);
                Label3->setVisible(true);
                cmdok->setVisible(true);
                setDefaultButton(cmdok);
                return;
            }
        }
    } catch (const std::exception& e) {
        // The code file cannot be read or written: nothing more can be done.
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
        ui::EndProgram();
        return;
    }
    ui::MsgBox(QStringLiteral("Mot de passe incorrect"), ui::vbCritical, QStringLiteral("Erreur"));
    Text1->setFocus();
    Text1->setText(QString());
}

void zcsecret::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        keyAscii = 0;
        Btok_Click();
    }
}

void zcsecret::Btannuler_Click() { ui::EndProgram(); }

void zcsecret::cmdok_Click() { handOver(); }

void zcsecret::handOver() {
    // C. Hand-over to the main menu
    ui::forms::unload(this);
    ui::forms::show(QStringLiteral("XA_menu"));
}

#include "moc_zcsecret.cpp"
