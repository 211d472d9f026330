// The printed list of a header search.
#include "documents/core/doc_search.h"

#include "data/documents.h"
#include "platform/db/cursor.h"
#include "platform/print/report.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

namespace documents {

namespace {
const QString kAmountMask = QStringLiteral("#  ##0.00");
constexpr double kRowStep = 300;
constexpr double kRowLimit = 14000;
// A row's amount as the list prints it.
vb::Money printedAmount(const vb::Money& ht) { return ht.roundHalfAway(2); }
} // namespace

double searchTotal(const db::DatabasePtr& docs, const SearchQuery& q) {
    vb::Money total;
    db::Cursor rows(docs, QStringLiteral("select fac_ht from ") + q.table + q.where, q.params);
    while (rows.next()) total += printedAmount(vb::Money::fromVariant(rows.value(0)));
    return total.toDouble();
}

void printSearchList(print::PrintSurface& p, const std::function<bool()>& dialog, const QString& title,
                     db::DatabasePtr docs, const SearchQuery& q) {
    print::ReportSetup s;
    s.title = title.trimmed().isEmpty() ? QStringLiteral("Recherche") : title;
    s.dialog = dialog;
    s.header = [&title](print::PrintSurface& p) {
        p.setFont(QStringLiteral("Verdana"), 12);
        p.printAt((p.scaleWidth() - p.textWidth(title)) / 2, 0, title);
        p.printAt(0, 250, QString(150, QLatin1Char('_')));
        p.setFontSize(9);
        return 900.0;
    };
    print::ReportRunner r(p, s);
    r.run([&](print::ReportRunner& r) {
        vb::Money total;
        bool first = true;
        db::Cursor rows(docs, q.sql(), q.params);
        while (rows.next()) {
            if (!first && r.y > kRowLimit) r.newPage();
            first = false;
            const data::DocumentHeader h = data::headerOf(rows);
            // The amount as printed, to the cent (a header total holds four
            // decimals): the total is the sum of the printed rows.
            const vb::Money ht = printedAmount(h.ht);
            total += ht;
            r.y += kRowStep;
            print::PrintSurface& s = r.surface();
            s.printAt(50, r.y, h.number + QStringLiteral("     ") + h.customer);
            s.printAt(2500, r.y, h.name);
            s.printAt(6500, r.y, h.postcode);
            s.printAt(7200, r.y, h.town);
            s.printRight(11000, r.y, vb::Format(ht.toDouble(), kAmountMask));
        }
        // The closing rule and the total stay together, on a new page when
        // they would run past this one.
        r.room(2 * kRowStep + r.surface().textHeight());
        r.y += kRowStep;
        r.surface().printAt(0, r.y, QString(170, QLatin1Char('_')));
        r.y += kRowStep;
        r.surface().printAt(2000, r.y, QStringLiteral("TOTAL HT"));
        r.surface().printRight(11000, r.y, vb::Format(total.toDouble(), kAmountMask));
    });
}

} // namespace documents
