#pragma once
// A line of a manufacturing sheet as a typed record: a row of strfabrication
// (fabrication.mdb, the QM edition), every column a field (see
// record_fields.h). The table is declared in schema/articles.cpp beside the
// article file, whose card rewrites the material prices; its column names
// appear once more here, in the list the one reader and the one writer walk
// (manufacturing_sheets.cpp).
//
// A sheet is the head row of an article (fab_typ "0": its designation, how
// many are made per run and the minimum) and its lines: materials ("M", a
// share of another article) and services ("P", a time at an hourly cost).
#include "data/record_fields.h"

namespace data {

struct SheetLineRecord {
    Field<QString> reference;     // fab_ref (the article made)
    Field<QString> colour;        // fab_col
    Field<QString> designation;   // fab_desig
    Field<QString> kind;          // fab_typ ("0" head row, "M" material, "P" service)
    Field<QString> supplier;      // fab_fou
    Field<double> perRun;         // fab_uni (head row: units made per run)
    Field<double> minimum;        // fab_mini (head row: minimum stock)
    Field<QString> material;      // fab_mat (the material's article reference)
    Field<QString> service;       // fab_pres (the service's code)
    Field<QString> label;         // fab_lib
    Field<double> quantity;       // fab_qte (material: hundredths of a unit of it per unit made)
    Field<vb::Money> unitPrice;   // fab_pu (material: its last purchase price)
    Field<vb::Money> materialCost;   // fab_coutm
    Field<QString> time;          // fab_tps ("hh:mm:ss")
    Field<vb::Money> hourlyCost;  // fab_ch
    Field<vb::Money> serviceCost;    // fab_coutp
    Field<double> seconds;        // fab_tps_sec
    Field<double> number;         // fab_id (each line's own number)

    friend bool operator==(const SheetLineRecord&, const SheetLineRecord&) = default;
};

// The sheet line of the current row of a recordset on strfabrication (any
// column list: the columns it lacks are not held).
SheetLineRecord sheetLineOf(const db::Recordset& rs);

// Sets the held fields of `l` on the pending add or edit of a recordset on
// strfabrication; the recordset checks each value as it is set.
void setSheetLineFields(db::Recordset& rs, const SheetLineRecord& l);

// The recordset on the material lines, of every sheet, that use the article
// `material`, in strfabrication of the schema `schema` (fabrication.mdb
// attached under that name, or "main"), to read and change them.
db::RecordsetPtr openMaterialLines(const db::DatabasePtr& db, const QString& material, const QString& schema);

} // namespace data
