/*
 * Prints one statistic as a paged report, driven by a layout row that says how lines are grouped
 * and what each group prints. run() hands callbacks to a report runner: one prints the page
 * header, one asks the questions, and one walks the lines. Each line is added to the innermost
 * group's sums; a closing group prints itself, then passes its sums to its parent, and the
 * outermost passes them to the run totals that feed the closing lines. y_, the last printed
 * height, is shared by all these steps and must be set again after a page change. Figures are
 * printed before their label, because the room left for the label is measured from them.
 */
#include "statistics/print_run.h"

#include "masters/common/list_prints.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "statistics/group_walk.h"
#include "statistics/selection.h"

#include <algorithm>
#include <cmath>

namespace statistics {

using vb::Money;

namespace {

const char* const kBodyFont = "Time New Roman";
const double kBodySize = 9;
const QString kRule = QString(120, QLatin1Char('_'));

QString fmt(const Money& m, const char* mask) { return vb::Format(m, QString::fromLatin1(mask)); }

} // namespace

// addLine() reads these two fields on top of those of the view: fac_pa for the purchase amount and
// fac_emb for the deposits.
QStringList printFields() {
    QStringList f = WorkLines::viewFields();
    f << QStringLiteral("fac_pa") << QStringLiteral("fac_emb");
    return f;
}

// A group's sums reach its parent only through here, so a sum added to the struct must be added
// here too, and in closeLevel() for the run totals.
void StatisticPrint::Sums::add(const Sums& o) {
    qte += o.qte;
    net += o.net;
    ach += o.ach;
    con += o.con;
    decon += o.decon;
    first += o.first;
    second += o.second;
}

StatisticPrint::StatisticPrint(const Statistic& s, const StatProfile& profile, WorkLines& lines, NameLookups& names,
                               const PrintChoices& choices, const PrintLayout* layout)
    : s_(s), p_(profile), lines_(lines), names_(names), c_(choices), l_(layout) {
    // Headings and figures both take their places from these three edges, so moving one moves the
    // whole column.
    if (p_.print.wideColumns) {
        xxqte_ = 7000;
        xxvte_ = 8000;
        xxach_ = 9000;
    }
}

// Totals and answers are reset first, so one object can run again. out_ and r_ are set only for
// the length of this call; whatever prints or breaks a page must be called from inside it.
print::ReportOutcome StatisticPrint::run(print::PrintSurface& out, const std::function<bool()>& dialog) {
    out_ = &out;
    t_ = PrintTotals();
    unitPrice_ = false;
    runOn_ = false;
    print::ReportSetup setup;
    setup.title = l_ ? partyWords(layoutTitle(*l_, p_.brandWording), p_.suppliers) : QString();
    if (setup.title.isEmpty()) setup.title = QStringLiteral("Statistiques");
    setup.bottom = 1e9;   // the walker breaks its pages itself
    setup.drawWidth = 0;
    setup.header = [this](print::PrintSurface&) {
        entete();
        return kBodyTop;
    };
    // The questions come only after the dialog is accepted, and before the body reads their
    // answers. An empty dialog function counts as accepted.
    setup.dialog = [this, &dialog] {
        if (dialog && !dialog()) return false;
        askQuestions();
        return true;
    };
    print::ReportRunner runner(out, setup);
    r_ = &runner;
    const print::ReportOutcome o = runner.run([this](print::ReportRunner&) {
        y_ = kBodyTop;
        xxlib_ = 0;
        pages_ = 1;
        lines_.moveFirst();
        // With customers run on, the first heading is placed relative to the top of the page
        // header, so the walk starts from 0 and openLevel() adds the 1300 down to the body.
        if (l_ && l_->customerPages && runOn_) y_ = 0;
        walk();
        // Without a layout the page header stands alone: the lines have been read through, but
        // there are no totals to print.
        if (!l_) return;
        if (l_->grandTotal) grandTotal();
        if (l_->comparison) closingLine();
        pages_ = out_->page();
    });
    // The runner is a local of this call, so the pointer must not outlive it.
    r_ = nullptr;
    out_ = nullptr;
    return o;
}

void StatisticPrint::askQuestions() {
    if (!l_ || !l_->customerPages || !p_.print.customerQuestions) return;
    // The unit price is not offered with margins, whose purchase column takes the same place.
    if (!s_.margin)
        unitPrice_ = ui::MsgBox(QStringLiteral("Voulez-vous éditer le PU ? "), ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
    // The question asks for one page per customer, so the answer is inverted: anything but Yes
    // makes the customers run on.
    runOn_ = ui::MsgBox(partyWords(QStringLiteral("Voulez-vous une page par client ? "), p_.suppliers), ui::vbYesNo | ui::vbQuestion) != ui::vbYes;
}

// ---------------------------------------------------------------- page header

bool StatisticPrint::typedTitles() const { return p_.print.typedTitles && !c_.titles[0].isEmpty(); }

// `top` is 0 for a page's own header, or a height in the body when customers run on. All offsets
// are relative to it; the closing rule lies at top + 1100, and openLevel() counts on that when it
// starts the body 1300 below.
void StatisticPrint::pageHeader(double top, const QString& title, const QString& head, bool columns) {
    print::PrintSurface& o = *out_;
    o.setFont(QString::fromLatin1(kBodyFont), 12, true);
    if (typedTitles()) {
        o.setFontSize(8);
        text(20, top, c_.titles[0] + c_.titles[1]);
        text(20, top + 200, c_.titles[2] + c_.titles[3]);
    } else {
        text(20, top, title + QStringLiteral(" Du ") + s_.startText + QStringLiteral(" au ") + s_.endText);
        o.setFontSize(8);
    }
    text(10000, top, QStringLiteral("Page : "));
    text(11000, top, QString::number(o.page()));
    o.setFontSize(10);
    // Typed titles take a second line at top + 200, and the upper rule is then left out.
    if (!typedTitles()) text(0, top + 300, kRule);
    const double heads = top + 800;
    text(0, heads, head);
    const Columns set = l_ ? l_->columns : Columns::Amounts;
    if (columns && set == Columns::Amounts) {
        text(xxqte_ - 800, heads, QStringLiteral("Quantité"));
        text(xxvte_ - 500, heads, QStringLiteral("C.A."));
        if (s_.margin) {
            text(xxach_ - 500, heads, QStringLiteral("Achat"));
            text(9500, heads, QStringLiteral("Marge"));
            text(10500, heads, QStringLiteral("%"));
        } else if (p_.print.deposits) {
            if (unitPrice_) text(xxach_ - 500, heads, QStringLiteral("P.U."));
            text(xxach_, heads, QStringLiteral("Consigne"));
            text(10000, heads, QStringLiteral("Déconsigne"));
        }
    } else if (columns && set == Columns::Narrow) {
        text(5200, heads, QString(41, QLatin1Char(' ')) + QStringLiteral("Quantité") + QString(15, QLatin1Char(' ')) +
                              QStringLiteral("C.A."));
    } else if (columns && set == Columns::Compare) {
        text(5000, heads, QStringLiteral("Année = ") + s_.startText.right(4));
        text(7000, heads, QStringLiteral("Année <= ") + s_.endText.right(4));
        text(9000, heads, l_->comparesQuantity ? QStringLiteral("Différence Qté") : QStringLiteral("Différence CA"));
        text(11000, heads, QStringLiteral("%"));
    }
    text(0, top + 1100, kRule);
    // Every header ends in the plain body font. This is also what finally turns off the bold that
    // a total with boldStays leaves on.
    o.setFontBold(false);
    o.setFontSize(kBodySize);
}

void StatisticPrint::entete() {
    if (!l_) {
        pageHeader(0, QString(), QString(), false);
        return;
    }
    pageHeader(0, partyWords(layoutTitle(*l_, p_.brandWording), p_.suppliers),
               partyWords(layoutHead(*l_, p_.brandWording), p_.suppliers), true);
}

// The page header in the body, below a customer's total (customers run on).
void StatisticPrint::entetecltart() {
    // y_ is left at the top of this header, not below it: the next customer's openLevel() adds 300
    // for the heading and 1300 for the body. From y_ = 5000, the header starts at 5500, the
    // heading is at 5800 and the body starts from 6800.
    y_ += 500;
    pageHeader(y_, partyWords(layoutTitle(*l_, p_.brandWording), p_.suppliers),
               partyWords(layoutHead(*l_, p_.brandWording), p_.suppliers), true);
}

void StatisticPrint::newPage() {
    r_->newPage();   // prints the page header
    // The height is reset after the header is printed. A caller that starts a run-on customer sets
    // it back to 0 afterwards.
    y_ = kBodyTop;
    xxlib_ = 0;
    // A heading repeated on every page of its group.
    for (size_t i = 0; i < open_.size(); ++i) {
        const PrintLevel& L = l_->levels[i];
        if (L.heading == PrintLevel::Band && L.repeatHeading && !open_[i].heading.isEmpty())
            band(L.headX < 0 ? xxqte_ : L.headX, L.headY, open_[i].heading);
    }
}

// Call it before adding the step to y_, since a new page resets y_. A step that ends exactly on
// the limit still fits.
void StatisticPrint::fit(double step) {
    if (y_ + step > kBreakLimit) newPage();
}

void StatisticPrint::text(double x, double y, const QString& t) { out_->printAt(x, y, t); }

// A code, a name or a caption of a line whose figures are printed already:
// smaller, then cut, so that it ends before the first of them.
void StatisticPrint::label(double x, double y, const QString& t) {
    // figuresLeft_ must belong to this line: reset it to kNoFigure and print the figures before
    // calling, or the label is cut against another line's figures.
    masters::printFitted(*out_, x, y, t, figuresLeft_ - masters::kColumnGap, 6);
}

// A group's heading in the band of the page header: moved left as far as a
// long label needs to end inside the page, then smaller and cut.
void StatisticPrint::band(double x, double y, const QString& t) {
    // If the right bound is 11000, a text 5000 wide meant for X 7000 starts at 6000. One 12000
    // wide would start at -1000, so it starts at 0 and is fitted there.
    const double right = out_->scaleWidth() - masters::kColumnGap;
    masters::printFitted(*out_, std::max(0.0, std::min(x, right - out_->textWidth(t))), y, t, right, 6);
}

void StatisticPrint::right(double edge, double y, const QString& t) {
    // Keeps the leftmost start of the figures printed so far on this line, in whatever order they
    // come.
    figuresLeft_ = std::min(figuresLeft_, edge - out_->textWidth(t));
    out_->printRight(edge, y, t);
}

// A rate: the number ends at the edge, " %" follows it.
void StatisticPrint::rate(double edge, double y, double value) {
    const QString n = vb::Format(value, QStringLiteral("##0.00"));
    figuresLeft_ = std::min(figuresLeft_, edge - out_->textWidth(n));
    text(edge - out_->textWidth(n), y, n + QStringLiteral(" %"));
}

// ---------------------------------------------------------------- the walk

QString StatisticPrint::keyOf(int i) const {
    const PrintLevel& L = l_->levels[size_t(i)];
    QString own;
    switch (L.key) {
    case KeyOf::Field: own = lines_.text(L.field); break;
    case KeyOf::Article: own = lines_.articlePair(); break;
    case KeyOf::TrimmedArticle: own = lines_.text("fac_art").trimmed(); break;
    case KeyOf::Department: own = departmentOf(lines_.text("fac_cp")); break;
    // The date starts with year and month, so six characters make the key: 202403 for March 2024,
    // which openLevel() shows as 03/2024.
    case KeyOf::Month: own = lines_.text("fac_dat").left(6); break;
    }
    return own;
}

QString StatisticPrint::codeOf(int i, const QString& key) const {
    const PrintLevel& L = l_->levels[size_t(i)];
    if (L.key != KeyOf::Article) return key;
    // This reads the current line, not the key, so it is right only while the cursor stands in the
    // group. openLevel() therefore stores the result.
    if (L.bareCode && p_.print.bareArticleCodes) return lines_.text("fac_art").trimmed();
    return WorkLines::shown(key);
}

// Used by amounts() alone; the other column sets print two decimals in every edition.
QString StatisticPrint::quantityMask() const {
    return p_.print.wholeQuantities && !l_->decimals ? QStringLiteral("####0") : QStringLiteral("####0.00");
}

void StatisticPrint::walk() {
    open_.clear();
    // With nothing to group, the lines are still read to their end.
    if (!l_ || l_->levels.empty() || lines_.eof()) {
        while (!lines_.eof()) lines_.moveNext();
        return;
    }
    const int n = int(l_->levels.size());
    open_.resize(size_t(n));
    GroupWalk w;
    w.levels = n;
    w.atEnd = [this] { return lines_.eof(); };
    w.next = [this] { lines_.moveNext(); };
    w.key = [this](int i) { return keyOf(i); };
    w.open = [this](int i, const QString& key) { openLevel(i, key); };
    // A line goes to the innermost group only; outer groups receive it when the inner ones close.
    // Adding it to them here as well would count it twice.
    w.row = [this, n] { addLine(open_[size_t(n - 1)].sums); };
    w.close = [this](int i) { closeLevel(i); };
    walkGroups(w);
    // With no group left open, the pages started by the closing lines repeat no heading.
    open_.clear();
}

void StatisticPrint::addLine(Sums& s) {
    const Money net = lines_.net();
    const Money qte = lines_.money("fac_qtel");
    s.net += net;
    s.qte += qte;
    const double pa = lines_.number("fac_pa");
    // The purchase total is quantity times price: 3 at 2.50 adds 7.50. A zero price adds nothing.
    if (pa != 0) s.ach += qte * pa;
    if (p_.print.deposits) {
        // A Null deposit reads 0: it adds nothing.
        const Money emb = lines_.money("fac_emb");
        // Deposits are split by sign and keep it: 5 and -2 give 5 in con and -2 in decon, not a
        // net 3.
        if (emb < Money()) s.decon += emb;
        else s.con += emb;
    }
    if (l_->comparison) {
        const Money v = l_->comparesQuantity ? qte : net;
        // The line's year is compared with the last four characters of the start date. With a
        // start in 2022, lines of 2022 go to `first` and those of any other year to `second`.
        if (lines_.text("fac_dat").left(4) == s_.startText.right(4)) s.first += v;
        else s.second += v;
    }
}

void StatisticPrint::openLevel(int i, const QString& key) {
    const PrintLevel& L = l_->levels[size_t(i)];
    Open& o = open_[size_t(i)];
    o = Open();
    o.key = key;
    // Code and name are stored now, from the group's own line, because they are printed only when
    // the group closes.
    o.code = codeOf(i, o.key);
    switch (L.name) {
    case NameFrom::None: break;
    case NameFrom::Lookup: o.name = names_.name(L.lookup, o.key); break;
    case NameFrom::FirstLabel: o.name = lines_.text("fac_lib"); break;
    case NameFrom::FirstLabel45: o.name = lines_.text("fac_lib").left(45); break;
    case NameFrom::Month: o.name = o.key.mid(4, 2) + QLatin1Char('/') + o.key.left(4); break;
    }
    if (L.withTown && p_.print.customerTown)
        o.name = (o.name + QLatin1Char('-') + names_.town());
    if (L.heading == PrintLevel::NoHeading) return;
    o.heading = partyWords(QString::fromUtf8(L.word), p_.suppliers) + o.code;
    if (L.name != NameFrom::None) o.heading += QString::fromUtf8(L.headSep) + o.name;
    // An emptied heading is also skipped when newPage() repeats headings, and adds nothing to a
    // total printed with its heading.
    if (L.heading == PrintLevel::Band && typedTitles() && !L.keepWithTitles) o.heading.clear();
    const double x = L.headX < 0 ? xxqte_ : L.headX;
    if (L.heading == PrintLevel::Band) {
        if (l_->customerPages && runOn_) {
            if (!o.heading.isEmpty()) band(x, y_ + 300, o.heading);
            y_ += 1300;
        } else {
            if (!o.heading.isEmpty()) band(x, L.headY, o.heading);
            // The body restarts at its top, so a Band group needs a fresh page: the level must
            // have newPageAfter, or the group would print over the one before.
            y_ = kBodyTop;
        }
    } else if (L.heading == PrintLevel::Line) {
        const double step = y_ == kBodyTop ? L.firstHeadStep : L.headStep;
        fit(step);
        // The step is chosen again because fit() may have started a new page, where the smaller or
        // larger first step applies.
        y_ += y_ == kBodyTop ? L.firstHeadStep : L.headStep;
        out_->setFontBold(true);
        text(1000, y_, o.heading);
        out_->setFontBold(false);
    }
}

void StatisticPrint::closeLevel(int i) {
    const PrintLevel& L = l_->levels[size_t(i)];
    const bool innermost = i == int(l_->levels.size()) - 1;
    if (innermost) printLine(i);
    else printTotal(i);
    const Sums& s = open_[size_t(i)].sums;
    // Inner groups must close before outer ones, so that the parent's sums are complete when its
    // own total is printed.
    if (i > 0) open_[size_t(i - 1)].sums.add(s);
    else {
        t_.totqte += s.qte;
        t_.totgene += s.net;
        t_.totach += s.ach;
        t_.totcon += s.con;
        t_.totdecon += s.decon;
        t_.totgene1 += s.first;
        t_.totgene2 += s.second;
    }
    // Cleared only after the total, which may show the heading or break the page and need it
    // repeated. From here on a new page belongs to the next group.
    if (L.repeatHeading) open_[size_t(i)].heading.clear();
    // No page is started after the last group; the closing lines decide that for themselves.
    if (lines_.eof()) return;
    // Lines step down without checking for room, so the check comes here, after printing, and only
    // for levels with breakAfter.
    if (L.breakAfter && y_ > kBreakLimit) newPage();
    if (!L.newPageAfter) return;
    if (l_->customerPages && runOn_) {
        // Customers run on: the next one below the page header printed in
        // place, or at the top of a new page when little room is left.
        if (y_ > 12500) {
            newPage();
            y_ = 0;
        } else {
            entetecltart();
        }
        return;
    }
    newPage();
}

void StatisticPrint::printLine(int i) {
    const PrintLevel& L = l_->levels[size_t(i)];
    const Open& o = open_[size_t(i)];
    print::PrintSurface& out = *out_;
    // Nothing here starts a page; closeLevel() does so after the line is printed.
    y_ += L.step;
    xxlib_ = L.labelX;
    // The figures first: the code and the name end before them.
    figuresLeft_ = kNoFigure;
    figures(o.sums, i, true);
    if (L.textSize > 0) out.setFontSize(L.textSize);
    switch (L.text) {
    case LineText::Joined:
        if (L.withTown && p_.print.customerTown) {
            out.setFontSize(8);
            label(L.labelX, y_, (o.code + QLatin1Char('-') + o.name).left(50));
            out.setFontSize(kBodySize);
        } else {
            label(L.labelX, y_, o.code + QString::fromUtf8(L.sep) + o.name);
        }
        break;
    case LineText::Apart:
        if (L.smallKey && p_.print.smallArticleKeys) {
            out.setFontSize(7);
            label(L.labelX, y_, o.code);
            out.setFontSize(kBodySize);
        } else {
            label(L.labelX, y_, o.code);
        }
        // A long code pushes its name to the right rather than under it.
        label(std::max<double>(L.nameX, out.currentX + out.textWidth(QStringLiteral(" "))), y_, o.name);
        break;
    case LineText::CodeAlone: label(L.labelX, y_, o.code); break;
    case LineText::Zoned: {
        label(L.labelX, y_, o.code + QString::fromUtf8(L.sep));
        // Print zones begin every 14 average characters of the current font.
        const double zone = 14 * out.textWidth(QStringLiteral("0"));
        // The name starts at the first zone boundary at or after the end of the code. With a zone
        // of 1400, a code ending at 1500 puts the name at 2800, and one ending exactly at 1400
        // leaves it there.
        label(std::ceil(out.currentX / zone) * zone, y_, o.name);
        break;
    }
    }
    if (L.textSize > 0) out.setFontSize(kBodySize);
}

void StatisticPrint::printTotal(int i) {
    const PrintLevel& L = l_->levels[size_t(i)];
    const Open& o = open_[size_t(i)];
    // A level with neither label nor captions prints nothing, but closeLevel() still passes its
    // sums on.
    if (!L.total && !L.captions) return;
    fit(L.totalStep);
    y_ += L.totalStep;
    if (L.totalBold) out_->setFontBold(true);
    // The figures first: the caption ends before them.
    figuresLeft_ = kNoFigure;
    figures(o.sums, i, false);
    if (L.captions) {
        // The key must equal a caption's code exactly; otherwise the figures stand without a
        // caption. An empty ratio is skipped, but the pointer itself is read and must not be null.
        for (const Caption& c : *L.captions)
            if (o.key == QLatin1String(c.code)) {
                text(L.totalX, y_, QString::fromUtf8(c.caption));
                if (*c.ratio) text(L.ratioX, y_, QString::fromUtf8(c.ratio));
            }
    } else {
        label(L.totalX, y_, partyWords(QString::fromUtf8(L.total), p_.suppliers) + (L.totalWithHeading ? o.heading : QString()));
    }
    if (L.ruleAfterTotal) {
        fit(200);
        y_ += 200;
        out_->setFontSize(10);
        text(0, y_, kRule);
        out_->setFontSize(kBodySize);
    }
    if (L.totalBold && !L.boldStays) out_->setFontBold(false);
    y_ += L.afterTotal;
}

// `line` is true for the innermost level's line and false for a total; only the unit price in
// amounts() depends on it.
void StatisticPrint::figures(const Sums& s, int i, bool line) {
    const double y = y_;
    switch (l_->columns) {
    case Columns::Narrow:
        right(8500, y, fmt(s.qte, "####0.00"));
        right(10000, y, fmt(s.net, "####0.00"));
        return;
    case Columns::Quantity: right(l_->levels[size_t(i)].edge, y, fmt(s.qte, "####0.00")); return;
    case Columns::Compare: {
        const Money diff = s.second - s.first;
        right(xxqte_ - 1000, y, fmt(s.first, "####0.00"));
        right(xxqte_ + 1000, y, fmt(s.second, "####0.00"));
        right(xxqte_ + 3000, y, fmt(diff, "####0.00"));
        // The change is measured against the first year: 200 then 250 gives 50 and 25.00 %. A
        // first year of one unit or less shows a flat 100, which avoids dividing by zero.
        rate(xxqte_ + 4000, y, s.first > Money::fromUnits(1) ? diff / s.first * 100 : 100.0);
        return;
    }
    case Columns::Amounts: break;
    }
    amounts(s, line, "####0.00");
}

// Quantity, net amount, then the margin columns or the deposits; `mask` is
// that of the amounts.
void StatisticPrint::amounts(const Sums& s, bool line, const char* mask) {
    const double y = y_;
    right(xxqte_, y, vb::Format(s.qte, quantityMask()));
    right(xxvte_, y, fmt(s.net, mask));
    if (s_.margin) {
        const Money margin = s.net - s.ach;
        right(xxach_, y, fmt(s.ach, mask));
        right(10000, y, fmt(margin, mask));
        const Money one = Money::fromUnits(1);
        // The rate is the margin's share of the net amount: net 200 and purchase 150 give 50 and
        // 25.00 %. It is left blank for a loss or a margin of one unit or less, and the guard on
        // net prevents a division by zero.
        if (s.net > one && margin > one) rate(11000, y, margin / s.net * 100);
    } else if (p_.print.deposits) {
        // An average, net over quantity: 30 for 4 gives 7.50. A zero or negative quantity shows a
        // zero price instead of dividing. Totals have no unit price.
        if (line && unitPrice_ && l_->customerPages)
            right(xxach_ - 200, y, fmt(s.qte > Money() ? s.net / s.qte.toDouble() : Money(), "##0.00"));
        right(xxach_ + 500, y, fmt(s.con, "####0.00"));
        right(10500, y, fmt(s.decon, "####0.00"));
    }
}

// ---------------------------------------------------------------- closing lines

// A closing block: a new page when asked for or when the block would pass
// the limit, else 200 below the last line; the rule, then the label.
void StatisticPrint::closingBlock(bool newPageFirst, const QString& label) {
    // 700 is the height of the whole block: 200 of space, 200 to the rule and 300 to the label.
    // Keep it equal to the steps below, or the rule and the label could land on different sides of
    // the limit.
    if (newPageFirst || c_.breakBeforeTotal || y_ + 700 > kBreakLimit) newPage();
    else y_ += 200;
    y_ += 200;
    text(100, y_, kRule);
    y_ += 300;
    text(l_->totalAtLabel ? xxlib_ : 0, y_, label);
    // The figures the caller prints next are in this size too.
    out_->setFontSize(8);
}

void StatisticPrint::grandTotal() {
    closingBlock(false, QStringLiteral("CA TOTAL REALISE "));
    Sums all;
    all.qte = t_.totqte;
    all.net = t_.totgene;
    all.ach = t_.totach;
    all.con = t_.totcon;
    all.decon = t_.totdecon;
    // This calls amounts() directly, so the grand total has the quantity and amount columns
    // whatever column set the layout uses.
    amounts(all, false, "######0.00");
}

// Uses the same edges as the Compare columns in figures(), so the totals line up under the groups.
// Its sums are those collected by addLine() when `comparison` is set, and `closing` must hold a
// label.
void StatisticPrint::closingLine() {
    closingBlock(l_->closingOnNewPage, QString::fromUtf8(l_->closing));
    const Money diff = t_.totgene2 - t_.totgene1;
    right(xxqte_ - 1000, y_, fmt(t_.totgene1, "####0.00"));
    right(xxqte_ + 1000, y_, fmt(t_.totgene2, "####0.00"));
    right(xxqte_ + 3000, y_, fmt(diff, "####0.00"));
    // Unlike a group's line, which shows 100, the closing line shows no percentage when the first
    // year is one unit or less.
    if (t_.totgene1 > Money::fromUnits(1)) rate(xxqte_ + 4000, y_, diff / t_.totgene1 * 100);
}

} // namespace statistics
