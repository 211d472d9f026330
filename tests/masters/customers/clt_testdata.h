#pragma once
// Rows for the tests of the customer printouts, export and special prices.
#include "platform/db/db.h"
#include "support/rows.h"

#include <QString>
#include <QVariantMap>

namespace clt_testdata {

using testing_support::addRow;

inline QString code(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }

} // namespace clt_testdata
