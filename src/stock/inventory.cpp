/*
 * Carries the counted lines of an inventory date from entry to the stock journal. Pure rounding
 * rules compute the amounts; the save numbers a line and inserts it as "N"; valuation and
 * recalculation rewrite its amounts through lineTotals; the transfer turns "N" lines into "I"
 * movements and marks them "T", after which they are no longer deleted, valued or transferred.
 * Each operation opens its own connection and keeps nothing between calls. Within a write, the
 * rows that decide and the rows that change share one transaction, so another workstation cannot
 * alter them in between.
 */
#include "stock/inventory.h"

#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "stock/movements.h"

#include <algorithm>
#include <set>

namespace stock {

using vb::Money;

// ---------------------------------------------------------------- amounts

Money r3(const Money& m) { return m.roundHalfAway(3); }
double r3(double v) { return vb::RoundHalfAway(v, 3); }

// The value is the product of the already rounded price and quantity, so it can be checked from
// the stored figures. Quantity 2.5 at 1.2345: the price becomes 1.235, the product 3.0875 and the
// value 3.088, where unrounded factors would give 3.086. The purchase price enters no amount.
EntryAmounts entryAmounts(double quantity, const Money& purchase, const Money& price, bool withDeposit,
                          double packages, const Money& packagePrice) {
    EntryAmounts a;
    // Without the deposit, packages and packagePrice are ignored whatever they hold, and the total
    // equals the value.
    const Money deposit = withDeposit ? packagePrice * packages : Money();
    a.quantity = r3(quantity);
    a.purchase = purchase.roundHalfAway(4);
    a.price = r3(price);
    a.value = r3(a.price * a.quantity);
    // The deposit joins the sum unrounded and is rounded for its own field afterwards; lineTotals
    // rounds it first.
    a.total = r3(a.value + deposit);
    a.deposit = r3(deposit);
    return a;
}

// The quantity is rounded for the product only and is not handed back, so a caller keeps the
// stored quantity as it was.
LineTotals lineTotals(const Money& price, double quantity, const Money& deposit) {
    LineTotals t;
    t.price = r3(price);
    t.value = r3(t.price * r3(quantity));
    t.total = r3(r3(deposit) + t.value);
    return t;
}

// A typed half goes up: 2.5 cases become 3.
double wholeCases(double typed) { return vb::RoundHalfAway(typed, 0); }
double unitsOfCases(double unitsPerCase, double cases) { return vb::RoundHalfAway(unitsPerCase * cases, 2); }

// The strength multiplies the volume directly, with no division by 100, so it has to be a
// fraction: 12 units of 0.7 make 8.4, and a strength of 0.4 gives 3.36 of pure alcohol. The pure
// volume comes from the rounded volume, not from the raw product.
AlcoholVolumes alcoholVolumes(double unitContent, double units, double strength) {
    AlcoholVolumes v;
    v.volume = vb::RoundHalfAway(unitContent * vb::RoundHalfAway(units, 2), 2);
    v.pure = vb::RoundHalfAway(strength * v.volume, 3);
    return v;
}

// ---------------------------------------------------------------- the lines

namespace {

QString fourDigits(int n) { return QStringLiteral("%1").arg(n, 4, 10, QChar('0')); }

// The numbering of a date from the numbers it already has.
std::optional<QString> numberAfter(const QStringList& used) {
    // Any text that reads as a number blocks that number, but only a text of exactly four
    // characters can raise the highest. With "0012" and "17", the highest is 12 and 17 is taken,
    // so the search for gaps below starts and gives "0005".
    std::set<int> taken;
    int highest = 0;
    for (const QString& s : used) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok) continue;
        taken.insert(n);
        if (s.size() == 4) highest = std::max(highest, n);
    }
    // A date without lines gives 0 + 5, "0005". From a highest number of 9995 the step passes
    // 9999, and the gaps are used instead, multiples of 5 first.
    if (highest + 5 <= 9999 && !taken.count(highest + 5)) return fourDigits(highest + 5);
    for (int n = 5; n <= 9995; n += 5)
        if (!taken.count(n)) return fourDigits(n);
    for (int n = 1; n <= 9999; ++n)
        if (!taken.count(n)) return fourDigits(n);
    return std::nullopt;
}

// Transferred lines count too, since their numbers remain in use. shared_from_this requires the
// database to be held by a shared pointer.
QStringList numbersOf(db::Database& db, const QString& date, const QString& schema) {
    QStringList used;
    db::Cursor cur(db.shared_from_this(),
                   QStringLiteral("select fac_lg from %1.strinventaire where fac_date = ? and fac_lg is not null")
                       .arg(schema),
                   {date});
    while (cur.next()) used << cur.text(0);
    return used;
}

db::DatabasePtr openInventory(const QString& dataFolder) {
    return db::Database::open(dataPath(dataFolder, QStringLiteral("inventaire.mdb")));
}

// The Null keeps its text type, so an empty family is stored as no value rather than as "".
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

} // namespace

// Nothing reserves the number until the caller inserts it in the same transaction: two calls
// without an insert between them return the same one.
std::optional<QString> takeLineNumber(db::Database& db, const QString& date, const QString& schema) {
    return numberAfter(numbersOf(db, date, schema));
}

// Read outside a write transaction, so another workstation may take this number before the line is
// saved.
QString proposedLineNumber(const QString& dataFolder, const QString& date) {
    db::DatabasePtr db = openInventory(dataFolder);
    return numberAfter(numbersOf(*db, date, QStringLiteral("main"))).value_or(QString());
}

QString noLineNumberText(const QString& date) {
    return QStringLiteral("L'inventaire du ") + date +
           QStringLiteral(" a déjà 9999 lignes : il n'y a plus de numéro de ligne libre, la ligne n'est pas "
                          "enregistrée.");
}

// l.number is not used. The amounts are inserted as given, without being computed or checked here,
// so the caller fills them beforehand. The "N" leaves the line open to valuation and transfer.
std::optional<QString> saveInventoryLine(const QString& dataFolder, const InventoryLine& l) {
    db::DatabasePtr db = openInventory(dataFolder);
    db::Transaction tx(*db);
    const std::optional<QString> number = takeLineNumber(*db, l.date);
    if (!number) return std::nullopt;
    db->execute(QStringLiteral("insert into strinventaire (fac_lg, fac_art, fac_cok, fac_lib, fac_qte, fac_pa, fac_inv,"
                               " fac_ht, fac_nbre, fac_pu, fac_ht_con, fac_tot, fac_fam, fac_sfam, fac_date, fac_cpt)"
                               " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {*number, l.ref, l.col, l.label, l.quantity, l.purchase.toVariant(), l.price.toVariant(),
                 l.value.toVariant(), l.packages, l.packagePrice.toVariant(), l.deposit.toVariant(),
                 l.total.toVariant(), textOrNull(l.family), textOrNull(l.subFamily), l.date});
    tx.commit();
    return number;
}

// The quantity is compared for equality, so `shown` must carry the number as it was read, not one
// rounded for display.
LineDeletion deleteInventoryLine(const QString& dataFolder, const QString& date, const QString& number,
                                 const std::optional<ShownInventoryLine>& shown) {
    db::DatabasePtr db = openInventory(dataFolder);
    db::Transaction tx(*db);
    QString sql = QStringLiteral("select rowid, fac_cpt from strinventaire where fac_date = ? and fac_lg = ?");
    QVariantList params{date, number};
    if (shown) {
        // An empty field was read as "" or 0.
        sql += QStringLiteral(" and coalesce(fac_art, '') = ? and coalesce(fac_cok, '') = ? and coalesce(fac_qte, 0) = ?");
        params << shown->ref << shown->col << shown->quantity;
    }
    // Should several lines share the number, the one with the lowest rowid is taken.
    db::Cursor cur(db, sql + QStringLiteral(" order by rowid limit 1"), params);
    if (!cur.next()) return LineDeletion::NotFound;
    // Both fields are copied before the cursor moves on. Reading it to its end then finishes the
    // select before the delete runs on the same connection.
    const qint64 rowid = qint64(cur.number(0));
    const bool transferred = cur.text(1) == QLatin1String("T");
    while (cur.next()) {
    }
    if (transferred) return LineDeletion::Transferred;
    // Deleting by rowid removes exactly the row whose mark was just tested.
    db->execute(QStringLiteral("delete from strinventaire where rowid = ?"), {rowid});
    tx.commit();
    return LineDeletion::Deleted;
}

QString nonNumericText(const QString& typed) { return QStringLiteral("Valeur non numérique : ") + typed; }

QString goneLineText() {
    return QStringLiteral("Cette ligne d'inventaire n'existe plus : un autre poste l'a supprimée. Elle n'a pas été "
                          "supprimée ici ; la liste est relue.");
}

QString transferredLineText() {
    return QStringLiteral("cette ligne d'inventaire est transférée dans vos stocks -Impossible de la supprimer");
}

namespace {
struct StoredLine {
    qint64 rowid = 0;
    QString ref, col, family;
    bool familyEmpty = false;
    Money price, deposit;
    double quantity = 0;
};

// `where` goes into the SQL as it is, so callers pass fixed text and put the values in params. The
// rows are all loaded before returning, so the updates that follow do not run under an open select
// on the same table.
std::vector<StoredLine> linesOf(db::Database& db, const QString& where, const QVariantList& params) {
    std::vector<StoredLine> lines;
    db::Cursor cur(db.shared_from_this(),
                   QStringLiteral("select rowid, fac_art, fac_cok, fac_inv, fac_qte, fac_ht_con, fac_fam"
                                  " from main.strinventaire where ") +
                       where + QStringLiteral(" order by rowid"),
                   params);
    while (cur.next()) {
        StoredLine l;
        l.rowid = qint64(cur.number(0));
        l.ref = cur.text(1);
        l.col = cur.text(2);
        l.price = Money::fromVariant(cur.value(3));
        l.quantity = cur.number(4);
        l.deposit = Money::fromVariant(cur.value(5));
        l.familyEmpty = cur.text(6).isEmpty();
        lines.push_back(l);
    }
    return lines;
}

// The rounded price is written back with the amounts, so repeating the calculation from the stored
// price changes nothing more. Quantity and deposit stay as stored.
void writeTotals(db::Database& db, const StoredLine& l, const Money& price, bool familyRule) {
    const LineTotals t = lineTotals(price, l.quantity, l.deposit);
    QString sql = QStringLiteral("update main.strinventaire set fac_inv = ?, fac_ht = ?, fac_tot = ?");
    if (familyRule && l.familyEmpty) sql += QStringLiteral(", fac_fam = '000'");
    db.execute(sql + QStringLiteral(" where rowid = ?"),
               {t.price.toVariant(), t.value.toVariant(), t.total.toVariant(), l.rowid});
}
} // namespace

// The count returned includes the lines skipped for want of an article: 10 lines of which 2 have
// none give 10, with 8 rewritten.
int valuateInventory(const QString& dataFolder, const QString& date) {
    data::WriteSession session(dataFolder, "inventaire.mdb");
    session.attach("zendaro.mdb");
    db::Database& db = *session;
    db::Transaction tx(db);
    const std::vector<StoredLine> lines =
        linesOf(db, QStringLiteral("fac_cpt = 'N' and fac_date = ?"), {date});
    for (const StoredLine& l : lines) {
        db::Cursor art(session.database(),
                       QStringLiteral("select ta17_art from zendaro.strarticle where ref_art = ? and col_art = ?"
                                      " order by ref_art, col_art limit 1"),
                       {l.ref, l.col});
        if (!art.next()) continue;   // no such article: the line stays as it is
        // Only a Null falls back to the line's own price; a stored 0 is a value and brings the
        // line down to its deposit.
        const Money price = art.isNull(0) ? l.price : Money::fromVariant(art.value(0));
        while (art.next()) {
        }
        writeTotals(db, l, price, false);
    }
    tx.commit();
    return int(lines.size());
}

// Recomputing a transferred line changes that line alone; the movement already written from it
// keeps its price and quantity.
int recalculateInventory(const QString& dataFolder, const QString& date) {
    db::DatabasePtr db = openInventory(dataFolder);
    db::Transaction tx(*db);
    const std::vector<StoredLine> lines = linesOf(*db, QStringLiteral("fac_date = ?"), {date});
    for (const StoredLine& l : lines) writeTotals(*db, l, l.price, true);
    tx.commit();
    return int(lines.size());
}

// ---------------------------------------------------------------- transfer

QString transferComment(const QString& date) { return QStringLiteral("Inventaire au 31/03/") + vb::Right(date, 2); }

// With stocks.mdb as main and inventaire.mdb attached, movements and marks are committed together.
// Lines A 3, A 2 and B 1 give two movements, of 5 and 1, and three marked lines. Only the journal
// is written: the article's counters are not moved here.
TransferResult transferInventory(const QString& dataFolder, const QString& date) {
    data::WriteSession session(dataFolder, "stocks.mdb");
    session.attach("inventaire.mdb");
    db::Database& db = *session;
    db::Transaction tx(db);   // immediate: a second workstation waits, then finds the lines marked
    TransferResult r;
    // Read inside the transaction, so no other workstation can hand out the same ids. The
    // increment comes before use: an empty journal starts at 1.
    qint64 id = db.scalar(QStringLiteral("select coalesce(max(id_stk), 0) from main.strmvtstk")).toLongLong();
    struct Open {
        QString ref, col, label, family, subFamily, date;
        QVariant price;
        double quantity = 0;
    };
    std::optional<Open> open;
    // Writes the run summed so far. The first line met has no run before it, hence the test.
    auto write = [&] {
        if (!open) return;
        db.execute(QStringLiteral("insert into main.strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk,"
                                  " memo_stk, dat_stk, tri_stk, fam_stk, sfam_stk, id_stk)"
                                  " values (?, ?, 'I', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {open->ref, open->col, open->quantity, open->price, transferComment(open->date), open->label,
                    open->date, sortableOf(open->date), textOrNull(open->family), textOrNull(open->subFamily), ++id});
        ++r.movements;
    };
    // Keeping the rowids marks exactly the lines that were summed. The marking waits until the
    // cursor, closed at the end of the block, has stopped reading the table.
    std::vector<qint64> rows;
    {
        db::Cursor cur(session.database(),
                       QStringLiteral("select rowid, fac_art, fac_cok, fac_qte, fac_inv, fac_lib, fac_fam, fac_sfam,"
                                      " fac_date from inventaire.strinventaire where fac_cpt = 'N' and fac_date = ?"
                                      " order by fac_art, rowid"),
                       {date});
        while (cur.next()) {
            rows.push_back(qint64(cur.number(0)));
            const QString ref = cur.text(1);
            // Runs depend on the select's article order. The first line of a run supplies every
            // field of the movement but the quantity, to which the following lines add theirs.
            if (open && open->ref.compare(ref, Qt::CaseInsensitive) == 0) {
                open->quantity += cur.number(3);
                continue;
            }
            write();
            open = Open{ref, cur.text(2), cur.text(5), cur.text(6), cur.text(7), cur.text(8),
                        Money::fromVariant(cur.value(4)).toVariant(), cur.number(3)};
        }
    }
    // No further line comes to close the last run, so it is written here; without this its lines
    // would be marked "T" with no movement. When nothing was selected, it does nothing.
    write();
    for (qint64 row : rows)
        r.lines += db.execute(QStringLiteral("update inventaire.strinventaire set fac_cpt = 'T' where rowid = ?"), {row});
    tx.commit();
    return r;
}

} // namespace stock
