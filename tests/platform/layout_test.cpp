/*
 * Checks that a table of rows handed to build() becomes a working screen: controls made, named,
 * parented, placed and connected to handlers. Carte covers a typical table, while Guichet and
 * GuichetBis record handler calls in a shared list so that tests can compare both which handlers
 * ran and in what order. Most tests build a small screen, drive it through control methods or
 * synthetic Qt events, then read back geometry, layouts or that list. Mistakes in a table are
 * expected to surface as std::logic_error from build() or wireRows(), not later when the screen is
 * used. Where positions depend on a laid-out window, the window is shown and events are processed
 * before anything is measured.
 */
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QListWidget>
#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace ui;
using namespace ui::layout;

namespace {

// A sample screen mixing the ways of placing: a column of frames, a grid inside Frame4, a row
// inside pnlOpt and exact twips inside Frame9. Each container uses a single way for its own
// children, which build() insists on.
class Carte : public Form {
public:
    Carte() {
        setObjectName("Carte");
        // A row names its container by the text in its fourth field, empty meaning the form
        // itself. Here each container's row comes before the rows that refer to it. In cell(3, 0,
        // 1, 2) the panel starts at row 3, column 0 and spans one row and two columns.
        const Item items[] = {
            {"Frame4", Frame4, "Fiche", "", down(1)},
            {"Label11", Label11, "Référence", "Frame4", cell(0, 0)},
            {"txtref", txtref, "", "Frame4", cell(0, 1), {.length = 13}},
            {"Txtnom", Txtnom, "", "Frame4", cell(1, 1), {.length = 30}},
            {"Combo1", Combo1, "", "Frame4", cell(2, 1), {.editable = false}},
            {"pnlOpt", panel(), "", "Frame4", cell(3, 0, 1, 2)},
            {"Option3(0)", Option3[0], "Oui", "pnlOpt", across()},
            {"Option3(1)", Option3[1], "Non", "pnlOpt", across()},
            {"", stretch(), "", "pnlOpt", across()},
            {"DBGrid1", DBGrid1, "LES ARTICLES", "", down(2)},
            {"Frame9", Frame9, "", "", down(), {.hidden = true}},
            {"cmdok", cmdok, "&OK", "Frame9", twips(150, 300, 1500, 450)},
            {"", label(), "Sans nom", "Frame9", twips(1800, 300, 1500, 300)},
        };
        built = build(this, items);
    }
    // Member initialisers run before the constructor body, so these pointers start null and
    // build() then sets them through the rows. A control whose row is missing would leave its
    // pointer null.
    Frame* Frame4 = nullptr;
    Frame* Frame9 = nullptr;
    Label* Label11 = nullptr;
    TextBox* txtref = nullptr;
    TextBox* Txtnom = nullptr;
    ComboBox* Combo1 = nullptr;
    // Elements pair with the names "Option3(0)" and "Option3(1)"; the index in the name is plain
    // text, so it must be kept in step with the element by hand.
    std::array<OptionButton*, 2> Option3{};
    DataGrid* DBGrid1 = nullptr;
    CommandButton* cmdok = nullptr;
    Built built;
};

} // namespace

TEST(Layout, TableMakesNamedControlsInTheirContainers) {
    Carte c;
    // An assertion rather than an expectation, because the lines below dereference the pointer and
    // must not run if the table failed to set it.
    ASSERT_NE(c.txtref, nullptr);
    EXPECT_EQ(c.txtref->objectName(), "txtref");
    EXPECT_EQ(c.txtref->parentWidget(), c.Frame4);
    EXPECT_EQ(c.txtref->maxLength(), 13);
    EXPECT_EQ(c.Label11->Caption(), "Référence");
    EXPECT_EQ(c.Frame4->title(), "Fiche");
    EXPECT_FALSE(c.Combo1->isEditable());
    EXPECT_EQ(c.Option3[1]->objectName(), "Option3(1)");
    EXPECT_EQ(c.Option3[1]->text(), "Non");
    EXPECT_EQ(c.Option3[0]->parentWidget()->objectName(), "pnlOpt");
    EXPECT_EQ(c.DBGrid1->windowTitle(), "LES ARTICLES");
    EXPECT_TRUE(c.Frame9->isHidden());
    EXPECT_EQ(c.built.get<CommandButton>("cmdok"), c.cmdok);
    EXPECT_EQ(c.findChild<QWidget*>("txtref"), c.txtref);

    // Frame4's children are placed with cell(), so its layout has to be a grid; qobject_cast gives
    // null for any other layout. Txtnom's cell(1, 1) should then come back as row 1, column 1
    // through the output arguments.
    auto* grid = qobject_cast<QGridLayout*>(c.Frame4->layout());
    ASSERT_NE(grid, nullptr);
    int row, col, rs, cs;
    grid->getItemPosition(grid->indexOf(c.Txtnom), &row, &col, &rs, &cs);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
}

TEST(Layout, TwipsPlaceExactlyAndBoxesShowTheirFieldLength) {
    Carte c;
    // The expected rectangle is derived from the display's ratio so that it holds at any
    // resolution. At 15 twips per pixel, 150, 300, 1500 and 450 twips give left 10, top 20, width
    // 100 and height 30.
    EXPECT_EQ(c.cmdok->geometry(), QRect(int(150 / twipsPerPixelX()), int(300 / twipsPerPixelY()), int(1500 / twipsPerPixelX()),
                                         int(450 / twipsPerPixelY())));
    // A 30-character name shows 30 capitals.
    const QFontMetrics fm(c.Txtnom->font());
    EXPECT_GE(c.Txtnom->minimumWidth(), fm.horizontalAdvance(QString(30, 'N')));
    // Both widths come from .length, so 13 characters must ask for less room than 30. Comparing
    // the two avoids depending on the font in use.
    EXPECT_LT(c.txtref->minimumWidth(), c.Txtnom->minimumWidth());
}

TEST(Layout, PixelPlacesKeepTheirSizeWhateverTheDisplayAndAFrameNeedsNoMember) {
    QWidget w;
    CommandButton* ok = nullptr;
    // frame() stands where a member pointer would, so the frame can be reached only by its name
    // through the returned Built. The ok button still goes through a pointer, and its place is
    // relative to Frame1, not to the window.
    const Built built = build(&w, {{"Frame1", frame(), "Bornes", "", pixels(5, 20, 260, 105)},
                                   {"ok", ok, "&OK", "Frame1", pixels(10, 22, 115, 22)}});
    auto* f = built.get<Frame>("Frame1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->title(), "Bornes");
    EXPECT_EQ(f->geometry(), QRect(5, 20, 260, 105));
    EXPECT_EQ(ok->parentWidget(), f);
    EXPECT_EQ(ok->geometry(), QRect(10, 22, 115, 22));
    // A container is placed one way: fixed places do not mix with arranged ones.
    QWidget w2;
    // The two names differ, so a duplicate name cannot be what raises the error: it is the
    // pixels() row beside the down() row in one container.
    EXPECT_THROW(build(&w2, {{"ok", ok, "", "", pixels(0, 0, 10, 10)}, {"ko", ok, "", "", down()}}), std::logic_error);
}

TEST(Layout, APictureButtonShowsTheStylesPictureAndItsRowsTip) {
    QWidget w;
    CommandButton* print = nullptr;
    // The result of build() can be dropped here, since the test reaches the button through the
    // pointer that pictureButton() was given.
    build(&w, {{"Cmdedt", pictureButton(print, QStyle::SP_FileDialogDetailedView), "", "", down(), {.tip = "Imprimer"}}});
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->objectName(), "Cmdedt");
    EXPECT_TRUE(print->text().isEmpty());
    EXPECT_EQ(print->toolTip(), "Imprimer");
    EXPECT_EQ(print->iconSize(), QSize(32, 32));
    ASSERT_FALSE(print->icon().isNull());
    // QIcon has no comparison of its own, so both icons are drawn at 32 pixels and their images
    // compared.
    EXPECT_EQ(print->icon().pixmap(32).toImage(),
              w.style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32).toImage());
}

TEST(Layout, APreviewFillsItsWindowEdgeToEdgeWithItsButtonsOverIt) {
    Form f;
    QWidget* page = nullptr;
    CommandButton* fin = nullptr;
    build(&f, {{"Visu", page, "", "", down()}, {"CmdFin", fin, "&Fin", "Visu", pixels(16, 16, 65, 33)}});
    // The fixed size gives the window an exact target: any margin left around the page would make
    // the form differ from 573 by 492 or move the page away from (0, 0).
    page->setFixedSize(573, 492);
    fillWindow(&f);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(573, 492));
    EXPECT_EQ(page->mapTo(&f, QPoint(0, 0)), QPoint(0, 0));
    // The button lies at (16, 16) in the page, and the page at (0, 0) in the form, so the two
    // positions agree. mapTo() adds up the offsets of the widgets in between, whatever their
    // number.
    EXPECT_EQ(fin->mapTo(&f, QPoint(0, 0)), QPoint(16, 16));
    // The scrolling area is no stop of the key order.
    EXPECT_EQ(f.findChild<QWidget*>("contentScroll")->focusPolicy(), Qt::NoFocus);
}

TEST(Layout, ABoxCanTakeAMaximumLengthWithoutTheWidthOfIt) {
    QWidget w;
    TextBox* code = nullptr;
    TextBox* name = nullptr;
    MemoBox* memo = nullptr;
    // .length limits the text and also reserves width for it, whereas .maxLength only limits the
    // text. Both boxes take 6 here, so the widths checked below differ only because of the option
    // used.
    build(&w, {{"code", code, "", "", down(0, Qt::AlignLeft), {.maxLength = 6, .enabled = false}},
               {"name", name, "", "", down(), {.length = 6}},
               {"memo", memo, "", "", down(), {.maxHeight = 44}}});
    EXPECT_EQ(code->maxLength(), 6);
    EXPECT_EQ(code->minimumWidth(), 0);
    EXPECT_GT(name->minimumWidth(), 0);
    EXPECT_FALSE(code->isEnabled());
    EXPECT_EQ(memo->maximumHeight(), 44);
    auto* box = static_cast<QBoxLayout*>(w.layout());
    // Alignment belongs to the layout's item, not to the widget, hence the lookup by index. The
    // cast to QBoxLayout relies on the rows being placed with down().
    EXPECT_EQ(box->itemAt(box->indexOf(code))->alignment(), Qt::AlignLeft);
}

TEST(Layout, MistakesInATableAreReportedWhenTheScreenIsBuilt) {
    QWidget w;
    Label* a = nullptr;
    Label* b = nullptr;
    EXPECT_THROW(build(&w, {{"a", a, "", "inconnu", down()}}), std::logic_error);
    // The rows have distinct pointers but the same name, which is refused because names are the
    // keys by which rows and Built find controls.
    EXPECT_THROW(build(&w, {{"a", a, "", "", down()}, {"a", b, "", "", down()}}), std::logic_error);
    QWidget w2;
    // down() needs a box layout and cell() a grid, and a container can have only one layout. The
    // next case mixes exact twips with an arranged row in the same way. Each uses a new widget so
    // that no layout from an earlier attempt plays a part.
    EXPECT_THROW(build(&w2, {{"a", a, "", "", down()}, {"b", b, "", "", cell(0, 0)}}), std::logic_error);
    QWidget w3;
    EXPECT_THROW(build(&w3, {{"a", a, "", "", twips(0, 0, 100, 100)}, {"b", b, "", "", down()}}), std::logic_error);
}

TEST(Layout, GroupsTakeNoRoomWhenEmptyAndOverlaysLieOverTheCard) {
    Form f;
    Frame* list = nullptr;
    Frame* card = nullptr;
    TextBox* code = nullptr;
    TextBox* hiddenCode = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* history = nullptr;
    // The table covers places that are not ordinary cells: a group that is only a layout, a
    // loose() box left out of any layout, a caption tied to a grid whose row comes after it, and a
    // history grid sharing cells with the rows before it.
    const Item items[] = {
        {"listRow", rowGroup(), "", "", down()},
        {"list", list, "Liste", "listRow", across()},
        {"card", card, "Fiche", "", down(1), {.stretchColumn = 1}},
        {"code", code, "", "card", cell(0, 0), {.length = 6, .readOnly = true}},
        {"hiddenCode", hiddenCode, "", "card", loose(), {.hidden = true}},
        {"gridCaption", gridCaption("grid"), "", "card", cell(1, 0, 1, 2)},
        {"grid", grid, "Les lignes", "card", cell(2, 0, 1, 2), {.headings = {"Code", "Nom"}}},
        {"history", history, "", "card", cell(0, 0, 3, 2), {.hidden = true}},
    };
    const Built b = build(&f, items);
    f.resize(600, 400);
    f.show();
    QApplication::processEvents();

    // A group hands its children to the container's widget.
    EXPECT_EQ(list->parentWidget(), f.contentArea());
    // The row group is a layout and not a widget, so no control can be found under its name, and
    // list gets the form's content area as its parent.
    EXPECT_EQ(b.find("listRow"), nullptr);
    const int cardTop = card->y();
    list->hide();
    QApplication::processEvents();
    // Emptied, the row takes no room: the card moves up by the list's height and the spacing.
    EXPECT_LT(card->y(), cardTop);
    // Equality with the top margin is stricter than the check before it: if the emptied row still
    // kept its spacing, the card would stop a few pixels lower.
    EXPECT_EQ(card->y(), f.contentArea()->layout()->contentsMargins().top());

    EXPECT_TRUE(code->isReadOnly());
    EXPECT_EQ(hiddenCode->parentWidget(), card);
    // indexOf() gives -1 for a widget the layout does not manage, so hiddenCode is the card's
    // child without taking a cell.
    EXPECT_EQ(card->layout()->indexOf(hiddenCode), -1);
    EXPECT_EQ(static_cast<QGridLayout*>(card->layout())->columnStretch(1), 1);
    EXPECT_EQ(grid->headingText(1), "Nom");

    auto* caption = b.get<Label>("gridCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption(), "Les lignes");
    // The caption follows the grid after the build as well: a new window title changes its text,
    // and hiding the grid hides it.
    grid->setWindowTitle("Les lignes du client 000001");
    EXPECT_EQ(caption->Caption(), "Les lignes du client 000001");
    grid->hide();
    EXPECT_TRUE(caption->isHidden());

    // Hidden, the overlay takes no room; shown, it lies over the whole card
    // (above the rows before it) and follows its size.
    EXPECT_EQ(history->parentWidget(), card);
    const QSize cardSize = card->size();
    history->show();
    QApplication::processEvents();
    EXPECT_EQ(card->size(), cardSize);
    // A rectangle united with one it contains stays the same, so this equality holds only if the
    // code box lies wholly inside the overlay.
    EXPECT_EQ(history->geometry(), code->geometry().united(history->geometry()));
    EXPECT_EQ(history->width(), card->contentsRect().width() - card->layout()->contentsMargins().left() -
                                    card->layout()->contentsMargins().right());
    // childAt() returns the topmost visible child at a point. Getting the overlay's viewport at
    // the centre of the code box shows that it is stacked above, not merely in the same place.
    EXPECT_EQ(card->childAt(code->geometry().center()), history->viewport());
    f.resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(history->width(), card->contentsRect().width() - card->layout()->contentsMargins().left() -
                                    card->layout()->contentsMargins().right());
}

TEST(Layout, UnevenMarginsRowSpacingSeveralStretchColumnsAndAGap) {
    QWidget w;
    Frame* card = nullptr;
    TextBox *from = nullptr, *to = nullptr, *town = nullptr, *note = nullptr;
    // QMargins takes left, top, right, bottom. Columns 0 and 2 are to share the spare width
    // equally while column 1 keeps its own, and the dates group spans all three with margins of
    // its own.
    const Item items[] = {
        {"card", card, "Fiche", "", down(), {.margins = QMargins(4, 2, 4, 0), .rowSpacing = 2, .stretchColumns = {0, 2}}},
        {"from", from, "", "card", cell(0, 0)},
        {"to", to, "", "card", cell(0, 2)},
        {"town", town, "", "card", cell(1, 0)},
        {"dates", rowGroup(), "", "card", cell(2, 0, 1, 3), {.margins = QMargins(4, 0, 4, 0)}},
        {"", label(), "du", "dates", across()},
        {"", gap(20), "", "dates", across()},
        {"note", note, "", "dates", across()},
    };
    build(&w, items);
    auto* grid = static_cast<QGridLayout*>(card->layout());
    EXPECT_EQ(grid->contentsMargins(), QMargins(4, 2, 4, 0));
    EXPECT_EQ(grid->verticalSpacing(), 2);
    EXPECT_NE(grid->horizontalSpacing(), 2);   // the columns keep the style's room
    EXPECT_EQ(grid->columnStretch(0), 1);
    EXPECT_EQ(grid->columnStretch(1), 0);
    EXPECT_EQ(grid->columnStretch(2), 1);
    // A group placed in a cell is a nested layout, so the grid's item answers layout() rather than
    // widget(). Its three entries are the label, the gap and the note box, which puts the gap at
    // index 1.
    auto* dates = static_cast<QBoxLayout*>(grid->itemAtPosition(2, 0)->layout());
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->contentsMargins(), QMargins(4, 0, 4, 0));
    ASSERT_EQ(dates->count(), 3);
    ASSERT_NE(dates->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(dates->itemAt(1)->sizeHint().width(), 20);
    // No expanding direction means the gap stays at 20 pixels when the row widens, unlike
    // stretch().
    EXPECT_EQ(dates->itemAt(1)->expandingDirections(), Qt::Orientations());

    // A gap belongs in a row or a column, not in a grid's cell.
    QWidget w2;
    Frame* f = nullptr;
    EXPECT_THROW(build(&w2, {{"f", f, "", "", down()}, {"", gap(20), "", "f", cell(0, 0)}}), std::logic_error);
}

namespace {

// A screen whose rows name their handlers, one of each kind.
class Guichet : public Form {
public:
    // The wiring argument only decides whether the handlers named in the rows are connected; the
    // controls are made either way. Rows that need no options pass {} to reach the handler field
    // after it.
    explicit Guichet(Wiring wiring = Wiring::Rows) {
        setObjectName("Guichet");
        const Item items[] = {
            {"Frame1", Frame1, "", "", down()},
            {"cmdok", cmdok, "&OK", "Frame1", across(), {}, click(&Guichet::cmdok_Click)},
            {"Option1(0)", Option1[0], "Oui", "Frame1", across(), {}, click(&Guichet::Option1_Click, 0)},
            {"Option1(1)", Option1[1], "Non", "Frame1", across(), {}, click(&Guichet::Option1_Click, 1)},
            {"txtref", txtref, "", "Frame1", across(), {.length = 13},
             {change(&Guichet::txtref_Change), keyPress(&Guichet::txtref_KeyPress), gotFocus(&Guichet::txtref_GotFocus),
              lostFocus(&Guichet::txtref_LostFocus), validate(&Guichet::txtref_Validate)}},
            {"DBGrid1", DBGrid1, "", "", down(), {},
             {dblClick(&Guichet::DBGrid1_DblClick), headClick(&Guichet::DBGrid1_HeadClick),
              cellChanged(&Guichet::DBGrid1_CellChanged)}},
            {"Dir1", Dir1, "", "", down(), {}, {click(&Guichet::Dir1_Click), activated(&Guichet::Dir1_Open)}},
            {"Image1", Image1, "Ruptures", "", down(), {}, {click(&Guichet::Image1_Click), dblClick(&Guichet::Image1_DblClick)}},
        };
        table = build(this, items, wiring);
    }
    // The call is recorded before the throw, so a test can tell a handler that failed from one
    // that never ran.
    void cmdok_Click() {
        calls << "cmdok_Click";
        if (fail) throw std::runtime_error("Disque plein");
    }
    void Option1_Click(int index) { calls << QStringLiteral("Option1_Click(%1)").arg(index); }
    void txtref_Change() { calls << "txtref_Change"; }
    // The key is passed by reference, so changing it changes what the box receives: 'a' is 97 and
    // becomes 65, 'A'. It records nothing, which is why the lists compared by the tests hold no
    // key presses.
    void txtref_KeyPress(int& key) {
        if (key >= 'a' && key <= 'z') key -= 32;
    }
    void txtref_GotFocus() { calls << "txtref_GotFocus"; }
    void txtref_LostFocus() { calls << "txtref_LostFocus"; }
    // Writing to the reference answers the control: true asks to refuse leaving the box. With
    // refuse at its default of false, the focus goes on and LostFocus follows.
    void txtref_Validate(bool& cancel) {
        calls << "txtref_Validate";
        cancel = refuse;
    }
    void DBGrid1_DblClick() { calls << "DBGrid1_DblClick"; }
    void DBGrid1_HeadClick(int col) { calls << QStringLiteral("DBGrid1_HeadClick(%1)").arg(col); }
    void DBGrid1_CellChanged(int row, int col) { calls << QStringLiteral("DBGrid1_CellChanged(%1,%2)").arg(row).arg(col); }
    // Reads the list's current item and not a row passed by the event, so a current row must be
    // set before this runs. Dir1_Open has the same need.
    void Dir1_Click() { calls << QStringLiteral("Dir1_Click(%1)").arg(Dir1->currentItem()->text()); }
    void Dir1_Open() { calls << QStringLiteral("Dir1_Open(%1)").arg(Dir1->currentItem()->text()); }
    void Image1_Click() { calls << "Image1_Click"; }
    void Image1_DblClick() { calls << "Image1_DblClick"; }
    void box_LostFocus(TextBox* box) { calls << QStringLiteral("box_LostFocus(%1)").arg(box->objectName()); }

    Frame* Frame1 = nullptr;
    CommandButton* cmdok = nullptr;
    std::array<OptionButton*, 2> Option1{};
    TextBox* txtref = nullptr;
    DataGrid* DBGrid1 = nullptr;
    QListWidget* Dir1 = nullptr;
    Label* Image1 = nullptr;
    QStringList calls;
    bool fail = false;
    bool refuse = false;
    Built table;
};

// A screen made on the counter's table, with handlers of its own on two rows.
class GuichetBis : public Guichet {
public:
    // Guichet's constructor has finished by the time this body runs, so the table exists and its
    // rows can be found by name. The base rows keep whatever wiring they were given, and these
    // handlers are added to it.
    explicit GuichetBis(Wiring wiring) : Guichet(wiring) {
        wireRows(table, {{"cmdok", click(&GuichetBis::cmdok_Click)}, {"Option1(1)", click(&GuichetBis::Option1_Click, 1)}},
                 this);
    }
    // Not virtual: it hides the base method without replacing it, so a row wired with
    // &Guichet::cmdok_Click still reaches the base one and both can run for one click.
    void cmdok_Click() { calls << "GuichetBis::cmdok_Click"; }
    void Option1_Click(int index) { calls << QStringLiteral("GuichetBis::Option1_Click(%1)").arg(index); }
};

// Delivers the focus event directly and at once, so tests do not depend on the window being
// active. sendEvent() does not take ownership, which lets the event live on the stack.
void sendFocus(QWidget* w, QEvent::Type type) {
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(Layout, RowsWireTheirControlsToTheScreensHandlers) {
    Guichet g;
    g.cmdok->click();
    g.Option1[1]->setValue(true);
    EXPECT_EQ(g.calls, QStringList({"cmdok_Click", "Option1_Click(1)"}));

    g.calls.clear();
    // Two letters typed give two Change calls, one per letter, while the key handler turns "ab"
    // into "AB" on the way in.
    g.txtref->typeText("ab");
    EXPECT_EQ(g.txtref->Text(), "AB");   // the key handler changed the keys typed
    EXPECT_EQ(g.calls, QStringList({"txtref_Change", "txtref_Change"}));

    g.calls.clear();
    sendFocus(g.txtref, QEvent::FocusIn);
    sendFocus(g.txtref, QEvent::FocusOut);
    // Validate comes before LostFocus, so a handler can refuse the departure before the box is
    // treated as left.
    EXPECT_EQ(g.calls, QStringList({"txtref_GotFocus", "txtref_Validate", "txtref_LostFocus"}));

    g.calls.clear();
    g.DBGrid1->setHeadings({"Code", "Nom"});
    g.DBGrid1->setRows({{"000001", "DUPONT"}});
    g.DBGrid1->setEditable(true);
    g.DBGrid1->doubleClickRow(0);
    g.DBGrid1->clickHeading(1);
    g.DBGrid1->model()->setData(g.DBGrid1->model()->index(0, 1), "DURAND");
    EXPECT_EQ(g.calls, QStringList({"DBGrid1_DblClick", "DBGrid1_HeadClick(1)", "DBGrid1_CellChanged(0,1)"}));

    // A list: a row clicked, then a row opened (double click or Enter).
    g.calls.clear();
    g.Dir1->addItems({"C:\\ZENDARO", ".."});
    // The current row is set first because emitting the signal by hand does not move it, and
    // Dir1_Click reads the current item.
    g.Dir1->setCurrentRow(1);
    emit g.Dir1->itemClicked(g.Dir1->item(1));
    g.Dir1->setCurrentRow(0);
    emit g.Dir1->itemActivated(g.Dir1->item(0));
    EXPECT_EQ(g.calls, QStringList({"Dir1_Click(..)", "Dir1_Open(C:\\ZENDARO)"}));

    // A label's double click comes after the Click of its second press.
    g.calls.clear();
    // A lone double-click event, with no press before it, must still raise both handlers in this
    // order.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.Image1, &dbl);
    EXPECT_EQ(g.calls, QStringList({"Image1_Click", "Image1_DblClick"}));
}

// One handler for several boxes hears which box was left.
TEST(Layout, AHandlerSharedByBoxesIsToldWhichBoxWasLeft) {
    Guichet g;
    TextBox* a = nullptr;
    TextBox* b = nullptr;
    // The holder widget is a child of g, which makes g its owner and also the screen on which the
    // handlers are called.
    build(new QWidget(&g), {{"txta", a, "", "", down(), {}, lostFocus(&Guichet::box_LostFocus)},
                            {"txtb", b, "", "", down(), {}, lostFocus(&Guichet::box_LostFocus)}});
    // Box b is left first, the reverse of the table's order, so the names recorded must come from
    // the event and not from the order of wiring.
    sendFocus(b, QEvent::FocusIn);
    sendFocus(b, QEvent::FocusOut);
    sendFocus(a, QEvent::FocusIn);
    sendFocus(a, QEvent::FocusOut);
    EXPECT_EQ(g.calls, QStringList({"box_LostFocus(txtb)", "box_LostFocus(txta)"}));
    // A date box is no text box: the handler cannot be told about it.
    MaskedDate* d = nullptr;
    EXPECT_THROW(build(new QWidget(&g), {{"mskdeb", d, "", "", down(), {}, lostFocus(&Guichet::box_LostFocus)}}),
                 std::logic_error);
}

// A screen made on another's table takes its controls without their handlers.
TEST(Layout, ATableBuiltWithoutWiringRaisesNoneOfItsHandlers) {
    Guichet g(Wiring::None);
    ASSERT_NE(g.cmdok, nullptr);
    EXPECT_EQ(g.cmdok->text(), "&OK");
    g.cmdok->click();
    g.Option1[1]->setValue(true);
    g.txtref->typeText("ab");
    EXPECT_EQ(g.txtref->Text(), "ab");   // no key handler either
    sendFocus(g.txtref, QEvent::FocusIn);
    sendFocus(g.txtref, QEvent::FocusOut);
    // The grid needs a row before one can be double-clicked; otherwise the empty call list would
    // prove nothing about the wiring.
    g.DBGrid1->setRows({{"000001"}});
    g.DBGrid1->doubleClickRow(0);
    g.DBGrid1->clickHeading(0);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.Image1, &dbl);
    EXPECT_TRUE(g.calls.isEmpty()) << g.calls.join(", ").toStdString();
}

// A derived screen adds handlers to rows of its base table, run after the
// rows' own, or gives them their only ones when the base wired none; a row
// the table does not have is refused when the screen is built.
TEST(Layout, ADerivedScreenWiresRowsOfItsBaseTable) {
    {
        GuichetBis g(Wiring::Rows);
        g.cmdok->click();
        g.Option1[1]->setValue(true);
        EXPECT_EQ(g.calls, QStringList({"cmdok_Click", "GuichetBis::cmdok_Click", "Option1_Click(1)",
                                        "GuichetBis::Option1_Click(1)"}));
    }
    {
        GuichetBis g(Wiring::None);
        g.cmdok->click();
        g.Option1[1]->setValue(true);
        // GuichetBis wires only "Option1(1)", and the base wired nothing, so choosing the first
        // option adds no entry to the list.
        g.Option1[0]->setValue(true);
        EXPECT_EQ(g.calls, QStringList({"GuichetBis::cmdok_Click", "GuichetBis::Option1_Click(1)"}));
    }
    Guichet g;
    EXPECT_THROW(wireRows(g.table, {{"cmdnone", click(&Guichet::cmdok_Click)}}, &g), std::logic_error);
}

TEST(Layout, AHandlerNamedInARowRunsUnderTheCentralCatch) {
    std::vector<QString> reported;
    // The reporter keeps a reference to the local vector, so it must be removed before the test
    // ends. That is done ahead of the assertions because a failing ASSERT returns from the test at
    // once.
    setErrorReporter([&reported](const std::exception& e) { reported.push_back(QString::fromUtf8(e.what())); });
    Guichet g;
    g.fail = true;
    // The exception must not come out of click(): it is caught around the handler and passed to
    // the reporter, once.
    g.cmdok->click();
    setErrorReporter({});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Disque plein");
}

TEST(Layout, AnEventTheControlHasNotIsATableMistake) {
    Guichet g;   // the screen the handlers belong to
    // Each table is built on a frame of its own inside the screen.
    auto on = [&g](std::initializer_list<Item> items) { build(new QWidget(&g), items); };
    Frame* f = nullptr;
    CommandButton* b = nullptr;
    TextBox* t = nullptr;
    // The accepted case comes first: the same kind of table with an event the button does have.
    // The refusals below then come from the event and not from the way the tables are built.
    EXPECT_NO_THROW(on({{"b", b, "", "", down(), {}, click(&Guichet::cmdok_Click)}}));
    // A frame has no Click; a button has no Change; a box has no HeadClick.
    EXPECT_THROW(on({{"f", f, "", "", down(), {}, click(&Guichet::cmdok_Click)}}), std::logic_error);
    EXPECT_THROW(on({{"b", b, "", "", down(), {}, change(&Guichet::txtref_Change)}}), std::logic_error);
    EXPECT_THROW(on({{"t", t, "", "", down(), {}, headClick(&Guichet::DBGrid1_HeadClick)}}), std::logic_error);
    // Only a list opens its rows.
    EXPECT_THROW(on({{"b", b, "", "", down(), {}, activated(&Guichet::cmdok_Click)}}), std::logic_error);
    // Spare room has no events.
    EXPECT_THROW(on({{"", stretch(), "", "", down(), {}, click(&Guichet::cmdok_Click)}}), std::logic_error);
    // A handler of another screen than the one built.
    QWidget other;
    // The widget is not inside any Guichet, so there is no object on which the handler could be
    // called, although the button does have a Click.
    EXPECT_THROW(build(&other, {{"b", b, "", "", down(), {}, click(&Guichet::cmdok_Click)}}), std::logic_error);
}
