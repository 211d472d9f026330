// One field of an import file given to each of the value readers.
#include "common.h"
#include "imports/import_rules.h"
#include "platform/vb/vb.h"

using namespace masters::imports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString field = os::fromWindows1252(fuzzing::bytesOf(data, size));
    if (const std::optional<double> p = purchasePrice(field)) (void)priceRefusal("le prix d'achat", *p, field);
    double v = 0;
    if (vb::TryCDbl(field, v)) {
        (void)priceRefusal("le prix de vente", v, field);
        (void)quantityRefusal(v, field);
    }
    (void)typeCodeText(field);
    (void)trimSpaces(field);
    return 0;
}
