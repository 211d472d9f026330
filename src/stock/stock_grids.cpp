/*
 * Turns fixed lists of caption, database field and currency flag into filled stock grids. A layout
 * function picks the list for a screen or edition, and that list then goes to fillGrid, which
 * copies every record into cells at once, or to showQuery, which binds a query model instead. A
 * column's place in the list is its grid column, so columnField can lead from a column number back
 * to the field. Separately, keepFocus and refocusing share one flag.
 */
#include "stock/stock_grids.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/mvfinit.h"

namespace stock {

namespace {
GridColumn col(const char* caption, const char* field, bool currency = false) {
    return {QString::fromUtf8(caption), QString::fromLatin1(field), currency};
}
} // namespace

// A grid name other than the two tested gets the last list, without an error. A column with an
// empty caption still counts in the column numbers and its field is still read.
std::vector<GridColumn> movementColumns(const QString& grid) {
    if (grid == QLatin1String("DBGrid4"))
        return {col("Référence", "ref_stk"), col("", "col_stk"),      col("Dépôt", "dep_stk"),
                col("E/S", "eta_stk"),       col("Quantité", "qte_stk"), col("Prix", "pri_stk", true),
                col("Date", "dat_stk"),      col("", "tri_stk"),      col("Fournisseur", "fou_stk"),
                col("Commentaires", "com_stk"), col("COMMENTAIRES", "memo_stk")};
    if (grid == QLatin1String("DBGrid6"))
        return {col("Référence", "ref_stk"), col("", "col_stk"),     col("Fournisseur", "fou_stk"),
                col("E/S", "eta_stk"),       col("Quantité", "qte_stk"), col("Prix", "pri_stk"),
                col("Date", "dat_stk"),      col("date", "tri_stk"), col("Commentaires", "com_stk"),
                col("COMMENTAIRES", "memo_stk")};
    return {col("Référence", "ref_stk"), col("", "col_stk"),        col("E/S", "eta_stk"),
            col("Quantité", "qte_stk"),  col("Prix", "pri_stk", true), col("Date", "dat_stk"),
            col("", "tri_stk"),          col("Commentaires", "com_stk"), col("COMMENTAIRES", "memo_stk")};
}

std::vector<GridColumn> articleColumns() {
    return {col("Référence", "ref_art"),  col("", "col_art"),          col("Désignation", "lib_art"),
            col("P.A.M.P.", "pri_eur", true), col("Der.PA", "dpr_eur", true), col("Stk Inv.", "stk1_art"),
            col("Entrées", "stk2_art"),    col("Sorties", "stk3_art")};
}

std::vector<GridColumn> ownArticleColumns() {
    return {col("Référence", "ref_art"),   col("", "col_art"),          col("libellé", "lib_art"),
            col("TVA", "tva_art"),         col("Famille", "fam_art"),   col("S/Famille", "sfam_art"),
            col("S/S/Famille", "ssfam_art"), col("Prix Vente", "ta1_eur"), col("TRI1", "tri1"),
            col("", "tri2"),               col("", "tri3"),             col("", "tri4"),
            col("Dernier P.A.", "dpr_eur"), col("PA Moyen", "pri_eur"),  col("P. Inventaire", "ta17_art"),
            col("%", "ta9_eur"),           col("Type A/B", "uni_art"),  col("Droit", "drt_art")};
}

std::vector<GridColumn> pendingColumns(bool supplierView) {
    // Nine columns are common to both views. With supplierView, eta_stk sits at index 9 and the
    // family fields at 10 to 12; without it the families take 9 to 11 and eta_stk 12. Either way
    // ref_stk, lib_stk and cle_stk stay at 13 to 15.
    std::vector<GridColumn> c{col("Fournisseur", "fou_stk"), col("Nom Fournisseur", "nom_stk"), col("N° BL", "frs_bl"),
                              col("Date", "dat_stk"),        col("Tri_adte", "tri_stk"),        col("Référence Frs", "frs_ref"),
                              col("Libellé", "frs_lib"),     col("cols", "qte_stk"),            col("Livrée", "pri_stk")};
    if (supplierView) c.push_back(col("", "eta_stk"));
    for (GridColumn x : {col("fam", "fam_stk"), col("sfam", "sfam_stk"), col("ssfam", "ssfam_stk")}) c.push_back(x);
    if (!supplierView) c.push_back(col("", "eta_stk"));
    for (GridColumn x : {col("Référence", "ref_stk"), col("Libellé facturation", "lib_stk"), col("", "cle_stk")})
        c.push_back(x);
    return c;
}

std::vector<GridColumn> browseColumns(bool multiDepot) {
    if (multiDepot)
        return {col("Référence", "ref_stk"), col("", "col_stk"),        col("E/S", "eta_stk"),
                col("Dépot", "dep_stk"),     col("Quantité", "qte_stk"), col("Prix", "pri_stk"),
                col("Date", "dat_stk"),      col("Commentaires", "com_stk"), col("COMMENTAIRES", "memo_stk")};
    return {col("Référence", "ref_stk"), col("Fournisseur", "nom_stk"), col("E/S", "eta_stk"),
            col("Quantité", "qte_stk"),  col("Prix", "pri_stk", true),  col("Date", "dat_stk"),
            col("date", "tri_stk"),      col("Commentaires", "com_stk"), col("COMMENTAIRES", "memo_stk")};
}

QStringList headings(const std::vector<GridColumn>& columns) {
    QStringList out;
    for (const GridColumn& c : columns) out << c.caption;
    return out;
}

QString columnField(const std::vector<GridColumn>& columns, int c) {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. With the eight article columns, 7 gives "stk3_art", while -1 and 8 give "".
    if (c < 0 || c >= int(columns.size())) return QString();
    return columns[size_t(c)].field;
}

void fillGrid(ui::DataGrid* grid, db::Recordset* rs, const std::vector<GridColumn>& columns) {
    std::vector<QStringList> rows;
    if (rs) {
        std::vector<int> index;
        // Positions are looked up once, ahead of the rows. A negative one marks a field the
        // recordset lacks: its cells are left blank but still added, so the columns after it do
        // not shift left.
        for (const GridColumn& c : columns) index.push_back(rs->fieldIndex(c.field));
        rows.reserve(size_t(rs->recordCount()));
        for (int i = 0; i < rs->recordCount(); ++i) {
            rs->setAbsolutePosition(i);
            QStringList cells;
            for (size_t k = 0; k < columns.size(); ++k) {
                if (index[k] < 0) {
                    cells << QString();
                    continue;
                }
                const QVariant v = rs->value(index[k]);
                cells << ((columns[k].currency && !v.isNull()) ? vb::Format(v.toDouble(), QStringLiteral("Currency"))
                                                                : rs->textAt(index[k]));
            }
            rows.push_back(cells);
        }
        if (rs->recordCount() > 0) rs->setAbsolutePosition(0);
    }
    // Also reached with a null recordset: the grid then gets an empty list of rows.
    grid->setRows(rows);
    if (!rows.empty()) grid->setRow(0);
}

namespace {
bool g_refocusing = false;
}

void keepFocus(QWidget* w) {
    // Qt delivers focus events inside setFocus() when the window is active, so a leaving check run
    // from them sees true. A check deferred to the event loop would run after the reset and see
    // false.
    g_refocusing = true;
    w->setFocus();
    g_refocusing = false;
}

bool refocusing() { return g_refocusing; }

void showQuery(ui::DataGrid* grid, ui::QueryModel* model, db::DatabasePtr db, const QString& sql, const QVariantList& params,
               const std::vector<GridColumn>& columns) {
    QStringList fields;
    for (size_t c = 0; c < columns.size(); ++c) {
        fields << columns[c].field;
        if (columns[c].currency)
            model->setFormat(int(c), [](const QVariant& v) {
                return v.isNull() ? QString() : vb::Format(v.toDouble(), QStringLiteral("Currency"));
            });
    }
    model->setHeadings(headings(columns));
    // db is moved away here and must not be used below. The order of fields matches the column
    // indexes given to setFormat above.
    model->setQuery(std::move(db), sql, params, fields);
    grid->setModel(model);
    if (grid->rowCount() > 0) grid->setRow(0);
}

} // namespace stock
