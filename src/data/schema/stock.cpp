#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

namespace {
// The movement journal layout, shared by every file that holds movements.
void movementFields(TableBuilder t) {
    t.text("ref_stk", 13)
        .text("col_stk", 3)
        .text("eta_stk", 1)
        .dbl("qte_stk", 0)
        .dbl("pri_stk", 0)
        .text("com_stk", 30, "")
        .memo("memo_stk")
        .text("dat_stk", 10)
        .text("tri_stk", 8)
        .text("dep_stk", 6, "")
        .text("trs_stk", 1, "")
        .text("fou_stk", 6, "")
        .text("nom_stk", 30, "")
        .text("cle_stk", 12, "")
        .text("fam_stk", 3, "")
        .text("sfam_stk", 3, "")
        .text("ssfam_stk", 3, "")
        .text("frs_bl", 20, "")
        .text("frs_ref", 20, "")
        .text("frs_lib", 60, "")
        .text("lib_stk", 62, "")
        // The journal had no key of its own: two equal movements could not be
        // told apart. Every movement written by the program gets a number.
        .longInt("id_stk")
        // Inventory lines: the inventory quantity of the article that the line
        // replaced, so that deleting the line can put it back.
        .dbl("stk1_prec")
        .index("Article", {"ref_stk", "col_stk", "tri_stk"})
        // Everything the stock recalculation reads, in stock-key order: its
        // sums need neither a sort nor a look-up of each movement.
        .index("Stock", {"ref_stk", "col_stk", "tri_stk", "eta_stk", "qte_stk", "pri_stk"})
        .index("Tri", {"tri_stk"})
        .index("Numero", {"id_stk"})
        .index("Cle", {"cle_stk"});
}
} // namespace

// Stock movements: the journal (stocks.mdb), the supplier delivery-note lines
// waiting to be taken into stock (frs_stock.mdb, beverage edition), the raw
// material movements (stocksmat.mdb) and the planned movements of a
// manufacturing order (ordre.mdb, table strattente); the stock per depot
// (multi-depot edition) and the supplier-reference links (beverage edition).
void declareStockTables(Catalogue& c) {
    movementFields(c.table(QStringList{"stocks.mdb", "frs_stock.mdb", "stocksmat.mdb"}, "strmvtstk"));
    // The purchase statistics list and print the supplier entries in
    // supplier, article, date order; their sums need only the index.
    c.table("stocks.mdb", "strmvtstk")
        // The journal in its reading order (the workshop's movement card
        // steps through it one movement at a time).
        .index("Journal", {"tri_stk", "ref_stk", "col_stk"})
        .index("Fournisseur", {"fou_stk", "ref_stk", "col_stk", "tri_stk", "eta_stk", "qte_stk", "pri_stk"})
        // The other headings the movement list can be sorted by: each heads
        // an index, so a million movements show their first rows in that
        // order without a sort of the whole journal.
        .index("Couleur", {"col_stk"})
        .index("Etat", {"eta_stk"})
        .index("Quantite", {"qte_stk"})
        .index("Prix", {"pri_stk"})
        .index("Depot", {"dep_stk"})
        .index("Commentaire", {"com_stk"})
        .index("Memo", {"memo_stk"});
    movementFields(c.table("ordre.mdb", "strattente"));
    // The posting of a finished order keeps its exits still to be made in a
    // work table of the workstation (attente.mdb of the local folder), so that
    // two workstations posting orders at once never empty each other's rows.
    c.file("attente.mdb", Location::Local);
    movementFields(c.table("attente.mdb", "strattente"));

    // The inventory integration's work tables: the lines of the file read and
    // the movements made of them, one workstation's own.
    c.file("extraction.mdb", Location::Local);
    c.table("extraction.mdb", "strtxt").text("x_texte", 200);
    movementFields(c.table("extraction.mdb", "strmvtstk"));

    c.table("zendaro.mdb", "strdepot")
        .text("dep_ref", 13)
        .text("dep_col", 3)
        .text("dep_dep", 6)
        .text("dep_dinv", 10, "00/00/0000")
        .text("dep_invd", 8, "00000000")
        .dbl("dep_inv", 0)
        .dbl("dep_ent", 0)
        .dbl("dep_sor", 0)
        .dbl("dep_pam", 0)
        .dbl("dep_mini", 0)
        .dbl("dep_stk", 0)
        .key({"dep_ref", "dep_col", "dep_dep"});

    c.table("frs_zendaro.mdb", "strartfrs")
        .text("pro_ref", 20)
        .text("pro_zen", 13, "")
        .text("pro_liz", 30, "")
        .dbl("pro_qtec_cols", 0)
        .text("pro_pal", 1, "N")
        .dbl("pro_cou", 0)
        .dbl("pro_uni", 0)
        .index("Reference", {"pro_ref"});

    // The provisional inventory of the beverage edition: one row per counted
    // line of an inventory date ("dd/mm/yyyy"), numbered in steps of 5 within
    // the date; fac_cpt "N" until the line is transferred into the journal
    // ("T"). Money columns hold four decimals at most.
    c.table("inventaire.mdb", "strinventaire")
        .text("fac_lg", 4)
        .text("fac_art", 13)
        .text("fac_cok", 3, "000")
        .text("fac_lib", 62)
        .dbl("fac_qte", 0)
        .currency("fac_pa", 0)
        .currency("fac_inv", 0)
        .currency("fac_ht", 0)
        .dbl("fac_nbre", 0)
        .currency("fac_pu", 0)
        .currency("fac_ht_con", 0)
        .currency("fac_tot", 0)
        .text("fac_fam", 3)
        .text("fac_sfam", 3)
        .text("fac_date", 10)
        .text("fac_cpt", 1, "N")
        .index("Ligne", {"fac_date", "fac_lg"})
        .index("Article", {"fac_date", "fac_art", "fac_cok"});
}

} // namespace data
