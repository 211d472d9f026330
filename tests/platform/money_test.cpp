/*
 * Exercises a fixed-point amount type that holds a 64-bit count of ten-thousandths, from text,
 * double and variant input through arithmetic and rounding to text output and database columns.
 * Many of the tests loop over a table of inputs and expected results and print the input on
 * failure, so the row can be found. Two rounding rules coexist: reading and arithmetic go half to
 * even at four decimals, while text asked for with fewer decimals goes half away from zero.
 * Results outside the 64-bit range must throw or be refused, not wrap.
 */
#include "platform/db/db.h"
#include "platform/vb/money.h"
#include "support/money.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

using vb::Money;

using testing_support::m;

// Blanks may surround the number, follow the sign or group digits, but not stand just before the
// comma. Digits past the fourth decimal round half to even: 2,67505 is 26750.5 ten-thousandths and
// gives 26750, while 2,67515 is 26751.5 and gives 26752.
TEST(Money, ReadsTextInTheFrenchFormAndWithAPoint) {
    struct { const char* in; bool ok; std::int64_t raw; } cases[] = {
        {"12,75", true, 127500}, {"12.75", true, 127500}, {"-12,75", true, -127500}, {"+3", true, 30000},
        {",5", true, 5000}, {"0,0001", true, 1}, {" 1 234,56 ", true, 12345600}, {"1\u00a0234,5", true, 12345000},
        {"12,", true, 120000}, {"- 4,5", true, -45000},
        // beyond four decimals: halves to even
        {"0,00005", true, 0}, {"0,00015", true, 2}, {"0,000051", true, 1}, {"-0,00015", true, -2},
        {"2,67505", true, 26750}, {"2,67515", true, 26752},
        {"922337203685477,5807", true, INT64_MAX}, {"-922337203685477,5808", true, INT64_MIN},
        {"922337203685477,5808", false, 0}, {"99999999999999999999", false, 0},
        {"", false, 0}, {"abc", false, 0}, {"1,2,3", false, 0}, {"1.2,3", false, 0}, {"12a", false, 0},
        {",", false, 0}, {"-", false, 0}, {"1 ,5", false, 0}, {"1e3", false, 0}, {"--1", false, 0},
    };
    for (auto& c : cases) {
        auto v = Money::parse(QString::fromUtf8(c.in));
        EXPECT_EQ(v.has_value(), c.ok) << c.in;
        // The raw value is compared only when a result exists, since reading through an empty
        // optional is undefined; a wrong has_value is already reported above.
        if (v && c.ok) { EXPECT_EQ(v->raw(), c.raw) << c.in; }
    }
    // Unreadable text gives zero here, where parse gives an empty result, so a caller who must
    // tell "abc" from "0" needs parse.
    EXPECT_EQ(Money::fromText("abc"), Money());
}

// Doubles are judged by their short decimal form, not their exact binary value: 0.1 + 0.2 is
// slightly above 0.3 and must still give 3000.
TEST(Money, FromDoubleRoundsHalfEvenToFourDecimalsAsTyped) {
    struct { double in; std::int64_t raw; } cases[] = {
        {12.75, 127500}, {0.1 + 0.2, 3000}, {2.67505, 26750}, {2.67515, 26752}, {-2.67515, -26752},
        {1.00005, 10000}, {1.00015, 10002}, {0.00004999, 0}, {1e-20, 0}, {-0.0, 0},
        {123456789012.3456, 1234567890123456}, {899999999999.9999, 8999999999999999},
        {1e14, 1000000000000000000},
        // whole numbers of ten-thousandths, read without their text
        {0.0001, 1}, {999999.9999, 9999999999}, {5.0000000001, 50000}, {999999.99995, 10000000000}, {-7.25, -72500},
    };
    for (auto& c : cases) EXPECT_EQ(Money::fromDouble(c.in).raw(), c.raw) << c.in;
    // 1e15 would need 1e19 ten-thousandths, above the 64-bit limit of about 9.22e18; 1e14 needs
    // 1e18 and fits, as the table shows.
    EXPECT_THROW(Money::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::nan("")), std::domain_error);
    EXPECT_DOUBLE_EQ(m("12,75").toDouble(), 12.75);
    // Whole ten-thousandths and values between them, at every magnitude, read
    // as their 15-digit decimal form rounded half-even.
    std::mt19937_64 random(7);
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    for (int i = 0; i < 200000; ++i) {
        // Powers run from -4 to 7, which keeps v below 1e10 and its raw value below 1e14, far from
        // overflow.
        const double magnitude = std::pow(10.0, double(random() % 12) - 4);
        const std::int64_t n = std::int64_t(random() % 1000000);
        double v = double(n) * magnitude / 1000.0;
        // One step to the neighbouring double must not change the result, as it vanishes at 15
        // digits. Steps of three here and two for the sign mix all the combinations.
        if (i % 3 == 0) v = std::nextafter(v, 1e300);
        if (i % 2) v = -v;
        // Picks the decimals that leave 15 significant digits: 123.4 has a floored log of 2, so 12
        // decimals follow its 3 whole digits. Zero is set apart because its logarithm is minus
        // infinity, which cannot be cast to int. The cap of 40 serves zero nudged to the smallest
        // double, which would otherwise ask for 338.
        const int decimals = v == 0 ? 0 : std::clamp(14 - int(std::floor(std::log10(std::fabs(v)))), 0, 40);
        const QString typed = QString::asprintf("%.*f", decimals, v);
        ASSERT_EQ(Money::fromDouble(v).raw(), Money::parse(typed)->raw()) << typed.toStdString();
    }
}

// With two decimals 2,345 becomes 2,35, whereas vb::Round gives 2,34 for the same amount. A
// negative amount that rounds to zero loses its minus sign: -0,001 prints as 0,00.
TEST(Money, TextForms) {
    struct { const char* in; const char* text; const char* two; const char* plain2; } cases[] = {
        {"12,75", "12,75", "12,75", "12.75"}, {"3", "3", "3,00", "3.00"}, {"-0,5", "-0,5", "-0,50", "-0.50"},
        {"0,0001", "0,0001", "0,00", "0.00"}, {"2,345", "2,345", "2,35", "2.35"}, {"-2,345", "-2,345", "-2,35", "-2.35"},
        {"-0,001", "-0,001", "0,00", "0.00"}, {"1234567,891", "1234567,891", "1234567,89", "1234567.89"},
    };
    for (auto& c : cases) {
        Money v = m(c.in);
        EXPECT_EQ(v.toText(), c.text) << c.in;
        EXPECT_EQ(v.toText(2), c.two) << c.in;
        EXPECT_EQ(v.toPlainText(2), c.plain2) << c.in;
    }
    // The lowest raw value has no positive counterpart in 64 bits, so its text cannot be made by
    // simply negating it first.
    EXPECT_EQ(Money::fromRaw(INT64_MIN).toText(), "-922337203685477,5808");
    EXPECT_EQ(vb::Format(m("1234,5"), "#,##0.00"), "1 234,50");
    // As a double, 2.675 lies just under the half and could come out as 2,67; the fixed-point
    // amount is exactly on it.
    EXPECT_EQ(vb::Format(m("2,675"), "0.00"), "2,68");
}

TEST(Money, SumsAreExact) {
    Money total;
    // Each step adds exactly 1000 to the raw value, giving 1000000, which is 100; doubles would
    // drift.
    for (int i = 0; i < 1000; ++i) total += m("0,1");
    EXPECT_EQ(total, Money(100));
    EXPECT_EQ(m("10,10") - m("0,1") - m("10"), Money());
    EXPECT_EQ(-m("3,3"), m("-3,3"));
    EXPECT_THROW(Money::fromRaw(INT64_MAX) + Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(Money::fromRaw(INT64_MIN) - Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(-Money::fromRaw(INT64_MIN), std::overflow_error);
}

TEST(Money, MultiplicationAndDivisionRoundHalfEvenToFourDecimals) {
    // The tie is settled on the exact product: 1,2345 x 1.5 is 18517.5 ten-thousandths and goes to
    // the even 18518.
    struct { const char* amount; double factor; const char* product; } mul[] = {
        {"12,75", 3, "38,25"}, {"0,0001", 0.5, "0"}, {"0,0003", 0.5, "0,0002"}, {"-0,0003", 0.5, "-0,0002"},
        {"19,99", 0.196, "3,918"}, {"10", 0.3333, "3,333"}, {"1,2345", 1.5, "1,8518"},
        {"100", 1.1, "110"},                          // 1.1 read as typed, not 1.100000000000000088
        {"1234,5678", 2.5, "3086,4195"}, {"7", -0.5, "-3,5"}, {"7", 0, "0"},
    };
    for (auto& c : mul) EXPECT_EQ(m(c.amount) * c.factor, m(c.product)) << c.amount << " x " << c.factor;
    EXPECT_EQ(m("12,75") * 4, m("51"));
    EXPECT_EQ(3 * m("0,3333"), m("0,9999"));

    // The division by 100 must not add a rounding of its own: 5.5 % of 19,99 is 10994.5
    // ten-thousandths and goes once, to 10994.
    struct { const char* amount; double rate; const char* result; } pct[] = {
        {"100", 19.6, "19,6"}, {"19,99", 5.5, "1,0994"}, {"0,0001", 50, "0"}, {"0,0003", 50, "0,0002"},
        {"1234,56", 20, "246,912"}, {"-80", 12.5, "-10"},
    };
    for (auto& c : pct) EXPECT_EQ(m(c.amount).percent(c.rate), m(c.result)) << c.amount << " % " << c.rate;

    struct { const char* amount; double divisor; const char* result; } div[] = {
        {"10", 3, "3,3333"}, {"20", 3, "6,6667"}, {"0,0001", 2, "0"}, {"0,0003", 2, "0,0002"},
        {"1", 0.0001, "10000"}, {"-10", 4, "-2,5"}, {"100", 1.196, "83,612"},
    };
    for (auto& c : div) EXPECT_EQ(m(c.amount) / c.divisor, m(c.result)) << c.amount << " / " << c.divisor;
    EXPECT_EQ(m("10") / 3, m("3,3333"));
    // An amount divided by an amount is a plain ratio, returned as a double and not cut to four
    // decimals.
    EXPECT_DOUBLE_EQ(m("5") / m("20"), 0.25);
    // A zero divisor throws the same exception whether it is a double, an integer or an amount.
    EXPECT_THROW(m("1") / 0.0, std::domain_error);
    EXPECT_THROW(m("1") / 0, std::domain_error);
    EXPECT_THROW(m("1") / Money(), std::domain_error);
    EXPECT_THROW(Money::fromRaw(INT64_MAX) * 2.0, std::overflow_error);
}

TEST(Money, NamedRoundings) {
    // The four results part on ties and on negatives. For -2,345, half-even and truncation give
    // -2,34, half-away and floor -2,35. For -0,0049 only floor leaves zero, going down to -0,01.
    struct { const char* in; int dec; const char* even; const char* away; const char* trunc; const char* floor; } cases[] = {
        {"2,345", 2, "2,34", "2,35", "2,34", "2,34"},
        {"2,355", 2, "2,36", "2,36", "2,35", "2,35"},
        {"-2,345", 2, "-2,34", "-2,35", "-2,34", "-2,35"},
        {"2,3451", 2, "2,35", "2,35", "2,34", "2,34"},
        {"0,5", 0, "0", "1", "0", "0"},
        {"1,5", 0, "2", "2", "1", "1"},
        {"-1,5", 0, "-2", "-2", "-1", "-2"},
        {"12,3456", 4, "12,3456", "12,3456", "12,3456", "12,3456"},
        {"12,3456", 3, "12,346", "12,346", "12,345", "12,345"},
        {"-0,0049", 2, "0", "0", "0", "-0,01"},
    };
    for (auto& c : cases) {
        Money v = m(c.in);
        EXPECT_EQ(vb::Round(v, c.dec), m(c.even)) << c.in;
        EXPECT_EQ(vb::RoundHalfAway(v, c.dec), m(c.away)) << c.in;
        EXPECT_EQ(vb::Fix(v, c.dec), m(c.trunc)) << c.in;
        EXPECT_EQ(vb::Int(v, c.dec), m(c.floor)) << c.in;
    }
}

TEST(Money, Comparisons) {
    EXPECT_LT(m("-0,0001"), Money());
    EXPECT_GT(m("12,7501"), m("12,75"));
    EXPECT_EQ(m("12,750"), m("12.75"));
    EXPECT_NE(m("12,75"), m("12,7499"));
    EXPECT_LE(m("3"), Money(3));
    EXPECT_TRUE(m("-1").isNegative());
    EXPECT_EQ(m("-1,5").abs(), m("1,5"));
}

TEST(Money, VariantsFromControlsAndColumns) {
    // True counts as -1, as in Visual Basic. Null, empty and unreadable values all count as zero,
    // so no error reaches the caller.
    struct { QVariant in; const char* out; } cases[] = {
        {QVariant(), "0"}, {QVariant(QString()), "0"}, {QVariant(12), "12"}, {QVariant(qlonglong(5)), "5"},
        {QVariant(12.75), "12,75"}, {QVariant(QString("12,75")), "12,75"}, {QVariant(QString("x")), "0"},
        {QVariant(true), "-1"}, {m("0,0001").toVariant(), "0,0001"},
    };
    for (auto& c : cases) EXPECT_EQ(Money::fromVariant(c.in), m(c.out)) << c.in.toString().toStdString();
    EXPECT_EQ(vb::CCur(0.1 + 0.2), m("0,3"));
}

TEST(Money, StoredInTheFilesAndReadBackExactly) {
    QTemporaryDir dir;
    auto d = db::Database::openOrCreate(dir.filePath("vente.mdb"));
    d->execute("CREATE TABLE t (id INT, amount CURRENCY)");
    // a file written before amounts were fixed point: reals, integers, texts
    d->execute("INSERT INTO t VALUES (1, 12.75), (2, 12), (3, '12,7501'), (4, NULL), (5, 0.30000000000000004), "
               "(6, 123456789012.3456), (7, '-0.5')");
    struct { int id; const char* out; } cases[] = {
        {1, "12,75"}, {2, "12"}, {3, "12,7501"}, {4, "0"}, {5, "0,3"}, {6, "123456789012,3456"}, {7, "-0,5"},
    };
    // The order by clause is what pairs each row with its entry in the table of expected values.
    auto rs = db::Recordset::open(d, "select * from t order by id");
    for (auto& c : cases) {
        // Stops the test if rows run out, since the reads below need a current row.
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->money("amount"), m(c.out)) << c.id;
        EXPECT_EQ((*rs)["amount"].toMoney(), m(c.out)) << c.id;
        // The same column is read three ways, and all must agree whether the cell holds a real, an
        // integer, a text or NULL.
        EXPECT_EQ(Money::fromVariant(rs->value("amount")), m(c.out)) << c.id;
        rs->moveNext();
    }

    // written through a recordset and as a bound value, read back the same
    const char* amounts[] = {"0,0001", "19,99", "-1234,5678", "899999999999,9999", "7"};
    d->execute("DELETE FROM t");
    auto w = db::Recordset::open(d, "select * from t");
    int id = 0;
    for (const char* a : amounts) {
        w->addNew();
        (*w)["id"] = ++id;
        (*w)["amount"] = m(a);
        w->update();
        // The id was already raised above, so the two copies of an amount sit 100 apart: the first
        // is in rows 1 and 101.
        d->execute("INSERT INTO t VALUES (?, ?)", {100 + id, m(a).toVariant()});
    }
    // By now id holds the number of amounts written, 5, so the loop checks rows 1 to 5 and 101 to
    // 105.
    for (int i = 0; i < id; ++i) {
        auto r = db::Recordset::open(d, "select amount from t where id = ?", {i + 1});
        EXPECT_EQ(r->money("amount"), m(amounts[i])) << amounts[i];
        auto b = db::Recordset::open(d, "select amount from t where id = ?", {101 + i});
        EXPECT_EQ(b->money("amount"), m(amounts[i])) << amounts[i];
    }
    // whole amounts are stored as integers, others as reals; sums in SQL keep working
    EXPECT_EQ(d->scalar("select typeof(amount) from t where id = 5").toString(), "integer");
    EXPECT_EQ(d->scalar("select typeof(amount) from t where id = 2").toString(), "real");
    // The sum is done on stored numbers, 0.0001 + 19.99 + 7, and conversion back to an amount
    // removes any binary residue.
    EXPECT_EQ(Money::fromVariant(d->scalar("select sum(amount) from t where id in (1, 2, 5)")), m("26,9901"));

    // texts typed in a card are read as amounts; an amount beyond the range is refused
    w->addNew();
    (*w)["amount"] = QString("12,345678");
    // The value is read back before update, so rounding to four decimals happens on assignment,
    // not on saving.
    EXPECT_EQ(w->money("amount"), m("12,3457"));
    // The recordset reports the overflow as its own error type, not as the std::overflow_error
    // that Money throws.
    EXPECT_THROW((*w)["amount"] = 1e300, db::RuntimeError);
}
