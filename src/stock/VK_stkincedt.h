#pragma once
// "Edition des incohérences/stocks": prints the articles whose stock on the
// article record differs from the sum of their stock over the depots. Reads
// the article file and the depot rows, writes nothing.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class VK_stkincedt : public ui::Form {
    Q_OBJECT
public:
    VK_stkincedt();

    void Cmdedt_Click();

    ui::Label* Label1;
    ui::CommandButton* Cmdedt;
};
