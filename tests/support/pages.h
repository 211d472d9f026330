#pragma once
// Reading printed pages and feeding prints in tests.
#include "platform/print/surface.h"

#include <QHash>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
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
    const auto rightOf = [&](const print::TextOp& t) {
        m.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
        return t.x + m.textWidth(t.text);
    };
    // A figure whose column holds another of its size nearer than `height`
    // above or below it belongs to a table of closer rows (the rows of a
    // totals block printed smaller to hold them all): a figure that tall
    // beside it is of another table, not a mate of its row.
    const auto inTighterRows = [&](const print::TextOp& a, double height) {
        return std::any_of(figures.begin(), figures.end(), [&](const print::TextOp& c) {
            return &c != &a && c.fontSize == a.fontSize && c.y != a.y && std::abs(c.y - a.y) < height &&
                   (std::abs(c.x - a.x) < 1 || std::abs(rightOf(c) - rightOf(a)) < 1);
        });
    };
    QStringList out;
    for (const print::TextOp& a : figures) {
        if (rowSizes.contains(a.fontSize)) continue;
        const double baseline = baselineOf(a);
        bool mates = false, onRow = false;
        for (const print::TextOp& b : figures) {
            if (!rowSizes.contains(b.fontSize) || b.fontSize <= a.fontSize) continue;
            const double ha = a.fontSize * 20, hb = b.fontSize * 20;
            if (std::min(a.y + ha, b.y + hb) - std::max(a.y, b.y) < ha / 2) continue;
            if (inTighterRows(a, hb)) continue;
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

// The box the letters of a text take on its page as the page draws them
// (the ink of its glyphs, without the room the font leaves round them), in
// twips; empty for a text of blanks.
inline QRectF inkBox(const print::TextOp& t) {
    static QHash<QString, QRectF> known;
    const QString key = t.fontName + QLatin1Char('|') + QString::number(t.fontSize) + QLatin1Char('|') +
                        QString::number(int(t.bold) | int(t.italic) << 1) + QLatin1Char('|') + t.text;
    auto found = known.constFind(key);
    if (found == known.constEnd()) {
        const QFont f = print::twipsFont(t.fontName, t.fontSize, t.bold, t.italic, false);
        QPainterPath path;
        path.addText(QPointF(0, QFontMetricsF(f).ascent()), f, t.text);
        if (known.size() > 200000) known.clear();
        found = known.insert(key, path.boundingRect());
    }
    return found->isEmpty() ? QRectF() : found->translated(t.x, t.y);
}

// A text that draws a rule: a row of underscores, or the bar of a column
// ("|") that pages printed in text rows rule their columns with.
inline bool isRuleText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('_'); }) ||
           std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('|'); });
}

// The sides of a page's rules and of its boxes (filled ones excepted), each
// with the half of the width it is drawn with on either side of it; a rule
// drawn as a text (isRuleText) is the middle of its letters.
struct RuleSide {
    double x1, y1, x2, y2;   // x1 == x2: upright; y1 == y2: across
    double half;
};
inline std::vector<RuleSide> ruleSides(const print::Document& d, int page) {
    std::vector<RuleSide> out;
    for (const print::LineOp& l : d.linesOn(page)) {
        const double half = l.width * print::kTwipsPerDot / 2;
        if (!l.box) {
            if (l.x1 == l.x2 || l.y1 == l.y2)
                out.push_back({std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2), std::max(l.y1, l.y2), half});
            continue;
        }
        if (l.filled) continue;
        const double left = std::min(l.x1, l.x2), right = std::max(l.x1, l.x2);
        const double top = std::min(l.y1, l.y2), bottom = std::max(l.y1, l.y2);
        out.push_back({left, top, left, bottom, half});
        out.push_back({right, top, right, bottom, half});
        out.push_back({left, top, right, top, half});
        out.push_back({left, bottom, right, bottom, half});
    }
    for (const print::TextOp& t : d.textsOn(page)) {
        if (!isRuleText(t.text)) continue;
        const QRectF ink = inkBox(t);
        if (t.text.contains(QLatin1Char('|')))
            out.push_back({ink.center().x(), ink.top(), ink.center().x(), ink.bottom(), ink.width() / 2});
        else
            out.push_back({ink.left(), ink.center().y(), ink.right(), ink.center().y(), ink.height() / 2});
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

// The room between a text's letters and a rule beside, above or below
// them (the rule's own width taken off; negative: the rule runs through
// them); nullopt when the rule neither faces the letters nor passes them.
inline std::optional<double> roomToRule(const QRectF& ink, const RuleSide& r) {
    if (r.x1 == r.x2) {
        if (r.y2 + r.half <= ink.top() || r.y1 - r.half >= ink.bottom()) return std::nullopt;
        if (r.x1 <= ink.left()) return ink.left() - (r.x1 + r.half);
        if (r.x1 >= ink.right()) return r.x1 - r.half - ink.right();
        return -std::min(r.x1 - ink.left(), ink.right() - r.x1);
    }
    if (r.x2 + r.half <= ink.left() || r.x1 - r.half >= ink.right()) return std::nullopt;
    if (r.y1 <= ink.top()) return ink.top() - (r.y1 + r.half);
    if (r.y1 >= ink.bottom()) return r.y1 - r.half - ink.bottom();
    return -std::min(r.y1 - ink.top(), ink.bottom() - r.y1);
}

// The least room the letters of a page keep from its rules, the rule's own
// width taken off: beside an upright rule the 2 points that a figure placed
// the column gap off its rule keeps, above or below a rule across the page
// 1.25 points, what the rows of a full line table keep from the rule under
// it.
inline constexpr double kRoomBesideRule = 40, kRoomAcrossRule = 25;

// "TEXT at (x, y) N twips from the rule x1,y1-x2,y2": a text too near a rule.
inline QString tooNearRule(const print::TextOp& t, int shown, double room, const QString& where, const RuleSide& r) {
    return QStringLiteral("%1 at (%2, %3) %4 twips %5 the rule %6,%7-%8,%9")
        .arg(t.text.trimmed().left(shown))
        .arg(t.x)
        .arg(t.y)
        .arg(room, 0, 'f', 1)
        .arg(where)
        .arg(r.x1)
        .arg(r.y1)
        .arg(r.x2)
        .arg(r.y2);
}

// Texts of a page whose letters come nearer one of its rules than that room,
// or that a rule runs through.
inline QStringList textsNearRules(const print::Document& d, int page) {
    const std::vector<RuleSide> sides = ruleSides(d, page);
    QStringList out;
    for (const print::TextOp& t : d.textsOn(page)) {
        if (isRuleText(t.text)) continue;
        const QRectF ink = inkBox(t);
        if (ink.isEmpty()) continue;
        for (const RuleSide& r : sides) {
            const std::optional<double> room = roomToRule(ink, r);
            const double least = r.x1 == r.x2 ? kRoomBesideRule : kRoomAcrossRule;
            if (!room || *room >= least) continue;
            out << tooNearRule(t, 40, *room, QStringLiteral("from"), r);
            break;
        }
    }
    return out;
}

// The texts of a page that head the columns of a ruled table: those whose
// letters stand in a band no higher than `highestBand` between two rules
// across, inside a column whose rules on either side run on under the band
// (the column the heading stands over). Figures are not headings.
inline std::vector<print::TextOp> headingTexts(const print::Document& d, int page, double highestBand = 800) {
    const std::vector<RuleSide> sides = ruleSides(d, page);
    std::vector<print::TextOp> out;
    for (const print::TextOp& t : d.textsOn(page)) {
        if (isRuleText(t.text) || isFigure(t.text)) continue;
        const QRectF ink = inkBox(t);
        if (ink.isEmpty()) continue;
        // The rules across over and under the letters, and the upright ones
        // on their left and right.
        const RuleSide *top = nullptr, *bottom = nullptr, *left = nullptr, *right = nullptr;
        for (const RuleSide& r : sides) {
            if (r.y1 == r.y2 && r.x1 < ink.left() && r.x2 > ink.right()) {
                if (r.y1 <= ink.top() && (!top || r.y1 > top->y1)) top = &r;
                if (r.y1 >= ink.bottom() && (!bottom || r.y1 < bottom->y1)) bottom = &r;
            } else if (r.x1 == r.x2 && r.y1 < ink.top() && r.y2 > ink.bottom()) {
                if (r.x1 <= ink.left() && (!left || r.x1 > left->x1)) left = &r;
                if (r.x1 >= ink.right() && (!right || r.x1 < right->x1)) right = &r;
            }
        }
        if (!top || !bottom || !left || !right || bottom->y1 - top->y1 > highestBand) continue;
        if (left->y2 > bottom->y1 && right->y2 > bottom->y1) out.push_back(t);
    }
    return out;
}

// Pairs of texts of a row whose letters stand nearer each other than a blank
// of the smaller of their sizes: they read as one word. A sign printed on
// after its figure ("10,00" then "-") is meant to read with it.
inline QStringList textsRunTogether(const print::Document& d, int page) {
    struct Placed {
        const print::TextOp* t;
        QRectF ink;
        double blank;
    };
    const std::vector<print::TextOp> texts = d.textsOn(page);
    std::vector<Placed> placed;
    print::RecordingSurface m;
    for (const print::TextOp& t : texts) {
        if (isRuleText(t.text) || std::none_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        const QRectF ink = inkBox(t);
        if (ink.isEmpty()) continue;
        m.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
        placed.push_back({&t, ink, m.textWidth(QStringLiteral(" "))});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.ink.left() < b.ink.left(); });
    QStringList out;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            const double shared = std::min(a.ink.bottom(), b.ink.bottom()) - std::max(a.ink.top(), b.ink.top());
            if (shared < std::min(a.ink.height(), b.ink.height()) / 2) continue;
            const double room = b.ink.left() - a.ink.right();
            const double blank = std::min(a.blank, b.blank);
            if (room >= 0.8 * blank || b.ink.left() >= a.ink.right() + 2 * blank) continue;
            out << QStringLiteral("%1 at (%2, %3) / %4 at (%5, %6): %7 twips apart")
                       .arg(a.t->text.trimmed().left(40))
                       .arg(a.t->x)
                       .arg(a.t->y)
                       .arg(b.t->text.trimmed().left(40))
                       .arg(b.t->x)
                       .arg(b.t->y)
                       .arg(room, 0, 'f', 1);
        }
    }
    return out;
}

// The texts of a page starting with one of `starts` whose letters stand
// nearer a rule across the page above them than the room the figures keep
// beside their rules: a row printed under a frame stands clear of it.
inline QStringList textsUnderFrames(const print::Document& d, int page, const QStringList& starts) {
    const std::vector<RuleSide> sides = ruleSides(d, page);
    QStringList out;
    for (const print::TextOp& t : d.textsOn(page)) {
        if (std::none_of(starts.begin(), starts.end(), [&](const QString& s) { return t.text.startsWith(s); })) continue;
        const QRectF ink = inkBox(t);
        for (const RuleSide& r : sides) {
            if (r.y1 != r.y2 || r.y1 > ink.top()) continue;
            const std::optional<double> room = roomToRule(ink, r);
            if (room && *room < kRoomBesideRule)
                out << tooNearRule(t, 30, *room, QStringLiteral("under"), r);
        }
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
