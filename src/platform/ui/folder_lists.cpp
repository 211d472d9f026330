/*
 * Keeps a browsable folder in a list widget: showFolder fills the rows and stores the path as a
 * property, from which openedFolder works out where a row leads.
 */
#include "platform/ui/folder_lists.h"

#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace ui {

namespace {
const QString kParentFolder = QStringLiteral("..");
} // namespace

QString showFolder(QListWidget* folders, const QString& path) {
    const QString shown = QDir::cleanPath(os::findPath(path));
    folders->clear();
    folders->addItem(QDir::toNativeSeparators(shown));
    folders->addItem(kParentFolder);
    // Without NoDotAndDotDot the parent row added above would appear twice.
    for (const QString& sub : QDir(shown).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        folders->addItem(sub);
    folders->setCurrentRow(0);
    // Row 0 shows native separators, so the path openedFolder builds on is kept apart.
    folders->setProperty("path", shown);
    return shown;
}

QString shownFolder(const QListWidget* folders) { return folders->property("path").toString(); }

QString openedFolder(const QListWidget* folders) {
    const int row = folders->currentRow();
    // Covers -1 (no current row) as well as 0.
    if (row <= 0) return QString();
    const QString current = shownFolder(folders);
    const QString item = folders->item(row)->text();
    // From /data/in, ".." gives /data and "old" gives /data/in/old.
    return item == kParentFolder ? QFileInfo(current).absolutePath() : QDir(current).filePath(item);
}

void listFiles(QListWidget* files, const QString& folder, const QString& pattern) {
    files->clear();
    files->addItems(QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace ui
