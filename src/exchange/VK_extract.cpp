// The site exchange screen of the multi-depot edition.
#include "exchange/VK_extract.h"

#include "exchange/sites.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/guarded.h"

#include <QApplication>

using namespace exchange::sites;

namespace {

// Twips to pixels, as the screen was laid out.
int px(int twips) { return twips / 15; }
void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(px(left), px(top), px(width), px(height)); }

struct Row {
    const char* label;
    const char* caption;
    int busy, done;
};
// Rows of the two progress panels, top to bottom.
constexpr Row kExtractRows[] = {{"Label2", "Extraction des Clients/Articles", 0, 1},
                                {"Label3", "Extraction des Bons de Transferts", 2, 3},
                                {"Label4", "Extraction des Bons de Livraison", 4, 5},
                                {"Label5", "Extraction des Factures", 6, 7},
                                {"Label12", "Extraction des Prospects", 9, 10}};
constexpr Row kIntegrateRows[] = {{"Label11", "Mise à jour des Clients", 0, 1},
                                  {"Label10", "Mise à jour des Bons de Transferts", 2, 3},
                                  {"Label9", "Mise à jour des Bons de Livraison", 4, 5},
                                  {"Label6", "Mise à jour des Factures", 6, 7},
                                  {"Label8", "Mise à jour des Prospects", 10, 11},
                                  {"Label7", "Envoi du fichier Articles/dépot ", 8, 9}};

template <size_t N>
void buildRows(ui::Frame* frame, std::array<ui::CheckBox*, N>& boxes, const char* array, const Row* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const int top = 360 + i * 420;
        place(new ui::Label(QString::fromUtf8(rows[i].caption), frame, QString::fromLatin1(rows[i].label)), 240, top, 4200, 300);
        boxes[size_t(rows[i].busy)] = new ui::CheckBox(QStringLiteral("En Cours"), frame,
                                                       QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(rows[i].busy));
        boxes[size_t(rows[i].done)] = new ui::CheckBox(QStringLiteral("Terminé"), frame,
                                                       QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(rows[i].done));
        place(boxes[size_t(rows[i].busy)], 4560, top, 1300, 300);
        place(boxes[size_t(rows[i].done)], 5940, top, 1800, 300);
    }
}

// One progress row: "En Cours" ticked while `work` runs, then "Terminé"
// ticked and captioned with the count followed by `word`.
template <size_t N, class F>
void progress(std::array<ui::CheckBox*, N>& boxes, int busy, int done, const QString& word, F&& work,
              exchange::StepRun& steps, const char* what) {
    steps.begin(QString::fromUtf8(what));
    boxes[size_t(busy)]->setValue(1);
    ui::setMousePointer(ui::vbHourglass);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int n = work();
    boxes[size_t(busy)]->setValue(0);
    boxes[size_t(done)]->setValue(1);
    boxes[size_t(done)]->setText(QString::number(n) + word);
    ui::setMousePointer(ui::vbDefault);
    steps.end();
}

template <size_t N>
void clearAll(std::array<ui::CheckBox*, N>& boxes) {
    for (ui::CheckBox* b : boxes)
        if (b) b->setValue(0);
}

} // namespace

VK_extract::VK_extract() {
    setObjectName(QStringLiteral("VK_extract"));
    setCaption(QStringLiteral("Extraction automatique"));
    setFixedSize(px(12735 + 240), px(6855 + 240));

    // The two action panels: a text, the button that runs, "&Quitter".
    const auto panel = [this](const char* frame, int top, const char* label, const QString& text, const char* run,
                              const QString& runCaption, const char* quit, ui::Frame*& f, ui::Label*& l,
                              ui::CommandButton*& r, ui::CommandButton*& q) {
        f = new ui::Frame(QString(), this, QString::fromLatin1(frame));
        place(f, 120, top, 4695, 2535);
        l = new ui::Label(text, f, QString::fromLatin1(label));
        l->setWordWrap(true);
        place(l, 240, 240, 4200, 900);
        r = new ui::CommandButton(runCaption, f, QString::fromLatin1(run));
        place(r, 240, 1440, 2400, 495);
        q = new ui::CommandButton(QStringLiteral("&Quitter"), f, QString::fromLatin1(quit));
        place(q, 2880, 1440, 1560, 495);
    };
    panel("Frame1", 120, "Label1",
          QStringLiteral("Nous allons lancer l'extraction automatique des fichiers qui va être envoyée vers Ostrane "),
          "cmdextract", QStringLiteral("&Extraire et envoyer"), "Cmdquitte", Frame1, Label1, cmdextract, Cmdquitte);
    panel("Frame5", 3000, "Label16", QStringLiteral("Nous allons lancer le transfert du fichier FOURNISSEURS vers 72/45 "),
          "cmdextract2", QStringLiteral("&Envoyer"), "Cmdquitte2", Frame5, Label16, cmdextract2, Cmdquitte2);

    Frame2 = new ui::Frame(QStringLiteral("EXTRACTIONS "), this, QStringLiteral("Frame2"));
    place(Frame2, 4920, 0, 7815, 3015);
    buildRows(Frame2, Check1, "Check1", kExtractRows, 5);
    Frame3 = new ui::Frame(QStringLiteral("MISE A JOUR DES FICHIERS D'OSTRANE"), this, QStringLiteral("Frame3"));
    place(Frame3, 4920, 3000, 7815, 3855);
    buildRows(Frame3, Check2, "Check2", kIntegrateRows, 6);
    // The progress boxes show what the run does; the user does not tick them.
    const auto showOnly = [](ui::CheckBox* b) {
        if (!b) return;
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    };
    for (ui::CheckBox* b : Check1) showOnly(b);
    for (ui::CheckBox* b : Check2) showOnly(b);

    Frame4 = new ui::Frame(QString(), this, QStringLiteral("Frame4"));
    place(Frame4, 5040, 1440, 7575, 2655);
    Label13 = new ui::Label(QStringLiteral("Extraction des Clients et Prospects du site distant"), Frame4, QStringLiteral("Label13"));
    Label14 = new ui::Label(QStringLiteral("Intégration des Clients/Prospects/Articles dans les bases d'Ostrane"), Frame4,
                            QStringLiteral("Label14"));
    Label15 = new ui::Label(QStringLiteral("Exportation des Articles et des Paramètres vers le site distant"), Frame4,
                            QStringLiteral("Label15"));
    place(Label13, 240, 360, 7000, 300);
    place(Label14, 240, 1080, 7000, 300);
    place(Label15, 240, 1800, 7000, 300);

    connect(cmdextract, &ui::CommandButton::Click, this, &VK_extract::cmdextract_Click);
    connect(cmdextract2, &ui::CommandButton::Click, this, &VK_extract::cmdextract2_Click);
    connect(Cmdquitte, &ui::CommandButton::Click, this, &VK_extract::cmdquitte_Click);
    connect(Cmdquitte2, &ui::CommandButton::Click, this, &VK_extract::Cmdquitte2_Click);
}

void VK_extract::Form_Load() {
    site_ = gl_typ_doc;
    mode_ = gl_mode;
    setCaption(QStringLiteral("EXTRACTION ") + site_);
    Frame2->setTitle(QStringLiteral("EXTRACTION ") + site_);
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
    cmdextract->setEnabled(f.usable());
    cmdextract2->setEnabled(f.usable());
    if (!f.usable()) {
        ui::MsgBox(f.error, ui::vbExclamation);
        return;
    }
    ui::MsgBox(chemin_ext);
}

void VK_extract::cmdextract_Click() {
    // Opened again from the menu for another site or mode: the screen reads
    // that site's folder first, so that a run's folder and site belong together.
    if (site_ != gl_typ_doc || mode_ != gl_mode) {
        Form_Load();
        return;
    }
    if (chemin_ext.isEmpty()) return;
    if (mode_ == QLatin1String("1")) {
        ExtractSiteCustomers();
        return;
    }
    Frame1->hide();
    Frame2->show();
    Frame3->show();
    Frame4->hide();
    const bool ok = steps_.run([&] {
        if (ui::MsgBox(QStringLiteral("Voulez-vous regénérer le fichier d'extraction ? "), ui::vbYesNo + ui::vbQuestion) ==
            ui::vbYes)
            ExtractMonthEnd();
        ui::setMousePointer(ui::vbDefault);
        IntegrateMonthEnd();
    });
    if (!ok) runFailed();
}

void VK_extract::ExtractMonthEnd() {
    ui::MsgBox(QStringLiteral("Debut du traitement"));
    clearAll(Check1);
    const QString folder = chemin_ext;
    progress(Check1, 0, 1, QStringLiteral(" Clients"), [&] { return extractCustomers(folder); }, steps_,
             "l'extraction des clients");
    progress(Check1, 2, 3, QStringLiteral(" Bons Transfert"), [&] { return extractDocuments(folder, DocumentKind::TransferNotes); },
             steps_, "l'extraction des bons de transfert");
    progress(Check1, 4, 5, QStringLiteral(" Bons Livraison"), [&] { return extractDocuments(folder, DocumentKind::DeliveryNotes); },
             steps_, "l'extraction des bons de livraison");
    progress(Check1, 6, 7, QStringLiteral(" Factures"), [&] { return extractDocuments(folder, DocumentKind::Invoices); },
             steps_, "l'extraction des factures");
    progress(Check1, 9, 10, QStringLiteral(" Prospects"), [&] { return extractProspects(folder); }, steps_,
             "l'extraction des prospects");
}

void VK_extract::IntegrateMonthEnd() {
    Frame3->show();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}) Check2[size_t(i)]->setValue(0);
    const QString folder = chemin_ext;
    progress(Check2, 0, 1, QStringLiteral(" Clients"), [&] { return integrateCustomers(gl_chemin, folder); },
             steps_, "la mise à jour des clients");
    progress(Check2, 10, 11, QStringLiteral(" Prospects"), [&] { return integrateProspects(gl_chemin, folder); },
             steps_, "la mise à jour des prospects");
    ui::setMousePointer(ui::vbHourglass);
    steps_.begin(QStringLiteral("la création des articles du site"));
    const QStringList created = integrateSiteArticles(gl_chemin, folder);
    steps_.end();
    ui::setMousePointer(ui::vbDefault);
    if (!created.isEmpty()) {
        QStringList lines;
        for (const QString& ref : created) lines << QStringLiteral("création référence : ") + ref;
        ui::MsgBox(lines.join(QLatin1Char('\n')));
    }
    QStringList clashes;
    const auto documents = [&](DocumentKind kind) {
        const DocumentIntegration r = integrateDocuments(gl_chemin, folder, kind);
        clashes << r.clashDetails;
        return r.selected;
    };
    progress(Check2, 2, 3, QStringLiteral(" Bons Transfert"), [&] { return documents(DocumentKind::TransferNotes); }, steps_,
             "la mise à jour des bons de transfert");
    progress(Check2, 4, 5, QStringLiteral(" Bons Livraison"), [&] { return documents(DocumentKind::DeliveryNotes); }, steps_,
             "la mise à jour des bons de livraison");
    progress(Check2, 6, 7, QStringLiteral(" Factures"), [&] { return documents(DocumentKind::Invoices); }, steps_,
             "la mise à jour des factures");
    if (!clashes.isEmpty())
        ui::MsgBox(QStringLiteral("Ces numéros sont déjà ceux d'autres documents au siège ; ces documents ne sont pas "
                                  "intégrés et restent en attente au site ") +
                       site_ + QStringLiteral(" (ils seront envoyés de nouveau) :\n") + clashes.join(QLatin1Char('\n')),
                   ui::vbExclamation);
    ui::MsgBox(QStringLiteral("L'intégration est terminée, nous allons mettre à jour les articles/stocks ") + site_);
    Check2[8]->setValue(1);
    ui::setMousePointer(ui::vbHourglass);
    steps_.begin(QStringLiteral("l'envoi des articles et du stock au site"));
    refreshSite(gl_chemin, folder);
    steps_.end();
    Check2[8]->setValue(0);
    Check2[9]->setValue(1);
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(QStringLiteral("Traitement terminé, site ") + site_);
    cmdquitte_Click();
}

void VK_extract::ExtractSiteCustomers() {
    ui::MsgBox(QStringLiteral("Debut du traitement"));
    Frame1->hide();
    Frame4->show();
    const QString folder = chemin_ext;
    const bool ok = steps_.run([&] {
        ui::setMousePointer(ui::vbHourglass);
        const std::pair<const char*, std::function<void()>> run[] = {
            {"l'extraction des clients", [&] { extractCustomers(folder); }},
            {"l'extraction des prospects", [&] { extractProspects(folder); }},
            {"la mise à jour des clients", [&] { integrateCustomers(gl_chemin, folder); }},
            {"la mise à jour des prospects", [&] { integrateProspects(gl_chemin, folder); }},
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
        return;
    }
    ui::MsgBox(QStringLiteral("Traitement terminé, site ") + site_);
    cmdquitte_Click();
}

void VK_extract::cmdextract2_Click() {
    if (site_ != gl_typ_doc || mode_ != gl_mode) {
        Form_Load();
        return;
    }
    if (chemin_ext.isEmpty()) return;
    const QString folder = chemin_ext;
    if (steps_.run([&] {
            ui::setMousePointer(ui::vbHourglass);
            steps_.begin(QStringLiteral("l'envoi des fournisseurs au site"));
            pushSuppliers(gl_chemin, folder);
            steps_.end();
            ui::setMousePointer(ui::vbDefault);
        }))
        ui::MsgBox(QStringLiteral("Transfert terminé"));
}

void VK_extract::runFailed() {
    Frame4->hide();
    Frame1->setVisible(mode_ != QLatin1String("2"));
}

void VK_extract::cmdquitte_Click() { ui::forms::unload(this); }
void VK_extract::Cmdquitte2_Click() { ui::forms::unload(this); }
