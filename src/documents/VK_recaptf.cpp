// Sister-firm invoice recap.
#include "documents/VK_recaptf.h"

#include "documents/core/doc_search.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace documents;

VK_recaptf::VK_recaptf() {
    setObjectName(QStringLiteral("VK_recaptf"));
    setCaption(QStringLiteral("Récapitulatif Telmor France"));
    auto* main = new QVBoxLayout(this);
    Label4 = titleLabel(this, main, QStringLiteral("Label4"), QStringLiteral("Récap Facture Telmor France"), 14, true);
    auto* row = new QHBoxLayout;
    Label1 = new ui::Label(QStringLiteral("Facture No"), this, "Label1");
    Txtfirst = new ui::TextBox(this, "Txtfirst");
    Txtfirst->setMaxLength(6);
    row->addWidget(Label1);
    row->addWidget(Txtfirst);
    main->addLayout(row);
    validateCancelRow(this, main, cmdValide, cmdAnnule);

    connect(Txtfirst, &ui::TextBox::LostFocus, this, &VK_recaptf::Txtfirst_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &VK_recaptf::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &VK_recaptf::cmdAnnule_Click);
}

void VK_recaptf::Form_Load() {
    Txtfirst->setText(QStringLiteral("000000"));
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void VK_recaptf::Form_Unload(bool&) { Db1.reset(); }

void VK_recaptf::Txtfirst_LostFocus() { Txtfirst->setText(numberBoxText(Txtfirst->Text())); }
void VK_recaptf::cmdAnnule_Click() { ui::forms::unload(this); }

void VK_recaptf::cmdValide_Click() {
    if (!Db1) return;
    bool header = false, lines = false;
    if (!guarded([&] {
            header = hasRows(*Db1, sisterFirmHeader(Txtfirst->Text()));
            lines = header && hasRows(*Db1, sisterFirmLines(Txtfirst->Text()));
        }))
        return;
    if (!header) ui::MsgBox(kNoInvoiceText);
    else if (!lines) ui::MsgBox(kNoLineText);
    else PrintRecap();
    cmdAnnule_Click();
}

void VK_recaptf::PrintRecap() {
    printSisterFirmRecap(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, Db1,
                         Txtfirst->Text());
}

#include "moc_VK_recaptf.cpp"
