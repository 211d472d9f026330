#pragma once
// Edits of the base article screen's window table by an edition screen:
// controls found, renamed, recaptioned, moved or hidden before it is built.
#include "platform/ui/layout.h"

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

// Kept out of the layout and hidden.
inline void hideItem(std::vector<Item>& items, const char* name) {
    if (Item* it = itemNamed(items, name)) {
        it->place = ui::layout::loose();
        it->options.hidden = true;
    }
}

} // namespace masters::articles::layout
