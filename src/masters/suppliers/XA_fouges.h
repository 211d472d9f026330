#pragma once
// The supplier screen "Zarezoz des fournisseurs": the list of suppliers with
// its selection frame, and the card of one supplier (add, change, delete),
// with the export flag and documents folder of the IR edition and the copy
// to the sister database of the TL edition.
#include "masters/suppliers/record_screen.h"
#include "masters/suppliers/supplier_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "shell/edition.h"

#include <array>

class XA_fouges : public masters::suppliers::RecordScreen {
    Q_OBJECT
public:
    explicit XA_fouges(QWidget* parent = nullptr);
    ~XA_fouges() override;

    void Form_Load() override;

    const masters::SqlQuery& selectionQuery() const override { return req_fou; }
    // What the printed list reads: the selection, in code order after a
    // heading click.
    const masters::SqlQuery& printQuery() const { return req_edition; }

    // ---------------------------------------------------------------- list state
    ui::Label* Label31;

    // ---------------------------------------------------------------- card state
    ui::TextBox *txtreglt, *Txtport;
    ui::ComboBox* Combo2;
    ui::MemoBox* txtmemo;
    ui::Frame* Frame4;                          // "FOURNISSEUR export  ?" (IR)
    std::array<ui::OptionButton*, 2> Option1;   // 0 "NON - Soumis à TVA", 1 "OUI - Non Soumis à TVA"
    ui::Frame* Frame24;                         // "Documents du Fournisseur" (IR)
    ui::Label* lblchemin;
    ui::TextBox* txtchemin;
    ui::DataGrid* DBGrid2;
    ui::CommandButton* cmdfou;

    // ---------------------------------------------------------------- state
    db::DatabasePtr Db2;
    masters::SqlQuery req_fou;       // the selection without its order clause
    masters::SqlQuery req_edition;   // what the printed list reads
    double nbre_combo2 = 0;

    // ---------------------------------------------------------------- procedures
    void BuildSupplierSelection();
    void FillCodeRangeCombos();
    void FillNameRangeCombos();
    void FillCardCombos();
    void FillSupplierCustomerCombo();
    void ShowSupplierCustomer();
    void ShowSupplier();
    void ClearSupplier();
    masters::suppliers::SupplierCard cardRecord() const;
    void ListSupplierDocuments();
    void CopySuppliersToSisterBase();

    // ---------------------------------------------------------------- handlers
    void cmdajout_Click();
    void cmdValide_Click();
    void CmdImp_Click();
    void cmdexcel_Click();
    void cmdfou_Click();
    void Txtcod_LostFocus();
    void Txtnom_LostFocus();
    void Combo2_LostFocus();
    void DBGrid1_HeadClick(int col);
    void DBGrid2_DblClick();
    void txtchemin_LostFocus();

private:
    void buildControls();
    QString documentsFolder() const;
    const shell::SupplierEdition& edition() const;

    void rebuildSelection() override { BuildSupplierSelection(); }
    masters::SqlQuery recordByCode(const QString& code) const override;
    void showRecord() override { ShowSupplier(); }
    bool cardChanged() const override;
    QStringList listFields() const override;

    masters::suppliers::SupplierCard shown_;   // the card as shown or cleared
    QString proposedCode_;   // the code a new card was given, taken for good when it is saved
};
