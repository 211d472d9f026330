// Document lines without a window: numbers, VAT, amounts and the price
// proposal.
#include "documents/core/doc_lines.h"
#include "documents/core/doc_header.h"

#include "data/numberboxes.h"

#include "platform/vb/vb.h"

namespace documents {

using vb::Money;

// ---------------------------------------------------------------- numbers in boxes

std::optional<double> boxNumber(const QString& text) { return data::numberIn(text); }

// Any text that is no number counts as 0, so a caller cannot tell it from a typed zero. Where that
// difference matters, computeLineAmounts goes through needNumber instead.
double boxValue(const QString& text) { return boxNumber(text).value_or(0.0); }

// The text is read as an amount first, so that an ordinary price never passes through a double.
// Only when that fails is the number taken as a double and converted; a text that is no number
// gives a zero amount.
Money boxMoney(const QString& text) {
    const auto m = Money::parse(text.trimmed());
    if (m) return *m;
    // A number written with more digits than an amount holds.
    const auto d = boxNumber(text);
    return d ? Money::fromDouble(*d) : Money();
}

// A text that is no number comes back as it was typed; without this test boxMoney would silently
// turn it into 0.
QString boxFormat(const QString& text, int decimals) {
    if (!boxNumber(text)) return text;
    return boxMoney(text).toText(decimals);
}

namespace {

// Pads a text with a decimal comma to at least `least` decimals.
QString withDecimals(QString s, int least) {
    if (least <= 0) return s;
    int comma = int(s.indexOf(QLatin1Char(',')));
    // A whole number gets its comma first, which then stands last, so the loop counts from zero
    // decimals: "12" with two decimals becomes "12," and then "12,00". A text with more decimals
    // than asked is never shortened.
    if (comma < 0) {
        s += QLatin1Char(',');
        comma = int(s.size()) - 1;
    }
    while (int(s.size()) - comma - 1 < least) s += QLatin1Char('0');
    return s;
}

} // namespace

QString boxAmount(const Money& m, int least) { return withDecimals(m.toText(), least); }

// The number is written with six decimals, stripped of its trailing zeros and padded again to
// three: 2.5 goes through "2.500000" and "2.5" to "2,500". The stripping stops at the decimal
// point, so the zeros of 1000 stay.
QString boxQuantity(double q) {
    QString s = QString::number(q, 'f', 6);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    // A tiny negative quantity such as -0.0000001 prints as "-0.000000" and would otherwise be
    // shown as minus zero.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return withDecimals(s.replace(QLatin1Char('.'), QLatin1Char(',')), 3);
}

namespace {

// The number of a box the computation needs: a text that is no number stops
// it; an empty box (a price not typed yet) counts as 0, as its reader says.
double needNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    const auto v = boxNumber(text);
    if (!v) db::raise(db::errTypeMismatch, QStringLiteral("Incompatibilité de type : « %1 » n'est pas un nombre.").arg(text));
    return *v;
}
Money needMoney(const QString& text) {
    if (text.trimmed().isEmpty()) return Money();
    // Called for its check alone: boxMoney would accept a text that is no number and make it zero.
    needNumber(text);
    return boxMoney(text);
}

// Text of a value as a box shows it: Null gives nullopt.
std::optional<QString> plain(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return vb::Str(v);
}

// Stricter than plain: a stored empty text also counts as nothing. The discount codes need this,
// since an empty code must give way to the default code.
bool holds(const QVariant& v) { return v.isValid() && !v.isNull() && !v.toString().isEmpty(); }

} // namespace

// ---------------------------------------------------------------- line numbers

std::optional<QString> proposeLineNumber(const FacgesProfile& p, const QString& lastLine) {
    // An empty last line counts as 0, so the first number proposed is the step itself.
    const int last = lastLine.isEmpty() ? 0 : int(vb::Val(lastLine));
    int next = last + p.lineNumberStep;
    // Near the end of the range the step no longer fits, and the numbers go on one by one. There
    // is no proposal once the last line already stands at the limit.
    if (next > kLastLineNumber) {
        if (last >= kLastLineNumber) return std::nullopt;
        next = last + 1;
    }
    // Three digits with leading zeros, 5 as "005", so that sorting the numbers as text gives their
    // numeric order.
    return QStringLiteral("%1").arg(next, 3, 10, QChar('0'));
}

std::optional<QString> typedLineNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    const int n = t.toInt();
    // "000" is refused because that number belongs to the line written with the header. An
    // accepted "7" comes back as "007", the form the line is stored under.
    if (n < 1 || n > 999) return std::nullopt;
    return QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
}

// ---------------------------------------------------------------- line amounts

namespace {

// Factor of a unit code (UV): the net price is per that many units.
double unitFactor(const QString& code) {
    if (code == QLatin1String("A")) return 1000000;
    if (code == QLatin1String("B")) return 100000;
    if (code == QLatin1String("D")) return 10000;
    if (code == QLatin1String("M")) return 1000;
    if (code == QLatin1String("C")) return 100;
    // Any other code, the empty one included, means a price per single unit.
    return 1;
}

} // namespace

// The result starts as a copy of the boxes, and a step overwrites just what it computes. `rate` is
// called only when there is both a price and a quantity; otherwise the rate passed in stays. A
// discount or price that is no number raises an error, whereas such a quantity counts as 0.
AmountResult computeLineAmounts(const FacgesProfile& p, const AmountInput& in, const std::function<double()>& rate) {
    const bool gv = p.beverageLines;
    const int priceDecimals = gv ? 3 : 2;
    const int ttcDecimals = gv ? 3 : 2;
    AmountResult r{in.qtel, in.px, in.remx, in.pv, in.ht, in.pa, QString(), in.xtaux, 0};

    // 1. packaging amount
    Money packaging;
    // Worked out before the test of step 4, because packaging alone is enough to carry a line
    // without a price past it.
    if (gv && in.packagingShown) packaging = needMoney(in.pemb) * needNumber(in.emb);
    // 2. reset
    double q = 0;
    Money ttc;
    r.uniTtc2 = 0;
    // 3. price test value
    Money x;
    const double remx = Money::fromDouble(needNumber(in.remx)).toDouble();   // as its box keeps it
    const Money px = needMoney(in.px);
    if (p.pricesIncludeVat) {
        double u2 = in.uniTtc;
        // The discount needs a positive price, so a negative or zero one is left as it is. With
        // 120 including VAT and a discount of 10, u2 is 108.
        if (remx > 0 && px > Money()) u2 = in.uniTtc - in.uniTtc * (remx / 100.0);
        r.uniTtc2 = u2;
        ttc = Money::fromDouble(u2);
        // Takes the VAT out again: 108 at a rate of 20 gives 90. This value only decides whether
        // there is something to price; the price boxes are still filled from px.
        x = Money::fromDouble(u2 / (in.xtaux + 100.0) * 100.0);
    } else {
        x = px;
    }
    // 4. nothing to price
    if (x.isZero() && packaging.isZero()) {
        // The discount, the quantity and the rate keep what was passed in, and `rate` is not
        // called.
        r.px = px.toText(2);
        r.pv = px.toText(2);
        r.ht = px.toText(2);
        r.pa = boxFormat(in.pa, 4);
        r.ttc = Money().toText(ttcDecimals);
        return r;
    }
    // 5. pricing
    if (!x.isZero()) {
        q = boxValue(in.qtel);
        if (q == 0) {
            // No quantity: the line amounts to nothing; an amount left by an
            // earlier quantity does not stay on it.
            Money pv = px;
            if (remx > 0 && px > Money()) pv = px - px.percent(remx);
            r.remx = boxAmount(Money::fromDouble(remx), 2);
            r.px = boxAmount(px, priceDecimals);
            r.pv = boxAmount(pv, priceDecimals);
            r.pa = boxFormat(in.pa, 4);
            r.ht = Money().toText(2);
        }
        if (q != 0) {
            // The boxes keep every decimal they hold (up to their type's), so
            // that the amount shown is the amount computed again when the
            // line is validated, and stored.
            r.qtel = boxQuantity(q);
            // Read back from the box, which keeps six decimals at most: 0.12345678 is computed as
            // 0.123457.
            q = boxValue(r.qtel);
            Money pv = px;
            // With a price of 20 and a discount of 10 the net price is 18, and a quantity of 3
            // then gives an amount of 54.
            if (remx > 0 && px > Money()) pv = px - px.percent(remx);
            Money ht = pv * q;
            // The net price covers as many units as the code says. With code "M", a price of 50
            // and a quantity of 200 give 50 * 200 / 1000 = 10.
            if (p.unitFactors) ht = ht / unitFactor(in.ori);
            r.remx = boxAmount(Money::fromDouble(remx), 2);
            r.px = boxAmount(px, priceDecimals);
            r.pv = boxAmount(pv, priceDecimals);
            r.pa = boxFormat(in.pa, 4);
            r.ht = ht.toText(2);
            r.xtaux = rate();
            // VAT is put on the amount as its box shows it, with two decimals, so that both boxes
            // agree: 54 at a rate of 20 gives 64.80.
            ttc = boxMoney(r.ht) * ((r.xtaux + 100.0) / 100.0);
        }
    }
    // 6. packaging added
    if (!packaging.isZero()) ttc += packaging;
    // 7. shown
    r.ttc = ttc.toText(ttcDecimals);
    // 8. prices with VAT
    if (p.pricesIncludeVat && q != 0) r.ttc = Money::fromDouble(q * r.uniTtc2).toText(2);
    return r;
}

// Divides the VAT out of the price: 120 at a rate of 20 gives 120 / 120 * 100 = 100. Beverage
// lines keep three decimals, the others two.
QString priceWithoutVat(const FacgesProfile& p, double priceWithVat, double rate) {
    return Money::fromDouble(priceWithVat / (rate + 100.0) * 100.0).toText(p.beverageLines ? 3 : 2);
}

// ---------------------------------------------------------------- price proposal

PriceProposal proposeLinePrice(const FacgesProfile& p, const PriceRequest& r, const PriceLookups& look) {
    // The steps run from the strongest rule to the weakest and some return early, so their order
    // is part of the result. Later steps may replace the price set by earlier ones. The look-ups
    // come in as functions, which lets the rules run without a database; one that is not set is
    // skipped.
    PriceProposal o;
    o.txttar = r.txttar;
    o.txtcrem = r.txtcrem;
    o.txtcrempa = r.txtcrempa;
    const QVariantMap& a = r.article;
    // Names are lowered before the search, so the article map must have lower-case keys. A column
    // that is not in the map gives an invalid value, which plain treats like Null.
    const auto field = [&a](const QString& f) { return a.value(f.toLower()); };
    // 1. storage-only reference
    if (p.refusesStorageOnly && field("drt_art").toString() == QLatin1String("O")) {
        // Must come before the header test: determineLinePrice does not read the header for such
        // an article, so headerFound says nothing here.
        o.outcome = PriceOutcome::StorageOnly;
        o.warnings << kStorageOnlyText;
        return o;
    }
    // 2. header
    if (!r.headerFound) {
        o.outcome = PriceOutcome::NoHeader;
        o.warnings << kNoHeaderText;
        return o;
    }
    o.sai = r.sai;
    o.exp = r.dop == QLatin1String("E") ? QStringLiteral("O") : QStringLiteral("N");
    // 3. customer
    if (r.customerFound) {
        // A Null in the customer's row leaves the code that came with the request.
        if (auto t = plain(r.tar)) o.txttar = *t;
        if (auto t = plain(r.crem)) o.txtcrem = *t;
        if (p.pautoDiscounts && holds(r.rempa)) o.txtcrempa = r.rempa.toString();
    }
    // 4.
    o.px = QStringLiteral("0");
    QString cat = r.cat;
    // 5. catalogue price
    if (p.cataloguePrice) {
        // Every currency other than "FRF" takes the euro column. A Null catalogue price keeps the
        // one the request brought.
        const QVariant c = field(r.sai == QLatin1String("FRF") ? "ta1_art" : "ta1_eur");
        if (auto t = plain(c)) cat = *t;
        o.cat = cat;
    }
    // 6. customer orders: the catalogue price, the discount as it is
    if (r.kind == Kind::CDE) {
        o.px = cat;
        return o;
    }
    // 7.
    o.remx = QStringLiteral("0");
    if (p.beverageLines && r.cok == QLatin1String("DEF")) return o;
    // 8. special price
    if (p.specialPrices && look.specialPrice) {
        // A row found ends the search even when its price is Null, and the price then stays "0".
        // Free goods ("GRA") pass on, because step 10 gives them their own price.
        const auto sp = look.specialPrice(r.customer, field("ref_art").toString(), field("col_art").toString());
        if (sp && r.cok != QLatin1String("GRA")) {
            if (plain(*sp)) o.px = Money::fromVariant(*sp).toText(3);
            o.remx = QStringLiteral("0");
            return o;
        }
    }
    // 9. tariff column
    o.uniTtc = 0;
    const int n = o.txttar.toInt();
    // The number is turned back into text and compared, so "05" or "21" picks no column. This
    // keeps the column name built below within ta1 to ta20; without a valid column the price stays
    // "0".
    const bool column = n >= 1 && n <= 20 && o.txttar == QString::number(n);
    if (p.pricesIncludeVat || r.sai == QLatin1String("FRF")) {
        if (column)
            if (auto t = plain(field(QStringLiteral("ta%1_art").arg(n)))) o.px = *t;
        // Must be taken before selectTtc, which may put another price into the box.
        o.uniTtc = boxValue(o.px);
        if (look.selectTtc) o.px = look.selectTtc(o.px, o.exp);
    } else if (r.sai == QLatin1String("EUR")) {
        if (column)
            if (auto t = plain(field(QStringLiteral("ta%1_eur").arg(n)))) o.px = *t;
    }
    // 10. free goods
    if (p.beverageLines && r.cok == QLatin1String("GRA")) {
        o.px = Money::fromVariant(field("ta9_art")).toText(3);
        o.warnings << QStringLiteral("Attention Ce produit est une gratuité : PV affiché = D.Accises");
    }
    // 11. dealer documents
    if (r.telmor == QLatin1String("O"))
        if (auto t = plain(field("ta20_eur"))) o.px = *t;
    // 12. zero price
    if (p.cataloguePrice && boxValue(o.px) == 0) {
        // Reached also when the tariff code names no column or its column is Null, since both
        // leave the price at "0".
        o.px = cat;
        o.warnings << QStringLiteral("Attention affichage Prix Catalogue");
    }
    // 13. line discount
    std::optional<QVariant> rate;
    if (p.pautoDiscounts && field("pau_art").toString() == QLatin1String("O")) {
        const QString code = holds(field("rempa_art")) ? field("rempa_art").toString() : QStringLiteral("00");
        if (look.pautoDiscount) rate = look.pautoDiscount(code, o.txtcrempa);
    } else {
        // The discount is looked up by a pair of codes, the article's and the customer's. An
        // article without a code takes "0" here and "00" in the other table.
        const QString code = holds(field("rem_art")) ? field("rem_art").toString() : QStringLiteral("0");
        if (look.discount) rate = look.discount(code, o.txtcrem);
    }
    // No row for the pair and a row with a Null rate both end as a discount of "0".
    o.remx = QStringLiteral("0");
    if (rate)
        if (auto t = plain(*rate)) o.remx = *t;
    return o;
}

PriceProposal determineLinePrice(const FacgesProfile& p, db::DatabasePtr zen, db::DatabasePtr docs,
                                 const QString& documentNumber, PriceRequest r,
                                 const PriceLookups::SelectTtc& selectTtc) {
    // The same condition as step 1 of proposeLinePrice, which refuses the article before it looks
    // at the header. The two must change together.
    if (!(p.refusesStorageOnly && r.article.value("drt_art").toString() == QLatin1String("O"))) {
        db::RecordsetPtr h = db::Recordset::open(
            docs, QStringLiteral("select fac_cde, fac_sai, fac_dop from strfacent where fac_no = ?"), {documentNumber});
        r.headerFound = !h->eof();
        if (r.headerFound) {
            r.customer = h->textAt(0);
            r.sai = h->textAt(1);
            r.dop = h->textAt(2);
            QString sql = QStringLiteral("select clt_tar, clt_crem, clt_rempa from strclient where clt_cod = ?");
            // The profile may narrow the customers here. One left out counts as not found, and the
            // codes of the request then stand.
            sql += p.customersBelowCondition(" and");
            db::RecordsetPtr c = db::Recordset::open(zen, sql, {r.customer});
            r.customerFound = !c->eof();
            if (r.customerFound) {
                r.tar = c->value(0);
                r.crem = c->value(1);
                r.rempa = c->value(2);
            }
        }
    }
    // Keeps two cases apart: nullopt when there is no row, and a Null value when the row exists
    // but its column is empty. The special price depends on that difference.
    const auto first = [&zen](const QString& sql, const QVariantList& params) -> std::optional<QVariant> {
        db::RecordsetPtr rs = db::Recordset::open(zen, sql, params);
        if (rs->eof()) return std::nullopt;
        return rs->value(0);
    };
    PriceLookups look;
    look.specialPrice = [&](const QString& clt, const QString& ref, const QString& col) {
        return first(QStringLiteral("select tar_pvt from strtarspe where tar_clt = ? and tar_ref = ? and tar_col = ?"),
                     {clt, ref, col});
    };
    look.discount = [&](const QString& art, const QString& clt) {
        return first(QStringLiteral("select rem_rem from strparrem where rem_art = ? and rem_clt = ?"), {art, clt});
    };
    look.pautoDiscount = [&](const QString& art, const QString& clt) {
        return first(QStringLiteral("select rempa_rem from strparrempa where rempa_art = ? and rempa_clt = ?"), {art, clt});
    };
    look.selectTtc = selectTtc;
    return proposeLinePrice(p, r, look);
}

// ---------------------------------------------------------------- a stored line opened for change

OpenedLine openLineForChange(db::DatabasePtr docs, const QString& number, const QString& lg) {
    OpenedLine o;
    const std::optional<data::DocumentHeader> h = data::readDocumentHeader(*docs, number);
    if (!h) {
        o.outcome = LineOpening::DocumentGone;
        return o;
    }
    // Tested before the line is read, since a document posted to the accounts is no longer
    // changed.
    if (isTransferredMark(h->mark)) {
        o.outcome = LineOpening::Transferred;
        return o;
    }
    db::RecordsetPtr rs =
        db::Recordset::open(docs, QStringLiteral("select * from strfaclig where fac_no = ? and fac_lg = ?"), {number, lg});
    if (rs->eof()) {
        o.outcome = LineOpening::LineGone;
        return o;
    }
    o.line = data::lineOf(*rs);
    // Taken from the same open row as the line above, so both describe one state of the record.
    o.image = db::RowImage::of(*rs);
    return o;
}

QString boxText(double v) { return vb::Str(QVariant(v)); }
QString boxText(const vb::Money& m) { return vb::Str(QVariant(m.toDouble())); }

namespace {
// Only a null string counts as not stored; a stored empty text stays a value of its own.
std::optional<QString> ifStored(const QString& s) { return s.isNull() ? std::nullopt : std::optional<QString>(s); }
} // namespace

LineCard lineCardOf(const FacgesProfile& p, const data::DocumentLine& l) {
    LineCard c;
    c.art = l.article;
    c.cok = l.colour;
    c.fam = l.family;
    c.sfam = l.subFamily;
    c.ssfam = p.beverageLines ? l.subSubFamily : QString();
    c.lib = l.label;
    c.libs = l.label2;
    c.memo = l.memo;
    c.qtel = boxText(l.quantity);
    c.pa = boxText(l.purchasePrice);
    c.pv = boxText(l.netPrice);
    // Uses c.pv, so the net price must be set first. A line without a stored price shows its net
    // price where the profile says so, otherwise zero.
    c.px = p.salePriceWithoutNetPrice && !l.price ? c.pv : boxText(l.price.value_or(vb::Money()));
    c.remx = boxText(l.discount);
    c.ht = boxText(l.ht);
    c.tar = boxText(l.tariff);
    c.tva = l.vatCode;   // no code: the default rate
    c.cde = l.customer;
    c.cpta = l.account;
    c.rep = l.representative;
    if (p.outstandingStockOnLine) c.comm = l.commercial;
    c.ori = l.unitCode;
    c.bl = ifStored(l.note);
    c.nbre = ifStored(l.count);
    c.uni = ifStored(l.unit);
    c.dat = l.sortDate();
    c.cfm = l.customerFamily;
    c.csf = l.customerSubFamily;
    c.remf = boxText(l.lineDiscount);
    if (p.supplierReferenceOnLine) c.refedt = ifStored(l.printRef);
    c.refstk = l.stockRef;
    c.colstk = l.stockColour;
    if (p.beverageLines) {
        c.nc = boxText(l.cases);
        c.cu = boxText(l.unitContent);
        c.qc = boxText(l.packs);
        c.vo = boxText(l.alcoholStrength);
        c.va = boxText(l.volume);
        c.ap = boxText(l.pureAlcohol);
        c.emb = boxText(l.packages);
        c.pemb = boxText(l.packagePrice);
        c.gra = l.freeGoods;
        c.cnam = l.levyFlag;
        c.drt = boxText(l.duty);
        c.dl = boxText(l.dl);
        c.cl = boxText(l.cl);
        // The whole part of the number at the start of the count: "12.7" gives "12".
        c.accise = QString::number(qint64(vb::Fix(vb::Val(l.count))));
        // the deposit amount of the line as stored
        const double n = boxValue(c.emb);
        // The sign of the number of packages picks the box below. With a price of 2, three
        // packages put 6 into consig, while -3 put -6 into deconsig.
        const vb::Money amount = boxMoney(c.pemb) * n;
        (n > 0 ? c.consig : c.deconsig) = amount.toText();
        c.depositShown = n != 0;
        // Must follow the deposit amount, which is computed from the box that is cleared here.
        if (c.cok == QLatin1String("DEF")) c.emb = QStringLiteral("0");
    }
    if (p.pricesIncludeVat) {
        c.ttc = boxText(l.ttc);
        const double q = boxValue(c.qtel);
        // The unit price with VAT is derived from the line's total: 108 for a quantity of 2 gives
        // 54. A zero quantity gives 0 instead of a division by zero.
        c.uniTtc = q != 0 ? boxValue(c.ttc) / q : 0;
    }
    if (p.showsLignage) {
        c.joueur = boxText(l.player);
        c.ligne = boxText(l.lineRef);
    }
    return c;
}

OutstandingStock outstandingStockOf(db::Database& zendaro, const data::DocumentLine& l) {
    OutstandingStock s;
    // A null stock reference means that the line draws on its own article; an empty but stored one
    // is still used as the key.
    if (!l.stockRef.isNull()) {
        s.ref = l.stockRef;
        s.col = l.stockColour;
    } else {
        s.ref = l.article;
        s.col = l.colour;
    }
    // The recordset needs a shared pointer, so the database passed in must already be owned by
    // one.
    db::RecordsetPtr a = db::Recordset::open(zendaro.shared_from_this(),
                                             QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"),
                                             {s.ref, s.col});
    if (!a->eof()) {
        // The line's own quantity comes on top of the sum lineStockOf uses: 10 + 5 - 2 - 4 with a
        // quantity of 3 gives 12. When the article is not found, the figures keep their starting
        // values.
        s.stock = a->number("stk1_art") + a->number("stk2_art") - a->number("stk3_art") - a->number("enc_art") + l.quantity;
        s.minimum = a->number("mtk_art");
        s.weight = a->number("poid_art");
    }
    return s;
}

// "PRO", "DEF" and "GRA" mark how a line is priced and are no colours of an article, so its record
// is looked up under "000".
QString lineArticleColour(const QString& cok) {
    const bool priceColour = cok == QLatin1String("PRO") || cok == QLatin1String("DEF") || cok == QLatin1String("GRA");
    return priceColour ? QStringLiteral("000") : cok;
}

LineArticle readLineArticle(const FacgesProfile& p, db::DatabasePtr zendaro, db::DatabasePtr beverage,
                            const QString& ref, const QString& cok) {
    LineArticle r;
    // The beverage file may be absent; the out-of-stock flag then keeps its starting value.
    if (p.beverageLines && beverage)
        r.outOfStock = beverage->scalar(QStringLiteral("select count(*) from strrupture where rup_ref = ?"), {ref}).toInt() > 0;
    r.article = db::Recordset::open(zendaro, QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"),
                                    {ref, lineArticleColour(cok)});
    // The recordset is handed back even when it has no row, so a caller must look at the refusal
    // before reading the article.
    if (r.article->eof()) r.refusal = QStringLiteral("Article inconnu");
    else if (p.beverageLines && r.article->text("esa_art") == QLatin1String("SUPPRIME"))
        r.refusal = QStringLiteral("article supprimé");
    return r;
}

std::pair<QString, QString> storageKeyOf(const db::Recordset& article, const QString& ref, const QString& col) {
    const QString sref = article.text("ref_stk"), scol = article.text("col_stk");
    // One filled half is enough for the stored key to be taken whole, even with the other half
    // empty. lineStockOf is stricter and wants both.
    if (!sref.isEmpty() || !scol.isEmpty()) return {sref, scol};
    return {ref, col};
}

double depotStockOf(db::Database& zendaro, const QString& ref, const QString& col, const QString& depot) {
    const QVariant stk = zendaro.scalar(
        QStringLiteral("select dep_stk from strdepot where dep_ref = ? and dep_col = ? and dep_dep = ?"), {ref, col, depot});
    // A Null answer counts as no stock.
    return stk.isNull() ? 0 : stk.toDouble();
}

OutstandingStock lineStockOf(db::Database& zendaro, const db::Recordset& article) {
    OutstandingStock s;
    s.ref = article.text("ref_stk");
    s.col = article.text("col_stk");
    db::RecordsetPtr stored;
    if (!s.ref.isEmpty() && !s.col.isEmpty())
        stored = db::Recordset::open(zendaro.shared_from_this(),
                                     QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"), {s.ref, s.col});
    // Without a full storage key the article's own figures are used. When a key is given but its
    // article does not exist, the recordset is at its end and the figures keep their starting
    // values; they are not taken from the first article.
    const db::Recordset& st = stored ? *stored : article;
    if (!st.eof()) {
        s.stock = st.number("stk1_art") + st.number("stk2_art") - st.number("stk3_art") - st.number("enc_art");
        s.minimum = st.number("mtk_art");
        s.weight = st.number("poid_art");
    }
    return s;
}

} // namespace documents
