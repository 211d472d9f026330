// Transfer-note re-print dialog.
#include "documents/XA_trsedt.h"

#include "documents/doc_search_ui.h"
#include "documents/core/doc_search.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace documents;

namespace {
// The print form of the depot transfer notes.
const QString kTransferNotePrintForm = QStringLiteral("VK_trsedt");
} // namespace

XA_trsedt::XA_trsedt() {
    setObjectName(QStringLiteral("XA_trsedt"));
    setCaption(QStringLiteral("Visualisation/Réédition de Documents"));
    setEnterAsTab(true);
    auto* main = new QVBoxLayout(this);
    Label2 = titleLabel(this, main, QStringLiteral("Label2"), QStringLiteral("Réédition   "), 14, false);
    auto* range = new QGridLayout;
    Label4 = new ui::Label(QStringLiteral("Du Numéro"), this, "Label4");
    Txtfirst = new ui::TextBox(this, "Txtfirst");
    Label5 = new ui::Label(QStringLiteral("au Numéro "), this, "Label5");
    Txtlast = new ui::TextBox(this, "Txtlast");
    Txtfirst->setMaxLength(6);
    Txtlast->setMaxLength(6);
    range->addWidget(Label4, 0, 0);
    range->addWidget(Txtfirst, 0, 1);
    range->addWidget(Label5, 1, 0);
    range->addWidget(Txtlast, 1, 1);
    main->addLayout(range);
    validateCancelRow(this, main, cmdValide, cmdAnnule);

    connect(Txtfirst, &ui::TextBox::LostFocus, this, &XA_trsedt::Txtfirst_LostFocus);
    connect(Txtlast, &ui::TextBox::LostFocus, this, &XA_trsedt::Txtlast_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_trsedt::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_trsedt::cmdAnnule_Click);
}

void XA_trsedt::Form_Load() {
    Txtfirst->setText(QStringLiteral("000000"));
    Txtlast->setText(QStringLiteral("999999"));
}

void XA_trsedt::Txtfirst_LostFocus() { leaveFirstRangeBox(Txtfirst, Txtlast); }
void XA_trsedt::Txtlast_LostFocus() { leaveLastRangeBox(Txtfirst, Txtlast); }

void XA_trsedt::cmdValide_Click() {
    const shell::PrintRequest request = transferReprintRequest(Txtfirst->Text(), Txtlast->Text());
    hide();
    bool missing = false;
    const bool opened = loadPrintForm(kTransferNotePrintForm, request, missing);
    if (missing) ui::MsgBox(shell::notAvailableText());
    if (!opened && ui::forms::find(name()) == this) {
        show();
        raise();
    }
}

void XA_trsedt::cmdAnnule_Click() { ui::forms::unload(this); }

#include "moc_XA_trsedt.cpp"
