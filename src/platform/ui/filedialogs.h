#pragma once
// The program's file dialogs. Qt's file dialog (its file-system model)
// guesses the type of each file it lists, and for a name that says nothing
// it opens and reads the file: the -shm and -wal of a data file in WAL mode
// among them. Closing that descriptor drops every lock the process holds on
// the file, the engine's too; another program opening the data file next
// takes itself for the first one and builds the shared memory anew under
// this program's connections. So the program's dialogs are Qt's own and
// type files by their names alone; any other window holding a file-system
// model (the printer dialog's file name, the file dialog it opens) is given
// the same typing before it is first shown (Application::notify). No dialog
// of the program's or of Qt's is ever the desktop's (Application sets
// Qt::AA_DontUseNativeDialogs): a desktop's file chooser runs in the
// program's process and reads the files it lists as well.
#include <QString>

class QAbstractFileIconProvider;
class QObject;
class QWidget;

namespace ui {

// Icons and types of files from their names alone, never their content.
QAbstractFileIconProvider* nameOnlyFileTypes();

// Gives the window, and every file-system model it holds, that typing.
void typeFilesByName(QObject* window);

// The folder chosen ("" when cancelled), starting in `start`.
QString chooseFolder(QWidget* owner, const QString& title, const QString& start);

// An existing file chosen ("" when cancelled), starting in `start` (the
// dialog's last folder when empty), among the files `filter` names.
QString chooseFileToOpen(QWidget* owner, const QString& title, const QString& start = QString(),
                         const QString& filter = QString());

} // namespace ui
