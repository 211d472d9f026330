/*
 * Lays out two accounting reports on a print surface: a plain list of entries by piece, and a
 * journal with debit and credit columns. Each print function fills a ReportSetup with its title,
 * dialog and page header, then hands a ReportRunner a body that moves the shared height r.y down
 * in steps of 200. The body calls breakIfPast at the points where a new page is acceptable.
 */
#include "accounting/prints.h"

#include "platform/vb/vb.h"

namespace accounting {

QString unbalancedLine(const Entry& e) {
    // A longer label is cut but a shorter one is not padded, so the date and the fields after it
    // start at a position that depends on the label.
    return e.label.left(30) + ' ' + e.date + ' ' + e.account + ' ' + e.side + ' ' + amountText(e.amount);
}

print::ReportOutcome printUnbalancedPieces(print::PrintSurface& p, const std::vector<std::vector<Entry>>& pieces,
                                           const std::function<bool()>& dialog) {
    print::ReportSetup s;
    s.title = kUnbalancedTitle;
    s.bottom = 1e9;   // pages break between pieces only
    s.dialog = dialog;
    s.header = [](print::PrintSurface& p) {
        p.setFont(QStringLiteral("Courier New"), 12, false);
        // Later pages get no title, yet the header returns the same height for them.
        if (p.page() <= 1) p.printAt(0, 200, kUnbalancedTitle);
        return 500.0;
    };
    print::ReportRunner r(p, s);
    return r.run([&](print::ReportRunner& r) {
        for (const std::vector<Entry>& piece : pieces) {
            for (const Entry& e : piece) {
                // The height moves before the line is printed, so r.y holds the last line written,
                // not the next free one.
                r.y += 200;
                r.surface().printAt(0, r.y, unbalancedLine(e));
            }
            r.y += 200;
            // Tested once per piece, so a piece is not split here: ten lines starting at 12800 run
            // down to 14600 before the test is made.
            r.breakIfPast(13000);
        }
    });
}

namespace {

void columnRules(print::PrintSurface& p, double y) {
    for (double x : {400.0, 1500.0, 4500.0, 6900.0, 8000.0, 9600.0}) {
        // Two bars per row, 100 apart, join up over rows 200 apart: rows at 1200 and 1400 give
        // bars at 1100, 1200, 1300 and 1400.
        p.printAt(x, y - 100, QStringLiteral("|"));
        p.printAt(x, y, QStringLiteral("|"));
    }
}

QString money(const vb::Money& m) { return vb::Format(m.toDouble(), QStringLiteral("####0.00")); }

} // namespace

print::ReportOutcome printTransferJournal(print::PrintSurface& p, const QString& companyName,
                                          const std::function<bool(JournalEntry&)>& next,
                                          const std::function<bool()>& dialog) {
    print::ReportSetup s;
    s.title = QStringLiteral("Journal du transfert en comptabilité");
    s.bottom = 1e9;   // the journal tests its own page end
    s.dialog = dialog;
    s.header = [companyName](print::PrintSurface& p) {
        p.setFont(QStringLiteral("Courier New"), 15, true);
        p.printAt(600, 200, companyName);
        p.setFontSize(8);
        p.printAt(6000, 200,
                  QStringLiteral("Edition du : ") + vb::Format(vb::Now(), QStringLiteral("dd/mm/yyyy")) +
                      QStringLiteral(" à ") + vb::Format(vb::Now(), QStringLiteral("hh:mm")));
        p.printAt(10000, 200, QStringLiteral("Page : "));
        p.printAt(11000, 200, QString::number(p.page()));
        p.printAt(0, 500, QString(120, '_'));
        p.printAt(0, 800, QString(120, '_'));
        p.setFontSize(8);
        return 1000.0;
    };
    print::ReportRunner r(p, s);
    return r.run([&](print::ReportRunner& r) {
        print::PrintSurface& p = r.surface();
        vb::Money debit, credit;
        double lastPiece = 0;
        JournalEntry e;
        while (next(e)) {
            r.y += 200;
            // Only the previous entry's number is compared, so the entries of a piece must arrive
            // together: 12, 12, 13 prints two headings, 12, 13, 12 prints three.
            if (e.piece != lastPiece) {
                p.printAt(0, r.y, QString(150, '-'));
                columnRules(p, r.y);
                // The dashes take a row of their own; the heading then shares its row with the
                // piece's first entry.
                r.y += 200;
                lastPiece = e.piece;
                p.printAt(100, r.y, vb::Format(e.piece, QStringLiteral("###0")));
                p.printAt(500, r.y, e.date);
                p.printAt(1600, r.y, e.label);
            }
            p.printAt(7000, r.y, e.account);
            // Whatever is not exactly "D" is printed and totalled as credit.
            if (e.side == QLatin1String("D")) {
                p.printRight(9000, r.y, money(e.amount));
                debit += e.amount;
            } else {
                p.printRight(10800, r.y, money(e.amount));
                credit += e.amount;
            }
            columnRules(p, r.y);
            // Tested after each entry, so a piece may run over two pages; lastPiece is kept, so
            // its heading is not repeated.
            r.breakIfPast(14000);
        }
        // No break is tested from here on: the closing block takes 600 below the last entry.
        p.setFontBold(true);
        r.y += 200;
        p.printAt(0, r.y, QString(150, '-'));
        columnRules(p, r.y);
        r.y += 200;
        p.printAt(1600, r.y, QStringLiteral("TOTAUX DU JOURNAL"));
        p.printRight(9000, r.y, money(debit));
        p.printRight(10800, r.y, money(credit));
        columnRules(p, r.y);
        r.y += 200;
        p.printAt(0, r.y, QString(150, '-'));
        columnRules(p, r.y);
    });
}

} // namespace accounting
