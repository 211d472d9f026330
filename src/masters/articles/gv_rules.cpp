/*
 * Works out the duty, retrocession, margin and price changes of beverage articles, and writes new
 * prices to the article and special price tables. Prices and duties are calculated on scaled
 * integers: raw Money values are multiplied in 128 bits, then divided back to the wanted decimals.
 * A BeverageProfile supplies the duty rates that exciseDuty looks up. Runs over several rows first
 * open a Transaction and commit at the end, so a run that stops midway does not reach its commit.
 */
#include "masters/articles/gv_rules.h"

#include "data/document_queries.h"
#include "data/numberboxes.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <QLocale>

namespace masters::articles::beverage {

bool isDeleted(const data::ArticleRecord& a) { return a.citroenReference.value() == QLatin1String("SUPPRIME"); }

namespace {

using i128 = __int128;

// `value` at `scale` brought to `toScale` (a divisor of scale), halves away from zero.
i128 rescaleHalfAway(i128 value, i128 scale, i128 toScale) {
    // Half a step is added before a division that truncates toward zero, and a negative value is
    // negated first so that it rounds the same way. From scale 10000 to 100, 12350 gives 124 and
    // -12350 gives -124. With a step of 1 or less there is nothing to round off and the value is
    // only scaled up.
    const i128 step = scale / toScale;
    if (step <= 1) return value * (toScale / scale);
    const i128 half = step / 2;
    return value >= 0 ? (value + half) / step : -((-value + half) / step);
}

i128 tenTo(int n) {
    i128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// A Money from an amount at `scale`, halves away from zero to `decimals`.
Money moneyOf(i128 value, i128 scale, int decimals) {
    // Rounding happens at the shorter scale, then the result is brought back to Money's own:
    // 1.2345 to three decimals becomes 1235, then raw 12350. decimals must not exceed the four
    // that Money holds, or the last factor becomes zero.
    const i128 rounded = rescaleHalfAway(value, scale, tenTo(decimals));
    return Money::fromRaw(std::int64_t(rounded * (Money::kScale / tenTo(decimals))));
}

Fine fineOf(i128 value, i128 scale) { return {std::int64_t(rescaleHalfAway(value, scale, Fine::kScale))}; }

QString numberText(double v, const char* mask) { return vb::Format(v, QString::fromLatin1(mask)); }

} // namespace

// ------------------------------------------------------------- settings

QStringList wineFamilies() {
    return {QStringLiteral("110"), QStringLiteral("010"), QStringLiteral("105"), QStringLiteral("020"),
            QStringLiteral("021"), QStringLiteral("022"), QStringLiteral("030")};
}

QStringList beerFamilies() {
    return {QStringLiteral("010"), QStringLiteral("105"), QStringLiteral("020"), QStringLiteral("021"),
            QStringLiteral("022"), QStringLiteral("030")};
}

const std::vector<WineType>& wineTypes() {
    // The "A" row must stay first: wineTypeLetter falls back to "A" and wineTypeIndex to 0, and
    // the two agree only while they mean the same row.
    static const std::vector<WineType> types = {
        {QStringLiteral("Autre vin/cidre/bière"), QStringLiteral("A")}, {QStringLiteral("Vin Tranquille"), QStringLiteral("T")},
        {QStringLiteral("Vin Mousseux"), QStringLiteral("M")},          {QStringLiteral("Cidre"), QStringLiteral("C")},
        {QStringLiteral("Bière"), QStringLiteral("B")}};
    return types;
}

QString wineTypeLetter(const QString& caption) {
    for (const WineType& w : wineTypes())
        if (w.caption == caption) return w.letter;
    return QStringLiteral("A");
}

int wineTypeIndex(const QString& letter) {
    const auto& types = wineTypes();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].letter == letter) return int(i);
    return 0;
}

const BeverageProfile& articleFileProfile() {
    // Built on the first call and kept for the life of the program, so pointers into it from the
    // duty look-ups stay valid. The 2012 profile is returned by value, as it depends on a day.
    static const BeverageProfile p = [] {
        BeverageProfile b;
        b.name = QStringLiteral("GV_artges");
        b.table = QStringLiteral("strarticle");
        // Rates are raw Money with four decimals: 168905 is the 16.8905 of the caption, so both
        // have to change together. The zero rate of code "2" makes exciseDuty skip its spirit
        // branch.
        b.spirits = {
            {0, QStringLiteral("2"), QStringLiteral("(2) Pas Droit/Alcools"), Money(), false},
            {1, QStringLiteral("1"), QStringLiteral("(1) Produit à 16.8905"), Money::fromRaw(168905), true},
            {2, QStringLiteral("3"), QStringLiteral("(3) Rhum à 9.1880"), Money::fromRaw(91880), true},
            {4, QStringLiteral("5"), QStringLiteral("(5) Alcool à 1.8315"), Money::fromRaw(18315), false},
        };
        b.beers = {
            {0, QStringLiteral("Bière à 3.60"), Money::fromRaw(36000), 6},
            {1, QStringLiteral("Bière à 7.20"), Money::fromRaw(72000), 8},
            {2, QStringLiteral("Cidre à 1.29"), Money::fromRaw(12900), 7},
        };
        b.dutySelectionRows = {QStringLiteral("Tous les codes droits"),     QStringLiteral("1 - Produit à 16.8905"),
                               QStringLiteral("3 - Rhum à 9.1880"),         QStringLiteral("5 - Alcool à 1.8315"),
                               QStringLiteral("2 - Pas de droit/Alcools"),  QStringLiteral("6 - Accises bière 3.60"),
                               QStringLiteral("8 - Accises bière 7.20"),    QStringLiteral("7 - Accises cidres à 1.29"),
                               QStringLiteral("Autre vin-cidre-bière"),     QStringLiteral("Vin Tranquille"),
                               QStringLiteral("Vin Mousseux"),              QStringLiteral("Cidres"),
                               QStringLiteral("Bières"),                    QStringLiteral("Sucrés")};
        return b;
    }();
    return p;
}

BeverageProfile articleFile2012Profile(const QString& yyyymmdd) {
    // Text comparison puts these dates in calendar order because the year comes first and the
    // width is fixed. The day kExcise2013 itself already gets the later rates.
    const bool before = yyyymmdd < kExcise2013;
    BeverageProfile b;
    b.name = QStringLiteral("GV_artges2012");
    b.table = QString::fromLatin1(data::kArticleTable2012);
    b.pictureAndSheet = true;
    // "P.Vente 9" and "P.Vente 12" to "P.Vente 20" are not offered.
    b.hiddenTariffBoxes = {8, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    b.supplierReferenceLength = 16;
    b.inventoryValueShownOnly = true;
    auto rate = [before](std::int64_t old, std::int64_t now) { return Money::fromRaw(before ? old : now); };
    b.spirits = {
        {0, QStringLiteral("2"), QStringLiteral("(2) Pas Droit"), Money(), false},
        {1, QStringLiteral("1"), before ? QStringLiteral("(1) Produit à 16.60") : QStringLiteral("(1) Produit à 16.8905"),
         rate(166000, 168905), true},
        {2, QStringLiteral("3"), before ? QStringLiteral("(3) Rhum à 9.03") : QStringLiteral("(3) Rhum à 9.1880"),
         rate(90300, 91880), true},
        {3, QStringLiteral("4"), QStringLiteral("(4) Cassis à 15.1296"), Money(), false, true},
        {4, QStringLiteral("5"), before ? QStringLiteral("(5) Alcool à 1.80") : QStringLiteral("(5) Alcool à 1.8315"),
         rate(18000, 18315), false},
        {5, QStringLiteral("6"), before ? QStringLiteral("(6) Acc. bière 2.75") : QStringLiteral("(6) Acc. bière 7.20"), Money(),
         false},
        {6, QStringLiteral("7"), before ? QStringLiteral("(7) Acc. cidre 1.27") : QStringLiteral("(7) Acc. cidre 1.29"), Money(),
         false},
        {7, QStringLiteral("8"), QStringLiteral("(8) Acc. bière 3.60"), Money(), false, true},
    };
    b.wineFamilies = {QStringLiteral("030"), QStringLiteral("020"), QStringLiteral("105"), QStringLiteral("010"),
                      QStringLiteral("110")};
    b.beerFamilies = {QStringLiteral("010"), QStringLiteral("020"), QStringLiteral("030"), QStringLiteral("021"),
                      QStringLiteral("022")};
    // The beer rate follows the duty code here, and b.beers is not filled in. exciseDuty starts
    // from beerRate and replaces it for a code listed in beerCodeRates: from kExcise2013 on, code
    // "8" is charged at 3.60 and any other code at 7.20.
    b.beerByDutyCode = true;
    b.beerCodeRates = {{QStringLiteral("8"), Money::fromRaw(36000)}};
    b.beerRate = rate(27500, 72000);
    // The duty rows of the selection follow the card's captions of the day.
    b.dutySelectionRows = {QStringLiteral("Tous les codes droits")};
    if (before)
        b.dutySelectionRows << QStringLiteral("1 - Produit à 16.60") << QStringLiteral("3 - Rhum à 9.03")
                            << QStringLiteral("5 - Alcool à 1.80") << QStringLiteral("6 - Accises bière 2.75")
                            << QStringLiteral("7 - Accises cidres à 1.27");
    else
        b.dutySelectionRows << QStringLiteral("1 - Produit à 16.8905") << QStringLiteral("3 - Rhum à 9.1880")
                            << QStringLiteral("5 - Alcool à 1.8315") << QStringLiteral("6 - Accises bière 7.20")
                            << QStringLiteral("7 - Accises cidres à 1.29");
    b.dutySelectionRows << QStringLiteral("8 - Accises bière 3.60") << QStringLiteral("2 - Pas de droit")
                        << QStringLiteral("Autre vin-cidre") << QStringLiteral("Vin Tranquille") << QStringLiteral("Vin Mousseux")
                        << QStringLiteral("Cidres") << QStringLiteral("Bières") << QStringLiteral("Sucrés");
    return b;
}

const SpiritDuty* spiritDuty(const BeverageProfile& p, const QString& code) {
    for (const SpiritDuty& d : p.spirits)
        if (d.code == code) return &d;
    return nullptr;
}

const BeerDuty* beerDutyOfOption(const BeverageProfile& p, int option) {
    for (const BeerDuty& d : p.beers)
        if (d.option == option) return &d;
    return nullptr;
}

const BeerDuty* beerDutyOfCode(const BeverageProfile& p, int code) {
    // Hidden duties are skipped here but not in beerDutyOfOption, where a hidden option still
    // finds its rate.
    for (const BeerDuty& d : p.beers)
        if (d.code == code && !d.hidden) return &d;
    return nullptr;
}

// ------------------------------------------------------------- fine amounts

Fine Fine::roundHalfAway(int decimals) const {
    const i128 r = rescaleHalfAway(raw, kScale, tenTo(decimals));
    return {std::int64_t(r * (kScale / tenTo(decimals)))};
}

Fine Fine::truncate(int decimals) const {
    const std::int64_t step = std::int64_t(kScale / tenTo(decimals));
    // Integer division drops the remainder toward zero, for negative amounts too: -0.1188 to three
    // decimals gives -0.118.
    return {raw / step * step};
}

QString Fine::toText(int decimals) const {
    // Rounding comes before the split so that a carry reaches the whole part: 1.999 with two
    // decimals gives "2,00". The sign is taken from the rounded value, so -0.001 gives "0,00"
    // without a minus.
    const Fine r = roundHalfAway(decimals);
    const std::int64_t a = r.raw < 0 ? -r.raw : r.raw;
    QString s = QString::number(a / kScale);
    if (decimals > 0) {
        const std::int64_t frac = (a % kScale) / std::int64_t(kScale / tenTo(decimals));
        s += QLatin1Char(',') + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    }
    return r.raw < 0 ? QLatin1Char('-') + s : s;
}

// ------------------------------------------------------------- excise

ExciseResult exciseDuty(const BeverageProfile& p, const ExciseInput& in) {
    ExciseResult r;
    const i128 S = Money::kScale;
    // The spirit duty depends on the duty code, the beer duty below on the family. When both
    // apply, the beer block overwrites duty and net, so the order of the two matters.
    if (const SpiritDuty* d = spiritDuty(p, in.dutyCode); d && !d->rate.isZero()) {
        r.net = Fine::of(in.price1);
        if (in.price1 > Money() && !in.unitType.isEmpty()) {
            // Unit type "A" is charged on the unit's contents, other types on perCase. Each Money
            // factor brings its own scale, so three factors are divided by S * S * S and two by S
            // * S. A rate of 16.8905 per pure alcohol, with 0.4 pure alcohol and contents of 0.7,
            // works out at 4.72934.
            const Money base = in.unitType == QLatin1String("A") ? in.unitContents : in.perCase;
            const Fine duty = d->perPureAlcohol ? fineOf(i128(d->rate.raw()) * in.pureAlcohol.raw() * base.raw(), S * S * S)
                                                : fineOf(i128(d->rate.raw()) * base.raw(), S * S);
            r.duty = duty;
            r.net = Fine::of(in.price1) - duty;
        }
    }
    // An empty degrees box and a zero one both skip this block. When only the price or the litres
    // are missing it still runs, and the net is price1 rounded to three decimals.
    if (p.beerFamilies.contains(in.family) && !in.degreesEmpty && in.degrees > Money()) {
        Fine duty;
        Fine price = Fine::of(in.price1);
        if (in.price1 > Money() && !in.litresEmpty && in.litres > Money()) {
            std::optional<Money> rate;
            if (p.beerByDutyCode) {
                rate = p.beerRate;
                for (const auto& [code, r] : p.beerCodeRates)
                    if (code == in.dutyCode) rate = r;
            } else if (const BeerDuty* b = beerDutyOfOption(p, in.beerOption)) {
                rate = b->rate;
            }
            if (rate) {
                // rate / 100 × degrees × litres, truncated to three decimals
                const Fine exact = fineOf(i128(rate->raw()) * in.degrees.raw() * in.litres.raw(), S * S * S * 100);
                // The extra 100 in the divisor is the rate's division by 100. 7.20 at 5 degrees
                // and 0.33 litres gives 0.1188, kept as 0.118, where rounding would give 0.119.
                // The truncated duty is what comes off the price.
                duty = exact.truncate(3);
                price = price - duty;
            }
        }
        r.duty = duty.roundHalfAway(3);
        r.net = price.roundHalfAway(3);
    }
    return r;
}

// ------------------------------------------------------------- retrocession

Money retrocessionAmount(const RetrocessionRule& r, const RetrocessionInput& in) {
    const i128 S = Money::kScale;
    // Type "C" is a fixed amount. "L" multiplies by the litres, but gives zero when the unit has
    // no contents. "D" is fixed for contents up to Money(1) and proportional above: 0.50 per unit
    // and contents of 1.5 give 0.75. Other types, "M" included, give zero.
    if (r.type == QLatin1String("C")) return r.fixed;
    if (r.type == QLatin1String("L"))
        return in.unitContents > Money() ? moneyOf(i128(r.perUnit.raw()) * in.litres.raw(), S * S, 4) : Money();
    if (r.type == QLatin1String("D"))
        return in.unitContents <= Money(1) ? r.fixed : moneyOf(i128(r.perUnit.raw()) * in.unitContents.raw(), S * S, 4);
    return Money();
}

RetrocessionPrices retrocessionPrices(const RetrocessionRule& r, const RetrocessionInput& in) {
    const i128 S = Money::kScale;
    RetrocessionPrices out;
    Money base;
    // For type "M" the stored retrocession is the input, so out.retrocession stays empty, which
    // makes writeRetro leave ta10_eur alone.
    if (r.type == QLatin1String("M")) {
        base = in.storedRetrocession;
    } else {
        // The amount is kept exact until the price is rounded.
        i128 amount = 0;   // at S * S
        if (r.type == QLatin1String("C")) amount = i128(r.fixed.raw()) * S;
        else if (r.type == QLatin1String("L") && in.unitContents > Money()) amount = i128(r.perUnit.raw()) * in.litres.raw();
        else if (r.type == QLatin1String("D"))
            amount = in.unitContents <= Money(1) ? i128(r.fixed.raw()) * S : i128(r.perUnit.raw()) * in.unitContents.raw();
        // Adding the result of retrocessionAmount instead would round twice, as it already rounds
        // to four decimals: 5.0004 plus 0.00009 is 5.00049 and gives 5.000, whereas 5.0004 plus
        // 0.0001 would give 5.001.
        base = moneyOf(i128(in.lastPurchase.raw()) * S + amount, S * S, 3);
        out.retrocession = base;
    }
    out.cellar = moneyOf(i128(base.raw()) * kCellarFactorPercent, S * 100, 3);
    return out;
}

QString missingSubSubFamilyMessage(const QString& code) {
    return QStringLiteral("la s/sous famille ") + code + QStringLiteral(" n'est pas codifiée");
}

// ------------------------------------------------------------- margin line

QString marginLine(Money price1, Money lastPurchase) {
    // Both prices must be positive, as each is a divisor below. A price of 10 against a purchase
    // at 6 gives an amount of 4, a rate of 40 % of the selling price and a coefficient of 1.67.
    if (!(price1 > Money()) || !(lastPurchase > Money())) return QString();
    const Money amount = price1 - lastPurchase;
    const double rate = amount / price1 * 100.0;
    const double coefficient = price1 / lastPurchase;
    return QStringLiteral("Marge Brute en montant : ") + numberText(amount.toDouble(), "##0.00") +
           QStringLiteral(" €,    soit ") + numberText(rate, "##0.00") + QStringLiteral(" %") +
           QStringLiteral("   -   Coefficient : ") + numberText(coefficient, "##0.00");
}

// ------------------------------------------------------------- special prices

QString autoUpdateFlag(bool customerExists, const QString& customerSetting) {
    if (customerExists && (customerSetting == QLatin1String("O") || customerSetting == QLatin1String("N")))
        return customerSetting;
    return QStringLiteral("O");
}

std::optional<Money> changedSpecialPrice(Money price, Money value, Money rate, bool increase) {
    const i128 S = Money::kScale;
    Money change;
    // A fixed value wins over a rate when both are given. The rate is a percentage, and its change
    // is rounded to three decimals: 2.5 % of 12.345 is 0.308625, taken as 0.309, so an increase
    // gives 12.654. A decrease can fall below zero, which applySpecialPriceChange tests for.
    if (value > Money()) change = value;
    else if (rate > Money()) change = moneyOf(i128(price.raw()) * rate.raw(), S * S * 100, 3);
    else return std::nullopt;
    return increase ? price + change : price - change;
}

namespace {
const QString kSpecialOf = QStringLiteral("Select tar_clt, tar_maj, tar_pvt from strtarspe where tar_ref = ? and tar_col = ? order by tar_clt");

struct SpecialRow {
    QString customer;
    QString flag;
    QVariant price;
};

std::vector<SpecialRow> specialRowsOf(db::Database& d, const QString& ref, const QString& col) {
    // The rows are copied out and the cursor ends with this function, so callers can update
    // strtarspe while going through the list.
    std::vector<SpecialRow> rows;
    db::Cursor cur(d.shared_from_this(), kSpecialOf, {ref, col});
    while (cur.next()) rows.push_back({cur.text(0), cur.text(1), cur.value(2)});
    return rows;
}

// The flag rule on one special price; returns the flag now stored.
QString alignFlag(db::Database& d, const QString& ref, const QString& col, const SpecialRow& row) {
    const QVariant setting = d.scalar(QStringLiteral("select clt_tsp from strclient where clt_cod = ?"), {row.customer});
    const bool exists = d.scalar(QStringLiteral("select count(*) from strclient where clt_cod = ?"), {row.customer}).toInt() > 0;
    const QString flag = autoUpdateFlag(exists, setting.toString());
    d.execute(QStringLiteral("update strtarspe set tar_maj = ? where tar_ref = ? and tar_col = ? and tar_clt = ?"),
              {flag, ref, col, row.customer});
    return flag;
}
} // namespace

int alignSpecialPriceFlags(db::Database& zendaro, const QString& ref, const QString& col) {
    db::Transaction tx(zendaro);
    const std::vector<SpecialRow> rows = specialRowsOf(zendaro, ref, col);
    for (const SpecialRow& r : rows) alignFlag(zendaro, ref, col, r);
    tx.commit();
    return int(rows.size());
}

SpecialChange applySpecialPriceChange(db::Database& zendaro, const QString& ref, const QString& col, Money value,
                                      Money rate, bool increase) {
    SpecialChange out;
    // Refused before a transaction is opened. This test also guarantees that changedSpecialPrice
    // returns a price for each row below, so its result can be read without a check.
    if (!(value > Money()) && !(rate > Money())) {
        out.refused = true;
        return out;
    }
    db::Transaction tx(zendaro);
    for (const SpecialRow& r : specialRowsOf(zendaro, ref, col)) {
        // The flag counts as stored; it is not aligned with the customer's setting first, as
        // recalculateByCoefficient does.
        if (r.flag != QLatin1String("O")) continue;
        const std::optional<Money> now = changedSpecialPrice(Money::fromVariant(r.price), value, rate, increase);
        if (now->isNegative()) {
            // Nothing is written: a special price never goes below zero.
            out.negativeCustomer = r.customer;
            // Earlier rows were counted as they were written; the rollback undoes them, so the
            // count goes back to zero.
            out.changed = 0;
            tx.rollback();
            return out;
        }
        if (now->toDouble() > data::kAmountLimit) {
            // Nor beyond what a price holds.
            out.overLimitCustomer = r.customer;
            out.changed = 0;
            tx.rollback();
            return out;
        }
        zendaro.execute(QStringLiteral("update strtarspe set tar_pvt = ? where tar_ref = ? and tar_col = ? and tar_clt = ?"),
                        {now->toStored(), ref, col, r.customer});
        ++out.changed;
    }
    tx.commit();
    return out;
}

// ------------------------------------------------------------- coefficient

Operator operatorOf(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("X") || t == QLatin1String("x")) return Operator::Multiply;
    if (t == QLatin1String("+")) return Operator::Add;
    return Operator::None;
}

Money coefficientPrice(Money source, Operator op, Money coefficient) {
    // A zero price stays zero, even with Add, so a run does not give a price to an article without
    // one. Otherwise the result has three decimals: 12.50 times 1.333 is 16.6625 and gives 16.663.
    if (source.isZero()) return source;
    const i128 S = Money::kScale;
    if (op == Operator::Multiply) return moneyOf(i128(source.raw()) * coefficient.raw(), S * S, 3);
    return (source + coefficient).roundHalfAway(3);
}

namespace {
// The price a coefficient gives; beyond what a price holds the run stops, its
// transaction undone: nothing stays written.
Money boundedCoefficientPrice(Money source, Operator op, Money coefficient, const QString& ref) {
    // The bound is tested in floating point first, as the exact calculation ends in a 64-bit
    // integer that a huge product would overflow. A zero source is exempt because coefficientPrice
    // returns it unchanged.
    const long double S = Money::kScale;
    const long double s = source.raw() / S, c = coefficient.raw() / S;
    const long double v = op == Operator::Multiply ? s * c : s + c;
    if (!source.isZero() && (v > data::kAmountLimit || v < -data::kAmountLimit))
        db::raisePlain(db::errDataTypeConversion,
                       QStringLiteral("Le prix calculé pour l'article %1 dépasserait 999 999 999,99 : aucun prix n'est "
                                      "recalculé.")
                           .arg(ref));
    return coefficientPrice(source, op, coefficient);
}
} // namespace

CoefficientRun recalculateByCoefficient(const ArticleSelection& sel, const QString& table, int source, Operator op,
                                        Money coefficient, int target, SpecialScope scope) {
    // The numbers become part of the column names ta1_eur to ta20_eur in the SQL below, where they
    // cannot be bound as values, so they are checked before anything is read.
    if (source < 1 || source > 20 || target < 1 || target > 20)
        db::raise(db::errItemNotFound, QStringLiteral("Colonne de prix inconnue"));
    if (op == Operator::None) db::raise(db::errItemNotFound, QStringLiteral("Opérateur inconnu"));
    if (!sel.db) db::raise(db::errNotUpdatable);
    const QString from = QStringLiteral("ta%1_eur").arg(source);
    const QString to = QStringLiteral("ta%1_eur").arg(target);
    db::Database& d = *sel.db;
    CoefficientRun run;
    // The keys are read first: the run then writes row by row in one
    // transaction, each new price worked out from what the row holds.
    std::vector<std::pair<QString, QString>> keys;
    {
        // The block ends the cursor before the first write. With the keys fixed, a price change
        // cannot move a row within the selection and have it met twice.
        ArticleCursor cur(sel, {QStringLiteral("ref_art"), QStringLiteral("col_art")});
        while (cur.next()) keys.emplace_back(cur.text(0), cur.text(1));
    }
    const QString read = QStringLiteral("select %1 from %2 where ref_art = ? and col_art = ?").arg(from, table);
    const QString write = QStringLiteral("update %1 set %2 = ? where ref_art = ? and col_art = ?").arg(table, to);
    db::Transaction tx(d);
    for (const auto& [ref, col] : keys) {
        const QVariant v = d.scalar(read, {ref, col});
        // Null stays Null and is written too, so an article without a source price has its target
        // price cleared.
        const QVariant now = v.isNull() ? v : boundedCoefficientPrice(Money::fromVariant(v), op, coefficient, ref).toStored();
        run.articles += d.execute(write, {now, ref, col});
        if (scope == SpecialScope::None) continue;
        for (const SpecialRow& r : specialRowsOf(d, ref, col)) {
            // The flag just aligned, not the one read with the row, decides whether the price
            // follows; scope All changes the price whatever the flag. Special prices of zero or
            // less are left as they are.
            const QString flag = alignFlag(d, ref, col, r);
            const Money price = Money::fromVariant(r.price);
            if ((flag == QLatin1String("O") || scope == SpecialScope::All) && price > Money()) {
                d.execute(QStringLiteral("update strtarspe set tar_pvt = ? where tar_ref = ? and tar_col = ? and tar_clt = ?"),
                          {boundedCoefficientPrice(price, op, coefficient, ref).toStored(), ref, col, r.customer});
                ++run.specialPrices;
            }
        }
    }
    tx.commit();
    return run;
}

// ------------------------------------------------------------- batch runs

QString retrocessionReportLine(const QString& ref, Money before, Money after) {
    return ref + QStringLiteral(" ancien : ") + before.toText(2) + QStringLiteral(" - nouveau : ") + after.toText(2);
}

namespace {
// Each code is looked up once per run. A code without a rule is remembered as an empty optional,
// so it is not queried again for the next article. The struct only refers to the database, which
// has to outlive it.
struct RuleCache {
    db::Database& d;
    QHash<QString, std::optional<RetrocessionRule>> rules;
    std::optional<RetrocessionRule> of(const QString& code) {
        auto it = rules.find(code);
        if (it != rules.end()) return *it;
        std::optional<RetrocessionRule> r;
        db::Cursor cur(d.shared_from_this(),
                       QStringLiteral("select retro_typ, retro_col, retro_litre from strparassf where num_ssfam = ?"), {code});
        if (cur.next()) r = RetrocessionRule{cur.text(0), Money::fromVariant(cur.value(1)), Money::fromVariant(cur.value(2))};
        rules.insert(code, r);
        return r;
    }
};

// These columns are read by position, in retroInputOf and in the two functions that select them:
// one may be added at the end, but moving one changes which price is read.
const QString kRetroFields = QStringLiteral("ref_art, col_art, ssfam_art, dpr_eur, ta10_eur, ta11_eur, ta11_art, ta15_art");

RetrocessionInput retroInputOf(const db::Cursor& c) {
    return {Money::fromVariant(c.value(3)), Money::fromVariant(c.value(4)), Money::fromVariant(c.value(6)),
            Money::fromVariant(c.value(7))};
}

void writeRetro(db::Database& d, const QString& table, const QString& ref, const QString& col, const RetrocessionPrices& p) {
    if (p.retrocession)
        d.execute(QStringLiteral("update %1 set ta10_eur = ?, ta11_eur = ? where ref_art = ? and col_art = ?").arg(table),
                  {p.retrocession->toStored(), p.cellar.toStored(), ref, col});
    else
        d.execute(QStringLiteral("update %1 set ta11_eur = ? where ref_art = ? and col_art = ?").arg(table),
                  {p.cellar.toStored(), ref, col});
}
} // namespace

namespace {
// Begins with a blank because it is appended directly to the table name. hasRetrocessionArticles
// and recalculateRetrocession share it, so the check and the run cover the same rows.
QString retrocessionScope(bool automaticOnly) { return automaticOnly ? QStringLiteral(" where ta18_art = 0") : QString(); }
} // namespace

bool hasRetrocessionArticles(db::Database& zendaro, const QString& table, bool automaticOnly) {
    db::Cursor cur(zendaro.shared_from_this(),
                   QStringLiteral("select 1 from %1%2 limit 1").arg(table, retrocessionScope(automaticOnly)));
    return cur.next();
}

RetrocessionRun recalculateRetrocession(db::Database& zendaro, const QString& table, bool automaticOnly,
                                        const std::function<void(const QString&, Money, Money)>& changed) {
    RetrocessionRun run;
    RuleCache rules{zendaro, {}};
    db::Transaction tx(zendaro);
    const QString sql =
        QStringLiteral("select %1 from %2%3 order by ref_art, col_art").arg(kRetroFields, table, retrocessionScope(automaticOnly));
    db::Cursor cur(zendaro.shared_from_this(), sql);
    while (cur.next()) {
        const QString ref = cur.text(0), col = cur.text(1), code = cur.text(2);
        const std::optional<RetrocessionRule> rule = rules.of(code);
        // An article whose code has no rule keeps its prices. The code is listed once for all its
        // articles, and they are not counted in run.articles.
        if (!rule) {
            if (!run.missingCodes.contains(code)) run.missingCodes << code;
            continue;
        }
        const RetrocessionPrices p = retrocessionPrices(*rule, retroInputOf(cur));
        // The stored price is rounded like the new one, so a difference in the fourth decimal
        // alone is no change: 8.1234 stored against 8.123 is not counted. The callback still gets
        // the stored price unrounded, and is called before the commit.
        const Money before = Money::fromVariant(cur.value(5)).roundHalfAway(3);
        if (p.cellar != before) {
            ++run.changed;
            if (changed) changed(ref, Money::fromVariant(cur.value(5)), p.cellar);
        }
        // Written even when the cellar price is the same, since ta10_eur may differ. run.articles
        // counts these rows, run.changed only those with a new cellar price.
        writeRetro(zendaro, table, ref, col, p);
        ++run.articles;
    }
    tx.commit();
    return run;
}

bool writeRetrocessionPrices(db::Database& zendaro, const QString& table, const QString& ref, const QString& col) {
    db::Cursor cur(zendaro.shared_from_this(),
                   QStringLiteral("select %1 from %2 where ref_art = ? and col_art = ?").arg(kRetroFields, table), {ref, col});
    // False means that nothing was written, for want of the article or of a rule for its code. No
    // transaction is opened here, unlike in the run over the whole table.
    if (!cur.next()) return false;
    RuleCache rules{zendaro, {}};
    const std::optional<RetrocessionRule> rule = rules.of(cur.text(2));
    if (!rule) return false;
    const RetrocessionPrices p = retrocessionPrices(*rule, retroInputOf(cur));
    writeRetro(zendaro, table, ref, col, p);
    return true;
}

int updateInvoiceLineFamilies(db::Database& session, const QString& ref, const QString& fam, const QString& sfam,
                              const QString& ssfam) {
    db::Transaction tx(session);
    const int n = data::setInvoiceLineArticleFamilies(session, ref, fam, sfam, ssfam, kArchivedLinesAfter);
    tx.commit();
    return n;
}

} // namespace masters::articles::beverage
