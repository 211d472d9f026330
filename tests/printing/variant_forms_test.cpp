// The print forms of the family drawn from their layout tables: what each one
// prints where, the worked totals every form shares, and the bills.
#include "data/letterhead.h"
#include "printing/QV_facedt.h"
#include "printing/YG_facedt.h"
#include "printing/forms.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QFile>
#include <algorithm>

using namespace print_testdata;

namespace {

// Most tests here store documents in the databases, hand a number range to a form, click its print
// button and read back what the recording printer kept. Positions passed to textAt and row are
// page coordinates in twips, with a page number counted from 1. Messages, written-back columns and
// bills are then checked through the base fixture's helpers.
class VariantForms : public PrintFormFixture {
protected:
    // gl_spe_nom is a global that one test sets, so it is emptied here or the next test would
    // start with that company. Forms are unloaded and pending events run while the base fixture is
    // still whole; its own teardown therefore comes last.
    void TearDown() override {
        gl_spe_nom.clear();
        ui::forms::unloadAll();
        processEvents();
        PrintFormFixture::TearDown();
    }
    // The cast is unchecked, so only names of forms built on LayoutForm may be passed. A null from
    // handOffTo stays null, and callers test for it.
    printing::LayoutForm* handOff(const QString& form, const QString& kind, const QString& first,
                                  const QString& last) {
        return static_cast<printing::LayoutForm*>(handOffTo(form, kind, first, last));
    }
    // Runs the whole path: hand-off, click on the print button, pending events, then the last
    // document the printer recorded. The result is a reference to the printer's own record, not a
    // copy.
    const print::Document& print(const QString& form, const QString& kind, const QString& first,
                                 const QString& last) {
        printing::LayoutForm* f = handOff(form, kind, first, last);
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks need a function that
        // returns void. The null test below keeps a failed hand-off from crashing on the click.
        EXPECT_NE(f, nullptr);
        if (f) {
            f->Cmdedt->click();
            processEvents();
        }
        return printer().last();
    }
    // The texts of a row from left to right.
    static QStringList row(const print::Document& d, int page, double y) {
        std::vector<print::TextOp> on;
        // The half-twip tolerance absorbs floating-point noise without taking in neighbouring
        // rows, which stand well over a hundred twips apart.
        for (const print::TextOp& t : d.textsOn(page))
            if (qAbs(t.y - y) < 0.5) on.push_back(t);
        // Texts come in the order they were drawn, which need not follow their place on the page;
        // sorting by x makes the result comparable to a list written from left to right.
        std::sort(on.begin(), on.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        QStringList out;
        for (const print::TextOp& t : on) out << t.text;
        return out;
    }
    static double rightmostShape(const print::Document& d, int page) {
        // Both ends of each line are compared since either may be the right one. Texts and
        // pictures are not counted, and a page without lines gives 0.
        double r = 0;
        for (const print::LineOp& l : d.linesOn(page)) r = std::max({r, l.x1, l.x2});
        return r;
    }
};

} // namespace

TEST_F(VariantForms, QuovanPagePrintsItsOwnTextsAtTheirPlaces) {
    // The extra fields each drive a text checked below: "05" the payment sentence, "E" the
    // exemption mention, "CDE 55" the reference, and "M." the title before the customer's name.
    addHeader(*vente, "000123", "000010", "12/03/2015",
              {{"fac_rglt", "05"}, {"fac_dop", "E"}, {"fac_frn", "CDE 55"}, {"fac_int", "M."}});
    addLine(*vente, "000123", "001", "PERCEUSE", 2, 500, 1000, "2", {{"fac_libs", "avec coffret"}});
    const print::Document& d = print("QV_facedt", "FAC", "000123", "000123");
    ASSERT_EQ(d.pages, 1);
    // This form must print without asking about the letterhead, so the question may not appear
    // among the messages shown during the run.
    for (const ui::ShownMessage& m : messages()) EXPECT_NE(m.prompt, "Edition avec Entete ? ");
    EXPECT_EQ(textAt(d, 1, 700, 4800), "FACTURE N° 000123 du 12/03/2015");
    EXPECT_EQ(textAt(d, 1, 6500, 4800), "Exonération de TVA, Article 262 ter 1 du CGI");
    EXPECT_EQ(textAt(d, 1, 6500, 2800), "M. DUPONT SARL");
    EXPECT_EQ(textAt(d, 1, 700, 5100), "REFERENCE : CDE 55");
    EXPECT_EQ(textAt(d, 1, 11000, 5900), "TVA");
    // Too wide for its narrow column at 6 points, its letters stand one under
    // another in the band of the heads, at that size.
    EXPECT_EQ(textsInCell(d, 1, QRectF(100, 13000, 300, 400)), "T 6 | V 6 | A 6");
    EXPECT_EQ(textAt(d, 1, 11150, 6600), "2");
    // Amounts are checked by their right edge, because the column is aligned to the right and the
    // starting x would change with the number of digits.
    EXPECT_EQ(rightEdgeOf(d, 1, 6600, "1000,00"), 10500);
    EXPECT_EQ(textAt(d, 1, 250, 14600), "Mode de règlement :  LCR à 30 jours -- Echéance le 31/03/2015");
    EXPECT_EQ(textAt(d, 1, 7000, 14600), "Voir les conditions générales de vente au verso");
    // The frame placed at 11500 is drawn on the edge of what the printer
    // prints, its ink (the pen of 6 dots) ending there.
    EXPECT_NEAR(rightmostShape(d, 1) + 6 * print::kTwipsPerDot / 2, printableArea(d).right(), 1);
    EXPECT_TRUE(d.pictures.empty());
    // Written back: the exempt document is still taxed by its lines' codes.
    EXPECT_DOUBLE_EQ(header("000123", "fac_ht").toDouble(), 1000.0);
    // Code "2" at the 2015 rate adds 20 %: 1000,00 + 200,00 = 1200,00, even though the page
    // carries the exemption mention.
    EXPECT_DOUBLE_EQ(header("000123", "fac_ttc").toDouble(), 1200.0);
    EXPECT_EQ(vente->scalar("select trt_mon from strtraite where trt_fact = '000123'").toString(), "EUR");
    // The form closes itself once the run is over; nothing in the test unloads it.
    EXPECT_FALSE(ui::forms::isLoaded("QV_facedt"));
}

TEST_F(VariantForms, QuotesAndDeliveryNotesCarryTheirTitlesAndNoInvoiceFoot) {
    // Quotes live in a database of their own, so the document is added there and the written-back
    // total is read from there, not from the sales database.
    auto devis = db::Database::open(dataDir() + "devis.mdb");
    addHeader(*devis, "000007", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*devis, "000007", "001", "A", 1, 10, 10);
    const print::Document& d = print("QV_facedt", "DEV", "000007", "000007");
    EXPECT_EQ(textAt(d, 1, 700, 4800), "PROFORMA N° 000007 du 12/03/2015");
    EXPECT_FALSE(d.contains("Voir les conditions générales de vente au verso"));
    EXPECT_FALSE(d.contains("Mode de règlement :  LCR à 30 jours -- Echéance le 31/03/2015"));
    // 10,00 at 20 % gives 12,00: a quote has its totals written back just as an invoice does.
    EXPECT_DOUBLE_EQ(devis->scalar("select fac_ttc from strfacent where fac_no = '000007'").toDouble(), 12.0);
    // Payment code "05" gives an invoice a bill, so the empty table shows that it is the kind
    // "DEV" that prevents it.
    EXPECT_EQ(devis->scalar("select count(*) from strtraite").toInt(), 0);
}

// The worked totals every form of the family prints and writes back.
TEST_F(VariantForms, WorkedTotalsOfEachForm) {
    // Each case is one document with a single line of code "2"; only the date, the extra header
    // fields and the amount change. The dates on either side of the new year fix the change of
    // rate: 19,60 up to 31/12/2013 and 20,00 from 01/01/2014.
    struct Case {
        const char* what;
        const char* date;
        QVariantMap header;
        double amount;
        // In order: code, rate, base, tax and total with tax. The base is already reduced: 100
        // less 10 % is 90,00, and a further 2 % for early payment takes off 1,80 and leaves 88,20.
        // Carriage stays out of this row.
        QStringList vatRow;          // texts of the first VAT row
        // Differs from the row's total when there is carriage or a deposit: 119,60 + 10,00 + 1,96
        // = 131,56 with taxed carriage, 119,60 + 10,00 = 129,60 with exempt carriage, and 120,00 -
        // 50,00 = 70,00 with a deposit.
        QString net;                 // net to pay
        // Values expected in the header columns after printing. ht leaves out carriage, tvp is the
        // tax on carriage (19,60 % of 10 is 1,96), mes is the early-payment reduction, and ttc
        // includes carriage but ignores the deposit, so it stays at 120 where the net to pay is
        // 70.
        double ht, tv2, tvp, mes, ttc;
    } cases[] = {
        {"discount", "12/03/2013", {{"fac_rem", 10.0}}, 100,
         {"2", "19,60", "90,00", "17,64", "107,64"}, "107,64", 90, 17.64, 0, 0, 107.64},
        {"discount and early payment", "12/03/2013", {{"fac_rem", 10.0}, {"fac_esc", 2.0}}, 100,
         {"2", "19,60", "88,20", "17,29", "105,49"}, "105,49", 88.2, 17.29, 0, 1.8, 105.49},
        {"a quarter", "12/03/2013", {}, 0.25, {"2", "19,60", "0,25", "0,05", "0,30"}, "0,30", 0.25, 0.05, 0, 0, 0.3},
        {"last day of 2013", "31/12/2013", {}, 100, {"2", "19,60", "100,00", "19,60", "119,60"}, "119,60", 100, 19.6, 0,
         0, 119.6},
        {"first day of 2014", "01/01/2014", {}, 100, {"2", "20,00", "100,00", "20,00", "120,00"}, "120,00", 100, 20, 0,
         0, 120},
        {"carriage", "12/03/2013", {{"fac_port", 10.0}}, 100, {"2", "19,60", "100,00", "19,60", "119,60"}, "131,56",
         100, 19.6, 1.96, 0, 131.56},
        {"exempt carriage", "12/03/2013", {{"fac_port", 10.0}, {"fac_dop", "E"}}, 100,
         {"2", "19,60", "100,00", "19,60", "119,60"}, "129,60", 100, 19.6, 0, 0, 129.6},
        {"deposit", "12/03/2014", {{"fac_acpt", 50.0}}, 100, {"2", "20,00", "100,00", "20,00", "120,00"}, "70,00", 100,
         20, 0, 0, 120},
    };
    for (const char* form : {"QV_facedt", "YG_facedt", "NB_facedt", "DQ_facedt", "UE_facedt"}) {
        // The net to pay of the black-and-navy forms is grouped ("## ##0.00").
        const bool grouped = QString(form) == "DQ_facedt" || QString(form) == "UE_facedt";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form) + " " + c.what);
            // Every case reuses number 000001, so the previous document and its lines must go
            // first, or their amounts would mix with the new ones.
            vente->execute("delete from strfacent");
            vente->execute("delete from strfaclig");
            addHeader(*vente, "000001", "000010", c.date, c.header);
            addLine(*vente, "000001", "001", "ARTICLE", 1, c.amount, c.amount);
            const print::Document& d = print(form, "FAC", "000001", "000001");
            // Other texts can share this height further to the right, such as the deposit's label,
            // so only the first five from the left are compared.
            EXPECT_EQ(row(d, 1, 13600).mid(0, 5), c.vatRow);
            EXPECT_EQ(rightEdgeOf(d, 1, 13600, c.vatRow.value(4)), 6300);
            // The leading blank belongs to the format: every net in the table is below 1000, and
            // the separator is still printed in front of the hundreds, as in " 107,64 Euros".
            if (grouped) EXPECT_TRUE(row(d, 1, 13800).contains(" " + c.net + " Euros"));
            else EXPECT_EQ(rightEdgeOf(d, 1, 13800, c.net), 10300);
            // The tolerance is far below a cent, so the stored values must already be rounded:
            // 88,20 at 19,60 % is 17,2872, and only 17,29 passes.
            EXPECT_NEAR(header("000001", "fac_ht").toDouble(), c.ht, 1e-9);
            EXPECT_NEAR(header("000001", "fac_tv2").toDouble(), c.tv2, 1e-9);
            EXPECT_NEAR(header("000001", "fac_tvp").toDouble(), c.tvp, 1e-9);
            EXPECT_NEAR(header("000001", "fac_mes").toDouble(), c.mes, 1e-9);
            EXPECT_NEAR(header("000001", "fac_ttc").toDouble(), c.ttc, 1e-9);
        }
    }
}

TEST_F(VariantForms, ADocumentInAnotherCurrencyShowsItsAmountInEuros) {
    // The rate is held for 100000 units: 250 plus 20 % is 300,00 CHF, and 300 x 100000 / 200000
    // gives the 150,00 euros expected on the second line.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_sai", "CHF"}, {"fac_eur", 200000.0}});
    addLine(*vente, "000001", "001", "ARTICLE", 1, 250, 250);
    const print::Document& d = print("QV_facedt", "FAC", "000001", "000001");
    EXPECT_EQ(rightEdgeOf(d, 1, 13800, "300,00"), 10300);
    EXPECT_EQ(textAt(d, 1, 8800, 14200), "Soit :");
    EXPECT_EQ(rightEdgeOf(d, 1, 14200, "150,00"), 10300);
}

// Without a conversion rate (0, or 100000 left as for euros) the euro line
// cannot be worked out: the user is told once in the run, and the pages are
// the same as without the line.
TEST_F(VariantForms, AMissingConversionRateIsToldOncePerRun) {
    // Two CHF documents cover both forms of a missing rate. The third is in euros with a rate of
    // 0, which is no reason for a message since nothing has to be converted.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_sai", "CHF"}, {"fac_eur", 0.0}});
    addHeader(*vente, "000002", "000010", "12/03/2015", {{"fac_sai", "CHF"}, {"fac_eur", 100000.0}});
    addHeader(*vente, "000003", "000010", "12/03/2015", {{"fac_sai", "EUR"}, {"fac_eur", 0.0}});
    for (const char* no : {"000001", "000002", "000003"}) addLine(*vente, no, "001", "ARTICLE", 1, 250, 250);
    // The message names the first document concerned, 000001, although 000002 in the same range
    // lacks a rate as well.
    const QString told = "Document N° 000001 en CHF sans taux de conversion en euros : la contre-valeur en euros "
                         "n'est pas imprimée";
    const print::Document& d = print("QV_facedt", "FAC", "000001", "000003");
    ASSERT_EQ(d.pages, 3);
    EXPECT_EQ(countStarting(d, "Soit :"), 0);
    EXPECT_EQ(std::count_if(messages().begin(), messages().end(), [&](const ui::ShownMessage& m) { return m.prompt == told; }), 1);
    // Page 2 is the second CHF document; its net to pay is printed as usual, 250 + 50 = 300,00,
    // with only the euro line left out.
    EXPECT_EQ(rightEdgeOf(d, 2, 13800, "300,00"), 10300);
    // A new run tells it again.
    print("QV_facedt", "FAC", "000002", "000002");
    EXPECT_EQ(lastMessage(), "Document N° 000002 en CHF sans taux de conversion en euros : la contre-valeur en euros "
                             "n'est pas imprimée");
}

// Codes "04" and "24" give a bill while their neighbours "03" and "25" do not, which pins both
// ends of the range. In the last case the code would allow one, but the deposit of 12 equals the
// total (10 + 20 % = 12), so nothing is left to pay.
TEST_F(VariantForms, BillsFollowThePaymentCodeAndTheNetToPay) {
    struct Case {
        const char* code;
        double deposit;
        bool bill;
    } cases[] = {{"03", 0, false}, {"04", 0, true}, {"24", 0, true}, {"25", 0, false}, {"05", 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.deposit));
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        // The bills must be cleared along with the documents, since the count below looks for the
        // same invoice number in every case.
        vente->execute("delete from strtraite");
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", c.code}, {"fac_acpt", c.deposit}});
        addLine(*vente, "000001", "001", "ARTICLE", 1, 10, 10);
        print("QV_facedt", "FAC", "000001", "000001");
        EXPECT_EQ(vente->scalar("select count(*) from strtraite where trt_fact = '000001'").toInt(), c.bill ? 1 : 0);
    }
}

TEST_F(VariantForms, GarvelinePageIsNarrowerWithItsCodeColumnHeadedT) {
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "ARTICLE", 1, 10, 10);
    // A bill for this invoice already exists in francs before the run; the last check expects the
    // row read afterwards to be in EUR, so the old currency must not survive a reprint.
    vente->execute("insert into strtraite (trt_fact, trt_mon, trt_edit) values ('000001', 'FRF', 'N')");
    // The form is handed over and clicked in separate steps, instead of through print(), because
    // its caption has to be read while it is still open.
    printing::LayoutForm* f = handOff("YG_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "SCI GARVELINE");
    f->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    // The head and the codes of the narrow column clear of the frame's side.
    EXPECT_EQ(rightEdgeOf(d, 1, 5900, "T"), 11150 - printing::kColumnGap);
    EXPECT_EQ(textAt(d, 1, 11000, 6400), "2");
    // The frame fits inside the printable width here, so its line stands exactly where the layout
    // puts it, with no allowance for the pen.
    EXPECT_EQ(rightmostShape(d, 1), 11150);
    EXPECT_FALSE(d.contains("Voir les conditions générales de vente au verso"));
    EXPECT_EQ(vente->scalar("select trt_mon from strtraite where trt_fact = '000001'").toString(), "EUR");
}

TEST_F(VariantForms, ForPiroQuotesAreTitledDevisOnPaperButNotOnScreen) {
    auto devis = db::Database::open(dataDir() + "devis.mdb");
    addHeader(*devis, "000007", "000010", "12/03/2015");
    addLine(*devis, "000007", "001", "A", 1, 10, 10);
    // The company name must match "PIRO" exactly: lower case or a longer name such as "PIRO SA"
    // gets the ordinary caption and title.
    struct Case {
        const char* company;
        const char* caption;
        const char* paper;
    } cases[] = {{"PIRO", "Edition PIRO", "DEVIS N° "}, {"piro", "SCI GARVELINE", "PROFORMA N° "},
                 {"PIRO SA", "SCI GARVELINE", "PROFORMA N° "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        // Set before the hand-off, because the caption already depends on it when the form opens.
        gl_spe_nom = c.company;
        printing::LayoutForm* f = handOff("YG_facedt", "DEV", "000007", "000007");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->caption(), c.caption);
        // The preview keeps PROFORMA for all three companies, PIRO included; only the paper title
        // below changes.
        EXPECT_TRUE(f->Visu->drawing().contains("PROFORMA N° 000007 du 12/03/2015"));
        f->Cmdedt->click();
        processEvents();
        EXPECT_EQ(textAt(printer().last(), 1, 700, 4800), QString(c.paper) + "000007 du 12/03/2015");
    }
}

TEST_F(VariantForms, PreviewNamesTheCurrencyAndAnUnknownRangeSaysSo) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "ARTICLE", 1, 10, 10);
    printing::LayoutForm* f = handOff("QV_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Visu->drawing().contains("LES PRIX SONT EXPRIMES EN EUR"));
    EXPECT_TRUE(f->Visu->drawing().contains("FACTURE N° 000001 du 12/03/2015"));
    // The first form is closed before the second hand-off, so the message checked next comes from
    // a fresh loading.
    ui::forms::unload(f);
    // No document lies in this range. The form handed back is not needed, only the message, which
    // names the first number asked for.
    handOff("QV_facedt", "FAC", "000500", "000600");
    EXPECT_EQ(lastMessage(), "Numéro facture : 000500 inconnu");
}

// A range without a document is told at the loading and at the print run,
// each in the form's own words: YV names no invoice, with two blanks before
// the colon at the loading and one at the print run.
TEST_F(VariantForms, EachFormTellsAnUnknownNumberInItsOwnWords) {
    const struct {
        const char* form;
        const char* edition;
        const char* atLoading;
        const char* atPrinting;
    } cases[] = {{"WU_facedt", "WU", "Numéro facture : 000500 inconnu", "Numéro facture : 000001 inconnu"},
                 {"YV_facedt", "YV", "Numéro  : 000500 inconnu", "Numéro : 000001 inconnu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The edition has to agree with the form under test, so it is set anew in each pass before
        // the first hand-off.
        setEdition(c.edition);
        handOff(c.form, "FAC", "000500", "000600");
        EXPECT_EQ(lastMessage(), c.atLoading);
        ui::forms::unloadAll();
        processEvents();
        // The document shown is gone when "&Edition" looks for it again.
        addHeader(*vente, "000001", "000010", "12/03/2015");
        addLine(*vente, "000001", "001", "ARTICLE", 1, 10, 10);
        printing::LayoutForm* f = handOff(c.form, "FAC", "000001", "000001");
        ASSERT_NE(f, nullptr);
        // The form has already loaded its document; deleting the header now makes the print run's
        // own search come back empty, which is what brings out the second message.
        vente->execute("delete from strfacent");
        f->Cmdedt->click();
        processEvents();
        EXPECT_EQ(lastMessage(), c.atPrinting);
        ui::forms::unloadAll();
        processEvents();
        // The headers were deleted above but the line remains; left in place, it would meet the
        // identical line added in the next pass.
        vente->execute("delete from strfaclig");
    }
}

TEST_F(VariantForms, CancellingThePrinterDialogWritesNothing) {
    // The stored total of 3 is deliberately not what printing would write (1 + 20 % = 1,20), so a
    // write-back would show. Code "05" likewise would have made a bill.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_ttc", 3.0}, {"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "A", 1, 1, 1);
    printing::LayoutForm* f = handOff("YG_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    // Returning false stands for the user cancelling the printer dialog.
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    f->Cmdedt->click();
    processEvents();
    // The script is taken away right after the click, so that it cannot answer for a dialog opened
    // by a later test.
    shell::setPrinterDialogScript({});
    EXPECT_EQ(lastMessage(), "Lancer une réédition de factures");
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 3.0);
    EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);
    // Cancelling closes the form too, as a completed run does.
    EXPECT_FALSE(ui::forms::isLoaded("YG_facedt"));
}

TEST_F(VariantForms, TressolPrintsItsLetterheadInGreenAndTheUnitAfterTheQuantity) {
    // The address block is one value with line breaks inside, passed as a parameter. Each of its
    // lines is printed on a row of its own: the first three 200 twips apart, the last one 250
    // below.
    zendaro->execute("update strspecif set spe_nom = 'Yannec TRESSOL', spe_pied = ?",
                     {"Le Bourg\r\n29000 - QUIMPER\r\nTel : 02.98.00.00.00\r\nSiret 123 456 789 00012"});
    addHeader(*vente, "000001", "000010", "01/01/2014", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "SABLE", 12, 10, 120, "2", {{"fac_uni", "KG"}});
    // A quantity of 0 with a unit given: the line counts for its amount, but neither quantity nor
    // unit may be printed, as checked further down.
    addLine(*vente, "000001", "002", "CIMENT", 0, 10, 10, "2", {{"fac_uni", "SAC"}});
    const print::Document& d = print("NB_facedt", "FAC", "000001", "000001");
    const QColor green(0, 128, 0);
    struct Row {
        double y;
        const char* text;
    } letterhead[] = {{1500, "Maçonnerie Générale"}, {1700, "Yannec TRESSOL"}, {1900, "Le Bourg"},
                      {2100, "29000 - QUIMPER"},     {2300, "Tel : 02.98.00.00.00"}, {2550, "Siret 123 456 789 00012"}};
    for (const Row& r : letterhead) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(textAt(d, 1, 0, r.y), r.text);
    }
    // Everything above 2800 is the letterhead and must be green and bold, as must the two headings
    // named here. A line's designation stays in normal weight.
    for (const print::TextOp& t : d.textsOn(1)) {
        if (t.y < 2800 || t.text == "DESIGNATION" || t.text == "NET A PAYER") {
            EXPECT_EQ(t.color, green) << t.text.toStdString();
            EXPECT_TRUE(t.bold) << t.text.toStdString();
        }
        if (t.text == "SABLE") { EXPECT_FALSE(t.bold); }
        if (t.text == "TOTAL HORS TAXES :") { EXPECT_TRUE(t.bold); }
    }
    for (const print::LineOp& l : d.linesOn(1)) EXPECT_EQ(l.color, green);
    // The quantity keeps its place; its unit runs on to the right.
    print::RecordingSurface s;
    for (const print::TextOp& t : d.textsOn(1))
        if (t.text == "12,00 KG") {
            // The surface must have the very font of the printed text, or the measured width would
            // not match. The start of "12,00 KG" plus the width of "12,00" alone gives the right
            // edge of the figure, which has to fall at 7900 whatever the unit.
            s.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
            EXPECT_DOUBLE_EQ(t.x + s.textWidth("12,00"), 7900);
        }
    // The loop above checks nothing if the text is absent, so its presence is required separately.
    EXPECT_TRUE(d.contains("12,00 KG"));
    EXPECT_FALSE(d.pageText(1).contains("SAC"));   // no quantity, no unit
    EXPECT_FALSE(d.contains("Voir les conditions générales de vente au verso"));
    EXPECT_EQ(vente->scalar("select trt_mon from strtraite where trt_fact = '000001'").toString(), "EUR");
}

TEST_F(VariantForms, MarsecPrintsItsFirmsTextsAndTheNetToPayGrouped) {
    {
        // The inner block closes the file, and so flushes the appended text, before the form is
        // loaded and reads its settings.
        QFile ini(appDir() + "/zendaro.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append));
        // The leading line break keeps the section heading off the end of an unfinished last line.
        // The section bears the form's name.
        ini.write("\n[DQ_facedt]\nligne1=Ets MARSEC Dorwin\nbanque=CIC - IBAN FR76 0000 0000 0000\n"
                  "assurance=Assurance decennale GARANTIE SA\n");
    }
    zendaro->execute("update strspecif set spe_nom = 'DUPONT'");
    addHeader(*vente, "000001", "000010", "01/01/2014", {{"fac_rglt", "05"}, {"fac_acpt", 50.0}});
    // The total comes from the line's amount, not from quantity times price: 1100 + 20 % = 1320,
    // less the deposit of 50 leaves the 1270 looked for below. Twelve times 110 would also be
    // 1320, but before tax.
    addLine(*vente, "000001", "001", "TUILE", 12, 110, 1100, "2", {{"fac_uni", "M2"}});
    const print::Document& d = print("DQ_facedt", "FAC", "000001", "000001");
    EXPECT_EQ(textAt(d, 1, 200, 500), "Ets MARSEC Dorwin");
    EXPECT_EQ(textAt(d, 1, 3000, 15800), "CIC - IBAN FR76 0000 0000 0000");
    EXPECT_EQ(textAt(d, 1, 1000, 15500), "ETS DUPONT");   // the company row's name
    EXPECT_EQ(textAt(d, 1, 100, 15100), "Assurance decennale GARANTIE SA");
    // Its letters one under another in its narrow column, at 6 points.
    EXPECT_EQ(textsInCell(d, 1, QRectF(100, 13000, 300, 400)), "T 6 | V 6 | A 6");
    EXPECT_EQ(textAt(d, 1, 7000, 13600), "ACOMPTE");
    for (const print::TextOp& t : d.textsOn(1)) EXPECT_EQ(t.fontName, "lucida sans unicode") << t.text.toStdString();
    // Boxes must all be black; among the plain lines, one that starts at 7300 in navy is enough.
    bool navy = false;
    for (const print::LineOp& l : d.linesOn(1)) {
        if (l.box) EXPECT_EQ(l.color, QColor(0, 0, 0));
        else navy = navy || (l.color == QColor(0, 0, 128) && l.x1 == 7300);
    }
    EXPECT_TRUE(navy);
    // 1320 less the deposit: the net to pay in "## ##0.00", at 10 points.
    bool net = false;
    for (const print::TextOp& t : d.textsOn(1))
        if (t.text == "1 270,00 Euros") {
            net = true;
            EXPECT_EQ(t.fontSize, 10);
            EXPECT_TRUE(t.bold);
        }
    EXPECT_TRUE(net);
    // Two blanks separate quantity and unit on this form, against one on NB_facedt.
    EXPECT_TRUE(d.contains("12,00  M2"));
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 1320.0);
}

TEST_F(VariantForms, MarsecWindowShowsTheFirmsCardUnlessItGaveAPicture) {
    zendaro->execute("update strspecif set spe_nom = 'DUPONT', spe_pied = ?",
                     {QStringLiteral("12 rue des Lilas\r\n69000 LYON\r\nSIRET : 123")});
    addHeader(*vente, "000001", "000010", "01/01/2014", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "TUILE", 1, 10, 10, "2");
    printing::LayoutForm* f = handOff("DQ_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    // Without a picture of its own: the firm's name and address on a black
    // and white card in the window's corner, under the buttons and the preview.
    const QImage card = f->Visu->background();
    // Fatal if it fails, because the pixel scan below runs over exactly 312 by 185 points.
    ASSERT_EQ(card.size(), QSize(312, 185));
    EXPECT_EQ(card.format(), QImage::Format_Mono);
    // The expected card is built from the company's name and the address split at its line breaks,
    // then compared pixel by pixel.
    EXPECT_EQ(card, data::firmCard({"DUPONT", {"12 rue des Lilas", "69000 LYON", "SIRET : 123"}}, QSize(312, 185)));
    // Two blank cards would compare equal as well, so the lower half (rows 92 to 184) must hold at
    // least one dark pixel.
    bool inked = false;
    for (int y = 92; y < 185 && !inked; ++y)
        for (int x = 0; x < 312 && !inked; ++x) inked = qGray(card.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
    // Window sizes are given in twips and there are 15 to a pixel, which makes 790 by 692.
    EXPECT_EQ(f->Visu->size(), QSize(11850 / 15, 10380 / 15));
    EXPECT_EQ(f->FrmVisu->geometry().topLeft(), QPoint(0, 0));
    f->Visu->cls();
    EXPECT_EQ(f->Visu->background(), card);   // clearing the drawing leaves it
    // The form is closed so that the next hand-off loads it afresh and can find the picture saved
    // in between.
    f->CmdFin->click();
    processEvents();
    // The firm's own picture takes its place.
    QImage own(100, 50, QImage::Format_RGB32);
    own.fill(Qt::green);
    ASSERT_TRUE(own.save(dataDir() + "DQ_fond.bmp"));
    f = handOff("DQ_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    // The firm's picture keeps its own 100 by 50 size and is not stretched to that of the card.
    EXPECT_EQ(f->Visu->background().size(), QSize(100, 50));
}

TEST(GroupedFigure, TheSpaceStandsBeforeTheHundreds) {
    // The format has a single blank, placed before the last three whole digits. It is printed even
    // without thousands (" 123,45"), and further digits gather to its left without a second blank
    // ("1234 567,80").
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {{"1234.5", "1 234,50"}, {"123.45", " 123,45"}, {"1234567.8", "1234 567,80"},
                 {"0.5", " 0,50"},       {"-1234.5", "-1 234,50"}};
    for (const Case& c : cases)
        EXPECT_EQ(printing::groupedFigure(vb::Money::fromText(c.amount)), c.text) << c.amount;
}

TEST_F(VariantForms, VardellePrintsItsTradeLinesPicturesAndSmallLines) {
    // Both pictures are saved in the data directory before the hand-off, so that the form finds
    // them when it loads and prints.
    QImage logo(312, 112, QImage::Format_RGB32), foot(582, 61, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    foot.fill(Qt::gray);
    ASSERT_TRUE(logo.save(dataDir() + "UE_logo.jpg"));
    ASSERT_TRUE(foot.save(dataDir() + "UE_pied.bmp"));
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    // Code "0" adds no tax, so 2 x 617,25 = 1234,50 is at once the line's amount, the net to pay
    // and the amount of the bill checked at the end.
    addLine(*vente, "000001", "001", "POMPE", 2, 617.25, 1234.5, "0", {{"fac_uni", "U"}});
    printing::LayoutForm* f = handOff("UE_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Edition des Factures - Tobrin Vardelle -");
    // The preview stands below the buttons and the window's picture, on a
    // window big enough for 23 rows and the totals.
    EXPECT_EQ(textAt(f->Visu->drawing(), 1, 5000, 2000), "FACTURE N° 000001 du 12/03/2015");
    EXPECT_EQ(textAt(f->Visu->drawing(), 1, 1000, 3750), "POMPE");
    EXPECT_EQ(textAt(f->Visu->drawing(), 1, 1000, 8400), "TOTAL HT :");
    EXPECT_EQ(f->Visu->size(), QSize(11850 / 15, 10380 / 15));
    f->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    EXPECT_EQ(textAt(d, 1, 1100, 1100), " en");
    EXPECT_EQ(textAt(d, 1, 200, 2200), "Cascade                    Etanchéité");
    EXPECT_EQ(textAt(d, 1, 200, 2500), "Eclairage Extérieur    Filtration");
    // Fatal on a mismatch, since the checks after it index the two pictures directly.
    ASSERT_EQ(d.pictures.size(), 2u);
    EXPECT_EQ(d.pictures[0].x, 100);
    EXPECT_EQ(d.pictures[0].y, 500);
    EXPECT_EQ(d.pictures[1].x, 2000);
    EXPECT_EQ(d.pictures[1].y, 15000);
    for (const print::TextOp& t : d.textsOn(1)) {
        if (t.text == "POMPE") {
            EXPECT_EQ(t.fontSize, 8);
            EXPECT_FALSE(t.bold);
        }
        if (t.text == "1 234,50 Euros") { EXPECT_EQ(t.fontSize, 10); }
    }
    EXPECT_TRUE(d.contains("2,00  U"));
    EXPECT_TRUE(d.contains("1 234,50 Euros"));
    EXPECT_EQ(vente->scalar("select trt_ttc from strtraite where trt_fact = '000001'").toDouble(), 1234.5);
}

// The preview of YV names the customer's order, shows no currency line and
// totals the codes "0" to "3" only; TL's shows the invoicing address, the
// shipping row and the packages of each line.
TEST_F(VariantForms, PreviewsOfTheOrderAndShippingEditions) {
    // The two addresses differ in every field, so each preview shows which set it reads: fac_ad1c
    // for YV and fac_ad1, fac_cp and fac_vil for TL.
    addHeader(*vente, "000001", "000010", "12/03/2015",
              {{"fac_frn", "CDE 4512"}, {"fac_cdat", "01/03/2015"}, {"fac_ad1c", "12 RUE DU CLIENT"},
               {"fac_cpc", "69000"}, {"fac_vilc", "LYON"}, {"fac_ad1", "QUAI DES GRAINS"}, {"fac_cp", "13002"},
               {"fac_vil", "MARSEILLE"}});
    addLine(*vente, "000001", "001", "BLE TENDRE", 3, 12.5, 37.5, "2",
            {{"fac_libs", "RECOLTE 2014"}, {"fac_nbre", "12"}, {"fac_ori", "S"}, {"fac_uni", "T"}});
    // Codes "4" and "5" on the next two lines separate the totals: YV adds only the 37,50 of code
    // "2", while TL takes in all three amounts.
    addLine(*vente, "000001", "002", "ORGE", 1, 7, 7, "4", {{"fac_ori", "X"}});
    addLine(*vente, "000001", "003", "AVOINE", 1, 3.25, 3.25, "5");
    {
        printing::LayoutForm* f = handOff("YV_facedt", "FAC", "000001", "000001");
        ASSERT_NE(f, nullptr);
        // This refers to the form's own drawing, so every check on it has to come before the form
        // is unloaded.
        const print::Document& v = f->Visu->drawing();
        EXPECT_EQ(textAt(v, 1, 0, 1350), "Commande  CDE 4512 du 01/03/2015");
        EXPECT_FALSE(v.contains("LES PRIX SONT EXPRIMES"));
        EXPECT_EQ(textAt(v, 1, 5000, 450), "12 RUE DU CLIENT");
        EXPECT_EQ(textAt(v, 1, 0, 1750), "ART1/000");
        // The rows of codes "4" and "5" are shown, out of the total.
        EXPECT_TRUE(v.contains("7,00"));
        EXPECT_TRUE(v.contains("3,25"));
        EXPECT_DOUBLE_EQ(rightEdgeOf(v, 1, 6400, "37,50"), 8000);
        ui::forms::unload(f);
    }
    printing::LayoutForm* f = handOff("TL_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    const print::Document& v = f->Visu->drawing();
    EXPECT_EQ(textAt(v, 1, 0, 1350), "EXPEDITION CDE 4512 du 01/03/2015");
    EXPECT_EQ(textAt(v, 1, 5000, 1350), "LES PRIX SONT EXPRIMES EN EUR");
    EXPECT_EQ(textAt(v, 1, 5000, 450), "QUAI DES GRAINS");
    EXPECT_EQ(textAt(v, 1, 5000, 1050), "13002");
    EXPECT_EQ(textAt(v, 1, 6000, 1050), "MARSEILLE");
    EXPECT_FALSE(v.contains("12 RUE DU CLIENT"));
    EXPECT_EQ(textAt(v, 1, 0, 1750), "ART1");
    EXPECT_EQ(textAt(v, 1, 1000, 1750), "BLE TENDRE/RECOLTE 2014");
    EXPECT_EQ(textAt(v, 1, 5300, 1750), "12");
    EXPECT_EQ(textAt(v, 1, 5500, 1750), "S");
    EXPECT_EQ(textAt(v, 1, 6400, 1750), "T");
    // TL shows quantities with three decimals and aligns them to the right at 6300.
    EXPECT_DOUBLE_EQ(rightEdgeOf(v, 1, 1750, "3,000"), 6300);
    EXPECT_EQ(textAt(v, 1, 5500, 1950), "");   // kind "X": no package
    // Every code counts in TL: 37,50 + 7,00 + 3,25.
    EXPECT_DOUBLE_EQ(rightEdgeOf(v, 1, 6400, "47,75"), 8000);
}

// WU's carriage rows follow the VAT rows closer than these follow each
// other: as close as the foot's 9 points allow (180 twips), the VAT rows
// 200 apart. TL keeps 200 for its carriage and brings the carriage-paid row
// closer, as close as its 8 points allow (160).
TEST_F(VariantForms, CarriageRowsStandCloserThanTheVatRows) {
    // Each of these fields brings out one foot row: PORT for the 15, PORT EXO for the 4 and FRANCO
    // PORT for the "O". The two lines with codes "1" and "2" supply the two VAT rows above them.
    addHeader(*vente, "000001", "000010", "12/03/2015",
              {{"fac_port", 15.0}, {"fac_exo", 4.0}, {"fac_fco", "O"}});
    addLine(*vente, "000001", "001", "ARTICLE TAUX REDUIT", 2, 10, 20, "1");
    addLine(*vente, "000001", "002", "ARTICLE TAUX NORMAL", 3, 12.5, 37.5, "2");
    struct Case {
        const char* form;
        double rows[5];   // codes 1 and 2, PORT, PORT EXO, FRANCO PORT
    } cases[] = {{"WU_facedt", {13700, 13900, 14080, 14260, 14440}},
                 {"TL_facedt", {13800, 14000, 14200, 14400, 14560}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const print::Document& d = print(c.form, "FAC", "000001", "000001");
        // The limit of 13000 keeps the search in the foot, because "1" and "2" also stand as codes
        // beside the article lines. A text that is not found gives -1, which matches none of the
        // expected heights.
        const auto rowOf = [&](const QString& text) {
            for (const print::TextOp& t : d.textsOn(1))
                if (t.text == text && t.y > 13000) return t.y;
            return -1.0;
        };
        const char* texts[] = {"1", "2", "PORT", "PORT EXO", "FRANCO PORT"};
        for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(rowOf(texts[i]), c.rows[i]) << texts[i];
        ui::forms::unloadAll();
        processEvents();
    }
}
