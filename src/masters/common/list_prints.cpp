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
    // A firm's name as long as its card holds stands before the title.
    printFitted(p, 200, 200, companyName, 6000 - kColumnGap, 6);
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
bool itemText(const db::Cursor& rs, const BoxedItem& item, EmptyRule rule, QString& out) {
    QStringList parts;
    bool empty = true;
    for (const QString& f : item.fields) {
        const int i = rs.fieldIndex(f);
        const QVariant v = i >= 0 ? rs.value(i) : QVariant();
        const QString t = vb::Str(v);
        if (!v.isNull() && (rule == EmptyRule::NullOnly || !t.isEmpty())) empty = false;
        parts << t;
    }
    if (empty && !item.always) return false;
    out = item.label + parts.join(QLatin1Char(' '));
    return true;
}

// Where the item's room ends: at the next item of its line, or at the right
// side of the box. A long name or address is printed smaller there rather
// than over its neighbour, and a long e-mail does not run out of the box.
double columnEnd(const BoxedList& list, const BoxedItem& item) {
    double end = list.header.boxRight;
    for (const BoxedItem& other : list.items)
        if (other.line == item.line && other.x > item.x && other.x < end) end = other.x;
    return end;
}

} // namespace

int printBoxedList(print::PrintSurface& p, db::Cursor& rs, const BoxedList& list, const QString& companyName) {
    printListPageHeader(p, list.header, companyName);
    double y = list.firstY;
    int count = 0;
    for (;;) {
        ++count;
        p.setFontSize(list.fontSize);
        p.box(list.boxLeft, y, list.header.boxRight, y + 400);
        for (int line = 0; line < 2; ++line) {
            for (const BoxedItem& item : list.items) {
                if (item.line != line) continue;
                QString text;
                if (itemText(rs, item, list.emptyRule, text))
                    printFitted(p, item.x, y, text, columnEnd(list, item) - kColumnGap);
            }
            if (line == 0) y += 200;
        }
        if (!rs.next()) return count;
        if (y > list.pageLimit) {
            p.newPage();
            printListPageHeader(p, list.header, companyName);
            y = list.firstY;
        }
        y += 200;
    }
}

namespace {

QString cutToWidth(const print::PrintSurface& p, QString text, double width) {
    while (!text.isEmpty() && p.textWidth(text) > width) text.chop(1);
    return text;
}

// The font size (down to minSize, by half points) at which text is at most width wide.
double sizeToFit(print::PrintSurface& p, const QString& text, double width, double minSize) {
    const double size = p.fontSize();
    double fitted = size;
    while (fitted - 0.5 >= minSize && p.textWidth(text) > width) {
        fitted -= 0.5;
        p.setFontSize(fitted);
    }
    p.setFontSize(size);
    return fitted;
}

} // namespace

void printCut(print::PrintSurface& p, double x, double y, const QString& text, double right) {
    p.printAt(x, y, cutToWidth(p, text, right - x));
}

namespace {

// Sets the font size that fits and returns the line position that keeps the
// smaller text on the line of the others (same bottom).
double fitOnLine(print::PrintSurface& p, const QString& text, double width, double minSize, double y) {
    const double height = p.textHeight();
    p.setFontSize(sizeToFit(p, text, width, minSize));
    return y + height - p.textHeight();
}

} // namespace

void printFitted(print::PrintSurface& p, double x, double y, const QString& text, double right, double minSize) {
    const double size = p.fontSize();
    printCut(p, x, fitOnLine(p, text, right - x, minSize, y), text, right);
    p.setFontSize(size);
}

void printRightFitted(print::PrintSurface& p, double left, double right, double y, const QString& text, double minSize) {
    const double size = p.fontSize();
    p.printRight(right, fitOnLine(p, text, right - left, minSize, y), text);
    p.setFontSize(size);
}

int printLandscapeRun(print::PrintSurface& p, const db::Cursor& rs, const std::function<int()>& body) {
    if (!rs.onRow()) {
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
        return 0;
    }
    int count = 0;
    try {
        p.setDrawWidth(1);
        p.setForeColor(Qt::black);
        p.setOrientation(QPageLayout::Landscape);
        count = body();
    } catch (...) {
        // What was drawn comes out; the printer goes back to portrait.
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
        throw;
    }
    p.endDoc();
    p.setOrientation(QPageLayout::Portrait);
    return count;
}

} // namespace masters
