/*
 * Fills the shared table strdocs from a folder's file names, reads it back in order and shows the
 * names in a grid; a chosen document is opened through a hand-off file that carries its path.
 * showFolderDocuments gets its rows from listDocumentsFolder and turns a db::RuntimeError into an
 * empty grid and false, while other exceptions pass to the caller. openFolderDocument stands apart
 * and touches no table.
 */
#include "masters/common/documents_folder.h"

#include "platform/os/os.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "shell/mvfinit.h"
#include "shell/modulread.h"

#include <QDir>
#include <QFileInfo>

namespace masters {

QStringList listDocumentsFolder(db::Database& docs, const QString& folder, bool addFiles) {
    QStringList files;
    if (addFiles) {
        const QDir dir(os::findPath(folder));
        if (dir.exists()) files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList names;
    db::Transaction tx(docs);
    docs.execute(QStringLiteral("delete from strdocs"));
    for (const QString& f : files) docs.execute(QStringLiteral("insert into strdocs (doc_fic) values (?)"), {f.trimmed()});
    // The order shown is the one the database gives to doc_fic, not the QDir::Name order of the
    // folder reading above.
    auto rs = db::Recordset::open(docs.shared_from_this(), QStringLiteral("Select * from strdocs order by doc_fic"));
    if (rs->recordCount() > 0)
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) names << rs->text("doc_fic");
    tx.commit();
    return names;
}

bool showFolderDocuments(ui::DataGrid& grid, db::Database& docs, const QString& folder, bool addFiles) {
    try {
        const QStringList names = listDocumentsFolder(docs, folder, addFiles);
        std::vector<QStringList> rows;
        for (const QString& n : names) rows.push_back({n});
        grid.setRows(rows);
        grid.setVisible(true);
        return true;
    } catch (const db::RuntimeError& e) {
        // Kept: the caller goes on without the list, shown empty.
        grid.setRows({});
        ShowDataAccessError(e);
        return false;
    }
}

int openFolderDocument(QWidget* owner, const QString& path, const QString& name) {
    if (ui::MsgBox(QStringLiteral("Voulez-vous visualiser ") + name + QStringLiteral(" ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbNo)
        return 0;
    ui::setMousePointer(ui::vbHourglass);
    QString handoff = shell::documentHandoffFile();
    try {
        // Makes the hand-off folder when it is missing, so that the line below has a place to go.
        QDir().mkpath(QFileInfo(os::nativePath(handoff)).absolutePath());
        os::writeOneLine(handoff, path);
    } catch (const std::exception&) {
        // Kept: a message of its own, naming the file.
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("Impossible d'écrire le fichier ") + os::nativePath(handoff), ui::vbOKOnly + ui::vbExclamation);
        return 0;
    }
    // What gets opened is the hand-off file, not the document: its one line holds the document's
    // path.
    const int started = OpenWithAssociatedProgram(handoff, owner);
    ui::setMousePointer(ui::vbDefault);
    return started;
}

} // namespace masters
