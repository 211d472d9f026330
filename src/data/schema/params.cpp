#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

namespace {

std::vector<StartingRow> parameterRows() {
    std::vector<StartingRow> rows;
    const auto row = [&](const QString& table, const QStringList& fields, const QVariantList& values, int keyFields) {
        rows.push_back({QStringLiteral("zendaro.mdb"), table, fields, values, keyFields});
    };
    // Invoicing parameters: the VAT codes of the document lines and the
    // accounts of the accounting transfer. The parameter screen changes these
    // rows in place but never adds one, so every code its readers use is
    // here when the folder is made.
    struct Fac { const char* code; const char* label; const char* account; double max; double rate; };
    const Fac fac[] = {
        {"1", "TVA taux réduit 5,5 %", "445710100", 0, 5.5},
        {"2", "TVA taux normal 20 %", "445710200", 0, 20},
        {"3", "TVA taux intermédiaire 10 %", "445710300", 0, 10},
        {"6", "Majoration", "471000000", 0, 0},
        {"8", "Participation", "471000000", 0, 0},
        {"9", "Divers", "471000000", 0, 0},
        {"A", "Exonération", "471000000", 0, 0},
        {"B", "Port", "708500000", 0, 0},
        {"C", "TVA sur port", "445710200", 0, 20},
        {"D", "Escompte", "665000000", 0, 0},
    };
    for (const Fac& f : fac)
        row("strparfac", {"par1_cde", "par1_lib", "par1_cpt", "par1_max", "par1_tx"},
            {QString::fromUtf8(f.code), QString::fromUtf8(f.label), QString::fromUtf8(f.account), f.max, f.rate}, 1);

    // Payment terms: "01" is the payment mode of a new customer.
    row("strparrgt", {"cde_rglt", "lib_rglt", "a", "b", "c"}, {"01", QStringLiteral("Comptant à réception"), 0, 0, 0}, 1);
    row("strparrgt", {"cde_rglt", "lib_rglt", "a", "b", "c"}, {"02", QStringLiteral("30 jours fin de mois"), 1, 1, 0}, 1);
    row("strparrgt", {"cde_rglt", "lib_rglt", "a", "b", "c"}, {"03", QStringLiteral("Chèque à 30 jours"), 0, 1, 0}, 1);

    row("strmonnaie", {"mon_cle", "mon_lib", "mon_euro"}, {"EUR", QStringLiteral("Euro"), 1}, 1);

    // The codes a new customer or article carries before the user chooses.
    row("strparcfm", {"fam_clt", "fam_lib"}, {"000", QStringLiteral("Divers")}, 1);
    row("strparcsf", {"sfam_clt", "sfam_lib"}, {"000", QStringLiteral("Divers")}, 1);
    row("strparafm", {"num_fam", "nom_fam"}, {"000", QStringLiteral("Divers")}, 1);
    row("strparasf", {"num_sfam", "nom_sfam"}, {"000", QStringLiteral("Divers")}, 1);
    row("strparassf", {"num_ssfam", "nom_ssfam", "retro_typ", "retro_col", "retro_litre"},
        {"000", QStringLiteral("Divers"), "M", 0, 0}, 1);
    row("strparrep", {"rep_cod", "rep_nom"}, {"00", QStringLiteral("Aucun")}, 1);
    row("strparcomm", {"comm_cod", "comm_nom"}, {"00", QStringLiteral("Aucun")}, 1);
    row("strparrem", {"rem_art", "rem_clt", "rem_rem", "rem_lib"}, {"0", "0", 0, QStringLiteral("Sans remise")}, 2);
    row("strparrempa", {"rempa_art", "rempa_clt", "rempa_rem", "rempa_lib"}, {"00", "0", 0, QStringLiteral("Sans remise")}, 2);
    row("strparuni", {"uni_cod", "uni_nom"}, {"U", QStringLiteral("Unité")}, 1);
    return rows;
}

} // namespace

void declareParamsTables(Catalogue& c) {
    const QString f = QStringLiteral("zendaro.mdb");

    // 01 customer families
    c.table(f, "strparcfm").text("fam_clt", 3).text("fam_lib", 30).key({"fam_clt"}).index("indcfm", {"fam_clt"});
    // 02 customer sub-families (sectors in the VK edition)
    c.table(f, "strparcsf").text("sfam_clt", 3).text("sfam_lib", 30).key({"sfam_clt"}).index("indcsf", {"sfam_clt"});
    // 03 article families
    c.table(f, "strparafm").text("num_fam", 3).text("nom_fam", 30).key({"num_fam"}).index("indafm", {"num_fam"});
    // 04 article sub-families (brands in the VK edition)
    c.table(f, "strparasf").text("num_sfam", 3).text("nom_sfam", 30).key({"num_sfam"}).index("indasf", {"num_sfam"});
    // 05 article sub-sub-families with their retrocession rule (GV)
    c.table(f, "strparassf")
        .text("num_ssfam", 3)
        .text("nom_ssfam", 30)
        .text("retro_typ", 1, "")   // "" = no mode chosen yet
        .dbl("retro_col", 0)
        .dbl("retro_litre", 0)
        .key({"num_ssfam"})
        .index("indasf", {"num_ssfam"});
    // 05 salespeople (QM)
    c.table(f, "strparcomm").text("comm_cod", 10).text("comm_nom", 30).key({"comm_cod"}).index("indcomm", {"comm_cod"});
    // 06 representatives
    c.table(f, "strparrep").text("rep_cod", 2).text("rep_nom", 30).key({"rep_cod"}).index("indrep", {"rep_cod"});
    // 07 carriers
    c.table(f, "strpartrs").text("trs_cod", 3).text("trs_nom", 30).key({"trs_cod"});
    // 08 payment modes and their due-date rule
    c.table(f, "strparrgt")
        .text("cde_rglt", 2)
        .text("lib_rglt", 30)
        .dbl("a", 0)
        .dbl("b", 0)
        .dbl("c", 0)
        .key({"cde_rglt"});
    // 09 invoicing parameters: VAT codes and accounts
    c.table(f, "strparfac")
        .text("par1_cde", 1)
        .text("par1_lib", 30)
        .text("par1_cpt", 20)
        .currency("par1_max", 0)
        .dbl("par1_tx", 0)
        .key({"par1_cde"});
    // 10 special prices of one article for one customer
    c.table(f, "strtarspe")
        .text("tar_clt", 6)
        .text("tar_nom", 50)
        .text("tar_ref", 30)
        .text("tar_col", 10)
        .text("tar_lib", 30)
        .dbl("tar_pvt", 0)
        .text("tar_maj", 1)
        .key({"tar_clt", "tar_ref", "tar_col"});
    // 11 billing units
    c.table(f, "strparuni").text("uni_cod", 1).text("uni_nom", 8).key({"uni_cod"});
    // 12 cross discounts
    c.table(f, "strparrem")
        .text("rem_art", 10)
        .text("rem_clt", 10)
        .dbl("rem_rem", 0)
        .text("rem_lib", 30)
        .key({"rem_art", "rem_clt"});
    // 13 cross discounts of the car-parts range (VK)
    c.table(f, "strparrempa")
        .text("rempa_art", 10)
        .text("rempa_clt", 10)
        .dbl("rempa_rem", 0)
        .text("rempa_lib", 30)
        .key({"rempa_art", "rempa_clt"});
    // 14 car-parts article types (VK)
    c.table(f, "strpartype").text("num_type", 3).text("nom_type", 30).key({"num_type"});
    // 15 dealer types (VK)
    c.table(f, "strtypconc").text("typ_code", 3).text("typ_type", 3).text("typ_lib", 30).key({"typ_code"});
    // 16 dealer catalogue keys (VK)
    c.table(f, "strcleconc").text("cle_ref", 30).text("cle_code", 10).text("cle_lib", 30).key({"cle_ref", "cle_code"});
    // 17 currencies
    c.table(f, "strmonnaie").text("mon_cle", 3).text("mon_lib", 20).longInt("mon_euro", 1).key({"mon_cle"});

    c.seed(f, parameterRows());
}

} // namespace data
