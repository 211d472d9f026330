/*
 * Puts up message boxes, beeps, switches the wait cursor and ends the program, with its state held
 * in variables of this unit. MsgBox takes the answer from the responder if one is set, otherwise
 * from a real Qt box, and then records the message with that answer. The responder also silences
 * the beep, which is counted all the same. The busy hook changes the cursor through
 * setMousePointer, so the remembered pointer value decides whether there is anything to do.
 */
#include "platform/ui/msgbox.h"

#include "platform/db/db.h"

#include <QApplication>
#include <QTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {
Responder g_responder;
std::vector<ShownMessage> g_shown;
int g_beeps = 0;
int g_pointer = 0;
bool g_end = false;
std::function<void()> g_endHandler;

int showBox(const ShownMessage& m) {
    QMessageBox box;
    box.setWindowTitle(m.title.isEmpty() ? applicationTitle() : m.title);
    box.setText(m.prompt);
    switch (m.icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QMessageBox::StandardButton b; int answer; };
    std::vector<B> buttons;
    // Each set lists its buttons in a fixed order: default button numbers count along it, and the
    // last entry doubles as the fallback answer.
    switch (m.buttons()) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : buttons) all |= b.b;
    box.setStandardButtons(all);
    // For style 292 (4 + 32 + 256) the buttons are Yes and No, the icon is the question mark and
    // def is 1, so No is the default. A position past the end of the set leaves the default to Qt.
    int def = (m.style & vbDefaultButton3) ? 2 : (m.style & vbDefaultButton2) ? 1 : 0;
    if (def < int(buttons.size())) box.setDefaultButton(buttons[size_t(def)].b);
    // In these sets the last button is Cancel, or the only OK, so Escape and closing the window
    // give that answer. The other sets leave the escape button to Qt.
    if (buttons.size() == 1 || m.buttons() == vbOKCancel || m.buttons() == vbYesNoCancel || m.buttons() == vbRetryCancel)
        box.setEscapeButton(buttons.back().b);
    // A wait cursor must not stay over a box that needs a click; without an override cursor this
    // call does nothing.
    QApplication::restoreOverrideCursor();
    // exec runs its own event loop, in which this window may be deleted; the QPointer then reads
    // null.
    const QPointer<QWidget> shownOver = QApplication::activeWindow();
    int pressed = box.exec();
    // The window the message was shown over takes the focus back. Without a
    // window manager to give it back it stays inactive, its boxes then raise
    // no GotFocus or LostFocus, and a box whose check refused what was typed
    // is left the next time unchecked.
    if (shownOver && shownOver->isVisible() && !QApplication::activeWindow()) shownOver->activateWindow();
    for (const B& b : buttons)
        if (b.b == pressed) return b.answer;
    return buttons.back().answer;
}
} // namespace

QString applicationTitle() {
    QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("ZENDARO") : t;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    ShownMessage m;
    m.prompt = prompt;
    m.style = style;
    m.title = title;
    if (g_responder) m.answer = g_responder(m);
    else m.answer = showBox(m);
    // Recorded only once answered, so a box still open is not in the list yet.
    g_shown.push_back(m);
    return m.answer;
}

void Beep() {
    ++g_beeps;
    if (!g_responder) QApplication::beep();
}

void setResponder(Responder r) { g_responder = std::move(r); }
// This is the live list, not a copy: the next MsgBox may move its elements.
std::vector<ShownMessage>& shownMessages() { return g_shown; }
int beepCount() { return g_beeps; }
void resetRecording() {
    g_shown.clear();
    g_beeps = 0;
}

void setMousePointer(int pointer) {
    // Asking for the hourglass twice must not stack a second override cursor, since one restore
    // takes off only one.
    if (pointer == g_pointer) return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (g_pointer == vbHourglass) QApplication::restoreOverrideCursor();
        if (pointer == vbHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    g_pointer = pointer;
}

int mousePointer() { return g_pointer; }

// If the hourglass is already on, the hook leaves it alone and starts no timer, so a wait cursor
// set by a screen is not cleared early.
void showHourglassWhileWaiting() {
    db::Engine::setBusyHook([] {
        // The hourglass shows while a statement waits for another
        // workstation, and goes once the program is back to its events.
        if (g_pointer == vbHourglass || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        setMousePointer(vbHourglass);
        QTimer::singleShot(0, [] { setMousePointer(vbDefault); });
    });
}

void EndProgram() {
    // Set before the handler runs, so that endRequested is already true inside it.
    g_end = true;
    if (g_endHandler) { g_endHandler(); return; }
    QCoreApplication::exit(0);
}

bool endRequested() { return g_end; }
void setEndHandler(std::function<void()> h) { g_endHandler = std::move(h); }
void resetEnd() { g_end = false; }

} // namespace ui
