#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareFollowUpTables(Catalogue& c) {
    // Work table of the customer follow-up: one row per customer invoiced in
    // the 12-month window of the last build. A file of the workstation, so
    // that a build on one workstation never replaces what another shows.
    c.file("suiviclt.mdb", Location::Local);
    c.table("suiviclt.mdb", "strsuivi")
        .text("sui_clt", 6)
        .text("sui_nom", 30)
        .currency("sui_m11", 0)
        .currency("sui_ref", 0)
        .currency("sui_ca", 0)
        .currency("sui_moy", 0)
        .dbl("sui_taux", 0)
        .currency("sui_occ", 0)
        .currency("sui_nul", 0)
        .key({"sui_clt"});
}

} // namespace data
