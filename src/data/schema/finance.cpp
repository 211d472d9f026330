#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

QStringList billOfExchangeFiles() {
    // Every document file a print form opens holds the bills of exchange of
    // its documents; the invoices' file vente.mdb is the one the bill screens
    // work on. veldrin.mdb is the deposit-note file of one edition.
    return {QStringLiteral("vente.mdb"),   QStringLiteral("bonliv.mdb"),
            QStringLiteral("devis.mdb"),   QStringLiteral("commande.mdb"),
            QStringLiteral("bons.mdb"),    QStringLiteral("veldrin.mdb"),
            QStringLiteral("historic.mdb"), QStringLiteral("histovte.mdb")};
}

void declareFinanceTables(Catalogue& c) {
    // Bill of exchange: one row per invoice paid by bill, keyed by the
    // invoice number. One definition, applied to every document file.
    c.table(billOfExchangeFiles(), QStringLiteral("strtraite"))
        .text("trt_fact", 6)
        .text("trt_cde", 6)
        .text("trt_edit", 1)      // "N" to handle, "O" paper bill printed, "X" remitted
        .text("trt_cpt", 1)       // "A" remitted and not posted, "N" not to post
        .currency("trt_ttc")      // amount to pay, euros
        .text("trt_date", 10)
        .text("trt_ech", 10)
        .text("trt_nom", 30)
        .text("trt_ad1", 25)
        .text("trt_ad2", 25)
        .text("trt_ad3", 25)
        .text("trt_cp", 5)
        .text("trt_vil", 25)
        .text("trt_lcr", 1)       // "L" magnetic bill, "T" paper bill
        .text("trt_bque", 5)
        .text("trt_guic", 5)
        .text("trt_ncpt", 11)
        .text("trt_rib", 2)
        .text("trt_dom", 25)
        .text("trt_mon", 3)       // currency; "OK" while marked on the remittance screen
        .currency("trt_tot")      // total of the remittance, in cents
        .text("trt_ref", 6)       // remittance reference
        .text("trt_jal", 2)       // journal of the bank of the remittance
        .key({"trt_fact"});

    // Lines of the last bank remittance file read on this workstation, cut at
    // fixed columns: work table of the workstation's local folder. One table
    // holds the columns of both file kinds (bills of exchange and debits).
    c.file("lcr.mdb", Location::Local);
    c.table("lcr.mdb", "strlcr")
        .longInt("lcr_id")           // order of the lines in the file
        .text("lcr0", 12)
        .text("lcr123", 30)
        .text("lcr4", 24)
        .text("lcr5", 24)
        .text("lcr6", 3)
        .text("lcr7", 5)
        .text("lcr8", 5)
        .text("lcr9", 11)
        .text("lcr10", 16)
        .text("lcr12345", 46)
        .text("lcra", 18)
        .text("lcrb", 8)
        .text("lcrc", 31)
        .text("lcrd", 6)
        .key({"lcr_id"});
}

} // namespace data
