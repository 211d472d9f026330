/*
 * Checks the number, mask, rounding, text and date helpers of namespace vb, mostly against local
 * tables of inputs and expected results; the table loops stream the input so that a failure names
 * its row. Where a table would be too small, values are drawn from a fixed seed and two routes to
 * the same result are compared, so a failure comes back on the next run. Expected texts follow
 * French conventions: decimal comma, spaces between thousands, day before month. The day given to
 * setToday outlives the call, so the test that sets it passes a null date at its end.
 */
#include "platform/vb/vb.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iomanip>
#include <string>
#include <cstdint>

using namespace vb;

// Reading stops at the first character that cannot continue the number, so "1,5" gives 1. Spaces
// between digits are skipped, so "  1 2 3" gives 123, and text with no leading number gives 0
// rather than an error.
TEST(Vb, ValReadsTheLeadingNumberWithAPoint) {
    struct { const char* in; double out; } cases[] = {
        {"12.5abc", 12.5}, {"  1 2 3", 123}, {"1,5", 1}, {"-3.25", -3.25}, {"abc", 0}, {"", 0},
        {".5", 0.5}, {"&H1F", 31}, {"1e3", 1000}, {"000123", 123}, {"+7", 7}, {"12.", 12},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
}

// Unlike Val, CDbl takes the text whole or not at all: "12a" and "1,2,3" give 0 here, not 12 or
// 1.2. Comma and point both serve as the decimal mark, and a space between digits is dropped.
TEST(Vb, RegionalNumberReadingTakesTheDecimalComma) {
    struct { const char* in; bool numeric; double value; } cases[] = {
        {"1,5", true, 1.5}, {"1.5", true, 1.5}, {" 12 ", true, 12}, {"1 234,50", true, 1234.5},
        {"-0,25", true, -0.25}, {"", false, 0}, {"abc", false, 0}, {"1,2,3", false, 0}, {"12a", false, 0},
        {",", false, 0}, {"-", false, 0}, {"1 2", true, 12},
    };
    for (auto& c : cases) {
        EXPECT_EQ(IsNumeric(QString(c.in)), c.numeric) << c.in;
        EXPECT_DOUBLE_EQ(CDbl(QString(c.in)), c.value) << c.in;
    }
}

TEST(Vb, FormatMasksOfTheProgram) {
    // Zeros in a mask set a least number of digits and do not cut the value: 1234567 under
    // "000000" keeps its seven digits. A "#" prints nothing for a missing digit, so 0.5 under
    // "#.00" starts with the comma, and 12.5 under "### ##0.00" has no leading spaces.
    struct { double v; const char* mask; const char* out; } cases[] = {
        {42, "000000", "000042"},
        {1234567, "000000", "1234567"},
        {3.5, "####0.00", "3,50"},
        {0, "####0.00", "0,00"},
        {-12.345, "####0.00", "-12,35"},      // halves away from zero
        {2.675, "####0.00", "2,68"},          // read as typed, not as its binary value
        {1.0005, "#0.000", "1,001"},
        {1234.5, "### ##0.00", "1 234,50"},
        {12.5, "### ##0.00", "12,50"},
        {0.5, ".00", ",50"},
        {0.5, "#.00", ",50"},
        {7.25, "00.00", "07,25"},
        {1234.5, "Fixed", "1234,50"},
        {1234.5, "Standard", "1 234,50"},
        {1234567.891, "Standard", "1 234 567,89"},
        {1234.5, "General Number", "1234,5"},
        {1234.5, "Currency", "1 234,50 €"},
        {-0.004, "0.00", "0,00"},             // no "-0,00"
        {0.125, "0.00", "0,13"},
    };
    for (auto& c : cases) EXPECT_EQ(Format(c.v, c.mask), QString::fromUtf8(c.out)) << c.v << " " << c.mask;
}

// Masks of zeros ("0.00", "000000", "###0.000") take a shorter road, which must give what
// the general reading of masks gives. A mask with an empty second section is
// the same mask read the general way.
TEST(Vb, ZeroMasksAgreeWithTheGeneralReading) {
    // Both signs of zero, values on or just beside a rounding half, and magnitudes from 1e-21 to
    // 5e20.
    std::vector<double> values{0, -0.0, 0.005, -0.005, 0.004999, 0.995, 9.995, 99.995, 999999.995, 2.675, 1.005,
                               1e-21, 1e-20, 3e-7, 0.5, 1.5, 123456789012.345, 99999999999999.99, 1e19, 1e20, 5e20,
                               -1234.565, 42, 1234567, 0.0050999, 0.0049001, 12.34509, 12.34491, 999999999.99,
                               9999999.994999, 9999999.995, 10000000.005, 0.0000049, 123.456789012};
    std::uint64_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, which the language defines, so the sequence is
        // the same on each run.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fit a double exactly, so unit lies in [0, 1).
        const double unit = double(seed >> 11) / double(1ULL << 53);
        // seed % 17 runs from 0 to 16, so scale runs from -4 to 12 and the exponent scale + 4
        // below is not negative.
        const int scale = int(seed % 17) - 4;
        // Rounding before the division leaves at most four decimals: with scale 0, a unit of
        // 0.12345678 becomes 1235 / 10000 = 0.1235. The next push keeps the digits unrounded.
        values.push_back((seed & 1 ? -1 : 1) * std::round(unit * std::pow(10.0, scale + 4)) / 10000.0);
        values.push_back(unit * std::pow(10.0, scale));
        // near the halves of the cent, the tenth and the unit, on both sides
        values.push_back((seed & 2 ? -1 : 1) * (std::round(unit * 1e8) / 1e3 + 0.005 + (int(seed % 7) - 3) * 1e-6));
    }
    // ASSERT leaves the test at the first mismatch; otherwise one broken rule could report
    // thousands of failures over ten masks and more than 9000 values.
    for (const char* mask : {"0.00", "0", "000000", "0.000", "00.0000", "0.0", "###0.00", "###0.000", "#0", "#00.0"})
        for (double v : values)
            ASSERT_EQ(Format(v, QString(mask)), Format(v, QString(mask) + ";")) << v << " " << mask;
}

// Text that reads as a number or a date is formatted as one, other text passes through unchanged,
// and a null variant gives an empty text.
TEST(Vb, FormatOnTextsAndDates) {
    EXPECT_EQ(Format(QString("12"), "000000"), "000012");
    EXPECT_EQ(Format(QString("ABC"), "000000"), "ABC");
    EXPECT_EQ(Format(QString("1,5"), "0.00"), "1,50");
    EXPECT_EQ(Format(QVariant(), "000000"), "");
    QDate d(2026, 3, 7);
    EXPECT_EQ(Format(d, "dd/mm/yyyy"), "07/03/2026");
    EXPECT_EQ(Format(d, "yyyymmdd"), "20260307");
    // After "hh" the "mm" means minutes: the date is in March, so reading it as the month would
    // give "09:03".
    EXPECT_EQ(Format(QDateTime(d, QTime(9, 5)), "hh:mm"), "09:05");
    EXPECT_EQ(Format(QString("07/03/2026"), "yyyymmdd"), "20260307");
    // Month abbreviations of the French regional settings.
    const char* const shortMonths[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                       "juil.", "août", "sept.", "oct.", "nov.", "déc."};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(Format(QDate(2026, m, 7), "dd-mmm-yyyy"), QString("07-") + QString::fromUtf8(shortMonths[m - 1]) + "-2026");
    EXPECT_EQ(Format(d, "mmmm yyyy"), "mars 2026");
}

// Ties go to the even digit and are judged on the decimal digits: 0.125 gives 0.12 and 0.135 gives
// 0.14. RoundHalfAway differs on the same ties, giving 3 for 2.5.
TEST(Vb, RoundIsHalfEvenIntAndFixDiffer) {
    struct { double v; int d; double out; } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.135, 2, 0.14}, {1.005, 2, 1.0},
        {2.675, 2, 2.68}, {123.456, 1, 123.5},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.v, c.d), c.out) << c.v;
    EXPECT_DOUBLE_EQ(RoundHalfAway(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(RoundHalfAway(-2.5, 0), -3);
    // Int goes down to the next lower whole number while Fix drops the fraction, so they part only
    // below zero.
    EXPECT_DOUBLE_EQ(Int(-1.5), -2);
    EXPECT_DOUBLE_EQ(Fix(-1.5), -1);
    EXPECT_DOUBLE_EQ(Int(1.5), 1);
}

// A value rounds half away from zero as its 15 significant digits round
// (what the number forms print), to the double those rounded digits read as:
// halves that binary fractions miss by a hair either way, both signs, every
// magnitude, and a value and its rounding always print alike.
TEST(Vb, RoundHalfAwayRoundsTheDigitsTheFormsPrint) {
    struct { double v; int d; double out; } cases[] = {
        {1.0005, 3, 1.001},      // stored as 1.000499999999999989...
        {2.675, 2, 2.68},        // stored as 2.674999999999999822...
        {-2.675, 2, -2.68},
        {1.0045, 3, 1.005},
        {0.0005, 3, 0.001},
        {0.00049999, 3, 0},
        {-0.125, 2, -0.13},
        {8.325, 2, 8.33},
        {1234567.8905, 3, 1234567.891},   // beyond the short way
        {99999.99995, 4, 100000},
        {1.3329999999, 3, 1.333},
        {12.3456, 0, 12},
        {-0.0004, 3, 0},
    };
    // The comparison is exact, as the result must be the very double the literal reads as. It
    // cannot tell -0.0 from 0, hence the separate signbit check.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfAway(c.v, c.d), c.out) << c.v << " " << c.d;
    EXPECT_TRUE(std::signbit(RoundHalfAway(-0.0004, 3)));   // the sign is kept, as before

    const char* masks[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
    std::uint64_t seed = 88;
    // The low 11 bits are dropped because the low bits of such a generator repeat with short
    // periods, which would show in the remainders taken below.
    const auto next = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    for (int i = 0; i < 200000; ++i) {
        const int d = int(next() % 5);
        const double scale = std::pow(10.0, d);
        double v;
        if (i % 2 == 0) {
            // a half of the last decimal kept, a few units in the last place off
            const double units = double(next() % 1000000000ULL) + 0.5;
            // With d = 2 and units = 267.5 this starts one step below 2.675. Up to six further
            // steps either way then leave v between seven steps below the half and five above it.
            v = std::nextafter(units / scale, 0.0);
            for (int k = int(next() % 7); k > 0; --k) v = std::nextafter(v, next() % 2 ? 1e300 : 0.0);
        } else {
            // A fraction below 1 times a power of ten from -3 to 8, with no tie to a rounding
            // half.
            v = double(next() % (1ULL << 53)) / double(1ULL << 53) * std::pow(10.0, double(next() % 12) - 3);
        }
        if (next() % 2) v = -v;
        const double r = RoundHalfAway(v, d);
        // masks[d] prints d decimals, so the rounded value and the raw one must give the same
        // text.
        ASSERT_EQ(Format(r, masks[d]), Format(v, masks[d])) << std::setprecision(17) << v << " " << d;
        // The printed text, read back with a point for its comma, must be the same double as r and
        // not merely a near one.
        ASSERT_EQ(r, std::stod(Format(v, masks[d]).replace(',', '.').remove(' ').toStdString())) << std::setprecision(17) << v;
    }
}

// Position 1 is the first character, so Mid from 2 starts at "B". A length past the end gives what
// there is, and a start past the end gives an empty text.
TEST(Vb, TextHelpersCountFromOne) {
    EXPECT_EQ(Left("ABCDEF", 2), "AB");
    EXPECT_EQ(Left("AB", 5), "AB");
    EXPECT_EQ(Right("ABCDEF", 2), "EF");
    EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(Mid("ABCDEF", 4), "DEF");
    EXPECT_EQ(Mid("ABC", 10), "");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(UCase(QString::fromUtf8("élan")), QString::fromUtf8("ÉLAN"));
}

TEST(Vb, DatesFromText) {
    EXPECT_TRUE(IsDate("29/02/2024"));
    EXPECT_FALSE(IsDate("29/02/2023"));
    EXPECT_FALSE(IsDate("__/__/____"));
    // The day comes first and the two-digit year 26 is read as 2026.
    EXPECT_EQ(CDate("1/2/26"), QDate(2026, 2, 1));
    setToday(QDate(2026, 12, 16));
    EXPECT_EQ(Date(), QDate(2026, 12, 16));
    // Without this the fixed day would stay set for tests run later in the same process.
    setToday(QDate());
}

// Code points are counted, not the 16-bit units of QString: "😀 Bar" holds six units but counts 5.
// A lone surrogate still counts as one.
TEST(Vb, CharactersCountedAsTheUserAndSqliteCountThem) {
    struct { QString in; int n; } cases[] = {
        {"", 0}, {"DUPONT", 6}, {QString::fromUtf8("Café"), 4}, {QString::fromUtf8("😀 Bar"), 5},
        {QString::fromUtf8("𝄞𝄞"), 2}, {QString(QChar(0xD83D)), 1},
    };
    for (auto& c : cases) EXPECT_EQ(CharCount(c.in), c.n) << c.in.toStdString();
}

// A tab or a CR LF pair becomes one space so that words stay apart; NUL, ESC and 0x85 vanish. Only
// the ESC itself goes, so the "[31m" after it remains. NUL is added as a QChar because it would
// end a literal.
TEST(Vb, OneLineBoxesKeepNoControlCharacters) {
    struct { QString in; QString out; } cases[] = {
        {"DUPONT", "DUPONT"}, {"A\tB", "A B"}, {"ligne1\r\nligne2", "ligne1 ligne2"}, {QString("a") + QChar(0) + "b", "ab"},
        {QString("x") + QChar(0x1B) + "[31m", "x[31m"}, {QString("y") + QChar(0x85), "y"}, {QString::fromUtf8("é😀"), QString::fromUtf8("é😀")},
    };
    for (auto& c : cases) EXPECT_EQ(withoutControlCharacters(c.in), c.out) << c.in.toStdString();
}
