#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

// Every file that holds documents: one header table and one line table of the
// same shape in each, whatever the kind.
const QStringList& documentFiles() {
    static const QStringList files{"vente.mdb",  "bonliv.mdb",   "devis.mdb",    "commande.mdb", "bons.mdb",
                                   "veldrin.mdb", "historic.mdb", "histovte.mdb", "cdefou.mdb",   "apofou.mdb"};
    return files;
}

void declareDocumentTables(Catalogue& c) {
    const QStringList& files = documentFiles();

    // Document header: one row per document ("ENT"), keyed by its number.
    // Totals are written at the first printing; conversions carry the rest.
    c.table(files, "strfacent")
        .text("fac_no", 6)
        .text("fac_lg", 3)
        .text("fac_cde", 6)
        .text("fac_int", 30)
        .text("fac_nom", 40)
        .text("fac_ad1", 40).text("fac_ad2", 40).text("fac_ad3", 40)
        .text("fac_cp", 10)
        .text("fac_vil", 40)
        .text("fac_liv1", 40).text("fac_liv2", 40).text("fac_liv3", 40)
        .text("fac_liv4", 50)
        .text("fac_liv5", 40)
        .text("fac_ad1c", 40).text("fac_ad2c", 40).text("fac_ad3c", 40)
        .text("fac_cpc", 10)
        .text("fac_vilc", 40)
        .text("fac_blint", 40)
        .text("fac_comm", 10)
        .text("fac_dep", 10)
        .text("fac_rep", 10)
        .text("fac_frn", 50)
        .text("fac_cdat", 10)
        .text("fac_datc", 8)
        .text("fac_fdat", 10)
        .text("fac_datf", 8)
        .text("fac_edat", 10)
        .text("fac_date", 8)
        .text("fac_sai", 3)
        .dbl("fac_eur")
        .text("fac_nic", 20)
        .text("fac_rglt", 2)
        .dbl("fac_esc")
        .dbl("fac_rem")
        .dbl("fac_maj")
        .dbl("fac_acpt")
        .dbl("fac_port")
        .dbl("fac_exo")
        .text("fac_fco", 1)
        .text("fac_cpt", 1)
        .text("fac_dop", 1)
        .text("fac_ncl", 1)
        .text("fac_bl", 20)
        .text("fac_imm", 15)
        .text("fac_imm_new", 15)   // KS: the vehicle's current registration
        .dbl("fac_km")
        .text("fac_radio", 20)
        .text("fac_sec", 20)
        .text("fac_cle", 20)
        .dbl("fac_ht")
        .dbl("fac_ttc")
        .dbl("fac_tv1").dbl("fac_tv2").dbl("fac_tv3")
        .dbl("fac_tvp")
        .dbl("fac_mes")
        .dbl("fac_par")
        .dbl("fac_ffa")
        .text("fac_ch", 20)
        .text("fac_qtl", 20)
        .key({"fac_no", "fac_lg"})
        // The list's searches and orders.
        .index("Client", {"fac_cde", "fac_no"})
        .index("DateDoc", {"fac_datf", "fac_no"})
        .index("MontantHT", {"fac_ht"})
        .index("MontantTTC", {"fac_ttc"})
        // Every other heading of the document list heads an index: a
        // million documents show their first rows in that order at once.
        .index("Nom", {"fac_nom"})
        .index("Postal", {"fac_cp"})
        .index("Ville", {"fac_vil"})
        .index("Empreinte", {"fac_bl"})
        .index("Commande", {"fac_cdat"})
        .index("Echeance", {"fac_edat"})
        .index("Transfert", {"fac_cpt"})
        .index("Fournisseur", {"fac_ncl"});

    // Document lines: "000" is written with every header, "999" is never a
    // typed line. Text lines ("TX" article or "TXT" colour) carry no stock.
    c.table(files, "strfaclig")
        .text("fac_no", 6)
        .text("fac_lg", 3)
        .text("fac_art", 13)
        .text("fac_cok", 3)
        .text("fac_fam", 3)
        .text("fac_sfam", 3)
        .text("fac_ssfam", 3)
        .text("fac_lib", 62)
        .text("fac_libs", 40)
        .dbl("fac_qtel")
        .dbl("fac_pa")
        .dbl("fac_px")
        .dbl("fac_remx")
        .dbl("fac_pv")
        .dbl("fac_ht")
        .dbl("fac_tar")
        .dbl("fac_tva")
        .text("fac_cde", 6)
        .text("fac_cpta", 9)
        .text("fac_rep", 10)
        .text("fac_comm", 10)
        .text("fac_ori", 1)
        .text("fac_bl", 6)
        .text("fac_uni", 3)
        .text("fac_dat", 8)
        .text("fac_cfm", 3)
        .text("fac_csf", 3)
        .dbl("fac_remf")
        .text("fac_nbre", 10)
        .memo("fac_memo")
        .dbl("fac_cat")
        .text("fac_dep", 10)
        .dbl("fac_nc").dbl("fac_cu").dbl("fac_qc").dbl("fac_vo").dbl("fac_va").dbl("fac_ap")
        .dbl("fac_emb")
        .dbl("fac_pemb")
        .text("fac_gra", 3)
        .text("fac_cnam", 1)
        .dbl("fac_drt").dbl("fac_dl").dbl("fac_cl")
        .text("fac_refstk", 13)
        .text("fac_colstk", 3)
        .text("ref_edt", 30)
        .text("fac_code", 6)
        .text("fac_cp", 10)
        .dbl("fac_ttc")
        .text("fac_imm", 15)
        .dbl("fac_km")
        .dbl("fac_joueur")
        .dbl("fac_ligne")
        .key({"fac_no", "fac_lg"})
        .index("Client", {"fac_cde"})
        // The document search: lines newest first, by article, by month.
        .index("DateLigne", {"fac_dat", "fac_no", "fac_lg"})
        .index("Article", {"fac_art", "fac_cok"});

    // Invoicing of delivery notes: a note reserved by a period selection
    // ("E") keeps the workstation that reserved it and the state it came
    // from, so that a release gives back only that workstation's notes.
    c.table("bonliv.mdb", "strfacent")
        .text("fac_resp", 40)    // workstation of the reservation
        .text("fac_rese", 1);    // state before the reservation
    // GV excise total copied from a note to its invoice; dealer code and type
    // of the lines of a sister-firm invoice (VK).
    c.table(files, "strfacent").dbl("fac_acc");
    c.table(files, "strfaclig").text("fac_con", 8).text("fac_typ", 1);
    // Supplier orders and calls for tenders: the delivery dates of an order
    // and the supplier's payment text.
    c.table(QStringList{"cdefou.mdb", "apofou.mdb"}, "strfacent")
        .text("fac_dlp", 10)
        .text("fac_liv", 10)
        .text("fac_dlp_tri", 8)
        .text("fac_liv_tri", 8)
        .text("mode_rglt", 50)
        // the list sorted by its delivery dates
        .index("LivraisonPrevue", {"fac_dlp_tri"})
        .index("Livraison", {"fac_liv_tri"});
    // Supplier orders of the beverage edition: the supplier's five address
    // lines, and on the lines the quantity ordered, the packaging (pallet
    // "P" of fac_pal layers, layer "C" of fac_cou), the quantity in cases
    // and what is left to deliver.
    c.table("cdefou.mdb", "strfacent")
        .text("fac_cd1", 40).text("fac_cd2", 40).text("fac_cd3", 40).text("fac_cd4", 40).text("fac_cd5", 40);
    c.table("cdefou.mdb", "strfaclig")
        .dbl("fac_qte")
        .text("fac_cd", 1)
        .dbl("fac_pal")
        .dbl("fac_cou")
        .text("fac_cdt", 10)
        .dbl("fac_qtec")
        .dbl("fac_qter");

    // Stock-shortage lists of the supplier side (GV), filled outside the
    // program: articles out of reference ("REF") and out of stock ("STK").
    c.table("frs_zendaro.mdb", "strrupture")
        .text("rup_typ", 3)
        .text("rup_ref", 13)
        .text("rup_col", 3)
        .text("RUP_LIB", 62)
        .text("RUP_FRS", 30)
        .index("Type", {"rup_typ", "rup_ref"});
}

} // namespace data
