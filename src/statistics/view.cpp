/*
 * Draws a statistic page by page from work lines read once, front to back. restart() puts the
 * cursor on the first line and clears the totals; each nextPage() then prints the page header and
 * lets the shape of the kind draw from where the cursor stands. Groups are found by a change of
 * key between neighbouring lines, so the lines must come sorted on the keys of the kind. The
 * cursor and the totals in t_ survive between pages, which lets a group cut by a full page go on
 * and still print one complete total.
 */
#include "statistics/view.h"

#include "platform/vb/vb.h"
#include "statistics/kinds.h"
#include "statistics/stat_profile.h"

namespace statistics {

using vb::Money;

namespace {

const char* const kColumnTail = "C.A. réalisé";

// The label is padded after decoding, so an accented letter counts as one character and the tail
// starts at column 51. A longer label is not cut and pushes the tail to the right.
QString head(const char* label) {
    return QString::fromUtf8(label).leftJustified(51, QLatin1Char(' ')) + QString::fromUtf8(kColumnTail);
}

// Used both to measure a figure and to print it, so the room that textBefore leaves matches what
// figure draws.
QString amount(const Money& m) { return vb::Format(m, QStringLiteral("####0.00")); }

using Key = std::function<QString(const WorkLines&)>;

// The key of a level of the view, read from a work line.
Key keyOf(const ViewLevel& level) {
    // Copied out so that the returned function holds the field's pointer and not a reference to
    // `level`, which may be gone when it is called. The text pointed to must outlive the function.
    const char* field = level.field;
    switch (level.key) {
    case KeyOf::Article: return [](const WorkLines& l) { return l.articlePair(); };
    case KeyOf::TrimmedArticle: return [](const WorkLines& l) { return l.text("fac_art").trimmed(); };
    case KeyOf::Department: return [](const WorkLines& l) { return l.text("fac_cp").left(2); };
    // Year and month: "20240315" gives "202403", which labelOf turns into "03/2024".
    case KeyOf::Month: return [](const WorkLines& l) { return l.text("fac_dat").left(6); };
    case KeyOf::Field: break;
    }
    return [field](const WorkLines& l) { return l.text(field); };
}

} // namespace

namespace {

QString salesTitle(const QString& kind, bool brand) {
    const StatisticKind* k = statisticKind(kind);
    if (!k) return QString();
    // A kind without brand wording of its own keeps the ordinary title even in the brand edition.
    return QString::fromUtf8(brand && k->brandTitle ? k->brandTitle : k->title);
}

QString salesColumnHead(const QString& kind, bool brand) {
    const StatisticKind* k = statisticKind(kind);
    // An empty head must stay empty: padded by head(), it would print the figure caption over a
    // kind that has no columns.
    if (!k || !*k->head) return QString();
    return head(brand && k->brandHead ? k->brandHead : k->head);
}

} // namespace

QString kindTitle(const QString& kind, bool brand, bool suppliers) {
    return partyWords(salesTitle(kind, brand), suppliers);
}

QString kindColumnHead(const QString& kind, bool brand, bool suppliers) {
    // The supplier heads come out five characters longer: their label is.
    return partyWords(salesColumnHead(kind, brand), suppliers);
}

// What one call draws on.
struct StatisticView::Page {
    print::PrintSurface& out;
    // The Y of the last line printed. The shapes add their step before drawing, so a first step of
    // 300 prints at 1300.
    int y = 1000;
    void text(double x, double at, const QString& t) { out.printAt(x, at, t); }
    // A code and name before a figure ending at `edge`: a name too long for
    // the room left is cut, so that the figure stays readable.
    void textBefore(double x, double at, const QString& t, double edge, const Money& m) {
        // The 150 is the gap kept before the figure. With x 2000, edge 8000 and a figure 700 wide,
        // the name has 8000 - 700 - 150 - 2000 = 5150. At least one character is printed, however
        // little room is left.
        const double room = edge - out.textWidth(amount(m)) - 150 - x;
        QString shown = t;
        while (shown.size() > 1 && out.textWidth(shown) > room) shown.chop(1);
        out.printAt(x, at, shown);
    }
    void figure(double edge, double at, const Money& m) { out.printRight(edge, at, amount(m)); }
    // A heading of the page's band at X 5300, moved left as far as a long
    // name needs to end inside the page.
    void band(double at, const QString& t) { out.printAt(std::max(0.0, std::min(5300.0, kPageWidth - 100 - out.textWidth(t))), at, t); }
    void bold(bool on) { out.setFontBold(on); }
};

StatisticView::StatisticView(const Statistic& s, WorkLines& lines, NameLookups& names, bool brandWording)
    : s_(s), lines_(lines), names_(names), brand_(brandWording) {}

// Needed before drawing the statistic again from its first page: without it the cursor stays where
// the last page ended and the old amounts are added to the new ones.
void StatisticView::restart() {
    t_ = ViewTotals();
    lines_.moveFirst();
}

// Returns false, with nothing drawn, once no line is left, so a caller can loop until false. For
// that loop to end, each shape has to move the cursor forward on every page.
bool StatisticView::nextPage(print::PrintSurface& out) {
    if (lines_.eof()) return false;
    Page p{out};
    const int kind = s_.kindNumber();
    out.setFont(QStringLiteral("MS Sans Serif"), 9, true);
    p.text(5300, 0, kindTitle(s_.kind, brand_, suppliers_));
    p.text(5300, 20, QStringLiteral("_______________________________"));
    p.text(5300, 200, QStringLiteral("Du ") + s_.startText + QStringLiteral(" au ") + s_.endText);
    const QString columns = kindColumnHead(s_.kind, brand_, suppliers_);
    if (!columns.isEmpty()) p.text(0, 900, columns);
    p.bold(false);
    p.y = 1000;
    const StatisticKind* k = statisticKind(kind);
    // An unknown kind falls back to the header alone, so `*k` is not reached with a null pointer
    // in the switch.
    const ViewShape shape = k ? k->view : ViewShape::HeaderOnly;
    switch (shape) {
    case ViewShape::TwoYears: twoYears(p, *k); break;
    case ViewShape::FourLevels: fourLevels(p); break;
    case ViewShape::QuantityRecap: quantityRecap(p); break;
    case ViewShape::OneLine: oneLinePerGroup(p, *k); break;
    case ViewShape::GroupPerPage: groupPerPage(p, *k); break;
    case ViewShape::HeaderOnly:
        // Printed only: the screen shows the header of the page.
        while (!lines_.eof()) lines_.moveNext();
        return true;
    }
    // The page that reaches the last line ends with the grand total.
    if (lines_.eof() && shape != ViewShape::QuantityRecap && shape != ViewShape::TwoYears) {
        // The recap has no grand total and twoYears prints its own three figures. For the other
        // shapes the total goes 600 below the last line without a test of the page limit, so it
        // stays on the page of the last line.
        p.bold(true);
        p.text(0, p.y + 600, QStringLiteral("CA TOTAL REALISE "));
        p.figure(8000, p.y + 600, t_.totgene);
        p.bold(false);
    }
    return true;
}

// FirstLabel and FirstLabel45 read the line under the cursor, so they must be asked for before the
// caller moves past the group's first line. Lookup and Month need the key alone.
QString StatisticView::labelOf(const ViewLevel& level, const QString& key) {
    switch (level.name) {
    case NameFrom::Lookup: return names_.name(level.lookup, key);
    case NameFrom::FirstLabel: return lines_.text("fac_lib");
    case NameFrom::FirstLabel45: return lines_.text("fac_lib").left(45);
    case NameFrom::Month: return key.mid(4, 2) + QLatin1Char('/') + key.left(4);
    case NameFrom::None: break;
    }
    return QString();
}

void StatisticView::oneLinePerGroup(Page& p, const StatisticKind& k) {
    const Key keyOfLine = keyOf(k.detail);
    // The page limit is tested between groups only, so a group is summed whole and its single line
    // is never split over two pages.
    while (!lines_.eof() && p.y < kPageLimit) {
        const QString key = keyOfLine(lines_);
        // The label of the group's first line, or a name looked up.
        QString label = k.detail.name == NameFrom::Lookup ? QString() : labelOf(k.detail, key);
        Money total;
        while (!lines_.eof() && keyOfLine(lines_) == key) {
            total += lines_.net();
            lines_.moveNext();
        }
        // A looked-up name depends on the key alone, so it can still be fetched here, with the
        // cursor already on the next group.
        if (k.detail.name == NameFrom::Lookup) label = labelOf(k.detail, key);
        p.y += 300;
        switch (k.line) {
        case ViewLine::Joined: p.textBefore(0, p.y, key + QStringLiteral("  ") + label, k.edge, total); break;
        case ViewLine::Split:
            p.text(0, p.y, WorkLines::shown(key));
            p.textBefore(2000, p.y, label, k.edge, total);
            break;
        case ViewLine::KeyAlone: p.text(0, p.y, key); break;
        }
        p.figure(k.edge, p.y, total);
        t_.totgene += total;
    }
}

// Prints one outer group per page, with a line for each detail key. If the page fills first, the
// next call prints the heading again and goes on from the cursor, while t_.x_tot keeps the sum:
// 100 on one page and 50 on the next print a total of 150 on the second.
void StatisticView::groupPerPage(Page& p, const StatisticKind& k) {
    const char* captionChange = k.total;
    const char* captionEnd = k.lastTotal;
    if (orders_ && k.number == 16) {
        // The order statistics tell the last group's total from the others.
        captionChange = "CA TOTAL DE CETTE S/FAMILLE  ";
        captionEnd = "CA TOTAL DE CETTE S/FAMILLE ";
    } else if (suppliers_ && k.number == 16) {
        // The supplier statistics the other way round.
        captionEnd = "CA TOTAL DE CETTE S/FAMILLE  ";
    }
    if (lines_.eof() || p.y >= kPageLimit) return;
    const Key outerOf = keyOf(k.outer);
    const Key detailOf = keyOf(k.detail);
    const QString outer = outerOf(lines_);
    QString heading = partyWords(QString::fromUtf8(k.word), suppliers_) + WorkLines::shown(outer);
    if (k.outer.name != NameFrom::None) heading += QLatin1Char(' ') + labelOf(k.outer, outer);
    p.band(500, heading);
    p.y = 1000;
    while (!lines_.eof() && outerOf(lines_) == outer && p.y < kPageLimit) {
        const QString detail = detailOf(lines_);
        p.y += 200;
        p.text(0, p.y, WorkLines::shown(detail));
        const QString label = labelOf(k.detail, detail);
        Money line;
        // The outer key is tested as well, so that the same detail key opening the next outer
        // group is not added to this line.
        while (!lines_.eof() && detailOf(lines_) == detail && outerOf(lines_) == outer) {
            line += lines_.net();
            lines_.moveNext();
        }
        p.textBefore(2000, p.y, label, 8000, line);
        t_.x_tot += line;
        p.figure(8000, p.y, line);
    }
    // eof() comes first because outerOf reads the current line. The test is false only when the
    // page filled inside the group; a group that ends just as the page fills still gets its total
    // here, below the limit.
    if (lines_.eof() || outerOf(lines_) != outer) {
        t_.totgene += t_.x_tot;
        p.bold(true);
        p.y += 600;
        // A kind with no separate last caption uses the ordinary one for its last group too.
        const char* caption = lines_.eof() && captionEnd ? captionEnd : captionChange;
        p.text(0, p.y, partyWords(QString::fromUtf8(caption), suppliers_));
        p.figure(8000, p.y, t_.x_tot);
        // Cleared only once printed and added to totgene, so the next group starts from zero and a
        // cut group counts once.
        t_.x_tot = Money();
    }
}

void StatisticView::twoYears(Page& p, const StatisticKind& k) {
    // The year of the start date: "01/01/2023" gives "2023". Lines of that year go to the first
    // column and all others to the second.
    const QString firstYear = s_.startText.right(4);
    p.bold(true);
    p.text(4600, 1000, firstYear);
    p.text(6600, 1000, s_.endText.right(4));
    p.text(8500, 1000, k.quantities ? QStringLiteral("Diff Quantité") : QStringLiteral("Diff de CA"));
    p.bold(false);
    const Key keyOfLine = keyOf(k.detail);
    while (!lines_.eof() && p.y < kPageLimit) {
        const QString key = keyOfLine(lines_);
        const QString label = labelOf(k.detail, key);
        Money first, second;
        while (!lines_.eof() && keyOfLine(lines_) == key) {
            const Money v = k.quantities ? lines_.money("fac_qtel") : lines_.net();
            if (lines_.text("fac_dat").left(4) == firstYear) first += v;
            else second += v;
            lines_.moveNext();
        }
        p.y += 300;
        // The label must end before the first figure at 5000, the leftmost of the three columns.
        p.textBefore(0, p.y, key + QStringLiteral("  ") + label, 5000, first);
        p.figure(5000, p.y, first);
        t_.totgene1 += first;
        p.figure(7000, p.y, second);
        t_.totgene2 += second;
        // Second minus first, so 100 then 120 prints 20 and a fall prints a negative figure.
        p.figure(9000, p.y, second - first);
    }
    // Earlier pages only add to totgene1 and totgene2. The totals are printed on the page that
    // reaches the last line.
    if (lines_.eof()) {
        p.bold(true);
        p.y += 600;
        p.text(0, p.y, k.quantities ? QStringLiteral("Quantité Totale Vendue ") : QStringLiteral("CA TOTAL REALISE "));
        p.figure(5000, p.y, t_.totgene1);
        p.figure(7000, p.y, t_.totgene2);
        p.figure(9000, p.y, t_.totgene2 - t_.totgene1);
        p.bold(false);
    }
}

// Nests sub-family, sub-sub-family and article under one family per page. Amounts climb from x_tot
// to x_totssfam, x_totsfam, x_totfam and totgene, each level being added to the next when its
// group closes and then cleared. A full page leaves the loops without closing anything, and the
// next call prints the open headings again and carries on with the same totals.
void StatisticView::fourLevels(Page& p) {
    if (lines_.eof() || p.y >= kPageLimit) return;
    auto fam = [&] { return lines_.text("fac_fam"); };
    auto sfam = [&] { return lines_.text("fac_sfam"); };
    auto ssfam = [&] { return lines_.text("fac_ssfam"); };
    const QString famKey = fam();
    p.band(500, QStringLiteral("Famille ") + famKey + QLatin1Char(' ') + names_.name(NameOf::Family, famKey));
    p.y = 800;
    // Leaves bold on, so callers switch it off before they print ordinary lines again.
    auto total = [&](const char* caption, const Money& m) {
        p.bold(true);
        p.y += 300;
        p.text(0, p.y, QString::fromUtf8(caption));
        p.figure(8000, p.y, m);
    };
    const char* const ssCaption = "CA TOTAL DE CETTE SOUS- S/FAMILLE ";
    const char* const sCaption = "CA TOTAL DE CETTE SOUS-FAMILLE ";
    const char* const famCaption = "CA TOTAL DE CETTE FAMILLE ";
    while (!lines_.eof() && fam() == famKey && p.y < kPageLimit) {
        const QString sKey = sfam();
        p.y += 300;
        p.text(0, p.y, QStringLiteral("Sous-Famille : ") + sKey + QStringLiteral("    ") + names_.name(NameOf::SubFamily, sKey));
        while (!lines_.eof() && fam() == famKey && sfam() == sKey && p.y < kPageLimit) {
            const QString ssKey = ssfam();
            p.y += 300;
            p.text(0, p.y,
                   QStringLiteral("Sous-S/famille : ") + ssKey + QStringLiteral("    ") + names_.name(NameOf::SubSubFamily, ssKey));
            // All three keys are compared, since a sub-sub-family code may come back under another
            // sub-family.
            auto inGroup = [&] { return fam() == famKey && sfam() == sKey && ssfam() == ssKey; };
            while (!lines_.eof() && inGroup() && p.y < kPageLimit) {
                const QString article = lines_.articlePair();
                p.y += 200;
                p.text(0, p.y, WorkLines::shown(article));
                // The label is drawn once its figure is known: it ends before it.
                const QString label = lines_.text("fac_lib");
                Money line;
                // An article line stays inside its groups.
                while (!lines_.eof() && lines_.articlePair() == article && inGroup()) {
                    line += lines_.net();
                    lines_.moveNext();
                }
                t_.x_tot += line;
                p.textBefore(2000, p.y, label, 8000, line);
                p.figure(8000, p.y, line);
            }
            // Handled before any key is read again, as there is no current line left. The three
            // open levels close from the inside out: a last article of 30 with nothing else
            // pending prints 30 three times and adds 30 once to totgene.
            if (lines_.eof()) {
                t_.x_totssfam += t_.x_tot;
                total(ssCaption, t_.x_totssfam);
                t_.x_totsfam += t_.x_totssfam;
                total(sCaption, t_.x_totsfam);
                t_.x_totfam += t_.x_totsfam;
                total(famCaption, t_.x_totfam);
                t_.totgene += t_.x_totfam;
                t_.x_tot = t_.x_totssfam = t_.x_totsfam = t_.x_totfam = Money();
                return;
            }
            // Lines remain and the group is unchanged, so only the page limit can have stopped the
            // loop. `continue` tests that limit again and leaves the enclosing loop, with x_tot
            // kept for the next page.
            if (inGroup()) continue;   // the page is full
            t_.x_totssfam += t_.x_tot;
            t_.x_tot = Money();
            total(ssCaption, t_.x_totssfam);
            p.bold(false);
            t_.x_totsfam += t_.x_totssfam;
            t_.x_totssfam = Money();
        }
        // The same reasoning one level up: an unchanged sub-family means a full page, so its total
        // waits.
        if (fam() == famKey && sfam() == sKey) continue;   // the page is full
        total(sCaption, t_.x_totsfam);
        p.bold(false);
        t_.x_totfam += t_.x_totsfam;
        t_.x_totsfam = Money();
    }
    // A line is still there to read, because the end of the lines returned from inside the loops.
    if (fam() == famKey) return;   // the page is full inside the family
    t_.totgene += t_.x_totfam;
    total(famCaption, t_.x_totfam);
    p.bold(false);
    t_.x_totfam = Money();
}

// Sums quantities by article, container (fac_s2) and category (fac_s1) for one customer per page.
// Container and category totals are local to a call, so a page cut saves them in the recap fields
// of t_ and the next call takes them up again; the customer's total stays in x_tot.
void StatisticView::quantityRecap(Page& p) {
    struct Caption {
        const char* code;
        const char* caption;
        const char* offer;
    };
    static const Caption categories[] = {
        {"1", "TOTAL ANISES/WHISKY/SUZE : ", "( 8+1 )"}, {"2", "TOTAL CREMES/PORTO : ", "( 6+1 ) "},
        {"3", "TOTAL MARTINI/GET/MENTHE P. : ", "( 7+1 ) "}, {"4", "TOTAL SIROPS : ", "( 6+1 )"},
        {"5", "TOTAL AUTRES : ", "( 12+1 ) "}, {"6", "TOTAL BOOMERANG : ", ""}, {"7", "TOTAL SMIRNOFF ICE : ", ""},
    };
    static const Caption containers[] = {
        {"1", "NBRE DE BOUTEILLES : ", ""}, {"2", "NBRE DE MAGNUMS : ", ""}, {"3", "NBRE DE GALLONS : ", ""}};
    // Takes the table as a generic parameter because the two arrays differ in length. An unknown
    // code gives null: its caption is left out but its total is still printed.
    auto find = [](const auto& table, const QString& code) -> const Caption* {
        for (const Caption& c : table)
            if (code == QLatin1String(c.code)) return &c;
        return nullptr;
    };
    if (lines_.eof()) return;
    auto cde = [&] { return lines_.text("fac_cde"); };
    auto s1 = [&] { return lines_.text("fac_s1"); };
    auto s2 = [&] { return lines_.text("fac_s2"); };
    const QString customer = cde();
    p.band(500, partyWords(QStringLiteral("Client "), suppliers_) + customer + QLatin1Char(' ') + names_.name(NameOf::Customer, customer));
    p.y = 1000;
    while (!lines_.eof() && cde() == customer && p.y < kPageLimit) {
        const QString category = s1();
        // A category or container that a full page cut keeps its total.
        const bool sameCategory = t_.recapContinues && category == t_.recapCategory;
        Money categoryTotal = sameCategory ? t_.recapCategoryTotal : Money();
        bool cut = false;
        while (!lines_.eof() && s1() == category && cde() == customer && p.y < kPageLimit) {
            const QString container = s2();
            // The category must match too, as the same container codes occur under different
            // categories.
            const bool sameContainer = sameCategory && container == t_.recapContainer;
            Money containerTotal = sameContainer ? t_.recapContainerTotal : Money();
            // The saved state is used once. Cleared here, it cannot be taken up by a later
            // category, while sameCategory keeps the answer already read.
            t_.recapContinues = false;
            while (!lines_.eof() && s2() == container && s1() == category && cde() == customer && p.y < kPageLimit) {
                const QString article = lines_.articlePair();
                p.y += 200;
                p.text(0, p.y, WorkLines::shown(article));
                // The label is drawn once its quantity is known: it ends before it.
                const QString label = lines_.text("fac_lib");
                Money quantity;
                while (!lines_.eof() && cde() == customer && s1() == category && s2() == container &&
                       lines_.articlePair() == article) {
                    quantity += lines_.money("fac_qtel");
                    lines_.moveNext();
                }
                containerTotal += quantity;
                p.textBefore(2000, p.y, label, 6000, quantity);
                p.figure(6000, p.y, quantity);
            }
            // Nothing changed and lines remain, so the page is full. The container total is saved
            // apart from the category total, which does not include it yet: 12 bottles here and 8
            // on the next page print 20 there, and 20 is then added once to the category.
            if (!lines_.eof() && cde() == customer && s1() == category && s2() == container) {
                // The page is full inside the container.
                t_.recapContinues = true;
                t_.recapCategory = category;
                t_.recapContainer = container;
                t_.recapContainerTotal = containerTotal;
                t_.recapCategoryTotal = categoryTotal;
                // `break` leaves the container loop only; the flag makes the category loop return
                // before it prints a total.
                cut = true;
                break;
            }
            categoryTotal += containerTotal;
            p.y += 500;
            if (const Caption* c = find(containers, container)) p.text(4000, p.y, QString::fromUtf8(c->caption));
            p.figure(7000, p.y, containerTotal);
        }
        if (cut) return;
        if (!lines_.eof() && cde() == customer && s1() == category) {
            // The page is full inside the category, between two containers.
            t_.recapContinues = true;
            t_.recapCategory = category;
            // The last container is complete and already counted in categoryTotal, so its code is
            // cleared and the next page starts its first container from zero.
            t_.recapContainer.clear();
            t_.recapCategoryTotal = categoryTotal;
            return;
        }
        t_.x_tot += categoryTotal;
        p.y += 200;
        if (const Caption* c = find(categories, category)) {
            p.text(4000, p.y, QString::fromUtf8(c->caption));
            p.text(9000, p.y, QString::fromUtf8(c->offer));
        }
        p.figure(8000, p.y, categoryTotal);
        p.y += 200;
    }
    if (lines_.eof() || cde() != customer) {
        // The customer is complete: its quantity.
        p.bold(true);
        p.y += 600;
        p.text(0, p.y, partyWords(QStringLiteral("QUANTITE TOTALE/CLIENT  "), suppliers_));
        p.figure(8000, p.y, t_.x_tot);
        p.bold(false);
        // Ready for the next customer; the amount goes into no grand total.
        t_.x_tot = Money();
    }
}

} // namespace statistics
