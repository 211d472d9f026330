/*
 * Checks the CSV export of articles, first the quoting, path and message helpers alone, then a
 * whole file written from the test database. The written file is compared byte by byte, so
 * separators, line ends and encoding are all part of the check.
 */
#include "art_testdata.h"

#include "masters/articles/art_export.h"
#include "platform/os/os.h"

#include <QFile>

using namespace masters::articles;

namespace {

// A comma, a double quote or a line break calls for quotes; a semicolon does not, since the comma
// separates the columns.
TEST(ArticleExport, ValuesAreQuotedOnlyWhenTheyWouldShiftTheColumns) {
    const std::pair<QString, QString> cases[] = {
        {"ABC", "ABC"},
        {"", ""},
        {"Vis, écrou", "\"Vis, écrou\""},
        {"Pouce 2\"", "\"Pouce 2\"\"\""},
        {"deux\r\nlignes", "\"deux\r\nlignes\""},
        {"a;b", "a;b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(csvValue(in), out) << in.toStdString();
    EXPECT_EQ(csvLine({"A1", "", "010", "020"}), "A1,,010,020");
    EXPECT_EQ(articleExportPath("/data/", QDate(2024, 1, 31)), "/data/Article_20240131.csv");
    EXPECT_EQ(exportDoneMessage("/data/x.csv"), "FICHIER /data/x.csvTERMINE");
}

class ArticleExportFile : public art_test::ArticleFixture {};

TEST_F(ArticleExportFile, HeadingThenOneLinePerArticleInTheListOrder) {
    addArticle("B2", "000", "Vis, écrou", {{"fam_art", "010"}, {"sfam_art", "001"}});
    addArticle("A1", "000", QVariant(), {{"fam_art", "020"}, {"sfam_art", "002"}});
    const QString path = dataDir() + "Article_20240131.csv";
    // An earlier export of the same day is replaced.
    os::writeOneLine(path, "ancien");
    const ExportResult r = writeArticleExport(all(" order by ref_art desc"), path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.articles, 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The é is one byte, E9. The literal is split after it because the c of "crou" would otherwise
    // be read as another hexadecimal digit.
    const QByteArray expected = "Code,Libelle,Famille,Sous_famille\r\n"
                                "B2,\"Vis, \xE9" "crou\",010,001\r\n"
                                "A1,,020,002\r\n";
    EXPECT_EQ(f.readAll(), expected);
}

} // namespace
