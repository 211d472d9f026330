/*
 * Turns the stored rows of supplier orders and return notes into ruled pages, and saves the
 * resulting totals in the document's header row. Each document is read once, then laid out from
 * the start for each copy. The layout methods share a cursor Y that moves down the page, a page
 * counter, a running carried amount and the sums per VAT slot, so they work only in sequence:
 * reset, page header, then a printed entry followed by its count in the totals, and the footer
 * last. The footer turns the slot sums into VAT, discounts and the net to pay through the
 * calculation functions at the top, which use neither the page nor the database.
 */
#include "printing/edtfou.h"

#include "data/vatrates.h"
#include "printing/print_frame.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <cmath>
#include <span>

namespace printing {

using vb::Money;

namespace {

const QString kFouNarrow = QStringLiteral("Arial Narrow");
// Neighbouring values enclose one column, so nine bars make eight cells; the last value is also
// the right edge that a long reference may not pass. A text's x has to fall in the cell meant for
// it, as 4800 does between 4700 and 7900.
const double kFouBars[] = {0, 1100, 4700, 7900, 8600, 9400, 9900, 10900, 11100};
const double kFouTableBars[] = {0, 1000, 2000, 3200, 4500, 5800, 7400, 8700};
// The limit is tested before an entry begins, not for each of its rows. An article begun at
// exactly 11500 still prints its separator at 11700 and its two text rows at 12000 and 12250; the
// entry after it opens a new page.
constexpr double kFouPageLimit = 11500;
constexpr double kFouFirstRow = 6100;

bool fouBlank(const QString& s) { return s.isEmpty(); }
QString fouMask(const Money& m, const char* pattern) { return vb::Format(m, QString::fromLatin1(pattern)); }
QString fouMask(double v, const char* pattern) { return fouMask(Money::fromDouble(v), pattern); }

// The page's columns are ruled with bars ("|") printed at the places of a
// table: a cell runs between the middles of the bars round it.
std::pair<double, double> fouCell(const print::PrintSurface& p, std::span<const double> bars, double x) {
    const auto [left, right] = cellOf(bars, x + 1);
    // The bar is measured in the font in force, so the usable edges of a cell shift with the font
    // size set before the call.
    const double middle = p.textWidth(QStringLiteral("|")) / 2;
    return {left + middle, right + middle};
}
// A text from x, or a figure ending at `edge`, kept inside its cell, the
// column gap off the bars round it: a long one moves inside the cell, one
// wider than the cell prints smaller.
void fouInCell(print::PrintSurface& p, std::span<const double> bars, double x, double y, const QString& text) {
    if (text.isEmpty()) return;
    const auto [left, right] = fouCell(p, bars, x);
    printClearInCell(p, x, y, text, left, right);
}

} // namespace

// ---------------------------------------------------------------- rules

QString reimbursementText(const QString& tip) {
    // The digit test and the grouping use the trimmed code, while a code with another character is
    // printed as it was given. An empty code passes the test and gives the bare "LPP : ".
    const QString c = tip.trimmed();
    for (const QChar ch : c)
        if (!ch.isDigit()) return QStringLiteral("Code TIPS : ") + tip;
    QString text = QStringLiteral("LPP : ");
    // Up to 7 digits stay in one piece, 8 to 14 split once without spaces, and longer codes split
    // twice with spaces. The third group takes whatever is left, so no digit is dropped.
    if (c.size() <= 7) return text + c;
    if (c.size() <= 14) return text + c.left(7) + QLatin1Char('/') + c.mid(7);
    return text + c.left(7) + QStringLiteral(" / ") + c.mid(7, 7) + QStringLiteral(" / ") + c.mid(14);
}

// The result lies between 0 and 3 and can index the four-slot arrays without a check. The
// comparison is exact: an empty code or one with a space round it counts in slot 3.
int supplierVatSlot(const QString& code) {
    if (code == QLatin1String("0")) return 0;
    if (code == QLatin1String("1")) return 1;
    if (code == QLatin1String("2")) return 2;
    return 3;
}

// Worked example: 100.00 in slot 1 at 20%, discount 10, early payment 2. The discount is 10.00 and
// the early payment 2% of 90.00, so 1.80; the base falls to 88.20, its VAT is 17.64 and the slot
// comes to 105.84. The total before discounts stays 100.00, while the base returned for the slot
// is the reduced one.
SupplierTotals supplierTotals(const SupplierTotalsInput& in) {
    SupplierTotals t;
    for (size_t k = 0; k < 4; ++k) {
        t.bases[k] = in.bases[k].roundHalfAway(2);
        t.totalBeforeDiscounts += t.bases[k];
    }
    if (in.discount != 0) t.discountAmount = t.totalBeforeDiscounts.percent(in.discount).roundHalfAway(2);
    // The early payment is taken on what remains after the discount, the same order as for the
    // bases below. Taking both on the full total would make the printed deductions disagree with
    // the taxed bases.
    if (in.earlyPayment != 0)
        t.earlyPaymentAmount = (t.totalBeforeDiscounts - t.discountAmount).percent(in.earlyPayment).roundHalfAway(2);
    for (size_t k = 0; k < 4; ++k) {
        Money& b = t.bases[k];
        // An empty slot keeps its zero VAT and zero total.
        if (b.isZero()) continue;
        // The percentages come off one after the other, not added together: 10 and 2 leave 88.20
        // of 100.00, not 88.00. The base is not rounded to the cent here; the VAT and the slot's
        // total are.
        if (in.discount != 0) b -= b.percent(in.discount);
        if (in.earlyPayment != 0) b -= b.percent(in.earlyPayment);
        // The VAT is the rate the document is priced at, on its base.
        if (k > 0) t.vat[k] = b.percent(in.rates[k]).roundHalfAway(2);
        t.withTax[k] = (b + t.vat[k]).roundHalfAway(2);
    }
    // Carriage stays outside the discounts. With 9.99 at 5.5% the product is 0.54945, cut to 0.54,
    // which gives 10.53 with tax.
    if (!in.carriage.isZero()) {
        t.carriageVat = in.carriage.percent(in.rates[2]).floor(2);
        t.carriageWithTax = in.carriage + t.carriageVat;
    }
    for (const Money& m : t.withTax) t.totalWithTax += m;
    // The exempt carriage joins the total with no VAT added. The deposit comes off afterwards and
    // leaves this total alone, so the amount to pay is negative when the deposit is the larger.
    t.totalWithTax += t.carriageWithTax + in.exemptCarriage;
    t.toPay = t.totalWithTax - in.deposit;
    return t;
}

// Both amounts are rounded to the cent, before and after the division. With a rate field of 655957
// the divisor is 6.55957, so 655.96 becomes 100.00. The rate test is written as a negation so that
// a NaN fails it as well as zero and negative values.
std::optional<Money> euroCounterValue(const Money& net, const QString& currency, double fac_eur) {
    if (currency.isEmpty() || currency == QLatin1String("EUR")) return std::nullopt;
    // A currency without its rate has no counter-value.
    if (!(fac_eur > 0) || !std::isfinite(fac_eur)) return std::nullopt;
    return (net.roundHalfAway(2) / (fac_eur / 100000.0)).roundHalfAway(2);
}

// ---------------------------------------------------------------- records

struct SupplierOrderPrint::Header {
    // The `lg` field is kept because writeTotals needs it, with the number, to find the row that
    // was read.
    QString no, lg, clt, nom;
    std::array<QString, 5> address;
    QString datf, datc, refc, pat, clm, mon, fco, rglt;
    // Zero stands for "none" in these figures: the footer then leaves out the discount, early
    // payment, exempt carriage or deposit text, and a zero rate gives no counter-value.
    double eur = 0, rem = 0, esc = 0;
    Money port, exo, acpt;
};

// One stored row. `remx` has two uses: on a row with a quantity it is the discount percentage, on
// a comment row it is the number of rows to keep together. `refNull` and `tipNull` record a Null
// that the text alone would not show.
struct SupplierOrderPrint::Line {
    QString ref, fref, imm, li1, li2, nho, tip, tva;
    QVariant id1, id2, ste;
    bool refNull = false, tipNull = false;
    std::optional<double> qte, remx;
    double qrel = 0;
    Money px, pv, ht, ttc;
};

namespace {

SupplierOrderPrint::Header readHeader(const db::DatabasePtr& d, const QString& no) {
    // The 'ENT' row is preferred; failing that, the row with the lowest `fac_lg` serves as header.
    // A number without any row returns an empty Header.
    db::Cursor c(d,
                 QStringLiteral("select * from strcdee where fac_no = ? order by case when fac_lg = 'ENT' then 0 else 1 end, "
                                "fac_lg limit 1"),
                 {no});
    SupplierOrderPrint::Header h;
    if (!c.next()) return h;
    h.no = c.text("fac_no");
    h.lg = c.text("fac_lg");
    h.clt = c.text("fac_clt");
    h.nom = c.text("fac_nom");
    for (int i = 0; i < 5; ++i) h.address[size_t(i)] = c.text(QStringLiteral("fac_l%1").arg(i + 1));
    h.datf = c.text("fac_datf");
    h.datc = c.text("fac_datc");
    h.refc = c.text("fac_refc");
    h.pat = c.text("fac_pat");
    h.clm = c.text("fac_clm");
    h.mon = c.text("fac_mon");
    h.fco = c.text("fac_fco");
    h.rglt = c.text("fac_rglt");
    // Null amounts and rates count as none.
    h.eur = c.number("fac_eur");
    h.rem = c.number("fac_rem");
    h.esc = c.number("fac_esc");
    h.port = Money::fromDouble(c.number("fac_port"));
    h.exo = Money::fromDouble(c.number("fac_exo"));
    h.acpt = Money::fromDouble(c.number("fac_acpt"));
    return h;
}

std::vector<SupplierOrderPrint::Line> readLines(const db::DatabasePtr& d, const QString& no) {
    std::vector<SupplierOrderPrint::Line> out;
    // The order by `fac_lg` matters beyond the look of the page: printLine joins comment rows and
    // returned items only when they follow each other directly.
    db::Cursor c(d, QStringLiteral("select * from strcdel where fac_no = ? and fac_lg <> '000' order by fac_no, fac_lg"), {no});
    while (c.next()) {
        SupplierOrderPrint::Line l;
        l.ref = c.text("fac_ref");
        l.refNull = c.isNull("fac_ref");
        l.fref = c.text("fac_fref");
        l.imm = c.text("fac_imm");
        l.id1 = c.value("fac_id1");
        l.id2 = c.value("fac_id2");
        l.ste = c.value("fac_ste");
        l.li1 = c.text("fac_li1");
        l.li2 = c.text("fac_li2");
        l.nho = c.text("fac_nho");
        l.tip = c.text("fac_tip");
        l.tipNull = c.isNull("fac_tip");
        // These two stay optional. For a comment row, printLine checks the room left on the page
        // only when `remx` has a value.
        if (!c.isNull("fac_qte")) l.qte = c.number("fac_qte");
        if (!c.isNull("fac_remx")) l.remx = c.number("fac_remx");
        // A Null quantity or amount is none: the job never stops half-way.
        l.qrel = c.number("fac_qrel");
        l.px = Money::fromDouble(c.number("fac_px"));
        l.pv = Money::fromDouble(c.number("fac_pv"));
        l.ht = Money::fromDouble(c.number("fac_ht"));
        l.ttc = Money::fromDouble(c.number("fac_ttc"));
        l.tva = c.text("fac_tva");
        out.push_back(std::move(l));
    }
    return out;
}

// Keys that a Null never matches.
bool fouSameKey(const QVariant& a, const QVariant& b) { return !a.isNull() && !b.isNull() && a == b; }
// A Null reference becomes a Null key, so it matches nothing, not even another Null reference, and
// two rows without reference are not gathered as one item.
QVariant fouRefKey(const SupplierOrderPrint::Line& l) { return l.refNull ? QVariant() : QVariant(l.ref); }

} // namespace

// ---------------------------------------------------------------- the print

SupplierOrderPrint::SupplierOrderPrint(db::DatabasePtr documents, db::DatabasePtr trafic, SupplierPrintOptions options)
    : documents_(std::move(documents)), trafic_(std::move(trafic)), o_(std::move(options)) {
    // The remainder exists for orders alone. Clearing it here lets later code, such as the test
    // before writeTotals, look at the flag without looking at the kind again.
    if (o_.kind != documents::Kind::CDE) o_.remainder = false;
}

SupplierOrderPrint::~SupplierOrderPrint() = default;

// Both bounds are included, and `distinct` gives a number once even when it has several header
// rows. The supplier's parameter is appended last, in step with its "?" at the end of the text.
std::vector<QString> SupplierOrderPrint::selection() const {
    QString sql = QStringLiteral("select distinct fac_no from strcdee where fac_no >= ? and fac_no <= ?");
    QVariantList params{o_.first, o_.last};
    if (!o_.supplier.isEmpty()) {
        sql += QStringLiteral(" and fac_clt = ?");
        params << o_.supplier;
    }
    sql += QStringLiteral(" order by fac_no");
    std::vector<QString> out;
    db::Cursor c(documents_, sql, params);
    while (c.next()) out.push_back(c.text(0));
    return out;
}

// The copies of a document share one reading of its rows. The first copy is the one that may write
// the totals; with zero copies nothing is printed or written.
void SupplierOrderPrint::print(print::PrintSurface& p, const std::vector<QString>& numbers) {
    for (const QString& no : numbers) {
        const Header h = readHeader(documents_, no);
        const std::vector<Line> lines = readLines(documents_, no);
        for (int copy = 0; copy < o_.copies; ++copy) printDocument(p, h, lines, copy == 0);
    }
}

void SupplierOrderPrint::printDocument(print::PrintSurface& p, const Header& h, const std::vector<Line>& lines, bool first) {
    // Every copy begins on a sheet of its own, the run's first on the first sheet.
    if (p.printedSomething()) p.newPage();
    // Everything gathered by an earlier copy is cleared, or a second copy would show doubled
    // totals. The zero page number also tells pageHeader that there is no page to close, and Y
    // needs no reset because pageHeader sets it.
    mht = {};
    ttc = {};
    xreport = Money();
    xpage = 0;
    // This has to be known before the first pageHeader, which prints the "%" head. A comment row's
    // `remx` does not count, since the row has no quantity.
    discountHead_ = false;
    for (const Line& l : lines)
        if (l.qte.value_or(0) != 0 && l.remx.value_or(0) != 0) discountHead_ = true;
    pageHeader(p, h);
    for (size_t i = 0; i < lines.size(); ++i) {
        // One entry can use up several rows, so printLine returns the index of the last one and
        // the loop goes on after it. If rows 3 to 5 form a comment block, it returns 5 and the
        // next entry starts at 6. addToTotals sees that last row, not the first.
        i = printLine(p, h, lines, i);
        addToTotals(lines[i]);
    }
    const SupplierTotals t = footer(p, h);
    // The totals are those of the whole document, written once per document.
    if (first && !o_.remainder) writeTotals(h, t);
}

// The number of characters is fixed, so the length of the rule follows the font size in force;
// pageHeader sets 8 points before its rules and 9 again after them.
void SupplierOrderPrint::ruleRow(print::PrintSurface& p, double y) { p.printAt(0, y, QString(155, QLatin1Char('_'))); }

void SupplierOrderPrint::barRow(print::PrintSurface& p, double y) {
    for (double x : kFouBars) p.printAt(x, y, QStringLiteral("|"));
}

// Draws the bars for one row and leaves Y on the text position, 50 below the lower bars. From Y =
// 6300 the bars stand at 6200 and 6300 and the text goes to 6350, so a caller that adds 200 first
// advances 250 per row.
void SupplierOrderPrint::columnRules(print::PrintSurface& p) {
    barRow(p, Y - 100);
    barRow(p, Y);
    Y += 50;
}

// Called between two entries: either the page is closed and a new one begun, or a rule separates
// the entries. After a break no separator is drawn, as the rule under the column heads takes its
// place.
void SupplierOrderPrint::checkPageBreak(print::PrintSurface& p, const Header& h) {
    if (Y > kFouPageLimit) {
        pageHeader(p, h);
        return;
    }
    Y += 200;
    ruleRow(p, Y);
    columnRules(p);
}

void SupplierOrderPrint::pageHeader(print::PrintSurface& p, const Header& h) {
    // The size comes from the pixels: a picture 800 pixels wide prints 800 * 15 / 2 = 6000 units
    // wide.
    const auto half = [](const QImage& i) { return std::pair<double, double>(i.width() * 15 / 2.0, i.height() * 15 / 2.0); };
    const bool eq = o_.pictures == SupplierPrintOptions::Pictures::HeadAndFoot;
    p.setForeColor(QColor(0, 0, 0));
    p.setFont(kFouNarrow, 9);
    // A page number other than zero means a page of this copy is open. Its bars, bottom rule, page
    // number, carried amount and foot must be printed before newPage, since they belong to the
    // sheet being left.
    if (xpage != 0) {
        const double y0 = Y;
        barRow(p, y0 - 100);
        barRow(p, y0);
        p.setFontSize(8);
        ruleRow(p, y0 + 200);
        p.setFontSize(9);
        p.printAt(10000, y0 + 400, QStringLiteral("Page : ") + QString::number(xpage));
        // The carried amount runs from the start of the document and is not reset per page: 100.00
        // of lines on page 1 and 50.00 on page 2 give 150.00 at the end of page 2.
        p.printAt(9500, y0 + 1000, QStringLiteral("Report : ") + fouMask(xreport, "######0.00") + QLatin1Char(' ') + h.mon);
        p.setFontBold(true);
        if (!o_.footerText.isEmpty()) p.printAt(2400, 15000, o_.footerText);
        p.setFontBold(false);
        if (eq && !o_.foot.isNull()) {
            p.line(100, 15000, 11500, 15000);
            const auto [w, hh] = half(o_.foot);
            p.paintPicture(o_.foot, o_.user == QLatin1String("YK") ? 500 : 2000, 15100, w, hh);
        }
        p.newPage();
    }
    ++xpage;
    bool pictured = false;
    if (eq && !o_.head.isNull()) {
        const bool full = o_.user == QLatin1String("YK");
        p.paintPicture(o_.head, 200, 200, o_.head.width() * 15 / (full ? 1.0 : 2.0), o_.head.height() * 15 / (full ? 1.0 : 2.0));
        pictured = true;
    }
    // In this mode the foot picture is painted while the page is being opened, so the code that
    // closes a page and the last page's footer have no picture to add.
    if (o_.pictures == SupplierPrintOptions::Pictures::EveryPage && !o_.foot.isNull()) {
        const double w = o_.foot.width() * 15 / 1.1, hh = o_.foot.height() * 15 / 1.1;
        if (!o_.head.isNull()) p.paintPicture(o_.head, 0, 0, w, hh);
        p.paintPicture(o_.foot, 0, 14200, w, hh);
        // A foot picture alone does not name the firm, so the name and address are still printed
        // when the head is absent.
        pictured = !o_.head.isNull();
    }
    if (!pictured && !o_.company.name.isEmpty()) {
        // Without its picture the page still names the firm that orders.
        p.setFont(kFouNarrow, 14, true);
        p.printAt(200, 400, o_.company.name);
        p.setFont(kFouNarrow, 9);
        double y = 800;
        for (const QString& line : o_.company.addressLines()) p.printAt(200, y += 220, line);
    }

    p.setFont(kFouNarrow, 12, true);
    Y = 2900;
    if (!h.nom.isEmpty()) p.printAt(6500, Y, h.nom);
    for (const QString& line : h.address) {
        // Y moves on for an empty address line too, which keeps the other lines at fixed places
        // from 3150 to 4150.
        Y += 250;
        if (!line.isEmpty()) p.printAt(6500, Y, line);
    }
    p.setFontSize(11);
    p.printAt(0, Y = 4550, QStringLiteral("FOURNISSEUR N° : ") + h.clt);
    QString title;
    if (o_.kind != documents::Kind::CDE) title = QStringLiteral("BON RETOUR N° ") + h.no + QStringLiteral(" du ") + h.datf;
    else if (!o_.remainder) title = QStringLiteral("COMMANDE N° ") + h.no + QStringLiteral(" du ") + h.datf;
    else
        title = QStringLiteral("RELIQUAT COMMANDE N° ") + h.no + QStringLiteral(" du ") + h.datf +
                QStringLiteral(" (édition du : ") + o_.today.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
    p.printAt(0, Y = 5050, title);
    p.setFont(kFouNarrow, 9);
    if (h.clm == QLatin1String("NNNO")) p.printAt(7500, Y, QStringLiteral("Exonération de Tva, Art.275 du CGI"));
    QString reference =
        o_.kind == documents::Kind::CDE ? QStringLiteral("Référence Commande : ") : QStringLiteral("Référence Bon de retour : ");
    reference += h.refc;
    // The date field can hold its unfilled input mask instead of being empty; both mean that no
    // delivery date is given.
    if (!fouBlank(h.datc) && h.datc != QLatin1String("__/__/____"))
        reference += QStringLiteral(" -- Livraison prévue le ") + h.datc;
    // A reference as long as its field holds stays whole, short of the
    // patient beside it and on the page.
    printWhole(p, 0, Y = 5300, reference, (fouBlank(h.pat) ? kFouBars[std::size(kFouBars) - 1] : 6500) - kColumnGap);
    if (!fouBlank(h.pat)) {
        p.printAt(6500, Y, QStringLiteral("Patient : "));
        p.setFontBold(true);
        p.printAt(7100, Y, h.pat);
        p.setFontBold(false);
    }
    p.setFontSize(8);
    ruleRow(p, 5500);
    p.setFontSize(9);
    struct Head {
        double x;
        const char* text;
    };
    static const Head heads[] = {{100, "Référence"}, {2000, "Désignation"}, {5000, "TIPS /LPP /HOMOLOGATION"},
                                 {8000, "Quantité"}, {8800, "P.Unit."},     {10100, "Prix HT"},
                                 {11000, "T"}};
    for (const Head& hd : heads) fouInCell(p, kFouBars, hd.x, 5800, QString::fromUtf8(hd.text));
    if (discountHead_) fouInCell(p, kFouBars, 9600, 5800, QStringLiteral("%"));
    p.setFontSize(8);
    ruleRow(p, 6000);
    p.setFontSize(9);
    for (double y : {5650.0, 5800.0, 5950.0}) barRow(p, y);
    // printLine recognises the first entry of a page by comparing Y with this very constant, so
    // nothing may move Y between here and that test.
    Y = kFouFirstRow;
}

// Prints the entry that starts at row i and returns the last row it used, never less than i, or
// the caller's loop would not advance. Four layouts are possible: a text row, a comment block, an
// article on two rows, and an item with its own number.
size_t SupplierOrderPrint::printLine(print::PrintSurface& p, const Header& h, const std::vector<Line>& lines, size_t i) {
    // Cleared before any branch can return. addToTotals reads it right after this call, and a
    // count left from an earlier gathered line would keep a later return line out of the totals.
    gathered_ = 0;
    if (Y != kFouFirstRow) checkPageBreak(p, h);
    p.setFontSize(8);
    Y += 200;
    columnRules(p);
    p.setFontSize(8);
    const Line& l = lines[i];
    const bool cde = o_.kind == documents::Kind::CDE;

    if (l.ref == QLatin1String("TX")) {
        p.printAt(1200, Y, l.li1);
        return i;
    }
    // A Null quantity is treated like zero, so either one makes the row a comment.
    if (l.qte.value_or(0) == 0) {
        // A comment block: the rows of the same reference, kept on one page.
        // An ordered row under that reference is an article of its own, with
        // its figures and its amount, never a row of the comment.
        if (l.remx && Y + 200 * *l.remx > 12000) pageHeader(p, h);
        size_t j = i;
        // The first row of the block is already open, and the loop moves down before printing; one
        // step is taken back so that the first text lands on that row.
        Y -= 200;
        do {
            Y += 200;
            p.printAt(1200, Y, lines[j].li1);
            columnRules(p);
            ++j;
        } while (j < lines.size() && !l.refNull && !lines[j].refNull && lines[j].ref == l.ref &&
                 lines[j].qte.value_or(0) == 0);
        // The loop runs at least once and stops on the first row outside the block, so the one
        // before it is the last used. A block at rows 3 to 5 ends with j = 6 and returns 5.
        return j - 1;
    }

    // Quantity and amount of the line as printed.
    const auto quantityOf = [&](const Line& x) { return cde && o_.remainder ? x.qrel : x.qte.value_or(0); };
    // A remainder is priced afresh from what is left: 3 pieces at a `pv` of 12.50 give 37.50.
    // Otherwise the stored line amount is used as it stands.
    const auto amountOf = [&](const Line& x) { return cde && o_.remainder ? x.pv * x.qrel : x.ht; };
    // Each figure stays inside its column, the largest smaller.
    const auto figures = [&](const Line& x, double quantity, const Money& amount) {
        fouInCell(p, kFouBars, 8200, Y, fouMask(quantity, "##0"));
        // The decimals the price holds, up to four: the quantity times the
        // price printed is the amount beside it.
        fouInCell(p, kFouBars, 8800, Y, priceFigure(x.px));
        if (x.remx.value_or(0) != 0) fouInCell(p, kFouBars, 9450, Y, fouMask(*x.remx, "#0.00"));
        fouInCell(p, kFouBars, 10300, Y, fouMask(amount, "####0.00"));
        p.printAt(11000, Y, x.tva);
        // The amount is added as rounded for print, so the carried amount equals the sum of the
        // figures the reader sees above it.
        xreport += amount.roundHalfAway(2);
        // A remainder's slot sums are built here, because addToTotals leaves remainders out.
        // Counting in both places would double them.
        if (cde && o_.remainder) mht[size_t(supplierVatSlot(x.tva))] += x.pv * x.qrel;
    };
    // The references, labels and codes stay inside their columns.
    const auto text = [&](double x, const QString& t) { fouInCell(p, kFouBars, x, Y, t); };
    // `imm` itself is not printed, it selects the layout. With `fref` filled or `imm` empty,
    // `fref` heads the first row and `ref` goes on the second; otherwise `ref` takes the first row
    // and the second has no reference.
    if (!l.fref.isEmpty() || l.imm.isEmpty()) {
        text(100, l.fref);
        text(1200, l.li1);
        if (!l.tipNull) text(4800, reimbursementText(l.tip));
        figures(l, quantityOf(l), amountOf(l));
        Y += 200;
        columnRules(p);
        text(100, l.ref);
        text(1200, l.li2);
        text(4800, l.nho);
        return i;
    }
    // An item with its own number.
    text(100, l.ref);
    text(1200, l.li1);
    if (!l.tipNull) text(4800, reimbursementText(l.tip));
    size_t last = i;
    if (!cde) {
        // The return of several items of one kind prints as one line.
        for (size_t j = i; j < lines.size(); ++j) {
            // The first row is accepted without comparison, so an item with a Null key still
            // counts as one. Later rows join while all four keys match, and the first that differs
            // ends the group even if a matching row comes after it.
            const Line& m = lines[j];
            if (j > i && !(fouSameKey(fouRefKey(m), fouRefKey(l)) && fouSameKey(m.id1, l.id1) && fouSameKey(m.id2, l.id2) &&
                           fouSameKey(m.ste, l.ste)))
                break;
            // Each row counts for one item and goes into the slot of its own VAT code. Three rows
            // of 40.00 print as quantity 3 and 120.00, and the slot receives 40.00 three times.
            ++gathered_;
            mht[size_t(supplierVatSlot(m.tva))] += m.ht;
            ttc[size_t(supplierVatSlot(m.tva))] += m.ttc;
            last = j;
        }
    }
    // For an order no rows are gathered, so this is still row i. For a return the figures and the
    // second label come from the last row gathered.
    const Line& shown = lines[last];
    if (cde) figures(shown, quantityOf(shown), amountOf(shown));
    else figures(shown, gathered_, shown.ht * gathered_);
    Y += 200;
    columnRules(p);
    text(1200, shown.li2);
    text(4800, shown.nho);
    return last;
}

// Adds the amounts that printLine has not counted itself. Orders skip remainders, rows without
// quantity and "TX" texts; returns skip a gathered line, whose rows are already in the sums.
void SupplierOrderPrint::addToTotals(const Line& l) {
    const size_t k = size_t(supplierVatSlot(l.tva));
    if (o_.kind == documents::Kind::CDE) {
        if (o_.remainder || l.qte.value_or(0) == 0 || l.ref == QLatin1String("TX")) return;
    } else if (gathered_ != 0) {
        return;
    }
    mht[k] += l.ht;
    ttc[k] += l.ttc;
}

void SupplierOrderPrint::printFooterDiscounts(print::PrintSurface& p, const Header& h, const SupplierTotals& t) {
    if (h.rem != 0) {
        Y += 200;
        columnRules(p);
        p.setFontSize(8);
        p.printAt(1200, Y, QStringLiteral("REMISE/MONTANT HT : ") + fouMask(h.rem, "#0.00") + QLatin1Char('%'));
        fouInCell(p, kFouBars, 10100, Y, QStringLiteral("- ") + fouMask(t.discountAmount, "####0.00"));
    }
    if (h.esc != 0) {
        Y += 200;
        columnRules(p);
        p.setFontSize(8);
        p.printAt(1200, Y, QStringLiteral("ESCOMPTE : ") + fouMask(h.esc, "#0.00") + QLatin1Char('%'));
        fouInCell(p, kFouBars, 10100, Y, QStringLiteral("- ") + fouMask(t.earlyPaymentAmount, "####0.00"));
    }
    // Carries the column bars down to a common depth however few lines there are. From Y = 7000
    // bars run from 6900 to 11200 and Y ends at 11300; the closing rule follows at 11500. When the
    // lines already reach past that depth, nothing is added and the rule simply follows them.
    for (Y -= 100; Y < 11300; Y += 100) barRow(p, Y);
    Y += 200;
    ruleRow(p, Y);
    columnRules(p);
    Y += 200;
    p.printAt(10000, Y, QStringLiteral("Page : ") + QString::number(xpage));
    p.setFontBold(true);
    if (!o_.footerText.isEmpty()) p.printAt(2400, 15000, o_.footerText);
    p.setFontBold(false);
}

double SupplierOrderPrint::printFooterVatTable(print::PrintSurface& p, const Header& h, const SupplierTotalsInput& in,
                                                const SupplierTotals& t, double T) {
    // The rows of the table, each below its rule: the frame grows with them.
    struct Row {
        QString code;
        std::optional<double> rate;
        Money base, vat, withTax;
    };
    std::vector<Row> rows;
    // Both sums are tested because `t.bases` is already reduced: a discount of 100% brings it to
    // zero, yet the slot had amounts and keeps its row.
    for (size_t k = 0; k < 4; ++k)
        if (!t.bases[k].isZero() || !mht[k].isZero())
            rows.push_back({QString::number(k), in.rates[k], t.bases[k], t.vat[k], t.withTax[k]});
    if (!t.carriageVat.isZero()) rows.push_back({QStringLiteral("PORT:"), in.rates[2], h.port, t.carriageVat, t.carriageWithTax});
    // This row has no rate, which the printing loop takes as the sign to print the code and no
    // figures.
    if (h.fco == QLatin1String("O")) rows.push_back({QStringLiteral("FRANCO"), std::nullopt, {}, {}, {}});
    // The minimum height holds three rows, the last at T + 1100. Four rows need 500 + 800 + 200 =
    // 1500, and the largest case, four slots with carriage and "FRANCO", needs 1900. The payment
    // terms are placed from the value returned, so they move down with the frame.
    const double bottom = std::max(T + 1350, T + 500 + 200 * double(rows.size()) + 200);
    const QString rule(117, QLatin1Char('_'));
    p.printAt(0, T, rule);
    static const std::pair<double, const char*> heads[] = {{100, "Code TVA"},     {1100, "Taux TVA"},
                                                           {2100, "Base Taxable"}, {3300, "Montant TVA"},
                                                           {4600, "Montant TTC"},  {7500, "NET A PAYER"}};
    for (const auto& [x, text] : heads) fouInCell(p, kFouTableBars, x, T + 300, QString::fromUtf8(text));
    p.printAt(0, T + 500, rule);
    p.printAt(0, bottom, rule);
    for (double y = T + 150; y <= bottom; y += 150)
        for (double x : kFouTableBars) p.printAt(x, y, QStringLiteral("|"));
    double y = T + 500;
    for (const Row& r : rows) {
        y += 200;
        // The figures of the table stay inside their columns, the largest smaller.
        fouInCell(p, kFouTableBars, 300, y, r.code);
        if (!r.rate) continue;
        fouInCell(p, kFouTableBars, 1300, y, fouMask(*r.rate, "#0.00"));
        fouInCell(p, kFouTableBars, 2300, y, fouMask(r.base, "######0.00"));
        fouInCell(p, kFouTableBars, 3500, y, fouMask(r.vat, "######0.00"));
        fouInCell(p, kFouTableBars, 4800, y, fouMask(r.withTax, "######0.00"));
    }
    // The column from 5800 to 7400 has no head of its own, which leaves room for this text on the
    // row of the heads.
    if (!h.exo.isZero()) fouInCell(p, kFouTableBars, 5900, T + 300, QStringLiteral("Port Exo : ") + fouMask(h.exo, "####0.00"));
    // The deposit under the rule of the heads (on its row the rule ran
    // through its letters), in the column no VAT row reaches.
    if (!h.acpt.isZero()) fouInCell(p, kFouTableBars, 5900, T + 700, QStringLiteral("Acompte : ") + fouMask(h.acpt, "####0.00"));
    return bottom;
}

void SupplierOrderPrint::printFooterToPay(print::PrintSurface& p, const Header& h, const SupplierTotals& t, double T,
                                          double bottom) {
    p.setFontBold(true);
    p.setFontSize(9);
    fouInCell(p, kFouTableBars, 7600, T + 1100, fouMask(t.toPay, "#####0.00") + QStringLiteral("  ") + h.mon);
    if (const std::optional<Money> euros = euroCounterValue(t.toPay, h.mon, h.eur)) {
        // The start is set back from 9900 by the width of the amount, so a longer amount makes the
        // whole text begin further left.
        p.currentX = 9900 - p.textWidth(fouMask(*euros, "#######.00"));
        p.currentY = T + 1100;
        p.print(QStringLiteral("Soit :     ") + fouMask(*euros, "######0.00") + QStringLiteral(" Euros"), true);
    }
    p.setFontBold(false);
    if (o_.kind == documents::Kind::CDE) {
        QString terms = QStringLiteral("Mode de Règlement : ");
        // Without a code, a database or a matching row, the label is printed with nothing after
        // it.
        if (!h.rglt.isEmpty() && trafic_) {
            db::Cursor c(trafic_, QStringLiteral("select lib_rglt from strparrgt where cde_rglt = ?"), {h.rglt});
            if (c.next()) terms += c.text(0);
        }
        p.printAt(0, Y = bottom + 350, terms);
    }
    // pageHeader paints this picture on the pages it closes. No later page closes the last one, so
    // its picture is painted here.
    if (o_.pictures == SupplierPrintOptions::Pictures::HeadAndFoot && !o_.foot.isNull()) {
        const bool yk = o_.user == QLatin1String("YK");
        if (yk) p.line(100, 15000, 11500, 15000);
        p.paintPicture(o_.foot, yk ? 500 : 2000, 15100, o_.foot.width() * 15 / 2.0, o_.foot.height() * 15 / 2.0);
    }
}

// The totals are worked out before the discount rows because those rows print the amounts
// deducted. The stages then run from top to bottom, each starting from the Y or the bottom edge
// left by the one before.
SupplierTotals SupplierOrderPrint::footer(print::PrintSurface& p, const Header& h) {
    Y += 200;
    ruleRow(p, Y);
    columnRules(p);

    SupplierTotalsInput in;
    in.bases = mht;
    const data::VatRates rates = trafic_ ? data::VatRates::read(*trafic_) : data::VatRates();
    const int year = data::documentYear(h.datf);
    for (int k = 1; k < 4; ++k) {
        const QString code = QString::number(k);
        // The shared table is used when it knows the code at the document's date, and also when
        // there is no table of the firm. That second test is what allows `firmRates` to be
        // dereferenced on the other branch. Slot 0 is not looked up and stays at 0.
        const bool ownRate = rates.knows(code, h.datf) || !o_.firmRates;
        in.rates[size_t(k)] = ownRate ? rates.rateOf(code, year) : o_.firmRates->rateOf(code, year);
    }
    in.discount = h.rem;
    in.earlyPayment = h.esc;
    in.carriage = h.port;
    in.exemptCarriage = h.exo;
    in.deposit = h.acpt;
    const SupplierTotals t = supplierTotals(in);

    printFooterDiscounts(p, h, t);
    Y += 200;
    // Short documents get their VAT table at one fixed height: a closing rule at 11500 leaves Y at
    // 11950 here, so 12000 applies. A longer list pushes the table down instead of being printed
    // over.
    const double T = std::max(Y, 12000.0);
    const double bottom = printFooterVatTable(p, h, in, t, T);
    printFooterToPay(p, h, t, T, bottom);
    return t;
}

// The row is found by number and `fac_lg`, so other header rows of the same document keep their
// values. The sums are those of the copy just printed; the trade discount and the deposit are not
// stored here.
void SupplierOrderPrint::writeTotals(const Header& h, const SupplierTotals& t) {
    db::Transaction tx(*documents_);
    documents_->execute(QStringLiteral("update strcdee set fac_tv1 = ?, fac_tv2 = ?, fac_tv3 = ?, fac_tvp = ?, fac_mes = ?, "
                                       "fac_ht = ?, fac_ttc = ? where fac_no = ? and fac_lg = ?"),
                        {t.vat[1].toStored(), t.vat[2].toStored(), t.vat[3].toStored(), t.carriageVat.toStored(),
                         t.earlyPaymentAmount.toStored(), t.totalBeforeDiscounts.toStored(), t.totalWithTax.toStored(), h.no,
                         h.lg});
    tx.commit();
}

} // namespace printing
