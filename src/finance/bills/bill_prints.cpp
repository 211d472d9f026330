/*
 * Draws the pending-bill lists, the paper bills, the remittance forms and the bank slip by
 * absolute positions on a print surface. A bill form prints at offsets from the y it receives,
 * then moves y to the next form's place or to 0 on a new page, so the caller must pass the same y
 * on from one bill to the next. Long texts go through itemFitted, which shrinks them to the room
 * they have. The slip needs its lines in file order: slipFigures takes the total from the last one
 * before anything is printed, and the heading already quotes it.
 */
#include "finance/bills/bill_prints.h"
#include "finance/bills/bills.h"

#include "platform/os/os.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/secrets.h"

#include <QSettings>

namespace finance {

QString billAmount(const vb::Money& v) { return vb::Format(v, QStringLiteral("######0.00")); }

vb::Money fileAmount(const QString& centsZone) { return vb::Money::fromDouble(vb::Val(centsZone) / 100.0); }

namespace {

void listHead(print::PrintSurface& p, const QString& title, double& y) {
    y = 100;
    p.printAt(100, y, title);
    y = 300;
    p.printAt(100, y, QString(80, QLatin1Char('_')));
    y = 500;
}

QString billLine(const db::Recordset& rs) {
    return rs.text("trt_fact") + "  " + rs.text("trt_date") + "  " + rs.text("trt_ech") + "  " + rs.text("trt_cde") + "  " +
           rs.text("trt_nom");
}

void itemAt(print::PrintSurface& p, double x, double y, double size, const QString& text) {
    p.setFontSize(size);
    p.printAt(x, y, text);
}

// The smallest size a bill prints a drawee's text at.
constexpr double kSmallestBillSize = 6;
// Room left between a text and the one printed to its right.
constexpr double kBillGap = 100;

// The text at x and at the given size, or smaller (by half points, down to
// kSmallestBillSize) as far as it must to end before right: a drawee's name
// as long as its card holds no longer runs over the domiciliation printed
// beside it, nor the domiciliation off the form.
void itemFitted(print::PrintSurface& p, double x, double y, double size, const QString& text, double right) {
    // The text is measured at the size current on the surface, so the size has to be set before
    // the first textWidth and again after each step down.
    p.setFontSize(size);
    double fitted = size;
    // From 12 the sizes tried are 11.5, 11 and so on to 6. At 6 the next step would be 5.5, so the
    // loop ends and the text prints even if it is still too wide.
    while (fitted - 0.5 >= kSmallestBillSize && p.textWidth(text) > right - x) {
        fitted -= 0.5;
        p.setFontSize(fitted);
    }
    p.printAt(x, y, text);
    // Callers count on their own size being back: printPendingLcrList measures the next amount
    // without setting a size again.
    p.setFontSize(size);
}

// The drawee's name, address and domiciliation: the name ends before the
// domiciliation when one is printed, every other text at the form's edge.
struct DraweeBlock {
    double nameX, domX, size;
    double rows[5];   // name (and domiciliation), ad1, ad2, ad3, postcode and town
};

void printDrawee(print::PrintSurface& p, const RemittanceBill& b, double y0, const DraweeBlock& k) {
    const double edge = p.scaleWidth();
    // With nameX 4700 and domX 8100, a name beside a domiciliation must end by 8000 and so has
    // 3300 to fit in.
    itemFitted(p, k.nameX, y0 + k.rows[0], k.size, b.nom, b.domNull ? edge : k.domX - kBillGap);
    if (!b.domNull) itemFitted(p, k.domX, y0 + k.rows[0], k.size, b.dom, edge);
    // A null address line leaves its row blank instead of pulling the next ones up, so the town
    // stays on the row the form gives it.
    if (!b.ad1Null) itemFitted(p, k.nameX, y0 + k.rows[1], k.size, b.ad1, edge);
    if (!b.ad2Null) itemFitted(p, k.nameX, y0 + k.rows[2], k.size, b.ad2, edge);
    if (!b.ad3Null) itemFitted(p, k.nameX, y0 + k.rows[3], k.size, b.ad3, edge);
    itemFitted(p, k.nameX, y0 + k.rows[4], k.size, b.cp + " " + b.vil, edge);
}

} // namespace

void printPendingLcrList(print::PrintSurface& p, db::Recordset& rs) {
    p.setFont(QStringLiteral("Courier New"), 12, false);
    // A start value beyond the page limit makes the first row print the heading. No row reaches
    // 20000, so it also tells the first page from the later ones, which need newPage first.
    double y = 20000;
    if (rs.recordCount() > 0) rs.moveFirst();
    for (; !rs.eof(); rs.moveNext()) {
        // Rows stand at 700, 900 and so on; the 73rd is at 15100, past the limit, so the 74th
        // opens a new page.
        if (y > 15000) {
            if (y != 20000) p.newPage();
            listHead(p, QStringLiteral("Liste des LCR non editees"), y);
        }
        y += 200;
        // The amount to the cent, as the list on the screen shows it.
        const QString amount = billAmount(billAmountOf(rs));
        p.printRight(11000, y, amount);
        // A long drawee's name makes the line smaller, never over the amount.
        itemFitted(p, 100, y, 12, billLine(rs), 11000 - p.textWidth(amount) - kBillGap);
    }
}

void printUnpostedLcrList(print::PrintSurface& p, db::Recordset& rs) {
    p.setFont(QStringLiteral("Courier New"), 12, false);
    double y = 0;
    vb::Money total;
    if (rs.recordCount() > 0) rs.moveFirst();
    for (; !rs.eof(); rs.moveNext()) {
        if (y == 0 || y > 15000) {
            if (y > 0) p.newPage();
            p.setFontSize(12);
            listHead(p, QStringLiteral("Liste des LCR non transférées en compta"), y);
        }
        // Set before the amount is measured, so that the room left for the bill's text is computed
        // at the size the amount is printed in.
        p.setFontSize(9);
        y += 200;
        p.printAt(200, y, rs.text("trt_jal") + " " + rs.text("trt_ref"));
        const vb::Money amount = billAmountOf(rs);
        p.printRight(11000, y, billAmount(amount));
        itemFitted(p, 1500, y, 9, billLine(rs), 11000 - p.textWidth(billAmount(amount)) - kBillGap);
        total += amount;
    }
    p.setFontSize(10);
    // The total follows the last row without a page test: that row is at 15100 at the lowest,
    // which puts the total at 15500. An empty recordset prints the total line alone, at 400 and
    // with no heading.
    y += 400;
    p.printAt(8000, y, QStringLiteral("TOTAL"));
    p.printRight(11000, y, billAmount(total));
}

// The drawer's name doubles as the switch: an edition whose paperBillDrawer is empty has no
// layout, and printPaperBill then prints nothing and leaves y alone.
bool hasPaperBillLayout(const QString& edition) { return !shell::editionOf(edition).bills.paperBillDrawer.isEmpty(); }

Drawer paperBillDrawer(const QString& edition) {
    if (!hasPaperBillLayout(edition)) return {};
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("traite_") + edition);
    Drawer d;
    d.name = shell::editionOf(edition).bills.paperBillDrawer;
    d.street = ini.value(QStringLiteral("rue")).toString().left(20);
    d.town = ini.value(QStringLiteral("ville")).toString().left(20);
    return d;
}

void printPaperBill(print::PrintSurface& p, const QString& edition, const RemittanceBill& b, const vb::Money& amount, bool grouped,
                    const QString& currency, double& y) {
    if (!hasPaperBillLayout(edition)) return;
    const Drawer d = paperBillDrawer(edition);
    const double y0 = y;
    const QString bankQM = b.bque + " " + b.guic + "  " + b.ncpt + "  " + b.rib;
    const QString bankVK = b.bque + b.guic + " " + b.ncpt + " " + b.rib;
    const QString client = QStringLiteral("CLIENT : ") + b.cde;
    if (shell::editionOf(edition).bills.quilbraneLayout) {
        p.setFont(QStringLiteral("Verdana"), 10, false);
        itemAt(p, 6500, y0 + 600, 10, b.ech);
        itemAt(p, 2500, y0 + 800, 10, b.date);
        if (!grouped) itemAt(p, 8000, y0 + 800, 10, b.fact);
        itemAt(p, 300, y0 + 3100, 13, d.name);
        itemAt(p, 300, y0 + 3350, 11, d.street);
        itemAt(p, 6000, y0 + 3350, 11, d.name);
        itemAt(p, 300, y0 + 3600, 11, d.town);
        itemAt(p, 10200, y0 + 3700, 11, currency);
        itemAt(p, 1000, y0 + 4400, 11, billAmount(amount));
        itemAt(p, 2400, y0 + 4400, 10, b.date);
        itemAt(p, 4000, y0 + 4400, 10, b.ech);
        if (!grouped) itemAt(p, 6000, y0 + 4400, 11, b.fact);
        itemAt(p, 10000, y0 + 4400, 11, billAmount(amount));
        itemAt(p, 5450, y0 + 5000, 11, client);
        itemAt(p, 330, y0 + 5510, 11, bankQM);
        printDrawee(p, b, y0, {4700, 8100, 11, {5510, 5810, 6110, 6410, 6710}});
        // Two bills fit: the first starts at 0 and moves y to 8410. The second reaches 8410 + 6710
        // = 15120, past 12000, so the page turns and y goes back to 0.
        if (y0 + 6710 >= 12000) {
            p.newPage();
            y = 0;
        } else {
            y = y0 + 8410;
        }
        return;
    }
    itemAt(p, 300, y0 + 300, 14, d.name);
    itemAt(p, 300, y0 + 550, 12, d.street);
    itemAt(p, 6000, y0 + 550, 12, d.name);
    itemAt(p, 300, y0 + 800, 12, d.town);
    itemAt(p, 900, y0 + 1600, 12, billAmount(amount));
    itemAt(p, 2300, y0 + 1600, 11, b.date);
    itemAt(p, 3850, y0 + 1600, 11, b.ech);
    if (!grouped) itemAt(p, 5600, y0 + 1600, 12, b.fact);
    itemAt(p, 10000, y0 + 1600, 12, billAmount(amount));
    itemAt(p, 5450, y0 + 2200, 12, client);
    itemAt(p, 300, y0 + 2750, 12, bankVK);
    printDrawee(p, b, y0, {4400, 8100, 12, {2750, 3050, 3350, 3650, 3950}});
    // Three bills fit: y goes to 5800, 11600, then 17400, which passes 15600 and turns the page.
    y = y0 + 5800;
    if (y >= 15600) {
        p.newPage();
        y = 0;
    }
}

void printRemittanceForm(print::PrintSurface& p, const Drawer& d, const RemittanceBill& b, const vb::Money& amount,
                         double& y) {
    const double y0 = y;
    itemAt(p, 300, y0 + 300, 14, d.name);
    itemAt(p, 300, y0 + 550, 12, d.street);
    itemAt(p, 6000, y0 + 550, 12, d.name);
    itemAt(p, 300, y0 + 800, 12, d.town);
    if (b.lcr == QLatin1String("L")) itemAt(p, 10000, y0 + 800, 12, QStringLiteral("LCR"));
    itemAt(p, 500, y0 + 1600, 12, billAmount(amount));
    itemAt(p, 2100, y0 + 1600, 11, b.date);
    itemAt(p, 3750, y0 + 1600, 11, b.ech);
    itemAt(p, 5500, y0 + 1600, 11, b.fact);
    itemAt(p, 9800, y0 + 1600, 12, billAmount(amount));
    itemAt(p, 5450, y0 + 2200, 12, QStringLiteral("CLIENT : ") + b.cde);
    itemAt(p, 100, y0 + 2750, 12, b.bque + b.guic + " " + b.ncpt + " " + b.rib);
    printDrawee(p, b, y0, {4200, 8000, 12, {2750, 3050, 3350, 3650, 3950}});
    y = y0 + 5700;
    if (y >= 15600) {
        p.newPage();
        y = 0;
    }
}

void printRemittanceForms(print::PrintSurface& p, const Drawer& drawer, const std::vector<RemittanceBill>& bills) {
    // One y runs through all the forms; a group left out for its total does not move it, so it
    // leaves no gap on the page.
    double y = 0;
    for (const DrawerGroup& g : groupByDrawer(bills))
        if (g.amount > vb::Money()) printRemittanceForm(p, drawer, bills[size_t(g.last)], g.amount, y);
}

SlipFigures slipFigures(BankFileKind kind, const std::vector<RemittanceLine>& rows) {
    SlipFigures f;
    if (rows.empty()) return f;
    // The last line is taken as the total line whatever its code, so the rows must be complete and
    // in file order.
    f.total = fileAmount(rows.back().lcr10);
    if (kind == BankFileKind::VK) {
        // The first and last lines are not counted: 14 lines give "012". A single line would give
        // -1, hence the floor at 0.
        f.count = QStringLiteral("%1").arg(std::max(0, int(rows.size()) - 2), 3, 10, QLatin1Char('0'));
        f.francs = rows.front().lcr6.right(1) == QLatin1String("F");
    } else {
        // The debits the file holds: their numbers leave a gap for a
        // debtor whose bills came to nothing, so the last number is no count.
        int debits = 0;
        for (const RemittanceLine& r : rows)
            if (r.lcra.startsWith(QLatin1String("0608"))) ++debits;
        f.count = debits == 0 ? QString() : QStringLiteral("%1").arg(debits, 3, 10, QLatin1Char('0'));
    }
    return f;
}

namespace {

// y is set here, not continued: the heading starts at 200 whatever y was. It leaves y at 2700, or
// at 3900 with the four lines of assignment text of the VK kind.
void slipHeading(print::PrintSurface& p, const RemittanceSettings& s, const RemittanceLine& r, const SlipFigures& f,
                 double& y) {
    const bool vk = s.kind == BankFileKind::VK;
    const QString rule(75, QLatin1Char('_'));
    p.setFont(QStringLiteral("Courier New"), 15, true);
    y = 200;
    p.printAt(100, y, s.letterhead);
    y += 600;
    if (vk) {
        // The date is the last six characters, as day, month and two-digit year: 150324 prints as
        // 15/03/2024. The century is fixed at 20.
        QString d = r.lcr123.right(6);
        itemAt(p, 100, y, 12, QStringLiteral("DATE REMISE : ") + d.mid(0, 2) + "/" + d.mid(2, 2) + "/20" + d.mid(4, 2));
    } else {
        itemAt(p, 100, y, 12, QStringLiteral("DATE ECHEANCE : ") + r.lcr0);
    }
    y += 300;
    itemAt(p, 100, y, 12, QStringLiteral("NUMERO REMISE : ") + (vk ? r.lcr12345.right(11) : r.lcr5));
    y += 300;
    itemAt(p, 100, y, 12, QStringLiteral("REFERENCES BANCAIRES : ") + r.lcr7 + "  " + r.lcr8 + "  " + r.lcr9);
    y += 400;
    itemAt(p, 100, y, 10,
           QStringLiteral("Le présent listing regroupant ") + f.count + QStringLiteral(" créances pour un montant de ") +
               vb::Format(f.total, QStringLiteral("#######0.00")) + (f.francs ? QStringLiteral(" francs") : QStringLiteral(" euros")));
    if (vk) {
        // The line's bank code is compared with the first bank's code put through codeZone at
        // width 5; any other code takes the second assignee.
        const QString assignee = r.lcr7 == codeZone(s.banks[0].bankCode, 5) ? s.assignee[0] : s.assignee[1];
        const QStringList text = {
            QStringLiteral("constitue un acte de cession de créances professionnelles à l'ordre de"),
            assignee + QStringLiteral(" cessionnaire, acte soumis aux dispositions de la Loi N°81.1 du 2 Janvier 81,"),
            QStringLiteral("modifié par la Loi N°84.46 du 24 Janvier 84 et à la Convention Cadre passée"),
            QStringLiteral("avec le cessionnaire à laquelle le soussigné déclare expressément se référer.")};
        for (const QString& l : text) {
            y += 300;
            p.printAt(100, y, l);
        }
    }
    y += 300;
    itemAt(p, 100, y, 12, rule);
    y += 300;
    itemAt(p, 100, y, 8, QStringLiteral("NOM DU TIRE"));
    p.printAt(2700, y, QStringLiteral("REFERENCES BANCAIRES"));
    p.printAt(8000, y, vk ? QStringLiteral("Accept Montant Echéance Créat.") : QStringLiteral(" Montant  "));
    y += 200;
    itemAt(p, 100, y, 12, rule);
    y += 100;
    p.setFontBold(false);
    p.setFontSize(8);
}

void slipLine(print::PrintSurface& p, BankFileKind kind, const RemittanceLine& r, double& y) {
    y += 200;
    p.setFont(QStringLiteral("Courier New"), 8, false);
    p.printAt(100, y, r.lcr4);
    p.printAt(2700, y, r.lcr5);
    p.printAt(5200, y, r.lcr7 + " " + r.lcr8 + " " + r.lcr9);
    if (kind == BankFileKind::VK) p.printAt(8200, y, r.lcr6);
    p.printRight(9200, y, vb::Format(vb::Val(r.lcr10) / 100.0, QStringLiteral("#########0.00")));
    if (kind == BankFileKind::VK) p.printAt(9600, y, r.lcr12345.mid(4, 6) + "  " + r.lcr12345.mid(10, 6));
}

void slipTotals(print::PrintSurface& p, const RemittanceLine& r, const SlipFigures& f, double& y) {
    const QString rule(75, QLatin1Char('_'));
    p.setFont(QStringLiteral("Courier New"), 12, true);
    y += 200;
    p.printAt(100, y, rule);
    y += 400;
    p.printAt(100, y, QStringLiteral("TOTAL DE LA REMISE : "));
    const QString total = vb::Format(fileAmount(r.lcr10), QStringLiteral("#########0.00"));
    p.printRight(9500, y, total);
    p.printAt(9500, y, f.francs ? QStringLiteral("  FRF") : QStringLiteral("  Euros"));
    y += 200;
    p.printAt(100, y, QStringLiteral("NOMBRE D'ECRITURES : ") + f.count);
    y += 200;
    p.printAt(100, y, rule);
}

} // namespace

void printRemittanceSlip(print::PrintSurface& p, const RemittanceSettings& s, const std::vector<RemittanceLine>& rows) {
    const SlipFigures f = slipFigures(s.kind, rows);
    // The VK branch knows the totals line by this number, so the rows must include the last line
    // of the file.
    const QString lastLine = rows.empty() ? QString() : rows.back().lcr0;
    double y = 0;
    for (const RemittanceLine& r : rows) {
        bool heading, totals;
        if (s.kind == BankFileKind::VK) {
            heading = r.lcr0 == QLatin1String("001");
            totals = !heading && r.lcr0 == lastLine;
        } else {
            // The other kinds are told by the code at the start of lcra: 03 opens, 08 closes, and
            // a line with another code prints as a detail.
            heading = r.lcra.startsWith(QLatin1String("03"));
            totals = r.lcra.startsWith(QLatin1String("08"));
        }
        if (heading) {
            slipHeading(p, s, r, f, y);
        } else if (totals) {
            slipTotals(p, r, f, y);
        } else {
            // Only detail lines turn the page. They go no lower than 10300, so the totals, which
            // take 1000 more, end at 11300 on the same page. After a turn the first line stands at
            // 500, with no heading repeated.
            if (y > 10200) {
                p.newPage();
                y = 300;
            }
            slipLine(p, s.kind, r, y);
        }
    }
}

} // namespace finance
