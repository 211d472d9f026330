// Re-print dialog: the range and choices handed over to the print form of
// the edition, chosen by name in the form registry.
#include "documents/XA_facedt.h"

#include "data/document_queries.h"
#include "documents/core/doc_search_forms.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

using namespace documents;


namespace {
ui::Frame* optionFrame(QWidget* parent, const QString& caption, const char* name, const char* arrayName,
                       std::initializer_list<const char*> captions, ui::OptionButton** out) {
    auto* f = new ui::Frame(caption, parent, QString::fromLatin1(name));
    auto* l = new QVBoxLayout(f);
    int i = 0;
    for (const char* c : captions) {
        out[i] = new ui::OptionButton(QString::fromUtf8(c), f, QStringLiteral("%1(%2)").arg(QLatin1String(arrayName)).arg(i));
        l->addWidget(out[i]);
        ++i;
    }
    return f;
}
} // namespace

XA_facedt::XA_facedt() {
    setObjectName(QStringLiteral("XA_facedt"));
    setCaption(QStringLiteral("Visualisation/Réédition de Documents"));
    setEnterAsTab(true);
    auto* main = new QVBoxLayout(contentArea());   // scrolls rather than grows
    Label2 = titleLabel(this, main, QStringLiteral("Label2"), QStringLiteral("Réédition   "), 14, true);

    auto* range = new QGridLayout;
    Label4 = new ui::Label(QStringLiteral("Du Numéro"), this, "Label4");
    Txtfirst = new ui::TextBox(this, "Txtfirst");
    Label5 = new ui::Label(QStringLiteral("au Numéro "), this, "Label5");
    Txtlast = new ui::TextBox(this, "Txtlast");
    Label1 = new ui::Label(QStringLiteral("Si vous désirez n'éditer que les documents concernant un client"), this, "Label1");
    Label3 = new ui::Label(QStringLiteral("Saisir son N° :"), this, "Label3");
    Txtclt = new ui::TextBox(this, "Txtclt");
    for (ui::TextBox* t : {Txtfirst, Txtlast, Txtclt}) t->setMaxLength(6);
    range->addWidget(Label4, 0, 0);
    range->addWidget(Txtfirst, 0, 1);
    range->addWidget(Label5, 0, 2);
    range->addWidget(Txtlast, 0, 3);
    range->addWidget(Label1, 1, 0, 1, 4);
    range->addWidget(Label3, 2, 0);
    range->addWidget(Txtclt, 2, 1);
    main->addLayout(range);

    Frame2 = optionFrame(this, QString(), "Frame2", "Option2",
                         {"Factures non archivées", "Factures  archivées", "Factures  archivées et année <2011"},
                         Option2.data());
    main->addWidget(Frame2);
    auto* row = new QHBoxLayout;
    Frame3 = optionFrame(this, QStringLiteral("Documents"), "Frame3", "Option4", {"Factures", "Bons de déconsigne"},
                         Option4.data());
    Frame4 = optionFrame(this, QStringLiteral("Nombre Exemplaires"), "Frame4", "Option3",
                         {"1 seul", "Nbre exemplaires Client + 1"}, Option3.data());
    Frame1 = optionFrame(this, QStringLiteral("Génération traites/lcr"), "Frame1", "Option1", {"Oui", "Non"},
                         Option1.data());
    row->addWidget(Frame3);
    row->addWidget(Frame4);
    row->addWidget(Frame1);
    main->addLayout(row);
    Option2[0]->setChecked(true);
    Option4[0]->setChecked(true);
    Option3[0]->setChecked(true);
    Option1[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    cmdvisu = new ui::CommandButton(QStringLiteral("Visualisation des commandes non livrées"), this, "cmdvisu");
    cmdValide = pictureValidateButton(this);
    buttons->addWidget(cmdvisu);
    buttons->addStretch();
    buttons->addWidget(cmdValide);
    main->addLayout(buttons);

    connect(Txtfirst, &ui::TextBox::LostFocus, this, &XA_facedt::Txtfirst_LostFocus);
    connect(Txtlast, &ui::TextBox::LostFocus, this, &XA_facedt::Txtlast_LostFocus);
    connect(Txtclt, &ui::TextBox::LostFocus, this, &XA_facedt::Txtclt_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_facedt::cmdValide_Click);
    connect(cmdvisu, &ui::CommandButton::Click, this, &XA_facedt::cmdvisu_Click);
}

void XA_facedt::Form_Load() {
    const shell::DocumentEdition& d = shell::edition().documents;
    const bool customerFilter = d.reprintCustomerFilter;
    Option2[2]->setVisible(d.beverage);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label3, Txtclt}) w->setVisible(customerFilter);
    Frame1->setVisible(d.multiDepot);
    Option3[0]->setValue(true);
    kind_ = shell::documentKindOf(*this);
    if (kind_ == QLatin1String("CDE")) {
        // Orders are re-printed without the bill choice and the archives.
        Frame1->setVisible(false);
        Option2[0]->setVisible(false);
        Option2[1]->setVisible(false);
    }
    Txtfirst->setText(QStringLiteral("000000"));
    Txtlast->setText(QStringLiteral("999999"));
}

void XA_facedt::Form_Unload(bool&) { Db1.reset(); }

void XA_facedt::Txtfirst_LostFocus() { leaveFirstRangeBox(Txtfirst, Txtlast); }
void XA_facedt::Txtlast_LostFocus() { leaveLastRangeBox(Txtfirst, Txtlast); }
void XA_facedt::Txtclt_LostFocus() { Txtclt->setText(numberBoxText(Txtclt->Text())); }

ReprintChoice XA_facedt::choice() const {
    ReprintChoice c;
    c.first = Txtfirst->Text();
    c.last = Txtlast->Text();
    c.customerCopies = Option3[1]->value();
    c.depositReturns = Option4[1]->value();
    c.withoutBills = Option1[1]->value();
    c.customer = Txtclt->Text();
    c.invoiceFile = Option2[1]->value() ? 1 : Option2[2]->value() ? 2 : 0;
    return c;
}

bool XA_facedt::invoicesFromFirstNumber(const shell::PrintRequest& r) {
    Db1 = db::Database::open(shell::dataFile(vkCheckedFile(r.source)));
    return ::data::hasDocumentFrom(*Db1, r.first);
}

void XA_facedt::cmdValide_Click() {
    const shell::PrintRequest request = reprintRequest(kind_, choice());
    hide();
    const ReprintPlan plan = reprintPlan(gl_spe_cod);
    bool missing = false, opened = false;
    for (const QString& form : plan.forms) opened = loadPrintForm(form, request, missing) || opened;
    if (plan.checksInvoices) {
        bool found = false;
        guarded([&] { found = invoicesFromFirstNumber(request); });
        if (found) opened = loadPrintForm(vkReprintForm(gl_uti, request.kind), request, missing) || opened;
        else if (Db1) ui::MsgBox(unknownNumberText(request.first));
    }
    if (plan.asksSheetBySheet) {
        if (ui::MsgBox(kSheetBySheetQuestion, ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
            opened = loadPrintForm(kSheetBySheetForm, request, missing) || opened;
        else
            missing = true;   // no sheet-by-sheet form in this version
    }
    if (missing) ui::MsgBox(shell::notAvailableText());
    // Nothing to look at: the dialog comes back with what was typed.
    if (!opened && ui::forms::find(name()) == this) {
        show();
        raise();
        activateWindow();
    }
}

void XA_facedt::cmdvisu_Click() {
    // No order chosen: the conversion screen shows the list of orders not delivered.
    shell::openScreen(QStringLiteral("VK_trscde"), shell::DocumentRequest{});
}

#include "moc_XA_facedt.cpp"
