/*
 * The screen lists the invoices up to a typed date, posts them through one InvoiceTransfer made at
 * load, and closes with a summary. The date step fills selected_, which validation hands to the
 * transfer together with the marks for the chosen option. A separate button rebuilds the Ciel file
 * from the entries already in journal 02; it needs neither the date, the list nor the transfer
 * object. Validation and abandon both leave through finish.
 */
#include "accounting/XA_trsfac.h"

#include "accounting/export.h"
#include "accounting/prints.h"
#include "accounting/screen_common.h"
#include "finance/bills/screen_common.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace accounting;
using finance::guarded;

namespace {

// The one test behind the Ciel button, the totals frame and the clearing of entries at validation,
// so that the three go together in an edition.
bool exportsToCiel() { return shell::edition().accounting.cielExport; }

} // namespace

XA_trsfac::XA_trsfac() {
    setObjectName(QStringLiteral("XA_trsfac"));
    setCaption(QStringLiteral("Transfert "));
    using namespace ui::layout;
    const Item items[] = {
        {"Label1", Label1, QStringLiteral("TRANSFERT DE LA FACTURATION EN COMPTABILITE"), "", down()},
        {"Frame1", Frame1, QString(), "", down()},
        {"Label2", Label2, QStringLiteral("Nous allons transférer les factures dont la date est inférieure ou égale à "),
         "Frame1", across()},
        {"Mskdat", Mskdat, QString(), "Frame1", across(), {}, lostFocus(&XA_trsfac::Mskdat_LostFocus)},
        {"cmdok", cmdok, QStringLiteral("&OK"), "Frame1", across(), {}, click(&XA_trsfac::cmdok_Click)},
        {"Frame2", Frame2, QStringLiteral("Choix du transfert"), "", down()},
        {"Option1(0)", Option1[0], QStringLiteral("Telmor France"), "Frame2", across()},
        {"Option1(1)", Option1[1], QStringLiteral("Autres"), "Frame2", across()},
        {"DBGrid1", DBGrid1, QString(), "", down(1)},
        {"buttons", panel(), QString(), "", down()},
        {"cmdValide", cmdValide, QStringLiteral("&Valider"), "buttons", across(), {}, click(&XA_trsfac::cmdValide_Click)},
        {"Cmdabandon", Cmdabandon, QStringLiteral("&Abandon"), "buttons", across(), {}, click(&XA_trsfac::Cmdabandon_Click)},
        {"", stretch(), QString(), "buttons", across()},
        {"Frame3", Frame3, QStringLiteral("TOTAUX DU TRANSFERT :"), "", down()},
        {"Label3", Label3, QString(), "Frame3", down()},
        {"Label4", Label4, QString(), "Frame3", down()},
        {"Cmdciel", Cmdciel, QStringLiteral("&Refaire fichier Ciel à partir du dernier transfert existant"), "", down(), {}, click(&XA_trsfac::Cmdciel_Click)},
    };
    build(this, items);
    // The handlers read Option1[0] alone, so this default makes it false. Where the load hides
    // Frame2, the user has no choice to make and this default is what counts.
    Option1[1]->setChecked(true);
    resize(int(11000 / ui::twipsPerPixelX()), int(7500 / ui::twipsPerPixelY()));

}

// Freeing the object that transfer_ holds needs its full type, which is known here through the
// includes.
XA_trsfac::~XA_trsfac() = default;

void XA_trsfac::Form_Load() {
    Frame2->setVisible(shell::edition().accounting.sisterFirm);
    showDateStep();
    Frame3->setVisible(exportsToCiel());
    Cmdciel->setVisible(exportsToCiel());
    guarded([&] {
        // If the construction fails, transfer_ stays null and both OK and Valider return at once.
        // The Ciel button still works, as it opens compta.mdb itself.
        transfer_ = std::make_unique<InvoiceTransfer>(gl_chemin, PostingContext{gl_spe_cod, gl_spe_mon, kWaitingAccount});
    });
}

void XA_trsfac::cmdok_Click() {
    const std::optional<QString> date = typedDate();
    if (!date || !transfer_) return;
    datfac = *date;
    ui::setMousePointer(ui::vbHourglass);
    guarded([&] {
        // The list comes from the transfer's own sales database, narrowed by the firm's code, the
        // option and the date.
        selected_ = showInvoiceList(this, DBGrid1, model_, transfer_->sales(),
                                    invoiceSelection(gl_spe_cod, Option1[0]->value(), datfac));
    });
    ui::setMousePointer(ui::vbDefault);
    if (selected_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Aucune facture à transférer en compta"));
        return;
    }
    showListStep();
}

void XA_trsfac::cmdValide_Click() {
    if (!transfer_ || selected_.isEmpty()) return;
    ui::setMousePointer(ui::vbHourglass);
    RunSummary summary;
    const bool ok = guarded([&] {
        if (exportsToCiel()) transfer_->clearEntriesAtFirstPosting();
        // The marks are worked out from the option as it stands now, while the list was read with
        // its value at the date step. Both readings must give the same choice for the marks to
        // suit the invoices.
        summary = transfer_->run(selected_, selectionMarks(gl_spe_cod, Option1[0]->value()));
    });
    ui::setMousePointer(ui::vbDefault);
    if (!ok) {
        // Reported by the error report. Invoices posted before the error keep
        // their pieces and marks; the one being posted was rolled back whole
        // and is offered again at the next transfer.
        selected_.clear();
        ui::forms::unload(this);
        return;
    }
    // Must come before finish, which unloads the screen that is passed here.
    printUnbalanced(this, summary.unbalancedPieces);
    finish(summary.summaryText());
}

// Ends the screen for validation and abandon alike. An empty summary, as abandon gives, leaves the
// first sentence alone, without the blank line.
void XA_trsfac::finish(const QString& summary) {
    QString text = QStringLiteral("Transfert terminé");
    if (!summary.isEmpty()) text += QStringLiteral("\n\n") + summary;
    ui::MsgBox(text);
    ui::forms::unload(this);
}

void XA_trsfac::Cmdabandon_Click() { finish(QString()); }

void XA_trsfac::Cmdciel_Click() {
    // Declared outside the guarded blocks because the count, the journal and the export share this
    // one connection.
    db::DatabasePtr compta;
    int count = 0;
    if (!guarded([&] {
            compta = db::Database::open(shell::dataFile(QStringLiteral("compta.mdb")));
            // Uses the same journal filter as the print below, so a count of zero stops here
            // before an empty journal is offered.
            count = compta->scalar(QStringLiteral("select count(*) from strecrit where mvt_num='02'")).toInt();
        }))
        return;
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Aucune ecriture"));
        return;
    }
    // The answer decides on the print alone. The export below follows a "no", and also a print
    // that was cancelled or failed.
    if (ui::MsgBox(QStringLiteral("Voulez-vous éditer le journal à transférer ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes) {
        ui::setMousePointer(ui::vbHourglass);
        guarded([&] {
            // Sorted on the first six characters of tri_mvt, then by piece: a value such as
            // 20250115 would count as 202501, so rows that share those six are kept together by
            // piece whatever the rest says.
            db::Cursor c(compta, QStringLiteral("select mvt_pie, dte_mvt, mvt_lib, mvt_cpt, mvt_mon, mvt_cod from strecrit "
                                                "where mvt_num='02' order by left(tri_mvt,6),mvt_pie,mvt_mvt"));
            printTransferJournal(
                print::Printer(), gl_spe_nom,
                [&](JournalEntry& e) {
                    // Gives one row per call and false at the end. The column numbers follow the
                    // order of the select above, so a change to one must be made in the other.
                    if (!c.next()) return false;
                    e.piece = c.number(0);
                    e.date = c.text(1);
                    e.label = c.text(2);
                    e.account = c.text(3);
                    e.amount = vb::Money::fromVariant(c.value(4));
                    e.side = c.text(5);
                    return true;
                },
                [this] { return ShowPrinterDialog(this) != cdlCancel; });
        });
        ui::setMousePointer(ui::vbDefault);
    }
    ui::setMousePointer(ui::vbHourglass);
    ExportResult r;
    const bool ok = guarded([&] { r = writeExport(*compta, shell::dataFile(QStringLiteral("ximport.TXT"))); });
    ui::setMousePointer(ui::vbDefault);
    if (!ok) return;
    // An export can end without an error and still not be written. Its own message then says so,
    // and the screen stays open for another try.
    if (r.outcome != ExportResult::Written) {
        ui::MsgBox(r.message, ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // The totals are shown before the message, since the screen is unloaded right after it.
    Frame3->show();
    Label3->setCaption(QStringLiteral("DEBIT  : ") + vb::Format(r.debit.toDouble(), QStringLiteral("### ### ##0.00")));
    Label4->setCaption(QStringLiteral("CREDIT : ") + vb::Format(r.credit.toDouble(), QStringLiteral("### ### ##0.00")));
    ui::MsgBox(r.message);
    ui::forms::unload(this);
}

#include "moc_XA_trsfac.cpp"
