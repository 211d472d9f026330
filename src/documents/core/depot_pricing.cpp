// Pricing of the lines of a multi-depot delivery note made from an order.
#include "documents/core/depot_pricing.h"

#include "platform/vb/vb.h"

namespace documents {

LinePricing lineAmounts(const vb::Money& price, double discount, double quantity) {
    const vb::Money net = discount > 0 && price > vb::Money() ? price - price.percent(discount) : price;
    // The prices keep their decimals, as a price typed on a line does: the
    // line is sold at the price it shows, and the price times the quantity
    // is the amount, also when the line is changed later.
    LinePricing out;
    out.price = price;
    out.discount = vb::RoundHalfAway(vb::CCur(discount), 2).toDouble();
    out.net = net;
    out.amount = vb::RoundHalfAway(net * quantity, 2);
    return out;
}

namespace {

double number(const QVariant& v) { return v.isValid() && !v.isNull() ? vb::CDbl(v) : 0.0; }

} // namespace

CustomerPricing customerPricing(db::Database& d, const QString& zen, const QString& code) {
    CustomerPricing c;
    db::RecordsetPtr rs = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("select clt_tar, clt_crem, clt_rempa from %1.strclient where clt_cod = ?").arg(zen), {code});
    if (rs->eof()) return c;
    const auto set = [&](QString& box, int i) {
        if (!rs->value(i).isNull() && !rs->textAt(i).isEmpty()) box = rs->textAt(i);
    };
    set(c.tariff, 0);
    set(c.discountKey, 1);
    set(c.secondKey, 2);
    return c;
}

std::optional<LinePricing> repriceLine(db::Database& d, const QString& zen, const CustomerPricing& c, bool secondGrid,
                                       const data::DocumentLine& line) {
    db::RecordsetPtr article = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("select * from %1.strarticle where ref_art = ? and col_art = ?").arg(zen),
        {line.article.isNull() ? QStringLiteral("") : line.article, line.colour.isNull() ? QStringLiteral("") : line.colour});
    if (article->eof() || c.tariff == QLatin1String("0")) return std::nullopt;

    // The price of the customer's column; a column holding none keeps the
    // order's price. A column text that is not exactly 1 .. 20 names none.
    vb::Money price = line.price.value_or(vb::Money());
    for (int n = 1; n <= 20; ++n) {
        if (c.tariff != QString::number(n)) continue;
        const vb::Money column = vb::CCur(article->value(QStringLiteral("ta%1_eur").arg(n)));
        if (column != vb::Money()) price = column;
    }

    // The discount of one grid, 0 without a row.
    const auto text = [&](const char* f) {
        const QVariant v = article->value(QLatin1String(f));
        return v.isNull() ? QString() : v.toString();
    };
    double discount = 0;
    if (secondGrid && text("pau_art") == QLatin1String("O")) {
        const QString key = text("rempa_art").isEmpty() ? QStringLiteral("00") : text("rempa_art");
        discount = number(d.scalar(
            QStringLiteral("select rempa_rem from %1.strparrempa where rempa_art = ? and rempa_clt = ?").arg(zen),
            {key, c.secondKey}));
    } else {
        const QString key = text("rem_art").isEmpty() ? QStringLiteral("0") : text("rem_art");
        discount = number(d.scalar(
            QStringLiteral("select rem_rem from %1.strparrem where rem_art = ? and rem_clt = ?").arg(zen),
            {key, c.discountKey}));
    }
    return lineAmounts(price, discount, line.quantity);
}

} // namespace documents
