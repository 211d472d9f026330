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

    // Manufacturing launches: what the stock recalculation of the
    // manufacturing edition reads (quantity still in manufacture).
    c.table("ordre.mdb", "strordrelanct")
        .text("lan_ref", 13)
        .dbl("lan_qte", 0)
        .text("lan_date_fin", 10, "__/__/____")
        .text("lan_date_tri_deb", 8)
        .index("Reference", {"lan_ref"});
}

} // namespace data
