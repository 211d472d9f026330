// Re-print dialog: the range and choices handed over to the print form of
// the edition, chosen by name in the form registry.
#include "documents/XA_facedt.h"

#include "data/document_queries.h"
#include "documents/core/doc_search_forms.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"

using namespace documents;

// Gathers a range of document numbers with a few print options and turns them into one print
// request for the forms that a plan names. The constructor builds the controls and presets each
// option group; Form_Load then shows or hides them by edition and document kind, and fills the
// widest range. Handlers tidy the number boxes as the focus leaves them. cmdValide_Click reads the
// controls through choice(), hides the dialog, loads the forms and comes back if none opened. It
// relies on kind_, which Form_Load sets, and Db1 serves only the invoice check.
XA_facedt::XA_facedt() {
    using namespace ui::layout;
    using S = XA_facedt;
    setObjectName(QStringLiteral("XA_facedt"));
    setCaption(QStringLiteral("Visualisation/Réédition de Documents"));
    setEnterAsTab(true);
    // clang-format off
    const Item items[] = {
        // name         member                          caption                                   in         place
        {"Label2",      Label2,                         "Réédition   ",                           "",        down(0, Qt::AlignHCenter)},
        // ------------------------------------------------------------ the range
        {"range",       panel(),                        "",                                       "",        down()},
        {"Label4",      Label4,                         "Du Numéro",                              "range",   cell(0, 0)},
        {"Txtfirst",    Txtfirst,                       "",                                       "range",   cell(0, 1), {.maxLength = 6}, lostFocus(&S::Txtfirst_LostFocus)},
        {"Label5",      Label5,                         "au Numéro ",                             "range",   cell(0, 2)},
        {"Txtlast",     Txtlast,                        "",                                       "range",   cell(0, 3), {.maxLength = 6}, lostFocus(&S::Txtlast_LostFocus)},
        {"Label1",      Label1,                         "Si vous désirez n'éditer que les documents concernant un client",
                                                                                                  "range",   cell(1, 0, 1, 4)},
        {"Label3",      Label3,                         "Saisir son N° :",                        "range",   cell(2, 0)},
        {"Txtclt",      Txtclt,                         "",                                       "range",   cell(2, 1), {.maxLength = 6}, lostFocus(&S::Txtclt_LostFocus)},
        // ------------------------------------------------------------ the choices
        {"Frame2",      Frame2,                         "",                                       "",        down()},
        {"Option2(0)",  Option2[0],                     "Factures non archivées",                 "Frame2",  down()},
        {"Option2(1)",  Option2[1],                     "Factures  archivées",                    "Frame2",  down()},
        {"Option2(2)",  Option2[2],                     "Factures  archivées et année <2011",     "Frame2",  down()},
        {"choices",     rowGroup(),                     "",                                       "",        down()},
        {"Frame3",      Frame3,                         "Documents",                              "choices", across()},
        {"Option4(0)",  Option4[0],                     "Factures",                               "Frame3",  down()},
        {"Option4(1)",  Option4[1],                     "Bons de déconsigne",                     "Frame3",  down()},
        {"Frame4",      Frame4,                         "Nombre Exemplaires",                     "choices", across()},
        {"Option3(0)",  Option3[0],                     "1 seul",                                 "Frame4",  down()},
        {"Option3(1)",  Option3[1],                     "Nbre exemplaires Client + 1",            "Frame4",  down()},
        {"Frame1",      Frame1,                         "Génération traites/lcr",                 "choices", across()},
        {"Option1(0)",  Option1[0],                     "Oui",                                    "Frame1",  down()},
        {"Option1(1)",  Option1[1],                     "Non",                                    "Frame1",  down()},
        // ------------------------------------------------------------ the buttons
        {"buttons",     rowGroup(),                     "",                                       "",        down()},
        {"cmdvisu",     cmdvisu,                        "Visualisation des commandes non livrées", "buttons", across(), {}, click(&S::cmdvisu_Click)},
        {"",            stretch(),                      "",                                       "buttons", across()},
        {"cmdValide",   pictureValidateSlot(cmdValide), "",                                       "buttons", across(), {}, click(&S::cmdValide_Click)},
    };
    // clang-format on
    build(this, items);   // into the scrolling area: the screen scrolls rather than grows
    // The member pointers are filled through the table, so the title font and the default options
    // have to wait until build has run.
    setTitleFont(Label2, 14, true);
    // The first option of each group is the default. choice() reads these four as invoice file 0,
    // no deposit returns, a single copy and bills not suppressed.
    Option2[0]->setChecked(true);
    Option4[0]->setChecked(true);
    Option3[0]->setChecked(true);
    Option1[0]->setChecked(true);
}

// Hiding a control does not change its value, and choice() still reads it. Where Frame1 is hidden,
// withoutBills therefore stays false, as preset by the constructor.
void XA_facedt::Form_Load() {
    const shell::DocumentEdition& d = shell::edition().documents;
    const bool customerFilter = d.reprintCustomerFilter;
    Option2[2]->setVisible(d.beverage);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label3, Txtclt}) w->setVisible(customerFilter);
    Frame1->setVisible(d.multiDepot);
    // Of the option groups, only the number of copies is set again here; the others keep the state
    // they already have.
    Option3[0]->setValue(true);
    // Must come before the test below, and is kept in a member because cmdValide_Click builds its
    // request from the same kind.
    kind_ = shell::documentKindOf(*this);
    if (kind_ == Kind::CDE) {
        // Orders are re-printed without the bill choice and the archives.
        Frame1->setVisible(false);
        Option2[0]->setVisible(false);
        Option2[1]->setVisible(false);
    }
    // Left untouched, the two boxes span every six-digit number, which matches the maxLength of 6
    // given in the table.
    Txtfirst->setText(QStringLiteral("000000"));
    Txtlast->setText(QStringLiteral("999999"));
}

void XA_facedt::Form_Unload(bool&) { Db1.reset(); }

void XA_facedt::Txtfirst_LostFocus() { leaveFirstRangeBox(Txtfirst, Txtlast); }
void XA_facedt::Txtlast_LostFocus() { leaveLastRangeBox(Txtfirst, Txtlast); }
// The result is written back into the box, so the user sees the number as choice() will read it.
void XA_facedt::Txtclt_LostFocus() { Txtclt->setText(numberBoxText(Txtclt->Text())); }

// A plain snapshot of the controls, with the numbers kept as text. For each two-way option only
// the second button is read, so the first one stands for false.
ReprintChoice XA_facedt::choice() const {
    ReprintChoice c;
    c.first = Txtfirst->Text();
    c.last = Txtlast->Text();
    c.customerCopies = Option3[1]->value();
    c.depositReturns = Option4[1]->value();
    c.withoutBills = Option1[1]->value();
    c.customer = Txtclt->Text();
    // Turns the option position into a file number: the second button gives 1, the third gives 2,
    // and anything else falls back to 0, the invoices not archived.
    c.invoiceFile = Option2[1]->value() ? 1 : Option2[2]->value() ? 2 : 0;
    return c;
}

// The request's source picks the file to open. Only the first number is passed to the query, so an
// invoice numbered above r.last also makes the answer true. Db1 keeps the file open afterwards,
// and the caller looks at it to choose its message.
bool XA_facedt::invoicesFromFirstNumber(const shell::PrintRequest& r) {
    Db1 = db::Database::open(shell::dataFile(vkCheckedFile(r.source)));
    return ::data::hasDocumentFrom(*Db1, r.first);
}

void XA_facedt::cmdValide_Click() {
    // Read once, before any form is loaded, so that every form of the plan receives the same range
    // and choices.
    const shell::PrintRequest request = reprintRequest(kind_, choice());
    hide();
    const ReprintPlan plan = reprintPlan(gl_spe_cod);
    bool missing = false, opened = false;
    // The call stands to the left of || on purpose: with opened first, short-circuiting would skip
    // the remaining forms as soon as one had opened. The same order is kept in the calls below.
    for (const QString& form : plan.forms) opened = loadPrintForm(form, request, missing) || opened;
    if (plan.checksInvoices) {
        bool found = false;
        // found is set inside the guarded call and keeps its initial false if an error interrupts
        // the check.
        guarded([&] { found = invoicesFromFirstNumber(request); });
        // The form depends on the user and the kind as well as on the edition code. The unknown
        // number message needs Db1 to be set: when the first attempt to open the file fails, Db1
        // is still null and this message is not added.
        if (found) opened = loadPrintForm(checkedReprintForm(gl_spe_cod, gl_uti, request.kind), request, missing) || opened;
        else if (Db1) ui::MsgBox(unknownNumberText(request.first));
    }
    if (plan.asksSheetBySheet) {
        // Answering No loads the continuous form; the other answer only raises the missing flag,
        // which leads to the message below.
        if (ui::MsgBox(kSheetBySheetQuestion, ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
            opened = loadPrintForm(plan.continuousForm, request, missing) || opened;
        else
            missing = true;   // no sheet-by-sheet form in this version
    }
    // Told once, after every form has been tried, however many were missing.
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
