#pragma once
// "Récapitulatif Telmor France": the invoice made for the sister firm,
// its lines by dealer group, with sub-totals, category totals and the total.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class VK_recaptf : public ui::Form {
    Q_OBJECT
public:
    VK_recaptf();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Txtfirst_LostFocus();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void PrintRecap();

    ui::Label *Label1, *Label4;
    ui::TextBox* Txtfirst;
    ui::CommandButton *cmdValide, *cmdAnnule;

private:
    db::DatabasePtr Db1;
};
