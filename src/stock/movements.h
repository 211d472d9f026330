#pragma once
// Stock movements without a window: the movement record, its posting and its
// deletion (each one transaction over every file it touches), the checks of a
// typed movement and the selections of the movement and article lists.
#include "masters/articles/articlerules.h"
#include "platform/db/db.h"
#include "stock/counters.h"

#include <QString>
#include <optional>

namespace stock {

using masters::articles::SqlText;

// ---------------------------------------------------------------- files

// A file of the data folder (the folder may lack its final separator).
QString dataPath(const QString& dataFolder, const QString& fileName);

// zendaro.mdb of the data folder with stocks.mdb attached as "stk" and, when
// asked, frs_stock.mdb as "frs": one connection, so that one transaction
// covers a posting or a deletion whole.
db::DatabasePtr openStockFiles(const QString& dataFolder, bool withWaitingNotes);

// ---------------------------------------------------------------- a movement

struct Movement {
    QString ref, col;          // ref_stk, col_stk
    Kind kind = Kind::Entry;   // eta_stk
    double qty = 0;            // qte_stk
    vb::Money price;           // pri_stk
    QString comment;           // com_stk (first 30 characters kept)
    QString memo;              // memo_stk
    QString date;              // dat_stk "dd/mm/yyyy"
    QString depot;             // dep_stk (VK)
    QString supplier;          // fou_stk (GV, VK, XA)
    QString supplierName;      // nom_stk (first 30 characters kept)
    QString waitingKey;        // cle_stk: the waiting supplier-note row (GV)
    qint64 waitingRowId = 0;   // that row found by its place instead (bulk validation)
};

// What a posting does beside the journal and the article counters, by edition.
struct PostingRules {
    bool depot = false;              // VK: the depot row moves
    bool depotMovement = false;      // VK: dep_stk and trs_stk "N" written
    bool supplierFields = false;     // GV, VK, XA: fou_stk, nom_stk; supplier price
    bool setLastPrice = false;       // every edition but GV and QM: dpr_eur on entries
    bool waitingKeyField = false;    // GV: cle_stk written
    bool markWaitingRow = false;     // GV supplier-note mode: the waiting row becomes "X"
    bool retrocession = false;       // GV entry, user said Yes: retrocession tariffs
    bool valuedInventory = false;    // QM workshop card: an inventory count moves pri_eur
};
PostingRules postingRules(const QString& edition, bool supplierNoteMode);

struct PostResult {
    qint64 id = 0;                 // id_stk of the new movement
    bool articleFound = false;
    CounterChange counters;
    // GV tariffs: "la s/sous famille X n'est pas codifiée" when the article's
    // sub-sub-family is missing (the tariffs then stay as they were).
    QString retrocessionMessage;
};

// Posts a movement: the waiting row's mark, the supplier price, the journal
// row, the article counters and average price, the retrocession tariffs and
// the depot row, in one transaction. Any failure leaves every file as it was
// and is raised to the caller.
PostResult postMovement(const QString& dataFolder, const Movement& m, const PostingRules& rules);
// The same on a connection made by openStockFiles that the caller keeps for
// many postings (its statements are made once).
PostResult postMovement(db::Database& files, const Movement& m, const PostingRules& rules);
// The same steps inside a transaction the caller holds on a connection made
// by openStockFiles.
PostResult postInTransaction(db::Database& db, const Movement& m, const PostingRules& rules);

// Many postings in a row inside one transaction the caller holds (imports):
// each post() does exactly what postInTransaction does, the journal's last
// id being read once for the run instead of once per movement. Only this run
// may add journal rows while it lives.
class PostingRun {
public:
    PostingRun(db::Database& db, const PostingRules& rules) : db_(db), rules_(rules) {}
    PostResult post(const Movement& m);

private:
    db::Database& db_;
    PostingRules rules_;
    qint64 lastId_ = -1;   // unknown until the first posting
};

// ---------------------------------------------------------------- retrocession (GV)

// Retrocession amount of a sub-sub-family rule for an article; empty for the
// type "M" (the stored tariff is kept).
// retroCol and retroLitre are amounts (per package, per litre), ta11Art and
// ta15Art quantities of the article.
std::optional<vb::Money> retrocessionAmount(const QString& type, const vb::Money& retroCol, const vb::Money& retroLitre,
                                            double ta11Art, double ta15Art);
struct RetrocessionTariffs {
    vb::Money ta10;   // ta10_eur "Rétro cession"
    vb::Money ta11;   // ta11_eur second retrocession tariff
};
RetrocessionTariffs retrocessionTariffs(const vb::Money& price, std::optional<vb::Money> amount,
                                        const vb::Money& storedTa10);

// ---------------------------------------------------------------- deletion

// A movement as the list shows it. id is its id_stk; 0 for a movement written
// by an older program, which is then found by its values (the first of equal
// ones).
struct MovementRow {
    qint64 id = 0;
    QString ref, col, kind, date, depot;
    double qty = 0;
    vb::Money price;
};

enum class DeleteOutcome { Deleted, NotFound, Transferred, Received, InventoryUnknown };
struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::NotFound;
    bool articleFound = false;
    CounterChange counters;
};
// Deletes one movement and reverses its counters (and the VK depot row) in
// one transaction. Refusals write nothing.
DeleteResult deleteMovement(const QString& dataFolder, const MovementRow& row, bool multiDepot);
DeleteResult deleteMovement(db::Database& files, const MovementRow& row, bool multiDepot);

// Whether a movement may name this customer code as its depot ("CLIENT" of
// the multi-depot edition): a customer of strclient, or the customer list's
// "unknown customer" row. A code typed into the list that is neither would
// give the stock to a depot that nobody has.
bool isCustomerDepot(db::Database& zendaro, const QString& code);
QString unknownCustomerDepotText(const QString& code);

// Texts of the refusals.
QString notFoundText();            // "veuillez recommencer votre opération"
QString transferredText();         // the site exchange has sent the movement
QString receivedText();            // received from a site, not yet in the stock figures
QString inventoryUnknownText();    // the inventory line cannot be reversed

// ---------------------------------------------------------------- typed values

// "dd/mm/yyyy" that is a real date and not after today.
bool isMovementDate(const QString& ddmmyyyy, const QString& todaySortable);
// Sortable twin: characters 7-10, 4-5, 1-2.
QString sortableOf(const QString& ddmmyyyy);
// A typed number in the French form ("2,50" or "2.50"), read by the number
// boxes' reader (data/numberboxes): empty when not a number or beyond what an
// amount holds.
std::optional<double> typedNumber(const QString& text);
// Why a movement's quantity is refused for its bound (the box's message),
// empty when a quantity box holds it.
QString quantityRefusal(const QString& text);
// The same for a movement's price, beyond what an amount holds.
QString priceRefusal(const QString& text);
// The box's message for a text typed that is no number at all ("La quantité
// « 2x » n'est pas un nombre."), empty for a number or an empty box.
QString quantityNotANumber(const QString& text);
QString priceNotANumber(const QString& text);
// A typed amount in the French form, read exactly; empty when not an amount.
std::optional<vb::Money> typedAmount(const QString& text);

// ---------------------------------------------------------------- selections

// The movement list: reference and colour prefixes (trimmed), kind "" / I / E / S.
struct MovementFilter {
    QString refPrefix, colPrefix, kind;
};
SqlText movementSelection(const MovementFilter& f);        // without sort
QString movementSort();                                     // " Order by tri_stk DESC,ref_stk,col_stk"

// The stocked-article list of the entry (own stock references only).
struct ArticleFilter {
    QString edition;
    QString refFrom;    // start of the list: left(ref_art, n) >= ref
    QString colPrefix;
};
SqlText stockedArticleSelection(const ArticleFilter& f);
// The label search of the entry: "%word" contains, "word" begins with; empty
// when the label box holds only "%" (no search).
std::optional<SqlText> labelSearchSelection(const QString& edition, const QString& label, const ArticleFilter& f);
QString articleSort(const QString& edition);

// Stocked-article flag of an edition: QM art_stk, VK stk_art, others stk_ges.
QString stockedFlagField(const QString& edition);

} // namespace stock
