#pragma once
// Hectolitre rebates ("D4") of the beverage edition: an amount per
// hectolitre granted to a customer on an article family and sub-family
// (strd4 of d4.mdb), and their computation over a month, quarter, half-year
// or year into the work table strstat of d4.mdb, customer by customer.
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QString>
#include <optional>
#include <vector>

namespace documents {

// The period kinds of the screen's options: (0) monthly, (1) quarterly,
// (2) half-yearly, (3) annual, (4) every concerned customer.
enum class D4Kind { Monthly = 0, Quarterly = 1, HalfYearly = 2, Annual = 3, Any = 4 };
// The customers' letter of a kind ("M", "T", "S", "A"; "" for Any).
QString d4Letter(D4Kind k);
// Caption of the computation panel for a kind.
QString d4PanelCaption(D4Kind k);

struct D4Period {
    QString end;       // "mm/yyyy", the last month of the period
    QString refusal;   // "" when the start month is allowed for the kind
};
// The period of a start month typed "mm/yyyy" ("__/____" when empty).
D4Period d4Period(D4Kind k, const QString& start, const QString& endAsTyped = QString());
// The bounds of the invoice line dates: "yyyymm01" and "yyyymm31".
QString d4From(const QString& start);
QString d4To(const QString& end);

// Hectolitres of a number of litres, to three decimals, halves to even.
vb::Money hectolitres(const vb::Money& litres);
// An amount to three decimals, halves to even.
vb::Money round3Even(const vb::Money& amount);

// A rebate row saved for a customer, family and sub-family: the existing row
// changed, else one added, with the family and sub-family names copied.
// False, and nothing written, for an amount of 0.
bool saveHectoRebate(db::Database& d4, db::Database& zendaro, const QString& customer, const QString& family,
                     const QString& subFamily, double amount);
// Deletes the first row of the pair; false when there is none.
bool deleteHectoRebate(db::Database& d4, const QString& customer, const QString& family, const QString& subFamily);

struct D4Customer {
    QString code, name;
};
// Replaces strstat by the computation of the customers' rebates over the
// invoice lines from `from` to `to` of vente.mdb and historic.mdb, in one
// transaction (a second workstation waits for the first). `startText` and
// `endText` are the months as typed. Returns the rows written.
int computeHectoRebates(const QString& dataFolder, const std::vector<D4Customer>& customers, const QString& from,
                        const QString& to, const QString& startText, const QString& endText);

// The customer's total of the last computation, as the view shows it.
QString d4TotalText(const vb::Money& total);

} // namespace documents
