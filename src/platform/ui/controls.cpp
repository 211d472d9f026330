#include "platform/ui/controls.h"
#include "platform/vb/vb.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"

#include <algorithm>
#include <cmath>
#include <QHash>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QApplication>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
#include <functional>

namespace ui {

namespace {
void name(QWidget* w, const QString& n) {
    if (!n.isEmpty()) w->setObjectName(n);
}

int asciiOf(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
    if (e->key() == Qt::Key_Escape) return 27;
    if (e->key() == Qt::Key_Backspace) return 8;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return -1;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return -1;   // shortcuts
    QString t = e->text();
    if (t.size() == 1 && (t[0].unicode() >= 32 || t[0].unicode() == 8)) return t[0].unicode();
    return -1;
}

// Alt with a character is a shortcut of the screen (a button's underlined
// letter). One that no control takes types nothing in a box, as on Windows,
// where Qt would type the letter. AltGr (Ctrl+Alt on some keyboards) still
// types its characters.
bool isUntakenShortcut(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !e->text().isEmpty() && e->text()[0].isPrint();
}

// The key event that types the character code k.
QKeyEvent keyEventOf(int k) {
    if (k == 13) return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    if (k == 8) return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    if (k == 27) return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    const QChar c(k);
    const int key = k < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
}

// The control whose GotFocus was raised and whose LostFocus was not yet; the
// control whose Validate kept the focus, until it has it back.
QPointer<QWidget> g_owner;
QPointer<QWidget> g_refusing;
QHash<QWidget*, BoxRules*>& rulesOf() {
    static QHash<QWidget*, BoxRules*> h;
    return h;
}
} // namespace

// ---------------------------------------------------------------- BoxRules

// The event rules of every box: text, date and combo.
class BoxRules : public QObject {
public:
    struct Hooks {
        std::function<void(int&)> keyPress;
        std::function<void(bool&)> validate;
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
        std::function<void()> selectAll;
        std::function<void(QKeyEvent*)> baseKey;   // the box's own handling of a key
    };
    BoxRules(QWidget* box, Hooks h) : QObject(box), box_(box), h_(std::move(h)) { rulesOf().insert(box, this); }
    ~BoxRules() override {
        rulesOf().remove(box_);
        if (g_owner == box_) g_owner = nullptr;
    }

    void keyEvent(QKeyEvent* e) {
        const int k = asciiOf(e);
        if (k < 0 && isUntakenShortcut(e)) { e->ignore(); return; }
        if (k < 0) { h_.baseKey(e); return; }
        key(k, e);
    }
    void pressKey(int k) {
        QKeyEvent ev = keyEventOf(k);
        key(k, &ev);
    }

    void focusIn(Qt::FocusReason) {
        if (g_refusing) {
            // Focus passing by while a Validate takes it back: no events; the
            // refusing control has it again without a GotFocus.
            if (g_refusing == box_) g_refusing = nullptr;
            return;
        }
        if (g_owner == box_) return;   // back from its list, a message box or another window
        if (g_owner && g_owner->window() == box_->window()) {
            // The control left while its window was inactive leaves now.
            if (BoxRules* r = rulesOf().value(g_owner.data())) {
                if (!r->leave()) return;
            }
        }
        g_owner = box_;
        h_.selectAll();
        QTimer::singleShot(0, box_, [this] {
            if (box_->hasFocus()) h_.selectAll();
        });
        dispatch([this] { h_.gotFocus(); });
    }

    void focusOut(Qt::FocusReason reason) {
        if (g_owner != box_) return;
        // Its own list, a message box, another window: the control keeps the
        // focus as far as the screen is concerned.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
        if (!box_->isVisibleTo(box_->window()) || !box_->isEnabled()) {
            // Hidden with its frame or its screen: it loses the focus without
            // a check that could not keep it.
            g_owner = nullptr;
            dispatch([this] { h_.lostFocus(); });
            return;
        }
        leave();
    }

    // Validate then LostFocus; false when Validate kept the focus.
    bool leave() {
        bool cancel = false;
        if (!dispatch([&] { h_.validate(cancel); })) cancel = false;
        if (cancel) {
            g_refusing = box_;
            QPointer<QWidget> self(box_);
            QTimer::singleShot(0, box_, [self] {
                if (!self) return;
                if (self->hasFocus()) g_refusing = nullptr;
                else self->setFocus(Qt::OtherFocusReason);
            });
            return false;
        }
        g_owner = nullptr;
        dispatch([this] { h_.lostFocus(); });
        return true;
    }

private:
    void key(int k, QKeyEvent* e) {
        const int orig = k;
        dispatch([&] { h_.keyPress(k); });
        if (k == 0) { e->accept(); return; }
        if (k == 13) {
            // Enter goes on to the screen: its default button, or Enter as Tab.
            if (auto* f = qobject_cast<Form*>(box_->window()); f && f->enterPressed()) { e->accept(); return; }
        }
        if (k != orig) {
            QKeyEvent replaced = keyEventOf(k);
            h_.baseKey(&replaced);
            e->accept();
            return;
        }
        h_.baseKey(e);
    }

    QWidget* box_;
    Hooks h_;
};

// ---------------------------------------------------------------- typing in a one-line box

namespace {

// A text without the halves of characters it holds: a high surrogate not
// followed by its low one, a low one alone.
QString withoutHalves(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out += c;
                out += s[++i];
            }
            continue;
        }
        if (!c.isLowSurrogate()) out += c;
    }
    return out;
}

// A character typed or pasted where the box has room for half of it only
// (a character of two code units, an emoji, where one place is left, as in a
// one-character box) is refused whole; the user is told which, rather than
// seeing a key do nothing. `put` is what goes in, already cleaned. A full box
// takes nothing, as always, without a word. True when refused.
bool refusedForHalfRoom(QLineEdit* box, const QString& put) {
    if (box->isReadOnly() || put.isEmpty()) return false;
    const qsizetype room = box->maxLength() - (box->text().size() - box->selectedText().size());
    if (room <= 0 || room >= put.size()) return false;
    if (room > 1 || !put[0].isHighSurrogate()) return false;   // the first character fits
    MsgBox(QStringLiteral("Le caractère « %1 » ne peut pas être saisi ici : il occupe deux places et la zone "
                          "n'en a plus qu'une.")
               .arg(put.left(2)),
           vbExclamation);
    return true;
}

// The rules of one box: the text before the edit being made, told by its
// changes (whichever of Qt's two signals of an edit comes first).
class TypingRules : public QObject {
public:
    explicit TypingRules(QLineEdit* box) : QObject(box), box_(box), current_(box->text()) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (t == current_) return;
            previous_ = current_;
            current_ = t;
        });
        connect(box, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
        box->installEventFilter(this);
    }

protected:
    // A key, a paste key or an input method's text the box has room for
    // half of only: refused before the box cuts it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != box_) return false;
        QString put;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            put = k->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : k->text();
        } else if (e->type() == QEvent::InputMethod) {
            put = static_cast<QInputMethodEvent*>(e)->commitString();
        } else {
            return false;
        }
        return refusedForHalfRoom(box_, withoutHalves(vb::withoutControlCharacters(put)));
    }

private:
    void edited(const QString& t) {
        const QString before = current_ == t ? previous_ : current_;
        // The edit: what it kept of the text before at either end, what it
        // put between.
        qsizetype head = 0;
        while (head < t.size() && head < before.size() && t[head] == before[head]) ++head;
        qsizetype tail = 0;
        while (tail < t.size() - head && tail < before.size() - head &&
               t[t.size() - 1 - tail] == before[before.size() - 1 - tail])
            ++tail;
        // A pair the comparison split belongs to what was put in.
        if (head > 0 && t[head - 1].isHighSurrogate()) --head;
        if (tail > 0 && t[t.size() - tail].isLowSurrogate()) --tail;
        const QString put = t.mid(head, t.size() - head - tail);
        const QString kept = withoutHalves(vb::withoutControlCharacters(put));
        if (kept == put) return;
        if (kept.isEmpty() && !put.isEmpty()) {
            // Nothing of what was typed or pasted fits (an emoji in a box with
            // room for one letter, control characters alone): the box refuses
            // it whole and keeps its text.
            box_->setText(before);
            box_->setCursorPosition(int(before.size()));
            return;
        }
        box_->setText(t.left(head) + kept + t.right(tail));
        box_->setCursorPosition(int(head + kept.size()));
    }

    QLineEdit* box_;
    QString current_, previous_;
};

} // namespace

void keepTypingClean(QLineEdit* box) {
    static const char* const kRules = "zendaroTypingRules";
    if (!box || box->property(kRules).toBool()) return;
    box->setProperty(kRules, true);
    new TypingRules(box);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent, const QString& n) : QLineEdit(parent) {
    name(this, n);
    connect(this, &QLineEdit::textChanged, this, [this] { dispatch([this] { emit Change(); }); });
    rules_ = new BoxRules(this, {[this](int& k) { emit KeyPress(k); }, [this](bool& c) { emit Validate(c); },
                                 [this] { emit GotFocus(); }, [this] { emit LostFocus(); }, [this] { selectAll(); },
                                 [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); }});
    keepTypingClean(this);
}

void TextBox::setText(const QString& t) {
    // Cut to the box's length as the box would, never in the middle of a
    // character.
    QString kept = t;
    if (maxLength() > 0 && kept.size() > maxLength()) {
        kept.truncate(maxLength());
        if (kept.back().isHighSurrogate()) kept.chop(1);
    }
    if (kept == text()) return;
    QLineEdit::setText(kept);
}

int widthForChars(const QWidget* w, int chars) {
    const QFontMetrics fm(w->font());
    const int perChar = std::max(fm.horizontalAdvance(QLatin1Char('N')), fm.averageCharWidth());
    return perChar * chars + 14;   // frame and text margins of a box
}

namespace {
int fieldWidth(const QLineEdit* t) {
    const int len = t->maxLength();
    if (len <= 0 || len >= 32767) return 0;
    return widthForChars(t, std::min(len, 40));
}
QSize atLeastWide(QSize s, int width) {
    s.setWidth(std::max(s.width(), width));
    return s;
}
} // namespace

QSize TextBox::sizeHint() const { return atLeastWide(QLineEdit::sizeHint(), fieldWidth(this)); }
QSize TextBox::minimumSizeHint() const { return atLeastWide(QLineEdit::minimumSizeHint(), fieldWidth(this)); }

void TextBox::setPasswordChar(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }

void TextBox::pressKey(int keyAscii) { rules_->pressKey(keyAscii); }

void TextBox::typeText(const QString& t) {
    for (QChar c : t) pressKey(c.unicode());
}

void TextBox::insert(const QString& t) {
    // A box that only shows its text takes no paste.
    if (isReadOnly()) return;
    const QString kept = withoutHalves(vb::withoutControlCharacters(t));
    // A paste of control characters alone leaves the box as it is.
    if (kept.isEmpty() && !t.isEmpty()) return;
    if (refusedForHalfRoom(this, kept)) return;
    QLineEdit::insert(kept);
}

void TextBox::paste() {
    if (!isReadOnly()) insert(QGuiApplication::clipboard()->text());
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        // Cleaned before the box's length cuts it, so that the box keeps as
        // many of the pasted characters as it has room for.
        paste();
        e->accept();
        return;
    }
    rules_->keyEvent(e);
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* a = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        a->disconnect();
        connect(a, &QAction::triggered, this, &TextBox::paste);
    }
    menu->popup(e->globalPos());
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    rules_->focusIn(e->reason());
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    rules_->focusOut(e->reason());
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    dispatch([this] { emit DblClick(); });
}

// ---------------------------------------------------------------- MemoBox

namespace {
// What typing or pasting may put in a memo: its lines and tabs, never the
// other control characters (a bell, an escape, a form feed) that would reach
// the files and the exported texts.
constexpr const char* kSettingText = "zendaroSettingText";

QString memoWithoutControlCharacters(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\t' || u == '\r') out += c;
        else if (u == 0x2028 || u == 0x2029) out += QLatin1Char('\n');
        else if (!(u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))) out += c;
    }
    return out;
}
} // namespace

MemoBox::MemoBox(QWidget* parent, const QString& n) : QPlainTextEdit(parent) {
    name(this, n);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!property(kSettingText).toBool()) {
            const QString t = toPlainText();
            const QString clean = memoWithoutControlCharacters(t);
            if (clean != t) {
                const int pos = std::max(0, textCursor().position() - int(t.size() - clean.size()));
                const QSignalBlocker quiet(this);
                setPlainText(clean);
                QTextCursor c = textCursor();
                c.setPosition(std::min(pos, int(clean.size())));
                setTextCursor(c);
            }
        }
        dispatch([this] { emit Change(); });
    });
}

void MemoBox::keyPressEvent(QKeyEvent* e) {
    if (isUntakenShortcut(e)) { e->ignore(); return; }
    if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\t"));
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MemoBox::setText(const QString& t) {
    if (t == toPlainText()) return;
    // What the program sets is left as it is.
    setProperty(kSettingText, true);
    setPlainText(t);
    setProperty(kSettingText, false);
}

// ---------------------------------------------------------------- MaskedDate

MaskedDate::MaskedDate(QWidget* parent, const QString& n) : QLineEdit(parent) {
    name(this, n);
    setInputMask(QStringLiteral("99/99/9999;_"));
    last_ = Text();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (quiet_) return;
        QString now = Text();
        if (now == last_) return;
        last_ = now;
        dispatch([this] { emit Change(); });
    });
    rules_ = new BoxRules(this, {[this](int& k) { emit KeyPress(k); }, [this](bool& c) { emit Validate(c); },
                                 [this] { emit GotFocus(); },
                                 [this] {
                                     emit LostFocus();
                                     if (!hasFocus()) showFormatted();
                                 },
                                 [this] { selectAll(); }, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); }});
}

void MaskedDate::setMask(const QString& m) {
    const bool month = m == QLatin1String("##/####");
    const bool time = m == QLatin1String("##:##:##");
    const QString mask = month || time ? m : QStringLiteral("##/##/####");
    if (mask == mask_) return;
    showTyped();
    mask_ = mask;
    quiet_ = true;
    setInputMask(month  ? QStringLiteral("99/9999;_")
                 : time ? QStringLiteral("99:99:99;_")
                        : QStringLiteral("99/99/9999;_"));
    QLineEdit::clear();
    quiet_ = false;
    last_ = Text();
    updateGeometry();
    if (!hasFocus()) showFormatted();
}

namespace {
int dateWidth(const MaskedDate* d) {
    const QFontMetrics fm(d->font());
    QString typed = d->blankText();
    typed.replace(QLatin1Char('_'), QLatin1Char('0'));
    int w = std::max(fm.horizontalAdvance(d->blankText()), fm.horizontalAdvance(typed));
    if (!d->format().isEmpty())
        w = std::max(w, fm.horizontalAdvance(MaskedDate::displayOf(
                            typed.size() == 7 ? QStringLiteral("09/2026") : QStringLiteral("28/09/2026"), d->format())));
    return w + 14;   // frame and text margins of a box
}
} // namespace

QSize MaskedDate::sizeHint() const { return atLeastWide(QLineEdit::sizeHint(), dateWidth(this)); }
QSize MaskedDate::minimumSizeHint() const { return atLeastWide(QLineEdit::minimumSizeHint(), dateWidth(this)); }

QString MaskedDate::blankText() const {
    if (mask_ == QLatin1String("##:##:##")) return QStringLiteral("__:__:__");
    return mask_ == QLatin1String("##/####") ? QStringLiteral("__/____") : emptyText();
}

void MaskedDate::setFormat(const QString& f) {
    showTyped();
    format_ = f;
    updateGeometry();
    if (!hasFocus()) showFormatted();
}

QString MaskedDate::displayOf(const QString& typed, const QString& format) {
    if (format.isEmpty() || typed.contains(QLatin1Char('_'))) return typed;
    // A month box reads as the first day of its month.
    const QString date = typed.size() == 7 ? QStringLiteral("01/") + typed : typed;
    const QDate d = date.size() == 10 ? vb::CDate(date) : QDate();
    if (!d.isValid() || d.year() < 100) return typed;
    return vb::Format(d, format);
}

void MaskedDate::showFormatted() {
    if (formatted_ || format_.isEmpty()) return;
    const QString typed = displayText();
    const QString shown = displayOf(typed, format_);
    if (shown == typed) return;
    quiet_ = true;
    typed_ = typed;
    formatted_ = true;
    setInputMask(QString());
    QLineEdit::setText(shown);
    quiet_ = false;
}

void MaskedDate::showTyped() {
    if (!formatted_) return;
    quiet_ = true;
    formatted_ = false;
    setInputMask(mask_ == QLatin1String("##/####") ? QStringLiteral("99/9999;_") : QStringLiteral("99/99/9999;_"));
    QLineEdit::setText(typed_);
    typed_.clear();
    quiet_ = false;
    last_ = Text();
}

QString MaskedDate::Text() const {
    if (formatted_) return typed_;
    // displayText keeps the blank character where nothing was typed
    return displayText();
}

void MaskedDate::setText(const QString& t) {
    showTyped();
    QString digits;
    for (QChar c : t) if (c.isDigit()) digits += c;
    if (digits.isEmpty()) QLineEdit::setText(QString());
    else QLineEdit::setText(t);
    if (!hasFocus()) showFormatted();
}

void MaskedDate::pressKey(int keyAscii) { rules_->pressKey(keyAscii); }

void MaskedDate::keyPressEvent(QKeyEvent* e) { rules_->keyEvent(e); }

void MaskedDate::focusInEvent(QFocusEvent* e) {
    // Edited as typed, whatever the box showed without the focus.
    showTyped();
    QLineEdit::focusInEvent(e);
    rules_->focusIn(e->reason());
}

void MaskedDate::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    rules_->focusOut(e->reason());
}

void MaskedDate::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    dispatch([this] { emit DblClick(); });
}

// ---------------------------------------------------------------- buttons

CommandButton::CommandButton(const QString& caption, QWidget* parent, const QString& n) : QPushButton(caption, parent) {
    name(this, n);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { dispatch([this] { emit Click(); }); });
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (!e->isAutoRepeat() && isEnabled()) click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

namespace {

// A button's own access key (Alt and its underlined letter) takes the focus
// to it before pressing it, as a click of the mouse does: the box being
// typed in is checked and left first (Validate, then LostFocus), so that the
// button reads what the box keeps (a customer code typed "11" and never left
// was compared as "11", not "000011"). A box that keeps the focus stops the
// press, and so does a LostFocus that sends the focus elsewhere. True when
// the event was that key.
bool pressedByAccessKey(QAbstractButton* b, QEvent* e) {
    if (e->type() != QEvent::Shortcut) return false;
    const auto* se = static_cast<QShortcutEvent*>(e);
    if (se->isAmbiguous() || se->key() != b->shortcut()) return false;
    if (!b->isEnabled()) return true;
    QWidget* had = QApplication::focusWidget();
    if (had && had != b && b->focusPolicy() != Qt::NoFocus) {
        b->setFocus(Qt::ShortcutFocusReason);
        if (g_refusing || !b->hasFocus()) return true;
    }
    b->click();
    return true;
}

} // namespace

bool CommandButton::event(QEvent* e) { return pressedByAccessKey(this, e) || QPushButton::event(e); }

namespace {

// The options of one container are a choice of their own, whatever frames
// lie inside or around it (Qt's own rule takes a frame's lone option into
// the choice of the frame around it). They share a group that the container
// owns; selecting one takes the selection off the others, and the program
// may leave none selected.
const char* const kSiblingOptions = "siblingOptions";

bool isSiblingGroup(const QButtonGroup* g) { return g && g->property(kSiblingOptions).toBool(); }

QButtonGroup* siblingGroup(QWidget* container) {
    for (QObject* c : container->children())
        if (auto* g = qobject_cast<QButtonGroup*>(c); isSiblingGroup(g)) return g;
    auto* g = new QButtonGroup(container);
    g->setProperty(kSiblingOptions, true);
    g->setExclusive(false);
    return g;
}

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent, const QString& n) : QRadioButton(caption, parent) {
    name(this, n);
    joinSiblings();
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || !isSiblingGroup(group())) return;
        for (QAbstractButton* b : group()->buttons())
            if (b != this && b->isChecked()) b->setChecked(false);
    });
    connect(this, &QRadioButton::clicked, this, [this] {
        const bool selected = selecting_;
        selecting_ = false;
        if (!selected && !inOwnGroup()) return;   // the selected option clicked again: it stays, nothing happens
        dispatch([this] { emit Click(); });
    });
}

bool OptionButton::inOwnGroup() const { return group() && !isSiblingGroup(group()); }

void OptionButton::joinSiblings() {
    if (inOwnGroup()) return;   // a group the screen made keeps its options
    if (QButtonGroup* g = group()) g->removeButton(this);
    if (QWidget* p = parentWidget()) siblingGroup(p)->addButton(this);
}

bool OptionButton::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) joinSiblings();
    return pressedByAccessKey(this, e) || QRadioButton::event(e);
}

// The arrow keys go from option to option of the choice, in the order of
// the choice and round it, and select the one they reach.
void OptionButton::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow || !isSiblingGroup(group())) {
        QRadioButton::keyPressEvent(e);
        return;
    }
    const QList<QAbstractButton*> options = group()->buttons();
    const int step = (key == Qt::Key_Up || key == Qt::Key_Left) ? -1 : 1;
    const int count = int(options.size()), at = int(options.indexOf(this));
    for (int n = 1; n < count; ++n) {
        auto* next = qobject_cast<OptionButton*>(options.at((at + step * n + count) % count));
        if (!next || !next->isVisibleTo(window()) || !next->isEnabled()) continue;
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        if (!next->isChecked()) next->click();
        return;
    }
}

// A click selects an option that is not selected; it never takes the
// selection off. Options of a group the screen made keep the group's own
// rules.
void OptionButton::nextCheckState() {
    selecting_ = !isChecked();
    if (selecting_ || inOwnGroup()) QRadioButton::nextCheckState();
}

void OptionButton::setValue(bool on) {
    bool was = isChecked();
    setChecked(on);
    if (on && !was) dispatch([this] { emit Click(); });
}

CheckBox::CheckBox(const QString& caption, QWidget* parent, const QString& n) : QCheckBox(caption, parent) {
    name(this, n);
    connect(this, &QCheckBox::clicked, this, [this] { dispatch([this] { emit Click(); }); });
}

bool CheckBox::event(QEvent* e) { return pressedByAccessKey(this, e) || QCheckBox::event(e); }

void CheckBox::setValue(int v) {
    bool on = v != 0;
    if (on == isChecked()) return;
    setChecked(on);
    dispatch([this] { emit Click(); });
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent, const QString& n, bool editable) : QComboBox(parent) {
    name(this, n);
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    // Click comes from the user's choice (mouse or keys), not from Qt
    // selecting an item by itself when items are added or the list changes.
    connect(this, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) dispatch([this] { emit Click(); });
    });
    if (editable)
        connect(this, &QComboBox::editTextChanged, this, [this] {
            if (!fromCode_) dispatch([this] { emit Change(); });
        });
    rules_ = new BoxRules(this, {[this](int& k) { emit KeyPress(k); }, [this](bool& c) { emit Validate(c); },
                                 [this] { emit GotFocus(); }, [this] { emit LostFocus(); },
                                 [this] {
                                     if (lineEdit()) lineEdit()->selectAll();
                                 },
                                 [this](QKeyEvent* e) { QComboBox::keyPressEvent(e); }});
}

void ComboBox::setEditable(bool on) {
    QComboBox::setEditable(on);
    // Its edit field is a one-line box like the others.
    keepTypingClean(lineEdit());
}

void ComboBox::useOwnItems() {
    if (!query_) return;
    query_ = nullptr;
    setModel(new QStandardItemModel(0, 1, this));
}

void ComboBox::AddItem(const QString& item) {
    useOwnItems();
    addItem(item);
    // a long list is not measured item by item
    if (count() == 500) {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (minimumContentsLength() == 0) setMinimumContentsLength(20);
    }
}

void ComboBox::Clear() {
    useOwnItems();
    clear();
}

void ComboBox::setListModel(QueryModel* model) {
    if (!model) {
        useOwnItems();
        return;
    }
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (minimumContentsLength() == 0) setMinimumContentsLength(20);
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    query_ = model;
    fromCode_ = true;
    setModel(model);
    setModelColumn(0);
    // the completer would read every row to match what is typed
    if (isEditable()) setCompleter(nullptr);
    fromCode_ = false;
}

void ComboBox::setText(const QString& t) {
    if (isEditable()) {
        if (t == currentText()) return;
        fromCode_ = true;
        // A text that is one of the items makes it the chosen item, as the
        // old box did: Qt brings the chosen item's text back on Enter over a
        // selected text, which would show (and hand on) another item.
        if (!query_) {
            const int i = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0) setCurrentIndex(i);
        }
        setEditText(t);
        fromCode_ = false;
        dispatch([this] { emit Change(); });
        return;
    }
    const int before = currentIndex();
    // A list over a query is not searched row by row: its fixed rows are.
    int i = -1;
    if (!query_) i = findText(t);
    else
        for (int r = 0; r < query_->leadingRows() && i < 0; ++r)
            if (itemText(r) == t) i = r;
    setCurrentIndex(i);
    if (i >= 0 && i != before) dispatch([this] { emit Click(); });
}

void ComboBox::setListIndex(int i) {
    const int before = currentIndex();
    setCurrentIndex(i);
    if (currentIndex() >= 0 && currentIndex() != before) dispatch([this] { emit Click(); });
}

void ComboBox::pressKey(int keyAscii) { rules_->pressKey(keyAscii); }

void ComboBox::keyPressEvent(QKeyEvent* e) { rules_->keyEvent(e); }

void ComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    rules_->focusIn(e->reason());
}

void ComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    rules_->focusOut(e->reason());
}

// ---------------------------------------------------------------- Label, Frame

Label::Label(const QString& caption, QWidget* parent, const QString& n) : QLabel(caption, parent) { name(this, n); }

void Label::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    dispatch([this] { emit Click(); });
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    dispatch([this] { emit DblClick(); });
}

// A frame is opaque, as the old screens drew them: a frame laid over
// another (the document over the list) hides what lies under it.
Frame::Frame(const QString& caption, QWidget* parent, const QString& n) : QGroupBox(caption, parent) {
    name(this, n);
    setAutoFillBackground(true);
}

// ---------------------------------------------------------------- DataGrid

// The grid's own rows: texts, no item per cell.
class GridRows : public QAbstractTableModel {
public:
    explicit GridRows(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    std::vector<QStringList> rows;
    QStringList headings;
    bool editable = false;

    // New rows: removed and inserted, not a reset, so that the columns keep
    // their widths and hidden state.
    void reset(std::vector<QStringList> r) {
        if (!rows.empty()) {
            beginRemoveRows(QModelIndex(), 0, int(rows.size()) - 1);
            rows.clear();
            endRemoveRows();
        }
        if (r.empty()) return;
        beginInsertRows(QModelIndex(), 0, int(r.size()) - 1);
        rows = std::move(r);
        endInsertRows();
    }
    void setHeadings(const QStringList& h) {
        const int before = int(headings.size());
        if (h.size() != before) beginResetModel();
        headings = h;
        if (h.size() != before) endResetModel();
        else if (!h.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(h.size()) - 1);
    }
    void append(const QStringList& cells) {
        const int r = int(rows.size());
        beginInsertRows(QModelIndex(), r, r);
        rows.push_back(cells);
        endInsertRows();
    }
    void remove(int r) {
        if (r < 0 || r >= int(rows.size())) return;
        beginRemoveRows(QModelIndex(), r, r);
        rows.erase(rows.begin() + r);
        endRemoveRows();
    }
    bool setText(int r, int c, const QString& text) {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c >= columnCount()) return false;
        QStringList& row = rows[size_t(r)];
        while (row.size() <= c) row << QString();
        row[c] = text;
        emit dataChanged(index(r, c), index(r, c));
        return true;
    }
    int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(headings.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
        const QStringList& row = rows[size_t(i.row())];
        return i.column() < row.size() ? row[i.column()] : QString();
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole || !setText(i.row(), i.column(), v.toString())) return false;
        grid_->cellEdited(i.row(), i.column());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        return editable ? f | Qt::ItemIsEditable : f;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        if (o == Qt::Vertical) return s + 1;
        return s >= 0 && s < headings.size() ? QVariant(headings[s]) : QVariant();
    }
private:
    DataGrid* grid_;
};

namespace {
// The rows' numbers down the left of a grid. The header takes the width of
// its widest section among its first and last hundred each time the rows
// change (each letter of a search): numbers of as many digits are as wide
// (figures are as wide as each other), so each length is measured once per
// font and style; other texts are measured each time.
class RowNumbers : public QHeaderView {
public:
    explicit RowNumbers(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QString t = model() ? model()->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString() : QString();
        if (!std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        const auto it = sizes_.constFind(int(t.size()));
        if (it != sizes_.constEnd()) return *it;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        sizes_.insert(int(t.size()), size);
        return size;
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) sizes_.clear();
        QHeaderView::changeEvent(e);
    }
private:
    mutable QHash<int, QSize> sizes_;   // by number of digits
};
} // namespace

DataGrid::DataGrid(QWidget* parent, const QString& n) : QTableView(parent) {
    name(this, n);
    setVerticalHeader(new RowNumbers(this));
    rows_ = new GridRows(this);
    QTableView::setModel(rows_);
    followRows(rows_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    // a list of any length: rows are never measured one by one
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QTableView::clicked, this, [this] { dispatch([this] { emit Click(); }); });
    connect(this, &QTableView::doubleClicked, this, [this] { dispatch([this] { emit DblClick(); }); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { dispatch([&] { emit HeadClick(c); }); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &DataGrid::scrollBarAction);
    connect(verticalScrollBar(), &QAbstractSlider::sliderPressed, this, [this] {
        if (query_ && model() == query_) query_->makeRoomForEnd();
    });
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveEnd && query_ && model() == query_ && query_->endAwaitsRoom()) {
        query_->makeRoomForEnd();
        updateGeometries();
    }
    return QTableView::moveCursor(action, modifiers);
}

void DataGrid::scrollBarAction() {
    if (!query_ || model() != query_ || !query_->endAwaitsRoom()) return;
    QScrollBar* bar = verticalScrollBar();
    const bool toTheEnd = bar->sliderPosition() >= bar->maximum();
    query_->makeRoomForEnd();
    if (!toTheEnd) return;
    updateGeometries();   // the bar's range first takes the rows
    bar->setSliderPosition(bar->maximum());
}

void DataGrid::cellEdited(int row, int col) {
    if (!filling_) dispatch([&] { emit CellChanged(row, col); });
}

void DataGrid::setHeadings(const QStringList& captions) {
    headings_ = captions;
    rows_->setHeadings(captions);
    if (query_) query_->setHeadings(captions);
}

QString DataGrid::headingText(int col) const { return model()->headerData(col, Qt::Horizontal).toString(); }

void DataGrid::switchModel(QAbstractItemModel* model) {
    // the columns keep the widths and hidden state the screen gave them
    QHeaderView* h = horizontalHeader();
    std::vector<std::pair<int, bool>> kept;
    for (int c = 0; c < h->count(); ++c) kept.emplace_back(h->sectionSize(c), h->isSectionHidden(c));
    QTableView::setModel(model);
    for (int c = 0; c < h->count() && c < int(kept.size()); ++c) {
        h->resizeSection(c, kept[size_t(c)].first);
        h->setSectionHidden(c, kept[size_t(c)].second);
    }
    followRows(model);
    standOnFirstRow();
}

// Connected after the view and its headers have taken the new rows.
void DataGrid::followRows(QAbstractItemModel* model) {
    connect(model, &QAbstractItemModel::rowsInserted, this, &DataGrid::standOnFirstRow, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::standOnFirstRow, Qt::UniqueConnection);
}

// A filled list always has a current row, its first one when the rows were
// replaced, so that the buttons acting on "the current row" act on one.
void DataGrid::standOnFirstRow() {
    QAbstractItemModel* m = model();
    if (!m || currentIndex().isValid() || m->rowCount() == 0) return;
    int c = 0;
    while (c < m->columnCount() - 1 && isColumnHidden(c)) ++c;
    if (m->columnCount() == 0) return;
    selectionModel()->setCurrentIndex(m->index(0, c), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::noteTopRow(const QModelIndex&, int first) {
    keptTop_ = QPersistentModelIndex();
    if (!query_ || sender() != query_ || model() != query_) return;
    const int top = rowAt(0);
    if (top > 0 && first <= top) keptTop_ = QPersistentModelIndex(query_->index(top, 0));
}

void DataGrid::keepTopRow() {
    if (!keptTop_.isValid() || sender() != query_) return;
    const int row = keptTop_.row();
    keptTop_ = QPersistentModelIndex();
    if (rowAt(0) == row) return;
    updateGeometries();   // the scroll bar's range first takes the rows
    verticalScrollBar()->setValue(verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                      ? verticalHeader()->visualIndex(row)
                                      : verticalHeader()->sectionPosition(row));
}

DataGrid::~DataGrid() {
    // a model among the grid's children goes with it: no word of it back here
    if (query_) disconnect(query_, nullptr, this, nullptr);
    query_ = nullptr;
}

// A list whose model goes before it shows its own rows again (none).
void DataGrid::modelGone(QObject* model) {
    if (static_cast<QObject*>(query_) != model) return;
    query_ = nullptr;
    switchModel(rows_);
}

void DataGrid::useOwnRows() {
    if (!query_) return;
    disconnect(query_, &QueryModel::rowsReplaced, this, &DataGrid::rowsReplaced);
    disconnect(query_, &QueryModel::rowsRefilled, this, &DataGrid::rowsRefilled);
    query_->setShownInGrid(false);
    query_ = nullptr;
    switchModel(rows_);
}

// A list read again (a line added, a new search): back to its top, and its
// columns fit the rows it now shows.
void DataGrid::rowsReplaced() {
    standOnFirstRow();   // rows put in place of the others (rowsRefilled)
    scrollToTop();
    fitColumns();
}

// A reading of as many rows as the last one, put in place of its rows: the
// current row and the selection go as they go when rows are taken out; the
// list stands on its new first row once they are there (rowsReplaced).
void DataGrid::rowsRefilled() {
    if (sender() != query_) return;
    selectionModel()->clear();
    verticalHeader()->viewport()->update();
}

void DataGrid::setModel(QueryModel* model) {
    if (!model) {
        useOwnRows();
        return;
    }
    if (model->headings().isEmpty() && !headings_.isEmpty()) model->setHeadings(headings_);
    // a model given again after a new query: the columns fit its rows
    if (model != query_) {
        if (query_) {
            disconnect(query_, &QueryModel::rowsReplaced, this, &DataGrid::rowsReplaced);
            disconnect(query_, &QueryModel::rowsRefilled, this, &DataGrid::rowsRefilled);
            query_->setShownInGrid(false);
        }
        query_ = model;
        switchModel(model);
        connect(model, &QueryModel::rowsReplaced, this, &DataGrid::rowsReplaced, Qt::UniqueConnection);
        connect(model, &QueryModel::rowsRefilled, this, &DataGrid::rowsRefilled, Qt::UniqueConnection);
        model->setShownInGrid(true);
        connect(model, &QObject::destroyed, this, &DataGrid::modelGone, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &DataGrid::noteTopRow, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &DataGrid::noteTopRow, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, &DataGrid::keepTopRow, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &DataGrid::keepTopRow, Qt::UniqueConnection);
    }
    fitColumns();
}

void DataGrid::setRows(const std::vector<QStringList>& rows) {
    useOwnRows();
    filling_ = true;
    rows_->reset(rows);
    filling_ = false;
    fitColumns();
}

// Each column takes the width of its widest text among the rows a list shows
// at once (measuring a whole page of a list over a query cost more than
// reading it) and of its heading, within limits. Texts are measured by the
// grid's font with the cell's margins, character by character for Latin-1
// texts (their advances kept), not laid out cell by cell: fitting the columns
// then costs less than reading the rows.
void DataGrid::fitColumns() {
    QHeaderView* h = horizontalHeader();
    QAbstractItemModel* m = model();
    if (!m) return;
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    const int first = qMax(0, rowAt(0));
    const int last = qMin(m->rowCount(), first + 20);
    for (int c = 0; c < columnCount(); ++c) {
        if (!fitted_.contains(c) && h->sectionSize(c) != h->defaultSectionSize()) continue;   // sized by the screen
        int w = h->isHidden() ? 0 : headingWidth(c);
        for (int r = first; r < last; ++r) {
            const QString text = m->data(m->index(r, c), Qt::DisplayRole).toString();
            if (!text.isEmpty()) w = qMax(w, textWidth(text) + margin);
        }
        setColumnWidth(c, qBound(40, w, 360));
        fitted_.insert(c);
    }
}

int DataGrid::textWidth(const QString& text) {
    if (measuredFont_ != font() || advances_.empty()) {
        measuredFont_ = font();
        advances_.assign(256, -1);
        headingWidths_.clear();
    }
    // Fractional advances summed, then rounded up: whole-pixel advances per
    // character can add up to less than the drawn text, which is then elided.
    const QFontMetricsF fm(measuredFont_);
    qreal w = 0;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u >= 256 || u < 32) return int(std::ceil(fm.horizontalAdvance(text))) + 1;
        float& a = advances_[u];
        if (a < 0) a = float(fm.horizontalAdvance(ch));
        w += a;
    }
    return int(std::ceil(w)) + 1;
}

int DataGrid::headingWidth(int col) {
    QHeaderView* h = horizontalHeader();
    if (measuredFont_ != font()) textWidth(QString());
    const bool sorted = h->isSortIndicatorShown() && h->sortIndicatorSection() == col;
    const QString key = model()->headerData(col, Qt::Horizontal).toString() + (sorted ? QStringLiteral("\n^") : QString());
    auto it = headingWidths_.constFind(key);
    if (it != headingWidths_.constEnd()) return *it;
    const int w = h->sectionSizeHint(col);
    headingWidths_.insert(key, w);
    return w;
}

void DataGrid::addRow(const QStringList& cells) {
    useOwnRows();
    filling_ = true;
    rows_->append(cells);
    filling_ = false;
}

void DataGrid::removeRow(int row) {
    if (query_) return;
    rows_->remove(row);
}

int DataGrid::rowCount() const { return model() ? model()->rowCount() : 0; }
int DataGrid::columnCount() const { return model() ? model()->columnCount() : 0; }

int DataGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setRow(int r) {
    if (r < 0 || r >= rowCount()) return;
    const int c = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(r, c));
}

QString DataGrid::cell(int row, int col) const {
    if (query_) {
        // the list's own texts, without an index or a QVariant per cell
        if (row < 0 || col < 0 || row >= query_->QueryModel::rowCount() || col >= query_->QueryModel::columnCount())
            return QString();
        return query_->cellText(row, col);
    }
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return QString();
    return model()->data(model()->index(row, col)).toString();
}

void DataGrid::setCell(int row, int col, const QString& text) {
    if (query_) return;
    if (rows_->setText(row, col, text)) cellEdited(row, col);
}

void DataGrid::setEditable(bool on) {
    rows_->editable = on;
    setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed)
                       : QAbstractItemView::NoEditTriggers);
}

namespace {
// A cell editor that takes no more characters than its column holds.
class LimitedCellDelegate : public QStyledItemDelegate {
public:
    LimitedCellDelegate(int length, QObject* parent) : QStyledItemDelegate(parent), length_(length) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(length_);
        return w;
    }
private:
    int length_;
};
} // namespace

void DataGrid::setColumnMaxLength(int col, int length) {
    QAbstractItemDelegate* old = itemDelegateForColumn(col);
    // A column given a delegate of its own elsewhere (amounts) keeps it.
    if (old && !dynamic_cast<LimitedCellDelegate*>(old)) return;
    setItemDelegateForColumn(col, length > 0 ? new LimitedCellDelegate(length, this) : nullptr);
    if (old) old->deleteLater();
}

void DataGrid::clickRow(int row) {
    setRow(row);
    dispatch([this] { emit Click(); });
}

void DataGrid::doubleClickRow(int row) {
    setRow(row);
    dispatch([this] { emit DblClick(); });
}

void DataGrid::clickHeading(int col) { dispatch([&] { emit HeadClick(col); }); }

} // namespace ui

#include "moc_controls.cpp"
