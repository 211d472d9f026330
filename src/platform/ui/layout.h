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
//   down()/across() stack controls top to bottom / left to right (with their
//   share of the spare room and an alignment in their row); twips(left,
//   top, width, height) places it exactly, in twips as the screens were drawn.
//   One container uses one kind of place for all its children, except
//   loose(): kept in the container without a place (hidden code boxes).
//   A control given cells that earlier rows fill lies over them, above the
//   rows before it (a grid shown over part of a card): it follows the size
//   of those cells and takes no room while hidden.
// - Text boxes get their field length as maximum length and are made wide
//   enough to show it (up to Options::chars characters, never past maxWidth);
//   Options::maxLength sets the maximum length alone, for a box that keeps the
//   width its place gives.
// - Containers: Options::margin is the inner margin of the container's own
//   arrangement (kStyleMargin: the style's, also for panels);
//   Options::stretchColumn gives the spare width of a grid to that column;
//   Options::spacing tightens a container and everything inside it;
//   Options::margins gives a container or a group uneven inner margins,
//   Options::rowSpacing the room between a grid's rows alone, and
//   Options::stretchColumns several grid columns that share the spare width.
// - gap(pixels) leaves a fixed room between two controls of a row or column.
// - gridCaption("DBGrid1") makes the centred title line of that grid: it
//   shows the grid's title and is shown and hidden with the grid.
// - A row names the handlers of its control after its options: one, or a
//   braced list, each the control's event and the screen's member function:
//     {"cmdok",   cmdok,   "&OK", "Frame3", across(), {}, click(&Carte::cmdok_Click)},
//     {"txtref",  txtref,  "",    "Frame4", cell(0, 1), {.length = 13},
//                 {keyPress(&Carte::txtref_KeyPress), lostFocus(&Carte::txtref_LostFocus)}},
//     {"Option3_1", Option3[1], "Non", "Frame13", across(), {}, click(&Carte::Option3_Click, 1)},
//     {"mskdeb",  mskdeb,  "",    "Frame4", cell(1, 1), {}, lostFocus(&Carte::dateBox_LostFocus)},
//   (the last is a handler several boxes share, given the box: dateBox_LostFocus(ui::MaskedDate*)).
//   The builder connects them with the screen as context; the controls raise
//   their events through ui::dispatch, so the handlers are covered by the
//   central catch. Handlers of a row run before those connected later in code.
// - Errors in a table (unknown container, duplicate name, mixed places, an
//   event the control does not have) throw std::logic_error when the screen
//   is built: a screen test shows them.
#include <QHash>
#include <QMargins>
#include <QString>
#include <QStyle>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace ui {
class CommandButton;
}

namespace ui::layout {

struct Place {
    enum Mode { Down, Across, Cell, Twips, Pixels, Loose } mode = Down;
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;
    int left = 0, top = 0, width = 0, height = 0;   // twips (pixels for Pixels)
    int stretch = 0;                                // share of spare room (down/across)
    Qt::Alignment align = {};
};
inline Place stacked(Place::Mode mode, int stretch, Qt::Alignment align) {
    Place p;
    p.mode = mode;
    p.stretch = stretch;
    p.align = align;
    return p;
}
inline Place down(int stretch = 0, Qt::Alignment align = {}) { return stacked(Place::Down, stretch, align); }
inline Place across(int stretch = 0, Qt::Alignment align = {}) { return stacked(Place::Across, stretch, align); }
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

// A fixed place in pixels, for the screens drawn at one size whatever the
// display (the supplier and dealer screens).
inline Place pixels(int left, int top, int width, int height) {
    Place p = twips(left, top, width, height);
    p.mode = Place::Pixels;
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
    int maxLength = 0;       // text boxes: maximum length only; the box keeps the width its place gives
    int maxHeight = 0;       // pixels
    bool enabled = true;
    QMargins margins = {};   // containers and groups: inner margins side by side (left, top, right,
                             // bottom), in pixels; wins over margin (none set: margin's)
    int rowSpacing = -1;     // grid containers: room between rows only, in pixels; the columns keep the style's
    std::vector<int> stretchColumns = {};   // grid containers: columns that share the spare width evenly
};

// What a row makes and where the made control goes.
class Slot {
public:
    using Make = std::function<QWidget*(QWidget* parent, const QString& name, const QString& caption, const Options&)>;
    enum Special { None, Stretch, Caption, RowGroup, ColumnGroup, Gap };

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
    // gap: its room in pixels.
    int pixels() const { return pixels_; }
    Slot withPixels(int pixels) const {
        Slot s = *this;
        s.pixels_ = pixels;
        return s;
    }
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
    int pixels_ = 0;
};

// Unnamed helpers of a layout: a container without member, a label, spare room.
Slot panel();
Slot label();
// A frame the screen keeps no member for.
Slot frame();
Slot stretch();
// A fixed room of `pixels` in a row or column, as wide whatever room is spare.
Slot gap(int pixels);
// The title line above a grid (see the top of this file).
Slot gridCaption(const char* grid);
// A row (children across) or column (children down) of its container's
// arrangement without a widget of its own: it takes no room at all when
// everything it holds is hidden, and its children grow only as they do.
Slot rowGroup();
Slot columnGroup();
// A button showing one of the style's pictures, without caption, into
// `member` (its row's tip names what it does).
Slot pictureButton(CommandButton*& member, QStyle::StandardPixmap picture);

// The events of the platform controls a row can wire (see controls.h).
// Lists (QListWidget) raise Click when a row is clicked and Activated when a
// row is opened (double click or Enter): Qt's own signals of the list, which
// the application's catch covers (ui::Application::notify).
enum class Event { Click, Change, KeyPress, GotFocus, LostFocus, Validate, DblClick, HeadClick, CellChanged, Activated };

// One handler of a row: the event and the screen's function, bound to the
// screen when the table is built.
struct Handler {
    using Call = std::variant<std::function<void()>,              // Click, Change, GotFocus, LostFocus, DblClick, Activated
                              std::function<void(int&)>,          // KeyPress(keyAscii)
                              std::function<void(bool&)>,         // Validate(cancel)
                              std::function<void(int)>,           // HeadClick(col)
                              std::function<void(int, int)>>;     // CellChanged(row, col)
    Event event;
    std::function<Call(QWidget* screen, QWidget* control)> bind;
};

namespace detail {
[[noreturn]] void noScreen(const char* type);
[[noreturn]] void notOfClass(QWidget* control, const char* type);
// The screen of class S the table is built on: the widget given to build or
// one of its parents (a table built on a frame of the screen).
template <class S>
S* screenOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* s = dynamic_cast<S*>(p)) return s;
    noScreen(typeid(S).name());
}
// A handler made by `make` from the screen, as the signature Fn of its event.
template <class Fn, class S, class Make>
Handler bound(Event e, Make make) {
    return {e, [make](QWidget* screen, QWidget*) -> Handler::Call { return Fn(make(screenOf<S>(screen))); }};
}
// A handler shared by several boxes, given the box that raised the event.
template <class S, class C>
Handler ofControl(Event e, void (S::*f)(C*)) {
    return {e, [f](QWidget* screen, QWidget* control) -> Handler::Call {
                S* s = screenOf<S>(screen);
                C* c = qobject_cast<C*>(control);
                if (!c) notOfClass(control, typeid(C).name());
                return std::function<void()>([s, f, c] { (s->*f)(c); });
            }};
}
template <class S>
Handler plain(Event e, void (S::*f)()) {
    return bound<std::function<void()>, S>(e, [f](S* s) { return [s, f] { (s->*f)(); }; });
}
template <class S>
Handler plain(Event e, void (S::*f)(int), int index) {
    return bound<std::function<void()>, S>(e, [f, index](S* s) { return [s, f, index] { (s->*f)(index); }; });
}
} // namespace detail

// Handlers without arguments; `index` is the member's place in a control
// array, passed first (Option3_Click(1)).
template <class S> Handler click(void (S::*f)()) { return detail::plain(Event::Click, f); }
template <class S> Handler click(void (S::*f)(int), int index) { return detail::plain(Event::Click, f, index); }
template <class S> Handler change(void (S::*f)()) { return detail::plain(Event::Change, f); }
template <class S> Handler change(void (S::*f)(int), int index) { return detail::plain(Event::Change, f, index); }
template <class S> Handler gotFocus(void (S::*f)()) { return detail::plain(Event::GotFocus, f); }
template <class S> Handler gotFocus(void (S::*f)(int), int index) { return detail::plain(Event::GotFocus, f, index); }
template <class S> Handler lostFocus(void (S::*f)()) { return detail::plain(Event::LostFocus, f); }
template <class S> Handler lostFocus(void (S::*f)(int), int index) { return detail::plain(Event::LostFocus, f, index); }
// One handler for several boxes, told which box it is (dateBox_LostFocus(box)).
template <class S, class C, std::enable_if_t<std::is_base_of_v<QWidget, C>, int> = 0>
Handler lostFocus(void (S::*f)(C*)) { return detail::ofControl(Event::LostFocus, f); }
template <class S> Handler dblClick(void (S::*f)()) { return detail::plain(Event::DblClick, f); }
template <class S> Handler dblClick(void (S::*f)(int), int index) { return detail::plain(Event::DblClick, f, index); }
template <class S> Handler activated(void (S::*f)()) { return detail::plain(Event::Activated, f); }

// Handlers of events with arguments: the key typed, the cancel flag, the column, the cell.
template <class S>
Handler keyPress(void (S::*f)(int&)) {
    return detail::bound<std::function<void(int&)>, S>(Event::KeyPress, [f](S* s) { return [s, f](int& k) { (s->*f)(k); }; });
}
template <class S>
Handler keyPress(void (S::*f)(int, int&), int index) {
    return detail::bound<std::function<void(int&)>, S>(
        Event::KeyPress, [f, index](S* s) { return [s, f, index](int& k) { (s->*f)(index, k); }; });
}
template <class S>
Handler validate(void (S::*f)(bool&)) {
    return detail::bound<std::function<void(bool&)>, S>(Event::Validate, [f](S* s) { return [s, f](bool& c) { (s->*f)(c); }; });
}
template <class S>
Handler headClick(void (S::*f)(int)) {
    return detail::bound<std::function<void(int)>, S>(Event::HeadClick, [f](S* s) { return [s, f](int col) { (s->*f)(col); }; });
}
template <class S>
Handler cellChanged(void (S::*f)(int, int)) {
    return detail::bound<std::function<void(int, int)>, S>(
        Event::CellChanged, [f](S* s) { return [s, f](int row, int col) { (s->*f)(row, col); }; });
}

// The handlers of a row: none, one, or a braced list.
class Handlers {
public:
    Handlers() = default;
    Handlers(Handler h) : list_{std::move(h)} {}
    Handlers(std::initializer_list<Handler> list) : list_(list) {}
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    bool empty() const { return list_.empty(); }
private:
    std::vector<Handler> list_;
};

struct Item {
    const char* name;   // objectName ("" for unnamed helpers); "Option3(0)" for members of control arrays
    Slot slot;
    QString caption;
    const char* in;     // container's name, "" for the screen
    Place place;
    Options options = {};
    Handlers on = {};
};

// Connects a handler to a control made elsewhere (a control a screen makes
// in code), with the same checks as a table row.
void wire(QWidget* control, const Handler& handler, QWidget* screen);

// Handlers a screen made on another screen's table gives rows of that table,
// by the rows' names (Built::find): they are connected after the row's own
// (or alone, the table built with Wiring::None), with the same checks as a
// table row; a name the table does not have is a mistake shown when the
// screen is built.
struct RowHandlers {
    const char* name;
    Handlers on;
};
class Built;
void wireRows(const Built& table, std::initializer_list<RowHandlers> rows, QWidget* screen);

// Whether build connects the handlers the rows name. A screen made on another
// screen's table, that gives those controls handlers of its own, takes the
// controls alone (Wiring::None): none of the table's handlers reach it.
enum class Wiring { Rows, None };

// The controls a table made, by name.
class Built {
public:
    QWidget* find(const QString& name) const { return byName_.value(name); }
    template <class T>
    T* get(const QString& name) const { return qobject_cast<T*>(find(name)); }
    int count() const { return int(byName_.size()); }
private:
    friend Built build(QWidget*, std::span<const Item>, Wiring);
    QHash<QString, QWidget*> byName_;
};

Built build(QWidget* screen, std::span<const Item> items, Wiring wiring = Wiring::Rows);
inline Built build(QWidget* screen, std::initializer_list<Item> items, Wiring wiring = Wiring::Rows) {
    return build(screen, std::span<const Item>(items.begin(), items.size()), wiring);
}

} // namespace ui::layout
