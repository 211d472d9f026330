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
    TableBuilder lines = c.table("tricpt.mdb", "strstat1");
    lines.text("stat_run", 20).text("fac_src", 1);   // "F" invoice files, "B" deposit notes
    // The fields of the sales line, with its types.
    if (const TableDef* sales = c.findTable("strfaclig", "vente.mdb"))
        for (const char* name : {"fac_no",  "fac_lg",   "fac_art",  "fac_cok", "fac_fam",   "fac_sfam", "fac_lib",  "fac_libs",
                                 "fac_qtel", "fac_pa",  "fac_px",   "fac_remf", "fac_remx", "fac_pv",  "fac_ht",   "fac_tar",
                                 "fac_tva", "fac_cde",  "fac_cpta", "fac_rep", "fac_ori",   "fac_bl",  "fac_uni",  "fac_dat",
                                 "fac_cfm", "fac_csf",  "fac_nbre", "fac_imm", "fac_km",    "fac_ssfam", "fac_emb", "fac_pemb",
                                 "fac_cp",  "fac_comm", "fac_memo"})
            for (const FieldDef& f : sales->fields)
                if (f.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) lines.add(f);
    lines.text("fac_nom", 30)    // KS: the customer's name
        .text("fac_cgra", 1)     // IR, GV: the customer's clt_csg
        .text("fac_s1", 1)       // the article's two statistic codes
        .text("fac_s2", 1)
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
