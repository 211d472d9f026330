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

int recalculateSalePrices(const ArticleSelection& sel, int source, double coefficient, int target, const QString& table) {
    if (source < 1 || source > 20 || target < 1 || target > 20)
        db::raise(db::errItemNotFound, QStringLiteral("Colonne de prix inconnue"));
    const QString from = QStringLiteral("ta%1_eur").arg(source);
    const QString to = QStringLiteral("ta%1_eur").arg(target);
    if (!sel.db) db::raise(db::errNotUpdatable);

    // The new prices are worked out first, while no lock is held ...
    struct Change {
        QString ref, col;
        QVariant source, price;
    };
    std::vector<Change> changes;
    {
        ArticleCursor cur(sel, {QStringLiteral("ref_art"), QStringLiteral("col_art"), from});
        while (cur.next()) {
            const QVariant v = cur.value(2);
            changes.push_back({cur.text(0), cur.text(1), v, recalculatedPrice(v, coefficient)});
        }
    }
    // ... then written in one short transaction with statements prepared once.
    // A price whose source changed since it was read is worked out again from
    // what the file holds now.
    db::Database& d = *sel.db;
    const QString write = QStringLiteral("UPDATE %3 SET %1 = ? WHERE ref_art = ? AND col_art = ? AND %2 IS ?").arg(to, from, table);
    const QString reread = QStringLiteral("SELECT %1 FROM %2 WHERE ref_art = ? AND col_art = ?").arg(from, table);
    int written = 0;
    db::Transaction tr(d);
    for (const Change& c : changes) {
        if (d.execute(write, {c.price, c.ref, c.col, c.source}) > 0) {
            ++written;
            continue;
        }
        const QVariant now = d.scalar(reread, {c.ref, c.col});
        if (d.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ref_art = ? AND col_art = ?").arg(table), {c.ref, c.col}).toInt() == 0)
            continue;   // deleted meanwhile
        written += d.execute(QStringLiteral("UPDATE %2 SET %1 = ? WHERE ref_art = ? AND col_art = ?").arg(to, table),
                             {recalculatedPrice(now, coefficient), c.ref, c.col});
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
