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
    c.requireRow(companyRow(FolderOptions{}));
    // The starting rows the data-folder command gave the folder (see
    // StartingRow): the file, the table and the key of each, so that a row
    // is given once and one the firm deleted stays deleted.
    c.table("zendaro.mdb", "strdepart")
        .text("dep_fic", 64)
        .text("dep_tab", 64)
        .text("dep_cle", 255)   // the values of the row's key, told apart by a tab
        .key({"dep_fic", "dep_tab", "dep_cle"});
}

} // namespace data
