/*
 * Shows one of two bill lists, lets its cells be edited and prints it. The list chosen at
 * construction decides the query, the message for an empty result and the print routine, so a
 * further list would need all three. Rs1 is opened at load and kept for printing, which runs its
 * query again and then closes the screen whatever the result.
 */
#include "finance/bills/pending_lists.h"

#include "finance/bills/bill_prints.h"
#include "finance/bills/bills.h"
#include "finance/bills/screen_common.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

namespace finance {

PendingLcrScreen::PendingLcrScreen(List list, const QString& name) : list_(list) {
    using namespace ui::layout;
    using S = PendingLcrScreen;
    setObjectName(name);
    setCaption(list == List::NotRemitted ? QStringLiteral("LCR non editées")
                                         : QStringLiteral("LCR non transférées en compta"));
    resize(int(14000 / ui::twipsPerPixelX()), int(8000 / ui::twipsPerPixelY()));
    // clang-format off
    const Item items[] = {
        // name         member       caption      in         place
        {"DBGrid1",     DBGrid1,     "",          "",        down(1), {}, cellChanged(&S::DBGrid1_CellChanged)},
        {"buttons",     rowGroup(),  "",          "",        down()},
        {"",            stretch(),   "",          "buttons", across()},
        {"CmdImp",      CmdImp,      "&Editer",   "buttons", across(), {}, click(&S::CmdImp_Click)},
        {"cmdquitte",   cmdquitte,   "&Quitter",  "buttons", across(), {}, click(&S::cmdquitte_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    DBGrid1->setEditable(true);
}

// The grid stays hidden unless the query returns rows, so an empty list or a failed load shows no
// blank grid.
void PendingLcrScreen::Form_Load() {
    DBGrid1->hide();
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        Query q = list_ == List::NotRemitted ? pendingLcrQuery() : unpostedLcrQuery();
        Rs1 = db::Recordset::open(Db1, q.sql, q.params);
        fillBillGrid(DBGrid1, lcrListColumns(), *Rs1);
        if (Rs1->recordCount() > 0) {
            DBGrid1->show();
            // Row 0 exists only when there are records, hence its place inside this test.
            DBGrid1->setRow(0);
        } else {
            ui::MsgBox(list_ == List::NotRemitted ? QStringLiteral("Aucune traite non éditée")
                                                  : QStringLiteral("Aucune lcr non transférée"));
        }
    });
}

// Uses the same column list as the fill in Form_Load, so col points to the field that was
// displayed there.
void PendingLcrScreen::DBGrid1_CellChanged(int row, int col) {
    billGridCellChanged(DBGrid1, lcrListColumns(), Db1, row, col);
}

void PendingLcrScreen::CmdImp_Click() {
    // Rs1 is null when loading failed before the query was opened; there is nothing to print and
    // the screen simply closes.
    if (!Rs1) {
        cmdquitte_Click();
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endBillPrint(true);
        cmdquitte_Click();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    bool ok = guarded([&] {
        Rs1->requery();   // the list as it stands now, edits included
        if (list_ == List::NotRemitted) printPendingLcrList(print::Printer(), *Rs1);
        else printUnpostedLcrList(print::Printer(), *Rs1);
    });
    // Called after success and failure alike, with true meaning that the print did not complete.
    endBillPrint(!ok);
    cmdquitte_Click();
}

void PendingLcrScreen::cmdquitte_Click() { ui::forms::unload(this); }

} // namespace finance

#include "moc_pending_lists.cpp"
