// Supplier movement view: opening, selection, heading sort and the print of
// what it lists.
#include "stock/FRS_visubl.h"
#include "shell/guarded.h"

#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"
#include "stock/stock_prints.h"

using namespace stock;

// Shows the stock movements of frs_stock.mdb in a grid, narrowed by supplier, delivery note,
// month, family levels and validation state, and prints them. The option buttons and the selection
// fields lead to RefreshSupplierMovements, which turns the screen's values into a query through
// filter() and hands it to show(). That query is kept without its sort in req_bl, so that a
// heading click and the print reuse the same selection and append an order of their own. Form_Load
// has to open Db4 first: refresh, heading sort and print do nothing while it is unset.
FRS_visubl::FRS_visubl() {
    using namespace ui::layout;
    using S = FRS_visubl;
    setObjectName("FRS_visubl");
    setCaption(QStringLiteral("Visualisation des mouvements de stock"));
    resize(1280, 640);
    // clang-format off
    const Item items[] = {
        // name        member       caption                                             in          place
        {"Frame5",     Frame5,      "",                                                 "",         down()},
        // Side by side: all, validated, waiting.
        {"options",    rowGroup(),  "",                                                 "Frame5",   down()},
        {"Option1_0",  Option1[0],  "Tous les mouvements de stocks",                    "options",  across(), {}, click(&S::Option1_Click, 0)},
        {"Option1_2",  Option1[2],  "Les mouvements validés",                           "options",  across(), {}, click(&S::Option1_Click, 2)},
        {"Option1_1",  Option1[1],  "Les entrées non validées",                         "options",  across(), {}, click(&S::Option1_Click, 1)},
        {"",           stretch(),   "",                                                 "options",  across()},
        {"selection",  panel(),     "",                                                 "Frame5",   down()},
        {"",           label(),     "Sélectionner le fournisseur -  code :",            "selection", cell(0, 0)},
        {"selcode",    selcode,     "",                                                 "selection", cell(0, 1), {.maxLength = 6}, lostFocus(&S::selcode_LostFocus)},
        {"",           label(),     "Sélectionner le Bon Livraison -  code :",          "selection", cell(0, 2)},
        {"selbl",      selbl,       "",                                                 "selection", cell(0, 3), {.maxLength = 20}, lostFocus(&S::selbl_LostFocus)},
        {"",           label(),     "Mois de livraison",                                "selection", cell(0, 4)},
        {"selmm",      selmm,       "",                                                 "selection", cell(0, 5), {.maxLength = 2}, lostFocus(&S::selmm_LostFocus)},
        {"",           label(),     "famille",                                          "selection", cell(1, 0)},
        {"selfam",     selfam,      "",                                                 "selection", cell(1, 1), {.maxLength = 3}, lostFocus(&S::selfam_LostFocus)},
        {"",           label(),     "Sous Famille",                                     "selection", cell(1, 2)},
        {"selsfam",    selsfam,     "",                                                 "selection", cell(1, 3), {.maxLength = 3}, lostFocus(&S::selsfam_LostFocus)},
        {"",           label(),     "s/sous famille",                                   "selection", cell(1, 4)},
        {"selssfam",   selssfam,    "",                                                 "selection", cell(1, 5), {.maxLength = 3}, lostFocus(&S::selssfam_LostFocus)},
        {"",           label(),     "Edition de la sélection",                          "selection", cell(0, 6)},
        {"cmdimp_stk", cmdimp_stk,  "Imprimer",                                         "selection", cell(0, 7), {}, click(&S::cmdimp_stk_Click)},
        {"",           label(),     "Mouvements de stocks en attente de validation",    "Frame5",   down()},
        {"DBGrid10",   DBGrid10,    "",                                                 "Frame5",   down(1), {.headings = headings(pendingColumns(true))},
                                                                                                    headClick(&S::DBGrid10_HeadClick)},
    };
    // clang-format on
    build(this, items);
    Option1[0]->setChecked(true);
    keepWindowMargin(this);
    // The options take the keys in their own order (all, waiting, validated).
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Option1[2]);
}

FRS_visubl::~FRS_visubl() = default;


// Reads the widgets afresh on each call and keeps nothing, so a handler that corrects a field must
// write the text back before it refreshes.
PendingFilter FRS_visubl::filter() const {
    PendingFilter f;
    f.supplier = selcode->Text();
    f.note = selbl->Text();
    f.month = selmm->Text();
    f.family = selfam->Text();
    f.subFamily = selsfam->Text();
    f.subSubFamily = selssfam->Text();
    // The state follows the button's index, not its place on screen: Option1[1], shown last, gives
    // "E" (waiting), Option1[2] gives "X" (validated), and Option1[0] falls through to an empty
    // string for all movements.
    f.state = Option1[1]->value() ? QStringLiteral("E") : Option1[2]->value() ? QStringLiteral("X") : QString();
    return f;
}

void FRS_visubl::Form_Load() {
    selbl->setText(QString());
    // Set ahead of the first refresh, because filter() takes the supplier code from this field.
    selcode->setText(QStringLiteral("999999"));
    shell::guarded([this] {
        // If the opening throws, the refresh below is skipped and Db4 is not assigned, so the
        // handlers find it unset and return.
        Db4 = db::Database::open(shell::dataFile(QStringLiteral("frs_stock.mdb")));
        Option1[0]->setValue(true);
        RefreshSupplierMovements();
    });
}

// The lines are read as the list is scrolled: the file may hold many.
void FRS_visubl::show(const stock::SqlText& q) {
    // One model serves every query of the window. It is made at the first call and, as a child of
    // the window, is deleted with it.
    if (!pending_) pending_ = new ui::QueryModel(this);
    // The columns must stay the same list as the headings given to DBGrid10 in the constructor, or
    // titles and data no longer match.
    showQuery(DBGrid10, pending_, Db4, q.sql, q.params, pendingColumns(true));
}

void FRS_visubl::RefreshSupplierMovements() {
    if (!Db4) return;
    // Stored before the sort is added; with an order already in it, the heading click and the
    // print would append a second one.
    req_bl = pendingSelection(filter());
    const SqlText q = req_bl + pendingSort();
    show(q);
    Frame5->setVisible(true);
}

// The index is ignored since filter() looks at the buttons themselves.
void FRS_visubl::Option1_Click(int) { RefreshSupplierMovements(); }
void FRS_visubl::selcode_LostFocus() {
    // The code as supplierCodeText returns it goes back into the field first, so that the screen
    // and the query use the same text.
    selcode->setText(supplierCodeText(selcode->Text()));
    RefreshSupplierMovements();
}
void FRS_visubl::selbl_LostFocus() { RefreshSupplierMovements(); }
void FRS_visubl::selmm_LostFocus() {
    const auto month = monthText(selmm->Text());
    // Without a usable month the field is blanked and the list stays as it is, with no new query.
    if (!month) {
        selmm->setText(QString());
        return;
    }
    selmm->setText(*month);
    RefreshSupplierMovements();
}
void FRS_visubl::selfam_LostFocus() { RefreshSupplierMovements(); }
void FRS_visubl::selsfam_LostFocus() { RefreshSupplierMovements(); }
void FRS_visubl::selssfam_LostFocus() { RefreshSupplierMovements(); }

// Sorts the current selection again by the clicked column. The order is not remembered: the next
// refresh returns to pendingSort().
void FRS_visubl::DBGrid10_HeadClick(int col) {
    const QString field = supplierViewSortField(col);
    // A column without a sort field leaves the list unchanged, as does a click before any
    // selection exists.
    if (!Db4 || field.isEmpty() || req_bl.sql.isEmpty()) return;
    // The leading space keeps the keyword apart from the end of the selection's text.
    const SqlText q = req_bl + (QStringLiteral(" Order By ") + field);
    show(q);
}

// The print button prints what the view lists, grouped by family as the
// stock-movement screen prints its waiting notes.
void FRS_visubl::cmdimp_stk_Click() {
    if (!Db4) return;
    // Asked before any row is read, so cancelling costs no query; it drops the print document and
    // puts the orientation back to portrait.
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        print::Printer().killDoc();
        print::Printer().setOrientation(QPageLayout::Portrait);
        return;
    }
    print::PrintSurface& p = print::Printer();
    try {
        // The selection is that of the last refresh, but in the print's own order, whatever
        // heading was clicked, because the grouping by family relies on it.
        const SqlText q = req_bl + pendingPrintSort();
        auto zendaro = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // the lines read one after the other, whatever their number
        db::Cursor rows(Db4, q.sql, q.params);
        printPendingRows(p, rows, zendaro);
        p.endDoc();
    } catch (const std::exception& e) {
        // Reached when opening zendaro.mdb, reading the rows or printing them throws. The document
        // is still ended and the orientation reset, since the printer object is shared and
        // outlives this call.
        ShowDataAccessError(e);
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
    }
}

#include "moc_FRS_visubl.cpp"
