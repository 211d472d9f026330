// Document lines without a window: numbers, amounts, price proposal, and the
// write and deletion of a line with everything it moves.
#include "documents/core/doc_lines.h"
#include "support/fixture.h"

using namespace documents;
using vb::Money;

// ---------------------------------------------------------------- line numbers

TEST(LineNumbers, ProposalStaysWithinThreeDigits) {
    // Each row gives the last number used and the one to propose. XA steps by 5 and GV by 3. When
    // the step would reach 999 or more, the proposal falls back to the last number plus one, as in
    // XA 995 to 996 and GV 996 to 997. The number 999 itself is not proposed, so 998 leaves XA
    // with nothing.
    struct Case {
        const char* edition;
        const char* last;
        const char* proposed;   // "" = the document is full
    } cases[] = {
        {"XA", "", "005"},    {"GV", "", "003"},    {"XA", "020", "025"}, {"GV", "990", "993"},
        {"XA", "995", "996"}, {"GV", "996", "997"}, {"XA", "997", "998"}, {"XA", "998", ""},
    };
    for (const Case& c : cases) {
        // A full document comes back as an empty optional. value_or turns it into an empty string,
        // which compares equal to the "" in the table.
        const auto n = proposeLineNumber(facgesProfile(c.edition), c.last);
        EXPECT_EQ(n.value_or(QString()), QString::fromLatin1(c.proposed)) << c.edition << " " << c.last;
    }
    // A number typed by hand is padded with zeros to three digits, so that it compares as text
    // with the stored ones. Text that is no number, zero and an empty box give no number at all.
    EXPECT_EQ(typedLineNumber("7").value_or(""), "007");
    EXPECT_EQ(typedLineNumber("10").value_or(""), "010");
    EXPECT_FALSE(typedLineNumber("abc"));
    EXPECT_FALSE(typedLineNumber("0"));
    EXPECT_FALSE(typedLineNumber(""));
}

// ---------------------------------------------------------------- VAT and amounts

namespace {
// The boxes after a computation, as the user would read them.
struct Boxes {
    // The boxes are compared as text, so the count of decimals matters: "2,000" is a quantity that
    // was formatted again, "2" one left as it was typed.
    const char *qtel, *px, *remx, *pv, *ht, *ttc;
};
// The text in what names the table row. Without it a failure inside the loop would not tell which
// example broke.
void expectBoxes(const AmountResult& r, const Boxes& e, const std::string& what) {
    EXPECT_EQ(r.qtel, e.qtel) << what;
    EXPECT_EQ(r.px, e.px) << what;
    EXPECT_EQ(r.remx, e.remx) << what;
    EXPECT_EQ(r.pv, e.pv) << what;
    EXPECT_EQ(r.ht, e.ht) << what;
    EXPECT_EQ(r.ttc, e.ttc) << what;
}
} // namespace

// The first row shows the whole path: 2 x 10 less 10 % gives a net price of 9, then 18,00 without
// VAT and 21,60 with 20 % VAT. The other rows each change one thing: decimals, a zero box, a
// negative discount, packaging, ori, or the price with VAT.
TEST(LineAmounts, WorkedExamplesByEdition) {
    struct Case {
        const char* edition;
        const char *qtel, *px, *remx;
        double rate;
        // Used by the JQ rows: the amount with VAT comes from this unit price and not from ht.
        // With 12, a quantity of 3 and a discount of 50 %, ttc is 12 x 3 x 0,5 = 18,00, while ht
        // stays 3 x 2,50 = 7,50.
        double uniTtc;
        // With "M" in the UV row the amount is divided by a thousand: 40 x 250 = 10000 gives
        // 10,00. The net price box still shows the undivided 250,00.
        const char* ori;
        // In the GV packaging row the line has no price and no quantity, only 12 packages at 0,2.
        // That gives 2,400 in ttc, and the net price and ht boxes are left alone.
        bool packaging;
        const char *emb, *pemb;
        // The rows below list the six boxes without inner braces, so their order must stay that of
        // the Boxes fields: a box moved there shifts the meaning of each row.
        Boxes expected;
    } cases[] = {
        {"XA", "2", "10", "10", 20, 0, "", false, "0", "0", "2,000", "10,00", "10,00", "9,00", "18,00", "21,60"},
        // TTC from the HT rounded to the cent; the price keeps its decimals
        // so that the amount computed again at the validation is the same
        {"XA", "3", "0,125", "0", 20, 0, "", false, "0", "0", "3,000", "0,125", "0,00", "0,125", "0,38", "0,46"},
        // a discount with decimals is kept as typed too
        {"XA", "4", "2,5", "12,5", 20, 0, "", false, "0", "0", "4,000", "2,50", "12,50", "2,1875", "8,75", "10,50"},
        // a discount on a zero price, a negative discount: net price = price
        {"XA", "1", "10", "-5", 20, 0, "", false, "0", "0", "1,000", "10,00", "-5,00", "10,00", "10,00", "12,00"},
        // zero price: nothing to price whatever the quantity
        {"XA", "4", "0", "10", 20, 0, "", false, "0", "0", "4", "0,00", "10", "0,00", "0,00", "0,00"},
        // a price without quantity: its net price, and no amount (an amount
        // left by an earlier quantity does not stay on the line)
        {"XA", "", "10", "0", 20, 0, "", false, "0", "0", "", "10,00", "0,00", "10,00", "0,00", "0,00"},
        {"XA", "0", "10", "10", 20, 0, "", false, "0", "0", "0", "10,00", "10,00", "9,00", "0,00", "0,00"},
        {"GV", "0", "0", "0", 20, 0, "", true, "12", "0,2", "0", "0", "0", "7", "7", "2,400"},
        {"GV", "1", "1,2346", "0", 20, 0, "", false, "0", "0", "1,000", "1,2346", "0,00", "1,2346", "1,23", "1,476"},
        {"UV", "40", "250", "0", 20, 0, "M", false, "0", "0", "40,000", "250,00", "0,00", "250,00", "10,00", "12,00"},
        {"JQ", "3", "5", "50", 20, 12, "", false, "0", "0", "3,000", "5,00", "50,00", "2,50", "7,50", "18,00"},
        {"JQ", "3", "5", "0", 20, 0, "", false, "0", "0", "3", "5,00", "0", "5,00", "5,00", "0,00"},
    };
    for (const Case& c : cases) {
        AmountInput in;
        in.qtel = c.qtel;
        in.px = c.px;
        in.remx = c.remx;
        in.pa = "0";
        // The 7 here and in ht stands for a value left by an earlier computation. A row that
        // expects "7" proves the box was not touched, and a row that expects "0,00" proves the old
        // amount was cleared.
        in.pv = "7";
        in.ht = "7";
        in.ori = c.ori;
        in.emb = c.emb;
        in.pemb = c.pemb;
        in.packagingShown = c.packaging;
        in.xtaux = c.rate;
        in.uniTtc = c.uniTtc;
        // The rate is given twice, in xtaux and through the callback, with the same value, so
        // these rows do not depend on which of the two the edition reads.
        const AmountResult r = computeLineAmounts(facgesProfile(c.edition), in, [&] { return c.rate; });
        expectBoxes(r, c.expected, std::string(c.edition) + " " + c.qtel + " x " + c.px);
        // Computed again from what the boxes show, as the validation does:
        // the amounts shown are the amounts stored.
        AmountInput again = in;
        // Only quantity, price and discount are taken from the first result. pv and ht go back to
        // 7, so that the second pass has to work them out again and cannot simply hand back the
        // first answer.
        std::tie(again.qtel, again.px, again.remx) = std::tie(r.qtel, r.px, r.remx);
        const AmountResult r2 = computeLineAmounts(facgesProfile(c.edition), again, [&] { return c.rate; });
        // This is what fails if a box shows fewer decimals than the computation used. With 4 x 2,5
        // less 12,5 % the net price is 2,1875 and the amount 8,75; a net price cut to 2,19 would
        // give 8,76.
        EXPECT_EQ(r2.ht, r.ht) << c.edition << " " << c.qtel << " x " << c.px;
        EXPECT_EQ(r2.pv, r.pv) << c.edition << " " << c.qtel << " x " << c.px;
    }
}

// The supplier documents compute their lines with the same rules: calls for
// tenders and orders alike, the purchase price shown to four decimals.
TEST(LineAmounts, SupplierDocumentsWorkedExamples) {
    // The same boxes as above, with the purchase price added as input and as expected text. Here
    // the Boxes have their own braces because another field follows them.
    struct Case {
        const char *qtel, *px, *remx, *pa;
        double rate;
        Boxes expected;
        const char* ePa;
    } cases[] = {
        {"3", "10", "10", "4,5", 20, {"3,000", "10,00", "10,00", "9,00", "27,00", "32,40"}, "4,5000"},
        // more decimals than two: the box keeps the price the amount is made of
        {"8", "0,125", "0", "0", 20, {"8,000", "0,125", "0,00", "0,125", "1,00", "1,20"}, "0,0000"},
        // a quantity with more decimals than three is used whole
        {"0,0015", "1000", "0", "0", 20, {"0,0015", "1000,00", "0,00", "1000,00", "1,50", "1,80"}, "0,0000"},
        // zero price: all at zero, quantity and discount as typed
        {"4", "0", "10", "0", 20, {"4", "0,00", "10", "0,00", "0,00", "0,00"}, "0,0000"},
        // no quantity: no amount, whatever an earlier quantity gave
        {"0", "10", "10", "0", 20, {"0", "10,00", "10,00", "9,00", "0,00", "0,00"}, "0,0000"},
        // a negative discount never raises the price
        {"1", "10", "-5", "0", 20, {"1,000", "10,00", "-5,00", "10,00", "10,00", "12,00"}, "0,0000"},
        // the rate of a document dated before 2014
        {"1", "100", "0", "0", 19.6, {"1,000", "100,00", "0,00", "100,00", "100,00", "119,60"}, "0,0000"},
    };
    for (const Case& c : cases) {
        AmountInput in;
        in.qtel = c.qtel;
        in.px = c.px;
        in.remx = c.remx;
        in.pa = c.pa;
        in.pv = "7";
        in.ht = "7";
        // xtaux is not set for these documents, so the 19,6 of the last row can only reach the
        // computation through the callback: 100 becomes 119,60.
        const AmountResult r = computeLineAmounts(supplierDocumentsProfile(), in, [&] { return c.rate; });
        const std::string what = std::string(c.qtel) + " x " + c.px;
        expectBoxes(r, c.expected, what);
        AmountInput again = in;
        std::tie(again.qtel, again.px, again.remx) = std::tie(r.qtel, r.px, r.remx);
        // The second pass starts from the displayed boxes. The quantity 0,0015 shows why they must
        // keep their decimals: cut to three, it would no longer give 1,50 for a price of 1000.
        EXPECT_EQ(computeLineAmounts(supplierDocumentsProfile(), again, [&] { return c.rate; }).ht, r.ht) << what;
        // pa takes no part in the amounts of the line. It is only formatted, 4,5 becoming 4,5000
        // and 0 becoming 0,0000, even on the rows where the price or the quantity is zero.
        EXPECT_EQ(r.pa, c.ePa) << what;
    }
}

TEST(LineAmounts, PriceThatIsNoNumberChangesNothing) {
    AmountInput in;
    in.qtel = "1";
    in.px = "abc";
    in.remx = "0";
    try {
        // The error leaves the function before a result exists, so the caller has nothing to copy
        // into its boxes and they stay as they were.
        computeLineAmounts(facgesProfile("XA"), in, [] { return 20.0; });
        // Reached only when the call returns normally. Without it the test would pass when no
        // error is raised at all.
        FAIL() << "no error";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errTypeMismatch);
    }
}

TEST(LineAmounts, PriceWithVatConvertedOnce) {
    // The price is divided by one plus the rate, then rounded to the decimals of the edition: 120
    // / 1,196 = 100,3344..., which is 100,33 in XA and 100,334 in GV.
    EXPECT_EQ(priceWithoutVat(facgesProfile("XA"), 120, 20), "100,00");
    EXPECT_EQ(priceWithoutVat(facgesProfile("XA"), 120, 19.6), "100,33");
    EXPECT_EQ(priceWithoutVat(facgesProfile("GV"), 120, 19.6), "100,334");
}

// ---------------------------------------------------------------- price proposal

namespace {

QVariantMap article() {
    // Each tariff has its own value, so the proposed price tells which column was read: 12,5 is
    // ta2_eur, 15 is ta2_art, 7 is ta20_eur and 10 is ta1_eur. ta9_art has five decimals to make
    // the rounding visible.
    QVariantMap a{{"ref_art", "VIS"}, {"col_art", "000"}, {"rem_art", "R1"}, {"ta1_eur", 10.0}, {"ta2_eur", 12.5},
                  {"ta2_art", 15.0}, {"ta9_art", 1.23456}, {"ta20_eur", 7.0}, {"ta1_art", 11.0}};
    return a;
}

// The defaults describe an ordinary line on tariff 2 in euros. The tests fill the fields by
// position and stop at the last one they change, so a new field belongs at the end.
struct Proposal {
    const char* edition;
    Kind kind = Kind::FAC;
    const char* cok = "000";
    const char* sai = "EUR";
    const char* tar = "2";
    const char* telmor = "N";
    bool special = false;
    QVariantMap art = article();
};

// Builds one request and answers its lookups from fixed values, without a database. ttcSelections
// counts the calls to selectTtc, and local picks the profile of the local document manager for the
// same edition.
PriceProposal propose(const Proposal& c, int* ttcSelections = nullptr, bool local = false) {
    PriceRequest r;
    r.kind = c.kind;
    r.cok = c.cok;
    r.telmor = c.telmor;
    r.cat = "0";
    // A discount of 3 is already in the box. No lookup returns 3, so a proposed discount cannot be
    // mistaken for this one.
    r.remx = "3";
    r.txttar = "1";
    r.txtcrem = "0";
    r.headerFound = true;
    r.customer = "000100";
    r.sai = c.sai;
    r.dop = "";
    r.customerFound = true;
    r.tar = c.tar;
    r.crem = "C";
    r.article = c.art;
    PriceLookups look;
    // Answers only for this customer, article and colour, so a request built with another key gets
    // no special price. The five decimals of 8,12345 show the rounding to 8,123.
    look.specialPrice = [&](const QString& clt, const QString& ref, const QString& col) -> std::optional<QVariant> {
        if (c.special && clt == "000100" && ref == "VIS" && col == "000") return QVariant(8.12345);
        return std::nullopt;
    };
    // The first pair is the discount of an article that has a code. The second, with "0" in place
    // of the code, is what an article without rem_art falls back on, hence the 1 expected for it
    // below.
    look.discount = [](const QString& art, const QString& clt) -> std::optional<QVariant> {
        if (art == "R1" && clt == "C") return QVariant(5.0);
        if (art == "0" && clt == "C") return QVariant(1.0);
        return std::nullopt;
    };
    // Replaces the ordinary discount when pau_art is "O". It answers only for "00" with an empty
    // customer code, so the 9 in the table also proves which key was asked for.
    look.pautoDiscount = [](const QString& art, const QString& clt) -> std::optional<QVariant> {
        if (art == "00" && clt.isEmpty()) return QVariant(9.0);
        return std::nullopt;
    };
    // Hands the price back unchanged, so uniTtc can be compared with the tariff that was read. The
    // counter is optional because the table test has no use for it.
    look.selectTtc = [ttcSelections](const QString& px, const QString&) {
        if (ttcSelections) ++*ttcSelections;
        return px;
    };
    return proposeLinePrice(local ? localDocumentsProfile(c.edition) : facgesProfile(c.edition), r, look);
}

} // namespace

TEST(LinePrice, ProposalByEdition) {
    struct Case {
        Proposal in;
        const char* px;
        // "=" means that no discount is proposed at all, so the caller keeps what is in its box.
        // That differs from "0", which replaces it.
        const char* remx;   // "=" kept
        int warnings;
    };
    // Three variants of the article: no discount code, the automatic discount switched on, and an
    // empty tariff 2. With the last one VK falls back on ta1_eur, so the price is 10 and a warning
    // is given.
    QVariantMap noDiscountCode = article();
    noDiscountCode.remove("rem_art");
    QVariantMap pauto = article();
    pauto.insert("pau_art", "O");
    QVariantMap noTariff = article();
    noTariff.insert("ta2_eur", 0.0);
    // Rows to read with care: a tariff column that does not exist gives price 0 but still a
    // discount; JQ reads the _art series even in euros; GRA in GV takes ta9_art, rounded to 1,235;
    // DEF in GV puts both price and discount at 0.
    Case cases[] = {
        {{"XA"}, "12,5", "5", 0},
        {{"XA", Kind::FAC, "000", "EUR", "01"}, "0", "5", 0},      // column "01" is no column
        {{"XA", Kind::FAC, "000", "EUR", "21"}, "0", "5", 0},
        {{"XA", Kind::FAC, "000", "FRF"}, "15", "5", 0},            // francs: the _art series
        {{"JQ"}, "15", "5", 0},
        {{"XA", Kind::CDE}, "0", "=", 0},                           // orders: the catalogue box
        {{"XA", Kind::FAC, "000", "EUR", "2", "O"}, "7", "5", 0},   // dealer documents: tariff 20
        {{"XA", Kind::FAC, "000", "EUR", "2", "N", true}, "12,5", "5", 0},   // no special prices in XA
        {{"EH", Kind::FAC, "000", "EUR", "2", "N", true}, "8,123", "0", 0},
        {{"GV", Kind::FAC, "DEF"}, "0", "0", 0},
        {{"GV", Kind::FAC, "GRA", "EUR", "2", "N", true}, "1,235", "5", 1},  // free goods ignore the special price
        {{"GV", Kind::FAC, "000", "EUR", "2", "O"}, "7", "5", 0},
        {{"VK", Kind::FAC, "000", "EUR", "2", "N", false, noTariff}, "10", "5", 1},   // catalogue price shown
        {{"VK", Kind::FAC, "000", "EUR", "2", "N", false, pauto}, "12,5", "9", 0},
        {{"XA", Kind::FAC, "000", "EUR", "2", "N", false, noDiscountCode}, "12,5", "1", 0},
    };
    // The local document manager prices its lines the same way.
    for (bool local : {false, true})
    for (const Case& c : cases) {
        const PriceProposal o = propose(c.in, nullptr, local);
        const std::string what = std::string(local ? "local " : "") + c.in.edition + " " + c.in.cok + " " + c.in.sai +
                                 " tar " + c.in.tar;
        // A price of 0 is still a proposal. An unknown tariff column or an order is not a refusal,
        // so the outcome is Proposed in all these rows.
        EXPECT_EQ(o.outcome, PriceOutcome::Proposed) << what;
        EXPECT_EQ(o.px, c.px) << what;
        // For the other rows value_or gives "?" when no discount came back, so a missing discount
        // fails with a readable text and never passes for a zero.
        if (QString(c.remx) == "=") EXPECT_FALSE(o.remx) << what;
        else EXPECT_EQ(o.remx.value_or("?"), c.remx) << what;
        EXPECT_EQ(o.warnings.size(), c.warnings) << what;
    }
}

TEST(LinePrice, TtcSelectedForFrancsAndJq) {
    // The counter runs on through the three calls: the line in francs adds one, JQ in euros adds
    // one, and XA in euros leaves it at 2.
    int selections = 0;
    const PriceProposal o = propose({"XA", Kind::FAC, "000", "FRF"}, &selections);
    EXPECT_EQ(selections, 1);
    // 15 is ta2_art, handed back by selectTtc. The -1 would show that no price with VAT was kept.
    EXPECT_DOUBLE_EQ(o.uniTtc.value_or(-1), 15.0);
    propose({"JQ"}, &selections);
    EXPECT_EQ(selections, 2);
    propose({"XA"}, &selections);
    EXPECT_EQ(selections, 2);
}

TEST(LinePrice, StorageOnlyArticleRefusedInVk) {
    QVariantMap a = article();
    // The mark is on the article, but it depends on the edition whether it counts: the same line
    // is refused in VK and priced in XA.
    a.insert("drt_art", "O");
    EXPECT_EQ(propose({"VK", Kind::FAC, "000", "EUR", "2", "N", false, a}).outcome, PriceOutcome::StorageOnly);
    EXPECT_EQ(propose({"XA", Kind::FAC, "000", "EUR", "2", "N", false, a}).outcome, PriceOutcome::Proposed);
}

// ---------------------------------------------------------------- write and deletion

namespace {

// Writes real lines into the data files of the fixture, then reads the stock counters, the depot
// rows and the customer totals. write() and remove() each open a session of their own, while zen_
// stays open beside them for the checks.
class LineWriting : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        // VIS keeps its stock under BOULON; ECROU is not held in stock.
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, ref_stk, col_stk, stk3_art, enc_art) "
                      "values ('VIS', '000', 'O', 'BOULON', '000', 10, 10)");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, ref_stk, col_stk, stk3_art, enc_art) "
                      "values ('BOULON', '000', 'O', 'BOULON', '000', 10, 10)");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, stk3_art, enc_art) "
                      "values ('ECROU', '000', 'N', 10, 10)");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_consig, clt_deconsig) values "
                      "('000100', 'DUPONT', 0, 0)");
        for (const char* f : {"vente.mdb", "bonliv.mdb", "bons.mdb", "devis.mdb"}) {
            auto d = db::Database::open(dataDir() + f);
            d->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_cpt) values ('000001', 'ENT', '000100', 'N')");
            d->execute("insert into strfaclig (fac_no, fac_lg) values ('000001', '000')");
        }
    }
    // Kinds without a file of their own here, orders among them, go to vente.mdb with the
    // invoices.
    static QString fileOf(Kind k) {
        switch (k) {
        case Kind::BLV: return "bonliv.mdb";
        case Kind::CSG: return "bons.mdb";
        case Kind::DEV: return "devis.mdb";
        default: return "vente.mdb";
        }
    }
    // Price and net price are fixed at 2, so ht is twice the quantity. The customer, the date and
    // the depot matter elsewhere: the deposit, standard order and depot checks look for these very
    // values.
    data::DocumentLine line(const QString& lg, const QString& art, double q, const QString& cok = "000") {
        data::DocumentLine l;
        l.number = "000001";
        l.line = lg;
        l.article = art;
        l.colour = cok;
        l.label = "Vis";
        l.quantity = q;
        l.price = Money(2);
        l.netPrice = Money(2);
        l.ht = Money(2) * q;
        l.customer = "000100";
        l.date = QDate(2025, 3, 14);
        l.depot = "DEP049";
        l.memo = "VIDE";
        return l;
    }
    // Opens a new session for each write, so nothing is carried from one write to the next except
    // what is stored. loaded is left unset, so a change made through here brings no earlier image
    // of the row to compare with.
    LineWriteResult write(const char* edition, Kind k, LineMode mode, const data::DocumentLine& v) {
        const FacgesProfile& p = facgesProfile(edition);
        auto s = openLineSession(p, dataDir(), fileOf(k));
        LineWrite w;
        w.mode = mode;
        w.kind = k;
        w.docFile = fileOf(k);
        w.line = v;
        // Only VK uses these texts in the tests below. The article reference is the key, and the
        // text ends up in the memo of the added line.
        w.autoTexts = {{"DECHET", "Déchets repris"}, {"TURBO", "Turbo échange"}};
        return writeDocumentLine(p, *s, w);
    }
    LineDeletion remove(const char* edition, Kind k, const QString& lg) {
        const FacgesProfile& p = facgesProfile(edition);
        auto s = openLineSession(p, dataDir(), fileOf(k));
        return deleteDocumentLine(p, *s, k, fileOf(k), "000001", lg);
    }
    // A column name cannot be bound as a parameter, so it is put into the statement with arg,
    // while the reference is bound. Only colour 000 is read, the one all the articles of this
    // fixture have.
    double counter(const char* ref, const char* field) {
        return zen_->scalar(QString("select %1 from strarticle where ref_art = ? and col_art = '000'").arg(field), {ref})
            .toDouble();
    }
    // Returns the QVariant as it is, so that a caller can tell a depot row that does not exist
    // (null) from a stock of zero.
    QVariant depot(const char* ref, const char* field) {
        return zen_->scalar(QString("select %1 from strdepot where dep_ref = ? and dep_col = '000' and dep_dep = 'DEP049'")
                                .arg(field),
                            {ref});
    }
    db::DatabasePtr docs(Kind k) { return db::Database::open(dataDir() + fileOf(k)); }
    db::DatabasePtr zen_;
};

} // namespace

// What a line books when written is what its deletion gives back, and a
// changed quantity moves the counters by the difference.
TEST_F(LineWriting, CountersAddChangeDeleteAreSymmetric) {
    struct Case {
        const char* edition;
        Kind kind;
        const char* art;
        const char* cok;
        // Usually not the article of the line: VIS is kept under BOULON, so XA moves BOULON, while
        // GV, JQ and VK move VIS itself. ECROU moves nothing in XA because its stk_ges is 'N'.
        const char* moved;      // article whose counter moves ("" none)
        // stk3_art for most rows. Delivery notes in QM move enc_art instead, while invoices of the
        // same edition move stk3_art.
        const char* counter;
        // Set on the row where the line must also book into strdepot, under the article named in
        // moved.
        bool depot;
    } cases[] = {
        {"XA", Kind::FAC, "VIS", "000", "BOULON", "stk3_art", false},   // through the storage reference
        {"TL", Kind::CSG, "VIS", "000", "BOULON", "stk3_art", false},
        {"XA", Kind::FAC, "ECROU", "000", "", "stk3_art", false},       // not held in stock
        {"XA", Kind::BLV, "VIS", "000", "", "stk3_art", false},
        {"XA", Kind::DEV, "VIS", "000", "", "stk3_art", false},
        {"GV", Kind::FAC, "VIS", "000", "VIS", "stk3_art", false},      // own article
        {"GV", Kind::FAC, "VIS", "DEF", "", "stk3_art", false},
        {"GV", Kind::CSG, "VIS", "000", "", "stk3_art", false},
        {"JQ", Kind::BLV, "VIS", "000", "VIS", "stk3_art", false},
        {"QM", Kind::BLV, "VIS", "000", "VIS", "enc_art", false},
        {"QM", Kind::FAC, "VIS", "000", "BOULON", "stk3_art", false},
        {"VK", Kind::BLV, "VIS", "000", "VIS", "stk3_art", true},
        {"VK", Kind::DEV, "VIS", "000", "", "stk3_art", false},         // quotes move no depot stock
        {"VK", Kind::FAC, "VIS", "DEF", "", "stk3_art", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string what = std::string(c.edition) + " " + c.art + "/" + c.cok + " kind " + std::to_string(int(c.kind));
        // Each row starts again from 10 and without depot rows, so a counter left wrong by one row
        // does not spoil the next.
        zen_->execute("update strarticle set stk3_art = 10, enc_art = 10");
        zen_->execute("delete from strdepot");
        // Numbers run 005, 010, 015 and so on, a new one for each row. Several rows write to the
        // same file, where a number already present would be refused.
        const QString lg = QString("%1").arg(++n * 5, 3, 10, QChar('0'));
        write(c.edition, c.kind, LineMode::Add, line(lg, c.art, 5, c.cok));
        for (const char* a : {"VIS", "BOULON", "ECROU"}) {
            // All three articles are checked, so a booking on the wrong one is caught as well.
            // When moved is empty none matches, and each must still stand at 10.
            const bool moves = QString(c.moved) == a;
            EXPECT_DOUBLE_EQ(counter(a, c.counter), moves ? 15 : 10) << what << " add " << a;
        }
        // A quantity of 5 goes into dep_sor. In the other rows a null shows that no depot row was
        // even created for VIS.
        if (c.depot) EXPECT_DOUBLE_EQ(depot(c.moved, "dep_sor").toDouble(), 5) << what;
        else EXPECT_TRUE(depot("VIS", "dep_sor").isNull()) << what;

        if (QString(c.edition) != "GV") {   // GV lines keep their quantity
            // The quantity goes from 5 to 8, so only 3 more are booked: 10 + 5 + 3 = 18. Booking
            // the new quantity whole would give 23. The depot stock, which started from nothing,
            // ends at -8.
            write(c.edition, c.kind, LineMode::Change, line(lg, c.art, 8, c.cok));
            if (*c.moved) { EXPECT_DOUBLE_EQ(counter(c.moved, c.counter), 18) << what << " change"; }
            if (c.depot) { EXPECT_DOUBLE_EQ(depot(c.moved, "dep_stk").toDouble(), -8) << what; }
        }
        // The deletion must give back the quantity now stored, 8 after the change or 5 in GV, for
        // the counters to return to 10.
        EXPECT_EQ(remove(c.edition, c.kind, lg), LineDeletion::Deleted) << what;
        for (const char* a : {"VIS", "BOULON", "ECROU"}) EXPECT_DOUBLE_EQ(counter(a, c.counter), 10) << what << " " << a;
        if (c.depot) { EXPECT_DOUBLE_EQ(depot(c.moved, "dep_sor").toDouble(), 0) << what; }
    }
}

TEST_F(LineWriting, DepotRowCreatedByAQuantityOfZero) {
    write("VK", Kind::BLV, LineMode::Add, line("005", "VIS", 0));
    EXPECT_DOUBLE_EQ(depot("VIS", "dep_stk").toDouble(), 0);
    // A missing row would also read as 0 in the check above. This placeholder date is what proves
    // that the row was created.
    EXPECT_EQ(depot("VIS", "dep_dinv").toString(), "00/00/0000");
    EXPECT_DOUBLE_EQ(counter("VIS", "stk3_art"), 10);
}

TEST_F(LineWriting, ExistingNumberRefusedAndNothingMoves) {
    write("XA", Kind::FAC, LineMode::Add, line("005", "VIS", 5));
    try {
        // The same number with another quantity. Had the stock been booked before the refusal and
        // kept, the counter checked at the end would be 18 and not 15.
        write("XA", Kind::FAC, LineMode::Add, line("005", "VIS", 3));
        FAIL() << "written twice";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.description(), kLineExistsText);
    }
    EXPECT_DOUBLE_EQ(counter("BOULON", "stk3_art"), 15);
}

TEST_F(LineWriting, FailedWriteLeavesCountersAsTheyWere) {
    data::DocumentLine v = line("005", "VIS", 5);
    v.label = QString(200, 'x');   // longer than the designation
    EXPECT_THROW(write("XA", Kind::FAC, LineMode::Add, v), db::RuntimeError);
    EXPECT_DOUBLE_EQ(counter("BOULON", "stk3_art"), 10);
    EXPECT_EQ(docs(Kind::FAC)->scalar("select count(*) from strfaclig where fac_lg = '005'").toInt(), 0);
}

TEST_F(LineWriting, ChangeRefusedWhenAnotherWorkstationChangedTheLine) {
    write("XA", Kind::FAC, LineMode::Add, line("005", "VIS", 5));
    auto d = docs(Kind::FAC);
    db::RecordsetPtr rs = db::Recordset::open(d, "select * from strfaclig where fac_no = '000001' and fac_lg = '005'");
    // The image is taken while the quantity is still 5. It stands for what this workstation had on
    // its screen when the line was opened.
    const db::RowImage loaded = db::RowImage::of(*rs);
    // Changes the row directly, past the line code, so the quantity becomes 7 without any counter
    // moving.
    d->execute("update strfaclig set fac_qtel = 7 where fac_lg = '005'");
    const FacgesProfile& p = facgesProfile("XA");
    auto s = openLineSession(p, dataDir(), "vente.mdb");
    LineWrite w;
    w.mode = LineMode::Change;
    w.docFile = "vente.mdb";
    w.line = line("005", "VIS", 9);
    // The writer compares this image with the row as it is now stored. The quantities 5 and 7
    // differ, so the change to 9 is refused.
    w.loaded = loaded;
    try {
        writeDocumentLine(p, *s, w);
        FAIL() << "overwritten";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDataChanged);
    }
    EXPECT_DOUBLE_EQ(d->scalar("select fac_qtel from strfaclig where fac_lg = '005'").toDouble(), 7);
    // Still the 5 of the first write. Neither the direct update nor the refused change has booked
    // anything.
    EXPECT_DOUBLE_EQ(counter("BOULON", "stk3_art"), 15);
}

TEST_F(LineWriting, ChangedTextLineKeepsItsOtherFields) {
    write("XA", Kind::FAC, LineMode::Add, line("005", "VIS", 5));
    // Colour TXT makes it a text line. The quantity of 99 is there to show that it is not written:
    // the row keeps its 5 and only the memo changes.
    data::DocumentLine v = line("005", "NOTE", 99, "TXT");
    v.memo = "Livré lundi";
    write("XA", Kind::FAC, LineMode::Change, v);
    auto d = docs(Kind::FAC);
    EXPECT_DOUBLE_EQ(d->scalar("select fac_qtel from strfaclig where fac_lg = '005'").toDouble(), 5);
    EXPECT_EQ(d->scalar("select fac_memo from strfaclig where fac_lg = '005'").toString(), "Livré lundi");
    // It is a text line now: what the article line booked went back.
    EXPECT_DOUBLE_EQ(counter("BOULON", "stk3_art"), 10);
}

TEST_F(LineWriting, GvDepositsFollowTheLine) {
    // Reads both totals afresh at each call. The amounts used are multiples of a quarter, which a
    // double holds exactly, so they can be compared with plain equality.
    const auto totals = [&] {
        return std::pair{zen_->scalar("select clt_consig from strclient where clt_cod = '000100'").toDouble(),
                         zen_->scalar("select clt_deconsig from strclient where clt_cod = '000100'").toDouble()};
    };
    data::DocumentLine v = line("003", "VIS", 1);
    v.packages = 12;
    // fromRaw counts in ten-thousandths, so 2500 is 0,25 and 12 packages make a deposit of 3,00.
    v.packagePrice = Money::fromRaw(2500);
    write("GV", Kind::DEV, LineMode::Add, v);
    EXPECT_EQ(totals(), std::pair(3.0, 0.0));
    // A negative count is packages given back and goes to the other total. The change first takes
    // the 3,00 out of clt_consig, then books -4 x 0,25 = -1,00 in clt_deconsig.
    v.packages = -4;
    write("GV", Kind::DEV, LineMode::Change, v);
    EXPECT_EQ(totals(), std::pair(0.0, -1.0));
    v.line = "006";
    // A second line adds -6 x 0,25 = -1,50 to the -1,00 already there. Its deletion takes back
    // only its own share, so the first line still counts.
    v.packages = -6;
    write("GV", Kind::DEV, LineMode::Add, v);
    EXPECT_EQ(totals(), std::pair(0.0, -2.5));
    EXPECT_EQ(remove("GV", Kind::DEV, "006"), LineDeletion::Deleted);
    EXPECT_EQ(totals(), std::pair(0.0, -1.0));
}

TEST_F(LineWriting, GvStandardOrderKeptUpToDate) {
    auto typ = db::Database::open(dataDir() + "typecde.mdb");
    // The same article is there twice on purpose: a written line updates the first, 010, and
    // leaves 012 with its price of 1.
    typ->execute("insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv) values "
                 "('000100', '000100', '010', 'VIS', '000', 'Vis ancienne', 1), "
                 "('000100', '000100', '012', 'VIS', '000', 'Vis double', 1)");
    data::DocumentLine v = line("003", "VIS", 1);
    v.netPrice = Money::fromRaw(23000);
    v.label = "Vis neuve";
    // The line written brings its net price, 2,3, and its date into the standard order. The label
    // stays the one already there, although the line has another.
    write("GV", Kind::FAC, LineMode::Add, v);
    EXPECT_DOUBLE_EQ(typ->scalar("select fac_pv from strtyplig where fac_lg = '010'").toDouble(), 2.3);
    EXPECT_EQ(typ->scalar("select fac_datf from strtyplig where fac_lg = '010'").toString(), "14/03/2025");
    EXPECT_EQ(typ->scalar("select fac_lib from strtyplig where fac_lg = '010'").toString(), "Vis ancienne");
    EXPECT_DOUBLE_EQ(typ->scalar("select fac_pv from strtyplig where fac_lg = '012'").toDouble(), 1);

    // An article not yet in the standard order is added after its last line, 012, hence 013, and
    // with a quantity of 0 whatever was sold.
    v = line("006", "ECROU", 1);
    write("GV", Kind::FAC, LineMode::Add, v);
    EXPECT_EQ(typ->scalar("select fac_art from strtyplig where fac_lg = '013'").toString(), "ECROU");
    EXPECT_DOUBLE_EQ(typ->scalar("select fac_qtel from strtyplig where fac_lg = '013'").toDouble(), 0);

    // A customer without a standard order gets the message; none is made.
    v = line("009", "VIS", 1);
    v.customer = "000200";
    EXPECT_EQ(write("GV", Kind::FAC, LineMode::Add, v).messages, QStringList{kNoStandardOrderText});
    // Customers 000052 to 000073 take no part.
    v.line = "012";
    v.customer = "000060";
    EXPECT_TRUE(write("GV", Kind::FAC, LineMode::Add, v).messages.isEmpty());
    // 010, 012 and the added 013: neither the customer without a standard order nor the one left
    // out has added a row.
    EXPECT_EQ(typ->scalar("select count(*) from strtyplig").toInt(), 3);
}

TEST_F(LineWriting, VkAutomaticTextLine) {
    LineWriteResult r = write("VK", Kind::FAC, LineMode::Add, line("005", "DECHET", 1));
    // The text line takes the number just after the article line, which the usual step between
    // lines leaves free.
    EXPECT_EQ(r.textLine, "006");
    auto d = docs(Kind::FAC);
    db::RecordsetPtr rs = db::Recordset::open(d, "select * from strfaclig where fac_lg = '006'");
    // Stops here when the line is missing, since the fields below cannot be read without a current
    // row.
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->text("fac_cok"), "TXT");
    EXPECT_EQ(rs->text("fac_lib"), "texte auto");
    EXPECT_EQ(rs->text("fac_memo"), "Déchets repris");
    EXPECT_EQ(rs->text("fac_cpta"), "000000000");
    EXPECT_EQ(rs->text("fac_rep"), "00");
    EXPECT_EQ(rs->text("fac_ori"), "X");
    // The next free number when the following one is taken.
    write("VK", Kind::FAC, LineMode::Add, line("011", "VIS", 1));
    EXPECT_EQ(write("VK", Kind::FAC, LineMode::Add, line("010", "TURBO", 1)).textLine, "012");
    EXPECT_EQ(d->scalar("select fac_lib from strfaclig where fac_lg = '012'").toString(), "texte turbo");
    // The reference alone is not enough: DECHET in colour 001 gets no text line, and neither does
    // DECHET in XA.
    EXPECT_TRUE(write("VK", Kind::FAC, LineMode::Add, line("020", "DECHET", 1, "001")).textLine.isEmpty());
    EXPECT_TRUE(write("XA", Kind::FAC, LineMode::Add, line("025", "DECHET", 1)).textLine.isEmpty());
}

TEST_F(LineWriting, LineOfATransferredDocumentStays) {
    write("XA", Kind::FAC, LineMode::Add, line("005", "VIS", 5));
    docs(Kind::FAC)->execute("update strfacent set fac_cpt = 'T'");
    EXPECT_EQ(remove("XA", Kind::FAC, "005"), LineDeletion::Transferred);
    EXPECT_EQ(remove("XA", Kind::FAC, "007"), LineDeletion::Transferred);
    docs(Kind::FAC)->execute("update strfacent set fac_cpt = 'N'");
    EXPECT_EQ(remove("XA", Kind::FAC, "007"), LineDeletion::NotFound);
    EXPECT_DOUBLE_EQ(counter("BOULON", "stk3_art"), 15);
}

// A document deleted whole by another workstation while its lines were being
// entered here takes no more line, and no counter moves: the line would be
// left without a header, and shown in the next document given its number.
TEST_F(LineWriting, LineOfADeletedDocumentIsRefused) {
    // Books 5 on BOULON while the document is still there. This is the only booking the final
    // check may find.
    write("XA", Kind::FAC, LineMode::Add, line("005", "VIS", 5));
    for (Kind k : {Kind::DEV, Kind::FAC}) {
        auto d = docs(k);
        // Header and lines go by plain statements, so the counters are not given back. That is why
        // 15, and not 10, is expected after the loop.
        d->execute("delete from strfacent where fac_no = '000001'");
        d->execute("delete from strfaclig where fac_no = '000001'");
        try {
            write("XA", k, LineMode::Add, line("010", "VIS", 3));
            FAIL() << "line written without its document";
        } catch (const db::RuntimeError& e) {
            EXPECT_EQ(e.description(), kDocumentGoneText);
        }
        EXPECT_EQ(d->scalar("select count(*) from strfaclig where fac_no = '000001'").toInt(), 0);
    }
    EXPECT_DOUBLE_EQ(counter("BOULON", "stk3_art"), 15);   // only the first line, written while it stood
    // A stored header whose state was never written still takes its lines.
    auto d = docs(Kind::BLV);
    // A null state is not a missing header. The check must rest on the row being there, or such
    // documents could take no more lines.
    d->execute("update strfacent set fac_cpt = null where fac_no = '000001'");
    EXPECT_NO_THROW(write("XA", Kind::BLV, LineMode::Add, line("005", "VIS", 1)));
}

// ---------------------------------------------------------------- a stored line opened for change

namespace {
class LineOpeningTest : public testing_support::AppFixture {};
} // namespace

TEST_F(LineOpeningTest, OpensTheStoredLineUnlessItsDocumentIsPostedOrGone) {
    auto docs = db::Database::open(dataDir() + "vente.mdb");
    data::DocumentHeader h;
    h.number = "000001";
    h.mark = "N";
    // The line is only opened when its header exists and is not posted, so the header is written
    // first. It is written again further down under the same number to change its state.
    data::writeDocumentHeader(*docs, h);
    data::DocumentLine l;
    l.number = "000001";
    l.line = "001";
    l.article = "ART";
    l.quantity = 2.5;
    data::writeDocumentLine(*docs, l);

    OpenedLine o = openLineForChange(docs, "000001", "001");
    ASSERT_EQ(o.outcome, LineOpening::Opened);
    EXPECT_EQ(o.line.article, "ART");
    EXPECT_EQ(o.line.quantity, 2.5);
    // This image is what a later change compares with the stored row. If it were empty, a change
    // made meanwhile by another workstation could not be noticed.
    EXPECT_FALSE(o.image.isEmpty());
    // The outcome tells which part is missing: here the document exists but not its line, and in
    // the next check the document itself is absent.
    EXPECT_EQ(openLineForChange(docs, "000001", "002").outcome, LineOpening::LineGone);
    EXPECT_EQ(openLineForChange(docs, "000009", "001").outcome, LineOpening::DocumentGone);
    h.mark = "T";
    data::writeDocumentHeader(*docs, h);
    EXPECT_EQ(openLineForChange(docs, "000001", "001").outcome, LineOpening::Transferred);
}

TEST(LineCardOf, ShowsTheStoredLineInTheBoxes) {
    data::DocumentLine l;
    l.article = "ART";
    l.colour = "000";
    l.quantity = 1.5;
    l.netPrice = Money::fromText("12,5");
    l.ht = Money::fromText("18,75");
    l.vatCode = "2";
    l.date = QDate(2024, 3, 15);
    l.note = "000123";
    l.count = "12.7";
    l.packages = -2;
    l.packagePrice = Money::fromText("1,5");
    l.ttc = Money::fromText("22,5");

    // l.price is still unset at this point, which is what separates the editions: XA shows 0, and
    // IR shows the net price, 12,5, in its place.
    LineCard c = lineCardOf(facgesProfile("XA"), l);
    EXPECT_EQ(c.qtel, "1,5");
    EXPECT_EQ(c.pv, "12,5");
    EXPECT_EQ(c.px, "0");            // no price stored: 0 but in IR
    EXPECT_EQ(c.pa, "0");
    EXPECT_EQ(c.ht, "18,75");
    EXPECT_EQ(c.tva, "2");
    EXPECT_EQ(c.dat, "20240315");
    EXPECT_EQ(c.bl.value_or("-"), "000123");
    EXPECT_FALSE(c.uni.has_value());  // Null: the box keeps its text
    EXPECT_TRUE(c.emb.isEmpty());     // no beverage boxes in XA
    EXPECT_EQ(lineCardOf(facgesProfile("IR"), l).px, "12,5");
    // Once a price is stored, IR shows it and no longer falls back on the net price.
    l.price = Money::fromText("13");
    EXPECT_EQ(lineCardOf(facgesProfile("IR"), l).px, "13");

    // Beverage lines: the deposit given back, the excise count.
    const FacgesProfile& gv = facgesProfile("GV");
    ASSERT_TRUE(gv.beverageLines);
    c = lineCardOf(gv, l);
    EXPECT_EQ(c.emb, "-2");
    // -2 packages at 1,5 make -3. Being negative it goes into deconsig, and consig shows 0.
    EXPECT_EQ(c.deconsig, "-3");
    EXPECT_EQ(c.consig, "0");
    EXPECT_TRUE(c.depositShown);
    // The stored count of 12.7 is cut to its whole part and not rounded, which would give 13.
    EXPECT_EQ(c.accise, "12");
    // With colour DEF the same stored line shows no packages, although it still holds -2.
    l.colour = "DEF";
    EXPECT_EQ(lineCardOf(gv, l).emb, "0");
}

namespace {
class LineArticleTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        // VIS is stored under BOULON/000; CLOU is stored under itself only by
        // its reference (no storage colour).
        zen_->execute("insert or replace into strarticle (ref_art, col_art, ref_stk, col_stk, stk1_art, stk2_art, "
                      "stk3_art, enc_art, mtk_art, poid_art, esa_art) values ('VIS', '000', 'BOULON', '000', 5, 0, 0, 0, "
                      "1, 0.1, '')");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, ref_stk, col_stk, stk1_art, stk2_art, "
                      "stk3_art, enc_art, mtk_art, poid_art) values ('BOULON', '000', '', '', 20, 4, 3, 2, 6, 0.5)");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, ref_stk, col_stk, stk1_art, stk2_art, "
                      "stk3_art, enc_art, mtk_art, poid_art, esa_art) values ('CLOU', 'RGE', 'PointE', '', 9, 1, 0, 3, "
                      "2, 0.01, 'SUPPRIME')");
        // The only depot row these tests add: 7 for BOULON in DEP072. Asking for another depot
        // therefore shows what a missing row gives.
        zen_->execute("insert or replace into strdepot (dep_ref, dep_col, dep_dep, dep_stk) values ('BOULON', '000', "
                      "'DEP072', 7)");
    }
    db::DatabasePtr zen_;
};
} // namespace

TEST_F(LineArticleTest, PriceColoursReadTheArticleOfColour000AndRefusalsAreNamed) {
    // Two editions suffice: XA ignores the deletion mark on CLOU and GV refuses it.
    const FacgesProfile& xa = facgesProfile("XA");
    const FacgesProfile& gv = facgesProfile("GV");
    struct Case {
        const FacgesProfile* p;
        const char *ref, *cok, *refusal;
    };
    // PRO, DEF and GRA are not stored for VIS, yet they are accepted because the article of colour
    // 000 is read for them. RGE is an ordinary colour, so it needs a row of its own: CLOU has one
    // and VIS has not.
    const Case cases[] = {
        {&xa, "VIS", "000", ""},
        {&xa, "VIS", "PRO", ""},
        {&xa, "VIS", "DEF", ""},
        {&xa, "VIS", "GRA", ""},
        {&xa, "VIS", "RGE", "Article inconnu"},
        {&xa, "CLOU", "RGE", ""},                    // marked deleted: only beverage lines look at the mark
        {&gv, "CLOU", "RGE", "article supprimé"},
        {&gv, "ECROU", "000", "Article inconnu"},
    };
    for (const Case& c : cases) {
        const LineArticle a = readLineArticle(*c.p, zen_, nullptr, c.ref, c.cok);
        EXPECT_EQ(a.refusal, c.refusal) << c.ref << ' ' << c.cok;
        EXPECT_FALSE(a.outOfStock);
        // The article is only looked at when there is no refusal, as a refused line may have no
        // row to read.
        if (!*c.refusal) { EXPECT_EQ(a.article->text("ref_art"), c.ref); }
    }
}

TEST_F(LineArticleTest, StockShownIsTheStorageArticlesWhenItHasBothKeys) {
    db::RecordsetPtr vis = readLineArticle(facgesProfile("XA"), zen_, nullptr, "VIS", "000").article;
    const OutstandingStock s = lineStockOf(*zen_, *vis);
    EXPECT_EQ(s.ref + "/" + s.col, "BOULON/000");
    // stk1 + stk2 - stk3 - enc of BOULON, that is 19. VIS has its own figures, which would give 5,
    // so the result shows which row was read.
    EXPECT_EQ(s.stock, 20 + 4 - 3 - 2);
    EXPECT_EQ(s.minimum, 6);
    EXPECT_EQ(s.weight, 0.5);
    // One storage key only: the article's own stock.
    db::RecordsetPtr clou = readLineArticle(facgesProfile("XA"), zen_, nullptr, "CLOU", "RGE").article;
    // CLOU has a storage reference but no storage colour, so the stock is its own: 9 + 1 - 0 - 3 =
    // 7.
    const OutstandingStock own = lineStockOf(*zen_, *clou);
    EXPECT_EQ(own.stock, 9 + 1 - 0 - 3);
    EXPECT_EQ(own.weight, 0.01);

    // The depot stock: the storage article when it has a key, else the line's own.
    EXPECT_EQ(storageKeyOf(*vis, "VIS", "000"), (std::pair<QString, QString>{"BOULON", "000"}));
    // The rule differs from the one for the stock shown: here a single storage key is enough, and
    // the empty colour is passed on as it is and not replaced by RGE.
    EXPECT_EQ(storageKeyOf(*clou, "CLOU", "RGE"), (std::pair<QString, QString>{"PointE", ""}));
    EXPECT_EQ(depotStockOf(*zen_, "BOULON", "000", "DEP072"), 7);
    // No row for this depot reads as a stock of 0, not as an error.
    EXPECT_EQ(depotStockOf(*zen_, "BOULON", "000", "DEP045"), 0);
}
