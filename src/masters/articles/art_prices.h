#pragma once
// Recalculation of one sale-price column of the listed articles from
// another by a coefficient.
#include "masters/articles/art_rows.h"
#include "masters/articles/articlerules.h"

#include <QString>
#include <QStringList>

namespace masters::articles {

// Items of the two column boxes: "Prix de Vente 01" .. "Prix de Vente 20".
QStringList salePriceColumnItems();
// Column number 1..20 named by the last two characters of an item; 0 when
// the text names no column.
int salePriceColumnOf(const QString& item);
// The coefficient box rewritten as "#0.000"; an empty or non-numeric text
// stays as it is.
QString formatCoefficient(const QString& text);
// Reads the coefficient text (decimal comma or point); false when it is not
// a number.
bool parseCoefficient(const QString& text, double& coefficient);

// New value of the target column from the source value: the coefficient
// times the value, brought to three decimals; a zero or empty source value is
// copied as it is.
QVariant recalculatedPrice(const QVariant& source, double coefficient);

// Rewrites column `target` (1..20) of every article of the selection from
// column `source` by the coefficient, in one transaction, in the article
// table `table`. Returns the number
// of articles written. Throws db::RuntimeError; nothing is written then.
int recalculateSalePrices(const ArticleSelection& sel, int source, double coefficient, int target,
                          const QString& table = kArticleTable);

// Question asked before the recalculation.
QString recalculationQuestion(int source, const QString& coefficientText, int target, int count);

} // namespace masters::articles
