#include "masters/articles/art_prices.h"

#include "data/numberboxes.h"
#include "platform/vb/vb.h"

#include <cmath>
#include <sqlite3.h>
#include <utility>
#include <vector>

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
    // Read as every number box is: no exponent, NaN or infinity, nothing
    // beyond what an amount holds.
    if (text.trimmed().isEmpty()) return false;
    const data::NumberReading r = data::readNumberBox(text, {QStringLiteral("Le coefficient"), data::NumberKind::Amount});
    if (!r.accepted()) return false;
    coefficient = r.value;
    return true;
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

namespace {
// A new price must stay what a price holds: the run stops before anything is
// written otherwise.
void checkPriceBounds(const QVariant& price, const QString& ref) {
    if (price.typeId() != QMetaType::Double) return;
    const double v = price.toDouble();
    if (std::isfinite(v) && std::abs(v) <= data::kAmountLimit) return;
    db::raisePlain(db::errDataTypeConversion,
                   QStringLiteral("Le prix calculé pour l'article %1 dépasserait 999 999 999,99 : aucun prix n'est "
                                  "recalculé.")
                       .arg(ref));
}
} // namespace

int recalculateSalePrices(const ArticleSelection& sel, int source, double coefficient, int target, const QString& table) {
    if (source < 1 || source > 20 || target < 1 || target > 20)
        db::raise(db::errItemNotFound, QStringLiteral("Colonne de prix inconnue"));
    const QString from = QStringLiteral("ta%1_eur").arg(source);
    const QString to = QStringLiteral("ta%1_eur").arg(target);
    if (!sel.db) db::raise(db::errNotUpdatable);

    // The new prices are worked out first, while no lock is held ... Each
    // article keeps its key (in one buffer of UTF-8 bytes) and its source and
    // new price as numbers: no allocation per article, and the articles of a
    // large selection stay close together in memory. A source that a price
    // column does not hold as a number keeps its value as read.
    struct Change {
        qsizetype key = 0;
        int refSize = 0, colSize = 0;
        bool null = false;
        double source = 0, price = 0;
        int other = -1;   // index in `others`
    };
    std::vector<Change> changes;
    std::vector<std::pair<QVariant, QVariant>> others;
    QByteArray keys;
    {
        ArticleCursor cur(sel, {QStringLiteral("ref_art"), QStringLiteral("col_art"), from});
        while (cur.next()) {
            Change c;
            c.key = keys.size();
            const QByteArray ref = cur.text(0).toUtf8(), col = cur.text(1).toUtf8();
            keys += ref;
            keys += col;
            c.refSize = int(ref.size());
            c.colSize = int(col.size());
            const QVariant v = cur.value(2);
            const QVariant price = recalculatedPrice(v, coefficient);
            checkPriceBounds(price, cur.text(0));
            if (v.isNull() || !v.isValid()) {
                c.null = true;
            } else if (v.typeId() == QMetaType::Double && price.typeId() == QMetaType::Double) {
                c.source = v.toDouble();
                c.price = price.toDouble();
            } else {
                c.other = int(others.size());
                others.emplace_back(v, price);
            }
            changes.push_back(c);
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
    struct Taken {
        db::Database& d;
        const QString& sql;
        sqlite3_stmt* st;
        ~Taken() { d.giveBackStatement(sql, st); }
    } taken{d, write, d.takeStatement(write)};
    sqlite3_stmt* const st = taken.st;
    const auto check = [&](int rc) {
        if (rc != SQLITE_OK) db::raiseFromSqlite(d.handle(), rc);
    };
    for (const Change& c : changes) {
        const char* key = keys.constData() + c.key;
        sqlite3_reset(st);
        if (c.other >= 0) {
            d.bind(st, {others[size_t(c.other)].second, QString(), QString(), others[size_t(c.other)].first});
        } else if (c.null) {
            check(sqlite3_bind_null(st, 1));
            check(sqlite3_bind_null(st, 4));
        } else {
            check(sqlite3_bind_double(st, 1, c.price));
            check(sqlite3_bind_double(st, 4, c.source));
        }
        check(sqlite3_bind_text(st, 2, key, c.refSize, SQLITE_STATIC));
        check(sqlite3_bind_text(st, 3, key + c.refSize, c.colSize, SQLITE_STATIC));
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) db::raiseFromSqlite(d.handle(), rc);
        if (sqlite3_changes(d.handle()) > 0) {
            ++written;
            continue;
        }
        const QString ref = QString::fromUtf8(key, c.refSize), col = QString::fromUtf8(key + c.refSize, c.colSize);
        const QVariant now = d.scalar(reread, {ref, col});
        if (d.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ref_art = ? AND col_art = ?").arg(table), {ref, col}).toInt() == 0)
            continue;   // deleted meanwhile
        const QVariant price = recalculatedPrice(now, coefficient);
        checkPriceBounds(price, ref);   // the transaction is undone: nothing stays written
        written += d.execute(QStringLiteral("UPDATE %2 SET %1 = ? WHERE ref_art = ? AND col_art = ?").arg(to, table),
                             {price, ref, col});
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
