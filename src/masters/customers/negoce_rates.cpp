/*
 * Works out commission amounts and rewrites them on a customer's invoices when the rate changes.
 * The typed rate is parsed first, then the invoices are walked one by one: each base goes through
 * commissionAmountText, and the rate and the result are stored on the same row. Both target
 * columns may be text or number, so their types are looked up once before the walk and decide the
 * form of the value written.
 */
#include "masters/customers/negoce_rates.h"

#include "data/numberboxes.h"
#include "platform/vb/vb.h"

#include <optional>

namespace masters::customers {

namespace {

bool isNumberField(const db::FieldInfo& f) {
    return f.type != db::FieldType::Text && f.type != db::FieldType::Memo;
}

// The base as a number; nothing when it is Null or blank.
std::optional<double> baseAmount(const QVariant& base) {
    if (base.isNull() || !base.isValid()) return std::nullopt;
    if (base.typeId() == QMetaType::QString) {
        const QString t = base.toString().trimmed();
        if (t.isEmpty()) return std::nullopt;
        const std::optional<double> v = data::numberIn(t);
        // Text that is not blank yet not a number stops the work, so only a Null or blank base
        // counts as having no amount.
        if (!v) db::raise(db::errTypeMismatch);
        return *v;
    }
    return base.toDouble();
}

} // namespace

QString commissionAmountText(const QVariant& base, double ratePercent) {
    std::optional<double> amount = baseAmount(base);
    if (!amount) return QString();
    // A base of 1200 at a rate of 2.5 gives 1200 * 2.5 / 100 = 30, returned as "30,00".
    return vb::Format(*amount * ratePercent / 100.0, QStringLiteral("######0.00"));
}

int UpdateNegoceCommissionRates(db::Database& database, const QString& customerCode, const QString& rateText,
                                const QString& table) {
    // An empty box is the rate 0, as the customer card stores it.
    const QString typed = rateText.trimmed();
    const std::optional<double> read = data::numberIn(typed);
    if (!typed.isEmpty() && !read) db::raise(db::errTypeMismatch);
    const double rate = read.value_or(0);

    // The local transaction exists only when the caller has none open; otherwise the commit is
    // left to the caller.
    std::optional<db::Transaction> own;
    if (!database.inTransaction()) own.emplace(database);

    auto rs = db::Recordset::open(database.shared_from_this(),
                                  "select * from " + table + " where fac_cod_clt = ?", {customerCode});
    const int taux = rs->fieldIndex(QStringLiteral("fac_taux"));
    const int comm = rs->fieldIndex(QStringLiteral("fac_comm"));
    if (taux < 0 || comm < 0) db::raise(db::errItemNotFound);
    const bool tauxNumber = isNumberField(rs->fieldInfo(taux));
    const bool commNumber = isNumberField(rs->fieldInfo(comm));

    int changed = 0;
    if (rs->recordCount() > 0) {
        rs->moveFirst();
        while (!rs->eof()) {
            const QString amount = commissionAmountText(rs->value(QStringLiteral("fac_mon_comm")), rate);
            rs->edit();
            rs->setValue(taux, tauxNumber ? QVariant(rate) : QVariant(rateText));
            // A number column takes the amount read back from its two-decimal text, so both column
            // types hold the same rounded figure; an empty amount becomes Null here and "" in a
            // text column.
            if (commNumber)
                rs->setValue(comm, amount.isEmpty() ? QVariant() : QVariant(vb::CDbl(amount)));
            else
                rs->setValue(comm, amount);
            rs->update();
            ++changed;
            rs->moveNext();
        }
    }
    if (own) own->commit();
    return changed;
}

} // namespace masters::customers
