// The dates a conversion screen proposes and the check of a typed due date.
#include "documents/core/conversion_dates.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "platform/db/db.h"

namespace documents {

// Proposes a due date by reading the payment code in the source document's header, then its term
// in zendaro.mdb, and checks typed due dates, returning a refusal text or an empty string. Both
// checks share the wording for text that is not a date, but only the conversion check requires a
// value and compares it with the document's date.
QString proposedDueDate(const ConversionProfile& p, const QString& dataFolder, const QString& number,
                        const QDate& today) {
    const QString date = data::dateText(today);
    // Under any other rule, such as Copied, today is proposed and neither database is opened.
    if (p.dueDate != DateRule::Term) return date;
    auto source = db::Database::open(data::WriteSession::pathOf(dataFolder, p.sourceFile));
    const QVariant code = source->scalar(QStringLiteral("select fac_rglt from strfacent where fac_no = ?"), {number});
    if (!code.isValid() || code.isNull()) return date;
    auto zen = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("zendaro.mdb")));
    return conversionDueDate(date, findConversionTerm(*zen, code.toString()));
}

namespace {

QString notADueDate(const QString& shown) {
    return QStringLiteral("L'échéance « %1 » n'est pas une date : saisissez-la sous la forme jj/mm/aaaa.").arg(shown);
}

} // namespace

QString dueDateRefusal(const QString& typed, const QString& documentDate) {
    const QString shown = typed.trimmed();
    const QDate due = data::dateFromText(shown);
    // An underscore is an unfilled mask position, so "12/__/____" gets this request, not the
    // not-a-date text.
    if (shown.isEmpty() || shown.contains(QChar('_')))
        return QStringLiteral("Saisissez l'échéance du nouveau document (jj/mm/aaaa).");
    if (!due.isValid()) return notADueDate(shown);
    const QDate from = data::dateFromText(documentDate);
    // The same day passes; an unreadable document date skips the comparison.
    if (from.isValid() && due < from)
        return QStringLiteral("L'échéance « %1 » précède la date du document (%2) : saisissez une échéance à partir "
                              "de cette date.")
            .arg(shown, documentDate);
    return QString();
}

QString footerDueDateRefusal(const QString& typed) {
    const QString shown = typed.trimmed();
    // The untouched mask counts as empty.
    if (shown.isEmpty() || shown == QLatin1String("__/__/____")) return QString();
    if (!data::dateFromText(shown).isValid()) return notADueDate(shown);
    return QString();
}

} // namespace documents
