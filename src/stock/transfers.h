#pragma once
// Depot transfer notes (bontrs.mdb) and the stock they move between depots
// (strdepot of zendaro.mdb), without a window.
//
// A transfer note is a document of the usual layout: its header (fac_lg
// "ENT") with the departure depot fac_depd and the arrival depot fac_depa,
// its line "000", and one line per article moved. Every stored line moves its
// quantity out of the departure depot's row and into the arrival depot's row
// at once; deleting the line, or the whole note, gives it back.
//
// Each operation below is one transaction across bontrs.mdb and zendaro.mdb:
// the header and its line "000", a line and its two depot rows, a deletion
// and its give-back are written together or not at all.
//
// A line keeps the stock key it was moved under (fac_refstk, fac_colstk), so
// that its give-back reaches the same depot rows even when the article's
// stock reference has changed since. Text lines (article "TX", colour "TXT")
// move no stock.
#include "data/documents.h"
#include "platform/db/db.h"
#include "stock/counters.h"

#include <QString>
#include <optional>

namespace stock {

// ---------------------------------------------------------------- depots

// The depots of the multi-depot edition and their customer records, which
// the notes use as depot codes.
inline const QString kDepot49 = QStringLiteral("DEP049");   // "Ostrane"
inline const QString kDepot72 = QStringLiteral("DEP072");   // "Le Tarbel"
inline const QString kDepot45 = QStringLiteral("DEP045");   // "Ivrène"

// The departure depot, arrival depot and customer of a new note for the
// user's depot (gl_uti): Ostrane sends to Le Tarbel, Le Tarbel and Ivrene send
// to Ostrane; any other user has no departure and sends to Ostrane.
struct TransferDefaults {
    QString departure;
    QString arrival;
    QString customer;
};
TransferDefaults transferDefaults(const QString& uti);

// ---------------------------------------------------------------- depot rows

// The key under which a transfer moves an article's depot stock: its stock
// reference when the article names one (an empty stock reference counts as
// none), else the article itself; upper case.
ArticleKey transferStockKey(db::Database& zendaro, const ArticleKey& article, const QString& schema = "main");

// Moves q from the departure depot's row (exits) to the arrival depot's row
// (entries) under a stock key, creating a missing row; a negative q gives
// back. Runs inside the caller's transaction.
void moveBetweenDepots(db::Database& zendaro, const ArticleKey& stockKey, const QString& departure,
                       const QString& arrival, double q, const QString& schema = "main");

// ---------------------------------------------------------------- notes

// Series of the note numbers: the users of Ostrane number below "450000",
// every other user after the highest number of the file.
struct TransferSeries {
    QString below;   // "" = the whole file
};
TransferSeries transferSeries(const QString& uti);
// The number proposed for a new note ("000001" in an empty series); nullopt
// when the series is full.
std::optional<QString> proposeTransferNumber(db::Database& bontrs, const QString& uti);
inline const QString kTransferSeriesFullText =
    QStringLiteral("Plus aucun numéro libre pour les bons de transfert de ce dépôt");

enum class NoteSave { Saved, SeriesFull };
struct NoteSaveResult {
    NoteSave status = NoteSave::Saved;
    QString number;   // the number written (another workstation may have taken the one proposed)
};
// Writes a new note's header (state "N") and its line "000" in one
// transaction, under the header's number when it is still free, else under
// the next free number of the user's series.
NoteSaveResult addTransferNote(const QString& dataFolder, data::DocumentHeader header, const QString& uti);

// A transfer line as typed.
struct TransferLineEntry {
    QString number;        // the note
    QString line;          // "005"...
    QString article, colour;
    QString label, label2;
    double quantity = 0;
};
// The largest quantity a transfer line moves, of either sign: what a depot
// counter adds and takes back to the last decimal.
inline constexpr double kTransferQuantityLimit = 9999999;
// Whether a depot row gives back exactly what a line of this quantity moved
// (a finite quantity small enough for the counters' decimals). A line stored
// beyond that, before lines were held to their range, moved nothing that can
// be taken back exactly.
bool givesBackExactly(double quantity);

// Why a note's depots are refused: a departure or an arrival depot left
// empty (the "Autres" choice with no depot picked); empty when both are set.
QString missingDepotText(const QString& departure, const QString& arrival);

// DepotMissing: the note has no departure or no arrival depot (a note
// written before they were required); nothing is moved.
enum class LineStore { Stored, LineExists, NoteMissing, NoteTransferred, QuantityOutOfRange, DepotMissing };
// Stores the line with the note's depots and moves its quantity, in one
// transaction. The line is stored as typed in upper case; its stock key is
// kept with it.
LineStore storeTransferLine(const QString& dataFolder, const TransferLineEntry& entry);

// Gives back one stored line (the key it was moved under, else the
// article's current one) inside the caller's transaction on a session with
// zendaro.mdb reachable under `zendaroSchema`.
// A line of quantity 0 moves nothing, unless `evenWithoutQuantity` (the
// deletion of that one line): its depot rows are then read and written back,
// a missing one made with zero counters. A line whose quantity the rows
// cannot give back exactly moves nothing: false.
bool giveBackTransferLine(db::Database& db, const data::DocumentLine& line, const QString& zendaroSchema,
                          bool evenWithoutQuantity = false);

// DeletedDepotsUnchanged: deleted, but a line held a quantity beyond what the
// depot rows give back exactly; those rows were left as they were.
enum class NoteDeletion { Deleted, NotFound, Transferred, DeletedDepotsUnchanged };
// A line as the note's list showed it.
struct ShownTransferLine {
    QString article, colour;
    double quantity = 0;
};
// Deletes one line and gives its quantity back, in one transaction. With
// `shown`, only while the line of that number is still the one the list
// showed: a line deleted meanwhile on another workstation gives its number
// to the next line stored, which is neither deleted nor given back in its
// place (NotFound).
NoteDeletion deleteTransferLine(const QString& dataFolder, const QString& number, const QString& line,
                                const std::optional<ShownTransferLine>& shown = std::nullopt);
// Deletes a whole note (its lines, line "000" and header) and gives back
// every line, in one transaction; a transferred note ("T") is refused.
NoteDeletion deleteTransferNote(const QString& dataFolder, const QString& number);

// The next line number of a note: the highest stored (line "000" aside) plus
// 5, three digits at least ("005" for the first line).
QString nextTransferLine(db::Database& bontrs, const QString& number);

} // namespace stock
