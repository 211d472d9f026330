#pragma once
// "Les Prestations": the services file of the manufacturing sheets (a
// reference, a label and an hourly cost), one card at a time, stepped
// through, added, duplicated, changed, deleted, listed by code and searched
// by label; and the list of services with its print (QM_presedt).
#include "masters/common/sql_query.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QDateTime>

namespace ui {
class QueryModel;
}

namespace manufacturing {
// The services file's selections.
masters::SqlQuery allServices();                          // "select * from strprestation"
masters::SqlQuery serviceByRef(const QString& ref);
masters::SqlQuery servicesByLabel(const QString& label);  // label prefix, trimmed; without order
QString serviceCodeOrder();                               // " order by val(pres_ref)"
QStringList serviceFields();                              // pres_ref, pres_lib, pres_ch
// "####0.0000" of an hourly cost typed in the French form; "0,0000" when not a number.
QString hourlyCostText(const QString& typed);
} // namespace manufacturing

class QM_presges : public ui::Form {
    Q_OBJECT
public:
    explicit QM_presges(QWidget* parent = nullptr);
    ~QM_presges() override;
    void Form_Load() override;
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;

    ui::Frame* Frame1;
    ui::TextBox *txtref, *Txtlib, *txtch;
    ui::Frame* Frmopt;   // "Options"
    ui::CommandButton *cmdFirst, *CmdPrecede, *cmdsuivant, *cmdLast;
    ui::CommandButton *cmdajout, *cmddup, *cmdmodifier, *cmdsupprime, *cmdquitte;
    ui::Frame* frmmaj;   // "Mise à jour"
    ui::CommandButton *cmdValide, *cmdAnnule;
    ui::Frame* Frame19;  // "Nouvelle Référence"
    ui::TextBox* txtrefdup;
    ui::Frame* Frame8;
    ui::CommandButton *cmdreccod, *cmdrecnom, *cmdvisu;
    ui::DataGrid* DBGrid1;   // "LES PRESTATIONS"

    db::DatabasePtr Db1;
    db::RecordsetPtr Rs1;
    masters::SqlQuery req_sql1;
    QString anc_ref;

    void ShowService();
    void ClearService();

    void cmdFirst_Click();
    void CmdPrecede_Click();
    void cmdsuivant_Click();
    void cmdLast_Click();
    void cmdajout_Click();
    void cmddup_Click();
    void txtrefdup_LostFocus();
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdAnnule_Click();
    void cmdValide_Click();
    void txtref_LostFocus();
    void txtch_LostFocus();
    void cmdreccod_Click();
    void cmdrecnom_Click();
    void Txtlib_LostFocus();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void cmdvisu_Click();
    void cmdquitte_Click();

private:
    void openRs1(const masters::SqlQuery& q);
    void showGrid(const masters::SqlQuery& q);
    void showLast();
    void showFrames(std::initializer_list<QWidget*> shown, std::initializer_list<QWidget*> hidden);
    // Writes the card under `ref` (new row or the row of that reference) in
    // one transaction; false (nothing written) when refused.
    bool writeCard(const QString& ref, bool adding);
    bool adding() const;
    bool modifying() const;
    ui::QueryModel* grid_ = nullptr;
    QVariantList shownRow_;   // the service as read when it was shown
};

class QM_presedt : public ui::Form {
    Q_OBJECT
public:
    explicit QM_presedt(QWidget* parent = nullptr);
    ~QM_presedt() override;
    void Form_Load() override;

    ui::DataGrid* DBGrid1;   // "LES PRESTATIONS"
    ui::Frame* Frame5;
    ui::CommandButton *CmdImp, *cmdquitte;

    db::DatabasePtr Db1;
    masters::SqlQuery req_sql1;
    QString order_;   // the heading sort in force ("" = the file's order)

    void DBGrid1_HeadClick(int col);
    void CmdImp_Click();
    void cmdquitte_Click();

private:
    ui::QueryModel* grid_ = nullptr;
};

namespace manufacturing {
// The list of services "LES PRESTATIONS" on landscape pages, in `order`
// (" Order By pres_lib", or "" for the file's order); at most 22 services a
// page. Returns the number printed.
int printServices(print::PrintSurface& p, db::Database& prestation, const QString& order, const QDateTime& now);
} // namespace manufacturing
