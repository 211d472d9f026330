#pragma once
// The number boxes of every screen, without a window: a line's quantity,
// prices and discount, a footer's rates, a card's figures, a run's criteria.
// Each box reads the French forms of a number ("12,5", "-3", "1 234,56",
// "12.5") and keeps its value within the range of the field it fills;
// anything else (letters, NaN, infinities, exponents, a second separator, a
// sign the field cannot hold, a value beyond its range) is refused in a
// French sentence naming the box, before anything is computed or written.
#include <QObject>
#include <QString>

#include <optional>

namespace data {

enum class NumberKind {
    Quantity,   // a quantity of a line, of either sign
    Amount,     // a price or an amount, of either sign
    Percent,    // a discount or rate: 0 to 100
    Count,      // a count or a distance: a whole number, 0 or more
    PositiveQuantity,   // a quantity or a content that cannot be negative
    PositiveAmount,     // a price or a value that cannot be negative
    Fraction,           // a share written as a fraction: 0 to 1 (0,18 for 18 %)
};

struct NumberBox {
    QString subject;   // how a sentence names the box: "La quantité", "Le prix unitaire"
    NumberKind kind = NumberKind::Amount;
    // A box that must hold a figure: emptied, it is refused rather than read
    // as 0 (a rate that an empty cell would otherwise leave without a value).
    bool required = false;
};

// The largest amount a box or a line may hold: the engine's money keeps four
// decimals, and a document adds up to 999 lines.
inline constexpr double kAmountLimit = 999999999.99;
inline constexpr double kQuantityLimit = 9999999;
inline constexpr double kCountLimit = 999999999;

// The values a box of a kind takes, its limits included.
struct NumberRange {
    double low = 0, high = 0;
    bool holds(double v) const { return v >= low && v <= high; }
};
NumberRange rangeOf(NumberKind kind);

// The kind of number a screen gives one of its boxes, kept on the box itself
// (a property of the control), so that whatever reads the screen knows the
// range of each of its figures without knowing the screen's rules.
void declareNumberBox(QObject* box, NumberKind kind);
std::optional<NumberKind> declaredNumberKind(const QObject* box);
// The same for the cells of one column of a grid typed in place, kept on the
// grid.
void declareNumberColumn(QObject* grid, int column, NumberKind kind);
std::optional<NumberKind> declaredColumnKind(const QObject* grid, int column);

struct NumberReading {
    double value = 0;
    QString refusal;   // "" when the text is accepted
    bool notANumber = false;   // refused as no number at all (else: beyond the box's range)
    bool accepted() const { return refusal.isEmpty(); }
};

// Reads what a box holds. An empty box (spaces only) counts as 0, unless the
// box is required: then it is refused as no number.
NumberReading readNumberBox(const QString& text, const NumberBox& box);

// The number a box holds in one of the forms above, whatever its range;
// nothing for an empty box or a text that is no number (letters, NaN,
// infinities, exponents, a second separator).
std::optional<double> numberIn(const QString& text);

// The refusal of a line whose amount (quantity × price) goes beyond the
// largest amount; "" when the line's amount is within it.
QString lineAmountRefusal(double quantity, double price);

} // namespace data
