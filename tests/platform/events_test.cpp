// The event rules every box shares, and the one catch of the event dispatch.
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMessageBox>
#include <QTimer>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace ui;

namespace {

struct Counts {
    int got = 0, lost = 0, validate = 0, change = 0;
};

template <class Box>
void watch(Box* b, Counts& c, bool* refuse = nullptr) {
    QObject::connect(b, &Box::GotFocus, b, [&c] { ++c.got; });
    QObject::connect(b, &Box::LostFocus, b, [&c] { ++c.lost; });
    QObject::connect(b, &Box::Validate, b, [&c, refuse](bool& cancel) {
        ++c.validate;
        if (refuse && *refuse) cancel = true;
    });
    QObject::connect(b, &Box::Change, b, [&c] { ++c.change; });
    QObject::connect(b, &Box::KeyPress, b, [](int& k) {
        if (k == '#') k = 0;                       // cancelled
        else if (k >= 'a' && k <= 'z') k -= 32;    // replaced by its capital
        else if (k == '.') k = '1';                // replaced (date boxes take figures)
    });
}

void focusIn(QWidget* w, Qt::FocusReason r) {
    QFocusEvent e(QEvent::FocusIn, r);
    QApplication::sendEvent(w, &e);
}
void focusOut(QWidget* w, Qt::FocusReason r) {
    QFocusEvent e(QEvent::FocusOut, r);
    QApplication::sendEvent(w, &e);
}

class Saisie : public Form {
public:
    Saisie() {
        setObjectName("Saisie");
        auto* l = new QVBoxLayout(this);
        Text1 = new TextBox(this, "Text1");
        Date1 = new MaskedDate(this, "Date1");
        Combo1 = new ComboBox(this, "Combo1");
        Text2 = new TextBox(this, "Text2");
        for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Date1), static_cast<QWidget*>(Combo1),
                           static_cast<QWidget*>(Text2)})
            l->addWidget(w);
        Combo1->addItems({"UN", "DEUX"});
        watch(Text1, c1, &refuse);
        watch(Date1, cd);
        watch(Combo1, cc);
        watch(Text2, c2);
    }
    TextBox* Text1;
    MaskedDate* Date1;
    ComboBox* Combo1;
    TextBox* Text2;
    Counts c1, cd, cc, c2;
    bool refuse = false;
};

struct EventRules : ::testing::Test {
    void SetUp() override {
        resetRecording();
        setResponder([](const ShownMessage&) { return int(vbOK); });
        setErrorReporter({});
    }
    void TearDown() override { setResponder({}); }
};

} // namespace

TEST_F(EventRules, GotFocusSelectsTheWholeTextInEveryBox) {
    Saisie f;
    f.Text1->setText("DUPONT");
    f.Date1->setText("01/02/2024");
    f.Combo1->setText("TROIS");
    focusIn(f.Text1, Qt::TabFocusReason);
    EXPECT_EQ(f.Text1->selectedText(), "DUPONT");
    focusOut(f.Text1, Qt::TabFocusReason);
    focusIn(f.Date1, Qt::TabFocusReason);
    EXPECT_EQ(f.Date1->selectedText(), "01/02/2024");
    focusOut(f.Date1, Qt::TabFocusReason);
    focusIn(f.Combo1, Qt::TabFocusReason);
    EXPECT_EQ(f.Combo1->lineEdit()->selectedText(), "TROIS");
    focusOut(f.Combo1, Qt::TabFocusReason);
    EXPECT_EQ(f.c1.got, 1);
    EXPECT_EQ(f.cd.got, 1);
    EXPECT_EQ(f.cc.got, 1);
}

TEST_F(EventRules, LeavingForAnotherControlRaisesValidateThenLostFocusThenGotFocus) {
    Saisie f;
    focusIn(f.Text1, Qt::MouseFocusReason);
    focusOut(f.Text1, Qt::TabFocusReason);
    focusIn(f.Text2, Qt::TabFocusReason);
    EXPECT_EQ(f.c1.validate, 1);
    EXPECT_EQ(f.c1.lost, 1);
    EXPECT_EQ(f.c2.got, 1);
}

TEST_F(EventRules, ItsOwnListAMessageBoxOrAnotherWindowRaiseNoFocusPair) {
    Saisie f;
    focusIn(f.Combo1, Qt::MouseFocusReason);
    for (Qt::FocusReason r : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        focusOut(f.Combo1, r);
        focusIn(f.Combo1, r);
    }
    EXPECT_EQ(f.cc.got, 1);
    EXPECT_EQ(f.cc.lost, 0);
    EXPECT_EQ(f.cc.validate, 0);
    // Away to another window, then straight to another control of the screen:
    // the first one leaves then.
    focusOut(f.Combo1, Qt::ActiveWindowFocusReason);
    focusIn(f.Text2, Qt::MouseFocusReason);
    EXPECT_EQ(f.cc.lost, 1);
    EXPECT_EQ(f.c2.got, 1);
}

TEST_F(EventRules, ValidateKeepsTheFocusWithoutAFocusPair) {
    Saisie f;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.Text1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    const int got = f.c1.got;
    f.refuse = true;
    f.Text2->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.c1.validate, 1);
    EXPECT_EQ(f.c1.lost, 0);
    EXPECT_EQ(f.c2.got, 0);
    EXPECT_EQ(f.c1.got, got);
    if (QApplication::focusWidget()) { EXPECT_EQ(QApplication::focusWidget(), f.Text1); }
    f.refuse = false;
    f.Text2->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.c1.lost, 1);
    EXPECT_EQ(f.c2.got, 1);
}

TEST_F(EventRules, AReplacedOrCancelledKeyIsHonouredInEveryBox) {
    Saisie f;
    f.Text1->typeText("ab#c");
    EXPECT_EQ(f.Text1->Text(), "ABC");
    f.Combo1->setText("");
    for (char ch : std::string("ab#c")) f.Combo1->pressKey(ch);
    EXPECT_EQ(f.Combo1->Text(), "ABC");
    f.Date1->setCursorPosition(0);
    for (char ch : std::string("..#0")) f.Date1->pressKey(ch);
    EXPECT_TRUE(f.Date1->Text().startsWith("11/0")) << f.Date1->Text().toStdString();
}

TEST_F(EventRules, ChangeOnlyWhenTheTextChanges) {
    Saisie f;
    f.Text1->setText("A");
    f.Text1->setText("A");
    f.Date1->setText("01/01/2024");
    f.Date1->setText("01/01/2024");
    EXPECT_EQ(f.c1.change, 1);
    EXPECT_EQ(f.cd.change, 1);
}

TEST_F(EventRules, EnterActsAsTabOrPressesTheDefaultButtonFromEveryBox) {
    Saisie f;
    int ok = 0;
    auto* b = new CommandButton("OK", &f, "Btok");
    QObject::connect(b, &CommandButton::Click, &f, [&] { ++ok; });
    f.setDefaultButton(b);
    f.show();
    QApplication::processEvents();
    f.Text1->pressKey(13);
    f.Date1->pressKey(13);
    f.Combo1->pressKey(13);
    EXPECT_EQ(ok, 3);
    f.setDefaultButton(nullptr);
    f.setEnterAsTab(true);
    f.activateWindow();
    f.Text1->setFocus();
    QApplication::processEvents();
    f.Text1->pressKey(13);
    QApplication::processEvents();
    if (QApplication::focusWidget()) { EXPECT_NE(QApplication::focusWidget(), f.Text1); }
}

TEST_F(EventRules, AnAccessKeyLeavesTheBoxBeforeTheButtonIsPressed) {
    Saisie f;
    auto* b = new CommandButton("&Valider", &f, "cmdValide");
    f.layout()->addWidget(b);
    int clicks = 0, lostBeforeClick = -1;
    QObject::connect(b, &CommandButton::Click, &f, [&] {
        ++clicks;
        lostBeforeClick = f.c1.lost;
    });
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.Text1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != f.Text1) GTEST_SKIP() << "no focus on this platform";
    auto accessKey = [&] {
        QShortcutEvent e(b->shortcut(), 0);
        QApplication::sendEvent(b, &e);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // Refused by the box: no click, the box keeps the focus.
    f.refuse = true;
    accessKey();
    EXPECT_EQ(f.c1.validate, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.Text1);
    // Taken: Validate and LostFocus, then the click.
    f.refuse = false;
    accessKey();
    EXPECT_EQ(f.c1.validate, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lostBeforeClick, 1);
    // From the button itself (or with no box left): a plain click.
    accessKey();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.c1.lost, 1);
    // An option reached by its key leaves the box first too.
    auto* o = new OptionButton("&Code", &f, "Option1");
    f.layout()->addWidget(o);
    int lostBeforeOption = -1;
    QObject::connect(o, &OptionButton::Click, &f, [&] { lostBeforeOption = f.c1.lost; });
    QApplication::processEvents();
    f.Text1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QShortcutEvent e(o->shortcut(), 0);
    QApplication::sendEvent(o, &e);
    QApplication::processEvents();
    EXPECT_TRUE(o->value());
    EXPECT_EQ(lostBeforeOption, 2);
}

// An error thrown inside a signal unwinds through Qt's own frames, which free
// nothing on the way: a few bytes of their arguments stay allocated. The leak
// checker of the sanitized build is told to ignore what this test allocates
// (weak: the plain build has no checker).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
namespace {
struct LeaksIgnored {
    LeaksIgnored() { if (__lsan_disable) __lsan_disable(); }
    ~LeaksIgnored() { if (__lsan_enable) __lsan_enable(); }
};
} // namespace

TEST_F(EventRules, AnErrorEscapingAHandlerIsReportedOnceAndTheProgramGoesOn) {
    const LeaksIgnored unwoundThroughQt;
    QString reported;
    int reports = 0;
    setErrorReporter([&](const std::exception& e) {
        ++reports;
        reported = QString::fromUtf8(e.what());
    });
    Saisie f;
    auto* b = new CommandButton("Go", &f, "cmdgo");
    bool innerSeen = false;
    QObject::connect(f.Text2, &TextBox::Change, &f, [] { throw std::runtime_error("Change en erreur"); });
    QObject::connect(b, &CommandButton::Click, &f, [&] {
        // A handler still sees the errors of what it calls and may handle them.
        try {
            f.Text2->setText("X");
        } catch (const std::runtime_error&) {
            innerSeen = true;
        }
        throw std::runtime_error("Fichier introuvable");
    });
    EXPECT_NO_THROW(b->click());
    EXPECT_TRUE(innerSeen);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, "Fichier introuvable");

    // Events delivered by the application are covered too.
    struct Thrower : QObject {
        bool event(QEvent*) override { throw std::runtime_error("Evénement en erreur"); }
    } t;
    QEvent ev(QEvent::User);
    if (dynamic_cast<Application*>(qApp)) {
        EXPECT_NO_THROW(QApplication::sendEvent(&t, &ev));
        EXPECT_EQ(reported, "Evénement en erreur");
    }
    // Without a report of its own, a French message box.
    setErrorReporter({});
    resetRecording();
    b->click();
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].prompt.contains("Fichier introuvable"));
}

// A box whose LostFocus refuses what was typed, says so in a real message box
// and takes the focus back: its next leaving is checked again.
TEST_F(EventRules, ABoxRefusedWithAMessageIsCheckedAgainWhenLeftOnceMore) {
    Saisie f;
    int told = 0;
    QObject::connect(f.Text1, &TextBox::LostFocus, &f, [&] {
        if (f.Text1->Text() == "7") return;
        ++told;
        MsgBox("La quantité n'est pas un nombre.");
        f.Text1->setFocus();
    });
    setResponder({});   // the message box itself, closed as a user would
    const auto closeTheBox = [] {
        QTimer::singleShot(50, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
    };
    f.show();
    f.activateWindow();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    f.Text1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    const auto tabFrom = [](QWidget* w) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    for (const char* typed : {"7x", "abc"}) {
        SCOPED_TRACE(typed);
        f.Text1->setText(typed);
        closeTheBox();
        tabFrom(f.Text1);
        EXPECT_EQ(QApplication::activeWindow(), &f);
        EXPECT_EQ(QApplication::focusWidget(), f.Text1);
    }
    EXPECT_EQ(told, 2);   // "abc" was refused too, not let through
    // Put right, the box is left for the next one with its focus pair.
    f.Text1->setText("7");
    tabFrom(f.Text1);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(f.c1.lost, 3);
    EXPECT_EQ(QApplication::focusWidget(), f.Date1);
}
