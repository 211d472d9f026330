#pragma once
// Amounts: fixed point with four decimals (the old Currency), held as a
// whole number of ten-thousandths in 64 bits, so that sums and differences are
// exact to the cent and never drift as binary floating point does.
//
// Range: -922 337 203 685 477,5808 to 922 337 203 685 477,5807; going beyond
// throws std::overflow_error ("Dépassement de capacité").
//
// Storage in the database files: amount columns are declared CURRENCY (numeric
// affinity) and hold the amount as a number: a whole amount is stored as an
// INTEGER of units, any other as the REAL nearest to the four-decimal amount.
// Reading rounds a REAL to the nearest ten-thousandth, which gives back the
// amount written exactly for any amount below 900 000 000 000 (2^53 / 10^4);
// an INTEGER is read as units and a text ("12,75" or "12.75") is read
// exactly. Files written before this type existed read the same way, and SQL
// comparisons and sums over amount columns keep working.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace vb {

class Money {
public:
    static constexpr std::int64_t kScale = 10000;   // ten-thousandths per unit

    constexpr Money() = default;
    // Whole units (12 → 12,0000).
    constexpr Money(int units) : raw_(std::int64_t(units) * kScale) {}
    // No silent cut of a double to whole units (5,50 printed 5,00): say
    // fromDouble.
    Money(double) = delete;

    // From ten-thousandths (fromRaw(127500) = 12,75).
    static constexpr Money fromRaw(std::int64_t tenThousandths) {
        Money m;
        m.raw_ = tenThousandths;
        return m;
    }
    static Money fromUnits(std::int64_t units);
    // The double read as its shortest decimal form (15 significant digits, so
    // 2.67505 is read as written) rounded half-even to four decimals, as the
    // old runtime converted a number to Currency. NaN and infinity throw.
    static Money fromDouble(double value);
    // Text in the French form or with a point: "12,75", "12.75", "-1 234,5",
    // "+3", ",5". Spaces may separate digit groups. More than four decimals are
    // rounded half-even. nullopt when the text is not an amount.
    static std::optional<Money> parse(const QString& text);
    // As parse, 0 when the text is not an amount.
    static Money fromText(const QString& text);
    // A value read from a database column or a control: Null and empty give
    // 0; integers are units; doubles as fromDouble; texts as parse (0 when not
    // an amount); a Money held in a variant as it is.
    static Money fromVariant(const QVariant& value);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const;
    // The value to bind for an amount column (see the storage note above).
    QVariant toStored() const;
    // A variant holding this Money (bound by the database layer as toStored()).
    QVariant toVariant() const;
    // Text as the runtime converts an amount: decimal comma, no thousands
    // separator, no trailing zeros ("12,75", "-0,5", "3").
    QString toText() const;
    // Text with exactly `decimals` decimals (0 to 4) after rounding halves away
    // from zero, decimal comma, no separators ("12,80" for decimals = 2).
    QString toText(int decimals) const;
    // Same with a decimal point, for files other programs read.
    QString toPlainText(int decimals) const;

    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }
    Money abs() const;

    // Roundings to 0..4 decimals.
    // Round of the old runtime: halves to even (2,345 → 2,34; 2,355 → 2,36).
    Money roundHalfEven(int decimals) const;
    // Format's rounding: halves away from zero (2,345 → 2,35; -2,345 → -2,35).
    Money roundHalfAway(int decimals) const;
    // Toward zero (Fix): 2,349 → 2,34; -2,349 → -2,34.
    Money truncate(int decimals) const;
    // Toward minus infinity (Int): -2,341 → -2,35.
    Money floor(int decimals) const;

    Money operator-() const;
    Money& operator+=(const Money& o);
    Money& operator-=(const Money& o);
    friend Money operator+(Money a, const Money& b) { return a += b; }
    friend Money operator-(Money a, const Money& b) { return a -= b; }

    // Amount times a quantity or a rate (the factor read as its shortest
    // decimal form), rounded half-even to four decimals as the old engine
    // rounded a Currency result.
    Money operator*(double factor) const;
    Money operator*(std::int64_t n) const;
    Money operator*(int n) const { return *this * std::int64_t(n); }
    friend Money operator*(double f, const Money& m) { return m * f; }
    friend Money operator*(std::int64_t n, const Money& m) { return m * n; }
    friend Money operator*(int n, const Money& m) { return m * std::int64_t(n); }
    // Amount divided by a quantity, rounded half-even to four decimals.
    // Division by zero throws std::domain_error ("Division par zéro").
    Money operator/(double divisor) const;
    Money operator/(std::int64_t n) const;
    Money operator/(int n) const { return *this / std::int64_t(n); }
    // Ratio of two amounts (a rate, a quantity).
    double operator/(const Money& o) const;
    // Percentage of an amount: amount × rate / 100, rounded half-even to four
    // decimals in one step (no intermediate rounding of rate / 100).
    Money percent(double rate) const;
    // The amount less `rate` per cent of it, the discount taken as
    // amount × (rate / 100) (the amount as it stands when the rate is 0).
    Money lessPercent(double rate) const { return rate == 0 ? *this : *this - *this * (rate / 100.0); }

    friend constexpr bool operator==(const Money&, const Money&) = default;
    friend constexpr std::strong_ordering operator<=>(const Money&, const Money&) = default;

private:
    std::int64_t raw_ = 0;
};

// Named roundings, as the program's formulas are written.
inline Money Round(const Money& m, int decimals = 0) { return m.roundHalfEven(decimals); }
inline Money RoundHalfAway(const Money& m, int decimals) { return m.roundHalfAway(decimals); }
inline Money Fix(const Money& m, int decimals = 0) { return m.truncate(decimals); }
inline Money Int(const Money& m, int decimals = 0) { return m.floor(decimals); }
inline Money CCur(double value) { return Money::fromDouble(value); }
inline Money CCur(const QVariant& value) { return Money::fromVariant(value); }
// Format of an amount with the masks Format takes ("#,##0.00", "Currency").
QString Format(const Money& m, const QString& mask);

} // namespace vb

Q_DECLARE_METATYPE(vb::Money)
