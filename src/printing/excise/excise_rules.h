#pragma once
// The rules of the beverage edition's documents: the dated tables of the beer
// and cider excise, of the duties on alcohol and of the CNAM levy, what each
// article line adds to the document's sums, and the totals block of an excise
// document (discounts per VAT code, levy, VAT, deposits, fee, carriage, net
// to pay) with the totals written back into its header. Plain functions: the
// print forms call them, the tests call them without a window.
//
// Dates are the header's sortable text "yyyymmdd", compared as text with the
// thresholds (a threshold with day "00" sorts before every day of its month;
// a document dated exactly on a threshold belongs to the older band).
#include "data/document_kinds.h"
#include "data/documents.h"
#include "platform/vb/money.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace printing::excise {

// ---------------------------------------------------------------- dated tables

// The families whose lines bear the beer and cider excise.
bool isExciseFamily(const QString& family);

// The beer and cider excise rate of a line (euros per hectolitre and degree,
// as the table gives it: 259 is 0,0259 per unit of strength and content);
// none: the line bears no excise (from 2013 a category other than "6", "7", "8").
std::optional<int> beerExciseRate(const QString& sortDate, const QString& category);

// The unit excise of a line: rate / 10000 × strength cut (not rounded) to
// three decimals, times the content. In thousandths, exact.
struct BeerDuty {
    std::int64_t perContent = 0;   // thousandths: the cut rate per unit of content
    double unit = 0;               // the unit excise (perContent / 1000 × content)
    std::int64_t unitRounded = 0;  // the unit excise rounded to three decimals, thousandths
};
BeerDuty beerDuty(int rate, double strength, double content);

// The duties on alcohol of a period: multipliers of the volumes of the duty
// codes "1", "3", "4" (pure alcohol) and "5" (volume); none before 2010.
struct AlcoholDutyRates {
    double code1 = 0, code3 = 0, code4 = 0, code5 = 0;
};
std::optional<AlcoholDutyRates> alcoholDutyRates(const QString& sortDate);

// The CNAM levy of a document, percent of its three bases (general, duty
// code "5", rum). Before 2012 only the general base is taxed; invoices dated
// before 2009 numbered above 1383 at 130, the earlier ones at 128.
struct CnamRates {
    double general = 0, intermediate = 0, rum = 0;
};
CnamRates cnamRates(const QString& sortDate, documents::Kind kind, const QString& number);

// The duty code of a line as text ("1", "3", "4", "5"; "" none).
QString dutyCode(const data::DocumentLine& l);

// ---------------------------------------------------------------- lines

// What the lines of a document add up to (article lines only).
struct ExciseSums {
    std::array<vb::Money, 4> ht;              // amounts before tax by VAT code "0" to "3"
    std::array<std::int64_t, 4> duty{};       // beer excise by VAT code, hundred-thousandths
    vb::Money deposits, returns;              // packaging charged (+) and given back (−)
    double volume = 0, pureAlcohol = 0;       // xva, xap (duty code "1" only)
    double cnam = 0, cnamIntermediate = 0, cnamRum = 0;
    double code1 = 0, code3 = 0, code4 = 0, code5 = 0;
    bool lineDiscount = false;
    vb::Money totalHt() const { return ht[0] + ht[1] + ht[2] + ht[3]; }
    vb::Money dutyOf(int code) const;         // rounded to four decimals
};

// The figures of one article line as the body prints and counts them.
struct LineFigures {
    std::optional<BeerDuty> duty;   // the unit excise when the line bears it (not 0)
    vb::Money packages;             // packaging count × deposit price
};
// `familyTest`: only the excise families bear the beer excise.
LineFigures lineFigures(const data::DocumentLine& l, const QString& sortDate, bool familyTest);
// Adds an article line to the sums.
void addLine(ExciseSums& s, const data::DocumentLine& l, const LineFigures& f, const QString& sortDate);

// ---------------------------------------------------------------- totals

struct ExciseHeader {
    documents::Kind kind = documents::Kind::Other;
    QString number, sortDate;
    double discount = 0, earlyPayment = 0;     // fac_rem, fac_esc (percent)
    vb::Money fee, carriage, exemptCarriage, deposit;   // fac_maj, fac_port, fac_exo, fac_acpt
    static ExciseHeader of(const data::DocumentHeader& h, documents::Kind kind);
};

// One row of the VAT summary.
struct VatRow {
    int code = 0;
    double rate = 0;
    vb::Money duty;          // beer excise of the code
    vb::Money base;          // after the discounts
    vb::Money levy;          // code "2": the CNAM levy
    bool hasLevy = false;
    vb::Money vat;           // code "2": VAT on the base and on the levy
    vb::Money withTax;
};

struct ExciseTotals {
    vb::Money rawTotal;                  // before any discount
    vb::Money discountAmount;            // the document discount on the raw total
    std::optional<vb::Money> alcoholDuty;   // none before 2010
    std::vector<VatRow> rows;            // codes "0" to "3" that print
    std::array<vb::Money, 4> bases;      // after the discounts
    std::array<vb::Money, 4> vat;        // tv1..tv3 (code "0": 0)
    std::array<vb::Money, 4> withTax;    // xtc0..xtc3, completed with fee, carriage and deposits
    vb::Money earlyPaymentAmount;        // xmes
    vb::Money levy, levyVat;             // xpar, xffa
    vb::Money feeVat, carriageVat;       // xtvmaj, xtvp
    vb::Money total;                     // xttc
    vb::Money net;                       // total less the down payment
    vb::Money exciseWritten;             // fac_acc: the beer excise cut to the cent (downwards)
    vb::Money htAfterDiscounts() const { return bases[0] + bases[1] + bases[2] + bases[3]; }
};

// The totals of a document: `rates` are the VAT rates of the codes "0" to "3"
// for its date (the one dated rate source).
ExciseTotals computeTotals(const ExciseSums& s, const ExciseHeader& h, const std::array<double, 4>& rates);

// ---------------------------------------------------------------- texts

// An amount as the masks print it: `decimals` decimals (halves away from
// zero), a decimal comma; `grouped`: a space before the last three digits of
// the units ("### ##0.00": 1234,5 → "1 234,50").
QString maskText(const vb::Money& m, int decimals, bool grouped = false);
QString maskText(double v, int decimals, bool grouped = false);

} // namespace printing::excise
