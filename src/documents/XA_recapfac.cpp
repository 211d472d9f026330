// Invoice recap by customer or by delivery note.
#include "documents/XA_recapfac.h"

#include "documents/doc_search_ui.h"
#include "documents/core/doc_search.h"
#include "documents/guarded.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace documents;

// The table drives the whole screen: each row ties a name to a member, a caption, the container it
// sits in and, where needed, its handler. The container is given by the name of another row, so
// Txtfirst sits in "range" and both options in "Frame1"; renaming a row means changing the rows
// that refer to it.
XA_recapfac::XA_recapfac() {
    using namespace ui::layout;
    using S = XA_recapfac;
    setObjectName(QStringLiteral("XA_recapfac"));
    setCaption(QStringLiteral("Récapitulatif  Factures"));
    // clang-format off
    const Item items[] = {
        // name         member                          caption                                     in        place
        {"Label4",      Label4,                         "Récap Factures",                           "",       down(0, Qt::AlignHCenter)},
        {"range",       panel(),                        "",                                         "",       down()},
        {"Label1",      Label1,                         "Début Facture No",                         "range",  cell(0, 0)},
        {"Txtfirst",    Txtfirst,                       "",                                         "range",  cell(0, 1), {.maxLength = 6}, lostFocus(&S::Txtfirst_LostFocus)},
        {"Label2",      Label2,                         "Fin     Facture No",                       "range",  cell(1, 0)},
        {"Txtlast",     Txtlast,                        "",                                         "range",  cell(1, 1), {.maxLength = 6}, lostFocus(&S::Txtlast_LostFocus)},
        {"Frame1",      Frame1,                         "",                                         "",       down()},
        {"Option1(0)",  Option1[0],                     "Trié par N° Client/N° BL",                 "Frame1", down()},
        {"Option1(1)",  Option1[1],                     "Trié par N° BL",                           "Frame1", down()},
        {"Label3",      Label3,                         "On ignorera les factures Telmor France",   "",       down()},
        {"cmdValide",   pictureValidateSlot(cmdValide), "",                                         "",       down(0, Qt::AlignRight), {}, click(&S::cmdValide_Click)},
    };
    // clang-format on
    build(this, items);
    // The control members are plain pointers with no value of their own, so they can be used only
    // after build().
    setTitleFont(Label4, 14, true);
    keepWindowMargin(this);
}

// The first order is chosen at the start, so Option1[1] is false until the user picks it. The note
// in Label3 depends on the same multiDepot flag that cmdValide_Click() passes to the queries.
void XA_recapfac::Form_Load() {
    Txtfirst->setText(QStringLiteral("000000"));
    Txtlast->setText(QStringLiteral("000000"));
    Option1[0]->setChecked(true);
    Label3->setVisible(shell::edition().documents.multiDepot);
    // If the opening fails, Db1 stays empty and cmdValide_Click() does nothing.
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void XA_recapfac::Form_Unload(bool&) { Db1.reset(); }

// The result goes back into the box because the check and the print both read the boxes directly.
void XA_recapfac::Txtfirst_LostFocus() { Txtfirst->setText(numberBoxText(Txtfirst->Text())); }
void XA_recapfac::Txtlast_LostFocus() { Txtlast->setText(numberBoxText(Txtlast->Text())); }

void XA_recapfac::cmdValide_Click() {
    if (!Db1) return;
    const bool vk = shell::edition().documents.multiDepot;
    bool headers = false, lines = false;
    // Lines are looked for only when there are headers, so the two messages tell an empty range
    // from invoices without lines. If a query fails, the screen stays open with its criteria;
    // after either message or the print it closes.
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
    // Takes the same bounds, flag and order as the check before it, so what was tested is what is
    // printed. The printer dialog is passed as a function that gives false on cancel.
    printInvoiceRecap(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, Db1, Txtfirst->Text(),
                      Txtlast->Text(), shell::edition().documents.multiDepot, Option1[1]->value());
}

#include "moc_XA_recapfac.cpp"
