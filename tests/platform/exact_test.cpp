#include "platform/vb/exact.h"
#include "support/money.h"

#include <gtest/gtest.h>
#include <stdexcept>

using vb::ExactValue;
using vb::Money;

using testing_support::m;

namespace {

// Formulas shown with a mask ("#####0.000"): the product or quotient is
// brought to its decimals in one step, never through four decimals first.
TEST(ExactValue, OneStepRoundingsOfProductsAndQuotients) {
    struct { const char* amount; double factor; int dec; const char* result; } mul[] = {
        {"1,2", 1.13, 3, "1,356"},
        {"1,0004", 1.13, 3, "1,13"},   // 1,130452: four decimals first would give 1,1305, then 1,131
        {"0,802", 1.13, 3, "0,906"}, {"-0,005", 1, 2, "-0,01"}, {"2", 0.0025, 2, "0,01"}, {"3", 0, 3, "0"},
    };
    for (auto& c : mul)
        EXPECT_EQ(vb::TimesRoundHalfAway(m(c.amount), c.factor, c.dec), m(c.result)) << c.amount << " x " << c.factor;
    struct { const char* amount; double divisor; int dec; const char* result; } div[] = {
        {"2,003", 2, 3, "1,002"}, {"-2,003", 2, 3, "-1,002"}, {"10", 3, 3, "3,333"}, {"20", 3, 3, "6,667"},
        {"3,0014", 3, 3, "1"},   // 1,000466: four decimals first would give 1,0005, then 1,001
        {"1,7497", -0.2, 3, "-8,749"}, {"1", 0.0001, 0, "10000"},
    };
    for (auto& c : div)
        EXPECT_EQ(ExactValue(m(c.amount)).dividedRoundHalfAway(c.divisor, c.dec), m(c.result))
            << c.amount << " / " << c.divisor;
    EXPECT_THROW(ExactValue(m("1")).dividedRoundHalfAway(0, 3), std::domain_error);
}

// A value made of products kept exact until it is divided.
TEST(ExactValue, KeepsEveryDecimalOfItsProducts) {
    // 7,177 × 1,25 + 10,289 × 6,37 = 74,51218; / 7,62 = 9,7785...
    ExactValue v;
    v.addProduct(m("7,177"), 1.25).addProduct(m("10,289"), 6.37);
    EXPECT_EQ(v.dividedRoundHalfAway(7.62, 3), m("9,779"));
    EXPECT_EQ(v.toMoney(), m("74,5122"));
    // Each product rounded to four decimals first gives 9,778.
    EXPECT_EQ(ExactValue(m("7,177") * 1.25 + m("10,289") * 6.37).dividedRoundHalfAway(7.62, 3), m("9,778"));
    v.subtractProduct(m("7,177"), 1.25).subtractProduct(m("10,289"), 6.37);
    EXPECT_TRUE(v.isZero());
    // A thousand products of 0,001 × 0,1 add up to exactly 0,1.
    ExactValue w;
    for (int i = 0; i < 1000; ++i) w.addProduct(m("0,001"), 0.1);
    EXPECT_EQ(w.toMoney(), m("0,1"));
    EXPECT_EQ(ExactValue(m("5")).dividedRoundHalfAway(4, 2), m("1,25"));
    EXPECT_EQ(ExactValue().addProduct(m("0,0001"), 0.5).toMoney(), m("0"));          // 0,00005: half to even
    EXPECT_EQ(ExactValue().addProduct(m("0,0001"), 0.5).roundedHalfAway(4), m("0,0001"));
    EXPECT_THROW(w.dividedRoundHalfAway(0, 3), std::domain_error);
    EXPECT_THROW(ExactValue(Money::fromRaw(INT64_MAX)).addProduct(Money::fromRaw(INT64_MAX), 1e15), std::overflow_error);
}

} // namespace
