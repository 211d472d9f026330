// The stock inconsistency report: its screen and its run on the printer.
#include "stock/VK_stkincedt.h"

#include "platform/db/cursor.h"
#include "platform/print/report.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "stock/movements.h"
#include "stock/stock_prints.h"

#include <QStyle>

using namespace stock;

// Lays out a one-button window whose click runs the report through a print runner. The runner asks
// for the printer, then calls back into a block that opens one query over the articles and hands
// the printing routine a walk, which pulls a single article per call until the rows run out. Both
// stock figures are computed by the query and no row is filtered out in the walk. The window
// closes only after a completed print.
VK_stkincedt::VK_stkincedt() {
    using namespace ui::layout;
    using S = VK_stkincedt;
    setObjectName(QStringLiteral("VK_stkincedt"));
    setCaption(QStringLiteral("Edition des incohérences/stocks"));
    // clang-format off
    const Item items[] = {
        // name      member                                                caption  in      place
        {"Label1",   Label1,                                               "Nous allons éditer les incohérences entre les stocks de "
                                                                           "la fiche article et la répartition par dépôt",
                                                                                    "",     down()},
        {"row",      rowGroup(),                                           "",      "",     down()},
        {"",         stretch(),                                            "",      "row",  across()},
        {"Cmdedt",   pictureButton(Cmdedt, QStyle::SP_FileDialogDetailedView), "",  "row",  across(), {.tip = "Imprimer"},
                                                                                            click(&S::Cmdedt_Click)},
        {"",         stretch(),                                            "",      "row",  across()},
    };
    // clang-format on
    build(this, items);
    Label1->setWordWrap(true);
    keepWindowMargin(this);
    resize(520, 180);
}

// Every article in reference order beside the sum of its depot rows, read
// one article at a time. A counter or a depot stock holding no value counts
// as 0.
void VK_stkincedt::Cmdedt_Click() {
    print::ReportSetup s;
    s.title = QStringLiteral("Incohérence de stock");
    s.bottom = 1e9;   // the report breaks its pages itself
    s.header = [](print::PrintSurface&) { return 0.0; };
    // Only cdlCancel counts as a refusal; any other answer lets the run go on.
    s.dialog = [this] { return ShowPrinterDialog(this, 0) != cdlCancel; };
    print::ReportRunner runner(print::Printer(), s);
    const print::ReportOutcome outcome = runner.run([](print::ReportRunner& r) {
        // coalesce works on each counter because one null would make the whole sum null: 10, null
        // and 3 give 10 + 0 - 3 = 7. total() is used rather than sum() since it gives 0 when no
        // depot row matches, so such an article still has a figure to compare.
        db::Cursor rows(db::Database::open(dataPath(gl_chemin, QStringLiteral("zendaro.mdb"))),
                        QStringLiteral("select a.ref_art, a.col_art,"
                                       " coalesce(a.stk1_art, 0) + coalesce(a.stk2_art, 0) - coalesce(a.stk3_art, 0),"
                                       " (select total(d.dep_stk) from strdepot d"
                                       "  where d.dep_ref = a.ref_art and d.dep_col = a.col_art)"
                                       " from strarticle a order by a.ref_art, a.col_art"));
        // Holds the cursor by reference, so it may be called only while rows is alive, that is,
        // until the print call below returns.
        const InconsistencyWalk next = [&rows](InconsistencyArticle& a) {
            if (!rows.next()) return false;
            a.ref = rows.text(0);
            a.col = rows.text(1);
            // Shared global: it follows the walk and ends on the last article read.
            gl_col_art = a.col;
            a.articleStock = rows.value(2).toDouble();
            a.depotStock = rows.value(3).toDouble();
            return true;
        };
        printStockInconsistencies(r.surface(), next, vb::Now());
    });
    // With any other outcome the window stays open and the report can be started again.
    if (outcome == print::ReportOutcome::Printed) ui::forms::unload(this);
}

#include "moc_VK_stkincedt.cpp"
