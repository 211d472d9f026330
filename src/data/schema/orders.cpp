#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

// Restock proposals of the last restock report: articles to order from a
// supplier (strordrecde) and articles to manufacture (strordrefab). Both
// tables have the same fields; the manufacturing launch screen reads and
// empties strordrefab in lan_ref order.
void declareOrderTables(Catalogue& c) {
    for (const char* table : {"strordrecde", "strordrefab"}) {
        c.table("ordre.mdb", QString::fromLatin1(table))
            .text("lan_ref", 13)
            .text("lan_col", 3)
            .text("lan_typ", 3)
            .dbl("lan_qte", 0)
            .text("lan_fou", 6)
            .index("Reference", {"lan_ref", "lan_col"});
    }

    // Manufacturing orders (launches): one row per order, running while
    // lan_date_fin is "__/__/____". Numbers are unique: two workstations
    // launching at once never share one.
    c.table("ordre.mdb", "strordrelanct")
        .text("lan_no", 6)
        .text("lan_ref", 13)
        .text("lan_col", 3, "000")
        .dbl("lan_qte", 0)
        .text("lan_date_deb", 10)
        .text("lan_date_tri_deb", 8)
        .text("lan_date_fin", 10, "__/__/____")
        .text("lan_date_tri_fin", 8, "________")
        .index("Reference", {"lan_ref"})
        .index("Numero", {"lan_no"}, true);

    // The services of the manufacturing sheets, costed by the hour.
    c.table("prestation.mdb", "strprestation")
        .text("pres_ref", 20)
        .text("pres_lib", 50)
        .dbl("pres_ch", 0)
        .index("Reference", {"pres_ref"});

}

} // namespace data
