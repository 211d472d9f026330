// Monthly free-goods and exchange recap.
#include "documents/GV_edtdiv.h"

#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace documents;

// The window is laid out by flow and not by coordinates: "month" and "options" are rows whose
// members sit side by side, and the fourth column names the group a control belongs to.
GV_edtdiv::GV_edtdiv() {
    using namespace ui::layout;
    using S = GV_edtdiv;
    setObjectName(QStringLiteral("GV_edtdiv"));
    setCaption(QStringLiteral("Récapitulatif  Factures"));
    // clang-format off
    const Item items[] = {
        // name         member                          caption                          in         place
        {"Label4",      Label4,                         "Récap Gratuite/Echange",        "",        down(0, Qt::AlignHCenter)},
        {"month",       rowGroup(),                     "",                              "",        down()},
        {"Label1",      Label1,                         "Nous allons considérer les factures dont la date (mm/aaaa) est égale à ",
                                                                                         "month",   across()},
        {"Mskdat",      Mskdat,                         "",                              "month",   across(), {}, lostFocus(&S::Mskdat_LostFocus)},
        {"options",     rowGroup(),                     "",                              "",        down()},
        {"Frame2",      Frame2,                         "",                              "options", across()},
        {"Option2(0)",  Option2[0],                     "Gratuité    GRA",               "Frame2",  down()},
        {"Option2(1)",  Option2[1],                     "Echange  DEF",                  "Frame2",  down()},
        {"Frame1",      Frame1,                         "",                              "options", across()},
        {"Option1(0)",  Option1[0],                     "Trié par N° Client/Article",    "Frame1",  down()},
        {"Option1(1)",  Option1[1],                     "Trié par Article/N° Client",    "Frame1",  down()},
        {"cmdValide",   pictureValidateSlot(cmdValide), "",                              "",        down(0, Qt::AlignRight), {}, click(&S::cmdValide_Click)},
    };
    // clang-format on
    build(this, items);
    setTitleFont(Label4, 16, false);
    // Starts from the label's own font so that only its weight changes.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Mskdat->setMask(QStringLiteral("##/####"));
    Mskdat->setFormat(QStringLiteral("mmm-yyyy"));
    keepWindowMargin(this);
    // Its long first line is wider than a scrolling area asks: the window
    // opens at the smallest size that shows all its controls, as it always has.
    resize(contentArea()->minimumSizeHint());
}

// Checks the first option of each pair, so the default is free goods sorted by customer. The rest
// of the code reads only index 1 of each pair, which relies on one of the two being chosen.
void GV_edtdiv::Form_Load() {
    Option2[0]->setChecked(true);
    Option1[0]->setChecked(true);
    Mskdat->setText(QString());
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void GV_edtdiv::Form_Unload(bool&) { Db1.reset(); }

// Emptiness is asked of the box itself, because the text of a masked box can hold the mask's
// placeholders.
QString GV_edtdiv::month() const { return Mskdat->isEmpty() ? QString() : Mskdat->Text(); }

// Sends the user back to an incomplete or wrong month, but lets an empty box be left, so the
// window can be used without typing a date first.
void GV_edtdiv::Mskdat_LostFocus() {
    const QString m = month();
    if (!m.isEmpty() && !isMonthText(m)) Mskdat->setFocus();
}

// Checks the month again, since leaving the box only moves the focus back and does not prevent
// validation.
void GV_edtdiv::cmdValide_Click() {
    const QString m = month();
    if (m.isEmpty()) {
        ui::MsgBox(QStringLiteral("Veuillez sélectionner un mois/année"));
        return;
    }
    if (!isMonthText(m)) {
        Mskdat->setFocus();
        return;
    }
    if (!Db1) return;
    bool found = false;
    // On a failed read the window stays open. The month and both choices are the same ones
    // PrintRecap passes on, so the test covers the lines that would be printed.
    if (!guarded([&] { found = hasRows(*Db1, monthlyLines(m, Option2[1]->value(), Option1[1]->value())); })) return;
    if (!found) ui::MsgBox(kNoLineText);
    else PrintRecap();
    // Closes the window after printing, after an empty month and also when the printer dialog was
    // cancelled, as PrintRecap reports no result.
    ui::forms::unload(this);
}

// The printer dialog is handed over as a callback that returns false on cancel, which leaves the
// moment of asking to printMonthlyRecap.
void GV_edtdiv::PrintRecap() {
    printMonthlyRecap(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, Db1, month(),
                      Option2[1]->value(), Option1[1]->value());
}

#include "moc_GV_edtdiv.cpp"
