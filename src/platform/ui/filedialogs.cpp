#include "platform/ui/filedialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace ui {

namespace {

// A folder, a drive or a link to one is typed as Qt types it (no data file
// is read for it); a file by the patterns its name matches, else as a plain
// file.
class NameOnlyTypes : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::icon(info);
        const QMimeType type = byName(info);
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull()) themed = QIcon::fromTheme(type.genericIconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType type = byName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const { return mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension); }
    QMimeDatabase mimes_;
};

// Qt's own dialog, typing by names, before it lists anything: its listings
// are taken in by the event loop, which runs from exec() on.
void prepare(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(nameOnlyFileTypes());
}

QString chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QAbstractFileIconProvider* nameOnlyFileTypes() {
    static NameOnlyTypes types;
    return &types;
}

void typeFilesByName(QObject* window) {
    if (!window) return;
    if (auto* d = qobject_cast<QFileDialog*>(window); d && d->iconProvider() != nameOnlyFileTypes())
        d->setIconProvider(nameOnlyFileTypes());
    for (QFileSystemModel* m : window->findChildren<QFileSystemModel*>())
        if (m->iconProvider() != nameOnlyFileTypes()) m->setIconProvider(nameOnlyFileTypes());
}

QString chooseFolder(QWidget* owner, const QString& title, const QString& start) {
    QFileDialog dialog(owner, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    prepare(dialog);
    return chosen(dialog);
}

QString chooseFileToOpen(QWidget* owner, const QString& title, const QString& start, const QString& filter) {
    QFileDialog dialog(owner, title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog);
    return chosen(dialog);
}

} // namespace ui
