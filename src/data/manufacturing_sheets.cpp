#include "data/manufacturing_sheets.h"

namespace data {

namespace {

// Every field of a sheet line with its column, in the table's order; the
// reader and the writer walk this one list.
template <class L, class V> void sheetLineFields(L& l, V& v) {
    v(QStringLiteral("fab_ref"), l.reference);
    v(QStringLiteral("fab_col"), l.colour);
    v(QStringLiteral("fab_desig"), l.designation);
    v(QStringLiteral("fab_typ"), l.kind);
    v(QStringLiteral("fab_fou"), l.supplier);
    v(QStringLiteral("fab_uni"), l.perRun);
    v(QStringLiteral("fab_mini"), l.minimum);
    v(QStringLiteral("fab_mat"), l.material);
    v(QStringLiteral("fab_pres"), l.service);
    v(QStringLiteral("fab_lib"), l.label);
    v(QStringLiteral("fab_qte"), l.quantity);
    v(QStringLiteral("fab_pu"), l.unitPrice);
    v(QStringLiteral("fab_coutm"), l.materialCost);
    v(QStringLiteral("fab_tps"), l.time);
    v(QStringLiteral("fab_ch"), l.hourlyCost);
    v(QStringLiteral("fab_coutp"), l.serviceCost);
    v(QStringLiteral("fab_tps_sec"), l.seconds);
    v(QStringLiteral("fab_id"), l.number);
}

const auto kSheetLineFields = [](auto& l, auto& v) { sheetLineFields(l, v); };

} // namespace

SheetLineRecord sheetLineOf(const db::Recordset& rs) { return records::read<SheetLineRecord>(rs, kSheetLineFields); }

void setSheetLineFields(db::Recordset& rs, const SheetLineRecord& l) { records::write(rs, l, kSheetLineFields); }

db::RecordsetPtr openMaterialLines(const db::DatabasePtr& db, const QString& material, const QString& schema) {
    // (the schema is a name the caller attached, never a text typed)
    return db::Recordset::open(
        db, QStringLiteral("select * from %1.strfabrication where fab_typ = 'M' and fab_mat = ?").arg(schema), {material});
}

} // namespace data
