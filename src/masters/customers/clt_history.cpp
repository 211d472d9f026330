/*
 * Builds the text grid of a customer's document lines. The rows come from the shared document
 * query, already in display order, and are copied field by field along the field list; the
 * headings follow the same order, so both lists must change together.
 */
#include "masters/customers/clt_history.h"

#include "data/document_queries.h"
#include "platform/vb/vb.h"

#include <QSet>

namespace masters::customers {

QStringList vehicleHistoryHeadings() {
    return {QStringLiteral("N° Document"), QStringLiteral("Ligne"),    QStringLiteral("Article"),
            QString(),                     QStringLiteral("désignation"), QStringLiteral("Quantité"),
            QStringLiteral("% Rem"),       QStringLiteral("P.Vente"),  QStringLiteral("HT ligne"),
            QStringLiteral("Immatriculation")};
}

// Ten fields for ten headings; fac_cok falls under the heading left empty.
QStringList vehicleHistoryFields() {
    return {QStringLiteral("fac_no"),  QStringLiteral("fac_lg"),   QStringLiteral("fac_art"), QStringLiteral("fac_cok"),
            QStringLiteral("fac_lib"), QStringLiteral("fac_qtel"), QStringLiteral("fac_remx"), QStringLiteral("fac_pv"),
            QStringLiteral("fac_ht"),  QStringLiteral("fac_imm")};
}

std::vector<QStringList> vehicleHistoryRows(db::Database& vente, const QString& customerCode) {
    auto rs = data::customerLinesNewestFirst(vente, customerCode);
    const QStringList fields = vehicleHistoryFields();
    // Quantity, discount, price and line amount use the general number format.
    const QSet<QString> numbers{QStringLiteral("fac_qtel"), QStringLiteral("fac_remx"), QStringLiteral("fac_pv"),
                                QStringLiteral("fac_ht")};
    std::vector<QStringList> rows;
    rows.reserve(size_t(rs->recordCount()));
    // Leaves before moveFirst(), which needs a record to move to.
    if (rs->recordCount() == 0) return rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (const QString& f : fields) {
            // A missing field still takes its cell, otherwise the later values would slide under
            // the wrong headings.
            if (!rs->hasField(f)) { row << QString(); continue; }
            const QVariant v = rs->value(f);
            // A Null or a text that is not a number goes through Str instead, as the number format
            // applies to numbers only.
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
