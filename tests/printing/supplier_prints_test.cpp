// The transfer notes (VK_trsedt), the beverage edition's supplier orders
// (GV_cdefrsedt) and the supplier-order print screen (XA_edtfou): pages,
// breaks, remainders, totals written back, and what is never written.
#include "printing/GV_cdefrsedt.h"
#include "printing/XA_edtfou.h"
#include "printing/edtfou.h"

#include "platform/vb/vb.h"
#include "print_testdata.h"
#include "shell/globals.h"
#include "shell/secrets.h"
#include "support/fixture.h"

#include <QSettings>
#include <algorithm>

using namespace print_testdata;
using vb::Money;

namespace {

// Shared ground for the print tests: a test seeds rows in the opened databases, hands a document
// range to a form, and reads back what reached the test printer. The databases are real files in
// the data folder, so the forms under test and the assertions see the same rows.
class SupplierPrints : public PrintFormFixture {
protected:
    void SetUp() override {
        PrintFormFixture::SetUp();
        bontrs = db::Database::open(dataDir() + "bontrs.mdb");
        cdefou = db::Database::open(dataDir() + "cdefou.mdb");
        bonfou = db::Database::open(dataDir() + "bonfou.mdb");
        trafic = db::Database::open(dataDir() + "trafic.mdb");
        // The label given here is what the supplier-order screen later prints after "Mode de
        // Règlement : ", so changing it breaks the payment-terms check on the complete order.
        addSupplierTables(*trafic, "30 jours fin de mois");
    }
    void TearDown() override {
        // Forms go first, and pending events are run so that closing work is finished before the
        // base fixture is taken down.
        ui::forms::unloadAll();
        processEvents();
        // gl_uti is a global: left set, it would carry one test's depot into the next and move the
        // title of a transfer note.
        gl_uti.clear();
        PrintFormFixture::TearDown();
    }
    // Clicks the form's print button and returns the document it produced, or null when there is
    // no form or when the click did not add exactly one document. Callers assert on null before
    // reading. The pointer refers to the printer's latest document, so finish with it before the
    // next run.
    const print::Document* run(ui::Form* f, int reply = ui::vbYes) {
        const size_t before = printer().documents().size();
        if (!f) return nullptr;
        // The reply is queued before the click, because a question raised while the click is being
        // handled has to find its answer waiting.
        answer({reply});
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        if (printer().documents().size() != before + 1) return nullptr;
        // The depot and the reply are part of the name, so one form printed for several depots or
        // answers gives separate files.
        savePdfIfAsked(printer().last(), f->objectName() + "_" + gl_uti + "_" + QString::number(reply));
        return &printer().last();
    }
    // Counts the texts that begin with the given string, so "LIGNE" counts "LIGNE 31" and "LIGNE
    // 32" alike.
    static int count(const print::Document& d, const QString& text) { return countStarting(d, text); }
    static const print::TextOp* find(const print::Document& d, const QString& text) { return firstStarting(d, text); }
    // Flattens a table to one string so that two states can be compared with a single equality.
    // The fixed order by number and line keeps the result independent of the order in which rows
    // are stored; a changed value, an added row or a lost one shows as a difference.
    QString dump(const db::DatabasePtr& d, const QString& table) {
        QString out;
        db::Cursor c(d, "select * from " + table + " order by fac_no, fac_lg");
        while (c.next())
            for (int i = 0; i < c.fieldCount(); ++i) out += vb::Str(c.value(i)) + "|";
        return out;
    }
    // Adds one line to a transfer note. The line number is stored as three-digit text, 2 as "002",
    // so that sorting as text gives the numeric order: unpadded, "10" would come before "2". Price
    // and amount are zero, as a transfer moves goods without selling them.
    void addTransferLine(const QString& no, int lg, const QString& label = "FILTRE", double qty = 2) {
        testing_support::addRow(*bontrs, "strfaclig", {{"fac_no", no}, {"fac_lg", QString("%1").arg(lg, 3, 10, QChar('0'))},
                                                       {"fac_art", "ART"}, {"fac_cok", "001"}, {"fac_lib", label},
                                                       {"fac_qtel", qty}, {"fac_pv", 0.0}, {"fac_ht", 0.0}});
    }
    db::DatabasePtr bontrs, cdefou, bonfou, trafic;
};

} // namespace

// ---------------------------------------------------------------- transfer notes

TEST_F(SupplierPrints, TransferNotePagesByDepotAndNothingWritten) {
    // Only this first note names its depots and a reference; the second gets a delivery address
    // instead, so a text found on the wrong sheet can be told apart.
    addHeader(*bontrs, "000001", "000010", "12/03/2015", {{"fac_depd", "DEP049"}, {"fac_depa", "DEP072"}, {"fac_frn", "CMD7"}});
    // Eighteen lines are one more than a sheet holds. The first has a quantity of 0.5 to show that
    // fractions print, with a comma and two decimals.
    for (int i = 1; i <= 18; ++i) addTransferLine("000001", i, "FILTRE", i == 1 ? 0.5 : 2);
    addHeader(*bontrs, "000002", "000010", "13/03/2015", {{"fac_liv3", "QUAI 3"}});
    addTransferLine("000002", 1);
    // Headers and lines are both captured, and compared once after all four prints, so a write
    // made for any one depot is caught.
    const QString before = dump(bontrs, "strfacent") + dump(bontrs, "strfaclig");
    // The depot in gl_uti decides where the title stands: "45" has a place of its own, and "99"
    // shows that a code other than the named ones gets the same place as "49" and "72".
    struct Case {
        const char* depot;
        double titleX, titleY;
    } cases[] = {{"45", 200, 2000}, {"49", 5900, 500}, {"72", 5900, 500}, {"99", 5900, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depot);
        gl_uti = c.depot;
        // The range starts at "000000", below the first note, so both notes fall inside it.
        const print::Document* d = run(handOffTo("VK_trsedt", "TRS", "000000", "000002", "EDT"));
        ASSERT_NE(d, nullptr);
        // 17 rows a page: the 18th line starts page 2, the second note page 3.
        EXPECT_EQ(d->pages, 3);
        // The number stands on the sheet that the note continues from. Page 2 ends the first note,
        // and the same spot there stays empty.
        EXPECT_EQ(textAt(*d, 1, 10000, 11600), "Page : 1");
        EXPECT_TRUE(textAt(*d, 2, 10000, 11600).isEmpty());
        EXPECT_EQ(textAt(*d, 1, c.titleX, c.titleY), "BON TRANSFERT N° 000001 du 12/03/2015");
        EXPECT_TRUE(d->contains("Ces produits sortent du dépôt : DEP049 et entrent au dépôt : DEP072"));
        // Under the addressee's frame, clear of it.
        EXPECT_EQ(textAt(*d, 1, 3000, 3840), "CMD7");
        // Quantities are aligned on their right edge, so the test checks where "0,50" ends rather
        // than where it starts; the start would shift with the width of the text.
        EXPECT_EQ(rightEdgeOf(*d, 1, 5400, "0,50"), 6200);
        // The second note: its delivery address, its own sheet.
        EXPECT_EQ(textAt(*d, 3, 5900, 2700), "QUAI 3");
        // Two clauses over three pages: the conditions close a note, they are not repeated on each
        // sheet.
        EXPECT_EQ(count(*d, "RESERVE DE PROPRIETE :"), 2);
        EXPECT_FALSE(d->contains("TOTAL"));
    }
    EXPECT_EQ(dump(bontrs, "strfacent") + dump(bontrs, "strfaclig"), before);
}

// The transfer note ends with its own conditions: the firm's legal line,
// the retention of title with late payment at one and a half times the
// legal rate, and the guarantee, at their places and inside what an office
// laser printer prints of the sheet.
TEST_F(SupplierPrints, TransferNoteFooterReadsItsOwnConditionsInsideThePrintableArea) {
    QSettings ini(shell::settingsFile(), QSettings::IniFormat);
    ini.setValue("VK_trsedt/legal", "SAS ZAREZOZ au capital de 150 000 € - RCS OSTRANE B 123 456 789 - APE 4531Z - TVA FR12123456789 - CCP 1234 56 X OSTRANE");
    // The form reads this setting through its own access to the file, so the value has to be
    // written out before the form is opened.
    ini.sync();
    addHeader(*bontrs, "000001", "000010", "12/03/2015", {{"fac_depd", "DEP049"}, {"fac_depa", "DEP072"}});
    addTransferLine("000001", 1);
    gl_uti = "49";
    const print::Document* d = run(handOffTo("VK_trsedt", "TRS", "000001", "000001", "EDT"));
    ASSERT_NE(d, nullptr);
    // One expected text with its place and weight. The x is the leftmost start accepted, while the
    // y has to match exactly.
    struct Row {
        double x, y;
        const char* text;
        bool bold;
    };
    const Row rows[] = {
        {100, 13900, "SAS ZAREZOZ au capital de 150 000 € - RCS OSTRANE B 123 456 789 - APE 4531Z - TVA FR12123456789 - CCP 1234 56 X OSTRANE", false},
        {100, 14400, "RESERVE DE PROPRIETE :", true},
        {1600, 14400, "   Les pièces faisant l'objet de cette facture ne deviendront propriété de l'acheteur qu'après le paiement intégral du prix "
                      "(loi 80335 du 12 mai 1980). En cas de contestation seul le tribunal d'OSTRANE sera", false},
        {100, 14550, "compétent. A compter du 1/7/1993, le taux d'intérêts de retard applicable après l'échéance inscrite sur la facture est égale à une fois "
                     "et demie le taux d'intérêt légal. Tous nos prix sont calculés en paiement comptant sauf stipulation", false},
        {100, 14700, "contraire de notre part.", false},
        {100, 15000, "GARANTIE :", true},
        {1000, 15000, "Toutes nos marchandises neuves ou échange standard sont couvertes pour une garantie de 12 mois contre tout défaut "
                      "de fabrication. Les marchandises endommagées par un usage non conforme ou par des dégats dus", false},
        {100, 15150, "au transport ne seront pas créditées ou toute intervention effectuée hors de nos ateliers annule la garantie, que ce soit par un professionnel ou un particulier.", false},
        {100, 15300, "Garantie limitée au remplacement ou à la réparation de la pièce défectueuse sans aucun frais, ni indemnité.", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // A text after a bold label starts where the label ends, at the latest.
        const print::TextOp* t = nullptr;
        // Accepts a start up to 400 to the right of the expected x. A clause listed at 1600 may
        // start anywhere from 1600 to 1999, since its start depends on how wide the bold label
        // before it comes out. The label at 100 on the same height stays outside that window, so
        // the two are not confused.
        for (const print::TextOp& o : d->textsOn(1))
            if (o.x >= r.x && o.x < r.x + 400 && o.y == r.y) t = &o;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text.toStdString(), r.text);
        EXPECT_EQ(t->bold, r.bold);
        EXPECT_EQ(t->fontName, "Times New Roman");
        EXPECT_EQ(t->color, QColor(0, 0, 128));
    }
    EXPECT_FALSE(d->contains("pénalités de retard applicables"));
    // Joining the offending texts and comparing with an empty string makes a failure show which
    // texts run off the sheet, not merely that some do.
    EXPECT_EQ(textsPastThePrintableArea(*d, 1).join(" | ").toStdString(), "");
    // The clauses stand apart from their labels: "RESERVE DE PROPRIETE :Les" read as one word.
    EXPECT_EQ(testing_support::textsRunTogether(*d, 1).join(" | ").toStdString(), "");
}

// Follows the preview from a number that does not exist to the last screen of a long note. The
// "Cmdsuite" button moves to the next screen and, when no lines are left, closes the form.
TEST_F(SupplierPrints, TransferNotePreviewOneScreenAtATimeAndEmptyFile) {
    // An empty file says the number is unknown and stops nothing.
    ui::Form* f = handOffTo("VK_trsedt", "TRS", "000001", "000001", "RED");
    // The form is still handed back after the message, which is what shows that an unknown number
    // does not abort the opening.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(messages().back().prompt, "Numéro  : 000001 inconnu");
    // The first form is removed completely, so the next hand-off starts from a fresh one instead
    // of reusing the state of the empty preview.
    ui::forms::unloadAll();
    processEvents();

    addHeader(*bontrs, "000001", "000010", "12/03/2015");
    // Thirty lines need two screens: 24 on the first and 6 on the second. A preview screen
    // therefore holds more than the 17 rows of a printed sheet. The numbered labels let the test
    // tell exactly where the cut falls.
    for (int i = 1; i <= 30; ++i) addTransferLine("000001", i, QString("LIGNE %1").arg(i));
    auto* form = static_cast<printing::PrintForm*>(handOffTo("VK_trsedt", "TRS", "000001", "000001", "RED"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visu->drawing().contains("BON TRANSFERT N° 000001"));
    EXPECT_TRUE(form->Visu->drawing().contains("LIGNE 24"));
    EXPECT_FALSE(form->Visu->drawing().contains("LIGNE 25"));
    form->Cmdsuite->click();
    processEvents();
    // The form has to be loaded still, as its drawing is read through the same pointer just below.
    ASSERT_TRUE(ui::forms::isLoaded("VK_trsedt"));
    EXPECT_TRUE(form->Visu->drawing().contains("LIGNE 30"));
    // Moving on replaces the drawing: the lines of the previous screen are gone, not scrolled up.
    EXPECT_FALSE(form->Visu->drawing().contains("LIGNE 24"));
    form->Cmdsuite->click();
    processEvents();
    // The second click finds nothing further to show and closes the form, so the pointer must not
    // be used from here on.
    EXPECT_FALSE(ui::forms::isLoaded("VK_trsedt"));
}

// ---------------------------------------------------------------- beverage supplier orders

TEST(SupplierOrderRules, PackingTextsAndRemainderLines) {
    // The packing letter decides which figures are used. "P" shows both layers and units per
    // layer, "C" drops the layers although 5 is given, and an unknown letter gives three empty
    // texts whatever the figures. A "P" without figures keeps its word alone, with no dangling
    // "de".
    struct Case {
        const char* packing;
        const char* layers;
        const char* perLayer;
        QStringList texts;
    } cases[] = {{"P", "5", "24", {"Palette", "de 5 couches", " de 24"}},
                 {"C", "5", "24", {"Couche", "", " de 24"}},
                 {"X", "5", "24", {"", "", ""}},
                 {"P", "", "", {"Palette", "", ""}}};
    for (const Case& c : cases) {
        SupplierOrderLine l;
        l.packing = c.packing;
        l.layers = c.layers;
        l.perLayer = c.perLayer;
        EXPECT_EQ(packingTexts(l), c.texts) << c.packing;
    }
    std::vector<SupplierOrderLine> lines(3);
    lines[0].remaining = 0;
    lines[1].remaining = 4;
    lines[2].remaining = -1;
    // With false the whole order is wanted and all three lines stay. With true the line with 0
    // remaining drops out, but the one with -1 stays: the test is for a remainder other than zero,
    // not for a positive one.
    EXPECT_EQ(printedOrderLines(lines, false).size(), 3u);
    EXPECT_EQ(printedOrderLines(lines, true).size(), 2u);
}

// Prints one order twice: the answer Yes gives the whole order, No gives what is still to be
// delivered. Of its 34 lines, 30 have nothing left, three have 4 left and the last has no
// quantities at all, so the two prints differ in length, title and columns.
TEST_F(SupplierPrints, BeverageSupplierOrderWholeAndRemainder) {
    // The name is stored with spaces around it on purpose; the print is expected to show it
    // trimmed.
    addHeader(*cdefou, "000001", "000007", "12/03/2015", {{"fac_nom", "  BOISSONS DU SUD "}, {"fac_cd1", "ZONE NORD"},
                                                         {"fac_frn", "OFFRE 12"}});
    for (int i = 1; i <= 33; ++i)
        testing_support::addRow(*cdefou, "strfaclig",
                                {{"fac_no", "000001"}, {"fac_lg", QString("%1").arg(i, 3, 10, QChar('0'))}, {"fac_art", "BIERE"},
                                 {"fac_lib", QString("LIGNE %1").arg(i)}, {"fac_qte", 10.0}, {"fac_cd", "P"}, {"fac_pal", 5.0},
                                 {"fac_cou", 24.0}, {"fac_qtec", 120.0}, {"fac_qtel", 6.0},
                                 // Lines 1 to 30 are delivered; a Null remainder counts as none.
                                 {"fac_qter", i <= 30 ? QVariant(0.0) : QVariant(4.0)}, {"fac_qtel", QVariant()}});
    testing_support::addRow(*cdefou, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "034"}, {"fac_art", "BIERE"},
                                                   {"fac_lib", "SANS RESTE"}, {"fac_qte", QVariant()}, {"fac_qter", QVariant()}});
    const QString before = dump(cdefou, "strfacent");
    const print::Document* d = run(handOffTo("GV_cdefrsedt", "CDF", "000001", "000001"), ui::vbYes);
    ASSERT_NE(d, nullptr);
    // 32 rows a page: the 33rd line starts page 2; the line without a quantity prints its label.
    EXPECT_EQ(d->pages, 2);
    EXPECT_EQ(textAt(*d, 1, 10000, 15300), "Page : 1");
    EXPECT_EQ(textAt(*d, 1, 700, 4900), "COMMANDE N° 000001 du 12/03/2015");
    EXPECT_EQ(textAt(*d, 1, 6500, 4900), "FOURNISSEUR N° 000007");
    EXPECT_EQ(textAt(*d, 1, 6500, 2800), "BOISSONS DU SUD");
    // The three packing texts come from the line's fields: "P" gives the word, fac_pal 5 the
    // layers and fac_cou 24 the units per layer. The last text keeps its leading space.
    EXPECT_EQ(textAt(*d, 1, 5550, 6400), "Palette");
    EXPECT_EQ(textAt(*d, 1, 6100, 6400), "de 5 couches");
    EXPECT_EQ(textAt(*d, 1, 7200, 6400), " de 24");
    EXPECT_EQ(rightEdgeOf(*d, 1, 6400, "120"), 9800);
    EXPECT_TRUE(d->contains("SANS RESTE"));
    // This heading belongs to the remainder print, so its absence shows that the answer Yes was
    // followed.
    EXPECT_FALSE(d->contains("Reste à"));

    d = run(handOffTo("GV_cdefrsedt", "CDF", "000001", "000001"), ui::vbNo);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pages, 1);
    EXPECT_EQ(textAt(*d, 1, 700, 4900), "RELIQUAT DE LA COMMANDE N° 000001 du 12/03/2015");
    EXPECT_TRUE(d->contains("Reste à"));
    EXPECT_EQ(count(*d, "LIGNE"), 3);
    // A Null remainder is taken as zero, so this line, printed on the whole order, is dropped
    // here.
    EXPECT_FALSE(d->contains("SANS RESTE"));
    EXPECT_EQ(rightEdgeOf(*d, 1, 6400, "4"), 11000);
    EXPECT_EQ(dump(cdefou, "strfacent"), before);
}

// ---------------------------------------------------------------- supplier-order print screen

TEST(SupplierPrintRules, ReimbursementCodes) {
    // The digits are split by length. Seven stay together; nine become seven and two; sixteen
    // become seven, seven and two, with spaces around the slashes. A code with a letter in it
    // takes the other label and is not split, and a blank one leaves the label with nothing after
    // it.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "LPP : 1234567"},
        {"123456789", "LPP : 1234567/89"},
        {"1234567890123456", "LPP : 1234567 / 8901234 / 56"},
        {"12A45", "Code TIPS : 12A45"},
        {"   ", "LPP : "},
    };
    for (const auto& [tip, text] : cases) EXPECT_EQ(printing::reimbursementText(tip), text) << tip;
}

// Checks the arithmetic without a form or a database. For "discount then early payment", 100 less
// 10 % is 90; 2 % of that 90 is 1.80, leaving 88.20; VAT at 20 % is 17.64 and the total 105.84.
// Taking both percentages from 100 would give 88 instead, so the order of the two matters. The
// total before discounts stays at 100 throughout.
TEST(SupplierPrintRules, WorkedTotals) {
    struct Case {
        const char* what;
        double base2, base1;
        double discount, early;
        double carriage, deposit;
        double ht, mes, tv1, tv2, tvp, ttc, toPay;
    } cases[] = {
        {"plain", 100, 0, 0, 0, 0, 0, 100, 0, 0, 20, 0, 120, 120},
        {"discount 2.5 %", 100, 0, 2.5, 0, 0, 0, 100, 0, 0, 19.5, 0, 117, 117},
        {"discount then early payment", 100, 0, 10, 2, 0, 0, 100, 1.8, 0, 17.64, 0, 105.84, 105.84},
        {"carriage cut to the cent", 100, 0, 0, 0, 10.05, 0, 100, 0, 0, 20, 2.01, 132.06, 132.06},
        {"two codes and a deposit", 100, 100, 0, 0, 0, 50, 200, 0, 5.5, 20, 0, 225.5, 175.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printing::SupplierTotalsInput in;
        // Bases and rates share one index, the VAT code: the amount in slot 2 is taxed at
        // rates[2], here 20, and the one in slot 1 at 5.5.
        in.bases[2] = Money::fromDouble(c.base2);
        in.bases[1] = Money::fromDouble(c.base1);
        in.rates = {0, 5.5, 20, 10};
        in.discount = c.discount;
        in.earlyPayment = c.early;
        in.carriage = Money::fromDouble(c.carriage);
        // A deposit lowers what is left to pay and not the total with tax: in the last case 225.50
        // stays the total and 175.50 is due.
        in.deposit = Money::fromDouble(c.deposit);
        const printing::SupplierTotals t = printing::supplierTotals(in);
        EXPECT_EQ(t.totalBeforeDiscounts, Money::fromDouble(c.ht));
        EXPECT_EQ(t.earlyPaymentAmount, Money::fromDouble(c.mes));
        EXPECT_EQ(t.vat[1], Money::fromDouble(c.tv1));
        EXPECT_EQ(t.vat[2], Money::fromDouble(c.tv2));
        EXPECT_EQ(t.carriageVat, Money::fromDouble(c.tvp));
        EXPECT_EQ(t.totalWithTax, Money::fromDouble(c.ttc));
        EXPECT_EQ(t.toPay, Money::fromDouble(c.toPay));
    }
    // A negative carriage goes down to the cent below.
    printing::SupplierTotalsInput in;
    // The rate of 19.6 is chosen because it leaves a fraction of a cent: 10.05 gives 1.9698, where
    // 20 % would give exactly 2.01 and hide the way the result is cut.
    in.rates = {0, 5.5, 19.6, 10};
    in.carriage = Money::fromDouble(-10.05);
    // The exact value is -1.9698. Cutting towards zero would give -1.96, so this pins the
    // direction for negative amounts.
    EXPECT_EQ(printing::supplierTotals(in).carriageVat, Money::fromDouble(-1.97));
    in.carriage = Money::fromDouble(10.05);
    // The same figure with a plus sign gives 1.96, where ordinary rounding would give 1.97.
    EXPECT_EQ(printing::supplierTotals(in).carriageVat, Money::fromDouble(1.96));
    // Counter-value: none in euros or without a rate.
    EXPECT_EQ(printing::euroCounterValue(Money(100), "FRF", 200000.0), Money(50));
    EXPECT_FALSE(printing::euroCounterValue(Money(100), "EUR", 200000.0));
    EXPECT_FALSE(printing::euroCounterValue(Money(100), "FRF", 0.0));
}

namespace {

// Adds what the supplier-order screen needs to the shared fixture: order headers in strcdee, their
// lines in strcdel, and a way to open the screen. The helpers take the database as an argument,
// because orders (cdefou) and return notes (bonfou) use the same tables.
class SupplierPrintScreen : public SupplierPrints {
protected:
    // Adds a header with workable defaults. A field given in extra replaces the default of the
    // same name, so a test states just what matters to it. fac_datc holds the empty input mask,
    // standing for a date that was not filled in.
    void addOrder(const db::DatabasePtr& d, const QString& no, const QString& supplier, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},          {"fac_lg", "ENT"},       {"fac_clt", supplier}, {"fac_nom", "BOISSONS DU SUD"},
                      {"fac_l1", "ZONE NORD"}, {"fac_datf", "12/03/2015"}, {"fac_mon", "EUR"},  {"fac_rglt", "02"},
                      {"fac_refc", "R12"},     {"fac_datc", "__/__/____"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
        testing_support::addRow(*d, "strcdee", v);
    }
    // The default line is consistent in itself: 2 at 50.00 make 100.00 before tax and 120.00 with
    // VAT code 2 at 20 %, and one of the two is still to come. A test that changes the quantity or
    // price has to adjust the amounts itself, as nothing is recalculated here.
    void addOrderLine(const db::DatabasePtr& d, const QString& no, int lg, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},    {"fac_lg", QString("%1").arg(lg, 3, 10, QChar('0'))},
                      {"fac_ref", "REF"}, {"fac_fref", "F1"}, {"fac_li1", QString("ARTICLE %1").arg(lg)},
                      {"fac_qte", 2.0},  {"fac_qrel", 1.0},  {"fac_px", 50.0}, {"fac_pv", 50.0},
                      {"fac_ht", 100.0}, {"fac_ttc", 120.0}, {"fac_tva", "2"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
        testing_support::addRow(*d, "strcdel", v);
    }
    XA_edtfou* open(const QString& kind, const QString& mode = "", const QString& first = "000000",
                    const QString& last = "000000") {
        // The globals are how the screen learns its document type, mode and range, so they are set
        // before it is shown. With the mode left empty the user chooses on screen; with "EDT" and
        // a range the tests go straight to the print button.
        gl_typ_doc = kind;
        gl_mode_edt = mode;
        gl_num_deb = first;
        gl_num_fin = last;
        // Gives null if what was shown is not this screen, which the callers assert on.
        return qobject_cast<XA_edtfou*>(ui::forms::show("XA_edtfou"));
    }
    // Reads one figure back from the stored header. A Null or a missing row reads as 0. The field
    // name goes into the SQL text because a column cannot be bound as a parameter; the number can,
    // and is.
    double total(const db::DatabasePtr& d, const char* field, const QString& no = "000001") {
        return d->scalar(QString("select ") + field + " from strcdee where fac_no = ?", {no}).toDouble();
    }
};

} // namespace

TEST_F(SupplierPrintScreen, SelectionChecks) {
    XA_edtfou* f = open("CDE");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Edition des commandes");
    EXPECT_EQ(f->Frame1->title(), "SELECTION DES COMMANDES FOURNISSEURS A EDITER");
    // One supplier asked for but no code typed.
    f->Option2[1]->setValue(true);
    f->cmdValide->click();
    EXPECT_EQ(messages().back().prompt, "saisir un N° Fournisseur");
    f->txtnumfou->setText("7");
    // Setting the text from code does not move the focus, so the handler is called directly. It
    // pads "7" to six digits, then looks up the supplier's name.
    f->txtnumfou_LostFocus();
    EXPECT_EQ(f->txtnumfou->Text(), "000007");
    EXPECT_EQ(f->txtnomfou->Caption(), "BOISSONS DU SUD");
    f->txtfirstfac->setText("12");
    // Leaving the first number copies it, padded, into the last one, so a single order needs one
    // entry.
    f->txtfirstfac_LostFocus();
    EXPECT_EQ(f->txtlastfac->Text(), "000012");
    // 5 is below the first number, 12, so the range is refused and the print button stays hidden.
    f->txtlastfac->setText("5");
    f->cmdValide->click();
    EXPECT_EQ(messages().back().prompt, "N° FIN > N° DEBUT ??? ");
    EXPECT_FALSE(f->cmdok->isVisibleTo(f));
    // Nothing in the range: said, nothing printed, the screen closes.
    f->txtlastfac->setText("20");
    f->cmdValide->click();
    // A valid range prepares the print with one copy by default.
    EXPECT_EQ(f->txtexpfa->Text(), "1");
    const size_t before = printer().documents().size();
    f->cmdok->click();
    processEvents();
    EXPECT_EQ(messages().back().prompt, "Aucune commande");
    // Either outcome counts as nothing printed: no document at all, or one opened and left without
    // a page.
    EXPECT_TRUE(printer().documents().size() == before || printer().last().pages == 0);
    EXPECT_FALSE(ui::forms::isLoaded("XA_edtfou"));

    XA_edtfou* r = open("BON");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Edition des bons de retours");
    // Return notes do not offer the choices in this frame, so the frame is hidden for them.
    EXPECT_FALSE(r->Frame3->isVisibleTo(r));
}

// Takes one order through the copy check, a complete print and a remainder print, and follows the
// totals stored in its header. The complete print writes them; the remainder print has to leave
// them alone.
TEST_F(SupplierPrintScreen, CompleteAndRemainderPrintsAndWriteBack) {
    addOrder(cdefou, "000001", "000007", {{"fac_rem", 10.0}, {"fac_esc", 2.0}, {"fac_port", 10.05}, {"fac_fco", "O"}});
    addOrderLine(cdefou, "000001", 1);
    // This line has another VAT code, so the discounts must be shared between two bases. Nothing
    // of it remains to be delivered.
    addOrderLine(cdefou, "000001", 2, {{"fac_tva", "1"}, {"fac_qrel", 0.0}, {"fac_tip", "123456789"}});
    // A comment row and a Null amount never stop the print.
    addOrderLine(cdefou, "000001", 3, {{"fac_qte", QVariant()}, {"fac_li1", "A LIVRER LE MATIN"}, {"fac_ref", "COM"}});
    addOrderLine(cdefou, "000001", 4, {{"fac_ht", QVariant()}, {"fac_ttc", QVariant()}, {"fac_tva", "3"}});
    XA_edtfou* f = open("CDE", "EDT", "000001", "000001");
    ASSERT_NE(f, nullptr);
    // No copy: refused, nothing printed, the screen stays.
    const size_t before = printer().documents().size();
    for (const char* wrong : {"0", "", "A", "-"}) {
        SCOPED_TRACE(wrong);
        f->txtexpfa->setText(wrong);
        f->cmdok->click();
        processEvents();
        EXPECT_EQ(lastMessage(), "Nombre d'exemplaires incorrect : de 1 à 9");
        EXPECT_EQ(printer().documents().size(), before);
        // The same screen is used for the next attempt, so it must have survived the refusal.
        ASSERT_TRUE(ui::forms::isLoaded("XA_edtfou"));
    }
    f->txtexpfa->setText("2");
    f->cmdok->click();
    processEvents();
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "XA_edtfou_CDE");
    EXPECT_EQ(d.pages, 2);   // two copies, one sheet each
    EXPECT_EQ(count(d, "COMMANDE N° 000001 du 12/03/2015"), 2);
    EXPECT_TRUE(d.contains("Référence Commande : R12"));
    EXPECT_TRUE(d.contains("LPP : 1234567/89"));
    EXPECT_TRUE(d.contains("A LIVRER LE MATIN"));
    EXPECT_TRUE(d.contains("REMISE/MONTANT HT : 10,00%"));
    EXPECT_TRUE(d.contains("ESCOMPTE : 2,00%"));
    EXPECT_TRUE(d.contains("Mode de Règlement : 30 jours fin de mois"));
    // The VAT table's rows stay above its bottom rule and the payment terms.
    const print::TextOp* franco = find(d, "FRANCO");
    const print::TextOp* terms = find(d, "Mode de Règlement : ");
    ASSERT_TRUE(franco && terms);
    // Heights grow down the sheet, so a smaller y means higher up.
    EXPECT_LT(franco->y, terms->y);
    // Code 2: 100 less 10 % less 2 % = 88.20, VAT 17.64; code 1: 88.20, VAT 4.85;
    // carriage 10.05, VAT 2.01 (cut); fac_ht before the discounts.
    EXPECT_NEAR(total(cdefou, "fac_ht"), 200, 1e-9);
    EXPECT_NEAR(total(cdefou, "fac_tv2"), 17.64, 1e-9);
    EXPECT_NEAR(total(cdefou, "fac_tv1"), 4.85, 1e-9);
    EXPECT_NEAR(total(cdefou, "fac_tvp"), 2.01, 1e-9);
    // The early-payment discount is 2 % of each base after its 10 % discount: 1.80 on 90 for code
    // 2 and 1.80 for code 1, together 3.60.
    EXPECT_NEAR(total(cdefou, "fac_mes"), 3.6, 1e-9);
    // The sum is 210.95: both discounted bases with their VAT, then the carriage with its own. The
    // line with Null amounts adds nothing.
    EXPECT_NEAR(total(cdefou, "fac_ttc"), 88.2 + 17.64 + 88.2 + 4.85 + 10.05 + 2.01, 1e-9);

    // A remainder print shows what is left and writes nothing over the totals.
    f = open("CDE", "EDT", "000001", "000001");
    ASSERT_NE(f, nullptr);
    f->Option1[1]->setValue(true);
    f->cmdok->click();
    processEvents();
    const print::Document& r = printer().last();
    savePdfIfAsked(r, "XA_edtfou_CDE_reliquat");
    // The title ends with the day of printing, so the comparison stops just before it.
    EXPECT_TRUE(r.contains("RELIQUAT COMMANDE N° 000001 du 12/03/2015 (édition du : "));
    // The quantities left differ from those ordered, so a write-back from this print would have
    // moved the total away from 200.
    EXPECT_NEAR(total(cdefou, "fac_ht"), 200, 1e-9);
}

TEST_F(SupplierPrintScreen, LongOrdersCarryTheirAmountOverAndReturnNotesGroupItems) {
    // A foreign currency whose rate is 0 has no euro counter-value, which the missing "Soit :"
    // confirms further down.
    addOrder(cdefou, "000001", "000007", {{"fac_mon", "FRF"}, {"fac_eur", 0.0}});
    // At eight lines a page, 22 lines make pages of 8, 8 and 6, which gives two breaks to carry an
    // amount over.
    for (int i = 1; i <= 22; ++i) addOrderLine(cdefou, "000001", i);
    XA_edtfou* f = open("CDE", "EDT", "000001", "000001");
    ASSERT_NE(f, nullptr);
    f->cmdok->click();
    processEvents();
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "XA_edtfou_long");
    EXPECT_EQ(d.pages, 3);   // eight lines of two rows a page
    const print::TextOp* report = find(d, "Report : ");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->page, 1);
    EXPECT_TRUE(report->text.endsWith(" FRF"));
    // The amount carried over is that of the lines printed before the break.
    QStringList reports;
    for (const print::TextOp& t : d.texts)
        if (t.text.startsWith("Report : ")) reports << QString::number(t.page) + ":" + t.text;
    // Lines of 100.00 make 800.00 after the first eight and 1600.00 after sixteen: the figure is a
    // running total, not that of the page. The last page has no break after it and so carries
    // nothing.
    EXPECT_EQ(reports, QStringList({"1:Report : 800,00 FRF", "2:Report : 1600,00 FRF"}));
    EXPECT_FALSE(d.contains("Soit :"));   // a currency without its rate

    // Three returned items of one kind print as one line of three.
    addOrder(bonfou, "000001", "000007");
    for (int i = 1; i <= 3; ++i)
        addOrderLine(bonfou, "000001", i, {{"fac_fref", ""}, {"fac_imm", QString("SN%1").arg(i)}, {"fac_id1", "A"},
                                           {"fac_id2", "B"}, {"fac_ste", "C"}});
    f = open("BON", "EDT", "000001", "000001");
    ASSERT_NE(f, nullptr);
    f->cmdok->click();
    processEvents();
    const print::Document& b = printer().last();
    savePdfIfAsked(b, "XA_edtfou_BON");
    EXPECT_TRUE(b.contains("BON RETOUR N° 000001 du 12/03/2015"));
    // The three lines share their reference and the fac_id1, fac_id2 and fac_ste values, while
    // their labels and fac_imm differ. One printed label shows that those differences do not keep
    // them apart.
    EXPECT_EQ(count(b, "ARTICLE"), 1);
    EXPECT_TRUE(b.contains("300,00"));
    EXPECT_FALSE(b.contains("Mode de Règlement : "));
    // Grouping affects the paper, not the sums: the stored total is still three times 120.00.
    EXPECT_NEAR(total(bonfou, "fac_ttc"), 360, 1e-9);
}

// A unit price with more than two decimals prints them, up to the four a
// line keeps, as the document forms print theirs; a two-decimal price, and
// the remainder print, as before.
TEST_F(SupplierPrintScreen, UnitPricesPrintTheDecimalsTheyHold) {
    addOrder(cdefou, "000001", "000007");
    // The prices cover three and four decimals, then two cases with one decimal, which are filled
    // up to two: 12.5 prints as "12,50".
    const std::pair<double, const char*> prices[] = {{0.125, "0,125"}, {1.2345, "1,2345"}, {12.5, "12,50"}, {0.5, "0,50"}};
    int lg = 0;
    for (const auto& [px, text] : prices)
        addOrderLine(cdefou, "000001", ++lg, {{"fac_px", px}, {"fac_pv", px}, {"fac_qte", 8.0}, {"fac_ht", px * 8}});
    for (const bool remainder : {false, true}) {
        SCOPED_TRACE(remainder ? "reliquat" : "complete");
        XA_edtfou* f = open("CDE", "EDT", "000001", "000001");
        ASSERT_NE(f, nullptr);
        if (remainder) f->Option1[1]->setValue(true);
        f->cmdok->click();
        processEvents();
        const print::Document& d = printer().last();
        QStringList prices, amounts;
        for (const print::TextOp& t : d.texts) {
            if (t.page != 1 || !t.text.contains(QLatin1Char(','))) continue;   // the figures, not the heads
            // Columns are recognised by their exact x, 8800 for the unit price and 10300 for the
            // amount, so moving a column on the form means changing these figures too.
            if (t.x == 8800) prices << t.text;
            if (t.x == 10300) amounts << t.text;
        }
        // The list also fixes the order of the lines, and holds for both passes: the remainder
        // print shows the same decimals.
        EXPECT_EQ(prices, QStringList({"0,125", "1,2345", "12,50", "0,50"}));
        // 8 × 0,125 beside its price; the remainder prints one of each.
        if (!remainder) { EXPECT_EQ(amounts.value(0), "1,00"); }
    }
}

// A comment row holds only the rows without a quantity: an ordered article
// that follows it under the same reference prints on its own line, with its
// amount, and counts in the totals.
TEST_F(SupplierPrintScreen, ArticlesAfterACommentOfTheirReferencePrintWithTheirAmounts) {
    addOrder(cdefou, "000001", "000007");
    // A quantity of 0 makes this row a comment. The three rows keep the default reference "REF",
    // which is what could wrongly draw the two articles into it.
    addOrderLine(cdefou, "000001", 1, {{"fac_qte", 0.0}, {"fac_li1", "VOIR NOTICE"}, {"fac_ht", 0.0}, {"fac_ttc", 0.0}});
    addOrderLine(cdefou, "000001", 2, {{"fac_li1", "POMPE"}, {"fac_qte", 2.0}, {"fac_ht", 100.0}, {"fac_ttc", 120.0}});
    addOrderLine(cdefou, "000001", 3, {{"fac_li1", "JOINT"}, {"fac_qte", 4.0}, {"fac_px", 10.0}, {"fac_ht", 40.0}, {"fac_ttc", 48.0}});
    XA_edtfou* f = open("CDE", "EDT", "000001", "000001");
    ASSERT_NE(f, nullptr);
    f->cmdok->click();
    processEvents();
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "XA_edtfou_comment");
    QStringList amounts;
    for (const print::TextOp& t : d.texts)
        if (t.x == 10300 && t.text.contains(QLatin1Char(','))) amounts << t.text;
    EXPECT_TRUE(d.contains("VOIR NOTICE"));
    EXPECT_TRUE(d.contains("POMPE"));
    EXPECT_TRUE(d.contains("JOINT"));
    // Two amounts for three rows: the comment prints its text without a figure, and the articles
    // are neither merged nor left out.
    EXPECT_EQ(amounts, QStringList({"100,00", "40,00"}));
    EXPECT_NEAR(total(cdefou, "fac_ht"), 140, 1e-9);
    // 120.00 and 48.00, the tax-inclusive amounts of the two articles, with no discount or
    // carriage to change them.
    EXPECT_NEAR(total(cdefou, "fac_ttc"), 168, 1e-9);
}

// A trafic.mdb without the rate of a line's VAT code (a new data folder's is
// empty): the line is taxed at the firm's own rate for that code, not at the
// standard rate.
TEST_F(SupplierPrintScreen, ACodeWithoutItsRateInTheSupplierFileTakesTheFirmsRate) {
    // Only code 1 loses its rate, so code 2 serves as the control. The firm's own file is set to
    // 5.5 for code 1, a value that cannot be mistaken for the standard 20. Both changes come
    // before the screen is opened.
    trafic->execute("delete from strparfac where par1_cde = '1'");
    zendaro->execute("update strparfac set par1_tx = 5.5 where par1_cde = '1'");
    addOrder(bonfou, "000001", "000007");
    addOrderLine(bonfou, "000001", 1, {{"fac_tva", "1"}, {"fac_ht", 100.0}, {"fac_ttc", 105.5}});
    addOrderLine(bonfou, "000001", 2, {{"fac_tva", "2"}, {"fac_ht", 10.0}, {"fac_ttc", 12.0}});
    XA_edtfou* f = open("BON", "EDT", "000001", "000001");
    ASSERT_NE(f, nullptr);
    f->cmdok->click();
    processEvents();
    EXPECT_TRUE(printer().last().contains("5,50"));
    // On a base of 100, the standard rate would give 20 here instead of 5.50.
    EXPECT_NEAR(total(bonfou, "fac_tv1"), 5.5, 1e-9);
    EXPECT_NEAR(total(bonfou, "fac_tv2"), 2, 1e-9);
    // The bases of 100 and 10 plus VAT of 5.50 and 2.00 make 117.50.
    EXPECT_NEAR(total(bonfou, "fac_ttc"), 117.5, 1e-9);
}
