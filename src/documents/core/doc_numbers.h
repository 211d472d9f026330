#pragma once
// The number boxes of a document without a window: a line's quantity, prices
// and discount, the footer's rates and amounts. Each box reads the French
// forms of a number ("12,5", "-3", "1 234,56", "12.5") and keeps its value
// within its range; anything else is refused in a French sentence naming the
// box, before anything is computed or written.
#include <QString>
#include <optional>

namespace documents {

enum class NumberKind {
    Quantity,   // a quantity of a line, of either sign
    Amount,     // a price or an amount, of either sign
    Percent,    // a discount or rate: 0 to 100
    Count,      // a count or a distance: a whole number, 0 or more
};

struct NumberBox {
    QString subject;   // how a sentence names the box: "La quantité", "Le prix unitaire"
    NumberKind kind = NumberKind::Amount;
};

// The largest amount a box or a line may hold: the engine's money keeps four
// decimals, and a document adds up to 999 lines.
inline constexpr double kAmountLimit = 999999999.99;
inline constexpr double kQuantityLimit = 9999999;
inline constexpr double kCountLimit = 999999999;

struct NumberReading {
    double value = 0;
    QString refusal;   // "" when the text is accepted
    bool accepted() const { return refusal.isEmpty(); }
};

// Reads what a box holds. An empty box (spaces only) counts as 0.
NumberReading readNumberBox(const QString& text, const NumberBox& box);

// The refusal of a line whose amount (quantity × price) goes beyond the
// largest amount; "" when the line's amount is within it.
QString lineAmountRefusal(double quantity, double price);

// The refusal of a line whose article card holds, in a field the line stores
// as a number, a value that is none (a letter typed into an old card, a value
// received from elsewhere): names the article, what it holds, the card's box
// and its field, so that the card can be corrected.
QString storedArticleValueRefusal(const QString& article, const QString& value, const QString& caption,
                                  const QString& field);

} // namespace documents
