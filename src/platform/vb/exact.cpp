/*
 * Keeps a running value as a 128-bit integer in units of 10^-12 and turns it into Money only at
 * the end. Each quantity is split into a decimal mantissa and exponent, multiplied by the raw
 * ten-thousandths of the amount and added to or subtracted from the value. The closing methods
 * bring the value to the wanted decimals with one rounding, then scale it back to ten-thousandths.
 */
#include "platform/vb/exact.h"
#include "platform/vb/wide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vb {

namespace {

using wide::i128;
using wide::overflow;
using wide::pow10;
using wide::roundDiv;

constexpr int kDecimals = 12;
const i128 kLimit = i128(1) << 120;   // far inside the range of i128

// m × 10^k, k >= 0, within the limit.
i128 times10(i128 m, int k) {
    if (k > 36) overflow();
    const i128 f = pow10(k);
    // The limit is divided rather than the product tested, as the product itself could overflow.
    if (m > kLimit / f || m < -kLimit / f) overflow();
    return m * f;
}

// A quantity as its shortest decimal form, 15 significant digits (the number
// as typed): value = mant × 10^exp.
struct Quantity {
    i128 mant = 0;
    int exp = 0;
};
Quantity quantityOf(double v) {
    if (!std::isfinite(v)) throw std::domain_error("Nombre non valide");
    Quantity d;
    if (v == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));   // d.dddddddddddddde±xx
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.mant = d.mant * 10 + (*p - '0');
    d.exp = (*p == 'e' ? std::atoi(p + 1) : 0) - 14;
    if (v < 0) d.mant = -d.mant;
    return d;
}

// amount × quantity in 10^-12.
i128 product(const Money& amount, double quantity) {
    const Quantity d = quantityOf(quantity);
    const i128 v = i128(amount.raw()) * d.mant;   // value = v × 10^(exp - 4)
    if (v == 0) return 0;
    // For 1,50 × 0.5: raw 15000, mantissa 5 × 10^14, exponent -15. So v is 7.5 × 10^18, k is -7,
    // and the result 7.5 × 10^11 stands for 0,75.
    const int k = d.exp - 4 + kDecimals;
    if (k >= 0) return times10(v, k);
    // v stays below 10^34, so dividing it by 10^37 or more rounds to zero.
    if (-k > 36) return 0;
    return roundDiv(v, pow10(-k), true);
}

i128 checkedSum(i128 v) {
    if (v > kLimit || v < -kLimit) overflow();
    return v;
}

Money toRaw(i128 tenThousandths) {
    if (tenThousandths > i128(INT64_MAX) || tenThousandths < i128(INT64_MIN)) overflow();
    return Money::fromRaw(std::int64_t(tenThousandths));
}

} // namespace

ExactValue::ExactValue(const Money& m) : v_(i128(m.raw()) * pow10(kDecimals - 4)) {}

ExactValue& ExactValue::addProduct(const Money& amount, double quantity) {
    v_ = checkedSum(v_ + product(amount, quantity));
    return *this;
}

ExactValue& ExactValue::subtractProduct(const Money& amount, double quantity) {
    v_ = checkedSum(v_ - product(amount, quantity));
    return *this;
}

Money ExactValue::roundedHalfAway(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    // 1,00046 to three decimals: 1000460000000 / 10^9 rounds to 1000, and times 10 gives raw
    // 10000, which is 1,000.
    return toRaw(roundDiv(v_, pow10(kDecimals - decimals), false) * pow10(4 - decimals));
}

Money ExactValue::dividedRoundHalfAway(double divisor, int decimals) const {
    const Quantity d = quantityOf(divisor);
    if (d.mant == 0) throw std::domain_error("Division par zéro");
    decimals = std::clamp(decimals, 0, 4);
    // X × 10^-decimals = v × 10^-12 / (M × 10^e), so X = v × 10^(decimals - 12 - e) / M
    const int k = decimals - kDecimals - d.exp;
    i128 num = v_, den = d.mant;
    // The power of ten goes to whichever side keeps both whole, leaving roundDiv the only
    // rounding. For 10 / 4 to three decimals, k is 5 and 10^18 / (4 × 10^14) gives 2500, or 2,500.
    if (k >= 0) num = times10(num, k);
    else if (-k > 36) return Money();
    else den = times10(den, -k);
    return toRaw(roundDiv(num, den, false) * pow10(4 - decimals));
}

Money ExactValue::toMoney() const { return toRaw(roundDiv(v_, pow10(kDecimals - 4), true)); }

} // namespace vb
