/*
 * Builds SQL statements from a RowCopy and runs them on one connection that may hold several
 * attached files. The source row is called s throughout, and the column list and the value list
 * are filled in the same loop so that they stay paired by position. Names are quoted here, while
 * where, orderBy and expressions go into the text as they are, so they must be SQL written by the
 * program, with values bound through params. No transaction is opened here: that belongs to the
 * caller.
 */
#include "exchange/copier.h"

#include <QRegularExpression>

namespace exchange {

namespace {

// A quote inside a name is doubled, so a"b is written "a""b" and stays one identifier.
QString ident(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }
QString qualified(const QString& schema, const QString& table) { return ident(schema) + QLatin1Char('.') + ident(table); }

// An expression replaces the field as it stands, so it must itself refer to s.
QString sourceValue(const RowCopy& c, const QString& field) {
    const QString e = c.expressions.value(field);
    return e.isEmpty() ? QStringLiteral("s.") + ident(field) : e;
}

QString sourceTable(const RowCopy& c) { return c.fromTable.isEmpty() ? c.list.table : c.fromTable; }

// Applies the expressions to the key too, so the comparison uses the value that would be written.
// Equality is never true for NULL, so a row with a NULL key field matches nothing. The key needs
// at least one field, or the condition would be empty.
QString keyMatch(const RowCopy& c, const QStringList& key, const QString& target) {
    QStringList parts;
    for (const QString& k : key) parts << target + QLatin1Char('.') + ident(k) + QStringLiteral(" = ") + sourceValue(c, k);
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

int copyRows(db::Database& db, const RowCopy& c) {
    QStringList cols, values;
    for (const QString& f : c.list.fields) {
        cols << ident(f);
        values << sourceValue(c, f);
    }
    QStringList conditions;
    if (!c.where.isEmpty()) conditions << QLatin1Char('(') + c.where + QLatin1Char(')');
    // The NOT EXISTS test looks at the target table itself, not at the source rows among
    // themselves.
    if (!c.unlessTargetHas.isEmpty())
        conditions << QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + qualified(c.to, c.list.table) +
                          QStringLiteral(" t WHERE ") + keyMatch(c, c.unlessTargetHas, QStringLiteral("t")) +
                          QLatin1Char(')');
    QString sql = QString::fromLatin1(c.firstOfEachKey ? "INSERT OR IGNORE INTO " : "INSERT INTO ") + qualified(c.to, c.list.table) + QStringLiteral(" (") +
                  cols.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + qualified(c.from, sourceTable(c)) + QStringLiteral(" s");
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // With firstOfEachKey, this order decides which of several rows with one key is kept: the
    // first one inserted.
    if (!c.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + c.orderBy;
    return db.execute(sql, c.params);
}

int updateRows(db::Database& db, const RowCopy& c, const QStringList& key) {
    QStringList cols, values;
    for (const QString& f : c.list.fields) {
        cols << ident(f);
        values << sourceValue(c, f);
    }
    const QString target = qualified(c.to, c.list.table);
    QString match = keyMatch(c, key, target);
    if (!c.where.isEmpty()) match += QStringLiteral(" AND (") + c.where + QLatin1Char(')');
    // The EXISTS test keeps target rows without a match out of the update; without it their listed
    // fields would become NULL. If several source rows match, LIMIT 1 takes one of them, so the
    // key should select a single source row.
    const QString from = QStringLiteral(" FROM ") + qualified(c.from, sourceTable(c)) + QStringLiteral(" s WHERE ") + match;
    // The selection is written twice (the values and the rows to change): its
    // bound values are given twice.
    const QString sql = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET (") + cols.join(QStringLiteral(", ")) +
                        QStringLiteral(") = (SELECT ") + values.join(QStringLiteral(", ")) + from +
                        QStringLiteral(" LIMIT 1) WHERE EXISTS (SELECT 1") + from + QLatin1Char(')');
    return db.execute(sql, c.params + c.params);
}

int replaceAllRows(db::Database& db, const RowCopy& c) {
    QStringList made;
    {
        // Indexes made by a constraint have no SQL text and unique ones are filtered out, so both
        // stay in place and still refuse duplicates during the copy.
        auto rs = db::Recordset::open(db.shared_from_this(),
                                      QStringLiteral("SELECT m.name, m.sql FROM %1 m JOIN pragma_index_list(?, ?) i ON "
                                                     "i.name = m.name WHERE m.type = 'index' AND m.sql IS NOT NULL AND "
                                                     "i.\"unique\" = 0")
                                          .arg(qualified(c.to, QStringLiteral("sqlite_master"))),
                                      {c.list.table, c.to});
        for (; !rs->eof(); rs->moveNext()) {
            made << rs->textAt(1);
            db.execute(QStringLiteral("DROP INDEX ") + qualified(c.to, rs->textAt(0)));
        }
    }
    deleteRows(db, c.to, c.list.table);
    const int n = copyRows(db, c);
    // Made again as the file kept them, in the schema of the table.
    static const QRegularExpression name(QStringLiteral("^(CREATE\\s+INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (QString sql : made) {
        // The stored text names no schema and would create the index in main. For a target "loc",
        // CREATE INDEX x becomes CREATE INDEX "loc".x.
        if (c.to != QLatin1String("main")) sql.replace(name, QStringLiteral("\\1") + ident(c.to) + QLatin1Char('.'));
        db.execute(sql);
    }
    return n;
}

// An empty condition deletes every row of the table.
int deleteRows(db::Database& db, const QString& schema, const QString& table, const QString& where,
               const QVariantList& params) {
    QString sql = QStringLiteral("DELETE FROM ") + qualified(schema, table);
    if (!where.isEmpty()) sql += QStringLiteral(" AS s WHERE ") + where;
    return db.execute(sql, params);
}

// '42' becomes '000042', while '', 'A12' and '1234567' stay as they are. NULL fails the test and
// stays NULL.
QString sixDigitCodeSql(const QString& field) {
    return QStringLiteral("(CASE WHEN %1 <> '' AND %1 NOT GLOB '*[^0-9]*' AND length(%1) < 6 "
                          "THEN substr('000000' || %1, -6, 6) ELSE %1 END)")
        .arg(field);
}

// Adds a backslash only when the folder ends with neither separator; an empty folder gives the
// bare name.
QString inFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder + name;
    return folder + QLatin1Char('\\') + name;
}

// The file opened first is the schema "main"; the aliases are the names to put in RowCopy's from
// and to.
db::DatabasePtr openWith(const QString& mainPath, const QList<QPair<QString, QString>>& attached) {
    db::DatabasePtr d = db::Database::open(mainPath);
    for (const auto& [alias, path] : attached) d->attach(path, alias);
    return d;
}

// Also gives the rowid, after the customer, date and total. A NULL total is written 0.00.
QString clashSideSql(const QString& a) {
    return QStringLiteral("%1.fac_cde, %1.fac_fdat, printf('%.2f', coalesce(%1.fac_ttc, 0)), %1.rowid").arg(a);
}

// An empty customer or date is shown as "?", and the total 10.50 as 10,50.
QString clashLine(const QString& number, const ClashSide& one, const ClashSide& other) {
    const auto side = [](const ClashSide& s) {
        if (!s.present) return s.label;   // the whole text of a side without a document
        const auto known = [](const QString& v) { return v.isEmpty() ? QStringLiteral("?") : v; };
        return QStringLiteral("%1 client %2 du %3, total %4")
            .arg(s.label, known(s.customer), known(s.date), QString(s.total).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    return QStringLiteral("N° %1 : %2 ; %3").arg(number, side(one), side(other));
}

} // namespace exchange
