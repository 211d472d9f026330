#pragma once
// Columns of the stock screens' grids and their filling from a recordset.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/listmodel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace stock {

struct GridColumn {
    QString caption;
    QString field;
    bool currency = false;   // shown in the currency number format
};

// Movement grids of the stock-movement screen: "DBGrid2" (other editions),
// "DBGrid4" (VK), "DBGrid6" (XA, GV).
std::vector<GridColumn> movementColumns(const QString& grid);
// Article list of the entry ("LES ARTICLES TENUS EN STOCK").
std::vector<GridColumn> articleColumns();
// Own-article grid of the supplier-note matching ("LES ARTICLES").
std::vector<GridColumn> ownArticleColumns();
// Waiting-line grid; the supplier movement view has its state column tenth.
std::vector<GridColumn> pendingColumns(bool supplierView);
// Grids of the movement browse: DBGrid1 (every edition but VK), DBGrid2 (VK).
std::vector<GridColumn> browseColumns(bool multiDepot);

QStringList headings(const std::vector<GridColumn>& columns);
// Field of a column, "" outside.
QString columnField(const std::vector<GridColumn>& columns, int col);
// Fills the grid with every row of the recordset; the recordset is left on
// its first row (grid row i is recordset row i).
void fillGrid(ui::DataGrid* grid, db::Recordset* rs, const std::vector<GridColumn>& columns);
// Shows a query in the grid through a list model (rows read as they are
// scrolled into view, counted apart), currency columns formatted; the grid
// stands on its first row. Raises the engine's error on bad SQL.
void showQuery(ui::DataGrid* grid, ui::QueryModel* model, db::DatabasePtr db, const QString& sql, const QVariantList& params,
               const std::vector<GridColumn>& columns);

// Gives the focus back to a field whose value was refused. The field that was
// about to receive it does not run its own leaving check meanwhile
// (refocusing() is true), so two refusing fields cannot bounce the focus.
void keepFocus(QWidget* w);
bool refocusing();

} // namespace stock
