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
    // A check sum per document the extraction wrote (its header and lines as
    // written, the mark fac_cpt aside): head office refuses a file whose
    // documents no longer match theirs.
    c.table("extract.mdb", "strcontrole")
        .text("ctl_tab", 20)     // the document's header table
        .text("ctl_no", 6)       // its fac_no
        .text("ctl_somme", 64)   // SHA-256, in hexadecimal
        .index("Document", {"ctl_tab", "ctl_no"});
}

} // namespace data
