#pragma once
// The provisional inventory of the beverage edition, without a window: the
// counted lines of an inventory date (strinventaire of inventaire.mdb), their
// amounts, numbering, save and deletion, the valuation from the article file,
// the recalculation of the amounts and the transfer into the movement
// journal. Every write is one transaction.
#include "masters/articles/articlerules.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QString>
#include <optional>

namespace stock {

using masters::articles::SqlText;

// ---------------------------------------------------------------- amounts

// "####0.000": three decimals, halves away from zero.
vb::Money r3(const vb::Money& m);
double r3(double v);

// The amounts of the line being entered, from its boxes: the quantity, the
// purchase price, the inventory price and, when the deposit frame is shown,
// the packages and the deposit value of one package.
struct EntryAmounts {
    double quantity = 0;      // "####0.000"
    vb::Money purchase;       // "###0.0000"
    vb::Money price;          // "####0.000"
    vb::Money value;          // quantity × price, "####0.000"
    vb::Money deposit;        // packages × package value, "####0.000" (0 without deposit)
    vb::Money total;          // value + deposit, "####0.000"
};
EntryAmounts entryAmounts(double quantity, const vb::Money& purchase, const vb::Money& price, bool withDeposit,
                          double packages, const vb::Money& packagePrice);

// The amounts of a saved line computed again from a unit price: the rounded
// price times the rounded quantity, rounded; the total adds the rounded
// deposit value.
struct LineTotals {
    vb::Money price, value, total;
};
LineTotals lineTotals(const vb::Money& price, double quantity, const vb::Money& deposit);

// Counting: a whole number of cases ("##0"), units of the cases ("####0.00"),
// volume of drink ("#0.00") and of pure alcohol ("#0.000").
double wholeCases(double typed);
double unitsOfCases(double unitsPerCase, double cases);
struct AlcoholVolumes {
    double volume = 0;
    double pure = 0;
};
AlcoholVolumes alcoholVolumes(double unitContent, double units, double strength);

// ---------------------------------------------------------------- the lines

// The number a new line is shown with: the highest four-digit number of the
// date plus 5 ("0005" for the first line); when that passes "9999", the first
// free number (see takeLineNumber); "" when the date has no free number.
QString proposedLineNumber(const QString& dataFolder, const QString& date);
// Inside a transaction on a connection where inventaire.mdb is `schema`:
// the highest number plus 5, else the first free multiple of 5, else the
// first free number from "0001" to "9999"; none when all are taken.
std::optional<QString> takeLineNumber(db::Database& db, const QString& date, const QString& schema = "main");
// Text shown when an inventory date has no free line number left.
QString noLineNumberText(const QString& date);

struct InventoryLine {
    QString number;                 // fac_lg (the number shown; the save may give another)
    QString ref, col, label;        // fac_art, fac_cok, fac_lib
    double quantity = 0;            // fac_qte
    vb::Money purchase;             // fac_pa
    vb::Money price;                // fac_inv
    vb::Money value;                // fac_ht
    double packages = 0;            // fac_nbre
    vb::Money packagePrice;         // fac_pu
    vb::Money deposit;              // fac_ht_con
    vb::Money total;                // fac_tot
    QString family, subFamily;      // fac_fam, fac_sfam
    QString date;                   // fac_date "dd/mm/yyyy"
};
// Saves a new line ("N") under the next free number of its date, taken
// inside the write, so that two workstations never share a number. Returns
// the number written; none (nothing written) when the date is full.
std::optional<QString> saveInventoryLine(const QString& dataFolder, const InventoryLine& line);

enum class LineDeletion { Deleted, Transferred, NotFound };
// A line as the list showed it: its article, colour and quantity.
struct ShownInventoryLine {
    QString ref, col;
    double quantity = 0;
};
// Deletes the line of the date with that number, unless it is transferred.
// With `shown`, only while the line of that number is still the one the list
// showed: a line deleted meanwhile on another workstation gives its number
// to the next line saved, which is not deleted in its place (NotFound).
LineDeletion deleteInventoryLine(const QString& dataFolder, const QString& date, const QString& number,
                                 const std::optional<ShownInventoryLine>& shown = std::nullopt);
QString transferredLineText();   // the refusal to delete a transferred line
QString nonNumericText(const QString& typed);   // "Valeur non numérique : 3x"
QString goneLineText();          // the line shown is no longer in the file

// Valuation: every untransferred line of the date whose article exists takes
// the article's inventory value (ta17_art; a line whose article has none
// keeps its own price) and its amounts are computed again. Returns the lines
// of the selection (0: nothing done).
int valuateInventory(const QString& dataFolder, const QString& date);
// Recalculation: every line of the date, transferred or not, computed again
// from its own price; a line without family gets "000". Returns the lines.
int recalculateInventory(const QString& dataFolder, const QString& date);

// ---------------------------------------------------------------- transfer

// Comment of a transferred inventory movement: "Inventaire au 31/03/" and the
// two-digit year of the date.
QString transferComment(const QString& date);
struct TransferResult {
    int lines = 0;       // lines marked "T"
    int movements = 0;   // inventory movements written
};
// One inventory movement per run of lines with the same article (lines in
// article order), then every line marked "T", in one transaction over both
// files. Lines another workstation transferred meanwhile are not selected.
TransferResult transferInventory(const QString& dataFolder, const QString& date);

} // namespace stock
