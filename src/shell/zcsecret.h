#pragma once
// Login screen: the first screen of the program.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class zcsecret : public ui::Form {
    Q_OBJECT
public:
    zcsecret();

    void Form_Load() override;
    void Btok_Click();
    void Btannuler_Click();
    void cmdok_Click();
    void Text1_KeyPress(int& keyAscii);

    ui::Frame* Frame1;
    ui::Label* Label1;      // "Mot de passe: "
    ui::TextBox* Text1;
    ui::CommandButton* Btok;
    ui::CommandButton* Btannuler;
    ui::Label* Label2;      // "Code Spécifique :"
    ui::Label* Label3;      // edition code
    ui::CommandButton* cmdok;

private:
    void handOver();
};

namespace shell {
// Previous-instance test used by the login screen (tests replace it).
void setInstanceCheck(std::function<bool()> check);
} // namespace shell
