#pragma once
// Declarative screen layouts: a screen lists its controls in a table (name,
// member, caption, container, place, options) and one builder makes them.
//
// Usage (in the screen's constructor):
//
//   using namespace ui::layout;
//   const Item items[] = {
//       // name        member    caption                 in         place
//       {"Frame4",     Frame4,   "",                     "",        twips(120, 240, 15015, 10095)},
//       {"Label11",    Label11,  "Référence",            "Frame4",  cell(0, 0)},
//       {"txtref",     txtref,   "",                     "Frame4",  cell(0, 1), {.length = 13}},
//       {"Frame3",     Frame3,   "Votre choix",          "",        down()},
//       {"cmdajout",   cmdajout, "&Ajouter",             "Frame3",  across()},
//       {"",           panel(),  "",                     "Frame3",  across()},   // unnamed container
//       {"",           label(),  "Nom",                  "Frame3",  across()},   // unnamed label
//       {"",           stretch(),"",                     "Frame3",  across()},   // pushes the rest away
//   };
//   Built b = build(this, items);
//
// - The member's type decides the control made (ui::TextBox, ui::ComboBox,
//   ui::Frame, ui::DataGrid, QWidget ...); the name becomes its objectName and
//   is how later rows put controls inside it ("in"); "" is the screen itself.
// - Places: cell(row, col, rowSpan, colSpan) puts the control in a grid;
//   down()/across() stack controls top to bottom / left to right; twips(left,
//   top, width, height) places it exactly, in twips as the screens were drawn.
//   One container uses one kind of place for all its children, except
//   loose(): kept in the container without a place (hidden code boxes).
//   A control given cells that earlier rows fill lies over them, above the
//   rows before it (a grid shown over part of a card): it follows the size
//   of those cells and takes no room while hidden.
// - Text boxes get their field length as maximum length and are made wide
//   enough to show it (up to Options::chars characters, never past maxWidth).
// - Containers: Options::margin is the inner margin of the container's own
//   arrangement (kStyleMargin: the style's, also for panels);
//   Options::stretchColumn gives the spare width of a grid to that column;
//   Options::spacing tightens a container and everything inside it.
// - gridCaption("DBGrid1") makes the centred title line of that grid: it
//   shows the grid's title and is shown and hidden with the grid.
// - Errors in a table (unknown container, duplicate name, mixed places) throw
//   std::logic_error when the screen is built: a screen test shows them.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace ui::layout {

struct Place {
    enum Mode { Down, Across, Cell, Twips, Loose } mode = Down;
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;
    int left = 0, top = 0, width = 0, height = 0;   // twips
    int stretch = 0;                                // share of spare room (down/across)
    Qt::Alignment align = {};
};
inline Place down(int stretch = 0) { Place p; p.mode = Place::Down; p.stretch = stretch; return p; }
inline Place across(int stretch = 0) { Place p; p.mode = Place::Across; p.stretch = stretch; return p; }
inline Place cell(int row, int col, int rowSpan = 1, int colSpan = 1, Qt::Alignment align = {}) {
    Place p;
    p.mode = Place::Cell;
    p.row = row;
    p.col = col;
    p.rowSpan = rowSpan;
    p.colSpan = colSpan;
    p.align = align;
    return p;
}
inline Place twips(int left, int top, int width, int height) {
    Place p;
    p.mode = Place::Twips;
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
    return p;
}

// Kept in its container without a place of its own: the hidden code boxes
// behind option groups and lists.
inline Place loose() {
    Place p;
    p.mode = Place::Loose;
    return p;
}

// Options::margin: the style's margin, also for panels (which have none by default).
inline constexpr int kStyleMargin = -2;

struct Options {
    int length = 0;          // text boxes: the field's length (maximum length, width)
    int chars = 0;           // visible characters when fewer than the length (0: up to 40)
    bool hidden = false;
    bool editable = true;    // combo boxes: typed text allowed
    int minWidth = 0;        // pixels
    int maxWidth = 0;        // pixels
    int minHeight = 0;       // pixels
    QString tip = {};        // tooltip (grids: also their title)
    int margin = -1;         // containers: inner margin in pixels (-1: none for panels, else
                             // the style's; kStyleMargin: the style's)
    int stretchColumn = -1;  // grid containers: the column that takes the spare width
    // Containers: room between their children and, for frames, around them,
    // in pixels; kept by every container inside unless it sets its own
    // (-1: the style's). A dense card sets it once on its outer frame.
    int spacing = -1;
    bool readOnly = false;   // text boxes
    QStringList headings = {};   // grids: column headings
};

// What a row makes and where the made control goes.
class Slot {
public:
    using Make = std::function<QWidget*(QWidget* parent, const QString& name, const QString& caption, const Options&)>;
    enum Special { None, Stretch, Caption, RowGroup, ColumnGroup };

    template <class T, std::enable_if_t<std::is_base_of_v<QWidget, T>, int> = 0>
    Slot(T*& member) : make_(makerOf<T>()), assign_([&member](QWidget* w) { member = static_cast<T*>(w); }) {}
    Slot(Make make, Special special = None) : make_(std::move(make)), special_(special) {}
    // A member made by a maker of the screen's own (a picture button ...).
    template <class T, std::enable_if_t<std::is_base_of_v<QWidget, T>, int> = 0>
    Slot(T*& member, Make make)
        : make_(std::move(make)), assign_([&member](QWidget* w) { member = static_cast<T*>(w); }) {}

    QWidget* make(QWidget* parent, const QString& name, const QString& caption, const Options& o) const {
        return make_ ? make_(parent, name, caption, o) : nullptr;
    }
    void assign(QWidget* w) const {
        if (assign_) assign_(w);
    }
    Special special() const { return special_; }
    // gridCaption: the grid the line is the title of.
    const QString& target() const { return target_; }
    Slot withTarget(const QString& t) const {
        Slot s = *this;
        s.target_ = t;
        return s;
    }

    template <class T>
    static Make makerOf() {
        return [](QWidget* parent, const QString& name, const QString& caption, const Options& o) -> QWidget* {
            T* w = nullptr;
            if constexpr (std::is_constructible_v<T, QWidget*, QString, bool>) w = new T(parent, name, o.editable);
            else if constexpr (std::is_constructible_v<T, QString, QWidget*, QString>) w = new T(caption, parent, name);
            else if constexpr (std::is_constructible_v<T, QWidget*, QString>) w = new T(parent, name);
            else {
                w = new T(parent);
                w->setObjectName(name);
            }
            applyCaption(w, caption);
            return w;
        };
    }

private:
    static void applyCaption(QWidget* w, const QString& caption);
    Make make_;
    std::function<void(QWidget*)> assign_;
    Special special_ = None;
    QString target_;
};

// Unnamed helpers of a layout: a container without member, a label, spare room.
Slot panel();
Slot label();
Slot stretch();
// The title line above a grid (see the top of this file).
Slot gridCaption(const char* grid);
// A row (children across) or column (children down) of its container's
// arrangement without a widget of its own: it takes no room at all when
// everything it holds is hidden, and its children grow only as they do.
Slot rowGroup();
Slot columnGroup();

struct Item {
    const char* name;   // objectName ("" for unnamed helpers); "Option3(0)" for members of control arrays
    Slot slot;
    QString caption;
    const char* in;     // container's name, "" for the screen
    Place place;
    Options options = {};
};

// The controls a table made, by name.
class Built {
public:
    QWidget* find(const QString& name) const { return byName_.value(name); }
    template <class T>
    T* get(const QString& name) const { return qobject_cast<T*>(find(name)); }
    int count() const { return int(byName_.size()); }
private:
    friend Built build(QWidget*, std::span<const Item>);
    QHash<QString, QWidget*> byName_;
};

Built build(QWidget* screen, std::span<const Item> items);
inline Built build(QWidget* screen, std::initializer_list<Item> items) {
    return build(screen, std::span<const Item>(items.begin(), items.size()));
}

} // namespace ui::layout
