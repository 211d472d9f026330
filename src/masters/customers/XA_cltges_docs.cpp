// Customer screen: the option groups behind hidden code boxes, and the
// customer's documents folder by year (IR).
#include "masters/customers/XA_cltges.h"

#include "masters/common/documents_folder.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"


using namespace masters::customers;

void XA_cltges::Option1_Click(int index) { Txtexp->setText(index == 1 ? QStringLiteral("O") : QStringLiteral("N")); }

void XA_cltges::Option4_Click(int index) { txthisto->setText(index == 0 ? QStringLiteral("O") : QStringLiteral("N")); }

void XA_cltges::Option6_Click(int index) { txttrt->setText(index == 0 ? QStringLiteral("T") : QStringLiteral("L")); }

void XA_cltges::Option7_Click(int index) {
    if (index != 1) return;   // "Oui": the dealer is chosen in the list
    txtconcess->setText(kNoDealer);
    ResolveDealerCombo();
}

void XA_cltges::Option14_Click(int index) {
    if (Frame24->isHidden()) return;
    chemin_ir_an = Option14[size_t(index)]->text();
    txtchemin_LostFocus();
}

QString XA_cltges::documentsFolder() const {
    return gl_chemin_doc + txtchemin->Text().trimmed() + QStringLiteral("\\") + chemin_ir_an + QStringLiteral("\\");
}

void XA_cltges::txtchemin_LostFocus() {
    if (txtchemin->Text().isEmpty())
        ui::MsgBox(QStringLiteral("Aucun dossier prévu pour les documents de ce client !!!"), ui::vbOKOnly);
    ListDocuments(true);
}

void XA_cltges::ListDocuments(bool addFiles) {
    if (!Db2) return;
    // Without a documents root (CHEMIN.IR) or a folder of the customer the
    // path would lead to some other folder of the machine: nothing is listed.
    if (gl_chemin_doc.trimmed().isEmpty() || txtchemin->Text().trimmed().isEmpty()) addFiles = false;
    if (masters::showFolderDocuments(*DBGrid2, *Db2, documentsFolder(), addFiles))
        req_sql = QStringLiteral("Select * from strdocs order by doc_fic");
}

void XA_cltges::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    if (row < 0 || row >= DBGrid2->rowCount()) return;
    const QString name = DBGrid2->cell(row, 0);
    PhWnd = masters::openFolderDocument(this, documentsFolder() + name, name);
}
