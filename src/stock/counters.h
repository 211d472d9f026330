#pragma once
// THE STOCK COUNTERS: the one place where an article's stock counters, its
// weighted average purchase price and the stock per depot are moved.
//
// An article (strarticle of zendaro.mdb) keeps three running counters:
//   stk1_art  inventory quantity (set by an inventory line "I")
//   stk2_art  entries since the inventory ("E")
//   stk3_art  exits since the inventory ("S")
// stock on hand = stk1_art + stk2_art - stk3_art, and pri_eur, the weighted
// average purchase price, moved by entries. In the multi-depot edition each
// article also has one strdepot row per depot (dep_inv, dep_ent, dep_sor and
// dep_stk = dep_inv + dep_ent - dep_sor with two decimals).
//
// How to call it
// --------------
// 1. Pure rules (no database): afterPosting / afterDeletion on ArticleStock,
//    afterDepotPosting / afterDepotDeletion on DepotCounters. Tests and
//    recalculations use them directly.
// 2. Database steps, to run INSIDE the caller's write transaction (one
//    db::Transaction on a connection that has every file of the operation
//    attached), so that the document or movement and its counters are written
//    together or not at all. Each takes the connection and the schema name
//    under which zendaro.mdb is reachable on it ("main" when the connection is
//    zendaro.mdb itself, or the alias it was attached under).
//
//    Stock movements (posting and deleting a strmvtstk row):
//        postToArticle(db, key, Kind::Entry, qty, price, options)
//        deleteFromArticle(db, key, Kind::Entry, qty, price, restoredInventory)
//        addToDepot(db, stockKeyOf(db, key), depotCode, Kind::Entry, qty)
//        addToDepot(db, ..., Kind::Entry, -qty, DepotRow::KeepMissing)  // give back
//
//    Document lines (add a line, delete a line or a whole document):
//        addToArticleCounter(db, key, Counter::Exits, +q)    // line written
//        addToArticleCounter(db, key, Counter::Exits, -q)    // line deleted
//        addToArticleCounter(db, key, Counter::CustomerOrders, ±q)   // QM orders
//        addToArticleCounter(db, key, Counter::InManufacture, ±q)    // QM launches
//        addToDepot(db, depotKey, fac_dep, Kind::Exit, ±q)   // VK depot exits,
//                                                            // creates the row
//    Adding and giving back are the same call with the quantity negated, so
//    a write and its deletion always cancel out.
//
// Every step reads and rewrites its row inside the caller's transaction
// (begun IMMEDIATE), so another workstation cannot slip a change in between.
// A counter that holds no value (Null) counts as 0; an empty pri_eur stays
// empty (its stock value cannot be computed).
//
// Amounts (prices, stock values, the average price) are vb::Money, never
// binary floating point: the stock value (average price × stock + price ×
// quantity) is kept exact, no product rounded, and the average price is that
// value divided by the stock, brought to three decimals in one step
// ("#####0.000", halves away from zero).
// Quantities are numbers as the files store them; every counter sum is kept
// to kQuantityDecimals decimals, so that 0,1 + 0,2 - 0,3 is a stock of 0 and
// not 5,6e-17 (which would divide a value by almost nothing).
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QString>
#include <optional>

namespace stock {

// Kind of a movement: "E" entry, "S" exit, "I" inventory line.
enum class Kind { Entry, Exit, Inventory };
std::optional<Kind> kindFromCode(const QString& code);   // "E", "S", "I" (case ignored)
QString kindCode(Kind k);

// "#####0.000": three decimals, halves away from zero (average prices, tariffs).
vb::Money round3(const vb::Money& v);
// "#####0.00": two decimals, halves away from zero (depot stock).
double round2(double v);

// Decimals a quantity counter keeps: sums of quantities typed with a few
// decimals stay exactly what they add up to.
constexpr int kQuantityDecimals = 6;
// a + b kept to kQuantityDecimals decimals.
double addQuantities(double a, double b);

// ---------------------------------------------------------------- rules

struct ArticleStock {
    double inventory = 0;   // stk1_art
    double entries = 0;     // stk2_art
    double exits = 0;       // stk3_art
    std::optional<vb::Money> averagePrice;   // pri_eur; empty = Null
    double onHand() const;   // inventory + entries - exits
    bool operator==(const ArticleStock&) const = default;
};

// Posting a movement of quantity q at unit price p:
//  I: inventory = q; entries and exits stay (a recalculation restarts them).
//  E: entries += q; stock value V = pri_eur × S + p × q over the new stock S;
//     pri_eur = V / S (three decimals) unless S or V is zero.
//  S: exits += q; the average price does not move.
ArticleStock afterPosting(ArticleStock s, Kind k, double q, const vb::Money& p);

// An inventory count that also values the article (the workshop's movement
// card of the manufacturing edition): with x = entries - exits, the average
// price becomes (pri_eur × x + p × q) / (q + x), three decimals, unless
// q + x is zero or pri_eur is empty; inventory = q as afterPosting does.
ArticleStock afterValuedInventory(ArticleStock s, double q, const vb::Money& p);

// Deleting a movement posted with q and p, the reverse of afterPosting:
//  I: inventory = restoredInventory (what the line had replaced; see
//     inventoryAfterDeletion);
//  E: R = pri_eur × S0 - p × q; entries -= q; pri_eur = R / S1 unless S1 is 0;
//  S: exits -= q.
ArticleStock afterDeletion(ArticleStock s, Kind k, double q, const vb::Money& p, double restoredInventory);

// Inventory quantity after deleting an inventory line of quantity q.
//  - the article's inventory is not the line's quantity: another inventory or
//    a recalculation has replaced it since; it stays as it is;
//  - else the quantity the line replaced when it was posted, when known;
//  - else the quantity of the newest other inventory line of the article;
//  - else nothing is known: no value (the deletion is refused).
std::optional<double> inventoryAfterDeletion(double current, double q, std::optional<double> replaced,
                                             std::optional<double> newestOtherLine);

struct DepotCounters {
    double inventory = 0;   // dep_inv
    double entries = 0;     // dep_ent
    double exits = 0;       // dep_sor
    double stock() const { return round2(inventory + entries - exits); }   // dep_stk
    bool operator==(const DepotCounters&) const = default;
};
// I adds q to the inventory (added, unlike the article's), E to the entries,
// S to the exits. A negative q gives back.
DepotCounters afterDepotPosting(DepotCounters d, Kind k, double q);
DepotCounters afterDepotDeletion(DepotCounters d, Kind k, double q);

// ---------------------------------------------------------------- database steps

struct ArticleKey {
    QString ref;   // ref_art
    QString col;   // col_art
};

// Reads the counters of an article; empty when there is no such article.
std::optional<ArticleStock> readArticleStock(db::Database& db, const ArticleKey& key, const QString& schema = "main");

// An article as a posting needs it: its counters and the key of its stock
// (ref_stk / col_stk, see stockKeyOf), read in one look-up.
struct ArticleRow {
    ArticleStock stock;
    ArticleKey stockKey;
};
std::optional<ArticleRow> readArticleRow(db::Database& db, const ArticleKey& key, const QString& schema = "main");

struct PostOptions {
    // Every edition but GV and QM: an entry's price becomes the article's
    // last purchase price dpr_eur.
    bool setLastPrice = false;
    // An inventory count values the article (afterValuedInventory).
    bool valuedInventory = false;
};
struct CounterChange {
    bool articleFound = false;
    ArticleStock before;
    ArticleStock after;
};
// Posts a movement to the article's counters and average price.
CounterChange postToArticle(db::Database& db, const ArticleKey& key, Kind k, double q, const vb::Money& p,
                            const PostOptions& options = {}, const QString& schema = "main");
// Reverses a movement on the article's counters and average price.
CounterChange deleteFromArticle(db::Database& db, const ArticleKey& key, Kind k, double q, const vb::Money& p,
                                double restoredInventory, const QString& schema = "main");
// The same two steps on counters the caller has just read in its
// transaction (readArticleRow), without reading them again.
CounterChange postToArticle(db::Database& db, const ArticleKey& key, const ArticleStock& current, Kind k, double q,
                            const vb::Money& p, const PostOptions& options = {}, const QString& schema = "main");
CounterChange deleteFromArticle(db::Database& db, const ArticleKey& key, const ArticleStock& current, Kind k,
                                double q, const vb::Money& p, double restoredInventory,
                                const QString& schema = "main");

// Counters a document line moves.
// InManufacture is fab_art, the quantity launched in manufacture and not
// yet taken into stock (QM).
enum class Counter { Inventory, Entries, Exits, CustomerOrders, InManufacture };
// Adds q (negative to give back) to one counter of an article. False, and
// nothing written, when there is no such article.
bool addToArticleCounter(db::Database& db, const ArticleKey& key, Counter c, double q,
                         const QString& schema = "main");

// The key under which an article's depot stock is kept: its stock reference
// ref_stk / col_stk when either holds a value, else the article itself (also
// when the article does not exist).
ArticleKey stockKeyOf(db::Database& db, const ArticleKey& key, const QString& schema = "main");

enum class DepotRow { CreateMissing, KeepMissing };
// Adds q (negative to give back) to the depot row's counter of the kind and
// rewrites dep_stk. A missing row is created with zero counters (inventory
// date "00/00/0000") unless KeepMissing. Returns the counters written, empty
// when the row was missing and kept missing.
std::optional<DepotCounters> addToDepot(db::Database& db, const ArticleKey& stockKey, const QString& depot, Kind k,
                                        double q, DepotRow missing = DepotRow::CreateMissing,
                                        const QString& schema = "main");
std::optional<DepotCounters> readDepot(db::Database& db, const ArticleKey& stockKey, const QString& depot,
                                       const QString& schema = "main");

// The exits of a batch of many stock keys, posted in three statements
// rather than three per key: `exits` is a table (temp.name) of columns r, c
// (the stock key), dep (the depot) and q (the quantity), its text columns
// COLLATE NOCASE and one row per key and depot. Each article gets the sum of
// its rows added to its exits; each depot row its quantity added to its
// exits and dep_stk rewritten, a missing row created. The counters are those
// addToArticleCounter(Exits) and addToDepot(Exit, CreateMissing) write, row
// after row.
// `countedAlready`, when given, is a table of (r, c): the articles whose
// counters hold these exits already (only their depot rows are posted).
void addExitsOfBatch(db::Database& db, const QString& exits, const QString& schema = "main",
                     const QString& countedAlready = QString());

} // namespace stock
