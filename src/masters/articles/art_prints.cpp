/*
 * Draws the article lists and the product sheet on a print surface. For a list, the driver derives
 * the kind from the chosen text and the edition, turns an empty selection away, sets the
 * orientation and runs the matching routine under a report runner. The list routines here read one
 * article ahead, so that a new page starts only when another article follows, and they end the
 * document themselves. In the tariff, ticked boxes become headings and cells that fill the same
 * row of slots from the left, and one geometry table places both. The edition's flags choose
 * columns, masks and valuation rules throughout.
 */
#include "masters/articles/art_prints.h"

#include "masters/common/list_prints.h"

#include "masters/articles/art_restock.h"
#include "masters/articles/articlerules.h"
#include "platform/print/report.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/mvfinit.h"
#include "shell/secrets.h"
#include "platform/os/os.h"

#include <QRectF>
#include <QSettings>
#include <algorithm>

namespace masters::articles {

namespace {

const QString kVerdana = QStringLiteral("VERDANA");
const QString kTimes = QStringLiteral("Times New Roman");

const shell::ArticleEdition& articlesOf(const QString& edition) { return shell::editionOf(edition).articles; }

// Clear space kept between a text and a rule.
constexpr double kRuleGap = 40;

// Where a text starts so that it stays between two rules: at the preferred
// place when it fits, else moved left so that it ends before the right rule,
// never onto the left one.
double xBetweenRules(print::PrintSurface& p, const QString& text, double leftRule, double preferred, double rightRule) {
    // Example between rules 6900 and 7800, preferred place 7100: a text 700 wide would end at
    // 7800, past 7760, so it starts at 7060. One 900 wide starts at 6940, because the left gap
    // wins, and overruns on the right; the caller has to shrink it.
    double x = std::max(preferred, leftRule + kRuleGap);
    const double w = p.textWidth(text);
    if (x + w > rightRule - kRuleGap) x = std::max(leftRule + kRuleGap, rightRule - kRuleGap - w);
    return x;
}

// A header text that must end inside the frame: moved left when it would pass it.
double xBefore(print::PrintSurface& p, const QString& text, double preferred, double right) {
    // With a preferred place of 7000 and a right side of 11500, a text 5000 wide starts at 6460.
    // There is no limit on the left.
    return std::min(preferred, right - kRuleGap - p.textWidth(text));
}

// Stock quantity of an article's own counters.
double stockOf(double stk1, double stk2, double stk3) { return stk1 + stk2 - stk3; }

} // namespace

// ---- List kinds --------------------------------------------------------

ListKind listKindOf(const QString& comboText, const QString& edition) {
    // Only the first character of the text counts, so the wording after it may change freely. An
    // empty text or any other first character gives the plain list.
    const QString first = comboText.left(1);
    if (first == QLatin1String("2")) return ListKind::Tariff;
    if (first == QLatin1String("3")) return ListKind::Inventory;
    if (first == QLatin1String("4")) return articlesOf(edition).manufacturing ? ListKind::Restock : ListKind::BelowMinimum;
    return ListKind::Plain;
}

QString editionDateLine(int page) {
    return QStringLiteral("Edition du : ") + vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")) +
           QStringLiteral(" à ") + vb::Format(vb::Now(), QStringLiteral("hh:mm")) + QStringLiteral("  /  Page : ") +
           QString::number(page);
}

// ---- Plain list --------------------------------------------------------

void printPlainListHeader(print::PrintSurface& p, const QString& title) {
    // The rows are printed with the font this header leaves, regular 8 point, so it has to run at
    // the top of each page before any row.
    p.setFont(kVerdana, 8, true);
    p.printAt(100, 50, title);
    const QString edited = editionDateLine(p.page());
    p.printAt(xBefore(p, edited, 7000, 11500), 300, edited);
    p.box(50, 500, 11500, 15000);
    p.line(50, 850, 11500, 850);
    for (double x : {2900.0, 9600.0, 10600.0}) p.line(x, 500, x, 15000);
    p.printAt(500, 600, QStringLiteral("REFERENCE"));
    p.printAt(3500, 600, QStringLiteral("DESIGNATION"));
    p.printAt(9700, 600, QStringLiteral("FAMILLE"));
    p.printAt(10700, 600, QStringLiteral("S/FAM."));
    p.setFontBold(false);
}

void printPlainList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title, bool changedReferences) {
    // The enumerators are the positions of the fields in the cursor and must follow the order of
    // the list below. Chg, RefNew and ColNew exist only when changedReferences is set.
    enum { Ref, Col, Lib, Fam, Sfam, Chg, RefNew, ColNew };
    QStringList fields{"ref_art", "col_art", "lib_art", "fam_art", "sfam_art"};
    if (changedReferences) fields << "art_chg" << "ref_new" << "col_new";
    ArticleCursor cur(sel, fields);
    printPlainListHeader(p, title);
    double Y = 1000;
    bool more = cur.next();
    while (more) {
        Y += 200;
        // With changed references the first column is shared: the current reference is cut before
        // 1600 to leave the rest, up to 2900, to the new one.
        if (!cur.isNull(Ref) || !cur.isNull(Col))
            printCut(p, 200, Y, cur.text(Ref) + QLatin1Char(' ') + cur.text(Col), (changedReferences ? 1600 : 2900) - kColumnGap);
        if (changedReferences && cur.text(Chg) == QLatin1String("C"))
            printCut(p, 1600, Y, QStringLiteral("/ ") + cur.text(RefNew) + QLatin1Char(' ') + cur.text(ColNew), 2900 - kColumnGap);
        if (!cur.isNull(Lib)) printCut(p, 3000, Y, cur.text(Lib), 9600 - kColumnGap);
        if (!cur.isNull(Fam)) printCut(p, 10000, Y, cur.text(Fam), 10600 - kColumnGap);
        if (!cur.isNull(Sfam)) printCut(p, 10800, Y, cur.text(Sfam), 11500 - kColumnGap);
        more = cur.next();
        // Tested after the line is printed. The first page runs from 1200 to 14200, which is 66
        // lines; the next ones start at 900 and end at 14100, which is 67, all above the frame's
        // bottom at 15000.
        if (more && Y > 14000) {
            p.newPage();
            printPlainListHeader(p, title);
            Y = 700;
        }
    }
    p.endDoc();
}

// ---- Tariff list -------------------------------------------------------

void TariffSlots::clear() {
    for (QString& s : slots_) s.clear();
}

// Takes the first empty slot from the left; when all are taken the heading is dropped without
// notice.
void TariffSlots::placeHeading(const QString& texte) {
    for (QString& s : slots_)
        if (s.isEmpty()) {
            s = texte;
            return;
        }
}

// The text is emptied even when no slot was free, so the caller's variable is ready for the next
// column. An empty text takes no slot, which means that a column with nothing to show would let
// the next cell move under its heading.
void TariffSlots::placeCell(QString& texte) {
    if (texte.isEmpty()) return;
    for (QString& s : slots_)
        if (s.isEmpty()) {
            s = texte;
            break;
        }
    texte.clear();
}

// The columns are 900 wide and start at 6900. Both tariff headers draw their vertical rules with
// that same start and step, so a change here has to be made there too.
const std::array<TariffSlotGeometry, TariffSlots::kCount>& tariffSlotGeometry() {
    static const std::array<TariffSlotGeometry, TariffSlots::kCount> g{{
        {6900, 7100, 7600, 7800},
        {7800, 8000, 8500, 8700},
        {8700, 8900, 9400, 9600},
        {9600, 9800, 10300, 10500},
        {10500, 10700, 11200, 11400},
        {11400, 11400, 12100, 12300},
        {12300, 12300, 13000, 13200},
    }};
    return g;
}

TariffMargin tariffMargin(const TariffOptions& o, const QString& edition, const TariffFigures& f) {
    // The last ticked sale price is the one the margin is worked out on; the first sale price
    // serves when none is ticked.
    double pv = f.salePrices[0];
    for (int i = 0; i < 20; ++i)
        if (o.ticked[size_t(i)]) pv = f.salePrices[size_t(i)];
    const double pa = articlesOf(edition).beverage ? f.lastPurchasePrice : f.purchasePrice;
    // The percentage is taken on the sale price, the coefficient on the purchase price: 10 sold
    // and 8 bought give 20 %, an amount of 2 and a coefficient of 1.25. The zero tests avoid
    // divisions by zero: a purchase price of 0 gives 100 % and a coefficient of 1, a sale price of
    // 0 gives 0 %.
    double ratio = 0;
    if (pv != 0) ratio = pa == 0 ? 1 : (pv - pa) / pv;
    return {ratio * 100, pv - pa, pa == 0 ? 1 : pv / pa};
}

namespace {

// Columns in the order they take the slots: sale prices, purchase price,
// last purchase price, margin, stock.
constexpr std::array<int, kTariffBoxes> kColumnOrder{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 21, 22};

} // namespace

namespace {
// The headings the ticked boxes ask for, in the order they take the slots.
QStringList tariffHeadingTexts(const TariffOptions& o, const QString& edition) {
    // Walks kColumnOrder as tariffCells does. Heading and cell meet only by taking the slots in
    // the same order, so a column added in one function needs its counterpart in the other.
    const bool gv = articlesOf(edition).beverage;
    QStringList t;
    for (int box : kColumnOrder) {
        if (!o.ticked[size_t(box)]) continue;
        if (box < 20) t << QStringLiteral("Tarif %1").arg(box + 1);
        else if (box == kTariffPurchase) t << QStringLiteral("P.Achat");
        else if (box == kTariffLastPurchase) t << QStringLiteral("Dern. PA");
        else if (box == kTariffMargin) {
            // The GV margin takes two cells, percent and amount: each gets
            // its heading so the amount is framed and headed as its own column.
            if (articlesOf(edition).letterheadTariff) {
                // Both titles go into one slot, and the continue also skips the "Coeff" heading
                // for this kind of tariff.
                t << QStringLiteral("Marge %     Montant");
                continue;
            }
            t << QStringLiteral("Marge %");
            if (gv) t << QStringLiteral("Montant");
            if (o.coefficientAndTotals) t << QStringLiteral("Coeff");
        } else if (box == kTariffStock) t << QStringLiteral("Stock");
    }
    return t;
}
} // namespace

TariffSlots tariffHeadings(const TariffOptions& o, const QString& edition) {
    TariffSlots t;
    for (const QString& h : tariffHeadingTexts(o, edition)) t.placeHeading(h);
    return t;
}

// Counts the headings before they are put into slots, so the result can exceed TariffSlots::kCount
// and show that some columns would be dropped.
int tariffColumnsAsked(const TariffOptions& o, const QString& edition) { return int(tariffHeadingTexts(o, edition).size()); }

// Turns one article's figures into texts in slot order. Each text is built in texte, which
// placeCell empties, and the call at the end of the loop places the last or only text of a box.
TariffSlots tariffCells(const TariffOptions& o, const QString& edition, const TariffFigures& f) {
    const bool gv = articlesOf(edition).beverage;
    TariffSlots cells;
    QString texte;
    for (int box : kColumnOrder) {
        if (!o.ticked[size_t(box)]) continue;
        if (box < 20) {
            texte = vb::Format(f.salePrices[size_t(box)], gv ? QStringLiteral("###0.000") : QStringLiteral("###0.00"));
        } else if (box == kTariffPurchase) {
            texte = vb::Format(f.purchasePrice, QStringLiteral("###0.0000"));
        } else if (box == kTariffLastPurchase) {
            texte = vb::Format(f.lastPurchasePrice, QStringLiteral("###0.0000"));
        } else if (box == kTariffMargin) {
            const TariffMargin m = tariffMargin(o, edition, f);
            if (gv) {
                texte = vb::Format(m.percent, QStringLiteral("###0.000"));
                cells.placeCell(texte);
                texte = vb::Format(m.amount, QStringLiteral("###0.0000"));
                // The amount is placed here only when the coefficient follows; otherwise the call
                // at the end of the loop places it. For 10 sold and 8 bought the three numbers are
                // 20, 2 and 1.25.
                if (o.coefficientAndTotals) {
                    cells.placeCell(texte);
                    texte = vb::Format(m.coefficient, QStringLiteral("###0.0000"));
                }
            } else {
                texte = vb::Format(m.percent, QStringLiteral("###0.00"));
            }
        } else if (box == kTariffStock) {
            texte = vb::Format(f.stock, QStringLiteral("###0.00"));
        }
        cells.placeCell(texte);
    }
    return cells;
}

namespace {

// The headings of the slots on line y, each between the rules of its
// column ("Marge %" is wider than the room right of its heading place); the
// first slot's even when empty. Returns the right side of the last column.
double printTariffHeadings(print::PrintSurface& p, const TariffSlots& headings, double y) {
    // The frame's width comes from here: maxX becomes the right rule of the last slot filled, and
    // is never less than that of the first slot.
    const auto& g = tariffSlotGeometry();
    // A heading wider than its column is printed smaller; one that still
    // does not fit keeps its first words ("Marge %     Montant": "Marge %")
    // rather than running over the next column.
    auto place = [&](const TariffSlotGeometry& s, QString text) {
        // The room is the column less a gap on each side: 900 - 2 * 40 = 820.
        const double room = s.rightRule - s.leftRule - 2 * kRuleGap;
        const double size = p.fontSize();
        // The width is tried at three quarters of the size, not below 6, before any words are
        // given up. The full size is set again before printing, and printFitted then does its own
        // shrinking.
        p.setFontSize(std::max(6.0, size * 0.75));
        const int blanks = text.indexOf(QStringLiteral("  "));
        if (p.textWidth(text) > room && blanks > 0) text = text.left(blanks);
        p.setFontSize(size);
        printFitted(p, xBetweenRules(p, text, s.leftRule, s.headingX, s.rightRule), y, text, s.rightRule - kRuleGap, 6);
    };
    place(g[0], headings[0]);
    double maxX = g[0].rightRule;
    for (int i = 1; i < TariffSlots::kCount; ++i)
        if (!headings[i].isEmpty()) {
            place(g[size_t(i)], headings[i]);
            maxX = g[size_t(i)].rightRule;
        }
    return maxX;
}

// The fields of an article's tariff figures, read from `first` on in a cursor.
QStringList tariffFigureFields() {
    // The order must match the enum in tariffFiguresAt: five single fields, then the twenty sale
    // prices in a row.
    QStringList fields{"pri_eur", "dpr_eur", "stk1_art", "stk2_art", "stk3_art"};
    for (int i = 1; i <= 20; ++i) fields << QStringLiteral("ta%1_eur").arg(i);
    return fields;
}
// first is the number of fields the caller reads before the figures. With four of them, as in the
// letterhead list, ta1_eur is at 4 + 5 = 9 and ta20_eur at 28.
TariffFigures tariffFiguresAt(const ArticleCursor& cur, int first) {
    enum { Pri, Dpr, Stk1, Stk2, Stk3, Ta1 };
    TariffFigures f;
    for (int i = 0; i < 20; ++i) f.salePrices[size_t(i)] = cur.number(first + Ta1 + i);
    f.purchasePrice = cur.number(first + Pri);
    f.lastPurchasePrice = cur.number(first + Dpr);
    f.stock = stockOf(cur.number(first + Stk1), cur.number(first + Stk2), cur.number(first + Stk3));
    return f;
}

} // namespace

// Draws the top of a tariff page and returns the frame's right side and bottom; the caller needs
// the bottom to decide on page breaks, so it keeps the returned frame for each page.
TariffFrame printTariffListHeader(print::PrintSurface& p, const QString& title, const QString& edition,
                                  bool landscape, const TariffSlots& headings) {
    const bool qm = articlesOf(edition).manufacturing;
    TariffFrame f;
    p.setFont(kTimes, 12, true);
    p.printAt((p.scaleWidth() - p.textWidth(title)) / 2, 500, title);
    p.setFont(kTimes, 10, false);
    p.printAt(100, 1300, QStringLiteral("REFERENCE"));
    p.printAt(qm ? 1600 : 3500, 1300, QStringLiteral("DESIGNATION"));
    // The headings come before the box because only they tell how far right the frame goes.
    f.maxX = printTariffHeadings(p, headings, 1300);
    f.maxY = landscape ? 11200 : 15500;
    p.box(50, 1200, f.maxX, f.maxY);
    p.line(50, 1600, f.maxX, 1600);
    const double split = qm ? 1400 : 2100;
    p.line(split, 1200, split, f.maxY);
    // Ends on the right side of the frame: with three columns maxX is 9600 and the rules fall at
    // 6900, 7800, 8700 and 9600.
    for (double x = 6900; x <= f.maxX; x += 900) p.line(x, 1200, x, f.maxY);
    // Left set for the rows that follow.
    p.setFont(kTimes, 9, false);
    return f;
}

// Reads the firm's names, addresses and picture files from the entete_VK group of the settings
// file.
FirmLetterhead firmLetterhead() {
    FirmLetterhead f;
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("entete_VK"));
    // The field's present value is passed as the default, so a key that is not in the file leaves
    // the field as FirmLetterhead initialises it.
    auto get = [&ini](const char* key, QString& value) { value = ini.value(QLatin1String(key), value).toString(); };
    get("raison_sociale", f.name);
    get("code_postal", f.postcode);
    get("ville", f.town);
    // Each site has the same four keys behind its own prefix, for example siege_adresse and
    // site45_adresse.
    const std::pair<const char*, SiteAddress*> sites[] = {{"siege_", &f.head}, {"site45_", &f.site45}, {"site72_", &f.site72}};
    for (const auto& [prefix, a] : sites) {
        const QByteArray p(prefix);
        get(p + "adresse", a->street);
        get(p + "ville", a->town);
        get(p + "tel", a->phone);
        get(p + "fax", a->fax);
    }
    get("bandeau", f.banner);
    get("bandeau45", f.site45Banner);
    get("photo", f.photo);
    return f;
}

namespace {

const QString kCourier = QStringLiteral("Courier New");

// The tariff list under the firm's letterhead: four letterhead lines, the
// title centred, the column titles and the frame; returns the frame's right
// side and bottom.
TariffFrame printFirmTariffHeader(print::PrintSurface& p, const FirmLetterhead& firm, const QString& title, bool landscape,
                                  const TariffSlots& headings) {
    p.setFont(kCourier, 12, true);
    p.printAt(0, 100, firm.name);
    p.printAt(0, 350, firm.head.street);
    p.printAt(0, 600, firm.postcode + QStringLiteral(" - ") + firm.town);
    p.printAt(0, 850, QStringLiteral("Tél : ") + firm.head.phone);
    // A title wider than the page would get a negative start when centred; it then starts at the
    // left edge.
    p.printAt(std::max(0.0, (p.scaleWidth() - p.textWidth(title)) / 2), 1000, title);
    p.setFontBold(false);
    p.setFontSize(8);
    p.printAt(100, 2300, QStringLiteral("REFERENCE"));
    p.printAt(1600, 2300, QStringLiteral("Année"));
    p.printAt(3500, 2300, QStringLiteral("DESIGNATION"));
    TariffFrame f;
    // Gives the frame its width, so it comes before the box and the rules.
    f.maxX = printTariffHeadings(p, headings, 2300);
    f.maxY = landscape ? 11000 : 15000;
    p.box(50, 2200, f.maxX, f.maxY);
    p.line(50, 2600, f.maxX, 2600);
    p.line(2100, 2200, 2100, f.maxY);
    for (double x = 6900; x <= f.maxX; x += 900) p.line(x, 2200, x, f.maxY);
    p.setFontSize(8);
    return f;
}

// The tariff of the editions with a letterhead. It differs from printTariffList by its header and
// by the colour and frn_art shown beside the reference, and it prints no totals line.
void printFirmTariffList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                         const QString& edition, const TariffOptions& o) {
    enum { Ref, Col, Frn, Lib, Figures };
    // The figures are read behind the four fields of this list, so Figures must stay the last
    // enumerator and equal their number.
    ArticleCursor cur(sel, QStringList{"ref_art", "col_art", "frn_art", "lib_art"} + tariffFigureFields());
    // Read once for the whole run, so all pages carry the same letterhead.
    const FirmLetterhead firm = firmLetterhead();
    const TariffSlots headings = tariffHeadings(o, edition);
    const auto& g = tariffSlotGeometry();
    TariffFrame frame = printFirmTariffHeader(p, firm, title, o.landscape, headings);
    double Y = 2400;
    bool more = cur.next();
    while (more) {
        const TariffSlots cells = tariffCells(o, edition, tariffFiguresAt(cur, Figures));
        Y += 250;
        // The reference, the colour and frn_art share the space left of the rule at 2100 with no
        // rule between them; the cuts at 1200 and 1600 keep them apart.
        printCut(p, 100, Y, cur.text(Ref), 1200 - kColumnGap);
        printCut(p, 1200, Y, cur.text(Col), 1600 - kColumnGap);
        // The first five characters of frn_art are what stands under the "Année" heading.
        if (!cur.text(Frn).isEmpty()) printCut(p, 1600, Y, cur.text(Frn).left(5), 2100 - kColumnGap);
        if (!cur.text(Lib).isEmpty()) printCut(p, 2200, Y, cur.text(Lib).left(40), 6900 - kColumnGap);
        for (int i = 0; i < TariffSlots::kCount; ++i)
            if (!cells[i].isEmpty())
                printRightFitted(p, g[size_t(i)].leftRule + kColumnGap, g[size_t(i)].cellRight, Y, cells[i]);
        more = cur.next();
        if (more && Y > frame.maxY) {
            p.newPage();
            frame = printFirmTariffHeader(p, firm, title, o.landscape, headings);
            Y = 2400;
        }
    }
    p.endDoc();
}

} // namespace

// Editions with a letterhead go to their own list and return at once. The others are printed here,
// with a totals line when the margin box and coefficientAndTotals are both set.
void printTariffList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                     const QString& edition, const TariffOptions& o) {
    if (articlesOf(edition).letterheadTariff) {
        printFirmTariffList(p, sel, title, edition, o);
        return;
    }
    const bool qm = articlesOf(edition).manufacturing;
    enum { Ref, Lib, Figures };
    ArticleCursor cur(sel, QStringList{"ref_art", "lib_art"} + tariffFigureFields());

    const TariffSlots headings = tariffHeadings(o, edition);
    const auto& g = tariffSlotGeometry();
    TariffFrame frame = printTariffListHeader(p, title, edition, o.landscape, headings);
    // The first line is printed at 1650, just under the heading rule at 1600.
    double Y = 1400;
    // Sums of the first two cells as printed, of the articles bought at a price.
    const bool totals = o.coefficientAndTotals && o.ticked[size_t(kTariffMargin)];
    vb::Money sum1, sum2;
    bool more = cur.next();
    while (more) {
        const TariffFigures figures = tariffFiguresAt(cur, Figures);
        const TariffSlots cells = tariffCells(o, edition, figures);
        // An article whose last purchase price is zero or negative is printed but left out of both
        // sums.
        if (totals && figures.lastPurchasePrice > 0) {
            // The sums are read back from the formatted texts, so they add the rounded figures on
            // the paper and not the stored ones. They make sense when slot 0 holds a sale price
            // and slot 1 a purchase price.
            sum1 += vb::Money::fromText(cells[0]);
            sum2 += vb::Money::fromText(cells[1]);
        }

        Y += 250;
        printFitted(p, 100, Y, cur.text(Ref), (qm ? 1400 : 2100) - kColumnGap);
        if (!cur.isNull(Lib)) {
            if (qm) printCut(p, 1500, Y, cur.text(Lib).left(50), 6900 - kColumnGap);
            else printCut(p, 2200, Y, cur.text(Lib).left(40), 6900 - kColumnGap);
        }
        for (int i = 0; i < TariffSlots::kCount; ++i)
            if (!cells[i].isEmpty())
                printRightFitted(p, g[size_t(i)].leftRule + kColumnGap, g[size_t(i)].cellRight, Y, cells[i]);

        more = cur.next();
        // The margin of 500 keeps the lines inside the frame: in portrait the last one is at 15150
        // for a bottom of 15500, in landscape at 10900 for 11200.
        if (more && Y + 500 > frame.maxY) {
            p.newPage();
            frame = printTariffListHeader(p, title, edition, o.landscape, headings);
            Y = 1400;
        }
    }
    if (totals) {
        // The totals line stays inside the frame: on a new page when the
        // last one is full. A sum of 0 leaves its figure out.
        if (Y + 500 > frame.maxY) {
            p.newPage();
            frame = printTariffListHeader(p, title, edition, o.landscape, headings);
            Y = 1400;
        }
        Y += 250;
        p.printAt(100, Y, QStringLiteral("TOTAUX"));
        p.printAt(2200, Y, QStringLiteral("TOTAUX"));
        // Sums of 100 and 80 give (100 - 80) / 100 * 100 = 20 % in the third slot and 100 / 80 =
        // 1.25 in the fifth. These places suit one sale price and one purchase price followed by
        // percent, amount and coefficient. Each zero test also protects the division by that sum.
        const vb::Money s1 = sum1.roundHalfAway(3), s2 = sum2.roundHalfAway(3);
        if (!s1.isZero())
            printRightFitted(p, g[2].leftRule + kColumnGap, g[2].cellRight, Y,
                             vb::Format((s1 - s2) / s1 * 100, QStringLiteral("##0.000")));
        if (!s2.isZero())
            printRightFitted(p, g[4].leftRule + kColumnGap, g[4].cellRight, Y, vb::Format(s1 / s2, QStringLiteral("#0.0000")));
    }
    p.endDoc();
}

// ---- Inventory valuation -----------------------------------------------

namespace {
// A field can be empty as null or as a text of blanks only; both count as no value.
bool emptyValue(const QVariant& v) {
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}
// Blank texts are caught before the conversion, which gets a value with something in it.
double numberOr0(const QVariant& v) { return emptyValue(v) ? 0 : vb::CDbl(v); }
} // namespace

// Decides for one article whether it is listed, at what price and for what value, without printing
// anything. printInventoryValuation lays the result out and adds up the values.
ValuationLine valueArticle(const ValuationInput& in, const QString& edition) {
    ValuationLine l;
    const bool gv = articlesOf(edition).beverage;
    const bool stockedOnly = articlesOf(edition).valuationStockedOnly;
    double q = 0;
    // In beverage and stocked-only editions the counters count only for an article whose stock
    // flag is "O"; any other keeps a quantity of 0.
    if (!(gv || stockedOnly) || in.stockFlag == QLatin1String("O")) q = stockOf(in.stk1, in.stk2, in.stk3);
    l.quantity = q;
    // A negative quantity is listed and valued as well, and lowers the total.
    if (q != 0) {
        l.listed = true;
        if (gv) {
            double price = numberOr0(in.gvPrice);
            l.unitPrice = price;
            // The discount is a percentage: a price of 10 with 5 gives a net price of 9.5, and 4
            // in stock are worth 38. A discount that is empty, zero or negative leaves the price
            // as it is, with no net price.
            const double discount = numberOr0(in.gvDiscount);
            if (discount > 0) {
                price = price - price * discount / 100;
                l.hasNetPrice = true;
                l.netPrice = price;
            }
            l.value = price * q;
            l.valued = true;
        } else if (emptyValue(in.purchasePrice) && stockedOnly) {
            // An article without an average price is valued at 0.
            l.unitPrice = 0;
            l.value = 0;
            l.valued = true;
        } else if (emptyValue(in.purchasePrice)) {
            // No average price: the line shows the quantity alone and adds
            // nothing to the total.
            l.priceKnown = false;
        } else {
            l.unitPrice = vb::CDbl(in.purchasePrice);
            l.value = l.unitPrice * q;
            l.valued = true;
        }
    } else if (articlesOf(edition).manufacturing) {
        // Manufacturing editions also list articles with a quantity of 0, with their price; valued
        // is not set for them.
        l.listed = true;
        l.unitPrice = numberOr0(in.purchasePrice);
    }
    return l;
}

QString valuationPriceMask(const QString& edition) {
    return articlesOf(edition).valuationPriceMask;
}

QString valuationValueMask(const QString& edition) { return articlesOf(edition).valuationValueMask; }

QString valuationTotalMask(const QString& edition) { return articlesOf(edition).valuationTotalMask; }

void printStockFrame(print::PrintSurface& p, const QString& title, const StockFrame& frame) {
    // A width set in the frame wins over the usual one of the orientation; 0 or less means not
    // set.
    const double right = frame.right > 0 ? frame.right : frame.landscape ? 16300 : 11500;
    const double bottom = frame.landscape ? 11800 : 15000;
    p.setFont(kVerdana, 8, true);
    p.printAt(100, 50, title);
    // The date line is bold in portrait and regular in landscape.
    p.setFontBold(!frame.landscape);
    const QString edited = editionDateLine(p.page());
    p.printAt(xBefore(p, edited, frame.landscape ? 11000 : 7000, right), 300, edited);
    p.box(50, 500, right, bottom);
    p.line(50, 850, right, 850);
    for (double x : frame.rules) p.line(x, 500, x, bottom);
    // These start under the heading rule at 850, so they divide a column while its heading stays
    // in one piece above.
    for (double x : frame.lowerRules) p.line(x, 850, x, bottom);
    p.setFontBold(true);
    for (const auto& [x, text] : frame.headings) p.printAt(x, 600, text);
    p.setFontBold(false);
}

namespace {
// Used for the rule in the frame and for the start of the rate's cell, so that both move together.
constexpr double kRateRule = 10030;
} // namespace

StockFrame valuationFrame(const QString& edition, bool beverageFile) {
    const bool jq = articlesOf(edition).wideReferences;
    StockFrame f;
    // printInventoryValuation takes the first rule as the right limit of the reference, so it has
    // to stay first in the list.
    f.rules = {jq ? 1900.0 : 900.0, 7100, 8100, 9200};
    if (beverageFile) {
        // "Valeur Stock" split under its heading: unit value, rate, value.
        // The rate's rule stands just right of the unit value's edge (10000):
        // a rate ending at 10500 needs that room ("10,00" in 8 pt).
        f.right = 11700;
        f.rules = {900, 7100, 8200, 9200};
        f.lowerRules = {kRateRule, 10650};
    }
    f.headings = {{200, QStringLiteral("REF.")},
                  {2100, QStringLiteral("DESIGNATION")},
                  {7300, QStringLiteral("STOCK")},
                  {8300, QStringLiteral("P.M.P.")},
                  {9500, QStringLiteral("Valeur Stock")}};
    return f;
}

StockFrame belowMinimumFrame() {
    StockFrame frame;
    // The columns right of 9100 have no heading and stay blank in the list.
    frame.rules = {1900, 7100, 8100, 9100, 10100};
    frame.headings = {{200, QStringLiteral("REF.")},
                      {2100, QStringLiteral("DESIGNATION")},
                      {7300, QStringLiteral("STOCK")},
                      {8300, QStringLiteral("MINI")}};
    return frame;
}

// Prints the lines that valueArticle lists, with the total below the last, and returns that total.
double printInventoryValuation(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                               const QString& edition, const ValuationSettings& settings) {
    const bool qm = articlesOf(edition).manufacturing;
    const bool jq = articlesOf(edition).wideReferences;
    // Governs only which extra fields are handed over; valueArticle chooses its rules from the
    // edition alone.
    const bool gv = articlesOf(edition).beverage || settings.beverageFile;
    enum { Ref, Lib, Stk1, Stk2, Stk3, Pri, StkFlag, Ta17, Ta9 };
    // Same order as the enum above. The stock flag is read from the field named in the settings,
    // or from stk_art when none is named.
    ArticleCursor cur(sel, {"ref_art", "lib_art", "stk1_art", "stk2_art", "stk3_art", "pri_eur",
                            settings.stockFlagField.isEmpty() ? QStringLiteral("stk_art") : settings.stockFlagField,
                            "ta17_art", "ta9_eur"});
    const StockFrame frame = valuationFrame(edition, settings.beverageFile);
    NumberTexts rateText(QStringLiteral("#0.00"));
    NumberTexts fineText(QStringLiteral("###0.0000"));
    NumberTexts quantityText(QStringLiteral("###0.00"));
    NumberTexts priceText(valuationPriceMask(edition));
    NumberTexts valueText(valuationValueMask(edition));
    NumberTexts qmPriceText(QStringLiteral("###0.0000"));
    const double libX = jq ? 2000 : 1000;

    // Adds the values as calculated and not as printed, so the total can differ slightly from the
    // sum of the rounded figures on the paper.
    double tot = 0;
    printStockFrame(p, title, frame);
    double Y = 1000;
    bool more = cur.next();
    while (more) {
        ValuationInput in;
        in.stk1 = cur.number(Stk1);
        in.stk2 = cur.number(Stk2);
        in.stk3 = cur.number(Stk3);
        in.purchasePrice = cur.value(Pri);
        if (gv || articlesOf(edition).valuationStockedOnly) in.stockFlag = cur.text(StkFlag);
        if (gv) {
            in.gvPrice = cur.value(Ta17);
            in.gvDiscount = cur.value(Ta9);
        }
        const ValuationLine l = valueArticle(in, edition);
        if (l.listed) {
            // Only a listed article takes a line; the others leave no gap.
            Y += 200;
            // The reference column is narrow: a long reference is printed smaller.
            if (qm) p.setFontSize(6);
            printFitted(p, 100, Y, cur.text(Ref), frame.rules[0] - kColumnGap, 4);
            if (qm) p.setFontSize(8);
            if (!cur.text(Lib).isEmpty()) printCut(p, libX, Y, cur.text(Lib), 7100 - kColumnGap);
            printRightFitted(p, 7100 + kColumnGap, 8000, Y, quantityText(l.quantity));
            if (settings.beverageFile) {
                // Shows the article's pri_eur beside the unit price used for the value; a price
                // that is empty or 0 leaves the cell blank.
                const double pmp = numberOr0(cur.value(Pri));
                if (pmp != 0) printRightFitted(p, 8200 + kColumnGap, 9000, Y, fineText(pmp));
                printRightFitted(p, 9200 + kColumnGap, 10000, Y, fineText(l.unitPrice));
                if (l.hasNetPrice) printRightFitted(p, kRateRule + 10, 10500, Y, rateText(numberOr0(in.gvDiscount)));
                printRightFitted(p, 10650 + kColumnGap, 11500, Y, fineText(l.value));
                tot += l.value;
            } else if (l.quantity == 0) {
                // QM: an article without stock, listed with its average price.
                printRightFitted(p, 8100 + kColumnGap, 9000, Y, qmPriceText(l.unitPrice));
            } else if (l.priceKnown) {
                printRightFitted(p, 8100 + kColumnGap, 9000, Y, priceText(l.unitPrice));
                // A net price takes the left part of the last column, up to 10000, and the value
                // then keeps only the room right of it.
                if (l.hasNetPrice) printRightFitted(p, 9200 + kColumnGap, 10000, Y, qmPriceText(l.netPrice));
                printRightFitted(p, (l.hasNetPrice ? 10000 : 9200) + kColumnGap, 11000, Y, valueText(l.value));
                tot += l.value;
            }
        }
        more = cur.next();
        // Another article to read is not always one to list, so the last page may carry the total
        // alone.
        if (more && Y > 14000) {
            p.newPage();
            printStockFrame(p, title, frame);
            Y = 700;
        }
    }
    // The last line is at 14200 at the lowest, so the total comes at 14500 at most, still above
    // the bottom at 15000.
    Y += 300;
    p.printAt(5000, Y, QStringLiteral("Total Inventaire"));
    p.printRight(settings.beverageFile ? 11500 : 11000, Y,
                 vb::Format(tot, settings.beverageFile ? QStringLiteral("###0.0000") : valuationTotalMask(edition)));
    p.endDoc();
    return tot;
}

// ---- Below-minimum list ------------------------------------------------

int printBelowMinimumList(print::PrintSurface& p, const ArticleSelection& sel, const QString& title) {
    // Positions in the cursor, in the order of the fields below.
    enum { Ref, Lib, Stk1, Stk2, Stk3, Mtk };
    ArticleCursor cur(sel, {"ref_art", "lib_art", "stk1_art", "stk2_art", "stk3_art", "mtk_art"});
    const StockFrame frame = belowMinimumFrame();
    printStockFrame(p, title, frame);
    double Y = 1000;
    int listed = 0;
    NumberTexts quantityText(QStringLiteral("###0.00"));
    bool more = cur.next();
    while (more) {
        const double s = stockOf(cur.number(Stk1), cur.number(Stk2), cur.number(Stk3));
        const double mtk = cur.number(Mtk);
        // The filter is applied here and not in the selection, so a run can print a page with
        // headings alone and return 0. An article without a minimum is never listed, nor is one
        // exactly at it: for a minimum of 5, a stock of 4.5 is listed and a stock of 5 is not.
        if (mtk > 0 && s < mtk) {
            Y += 200;
            ++listed;
            printCut(p, 200, Y, cur.text(Ref), 1900 - kColumnGap);
            if (!cur.text(Lib).isEmpty()) printCut(p, 2000, Y, cur.text(Lib), 7100 - kColumnGap);
            printRightFitted(p, 7100 + kColumnGap, 8000, Y, quantityText(s));
            printRightFitted(p, 8100 + kColumnGap, 9000, Y, quantityText(mtk));
        }
        more = cur.next();
        if (more && Y > 14000) {
            p.newPage();
            printStockFrame(p, title, frame);
            Y = 700;
        }
    }
    p.endDoc();
    return listed;
}

// ---- Product sheet -----------------------------------------------------

namespace {

// A letterhead picture from its file, or the firm's name in its place.
void paintBanner(print::PrintSurface& p, const QString& file, const QString& name) {
    const QImage img = file.isEmpty() ? QImage() : QImage(os::findPath(file));
    // An image is null when no file is named or when it could not be loaded; both cases fall back
    // to the name.
    if (!img.isNull()) {
        p.paintPicture(img, 0, 0);
        return;
    }
    p.setFont(QStringLiteral("Arial"), 16, true);
    p.printAt(0, 100, name);
    p.setFontBold(false);
}

void printAddress(print::PrintSurface& p, const SiteAddress& a, double x, double x2, double y) {
    p.printAt(x, y, a.street);
    p.printAt(x2, y + 150, a.town);
    p.printAt(x, y + 300, QStringLiteral("Tél  : ") + a.phone);
    p.printAt(x, y + 450, QStringLiteral("Fax : ") + a.fax);
}

// Height of the firm's name on the product sheet, above the title frame.
constexpr double kSheetSellerY = 2300;
// Room of the article's picture: from under the details frame to above the
// article's line, within the frames' width.
const QRectF kSheetPictureRoom(1000, 7200, 10100, 5300);

void printSiteLetterhead(print::PrintSurface& p, const ProductSheet& s) {
    const FirmLetterhead& f = s.firm;
    // The sheet's site picks the letterhead: this depot shows its own banner and address alone,
    // any other shows the head office, the site72 address and the photo.
    const bool site45 = s.site == shell::depots().ivrene.user;
    paintBanner(p, site45 ? f.site45Banner : f.banner, f.name);
    p.setFont(QStringLiteral("Arial"), 8, false);
    const double y = site45 ? 1000 : 650;
    printAddress(p, site45 ? f.site45 : f.head, 0, 0, y);
    if (site45) return;
    printAddress(p, f.site72, 3700, 4000, y);
    const QImage photo = f.photo.isEmpty() ? QImage() : QImage(os::findPath(f.photo));
    // Drawn at a fixed size in the proportion 4 to 3, whatever the size of the photo itself.
    if (!photo.isNull()) p.paintPicture(photo, 7000, 0, 3750, 2812.5);
}

} // namespace

// No name, no file and a file that cannot be loaded all give a null image, which printProductSheet
// leaves out.
QImage articlePicture(const QString& dataFolder, const QString& name) {
    if (name.isEmpty()) return {};
    const QString path = picturePath(dataFolder, name);
    if (!os::fileExists(path)) return {};
    return QImage(os::findPath(path));
}

// Without the site letterhead no font name is set here: the sheet is printed in the font the
// surface already has.
void printProductSheet(print::PrintSurface& p, const ProductSheet& s) {
    if (s.siteLetterhead) {
        printSiteLetterhead(p, s);
        p.setFontUnderline(false);
        p.setFontSize(11);
    }
    p.setFontBold(true);
    p.setFontItalic(false);
    // Stays on the surface until the last line of this function; runProductSheetPrint sets black
    // again when an error prevents that line from being reached.
    p.setForeColor(QColor(0, 0, 128));   // dark blue
    // The sender of the fax: the firm, unless its letterhead heads the page.
    if (!s.siteLetterhead && !s.seller.isEmpty()) {
        const double size = p.fontSize();
        p.setFontSize(14);
        p.printAt(100, kSheetSellerY, s.seller);
        p.setFontSize(size);
    }
    p.setDrawWidth(3);
    p.box(100, 3000, 11100, 4500);
    p.setFontSize(28);
    p.printAt(3700, 3400, QStringLiteral("FICHE PRODUIT"));
    p.setFontSize(9);
    p.box(100, 5400, 11100, 7000);
    // Each detail as long as its box holds (50) stays in its place of the
    // frame, at a smaller size where it must: the addressee before the fax
    // number, the fax number and the pages inside the frame.
    constexpr double kSheetRight = 11100 - kColumnGap, kSheetSmallest = 6;
    printFitted(p, 1000, 5800, QStringLiteral("A : ") + s.addressee, 8000 - kColumnGap, kSheetSmallest);
    printFitted(p, 1000, 6200, QStringLiteral("Attention : ") + s.attention, kSheetRight, kSheetSmallest);
    p.printAt(1000, 6600, QStringLiteral("date : ") + vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")));
    printFitted(p, 8000, 5800, QStringLiteral("Fax : ") + s.fax, kSheetRight, kSheetSmallest);
    printFitted(p, 8000, 6600, QStringLiteral("Page(s) : ") + s.pages + QStringLiteral(" (cette page inclus)"), kSheetRight,
                kSheetSmallest);
    if (!s.pictureName.isEmpty() && !s.picture.isNull()) {
        // At its own size (15 twips a point), made smaller to stay between the
        // details frame and the article's line.
        const double w = s.picture.width() * 15.0, h = s.picture.height() * 15.0;
        // The 1.0 keeps a small picture from being enlarged. One of 1000 by 500 measures 15000 by
        // 7500; the width asks for 0.673 and the height for 0.707, the smaller wins, and it is
        // drawn about 10100 by 5050.
        const double scale = std::min({1.0, kSheetPictureRoom.width() / w, kSheetPictureRoom.height() / h});
        p.paintPicture(s.picture, kSheetPictureRoom.left(), kSheetPictureRoom.top(), w * scale, h * scale);
    }
    printFitted(p, 500, 12600,
                QStringLiteral("Réference : ") + s.reference + QStringLiteral(" / ") + s.colour + QStringLiteral("  -  ") +
                    s.label,
                kSheetRight, kSheetSmallest);
    if (s.siteLetterhead) {
        p.printAt(500, 12900, QStringLiteral("R-Hauteur*  : ") + s.height);
        p.printAt(500, 13200, QStringLiteral("R-Largeur   : ") + s.width);
        p.printAt(500, 13500, QStringLiteral("R-Epaisseur : ") + s.thickness);
        p.printAt(500, 13800, QStringLiteral("*R-Hauteur = distance du faisceau entre les boîtes"));
    }
    p.endDoc();
    p.setForeColor(Qt::black);
}

// ---- The driver ----------------------------------------------------------

QString emptySelectionMessage() {
    return QStringLiteral("Aucun article dans la sélection : il n'y a rien à imprimer.");
}

// Gives the print job a name even when no title was typed. The lists themselves print the title as
// typed, so an empty one stays empty on the paper.
QString listJobTitle(const QString& typedTitle, ListKind kind) {
    if (!typedTitle.trimmed().isEmpty()) return typedTitle.trimmed();
    switch (kind) {
    case ListKind::Tariff: return QStringLiteral("Tarif des articles");
    case ListKind::Inventory: return QStringLiteral("Inventaire des articles");
    case ListKind::Restock: return QStringLiteral("Réapprovisionnement des articles");
    case ListKind::BelowMinimum: return QStringLiteral("Articles sous le stock minimum");
    case ListKind::Plain: break;
    }
    return QStringLiteral("Liste des articles");
}

// Returns what the caller has to do next: the outcome, whether to close the screen and whether to
// open the manufacturing launch. It does neither of these itself.
ListPrintResult runListPrint(print::PrintSurface& p, const ListPrintRequest& r, const PrinterDialog& dialog) {
    ListPrintResult result;
    result.kind = listKindOf(r.kindText, r.edition);
    // A caller asking for the restock report gets it also in editions where choice 4 means the
    // below-minimum list.
    if (r.restockReport && result.kind == ListKind::BelowMinimum) result.kind = ListKind::Restock;
    // A selection that cannot be read goes to the caller's error report.
    if (!selectionHasRows(r.selection)) {
        // Told before the printer dialog opens, so nobody chooses a printer for nothing.
        ui::MsgBox(emptySelectionMessage(), ui::vbOKOnly + ui::vbExclamation);
        result.outcome = PrintOutcome::EmptySelection;
        return result;
    }
    print::ReportSetup s;
    s.title = listJobTitle(r.title, result.kind);
    s.dialog = dialog;
    s.drawWidth = 6;
    // The orientation of a list printed whole stays for the next dialog.
    s.portraitAfter = false;
    switch (result.kind) {
    case ListKind::Tariff: s.orientation = r.tariff.landscape ? QPageLayout::Landscape : QPageLayout::Portrait; break;
    case ListKind::Restock: s.orientation = QPageLayout::Landscape; break;
    case ListKind::Inventory:
    case ListKind::BelowMinimum: s.orientation = QPageLayout::Portrait; break;
    case ListKind::Plain: s.orientation.reset(); break;   // as chosen in the dialog
    }
    print::ReportRunner runner(p, s);
    // Each list pages itself; the runner gives the dialog, the error path
    // (what was drawn goes out, the error reported), and portrait at the end.
    const print::ReportOutcome outcome = runner.run([&](print::ReportRunner&) {
        // The flags below are set after the list has returned, so an error inside it leaves them
        // unset.
        switch (result.kind) {
        case ListKind::Tariff: printTariffList(p, r.selection, r.title, r.edition, r.tariff); break;
        case ListKind::Inventory: printInventoryValuation(p, r.selection, r.title, r.edition, r.valuation); break;
        case ListKind::Restock:
            printRestockReport(p, r.selection, r.title, r.dataFolder);
            result.openManufacturingLaunch = true;
            break;
        case ListKind::BelowMinimum:
            printBelowMinimumList(p, r.selection, r.title);
            result.closeScreen = !articlesOf(r.edition).printsKeepScreen;
            break;
        case ListKind::Plain: printPlainList(p, r.selection, r.title, articlesOf(r.edition).changedReferences); break;
        }
    });
    switch (outcome) {
    case print::ReportOutcome::Printed: result.outcome = PrintOutcome::Printed; break;
    case print::ReportOutcome::Cancelled: result.outcome = PrintOutcome::Cancelled; break;
    case print::ReportOutcome::Failed:
        // A run given up on an error closes the article screen.
        result.outcome = PrintOutcome::Failed;
        result.closeScreen = !runner.error().isEmpty() && !articlesOf(r.edition).printsKeepScreen;
        // Cleared because the error may have come after the list itself was done, with the flag
        // already set.
        result.openManufacturingLaunch = false;
        break;
    }
    return result;
}

namespace {

// A run given up part-way: the report, what was drawn goes to the printer,
// back to portrait.
void giveUp(print::PrintSurface& p, const std::exception& e) {
    // The error is reported first. endDoc then closes the page the sheet left open, since an error
    // skips the sheet's own call.
    ShowDataAccessError(e);
    p.endDoc();
    p.setOrientation(QPageLayout::Portrait);
}

} // namespace

PrintOutcome runProductSheetPrint(print::PrintSurface& p, const ProductSheet& sheet, const PrinterDialog& dialog) {
    // The job's name, under which a PDF file of the sheet is proposed.
    p.setDocumentTitle(vb::Trim(QStringLiteral("Fiche produit ") + sheet.reference + QLatin1Char(' ') + sheet.colour));
    // Without a dialog the sheet is printed at once; a refused dialog prints nothing and puts the
    // surface back to portrait.
    if (dialog && !dialog()) {
        p.setOrientation(QPageLayout::Portrait);
        return PrintOutcome::Cancelled;
    }
    try {
        printProductSheet(p, sheet);
    } catch (const std::exception& e) {
        giveUp(p, e);
        // printProductSheet goes back to black only at its end, which a failed run does not reach;
        // later prints would otherwise come out dark blue.
        p.setForeColor(Qt::black);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

} // namespace masters::articles
