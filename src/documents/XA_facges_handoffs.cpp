// Document manager, list side: deleting a document, printing it, handing it
// to a conversion, and opening it from the list.
#include "documents/XA_facges.h"
#include "data/document_states.h"
#include "documents/guarded.h"

#include "data/document_queries.h"
#include "documents/core/doc_delete.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace documents;

// ---------------------------------------------------------------- deletion

void XA_facges::cmdsupprime_Click() {
    const Kind k = kind();
    if (deletionMode(k) == DeletionMode::None) return;
    const QString number = currentNumber();
    if (number.isEmpty() || !Db2) return;
    guarded([&] {
        Txtno->setText(number);
        applyListQuery(singleDocumentList(number));
        const std::optional<QString> mark = data::headerFieldText(*Db2, number, QStringLiteral("fac_cpt"));
        if (!mark) {   // deleted meanwhile on another workstation
            RefreshDocumentList();
            return;
        }
        if (deletionRefused(*mark)) {
            ui::MsgBox(kDeletionRefusedText);
            RefreshDocumentList();
            return;
        }
        const bool asks = deletionMode(k) == DeletionMode::Lines || k == Kind::DEV;
        if (asks && ui::MsgBox(deletionQuestion(k, number), ui::vbYesNo + ui::vbQuestion) != ui::vbYes) return;
        ui::setMousePointer(ui::vbHourglass);
        const DeletionOutcome outcome = deleteDocument(*profile_, k, folder(), lineDocumentFile(), number, gl_chemin);
        ui::setMousePointer(ui::vbDefault);
        if (outcome == DeletionOutcome::Refused) ui::MsgBox(kDeletionRefusedText);
        RefreshDocumentList();
    });
}

// ---------------------------------------------------------------- printing

void XA_facges::cmdedit_Click() {
    if (Combo10->Text().startsWith(QLatin1Char('5'))) {
        ui::MsgBox(QStringLiteral("Veuillez utiliser la procédure de réédition de factures"));
        return;
    }
    // From the list: its current document; else the document on screen.
    const bool fromList = !DBGrid3->isHidden();
    const QString number = fromList ? currentNumber() : Txtno->Text().trimmed();
    if (number.isEmpty()) return;   // an empty list, or no document yet: nothing to print
    const shell::PrintRequest request = printRequest(number, number, QStringLiteral("RED"));
    const QString customer = fromList ? DBGrid3->cell(DBGrid3->Row(), 1) : Txtcde->Text();
    request.publish();   // the globals of the hand-off are set even without a print form
    const QString form = printFormFor(*profile_, context(), kind(), gv_ostr, customer);
    if (form.isEmpty()) return;
    guarded([&] { shell::openPrintForm(form, request); });
}

// ---------------------------------------------------------------- conversion

void XA_facges::cmdtransfert1_Click() { TransferDocument(TransferButton::First); }
void XA_facges::cmdtransfert2_Click() { TransferDocument(TransferButton::First); }
void XA_facges::cmdtransec1_Click() { TransferDocument(TransferButton::Second); }
void XA_facges::cmdtransec2_Click() { TransferDocument(TransferButton::Second); }

void XA_facges::TransferDocument(TransferButton b) {
    const std::optional<TransferPlan> plan = transferPlan(*profile_, kind(), b);
    if (!plan) return;
    const QString number = currentNumber();
    if (number.isEmpty() || !Db2) return;
    guarded([&] {
        Txtno->setText(number);
        gl_num_doc = number;
        if (!plan->refusalField.isEmpty()) {
            applyListQuery(singleDocumentList(number));
            const std::optional<QString> mark = data::headerFieldText(*Db2, number, plan->refusalField);
            if (!mark) {
                RefreshDocumentList();
                return;
            }
            if (data::isStateLetter(*mark, data::DocumentState::Transferred)) {
                ui::MsgBox(plan->refusalMessage);
                RefreshDocumentList();
                return;
            }
        }
        if (!ui::forms::hasFactory(plan->target)) {
            ui::MsgBox(shell::notAvailableText());
            RefreshDocumentList();
            return;
        }
        ui::forms::show(plan->target, shell::DocumentRequest{number, profile_->localFolder ? folder() : QString()});
        if (plan->unloadsManager) ui::forms::unload(this);
    });
}

void XA_facges::HandQuoteToDeliveryNote() {
    if (kind() != Kind::DEV) return;
    const QString number = currentNumber();
    if (number.isEmpty()) return;
    guarded([&] {
        if (!shell::openScreen(QStringLiteral("XA_trscde"), shell::DocumentRequest{number, profile_->localFolder ? folder() : QString()})) return;
        ui::forms::unload(this);
    });
}

// ---------------------------------------------------------------- opening a document from the list

void XA_facges::DBGrid3_DblClick() {
    if (currentNumber().isEmpty()) return;   // an empty list: nothing to print or open
    if (profile_->doubleClickAsksPrint &&
        ui::MsgBox(QStringLiteral("Voulez-vous imprimer ce document ? (non-> modifer)"), ui::vbYesNo + ui::vbQuestion) ==
            ui::vbYes) {
        cmdedit_Click();
        return;
    }
    guarded([&] {
        Frame100->setVisible(true);
        OpenDocumentForChange();
        // Open for change (or for its narrow change), the document hides the
        // list as a new one does, until the list comes back: the list's
        // buttons lie under it and their shortcuts would still act.
        if (!Frame100->isHidden()) Frame200->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Txtcde, Txtnom, Combo1b, Mskfdat}) w->setEnabled(true);
        for (ui::OptionButton* o : Option100) o->setEnabled(true);
        Option100[0]->setValue(true);
        Frame300->setVisible(false);
    });
}

void XA_facges::cmdajout_Click() { StartNewDocument(); }
