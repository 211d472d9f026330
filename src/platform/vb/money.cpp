/*
 * Does decimal arithmetic on amounts held as a 64-bit count of ten-thousandths. A double is first
 * turned into a decimal mantissa and exponent, so that factors and divisors count as the number
 * typed and not as its binary neighbour. Products and quotients are worked out in 128 bits,
 * rounded once and checked against the 64-bit range before they become Money again. Text goes
 * through parse, which refuses what it cannot read, while fromText and fromVariant turn such text
 * into zero. Output to text rounds first and then cuts digits.
 */
#include "platform/vb/money.h"
#include "platform/vb/wide.h"

#include "platform/vb/vb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace vb {

namespace {

using wide::i128;
using wide::overflow;
using wide::pow10;
using wide::roundDiv;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t checked(i128 v) {
    if (v > i128(kMax) || v < i128(kMin)) overflow();
    return std::int64_t(v);
}

// |value| as a decimal: mantissa digits M and exponent e, value = M * 10^e.
// 15 significant digits (the number as typed) below 1e11, 17 above, so that
// large stored amounts read back whole.
struct Dec {
    // Without sign: the sign is kept in negative, and callers must apply it themselves.
    i128 mant = 0;
    int exp = 0;
    bool negative = false;
};

Dec decimalOf(double v) {
    if (!std::isfinite(v)) throw std::domain_error("Nombre non valide");
    Dec d;
    // Minus zero counts as plain zero.
    d.negative = std::signbit(v) && v != 0;
    v = std::fabs(v);
    if (v == 0) return d;
    // A whole number of ten-thousandths (the prices and quantities of a
    // file) is that number at 15 digits too: read without formatting it.
    // Below 1e6 the product is within 2e-10 of the value, far inside the
    // 15th digit.
    if (v < 1e6) {
        // 12.34 gives 123400 here, stored with exponent -4; 0.00001 gives 0.1, which is not whole,
        // and goes on to the formatted reading.
        const double t = v * 10000.0;
        const double r = std::nearbyint(t);
        if (std::fabs(t - r) <= 1e-6) {
            d.mant = i128(static_cast<long long>(r));   // below 1e10: no 128-bit conversion
            d.exp = -4;
            return d;
        }
    }
    const int digits = v >= 1e11 ? 17 : 15;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);   // d.ddd…e±xx
    const char* p = buf;
    i128 m = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') m = m * 10 + (*p - '0');
    int e = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.mant = m;
    // Reading the digits without their point makes the mantissa 10^(digits - 1) times larger,
    // which the exponent takes back: 0.00001 becomes 10^14 with exponent -19.
    d.exp = e - (digits - 1);
    return d;
}

// raw * M * 10^e rounded half-even to a whole number of ten-thousandths
// (raw already in ten-thousandths).
std::int64_t scale(i128 value, int exp) {
    if (value == 0) return 0;
    if (exp == 0) return checked(value);
    if (exp > 0) {
        if (exp > 38) overflow();
        i128 f = pow10(exp);
        // Compared by division before multiplying, so the product cannot leave the 128-bit range.
        i128 limit = (i128(1) << 126) / f;
        if (value > limit || value < -limit) overflow();
        return checked(value * f);
    }
    // 10^39 does not fit in 128 bits, and any value held here divided by it is below one half, so
    // the result is zero.
    if (-exp > 38) return 0;
    return checked(roundDiv(value, pow10(-exp)));
}

std::int64_t fromDec(const Dec& d) {
    // value = M * 10^e units = M * 10^(e+4) ten-thousandths
    i128 m = d.negative ? -d.mant : d.mant;
    return scale(m, d.exp + 4);
}

// Cuts the decimals without rounding, so a caller that wants fewer than four must round raw first.
QString digitsOf(std::int64_t raw, int decimals, QChar point) {
    bool neg = raw < 0;
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart.
    unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    unsigned long long units = a / Money::kScale;
    unsigned long long frac = a % Money::kScale;
    QString s = QString::number(units);
    if (decimals > 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QChar('0')).left(decimals);
        s += point + f;
    }
    if (neg && a != 0) s.prepend('-');
    return s;
}

} // namespace

Money Money::fromUnits(std::int64_t units) { return fromRaw(checked(i128(units) * kScale)); }

Money Money::fromDouble(double value) { return fromRaw(fromDec(decimalOf(value))); }

// Comma and point are both decimal marks and only one may appear: "1.234" is one and 234
// thousandths, and "1.234,5" is refused. Empty text, text without a digit, other characters and
// amounts out of range give nullopt.
std::optional<Money> Money::parse(const QString& text) {
    QString s = text.trimmed();
    // No-break spaces, wide and narrow, are used between digit groups; they are dropped wherever
    // they stand.
    s.remove(QChar(0x00A0));
    s.remove(QChar(0x202F));
    if (s.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        ++i;
        while (i < s.size() && s[i] == ' ') ++i;
    }
    i128 intPart = 0;
    bool anyDigit = false;
    bool point = false;
    QString frac;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            anyDigit = true;
            if (point) frac += c;
            else {
                intPart = intPart * 10 + (c.unicode() - '0');
                // Tested at each digit, so that a long run of digits cannot overflow the 128-bit
                // value.
                if (intPart > i128(kMax)) return std::nullopt;
            }
        } else if (c == ' ' && !point) {
            // spaces only between digit groups
            if (i == 0 || i + 1 >= s.size() || !s[i - 1].isDigit() || !s[i + 1].isDigit()) return std::nullopt;
        } else if ((c == ',' || c == '.') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    i128 raw = intPart * kScale;
    QString kept = frac.left(4);
    // Padded to four digits so that they read as ten-thousandths: "1,5" gives 10000 + 5000.
    kept += QString(4 - kept.size(), '0');
    raw += kept.toInt();
    const QString rest = frac.mid(4);
    // Digits past the fourth round half-even on the text itself: "0,00005" stays at 0, "0,00015"
    // goes up to 0,0002, and "0,000050001" goes up to 0,0001 because it is over the half.
    if (!rest.isEmpty()) {
        bool up = false;
        if (rest[0] > '5') up = true;
        else if (rest[0] == '5') {
            bool exactHalf = true;
            for (int k = 1; k < rest.size(); ++k)
                if (rest[k] != '0') { exactHalf = false; break; }
            up = !exactHalf || (raw % 2) != 0;
        }
        if (up) ++raw;
    }
    // The sign comes before the range test, since the negative side reaches one ten-thousandth
    // further.
    if (negative) raw = -raw;
    if (raw > i128(kMax) || raw < i128(kMin)) return std::nullopt;
    return fromRaw(std::int64_t(raw));
}

Money Money::fromText(const QString& text) { return parse(text).value_or(Money()); }

// Null and invalid values give zero, as do text and other types that cannot be read as a number.
// Whole numbers skip the double, so they lose no digits.
Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    const int t = value.typeId();
    if (t == qMetaTypeId<Money>()) return value.value<Money>();
    switch (t) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::Long: case QMetaType::ULong:
        return fromUnits(value.toLongLong());
    case QMetaType::ULongLong: {
        unsigned long long u = value.toULongLong();
        // Tested while still unsigned; a large value would turn negative in the cast.
        if (u > static_cast<unsigned long long>(kMax / kScale)) overflow();
        return fromUnits(std::int64_t(u));
    }
    // True counts as -1, as in Visual Basic.
    case QMetaType::Bool:
        return Money(value.toBool() ? -1 : 0);
    case QMetaType::Double: case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString: case QMetaType::QByteArray:
        return fromText(value.toString());
    default: {
        bool ok = false;
        double d = value.toDouble(&ok);
        return ok ? fromDouble(d) : Money();
    }
    }
}

double Money::toDouble() const { return double(raw_) / double(kScale); }

// Whole amounts are handed over as integers and the others as doubles: raw 120000 gives 12, raw
// 125000 gives 12.5.
QVariant Money::toStored() const {
    if (raw_ % kScale == 0) return QVariant(qlonglong(raw_ / kScale));
    return QVariant(toDouble());
}

QVariant Money::toVariant() const { return QVariant::fromValue(*this); }

QString Money::toText() const {
    QString s = digitsOf(raw_, 4, QChar(','));
    if (s.contains(',')) {
        while (s.endsWith('0')) s.chop(1);
        // The mark ends the stripping of zeros, so 100,0000 becomes 100 and not 1.
        if (s.endsWith(',')) s.chop(1);
    }
    return s;
}

QString Money::toText(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    // Rounding comes before the cut: 1,005 to two decimals becomes raw 10100 and shows 1,01, where
    // cutting alone would show 1,00.
    return digitsOf(roundHalfAway(decimals).raw_, decimals, QChar(','));
}

QString Money::toPlainText(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    return digitsOf(roundHalfAway(decimals).raw_, decimals, QChar('.'));
}

Money Money::abs() const { return raw_ < 0 ? -*this : *this; }

// Mode 0 rounds half-even, 1 half away from zero, 2 cuts toward zero and 3 goes down. For -1,25 to
// one decimal they give -1,2, -1,3, -1,2 and -1,3. Four decimals or more return the amount
// unchanged, and negative counts are taken as zero.
static Money roundTo(std::int64_t raw, int decimals, int mode) {
    if (decimals >= 4) return Money::fromRaw(raw);
    if (decimals < 0) decimals = 0;
    const i128 unit = pow10(4 - decimals);
    i128 q;
    if (mode == 2) q = i128(raw) / unit;                     // toward zero
    else if (mode == 3) {                                     // toward minus infinity
        q = i128(raw) / unit;
        // Integer division cuts toward zero, so a negative amount with a remainder needs one step
        // further down.
        if (i128(raw) % unit != 0 && raw < 0) q -= 1;
    } else q = roundDiv(raw, unit, mode == 0);
    // Rounding near either end of the range can pass it, hence the check.
    return Money::fromRaw(checked(q * unit));
}

Money Money::roundHalfEven(int decimals) const { return roundTo(raw_, decimals, 0); }
Money Money::roundHalfAway(int decimals) const { return roundTo(raw_, decimals, 1); }
Money Money::truncate(int decimals) const { return roundTo(raw_, decimals, 2); }
Money Money::floor(int decimals) const { return roundTo(raw_, decimals, 3); }

Money Money::operator-() const {
    // The smallest value cannot be negated in 64 bits; abs comes through here as well.
    if (raw_ == kMin) overflow();
    return fromRaw(-raw_);
}

Money& Money::operator+=(const Money& o) {
    raw_ = checked(i128(raw_) + o.raw_);
    return *this;
}

Money& Money::operator-=(const Money& o) {
    raw_ = checked(i128(raw_) - o.raw_);
    return *this;
}

Money Money::operator*(double factor) const {
    Dec d = decimalOf(factor);
    // At most 19 digits times 17 digits, which fits in 128 bits. For 2,50 × 0.2 this is 25000 ×
    // 2000 with exponent -4, so scale gives 5000, or 0,50.
    i128 v = i128(raw_) * d.mant;
    if (d.negative) v = -v;
    return fromRaw(scale(v, d.exp));
}

Money Money::operator*(std::int64_t n) const { return fromRaw(checked(i128(raw_) * n)); }

Money Money::percent(double rate) const {
    Dec d = decimalOf(rate);
    i128 v = i128(raw_) * d.mant;
    if (d.negative) v = -v;
    // The hundred is taken off the exponent, so the rate is not divided as a double and only one
    // rounding takes place: 5.5 percent of 200,00 is 11,00.
    return fromRaw(scale(v, d.exp - 2));
}

Money Money::operator/(double divisor) const {
    Dec d = decimalOf(divisor);
    if (d.mant == 0) throw std::domain_error("Division par zéro");
    // raw / (M * 10^e) = raw * 10^-e / M
    i128 num = raw_;
    i128 den = d.negative ? -d.mant : d.mant;
    // A negative exponent enlarges the numerator, a positive one the divisor, so both stay whole.
    // For 10,00 / 4 the numerator 100000 × 10^4 over 40000 gives 25000, or 2,50.
    if (d.exp < 0) {
        if (-d.exp > 38) overflow();
        i128 f = pow10(-d.exp);
        i128 limit = (i128(1) << 126) / f;
        if (num > limit || num < -limit) overflow();
        num *= f;
    } else if (d.exp > 0) {
        // Beyond this the divisor is so far above any amount that the quotient rounds to zero, and
        // stopping here keeps den within 128 bits.
        if (d.exp > 20) return Money();
        den *= pow10(d.exp);
    }
    return fromRaw(checked(roundDiv(num, den)));
}

Money Money::operator/(std::int64_t n) const {
    if (n == 0) throw std::domain_error("Division par zéro");
    return fromRaw(checked(roundDiv(raw_, n)));
}

// Both sides carry the same scale, which cancels out: 7,50 / 2,50 is the plain number 3, not an
// amount.
double Money::operator/(const Money& o) const {
    if (o.raw_ == 0) throw std::domain_error("Division par zéro");
    return double(raw_) / double(o.raw_);
}

QString Format(const Money& m, const QString& mask) {
    // Format reads 15 significant digits: exact for any amount below 10^11.
    return Format(m.toDouble(), mask);
}

} // namespace vb
