#pragma once
// "Récapitulatif  Factures" of the beverage edition: the free-goods or
// exchange lines of one month, by customer then article or by article then
// customer, with quantity and amount sub-totals.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class GV_edtdiv : public ui::Form {
    Q_OBJECT
public:
    GV_edtdiv();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Mskdat_LostFocus();
    void cmdValide_Click();
    void PrintRecap();

    ui::Label *Label4, *Label1;
    ui::MaskedDate* Mskdat;                      // "mm/yyyy", shown "mmm-yyyy"
    ui::Frame *Frame2, *Frame1;
    std::array<ui::OptionButton*, 2> Option2;    // (0) free goods, (1) exchanges
    std::array<ui::OptionButton*, 2> Option1;    // (0) by customer, (1) by article
    ui::CommandButton* cmdValide;

private:
    // The month typed, "" when the box is empty.
    QString month() const;
    db::DatabasePtr Db1;
};
