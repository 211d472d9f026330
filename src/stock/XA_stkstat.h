#pragma once
// The purchase statistics screen (GV): the supplier stock entries of a period,
// chosen by supplier, article and family levels, in a read-only list sorted
// by its headings, printed as one of four reports. It reads and never writes.
// The selection and the reports are in stock/purchase_stats.h.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "stock/purchase_stats.h"

#include <array>
#include <optional>

class XA_stkstat : public ui::Form {
    Q_OBJECT
public:
    XA_stkstat();
    ~XA_stkstat() override;

    void Form_Load() override;
    void FillSupplierCombo();
    void FillArticleCombo();
    void FillFamilyCombo();
    void FillSubFamilyCombo();
    void FillSubSubFamilyCombo();
    void Combo1_Click();
    void Combo2_Click();
    void Combo7_Click();
    void Combo8_Click();
    void Combo11_Click();
    void Combo1_LostFocus();
    void Combo2_LostFocus();
    void Combo7_LostFocus();
    void Combo8_LostFocus();
    void Combo11_LostFocus();
    void Mskdeb_LostFocus();
    void Mskfin_LostFocus();
    void RunSelection();
    void ApplyFamilyFilter();
    void DBGrid1_HeadClick(int col);
    void cmdValide_Click();
    void cmdAnnule_Click();
    void CmdImp_Click();
    void cmdquitte_Click();
    void Option1_Click(int index);

    ui::ComboBox* Combo1;        // supplier
    ui::ComboBox* Combo2;        // article
    ui::ComboBox* Combo7;        // family
    ui::ComboBox* Combo8;        // sub-family
    ui::ComboBox* Combo11;       // sub-sub-family
    ui::MaskedDate* Mskdeb;
    ui::MaskedDate* Mskfin;
    ui::Label* Label1;           // "LES MOUVEMENTS DE STOCK"
    ui::DataGrid* DBGrid1;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdquitte;
    ui::Frame* Frame1;           // "Edition :"
    ui::Frame* Frame2;           // "Type d'édition"
    std::array<ui::OptionButton*, 4> Option1;   // the report
    std::array<ui::OptionButton*, 2> Option2;   // "Détail", "Récapitulatif"
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdAnnule;

    db::DatabasePtr Db1;         // stocks.mdb, zendaro.mdb attached
    db::DatabasePtr Db2;         // zendaro.mdb
    QString xdated = QStringLiteral("00000000");
    QString xdatef = QStringLiteral("99999999");
    stock::PurchaseSelection req_sql1;   // the current selection, without its order
    QString titre;
    QString x_fam, x_sfam, x_ssfam;
    // Selections run since the screen was loaded (tests).
    int runs = 0;

    // What the criteria controls hold now.
    stock::PurchaseCriteria criteria() const;
    stock::PurchaseReport chosenReport() const;

private:
    // A box left without a change of the criteria since the last run does
    // not run the selection again.
    void runIfChanged();
    void showSelection(const stock::SqlText& q);
    void leaveDateBox(ui::MaskedDate* box, QString& bound, const QString& fallback, const QString& refusal);
    std::optional<stock::PurchaseCriteria> lastRun_;
    ui::QueryModel* list_ = nullptr;
};
