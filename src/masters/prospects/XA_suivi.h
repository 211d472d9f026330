#pragma once
// "le Suivi des Clients": the criteria of the 12-month follow-up, its build
// into the workstation's work table, its four views and their print.
#include "masters/prospects/followup.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

namespace ui {
class QueryModel;
}

class XA_suivi : public ui::Form {
    Q_OBJECT
public:
    explicit XA_suivi(QWidget* parent = nullptr);
    ~XA_suivi() override;
    void Form_Load() override;

    QWidget* criteria;
    ui::MaskedDate *mskref, *mskdatref, *mskocc, *msknul, *Mskdeb, *Mskfin;
    ui::TextBox *txtmois1, *txtmois2, *txtca;
    std::array<ui::OptionButton*, 17> Option1{};   // the restriction groups (12 to 15 unused)
    ui::TextBox *txtselclt, *txtcdeb, *txtcfin, *txtselfam, *txtselsfa, *txtselfama, *txtselsfaa, *txtselref, *txtselcok;
    ui::CommandButton *cmdValide, *cmdAnnule;
    std::array<ui::OptionButton*, 4> Option2{};
    ui::CommandButton* cmdvisu;
    ui::DataGrid* DBGrid10;
    ui::CommandButton *cmdretour, *CmdImp;

    db::DatabasePtr Db1, Db2, Db3;   // vente.mdb, the work file, zendaro.mdb
    db::RecordsetPtr Rs10;

    // The line restrictions of the groups whose box is in use.
    masters::prospects::FollowUpFilter filter() const;

    void Option1_Click(int index);
    void txtca_LostFocus();
    void txtmois1_LostFocus();
    void txtmois2_LostFocus();
    void txtselclt_LostFocus();
    void txtcdeb_LostFocus();
    void txtcfin_LostFocus();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void cmdvisu_Click();
    void DBGrid10_HeadClick(int col);
    void cmdretour_Click();
    void CmdImp_Click();

private:
    void showView(const masters::SqlQuery& q);
    masters::SqlQuery view_;          // the current view without its order
    masters::SqlQuery viewOrdered_;   // as shown
    ui::QueryModel* model_ = nullptr;
};
