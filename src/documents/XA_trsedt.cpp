// Transfer-note re-print dialog.
#include "documents/XA_trsedt.h"

#include "documents/doc_search_ui.h"
#include "documents/core/doc_search.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "shell/XA_menu.h"

using namespace documents;

namespace {
// The print form of the depot transfer notes.
const QString kTransferNotePrintForm = QStringLiteral("VK_trsedt");
} // namespace

// Each row of the table is one control: the fourth entry names the row that holds it, and the last
// ones give its limits and its handler. The two number boxes take at most six characters, the
// width of the bounds Form_Load writes.
XA_trsedt::XA_trsedt() {
    using namespace ui::layout;
    using S = XA_trsedt;
    setObjectName(QStringLiteral("XA_trsedt"));
    setCaption(QStringLiteral("Visualisation/Réédition de Documents"));
    setEnterAsTab(true);
    // clang-format off
    const Item items[] = {
        // name        member      caption          in         place
        {"Label2",     Label2,     "Réédition   ",  "",        down(0, Qt::AlignHCenter)},
        {"range",      panel(),    "",              "",        down()},
        {"Label4",     Label4,     "Du Numéro",     "range",   cell(0, 0)},
        {"Txtfirst",   Txtfirst,   "",              "range",   cell(0, 1), {.maxLength = 6}, lostFocus(&S::Txtfirst_LostFocus)},
        {"Label5",     Label5,     "au Numéro ",    "range",   cell(1, 0)},
        {"Txtlast",    Txtlast,    "",              "range",   cell(1, 1), {.maxLength = 6}, lostFocus(&S::Txtlast_LostFocus)},
        {"buttons",    rowGroup(), "",              "",        down()},
        {"cmdValide",  cmdValide,  "&Valider",      "buttons", across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",  cmdAnnule,  "&Annuler",      "buttons", across(), {}, click(&S::cmdAnnule_Click)},
    };
    // clang-format on
    build(this, items);
    // The class gives the member pointers no initial value; the build above fills them, so
    // anything that uses Label2 has to come after it.
    setTitleFont(Label2, 14, false);
    keepWindowMargin(this);
}

// Validating the untouched boxes asks for the widest six-digit range, 000000 to 999999.
void XA_trsedt::Form_Load() {
    Txtfirst->setText(QStringLiteral("000000"));
    Txtlast->setText(QStringLiteral("999999"));
}

void XA_trsedt::Txtfirst_LostFocus() { leaveFirstRangeBox(Txtfirst, Txtlast); }
void XA_trsedt::Txtlast_LostFocus() { leaveLastRangeBox(Txtfirst, Txtlast); }

// The dialog steps aside before the print form loads. It comes back if the form did not open and
// this object is still the one registered under its name; after a successful opening it stays
// hidden. loadPrintForm fills the missing flag, which has a message of its own.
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
