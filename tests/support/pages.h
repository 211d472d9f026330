#pragma once
// Reading printed pages and feeding prints in tests.
#include "platform/print/surface.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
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
