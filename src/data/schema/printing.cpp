#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declarePrintingTables(Catalogue& c) {
    // Equipment named on document lines (fac_code): brand, model and serial
    // number printed under the line. Read only by the program.
    c.file("materiel.mdb");
    c.table("materiel.mdb", "strmateriel")
        .text("mat_code", 6)
        .text("mat_marque", 40)
        .text("mat_modele", 40)
        .text("mat_serie", 40)
        .key({"mat_code"});
    // The garage invoices' four footer lines (first row), written outside
    // the program; the print form cuts each one to 30 characters.
    c.file("intitule.mdb");
    c.table("intitule.mdb", "strfin").text("fin_1", 50).text("fin_2", 50).text("fin_3", 50).text("fin_4", 50);
}

} // namespace data
