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

    // Free-goods balances (GV): one row per customer, category and
    // packaging, rebuilt whole by each computation, and the yearly carry of
    // each (the quantity in progress at a year end).
    TableBuilder balances = c.table("gratuite.mdb", "strgratuite");
    balances.text("gra_clt", 6).text("gra_nom", 30).text("gra_s1", 3).text("gra_s2", 3).dbl("gra_deb", 0.0);
    for (const char* part : {"vente", "donne", "droit", "cours", "solde"})
        for (int q = 1; q <= 4; ++q) balances.dbl(QStringLiteral("gra_%1_%2").arg(QLatin1String(part)).arg(q), 0.0);
    balances.index("Client", {"gra_clt", "gra_s1", "gra_s2"});
    c.table("histograt.mdb", "strhisto")
        .text("his_cod", 6)
        .text("his_nom", 30)
        .text("his_deb", 10)
        .dbl("his_qte", 0.0)
        .text("his_s1", 3)
        .text("his_s2", 3)
        .index("Carry", {"his_cod", "his_deb", "his_s1", "his_s2"});

    // Hectolitre rebates (GV): the amount per hectolitre granted to a
    // customer on an article family and sub-family, and the result of the
    // last computation (one row per customer, article and variant).
    c.table("d4.mdb", "strd4")
        .text("d4_clt", 6)
        .text("d4_fam", 3)
        .text("d4_sfam", 3)
        .text("d4_lib", 30)
        .text("d4_lib2", 30)
        .dbl("d4_mont", 0.0)
        .index("Client", {"d4_clt", "d4_fam", "d4_sfam"});
    c.table("d4.mdb", "strstat")
        .text("sta_clt", 6)
        .text("sta_nom", 30)
        .text("sta_fam", 3)
        .text("sta_fam_lib", 30)
        .text("sta_sfam", 3)
        .text("sta_sfam_lib", 30)
        .text("sta_art", 13)
        .text("sta_cok", 3)
        .text("sta_art_lib", 62)
        .dbl("sta_hecto", 0.0)
        .dbl("sta_hecto_mont", 0.0)
        .dbl("sta_art_mont", 0.0)
        .text("sta_deb", 7)
        .text("sta_fin", 7)
        .index("Client", {"sta_clt", "sta_art", "sta_cok"});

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
