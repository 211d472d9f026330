#include "platform/ui/dispatch.h"

#include "platform/ui/filedialogs.h"
#include "platform/ui/msgbox.h"

#include <QWidget>

namespace ui {

namespace {
ErrorReporter& reporter() {
    static ErrorReporter r;
    return r;
}
int g_depth = 0;

struct Depth {
    Depth() { ++g_depth; }
    ~Depth() { --g_depth; }
};

void reportUnknown() {
    reportError(std::runtime_error("Erreur inattendue dans le programme."));
}
} // namespace

void setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void reportError(const std::exception& e) {
    setMousePointer(vbDefault);
    if (reporter()) {
        try {
            reporter()(e);
            return;
        } catch (...) {
            // The report itself failed: the plain message below.
        }
    }
    MsgBox(QStringLiteral("L'erreur suivante s'est produite :\r\n\r\n") + QString::fromUtf8(e.what()), vbOKOnly + vbCritical);
}

bool dispatch(const std::function<void()>& handler) {
    if (g_depth > 0) {
        // Inside another handler: its caller decides.
        handler();
        return true;
    }
    Depth d;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        reportError(e);
    } catch (...) {
        reportUnknown();
    }
    return false;
}

namespace {
// Every dialog, the program's and those Qt opens by itself (the printer
// dialog's "..."), is Qt's own, never the desktop's: a desktop's file
// chooser (GTK, KDE, the desktop portal) runs in the program's process and
// reads the files it lists to guess their types, the -shm and -wal of a
// data file among them (see filedialogs.h). Set before the application
// object is made, so that no dialog ever asks the desktop's theme.
int& withQtsOwnDialogs(int& argc) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    return argc;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(withQtsOwnDialogs(argc), argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Every event starts afresh, also one delivered while a handler waits in
    // a message box or moves the focus: its handlers are outermost, so their
    // errors never travel back through Qt's event loop.
    const int saved = g_depth;
    g_depth = 0;
    // A window is polished once, before it is first shown and before its
    // listings come in: a file-system model of Qt's own dialogs (the
    // printer dialog's file name and its "...") types files by their names.
    if (event->type() == QEvent::Polish && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
        typeFilesByName(receiver);
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(e);
    } catch (...) {
        reportUnknown();
    }
    g_depth = saved;
    return result;
}

} // namespace ui
