#pragma once
// The lists of bills waiting for a step: "LCR non editées" (not yet in a
// remittance) and "LCR non transférées en compta" (remitted, not posted).
// One screen design, a profile per list.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace finance {

class PendingLcrScreen : public ui::Form {
    Q_OBJECT
public:
    enum class List { NotRemitted, NotPosted };
    PendingLcrScreen(List list, const QString& name);
    void Form_Load() override;
    void CmdImp_Click();
    void cmdquitte_Click();
    void DBGrid1_CellChanged(int row, int col);

    ui::DataGrid* DBGrid1;
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdquitte;

private:
    List list_;
    db::DatabasePtr Db1;
    std::unique_ptr<db::Recordset> Rs1;
};

} // namespace finance

class XA_lcrned : public finance::PendingLcrScreen {
    Q_OBJECT
public:
    XA_lcrned() : PendingLcrScreen(List::NotRemitted, QStringLiteral("XA_lcrned")) {}
};

class XA_lcrncpt : public finance::PendingLcrScreen {
    Q_OBJECT
public:
    XA_lcrncpt() : PendingLcrScreen(List::NotPosted, QStringLiteral("XA_lcrncpt")) {}
};
