// Dealer screen: the card of one dealer: its type and billing customer,
// adding, changing, saving and deleting.
#include "masters/suppliers/VK_conges.h"

#include "masters/common/lookup_combos.h"
#include "masters/common/lookup_rows.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters;
using namespace masters::suppliers;

namespace {

// These texts are appended to the lists as their last row and are compared as whole strings when a
// list is resolved, so filling and comparing must use the same constant.
const QString kUnknownType = QStringLiteral("Inconnu - Créer ce code");
const QString kUnknownCustomer = QStringLiteral("Inconnu - Créer ce client");

} // namespace

// ------------------------------------------------------------------ look-up lists

void VK_conges::FillCardCombos() {
    FillDealerTypeCombo();
    FillBillingCustomerCombo();
}

// Rows are sorted by typ_code but begin with typ_type, the value the card stores and
// ShowDealerType looks up. The count kept in nbre_combo3 later locates the last row.
void VK_conges::FillDealerTypeCombo() {
    nbre_combo3 = fillLookupCombos({Combo3}, Db1, QStringLiteral("Select * from strtypconc order by typ_code"),
                                   {"typ_type", " # ", "typ_code", " - ", "typ_lib"}, {}, {kUnknownType});
}

void VK_conges::FillBillingCustomerCombo() {
    nbre_combo8 = fillLookupCombos({Combo8}, Db1, QStringLiteral("Select * from strclient order by clt_cod "),
                                   {"clt_cod", " # ", "clt_nom", " - ", "clt_vil"}, {}, {kUnknownCustomer});
}

// The table is asked first and the list second, because the two can differ once the list has been
// filled. Table and key are joined into the SQL text, so they must be fixed names; only the code
// is bound as a parameter.
void VK_conges::showCodeRow(ui::ComboBox& combo, const QString& table, const QString& key, const QString& code,
                            double count) {
    const int found =
        Db1->scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + key + QStringLiteral(" = ?"),
                    {code})
            .toInt();
    if (found == 0) {
        // Rows count from 0: a count of 5 shows row 4, the "Inconnu" row.
        showComboRow(combo, int(count) - 1);
        return;
    }
    // A record added after the list was filled leaves the list as it is.
    const int at = rowIndexOfCode(combo, code);
    if (at >= 0) showComboRow(combo, at);
}

void VK_conges::ShowDealerType() {
    showCodeRow(*Combo3, QStringLiteral("strtypconc"), QStringLiteral("typ_type"), txttyp->Text(), nbre_combo3);
}

void VK_conges::ShowBillingCustomer() {
    showCodeRow(*Combo8, QStringLiteral("strclient"), QStringLiteral("clt_cod"), Txtclt->Text(), nbre_combo8);
}

// Copies the code of the chosen row into its box, which is what cardRecord reads for the type; the
// list itself is not read when saving.
void VK_conges::resolveCardCombo(ui::ComboBox& combo, ui::TextBox& box, const QString& unknownRow) {
    const QString t = combo.Text();
    // The last row stands for a stored code without a record; an empty list
    // (a new card) has nothing to give.
    if (t == unknownRow || t.trimmed().isEmpty()) return;
    box.setText(rowCode(t));
}

void VK_conges::Combo3_LostFocus() { resolveCardCombo(*Combo3, *txttyp, kUnknownType); }
void VK_conges::Combo8_LostFocus() { resolveCardCombo(*Combo8, *Txtclt, kUnknownCustomer); }

// ------------------------------------------------------------------ card <-> record

DealerCard VK_conges::cardRecord() const {
    DealerCard r;
    readContactBoxes(r);
    r.typ = txttyp->Text();
    return r;
}

// The code is levelled with shown_ before comparing, so a difference in the code alone does not
// count as a change.
bool VK_conges::cardChanged() const {
    DealerCard now = cardRecord();
    now.cod = shown_.cod;
    return !(now == shown_);
}

void VK_conges::ClearDealer() {
    for (ui::TextBox* b : {Txtcod, Txtnom, Txtresp, Txtad1, Txtad2, Txtad3, Txtcp, Txtvil, Txttel, Txtfax, Txttel2, txtfax2,
                           Txtmail, txttyp, Txtclt})
        b->setText(QString());
}

// Each box is filled before its list is shown, since ShowDealerType and ShowBillingCustomer search
// by the text of the box. The reference copy shown_ comes last and is read back from the boxes, so
// cardChanged compares screen text with screen text and not with raw field values.
void VK_conges::ShowDealer() {
    ClearDealer();
    const DealerCard r = readDealer(*Rs1);
    Txtcod->setText(r.cod);
    showContactBoxes(r);
    txttyp->setText(r.typ);
    ShowDealerType();
    Txtclt->setText(r.clt);
    ShowBillingCustomer();
    readRow_ = rowSnapshot(*Rs1);
    shown_ = cardRecord();
}

// ------------------------------------------------------------------ add

void VK_conges::cmdajout_Click() {
    if (!Db1) return;
    ClearDealer();
    // A new dealer has no type and no billing customer until one is chosen.
    showComboText(*Combo3, QString());
    showComboText(*Combo8, QString());
    openList(withOrder(SqlQuery{QStringLiteral("Select * from strconcess"), {}}, QStringLiteral(" order by con_cod")));
    showNewCard();
    // Taken after the boxes are emptied, so that what is typed from here on counts as a change.
    shown_ = cardRecord();
    Txtcod->setFocus();
}

void VK_conges::Txtcod_LostFocus() {
    if (gl_ajout_clt == vbFalse && gl_modif_clt == vbFalse) return;
    if (!Db1 || Frame100->isHidden() || !Txtcod->isEnabled() || Txtcod->Text().isEmpty()) return;
    const bool exists =
        Db1->scalar(QStringLiteral("select count(*) from strconcess where con_cod = ?"), {Txtcod->Text()}).toInt() > 0;
    // The card stays with what was typed: the code is to be changed.
    if (exists && gl_ajout_clt == vbTrue) ui::MsgBox(kCodeExists, ui::vbOKOnly);
}

// ------------------------------------------------------------------ save

void VK_conges::cmdValide_Click() {
    // The lists are resolved here as well, so that a row chosen in a list that still has the focus
    // reaches its box before the card is checked and written.
    Combo8_LostFocus();
    Combo3_LostFocus();
    const std::optional<bool> adding = cardToSave(QStringLiteral(" N° obligatoire"));
    // This tests whether a value is present, not the value: a held false still goes on to the
    // save.
    if (!adding) return;

    ui::setMousePointer(ui::vbHourglass);
    // The box is rewritten before the code is taken from it, so the key and the written card
    // agree: "ab12" is saved as "AB12" in both.
    Txtcod->setText(Txtcod->Text().toUpper());
    const QString code = Txtcod->Text();
    if (saveCardOf(code, *adding, [&](db::Recordset& rs) { writeDealer(rs, cardRecord()); })) {
        // Brought up to date before cmdAnnule_Click, so that cardChanged finds no difference by
        // then. When the save fails, the card stays as typed and shown_ keeps its old content.
        shown_ = cardRecord();
        cmdAnnule_Click();
    }
}
