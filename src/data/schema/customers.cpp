#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

void declareCustomerTables(Catalogue& c) {
    // Customer record: one row per customer, keyed by its code. Codes made of
    // digits are kept with six digits and leading zeros.
    c.table("zendaro.mdb", "strclient")
        .text("clt_cod", 6)
        .text("clt_int", 5)
        .text("clt_nom", 30)
        .text("clt_resp", 30)
        .text("clt_nic", 20)
        .text("clt_ad1", 25).text("clt_ad2", 25).text("clt_ad3", 25)
        .text("clt_cp", 5)
        .text("clt_vil", 25)
        .text("clt_fax", 15)
        .text("clt_tel", 15)
        .text("clt_fax2", 15)
        .text("clt_tel2", 15)
        .text("clt_mail", 50)
        .text("clt_adf1", 25).text("clt_adf2", 25).text("clt_adf3", 25)
        .text("clt_cpf", 5)
        .text("clt_vilf", 25)
        .text("clt_adl1", 25).text("clt_adl2", 25).text("clt_adl3", 25)
        .text("clt_adl4", 30)
        .text("clt_cpl", 5)
        .text("clt_vill", 25)
        .text("clt_bque", 5)
        .text("clt_guic", 5)
        .text("clt_ncpt", 11)
        .text("clt_rib", 2)
        .text("clt_dom", 25)
        .text("clt_rglt", 2, QStringLiteral("01"))
        .text("clt_exp", 1, QStringLiteral("N"))
        .text("clt_trt", 1, QStringLiteral("L"))
        .text("clt_cdf", 3, QStringLiteral("000"))
        .text("clt_cdsf", 3, QStringLiteral("000"))
        .text("clt_rep", 2, QStringLiteral("00"))
        .text("clt_tar", 2, QStringLiteral("1"))
        .dbl("clt_rem", 0.0)
        .text("clt_crem", 1, QStringLiteral("0"))
        .integer("clt_exem", 0)
        .text("clt_pf1", 1, QStringLiteral("O"))
        .text("clt_pf2", 1, QStringLiteral("O"))
        .text("clt_pf3", 1, QStringLiteral("O"))
        .text("clt_rbl", 1, QStringLiteral("O"))
        .text("clt_edtr", 1, QStringLiteral("N"))
        .text("clt_bl", 1, QStringLiteral("O"))
        .text("clt_cpt", 9)
        .memo("clt_memo")
        .dbl("clt_enc", 0.0)
        // GV
        .text("clt_ffac", 1)
        .text("clt_gra", 1)
        .text("clt_csg", 1)          // GV deposits, VK "Edition PV1", IR "Edition Stat ?"
        .text("clt_tsp", 1)
        .text("clt_tour1", 8)
        .text("clt_edt", 1)          // also the directory flag added by the maintenance jobs
        .text("clt_edt_rem", 1)
        .dbl("clt_consig", 0.0)
        .dbl("clt_deconsig", 0.0)
        .text("clt_edt_rel", 2)
        .text("clt_d4", 1)
        // VK
        .text("clt_concess", 9)
        .text("clt_rempa", 2)
        .text("clt_datcre", 8)
        // QM
        .text("clt_comm", 10)
        // IR
        .text("clt_chemin", 15)
        // OZ, OJ
        .text("clt_histo", 1)
        // shown, not written by the card
        .text("clt_dat_rel", 10)
        .dbl("clt_mon_rel")
        // neither shown nor written by the card
        .text("clt_stat", 30)
        .text("clt_cafe", 1)
        .text("clt_deb", 10)
        .text("clt_fin", 10)
        .memo("clt_memo_2")
        .key({"clt_cod"})
        .index("Numclient", {"clt_cod"}, true)
        // the list's name order and its name search, the name-range lists
        // (name then town) and the search by town; the code beside the name
        // lets the list count the customers of a name range (always bounded
        // by code) from the index alone, without reading every row
        .index("NomCode", {"clt_nom", "clt_cod"})
        .index("NomVille", {"clt_nom", "clt_vil"})
        .index("Ville", {"clt_vil"})
        // Every other heading of the customer list heads an index: a million
        // customers show their first rows in that order at once.
        .index("Postal", {"clt_cp"})
        .index("Telephone", {"clt_tel"})
        .index("Edition", {"clt_edt"})
        .index("Tournee", {"clt_tour1"})
        .index("EditionRemise", {"clt_edt_rem"})
        .index("Famille", {"clt_cdf"})
        .index("SousFamille", {"clt_cdsf"})
        .index("Representant", {"clt_rep"})
        .index("Tarif", {"clt_tar"})
        .index("Reglement", {"clt_rglt"});

    // Dealers (VK): a customer may depend on one; "000000000" is never a dealer.
    c.table("zendaro.mdb", "strconcess")
        .text("con_cod", 9)
        .text("con_nom", 30)
        .text("con_resp", 30)
        .text("con_ad1", 25).text("con_ad2", 25).text("con_ad3", 25)
        .text("con_cp", 5)
        .text("con_vil", 25)
        .text("con_tel", 15)
        .text("con_fax", 15)
        .text("con_tel2", 15)
        .text("con_fax2", 15)
        .text("con_mail", 50)
        .text("con_typ", 3)
        .text("con_clt", 6)
        .key({"con_cod"})
        // every heading of the dealer list the user can sort by heads an
        // index (first rows without a sort of the whole file)
        .index("Nom", {"con_nom"})
        .index("Responsable", {"con_resp"})
        .index("Ville", {"con_vil"})
        .index("Type", {"con_typ"})
        .index("Facturation", {"con_clt"});

    // Documents work list: the files of one record's documents folder,
    // emptied and refilled at every listing.
    c.table("documents.mdb", "strdocs").text("doc_fic", 255);

    // Analytic codes of the accounting (GV): one row per customer save. The
    // accounting file is in the data folder (the GV copy read through
    // CHEMINGV.ZC has the same tables).
    c.file("compta.mdb", Location::Data);
    c.table("compta.mdb", "stranalytique")
        .text("ana_typ", 1)
        .text("ana_code", 6)
        .text("ana_lib", 30);

    // Standard-order lines of each customer (GV): the customer's usual
    // articles with the price and date of their last order. The other fields
    // of a document line are carried under the same names for the document
    // made from the standard order.
    c.table("typecde.mdb", "strtyplig")
        .text("fac_no", 6)
        .text("fac_cde", 6)
        .text("fac_lg", 3)
        .text("fac_art", 13)
        .text("fac_cok", 3)
        .text("fac_lib", 62)
        .dbl("fac_pv", 0.0)
        .text("fac_dat", 8)
        .text("fac_datf", 10)
        .dbl("fac_qtel", 0.0)
        .memo("fac_memo")
        .text("fac_fam", 3)
        .text("fac_sfam", 3)
        .text("fac_libs", 40)
        .dbl("fac_pa")
        .dbl("fac_px")
        .dbl("fac_remf")
        .dbl("fac_remx")
        .dbl("fac_ht")
        .dbl("fac_tar")
        .dbl("fac_tva")
        .text("fac_cpta", 9)
        .text("fac_rep", 10)
        .text("fac_bl", 6)
        .text("fac_uni", 3)
        .text("fac_cfm", 3)
        .text("fac_csf", 3)
        .text("fac_nbre", 10)
        .dbl("fac_nc").dbl("fac_cu").dbl("fac_qc").dbl("fac_vo").dbl("fac_va").dbl("fac_ap")
        .dbl("fac_emb")
        .dbl("fac_pemb")
        .text("fac_gra", 3)
        .text("fac_cnam", 1)
        .dbl("fac_drt").dbl("fac_dl").dbl("fac_cl")
        .text("fac_refstk", 13)
        .text("fac_colstk", 3)
        .key({"fac_no", "fac_lg"})
        .index("Article", {"fac_no", "fac_art", "fac_cok"})
        .index("Client", {"fac_cde"});   // a generation replaces a customer's lines by this code

    // Standard-order headers (GV): one row per customer whose standard order
    // was generated.
    c.table("typecde.mdb", "strtypent")
        .text("fac_no", 6)
        .text("fac_lg", 3)
        .text("fac_cde", 6)
        .text("fac_nom", 30)
        .text("fac_vil", 25)
        .key({"fac_no", "fac_lg"})
        .index("Client", {"fac_cde"});

    // Trade invoices (IR): the commission of each follows the customer's rate.
    c.table("negoce.mdb", "strfacture")
        .text("fac_nom_agent", 9)
        .text("fac_agent", 3)
        .text("fac_rep", 2)
        .text("fac_cod_clt", 6)
        .text("fac_nom_clt", 30)
        .text("fac_no", 20)
        .text("fac_dat", 10)
        .text("fac_dat_tri", 8)
        .text("fac_reglt", 10)
        .text("fac_reglt_tri", 8)
        .dbl("fac_mont")
        .dbl("fac_emb")
        .dbl("fac_mon_comm")
        .memo("fac_memo")
        .dbl("fac_taux")
        .dbl("fac_comm")
        // One invoice per number, whatever the principal.
        .index("Numero", {"fac_no"}, true);

    // Trade order acknowledgements (IR): each names the representative who
    // passed the order; the representatives' copies keep only their own.
    c.table("negoce.mdb", "strnegoce")
        .text("neg_cod_agent", 3)
        .text("neg_nom_agent", 9)
        .text("neg_cod_clt", 6)
        .text("neg_nom_clt", 30)
        .text("neg_num_ar", 30)
        .text("neg_dat_ar", 10)
        .text("neg_tri_ar", 8)
        .text("neg_prv_ar", 10)
        .text("neg_prv_tri", 8)
        .dbl("neg_mon_ar")
        .memo("neg_memo_ar")
        .text("neg_num_fac", 20)
        .text("neg_dat_fac", 10)
        .text("neg_tri_fac", 8)
        .text("neg_rep", 2)
        // The invoice entry that picked this acknowledgement ("99/99/9999").
        .text("neg_sel", 60)
        // One acknowledgement per principal, customer and number.
        .index("Accuse", {"neg_cod_agent", "neg_cod_clt", "neg_num_ar"}, true)
        .index("Facture", {"neg_num_fac"});
}

} // namespace data
