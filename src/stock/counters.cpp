/*
 * Works out how stock movements change the counters and average price of an article and the
 * counters of its depots, and stores the results. The rules are plain functions that take the
 * present state and return the changed copy, without touching the database. The database steps
 * read a row, apply a rule and write the new values, and most have a form for callers that already
 * hold the row. Depot rows are found by the stock key, which may differ from the article's own
 * key. A batch of exits takes another path, with the same arithmetic done in SQL.
 */
#include "stock/counters.h"

#include "platform/db/firstrow.h"
#include "platform/vb/exact.h"
#include "platform/vb/vb.h"

namespace stock {

namespace {
// The schema is quoted as an SQL identifier, with inner quotes doubled, and an empty one means
// main. An empty schema with strdepot gives "main".strdepot. The table name is not quoted and must
// be a plain name.
QString table(const QString& schema, const char* name) {
    QString s = schema.isEmpty() ? QStringLiteral("main") : schema;
    s.replace('"', QStringLiteral("\"\""));
    return '"' + s + QStringLiteral("\".") + QString::fromLatin1(name);
}
// An empty counter counts as zero.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
} // namespace

// Case and outer blanks are ignored, so " e " gives Entry. An empty or other code gives no kind,
// which the caller has to handle.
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

// Halves go away from zero on both sides: 1.2345 becomes 1.235 and -1.2345 becomes -1.235.
vb::Money round3(const vb::Money& v) { return vb::RoundHalfAway(v, 3); }
double round2(double v) { return vb::RoundHalfAway(v, 2); }

// Rounding after each sum keeps binary remainders out of the counters: 0.1 + 0.2 gives 0.3, not
// 0.30000000000000004. The tests of a stock against exactly zero further down rely on it.
double addQuantities(double a, double b) { return vb::RoundHalfAway(a + b, kQuantityDecimals); }

// Counted stock plus entries less exits: 10, 5 and 3 give 12. The result may be negative.
double ArticleStock::onHand() const { return addQuantities(addQuantities(inventory, entries), -exits); }

// ---------------------------------------------------------------- rules

namespace {
// The stock value pri_eur × S, exact (no product rounded); empty when the
// average price is empty.
std::optional<vb::ExactValue> stockValue(const ArticleStock& s) {
    // An unknown price is not a price of zero. The callers then skip their calculation and the
    // price stays empty.
    if (!s.averagePrice) return std::nullopt;
    return vb::ExactValue().addProduct(*s.averagePrice, s.onHand());
}
} // namespace

// A count replaces the inventory counter and leaves entries, exits and price alone. An entry moves
// the average price: 10 on hand at 2.000 plus 5 at 3.500 make 20 + 17.5 = 37.5, and divided by 15
// the new average is 2.500. An exit lowers the stock at an unchanged price.
ArticleStock afterPosting(ArticleStock s, Kind k, double q, const vb::Money& p) {
    switch (k) {
    case Kind::Inventory:
        s.inventory = q;
        break;
    case Kind::Entry: {
        // Taken before the entries are raised, because stockValue multiplies by the stock on hand
        // at that moment. Below the next lines it would count q twice.
        std::optional<vb::ExactValue> value = stockValue(s);
        if (value) value->addProduct(p, q);
        s.entries = addQuantities(s.entries, q);
        const double stockNow = s.onHand();
        // The old average is kept when the new stock is zero, which would divide by zero, or when
        // the total value is zero. With -5 on hand, an entry of 5 leaves the price as it was.
        if (value && stockNow != 0 && !value->isZero()) s.averagePrice = value->dividedRoundHalfAway(stockNow, 3);
        break;
    }
    case Kind::Exit:
        s.exits = addQuantities(s.exits, q);
        break;
    }
    return s;
}

// A count that brings its own price. The movements keep the old average and the counted quantity
// takes p: with an average of 2, entries 5, exits 3 and a count of 8 at 3, the value is 4 + 24 =
// 28 for 10 pieces, so 2.800. The former inventory counter plays no part.
ArticleStock afterValuedInventory(ArticleStock s, double q, const vb::Money& p) {
    const double moved = addQuantities(s.entries, -s.exits);
    const double counted = addQuantities(q, moved);
    // The price stays as it was when it is empty or when the resulting stock is zero. The count
    // itself is stored in both cases.
    if (s.averagePrice && counted != 0) {
        vb::ExactValue value;
        value.addProduct(*s.averagePrice, moved).addProduct(p, q);
        s.averagePrice = value.dividedRoundHalfAway(counted, 3);
    }
    s.inventory = q;
    return s;
}

// Takes a movement back. For an entry its value is removed from the stock value: 15 on hand at
// 2.500 less 5 at 3.500 leave 20 for 10 pieces, so 2.000 again. The average is stored with three
// decimals, so the price before the posting may come back with a small difference.
ArticleStock afterDeletion(ArticleStock s, Kind k, double q, const vb::Money& p, double restoredInventory) {
    switch (k) {
    case Kind::Inventory:
        // A count replaced the one before it, so it cannot be undone by subtraction. The caller
        // supplies the value, and inventoryAfterDeletion holds the rule for choosing it.
        s.inventory = restoredInventory;
        break;
    case Kind::Entry: {
        std::optional<vb::ExactValue> rest = stockValue(s);
        if (rest) rest->subtractProduct(p, q);
        s.entries = addQuantities(s.entries, -q);
        const double stockNow = s.onHand();
        if (rest && stockNow != 0) s.averagePrice = rest->dividedRoundHalfAway(stockNow, 3);
        break;
    }
    case Kind::Exit:
        s.exits = addQuantities(s.exits, -q);
        break;
    }
    return s;
}

std::optional<double> inventoryAfterDeletion(double current, double q, std::optional<double> replaced,
                                             std::optional<double> newestOtherLine) {
    // A counter that differs from the deleted quantity is taken to come from another count and is
    // kept: deleting a line of 10 while the counter is 12 leaves 12. When they are equal, the
    // value the line replaced comes first, then the newest other line. With neither, the result is
    // empty and the caller decides.
    if (current != q) return current;
    if (replaced) return replaced;
    if (newestOtherLine) return newestOtherLine;
    return std::nullopt;
}

DepotCounters afterDepotPosting(DepotCounters d, Kind k, double q) {
    switch (k) {
    // A depot adds up its counts, where the article counter is replaced: 10 and then 4 give 14
    // here.
    case Kind::Inventory: d.inventory = addQuantities(d.inventory, q); break;
    case Kind::Entry: d.entries = addQuantities(d.entries, q); break;
    case Kind::Exit: d.exits = addQuantities(d.exits, q); break;
    }
    return d;
}

// Posting the negative quantity is enough because each depot counter is a sum, the inventory
// included.
DepotCounters afterDepotDeletion(DepotCounters d, Kind k, double q) { return afterDepotPosting(d, k, -q); }

// ---------------------------------------------------------------- database steps

namespace {
// Expects four columns from first on, in the order inventory, entries, exits, average price. Both
// queries that use it must keep that order. An empty price stays empty, while empty counters
// become zero.
ArticleStock stockOf(const QVariantList& row, int first) {
    ArticleStock s;
    s.inventory = num(row[first]);
    s.entries = num(row[first + 1]);
    s.exits = num(row[first + 2]);
    if (!row[first + 3].isNull()) s.averagePrice = vb::Money::fromVariant(row[first + 3]);
    return s;
}
} // namespace

std::optional<ArticleStock> readArticleStock(db::Database& db, const ArticleKey& key, const QString& schema) {
    const auto row = db::firstRow(db, "select stk1_art, stk2_art, stk3_art, pri_eur from " + table(schema, "strarticle") +
                                     " where ref_art = ? and col_art = ?",
                                 {key.ref, key.col});
    if (!row) return std::nullopt;
    return stockOf(*row, 0);
}

// Fetches the counters and the stock key in one query, for callers that need both. An absent
// article gives nothing, whereas stockKeyOf then returns the key it was given.
std::optional<ArticleRow> readArticleRow(db::Database& db, const ArticleKey& key, const QString& schema) {
    const auto row = db::firstRow(db, "select stk1_art, stk2_art, stk3_art, pri_eur, ref_stk, col_stk from " +
                                     table(schema, "strarticle") + " where ref_art = ? and col_art = ?",
                                 {key.ref, key.col});
    if (!row) return std::nullopt;
    ArticleRow a;
    a.stock = stockOf(*row, 0);
    const QString ref = (*row)[4].toString(), col = (*row)[5].toString();
    // The article holds its own stock only when both columns are empty. One filled column is
    // enough to point elsewhere, and the two are then taken together as they stand.
    a.stockKey = ref.isEmpty() && col.isEmpty() ? key : ArticleKey{ref, col};
    return a;
}

namespace {
QVariant priceValue(const std::optional<vb::Money>& m) {
    // An empty price becomes a null of type double, so that pri_eur is written as NULL and not as
    // zero.
    return m ? m->toStored() : QVariant(QMetaType(QMetaType::Double));
}

void writeArticleStock(db::Database& db, const ArticleKey& key, const ArticleStock& before, const ArticleStock& s,
                       const QString& schema, std::optional<vb::Money> lastPrice) {
    // The average price is written only when the movement changed it: an exit
    // or an inventory line leaves pri_eur as stored, all its decimals kept
    // (read as money it would come back with four).
    QString sets = QStringLiteral("stk1_art = ?, stk2_art = ?, stk3_art = ?");
    QVariantList values{s.inventory, s.entries, s.exits};
    if (s.averagePrice != before.averagePrice) {
        sets += QStringLiteral(", pri_eur = ?");
        values << priceValue(s.averagePrice);
    }
    if (lastPrice) {
        sets += QStringLiteral(", dpr_eur = ?");
        values << lastPrice->toStored();
    }
    // The placeholders are filled by position, so the key comes after the optional prices, as the
    // where clause does.
    values << key.ref << key.col;
    db.execute("update " + table(schema, "strarticle") + " set " + sets + " where ref_art = ? and col_art = ?", values);
}
} // namespace

// The new counters are written as whole values computed from current, not as increments. current
// must therefore be the row as it stands now: an older copy would overwrite movements posted
// since.
CounterChange postToArticle(db::Database& db, const ArticleKey& key, const ArticleStock& current, Kind k, double q,
                            const vb::Money& p, const PostOptions& options, const QString& schema) {
    CounterChange c;
    c.articleFound = true;
    c.before = current;
    // The valued rule applies only to an inventory line for which the option is set. A plain count
    // ignores p, and the option has no effect on entries and exits.
    c.after = options.valuedInventory && k == Kind::Inventory ? afterValuedInventory(current, q, p)
                                                               : afterPosting(current, k, q, p);
    const bool lastPrice = options.setLastPrice && k == Kind::Entry;
    writeArticleStock(db, key, c.before, c.after, schema, lastPrice ? std::optional<vb::Money>(p) : std::nullopt);
    return c;
}

CounterChange postToArticle(db::Database& db, const ArticleKey& key, Kind k, double q, const vb::Money& p,
                            const PostOptions& options, const QString& schema) {
    const auto before = readArticleStock(db, key, schema);
    // An unknown article is not created: nothing is written and an empty change is returned.
    if (!before) return {};
    return postToArticle(db, key, *before, k, q, p, options, schema);
}

// restoredInventory is used only when the deleted line is a count. The last purchase price is left
// alone, even when the deleted entry had set it.
CounterChange deleteFromArticle(db::Database& db, const ArticleKey& key, const ArticleStock& current, Kind k,
                                double q, const vb::Money& p, double restoredInventory, const QString& schema) {
    CounterChange c;
    c.articleFound = true;
    c.before = current;
    c.after = afterDeletion(current, k, q, p, restoredInventory);
    writeArticleStock(db, key, c.before, c.after, schema, std::nullopt);
    return c;
}

CounterChange deleteFromArticle(db::Database& db, const ArticleKey& key, Kind k, double q, const vb::Money& p,
                                double restoredInventory, const QString& schema) {
    const auto before = readArticleStock(db, key, schema);
    if (!before) return {};
    return deleteFromArticle(db, key, *before, k, q, p, restoredInventory, schema);
}

// The sum is made inside the update, so no earlier read is needed, and a negative q takes a
// quantity back. The average price is not recalculated, even for entries. The result is false when
// no article has this key. The connection must provide the SQL function round_away.
bool addToArticleCounter(db::Database& db, const ArticleKey& key, Counter c, double q, const QString& schema) {
    const char* field = c == Counter::Inventory ? "stk1_art"
                        : c == Counter::Entries ? "stk2_art"
                        : c == Counter::Exits   ? "stk3_art"
                        : c == Counter::InManufacture ? "fab_art"
                                                : "enc_art";
    const QString f = QString::fromLatin1(field);
    return db.execute("update " + table(schema, "strarticle") + " set " + f + " = round_away(coalesce(" + f +
                          ", 0) + ?, " + QString::number(kQuantityDecimals) + ") where ref_art = ? and col_art = ?",
                      {q, key.ref, key.col}) > 0;
}

// Gives the key under which the depot rows of the article are kept, by the same rule as
// readArticleRow.
ArticleKey stockKeyOf(db::Database& db, const ArticleKey& key, const QString& schema) {
    const auto row = db::firstRow(db, "select ref_stk, col_stk from " + table(schema, "strarticle") +
                                     " where ref_art = ? and col_art = ?",
                                 {key.ref, key.col});
    if (!row) return key;
    const QString ref = (*row)[0].toString(), col = (*row)[1].toString();
    if (ref.isEmpty() && col.isEmpty()) return key;
    return {ref, col};
}

std::optional<DepotCounters> readDepot(db::Database& db, const ArticleKey& stockKey, const QString& depot,
                                       const QString& schema) {
    const auto row = db::firstRow(db, "select dep_inv, dep_ent, dep_sor from " + table(schema, "strdepot") +
                                     " where dep_ref = ? and dep_col = ? and dep_dep = ?",
                                 {stockKey.ref, stockKey.col, depot});
    if (!row) return std::nullopt;
    return DepotCounters{num((*row)[0]), num((*row)[1]), num((*row)[2])};
}

std::optional<DepotCounters> addToDepot(db::Database& db, const ArticleKey& stockKey, const QString& depot, Kind k,
                                        double q, DepotRow missing, const QString& schema) {
    const std::optional<DepotCounters> d = readDepot(db, stockKey, depot, schema);
    // With KeepMissing an absent row stays absent, and the empty result tells the caller that
    // nothing was written. Otherwise the row starts from zero counters, so a first exit of 3 gives
    // exits 3.
    if (!d && missing == DepotRow::KeepMissing) return std::nullopt;
    const DepotCounters after = afterDepotPosting(d ? *d : DepotCounters{}, k, q);
    if (!d) {
        // A new row is written with its counters at once.
        db.execute("insert into " + table(schema, "strdepot") +
                       " (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam,"
                       " dep_mini, dep_stk) values (?, ?, ?, '00/00/0000', '00000000', ?, ?, ?, 0, 0, ?)",
                   {stockKey.ref, stockKey.col, depot, after.inventory, after.entries, after.exits, after.stock()});
        return after;
    }
    // dep_stk repeats what the three counters add up to, so it is written in the same statement.
    // Counters that were empty are stored as zero from here on.
    db.execute("update " + table(schema, "strdepot") +
                   " set dep_inv = ?, dep_ent = ?, dep_sor = ?, dep_stk = ? where dep_ref = ? and dep_col = ?"
                   " and dep_dep = ?",
               {after.inventory, after.entries, after.exits, after.stock(), stockKey.ref, stockKey.col, depot});
    return after;
}

// Posts many exits in three statements. exits names a table with the columns r, c, dep and q, and
// countedAlready one with r and c. Both names go into the SQL as they are. The articles listed in
// countedAlready are skipped in the article counters only: their depot rows are still updated.
void addExitsOfBatch(db::Database& db, const QString& exits, const QString& schema, const QString& countedAlready) {
    const QString decimals = QString::number(kQuantityDecimals);
    const QString left = countedAlready.isEmpty()
                             ? QString()
                             : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 k WHERE k.r = g.r AND k.c = g.c)").arg(countedAlready);
    // The quantities are summed per article first, because an update joined to several rows
    // applies just one of them. With 3 from one depot and 2 from another, stk3_art rises by 5.
    // Exits do not change the average price, so pri_eur is not touched.
    db.execute(QStringLiteral("UPDATE %1 SET stk3_art = round_away(coalesce(stk3_art, 0) + g.q, %3) "
                              "FROM (SELECT r, c, sum(q) AS q FROM %2 GROUP BY r, c) g WHERE ref_art = g.r AND col_art = g.c%4")
                   .arg(table(schema, "strarticle"), exits, decimals, left));
    // The depot rows there are first (their counters read as addToDepot
    // reads them, an empty one as zero), then the missing ones.
    const QString exitsAfter = QStringLiteral("round_away(coalesce(dep_sor, 0) + g.q, %1)").arg(decimals);
    // This join is not grouped, so exits must hold one row per article and depot. The right-hand
    // sides see the values before the update, which is why dep_stk repeats the whole expression
    // for the new exits instead of naming dep_sor. With 10, 5 and 3 stored and q = 2, dep_sor
    // becomes 5 and dep_stk 10.
    db.execute(QStringLiteral("UPDATE %1 SET dep_inv = coalesce(dep_inv, 0), dep_ent = coalesce(dep_ent, 0), dep_sor = %3, "
                              "dep_stk = round_away(coalesce(dep_inv, 0) + coalesce(dep_ent, 0) - %3, 2) "
                              "FROM %2 g WHERE dep_ref = g.r AND dep_col = g.c AND dep_dep = g.dep")
                   .arg(table(schema, "strdepot"), exits, exitsAfter));
    // Must stay after the update: rows inserted earlier would be matched by it and their exits
    // counted twice. A missing depot with q = 2 gets dep_sor 2 and dep_stk -2.
    db.execute(QStringLiteral("INSERT INTO %1 (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam,"
                              " dep_mini, dep_stk) SELECT g.r, g.c, g.dep, '00/00/0000', '00000000', 0.0, 0.0, "
                              "round_away(g.q, %3), 0, 0, round_away(0.0 - round_away(g.q, %3), 2) FROM %2 g "
                              "WHERE NOT EXISTS (SELECT 1 FROM %1 t WHERE t.dep_ref = g.r AND t.dep_col = g.c AND t.dep_dep = g.dep)")
                   .arg(table(schema, "strdepot"), exits, decimals));
}

} // namespace stock
