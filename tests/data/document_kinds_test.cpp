#include "data/document_kinds.h"

#include <gtest/gtest.h>

using documents::Kind;

// Every kind reads back from the code stored for it, and the codes are the
// ones the files and the print hand-offs have always held.
TEST(DocumentKinds, EachKindHasItsStoredCode) {
    const struct {
        Kind kind;
        const char* code;
    } cases[] = {{Kind::CDE, "CDE"}, {Kind::DEV, "DEV"}, {Kind::CSG, "CSG"}, {Kind::BLV, "BLV"},
                 {Kind::FAC, "FAC"}, {Kind::FAH, "FAH"}, {Kind::APO, "APO"}, {Kind::CDF, "CDF"},
                 {Kind::FBL, "FBL"}, {Kind::BCG, "BCG"}};
    for (const auto& c : cases) {
        EXPECT_EQ(documents::kindCode(c.kind), c.code);
        EXPECT_EQ(documents::kindFromCode(c.code), c.kind) << c.code;
    }
}

// A code that names no kind (another case, a blank, a source such as "HIS")
// is no kind, and no kind stores nothing.
TEST(DocumentKinds, UnknownCodesAreOther) {
    for (const char* code : {"", "fac", "FAC ", "HIS", "NON", "BON"})
        EXPECT_EQ(documents::kindFromCode(code), Kind::Other) << code;
    EXPECT_EQ(documents::kindCode(Kind::Other), "");
}

TEST(DocumentKinds, PrintOnlyAndSupplierKinds) {
    EXPECT_TRUE(documents::isPrintOnlyKind(Kind::FBL));
    EXPECT_TRUE(documents::isPrintOnlyKind(Kind::BCG));
    EXPECT_FALSE(documents::isPrintOnlyKind(Kind::FAC));
    EXPECT_FALSE(documents::isPrintOnlyKind(Kind::CSG));
    EXPECT_TRUE(documents::isSupplierKind(Kind::CDF));
    EXPECT_FALSE(documents::isSupplierKind(Kind::CDE));
}
