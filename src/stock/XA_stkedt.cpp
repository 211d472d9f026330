// Movement browse: opening with or without an article, the selection frame,
// heading sorts and the print of the selection.
#include "stock/XA_stkedt.h"
#include "shell/guarded.h"

#include "platform/db/cursor.h"

#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"
#include "stock/stock_prints.h"

using namespace stock;

namespace stock {
// Shows stock movements in one of two grids and prints them, for a single article or for a kind
// and date range. The selection is kept in req_sql1 without an ordering, and each display adds its
// own "order by" to it, so a heading click re-sorts the same rows instead of narrowing them.
// Form_Load opens both databases and either lists the article named by the globals or shows the
// selection frame, whose OK button builds the query. Printing reuses the query of the list, and
// the screen closes afterwards, even on cancel or error.
SqlText browseArticleSelection(const QString& edition, const QString& ref, const QString& col, const QString& invDate) {
    SqlText q{QStringLiteral("Select * from strmvtstk where ref_stk = ? and col_stk = ?"), {ref, col}};
    if (shell::editionOf(edition).stock.browsesFromInventory) {
        q.sql += QStringLiteral(" and tri_stk >= ?");
        q.params << invDate;
    }
    return q;
}

// The kind is no index bound ("+eta_stk"): the journal's date index gives the
// list its order, where the kinds' index would sort every movement of the kind
// before the first row.
SqlText browseKindSelection(const QString& kind, const QString& from, const QString& to) {
    SqlText q{QStringLiteral("Select * from strmvtstk where +eta_stk = ?"), {kind}};
    // An empty bound adds neither condition nor parameter, which keeps the placeholders and the
    // values in step. Kind "E" from "20240101" with no end gives two conditions and two values.
    // Both bounds are inclusive, and they compare correctly as text because the dates are in
    // sortable form.
    if (!from.isEmpty()) {
        q.sql += QStringLiteral(" and tri_stk >= ?");
        q.params << from;
    }
    if (!to.isEmpty()) {
        q.sql += QStringLiteral(" and tri_stk <= ?");
        q.params << to;
    }
    return q;
}
} // namespace stock

// Both grids are built, each with its own column set and sort handler, since the edition decides
// only at run time which one is shown.
XA_stkedt::XA_stkedt() {
    using namespace ui::layout;
    using S = XA_stkedt;
    setObjectName("XA_stkedt");
    setCaption(QStringLiteral("Mouvements de stocks"));
    resize(1100, 640);
    // clang-format off
    const Item items[] = {
        // name         member       caption                                   in        place
        {"Label1",      Label1,      "LES MOUVEMENTS DE STOCK",                "",       down()},
        {"DBGrid1",     DBGrid1,     "",                                       "",       down(1), {.headings = headings(browseColumns(false))},
                                                                                                  headClick(&S::DBGrid1_HeadClick)},
        {"DBGrid2",     DBGrid2,     "",                                       "",       down(1), {.headings = headings(browseColumns(true))},
                                                                                                  headClick(&S::DBGrid2_HeadClick)},
        // ------------------------------------------------------------ the selection
        {"Frame1",      Frame1,      "Sélection des mouvements à éditer",      "",       down(0, Qt::AlignCenter)},
        {"Option1_0",   Option1[0],  "Entrées",                                "Frame1", cell(0, 0)},
        {"Option1_1",   Option1[1],  "Sorties",                                "Frame1", cell(1, 0)},
        {"Option1_2",   Option1[2],  "Inventaire",                             "Frame1", cell(2, 0)},
        {"",            label(),     "Date des mouvements (dates incluses)",   "Frame1", cell(3, 0, 1, 4)},
        {"",            label(),     "Du",                                     "Frame1", cell(4, 0)},
        {"mskdatdeb",   mskdatdeb,   "",                                       "Frame1", cell(4, 1), {}, lostFocus(&S::mskdatdeb_LostFocus)},
        {"",            label(),     "au",                                     "Frame1", cell(4, 2)},
        {"mskdatfin",   mskdatfin,   "",                                       "Frame1", cell(4, 3), {}, lostFocus(&S::mskdatfin_LostFocus)},
        {"cmdok",       cmdok,       "OK",                                     "Frame1", cell(5, 3), {}, click(&S::cmdok_Click)},
        // ------------------------------------------------------------ the buttons
        {"bar",         rowGroup(),  "",                                       "",       down()},
        {"",            stretch(),   "",                                       "bar",    across()},
        {"CmdImp",      CmdImp,      "Imprimer",                               "bar",    across(), {}, click(&S::CmdImp_Click)},
        {"cmdquitte",   cmdquitte,   "Quitter",                                "bar",    across(), {}, click(&S::cmdquitte_Click)},
    };
    // clang-format on
    build(this, items);
    Label1->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    QFont bold = Frame1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Frame1->setFont(bold);
    // Gives the option group a choice from the start, so OK without a click selects the inventory
    // movements.
    Option1[2]->setChecked(true);
    keepWindowMargin(this);
}

XA_stkedt::~XA_stkedt() = default;

bool XA_stkedt::multiDepot() const { return shell::edition().stock.multiDepot; }
// Display code goes through this choice, so the grid made visible is the one that received the
// query.
ui::DataGrid* XA_stkedt::shownGrid() const { return multiDepot() ? DBGrid2 : DBGrid1; }


// The journal may hold a million movements: the list reads them as it is
// scrolled.
void XA_stkedt::openSelection(const SqlText& q) {
    // Created on the first selection and then reused by later ones. While it is still null,
    // CmdImp_Click knows that nothing has been listed. The screen is its Qt parent and deletes it.
    if (!list_) list_ = new ui::QueryModel(this);
    showQuery(shownGrid(), list_, Db1, q.sql, q.params, browseColumns(multiDepot()));
}

void XA_stkedt::Form_Load() {
    // Everything starts hidden; the code below reveals either the frame or the grid once it knows
    // whether an article was given.
    DBGrid1->setVisible(false);
    DBGrid2->setVisible(false);
    Frame1->setVisible(false);
    // The second column of this grid is for beverage editions only.
    DBGrid1->setColumnHidden(1, !shell::edition().stock.beverage);
    // Until a selection is applied the print takes the whole journal.
    req_sql1 = {QStringLiteral("Select * from strmvtstk"), {}};
    shell::guarded([this] {
        // Movements and article records are in separate databases. Db1 feeds the list and the
        // print, Db2 only the article labels looked up while printing.
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("stocks.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // No article given: the user must choose a selection first, and req_sql1 keeps the whole
        // journal until then.
        if (gl_ref_art.isEmpty()) {
            Frame1->setVisible(true);
            return;
        }
        req_sql1 = browseArticleSelection(gl_spe_cod, gl_ref_art, gl_col_art, gl_inv_art);
        // Newest first for one article. The ordering is added to this call only and never stored,
        // since a second "order by" from a heading click would make the statement invalid.
        openSelection(req_sql1 + QStringLiteral(" order by tri_stk DESC"));
        shownGrid()->setVisible(true);
    });
}

void XA_stkedt::mskdatdeb_LostFocus() {
    if (refocusing()) return;
    if (vb::IsDate(mskdatdeb->Text()) && mskdatdeb->Text().size() == 10) {
        xdatdeb = sortableOf(mskdatdeb->Text());
        return;
    }
    ui::MsgBox(QStringLiteral("date invalide"));
    // Clearing the box matters: xdatdeb still holds the last accepted date, and cmdok_Click
    // ignores it only when it finds the box empty.
    mskdatdeb->setText(QString());
    keepFocus(mskdatdeb);
}

void XA_stkedt::mskdatfin_LostFocus() {
    if (refocusing()) return;
    if (vb::IsDate(mskdatfin->Text()) && mskdatfin->Text().size() == 10) {
        // Stored as year, month, day, so "31/12/2024" becomes "20241231" and can be compared with
        // tri_stk.
        xdatfin = sortableOf(mskdatfin->Text());
        return;
    }
    ui::MsgBox(QStringLiteral("date invalide"));
    mskdatfin->setText(QString());
    keepFocus(mskdatfin);
}

void XA_stkedt::cmdok_Click() {
    // Db1 is null if opening it failed in Form_Load; the frame then stays up.
    if (!Db1) return;
    Frame1->setVisible(false);
    // The third option is not tested: whatever is neither entry nor exit is taken as inventory.
    const QString kind = Option1[0]->value() ? QStringLiteral("E") : Option1[1]->value() ? QStringLiteral("S")
                                                                                            : QStringLiteral("I");
    // An empty box, or one whose date was refused, sets no bound.
    const QString from = mskdatdeb->isEmpty() ? QString() : xdatdeb;
    const QString to = mskdatfin->isEmpty() ? QString() : xdatfin;
    req_sql1 = browseKindSelection(kind, from, to);
    // Oldest first here, then by article within a day, the same order the print uses when nothing
    // has been listed.
    openSelection(req_sql1 + QStringLiteral(" order by tri_stk, ref_stk, col_stk"));
    shownGrid()->setVisible(true);
}

void XA_stkedt::DBGrid1_HeadClick(int col) {
    // A click on column 5 sorts by the field of column 6; other columns sort by their own field.
    // The number refers to the column set for this grid, so a change to browseColumns(false) must
    // be checked against it.
    const QString field = columnField(browseColumns(false), col == 5 ? 6 : col);
    // A heading without a field has nothing to sort by and leaves the list as it is.
    if (!Db1 || field.isEmpty()) return;
    openSelection(req_sql1 + (QStringLiteral(" order by ") + field));
}

void XA_stkedt::DBGrid2_HeadClick(int col) {
    // This column set needs no exception: each heading sorts by its own field.
    const QString field = columnField(browseColumns(true), col);
    if (!Db1 || field.isEmpty()) return;
    openSelection(req_sql1 + (QStringLiteral(" order by ") + field));
}

void XA_stkedt::CmdImp_Click() {
    print::PrintSurface& p = print::Printer();
    // Named before the dialog, which proposes a PDF file of that name.
    p.setDocumentTitle(movementPrintTitle(gl_ref_art, gl_col_art));
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        // The document is dropped and the page put back to portrait, because the printer object is
        // shared and would carry its state into the next print.
        p.killDoc();
        p.setOrientation(QPageLayout::Portrait);
        cmdquitte_Click();
        return;
    }
    try {
        // Raised inside the try so that a database that did not open is reported like any other
        // data error.
        if (!Db1 || !Db2) db::raise(db::errFileNotFound);
        // What the grid shows, in its order; the whole journal before any
        // selection. Read one movement at a time.
        const bool shown = list_ && list_->query();
        // The statement and its parameters must come from the same source, the list or req_sql1,
        // or the placeholders would not match their values. The cursor runs the query afresh, so
        // the print does not depend on how far the list was scrolled.
        db::Cursor rows(Db1, shown ? list_->sql() : req_sql1.sql + QStringLiteral(" order by tri_stk, ref_stk, col_stk"),
                        shown ? list_->params() : req_sql1.params);
        MovementPrintOptions o{gl_spe_cod, gl_ref_art, gl_col_art, vb::Now()};
        // Fills one line per call and returns false at the end of the rows. It refers to the
        // cursor on the stack, so it is valid only during printMovementList.
        const MovementWalk next = [this, &rows](MovementPrintLine& l) {
            if (!rows.next()) return false;
            l.ref = rows.text(QStringLiteral("ref_stk"));
            l.col = rows.text(QStringLiteral("col_stk"));
            l.kind = rows.text(QStringLiteral("eta_stk"));
            l.date = rows.value(QStringLiteral("dat_stk"));
            l.qty = rows.value(QStringLiteral("qte_stk"));
            l.price = rows.value(QStringLiteral("pri_stk"));
            l.supplierName = rows.value(QStringLiteral("nom_stk"));
            l.depot = rows.value(QStringLiteral("dep_stk"));
            // A separate lookup per movement, since the label is in the other database. coalesce
            // turns a stored null into an empty text, so a null result means that no article
            // matches the reference and colour pair.
            const QVariant label = Db2->scalar(
                QStringLiteral("select coalesce(lib_art, '') from strarticle where ref_art = ? and col_art = ?"
                               " order by ref_art, col_art"),
                {l.ref, l.col});
            if (!label.isNull()) l.label = label.toString();
            return true;
        };
        printMovementList(p, next, o);
        p.endDoc();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        // Lines may already have been sent when the error comes, so the document is still ended
        // and the orientation restored before the screen closes.
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
    }
    cmdquitte_Click();
}

void XA_stkedt::cmdquitte_Click() { ui::forms::unload(this); }

#include "moc_XA_stkedt.cpp"
