// Supplier screen: the CSV export, the printed list, the documents folder
// (IR) and the copy to the sister database (TL).
#include "masters/suppliers/XA_fouges.h"

#include "masters/common/csv_export.h"
#include "masters/common/documents_folder.h"
#include "masters/common/list_screen.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters;
using namespace masters::suppliers;


// ------------------------------------------------------------------ export

void XA_fouges::cmdexcel_Click() {
    if (!Db1 || listQuery_.sql.isEmpty()) return;
    // The suppliers the list holds now, in its order.
    const SqlQuery list = listQuery_;
    // The SQL text and its parameters both come from the local copy, so they stay a matching pair
    // even if listQuery_ is given a new selection in the meantime.
    runCsvExport(
        csvExportPath(gl_chemin, QStringLiteral("Fournis_"), vb::Date()), supplierCsvHeader(), Db1, list.sql, list.params,
        supplierCsvLine,
        QStringLiteral("Aucun fournisseur à exporter"));
}

// ------------------------------------------------------------------ print

void XA_fouges::CmdImp_Click() {
    // Set again because a heading click leaves req_sql with the order of the screen. After a sort
    // by another column the list keeps that order, while the printout goes by fou_cod.
    req_sql = inlineLiterals(req_edition);
    printListAndClose(*this, Db1, req_edition,
                      [](print::PrintSurface& p, db::Cursor& rs) { return printSupplierList(p, rs, gl_spe_nom); },
                      kNoSupplierToPrint, QStringLiteral("Liste des fournisseurs"));
}

// ------------------------------------------------------------------ documents (IR)

QString XA_fouges::documentsFolder() const {
    // Joins the documents root and the folder typed on the card, adding a separator only where the
    // root lacks one: "D:\docs" and "A12" give "D:\docs\A12", and "D:/docs/" gets nothing extra.
    // With an empty root the folder name comes back alone, as a relative path, which is why
    // ListSupplierDocuments also passes on whether a root is set.
    QString root = gl_chemin_doc.trimmed();
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('\\')) && !root.endsWith(QLatin1Char('/'))) root += QLatin1Char('\\');
    return root + txtchemin->Text().trimmed();
}

void XA_fouges::ListSupplierDocuments() {
    if (!Db2) return;
    // Without a documents root (CHEMIN.IR) the path would lead to some other
    // folder of the machine: nothing is listed.
    showFolderDocuments(*DBGrid2, *Db2, documentsFolder(), !gl_chemin_doc.trimmed().isEmpty());
}

void XA_fouges::txtchemin_LostFocus() {
    if (!Db2 || Frame100->isHidden()) return;
    // The message does not stop the handler: the grid is refreshed in either case, so it does not
    // keep the documents of the previous folder.
    if (txtchemin->Text().isEmpty())
        ui::MsgBox(QStringLiteral("Aucun dossier prévu pour les documents de ce client !!!"), ui::vbOKOnly);
    ListSupplierDocuments();
}

void XA_fouges::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    // Guards against a double click with no current row, or with one beyond the rows now held.
    if (row < 0 || row >= DBGrid2->rowCount()) return;
    const QString name = DBGrid2->cell(row, 0);
    QString folder = documentsFolder();
    // A folder such as "D:\docs\A12" needs its separator before the file name; with an empty
    // folder box the path is the bare root, which already ends in one.
    if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('\\');
    openFolderDocument(this, folder + name, name);
}

// ------------------------------------------------------------------ sister database (TL)

void XA_fouges::cmdfou_Click() { CopySuppliersToSisterBase(); }

// Sends the listed suppliers to the other application's database after a confirmation. The target
// folder is the first line of CHEMIN.XR, read at each run, so a changed file takes effect without
// a restart.
void XA_fouges::CopySuppliersToSisterBase() {
    if (!Db1 || listQuery_.sql.isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Nous allons recopier ce fichier dans l'application pelvane") + QStringLiteral("\r\n") +
                       QStringLiteral("Les fournisseurs de l'application pelvane seront remplacés par ceux de la liste. "
                                      "Voulez-vous continuer ?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    ui::setMousePointer(ui::vbHourglass);
    gl_chemin_app = os::appDir();
    const QString pathFile = shell::appFile(QStringLiteral("CHEMIN.XR"));
    const std::optional<QString> folder = os::readFirstLine(pathFile);
    // Two cases end here with different messages: no value means the file could not be read, while
    // a blank line means it names no folder. The pointer is reset before the message appears.
    if (!folder || folder->trimmed().isEmpty()) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(folder ? QStringLiteral("Le dossier de l'application pelvane n'est pas indiqué dans ") +
                                os::nativePath(pathFile)
                          : QStringLiteral(" Le fichier > ") + os::nativePath(pathFile) + QStringLiteral(" n'existe pas "),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // The suppliers of the list as selected and sorted, whatever the card shows.
    if (!Db1) db::raise(db::errFileNotFound);
    QString sister = folder->trimmed();
    if (!sister.endsWith(QLatin1Char('\\')) && !sister.endsWith(QLatin1Char('/'))) sister += QLatin1Char('\\');
    // The query is the one behind the list, so a narrowed selection sends only its own suppliers
    // and not the whole table.
    copySuppliersToSister(*Db1, listQuery_, os::findPath(sister + QStringLiteral("pelvane.mdb")));
    ui::setMousePointer(ui::vbDefault);
}
