// Conversions without a window: the due date of a converted document, the
// numbering of the target series, and each conversion end to end on a small
// data folder (target rows, marks, counters), with its refusals and a failure
// half-way that leaves every file as it was.
#include "documents/core/depot_pricing.h"
#include "documents/core/doc_convert.h"
#include "documents/core/doc_delete.h"
#include "documents/core/blv_invoice.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace documents;

// ---------------------------------------------------------------- due date

TEST(ConversionDueDate, WorkedValues) {
    // A row reads as term, document date and expected due date. The term {1, 1, 10} from
    // 15/01/2025 works out step by step: a month on is 15/02, the end of that month is 28/02, and
    // the first 10th after it is 10/03. The term {0, 0, 20} stays in January from the 15th but
    // moves to 20/02 from the 25th, because the 20th has gone by. Half a month counts as 15 days,
    // so 20/01/2025 gives 04/02/2025.
    struct Case {
        double a, b, c;
        const char* date;
        const char* due;
    } cases[] = {
        {0, 1, 0, "15/01/2025", "15/02/2025"},
        {1, 1, 0, "15/01/2025", "28/02/2025"},
        {1, 1, 0, "15/01/2024", "29/02/2024"},
        {1, 0, 0, "10/03/2024", "31/03/2024"},
        {1, 1, 10, "15/01/2025", "10/03/2025"},
        {0, 0, 20, "15/01/2025", "20/01/2025"},
        {0, 0, 20, "25/01/2025", "20/02/2025"},
        {0, 0.5, 0, "20/01/2025", "04/02/2025"},
        {0, 0.5, 0, "10/12/2025", "25/12/2025"},
        {0, 1, 0, "31/01/2025", "28/02/2025"},
        {0, 1, 0, "31/03/2025", "30/04/2025"},
        {0, 2, 0, "15/11/2025", "15/01/2026"},
        {0, 0, 0, "15/01/2025", "15/01/2025"},
        {0, 1.5, 0, "20/12/2025", "04/02/2026"},   // 20 Jan + 15 days, past January's end
        // Days a month does not have are brought back to its last day.
        {0, 0, 31, "10/04/2025", "30/04/2025"},
        {0, 0, 31, "10/02/2025", "28/02/2025"},
        {1, 1, 0, "15/01/2100", "28/02/2100"},     // 2100 is no leap year
        // Long and negative terms stay real dates.
        {0, 14, 0, "15/11/2025", "15/01/2027"},
        {0, -2, 0, "15/01/2025", "15/11/2024"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The streamed term
    // and date name the failing row, which the two compared dates alone would not.
    for (const Case& c : cases)
        EXPECT_EQ(conversionDueDate(c.date, ConversionTerm{c.a, c.b, c.c}), c.due)
            << c.a << " " << c.b << " " << c.c << " " << c.date;
}

// Both fallbacks hand the date text back unchanged: with no term there is nothing to add, and with
// no real date there is nothing to add it to.
TEST(ConversionDueDate, WithoutTermOrDateTheDocumentDate) {
    EXPECT_EQ(conversionDueDate("15/01/2025", std::nullopt), "15/01/2025");
    // The blank input mask is not a date. It must come back as it is even when a term is given,
    // not turn into some computed day.
    EXPECT_EQ(conversionDueDate("__/__/____", ConversionTerm{1, 1, 0}), "__/__/____");
}

// ---------------------------------------------------------------- numbering

TEST(ConversionSeries, BoundsByUserAndConversion) {
    const ConversionProfile& trscde = conversionProfile(Conversion::QuoteToDeliveryNote, "XA");
    const ConversionProfile& trsdev = conversionProfile(Conversion::QuoteToInvoice, "XA");
    const ConversionProfile& trsblv = conversionProfile(Conversion::DeliveryNoteToInvoice, "QM");
    // An empty bound means that side of the series is open. User 49 has to stay below 450000 for
    // this conversion, while user 45 may number on from the end of the file. The same user 49 has
    // no upper bound when a delivery note becomes an invoice, so the bounds depend on the
    // conversion as well as the user.
    EXPECT_EQ(conversionSeries(trscde, "49").below, "450000");
    EXPECT_TRUE(conversionSeries(trscde, "45").below.isEmpty());
    EXPECT_TRUE(conversionSeries(trsblv, "49").below.isEmpty());
    // For a quote turned into an invoice the users share out the number range: 45 below 500000, 49
    // between 500000 and 720000, 72 above 720000. User 01 has no lower bound.
    EXPECT_EQ(conversionSeries(trsdev, "49").above, "500000");
    EXPECT_EQ(conversionSeries(trsdev, "49").below, "720000");
    EXPECT_EQ(conversionSeries(trsdev, "45").below, "500000");
    EXPECT_EQ(conversionSeries(trsdev, "72").above, "720000");
    EXPECT_TRUE(conversionSeries(trsdev, "01").above.isEmpty());

    // The second argument is the last number in use, empty when the series has none yet. The
    // result keeps six digits with leading zeros, since document numbers are compared and sorted
    // as text.
    EXPECT_EQ(nextInSeries({}, ""), "000001");
    EXPECT_EQ(nextInSeries({}, "000041"), "000042");
    // Bounds are exclusive. An empty series above 500000 starts at 500001, not at 500000 itself.
    EXPECT_EQ(nextInSeries({"500000", "720000"}, ""), "500001");
    EXPECT_EQ(nextInSeries({"720000", ""}, ""), "720001");
    // 499999 + 1 would be 500000, which is the upper bound and so belongs to the next series. The
    // answer is no number at all rather than one that strays into another user's range.
    EXPECT_EQ(nextInSeries({"", "500000"}, "499999"), std::nullopt);
    EXPECT_EQ(nextInSeries({"500000", "720000"}, "719999"), std::nullopt);
    // Even an open series ends here: 1000000 would need a seventh digit.
    EXPECT_EQ(nextInSeries({}, "999999"), std::nullopt);
}

// The screen texts are compared character for character, doubled and trailing spaces included, so
// tidying a label in the profile table breaks this test.
TEST(ConversionProfiles, ScreensTextsAndPrintForms) {
    const ConversionProfile& blvQM = conversionProfile(Conversion::DeliveryNoteToInvoice, "QM");
    EXPECT_EQ(blvQM.label1, "Nous allons transférer la commande n° ");
    EXPECT_EQ(conversionProfile(Conversion::DeliveryNoteToInvoice, "XA").label1, "Nous allons transférer le bon  n° ");
    EXPECT_EQ(blvQM.caption, "Transfert Commande  ");
    // Profile and print form are separate questions: the profile is chosen by conversion and
    // edition, then conversionPrintForm may still look at the document number. An empty answer
    // means that the conversion has no form to print.
    EXPECT_EQ(conversionPrintForm(blvQM, "000001"), "MQ_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::DeliveryNoteToInvoice, "XA"), "000001"), "");

    const ConversionProfile& cdeXA = conversionProfile(Conversion::QuoteToDeliveryNote, "XA");
    EXPECT_EQ(cdeXA.caption, "Transfert Proforma / commande");
    EXPECT_EQ(cdeXA.label3, "en commande");
    EXPECT_EQ(conversionPrintForm(cdeXA, ""), "MQ_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToDeliveryNote, "WU"), ""), "WU_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToDeliveryNote, "VK"), ""), "");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToDeliveryNote, "IR"), ""), "");
    const ConversionProfile& cdeOZ = conversionProfile(Conversion::QuoteToDeliveryNote, "OZ");
    EXPECT_TRUE(cdeOZ.asksSheetBySheet);
    EXPECT_EQ(cdeOZ.printForm, "zfacedtks");

    const ConversionProfile& devXA = conversionProfile(Conversion::QuoteToInvoice, "XA");
    EXPECT_EQ(devXA.caption, "Transfert Proforma / facture");
    EXPECT_EQ(devXA.targetFile, "vente.mdb");
    EXPECT_TRUE(devXA.showsReprintDialog);
    EXPECT_EQ(conversionPrintForm(devXA, ""), "XA_facedt");
    const ConversionProfile& devVK = conversionProfile(Conversion::QuoteToInvoice, "VK");
    // In edition VK the quote's "invoice" is really a delivery note: the target is bonliv.mdb and
    // the kind BLV. Code that goes by the name of the conversion instead of the profile's target
    // would look in the wrong file.
    EXPECT_EQ(devVK.targetFile, "bonliv.mdb");
    EXPECT_EQ(devVK.targetKind, Kind::BLV);
    // VK picks the form from the new number: 720014 goes to the 72 form, 450001 to the 45 form,
    // and 000123, which belongs to neither, falls to the 49 form.
    EXPECT_EQ(conversionPrintForm(devVK, "720014"), "VK_facedt72");
    EXPECT_EQ(conversionPrintForm(devVK, "450001"), "VK_facedt45");
    EXPECT_EQ(conversionPrintForm(devVK, "000123"), "VK_facedt49");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToInvoice, "GV"), ""), "GV_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToInvoice, "OZ"), ""), "ZH_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToInvoice, "QR"), ""), "");
    EXPECT_EQ(conversionOfScreen("XA_trsblv"), Conversion::DeliveryNoteToInvoice);
    // A screen that is not a conversion screen gives no value, so callers have to test the result
    // before using it.
    EXPECT_EQ(conversionOfScreen("XA_facges"), std::nullopt);
}

// ---------------------------------------------------------------- end to end

namespace {

// Fixture for conversions run against real files in a data folder. Tests put rows in with
// header(), line() and article(), call convert(), then read single values back with text(),
// field() and count(), or compare whole files through dump() and dumpArticles() to prove that
// nothing changed.
class Conversions : public testing_support::AppFixture {
protected:
    // The base set-up has to run first, because the database opened next lies in the data folder.
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    // The file name is appended directly to the folder, so dataDir() is expected to end with a
    // separator.
    db::DatabasePtr file(const QString& f) { return db::Database::open(dataDir() + f); }
    // Writes a document header with defaults that several tests rely on: payment code "03", which
    // falls due one month on, and fac_imm, fac_liv5 and fac_dep, which some editions copy and
    // others leave out. Changing a default changes the expected values of the tests that do not
    // pass their own.
    void header(const QString& f, const QString& no, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},       {"fac_lg", "ENT"},     {"fac_cde", "000123"}, {"fac_nom", "DUPONT"},
                      {"fac_ad1", "1 RUE"}, {"fac_cp", "75001"},   {"fac_vil", "PARIS"},  {"fac_fdat", "02/02/2026"},
                      {"fac_datf", "20260202"}, {"fac_edat", "02/02/2026"}, {"fac_rglt", "03"}, {"fac_ht", 100.0},
                      {"fac_ttc", 120.0}, {"fac_tv2", 20.0},     {"fac_sai", "EUR"},    {"fac_eur", 100000.0},
                      {"fac_cpt", "N"},   {"fac_fco", "N"},      {"fac_imm", "AB-123-CD"}, {"fac_liv5", "QUAI 5"},
                      {"fac_dep", "DEP049"}};
        // Inserting under an existing key replaces the value, so what the test passes wins over
        // the default. A default can be replaced this way but not dropped.
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert(f, "strfacent", v);
    }
    // Writes a document line. There is no quantity, article or storage reference by default, so a
    // test that expects stock to move must pass them. The fac_bl value "000777" is easy to
    // recognise afterwards: a conversion that marks its source lines replaces it with "999999",
    // and the others leave it alone.
    void line(const QString& f, const QString& no, const QString& lg, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},      {"fac_lg", lg},      {"fac_cde", "000123"}, {"fac_dat", "20260202"},
                      {"fac_lib", "LIGNE " + lg}, {"fac_pv", 10.0}, {"fac_ht", 50.0}, {"fac_tva", 2.0},
                      {"fac_code", "EQ0001"}, {"fac_bl", "000777"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert(f, "strfaclig", v);
    }
    void insert(const QString& f, const QString& table, const QVariantMap& v) {
        testing_support::addRow(*file(f), table, v);
    }
    // Counters start at 0 rather than Null, so an expected counter is simply the starting value
    // passed in plus or minus the quantities moved.
    void article(const QString& ref, const QString& col, const QVariantMap& extra = {}) {
        QVariantMap v{{"ref_art", ref}, {"col_art", col}, {"stk1_art", 0.0}, {"stk2_art", 0.0}, {"stk3_art", 0.0},
                      {"enc_art", 0.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert("zendaro.mdb", "strarticle", v);
    }
    // A Null reads as 0 here. Where Null and 0 must be told apart, the tests call scalar() and
    // isNull() themselves.
    double field(const QString& f, const QString& sql, const QVariantList& p = {}) {
        return file(f)->scalar(sql, p).toDouble();
    }
    // A Null reads as an empty text, so comparing with "" accepts both a Null and an empty column.
    QString text(const QString& f, const QString& sql, const QVariantList& p = {}) {
        return file(f)->scalar(sql, p).toString();
    }
    // Works for headers and lines alike, as both tables carry fac_no. The table name goes into the
    // SQL text because a name cannot be a bound parameter; the number is bound.
    int count(const QString& f, const QString& table, const QString& no) {
        return file(f)->scalar("select count(*) from " + table + " where fac_no = ?", {no}).toInt();
    }
    // The conversion day is fixed at 4 May 2026 and not taken from the clock. Expected dates
    // follow from it: one month on is 04/06/2026, and the end of the next month is 30/06/2026.
    ConversionResult convert(Conversion c, const QString& edition, const QString& no, const QString& uti = "01") {
        return convertDocument(conversionProfile(c, edition),
                               ConversionRequest{dataDir(), no, Context{edition, uti, ""}, QDate(2026, 5, 4)});
    }
    // A whole file as text, to compare before and after.
    QString dump(const QString& f) {
        // Headers come first, then lines, with each field of a row. The fixed sort order matters:
        // without it two reads of an unchanged file could differ and the before-and-after
        // comparison would mean nothing.
        QString out;
        for (const char* t : {"strfacent", "strfaclig"}) {
            auto rs = db::Recordset::open(file(f), QString("select * from %1 order by fac_no, fac_lg").arg(t));
            for (; !rs->eof(); rs->moveNext())
                for (int i = 0; i < rs->fieldCount(); ++i) out += rs->textAt(i) + '|';
        }
        return out;
    }
    // Lists stk3_art and enc_art by article, then dep_sor by depot row. Only these three counters
    // are in the text, so a change to dep_stk or stk1_art does not show here and has to be checked
    // on its own.
    QString dumpArticles() {
        QString out;
        auto rs = db::Recordset::open(zen_, "select ref_art, stk3_art, enc_art from strarticle order by ref_art");
        // The fields of a row are joined without a separator, so article A with 10 and 7 reads
        // "A107|".
        for (; !rs->eof(); rs->moveNext()) out += rs->textAt(0) + rs->textAt(1) + rs->textAt(2) + '|';
        auto d = db::Recordset::open(zen_, "select dep_ref, dep_sor from strdepot order by dep_ref");
        for (; !d->eof(); d->moveNext()) out += d->textAt(0) + d->textAt(1) + '|';
        return out;
    }
    db::DatabasePtr zen_;
};

} // namespace

// Follows one quote through to its delivery note: number, dates, header, lines and the columns
// that depend on the edition. The quote must come out unchanged, which is why it can be converted
// again later in the test.
TEST_F(Conversions, QuoteToDeliveryNoteCopiesUnderTheNextNumberAndLeavesTheQuote) {
    header("devis.mdb", "000007");
    line("devis.mdb", "000007", "000");
    line("devis.mdb", "000007", "005", {{"fac_art", "VIS"}, {"fac_cok", "001"}, {"fac_qtel", 5.0}});
    line("devis.mdb", "000007", "010", {{"fac_art", "TX"}, {"fac_cok", "TXT"}, {"fac_memo", "Texte libre"}});
    // The last note in the target file decides the new number: 000041 gives 000042, whatever the
    // quote's own number 000007 is.
    header("bonliv.mdb", "000041");
    const QString quote = dump("devis.mdb");

    const ConversionResult r = convert(Conversion::QuoteToDeliveryNote, "XA", "000007");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "000042");
    EXPECT_EQ(r.date, "04/05/2026");
    EXPECT_EQ(r.dueDate, "04/06/2026");   // term "03": one month
    // Comparing the whole file catches a changed line or date as well as a mark on the header.
    EXPECT_EQ(dump("devis.mdb"), quote);   // the quote carries no mark

    // The column is filled in by arg(), so one query text serves all the header checks that
    // follow.
    const QString h = "select %1 from strfacent where fac_no = '000042'";
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_nom")), "DUPONT");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_lg")), "ENT");
    EXPECT_EQ(field("bonliv.mdb", h.arg("fac_ttc")), 120.0);
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_cpt")), "N");
    // Each date is stored twice: fac_fdat and fac_edat as dd/mm/yyyy for display, fac_datf and
    // fac_date as yyyymmdd. Both forms must move together, otherwise a document shows one date and
    // is sorted by another.
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_fdat")), "04/05/2026");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_datf")), "20260504");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_edat")), "04/06/2026");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_date")), "20260604");
    EXPECT_TRUE(file("bonliv.mdb")->scalar(h.arg("fac_imm")).isNull());    // garage editions only
    EXPECT_TRUE(file("bonliv.mdb")->scalar(h.arg("fac_liv5")).isNull());   // QM only

    // The count includes the line "000", which goes with every document here next to the two lines
    // that carry content.
    EXPECT_EQ(count("bonliv.mdb", "strfaclig", "000042"), 3);
    const QString l = "select %1 from strfaclig where fac_no = '000042' and fac_lg = '005'";
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_art")), "VIS");
    EXPECT_EQ(field("bonliv.mdb", l.arg("fac_qtel")), 5.0);
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_dat")), "20260504");
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_code")), "EQ0001");   // XA
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_bl")), "000777");
    EXPECT_EQ(text("bonliv.mdb", "select fac_memo from strfaclig where fac_no = '000042' and fac_lg = '010'"),
              "Texte libre");

    // Converting again gives the next number with the same lines.
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000007").number, "000043");
    EXPECT_EQ(count("bonliv.mdb", "strfaclig", "000043"), 3);
    // Another edition writes only what every edition writes.
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "QR", "000007").number, "000044");
    // fac_code was copied for XA above but stays Null for QR, although the quote is the same.
    // Columns that belong to certain editions are left out of the copy, not written as empty text.
    EXPECT_TRUE(file("bonliv.mdb")->scalar("select fac_code from strfaclig where fac_no = '000044' and fac_lg = '005'").isNull());
}

TEST_F(Conversions, QuoteToDeliveryNoteSeriesOfUser49AndFirstNote) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    // With no note in the file the series starts at 000001.
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001").number, "000001");   // empty file
    header("bonliv.mdb", "449998");
    header("bonliv.mdb", "450003");
    // User 49 looks only at numbers below 450000, so 450003 is ignored and 449998 leads to 449999.
    // User 01 has no such limit and continues after the highest number in the file, 450003.
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001", "49").number, "449999");
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001", "01").number, "450004");
}

// Three broken sources are set up: a header without lines (000001), lines without a header
// (000002), and a number with neither (000009).
TEST_F(Conversions, QuoteWithoutLinesOrHeaderIsRefusedAndNothingWritten) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000002", "000");   // lines without a header
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001").status, ConversionStatus::NoLines);
    // With both parts absent the answer is NoLines, so the lines are looked at before the header.
    // Swapping these checks would change the message the user sees.
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "XA", "000009").status, ConversionStatus::NoLines);
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "XA", "000002").status, ConversionStatus::NoHeader);
    // Refusals must come before any write: both target files are still empty after three attempts.
    EXPECT_EQ(dump("bonliv.mdb"), "");
    EXPECT_EQ(dump("vente.mdb"), "");
}

// A line is marked short by what is left after its own order has been booked. Article A has 20 - 5
// - (3 + 5) = 7 left, more than the 5 ordered, so it gets "0". Article B has 20 - 5 - (6 + 5) = 4
// left and gets "*". Measured before booking, B would have shown 9 and passed.
TEST_F(Conversions, QuoteToDeliveryNoteQMBooksOutstandingOrdersAndMarksShortLines) {
    article("A", "001", {{"stk1_art", 20.0}, {"stk3_art", 5.0}, {"enc_art", 3.0}, {"poid_art", 2.5}});
    article("B", "001", {{"stk1_art", 20.0}, {"stk3_art", 5.0}, {"enc_art", 6.0}, {"poid_art", 1.0}});
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    line("devis.mdb", "000001", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    line("devis.mdb", "000001", "002", {{"fac_qtel", 5.0}, {"fac_refstk", "B"}, {"fac_colstk", "001"}});
    // A storage reference with no article behind it must not stop the conversion: the line is
    // copied with weight 0 and no shortage mark.
    line("devis.mdb", "000001", "003", {{"fac_qtel", 5.0}, {"fac_refstk", "NONE"}, {"fac_colstk", "001"}});
    line("devis.mdb", "000001", "004", {{"fac_qtel", 0.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    ASSERT_EQ(convert(Conversion::QuoteToDeliveryNote, "QM", "000001").status, ConversionStatus::Converted);
    // 3 outstanding plus the 5 of line "001". Line "004" names the same article with quantity 0
    // and adds nothing.
    EXPECT_EQ(field("zendaro.mdb", "select enc_art from strarticle where ref_art = 'A'"), 8.0);
    EXPECT_EQ(field("zendaro.mdb", "select enc_art from strarticle where ref_art = 'B'"), 11.0);
    const QString l = "select %1 from strfaclig where fac_no = '000001' and fac_lg = '%2'";
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_gra", "001")), "0");   // 7 available > 5
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_gra", "002")), "*");   // 4 available
    EXPECT_EQ(field("bonliv.mdb", l.arg("fac_emb", "001")), 2.5);
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_gra", "003")), "0");   // no stock article
    EXPECT_EQ(field("bonliv.mdb", l.arg("fac_emb", "003")), 0.0);
    EXPECT_EQ(field("bonliv.mdb", l.arg("fac_emb", "004")), 2.5);   // weight also without quantity
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_refstk", "001")), "A");
    // Edition QM carries the fifth delivery line over, where XA left it Null.
    EXPECT_EQ(text("bonliv.mdb", "select fac_liv5 from strfacent where fac_no = '000001'"), "QUAI 5");
}

// The customer reference is the quote's fac_cde, a slash and a four-digit counter from 0000. The
// third note has 0002, yet the first invoice made from the same quote starts at 0000 again, so the
// counter follows the target file and not the quote.
TEST_F(Conversions, CustomerReferenceOfEH) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    ASSERT_EQ(convert(Conversion::QuoteToDeliveryNote, "EH", "000001").number, "000001");
    EXPECT_EQ(text("bonliv.mdb", "select fac_frn from strfacent where fac_no = '000001'"), "000123/0000");
    convert(Conversion::QuoteToDeliveryNote, "EH", "000001");
    convert(Conversion::QuoteToDeliveryNote, "EH", "000001");
    EXPECT_EQ(text("bonliv.mdb", "select fac_frn from strfacent where fac_no = '000003'"), "000123/0002");
    convert(Conversion::QuoteToInvoice, "EH", "000001");
    EXPECT_EQ(text("vente.mdb", "select fac_frn from strfacent where fac_no = '000001'"), "000123/0000");
}

// Checks the three files that one conversion writes: the invoice, the marks on the note, and the
// article counters of edition QM. All three have to agree, since the marks are what prevents the
// goods from being counted twice.
TEST_F(Conversions, DeliveryNoteToInvoiceMarksTheNoteAndMovesQMCounters) {
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    header("bonliv.mdb", "000050", {{"fac_rglt", "02"}, {"fac_comm", "REP1"}});
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    line("bonliv.mdb", "000050", "002", {{"fac_qtel", 3.0}, {"fac_refstk", "NONE"}, {"fac_colstk", "001"}});
    // The last invoice is itself marked "T". The new one must still start as "N", so the mark is
    // set afresh and not taken from a neighbour.
    header("vente.mdb", "000009", {{"fac_cpt", "T"}});

    const ConversionResult r = convert(Conversion::DeliveryNoteToInvoice, "QM", "000050");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "000010");
    EXPECT_EQ(r.dueDate, "30/06/2026");   // end of the next month
    EXPECT_EQ(text("vente.mdb", "select fac_cpt from strfacent where fac_no = '000010'"), "N");
    EXPECT_EQ(text("vente.mdb", "select fac_comm from strfacent where fac_no = '000010'"), "REP1");
    EXPECT_EQ(count("vente.mdb", "strfaclig", "000010"), 3);
    // The invoice line keeps "000777" although the note's own line is overwritten with "999999".
    // The copy therefore has to take the value as it was before the mark.
    EXPECT_EQ(text("vente.mdb", "select fac_bl from strfaclig where fac_no = '000010' and fac_lg = '001'"), "000777");
    EXPECT_EQ(text("vente.mdb", "select fac_refstk from strfaclig where fac_no = '000010' and fac_lg = '001'"), "A");
    // the note is marked
    EXPECT_EQ(text("bonliv.mdb", "select fac_cpt from strfacent where fac_no = '000050'"), "T");
    // All three lines of the note carry the mark, the line "000" included.
    EXPECT_EQ(file("bonliv.mdb")->scalar("select count(*) from strfaclig where fac_no = '000050' and fac_bl = '999999'").toInt(), 3);
    // the counters
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'A'"), 15.0);
    EXPECT_EQ(field("zendaro.mdb", "select enc_art from strarticle where ref_art = 'A'"), 2.0);

    // Converted once only.
    const QString invoices = dump("vente.mdb"), notes = dump("bonliv.mdb"), counters = dumpArticles();
    // The second attempt is stopped by the note's mark. Comparing all three dumps shows that the
    // refusal comes before any number is taken or counter moved.
    EXPECT_EQ(convert(Conversion::DeliveryNoteToInvoice, "QM", "000050").status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(dump("vente.mdb"), invoices);
    EXPECT_EQ(dump("bonliv.mdb"), notes);
    EXPECT_EQ(dumpArticles(), counters);
}

// The same note as for QM, converted in edition XA: the invoice is made, but the stock counters
// and the two columns kept for QM are left alone.
TEST_F(Conversions, DeliveryNoteToInvoiceOutsideQMMovesNoCounter) {
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    header("bonliv.mdb", "000050", {{"fac_comm", "REP1"}});
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    ASSERT_EQ(convert(Conversion::DeliveryNoteToInvoice, "XA", "000050").number, "000001");
    // Read as article A, stk3_art 10, enc_art 7, both as they were set up. Nothing follows the
    // first bar, so no depot row was created either.
    EXPECT_EQ(dumpArticles(), "A107|");
    EXPECT_TRUE(file("vente.mdb")->scalar("select fac_comm from strfacent where fac_no = '000001'").isNull());
    EXPECT_TRUE(file("vente.mdb")->scalar("select fac_refstk from strfaclig where fac_no = '000001' and fac_lg = '001'").isNull());
}

// Uses edition QM because it writes to three files in one conversion: invoices, notes and
// counters. The rollback has to cover each of them, not just the file in which the error occurs.
TEST_F(Conversions, AFailureHalfWayLeavesEveryFileAsItWas) {
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    header("bonliv.mdb", "000050");
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    line("bonliv.mdb", "000050", "002", {{"fac_qtel", 1.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    // The next number is found from the headers. The line planted under 000010 has no header, so
    // it does not push the number on, and the conversion runs into it.
    header("vente.mdb", "000009");
    // A stray line under the next invoice number: the copy of line "002"
    // fails after the header, line "001" and its counters were written.
    line("vente.mdb", "000010", "002");
    const QString invoices = dump("vente.mdb"), notes = dump("bonliv.mdb"), counters = dumpArticles();
    // The database error reaches the caller as an exception and is not turned into a refusal
    // status. A caller therefore has to handle both ways of failing.
    EXPECT_THROW(convert(Conversion::DeliveryNoteToInvoice, "QM", "000050"), db::RuntimeError);
    EXPECT_EQ(dump("vente.mdb"), invoices);
    EXPECT_EQ(dump("bonliv.mdb"), notes);
    EXPECT_EQ(dumpArticles(), counters);
}

// The mark has to be read under the write lock. If the conversion looked at the note before
// waiting for the lock, it would still see it unmarked and make a second invoice.
TEST_F(Conversions, TwoWorkstationsCannotBothConvertOneNote) {
    header("bonliv.mdb", "000050");
    line("bonliv.mdb", "000050", "000");
    // Another workstation is converting the note: it holds the write lock
    // and marks the note; this workstation's conversion waits for it and
    // then finds the mark.
    std::atomic<bool> locked{false};
    std::thread other([&] {
        auto d = db::Database::open(dataDir() + "bonliv.mdb");
        db::Transaction tx(*d);
        d->execute("update strfacent set fac_cpt = 'T' where fac_no = '000050'");
        // The flag is raised only after the update, when the write lock is certainly held. Raised
        // earlier, it could let the conversion below start first and win.
        locked = true;
        // Keeps the lock long enough for the other side to reach it and wait, while the change is
        // not yet committed.
        QThread::msleep(300);
        tx.commit();
    });
    while (!locked) QThread::msleep(5);
    // Runs while the other thread still holds its transaction open, so this call has to wait out
    // the lock rather than fail on it.
    const ConversionResult r = convert(Conversion::DeliveryNoteToInvoice, "XA", "000050");
    other.join();
    EXPECT_EQ(r.status, ConversionStatus::AlreadyConverted);
    // No invoice header or line is left behind by the side that lost.
    EXPECT_EQ(dump("vente.mdb"), "");
}

// A QM invoice made straight from a quote books the exits itself, as there was no delivery note
// before it to do so. The counter goes from 1 to 6 for the 5 pieces of line "001"; line "002"
// names the same article without a quantity and moves nothing.
TEST_F(Conversions, QuoteToInvoiceQMBooksExitsOnTheStockArticle) {
    article("S", "001", {{"stk3_art", 1.0}});
    header("devis.mdb", "000001", {{"fac_radio", "R1"}});
    line("devis.mdb", "000001", "000");
    line("devis.mdb", "000001", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "S"}, {"fac_colstk", "001"}, {"fac_comm", "C"}});
    line("devis.mdb", "000001", "002", {{"fac_refstk", "S"}, {"fac_colstk", "001"}});   // no quantity
    header("vente.mdb", "000100");
    ASSERT_EQ(convert(Conversion::QuoteToInvoice, "QM", "000001").number, "000101");
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'S'"), 6.0);
    EXPECT_EQ(text("vente.mdb", "select fac_radio from strfacent where fac_no = '000101'"), "R1");
    EXPECT_EQ(text("vente.mdb", "select fac_imm from strfacent where fac_no = '000101'"), "AB-123-CD");
    EXPECT_EQ(text("vente.mdb", "select fac_comm from strfaclig where fac_no = '000101' and fac_lg = '001'"), "C");
    // Converting a quote to an invoice does not mark the quote, unlike a delivery note, so it can
    // be invoiced again.
    EXPECT_EQ(text("devis.mdb", "select fac_cpt from strfacent where fac_no = '000001'"), "N");
}

// Despite the word invoice in the conversion, VK writes to bonliv.mdb and takes the goods out of
// stock. The depot is that of the user, 49, even though one line names DEP072. Six lines cover the
// cases: a plain article, one stored under another reference, defective goods, no colour, no
// quantity, and a text line.
TEST_F(Conversions, QuoteToDeliveryNoteOfVKBooksTheUsersDepot) {
    article("A", "C");
    // Article P is kept in stock under reference B, colour D. Its exits must be booked there and
    // not on P itself.
    article("P", "001", {{"ref_stk", "B"}, {"col_stk", "D"}});
    article("B", "D");
    // The row starts balanced: stock 9 is inventory 10 plus entries 0 minus exits 1. The two
    // pieces of P then give exits 3 and stock 7.
    zen_->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_inv, dep_ent, dep_sor, dep_stk) "
                  "values ('B', 'D', 'DEP049', 10, 0, 1, 9)");
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    line("devis.mdb", "000001", "001", {{"fac_art", "A"}, {"fac_cok", "C"}, {"fac_qtel", 3.0}, {"fac_dep", "DEP072"}});
    line("devis.mdb", "000001", "002", {{"fac_art", "P"}, {"fac_cok", "001"}, {"fac_qtel", 2.0}});
    line("devis.mdb", "000001", "003", {{"fac_art", "A"}, {"fac_cok", "DEF"}, {"fac_qtel", 4.0}});
    line("devis.mdb", "000001", "004", {{"fac_art", "A"}, {"fac_qtel", 4.0}});   // no colour
    line("devis.mdb", "000001", "005", {{"fac_art", "A"}, {"fac_cok", "C"}});    // no quantity
    line("devis.mdb", "000001", "006", {{"fac_art", "TX"}, {"fac_cok", "TXT"}, {"fac_qtel", 1.0}});
    // Two numbers lie in the range of user 49 and one in that of user 72. The highest in the file,
    // 720010, must not influence user 49, who continues from 500123.
    header("bonliv.mdb", "500122");
    header("bonliv.mdb", "500123");
    header("bonliv.mdb", "720010");

    const ConversionResult r = convert(Conversion::QuoteToInvoice, "VK", "000001", "49");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "500124");
    EXPECT_EQ(text("bonliv.mdb", "select fac_blint from strfacent where fac_no = '500124'"), "05500124 du 04/05/2026");
    EXPECT_EQ(text("bonliv.mdb", "select fac_dep from strfacent where fac_no = '500124'"), "DEP049");
    // All seven lines are copied, the ones that move no stock included. Booking and copying are
    // separate decisions for each line.
    EXPECT_EQ(count("bonliv.mdb", "strfaclig", "500124"), 7);
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'A'"), 3.0);
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'B'"), 2.0);
    // Line "002" names P, but its 2 pieces went to B, so P's own counter stays at 0.
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'P'"), 0.0);
    // a missing depot row is created
    EXPECT_EQ(field("zendaro.mdb", "select dep_sor from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), 3.0);
    // The new row starts from zero and goes straight to -3: goods may leave a depot that never
    // recorded any stock of them.
    EXPECT_EQ(field("zendaro.mdb", "select dep_stk from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), -3.0);
    EXPECT_EQ(text("zendaro.mdb", "select dep_invd from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), "00000000");
    EXPECT_EQ(field("zendaro.mdb", "select dep_sor from strdepot where dep_ref = 'B' and dep_dep = 'DEP049'"), 3.0);
    EXPECT_EQ(field("zendaro.mdb", "select dep_stk from strdepot where dep_ref = 'B' and dep_dep = 'DEP049'"), 7.0);
    EXPECT_EQ(zen_->scalar("select count(*) from strdepot").toInt(), 2);   // nothing for DEF, text or empty lines
    // the line keeps what it moved, so that a deletion gives it back
    const QString l = "select %1 from strfaclig where fac_no = '500124' and fac_lg = '%2'";
    // The line now names B, the reference that was really moved, and in the next check the user's
    // depot instead of DEP072. Without these two values a later deletion would give the goods back
    // to the wrong row.
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_refstk", "002")), "B");
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_dep", "001")), "DEP049");

    // the other series
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "VK", "000001", "72").number, "720011");
    // User 45 numbers below 500000. All the notes in the file lie above that, so this series is
    // still empty and starts at 000001. User 01 then takes the number after the highest in the
    // file, 720011.
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "VK", "000001", "45").number, "000001");
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "VK", "000001", "01").number, "720012");
}

// In edition XA the same conversion moves neither article nor depot counters. The quote is already
// marked "T" and still converts, because this conversion does not look at a mark, and the invoice
// does not inherit it.
TEST_F(Conversions, QuoteToInvoiceOfTheStandardEdition) {
    header("devis.mdb", "000003", {{"fac_cpt", "T"}, {"fac_rglt", "99"}});
    line("devis.mdb", "000003", "000");
    line("devis.mdb", "000003", "001", {{"fac_art", "A"}, {"fac_cok", "C"}, {"fac_qtel", 3.0}});
    article("A", "C");
    const ConversionResult r = convert(Conversion::QuoteToInvoice, "XA", "000003");
    ASSERT_EQ(r.number, "000001");
    EXPECT_EQ(r.dueDate, "04/05/2026");   // no term for "99"
    EXPECT_EQ(text("vente.mdb", "select fac_cpt from strfacent where fac_no = '000001'"), "N");
    EXPECT_EQ(text("vente.mdb", "select fac_code from strfaclig where fac_no = '000001' and fac_lg = '001'"), "EQ0001");
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'A'"), 0.0);
    EXPECT_EQ(zen_->scalar("select count(*) from strdepot").toInt(), 0);
}

// User 45 may not reach 500000, so with 499999 in use there is no number left. The test checks
// both the status and that no header was written under the forbidden number.
TEST_F(Conversions, AFullSeriesIsRefusedWithItsMessages) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    header("bonliv.mdb", "499999");
    const ConversionResult r = convert(Conversion::QuoteToInvoice, "VK", "000001", "45");
    EXPECT_EQ(r.status, ConversionStatus::SeriesFull);
    EXPECT_EQ(count("bonliv.mdb", "strfacent", "500000"), 0);
    const ConversionProfile& p = conversionProfile(Conversion::QuoteToInvoice, "VK");
    // refusalTexts gives the messages in the order in which they are shown: the reason first, then
    // the general refusal.
    EXPECT_EQ(refusalTexts(p, r.status),
              QStringList({"Plus aucun numéro libre dans cette série de documents", "Transfert impossible"}));
    EXPECT_EQ(refusalTexts(p, ConversionStatus::NoLines),
              QStringList({"Cette proforma n'a pas de ligne", "Transfert impossible"}));
    // The noun in the message follows the edition: QM speaks of a "commande" where other profiles
    // name another document.
    EXPECT_EQ(refusalTexts(conversionProfile(Conversion::DeliveryNoteToInvoice, "QM"), ConversionStatus::NoLines).front(),
              "Cette commande n'a pas de ligne");
    // For this conversion a document already transferred gives a single message. The profiles of
    // the chained conversions add a second one and use another wording.
    EXPECT_EQ(refusalTexts(p, ConversionStatus::AlreadyConverted), QStringList({"Ce document est transféré"}));
}

// ---------------------------------------------------------------- the chain of the trade and multi-depot editions

TEST(ConversionDueDate, PaymentTermsOfAConvertedDocument) {
    // The order of values differs from the first table: the date comes before the term. The pair
    // with {1, 1, 10} and {0, 1, 10} shows when the fixed day moves on: 28/02 is past the 10th, so
    // the date goes to 10/03, while 05/02 is before it and stays in February.
    const struct {
        const char* date;
        double a, b, c;
        const char* due;
    } cases[] = {
        {"15/01/2009", 1, 1, 0, "28/02/2009"},
        {"15/01/2008", 1, 2, 0, "31/03/2008"},   // the leap year changes only February
        {"31/01/2008", 0, 1, 0, "29/02/2008"},
        {"31/01/2009", 0, 1, 0, "28/02/2009"},
        {"20/11/2009", 0, 0.5, 0, "05/12/2009"},
        {"10/12/2009", 0, 0.5, 0, "25/12/2009"},   // the month stays December
        {"20/12/2009", 0, 1.5, 0, "04/02/2010"},
        {"20/01/2009", 1, 1, 10, "10/03/2009"},   // end of February is past the 10th
        {"05/01/2009", 0, 1, 10, "10/02/2009"},
        {"15/01/2009", 0, 8, 0, "15/09/2009"},    // 8 is eight months, not ten days
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversionDueDate(c.date, ConversionTerm{c.a, c.b, c.c}), c.due) << c.date << " " << c.a << c.b << c.c;
    EXPECT_EQ(conversionDueDate("15/01/2009", std::nullopt), "15/01/2009");   // a code without a term
}

TEST(ConversionProfiles, TheChainOfTheTradeAndMultiDepotEditions) {
    // One row describes a whole conversion, with related values packed into one text to keep the
    // table readable. The loop builds the same texts from the profile before comparing them.
    const struct {
        Conversion c;
        const char* edition;
        const char* screen;
        const char* caption;
        const char* files;        // source > target
        const char* label1;
        const char* label3;
        const char* empty;
        const char* list;         // caption of the pending list ("" none)
        const char* text;         // line number and start of the text line
        const char* marks;
        const char* handOff;      // print form or manager
    } cases[] = {
        {Conversion::OrderToDeliveryNote, "IR", "IR_trscde", "Transfert  Commande en Bon de Livraison",
         "commande.mdb>bonliv.mdb", "Nous allons transférer la commande n° ", "en bon de livraison",
         "Cette commande n'a pas de ligne", "Visualisation des commandes non livrées",
         "004 Notre Accusé Réception Commande : ", "fac_cpt", "IR_facedt"},
        {Conversion::ChainedNoteToInvoice, "IR", "IR_trsblv", "Transfert  Bon de Livraison en Facture",
         "bonliv.mdb>vente.mdb", "Nous allons transférer le bon n° ", "en facture", "Cette commande n'a pas de ligne",
         "Visualisation des Bons non facturés", "003 Notre Bon de Livraison : ", "fac_cpt", "IR_facedt"},
        {Conversion::DepotOrderToDeliveryNote, "VK", "VK_trscde", "Transfert  Commande en Bon de Livraison",
         "commande.mdb>bonliv.mdb", "Nous allons transférer la commande n° ", "en bon de livraison",
         "Cette commande n'a pas de ligne", "Visualisation des commandes non livrées", " ", "fac_cpt", "VK_facedt72"},
        {Conversion::QuoteToOrder, "IR", "IR_trsarcde", "Transfert Devis en AR Commande", "devis.mdb>commande.mdb",
         "Nous allons transférer la Proforma/devis  N°  ", "en AR Commande Clients", "Ce devis n'a pas de ligne", "",
         " ", "fac_cpt", "IR_facedt"},
        {Conversion::TendersToSupplierOrder, "IR", "IR_trsao", "Transfert Appel Offres en Commande Fournisseurs",
         "apofou.mdb>cdefou.mdb", "Nous allons transférer l'Appel d'Offres N°  ", "en Commande Fournisseurs",
         "Cet appel d'offre n'a pas de ligne", "", "003 Notre Appel d'offre : ", "fac_ncl fac_cpt", "IR_gesfoucde"},
        {Conversion::NoteToSupplierOrder, "IR", "IR_trsfrs", "Transfert Bon Livraison en Commande Fournisseurs",
         "bonliv.mdb>cdefou.mdb", "Nous allons transférer le Bon Livraison N°  ", "en Commande Fournisseurs",
         "Ce Bon n'a pas de ligne", "", " ", "fac_ncl", "IR_gesfoucde"},
    };
    for (const auto& c : cases) {
        // The profile is looked up by conversion and edition. The screen name then has to lead
        // back to the same conversion, so the two lookups cannot drift apart.
        const ConversionProfile& p = conversionProfile(c.c, c.edition);
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(p.screen, c.screen);
        EXPECT_EQ(conversionOfScreen(c.screen), c.c);
        EXPECT_EQ(p.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(p.sourceFile + ">" + p.targetFile, c.files);
        EXPECT_EQ(p.label1, QString::fromUtf8(c.label1));
        EXPECT_EQ(p.label3, QString::fromUtf8(c.label3));
        EXPECT_EQ(refusalTexts(p, ConversionStatus::NoLines), QStringList({QString::fromUtf8(c.empty), "Transfert impossible"}));
        EXPECT_EQ(refusalTexts(p, ConversionStatus::AlreadyConverted),
                  QStringList({"Ce document est deja transféré", "Transfert impossible"}));
        EXPECT_EQ(p.listCaption, QString::fromUtf8(c.list));
        // A conversion without a text line has both parts empty, which leaves just the joining
        // space. That is why such rows expect " " and not "".
        EXPECT_EQ(p.textLineNumber + " " + p.textLinePrefix, QString::fromUtf8(c.text));
        // The marks are listed in the order of the profile. The call for tenders has two, the
        // other conversions in this table one each.
        EXPECT_EQ(p.sourceMarks.join(' '), c.marks);
        // A profile either reopens a manager screen or prints a form, and the screen takes
        // precedence. User "72" is passed because the multi-depot form depends on the user, which
        // gives VK_facedt72.
        EXPECT_EQ(p.reopens.isEmpty() ? conversionPrintForm(p, "000001", "72") : p.reopens, c.handOff);
    }
    // The pending lists' columns.
    EXPECT_EQ(conversionProfile(Conversion::OrderToDeliveryNote, "IR").listHeadings,
              QStringList({"N° COMMANDE", "DATE COMMANDE", "N° CLIENT", "Nom Client", "Montant "}));
    EXPECT_EQ(conversionProfile(Conversion::ChainedNoteToInvoice, "IR").listHeadings,
              QStringList({"N° BON", "DATE BON", "N° CLIENT", "Nom Client", "Montant "}));
    // The multi-depot note goes to the form of the user's depot, none for another user
    // or outside the multi-depot edition.
    const ConversionProfile& vk = conversionProfile(Conversion::DepotOrderToDeliveryNote, "VK");
    // Here the form follows the user and not the document number, which is left empty. User 01 has
    // no depot form, so nothing is printed.
    EXPECT_EQ(conversionPrintForm(vk, "", "49"), "VK_facedt49");
    EXPECT_EQ(conversionPrintForm(vk, "", "45"), "VK_facedt45");
    EXPECT_EQ(conversionPrintForm(vk, "", "01"), "");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::DepotOrderToDeliveryNote, "XA"), "", "49"), "");
    // gl_src_edt before anything else.
    EXPECT_EQ(conversionProfile(Conversion::QuoteToOrder, "IR").printSource, "CDE");
    EXPECT_EQ(conversionProfile(Conversion::TendersToSupplierOrder, "IR").printSource, "CDE");
    EXPECT_EQ(conversionProfile(Conversion::NoteToSupplierOrder, "IR").printSource, "CDE");
    EXPECT_TRUE(conversionProfile(Conversion::OrderToDeliveryNote, "IR").printSource.isEmpty());
}

// Two more ways to limit a series: by depot user for multi-depot notes, and by representative for
// orders made from quotes. Outside the right conversion and edition the same user or
// representative has no limit.
TEST(ConversionSeries, DepotAndRepresentativeSeries) {
    const ConversionProfile& vk = conversionProfile(Conversion::DepotOrderToDeliveryNote, "VK");
    EXPECT_EQ(conversionSeries(vk, "49").below, "720000");
    EXPECT_TRUE(conversionSeries(vk, "72").below.isEmpty());
    EXPECT_EQ(nextInSeries(conversionSeries(vk, "49"), "719999"), std::nullopt);   // full
    const ConversionProfile& ar = conversionProfile(Conversion::QuoteToOrder, "IR");
    // 210000 can still be given out, and only the number after it is refused. The exclusive upper
    // bound must therefore lie above 210000, unlike the depot bounds, where the round number
    // itself is already out of reach.
    EXPECT_EQ(nextInSeries(conversionSeries(ar, "", "WQ"), "209999"), "210000");
    EXPECT_EQ(nextInSeries(conversionSeries(ar, "", "WQ"), "210000"), std::nullopt);
    EXPECT_TRUE(conversionSeries(ar, "", "AB").below.isEmpty());
    EXPECT_TRUE(conversionSeries(conversionProfile(Conversion::QuoteToOrder, "XA"), "", "WQ").below.isEmpty());
    for (Conversion c : {Conversion::OrderToDeliveryNote, Conversion::ChainedNoteToInvoice,
                         Conversion::TendersToSupplierOrder, Conversion::NoteToSupplierOrder}) {
        // Passes a user and a representative that both have limits elsewhere. These four
        // conversions must ignore them.
        const SeriesBounds b = conversionSeries(conversionProfile(c, "IR"), "49", "WQ");
        EXPECT_TRUE(b.above.isEmpty() && b.below.isEmpty());
    }
}

// Price and net keep four decimals, and only the line amount is rounded to the cent. Rounding the
// net to cents first would make the amount differ from net times quantity as soon as the quantity
// grows.
TEST(DepotLinePricing, AmountsToTheCent) {
    // The prices keep their decimals: the net price times the quantity is
    // the amount to the cent.
    const struct {
        // Two rows traced: 9.99 less 15 % is 8.4915, times 7 is 59.4405, so 59.44. And 0.125 less
        // 5 % is 0.11875, kept as 0.1188, times 8 is 0.9504, so 0.95.
        double price, discount, quantity;
        double net, amount;
    } cases[] = {
        {9.99, 15, 7, 8.4915, 59.44},
        {12.5, 10, 4, 11.25, 45.00},
        {14, 10, 1, 12.60, 12.60},
        {10, 0, 3, 10.00, 30.00},
        {10, -5, 3, 10.00, 30.00},     // a negative discount gives none
        {-10, 20, 2, -10.00, -20.00},  // nor does a negative price
        {0, 20, 2, 0.00, 0.00},
        {10, 20, 0, 8.00, 0.00},
        {0.3333, 33.33, 3, 0.2222, 0.67},
        {0.125, 0, 8, 0.125, 1.00},    // not 0,13 and 8 × 0,13 = 1,04
        {0.125, 0, 1000, 0.125, 125.00},
        {0.125, 5, 8, 0.1188, 0.95},
    };
    for (const auto& c : cases) {
        const LinePricing l = lineAmounts(vb::CCur(c.price), c.discount, c.quantity);
        EXPECT_EQ(l.price, vb::CCur(c.price)) << c.price << " " << c.discount;
        EXPECT_EQ(l.net, vb::CCur(c.net)) << c.price << " " << c.discount;
        EXPECT_EQ(l.amount, vb::CCur(c.amount)) << c.price << " " << c.discount;
        // The rule that the stored values must satisfy: anyone who multiplies the stored net price
        // by the quantity and rounds to the cent gets exactly the stored amount.
        EXPECT_EQ(vb::RoundHalfAway(l.net * c.quantity, 2), l.amount) << c.price << " " << c.discount;
    }
    EXPECT_EQ(lineAmounts(vb::CCur(9.999), 12.345, 1).price, vb::CCur(9.999));
    // The discount is rounded to two decimals, 12.345 becoming 12.35, whereas the price beside it
    // keeps its third decimal.
    EXPECT_EQ(lineAmounts(vb::CCur(9.999), 12.345, 1).discount, 12.35);
}

// Covers where a line gets its price and its discount. The price comes from the tariff column
// named by the customer, the discount from a grid found by an article key and a customer key.
// Articles marked with pau_art "O" use a second grid, with "00" standing in when the article has
// no key there.
TEST_F(Conversions, DepotLinePricingFromTheTariffColumnAndOneDiscountGrid) {
    QVariantMap prices{{"rem_art", "R1"}, {"rempa_art", "P1"}};
    // Column n holds 10 + n, so ta1_eur is 11 and ta20_eur is 30. With a different value in each,
    // reading the wrong column shows at once.
    for (int n = 1; n <= 20; ++n) prices.insert(QString("ta%1_eur").arg(n), 10.0 + n);
    article("A", "001", prices);
    article("Z", "001", {{"rem_art", "R1"}, {"ta3_eur", 0.0}});
    // Article G has a key in both grids, so the discount tells which one was used: 5 from the
    // second, 10 from the first.
    article("G", "001", {{"pau_art", "O"}, {"rempa_art", "P1"}, {"rem_art", "R1"}, {"ta1_eur", 20.0}});
    article("H", "001", {{"pau_art", "O"}, {"ta1_eur", 20.0}});
    insert("zendaro.mdb", "strparrem", {{"rem_art", "R1"}, {"rem_clt", "5"}, {"rem_rem", 10.0}});
    insert("zendaro.mdb", "strparrempa", {{"rempa_art", "P1"}, {"rempa_clt", "07"}, {"rempa_rem", 5.0}});
    insert("zendaro.mdb", "strparrempa", {{"rempa_art", "00"}, {"rempa_clt", "07"}, {"rempa_rem", 2.0}});
    data::DocumentLine line;
    line.article = "A";
    line.colour = "001";
    line.quantity = 4;
    // 14 is in no tariff column that is read back as an expected price outside the column loop,
    // where finding it means that the order's own price was kept.
    line.price = vb::CCur(14.0);
    const auto price = [&](const QString& tariff, bool secondGrid = true) {
        // The customer's three texts are the tariff, the key for the first grid and the key for
        // the second grid. The line is captured by reference, so changing its article between
        // calls changes what is priced.
        return repriceLine(*zen_, "main", CustomerPricing{tariff, "5", "07"}, secondGrid, line);
    };
    // Every column by its number.
    for (int n = 1; n <= 20; ++n) {
        const std::optional<LinePricing> p = price(QString::number(n));
        // Has to stop the test on an empty result, as the next two checks read through the
        // optional.
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->price, vb::CCur(10.0 + n)) << n;
        EXPECT_EQ(p->discount, 10.0) << n;
    }
    // A text that names no column keeps the order's price; the discount stays.
    for (const char* t : {"21", "00", "03", " 3"}) {
        // The column must be named exactly: "03" and " 3" are not read as 3. Such texts still
        // price the line, 14 less 10 % giving 12.60, whereas a plain "0" below gives no result at
        // all.
        const std::optional<LinePricing> p = price(t);
        ASSERT_TRUE(p) << t;
        EXPECT_EQ(p->price, vb::CCur(14.0)) << t;
        EXPECT_EQ(p->net, vb::CCur(12.6)) << t;
    }
    // No tariff column, or an unknown article: not priced again.
    EXPECT_FALSE(price("0"));
    // An empty result tells the caller to leave the line's own values in place. It is not the same
    // as a price of 0.
    line.article = "NONE";
    EXPECT_FALSE(price("3"));
    // A column holding no price keeps the order's price.
    line.article = "Z";
    EXPECT_EQ(price("3")->price, vb::CCur(14.0));
    // The kept price of 14 still gets the 10 % discount: 12.60 times 4 is 50.40.
    EXPECT_EQ(price("3")->amount, vb::CCur(50.4));
    // Articles marked for the second grid take it, in the multi-depot edition only.
    line.article = "G";
    EXPECT_EQ(price("1")->discount, 5.0);
    // With the flag off, the mark on the article is ignored and the first grid gives its 10 %.
    EXPECT_EQ(price("1", false)->discount, 10.0);
    line.article = "H";   // no key of its own: the "00" row
    EXPECT_EQ(price("1")->discount, 2.0);
    EXPECT_EQ(price("1", false)->discount, 0.0);   // no strparrem row for "0"/"5"
}

namespace {

// Adds to the base fixture what the longer chains need: headers without edition fields, a
// representative on the request, readers for a single cell, and the invoicing of delivery notes.
// The data helpers of the base class are used as they are.
class ChainConversions : public Conversions {
protected:
    // A header of the chain's files (no field of another edition).
    void plain(const QString& f, const QString& no, const QVariantMap& extra = {}) {
        // Differs from header() in two defaults that the expected dates depend on: payment code
        // "02", the end of the next month, and a due date of its own, 15/03/2026, which shows
        // whether a conversion kept the source's due date or worked out a new one.
        QVariantMap v{{"fac_no", no},           {"fac_lg", "ENT"},         {"fac_cde", "000123"},
                      {"fac_nom", "DUPONT"},    {"fac_int", "M."},         {"fac_cp", "75001"},
                      {"fac_vil", "PARIS"},     {"fac_fdat", "02/02/2026"}, {"fac_datf", "20260202"},
                      {"fac_edat", "15/03/2026"}, {"fac_date", "20260315"}, {"fac_rglt", "02"},
                      {"fac_ht", 100.0},        {"fac_ttc", 120.0},         {"fac_cpt", "N"},
                      {"fac_sai", "EUR"},       {"fac_eur", 100000.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert(f, "strfacent", v);
    }
    // Like convert(), with the same fixed day, but also passes the representative, who decides the
    // number series when a quote becomes an order.
    ConversionResult run(Conversion c, const QString& edition, const QString& no, const QString& uti = "01",
                         const QString& vqd = "") {
        return convertDocument(conversionProfile(c, edition),
                               ConversionRequest{dataDir(), no, Context{edition, uti, vqd}, QDate(2026, 5, 4)});
    }
    // Line numbers are sorted as text. This gives their numeric order because they are padded to
    // three digits.
    QStringList lineNumbers(const QString& f, const QString& no) {
        QStringList out;
        auto rs = db::Recordset::open(file(f), "select fac_lg from strfaclig where fac_no = ? order by fac_lg", {no});
        for (; !rs->eof(); rs->moveNext()) out << rs->textAt(0);
        return out;
    }
    // The column name becomes part of the SQL, so it must be a plain column name or expression
    // from the test itself. The document number is bound.
    QString head(const QString& f, const QString& no, const QString& field) {
        return text(f, "select " + field + " from strfacent where fac_no = ?", {no});
    }
    QString cell(const QString& f, const QString& no, const QString& lg, const QString& field) {
        return text(f, "select " + field + " from strfaclig where fac_no = ? and fac_lg = ?", {no, lg});
    }
    // Same lookup as cell(), read as a number. A missing line or a Null reads as 0, so an expected
    // 0 does not prove that the line exists.
    double amount(const QString& f, const QString& no, const QString& lg, const QString& name) {
        return field(f, "select " + name + " from strfaclig where fac_no = ? and fac_lg = ?", {no, lg});
    }
    // One conversion of an edition, from its source file to its target file.
    struct Case {
        Conversion c;
        const char* edition;
        const char* source;
        const char* target;
        // Used as the trace text, so that a failure inside a table-driven test names the
        // conversion it belongs to.
        std::string name() const { return std::string(edition) + " " + source + " -> " + target; }
    };
    // Both files of a conversion without a document.
    void emptyFiles(const Case& k) {
        // Clears headers and lines in both files. The tables of cases reuse files such as
        // bonliv.mdb, as a source in one case and a target in another, so leftovers would change
        // numbers and dumps.
        for (const char* f : {k.source, k.target})
            for (const char* t : {"strfacent", "strfaclig"}) file(f)->execute(QString("delete from %1").arg(t));
    }
    // The delivery notes of the multi-depot edition invoiced ("Factures à partir de Bons L.").
    blv::RunResult invoiceNotes(const QString& note, const QString& customer, const QString& uti) {
        // Runs the separate invoicing of delivery notes for edition VK on one note. Its date
        // matches the conversion day used by run().
        blv::RunRequest req;
        req.dataFolder = dataDir();
        req.edition = "VK";
        req.uti = uti;
        req.station = "POSTE1";
        req.invoiceDate = "04/05/2026";
        req.notes = {{note, customer}};
        // The namespace has to be written out: inside this class the bare name finds this method
        // first and would not accept the request.
        return blv::invoiceNotes(req);
    }
};

} // namespace

// Takes an order through to its invoice in two conversions. Each step adds a line of text naming
// the document it came from, and carries along the one added before.
TEST_F(ChainConversions, OrderToDeliveryNoteToInvoiceCarryTheirTextLines) {
    plain("commande.mdb", "000010");
    line("commande.mdb", "000010", "000");
    line("commande.mdb", "000010", "005", {{"fac_art", "VIS"}, {"fac_cok", "001"}, {"fac_qtel", 5.0}, {"fac_refstk", "S"}});
    line("commande.mdb", "000010", "010", {{"fac_art", "TX"}, {"fac_lib", "Texte"}});
    plain("bonliv.mdb", "000123");

    const ConversionResult note = run(Conversion::OrderToDeliveryNote, "IR", "000010");
    ASSERT_EQ(note.status, ConversionStatus::Converted);
    EXPECT_EQ(note.number, "000124");
    // The text line gets number "004" and so sits between the header's line "000" and the first
    // article line "005". Numbers of copied lines do not change.
    EXPECT_EQ(lineNumbers("bonliv.mdb", "000124"), QStringList({"000", "004", "005", "010"}));
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_lib"), "Notre Accusé Réception Commande : 000010 du 02/02/2026");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_art"), "TX");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_cok") + cell("bonliv.mdb", "000124", "004", "fac_cfm"), "000000");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_bl"), "00000");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_memo"), " ");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_ori"), "0");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "004", "fac_dat"), "20260504");
    // The text line's price is left Null, not 0, so it does not look like an article given away
    // free.
    EXPECT_TRUE(file("bonliv.mdb")->scalar("select fac_px from strfaclig where fac_no = '000124' and fac_lg = '004'").isNull());
    EXPECT_EQ(cell("bonliv.mdb", "000124", "005", "fac_refstk"), "S");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "005", "fac_dat"), "20260504");
    // The note falls due on its date and is pending for its invoice.
    EXPECT_EQ(note.dueDate, "04/05/2026");
    // The note is due on its own date although the order's payment code is "02". The term is only
    // applied on the invoice, further down.
    EXPECT_EQ(head("bonliv.mdb", "000124", "fac_edat"), "04/05/2026");
    EXPECT_EQ(head("bonliv.mdb", "000124", "fac_date"), head("bonliv.mdb", "000124", "fac_datf"));
    EXPECT_EQ(head("bonliv.mdb", "000124", "fac_cpt"), "N");
    EXPECT_EQ(field("bonliv.mdb", "select fac_ttc from strfacent where fac_no = '000124'"), 120.0);
    EXPECT_EQ(head("commande.mdb", "000010", "fac_cpt"), "T");
    EXPECT_EQ(cell("commande.mdb", "000010", "005", "fac_bl"), "000777");   // the order's lines stay as they are

    // The invoice carries both text lines, the note's above the order's, and
    // falls due as the note's payment term says (end of the next month).
    const ConversionResult invoice = run(Conversion::ChainedNoteToInvoice, "IR", "000124");
    ASSERT_EQ(invoice.status, ConversionStatus::Converted);
    EXPECT_EQ(invoice.number, "000001");   // an empty file: its first number
    // "003" for the note and "004" for the order keep both text lines above the articles, the
    // latest document first.
    EXPECT_EQ(lineNumbers("vente.mdb", "000001"), QStringList({"000", "003", "004", "005", "010"}));
    EXPECT_EQ(cell("vente.mdb", "000001", "003", "fac_lib"), "Notre Bon de Livraison : 000124 du 04/05/2026");
    // One month after 04/05/2026 is 04/06, and the end of that month is 30/06/2026.
    EXPECT_EQ(invoice.dueDate, "30/06/2026");
    EXPECT_EQ(head("vente.mdb", "000001", "fac_date"), "20260630");
    EXPECT_EQ(head("bonliv.mdb", "000124", "fac_cpt"), "T");
    EXPECT_EQ(cell("bonliv.mdb", "000124", "005", "fac_bl"), "000777");

    // Converted once only: nothing doubled.
    const QString notes = dump("bonliv.mdb");
    EXPECT_EQ(run(Conversion::OrderToDeliveryNote, "IR", "000010").status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(run(Conversion::ChainedNoteToInvoice, "IR", "000124").status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(dump("bonliv.mdb"), notes);
    // 000002 would have been the next invoice number, so its absence shows that the second attempt
    // created no header.
    EXPECT_EQ(count("vente.mdb", "strfacent", "000002"), 0);
}

TEST_F(ChainConversions, AFailureHalfWayWritesNothingAndLeavesTheOrderUnmarked) {
    plain("commande.mdb", "000010");
    line("commande.mdb", "000010", "000");
    line("commande.mdb", "000010", "005");
    line("commande.mdb", "000010", "010");
    plain("bonliv.mdb", "000041");
    // Numbering goes by the headers, where 000041 is the last. The order's lines "000" and "005"
    // can be written under 000042 before "010" meets this one.
    line("bonliv.mdb", "000042", "010");   // a stray line under the next number
    const QString orders = dump("commande.mdb"), notes = dump("bonliv.mdb");
    EXPECT_THROW(run(Conversion::OrderToDeliveryNote, "IR", "000010"), db::RuntimeError);
    EXPECT_EQ(dump("commande.mdb"), orders);
    EXPECT_EQ(dump("bonliv.mdb"), notes);
    // A source holding a line under the text line's number fails the same way.
    line("commande.mdb", "000011", "004");
    plain("commande.mdb", "000011");
    EXPECT_THROW(run(Conversion::OrderToDeliveryNote, "IR", "000011"), db::RuntimeError);
    // An order whose conversion failed stays open and can be converted after its lines are put
    // right.
    EXPECT_EQ(head("commande.mdb", "000011", "fac_cpt"), "N");
}

// Representative "WQ" has a number series of its own that ends at 210000. The order keeps the
// quote's prices and due date, and takes only its document date from the day of the conversion.
TEST_F(ChainConversions, QuoteToAcknowledgedOrderInTheRepresentativesSeries) {
    plain("devis.mdb", "000007", {{"fac_cpt", "N"}});
    line("devis.mdb", "000007", "000");
    line("devis.mdb", "000007", "001", {{"fac_lib", "A l'attention de M. DUPONT"}});
    line("devis.mdb", "000007", "002", {{"fac_art", "VIS"}, {"fac_qtel", 3.0}, {"fac_pv", 9.99}, {"fac_ht", 29.97}});
    // 209000 belongs to the series of "WQ" and 300001 lies beyond it. "WQ" gets 209001, while
    // "AB", who has no limit, continues after 300001.
    plain("commande.mdb", "209000");
    plain("commande.mdb", "300001");

    const ConversionResult wq = run(Conversion::QuoteToOrder, "IR", "000007", "01", "WQ");
    ASSERT_EQ(wq.status, ConversionStatus::Converted);
    EXPECT_EQ(wq.number, "209001");
    EXPECT_EQ(lineNumbers("commande.mdb", "209001"), QStringList({"000", "001", "002"}));   // no text line
    EXPECT_EQ(amount("commande.mdb", "209001", "002", "fac_ht"), 29.97);                   // nothing priced again
    EXPECT_EQ(cell("commande.mdb", "209001", "002", "fac_dat"), "20260504");
    EXPECT_EQ(head("commande.mdb", "209001", "fac_fdat"), "04/05/2026");
    // The due date of the quote is kept, in both stored forms. It is not worked out again from
    // payment code "02", which would have given 30/06/2026.
    EXPECT_EQ(head("commande.mdb", "209001", "fac_edat"), "15/03/2026");   // the quote's own
    EXPECT_EQ(head("commande.mdb", "209001", "fac_date"), "20260315");
    EXPECT_EQ(head("commande.mdb", "209001", "fac_cpt"), "N");
    EXPECT_EQ(head("devis.mdb", "000007", "fac_cpt"), "T");

    // Another representative takes the number after the last of the file.
    file("devis.mdb")->execute("update strfacent set fac_cpt = 'N'");
    // The quote was marked by the first conversion. Its mark is taken off before each further run,
    // otherwise the answer would be AlreadyConverted and the numbering would not be reached.
    EXPECT_EQ(run(Conversion::QuoteToOrder, "IR", "000007", "01", "AB").number, "300002");
    // The series of "WQ" ends at 210000; beyond, nothing is written.
    file("devis.mdb")->execute("update strfacent set fac_cpt = 'N'");
    plain("commande.mdb", "210000");
    const QString orders = dump("commande.mdb");
    EXPECT_EQ(run(Conversion::QuoteToOrder, "IR", "000007", "01", "WQ").status, ConversionStatus::SeriesFull);
    EXPECT_EQ(dump("commande.mdb"), orders);
    // A full series is a refusal and not a conversion, so the quote must not be marked.
    EXPECT_EQ(head("devis.mdb", "000007", "fac_cpt"), "N");
}

// A supplier order made from a call for tenders keeps the supplier and the quantities, but starts
// without prices or payment terms. The source has non-zero prices and unusual codes on purpose, so
// that each reset can be seen.
TEST_F(ChainConversions, CallForTendersToSupplierOrder) {
    plain("apofou.mdb", "000003", {{"fac_cde", "F00001"}, {"fac_nom", "ACIERS SA"}, {"fac_ncl", "N"},
                                   {"fac_rglt", "05"}, {"fac_fco", "O"}, {"fac_nic", "FR123"}, {"fac_ad1c", "QUAI"}});
    line("apofou.mdb", "000003", "000");
    line("apofou.mdb", "000003", "005", {{"fac_art", "TOLE"}, {"fac_qtel", 12.0}, {"fac_pa", 4.5}, {"fac_px", 6.0},
                                         {"fac_remx", 5.0}, {"fac_pv", 5.7}, {"fac_ht", 68.4}, {"fac_dat", "20260202"}});
    line("apofou.mdb", "000003", "010");

    const ConversionResult r = run(Conversion::TendersToSupplierOrder, "IR", "000003");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "000001");   // the first supplier order
    EXPECT_EQ(lineNumbers("cdefou.mdb", "000001"), QStringList({"000", "003", "005", "010"}));
    // The supplier kept, amounts cleared, dated today, due on the call's date.
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_cde") + " " + head("cdefou.mdb", "000001", "fac_nom"), "F00001 ACIERS SA");
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_ad1c"), "QUAI");
    EXPECT_EQ(field("cdefou.mdb", "select fac_ttc + fac_ht from strfacent where fac_no = '000001'"), 0.0);
    // The payment code "05" goes back to "01" and fac_fco from "O" to "N". They are not copied
    // from the call for tenders.
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_rglt") + head("cdefou.mdb", "000001", "fac_fco"), "01N");
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_bl"), "000003");
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_nic"), "");
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_fdat") + head("cdefou.mdb", "000001", "fac_datf"), "04/05/202620260504");
    // The due date is the date of the call for tenders, 02/02/2026. It is neither the call's own
    // due date of 15/03/2026 nor the day of the conversion.
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_edat") + head("cdefou.mdb", "000001", "fac_date"), "02/02/202620260202");
    // Two blank masks in a row: ten characters for the display date and eight for its sortable
    // form.
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_dlp") + head("cdefou.mdb", "000001", "fac_liv_tri"), "__/__/____________");
    // Both marks are reset on the new order, even though both are set to "T" on the source.
    EXPECT_EQ(head("cdefou.mdb", "000001", "fac_ncl") + head("cdefou.mdb", "000001", "fac_cpt"), "NN");
    // Quantities kept, every price 0; the line names the call for tenders.
    EXPECT_EQ(amount("cdefou.mdb", "000001", "005", "fac_qtel"), 12.0);
    EXPECT_EQ(field("cdefou.mdb", "select fac_pa + fac_px + fac_remf + fac_remx + fac_pv + fac_ht from strfaclig "
                                  "where fac_no = '000001' and fac_lg = '005'"),
              0.0);
    EXPECT_EQ(cell("cdefou.mdb", "000001", "005", "fac_bl"), "000003");
    // The lines keep the date of the call for tenders, while the header is dated on the day of the
    // conversion.
    EXPECT_EQ(cell("cdefou.mdb", "000001", "005", "fac_dat"), "20260202");
    EXPECT_EQ(cell("cdefou.mdb", "000001", "003", "fac_lib"), "Notre Appel d'offre : 000003 du 02/02/2026");
    EXPECT_EQ(cell("cdefou.mdb", "000001", "003", "fac_dat"), "20260202");
    // Both marks on the call for tenders; a second transfer is refused.
    EXPECT_EQ(head("apofou.mdb", "000003", "fac_ncl") + head("apofou.mdb", "000003", "fac_cpt"), "TT");
    const QString orders = dump("cdefou.mdb");
    EXPECT_EQ(run(Conversion::TendersToSupplierOrder, "IR", "000003").status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(dump("cdefou.mdb"), orders);
}

// Orders from a supplier the goods of a customer's delivery note. Sale prices are replaced by
// purchase prices, the customer becomes the delivery address, and lines that address the customer
// are left behind.
TEST_F(ChainConversions, DeliveryNoteToSupplierOrder) {
    plain("bonliv.mdb", "000050", {{"fac_int", "Mme"}, {"fac_nom", "MARTIN"}, {"fac_liv1", "Entrepôt"},
                                   {"fac_liv2", "ZI Nord"}, {"fac_liv3", "Porte 4"}, {"fac_liv4", "69003 LYON"}});
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_lib", "A l'attention de Mme MARTIN"}});
    line("bonliv.mdb", "000050", "004", {{"fac_lib", "Notre Accusé Réception Commande : 000010 du 02/02/2026"}});
    line("bonliv.mdb", "000050", "005", {{"fac_art", "VIS"}, {"fac_qtel", 3.0}, {"fac_pa", 12.5}, {"fac_px", 20.0},
                                         {"fac_remx", 10.0}, {"fac_pv", 18.0}, {"fac_ht", 54.0}});
    // Holds the same words as the reference on line "004", but not at the start of the text. It is
    // an ordinary line and must be kept.
    line("bonliv.mdb", "000050", "010", {{"fac_lib", "Rappel : Notre Accusé Réception Commande"}});
    plain("cdefou.mdb", "000008");

    const ConversionResult r = run(Conversion::NoteToSupplierOrder, "IR", "000050");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "000009");
    // The attention line "001" and the order reference "004" are gone. The remaining lines keep
    // their numbers, so gaps are normal.
    EXPECT_EQ(lineNumbers("cdefou.mdb", "000009"), QStringList({"000", "005", "010"}));
    EXPECT_EQ(amount("cdefou.mdb", "000009", "005", "fac_pa"), 12.5);
    // Price and net price both become the purchase price of 12.50 and the discounts go to 0, so
    // the amount is 3 × 12.50 = 37.50 instead of the 54.00 charged to the customer.
    EXPECT_EQ(amount("cdefou.mdb", "000009", "005", "fac_px"), 12.5);
    EXPECT_EQ(amount("cdefou.mdb", "000009", "005", "fac_pv"), 12.5);
    EXPECT_EQ(amount("cdefou.mdb", "000009", "005", "fac_remx") + amount("cdefou.mdb", "000009", "005", "fac_remf"), 0.0);
    EXPECT_EQ(amount("cdefou.mdb", "000009", "005", "fac_ht"), 37.5);
    EXPECT_EQ(cell("cdefou.mdb", "000009", "005", "fac_bl"), "000050");
    // No supplier yet; delivered where the note went; the note's date.
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_cde"), "999999");
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_nom"), "");
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_liv1") + "|" + head("cdefou.mdb", "000009", "fac_liv2"), "Mme|MARTIN");
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_ad1c") + "|" + head("cdefou.mdb", "000009", "fac_ad3c"), "Entrepôt|Porte 4");
    // The fourth delivery line is cut after five characters: "69003 LYON" gives the postcode
    // "69003" and the town " LYON", with its leading space kept.
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_cpc") + "|" + head("cdefou.mdb", "000009", "fac_vilc"), "69003| LYON");
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_fdat") + head("cdefou.mdb", "000009", "fac_edat"), "02/02/202602/02/2026");
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_date"), "20260202");
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_cdat"), "");   // no order date: stored empty
    EXPECT_EQ(head("cdefou.mdb", "000009", "fac_bl"), "000050");
    // The note stays open to its invoice, once only to a supplier order.
    EXPECT_EQ(head("bonliv.mdb", "000050", "fac_ncl") + head("bonliv.mdb", "000050", "fac_cpt"), "TN");
    EXPECT_EQ(run(Conversion::NoteToSupplierOrder, "IR", "000050").status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(run(Conversion::ChainedNoteToInvoice, "IR", "000050").status, ConversionStatus::Converted);

    // A short fourth delivery line gives no town; a note of its attention line only has no line.
    plain("bonliv.mdb", "000051", {{"fac_liv4", "6900"}});
    line("bonliv.mdb", "000051", "000");
    // A note holding just the line "000" is accepted. A note with only line "001", tested below,
    // is refused as empty, even though its text is an ordinary one: the line is recognised by its
    // number.
    ASSERT_EQ(run(Conversion::NoteToSupplierOrder, "IR", "000051").number, "000010");
    EXPECT_EQ(head("cdefou.mdb", "000010", "fac_cpc") + "|" + head("cdefou.mdb", "000010", "fac_vilc"), "6900|");
    plain("bonliv.mdb", "000052");
    line("bonliv.mdb", "000052", "001");
    EXPECT_EQ(run(Conversion::NoteToSupplierOrder, "IR", "000052").status, ConversionStatus::NoLines);
    EXPECT_EQ(head("bonliv.mdb", "000052", "fac_ncl"), "");
}

// The order comes from one customer but is delivered and billed to a dealer, whose code stands in
// the order's reference box. The note takes address, payment code and prices from the dealer's
// account, and names the ordering customer on a closing line.
TEST_F(ChainConversions, DepotOrderToDeliveryNoteMadeOutToTheDealerAndPricedAgain) {
    insert("zendaro.mdb", "strclient",
           {{"clt_cod", "C00042"}, {"clt_int", "SARL"}, {"clt_nom", "GARAGE DU PONT"}, {"clt_ad1", "2 AV"},
            {"clt_cp", "49000"}, {"clt_vil", "ANGERS"}, {"clt_rglt", "03"}, {"clt_nic", "FR9"}, {"clt_tar", "3"},
            {"clt_crem", "5"}, {"clt_rempa", "07"}});
    article("A", "001", {{"rem_art", "R1"}, {"ta3_eur", 9.99}});
    insert("zendaro.mdb", "strparrem", {{"rem_art", "R1"}, {"rem_clt", "5"}, {"rem_rem", 15.0}});
    // The code has a space on each side and must still find account C00042, so the reference is
    // trimmed before the lookup.
    plain("commande.mdb", "000020", {{"fac_blint", " C00042 "}, {"fac_dep", "DEP049"}, {"fac_rglt", "02"}});
    line("commande.mdb", "000020", "000");
    // The order's own price is 7 × 11.00 = 77.00. The dealer's tariff of 9.99 less 15 % turns this
    // into 59.44, so an amount of 77 on the note would mean that it was not priced again.
    line("commande.mdb", "000020", "001", {{"fac_art", "A"}, {"fac_cok", "001"}, {"fac_qtel", 7.0}, {"fac_px", 11.0},
                                           {"fac_remx", 0.0}, {"fac_pv", 11.0}, {"fac_ht", 77.0}, {"fac_cat", 12.0}});
    line("commande.mdb", "000020", "002", {{"fac_art", "TX"}, {"fac_lib", "Texte"}});
    // Article "NONE" does not exist, so this line cannot be priced again. It follows a line that
    // can, which would expose values left over from that line.
    line("commande.mdb", "000020", "003", {{"fac_art", "NONE"}, {"fac_cok", "001"}, {"fac_qtel", 2.0}, {"fac_px", 5.0},
                                           {"fac_remx", 20.0}, {"fac_pv", 4.0}, {"fac_ht", 8.0}});
    plain("bonliv.mdb", "500000");
    plain("bonliv.mdb", "720005");

    const ConversionResult r = run(Conversion::DepotOrderToDeliveryNote, "VK", "000020", "49");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    // 500000 and 720005 are both in the file. User 49 stays below 720000 and so continues from
    // 500000.
    EXPECT_EQ(r.number, "500001");
    EXPECT_EQ(r.customer, "C00042");
    // The dealer's account: its name, address, payment code and VAT number.
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_cde"), "C00042");
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_nom"), "GARAGE DU PONT");
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_ad1c") + "|" + head("bonliv.mdb", "500001", "fac_vilc"), "2 AV|ANGERS");
    // The payment code is the dealer's "03" and the VAT number the dealer's "FR9", joined here to
    // check both at once.
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_rglt") + head("bonliv.mdb", "500001", "fac_nic"), "03FR9");
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_liv1"), "");
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_blint"), "05500001 du 04/05/2026");
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_dep"), "DEP049");
    // Due as the order's payment term says (its "02", not the dealer's "03").
    EXPECT_EQ(head("bonliv.mdb", "500001", "fac_edat"), "30/06/2026");
    // The article line priced from the dealer's column 3 and discount 15 %.
    EXPECT_EQ(amount("bonliv.mdb", "500001", "001", "fac_px"), 9.99);
    EXPECT_EQ(amount("bonliv.mdb", "500001", "001", "fac_remx"), 15.0);
    EXPECT_EQ(amount("bonliv.mdb", "500001", "001", "fac_pv"), 8.4915);   // 7 × 8,4915 = 59,44
    EXPECT_EQ(amount("bonliv.mdb", "500001", "001", "fac_ht"), 59.44);
    EXPECT_EQ(amount("bonliv.mdb", "500001", "001", "fac_cat"), 12.0);
    // A line that is not priced again keeps the order's own values, never
    // those of the line before it.
    EXPECT_EQ(amount("bonliv.mdb", "500001", "003", "fac_px"), 5.0);
    EXPECT_EQ(amount("bonliv.mdb", "500001", "003", "fac_remx"), 20.0);
    EXPECT_EQ(amount("bonliv.mdb", "500001", "003", "fac_ht"), 8.0);
    EXPECT_EQ(cell("bonliv.mdb", "500001", "002", "fac_lib"), "Texte");
    // The closing line names the ordering customer, after the last line.
    EXPECT_EQ(lineNumbers("bonliv.mdb", "500001"), QStringList({"000", "001", "002", "003", "006"}));
    EXPECT_EQ(cell("bonliv.mdb", "500001", "006", "fac_lib"), "Livraison : DUPONT 75001-PARIS");
    EXPECT_EQ(cell("bonliv.mdb", "500001", "006", "fac_cde"), "C00042");
    EXPECT_EQ(head("commande.mdb", "000020", "fac_cpt"), "T");
    // The goods leave with the note, from the order's depot.
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'A'"), 7.0);
    // No depot row existed for article A. The conversion creates one in the order's depot and
    // books the 7 pieces there.
    EXPECT_EQ(field("zendaro.mdb", "select dep_sor from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), 7.0);

    // No such account: the order's second address block.
    plain("commande.mdb", "000021", {{"fac_blint", "REF CLIENT"}, {"fac_ad1c", "ATELIER"}, {"fac_ad2c", "1 RUE"},
                                     {"fac_cpc", "72000"}, {"fac_vilc", "LE MANS"}, {"fac_nic", "X"}});
    line("commande.mdb", "000021", "000");
    line("commande.mdb", "000021", "005", {{"fac_art", "A"}, {"fac_cok", "001"}, {"fac_qtel", 1.0}, {"fac_px", 11.0},
                                           {"fac_pv", 11.0}, {"fac_ht", 11.0}});
    ASSERT_EQ(run(Conversion::DepotOrderToDeliveryNote, "VK", "000021", "72").number, "720006");
    EXPECT_EQ(head("bonliv.mdb", "720006", "fac_cde"), "000123");   // a reference too long for a code: the ordering customer
    // "REF CLIENT" matches no account, so the note stays with the ordering customer. The name and
    // street then come from the order's second address block, ad1c and ad2c.
    EXPECT_EQ(head("bonliv.mdb", "720006", "fac_nom") + "|" + head("bonliv.mdb", "720006", "fac_ad1"), "ATELIER|1 RUE");
    EXPECT_EQ(head("bonliv.mdb", "720006", "fac_vil") + "|" + head("bonliv.mdb", "720006", "fac_nic"), "LE MANS|");
    EXPECT_EQ(amount("bonliv.mdb", "720006", "005", "fac_px"), 11.0);   // no tariff column: the order's price
    EXPECT_EQ(lineNumbers("bonliv.mdb", "720006"), QStringList({"000", "005", "008"}));
}

// The delivery note of a multi-depot order takes its goods out of the stock
// and the depot stock as the lines typed on a note do (storage reference,
// defective goods and text lines kept out, a line without a depot on the
// document's), and deleting the note gives back exactly what it took.
TEST_F(ChainConversions, DepotOrderDeliveredTakesItsGoodsAndItsDeletionGivesThemBack) {
    // P is stored under reference S, so the 3 pieces ordered of P have to leave the stock of S.
    article("P", "001", {{"ref_stk", "S"}, {"col_stk", "001"}});
    article("S", "001", {{"stk3_art", 5.0}});
    article("A", "001", {{"stk3_art", 1.0}});
    article("A", "DEF");
    for (const char* ref : {"S", "A"})
        zen_->execute("insert into strdepot (dep_ref, dep_col, dep_dep, dep_inv, dep_ent, dep_sor, dep_stk) "
                      "values (?, '001', 'DEP072', 10, 0, 1, 9)",
                      {QString::fromLatin1(ref)});
    // The depot on the header is the fallback for lines that name none, as line "003" does.
    plain("commande.mdb", "000040", {{"fac_dep", "DEP072"}});
    line("commande.mdb", "000040", "000");
    line("commande.mdb", "000040", "001", {{"fac_art", "P"}, {"fac_cok", "001"}, {"fac_qtel", 3.0},
                                           {"fac_refstk", "S"}, {"fac_colstk", "001"}, {"fac_dep", "DEP072"}});
    line("commande.mdb", "000040", "002", {{"fac_art", "A"}, {"fac_cok", "DEF"}, {"fac_qtel", 4.0}, {"fac_dep", "DEP072"}});
    line("commande.mdb", "000040", "003", {{"fac_art", "A"}, {"fac_cok", "001"}, {"fac_qtel", 2.0}});   // no depot
    line("commande.mdb", "000040", "004", {{"fac_art", "TX"}, {"fac_cok", "TXT"}, {"fac_qtel", 6.0}});
    line("commande.mdb", "000040", "005", {{"fac_art", "A"}, {"fac_cok", "001"}, {"fac_qtel", 0.0}, {"fac_dep", "DEP072"}});
    plain("bonliv.mdb", "720005");
    // Taken before the conversion, for comparison after the deletion at the end of the test.
    const QString before = dumpArticles();

    const ConversionResult r = run(Conversion::DepotOrderToDeliveryNote, "VK", "000040", "72");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    const auto stk3 = [&](const char* ref, const char* col) {
        return field("zendaro.mdb", "select stk3_art from strarticle where ref_art = ? and col_art = ?",
                     {QString::fromLatin1(ref), QString::fromLatin1(col)});
    };
    const auto depot = [&](const char* ref, const char* what) {
        return field("zendaro.mdb",
                     QString("select %1 from strdepot where dep_ref = ? and dep_col = '001' and dep_dep = 'DEP072'").arg(what),
                     {QString::fromLatin1(ref)});
    };
    // S goes from 5 to 8 by the 3 pieces of line "001". A goes from 1 to 3 by the 2 of line "003",
    // with the line of quantity 0 and the defective goods adding nothing.
    EXPECT_EQ(stk3("S", "001"), 8.0);   // the storage reference's exits, not the line's article
    EXPECT_EQ(stk3("P", "001"), 0.0);
    EXPECT_EQ(stk3("A", "001"), 3.0);   // 2; the line of 0 moves no exits
    EXPECT_EQ(stk3("A", "DEF"), 0.0);   // defective goods stay
    // Exits and stock move by the same quantity in opposite directions. For S, exits go from 1 to
    // 4 and stock from 9 to 6; for A, exits go from 1 to 3 and stock from 9 to 7.
    EXPECT_EQ(depot("S", "dep_sor"), 4.0);
    EXPECT_EQ(depot("S", "dep_stk"), 6.0);
    EXPECT_EQ(depot("A", "dep_sor"), 3.0);
    EXPECT_EQ(depot("A", "dep_stk"), 7.0);
    EXPECT_EQ(zen_->scalar("select count(*) from strdepot").toInt(), 2);   // nothing for the text line, nor line 000
    // The depot taken from the header is written onto the line. The deletion needs it there to
    // know which depot gets the goods back.
    EXPECT_EQ(cell("bonliv.mdb", r.number, "003", "fac_dep"), "DEP072");
    EXPECT_EQ(cell("bonliv.mdb", r.number, "001", "fac_refstk"), "S");

    // The deletion works from what the note's lines say, and so relies on the storage reference
    // and depot that the conversion left on them.
    ASSERT_EQ(deleteDocument(facgesProfile("VK"), Kind::BLV, dataDir(), "bonliv.mdb", r.number), DeletionOutcome::Deleted);
    EXPECT_EQ(dumpArticles(), before);
    // dumpArticles() has no dep_stk in it, so the depot stock is compared on its own.
    EXPECT_EQ(depot("S", "dep_stk"), 9.0);
    EXPECT_EQ(depot("A", "dep_stk"), 9.0);
}

// User 49 stops below 720000. With 719999 in use the order is refused and left unmarked, so
// another depot can still convert it, which the last check does.
TEST_F(ChainConversions, DepotSeriesOf49IsRefusedWhenFull) {
    plain("commande.mdb", "000020");
    line("commande.mdb", "000020", "000");
    plain("bonliv.mdb", "719999");
    EXPECT_EQ(run(Conversion::DepotOrderToDeliveryNote, "VK", "000020", "49").status, ConversionStatus::SeriesFull);
    EXPECT_EQ(count("bonliv.mdb", "strfacent", "720000"), 0);
    EXPECT_EQ(head("commande.mdb", "000020", "fac_cpt"), "N");
    // Another depot numbers after the whole file.
    EXPECT_EQ(run(Conversion::DepotOrderToDeliveryNote, "VK", "000020", "45").number, "720000");
}

// Both threads start the same transfer together. Exactly one may win, and the other must be
// refused by the mark without an error such as a locked database.
TEST_F(ChainConversions, TwoWorkstationsTransferOneCallForTendersAtOnce) {
    plain("apofou.mdb", "000003", {{"fac_ncl", "N"}});
    line("apofou.mdb", "000003", "000");
    line("apofou.mdb", "000003", "005", {{"fac_qtel", 2.0}});
    std::atomic<int> ready{0};
    // Each thread writes only to its own place in these arrays, and they are read after both
    // joins, so no lock is needed.
    ConversionResult results[2];
    QString errors[2];
    const auto station = [&](int i) {
        // Each thread announces itself and then waits for the other, so that the two conversions
        // overlap instead of running one after the other.
        ++ready;
        while (ready < 2) std::this_thread::yield();
        // An exception leaving a thread function would end the whole program. It is kept as text
        // and reported as a failed check after the joins.
        try {
            results[i] = run(Conversion::TendersToSupplierOrder, "IR", "000003");
        } catch (const std::exception& e) {
            errors[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    // A comparison counts as 0 or 1, so the sum is the number of threads with that outcome. Which
    // of the two wins is left open.
    const int won = (results[0].status == ConversionStatus::Converted) + (results[1].status == ConversionStatus::Converted);
    const int refused = (results[0].status == ConversionStatus::AlreadyConverted) +
                        (results[1].status == ConversionStatus::AlreadyConverted);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(file("cdefou.mdb")->scalar("select count(*) from strfacent").toInt(), 1);
    // Lines "000" and "005" of the source plus the text line added by the conversion. Six would
    // mean that both threads had written.
    EXPECT_EQ(file("cdefou.mdb")->scalar("select count(*) from strfaclig").toInt(), 3);
}

// A stored 0 and a Null are different things: a line given away has the price 0. The copy must not
// turn one into the other.
TEST_F(Conversions, AConvertedDocumentsLinesKeepTheirZeros) {
    header("devis.mdb", "000004", {{"fac_rglt", "99"}});
    const QVariantMap zeros{{"fac_qtel", 0.0}, {"fac_pa", 0.0}, {"fac_px", 0.0}, {"fac_remx", 0.0}, {"fac_remf", 0.0},
                            {"fac_pv", 0.0},   {"fac_ht", 0.0}, {"fac_tar", 0.0}};
    line("devis.mdb", "000004", "000", zeros);
    QVariantMap free = zeros;   // a line given away: a quantity, no price
    free.insert("fac_art", "A");
    free.insert("fac_cok", "C");
    free.insert("fac_qtel", 2.0);
    line("devis.mdb", "000004", "001", free);
    article("A", "C");
    const ConversionResult r = convert(Conversion::QuoteToInvoice, "XA", "000004");
    ASSERT_EQ(r.number, "000001");
    for (const char* lg : {"000", "001"})
        for (auto it = zeros.begin(); it != zeros.end(); ++it) {
            const QVariant v = file("vente.mdb")->scalar(
                QString("select %1 from strfaclig where fac_no = '000001' and fac_lg = ?").arg(it.key()), {lg});
            // Has to be checked apart from the value, because a Null read as a number is also 0
            // and would pass the next check.
            EXPECT_FALSE(v.isNull()) << lg << " " << it.key().toStdString();
            // The quantity on line "001" is the one value that was replaced in the copy of the
            // zeros, hence the single exception of 2.
            EXPECT_EQ(v.toDouble(), QString(lg) == "001" && it.key() == "fac_qtel" ? 2.0 : 0.0) << lg << " " << it.key().toStdString();
        }
}

// ---------------------------------------------------------------- orders and the line "000"

TEST_F(ChainConversions, TheOrderOfTheOtherEditionsBecomesADeliveryNoteOfItsOwnLines) {
    // The same steps run for two editions that differ in print form and in stock booking: GV takes
    // goods out with the note, XA does not.
    for (const char* e : {"XA", "GV"}) {
        SCOPED_TRACE(e);
        const QString edition = QString::fromLatin1(e);
        // The order and a quote sharing its number, with other lines.
        plain("commande.mdb", "000001", {{"fac_ht", 38.5}, {"fac_rglt", "02"}});
        line("commande.mdb", "000001", "000");
        line("commande.mdb", "000001", "005", {{"fac_art", "VIS"}, {"fac_cok", "000"}, {"fac_qtel", 2.0},
                                               {"fac_px", 19.25}, {"fac_pv", 19.25}, {"fac_ht", 38.5}});
        line("commande.mdb", "000001", "010", {{"fac_art", "VIS"}, {"fac_cok", "DEF"}, {"fac_qtel", 1.0}});
        // The quote has the same number as the order but another article and amount. Reading the
        // wrong source file would show as ECROU and 26.00 on the note instead of VIS and 38.50.
        plain("devis.mdb", "000001", {{"fac_ht", 26.0}});
        line("devis.mdb", "000001", "000");
        line("devis.mdb", "000001", "005", {{"fac_art", "ECROU"}, {"fac_cok", "000"}, {"fac_qtel", 13.0},
                                            {"fac_pv", 2.0}, {"fac_ht", 26.0}});
        article("VIS", "000", {{"stk3_art", 4.0}});
        article("VIS", "DEF", {{"stk3_art", 0.0}});
        plain("bonliv.mdb", "000041");

        // What the order list's button hands the order to.
        const std::optional<Conversion> c = conversionOfScreen(facgesProfile(edition).orderConversion);
        ASSERT_EQ(c, Conversion::OrderToDeliveryNote);
        const ConversionProfile& p = conversionProfile(*c, edition);
        EXPECT_EQ(p.targetFile, "bonliv.mdb");
        EXPECT_EQ(conversionPrintForm(p, "000123"), edition == "GV" ? "GV_facedt" : "MQ_facedt");

        const ConversionResult r = run(*c, edition, "000001");
        ASSERT_EQ(r.status, ConversionStatus::Converted);
        EXPECT_EQ(r.number, "000042");
        // The order's own lines, no text line of another edition.
        EXPECT_EQ(lineNumbers("bonliv.mdb", "000042"), QStringList({"000", "005", "010"}));
        EXPECT_EQ(cell("bonliv.mdb", "000042", "005", "fac_art"), "VIS");
        EXPECT_EQ(amount("bonliv.mdb", "000042", "005", "fac_ht"), 38.5);
        EXPECT_EQ(field("bonliv.mdb", "select fac_ht from strfacent where fac_no = '000042'"), 38.5);
        // The order's customer is kept. The switch to a dealer belongs to the multi-depot
        // conversion.
        EXPECT_EQ(head("bonliv.mdb", "000042", "fac_cde"), "000123");
        EXPECT_EQ(head("bonliv.mdb", "000042", "fac_cpt"), "N");
        // Dated today, due as the order's payment term says (end of next month).
        EXPECT_EQ(head("bonliv.mdb", "000042", "fac_fdat"), "04/05/2026");
        EXPECT_EQ(head("bonliv.mdb", "000042", "fac_edat"), "30/06/2026");
        // The order is marked inside the same write; the quote is untouched.
        EXPECT_EQ(head("commande.mdb", "000001", "fac_cpt"), "T");
        EXPECT_EQ(head("devis.mdb", "000001", "fac_cpt"), "N");
        EXPECT_EQ(count("vente.mdb", "strfacent", "000001") + count("vente.mdb", "strfacent", "000002"), 0);
        // The beverage edition's delivery note takes its goods out of stock
        // (defective goods excepted), as a note typed in the manager does.
        const double out = edition == "GV" ? 6.0 : 4.0;
        EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'VIS' and col_art = '000'"), out);
        EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'VIS' and col_art = 'DEF'"), 0.0);

        // Converted a second time: refused, nothing written.
        const QString before = dump("bonliv.mdb");
        const ConversionResult again = run(*c, edition, "000001");
        EXPECT_EQ(again.status, ConversionStatus::AlreadyConverted);
        EXPECT_EQ(refusalTexts(p, again.status), QStringList({"Ce document est deja transféré", "Transfert impossible"}));
        EXPECT_EQ(dump("bonliv.mdb"), before);

        // Deleting the delivery note gives back exactly what it took.
        ASSERT_EQ(deleteDocument(facgesProfile(edition), Kind::BLV, dataDir(), "bonliv.mdb", "000042"),
                  DeletionOutcome::Deleted);
        // Back to 4 in both editions. For XA this shows that a deletion does not give back goods
        // that were never taken.
        EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'VIS' and col_art = '000'"), 4.0);

        // Clears the files for the next edition, which uses the same document numbers and articles
        // and expects the same new number, 000042.
        for (const char* f : {"commande.mdb", "devis.mdb", "bonliv.mdb"})
            for (const char* t : {"strfacent", "strfaclig"}) file(f)->execute(QString("delete from %1").arg(t));
        zen_->execute("delete from strarticle");
    }
    // The multi-depot and the trade editions keep their own conversions.
    EXPECT_EQ(facgesProfile("VK").orderConversion, "VK_trscde");
    EXPECT_EQ(facgesProfile("IR").orderConversion, "IR_trscde");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::OrderToDeliveryNote, "IR"), ""), "IR_facedt");
    // The trade edition and the others share one conversion. This rule in the profile decides
    // whether the note gets a line naming its order.
    EXPECT_EQ(conversionProfile(Conversion::OrderToDeliveryNote, "IR").textLine, TextLineRule::NamesSource);
    EXPECT_EQ(conversionProfile(Conversion::OrderToDeliveryNote, "XA").textLine, TextLineRule::None);
}

// An order with no dealer stays with its own customer, and that customer's account supplies the
// tariff. The note is then invoiced to check that the customer code carries through.
TEST_F(ChainConversions, APlainMultiDepotOrderGivesNoteAndInvoiceOfItsOwnCustomer) {
    insert("zendaro.mdb", "strclient",
           {{"clt_cod", "000123"}, {"clt_nom", "DUPONT"}, {"clt_ad1", "1 rue de la Paix"}, {"clt_cp", "75001"},
            {"clt_vil", "PARIS"}, {"clt_rglt", "02"}, {"clt_tar", "2"}, {"clt_bl", "N"}});
    article("A", "001", {{"ta2_eur", 9.0}});
    // An order without a dealer: its reference box left empty.
    plain("commande.mdb", "000030", {{"fac_ad1", "1 rue de la Paix"}, {"fac_ad1c", "1 rue de la Paix"},
                                     {"fac_cpc", "75001"}, {"fac_vilc", "PARIS"}, {"fac_nic", "FR1"}});
    line("commande.mdb", "000030", "000");
    line("commande.mdb", "000030", "005", {{"fac_art", "A"}, {"fac_cok", "001"}, {"fac_qtel", 3.0}, {"fac_px", 10.0},
                                           {"fac_pv", 10.0}, {"fac_ht", 30.0}});
    plain("bonliv.mdb", "720005");
    // An empty reference box can be stored as Null, as an empty text or as blanks. All three must
    // mean that there is no dealer and not start a lookup with an empty code.
    for (const QVariant& blint : {QVariant(), QVariant(QString("")), QVariant(QString("   "))}) {
        SCOPED_TRACE(blint.isNull() ? "Null" : ("'" + blint.toString() + "'").toStdString());
        // Also takes the mark off, as each turn converts the same order again. The notes pile up
        // from 720006 on, so the checks use the number returned.
        file("commande.mdb")->execute("update strfacent set fac_blint = ?, fac_cpt = 'N'", {blint});
        const ConversionResult r = run(Conversion::DepotOrderToDeliveryNote, "VK", "000030", "72");
        ASSERT_EQ(r.status, ConversionStatus::Converted);
        EXPECT_EQ(r.customer, "000123");
        EXPECT_EQ(head("bonliv.mdb", r.number, "fac_cde"), "000123");
        EXPECT_EQ(head("bonliv.mdb", r.number, "fac_nom"), "DUPONT");
        EXPECT_EQ(head("bonliv.mdb", r.number, "fac_ad1") + "|" + head("bonliv.mdb", r.number, "fac_vil"),
                  "1 rue de la Paix|PARIS");
        EXPECT_EQ(head("bonliv.mdb", r.number, "fac_nic"), "FR1");
        // Priced from the customer's own tariff column.
        EXPECT_EQ(amount("bonliv.mdb", r.number, "005", "fac_px"), 9.0);
        // 3 × 9.00 from the customer's tariff column 2, in place of the 30.00 on the order.
        EXPECT_EQ(amount("bonliv.mdb", r.number, "005", "fac_ht"), 27.0);
    }
    // The note invoiced with the others ("Factures à partir de Bons L.").
    const blv::RunResult inv = invoiceNotes("720006", "000123", "72");
    ASSERT_FALSE(inv.failed) << inv.errorText.toStdString();
    ASSERT_EQ(inv.invoices.size(), 1);
    EXPECT_EQ(head("vente.mdb", inv.invoices[0], "fac_cde"), "000123");
    EXPECT_EQ(head("vente.mdb", inv.invoices[0], "fac_nom"), "DUPONT");
}

// The line "000" has no amounts, and its Nulls must survive the copy. Line "005" holds real zeros
// that must stay zeros, so neither a blanket default nor a blanket Null would pass.
TEST_F(ChainConversions, TheLine000KeepsItsNullsInEveryConversion) {
    const Case cases[] = {
        {Conversion::QuoteToDeliveryNote, "XA", "devis.mdb", "bonliv.mdb"},
        {Conversion::DeliveryNoteToInvoice, "QM", "bonliv.mdb", "vente.mdb"},
        {Conversion::QuoteToInvoice, "XA", "devis.mdb", "vente.mdb"},
        {Conversion::QuoteToInvoice, "GV", "devis.mdb", "vente.mdb"},
        {Conversion::QuoteToInvoice, "VK", "devis.mdb", "bonliv.mdb"},
        {Conversion::OrderToDeliveryNote, "XA", "commande.mdb", "bonliv.mdb"},
        {Conversion::OrderToDeliveryNote, "IR", "commande.mdb", "bonliv.mdb"},
        {Conversion::ChainedNoteToInvoice, "IR", "bonliv.mdb", "vente.mdb"},
        {Conversion::DepotOrderToDeliveryNote, "VK", "commande.mdb", "bonliv.mdb"},
        {Conversion::QuoteToOrder, "IR", "devis.mdb", "commande.mdb"},
        {Conversion::TendersToSupplierOrder, "IR", "apofou.mdb", "cdefou.mdb"},
        {Conversion::NoteToSupplierOrder, "IR", "bonliv.mdb", "cdefou.mdb"},
    };
    const QStringList numbers{"fac_qtel", "fac_px", "fac_remx", "fac_pv", "fac_ht", "fac_tar", "fac_remf", "fac_pa"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name());
        // The same files come back in several cases, in either role, so each case starts from
        // empty ones.
        emptyFiles(k);
        plain(k.source, "000009", {{"fac_ncl", "N"}});
        // The line "000" as a header save writes it: four fields, the rest Null.
        insert(k.source, "strfaclig", {{"fac_no", "000009"}, {"fac_lg", "000"}, {"fac_cde", "000123"},
                                        {"fac_dat", "20260202"}});
        line(k.source, "000009", "005", {{"fac_art", "TX"}, {"fac_qtel", 2.0}, {"fac_px", 3.0}, {"fac_remx", 0.0},
                                         {"fac_pv", 3.0}, {"fac_ht", 6.0}, {"fac_tar", 0.0}, {"fac_remf", 0.0},
                                         {"fac_pa", 1.0}});
        const ConversionResult r = run(k.c, k.edition, "000009");
        ASSERT_EQ(r.status, ConversionStatus::Converted);
        const ConversionProfile& p = conversionProfile(k.c, k.edition);
        // Two line rules write prices themselves: one clears them, the other sets the purchase
        // price. For these the source does not decide what line "000" holds.
        const bool pricesCleared = p.lineRule == LineRule::PricesCleared || p.lineRule == LineRule::PurchasePrice;
        for (const QString& n : numbers) {
            const QVariant zero = file(k.target)->scalar(
                QString("select %1 from strfaclig where fac_no = ? and fac_lg = '000'").arg(n), {r.number});
            // A supplier order's prices start at 0 on every line, whatever its source held.
            const bool setByConversion = pricesCleared && n != "fac_qtel" && n != "fac_tar";
            EXPECT_EQ(zero.isNull(), !setByConversion) << n.toStdString();
            const QVariant copied = file(k.target)->scalar(
                QString("select %1 from strfaclig where fac_no = ? and fac_lg = '005'").arg(n), {r.number});
            EXPECT_FALSE(copied.isNull()) << n.toStdString();
        }
        EXPECT_EQ(amount(k.target, r.number, "005", "fac_qtel"), 2.0);
    }
}

// The source's mark belongs to the conversion's transaction: when a mark
// cannot be written, no document is left behind and the source stays open,
// so that the list does not convert it a second time.
TEST_F(ChainConversions, ASourceMarkThatFailsWritesNothingAndLeavesTheSourceOpen) {
    // Lists conversions that mark their source. A quote turned into a delivery note or an invoice
    // is absent, as it leaves no mark that could fail.
    const Case cases[] = {
        {Conversion::OrderToDeliveryNote, "XA", "commande.mdb", "bonliv.mdb"},
        {Conversion::OrderToDeliveryNote, "IR", "commande.mdb", "bonliv.mdb"},
        {Conversion::DepotOrderToDeliveryNote, "VK", "commande.mdb", "bonliv.mdb"},
        {Conversion::QuoteToOrder, "IR", "devis.mdb", "commande.mdb"},
        {Conversion::DeliveryNoteToInvoice, "XA", "bonliv.mdb", "vente.mdb"},
        {Conversion::DeliveryNoteToInvoice, "QM", "bonliv.mdb", "vente.mdb"},
        {Conversion::ChainedNoteToInvoice, "IR", "bonliv.mdb", "vente.mdb"},
        {Conversion::NoteToSupplierOrder, "IR", "bonliv.mdb", "cdefou.mdb"},
        {Conversion::TendersToSupplierOrder, "IR", "apofou.mdb", "cdefou.mdb"},
    };
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    for (const Case& k : cases) {
        const ConversionProfile& p = conversionProfile(k.c, k.edition);
        // Each mark the conversion writes, the header's and the lines', refused in turn.
        struct Mark {
            QString table, field, value;
        };
        std::vector<Mark> marks;
        // The marks are taken from the profile and not listed here, so a mark added to a profile
        // is tested without a change to this table.
        for (const QString& f : p.sourceMarks) marks.push_back({"strfacent", f, "T"});
        if (p.marksSourceLines) marks.push_back({"strfaclig", "fac_bl", "999999"});
        // Without this check a profile with no marks would skip the inner loop and pass without
        // testing anything.
        ASSERT_FALSE(marks.empty());
        for (const Mark& m : marks) {
            SCOPED_TRACE(k.name() + " " + m.field.toStdString());
            emptyFiles(k);
            plain(k.source, "000009", {{"fac_ncl", "N"}});
            line(k.source, "000009", "000");
            line(k.source, "000009", "005", {{"fac_art", "A"}, {"fac_cok", "001"}, {"fac_qtel", 2.0},
                                             {"fac_refstk", "A"}, {"fac_colstk", "001"}});
            plain(k.target, "000041");
            // The trigger stops just the update that writes this mark value; inserts and other
            // updates go through. The conversion therefore gets as far as it can before it fails,
            // which is the case the rollback has to cover.
            file(k.source)->execute(QString("create trigger refusemark before update of %1 on %2 when new.%1 = '%3' "
                                            "begin select raise(abort, 'disque plein'); end")
                                        .arg(m.field, m.table, m.value));
            const std::string sources = dump(k.source).toStdString(), targets = dump(k.target).toStdString(),
                              counters = dumpArticles().toStdString();
            EXPECT_THROW(run(k.c, k.edition, "000009"), db::RuntimeError);
            EXPECT_EQ(dump(k.target).toStdString(), targets);
            EXPECT_EQ(dump(k.source).toStdString(), sources);
            // The counters lie in a third file, so this checks that the stock moved by QM or VK
            // was rolled back together with the documents.
            EXPECT_EQ(dumpArticles().toStdString(), counters);
            // Once the mark can be written, the same source converts and is marked.
            file(k.source)->execute("drop trigger refusemark");
            // The same document is converted again after the trigger is gone. This shows that the
            // failed attempt left neither a mark nor a half-written target in the way.
            const ConversionResult r = run(k.c, k.edition, "000009");
            EXPECT_EQ(r.status, ConversionStatus::Converted);
            EXPECT_EQ(count(k.target, "strfacent", r.number), 1);
            // A header mark is found on one row, a line mark on two, as the source has the lines
            // "000" and "005".
            EXPECT_EQ(file(k.source)->scalar(QString("select count(*) from %1 where fac_no = '000009' and %2 = ?")
                                                 .arg(m.table, m.field),
                                             {m.value})
                          .toInt(),
                      m.table == "strfacent" ? 1 : 2);
            // Some of these conversions move counters and create depot rows when they succeed.
            // Both are put back so that the next mark starts from the same stock.
            file("zendaro.mdb")->execute("update strarticle set stk3_art = 10, enc_art = 7");
            file("zendaro.mdb")->execute("delete from strdepot");
        }
    }
}

// A multi-depot order priced again at a price of three decimals keeps it on
// its delivery note and its invoice: 8 × 0,125 is 1,00 on every line.
TEST_F(ChainConversions, ARepricedLineKeepsThePriceItIsSoldAtOnItsNoteAndInvoice) {
    insert("zendaro.mdb", "strclient",
           {{"clt_cod", "000123"}, {"clt_nom", "DUPONT"}, {"clt_rglt", "02"}, {"clt_tar", "2"}, {"clt_bl", "N"}});
    // The tariff price has three decimals, while the order's price of 0.20 gives 1.60. An amount
    // of 1.00 therefore proves both the new price and its full precision.
    article("R", "001", {{"ta2_eur", 0.125}});
    plain("commande.mdb", "000030");
    line("commande.mdb", "000030", "000");
    line("commande.mdb", "000030", "005", {{"fac_art", "R"}, {"fac_cok", "001"}, {"fac_qtel", 8.0}, {"fac_px", 0.2},
                                           {"fac_remx", 0.0}, {"fac_pv", 0.2}, {"fac_ht", 1.6}});
    plain("bonliv.mdb", "720005");
    const ConversionResult note = run(Conversion::DepotOrderToDeliveryNote, "VK", "000030", "72");
    ASSERT_EQ(note.status, ConversionStatus::Converted);
    const blv::RunResult inv = invoiceNotes(note.number, "000123", "72");
    ASSERT_FALSE(inv.failed) << inv.errorText.toStdString();
    ASSERT_EQ(inv.invoices.size(), 1);
    // Checks the note and then the invoice made from it, so a price cut to two decimals at either
    // step is caught.
    for (const auto& [f, no] : {std::pair<QString, QString>{"bonliv.mdb", note.number}, {"vente.mdb", inv.invoices[0]}}) {
        SCOPED_TRACE(f.toStdString());
        // The line is found by its article, so the check does not depend on the number it has in
        // each document.
        const QString lg = text(f, "select fac_lg from strfaclig where fac_no = ? and fac_art = 'R'", {no});
        EXPECT_EQ(amount(f, no, lg, "fac_px"), 0.125);
        EXPECT_EQ(amount(f, no, lg, "fac_pv"), 0.125);
        EXPECT_EQ(amount(f, no, lg, "fac_ht"), 1.0);
    }
}
