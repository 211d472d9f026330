// Document manager, header side: what the list needs of it until the header
// is built in full (opening a listed document, the check when the footer is
// left by closing the window).
#include "documents/XA_facges.h"

#include "shell/globals.h"

using namespace documents;

void XA_facges::OpenDocumentForChange() {
    const QString number = currentNumber();
    if (number.isEmpty() || !Db2) return;
    db::RecordsetPtr rs =
        db::Recordset::open(Db2, QStringLiteral("select fac_no, fac_cde, fac_nom, fac_fdat from strfacent where fac_no = ?"), {number});
    gl_mode_doc = QStringLiteral("MAJ");
    if (rs->eof()) return;
    Txtno->setText(rs->textAt(0));
    Txtcde->setText(rs->textAt(1));
    aig_clt = 1;
    Txtnom->setText(rs->textAt(2));
    aig_clt = 0;
    if (!rs->value(3).isNull()) Mskfdat->setText(rs->textAt(3));
    gl_modif = vbTrue;
    gl_ajout = vbFalse;
}

void XA_facges::CheckAndNumberHeader() {}
