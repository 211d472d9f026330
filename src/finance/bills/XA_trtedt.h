#pragma once
// "Edition des traites": paper bills chosen by due date and invoice range,
// one per invoice or one per customer and due date, printed on the
// pre-printed forms and marked printed.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class XA_trtedt : public ui::Form {
    Q_OBJECT
public:
    XA_trtedt();
    void Form_Load() override;

    void Option1_Click(int index);
    void Option2_Click(int index);
    void Option3_Click(int index);
    void Txtnumd_LostFocus();
    void Txtnumf_LostFocus();
    void cmdValide_Click();
    void Cmdedtval_Click();
    void cmdAnnule_Click();
    void Cmdedtann_Click();
    // Prints the current bill of Rs1 with xmontant at Y.
    void PrintBill();

    ui::Frame* Frame1;
    std::array<ui::OptionButton*, 2> Option1;
    ui::Frame* Frame2;
    ui::Label* Label1;
    ui::MaskedDate* Mskech;
    ui::Frame* Frame3;
    std::array<ui::OptionButton*, 2> Option2;
    ui::Frame* Frame4;
    std::array<ui::OptionButton*, 2> Option3;
    ui::Frame* Frame5;
    ui::Label* Label2;
    ui::TextBox* Txtnumd;
    ui::Label* Label3;
    ui::TextBox* Txtnumf;
    ui::Frame* Frame7;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdAnnule;
    ui::Frame* Frame8;
    ui::CommandButton* Cmdedtval;
    ui::CommandButton* Cmdedtann;
    ui::DataGrid* DBGrid1;

private:
    db::DatabasePtr Db2;
    std::unique_ptr<db::Recordset> Rs1;
    vb::Money xmontant;
    double Y = 0;
};
