// The rules of the excise documents: the dated tables of the beer excise,
// the duties on alcohol and the CNAM levy, what a line adds up, and the
// totals block with its write-back values.
#include "printing/excise/excise_rules.h"

#include "support/printers.h"

#include <gtest/gtest.h>

using namespace printing::excise;
using vb::Money;

namespace {

// Expected amounts are given as decimal text with a point, so no binary floating-point literal
// enters the expected side of a comparison.
Money amt(const char* text) { return Money::fromText(QString::fromLatin1(text)); }

// Fills just the VAT code and the amount before tax. The other fields keep their defaults, so a
// test that needs an excise must set family, strength, content and quantity itself.
data::DocumentLine exciseLine(const char* vat, const char* ht) {
    data::DocumentLine l;
    l.vatCode = QString::fromLatin1(vat);
    l.ht = amt(ht);
    return l;
}

} // namespace

// The dates stand on both sides of each change of rate. On 20121231 category "8" still gets the
// common 275; from 20130101 the category picks the rate, and an empty or unlisted one such as "5"
// gives nullopt, which is distinct from a rate of 0.
TEST(ExciseTables, BeerExciseRateByDateAndCategory) {
    const struct {
        const char* date;
        const char* category;
        std::optional<int> rate;
    } cases[] = {
        {"20081231", "", 259},  {"20090101", "", 264},  {"20091231", "", 264},  {"20100101", "", 271},
        {"20120606", "", 271},  {"20120607", "", 275},  {"20121231", "8", 275}, {"20130101", "6", 360},
        {"20130101", "7", 129}, {"20150601", "8", 720}, {"20150601", "5", std::nullopt},
        {"20150601", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(beerExciseRate(c.date, c.category), c.rate) << c.date << " " << c.category;
}

TEST(ExciseTables, BeerDutyIsCutToThreeDecimalsPerUnitOfContent) {
    // 259 / 10000 × 4,9 = 0,12691: cut to 0,126, not rounded to 0,127.
    const BeerDuty d = beerDuty(259, 4.9, 0.33);
    // In thousandths: 126 stands for 0,126.
    EXPECT_EQ(d.perContent, 126);
    // The unit is built from the cut value: 0,126 × 0,33 = 0,04158. The uncut 0,12691 would give
    // about 0,04188.
    EXPECT_DOUBLE_EQ(d.unit, 0.126 * 0.33);
    // This step rounds where the one before cuts; a cut here would give 41.
    EXPECT_EQ(d.unitRounded, 42);   // 0,04158 → 0,042
    // 360 / 10000 × 5 is exactly 0,18, so the cut must leave 180 and not slip to 179 through
    // floating-point error. Then 0,180 × 0,25 = 0,045.
    EXPECT_EQ(beerDuty(360, 5, 0.25).perContent, 180);
    EXPECT_EQ(beerDuty(360, 5, 0.25).unitRounded, 45);
}

TEST(ExciseTables, AlcoholDutiesByPeriodWithoutRateForCodeFourLater) {
    // "20100100" is no calendar day; it sorts just before the first band, which begins at
    // 20100101.
    EXPECT_FALSE(alcoholDutyRates("20100100"));
    EXPECT_FALSE(alcoholDutyRates(""));
    EXPECT_DOUBLE_EQ(alcoholDutyRates("20100101")->code4, 15.1296);
    EXPECT_DOUBLE_EQ(alcoholDutyRates("20130101")->code1, 16.6);   // on the threshold: the older band
    EXPECT_DOUBLE_EQ(alcoholDutyRates("20130102")->code1, 16.8905);
    // Code "4" after 2012 has no rate: no duty, rather than its litres as euros.
    EXPECT_EQ(alcoholDutyRates("20130102")->code4, 0);
    EXPECT_EQ(alcoholDutyRates("20120103")->code4, 0);

    ExciseSums s;
    s.code1 = 10;
    s.code5 = 10;
    // Seven litres where the other codes have ten, so a wrong use of code "4" shows in the sum. In
    // the 20100101 case they bring 7 × 15,1296 = 105,9072 of the 279,5322; in the two later cases
    // they add nothing.
    s.code4 = 7;
    const struct {
        const char* date;
        const char* duty;
    } cases[] = {{"20130102", "187.22"}, {"20130101", "184"}, {"20100101", "279.5322"}};
    for (const auto& c : cases) {
        ExciseHeader h;
        h.sortDate = c.date;
        EXPECT_EQ(computeTotals(s, h, {0, 5.5, 19.6, 33.33}).alcoholDuty, amt(c.duty)) << c.date;
    }
    ExciseHeader old;
    old.sortDate = "20091231";
    // Before the first band the duty is absent even though the sums hold litres.
    EXPECT_FALSE(computeTotals(s, old, {}).alcoholDuty);
}

// Each band is tested on its first day and the day before. On 20081215 the kind and number count
// too: FAC 001383 takes 128, FAC 001384 takes 130, and BLV 001383 takes 160. FAC 000001 of
// 20090101 takes 160 despite its low number, so the number rule ends with the date.
TEST(ExciseTables, CnamLevyBandsAndTheRuleOf1383) {
    const struct {
        const char* date;
        documents::Kind kind;
        const char* number;
        double general, intermediate, rum;
    } cases[] = {
        {"20130211", documents::Kind::BLV, "000001", 542.33, 45.79, 367.52}, {"20130210", documents::Kind::FAC, "000001", 533, 45, 348.85},
        {"20120103", documents::Kind::FAC, "000001", 533, 45, 348.85},      {"20120102", documents::Kind::FAC, "000001", 160, 0, 0},
        {"20081215", documents::Kind::FAC, "001383", 128, 0, 0},            {"20081215", documents::Kind::FAC, "001384", 130, 0, 0},
        {"20081215", documents::Kind::BLV, "001383", 160, 0, 0},            {"20090101", documents::Kind::FAC, "000001", 160, 0, 0},
    };
    for (const auto& c : cases) {
        const CnamRates r = cnamRates(c.date, c.kind, c.number);
        EXPECT_EQ(r.general, c.general) << c.date << documents::kindCode(c.kind).toStdString() << c.number;
        EXPECT_EQ(r.intermediate, c.intermediate) << c.date;
        EXPECT_EQ(r.rum, c.rum) << c.date;
    }
}

TEST(ExciseLines, CnamBasesAndSumsOfArticleLines) {
    data::DocumentLine rum;
    rum.vatCode = "2";
    rum.levyFlag = "O";
    // This field holds a duty code, not an amount: 3 sends the line to the rum sums.
    rum.duty = Money(3);
    rum.alcoholStrength = 0.45;
    rum.unitContent = 0.7;
    rum.packs = 12;
    rum.pureAlcohol = 3.78;
    ExciseSums s;
    addLine(s, rum, {}, "20130301");
    EXPECT_NEAR(s.cnamRum, 3.36, 1e-9);   // 0,7 × 12 × 0,4: the strength capped at 40 %
    EXPECT_EQ(s.pureAlcohol, 0);          // only duty code "1" counts there
    // Below the cap the levy takes the line's own pureAlcohol, 3,78, and does not recompute 0,7 ×
    // 12 × 0,38 = 3,192.
    rum.alcoholStrength = 0.38;
    addLine(s, rum, {}, "20130301");
    EXPECT_NEAR(s.cnamRum, 3.36 + 3.78, 1e-9);
    // The duty sum ignores the 40 % cap: both lines add their full 3,78.
    EXPECT_NEAR(s.code3, 7.56, 1e-9);

    data::DocumentLine wine;
    wine.levyFlag = "O";
    wine.duty = Money(5);
    wine.volume = 10;
    // addLine accumulates, so each date needs its own sums. The same wine moves from cnam to
    // cnamIntermediate on 20120103, the day cnamRates gains an intermediate rate.
    ExciseSums old, later;
    addLine(old, wine, {}, "20120102");
    addLine(later, wine, {}, "20120103");
    EXPECT_EQ(old.cnam, 10);
    EXPECT_EQ(later.cnamIntermediate, 10);
    EXPECT_EQ(later.cnam, 0);

    // The beer excise of a line: its unit rounded to 3 decimals times its
    // quantity rounded to 2, by VAT code; packaging by sign.
    data::DocumentLine beer = exciseLine("1", "36");
    beer.family = "010";
    beer.netPrice = amt("1.5");
    beer.dl = 5;
    beer.cl = 0.25;
    // The count serves as the beer category: "6" gives 360 in 2013. With dl 5 and cl 0,25 the unit
    // is 0,045, and 24 packs make 1,08.
    beer.count = "6";
    beer.packs = 24;
    // A negative count marks returned packaging: -2 × 0,5 goes to returns and leaves deposits at
    // zero.
    beer.packages = -2;
    beer.packagePrice = amt("0.5");
    const LineFigures f = lineFigures(beer, "20130301", true);
    ASSERT_TRUE(f.duty);
    EXPECT_EQ(f.packages, amt("-1"));
    ExciseSums b;
    addLine(b, beer, f, "20130301");
    EXPECT_EQ(b.dutyOf(1), amt("1.08"));
    EXPECT_EQ(b.returns, amt("-1"));
    EXPECT_TRUE(b.deposits.isZero());
    // Outside the excise families only a form without the family test charges it.
    beer.family = "100";
    EXPECT_FALSE(lineFigures(beer, "20130301", true).duty);
    EXPECT_TRUE(lineFigures(beer, "20130301", false).duty);
    // Without content there is no duty, even where the family test is off.
    beer.cl = 0;
    EXPECT_FALSE(lineFigures(beer, "20130301", false).duty);
}

TEST(ExciseTotals, WorkedTotalsOfTheBody) {
    // Indexed by VAT code, from "0" to "3".
    const std::array<double, 4> rates{0, 5.5, 19.6, 33.33};
    {
        // A document discount of 10 % on 1000,00: the bases lose 10 % before VAT.
        ExciseSums s;
        s.ht[2] = amt("1000");
        ExciseHeader h;
        h.discount = 10;
        const ExciseTotals t = computeTotals(s, h, rates);
        EXPECT_EQ(t.rawTotal, amt("1000"));
        EXPECT_EQ(t.discountAmount, amt("100"));
        EXPECT_EQ(t.htAfterDiscounts(), amt("900"));
        EXPECT_EQ(t.vat[2], amt("176.40"));
    }
    {
        // Early payment 2 % on 500,00 and 300,00.
        ExciseSums s;
        s.ht[1] = amt("500");
        s.ht[2] = amt("300");
        ExciseHeader h;
        h.earlyPayment = 2;
        const ExciseTotals t = computeTotals(s, h, rates);
        EXPECT_EQ(t.earlyPaymentAmount, amt("16"));
        EXPECT_EQ(t.htAfterDiscounts(), amt("784"));
    }
    {
        // Discount 5 and early payment 2 on a code "1" total of 100,00; the
        // code "3" row with 10 % and 2 %.
        ExciseSums s;
        s.ht[1] = amt("100");
        s.ht[3] = amt("100");
        ExciseHeader h;
        h.discount = 5;
        h.earlyPayment = 2;
        ExciseTotals t = computeTotals(s, h, rates);
        // The two rates apply one after the other: 100 × 0,95 × 0,98 = 93,10, where a single 7 %
        // would give 93,00.
        EXPECT_EQ(t.bases[1], amt("93.10"));
        EXPECT_EQ(t.vat[1], amt("5.12"));
        EXPECT_EQ(t.withTax[1], amt("98.22"));
        h.discount = 10;
        t = computeTotals(s, h, rates);
        EXPECT_EQ(t.bases[3], amt("88.20"));
        EXPECT_EQ(t.vat[3], amt("29.40"));
        EXPECT_EQ(t.withTax[3], amt("117.60"));
    }
    {
        // 3 % off 10,05 and 10,10: each base is printed and taxed to the
        // cent, so the rows (10,29 + 11,66 + 13,07) add up to the total.
        ExciseSums s;
        s.ht[1] = amt("10.05");
        s.ht[2] = amt("10.05");
        s.ht[3] = amt("10.10");
        ExciseHeader h;
        h.discount = 3;
        const ExciseTotals t = computeTotals(s, h, rates);
        // 10,05 × 0,97 = 9,7485 becomes 9,75 before VAT. Summing unrounded bases would give 29,294
        // and print 29,29 instead of 29,30.
        EXPECT_EQ(t.bases[1], amt("9.75"));
        EXPECT_EQ(t.bases[3], amt("9.80"));
        EXPECT_EQ(t.htAfterDiscounts(), amt("29.30"));
        vb::Money rows;
        for (const VatRow& r : t.rows) rows += r.withTax;
        EXPECT_EQ(rows, amt("35.02"));
        EXPECT_EQ(t.total, amt("35.02"));
    }
    {
        // The CNAM levy on its own: the code "2" row with a base of 0.
        ExciseSums s;
        s.cnam = 10;
        ExciseHeader h;
        h.kind = documents::Kind::FAC;
        h.sortDate = "20130211";
        ExciseTotals t = computeTotals(s, h, rates);
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].code, 2);
        // The rate is per hundred: 10 × 542,33 / 100. The levy keeps its third decimal, while its
        // VAT is rounded to the cent, so the total ends in 64,863.
        EXPECT_EQ(t.levy, amt("54.233"));
        EXPECT_EQ(t.levyVat, amt("10.63"));
        EXPECT_EQ(t.total, amt("64.863"));
        h.sortDate = "20130210";
        EXPECT_EQ(computeTotals(s, h, rates).levy, amt("53.30"));
    }
    {
        // Fee, carriage, exempt carriage, deposits and the down payment.
        ExciseSums s;
        s.ht[2] = amt("100");
        s.deposits = amt("10");
        s.returns = amt("-4");
        ExciseHeader h;
        h.fee = amt("10");
        h.carriage = amt("15");
        h.exemptCarriage = amt("5");
        h.deposit = amt("100");
        const ExciseTotals t = computeTotals(s, h, {0, 5.5, 20, 33.33});
        EXPECT_EQ(t.feeVat, amt("2"));
        EXPECT_EQ(t.carriageVat, amt("3"));
        // Untaxed amounts gather here: exempt carriage 5 + deposits 10 - returns 4 = 11.
        EXPECT_EQ(t.withTax[0], amt("11"));
        // Fee and carriage join the base of code "2": (100 + 10 + 15) × 1,20 = 150.
        EXPECT_EQ(t.withTax[2], amt("150"));
        EXPECT_EQ(t.total, amt("161"));
        // The down payment of 100 comes off the total of 161.
        EXPECT_EQ(t.net, amt("61"));
        // The code "1" row prints for the deposits alone.
        ASSERT_EQ(t.rows.size(), 2u);
        EXPECT_EQ(t.rows[0].code, 1);
    }
}

// The cut goes towards minus infinity, not towards zero: -12,341 becomes -12,35, while 12,349
// becomes 12,34. An exact cent stays as it is.
TEST(ExciseTotals, ExciseWrittenIsCutDownToTheCent) {
    const struct {
        std::int64_t duty;   // hundred-thousandths
        const char* written;
    } cases[] = {{1234900, "12.34"}, {-1234100, "-12.35"}, {1235000, "12.35"}, {0, "0"}};
    for (const auto& c : cases) {
        ExciseSums s;
        s.duty[2] = c.duty;
        EXPECT_EQ(computeTotals(s, {}, {}).exciseWritten, amt(c.written)) << c.duty;
    }
}

TEST(ExciseTexts, Masks) {
    EXPECT_EQ(maskText(amt("1234.5"), 2), "1234,50");
    EXPECT_EQ(maskText(amt("1234.5"), 2, true), "1 234,50");
    // Grouping sets off the last three figures before the comma and leaves the millions joined to
    // the thousands.
    EXPECT_EQ(maskText(amt("1234567.891"), 3, true), "1234 567,891");
    EXPECT_EQ(maskText(amt("-0.5"), 2), "-0,50");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(maskText(amt("-0.001"), 2), "0,00");
    EXPECT_EQ(maskText(12.0, 0), "12");
    EXPECT_EQ(maskText(-2.5, 2), "-2,50");
}
