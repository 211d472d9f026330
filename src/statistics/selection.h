#pragma once
// The selection of a statistic: the period checks, the conditions on the
// sales lines and on the work lines, and the order of each kind. Values reach
// the queries as bound parameters only.
#include "statistics/stat_profile.h"
#include "statistics/statistic.h"

#include <QStringList>
#include <QVariantList>

namespace statistics {

// The messages of a refused period, in order ("date obligatoire", ...); empty
// when the period is accepted.
QStringList periodErrors(const QString& startText, const QString& endText);

struct Condition {
    QString sql;              // "fac_cde = ?" ...
    QVariantList params;
};
// A where clause (without "where") and its values; `alias` prefixes fields ("l.").
struct Where {
    QStringList conditions;
    QVariantList params;
    QString text() const { return conditions.join(QStringLiteral(" and ")); }
    void add(const QString& sql, const QVariantList& values = {});
};

// Conditions on the sales lines (the document lines).
Where salesLineConditions(const Statistic& s, const StatProfile& p, const QString& alias = QString());
// Conditions on the work lines after a copy that adds fields (GV, IR).
Where workLineConditions(const Statistic& s, const StatProfile& p);
// The fields the lines of a kind are ordered on; empty for a kind without order.
QStringList kindOrder(const QString& kind);
// Extra condition of a kind on its lines (kind 17: lines with both statistic codes).
QString kindFilter(const QString& kind);
// The département of a postcode: its first two characters.
inline QString departmentOf(const QString& postcode) { return postcode.left(2); }

} // namespace statistics
