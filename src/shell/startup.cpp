/*
 * Prepares the application's error reporting, French locale, names and Qt translations. It needs
 * an existing application object, because a translator cannot be installed without one.
 */
#include "platform/ui/dispatch.h"
#include "shell/mvfinit.h"
#include "shell/startup.h"

#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

void initApplicationSettings() {
    ui::showHourglassWhileWaiting();
    // Errors escaping any event handler are reported as data access errors.
    ui::setErrorReporter([](const std::exception& e) { ShowDataAccessError(e); });
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCoreApplication::setApplicationName(QStringLiteral("ZENDARO"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZENDARO"));
    // Qt keeps a pointer to the installed translator, so it must outlive this call. The flag
    // prevents a second installation, and a failed load leaves it false so that a later call tries
    // again.
    static QTranslator qtbase;
    static bool loaded = false;
    if (!loaded && qtbase.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtbase);
        loaded = true;
    }
}

} // namespace shell
