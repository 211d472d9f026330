#pragma once
// Commission of the trade invoices (IR edition): when a customer's commission
// rate changes, every trade invoice of that customer takes the new rate and its
// commission amount is worked out again.
#include "platform/db/db.h"

#include <QString>
#include <QVariant>

namespace masters::customers {

// The commission amount of an invoice: base x rate / 100, as the text of the
// mask "######0.00" (two decimals, decimal comma). An empty base gives "".
QString commissionAmountText(const QVariant& base, double ratePercent);

// Writes rateText into fac_taux and the recomputed commission into fac_comm of
// every invoice of strfacture whose fac_cod_clt is customerCode. `table` names
// the invoices as the connection sees them: "strfacture" on negoce.mdb itself,
// or "<alias>.strfacture" when negoce.mdb is attached to the connection of the
// customer save. Runs inside the caller's transaction when one is open,
// otherwise in its own: either every invoice changes or none does.
// An empty rate is 0; a rate that is not a number raises db::RuntimeError
// (errTypeMismatch) before anything is written. Returns the number of invoices changed.
int UpdateNegoceCommissionRates(db::Database& database, const QString& customerCode, const QString& rateText,
                                const QString& table = QStringLiteral("strfacture"));

} // namespace masters::customers
