#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareShellTables(Catalogue& c) {
    // Company record: the single row of the main database.
    c.table("zendaro.mdb", "strspecif")
        .text("spe_cod", 2)
        .text("spe_nom", 50)
        .memo("spe_pied")
        .text("spe_mon", 3)
        .date("spe_dat")
        .key({"spe_cod"});
    c.seed("zendaro.mdb", [](db::Database& d) {
        if (d.scalar("SELECT count(*) FROM strspecif").toInt() == 0)
            d.execute("INSERT INTO strspecif (spe_cod, spe_nom, spe_pied, spe_mon) VALUES (?, ?, ?, ?)",
                      {FolderOptions{}.edition, FolderOptions{}.companyName, QString(), QStringLiteral("EUR")});
    });
}

} // namespace data
