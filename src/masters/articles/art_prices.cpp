#include "masters/articles/art_prices.h"

#include "platform/vb/vb.h"

#include <cmath>

namespace masters::articles {

QStringList salePriceColumnItems() {
    QStringList items;
    for (int i = 1; i <= 20; ++i) items << QStringLiteral("Prix de Vente %1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

int salePriceColumnOf(const QString& item) {
    const QString last = item.trimmed().right(2);
    if (last.size() != 2 || !last[0].isDigit() || !last[1].isDigit()) return 0;
    const int n = last.toInt();
    return n >= 1 && n <= 20 ? n : 0;
}

bool parseCoefficient(const QString& text, double& coefficient) {
    return vb::TryCDbl(text.trimmed(), coefficient) && std::isfinite(coefficient);
}

QString formatCoefficient(const QString& text) {
    double c = 0;
    if (!parseCoefficient(text, c)) return text;
    return vb::Format(c, QStringLiteral("#0.000"));
}

QVariant recalculatedPrice(const QVariant& source, double coefficient) {
    if (source.isNull() || !source.isValid()) return source;
    const double v = vb::CDbl(source);
    if (v == 0) return source;
    // Three decimals at most, halves away from zero as the number form does;
    // a product too small to keep a digit is zero.
    const double r = vb::RoundHalfAway(coefficient * v, 3);
    return QVariant(r == 0 ? 0.0 : r);
}

int recalculateSalePrices(const ArticleSelection& sel, int source, double coefficient, int target) {
    if (source < 1 || source > 20 || target < 1 || target > 20)
        db::raise(db::errItemNotFound, QStringLiteral("Colonne de prix inconnue"));
    const QString from = QStringLiteral("ta%1_eur").arg(source);
    const QString to = QStringLiteral("ta%1_eur").arg(target);
    auto rs = db::Recordset::open(sel.db, sel.sql, sel.params);
    if (!rs->updatable()) db::raise(db::errNotUpdatable);
    int written = 0;
    db::Transaction tr(*sel.db);
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant v = recalculatedPrice(rs->value(from), coefficient);
        rs->edit();
        rs->setValue(to, v);
        rs->update();
        ++written;
    }
    tr.commit();
    return written;
}

QString recalculationQuestion(int source, const QString& coefficientText, int target, int count) {
    return QStringLiteral("Recalculer le Prix de Vente %1 = Prix de Vente %2 X %3 pour les %4 article(s) "
                          "sélectionné(s) ?")
        .arg(target, 2, 10, QLatin1Char('0'))
        .arg(source, 2, 10, QLatin1Char('0'))
        .arg(coefficientText)
        .arg(count);
}

} // namespace masters::articles
