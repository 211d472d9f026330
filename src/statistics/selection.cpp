/*
 * Checks a typed period and turns a validated statistic into SQL conditions with their bound
 * values. Dates are reordered by sortableDate into text that sorts in time order, which the
 * comparisons of periodErrors and periodRead rely on. The choice periodRead makes is a parameter
 * of salesLineConditions, where it changes the form of the date test and not the lines selected.
 * When the profile sets familiesOnWorkLines, the article family criteria leave that first
 * selection and are applied by workLineConditions to the copied lines. The order and extra filter
 * of a kind come from the table of kinds.
 */
#include "statistics/selection.h"

#include "platform/vb/vb.h"

#include <QDate>
#include "statistics/kinds.h"

namespace statistics {

// Cuts by position, so the text must be a full "dd/mm/yyyy": "31/12/2024" gives "20241231", and
// the blank mask gives "________".
QString sortableDate(const QString& typed) { return typed.right(4) + typed.mid(3, 2) + typed.left(2); }

QStringList periodErrors(const QString& startText, const QString& endText) {
    static const QString blank = QStringLiteral("__/__/____");
    const bool startEmpty = startText.isEmpty() || startText == blank;
    const bool endEmpty = endText.isEmpty() || endText == blank;
    QStringList out;
    if (startEmpty || endEmpty) out << QStringLiteral("date obligatoire");
    // The length is tested besides IsDate because sortableDate cuts by position: "1/2/2024" would
    // give "2024/21/".
    const bool startOk = !startEmpty && vb::IsDate(startText) && startText.size() == 10;
    const bool endOk = !endEmpty && vb::IsDate(endText) && endText.size() == 10;
    if (!startEmpty && !startOk) out << QStringLiteral("date début non valide");
    if (!endEmpty && !endOk) out << QStringLiteral("date fin non valide");
    // The bounds are compared as typed, whatever the boxes hold: an empty
    // start ("____" above any digit) or a start in a month 13 is after the end.
    if (sortableDate(endText.isEmpty() ? blank : endText) < sortableDate(startText.isEmpty() ? blank : startText))
        out << QStringLiteral("date fin < date début");
    return out;
}

// Values are appended in the order of their conditions, so each "?" in `sql` needs its value here,
// in the same order.
void Where::add(const QString& sql, const QVariantList& values) {
    conditions << sql;
    params << values;
}

PeriodRead periodRead(const QString& from, const QString& to, const QString& firstDate, const QString& lastDate,
                      qint64 lines, qint64 chunkLines) {
    if (lines <= 0 || firstDate.isEmpty() || lastDate.isEmpty() || to < from || to < firstDate || from > lastDate)
        return PeriodRead::ByDateIndex;   // nothing of the period in the file: the index finds that at once
    if (from <= firstDate && to >= lastDate) return PeriodRead::AsStored;
    const auto day = [](const QString& d) { return QDate::fromString(d, QStringLiteral("yyyyMMdd")); };
    const QDate first = day(firstDate), last = day(lastDate);
    // Eight characters that are no calendar date, such as "20230231", cannot be measured in days,
    // so the index is used.
    if (!first.isValid() || !last.isValid() || !day(from).isValid() || !day(to).isValid()) return PeriodRead::ByDateIndex;
    const QDate start = qMax(first, day(from)), end = qMin(last, day(to));
    // Both end days count, hence the + 1 on each side; the early returns ensure that the two
    // ranges overlap.
    const double share = double(start.daysTo(end) + 1) / double(first.daysTo(last) + 1);
    const qint64 chunks = (lines + qMax<qint64>(1, chunkLines) - 1) / qMax<qint64>(1, chunkLines);
    // With 100000 lines in chunks of 10000 and a file covering 2023, January gives 31/365 x 10 =
    // 0.85 and goes by the index, while July to December gives 184/365 x 10 = 5.04 and reads as
    // stored.
    return share * double(chunks) < 4 ? PeriodRead::ByDateIndex : PeriodRead::AsStored;
}

Where salesLineConditions(const Statistic& s, const StatProfile& p, const QString& a, PeriodRead read) {
    Where w;
    const Criteria& c = s.criteria;
    // An empty criterion adds no condition, so it selects everything rather than lines with an
    // empty field.
    auto eq = [&](const char* field, const QString& value) {
        if (!value.isEmpty()) w.add(a + QLatin1String(field) + QStringLiteral(" = ?"), {value});
    };
    // "+" keeps the engine from going through the index of the dates
    w.add((read == PeriodRead::AsStored ? QStringLiteral("+") : QString()) + a + QStringLiteral("fac_dat between ? and ?"),
          {s.from, s.to});
    // A line without article or colour (a document's line "000") fails these
    // tests as the database evaluates them: no empty group of such lines.
    w.add(QStringLiteral("substr(%1fac_art, 1, 2) <> 'TX'").arg(a));
    eq("fac_cde", c.customer);
    eq("fac_cfm", c.customerFamily);
    eq("fac_csf", c.customerSubFamily);
    eq("fac_art", c.article);
    eq("fac_cok", c.colour);
    eq("fac_rep", c.representative);
    eq("fac_comm", c.salesperson);
    if (!c.firstCustomer.isEmpty()) w.add(a + QStringLiteral("fac_cde >= ?"), {c.firstCustomer});
    if (!c.lastCustomer.isEmpty()) w.add(a + QStringLiteral("fac_cde <= ?"), {c.lastCustomer});
    if (!p.familiesOnWorkLines) {
        eq("fac_fam", c.articleFamily);
        eq("fac_sfam", c.articleSubFamily);
    }
    if (p.freeGoodsChoice && !s.freeGoods)
        w.add(QStringLiteral("%1fac_cok not in ('GRA', 'PRO')").arg(a));
    w.add(QStringLiteral("%1fac_cok <> 'TXT'").arg(a));
    if (p.excludesDateLines) w.add(QStringLiteral("%1fac_art <> 'DATE'").arg(a));
    return w;
}

Where workLineConditions(const Statistic& s, const StatProfile& p) {
    Where w;
    // The flag test stands alone: when it applies, the period and family conditions below are not
    // added.
    if (p.concernedOnly || s.concerned) {
        w.add(QStringLiteral("fac_cgra = 'O'"));
    } else if (p.familiesOnWorkLines) {
        w.add(QStringLiteral("fac_dat between ? and ?"), {s.from, s.to});
        const Criteria& c = s.criteria;
        if (!c.articleFamily.isEmpty()) w.add(QStringLiteral("fac_fam = ?"), {c.articleFamily});
        if (!c.articleSubFamily.isEmpty()) w.add(QStringLiteral("fac_sfam = ?"), {c.articleSubFamily});
        if (!c.articleSubSubFamily.isEmpty()) w.add(QStringLiteral("fac_ssfam = ?"), {c.articleSubSubFamily});
    }
    // With neither case the clause is empty and text() gives an empty string, to which no "where"
    // may be attached.
    return w;
}

QStringList kindOrder(const QString& kind) {
    const StatisticKind* k = statisticKind(kind);
    return k ? k->order : QStringList();
}

QString kindFilter(const QString& kind) {
    const StatisticKind* k = statisticKind(kind);
    return k ? k->filter : QString();
}

} // namespace statistics
