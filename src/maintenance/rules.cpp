/*
 * Works out duties, prices and averages from the arguments and the rates in settings, with no
 * state kept between calls. Duties by code go through one volume choice and one table of codes,
 * handed either the current or the old rates; beers and ciders have their own formula. The 2013
 * price changes share one step that takes an old duty out and puts a new one in. The averages
 * divide an accumulated value by an accumulated quantity, so they depend on the order in which the
 * caller lists the movements.
 */
#include "maintenance/rules.h"

#include "maintenance/settings.h"
#include "platform/vb/vb.h"

#include <cmath>
#include <functional>

namespace maintenance {

using namespace settings;

// Goes down, not towards zero: 1.2349 gives 1.234, but -1.2341 gives -1.235.
double truncate3(double v) { return std::floor(v * 1000) / 1000; }
double round3(double v) { return vb::RoundHalfAway(v, 3); }
double round4(double v) { return vb::RoundHalfAway(v, 4); }

double dutyVolume(const QString& unit, double unitContent, double perCase) {
    return unit == QLatin1String("A") ? unitContent : perCase;
}

namespace {
// Strength is a fraction, not a percentage: code "1" with volume 0.7, strength 0.4 and rate
// 16.8905 gives 4.72934. Code "5" ignores the strength. The result is not rounded, which is left
// to the callers.
double dutyAt(const QString& code, double volume, double strength, double r1, double r3, double r5) {
    if (code == QLatin1String("1")) return volume * strength * r1;
    if (code == QLatin1String("3")) return volume * strength * r3;
    if (code == QLatin1String("5")) return volume * r5;
    return 0;
}
} // namespace

double exciseDuty(const QString& code, const QString& unit, double unitContent, double perCase, double strength) {
    return dutyAt(code, dutyVolume(unit, unitContent, perCase), strength, kDutyRate1, kDutyRate3, kDutyRate5);
}

double oldExciseDuty(const QString& code, const QString& unit, double unitContent, double perCase, double strength) {
    return dutyAt(code, dutyVolume(unit, unitContent, perCase), strength, kOldDutyRate1, kOldDutyRate3,
                  kOldDutyRate5);
}

double beerCiderDuty(int dutyClass, double contents, double degree) {
    double rate = 0;
    if (dutyClass == kBeerReducedClass) rate = kBeerReducedRate;
    else if (dutyClass == kCiderClass) rate = kCiderRate;
    else if (dutyClass == kBeerClass) rate = kBeerRate;
    return truncate3(contents * degree * rate / 100);
}

DutyFields dutyFieldsForCode(double price, const QString& code, const QString& unit, double unitContent, double perCase,
                             double strength) {
    double duty = 0;
    // Without a price above 0 or without a unit, no duty is taken out: the price comes back merely
    // rounded, with a duty of 0.
    if (price > 0 && !unit.isEmpty()) {
        duty = exciseDuty(code, unit, unitContent, perCase, strength);
        price -= duty;
    }
    // The duty was subtracted at full precision and each field is rounded separately. A price of
    // 10 with a duty of 4.72934 gives 5.271 and 4.7293, so the two fields need not add up exactly
    // to the price.
    return {round3(price), round4(duty)};
}

DutyFields beerCiderDutyFields(double price, int dutyClass, double contents, double degree) {
    double duty = 0;
    if (price > 0 && contents > 0) duty = beerCiderDuty(dutyClass, contents, degree);
    return {round3(price - duty), round3(duty)};
}

namespace {
// The duty of a beer at a rate, cut to thousandths: contents × degree, then
// × the rate over 100.
double beerDutyAt(double contents, double degree, double rate) { return truncate3(contents * degree * (rate / 100)); }

// The old duty taken out of the price and the new one put in, when the
// price and the duty's base are above 0.
PriceChange swapDuty(double price, bool applies, const std::function<double()>& oldDuty,
                     const std::function<double()>& newDuty) {
    PriceChange c;
    c.price = price;
    c.priceLessDuty = price;
    // The two duties are worked out only here; otherwise the price stays as it was, with duties
    // and change at 0.
    if (applies) {
        c.recomputed = true;
        c.oldDuty = oldDuty();
        c.priceLessDuty = price - c.oldDuty;
        c.newDuty = newDuty();
        c.price = c.priceLessDuty + c.newDuty;
    }
    // Only the change is rounded; the new price is left as computed. Price 10, contents 7.92 and
    // degree 5.5, going from 2.75 to 7.2: 1.197 out leaves 8.803, 3.136 in gives 11.939, a change
    // of 1.939.
    c.change = round3(c.price - price);
    return c;
}
} // namespace

PriceChange beerReducedRateChange(double price, double contents, double degree) {
    return swapDuty(
        price, price > 0 && contents > 0, [&] { return beerDutyAt(contents, degree, kBeerRate); },
        [&] { return beerDutyAt(contents, degree, kBeerReducedRate); });
}

PriceChange beerCiderFamilyChange(double price, double contents, double degree, bool cider) {
    return swapDuty(
        price, price > 0 && contents > 0, [&] { return beerDutyAt(contents, degree, kOldBeerRate); },
        [&] { return beerDutyAt(contents, degree, cider ? kCiderRate : kBeerRate); });
}

// A code that is filled in but has no rate, such as "2", still counts as recomputed: both duties
// are 0 and the price does not move.
PriceChange spiritChange(double price, const QString& code, const QString& unit, double unitContent, double perCase,
                         double strength) {
    return swapDuty(
        price, price > 0 && !code.isEmpty() && !unit.isEmpty(),
        [&] { return oldExciseDuty(code, unit, unitContent, perCase, strength); },
        [&] { return exciseDuty(code, unit, unitContent, perCase, strength); });
}

double movedSpecialPrice(double specialPrice, double change) { return round3(specialPrice + change); }

std::optional<double> averagePriceSinceInventory(const std::vector<Movement>& newestFirst) {
    double value = 0, quantity = 0;
    // Other kinds, such as exits, are passed over. 10 entered at 2 and then an inventory of 5 at
    // 1.4 give 27 / 15 = 1.8. Stopping at the inventory line keeps out older entries, and with no
    // inventory line all the entries count.
    for (const Movement& m : newestFirst) {
        if (m.kind == QLatin1String("E")) {
            value += m.quantity * m.price;
            quantity += m.quantity;
        } else if (m.kind == QLatin1String("I")) {
            value += m.quantity * m.price;
            quantity += m.quantity;
            break;
        }
    }
    if (value > 0 && quantity > 0) return round3(value / quantity);
    return std::nullopt;
}

// Takes the walk in runs of the same supplier and month, with at most one row per run. The totals
// carry over from one run to the next: 10 at 2 in January, then 10 at 3 in February, give 2 and
// then 50 / 20 = 2.5.
std::vector<MonthlyPrice> monthlyPrices(const std::vector<MonthlyMovement>& walk) {
    std::vector<MonthlyPrice> rows;
    double value = 0, quantity = 0;
    size_t i = 0;
    while (i < walk.size()) {
        const MonthlyMovement& first = walk[i];
        const QString month = first.sortable.left(6);
        // Only the first line of a run is looked at: an inventory there restarts the totals before
        // being added itself.
        if (first.kind == QLatin1String("I")) value = quantity = 0;
        // Starting at i makes the run hold at least its first line, so the outer loop moves on
        // each time.
        size_t j = i;
        for (; j < walk.size() && walk[j].supplier == first.supplier && walk[j].sortable.left(6) == month; ++j) {
            value += walk[j].quantity * walk[j].price;
            quantity += walk[j].quantity;
        }
        if (value > 0 && quantity > 0) rows.push_back({month, first.supplier, first.supplierName, round3(value / quantity)});
        i = j;
    }
    return rows;
}

std::optional<QStringList> inventoryFields(const QString& line) {
    // Outer spaces only: a leading TAB marks an empty first field.
    qsizetype from = 0, to = line.size();
    while (from < to && line[from] == QLatin1Char(' ')) ++from;
    while (to > from && line[to - 1] == QLatin1Char(' ')) --to;
    // The cut comes before the split, so a TAB beyond the limit does not count.
    const QString text = line.mid(from, to - from).left(kInventoryLineLength);
    const QStringList parts = text.split(QLatin1Char('\t'));
    if (parts.size() < 2) return std::nullopt;
    QStringList fields;
    // Between two TABs: fields 1 to 3; after the last TAB only when it is the fourth.
    for (int i = 0; i < 3; ++i) fields << (i < parts.size() - 1 ? parts[i] : QString());
    // With three parts A, B and C the result is A, B and two empty fields; with five, the fifth is
    // dropped.
    fields << (parts.size() >= 4 ? parts[3] : QString());
    return fields;
}

QString depotInventoryReference(const QString& ref) {
    QString r = ref;
    // Keeping the last three characters drops more than the point in a longer reference:
    // "ABC.12345" becomes "ABC345".
    if (r.size() >= 4 && r[3] == QLatin1Char('.')) r = r.left(3) + r.right(3);
    return r.left(kInventoryRefLength);
}

double inventoryNumber(const QString& text) {
    QString t = text;
    // Only the first comma becomes a point: "12,5" is read as 12.5.
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) t[comma] = QLatin1Char('.');
    return vb::Val(t);
}

std::optional<QString> sortableOfBox(const QString& text) {
    // The length is checked too because the pieces are then taken at fixed positions: "01/04/2010"
    // gives "20100401".
    if (text.size() != 10 || !vb::IsDate(text)) return std::nullopt;
    return text.mid(6, 4) + text.mid(3, 2) + text.left(2);
}

} // namespace maintenance
