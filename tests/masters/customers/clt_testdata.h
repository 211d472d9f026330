#pragma once
// Rows for the tests of the customer printouts, export and special prices.
#include "platform/db/db.h"

#include <QString>
#include <QVariantMap>

namespace clt_testdata {

// Adds one row to a table from field/value pairs.
inline void addRow(db::Database& d, const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    d.execute("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", params);
}

inline QString code(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }

} // namespace clt_testdata
