#pragma once
// The movement browse: the movements of one article handed by another screen
// (gl_ref_art, gl_col_art, gl_inv_art), or those of one kind in a date range
// chosen on its selection frame; sorted by a column heading; printed.
// Its grids are read-only: a movement is changed only through the
// stock-movement screen, which keeps the counters in step.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/forms.h"
#include "stock/movements.h"

#include <array>

namespace stock {
// The browse selections.
// With an article: its movements, from its inventory date on in VK and GV,
// newest first (the sort is not part of the selection).
SqlText browseArticleSelection(const QString& edition, const QString& ref, const QString& col, const QString& invDate);
// Without: one kind, both dates included when given ("yyyymmdd", "" = open).
SqlText browseKindSelection(const QString& kind, const QString& from, const QString& to);
} // namespace stock

class XA_stkedt : public ui::Form {
    Q_OBJECT
public:
    XA_stkedt();
    ~XA_stkedt() override;

    void Form_Load() override;
    void mskdatdeb_LostFocus();
    void mskdatfin_LostFocus();
    void cmdok_Click();
    void DBGrid1_HeadClick(int col);
    void DBGrid2_HeadClick(int col);
    void CmdImp_Click();
    void cmdquitte_Click();

    ui::DataGrid* shownGrid() const;

    ui::Label* Label1;               // "LES MOUVEMENTS DE STOCK"
    ui::DataGrid* DBGrid1;
    ui::DataGrid* DBGrid2;
    ui::Frame* Frame1;               // "Sélection des mouvements à éditer"
    std::array<ui::OptionButton*, 3> Option1;
    ui::MaskedDate* mskdatdeb;
    ui::MaskedDate* mskdatfin;
    ui::CommandButton* cmdok;
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdquitte;

    db::DatabasePtr Db1;             // stocks.mdb
    db::DatabasePtr Db2;             // zendaro.mdb
    ui::QueryModel* list_ = nullptr;  // current selection
    stock::SqlText req_sql1;         // current selection without its sort
    QString xdatdeb, xdatfin;

private:
    void openSelection(const stock::SqlText& q);
    bool multiDepot() const;
};
