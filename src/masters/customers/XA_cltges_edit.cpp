// Customer screen: adding, changing, saving and deleting a customer.
#include "masters/customers/XA_cltges.h"
#include "shell/edition.h"

#include "data/document_queries.h"
#include "data/numberboxes.h"
#include "data/textforms.h"
#include "data/writesession.h"
#include "masters/customers/negoce_rates.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::customers;

db::DatabasePtr XA_cltges::openSaveConnection() {
    // One connection for the writes that belong together, with the other
    // files attached, so that a save or a deletion happens whole or not at all.
    data::WriteSession save(gl_chemin, QStringLiteral("zendaro.mdb"));
    if (edition().beverage) {
        save.attach(QStringLiteral("vente.mdb")).attach(QStringLiteral("historic.mdb")).attach(QStringLiteral("typecde.mdb"));
        save.attach(QStringLiteral("compta.mdb"), comptaFolder);
    }
    if (edition().trade) save.attach(QStringLiteral("negoce.mdb"));
    return save.database();
}

void XA_cltges::selectCustomer(const QString& code) {
    Rs1 = data::openCustomer(Db1, code);
    fillListGrid();
}

// ------------------------------------------------------------------ add

void XA_cltges::cmdajout_Click() {
    if (!Db1) return;   // the screen could not open its files
    ClearCustomer();
    // a new customer starts from the choices the card shows at its first use
    showOptionDefaults();
    if (Combo1->count() > 0) {
        loading_ = true;
        Combo1->setListIndex(0);
        loading_ = false;
    }
    lblrelance->setCaption(QStringLiteral("Relance du :"));
    txtdiffconsig->setText(vb::Format(0.0, QStringLiteral("####0.00")));
    if (edition().multiDepot) ResolveDealerCombo();
    ResolvePaymentModeCombo();
    ResolveFamilyCombo();
    ResolveSubFamilyCombo();
    ResolveRepresentativeCombo();
    ResolveDiscountCodeCombo();
    if (edition().multiDepot) ResolveAutoDiscountCombo();
    if (edition().salesperson) ResolveSalespersonCombo();

    Txtcod->setText(QStringLiteral("1"));
    if (edition().trade && gl_vqd == shell::tradeRepresentatives().first) Txtcod->setText(QStringLiteral("010001"));
    if (edition().trade && gl_vqd == shell::tradeRepresentatives().second) Txtcod->setText(QStringLiteral("020001"));
    if (edition().multiDepot || edition().trade)
        txtdatcre->setCaption(QStringLiteral("Créé le : ") + vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")));

    const CodeRange range = newCustomerCodeRange(gl_spe_cod, gl_uti, gl_vqd);
    const SqlQuery q = codeRangeQuery(range);
    showInList(q.sql, q.params);
    // the highest code of the range: the first row read downwards
    QString highest;
    {
        db::Cursor last(Db1, q.sql + QStringLiteral(" desc"), q.params);
        if (last.next()) highest = data::customerOf(last).code.value();
    }
    const std::optional<QString> next = nextCustomerCode(range, highest);
    if (!next) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("Aucun code ne peut être proposé : le dernier code de la tranche (") + highest +
                       QStringLiteral(") n'est pas suivi d'un code numérique à six chiffres."),
                   ui::vbOKOnly + ui::vbExclamation);
        cmdAnnule_Click();
        return;
    }
    gl_ajout_clt = vbTrue;
    gl_modif_clt = vbFalse;
    cardImage_.clear();
    // the code proposed is taken for good only when the card is saved
    proposedCode_ = *next;
    Txtcod->setText(*next);
    Txtcod->setEnabled(true);
    ui::setMousePointer(ui::vbDefault);
    showCardState();
    if (edition().beverage) {
        Frame10->setVisible(true);
        Frame19->setVisible(true);
        Frame22->setVisible(true);
    }
    if (edition().multiDepot) {
        // the dealer and "Edition PV1" are chosen when the customer is created too
        Frame21->setVisible(true);
        Frame12->setVisible(true);
    }
    Txtint->setFocus();
    cardState_ = ui::snapshotOf(Frame100);
}

void XA_cltges::Txtcod_LostFocus() {
    if (gl_ajout_clt != vbTrue && gl_modif_clt != vbTrue) return;
    if (!Db1 || Frame100->isHidden() || !Txtcod->isEnabled()) return;
    Txtcod->setText(data::code6(Txtcod->Text()));
    selectCustomer(Txtcod->Text());
    // A new card's code is checked as the save checks it; the card keeps what
    // was typed: only the code has to change.
    if (gl_ajout_clt != vbTrue) return;
    if (const std::optional<CardRefusal> refusal =
            customerKeyRefusal(Rs1->recordCount() > 0, true, Txtcod->Text() == proposedCode_))
        showRefusal(*refusal);
}

// ------------------------------------------------------------------ modify

void XA_cltges::cmdmodifier_Click() {
    if (!Db1) return;
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) {
        showRefusal(*customerChangeRefusal(false, std::nullopt));
        return;
    }
    const QString code = DBGrid1->cell(row, 0);
    Txtcod->setText(code);
    selectCustomer(code);
    if (const std::optional<CardRefusal> refusal = customerChangeRefusal(
            true, Rs1->recordCount() > 0 ? std::optional(data::customerOf(*Rs1)) : std::nullopt)) {
        showRefusal(*refusal);
        return;
    }
    ShowCustomer();
    showCardState();
    gl_ajout_clt = vbFalse;
    gl_modif_clt = vbTrue;
    Txtcod->setEnabled(false);
    Txtint->setFocus();
    cardState_ = ui::snapshotOf(Frame100);
}

// ------------------------------------------------------------------ cancel

bool XA_cltges::hasUnsavedChanges() const {
    if (Frame100->isHidden() || (gl_ajout_clt != vbTrue && gl_modif_clt != vbTrue)) return false;
    return ui::snapshotOf(Frame100) != cardState_;
}

bool XA_cltges::saveChanges() {
    cmdValide_Click();
    // Saved: the card now holds what is stored; refused: the card stays as typed.
    return !hasUnsavedChanges();
}

ui::CommandButton* XA_cltges::escapeButton() const { return Frame100->isHidden() ? nullptr : cmdAnnule; }

void XA_cltges::cmdAnnule_Click() {
    DBGrid17->setVisible(false);
    ui::setMousePointer(ui::vbDefault);
    // The card is left even when the list cannot be read again: the error is
    // reported and the screen goes back to its list state all the same.
    try {
        if (Db1 && !listQuery_.sql.isEmpty()) openList(listQuery_);
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
    showListState();
    Txtcod->setEnabled(true);
}

// ------------------------------------------------------------------ save

CustomerCardEntry XA_cltges::cardEntry() const {
    CustomerCardEntry e;
    e.code = Txtcod->Text();
    e.name = Txtnom->Text();
    e.tariffAccepted = tariffAccepted(gl_spe_cod, gl_uti, Txttar->Text());
    for (const ui::ComboBox* c : {Combo2, Combo3, Combo4, Combo5, Combo6}) e.codeTexts << c->Text();
    if (edition().multiDepot) {
        e.codeTexts << Combo7->Text() << Combo9->Text();
        e.dealerIsItself = Combo7->Text().left(7) == QLatin1String("Ce clie") && Option7[0]->isChecked();
    }
    if (edition().salesperson) e.codeTexts << Combo8->Text();
    if (edition().beverage) e.codeTexts << Combo1->Text();
    e.discount = Txtrem->Text();
    e.copies = txtexem->Text();
    e.outstanding = txtenc->Text();
    e.trade = edition().trade;
    return e;
}

// The questions come before the writes, so that no file stays locked while a
// message waits for the user.
void XA_cltges::askBeforeCustomerSave(bool modifying, bool& families, bool& commissions) {
    families = edition().beverage && modifying && (Txtcdf->Text() != anc_cdf || Txtcdsf->Text() != anc_cdsf);
    commissions = false;
    if (edition().trade && modifying && data::numberIn(txtenc->Text()).value_or(0) != anc_enc) {
        ui::setMousePointer(ui::vbDefault);
        commissions = ui::MsgBox(QStringLiteral("Voulez-vous modifier le taux de commission des factures déjà saisies ? "),
                                 ui::vbYesNo + ui::vbQuestion) != ui::vbNo;
    }
    if (families) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("maj lignes de facture"), ui::vbOKOnly);
    }
    ui::setMousePointer(ui::vbHourglass);
}

std::optional<QString> XA_cltges::writeCustomerCard(const QString& code, bool adding, bool numbered, bool families,
                                                    bool commissions) {
    QString saved = code;
    auto save = openSaveConnection();
    db::Transaction tx(*save);
    auto writeRow = [&](const QString& c) {
        auto rs = data::openCustomer(save, c);
        if (adding) {
            if (rs->recordCount() > 0) db::raise(db::errDuplicateKey);
            rs->addNew();
        } else {
            // written only if no one changed the customer since the card was filled
            cardImage_.checkUnchanged(*rs);
            rs->edit();
        }
        Txtcod->setText(c);
        data::setCustomerFields(*rs, cardRecord(adding));
        rs->update();
    };
    if (numbered) {
        const CodeRange range = newCustomerCodeRange(gl_spe_cod, gl_uti, gl_vqd);
        db::NumberSeries series{QStringLiteral("strclient"), QStringLiteral("clt_cod"), range.above, range.below,
                                [&](const QString& highest) { return nextCustomerCode(range, highest); }};
        const std::optional<QString> n = db::takeNextNumber(*save, series, writeRow);
        if (!n) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Aucun code libre ne reste dans la tranche des codes clients : "
                                      "la fiche n'est pas enregistrée."),
                       ui::vbOKOnly + ui::vbExclamation);
            return std::nullopt;
        }
        saved = *n;
    } else {
        writeRow(code);
    }
    if (families) UpdateInvoiceLineCustomerFamilies(*save);
    if (edition().beverage)
        save->execute(QStringLiteral("insert into compta.stranalytique (ana_typ, ana_code, ana_lib) values ('3', ?, ?)"),
                      {saved, analyticLabel(Txtnom->Text(), Txtvil->Text())});
    if (commissions)
        UpdateNegoceCommissionRates(*save, saved, txtenc->Text(), QStringLiteral("negoce.strfacture"));
    tx.commit();
    return saved;
}

void XA_cltges::customerCardSaved(const QString& code, const QString& saved) {
    // The card now holds what is stored: closing asks nothing more.
    cardState_ = ui::snapshotOf(Frame100);
    // what is stored now is what the next save compares with; the card
    // now shows a stored customer, so saving again changes it
    anc_cdf = Txtcdf->Text();
    anc_cdsf = Txtcdsf->Text();
    anc_enc = data::numberIn(txtenc->Text()).value_or(0);
    selectCustomer(saved);
    cardImage_ = db::RowImage::of(*Rs1);
    proposedCode_.clear();
    gl_ajout_clt = vbFalse;
    gl_modif_clt = vbTrue;
    Txtcod->setEnabled(false);
    ui::setMousePointer(ui::vbDefault);
    if (saved != code)
        ui::MsgBox(QStringLiteral("Le code %1 a été pris par un autre poste : le client est enregistré sous le code %2.")
                       .arg(code, saved),
                   ui::vbOKOnly + ui::vbInformation);
    ui::MsgBox(QStringLiteral("Modification effectuée"), ui::vbOKOnly);
}

// A refused save: nothing was written, the card stays open with everything
// typed and the message says why.
void XA_cltges::customerSaveRefused(const db::RuntimeError& e, const QString& code, bool adding) {
    ui::setMousePointer(ui::vbDefault);
    Txtcod->setText(code);
    if (e.number() == db::errDuplicateKey && adding) {
        // another workstation took the code in the meantime
        showRefusal(*customerKeyRefusal(true, true, false));
        return;
    }
    if (e.number() == db::errDataChanged) {
        if (AskReloadAfterChange(QStringLiteral("ce client"))) reloadCard(code);
        return;
    }
    if (e.number() == db::errRecordDeleted) {
        ui::MsgBox(CardDeletedMeanwhileText(QStringLiteral("ce client")),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    ui::reportError(e);
}

void XA_cltges::showRefusal(const CardRefusal& refusal) {
    ui::MsgBox(refusal.message, ui::vbOKOnly + (refusal.warning ? ui::vbExclamation : 0));
    if (refusal.focus == QLatin1String("Txtcod")) Txtcod->setFocus();
    if (refusal.focus == QLatin1String("Txtnom")) Txtnom->setFocus();
}

void XA_cltges::cmdValide_Click() {
    DBGrid17->setVisible(false);
    if (const std::optional<CardRefusal> refusal = customerCardRefusal(cardEntry())) {
        showRefusal(*refusal);
        return;
    }
    const bool adding = gl_ajout_clt == vbTrue;
    const bool modifying = !adding && gl_modif_clt == vbTrue;
    if ((!adding && !modifying) || !Db1) return;

    const QString code = data::code6(Txtcod->Text());
    Txtcod->setText(code);
    // A new customer under the code the card proposed takes the next free code
    // of its range when it is saved, inside the write: another workstation
    // may have taken the proposed one meanwhile. A code typed by hand is kept.
    const bool numbered = adding && !proposedCode_.isEmpty() && code == proposedCode_;
    ui::setMousePointer(ui::vbHourglass);
    try {
        selectCustomer(code);
        if (const std::optional<CardRefusal> refusal = customerKeyRefusal(Rs1->recordCount() > 0, adding, numbered)) {
            ui::setMousePointer(ui::vbDefault);
            showRefusal(*refusal);
            return;
        }
        bool families = false, commissions = false;
        askBeforeCustomerSave(modifying, families, commissions);
        const std::optional<QString> saved = writeCustomerCard(code, adding, numbered, families, commissions);
        if (!saved) return;
        customerCardSaved(code, *saved);
    } catch (const db::RuntimeError& e) {
        customerSaveRefused(e, code, adding);
    } catch (const std::exception& e) {
        // Also here the card keeps the code typed and everything else.
        ui::setMousePointer(ui::vbDefault);
        Txtcod->setText(code);
        ui::reportError(e);
    }
}

void XA_cltges::reloadCard(const QString& code) {
    selectCustomer(code);
    if (Rs1->recordCount() == 0) return;
    ShowCustomer();
}

void XA_cltges::UpdateInvoiceLineCustomerFamilies(db::Database& save) {
    const QString code = data::code6(Txtcod->Text());
    data::setInvoiceLineCustomerFamilies(save, code, Txtcdf->Text(), Txtcdsf->Text(), QStringLiteral("059020"));
}

// ------------------------------------------------------------------ delete

void XA_cltges::cmdsupprime_Click() {
    if (!Db1) return;
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) {
        showRefusal(*customerChangeRefusal(false, std::nullopt));
        return;
    }
    const QString code = DBGrid1->cell(row, 0);
    Txtcod->setText(code);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer le client ") + code + QStringLiteral(" ? "),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbNo) {
        cmdAnnule_Click();
        return;
    }
    try {
        selectCustomer(code);
        const bool keep = ui::MsgBox(QStringLiteral("Voulez-vous conserver cette fiche pour la compta? "),
                                     ui::vbYesNo + ui::vbQuestion) != ui::vbNo;
        auto save = openSaveConnection();
        {
            db::Transaction tx(*save);
            auto rs = data::openCustomer(save, code);
            if (rs->recordCount() > 0) {
                if (keep) {
                    data::CustomerRecord kept;
                    kept.manager = kDeletedMark;
                    if (edition().beverage) {
                        kept.tourDay = QStringLiteral("Inconnu");
                        kept.directory = QStringLiteral("N");
                    }
                    rs->edit();
                    data::setCustomerFields(*rs, kept);
                    rs->update();
                } else {
                    rs->deleteCurrent();
                }
            }
            if (edition().beverage) {
                save->execute(QStringLiteral("delete from strtarspe where tar_clt = ?"), {code});
                save->execute(QStringLiteral("delete from typecde.strtyplig where fac_no = ?"), {code});
            }
            tx.commit();
        }
    } catch (const std::exception& e) {
        // Nothing was deleted; the screen goes back to its list all the same.
        ui::reportError(e);
    }
    cmdAnnule_Click();
}
