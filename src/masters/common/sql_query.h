#pragma once
// A list's statement with its bound values, so that it can be run again
// exactly (previous, next, cancel, prints and exports read the same rows).
#include <QString>
#include <QVariantList>

namespace masters {

struct SqlQuery {
    QString sql;
    QVariantList params;
    bool operator==(const SqlQuery&) const = default;
};

// The statement with every value written in as a text literal (quotes
// doubled): the readable form kept in gl_req_sql for the screens that read
// only text.
QString inlineLiterals(const SqlQuery& q);
// The statement followed by an order clause.
SqlQuery withOrder(const SqlQuery& q, const QString& orderClause);

} // namespace masters
