#pragma once
// The dates a conversion screen proposes before the conversion: the new
// document is dated today and falls due as the payment term of the source
// document says; the due date may be typed over and must then be a real date
// on or after the document's date.
#include "documents/core/doc_convert.h"

#include <QDate>
#include <QString>

namespace documents {

// The due date "dd/mm/yyyy" of the document `number` converted today: its
// payment term (strparrgt) applied to `today`; today when the source or its
// term is not found.
QString proposedDueDate(const ConversionProfile& p, const QString& dataFolder, const QString& number,
                        const QDate& today);

// The refusal of a typed due date ("" when it is accepted): an empty or
// impossible date, or one before the document's date `documentDate`.
QString dueDateRefusal(const QString& typed, const QString& documentDate);

// The refusal of the due date typed on a document's footer ("" when it is
// accepted): it may stay empty, but what is typed there is a real date.
QString footerDueDateRefusal(const QString& typed);

} // namespace documents
