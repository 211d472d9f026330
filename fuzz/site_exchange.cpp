// A site's exchange database (extract.mdb) as head office receives it: its
// customers, prospects and the three kinds of documents integrated into a
// fresh head-office data folder.
#include "common.h"
#include "exchange/sites.h"

using namespace exchange::sites;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Scratch& s = fuzzing::scratch();
    const QString site = s.root.path() + "/site/";
    const QStringList files{"zendaro.mdb", "stocks.mdb", "vente.mdb", "bonliv.mdb", "bontrs.mdb"};
    s.fresh(s.data, files);
    s.fresh(site, {"zendaro.mdb", "vente.mdb", "bonliv.mdb", "bontrs.mdb"});
    fuzzing::Scratch::write(site + "extract.mdb", fuzzing::bytesOf(data, size));
    fuzzing::reported([&] { integrateCustomers(s.data, site); });
    fuzzing::reported([&] { integrateProspects(s.data, site); });
    for (DocumentKind kind : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        fuzzing::reported([&] { integrateDocuments(s.data, site, kind); });
    return 0;
}
