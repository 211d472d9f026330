#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareSupplierTables(Catalogue& c) {
    // The sister application's database, in the folder named by CHEMIN.XR:
    // its supplier table has the same fields as ours.
    c.file("pelvane.mdb", Location::Other);

    // Supplier record: one row per supplier, keyed by its code. Codes made of
    // digits are kept with six digits and leading zeros; every field is text.
    c.table(QStringList{"zendaro.mdb", "pelvane.mdb", "trafic.mdb"}, "strfournis")
        .text("fou_cod", 6)
        .text("fou_nom", 50)
        .text("fou_resp", 30)
        .text("fou_ad1", 30).text("fou_ad2", 30).text("fou_ad3", 30)
        .text("fou_cp", 5)
        .text("fou_vil", 30)
        .text("fou_tel", 15)
        .text("fou_fax", 15)
        .text("fou_tel2", 15)
        .text("fou_fax2", 15)
        .text("fou_mail", 50)
        .text("fou_clt", 6)            // the supplier's customer code, when it is a customer too
        .memo("fou_memo")
        .text("fou_port", 30)          // usual carriage terms
        .text("fou_reglt", 50)         // payment terms, read by the supplier orders (IR)
        .text("fou_chemin", 50)        // documents sub-folder (IR)
        .text("fou_exp", 1, QStringLiteral("N"))   // "O" export supplier, not subject to VAT (IR)
        .key({"fou_cod"})
        .index("NomVille", {"fou_nom", "fou_vil"})   // the lists by name
        // the other headings of the supplier list, each sorted from an index
        .index("Postal", {"fou_cp"})
        .index("Ville", {"fou_vil"})
        .index("Telephone", {"fou_tel"})
        .index("Client", {"fou_clt"});

    // The supplier-order print's own files: orders (cdefou.mdb) and return
    // notes (bonfou.mdb) in a header and a line table of their own, and the
    // supplier, VAT and payment tables it reads (trafic.mdb).
    c.file("trafic.mdb", Location::Data);
    c.file("bonfou.mdb", Location::Data);
    c.copyTable("trafic.mdb", "strparfac", "zendaro.mdb");
    c.copyTable("trafic.mdb", "strparrgt", "zendaro.mdb");
    const QStringList printFiles{"cdefou.mdb", "bonfou.mdb"};
    c.table(printFiles, "strcdee")
        .text("fac_no", 6)
        .text("fac_lg", 3)
        .text("fac_clt", 6)
        .text("fac_nom", 50)
        .text("fac_l1", 50).text("fac_l2", 50).text("fac_l3", 50).text("fac_l4", 50).text("fac_l5", 50)
        .text("fac_datf", 10)
        .text("fac_datc", 10)
        .text("fac_refc", 30)
        .text("fac_pat", 50)
        .text("fac_clm", 4)
        .text("fac_mon", 3)
        .dbl("fac_eur")
        .dbl("fac_rem")
        .dbl("fac_esc")
        .dbl("fac_port")
        .text("fac_fco", 1)
        .dbl("fac_exo")
        .dbl("fac_acpt")
        .text("fac_rglt", 2)
        .dbl("fac_ht").dbl("fac_tv1").dbl("fac_tv2").dbl("fac_tv3").dbl("fac_tvp").dbl("fac_mes").dbl("fac_ttc")
        .text("fac_tel", 20)
        .text("fac_fax", 20)
        .text("fac_suivi", 50)
        .key({"fac_no", "fac_lg"});
    c.table(printFiles, "strcdel")
        .text("fac_no", 6)
        .text("fac_lg", 3)
        .text("fac_ref", 20)
        .text("fac_fref", 30)
        .text("fac_imm", 30)
        .text("fac_id1", 30).text("fac_id2", 30).text("fac_ste", 30)
        .text("fac_li1", 60).text("fac_li2", 60).text("fac_li3", 60)
        .text("fac_nho", 20)
        .text("fac_tip", 20)
        .dbl("fac_qte")
        .dbl("fac_qrel")
        .dbl("fac_px")
        .dbl("fac_pv")
        .dbl("fac_remx")
        .dbl("fac_ht")
        .dbl("fac_ttc")
        .text("fac_tva", 1)
        .key({"fac_no", "fac_lg"});
}

} // namespace data
