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
//   - The shell sets the report once (ShowDataAccessError); until then a
//     French message box says what happened.
// Handlers therefore write no catch of their own unless they do something
// particular with the error (undo a step, give another message).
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

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
