/*
 * Shows customers and vehicles in two grids and edits one vehicle on a card of text boxes. A
 * stored row enters the card through ShowVehicle as a recordset, and the edited values leave it
 * through WriteVehicle as a VehicleCard, the type that saveVehicle takes. The form overrides
 * hasUnsavedChanges and saveChanges, so code that holds it as a plain ui::Form can ask about
 * pending edits and have them saved.
 */
#pragma once
// "Zarezoz des Véhicules": the customers and their vehicles, a search on the
// beginning of a registration, and the vehicle card (add, change, delete).
#include "masters/vehicles/vehicle_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace ui {
// A forward declaration is enough because the class holds pointers to the model; code that calls
// the model needs its full header.
class QueryModel;
}

class XA_vehges : public ui::Form {
    Q_OBJECT
public:
    explicit XA_vehges(QWidget* parent = nullptr);
    ~XA_vehges() override;
    void Form_Load() override;
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;
    ui::CommandButton* escapeButton() const override;

    ui::DataGrid* DBGrid2;        // "LISTE DES CLIENTS"
    ui::Frame* Frame99;           // "Votre choix"
    ui::CommandButton *cmdajout, *cmdmodifier, *cmdsupprime, *cmdrec, *cmdimm;
    ui::Label* Label2;
    ui::TextBox* txtrecimm;
    ui::DataGrid* DBGrid1;        // "LES VEHICULES"
    ui::Frame* Frame3;            // "Véhicule"
    ui::TextBox *Txtcod, *txtimm, *txtmar, *txtmod, *txtvin, *txtkm, *txtmoteur, *txtradio, *txtsec, *txtcle;
    ui::MaskedDate* mskmmaa;
    ui::Frame* Frame6;
    ui::CommandButton *cmdValide, *cmdAnnule;

    db::DatabasePtr Db1;
    QString ancclt, ancimm;

    void ShowVehicle(const db::Recordset& rs);
    void ClearVehicleCard();
    masters::vehicles::VehicleCard WriteVehicle() const;

    void DBGrid2_DblClick();
    void DBGrid2_HeadClick(int col);
    void DBGrid1_HeadClick(int col);
    void DBGrid1_DblClick();
    void cmdrec_Click();
    void cmdimm_Click();
    void txtrecimm_Change();
    void txtimm_LostFocus();
    void txtmar_LostFocus();
    void txtmod_LostFocus();
    void txtvin_LostFocus();
    void txtkm_LostFocus();
    void txtradio_LostFocus();
    void txtsec_LostFocus();
    void txtcle_LostFocus();
    void cmdajout_Click();
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdAnnule_Click();
    void cmdValide_Click();

private:
    void showVehicles(const masters::SqlQuery& q, const QString& order);
    void showCustomers(const masters::SqlQuery& q, const QString& order);
    void showCustomerLists(const QString& customer);
    QString vehicleRowField(int col) const;
    masters::SqlQuery req_sql1, req_sql2;
    // Both start null, so a null test tells whether a model has been created yet.
    ui::QueryModel *vehicles_ = nullptr, *customers_ = nullptr;
    db::RowImage cardImage_;
    QStringList cardState_;
};
