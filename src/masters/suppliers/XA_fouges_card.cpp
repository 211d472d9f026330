// Supplier screen: the card of one supplier: adding, changing, saving and
// deleting, and the customer code of a supplier that is a customer too.
#include "masters/suppliers/XA_fouges.h"

#include "data/textforms.h"
#include "masters/common/lookup_combos.h"
#include "masters/common/lookup_rows.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters;
using namespace masters::suppliers;

namespace {

const QString kNotACustomer = QStringLiteral("Ce fournisseur n'est pas un client");
const QString kUnknownCustomer = QStringLiteral("Ce client est inconnu");
const QString kExists = QStringLiteral("Ce code existe déjà");

} // namespace

// ------------------------------------------------------------------ card <-> record

SupplierRecord XA_fouges::cardRecord() const {
    SupplierRecord r;
    r.cod = Txtcod->Text();
    r.nom = Txtnom->Text();
    r.resp = Txtresp->Text();
    r.ad1 = Txtad1->Text();
    r.ad2 = Txtad2->Text();
    r.ad3 = Txtad3->Text();
    r.cp = Txtcp->Text();
    r.vil = Txtvil->Text();
    r.tel = Txttel->Text();
    r.fax = Txtfax->Text();
    r.tel2 = Txttel2->Text();
    r.fax2 = txtfax2->Text();
    r.mail = Txtmail->Text();
    r.clt = Txtclt->Text();
    r.memo = txtmemo->Text();
    r.port = Txtport->Text();
    r.reglt = txtreglt->Text();
    r.chemin = txtchemin->Text();
    if (Option1[0]->isChecked()) r.exp = QStringLiteral("N");
    else if (Option1[1]->isChecked()) r.exp = QStringLiteral("O");
    return r;
}

bool XA_fouges::cardChanged() const {
    SupplierRecord now = cardRecord();
    now.cod = shown_.cod;   // the code box is checked on its own
    return !(now == shown_);
}

void XA_fouges::ClearSupplier() {
    const SupplierRecord r = clearedSupplier();
    Txtnom->setText(r.nom);
    Txtresp->setText(r.resp);
    Txtad1->setText(r.ad1);
    Txtad2->setText(r.ad2);
    Txtad3->setText(r.ad3);
    Txtvil->setText(r.vil);
    Txtcp->setText(r.cp);
    Txttel->setText(r.tel);
    Txtfax->setText(r.fax);
    Txttel2->setText(r.tel2);
    txtfax2->setText(r.fax2);
    Txtmail->setText(r.mail);
    Txtclt->setText(r.clt);
    Txtport->setText(r.port);
    txtreglt->setText(r.reglt);
    txtmemo->setText(r.memo);
    if (isEdition("IR")) {
        txtchemin->setText(QString());
        ListSupplierDocuments();
    }
}

void XA_fouges::ShowSupplier() {
    ClearSupplier();
    FillCardCombos();
    const SupplierRecord r = readSupplier(*Rs1);
    Txtcod->setText(r.cod);
    Txtnom->setText(r.nom);
    Txtresp->setText(r.resp);
    Txtad1->setText(r.ad1);
    Txtad2->setText(r.ad2);
    Txtad3->setText(r.ad3);
    Txtcp->setText(r.cp);
    Txtvil->setText(r.vil);
    Txtfax->setText(r.fax);
    Txttel->setText(r.tel);
    txtfax2->setText(r.fax2);
    Txttel2->setText(r.tel2);
    Txtmail->setText(r.mail);
    Txtclt->setText(r.clt);
    ShowSupplierCustomer();
    txtmemo->setText(r.memo);
    Txtport->setText(r.port);
    txtreglt->setText(r.reglt);
    if (isEdition("IR")) {
        if (r.exp == QLatin1String("N")) Option1[0]->setChecked(true);
        else if (r.exp == QLatin1String("O")) Option1[1]->setChecked(true);
        txtchemin->setText(r.chemin);
        ListSupplierDocuments();
    }
    readRow_ = rowSnapshot(*Rs1);
    shown_ = cardRecord();
}

void XA_fouges::FillCardCombos() { FillSupplierCustomerCombo(); }

void XA_fouges::FillSupplierCustomerCombo() {
    nbre_combo2 = fillLookupCombos({Combo2}, Db1, QStringLiteral("Select * from strclient order by clt_nom"),
                                   {"clt_cod", " # ", "clt_nom", " # ", "clt_cp", " ", "clt_vil"}, {kNotACustomer},
                                   {kUnknownCustomer});
}

void XA_fouges::ShowSupplierCustomer() {
    // A new card holds a blank: no customer either.
    if (Txtclt->Text().trimmed().isEmpty()) {
        showComboRow(*Combo2, 0);
        return;
    }
    Txtclt->setText(data::code6(Txtclt->Text()));
    const QVariant found =
        Db1->scalar(QStringLiteral("select count(*) from strclient where clt_cod = ?"), {Txtclt->Text()});
    if (found.toInt() > 0) {
        const int at = rowIndexOfCode(*Combo2, Txtclt->Text());
        if (at >= 0) showComboRow(*Combo2, at);
    } else {
        showComboRow(*Combo2, int(nbre_combo2) - 1);
    }
}

void XA_fouges::Combo2_LostFocus() {
    const QString t = Combo2->Text();
    // The last row stands for a stored code that has no customer: it stays.
    if (t == kUnknownCustomer) return;
    Txtclt->setText(QString());
    if (t != kNotACustomer) Txtclt->setText(t.left(6));
}

void XA_fouges::Txtnom_LostFocus() {
    if (Txtnom->Text().contains(QLatin1Char('\''))) Txtnom->setText(QString(Txtnom->Text()).replace(QLatin1Char('\''), QLatin1Char(' ')));
}

// ------------------------------------------------------------------ add

void XA_fouges::cmdajout_Click() {
    if (!Db1) return;   // the screen could not open its files
    try {
        ClearSupplier();
        FillCardCombos();
        const std::optional<QString> code = nextFreeSupplierCode(*Db1);
        if (!code) {
            ui::MsgBox(QStringLiteral("Aucun code fournisseur libre de 000001 à 999999 : saisissez un code."),
                       ui::vbOKOnly + ui::vbExclamation);
        }
        Txtcod->setText(code.value_or(QString()));
        gl_ajout_fic = vbTrue;
        gl_modif_fic = vbFalse;
        ui::setMousePointer(ui::vbDefault);
        showCardState();
        Txtcod->setEnabled(true);
        readRow_.clear();
        shown_ = cardRecord();
        Txtnom->setFocus();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

void XA_fouges::Txtcod_LostFocus() {
    if (gl_ajout_fic == vbFalse && gl_modif_fic == vbFalse) return;
    if (!Db1 || Frame100->isHidden() || !Txtcod->isEnabled()) return;
    try {
        Txtcod->setText(data::code6(Txtcod->Text()));
        const bool exists =
            Db1->scalar(QStringLiteral("select count(*) from strfournis where fou_cod = ?"), {Txtcod->Text()}).toInt() > 0;
        if (exists && gl_ajout_fic == vbTrue) {
            // The card stays with what was typed; the next free code is proposed.
            ui::MsgBox(kExists, ui::vbOKOnly);
            Txtcod->setText(nextFreeSupplierCode(*Db1).value_or(QString()));
        }
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// ------------------------------------------------------------------ modify

void XA_fouges::cmdmodifier_Click() {
    if (!Db1) return;
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) {
        ui::MsgBox(QStringLiteral("Aucun fournisseur sélectionné dans la liste"), ui::vbOKOnly);
        return;
    }
    try {
        const QString code = DBGrid1->cell(row, 0);
        Txtcod->setText(code);
        selectSupplier(code);
        if (Rs1->recordCount() == 0) {
            ui::MsgBox(QStringLiteral("Ce code n'existe pas"), ui::vbOKOnly);
            cmdAnnule_Click();
            return;
        }
        ShowSupplier();
        showCardState();
        gl_ajout_fic = vbFalse;
        gl_modif_fic = vbTrue;
        Txtcod->setEnabled(false);
        Txtnom->setFocus();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// ------------------------------------------------------------------ save

void XA_fouges::cmdValide_Click() {
    if (Txtcod->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral(" N° Fournisseur obligatoire"), ui::vbOKOnly);
        Txtcod->setFocus();
        return;
    }
    if (Txtnom->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral(" Nom obligatoire"), ui::vbOKOnly);
        Txtnom->setFocus();
        return;
    }
    const bool adding = gl_ajout_fic == vbTrue;
    const bool modifying = !adding && gl_modif_fic == vbTrue;
    if ((!adding && !modifying) || !Db1 || Frame100->isHidden()) return;

    ui::setMousePointer(ui::vbHourglass);
    if (!Txtclt->Text().trimmed().isEmpty()) Txtclt->setText(data::code6(Txtclt->Text()));
    const QString code = data::code6(Txtcod->Text());
    Txtcod->setText(code);
    try {
        // The checks and the write in one transaction; the messages come once
        // it is over, so that no file stays locked while a message waits.
        const SaveOutcome outcome =
            saveCard(*Db1, supplierByCode(code), adding, readRow_, [&](db::Recordset& rs) { writeSupplier(rs, cardRecord(), isEdition("IR")); });
        if (outcome != SaveOutcome::Saved) {
            // the card stays with what was typed
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(outcome == SaveOutcome::Exists ? kExists : QStringLiteral("Ce code n'existe pas"), ui::vbOKOnly);
            if (outcome == SaveOutcome::Exists) Txtcod->setFocus();
            return;
        }
        shown_ = cardRecord();
        cmdAnnule_Click();
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        if (e.number() == kChangedMeanwhile) {
            // the card stays open with what was typed
            ui::MsgBox(e.description(), ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        if (e.number() == db::errDuplicateKey && adding) {
            // another workstation took the code in the meantime
            ui::MsgBox(kExists, ui::vbOKOnly);
            return;
        }
        ShowDataAccessError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
}

// ------------------------------------------------------------------ delete

void XA_fouges::cmdsupprime_Click() {
    if (!Db1) return;
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) {
        ui::MsgBox(QStringLiteral("Aucun fournisseur sélectionné dans la liste"), ui::vbOKOnly);
        return;
    }
    const QString code = DBGrid1->cell(row, 0);
    Txtcod->setText(code);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer la fiche : ") + code + QStringLiteral(" ? "),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
        try {
            Db1->execute(QStringLiteral("delete from strfournis where fou_cod = ?"), {code});
        } catch (const std::exception& e) {
            ShowDataAccessError(e);
        }
    }
    cmdAnnule_Click();
}

// ------------------------------------------------------------------ cancel

void XA_fouges::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    try {
        if (Db1 && !req_fou.sql.isEmpty()) {
            listQuery_ = withOrder(req_fou, QStringLiteral(" Order by fou_cod"));
            req_sql = inlineLiterals(listQuery_);
            openList(listQuery_);
        }
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
    showListState();
    Txtcod->setEnabled(true);
}
