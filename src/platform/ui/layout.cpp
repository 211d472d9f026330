/*
 * Turns a table of rows into Qt widgets in a single pass. build keeps a hash of containers by
 * name; for each row it finds the container, lets layoutFor create or check that container's
 * arrangement, makes the widget through the row's Slot, applies the options, places it and
 * connects its handlers. Each made widget is then recorded as a possible container, so a row must
 * come after the one it sits in. Grid titles are tied to their grids after the last row. The
 * window functions at the end measure or adjust the finished arrangement, so they belong after
 * build.
 */
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QEvent>
#include <stdexcept>
#include <vector>

namespace ui::layout {

// Called by makerOf once the control exists, also for types whose constructor already took the
// caption. An empty caption leaves whatever text the constructor set, and a type not listed here
// ignores its caption.
void Slot::applyCaption(QWidget* w, const QString& caption) {
    if (caption.isEmpty()) return;
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
    else if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(caption);
    else if (auto* g = qobject_cast<DataGrid*>(w)) {
        // A grid has no text of its own, so its caption is kept as the window title, which is
        // where GridCaption reads it.
        g->setWindowTitle(caption);
        g->setToolTip(caption);
    }
}

Slot panel() {
    return Slot([](QWidget* parent, const QString& name, const QString&, const Options&) -> QWidget* {
        auto* w = new QWidget(parent);
        if (!name.isEmpty()) w->setObjectName(name);
        // layoutFor looks for this property to give panels zero margins by default; a plain
        // QWidget made without it gets the style's.
        w->setProperty("layoutPanel", true);
        return w;
    });
}

Slot label() { return Slot(Slot::makerOf<Label>()); }
Slot frame() { return Slot(Slot::makerOf<Frame>()); }

// The empty Make would give a null widget; build handles this and the other special slots below
// before it reaches make.
Slot stretch() { return Slot(Slot::Make(), Slot::Stretch); }
Slot gap(int pixels) { return Slot(Slot::Make(), Slot::Gap).withPixels(pixels); }
Slot rowGroup() { return Slot(Slot::Make(), Slot::RowGroup); }
Slot columnGroup() { return Slot(Slot::Make(), Slot::ColumnGroup); }

// The slot keeps a reference to `member`, not its value, so the variable must still exist when
// build assigns the button to it.
Slot pictureButton(CommandButton*& member, QStyle::StandardPixmap picture) {
    return Slot(member, [picture](QWidget* parent, const QString& name, const QString&, const Options&) -> QWidget* {
        auto* b = new CommandButton(QString(), parent, name);
        b->setIcon(parent->style()->standardIcon(picture));
        b->setIconSize(QSize(32, 32));
        return b;
    });
}

namespace {

// The title line of a grid: shows the grid's title, shown and hidden with it.
class GridCaption : public QObject {
public:
    // Being a child of the grid, the filter is deleted with it. isHidden tells whether the grid
    // itself was hidden; isVisible would be false for every grid here while the screen is not yet
    // shown.
    GridCaption(QWidget* grid, Label* label) : QObject(grid), grid_(grid), label_(label) {
        grid->installEventFilter(this);
        label->setCaption(grid->windowTitle());
        label->setVisible(!grid->isHidden());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // The ToParent events follow the grid's own show and hide, even while the window is not on
        // screen; the title thus stays right when a grid is toggled before the screen opens.
        if (e->type() == QEvent::ShowToParent) label_->setVisible(true);
        else if (e->type() == QEvent::HideToParent) label_->setVisible(false);
        else if (e->type() == QEvent::WindowTitleChange) label_->setCaption(grid_->windowTitle());
        // Passes the base class's false on, so the grid still receives the event.
        return QObject::eventFilter(o, e);
    }
private:
    QWidget* grid_;
    Label* label_;
};

} // namespace

Slot gridCaption(const char* grid) {
    return Slot(
               [](QWidget* parent, const QString& name, const QString&, const Options&) -> QWidget* {
                   auto* l = new Label(QString(), parent, name);
                   l->setAlignment(Qt::AlignCenter);
                   return l;
               },
               Slot::Caption)
        .withTarget(QString::fromUtf8(grid));
}

namespace {

// What build remembers of a possible parent. The layout stays null until the first arranged child
// arrives; margins, spacings and stretch columns wait here until layoutFor creates it. For a
// group, `widget` is that of the enclosing container, since a group has none.
struct Container {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    Place::Mode mode = Place::Down;
    bool placed = false;   // has children placed by twips
    int margin = -1;
    int stretchColumn = -1;
    int spacing = -1;   // own or inherited (-1: the style's)
    QMargins margins = {};
    int rowSpacing = -1;
    std::vector<int> stretchColumns = {};
};

// Being noreturn, it lets callers use a pointer straight after the check that failed on null.
[[noreturn]] void fail(const QString& what) { throw std::logic_error(what.toStdString()); }

const char* eventName(Event e) {
    switch (e) {
    case Event::Click: return "Click";
    case Event::Change: return "Change";
    case Event::KeyPress: return "KeyPress";
    case Event::GotFocus: return "GotFocus";
    case Event::LostFocus: return "LostFocus";
    case Event::Validate: return "Validate";
    case Event::DblClick: return "DblClick";
    case Event::HeadClick: return "HeadClick";
    case Event::CellChanged: return "CellChanged";
    case Event::Activated: return "Activated";
    }
    return "?";
}

// Connects `fn` to `signal` when the control is a C; false when it is not.
template <class C, class... A, class Fn>
bool connectIf(QWidget* control, void (C::*signal)(A...), QObject* context, const Fn& fn) {
    // qobject_cast also accepts classes derived from C. With the || chains in connectEvent, the
    // first class that fits takes the connection and the rest are not tried, so a control is
    // connected once per handler.
    auto* c = qobject_cast<C*>(control);
    if (!c) return false;
    QObject::connect(c, signal, context, fn);
    return true;
}

// The control's signal for the event, connected to the handler; false when
// the control has no such event.
bool connectEvent(QWidget* w, Event e, const Handler::Call& call, QObject* ctx) {
    using Plain = std::function<void()>;
    // Each case expects the one function type that goes with its event; a Handler filled by hand
    // with another type makes std::get throw std::bad_variant_access. The helpers in the header
    // pair the two correctly.
    switch (e) {
    case Event::Click: {
        const auto& f = std::get<Plain>(call);
        return connectIf(w, &CommandButton::Click, ctx, f) || connectIf(w, &OptionButton::Click, ctx, f) ||
               connectIf(w, &CheckBox::Click, ctx, f) || connectIf(w, &ComboBox::Click, ctx, f) ||
               connectIf(w, &Label::Click, ctx, f) || connectIf(w, &DataGrid::Click, ctx, f) ||
               connectIf(w, &QListWidget::itemClicked, ctx, f);
    }
    case Event::Change: {
        const auto& f = std::get<Plain>(call);
        return connectIf(w, &TextBox::Change, ctx, f) || connectIf(w, &MaskedDate::Change, ctx, f) ||
               connectIf(w, &MemoBox::Change, ctx, f) || connectIf(w, &ComboBox::Change, ctx, f);
    }
    case Event::GotFocus: {
        const auto& f = std::get<Plain>(call);
        return connectIf(w, &TextBox::GotFocus, ctx, f) || connectIf(w, &MaskedDate::GotFocus, ctx, f) ||
               connectIf(w, &ComboBox::GotFocus, ctx, f);
    }
    case Event::LostFocus: {
        const auto& f = std::get<Plain>(call);
        return connectIf(w, &TextBox::LostFocus, ctx, f) || connectIf(w, &MaskedDate::LostFocus, ctx, f) ||
               connectIf(w, &ComboBox::LostFocus, ctx, f);
    }
    case Event::DblClick: {
        const auto& f = std::get<Plain>(call);
        return connectIf(w, &TextBox::DblClick, ctx, f) || connectIf(w, &MaskedDate::DblClick, ctx, f) ||
               connectIf(w, &ComboBox::DblClick, ctx, f) || connectIf(w, &DataGrid::DblClick, ctx, f) ||
               connectIf(w, &Label::DblClick, ctx, f);
    }
    case Event::KeyPress: {
        // The key is passed by reference through a direct connection, so a handler's change to it
        // is seen by the control that raised the event. Validate's cancel flag works the same way.
        const auto& f = std::get<std::function<void(int&)>>(call);
        return connectIf(w, &TextBox::KeyPress, ctx, f) || connectIf(w, &MaskedDate::KeyPress, ctx, f) ||
               connectIf(w, &ComboBox::KeyPress, ctx, f);
    }
    case Event::Validate: {
        const auto& f = std::get<std::function<void(bool&)>>(call);
        return connectIf(w, &TextBox::Validate, ctx, f) || connectIf(w, &MaskedDate::Validate, ctx, f) ||
               connectIf(w, &ComboBox::Validate, ctx, f);
    }
    case Event::HeadClick:
        return connectIf(w, &DataGrid::HeadClick, ctx, std::get<std::function<void(int)>>(call));
    case Event::CellChanged:
        return connectIf(w, &DataGrid::CellChanged, ctx, std::get<std::function<void(int, int)>>(call));
    case Event::Activated:
        return connectIf(w, &QListWidget::itemActivated, ctx, std::get<Plain>(call));
    }
    return false;
}

// Returns the arrangement the child goes into, or null when the child has no place in one. The
// first arranged child decides the container's kind, and later ones must match it.
QLayout* layoutFor(Container& c, Place::Mode mode, const QString& child) {
    // Leaves before any check and without marking the container, so loose children can join either
    // kind of container.
    if (mode == Place::Loose) return nullptr;
    // Twips and pixels count as one kind and may be mixed in a container, but neither can join a
    // layout, which would move the child again.
    if (mode == Place::Twips || mode == Place::Pixels) {
        if (c.layout) fail(QStringLiteral("%1: placé en twips dans un conteneur organisé").arg(child));
        c.placed = true;
        return nullptr;
    }
    if (c.placed) fail(QStringLiteral("%1: placé en grille dans un conteneur placé en twips").arg(child));
    if (!c.layout) {
        if (mode == Place::Cell) c.layout = new QGridLayout(c.widget);
        else c.layout = new QBoxLayout(mode == Place::Down ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, c.widget);
        c.mode = mode;
        // Panels only arrange their children: no margin of their own.
        const bool panel = c.widget->property("layoutPanel").toBool();
        // The first match wins: uneven margins, then an explicit margin, then zero for a panel,
        // then the spacing. A frame with spacing 4 and no margin gets 4 on each side; a panel with
        // spacing 4 gets 0. kStyleMargin (-2) matches no branch and leaves the style's margins.
        // All-zero `margins` count as unset, so zero margins are asked for with margin = 0.
        if (!c.margins.isNull()) c.layout->setContentsMargins(c.margins);
        else if (c.margin >= 0) c.layout->setContentsMargins(c.margin, c.margin, c.margin, c.margin);
        else if (c.margin == -1 && panel) c.layout->setContentsMargins(0, 0, 0, 0);
        else if (c.margin == -1 && c.spacing >= 0) c.layout->setContentsMargins(c.spacing, c.spacing, c.spacing, c.spacing);
        if (c.spacing >= 0) c.layout->setSpacing(c.spacing);
        if (auto* g = qobject_cast<QGridLayout*>(c.layout)) {
            // Other columns keep stretch 0, so the spare width goes to those set to 1, in equal
            // shares when there are several.
            if (c.stretchColumn >= 0) g->setColumnStretch(c.stretchColumn, 1);
            for (int col : c.stretchColumns) g->setColumnStretch(col, 1);
            // Must follow setSpacing, which sets both directions of a grid and would overwrite
            // this value.
            if (c.rowSpacing >= 0) g->setVerticalSpacing(c.rowSpacing);
        }
        return c.layout;
    }
    // Holds for groups too: a row group is recorded as Across, so a child placed with down() in it
    // is refused.
    if (c.mode != mode) fail(QStringLiteral("%1: deux sortes de places dans un même conteneur").arg(child));
    return c.layout;
}

} // namespace

namespace detail {
// Must not return: screenOf ends with this call and has no value to give after it.
void noScreen(const char* type) {
    fail(QStringLiteral("gestionnaire d'un écran %1 sur un autre écran").arg(QString::fromUtf8(type)));
}
void notOfClass(QWidget* control, const char* type) {
    fail(QStringLiteral("%1: gestionnaire d'un contrôle %2 sur un contrôle %3")
             .arg(control->objectName(), QString::fromUtf8(type), QString::fromUtf8(control->metaObject()->className())));
}
} // namespace detail

void wire(QWidget* control, const Handler& handler, QWidget* screen) {
    // An empty std::function would otherwise throw std::bad_function_call, without the control's
    // name.
    if (!handler.bind) fail(QStringLiteral("%1: gestionnaire vide").arg(control->objectName()));
    // The screen is the connection's context, as for the connections its code
    // makes: nothing is called once it is gone, and disconnecting a control
    // from the screen undoes these too.
    QObject* context = screen;
    // The search starts at the screen itself. For a table built on a frame, the nearest Form above
    // it becomes the context; with no Form in the chain, the given widget stays the context.
    for (QWidget* p = screen; p; p = p->parentWidget())
        if (qobject_cast<Form*>(p)) {
            context = p;
            break;
        }
    // bind gets the screen as given, not the context, because screenOf climbs the parents itself
    // to find the handler's class.
    if (!connectEvent(control, handler.event, handler.bind(screen, control), context))
        fail(QStringLiteral("%1: pas d'événement %2 pour un contrôle %3")
                 .arg(control->objectName(), QString::fromUtf8(eventName(handler.event)),
                      QString::fromUtf8(control->metaObject()->className())));
}

void wireRows(const Built& table, std::initializer_list<RowHandlers> rows, QWidget* screen) {
    for (const RowHandlers& r : rows) {
        // Unnamed widgets are stored under generated keys such as "#1", so handlers are meant for
        // rows with a real name.
        QWidget* w = table.find(QString::fromUtf8(r.name));
        if (!w) fail(QStringLiteral("pas de ligne %1 pour ses gestionnaires").arg(QString::fromUtf8(r.name)));
        for (const Handler& h : r.on) wire(w, h, screen);
    }
}

namespace {

// What a row's options set on the control it made (sizes, lengths, headings,
// tip), before it is placed.
void applyOptions(QWidget* w, const Options& o) {
    if (auto* t = qobject_cast<QLineEdit*>(w); t && o.length > 0) {
        t->setMaxLength(o.length);
        // Length 13 shows 13 characters and length 60 shows 40, unless `chars` is set: length 60
        // with chars 20 shows 20.
        const int shown = o.chars > 0 ? o.chars : std::min(o.length, 40);
        int width = ui::widthForChars(t, shown);
        if (o.maxWidth > 0) width = std::min(width, o.maxWidth);
        t->setMinimumWidth(width);
    }
    // Comes after the `length` block so that maxLength wins when a row gives both.
    if (auto* t = qobject_cast<QLineEdit*>(w); t && o.maxLength > 0) t->setMaxLength(o.maxLength);
    if (auto* t = qobject_cast<QLineEdit*>(w); t && o.readOnly) t->setReadOnly(true);
    if (auto* g = qobject_cast<DataGrid*>(w); g && !o.headings.isEmpty()) g->setHeadings(o.headings);
    // Replaces the minimum width worked out from the length above when the row gives its own.
    if (o.minWidth > 0) w->setMinimumWidth(o.minWidth);
    if (o.maxWidth > 0) w->setMaximumWidth(o.maxWidth);
    if (o.minHeight > 0) w->setMinimumHeight(o.minHeight);
    if (o.maxHeight > 0) w->setMaximumHeight(o.maxHeight);
    if (!o.enabled) w->setEnabled(false);
    if (!o.tip.isEmpty()) {
        w->setToolTip(o.tip);
        // Overrides the title set from the caption. GridCaption is created later and reads the
        // title then, so it shows the tip.
        if (qobject_cast<DataGrid*>(w)) w->setWindowTitle(o.tip);
    }
}

// Puts a made control where its row says, in its container's arrangement.
void placeWidget(QWidget* w, QLayout* lay, const Place& p) {
    switch (p.mode) {
    case Place::Twips: {
        const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
        // Each value is cut to whole pixels separately. At 15 twips per pixel, twips(120, 240,
        // 15015, 10095) gives left 8, top 16, width 1001, height 673.
        w->setGeometry(int(p.left / tx), int(p.top / ty), int(p.width / tx), int(p.height / ty));
        break;
    }
    case Place::Pixels:
        w->setGeometry(p.left, p.top, p.width, p.height);
        break;
    case Place::Loose:
        break;
    case Place::Cell:
        // The cast relies on layoutFor, which returns a grid only for Cell and a box only for Down
        // or Across.
        static_cast<QGridLayout*>(lay)->addWidget(w, p.row, p.col, p.rowSpan, p.colSpan, p.align);
        break;
    case Place::Down:
    case Place::Across:
        static_cast<QBoxLayout*>(lay)->addWidget(w, p.stretch, p.align);
        break;
    }
}

// A row or column group: an arrangement inside its container's, whose
// children belong to the container's widget.
Container addGroup(const Item& it, const Container& parent, QLayout* lay) {
    const bool across = it.slot.special() == Slot::RowGroup;
    // Created without a parent; addLayout below hands it to the enclosing arrangement, which then
    // owns it.
    auto* box = new QBoxLayout(across ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int spacing = it.options.spacing >= 0 ? it.options.spacing : parent.spacing;
    if (spacing >= 0) box->setSpacing(spacing);
    if (!it.options.margins.isNull()) box->setContentsMargins(it.options.margins);
    const Place& p = it.place;
    if (auto* grid = qobject_cast<QGridLayout*>(lay))
        grid->addLayout(box, p.row, p.col, p.rowSpan, p.colSpan, p.align);
    else
        static_cast<QBoxLayout*>(lay)->addLayout(box, p.stretch);
    // The layout is already set, so layoutFor never applies the margin or stretch fields left at
    // their defaults here. The spacing is passed on for children and nested groups to inherit.
    return Container{parent.widget, box, across ? Place::Across : Place::Down, false, -1, -1, spacing, {}, -1, {}};
}

} // namespace

Built build(QWidget* screen, std::span<const Item> items, Wiring wiring) {
    Built out;
    // Kept because `screen` may be replaced by the content area below, while handlers must be
    // bound to the widget the caller gave.
    QWidget* const owner = screen;
    QHash<QString, Container> containers;
    // A screen's controls go into its scrolling content area.
    if (auto* f = qobject_cast<Form*>(screen)) screen = f->contentArea();
    containers.insert(QString(), Container{screen});
    int unnamed = 0;
    std::vector<std::pair<Label*, QString>> captions;

    for (const Item& it : items) {
        const QString name = QString::fromUtf8(it.name ? it.name : "");
        const QString in = QString::fromUtf8(it.in ? it.in : "");
        auto cit = containers.find(in);
        if (cit == containers.end()) fail(QStringLiteral("%1: conteneur inconnu « %2 »").arg(name, in));
        // This reference points into the hash and may dangle after an insert. The inserts below
        // build their Container from it first, and nothing uses it afterwards.
        Container& parent = cit.value();
        // Runs before the special slots are handled, so a stretch or gap in first position can
        // create the arrangement and fix its kind.
        QLayout* lay = layoutFor(parent, it.place.mode, name);

        if (!it.on.empty() && it.slot.special() != Slot::None && it.slot.special() != Slot::Caption)
            fail(QStringLiteral("%1: un espace ou un groupe n'a pas de gestionnaire").arg(name));
        if (it.slot.special() == Slot::Stretch) {
            // stretch() rows usually leave the share at 0, which is raised to 1 so that the space
            // takes part in sharing the room.
            if (auto* box = qobject_cast<QBoxLayout*>(lay)) box->addStretch(std::max(1, it.place.stretch));
            continue;
        }
        if (it.slot.special() == Slot::Gap) {
            auto* box = qobject_cast<QBoxLayout*>(lay);
            if (!box) fail(QStringLiteral("%1: un écart se place dans une ligne ou une colonne").arg(name));
            box->addSpacing(it.slot.pixels());
            continue;
        }
        if (it.slot.special() == Slot::RowGroup || it.slot.special() == Slot::ColumnGroup) {
            // Children reach a group only by its name, so it needs one that no container has yet.
            if (name.isEmpty() || containers.contains(name)) fail(QStringLiteral("%1: groupe sans nom ou en double").arg(name));
            if (!lay) fail(QStringLiteral("%1: un groupe se place dans un conteneur organisé").arg(name));
            containers.insert(name, addGroup(it, parent, lay));
            continue;
        }
        if (!name.isEmpty() && out.byName_.contains(name)) fail(QStringLiteral("%1: nom en double").arg(name));

        // For a child of a group, this is the widget that holds the group, as a layout cannot be a
        // widget's parent.
        QWidget* w = it.slot.make(parent.widget, name, it.caption, it.options);
        if (!w) fail(QStringLiteral("%1: rien à construire").arg(name));
        it.slot.assign(w);
        const Options& o = it.options;
        applyOptions(w, o);
        if (it.slot.special() == Slot::Caption) captions.emplace_back(static_cast<Label*>(w), it.slot.target());
        placeWidget(w, lay, it.place);
        // An explicit hide survives the later showing of the screen, so the control stays hidden
        // until code shows it.
        if (o.hidden) w->setVisible(false);
        // Connected after the caption and options are set, so those initial changes do not call
        // the row's handlers.
        if (wiring == Wiring::Rows)
            for (const Handler& h : it.on) wire(w, h, owner);

        // Unnamed widgets are numbered in table order: "#1", "#2". Stretches, gaps and groups do
        // not use up a number.
        const QString key = name.isEmpty() ? QStringLiteral("#%1").arg(++unnamed) : name;
        out.byName_.insert(key, w);
        // Every made widget can hold others: frames, panels, and the rare
        // control that lays children over itself.
        containers.insert(key, Container{w, nullptr, Place::Down, false, o.margin, o.stretchColumn,
                                         o.spacing >= 0 ? o.spacing : parent.spacing, o.margins, o.rowSpacing,
                                         o.stretchColumns});
    }
    // Waits for the last row so that a title may stand above its grid in the table, when the grid
    // is not made yet.
    for (auto& [label, grid] : captions) {
        QWidget* g = out.find(grid);
        if (!g) fail(QStringLiteral("%1: grille inconnue « %2 »").arg(label->objectName(), grid));
        new GridCaption(g, label);
    }
    return out;
}

namespace {
// Sets the same margin on all four sides, if the content area has an arrangement. NoFocus keeps
// the scroll area out of the tab order, leaving focus to the controls.
void setWindowMargin(Form* screen, int margin) {
    QWidget* area = screen->contentArea();
    if (area->layout()) area->layout()->setContentsMargins(margin, margin, margin, margin);
    if (auto* scroll = screen->findChild<QWidget*>(QStringLiteral("contentScroll"))) scroll->setFocusPolicy(Qt::NoFocus);
}
} // namespace

void keepWindowMargin(Form* screen) {
    setWindowMargin(screen, screen->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, screen));
}

// The margin must go first: fitToControls measures the content area with its margins included.
void fillWindow(Form* screen) {
    setWindowMargin(screen, 0);
    fitToControls(screen);
}

// Shrinks or grows the window to the smallest size its content asks for. When the layout's height
// depends on its width, as with wrapped text, the height is computed for that least width rather
// than taken from the hint.
void fitToControls(Form* screen) {
    QWidget* area = screen->contentArea();
    const QSize least = area->minimumSizeHint();
    QLayout* l = area->layout();
    const int height = l && l->hasHeightForWidth() ? l->totalHeightForWidth(least.width()) : least.height();
    screen->resize(least.width(), height);
}

} // namespace ui::layout
