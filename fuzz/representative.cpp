// A representative's files as head office receives them, or head office's
// copies as his workstation receives them: the first byte says which file
// the rest of the input is (his main database, his quotes, head office's
// order file or main database for him). His customers, articles and quotes
// are integrated into a fresh head-office data folder; head office's copies
// replace a fresh workstation's files. Every row is checked against its sum
// first.
#include "common.h"
#include "exchange/representatives.h"

using namespace exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzing::Scratch& s = fuzzing::scratch();
    const QByteArray rest = fuzzing::bytesOf(data + 1, size - 1);
    const int which = data[0] & 3;
    if (which < 2) {
        const QString rep = s.root.path() + "/rep/";
        s.fresh(s.data, {"zendaro.mdb", "devis.mdb"});
        s.fresh(rep, {"zendaro.mdb", "devis.mdb"});
        fuzzing::Scratch::write(rep + (which ? "devis.mdb" : "zendaro.mdb"), rest);
        fuzzing::reported([&] {
            db::DatabasePtr d = openIntegration(rep, s.data, QStringLiteral("zendaro.mdb"));
            (void)representativeRows(*d, QStringLiteral("strclient"));
            createCustomers(*d, customersToCreate(*d));
            createArticles(*d, articlesToCreate(*d));
        });
        // Twice: the second run finds what the first left in his file.
        for (int run = 0; run < 2; ++run) fuzzing::reported([&] { integrateQuotes(rep, s.data); });
        return 0;
    }
    // His workstation: its data folder, head office's four copies in his
    // update folder, one of them the input.
    const Representative& r = *representativeOf(representatives().front().workstation);
    const QString update = os::nativePath(r.updateFolder);
    s.fresh(s.data, kUpdateFiles);
    s.fresh(update, kUpdateFiles);
    fuzzing::Scratch::write(update + "/" + (which == 2 ? "commande.mdb" : "zendaro.mdb"), rest);
    fuzzing::reported([&] { importHeadOfficeCopies(s.data, r); });
    return 0;
}
