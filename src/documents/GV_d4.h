#pragma once
// "Zarezoz des D4" (beverage edition): the customers concerned by the
// hectolitre rebates by period kind, their amounts per hectolitre by article
// family and sub-family, and the computation of a period shown customer by
// customer with the customer's total.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

#include <array>

class GV_d4 : public ui::Form {
    Q_OBJECT
public:
    GV_d4();
    ~GV_d4() override;
    void Form_Load() override;

    // Customers and rebate amounts.
    void Option13_Click(int index);
    void selnom_Change();
    void DBGrid1_HeadClick(int col);
    void DBGrid1_DblClick();
    void FillFamilyCombo();
    void FillSubFamilyCombo();
    void DBGrid3_HeadClick(int col);
    void cmdajout_l_Click();
    void Combo2_Change();
    void cmdvalide_l_Click();
    void cmdannul_l_Click();
    void Cmdsupprime_l_Click();
    void cmdsortir_Click();
    // Computation and view.
    void cmdd4_2_Click();
    void cmdvalide_calcul_Click();
    void CmdDebut_Click();
    void Cmdsuite_Click();
    void CmdImp_Click();
    void CmdFin_Click();

    ui::Frame* Frame1;
    std::array<ui::OptionButton*, 5> Option13{};
    ui::TextBox* selnom;
    ui::DataGrid* DBGrid1;        // "LES CLIENTS"
    ui::CommandButton* cmdd4_2;   // "Calcul D4 pour les clients sélectionnés"
    ui::CommandButton* cmdd4_1;
    ui::Frame* Frame2;            // the rebate panel
    ui::CommandButton* cmdsortir;
    ui::TextBox* Txtclt;
    ui::DataGrid* DBGrid3;
    ui::Frame* Frame3;
    ui::CommandButton* cmdajout_l;
    ui::CommandButton* Cmdsupprime_l;
    ui::Frame* Frame5;            // "Création d'un montant de remise"
    ui::ComboBox* Combo1;
    ui::ComboBox* Combo2;
    ui::TextBox* Txtfam;
    ui::TextBox* Txtsfam;
    ui::TextBox* txtmont;
    ui::Frame* Frame4;
    ui::CommandButton* cmdvalide_l;
    ui::CommandButton* cmdannul_l;
    ui::Frame* Frame6;            // the computation panel
    ui::Frame* Frame7;
    ui::MaskedDate* Mskdeb;
    ui::MaskedDate* Mskfin;
    ui::CommandButton* cmdvalide_calcul;
    ui::DataGrid* DBGrid2;
    ui::Frame* FrmVisu;
    ui::CommandButton* CmdDebut;  // "CmdDébut"
    ui::CommandButton* CmdFin;
    ui::CommandButton* Cmdsuite;
    ui::CommandButton* CmdImp;
    ui::Label* Label5;

    db::DatabasePtr Db1;          // zendaro.mdb
    db::DatabasePtr Db3;          // d4.mdb
    QString req_d4, req_clt;      // the customer selection, without and with the name filter
    QStringList req_params;
    QString datedeb, datefin, aig;
    int kind = 4;                 // the chosen option of Option13

private:
    void openCustomers(const QString& order);
    void showRebates(const QString& order);
    void showPair();
    QString customerName_;
    int viewRow_ = -1;
    // The months of the computation on view ("mm/yyyy"): the view shows its
    // rows only, never those of a computation another workstation made since.
    QString shownStart_, shownEnd_;
    ui::QueryModel* Data1;
    ui::QueryModel* Data3;
    ui::QueryModel* Data4;
};
