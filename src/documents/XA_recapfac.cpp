// Invoice recap by customer or by delivery note.
#include "documents/XA_recapfac.h"

#include "documents/doc_search_ui.h"
#include "documents/core/doc_search.h"
#include "documents/guarded.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/msgbox.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace documents;

XA_recapfac::XA_recapfac() {
    setObjectName(QStringLiteral("XA_recapfac"));
    setCaption(QStringLiteral("Récapitulatif  Factures"));
    auto* main = new QVBoxLayout(this);
    Label4 = titleLabel(this, main, QStringLiteral("Label4"), QStringLiteral("Récap Factures"), 14, true);
    auto* g = new QGridLayout;
    Label1 = new ui::Label(QStringLiteral("Début Facture No"), this, "Label1");
    Txtfirst = new ui::TextBox(this, "Txtfirst");
    Label2 = new ui::Label(QStringLiteral("Fin     Facture No"), this, "Label2");
    Txtlast = new ui::TextBox(this, "Txtlast");
    Txtfirst->setMaxLength(6);
    Txtlast->setMaxLength(6);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Txtfirst, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Txtlast, 1, 1);
    main->addLayout(g);
    Frame1 = new ui::Frame(QString(), this, "Frame1");
    {
        auto* l = new QVBoxLayout(Frame1);
        Option1[0] = new ui::OptionButton(QStringLiteral("Trié par N° Client/N° BL"), Frame1, "Option1(0)");
        Option1[1] = new ui::OptionButton(QStringLiteral("Trié par N° BL"), Frame1, "Option1(1)");
        l->addWidget(Option1[0]);
        l->addWidget(Option1[1]);
    }
    main->addWidget(Frame1);
    Label3 = new ui::Label(QStringLiteral("On ignorera les factures Telmor France"), this, "Label3");
    main->addWidget(Label3);
    cmdValide = pictureValidateButton(this);
    main->addWidget(cmdValide, 0, Qt::AlignRight);

    connect(Txtfirst, &ui::TextBox::LostFocus, this, &XA_recapfac::Txtfirst_LostFocus);
    connect(Txtlast, &ui::TextBox::LostFocus, this, &XA_recapfac::Txtlast_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_recapfac::cmdValide_Click);
}

void XA_recapfac::Form_Load() {
    Txtfirst->setText(QStringLiteral("000000"));
    Txtlast->setText(QStringLiteral("000000"));
    Option1[0]->setChecked(true);
    Label3->setVisible(shell::edition().documents.multiDepot);
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void XA_recapfac::Form_Unload(bool&) { Db1.reset(); }

void XA_recapfac::Txtfirst_LostFocus() { Txtfirst->setText(numberBoxText(Txtfirst->Text())); }
void XA_recapfac::Txtlast_LostFocus() { Txtlast->setText(numberBoxText(Txtlast->Text())); }

void XA_recapfac::cmdValide_Click() {
    if (!Db1) return;
    const bool vk = shell::edition().documents.multiDepot;
    bool headers = false, lines = false;
    if (!guarded([&] {
            headers = hasRows(*Db1, recapHeaders(Txtfirst->Text(), Txtlast->Text(), vk));
            lines = headers && hasRows(*Db1, recapLines(Txtfirst->Text(), Txtlast->Text(), vk, Option1[1]->value()));
        }))
        return;
    if (!headers) ui::MsgBox(kNoInvoiceText);
    else if (!lines) ui::MsgBox(kNoLineText);
    else PrintRecap();
    ui::forms::unload(this);
}

void XA_recapfac::PrintRecap() {
    printInvoiceRecap(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, Db1, Txtfirst->Text(),
                      Txtlast->Text(), shell::edition().documents.multiDepot, Option1[1]->value());
}

#include "moc_XA_recapfac.cpp"
