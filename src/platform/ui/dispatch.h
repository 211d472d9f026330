#pragma once
// The one place where errors escaping an event handler are caught.
//
// Usage:
//   - The program runs on ui::Application: its notify() catches whatever an
//     event handler lets escape, reports it and goes on.
//   - The platform controls raise their events (Click, Change, LostFocus ...)
//     through ui::dispatch, so a handler called by a control (also from a
//     test pressing it) is covered the same way. Only the outermost event
//     catches: a handler that calls another, or sets a control from code,
//     still sees the errors of what it called and may handle them itself.
//   - The shell sets the report once at start-up, in the program and in the
//     tests alike (ShowDataAccessError): the pointer goes back to default,
//     the engine's message is shown and the screen stays open as it was.
//     Until then a French message box says what happened.
//
// The convention for handlers:
//   - A handler whose failure needs nothing more than that report writes no
//     catch: the error escapes to this catch.
//   - shell::guarded (shell/guarded.h) gives the same report where the code
//     goes on after a failed step: its result is tested, or more work
//     follows it (an opening still opens, a print run is ended and put back
//     to portrait, a refused cell is shown again as the file holds it, a
//     closing still closes).
//   - No handler is one guarded call and nothing more. Where the handler
//     that called it, or set the control that raised it, carries on after a
//     failure, the handler says what the user sees then (a list that cannot
//     be read again is emptied or hidden, a screen whose files cannot be
//     opened opens reset without them). tests/shell/guarded_test.cpp checks
//     the sources for it.
//   - Tests press the control (or run the handler through ui::dispatch, as
//     the controls do), so they see what the user sees.
//   - A try block only where the error is handled otherwise: a step undone,
//     another message, a value kept.
#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

using ErrorReporter = std::function<void(const std::exception&)>;
void setErrorReporter(ErrorReporter r);
// Reports an error through the program's report.
void reportError(const std::exception& e);

// Runs an event handler; at the outermost level an escaping error is
// reported and swallowed. Returns false when the handler failed.
bool dispatch(const std::function<void()>& handler);

// The program's application object (and the tests'): its dialogs are all
// Qt's own, never the desktop's (see filedialogs.h).
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
