// The print forms of the editions with their own paper: the league's, the
// text-only forms for pre-printed paper, and the garage forms. What each
// prints and writes back, the questions asked before a run, and the bills.
#include "printing/QR_facedt.h"
#include "printing/TL_facedt.h"
#include "printing/XK_facedt.h"
#include "printing/forms.h"
#include "printing/zfacedtks.h"

#include "print_testdata.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/pages.h"

#include <QDir>
#include <QFile>
#include <algorithm>

using namespace print_testdata;

namespace {

// A form and the edition it prints for.
struct FormCase {
    // The name handOffTo() and handOff() load the form by; one name may serve several editions, as
    // "ZH_facedt" does for OZ and YW.
    const char* form;
    // Given to setEdition() before the form is loaded.
    const char* edition;
};
// The tests pick entries by position: 1 is the league, 2 is WU, 4 is the seed trade, 5 and 6 are
// the two garage editions of ZH_facedt, 7 is KS. A new entry belongs at the end, or those indexes
// must move with it.
const FormCase kForms[] = {{"QR_facedt", "QR"}, {"XK_facedt", "XK"}, {"WU_facedt", "WU"}, {"YV_facedt", "YV"},
                           {"TL_facedt", "TL"}, {"ZH_facedt", "OZ"}, {"ZH_facedt", "YW"}, {"zfacedtks", "KS"}};

// Shared ground of the tests below: a document is put in the data files, a form is loaded for an
// edition, its print button is clicked, and the recorded pages, the message boxes and the totals
// written to the tables are then read.
class EditionForms : public PrintFormFixture {
protected:
    // The forms are unloaded, and the events this leaves behind are processed, before the base
    // fixture takes down what it set up.
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        PrintFormFixture::TearDown();
    }
    // The form of an edition, handed the range, then "&Edition" with every
    // question answered No.
    const print::Document& print(const FormCase& c, const QString& kind, const QString& first, const QString& last,
                                 std::initializer_list<int> answers = {}) {
        // The edition comes first because the same form behaves differently under another one,
        // such as ZH_facedt under OZ and YW.
        setEdition(c.edition);
        // A first printing: bills are written.
        ui::Form* f = handOffTo(c.form, kind, first, last, "EDT");
        // An ASSERT cannot be used in a function that returns a value, so a form that did not load
        // is recorded as a failure and the last document is returned instead.
        EXPECT_NE(f, nullptr);
        if (!f) return printer().last();
        const QString dir = qEnvironmentVariable("ZENDARO_PRINT_PDF_DIR");
        // The edition is part of the file name because ZH_facedt is printed for two editions,
        // whose pictures would otherwise overwrite each other.
        if (!dir.isEmpty()) f->grab().save(dir + "/" + c.form + "_" + c.edition + "_" + kind + "_window.png");
        // Answers are taken in the order they are queued, so the test's own come first and the
        // four No that follow serve whatever else the form asks. {vbYes}, for example, gives Yes
        // to the first question and No to the next ones.
        answer(answers);
        for (int i = 0; i < 4; ++i) answer({ui::vbNo});
        // The cast is unchecked: each form named in kForms has to derive from printing::PrintForm.
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        savePdf(QString(c.form) + "_" + c.edition + "_" + kind);
        // The result is a reference to the printer's last document, so a test finishes reading it
        // before it prints again.
        return printer().last();
    }
    // The pages of the last run as a PDF file, where the environment asks for them.
    void savePdf(const QString& name) {
        if (!printer().documents().empty()) testing_support::savePdfIfAsked(printer().last(), name);
    }
    // Empties the headers, lines and bills of the live sales file only; customers, rates and the
    // other data files stay. Loops call it on each turn because they use invoice 000001 again.
    void clearDocuments() {
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    }
    // Looks for the text inside each printed piece, page by page, so part of a longer piece is
    // enough: "12,00" is also found within "112,00".
    static bool anyText(const print::Document& d, const QString& text) {
        for (int page = 1; page <= d.pages; ++page)
            for (const print::TextOp& t : d.textsOn(page))
                if (t.text.contains(text)) return true;
        return false;
    }
    // Counts prompts equal to the whole text among the messages still held, which is why the tests
    // that use it call clearMessages() first.
    int shown(const QString& prompt) const {
        return int(std::count_if(messages().begin(), messages().end(),
                                 [&](const ui::ShownMessage& m) { return m.prompt == prompt; }));
    }
    // Read from the header in the sales file after the run, so it checks what the form wrote back
    // and not what it printed.
    double total(const QString& no, const char* field) { return header(no, field).toDouble(); }
};

} // namespace

// The worked totals: each form prints the same figures and writes the same
// totals back, the VAT from the one dated rate table.
TEST_F(EditionForms, WorkedTotalsOfEveryForm) {
    // The second case traced: 100 less 10 % is 90, less 2 % is 88.20; 50 gives 45, then 44.10. The
    // base is 132.30, and the 2 % took 1.80 + 0.90 = 2.70. VAT is 4.85 (5.5 % of 88.20) and 8.82
    // (20 % of 44.10), so the total is 145.97.
    struct Case {
        const char* what;
        const char* date;
        QVariantMap header;
        // The amounts of the lines carrying VAT codes 1 and 2; a code1 of 0 means the invoice has
        // no such line.
        double code1, code2;
        QStringList printed;   // figures printed somewhere on the page
        // Expected header fields, in the order they are checked below. Carriage stays out of ht:
        // 10 of carriage with its VAT of 2 in tvp makes 100 + 20 + 10 + 2 = 132, while the export
        // case leaves that VAT out and ends at 130.
        double ht, tv1, tv2, tvp, mes, ttc;
    } cases[] = {
        {"10 % on 100 + 50", "12/03/2015", {{"fac_rem", 10.0}}, 100, 50, {"150,00", "90,00", "45,00", "10,00"},
         135, 4.95, 9, 0, 0, 148.95},
        {"and 2 % for early payment", "12/03/2015", {{"fac_rem", 10.0}, {"fac_esc", 2.0}}, 100, 50,
         {"88,20", "44,10", "2,00"}, 132.3, 4.85, 8.82, 0, 2.7, 145.97},
        {"last day of 2013", "31/12/2013", {}, 0, 100, {"19,60", "119,60"}, 100, 0, 19.6, 0, 0, 119.6},
        {"first day of 2014", "01/01/2014", {}, 0, 100, {"20,00", "120,00"}, 100, 0, 20, 0, 0, 120},
        {"export carriage", "12/03/2015", {{"fac_dop", "E"}, {"fac_port", 10.0}}, 0, 100, {"PORT", "120,00"}, 100, 0,
         20, 0, 0, 130},
        {"carriage", "12/03/2015", {{"fac_port", 10.0}}, 0, 100, {"PORT", "12,00"}, 100, 0, 20, 2, 0, 132},
        {"deposit equal to the total", "12/03/2015", {{"fac_acpt", 120.0}, {"fac_rglt", "05"}}, 0, 100, {"0,00"}, 100,
         0, 20, 0, 0, 120},
    };
    for (const FormCase& f : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.form) + " " + f.edition + " " + c.what);
            clearDocuments();
            addHeader(*vente, "000001", "000010", c.date, c.header);
            if (c.code1 != 0) addLine(*vente, "000001", "001", "VIDANGE", 1, c.code1, c.code1, "1");
            addLine(*vente, "000001", "002", "FILTRE", 1, c.code2, c.code2, "2");
            const print::Document& d = print(f, "FAC", "000001", "000001");
            // Stops here when nothing was printed, as the figures below would then fail one by one
            // for the same reason.
            ASSERT_GE(d.pages, 1);
            for (const QString& figure : c.printed) EXPECT_TRUE(anyText(d, figure)) << figure.toStdString();
            // The tolerance is far below a cent, so the stored values must be rounded ones: 5.5 %
            // of 88.20 is 4.851, and only 4.85 passes.
            EXPECT_NEAR(total("000001", "fac_ht"), c.ht, 1e-9);
            EXPECT_NEAR(total("000001", "fac_tv1"), c.tv1, 1e-9);
            EXPECT_NEAR(total("000001", "fac_tv2"), c.tv2, 1e-9);
            EXPECT_NEAR(total("000001", "fac_tvp"), c.tvp, 1e-9);
            EXPECT_NEAR(total("000001", "fac_mes"), c.mes, 1e-9);
            EXPECT_NEAR(total("000001", "fac_ttc"), c.ttc, 1e-9);
            // A net to pay of 0 asks for no bill.
            EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);
        }
    }
}

// Codes 4 and 5 are taxed at their own dated rates and their VAT is kept in
// the header, so that its VAT fields add up to its total.
TEST_F(EditionForms, CodesFourAndFiveAddUpInTheHeader) {
    // The rate table is replaced as a whole so that codes 1 to 5 each have one known rate,
    // whatever the fixture had put there.
    zendaro->execute("delete from strparfac");
    for (const auto& [code, rate] : std::vector<std::pair<QString, double>>{{"1", 5.5}, {"2", 20}, {"3", 10}, {"4", 7}, {"5", 19.6}})
        testing_support::addRow(*zendaro, "strparfac", {{"par1_cde", code}, {"par1_tx", rate}});
    // The two dates lie on either side of the rate change, with the same lines and the same rate
    // table.
    for (const char* date : {"31/12/2013", "01/01/2014"}) {
        for (const FormCase& f : {kForms[2], kForms[4], kForms[7]}) {
            SCOPED_TRACE(std::string(f.form) + " " + date);
            clearDocuments();
            // The carriage of 10 is there to bring its own VAT into the sum: 1.96 at 19.6 %, or 2
            // at 20 %.
            addHeader(*vente, "000001", "000010", date, {{"fac_port", 10.0}});
            addLine(*vente, "000001", "001", "A", 1, 100, 100, "3");
            addLine(*vente, "000001", "002", "B", 1, 100, 100, "4");
            addLine(*vente, "000001", "003", "C", 1, 100, 100, "5");
            print(f, "FAC", "000001", "000001");
            const double vat = total("000001", "fac_tv1") + total("000001", "fac_tv2") + total("000001", "fac_tv3");
            // The total must be recoverable from the header's own fields, the 10 being the
            // carriage before VAT. In 2014 that is 300 + 36.60 + 10 + 2 = 348.60. VAT of codes 4
            // or 5 that reached no field would break the equality.
            EXPECT_NEAR(total("000001", "fac_ht") + vat + 10 + total("000001", "fac_tvp"), total("000001", "fac_ttc"), 1e-9);
            if (QString(date).endsWith("2014")) {
                // Three lines of 100 taxed at 10, 7 and 19.6 %, then the carriage and its VAT. As
                // fac_tv3 holds code 3 alone, the 26.60 of codes 4 and 5 has to be found in the
                // other two fields.
                EXPECT_NEAR(total("000001", "fac_ttc"), 300 + 10 + 7 + 19.6 + 10 + 2, 1e-9);
                EXPECT_NEAR(total("000001", "fac_tv3"), 10, 1e-9);   // code 3 alone at 10 %
            } else {
                // Before 2014 codes 4 and 5 take the standard rate, kept with code 2.
                EXPECT_NEAR(total("000001", "fac_tv2"), 39.2, 1e-9);
                EXPECT_NEAR(total("000001", "fac_tvp"), 1.96, 1e-9);
            }
        }
    }
}

// A bill needs both a payment code that calls for one and something left to pay. The codes tried
// stand on both sides of each limit: 03 and 04, then 24 and 25.
TEST_F(EditionForms, BillsFollowThePaymentCodeAndTheNetToPay) {
    struct Case {
        const char* code;
        // The line of 10 comes to 12 with VAT, so a deposit of 12 leaves nothing to pay and code
        // 05, which draws a bill elsewhere, draws none.
        double deposit;
        bool bill;
    } cases[] = {{"03", 0, false}, {"04", 0, true}, {"24", 0, true}, {"25", 0, false}, {"05", 12, false}};
    for (const FormCase& f : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.form) + " " + f.edition + " " + c.code);
            clearDocuments();
            addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", c.code}, {"fac_acpt", c.deposit}});
            addLine(*vente, "000001", "001", "ARTICLE", 1, 10, 10);
            print(f, "FAC", "000001", "000001");
            // The league never draws bills.
            const bool expected = c.bill && QString(f.form) != "XK_facedt";
            // The bill is looked up by its invoice number, which also checks that the form linked
            // the two.
            EXPECT_EQ(vente->scalar("select count(*) from strtraite where trt_fact = '000001'").toInt(), expected ? 1 : 0);
        }
    }
}

// Long documents break pages and number every page but the last.
TEST_F(EditionForms, PageBreaksNumberThePagesClosed) {
    for (const FormCase& f : kForms) {
        SCOPED_TRACE(std::string(f.form) + " " + f.edition);
        clearDocuments();
        addHeader(*vente, "000001", "000010", "12/03/2015");
        // Line numbers are padded to three digits, "001" to "060", so that they sort as text in
        // the order of the lines.
        for (int i = 1; i <= 60; ++i) addLine(*vente, "000001", QString("%1").arg(i, 3, 10, QChar('0')), "LIGNE", 1, 1, 1);
        const print::Document& d = print(f, "FAC", "000001", "000001");
        ASSERT_GE(d.pages, 2);
        // A page gets its number when it is closed by a break, so the last one, which no break
        // closes, has none.
        EXPECT_TRUE(d.pageText(1).contains("Page : 1"));
        EXPECT_FALSE(d.pageText(d.pages).contains("Page : "));
        // Every line is printed once.
        int lines = 0;
        // Only pieces equal to "LIGNE" are counted, over all pages, so a line lost or repeated at
        // a page break changes the count.
        for (int page = 1; page <= d.pages; ++page)
            for (const print::TextOp& t : d.textsOn(page)) lines += t.text == "LIGNE" ? 1 : 0;
        EXPECT_EQ(lines, 60);
        // 60 lines of 1 each: the base runs on over the page breaks and does not start again with
        // a page.
        EXPECT_NEAR(total("000001", "fac_ht"), 60, 1e-9);
    }
}

// The league: counts on its own lines, the club's number, the association's
// line, the letterhead asked before the printer dialog.
TEST_F(EditionForms, LeagueLinesShowPlayersAndLines) {
    // Payment code 05 is chosen because it draws a bill on the other forms; here it must only give
    // the payment text, as the last check of the test shows.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    // The count of 0 is deliberate: a league line shows it as "0" and does not leave the column
    // blank.
    addLine(*vente, "000001", "001", "LICENCES", 3, 10, 30, "0", {{"fac_cok", "LIG"}, {"fac_joueur", 12.0}, {"fac_ligne", 0.0}});
    // Same fields with "lig" in lower case, and a quantity of 2.6 that must come out as "3".
    addLine(*vente, "000001", "002", "LICENCES BIS", 2.6, 10, 26, "0",
            {{"fac_cok", "lig"}, {"fac_joueur", 5.0}, {"fac_ligne", 4.0}});
    const print::Document& d = print(kForms[1], "FAC", "000001", "000001");
    // The first two rows of the table; rows are 200 apart.
    const double row1 = 6400, row2 = 6600;
    EXPECT_EQ(rightEdgeOf(d, 1, row1, "12"), 6600);
    EXPECT_EQ(rightEdgeOf(d, 1, row1, "3"), 8400);
    EXPECT_EQ(textAt(d, 1, 10990, row1), "0");
    // Lower case is no league line: no counts, and a whole quantity.
    EXPECT_EQ(rightEdgeOf(d, 1, row2, "5"), -1);
    EXPECT_EQ(rightEdgeOf(d, 1, row2, "3"), 8400);
    EXPECT_EQ(textAt(d, 1, 700, 5400), "CLUB N° 000010");
    EXPECT_TRUE(anyText(d, "Mode de règlement :  LCR à 30 jours"));
    EXPECT_TRUE(d.pageText(1).contains("Association non soumise à la TVA"));
    EXPECT_FALSE(d.contains("Client/N° Intracommunautaire :  FR12345678901"));
    EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);
}

// Each case loads the form anew and answers its letterhead questions, then compares the messages,
// the picture and the firm's name on the page.
TEST_F(EditionForms, LeagueAsksItsLetterheadBeforeThePrinterDialog) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "A", 1, 10, 10);
    QImage tw36(40, 20, QImage::Format_RGB32);
    tw36.fill(Qt::blue);
    // Only the TW36 picture is put in the data directory; choosing PH53 therefore leads to the
    // notice about its missing file.
    ASSERT_TRUE(tw36.save(dataDir() + "TW36_papier_facture.bmp"));
    struct Case {
        std::vector<int> answers;
        // Messages shown by the time the printer dialog opens. The missing-file notice is one of
        // them, which makes 3 for Yes then No.
        int questions;
        bool picture;
    } cases[] = {{{ui::vbYes, ui::vbYes}, 2, true}, {{ui::vbYes, ui::vbNo}, 3, false}, {{ui::vbNo}, 1, false}};
    for (const Case& c : cases) {
        setEdition("XK");
        auto* f = static_cast<XK_facedt*>(handOffTo("XK_facedt", "FAC", "000001", "000001"));
        ASSERT_NE(f, nullptr);
        clearMessages();
        size_t askedBeforeDialog = 0;
        // The script runs when the dialog would open, which is the moment to note how many
        // messages came before it; returning true lets the printing go on. It is set on each turn
        // because it refers to that turn's counter.
        shell::setPrinterDialogScript([&](shell::PrinterChoice&) {
            askedBeforeDialog = messages().size();
            return true;
        });
        for (int a : c.answers) answer({a});
        f->Cmdedt->click();
        processEvents();
        EXPECT_EQ(askedBeforeDialog, size_t(c.questions));
        EXPECT_EQ(messages().front().prompt, "Edition avec Entete ? ");
        if (c.questions >= 2) { EXPECT_EQ(messages()[1].prompt, "Entete TW36 (si NON-> PH53)? "); }
        // PH53's file is not there: said, and the firm's rows stand in its place.
        const bool missing = c.questions == 3;
        if (missing) {
            EXPECT_EQ(messages()[2].prompt, "L'en-tête PH53_papier_facture.bmp est introuvable : le nom et l'adresse de "
                                            "la société sont imprimés à sa place");
        }
        // The firm's name replaces a missing picture only: with the answer No to any letterhead it
        // is not printed either.
        EXPECT_EQ(printer().last().contains("NOUVELLE SOCIETE"), missing);
        EXPECT_EQ(printer().last().pictures.size(), c.picture ? 1u : 0u);
        // The picture is 40 pixels wide, which gives a printed width of 40 * 15 / 1.55, about
        // 387.1.
        if (c.picture) { EXPECT_DOUBLE_EQ(printer().last().pictures[0].w, 40 * 15 / 1.55); }
    }
}

// The two customers' invoices alternate, so the run has to pass over one before the first match
// and another between the two matches.
TEST_F(EditionForms, LeagueReprintsOneClubsInvoices) {
    addCustomer(*zendaro, "000020");
    addHeader(*vente, "000001", "000020", "12/03/2015");
    addHeader(*vente, "000002", "000010", "12/03/2015");
    addHeader(*vente, "000003", "000020", "12/03/2015");
    addHeader(*vente, "000004", "000010", "12/03/2015");
    // Each line's text carries its invoice number, so the pages show which invoices were printed.
    for (const char* no : {"000001", "000002", "000003", "000004"}) addLine(*vente, no, "001", QString("LIGNE ") + no, 1, 1, 1);
    setEdition("XK");
    // The range covers every invoice, which leaves the customer as the only thing that selects.
    shell::PrintRequest oneClub = listPrint("FAC", "000000", "999999");
    oneClub.customer = "000010";
    auto* f = static_cast<XK_facedt*>(handOff("XK_facedt", oneClub));
    ASSERT_NE(f, nullptr);
    // The form already stands on the customer's first invoice when it is loaded, and the global
    // start number has moved from 000000 to it as well.
    EXPECT_EQ(f->shownNumber(), "000002");
    EXPECT_EQ(gl_num_deb, "000002");
    answer({ui::vbNo});
    f->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    // One page for each of the customer's two invoices.
    EXPECT_EQ(d.pages, 2);
    EXPECT_TRUE(d.contains("LIGNE 000002"));
    EXPECT_TRUE(d.contains("LIGNE 000004"));
    EXPECT_FALSE(d.contains("LIGNE 000003"));
}

// QIR's letterhead is chosen on the window; each load starts with the first.
TEST_F(EditionForms, QirPrintsTheLetterheadChosenOnTheWindow) {
    // Quotes (kind "DEV") are read from their own data file, not from the sales file.
    auto devis = db::Database::open(dataDir() + "devis.mdb");
    addHeader(*devis, "000007", "000010", "12/03/2015");
    // Unit price 12.50 less 20 % is 10.00; the three figures are expected side by side in the
    // columns ending at 8400, 9100 and 9800.
    addLine(*devis, "000007", "001", "FILM", 2, 10, 20, "2", {{"fac_px", 12.5}, {"fac_remx", 20.0}, {"fac_uni", "M2"}});
    for (int choice : {0, 1}) {
        setEdition("QR");
        auto* f = static_cast<QR_facedt*>(handOffTo("QR_facedt", "DEV", "000007", "000007"));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Option1[0]->isChecked());
        // The preview is drawn on loading, before the print button is clicked.
        EXPECT_TRUE(f->Visu->drawing().contains("DEVIS N° 000007 du 12/03/2015"));
        // No answer is queued in this test: the letterhead comes from the option button and not
        // from a message box.
        f->Option1[size_t(choice)]->setChecked(true);
        f->Cmdedt->click();
        processEvents();
        const print::Document& d = printer().last();
        EXPECT_EQ(d.contains("La Personnalisation n'a que pour seule limite votre imagination"), choice == 0);
        EXPECT_EQ(d.contains("Roulez en vitres teintées"), choice == 1);
        EXPECT_EQ(textAt(d, 1, 700, 4800), "DEVIS N° 000007 du 12/03/2015");
        EXPECT_EQ(rightEdgeOf(d, 1, 6400, "12,50"), 8400);
        EXPECT_EQ(rightEdgeOf(d, 1, 6400, "20,00"), 9100);
        EXPECT_EQ(rightEdgeOf(d, 1, 6400, "10,00"), 9800);
    }
}

// The packages of the seed trade's lines and their designations.
TEST_F(EditionForms, SeedTradeCountsPackagesAndSplitsLongDesignations) {
    // 55 characters, the slash included, still fit on one row. With one more the second part goes
    // to a row of its own and the slash is dropped.
    const QString l55 = QString(40, 'A'), s14 = QString(14, 'B');   // 40 + "/" + 14 = 55
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_acpt", 5.0}});
    // Kind "S" feeds the count of Sacs and "B" that of Bigs; the 3 of kind "X" is printed on its
    // line but enters neither sum.
    addLine(*vente, "000001", "001", l55, 2, 10, 20, "2", {{"fac_libs", s14}, {"fac_nbre", "12"}, {"fac_ori", "S"}});
    addLine(*vente, "000001", "002", l55, 1, 10, 10, "2", {{"fac_libs", s14 + "C"}, {"fac_nbre", "3"}, {"fac_ori", "X"}});
    // This designation is handled apart: its amount of 35 is printed as "Port ht : 35,00" on an
    // extra row below, and it still counts in the base.
    addLine(*vente, "000001", "003", "COLISSAGE/EXPEDITION N° 000009", 0, 0, 35, "2");
    addLine(*vente, "000001", "004", "BIG BAG", 1, 5, 5, "2", {{"fac_nbre", "2.5"}, {"fac_ori", "B"}, {"fac_art", "TX"}});
    const print::Document& d = print(kForms[4], "FAC", "000001", "000001");
    EXPECT_EQ(textAt(d, 1, 1400, 6400), l55 + "/" + s14);
    EXPECT_EQ(textAt(d, 1, 7000, 6400), "12");
    EXPECT_EQ(textAt(d, 1, 1400, 6600), l55);
    EXPECT_EQ(textAt(d, 1, 1400, 6800), s14 + "C");
    EXPECT_EQ(textAt(d, 1, 7000, 6800), "3");           // the count of a line of kind "X", without its kind
    EXPECT_EQ(textAt(d, 1, 7350, 6800), "");
    EXPECT_EQ(textAt(d, 1, 1400, 7000), "COLISSAGE/EXPEDITION N° 000009");
    EXPECT_EQ(textAt(d, 1, 1400, 7200), "Port ht : 35,00");
    EXPECT_EQ(textAt(d, 1, 11000, 7200), "2");
    EXPECT_EQ(textAt(d, 1, 6100, 13800), "Nombre de Sacs : 12");
    EXPECT_EQ(textAt(d, 1, 6100, 14200), "Nombre de Bigs : 2,5");
    EXPECT_EQ(textAt(d, 1, 6100, 14000), "");
    // The deposit's label and amount share a row.
    EXPECT_EQ(textAt(d, 1, 6100, 14400), "ACOMPTE");
    EXPECT_EQ(rightEdgeOf(d, 1, 14400, "5,00"), 8500);
    // 20 + 10 + 35 = 65; with the 5 of the "TX" line it would be 70.
    EXPECT_NEAR(total("000001", "fac_ht"), 65, 1e-9);   // the "TX" line counts in no base
}

// The seed trade's price ends at 9350 after the unit at 8550, a blank at
// least after the unit: 1,5 points after it, a price read with the unit as
// one word ("U99999,99"). A price that would come nearer (four decimals, a
// unit of three letters, the largest prices) moves right of the unit; one
// that keeps the blank keeps its edge.
TEST_F(EditionForms, SeedTradePricesNeverRunIntoTheUnit) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "MAIS", 2, 123.4567, 246.91, "2", {{"fac_uni", "QTX"}});
    addLine(*vente, "000001", "002", "BLE", 2, 12.5, 25, "2", {{"fac_uni", "QTX"}});
    addLine(*vente, "000001", "003", "ORGE", 2, 12.5, 25, "2", {{"fac_uni", "U"}});
    addLine(*vente, "000001", "004", "SEIGLE", 1, 99999.99, 99999.99, "2", {{"fac_uni", "U"}});
    const print::Document& d = print(kForms[4], "FAC", "000001", "000001");
    // Used only to measure the width of a blank in the font of the unit.
    print::RecordingSurface s;
    int prices = 0;
    for (const print::TextOp& unit : d.textsOn(1)) {
        if (unit.text != "QTX" && unit.text != "U") continue;
        for (const print::TextOp& price : d.textsOn(1)) {
            // Keeps the price alone: same row as the unit, to its right, with a decimal comma, and
            // starting no further than 9350, which drops the amounts of the columns beyond.
            if (price.y != unit.y || price.x <= unit.x || !price.text.contains(',') || price.x > 9350) continue;
            SCOPED_TRACE(unit.text.toStdString() + " " + price.text.toStdString());
            ++prices;
            s.setFont(unit.fontName, unit.fontSize, unit.bold, unit.italic, unit.underline);
            // The allowance of 0.01 is for rounding in the measured widths.
            EXPECT_GE(price.x, rightEdgeOf(d, 1, unit.y, unit.text) + s.textWidth(" ") - 0.01);
        }
    }
    // One price per line must have been found; without this count the loops would also pass if no
    // pair matched.
    EXPECT_EQ(prices, 4);
    // Row 6800 is the third line, ORGE: 12,50 after a one-letter unit leaves enough room and keeps
    // its edge.
    EXPECT_EQ(rightEdgeOf(d, 1, 6800, "12,50"), 9350);
}

TEST_F(EditionForms, SeedTradeAsksBeforeRegeneratingABill) {
    struct Case {
        const char* kind;
        const char* edited;
        int answer;
        // Null where no question is expected; the bill is then rewritten without asking.
        const char* notice;
        bool rewritten;
    } cases[] = {
        {"FAC", "N", ui::vbNo, "La traite/Lcr n'a pas été éditée", false},
        {"FAC", "O", ui::vbYes, "La traite/Lcr a déjà été éditée", true},
        {"FBL", "O", ui::vbNo, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + std::string(" ") + c.edited);
        clearDocuments();
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
        // 100 and its VAT make 120, the amount already on the bill, so the amount alone could not
        // show whether the bill was rewritten.
        addLine(*vente, "000001", "001", "SEMENCES", 1, 100, 100);
        // The bill holds the invoice's amount: the due date and the mark
        // tell a rewritten bill.
        testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_ttc", 120.0}, {"trt_edit", c.edited},
                                                      {"trt_ech", "30/04/2015"}});
        setEdition("TL");
        ui::Form* f = handOffTo("TL_facedt", c.kind, "000001", "000001");
        ASSERT_NE(f, nullptr);
        // The form turns the kind "FBL" into "FAC" as well, so code that reads this global sees an
        // invoice in all three cases.
        EXPECT_EQ(gl_typ_doc, "FAC");
        clearMessages();
        // OK goes to the notice on the bill's state and the second answer to the question about
        // writing it again.
        answer({ui::vbOK, c.answer});
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        EXPECT_EQ(shown("Voulez-vous regénérer la traite? "), c.notice ? 1 : 0);
        if (c.notice) { EXPECT_EQ(shown(c.notice), 1); }
        EXPECT_NEAR(vente->scalar("select trt_ttc from strtraite where trt_fact = '000001'").toDouble(), 120, 1e-9);
        // A rewritten bill has its mark set back to "N" and a new due date, 31/03/2015 for this
        // invoice of 12/03/2015. A bill that was kept still shows its old mark and 30/04/2015.
        EXPECT_EQ(vente->scalar("select trt_edit || ' ' || trt_ech from strtraite where trt_fact = '000001'").toString(),
                  c.rewritten ? QString("N 31/03/2015") : QString(c.edited) + " 30/04/2015");
        EXPECT_TRUE(printer().last().contains("COLISSAGE/EXPEDITION N° ") == false);
    }
}

// The garage forms: the vehicle, the surcharge, and the letterhead pictures
// asked once per run.
TEST_F(EditionForms, GarageDocumentsShowTheVehicleAndTheSurcharge) {
    // One form serves both editions and only the label of the surcharge differs.
    struct Case {
        FormCase form;
        const char* label;
    } cases[] = {{kForms[5], "Majoration :"}, {kForms[6], "Récupération des déchets :"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.edition);
        clearDocuments();
        addHeader(*vente, "000001", "000010", "12/03/2015",
                  {{"fac_maj", 10.0}, {"fac_liv1", "RENAULT"}, {"fac_liv2", "CLIO"}, {"fac_liv3", "VF1AB000012345678"},
                   {"fac_imm", "AB-123-CD"}, {"fac_km", 45210.0}});
        // 100 plus the 10 % surcharge gives a base of 110, and VAT of 22 makes 132.
        addLine(*vente, "000001", "001", "VIDANGE", 1, 100, 100, "2");
        const print::Document& d = print(c.form, "FAC", "000001", "000001");
        for (const char* head : {"MARQUE", "MODELE", "Immatriculation", "Kms", "VIN"}) EXPECT_TRUE(d.contains(head));
        for (const char* value : {"RENAULT", "CLIO", "AB-123-CD", "45210", "VF1AB000012345678"}) EXPECT_TRUE(d.contains(value));
        EXPECT_TRUE(d.contains(c.label));
        EXPECT_TRUE(d.contains("+10,00"));
        // The amount of the surcharge goes to fac_ffa, while fac_maj keeps the rate; both are 10
        // here because the base is 100.
        EXPECT_NEAR(total("000001", "fac_ffa"), 10, 1e-9);
        EXPECT_NEAR(total("000001", "fac_maj"), 10, 1e-9);   // the rate typed stays
        EXPECT_NEAR(total("000001", "fac_ht"), 110, 1e-9);
        EXPECT_NEAR(total("000001", "fac_ttc"), 132, 1e-9);
        EXPECT_EQ(textAt(d, 1, 200, 5100), "CLIENT N° 000010 / N° TVA : FR12345678901");
    }
}

TEST_F(EditionForms, PicturesLetterheadIsAskedOncePerRun) {
    QImage top(64, 26, QImage::Format_RGB32), bottom(75, 13, QImage::Format_RGB32);
    top.fill(Qt::red);
    bottom.fill(Qt::green);
    ASSERT_TRUE(top.save(dataDir() + "YW_entete.bmp"));
    ASSERT_TRUE(bottom.save(dataDir() + "YW_pied.bmp"));
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addHeader(*vente, "000002", "000010", "12/03/2015");
    // Enough lines to take the first invoice over a page break; with the second invoice the run
    // has at least three pages.
    for (int i = 1; i <= 40; ++i) addLine(*vente, "000001", QString("%1").arg(i, 3, 10, QChar('0')), "LIGNE", 1, 1, 1);
    addLine(*vente, "000002", "001", "A", 1, 1, 1);
    clearMessages();
    // A single Yes is queued and No follows. If the question came again for the second document it
    // would get No, and pictures would be lacking on its page.
    const print::Document& d = print(kForms[6], "FAC", "000001", "000002", {ui::vbYes});
    EXPECT_EQ(shown("Edition avec Entete ? "), 1);
    ASSERT_GE(d.pages, 3);
    // One picture at the top and one at the foot of every page, continuation pages included.
    EXPECT_EQ(int(d.pictures.size()), 2 * d.pages);
    // OZ prints its letterhead as text and asks nothing.
    clearMessages();
    print(kForms[5], "FAC", "000001", "000002");
    EXPECT_EQ(shown("Edition avec Entete ? "), 0);
}

// A start number without a document prints and writes the next document
// under its own number; an archive is only read; a re-print whose dialog
// answered "Non" to the bills writes none, while the list's print (which
// hands "N" without asking) writes the bill as every printing does.
TEST_F(EditionForms, GarageRunsKeepToTheDocumentsAndTheChoicesOfTheirHandOff) {
    // The runs below start at 000003, where there is no invoice; 000005 is the only one in their
    // range. Payment code 05 makes it one that calls for a bill.
    addHeader(*vente, "000005", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*vente, "000005", "001", "VIDANGE", 1, 100, 100);
    for (const FormCase& f : {kForms[5], kForms[7]}) {
        SCOPED_TRACE(f.form);
        vente->execute("delete from strtraite");
        // The total is cleared for each form, so that the 120 read after the run was written by
        // that run.
        vente->execute("update strfacent set fac_ttc = 0");
        setEdition(f.edition);
        shell::PrintRequest declined = listPrint("FAC", "000003", "000009");
        declined.billsDeclined = true;   // the dialog's "Non"
        ui::Form* form = handOff(f.form, declined);
        ASSERT_NE(form, nullptr);
        answer({ui::vbNo});
        static_cast<printing::PrintForm*>(form)->Cmdedt->click();
        processEvents();
        // Declining the bills does not stop the totals from being written back.
        EXPECT_NEAR(total("000005", "fac_ttc"), 120, 1e-9);
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);

        form = handOffTo(f.form, "FAC", "000003", "000009");   // the list's print
        ASSERT_NE(form, nullptr);
        answer({ui::vbNo});
        static_cast<printing::PrintForm*>(form)->Cmdedt->click();
        processEvents();
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 1);
        EXPECT_EQ(vente->scalar("select trt_edit from strtraite").toString(), "N");
        // Removed so that the bill counted after the next run can only come from that run.
        vente->execute("delete from strtraite");

        shell::PrintRequest withBills = listPrint("FAC", "000003", "000009");
        // "O" asks for the bills outright, the third way of handing over the same range.
        withBills.option = "O";
        form = handOff(f.form, withBills);
        answer({ui::vbNo});
        static_cast<printing::PrintForm*>(form)->Cmdedt->click();
        processEvents();
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 1);
    }
    // The archive's invoice is printed; the live file keeps its totals.
    auto historic = db::Database::open(dataDir() + "historic.mdb");
    // The archive holds an invoice under the same number as the live file, with another amount, so
    // writing to the wrong file would show.
    addHeader(*historic, "000005", "000010", "12/03/2015");
    addLine(*historic, "000005", "001", "ARCHIVE", 1, 50, 50);
    // A marker value: the archived invoice comes to 60 with VAT, so 7 can only remain if the live
    // header was left alone.
    vente->execute("update strfacent set fac_ttc = 7");
    setEdition("OZ");
    shell::PrintRequest archive = listPrint("FAC", "000005", "000005");
    archive.source = "HIS";
    archive.option = "O";   // even with bills asked for, an archive's re-print writes nothing
    ui::Form* form = handOff("ZH_facedt", archive);
    ASSERT_NE(form, nullptr);
    answer({ui::vbNo});
    static_cast<printing::PrintForm*>(form)->Cmdedt->click();
    processEvents();
    EXPECT_TRUE(printer().last().contains("ARCHIVE"));
    EXPECT_NEAR(total("000005", "fac_ttc"), 7, 1e-9);
    // The archive's own header was not given a total either.
    EXPECT_EQ(historic->scalar("select fac_ttc from strfacent where fac_no = '000005'").toDouble(), 0.0);
}

TEST_F(EditionForms, KestilPrintsItsFooterLinesAndSummaryOnInvoices) {
    auto intitule = db::Database::open(dataDir() + "intitule.mdb");
    intitule->execute("delete from strfin");
    testing_support::addRow(*intitule, "strfin",
                            {{"fin_1", "GARAGE KESTIL - 12 ROUTE DE LYON - 69000 LYON"}, {"fin_3", "SIRET 123"}});
    // A second row to show that only the first one is used.
    testing_support::addRow(*intitule, "strfin", {{"fin_1", "SECOND ROW"}});
    // Each footer line is cut to 30 characters, which ends the first at "DE LY"; fields with no
    // value give empty strings and keep their place among the four.
    EXPECT_EQ(zfacedtks::readFooter(dataDir() + "intitule.mdb"),
              (std::array<QString, 4>{"GARAGE KESTIL - 12 ROUTE DE LY", "", "SIRET 123", ""}));
    // A data file that does not exist gives four empty lines and no failure.
    EXPECT_EQ(zfacedtks::readFooter(dataDir() + "absent.mdb"), (std::array<QString, 4>{}));

    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_liv1", "PEUGEOT"}, {"fac_imm", "XY-987-ZT"}, {"fac_rep", "R1"}});
    addLine(*vente, "000001", "001", "PNEU", 2, 50, 100);
    const print::Document& d = print(kForms[7], "FAC", "000001", "000001");
    // The footer lines keep their rows: the first is at 15400, and the third stays at 15800
    // although the second is empty.
    EXPECT_EQ(textAt(d, 1, 6500, 15400), "GARAGE KESTIL - 12 ROUTE DE LY");
    EXPECT_EQ(textAt(d, 1, 6500, 15800), "SIRET 123");
    // The summary at the foot repeats the customer's name, the invoice number and the total with
    // VAT, 100 + 20 here.
    EXPECT_EQ(textAt(d, 1, 800, 15500), "DUPONT SARL");
    EXPECT_EQ(textAt(d, 1, 2000, 15700), "000001");
    EXPECT_EQ(textAt(d, 1, 2000, 15900), "120,00");
    EXPECT_EQ(textAt(d, 1, 200, 3100), "N° Client : 000010");
    EXPECT_EQ(textAt(d, 1, 4000, 4900), "PEUGEOT");
    EXPECT_EQ(textAt(d, 1, 6400, 5100), "XY-987-ZT");
    EXPECT_FALSE(d.contains("DEVIS/PROFORMA"));

    auto devis = db::Database::open(dataDir() + "devis.mdb");
    addHeader(*devis, "000002", "000010", "12/03/2015");
    addLine(*devis, "000002", "001", "PNEU", 2, 50, 100);
    // The same form for a quote: the title DEVIS/PROFORMA appears and the footer lines are left
    // out.
    const print::Document& q = print(kForms[7], "DEV", "000002", "000002");
    EXPECT_EQ(textAt(q, 1, 200, 3900), "DEVIS/PROFORMA");
    EXPECT_FALSE(q.contains("GARAGE KESTIL - 12 ROUTE DE LY"));
}

// Every form of an edition is reached from the document manager's print button.
TEST_F(EditionForms, EveryEditionReachesItsForm) {
    for (const FormCase& f : kForms) {
        SCOPED_TRACE(f.edition);
        // value(0) gives an empty string for an edition with no form listed, so such an edition
        // fails the check and does not stop the run.
        EXPECT_TRUE(ui::forms::hasFactory(shell::editionOf(f.edition).printing.reprintForms.value(0)));
        EXPECT_EQ(shell::editionOf(f.edition).printing.reprintForms.value(0), f.form);
    }
}

// A full invoice of each form: every kind of row, and no text over another.
TEST_F(EditionForms, FullPagesOfEveryFormHaveNoTextOverAnother) {
    // The VAT number is set so that the row that shows it is on the page too.
    zendaro->execute("update strclient set clt_nic = 'FR12345678901' where clt_cod = '000010'");
    for (const FormCase& f : kForms) {
        SCOPED_TRACE(std::string(f.form) + " " + f.edition);
        clearDocuments();
        addHeader(*vente, "000001", "000010", "12/03/2015",
                  {{"fac_rglt", "05"}, {"fac_rem", 5.0}, {"fac_esc", 2.0}, {"fac_maj", 3.0}, {"fac_port", 15.0},
                   {"fac_acpt", 50.0}, {"fac_frn", "CDE 4512"},
                   {"fac_cdat", "01/03/2015"}, {"fac_int", "M."}, {"fac_ad2c", "BATIMENT B"}, {"fac_rep", "REP1"},
                   {"fac_liv1", "RENAULT"}, {"fac_liv2", "CLIO IV"}, {"fac_liv3", "VF1AB000012345678"},
                   {"fac_imm", "AB-123-CD"}, {"fac_km", 45210.0}});
        addLine(*vente, "000001", "001", "PLAQUETTES DE FREIN AVANT", 2, 45.5, 91, "2",
                {{"fac_libs", "montage compris"}, {"fac_px", 50.0}, {"fac_remx", 9.0}, {"fac_uni", "U"}});
        // The league counts and the package count are filled on the same line, so that the forms
        // with those columns have something to print in them.
        addLine(*vente, "000001", "002", "HUILE MOTEUR 5W30", 4.5, 12, 54, "1",
                {{"fac_cok", "LIG"}, {"fac_joueur", 12.0}, {"fac_ligne", 2.0}, {"fac_nbre", "3"}, {"fac_ori", "S"}});
        addLine(*vente, "000001", "003", "MAIN D'OEUVRE", 1.5, 60, 90, "2");
        // The line break inside the text makes it take two rows.
        addTextLine(*vente, "000001", "005", "Véhicule restitué lavé\r\nGarantie 12 mois");
        const print::Document& d = print(f, "FAC", "000001", "000001");
        // Only page 1 is compared below, so the whole invoice has to fit on it.
        ASSERT_EQ(d.pages, 1);
        const std::vector<print::TextOp> texts = d.textsOn(1);
        // Each pair of texts is compared once, j always being after i.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                if (texts[i].text.trimmed().isEmpty() || texts[j].text.trimmed().isEmpty()) continue;
                // Each box is drawn in by 1 on every side, so letters that touch or overlap by a
                // hair are not taken for a collision.
                const QRectF a = letterBox(texts[i]).adjusted(1, 1, -1, -1), b = letterBox(texts[j]).adjusted(1, 1, -1, -1);
                EXPECT_FALSE(a.intersects(b)) << f.form << " " << f.edition << " :: " << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
            }
        // The seller's name heads the forms that print their own letterhead.
        if (QString(f.edition) == "OZ") { EXPECT_TRUE(d.contains("NOUVELLE SOCIETE")); }
    }
}

// The garage preview's totals: the discount, the surcharge and the early
// payment rates, each on its own row.
TEST_F(EditionForms, GaragePreviewShowsTheSurchargeBetweenTheDiscounts) {
    // All three rates are set, and all differ, so each row can be told by its figure.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rem", 5.0}, {"fac_maj", 3.0}, {"fac_esc", 2.0}});
    addLine(*vente, "000001", "001", "VIDANGE", 1, 60, 60, "2");
    for (const char* edition : {"OZ", "YW"}) {
        SCOPED_TRACE(edition);
        setEdition(edition);
        auto* f = static_cast<printing::PrintForm*>(handOffTo("ZH_facedt", "FAC", "000001", "000001"));
        ASSERT_NE(f, nullptr);
        // The preview alone is read and nothing is printed, so no answer is queued.
        const print::Document& v = f->Visu->drawing();
        EXPECT_EQ(textAt(v, 1, 1000, 6400), "TOTAL HT :");
        EXPECT_EQ(textAt(v, 1, 1000, 6600), "REMISE SUR FACTURE :");
        EXPECT_EQ(textAt(v, 1, 1000, 6800), "MAJORATION :");
        EXPECT_EQ(textAt(v, 1, 1000, 7000), "ESCOMPTE SUR FACTURE :");
        // The label and the rate are separate texts on one row, so the rate is looked for among
        // all the texts of that row.
        EXPECT_TRUE(testing_support::textsAt(v, 1, 6800).contains("3,00"));
        // Unloaded so that the next edition gets a newly loaded ZH_facedt; the drawing is read
        // before this.
        ui::forms::unloadAll();
        processEvents();
    }
}

// The KS preview heads each document as the other garage form does: the
// kind, the number and the date, over the customer's block; the surcharge
// has no row there and the early payment takes its place.
TEST_F(EditionForms, KestilPreviewIsHeadedWithTheKindNumberAndDate) {
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rem", 5.0}, {"fac_maj", 3.0}, {"fac_esc", 2.0}});
    addLine(*vente, "000001", "001", "VIDANGE", 1, 60, 60, "2");
    setEdition("KS");
    const struct {
        const char* kind;
        const char* title;
    } kinds[] = {{"FAC", "FACTURE N° 000001 du 12/03/2015"},
                 {"BLV", "BON LIVRAISON N° 000001 du 12/03/2015"},
                 {"DEV", "PROFORMA N° 000001 du 12/03/2015"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The invoice is already in the sales file; delivery notes and quotes are read from files
        // of their own, so the same document is added there under the same number.
        if (QString(k.kind) != "FAC") {
            auto other = db::Database::open(dataDir() + (QString(k.kind) == "BLV" ? "bonliv.mdb" : "devis.mdb"));
            addHeader(*other, "000001", "000010", "12/03/2015", {{"fac_rem", 5.0}, {"fac_maj", 3.0}, {"fac_esc", 2.0}});
            addLine(*other, "000001", "001", "VIDANGE", 1, 60, 60, "2");
        }
        auto* f = static_cast<printing::PrintForm*>(handOffTo("zfacedtks", k.kind, "000001", "000001"));
        ASSERT_NE(f, nullptr);
        const print::Document& v = f->Visu->drawing();
        // The preview's title for a quote is PROFORMA alone, unlike the DEVIS/PROFORMA of the
        // printed page.
        EXPECT_EQ(textAt(v, 1, 5000, 0), k.title);
        EXPECT_EQ(textAt(v, 1, 1000, 6600), "REMISE SUR FACTURE :");
        // The header has a surcharge of 3 %, yet the row after the discount is already the early
        // payment.
        EXPECT_EQ(textAt(v, 1, 1000, 6800), "ESCOMPTE SUR FACTURE :");
        ui::forms::unloadAll();
        processEvents();
    }
}
