// The article import's rules: the two kinds of file, the load into the work
// database, the coherence checks, the article creation with its stock and
// the purchase-price update.
#include "imports/import_rules.h"

#include "platform/os/os.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <gtest/gtest.h>

using namespace masters::imports;
using testing_support::addRow;

namespace {

// The rows of the work table in the order the integration walks them.
std::vector<VkRow> vkRows(db::Database& work) {
    // Copies each row out of the callback, so that a test can pick rows by position once the walk
    // is over. That position follows the walk of forEachVkRow, not the order of the lines in the
    // loaded file.
    std::vector<VkRow> rows;
    forEachVkRow(work, [&](const VkRow& r) { rows.push_back(r); });
    return rows;
}

QByteArray cp1252(const QString& s) { return os::toWindows1252(s); }
// `s` in UTF-16 after the byte order mark `bom`, big-endian or little-endian.
QByteArray utf16(const char* bom, const QString& s, bool bigEndian) {
    // The length 2 is given outright: the mark is raw bytes, not text to be measured up to a
    // terminating zero.
    QByteArray out(bom, 2);
    for (QChar c : s) {
        // One UTF-16 unit gives two bytes: é is U+00E9, so hi is 00 and lo is E9; € is U+20AC, so
        // 20 and AC.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
        // QByteArray{1, hi} is one byte of value hi. Building it by count keeps a zero byte, which
        // half the bytes of plain Latin text are here; a C string would stop at it.
        out += bigEndian ? QByteArray{1, hi} + lo : QByteArray{1, lo} + hi;
    }
    return out;
}

// A VK data line of twelve fields, each followed by ";".
QString vkLine(const QString& ref, const QString& label, const QString& pv, const QString& pa, const QString& qte,
               const QString& refStk = QString(), const QString& oe = QStringLiteral("OE1"),
               const QString& type = QStringLiteral("5")) {
    // The parameters do not follow the order of the file: oe is third in the line, before the two
    // prices, and type is tenth. The join puts eleven separators between the twelve fields and the
    // last ";" closes the twelfth, an end that the load checks on a full line.
    return QStringList{ref, label, oe, pv, pa, qte, "7071", "607123456", "radiateur", type, "R1", refStk}.join(";") +
           ";";
}
// The heading has the same twelve fields and closing ";" as a data line, because the reader checks
// its label as well, although it makes no row of it.
const QString kHeading = QStringLiteral("ref;libelle;oe;pv;pa;qte;cptv;cpta;type;code;remise;refstk;");

} // namespace

// The first cases mix CR LF, a lone CR and a lone LF in one file. A line end at the very end opens
// no further line, whereas an empty line in the middle is kept, so "a\n\nb" gives three lines and
// no bytes give none.
TEST(ImportFile, AnyLineEndAndCharacterSet) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {cp1252("a;b\r\nc\rd\ne\r\n"), {"a;b", "c", "d", "e"}},
        {cp1252("a\r\nlast"), {"a", "last"}},
        {QByteArray("unix;1\nunix;2\n"), {"unix;1", "unix;2"}},
        {QByteArray("a\n\nb"), {"a", "", "b"}},
        {QByteArray(), {}},
        // Windows-1252, the default: é à (not valid UTF-8).
        {QByteArray("d\xe9j\xe0"), {QStringLiteral("déjà")}},
        // UTF-8 with its byte order mark, and without.
        {QByteArray("\xef\xbb\xbf" "Caf\xc3\xa9;\xe2\x82\xac\r\n"), {QStringLiteral("Café;€")}},
        {QByteArray("Caf\xc3\xa9;5\n"), {QStringLiteral("Café;5")}},
        // Windows-1252 that happens to hold an ASCII-only line and a € (0x80).
        {QByteArray("prix;\x80\r\n"), {QStringLiteral("prix;€")}},
        // UTF-16 with its byte order mark (a spreadsheet's "Unicode" CSV), either byte order.
        {utf16("\xff\xfe", QStringLiteral("Café;5\r\nR2;€\r\n"), false), {QStringLiteral("Café;5"), QStringLiteral("R2;€")}},
        {utf16("\xfe\xff", QStringLiteral("Café;5\r\n"), true), {QStringLiteral("Café;5")}},
    };
    // The bytes are shown in hexadecimal on failure, since several cases hold bytes that a console
    // would not print as they are.
    for (const Case& c : cases) EXPECT_EQ(importFileLines(c.bytes), c.lines) << c.bytes.toHex().constData();
    // Only spaces are trimmed, and only at the ends. The tab stops the trimming on the right, so
    // the space before it stays, as do the spaces around the ";".
    EXPECT_EQ(trimSpaces("  a ; b \t "), "a ; b \t");
    // The same content, whatever its line ends or character set, is known as such.
    EXPECT_EQ(contentSignature("R1;Caf\xe9;\r\n"), contentSignature("\xef\xbb\xbfR1;Caf\xc3\xa9;\n"));
    // One more character in a field makes another content, so a corrected file is not mistaken for
    // the one it replaces.
    EXPECT_NE(contentSignature("R1;Cafe;\r\n"), contentSignature("R1;Cafe;2\r\n"));
}

TEST(ImportFile, AFileWithoutDataOrSeparatorIsRefusedWhole) {
    EXPECT_EQ(fileRefusal({}, "c:\\import\\vide.csv"),
              "Le fichier c:\\import\\vide.csv ne contient aucune ligne de données après sa ligne de titre : rien n'a "
              "été chargé.");
    // A line made of spaces alone does not count as data, so this file is refused like one that
    // stops after its heading. The next check shows that a single real line is enough.
    EXPECT_FALSE(fileRefusal({kHeading, "  "}, "t.csv").isEmpty());
    EXPECT_TRUE(fileRefusal({kHeading, "R1;Lib;"}, "t.csv").isEmpty());
    // A comma-separated file: told so, not taken for a missing label.
    const QString comma = fileRefusal({"ref,libelle,pv", "R1,Radiateur,12"}, "c.csv");
    EXPECT_TRUE(comma.contains("n'utilise pas le point-virgule (;) comme séparateur")) << comma.toStdString();
}

// The limits are 0 to 999 999 999,99 for the two prices and -9 999 999 to 9 999 999 for the
// quantity, bounds included. Each limit is tried with a value on it or just past it, and a
// negative quantity is accepted where a negative price is not.
TEST(ImportFile, ValuesBeyondTheDocumentBoxesAreRefused) {
    struct Case {
        const char *pv, *pa, *qte;
        bool refused;
    } cases[] = {
        {"999999999,99", "0", "9999999", false},   {"-0,01", "1", "1", true},
        {"1e9", "1", "1", true},                   {"1", "-3", "1", true},
        {"1", "1000000000", "1", true},            {"1", "1", "10000000", true},
        {"1", "1", "-9999999", false},             {"1", "1", "-10000000", true},
        {"0", "0", "0", false},
    };
    for (const Case& c : cases) {
        const VkFile f = readVkFile({kHeading, vkLine("R1", "Radiateur", c.pv, c.pa, c.qte)}, LabelRule::Check);
        // A value out of its limits does not refuse the file: the row is still read and carries
        // its reason in refused. Text that is no number at all is a different case, which refuses
        // the whole load.
        ASSERT_EQ(f.rows.size(), 1u);
        EXPECT_EQ(!f.rows[0].refused.isEmpty(), c.refused) << c.pv << " " << c.pa << " " << c.qte;
    }
    // 1e9 is read as the number 1 000 000 000, so it passes the check for numbers and is stopped
    // by the limit. The reason quotes the text as the file has it, not the number read from it.
    EXPECT_EQ(readVkFile({kHeading, vkLine("R1", "Radiateur", "1", "1", "1e9")}, LabelRule::Check).rows[0].refused,
              "la quantité 1e9 est hors des limites (-9 999 999 à 9 999 999)");
    // The beverage file has the same price limits, and its rows are judged one by one: the first
    // two are refused while the third, at 12,5, stays usable.
    const GvFile gv = readGvFile({"ref;lib;prix", "A;a;-2,5", "B;b;1000000000", "C;c;12,5"});
    EXPECT_EQ(gv.rows[0].refused, "le prix d'achat -2,5 est hors des limites (0 à 999 999 999,99)");
    EXPECT_FALSE(gv.rows[1].refused.isEmpty());
    EXPECT_TRUE(gv.rows[2].refused.isEmpty());
}

// The reasons a row is refused are kept in a column of 120 characters: they
// are kept whole, never cut in the middle of a word, the ones left out said
// by "...", and a value too long to be read is cut in its reason.
TEST(ImportFile, RefusalReasonsFitTheirColumnWhole) {
    struct Case {
        const char *pv, *pa, *qte;
        const char* refused;
    } cases[] = {
        {"1", "1", "1e9", "la quantité 1e9 est hors des limites (-9 999 999 à 9 999 999)"},
        {"1", "-3", "1e9", "le prix d'achat -3 est hors des limites (0 à 999 999 999,99), ..."},
        {"1e308", "99999999999", "99999999999",
         "le prix de vente 1e308 est hors des limites (0 à 999 999 999,99), ..."},
        {"123456789012345678901234567890", "1", "1",
         "le prix de vente 12345678901234567890... est hors des limites (0 à 999 999 999,99)"},
    };
    // The second case shows why "..." is needed. Its first reason has 60 characters and the one on
    // the quantity 61; with the ", " between them that makes 123, over the 120 of the column. The
    // first is therefore kept whole and the second is replaced by "...".
    for (const Case& c : cases) {
        const VkFile f = readVkFile({kHeading, vkLine("R1", "Radiateur", c.pv, c.pa, c.qte)}, LabelRule::Check);
        ASSERT_EQ(f.rows.size(), 1u);
        EXPECT_EQ(f.rows[0].refused, QString::fromUtf8(c.refused)) << c.pv << " " << c.pa << " " << c.qte;
        EXPECT_LE(f.rows[0].refused.size(), kMaxRefusalLength);
    }
    const GvFile gv = readGvFile({"ref;lib;prix", "A;a;-123456789012345678901234567890"});
    // A value is cut after 20 characters and the sign counts as one: here the minus and 19 digits
    // are kept, against 20 digits for the positive price above.
    EXPECT_EQ(gv.rows[0].refused, "le prix d'achat -1234567890123456789... est hors des limites (0 à 999 999 999,99)");
}

TEST(ImportFile, TypeCodesAndPrices) {
    // A number is filled with zeros on the left up to three digits, the form in which the codes
    // are looked up: "5" becomes "005". A longer number, a code with a letter and an empty code
    // are left as they are.
    EXPECT_EQ(typeCodeText("5"), "005");
    EXPECT_EQ(typeCodeText("12"), "012");
    EXPECT_EQ(typeCodeText("1234"), "1234");
    EXPECT_EQ(typeCodeText("A1"), "A1");
    EXPECT_EQ(typeCodeText(""), "");
    struct Case {
        const char* text;
        std::optional<double> price;
    } cases[] = {{"12.50", 12.5}, {"12,50", 12.5}, {"1 250.5", 1250.5}, {" -3,25 ", -3.25}, {"", 0.0},
                 {"   ", 0.0},     {"abc", {}},     {"12abc", {}},       {"1.2.3", {}}};
    // An empty or blank price counts as 0, while a text that is not wholly a number gives no
    // value. The two must stay apart: the update reports them with different lines. Comma and
    // point are both decimal marks, and the space in "1 250.5" is skipped.
    for (const Case& c : cases) EXPECT_EQ(purchasePrice(QString::fromUtf8(c.text)), c.price) << c.text;
}

// Each case changes one thing in a line that loads, so the cause returned shows which check
// stopped it. The limits are tried on both sides: 60 and 61 characters for the label, 20 and 21
// for the origin. An end is bad when the last ";" is missing or a thirteenth field follows, yet a
// line that stops early, as "R1;Radiateur;;", loads.
TEST(ImportFile, MultiDepotLinesAreCheckedInOrder) {
    const QString label60(60, QLatin1Char('L')), label61(61, QLatin1Char('L'));
    struct Case {
        QString line;
        std::optional<LoadRefusal::Cause> refusal;   // none: loads
    } cases[] = {
        {vkLine("R1", "Radiateur", "10", "5", "2"), {}},
        {vkLine("R1", "Radiateur", "10", "5", "2", "BASE").chopped(1), LoadRefusal::BadEnd},
        {vkLine("R1", "Radiateur", "10", "5", "2") + "X;", LoadRefusal::BadEnd},
        {"R1;Radiateur;;", {}},
        {"", LoadRefusal::LabelMissing},
        {vkLine("R1", label60, "10", "5", "2"), {}},
        {vkLine("R1", label61, "10", "5", "2"), LoadRefusal::LabelTooLong},
        {vkLine("R1", "Rad", "10", "5", "2", "", QString(20, 'O')), {}},
        {vkLine("R1", "Rad", "10", "5", "2", "", QString(21, 'O')), LoadRefusal::OriginTooLong},
        {vkLine("R1", "Rad", "   ", "5", "2"), {}},
        {vkLine("R1", "Rad", "dix", "5", "2"), LoadRefusal::PriceNotNumber},
        {vkLine("R1", "Rad", "10", "cinq", "2"), LoadRefusal::PurchasePriceNotNumber},
        {vkLine("R1", "Rad", "10", "5", "2x"), LoadRefusal::QuantityNotNumber},
    };
    for (const Case& c : cases) {
        const VkFile f = readVkFile({kHeading, c.line}, LabelRule::Check);
        if (c.refusal) {
            // The refusal must exist before its cause is read on the next line, hence ASSERT,
            // which leaves the test, rather than EXPECT.
            ASSERT_TRUE(f.refusal) << c.line.toStdString();
            EXPECT_EQ(f.refusal->cause, *c.refusal) << c.line.toStdString();
            // A single refused line empties the result: a caller gets either the rows of the whole
            // file or none.
            EXPECT_TRUE(f.rows.empty());
        } else {
            EXPECT_FALSE(f.refusal) << c.line.toStdString();
            ASSERT_EQ(f.rows.size(), 1u) << c.line.toStdString();
        }
    }
    // A short line: the missing fields are empty, the numbers 0.
    const VkFile shortLine = readVkFile({kHeading, "R1;Radiateur;;"}, LabelRule::Check);
    EXPECT_EQ(shortLine.rows[0].oelib, "");
    EXPECT_EQ(shortLine.rows[0].pv, 0);
    EXPECT_EQ(shortLine.rows[0].refStk, "");
    // The stored lines include the heading, and each one is ended by "FIN". Since these lines
    // already close with ";", the mark follows it directly.
    EXPECT_EQ(shortLine.stored, QStringList({kHeading + "FIN", "R1;Radiateur;;FIN"}));
    // The whole row, French decimals, the type code on three digits.
    const VkRow r = readVkFile({kHeading, vkLine("R9", "Rad", "12,5", "7.25", "4", "id")}, LabelRule::Check).rows[0];
    // The sale price came with a comma and the purchase price with a point, in the same line: both
    // are read, so a file may mix them.
    EXPECT_EQ(r.pv, 12.5);
    EXPECT_EQ(r.pa, 7.25);
    EXPECT_EQ(r.qte, 4);
    EXPECT_EQ(r.codeTyp, "005");
    EXPECT_EQ(r.refStk, "id");
    // The heading is not loaded, but its label is checked.
    EXPECT_EQ(readVkFile({"ref;;x;"}, LabelRule::Check).refusal->cause, LoadRefusal::LabelMissing);
    EXPECT_TRUE(readVkFile({"ref;libelle;"}, LabelRule::Check).rows.empty());
    EXPECT_FALSE(readVkFile({"ref;libelle;"}, LabelRule::Check).refusal);
}

TEST(ImportFile, LineLengthAndTheCutOption) {
    const QString label61(61, QLatin1Char('L'));
    // 246 characters pass the copy, 247 are refused (outer spaces do not count).
    QString line = vkLine("R1", "Rad", "10", "5", "2");
    // The closing ";" is taken off, the last field filled with x, and the ";" put back. The length
    // becomes (size - 1) + (246 - size) + 1 = 246 whatever the size of the starting line.
    const QString at246 = line.left(line.size() - 1) + QString(246 - line.size(), 'x') + ";";
    ASSERT_EQ(at246.size(), 246);
    EXPECT_EQ(readVkFile({kHeading, "  " + at246 + "  "}, LabelRule::Check).refusal, std::nullopt);
    // One character more makes 247. The "y" also stands after the closing ";", but the length is
    // judged first, so the cause is the length and not the end.
    const VkFile tooLong = readVkFile({kHeading, at246 + "y"}, LabelRule::Check);
    ASSERT_TRUE(tooLong.refusal);
    EXPECT_EQ(tooLong.refusal->cause, LoadRefusal::LineTooLong);
    EXPECT_EQ(tooLong.refusal->message(), "Veuillez modifier la référence :  R1  puis relancer le traitement");
    // The cut option: a long label is cut to 60, which may bring the line back to 246.
    const QString longLabel = vkLine("R2", QString(70, 'L'), "10", "5", "2");
    // Built in the same way with 5 more, so 251 characters. Under the cut option the label goes
    // from 70 to 60, which leaves 241 and passes the limit of 246.
    const QString padded = longLabel.left(longLabel.size() - 1) + QString(246 - longLabel.size() + 5, 'x') + ";";
    ASSERT_EQ(padded.size(), 251);
    const VkFile cut = readVkFile({kHeading, padded}, LabelRule::Cut);
    ASSERT_FALSE(cut.refusal);
    EXPECT_EQ(cut.rows[0].libelle, QString(60, 'L'));
    // Without the cut, the same line is too long both as a line and in its label. The line length
    // is reported, which shows that it is tested before the label.
    EXPECT_EQ(readVkFile({kHeading, padded}, LabelRule::Check).refusal->cause, LoadRefusal::LineTooLong);
    // The option turns a refusal into a shortened label: 61 characters lose their last one here,
    // while the next check gets the message for the same line.
    EXPECT_EQ(readVkFile({kHeading, vkLine("R3", label61, "1", "1", "1")}, LabelRule::Cut).rows[0].libelle.size(), 60);
    EXPECT_EQ(readVkFile({kHeading, vkLine("R3", label61, "1", "1", "1")}, LabelRule::Check).refusal->message(),
              "Veuillez modifier la référence :  R3  libelle trop long !!! puis relancer le traitement");
}

TEST(ImportFile, BeverageLines) {
    const GvFile f = readGvFile({"R1;heading;1", "R1;Vin;12.50", "R2;Bière;12,50;extra", "R3;Eau", ";Sans ref;3",
                                 "R4;Jus;abc"});
    // Six lines give four rows: the heading is skipped even though it looks like data, and so is
    // the line without a reference. A missing price and a fourth field do not stop a line.
    ASSERT_EQ(f.rows.size(), 4u);
    EXPECT_EQ(f.rows[0].price, 12.5);
    EXPECT_EQ(f.rows[1].price, 12.5);
    EXPECT_EQ(f.rows[1].libelle, "Bière");
    EXPECT_EQ(f.rows[2].price, 0.0);
    // The row with an unreadable price is kept without a value, and its text is kept beside it so
    // that the report can quote it. R3, which has no price field, gets 0 instead.
    EXPECT_EQ(f.rows[3].price, std::nullopt);
    EXPECT_EQ(f.rows[3].priceText, "abc");
    // All six lines are stored, the heading and the line without a reference included. These lines
    // have no closing ";", so the mark is added as ";FIN".
    EXPECT_EQ(f.stored.size(), 6);
    EXPECT_EQ(f.stored[1], "R1;Vin;12.50;FIN");
}

TEST(ImportFile, CoherenceProblems) {
    VkRow r;
    r.reference = "R1";
    r.codeTyp = "005";
    r.libelle = "Rad";
    // The second argument says whether the type code of the row is known; the function does not
    // look it up itself. A correct row gives an empty list.
    EXPECT_TRUE(coherenceProblems(r, true).isEmpty());
    EXPECT_EQ(coherenceProblems(r, false),
              QStringList({"Le code type 005  n'est pas conforme pour la référence R1"}));
    r.libelle.clear();
    // A quantity is now set while the purchase price is still 0, which would bring goods into
    // stock at no value. This is reported together with the missing label: the checks do not stop
    // at the first problem.
    r.qte = 5;
    EXPECT_EQ(coherenceProblems(r, true),
              QStringList({"Le libellé absent - pour la référence R1",
                           "Le Prix Achat est = 0 , pour l'entrée entrée en stock - pour la référence R1"}));
    r.libelle = QString(61, 'L');
    // A negative quantity without a purchase price is reported too, so the test is on a quantity
    // other than 0. Once the quantity is 0, the label is the one problem left.
    r.qte = -1;
    EXPECT_EQ(coherenceProblems(r, true).size(), 2);
    r.qte = 0;
    EXPECT_EQ(coherenceProblems(r, true), QStringList({"Le libellé est trop long - pour la référence R1"}));
}

// Both keys, the reference and the stock reference, may have 13 characters. Each is tried at 13
// and at 14 while the other stays within the limit, so the single line reported can come from one
// key alone.
TEST(ImportFile, KeysLongerThanTheirFieldAreReported) {
    VkRow r;
    r.reference = QString(14, 'R');
    r.libelle = "Lib";
    r.refStk = QString(13, 'S');
    const QStringList lines = coherenceProblems(r, true);
    ASSERT_EQ(lines.size(), 1) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "La référence " + QString(14, 'R') + " dépasse 13 caractères - pour la référence " + QString(14, 'R'));
    r.reference = QString(13, 'R');
    EXPECT_TRUE(coherenceProblems(r, true).isEmpty());
    r.refStk = QString(14, 'S');
    EXPECT_EQ(coherenceProblems(r, true).size(), 1);
}

// ---------------------------------------------------------------- with a data folder

class ImportData : public testing_support::AppFixture {
protected:
    // These helpers open the databases on each call, so a check reads what was written to the
    // files rather than the state of a connection held by the test. File names are added straight
    // to gl_chemin, which must therefore end with a separator.
    db::DatabasePtr work() { return openWorkDatabase(gl_chemin); }
    db::DatabasePtr master() { return db::Database::open(gl_chemin + "zendaro.mdb"); }
    db::DatabasePtr stocks() { return db::Database::open(gl_chemin + "stocks.mdb"); }
    int count(const db::DatabasePtr& d, const QString& table, const QString& where = "1=1") {
        return d->scalar("select count(*) from " + table + " where " + where).toInt();
    }
    LoadResult loadVk(const QStringList& lines, LabelRule rule = LabelRule::Check) {
        // The lines are joined without a line end after the last one. Tests that compare
        // signatures build their bytes with the same join and encoding.
        return loadImportFile(*work(), multiDepotImport(), cp1252(lines.join("\r\n")), rule, "c:\\import\\new.csv");
    }
    LoadResult loadGv(const QStringList& lines) {
        return loadImportFile(*work(), beverageImport(), cp1252(lines.join("\r\n")), LabelRule::Check, "gv.csv");
    }
    void addArticle(const QVariantMap& values) { addRow(*master(), "strarticle", values); }
    QVariant article(const QString& ref, const QString& field, const QString& col = "000") {
        // The column name is pasted into the statement, so it must be a literal of the test. The
        // reference and colour are bound, which lets a reference such as L'AMI be looked up as it
        // is.
        return master()->scalar("select " + field + " from strarticle where ref_art = ? and col_art = ?", {ref, col});
    }
    QVariant depot(const QString& ref, const QString& col, const QString& field) {
        return master()->scalar("select " + field + " from strdepot where dep_ref = ? and dep_col = ? and dep_dep = 'DEP049'",
                                {ref, col});
    }
    // A fixed day, handed to the integration, makes the stored dates predictable: 20261218 in the
    // card and 18/12/2026 in the journal, whatever day the tests run.
    const QDate today{2026, 12, 18};
};

TEST_F(ImportData, ARefusedLoadLeavesNothingToIntegrate) {
    ASSERT_FALSE(loadVk({kHeading, vkLine("A1", "Un", "1", "1", "1"), vkLine("A2", "Deux", "1", "1", "1")}).refusal);
    // The work database holds two rows to integrate but three lines of text, because the heading
    // is stored as text and not as an article.
    EXPECT_EQ(count(work(), "strnewarticle"), 2);
    EXPECT_EQ(count(work(), "strtxt"), 3);
    // The third line is refused: neither its first lines nor the older load stay.
    const LoadResult r = loadVk({kHeading, vkLine("B1", "Un", "1", "1", "1"), vkLine("B2", "Deux", "1", "1", "1"),
                                 vkLine("B3", "", "1", "1", "1")});
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->message(), "Veuillez modifier la référence :  B3  libelle obligatoire !!! puis relancer le traitement");
    EXPECT_EQ(count(work(), "strnewarticle"), 0);
    EXPECT_EQ(count(work(), "strtxt"), 0);
    // After a refused load, the last step finds nothing and says so through empty, rather than
    // integrating the older file once more.
    EXPECT_TRUE(integrateArticles(gl_chemin, today).empty);
    // A refusal during the copy of the file (a line too long) likewise.
    ASSERT_FALSE(loadVk({kHeading, vkLine("A1", "Un", "1", "1", "1")}).refusal);
    // A line of 247 characters is stopped for its length, after a correct line. The former load of
    // A1 is gone afterwards, as with the refusal of a label.
    EXPECT_TRUE(loadVk({kHeading, vkLine("C1", "Un", "1", "1", "1"), QString(247, 'x')}).refusal);
    EXPECT_EQ(count(work(), "strnewarticle"), 0);
}

TEST_F(ImportData, AFileRefusedWholeLeavesTheFormerLoad) {
    ASSERT_FALSE(loadVk({kHeading, vkLine("A1", "Un", "1", "1", "1")}).refusal);
    // An empty file, one with a heading alone and one separated by commas are turned away before
    // the work database is touched. That is the difference with a refused line, which clears it:
    // here the row of A1 is still there after each attempt.
    for (const QStringList& file : {QStringList(), QStringList{kHeading}, QStringList{"ref,lib", "A2,Deux,1"}}) {
        const LoadResult r = loadVk(file);
        EXPECT_FALSE(r.fileRefusal.isEmpty());
        EXPECT_EQ(r.rows, 0);
        EXPECT_EQ(count(work(), "strnewarticle"), 1);
    }
    EXPECT_FALSE(loadGv({"ref;lib;prix"}).fileRefusal.isEmpty());
}

TEST_F(ImportData, NewArticlesAndTheirStock) {
    // The type code 5 of the lines is looked for as "005", so this is the form the type table must
    // hold.
    addRow(*master(), "strpartype", {{"num_type", "005"}, {"nom_type", "Radiateurs"}});
    ASSERT_FALSE(loadVk({kHeading, vkLine("NEW1", QString(60, 'L'), "99,9", "7.25", "4", "id"),
                         vkLine("NOSTK", "Sans stock", "10", "0", ""), vkLine("EMPTYREF", "Ref vide", "0", "2", "3"),
                         vkLine("OTHER", "Autre", "0", "1", "2,5", "BASE")})
                      .refusal);
    const IntegrationResult r = integrateArticles(gl_chemin, today);
    EXPECT_EQ(r.created, 4);
    // Four articles but three entries: NOSTK has an empty quantity, read as 0, and makes no stock
    // movement.
    EXPECT_EQ(r.entries, 3);
    // The new article as created.
    EXPECT_EQ(article("NEW1", "lib_art").toString(), QString(60, 'L'));
    EXPECT_EQ(article("NEW1", "ori_art").toString(), "OE1");
    // The accounts are not copied as they stand: 7071 is stored as 7071000 and 607123456 as
    // 607123000. Both results match the first six characters of the file's value followed by
    // "000".
    EXPECT_EQ(article("NEW1", "cpt_art").toString(), "7071000");
    EXPECT_EQ(article("NEW1", "cpte_art").toString(), "607123000");
    EXPECT_EQ(article("NEW1", "cpa_art").toString(), "005");
    EXPECT_EQ(article("NEW1", "rempa_art").toString(), "R1");
    EXPECT_EQ(article("NEW1", "inv_art").toString(), "20261218");
    // The file gives "id" as the stock reference of NEW1, and the card receives the article's own
    // reference. An empty stock reference leads to the same result, as EMPTYREF shows below.
    EXPECT_EQ(article("NEW1", "ref_stk").toString(), "NEW1");
    EXPECT_EQ(article("NEW1", "col_stk").toString(), "000");
    EXPECT_EQ(article("NEW1", "pau_art").toString(), "O");
    EXPECT_DOUBLE_EQ(article("NEW1", "ta1_eur").toDouble(), 99.9);
    // 7.25 x 4: entries 4, last and average price 7.25.
    EXPECT_DOUBLE_EQ(article("NEW1", "stk2_art").toDouble(), 4);
    EXPECT_DOUBLE_EQ(article("NEW1", "dpr_eur").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(article("NEW1", "pri_eur").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(depot("NEW1", "000", "dep_ent").toDouble(), 4);
    EXPECT_DOUBLE_EQ(depot("NEW1", "000", "dep_stk").toDouble(), 4);
    // No quantity: no movement, no depot row.
    EXPECT_EQ(count(stocks(), "strmvtstk", "ref_stk = 'NOSTK'"), 0);
    // A missing row and an empty value are both accepted as the absence of a depot entry, so the
    // check does not depend on how the query reports that it found nothing.
    EXPECT_FALSE(depot("NOSTK", "000", "dep_ent").isValid() && !depot("NOSTK", "000", "dep_ent").isNull());
    // An empty stock reference books on the article's own key.
    EXPECT_EQ(article("EMPTYREF", "ref_stk").toString(), "EMPTYREF");
    EXPECT_DOUBLE_EQ(depot("EMPTYREF", "000", "dep_ent").toDouble(), 3);
    EXPECT_EQ(count(master(), "strdepot", "dep_ref = ''"), 0);
    // Another article's reference: the depot quantity goes there, whole.
    EXPECT_DOUBLE_EQ(article("OTHER", "stk2_art").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(depot("BASE", "000", "dep_ent").toDouble(), 2.5);
    // The movement journal.
    auto s = stocks();
    // Six columns are joined and compared at once. The day is stored twice, as 18/12/2026 to be
    // read and as 20261218, whose text order is also the order of the dates.
    EXPECT_EQ(s->scalar("select eta_stk || '|' || dat_stk || '|' || tri_stk || '|' || dep_stk || '|' || trs_stk || '|' || "
                        "col_stk from strmvtstk where ref_stk = 'NEW1'")
                  .toString(),
              "E|18/12/2026|20261218|DEP049|N|000");
    EXPECT_DOUBLE_EQ(s->scalar("select pri_stk from strmvtstk where ref_stk = 'NEW1'").toDouble(), 7.25);
}

TEST_F(ImportData, ExistingArticlesKeepTheirCardAndReceiveTheirStock) {
    // The stock before the import is 10 + 5 - 3 = 12, the third quantity being what went out. At
    // an average price of 4 it is worth 48, and the 8 units at 5.5 add 44, which gives the 92 over
    // 20 units checked below.
    addArticle({{"ref_art", "OLD"}, {"col_art", "000"}, {"lib_art", "Ancien"}, {"stk1_art", 10}, {"stk2_art", 5},
                {"stk3_art", 3}, {"pri_eur", 4}, {"ta1_eur", 50}, {"ref_stk", ""}, {"col_stk", ""}});
    addArticle({{"ref_art", "COL"}, {"col_art", "001"}, {"lib_art", "Autre couleur"}});
    // With -3 in stock and 3 coming in, the new stock is 0 and an average would divide by it. The
    // former average of 6 must stay, although the incoming price is 8.
    addArticle({{"ref_art", "ZERO"}, {"col_art", "000"}, {"stk1_art", -3}, {"pri_eur", 6}});
    addArticle({{"ref_art", "FREE"}, {"col_art", "000"}, {"stk1_art", 4}, {"pri_eur", 10}});
    // OLD comes twice on purpose: its first row brings stock without a sale price, its second a
    // sale price of 60 without stock. COL exists in colour 001 alone, and the import works on
    // colour 000.
    ASSERT_FALSE(loadVk({kHeading, vkLine("OLD", "Nouveau libellé", "0", "5.5", "8"),
                         vkLine("COL", "Couleur 000", "3", "1", "0"), vkLine("ZERO", "Zero", "2", "8", "3"),
                         vkLine("FREE", "Gratuit", "0", "0", "4"), vkLine("OLD", "Encore", "60", "5.5", "0")})
                      .refusal);
    const IntegrationResult r = integrateArticles(gl_chemin, today);
    EXPECT_EQ(r.created, 1);   // COL with colour 000
    EXPECT_EQ(article("OLD", "lib_art").toString(), "Ancien");
    EXPECT_DOUBLE_EQ(article("OLD", "ta1_eur").toDouble(), 60);   // only the second row's price is above 0
    // 10/5/3 at 4, plus 8 at 5.5: 92 / 20.
    EXPECT_DOUBLE_EQ(article("OLD", "stk2_art").toDouble(), 13);
    EXPECT_DOUBLE_EQ(article("OLD", "dpr_eur").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(article("OLD", "pri_eur").toDouble(), 4.6);
    EXPECT_EQ(article("COL", "lib_art", "001").toString(), "Autre couleur");
    // The import creates a second card under the same reference, told apart by its colour; the
    // card of colour 001 keeps its label.
    EXPECT_EQ(article("COL", "lib_art").toString(), "Couleur 000");
    // A stock brought to exactly 0 keeps its average price.
    EXPECT_DOUBLE_EQ(article("ZERO", "pri_eur").toDouble(), 6);
    // At a price of 0 the value spreads over the larger stock: 40 / 8.
    EXPECT_DOUBLE_EQ(article("FREE", "pri_eur").toDouble(), 5);
    EXPECT_DOUBLE_EQ(article("FREE", "dpr_eur").toDouble(), 0);
    EXPECT_EQ(r.lastDepotColour, "000");
}

TEST_F(ImportData, TheLastStepRunsOncePerLoad) {
    ASSERT_FALSE(loadVk({kHeading, vkLine("TWICE", "Deux fois", "1", "2", "3")}).refusal);
    EXPECT_FALSE(integrateArticles(gl_chemin, today).alreadyDone);
    // The second call must have no effect: the card, the journal and the depot are each checked
    // for a single entry of 3, since a repeat in just one of them would put them out of step.
    EXPECT_TRUE(integrateArticles(gl_chemin, today).alreadyDone);
    EXPECT_DOUBLE_EQ(article("TWICE", "stk2_art").toDouble(), 3);
    EXPECT_EQ(count(stocks(), "strmvtstk", "ref_stk = 'TWICE'"), 1);
    EXPECT_DOUBLE_EQ(depot("TWICE", "000", "dep_ent").toDouble(), 3);
    // A new load of the same file may be integrated again.
    ASSERT_FALSE(loadVk({kHeading, vkLine("TWICE", "Deux fois", "1", "2", "3")}).refusal);
    EXPECT_FALSE(integrateArticles(gl_chemin, today).alreadyDone);
    // Loading the file again opens a new run, and its 3 units are added to the 3 already there.
    EXPECT_DOUBLE_EQ(article("TWICE", "stk2_art").toDouble(), 6);
}

TEST_F(ImportData, AnIntegratedContentIsKnownAcrossLoadsAndRestarts) {
    const QByteArray file = cp1252(QStringList{kHeading, vkLine("ONCE", "Une fois", "1", "2", "3")}.join("\r\n"));
    const QByteArray other = cp1252(QStringList{kHeading, vkLine("OTHER", "Autre", "1", "2", "3")}.join("\r\n"));
    EXPECT_FALSE(integratedOn(*work(), file));
    ASSERT_FALSE(loadImportFile(*work(), multiDepotImport(), file, LabelRule::Check, "a.csv").refusal);
    // Loading does not mark a content as integrated; the last step does. Otherwise a user who
    // loads a file and stops there would be asked about a second integration that never had a
    // first.
    EXPECT_FALSE(integratedOn(*work(), file));   // loaded, not integrated
    ASSERT_FALSE(integrateArticles(gl_chemin, today).alreadyDone);
    // Another file loaded and integrated: the first one is still known, with
    // its day, also through a new connection (the program started again).
    ASSERT_FALSE(loadImportFile(*work(), multiDepotImport(), other, LabelRule::Check, "b.csv").refusal);
    // The second file is integrated a day later, so the two dates read back show which content
    // each of them belongs to.
    ASSERT_FALSE(integrateArticles(gl_chemin, today.addDays(1)).alreadyDone);
    db::DatabasePtr reopened = db::Database::open(gl_chemin + "newarticle.mdb");
    EXPECT_EQ(integratedOn(*reopened, file), "18/12/2026");
    EXPECT_EQ(integratedOn(*reopened, other), "19/12/2026");
    // The same content with Unix line ends is the same content.
    EXPECT_EQ(integratedOn(*reopened, QByteArray(file).replace("\r\n", "\n")), "18/12/2026");
    EXPECT_EQ(reloadQuestion("c:\\import\\a.csv", "18/12/2026"),
              "Le contenu du fichier c:\\import\\a.csv a déjà été intégré le 18/12/2026.\nLe charger de nouveau "
              "permettra de l'intégrer une seconde fois (stocks et prix).\n\nVoulez-vous le charger de nouveau ?");
}

TEST_F(ImportData, RefusedValuesAreListedAndNeverIntegrated) {
    addArticle({{"ref_art", "KEEP"}, {"col_art", "000"}, {"ta1_eur", 50}, {"dpr_eur", 7}});
    ASSERT_FALSE(loadVk({kHeading, vkLine("BILLION", "Un milliard", "1", "1", "1e9"),
                         vkLine("KEEP", "Prix négatif", "-5", "1", "1"), vkLine("GOOD", "Bon", "2", "1", "1")})
                      .refusal);
    const IntegrationResult r = integrateArticles(gl_chemin, today);
    EXPECT_EQ(r.created, 1);
    // Of the three rows, GOOD alone is integrated. A refused row is left out whole: KEEP has a
    // valid quantity of 1, but its negative price also keeps that unit out of the stock.
    EXPECT_EQ(r.entries, 1);
    EXPECT_EQ(count(master(), "strarticle", "ref_art = 'BILLION'"), 0);
    EXPECT_EQ(count(stocks(), "strmvtstk", "ref_stk in ('BILLION', 'KEEP')"), 0);
    EXPECT_DOUBLE_EQ(article("KEEP", "ta1_eur").toDouble(), 50);
    EXPECT_DOUBLE_EQ(article("KEEP", "stk2_art").toDouble(), 0);
    ASSERT_EQ(r.reportLines.size(), 2);
    EXPECT_EQ(r.reportLines[0], "Valeur refusée - pour la référence BILLION : la quantité 1e9 est hors des limites "
                                "(-9 999 999 à 9 999 999) .. la ligne n'est pas intégrée");
    // The coherence report lists them before.
    const std::vector<VkRow> rows = vkRows(*work());
    // KEEP is the second data line of the file but the third row of the walk, after BILLION and
    // GOOD, which fits an order by reference. The position is asserted before it is used, so a
    // change of order is reported as such.
    ASSERT_EQ(rows[2].reference, "KEEP");
    // The coherence list and the integration report share the wording of refusedValueLine, so the
    // user reads the same sentence before and after the last step.
    EXPECT_TRUE(coherenceProblems(rows[2], true).contains(refusedValueLine("KEEP", rows[2].refused)));
}

TEST_F(ImportData, AZeroSalePriceNeverReplacesAKeptOne) {
    // The row of price 0 comes last for its article, after one that sets a
    // price: the kept price is the first row's.
    addArticle({{"ref_art", "P1"}, {"col_art", "000"}, {"ta1_eur", 50}});
    ASSERT_FALSE(loadVk({kHeading, vkLine("P1", "Prix", "60", "1", "0"), vkLine("P1", "Zéro", "0", "1", "0"),
                         vkLine("P2", "Nouveau", "0", "1", "0"), vkLine("P2", "Encore", "", "1", "0")})
                      .refusal);
    integrateArticles(gl_chemin, today);
    // The row at 0 comes after the one at 60 and must not undo it. The quantities are 0
    // throughout, so prices are the one thing at stake. P2 has no price above 0, an empty one
    // counting as 0, and is created at 0.
    EXPECT_DOUBLE_EQ(article("P1", "ta1_eur").toDouble(), 60);
    EXPECT_DOUBLE_EQ(article("P2", "ta1_eur").toDouble(), 0);
}

TEST_F(ImportData, ADamagedWorkDatabaseIsRefusedBeforeAnyArticle) {
    ASSERT_FALSE(loadVk({kHeading, vkLine("DMG", "Abîmé", "1", "2", "3")}).refusal);
    // The rows of the load are still in place; the table that holds the state of the import is
    // gone, and without it the last step cannot tell whether the load was already integrated.
    work()->execute("drop table strimport");
    try {
        integrateArticles(gl_chemin, today);
        // Reached when nothing was thrown: FAIL ends the test there. An exception of another type
        // is not caught below and fails the test as well.
        FAIL() << "an incomplete work database was read";
    } catch (const db::RuntimeError& e) {
        EXPECT_TRUE(e.description().contains("newarticle.mdb est incomplet : la table strimport y manque"))
            << e.description().toStdString();
    }
    // The error must come before the first write, so the article of the loaded row does not exist.
    EXPECT_EQ(count(master(), "strarticle", "ref_art = 'DMG'"), 0);
}

TEST_F(ImportData, AFailureHalfWayWritesNothing) {
    // A reference longer than the article file holds fails the creation of
    // the second article: the first one and its stock are not kept either.
    ASSERT_FALSE(loadVk({kHeading, vkLine("GOOD", "Bon", "1", "2", "3"),
                         vkLine("REFERENCE-TOO-LONG-FOR-ARTICLES", "Trop long", "1", "2", "3")})
                      .refusal);
    // The load accepts this reference, as its length is a matter for the coherence report and not
    // for the reader. The last step can therefore meet it, and must then undo its work in two
    // databases, the articles and the stocks.
    EXPECT_ANY_THROW(integrateArticles(gl_chemin, today));
    EXPECT_EQ(count(master(), "strarticle", "ref_art = 'GOOD'"), 0);
    EXPECT_EQ(count(stocks(), "strmvtstk"), 0);
    // The load can still be integrated once corrected.
    EXPECT_EQ(work()->scalar("select imp_fait from strimport").toString(), "N");
}

TEST_F(ImportData, PurchasePricesOfTheBeverageEdition) {
    // The update moves the former purchase price to ta20_art and writes the new one in dpr_eur:
    // 10.5 and 12.75 for this article. The average price and the sale price are given values here
    // to show that they stay as they are.
    addArticle({{"ref_art", "R1"}, {"col_art", "000"}, {"dpr_eur", 10.5}, {"pri_eur", 9}, {"ta1_eur", 20}});
    addArticle({{"ref_art", "COLONLY"}, {"col_art", "001"}, {"dpr_eur", 3}});
    // The apostrophe would break a statement that had the reference pasted into it.
    addArticle({{"ref_art", "L'AMI"}, {"col_art", "000"}, {"dpr_eur", 1}});
    addArticle({{"ref_art", "TWO"}, {"col_art", "000"}, {"dpr_eur", 4}});
    // The former price is empty, and the kept price must then be empty too, not 0.
    addArticle({{"ref_art", "NULLP"}, {"col_art", "000"}, {"dpr_eur", QVariant()}});
    addArticle({{"ref_art", "BAD"}, {"col_art", "000"}, {"dpr_eur", 8}});
    // The card already has a kept price of 4, different from its purchase price of 4.5. A file
    // line without a price must change neither of them.
    addArticle({{"ref_art", "ZERO"}, {"col_art", "000"}, {"dpr_eur", 4.5}, {"ta20_art", 4}});
    addArticle({{"ref_art", "NEG"}, {"col_art", "000"}, {"dpr_eur", 2.5}});
    ASSERT_EQ(loadGv({"ref;lib;prix", "R1;Vin;12.75", "COLONLY;X;2", "L'AMI;Y;12,50", "TWO;a;5", "TWO;b;6", "NULLP;c;1",
                      "BAD;d;abc", "MISSING;e;1", "ZERO;f;", "NEG;g;-1"})
                  .rows,
              10);
    const IntegrationResult r = updatePurchasePrices(gl_chemin);
    EXPECT_DOUBLE_EQ(article("R1", "dpr_eur").toDouble(), 12.75);
    EXPECT_DOUBLE_EQ(article("R1", "ta20_art").toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(article("R1", "pri_eur").toDouble(), 9);
    EXPECT_DOUBLE_EQ(article("R1", "ta1_eur").toDouble(), 20);
    EXPECT_DOUBLE_EQ(article("L'AMI", "dpr_eur").toDouble(), 12.5);
    // A reference twice: the last price, and the price of 2012 is the one
    // the article had before the step, not the file's first line.
    EXPECT_DOUBLE_EQ(article("TWO", "dpr_eur").toDouble(), 6);
    EXPECT_DOUBLE_EQ(article("TWO", "ta20_art").toDouble(), 4);
    EXPECT_TRUE(article("NULLP", "ta20_art").isNull());
    EXPECT_DOUBLE_EQ(article("BAD", "dpr_eur").toDouble(), 8);   // an unreadable price changes nothing
    EXPECT_DOUBLE_EQ(article("COLONLY", "dpr_eur", "001").toDouble(), 3);
    // No price, or a negative one, leaves the article's prices as they were.
    EXPECT_DOUBLE_EQ(article("ZERO", "dpr_eur").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(article("ZERO", "ta20_art").toDouble(), 4);
    EXPECT_DOUBLE_EQ(article("NEG", "dpr_eur").toDouble(), 2.5);
    // The lines come in the order of the references, not of the file: BAD, COLONLY, MISSING, NEG,
    // TWO, ZERO. TWO has one line for its two prices, quoting the price retained. COLONLY counts
    // as missing because it has no card in colour 000.
    EXPECT_EQ(r.reportLines,
              QStringList({unreadablePriceLine("BAD", "abc"), missingReferenceLine("COLONLY"),
                           missingReferenceLine("MISSING"),
                           refusedValueLine("NEG", "le prix d'achat -1 est hors des limites (0 à 999 999 999,99)"),
                           repeatedReferenceLine("TWO", "6"), zeroPriceLine("ZERO")}));
    EXPECT_EQ(missingReferenceLine("X"), "Cette référence n'existe pas .. elle ne sera pas crée  ni mise à jour X");
    // A second run would overwrite the kept price of 2012: refused.
    EXPECT_TRUE(updatePurchasePrices(gl_chemin).alreadyDone);
    // A second run would have moved 12.75 into the kept price and lost the 10.5.
    EXPECT_DOUBLE_EQ(article("R1", "ta20_art").toDouble(), 10.5);
}

// Two workstations share newarticle.mdb: the last step of one never takes
// the file another workstation loaded after it.
TEST_F(ImportData, TheLastStepTakesOnlyTheLoadItWasGiven) {
    // The signature is taken from the same bytes that loadVk builds. It stands for what a
    // workstation remembers of its own load and hands to the last step.
    const QString mine = contentSignature(cp1252(QStringList{kHeading, vkLine("MINE", "A moi", "1", "2", "3")}.join("\r\n")));
    ASSERT_FALSE(loadVk({kHeading, vkLine("MINE", "A moi", "1", "2", "3")}).refusal);
    // A load replaces the former one in the shared database, so from here on the rows of MINE are
    // gone and those of THEIRS are waiting.
    ASSERT_FALSE(loadVk({kHeading, vkLine("THEIRS", "A l'autre", "1", "2", "3")}).refusal);   // the other workstation
    const IntegrationResult r = integrateArticles(gl_chemin, today, mine);
    // The result names the file that was found instead, so that the user can be told whose load is
    // waiting. It is kept apart from alreadyDone, since nothing was integrated yet.
    EXPECT_NE(r.otherLoad.indexOf("c:\\import\\new.csv"), -1) << r.otherLoad.toStdString();
    EXPECT_FALSE(r.alreadyDone);
    EXPECT_EQ(count(master(), "strarticle"), 0);
    EXPECT_EQ(count(stocks(), "strmvtstk"), 0);
    // The other workstation's own step still runs, once.
    const QString theirs =
        contentSignature(cp1252(QStringList{kHeading, vkLine("THEIRS", "A l'autre", "1", "2", "3")}.join("\r\n")));
    // The refused attempt left the mark of the load untouched; otherwise this call, with the right
    // signature, would find it already done.
    const IntegrationResult t = integrateArticles(gl_chemin, today, theirs);
    EXPECT_TRUE(t.otherLoad.isEmpty());
    EXPECT_EQ(t.created, 1);
    // The beverage update likewise.
    addArticle({{"ref_art", "V1"}, {"col_art", "000"}, {"dpr_eur", 10.5}});
    const QString gv = contentSignature(cp1252(QStringList{"ref;lib;prix", "V1;Vin;12,75"}.join("\r\n")));
    ASSERT_TRUE(loadGv({"ref;lib;prix", "V1;Vin;12,75"}).fileRefusal.isEmpty());
    ASSERT_TRUE(loadGv({"ref;lib;prix", "V1;Vin;99"}).fileRefusal.isEmpty());
    // The signature is that of the file at 12,75, but the file at 99 was loaded after it. Neither
    // price is applied, and the article stays at 10.5.
    EXPECT_FALSE(updatePurchasePrices(gl_chemin, today, gv).otherLoad.isEmpty());
    EXPECT_DOUBLE_EQ(article("V1", "dpr_eur").toDouble(), 10.5);
}
