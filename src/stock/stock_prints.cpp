/*
 * Lays out three stock listings on a print surface: movements with their value, waiting notes
 * totalled by family, and articles whose two stock figures disagree. Each listing pulls its lines
 * one at a time from a walk callback that fills a record and returns false at the end, so the next
 * line is already read when a page break or a closing total is decided. A running height y goes
 * down the page; past 14000, if lines remain, a new page is started, its header drawn again and y
 * set back to 700. Counts or totals are returned to the caller.
 */
#include "stock/stock_prints.h"

#include <cmath>

#include "masters/common/list_prints.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

namespace stock {

namespace {
const QString kFont = QStringLiteral("VERDANA");
QString fmt(double v, const char* mask) { return vb::Format(v, QString::fromLatin1(mask)); }
} // namespace

QString printedOnLine(const QDateTime& printedAt, int page) {
    return QStringLiteral("Edition du : ") + printedAt.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" à ") + printedAt.time().toString(QStringLiteral("hh:mm")) + QStringLiteral("  /  Page : ") +
           QString::number(page);
}

// ---------------------------------------------------------------- movements

QString movementPrintTitle(const QString& ref, const QString& col) {
    return QStringLiteral("Mouvement de Stocks ") + ref + QStringLiteral(" / ") + col;
}

// Call it after newPage(), since the page number is read from the surface at that moment. Bold is
// switched off last so that the lines below print plain.
void printMovementPageHeader(print::PrintSurface& p, const MovementPrintOptions& o) {
    p.setFont(kFont, 8, true);
    p.setForeColor(Qt::black);
    p.printAt(100, 50, movementPrintTitle(o.ref, o.col));
    p.printAt(7000, 300, printedOnLine(o.printedAt, p.page()));
    p.box(50, 500, 11500, 15000);
    p.line(50, 850, 11500, 850);
    p.printAt(5500, 600, QStringLiteral("ETAT"));
    p.printAt(6000, 600, QStringLiteral("DATE"));
    p.printAt(7000, 600, QStringLiteral("Quantité"));
    p.printAt(8000, 600, QStringLiteral("P.Achat"));
    p.printAt(10000, 600, shell::editionOf(o.edition).stock.beverage ? QStringLiteral("Fournisseur") : QStringLiteral("Dépôt"));
    p.printAt(14000, 600, QStringLiteral("Commentaires"));
    p.setFontBold(false);
}

MovementPrintTotals printMovementList(print::PrintSurface& p, const MovementWalk& next, const MovementPrintOptions& o) {
    MovementPrintTotals t;
    const shell::StockEdition& s = shell::editionOf(o.edition).stock;
    const bool gv = s.beverage, vk = s.multiDepot;
    // Used for the price and the value of each line; the closing totals keep two decimals in every
    // edition.
    const char* priceMask = gv ? "###0.000" : "###0.00";
    p.setDrawWidth(6);
    printMovementPageHeader(p, o);
    double y = 1000;
    MovementPrintLine line;
    bool more = next(line);
    while (more) {
        // y moves before printing, so the first line stands at 1200 on the first page and at 900
        // on the next ones, just under the header rule at 850.
        y += 200;
        p.setFont(kFont, 8, false);
        // The reference, the label and the supplier's name stay in their
        // columns: smaller where they must, never over the next column.
        masters::printFitted(p, 100, y, line.ref, 1500 - masters::kColumnGap, 6);
        p.printAt(1500, y, line.col);
        if (line.label) {
            p.setFontSize(6);
            masters::printFitted(p, 2000, y, *line.label, 5500 - masters::kColumnGap, 4);
            p.setFontSize(8);
        }
        p.printAt(5500, y, line.kind);
        if (!line.date.isNull()) p.printAt(6000, y, line.date.toString());
        const double qty = line.qty.isNull() ? 0 : line.qty.toDouble();
        // Totals add the raw figures, not the printed ones: three quantities of 0.333 print as
        // 0.33 each but total 1.00. A null quantity or price counts as 0 and the line is still
        // printed and counted.
        t.qty += qty;
        p.printRight(7700, y, fmt(qty, "###0.00"));
        const double price = line.price.isNull() ? 0 : line.price.toDouble();
        p.printRight(8400, y, fmt(price, priceMask));
        const double value = price * qty;
        p.printRight(9250, y, fmt(value, priceMask));
        t.value += value;
        if (gv && !line.supplierName.isNull()) {
            p.setFontSize(6);
            masters::printFitted(p, 9500, y, line.supplierName.toString(), 11500 - masters::kColumnGap, 4);
            p.setFontSize(8);
        } else if (vk && !line.depot.isNull()) {
            p.printAt(9500, y, line.depot.toString());
        }
        ++t.lines;
        // Start from a blank record, so that a field the walk does not set cannot keep the
        // previous line's value.
        line = MovementPrintLine{};
        more = next(line);
        // Testing more avoids opening a page for the totals alone. In steps of 200 the first page
        // takes 66 lines, the last at 14200; the totals then fall at 14700, still above the
        // frame's bottom at 15000.
        if (more && y > 14000) {
            p.newPage();
            printMovementPageHeader(p, o);
            y = 700;
        }
    }
    p.setFont(kFont, 8, false);
    y += 250;
    p.printAt(0, y, QString(170, QLatin1Char('_')));
    y += 250;
    p.printRight(7700, y, fmt(t.qty, "###0.00"));
    p.printRight(9250, y, fmt(t.value, "###0.00"));
    return t;
}

// ---------------------------------------------------------------- waiting notes

void printPendingNotesHeader(print::PrintSurface& p) {
    p.setFont(kFont, 8, false);
    p.printAt(100, 50, QStringLiteral("Mouvement de Stocks non enregistrés"));
    p.setFontSize(6);
    p.box(50, 500, 11500, 15000);
    p.line(50, 850, 11500, 850);
    for (double x : {1400.0, 4900.0, 5700.0, 6500.0, 8200.0}) p.line(x, 500, x, 15000);
    p.printAt(100, 600, QStringLiteral("reference"));
    p.printAt(1400, 600, QStringLiteral("Libellé Zendaro"));
    p.printAt(5000, 600, QStringLiteral("Qté Entrée"));
    p.printAt(5800, 600, QStringLiteral("Litres"));
    p.printAt(6600, 600, QStringLiteral("Ref-Fournis."));
    p.printAt(8400, 600, QStringLiteral("Libellé Fournisseur"));
}

PendingPrintResult printPendingNotes(print::PrintSurface& p, const PendingWalk& next,
                                     const PendingArticleLookup& article) {
    PendingPrintResult r;
    PendingPrintLine cur;
    // Read before anything is printed because the first line gives the family under way.
    bool more = next(cur);
    printPendingNotesHeader(p);
    double y = 1000;
    QString family = cur.family;
    double totalQty = 0, totalLitres = 0;
    double factor = 0;   // litres per package of the last article found
    // Runs once the next line has been read: more and cur describe what follows, while family and
    // the totals still belong to the lines printed. The total must therefore be printed before
    // family is taken from cur. A following family starts on its own page with totals at zero;
    // after the last one no page is opened.
    auto familyTotal = [&] {
        y += 300;
        p.setFontSize(8);
        p.printAt(1500, y, QStringLiteral("Total Famille : ") + family);
        p.setFontSize(6);
        p.printRight(5700, y, fmt(totalQty, "####0.00"));
        p.printRight(6500, y, fmt(totalLitres, "####0.00"));
        ++r.families;
        if (more) {
            p.newPage();
            printPendingNotesHeader(p);
            y = 700;
            family = cur.family;
            totalQty = totalLitres = 0;
        }
    };
    if (!more) {   // an empty selection prints its header and an empty total
        familyTotal();
        return r;
    }
    while (more) {
        // Checked before a run, not after it: the last run of a page lands at 14200, so a family
        // total 300 lower still fits in the frame.
        if (y > 14000) {
            p.newPage();
            printPendingNotesHeader(p);
            y = 700;
        }
        p.setFontSize(6);
        y += 300;
        if (!cur.ref.isEmpty()) {
            p.printAt(100, y, cur.ref);
            if (const auto a = article(cur.ref)) {
                p.printAt(1500, y, a->code + QStringLiteral(" - ") + vb::Left(a->label, 40));
                // For code "C", 10 packages with a content of 4.5 make 45 litres. Any other code
                // gives 1, which the loop below reads as "take the delivered quantity as it is".
                factor = a->code == QLatin1String("C") ? a->content : 1;
            }
        }
        p.printAt(6600, y, cur.supplierRef.toString());
        p.printAt(8200, y, vb::Left(cur.supplierLabel, 40));
        // Copied because the inner loop overwrites cur. Consecutive lines with the same supplier
        // reference merge into one printed line; equal references separated by another one do not,
        // so the walk's order matters. A line with a null reference stands alone, even next to
        // another null.
        const QVariant key = cur.supplierRef;
        double qty = 0, litres = 0;
        do {
            qty += cur.packages;
            litres += factor == 1 ? cur.delivered : factor * cur.packages;
            cur = PendingPrintLine{};
            more = next(cur);
        } while (more && !key.isNull() && !cur.supplierRef.isNull() && cur.supplierRef.toString() == key.toString());
        p.setFontSize(6);
        p.printRight(5700, y, fmt(qty, "###0.00"));
        p.printRight(6500, y, fmt(litres, "###0.00"));
        totalQty += qty;
        totalLitres += litres;
        ++r.runs;
        if (!more || cur.family != family) familyTotal();
    }
    return r;
}

// ---------------------------------------------------------------- stock inconsistencies

QString inconsistencyFigure(double v) { return vb::Format(v, QStringLiteral("####0.00")); }

void printInconsistencyHeading(print::PrintSurface& p, const QDateTime& printedAt) {
    p.setFont(QStringLiteral("VERDANA"), 8, true);
    p.printAt(100, 50, QStringLiteral("Incohérence de stock"));
    p.printAt(7000, 300, printedOnLine(printedAt, p.page()));
}

namespace {

// The next print zone after x: zones are 14 average character widths wide,
// counted from the left edge of the page.
double nextPrintZone(const print::PrintSurface& p, double x) {
    const double zone = 14 * p.textWidth(QStringLiteral("0"));
    // Adding 1 after floor moves on even from an exact boundary: with zones of 1400, x = 400 gives
    // 1400 and x = 1400 gives 2800.
    return (std::floor(x / zone) + 1) * zone;
}

} // namespace

int printStockInconsistencies(print::PrintSurface& p, const InconsistencyWalk& next, const QDateTime& printedAt) {
    printInconsistencyHeading(p, printedAt);
    double y = 700;
    int listed = 0;
    InconsistencyArticle a;
    bool more = next(a);
    while (more) {
        const QString article = inconsistencyFigure(a.articleStock), depot = inconsistencyFigure(a.depotStock);
        // The formatted texts are compared, not the numbers, so a gap that two decimals cannot
        // show is ignored: 12.001 and 12.004 count as equal. Articles that agree take no height
        // and are not counted in listed.
        if (article != depot) {
            y += 200;
            ++listed;
            p.printAt(400, y, a.ref);
            double x = nextPrintZone(p, 400 + p.textWidth(a.ref));
            const QString first = a.col + QStringLiteral(" stock article : ") + article;
            p.printAt(x, y, first);
            x = nextPrintZone(p, x + p.textWidth(first));
            p.printAt(x, y, QStringLiteral(" depot : ") + depot);
        }
        more = next(a);
        // 67 printed lines bring y from 700 to 14100, which leaves room for the three closing
        // lines, the lowest at 14850.
        if (more && y > 14000) {
            p.newPage();
            printInconsistencyHeading(p, printedAt);
            y = 700;
        }
    }
    const QString rule(170, QLatin1Char('_'));
    p.printAt(0, y + 250, rule);
    p.printAt(0, y + 500, QStringLiteral("Traitement terminé"));
    p.printAt(0, y + 750, rule);
    return listed;
}

} // namespace stock
