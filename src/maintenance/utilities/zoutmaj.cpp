// Maintenance utilities screen: the letter table, the frames it builds and
// the run handlers of the lettered jobs.
#include "maintenance/utilities/zoutmaj.h"

#include "data/writesession.h"
#include "maintenance/progress.h"
#include "maintenance/rules.h"
#include "maintenance/runner.h"
#include "maintenance/utilities/utility_jobs.h"
#include "platform/db/db.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QFont>

using namespace maintenance;

namespace {

// In twips. All the letters share this rectangle, and the run and abandon buttons are placed back
// from its right and bottom edges: with a width of 10200 the run button covers 7200 to 8500 and
// the abandon button 8640 to 9940.
constexpr int kFrameLeft = 240, kFrameTop = 240, kFrameWidth = 10200, kFrameHeight = 3000;

// Drops the fraction: at 15 twips a pixel, 14840 gives 989, not 989.33. Used for the size of the
// window; the rows of the layout table give their places in twips.
int px(int twips) { return int(twips / ui::twipsPerPixelX()); }
int py(int twips) { return int(twips / ui::twipsPerPixelY()); }

// The run and abandon buttons of a letter's frame, found by their names.
ui::layout::Slot frameButton() { return ui::layout::Slot(ui::layout::Slot::makerOf<ui::CommandButton>()); }

// Headings and fields of the lists of jobs U and V.
const std::pair<const char*, const char*> kArticleColumns[] = {
    {"Référence", "ref_art"}, {"", "col_art"}, {"Libellé", "lib_art"}, {"Fam", "fam_art"}, {"S/F", "sfam_art"},
    {"rem", "rem_art"}};
// The first two columns must stay the reference and its col, here as in the article columns:
// currentKey reads cells 0 and 1 of the double-clicked row and hands them to the jobs as the key.
const std::pair<const char*, const char*> kSheetColumns[] = {
    {"Référence", "fab_ref"},  {"", "fab_col"},       {"Type", "fab_typ"},         {"Unité Fab", "fab_uni"},
    {"Mini à Fab", "fab_mini"}, {"Matiere", "fab_mat"}, {"Fournis", "fab_fou"},      {"prestation", "fab_pres"},
    {"Libellé", "fab_lib"},    {"Qté %", "fab_qte"},     {"Cout Matière", "fab_coutm"}, {"temps", "fab_tps"},
    {"Cout Prestation", "fab_coutp"}};

// Splits a column table into headings and field names, kept in step: entry n of one list belongs
// to entry n of the other. Taking the array by reference lets the compiler find its length, so a
// column is added by adding a pair.
template <size_t N>
std::pair<QStringList, QStringList> columns(const std::pair<const char*, const char*> (&cols)[N]) {
    QStringList headings, fields;
    for (const auto& [h, f] : cols) {
        // The headings hold accents and are read as UTF-8; the field names are plain ASCII, for
        // which Latin-1 is enough.
        headings << QString::fromUtf8(h);
        fields << QString::fromLatin1(f);
    }
    return {headings, fields};
}

// Kept as raw UTF-8 so that a handler can choose between one of these and its own closing text in
// one conditional expression, then convert the result once with fromUtf8.
const char* const kNoInvoiceLine = "Aucune ligne de facture";
const char* const kNoArticle = "Aucun article";
const char* const kNoProfitabilityRow = "Aucune ligne de rentabilite";

} // namespace

const std::vector<zoutmaj::Letter>& zoutmaj::letters() {
    // Built at the first call and kept until the program ends, so the raw name pointers that the
    // constructor copies out of the rows stay valid.
    static const std::vector<Letter> table = {
        {"P", 1, "cmdok", "&Valider", "Cmdabandon", "",
         "Nous allons mettre à jour le prix achat dans la fiche article (P. Euros) ainsi que  dans le fichier des lignes de factures",
         "", &zoutmaj::cmdok_Click},
        {"D", 2, "cmdValide", "&Valider", "cmdAnnule", "",
         "Nous allons mettre à jour le département  dans le fichier des lignes de factures", "", &zoutmaj::cmdValide_Click},
        {"IX", 3, "cmdvalid", "&Valider", "Cmdannul", "",
         "Nous allons générer les mvts de stock correspondant à l'inventaire de 2005", "", &zoutmaj::cmdvalid_Click},
        {"R", 4, "Cmdvali", "&Valider", "cmannu", "",
         "Nous allons remettre à zéro toutes les zones inventaire des fiches articles", "", &zoutmaj::Cmdvali_Click},
        {"A", 5, "cmdoka", "&Ok", "Cmdaban", "ARCHIVAGE DES FACTURES",
         "Nous allons archiver les factures  dont la date est inférieure ou égale à ", "Mskdat", &zoutmaj::cmdoka_Click},
        {"L", 6, "cmdokadd", "&Ok", "cmabdadd", "",
         "Nous allons effacer les adresses de livraison et de facturation des fiches clients et des fichiers de Vente ", "",
         &zoutmaj::cmdokadd_Click},
        {"F", 7, "cmdvalf", "&Valider", "cmdabf", "",
         "Nous allons remettre à zéro toutes les zones des stocks sauf l'inventaire des fiches articles", "",
         &zoutmaj::cmdvalf_Click},
        {"G", 8, "cmdvalg", "&Valider", "cmdabdg", "",
         "Nous allons mettre à jour la date facture  dans le fichier des lignes de factures", "", &zoutmaj::cmdvalg_Click},
        {"B", 9, "cmdval9", "&Valider", "cmdann9", "",
         "Nous allons mettre à jour les codes famille et sous-famille articles  dans le fichier des lignes de factures", "",
         &zoutmaj::cmdval9_Click},
        {"C", 10, "cmdok10", "&Valider", "cmdaban10", "",
         "Nous allons mettre à jour les immats/kms  dans le fichier des lignes de factures", "", &zoutmaj::cmdok10_Click},
        {"H", 11, "cmdval11", "&Valider", "cmdabd11", "",
         "Nous allons mettre à jour les codes client/date facture  dans le fichier des lignes 000 de factures", "",
         &zoutmaj::cmdval11_Click},
        {"E", 12, "Cmdval12", "&Valider", "Cmdabd12", "",
         "Nous allons mettre à jour les codes famille et sous-famille clients  dans le fichier des lignes de factures", "",
         &zoutmaj::Cmdval12_Click},
        {"J", 13, "Cmdval13", "&Valider", "Cmdabd13", "",
         "Nous allons mettre à jour les libellés articles dans le fichier de la rentabilité pour l'annee :", "txtan",
         &zoutmaj::Cmdval13_Click},
        {"K", 14, "Cmdval14", "&Valider", "Cmdabd14", "",
         "Nous allons épurer le fichier de la rentabilité (suppression des clients effacés)", "", &zoutmaj::Cmdval14_Click},
        {"Z", 15, "cmdval15", "&Valider", "Cmdabd15", "",
         "Nous allons renseigner les zones références de stockage dans les lignes de factures/B liv à partir de la fiche "
         "article",
         "", &zoutmaj::cmdval15_Click},
        {"M", 16, "Cmdval16", "&Valider", "Cmdabd16", "",
         "Nous allons regénérer les bons TF de Mai 2005 et effacer les lignes de ces BL qui ont été facturées ", "",
         &zoutmaj::Cmdval16_Click},
        {"N", 17, "Cmdval17", "&Ok", "Cmdabd17", "EPURATION des Mouvements de Stocks",
         "Nous allons effacer les mouvements de stocks dont la date est inférieure ou égale à ", "Mskdat17",
         &zoutmaj::Cmdval17_Click},
        {"O", 18, "Cmdval18", "&Ok", "Cmdabd18", "Mise à jour des dates d'échéances en compta",
         "Si la date d'échéance n'existe pas :  Nous allons enregistrer une date d'échéance = à la date d'écriture ", "",
         &zoutmaj::Cmdval18_Click},
        {"Q", 19, "Cmdval19", "&Ok", "Cmdabd19", "A FAIRE UNIQUEMENT SUR L ORDINATEUR DE MIRTA",
         "Nous allons ajouter les articles du fichier de PERAN à celui de MIRTA ", "", &zoutmaj::Cmdval19_Click},
        {"S", 20, "Cmdval20", "&Ok", "Cmdabd20", "",
         "Nous allons transférer les MATIERES (fiche + stock)  dans le fichier ARTICLES ", "", &zoutmaj::Cmdval20_Click},
        {"T", 21, "Cmdval21", "&Ok", "Cmdabd21", "", "Nous allons valoriser l'inventaire au Dernier PAchat ", "",
         &zoutmaj::Cmdval21_Click},
        {"U", 22, "Cmdval22", "&Ok", "Cmdabd22", "A FAIRE UNIQUEMENT SUR LE PORTABLE DE PERAN",
         "Nous allons extraire des articles du fichier de PERAN  ", "", &zoutmaj::Cmdval22_Click},
        {"V", 23, "Cmdval23", "&Ok", "Cmdabd23", "A FAIRE UNIQUEMENT SUR LE PORTABLE DE PERAN",
         "Nous allons extraire des fiches de fabrication du fichier de PERAN  ", "", &zoutmaj::Cmdval23_Click},
        {"W", 24, "Cmdval24", "&Ok", "Cmdabd24", "A FAIRE UNIQUEMENT SUR L ORDINATEUR DE MIRTA",
         "Nous allons ajouter les fiches de fabrication du fichier de PERAN à celui de MIRTA ", "",
         &zoutmaj::Cmdval24_Click},
        {"1", 25, "Cmdval25", "&Ok", "Cmdabd25", "GENERATION VEHICULE", "Nous allons generer les fiches Vehicule  ", "",
         &zoutmaj::Cmdval25_Click},
        {"Y", 26, "Cmdval26", "&Ok", "Cmdabd26", "EPURATION DES BONS DE LIVRAISON",
         "Nous allons effacer les bons de livraison  dont la date est inférieure ou égale à ", "Mskdat26",
         &zoutmaj::Cmdval26_Click},
    };
    return table;
}

// Turns the letter table into layout rows, adds the fixed lists and buttons, has them all built in
// one pass, then looks up by name the controls that came from the table, since these have no
// member of their own.
zoutmaj::zoutmaj() {
    using namespace ui::layout;
    using S = zoutmaj;
    setObjectName("zoutmaj");
    setCaption(QStringLiteral("Outils de Maintenance"));
    // The letters' frames lie over one another; the letter typed shows its own.
    const Slot::Make title = [](QWidget* parent, const QString&, const QString& caption, const Options&) -> QWidget* {
        auto* t = new ui::Label(caption, parent);
        QFont f;
        f.setBold(true);
        t->setFont(f);
        t->setAlignment(Qt::AlignCenter);
        return t;
    };
    const Slot::Make text = [](QWidget* parent, const QString&, const QString& caption, const Options&) -> QWidget* {
        auto* t = new ui::Label(caption, parent);
        t->setWordWrap(true);
        return t;
    };
    // The box shows the day as dd-mmm-yyyy; the jobs want it as yyyymmdd, and typedDay makes the
    // change when the button is pressed.
    const Slot::Make dayBox = [](QWidget* parent, const QString& name, const QString&, const Options&) -> QWidget* {
        auto* box = new ui::MaskedDate(parent, name);
        box->setFormat(QStringLiteral("dd-mmm-yyyy"));
        return box;
    };
    std::vector<QByteArray> frameNames;   // the rows' names live as long as the table
    frameNames.reserve(letters().size());
    std::vector<Item> items;
    for (const Letter& l : letters()) {
        frameNames.push_back(QStringLiteral("Frame%1").arg(l.frame).toLatin1());
        // A bare pointer into the name just stored. The layout rows of this letter refer to their
        // frame through it, so frameNames must stay untouched until build has read the rows.
        const char* in = frameNames.back().constData();
        items.push_back({in, ui::layout::frame(), "", "", twips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight)});
        // Height at which the next control goes, inside the frame. Without a title the text starts
        // at 240; with one it starts at 240 + 420 = 660, and an input box then lies at 780.
        int top = 240;
        if (*l.title) {
            items.push_back({"", Slot(title), QString::fromUtf8(l.title), in, twips(120, top, kFrameWidth - 240, 300)});
            top += 420;
        }
        const QString input = QString::fromLatin1(l.input);
        // The text gives way to an input box on its right: 7000 wide from 240, it ends at 7240,
        // before the box at 7400. Without a box it takes 10200 - 480 = 9720.
        items.push_back({"", Slot(text), QString::fromUtf8(l.text), in, twips(240, top, input.isEmpty() ? kFrameWidth - 480 : 7000, 600)});
        // The name decides the kind of box. Mskdat, Mskdat17 and Mskdat26 share the prefix and
        // become day boxes, txtan becomes the year box of four characters, and another name gives
        // no box at all.
        if (input.startsWith(QLatin1String("Mskdat")))
            items.push_back({l.input, Slot(dayBox), "", in, twips(7400, top + 120, 1500, 315)});
        else if (input == QLatin1String("txtan"))
            items.push_back({l.input, txtan, "", in, twips(7400, top + 120, 900, 315), {.maxLength = 4}});
        // The handler comes from the letter's row, so a new letter needs a row and a method, with
        // nothing to connect by hand.
        items.push_back({l.run, frameButton(), QString::fromUtf8(l.runCaption), in,
                         twips(kFrameWidth - 3000, kFrameHeight - 720, 1300, 450), {}, click(l.click)});
        // The abandon button of every letter closes the screen through the same handler as the
        // Quit button.
        items.push_back({l.abandon, frameButton(), "&Abandon", in, twips(kFrameWidth - 1560, kFrameHeight - 720, 1300, 450), {},
                         click(&S::cmdquitte_Click)});
    }
    // clang-format off
    const Item lists[] = {
        // name         member      caption                                           in         place
        {"Frame98",     Frame98,    "",                                               "",        twips(240, 60, 7100, 480)},
        {"Frame99",     Frame99,    "",                                               "",        twips(7500, 60, 7100, 480)},
        {"",            label(),    "Double cliquer sur la référence a extraire",     "Frame98", twips(120, 120, 6800, 285)},
        {"",            label(),    "Double cliquer sur la référence a supprimer",    "Frame99", twips(120, 120, 6800, 285)},
        {"DBGrid1",     DBGrid1,    "",                                               "",        twips(240, 240, 14360, 7400), {.hidden = true}},
        {"DBGrid2",     DBGrid2,    "",                                               "",        twips(7500, 600, 7100, 7040),
                        {.tip = "LES ARTICLES A ENVOYER CHEZ MIRTA"}, dblClick(&S::DBGrid2_DblClick)},
        {"DBGrid3",     DBGrid3,    "",                                               "",        twips(240, 600, 7100, 7040),
                        {.tip = "LES ARTICLES DE PERAN"}, dblClick(&S::DBGrid3_DblClick)},
        {"DBGrid4",     DBGrid4,    "",                                               "",        twips(240, 600, 7100, 7040),
                        {.tip = "LES FICHES DE FABRICATION  PERAN"}, dblClick(&S::DBGrid4_DblClick)},
        {"DBGrid5",     DBGrid5,    "",                                               "",        twips(7500, 600, 7100, 7040),
                        {.tip = "LES FICHES DE FABRICATION POUR MIRTA"}, dblClick(&S::DBGrid5_DblClick)},
        {"cmdarch",     cmdarch,    "&Archivage",                                     "",        twips(11700, 7800, 1300, 450), {.hidden = true},
                        click(&S::cmdarch_Click)},
        {"cmdquitte",   cmdquitte,  "&Quitter",                                       "",        twips(13300, 7800, 1300, 450), {.hidden = true},
                        click(&S::cmdquitte_Click)},
    };
    // clang-format on
    items.insert(items.end(), std::begin(lists), std::end(lists));
    // The rows of the letters come before the lists, and the lists' captions name Frame98 and
    // Frame99 as their parents, whose rows stand ahead of them.
    const Built b = build(this, items);
    for (const Letter& l : letters()) {
        // Frames are kept by their number, which is what frameOf has in hand once it has found the
        // letter's row.
        frames_.insert(l.frame, b.get<ui::Frame>(QStringLiteral("Frame%1").arg(l.frame)));
        // Kept under the names written in the table, whose case counts. Two rows with the same
        // button name would leave one entry, the later one.
        for (const char* button : {l.run, l.abandon})
            buttons_.insert(QString::fromLatin1(button), b.get<ui::CommandButton>(QString::fromLatin1(button)));
        if (QString::fromLatin1(l.input).startsWith(QLatin1String("Mskdat")))
            dates_.insert(QString::fromLatin1(l.input), b.get<ui::MaskedDate>(QString::fromLatin1(l.input)));
    }
    // Room for the widest and lowest controls: the right-hand lists end at 7500 + 7100 = 14600 of
    // 14840, and the bottom buttons at 7800 + 450 = 8250 of 8400.
    contentArea()->setMinimumSize(px(14840), py(8400));
    resize(px(14840) + 4, py(8400) + 4);
}

zoutmaj::~zoutmaj() = default;

// Finds the frame of a letter, or null when no row holds it. The search respects case.
ui::Frame* zoutmaj::frameOf(const QString& letter) const {
    // Needed for the empty string above all: contains("") is true for any text, so an empty mode
    // would otherwise open the frame of the first row. It also keeps "IX" from matching as a
    // whole.
    if (letter.size() != 1) return nullptr;
    for (const Letter& l : letters())
        if (QString::fromLatin1(l.letters).contains(letter)) return frames_.value(l.frame);
    return nullptr;
}

// Hides everything that depends on the letter, then shows the one frame gl_mode asks for; an
// unknown mode leaves no frame. DBGrid1, cmdarch and cmdquitte are not named here because their
// layout rows already create them hidden.
void zoutmaj::Form_Load() {
    for (ui::DataGrid* g : {DBGrid2, DBGrid3, DBGrid4, DBGrid5}) g->setVisible(false);
    Frame98->setVisible(false);
    Frame99->setVisible(false);
    for (ui::Frame* f : std::as_const(frames_)) f->setVisible(false);
    if (ui::Frame* f = frameOf(gl_mode)) f->setVisible(true);
    txtan->setText(QStringLiteral("2002"));
}

void zoutmaj::cmdquitte_Click() { ui::forms::unload(this); }

// Common path of the handlers. The work returns the text to show at its end, or an empty text to
// finish silently. Without a result the screen stays open and false comes back, so that the caller
// can stop there. With `close` the screen is unloaded after the message, and each handler that
// asks for it does nothing more afterwards.
bool zoutmaj::run(const std::function<QString()>& work, bool close) {
    const std::optional<QString> message = runWithHourglass(work);
    if (!message) return false;
    // Shown after runWithHourglass has returned, so whatever the work held in its own scope, such
    // as a progress window, is gone by then.
    if (!message->isEmpty()) ui::MsgBox(*message);
    if (close) cmdquitte_Click();
    return true;
}

// The day of a box in the sortable form the jobs compare with, for example 20050531. When the box
// holds no usable day it takes the focus and nullopt is returned; the handlers then return and
// leave the frame open for another try.
std::optional<QString> zoutmaj::typedDay(ui::MaskedDate* box) {
    const std::optional<QString> day = sortableOfBox(box->Text());
    if (!day) box->setFocus();
    return day;
}

// ---------------------------------------------------------------- P, B, Z, D, G, C, H, E

namespace {
// The test is on the presence of a count, not on its value: 0 gives the "done" text, and nullopt,
// a job with nothing to work on, gives the message for no lines.
QString orNoLines(const std::optional<int>& n, const char* done) {
    return QString::fromUtf8(n ? done : kNoInvoiceLine);
}
// Same rule as orNoLines, for the jobs that start from the invoice headers: nullopt means there
// was no invoice to read from.
QString orNoInvoice(const std::optional<int>& n, const char* done) {
    return n ? QString::fromUtf8(done) : QStringLiteral("Aucune facture");
}
} // namespace

void zoutmaj::cmdok_Click() {
    // The edition decides whether the job also goes through the archives; the families of articles
    // and of customers follow the same setting. Both outcomes, done or no line, close the screen.
    const bool archives = shell::edition().maintenance.walksArchives;
    run([&] { return orNoLines(purchasePricesInEuros(gl_chemin, archives), "MAJ P.Achat terminée"); }, true);
}

void zoutmaj::cmdval9_Click() {
    const bool archives = shell::edition().maintenance.walksArchives;
    run([&] { return orNoLines(articleFamiliesIntoLines(gl_chemin, archives), "Famille et sous famille article ok"); },
        true);
}

void zoutmaj::cmdval15_Click() {
    run(
        [&] {
            const std::optional<StorageRun> r = storageReferencesIntoLines(gl_chemin);
            // Two cases share the message for no lines: no result at all, or a delivery-note file
            // without lines. The order of the test matters, since r may be read only once it is
            // known to hold a value.
            return QString::fromUtf8(!r || r->notesEmpty ? kNoInvoiceLine : "MAJ Reference stockage terminée");
        },
        true);
}

// The letters D, G, C and H go through the same job; the HeaderCopy value picks which header
// values are carried into the lines, and the handlers differ otherwise only in their closing text.
void zoutmaj::cmdValide_Click() {
    run([&] { return orNoInvoice(headerValuesIntoLines(gl_chemin, HeaderCopy::PostalCode), "MAJ département terminée"); },
        true);
}

void zoutmaj::cmdvalg_Click() {
    run([&] { return orNoInvoice(headerValuesIntoLines(gl_chemin, HeaderCopy::Date), "MAJ date terminée"); }, true);
}

void zoutmaj::cmdok10_Click() {
    run([&] { return orNoInvoice(headerValuesIntoLines(gl_chemin, HeaderCopy::Vehicle), "MAJ immats/kms terminée"); },
        true);
}

void zoutmaj::cmdval11_Click() {
    run([&] {
        return orNoInvoice(headerValuesIntoLines(gl_chemin, HeaderCopy::CustomerAndDate), "MAJ code client terminée");
    },
        true);
}

void zoutmaj::Cmdval12_Click() {
    const bool archives = shell::edition().maintenance.walksArchives;
    run([&] { return orNoLines(customerFamiliesIntoLines(gl_chemin, archives), "Famille et sous famille client ok"); },
        true);
}

// ---------------------------------------------------------------- I, X, R, F

void zoutmaj::cmdvalid_Click() {
    if (gl_mode == QLatin1String("I")) {
        // Checked before the question about movements already written, since without articles
        // there is nothing to write: the user gets the message and the screen closes.
        if (articlesEmpty(gl_chemin)) {
            ui::MsgBox(QString::fromUtf8(kNoArticle));
            cmdquitte_Click();
            return;
        }
        // The job can be run twice, and a second run would add its movements beside the first
        // ones. The question therefore comes before anything is written; any answer but Yes leaves
        // the files and the screen as they are.
        const int there = inventory2005Movements(gl_chemin);
        if (there > 0 &&
            ui::MsgBox(QString::number(there) + QStringLiteral(" mouvements de l'inventaire de 2005 sont déjà dans le "
                                                               "fichier des stocks. Voulez-vous les ajouter encore ?"),
                       ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
            return;
        run([&] {
            writeInventory2005(gl_chemin);
            return QStringLiteral("génération inventaire terminée");
        },
            true);
    } else if (gl_mode == QLatin1String("X")) {
        // The floppy "a:stk.mdb" of old: a file chosen on this workstation.
        const QString file = shell::pickFile(this, QStringLiteral("Fichier des mouvements d'inventaire (stk.mdb)"),
                                             QStringLiteral("Bases (*.mdb *.MDB)"));
        // No file chosen means the user gave up: nothing has been read or written, and the screen
        // stays open.
        if (file.isEmpty()) return;
        ui::MsgBox(QStringLiteral("mettre la disquette des mouvements d'inventaire"));
        // Counted outside run, hence the try of its own: an error in reading the chosen file is
        // shown and ends the handler before the question or the copy.
        int there = 0;
        try {
            there = floppyMovementsAlreadyThere(gl_chemin, file);
        } catch (const std::exception& e) {
            ShowDataAccessError(e);
            return;
        }
        if (there > 0 &&
            ui::MsgBox(QString::number(there) + QStringLiteral(" mouvements de ce fichier sont déjà dans le fichier des "
                                                               "stocks. Voulez-vous les ajouter encore ?"),
                       ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
            return;
        run([&] {
            copyFloppyInventory(gl_chemin, file);
            return QStringLiteral("maj terminée");
        },
            true);
    }
}

void zoutmaj::Cmdvali_Click() {
    // Here 0 is the empty case, unlike the jobs that return an optional: a count above 0 gives the
    // closing text, 0 the message for no article.
    run([&] {
        return QString::fromUtf8(resetInventoryQuantities(gl_chemin) > 0 ? "RAZ inventaire terminée" : kNoArticle);
    },
        true);
}

void zoutmaj::cmdvalf_Click() {
    run([&] { return QString::fromUtf8(resetStockCounters(gl_chemin) > 0 ? "RAZ des stocks terminée" : kNoArticle); },
        true);
}

// ---------------------------------------------------------------- A

void zoutmaj::cmdoka_Click() {
    // First of two steps. It lists the invoices up to the typed day and shows them; cmdarch_Click
    // then moves them. The numbers pass from one to the other in listed_.
    ui::MaskedDate* box = dateBox(QStringLiteral("Mskdat"));
    const std::optional<QString> day = typedDay(box);
    if (!day) return;
    // This handler does not go through run, so it must put the pointer back itself on both ways
    // out: in the catch before the error is shown, and after the block otherwise.
    ui::setMousePointer(ui::vbHourglass);
    try {
        // The numbers to move are fixed here. The grid has its own query over the same day and
        // serves for display; the archiving works from listed_, not from the rows on screen.
        listed_ = invoicesToArchive(gl_chemin, *day);
        if (!listed_.isEmpty()) {
            // Made once and owned by the screen: a second try with another day reuses the model
            // instead of adding one.
            if (!invoices_) invoices_ = new ui::QueryModel(this);
            invoices_->setHeadings({QStringLiteral("N° FACTURE"), QStringLiteral("DATE FACTURE"),
                                    QStringLiteral("N° CLIENT"), QStringLiteral("Nom Client"), QStringLiteral("Montant ")});
            // The five fields follow the order of the five headings set above; a change to one
            // list needs the same change to the other.
            invoices_->setQuery(db::Database::open(data::WriteSession::pathOf(gl_chemin, "vente.mdb")),
                                archiveSelection(), archiveSelectionParams(*day),
                                {"fac_no", "fac_fdat", "fac_cde", "fac_nom", "fac_ttc"});
            DBGrid1->setModel(invoices_);
        }
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        return;
    }
    ui::setMousePointer(ui::vbDefault);
    // The frame stays open after the message, so the user can type a later day and try again.
    if (listed_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Aucune facture à archiver"));
        return;
    }
    ui::MsgBox(QStringLiteral("Nous allons archiver ") + QString::number(listed_.size()) + QStringLiteral(" factures"));
    // Frame 5 is that of letter A. With it goes its abandon button, so Quit is shown beside
    // Archive as the way out.
    frame(5)->setVisible(false);
    cmdquitte->setVisible(true);
    cmdarch->setVisible(true);
    DBGrid1->setVisible(true);
}

void zoutmaj::cmdarch_Click() {
    // Both buttons are hidden for the whole run, so that the archiving can be neither started a
    // second time nor left by the Quit button.
    cmdquitte->setVisible(false);
    cmdarch->setVisible(false);
    ui::MsgBox(QStringLiteral("Debut de l'archivage"));
    const shell::MaintenanceEdition& m = shell::edition().maintenance;
    ArchiveRun done;
    // Whole invoices only: after a failure the invoices archived stay
    // archived, the others stay in the invoice file and a new run finishes.
    DBGrid1->setModel(nullptr);
    // Tens of thousands of invoices: the rows done are shown as they go.
    // The progress window lives as long as the job only, so that no message
    // is shown under it.
    if (!run([&] {
            // Local to the work, so the progress window closes when the lambda returns, before run
            // or the code below shows a message.
            JobProgress progress(this, caption(), false);
            // The result goes out through `done`, since the work itself can return nothing but a
            // message. The 1000 is the size of the first batch.
            done = archiveInvoices(gl_chemin, listed_, m.archiveHeaderFields, m.archiveLineFields, 1000,
                                   progress.callback());
            return QString();
        },
             false)) {
        // After a failure Quit alone comes back: the grid has lost its model and Archive stays
        // hidden, so a new run starts by opening the screen again, which makes a new list of what
        // is left.
        cmdquitte->setVisible(true);
        return;
    }
    if (!done.kept.isEmpty()) {
        // Keeps the message to a readable size. With 25 numbers kept, it announces 25, shows the
        // first 20 and ends with "..."; with 20 or fewer all are shown, without dots.
        QStringList shown = done.kept.mid(0, 20);
        if (done.kept.size() > 20) shown << QStringLiteral("...");
        ui::MsgBox(QString::number(done.kept.size()) +
                       QStringLiteral(" facture(s) déjà présente(s) dans l'archive sous le même numéro n'ont pas été "
                                      "archivées et restent dans le fichier des factures :\r\n") +
                       shown.join(QStringLiteral(", ")),
                   ui::vbExclamation);
    }
    ui::MsgBox(QStringLiteral("Fin de l'archivage"));
    cmdquitte_Click();
}

// ---------------------------------------------------------------- L, J, K, M, O, 1

void zoutmaj::cmdokadd_Click() {
    // The job starts once this message has been closed.
    ui::MsgBox(QStringLiteral("Début traitement"));
    run([&] {
        eraseAddresses(gl_chemin);
        return QStringLiteral("Fin traitement");
    },
        true);
}

void zoutmaj::Cmdval13_Click() {
    // Read once, so that the count and the update work on the same year even though a message
    // stands between them.
    const QString year = txtan->Text();
    // Tells apart what the result of run cannot: run returning false is a failure, while an empty
    // `rows` after a success means the year has no profitability row. A value of 0 is neither, and
    // the job goes on.
    std::optional<int> rows;
    if (!run([&] {
            rows = profitabilityRowsWithoutLabel(gl_chemin, year);
            return QString();
        },
             false))
        return;
    if (!rows) {
        ui::MsgBox(QString::fromUtf8(kNoProfitabilityRow));
        cmdquitte_Click();
        return;
    }
    ui::MsgBox(QStringLiteral("nous allons traiter : ") + QString::number(*rows) + QStringLiteral(" enregistrements"));
    run([&] {
        labelsIntoProfitability(gl_chemin, year);
        return QStringLiteral("Libellé article / rentabilité ok");
    },
        true);
}

void zoutmaj::Cmdval14_Click() {
    run([&] {
        // Tests that there is a result, not how many rows went: a purge that found no row to
        // delete still ends with the text for done.
        return QString::fromUtf8(purgeProfitabilityOfDeletedCustomers(gl_chemin) ? "Epuration ok - Faire un recompactage"
                                                                                 : kNoProfitabilityRow);
    },
        true);
}

void zoutmaj::Cmdval16_Click() {
    ui::MsgBox(QStringLiteral("Début traitement"));
    run([&] {
        regenerateMay2005Notes(gl_chemin);
        return QStringLiteral("MAJ Telmor France terminée");
    },
        true);
}

void zoutmaj::Cmdval18_Click() {
    // Two ways to stop early: run failed, or it succeeded and `done` is still empty, in which case
    // run has already shown the message. In both the frame stays. A success shows no message; the
    // frame gives way to the Quit button.
    std::optional<int> done;
    if (!run([&] {
            done = completeDueDates(gl_chemin);
            return done ? QString() : QStringLiteral("Aucun mouvement à modifier");
        },
             false) ||
        !done)
        return;
    frame(18)->setVisible(false);
    cmdquitte->setVisible(true);
}

void zoutmaj::Cmdval25_Click() {
    // The number of vehicles added is part of the message, so 0 is shown as such, and the screen
    // closes all the same.
    run([&] { return QStringLiteral("vehicule en + : ") + QString::number(vehiclesFromInvoices(gl_chemin)); }, true);
}

// ---------------------------------------------------------------- N, Y

void zoutmaj::Cmdval17_Click() {
    const std::optional<QString> day = typedDay(dateBox(QStringLiteral("Mskdat17")));
    if (!day) return;
    // Filled by the count and used twice: its count for the question, its lastRow as the limit
    // handed to the purge, so that the purge gets the bound noted when the user was asked.
    MovementsToPurge counted;
    if (!run([&] {
            counted = movementsUpTo(gl_chemin, *day);
            return counted.count == 0 ? QStringLiteral("Aucun mouvement à effacer") : QString();
        },
             false) ||
        counted.count == 0)
        return;
    // The purge deletes without return: it asks first, naming the count.
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer ") + QString::number(counted.count) +
                       QStringLiteral(" mouvements de stocks ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    if (!run([&] {
            purgeMovementsUpTo(gl_chemin, *day, counted.lastRow);
            return QString();
        },
             false))
        return;
    // No closing message: the frame gives way to the Quit button, which also keeps the same purge
    // from being started again from here.
    frame(17)->setVisible(false);
    cmdquitte->setVisible(true);
}

void zoutmaj::Cmdval26_Click() {
    const std::optional<QString> day = typedDay(dateBox(QStringLiteral("Mskdat26")));
    if (!day) return;
    // Holds the numbers themselves, not just how many: the question names their count and the
    // purge receives the list, so that what is deleted is limited to what the user agreed to.
    QStringList notes;
    if (!run([&] {
            notes = deliveryNotesUpTo(gl_chemin, *day);
            return notes.isEmpty() ? QStringLiteral("Aucun BLivraison à effacer") : QString();
        },
             false) ||
        notes.isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer ") + QString::number(notes.size()) +
                       QStringLiteral(" BLivraison ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
        // A refusal closes the screen here, whereas the purge of stock movements just returns to
        // its frame.
        cmdquitte_Click();
        return;
    }
    run([&] {
        JobProgress progress(this, caption());
        purgeDeliveryNotesUpTo(gl_chemin, *day, notes, progress.callback());
        return QStringLiteral("traitement terminé");
    },
        true);
}

// ---------------------------------------------------------------- Q, S, T, W

namespace {
// One message per reference, each to be closed in turn: three references already there mean three
// boxes. An empty list shows nothing.
void reportExisting(const QStringList& refs, const QString& before) {
    for (const QString& r : refs) ui::MsgBox(before + r + QStringLiteral(" existe déjà"));
}
} // namespace

void zoutmaj::Cmdval19_Click() {
    IntegrationRun r;
    // Run without a message and without closing, because the references already there have to be
    // reported first; the closing message and the unload follow by hand.
    if (!run([&] {
            r = integrateLaptopArticles(gl_chemin);
            return QString();
        },
             false))
        return;
    reportExisting(r.existing, QStringLiteral("Cette reference : "));
    ui::MsgBox(QStringLiteral("Intégration terminée"));
    cmdquitte_Click();
}

void zoutmaj::Cmdval20_Click() {
    // Counted in a first run and asked about outside it, so that the question does not appear
    // under the hourglass. The second run does the writing, either directly when the count is 0 or
    // after a Yes.
    int there = 0;
    if (!run([&] {
            there = materialMovementsAlreadyThere(gl_chemin);
            return QString();
        },
             false))
        return;
    if (there > 0 &&
        ui::MsgBox(QString::number(there) + QStringLiteral(" mouvements des matières sont déjà dans le fichier des stocks. "
                                                           "Voulez-vous les ajouter encore ?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    run([&] {
        integrateMaterialMovements(gl_chemin);
        return QStringLiteral("Intégration matieres terminée");
    },
        true);
}

void zoutmaj::Cmdval21_Click() {
    // The closing message asks the user to recompute the stocks, a separate operation that this
    // handler does not start.
    run([&] {
        valueInventoryAtLastPrice(gl_chemin);
        return QStringLiteral("maj inventaire terminé - Il faut faire un recalcul des stocks");
    },
        true);
}

void zoutmaj::Cmdval24_Click() {
    // Same course as the integration of the articles: the sheets already present are collected by
    // the job and reported one by one before the closing message.
    IntegrationRun r;
    if (!run([&] {
            r = integrateSheets(gl_chemin);
            return QString();
        },
             false))
        return;
    reportExisting(r.existing, QStringLiteral("Cette fiche existe : "));
    ui::MsgBox(QStringLiteral("Intégration terminée"));
    cmdquitte_Click();
}

// ---------------------------------------------------------------- U, V

void zoutmaj::showLists(ui::DataGrid* source, ui::DataGrid* exchange, bool sheets) {
    // The lists are filled first and made visible after, so a file that cannot be opened leaves
    // them hidden behind an error message. The models are made at the first call and used again
    // later.
    try {
        if (!source_) source_ = new ui::QueryModel(this);
        if (!exchange_) exchange_ = new ui::QueryModel(this);
        const auto [headings, fields] = sheets ? columns(kSheetColumns) : columns(kArticleColumns);
        source_->setHeadings(headings);
        exchange_->setHeadings(headings);
        source->setModel(source_);
        exchange->setModel(exchange_);
        // Goes by gl_mode, not by the `sheets` argument that chose the headings. The two must
        // agree: false is passed under letter U and true under letter V.
        refreshLists();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        return;
    }
    source->setVisible(true);
    exchange->setVisible(true);
    Frame98->setVisible(true);
    Frame99->setVisible(true);
}

// Reads both lists again, at the opening and after each double click that did its work. The same
// query serves the two files, so the exchange file extart.mdb must hold a table of the same name
// and fields as the source.
void zoutmaj::refreshLists() {
    const bool sheets = gl_mode == QLatin1String("V");
    const auto [headings, fields] = sheets ? columns(kSheetColumns) : columns(kArticleColumns);
    // Sheets are limited to the rows whose fab_typ is '0' and sorted by reference; articles come
    // whole, in the order the file gives them.
    const QString sql = sheets ? QStringLiteral("select * from strfabrication where fab_typ = '0' order by fab_ref")
                               : QStringLiteral("select * from strarticle");
    source_->setQuery(db::Database::open(data::WriteSession::pathOf(gl_chemin, sheets ? "fabrication.mdb" : "zendaro.mdb")),
                      sql, {}, fields);
    exchange_->setQuery(db::Database::open(data::WriteSession::pathOf(gl_chemin, "extart.mdb")), sql, {}, fields);
}

void zoutmaj::Cmdval22_Click() {
    // The frame goes first because the lists take its place. Its abandon button goes with it, so
    // Quit is shown in any case, even when showLists ended on an error.
    frame(22)->setVisible(false);
    showLists(DBGrid3, DBGrid2, false);
    cmdquitte->setVisible(true);
}

void zoutmaj::Cmdval23_Click() {
    frame(23)->setVisible(false);
    showLists(DBGrid4, DBGrid5, true);
    cmdquitte->setVisible(true);
}

namespace {
// The key of the current row of a list (columns 0 and 1).
std::optional<std::pair<QString, QString>> currentKey(ui::DataGrid* g) {
    // Covers no current row as well as a row past the end. In an empty list row 0 is refused too,
    // since 0 >= 0; with five rows, 0 to 4 are accepted.
    if (g->Row() < 0 || g->Row() >= g->rowCount()) return std::nullopt;
    return std::make_pair(g->cell(g->Row(), 0), g->cell(g->Row(), 1));
}
} // namespace

void zoutmaj::listDoubleClick(ui::DataGrid* grid, const char* letter,
                              const std::function<QString(const QString& ref, const QString& col)>& work) {
    // Ignores a double click on a list that does not belong to the letter in use.
    if (gl_mode != QLatin1String(letter)) return;
    // The key is taken as text before the work starts, because refreshLists fills the lists again
    // and the current row may then be another one.
    const auto key = currentKey(grid);
    if (!key) return;
    run(
        [&] {
            // The work comes before the refresh, so the lists show its effect; if it throws, the
            // refresh is not reached. The screen stays open for the next double click.
            const QString message = work(key->first, key->second);
            refreshLists();
            return message;
        },
        false);
}

// Copies the article under the cursor to the exchange file. AlreadyThere is the one outcome with a
// message; after the others the refreshed list on the right is the answer.
void zoutmaj::DBGrid3_DblClick() {
    listDoubleClick(DBGrid3, "U", [](const QString& ref, const QString& col) {
        return extractArticle(gl_chemin, ref, col) == Extraction::AlreadyThere
                   ? QStringLiteral("Cet article a déjà été extrait")
                   : QString();
    });
}

// The way back: takes the article out of the exchange file. Whether a row was removed is not
// reported, the refreshed list shows it.
void zoutmaj::DBGrid2_DblClick() {
    listDoubleClick(DBGrid2, "U", [](const QString& ref, const QString& col) {
        removeExtractedArticle(gl_chemin, ref, col);
        return QString();
    });
}

// Counterpart of the article list for the manufacturing sheets, under letter V: same key, same
// outcomes, with its own message for a sheet already extracted.
void zoutmaj::DBGrid4_DblClick() {
    listDoubleClick(DBGrid4, "V", [](const QString& ref, const QString& col) {
        return extractSheet(gl_chemin, ref, col) == Extraction::AlreadyThere
                   ? QStringLiteral("Cette fiche a déjà été extraite")
                   : QString();
    });
}

void zoutmaj::DBGrid5_DblClick() {
    listDoubleClick(DBGrid5, "V", [](const QString& ref, const QString& col) {
        removeExtractedSheet(gl_chemin, ref, col);
        return QString();
    });
}

#include "moc_zoutmaj.cpp"
