// A desktop's platform theme, as a user's desktop gives one to every Qt
// program it starts: like the GTK theme it offers its own file, colour and
// font dialogs, running in the program's process (KDE's and the desktop
// portal's offer their file dialog; none of them a message box), and its
// own file icons, which guess a file's type from its content. A test starts
// the program under it (QT_QPA_PLATFORMTHEME=zendaro-desktop) and reads
// from the application's property "zt_desktop" what reached it: "loaded"
// once it is the program's theme, then each dialog of its own the program
// asked for and each file it was asked the icon of. It makes no dialog
// itself: Qt shows its own in their place.
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <QVariant>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>

namespace {

void note(const QString& what) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QStringList seen = app->property("zt_desktop").toStringList();
    seen << what;
    app->setProperty("zt_desktop", seen);
}

QString dialogName(QPlatformTheme::DialogType type) {
    switch (type) {
    case QPlatformTheme::FileDialog: return QStringLiteral("file dialog");
    case QPlatformTheme::ColorDialog: return QStringLiteral("colour dialog");
    case QPlatformTheme::FontDialog: return QStringLiteral("font dialog");
    default: return QStringLiteral("dialog");
    }
}

class DesktopTheme : public QPlatformTheme {
public:
    bool usePlatformNativeDialog(DialogType type) const override {
        if (type == MessageDialog) return false;
        note(dialogName(type));
        return true;
    }
    QPlatformDialogHelper* createPlatformDialogHelper(DialogType type) const override {
        if (type != MessageDialog) note(dialogName(type));
        return nullptr;
    }
    QIcon fileIcon(const QFileInfo& info, IconOptions) const override {
        if (info.isFile()) note(QStringLiteral("icon of ") + info.fileName());
        return QIcon();
    }
};

} // namespace

class DesktopThemePlugin : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "desktop_theme.json")
public:
    QPlatformTheme* create(const QString&, const QStringList&) override {
        note(QStringLiteral("loaded"));   // made while the application object is
        return new DesktopTheme;
    }
};

#include "desktop_theme.moc"
