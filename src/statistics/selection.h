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

// How the lines of a period are found in a file read a chunk of `chunkLines`
// rowids at a time: through the index of the line dates, whose entries of
// the whole period are gone over for each chunk, or by reading each chunk's
// lines as they are stored. An entry of the index costs about a quarter of a
// line read, so the index reads less while the period's entries, times the
// chunks, are fewer than four times the file's lines. The period's lines are
// told from the share of the file's dates (`firstDate` to `lastDate`,
// "yyyymmdd") it covers; a period covering the file's dates reads the lines
// as stored.
enum class PeriodRead { ByDateIndex, AsStored };
PeriodRead periodRead(const QString& from, const QString& to, const QString& firstDate, const QString& lastDate,
                      qint64 lines, qint64 chunkLines);

// Conditions on the sales lines (the document lines); the period's
// condition kept from the index of the dates when they are read as stored.
Where salesLineConditions(const Statistic& s, const StatProfile& p, const QString& alias = QString(),
                          PeriodRead read = PeriodRead::ByDateIndex);
// Conditions on the work lines after a copy that adds fields (GV, IR).
Where workLineConditions(const Statistic& s, const StatProfile& p);
// The fields the lines of a kind are ordered on; empty for a kind without order.
QStringList kindOrder(const QString& kind);
// Extra condition of a kind on its lines (kind 17: lines with both statistic codes).
QString kindFilter(const QString& kind);
// The département of a postcode: its first two characters.
inline QString departmentOf(const QString& postcode) { return postcode.left(2); }

} // namespace statistics
