// A remittance file read back from the disk to be corrected and rewritten.
#include "common.h"
#include "finance/bills/bankfile.h"

using namespace finance;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Scratch& s = fuzzing::scratch();
    const QString path = s.app + "remise.txt";
    // Every input reuses this path; the write truncates, so nothing of a longer earlier input
    // remains.
    fuzzing::Scratch::write(path, fuzzing::bytesOf(data, size));
    fuzzing::reported([&] {
        const QStringList lines = readBankFile(path);
        (void)bankFileHoldsRemittance(path);
        // Both kinds cut the same lines, whatever their layout; a db::RuntimeError in the VK round
        // ends the step before GV.
        for (BankFileKind kind : {BankFileKind::VK, BankFileKind::GV}) {
            const std::vector<RemittanceLine> rows = cutFile(kind, lines);
            (void)fileHoldsRemittance(kind, lines, "31/01/2025", "REM0001");
            // VK also takes the row count, zero-padded to at least three digits: 7 rows give
            // "007", 1000 give "1000".
            if (kind == BankFileKind::VK) {
                (void)rewriteVK(rows, QStringLiteral("%1").arg(rows.size(), 3, 10, QLatin1Char('0')));
            } else {
                (void)rewriteGV(rows);
            }
        }
    });
    return 0;
}
