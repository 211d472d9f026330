#include "data/document_kinds.h"
#include "support/sources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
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

// ---------------------------------------------------------------- the codes in the sources

namespace {

// The code of one of the four main kinds written as a literal in a line of
// code (what follows "//" aside).
bool writesKindCode(const QString& line) {
    static const QRegularExpression code(QStringLiteral(R"re("(?:FAC|BLV|CDE|DEV)")re"));
    return code.match(testsupport::withoutComment(line)).hasMatch();
}

} // namespace

TEST(DocumentKindCodes, RecognisedInALine) {
    const struct {
        const char* line;
        bool writes;
    } cases[] = {
        {R"(if (kind == QLatin1String("FAC")) x();)", true},
        {R"(t.byKind = {{QStringLiteral("BLV"), QStringLiteral("bonliv.mdb")}};)", true},
        {R"({"mnu2_fac_dev_ges", {}, "XA_facges", "DEV"},)", true},
        {R"(gl_typ_doc = "CDE";)", true},
        {R"(if (kind == documents::Kind::FAC) x();)", false},
        {R"(title = QStringLiteral("FACTURE N° ");)", false},
        {R"(x = 1;   // an invoice ("FAC") of the current file)", false},
        {R"(p.printSource = QStringLiteral("CDEF");)", false},
        {R"(r.kind = Kind::FAH; r.source = QStringLiteral("HIS");)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(writesKindCode(QString::fromUtf8(c.line)), c.writes) << c.line;
}

// Code names the kinds by documents::Kind; their codes are written only in
// the data layer's one mapping (kindCode / kindFromCode), and in the few
// lines below where the same letters are not a kind.
TEST(DocumentKindCodes, WrittenOnlyInTheDataLayer) {
    const QString root = testsupport::sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    const struct {
        const char* file;
        const char* line;   // a line of that file holding this text
    } allowed[] = {
        // The sources of a print range, as the print globals hold them
        // (gl_src_edt): "FAC" the current file, "CDE" the orders' file.
        {"src/shell/requests.h", "inline const QString kSourceCurrent = "},
        {"src/shell/requests.h", "inline const QString kSourceOrders = "},
    };
    QStringList found;
    testsupport::forEachSource(root, {"*.cpp", "*.h"}, [&](const QString& rel, const QString& text) {
        if (rel.startsWith(QLatin1String("src/data/"))) return;
        const QStringList lines = text.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (!writesKindCode(lines[i])) continue;
            bool allowedLine = false;
            for (const auto& a : allowed)
                allowedLine = allowedLine || (rel == QLatin1String(a.file) && lines[i].contains(QLatin1String(a.line)));
            if (!allowedLine) found << rel + ":" + QString::number(i + 1) + ": " + lines[i].trimmed();
        }
    });
    EXPECT_TRUE(found.isEmpty()) << "document kinds written as their codes outside the data layer (use documents::Kind, "
                                    "and documents::kindCode where a code goes out):\n"
                                 << found.join('\n').toStdString();
}
