/*
 * Draws one order's sheet in a single walk over its rows, sorted so that the head row comes first,
 * then the materials, then the services. The first row fills the title band, materials go down the
 * left half and services down the right, each with its own line count and height. When either half
 * is full, a new page restarts both and redraws the frames. Service times add up across pages and
 * are printed once, on the last page, before the overrun alert.
 */
#include "manufacturing/sheet_print.h"

#include "manufacturing/sheet_rules.h"
#include "masters/common/list_prints.h"
#include "platform/vb/vb.h"

#include <QColor>
#include <cmath>

namespace manufacturing {

namespace {

// Copied out of the first row because the recordset moves on, while each further page needs the
// same band again.
struct SheetTitle {
    QString ref, designation, perRunText;
    double perRun = 0;
};

void printFramesAndTitle(print::PrintSurface& p, const SheetTitle& t, const SheetPrintOrder& o, const QDate& today) {
    p.setFontName(QStringLiteral("VERDANA"));
    p.setForeColor(Qt::black);
    p.box(100, 100, 16000, 700);
    // These dividers match the right limits given to printFitted below; moving one means moving
    // the other.
    for (double x : {6700.0, 8900.0, 14000.0}) p.line(x, 100, x, 700);
    p.box(100, 800, 16000, 5400);
    p.line(100, 1200, 16000, 1200);
    for (double x : {1300.0, 6200.0, 13000.0, 14300.0}) p.line(x, 1200, x, 5400);
    p.line(7800, 800, 7800, 5400);
    p.line(7850, 800, 7850, 5400);

    p.setFont(QStringLiteral("VERDANA"), 12, true);
    // a sheet printed outside a launch has no order number
    p.printAt(200, 300, o.number > 0 ? QStringLiteral("FICHE DE FABRICATION : ") + QString::number(o.number)
                                     : QStringLiteral("FICHE DE FABRICATION"));
    p.setFont(QStringLiteral("VERDANA"), 8, true);
    p.printAt(4300, 300, QStringLiteral("Edition du : ") + today.toString(QStringLiteral("dd/MM/yyyy")));
    p.setFont(QStringLiteral("VERDANA"), 12, true);
    // Each text of the band and of the lines stays in its column, whatever
    // the font's width.
    using masters::kColumnGap;
    masters::printFitted(p, 6800, 300, t.ref, 8900 - kColumnGap);
    p.setFont(QStringLiteral("VERDANA"), 7, false);
    masters::printFitted(p, 9000, 300, t.designation, 14000 - kColumnGap);
    p.setFont(QStringLiteral("VERDANA"), 10, true);
    masters::printFitted(p, 14500, 300, o.qtyText, 16000 - kColumnGap);
    p.printAt(2000, 900, QStringLiteral("MATIERES PREMIERES"));
    p.printAt(9000, 900, QStringLiteral("PRESTATIONS"));
    // The body lines set no font of their own: they rely on this one being current after each
    // call, also after a page break.
    p.setFont(QStringLiteral("VERDANA"), 8, false);
}

} // namespace

void printManufacturingSheet(print::PrintSurface& p, db::Database& fab, const SheetPrintOrder& o, int& sheetCounter,
                             const QDate& today, const QString& table) {
    // No colour filter here, so the rows of every colour are printed together. The table name
    // cannot be a bound parameter and is joined into the text.
    auto rs = db::Recordset::open(fab.shared_from_this(),
                                  QStringLiteral("select * from ") + table +
                                      QStringLiteral(" where fab_ref = ? order by fab_ref, fab_typ, rowid"),
                                  {o.ref});
    // Leaving before the counter is touched means a reference without rows uses up no page.
    if (rs->eof()) return;
    if (sheetCounter != 0) p.newPage();
    else sheetCounter = 1;

    SheetTitle t;
    t.ref = rs->text("fab_ref");
    t.designation = rs->text("fab_desig");
    t.perRun = rs->number("fab_uni");
    printFramesAndTitle(p, t, o, today);

    // The height grows before a line is printed, so the first one stands at 1400. Twenty materials
    // end at 5200, inside the frame that closes at 5400.
    double materialY = 1200, serviceY = 1200;
    int materials = 0, services = 0;
    Duration total;
    auto nextPage = [&] {
        p.newPage();
        printFramesAndTitle(p, t, o, today);
        materialY = serviceY = 1200;
        materials = services = 0;
    };
    // The head row gives the title and is no line. A sheet whose head row was
    // never written (lines entered, the sheet not yet saved) takes its title
    // from its first line, which is printed all the same: no material of the
    // sheet is left off the workshop's paper.
    const bool headRow = rs->text("fab_typ") == QLatin1String("0");
    if (headRow) rs->moveNext();
    // Rows of other types, such as the head row of a second colour, match neither branch and print
    // nothing.
    for (; !rs->eof(); rs->moveNext()) {
        const QString type = rs->text("fab_typ");
        if (type == QLatin1String("M")) {
            if (materials == kMaterialLinesPerPage) nextPage();
            ++materials;
            materialY += 200;
            masters::printFitted(p, 150, materialY, rs->text("fab_mat"), 1300 - masters::kColumnGap);
            masters::printFitted(p, 1350, materialY, rs->text("fab_lib").left(30), 6200 - masters::kColumnGap);
            // fab_qte is a quantity per 100 units: 12.5 on an order of 250 gives 31.25 to take.
            p.printRight(7500, materialY, vb::Format(o.qty * rs->number("fab_qte") / 100.0, QStringLiteral("####0.000")));
        } else if (type == QLatin1String("P")) {
            if (services == kServiceLinesPerPage) nextPage();
            ++services;
            serviceY += 200;
            const QString label = rs->text("fab_lib");
            masters::printFitted(p, 7900, serviceY, label.left(30), 13000 - masters::kColumnGap);
            Duration d = durationOf(rs->text("fab_tps"));
            // A setup is done once for the order, so its time is not multiplied.
            if (!isSetupLine(label)) {
                d.hours = std::llround(double(d.hours) * o.qty);
                d.minutes = std::llround(double(d.minutes) * o.qty);
                d.seconds = std::llround(double(d.seconds) * o.qty);
            }
            // Summed before any carry; carried works on a copy. 00:01:30 for 3 units adds 3
            // minutes and 90 seconds, shown as 00:04:30.
            total.hours += d.hours;
            total.minutes += d.minutes;
            total.seconds += d.seconds;
            p.printAt(13200, serviceY, timeText(carried(d)));
        }
    }
    // Eighteen services end at 4800, which keeps 5100 free for this line.
    if (total.hours > 0 || total.minutes > 0 || total.seconds > 0) {
        p.printAt(7900, 5100, QStringLiteral("TOTAL FICHE :"));
        p.printAt(13200, 5100, timeText(carried(total)));
    }
    // Without a head row the quantity per run is unknown: no overrun to tell.
    if (headRow && o.qty > t.perRun) {
        p.setFont(QStringLiteral("VERDANA"), 12, true);
        p.printAt(200, 6000, QStringLiteral("ALERTE DEPASSEMENT - FICHE DE FABRICATION : ") + vb::Format(t.perRun, QStringLiteral("General Number")));
    }
}

} // namespace manufacturing
