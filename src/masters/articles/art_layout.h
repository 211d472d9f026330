#pragma once
// Edits of the base article screen's window table by an edition screen:
// controls found, renamed, recaptioned, moved or hidden before it is built.
#include "platform/ui/layout.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace masters::articles::layout {

using ui::layout::Item;

inline Item* itemNamed(std::vector<Item>& items, const char* name) {
    for (Item& it : items)
        if (qstrcmp(it.name, name) == 0) return &it;
    return nullptr;
}

// A control of the base table under another name (its children follow).
inline void rename(std::vector<Item>& items, const char* from, const char* to) {
    for (Item& it : items) {
        if (qstrcmp(it.name, from) == 0) it.name = to;
        if (qstrcmp(it.in, from) == 0) it.in = to;
    }
}

inline void recaption(std::vector<Item>& items, const char* name, const QString& caption) {
    if (Item* it = itemNamed(items, name)) it->caption = caption;
}

inline void place(std::vector<Item>& items, const char* name, const ui::layout::Place& p) {
    if (Item* it = itemNamed(items, name)) it->place = p;
}

// The handlers of a row of the base table in place of the base's: the edition
// screen's own (a row may name a function of the edition screen), or none.
// A row that is not in the table is a mistake of the edition's, shown when
// the screen is built.
inline void rewire(std::vector<Item>& items, const char* name, ui::layout::Handlers on) {
    Item* it = itemNamed(items, name);
    if (!it) throw std::logic_error(std::string("pas de ligne ") + name + " pour ses gestionnaires");
    it->on = std::move(on);
}

// Kept out of the layout and hidden.
inline void hideItem(std::vector<Item>& items, const char* name) {
    if (Item* it = itemNamed(items, name)) {
        it->place = ui::layout::loose();
        it->options.hidden = true;
    }
}

// A box that shows its figure and takes no typing or paste.
inline void readOnlyItem(std::vector<Item>& items, const char* name) {
    Item* it = itemNamed(items, name);
    if (!it) throw std::logic_error(std::string("pas de ligne ") + name + " à mettre en lecture seule");
    it->options.readOnly = true;
}

// Controls of the table stacked top to bottom, in the order given, in a new
// panel that takes their place in `in`. The panel and the controls move up to
// where the first of them stood, so each is still made before its contents.
inline void stackInPanel(std::vector<Item>& items, const char* panel, const char* in, const ui::layout::Place& place,
                         std::initializer_list<const char*> names) {
    auto named = [&](const Item& it) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return qstrcmp(it.name, n) == 0; });
    };
    const auto at = std::find_if(items.begin(), items.end(), named) - items.begin();
    std::vector<Item> stacked{{panel, ui::layout::panel(), "", in, place}};
    for (const char* name : names)
        if (const Item* it = itemNamed(items, name)) {
            stacked.push_back(*it);
            stacked.back().in = panel;
            stacked.back().place = ui::layout::down();
        }
    items.erase(std::remove_if(items.begin(), items.end(), named), items.end());
    items.insert(items.begin() + at, stacked.begin(), stacked.end());
}

} // namespace masters::articles::layout
