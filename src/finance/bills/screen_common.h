#pragma once
// Pieces shared by the bill screens: the bill grids and the end of a print
// run.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "shell/guarded.h"

#include <QStringList>
#include <functional>

namespace finance {

using shell::guarded;

// A bill grid column: heading and field.
struct BillColumn {
    QString heading;
    QString field;
};
// "N° client", "Nom", "N° Fact", ... of the lists of LCR.
const std::vector<BillColumn>& lcrListColumns();
// Fills the grid from the recordset's first row; amounts in the standard format.
void fillBillGrid(ui::DataGrid* grid, const std::vector<BillColumn>& columns, db::Recordset& rs);
// A cell typed in a bill grid: saved through the bill checks; a refusal is
// shown and the cell gets its stored value back.
void billGridCellChanged(ui::DataGrid* grid, const std::vector<BillColumn>& columns, db::DatabasePtr vente, int row,
                         int col);

// The due date box of a remittance screen: false when it is empty, or when
// it holds no real date ("date invalide" shown, the box emptied and focused).
bool dueDateTyped(ui::MaskedDate* box);

// Ends a print run: the document is sent, and after a failure the printer
// goes back to portrait.
void endBillPrint(bool failed);

} // namespace finance
