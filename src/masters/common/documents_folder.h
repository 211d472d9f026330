#pragma once
// The documents folder of a record (customer, supplier): the ordinary files
// of its folder under the documents root, listed in the shared table strdocs
// of documents.mdb, and a file of it opened with its associated program.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

class QWidget;
namespace ui {
class DataGrid;
}

namespace masters {

// Empties strdocs of `docs` and writes one row per ordinary file of `folder`
// (a stored path, found whatever the case of its names; sub-folders, hidden
// and system files left out; names trimmed), all in one transaction, and
// returns the names in the order of doc_fic as the grid shows them. The rows
// are read back inside the same transaction, so a listing made at the same
// time by another screen or workstation never mixes into this one. A folder
// that does not exist lists nothing. `addFiles` false only empties the table.
QStringList listDocumentsFolder(db::Database& docs, const QString& folder, bool addFiles = true);

// The documents of `folder` listed as above into the one-column `grid`, shown.
// A failure of the shared table empties the grid and goes to the data-access
// error report (the card stays usable without the list); returns false then.
bool showFolderDocuments(ui::DataGrid& grid, db::Database& docs, const QString& folder, bool addFiles);

// Asks "Voulez-vous visualiser <name> ? ", writes the path into the
// document hand-off file and opens it with its associated program. Returns
// the opener's result (0 when nothing was started, refused or failed).
int openFolderDocument(QWidget* owner, const QString& path, const QString& name);

} // namespace masters
