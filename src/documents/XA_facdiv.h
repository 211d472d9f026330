#pragma once
// "Recherche Diverses": the headers or lines of one document file found by
// kind, number range, customer, date and article, with their total before
// tax; the header result printed as a titled list, and any result row
// printed again through the print form of the edition. The result grids are
// read-only: a search never changes a document.
#include "documents/core/doc_search.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

#include <array>

class XA_facdiv : public ui::Form {
    Q_OBJECT
public:
    XA_facdiv();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Option1_Click(int index);
    void Option2_Click(int index);
    void Option3_Click(int index);
    void Option4_Click(int index);
    void Option5_Click(int index);
    void Option6_Click(int index);
    void Txtclt_LostFocus();
    void Cmdnum_Click();
    void Cmdnom_Click();
    void Txtnom_LostFocus();
    void DBGrid1_DblClick();
    void Cmdnref_Click();
    void Cmdlref_Click();
    void DBGrid2_DblClick();
    void Txtnumd_LostFocus();
    void Txtnumf_LostFocus();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void Cmdabandon_Click();
    void DBGrid3_DblClick();
    void DBGrid4_DblClick();
    void CmdImp_Click();
    void cmdok_Click();

    // What the criteria hold.
    documents::SearchCriteria criteria() const;
    double total() const { return tot; }
    documents::SearchKind searchKind() const { return xdoc; }

    ui::Frame* Frame1;
    std::array<ui::OptionButton*, 5> Option1;
    ui::Frame* Frame2;
    std::array<ui::OptionButton*, 2> Option2;
    ui::Frame* Frame3;
    ui::TextBox* Txtclt;
    ui::Label* Label1;
    ui::CommandButton *Cmdnum, *Cmdnom;
    ui::TextBox* Txtnom;
    ui::Frame* Frame4;
    std::array<ui::OptionButton*, 3> Option3;
    ui::Frame* Frame5;
    ui::MaskedDate* Mskdatf;
    ui::Frame* Frame6;
    ui::MaskedDate *Mskdatfd, *Mskdatff;
    ui::Frame* Frame7;
    std::array<ui::OptionButton*, 2> Option4;
    ui::Frame* Frame8;
    ui::TextBox *Txtnumd, *Txtnumf;
    ui::Frame* Frame9;
    std::array<ui::OptionButton*, 2> Option5;
    ui::Frame* Frame10;
    std::array<ui::OptionButton*, 2> Option6;
    ui::Frame* Frame11;
    ui::TextBox *Txtref, *txtcol;
    ui::Label* Label6;
    ui::CommandButton *Cmdnref, *Cmdlref;
    ui::Frame* Frame12;
    ui::CommandButton *cmdValide, *cmdAnnule;
    ui::Frame* Frame13;
    ui::Label *Label7, *Label8;
    ui::CommandButton *Cmdabandon, *CmdImp;
    ui::Frame* Frame14;
    ui::TextBox* txttitre;
    ui::CommandButton* cmdok;
    ui::DataGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4;

private:
    void ReprintRow(ui::DataGrid* grid);
    void showLookup(ui::DataGrid* grid, ui::QueryModel* model, const documents::LookupQuery& q,
                    const std::vector<documents::SearchColumn>& columns);

    db::DatabasePtr Db1, Db2;
    ui::QueryModel *Data1, *Data2, *Data3, *Data4;
    documents::SearchQuery req_sql;   // the last header search (the printed list)
    bool searched_ = false;
    documents::SearchKind xdoc;
    double tot = 0;
};
