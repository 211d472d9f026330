// Printed recaps: the invoice recap by customer or delivery note, the
// sister-firm invoice by dealer group and category, the month's free goods or
// exchanges; totals with Null amounts, page breaks, and the screens' endings.
#include "documents/GV_edtdiv.h"
#include "documents/VK_recaptf.h"
#include "documents/XA_recapfac.h"
#include "documents/forms.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"

using namespace documents;

namespace {

// Each test seeds rows straight into vente.mdb, runs a recap on the recording printer, then looks
// up what was drawn by its text and coordinates. Amounts are expected as printed strings with a
// decimal comma.
class Recaps : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        documents::registerForms();
        vente_ = db::Database::open(dataDir() + "vente.mdb");
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // Rows with fac_lg 'ENT' are invoice headers. Postal code, town and date are the same for each
    // one, which is why the expected headings end in 75000 PARIS and the sister-firm title in
    // 05/01/2026.
    void header(const QString& no, const QString& cde, const QString& nom = "DUPONT") {
        vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cp, fac_vil, fac_fdat) values (?, "
                        "'ENT', ?, ?, '75000', 'PARIS', '05/01/2026')",
                        {no, cde, nom});
    }
    // Adds one invoice line. The parameters do not follow the column order: cok comes after the
    // two labels here but before them in the insert. An empty QVariant() for qte or ht is stored
    // as Null, and dat is yyyymmdd text, unlike the header's dd/mm/yyyy.
    void line(const QString& no, const QString& lg, const QString& cde, const QString& bl, const QString& art,
              const QVariant& qte, const QVariant& ht, const QString& lib = "LIBELLE", const QString& libs = "",
              const QString& cok = "000", const QString& dat = "20260105") {
        vente_->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_bl, fac_art, fac_cok, fac_lib, fac_libs, "
                        "fac_qtel, fac_ht, fac_dat) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {no, lg, cde, bl, art, cok, lib, libs, qte, ht, dat});
    }
    // Exact match on the whole text; page 0 searches the whole document and the first hit wins.
    // The pointer points into d.texts, so it must not outlive the document.
    const print::TextOp* find(const print::Document& d, const QString& text, int page = 0) {
        for (const print::TextOp& t : d.texts)
            if (t.text == text && (page == 0 || t.page == page)) return &t;
        return nullptr;
    }
    // The text printed at the same y as `label`, at x.
    QString beside(const print::Document& d, const QString& label, double x) {
        const print::TextOp* l = find(d, label);
        // A marked string instead of an empty one lets a failed comparison name the absent label,
        // and keeps an expectation of "" from passing when the label itself was not printed.
        if (!l) return "<missing " + label + ">";
        for (const print::TextOp& t : d.texts)
            if (t.page == l->page && t.y == l->y && std::abs(t.x - x) < 1) return t.text;
        return QString();
    }
    // Right-aligned amounts start at an x that depends on their width, so the text is found by
    // where it ends. For an edge of 11000, texts starting from 8000 up to but not including 11000
    // are measured in their own font, and the one ending within 1 of the edge is returned.
    QString endingAt(const print::Document& d, const QString& label, double edge) {
        const print::TextOp* l = find(d, label);
        if (!l) return "<missing " + label + ">";
        for (const print::TextOp& t : d.texts) {
            if (t.page != l->page || t.y != l->y || t.x >= edge || t.x < edge - 3000) continue;
            print::RecordingSurface m;
            m.setFont(t.fontName, t.fontSize, t.bold);
            if (std::abs(t.x + m.textWidth(t.text) - edge) < 1) return t.text;
        }
        return QString();
    }
    db::DatabasePtr vente_;
};

} // namespace

// Invoice 000001 belongs to customer 000002 and invoice 000002 to customer 000001, so sorting by
// invoice would fail the order check at the end. The first invoice counts 10.50 and a Null taken
// as zero, the second nothing and the third 3: 13,50 in all.
TEST_F(Recaps, InvoiceRecapByCustomerWithNullAmounts) {
    header("000001", "000002");
    header("000002", "000001");
    line("000001", "000", "000002", "", "", QVariant(), QVariant());
    line("000001", "001", "000002", "000010", "ART1", 2, 10.5);
    line("000001", "002", "000002", "000011", "ART2", 1, QVariant());   // not printed yet: zero
    line("000001", "003", "000002", "000011", "TX", 1, 99);              // a text article: left out
    line("000002", "001", "000001", "000012", "ART3", 0, 50);            // zero quantity: neither printed nor counted
    line("000003", "001", "000003", "000013", "ART4", 1, 3);             // no header for this invoice
    ASSERT_EQ(printInvoiceRecap(printer(), [] { return true; }, vente_, "000001", "000003", false, false),
              RecapOutcome::Printed);
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 1);
    EXPECT_TRUE(find(d, "Facture N° 000001 à Facture N° 000003--- Page :  1"));
    EXPECT_FALSE(d.contains("BON 000012"));
    EXPECT_FALSE(d.contains("TX / 000"));
    // The customer's only line was dropped for its zero quantity, yet the heading and a 0,00
    // invoice total are still printed.
    EXPECT_TRUE(find(d, "CLIENT : 000001  DUPONT 75000 PARIS"));
    EXPECT_TRUE(find(d, "CLIENT : 000003  INCONNU"));
    EXPECT_EQ(beside(d, "Pour la Facture n° 000002", 10000), "0,00");
    EXPECT_EQ(beside(d, "Pour la Facture n° 000001", 10000), "10,50");
    EXPECT_EQ(beside(d, "TOTAL GENERAL", 10000), "13,50");
    // Customers in code order, the body from 700.
    EXPECT_LT(find(d, "CLIENT : 000001  DUPONT 75000 PARIS")->y, find(d, "CLIENT : 000002  DUPONT 75000 PARIS")->y);
    EXPECT_EQ(find(d, "CLIENT : 000001  DUPONT 75000 PARIS")->y, 700);
}

TEST_F(Recaps, InvoiceRecapPageBreaksAndSisterFirm) {
    header("000001", "000001");
    header("000002", "000155");
    // Each line has its own delivery note, numbered like the line, so BON 000067 is the 67th line.
    // Line n falls at 900 + 200 x (n - 1): the 66th at 13900, while the 67th would be at 14100 and
    // moves to the next page.
    for (int i = 1; i <= 80; ++i)
        line("000001", QString::number(i).rightJustified(3, '0'), "000001", QString::number(i).rightJustified(6, '0'), "A", 1, 1);
    // Were customer 000155 counted, the general total would be 1080,00 instead of 80,00.
    line("000002", "001", "000155", "000999", "B", 1, 1000);
    // Same invoice range in both calls: the flag alone removes customer 000155 from the selection.
    ASSERT_TRUE(hasRows(*vente_, recapHeaders("000002", "000002", false)));
    EXPECT_FALSE(hasRows(*vente_, recapHeaders("000002", "000002", true)));
    printInvoiceRecap(printer(), [] { return true; }, vente_, "000001", "000002", true, true);
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 2);
    EXPECT_FALSE(d.contains("BON 000999"));
    // Lines from 900 every 200; the one past 14000 goes to 700 on page 2.
    double last1 = 0;
    for (const print::TextOp& t : d.textsOn(1))
        if (t.text.startsWith("BON ")) last1 = t.y;
    EXPECT_EQ(last1, 13900);
    EXPECT_EQ(find(d, "BON 000067")->page, 2);
    EXPECT_EQ(find(d, "BON 000067")->y, 700);
    EXPECT_TRUE(find(d, "Facture N° 000001 à Facture N° 000002--- Page :  2", 2));
    EXPECT_EQ(beside(d, "TOTAL GENERAL", 10000), "80,00");
}

// A stored line amount may hold four decimals: each recap totals its lines
// as they print, to the cent.
TEST_F(Recaps, TotalsAreTheSumsOfThePrintedLines) {
    // Three amounts of 10.0049 add up to 30.0147, which would print as 30,01; rounded one by one
    // they give 30,00.
    header("000001", "000001");
    line("000001", "001", "000001", "000010", "ART1", 1, 10.0049, "AGENT A", "GROUPE", "000", "20260105");
    line("000001", "002", "000001", "000011", "ART1", 1, 10.0049, "LIGNE", "", "000", "20260105");
    line("000001", "003", "000001", "000012", "ART1", 1, 10.0049, "LIGNE", "", "000", "20260105");
    // The monthly recap selects by this code, and GRA is what it looks for when its first flag is
    // off.
    vente_->execute("update strfaclig set fac_cok = 'GRA'");
    printInvoiceRecap(printer(), [] { return true; }, vente_, "000001", "000001", false, false);
    EXPECT_EQ(beside(printer().last(), "Pour la Facture n° 000001", 10000), "30,00");
    EXPECT_EQ(beside(printer().last(), "TOTAL GENERAL", 10000), "30,00");
    printInvoiceRecap(printer(), [] { return true; }, vente_, "000001", "000001", false, true);
    EXPECT_EQ(beside(printer().last(), "TOTAL GENERAL", 10000), "30,00");
    // The AGENT A line acts as a group heading in this recap, so two lines remain: 20.0098 as
    // stored, 20,00 as printed.
    printSisterFirmRecap(printer(), [] { return true; }, vente_, "000001");
    EXPECT_EQ(beside(printer().last(), "TOTAL GENERAL", 10000), "20,00");   // the group line is no amount
    printMonthlyRecap(printer(), [] { return true; }, vente_, "01/2026", false, false);
    EXPECT_EQ(endingAt(printer().last(), "TOTAL GENERAL", 11000), "30,00");
}

// A line labelled AGENT opens a group, and the article lines up to the next such line belong to
// it. The three groups here come to 10, to 0 + 5 with the Null amount, and to 2, which gives the
// general total of 17,00.
TEST_F(Recaps, SisterFirmGroupsCategoriesAndTotal) {
    header("000009", "000155");
    line("000009", "000", "000155", "", "", QVariant(), QVariant());
    line("000009", "003", "000155", "000001", "", 0, QVariant(), "AGENT A : 1 -- X", " pour : A (000001)");
    line("000009", "006", "000155", "000001", "P1", 0, 10);   // zero quantity still counted here
    line("000009", "009", "000155", "000001", "", 0, QVariant(), "BON N° 000001");
    line("000009", "012", "000155", "000002", "", 0, QVariant(), "AGENT C : 2 -- Y", " pour : B (000002)");
    line("000009", "015", "000155", "000002", "P2", 1, QVariant());   // Null amount
    line("000009", "018", "000155", "000002", "P3", 1, 5);
    line("000009", "021", "000155", "000003", "", 0, QVariant(), "AGENT Z : 3 -- W", " pour : C (000003)");
    line("000009", "024", "000155", "000003", "P4", 1, 2);
    ASSERT_EQ(printSisterFirmRecap(printer(), [] { return true; }, vente_, "000009"), RecapOutcome::Printed);
    const print::Document& d = printer().last();
    EXPECT_TRUE(find(d, "TELMOR FRANCE : FACTURE N° 000009 du 05/01/2026"));
    EXPECT_EQ(find(d, "AGENT A : 1 -- X")->y, 1100);
    EXPECT_FALSE(d.contains("BON N° 000001"));
    EXPECT_TRUE(find(d, "BON 000001"));   // the zero-quantity article line is printed
    // The group's sub-total line: its customer text at 3500, the amount at 10000.
    double subTotalY = -1;
    for (const print::TextOp& t : d.texts)
        if (t.text == " pour : A (000001)" && t.x == 3500) subTotalY = t.y;
    ASSERT_GT(subTotalY, 0);
    bool amount = false;
    for (const print::TextOp& t : d.texts) amount = amount || (t.y == subTotalY && t.x == 10000 && t.text == "10,00");
    EXPECT_TRUE(amount);
    EXPECT_TRUE(find(d, "AUTRES"));
    EXPECT_TRUE(find(d, "CITROEN"));
    EXPECT_TRUE(find(d, "DIVERS"));
    EXPECT_EQ(beside(d, "CITROEN", 10000), "5,00");
    // The group of no known category still counts in the total.
    EXPECT_EQ(beside(d, "TOTAL GENERAL", 10000), "17,00");
    EXPECT_EQ(dealerCategory("AGENT P : 9"), "PEUGEOT");
}

// Only lines of January 2026 with the wanted code and a non-zero quantity count. For free goods
// that is 4 for B, zero for A's Null amount and 6 for the customer with no header: 10,00. The
// zero-quantity line of 9, the other year's line and the DEF line stay out.
TEST_F(Recaps, MonthlyRecapByCustomerAndByArticle) {
    header("000001", "000001", "MARTIN");
    line("000001", "001", "000001", "", "B", 2, 4, "BIERE", "", "GRA", "20260105");
    line("000001", "002", "000001", "", "A", 1, QVariant(), "EAU", "", "GRA", "20260106");   // Null amount
    line("000001", "003", "000001", "", "A", 0, 9, "EAU", "", "GRA", "20260106");          // zero quantity
    line("000002", "001", "000002", "", "A", 3, 6, "EAU", "", "GRA", "20260110");          // no header
    line("000003", "001", "000001", "", "A", 5, 5, "EAU", "", "DEF", "20260110");          // an exchange
    line("000004", "001", "000001", "", "A", 5, 5, "EAU", "", "GRA", "20250110");          // another year
    // Month 13 is out of range, and a mask only partly filled still holds its underscore.
    EXPECT_FALSE(isMonthText("13/2026"));
    EXPECT_FALSE(isMonthText("1_/2026"));
    EXPECT_TRUE(isMonthText("01/2026"));
    ASSERT_TRUE(hasRows(*vente_, monthlyLines("01/2026", false, false)));
    EXPECT_FALSE(hasRows(*vente_, monthlyLines("02/2026", false, false)));

    printMonthlyRecap(printer(), [] { return true; }, vente_, "01/2026", false, false);
    const print::Document& d = printer().last();
    EXPECT_TRUE(find(d, "Factures du mois : 01/2026               --- Page :  1"));
    EXPECT_TRUE(find(d, "CLIENT : 000001  MARTIN 75000 PARIS"));
    EXPECT_TRUE(find(d, "CLIENT : 000002  INCONNU"));
    EXPECT_EQ(endingAt(d, "Article B", 10000), "2,00");
    EXPECT_EQ(endingAt(d, "Article B", 11000), "4,00");
    EXPECT_EQ(endingAt(d, "TOTAL GENERAL", 11000), "10,00");
    EXPECT_FALSE(d.contains("20250110"));

    // The last flag regroups the same lines by article, with the customers beneath, so the total
    // stays at 10,00.
    printMonthlyRecap(printer(), [] { return true; }, vente_, "01/2026", false, true);
    const print::Document& a = printer().last();
    EXPECT_TRUE(find(a, "ARTICLE : A  EAU"));
    EXPECT_TRUE(find(a, "Client MARTIN 75000 PARIS"));
    EXPECT_TRUE(find(a, "Client INCONNU"));
    // An empty result also proves that the heading was printed, since an absent label would come
    // back as a marked text.
    EXPECT_EQ(endingAt(a, "ARTICLE : B  BIERE", 11000), "");   // the heading carries no amount
    EXPECT_EQ(endingAt(a, "TOTAL GENERAL", 11000), "10,00");

    // With the first flag on, exchanges replace the free goods: only the DEF line of 5 is left.
    printMonthlyRecap(printer(), [] { return true; }, vente_, "01/2026", true, false);
    EXPECT_EQ(endingAt(printer().last(), "TOTAL GENERAL", 11000), "5,00");
}

TEST_F(Recaps, ScreensCloseAfterEmptySelectionsAndCancel) {
    setEdition("XA");
    header("000001", "000001");
    // The header exists but its one line has no quantity: the invoice is found and only its lines
    // are lacking, which gives a different message from an unknown invoice.
    line("000001", "000", "000001", "", "", QVariant(), QVariant());
    auto* r = static_cast<XA_recapfac*>(ui::forms::show("XA_recapfac"));
    EXPECT_FALSE(r->Label3->isVisibleTo(r));
    r->Txtfirst->setText("1");
    r->Txtfirst_LostFocus();
    EXPECT_EQ(r->Txtfirst->Text(), "000001");
    r->Txtlast->setText("000001");
    r->cmdValide_Click();
    EXPECT_EQ(lastMessage(), "aucune ligne facture correspondante");
    // Closing takes effect through the event loop, so events are run before the form is looked up.
    processEvents();
    EXPECT_EQ(ui::forms::find("XA_recapfac"), nullptr);

    auto* t = static_cast<VK_recaptf*>(ui::forms::show("VK_recaptf"));
    t->Txtfirst->setText("000077");
    t->cmdValide_Click();
    EXPECT_EQ(lastMessage(), "aucune facture correspondante");
    processEvents();
    EXPECT_EQ(ui::forms::find("VK_recaptf"), nullptr);

    auto* g = static_cast<GV_edtdiv*>(ui::forms::show("GV_edtdiv"));
    EXPECT_EQ(g->Mskdat->Text(), "__/____");
    EXPECT_EQ(g->Mskdat->format(), "mmm-yyyy");
    // An empty month is refused with the screen left open, unlike the empty selections above,
    // which close theirs.
    g->cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Veuillez sélectionner un mois/année");
    EXPECT_NE(ui::forms::find("GV_edtdiv"), nullptr);
    // Gives January one free-goods line, so the next click gets past the selection and reaches the
    // printer dialog.
    line("000001", "001", "000001", "", "A", 1, 1, "EAU", "", "GRA", "20260105");
    g->Mskdat->setText("01/2026");
    printer().setOrientation(QPageLayout::Landscape);
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    const size_t runs = printer().documents().size();
    g->cmdValide_Click();
    shell::setPrinterDialogScript({});
    EXPECT_EQ(printer().documents().size(), runs);
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    processEvents();
    EXPECT_EQ(ui::forms::find("GV_edtdiv"), nullptr);
}
