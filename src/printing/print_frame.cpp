#include "printing/print_frame.h"

#include "data/document_queries.h"
#include "data/letterhead.h"
#include "finance/bills/bills.h"
#include "platform/os/os.h"
#include "platform/print/report.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QFileInfo>
#include <cmath>

namespace printing {

std::optional<DocumentSource> SourceTable::sourceOf(documents::Kind kind, const QString& src) const {
    using documents::Kind;
    // Archived invoices are read from the archive, never written.
    if (readsArchives && kind == Kind::FAH)
        return DocumentSource{src == shell::kSourceOldArchive ? QStringLiteral("histovte.mdb") : QStringLiteral("historic.mdb"), false};
    if (readsArchives && kind == Kind::FAC) {
        if (src == shell::kSourceArchive) return DocumentSource{QStringLiteral("historic.mdb"), false};
        if (src == shell::kSourceOldArchive) return DocumentSource{QStringLiteral("histovte.mdb"), false};
    }
    for (const auto& [k, file] : byKind)
        if (k == kind) return DocumentSource{file, true};
    if (!otherKinds.isEmpty()) return DocumentSource{otherKinds, true};
    return std::nullopt;
}

SourceTable SourceTable::salesDocuments(bool readsArchives) {
    SourceTable t;
    using documents::Kind;
    t.byKind = {{Kind::BLV, QStringLiteral("bonliv.mdb")},
                {Kind::FAC, QStringLiteral("vente.mdb")},
                {Kind::DEV, QStringLiteral("devis.mdb")}};
    t.readsArchives = readsArchives;
    return t;
}

// ---------------------------------------------------------------- printed figures

QString figure(const vb::Money& m) { return m.toText(2); }

QString figure(double v) { return figure(vb::Money::fromDouble(v)); }

int priceDecimals(const vb::Money& m, int decimals) {
    while (decimals < 4 && m.roundHalfAway(decimals) != m) ++decimals;
    return decimals;
}

QString priceFigure(const vb::Money& m, int decimals) { return m.toText(priceDecimals(m, decimals)); }

// ---------------------------------------------------------------- texts of lines

QStringList memoRows(const QString& memo) {
    // Rows end at a carriage return and line feed; a lone carriage return or
    // line feed (text typed on another system) ends a row as well.
    QStringList rows;
    QString row;
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QChar c = memo[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            rows << row;
            row.clear();
            if (c == QLatin1Char('\r') && i + 1 < memo.size() && memo[i + 1] == QLatin1Char('\n')) ++i;
        } else {
            row += c;
        }
    }
    rows << row;
    return rows;
}

namespace {
// The length of the longest beginning of a text wider than `width` that
// fits in it, at least one character (a column narrower than a letter still
// moves on).
qsizetype fittingLength(const print::PrintSurface& p, const QString& text, double width) {
    qsizetype fits = 1, over = text.size();
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (p.textWidth(text.left(mid)) <= width) fits = mid;
        else over = mid;
    }
    return fits;
}
} // namespace

QString cutToColumn(const print::PrintSurface& p, const QString& text, double width) {
    if (text.isEmpty() || p.textWidth(text) <= width) return text;
    return text.left(fittingLength(p, text, width));
}

void printFittedBlock(print::PrintSurface& p, const std::vector<BlockRow>& rows, double right, double smallest) {
    const FittedSize row(p);
    const auto fits = [&] {
        for (const BlockRow& r : rows)
            if (r.x + p.textWidth(r.text) > right) return false;
        return true;
    };
    for (double fitted = row.rowSize(); !fits() && fitted - 0.5 >= smallest;) {
        fitted -= 0.5;
        p.setFontSize(fitted);
    }
    // The texts of one row keep the baseline of the line they stand on; the
    // rows of a block stand under one another from where its first is put.
    const bool oneRow = std::all_of(rows.begin(), rows.end(), [&](const BlockRow& r) { return r.y == rows.front().y; });
    for (const BlockRow& r : rows) p.printAt(r.x, oneRow ? row.top(r.y) : r.y, cutToColumn(p, r.text, right - r.x));
}

double printableRight(const print::PrintSurface& p) {
    // In millimetres, as the paper sizes are defined (its points are rounded).
    const QSizeF paper = p.pageLayout().pageSize().size(QPageSize::Millimeter);
    const double width = p.orientation() == QPageLayout::Landscape ? std::max(paper.width(), paper.height())
                                                                   : std::min(paper.width(), paper.height());
    return width / 25.4 * 1440 - 2 * kPrintableMargin;
}

namespace {
// Sets the size, by half points down to one still printed, at which the
// text fits in the cell; gives the size it had.
double fitToCell(print::PrintSurface& p, const QString& text, double left, double right) {
    const double size = p.fontSize();
    fitToRoom(p, text, right - left - 2 * kColumnGap, kSmallestFigure);
    return size;
}
// A text that keeps its room from the rules stays where the form puts it;
// one that would come closer moves to the cell's inner margin.
void printInsideCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right) {
    constexpr double clearance = 15;
    const double width = p.textWidth(text);
    if (x < left + clearance || x + width > right - clearance)
        x = std::max(std::min(x, right - kColumnGap - width), left + kColumnGap);
    p.printAt(x, y, text);
}
} // namespace

void printInCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right) {
    const FittedSize row(p);
    fitToCell(p, text, left, right);
    printInsideCell(p, x, row.top(y), text, left, right);
}

void printRightInCell(print::PrintSurface& p, double edge, double y, const QString& text, double left, double right) {
    const FittedSize row(p);
    fitToCell(p, text, left, right);
    printInsideCell(p, edge - p.textWidth(text), row.top(y), text, left, right);
}

namespace {
// The width a text takes at the size printInCell gives it in the cell.
double widthInCell(print::PrintSurface& p, const QString& text, double left, double right) {
    const double size = fitToCell(p, text, left, right);
    const double width = p.textWidth(text);
    p.setFontSize(size);
    return width;
}
} // namespace

void printClearInCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right) {
    const double width = widthInCell(p, text, left, right);
    // A text that keeps its clearance from both rules stays where the form
    // put it; one nearer a rule moves the column gap off it, where the cell
    // has room for it. printInCell then keeps it there.
    if (x < left + kRuleClearance || x + width > right - kRuleClearance)
        x = std::max(std::min(x, right - kColumnGap - width), left + kColumnGap);
    printInCell(p, x, y, text, left, right);
}

void printRightClearInCell(print::PrintSurface& p, double edge, double y, const QString& text, double left, double right) {
    printClearInCell(p, edge - widthInCell(p, text, left, right), y, text, left, right);
}

QStringList headingRows(const print::PrintSurface& p, const QString& text, double width) {
    // Its pieces: the words, and the abbreviations a full stop ends, each
    // with what joins it to the piece before (a blank, or nothing).
    std::vector<std::pair<QString, QString>> pieces;
    QString piece, joiner;
    const auto endPiece = [&] {
        if (!piece.isEmpty()) pieces.emplace_back(piece, joiner);
        piece.clear();
        joiner.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            endPiece();
            if (!pieces.empty()) joiner = QStringLiteral(" ");
            continue;
        }
        piece += c;
        if (c == QLatin1Char('.')) endPiece();
    }
    endPiece();
    QStringList rows;
    QString row;
    for (const auto& [word, join] : pieces) {
        if (!row.isEmpty() && p.textWidth(row + join + word) <= width) {
            row += join + word;
            continue;
        }
        if (!row.isEmpty()) rows << row;
        row.clear();
        if (p.textWidth(word) <= width) {
            row = word;
            continue;
        }
        for (const QChar c : word) {
            if (p.textWidth(QString(c)) > width) return {};
            rows << QString(c);
        }
    }
    if (!row.isEmpty()) rows << row;
    return rows;
}

namespace {
void placeHeading(print::PrintSurface& p, double x, double y, const QString& text, double left, double right,
                  double top, double bottom) {
    const double room = right - left;
    if (p.textWidth(text) + 2 * kColumnGap <= room) {
        printClearInCell(p, x, y, text, left, right);
        return;
    }
    const double own = p.fontSize();
    {
        // On its row, smaller where it must, on the row's baseline.
        const FittedSize row(p);
        for (double size = own; size >= kSmallestHeading; size -= 0.5) {
            p.setFontSize(size);
            const double width = p.textWidth(text);
            if (width + 2 * kRuleClearance > room) continue;
            double at = x;
            if (at < left + kRuleClearance || at + width > right - kRuleClearance)
                at = width + 2 * kColumnGap <= room ? std::clamp(at, left + kColumnGap, right - kColumnGap - width)
                                                    : (left + right - width) / 2;
            p.printAt(at, row.top(y), text);
            return;
        }
    }
    // On rows, centred in the band: the capitals of a row stand about three
    // quarters of its ascent high; the rows as far apart as a row of text,
    // closer where the band is low, never closer than the size itself (the
    // height of its letters' box).
    const double pen = p.drawWidth() * print::kTwipsPerDot;
    for (double size = own; size >= kSmallestHeading; size -= 0.5) {
        p.setFontSize(size);
        const QStringList rows = headingRows(p, text, room - 2 * kRuleClearance);
        if (rows.size() < 2) continue;
        const double ascent = p.textAscent(), capitals = 0.75 * ascent, steps = double(rows.size() - 1);
        const double step = std::clamp((bottom - top - 2 * kRuleClearance - capitals) / steps, size * 20,
                                       std::max(size * 20, p.textHeight()));
        const double height = capitals + steps * step;
        if (height > bottom - top - 2 * kRowRoom - pen) continue;
        const double first = (top + bottom - height) / 2 - (ascent - capitals);
        for (qsizetype i = 0; i < rows.size(); ++i)
            p.printAt((left + right - p.textWidth(rows[i])) / 2, first + double(i) * step, rows[i]);
        return;
    }
    p.setFontSize(own);
    printClearInCell(p, x, y, text, left, right);
}
} // namespace

void printHeadingInCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right,
                        double top, double bottom) {
    const double size = p.fontSize();
    if (size < kSmallestHeading) p.setFontSize(kSmallestHeading);
    placeHeading(p, x, y, text, left, right, top, bottom);
    p.setFontSize(size);
}

std::pair<double, double> cellOf(std::span<const double> rules, double edge) {
    const auto right = std::lower_bound(rules.begin() + 1, rules.end() - 1, edge);
    return {*(right - 1), *right};
}

void printRightInTable(print::PrintSurface& p, std::span<const double> rules, double edge, double y, const QString& text) {
    const auto [left, right] = cellOf(rules, edge);
    printRightClearInCell(p, edge, y, text, left, right);
}

double drawnRight(double x, int penWidth, double printable) {
    return std::min(x, printable - penWidth * print::kTwipsPerDot / 2);
}

double drawnRight(const print::PrintSurface& p, double x) { return drawnRight(x, p.drawWidth(), printableRight(p)); }

void drawRule(print::PrintSurface& p, double x1, double y1, double x2, double y2) {
    p.line(drawnRight(p, x1), y1, drawnRight(p, x2), y2);
}

void drawBox(print::PrintSurface& p, double x1, double y1, double x2, double y2, bool filled) {
    p.box(drawnRight(p, x1), y1, drawnRight(p, x2), y2, filled);
}

void fitToRoom(print::PrintSurface& p, const QString& text, double room, double smallest) {
    for (double fitted = p.fontSize(); p.textWidth(text) > room && fitted - 0.5 >= smallest;) {
        fitted -= 0.5;
        p.setFontSize(fitted);
    }
}

double printRightWithin(print::PrintSurface& p, double edge, double y, const QString& text, double left, double smallest) {
    const FittedSize row(p);
    fitToRoom(p, text, edge - left, smallest);
    const double x = edge - p.textWidth(text);
    p.printAt(x, row.top(y), text);
    return x;
}

double printWhole(print::PrintSurface& p, double x, double y, const QString& text, double right, double smallest) {
    const FittedSize row(p);
    fitToRoom(p, text, right - x, smallest);
    QStringList rows = columnRows(p, text, right - x);
    if (rows.size() > 2) {
        // A long word (a reference typed without blanks) is broken where its
        // row ends rather than left to a row of its own.
        QStringList cut;
        for (QString rest = text; !rest.isEmpty();) {
            const qsizetype n = p.textWidth(rest) <= right - x ? rest.size() : fittingLength(p, rest, right - x);
            cut << rest.left(n);
            rest = rest.mid(n);
        }
        if (cut.size() < rows.size()) rows = cut;
    }
    const double step = p.textHeight();
    // One row keeps the baseline of the row it stands on; the rows of a
    // text broken fill its place from the top down.
    if (rows.size() == 1) {
        p.printAt(x, row.top(y), rows[0]);
        return row.top(y) - y + step;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) p.printAt(x, y + double(i) * step, rows[i]);
    return double(rows.size()) * step;
}

QStringList columnRows(const print::PrintSurface& p, const QString& text, double width) {
    if (p.textWidth(text) <= width) return {text};
    QStringList rows;
    QString rest = text;
    while (!rest.isEmpty()) {
        if (p.textWidth(rest) <= width) {
            rows << rest;
            break;
        }
        const qsizetype fits = fittingLength(p, rest, width);
        // Broken at the last blank of it, when the row keeps a word.
        qsizetype cut = fits;
        const qsizetype blank = rest.left(fits + 1).lastIndexOf(QLatin1Char(' '));
        if (blank > 0 && !rest.left(blank).trimmed().isEmpty()) cut = blank;
        QString row = rest.left(cut);
        while (row.endsWith(QLatin1Char(' '))) row.chop(1);
        rows << row;
        rest = rest.mid(cut);
        while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    }
    return rows;
}

QStringList memoColumnRows(const print::PrintSurface& p, const QString& memo, double width) {
    QStringList rows;
    for (const QString& row : memoRows(memo)) rows << columnRows(p, row, width);
    return rows;
}

// ---------------------------------------------------------------- VAT

vb::Money vatOf(const vb::Money& base, double rate) {
    // base (ten-thousandths) × rate (millionths of a percent) / 100 gives the
    // tax in units of 10^-12; to the cent that is a division by 10^10.
    const __int128 rate6 = __int128(std::llround(rate * 1e6));
    const __int128 num = __int128(base.raw()) * rate6;
    const __int128 unit = __int128(10000000000LL);
    __int128 q = num / unit;
    const __int128 r = num % unit;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= unit) q += num < 0 ? -1 : 1;
    return vb::Money::fromRaw(std::int64_t(q * 100));
}

DocumentTotals computeTotals(const TotalsInput& in, std::span<const double> rates, int carriageCode) {
    DocumentTotals t;
    for (size_t c = 0; c < t.rates.size() && c < rates.size(); ++c) t.rates[c] = rates[c];
    for (const vb::Money& b : in.bases) t.totalBeforeDiscounts += b;
    vb::Money surchargeBase;   // the bases after the discount, before the surcharge
    for (size_t c = 0; c < size_t(kVatCodes); ++c) {
        vb::Money base = in.bases[c];
        if (!base.isZero()) {
            if (in.discount != 0) {
                const vb::Money off = base.percent(in.discount);
                t.discountAmount += off;
                base -= off;
            }
            surchargeBase += base;
            if (in.surcharge != 0) base += base.percent(in.surcharge);
            if (in.earlyPayment != 0) {
                const vb::Money amount = base.percent(in.earlyPayment);
                t.earlyPaymentAmount += amount;
                base -= amount;
            }
            // The frame prints each base to the cent and its VAT on it, and
            // the amount to pay is the sum of the rows printed: a base kept
            // with its fractions of a cent made the rows add up to a cent
            // more or less than the amount to pay.
            base = base.roundHalfAway(2);
            if (c > 0) t.vat[c] = vatOf(base, t.rates[c]);
        }
        t.bases[c] = base;
        t.withTax[c] = base + t.vat[c];
    }
    if (in.surcharge != 0) t.surchargeAmount = surchargeBase.percent(in.surcharge).roundHalfAway(2);
    if (carriageCode < 0 || carriageCode >= kVatCodes) carriageCode = 2;
    if (!in.carriage.isZero() && !in.carriageExempt) t.carriageVat = vatOf(in.carriage, t.rates[size_t(carriageCode)]);
    t.withTax[0] += in.exemptCarriage;
    t.withTax[size_t(carriageCode)] += in.carriage + t.carriageVat;
    for (const vb::Money& w : t.withTax) t.totalWithTax += w;
    t.toPay = t.totalWithTax - in.deposit;
    return t;
}

// ---------------------------------------------------------------- write-back

HeaderTotals HeaderTotals::of(const DocumentTotals& t) {
    std::array<vb::Money, 4> tv{vb::Money(), t.vat[1], t.vat[2], t.vat[3]};
    for (size_t extra = 4; extra < size_t(kVatCodes); ++extra) {
        if (t.vat[extra].isZero()) continue;
        size_t into = 2;
        for (size_t c = 1; c <= 3; ++c)
            if (t.rates[c] == t.rates[extra]) {
                into = c;
                break;
            }
        tv[into] += t.vat[extra];
    }
    HeaderTotals h;
    h.ttc = t.totalWithTax;
    h.ht = t.netBeforeTax();
    h.tv1 = tv[1];
    h.tv2 = tv[2];
    h.tv3 = tv[3];
    h.tvp = t.carriageVat;
    h.mes = t.earlyPaymentAmount;
    h.ffa = t.surchargeAmount;
    return h;
}

bool BillPolicy::paysByBill(const QString& paymentCode, const vb::Money& toPay) const {
    if (toPay.isZero()) return false;
    const double code = vb::Val(paymentCode);
    if (code != std::floor(code)) return false;
    return (code >= firstCode && code <= lastCode) || (code >= secondFirst && code <= secondLast);
}

namespace {

// The totals fields written, with their values: fac_ttc to fac_ffa, fac_maj
// unless the surcharge rate is kept, and the form's further fields.
std::vector<std::pair<QString, vb::Money>> totalFields(const HeaderTotals& t) {
    std::vector<std::pair<QString, vb::Money>> f{
        {QStringLiteral("fac_ttc"), t.ttc}, {QStringLiteral("fac_ht"), t.ht},   {QStringLiteral("fac_tv1"), t.tv1},
        {QStringLiteral("fac_tv2"), t.tv2}, {QStringLiteral("fac_tv3"), t.tv3}, {QStringLiteral("fac_tvp"), t.tvp},
        {QStringLiteral("fac_mes"), t.mes}, {QStringLiteral("fac_par"), t.par}, {QStringLiteral("fac_ffa"), t.ffa}};
    if (!t.keepsSurcharge) f.emplace_back(QStringLiteral("fac_maj"), vb::Money());
    f.insert(f.end(), t.extra.begin(), t.extra.end());
    return f;
}

bool totalsDiffer(const db::Recordset& header, const HeaderTotals& t) {
    for (const auto& [field, value] : totalFields(t)) {
        const QVariant stored = header.value(field);
        if (stored.isNull() || vb::Money::fromVariant(stored) != value) return true;
    }
    return false;
}

} // namespace

const BillRemoval& BillRemoval::asking() {
    static const BillRemoval removal{[](const db::Recordset& existing) {
        QString prompt = QStringLiteral("La facture ") + existing.text("trt_fact") +
                         QStringLiteral(" n'est plus réglée par traite/Lcr.");
        if (existing.text("trt_edit") != QLatin1String("N")) prompt += QStringLiteral("\nLa traite/Lcr a déjà été éditée.");
        prompt += QStringLiteral("\nVoulez-vous supprimer sa traite? ");
        return ui::MsgBox(prompt, ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    }};
    return removal;
}

WriteBack writeBack(db::DatabasePtr file, const QString& number, const HeaderTotals& totals,
                    const db::Recordset* customer, const BillPolicy* bill, const BillRemoval* removal) {
    WriteBack out;
    // The questions about an existing bill come before the write, so that no
    // lock is held while the user answers.
    bool declined = false;
    bool removalAgreed = removal && !removal->confirm;
    if ((bill && bill->confirmRewrite) || (!bill && removal && removal->confirm)) {
        auto existing = db::Recordset::open(file, QStringLiteral("select * from strtraite where trt_fact = ?"), {number});
        if (!existing->eof() && !finance::isRemitted(*existing)) {
            if (bill) declined = !bill->confirmRewrite(*existing);
            else removalAgreed = removal->confirm(*existing);
        }
    }
    db::Transaction tx(*file);
    db::RecordsetPtr header = data::documentHeaderRows(file, number);
    if (header->eof()) return out;   // deleted meanwhile on another workstation: nothing to write
    if (totalsDiffer(*header, totals)) {
        std::vector<std::pair<QString, QVariant>> fields;
        for (const auto& [field, value] : totalFields(totals)) fields.emplace_back(field, value.toStored());
        data::setDocumentHeaderFields(*file, number, fields);
        out.totalsWritten = true;
        header->requery();
    }
    if (!bill && removal) {
        // A bill remitted to the bank stays: only the cancellation of its
        // remittance may take it back. A bill the user kept, or one written
        // meanwhile by another workstation (nothing was asked of it), stays.
        auto existing = db::Recordset::open(file, QStringLiteral("select * from strtraite where trt_fact = ?"), {number});
        if (!existing->eof()) {
            if (finance::isRemitted(*existing)) {
                out.bill = BillOutcome::KeptRemitted;
            } else if (!removalAgreed) {
                out.bill = BillOutcome::Declined;
            } else {
                existing->deleteCurrent();
                out.bill = BillOutcome::Removed;
            }
        }
    }
    if (bill) {
        if (declined) {
            out.bill = BillOutcome::Declined;
        } else {
            db::RecordsetPtr none;
            const db::Recordset* c = customer;
            if (!c) {
                // No customer row: the bank details stay empty.
                none = db::Recordset::open(file, QStringLiteral("select * from strtraite where 0 = 1"));
                c = none.get();
            }
            const QString currency = bill->currencyFromDocument ? header->text("fac_sai") : QStringLiteral("EUR");
            const bool written = finance::writeBillOfInvoice(file, data::headerOf(*header), *c, currency);
            out.bill = written ? BillOutcome::Written : BillOutcome::KeptRemitted;
        }
    }
    tx.commit();
    return out;
}

// ---------------------------------------------------------------- range walk

namespace {
QString sixDigits(const QString& number) {
    const QString t = number.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok && n >= 0 && t.size() < 6) return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    return t;
}
} // namespace

std::optional<QString> DocumentRange::firstFrom(const QString& start) const {
    return data::firstDocumentFrom(*file_, sixDigits(start), customer_);
}

std::optional<QString> DocumentRange::firstWithin(const QString& start, const QString& last) const {
    const std::optional<QString> found = firstFrom(start);
    if (!found || last.trimmed().isEmpty()) return found;
    if (vb::Val(*found) > vb::Val(last)) return std::nullopt;
    return found;
}

std::optional<QString> DocumentRange::nextAfter(const QString& number, const QString& last) const {
    const std::optional<QString> found = data::firstDocumentAfter(*file_, number, customer_);
    if (!found) return std::nullopt;
    const QString next = *found;
    if (vb::Val(next) > vb::Val(last)) return std::nullopt;
    return next;
}

// ---------------------------------------------------------------- the form

PrintForm::PrintForm(const QString& name, PrintFormSetup setup) : setup_(std::move(setup)) {
    setObjectName(name);
    buildWindow();
}

PrintForm::~PrintForm() = default;

ui::layout::Place PrintForm::overPreview(int left, int top, int width, int height) {
    return ui::layout::pixels(left / kPreviewTwipsPerPixel, top / kPreviewTwipsPerPixel, width / kPreviewTwipsPerPixel,
                              height / kPreviewTwipsPerPixel);
}

void PrintForm::buildWindow() {
    using namespace ui::layout;
    using S = PrintForm;
    setCaption(setup_.caption);
    // The preview fills the window; the buttons stand over its top left
    // corner, where the previews leave room for them.
    // clang-format off
    const Item items[] = {
        // name        member    caption                in         place
        {"Visu",       Visu,     "",                    "",        down()},
        {"FrmVisu",    FrmVisu,  "Choix Visu/edition",  "Visu",    overPreview(0, 0, 3855, 855)},
        {"CmdFin",     CmdFin,   "&Fin",                "FrmVisu", overPreview(240, 240, 975, 495), {}, click(&S::CmdFin_Click)},
        {"Cmdsuite",   Cmdsuite, "&Page Suivante",      "FrmVisu", overPreview(1440, 240, 975, 495), {}, click(&S::Cmdsuite_Click)},
        {"Cmdedt",     Cmdedt,   "&Edition",            "FrmVisu", overPreview(2640, 240, 975, 495), {}, click(&S::Cmdedt_Click)},
        {"Image1",     Image1,   "",                    "",        loose(), {.hidden = true}},
    };
    // clang-format on
    build(this, items);
    Visu->setZoom(kPreviewTwipsPerPixel);
    Visu->setFixedSize(setup_.widthTwips / kPreviewTwipsPerPixel, setup_.heightTwips / kPreviewTwipsPerPixel);
    // "&Page Suivante" needs more room than its twips in the screen font.
    for (ui::CommandButton* b : {CmdFin, Cmdsuite, Cmdedt})
        b->resize(std::max(b->width(), b->sizeHint().width()), std::max(b->height(), b->sizeHint().height()));
    Cmdsuite->move(CmdFin->geometry().right() + 8, Cmdsuite->y());
    Cmdedt->move(Cmdsuite->geometry().right() + 8, Cmdedt->y());
    FrmVisu->resize(std::max(FrmVisu->width(), Cmdedt->geometry().right() + 8),
                    std::max(FrmVisu->height(), Cmdedt->geometry().bottom() + 6));
    // The scrolling area takes no focus before the key order is set: the
    // three buttons are the window's only stops.
    fillWindow(this);
    setTabOrder(Cmdedt, Cmdsuite);
    setTabOrder(Cmdsuite, CmdFin);
}

void PrintForm::showBackground() {
    QImage picture;
    if (!setup_.background.isEmpty()) {
        const QString file = os::findPath(gl_chemin + setup_.background);
        if (QFileInfo::exists(file)) picture.load(file);
    }
    if (picture.isNull() && !setup_.companyBackground.isEmpty() && Db1)
        picture = data::firmCard(data::CompanyIdentity::read(*Db1), setup_.companyBackground);
    Visu->setBackground(picture);
}

void PrintForm::Form_Load() {
    const HandOff* request = this->request<HandOff>();
    // Every opener hands its request: a form opened without one has no range to print.
    handOff_ = request ? *request : HandOff{};
    // The range printed is the current print range of the program.
    handOff_.publish();
    try {
        Db1 = db::Database::open(databaseFile(QStringLiteral("zendaro.mdb")));
        const std::optional<DocumentSource> src = setup_.sources.sourceOf(handOff_.kind, handOff_.source);
        if (!src) {
            ui::MsgBox(QStringLiteral("Les documents de ce type (") + documents::kindCode(handOff_.kind) +
                       QStringLiteral(") ne s'impriment pas avec cette édition"));
            ui::forms::unload(this);
            return;
        }
        source_ = *src;
        if (handOff_.kind == documents::Kind::FAC && handOff_.source == shell::kSourceByNumber &&
            !setup_.sources.searchedForNumber.isEmpty()) {
            // The invoice asked for by its number: the first file that holds it.
            bool found = false;
            for (const QString& file : setup_.sources.searchedForNumber) {
                const QString path = os::findPath(databaseFile(file));
                if (!QFileInfo::exists(path)) continue;
                auto candidate = db::Database::open(path);
                if (data::readDocumentHeader(*candidate, handOff_.first)) {
                    source_ = DocumentSource{file, file == setup_.sources.searchedForNumber.front()};
                    found = true;
                    break;
                }
            }
            if (!found) {
                ui::MsgBox(QStringLiteral("facture inconnue"));
                ui::forms::unload(this);
                return;
            }
        }
        if (setup_.printsDeliveryInvoices && handOff_.kind == documents::Kind::FBL) {
            // Printed as the invoices they are, without asking about their bills.
            deliveryInvoicing_ = true;
            handOff_.kind = documents::Kind::FAC;
            gl_typ_doc = documents::kindCode(handOff_.kind);
        }
        Db2 = db::Database::open(databaseFile(source_.file));
        // Equipment is read only: a data folder without its file has none.
        const QString materiel = os::findPath(shell::dataFile(QStringLiteral("materiel.mdb")));
        if (QFileInfo::exists(materiel)) Db3 = db::Database::open(materiel);
        if (setup_.hidesReprintDialog)
            if (ui::Form* dialog = ui::forms::find(QStringLiteral("XA_facedt"))) dialog->hide();
        show();
        Visu->cls();
        showBackground();
        if (!setup_.letterhead.isEmpty()) {
            const QString picture = os::findPath(gl_chemin + setup_.letterhead);
            if (QFileInfo::exists(picture)) letterhead_.load(picture);
            if (!letterhead_.isNull()) Image1->setPixmap(QPixmap::fromImage(letterhead_));
        }
        if (handOff_.first == QLatin1String("000000")) gl_num_deb = handOff_.first = QStringLiteral("000001");
        const std::optional<QString> first = range().firstWithin(handOff_.first, handOff_.last);
        if (!first) {
            const QString prefix = setup_.openingUnknownPrefix.isEmpty() ? setup_.unknownPrefix : setup_.openingUnknownPrefix;
            ui::MsgBox(prefix + handOff_.first + setup_.unknownSuffix);
            return;
        }
        setCaption(captionFor());
        gl_num_deb = gl_num_doc = handOff_.first = *first;
        loaded_ = true;
        if (setup_.printsAtLoad == handOff_.kind) {
            Cmdedt_Click();
            return;
        }
        showDocument(*first);
    } catch (const std::exception& e) {
        // Kept: a form left loaded would not receive the next hand-off.
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        ui::forms::unload(this);
    }
}

void PrintForm::Form_Unload(bool& cancel) {
    if (running_) {
        cancel = true;
        return;
    }
    Db1.reset();
    Db2.reset();
    Db3.reset();
}

void PrintForm::CmdFin_Click() {
    if (running_) return;
    ui::forms::unload(this);
}

void PrintForm::Cmdsuite_Click() {
    if (running_) return;
    if (Db2 && !shown_.isEmpty() && nextPreviewScreen()) return;
    gl_num_doc.clear();
    if (!Db2 || shown_.isEmpty()) {
        ui::forms::unload(this);
        return;
    }
    const std::optional<QString> next = range().nextAfter(shown_, handOff_.last);
    if (!next) {
        ui::forms::unload(this);
        return;
    }
    gl_num_doc = *next;
    showDocument(*next);
}

void PrintForm::showDocument(const QString& number) {
    shown_ = number;
    DocumentContext doc = openDocument(number);
    PreviewDocument(doc);
    Visu->update();
    gl_num_doc = QStringLiteral("000000");
}

void PrintForm::Cmdedt_Click() {
    if (running_ || !Db2) return;
    const std::optional<QString> first = range().firstWithin(handOff_.first, handOff_.last);
    if (!first) {
        ui::MsgBox(setup_.unknownPrefix + handOff_.first + setup_.unknownSuffix);
        return;
    }
    gl_num_doc = *first;
    const QString last = handOff_.last;
    if (!askBeforeDialog()) return;
    print::ReportSetup s;
    s.title = setup_.jobTitle + QLatin1Char(' ') + *first;
    s.orientation = QPageLayout::Portrait;
    s.drawWidth = 6;
    s.dialog = [this] { return ShowPrinterDialog(this) != cdlCancel; };
    running_ = true;
    print::ReportRunner runner(print::Printer(), s);
    const print::ReportOutcome outcome = runner.run([&](print::ReportRunner& r) {
        ui::setMousePointer(ui::vbHourglass);
        askRunQuestions();
        std::optional<QString> number = first;
        const DocumentRange documents = range();
        while (number) {
            gl_num_doc = *number;
            printCopies(r.surface(), *number);
            gl_num_doc.clear();
            number = documents.nextAfter(*number, last);
        }
    });
    ui::setMousePointer(ui::vbDefault);
    running_ = false;
    if (outcome != print::ReportOutcome::Printed) ui::MsgBox(setup_.rerunText);
    ui::forms::unload(this);
}

void PrintForm::askRunQuestions() {
    x_preimp = QStringLiteral("N");
    if (ui::MsgBox(QStringLiteral("Edition avec Entete ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
        x_preimp = QStringLiteral("O");
}

void PrintForm::printCopies(print::PrintSurface& p, const QString& number) {
    DocumentContext doc = openDocument(number);
    const int copies = copiesOf(doc);
    for (int i = 0; i < copies; ++i) {
        gl_num_doc = number;
        PrintDocumentCopy(p, doc);
    }
}

int PrintForm::copiesOf(const DocumentContext& doc) const {
    double extra = doc.hasCustomer() ? doc.customer->number("clt_exem") : 0;
    if (!(extra > 0)) extra = 0;
    // A count typed by mistake must not flood the printer.
    if (extra > 99) extra = 99;
    return int(extra) + 1;
}

DocumentContext PrintForm::openDocument(const QString& number) {
    DocumentContext doc;
    doc.number = number;
    const std::optional<data::DocumentHeader> header = data::readDocumentHeader(*Db2, number);
    if (!header) db::raise(db::errNoCurrentRecord);
    doc.header = *header;
    doc.customer = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"),
                                       {doc.header.customer.isNull() ? QString() : doc.header.customer});
    return doc;
}

DocumentRange PrintForm::range() const {
    return DocumentRange(Db2, setup_.filtersCustomer ? handOff_.customer.trimmed() : QString());
}

std::vector<data::DocumentLine> PrintForm::linesOf(const QString& number) {
    return data::readDocumentLines(*Db2, number);
}

void PrintForm::startSheet(print::PrintSurface& p) {
    if (p.printedSomething()) p.newPage();
}

std::array<double, kVatCodes> PrintForm::printedVatRates(const DocumentContext& doc) const {
    const data::VatRates rates = Db1 ? data::VatRates::read(*Db1) : data::VatRates();
    const int year = data::documentYear(doc.header.dateText());
    std::array<double, kVatCodes> r{};
    for (int c = 0; c < kVatCodes; ++c) r[size_t(c)] = rates.rateOf(QString::number(c), year);
    return r;
}

bool PrintForm::billsAllowed() const {
    if (!setup_.honoursBillOption) return true;
    return !(handOff_.billsDeclined && handOff_.mode != QLatin1String("EDT"));
}

std::optional<QString> PrintForm::paymentTermLabel(const QString& code) {
    if (!Db1) return std::nullopt;
    db::Cursor term(Db1, QStringLiteral("select lib_rglt from strparrgt where cde_rglt = ?"), {code});
    if (!term.next()) return std::nullopt;
    return term.text(0);
}

WriteBack PrintForm::writeTotals(DocumentContext& doc, const DocumentTotals& t, const BillPolicy* bill) {
    return writeTotals(doc, HeaderTotals::of(t), bill);
}

WriteBack PrintForm::writeTotals(DocumentContext& doc, const HeaderTotals& t, const BillPolicy* bill,
                                 const BillRemoval* removal) {
    if (!source_.writable) return {};
    if (!billsAllowed()) bill = nullptr, removal = nullptr;
    return writeBack(Db2, doc.number, t, doc.hasCustomer() ? doc.customer.get() : nullptr, bill, removal);
}

QString PrintForm::databaseFile(const QString& name) const {
    if (!handOff_.folder.isEmpty()) return handOff_.folder + name;
    if (setup_.folder.isEmpty()) return shell::dataFile(name);
    return setup_.folder + name;
}

} // namespace printing

#include "moc_print_frame.cpp"
