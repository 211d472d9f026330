#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareCustomerPriceTables(Catalogue& c) {
    // Work table of the special customer prices screen: one row per article for
    // the customer being edited. A file of the workstation, emptied at each
    // opening of the screen.
    c.file("tricpt.mdb", Location::Local);
    c.table("tricpt.mdb", "strpv")
        .text("pv_art", 30)
        .text("pv_col", 10)
        .text("pv_lib", 100)
        .text("pv_fam", 10)
        .text("pv_sfam", 10)
        .text("pv_ssfam", 10)
        .dbl("pv_1", 0)
        .dbl("pv_10", 0)
        .dbl("pv_11", 0)
        .dbl("pv_clt", 0)
        .index("Reference", {"pv_art", "pv_col"});
}

} // namespace data
