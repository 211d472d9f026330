#pragma once
// The article import without a window: the two kinds of import file (the
// twelve-field article file of the multi-depot edition, the reference, label
// and price file of the beverage edition), their reading into the work
// database newarticle.mdb, the coherence checks and the last step of each
// kind (article creation with its stock entries, or the purchase-price
// update). Each write runs in one transaction; the last step runs once per load.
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
const ImportProfile* importProfile(const QString& screen);

// ---------------------------------------------------------------- the file

// The lines of an import file in Windows-1252: CR LF or a lone CR ends a
// line, a lone LF does not; the last line needs no line end.
QStringList importFileLines(const QByteArray& bytes);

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

struct VkRow {
    QString reference, libelle, oelib;
    double pv = 0, pa = 0, qte = 0;
    QString cptv, cpta, type, codeTyp, remise, refStk;
};
struct GvRow {
    QString reference, libelle;
    std::optional<double> price;   // none: the file's text is no price
    QString priceText;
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
};
// Regenerates the work database (newarticle.mdb on `work`) from the file's
// bytes, in one transaction: both tables emptied, the lines and the rows
// written, the load recorded. A refused file loads nothing and leaves the
// tables empty, so the later steps never work on older or partial rows.
LoadResult loadImportFile(db::Database& work, const ImportProfile& profile, const QByteArray& bytes, LabelRule rule,
                          const QString& fileName);

// The rows of the work table in the order of their reference.
std::vector<VkRow> readVkRows(db::Database& work);
// The same, one row at a time (a file of any size in little memory).
void forEachVkRow(db::Database& work, const std::function<void(const VkRow&)>& each);
std::vector<GvRow> readGvRows(db::Database& work);

// newarticle.mdb of the data folder, created with its tables when missing.
db::DatabasePtr openWorkDatabase(const QString& dataFolder);

// ---------------------------------------------------------------- coherence

// The problems of one row as report lines: the type code unknown to
// strpartype, the label missing or too long, a quantity without purchase price.
QStringList coherenceProblems(const VkRow& row, bool typeKnown);
// True when strpartype of zendaro.mdb (`master`) holds the type code.
bool typeCodeKnown(db::Database& master, const QString& code);

// ---------------------------------------------------------------- last step

// The message of a second run on the same load.
QString alreadyIntegratedMessage();

struct IntegrationResult {
    bool empty = false;            // no row: "La base de données est vide"
    bool alreadyDone = false;      // this load has been integrated already
    int created = 0, updated = 0, entries = 0;
    QString lastDepotColour;       // gl_col_art
    QStringList reportLines;       // GV: references not found, prices unreadable
};

// VK: creates the missing articles ("000"), refreshes sale price 1 of the
// others, books every positive quantity at "DEP049" (movement, counters,
// average and last purchase prices, depot row by stock reference), all in
// one transaction over zendaro.mdb, stocks.mdb and the work database. `today`
// dates the movements and new articles.
IntegrationResult integrateArticles(const QString& dataFolder, const QDate& today);

// GV: the purchase price of each existing article ("000") becomes the row's
// price, its former one kept in ta20_art; one transaction. References not
// found and unreadable prices give report lines.
IntegrationResult updatePurchasePrices(const QString& dataFolder);

// The text printed for a reference the article file does not hold.
QString missingReferenceLine(const QString& reference);
QString unreadablePriceLine(const QString& reference, const QString& text);

} // namespace masters::imports
