#pragma once
// "Lancement en fabrication": the proposals to manufacture written by the
// restock report, launched as numbered orders with their material exits
// and a printed manufacturing sheet each; and "Entrées en stock d'un ordre
// de fabrication" (QM_stkfab): a finished order taken into stock.
#include "manufacturing/orders.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace ui {
class QueryModel;
}

class QM_fabmini : public ui::Form {
    Q_OBJECT
public:
    explicit QM_fabmini(QWidget* parent = nullptr);
    ~QM_fabmini() override;
    void Form_Load() override;

    ui::DataGrid* DBGrid3;   // "LES FABRICATIONS A REALISER"
    ui::DataGrid* DBGrid4;   // "LES ORDRES EN COURS DE FABRICATION"
    ui::CommandButton *cmdValide, *cmdval_frs;
    ui::TextBox *txtref, *txtqte;

    db::DatabasePtr files_;   // zendaro.mdb with stocks, ordre and fabrication attached
    int sheetCounter = 0;     // sheets printed since the screen was loaded

    void cmdValide_Click();
    void cmdval_frs_Click();
    void RefreshLaunchLists();

private:
    void showProposals();
    void showLaunches(const QString& where, const QString& order);
    ui::QueryModel *proposals_ = nullptr, *launches_ = nullptr;
};

class QM_stkfab : public ui::Form {
    Q_OBJECT
public:
    explicit QM_stkfab(QWidget* parent = nullptr);
    ~QM_stkfab() override;
    void Form_Load() override;

    ui::DataGrid* DBGrid4;   // "LES ORDRES EN COURS DE FABRICATION"
    ui::DataGrid* DBGrid5;   // "LES MOUVEMENTS DE STOCK PREVUS"
    ui::DataGrid* DBGrid3;   // "LES MOUVEMENTS DE STOCK A EFFECTUER"
    ui::Frame* Frame1;
    ui::MaskedDate* mskdatstk;
    ui::TextBox* txtqte_stk;
    ui::CommandButton* cmdvalfab;

    db::DatabasePtr files_;   // zendaro.mdb with stocks, ordre and fabrication attached
    db::DatabasePtr work_;    // attente.mdb of the workstation
    QString lanNo, lanRef;
    double lanQte = 0;
    QString xdatjour;

    void DBGrid4_DblClick();
    void DBGrid4_HeadClick(int col);
    void DBGrid5_HeadClick(int col);
    void DBGrid3_HeadClick(int col);
    void DBGrid3_CellChanged(int row, int col);
    void txtqte_stk_LostFocus();
    void mskdatstk_LostFocus();
    void cmdvalfab_Click();
    void ShowOpenLaunches();
    void ScalePlannedMovements();

private:
    void showLaunches(const QString& where, const QVariantList& params, const QString& order);
    void showExits(const QString& order);
    void showPlanned();
    QString launchWhere_;
    QVariantList launchParams_;
    std::vector<manufacturing::PlannedExit> planned_;   // DBGrid3's rows, as the work table holds them
    ui::QueryModel *launches_ = nullptr, *exits_ = nullptr;
};
