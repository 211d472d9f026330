/*
 * Selects paper bills from strtraite, shows them in a grid, then prints them and marks them
 * printed. The work has two stages joined by Rs1: cmdValide_Click turns the options into a query
 * and opens Rs1 on it, and Cmdedtval_Click reads that same recordset again inside a transaction
 * before printing. The second stage keeps to the invoices shown by the first, and it commits the
 * marks after the printer has accepted the document. PrintBill takes its amount and position from
 * xmontant and Y, which the printing loop must set beforehand.
 */
#include "finance/bills/XA_trtedt.h"

#include "finance/bills/bill_prints.h"
#include "finance/bills/bills.h"
#include "finance/bills/screen_common.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QSet>
#include <stdexcept>

using namespace finance;

namespace {
// Pairs each grid heading with the field of strtraite shown under it. The list is static, so it is
// built once and the reference returned stays valid between calls.
const std::vector<BillColumn>& paperColumns() {
    static const std::vector<BillColumn> c = {
        {QStringLiteral("N° Fact"), QStringLiteral("trt_fact")},      {QStringLiteral("Editée"), QStringLiteral("trt_edit")},
        {QStringLiteral("Lcr/Traite"), QStringLiteral("trt_lcr")},    {QStringLiteral("Montant TTC"), QStringLiteral("trt_ttc")},
        {QStringLiteral("monnaie"), QStringLiteral("trt_mon")},       {QStringLiteral("Date Facture"), QStringLiteral("trt_date")},
        {QStringLiteral("D.Echéance"), QStringLiteral("trt_ech")},    {QStringLiteral("N° Client"), QStringLiteral("trt_cde")}};
    return c;
}
// Pads an invoice number to the six digits of the default bounds: "42" becomes "000042". Text that
// is not numeric comes back unchanged.
QString sixDigits(const QString& t) { return vb::IsNumeric(t) ? vb::Format(vb::CDbl(t), QStringLiteral("000000")) : t; }
} // namespace

XA_trtedt::XA_trtedt() {
    using namespace ui::layout;
    using S = XA_trtedt;
    setObjectName(QStringLiteral("XA_trtedt"));
    setCaption(QStringLiteral("Edition des traites"));
    // The size is given in twips and divided down to pixels: at 15 twips per pixel, 13000 by 9000
    // gives 866 by 600.
    resize(int(13000 / ui::twipsPerPixelX()), int(9000 / ui::twipsPerPixelY()));
    // clang-format off
    const Item items[] = {
        // name          member        caption                                  in         place
        {"left",         columnGroup(), "",                                     "",        across()},
        {"Frame1",       Frame1,       "Sélection des échéances ",              "left",    down()},
        {"Option1_0",    Option1[0],   "une échéance",                          "Frame1",  down(), {}, click(&S::Option1_Click, 0)},
        {"Option1_1",    Option1[1],   "toutes les échéances",                  "Frame1",  down(), {}, click(&S::Option1_Click, 1)},
        {"Frame2",       Frame2,       "",                                      "left",    down()},
        {"Label1",       Label1,       "Date échéance souhaitée :",             "Frame2",  across()},
        {"Mskech",       Mskech,       "",                                      "Frame2",  across()},
        {"Frame3",       Frame3,       "Sélection du calcul",                   "left",    down()},
        {"Option2_0",    Option2[0],   "1  facture / traite",                   "Frame3",  down(), {}, click(&S::Option2_Click, 0)},
        {"Option2_1",    Option2[1],   "n  factures / traite",                  "Frame3",  down(), {}, click(&S::Option2_Click, 1)},
        {"Frame4",       Frame4,       "Sélection des factures à considérer",   "left",    down()},
        {"Option3_0",    Option3[0],   "sélection de numéros de facture",       "Frame4",  down(), {}, click(&S::Option3_Click, 0)},
        {"Option3_1",    Option3[1],   "sélection de toutes les factures",      "Frame4",  down(), {}, click(&S::Option3_Click, 1)},
        {"Frame5",       Frame5,       "Sélection des factures à éditer",       "left",    down()},
        {"Label2",       Label2,       "de la facture N° ",                     "Frame5",  cell(0, 0)},
        {"Txtnumd",      Txtnumd,      "",                                      "Frame5",  cell(0, 1), {.maxLength = 6}, lostFocus(&S::Txtnumd_LostFocus)},
        {"Label3",       Label3,       "  à la facture N° ",                    "Frame5",  cell(1, 0)},
        {"Txtnumf",      Txtnumf,      "",                                      "Frame5",  cell(1, 1), {.maxLength = 6}, lostFocus(&S::Txtnumf_LostFocus)},
        {"Frame7",       Frame7,       "Sélection des traites",                 "left",    down()},
        {"cmdValide",    cmdValide,    "&Valider",                              "Frame7",  across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",    cmdAnnule,    "&Annuler",                              "Frame7",  across(), {}, click(&S::cmdAnnule_Click)},
        {"Frame8",       Frame8,       "Edition des traites",                   "left",    down()},
        {"Cmdedtval",    Cmdedtval,    "&Valider",                              "Frame8",  across(), {}, click(&S::Cmdedtval_Click)},
        {"Cmdedtann",    Cmdedtann,    "&Annuler",                              "Frame8",  across(), {}, click(&S::Cmdedtann_Click)},
        {"",             stretch(),    "",                                      "left",    down()},
        {"DBGrid1",      DBGrid1,      "",                                      "",        across(1)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    // The starting choices are all due dates, one invoice per bill and all invoices. Form_Load
    // hides the date and range frames to match, so a change of default here needs the same change
    // there.
    Option1[1]->setChecked(true);
    Option2[0]->setChecked(true);
    Option3[1]->setChecked(true);
}

// The grid and the print buttons stay hidden until a selection has found at least one bill.
void XA_trtedt::Form_Load() {
    DBGrid1->hide();
    Frame2->hide();
    Frame5->hide();
    Frame8->hide();
    Txtnumd->setText(QStringLiteral("000000"));
    Txtnumf->setText(QStringLiteral("999999"));
    guarded([&] {
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        // The condition 0 = 1 matches no row: Rs1 is then an open but empty recordset before the
        // first selection, and printing from it ends on the "no bill" message.
        Rs1 = db::Recordset::open(Db2, QStringLiteral("select * from strtraite where 0 = 1"));
    });
}

// The date is cleared in both directions, so one typed earlier does not come back when the user
// returns to a single due date.
void XA_trtedt::Option1_Click(int index) {
    Frame2->setVisible(index == 0);
    Mskech->setText(QString());
}

// A click needs no action, because the choice is read from Option2[1] when the bills are selected
// and again when they are printed.
void XA_trtedt::Option2_Click(int) {}

// cmdValide_Click reads the two bounds whichever option is ticked. Returning to all invoices must
// therefore put back the full range 000000 to 999999, or a hidden range would still narrow the
// selection.
void XA_trtedt::Option3_Click(int index) {
    if (index == 0) {
        Frame5->show();
        Txtnumd->setFocus();
    } else {
        Frame5->hide();
        Txtnumd->setText(QStringLiteral("000000"));
        Txtnumf->setText(QStringLiteral("999999"));
    }
}

void XA_trtedt::Txtnumd_LostFocus() { Txtnumd->setText(sixDigits(Txtnumd->Text())); }
void XA_trtedt::Txtnumf_LostFocus() { Txtnumf->setText(sixDigits(Txtnumf->Text())); }

// Builds the query from the options and keeps the result in Rs1 for the printing stage. The two
// bounds are padded again first, so the query gets six digits even if the focus has not left the
// box being typed in.
void XA_trtedt::cmdValide_Click() {
    Txtnumd_LostFocus();
    Txtnumf_LostFocus();
    if (!Db2) return;
    PaperBillChoice c;
    c.from = Txtnumd->Text();
    c.to = Txtnumf->Text();
    // In mode "EDT" the bills already printed are left out; in another mode they can be selected
    // again.
    c.onlyUnprinted = gl_mode_edt == QLatin1String("EDT");
    c.grouped = Option2[1]->value();
    if (Option1[0]->value()) {
        // A date that is no date (31/02, a month 13, a box half typed) is
        // said so, not answered "no bill".
        if (Mskech->isEmpty() || !vb::IsDate(Mskech->Text())) {
            ui::MsgBox(QStringLiteral("date incorrecte"));
            Mskech->setFocus();
            return;
        }
        c.oneDueDate = true;
        c.dueDate = Mskech->Text();
    }
    Query q = paperBillQuery(c);
    // Replaces the recordset of the previous selection. Cmdedtval_Click runs this same query again
    // through requery().
    Rs1 = db::Recordset::open(Db2, q.sql, q.params);
    fillBillGrid(DBGrid1, paperColumns(), *Rs1);
    if (Rs1->recordCount() > 0) {
        DBGrid1->show();
        Frame8->show();
    } else {
        ui::MsgBox(QStringLiteral("Aucune traite séléctionnée"));
    }
}

// The current row of Rs1 supplies the details of the bill, while the amount comes from xmontant,
// since for a grouped bill it is the sum of several rows. Both must be in place before the call.
void XA_trtedt::PrintBill() {
    RemittanceBill b = remittanceBill(*Rs1);
    printPaperBill(print::Printer(), gl_spe_cod, b, xmontant, Option2[1]->value(), Rs1->text("trt_mon"), Y);
}

// Prints the selected bills and marks them in one transaction. The checks that can refuse the run,
// and the printer dialog, come before the transaction, so no write lock is held while the user
// answers. Once printing has been tried the form closes, whether it succeeded or not.
void XA_trtedt::Cmdedtval_Click() {
    Frame8->hide();
    if (!Rs1 || Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucune traite séléctionnée"));
        return;
    }
    // A bill is marked printed only when it was: an edition without a form
    // of paper bill prints none and marks none.
    if (!hasPaperBillLayout(gl_spe_cod)) {
        ui::MsgBox(QStringLiteral("Cette édition n'a pas de modèle de traite papier : aucune traite n'est imprimée "
                                  "ni marquée comme éditée."),
                   ui::vbOKOnly + ui::vbExclamation);
        Frame8->show();
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endBillPrint(true);
        ui::MsgBox(QStringLiteral("relancer l'édition"));
        cmdAnnule_Click();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    print::PrintSurface& p = print::Printer();
    // Counts invoices, not groups: a group of two that comes to zero or less adds 2.
    int unprinted = 0;
    // The bills shown are read again under the write lock: a bill printed or
    // rewritten on another workstation since the selection (an invoice printed
    // again with a new amount) is printed as it stands now, or not at all
    // once it was printed there, and never marked over that change.
    QSet<QString> shown;
    // The invoice numbers are noted before requery() replaces the rows, because afterwards nothing
    // else tells which bills the user had on screen.
    for (Rs1->moveFirst(); !Rs1->eof(); Rs1->moveNext()) shown.insert(Rs1->text("trt_fact"));
    bool ok = guarded([&] {
        // Opened before requery(), so the rows read, the amounts printed and the marks written
        // belong to the same transaction. An exception leaves the lambda before commit(), and no
        // mark is committed.
        db::Transaction tx(*Db2);
        Rs1->requery();
        p.setFont(QStringLiteral("Courier New"), 12, true);
        Y = 0;
        const bool grouped = Option2[1]->value();
        auto isShown = [&] { return shown.contains(Rs1->text("trt_fact")); };
        QStringList printed;
        while (!Rs1->eof()) {
            // A bill that entered the selection after the grid was filled was never shown to the
            // user: it is passed over, neither printed nor marked.
            if (!isShown()) {
                Rs1->moveNext();
                continue;
            }
            const QString cde = Rs1->text("trt_cde"), ech = Rs1->text("trt_ech");
            QStringList group;
            vb::Money sum;
            if (grouped) {
                // Position of the last shown row of the group. The loop below has to read one row
                // too far to find the end of the group, so this is the way back.
                int last = Rs1->absolutePosition();
                // Gathers consecutive rows of one customer and due date, so it relies on the query
                // returning them side by side. With 000101 at 100.00 and 000102 at 50.00, sum
                // becomes 150.00 and both numbers go into group; a row not shown between them is
                // crossed without being added.
                while (!Rs1->eof() && Rs1->text("trt_cde") == cde && Rs1->text("trt_ech") == ech) {
                    if (isShown()) {
                        sum += billAmountOf(*Rs1);
                        group << Rs1->text("trt_fact");
                        last = Rs1->absolutePosition();
                    }
                    Rs1->moveNext();
                }
                // Puts the cursor back on a row of this group, as PrintBill reads its details from
                // the current row. Without it they would come from the next customer, or from past
                // the end. Unshown rows after this one are skipped by the main loop.
                Rs1->setAbsolutePosition(last);
            } else {
                sum = billAmountOf(*Rs1);
                group << Rs1->text("trt_fact");
            }
            xmontant = sum;
            // A group of no positive amount has no bill: it stays to be printed.
            if (sum > vb::Money()) {
                PrintBill();
                printed << group;
            } else {
                unprinted += int(group.size());
            }
            // Comes after PrintBill, which needs the row. For a group it steps off the last shown
            // row, so the group is not taken twice.
            Rs1->moveNext();
        }
        // A print the printer or the file did not take marks nothing: the
        // bills stay to be printed.
        if (!p.endDoc()) throw std::runtime_error(p.lastError().toStdString());
        // The bills printed are marked in the same write.
        for (const QString& fact : printed)
            Db2->execute(QStringLiteral("UPDATE strtraite SET trt_edit='O' WHERE trt_fact=? AND trt_lcr='T'"), {fact});
        // Reached once endDoc() has succeeded and the updates have run, so the marks are committed
        // together or not at all.
        tx.commit();
    });
    if (ok && unprinted > 0)
        ui::MsgBox(QString::number(unprinted) +
                   QStringLiteral(" traite(s) de montant nul ou négatif n'ont pas été imprimées : elles restent à éditer."));
    // A failed run is closed with the same endBillPrint(true) as a cancelled printer dialog, then
    // the user is told to start the edition again.
    if (!ok) {
        endBillPrint(true);
        ui::MsgBox(QStringLiteral("relancer l'édition"));
    }
    // Stands outside the guarded block so that the hourglass also goes away after a failure.
    ui::setMousePointer(ui::vbDefault);
    cmdAnnule_Click();
}

void XA_trtedt::cmdAnnule_Click() { ui::forms::unload(this); }
void XA_trtedt::Cmdedtann_Click() { ui::forms::unload(this); }

#include "moc_XA_trtedt.cpp"
