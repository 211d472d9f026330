// A site's exchange database (extract.mdb) as head office receives it, into
// fresh head-office and site folders: the month end's integration in one
// transaction (customers, prospects, the site's articles, the three kinds of
// documents, every row checked against its sum first), the customers'
// exchange alone, the stock movements taken and posted (the site's journal
// holding the movements the file names as still pending), the invoices
// alone, and the file made anew when damaged.
#include "common.h"
#include "exchange/sites.h"

using namespace exchange::sites;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Scratch& s = fuzzing::scratch();
    const QString site = s.root.path() + "/site/";
    const QStringList files{"zendaro.mdb", "stocks.mdb", "vente.mdb", "bonliv.mdb", "bontrs.mdb"};
    s.fresh(s.data, files);
    s.fresh(site, files);
    fuzzing::Scratch::write(site + "extract.mdb", fuzzing::bytesOf(data, size));
    fuzzing::reported([&] { integrateMonthEnd(s.data, site); });
    fuzzing::reported([&] { integrateCustomersAndProspects(s.data, site); });
    // The site's journal holds the movements the file says it sent, pending.
    fuzzing::reported([&] {
        db::DatabasePtr stocks = db::Database::open(site + "stocks.mdb");
        stocks->attach(site + "extract.mdb", "x");
        stocks->execute("INSERT OR IGNORE INTO strmvtstk (rowid, ref_stk, col_stk, eta_stk, qte_stk, pri_stk, tri_stk, dep_stk, "
                        "trs_stk) SELECT mvt_site, ref_stk, col_stk, eta_stk, qte_stk, pri_stk, tri_stk, dep_stk, 'N' "
                        "FROM x.strmvtstk WHERE typeof(mvt_site) = 'integer' LIMIT 50");
    });
    fuzzing::reported([&] { integrateSiteMovements(s.data, site); });
    fuzzing::reported([&] { postTransferredMovements(s.data); });
    // The invoices alone, as the month end's benchmark takes them.
    fuzzing::reported([&] { integrateDocuments(s.data, site, DocumentKind::Invoices); });
    fuzzing::reported([&] { (void)renewDamagedExchange(site); });
    return 0;
}
