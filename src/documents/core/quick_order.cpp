/*
 * Turns the quantities entered on a customer's standard order into a numbered document, and prints
 * an order sheet from the result. createQuickOrderDocument drives the work in one transaction: it
 * reads the customer and the lines with a quantity, has priceLine price them all, and only then
 * takes a number, writes header and lines, adds the stock exits and empties the ordered
 * quantities. A refusal travels back as a text, an empty one meaning success, and returns before
 * the commit. The sheet is printed from the QuickOrderDocument handed back, without reading the
 * database again.
 */
#include "documents/core/quick_order.h"
#include "data/document_states.h"

#include "data/documents.h"
#include "data/letterhead.h"
#include "data/textforms.h"
#include "data/writesession.h"
#include "documents/core/doc_header.h"
#include "documents/core/doc_numbers.h"
#include "documents/core/standard_orders.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "stock/counters.h"

#include <cmath>

namespace documents {

// ---------------------------------------------------------------- due date

std::optional<QuickOrderTerms> quickOrderTerms(db::Database& zendaro, const QString& code) {
    // Where a payment code has several rows, the lowest rowid decides. No row gives nullopt, for
    // which quickOrderDueDate returns the start date itself.
    db::Cursor c(zendaro.shared_from_this(),
                 QStringLiteral("select a, b, c from strparrgt where cde_rglt = ? order by rowid limit 1"), {code});
    if (!c.next()) return std::nullopt;
    // an empty field counts as 0
    return QuickOrderTerms{c.number("a"), c.number("b"), c.number("c")};
}

namespace {

// The month must already lie within 1 to 12, as an invalid QDate reports 0 days; callers therefore
// run carryMonths first.
int daysIn(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

// Brings a month past December back into range: month 14 of 2024 becomes month 2 of 2025.
void carryMonths(int& m, int& y) {
    while (m > 12) {
        m -= 12;
        ++y;
    }
}

} // namespace

// The terms apply in a fixed order: b months, then the end of the month when a is 1, then the day
// of the month c. From 15/01/2023 with b = 1, a = 1 and c = 10, the date goes to 15/02, to 28/02
// and, as 28 is past 10, to 10/03/2023. With the last two steps swapped, the end of the month
// would overwrite the chosen day.
QDate quickOrderDueDate(const QDate& start, const std::optional<QuickOrderTerms>& terms) {
    if (!terms || !start.isValid()) return start;
    int d = start.day(), m = start.month(), y = start.year();
    // A negative b counts as 0, so months only move forward, the one direction carryMonths
    // handles.
    const double whole = std::floor(terms->b < 0 ? 0 : terms->b);
    m += int(whole);
    carryMonths(m, y);
    // Any fraction, not just a half, adds fifteen days, and days beyond the month run into the
    // next: 20/01/2023 with 1.5 becomes day 35 of February, then 7 March. After the subtraction at
    // most 18 is left (46 less 28), which fits every month.
    if (terms->b - whole > 0) {
        d += 15;
        if (d > daysIn(m, y)) {
            d -= daysIn(m, y);
            ++m;
            carryMonths(m, y);
        }
    } else if (d > daysIn(m, y)) {
        // Without a fraction the day is cut to the month's length instead of running over:
        // 31/01/2023 plus one month is 28/02/2023.
        d = daysIn(m, y);
    }
    if (terms->a == 1) d = daysIn(m, y);
    const int c = int(terms->c);
    if (c > 0) {
        // A day already past c waits for c in the next month; one on or before it moves to c in
        // this month. The cut to the month's length makes c = 31 mean the last day.
        if (d > c) {
            ++m;
            carryMonths(m, y);
        }
        d = std::min(c, daysIn(m, y));
    }
    return QDate(y, m, d);
}

// ---------------------------------------------------------------- customer and article

std::optional<QuickOrderCustomer> readQuickOrderCustomer(db::Database& zendaro, const QString& code) {
    db::Cursor c(zendaro.shared_from_this(), QStringLiteral("select * from strclient where clt_cod = ?"), {code});
    if (!c.next()) return std::nullopt;
    QuickOrderCustomer q;
    // A null field leaves the member at its default in QuickOrderCustomer.
    const auto take = [&](QString& to, const char* field) {
        if (!c.isNull(field)) to = c.text(field);
    };
    q.code = c.text("clt_cod");
    take(q.contact, "clt_int");
    take(q.name, "clt_nom");
    take(q.representative, "clt_rep");
    take(q.nic, "clt_nic");
    take(q.payment, "clt_rglt");
    take(q.family, "clt_cdf");
    take(q.subFamily, "clt_cdsf");
    take(q.discountCode, "clt_crem");
    take(q.tariff, "clt_tar");
    take(q.exportFlag, "clt_exp");
    take(q.depositFlag, "clt_csg");
    take(q.surchargeFlag, "clt_ffac");
    take(q.ad1c, "clt_ad1");
    take(q.ad2c, "clt_ad2");
    take(q.ad3c, "clt_ad3");
    take(q.cpc, "clt_cp");
    take(q.vilc, "clt_vil");
    take(q.ad1, "clt_adf1");
    take(q.ad2, "clt_adf2");
    take(q.ad3, "clt_adf3");
    take(q.cp, "clt_cpf");
    take(q.vil, "clt_vilf");
    take(q.liv1, "clt_adl1");
    take(q.liv2, "clt_adl2");
    take(q.liv3, "clt_adl3");
    take(q.lcp, "clt_cpl");
    take(q.lvil, "clt_vill");
    // The clt_adf address gives way to the clt_ad one only when all five fields are empty. A
    // single filled field keeps the whole block, so that no address is pieced together from two.
    if (q.ad1.isEmpty() && q.ad2.isEmpty() && q.ad3.isEmpty() && q.cp.isEmpty() && q.vil.isEmpty()) {
        q.ad1 = q.ad1c;
        q.ad2 = q.ad2c;
        q.ad3 = q.ad3c;
        q.cp = q.cpc;
        q.vil = q.vilc;
    }
    return q;
}

std::optional<QuickOrderArticle> readQuickOrderArticle(db::Database& zendaro, const QString& ref, const QString& colour) {
    db::Cursor c(zendaro.shared_from_this(),
                 QStringLiteral("select * from strarticle where ref_art = ? and col_art = ? order by rowid limit 1"),
                 {ref, colour});
    if (!c.next()) return std::nullopt;
    QuickOrderArticle a;
    a.family = c.text("fam_art");
    a.subFamily = c.text("sfam_art");
    a.label = c.text("lib_art");
    a.unit = c.text("uni_art");
    a.discountCode = c.text("rem_art");
    a.vat = c.text("tva_art");
    a.account = c.text("cpt_art");
    a.exportAccount = c.text("cpte_art");
    a.depositFlag = c.text("fac_art");
    a.duty = c.text("drt_art");
    a.contribution = c.text("tax_art");
    // The purchase price and the tariffs stay variants because priceLine refuses an empty one,
    // which a plain number would turn into 0.
    a.purchase = c.value("pri_eur");
    // Columns ta1_eur to ta20_eur land at indexes 0 to 19, hence the minus one where priceLine
    // picks a price.
    for (int i = 0; i < 20; ++i) a.tariffs[size_t(i)] = c.value(QStringLiteral("ta%1_eur").arg(i + 1));
    a.ta11 = c.number("ta11_art");
    a.ta12 = c.number("ta12_art");
    a.ta13 = c.number("ta13_art");
    a.ta14 = c.number("ta14_art");
    a.ta15 = c.number("ta15_art");
    a.ta16 = c.number("ta16_art");
    return a;
}

// ---------------------------------------------------------------- pricing

namespace {

// A value taken to `decimals` decimals as Format rounds (halves away from 0).
double roundedTo(double v, int decimals) { return vb::Money::fromDouble(v).roundHalfAway(decimals).toDouble(); }
// Halves go away from zero here, unlike the half-even rounding of the hectolitre rebates.
vb::Money moneyTo(const vb::Money& v, int decimals) { return v.roundHalfAway(decimals); }

} // namespace

// DEF and GRA lines share the article row and the stock counter of colour "000". The special price
// is still looked up under the line's own code.
QString pricingColour(const QString& kind) {
    return kind == QLatin1String("DEF") || kind == QLatin1String("GRA") ? QStringLiteral("000") : kind;
}

// priceLine takes a case order to a whole number, so 2.5 cases would be priced as 3; this refusal
// tells the user beforehand. An unknown article passes here and is left to priceLine.
QString quickOrderQuantityRefusal(const std::optional<QuickOrderArticle>& article, const QString& kind, double ordered) {
    // Text and defective lines carry the quantity as typed (priceLine).
    if (!article || kind == QLatin1String("TXT") || kind == QLatin1String("DEF") || ordered == std::floor(ordered))
        return QString();
    if (article->unit == QLatin1String("A")) return QString();   // sold by the unit: any quantity
    return QStringLiteral("La quantité « %1 » : cet article se vend à la caisse, tapez un nombre entier de caisses.")
        .arg(vb::Format(ordered, QStringLiteral("0.###")));
}

// " 3 " gives 3, while "0", "21" or a letter gives nullopt. The range matches the twenty tariffs,
// so an index taken from it stays inside the array.
std::optional<int> tariffColumn(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 20) return std::nullopt;
    return n;
}

// Fills out for one line and returns the refusal, empty when the line is accepted. On a refusal
// out holds only what was set up to that point and must not be written. The price is the special
// one if passed, otherwise that of the customer's tariff column, less the discount rate.
QString priceLine(PricedLine& out, const QString& ref, const QString& kind, double ordered,
                  const std::optional<QuickOrderArticle>& article, const QuickOrderCustomer& customer,
                  const std::optional<QVariant>& special, const std::optional<QVariant>& discount) {
    out = PricedLine{};
    const bool text = kind == QLatin1String("TXT"), defective = kind == QLatin1String("DEF");
    if (!article) {
        // a text line needs no article; any other line does
        if (text) {
            out.quantity = ordered;
            return QString();
        }
        return QStringLiteral("Attention référence inconnue : ") + ref;
    }
    const QuickOrderArticle& a = *article;
    out.family = a.family;
    out.subFamily = a.subFamily;
    out.label = a.label;
    // A blank unit keeps PricedLine's default code, and the choice between unit and case below
    // rests on that result, not on the article's field.
    if (!a.unit.trimmed().isEmpty()) out.unitCode = a.unit;
    if (text || defective) {
        // they carry the ordered quantity and nothing priced
        out.purchase = vb::Money::fromVariant(a.purchase);
        out.quantity = ordered;
        return QString();
    }
    const QString article_ = QStringLiteral("l'article ") + ref;
    if (a.purchase.isNull()) return QStringLiteral("Le prix d'achat de %1 n'est pas renseigné.").arg(article_);
    out.purchase = vb::Money::fromVariant(a.purchase);
    // A special price is final: the customer's tariff column is not even checked and no discount
    // applies.
    if (special) {
        out.gross = moneyTo(vb::Money::fromVariant(*special), 3);
    } else {
        const std::optional<int> column = tariffColumn(customer.tariff);
        if (customer.tariff.trimmed().isEmpty())
            return QStringLiteral("Le client %1 n'a pas de colonne de tarif : renseignez-la sur sa fiche.").arg(customer.code);
        if (!column)
            return QStringLiteral("La colonne de tarif « %1 » du client %2 n'est pas une colonne de 1 à 20.")
                .arg(customer.tariff.trimmed(), customer.code);
        const QVariant& price = a.tariffs[size_t(*column - 1)];
        if (price.isNull())
            return QStringLiteral("Le tarif %1 de %2 n'est pas renseigné.").arg(*column).arg(article_);
        out.gross = vb::Money::fromVariant(price);
        if (discount) {
            // No rate row at all means no discount, but a row with an empty rate is refused; read
            // as 0, the two could not be told apart.
            if (discount->isNull()) return QStringLiteral("Le taux de remise de %1 n'est pas renseigné.").arg(article_);
            out.discount = discount->toDouble();
        }
    }
    // Any flag other than "N", an empty one included, takes VAT code 0, and the export account
    // when the article has one.
    if (customer.exportFlag != QLatin1String("N")) {
        out.vat = QStringLiteral("0");
        if (!a.exportAccount.isEmpty()) out.account = a.exportAccount;
    } else {
        if (!a.vat.isEmpty()) out.vat = a.vat;
        if (!a.account.isEmpty()) out.account = a.account;
    }
    out.depositFlag = a.depositFlag;
    // The line stores the duty code as a number: a card holding a letter
    // ("N") is named with the field to correct, not read as 0.
    if (!readNumberBox(a.duty, NumberBox{QStringLiteral("Le code droit"), NumberKind::Amount}).accepted())
        return storedArticleValueRefusal(ref, a.duty, QStringLiteral("Code droit (DRM - ETAT 161)"), QStringLiteral("drt_art"));
    out.duty = a.duty;
    out.contribution = a.contribution;
    const bool byUnit = out.unitCode == QLatin1String("A");
    out.cu = byUnit ? a.ta11 : a.ta12;
    out.vo = a.ta13;
    out.dl = a.ta14;
    out.cl = a.ta15;
    out.packagePrice = vb::Money::fromDouble(a.ta16);
    out.gra = kind == QLatin1String("GRA") ? QStringLiteral("O") : QStringLiteral("N");

    vb::Money depositValue;
    // By the unit, the quantity stays as typed and only units is rounded. Three units with a cu of
    // 0.75 give a volume of 2.25, and a vo of 12 then gives an alcohol figure of 27.
    if (byUnit) {
        out.units = roundedTo(ordered, 0);
        out.quantity = ordered;
        out.volume = roundedTo(out.cu * out.units, 2);
        out.alcohol = roundedTo(out.vo * out.volume, 3);
    } else {
        // By the case, the order counts cases: 2 cases with a cu of 6 give 12 units, and these 12
        // are the quantity priced and taken from stock.
        out.cases = roundedTo(ordered, 0);
        out.units = roundedTo(out.cu * out.cases, 0);
        out.quantity = out.units;
        // Packages are counted only when both sides agree, the customer with "O" and the article
        // with "OUI"; the two flags are spelled differently.
        if (customer.depositFlag == QLatin1String("O") && out.depositFlag == QLatin1String("OUI")) {
            out.packages = out.cases;
            depositValue = out.packagePrice * out.packages;
        }
    }
    const vb::Money p = out.gross;
    // The deposit value serves this test only and is not added to ht; the deposit itself travels
    // as packages and packagePrice.
    if (p == vb::Money() && depositValue == vb::Money()) {
        out.gross = moneyTo(p, 2);
    } else if (p != vb::Money() && out.quantity != 0) {
        const double q = out.quantity;
        out.quantity = roundedTo(q, 3);
        // The amount uses the net price before its rounding: 1.235 less 10 % is 1.1115, so 100
        // units come to 111.15, where the stored net of 1.112 would give 111.20. A negative price
        // takes no discount.
        const vb::Money net = out.discount > 0 && p > vb::Money() ? p - p * out.discount / 100.0 : p;
        out.ht = moneyTo(net * q, 2);
        out.discount = roundedTo(out.discount, 2);
        out.net = moneyTo(net, 3);
    }
    out.stockExit = out.quantity != 0;
    return QString();
}

// ---------------------------------------------------------------- document

namespace {

// A standard-order line held in memory, so that pricing, writing and clearing work from the same
// values; lg later finds its row again for the clearing.
struct SourceLine {
    QString lg, art, cok, lib, bl, memo, refstk, colstk, dat;
    double quantity = 0;
};

QString orEmpty(const QString& s) { return s.isNull() ? QString("") : s; }

// The standard order's lines that carry a quantity, in line order.
std::vector<SourceLine> readStandardOrderQuantities(const data::WriteSession& s, const QString& customerCode) {
    // The customer code serves as the standard order's fac_no. Lines that clearStandardOrderLine
    // has set to 0 fall outside the query, so they are not ordered a second time.
    std::vector<SourceLine> sources;
    db::Cursor c(s.database(),
                 QStringLiteral("select * from typecde.strtyplig where fac_no = ? and fac_lg <> '000' and fac_qtel > 0 "
                                "order by fac_lg"),
                 {customerCode});
    while (c.next())
        sources.push_back({c.text("fac_lg"), c.text("fac_art"), c.text("fac_cok"), c.text("fac_lib"),
                           orEmpty(c.text("fac_bl")), c.isNull("fac_memo") ? QString() : c.text("fac_memo"),
                           orEmpty(c.text("fac_refstk")), orEmpty(c.text("fac_colstk")), c.text("fac_dat"),
                           c.number("fac_qtel")});
    return sources;
}

// Prices every line before anything is written; the refusal of the first
// line that cannot be priced ("" when all are).
QString priceStandardOrderLines(const data::WriteSession& s, db::Database& d, const QString& customerCode,
                                const QuickOrderCustomer& customer, const std::vector<SourceLine>& sources,
                                std::vector<PricedLine>& priced) {
    // priced runs parallel to sources: entry i belongs to line i, and the writing loop relies on
    // it.
    priced.assign(sources.size(), PricedLine{});
    for (size_t i = 0; i < sources.size(); ++i) {
        const SourceLine& l = sources[i];
        const std::optional<QuickOrderArticle> article = readQuickOrderArticle(d, l.art, pricingColour(l.cok));
        std::optional<QVariant> special, discount;
        // priceLine ignores both values for text and defective lines, so nothing is looked up for
        // them. For the others a rate is sought only when there is no special price row.
        if (article && l.cok != QLatin1String("TXT") && l.cok != QLatin1String("DEF")) {
            db::Cursor sp(s.database(),
                          QStringLiteral("select tar_pvt from zendaro.strtarspe where tar_clt = ? and tar_ref = ? and "
                                         "tar_col = ? order by rowid limit 1"),
                          {customerCode, l.art, l.cok});
            if (sp.next()) {
                special = sp.value("tar_pvt");
            } else {
                // An article without a discount code is looked up under "0", so a rate can exist
                // for that case too.
                const QString code = article->discountCode.isEmpty() ? QStringLiteral("0") : article->discountCode;
                db::Cursor rem(s.database(),
                               QStringLiteral("select rem_rem from zendaro.strparrem where rem_art = ? and rem_clt = ? "
                                              "order by rowid limit 1"),
                               {code, customer.discountCode});
                if (rem.next()) discount = rem.value("rem_rem");
            }
        }
        const QString refusal = priceLine(priced[i], l.art, l.cok, l.quantity, article, customer, special, discount);
        if (!refusal.isEmpty()) return refusal;
    }
    return QString();
}

// The header of the new order (its number is given when it is written).
data::DocumentHeader quickOrderHeader(const QuickOrderCustomer& customer, const vb::Money& surcharge,
                                      const QDate& today, const QDate& due) {
    // The ad1 to vil fields go to the document's address and those ending in c to its billing
    // address; both are the same when readQuickOrderCustomer fell back on the latter.
    data::DocumentHeader h;
    h.customer = customer.code;
    h.contact = customer.contact;
    h.name = customer.name;
    h.address1 = customer.ad1;
    h.address2 = customer.ad2;
    h.address3 = customer.ad3;
    h.postcode = customer.cp;
    h.town = customer.vil;
    h.delivery1 = customer.liv1;
    h.delivery2 = customer.liv2;
    h.delivery3 = customer.liv3;
    h.delivery4 = customer.lcp + customer.lvil;
    h.billing1 = customer.ad1c;
    h.billing2 = customer.ad2c;
    h.billing3 = customer.ad3c;
    h.billingPostcode = customer.cpc;
    h.billingTown = customer.vilc;
    h.representative = customer.representative;
    h.supplier = QString("");
    h.notes = QString("");
    h.orderDate = today;
    h.date = today;
    h.dueDate = due;
    h.currency = QStringLiteral("EUR");
    h.rate = 655957;
    h.nic = customer.nic;
    h.payment = customer.payment;
    h.surcharge = surcharge;
    h.carriagePaid = QStringLiteral("N");
    h.mark = data::stateLetter(data::DocumentState::Open);
    h.secondMark = QStringLiteral("N");
    h.vatExemption = customer.exportFlag == QLatin1String("O") ? QStringLiteral("E") : QString("");
    h.deliveryNoteNumber = QStringLiteral("0");
    h.ch = QStringLiteral("0");
    return h;
}

// Line `index` (from 0) of the new order, from its standard-order line and
// its pricing.
data::DocumentLine quickOrderLine(const QString& number, size_t index, const SourceLine& src, const PricedLine& p,
                                  const QuickOrderCustomer& customer, const QDate& today) {
    data::DocumentLine l;
    l.number = number;
    // Lines are numbered 2, 4, 6 and so on, which leaves a number free between neighbours; 0
    // belongs to the line written with the header.
    l.line = data::line3(int(index + 1) * 2);
    l.article = src.art;
    l.colour = src.cok;
    l.family = p.family;
    l.subFamily = p.subFamily;
    // a text line without an article row keeps its own first words
    l.label = !p.label.isEmpty() ? p.label : src.cok == QLatin1String("TXT") ? src.lib : QString("");
    l.label2 = QString("");
    l.quantity = p.quantity;
    l.purchasePrice = p.purchase;
    l.price = p.gross;
    l.discount = p.discount;
    l.netPrice = p.net;
    l.ht = p.ht;
    // Special, text and defective lines are accepted without a look at the tariff column, so it
    // may be unusable here and is then stored as 0.
    l.tariff = vb::Money::fromDouble(tariffColumn(customer.tariff).value_or(0));
    l.vatCode = p.vat;
    l.customer = customer.code;
    l.account = p.account;
    l.representative = customer.representative;
    l.unitCode = p.unitCode;
    l.note = src.bl;
    // unit receives the deposit flag; the code that tells unit from case goes into unitCode.
    l.unit = p.depositFlag;
    // the line is sold on the document's day, not on the day of the
    // standard order's last purchase
    l.date = today;
    l.customerFamily = customer.family;
    l.customerSubFamily = customer.subFamily;
    l.lineDiscount = 0;
    l.count = QString("");
    l.memo = src.memo;
    l.cases = p.cases;
    l.unitContent = p.cu;
    l.packs = p.units;
    l.alcoholStrength = p.vo;
    l.volume = p.volume;
    l.pureAlcohol = p.alcohol;
    l.packages = p.packages;
    l.packagePrice = p.packagePrice;
    l.freeGoods = p.gra;
    l.levyFlag = p.contribution;
    // On a priced line priceLine has already refused a duty code that is not a number, so Val does
    // not turn a letter into 0 here.
    l.duty = vb::Money::fromDouble(vb::Val(p.duty));
    l.dl = p.dl;
    l.cl = p.cl;
    l.stockRef = src.refstk;
    l.stockColour = src.colstk;
    return l;
}

// The standard-order line once ordered: a text line goes, any other keeps
// its row with no quantity left, the day and the price it was sold at.
void clearStandardOrderLine(db::Database& d, const QString& customerCode, const SourceLine& src, const PricedLine& p,
                            const QDate& today) {
    // The row is found by the customer code and its line number. The day is stored twice, in
    // sortable form and as text, and the two must change together.
    if (src.cok == QLatin1String("TXT"))
        d.execute(QStringLiteral("delete from typecde.strtyplig where fac_no = ? and fac_lg = ?"), {customerCode, src.lg});
    else
        d.execute(QStringLiteral("update typecde.strtyplig set fac_qtel = 0, fac_dat = ?, fac_datf = ?, fac_pv = ? "
                                 "where fac_no = ? and fac_lg = ?"),
                  {data::sortableDate(today), data::dateText(today), p.net.toVariant(), customerCode, src.lg});
}

} // namespace

QuickOrderOutcome createQuickOrderDocument(const QString& dataFolder, const QString& documentFile,
                                           const QString& customerCode, const QDate& today) {
    data::WriteSession s(dataFolder, documentFile);
    s.attach(QStringLiteral("zendaro.mdb")).attach(QStringLiteral("typecde.mdb"));
    db::Database& d = *s;
    // The transaction opens before the first read, so that the quantities priced are the ones
    // cleared at the end.
    db::Transaction tx(d);

    // Everything is read and checked before the first write.
    const std::optional<QuickOrderCustomer> customer = readQuickOrderCustomer(d, customerCode);
    if (!customer) return {std::nullopt, QStringLiteral("ce code client n'existe pas")};
    // Only the flag "N" waives the surcharge; any other value, an empty one too, takes the amount
    // of parameter row 6.
    const QVariant surchargeRow = d.scalar(QStringLiteral("select par1_max from zendaro.strparfac where par1_cde = '6'"));
    const vb::Money surcharge =
        customer->surchargeFlag == QLatin1String("N") ? vb::Money() : vb::Money::fromVariant(surchargeRow);

    const std::vector<SourceLine> sources = readStandardOrderQuantities(s, customerCode);
    if (sources.empty()) return {std::nullopt, QStringLiteral("Aucune quantité n'a été renseignée")};
    if (int(sources.size()) > kStandardOrderMaxLines)
        return {std::nullopt, QStringLiteral("Une commande rapide ne peut pas dépasser %1 lignes.").arg(kStandardOrderMaxLines)};

    std::vector<PricedLine> priced;
    const QString refusal = priceStandardOrderLines(s, d, customerCode, *customer, sources, priced);
    if (!refusal.isEmpty()) return {std::nullopt, refusal};

    // The header, its line "000", then the lines, under the next number of
    // the whole file taken inside this transaction.
    const QDate due = quickOrderDueDate(today, quickOrderTerms(d, customer->payment));
    data::DocumentHeader h = quickOrderHeader(*customer, surcharge, today, due);

    QuickOrderDocument doc;
    doc.seller = data::CompanyIdentity::read(d).name;
    doc.name = customer->name;
    doc.ad1c = customer->ad1c;
    doc.ad2c = customer->ad2c;
    doc.ad3c = customer->ad3c;
    doc.cpc = customer->cpc;
    doc.vilc = customer->vilc;

    const db::NumberSeries series{QStringLiteral("strfacent"), QStringLiteral("fac_no"), QString(), QString(),
                                  [](const QString& highest) { return numberAfter(highest); }};
    // The number is known only inside the callback, so the header and its line "000" are written
    // there, in the same step that takes the number. The lines that follow use the number it
    // returns.
    const std::optional<QString> number = db::takeNextNumber(d, series, [&](const QString& no) {
        h.number = no;
        data::writeDocumentHeader(d, h, QStringLiteral("main"), {}, data::RowWrite::Add);
        data::DocumentLine zero;
        zero.number = no;
        zero.line = QStringLiteral("000");
        zero.customer = customer->code;
        zero.date = today;
        data::writeDocumentLine(d, zero, QStringLiteral("main"),
                                {QStringLiteral("fac_no"), QStringLiteral("fac_lg"), QStringLiteral("fac_cde"),
                                 QStringLiteral("fac_dat")},
                                data::RowWrite::Add);
    });
    if (!number) return {std::nullopt, kSeriesFullText};
    doc.number = *number;

    for (size_t i = 0; i < sources.size(); ++i) {
        const SourceLine& src = sources[i];
        const PricedLine& p = priced[i];
        data::writeDocumentLine(d, quickOrderLine(doc.number, i, src, p, *customer, today), QStringLiteral("main"), {},
                                data::RowWrite::Add);

        // Text and defective lines leave the stock counter alone. GRA lines do count, on colour
        // "000" like the article row they were priced from.
        const bool counted = src.cok != QLatin1String("TXT") && src.cok != QLatin1String("DEF");
        if (counted && p.stockExit)
            stock::addToArticleCounter(d, {src.art, pricingColour(src.cok)}, stock::Counter::Exits, p.quantity,
                                       QStringLiteral("zendaro"));
        clearStandardOrderLine(d, customerCode, src, p, today);

        // The sheet shows the standard order's own label, not the article's label written to the
        // document line.
        doc.lines.push_back({src.art, src.cok, src.lib, src.memo, p.cases, p.cu, p.units});
    }
    // The document, the stock exits and the emptied standard order are committed together, and doc
    // is handed back only afterwards.
    tx.commit();
    return {std::move(doc), QString()};
}

// ---------------------------------------------------------------- order sheet

namespace {

// Tested before the step of 250 to the next line, so the last line of a page can stand at 15050,
// still above the foot at 15300.
constexpr double kSheetBottom = 14800;

void sheetFoot(print::PrintSurface& p) {
    p.setFontSize(9);
    p.printAt(5600, 15300, QStringLiteral("Page : ") + QString::number(p.page()));
}

// y is handed back at 3800, so the caller's first line prints at 4050, under the heading box that
// ends at 3900. On later pages the foot has to come before newPage, while the page being left is
// still the current one.
void sheetHeader(print::PrintSurface& p, const QuickOrderDocument& d, const QDate& today, double& y, bool first) {
    if (!first) {
        sheetFoot(p);
        p.newPage();
    }
    y = 500;
    p.setFont(QStringLiteral("Arial Narrow"), 11, true);
    if (!d.seller.isEmpty()) p.printAt(600, 500, d.seller);
    p.setFontUnderline(true);
    p.printAt(600, 1700, QStringLiteral("Commande de :"));
    p.printAt(50, 2100, QStringLiteral("le : ") + data::dateText(today));
    p.setFontUnderline(false);
    // The five texts stand 300 apart, from 800 to 2000; the town then shares the height of the
    // postcode, further to the right.
    const QString block[] = {d.name.trimmed(), d.ad1c, d.ad2c, d.ad3c, d.cpc};
    for (const QString& t : block) {
        y += 300;
        p.printAt(3000, y, t);
    }
    p.printAt(4000, y, d.vilc);
    y += 400;
    p.setForeColor(Qt::black);
    p.setFontSize(10);
    p.setDrawWidth(6);
    p.box(10, 3200, 6700, 3900);
    for (double x : {10.0, 800.0, 4900.0, 5350.0, 6100.0, 6700.0}) p.line(x, 3200, x, 15000);
    p.setFontSize(9);
    p.printAt(100, 3300, QStringLiteral("Code"));
    p.printAt(4920, 3300, QStringLiteral(" Nb"));
    p.printAt(5500, 3300, QStringLiteral("Conten."));
    p.printAt(6150, 3300, QStringLiteral("Qté"));
    p.printAt(100, 3500, QStringLiteral("Article"));
    p.printAt(1000, 3500, QStringLiteral("DESIGNATION"));
    // a smaller size keeps the heading inside its narrow column
    p.setFontSize(8);
    p.printAt(4915, 3500, QStringLiteral("Caisse"));
    p.setFontSize(9);
    p.printAt(5500, 3500, QStringLiteral("Unitaire"));
    p.printAt(6150, 3500, QStringLiteral("Cols"));
    y = 3800;
}

} // namespace

int printOrderSheet(print::PrintSurface& p, const QuickOrderDocument& d, const QDate& today) {
    p.setOrientation(QPageLayout::Portrait);
    // Starts past the bottom so that the first call of room prints a header, while first keeps
    // that header from closing a page not yet begun. A document without lines prints nothing.
    double y = 99000;
    bool first = true;
    const auto room = [&] {
        if (y > kSheetBottom) {
            sheetHeader(p, d, today, y, first);
            first = false;
        }
    };
    for (const SheetLine& l : d.lines) {
        room();
        p.setFontUnderline(false);
        y += 250;
        if (l.cok == QLatin1String("TXT")) {
            QString text = l.memo;
            // The pair is replaced before the lone \r; the other way round, each \r\n would count
            // as two line breaks.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QStringList pieces = text.split(QLatin1Char('\n'));
            for (int i = 0; i < pieces.size(); ++i) {
                // The first piece uses the step already made for the line. Each further one tests
                // the page again, so a long memo can go on under a new header.
                if (i > 0) {
                    room();
                    y += 250;
                }
                p.printAt(1000, y, pieces[i]);
            }
        } else if (l.art != QLatin1String("TX")) {
            // An article "TX" prints nothing but keeps its height, as the step was made above.
            // Zero figures are left blank.
            p.printAt(20, y, l.art);
            p.printAt(1000, y, l.label.left(30));
            if (l.cases != 0) p.printRight(5300, y, vb::Format(l.cases, QStringLiteral("##0")));
            if (l.perCase != 0) p.printRight(5900, y, vb::Format(l.perCase, QStringLiteral("#0.00")));
            if (l.units != 0) p.printRight(6600, y, vb::Format(l.units, QStringLiteral("####0")));
        }
    }
    // Foot of the last page; sheetHeader printed the earlier ones on leaving each page.
    if (!first) sheetFoot(p);
    return p.page();
}

} // namespace documents
