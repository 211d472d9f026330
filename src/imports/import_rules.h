#pragma once
// The article import without a window: the two kinds of import file (the
// twelve-field article file of the multi-depot edition, the reference, label
// and price file of the beverage edition), their reading into the work
// database newarticle.mdb, the coherence checks and the last step of each
// kind (article creation with its stock entries, or the purchase-price
// update). Each write runs in one transaction; the last step runs once per load.
#include "documents/core/doc_numbers.h"
#include "platform/db/db.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace masters::imports {

// ---------------------------------------------------------------- profile

// What tells the two import screens apart.
struct ImportProfile {
    QString screen;              // "VK_import" / "GV_import"
    bool createsArticles = false;// VK: twelve checked fields, articles created with their stock
    QString stepThreeCaption;    // the third option of the choice of step
    QString optionsCaption;      // the frame of the sub-options
    QStringList options;         // its option buttons, the first selected
    QString reportTitle;         // the title of the printed report
    bool printsAtOpening = false;// GV: the report's job begins when the screen opens
    int stepAfterLoad = 1;       // the step selected after a load (0-based): VK 2, GV 3
};
const ImportProfile& multiDepotImport();   // VK_import
const ImportProfile& beverageImport();     // GV_import

// ---------------------------------------------------------------- the file

// The text of an import file: UTF-8 when it begins with the UTF-8 byte order
// mark or is valid UTF-8 holding letters beyond ASCII, UTF-16 after its byte
// order mark, Windows-1252 otherwise (the spreadsheets' default).
QString importFileText(const QByteArray& bytes);
// Its lines: CR LF, a lone CR or a lone LF ends a line (files made on any
// system); the last line needs no line end.
QStringList importFileLines(const QByteArray& bytes);

// Why a file is refused whole before anything is loaded: no data line after
// the heading, or no ";" in any line (a file saved with another separator).
// Empty when the file may be loaded.
QString fileRefusal(const QStringList& lines, const QString& fileName);

// The signature of a file's content (its lines, whatever their ends and
// character set): the same content loaded again is known by it.
QString contentSignature(const QByteArray& bytes);

// The line without the spaces before and after it (spaces only).
QString trimSpaces(const QString& line);

// Longest line kept, after the removal of its outer spaces (VK).
constexpr int kMaxLineLength = 246;
constexpr int kMaxLabelLength = 60;
constexpr int kMaxOriginLength = 20;
constexpr int kFieldCount = 12;

enum class LabelRule { Check, Cut };   // "Contrôle de la longueur du libellé" / "... tronquée à 60"

// A line the multi-depot load refuses: the reference it names and why.
struct LoadRefusal {
    enum Cause {
        LineTooLong = 1,     // over 246 characters
        BadEnd,              // no final ";" or more than twelve fields
        LabelTooLong,
        LabelMissing,
        OriginTooLong,
        PriceNotNumber,      // selling price
        PurchasePriceNotNumber,
        QuantityNotNumber,
    };
    Cause cause = BadEnd;
    QString reference;
    QString message() const;   // "Veuillez modifier la référence :  " ...
};

// The bounds of the values of an import, those of the document boxes: an
// amount or a price within ±999 999 999,99 (a price never negative), a
// quantity within ±9 999 999.
constexpr double kMaxAmount = documents::kAmountLimit;
constexpr double kMaxQuantity = documents::kQuantityLimit;
// Why a value is refused ("le prix de vente 1e9 est hors des limites ..."),
// empty when it is within its bounds. `price`: not negative.
QString priceRefusal(const QString& what, double value, const QString& text);
QString quantityRefusal(double value, const QString& text);
// The room the work table keeps for the reasons a row is refused.
constexpr int kMaxRefusalLength = 120;

struct VkRow {
    QString reference, libelle, oelib;
    double pv = 0, pa = 0, qte = 0;
    QString cptv, cpta, type, codeTyp, remise, refStk;
    QString refused;   // a value out of its bounds: the row is listed, never integrated
};
struct GvRow {
    QString reference, libelle;
    std::optional<double> price;   // none: the file's text is no price
    QString priceText;
    QString refused;   // a price out of its bounds
};

// "5" → "005", "12" → "012": a number written whole with at least three
// digits; any other text unchanged.
QString typeCodeText(const QString& field);
// A GV price: blanks skipped, a decimal comma or point ("12,50" and "12.50"
// are 12.5); empty or blank is 0; anything else is no price.
std::optional<double> purchasePrice(const QString& field);

// The lines of a VK file, heading first, checked and split. Stops at the
// first refused line.
struct VkFile {
    std::vector<VkRow> rows;
    QStringList stored;   // strtxt: each line (cut when allowed) followed by "FIN"
    std::optional<LoadRefusal> refusal;
};
VkFile readVkFile(const QStringList& lines, LabelRule rule);
// The lines of a GV file: the heading and the lines without reference skipped.
struct GvFile {
    std::vector<GvRow> rows;
    QStringList stored;   // each line followed by ";FIN"
};
GvFile readGvFile(const QStringList& lines);

// ---------------------------------------------------------------- the load

struct LoadResult {
    int rows = 0;
    std::optional<LoadRefusal> refusal;
    QString fileRefusal;   // the file refused whole (see fileRefusal): nothing was loaded or emptied
};
// Regenerates the work database (newarticle.mdb on `work`) from the file's
// bytes, in one transaction: both tables emptied, the lines and the rows
// written, the load recorded. A refused file loads nothing and leaves the
// tables empty, so the later steps never work on older or partial rows.
LoadResult loadImportFile(db::Database& work, const ImportProfile& profile, const QByteArray& bytes, LabelRule rule,
                          const QString& fileName);

// The day ("dd/mm/yyyy") the content of this file was integrated, when it was.
std::optional<QString> integratedOn(db::Database& work, const QByteArray& bytes);
// The question asked before such a file is loaded again ("Non" by default).
QString reloadQuestion(const QString& fileName, const QString& day);

// The rows of the work table in the order of their reference, one at a
// time (a file of any size in little memory).
void forEachVkRow(db::Database& work, const std::function<void(const VkRow&)>& each);
std::vector<GvRow> readGvRows(db::Database& work);

// newarticle.mdb of the data folder, created with its tables when missing.
db::DatabasePtr openWorkDatabase(const QString& dataFolder);

// ---------------------------------------------------------------- coherence

// The problems of one row as report lines: the type code unknown to
// strpartype, the label missing or too long, a quantity without purchase
// price, a value refused for its bounds, and each key longer than the
// article's field that would hold it (reference, stock reference, type and
// discount codes).
QStringList coherenceProblems(const VkRow& row, bool typeKnown);
// True when strpartype of zendaro.mdb (`master`) holds the type code.
bool typeCodeKnown(db::Database& master, const QString& code);

// ---------------------------------------------------------------- last step

// The message of a second run on the same load.
QString alreadyIntegratedMessage();

struct IntegrationResult {
    bool empty = false;            // no row: "La base de données est vide"
    bool alreadyDone = false;      // this load has been integrated already
    QString otherLoad;             // the work database holds another load than the screen's: why nothing was done
    int created = 0, updated = 0, entries = 0;
    QString lastDepotColour;       // gl_col_art
    QStringList reportLines;       // GV: references not found, prices unreadable
};

// VK: creates the missing articles ("000"), refreshes sale price 1 of the
// others, books every positive quantity at "DEP049" (movement, counters,
// average and last purchase prices, depot row by stock reference), all in
// one transaction over zendaro.mdb, stocks.mdb and the work database. `today`
// dates the movements and new articles.
// Rows with a refused value are left out, each giving a report line.
// `loaded`, when not empty, is the signature of the load the screen made
// (contentSignature): should the work database hold another one meanwhile
// (a load of another workstation), nothing is done and `otherLoad` says so.
IntegrationResult integrateArticles(const QString& dataFolder, const QDate& today, const QString& loaded = QString());

// GV: the purchase price of each existing article ("000") becomes the row's
// price, the one it had before the step kept in ta20_art (a reference the
// file holds twice takes its last price and keeps that one); one transaction. References not
// found, unreadable prices and prices refused (out of bounds, or 0, which
// would replace a kept price with none) give report lines and change nothing.
IntegrationResult updatePurchasePrices(const QString& dataFolder, const QDate& today = QDate::currentDate(),
                                       const QString& loaded = QString());

// Why the work database no longer holds the load of signature `loaded`
// (another workstation loaded a file since): empty when it still does, or
// when `loaded` is empty. `schema` is where newarticle.mdb is reached.
QString otherLoadRefusal(db::Database& d, const QString& loaded, const QString& schema = QString());

// The text printed for a reference the article file does not hold.
QString missingReferenceLine(const QString& reference);
// A reference the beverage file holds more than once, and the price (as the
// file writes it) its last line gives.
QString repeatedReferenceLine(const QString& reference, const QString& price);
QString unreadablePriceLine(const QString& reference, const QString& text);
QString zeroPriceLine(const QString& reference);
QString refusedValueLine(const QString& reference, const QString& why);

} // namespace masters::imports
