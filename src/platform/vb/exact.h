#pragma once
// Values worked out from amounts and quantities (a stock value: average
// price × stock + price × quantity), kept exact to twelve decimals until they
// are brought back to an amount, so that no product is rounded on the way,
// and brought back in one step with the rounding of the formula's mask.
//
//     vb::ExactValue v;
//     v.addProduct(averagePrice, stock).addProduct(price, quantity);
//     averagePrice = v.dividedRoundHalfAway(stock + quantity, 3);   // "#####0.000"
//
// Rounding a product to four decimals first (as a Money product does) and
// then to three would push a digit up twice: 1,00046 gives 1,0005, then
// 1,001 in place of 1,000.
#include "platform/vb/money.h"

namespace vb {

class ExactValue {
public:
    ExactValue() = default;
    ExactValue(const Money& m);   // NOLINT: an amount is an exact value
    // Adds / subtracts amount × quantity (the quantity read as its shortest
    // decimal form, as typed).
    ExactValue& addProduct(const Money& amount, double quantity);
    ExactValue& subtractProduct(const Money& amount, double quantity);
    bool isZero() const { return v_ == 0; }
    // The value brought to `decimals` decimals (0 to 4), halves away from
    // zero, as Format shows it.
    Money roundedHalfAway(int decimals) const;
    // The value divided by a quantity, brought to `decimals` decimals (0 to
    // 4) in one step, halves away from zero, as Format shows the quotient.
    // Division by zero throws std::domain_error ("Division par zéro").
    Money dividedRoundHalfAway(double divisor, int decimals) const;
    // The value rounded half-even to four decimals (a Currency result).
    Money toMoney() const;

private:
    __int128 v_ = 0;   // in 10^-12
};

// amount × factor brought to `decimals` decimals in one step, halves away
// from zero ("####0.000" of a tariff times a coefficient).
inline Money TimesRoundHalfAway(const Money& amount, double factor, int decimals) {
    return ExactValue().addProduct(amount, factor).roundedHalfAway(decimals);
}

} // namespace vb
