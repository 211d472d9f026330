#pragma once
// The document manager's controls are declared in tables (kind, name, index
// in its array, parent frame, caption, position and size in pixels) that one
// builder reads; each half of the screen keeps its own table.
#include <QHash>
#include <QString>
#include <QVector>
#include <span>

class QWidget;

namespace documents::layout {

enum class C { Frame, Label, Picture, Text, Memo, Combo, Button, Option, Grid, Date };

struct ControlSpec {
    C kind;
    const char* name;
    int index;            // -1 for a control that is not in an array
    const char* parent;   // "" for the window
    const char* caption;
    int x, y, w, h;
};

// Controls made so far, by name, and the control arrays by name and index.
using Made = QHash<QString, QWidget*>;
using Arrays = QHash<QString, QVector<QWidget*>>;

// The header and footer controls of the document.
std::span<const ControlSpec> headerControls();

} // namespace documents::layout
