#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareStatisticsTables(Catalogue& c) {
    // Work lines of the sales statistics: one row per selected sales line, in
    // the workstation's own work file. stat_run names the screen whose
    // statistic the row belongs to, so that two statistics screens of one
    // workstation never empty each other's lines; the rowid gives the order
    // of the statistic.
    c.file("tricpt.mdb", Location::Local);
    c.table("tricpt.mdb", "strstat1")
        .text("stat_run", 20)
        .text("fac_src", 1)       // "F" invoice files, "B" deposit notes
        .text("fac_no", 6)
        .text("fac_lg", 3)
        .text("fac_art", 13)
        .text("fac_cok", 3)
        .text("fac_fam", 3)
        .text("fac_sfam", 3)
        .text("fac_lib", 62)
        .text("fac_libs", 40)
        .dbl("fac_qtel")
        .dbl("fac_pa")
        .dbl("fac_px")
        .dbl("fac_remf")
        .dbl("fac_remx")
        .dbl("fac_pv")
        .dbl("fac_ht")
        .dbl("fac_tar")
        .dbl("fac_tva")
        .text("fac_cde", 6)
        .text("fac_cpta", 9)
        .text("fac_rep", 10)
        .text("fac_ori", 1)
        .text("fac_bl", 6)
        .text("fac_uni", 3)
        .text("fac_dat", 8)
        .text("fac_cfm", 3)
        .text("fac_csf", 3)
        .text("fac_nbre", 10)
        .text("fac_imm", 15)
        .dbl("fac_km")
        .text("fac_nom", 30)
        .text("fac_cgra", 1)
        .text("fac_ssfam", 3)
        .text("fac_s1", 1)
        .text("fac_s2", 1)
        .dbl("fac_emb")
        .dbl("fac_pemb")
        .text("fac_cp", 10)
        .text("fac_comm", 10)
        .memo("fac_memo")
        .index("Place", {"stat_run"});   // the lines of one statistic in their order

    // Monthly weighted purchase prices, written by the maintenance jobs.
    c.file("suivipa.mdb", Location::Data);
    c.table("suivipa.mdb", "strpa")
        .text("pa_ref", 13)
        .text("pa_col", 3)
        .text("pa_aaaamm", 6)
        .dbl("pa_pamp")
        .text("pa_frs", 6)
        .text("pa_nom_frs", 30)
        .index("RefMois", {"pa_ref", "pa_aaaamm"});
}

} // namespace data
