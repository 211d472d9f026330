#pragma once
// "Annulation d'une remise de prélèvements / LCR": the bills of one remittance
// put back to bills waiting for a remittance.
#include "finance/bills/bills.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class GV_lcrann : public ui::Form {
    Q_OBJECT
public:
    GV_lcrann();
    void Form_Load() override;
    void cmdValide_Click();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::MaskedDate* Mskdate;
    ui::Label* Label3;
    ui::TextBox* txtreference;
    ui::CommandButton* cmdValide;

private:
    db::DatabasePtr Db1;
};
