// Sister-firm invoice recap.
#include "documents/VK_recaptf.h"

#include "documents/core/doc_search.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace documents;

// Asks for one invoice number and prints the sister firm's recap of that invoice. Form_Load opens
// the sales database, and cmdValide_Click checks that the invoice has a header and lines before it
// calls PrintRecap. Every path through those checks ends by closing the window, so each opening
// gives at most one recap. Form_Unload then drops the database handle.
VK_recaptf::VK_recaptf() {
    using namespace ui::layout;
    using S = VK_recaptf;
    setObjectName(QStringLiteral("VK_recaptf"));
    setCaption(QStringLiteral("Récapitulatif Telmor France"));
    // clang-format off
    const Item items[] = {
        // name        member      caption                          in         place
        {"Label4",     Label4,     "Récap Facture Telmor France",   "",        down(0, Qt::AlignHCenter)},
        {"number",     rowGroup(), "",                              "",        down()},
        {"Label1",     Label1,     "Facture No",                    "number",  across()},
        {"Txtfirst",   Txtfirst,   "",                              "number",  across(), {.maxLength = 6}, lostFocus(&S::Txtfirst_LostFocus)},
        {"buttons",    rowGroup(), "",                              "",        down()},
        {"cmdValide",  cmdValide,  "&Valider",                      "buttons", across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",  cmdAnnule,  "&Annuler",                      "buttons", across(), {}, click(&S::cmdAnnule_Click)},
    };
    // clang-format on
    build(this, items);
    setTitleFont(Label4, 14, true);
    keepWindowMargin(this);
}

void VK_recaptf::Form_Load() {
    Txtfirst->setText(QStringLiteral("000000"));
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void VK_recaptf::Form_Unload(bool&) { Db1.reset(); }

void VK_recaptf::Txtfirst_LostFocus() { Txtfirst->setText(numberBoxText(Txtfirst->Text())); }
void VK_recaptf::cmdAnnule_Click() { ui::forms::unload(this); }

void VK_recaptf::cmdValide_Click() {
    // Without a database there is nothing to check or print, and the window stays open, as it also
    // does when the checks below fail inside guarded.
    if (!Db1) return;
    bool header = false, lines = false;
    if (!guarded([&] {
            header = hasRows(*Db1, sisterFirmHeader(Txtfirst->Text()));
            // The lines are looked up only when the header exists, so an unknown number gives the
            // missing-invoice message and not the missing-lines one.
            lines = header && hasRows(*Db1, sisterFirmLines(Txtfirst->Text()));
        }))
        return;
    if (!header) ui::MsgBox(kNoInvoiceText);
    else if (!lines) ui::MsgBox(kNoLineText);
    else PrintRecap();
    // Closing comes last because Form_Unload resets Db1, which PrintRecap hands to the print
    // routine.
    cmdAnnule_Click();
}

void VK_recaptf::PrintRecap() {
    printSisterFirmRecap(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, Db1,
                         Txtfirst->Text());
}

#include "moc_VK_recaptf.cpp"
