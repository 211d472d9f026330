#pragma once
// The dealer screen of the VK edition: the list of dealers with its
// selection frame (codes, names, type, billing customer), and the card of
// one dealer (add, change, delete) with its type and billing customer.
#include "masters/suppliers/supplier_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class VK_conges : public ui::Form {
    Q_OBJECT
public:
    explicit VK_conges(QWidget* parent = nullptr);
    ~VK_conges() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    const masters::SqlQuery& listQuery() const { return listQuery_; }
    const masters::SqlQuery& selectionQuery() const { return req_clt; }
    const masters::SqlQuery& printQuery() const { return printQuery_; }

    // ---------------------------------------------------------------- list state
    ui::DataGrid* DBGrid1;
    ui::Label* DBGrid1Caption;
    ui::Frame *Frame8, *Frame16, *Frame17, *Frame18;
    ui::TextBox *selcodd, *selcodf, *selnomd, *selnomf;
    ui::ComboBox *Combo10, *Combo11, *Combo12, *Combo13, *Combo30, *Combo80;
    std::array<ui::OptionButton*, 2> Option3;   // sort: 0 "Code", 1 "Nom"
    ui::Frame* Frame3;
    ui::CommandButton *cmdajout, *cmdmodifier, *cmdsupprime, *CmdImp, *cmdexcel, *cmdquitte;

    // ---------------------------------------------------------------- card state
    ui::Frame* Frame100;
    ui::TextBox *Txtcod, *Txtnom, *Txtresp, *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;
    ui::TextBox *Txttel, *Txtfax, *Txttel2, *txtfax2, *Txtmail, *txttyp, *Txtclt;
    ui::ComboBox *Combo3, *Combo8;
    ui::CommandButton *cmdValide, *cmdAnnule;

    // ---------------------------------------------------------------- state
    db::DatabasePtr Db1;
    db::RecordsetPtr Rs1;
    masters::SqlQuery req_clt;   // the selection without its order clause
    QString req_sql;
    double nbre_combo3 = 0, nbre_combo8 = 0;
    double Y = 0;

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
    masters::suppliers::DealerRecord cardRecord() const;

    // ---------------------------------------------------------------- handlers
    void cmdajout_Click();
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void cmdquitte_Click();
    void CmdImp_Click();
    void cmdexcel_Click();
    void Txtcod_LostFocus();
    void Combo3_LostFocus();
    void Combo8_LostFocus();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void Option3_Click(int index);
    void SelectionBox_Change();
    void SelectionCombo_LostFocus();

private:
    void buildControls();
    void connectHandlers();
    void showListState();
    void showCardState();
    void openList(const masters::SqlQuery& q);
    void fillListGrid();
    void selectDealer(const QString& code);
    // Shows the row of `code` in a card list, its last row when the table
    // holds no such record.
    void showCodeRow(ui::ComboBox& combo, const QString& table, const QString& key, const QString& code, double count);
    void resolveCardCombo(ui::ComboBox& combo, ui::TextBox& box, const QString& unknownRow);
    bool cardChanged() const;

    masters::SqlQuery listQuery_;
    masters::SqlQuery printQuery_;
    masters::suppliers::DealerRecord shown_;
    QVariantList readRow_;
    bool loading_ = false;
};
