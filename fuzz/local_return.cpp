// The local invoice file of a workstation returned to the data folder: the
// plan shown first, then the return, into a fresh data folder.
#include "common.h"
#include "data/localfolder.h"
#include "exchange/localcopy.h"
#include "shell/edition.h"

using namespace exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Scratch& s = fuzzing::scratch();
    s.fresh(s.data, {"zendaro.mdb", "vente.mdb"});
    const QString local = data::localFilePath(QStringLiteral("vente.mdb"));
    QDir().mkpath(QFileInfo(local).absolutePath());
    QFile::remove(local);
    fuzzing::Scratch::write(local, fuzzing::bytesOf(data, size));
    const shell::ExchangeEdition& edition = shell::editionOf(QStringLiteral("XA")).exchanges;
    ReturnPlan plan;
    fuzzing::reported([&] { plan = planReturn(s.data, edition); });
    fuzzing::reported([&] { returnLocalDocuments(s.data, edition); });
    // The documents held back, sent under the data folder's next numbers.
    for (const QString& no : plan.clashes.mid(0, 3))
        fuzzing::reported([&] { (void)resendUnderServerNumber(s.data, edition, no); });
    return 0;
}
