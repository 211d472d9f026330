#pragma once
// Message boxes, the beep, the mouse pointer and the end of the
// program, through one place so that tests can answer and read them.
#include <QString>
#include <functional>
#include <vector>

namespace ui {

// Buttons and icons of a message box (combined by addition).
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// Answers.
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct ShownMessage {
    QString prompt;
    int style = 0;
    QString title;      // as given; "" shows the application title
    int answer = 0;     // the answer
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
};

// Application title shown when a box has no title of its own.
QString applicationTitle();

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
void Beep();

// Tests: a responder gives the answers instead of showing a window; every box
// shown is recorded either way.
using Responder = std::function<int(const ShownMessage&)>;
void setResponder(Responder r);
std::vector<ShownMessage>& shownMessages();
int beepCount();
void resetRecording();

// Mouse pointer of the screens: 0 default, 11 hourglass.
enum Pointer { vbDefault = 0, vbHourglass = 11 };
void setMousePointer(int pointer);
int mousePointer();
// Shows the hourglass whenever a database statement waits for another
// workstation's lock (installed once at start).
void showHourglassWhileWaiting();

// Ends the program: every screen closes and the event loop stops. In tests the
// end is recorded instead; callers return right after asking for it.
void EndProgram();
bool endRequested();
void setEndHandler(std::function<void()> h);   // empty = quit the application
void resetEnd();

} // namespace ui
