#pragma once
// Document lines without a window: line numbers, the price proposal, the line
// amounts, and the line write and deletion with everything they move (stock
// and depot counters, deposits, standard order, automatic text line), each in
// one transaction across the document file, zendaro.mdb and typecde.mdb.
//
// The screen (XA_facges_lines*.cpp) reads its boxes into these structures,
// calls the functions and writes the results back into its boxes; edition
// differences come from the profile (facges_profile.h, block "lines").
#include "data/documents.h"
#include "data/writesession.h"
#include "documents/core/facges_profile.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace documents {

// ---------------------------------------------------------------- numbers in boxes

// A box read as a number by the number reader of every screen (numberboxes.h:
// French forms, no exponent, NaN or infinity); nullopt for an empty text or
// one that is no number.
std::optional<double> boxNumber(const QString& text);
// The same, 0 when it is no number.
double boxValue(const QString& text);
// An amount typed in a box (exact to four decimals); 0 when it is no number.
vb::Money boxMoney(const QString& text);
// A stored number or amount as a box shows it (decimal comma, no trailing
// zeros, "0" for none).
QString boxText(double v);
QString boxText(const vb::Money& m);
// A box rewritten with a number of decimals (halves away from zero, at least
// one integer digit, decimal comma); a text that is no number stays as it is.
QString boxFormat(const QString& text, int decimals);
// An amount as a box shows it with at least `least` decimals, and the further
// ones it holds up to the money type's four: what the box shows is what is
// computed and stored ("0,125" stays, 10 shows "10,00").
QString boxAmount(const vb::Money& m, int least);
// A quantity as its box shows it: at least three decimals, and the further
// ones typed up to six, so that the amount computed from the box is the
// amount shown ("0,0015" stays, 3 shows "3,000").
QString boxQuantity(double q);

// ---------------------------------------------------------------- line numbers

// Highest line number a document can hold: three digits, "999" being kept for
// the text line some editions add with the header.
inline constexpr int kLastLineNumber = 998;
// The number proposed for a new line after the document's last line other
// than "000" and "999" ("" when it has none): that number plus the edition's
// step, with three digits. When the step would pass the last number, the next
// free number above the last line; nullopt when the document is full.
std::optional<QString> proposeLineNumber(const FacgesProfile& p, const QString& lastLine);
// The line number typed in the box with three digits ("7" → "007"); nullopt
// when it is not a number from 1 to 999.
std::optional<QString> typedLineNumber(const QString& text);
inline const QString kDocumentFullText =
    QStringLiteral("Ce document a atteint son dernier numéro de ligne (998) : continuez sur un autre document.");
inline const QString kBadLineNumberText = QStringLiteral("Le numéro de ligne doit être un nombre de 1 à 999.");

// ---------------------------------------------------------------- line amounts

struct AmountInput {
    QString qtel, px, remx, pa;   // Txtqtel, Txtpx, Txtremx, Txtpa
    QString pv, ht;               // Txtpv, Txtht as they stand (kept when nothing is priced)
    QString ori;                  // Txtori (unit code)
    QString emb, pemb;            // Txtemb, txtpemb (packaging)
    bool packagingShown = false;  // Frame14 visible
    double xtaux = 0;             // rate of the previous look-up
    double uniTtc = 0;            // unit price with VAT
};
struct AmountResult {
    QString qtel, px, remx, pv, ht, pa, ttc;   // the boxes after the computation
    double xtaux = 0;
    double uniTtc2 = 0;
};
// The one computation of a line's amounts. `rate` gives the VAT rate of the
// line when the computation needs it (it is looked up only then). A price,
// discount or packaging field that holds no number raises a type mismatch
// and nothing is changed.
AmountResult computeLineAmounts(const FacgesProfile& p, const AmountInput& in, const std::function<double()>& rate);

inline const QString kUnknownVatCodeText =
    QStringLiteral("Le code TVA « %1 » n'a pas de taux dans la table des taux de TVA : le prix TTC n'est pas converti.");
// The price without VAT of a price typed with VAT: two decimals (GV three).
QString priceWithoutVat(const FacgesProfile& p, double priceWithVat, double rate);

// ---------------------------------------------------------------- price proposal

struct PriceRequest {
    Kind kind = Kind::FAC;
    QString cok;            // Txtcok
    QString telmor;         // dealer document "O"
    QString cat;            // txtcat as it stands
    QString remx;           // Txtremx as it stands (kept for orders)
    QString txttar, txtcrem, txtcrempa;   // header copies as they stand
    // The document header (strfacent), read again.
    bool headerFound = false;
    QString customer, sai, dop;
    // The customer (strclient), read again.
    bool customerFound = false;
    QVariant tar, crem, rempa;
    // The article row of the line (strarticle, field names in lower case).
    QVariantMap article;
};
// Look-ups the proposal makes on the way (special price, discount tables);
// each gives the value of the first row found, nullopt when there is none.
struct PriceLookups {
    std::function<std::optional<QVariant>(const QString& customer, const QString& ref, const QString& col)> specialPrice;
    std::function<std::optional<QVariant>(const QString& articleCode, const QString& customerCode)> discount;
    std::function<std::optional<QVariant>(const QString& articleCode, const QString& customerCode)> pautoDiscount;
    // Selecting the TTC entry with the price found and the document's export
    // mark ("O"/"N"): returns the price box after the entry's handling (the
    // screen converts it to a price without VAT at the article's rate).
    // Absent: the price stays.
    using SelectTtc = std::function<QString(const QString& px, const QString& exp)>;
    SelectTtc selectTtc;
};
enum class PriceOutcome { Proposed, StorageOnly, NoHeader };
struct PriceProposal {
    PriceOutcome outcome = PriceOutcome::Proposed;
    QString px;
    std::optional<QString> remx;   // nullopt: the discount box keeps its text
    std::optional<QString> cat;    // VK catalogue price
    QString exp;                   // "O" export document, "N" otherwise
    QString sai;
    QString txttar, txtcrem, txtcrempa;
    std::optional<double> uniTtc;  // set when the tariff step ran
    QStringList warnings;          // OK boxes, in order
};
inline const QString kStorageOnlyText = QStringLiteral("Impossible de facturer cette référence (stockage seult)");
inline const QString kNoHeaderText =
    QStringLiteral("L'en-tête de ce document est introuvable : aucun prix n'est proposé.");
PriceProposal proposeLinePrice(const FacgesProfile& p, const PriceRequest& r, const PriceLookups& look);

// The same with the look-ups made on the open files: the header in `docs`
// (strfacent of the kind's file), the customer, special prices and discount
// tables in `zen` (zendaro.mdb).
PriceProposal determineLinePrice(const FacgesProfile& p, db::DatabasePtr zen, db::DatabasePtr docs,
                                 const QString& documentNumber, PriceRequest r,
                                 const PriceLookups::SelectTtc& selectTtc);

// ---------------------------------------------------------------- a stored line opened for change

enum class LineOpening { Opened, DocumentGone, Transferred, LineGone };
struct OpenedLine {
    LineOpening outcome = LineOpening::Opened;
    data::DocumentLine line;
    db::RowImage image;   // the row as read: the save writes only over it unchanged
};
// Line `lg` of document `number` in the open document file, unless the
// document is gone, posted to the accounts ("T"), or the line is gone.
OpenedLine openLineForChange(db::DatabasePtr docs, const QString& number, const QString& lg);
inline const QString kDocumentGoneText = QStringLiteral("Ce document n'existe plus : un autre poste l'a supprimé.");
inline const QString kLineGoneText = QStringLiteral("Cette ligne n'existe plus : un autre poste l'a supprimée.");

// What the boxes of the line card show for a stored line. A number the line
// does not hold shows 0: the amounts are computed from these boxes.
struct LineCard {
    QString art, cok, fam, sfam, ssfam, lib, libs, memo;
    QString qtel, pa, px, remx, pv, ht, tar, tva, cde, cpta, rep, ori, dat, cfm, csf, remf;
    std::optional<QString> comm, bl, nbre, uni, refedt;   // set only when the box takes the stored value
    QString refstk, colstk;
    // beverage lines
    QString nc, cu, qc, vo, va, ap, emb, pemb, gra, cnam, drt, dl, cl, accise;
    QString consig = QStringLiteral("0"), deconsig = QStringLiteral("0");
    bool depositShown = false;       // Frame14: the line moves packaging
    // prices with VAT
    QString ttc;
    double uniTtc = 0;
    QString joueur, ligne;
};
LineCard lineCardOf(const FacgesProfile& p, const data::DocumentLine& l);

// The storage article a line books (QM): its storage key when stored, else
// its own article.
struct OutstandingStock {
    QString ref, col;
    double stock = 0;    // stock once the line's quantity is given back
    double minimum = 0;  // mtk_art
    double weight = 0;   // poid_art
};
OutstandingStock outstandingStockOf(db::Database& zendaro, const data::DocumentLine& l);

// ---------------------------------------------------------------- article of a line

// The article a line is entered on, read when its reference and colour are
// typed: the colours "PRO", "DEF" and "GRA" are prices of the article of
// colour "000".
struct LineArticle {
    db::RecordsetPtr article;   // at its row when found
    QString refusal;            // "Article inconnu", "article supprimé": the line goes back to its reference
    bool outOfStock = false;    // listed out of stock (said, not refused)
};
QString lineArticleColour(const QString& cok);
// beverage: the out-of-stock list (strrupture), or null where the edition has none.
LineArticle readLineArticle(const FacgesProfile& p, db::DatabasePtr zendaro, db::DatabasePtr beverage,
                            const QString& ref, const QString& cok);
// The article whose stock a line shows: its storage key (ref_stk, col_stk)
// when it has both, else the line's own reference and colour.
std::pair<QString, QString> storageKeyOf(const db::Recordset& article, const QString& ref, const QString& col);
// The stock of an article in a depot (0 without a row).
double depotStockOf(db::Database& zendaro, const QString& ref, const QString& col, const QString& depot);
// The stock shown beside a line while its quantity is typed (QM): of the
// storage article when the article has both storage keys, else of the
// article itself; stock less what is on order.
OutstandingStock lineStockOf(db::Database& zendaro, const db::Recordset& article);

// ---------------------------------------------------------------- line write

enum class LineMode { Add, Change };

// Fields written, in order, by edition and mode; a changed text line ("TXT")
// writes only its article, colour and memo.
QStringList lineFieldsWritten(const FacgesProfile& p, LineMode mode, bool textLine);

struct LineWrite {
    LineMode mode = LineMode::Add;
    Kind kind = Kind::FAC;
    QString docFile;            // "vente.mdb", ...
    data::DocumentLine line;    // the line typed; only the fields of the edition and mode are written
    db::RowImage loaded;        // change: the line as it was loaded
    QHash<QString, QString> autoTexts;   // VK: texts of the automatic lines by code
    // Add: the number was proposed, not typed: when another workstation took
    // it meanwhile, the line takes the next free number, inside the write.
    bool proposedNumber = false;
    // VK: the dealer key typed for the line's article under the dealer type
    // shown (none when the type is empty), stored with the line.
    QString dealerType, dealerKey;
};
struct LineWriteResult {
    QString number;             // the number the line was written under
    QString textLine;           // number of the automatic text line added, "" none
    QStringList messages;       // OK boxes to show once written
};
inline const QString kLineExistsText = QStringLiteral("cette ligne existe déjà");
inline const QString kNoStandardOrderText = QStringLiteral("vous devrez générer une commande type pour ce client");
inline const QString kStandardOrderFullText =
    QStringLiteral("La commande type de ce client est complète (999 lignes) : cet article n'y est pas ajouté.");
inline const QString kTransferredText = QStringLiteral("Cette facture est transférée en compta");
inline const QString kDropLineQuestion =
    QStringLiteral("La ligne en cours de saisie n'est pas enregistrée. Voulez-vous l'abandonner ?");

// The session a line write or deletion runs in: zendaro.mdb with the
// document file of `dataFolder` and, in GV, typecde.mdb of
// `standardOrdersFolder` (empty: `dataFolder`) attached.
std::unique_ptr<data::WriteSession> openLineSession(const FacgesProfile& p, const QString& dataFolder,
                                                    const QString& docFile, const QString& standardOrdersFolder = QString());

// Writes a line with everything it moves, in one transaction: a new line (its
// number refused with kLineExistsText when taken), or the loaded line over
// itself (refused with the engine's "data has changed" when another
// workstation changed it since it was loaded); a changed line first gives back
// what it had moved, then moves what it moves now. Raises on refusal and on
// failure; nothing is then written.
LineWriteResult writeDocumentLine(const FacgesProfile& p, data::WriteSession& s, const LineWrite& w);

// Stores the key a dealer type uses for an article (strcleconc of zendaro.mdb).
void storeDealerKey(db::Database& zen, const QString& dealerType, const QString& ref, const QString& key);

enum class LineDeletion { Deleted, NotFound, Transferred };
// Deletes line `lg` of document `no` and gives back what it moved, in one
// transaction. A line of a document transferred to the accounts stays.
LineDeletion deleteDocumentLine(const FacgesProfile& p, data::WriteSession& s, Kind k, const QString& docFile,
                                const QString& no, const QString& lg);

// Gives back what a written line moved (stock, depot stock, deposits), in the
// caller's transaction on the line session: the line deletion and the deletion
// of a whole document use it, so a deletion always undoes the line's write.
// `line` is the stored line.
void giveBackLine(const FacgesProfile& p, db::Database& zen, Kind k, data::DocumentLine line);

// ---------------------------------------------------------------- counters of a line

// What a line moves, with sign +1 (written) or -1 (given back), on the session
// whose main file is zendaro.mdb (or where it is attached as `schema`): its
// article, colour, quantity, storage key and depot. On a booking with sign +1
// that looks the stock article up, the article found is written into the
// line's storage key (returns true), so that the give-back finds it again.
bool moveLineStock(const FacgesProfile& p, db::Database& zen, Kind k, data::DocumentLine& line, int sign,
                   const QString& schema = QStringLiteral("main"));
// GV deposits of a line: + or - its packaging amount on the customer's totals.
void moveLineDeposit(const FacgesProfile& p, db::Database& zen, const data::DocumentLine& line, int sign);
// GV standard order of the line's customer brought up to date; returns the
// message to show ("" none).
QString keepStandardOrder(const FacgesProfile& p, db::Database& s, const data::DocumentLine& line,
                          const QString& schema);

// The colour code of a text line.
inline const QString kTextLineColour = QStringLiteral("TXT");
// A text line, or a line of the "TX" article: it books no stock.
inline bool isTextLine(const QString& art, const QString& cok) {
    return art == QLatin1String("TX") || cok == kTextLineColour;
}

} // namespace documents
