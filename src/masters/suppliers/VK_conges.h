#pragma once
// The dealer screen of the VK edition: the list of dealers with its
// selection frame (codes, names, type, billing customer), and the card of
// one dealer (add, change, delete) with its type and billing customer.
#include "masters/suppliers/record_screen.h"
#include "masters/suppliers/supplier_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class VK_conges : public masters::suppliers::RecordScreen {
    Q_OBJECT
public:
    explicit VK_conges(QWidget* parent = nullptr);
    ~VK_conges() override;

    void Form_Load() override;

    const masters::SqlQuery& selectionQuery() const override { return req_clt; }
    const masters::SqlQuery& printQuery() const { return printQuery_; }

    // ---------------------------------------------------------------- list state
    ui::ComboBox *Combo30, *Combo80;

    // ---------------------------------------------------------------- card state
    ui::TextBox* txttyp;
    ui::ComboBox *Combo3, *Combo8;

    // ---------------------------------------------------------------- state
    masters::SqlQuery req_clt;   // the selection without its order clause
    double nbre_combo3 = 0, nbre_combo8 = 0;

    // ---------------------------------------------------------------- procedures
    void BuildDealerSelection();
    void FillCodeRangeCombos();
    void FillNameRangeCombos();
    void FillTypeFilterCombo();
    void FillCustomerFilterCombo();
    void FillCardCombos();
    void FillDealerTypeCombo();
    void FillBillingCustomerCombo();
    void ShowDealerType();
    void ShowBillingCustomer();
    void ShowDealer();
    void ClearDealer();
    masters::suppliers::DealerCard cardRecord() const;

    // ---------------------------------------------------------------- handlers
    void cmdajout_Click();
    void cmdValide_Click();
    void CmdImp_Click();
    void cmdexcel_Click();
    void Txtcod_LostFocus();
    void Combo3_LostFocus();
    void Combo8_LostFocus();
    void DBGrid1_HeadClick(int col);

private:
    void buildControls();
    // Shows the row of `code` in a card list, its last row when the table
    // holds no such record.
    void showCodeRow(ui::ComboBox& combo, const QString& table, const QString& key, const QString& code, double count);
    void resolveCardCombo(ui::ComboBox& combo, ui::TextBox& box, const QString& unknownRow);

    void rebuildSelection() override { BuildDealerSelection(); }
    masters::SqlQuery recordByCode(const QString& code) const override;
    void showRecord() override { ShowDealer(); }
    bool cardChanged() const override;
    QStringList listFields() const override;

    masters::SqlQuery printQuery_;
    masters::suppliers::DealerCard shown_;
};
