// Conversions without a window: the due date of a converted document, the
// numbering of the target series, and each conversion end to end on a small
// data folder (target rows, marks, counters), with its refusals and a failure
// half-way that leaves every file as it was.
#include "documents/core/doc_convert.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace documents;

// ---------------------------------------------------------------- due date

TEST(ConversionDueDate, WorkedValues) {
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
    for (const Case& c : cases)
        EXPECT_EQ(conversionDueDate(c.date, ConversionTerm{c.a, c.b, c.c}), c.due)
            << c.a << " " << c.b << " " << c.c << " " << c.date;
}

TEST(ConversionDueDate, WithoutTermOrDateTheDocumentDate) {
    EXPECT_EQ(conversionDueDate("15/01/2025", std::nullopt), "15/01/2025");
    EXPECT_EQ(conversionDueDate("__/__/____", ConversionTerm{1, 1, 0}), "__/__/____");
}

// ---------------------------------------------------------------- numbering

TEST(ConversionSeries, BoundsByUserAndConversion) {
    const ConversionProfile& trscde = conversionProfile(Conversion::QuoteToDeliveryNote, "XA");
    const ConversionProfile& trsdev = conversionProfile(Conversion::QuoteToInvoice, "XA");
    const ConversionProfile& trsblv = conversionProfile(Conversion::DeliveryNoteToInvoice, "QM");
    EXPECT_EQ(conversionSeries(trscde, "49").below, "450000");
    EXPECT_TRUE(conversionSeries(trscde, "45").below.isEmpty());
    EXPECT_TRUE(conversionSeries(trsblv, "49").below.isEmpty());
    EXPECT_EQ(conversionSeries(trsdev, "49").above, "500000");
    EXPECT_EQ(conversionSeries(trsdev, "49").below, "720000");
    EXPECT_EQ(conversionSeries(trsdev, "45").below, "500000");
    EXPECT_EQ(conversionSeries(trsdev, "72").above, "720000");
    EXPECT_TRUE(conversionSeries(trsdev, "01").above.isEmpty());

    EXPECT_EQ(nextInSeries({}, ""), "000001");
    EXPECT_EQ(nextInSeries({}, "000041"), "000042");
    EXPECT_EQ(nextInSeries({"500000", "720000"}, ""), "500001");
    EXPECT_EQ(nextInSeries({"720000", ""}, ""), "720001");
    EXPECT_EQ(nextInSeries({"", "500000"}, "499999"), std::nullopt);
    EXPECT_EQ(nextInSeries({"500000", "720000"}, "719999"), std::nullopt);
    EXPECT_EQ(nextInSeries({}, "999999"), std::nullopt);
}

TEST(ConversionProfiles, ScreensTextsAndPrintForms) {
    const ConversionProfile& blvQM = conversionProfile(Conversion::DeliveryNoteToInvoice, "QM");
    EXPECT_EQ(blvQM.label1, "Nous allons transférer la commande n° ");
    EXPECT_EQ(conversionProfile(Conversion::DeliveryNoteToInvoice, "XA").label1, "Nous allons transférer le bon  n° ");
    EXPECT_EQ(blvQM.caption, "Transfert Commande  ");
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
    EXPECT_EQ(devVK.targetFile, "bonliv.mdb");
    EXPECT_EQ(devVK.targetKind, Kind::BLV);
    EXPECT_EQ(conversionPrintForm(devVK, "720014"), "VK_facedt72");
    EXPECT_EQ(conversionPrintForm(devVK, "450001"), "VK_facedt45");
    EXPECT_EQ(conversionPrintForm(devVK, "000123"), "VK_facedt49");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToInvoice, "GV"), ""), "GV_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToInvoice, "OZ"), ""), "ZH_facedt");
    EXPECT_EQ(conversionPrintForm(conversionProfile(Conversion::QuoteToInvoice, "QR"), ""), "");
    EXPECT_EQ(conversionOfScreen("XA_trsblv"), Conversion::DeliveryNoteToInvoice);
    EXPECT_EQ(conversionOfScreen("XA_facges"), std::nullopt);
}

// ---------------------------------------------------------------- end to end

namespace {

class Conversions : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    db::DatabasePtr file(const QString& f) { return db::Database::open(dataDir() + f); }
    void header(const QString& f, const QString& no, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},       {"fac_lg", "ENT"},     {"fac_cde", "000123"}, {"fac_nom", "DUPONT"},
                      {"fac_ad1", "1 RUE"}, {"fac_cp", "75001"},   {"fac_vil", "PARIS"},  {"fac_fdat", "02/02/2026"},
                      {"fac_datf", "20260202"}, {"fac_edat", "02/02/2026"}, {"fac_rglt", "03"}, {"fac_ht", 100.0},
                      {"fac_ttc", 120.0}, {"fac_tv2", 20.0},     {"fac_sai", "EUR"},    {"fac_eur", 100000.0},
                      {"fac_cpt", "N"},   {"fac_fco", "N"},      {"fac_imm", "AB-123-CD"}, {"fac_liv5", "QUAI 5"},
                      {"fac_dep", "DEP049"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert(f, "strfacent", v);
    }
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
    void article(const QString& ref, const QString& col, const QVariantMap& extra = {}) {
        QVariantMap v{{"ref_art", ref}, {"col_art", col}, {"stk1_art", 0.0}, {"stk2_art", 0.0}, {"stk3_art", 0.0},
                      {"enc_art", 0.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert("zendaro.mdb", "strarticle", v);
    }
    double field(const QString& f, const QString& sql, const QVariantList& p = {}) {
        return file(f)->scalar(sql, p).toDouble();
    }
    QString text(const QString& f, const QString& sql, const QVariantList& p = {}) {
        return file(f)->scalar(sql, p).toString();
    }
    int count(const QString& f, const QString& table, const QString& no) {
        return file(f)->scalar("select count(*) from " + table + " where fac_no = ?", {no}).toInt();
    }
    ConversionResult convert(Conversion c, const QString& edition, const QString& no, const QString& uti = "01") {
        return convertDocument(conversionProfile(c, edition),
                               ConversionRequest{dataDir(), no, Context{edition, uti, ""}, QDate(2026, 5, 4)});
    }
    // A whole file as text, to compare before and after.
    QString dump(const QString& f) {
        QString out;
        for (const char* t : {"strfacent", "strfaclig"}) {
            auto rs = db::Recordset::open(file(f), QString("select * from %1 order by fac_no, fac_lg").arg(t));
            for (; !rs->eof(); rs->moveNext())
                for (int i = 0; i < rs->fieldCount(); ++i) out += rs->textAt(i) + '|';
        }
        return out;
    }
    QString dumpArticles() {
        QString out;
        auto rs = db::Recordset::open(zen_, "select ref_art, stk3_art, enc_art from strarticle order by ref_art");
        for (; !rs->eof(); rs->moveNext()) out += rs->textAt(0) + rs->textAt(1) + rs->textAt(2) + '|';
        auto d = db::Recordset::open(zen_, "select dep_ref, dep_sor from strdepot order by dep_ref");
        for (; !d->eof(); d->moveNext()) out += d->textAt(0) + d->textAt(1) + '|';
        return out;
    }
    db::DatabasePtr zen_;
};

} // namespace

TEST_F(Conversions, QuoteToDeliveryNoteCopiesUnderTheNextNumberAndLeavesTheQuote) {
    header("devis.mdb", "000007");
    line("devis.mdb", "000007", "000");
    line("devis.mdb", "000007", "005", {{"fac_art", "VIS"}, {"fac_cok", "001"}, {"fac_qtel", 5.0}});
    line("devis.mdb", "000007", "010", {{"fac_art", "TX"}, {"fac_cok", "TXT"}, {"fac_memo", "Texte libre"}});
    header("bonliv.mdb", "000041");
    const QString quote = dump("devis.mdb");

    const ConversionResult r = convert(Conversion::QuoteToDeliveryNote, "XA", "000007");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "000042");
    EXPECT_EQ(r.date, "04/05/2026");
    EXPECT_EQ(r.dueDate, "04/06/2026");   // term "03": one month
    EXPECT_EQ(dump("devis.mdb"), quote);   // the quote carries no mark

    const QString h = "select %1 from strfacent where fac_no = '000042'";
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_nom")), "DUPONT");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_lg")), "ENT");
    EXPECT_EQ(field("bonliv.mdb", h.arg("fac_ttc")), 120.0);
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_cpt")), "N");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_fdat")), "04/05/2026");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_datf")), "20260504");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_edat")), "04/06/2026");
    EXPECT_EQ(text("bonliv.mdb", h.arg("fac_date")), "20260604");
    EXPECT_TRUE(file("bonliv.mdb")->scalar(h.arg("fac_imm")).isNull());    // garage editions only
    EXPECT_TRUE(file("bonliv.mdb")->scalar(h.arg("fac_liv5")).isNull());   // QM only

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
    EXPECT_TRUE(file("bonliv.mdb")->scalar("select fac_code from strfaclig where fac_no = '000044' and fac_lg = '005'").isNull());
}

TEST_F(Conversions, QuoteToDeliveryNoteSeriesOfUser49AndFirstNote) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001").number, "000001");   // empty file
    header("bonliv.mdb", "449998");
    header("bonliv.mdb", "450003");
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001", "49").number, "449999");
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001", "01").number, "450004");
}

TEST_F(Conversions, QuoteWithoutLinesOrHeaderIsRefusedAndNothingWritten) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000002", "000");   // lines without a header
    EXPECT_EQ(convert(Conversion::QuoteToDeliveryNote, "XA", "000001").status, ConversionStatus::NoLines);
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "XA", "000009").status, ConversionStatus::NoLines);
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "XA", "000002").status, ConversionStatus::NoHeader);
    EXPECT_EQ(dump("bonliv.mdb"), "");
    EXPECT_EQ(dump("vente.mdb"), "");
}

TEST_F(Conversions, QuoteToDeliveryNoteQMBooksOutstandingOrdersAndMarksShortLines) {
    article("A", "001", {{"stk1_art", 20.0}, {"stk3_art", 5.0}, {"enc_art", 3.0}, {"poid_art", 2.5}});
    article("B", "001", {{"stk1_art", 20.0}, {"stk3_art", 5.0}, {"enc_art", 6.0}, {"poid_art", 1.0}});
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    line("devis.mdb", "000001", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    line("devis.mdb", "000001", "002", {{"fac_qtel", 5.0}, {"fac_refstk", "B"}, {"fac_colstk", "001"}});
    line("devis.mdb", "000001", "003", {{"fac_qtel", 5.0}, {"fac_refstk", "NONE"}, {"fac_colstk", "001"}});
    line("devis.mdb", "000001", "004", {{"fac_qtel", 0.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    ASSERT_EQ(convert(Conversion::QuoteToDeliveryNote, "QM", "000001").status, ConversionStatus::Converted);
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
    EXPECT_EQ(text("bonliv.mdb", "select fac_liv5 from strfacent where fac_no = '000001'"), "QUAI 5");
}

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

TEST_F(Conversions, DeliveryNoteToInvoiceMarksTheNoteAndMovesQMCounters) {
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    header("bonliv.mdb", "000050", {{"fac_rglt", "02"}, {"fac_comm", "REP1"}});
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    line("bonliv.mdb", "000050", "002", {{"fac_qtel", 3.0}, {"fac_refstk", "NONE"}, {"fac_colstk", "001"}});
    header("vente.mdb", "000009", {{"fac_cpt", "T"}});

    const ConversionResult r = convert(Conversion::DeliveryNoteToInvoice, "QM", "000050");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "000010");
    EXPECT_EQ(r.dueDate, "30/06/2026");   // end of the next month
    EXPECT_EQ(text("vente.mdb", "select fac_cpt from strfacent where fac_no = '000010'"), "N");
    EXPECT_EQ(text("vente.mdb", "select fac_comm from strfacent where fac_no = '000010'"), "REP1");
    EXPECT_EQ(count("vente.mdb", "strfaclig", "000010"), 3);
    EXPECT_EQ(text("vente.mdb", "select fac_bl from strfaclig where fac_no = '000010' and fac_lg = '001'"), "000777");
    EXPECT_EQ(text("vente.mdb", "select fac_refstk from strfaclig where fac_no = '000010' and fac_lg = '001'"), "A");
    // the note is marked
    EXPECT_EQ(text("bonliv.mdb", "select fac_cpt from strfacent where fac_no = '000050'"), "T");
    EXPECT_EQ(file("bonliv.mdb")->scalar("select count(*) from strfaclig where fac_no = '000050' and fac_bl = '999999'").toInt(), 3);
    // the counters
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'A'"), 15.0);
    EXPECT_EQ(field("zendaro.mdb", "select enc_art from strarticle where ref_art = 'A'"), 2.0);

    // Converted once only.
    const QString invoices = dump("vente.mdb"), notes = dump("bonliv.mdb"), counters = dumpArticles();
    EXPECT_EQ(convert(Conversion::DeliveryNoteToInvoice, "QM", "000050").status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(dump("vente.mdb"), invoices);
    EXPECT_EQ(dump("bonliv.mdb"), notes);
    EXPECT_EQ(dumpArticles(), counters);
}

TEST_F(Conversions, DeliveryNoteToInvoiceOutsideQMMovesNoCounter) {
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    header("bonliv.mdb", "000050", {{"fac_comm", "REP1"}});
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    ASSERT_EQ(convert(Conversion::DeliveryNoteToInvoice, "XA", "000050").number, "000001");
    EXPECT_EQ(dumpArticles(), "A107|");
    EXPECT_TRUE(file("vente.mdb")->scalar("select fac_comm from strfacent where fac_no = '000001'").isNull());
    EXPECT_TRUE(file("vente.mdb")->scalar("select fac_refstk from strfaclig where fac_no = '000001' and fac_lg = '001'").isNull());
}

TEST_F(Conversions, AFailureHalfWayLeavesEveryFileAsItWas) {
    article("A", "001", {{"stk3_art", 10.0}, {"enc_art", 7.0}});
    header("bonliv.mdb", "000050");
    line("bonliv.mdb", "000050", "000");
    line("bonliv.mdb", "000050", "001", {{"fac_qtel", 5.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    line("bonliv.mdb", "000050", "002", {{"fac_qtel", 1.0}, {"fac_refstk", "A"}, {"fac_colstk", "001"}});
    header("vente.mdb", "000009");
    // A stray line under the next invoice number: the copy of line "002"
    // fails after the header, line "001" and its counters were written.
    line("vente.mdb", "000010", "002");
    const QString invoices = dump("vente.mdb"), notes = dump("bonliv.mdb"), counters = dumpArticles();
    EXPECT_THROW(convert(Conversion::DeliveryNoteToInvoice, "QM", "000050"), db::RuntimeError);
    EXPECT_EQ(dump("vente.mdb"), invoices);
    EXPECT_EQ(dump("bonliv.mdb"), notes);
    EXPECT_EQ(dumpArticles(), counters);
}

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
        locked = true;
        QThread::msleep(300);
        tx.commit();
    });
    while (!locked) QThread::msleep(5);
    const ConversionResult r = convert(Conversion::DeliveryNoteToInvoice, "XA", "000050");
    other.join();
    EXPECT_EQ(r.status, ConversionStatus::AlreadyConverted);
    EXPECT_EQ(dump("vente.mdb"), "");
}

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
    EXPECT_EQ(text("devis.mdb", "select fac_cpt from strfacent where fac_no = '000001'"), "N");
}

TEST_F(Conversions, QuoteToDeliveryNoteOfVKBooksTheUsersDepot) {
    article("A", "C");
    article("P", "001", {{"ref_stk", "B"}, {"col_stk", "D"}});
    article("B", "D");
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
    header("bonliv.mdb", "500122");
    header("bonliv.mdb", "500123");
    header("bonliv.mdb", "720010");

    const ConversionResult r = convert(Conversion::QuoteToInvoice, "VK", "000001", "49");
    ASSERT_EQ(r.status, ConversionStatus::Converted);
    EXPECT_EQ(r.number, "500124");
    EXPECT_EQ(text("bonliv.mdb", "select fac_blint from strfacent where fac_no = '500124'"), "05500124 du 04/05/2026");
    EXPECT_EQ(text("bonliv.mdb", "select fac_dep from strfacent where fac_no = '500124'"), "DEP049");
    EXPECT_EQ(count("bonliv.mdb", "strfaclig", "500124"), 7);
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'A'"), 3.0);
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'B'"), 2.0);
    EXPECT_EQ(field("zendaro.mdb", "select stk3_art from strarticle where ref_art = 'P'"), 0.0);
    // a missing depot row is created
    EXPECT_EQ(field("zendaro.mdb", "select dep_sor from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), 3.0);
    EXPECT_EQ(field("zendaro.mdb", "select dep_stk from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), -3.0);
    EXPECT_EQ(text("zendaro.mdb", "select dep_invd from strdepot where dep_ref = 'A' and dep_dep = 'DEP049'"), "00000000");
    EXPECT_EQ(field("zendaro.mdb", "select dep_sor from strdepot where dep_ref = 'B' and dep_dep = 'DEP049'"), 3.0);
    EXPECT_EQ(field("zendaro.mdb", "select dep_stk from strdepot where dep_ref = 'B' and dep_dep = 'DEP049'"), 7.0);
    EXPECT_EQ(zen_->scalar("select count(*) from strdepot").toInt(), 2);   // nothing for DEF, text or empty lines
    // the line keeps what it moved, so that a deletion gives it back
    const QString l = "select %1 from strfaclig where fac_no = '500124' and fac_lg = '%2'";
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_refstk", "002")), "B");
    EXPECT_EQ(text("bonliv.mdb", l.arg("fac_dep", "001")), "DEP049");

    // the other series
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "VK", "000001", "72").number, "720011");
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "VK", "000001", "45").number, "000001");
    EXPECT_EQ(convert(Conversion::QuoteToInvoice, "VK", "000001", "01").number, "720012");
}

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

TEST_F(Conversions, AFullSeriesIsRefusedWithItsMessages) {
    header("devis.mdb", "000001");
    line("devis.mdb", "000001", "000");
    header("bonliv.mdb", "499999");
    const ConversionResult r = convert(Conversion::QuoteToInvoice, "VK", "000001", "45");
    EXPECT_EQ(r.status, ConversionStatus::SeriesFull);
    EXPECT_EQ(count("bonliv.mdb", "strfacent", "500000"), 0);
    const ConversionProfile& p = conversionProfile(Conversion::QuoteToInvoice, "VK");
    EXPECT_EQ(refusalTexts(p, r.status),
              QStringList({"Plus aucun numéro libre dans cette série de documents", "Transfert impossible"}));
    EXPECT_EQ(refusalTexts(p, ConversionStatus::NoLines),
              QStringList({"Cette proforma n'a pas de ligne", "Transfert impossible"}));
    EXPECT_EQ(refusalTexts(conversionProfile(Conversion::DeliveryNoteToInvoice, "QM"), ConversionStatus::NoLines).front(),
              "Cette commande n'a pas de ligne");
    EXPECT_EQ(refusalTexts(p, ConversionStatus::AlreadyConverted), QStringList({"Ce document est transféré"}));
}
