#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareProspectTables(Catalogue& c) {
    // Prospect cards: the identity and addresses of a customer card, the
    // family, sub-family and representative, the answers to ten
    // qualification questions and the transfer mark ("N", "T" once the
    // prospect became a customer).
    c.table("zendaro.mdb", "strprospect")
        .text("clt_cod", 6)
        .text("clt_int", 5)
        .text("clt_nom", 30)
        .text("clt_resp", 30)
        .text("clt_nic", 20)
        .text("clt_ad1", 25).text("clt_ad2", 25).text("clt_ad3", 25)
        .text("clt_cp", 5)
        .text("clt_vil", 25)
        .text("clt_fax", 15)
        .text("clt_tel", 15)
        .text("clt_fax2", 15)
        .text("clt_tel2", 15)
        .text("clt_mail", 30)
        .text("clt_adf1", 25).text("clt_adf2", 25).text("clt_adf3", 25)
        .text("clt_cpf", 5)
        .text("clt_vilf", 25)
        .text("clt_adl1", 25).text("clt_adl2", 25).text("clt_adl3", 25)
        .text("clt_cpl", 5)
        .text("clt_vill", 25)
        .text("clt_exp", 1)
        .text("clt_cpt", 9)
        .text("clt_dep", 2)
        .memo("clt_memo")
        .text("clt_cdf", 3)
        .text("clt_cdsf", 3)
        .text("clt_rep", 2)
        .text("clt_0", 5).text("clt_1", 5).text("clt_2", 5).text("clt_3", 5).text("clt_4", 5)
        .text("clt_5", 5).text("clt_6", 5).text("clt_7", 5).text("clt_8", 5).text("clt_9", 5)
        .text("clt_trs", 1)
        .key({"clt_cod"})
        .index("Numprospect", {"clt_cod"})
        .index("Nomprospect", {"clt_nom"})
        // Each heading of the prospect list the user can sort by (then by
        // code) heads an index: a million prospects show their first rows in
        // that order without a sort of the whole file.
        .index("NomCode", {"clt_nom", "clt_cod"})
        .index("Postal", {"clt_cp", "clt_cod"})
        .index("Ville", {"clt_vil", "clt_cod"});

    // The qualification questions: per question number ("0" to "9") one row
    // "LIB" holding the question's wording and one row per answer code.
    c.table("zendaro.mdb", "strprostat")
        .text("stat_num", 1)
        .text("stat_cod", 5)
        .text("stat_lib", 30)
        .key({"stat_num", "stat_cod"});
}

} // namespace data
