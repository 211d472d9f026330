/*
 * Drives the MQ_facedt print form from end to end. A test puts document headers and lines into a
 * database file, hands a kind and a number range to the form, clicks its buttons, and then reads
 * back the recorded drawing and the database rows. Rows have to be in place before the hand-off,
 * because loading already looks up the first document and draws its preview. Answers to questions
 * have to be queued before the click that asks them. The preview and the printed page have
 * different layouts, so the coordinates of one do not apply to the other. A few tests call
 * computeTotals and writeBack directly, to check what is saved without going through the form.
 */
#include "printing/MQ_facedt.h"
#include "printing/forms.h"

#include "print_testdata.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"

#include <QFile>
#include <QImage>

using namespace print_testdata;

namespace {

// Adds shortcuts to the shared print fixture. Its handOff hides the handOff inherited from
// PrintFormFixture, so a test that wants to pass a ready-made request has to write the qualified
// name.
class MqFacedt : public PrintFormFixture {
protected:
    // A refused hand-off gives a null pointer, which the cast keeps null, so a test should assert
    // on the result before using it. A completed print unloads the form, so the pointer is not to
    // be used after printAll.
    MQ_facedt* handOff(const QString& kind, const QString& first, const QString& last) {
        return static_cast<MQ_facedt*>(handOffTo("MQ_facedt", kind, first, last));
    }
    // "&Edition" with the letterhead question answered No.
    void printAll(MQ_facedt* f) {
        // The answer is queued first because the question is asked inside click(). The events are
        // run afterwards so that the form has finished closing when the caller checks isLoaded.
        answer({ui::vbNo});
        f->Cmdedt->click();
        processEvents();
    }
    // Gives the last recorded job, so a test that prints twice has to call it again after the
    // second run.
    const print::Document& printed() { return printer().last(); }
    // Searches the whole list, because other messages may come after the one looked for. The
    // comparison is exact: the letterhead question has to be given with its trailing space.
    bool shownNotice(const QString& text) {
        for (const ui::ShownMessage& m : messages())
            if (m.prompt == text) return true;
        return false;
    }
};

} // namespace

TEST_F(MqFacedt, LoadStartsAtTheFirstDocumentAndPreviewsIt) {
    addHeader(*vente, "000004", "000010", "12/03/2015", {{"fac_rem", 5.0}});
    addLine(*vente, "000004", "001", "VIS INOX", 0.5, 2, 1);
    addHeader(*vente, "000007", "000010", "13/03/2015");
    // No document has the number 000000. The form moves the start of the range to 000004, the
    // first one present, while gl_num_doc keeps the number that was asked for.
    MQ_facedt* f = handOff("FAC", "000000", "999999");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Sarl MOLVERA SERVICE France");
    EXPECT_EQ(gl_num_deb, "000004");
    EXPECT_EQ(gl_num_doc, "000000");
    EXPECT_EQ(f->shownNumber(), "000004");
    const print::Document& v = f->Visu->drawing();
    EXPECT_TRUE(v.contains("FACTURE N° 000004 du 12/03/2015"));
    EXPECT_TRUE(v.contains("ART1/000"));
    EXPECT_TRUE(v.contains("0,50"));   // a quantity below 1 keeps its leading zero
    EXPECT_TRUE(v.contains("REMISE SUR FACTURE :"));
    // Figures are aligned on their right edge, so it is the edge that is checked: the left
    // position would change with the number of digits. The first line of the preview stands at
    // 1750, against 6400 on the printed page.
    EXPECT_EQ(rightEdgeOf(v, 1, 1750, "0,50"), 6300);
    EXPECT_EQ(textAt(v, 1, 1000, 6400), "TOTAL HT :");
    EXPECT_EQ(textAt(v, 1, 0, 1350), "REFERENCE  ");   // no order date: no " du"

    f->Cmdsuite->click();
    EXPECT_EQ(f->shownNumber(), "000007");
    EXPECT_TRUE(f->Visu->drawing().contains("FACTURE N° 000007 du 13/03/2015"));
    f->Cmdsuite->click();   // past the last document of the range
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("MQ_facedt"));
}

// A reference of thirteen figures (a bar code) and its colour are wider than
// their place on the screen preview: the label starts after them, not over them.
TEST_F(MqFacedt, PreviewKeepsALongReferenceClearOfItsLabel) {
    addHeader(*vente, "000004", "000010", "12/03/2015");
    // The reference column shows article and colour joined by a slash, which makes this one far
    // wider than the space left before the label at 1000. The second line keeps the default short
    // reference for comparison.
    addLine(*vente, "000004", "001", "JOINT TORIQUE NITRILE", 1, 2, 2, "2", {{"fac_art", "3760123400001"}, {"fac_cok", "MMM"}});
    addLine(*vente, "000004", "002", "VIS INOX", 1, 2, 2);
    MQ_facedt* f = handOff("FAC", "000004", "000004");
    ASSERT_NE(f, nullptr);
    const print::Document& v = f->Visu->drawing();
    // Nothing is drawn on this surface. It only measures, with the font recorded for the
    // reference, how far that text reaches to the right.
    print::RecordingSurface m;
    int rows = 0;
    for (const print::TextOp& ref : v.texts) {
        // References are recognised by their place: left edge 0, a slash in the text, and a height
        // inside the lines area. The limit of 1750 leaves out the headings above, which also start
        // at 0.
        if (ref.x != 0 || !ref.text.contains(QLatin1Char('/')) || ref.y < 1750) continue;
        m.setFont(ref.fontName, ref.fontSize, ref.bold, ref.italic, ref.underline);
        for (const print::TextOp& t : v.texts)
            if (t.y == ref.y && (t.text.startsWith("JOINT") || t.text.startsWith("VIS"))) {
                ++rows;
                EXPECT_GE(t.x, ref.x + m.textWidth(ref.text)) << ref.text.toStdString();
                // A reference that fits must not move its label: only the long one pushes it
                // beyond 1000.
                if (t.text.startsWith("VIS")) { EXPECT_EQ(t.x, 1000); }
            }
    }
    // Without this count the test would pass even if the loops had matched no text at all.
    EXPECT_EQ(rows, 2);
}

TEST_F(MqFacedt, AStartNumberThatDoesNotExistStartsAtTheNextDocumentAndWritesOnlyItsTotals) {
    addHeader(*vente, "000002", "000010", "12/03/2015", {{"fac_ttc", 7.0}});
    addLine(*vente, "000002", "001", "AUTRE", 1, 7, 7);
    addHeader(*vente, "000006", "000010", "12/03/2015");
    addLine(*vente, "000006", "001", "ECROU", 2, 50, 100);
    // The range starts between the two documents. 000006 is totalled as 100 plus 20 %, hence 120,
    // while 000002 lies before the range and has to keep the 7.0 it was given, which its line of 7
    // would not produce.
    MQ_facedt* f = handOff("FAC", "000005", "000006");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gl_num_deb, "000006");
    printAll(f);
    EXPECT_DOUBLE_EQ(header("000006", "fac_ttc").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(header("000002", "fac_ttc").toDouble(), 7.0);
    EXPECT_TRUE(printed().contains("ECROU"));
    EXPECT_FALSE(printed().contains("AUTRE"));
}

TEST_F(MqFacedt, AnUnknownRangeSaysSoAndKeepsTheFormOpen) {
    addHeader(*vente, "000002", "000010", "12/03/2015");
    MQ_facedt* f = handOff("FAC", "000009", "000009");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(lastMessage(), "Numéro facture : 000009 inconnu");
    // The load has already given this message. Clearing it proves that the button gives it again
    // by itself, and that a range without documents leaves the form open instead of closing it as
    // a finished run does.
    clearMessages();
    f->Cmdedt->click();
    EXPECT_EQ(lastMessage(), "Numéro facture : 000009 inconnu");
    EXPECT_TRUE(ui::forms::isLoaded("MQ_facedt"));
}

TEST_F(MqFacedt, PrintedInvoiceCarriesHeaderLinesTotalsAndPaymentTerms) {
    // The figures chain as follows: 1000 less 10 % is 900, less 2 % (18, kept in fac_mes) is 882.
    // VAT at 20 % is 176.40, which makes 1058.40, and the deposit of 100 leaves 958.40 to pay.
    addHeader(*vente, "000123", "000010", "12/03/2015",
              {{"fac_rem", 10.0}, {"fac_esc", 2.0}, {"fac_rglt", "05"}, {"fac_int", "M."}, {"fac_frn", "CDE 55"},
               {"fac_cdat", "01/03/2015"}, {"fac_acpt", 100.0}});
    addLine(*vente, "000123", "001", "PERCEUSE", 2, 500, 1000, "2", {{"fac_libs", "avec coffret"}, {"fac_bl", "000777"}});
    MQ_facedt* f = handOff("FAC", "000123", "000123");
    ASSERT_NE(f, nullptr);
    printAll(f);
    EXPECT_TRUE(shownNotice("Edition avec Entete ? "));
    const print::Document& d = printed();
    ASSERT_EQ(d.pages, 1);
    EXPECT_EQ(textAt(d, 1, 700, 4800), "FACTURE N° 000123 du 12/03/2015");
    EXPECT_EQ(textAt(d, 1, 6500, 2800), "M. DUPONT SARL");
    EXPECT_EQ(textAt(d, 1, 700, 5100), "REFERENCE : CDE 55 du 01/03/2015");
    EXPECT_EQ(textAt(d, 1, 700, 5400), "CLIENT N° 000010");
    EXPECT_EQ(textAt(d, 1, 6500, 5100), "Client/N° Intracommunautaire :  FR12345678901");
    // The delivery note heading takes the first row at 6400 and 300 of height, so the label starts
    // at 6700. The second label follows at 6900, and the figures of the line are printed on that
    // last row, not beside the first label.
    EXPECT_EQ(textAt(d, 1, 1000, 6400), "BON DE LIVRAISON N° 000777");
    EXPECT_EQ(textAt(d, 1, 200, 6700), "PERCEUSE");
    EXPECT_EQ(textAt(d, 1, 200, 6900), "avec coffret");
    EXPECT_EQ(textAt(d, 1, 11000, 6900), "2");
    EXPECT_EQ(rightEdgeOf(d, 1, 6900, "1000,00"), 10500);
    EXPECT_EQ(rightEdgeOf(d, 1, 6900, "500,00"), 9100);
    EXPECT_EQ(rightEdgeOf(d, 1, 6900, "2,00"), 7900);
    EXPECT_EQ(rightEdgeOf(d, 1, 12000, "1000,00"), 10500);
    EXPECT_EQ(textAt(d, 1, 250, 13600), "2");
    EXPECT_EQ(rightEdgeOf(d, 1, 13600, "20,00"), 1300);
    EXPECT_EQ(rightEdgeOf(d, 1, 13600, "882,00"), 3000);
    EXPECT_EQ(rightEdgeOf(d, 1, 13600, "176,40"), 4500);
    EXPECT_EQ(rightEdgeOf(d, 1, 13600, "1058,40"), 6300);
    EXPECT_EQ(textAt(d, 1, 7000, 13600), "ACOMPTE");
    EXPECT_EQ(rightEdgeOf(d, 1, 13800, "958,40"), 10300);
    EXPECT_EQ(textAt(d, 1, 250, 14600), "Mode de règlement :  LCR à 30 jours -- Echéance le 31/03/2015");
    // A document that fits on one page carries no page number.
    EXPECT_FALSE(d.contains("Page : "));

    EXPECT_DOUBLE_EQ(header("000123", "fac_ht").toDouble(), 882.0);
    EXPECT_DOUBLE_EQ(header("000123", "fac_mes").toDouble(), 18.0);
    EXPECT_DOUBLE_EQ(header("000123", "fac_tv2").toDouble(), 176.4);
    EXPECT_DOUBLE_EQ(header("000123", "fac_ttc").toDouble(), 1058.4);
    // Paid by bill: the bill of the amount to pay.
    EXPECT_DOUBLE_EQ(vente->scalar("select trt_ttc from strtraite where trt_fact = '000123'").toDouble(), 958.4);
    EXPECT_EQ(vente->scalar("select trt_edit from strtraite where trt_fact = '000123'").toString(), "N");
    EXPECT_EQ(vente->scalar("select trt_mon from strtraite where trt_fact = '000123'").toString(), "EUR");
    EXPECT_EQ(vente->scalar("select trt_bque from strtraite where trt_fact = '000123'").toString(), "12345");
    // The form unloads itself once the run is finished.
    EXPECT_FALSE(ui::forms::isLoaded("MQ_facedt"));
}

TEST_F(MqFacedt, RatesOf2013AndAPaymentCodeWithoutTerm) {
    zendaro->execute("delete from strparrgt");   // an empty table stops nothing
    // Same amounts as the invoice of 2015, so the base is again 882. The date of the document
    // selects 19.6 %: 172.872 is rounded to 172.87, and the total is 1054.87.
    addHeader(*vente, "000001", "000010", "12/03/2013", {{"fac_rem", 10.0}, {"fac_esc", 2.0}, {"fac_rglt", "03"}});
    addLine(*vente, "000001", "001", "PERCEUSE", 2, 500, 1000);
    printAll(handOff("FAC", "000001", "000001"));
    const print::Document& d = printed();
    EXPECT_EQ(rightEdgeOf(d, 1, 13600, "19,60"), 1300);
    EXPECT_EQ(rightEdgeOf(d, 1, 13600, "172,87"), 4500);
    EXPECT_EQ(textAt(d, 1, 250, 14600), "Mode de règlement :  à réception -- Echéance le 31/03/2015");
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 1054.87);
    EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);   // code 03: no bill
}

TEST_F(MqFacedt, TheRatesPrintedAreTheRatesOfTheTableOfCodesAndOldDocumentsKeepTheirs) {
    // Totals written by an earlier table (5.5 % printed at 7 %, 10 % at 33.33 %)
    // are put right by the next print.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_ttc", 274.0}, {"fac_tv1", 14.0}, {"fac_tv3", 15.0}});
    addLine(*vente, "000001", "001", "LIVRE", 2, 100, 200, "1");
    addLine(*vente, "000001", "002", "REPAS", 1, 45, 45, "3");
    // The same amounts under a date of 2013. Code 1 gives 5.5 % in both years, but code 3 gives
    // 33.33 % here: 45 yields 14.9985, printed as 15.00, where the document of 2015 gets 4.50 at
    // 10 %.
    addHeader(*vente, "000002", "000010", "12/03/2013");
    addLine(*vente, "000002", "001", "LIVRE", 2, 100, 200, "1");
    addLine(*vente, "000002", "002", "LUXE", 1, 45, 45, "3");
    printAll(handOff("FAC", "000001", "000002"));
    const print::Document& d = printed();
    ASSERT_EQ(d.pages, 2);
    struct Row {
        int page;
        double y;
        const char *code, *rate, *vat, *ttc;
    } rows[] = {{1, 13600, "1", "5,50", "11,00", "211,00"},
                {1, 13800, "3", "10,00", "4,50", "49,50"},
                {2, 13600, "1", "5,50", "11,00", "211,00"},
                {2, 13800, "3", "33,33", "15,00", "60,00"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.page) + " " + r.code);
        EXPECT_EQ(textAt(d, r.page, 250, r.y), r.code);
        EXPECT_EQ(rightEdgeOf(d, r.page, r.y, r.rate), 1300);
        EXPECT_EQ(rightEdgeOf(d, r.page, r.y, r.vat), 4500);
        EXPECT_EQ(rightEdgeOf(d, r.page, r.y, r.ttc), 6300);
    }
    // The amount to pay adds the rows of the frame: 211.00 + 49.50 = 260.50.
    EXPECT_EQ(rightEdgeOf(d, 1, 13800, "260,50"), 10300);
    EXPECT_DOUBLE_EQ(header("000001", "fac_tv1").toDouble(), 11.0);
    EXPECT_DOUBLE_EQ(header("000001", "fac_tv3").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 260.5);
    EXPECT_DOUBLE_EQ(header("000002", "fac_ttc").toDouble(), 271.0);

    // A rate changed in the table is printed at the next print.
    zendaro->execute("update strparfac set par1_tx = 8.5 where par1_cde = '3'");
    printAll(handOff("FAC", "000001", "000001"));
    EXPECT_EQ(rightEdgeOf(printed(), 1, 13800, "8,50"), 1300);
    // Half a cent is rounded up; rounding to the even cent would store 3.82.
    EXPECT_DOUBLE_EQ(header("000001", "fac_tv3").toDouble(), 3.83);   // 3.825
}

TEST_F(MqFacedt, TheVatFrameRowsAddUpToTheAmountToPay) {
    // 10.05 less 3 % is 9.7485 on each code: kept with its fractions of a
    // cent, the three rows printed 10.29 + 11.70 + 10.78 = 32.77 above an
    // amount to pay of 32.76.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rem", 3.0}});
    addLine(*vente, "000001", "001", "LIVRE", 1, 10.05, 10.05, "1");
    addLine(*vente, "000001", "002", "OUTIL", 1, 10.05, 10.05, "2");
    addLine(*vente, "000001", "003", "REPAS", 1, 10.10, 10.10, "3");
    printAll(handOff("FAC", "000001", "000001"));
    const print::Document& d = printed();
    testing_support::savePdfIfAsked(d, "MQ_facedt_vat_frame");
    // Each base is rounded to the cent before its VAT is taken: 9.7485 becomes 9.75 and 9.797
    // becomes 9.80. VAT is then rounded as well, 0.53625 to 0.54. The rows now give 10.29 + 11.70
    // + 10.78 = 32.77, the same as the amount to pay, and the bases add up to 29.30.
    struct Row {
        double y;
        const char *base, *vat, *ttc;
    } rows[] = {{13600, "9,75", "0,54", "10,29"}, {13800, "9,75", "1,95", "11,70"}, {14000, "9,80", "0,98", "10,78"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(rightEdgeOf(d, 1, r.y, r.base), 3000);
        EXPECT_EQ(rightEdgeOf(d, 1, r.y, r.vat), 4500);
        EXPECT_EQ(rightEdgeOf(d, 1, r.y, r.ttc), 6300);
    }
    EXPECT_EQ(rightEdgeOf(d, 1, 13800, "32,77"), 10300);
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 32.77);
    EXPECT_DOUBLE_EQ(header("000001", "fac_ht").toDouble(), 29.30);
}

TEST_F(MqFacedt, CopiesStartOnNewSheetsAndLongDocumentsCarryPageNumbers) {
    // The count held for the customer is the number of copies beyond the first, so 2 gives three
    // printed copies.
    addCustomer(*zendaro, "000020", 2);
    addHeader(*vente, "000001", "000020", "12/03/2015");
    addLine(*vente, "000001", "001", "UNIQUE", 1, 10, 10);
    addHeader(*vente, "000002", "000010", "12/03/2015");
    for (int i = 1; i <= 60; ++i) addLine(*vente, "000002", QString("%1").arg(i, 3, 10, QChar('0')), QString("L%1").arg(i), 1, 1, 1);
    printAll(handOff("FAC", "000001", "000002"));
    ASSERT_EQ(printer().documents().size(), 1u);   // one job for the whole range
    const print::Document& d = printed();
    // Three copies of the first document, then 60 lines at 200 apart: 28 a page.
    ASSERT_EQ(d.pages, 6);
    for (int page = 1; page <= 3; ++page) EXPECT_TRUE(d.pageText(page).contains("UNIQUE")) << page;
    EXPECT_FALSE(d.pageText(3).contains("Page : "));
    // Numbering starts again with each document: sheet 4 of the job is page 1 of the second
    // invoice. The last page of a document has no number, which is why sheet 6 is blank at this
    // place.
    EXPECT_EQ(textAt(d, 4, 10000, 15300), "Page : 1");
    EXPECT_EQ(textAt(d, 5, 10000, 15300), "Page : 2");
    EXPECT_EQ(textAt(d, 6, 10000, 15300), "");
    EXPECT_EQ(textAt(d, 4, 200, 6400), "L1");
    EXPECT_EQ(textAt(d, 4, 200, 11800), "L28");  // started at exactly 11600: still on the page
    EXPECT_EQ(textAt(d, 5, 200, 6400), "L29");
}

TEST_F(MqFacedt, TextLinesEquipmentAndTheDocumentWithoutLines) {
    auto materiel = db::Database::open(dataDir() + "materiel.mdb");
    testing_support::addRow(*materiel, "strmateriel",
                            {{"mat_code", "000042"}, {"mat_marque", " BOSCH "}, {"mat_modele", "GSR"}, {"mat_serie", "S1"}});
    addHeader(*vente, "000001", "000010", "12/03/2015");
    // The text ends with a line break, and the empty row after it still takes its height: the rows
    // are at 6400, 6600 and 6800, so the next line starts at 7000.
    addTextLine(*vente, "000001", "001", "Première ligne\r\nSeconde ligne\r\n");
    addLine(*vente, "000001", "002", "A", 1, 1, 1, "2", {{"fac_code", "000042"}});
    // Article TX with code 9 prints no VAT code and stays out of the taxed base. It names the same
    // equipment as the line above it, so the equipment row is not repeated.
    addLine(*vente, "000001", "003", "B", 1, 1, 1, "9", {{"fac_code", "000042"}, {"fac_art", "TX"}});
    addHeader(*vente, "000002", "000010", "12/03/2015", {{"fac_port", 50.0}});
    printAll(handOff("FAC", "000001", "000002"));
    const print::Document& d = printed();
    EXPECT_EQ(textAt(d, 1, 200, 6400), "Première ligne");
    EXPECT_EQ(textAt(d, 1, 200, 6600), "Seconde ligne");
    EXPECT_EQ(textAt(d, 1, 200, 7000), "A");
    // The stored make has spaces around it, which are trimmed before make, model and serial number
    // are joined.
    EXPECT_EQ(textAt(d, 1, 200, 7200), "Matériel : BOSCH GSR S1 ");
    EXPECT_EQ(textAt(d, 1, 200, 7400), "B");     // same equipment: no second row
    EXPECT_EQ(textAt(d, 1, 11040, 7400), "");    // "TX": no VAT code
    EXPECT_DOUBLE_EQ(header("000001", "fac_ht").toDouble(), 1.0);   // only the taxed line of code 2
    // The document without lines: its page header and totals, carriage included.
    ASSERT_EQ(d.pages, 2);
    EXPECT_EQ(textAt(d, 2, 600, 13600), "PORT");
    // The carriage of 50 is taxed at 20 %, which gives 60. It does not enter fac_ht, which stays
    // at 0 for a document without lines.
    EXPECT_DOUBLE_EQ(header("000002", "fac_ttc").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(header("000002", "fac_ht").toDouble(), 0.0);
}

TEST_F(MqFacedt, DeliveryNoteHeadingsFollowTheNotesOfTheLines) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    // A heading is printed when the note changes, including a return to an earlier one, so 000101
    // appears twice. The number 999999 and an empty note print none.
    const char* notes[] = {"000101", "000101", "000102", "000101", "999999", ""};
    for (int i = 0; i < 6; ++i)
        addLine(*vente, "000001", QString("00%1").arg(i + 1), QString("L%1").arg(i + 1), 1, 1, 1, "2", {{"fac_bl", notes[i]}});
    printAll(handOff("FAC", "000001", "000001"));
    const print::Document& d = printed();
    QStringList headings;
    for (const print::TextOp& t : d.textsOn(1))
        if (t.text.startsWith("BON DE LIVRAISON N° ")) headings << t.text.mid(20) + "@" + QString::number(t.y);
    EXPECT_EQ(headings, (QStringList{"000101@6400", "000102@7100", "000101@7600"}));
    EXPECT_EQ(textAt(d, 1, 200, 6700), "L1");
    EXPECT_EQ(textAt(d, 1, 200, 6900), "L2");
}

TEST_F(MqFacedt, QuotesAndDeliveryNotesGetNoBillAndPiroPrintsNoLetterhead) {
    auto devis = db::Database::open(dataDir() + "devis.mdb");
    // Payment code 05 produces a bill on an invoice. It is set here to prove that the kind of
    // document, and not the code, keeps a quote from getting one.
    addHeader(*devis, "000123", "000010", "12/03/2005", {{"fac_rglt", "05"}});
    addLine(*devis, "000123", "001", "X", 1, 10, 10);
    // Has to be set before the hand-off, since the caption is already built from it at load. With
    // this name the letterhead question is not asked, so no answer is queued.
    gl_spe_nom = "PIRO";
    MQ_facedt* f = handOff("DEV", "000123", "000123");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Edition PIRO");
    f->Cmdedt->click();
    processEvents();
    EXPECT_FALSE(shownNotice("Edition avec Entete ? "));
    const print::Document& d = printed();
    EXPECT_EQ(textAt(d, 1, 700, 4800), "DEVIS N° 000123 du 12/03/2005");
    EXPECT_FALSE(d.contains("Mode de règlement"));
    EXPECT_TRUE(d.pictures.empty());
    // 10 at the 19.6 % of 2005 makes 11.96. A quote has its totals written back like an invoice,
    // but into its own file.
    EXPECT_DOUBLE_EQ(devis->scalar("select fac_ttc from strfacent where fac_no = '000123'").toDouble(), 11.96);
    EXPECT_EQ(devis->scalar("select count(*) from strtraite").toInt(), 0);
}

TEST_F(MqFacedt, TheLetterheadIsPrintedOnYes) {
    // The size is chosen to give round results: 155 * 15 / 1.55 is 1500 and 310 * 15 / 1.55 is
    // 3000, so the picture keeps its proportions on the page.
    QImage picture(155, 310, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dataDir() + "MQ_papier_facture.bmp"));
    addHeader(*vente, "000001", "000010", "12/03/2015");
    MQ_facedt* f = handOff("FAC", "000001", "000001");
    answer({ui::vbYes});
    f->Cmdedt->click();
    const print::Document& d = printed();
    ASSERT_EQ(d.pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(d.pictures[0].w, 155 * 15 / 1.55);
    EXPECT_DOUBLE_EQ(d.pictures[0].h, 310 * 15 / 1.55);
}

TEST_F(MqFacedt, CancellingThePrinterDialogPrintsNothingAndClosesTheForm) {
    // The line would give a total of 1.20. The header is given 3.0 so that any write-back during
    // the cancelled run would show.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_ttc", 3.0}});
    addLine(*vente, "000001", "001", "A", 1, 1, 1);
    MQ_facedt* f = handOff("FAC", "000001", "000001");
    // Returning false plays the user pressing Cancel in the printer dialog.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    clearMessages();
    f->Cmdedt->click();
    processEvents();
    // The single message is the request for a new run, so the letterhead question has not been
    // asked: the printer dialog comes before it.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Lancer une réédition de factures");
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 3.0);
    EXPECT_FALSE(ui::forms::isLoaded("MQ_facedt"));
    EXPECT_EQ(print::Printer().orientation(), QPageLayout::Portrait);
}

TEST_F(MqFacedt, AnErrorDuringTheRunSendsWhatWasPrintedAndAsksForARerun) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "A", 1, 1, 1);
    addHeader(*vente, "000002", "000010", "12/03/2015");
    // This line names an equipment, so printing the second invoice has to read strmateriel. The
    // first invoice needs no such lookup and is already on paper when the run fails.
    addLine(*vente, "000002", "001", "B", 1, 1, 1, "2", {{"fac_code", "000001"}});
    MQ_facedt* f = handOff("FAC", "000001", "000002");
    // The equipment file becomes unreadable after the load.
    auto materiel = db::Database::open(dataDir() + "materiel.mdb");
    materiel->execute("drop table strmateriel");
    printAll(f);
    EXPECT_EQ(lastMessage(), "Lancer une réédition de factures");
    // The pages drawn before the failure are sent as one job, not thrown away.
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printed().contains("A"));
    EXPECT_FALSE(ui::forms::isLoaded("MQ_facedt"));
}

TEST_F(MqFacedt, ReprintingUnmarksItsBillAndWritesTotalsOnlyWhenTheyDiffer) {
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "A", 1, 100, 100);
    printAll(handOff("FAC", "000001", "000001"));
    // The two flags are read as one string, so a single comparison checks both.
    EXPECT_EQ(vente->scalar("select trt_edit || trt_cpt from strtraite where trt_fact = '000001'").toString(), "NN");

    // The paper bill was printed: a re-print of the unchanged invoice makes
    // it due to print again.
    vente->execute("update strtraite set trt_edit = 'O'");
    printAll(handOff("FAC", "000001", "000001"));
    EXPECT_DOUBLE_EQ(vente->scalar("select trt_ttc from strtraite").toDouble(), 120.0);
    EXPECT_EQ(vente->scalar("select trt_edit || trt_cpt from strtraite where trt_fact = '000001'").toString(), "NN");
    EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 1);

    // Remitted and waiting for the accounting: left exactly as it is, even
    // when the invoice changed meanwhile.
    vente->execute("update strtraite set trt_edit = 'X', trt_cpt = 'A', trt_ref = 'R00001'");
    // Only the line is changed. The reprint computes the invoice again as 200 + 20 % = 240, while
    // the bill has to stay at 120.
    vente->execute("update strfaclig set fac_ht = 200 where fac_no = '000001' and fac_lg = '001'");
    printAll(handOff("FAC", "000001", "000001"));
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 240.0);
    EXPECT_DOUBLE_EQ(vente->scalar("select trt_ttc from strtraite").toDouble(), 120.0);
    EXPECT_EQ(vente->scalar("select trt_edit || trt_cpt || trt_ref from strtraite").toString(), "XAR00001");

    // Same totals: nothing to write.
    const printing::DocumentTotals t = [] {
        printing::TotalsInput in;
        in.bases[2] = vb::Money(200);
        return printing::computeTotals(in, data::VatRates().printedRates(2015));
    }();
    // The null last argument leaves the bill out of it, so only the header is compared.
    const printing::WriteBack again = printing::writeBack(vente, "000001", printing::HeaderTotals::of(t), nullptr, nullptr);
    EXPECT_FALSE(again.totalsWritten);
    // A number with no header is no error: nothing is written and the result says so.
    const printing::WriteBack unknown = printing::writeBack(vente, "000009", printing::HeaderTotals::of(t), nullptr, nullptr);
    EXPECT_FALSE(unknown.totalsWritten);
}

TEST_F(MqFacedt, AnInvoiceNoLongerPaidByBillLosesItsBillOnTheUsersWord) {
    zendaro->execute("update strclient set clt_exem = 1 where clt_cod = '000010'");   // two copies
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "A", 1, 100, 100);
    auto bills = [&] { return vente->scalar("select count(*) from strtraite where trt_fact = '000001'").toInt(); };
    auto questions = [&] {
        int n = 0;
        for (const ui::ShownMessage& m : messages())
            if (m.prompt.contains("n'est plus réglée par traite/Lcr")) ++n;
        return n;
    };
    // Two answers are queued: No for the letterhead, then the reply about the bill. When the
    // second question is not asked its answer stays in the queue, so the queue is emptied to keep
    // it from the next run.
    auto reprint = [&](int answer) {
        clearMessages();
        // The parameter has the same name as the fixture's method and hides it, hence the explicit
        // this.
        this->answer({ui::vbNo, answer});
        handOff("FAC", "000001", "000001")->Cmdedt->click();
        processEvents();
        clearAnswers();
    };
    printAll(handOff("FAC", "000001", "000001"));
    ASSERT_EQ(bills(), 1);

    // Paid in cash now: the bill of the earlier printing would still be
    // printed and remitted. Kept when the user says so, asked once for the
    // two copies.
    vente->execute("update strfacent set fac_rglt = '02' where fac_no = '000001'");
    reprint(ui::vbNo);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(bills(), 1);
    reprint(ui::vbYes);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(bills(), 0);
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 120.0);

    // Remitted: stays, and nothing is asked.
    testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_ttc", 120.0}, {"trt_edit", "X"}, {"trt_cpt", "A"}});
    // Yes is queued on purpose: if the question were asked the bill would be deleted, so a count
    // of 1 confirms that a remitted bill is protected. The invoice still has payment code 02 at
    // this point.
    reprint(ui::vbYes);
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(bills(), 1);

    // Still paid by bill: no question, the bill rewritten as before.
    vente->execute("delete from strtraite");
    vente->execute("update strfacent set fac_rglt = '05' where fac_no = '000001'");
    reprint(ui::vbNo);
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(bills(), 1);
}

TEST_F(MqFacedt, TheBillAndTheTotalsAreWrittenTogether) {
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "A", 1, 100, 100);
    // A bill that cannot be saved.
    vente->execute("create trigger refuse before insert on strtraite begin select raise(abort, 'refus'); end");
    printing::TotalsInput in;
    in.bases[2] = vb::Money(100);
    const printing::DocumentTotals t = printing::computeTotals(in, data::VatRates().printedRates(2015));
    const printing::BillPolicy policy;
    EXPECT_ANY_THROW(printing::writeBack(vente, "000001", printing::HeaderTotals::of(t), nullptr, &policy));
    // The header was created without a total. It must still be null, because the totals and the
    // bill are saved together or not at all: a total left behind would mean an invoice marked as
    // computed without its bill.
    EXPECT_TRUE(header("000001", "fac_ttc").isNull());
}

TEST_F(MqFacedt, KindsWithoutAFileAreRefusedClearly) {
    MQ_facedt* f = handOff("APO", "000001", "000001");
    // The refusal reaches the caller as a null form together with a message that names the kind.
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(lastMessage(), "Les documents de ce type (APO) ne s'impriment pas avec cette édition");
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("MQ_facedt"));
}

TEST_F(MqFacedt, ACustomerGoneFromTheFileOrWithoutACountOfCopiesStillGetsItsDocument) {
    // A null count of copies is treated like zero: the document is printed once, hence two pages
    // for the two invoices.
    addCustomer(*zendaro, "000030", 0, {{"clt_exem", QVariant()}});
    addHeader(*vente, "000001", "000099", "12/03/2015", {{"fac_rglt", "05"}});   // no such customer
    addLine(*vente, "000001", "001", "A", 1, 100, 100);
    addHeader(*vente, "000002", "000030", "12/03/2015");
    addLine(*vente, "000002", "001", "B", 1, 100, 100);
    printAll(handOff("FAC", "000001", "000002"));
    const print::Document& d = printed();
    ASSERT_EQ(d.pages, 2);
    EXPECT_EQ(textAt(d, 1, 6500, 5100), "Client/N° Intracommunautaire :  ");
    // The bill takes its name from the invoice header, so the missing customer only leaves the
    // bank empty. The ifnull is needed because joining a null in SQL would make the whole string
    // null.
    EXPECT_EQ(vente->scalar("select trt_nom || '/' || ifnull(trt_bque, '') from strtraite").toString(), "DUPONT SARL/");
    // The letterhead question is still the last message, so the missing customer brought up no
    // error.
    EXPECT_EQ(lastMessage(), "Edition avec Entete ? ");
}

TEST_F(MqFacedt, AMissingDocumentFileIsReportedAndTheFormCloses) {
    // The BLV kind reads bonliv.mdb. The file is removed before the hand-off, so it is the opening
    // of the form that fails.
    ASSERT_TRUE(QFile::remove(dataDir() + "bonliv.mdb"));
    EXPECT_EQ(handOff("BLV", "000001", "000001"), nullptr);
    processEvents();
    EXPECT_FALSE(messages().empty());
    EXPECT_FALSE(ui::forms::isLoaded("MQ_facedt"));
}

TEST_F(MqFacedt, AMultiLineTextContinuesOnTheNextPage) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    for (int i = 1; i <= 26; ++i) addLine(*vente, "000001", QString("%1").arg(i, 3, 10, QChar('0')), QString("L%1").arg(i), 1, 1, 1);
    // The 26 lines before it end at 11400, so the text starts at 11600. Rows r0 and r1 fit, and r2
    // goes on at the top of the next page at 6400: a free text may be split between pages.
    addTextLine(*vente, "000001", "027", "r0\r\nr1\r\nr2\r\nr3\r\nr4");
    printAll(handOff("FAC", "000001", "000001"));
    const print::Document& d = printed();
    ASSERT_EQ(d.pages, 2);
    EXPECT_EQ(textAt(d, 1, 200, 11600), "r0");
    EXPECT_EQ(textAt(d, 1, 200, 11800), "r1");
    EXPECT_EQ(textAt(d, 1, 10000, 15300), "Page : 1");
    EXPECT_EQ(textAt(d, 2, 200, 6400), "r2");
    EXPECT_EQ(textAt(d, 2, 200, 6800), "r4");
    // Totals are printed on the last page only once the text is finished, here page 2.
    EXPECT_EQ(textAt(d, 2, 1500, 12000), "TOTAL HORS TAXES :");
}

// A line started at the page's limit keeps its rows on the page while they
// stay above the totals' place; one with a row more goes whole on the next
// page, its figures with it.
TEST_F(MqFacedt, ALineWhoseRowsWouldPassTheTotalsPlaceTurnsThePage) {
    const QString wrapped = "JOINT TORIQUE NITRILE DIAMETRE INTERIEUR 42 MM EPAISSEUR 3 MM NOIR";
    for (const bool longLabel : {false, true}) {
        SCOPED_TRACE(longLabel ? "three rows" : "two rows");
        // Both cases run on the same database with the same invoice number, so the rows of the
        // first have to go before the second is built.
        for (const char* t : {"strfacent", "strfaclig"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015");
        for (int i = 1; i <= 27; ++i)
            addLine(*vente, "000001", QString("%1").arg(i, 3, 10, QChar('0')), QString("L%1").arg(i), 1, 1, 1);
        // The long label wraps onto two rows, which with the second label makes three; the short
        // one makes two. After 27 lines it would start at 11800: two rows stay there, at 11800 and
        // 12000, and three move to the next page at 6400, 6600 and 6800.
        addLine(*vente, "000001", "028", longLabel ? wrapped.left(62) : QString("COURT"), 7, 3, 21, "2",
                {{"fac_libs", "SECOND LIBELLE"}});
        printAll(handOff("FAC", "000001", "000001"));
        const print::Document& d = printed();
        // There are two pages in both cases, so the count cannot tell them apart; the place of the
        // line does.
        ASSERT_EQ(d.pages, 2);
        const int page = longLabel ? 2 : 1;
        const double y = longLabel ? 6400 : 11800;
        EXPECT_EQ(textAt(d, 1, 200, 11600), "L27");
        EXPECT_TRUE(textAt(d, page, 200, y).startsWith(longLabel ? "JOINT" : "COURT"));
        EXPECT_EQ(textAt(d, page, 200, y + (longLabel ? 400 : 200)), "SECOND LIBELLE");
        EXPECT_EQ(rightEdgeOf(d, page, y + (longLabel ? 400 : 200), "21,00"), 10500);   // the figures on its last row
    }
}

TEST_F(MqFacedt, ARequestIsPrintedWithoutTheGlobals) {
    // The print globals hold another range of another kind: the form prints
    // what it was asked for, and its range is the current one afterwards.
    addHeader(*vente, "000003", "000010", "12/03/2015");
    addLine(*vente, "000003", "001", "VIS", 1, 4, 4);
    addHeader(*vente, "000004", "000010", "12/03/2015");
    addLine(*vente, "000004", "001", "ECROU", 1, 5, 5);
    // Lies outside the range requested, and exists only to show up if the run followed the range
    // held in the globals.
    addHeader(*vente, "000005", "000010", "12/03/2015");
    gl_typ_doc = "DEV";
    gl_num_doc = gl_num_deb = gl_num_fin = "000099";
    gl_src_edt = "NON";
    shell::PrintRequest r;
    r.kind = documents::Kind::FAC;
    r.first = r.current = "000003";
    r.last = "000004";
    r.mode = "RED";
    r.source = "FAC";
    r.option = "N";
    ASSERT_TRUE(shell::openPrintForm("MQ_facedt", r));
    auto* f = ui::forms::findTyped<MQ_facedt>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->shownNumber(), "000003");
    EXPECT_EQ(gl_typ_doc, "FAC");
    EXPECT_EQ(gl_num_deb, "000003");
    EXPECT_EQ(gl_num_fin, "000004");
    // The form has to keep the end of the range it was opened with. Reading this global again at
    // print time would bring in 000005.
    gl_num_fin = "000099";   // written meanwhile by another screen
    printAll(f);
    EXPECT_TRUE(printed().contains("VIS"));
    EXPECT_TRUE(printed().contains("ECROU"));
    EXPECT_FALSE(printed().contains("FACTURE N° 000005"));
}

// Each kind is read from its own file and titled as its own: the files hold
// documents of the same number on different dates.
TEST_F(MqFacedt, EachKindIsReadFromItsFileUnderItsTitle) {
    const struct {
        const char* kind;
        const char* file;
        const char* date;
        const char* title;
    } cases[] = {
        {"FAC", "vente.mdb", "02/03/2015", "FACTURE N° "},
        {"BLV", "bonliv.mdb", "03/03/2015", "BON LIVRAISON N° "},
        {"DEV", "devis.mdb", "04/03/2015", "PROFORMA N° "},
        {"CDE", "commande.mdb", "05/03/2015", "COMMANDE N° "},
        {"CSG", "bons.mdb", "06/03/2015", "BON DE CONSIGNATION N° "},
    };
    // All the files are filled before the first form is opened. A kind read from the wrong file
    // would then still find a 000001, and the wrong date in the title gives it away.
    for (const auto& c : cases) {
        auto file = db::Database::open(dataDir() + c.file);
        addHeader(*file, "000001", "000010", c.date);
        addLine(*file, "000001", "001", "VIS INOX", 1, 2, 2);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        MQ_facedt* f = handOff(c.kind, "000001", "000001");
        ASSERT_NE(f, nullptr);
        // The titles hold a degree sign stored as UTF-8, so they are converted explicitly.
        const QString title = QString::fromUtf8(c.title) + "000001 du " + c.date;
        EXPECT_TRUE(f->Visu->drawing().contains(title)) << title.toStdString();
        printAll(f);
        EXPECT_TRUE(printed().contains(title)) << title.toStdString();
        ui::forms::unload("MQ_facedt");
        processEvents();
    }
    // The deconsignation notes share the consignment file.
    MQ_facedt* f = handOff("BCG", "000001", "000001");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Visu->drawing().contains("BON DE DECONSIGNATION N° 000001 du 06/03/2015"));
}

// The re-print dialog and the document search of the standard edition send an
// archived invoice with the archive as its source: it is the archived invoice
// that is shown and printed, never the current invoice that follows its number,
// and nothing is written into either file.
TEST_F(MqFacedt, AnArchivedInvoiceIsPrintedFromTheArchiveAndWritesNothing) {
    auto historic = db::Database::open(dataDir() + "historic.mdb");
    // The stored total of 7 differs from the 120 that the line gives, and the code 05 would call
    // for a bill, so a write of either sort into the archive would show.
    addHeader(*historic, "000005", "000010", "12/03/2015", {{"fac_ttc", 7.0}, {"fac_rglt", "05"}});
    addLine(*historic, "000005", "001", "ARCHIVE", 2, 50, 100);
    addHeader(*vente, "000008", "000010", "20/03/2015", {{"fac_ttc", 3.0}});
    addLine(*vente, "000008", "001", "COURANTE", 1, 10, 10);
    shell::PrintRequest archive = listPrint("FAC", "000005", "000005");
    archive.source = shell::kSourceArchive;
    archive.option = "O";   // bills asked for: an archive's re-print still writes none
    // The qualified name reaches the fixture's version that takes a request, needed here to set
    // the source.
    auto* f = static_cast<MQ_facedt*>(PrintFormFixture::handOff("MQ_facedt", archive));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->shownNumber(), "000005");
    EXPECT_TRUE(f->Visu->drawing().contains("FACTURE N° 000005 du 12/03/2015"));
    printAll(f);
    EXPECT_TRUE(printed().contains("ARCHIVE"));
    EXPECT_FALSE(printed().contains("COURANTE"));
    // The totals are still computed for the paper, 100 + 20 %, although the stored 7 is left
    // alone.
    EXPECT_TRUE(printed().contains("120,00"));
    EXPECT_DOUBLE_EQ(historic->scalar("select fac_ttc from strfacent where fac_no = '000005'").toDouble(), 7.0);
    EXPECT_EQ(historic->scalar("select count(*) from strtraite").toInt(), 0);
    EXPECT_DOUBLE_EQ(header("000008", "fac_ttc").toDouble(), 3.0);
    EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);
}

// The list's print of an invoice that another workstation has archived (or a
// re-print asked for that one number) names it unknown: the next invoice of the
// file, past the range asked for, is neither shown nor printed, and keeps its
// totals.
TEST_F(MqFacedt, AGoneNumberIsUnknownRatherThanTheNextDocumentPastTheRange) {
    // Printing this invoice would replace the 7 by 120, so the value proves that it was not
    // touched.
    addHeader(*vente, "000003", "000010", "13/03/2015", {{"fac_ttc", 7.0}});
    addLine(*vente, "000003", "001", "SUIVANTE", 1, 100, 100);
    MQ_facedt* f = handOff("FAC", "000002", "000002");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(lastMessage(), "Numéro facture : 000002 inconnu");
    EXPECT_FALSE(f->Visu->drawing().contains("SUIVANTE"));
    clearMessages();
    f->Cmdedt->click();
    processEvents();
    EXPECT_EQ(lastMessage(), "Numéro facture : 000002 inconnu");
    EXPECT_DOUBLE_EQ(header("000003", "fac_ttc").toDouble(), 7.0);
    // An unknown number leaves the form open, so it is unloaded here before the wider range is
    // handed over.
    ui::forms::unload("MQ_facedt");
    processEvents();
    // Within a wider range the run still starts at the next document.
    f = handOff("FAC", "000002", "000003");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->shownNumber(), "000003");
}
