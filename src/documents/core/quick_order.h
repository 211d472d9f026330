#pragma once
// The quick order of the beverage edition turned into an invoice or a
// delivery note: the due date from the customer's payment terms, the pricing
// of each line (special price or tariff column, discount, VAT code, account,
// cases and units, alcohol and deposits), the document written whole in one
// transaction (header, line "000", the priced lines, the exits counters and
// the standard order made ready for the next order), and the order sheet
// printed from what was written.
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace documents {

// ---------------------------------------------------------------- due date

struct QuickOrderTerms {
    double a = 0;   // 1: end of month
    double b = 0;   // months; a fraction adds 15 days (8 and 9 are months here)
    double c = 0;   // day of payment, 0: none
};
// The terms of a code (the first row), nullopt when there is none.
std::optional<QuickOrderTerms> quickOrderTerms(db::Database& zendaro, const QString& code);
// Due date of a document made on `start`: months added with every carry into
// the years, the fraction's 15 days, the end of the month, then the day of
// payment (brought back to the month's last day when the month is shorter).
QDate quickOrderDueDate(const QDate& start, const std::optional<QuickOrderTerms>& terms);

// ---------------------------------------------------------------- pricing

// The customer values a document and its lines take.
struct QuickOrderCustomer {
    QString code, contact, name, representative, nic, payment;
    QString family, subFamily, discountCode;
    QString tariff = QStringLiteral("1");
    QString exportFlag = QStringLiteral("N"), depositFlag = QStringLiteral("N"), surchargeFlag;
    QString ad1c, ad2c, ad3c, cpc, vilc;      // main address
    QString ad1, ad2, ad3, cp, vil;           // invoicing address (the main one when all empty)
    QString liv1, liv2, liv3, lcp, lvil;      // delivery address
};
// The customer of a code; nullopt when the file has none.
std::optional<QuickOrderCustomer> readQuickOrderCustomer(db::Database& zendaro, const QString& code);

// The article values the pricing reads.
struct QuickOrderArticle {
    QString family, subFamily, label, unit, discountCode, vat, account, exportAccount, depositFlag, duty, contribution;
    QVariant purchase;                 // pri_eur (Null: none)
    std::array<QVariant, 20> tariffs;  // ta1_eur .. ta20_eur
    double ta11 = 0, ta12 = 0, ta13 = 0, ta14 = 0, ta15 = 0, ta16 = 0;
};
std::optional<QuickOrderArticle> readQuickOrderArticle(db::Database& zendaro, const QString& ref, const QString& colour);

struct PricedLine {
    QString family, subFamily, label;
    vb::Money purchase, gross, net, ht, packagePrice;
    double discount = 0;
    QString vat = QStringLiteral("2"), account = QStringLiteral("000000000"), unitCode = QStringLiteral("X");
    QString depositFlag, gra = QStringLiteral("N"), duty, contribution;
    double cu = 0, vo = 0, dl = 0, cl = 0;
    double cases = 0, units = 0, quantity = 0, volume = 0, alcohol = 0, packages = 0;
    bool stockExit = false;    // the quantity goes out of stock
};
// The article row a line reads: colour "000" for free goods and defective
// goods, else the line's own colour.
QString pricingColour(const QString& kind);
// Prices one line of kind `kind` (its colour code, or "GRA", "DEF", "TXT")
// ordered `ordered`; `special` is the customer's special price for the
// article and kind, `discount` the rate of the article's and customer's
// discount codes. Returns a refusal ("" when priced) when a value it needs
// is missing (tariff column, purchase price, discount rate).
QString priceLine(PricedLine& out, const QString& ref, const QString& kind, double ordered,
                  const std::optional<QuickOrderArticle>& article, const QuickOrderCustomer& customer,
                  const std::optional<QVariant>& special, const std::optional<QVariant>& discount);
// The refusal of a quantity typed for a line of kind `kind` on `article`
// ("" when it stands): an article sold by the case is ordered in whole cases,
// which the line takes as they are (a fraction would be rounded away).
QString quickOrderQuantityRefusal(const std::optional<QuickOrderArticle>& article, const QString& kind, double ordered);
// The tariff column (1 to 20) of a customer's tariff text ("01" is 1),
// nullopt when it names none.
std::optional<int> tariffColumn(const QString& text);

// ---------------------------------------------------------------- document

struct SheetLine {
    QString art, cok, label, memo;
    double cases = 0, perCase = 0, units = 0;   // txtnc, txtcu, txtqc
};
struct QuickOrderDocument {
    QString number;
    QString seller;                              // the firm's name
    QString name, ad1c, ad2c, ad3c, cpc, vilc;   // the customer block of the sheet
    std::vector<SheetLine> lines;
};
struct QuickOrderOutcome {
    std::optional<QuickOrderDocument> document;   // written
    QString refusal;                              // nothing written
};
// Turns the lines of the customer's standard order with a quantity into a
// new document of `documentFile` ("vente.mdb" or "bonliv.mdb") dated
// `today`, in one transaction across the document file, zendaro.mdb and
// typecde.mdb: the next number of the file, the header, its line "000", the
// priced lines, the exits counters and the standard order (quantities back to
// 0, date and price of this order, text lines removed). Every line is checked
// before anything is written.
QuickOrderOutcome createQuickOrderDocument(const QString& dataFolder, const QString& documentFile,
                                           const QString& customer, const QDate& today);

// Prints the order sheet of a written document; every page carries its
// number at its foot. Returns the number of pages.
int printOrderSheet(print::PrintSurface& p, const QuickOrderDocument& d, const QDate& today);

} // namespace documents
