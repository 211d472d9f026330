#pragma once
// The screens that read the last bank remittance file back into the work
// table strlcr: the remittance slip ("Edition LCR", VK_lcredk / GV_lcredk)
// and the file correction ("Modifications des LCR", VK_lcrmaj / GV_lcrmaj).
// One design, a profile per edition and per role.
#include "finance/bills/bills.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace finance {

class RemittanceFileScreen : public ui::Form {
    Q_OBJECT
public:
    enum class Role { Slip, Correction };
    RemittanceFileScreen(BankFileKind kind, Role role, const QString& name);
    void Form_Load() override;
    void CmdImp_Click();      // slip
    void cmdValide_Click();   // correction
    void cmdAnnule_Click();
    void DBGrid1_CellChanged(int row, int col);

    ui::Label* Label1;
    ui::DataGrid* DBGrid1;
    ui::TextBox* txtlcr;
    ui::TextBox* txtmon;
    ui::TextBox* txtmonnaie;       // VK slip
    ui::Frame* Frame1 = nullptr;   // VK correction: "CODE ACCEPTATION"
    ui::CommandButton* CmdImp = nullptr;
    ui::CommandButton* cmdValide = nullptr;
    ui::CommandButton* cmdAnnule;

private:
    struct Column {
        QString heading, field;
    };
    std::vector<Column> columns() const;
    void fillGrid();
    BankFileKind kind_;
    Role role_;
    RemittanceSettings settings_;
    db::DatabasePtr Db1;
    std::vector<int> ids_;   // lcr_id of each grid row
    QStringList fileLines_;  // the file as read when the screen opened
    // The lines as this screen shows and corrects them, in lcr_id order: the
    // work table is shared with the slip screen, which fills it again.
    std::vector<RemittanceLine> rows_;
    bool loaded_ = false;
};

} // namespace finance

class VK_lcredk : public finance::RemittanceFileScreen {
    Q_OBJECT
public:
    VK_lcredk() : RemittanceFileScreen(finance::BankFileKind::VK, Role::Slip, QStringLiteral("VK_lcredk")) {}
};
class GV_lcredk : public finance::RemittanceFileScreen {
    Q_OBJECT
public:
    GV_lcredk() : RemittanceFileScreen(finance::BankFileKind::GV, Role::Slip, QStringLiteral("GV_lcredk")) {}
};
class VK_lcrmaj : public finance::RemittanceFileScreen {
    Q_OBJECT
public:
    VK_lcrmaj() : RemittanceFileScreen(finance::BankFileKind::VK, Role::Correction, QStringLiteral("VK_lcrmaj")) {}
};
class GV_lcrmaj : public finance::RemittanceFileScreen {
    Q_OBJECT
public:
    GV_lcrmaj() : RemittanceFileScreen(finance::BankFileKind::GV, Role::Correction, QStringLiteral("GV_lcrmaj")) {}
};
