#pragma once
// The stock recalculation and the inventory generation, without a window.
//
// Recalculation: every article's counters stk1_art (inventory), stk2_art
// (entries) and stk3_art (exits) are rebuilt from the movement journal and
// the invoiced quantities of a date range S..F ("yyyymmdd", both included).
// The whole job is one transaction over every file it reads and writes: the
// journal and the document lines are read with a few aggregate queries, then
// each article is rewritten; an error or a stop part-way leaves every article
// as it was.
//
// The base of an article: the latest inventory date D of its movements in
// the range. The inventory quantity is the sum of its inventory movements of
// day D; entries, exits, prices and invoiced quantities count from D on (D
// included). Movements and lines before D are superseded by that inventory,
// so an earlier inventory inside the range, or two inventories of the same
// day written by separate transfers, never count twice. Without an inventory
// in the range everything of the range counts and the inventory is 0.
//
// Three ways, by edition:
//  - standard: articles whose stock is managed (stk_ges "O", colour not
//    "TXT") are rebuilt under their stock key (ref_stk, col_stk), with the
//    average purchase price pri_eur and the last purchase price dpr_eur; the
//    others get zero counters;
//  - manufacturing (QM): as standard, plus delivered-not-invoiced enc_art,
//    on-order enc_frs, in-manufacture fab_art and the inventory date inv_art;
//    deposit notes (veldrin.mdb) count as exits; dpr_eur is not touched;
//  - beverage (GV): every article under its own reference and colour, no
//    price; sales from the current and archived invoices, booked on the
//    article and colour of each line; inv_art = S.
#include "platform/db/db.h"

#include <QString>
#include <functional>

namespace stock {

enum class RecalcWay { Standard, Manufacturing, Beverage };
RecalcWay recalcWayOf(const QString& edition);

// Progress of a run: articles done, articles in all, the article being
// rewritten ("" while the files are read). Returning false stops the run and
// nothing is written.
using RecalcProgress = std::function<bool(int done, int total, const QString& article)>;

struct RecalcResult {
    bool completed = false;   // false: stopped, every article as it was
    int articles = 0;         // articles rewritten
    int invoiceLines = 0;     // beverage: lines of vente.mdb counted
    int archivedLines = 0;    // beverage: lines of historic.mdb counted
};

// Opens the files a recalculation of the edition reads and writes, as the
// screen does when it opens, so that a missing file is reported at once.
void openRecalcFiles(const QString& dataFolder, const QString& edition);

// Rebuilds the counters of every article. `from` and `to` are "yyyymmdd".
// Errors are raised (nothing written).
RecalcResult recalculateStock(const QString& dataFolder, const QString& edition, const QString& from,
                              const QString& to, const RecalcProgress& progress = {});

// ---------------------------------------------------------------- depot stock (multi-depot edition)

// Rebuilds the stock of every article at every depot (strdepot) and then the
// article counters, from the sources of the range S..F ("yyyymmdd", both
// included):
//  - the movement journal: inventories, entries (with their value) and exits
//    at the movement's depot dep_stk;
//  - invoice lines (vente.mdb, line date in the range) and the lines of the
//    delivery notes not yet invoiced (bonliv.mdb, note date in the range,
//    fac_cpt neither "T" nor "F", a note without state included): exits at
//    the line's depot fac_dep;
//  - transfer-note lines (bontrs.mdb, note date in the range): exits at the
//    departure depot fac_depd, entries at the arrival depot fac_depa.
// Every pass counts the same document lines by one rule: not the line "000",
// no text line (article "TX", blanks aside, or colour "TXT"), under the
// line's stock reference fac_refstk / fac_colstk when it has one, else its
// article; then under the stock reference of that article. The articles'
// stock references are first completed (an article not held in stock, or
// without a reference, keeps its own stock).
//
// Depot rows are kept: their minimum dep_mini stays, their counters are
// rebuilt (zero when nothing of the range concerns them), missing rows are
// added. dep_pam becomes the value of the inventories and entries of the
// range over their quantity, two decimals, and is left as it was when they
// bring no value or no quantity. dep_stk = dep_inv + dep_ent - dep_sor.
//
// The articles held in stock (stk_art "O") whose stock reference is their
// own get the same movements, invoice and delivery lines over all depots as
// counters (transfers move nothing between depots taken together) and
// inv_art = S; every other article gets zero counters. So an article's stock
// equals the sum of its depot rows.
//
// The whole job is one transaction: others read the old stock or the new.
struct DepotRecalcResult {
    bool completed = false;   // false: stopped, nothing written
    int depotRows = 0;        // depot rows rebuilt or added
    int articles = 0;         // articles given counters from the range
};
DepotRecalcResult recalculateDepotStock(const QString& dataFolder, const QString& from, const QString& to,
                                        const RecalcProgress& progress = {});
// Opens the files the depot recalculation reads and writes.
void openDepotRecalcFiles(const QString& dataFolder);

// One inventory movement per depot row whose stock is not zero, at the date
// (dd/mm/yyyy), with the depot's stock as quantity and the article's
// purchase price pri_eur (0 without an article), in one transaction. Returns
// the movements written.
int generateDepotInventory(const QString& dataFolder, const QString& ddmmyyyy);
// Depot rows of the file.
int depotRowCount(const QString& dataFolder);

// Counter values as written: "#####0.00", halves away from zero.
double counterValue(double v);

// ---------------------------------------------------------------- inventory generation

// The comment of a generated inventory movement: "INVENTAIRE AU dd/mm/yyyy".
QString generatedComment(const QString& ddmmyyyy);
// Inventory movements an earlier generation wrote at this date.
int generatedMovementsAt(const QString& dataFolder, const QString& ddmmyyyy);
// Articles of the article file.
int articleCount(const QString& dataFolder);

struct GenerationResult {
    int movements = 0;   // movements written
    int replaced = 0;    // movements of an earlier generation at the date, removed
};
// Writes one inventory movement per article at the date (dd/mm/yyyy), with
// its current stock as quantity (none for a zero or unknown stock; every
// article with quantity 0 in the manufacturing edition; beverage: articles
// not held in stock passed over, price ta17_art), replacing the movements an
// earlier generation wrote at the same date, in one transaction. The
// articles are not changed.
GenerationResult generateInventory(const QString& dataFolder, const QString& edition, const QString& ddmmyyyy);

} // namespace stock
