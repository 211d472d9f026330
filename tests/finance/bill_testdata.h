#pragma once
// A bill of exchange row for the tests.
#include "platform/db/db.h"

namespace bill_testdata {

inline void addBill(db::Database& vente, const QString& fact, const QString& cde, double ttc,
                    const QString& ech = "05/03/2008", const QString& lcr = "L", const QString& edit = "N") {
    vente.execute("INSERT INTO strtraite (trt_fact,trt_cde,trt_edit,trt_ttc,trt_date,trt_ech,trt_nom,trt_lcr,"
                  "trt_bque,trt_guic,trt_ncpt,trt_rib,trt_dom,trt_mon,trt_cp,trt_vil,trt_ad1) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                  {fact, cde, edit, ttc, "01/02/2008", ech, "CLIENT " + cde, lcr, "12345", "00067", "00012345678", "90",
                   "CIC", "EUR", "69000", "LYON", "1 RUE"});
}

inline QString billField(db::Database& vente, const QString& fact, const QString& field) {
    return vente.scalar("select " + field + " from strtraite where trt_fact=?", {fact}).toString();
}

} // namespace bill_testdata
