#pragma once
// "Visualisation / Edition des Prospects": the prospects chosen by code and
// name ranges, family, sub-family, representative and qualification answers,
// listed by name and printed.
#include "masters/prospects/code_lookup.h"
#include "masters/prospects/prospect_prints.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace ui {
class QueryModel;
}

class XA_proedt : public ui::Form, public masters::prospects::QualificationControls {
    Q_OBJECT
public:
    explicit XA_proedt(QWidget* parent = nullptr);
    ~XA_proedt() override;
    void Form_Load() override;

    ui::Frame* Frame1;            // the criteria
    ui::Frame* Frame2;            // "Sélection sur les codes"
    ui::TextBox *Txtcoddeb, *Txtcodfin;
    ui::Frame* Frame3;            // "Sélection sur les noms"
    ui::TextBox *Txtnomdeb, *Txtnomfin;
    ui::Frame* frmmaj;
    ui::CommandButton *cmdValide, *cmdAnnule;
    ui::DataGrid* DBGrid1;
    ui::Frame* Frame5;
    ui::CommandButton *CmdImp, *cmdquitte;

    db::DatabasePtr Db1;
    db::RecordsetPtr Rs1;
    QString req_sql;

    // The criteria as typed.
    masters::prospects::ProspectCriteria criteria() const;
    // The list's statement (the criteria in the order shown).
    const masters::SqlQuery& listQuery() const { return listQuery_; }

    void Txtcoddeb_LostFocus();
    void Txtcodfin_LostFocus();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void DBGrid1_HeadClick(int col);
    void DBGrid1_DblClick();
    void CmdImp_Click();
    void cmdquitte_Click();

private:
    void showList(const masters::SqlQuery& q);
    masters::SqlQuery listQuery_;
    masters::prospects::ProspectCriteria criteria_;
    ui::QueryModel* listModel_ = nullptr;
};
