#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareSupplierTables(Catalogue& c) {
    // The sister application's database, in the folder named by CHEMIN.XR:
    // its supplier table has the same fields as ours.
    c.file("pelvane.mdb", Location::Other);

    // Supplier record: one row per supplier, keyed by its code. Codes made of
    // digits are kept with six digits and leading zeros; every field is text.
    c.table(QStringList{"zendaro.mdb", "pelvane.mdb"}, "strfournis")
        .text("fou_cod", 6)
        .text("fou_nom", 50)
        .text("fou_resp", 30)
        .text("fou_ad1", 30).text("fou_ad2", 30).text("fou_ad3", 30)
        .text("fou_cp", 5)
        .text("fou_vil", 30)
        .text("fou_tel", 15)
        .text("fou_fax", 15)
        .text("fou_tel2", 15)
        .text("fou_fax2", 15)
        .text("fou_mail", 50)
        .text("fou_clt", 6)            // the supplier's customer code, when it is a customer too
        .memo("fou_memo")
        .text("fou_port", 30)          // usual carriage terms
        .text("fou_reglt", 50)         // payment terms, read by the supplier orders (IR)
        .text("fou_chemin", 50)        // documents sub-folder (IR)
        .text("fou_exp", 1, QStringLiteral("N"))   // "O" export supplier, not subject to VAT (IR)
        .key({"fou_cod"})
        .index("NomVille", {"fou_nom", "fou_vil"});   // the lists by name
}

} // namespace data
