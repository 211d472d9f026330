#pragma once
// Reading printed pages and feeding prints in tests.
#include "platform/print/surface.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

// The texts printed on a page at one height, left to right as drawn.
inline QStringList textsAt(const print::Document& d, int page, double y) {
    QStringList out;
    for (const auto& t : d.texts)
        if (t.page == page && t.y == y) out << t.text;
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
