// The stock movement exchange screen of the multi-depot edition.
#include "exchange/VK_extractstk.h"

#include "exchange/sites.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using namespace exchange::sites;

VK_extractstk::VK_extractstk() {
    using namespace ui::layout;
    setObjectName(QStringLiteral("VK_extractstk"));
    setCaption(QStringLiteral("Extraction/intégration des mouvements de stocks"));
    // clang-format off
    const Item items[] = {
        // name        member     caption  in  place
        {"Label1",     Label1,    "",      "", down()},
        {"Progress1",  Progress1, "",      "", down()},
        {"",           stretch(), "",      "", down()},
    };
    // clang-format on
    build(this, items);
    // A range of 0 to 0 would make QProgressBar show its moving busy bar, so the bar starts empty
    // on a range of one.
    Progress1->setRange(0, 1);
    Progress1->setValue(0);
    keepWindowMargin(this);
    resize(560, 140);
}

// Reads the site once into site_, which the captions use from then on. An unusable folder leaves
// the reason on the label and pending_ false, so that showing the window starts nothing.
void VK_extractstk::Form_Load() {
    site_ = gl_typ_doc;
    setCaption(QStringLiteral("Extraction/intégration des mouvements de stocks - EXTRACTION ") + site_);
    const SiteFolder f = readSiteFolder(gl_chemin_app, site_, gl_chemin);
    chemin_ext = f.folder;
    if (!f.usable()) {
        Label1->setCaption(f.error);
        ui::MsgBox(f.error, ui::vbExclamation);
        return;
    }
    Label1->setCaption(QStringLiteral("Site ") + site_ + QStringLiteral(" : ") + chemin_ext);
    pending_ = true;
}

// A window may be shown several times. pending_ is cleared before the run is queued, so one load
// gives one exchange at most.
void VK_extractstk::showEvent(QShowEvent* e) {
    ui::Form::showEvent(e);
    if (!pending_) return;
    pending_ = false;
    // After the window is drawn, so that the user sees the progress.
    QPointer<VK_extractstk> self(this);
    // A zero delay queues the run behind the events already waiting. The window may be gone by the
    // time it starts, hence the guarded pointer.
    QTimer::singleShot(0, this, [self] {
        if (self) self->RunExchange();
    });
}

// Transfers first, then posts: the second step reads what the first has put in the data folder, so
// their order matters. The closing messages come only after both steps have finished.
void VK_extractstk::RunExchange() {
    if (chemin_ext.isEmpty()) return;
    ui::MsgBox(chemin_ext);
    const QString folder = chemin_ext;
    MovementPosting posting;
    int received = 0;
    const bool ok = steps_.run([&] {
        ui::setMousePointer(ui::vbHourglass);
        Label1->setCaption(QStringLiteral("Réception des mouvements du site ") + site_);
        // Lets the label repaint while this thread is busy, but keeps clicks and keys waiting so
        // that the user can't act on the form in mid-run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        steps_.begin(QStringLiteral("la réception des mouvements du site"));
        received = transferSiteMovements(gl_chemin, folder);
        steps_.end();
        Label1->setCaption(QStringLiteral("Mise à jour des stocks"));
        steps_.begin(QStringLiteral("la mise à jour des stocks"));
        posting = postTransferredMovements(gl_chemin, [this](int done, int total) {
            // With nothing to post, total is 0 and the maximum becomes 1, which again avoids the
            // busy bar.
            Progress1->setRange(0, std::max(total, 1));
            Progress1->setValue(done);
            // The screen is refreshed at 0, 50, 100 and so on, not at each movement.
            if (done % 50 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        steps_.end();
        ui::setMousePointer(ui::vbDefault);
    });
    if (!ok) {
        Label1->setCaption(QStringLiteral("Le traitement s'est arrêté : rien n'a été modifié pour l'étape en cours."));
        return;
    }
    // The two counts come from separate steps and may differ, for instance when received movements
    // name articles head office doesn't have.
    Label1->setCaption(QStringLiteral("%1 mouvement(s) reçu(s), %2 mouvement(s) intégré(s)").arg(received).arg(posting.posted));
    ui::MsgBox(QStringLiteral("Si vous aviez des écritures d'inventaire, vous devez faire un recalcul du stock"));
    if (posting.unknownArticles > 0)
        ui::MsgBox(QStringLiteral("%1 mouvement(s) portent sur des articles absents du siège : ils seront intégrés quand "
                                  "l'article existera.")
                       .arg(posting.unknownArticles),
                   ui::vbExclamation);
    ui::MsgBox(QStringLiteral("Traitement terminé"));
}
