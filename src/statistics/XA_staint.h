#pragma once
// "Les intitulés des statistiques": every customer with its statistics
// heading (clt_stat), the name the beverage statistics may show in place of
// the customer's name. The heading is typed in the list itself, in its one
// editable column, and saved when the cursor leaves the row or the window
// closes; a customer another workstation changed meanwhile is not
// overwritten.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

#include <map>

namespace statistics {

// The customers and their headings, read as they are scrolled into view; a
// heading typed in the list is held here until its row is saved.
class HeadingsModel : public ui::QueryModel {
    Q_OBJECT
public:
    using ui::QueryModel::QueryModel;
    static constexpr int kHeadingColumn = 2;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Headings typed and not saved yet, by row.
    std::map<int, QString>& typed() { return typed_; }
    const std::map<int, QString>& typed() const { return typed_; }

private:
    std::map<int, QString> typed_;
};

} // namespace statistics

class XA_staint : public ui::Form {
    Q_OBJECT
public:
    XA_staint();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    ui::DataGrid* DBGrid1;
    statistics::HeadingsModel* Data1 = nullptr;
    QString req_sql;

    void DBGrid1_HeadClick(int col);
    // The cursor left a row: its typed heading is saved.
    void DBGrid1_RowLeft(int row);
    // Saves every heading typed; false when one was refused.
    bool saveTyped();

private:
    bool saveRow(int row, const QString& heading);
    // Reads the list again, the cursor on the customer it stood on.
    void reread();
    db::DatabasePtr db_;
};
