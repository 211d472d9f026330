// One field of an import file given to each of the value readers.
#include "common.h"
#include "masters/imports/import_rules.h"

using namespace masters::imports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString field = os::fromWindows1252(fuzzing::bytesOf(data, size));
    (void)purchasePrice(field);
    (void)typeCodeText(field);
    (void)trimSpaces(field);
    return 0;
}
