/*
 * Derives new statements from a stored query; the order clause must bring its own leading blank.
 */
#include "masters/common/sql_query.h"

#include "platform/db/db.h"

namespace masters {

QString inlineLiterals(const SqlQuery& q) { return db::inlineParameters(q.sql, q.params); }

SqlQuery withOrder(const SqlQuery& q, const QString& orderClause) { return SqlQuery{q.sql + orderClause, q.params}; }

} // namespace masters
