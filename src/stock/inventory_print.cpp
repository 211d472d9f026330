/*
 * Turns a walk over inventory lines into printed pages grouped by family. printInventory pulls one
 * line at a time and holds it until it is printed, so the walk must deliver the lines of a family
 * together. The lambdas share the vertical position y, the current family and the result counters:
 * header and newPage set y, each printed row moves it down, and its value decides when a page is
 * full. Family totals go into the grand totals as each family closes.
 */
#include "stock/inventory_print.h"

#include "masters/common/list_prints.h"
#include "platform/vb/vb.h"
#include "stock/stock_prints.h"

namespace stock {

namespace {
const QString kFont = QStringLiteral("VERDANA");
QString fmt(double v, const char* mask) { return vb::Format(v, QString::fromLatin1(mask)); }

struct Totals {
    double quantity = 0, value = 0, deposit = 0, total = 0;
    void add(const Totals& o) {
        quantity += o.quantity;
        value += o.value;
        deposit += o.deposit;
        total += o.total;
    }
};
} // namespace

QString inventoryTitle(const QString& date) {
    static const char* const months[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                         "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
    // The title names the day before: 01/01/2012 gives "Inventaire au 31 Décembre 2011". Text that
    // is no dd/MM/yyyy date is shown as typed, without the step back.
    const QDate d = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return QStringLiteral("Inventaire au ") + date;
    const QDate eve = d.addDays(-1);
    return QStringLiteral("Inventaire au %1 %2 %3")
        .arg(eve.day())
        .arg(QString::fromUtf8(months[eve.month() - 1]))
        .arg(eve.year());
}

QString familyHeading(const QString& family) {
    return family.isEmpty() ? QStringLiteral("sans famille") : family;
}

InventoryPrintResult printInventory(print::PrintSurface& p, const InventoryWalk& next, const QString& title,
                                    const QDateTime& printedAt) {
    InventoryPrintResult r;
    InventoryPrintLine line;
    if (!next(line)) return r;

    QString family = line.family;   // x_fam
    double y = 0;                    // Y
    auto header = [&](const QString& heading) {
        p.setForeColor(Qt::black);
        p.setFont(kFont, 8, true);
        p.printAt(100, 50, title + QStringLiteral(" - Famille : ") + heading);
        p.printAt(7000, 300, printedOnLine(printedAt, p.page()));
        p.box(50, 500, 11500, 15000);
        p.line(50, 850, 11500, 850);
        p.printAt(7000, 600, QStringLiteral("Quantité"));
        p.printAt(8000, 600, QStringLiteral("P.Inv"));
        p.printAt(8700, 600, QStringLiteral("Valeur"));
        p.printAt(9400, 600, QStringLiteral("Consigne"));
        p.printAt(10700, 600, QStringLiteral("TOT HT"));
        y = 1000;
        p.setFontBold(false);
    };
    auto newPage = [&](const QString& heading) {
        p.newPage();
        header(heading);
        // Replaces the 1000 left by header: the first row lands at 900 on a following page, but at
        // 1200 on the very first.
        y = 700;
    };
    auto totalsLine = [&](const Totals& t) {
        p.printRight(7700, y, fmt(t.quantity, "###0.00"));
        p.printRight(9300, y, fmt(t.value, "###0.000"));
        p.printRight(10200, y, fmt(t.deposit, "###0.00"));
        p.printRight(11100, y, fmt(t.total, "###0.00"));
    };
    // Must run before family changes, as a page opened here is headed with the ending family. With
    // the limit 13000, y = 12900 puts the rule at 13150 and the totals at 13400.
    auto closeFamily = [&](double limit, const Totals& t) {
        if (y > limit) newPage(familyHeading(family));
        y += 250;
        p.line(50, y, 11500, y);
        y += 250;
        totalsLine(t);
        ++r.families;
    };

    Totals grand, fam;
    header(familyHeading(family));
    bool more = true;
    while (more) {
        if (line.family == family) {
            y += 200;
            p.setFontSize(6);
            p.setFontBold(false);
            p.printAt(100, y, line.ref);
            p.printAt(1500, y, line.col);
            // The label ends before the quantity column, smaller where it must.
            masters::printFitted(p, 2000, y, line.label, 7000 - masters::kColumnGap, 4);
            p.printRight(7700, y, fmt(line.quantity, "###0.00"));
            p.printRight(8400, y, fmt(line.price, "###0.000"));
            p.printRight(9300, y, fmt(line.value, "###0.000"));
            if (line.deposit != 0) p.printRight(10200, y, fmt(line.deposit, "###0.00"));
            p.printRight(11100, y, fmt(line.total, "###0.00"));
            fam.add({line.quantity, line.value, line.deposit, line.total});
            ++r.lines;
            // Cleared first, so that a field the walk leaves unset does not keep the previous
            // article's value.
            line = InventoryPrintLine{};
            more = next(line);
        } else {
            // A new family: the totals of the one ending, then a new page.
            closeFamily(13000, fam);
            grand.add(fam);
            family = line.family;
            fam = Totals{};
            // Forces the page break below. The line already fetched is kept and printed on the
            // next pass, when its family matches.
            y = 15000;
        }
        // Leaves before the page check: after the last row, closeFamily alone decides whether the
        // totals need a new page.
        if (!more) break;
        if (y > 14000) newPage(familyHeading(family));
    }
    closeFamily(12000, fam);
    grand.add(fam);

    p.newPage();
    header(QStringLiteral("TOTAL GENERAL"));
    y = 950;
    p.setFontSize(6);
    p.line(50, 950, 11500, 950);
    y = 1200;
    totalsLine(grand);
    return r;
}

} // namespace stock
