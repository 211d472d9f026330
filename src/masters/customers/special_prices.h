#pragma once
// Special prices of one customer, worked on a local copy of the article file:
// the work table strpv of tricpt.mdb holds one row per article with its sale
// price 01, its two retrocession prices and the customer's special price
// (0 = none). Saving replaces the customer's rows of strtarspe by the rows
// that carry a special price.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace masters::customers {

// The work file of the workstation.
inline const QString kPriceWorkFile = QStringLiteral("c:\\zendaro_zarezoz\\tricpt.mdb");

// Opens (creating it with its table when missing) the work file.
db::DatabasePtr openPriceWorkFile();

// Empties the work table and fills it with every article of `main`
// (strarticle) and the customer's special price of each (the first row of
// strtarspe for the customer, reference and colour). Returns the rows written.
int fillPriceWorkTable(db::Database& work, db::Database& main, const QString& customerCode);

// The code of a family list entry ("001- Vins" → "001"); "" when the entry
// begins with "999" (every family) or holds nothing.
QString familyCodeOf(const QString& comboText);

// What the list shows: the start of the reference and of the colour (blanks
// around them ignored), the three family codes ("" = any) and whether only
// the rows with a special price are shown.
struct PriceFilter {
    QString reference;
    QString colour;
    QString family;
    QString subFamily;
    QString subSubFamily;
    bool specialOnly = false;
};

// A where clause on strpv with its bound values (values never enter the text).
struct PriceSelection {
    QString where;   // "" = every row, else " where ..."
    QVariantList params;
};
PriceSelection priceSelection(const PriceFilter& filter);
// The select of the listed rows in the given order ("pv_art, pv_col").
QString priceListSql(const PriceSelection& selection, const QString& orderBy);

// Field of strpv shown in each grid column (the grid's order).
QStringList priceGridFields();
QStringList priceGridHeadings();

// The bases of the calculation, from the first character of the base list
// ("1" .. "4"); an unknown base gives "".
QString priceBaseField(const QString& baseText);
// The new special price: coefficient × base, or base + coefficient with "+",
// rounded to three decimals.
double computedSpecialPrice(double base, double coefficient, bool add);
// Applies the calculation to the listed rows in one transaction. Returns the
// rows changed.
int applyCoefficient(db::Database& work, const PriceSelection& selection, const QString& baseField, double coefficient,
                     bool add);

// The special prices of the customer as strtarspe holds them, one entry per
// row in key order: what the work table was filled from.
QStringList storedSpecialPrices(db::Database& main, const QString& customerCode);

// Replaces the special prices of the customer in strtarspe of `main` by the
// work rows whose special price is above 0, in one transaction: when anything
// fails the customer keeps the prices he had. With `asRead` (the customer's
// prices when the work table was filled), prices another workstation changed
// meanwhile are not written over: nothing is written and the engine's
// "changed meanwhile" error is raised. Returns the rows written.
int saveSpecialPrices(db::Database& main, db::Database& work, const QString& customerCode,
                      const QString& customerName, const std::optional<QStringList>& asRead = std::nullopt);

} // namespace masters::customers
