// Stock-movement screen: the movement list and its selection, the article
// list of the entry, the customer and supplier combos, the heading sorts.
#include "stock/XA_stkges.h"
#include "shell/guarded.h"

#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "stock/stock_grids.h"
#include "stock/stock_settings.h"

using namespace stock;

// Fills the screen's lists and sorts them again when a heading is clicked. A refresh builds a
// selection from the boxes, keeps it without its order in req_art or req_dbg1, and shows it
// through a query model; a heading click adds another Order By to the kept selection. Movements
// are read from Db2; articles, customers and suppliers from Db1. While aig_rec is 1 the article
// list is not refreshed, so that a picked row can be copied out.
void XA_stkges::RefreshMovementList() {
    if (!Db2) return;
    MovementFilter f{selref->Text(), selcol->Text(), QString()};
    const char* kinds[] = {"", "I", "E", "S"};
    // Option2[0] leaves the kind empty; options 1 to 3 give I, E and S, so Option2[2] selects on
    // E.
    for (int i = 1; i < 4; ++i)
        if (Option2[size_t(i)]->value()) f.kind = QString::fromLatin1(kinds[i]);
    req_art = movementSelection(f);
    const SqlText q = req_art + movementSort();
    gl_req_sql = q.display();
    showMovements(q);
    for (ui::DataGrid* g : {DBGrid2, DBGrid4, DBGrid6}) g->setVisible(g == movementGrid());
    gl_ref_art.clear();
}

// The movements are read as the list is scrolled: the journal may hold a
// million of them.
void XA_stkges::showMovements(const SqlText& q) {
    if (!movements_) movements_ = new ui::QueryModel(this);
    showQuery(movementGrid(), movements_, Db2, q.sql, q.params, movementColumns(profile_.movementGrid));
}

void XA_stkges::MovementGrid_HeadClick(int col) {
    if (!Db2 || req_art.sql.isEmpty()) return;
    const QString grid = profile_.movementGrid;
    int c = col;
    QString direction;
    // The column clicked is not always the one sorted on: heading 5 of DBGrid2 sorts by the field
    // of column 6, and heading 6 of the other grids by that of column 7, descending in DBGrid6.
    if (grid == QLatin1String("DBGrid2") && col == 5) c = 6;
    if (grid != QLatin1String("DBGrid2") && col == 6) {
        c = 7;
        if (grid == QLatin1String("DBGrid6")) direction = QStringLiteral(" DESC");
    }
    const QString field = columnField(movementColumns(grid), c);
    if (field.isEmpty()) return;
    showMovements(req_art + (QStringLiteral(" Order By ") + field + direction));
}

void XA_stkges::Option2_Click(int) {
    // During an addition txtcol_LostFocus fills the selection itself and refreshes once; reacting
    // here too would repeat the query for each box set.
    if (gl_ajout_stk == vbTrue) return;
    shell::guarded([this] { RefreshMovementList(); });
}
void XA_stkges::selref_Change() {
    if (gl_ajout_stk == vbTrue) return;
    shell::guarded([this] { RefreshMovementList(); });
}
void XA_stkges::selcol_Change() {
    if (gl_ajout_stk == vbTrue) return;
    shell::guarded([this] { RefreshMovementList(); });
}

// The articles are read as the list is scrolled: the file may hold many.
void XA_stkges::openArticles(const SqlText& q) {
    // Drops the result of the last SearchOwnArticles; the lists are now read through the models.
    Rs1.reset();
    if (!articles_) articles_ = new ui::QueryModel(this);
    showQuery(DBGrid1, articles_, Db1, q.sql, q.params, articleColumns());
    if (profile_.beverage) {
        if (!ownArticles_) ownArticles_ = new ui::QueryModel(this);
        showQuery(DBGrid3, ownArticles_, Db1, q.sql, q.params, ownArticleColumns());
    }
}

void XA_stkges::RefreshArticleList() {
    if (aig_rec == 1 || !Db1) return;
    req_dbg1 = stockedArticleSelection({profile_.edition, txtref->Text(), txtcol->Text()});
    openArticles(req_dbg1 + articleSort(profile_.edition));
    DBGrid1->setVisible(true);
}

void XA_stkges::DBGrid1_HeadClick(int col) {
    const QString field = columnField(articleColumns(), col);
    if (!Db1 || field.isEmpty() || req_dbg1.sql.isEmpty()) return;
    openArticles(req_dbg1 + (QStringLiteral(" Order By ") + field));
}

void XA_stkges::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) return;   // an empty list
    // Set before the boxes: txtref_Change would otherwise reload this list, and the colour could
    // be read from another row. txtcol_LostFocus sets it back to 0.
    aig_rec = 1;
    txtref->setText(DBGrid1->cell(row, 0));
    txtcol->setText(DBGrid1->cell(row, 1));
    txtcol_LostFocus();
}

// The customer and supplier lists read their rows as they are scrolled: the
// files may hold a million rows.
void XA_stkges::FillCustomerCombo() {
    if (!customers_) customers_ = new ui::QueryModel(this);
    // The code must stay the first six characters of the row: Combo10_LostFocus takes just those.
    customers_->setRowText([](const ui::QueryModel::Row& r) {
        return r.text(QStringLiteral("clt_cod")) + QStringLiteral(" # ") + r.text(QStringLiteral("clt_nom")) +
               QStringLiteral(" - ") + r.text(QStringLiteral("clt_vil"));
    });
    customers_->setTrailingRows({kUnknownCustomerCode + QStringLiteral(" # Client inconnu")});
    customers_->setQuery(Db1, QStringLiteral("Select * from strclient order by clt_cod "), {}, {"clt_cod", "clt_nom", "clt_vil"});
    Combo10->setListModel(customers_);
    Combo10->setListIndex(0);
}

void XA_stkges::FillSupplierCombo() {
    if (!suppliers_) suppliers_ = new ui::QueryModel(this);
    suppliers_->setRowText([](const ui::QueryModel::Row& r) {
        return r.text(QStringLiteral("fou_cod")) + QStringLiteral(" # ") + r.text(QStringLiteral("fou_nom"));
    });
    // Picking this row gives the code 999999 in Combo1_LostFocus, which txtfou_LostFocus then
    // looks up in strfournis like any other.
    suppliers_->setTrailingRows({QStringLiteral("999999 # Fournisseur inconnu")});
    suppliers_->setQuery(Db1, QStringLiteral("Select * from strfournis order by fou_cod "), {}, {"fou_cod", "fou_nom"});
    Combo1->setListModel(suppliers_);
    Combo1->setListIndex(0);
}
