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
const QString kCustomerUnknown = QStringLiteral("Ce client est inconnu");

} // namespace

// ------------------------------------------------------------------ card <-> record

SupplierCard XA_fouges::cardRecord() const {
    SupplierCard r;
    readContactBoxes(r);
    r.memo = txtmemo->Text();
    r.port = Txtport->Text();
    r.reglt = txtreglt->Text();
    r.chemin = txtchemin->Text();
    if (Option1[0]->isChecked()) r.exp = QStringLiteral("N");
    else if (Option1[1]->isChecked()) r.exp = QStringLiteral("O");
    return r;
}

bool XA_fouges::cardChanged() const {
    SupplierCard now = cardRecord();
    now.cod = shown_.cod;   // the code box is checked on its own
    return !(now == shown_);
}

void XA_fouges::ClearSupplier() {
    const SupplierCard r = clearedSupplier();
    showContactBoxes(r);
    Txtclt->setText(r.clt);
    Txtport->setText(r.port);
    txtreglt->setText(r.reglt);
    txtmemo->setText(r.memo);
    if (edition().trade) {
        txtchemin->setText(QString());
        ListSupplierDocuments();
    }
}

void XA_fouges::ShowSupplier() {
    ClearSupplier();
    FillCardCombos();
    const SupplierCard r = readSupplier(*Rs1);
    Txtcod->setText(r.cod);
    showContactBoxes(r);
    Txtclt->setText(r.clt);
    ShowSupplierCustomer();
    txtmemo->setText(r.memo);
    Txtport->setText(r.port);
    txtreglt->setText(r.reglt);
    if (edition().trade) {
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
                                   {kCustomerUnknown});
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
    if (t == kCustomerUnknown) return;
    Txtclt->setText(QString());
    if (t != kNotACustomer) Txtclt->setText(t.left(6));
}

void XA_fouges::Txtnom_LostFocus() {
    if (Txtnom->Text().contains(QLatin1Char('\''))) Txtnom->setText(QString(Txtnom->Text()).replace(QLatin1Char('\''), QLatin1Char(' ')));
}

// ------------------------------------------------------------------ add

void XA_fouges::cmdajout_Click() {
    if (!Db1) return;   // the screen could not open its files
    ClearSupplier();
    FillCardCombos();
    const std::optional<QString> code = nextFreeSupplierCode(*Db1);
    if (!code) {
        ui::MsgBox(QStringLiteral("Aucun code fournisseur libre de 000001 à 999999 : saisissez un code."),
                   ui::vbOKOnly + ui::vbExclamation);
    }
    Txtcod->setText(code.value_or(QString()));
    proposedCode_ = code.value_or(QString());
    showNewCard();
    shown_ = cardRecord();
    Txtnom->setFocus();
}

void XA_fouges::Txtcod_LostFocus() {
    if (gl_ajout_fic == vbFalse && gl_modif_fic == vbFalse) return;
    if (!Db1 || Frame100->isHidden() || !Txtcod->isEnabled()) return;
    Txtcod->setText(data::code6(Txtcod->Text()));
    const bool exists =
        Db1->scalar(QStringLiteral("select count(*) from strfournis where fou_cod = ?"), {Txtcod->Text()}).toInt() > 0;
    if (exists && gl_ajout_fic == vbTrue) {
        // The card stays with what was typed; the next free code is proposed.
        ui::MsgBox(kCodeExists, ui::vbOKOnly);
        Txtcod->setText(nextFreeSupplierCode(*Db1).value_or(QString()));
        proposedCode_ = Txtcod->Text();
    }
}

// ------------------------------------------------------------------ save

void XA_fouges::cmdValide_Click() {
    const std::optional<bool> adding = cardToSave(QStringLiteral(" N° Fournisseur obligatoire"));
    if (!adding) return;

    ui::setMousePointer(ui::vbHourglass);
    if (!Txtclt->Text().trimmed().isEmpty()) Txtclt->setText(data::code6(Txtclt->Text()));
    const QString code = data::code6(Txtcod->Text());
    Txtcod->setText(code);
    // A new supplier under the code the card proposed takes the next free
    // code when another workstation took that one meanwhile; a code typed by
    // hand is kept (and refused when it exists).
    const bool numbered = *adding && !proposedCode_.isEmpty() && code == proposedCode_;
    QString saved = code;
    if (saveCardOf(
            code, *adding, [&](db::Recordset& rs) { writeSupplier(rs, cardRecord(), edition().trade); },
            numbered ? std::function<std::optional<QString>(db::Database&)>(nextFreeSupplierCode) : nullptr, &saved)) {
        shown_ = cardRecord();
        proposedCode_.clear();
        if (saved != code) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Le code %1 a été pris par un autre poste : le fournisseur est enregistré sous le code %2.")
                           .arg(code, saved),
                       ui::vbOKOnly + ui::vbInformation);
        }
        cmdAnnule_Click();
    }
}
