#pragma once
// Standard orders of the beverage edition (typecde.mdb): per customer, the
// articles bought over a period with the label, price and date of their
// latest purchase, a blank line "000" and a header row. Generated from the
// invoice lines, listed, pruned and renumbered; the quick order adds lines
// and types quantities against them.
#include "data/documents.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace documents {

// Line numbers have three digits: a generation numbers by two from "002",
// so it holds 499 article lines at most; an addition goes on by two.
inline constexpr int kStandardOrderMaxLines = 499;
inline constexpr int kStandardOrderLastNumber = 999;

// The customers whose standard-order lines the renumbering leaves as they are.
struct StandardOrderSettings {
    QString keptFrom = QString::fromLatin1(data::kStandardOrdersKeptFrom);
    QString keptTo = QString::fromLatin1(data::kStandardOrdersKeptTo);
};
const StandardOrderSettings& standardOrderSettings();

struct StandardOrderCustomer {
    QString code, name, town;
};

struct GenerationResult {
    int lines = 0;      // article lines written
    QString refusal;    // "" when generated; else nothing was changed
};
// Replaces one customer's standard order by the articles of its invoice lines
// from `from` to `to` ("yyyymmdd", both included), in one transaction: a
// failure or a refusal leaves the earlier standard order whole.
GenerationResult generateStandardOrder(const QString& dataFolder, const StandardOrderCustomer& c, const QString& from,
                                       const QString& to);

struct AllGenerationResult {
    int customers = 0;
    QStringList refusals;
};
// The same for every customer of the customer file, in code order, in one
// transaction: a failure leaves every earlier standard order whole; a
// customer refused (too many articles) keeps its earlier order.
AllGenerationResult generateAllStandardOrders(const QString& dataFolder, const QString& from, const QString& to);

// Renumbers the lines of every standard order by one from "001" in article
// and colour order, the blank line "000" kept, in one transaction; the orders
// of the kept customers are not touched. Returns the lines renumbered.
int renumberStandardOrders(db::Database& typecde, const StandardOrderSettings& s = standardOrderSettings());

// Deletes a line (the first with this customer and number); false when there
// is none.
bool deleteStandardOrderLine(db::Database& typecde, const QString& customer, const QString& line);

// Line additions of the quick order. An addition writes the blank line "000"
// first when the customer has none (never a second one) and numbers the new
// line two above the last; a refusal ("" when added) when the number would
// pass "999".
struct AddedLine {
    QString line;
    QString refusal;
};
AddedLine addArticleLine(db::Database& typecde, const QString& customer, const QString& ref, const QString& colour,
                         const QString& label);
AddedLine addTextLine(db::Database& typecde, const QString& customer, const QString& text);

// Stores a quantity typed against a line, only when the line still holds the
// quantity it was read with (false: changed meanwhile, nothing written).
bool storeTypedQuantity(db::Database& typecde, const QString& customer, const QString& line, double readQuantity,
                        double quantity);
// The same for the second reference ("Réf 2", fac_cok: the colour, or the
// line's mark "GRA" free goods, "DEF" defective), in capitals; false when
// the line changed meanwhile. A text longer than the field raises.
bool storeTypedSecondReference(db::Database& typecde, const QString& customer, const QString& line,
                               const QString& readText, const QString& text);

} // namespace documents
