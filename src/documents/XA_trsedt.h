#pragma once
// "Visualisation/Réédition de Documents" for depot transfer notes: a range
// of note numbers handed over to the transfer-note print form.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class XA_trsedt : public ui::Form {
    Q_OBJECT
public:
    XA_trsedt();
    void Form_Load() override;

    void cmdValide_Click();
    void cmdAnnule_Click();
    void Txtfirst_LostFocus();
    void Txtlast_LostFocus();

    ui::Label* Label2;            // title
    ui::Label *Label4, *Label5;   // "Du Numéro", "au Numéro "
    ui::TextBox *Txtfirst, *Txtlast;
    ui::CommandButton *cmdValide, *cmdAnnule;
};
