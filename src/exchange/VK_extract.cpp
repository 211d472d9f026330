// The site exchange screen of the multi-depot edition.
#include "exchange/VK_extract.h"

#include "exchange/sites.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/guarded.h"

#include <QApplication>
#include <vector>

using namespace exchange::sites;

namespace {

// A place in twips as the screen was laid out, at 15 twips a pixel on every
// display: the window keeps one size.
ui::layout::Place at(int left, int top, int width, int height) {
    // The division is whole-number, so a value that is not a multiple of 15 loses its remainder.
    // Frame1's 120, 120, 4695, 2535 comes out as 8, 8, 313, 169 pixels.
    return ui::layout::pixels(left / 15, top / 15, width / 15, height / 15);
}

// Each row gives its boxes twice: by layout name and by index into the box array. The two must
// agree, so "Check1_9" goes with 9; a mismatch would put one box under another's name and let the
// run tick the wrong line.
struct Row {
    const char* label;
    const char* caption;
    const char* busyBox;
    const char* doneBox;
    int busy, done;
};
// Rows of the two progress panels, top to bottom.
constexpr Row kExtractRows[] = {{"Label2", "Extraction des Clients/Articles", "Check1_0", "Check1_1", 0, 1},
                                {"Label3", "Extraction des Bons de Transferts", "Check1_2", "Check1_3", 2, 3},
                                {"Label4", "Extraction des Bons de Livraison", "Check1_4", "Check1_5", 4, 5},
                                {"Label5", "Extraction des Factures", "Check1_6", "Check1_7", 6, 7},
                                {"Label12", "Extraction des Prospects", "Check1_9", "Check1_10", 9, 10}};
// Rows are drawn in table order, not in index order: the prospects' boxes 10 and 11 stand above
// the articles' boxes 8 and 9. Code that ticks a box must therefore use the index from the table,
// never the row's position.
constexpr Row kIntegrateRows[] = {{"Label11", "Mise à jour des Clients", "Check2_0", "Check2_1", 0, 1},
                                  {"Label10", "Mise à jour des Bons de Transferts", "Check2_2", "Check2_3", 2, 3},
                                  {"Label9", "Mise à jour des Bons de Livraison", "Check2_4", "Check2_5", 4, 5},
                                  {"Label6", "Mise à jour des Factures", "Check2_6", "Check2_7", 6, 7},
                                  {"Label8", "Mise à jour des Prospects", "Check2_10", "Check2_11", 10, 11},
                                  {"Label7", "Envoi du fichier Articles/dépot ", "Check2_8", "Check2_9", 8, 9}};

// The rows of a progress panel: the step, its "En Cours" and "Terminé" boxes.
template <size_t N, size_t R>
void appendProgressRows(std::vector<ui::layout::Item>& items, const char* frame, std::array<ui::CheckBox*, N>& boxes,
                        const Row (&rows)[R]) {
    using namespace ui::layout;
    for (size_t i = 0; i < R; ++i) {
        const Row& r = rows[i];
        // Rows start 360 twips down and follow every 420. The sixth row of Frame3 has its top at
        // 360 + 5 * 420 = 2460 and ends at 2760, inside the frame's 3855; a longer table needs
        // that sum checked again.
        const int top = 360 + int(i) * 420;
        items.push_back({r.label, label(), QString::fromUtf8(r.caption), frame, at(240, top, 4200, 300)});
        items.push_back({r.busyBox, boxes[size_t(r.busy)], "En Cours", frame, at(4560, top, 1300, 300)});
        items.push_back({r.doneBox, boxes[size_t(r.done)], "Terminé", frame, at(5940, top, 1800, 300)});
    }
}

// One progress row: "En Cours" ticked while `work` runs, then "Terminé"
// ticked and captioned with the count followed by `word`.
template <size_t N, class F>
void progress(std::array<ui::CheckBox*, N>& boxes, int busy, int done, const QString& word, F&& work,
              exchange::StepRun& steps, const char* what, const QStringList& files = {}) {
    // The step is declared with its files before any work starts, so that a failure inside `work`
    // falls within a named step. If `work` throws, nothing below it runs: the row keeps "En Cours"
    // ticked and "Terminé" is not reached.
    steps.begin(QString::fromUtf8(what), files);
    boxes[size_t(busy)]->setValue(1);
    ui::setMousePointer(ui::vbHourglass);
    // Lets Qt repaint the ticked box before the long call blocks the thread. User input is held
    // back, so a click cannot start a second run in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int n = work();
    boxes[size_t(busy)]->setValue(0);
    boxes[size_t(done)]->setValue(1);
    // The count returned by `work` replaces the word "Terminé": 12 with " Clients" reads "12
    // Clients". The space belongs to `word`, so callers must supply it.
    boxes[size_t(done)]->setText(QString::number(n) + word);
    ui::setMousePointer(ui::vbDefault);
    steps.end();
}

// The files a step works on, as the user knows them (named by a failure).
QStringList filesOf(const QString& folder, const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << filePath(folder, n);
    return out;
}
// The order is relied on: ExtractMonthEnd takes entry 0 for the transfer notes, 1 for the delivery
// notes and 2 for the invoices when it names the files of a step.
const QStringList kDocumentFiles{QStringLiteral("bontrs.mdb"), QStringLiteral("bonliv.mdb"), QStringLiteral("vente.mdb")};

template <size_t N>
void clearAll(std::array<ui::CheckBox*, N>& boxes) {
    // The array may have gaps, since no row of the extraction table uses index 8, hence the null
    // test. Only ticks are cleared here; a "Terminé" caption holding an earlier count stays until
    // its row finishes again.
    for (ui::CheckBox* b : boxes)
        if (b) b->setValue(0);
}

} // namespace

// Builds the whole screen from one list of items, with both action panels at their own place.
// Form_Load then decides which panel is seen, so the caption set here and the visibility of the
// frames are only a starting state.
VK_extract::VK_extract() {
    using namespace ui::layout;
    using S = VK_extract;
    setObjectName(QStringLiteral("VK_extract"));
    setCaption(QStringLiteral("Extraction automatique"));
    // The panels' right and bottom edges and a margin.
    setFixedSize((12735 + 240) / 15, (6855 + 240) / 15);

    // The two action panels: a text, the button that runs, "&Quitter"; then
    // the progress panels, and the frame of the customers' exchange over them.
    // clang-format off
    std::vector<Item> items = {
        // name          member       caption                   in        place
        {"Frame1",       Frame1,      "",                       "",       at(120, 120, 4695, 2535)},
        {"Label1",       Label1,      "Nous allons lancer l'extraction automatique des fichiers qui va être envoyée vers Ostrane ",
                                                                "Frame1", at(240, 240, 4200, 900)},
        {"cmdextract",   cmdextract,  "&Extraire et envoyer",   "Frame1", at(240, 1440, 2400, 495), {}, click(&S::cmdextract_Click)},
        {"Cmdquitte",    Cmdquitte,   "&Quitter",               "Frame1", at(2880, 1440, 1560, 495), {}, click(&S::cmdquitte_Click)},
        {"Frame5",       Frame5,      "",                       "",       at(120, 3000, 4695, 2535)},
        {"Label16",      Label16,     "Nous allons lancer le transfert du fichier FOURNISSEURS vers 72/45 ",
                                                                "Frame5", at(240, 240, 4200, 900)},
        {"cmdextract2",  cmdextract2, "&Envoyer",               "Frame5", at(240, 1440, 2400, 495), {}, click(&S::cmdextract2_Click)},
        {"Cmdquitte2",   Cmdquitte2,  "&Quitter",               "Frame5", at(2880, 1440, 1560, 495), {}, click(&S::Cmdquitte2_Click)},
        {"Frame2",       Frame2,      "EXTRACTIONS ",           "",       at(4920, 0, 7815, 3015)},
    };
    appendProgressRows(items, "Frame2", Check1, kExtractRows);
    items.push_back({"Frame3", Frame3, "MISE A JOUR DES FICHIERS D'OSTRANE", "", at(4920, 3000, 7815, 3855)});
    appendProgressRows(items, "Frame3", Check2, kIntegrateRows);
    // Frame4 covers 1440 to 4095 twips from the top and so lies across both progress panels. The
    // runs use one or the other: the month-end run hides Frame4 and shows Frame2 and Frame3, the
    // customers' exchange shows Frame4 alone.
    items.insert(items.end(), {
        {"Frame4",       Frame4,      "",                       "",       at(5040, 1440, 7575, 2655)},
        {"Label13",      Label13,     "Extraction des Clients et Prospects du site distant",
                                                                "Frame4", at(240, 360, 7000, 300)},
        {"Label14",      Label14,     "Intégration des Clients/Prospects/Articles dans les bases d'Ostrane",
                                                                "Frame4", at(240, 1080, 7000, 300)},
        {"Label15",      Label15,     "Exportation des Articles et des Paramètres vers le site distant",
                                                                "Frame4", at(240, 1800, 7000, 300)},
    });
    // clang-format on
    build(this, items);
    Label1->setWordWrap(true);
    Label16->setWordWrap(true);
    // The progress boxes show what the run does; the user does not tick them.
    const auto showOnly = [](ui::CheckBox* b) {
        // Indexes without a row in the tables can hold no box.
        if (!b) return;
        // Mouse clicks pass through the box, and the focus policy below keeps the keyboard away
        // from it too. The box is not disabled, so it keeps its normal look.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    };
    for (ui::CheckBox* b : Check1) showOnly(b);
    for (ui::CheckBox* b : Check2) showOnly(b);
    keepWindowMargin(this);
}

// Takes a snapshot of the site and mode chosen in the menu, then sets the panels and the folder
// from it. It is also called again by the two run buttons when the globals no longer match that
// snapshot, so it must be able to reset a screen already in use.
void VK_extract::Form_Load() {
    site_ = gl_typ_doc;
    mode_ = gl_mode;
    setCaption(QStringLiteral("EXTRACTION ") + site_);
    Frame2->setTitle(QStringLiteral("EXTRACTION ") + site_);
    // Mode "2" swaps Frame1 for Frame5, the sending of suppliers; every other mode keeps Frame1.
    // The choice between the customers' exchange and the month end is left to cmdextract_Click.
    const bool suppliers = mode_ == QLatin1String("2");
    Frame1->setVisible(!suppliers);
    Frame5->setVisible(suppliers);
    Frame2->hide();
    Frame3->hide();
    Frame4->hide();
    // Never the program's own data folder, nor a folder that is not there:
    // the buttons stay off and the user is told why.
    const SiteFolder f = readSiteFolder(gl_chemin_app, site_, gl_chemin);
    chemin_ext = f.folder;
    // Both run buttons follow the folder, including the one on the hidden panel, so neither can
    // start a run without a usable one.
    cmdextract->setEnabled(f.usable());
    cmdextract2->setEnabled(f.usable());
    if (!f.usable()) {
        ui::MsgBox(f.error, ui::vbExclamation);
        return;
    }
    // Shows the folder that was found, so that the user can check it before starting.
    ui::MsgBox(chemin_ext);
}

void VK_extract::cmdextract_Click() {
    // Opened again from the menu for another site or mode: the screen reads
    // that site's folder first, so that a run's folder and site belong together.
    if (site_ != gl_typ_doc || mode_ != gl_mode) {
        // This click only reloads; the user has to click again to run. If the screen was loaded
        // for one site and the menu now says another, the first click shows the new site's folder
        // and the second works on it.
        Form_Load();
        return;
    }
    if (chemin_ext.isEmpty()) return;
    // Mode "1" exchanges customers and prospects only, with its own panel and its own run. What
    // follows is the month end.
    if (mode_ == QLatin1String("1")) {
        ExtractSiteCustomers();
        return;
    }
    Frame1->hide();
    Frame2->show();
    Frame3->show();
    Frame4->hide();
    // Extraction and integration share one run, so a failure in the first also keeps the second
    // from starting. The result is false when the run was stopped, and runFailed then puts the
    // screen back.
    const bool ok = steps_.run([&] {
        // Answering no skips the extraction only: the integration still runs, on the exchange file
        // already in the site's folder.
        if (ui::MsgBox(QStringLiteral("Voulez-vous regénérer le fichier d'extraction ? "), ui::vbYesNo + ui::vbQuestion) ==
            ui::vbYes)
            ExtractMonthEnd();
        ui::setMousePointer(ui::vbDefault);
        IntegrateMonthEnd();
    });
    if (!ok) runFailed();
}

// Fills the site's exchange file, one progress row per kind of data. It must be called inside
// steps_.run, as cmdextract_Click does, because it opens steps and leaves failures to that run.
void VK_extract::ExtractMonthEnd() {
    ui::MsgBox(QStringLiteral("Debut du traitement"));
    clearAll(Check1);
    const QString folder = chemin_ext;
    // A damaged exchange file is made anew: the extraction fills it again.
    const std::optional<QString> renewed = renewDamagedExchange(folder);
    if (renewed) ui::MsgBox(*renewed, ui::vbExclamation);
    // The row of the customers also sends the site's articles head office lacks.
    progress(Check1, 0, 1, QStringLiteral(" Clients"), [&] {
        // The row reports customers only. The articles sent along are not added to the count,
        // which is why it is kept before they are extracted.
        const int n = extractCustomers(folder);
        extractSiteArticles(gl_chemin, folder);
        return n;
    }, steps_, "l'extraction des clients et des articles",
       filesOf(folder, {QStringLiteral("extract.mdb"), QStringLiteral("zendaro.mdb")}) + filesOf(gl_chemin, {QStringLiteral("zendaro.mdb")}));
    progress(Check1, 2, 3, QStringLiteral(" Bons Transfert"), [&] { return extractDocuments(folder, DocumentKind::TransferNotes); },
             steps_, "l'extraction des bons de transfert", filesOf(folder, {QStringLiteral("extract.mdb"), kDocumentFiles[0]}));
    progress(Check1, 4, 5, QStringLiteral(" Bons Livraison"), [&] { return extractDocuments(folder, DocumentKind::DeliveryNotes); },
             steps_, "l'extraction des bons de livraison", filesOf(folder, {QStringLiteral("extract.mdb"), kDocumentFiles[1]}));
    progress(Check1, 6, 7, QStringLiteral(" Factures"), [&] { return extractDocuments(folder, DocumentKind::Invoices); },
             steps_, "l'extraction des factures", filesOf(folder, {QStringLiteral("extract.mdb"), kDocumentFiles[2]}));
    progress(Check1, 9, 10, QStringLiteral(" Prospects"), [&] { return extractProspects(folder); }, steps_,
             "l'extraction des prospects", filesOf(folder, {QStringLiteral("extract.mdb"), QStringLiteral("zendaro.mdb")}));
}

// Takes the exchange file into head office, reports what was created or refused, then sends
// articles and stock back to the site. It does not depend on ExtractMonthEnd having run just
// before, since the user may have declined it.
void VK_extract::IntegrateMonthEnd() {
    Frame3->show();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}) Check2[size_t(i)]->setValue(0);
    const QString folder = chemin_ext;
    // The rows of the panel: "En Cours" and "Terminé" boxes, the count's word.
    struct Boxes {
        int busy, done;
        const char* word;
    };
    // Translates a step of the integration into its boxes in Check2. An empty result means the
    // step has no row, and the progress callback then ignores it.
    const auto boxesOf = [](ExchangeStep s) -> std::optional<Boxes> {
        switch (s) {
        case ExchangeStep::Customers: return Boxes{0, 1, " Clients"};
        case ExchangeStep::Prospects: return Boxes{10, 11, " Prospects"};
        case ExchangeStep::TransferNotes: return Boxes{2, 3, " Bons Transfert"};
        case ExchangeStep::DeliveryNotes: return Boxes{4, 5, " Bons Livraison"};
        case ExchangeStep::Invoices: return Boxes{6, 7, " Factures"};
        case ExchangeStep::Articles: break;   // no row of its own
        }
        return std::nullopt;
    };
    // The whole exchange file is taken in one transaction: a refusal or a
    // failure leaves head office and the site as they were.
    ui::setMousePointer(ui::vbHourglass);
    // The integration is a single step for failure messages, so all eight files are named at once:
    // four at head office and four in the site's folder.
    steps_.begin(QStringLiteral("la mise à jour des fichiers du siège"),
                 filesOf(gl_chemin, QStringList{QStringLiteral("zendaro.mdb")} + kDocumentFiles) +
                     filesOf(folder, QStringList{QStringLiteral("extract.mdb")} + kDocumentFiles));
    // The callback serves both ends of a step. With `finished` false it ticks "En Cours"; with
    // true it clears it, ticks "Terminé" and writes the count, so `n` is only read at the end.
    const ExchangeIntegration done = integrateMonthEnd(gl_chemin, folder, [&](ExchangeStep s, bool finished, int n) {
        const std::optional<Boxes> b = boxesOf(s);
        if (!b) return;
        Check2[size_t(b->busy)]->setValue(finished ? 0 : 1);
        if (finished) {
            Check2[size_t(b->done)]->setValue(1);
            Check2[size_t(b->done)]->setText(QString::number(n) + QString::fromUtf8(b->word));
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    steps_.end();
    ui::setMousePointer(ui::vbDefault);
    // Articles created on the way are listed in one message, one reference per line, and no
    // message appears when there are none.
    if (!done.createdArticles.isEmpty()) {
        QStringList lines;
        for (const QString& ref : done.createdArticles) lines << QStringLiteral("création référence : ") + ref;
        ui::MsgBox(lines.join(QLatin1Char('\n')));
    }
    // Clashes of the three document kinds are gathered into one warning. They do not stop the run:
    // the site is still refreshed below.
    const QStringList clashes = done.transfers.clashDetails + done.notes.clashDetails + done.invoices.clashDetails;
    if (!clashes.isEmpty())
        ui::MsgBox(QStringLiteral("Ces numéros sont déjà ceux d'autres documents au siège ; ces documents ne sont pas "
                                  "intégrés et restent en attente au site ") +
                       site_ + QStringLiteral(" (ils seront envoyés de nouveau) :\n") + clashes.join(QLatin1Char('\n')),
                   ui::vbExclamation);
    ui::MsgBox(QStringLiteral("L'intégration est terminée, nous allons mettre à jour les articles/stocks ") + site_);
    // The articles' row is ticked by hand because boxesOf gives the articles step no boxes and
    // refreshSite is called without a progress callback.
    Check2[8]->setValue(1);
    ui::setMousePointer(ui::vbHourglass);
    steps_.begin(QStringLiteral("l'envoi des articles et du stock au site"),
                 filesOf(folder, {QStringLiteral("zendaro.mdb")}) + filesOf(gl_chemin, {QStringLiteral("zendaro.mdb")}));
    // Comes after the integration has returned, so the site is refreshed from head office's files
    // with the month's data already taken in.
    refreshSite(gl_chemin, folder);
    steps_.end();
    Check2[8]->setValue(0);
    Check2[9]->setValue(1);
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(QStringLiteral("Traitement terminé, site ") + site_);
    cmdquitte_Click();
}

// Runs the customers' exchange, a sequence of four steps shown by the texts of Frame4 rather than
// by tick boxes.
void VK_extract::ExtractSiteCustomers() {
    ui::MsgBox(QStringLiteral("Debut du traitement"));
    Frame1->hide();
    Frame4->show();
    const QString folder = chemin_ext;
    const bool ok = steps_.run([&] {
        ui::setMousePointer(ui::vbHourglass);
        // The order matters: customers and prospects are extracted from the site before head
        // office integrates them, and articles and parameters go back last. The table pairs each
        // step with the text naming it, so a new step needs only a new line at the right place.
        const std::pair<const char*, std::function<void()>> run[] = {
            {"l'extraction des clients", [&] { extractCustomers(folder); }},
            {"l'extraction des prospects", [&] { extractProspects(folder); }},
            {"la mise à jour des clients et des prospects", [&] { integrateCustomersAndProspects(gl_chemin, folder); }},
            {"l'envoi des articles et des paramètres au site", [&] { pushArticlesAndParameters(gl_chemin, folder); }}};
        for (const auto& [what, work] : run) {
            steps_.begin(QString::fromUtf8(what));
            work();
            steps_.end();
        }
        ui::setMousePointer(ui::vbDefault);
    });
    if (!ok) {
        runFailed();
        // Leaves the screen open after a failure; the closing message and the unloading below are
        // for a completed run only.
        return;
    }
    ui::MsgBox(QStringLiteral("Traitement terminé, site ") + site_);
    cmdquitte_Click();
}

// Sends the suppliers to the site, under the same rule as cmdextract_Click: a changed site or mode
// makes this click reload the screen instead of running.
void VK_extract::cmdextract2_Click() {
    if (site_ != gl_typ_doc || mode_ != gl_mode) {
        Form_Load();
        return;
    }
    if (chemin_ext.isEmpty()) return;
    const QString folder = chemin_ext;
    // The closing message depends on the run's result. Nothing was hidden for this run, so after a
    // failure Frame5 is still in place and runFailed is not needed.
    if (steps_.run([&] {
            ui::setMousePointer(ui::vbHourglass);
            steps_.begin(QStringLiteral("l'envoi des fournisseurs au site"));
            pushSuppliers(gl_chemin, folder);
            steps_.end();
            ui::setMousePointer(ui::vbDefault);
        }))
        ui::MsgBox(QStringLiteral("Transfert terminé"));
}

// Brings back the action panel after a stopped run, so that the user can start again without
// reopening the screen. In mode "2" Frame1 stays hidden, as Form_Load left it.
void VK_extract::runFailed() {
    Frame4->hide();
    Frame1->setVisible(mode_ != QLatin1String("2"));
    // The integration is one transaction: a failure took none of its steps.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}) {
        Check2[size_t(i)]->setValue(0);
        // Odd indexes are the "Terminé" boxes, whose caption a finished step replaced with a
        // count. Box 1 goes from "12 Clients" back to "Terminé"; the even ones never change their
        // text and only lose the tick.
        if (i % 2 == 1) Check2[size_t(i)]->setText(QStringLiteral("Terminé"));
    }
}

// Also called at the end of a completed month end or customers' exchange, so anything added here
// happens then too, not only on "&Quitter".
void VK_extract::cmdquitte_Click() { ui::forms::unload(this); }
void VK_extract::Cmdquitte2_Click() { ui::forms::unload(this); }
