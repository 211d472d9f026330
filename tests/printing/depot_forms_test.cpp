// The multi-depot print forms: head office (49), depot 72, site 45 and the
// general form. Figures printed and written back, copies, headers per depot,
// page breaks, bills and the questions, driven through the forms' buttons.
#include "printing/VK_facedt.h"
#include "printing/depot_form.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "shell/secrets.h"
#include "support/fixture.h"

#include <QSettings>
#include <algorithm>

using namespace print_testdata;
using printing::DepotPolicy;

namespace {

// The four forms that share the ruled frame starting at 4700. VK_facedt49b is left out because it
// prints without a frame and has its own tests at the end, so a form added here must satisfy the
// frame, margin and printable-area checks as well as the totals.
const char* const kDepotForms[] = {"VK_facedt49", "VK_facedt72", "VK_facedt45", "VK_facedt"};

// Each test seeds rows in the data files, hands a form a range of document numbers, then reads
// back both what the printer recorded and what the form wrote to the files. Tests that loop over
// forms or cases call clear() first, so that one pass does not read the documents of the one
// before.
class DepotForms : public PrintFormFixture {
protected:
    // The base SetUp must run first, since the parameter rows below go into the zendaro database
    // it provides. Depot 49 is the starting workstation for every test; those that need another
    // set gl_uti themselves before they print.
    void SetUp() override {
        PrintFormFixture::SetUp();
        setEdition("VK");
        gl_uti = "49";
        bonliv = db::Database::open(dataDir() + "bonliv.mdb");
        commande = db::Database::open(dataDir() + "commande.mdb");
        historic = db::Database::open(dataDir() + "historic.mdb");
        // These two rows supply labels for codes the tests put in headers: payment code 60 is one
        // of the bill codes, and representative R1 is what turns into "servi par MARTIN" on the
        // page.
        testing_support::addRow(*zendaro, "strparrgt", {{"cde_rglt", "60"}, {"lib_rglt", "LCR 60"}});
        testing_support::addRow(*zendaro, "strparrep", {{"rep_cod", "R1"}, {"rep_nom", "MARTIN"}});
    }
    // The forms go before the base TearDown, while the fixture they were opened under still
    // stands. gl_uti is a global, so a depot left in it would decide copies and bills in the next
    // test.
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        gl_uti.clear();
        PrintFormFixture::TearDown();
    }
    // Any kind other than BLV and CDE falls through to the sales file, FAC and FBL among them. DEV
    // and the archive have no entry: the tests that use them open or name their database directly.
    db::DatabasePtr fileOf(const QString& kind) {
        if (kind == "BLV") return bonliv;
        if (kind == "CDE") return commande;
        return vente;
    }
    // Empties headers, lines and bills in the four document files. The zendaro tables are not
    // touched, so a customer's clt_exem or an added customer lasts through all the cases of a
    // test; devis.mdb is not in the list either.
    void clear() {
        for (const db::DatabasePtr& d : {vente, bonliv, commande, historic})
            for (const char* t : {"strfacent", "strfaclig", "strtraite"}) d->execute(QString("delete from ") + t);
    }
    // The form handed the range, then "&Edition"; every further question answered `reply`.
    const print::Document& print(const QString& form, const QString& kind, const QString& first, const QString& last,
                                 const QString& mode = "EDT", int reply = ui::vbNo) {
        // Taken before the form is opened because a kind of "FBL" prints during the hand-off
        // itself. The check below then holds for both paths: one call adds exactly one document,
        // however many copies or pages that document has.
        const size_t before = printer().documents().size();
        ui::Form* f = handOffTo(form, kind, first, last, mode);
        EXPECT_NE(f, nullptr);
        // The replies are set up before the click, because the questions come up while the click
        // is being handled and the test has no chance to step in. Twelve is more than the runs
        // here ask.
        for (int i = 0; i < 12; ++i) answer({reply});
        // EXPECT_NE does not stop the function, so the pointer is tested again before use. The
        // kind "FBL" has already printed, and a click would add a second document; the mode "FBL"
        // with kind FAC still needs the click.
        if (f && kind != "FBL") static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        EXPECT_EQ(printer().documents().size(), before + 1) << form.toStdString();
        savePdf(form + "_" + kind + "_" + first);
        // This refers to the document the printer holds and is not a copy. The tests finish with
        // one document before they print the next, and new ones should do the same.
        return printer().last();
    }
    // The emptiness test comes first so that last() is not asked for a document when a form has
    // printed nothing.
    void savePdf(const QString& name) {
        if (!printer().documents().empty()) savePdfIfAsked(printer().last(), name);
    }
    // Matches on the start of a text, so "FACTURE N° " finds a title whatever its number and date.
    // Three copies of an invoice therefore count 3.
    static int count(const print::Document& d, const QString& text) { return countStarting(d, text); }
    static const print::TextOp* find(const print::Document& d, const QString& text) { return firstStarting(d, text); }
    // Counts over all messages since the start of the test, not since the last print, so expected
    // values build up from one print to the next. The prompt must match exactly, trailing spaces
    // included.
    int shown(const QString& prompt) const {
        return int(std::count_if(messages().begin(), messages().end(), [&](const ui::ShownMessage& m) { return m.prompt == prompt; }));
    }
    // A missing row or a null column reads as 0 here. Where a test must tell "never written" from
    // a zero, it looks at isNull on the scalar itself, or seeds a value such as 7 or 9 and checks
    // that it survives.
    double field(const db::DatabasePtr& d, const QString& no, const char* name) {
        return d->scalar(QString("select ") + name + " from strfacent where fac_no = ?", {no}).toDouble();
    }
    db::DatabasePtr bonliv, commande, historic;
};

} // namespace

// ---------------------------------------------------------------- rules

TEST(DepotRules, CopiesByRuleKindModeAndCount) {
    using C = DepotPolicy::Copies;
    using documents::Kind;
    // CustomerCount prints one copy plus the customer's extra on an invoice: 2 gives 3, 1.5 gives
    // 2, -3 is held at 1 and 1e12 at 100. A delivery note gets 2 whatever the extra, and a "RED"
    // re-print gets 1 under all three rules. ByMode adds the extra in "FBL" (4 gives 5) and prints
    // 3 in "EDT"; ThreeUnlessReprint ignores the extra.
    struct Case {
        C rule;
        Kind kind;
        const char* mode;
        std::optional<double> extra;
        int copies;
    } cases[] = {
        {C::CustomerCount, Kind::FAC, "EDT", 2.0, 3},      {C::CustomerCount, Kind::FAC, "EDT", std::nullopt, 1},
        {C::CustomerCount, Kind::BLV, "EDT", 5.0, 2},      {C::CustomerCount, Kind::FAC, "RED", 5.0, 1},
        {C::CustomerCount, Kind::BLV, "RED", 5.0, 1},      {C::CustomerCount, Kind::FAC, "EDT", -3.0, 1},
        {C::CustomerCount, Kind::FAC, "EDT", 1.5, 2},      {C::CustomerCount, Kind::FAC, "EDT", 1e12, 100},
        {C::ThreeUnlessReprint, Kind::FAC, "EDT", 0.0, 3}, {C::ThreeUnlessReprint, Kind::BLV, "FBL", 7.0, 3},
        {C::ThreeUnlessReprint, Kind::FAC, "RED", 7.0, 1}, {C::ByMode, Kind::FAC, "RED", 4.0, 1},
        {C::ByMode, Kind::FAC, "FBL", 4.0, 5},             {C::ByMode, Kind::FAC, "FBL", std::nullopt, 1},
        {C::ByMode, Kind::DEV, "EDT", 0.0, 3},             {C::ByMode, Kind::FAC, "FBL", -0.5, 1},
    };
    for (const Case& c : cases) {
        // Kind and mode identify the row in a failure message, since the loop reports the same
        // source line for every case.
        SCOPED_TRACE(documents::kindCode(c.kind).toStdString() + " " + c.mode);
        EXPECT_EQ(printing::depotCopies(c.rule, c.kind, c.mode, c.extra), c.copies);
    }
}

// The reference column takes ten characters a row, which decides where a long reference is cut;
// the second half fixes which customers get a delivery note without prices.
TEST(DepotRules, ReferenceSplitAndSisterFirm) {
    // Up to ten characters stay whole, even with a slash inside ("ABC/XYZ"). A longer one is cut
    // after its slash, which stays on the first row: "ABCDEFGH/XYZ" gives "ABCDEFGH/" and "XYZ".
    // Without a slash, or when the slash is the eleventh character and would not fit, the cut
    // falls at ten.
    const std::pair<const char*, QStringList> splits[] = {
        {"ABC/XYZ", {"ABC/XYZ"}},
        {"ABCDEFGH/XYZ", {"ABCDEFGH/", "XYZ"}},
        {"ABCDEFGHIJKL", {"ABCDEFGHIJ", "KL"}},
        {"ABCDEFGHIJ/", {"ABCDEFGHIJ", "/"}},
        {"1234567890", {"1234567890"}},
    };
    for (const auto& [in, out] : splits) EXPECT_EQ(printing::splitReference(in), out) << in;
    // The name is compared without regard to case, outer spaces or doubled inner ones, because it
    // is typed by hand in the address. The kind matters as much as the name: the same firm on an
    // invoice is an ordinary customer.
    EXPECT_TRUE(printing::isSisterFirm(documents::Kind::BLV, "TELMOR FRANCE"));
    EXPECT_TRUE(printing::isSisterFirm(documents::Kind::BLV, " Telmor  France "));
    EXPECT_FALSE(printing::isSisterFirm(documents::Kind::FAC, "TELMOR FRANCE"));
    EXPECT_FALSE(printing::isSisterFirm(documents::Kind::BLV, QString()));
}

// The rate is held as a whole number, 655957 standing for 6,55957 francs to the euro. From euros
// it multiplies, 100 × 6,55957 = 655,957, printed 655,96; from francs it divides, 100 / 6,55957 =
// 15,2449, printed 15,24.
TEST(DepotRules, CounterValueBothWays) {
    const auto eur = printing::counterValue(vb::Money::fromDouble(100), "EUR", 655957);
    ASSERT_TRUE(eur);
    EXPECT_EQ(printing::figure(eur->amount), "655,96");
    EXPECT_EQ(eur->suffix, " FRF");
    const auto frf = printing::counterValue(vb::Money::fromDouble(100), "FRF", 655957);
    ASSERT_TRUE(frf);
    EXPECT_EQ(printing::figure(frf->amount), "15,24");
    EXPECT_EQ(frf->suffix, " Euros");
    // Without a rate there is nothing to divide by, so the result is empty rather than zero.
    // Callers have to test it before reading the amount.
    EXPECT_FALSE(printing::counterValue(vb::Money::fromDouble(100), "FRF", 0));
}

// The other currency is the value of the net as printed, to the cent: a net
// left with its discounted base's fraction (80,2445, printed 80,24) is worth
// 80,24 × 6,55957 = 526,34 FRF, not the 526,37 of its fraction.
TEST(DepotRules, CounterValueOfTheNetAsPrinted) {
    // The first two rows must agree, since both nets print as 80,24. The negative row checks that
    // a credit rounds to the same cents as the matching debit, and the last one that the rule also
    // holds when dividing.
    const struct {
        double toPay;
        const char* currency;
        const char* printed;
    } cases[] = {
        {80.2445, "EUR", "526,34"},
        {80.24, "EUR", "526,34"},
        {-80.2445, "EUR", "-526,34"},
        {100.0049, "FRF", "15,24"},   // printed 100,00 FRF: 15,24, not the 15,25 of 100,0049
    };
    for (const auto& c : cases) {
        const auto v = printing::counterValue(vb::Money::fromDouble(c.toPay), c.currency, 655957);
        ASSERT_TRUE(v) << c.toPay;
        EXPECT_EQ(printing::figure(v->amount), c.printed) << c.toPay << " " << c.currency;
    }
}

// The arguments are the form's policy, the document kind, the workstation's depot and the
// re-print's "O"/"N" option. Orders, delivery notes and quotes give no bill even under Always with
// "O". The option counts under ByOption, where "N" refuses the bill; Always writes one in spite of
// it.
TEST(DepotRules, BillsByPolicyKindAndDepot) {
    using B = DepotPolicy::Bills;
    using documents::Kind;
    EXPECT_TRUE(printing::depotWritesBills(B::Always, Kind::FAC, "72", "N"));
    for (Kind kind : {Kind::CDE, Kind::BLV, Kind::DEV}) EXPECT_FALSE(printing::depotWritesBills(B::Always, kind, "49", "O"));
    EXPECT_FALSE(printing::depotWritesBills(B::NotAtDepot72, Kind::FAC, "72", "O"));
    EXPECT_TRUE(printing::depotWritesBills(B::NotAtDepot72, Kind::FAC, "49", "O"));
    EXPECT_FALSE(printing::depotWritesBills(B::NotAtSite45, Kind::FAC, "45", "O"));
    EXPECT_TRUE(printing::depotWritesBills(B::ByOption, Kind::FAC, "49", "O"));
    EXPECT_FALSE(printing::depotWritesBills(B::ByOption, Kind::FAC, "49", "N"));
}

// ---------------------------------------------------------------- figures

// Each form prints and writes back the same figures; the line-based discount
// comes off the base it came from on the forms that take it.
TEST_F(DepotForms, WorkedTotalsOfEveryDepot) {
    // The first case, traced: 100 less 10 % is 90, 2 % of 90 is 1,80 (fac_mes), leaving 88,20; VAT
    // at 20 % is 17,64 and the total 105,84. The two dates straddle the change of rate from 19,6 %
    // to 20 %. Carriage of 10 carries its own VAT of 2 in fac_tvp, so 100 + 20 + 12 = 132, while
    // exempt carriage adds just its 5.
    struct Case {
        const char* what;
        const char* date;
        QVariantMap header;
        double remf;       // line-based discount of the code-2 line
        QStringList printed;
        double ht, tv2, tvp, mes, ttc;
        bool lineDiscount = false;   // only on the forms that take it
    } cases[] = {
        {"10 % then 2 %", "12/03/2015", {{"fac_rem", 10.0}, {"fac_esc", 2.0}}, 0, {"100,00", "88,20", "17,64", "10,00"},
         88.2, 17.64, 0, 1.8, 105.84},
        {"last day of 2013", "31/12/2013", {}, 0, {"19,60", "119,60"}, 100, 19.6, 0, 0, 119.6},
        {"first day of 2014", "01/01/2014", {}, 0, {"20,00", "120,00"}, 100, 20, 0, 0, 120},
        {"carriage at code 2", "12/03/2015", {{"fac_port", 10.0}}, 0, {"PORT", "12,00"}, 100, 20, 2, 0, 132},
        {"exempt carriage", "12/03/2015", {{"fac_exo", 5.0}}, 0, {"PORT EXO", "125,00"}, 100, 20, 0, 0, 125},
        {"deposit equal to the total", "12/03/2015", {{"fac_acpt", 120.0}, {"fac_rglt", "05"}}, 0, {"ACOMPTE", "0,00"},
         100, 20, 0, 0, 120},
        {"line discount off its base", "12/03/2015", {}, 10, {"REMISE SUR FACTURE :", "90,00", "108,00"}, 90, 18, 0, 0,
         108, true},
    };
    for (const char* form : kDepotForms) {
        // The forms of depot 72 and site 45 take no line-based discount, so the same document must
        // come out there at 100, 20 and 120 instead of 90, 18 and 108.
        const bool takesLineDiscount = QString(form) == "VK_facedt49" || QString(form) == "VK_facedt";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form) + " " + c.what);
            clear();
            addHeader(*vente, "000001", "000010", c.date, c.header);
            addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2", {{"fac_remf", c.remf}});
            const print::Document& d = print(form, "FAC", "000001", "000001", "RED");
            ASSERT_GE(d.pages, 1);
            // False just for the line-discount case on a form that does not take it; every other
            // case expects the same figures from all four forms.
            const bool applied = !c.lineDiscount || takesLineDiscount;
            if (applied) {
                for (const QString& f : c.printed) EXPECT_TRUE(d.contains(f)) << f.toStdString();
            }
            // The header columns are read back after the print, because the forms store the totals
            // they worked out. The tolerance allows for binary fractions; it is far below a cent,
            // so an unrounded figure would still fail.
            EXPECT_NEAR(field(vente, "000001", "fac_ht"), applied ? c.ht : 100, 1e-9);
            EXPECT_NEAR(field(vente, "000001", "fac_tv2"), applied ? c.tv2 : 20, 1e-9);
            EXPECT_NEAR(field(vente, "000001", "fac_tvp"), c.tvp, 1e-9);
            EXPECT_NEAR(field(vente, "000001", "fac_mes"), c.mes, 1e-9);
            EXPECT_NEAR(field(vente, "000001", "fac_ttc"), applied ? c.ttc : 120, 1e-9);
            // No case may leave a bill. The deposit case is the telling one: it is paid by code
            // 05, which normally writes one, but a deposit of 120 on a total of 120 leaves nothing
            // to draw.
            EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);
            // A form that does not take the discount must not print its label either, or the page
            // would announce a reduction that its totals do not contain.
            if (!applied) { EXPECT_FALSE(d.contains("REMISE SUR FACTURE :")); }
        }
    }
}

// A document discount and line discounts on one document: the document's
// discount is taken off every base, the lines' own discounts are not taken
// again on top of it.
TEST_F(DepotForms, ADocumentDiscountReplacesTheLineDiscounts) {
    // The two forms that take line discounts are the ones where both kinds could be applied
    // together. With 5 % off each base, 100 becomes 95 and 50 becomes 47,50, so the net is 142,50;
    // VAT is 19,00 on the first and 2,6125, rounded to 2,61, on the second, for a total of 164,11.
    for (const char* form : {"VK_facedt49", "VK_facedt"}) {
        SCOPED_TRACE(form);
        clear();
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rem", 5.0}});
        addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2", {{"fac_remf", 10.0}});
        addLine(*vente, "000001", "002", "JOINT", 2, 25, 50, "1", {{"fac_remf", 20.0}});
        const print::Document& d = print(form, "FAC", "000001", "000001", "RED");
        // A single discount row shows that the lines' own discounts were not printed as a second
        // one.
        EXPECT_EQ(countStarting(d, "REMISE SUR FACTURE :"), 1);
        EXPECT_NEAR(field(vente, "000001", "fac_ht"), 142.5, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_tv2"), 19, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_tv1"), 2.61, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_ttc"), 164.11, 1e-9);
    }
}

// Checks that the counter-value reaches the page from the header's currency and rate. The line has
// VAT code 0, so the net to pay is exactly the 100 from which the expected texts are worked out.
TEST_F(DepotForms, CounterValueIsPrintedBesideTheNetToPay) {
    struct Case {
        const char* currency;
        const char* text;
    } cases[] = {{"EUR", "655,96 FRF"}, {"FRF", "15,24 Euros"}};
    for (const Case& c : cases) {
        clear();
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_sai", c.currency}, {"fac_eur", 655957.0}});
        addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "0");
        const print::Document& d = print("VK_facedt49", "FAC", "000001", "000001", "RED");
        const auto t = std::find_if(d.texts.begin(), d.texts.end(),
                                    [&](const print::TextOp& o) { return o.text.trimmed() == c.text; });
        ASSERT_NE(t, d.texts.end()) << c.text;
        // 13000 is the height of the net-to-pay row; a counter-value at another height would no
        // longer be read with the net it converts.
        EXPECT_DOUBLE_EQ(t->y, 13000);
    }
    // A document in another currency without a rate shows no counter-value and prints.
    clear();
    // A zero rate must suppress the text altogether, not print a zero. The check on the totals'
    // label then shows that the document went on past that point.
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_sai", "FRF"}, {"fac_eur", 0.0}});
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "0");
    const print::Document& d = print("VK_facedt49", "FAC", "000001", "000001", "RED");
    EXPECT_EQ(find(d, "0,00 Euros"), nullptr);
    EXPECT_TRUE(d.contains("TOTAL HORS TAXES :"));
}

// ---------------------------------------------------------------- bills

TEST_F(DepotForms, BillCodesAndRemittedBills) {
    // The codes sit on both sides of each edge of two ranges, 04 to 24 and 60 to 74. They are the
    // cases that move if a comparison changes from inclusive to exclusive.
    struct Case {
        const char* code;
        bool bill;
    } codes[] = {{"03", false}, {"04", true}, {"24", true}, {"25", false},
                 {"59", false}, {"60", true}, {"74", true}, {"75", false}};
    for (const Case& c : codes) {
        // An empty trt_cpt here means that no bill row is seeded at all; "A" stands for a bill
        // already remitted and "N" for one still open. The seeded amount of 1 differs from the
        // invoice's 120, so a rewrite shows in the amount.
        for (const char* cpt : {"", "A", "N"}) {
            SCOPED_TRACE(std::string(c.code) + " trt_cpt " + cpt);
            clear();
            addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", c.code}});
            addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
            if (*cpt)
                testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_ttc", 1.0}, {"trt_edit", "O"},
                                                              {"trt_cpt", cpt}});
            print("VK_facedt49", "FAC", "000001", "000001", "RED", ui::vbYes);
            // With no row the amount reads as 0 and the marks as an empty string, which is how the
            // checks below recognise a bill that was not written or was deleted.
            const double ttc = vente->scalar("select trt_ttc from strtraite where trt_fact = '000001'").toDouble();
            const QString marks = vente->scalar("select trt_edit || '/' || trt_cpt from strtraite where trt_fact = '000001'").toString();
            // A new bill is due to print and to post.
            if (!*cpt) { EXPECT_EQ(ttc, c.bill ? 120 : 0); }
            if (!*cpt && c.bill) { EXPECT_EQ(marks, "N/N"); }
            // A remitted bill is never touched; an unremitted one is
            // regenerated on Yes and due to print again, or, when the
            // invoice is no longer paid by bill, deleted on Yes.
            if (QString(cpt) == "A") {
                // The 1 is the seeded amount. It must survive for all the codes, whether the
                // invoice is paid by bill or not, and even though every question is answered Yes.
                EXPECT_EQ(ttc, 1);
                EXPECT_EQ(marks, "O/A");
            }
            if (QString(cpt) == "N") {
                EXPECT_EQ(ttc, c.bill ? 120 : 0);
                // The seeded mark was "O", printed. Finding "N/N" therefore proves that the row
                // was rewritten, and an empty string that it was removed.
                EXPECT_EQ(marks, c.bill ? "N/N" : "");
            }
        }
    }
}

// The question belongs to the document and not to the copy: asked inside the loop over copies, it
// would come up three times here.
TEST_F(DepotForms, RegenerateQuestionIsAskedOncePerDocument) {
    // Two extra copies on top of the first make three in mode "EDT", which is what the count of
    // titles checks below.
    zendaro->execute("update strclient set clt_exem = 2 where clt_cod = '000010'");
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    // The bill holds the invoice's amount already: only the rewriting
    // itself puts back the due date and the marks.
    testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_ttc", 120.0}, {"trt_edit", "N"}, {"trt_cpt", "N"},
                                                  {"trt_ech", "30/04/2015"}});
    // Marks, due date and amount in one string, so that a single comparison catches a rewrite that
    // restores some of them and forgets another.
    const auto bill = [&] {
        return vente->scalar("select trt_edit || '/' || trt_cpt || ' ' || trt_ech || ' ' || trt_ttc from strtraite").toString();
    };
    const print::Document& d = print("VK_facedt49", "FAC", "000001", "000001", "EDT", ui::vbYes);
    EXPECT_EQ(count(d, "FACTURE N° "), 3);
    // The notice depends on trt_edit: "N" in the seeded bill gives this one, and the "O" set
    // further down gives "a déjà été éditée". The question that follows is the same in both cases.
    EXPECT_EQ(shown("La traite/Lcr n'a pas été éditée"), 1);
    EXPECT_EQ(shown("Voulez-vous regénérer la traite? "), 1);
    EXPECT_EQ(bill(), "N/N 31/03/2015 120");
    // Printed on paper since: asked again, and Oui makes it due to print again.
    vente->execute("update strtraite set trt_edit = 'O', trt_ech = '30/04/2015'");
    print("VK_facedt49", "FAC", "000001", "000001", "EDT", ui::vbYes);
    EXPECT_EQ(shown("La traite/Lcr a déjà été éditée"), 1);
    EXPECT_EQ(shown("Voulez-vous regénérer la traite? "), 2);
    EXPECT_EQ(bill(), "N/N 31/03/2015 120");
    // Mode "FBL" rewrites the bill without a word.
    vente->execute("update strtraite set trt_edit = 'O', trt_ech = '30/04/2015'");
    // The reply is No on purpose: the bill is rewritten all the same and the count stays at 2, so
    // the mode skips the question and does not take an answer for it.
    print("VK_facedt49", "FAC", "000001", "000001", "FBL", ui::vbNo);
    EXPECT_EQ(shown("Voulez-vous regénérer la traite? "), 2);
    EXPECT_EQ(bill(), "N/N 31/03/2015 120");
}

// What decides is the depot in gl_uti combined with the form's own policy. VK_facedt72 writes a
// bill at depot 49 and none at depot 72, while VK_facedt49 writes one at 72 as well.
TEST_F(DepotForms, BillsFollowTheDepotOfTheWorkstation) {
    struct Case {
        const char* form;
        const char* depot;
        bool bill;
    } cases[] = {{"VK_facedt49", "72", true},  {"VK_facedt72", "72", false}, {"VK_facedt72", "49", true},
                 {"VK_facedt45", "45", false}, {"VK_facedt45", "49", true},
                 // the general form writes none when the re-print asked for none ("N")
                 {"VK_facedt", "49", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " at " + c.depot);
        clear();
        // Set after clear() and before the form is handed its request, so that the form sees this
        // depot from the moment it opens.
        gl_uti = c.depot;
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
        addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
        print(c.form, "FAC", "000001", "000001", "RED");
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), c.bill ? 1 : 0);
    }
}

// ---------------------------------------------------------------- copies and runs

TEST_F(DepotForms, CopiesByModeAndDepot) {
    // One extra copy for the customer. It gives 1 + 1 = 2 on the forms that count by customer and
    // for site 45 in mode "FBL"; the fixed threes in the table do not depend on it.
    zendaro->execute("update strclient set clt_exem = 1 where clt_cod = '000010'");
    struct Case {
        const char* form;
        const char* kind;
        const char* mode;
        int copies;
    } cases[] = {{"VK_facedt49", "FAC", "EDT", 2}, {"VK_facedt49", "BLV", "EDT", 2}, {"VK_facedt49", "FAC", "RED", 1},
                 {"VK_facedt72", "FAC", "EDT", 3}, {"VK_facedt72", "DEV", "RED", 1}, {"VK_facedt45", "FAC", "EDT", 3},
                 {"VK_facedt45", "FAC", "FBL", 2}, {"VK_facedt", "FAC", "EDT", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.kind + " " + c.mode);
        clear();
        // Quotes live in a file that neither fileOf nor clear() knows about, so it is opened here
        // and emptied by the two statements that follow.
        const db::DatabasePtr file = c.kind == QString("DEV") ? db::Database::open(dataDir() + "devis.mdb") : fileOf(c.kind);
        file->execute("delete from strfacent");
        file->execute("delete from strfaclig");
        addHeader(*file, "000001", "000010", "12/03/2015", {{"fac_blint", "B00001"}});
        addLine(*file, "000001", "001", "FILTRE", 1, 100, 100, "2");
        const print::Document& d = print(c.form, c.kind, "000001", "000001", c.mode);
        // The document fits one page, so pages equal copies. Counting the totals' label too makes
        // sure that each copy is complete and not just a blank or broken-off page.
        EXPECT_EQ(d.pages, c.copies);
        EXPECT_EQ(count(d, "TOTAL HORS TAXES :"), c.copies);
    }
}

// A request of kind "FBL" prints without a click, and the form turns the kind into "FAC" on the
// way. The title and the global document type are both checked, since code that runs after the
// print reads the global.
TEST_F(DepotForms, DeliveryInvoicesPrintAtOnceAsInvoices) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    const print::Document& d = print("VK_facedt49", "FBL", "000001", "000001", "FBL");
    EXPECT_TRUE(d.contains("FACTURE N° 000001 du 12/03/2015"));
    EXPECT_EQ(gl_typ_doc, "FAC");
}

// 000002 does not exist, so the run has to start from the next number there is and still stop at
// 000003. If the lines of 000004 were taken into it, the total would be (50 + 100) × 1,20 = 180
// instead of 60.
TEST_F(DepotForms, MissingStartNumberNeverMixesDocuments) {
    addHeader(*vente, "000003", "000010", "12/03/2015");
    addLine(*vente, "000003", "001", "FILTRE", 1, 50, 50, "2");
    addHeader(*vente, "000004", "000010", "12/03/2015");
    addLine(*vente, "000004", "001", "HUILE", 1, 100, 100, "2");
    for (const char* form : {"VK_facedt72", "VK_facedt45"}) {
        print(form, "FAC", "000002", "000003", "RED");
        EXPECT_NEAR(field(vente, "000003", "fac_ttc"), 60, 1e-9) << form;
        // 000004 lies past the end of the range, so its total must still be unset. Null and zero
        // are both accepted, because the seeded header gives it no value.
        EXPECT_EQ(vente->scalar("select fac_ttc from strfacent where fac_no = '000004'").isNull() ||
                      field(vente, "000004", "fac_ttc") == 0,
                  true);
    }
}

// The request names its source, "HIS", as a separate field, so the test builds it by hand and
// clicks the button itself instead of going through print().
TEST_F(DepotForms, ArchiveReprintsWriteNothing) {
    addHeader(*historic, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}, {"fac_ttc", 7.0}});
    addLine(*historic, "000001", "001", "FILTRE", 1, 100, 100, "2");
    ui::Form* f = handOff("VK_facedt49", shell::PrintRequest{documents::Kind::FAC, "000001", "000001", "000001", "RED", "HIS"});
    ASSERT_NE(f, nullptr);
    static_cast<printing::PrintForm*>(f)->Cmdedt->click();
    processEvents();
    EXPECT_TRUE(printer().last().contains("FILTRE"));
    // Worked out afresh the total would be 120, so the seeded 7 shows that the header was not
    // written. Payment code 05 plays the same part for the bill: on a sales invoice it would
    // create one.
    EXPECT_EQ(field(historic, "000001", "fac_ttc"), 7);
    EXPECT_EQ(historic->scalar("select count(*) from strtraite").toInt(), 0);
}

// The first document of the range is printed whoever its customer is; the test for site 45
// customers applies from the second on. Of the three documents, the first and second print and the
// third is passed over, which gives two pages.
TEST_F(DepotForms, GeneralFormPassesOverSite45CustomersAfterItsFirst) {
    addCustomer(*zendaro, "450001");
    addHeader(*vente, "000001", "450001", "12/03/2015", {{"fac_nom", "SITE 45 A"}});
    addHeader(*vente, "000002", "000010", "12/03/2015", {{"fac_nom", "CLIENT B"}});
    addHeader(*vente, "000003", "450001", "12/03/2015", {{"fac_nom", "SITE 45 C"}});
    for (const char* no : {"000001", "000002", "000003"}) addLine(*vente, no, "001", "FILTRE", 1, 10, 10, "2");
    const print::Document& d = print("VK_facedt", "FAC", "000001", "000003", "RED");
    EXPECT_TRUE(d.contains("SITE 45 A"));
    EXPECT_TRUE(d.contains("CLIENT B"));
    EXPECT_FALSE(d.contains("SITE 45 C"));
    EXPECT_EQ(d.pages, 2);
}

// ---------------------------------------------------------------- pages

TEST_F(DepotForms, LongDocumentsBreakAndKeepTheTotalsClear) {
    // The totals start at 10500 and the last line's second row stands at 10400, too close for both
    // to share the page. The 34 lines alone would need two pages, and the totals make the third.
    addHeader(*vente, "000001", "000010", "12/03/2015");
    // 17 rows a page; the last line's second row reaches the totals' height.
    for (int i = 1; i <= 34; ++i)
        addLine(*vente, "000001", QString("%1").arg(i, 3, 10, QChar('0')), QString("ARTICLE %1").arg(i), 1, 1, 1, "2",
                i == 34 ? QVariantMap{{"fac_libs", "second row"}} : QVariantMap{});
    const print::Document& d = print("VK_facedt49", "FAC", "000001", "000001", "RED");
    ASSERT_EQ(d.pages, 3);
    EXPECT_EQ(textAt(d, 1, 10000, 11600), "Page : 1");
    EXPECT_EQ(textAt(d, 2, 10000, 11600), "Page : 2");
    // A page number goes on the pages that are followed by another; the last one carries none.
    EXPECT_EQ(textAt(d, 3, 10000, 11600), "");
    EXPECT_EQ(textAt(d, 1, 1400, 5400), "ARTICLE 1");
    // The rows that reached the totals' height leave the totals a page of their own.
    EXPECT_EQ(textAt(d, 2, 1400, 10400), "second row");
    for (const print::TextOp& t : d.textsOn(3)) EXPECT_FALSE(t.text.startsWith("ARTICLE")) << t.text.toStdString();
    EXPECT_EQ(textAt(d, 3, 1800, 10500), "TOTAL HORS TAXES :");
    EXPECT_NEAR(field(vente, "000001", "fac_ht"), 34, 1e-9);
}

// The figures of a line, the total, the VAT rows and the net to pay stand
// inside their cells up to the largest their fields hold: a net to pay of
// 100 000,00 crossed the rule on its left. An exempt line: the net to pay
// is the amount.
TEST_F(DepotForms, LargeAmountsStayInsideTheirCells) {
    // 100 000,00 is the amount at which the net to pay first crossed its rule, and the other is
    // the largest the field holds. The unit price and a line discount are filled in as well, so
    // that all the figure columns are put to the test.
    for (const char* form : kDepotForms) {
        for (const double amount : {100000.0, 999999999.99}) {
            SCOPED_TRACE(std::string(form) + " " + std::to_string(amount));
            clear();
            addHeader(*vente, "000001", "000010", "12/03/2015");
            addLine(*vente, "000001", "001", "FILTRE", 1, amount, amount, "0", {{"fac_px", amount}, {"fac_remx", 12.5}});
            const print::Document& d = print(form, "FAC", "000001", "000001", "RED");
            // Just one space is put in, before the last three digits of the whole part, so the
            // large amount is expected as "999999 999,99".
            EXPECT_TRUE(d.contains(amount > 1e6 ? "999999 999,99 EUR" : "100 000,00 EUR"));
            EXPECT_EQ(textsAcrossRules(d, 1).join(" | ").toStdString(), "");
        }
    }
}

// Every text of a page, the conditions of sale included, stands inside
// what an office laser printer prints of the sheet, at the forms' places:
// a line too long for it prints in a smaller size.
TEST_F(DepotForms, EveryTextStaysInsideThePrintableArea) {
    // The settings are filled with long legal and bank lines because those are what would run off
    // the right edge. Short or empty ones would let the test pass without exercising the smaller
    // type size.
    QSettings ini(shell::settingsFile(), QSettings::IniFormat);
    ini.setValue("VK_facedt49/legal", "SAS ZAREZOZ au capital de 150 000 € - RCS OSTRANE B 123 456 789 - SIRET 123 456 789 00012 - APE 4531Z - TVA FR12123456789");
    ini.setValue("VK_facedt72/legal", ini.value("VK_facedt49/legal"));
    ini.setValue("VK_facedt/legal", ini.value("VK_facedt49/legal"));
    ini.setValue("VK_facedt49/banque", "ZAREZOZ SAS - CIC OSTRANE - IBAN FR76 1234 5678 9012 3456 7890 123 - BIC CMCIFRPP");
    ini.setValue("VK_facedt72/banque", ini.value("VK_facedt49/banque"));
    // Writes the values to the file before any form is opened, so that they are there when the
    // forms read their settings.
    ini.sync();
    for (const char* form : kDepotForms) {
        SCOPED_TRACE(form);
        clear();
        addHeader(*vente, "000001", "000010", "12/03/2015");
        addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
        const print::Document& d = print(form, "FAC", "000001", "000001", "RED");
        // The offending texts are joined into one string and compared with the empty one, so that
        // a failure shows which texts stick out instead of a mere count.
        EXPECT_EQ(textsPastThePrintableArea(d, 1).join(" | ").toStdString(), "");
        // The conditions keep their places (on their rows' baselines).
        EXPECT_TRUE(textOnRow(d, 1, 100, 14550).startsWith("compétent. A compter du 1/7/1993,"));
        // Looked up by the row's baseline and not by the top of the text, because a line printed
        // in a smaller size has a different top while its baseline stays put.
        EXPECT_TRUE(textOnRow(d, 1, 100, 14400).startsWith("RESERVE DE PROPRIETE :"));
    }
}

// One order holds each special kind of line: a group heading joined with its second label, a
// delivery-note heading followed by its number in brackets, a reference too long for its column, a
// memo of two rows, and a heading as the very last line, which must print although nothing follows
// it.
TEST_F(DepotForms, GroupsMemosAndReferences) {
    addHeader(*commande, "000001", "000010", "12/03/2015");
    addLine(*commande, "000001", "001", "AGE LYON", 0, 0, 0, "2", {{"fac_bl", "B01"}, {"fac_libs", "DEPOT"}, {"fac_art", "TX"}});
    addLine(*commande, "000001", "002", "BON DE LIVRAISON", 0, 0, 0, "2", {{"fac_bl", "B01"}, {"fac_art", "TX"}});
    // "ABCDEFGH" and "XYZ" joined by a slash make twelve characters, over the limit of ten, so the
    // reference is printed as "ABCDEFGH/" with "XYZ" as a text of its own.
    addLine(*commande, "000001", "003", "FILTRE", 1, 10, 10, "2", {{"ref_edt", "ABCDEFGH"}, {"fac_art", "XYZ"}});
    addTextLine(*commande, "000001", "004", "premier\r\nsecond");
    addLine(*commande, "000001", "005", "AGE LAST", 0, 0, 0, "2", {{"fac_bl", "B02"}, {"fac_art", "TX"}});
    const print::Document& d = print("VK_facedt49", "CDE", "000001", "000001", "RED");
    EXPECT_TRUE(d.contains("COMMANDE N° 000001 du 12/03/2015"));
    EXPECT_TRUE(d.contains("AGE LYON DEPOT"));
    EXPECT_TRUE(d.contains("BON DE LIVRAISON (B01)"));
    EXPECT_TRUE(d.contains("ABCDEFGH/"));
    const print::TextOp* second = find(d, "XYZ");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, 200);   // the reference column, off the frame's left rule
    EXPECT_TRUE(d.contains("premier"));
    EXPECT_TRUE(d.contains("second"));
    EXPECT_TRUE(d.contains("AGE LAST"));
    // The general form prints the memo line as an ordinary line.
    const print::Document& g = print("VK_facedt", "CDE", "000001", "000001", "RED");
    EXPECT_FALSE(g.contains("premier"));
}

// The address is given in lower case with a leading space to go through the loose comparison of
// names. No clear() is needed between the forms, because none of them may write to the note.
TEST_F(DepotForms, SisterFirmNotesShowNoPricesAndWriteNothing) {
    addHeader(*bonliv, "000001", "000010", "12/03/2015",
              {{"fac_ad1", " telmor france"}, {"fac_blint", "BL0001"}, {"fac_ttc", 9.0}, {"fac_rep", "R1"}});
    addLine(*bonliv, "000001", "001", "FILTRE", 2, 35, 70, "2", {{"ref_edt", "REF1"}});
    for (const char* form : kDepotForms) {
        SCOPED_TRACE(form);
        const print::Document& d = print(form, "BLV", "000001", "000001", "RED");
        EXPECT_TRUE(d.contains("BON LIVRAISON N° BL0001"));
        // REF1/ART1 has nine characters and stays in one piece. The quantity of 2,00 is still
        // shown while the line's amount of 70,00 is not, so the price columns are left out and not
        // the whole line.
        EXPECT_TRUE(d.contains("REF1/ART1"));
        EXPECT_TRUE(d.contains("2,00"));
        EXPECT_FALSE(d.contains("70,00"));
        EXPECT_FALSE(d.contains("TOTAL HORS TAXES :"));
        EXPECT_TRUE(d.contains("BL0001 servi par MARTIN"));
        EXPECT_TRUE(d.contains("GARANTIE :"));
        // The 9 was seeded and matches no figure of the note, so any writing back of totals would
        // change it.
        EXPECT_EQ(field(bonliv, "000001", "fac_ttc"), 9);
    }
}

// The page of each depot: title, frame edge, last head, colour, blocks.
TEST_F(DepotForms, HeadersPerDepot) {
    addHeader(*vente, "000001", "000010", "12/03/2015",
              {{"fac_ad1", "FACTURATION SA"}, {"fac_liv1", "QUAI 3"}, {"fac_rglt", "05"}, {"fac_frn", "CMD 12"},
               {"fac_cdat", "01/03/2015"}, {"fac_blint", "BL9"}, {"fac_rep", "R1"}});
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    // The expected places are those of each depot's own stationery: site 45 has its title at the
    // left, lower down, in green, and the VAT number on the other side. The last head is "TVA"
    // where the column is wide and "T" elsewhere.
    struct Case {
        const char* form;
        double titleX, titleY, right;
        const char* lastHead;
        QColor colour;
        bool invoicingAddress;
        double nicX, nicY;   // the customer's VAT number beside the delivery box
    } cases[] = {{"VK_facedt49", 5900, 500, 11100, "T", QColor(0, 0, 128), true, 500, 3000},
                 {"VK_facedt72", 5900, 500, 11500, "TVA", QColor(0, 0, 128), true, 500, 3000},
                 {"VK_facedt45", 200, 1410, 11100, "T", QColor(0, 128, 0), true, 5900, 3300},
                 {"VK_facedt", 5900, 500, 11100, "T", QColor(0, 0, 128), false, 500, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const print::Document& d = print(c.form, "FAC", "000001", "000001", "RED");
        EXPECT_EQ(textAt(d, 1, c.titleX, c.titleY), "FACTURE N° 000001 du 12/03/2015");
        // The lines frame is recognised as the box whose top is at 4700; a form that moves its
        // frame needs this search changed as well.
        const auto frame = std::find_if(d.lines.begin(), d.lines.end(),
                                        [](const print::LineOp& l) { return l.box && l.y1 == 4700; });
        ASSERT_NE(frame, d.lines.end());
        // A side placed past what the printer prints is drawn on its edge.
        EXPECT_NEAR(frame->x2, std::min(c.right, printableArea(d).right() - frame->width * print::kTwipsPerDot / 2), 1);
        EXPECT_TRUE(d.contains("Votre Commande N° : "));
        EXPECT_TRUE(d.contains("CMD 12 du 01/03/2015"));
        EXPECT_TRUE(d.contains("BL9 servi par MARTIN"));
        EXPECT_TRUE(d.contains("LCR à 30 jours -- Echéance le 31/03/2015"));
        EXPECT_TRUE(d.contains("Adresse de Livraison :"));
        EXPECT_EQ(textAt(d, 1, c.nicX, c.nicY), QString("N° Intracommunautaire :FR12345678901"));
        EXPECT_EQ(d.contains("FACTURATION SA"), c.invoicingAddress);
        const print::TextOp* guarantee = find(d, "GARANTIE :");
        ASSERT_NE(guarantee, nullptr);
        EXPECT_EQ(guarantee->color, c.colour);
        // The last head, smaller where its column is narrow, stands on the
        // baseline of the heads' row.
        const print::TextOp* net = nullptr;
        const print::TextOp* head = nullptr;
        // A smaller head has to start a little lower to share the baseline, so the last head is
        // accepted from 4900 up to 5000 while the full-size one must stand at exactly 4900.
        // Comparing their tops would reject a correct row.
        for (const print::TextOp& t : d.textsOn(1)) {
            if (t.y == 4900 && t.text == "PRIX NET HT") net = &t;
            if (t.y >= 4900 && t.y < 5000 && t.text == c.lastHead) head = &t;
        }
        ASSERT_NE(net, nullptr);
        ASSERT_NE(head, nullptr);
        EXPECT_NEAR(testing_support::baselineOf(*head), testing_support::baselineOf(*net), 0.5);
    }
}

// The article code and the memo rows, in the first column of the lines
// frame, stand off its left rule by the inner margin of the other columns
// (the quantity head's from its rule), on the delivery note as on the
// invoice of every depot: a code at the rule itself touches it.
TEST_F(DepotForms, TheArticleCodeKeepsTheColumnsMarginFromTheFramesLeftRule) {
    // The margin is measured from the quantity column of the same page and not written down as a
    // number, so the test still holds if a form changes the margin of all its columns together.
    for (const char* form : kDepotForms)
        for (const char* kind : {"BLV", "FAC"}) {
            SCOPED_TRACE(std::string(form) + " " + kind);
            clear();
            const db::DatabasePtr file = fileOf(kind);
            addHeader(*file, "000001", "000010", "12/03/2015", {{"fac_blint", "BL0001"}});
            addLine(*file, "000001", "001", "FILTRE A HUILE", 2, 12.5, 25, "2", {{"fac_art", "WXYZ88"}});
            addTextLine(*file, "000001", "002", "Livraison le matin");
            const print::Document& d = print(form, kind, "000001", "000001", "RED");
            const auto frame = std::find_if(d.lines.begin(), d.lines.end(),
                                            [](const print::LineOp& l) { return l.page == 1 && l.box && l.y1 == 4700; });
            ASSERT_NE(frame, d.lines.end());
            const print::TextOp* quantity = find(d, "QUANTITE");
            ASSERT_NE(quantity, nullptr);
            // Starts at the frame's left side and moves right over the vertical rules that begin
            // at the frame's top, keeping the last one that is not beyond the head. Boxes are left
            // out, as they are not column rules.
            double rule = frame->x1;   // the nearest rule left of the quantity head
            for (const print::LineOp& l : d.linesOn(1))
                if (!l.box && l.x1 == l.x2 && l.y1 == 4700 && l.x1 <= quantity->x) rule = std::max(rule, l.x1);
            const double margin = quantity->x - rule;
            // A margin of zero would make the comparison below succeed for a code printed on the
            // rule itself.
            ASSERT_GT(margin, 0);
            // The general form prints a memo line as an ordinary line.
            QStringList firstColumn{"WXYZ88/000"};
            if (std::string(form) != "VK_facedt") firstColumn << "Livraison le matin";
            for (const QString& text : firstColumn) {
                SCOPED_TRACE(text.toStdString());
                const print::TextOp* t = find(d, text);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->x - frame->x1, margin);
                EXPECT_FALSE(testing_support::misplacedTexts(d, 1).contains(t->text));
            }
        }
}

// A full page of each depot and kind: no text over another.
TEST_F(DepotForms, FullPagesHaveNoTextOverAnother) {
    // The header and lines fill as many areas of the page as one document can: both discounts,
    // both kinds of carriage, a deposit, a delivery address, four VAT codes and a two-row memo. An
    // overlap tends to show when neighbouring areas are filled together.
    for (const char* form : kDepotForms)
        for (const char* kind : {"FAC", "BLV", "CDE"}) {
            SCOPED_TRACE(std::string(form) + " " + kind);
            clear();
            const db::DatabasePtr file = fileOf(kind);
            addHeader(*file, "000001", "000010", "12/03/2015",
                      {{"fac_rglt", "05"}, {"fac_rem", 5.0}, {"fac_esc", 2.0}, {"fac_port", 15.0}, {"fac_exo", 3.0},
                       {"fac_acpt", 50.0}, {"fac_fco", "O"}, {"fac_frn", "CDE 4512"}, {"fac_cdat", "01/03/2015"},
                       {"fac_int", "M."}, {"fac_rep", "R1"}, {"fac_liv1", "QUAI 3"}, {"fac_blint", "BL0001"}});
            addLine(*file, "000001", "001", "PLAQUETTES DE FREIN AVANT", 2, 45.5, 91, "2",
                    {{"fac_libs", "montage compris"}, {"fac_px", 50.0}, {"fac_remx", 9.0}});
            addLine(*file, "000001", "002", "HUILE MOTEUR 5W30", 4.5, 12, 54, "1");
            addLine(*file, "000001", "003", "RADIATEUR", 1, 90, 90, "3");
            addLine(*file, "000001", "004", "CONSIGNE", 1, 10, 10, "0");
            addTextLine(*file, "000001", "005", "Livraison le matin\r\nQuai 3");
            const print::Document& d = print(form, kind, "000001", "000001", "RED");
            // The comparison looks at page 1, so a document that ran over to a second page would
            // leave some of its texts unchecked.
            ASSERT_EQ(d.pages, 1);
            const std::vector<print::TextOp> texts = d.textsOn(1);
            // Compares each pair of texts once, j starting after i; this also keeps a text from
            // being compared with itself.
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    if (texts[i].text.trimmed().isEmpty() || texts[j].text.trimmed().isEmpty()) continue;
                    // The footer lines are long by nature and run to the page's edge.
                    if (texts[i].y >= 13900 && texts[j].y >= 13900) continue;
                    // Each box is drawn in by 1 on every side, so that two texts which merely
                    // touch do not count as overlapping.
                    EXPECT_FALSE(letterBox(texts[i]).adjusted(1, 1, -1, -1).intersects(letterBox(texts[j]).adjusted(1, 1, -1, -1)))
                        << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
                }
        }
}

// No print takes place here: handing over the range is enough for the form to draw the document
// and its totals in Visu.
TEST_F(DepotForms, PreviewShowsTheDocumentAndItsTotals) {
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rem", 5.0}, {"fac_frn", "CMD 7"}});
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    ui::Form* f = handOffTo("VK_facedt72", "FAC", "000001", "000001", "RED");
    ASSERT_NE(f, nullptr);
    auto* form = static_cast<printing::PrintForm*>(f);
    EXPECT_TRUE(form->Visu->drawing().contains("FACTURE N° 000001 du 12/03/2015"));
    EXPECT_TRUE(form->Visu->drawing().contains("COMMANDE CMD 7"));
    EXPECT_TRUE(form->Visu->drawing().contains("TOTAL HT :"));
    EXPECT_TRUE(form->Visu->drawing().contains("REMISE SUR FACTURE :"));
    EXPECT_TRUE(f->windowTitle().startsWith("72 - "));
    // With one document in the range there is no next one to show, so this button ends with the
    // form unloaded. f and form must not be used after it, which is why the check looks the form
    // up by name.
    form->Cmdsuite->click();
    processEvents();
    EXPECT_EQ(ui::forms::find("VK_facedt72"), nullptr);
}

// The preview is titled by the kind of the document shown: a delivery note as
// a delivery note, an order without a title; the order row names the
// customer's order reference only.
TEST_F(DepotForms, PreviewTitleIsTheDocumentsKind) {
    // The order's empty title is an expectation and not a gap: nothing but blanks may stand in the
    // title row for it.
    const std::pair<const char*, const char*> kinds[] = {
        {"BLV", "BON LIVRAISON N° 000001 du 12/03/2015"},
        {"FAC", "FACTURE N° 000001 du 12/03/2015"},
        {"CDE", ""},
    };
    for (const char* form : {"VK_facedt49", "VK_facedt72", "VK_facedt45"})
        for (const auto& [kind, title] : kinds) {
            SCOPED_TRACE(std::string(form) + " " + kind);
            clear();
            const db::DatabasePtr file = fileOf(kind);
            addHeader(*file, "000001", "000010", "12/03/2015", {{"fac_frn", "CMD 7"}});
            addLine(*file, "000001", "001", "FILTRE", 1, 100, 100, "2");
            ui::Form* f = handOffTo(form, kind, "000001", "000001", "RED");
            ASSERT_NE(f, nullptr);
            const print::Document& drawn = static_cast<printing::PrintForm*>(f)->Visu->drawing();
            QStringList top;
            // The title row is the one at height 0. All its texts are collected and joined, so
            // that a second title left from another kind shows up in the comparison too.
            for (const print::TextOp& t : drawn.textsOn(drawn.pages))
                if (t.y == 0 && !t.text.trimmed().isEmpty()) top << t.text;
            EXPECT_EQ(top.join(" | ").toStdString(), title);
            EXPECT_TRUE(static_cast<printing::PrintForm*>(f)->Visu->drawing().contains("COMMANDE CMD 7"));
            // The form is closed before the next pass so that each kind is previewed by a newly
            // opened one and not by a form still holding the last document.
            ui::forms::unloadAll();
            processEvents();
        }
}

// The refusal comes at the hand-off, with a message and no form. The same request is then given to
// VK_facedt49, which opens, so it is the form that refuses the source and not the request that is
// malformed.
TEST_F(DepotForms, GeneralFormReadsInvoicesOfItsTwoSourcesOnly) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    const shell::PrintRequest archive{documents::Kind::FAC, "000001", "000001", "000001", "RED", "NON"};
    EXPECT_EQ(handOff("VK_facedt", archive), nullptr);
    EXPECT_EQ(shown("Les factures de cette origine (NON) ne s'impriment pas avec ce formulaire"), 1);
    EXPECT_NE(handOff("VK_facedt49", archive), nullptr);
}

// The form opens in spite of the unknown number. It reports it once on opening and again, in
// slightly different words, when asked to print; the two spaces in the first message are part of
// the exact match.
TEST_F(DepotForms, UnknownStartNumberIsReported) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    ui::Form* f = handOffTo("VK_facedt49", "FAC", "000009", "000009", "RED");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown("Numéro  : 000009 inconnu"), 1);
    static_cast<printing::PrintForm*>(f)->Cmdedt->click();
    processEvents();
    EXPECT_EQ(shown("Numéro facture : 000009 inconnu"), 1);
}

// The letterhead and the firm's lines come from the form's settings; the
// pictures from the data folder, printed at their own place when present.
TEST_F(DepotForms, LetterheadFromTheSettingsAndPictures) {
    {
        // The inner block ends the life of the settings object, which writes its values out,
        // before a form is opened that reads them.
        QSettings ini(appDir() + "/zendaro.ini", QSettings::IniFormat);
        ini.setValue("VK_facedt49/nom", "VOSKEL FRERES");
        ini.setValue("VK_facedt49/site1_1", "12 RUE DU PORT");
        ini.setValue("VK_facedt49/site2_3", "Tél  : 02 43 00 00 00");
        ini.setValue("VK_facedt49/legal", "SARL au capital de 50000 EUR - RCS OSTRANE -");
        ini.setValue("VK_facedt49/banque", "VOSKEL FRERES - CIC OSTRANE");
        ini.setValue("VK_facedt45/gamme1", "RADIATEURS");
        ini.setValue("VK_facedt45/adresse", "ZA DES PRES");
        ini.setValue("VK_facedt45/gamme1_2", "Echange standard");
        ini.setValue("VK_facedt45/gamme2_1", "Pots et silencieux");
    }
    // The pictures must be in the data folder before the form is opened. One file name carries the
    // form's name and the other is shared, so VK_facedt45 prints the second as well.
    QImage banner(348, 36, QImage::Format_RGB32);
    banner.fill(Qt::blue);
    banner.save(dataDir() + "VK_facedt49_banniere.bmp");
    QImage iso(190, 105, QImage::Format_RGB32);
    iso.fill(Qt::white);
    iso.save(dataDir() + "VK_iso.bmp");
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2");
    // Opened and clicked by hand instead of through print(), because the window title taken from
    // the settings is checked while the form is still waiting.
    ui::Form* f = handOffTo("VK_facedt49", "FAC", "000001", "000001", "RED");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "49 - VOSKEL FRERES ");
    static_cast<printing::PrintForm*>(f)->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "VK_facedt49_letterhead");
    EXPECT_EQ(textAt(d, 1, 0, 650), "12 RUE DU PORT");
    EXPECT_EQ(textAt(d, 1, 3700, 950), "Tél  : 02 43 00 00 00");
    EXPECT_EQ(textAt(d, 1, 100, 13900), "SARL au capital de 50000 EUR - RCS OSTRANE -");
    EXPECT_EQ(textAt(d, 1, 100, 14100), "REFERENCES BANCAIRES :   VOSKEL FRERES - CIC OSTRANE");
    // The order in the list is the order of printing: first the banner at the left edge, then the
    // quality mark at 8500.
    ASSERT_EQ(d.pictures.size(), 2u);
    EXPECT_EQ(d.pictures[0].x, 0);
    EXPECT_EQ(d.pictures[1].x, 8500);
    const print::Document& s = print("VK_facedt45", "FAC", "000001", "000001", "RED");
    // The site's paper: headings and address in its green, the lines of
    // each range in black, each at its place and weight.
    struct Row {
        double x, y;
        const char* text;
        bool bold;
        QColor colour;
    } rows[] = {{500, 300, "RADIATEURS", true, QColor(0, 128, 0)},
                {3600, 900, "ZA DES PRES", true, QColor(0, 128, 0)},
                {600, 900, "Echange standard", true, QColor(0, 0, 0)},
                {9000, 700, "Pots et silencieux", false, QColor(0, 0, 0)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const print::TextOp* t = find(s, r.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, r.x);
        EXPECT_EQ(t->y, r.y);
        EXPECT_EQ(t->bold, r.bold);
        EXPECT_EQ(t->color, r.colour);
    }
    // The quality mark at the foot of the customer's box.
    ASSERT_FALSE(s.pictures.empty());
    // The mark is taken as the last picture and not by a fixed index, so the check does not depend
    // on how many others the site's paper prints before it.
    EXPECT_EQ(s.pictures.back().x, 9000);
    EXPECT_EQ(s.pictures.back().y, 3500);
}

// ---------------------------------------------------------------- invoices on the full-page letterhead

TEST_F(DepotForms, FullPageInvoiceTotals) {
    // The same arithmetic as on the framed forms, checked on the form without a frame. In the 2013
    // case 90 × 19,6 % = 17,64 gives 107,64. A deposit of 20 lowers the net to pay to 100,00 but
    // leaves the stored total at 120, since fac_ttc is the invoice's total and not what remains
    // due.
    struct Case {
        const char* what;
        const char* date;
        QVariantMap header;
        double remf;
        QStringList printed;
        double ht, tv2, tvp, mes, ttc;
    } cases[] = {
        {"10 %", "12/03/2015", {{"fac_rem", 10.0}}, 0, {"100,00", "90,00", "18,00", "108,00"}, 90, 18, 0, 0, 108},
        {"10 % then 2 %", "12/03/2015", {{"fac_rem", 10.0}, {"fac_esc", 2.0}}, 0, {"88,20", "17,64", "105,84"}, 88.2,
         17.64, 0, 1.8, 105.84},
        {"2013", "31/12/2013", {{"fac_rem", 10.0}}, 0, {"19,60", "17,64"}, 90, 17.64, 0, 0, 107.64},
        {"line discount", "12/03/2015", {}, 5, {"5,00", "95,00"}, 95, 19, 0, 0, 114},
        {"carriage", "12/03/2015", {{"fac_port", 10.0}}, 0, {"PORT", "12,00"}, 100, 20, 2, 0, 132},
        {"deposit", "12/03/2015", {{"fac_acpt", 20.0}}, 0, {"20,00", "100,00"}, 100, 20, 0, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        addHeader(*vente, "000001", "000010", c.date, c.header);
        addLine(*vente, "000001", "001", "FILTRE", 1, 100, 100, "2", {{"fac_remf", c.remf}});
        const print::Document& d = print("VK_facedt49b", "FAC", "000001", "000001", "RED");
        for (const QString& f : c.printed) EXPECT_TRUE(d.contains(f)) << f.toStdString();
        EXPECT_NEAR(field(vente, "000001", "fac_ht"), c.ht, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_tv2"), c.tv2, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_tvp"), c.tvp, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_mes"), c.mes, 1e-9);
        EXPECT_NEAR(field(vente, "000001", "fac_ttc"), c.ttc, 1e-9);
    }
}

TEST_F(DepotForms, FullPageInvoicePage) {
    // The letterhead picture is looked for in the program's folder, not in the data folder like
    // the pictures of the framed forms.
    QImage top(800, 400, QImage::Format_RGB32);
    top.fill(Qt::darkBlue);
    top.save(appDir() + "/newvoskel.jpg");
    addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}, {"fac_frn", "CMD 1"}, {"fac_blint", "BL1"}});
    // One line more than a page holds, so that exactly one article and the totals move to the
    // second page.
    for (int i = 1; i <= 18; ++i)
        addLine(*vente, "000001", QString("%1").arg(i, 3, 10, QChar('0')), QString("ARTICLE %1").arg(i), 1, 10, 10, "2");
    const print::Document& d = print("VK_facedt49b", "FAC", "000001", "000001", "RED");
    EXPECT_EQ(textAt(d, 1, 4000, 5370), "FACTURE N° 000001 du 12/03/2015");
    EXPECT_EQ(textAt(d, 1, 7500, 3100), "DUPONT SARL");
    EXPECT_EQ(textAt(d, 1, 3800, 5800), "CMD 1");
    EXPECT_EQ(textAt(d, 1, 3800, 6400), "LCR à 30 jours -- Echéance le 31/03/2015");
    EXPECT_EQ(textAt(d, 1, 1800, 7600), "ARTICLE 1");
    EXPECT_EQ(textAt(d, 1, 400, 7600), "ART1/000");
    // 17 rows to 12400, then a new page; no ruled frame.
    ASSERT_EQ(d.pages, 2);
    EXPECT_EQ(textAt(d, 1, 10500, 12900), "Page : 1");
    EXPECT_EQ(textAt(d, 2, 1800, 7600), "ARTICLE 18");
    EXPECT_EQ(textAt(d, 2, 1800, 12300), "TOTAL HORS TAXES :");
    EXPECT_TRUE(d.lines.empty());
    // One letterhead for each of the two pages. Its width is 800 pixels at 15 twips each, reduced
    // by 3,2, which makes 3750 twips.
    ASSERT_EQ(d.pictures.size(), 2u);
    EXPECT_NEAR(d.pictures[0].w, 800 * 15 / 3.2, 1e-6);
    EXPECT_EQ(shown("Voulez-vous regénérer la traite? "), 0);
    // Eighteen lines of 10 make 180, and with VAT at 20 % the bill is 216. The amount covers both
    // pages, so the totals were not started afresh at the page break. There was no earlier bill,
    // hence no question.
    EXPECT_EQ(vente->scalar("select trt_ttc from strtraite").toDouble(), 216);
}

// No picture file is created in this test. The two invoices must still print, without a picture,
// and the message must come once for the run and not once per page or invoice.
TEST_F(DepotForms, FullPageInvoiceWithoutItsPictureSaysSoOnce) {
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addHeader(*vente, "000002", "000010", "12/03/2015");
    for (const char* no : {"000001", "000002"}) addLine(*vente, no, "001", "FILTRE", 1, 10, 10, "2");
    const print::Document& d = print("VK_facedt49b", "FAC", "000001", "000002", "RED");
    EXPECT_EQ(d.pages, 2);
    EXPECT_TRUE(d.pictures.empty());
    EXPECT_EQ(std::count_if(messages().begin(), messages().end(),
                            [](const ui::ShownMessage& m) { return m.prompt.contains("newvoskel.jpg"); }),
              1);
}

// This form takes its number of copies from the workstation's depot: at 49 the customer's extra
// copy gives 1 + 1 = 2, at 72 a first printing gives 3, and a re-print there gives 1.
TEST_F(DepotForms, FullPageInvoiceCopiesAndArchives) {
    zendaro->execute("update strclient set clt_exem = 1 where clt_cod = '000010'");
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "FILTRE", 1, 10, 10, "2");
    struct Case {
        const char* depot;
        const char* mode;
        int pages;
    } cases[] = {{"49", "EDT", 2}, {"49", "FBL", 2}, {"72", "EDT", 3}, {"72", "RED", 1}};
    for (const Case& c : cases) {
        gl_uti = c.depot;
        EXPECT_EQ(print("VK_facedt49b", "FAC", "000001", "000001", c.mode).pages, c.pages) << c.depot << c.mode;
    }
    // An archived invoice prints from the archive and writes nothing there.
    addHeader(*historic, "000005", "000010", "12/03/2015", {{"fac_ttc", 3.0}, {"fac_rglt", "05"}});
    addLine(*historic, "000005", "001", "ARCHIVE", 1, 10, 10, "2");
    // The kind "FAH" sends the form to the archive by itself, with no source named in the request.
    // The seeded total of 3 would become 12 if it were written back, and code 05 would add a bill.
    const print::Document& d = print("VK_facedt49b", "FAH", "000005", "000005", "RED");
    EXPECT_TRUE(d.contains("FACTURE N° 000005 du 12/03/2015"));
    EXPECT_EQ(field(historic, "000005", "fac_ttc"), 3);
    EXPECT_EQ(historic->scalar("select count(*) from strtraite").toInt(), 0);
}
