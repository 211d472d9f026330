#pragma once
// "Génération du journal OD suite à Bons de Transfert": posting of the
// transfer notes between depots (VK) up to a date, journal "17".
#include "accounting/screen_common.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class VK_trscpt : public accounting::DateStepForm {
    Q_OBJECT
public:
    VK_trscpt();
    void Form_Load() override;
    void cmdok_Click();
};
