/*
 * Holds the table names and field names that the exchanges copy, one list for each kind of data
 * and direction. Each list is a function-local static, built at its first call and then shared by
 * constant reference, so that one list can be made from another without depending on the start-up
 * order of globals. The copier pairs columns and values by name, so the order within a list has no
 * effect on the result. A name added here must exist in the target table, and in the source table
 * too unless the copy gives an expression for it.
 */
#include "exchange/fieldlists.h"

#include "data/document_queries.h"

namespace exchange {

namespace {
// "ta1_art" ... "ta20_art" and the like.
QStringList numbered(const QString& before, const QString& after) {
    // Both ends are included and the number has no leading zero, so each call gives exactly twenty
    // names.
    QStringList out;
    for (int i = 1; i <= 20; ++i) out << before + QString::number(i) + after;
    return out;
}
} // namespace

// All these fields but clt_chemin are also in localCustomerFields and siteCustomerFields. The
// three lists are kept apart, so a new customer field has to be added to each one that should
// carry it.
const FieldList& exchangedCustomerFields() {
    static const FieldList l{QStringLiteral("strclient"),
                             {"clt_cod",  "clt_int",  "clt_nom",  "clt_resp", "clt_ad1",  "clt_ad2",  "clt_ad3",
                              "clt_cp",   "clt_vil",  "clt_fax",  "clt_tel",  "clt_fax2", "clt_tel2", "clt_cpt",
                              "clt_adf1", "clt_adf2", "clt_adf3", "clt_cpf",  "clt_vilf", "clt_adl1", "clt_adl2",
                              "clt_adl3", "clt_cpl",  "clt_vill", "clt_bque", "clt_guic", "clt_ncpt", "clt_rib",
                              "clt_dom",  "clt_rglt", "clt_exp",  "clt_trt",  "clt_cdf",  "clt_cdsf", "clt_rep",
                              "clt_tar",  "clt_rem",  "clt_rbl",  "clt_pf1",  "clt_pf2",  "clt_pf3",  "clt_exem",
                              "clt_edtr", "clt_memo", "clt_bl",   "clt_crem", "clt_mail", "clt_nic",  "clt_csg",
                              "clt_enc",  "clt_chemin"}};
    return l;
}

// The key fields ref_art and col_art are included, so the list can create articles as well as
// change them. It also carries stk1_art to stk3_art, so an update with it overwrites those three
// in the target.
const FieldList& exchangedArticleFields() {
    static const FieldList l = [] {
        // The list is built in a lambda because the numbered fields come from calls; the static
        // keeps the finished result, so this work is done once.
        FieldList f{QStringLiteral("strarticle"),
                    {"ref_art", "col_art", "frn_art", "fam_art", "sfam_art", "lib_art", "sup_art", "tva_art", "tax_art",
                     "cpt_art", "cpte_art", "stk1_art", "stk2_art", "stk3_art", "dpr_art", "pri_art", "mtk_art"}};
        f.fields << numbered("ta", "_art") << "memo_art" << "drt_art" << numbered("ta", "_eur");
        f.fields << QStringList{"dpr_eur", "pri_eur", "uni_art", "rem_art", "ref_stk",
                                "col_stk", "art_stk", "inv_art", "img_art", "stk_ges"};
        return f;
    }();
    return l;
}

// The local table is replaced whole by the copy, so a field left out here doesn't keep its former
// local value: it falls back to the column's default.
const FieldList& localCustomerFields() {
    static const FieldList l{
        QStringLiteral("strclient"),
        {"clt_cod",    "clt_int",     "clt_nom",     "clt_resp",    "clt_nic",     "clt_ad1",  "clt_ad2",    "clt_ad3",
         "clt_cp",     "clt_vil",     "clt_fax",     "clt_tel",     "clt_fax2",    "clt_tel2", "clt_cpt",    "clt_adf1",
         "clt_adf2",   "clt_adf3",    "clt_cpf",     "clt_vilf",    "clt_adl1",    "clt_adl2", "clt_adl3",   "clt_cpl",
         "clt_vill",   "clt_bque",    "clt_guic",    "clt_ncpt",    "clt_rib",     "clt_dom",  "clt_rglt",   "clt_exp",
         "clt_trt",    "clt_cdf",     "clt_cdsf",    "clt_rep",     "clt_tar",     "clt_rem",  "clt_bl",     "clt_pf1",
         "clt_pf2",    "clt_pf3",     "clt_exem",    "clt_edtr",    "clt_rbl",     "clt_crem", "clt_csg",    "clt_ffac",
         "clt_enc",    "clt_deb",     "clt_fin",     "clt_memo",    "clt_stat",    "clt_mail", "clt_cafe",   "clt_gra",
         "clt_tour1",  "clt_tsp",     "clt_edt",     "clt_edt_rem", "clt_consig",  "clt_deconsig", "clt_dat_rel",
         "clt_mon_rel", "clt_edt_rel", "clt_d4",     "clt_memo_2",
         // read by the local document manager
         "clt_adl4",   "clt_comm",    "clt_concess", "clt_rempa"}};
    return l;
}

// Contains every field of exchangedArticleFields and adds others, among them some that only the
// local document manager reads. Removing one of those would not stop the copy; the manager would
// find the column's default instead.
const FieldList& localArticleFields() {
    static const FieldList l = [] {
        FieldList f{QStringLiteral("strarticle"),
                    {"ref_art", "col_art", "frn_art", "fam_art", "sfam_art", "lib_art", "sup_art", "tva_art",
                     "tax_art", "uni_art", "fac_art", "rem_art", "drt_art", "cpt_art", "cpte_art", "stk1_art",
                     "stk2_art", "stk3_art", "mtk_art", "dpr_art", "pri_art"}};
        f.fields << numbered("ta", "_art") << "memo_art" << numbered("ta", "_eur");
        f.fields << QStringList{"dpr_eur",  "pri_eur", "ori_art",    "esa_art", "esb_art", "stat1_art", "stat2_art",
                                "stk_art",  "ssfam_art", "obs_art",  "remsus_art", "art_stk", "ref_stk", "col_stk",
                                "inv_art",  "img_art", "stk_ges",    "cdef_art", "typ_vin", "art_suc", "suc_art",
                                // read by the local document manager
                                "poid_art", "enc_art", "pau_art",    "rempa_art"};
        return f;
    }();
    return l;
}

// As the local table is refilled whole, tar_clt, tar_ref and tar_col have to travel with the
// price, or the rows could no longer be tied to a customer and an article.
const FieldList& localSpecialPriceFields() {
    static const FieldList l{QStringLiteral("strtarspe"),
                             {"tar_clt", "tar_ref", "tar_col", "tar_pvt", "tar_nom", "tar_lib", "tar_maj"}};
    return l;
}

// The table name is asked for once, at the first call, and kept with the list.
// siteDocumentHeaderFields is made from this list, so a field added here goes into the site
// exchange as well.
const FieldList& documentHeaderFields() {
    static const FieldList l{data::documentHeaderTable(),
                             {"fac_no",   "fac_lg",   "fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",  "fac_ad2",
                              "fac_ad3",  "fac_cp",   "fac_vil",  "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4",
                              "fac_ncl",  "fac_qtl",  "fac_rep",  "fac_frn",  "fac_dop",  "fac_ttc",  "fac_ht",
                              "fac_cpt",  "fac_rglt", "fac_esc",  "fac_rem",  "fac_maj",  "fac_acpt", "fac_port",
                              "fac_exo",  "fac_fco",  "fac_tv1",  "fac_tv2",  "fac_tv3",  "fac_ffa",  "fac_par",
                              "fac_tvp",  "fac_mes",  "fac_bl",   "fac_ch",   "fac_cdat", "fac_fdat", "fac_edat",
                              "fac_sai",  "fac_datc", "fac_datf", "fac_date", "fac_ad1c", "fac_ad2c", "fac_ad3c",
                              "fac_cpc",  "fac_vilc", "fac_eur",  "fac_nic"}};
    return l;
}

// Many names, such as fac_no, fac_lg and fac_cde, are also in the header list though the table is
// another: the two lists can't stand in for each other. siteDocumentLineFields starts from this
// one and follows its changes.
const FieldList& documentLineFields() {
    static const FieldList l{data::documentLineTable(),
                             {"fac_no",  "fac_lg",   "fac_art",  "fac_cok", "fac_fam", "fac_sfam", "fac_lib",
                              "fac_libs", "fac_qtel", "fac_pa",  "fac_px",  "fac_remf", "fac_remx", "fac_pv",
                              "fac_ht",  "fac_tar",  "fac_tva",  "fac_cde", "fac_cpta", "fac_rep", "fac_ori",
                              "fac_bl",  "fac_uni",  "fac_dat",  "fac_cfm", "fac_csf", "fac_nbre", "fac_memo"}};
    return l;
}

// The name, address and bank fields are copied from the bill's own row (trt_nom, trt_ad1, trt_bque
// and so on), not looked up again in the customer table.
const FieldList& billFields() {
    static const FieldList l{QStringLiteral("strtraite"),
                             {"trt_fact", "trt_cde",  "trt_edit", "trt_cpt",  "trt_ttc",  "trt_date",
                              "trt_ech",  "trt_nom",  "trt_ad1",  "trt_ad2",  "trt_ad3",  "trt_cp",
                              "trt_vil",  "trt_lcr",  "trt_bque", "trt_guic", "trt_ncpt", "trt_rib",
                              "trt_dom",  "trt_mon",  "trt_tot",  "trt_ref",  "trt_jal"}};
    return l;
}

// Compared with exchangedCustomerFields, it drops clt_chemin and adds clt_concess, clt_rempa,
// clt_datcre, clt_dat_rel and clt_mon_rel.
const FieldList& siteCustomerFields() {
    static const FieldList l{
        QStringLiteral("strclient"),
        {"clt_cod",  "clt_int",  "clt_nom",  "clt_resp", "clt_nic",  "clt_ad1",   "clt_ad2",     "clt_ad3",
         "clt_cp",   "clt_vil",  "clt_fax",  "clt_tel",  "clt_fax2", "clt_tel2",  "clt_mail",    "clt_adf1",
         "clt_adf2", "clt_adf3", "clt_cpf",  "clt_vilf", "clt_adl1", "clt_adl2",  "clt_adl3",    "clt_cpl",
         "clt_vill", "clt_bque", "clt_guic", "clt_ncpt", "clt_rib",  "clt_dom",   "clt_rglt",    "clt_exp",
         "clt_trt",  "clt_cdf",  "clt_cdsf", "clt_rep",  "clt_tar",  "clt_rem",   "clt_crem",    "clt_exem",
         "clt_pf1",  "clt_pf2",  "clt_pf3",  "clt_rbl",  "clt_edtr", "clt_bl",    "clt_cpt",     "clt_csg",
         "clt_concess", "clt_memo", "clt_enc", "clt_rempa", "clt_datcre", "clt_dat_rel", "clt_mon_rel"}};
    return l;
}

// Prospects use the customer prefix clt_ in a table of their own. The list has no bank, payment or
// price fields, and clt_trs, clt_dep and clt_0 to clt_9 are missing from the customer lists, so a
// prospect can't be copied with a customer list.
const FieldList& siteProspectFields() {
    static const FieldList l{
        QStringLiteral("strprospect"),
        {"clt_cod",  "clt_int",  "clt_nom",  "clt_resp", "clt_ad1",  "clt_ad2",  "clt_ad3",  "clt_cp",   "clt_vil",
         "clt_fax",  "clt_tel",  "clt_fax2", "clt_tel2", "clt_mail", "clt_adf1", "clt_adf2", "clt_adf3", "clt_cpf",
         "clt_vilf", "clt_adl1", "clt_adl2", "clt_adl3", "clt_cpl",  "clt_vill", "clt_cpt",  "clt_nic",  "clt_exp",
         "clt_trs",  "clt_cdf",  "clt_cdsf", "clt_rep",  "clt_dep",  "clt_1",    "clt_2",    "clt_3",    "clt_4",
         "clt_5",    "clt_6",    "clt_7",    "clt_8",    "clt_9",    "clt_0",    "clt_memo"}};
    return l;
}

// Written out in full, not made with extended(), because it leaves out much of the document
// header: the totals fac_ht and fac_ttc are not carried. fac_depd and fac_depa are the only fields
// that documentHeaderFields doesn't have.
const FieldList& siteTransferHeaderFields() {
    static const FieldList l{data::documentHeaderTable(),
                             {"fac_no",   "fac_lg",   "fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",  "fac_ad2",
                              "fac_ad3",  "fac_cp",   "fac_vil",  "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4",
                              "fac_frn",  "fac_cdat", "fac_fdat", "fac_datc", "fac_datf", "fac_ad1c", "fac_ad2c",
                              "fac_ad3c", "fac_cpc",  "fac_vilc", "fac_nic",  "fac_depd", "fac_depa", "fac_cpt"}};
    return l;
}

// Carries the article and the quantity but none of the price fields fac_pa, fac_px and fac_pv.
// fac_depa and fac_depd are repeated on each line as well as in the header.
const FieldList& siteTransferLineFields() {
    static const FieldList l{data::documentLineTable(),
                             {"fac_no", "fac_lg", "fac_art", "fac_cok", "fac_lib", "fac_libs", "fac_qtel", "fac_cde",
                              "fac_dat", "fac_memo", "fac_depa", "fac_depd"}};
    return l;
}

// The first call also builds documentHeaderFields if need be. The result is a copy, so the two
// further fields don't appear in the shared list.
const FieldList& siteDocumentHeaderFields() {
    static const FieldList l = extended(documentHeaderFields(), {"fac_blint", "fac_dep"});
    return l;
}

// Adds five fields to the 28 of the plain line list, 33 in all. One of them, fac_cp, is already in
// the header list, but each table has its own column.
const FieldList& siteDocumentLineFields() {
    static const FieldList l =
        extended(documentLineFields(), {"fac_cp", "ref_edt", "fac_dep", "fac_refstk", "fac_colstk"});
    return l;
}

// Leaves out ref_art and col_art, so an update with this list can't change an article's key, and
// stk1_art to stk3_art, so the target keeps its own values there. For the same reason it can't
// create articles by itself: siteArticleFields puts the key back.
const FieldList& pushedArticleFields() {
    static const FieldList l = [] {
        FieldList f{QStringLiteral("strarticle"),
                    {"frn_art", "fam_art",  "sfam_art", "lib_art", "sup_art", "tva_art", "tax_art",  "uni_art",
                     "fac_art", "drt_art",  "rem_art",  "cpt_art", "cpte_art", "dpr_art", "pri_art", "dpr_eur",
                     "pri_eur", "mtk_art",  "ori_art",  "esa_art", "esb_art", "fou_art", "art_chg",  "ref_new",
                     "col_new", "ref_stk",  "col_stk",  "rad_art", "pau_art", "cpa_art", "rempa_art", "annee_art",
                     "h_art",   "l_art",    "e_art",    "stk_art", "img_art", "inv_art", "ori2_art"}};
        f.fields << numbered("ta", "_art") << numbered("ta", "_eur") << "memo_art";
        return f;
    }();
    return l;
}

// Adds the key, the three stock fields and version to the 80 pushed fields, 86 in all. The lists
// are simply appended, without the check for repeats that extended() makes, so a field added to
// pushedArticleFields must not be one of those named here.
const FieldList& siteArticleFields() {
    static const FieldList l = [] {
        FieldList f{QStringLiteral("strarticle"), {"ref_art", "col_art", "stk1_art", "stk2_art", "stk3_art"}};
        f.fields << pushedArticleFields().fields;
        f.fields << "version";
        return f;
    }();
    return l;
}

// ref_stk and col_stk are also column names in strarticle. Here they belong to the movement's own
// row, so the table name must stay with the list.
const FieldList& siteMovementFields() {
    static const FieldList l{QStringLiteral("strmvtstk"),
                             {"ref_stk", "col_stk", "eta_stk", "qte_stk", "pri_stk", "com_stk", "dat_stk", "tri_stk",
                              "memo_stk", "dep_stk", "trs_stk", "fou_stk", "nom_stk"}};
    return l;
}

// Unlike pushedArticleFields, it includes the code fou_cod, so the same list serves to add a
// supplier and to change one.
const FieldList& pushedSupplierFields() {
    static const FieldList l{QStringLiteral("strfournis"),
                             {"fou_cod", "fou_nom", "fou_resp", "fou_ad1", "fou_ad2", "fou_ad3", "fou_cp", "fou_vil",
                              "fou_fax", "fou_tel", "fou_fax2", "fou_tel2", "fou_mail", "fou_clt", "fou_memo",
                              "fou_port", "fou_reglt"}};
    return l;
}

// Each entry gives a table with its fields, then the fields that identify a row. The key fields
// also stand in the field list, so a new row arrives with its key. strprostat needs both stat_num
// and stat_cod to match; the other tables have a key of one field.
const std::vector<KeyedList>& pushedParameterTables() {
    static const std::vector<KeyedList> l{
        {{"strparrep", {"rep_cod", "rep_nom"}}, {"rep_cod"}},
        {{"strparafm", {"num_fam", "nom_fam"}}, {"num_fam"}},
        {{"strparasf", {"num_sfam", "nom_sfam"}}, {"num_sfam"}},
        {{"strparcfm", {"fam_clt", "fam_lib"}}, {"fam_clt"}},
        {{"strparcsf", {"sfam_clt", "sfam_lib"}}, {"sfam_clt"}},
        {{"strparrgt", {"cde_rglt", "lib_rglt", "a", "b", "c"}}, {"cde_rglt"}},
        {{"strpartype", {"num_type", "nom_type"}}, {"num_type"}},
        {{"strprostat", {"stat_num", "stat_cod", "stat_lib"}}, {"stat_num", "stat_cod"}},
    };
    return l;
}

// Works on a copy and keeps the table name, with the original fields first. Case is ignored as
// SQLite does for column names, and the test looks at the growing result: adding "fac_dep" and
// "FAC_DEP" to a list without either gives a single new field.
FieldList extended(const FieldList& list, const QStringList& further) {
    FieldList out = list;
    for (const QString& f : further)
        if (!out.fields.contains(f, Qt::CaseInsensitive)) out.fields << f;
    return out;
}

} // namespace exchange
