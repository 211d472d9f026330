#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareCompanyTables(Catalogue& c) {
    // Companies of a multi-company installation: societe.mdb in the
    // application folder. Its presence switches the company choice on, so no
    // data-folder command creates it.
    c.file("societe.mdb", Location::App);
    c.table("societe.mdb", "strsociete")
        .text("soc_nom", 50)
        .text("soc_chemin", 255)
        .text("soc_mot", 255)     // digest of the company's password (an older clear word is still read)
        .text("soc_uti", 1, QStringLiteral("N"));
}

} // namespace data
