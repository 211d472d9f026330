/*
 * A single-step screen posts the transfer notes dated up to a typed day. Its load only checks that
 * the databases can be opened; the OK button counts the notes, announces the number, posts them
 * and reports what became of them. The screen keeps no list of notes between the count and the
 * posting: both receive just the data folder and the same date.
 */
#include "accounting/VK_trscpt.h"

#include "accounting/notes.h"
#include "accounting/screen_common.h"
#include "finance/bills/screen_common.h"
#include "platform/db/db.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using namespace accounting;
using finance::guarded;

VK_trscpt::VK_trscpt() {
    setObjectName(QStringLiteral("VK_trscpt"));
    setCaption(QStringLiteral("Génération du journal OD suite à Bons de Transfert"));
    using namespace ui::layout;
    const Item items[] = {
        {"Frame1", Frame1, QString(), "", down()},
        {"Label1", Label1, QStringLiteral("TRANSFERT DES BONS DE TRANSFERT EN COMPTABILITE"), "Frame1", cell(0, 0, 1, 3)},
        {"Label2", Label2,
         QStringLiteral("Nous allons transférer les bons de transfert dont la date est inférieure ou égale à "), "Frame1",
         cell(1, 0)},
        {"Mskdat", Mskdat, QString(), "Frame1", cell(1, 1), {}, lostFocus(&VK_trscpt::Mskdat_LostFocus)},
        {"cmdok", cmdok, QStringLiteral("OK"), "Frame1", cell(1, 2), {}, click(&VK_trscpt::cmdok_Click)},
    };
    build(this, items);
}

void VK_trscpt::Form_Load() {
    Frame1->show();
    guarded([&] {
        // The files the posting needs, checked now so that a missing one is
        // reported when the screen opens.
        for (const char* f : {"bontrs.mdb", "compta.mdb", "zendaro.mdb"})
            db::Database::open(shell::dataFile(QString::fromLatin1(f)));
    });
}

void VK_trscpt::cmdok_Click() {
    const std::optional<QString> date = typedDate();
    if (!date) return;
    // Taken once for both the count and the posting, so that they work to the same date whatever
    // the field holds later.
    const QString limit = *date;
    ui::setMousePointer(ui::vbHourglass);
    int count = 0;
    if (!guarded([&] { count = countTransferNotes(gl_chemin, limit); })) return;
    if (count == 0) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("Aucune facture à transférer en compta"));
    } else {
        // The answers to these two messages are not read: the posting follows them in either case.
        ui::MsgBox(QStringLiteral("nous allons transférer %1 Bons").arg(count));
        ui::MsgBox(QStringLiteral("début du transfert"));
        NotesSummary s;
        // The number posted can be lower than the number announced, as another workstation may
        // have passed some notes since the count.
        const bool ok = guarded([&] { s = postTransferNotes(gl_chemin, limit); });
        ui::setMousePointer(ui::vbDefault);
        if (ok) {
            QString text = QStringLiteral("fin du transfert\n\n%1 bon(s) passé(s) en compta").arg(s.posted);
            // Each further line appears only for a count above zero: 3 posted, 0 marked only and 1
            // skipped give the line for the 3 and the one for the skipped note.
            if (s.markedOnly) text += QStringLiteral("\n%1 bon(s) sans ligne à passer, pointé(s)").arg(s.markedOnly);
            if (s.withoutLines) text += QStringLiteral("\n%1 bon(s) sans ligne, laissé(s) en attente").arg(s.withoutLines);
            if (s.skipped) text += QStringLiteral("\n%1 bon(s) déjà passé(s) depuis un autre poste").arg(s.skipped);
            ui::MsgBox(text);
        }
    }
    Frame1->hide();
    ui::setMousePointer(ui::vbDefault);
    ui::forms::unload(this);
}

#include "moc_VK_trscpt.cpp"
