#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareSiteExchangeTables(Catalogue& c) {
    // The site exchange database of the multi-depot edition: in each site's
    // data folder, the staging area of the month end between the site's files
    // and head office's. Each table is laid out as the table it carries.
    c.file("extract.mdb", Location::Data);
    c.copyTable("extract.mdb", "strclient", "zendaro.mdb");
    c.copyTable("extract.mdb", "strprospect", "zendaro.mdb");
    c.copyTableAs("extract.mdb", "strbtrent", "bontrs.mdb", "strfacent");
    c.copyTableAs("extract.mdb", "strbtrlig", "bontrs.mdb", "strfaclig");
    c.copyTableAs("extract.mdb", "strblent", "bonliv.mdb", "strfacent");
    c.copyTableAs("extract.mdb", "strbllig", "bonliv.mdb", "strfaclig");
    c.copyTable("extract.mdb", "strfacent", "vente.mdb");
    c.copyTable("extract.mdb", "strfaclig", "vente.mdb");
    // The site's articles head office lacks, and the site's stock movements
    // not yet sent, each with the site's row it was copied from.
    c.copyTable("extract.mdb", "strarticle", "zendaro.mdb");
    c.copyTable("extract.mdb", "strmvtstk", "stocks.mdb");
    c.table("extract.mdb", "strmvtstk").longInt("mvt_site");
    // The check sums the extraction wrote: one per document (its header and
    // lines as written, the mark fac_cpt aside), one per customer, prospect,
    // article and movement row. Head office refuses a file whose rows no
    // longer match theirs.
    c.table("extract.mdb", "strcontrole")
        .text("ctl_tab", 20)     // the document's header table, or the row's table
        .text("ctl_no", 60)      // the document's fac_no, or the row's key
        .text("ctl_somme", 64)   // SHA-256, in hexadecimal
        .index("Document", {"ctl_tab", "ctl_no"});
}

} // namespace data
