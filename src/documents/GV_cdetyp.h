#pragma once
// "Génération automatique des bons de commande clients" (beverage edition):
// the standard orders generated for one customer or for all from the articles
// bought over a period, listed with their lines (a line deleted by a double
// click), and the lines of all standard orders renumbered.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

#include <array>

class GV_cdetyp : public ui::Form {
    Q_OBJECT
public:
    GV_cdetyp();
    ~GV_cdetyp() override;
    void Form_Load() override;

    void Option1_Click(int index);
    void cmdok_Click();
    void ShowCustomerList();
    void DBGrid1_HeadClick(int col);
    void DBGrid1_DblClick();
    void ShowStandardOrders();
    void DBGrid4_HeadClick(int col);
    void DBGrid4_DblClick();
    void DBGrid5_HeadClick(int col);
    void DBGrid5_DblClick();
    void RenumberStandardOrderLines();
    void GenerateStandardOrder();
    void GenerateAllStandardOrders();

    std::array<ui::OptionButton*, 4> Option1{};
    ui::Frame* Frame1;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::MaskedDate* Mskdeb;
    ui::Label* Label4;
    ui::MaskedDate* Mskfin;
    ui::CommandButton* cmdok;
    ui::DataGrid* DBGrid1;   // "LES  CLIENTS"
    ui::DataGrid* DBGrid4;   // "LES COMMANDES CLIENTS"
    ui::DataGrid* DBGrid5;   // "Les Lignes de la Commande Type"

    db::DatabasePtr Db1;     // zendaro.mdb
    db::DatabasePtr Db4;     // typecde.mdb
    QString x_clt, x_nom, x_vil;
    QString deb, fin;        // the validated period, "yyyymmdd"

private:
    void hideGrids();
    void showLines(const QString& order);
    ui::QueryModel* Data1;
    ui::QueryModel* Data4;
    ui::QueryModel* Data5;
};
