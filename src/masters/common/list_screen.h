#pragma once
// What the record list screens do alike: the print button that prints the
// list and closes the screen.
#include "masters/common/sql_query.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <functional>

namespace masters {

// Ends a print run: what was printed goes out, the printer back to portrait.
void endPrintRun();

// Prints the records from the one the cursor stands on.
using ListPrinter = std::function<int(print::PrintSurface& p, db::Cursor& rs)>;
// The print button of a list: the printer dialog, then the records of `list`
// (read one after the other, whatever their number) printed by `printList`,
// or `emptyMessage` when there is none; an error goes to the data-access
// error report. In every case the printer ends up in portrait and the screen
// closes. `title` names the job and the PDF file the dialog proposes.
void printListAndClose(ui::Form& screen, const db::DatabasePtr& database, const SqlQuery& list,
                       const ListPrinter& printList, const QString& emptyMessage, const QString& title);

} // namespace masters
