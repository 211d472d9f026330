#pragma once
// A bill of exchange row for the tests.
#include "finance/bills/bankfile.h"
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

// A bill as the paper forms print it: invoice 000123 of customer 000010,
// drawn on 01/02/2008 for 05/03/2008, with the drawee's name, first address
// line, town and domiciliation given.
inline RemittanceBill paperBill(const QString& nom, const QString& ad1, const QString& vil, const QString& dom) {
    RemittanceBill b;
    b.fact = "000123";
    b.cde = "000010";
    b.nom = nom;
    b.ad1 = ad1;
    b.ad1Null = false;
    b.cp = "69003";
    b.vil = vil;
    b.dom = dom;
    b.domNull = false;
    b.bque = "12345";
    b.guic = "00067";
    b.ncpt = "00012345678";
    b.rib = "90";
    b.date = "01/02/2008";
    b.ech = "05/03/2008";
    b.lcr = "L";
    return b;
}

} // namespace bill_testdata
