#pragma once
// The rules of the maintenance jobs that need no database: excise duties and
// the price changes of the 2013 duty rates, the average purchase prices, the
// monthly purchase prices, the inventory file lines and the period boxes.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace maintenance {

// ---------------------------------------------------------------- roundings
// Largest whole number of thousandths not above the value.
double truncate3(double v);
// "####0.000" / "####0.0000": halves away from zero.
double round3(double v);
double round4(double v);

// ---------------------------------------------------------------- excise duties
// The volume a duty is worked on: the unit content (ta11_art) of an alcohol
// (uni_art "A"), the quantity per case (ta12_art) otherwise.
double dutyVolume(const QString& unit, double unitContent, double perCase);
// Duty of an article for its duty code at the current rates ("1", "3" on the
// pure alcohol volume × ta13_art, "5" on the volume alone, 0 for any other).
double exciseDuty(const QString& code, const QString& unit, double unitContent, double perCase, double strength);
// The same with the rates before 2013.
double oldExciseDuty(const QString& code, const QString& unit, double unitContent, double perCase, double strength);
// Beer and cider duty of a class (ta7_art 6, 7, 8; else 0): contents × degree
// × rate / 100, cut to thousandths.
double beerCiderDuty(int dutyClass, double contents, double degree);

// The article fields a duty recompute writes.
struct DutyFields {
    double priceLessDuty = 0;   // ta8_art
    double duty = 0;            // ta9_art
};
// Job 01, option 6, for an article with a duty code: the duty of the code
// taken out of the sale price (ta8_art to 3 decimals, ta9_art to 4).
DutyFields dutyFieldsForCode(double price, const QString& code, const QString& unit, double unitContent, double perCase,
                             double strength);
// Job 01, option 6, for a beer or a cider (both to 3 decimals).
DutyFields beerCiderDutyFields(double price, int dutyClass, double contents, double degree);

// ---------------------------------------------------------------- the 2013 duty change
struct PriceChange {
    double price = 0;          // the new ta1_eur, as computed
    double priceLessDuty = 0;  // the price without the old duty
    double oldDuty = 0;
    double newDuty = 0;
    double change = 0;         // new price - old price, to 3 decimals
    bool recomputed = false;   // false: price or contents not above 0
};
// Beer of class 6 from 7.2 to 3.6: both duties cut to thousandths.
PriceChange beerReducedRateChange(double price, double contents, double degree);
// Beers and ciders of the families, from 2.75 to 7.2 (beer) or 1.29 (cider).
PriceChange beerCiderFamilyChange(double price, double contents, double degree, bool cider);
// Duty codes "1", "3", "5": old rates out, current rates in (not cut).
PriceChange spiritChange(double price, const QString& code, const QString& unit, double unitContent, double perCase,
                         double strength);
// A following special price moved by a change: "####.###".
double movedSpecialPrice(double specialPrice, double change);

// ---------------------------------------------------------------- average purchase prices
struct Movement {
    QString kind;     // "E", "S", "I"
    double quantity = 0;
    double price = 0;
};
// Job 01, option 4: the movements of an article newest first (on one day:
// entries, inventory lines, exits); the entries down to the newest inventory
// line, that line included. Empty when value or quantity is not above 0.
std::optional<double> averagePriceSinceInventory(const std::vector<Movement>& newestFirst);

// Monthly purchase prices: the movements of one article in the walk order
// (supplier, date, kind descending).
struct MonthlyMovement {
    QString supplier;       // fou_stk ("" when it has none)
    QString supplierName;   // nom_stk
    QString sortable;       // tri_stk
    QString kind;
    double quantity = 0;
    double price = 0;
};
struct MonthlyPrice {
    QString month;          // "yyyymm"
    QString supplier;
    QString supplierName;
    double average = 0;     // 3 decimals
};
std::vector<MonthlyPrice> monthlyPrices(const std::vector<MonthlyMovement>& walk);

// ---------------------------------------------------------------- inventory files
// A line trimmed of its outer spaces and cut to its first 200 characters,
// then split on TAB into four fields: text after the last TAB counts only as
// the fourth field. Empty when the line holds no TAB.
std::optional<QStringList> inventoryFields(const QString& line);
// The reference of a depot inventory line: "ABC.DEF" loses its point (first
// three and last three characters), then cut to 13 characters.
QString depotInventoryReference(const QString& ref);
// A number of an inventory file: blanks ignored, a decimal comma or point.
double inventoryNumber(const QString& text);

// ---------------------------------------------------------------- period boxes
// "dd/mm/yyyy" of a date box as "yyyymmdd"; empty for an empty box or a text
// that is not a date.
std::optional<QString> sortableOfBox(const QString& text);

} // namespace maintenance
