#pragma once
// "Les Tarifs de vos clients" (GV edition): the special prices of one
// customer. Every article is listed with its sale price 01, its two
// retrocession prices and the customer's special price; the list can be
// narrowed, sorted, edited in place or recomputed by a coefficient, and on
// closing the customer's special prices are replaced after a question.
// Editing happens on the workstation's work table; the shared file is written
// only by the save, in one transaction.
#include "masters/customers/special_prices.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class GV_tarif : public ui::Form {
    Q_OBJECT
public:
    GV_tarif();
    ~GV_tarif() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // list fillers
    void FillFamilySelection();
    void FillSubFamilySelection();
    void FillSubSubFamilySelection();
    void FillCustomerList();
    // customer choice and work table
    void Cmdvalclt_Click();
    void FillPriceWorkTable();
    // selection and sort
    void BuildPriceSelection();
    void DBGrid1_HeadClick(int col);
    void Option1_Click(int index);
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo1_LostFocus();
    void Combo2_LostFocus();
    void Combo3_LostFocus();
    void selref_Change();
    void selcol_Change();
    // a cell typed in the grid (written to its work row)
    void DBGrid1_CellChanged(int row, int col);
    // coefficient calculation
    void cmdcalcul_Click();
    void txtcoeff_LostFocus();
    void cmdvalide_calcul_Click();

    // Controls.
    ui::Frame* Frame1;             // "Veuillez choisir le client concerné , puis validez"
    ui::Label* Label1;
    ui::TextBox* Txtcde;
    ui::ComboBox* Combo4;
    ui::CommandButton* Cmdvalclt;
    ui::Frame* Frame3;             // "Sélection de vos articles"
    ui::Label* Label2;
    ui::TextBox* selref;
    ui::TextBox* selcol;
    ui::Label* Label3;
    ui::ComboBox* Combo1;
    ui::Label* Label4;
    ui::ComboBox* Combo2;
    ui::Label* Label10;
    ui::ComboBox* Combo3;
    ui::Frame* Frame2;             // "Tarifs à visualiser"
    std::array<ui::OptionButton*, 2> Option1;   // 0 "Tous", 1 "PV Spécial"
    ui::Label* Label5;
    ui::CommandButton* cmdcalcul;
    ui::Frame* Frame4;             // "Composer votre formule de calcul"
    ui::Label* Label6;
    ui::ComboBox* Combo6;          // base price
    ui::ComboBox* Combo5;          // "X" or "+"
    ui::TextBox* txtcoeff;
    ui::Label* Label69;
    ui::CommandButton* cmdvalide_calcul;
    ui::DataGrid* DBGrid1;         // "Les Tarifs de notre client"

    // Screen state.
    db::DatabasePtr Db1;           // zendaro.mdb
    db::DatabasePtr Db2;           // the work file tricpt.mdb
    std::vector<qint64> listed_;   // the work rows listed (their rowids), in the grid's order
    masters::customers::PriceSelection req_aff;   // the list's current selection
    QString x_nom;                 // name of the customer taken
    std::optional<QStringList> pricesAsRead_;   // the customer's special prices the work rows were filled from
    bool customerTaken = false;

private:
    void buildWindow();
    void takeCustomer(const QString& code);
    void listRows(const QString& orderBy);
    void fillFamilyList(ui::ComboBox* combo, const QString& table, const QString& first, const QString& codeField,
                        const QString& labelField);
    bool filling_ = false;
};
