#pragma once
// Remittance creation: the magnetic bills of one due date written into the
// bank remittance file and marked remitted, then their bill forms printed.
// "Traites" (VK, bills of exchange) and "Lcr/Prélèvement automatique" (GV,
// direct debits): one screen design, a profile per edition.
#include "finance/bills/bills.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

namespace finance {

class RemittanceScreen : public ui::Form {
    Q_OBJECT
public:
    RemittanceScreen(BankFileKind kind, const QString& name);
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdValide_Click();
    void Cmdlcr_Click();
    void cmdAnnule_Click();
    void Cmdabandon_Click();
    void DBGrid1_CellChanged(int row, int col);
    void PrintRemittanceBills();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::MaskedDate* Mskdate;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdAnnule;
    ui::Frame* Frame1;
    std::array<ui::OptionButton*, 2> Option1;
    ui::Label* Label3;
    ui::TextBox* txtreference;
    ui::DataGrid* DBGrid1;
    ui::CommandButton* Cmdlcr;
    ui::CommandButton* Cmdabandon;

private:
    void showSelection(bool on);
    BankFileKind kind_;
    RemittanceSettings settings_;
    db::DatabasePtr Db1;
    std::unique_ptr<db::Recordset> Rs1;
    QString selectedDate_;
    RemittanceResult done_;
    // The bank file as it stood when the user agreed to replace it.
    QStringList fileReplaced_;
};

} // namespace finance

class VK_lcrdsk : public finance::RemittanceScreen {
    Q_OBJECT
public:
    VK_lcrdsk() : RemittanceScreen(finance::BankFileKind::VK, QStringLiteral("VK_lcrdsk")) {}
};

class GV_lcrdsk : public finance::RemittanceScreen {
    Q_OBJECT
public:
    GV_lcrdsk() : RemittanceScreen(finance::BankFileKind::GV, QStringLiteral("GV_lcrdsk")) {}
};
