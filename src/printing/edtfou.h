#pragma once
// The print of supplier orders (Kind::CDE, cdefou.mdb) and supplier return notes
// ("BON", bonfou.mdb) from their own header and line tables (strcdee,
// strcdel): a page header with the supplier and the column heads, lines ruled
// off row by row with a carried-over amount at each page end, and on the last
// page the VAT table, the net to pay and the payment terms. The totals are
// written back into the header of a complete print.
#include "data/document_kinds.h"
#include "data/letterhead.h"
#include "data/vatrates.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/vb/money.h"
#include "shell/edition.h"

#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace printing {

// ---------------------------------------------------------------- rules

// The text of a reimbursement code: "LPP : " and its digits grouped by seven
// ("1234567/89", "1234567 / 8901234 / 56"), or "Code TIPS : " and the code
// when it holds anything but digits.
QString reimbursementText(const QString& tip);
// The total a line's VAT code counts in: "0", "1", "2", any other code 3.
int supplierVatSlot(const QString& code);

struct SupplierTotalsInput {
    std::array<vb::Money, 4> bases;     // line amounts before tax by slot
    std::array<double, 4> rates{};      // rate of each slot (slot 0 is 0)
    double discount = 0, earlyPayment = 0;   // percent (fac_rem, fac_esc)
    vb::Money carriage, exemptCarriage, deposit;
};
struct SupplierTotals {
    vb::Money totalBeforeDiscounts;     // fac_ht
    vb::Money discountAmount, earlyPaymentAmount;   // fac_mes: the second
    std::array<vb::Money, 4> bases, vat, withTax;
    vb::Money carriageVat, carriageWithTax;
    vb::Money totalWithTax;             // fac_ttc, before the deposit
    vb::Money toPay;
};
// The VAT of each slot is its rate on its base once the discounts are taken
// off; the carriage's VAT (at the rate of slot 2) is cut to the cent.
SupplierTotals supplierTotals(const SupplierTotalsInput& in);
// The net to pay in euros of a document in another currency (fac_eur: units
// per euro × 100000); none for euros or without a rate.
std::optional<vb::Money> euroCounterValue(const vb::Money& net, const QString& currency, double fac_eur);

// ---------------------------------------------------------------- the print

struct SupplierPrintOptions {
    // Kind::CDE the orders; any other kind the return notes ("BON" in gl_typ_doc).
    documents::Kind kind = documents::Kind::CDE;
    bool remainder = false;                 // "Reliquat": what is left to deliver
    int copies = 1;
    QString supplier;                       // one supplier's documents ("" all)
    QString first = QStringLiteral("000000"), last = QStringLiteral("999999");
    using Pictures = shell::PrintingEdition::SupplierPictures;
    Pictures pictures = Pictures::None;     // the edition's places of the pictures
    QString user;                           // gl_uti
    QString footerText;                     // gl_spe_pied
    QImage head, foot;                      // ent_<code>.BMP, pied_<code>.BMP
    // The firm, named at the top of a page without a heading picture.
    data::CompanyIdentity company;
    // The firm's own VAT table (zendaro.mdb), for a code trafic.mdb holds no
    // rate for: a line at the reduced rate is then not taxed at the standard one.
    std::optional<data::VatRates> firmRates;
    QDate today = QDate::currentDate();
};

class SupplierOrderPrint {
public:
    // `documents`: cdefou.mdb or bonfou.mdb; `trafic`: trafic.mdb.
    SupplierOrderPrint(db::DatabasePtr documents, db::DatabasePtr trafic, SupplierPrintOptions options);
    ~SupplierOrderPrint();
    // The numbers of the documents of the selection, in order.
    std::vector<QString> selection() const;
    // Prints the documents (each in its copies) and writes their totals.
    void print(print::PrintSurface& p, const std::vector<QString>& numbers);

    struct Header;
    struct Line;

private:
    void printDocument(print::PrintSurface& p, const Header& h, const std::vector<Line>& lines, bool first);
    void pageHeader(print::PrintSurface& p, const Header& h);
    void checkPageBreak(print::PrintSurface& p, const Header& h);
    void columnRules(print::PrintSurface& p);
    void ruleRow(print::PrintSurface& p, double y);
    void barRow(print::PrintSurface& p, double y);
    size_t printLine(print::PrintSurface& p, const Header& h, const std::vector<Line>& lines, size_t i);
    void addToTotals(const Line& l);
    SupplierTotals footer(print::PrintSurface& p, const Header& h);
    // The stages of footer: the discount rows and the end of the lines'
    // table, the VAT table from `top` (its bottom returned), the net to pay
    // with the terms and the foot picture.
    void printFooterDiscounts(print::PrintSurface& p, const Header& h, const SupplierTotals& t);
    double printFooterVatTable(print::PrintSurface& p, const Header& h, const SupplierTotalsInput& in,
                               const SupplierTotals& t, double top);
    void printFooterToPay(print::PrintSurface& p, const Header& h, const SupplierTotals& t, double top, double bottom);
    void writeTotals(const Header& h, const SupplierTotals& t);

    db::DatabasePtr documents_, trafic_;
    SupplierPrintOptions o_;
    bool pageStarted_ = false;
    // Print state of one copy.
    double Y = 0;
    int xpage = 0;
    vb::Money xreport;
    std::array<vb::Money, 4> mht, ttc;
    int gathered_ = 0;      // return-note rows gathered into the line just printed
    bool discountHead_ = false;   // a line of the document has a discount: the "%" head
};

} // namespace printing
