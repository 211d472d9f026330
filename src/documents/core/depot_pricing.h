#pragma once
// Pricing of the lines of a multi-depot order turned into a delivery note
// (VK_trscde): each article line is priced again from the article's price in
// the customer's tariff column and from the customer's discount for that
// article, taken from one of the two discount grids (strparrem, or
// strparrempa for the articles marked pau_art "O" in the multi-depot edition).
// Amounts are before tax.
#include "data/documents.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <optional>

namespace documents {

// What the customer brings to the pricing; "0" where the customer is unknown
// or the field empty.
struct CustomerPricing {
    QString tariff = QStringLiteral("0");        // clt_tar: "1" .. "20"
    QString discountKey = QStringLiteral("0");   // clt_crem, key of strparrem
    QString secondKey = QStringLiteral("0");     // clt_rempa, key of strparrempa
};

// The four priced values of a line, as the line stores them: the prices to
// the ten-thousandth of the money, the discount and the amount to the cent.
struct LinePricing {
    vb::Money price;     // fac_px
    double discount = 0; // fac_remx
    vb::Money net;       // fac_pv
    vb::Money amount;    // fac_ht
    friend bool operator==(const LinePricing&, const LinePricing&) = default;
};

// Net price = price − price × discount / 100 (no discount on a price or rate
// that is not above 0), amount = quantity × the net price rounded to the cent,
// the discount rounded to two decimals; the prices keep their decimals, so
// that the net price times the quantity is the amount.
LinePricing lineAmounts(const vb::Money& price, double discount, double quantity);

// The customer's pricing fields of the customer `code` (strclient of the
// schema `zen` on `d`).
CustomerPricing customerPricing(db::Database& d, const QString& zen, const QString& code);

// The line priced again; nothing when it is not (article not found, no
// tariff column): it then keeps the order's price, discount and amounts.
// A tariff column holding no price keeps the order's price, and the discount
// still applies. `secondGrid`: articles marked pau_art "O" take strparrempa.
std::optional<LinePricing> repriceLine(db::Database& d, const QString& zen, const CustomerPricing& c, bool secondGrid,
                                       const data::DocumentLine& line);

} // namespace documents
