#pragma once
// The old folder and file lists (a folder list and the list of its files) on
// two list widgets: the folder list shows its folder first, then ".." and the
// sub-folders; a click on one of those opens it.
#include <QString>

class QListWidget;

namespace ui {

// Shows `path` (as the program stores it) in the folder list; returns the
// folder shown, which the list also keeps (shownFolder).
QString showFolder(QListWidget* folders, const QString& path);
QString shownFolder(const QListWidget* folders);
// The folder a click on the current row opens: the parent folder or a
// sub-folder; "" on the folder itself.
QString openedFolder(const QListWidget* folders);
// The files of `folder` matching `pattern` ("*.csv", case ignored), by name.
void listFiles(QListWidget* files, const QString& folder, const QString& pattern);

} // namespace ui
