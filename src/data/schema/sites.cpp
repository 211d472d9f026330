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
}

} // namespace data
