#pragma once
// "Les intitulés des statistiques": every customer with its statistics
// heading (clt_stat), the name the beverage statistics may show in place of
// the customer's name. The heading of the chosen customer is typed below the
// list and saved only if nobody changed the customer meanwhile.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

class XA_staint : public ui::Form {
    Q_OBJECT
public:
    XA_staint();
    void Form_Load() override;

    ui::DataGrid* DBGrid1;
    ui::Frame* Frame1;
    ui::Label* lblclt;        // code and name of the customer chosen
    ui::TextBox* txtstat;     // its heading
    ui::CommandButton* cmdenr;
    ui::QueryModel* Data1 = nullptr;
    QString req_sql;

    void DBGrid1_HeadClick(int col);
    void DBGrid1_Click();
    void cmdenr_Click();
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;

private:
    db::DatabasePtr db_;
    QString code_;            // customer whose heading is typed
    db::RowImage image_;      // its row as read
    QString read_;            // its heading as read
};
