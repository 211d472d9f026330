/*
 * Two screens chained together carry the invoices dated up to a typed day into the accounts. The
 * first goes from a date step to a list step, and the list it reads, kept in selected_, is what
 * validation copies to the work file. It then unloads and has the second screen shown, whose load
 * does the posting and displays the result. Database work runs inside guarded; where a handler
 * tests its result, false ends the handler there.
 */
#include "accounting/GV_trsfac.h"

#include "accounting/gvposting.h"
#include "accounting/screen_common.h"
#include "data/document_jobs.h"
#include "finance/bills/screen_common.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace accounting;
using finance::guarded;

GV_trsfac::GV_trsfac() {
    setObjectName(QStringLiteral("GV_trsfac"));
    setCaption(QStringLiteral("Transfert ETS GARVELINE "));
    using namespace ui::layout;
    // The fourth value of a row names its container, "Frame1" or "buttons", and an empty one
    // stands for the form itself. A container's row comes before the rows placed in it.
    const Item items[] = {
        {"Frame1", Frame1, QString(), "", down()},
        {"Label1", Label1, QStringLiteral("TRANSFERT DE LA FACTURATION EN COMPTABILITE"), "Frame1", cell(0, 0, 1, 3)},
        {"Label2", Label2, QStringLiteral("Nous allons transférer les factures dont la date est inférieure ou égale à "),
         "Frame1", cell(1, 0)},
        {"Mskdat", Mskdat, QString(), "Frame1", cell(1, 1), {}, lostFocus(&GV_trsfac::Mskdat_LostFocus)},
        {"cmdok", cmdok, QStringLiteral("OK"), "Frame1", cell(1, 2), {}, click(&GV_trsfac::cmdok_Click)},
        {"DBGrid1", DBGrid1, QString(), "", down(1)},
        {"buttons", panel(), QString(), "", down()},
        {"cmdValide", cmdValide, QStringLiteral("Valider"), "buttons", across(), {}, click(&GV_trsfac::cmdValide_Click)},
        {"Cmdabandon", Cmdabandon, QStringLiteral("Abandon"), "buttons", across(), {}, click(&GV_trsfac::Cmdabandon_Click)},
        {"", stretch(), QString(), "buttons", across()},
    };
    build(this, items);
    // Sizes are given in twips and cut to whole pixels: at 15 twips per pixel, 11000 by 7000
    // becomes 733 by 466.
    resize(int(11000 / ui::twipsPerPixelX()), int(7000 / ui::twipsPerPixelY()));
}

void GV_trsfac::Form_Load() {
    // Opening the screen changes nothing: the work copy is emptied only when
    // the user validates.
    showDateStep();
    // If the opening fails, Db1 stays null, and both OK and Valider return at once on that test.
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void GV_trsfac::cmdok_Click() {
    const std::optional<QString> date = typedDate();
    if (!date || !Db1) return;
    const QString datfac = *date;
    ui::setMousePointer(ui::vbHourglass);
    // Stays false when no invoice is found, since the lines are then not looked up. The empty list
    // is therefore tested first below, and gets its own message.
    bool lines = false;
    const bool ok = guarded([&] {
        const Selection s = gvInvoiceSelection(datfac);
        selected_ = showInvoiceList(this, DBGrid1, model_, Db1, s);
        gl_req_trs = s.sql;
        // The posting selection's lines: those of the documents the run posts.
        if (!selected_.isEmpty()) lines = data::beverageInvoicesToPostHaveLines(*Db1, datfac);
    });
    // Put back before the result is tested, so that an error does not leave the hourglass on.
    ui::setMousePointer(ui::vbDefault);
    if (!ok) return;
    if (selected_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Aucune facture à transférer en compta"));
        return;
    }
    if (!lines) {
        ui::MsgBox(QStringLiteral("Aucune ligne facture à transférer en compta"));
        return;
    }
    showListStep();
}

void GV_trsfac::cmdValide_Click() {
    if (!Db1 || selected_.isEmpty()) return;
    ui::setMousePointer(ui::vbHourglass);
    int copied = 0;
    const bool ok = guarded([&] {
        db::DatabasePtr work = openTransferWorkFile();
        copied = copyToWorkFile(*Db1, *work, selected_);
    });
    ui::setMousePointer(ui::vbDefault);
    if (!ok) return;   // the sales file is untouched; the next validation starts the copy again
    // After the unload only the local count is used, none of the screen's members. Keep it so if
    // anything is added below.
    ui::forms::unload(this);
    ui::MsgBox(QStringLiteral("Recopies des factures à transférer : %1 facture(s)\n\nNous allons procéder au transfert en compta")
                   .arg(copied));
    ui::forms::show(QStringLiteral("GV_trsfac0"));
}

void GV_trsfac::Cmdabandon_Click() {
    ui::MsgBox(QStringLiteral("Transfert abandonné"));
    ui::forms::unload(this);
}

GV_trsfac0::GV_trsfac0() {
    setObjectName(QStringLiteral("GV_trsfac0"));
    setCaption(QStringLiteral("Transfert Factures Garveline TERMINE"));
    using namespace ui::layout;
    const Item items[] = {
        {"Label1", Label1, QString(), "", down()},
    };
    build(this, items);
    resize(int(6000 / ui::twipsPerPixelX()), int(2000 / ui::twipsPerPixelY()));
}

// Showing this screen is what starts the posting: there is no button to confirm, so each load is a
// new run.
void GV_trsfac0::Form_Load() {
    ui::setMousePointer(ui::vbHourglass);
    GvRunResult r;
    const bool ok = guarded([&] {
        // A missing file and a blank first line are treated alike: both raise the error before the
        // transfer object exists, so nothing is posted without a destination folder.
        const std::optional<QString> folder = os::readFirstLine(gl_chemin_app + QStringLiteral("/CHEMINGV.ZC"));
        if (!folder || folder->trimmed().isEmpty())
            db::raise(db::errFileNotFound,
                      QStringLiteral("Le fichier CHEMINGV.ZC qui donne le dossier de la comptabilité est introuvable."));
        GvTransfer t(gl_chemin, folder->trimmed(), gl_spe_mon);
        ui::MsgBox(QStringLiteral("transfert de TRICPT en COMPTA"));
        r = t.run();
    });
    ui::setMousePointer(ui::vbDefault);
    if (!ok) return;
    printUnbalanced(this, r.unbalancedPieces);
    QString text = r.summaryText();
    // Invoices without lines are mentioned only when there are some: with 2 of them the text gains
    // "2 facture(s) sans ligne pointée(s)", with 0 nothing is added.
    if (r.withoutLines) text += QStringLiteral("\n%1 facture(s) sans ligne pointée(s)").arg(r.withoutLines);
    Label1->setCaption(text);
    ui::MsgBox(QStringLiteral("Traitement terminé\n\n") + text);
}

#include "moc_GV_trsfac.cpp"
