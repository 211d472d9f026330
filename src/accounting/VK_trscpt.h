#pragma once
// "Génération du journal OD suite à Bons de Transfert": posting of the
// transfer notes between depots (VK) up to a date, journal "17".
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class VK_trscpt : public ui::Form {
    Q_OBJECT
public:
    VK_trscpt();
    void Form_Load() override;
    void Mskdat_LostFocus();
    void cmdok_Click();

    ui::Frame* Frame1 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::MaskedDate* Mskdat = nullptr;
    ui::CommandButton* cmdok = nullptr;
};
