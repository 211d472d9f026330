#pragma once
// The supplier movement view (beverage edition): the supplier delivery-note
// lines of frs_stock.mdb, waiting, validated or all, narrowed like the
// waiting-note frame of the stock-movement screen. A view: its grid is
// read-only and it writes nothing.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "stock/pending_notes.h"

#include <array>

class FRS_visubl : public ui::Form {
    Q_OBJECT
public:
    FRS_visubl();
    ~FRS_visubl() override;

    void Form_Load() override;
    void RefreshSupplierMovements();
    void Option1_Click(int index);
    void selcode_LostFocus();
    void selbl_LostFocus();
    void selmm_LostFocus();
    void selfam_LostFocus();
    void selsfam_LostFocus();
    void selssfam_LostFocus();
    void DBGrid10_HeadClick(int col);
    void cmdimp_stk_Click();

    ui::Frame* Frame5;
    std::array<ui::OptionButton*, 3> Option1;
    ui::TextBox* selcode;
    ui::TextBox* selbl;
    ui::TextBox* selmm;
    ui::TextBox* selfam;
    ui::TextBox* selsfam;
    ui::TextBox* selssfam;
    ui::DataGrid* DBGrid10;
    ui::CommandButton* cmdimp_stk;

    db::DatabasePtr Db4;            // frs_stock.mdb
    ui::QueryModel* pending_ = nullptr;   // the lines listed, read as they are scrolled
    stock::SqlText req_bl;

    stock::PendingFilter filter() const;

private:
    void show(const stock::SqlText& q);
};
