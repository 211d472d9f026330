// A representative's files as head office receives them: the first byte says
// which of his two files the rest of the input is (main database or quotes);
// his customers, articles and quotes are integrated into a fresh head-office
// data folder.
#include "common.h"
#include "exchange/representatives.h"

using namespace exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzing::Scratch& s = fuzzing::scratch();
    const QString rep = s.root.path() + "/rep/";
    s.fresh(s.data, {"zendaro.mdb", "devis.mdb"});
    s.fresh(rep, {"zendaro.mdb", "devis.mdb"});
    const QString file = (data[0] & 1) ? QStringLiteral("devis.mdb") : QStringLiteral("zendaro.mdb");
    fuzzing::Scratch::write(rep + file, fuzzing::bytesOf(data + 1, size - 1));
    fuzzing::reported([&] {
        db::DatabasePtr d = openIntegration(rep, s.data, QStringLiteral("zendaro.mdb"));
        (void)representativeRows(*d, QStringLiteral("strclient"));
        createCustomers(*d, customersToCreate(*d));
        createArticles(*d, articlesToCreate(*d));
    });
    fuzzing::reported([&] { integrateQuotes(rep, s.data); });
    return 0;
}
