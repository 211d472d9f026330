// Stock recalculation screen: the date range and the run of the
// recalculation (with its progress window), and the inventory generation.
#include "stock/XA_stkcal.h"
#include "shell/guarded.h"

#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/movements.h"
#include "stock/stock_grids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QStyle>

using namespace stock;

namespace stock {

// Drives two jobs from one screen, recalculating stock over a date range or generating inventory
// movements, for either the articles or the depots. A profile chosen at construction supplies the
// texts and the depots flag, which the handlers test to pick the matching routine. Form_Load shows
// the frame of the job named by gl_mode and opens the files the recalculation needs. Leaving a
// date box stores its checked value in a field, and the buttons work from these fields, not from
// the boxes. A finished run unloads the screen, while a refused, interrupted or failed
// recalculation leaves it open.
const StkcalProfile& articleStkcalProfile() {
    static const StkcalProfile p{"XA_stkcal",
                                 QStringLiteral("Recalcul des quantités en stock/article à partir :"),
                                 {QStringLiteral("- des entrées de stocks manuelles"),
                                  QStringLiteral("- des sorties de stocks manuelles"),
                                  QStringLiteral("- des lignes facturées"),
                                  QStringLiteral("- des lignes livrées non facturées"),
                                  QStringLiteral("- des encours de commandes clients"),
                                  QStringLiteral("- des encours de commandes fournisseurs"),
                                  QStringLiteral("- des encours en fabrication")},
                                 false};
    return p;
}

// Lists transfer notes in place of the order and production sources, and sets the flag that sends
// each job to its depot routine.
const StkcalProfile& depotStkcalProfile() {
    static const StkcalProfile p{"VK_stkcal",
                                 QStringLiteral("Recalcul des quantités en stock/dépôt à partir :"),
                                 {QStringLiteral("- des entrées de stocks manuelles"),
                                  QStringLiteral("- des sorties de stocks manuelles"),
                                  QStringLiteral("- des lignes facturées"),
                                  QStringLiteral("- des lignes livrées non facturées"),
                                  QStringLiteral("- des lignes des bons de transfert")},
                                 true};
    return p;
}

} // namespace stock

// The profile is held by reference and must outlive the screen; the two profile functions return
// static objects, which do.
XA_stkcal::XA_stkcal(const StkcalProfile& profile) : profile_(profile) {
    setObjectName(QString::fromLatin1(profile.name));
    setCaption(QStringLiteral("Recalcul stock"));
    using namespace ui::layout;
    std::vector<Item> items = {
        {"Frame1", Frame1, "", "", twips(120, 120, 7200, 4300)},
        {"Label1", label(), profile.recalcCaption, "Frame1", twips(240, 240, 6000, 285)},
    };
    // One line per source, 260 twips apart. The seventh starts at 540 + 260 * 6 = 2100 and ends at
    // 2355, above the date row at 2520; an eighth would end at 2615 and run into it.
    for (int i = 0; i < profile.sources.size(); ++i)
        items.push_back({"", label(), profile.sources[i], "Frame1", twips(480, 540 + 260 * i, 4500, 255)});
    // cmdcalcul and Cmdcalpl share one rectangle, as do Frame1 and Frame2. This works only because
    // Form_Load leaves at most one of each pair visible.
    const Item rest[] = {
        {"Label5", label(), "depuis le : ", "Frame1", twips(480, 2580, 1300, 285)},
        {"Mskdeb", Mskdeb, "", "Frame1", twips(1800, 2520, 1500, 345), {}, lostFocus(&XA_stkcal::Mskdeb_LostFocus)},
        {"Label6", label(), "jusqu'au : ", "Frame1", twips(480, 3060, 1300, 285)},
        {"Mskfin", Mskfin, "", "Frame1", twips(1800, 3000, 1500, 345), {}, lostFocus(&XA_stkcal::Mskfin_LostFocus)},
        {"cmdcalcul", cmdcalcul, "", "Frame1", twips(5400, 2520, 1200, 825), {}, click(&XA_stkcal::cmdcalcul_Click)},
        {"Cmdcalpl", Cmdcalpl, "", "Frame1", twips(5400, 2520, 1200, 825), {}, click(&XA_stkcal::Cmdcalpl_Click)},
        {"Frame2", Frame2, "", "", twips(120, 120, 7200, 4300)},
        {"Label8", label(), "Nous allons générer les écritures d'inventaire en automatique à partir des fiches Articles",
         "Frame2", twips(240, 360, 6700, 600)},
        {"Label9", label(), "date inventaire", "Frame2", twips(480, 1500, 1500, 285)},
        {"mskdatinv", mskdatinv, "", "Frame2", twips(2100, 1440, 1500, 345), {}, lostFocus(&XA_stkcal::mskdatinv_LostFocus)},
        {"cmdval", cmdval, "", "Frame2", twips(5400, 1260, 1200, 825), {}, click(&XA_stkcal::cmdval_Click)},
    };
    items.insert(items.end(), std::begin(rest), std::end(rest));
    build(this, items);
    // The layout is in twips but resize wants pixels: at 15 twips per pixel, 7500 by 4700 becomes
    // 500 by 313, the fraction being dropped.
    resize(int(7500 / ui::twipsPerPixelX()), int(4700 / ui::twipsPerPixelY()));
    for (QLabel* l : findChildren<QLabel*>()) l->setWordWrap(true);
    // Picture buttons: an icon and a tip in place of a caption.
    const QIcon run = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (ui::CommandButton* b : {cmdcalcul, Cmdcalpl, cmdval}) {
        b->setIcon(run);
        b->setIconSize(QSize(32, 32));
    }
    cmdcalcul->setToolTip(QStringLiteral("Lancer le recalcul"));
    Cmdcalpl->setToolTip(QStringLiteral("Lancer le recalcul"));
    cmdval->setToolTip(QStringLiteral("Générer l'inventaire"));

}

XA_stkcal::~XA_stkcal() = default;

void XA_stkcal::Form_Load() {
    Frame1->setVisible(gl_mode == QLatin1String("C"));
    Frame2->setVisible(gl_mode == QLatin1String("I"));
    // The depot profile keeps cmdcalcul even in a beverage edition.
    const bool beverage = !profile_.depots && shell::edition().stock.beverage;
    Cmdcalpl->setVisible(beverage);
    cmdcalcul->setVisible(!beverage);
    // The files opened below serve the recalculation alone, so inventory mode stops here.
    if (gl_mode != QLatin1String("C")) return;
    if (profile_.depots) shell::guarded([] { openDepotRecalcFiles(gl_chemin); });
    else shell::guarded([] { openRecalcFiles(gl_chemin, gl_spe_cod); });
}

// Turns a box into a sortable date. An empty box is no error: it gives "00000000" without a
// message, and recalculate later treats that as a missing date. Text that is not a ten-character
// date gives the same value but also shows the refusal and sets refused, so the caller can tell
// the two cases apart.
QString XA_stkcal::dateOf(ui::MaskedDate* box, const QString& refusal, bool& refused) {
    refused = false;
    if (box->isEmpty()) return QStringLiteral("00000000");
    // The length test comes on top of IsDate so that short forms such as "1/2/2024", eight
    // characters, are turned down. "05/03/2024" becomes "20240305".
    if (box->Text().size() == 10 && vb::IsDate(box->Text())) return sortableOf(box->Text());
    ui::MsgBox(refusal);
    refused = true;
    return QStringLiteral("00000000");
}

void XA_stkcal::Mskdeb_LostFocus() {
    if (refocusing()) return;
    bool refused = false;
    // A refused entry overwrites the earlier start with "00000000", so a run cannot go ahead on a
    // date the box no longer shows.
    xdate = dateOf(Mskdeb, QStringLiteral("date début non valide"), refused);
    if (refused) keepFocus(Mskdeb);
}

void XA_stkcal::Mskfin_LostFocus() {
    if (refocusing()) return;
    bool refused = false;
    xdatef = dateOf(Mskfin, QStringLiteral("date fin non valide"), refused);
    if (refused) keepFocus(Mskfin);
}

void XA_stkcal::cmdcalcul_Click() { recalculate(); }
void XA_stkcal::Cmdcalpl_Click() { recalculate(); }

// Both buttons run the recalculation of the edition (recalc.h): read
// everything, then every article in one transaction, with a progress window
// whose "Annuler" stops the run before anything is written.
void XA_stkcal::recalculate() {
    // Must come before the order test: an unset start, "00000000", compares below any real end
    // date and would pass it. Once both dates are set, plain text comparison is enough because the
    // year comes first, then month and day.
    if (xdate == QLatin1String("00000000") || xdatef == QLatin1String("00000000")) {
        ui::MsgBox(QStringLiteral("saisir une date"));
        return;
    }
    // Such a range selects nothing: every article would be left at zero.
    if (xdate > xdatef) {
        ui::MsgBox(QStringLiteral("La date de début est après la date de fin : aucun stock n'a été recalculé."),
                   ui::vbOKOnly + ui::vbExclamation);
        Mskdeb->setFocus();
        return;
    }
    // Minimum and maximum both 0 make a busy indicator, shown until the first call of step that
    // knows the total.
    QProgressDialog progress(QStringLiteral("Lecture des mouvements et des factures..."), QStringLiteral("Annuler"), 0,
                             0, this);
    progress.setWindowTitle(QStringLiteral("Recalcul stock"));
    // step processes events during the run; the modal window keeps those events from reaching this
    // screen's buttons and starting a second run.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    // Otherwise the dialog would reset and hide itself on reaching the maximum; here it stays
    // until the explicit close on each path.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    QElapsedTimer shown;
    shown.start();
    // Called back by the recalculation with its position; returning false asks it to stop. A total
    // of 0 means that there is nothing to measure yet, so only pending events are handled.
    const RecalcProgress step = [&](int done, int total, const QString& article) {
        if (!stopAtArticle.isEmpty() && article == stopAtArticle) progress.cancel();
        // The first and last articles are always drawn, the others only when over 100 ms have
        // passed. At 1 ms an article, 10000 articles cost about a hundred redraws. A click on
        // "Annuler" is likewise noticed at the next redraw, not at the next article.
        if (total > 0 && (done == 0 || done == total || shown.elapsed() > 100)) {
            progress.setMaximum(total);
            progress.setValue(done);
            if (!article.isEmpty()) progress.setLabelText(QStringLiteral("Article en cours : ") + article);
            shown.restart();
            QApplication::processEvents();
        } else if (total == 0) {
            QApplication::processEvents();
        }
        return !progress.wasCanceled();
    };
    if (profile_.depots) {
        bool completed = false;
        try {
            completed = runDepotRecalculation(step);
        } catch (const std::exception& e) {
            // Closed before the error is shown, so the modal progress window does not stay in
            // front of the message.
            progress.close();
            ShowDataAccessError(e);
            return;
        }
        progress.close();
        // The outcome is taken from completed, not from the dialog's cancelled state, so a cancel
        // that came too late to stop the run is not reported as an interruption.
        if (!completed) {
            ui::MsgBox(QStringLiteral("Recalcul interrompu : aucun stock n'a été modifié."));
            return;
        }
        ui::MsgBox(QStringLiteral("Mise a jour des stocks terminé"));
        ui::forms::unload(this);
        return;
    }
    RecalcResult r;
    try {
        r = recalculateStock(gl_chemin, gl_spe_cod, xdate, xdatef, step);
    } catch (const std::exception& e) {
        progress.close();
        ShowDataAccessError(e);
        return;
    }
    progress.close();
    // Leaves the screen open with its dates kept, so the run can be started again.
    if (!r.completed) {
        ui::MsgBox(QStringLiteral("Recalcul interrompu : aucun article n'a été modifié."));
        return;
    }
    // Only this way reports line counts, and a count of zero shows no message.
    if (recalcWayOf(gl_spe_cod) == RecalcWay::Beverage) {
        if (r.invoiceLines > 0) ui::MsgBox(QString::number(r.invoiceLines) + QStringLiteral("lignes facture"));
        if (r.archivedLines > 0) ui::MsgBox(QString::number(r.archivedLines) + QStringLiteral("lignes facturees histo"));
        ui::MsgBox(QStringLiteral("Recalcul terminé"));
    } else {
        ui::MsgBox(QStringLiteral("Mise a jour article terminé"));
    }
    ui::forms::unload(this);
}

// Runs on the dates already checked by recalculate and returns only the completed flag.
bool XA_stkcal::runDepotRecalculation(const RecalcProgress& step) {
    ui::setMousePointer(ui::vbHourglass);
    const DepotRecalcResult r = recalculateDepotStock(gl_chemin, xdate, xdatef, step);
    ui::setMousePointer(ui::vbDefault);
    return r.completed;
}

void XA_stkcal::mskdatinv_LostFocus() {
    if (refocusing() || mskdatinv->isEmpty()) return;
    if (mskdatinv->Text().size() == 10 && vb::IsDate(mskdatinv->Text())) {
        // Kept as typed, not in sortable form, because the same text goes into the questions and
        // to the generation routines.
        datinv = mskdatinv->Text();
        return;
    }
    ui::MsgBox(QStringLiteral("date non valide"));
    keepFocus(mskdatinv);
}

void XA_stkcal::cmdval_Click() {
    ui::setMousePointer(ui::vbDefault);
    shell::guarded([this] {
        // Comes before the question, so the user is never asked to confirm a generation that would
        // be turned down.
        if (generationRefused()) return;
        QString question = QStringLiteral("Voulez-vous générer des écritures d'inventaire au ") + datinv +
                           QStringLiteral(" ? ");
        // Only the article profile can reach this point with movements already at the date, and
        // there they are replaced; generationRefused has stopped the depot profile by then.
        if (!profile_.depots && generatedMovementsAt(gl_chemin, datinv) > 0)
            question = QStringLiteral("Des écritures d'inventaire ont déjà été générées au ") + datinv +
                       QStringLiteral(" : elles seront remplacées.\n") + question;
        // Any answer but yes writes nothing, yet still closes the screen.
        if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
            ui::MsgBox(QStringLiteral("Traitement terminé"));
            ui::forms::unload(this);
            return;
        }
        // Set only after the answer, so the question appears under the normal pointer.
        ui::setMousePointer(ui::vbHourglass);
        if (profile_.depots) generateDepotInventory(gl_chemin, datinv);
        else generateInventory(gl_chemin, gl_spe_cod, datinv);
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("génération inventaire terminée"));
        ui::MsgBox(QStringLiteral("Vous devez faire un reclacul du stock à partir de ce nouvel inventaire"));
        ui::forms::unload(this);
    });
}

// The generation needs rows to count from and a date: without one the
// movements would carry no date and no range would ever select them. The
// stock per depot is counted once at a date: a second generation at the same
// date would count it twice.
bool XA_stkcal::generationRefused() {
    // Counts the rows the profile will generate from, depot rows or articles; with none, the date
    // is not even looked at.
    if ((profile_.depots ? depotRowCount(gl_chemin) : articleCount(gl_chemin)) == 0) {
        ui::MsgBox(QStringLiteral("Aucun article"));
        return true;
    }
    if (datinv.isEmpty()) {
        ui::MsgBox(QStringLiteral("saisir une date"));
        return true;
    }
    // For articles the same finding is no refusal: it only adds the replacement warning to the
    // question in cmdval_Click.
    if (profile_.depots && generatedMovementsAt(gl_chemin, datinv) > 0) {
        ui::MsgBox(QStringLiteral("Les écritures d'inventaire au ") + datinv +
                   QStringLiteral(" ont déjà été générées : elles ne sont pas générées une seconde fois."));
        return true;
    }
    return false;
}

#include "moc_XA_stkcal.cpp"
