#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

// Files of the maintenance utilities: the yearly profitability rows per
// customer and article, and the exchange file that carries articles and
// manufacturing sheets between the laptop and the receiving computer (the
// same tables as the files they come from). Declared last, once the tables
// they copy are complete.
void declareMaintenanceTables(Catalogue& c) {
    c.file("rentabilite.mdb", Location::Data);
    c.table("rentabilite.mdb", "strca")
        .text("ren_aa", 4)
        .text("ren_clt", 6)
        .text("ren_ref", 13)
        .text("ren_col", 3)
        .text("ren_lib", 60)
        .dbl("ren_qte")
        .dbl("ren_ca")
        .dbl("ren_pa")
        .index("Annee", {"ren_aa", "ren_ref", "ren_col"})
        .index("Client", {"ren_clt"});
    c.file("extart.mdb", Location::Data);
    c.copyTable("extart.mdb", "strarticle", "zendaro.mdb");
    c.copyTable("extart.mdb", "strfabrication", "fabrication.mdb");
}

} // namespace data
