#pragma once
// The supplier screen "Zarezoz des fournisseurs": the list of suppliers with
// its selection frame, and the card of one supplier (add, change, delete),
// with the export flag and documents folder of the IR edition and the copy
// to the sister database of the TL edition.
#include "masters/suppliers/supplier_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class XA_fouges : public ui::Form {
    Q_OBJECT
public:
    explicit XA_fouges(QWidget* parent = nullptr);
    ~XA_fouges() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // The list's statement with its bound values (selection and order).
    const masters::SqlQuery& listQuery() const { return listQuery_; }
    // The selection without its order clause.
    const masters::SqlQuery& selectionQuery() const { return req_fou; }
    // What the printed list reads: the selection, in code order after a
    // heading click.
    const masters::SqlQuery& printQuery() const { return req_edition; }

    // ---------------------------------------------------------------- list state
    ui::DataGrid* DBGrid1;
    ui::Label* DBGrid1Caption;
    ui::Frame *Frame8, *Frame16, *Frame17, *Frame18;
    ui::TextBox *selcodd, *selcodf, *selnomd, *selnomf;
    ui::ComboBox *Combo10, *Combo11, *Combo12, *Combo13;
    ui::Label* Label31;
    std::array<ui::OptionButton*, 2> Option3;   // sort: 0 "Code", 1 "Nom"
    ui::Frame* Frame3;                          // "Votre choix"
    ui::CommandButton *cmdajout, *cmdmodifier, *cmdsupprime, *CmdImp, *cmdexcel, *cmdquitte;

    // ---------------------------------------------------------------- card state
    ui::Frame* Frame100;
    ui::TextBox *Txtcod, *Txtnom, *Txtresp, *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;
    ui::TextBox *Txttel, *Txtfax, *Txttel2, *txtfax2, *Txtmail, *txtreglt, *Txtport, *Txtclt;
    ui::ComboBox* Combo2;
    ui::MemoBox* txtmemo;
    ui::Frame* Frame4;                          // "FOURNISSEUR export  ?" (IR)
    std::array<ui::OptionButton*, 2> Option1;   // 0 "NON - Soumis à TVA", 1 "OUI - Non Soumis à TVA"
    ui::Frame* Frame24;                         // "Documents du Fournisseur" (IR)
    ui::Label* lblchemin;
    ui::TextBox* txtchemin;
    ui::DataGrid* DBGrid2;
    ui::CommandButton *cmdValide, *cmdAnnule, *cmdfou;

    // ---------------------------------------------------------------- state
    db::DatabasePtr Db1, Db2;
    db::RecordsetPtr Rs1;
    masters::SqlQuery req_fou;       // the selection without its order clause
    masters::SqlQuery req_edition;   // what the printed list reads
    QString req_sql;                 // readable copy of the list's statement
    double nbre_combo2 = 0;
    double Y = 0;

    // ---------------------------------------------------------------- procedures
    void BuildSupplierSelection();
    void FillCodeRangeCombos();
    void FillNameRangeCombos();
    void FillCardCombos();
    void FillSupplierCustomerCombo();
    void ShowSupplierCustomer();
    void ShowSupplier();
    void ClearSupplier();
    masters::suppliers::SupplierRecord cardRecord() const;
    void ListSupplierDocuments();
    void CopySuppliersToSisterBase();

    // ---------------------------------------------------------------- handlers
    void cmdajout_Click();
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void cmdquitte_Click();
    void CmdImp_Click();
    void cmdexcel_Click();
    void cmdfou_Click();
    void Txtcod_LostFocus();
    void Txtnom_LostFocus();
    void Combo2_LostFocus();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void DBGrid2_DblClick();
    void txtchemin_LostFocus();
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
    void selectSupplier(const QString& code);
    QString documentsFolder() const;
    bool isEdition(const char* code) const;
    bool cardChanged() const;

    masters::SqlQuery listQuery_;
    masters::suppliers::SupplierRecord shown_;   // the card as shown or cleared
    QVariantList readRow_;                      // the row as read when the card opened
    bool loading_ = false;
};
