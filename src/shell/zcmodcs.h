#pragma once
// The two screens that change the login word kept in CODGES.MVI: the current
// word first (zcmodcs1), then the new word twice (zcmodcs2).
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class zcmodcs1 : public ui::Form {
    Q_OBJECT
public:
    zcmodcs1();

    void Form_Load() override;
    void Btok_Click();
    void Btannuler_Click();
    void Text1_KeyPress(int& keyAscii);

    ui::Frame* Frame1;      // "Sécurité"
    ui::Label* Label1;      // "Actuel mot de passe:"
    ui::TextBox* Text1;
    ui::CommandButton* Btok;
    ui::CommandButton* Btannuler;

private:
    QString stored_;        // what CODGES.MVI holds (digest, or an older clear word)
};

class zcmodcs2 : public ui::Form {
    Q_OBJECT
public:
    zcmodcs2();

    void Form_Load() override;
    void Btok_Click();
    void Btannuler_Click();
    void Text1_KeyPress(int& keyAscii);
    void Text2_Change();

    ui::Frame* Frame1;      // "Sécurité"
    ui::Label* Label1;      // "Nouveau mot de passe:"
    ui::TextBox* Text1;
    ui::Label* Label2;      // "Confirmer le mot de passe:"
    ui::TextBox* Text2;
    ui::CommandButton* Btok;
    ui::CommandButton* Btannuler;
};

namespace shell {
// The word taken as the current one while CODGES.MVI does not exist: a setting
// of the application folder ("zendaro.ini", [securite] mot_defaut, clear or
// digest), "QOVU" by default.
QString defaultLoginWord();
} // namespace shell
