/*
 * Changes the program's password in two screens. zcmodcs1 loads the stored word from the first
 * line of CODGES.MVI into stored_, checks the typed word against it and opens zcmodcs2, which
 * takes the new word twice and writes its digest to the same file. zcmodcs2 does not ask for the
 * current word itself, so it relies on being opened after that check. The accepted word is also
 * kept in gl_mot, and a successful change ends the program.
 */
#include "shell/zcmodcs.h"

#include "platform/os/os.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "shell/secrets.h"

#include <QSettings>

namespace shell {
// The built-in word applies when the setting is absent; a setting that is present but empty gives
// an empty word. The value may be clear or a digest, and Form_Load handles both.
QString defaultLoginWord() {
    QSettings s(os::findPath(settingsFile()), QSettings::IniFormat);
    return s.value(QStringLiteral("securite/mot_defaut"), QStringLiteral("QOVU")).toString().trimmed();
}
} // namespace shell

namespace {
// The typed text stays in the box, and the focus returns there for another try.
void refuse(ui::TextBox* box) {
    ui::MsgBox(QStringLiteral("Mot de passe incorrect"), ui::vbCritical, QStringLiteral("Erreur"));
    box->setFocus();
}
} // namespace

// ---------------------------------------------------------------- zcmodcs1

zcmodcs1::zcmodcs1() {
    using namespace ui::layout;
    using S = zcmodcs1;
    setObjectName("zcmodcs1");
    resize(380, 150);
    // clang-format off
    const Item items[] = {
        // name          member        caption                   in          place
        {"Frame1",       Frame1,       "Sécurité",               "",         down()},
        {"Label1",       Label1,       "Actuel mot de passe:",   "Frame1",   cell(0, 0)},
        // No length limit: the login takes a first word of any length, and
        // the current word must be typed whole to be changed.
        {"Text1",        Text1,        "",                       "Frame1",   cell(0, 1), {}, keyPress(&S::Text1_KeyPress)},
        {"buttons",      rowGroup(),   "",                       "",         down()},
        {"",             stretch(),    "",                       "buttons",  across()},
        {"Btok",         Btok,         "Suite",                  "buttons",  across(), {}, click(&S::Btok_Click)},
        {"Btannuler",    Btannuler,    "Annuler",                "buttons",  across(), {}, click(&S::Btannuler_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    Text1->setPasswordChar(true);
}

// Settles what stored_ holds before the user can confirm. An unreadable file leaves it empty,
// which verifySecret refuses for any word; a line that was read is used as it is; no line at all
// brings in the default word.
void zcmodcs1::Form_Load() {
    CentreForm(*this, QStringLiteral("Accès à la modification du mot de passe"), 0);
    gl_chemin_app = os::appDir();
    std::optional<QString> line;
    try {
        line = os::readFirstLine(shell::appFile(QStringLiteral("CODGES.MVI")));
    } catch (const std::exception&) {
        // An unreadable file is treated as a wrong word at every try.
        stored_.clear();
        Text1->setFocus();
        setDefaultButton(Btok);
        return;
    }
    // A line that exists but is blank also leaves stored_ empty, so every try is refused and the
    // default word is not used in its place.
    if (line) {
        stored_ = vb::Trim(*line);
        // A digest cannot be turned back into the word, so gl_mot is filled here for a clear word
        // and otherwise waits until Btok_Click has accepted what was typed.
        if (!shell::isHashedSecret(stored_)) gl_mot = stored_;
        Text1->setFocus();
        setDefaultButton(Btok);
        return;
    }
    // No word stored yet: the default word is the current one.
    stored_ = shell::defaultLoginWord();
    setDefaultButton(Btok);
    // With a digest as default there is no clear text to fill in, so the user has to type the
    // word.
    if (shell::isHashedSecret(stored_)) {
        Text1->setFocus();
        return;
    }
    gl_mot = stored_;
    Text1->setText(stored_);
    // The clear default is submitted at once, which takes the user straight to the second screen.
    // Btok_Click then unloads this form while Form_Load is still running, so nothing that uses the
    // form should be added after this call. If the default is empty, Btok_Click shows its message
    // and the screen stays open.
    Btok_Click();
}

void zcmodcs1::Btok_Click() {
    const QString word = vb::Trim(Text1->Text());
    // An empty entry is stopped before verifySecret and gets the short message without title or
    // icon.
    if (word.isEmpty()) {
        ui::MsgBox(QStringLiteral("Mot de passe incorrect"));
        Text1->setFocus();
        return;
    }
    Text1->setText(word);
    // stored_ may be clear or a digest, and verifySecret tells them apart by the prefix. The
    // comparison respects case, and spaces around the typed word have already been removed.
    if (!shell::verifySecret(word, stored_)) {
        refuse(Text1);
        return;
    }
    gl_mot = word;
    ui::forms::show(QStringLiteral("zcmodcs2"));
    ui::forms::unload(this);
}

void zcmodcs1::Btannuler_Click() { ui::forms::unload(this); }

void zcmodcs1::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        // Setting the code to 0 consumes the Enter key (13), so that the text box does not handle
        // it as well.
        keyAscii = 0;
        Btok_Click();
    }
}

// ---------------------------------------------------------------- zcmodcs2

zcmodcs2::zcmodcs2() {
    using namespace ui::layout;
    using S = zcmodcs2;
    setObjectName("zcmodcs2");
    resize(400, 170);
    // clang-format off
    const Item items[] = {
        // name          member        caption                        in          place
        {"Frame1",       Frame1,       "Sécurité",                    "",         down()},
        {"Label1",       Label1,       "Nouveau mot de passe:",       "Frame1",   cell(0, 0)},
        {"Text1",        Text1,        "",                            "Frame1",   cell(0, 1), {.maxLength = 10}, keyPress(&S::Text1_KeyPress)},
        {"Label2",       Label2,       "Confirmer le mot de passe:",  "Frame1",   cell(1, 0)},
        {"Text2",        Text2,        "",                            "Frame1",   cell(1, 1), {.maxLength = 10}, change(&S::Text2_Change)},
        {"buttons",      rowGroup(),   "",                            "",         down()},
        {"",             stretch(),    "",                            "buttons",  across()},
        {"Btok",         Btok,         "OK",                          "buttons",  across(), {}, click(&S::Btok_Click)},
        {"Btannuler",    Btannuler,    "Annuler",                     "buttons",  across(), {}, click(&S::Btannuler_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    for (ui::TextBox* t : {Text1, Text2}) t->setPasswordChar(true);
}

// Btok starts as the default button, but the first key typed in Text1 takes that role away until
// the confirmation changes.
void zcmodcs2::Form_Load() {
    CentreForm(*this, QStringLiteral("Enregistrement d'un nouveau mot de passe"), 0);
    setDefaultButton(Btok);
    Text1->setFocus();
}

// Works together with Text2_Change. Without a default button, Enter in the first box cannot press
// OK while the confirmation is still missing.
void zcmodcs2::Text1_KeyPress(int& keyAscii) {
    // While the new word is typed, Enter moves on to the confirmation.
    setDefaultButton(nullptr);
    if (keyAscii == 13) {
        keyAscii = 0;
        Text2->setFocus();
    }
}

// Once the confirmation has been edited, Enter may press OK again.
void zcmodcs2::Text2_Change() { setDefaultButton(Btok); }

void zcmodcs2::Btok_Click() {
    const QString word = vb::Trim(Text1->Text());
    // Both entries are trimmed before they are compared, so "abc " and "abc" agree, while "Abc"
    // and "abc" do not. On a mismatch both boxes are emptied, since the hidden characters give no
    // hint which one was mistyped.
    if (word.isEmpty() || word != vb::Trim(Text2->Text())) {
        ui::MsgBox(QStringLiteral("Mot de passe incorrect"), ui::vbCritical, QStringLiteral("Erreur"));
        Text1->setText(QString());
        Text2->setText(QString());
        Text1->setFocus();
        return;
    }
    gl_mot = word;
    gl_chemin_app = os::appDir();
    try {
        // The digest is what goes into the file, not the word. The next zcmodcs1 recognises it by
        // its prefix and then leaves gl_mot alone until the word has been typed.
        os::writeOneLine(shell::appFile(QStringLiteral("CODGES.MVI")), shell::hashSecret(word));
    } catch (const std::exception& e) {
        // The old word stays valid: say so rather than end as if it had changed.
        ui::MsgBox(QStringLiteral("Le nouveau mot de passe n'a pas pu être enregistré :\r\n") +
                       QString::fromStdString(e.what()),
                   ui::vbCritical, QStringLiteral("Erreur"));
        // The screen stays open with both entries in place, so OK can be pressed again once the
        // cause is removed.
        return;
    }
    // Reached after a successful write alone; the program then ends instead of going on with the
    // session opened under the old word.
    ui::forms::unload(this);
    ui::EndProgram();
}

// Leaves without writing, so the word in the file remains the valid one.
void zcmodcs2::Btannuler_Click() { ui::forms::unload(this); }

#include "moc_zcmodcs.cpp"
