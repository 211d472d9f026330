// Article screen: the CSV export of the list.
#include "masters/articles/XA_artges.h"

#include "masters/articles/art_export.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::articles;

// Refuses an empty list, then writes the current selection to a path built from gl_chemin and
// today's date, reports the result and hands the file to the desktop. A failed write ends the run
// before anything is opened.
void XA_artges::cmdexcel_Click() {
    if (!listModel_ || listModel_->queryRowCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucun article dans la sélection : aucun fichier n'a été écrit."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    // Built once and reused, so the file written, named in the messages and opened stays the same
    // even if midnight passes meanwhile.
    const QString path = articleExportPath(gl_chemin, vb::Date());
    const ExportResult r = writeArticleExport(listSelection(), path);
    ui::setMousePointer(ui::vbDefault);
    if (!r.ok) {
        ShowDataAccessError(75, QStringLiteral("Erreur d'accès au fichier ") + path + QStringLiteral(" : ") + r.error);
        return;
    }
    ui::MsgBox(exportDoneMessage(path, r.replaced));
    // The spreadsheet opens beside the program, which stays usable.
    ui::setMousePointer(ui::vbHourglass);
    // A failure here concerns the opening only, as the export has already succeeded.
    const bool opened = os::openWithDesktop(path);
    ui::setMousePointer(ui::vbDefault);
    if (!opened)
        ui::MsgBox(QStringLiteral("Acces Excel impossible ") + QLatin1Char('\n') +
                   QStringLiteral("Aucun tableur n'a pu être lancé pour ouvrir ce fichier."));
}
