#pragma once
// "Edition des relevés de factures": for a period of invoice dates, one
// statement per customer whose card asks for one, for every customer or one;
// the GV edition gathers the current and archived invoices into its work
// table and prints the detailed, landscape layout.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class XA_reledt : public ui::Form {
    Q_OBJECT
public:
    XA_reledt();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Option1_Click(int index);
    void Txtcli_LostFocus();
    void cmdValide_Click();
    void cmdAnnule_Click();

    ui::Frame* Frame1;
    ui::Label *Label1, *Label2, *Label3, *Label4;
    ui::MaskedDate *Mskdeb, *Mskfin;
    ui::Frame* Frame2;
    std::array<ui::OptionButton*, 2> Option1;   // (0) "Un Client", (1) "Tous les Clients"
    ui::Frame* Frame3;
    ui::TextBox* Txtcli;
    ui::Frame* Frame7;
    ui::CommandButton *cmdValide, *cmdAnnule;

private:
    db::DatabasePtr Db1, Db2, Db3, Db4;
};
