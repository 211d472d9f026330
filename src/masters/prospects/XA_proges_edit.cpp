// Prospect screen: adding, changing, saving, deleting a card and turning it
// into a customer.
#include "masters/prospects/XA_proges.h"

#include "data/textforms.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::prospects;

// ------------------------------------------------------------------ add

void XA_proges::cmdajout_Click() {
    // With no open database the click does nothing, so the card on the screen is neither cleared
    // nor unlocked.
    if (!Db1) return;
    ClearCard();
    UnlockCard();
    Label7->setCaption(QString());
    nameEntry_ = false;
    try {
        // the code proposed: the next of the site's range; it is taken for
        // good inside the save (another workstation may take it meanwhile)
        const CodeRange range = prospectCodeRange(gl_uti);
        // When range.below is empty the highest code of the whole table counts. An empty result
        // comes back as null and is handed on as an empty string.
        QString sql = QStringLiteral("select max(clt_cod) from strprospect");
        QVariantList params;
        if (!range.below.isEmpty()) {
            sql += QStringLiteral(" where clt_cod < ?");
            params << range.below;
        }
        const QVariant highest = Db1->scalar(sql, params);
        const auto next = masters::customers::nextCustomerCode(range, highest.isNull() ? QString() : highest.toString());
        // The card is already cleared and unlocked here, so leaving takes cmdAnnule_Click to bring
        // a stored card and the browse state back.
        if (!next) {
            ui::MsgBox(QStringLiteral("Aucun code libre ne reste dans la tranche des codes prospects."), ui::vbOKOnly + ui::vbExclamation);
            cmdAnnule_Click();
            return;
        }
        // Kept so that Txtcod_LostFocus can skip its lookup and cmdValide_Click can tell a code
        // proposed by the screen from one typed by the user.
        proposedCode_ = *next;
        Txtcod->setText(*next);
    } catch (const std::exception& e) {
        ui::reportError(e);
        cmdAnnule_Click();
        return;
    }
    // The add mode starts only once a code was found: these two globals decide in cmdValide_Click
    // whether a save adds, modifies or does nothing.
    gl_ajout_clt = vbTrue;
    gl_modif_clt = vbFalse;
    cardImage_.clear();
    showEntry();
    Txtint->setFocus();
    // Taken last, with the proposed code already in its box, so that the proposal alone does not
    // count as an unsaved change.
    cardState_ = ui::snapshotOf(this);
}

// Brings a typed code to its code6 form and warns early when it is taken. This is a convenience:
// cmdValide_Click handles the same case again, since the code may be taken between the two.
void XA_proges::Txtcod_LostFocus() {
    if (gl_ajout_clt != vbTrue || !Db1 || !Txtcod->isEnabled()) return;
    Txtcod->setText(data::code6(Txtcod->Text()));
    // Compared after code6, so a proposal typed again in another form is still recognised if code6
    // gives the same text.
    if (Txtcod->Text() == proposedCode_) return;
    const bool exists =
        Db1->scalar(QStringLiteral("select count(*) from strprospect where clt_cod = ?"), {Txtcod->Text()}).toInt() > 0;
    if (exists) {
        // the card keeps what was typed: only the code has to change
        ui::MsgBox(QStringLiteral("Ce code existe déjà"), ui::vbOKOnly);
        Txtcod->setFocus();
    }
}

// ------------------------------------------------------------------ modify

void XA_proges::cmdmodifier_Click() {
    if (!Db1 || anc_clt.isEmpty()) return;
    try {
        // The card is read again before it is unlocked, so that the tests of the two marks below
        // and the entry itself start from the stored values.
        if (!ShowProspect(anc_clt)) {
            ui::MsgBox(QStringLiteral("Ce code n'existe pas"), ui::vbOKOnly);
            cmdLast_Click();
            return;
        }
    } catch (const std::exception& e) {
        ui::reportError(e);
        return;
    }
    // This is the mark cmdsupprime_Click writes when the user deletes a card but chooses to keep
    // its record.
    if (Txtresp->Text() == kDeletedMark) {
        ui::MsgBox(QStringLiteral("Impossible cette fiche est supprimée"), ui::vbOKOnly);
        return;
    }
    if (trsMark_ == kTransferredMark) {
        ui::MsgBox(QStringLiteral("Impossible cette fiche est transférée"), ui::vbOKOnly);
        return;
    }
    UnlockCard();
    // the code of a stored card does not change
    Txtcod->setEnabled(false);
    gl_ajout_clt = vbFalse;
    gl_modif_clt = vbTrue;
    nameEntry_ = false;
    showEntry();
    Txtint->setFocus();
    // The snapshot follows every change made by this method, including the disabled code box, so
    // only what the user does next can differ from it.
    cardState_ = ui::snapshotOf(this);
}

// ------------------------------------------------------------------ cancel

bool XA_proges::hasUnsavedChanges() const {
    if (gl_ajout_clt != vbTrue && gl_modif_clt != vbTrue) return false;
    // The mode flags alone are not enough: with the entry frame hidden nothing is reported,
    // whatever they say.
    if (frmmaj->isHidden()) return false;
    return ui::snapshotOf(this) != cardState_;
}

// cmdValide_Click returns no result, so success is read from its effects: a save ends in
// cmdAnnule_Click, which clears both flags, while a refused one leaves the flags and the typed
// text, and gives false.
bool XA_proges::saveChanges() {
    cmdValide_Click();
    return !hasUnsavedChanges();
}

ui::CommandButton* XA_proges::escapeButton() const { return frmmaj->isHidden() ? nullptr : cmdAnnule; }

// The common way back to browsing, used after a cancel, a save, a deletion, a transfer and a
// failed add. The mode is closed first, even without a database; then the card anc_clt is read
// again, and if it is empty, gone or unreadable the last card is shown instead.
void XA_proges::cmdAnnule_Click() {
    gl_ajout_clt = vbFalse;
    gl_modif_clt = vbFalse;
    nameEntry_ = false;
    proposedCode_.clear();
    ui::setMousePointer(ui::vbDefault);
    showBrowse();
    if (!Db1) return;
    try {
        if (!anc_clt.isEmpty() && ShowProspect(anc_clt)) {
            browseEnabled(true);
            return;
        }
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
    cmdLast_Click();
}

// ------------------------------------------------------------------ save

void XA_proges::cmdValide_Click() {
    const bool adding = gl_ajout_clt == vbTrue;
    // If both flags were set, adding would win, so a save has one mode at most.
    const bool modifying = !adding && gl_modif_clt == vbTrue;
    if ((!adding && !modifying) || !Db1) return;
    if (Txtcod->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral(" N° prospect obligatoire"), ui::vbOKOnly);
        Txtcod->setFocus();
        return;
    }
    if (Txtnom->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral(" Nom obligatoire"), ui::vbOKOnly);
        Txtnom->setFocus();
        return;
    }
    // Done again here because saveChanges can call this method without Txtcod having lost the
    // focus.
    const QString code = data::code6(Txtcod->Text());
    Txtcod->setText(code);
    // With 000123 proposed and still in the box, numbered is true; with 000200 in its place it is
    // false. It is also false for every modification.
    const bool numbered = adding && code == proposedCode_;
    ui::setMousePointer(ui::vbHourglass);
    try {
        // cardImage_ goes along with the new values; a card changed meanwhile by another
        // workstation comes back as errDataChanged, handled below.
        const SaveOutcome out = saveProspect(*Db1, WriteProspect(), adding, numbered, gl_uti, cardImage_);
        ui::setMousePointer(ui::vbDefault);
        switch (out.status) {
        case SaveOutcome::Exists:
            // the card keeps everything typed: only the code has to change
            ui::MsgBox(QStringLiteral("Ce code existe déjà"), ui::vbOKOnly);
            Txtcod->setFocus();
            return;
        case SaveOutcome::Missing:
            // Deleted on another workstation since its card was read: what
            // was typed stays on the card, which a new validation adds again.
            ui::MsgBox(QStringLiteral("Ce code n'existe pas") +
                           QStringLiteral("\n\n") + CardDeletedMeanwhileText(QStringLiteral("ce prospect"), true),
                       ui::vbOKOnly + ui::vbExclamation);
            // From here the next validation passes adding as true. The image is emptied because no
            // stored card is left for it to describe.
            gl_ajout_clt = vbTrue;
            gl_modif_clt = vbFalse;
            cardImage_.clear();
            return;
        case SaveOutcome::RangeFull:
            ui::MsgBox(QStringLiteral("Aucun code libre ne reste dans la tranche des codes prospects : "
                                      "la fiche n'est pas enregistrée."),
                       ui::vbOKOnly + ui::vbExclamation);
            // The flags are untouched, so the entry stays open with all that was typed.
            return;
        case SaveOutcome::Saved: break;
        }
        // Set before cmdAnnule_Click, which reads anc_clt again and so shows the card just saved,
        // under the code it really received.
        anc_clt = out.code;
        // The mode flags stay set until cmdAnnule_Click below; without a new snapshot the saved
        // entry would still count as unsaved while the message is open.
        cardState_ = ui::snapshotOf(this);
        if (out.code != code)
            ui::MsgBox(QStringLiteral("Le code %1 a été pris par un autre poste : le prospect est enregistré sous le code %2.")
                           .arg(code, out.code),
                       ui::vbOKOnly + ui::vbInformation);
        cmdAnnule_Click();
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        // The table's key can still refuse a code that the save took as free; the user gets the
        // same message as for Exists.
        if (e.number() == db::errDuplicateKey && adding) {
            ui::MsgBox(QStringLiteral("Ce code existe déjà"), ui::vbOKOnly);
            Txtcod->setFocus();
            return;
        }
        if (e.number() == db::errDataChanged) {
            ui::MsgBox(db::errorText(db::errDataChanged) +
                           QStringLiteral("\n\nUn autre poste a modifié ce prospect depuis que sa fiche a été lue : "
                                          "rien n'a été enregistré."),
                       ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        // Unlike the Missing outcome, this one does not turn the entry into an addition.
        if (e.number() == db::errRecordDeleted) {
            ui::MsgBox(CardDeletedMeanwhileText(QStringLiteral("ce prospect")),
                       ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        ui::reportError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ui::reportError(e);
    }
}

// ------------------------------------------------------------------ delete

void XA_proges::cmdsupprime_Click() {
    if (!Db1 || anc_clt.isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer cette fiche ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbNo) {
        cmdAnnule_Click();
        return;
    }
    // Yes keeps the record and only marks it, No removes it from the table.
    const bool keep =
        ui::MsgBox(QStringLiteral("Voulez-vous conserver cette fiche ? "), ui::vbYesNo + ui::vbQuestion) != ui::vbNo;
    try {
        // The mark replaces whatever clt_resp held, and cmdmodifier_Click then refuses to open the
        // card.
        if (keep)
            Db1->execute(QStringLiteral("update strprospect set clt_resp = ? where clt_cod = ?"), {kDeletedMark, anc_clt});
        else
            Db1->execute(QStringLiteral("delete from strprospect where clt_cod = ?"), {anc_clt});
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
    // Reached after an error too. If the record is gone, ShowProspect finds nothing and the last
    // card is shown.
    cmdAnnule_Click();
}

// ------------------------------------------------------------------ transfer

void XA_proges::cmdtrs_Click() {
    if (!Db1 || anc_clt.isEmpty()) return;
    // A new card on the screen is not the stored prospect the transfer
    // would take: the user would transfer, and perhaps erase, another one.
    if (gl_ajout_clt == vbTrue) {
        ui::MsgBox(QStringLiteral("Validez ou annulez la nouvelle fiche avant de transférer un prospect"),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // what is transferred is the stored card, as it was last shown
    if (trsMark_ == kTransferredMark) {
        // A first test on the card as shown; transferProspect can still answer AlreadyTransferred
        // if another workstation was quicker.
        ui::MsgBox(QStringLiteral("Impossible cette fiche est transférée"), ui::vbOKOnly);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir transférer cette fiche ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
        return;
    // both questions come before the write, so that no file stays locked while one waits
    const bool erase =
        ui::MsgBox(QStringLiteral("Voulez-vous effacer cette fiche prospect ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    ui::setMousePointer(ui::vbHourglass);
    const QString code = anc_clt;
    try {
        const TransferOutcome out = transferProspect(*Db1, code, gl_uti, erase, cardImage_);
        ui::setMousePointer(ui::vbDefault);
        switch (out.status) {
        case TransferOutcome::AlreadyTransferred:
            ui::MsgBox(QStringLiteral("Impossible cette fiche est transférée"), ui::vbOKOnly);
            break;
        case TransferOutcome::Missing:
            ui::MsgBox(QStringLiteral("Ce code n'existe pas"), ui::vbOKOnly);
            break;
        case TransferOutcome::RangeFull:
            ui::MsgBox(QStringLiteral("Aucun code libre ne reste dans la tranche des codes clients : rien n'est transféré."),
                       ui::vbOKOnly + ui::vbExclamation);
            // Nothing was written, so the card on the screen is still right and is not read again.
            return;
        case TransferOutcome::Done:
            ui::MsgBox(QStringLiteral("Client créé sous le code ") + out.customerCode, ui::vbOKOnly + ui::vbInformation);
            break;
        }
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        if (e.number() == db::errDataChanged)
            ui::MsgBox(db::errorText(db::errDataChanged) +
                           QStringLiteral("\n\nUn autre poste a modifié ce prospect depuis que sa fiche a été lue : "
                                          "rien n'a été transféré."),
                       ui::vbOKOnly + ui::vbExclamation);
        else
            ui::reportError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ui::reportError(e);
    }
    // A transfer can be asked for while the card is being modified; cancelling then would throw
    // away the entry, so the card is read again only when no mode is open.
    if (gl_ajout_clt != vbTrue && gl_modif_clt != vbTrue) cmdAnnule_Click();
}
