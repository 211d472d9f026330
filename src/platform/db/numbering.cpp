// Next numbers and counters, taken and written in one immediate transaction.
#include "platform/db/db.h"
#include "platform/db/internal.h"
#include "platform/vb/vb.h"

namespace db {

namespace {
// A table name as written in SQL: "vente.strclient" → "vente"."strclient".
QString qualifiedName(const QString& table) {
    const int dot = table.indexOf('.');
    if (dot < 0) return ident(table);
    // Only the first dot separates, so a.b.c becomes the schema a and the table b.c.
    return ident(table.left(dot)) + '.' + ident(table.mid(dot + 1));
}
} // namespace

// Hands the highest value within the series' bounds to series.next, then lets the caller store the
// result before the commit. An exception from write skips the commit.
std::optional<QString> takeNextNumber(Database& db, const NumberSeries& series,
                                      const std::function<void(const QString& number)>& write) {
    Transaction tx(db);
    QString sql = QStringLiteral("SELECT max(%1) FROM %2").arg(ident(series.field), qualifiedName(series.table));
    QStringList conds;
    QVariantList params;
    // Both bounds are exclusive, and an empty one sets no limit.
    if (!series.above.isEmpty()) { conds << ident(series.field) + QStringLiteral(" > ?"); params << series.above; }
    if (!series.below.isEmpty()) { conds << ident(series.field) + QStringLiteral(" < ?"); params << series.below; }
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    const QVariant highest = db.scalar(sql, params);
    // max gives Null when no row matches, so series.next then receives an empty string.
    const std::optional<QString> number = series.next(highest.isNull() ? QString() : highest.toString());
    if (!number) return std::nullopt;
    write(*number);
    tx.commit();
    return number;
}

// Adds one to a counter held in a single row. The where text goes into the SQL as it stands, its
// values through whereParams.
qint64 takeCounter(Database& db, const QString& table, const QString& field, const QString& where,
                   const QVariantList& whereParams, const std::function<void(qint64 number)>& write) {
    Transaction tx(db);
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    const QString target = qualifiedName(table);
    // Counted first because the UPDATE below would change every matching row.
    const qint64 rows = db.scalar(QStringLiteral("SELECT count(*) FROM ") + target + cond, whereParams).toLongLong();
    if (rows == 0) raise(errNoCurrentRecord);
    if (rows > 1) raise(errGeneral, QStringLiteral("Le compteur %1 de %2 n'est pas unique.").arg(field, table));
    const QVariant last = db.scalar(QStringLiteral("SELECT %1 FROM ").arg(ident(field)) + target + cond, whereParams);
    // A Null counter counts as 0 and gives 1; 41 gives 42.
    const qint64 number = (last.isNull() ? 0 : qint64(vb::CDbl(last))) + 1;
    // The new number comes first because the SET placeholder precedes those of the condition.
    QVariantList params{number};
    params += whereParams;
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(target, ident(field)) + cond, params);
    write(number);
    tx.commit();
    return number;
}

} // namespace db
