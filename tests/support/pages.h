#pragma once
// Reading printed pages and feeding prints in tests.
#include "platform/print/surface.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

// The pages of a print as an A4 PDF file in the folder the environment
// names (ZENDARO_PRINT_PDF_DIR), to look at them; nothing without it.
inline void savePdfIfAsked(const print::Document& d, const QString& name) {
    const QString dir = qEnvironmentVariable("ZENDARO_PRINT_PDF_DIR");
    if (dir.isEmpty()) return;
    QPdfWriter pdf(dir + "/" + name + ".pdf");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(d.orientation);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(1440);
    QPainter p(&pdf);
    for (int page = 1; page <= d.pages; ++page) {
        if (page > 1) pdf.newPage();
        print::renderPage(p, d, page);
    }
}

// The texts printed on a page at one height, left to right as drawn.
inline QStringList textsAt(const print::Document& d, int page, double y) {
    QStringList out;
    for (const auto& t : d.texts)
        if (t.page == page && t.y == y) out << t.text;
    return out;
}

// Texts of a page that cross a vertical rule or a box side, end past the
// rightmost rule, or run over another text of their line.
inline QStringList misplacedTexts(const print::Document& d, int page) {
    print::RecordingSurface m;
    double right = 0;
    for (const print::LineOp& l : d.linesOn(page)) right = std::max({right, l.x1, l.x2});
    struct Placed { print::TextOp t; double w, h; };
    std::vector<Placed> placed;
    for (const print::TextOp& t : d.textsOn(page)) {
        m.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
        // The glyphs, not the whole text cell: the cell's foot (below the
        // descenders) may touch the next line.
        placed.push_back({t, m.textWidth(t.text), m.textHeight() * 0.85});
    }
    QStringList out;
    for (const Placed& a : placed) {
        const print::TextOp& t = a.t;
        auto crosses = [&](double x, double y1, double y2) {
            return x > t.x - 1 && x < t.x + a.w + 1 && std::max(y1, y2) > t.y && std::min(y1, y2) < t.y + a.h;
        };
        bool bad = t.x + a.w > right;
        for (const print::LineOp& l : d.linesOn(page)) {
            if (!l.box && l.x1 == l.x2 && crosses(l.x1, l.y1, l.y2)) bad = true;
            if (l.box && (crosses(l.x1, l.y1, l.y2) || crosses(l.x2, l.y1, l.y2))) bad = true;
        }
        for (const Placed& b : placed)
            if (&b != &a && !b.t.text.trimmed().isEmpty() && b.t.x >= t.x && b.t.x < t.x + a.w - 1 &&
                b.t.y < t.y + a.h - 1 && t.y < b.t.y + b.h - 1 && !(b.t.x == t.x && b.t.y == t.y))
                bad = true;
        if (bad) out << t.text;
    }
    return out;
}

// The baseline a text stands on: the top of its cell plus its font's ascent.
inline double baselineOf(const print::TextOp& t) {
    print::RecordingSurface m;
    m.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
    return t.y + m.textAscent();
}

// Whether a printed text is a figure: a number ("12,50", "-3", "1 234,50",
// "999999 999,98"), maybe followed by its unit, currency or percent sign
// ("12,00  KG", "99,99 %", "63,25 Euros").
inline bool isFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^[-+]?\\d+( \\d{3})*(,\\d+)?( +[^\\d\\s]\\S{0,5})?$"));
    return figure.match(text.trimmed()).hasMatch();
}

// The figures of a page printed smaller than their row that do not stand on
// its baseline. `rowSizes` are the sizes the form prints its figures at
// when they fit: a figure of another size was made smaller to fit, and must
// stand where a figure of one of those sizes printed from the top of its row
// mates (the figures of those sizes whose letters share at least half its
// height) would stand, not ride above them from their top.
inline QStringList figuresOffTheirRow(const print::Document& d, int page, const QSet<double>& rowSizes) {
    std::vector<print::TextOp> figures;
    for (const print::TextOp& t : d.textsOn(page))
        if (isFigure(t.text)) figures.push_back(t);
    print::RecordingSurface m;
    QStringList out;
    for (const print::TextOp& a : figures) {
        if (rowSizes.contains(a.fontSize)) continue;
        const double baseline = baselineOf(a);
        bool mates = false, onRow = false;
        for (const print::TextOp& b : figures) {
            if (!rowSizes.contains(b.fontSize) || b.fontSize <= a.fontSize) continue;
            const double ha = a.fontSize * 20, hb = b.fontSize * 20;
            if (std::min(a.y + ha, b.y + hb) - std::max(a.y, b.y) < ha / 2) continue;
            mates = true;
            for (const double size : rowSizes) {
                if (size <= a.fontSize) continue;
                m.setFont(a.fontName, size, a.bold, a.italic, a.underline);
                if (std::abs(b.y + m.textAscent() - baseline) <= 1) onRow = true;
            }
        }
        if (mates && !onRow)
            out << QStringLiteral("%1 (%2 pt) at %3,%4").arg(a.text.trimmed()).arg(a.fontSize).arg(a.x).arg(a.y);
    }
    return out;
}

// Where the ink of a rule or a box side ends on the right: its place and
// half its pen's width.
inline double inkRight(const print::LineOp& l) {
    return std::max(l.x1, l.x2) + l.width * print::kTwipsPerDot / 2;
}

// The rules and boxes of a page whose ink runs past `right` (the right
// edge of what the printer prints).
inline QStringList rulesPast(const print::Document& d, int page, double right) {
    QStringList out;
    for (const print::LineOp& l : d.linesOn(page))
        if (inkRight(l) > right)
            out << QStringLiteral("%1 %2,%3-%4,%5 ends at %6")
                       .arg(l.box ? QStringLiteral("box") : QStringLiteral("rule"))
                       .arg(l.x1)
                       .arg(l.y1)
                       .arg(l.x2)
                       .arg(l.y2)
                       .arg(inkRight(l), 0, 'f', 1);
    return out;
}

// A print's line source that hands out the given lines, then stops.
template <class Line>
std::function<bool(Line&)> walkOver(std::vector<Line> lines) {
    auto all = std::make_shared<std::vector<Line>>(std::move(lines));
    auto i = std::make_shared<size_t>(0);
    return [all, i](Line& l) {
        if (*i >= all->size()) return false;
        l = (*all)[(*i)++];
        return true;
    };
}

} // namespace testing_support
