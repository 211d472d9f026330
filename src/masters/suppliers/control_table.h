#pragma once
// The layout of a screen as a table of controls: kind, name, parent, caption,
// position and size (pixels, inside the parent). Each control is made with
// its objectName set to its name, and found back by that name.
#include "platform/ui/controls.h"

#include <QHash>
#include <QString>
#include <vector>

namespace masters::suppliers {

enum class Kind { Frame, Label, Text, Memo, Button, Option, Check, Combo, Grid };

struct ControlRow {
    Kind kind;
    const char* name;
    const char* parent;   // "" = the screen
    const char* caption;
    int x, y, w, h;
    int maxLength = 0;    // text boxes: the width of their field
};

class ControlTable {
public:
    // Makes every control of the table, parents first (a parent is a row
    // above its children).
    ControlTable(QWidget* screen, const std::vector<ControlRow>& rows);
    QWidget* widget(const char* name) const;
    template <class T>
    T* get(const char* name) const {
        return static_cast<T*>(widget(name));
    }
private:
    QHash<QString, QWidget*> made_;
};

} // namespace masters::suppliers
