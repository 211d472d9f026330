// Statements of invoices: the period, the customers, the run.
#include "documents/XA_reledt.h"

#include "documents/core/doc_search.h"
#include "documents/guarded.h"
#include "documents/core/statements.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace documents;

// Builds the screen from a table, in which the options and the code box carry their own handlers.
// Both options share Option1_Click() and pass their index: 1 for all customers, 0 for a single
// one. That index decides whether the code box is shown.
XA_reledt::XA_reledt() {
    using namespace ui::layout;
    using S = XA_reledt;
    setObjectName(QStringLiteral("XA_reledt"));
    setCaption(QStringLiteral("Edition des relevés de factures"));
    // clang-format off
    const Item items[] = {
        // name         member      caption                                        in        place
        {"Frame1",      Frame1,     "",                                            "",       down()},
        {"Label1",      Label1,     "VEUILLEZ  CHOISIR  LES  DATES  DES RELEVES",  "Frame1", cell(0, 0, 1, 4)},
        {"Label2",      Label2,     "Date début :",                                "Frame1", cell(1, 0)},
        {"Mskdeb",      Mskdeb,     "",                                            "Frame1", cell(1, 1)},
        {"Label3",      Label3,     "Date fin :",                                  "Frame1", cell(1, 2)},
        {"Mskfin",      Mskfin,     "",                                            "Frame1", cell(1, 3)},
        {"Frame2",      Frame2,     "",                                            "Frame1", cell(2, 0, 1, 2)},
        {"Option1(1)",  Option1[1], "Tous les Clients",                            "Frame2", down(), {}, click(&S::Option1_Click, 1)},
        {"Option1(0)",  Option1[0], "Un Client",                                   "Frame2", down(), {}, click(&S::Option1_Click, 0)},
        {"Frame3",      Frame3,     "",                                            "Frame1", cell(2, 2, 1, 2)},
        {"Label4",      Label4,     "Code Client :",                               "Frame3", across()},
        {"Txtcli",      Txtcli,     "",                                            "Frame3", across(), {.maxLength = 6}, lostFocus(&S::Txtcli_LostFocus)},
        {"Frame7",      Frame7,     "",                                            "",       down()},
        {"cmdValide",   cmdValide,  "&Valider",                                    "Frame7", across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",   cmdAnnule,  "&Annuler",                                    "Frame7", across(), {}, click(&S::cmdAnnule_Click)},
    };
    // clang-format on
    build(this, items);
    // The label's font is copied, changed and set back, so that only its weight differs. This has
    // to follow build(), before which the member has no usable value.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    keepWindowMargin(this);
}

void XA_reledt::Form_Load() {
    // Shown again here because a simple run hides both frames while it prints.
    Frame1->setVisible(true);
    Frame7->setVisible(true);
    Mskdeb->setText(QString());
    Mskfin->setText(QString());
    Txtcli->setText(QStringLiteral("000000"));
    Option1[1]->setChecked(true);
    // Set directly to agree with the option for all customers, whether or not checking it raises a
    // click.
    Frame3->setVisible(false);
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        // Db3 and Db4 stay empty in other editions, so cmdValide_Click() tests them only under
        // this same flag. Db2 is opened last: an error on an earlier file leaves it empty, and the
        // run is then refused.
        if (shell::edition().documents.beverage) {
            Db3 = db::Database::open(shell::dataFile(QStringLiteral("historic.mdb")));
            Db4 = openStatementWorkFile();
        }
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    });
}

void XA_reledt::Form_Unload(bool&) {
    Db1.reset();
    Db2.reset();
    Db3.reset();
    Db4.reset();
}

// The code is reset in both directions. The selection is made from the text of the box and not
// from the option, so a code left over after going back to all customers would still be passed on.
void XA_reledt::Option1_Click(int index) {
    Frame3->setVisible(index == 0);
    Txtcli->setText(QStringLiteral("000000"));
    // Comes after the frame is shown, because a hidden box cannot take the focus.
    if (index == 0) Txtcli->setFocus();
}

void XA_reledt::Txtcli_LostFocus() { Txtcli->setText(numberBoxText(Txtcli->Text())); }

void XA_reledt::cmdAnnule_Click() { ui::forms::unload(this); }

void XA_reledt::cmdValide_Click() {
    const QStringList faults = statementDateFaults(Mskdeb->Text(), Mskfin->Text());
    // Each date fault gets its own message, then the run is abandoned and the screen closes, so
    // wrong dates have to be entered again from a new opening.
    for (const QString& f : faults) ui::MsgBox(f);
    if (!faults.isEmpty()) {
        ui::MsgBox(kStatementAbandoned);
        cmdAnnule_Click();
        return;
    }
    if (!Db1 || !Db2) return;
    const bool gv = shell::edition().documents.beverage;
    if (gv && (!Db3 || !Db4)) return;
    const StatementSelection sel = statementSelection(Mskdeb->Text(), Mskfin->Text(), Txtcli->Text());
    const StatementPrint how{Mskdeb->Text(), Mskfin->Text(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }};
    // Starts as true, so a check that fails follows the same path as one that finds nothing. The
    // history is asked only in the beverage edition, and only when the current invoices have no
    // match.
    bool empty = true;
    guarded([&] { empty = !selectionHasRows(*Db1, sel) && !(gv && selectionHasRows(*Db3, sel)); });
    if (empty) {
        print::Printer().setOrientation(QPageLayout::Portrait);
        ui::MsgBox(kEmptyEdition);
        cmdAnnule_Click();
        return;
    }
    // Outside the beverage edition the statements are printed straight from the invoices, with no
    // work file.
    if (!gv) {
        Frame1->setVisible(false);
        Frame7->setVisible(false);
        guarded([&] { printSimpleStatements(print::Printer(), Db1, Db2, sel, how); });
        // The screen goes only after the run, because the printer dialog held in "how" uses it as
        // its parent.
        ui::forms::unload(this);
        return;
    }
    bool copied = false;
    // Two results are kept because "copied" is false both when no header matched and when the copy
    // broke off. Only the first case gets the message about an empty edition.
    const bool copyFailed = !guarded([&] {
        ui::setMousePointer(ui::vbHourglass);
        copied = copyInvoiceHeaders(*Db4, Db1, Db3, sel) > 0;
        ui::setMousePointer(ui::vbDefault);
    });
    if (!copied) {
        // Nothing came into the work table: the criteria stay for another try.
        print::Printer().setOrientation(QPageLayout::Portrait);
        if (copyFailed) return;
        ui::MsgBox(kEmptyEdition);
        return;
    }
    // Prints from the work file, where the copy has brought together current and past invoices, so
    // the copy must have succeeded first. Db2 supplies the master data, as in the simple run.
    guarded([&] { printDetailedStatements(print::Printer(), Db4, Db2, sel, how); });
    ui::forms::unload(this);
}

#include "moc_XA_reledt.cpp"
