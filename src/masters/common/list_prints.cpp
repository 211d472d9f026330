#include "masters/common/list_prints.h"

#include "platform/vb/vb.h"

namespace masters {

void printListPageHeader(print::PrintSurface& p, const ListPageHeader& h, const QString& companyName) {
    p.setForeColor(Qt::black);
    p.box(100, 100, h.boxRight, 500);
    if (h.columnRules) {
        for (double x : {4900.0, 6900.0, 8900.0, 10900.0, 12900.0, 13900.0}) p.line(x, 500, x, 10500);
    }
    p.setFont(h.font, 13, true);
    p.printAt(200, 200, companyName);
    p.printAt(6000, 200, h.title);
    p.setFontSize(10);
    p.printAt(11000, 200,
              QStringLiteral("Edition du : ") + vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")) +
                  QStringLiteral(" à ") + vb::Format(vb::Now(), QStringLiteral("hh:mm")));
    p.printAt(h.pageLabelX, 200, QStringLiteral("Page : "));
    p.printAt(h.pageNumberX, 200, QString::number(p.page()));
    p.setFontBold(false);
    p.setFontSize(10);
}

namespace {

// The item's text, or nothing when its fields are empty under the rule.
bool itemText(const db::Recordset& rs, const BoxedItem& item, EmptyRule rule, QString& out) {
    QStringList parts;
    bool empty = true;
    for (const QString& f : item.fields) {
        const QVariant v = rs.hasField(f) ? rs.value(f) : QVariant();
        const QString t = vb::Str(v);
        if (!v.isNull() && (rule == EmptyRule::NullOnly || !t.isEmpty())) empty = false;
        parts << t;
    }
    if (empty && !item.always) return false;
    out = item.label + parts.join(QLatin1Char(' '));
    return true;
}

} // namespace

void printBoxedList(print::PrintSurface& p, db::Recordset& rs, const BoxedList& list, const QString& companyName) {
    rs.moveFirst();
    printListPageHeader(p, list.header, companyName);
    double y = list.firstY;
    for (;;) {
        p.setFontSize(list.fontSize);
        p.box(list.boxLeft, y, list.header.boxRight, y + 400);
        for (int line = 0; line < 2; ++line) {
            for (const BoxedItem& item : list.items) {
                if (item.line != line) continue;
                QString text;
                if (itemText(rs, item, list.emptyRule, text)) p.printAt(item.x, y, text);
            }
            if (line == 0) y += 200;
        }
        rs.moveNext();
        if (rs.eof()) return;
        if (y > list.pageLimit) {
            p.newPage();
            printListPageHeader(p, list.header, companyName);
            y = list.firstY;
        }
        y += 200;
    }
}

int printLandscapeRun(print::PrintSurface& p, db::Recordset& rs, const std::function<void()>& body) {
    if (rs.recordCount() == 0) {
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
        return 0;
    }
    try {
        p.setDrawWidth(1);
        p.setForeColor(Qt::black);
        p.setOrientation(QPageLayout::Landscape);
        body();
    } catch (...) {
        // What was drawn comes out; the printer goes back to portrait.
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
        throw;
    }
    p.endDoc();
    p.setOrientation(QPageLayout::Portrait);
    return rs.recordCount();
}

} // namespace masters
