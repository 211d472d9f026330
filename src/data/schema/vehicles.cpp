#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

// The vehicles of a garage's customers: one row per vehicle of a customer (the
// same registration may stand under two customers). The last three fields are
// the latest invoice found for the vehicle by the make follow-up.
void declareVehicleTables(Catalogue& c) {
    c.table("zendaro.mdb", "strvehicule")
        .text("veh_clt", 6)
        .text("veh_imm", 9)
        .text("veh_mar", 10)
        .text("veh_mod", 10)
        .text("veh_vin", 20)
        .text("veh_mmaa", 7)
        .dbl("veh_km", 0)
        .text("veh_radio", 10)
        .text("veh_cle", 10)
        .text("veh_sec", 10)
        .text("veh_moteur", 30)
        .text("veh_numfac", 6)
        .text("veh_date", 10)
        .text("veh_tridate", 8)
        .key({"veh_clt", "veh_imm"})
        .index("Immat", {"veh_imm", "veh_clt"})
        // every other heading of the vehicle list the user can sort by heads
        // an index of its own (first rows without a sort of the whole file)
        .index("Kilometrage", {"veh_km"})
        .index("Marque", {"veh_mar"})
        .index("Modele", {"veh_mod"})
        .index("Vin", {"veh_vin"})
        .index("MoisAnnee", {"veh_mmaa"});
}

} // namespace data
