// The menu bar of the main menu: every entry with its name, its caption and
// its place, and what the plain entries write and open.
#include "shell/XA_menu.h"

#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/requests.h"

#include <optional>

namespace {

using Entry = shell::MenuEntry;
using documents::Kind;
using documents::kindCode;

// Ordinary menu captions drawn as a line, not Qt separators. The three entries that use it
// (mnu2_vte_b, mnu2_vte_c, mnu_autre_spe99) are therefore real actions with a name in items_ and
// order_, and nothing is connected to them, so choosing one has no effect.
const char* const kDivider = "___________________________";   // 27 underscores

// In menu order. An entry named as the parent of others is a submenu.
const Entry kEntries[] = {
    {"", "mnu1_fic", "&Fichiers"},
    {"mnu1_fic", "mnu1_fic_clt_ges", "&Clients"},
    {"mnu1_fic", "mnu1_fic_fou_ges", "&Fournisseurs"},
    {"mnu1_fic", "mnu1_fic_pro_ges", "&Prospects"},
    {"mnu1_fic", "mnu1_fic_art_ges", "&Articles"},
    {"mnu1_fic", "mnu1_fic_art_stk", "&Stocks articles"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_ges", "&Saisie des mouvements"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_bl", "&Saisie des mvts suite BL"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_visu", "&visu des BL fournisseurs"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_gv", "&Saisie de l'inventaire"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_qm", "&Entrées en stock d'une fabrication"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_und", "zarezoz &Mono dépôt "},
    {"mnu1_fic_art_stk_und", "mnu1_fic_art_stk_cal", "&Recalcul du stock article"},
    {"mnu1_fic_art_stk_und", "mnu1_fic_art_stk_inv", "&Génération automatique inventaire"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_mul", "zarezoz multi &Dépôt"},
    {"mnu1_fic_art_stk_mul", "mnu1_fic_art_stk_cald", "&Recalcul du stock dépot"},
    {"mnu1_fic_art_stk_mul", "mnu1_fic_art_stk_inv2", "&Génération automatique inventaire"},
    {"mnu1_fic_art_stk_mul", "mnu1_fic_art_stk_inc", "&Edition des incohérences"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_out", "&Outils de maintenance des stocks"},
    {"mnu1_fic_art_stk", "mnu1_fic_art_stk_edt", "&Editions diverses"},
    {"mnu1_fic_art_stk_edt", "mnu1_fic_art_stk_stat", "&Statistiques Achats"},
    {"mnu1_fic_art_stk_edt", "mnu1_fic_art_stk_edt1", "&Mouvements de stocks"},
    {"mnu1_fic_art_stk_edt", "mnu1_fic_art_stk_edt3", "&Inventaire"},
    {"mnu1_fic_art_stk_edt", "mnu1_fic_art_stk_edt4", "&Réapprovisionnement"},
    {"mnu1_fic", "mnu1_fic_tarif", "&Tarifs clients"},
    {"mnu1_fic", "mnu1_fic_pres", "&Prestations"},
    {"mnu1_fic_pres", "mnu1_fic_pres_ges", "&Zarezoz des prestations"},
    {"mnu1_fic_pres", "mnu1_fic_pre_edt", "&Edition des prestations"},
    {"mnu1_fic", "mnu1_fic_fab", "&Fiches de fabrication"},
    {"mnu1_fic_fab", "mnu1_fic_fab_ges", "&Zarezoz des fiches de fabrication"},
    {"mnu1_fic_fab", "mnu1_fic_fab_edt", "&Edition des fiches de fabrication"},
    {"mnu1_fic_fab", "mnu1_fic_fab_pmp", "&Mise à jour PAchat/fiches fab"},
    {"mnu1_fic_fab", "mnu1_fic_fab_maj", "&Mise à jour fourniss/fiches fab"},
    {"mnu1_fic", "mnu1_fic_conces", "&Concessionnaires"},
    {"mnu1_fic", "mnu1_fic_veh", "&Véhicules"},
    {"mnu1_fic_veh", "mnu1_fic_veh_ges", "&Zarezoz des véhicules"},
    {"mnu1_fic_veh", "mnu1_fic_veh_his", "&Historique"},
    {"mnu1_fic_veh", "mnu1_fic_veh_suivi", "&Suivi d'une marque de vehicule"},
    {"mnu1_fic", "mnu1_fic_par", "zarezoz des Paramétres"},
    {"mnu1_fic", "mnu1_fic_mot", "&Mot de passe ZENDARO"},
    {"mnu1_fic", "mnu1_fic_qui", "&Quitter"},

    {"", "mnu2_vte", "&Ventes clients"},
    {"mnu2_vte", "mnu2_vte_dev", "&Proforma"},
    {"mnu2_vte_dev", "mnu2_fac_dev_ges", "&Zarezoz proforma"},
    {"mnu2_vte_dev", "mnu2_fac_dev_edt", "&Réédition proforma"},
    {"mnu2_vte", "mnu2_vte_cde_ir", "&Commandes/Offres"},
    {"mnu2_vte_cde_ir", "mnu2_vte_cde_ir_ges", "&Zarezoz des commandes"},
    {"mnu2_vte", "mnu2_vte_cde", "&Commandes "},
    {"mnu2_vte_cde", "mnu2_fac_cde_sai", "&Saisie rapide Commande"},
    {"mnu2_vte_cde", "mnu2_fac_cde_ges", "&Zarezoz des commandes"},
    {"mnu2_vte_cde", "mnu2_fac_cde_edt", "&Réédition commandes"},
    {"mnu2_vte_cde", "mnu2_fac_cde_fab", "&Préparation des commandes"},
    {"mnu2_vte_cde", "mnu2_fac_lan_fab", "&Lancement manuel en fabrication"},
    {"mnu2_vte_cde", "mnu2_fac_lan_edt", "&Réédition ordre de lancement"},
    {"mnu2_vte_cde", "mnu2_fac_cde_sui", "&Suivi des commandes"},
    {"mnu2_vte_cde", "mnu2_fac_cde_tra", "&Tracé de commandes"},
    {"mnu2_vte_cde", "mnu2_fac_cde_type", "&Commandes types"},
    {"mnu2_vte", "mnu2_vte_csg", "bon de &Consignation"},
    {"mnu2_vte_csg", "mnu2_fac_cde_csg", "&Zarezoz des bons de consignation"},
    {"mnu2_vte_csg", "mnu2_fac_csg_edt", "&Réédition bons de consignation"},
    {"mnu2_vte", "mnu2_vte_trs", "bons de &Transfert"},
    {"mnu2_vte_trs", "mnu2_vte_trs_ges", "&Zarezoz des bons de transfert"},
    {"mnu2_vte_trs", "mnu2_vte_trs_edt", "&Réédition bons de transfert"},
    {"mnu2_vte", "mnu2_vte_liv", "&Bons de livraison "},
    {"mnu2_vte_liv", "mnu2_fac_liv_ges", "&Zarezoz des bons de livraison"},
    {"mnu2_vte_liv", "mnu2_fac_liv_edt", "&Réédition des bons de livraison"},
    {"mnu2_vte", "mnu2_vte_fac", "&Factures"},
    {"mnu2_vte_fac", "mnu2_vte_fac_ges", "&Zarezoz des factures"},
    {"mnu2_vte_fac", "mnu2_vte_fac_edt", "&Réédition des factures"},
    {"mnu2_vte_fac", "mnu2_vte_fac_fbl", "&Factures à partir de Bons L."},
    {"mnu2_vte_fac", "mnu2_vte_fac_fac", "&Récapitulatif factures/BL"},
    {"mnu2_vte_fac", "mnu2_vte_fac_rf", "&Récapitulatif RF"},
    {"mnu2_vte_fac", "mnu2_vte_fac_gv", "&Editions Diverses"},
    {"mnu2_vte", "mnu2_vte_fac_loc", "&Bon Livraison en local"},
    {"mnu2_vte_fac_loc", "mnu2_vte_fac_local", "&Zarezoz des Bons de livraison en local"},
    {"mnu2_vte_fac_loc", "mnu2_vte_fic_local", "&Mise à jour des fichiers"},
    {"mnu2_vte_fac_loc", "mnu2_vte_trs_local", "&Transfert des factures sur le serveur"},
    {"mnu2_vte", "mnu2_vte_cpt", "&Transfert Factures en Compta"},
    {"mnu2_vte", "mnu2_bt_cpt", "&Transfert BT en Compta"},
    {"mnu2_vte", "mnu2_vte_b", kDivider},
    {"mnu2_vte", "mnu2_vte_gen", "&Génération traites/lcr"},
    {"mnu2_vte", "mnu2_vte_ttr", "&Les traites"},
    {"mnu2_vte_ttr", "mnu2_vte_trt", "&Edition traites"},
    {"mnu2_vte_ttr", "mnu2_vte_rdt", "&Réédition traites"},
    {"mnu2_vte_ttr", "mnu2_vte_tne", "&Traites non éditées"},
    {"mnu2_vte", "mnu2_vte_mag", "&Lcr magnétiques"},
    {"mnu2_vte_mag", "mnu2_vte_lcr", "&Création lcr magnétiques"},
    {"mnu2_vte_mag", "mnu2_vte_maj", "&Modification du fichier LCR"},
    {"mnu2_vte_mag", "mnu2_vte_edk", "&Edition de la remise/fichier LCR"},
    {"mnu2_vte_mag", "mnu2_vte_ann", "&Annulation d'une remise"},
    {"mnu2_vte_mag", "mnu2_vte_lne", "&Lcr non éditées"},
    {"mnu2_vte_mag", "mnu2_vte_lcpt", "&Lcr non transférés en compta"},
    {"mnu2_vte", "mnu2_vte_c", kDivider},
    {"mnu2_vte", "mnu2_vte_rel", "édition &Relevés"},
    {"mnu2_vte", "mnu2_vte_div", "&Consultations diverses"},
    {"mnu2_vte", "mnu2_vte_suivi", "&Suivi des clients"},

    {"", "mnu2_ach", "&Achats Fournisseurs"},
    {"mnu2_ach", "mnu2_ach_0", "&Appels d'offres"},
    {"mnu2_ach", "mnu2_ach_1", "&Zarezoz des commandes"},
    {"mnu2_ach", "mnu2_ach_2", "&Statistiques"},
    {"mnu2_ach", "mnu2_ach_3", "&Edition des commandes"},
    {"mnu2_ach", "mnu2_ach_4", "Edition des &bons de retour"},

    {"", "mnu3_sta", "&Statistiques"},

    {"", "mnu4_out", "&Utilitaires"},
    {"mnu4_out", "mnu4_out_maint", "&Outils de maintenance"},
    {"mnu4_out", "mnu4_out_arc", "&Archivage factures"},
    {"mnu4_out", "mnu4_out_rec_fac", "&Diverses recherches"},
    {"mnu4_out", "mnu4_out_rea_fac", "&Réactualisation factures"},
    {"mnu4_out", "mnu4_out_dev", "&Devis clients"},
    {"mnu4_out_dev", "mnu4_out_dev_num", "&Changement numérotation"},
    {"mnu4_out_dev", "mnu4_out_dev_raz", "&Epuration "},
    {"mnu4_out", "mnu4_out_cde", "&Commandes Clients"},
    {"mnu4_out_cde", "mnu4_out_cde_num", "&Changement numérotation"},
    {"mnu4_out_cde", "mnu4_out_cde_raz", "&Epuration"},
    {"mnu4_out", "mnu4_out_liv", "&Bons de livraison client"},
    {"mnu4_out_liv", "mnu4_out_liv_num", "&Changement numérotation"},
    {"mnu4_out_liv", "mnu4_out_liv_raz", "&Epuration"},
    {"mnu4_out", "mnu4_out_fac", "&Factures client"},
    {"mnu4_out_fac", "mnu4_out_fac_num", "&Changement de numérotation"},
    {"mnu4_out_fac", "mnu4_out_fac_raz", "&Epuration"},
    {"mnu4_out", "mnu4_out_trt", "&Traites / lcr"},
    {"mnu4_out_trt", "mnu4_out_trt_raz", "&Epuration"},

    {"", "mnu5_ind", "&Recompactage"},

    {"", "mnu_autre", "&Spécifiques"},
    {"mnu_autre", "mnu_autre_spe99", kDivider},
    {"mnu_autre", "mnu_autre_spe9", "&Négoce"},
    {"mnu_autre", "mnu_autre_spe10", "&Transfert Fichiers "},
    {"mnu_autre_spe10", "mnu_autre_ir_export", "&Expotation des données vers Ferlin"},
    {"mnu_autre_spe10", "mnu_autre_ir_olmer", "&Importation des données de Ferlin"},
    {"mnu_autre_spe10", "mnu_autre_ir_ferlin", "&Importation des données de Ferlin"},
    {"mnu_autre_spe10", "mnu_autre_ir_tessac", "&Importation des données de Tessac"},
    {"mnu_autre_spe10", "mnu_autre_ir_export_rep", "&Expotation des données vers Tessac"},
    {"mnu_autre", "mnu_autre_spe1", "&Droits"},
    {"mnu_autre", "mnu_autre_spe2", "&Rentabilité"},
    {"mnu_autre", "mnu_autre_spe3", "&Achats"},
    {"mnu_autre", "mnu_autre_spe4", "&F/G/C"},
    {"mnu_autre", "mnu_autre_spe6", "&Brasseurs"},
    {"mnu_autre", "mnu_autre_spe7_GV", "&Importation GV"},
    {"mnu_autre", "mnu_autre_spe7", "&Transfert fichiers QMquil"},
    {"mnu_autre_spe7", "mnu_peran", "&Ordinateur Peran"},
    {"mnu_peran", "mnu_peran_ext", "&Extraction articles de Peran"},
    {"mnu_peran", "mnu_peran_1", "&Intégration des articles chez Mirta"},
    {"mnu_peran", "mnu_peran_ext_fab", "&Extraction des fiches- fabrication de Peran"},
    {"mnu_peran", "mnu_peran_1_fab", "&Intégration des fiches-fabrication chez Mirta"},
    {"mnu_autre_spe7", "mnu_qm1", "&Serveur vers Portable"},
    {"mnu_autre_spe7", "mnu_qm2", "&Importation des fiches de fabrication"},
    {"mnu_autre_spe7", "mnu_qm3", "importation &Prix achat et prix vente"},
    {"mnu_autre_spe7", "mnu_qm4", "&Recalcul tarif"},
    {"mnu_autre_spe7", "mnu_qm5", "&Matieres vers Articles"},
    {"mnu_autre_spe7", "mnu_qm6", "&Valorisation Inventaire"},
    {"mnu_autre", "mnu_autre_spe8", "&Transfert fichiers VOSKEL"},
    {"mnu_autre_spe8", "mnu_autre_45", "Extraction Fin de Mois 45"},
    {"mnu_autre_spe8", "mnu_autre_72", "Extraction Fin de Mois 72"},
    {"mnu_autre_spe8", "mnu_autre_45P", "Extraction Clients/Articles/Paramètres 45"},
    {"mnu_autre_spe8", "mnu_autre_72P", "Extraction Clients/Articles/Paramètres 72"},
    {"mnu_autre_spe8", "mnu_autre_45stk", "&Extraction mouvements stocks 45"},
    {"mnu_autre_spe8", "mnu_autre_72stk", "&Extraction mouvements stocks 72"},
    {"mnu_autre_spe8", "mnu_autre_45frs", "&Transfert Fournisseurs vers 45"},
    {"mnu_autre_spe8", "mnu_autre_72frs", "&Transfert Fournisseurs vers 72"},
    {"mnu_autre_spe8", "mnu_autre_article", "&Importation fiches article - Z.Evove"},

    {"", "mnu_cle", "sauvegarde &Disque amovible"},

    {"", "mnu_zdr", "&Zendaro autres"},
    {"mnu_zdr", "mnu_cpt", "&Comptabilité"},
    {"mnu_zdr", "mnu_util", "&Fuel/Gasoil"},

    {"", "mnu_help", "&Aide"},
};

// One assignment made when the entry is chosen. The table keeps the address of the global and the
// text to put there, so building the table changes no global; the copy happens in the lambda of
// connectEntries.
struct Write {
    // Not owned. It must point to a QString that lives as long as the program, since the table is
    // static and the address is used at each click.
    QString* global;
    // Fixed when the table is built. A value computed from something else, such as the user of a
    // depot, is a copy and does not follow later changes of its source.
    QString value;
};

// Entries that write hand-off globals, in order, and open one screen. An
// empty target: a function whose screen this program does not offer yet.
// The document screens are opened on a kind of documents instead.
struct Navigation {
    // Must be spelled as in kEntries: connectEntries finds the action by this name, and an unknown
    // name gives a null action, for which Qt prints a warning and makes no connection.
    const char* name;
    // Applied from first to last before the target is opened. An empty list leaves the globals as
    // the previous function left them, so an entry whose screen depends on a global has to list it
    // here, even to write "" (gl_ref_art for mnu1_fic_art_stk_edt1).
    std::vector<Write> writes;
    // An empty target does not cancel the writes: mnu1_fic_fab_pmp still sets gl_mode to "2" and
    // then hands "" to shell::openScreen.
    const char* target;
    // Lets several entries share one screen: XA_facges is the target for DEV, CDE, CSG, BLV and
    // FAC, told apart by this value alone. Without a kind the screen receives an empty request.
    std::optional<documents::Kind> documentKind;
    // Tells apart the two entries that open QM_fabfic: mnu1_fic_fab_ges empties gl_ref_art and
    // gl_col_art and sends no request, while mnu1_fic_fab_edt sets this flag and writes nothing.
    // It is tested after documentKind and would replace that request, so an entry sets one or the
    // other.
    bool sheetPrint = false;   // the sheet screen opened to print the sheets
    // A screen whose whole run is its load: one still open from an earlier
    // run (another site's) is closed first, so that each choice runs.
    bool runsOnLoad = false;
};

// The table of the plain entries, built at the first call and shared afterwards. It is const and
// never resized, so the addresses of its elements stay valid until the program ends; the lambdas
// of connectEntries rely on this.
const std::vector<Navigation>& navigations() {
    // The two site users are copied into the table at the first call only; later calls bind these
    // references but do not use them. The depots must therefore be set up before the first call,
    // or the exchange entries keep the earlier values in gl_typ_doc.
    const QString& ivrene = shell::depots().ivrene.user;
    const QString& tarbel = shell::depots().tarbel.user;
    // Rows are filled by position: name, writes, target, documentKind, sheetPrint, runsOnLoad. A
    // row that needs a late field must spell out those before it: mnu_autre_45stk ends in {},
    // false, true, meaning no document kind, no sheet printing, and a fresh load at each choice. A
    // new field belongs at the end of the struct, with a default, or the existing rows shift.
    static const std::vector<Navigation> list = {
        // Files
        {"mnu1_fic_clt_ges", {}, "XA_cltges"},
        {"mnu1_fic_fou_ges", {}, "XA_fouges"},
        {"mnu1_fic_pro_ges", {}, "XA_proges"},
        {"mnu1_fic_art_stk_gv", {}, "GV_inventaire"},
        {"mnu1_fic_art_stk_qm", {}, "QM_stkfab"},
        {"mnu1_fic_art_stk_cal", {{&gl_mode, "C"}}, "XA_stkcal"},
        {"mnu1_fic_art_stk_inv", {{&gl_mode, "I"}}, "XA_stkcal"},
        {"mnu1_fic_art_stk_cald", {{&gl_mode, "C"}}, "VK_stkcal"},
        {"mnu1_fic_art_stk_inv2", {{&gl_mode, "I"}}, "VK_stkcal"},
        {"mnu1_fic_art_stk_inc", {}, "VK_stkincedt"},
        {"mnu1_fic_art_stk_out", {{&gl_mode, "2"}}, "XA_outils"},
        {"mnu1_fic_art_stk_stat", {}, "XA_stkstat"},
        {"mnu1_fic_art_stk_edt1", {{&gl_ref_art, ""}}, "XA_stkedt"},
        {"mnu1_fic_pres_ges", {}, "QM_presges"},
        {"mnu1_fic_pre_edt", {}, "QM_presedt"},
        {"mnu1_fic_fab_ges", {{&gl_ref_art, ""}, {&gl_col_art, ""}}, "QM_fabfic"},
        {"mnu1_fic_fab_edt", {}, "QM_fabfic", std::nullopt, true},
        {"mnu1_fic_fab_pmp", {{&gl_mode, "2"}}, ""},
        {"mnu1_fic_fab_maj", {{&gl_mode, "1"}}, ""},
        {"mnu1_fic_conces", {}, "VK_conges"},
        {"mnu1_fic_veh_ges", {}, "XA_vehges"},
        {"mnu1_fic_veh_his", {}, "XA_vehhis"},
        {"mnu1_fic_veh_suivi", {}, "XA_vehsuivi"},
        {"mnu1_fic_par", {}, "XA_parges"},
        {"mnu1_fic_mot", {}, "zcmodcs1"},
        // Sales
        {"mnu2_fac_dev_ges", {}, "XA_facges", Kind::DEV},
        {"mnu2_fac_dev_edt", {}, "XA_facedt", Kind::DEV},
        {"mnu2_vte_cde_ir_ges", {}, "XA_facges", Kind::CDE},
        {"mnu2_fac_cde_sai", {}, "GV_cdesaisie"},
        {"mnu2_fac_cde_fab", {}, ""},
        {"mnu2_fac_lan_fab", {}, "QM_fabmini"},
        {"mnu2_fac_lan_edt", {}, ""},
        {"mnu2_fac_cde_sui", {}, ""},
        {"mnu2_fac_cde_tra", {}, ""},
        {"mnu2_fac_cde_type", {}, "GV_cdetyp"},
        {"mnu2_fac_cde_csg", {}, "XA_facges", Kind::CSG},
        {"mnu2_fac_csg_edt", {}, "XA_facedt", Kind::CSG},
        {"mnu2_vte_trs_ges", {}, "XA_trsges"},
        {"mnu2_vte_trs_edt", {}, "XA_trsedt"},
        {"mnu2_fac_liv_ges", {}, "XA_facges", Kind::BLV},
        {"mnu2_fac_liv_edt", {}, "XA_facedt", Kind::BLV},
        {"mnu2_vte_fac_ges", {}, "XA_facges", Kind::FAC},
        {"mnu2_vte_fac_edt", {}, "XA_facedt", Kind::FAC},
        {"mnu2_vte_fac_fac", {}, "XA_recapfac"},
        {"mnu2_vte_fac_rf", {}, "VK_recaptf"},
        {"mnu2_vte_fac_gv", {}, "GV_edtdiv"},
        {"mnu2_vte_fac_local", {}, "XA_local_facges", Kind::FAC},
        {"mnu2_vte_fic_local", {{&gl_mode, "FIC"}}, "XA_local_fic"},
        {"mnu2_vte_trs_local", {{&gl_mode, kindCode(Kind::FAC)}}, "XA_local_fic"},
        {"mnu2_bt_cpt", {}, "VK_trscpt"},
        {"mnu2_vte_gen", {}, "XA_trtlcr"},
        {"mnu2_vte_trt", {{&gl_mode_edt, "EDT"}}, "XA_trtedt"},
        {"mnu2_vte_rdt", {{&gl_mode_edt, "RED"}}, "XA_trtedt"},
        {"mnu2_vte_ann", {}, "GV_lcrann"},
        {"mnu2_vte_lne", {}, "XA_lcrned"},
        {"mnu2_vte_rel", {}, "XA_reledt"},
        {"mnu2_vte_div", {}, "XA_facdiv", Kind::FAC},
        {"mnu2_vte_suivi", {}, "XA_suivi"},
        // Purchases, statistics, utilities
        {"mnu2_ach_0", {{&gl_num_doc, ""}}, "IR_gesfoucde", Kind::APO},
        {"mnu2_ach_1", {{&gl_num_doc, ""}}, "IR_gesfoucde", Kind::CDF},
        {"mnu2_ach_2", {}, "XA_menustatfrs"},
        {"mnu2_ach_3", {{&gl_typ_doc, kindCode(Kind::CDE)}, {&gl_mode_edt, ""}, {&gl_num_deb, "000000"}}, "XA_edtfou"},
        {"mnu2_ach_4", {{&gl_typ_doc, "BON"}, {&gl_mode_edt, ""}, {&gl_num_deb, "000000"}}, "XA_edtfou"},
        {"mnu3_sta", {}, "XA_menustat"},
        {"mnu4_out_maint", {{&gl_mode, ""}}, "XA_outils"},
        {"mnu4_out_rec_fac", {}, "XA_recttc"},
        // mnu4_out_cde_num and mnu4_out_cde_raz carry no action: the number box
        // and the purge know no letter for customer orders.
        {"mnu4_out_liv_raz", {{&gl_mode, "Y"}}, "zoutmaj"},
        {"mnu4_out_trt_raz", {}, ""},
        // Specific functions and exchanges
        {"mnu_autre_spe9", {}, "IR_negoce"},
        {"mnu_autre_ir_olmer", {{&gl_mode, "OLMER"}}, "IR_extract"},
        {"mnu_autre_ir_ferlin", {{&gl_mode, "FERLIN"}}, "IR_extract"},
        {"mnu_autre_ir_tessac", {{&gl_mode, "TESSAC"}}, "IR_extract"},
        {"mnu_autre_ir_export_rep", {{&gl_mode, "EXPORT"}}, "IR_extract"},
        {"mnu_autre_spe7_GV", {}, "GV_import"},
        {"mnu_peran_ext", {{&gl_mode, "U"}}, "zoutmaj"},
        {"mnu_peran_1", {{&gl_mode, "Q"}}, "zoutmaj"},
        {"mnu_peran_ext_fab", {{&gl_mode, "V"}}, "zoutmaj"},
        {"mnu_peran_1_fab", {{&gl_mode, "W"}}, "zoutmaj"},
        // The exchanges with the sites Ivrene and Le Tarbel: gl_typ_doc names the site.
        {"mnu_autre_45", {{&gl_mode, "0"}, {&gl_typ_doc, ivrene}}, "VK_extract"},
        {"mnu_autre_72", {{&gl_mode, "0"}, {&gl_typ_doc, tarbel}}, "VK_extract"},
        {"mnu_autre_45P", {{&gl_mode, "1"}, {&gl_typ_doc, ivrene}}, "VK_extract"},
        {"mnu_autre_72P", {{&gl_mode, "1"}, {&gl_typ_doc, tarbel}}, "VK_extract"},
        {"mnu_autre_45stk", {{&gl_typ_doc, ivrene}}, "VK_extractstk", {}, false, true},
        {"mnu_autre_72stk", {{&gl_typ_doc, tarbel}}, "VK_extractstk", {}, false, true},
        {"mnu_autre_45frs", {{&gl_mode, "2"}, {&gl_typ_doc, ivrene}}, "VK_extract"},
        {"mnu_autre_72frs", {{&gl_mode, "2"}, {&gl_typ_doc, tarbel}}, "VK_extract"},
        {"mnu_autre_article", {}, "VK_import"},
    };
    return list;
}

} // namespace

// Must run before connectEntries and before item(), submenu() or itemNames() are of use, because
// they all read the three members filled here. Disabling comes last, once the actions exist; a
// name in that list that is absent from kEntries would give a null action and a crash.
void XA_menu::buildMenus() {
    shell::MenuBarEntries built;
    // The entries are collected in a fresh local, because buildMenuBar adds to what it is given
    // and would append to an order list already filled.
    menuBar = shell::buildMenuBar(this, kEntries, built);
    // The hashes hold plain pointers. The actions and submenus belong to the Qt objects under
    // menuBar, so deleting the bar leaves items_ and menus_ pointing at nothing valid.
    items_ = built.items;
    menus_ = built.menus;
    order_ = built.order;
    // Entries the screen never offers.
    for (const char* n : {"mnu4_out_rea_fac", "mnu_qm1", "mnu_qm2", "mnu_qm3", "mnu_qm4", "mnu_qm5", "mnu_qm6", "mnu_help"})
        items_.value(QString::fromLatin1(n))->setEnabled(false);
}

// Works in two passes: the first notes which names are used as a parent, the second creates the
// entries in table order. The table must list a submenu before its children and give each name
// once. For example mnu1_fic, with parent "", becomes a menu on the bar, and mnu1_fic_clt_ges then
// becomes an action inside it.
QMenuBar* shell::buildMenuBar(QWidget* owner, std::span<const MenuEntry> entries, MenuBarEntries& out) {
    // Parented to owner, which deletes it. The function only creates the bar; placing it in the
    // window is left to the caller.
    auto* bar = new QMenuBar(owner);
    bar->setObjectName("menuBar");
    QSet<QString> parents;
    // A submenu may only be recognised by its children, which come later in the table, hence this
    // separate pass. The set also receives "" from the entries of the bar, which does no harm as
    // long as no entry has an empty name.
    for (const MenuEntry& e : entries) parents.insert(QString::fromUtf8(e.parent));
    for (const MenuEntry& e : entries) {
        const QString name = QString::fromUtf8(e.name);
        // The captions hold accented letters, so this source has to be saved as UTF-8; read as
        // Latin-1, "Génération" would show two wrong characters for each é.
        const QString caption = QString::fromUtf8(e.caption);
        // The place comes from this column alone, never from the name: mnu2_fac_dev_ges sits under
        // mnu2_vte_dev although its name does not start that way. Moving an entry means changing
        // its parent, not renaming it.
        const QString parent = QString::fromUtf8(e.parent);
        QAction* action = nullptr;
        // An entry with no children is a plain action even on the bar: mnu3_sta, mnu5_ind, mnu_cle
        // and mnu_help act at the click, with no list dropping down. Giving one of them a child
        // turns it into a submenu.
        if (parents.contains(name)) {
            // The parent's menu must already be in out.menus. A parent listed further down yields
            // a null pointer here, which is then dereferenced.
            QMenu* menu = parent.isEmpty() ? bar->addMenu(caption) : out.menus.value(parent)->addMenu(caption);
            menu->setObjectName(name);
            out.menus.insert(name, menu);
            // The submenu's own action goes into items like any other, so a caller can disable or
            // hide a whole branch by name without knowing that it is a submenu.
            action = menu->menuAction();
        } else {
            action = parent.isEmpty() ? bar->addAction(caption) : out.menus.value(parent)->addAction(caption);
        }
        action->setObjectName(name);
        // A repeated name replaces the earlier action in the hash: the first one stays visible in
        // the menu but can no longer be found, enabled or connected by name.
        out.items.insert(name, action);
        // QHash keeps no order, so the table order is kept separately for callers that walk the
        // menu.
        out.order << name;
    }
    return bar;
}

// Gives the entries their actions, either a row of navigations() or a handler below. No name may
// be in both, or one click would run both. Call it once after buildMenus: a second call on the
// same bar would connect everything again, and each choice would then run twice.
void XA_menu::connectEntries() {
    // The handlers take no argument, so Qt drops the checked flag that triggered carries. As this
    // is the receiver, the connections end with the form.
    auto on = [this](const char* name, void (XA_menu::*handler)()) {
        connect(items_.value(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    for (const Navigation& n : navigations()) {
        // The lambda keeps the address of the table row, not a copy, and reads it at each click
        // long after this loop has ended.
        const Navigation* nav = &n;
        connect(items_.value(QString::fromLatin1(n.name)), &QAction::triggered, this, [nav] {
            // The writes come before the opening because a screen may read its globals while it
            // loads. For mnu2_ach_3, gl_typ_doc, gl_mode_edt and gl_num_deb are all set when
            // XA_edtfou is called for.
            for (const Write& w : nav->writes) *w.global = w.value;
            // Stays empty for most rows, the same as calling openScreen without a request.
            std::any request;
            // The kind travels only in the request; no global is written for it here. The
            // receiving screen must ask the std::any for exactly this type, as std::any makes no
            // conversion.
            if (nav->documentKind) request = shell::DocumentKindRequest{*nav->documentKind};
            if (nav->sheetPrint) request = shell::SheetPrintRequest{};
            // Needed when the same screen is chosen twice for different sites: after
            // mnu_autre_45stk, choosing mnu_autre_72stk has to load VK_extractstk again so that it
            // reads the new gl_typ_doc, where bringing the open form to the front would run
            // nothing.
            if (nav->runsOnLoad) shell::openPrintForm(QString::fromUtf8(nav->target), request);
            else shell::openScreen(QString::fromUtf8(nav->target), request);
        });
    }
    // From here on come the entries that do more than write fixed values and open one screen; each
    // has its own method.
    on("mnu1_fic_art_ges", &XA_menu::mnu1_fic_art_ges_Click);
    on("mnu1_fic_art_stk_ges", &XA_menu::mnu1_fic_art_stk_ges_Click);
    on("mnu1_fic_art_stk_bl", &XA_menu::mnu1_fic_art_stk_bl_Click);
    on("mnu1_fic_art_stk_visu", &XA_menu::mnu1_fic_art_stk_visu_Click);
    on("mnu1_fic_art_stk_edt3", &XA_menu::mnu1_fic_art_stk_edt3_Click);
    on("mnu1_fic_art_stk_edt4", &XA_menu::mnu1_fic_art_stk_edt4_Click);
    on("mnu1_fic_tarif", &XA_menu::mnu1_fic_tarif_Click);
    on("mnu1_fic_qui", &XA_menu::mnu1_fic_qui_Click);
    on("mnu2_fac_cde_ges", &XA_menu::mnu2_fac_cde_ges_Click);
    on("mnu2_fac_cde_edt", &XA_menu::mnu2_fac_cde_edt_Click);
    on("mnu2_vte_fac_fbl", &XA_menu::mnu2_vte_fac_fbl_Click);
    on("mnu2_vte_cpt", &XA_menu::mnu2_vte_cpt_Click);
    on("mnu2_vte_tne", &XA_menu::mnu2_vte_tne_Click);
    on("mnu2_vte_lcr", &XA_menu::mnu2_vte_lcr_Click);
    on("mnu2_vte_maj", &XA_menu::mnu2_vte_maj_Click);
    on("mnu2_vte_edk", &XA_menu::mnu2_vte_edk_Click);
    on("mnu2_vte_lcpt", &XA_menu::mnu2_vte_lcpt_Click);
    on("mnu4_out_arc", &XA_menu::mnu4_out_arc_Click);
    on("mnu4_out_dev_num", &XA_menu::mnu4_out_dev_num_Click);
    on("mnu4_out_liv_num", &XA_menu::mnu4_out_liv_num_Click);
    on("mnu4_out_fac_num", &XA_menu::mnu4_out_fac_num_Click);
    // The purges are split: quotes and invoices have handlers here, while delivery notes
    // (mnu4_out_liv_raz) go through the table to zoutmaj with gl_mode "Y".
    on("mnu4_out_dev_raz", &XA_menu::mnu4_out_dev_raz_Click);
    on("mnu4_out_fac_raz", &XA_menu::mnu4_out_fac_raz_Click);
    on("mnu5_ind", &XA_menu::mnu5_ind_Click);
    on("mnu_cle", &XA_menu::mnu_cle_Click);
    // These three are disabled in buildMenus, and a disabled action does not emit triggered, so
    // the connections take effect only if the items are enabled.
    on("mnu_qm1", &XA_menu::mnu_qm1_Click);
    on("mnu_qm2", &XA_menu::mnu_qm2_Click);
    on("mnu_qm3", &XA_menu::mnu_qm3_Click);
    // The other four entries of this submenu are table rows opening IR_extract, including
    // mnu_autre_ir_export_rep, whose name differs only by its ending.
    on("mnu_autre_ir_export", &XA_menu::mnu_autre_ir_export_Click);
    // One method serves all five and gets no argument saying which was chosen. The names are
    // listed rather than counted because kEntries has no mnu_autre_spe5.
    for (const char* n : {"mnu_autre_spe1", "mnu_autre_spe2", "mnu_autre_spe3", "mnu_autre_spe4", "mnu_autre_spe6"})
        on(n, &XA_menu::RunCustomerProgram);
    on("mnu_cpt", &XA_menu::mnu_cpt_Click);
    on("mnu_util", &XA_menu::mnu_util_Click);
}
