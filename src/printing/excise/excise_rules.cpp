/*
 * Works out the beer excise, alcohol duties, CNAM levy, VAT and net to pay of a beverage document
 * from tables chosen by its date. Each article line goes through lineFigures, then addLine adds
 * its figures to one ExciseSums; computeTotals reads those sums once all lines are in. Excise is
 * carried as whole-number fractions of a euro, so the unit changes from step to step and rounding
 * or cutting happens at fixed points. Beer excise and alcohol duties are reported beside the
 * total, not added to it; the levy is added.
 */
#include "printing/excise/excise_rules.h"

#include "platform/vb/vb.h"
#include "printing/print_frame.h"

#include <cmath>

namespace printing::excise {

namespace {

// Integer division rounded toward minus infinity (the old Int()).
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division drops the fraction toward zero, so an inexact negative result needs one less:
    // -7 / 2 gives -3, then -4.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
// Integer division rounded half away from zero (Format's rounding).
std::int64_t roundDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b, r = a % b;
    // The sign comes from the operands because q may be 0: -1 / 2 has q = 0 and must give -1.
    if (2 * std::llabs(r) >= std::llabs(b)) return q + ((a < 0) != (b < 0) ? -1 : 1);
    return q;
}
// A quantity or factor in ten-thousandths, read as its shortest decimal form.
std::int64_t tenThousandths(double v) { return vb::Money::fromDouble(v).raw(); }

int vatIndex(const QString& code) {
    // Anything but a single digit "0" to "3" gives -1, which callers must test before indexing the
    // arrays by code.
    const QString c = code.trimmed();
    if (c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('3')) return c[0].unicode() - '0';
    return -1;
}

vb::Money amount(double rateTimesVolume) { return vb::Money::fromDouble(rateTimesVolume); }

} // namespace

// ---------------------------------------------------------------- dated tables

bool isExciseFamily(const QString& family) {
    static const char* const kFamilies[] = {"010", "020", "021", "022", "030"};
    for (const char* f : kFamilies)
        if (family == QLatin1String(f)) return true;
    return false;
}

std::optional<int> beerExciseRate(const QString& sortDate, const QString& category) {
    struct Band {
        const char* before;
        int rate;
    };
    // The first match wins, so the bounds must stay in ascending order. The test is strict: a
    // document dated 20120607 gets 275, not 271.
    static const Band kBands[] = {{"20090100", 259}, {"20100100", 264}, {"20120607", 271}, {"20130101", 275}};
    for (const Band& b : kBands)
        if (sortDate < QLatin1String(b.before)) return b.rate;
    // From 2013 the line's category decides: beer at the lower rate, cider,
    // beer at the higher rate.
    if (category == QLatin1String("6")) return 360;
    if (category == QLatin1String("7")) return 129;
    if (category == QLatin1String("8")) return 720;
    return std::nullopt;
}

BeerDuty beerDuty(int rate, double strength, double content) {
    BeerDuty d;
    // rate / 10000 × strength in hundred-millionths, cut to thousandths.
    const std::int64_t product = std::int64_t(rate) * tenThousandths(strength);
    // Rate 271 at strength 5.2 gives 271 × 52000 = 14092000, cut to 140 thousandths; with content
    // 0.33, unit is 0.0462 and unitRounded is 46.
    d.perContent = floorDiv(product, 100000);
    d.unit = double(d.perContent) / 1000.0 * content;
    // perContent (thousandths) × content (ten-thousandths): ten-millionths.
    d.unitRounded = roundDiv(d.perContent * tenThousandths(content), 10000);
    return d;
}

std::optional<AlcoholDutyRates> alcoholDutyRates(const QString& sortDate) {
    // The duty code "4" has a rate of its own in the first period only; later
    // documents charge nothing on it rather than their litres as euros.
    if (sortDate > QLatin1String("20130101")) return AlcoholDutyRates{16.8905, 9.188, 0, 1.8315};
    // Tested from the newest period down, each bound excluded: a document of 20120102 still takes
    // the 2010 rates.
    if (sortDate > QLatin1String("20120102")) return AlcoholDutyRates{16.6, 8.5383, 0, 1.8};
    if (sortDate > QLatin1String("20100100")) return AlcoholDutyRates{15.1296, 8.5383, 15.1296, 2.2329};
    return std::nullopt;
}

CnamRates cnamRates(const QString& sortDate, documents::Kind kind, const QString& number) {
    // This bound and the next are strict too. The zero rates of the older periods agree with
    // addLine, which puts the whole levied volume in the general base up to 20120102; move that
    // date in both places together.
    if (sortDate > QLatin1String("20130210")) return {542.33, 45.79, 367.52};
    if (sortDate > QLatin1String("20120102")) return {533, 45, 348.85};
    if (kind != documents::Kind::FAC || sortDate > QLatin1String("20090100")) return {160, 0, 0};
    return {vb::Val(number) > 1383 ? 130.0 : 128.0, 0, 0};
}

QString dutyCode(const data::DocumentLine& l) { return l.duty.isZero() ? QString() : l.duty.toText(); }

// ---------------------------------------------------------------- lines

vb::Money ExciseSums::dutyOf(int code) const {
    // An unknown code gives zero rather than reading outside the array.
    if (code < 0 || code > 3) return {};
    // Hundred-thousandths to thousandths, the figure printed.
    return vb::Money::fromRaw(roundDiv(duty[size_t(code)], 100) * 10);
}

LineFigures lineFigures(const data::DocumentLine& l, const QString& sortDate, bool familyTest) {
    LineFigures f;
    // Set before the early returns, so a line without price or excise still counts its packaging.
    f.packages = l.packagePrice * l.packages;
    if (l.netPrice.isZero()) return f;
    if (familyTest && !isExciseFamily(l.family)) return f;
    if (l.dl == 0 || l.cl == 0) return f;
    const std::optional<int> rate = beerExciseRate(sortDate, l.count);
    if (!rate) return f;
    const BeerDuty d = beerDuty(*rate, l.dl, l.cl);
    // The test is on the unrounded figure: a tiny excise is kept although its unitRounded may be 0
    // and add nothing to the sums.
    if (d.unit != 0) f.duty = d;
    return f;
}

void addLine(ExciseSums& s, const data::DocumentLine& l, const LineFigures& f, const QString& sortDate) {
    const int code = vatIndex(l.vatCode);
    // A line with an unknown VAT code adds no amount and no excise, yet its packaging, volumes and
    // levy bases still count below.
    if (code >= 0) s.ht[size_t(code)] += l.ht;
    if (f.duty && code >= 0) {
        // The unit excise rounded to three decimals times the quantity rounded to two.
        const std::int64_t quantity = vb::Money::fromDouble(l.packs).roundHalfAway(2).raw() / 100;
        // Thousandths times hundredths give hundred-thousandths: 46 × 2400 (24 packs) = 110400,
        // that is 1.104.
        s.duty[size_t(code)] += f.duty->unitRounded * quantity;
    }
    if (l.packages > 0) s.deposits += f.packages;
    if (l.packages < 0) s.returns += f.packages;
    const QString drt = dutyCode(l);
    s.volume += l.volume;
    if (drt == QLatin1String("1")) s.pureAlcohol += l.pureAlcohol;
    if (l.levyFlag == QLatin1String("O")) {
        // After this date the levy base depends on the duty code: volume for "5", pure alcohol
        // otherwise. For "3" at strength 0.4 or more, the content is counted at 0.4: 0.7 × 6 packs
        // gives 1.68.
        if (sortDate > QLatin1String("20120102")) {
            if (drt == QLatin1String("5")) s.cnamIntermediate += l.volume;
            else if (drt == QLatin1String("3")) s.cnamRum += l.alcoholStrength < 0.4 ? l.pureAlcohol : l.unitContent * l.packs * 0.4;
            else s.cnam += l.pureAlcohol;
        } else {
            s.cnam += l.volume;
        }
    }
    if (drt == QLatin1String("1")) s.code1 += l.pureAlcohol;
    else if (drt == QLatin1String("3")) s.code3 += l.pureAlcohol;
    else if (drt == QLatin1String("4")) s.code4 += l.pureAlcohol;
    else if (drt == QLatin1String("5")) s.code5 += l.volume;
    if (l.discount != 0) s.lineDiscount = true;
}

// ---------------------------------------------------------------- totals

ExciseHeader ExciseHeader::of(const data::DocumentHeader& h, documents::Kind kind) {
    ExciseHeader e;
    e.kind = kind;
    e.number = h.number;
    e.sortDate = h.sortDate();
    e.discount = h.discount;
    e.earlyPayment = h.earlyPayment;
    e.fee = h.surcharge;
    e.carriage = h.carriage;
    e.exemptCarriage = h.exemptCarriage;
    e.deposit = h.deposit;
    return e;
}

ExciseTotals computeTotals(const ExciseSums& s, const ExciseHeader& h, const std::array<double, 4>& rates) {
    ExciseTotals t;
    t.rawTotal = s.totalHt();
    // Taken on the raw total for display only; the bases below apply the discount again code by
    // code.
    if (h.discount != 0) t.discountAmount = t.rawTotal.percent(h.discount);
    if (const std::optional<AlcoholDutyRates> r = alcoholDutyRates(h.sortDate))
        t.alcoholDuty = amount(r->code1 * s.code1) + amount(r->code3 * s.code3) + amount(r->code4 * s.code4) +
                        amount(r->code5 * s.code5);
    const bool levied = s.cnam != 0 || s.cnamIntermediate != 0 || s.cnamRum != 0;
    for (int code = 0; code < 4; ++code) {
        const size_t c = size_t(code);
        vb::Money base = s.ht[c];
        if (h.discount != 0) base -= base.percent(h.discount);
        if (h.earlyPayment != 0) {
            // Early payment applies to what the discount leaves: 1000 less 10 % is 900, then 2 %
            // takes 18, leaving 882.
            const vb::Money early = base.percent(h.earlyPayment);
            t.earlyPaymentAmount += early;
            base -= early;
        }
        // To the cent, as the frame prints it: the rows then add up to the total.
        base = base.roundHalfAway(2);
        t.bases[c] = base;
        VatRow row;
        row.code = code;
        row.rate = code == 0 ? 0 : rates[c];
        row.duty = s.dutyOf(code);
        row.base = base;
        if (code > 0) t.vat[c] = vatOf(base, row.rate);
        t.withTax[c] = base + t.vat[c];
        row.vat = t.vat[c];
        // The levy and its VAT join code "2" even when no line has that code; the row then prints
        // with a zero base.
        if (code == 2 && levied) {
            const CnamRates r = cnamRates(h.sortDate, h.kind, h.number);
            t.levy = amount(r.general / 100 * s.cnam) + amount(r.intermediate / 100 * s.cnamIntermediate) +
                     amount(r.rum / 100 * s.cnamRum);
            t.levyVat = vatOf(t.levy, row.rate);
            row.levy = t.levy;
            row.hasLevy = true;
            row.vat += t.levyVat;
            t.withTax[c] += t.levy + t.levyVat;
        }
        // Copied before fee, carriage and deposits are added to withTax, so the printed row leaves
        // them out while the total includes them.
        row.withTax = t.withTax[c];
        const bool prints = !s.ht[c].isZero() || (code == 1 && (!s.deposits.isZero() || !s.returns.isZero())) ||
                            (code == 2 && levied);
        if (prints) t.rows.push_back(row);
    }
    if (!h.fee.isZero()) t.feeVat = vatOf(h.fee, rates[2]);
    if (!h.carriage.isZero()) t.carriageVat = vatOf(h.carriage, rates[2]);
    // Returns already carry their minus sign from the negative package count, so they are added.
    // Packaging and exempt carriage bear no VAT here.
    t.withTax[0] += h.exemptCarriage + s.deposits + s.returns;
    t.withTax[2] += h.carriage + t.carriageVat + h.fee + t.feeVat;
    for (const vb::Money& w : t.withTax) t.total += w;
    t.net = h.deposit.isZero() ? t.total : t.total - h.deposit;
    std::int64_t duty = 0;
    for (std::int64_t d : s.duty) duty += d;
    // Hundred-thousandths cut to the cent, downwards.
    t.exciseWritten = vb::Money::fromRaw(floorDiv(duty, 1000) * 100);
    return t;
}

// ---------------------------------------------------------------- texts

QString maskText(const vb::Money& m, int decimals, bool grouped) {
    // Rounding comes before the sign test, so -0.001 at two decimals prints "0,00" without a
    // minus.
    const vb::Money r = m.roundHalfAway(decimals);
    QString plain = r.abs().toText(decimals);
    if (grouped) {
        const qsizetype comma = plain.indexOf(QLatin1Char(','));
        const qsizetype units = comma < 0 ? plain.size() : comma;
        // One space at most is inserted: 1234567,5 prints as "1234 567,50".
        if (units > 3) plain.insert(units - 3, QLatin1Char(' '));
    }
    return r.isNegative() ? QLatin1Char('-') + plain : plain;
}

QString maskText(double v, int decimals, bool grouped) { return maskText(vb::Money::fromDouble(v), decimals, grouped); }

} // namespace printing::excise
