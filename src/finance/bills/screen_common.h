#pragma once
// Pieces shared by the bill screens: the guarded handler body, the bill
// grids and the end of a print run.
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <QStringList>
#include <functional>

namespace finance {

// Runs a handler body; an error is reported by the data-access error report
// and the screen stays. Returns false when the body failed.
// The central catch already reports what escapes a handler: this is only for
// a handler that must go on after the failure: an opening (the screen still
// opens), a print run (ended, back to portrait), a refused cell (shown again
// as the file holds it), a closing (the screen still closes).
bool guarded(const std::function<void()>& body);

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
