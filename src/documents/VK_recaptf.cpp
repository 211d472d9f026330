// Sister-firm invoice recap.
#include "documents/VK_recaptf.h"

#include "documents/doc_search.h"
#include "documents/guarded.h"
#include "documents/statements_recaps.h"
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
    Label4 = new ui::Label(QStringLiteral("Récap Facture Telmor France"), this, "Label4");
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(14);
    title.setBold(true);
    Label4->setFont(title);
    main->addWidget(Label4, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    Label1 = new ui::Label(QStringLiteral("Facture No"), this, "Label1");
    Txtfirst = new ui::TextBox(this, "Txtfirst");
    Txtfirst->setMaxLength(6);
    row->addWidget(Label1);
    row->addWidget(Txtfirst);
    main->addLayout(row);
    auto* buttons = new QHBoxLayout;
    cmdValide = new ui::CommandButton(QStringLiteral("&Valider"), this, "cmdValide");
    cmdAnnule = new ui::CommandButton(QStringLiteral("&Annuler"), this, "cmdAnnule");
    buttons->addWidget(cmdValide);
    buttons->addWidget(cmdAnnule);
    main->addLayout(buttons);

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
