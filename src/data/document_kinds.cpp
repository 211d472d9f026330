#include "data/document_kinds.h"

namespace documents {

namespace {
// The stored code of each kind, in the order of the enumeration.
constexpr const char* kCodes[] = {"CDE", "DEV", "CSG", "BLV", "FAC", "FAH", "APO", "CDF", "FBL", "BCG", ""};
} // namespace

Kind kindFromCode(const QString& code) {
    for (int i = 0; i < int(Kind::Other); ++i)
        if (code == QLatin1String(kCodes[i])) return Kind(i);
    return Kind::Other;
}

QString kindCode(Kind k) { return QString::fromLatin1(kCodes[int(k)]); }

} // namespace documents
