#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

namespace {

// A small French chart of accounts for a new data folder: the sales accounts
// a new article proposes (700000000 and 700100000; 707000000 and 707000100 in
// the QM edition), the accounts of the seeded VAT codes and invoicing
// parameters, and the customer, supplier, purchase, bank and cash accounts.
std::vector<StartingRow> chartOfAccounts() {
    struct Account { const char* number; const char* label; };
    static const Account accounts[] = {
        {"401000000", "Fournisseurs"},
        {"411000000", "Clients"},
        {"445660000", "TVA déductible sur biens et services"},
        {"445710100", "TVA collectée taux réduit 5,5 %"},
        {"445710200", "TVA collectée taux normal 20 %"},
        {"445710300", "TVA collectée taux intermédiaire 10 %"},
        {"471000000", "Compte d'attente"},
        {"512000000", "Banque"},
        {"530000000", "Caisse"},
        {"601000000", "Achats de matières premières"},
        {"607000000", "Achats de marchandises"},
        {"665000000", "Escomptes accordés"},
        {"700000000", "Ventes de marchandises France"},
        {"700100000", "Ventes de marchandises Export"},
        {"706000000", "Prestations de services"},
        {"707000000", "Ventes de produits France"},
        {"707000100", "Ventes de produits Export"},
        {"708500000", "Ports et frais facturés"},
    };
    std::vector<StartingRow> rows;
    for (const Account& a : accounts)
        rows.push_back({QStringLiteral("compta.mdb"), QStringLiteral("strplan"), {"cpt_aff", "cpt_lib"},
                        {QString::fromLatin1(a.number), QString::fromUtf8(a.label)}});
    return rows;
}

} // namespace

// Articles and what the article screen reads or writes beside them: supplier
// prices, the sales accounts of the chart, the supplier names and the material
// lines of the manufacturing sheets.
void declareArticleTables(Catalogue& c) {
    auto articles = c.table("zendaro.mdb", "strarticle");
    articles.text("ref_art", 13)
        .text("col_art", 3)
        .text("lib_art", 60, "")
        .memo("memo_art")
        .text("fac_art", 20, "")
        .text("tva_art", 2, "2")
        .text("cpt_art", 12, "700000000")
        .text("cpte_art", 12, "700100000")
        .text("fam_art", 3, "000")
        .text("sfam_art", 3, "000")
        .text("rem_art", 10, "0")
        .text("stk_ges", 1, "N")
        .text("ref_stk", 13, "")
        .text("col_stk", 3, "")
        .text("art_stk", 1, "N")
        .text("inv_art", 8)
        .dbl("stk1_art", 0)
        .dbl("stk2_art", 0)
        .dbl("stk3_art", 0)
        .dbl("mtk_art", 0)
        .dbl("dpr_eur", 0)
        .dbl("pri_eur", 0);
    for (int i = 1; i <= 20; ++i) articles.dbl(QStringLiteral("ta%1_eur").arg(i), 0);
    articles.text("img_art", 20, "")
        .dbl("enc_art", 0)
        .dbl("fab_art", 0)
        .dbl("enc_frs", 0)
        .dbl("mini_cde", 0)
        .dbl("maxi_cde", 0)
        .text("art_chg", 1, "N")
        // the new key of an article whose reference was changed ("C")
        .text("ref_new", 13)
        .text("col_new", 3)
        .dbl("poid_art", 0)
        .text("tri1", 20, "0")
        .text("tri2", 20, "0")
        .text("tri3", 20, "0")
        .text("tri4", 20, "0");
    // Second set of prices and purchase prices kept by maintenance jobs.
    for (int i = 1; i <= 20; ++i) articles.dbl(QStringLiteral("ta%1_art").arg(i), 0);
    articles.dbl("dpr_art", 0)
        .dbl("pri_art", 0);
    // Multi-depot edition: radiators and car parts.
    articles.text("rad_art", 1)
        .text("pau_art", 1)
        .text("annee_art", 5)
        .text("h_art", 4)
        .text("l_art", 4)
        .text("e_art", 4)
        .text("cpa_art", 10)
        .text("rempa_art", 10)
        .text("ori_art", 20)
        .text("ori2_art", 20)
        .text("esa_art", 20)
        .text("esb_art", 20)
        .text("stk_art", 1)
        .text("drt_art", 1)
        .text("fou_art", 13)   // the supplier's reference of the article
        .text("version", 10);
    // Beverage edition.
    articles.text("ssfam_art", 3)
        .text("frn_art", 20)
        .text("uni_art", 1)
        .text("tax_art", 1)
        .text("vendu", 1)            // "O": invoiced since the sales limit of the clean-up job
        .text("art_suc", 1)
        .text("stat1_art", 1)
        .text("stat2_art", 1)
        .text("obs_art", 60)
        .text("typ_vin", 1)
        .text("d4_art", 10)          // shown in the beverage article list
        .dbl("cdef_art", 0)
        // carried by the copies of the master data between workstations
        .text("sup_art", 1)
        .dbl("remsus_art")
        .dbl("suc_art")
        .key({"ref_art", "col_art"})
        .index("Refstock", {"ref_stk", "col_stk"})
        // The stock screen lists the articles that are their own stock
        // article and are stocked (by each edition's flag): their count reads
        // this index alone, not every article's row.
        .index("StockedCount", {"ref_stk", "col_stk", "ref_art", "col_art", "stk_ges", "art_stk", "stk_art"})
        .index("Famille", {"fam_art", "sfam_art"})
        // the list sorted and searched by label
        .index("Libelle", {"lib_art"})
        // Every other heading of the article list the user can sort by heads
        // an index of its own: the first rows of a million articles in that
        // order come without sorting the whole file first.
        .index("Couleur", {"col_art"})
        .index("SousFamille", {"sfam_art"})
        .index("CouleurStock", {"col_stk"})
        .index("Tri1", {"tri1"})
        .index("Tri2", {"tri2"})
        .index("Tri3", {"tri3"})
        .index("Tri4", {"tri4"})
        .index("DernierPrix", {"dpr_eur"})
        // and so does every heading of the stock screen's article list (its
        // average price and counters)
        .index("Pamp", {"pri_eur"})
        .index("StockInventaire", {"stk1_art"})
        .index("Entrees", {"stk2_art"})
        .index("Sorties", {"stk3_art"});

    // The article import's work database (the VK and GV import screens):
    // the lines of the file read, the articles made of them (the twelve
    // fields of the multi-depot file, or the reference, label and price of
    // the beverage file) and the state of the load, so that the last step
    // runs once per load.
    c.table("newarticle.mdb", "strtxt").text("x_texte", 255);
    c.table("newarticle.mdb", "strnewarticle")
        .text("reference", 30)
        .text("libelle", 255)
        .text("oelib", 20)
        .dbl("PV")
        .dbl("pa")
        .dbl("qte")
        .text("cptv", 20)
        .text("cpta", 20)
        .text("Type", 50)
        .text("code-typ", 20)
        .text("remise", 10)
        .text("ref_stk", 30)
        .dbl("new_t1")           // GV: the new purchase price; Null when the file's text is no price
        .text("prix_txt", 50)    // GV: the price as the file gave it
        .text("refus", 120)      // why a value of the row is refused (out of its bounds); Null when none is
        .index("Reference", {"reference"});
    c.table("newarticle.mdb", "strimport")
        .text("imp_fic", 255)    // the file loaded
        .text("imp_dat", 10)     // day of the load "dd/mm/yyyy"
        .text("imp_fait", 1)     // "O" once the last step has run on this load
        .text("imp_sig", 64);    // the signature of the file's content
    // The contents integrated so far, kept across loads: loading one of them
    // again asks first, naming the day it was integrated.
    c.table("newarticle.mdb", "strimpfait")
        .text("imp_sig", 64)
        .text("imp_fic", 255)
        .text("imp_dat", 10)     // day of the integration "dd/mm/yyyy"
        .index("Signature", {"imp_sig"});

    // The beverage article file as of 2012: the same layout.
    c.copyTableAs("zendaro.mdb", "strart2012", "zendaro.mdb", "strarticle");

    // Price and reference of an article at one supplier.
    c.table("zendaro.mdb", "strfouach")
        .text("fouach_ref", 13)
        .text("fouach_col", 3)
        .text("fouach_fou", 6)
        .text("fouach_nom", 50)
        .text("fouach_code", 20)
        .dbl("fouach_pa", 0)
        .dbl("fouach_pm2", 0)
        .index("Article", {"fouach_ref", "fouach_col", "fouach_fou"});

    // Chart of accounts of the accounting file (read only here).
    c.table("compta.mdb", "strplan")
        .text("cpt_aff", 12)
        .text("cpt_lib", 50)
        .key({"cpt_aff"});
    // (a chart of a new file only: the firm's accountant keeps theirs)
    c.seed("compta.mdb", chartOfAccounts(), false);

    // Manufacturing sheet lines; the article file rewrites the material prices.
    c.table("fabrication.mdb", "strfabrication")
        .text("fab_ref", 13)
        .text("fab_col", 3)
        .text("fab_desig", 50)
        .text("fab_typ", 1)
        .text("fab_fou", 6)
        .dbl("fab_uni")
        .dbl("fab_mini")
        .text("fab_mat", 13)
        .text("fab_pres", 13)
        .text("fab_lib", 50)
        .dbl("fab_qte", 0)
        .dbl("fab_pu", 0)
        .dbl("fab_coutm", 0)
        .text("fab_tps", 8)
        .dbl("fab_ch", 0)
        .dbl("fab_coutp", 0)
        .dbl("fab_tps_sec")
        // Each line's own number: two lines of one material are told apart.
        .longInt("fab_id")
        .index("Fiche", {"fab_ref", "fab_col", "fab_typ"})
        .index("Matiere", {"fab_mat"})
        .index("Numero", {"fab_id"});
}

} // namespace data
