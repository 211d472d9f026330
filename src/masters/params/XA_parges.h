#pragma once
// Parameter-table screen: the code tables that customers, articles and
// documents refer to, and the special prices of one article for one customer.
#include "masters/params/paramtables.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"

#include <array>
#include <map>
#include <optional>

class XA_parges : public ui::Form {
    Q_OBJECT
public:
    XA_parges();
    ~XA_parges() override;

    void Form_Load() override;

    // Event handlers.
    void Combo1_Click();
    void Combo1_Change();
    void cmdajout_Click();
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void cmdquitte_Click();
    void CmdImp_Click();
    void cmdvalimp_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void Txtcod_LostFocus();
    void txta_Validate(bool& cancel);
    void txtb_Validate(bool& cancel);
    void txtc_Validate(bool& cancel);
    void txttar_pvt_LostFocus();
    // Every grid: heading click (all but DBGrid9), double click, cell changed in place.
    void DBGrid_HeadClick(ui::DataGrid* grid, int col);
    void DBGrid_DblClick(ui::DataGrid* grid);
    void DBGrid_CellChanged(ui::DataGrid* grid, int row, int col);

    // Procedures of the screen.
    void ResetTableView();
    void ShowTariffSelection();
    void ClearEntryFields();
    void ShowSelectedRecord();
    void WriteRecord();
    void RefreshTableGrid();
    void FillCustomerPickList();
    void FillArticlePickList();
    void FillCustomerFilterList();
    void FillArticleFilterList();
    void ShowSpecialPriceCustomer();
    void ShowSpecialPriceArticle();
    void PrintFamilyList();
    void PrintSpecialPrices();
    // Deletes the row under the cursor of a grid that adds and deletes rows (15, 16).
    void DeleteGridRow(ui::DataGrid* grid);

    // Controls.
    ui::ComboBox* Combo1;
    std::map<QString, ui::DataGrid*> grids;   // DBGrid1 .. DBGrid17, DBGrid50, DBGrid51
    ui::Label* Label1;                         // caption of the visible grid
    ui::Frame* Frame1;                         // "Votre choix"
    ui::CommandButton* cmdajout;
    ui::CommandButton* cmdmodifier;
    ui::CommandButton* cmdsupprime;
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdquitte;
    ui::Frame* Frame2;                         // entry
    ui::TextBox* Txtcod;
    ui::TextBox* Txtlib;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdAnnule;
    ui::Frame* Frame3;                         // payment terms
    ui::TextBox* txta;
    ui::TextBox* txtb;
    ui::TextBox* txtc;
    ui::Frame* Frame4;                         // special price
    ui::ComboBox* Combo3;
    ui::ComboBox* Combo2;
    ui::TextBox* txttar_clt;
    ui::TextBox* txttar_ref;
    ui::TextBox* txttar_col;
    ui::TextBox* txttar_pvt;
    ui::Frame* Frame5;                         // special-price selection
    ui::ComboBox* Combo4;
    ui::ComboBox* Combo5;
    ui::CommandButton* cmdvalimp;
    ui::Frame* Frame6;                         // retrocession
    std::array<ui::OptionButton*, 4> Option1;
    ui::TextBox* txttyp;
    ui::TextBox* txtcol;
    ui::TextBox* txtlitre;
    ui::TextBox* txtcol_c;
    ui::TextBox* txtlitre_c;

    // State.
    db::DatabasePtr Db1;
    db::RecordsetPtr Rs1;
    QString req_fic;
    masters::params::Select req_sql;
    masters::params::Select req_tar;   // the selection of special prices in force ("" = none)
    QString txt_sel = QStringLiteral("00");
    int aig = 0;
    double nbre_combo2 = 0;
    double nbre_combo3 = 0;

    ui::DataGrid* visibleGrid() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of the screen's table (see the constructor).
    void appendGridItems(std::vector<ui::layout::Item>& items, std::vector<QByteArray>& gridNames);
    void appendPanelItems(std::vector<ui::layout::Item>& items);
    ui::DataGrid* makeGrid(const masters::params::ParamTable& t);
    void openList(const masters::params::Select& s);
    void fillGrid();
    void showGridRow(ui::DataGrid* grid, int row);
    QString cellText(const masters::params::GridColumn& c, const QVariant& v) const;
    QVariant cellValue(const masters::params::GridColumn& c, const QString& text) const;
    int currentRow() const;           // the row under the grid's cursor (raises when none)
    QVariantList entryKey() const;    // the key of the entry being validated
    void setComboIndex(ui::ComboBox* combo, int index);
    QString customerNameFor(const QString& code);
    QString articleLabelFor(const QString& ref, const QString& col);
    void endPrint(bool cancelled);
    void showCodeAndLabel(bool on);

    std::optional<masters::params::ParamTable> table_;
    std::vector<masters::params::CustomerEntry> customers_;   // Combo2
    std::vector<masters::params::ArticleEntry> articles_;     // Combo3
    std::vector<masters::params::CustomerEntry> filterCustomers_;   // Combo4
    std::vector<masters::params::ArticleEntry> filterArticles_;     // Combo5
    QVariantList modifiedKey_;       // key of the row opened by Modify
    db::RowImage modifiedImage_;     // that row as Modify read it
    bool fromCode_ = false;          // list positions set by the screen itself
    bool gridWriting_ = false;       // grid cells set by the screen itself
};
