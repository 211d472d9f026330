#include "masters/common/list_screen.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

namespace masters {

void endPrintRun() {
    print::Printer().endDoc();
    print::Printer().setOrientation(QPageLayout::Portrait);
}

void printListAndClose(ui::Form& screen, const db::DatabasePtr& database, const SqlQuery& list,
                       const ListPrinter& printList, const QString& emptyMessage, const QString& title) {
    // named before the dialog, which proposes a PDF file of that name: else
    // the name of whatever was printed last
    print::Printer().setDocumentTitle(title);
    if (ShowPrinterDialog(&screen, 0) == cdlCancel) {
        endPrintRun();
        ui::forms::unload(&screen);
        return;
    }
    try {
        // A screen whose opening could not open the data file has no list.
        if (!database || list.sql.isEmpty()) db::raise(db::errFileNotFound);
        db::Cursor rs(database, list.sql, list.params);
        if (!rs.next()) {
            endPrintRun();
            ui::MsgBox(emptyMessage, ui::vbOKOnly + ui::vbExclamation);
        } else {
            printList(print::Printer(), rs);
        }
    } catch (const std::exception& e) {
        // Kept: the print run is ended, back to portrait, and the screen
        // closes as after any print.
        ShowDataAccessError(e);
        endPrintRun();
    }
    ui::forms::unload(&screen);
}

} // namespace masters
