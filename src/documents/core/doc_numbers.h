#pragma once
// The number boxes of a document: the reader every screen uses (data), and
// the refusals only a document line gives.
#include "data/numberboxes.h"

#include <QString>

namespace documents {

using data::kAmountLimit;
using data::kCountLimit;
using data::kQuantityLimit;
using data::lineAmountRefusal;
using data::NumberBox;
using data::NumberKind;
using data::NumberReading;
using data::readNumberBox;

// The refusal of a line whose article card holds, in a field the line stores
// as a number, a value that is none (a letter typed into an old card, a value
// received from elsewhere): names the article, what it holds, the card's box
// and its field, so that the card can be corrected.
QString storedArticleValueRefusal(const QString& article, const QString& value, const QString& caption,
                                  const QString& field);

} // namespace documents
