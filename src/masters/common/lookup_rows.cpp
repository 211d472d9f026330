/*
 * Builds the texts of look-up rows from fields and cuts the code or name out of them again.
 */
#include "masters/common/lookup_rows.h"

namespace masters {

// In "000012 # DUPONT" the "#" is at 7, so 6 characters come back; a row starting with "#" gives
// an empty code.
QString rowCode(const QString& row) {
    const int p = row.indexOf(QLatin1Char('#'));
    if (p < 0) return row.trimmed();
    // the characters before the "#" less the blank before it
    return row.left(qMax(0, p - 1));
}

QString rowNamePart(const QString& row) {
    const QString sep = QStringLiteral(" # ");
    const int a = row.indexOf(sep);
    if (a < 0) return QString();
    // In "000012 # DUPONT # PARIS" a is 6 and b is 15: 15 - 6 - 3 = 6 characters from 9, "DUPONT".
    const int b = row.indexOf(sep, a + sep.size());
    return b < 0 ? row.mid(a + sep.size()) : row.mid(a + sep.size(), b - a - sep.size());
}

QString lookupRow(const QStringList& parts) { return parts.join(QStringLiteral(" # ")); }

QString lookupRowOf(const db::Recordset& rs, const QStringList& fields) {
    QStringList parts;
    for (const QString& f : fields) {
        QStringList sub;
        for (const QString& one : f.split(QLatin1Char(' '))) sub << rs.text(one);
        parts << sub.join(QLatin1Char(' '));
    }
    return lookupRow(parts);
}

QString patternRowOf(const db::Recordset& rs, const QStringList& pattern) {
    QString row;
    for (int i = 0; i < pattern.size(); ++i) {
        if (i % 2 == 1) row += pattern.at(i);
        else if (rs.hasField(pattern.at(i))) row += rs.text(pattern.at(i));
    }
    return row;
}

} // namespace masters
