#pragma once
// "Récapitulatif  Factures": the lines of a range of invoices printed by
// customer and invoice, or in delivery-note order, with their totals.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class XA_recapfac : public ui::Form {
    Q_OBJECT
public:
    XA_recapfac();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Txtfirst_LostFocus();
    void Txtlast_LostFocus();
    void cmdValide_Click();
    // Printer dialog, the recap, end of the document; the screen closes.
    void PrintRecap();

    ui::Label *Label1, *Label2, *Label3, *Label4;
    ui::TextBox *Txtfirst, *Txtlast;
    ui::Frame* Frame1;
    std::array<ui::OptionButton*, 2> Option1;   // (0) by customer and delivery note, (1) by delivery note
    ui::CommandButton* cmdValide;

private:
    db::DatabasePtr Db1;
};
