#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

namespace {
class Ecran : public Form {
    Q_OBJECT
public:
    Ecran() {
        Text1 = new TextBox(this, "Text1");
        Opt1 = new OptionButton("Un", this, "Opt1");
        Opt2 = new OptionButton("Deux", this, "Opt2");
        Check1 = new CheckBox("Coche", this, "Check1");
        Btok = new CommandButton("OK", this, "Btok");
        connect(Text1, &TextBox::Change, this, [this] { ++changes; });
        connect(Text1, &TextBox::KeyPress, this, [this](int& k) {
            if (k == '#') k = 0;                 // swallowed
            else if (k >= 'a' && k <= 'z') k -= 32;   // upper case
        });
        connect(Opt2, &OptionButton::Click, this, [this] { ++optClicks; });
        connect(Check1, &CheckBox::Click, this, [this] { ++checkClicks; });
        connect(Btok, &CommandButton::Click, this, [this] { ++okClicks; });
    }
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& cancel) override { cancel = refuse; }
    TextBox* Text1;
    OptionButton *Opt1, *Opt2;
    CheckBox* Check1;
    CommandButton* Btok;
    int changes = 0, optClicks = 0, checkClicks = 0, okClicks = 0, loads = 0;
    bool refuse = false;
};
} // namespace

TEST(Ui, ControlsKeepTheOldEventRules) {
    Ecran e;
    e.Text1->setText("ABC");
    e.Text1->setText("ABC");                    // same text: no Change
    EXPECT_EQ(e.changes, 1);
    e.Text1->setText("");
    e.Text1->typeText("ab#c");
    EXPECT_EQ(e.Text1->Text(), "ABC");
    e.Opt2->setValue(true);                    // from code: Click
    e.Opt2->setValue(true);                    // already selected: no second Click
    EXPECT_EQ(e.optClicks, 1);
    EXPECT_FALSE(e.Opt1->value());
    e.Opt2->click();                           // clicked again: stays selected, no Click
    EXPECT_TRUE(e.Opt2->value());
    EXPECT_EQ(e.optClicks, 1);
    e.Opt1->click();
    e.Opt2->click();                           // chosen again after another: Click
    EXPECT_EQ(e.optClicks, 2);
    e.Check1->setValue(1);
    e.Check1->setValue(1);
    EXPECT_EQ(e.checkClicks, 1);
    e.setDefaultButton(e.Btok);
    e.show();
    e.Text1->pressKey(13);                     // Enter presses the default button
    EXPECT_EQ(e.okClicks, 1);
    e.hide();
}

// Enter on a focused command button presses that button, on a screen with a
// default button or with Enter as Tab alike; elsewhere Enter keeps its role.
TEST(Ui, EnterPressesTheFocusedButton) {
    Ecran e;
    auto* other = new CommandButton("Annuler", &e, "cmdAnnule");
    int otherClicks = 0;
    QObject::connect(other, &CommandButton::Click, [&] { ++otherClicks; });
    const auto key = [](QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false) {
        QKeyEvent press(QEvent::KeyPress, k, m, QString(), repeat);
        QApplication::sendEvent(w, &press);
    };
    e.show();
    for (bool enterAsTab : {false, true}) {
        SCOPED_TRACE(enterAsTab);
        e.okClicks = otherClicks = 0;
        e.setDefaultButton(enterAsTab ? nullptr : e.Btok);
        e.setEnterAsTab(enterAsTab);
        other->setFocus();
        key(other, Qt::Key_Return);
        EXPECT_EQ(otherClicks, 1);
        EXPECT_EQ(e.okClicks, 0);   // not the default button
        key(other, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(otherClicks, 2);
        key(other, Qt::Key_Return, Qt::NoModifier, true);   // a held key presses once
        EXPECT_EQ(otherClicks, 2);
        key(e.Btok, Qt::Key_Return);
        EXPECT_EQ(e.okClicks, 1);
        key(other, Qt::Key_Space);   // Space still presses it on release
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(other, &release);
        EXPECT_EQ(otherClicks, 3);
    }
    // In a text box Enter still goes to the screen's default button.
    e.setEnterAsTab(false);
    e.setDefaultButton(e.Btok);
    e.okClicks = 0;
    e.Text1->pressKey(13);
    EXPECT_EQ(e.okClicks, 1);
    EXPECT_EQ(otherClicks, 3);
    e.hide();
}

TEST(Ui, MaskedDateShowsItsBlanks) {
    MaskedDate d(nullptr, "MskDate");
    EXPECT_EQ(d.Text(), "__/__/____");
    EXPECT_TRUE(d.isEmpty());
    int changes = 0;
    QObject::connect(&d, &MaskedDate::Change, [&] { ++changes; });
    d.setText("16/12/2026");
    EXPECT_EQ(d.Text(), "16/12/2026");
    d.setText("16/12/2026");
    EXPECT_EQ(changes, 1);
    d.setText("");
    EXPECT_TRUE(d.isEmpty());
}

namespace {
void sendFocus(QWidget* w, QEvent::Type type) {
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(Ui, MaskedDateShowsItsDisplayFormatOnceLeft) {
    struct Case {
        const char* mask;
        const char* format;
        const char* typed;    // what the user typed (or code set)
        const char* read;     // Text() afterwards, with or without the focus
        const char* shown;    // what the box shows once left
    } cases[] = {
        {"##/##/####", "dd-mmm-yyyy", "15/01/2024", "15/01/2024", "15-janv.-2024"},
        {"##/##/####", "dd-mmm-yyyy", "29/02/2024", "29/02/2024", "29-févr.-2024"},
        {"##/##/####", "dd-mmm-yyyy", "01/08/2026", "01/08/2026", "01-août-2026"},
        {"##/##/####", "dd-mmm-yyyy", "31/12/2023", "31/12/2023", "31-déc.-2023"},
        {"##/##/####", "dd-mmm-yyyy", "", "__/__/____", "__/__/____"},            // empty: its blanks
        {"##/##/####", "dd-mmm-yyyy", "31/02/2024", "31/02/2024", "31/02/2024"},  // impossible: as typed
        {"##/##/####", "dd-mmm-yyyy", "29/02/2023", "29/02/2023", "29/02/2023"},
        {"##/##/####", "dd-mmm-yyyy", "12/05", "12/05/____", "12/05/____"},        // partial: as typed
        {"##/##/####", "dd-mmm-yyyy", "99/99/9999", "99/99/9999", "99/99/9999"},
        {"##/##/####", "", "15/01/2024", "15/01/2024", "15/01/2024"},             // no format: as typed
        {"##/####", "mmm-yyyy", "01/2026", "01/2026", "janv.-2026"},
        {"##/####", "mmm-yyyy", "05/2025", "05/2025", "mai-2025"},
        {"##/####", "mmm-yyyy", "12/2025", "12/2025", "déc.-2025"},
        {"##/####", "mmm-yyyy", "", "__/____", "__/____"},
        {"##/####", "mmm-yyyy", "13/2026", "13/2026", "13/2026"},
        {"##/####", "mmm-yyyy", "00/2026", "00/2026", "00/2026"},
        {"##/####", "mmm-yyyy", "04/20", "04/20__", "04/20__"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.format + " " + c.typed);
        MaskedDate d(nullptr, "Mskdat");
        d.setMask(c.mask);
        d.setFormat(c.format);
        int changes = 0;
        QObject::connect(&d, &MaskedDate::Change, [&] { ++changes; });
        sendFocus(&d, QEvent::FocusIn);
        d.setText(c.typed);
        sendFocus(&d, QEvent::FocusOut);
        EXPECT_EQ(d.displayText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(d.Text(), c.read);
        EXPECT_EQ(d.isEmpty(), QString(c.typed).isEmpty());
        // Back in the box: edited as typed, and nothing changed.
        sendFocus(&d, QEvent::FocusIn);
        EXPECT_EQ(d.displayText(), c.read);
        EXPECT_EQ(d.Text(), c.read);
        sendFocus(&d, QEvent::FocusOut);
        EXPECT_EQ(changes, QString(c.typed).isEmpty() ? 0 : 1);
    }
}

TEST(Ui, MaskedDateSetFromCodeShowsItsFormatAndKeepsItsBlanks) {
    MaskedDate d(nullptr, "Mskdatfac");
    d.setFormat("dd-mmm-yyyy");
    EXPECT_EQ(d.Text(), "__/__/____");
    d.setText("17/12/2026");                    // set while not edited: shown formatted
    EXPECT_EQ(d.displayText(), "17-déc.-2026");
    EXPECT_EQ(d.Text(), "17/12/2026");
    d.setText("");
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(d.displayText(), "__/__/____");
    MaskedDate m(nullptr, "Mskdat");
    m.setMask("##/####");
    EXPECT_EQ(m.Text(), "__/____");
    EXPECT_TRUE(m.isEmpty());
}

TEST(Ui, FormsAreSingleInstancesLoadedOnce) {
    forms::registerFactory("Ecran", [] { return static_cast<Form*>(new Ecran); });
    Form* a = forms::show("Ecran");
    Form* b = forms::show("ecran");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(static_cast<Ecran*>(a)->loads, 1);
    EXPECT_EQ(forms::find("Ecran"), a);
    static_cast<Ecran*>(a)->refuse = true;
    EXPECT_FALSE(forms::unload(a));            // the screen refused
    EXPECT_TRUE(forms::isLoaded("Ecran"));
    static_cast<Ecran*>(a)->refuse = false;
    EXPECT_TRUE(forms::unload("Ecran"));
    EXPECT_FALSE(forms::isLoaded("Ecran"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Ecran& c = forms::load<Ecran>();
    EXPECT_EQ(c.loads, 1);
    forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(forms::show("Inconnu"), nullptr);
}

// Escape closes a screen that has no entry frame open, but never the main
// window, whose closing ends the program.
TEST(Ui, EscapeClosesAScreenButNotTheMainWindow) {
    const auto escape = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    Ecran& menu = forms::load<Ecran>();
    setMainWindow(&menu);
    escape(menu.Text1);
    EXPECT_TRUE(forms::isLoaded("Ecran"));
    setMainWindow(nullptr);
    escape(menu.Text1);
    EXPECT_FALSE(forms::isLoaded("Ecran"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Ui, MessageBoxesAreAnsweredAndRecorded) {
    resetRecording();
    setResponder([](const ShownMessage& m) { return m.buttons() == vbYesNo ? int(vbNo) : int(vbOK); });
    EXPECT_EQ(MsgBox("Supprimer ?", vbYesNo + vbQuestion, "Attention"), vbNo);
    EXPECT_EQ(MsgBox("Fait"), vbOK);
    ASSERT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(shownMessages()[0].icon(), int(vbQuestion));
    EXPECT_EQ(shownMessages()[0].title, "Attention");
    setResponder({});
    resetRecording();
}

TEST(Ui, RealMessageBoxButtonsReadInFrench) {
    // A real box, closed by a timer: its buttons carry the French texts.
    QStringList texts;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            for (QAbstractButton* b : box->buttons()) texts << b->text().remove('&');
            box->button(QMessageBox::No)->click();
        }
    });
    EXPECT_EQ(MsgBox("Question ?", vbYesNo + vbQuestion), vbNo);
    EXPECT_TRUE(texts.contains("Oui")) << texts.join(",").toStdString();
    EXPECT_TRUE(texts.contains("Non"));
    resetRecording();
}

TEST(Ui, PointerAndEndOfProgram) {
    setMousePointer(vbHourglass);
    EXPECT_EQ(mousePointer(), int(vbHourglass));
    setMousePointer(vbDefault);
    EXPECT_EQ(mousePointer(), int(vbDefault));
    bool ended = false;
    setEndHandler([&] { ended = true; });
    resetEnd();
    EndProgram();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(endRequested());
    resetEnd();
    setEndHandler({});
}

#include "ui_test.moc"

TEST(TextBoxInput, ControlCharactersTypedOrPastedAreRemoved) {
    TextBox box(nullptr, "Txtnom");
    box.setText("AB");
    box.setCursorPosition(2);
    box.insert(QString("C\tD") + QChar(0x07) + "E");   // as a paste does
    EXPECT_EQ(box.Text(), "ABC DE");
    box.setText(QString("code\tkept"));   // what the program sets is left alone
    EXPECT_EQ(box.Text(), "code\tkept");
}

TEST(TextBoxInput, WhatIsTypedIsKeptWithinTheFieldAndWithoutControlCharacters) {
    struct Case {
        const char* what;
        int length;           // the field's size, 0 for none
        QString typed, kept;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        {"quotes, semicolons, accents, apostrophes", 0, QString::fromUtf8("L'Été \"B\";C; ç à œ €"),
         QString::fromUtf8("L'Été \"B\";C; ç à œ €")},
        {"cut to the field", 5, "ABCDEFG", "ABCDE"},
        {"an emoji is not cut in two", 2, "A" + emoji, "A"},
        {"an emoji that fits", 3, "A" + emoji, "A" + emoji},
        {"escape, bell, form feed, C1 dropped", 0, QString("A") + QChar(0x1B) + "B" + QChar(0x07) + QChar(0x0C) + QChar(0x85) + "C",
         "ABC"},
        {"a line break pasted becomes one space", 0, "A\r\nB", "A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox box(nullptr, "Txtlib");
        if (c.length > 0) box.setMaxLength(c.length);
        box.insert(c.typed);
        EXPECT_EQ(box.Text(), c.kept);
    }
}

// A character the box has no room for is refused whole, however it comes:
// the box keeps what it held, never half of it (an emoji is one character of
// two UTF-16 units). A character refused where the box had room for half of
// it (a one-letter box) is told in a message that shows it; the cut end of a
// longer paste and what a full box does not take are not.
TEST(TextBoxInput, ACharacterWithoutRoomIsRefusedWholeAndTheBoxKeepsItsText) {
    const QString beer = QString::fromUtf8("\xF0\x9F\x8D\xBA");
    const QString toldBeer = QString::fromUtf8("Le caractère « \xF0\x9F\x8D\xBA » ne peut pas être saisi ici : il occupe "
                                               "deux places et la zone n'en a plus qu'une.");
    enum How { Paste, Key, PasteKey, InputMethod };
    struct Case {
        const char* what;
        int length;
        QString held;   // selected before the edit (all of it), or held with the cursor at its end
        bool selected;
        QString typed;
        How how;
        QString kept;
        QString told;   // the message shown, "" for none
    };
    const Case cases[] = {
        {"pasted over the code of a one-letter box", 1, "2", true, beer, Paste, "2", toldBeer},
        {"typed over the code of a one-letter box", 1, "2", true, beer, Key, "2", toldBeer},
        {"pasted with the keyboard in a one-letter box", 1, "2", true, beer, PasteKey, "2", toldBeer},
        {"from an input method in a one-letter box", 1, "", true, beer, InputMethod, "", toldBeer},
        {"pasted in an empty one-letter box", 1, "", true, beer, Paste, "", toldBeer},
        {"typed at the last place of a longer box", 4, "ABC", false, beer, Key, "ABC", toldBeer},
        {"a letter still replaces the code", 1, "2", true, "5", Key, "5", ""},
        {"a box with room for it keeps it", 2, "2", true, beer, Key, beer, ""},
        {"a full box takes nothing, without a word", 3, "ABC", false, beer, Key, "ABC", ""},
        {"the part of a paste that fits, without the cut character", 3, "", true, "AB" + beer, Paste, "AB", ""},
        {"control characters alone pasted over a text", 10, "ABC", true, QString(QChar(0x07)) + QChar(0x1B), Paste, "ABC", ""},
        {"halves of characters in a paste", 10, "", true, QString("A") + QChar(0xD83D) + "B" + QChar(0xDF7A) + "C", Paste,
         "ABC", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setResponder([](const ShownMessage&) { return int(vbOK); });
        resetRecording();
        TextBox box(nullptr, "txtdrt");
        box.setMaxLength(c.length);
        box.setText(c.held);
        if (c.selected) box.selectAll();
        else box.setCursorPosition(int(c.held.size()));
        switch (c.how) {
        case Key: {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
            QCoreApplication::sendEvent(&box, &key);
            break;
        }
        case PasteKey: {
            QGuiApplication::clipboard()->setText(c.typed);
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QCoreApplication::sendEvent(&box, &paste);
            break;
        }
        case InputMethod: {
            QInputMethodEvent im;
            im.setCommitString(c.typed);
            QCoreApplication::sendEvent(&box, &im);
            break;
        }
        case Paste: box.insert(c.typed); break;
        }
        EXPECT_EQ(box.Text(), c.kept);
        QStringList shown;
        for (const ShownMessage& m : shownMessages()) shown << m.prompt;
        EXPECT_EQ(shown.join(" | ").toStdString(), c.told.toStdString());
        setResponder({});
    }
}

// A box that only shows its figure takes nothing the user types or pastes;
// the program still sets it.
TEST(TextBoxInput, AReadOnlyBoxTakesNoTypingNorPaste) {
    TextBox box(nullptr, "txtprie");
    box.setReadOnly(true);
    box.setText("12,5000");
    box.selectAll();
    box.insert("107,24");
    EXPECT_EQ(box.Text(), "12,5000");
    box.typeText("9");
    EXPECT_EQ(box.Text(), "12,5000");
    QGuiApplication::clipboard()->setText("212,19");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(&box, &paste);
    box.paste();
    EXPECT_EQ(box.Text(), "12,5000");
    box.setText("0,7500");
    EXPECT_EQ(box.Text(), "0,7500");
}

// A paste is cleaned before the box's length cuts it: a three-letter box
// keeps three letters of "A^AB^GC^[D", from the keyboard's paste as from
// any other.
TEST(TextBoxInput, APasteKeepsAsManyOfItsCharactersAsTheBoxHasRoomFor) {
    const QString typed = QString("A") + QChar(0x01) + "B" + QChar(0x07) + "C" + QChar(0x1B) + "D";
    QGuiApplication::clipboard()->setText(typed);
    TextBox keyboard(nullptr, "Txtcdf");
    keyboard.setMaxLength(3);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(&keyboard, &paste);
    EXPECT_EQ(keyboard.Text(), "ABC");
    TextBox other(nullptr, "Txtcdf");
    other.setMaxLength(3);
    other.insert(typed);
    EXPECT_EQ(other.Text(), "ABC");
}

// The edit field of a combo box is a one-line box like the others, also when
// the box is made editable after it was built.
TEST(ComboBoxInput, TheEditFieldDropsControlCharactersAndHalvesOfCharacters) {
    ComboBox editable(nullptr, "Combo1");
    ComboBox later(nullptr, "Combo10", false);
    later.setEditable(true);
    for (ComboBox* box : {&editable, &later}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_NE(box->lineEdit(), nullptr);
        box->lineEdit()->insert(QString("A") + QChar(0x01) + "B" + QChar(0x07) + "C" + QChar(0x1B) + "D" + QChar(0xD83D));
        EXPECT_EQ(box->Text(), "ABCD");
        box->setText(QString("code") + QChar(0x07));   // what the program sets is left alone
        EXPECT_EQ(box->Text(), QString("code") + QChar(0x07));
    }
}

TEST(MemoBoxInput, LinesAreKeptOtherControlCharactersAreRemoved) {
    MemoBox memo(nullptr, "txtmemo");
    int changes = 0;
    QObject::connect(&memo, &MemoBox::Change, [&] { ++changes; });
    memo.insertPlainText(QString::fromUtf8("L'été;\"x\"\n") + QChar(0x07) + "ligne\t2" + QChar(0x1B));
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.Text(), QString::fromUtf8("L'été;\"x\"\nligne\t2"));
    EXPECT_GE(changes, 1);
    memo.setText(QString("code") + QChar(0x07));   // what the program sets is left alone
    EXPECT_EQ(memo.Text(), QString("code") + QChar(0x07));
}

// Tab in a memo goes on to the next box (and Shift+Tab back), as from every
// other box of a card: the keyboard never stays caught in the memo. Ctrl+Tab
// puts a tab in the text.
TEST(MemoBoxInput, TabGoesOnToTheNextBoxCtrlTabTypesATab) {
    Form w;
    TextBox before(&w, "Text1");
    MemoBox memo(&w, "txtmemo");
    TextBox after(&w, "Text2");
    before.setGeometry(10, 10, 80, 20);
    memo.setGeometry(10, 40, 80, 60);
    after.setGeometry(10, 110, 80, 20);
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    auto press = [](QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods) {
        // the text the keyboard gives with the key, which a text box would type
        QKeyEvent e(QEvent::KeyPress, key, mods, QStringLiteral("\t"));
        QApplication::sendEvent(to, &e);
        QCoreApplication::processEvents();
    };
    memo.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &memo);
    memo.insertPlainText("bon client");
    press(&memo, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), &after);
    EXPECT_EQ(memo.Text(), "bon client");
    memo.setFocus();
    QCoreApplication::processEvents();
    press(&memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &before);
    memo.setFocus();
    QCoreApplication::processEvents();
    press(&memo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), &memo);
    EXPECT_EQ(memo.Text(), "bon client\t");
}

// Options of a frame nested in the same window do not let a click take the
// selection off a selected option (Qt looks for the group's other options
// among all the parent's descendants).
TEST(Ui, ASelectedOptionStaysSelectedBesideTheOptionsOfANestedFrame) {
    QWidget w;
    OptionButton a("A", &w, "a"), b("B", &w, "b");
    Frame inner("", &w, "inner");
    OptionButton c("C", &inner, "c"), d("D", &inner, "d");
    d.setValue(true);
    b.setValue(true);
    int clicks = 0;
    QObject::connect(&b, &OptionButton::Click, [&] { ++clicks; });
    b.click();
    b.click();
    EXPECT_TRUE(b.value());
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(d.value());
    EXPECT_EQ(clicks, 0);
}

// Each frame's options are a choice of their own: selecting an option never
// takes the selection off an option of another frame, nested or around it,
// even a frame's lone option (a setting beside the choice).
TEST(Ui, OptionsOfNestedFramesAreChoicesOfTheirOwn) {
    QWidget w;
    OptionButton a("A", &w, "a"), b("B", &w, "b");
    Frame inner("", &w, "inner");
    OptionButton lone("L", &inner, "lone");
    Frame deeper("", &inner, "deeper");
    OptionButton c("C", &deeper, "c"), d("D", &deeper, "d");
    lone.setValue(true);
    c.setValue(true);
    a.setValue(true);
    b.click();
    d.click();
    EXPECT_TRUE(b.value());
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(lone.value());
    EXPECT_TRUE(d.value());
    EXPECT_FALSE(c.value());
    lone.click();   // clicked again: stays selected
    EXPECT_TRUE(lone.value());
    EXPECT_TRUE(b.value());
}

// The program may leave a choice without a selection; the arrow keys select
// the option they reach.
TEST(Ui, OptionsCanBeClearedByTheProgramAndFollowTheArrowKeys) {
    Form w;
    OptionButton a("A", &w, "a"), b("B", &w, "b"), c("C", &w, "c");
    a.setGeometry(10, 10, 80, 20);
    b.setGeometry(10, 40, 80, 20);
    c.setGeometry(10, 70, 80, 20);
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    b.setValue(true);
    b.setChecked(false);
    EXPECT_FALSE(a.value() || b.value() || c.value());
    int clicks = 0;
    QObject::connect(&b, &OptionButton::Click, [&] { ++clicks; });
    a.setValue(true);
    a.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &a);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&a, &down);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &b);
    EXPECT_TRUE(b.value());
    EXPECT_FALSE(a.value());
    EXPECT_EQ(clicks, 1);
    // Up from the first goes round to the last.
    a.setValue(true);
    a.setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&a, &up);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.value());
    EXPECT_FALSE(a.value() || b.value());
}

// Alt with a letter no button of the screen takes types nothing in a box (as
// Alt+V for a "&Valider" button that is not shown at that moment), where Qt
// would type the letter into the figure being entered. AltGr still types.
TEST(TextBoxInput, AnAltShortcutThatNoControlTakesTypesNothing) {
    const auto send = [](QWidget* w, Qt::KeyboardModifiers m, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, text == "v" ? Qt::Key_V : Qt::Key_At, m, text);
        QCoreApplication::sendEvent(w, &press);
    };
    TextBox price(nullptr, "Txtpx");
    price.setText("12");
    price.setCursorPosition(2);
    send(&price, Qt::AltModifier, "v");
    EXPECT_EQ(price.Text(), "12");
    send(&price, Qt::ControlModifier | Qt::AltModifier, "@");
    EXPECT_EQ(price.Text(), "12@");
    ComboBox combo(nullptr, "Combo1");
    combo.setText("AB");
    send(&combo, Qt::AltModifier, "v");
    EXPECT_EQ(combo.Text(), "AB");
    MemoBox memo(nullptr, "Txtmemo");
    memo.setText("note");
    memo.moveCursor(QTextCursor::End);
    send(&memo, Qt::AltModifier, "v");
    EXPECT_EQ(memo.Text(), "note");
    MaskedDate date(nullptr, "Mskfdat");
    const QString before = date.Text();
    send(&date, Qt::AltModifier, "v");
    EXPECT_EQ(date.Text(), before);
}
