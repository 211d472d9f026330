#include "stock/counters.h"

#include "platform/vb/vb.h"

namespace stock {

namespace {
QString table(const QString& schema, const char* name) {
    QString s = schema.isEmpty() ? QStringLiteral("main") : schema;
    s.replace('"', QStringLiteral("\"\""));
    return '"' + s + QStringLiteral("\".") + QString::fromLatin1(name);
}
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
} // namespace

std::optional<Kind> kindFromCode(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("E")) return Kind::Entry;
    if (c == QLatin1String("S")) return Kind::Exit;
    if (c == QLatin1String("I")) return Kind::Inventory;
    return std::nullopt;
}

QString kindCode(Kind k) {
    switch (k) {
    case Kind::Entry: return QStringLiteral("E");
    case Kind::Exit: return QStringLiteral("S");
    case Kind::Inventory: return QStringLiteral("I");
    }
    return QString();
}

double round3(double v) { return vb::RoundHalfAway(v, 3); }
double round2(double v) { return vb::RoundHalfAway(v, 2); }

// ---------------------------------------------------------------- rules

ArticleStock afterPosting(ArticleStock s, Kind k, double q, double p) {
    switch (k) {
    case Kind::Inventory:
        s.inventory = q;
        break;
    case Kind::Entry: {
        const std::optional<double> value =
            s.averagePrice ? std::optional<double>(*s.averagePrice * s.onHand() + p * q) : std::nullopt;
        s.entries += q;
        const double stockNow = s.onHand();
        if (value && stockNow != 0 && *value != 0) s.averagePrice = round3(*value / stockNow);
        break;
    }
    case Kind::Exit:
        s.exits += q;
        break;
    }
    return s;
}

ArticleStock afterDeletion(ArticleStock s, Kind k, double q, double p, double restoredInventory) {
    switch (k) {
    case Kind::Inventory:
        s.inventory = restoredInventory;
        break;
    case Kind::Entry: {
        const std::optional<double> rest =
            s.averagePrice ? std::optional<double>(*s.averagePrice * s.onHand() - p * q) : std::nullopt;
        s.entries -= q;
        const double stockNow = s.onHand();
        if (rest && stockNow != 0) s.averagePrice = round3(*rest / stockNow);
        break;
    }
    case Kind::Exit:
        s.exits -= q;
        break;
    }
    return s;
}

std::optional<double> inventoryAfterDeletion(double current, double q, std::optional<double> replaced,
                                             std::optional<double> newestOtherLine) {
    if (current != q) return current;
    if (replaced) return replaced;
    if (newestOtherLine) return newestOtherLine;
    return std::nullopt;
}

DepotCounters afterDepotPosting(DepotCounters d, Kind k, double q) {
    switch (k) {
    case Kind::Inventory: d.inventory += q; break;
    case Kind::Entry: d.entries += q; break;
    case Kind::Exit: d.exits += q; break;
    }
    return d;
}

DepotCounters afterDepotDeletion(DepotCounters d, Kind k, double q) { return afterDepotPosting(d, k, -q); }

// ---------------------------------------------------------------- database steps

std::optional<ArticleStock> readArticleStock(db::Database& db, const ArticleKey& key, const QString& schema) {
    auto rs = db::Recordset::open(db.shared_from_this(),
                                  "select stk1_art, stk2_art, stk3_art, pri_eur from " + table(schema, "strarticle") +
                                      " where ref_art = ? and col_art = ?",
                                  {key.ref, key.col});
    if (rs->eof()) return std::nullopt;
    ArticleStock s;
    s.inventory = num(rs->value(0));
    s.entries = num(rs->value(1));
    s.exits = num(rs->value(2));
    const QVariant pam = rs->value(3);
    if (!pam.isNull()) s.averagePrice = pam.toDouble();
    return s;
}

namespace {
void writeArticleStock(db::Database& db, const ArticleKey& key, const ArticleStock& s, const QString& schema,
                       std::optional<double> lastPrice) {
    QString sql = "update " + table(schema, "strarticle") + " set stk1_art = ?, stk2_art = ?, stk3_art = ?, pri_eur = ?";
    QVariantList params{s.inventory, s.entries, s.exits,
                        s.averagePrice ? QVariant(*s.averagePrice) : QVariant(QMetaType(QMetaType::Double))};
    if (lastPrice) {
        sql += QStringLiteral(", dpr_eur = ?");
        params << *lastPrice;
    }
    sql += QStringLiteral(" where ref_art = ? and col_art = ?");
    params << key.ref << key.col;
    db.execute(sql, params);
}
} // namespace

CounterChange postToArticle(db::Database& db, const ArticleKey& key, Kind k, double q, double p,
                            const PostOptions& options, const QString& schema) {
    CounterChange c;
    const auto before = readArticleStock(db, key, schema);
    if (!before) return c;
    c.articleFound = true;
    c.before = *before;
    c.after = afterPosting(*before, k, q, p);
    const bool lastPrice = options.setLastPrice && k == Kind::Entry;
    writeArticleStock(db, key, c.after, schema, lastPrice ? std::optional<double>(p) : std::nullopt);
    return c;
}

CounterChange deleteFromArticle(db::Database& db, const ArticleKey& key, Kind k, double q, double p,
                                double restoredInventory, const QString& schema) {
    CounterChange c;
    const auto before = readArticleStock(db, key, schema);
    if (!before) return c;
    c.articleFound = true;
    c.before = *before;
    c.after = afterDeletion(*before, k, q, p, restoredInventory);
    writeArticleStock(db, key, c.after, schema, std::nullopt);
    return c;
}

bool addToArticleCounter(db::Database& db, const ArticleKey& key, Counter c, double q, const QString& schema) {
    const char* field = c == Counter::Inventory ? "stk1_art"
                        : c == Counter::Entries ? "stk2_art"
                        : c == Counter::Exits   ? "stk3_art"
                                                : "enc_art";
    const QString f = QString::fromLatin1(field);
    return db.execute("update " + table(schema, "strarticle") + " set " + f + " = coalesce(" + f +
                          ", 0) + ? where ref_art = ? and col_art = ?",
                      {q, key.ref, key.col}) > 0;
}

ArticleKey stockKeyOf(db::Database& db, const ArticleKey& key, const QString& schema) {
    auto rs = db::Recordset::open(db.shared_from_this(),
                                  "select ref_stk, col_stk from " + table(schema, "strarticle") +
                                      " where ref_art = ? and col_art = ?",
                                  {key.ref, key.col});
    if (rs->eof()) return key;
    const QString ref = rs->textAt(0), col = rs->textAt(1);
    if (ref.isEmpty() && col.isEmpty()) return key;
    return {ref, col};
}

std::optional<DepotCounters> readDepot(db::Database& db, const ArticleKey& stockKey, const QString& depot,
                                       const QString& schema) {
    auto rs = db::Recordset::open(db.shared_from_this(),
                                  "select dep_inv, dep_ent, dep_sor from " + table(schema, "strdepot") +
                                      " where dep_ref = ? and dep_col = ? and dep_dep = ?",
                                  {stockKey.ref, stockKey.col, depot});
    if (rs->eof()) return std::nullopt;
    return DepotCounters{num(rs->value(0)), num(rs->value(1)), num(rs->value(2))};
}

std::optional<DepotCounters> addToDepot(db::Database& db, const ArticleKey& stockKey, const QString& depot, Kind k,
                                        double q, DepotRow missing, const QString& schema) {
    std::optional<DepotCounters> d = readDepot(db, stockKey, depot, schema);
    if (!d) {
        if (missing == DepotRow::KeepMissing) return std::nullopt;
        db.execute("insert into " + table(schema, "strdepot") +
                       " (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam,"
                       " dep_mini, dep_stk) values (?, ?, ?, '00/00/0000', '00000000', 0, 0, 0, 0, 0, 0)",
                   {stockKey.ref, stockKey.col, depot});
        d = DepotCounters{};
    }
    const DepotCounters after = afterDepotPosting(*d, k, q);
    db.execute("update " + table(schema, "strdepot") +
                   " set dep_inv = ?, dep_ent = ?, dep_sor = ?, dep_stk = ? where dep_ref = ? and dep_col = ?"
                   " and dep_dep = ?",
               {after.inventory, after.entries, after.exits, after.stock(), stockKey.ref, stockKey.col, depot});
    return after;
}

} // namespace stock
