#include "masters/customers/clt_history.h"

#include "platform/vb/vb.h"

#include <QSet>

namespace masters::customers {

QStringList vehicleHistoryHeadings() {
    return {QStringLiteral("N° Document"), QStringLiteral("Ligne"),    QStringLiteral("Article"),
            QString(),                     QStringLiteral("désignation"), QStringLiteral("Quantité"),
            QStringLiteral("% Rem"),       QStringLiteral("P.Vente"),  QStringLiteral("HT ligne"),
            QStringLiteral("Immatriculation")};
}

QStringList vehicleHistoryFields() {
    return {QStringLiteral("fac_no"),  QStringLiteral("fac_lg"),   QStringLiteral("fac_art"), QStringLiteral("fac_cok"),
            QStringLiteral("fac_lib"), QStringLiteral("fac_qtel"), QStringLiteral("fac_remx"), QStringLiteral("fac_pv"),
            QStringLiteral("fac_ht"),  QStringLiteral("fac_imm")};
}

HistoryQuery vehicleHistoryQuery(const QString& customerCode) {
    return {QStringLiteral("Select * from strfaclig where fac_cde = ? and fac_lg <> '000'"
                           " order by fac_no DESC,fac_lg ASC"),
            {customerCode}};
}

std::vector<QStringList> vehicleHistoryRows(db::Database& vente, const QString& customerCode) {
    const HistoryQuery q = vehicleHistoryQuery(customerCode);
    auto rs = db::Recordset::open(vente.shared_from_this(), q.sql, q.params);
    const QStringList fields = vehicleHistoryFields();
    // Quantity, discount, price and line amount use the general number format.
    const QSet<QString> numbers{QStringLiteral("fac_qtel"), QStringLiteral("fac_remx"), QStringLiteral("fac_pv"),
                                QStringLiteral("fac_ht")};
    std::vector<QStringList> rows;
    rows.reserve(size_t(rs->recordCount()));
    if (rs->recordCount() == 0) return rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (const QString& f : fields) {
            if (!rs->hasField(f)) { row << QString(); continue; }
            const QVariant v = rs->value(f);
            if (numbers.contains(f) && !v.isNull() && vb::IsNumeric(v))
                row << vb::Format(v, QStringLiteral("General Number"));
            else
                row << vb::Str(v);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace masters::customers
