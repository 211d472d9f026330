/*
 * Lets the user choose a period and filters, prepares a table of work lines from them, then shows
 * the result page by page and prints it. A profile decides which data file is read and which
 * criteria are offered, so several screens share this code. Form_Load() settles the folder, if
 * need be after refreshing local copies, and opens the name lookups. cmdValide_Click() freezes the
 * choices in stat_, which the view and the printing both use. Errors in the data work are reported
 * to the user, and most ways out go through cmdAnnule_Click(), which unloads the form.
 */
#include "statistics/XA_staedt.h"

#include "data/catalogue.h"
#include "data/document_queries.h"
#include "platform/db/db.h"
#include "platform/db/filecopies.h"
#include "platform/os/os.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "shell/requests.h"
#include "statistics/print_run.h"
#include "statistics/selection.h"
#include "statistics/worktable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace statistics;

namespace {

// The view's page, down to the last line of a full page and its grand
// total, drawn at 12 twips a pixel.
constexpr double kViewZoom = 12.0;
// The 1200 twips added below the page limit make 100 pixels at this zoom.
constexpr int kViewPageHeight = kPageLimit + 1200;

// Runs a handler's data work; a failure is reported and false returned.
bool reported(const std::function<void()>& body) {
    // Exceptions do not leave this function if they derive from std::exception. What the body did
    // before it threw is kept, so callers either test the result or check afterwards for a pointer
    // that was not set.
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        // The bodies often run under the hourglass; it is removed before the message waits for the
        // user.
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        return false;
    }
}

} // namespace

// The edition code is read at construction, so it must have been set by the login before the
// screen is created.
XA_staedt::XA_staedt() : XA_staedt(salesProfile(gl_spe_cod)) {}

// profile_ has to be set before the items are built, since the caption of the customer frame comes
// from it. The same controls are created for all profiles; Form_Load() then shows or hides them.
XA_staedt::XA_staedt(const StatProfile& profile) : profile_(profile) {
    setObjectName(profile_.screen);
    setCaption(profile_.caption);
    // The four parts are joined in this order because rows placed with down() stack in table
    // order: the period on top, the view at the bottom.
    std::vector<ui::layout::Item> items = periodAndCustomerItems();
    for (auto part : {&XA_staedt::articleItems, &XA_staedt::choiceItems, &XA_staedt::runAndViewItems}) {
        const std::vector<ui::layout::Item> more = (this->*part)();
        items.insert(items.end(), more.begin(), more.end());
    }
    table_ = build(this, std::span<const ui::layout::Item>(items.data(), items.size()));
    // The page of the view whole at a glance: every figure, the title and the
    // grand total readable without scrolling on a 1366 by 768 display.
    Visu->setZoom(kViewZoom);
    // Twips divided by twips per pixel give pixels; the fraction is cut off.
    Visu->setMinimumSize(int(kPageWidth / kViewZoom), int(kViewPageHeight / kViewZoom));
    // Reads the minimum width just set, so it must follow it; 40 pixels are left beside the view.
    resize(Visu->minimumWidth() + 40, 728);
    // Enter moves on from box to box, as the counter staff type the period
    // and the codes: the statistic is taken by "&Valider" alone, never by an
    // Enter typed after a date (which closed the screen on a half-typed period).
    setEnterAsTab(true);
}

// The screen's table, in four parts: the period and the customers, the
// articles, the choices, the buttons and the view.
std::vector<ui::layout::Item> XA_staedt::periodAndCustomerItems() {
    using namespace ui::layout;
    // The number in Option1(n) is the index used by Option1_Click(), takeStatistic() and the
    // defaults of Form_Load(), so renumbering a button means changing all three. Frame4 holds the
    // box for one customer and Frame26 the two bounds of a range. Their length of 6 matches the
    // width to which customerCode_LostFocus() pads a code.
    return {
        {"Label4", Label4,
         QStringLiteral("Vérifiez que votre fichier est juste.        Faire le choix 5 dans Outils de Maintenance (Utilitaires)"),
         "", down()},
        {"Frame1", Frame1, QStringLiteral("VEUILLEZ  CHOISIR  LES  DATES  DE  VOTRE  STATISTIQUE"), "", down()},
        {"", label(), QStringLiteral("Date début :"), "Frame1", across()},
        {"Mskdeb", Mskdeb, QString(), "Frame1", across()},
        {"", label(), QStringLiteral("Date fin :"), "Frame1", across()},
        {"Mskfin", Mskfin, QString(), "Frame1", across()},
        {"", stretch(), QString(), "Frame1", across(1)},

        {"Frame2", Frame2, QString(), "", down()},
        {"Frame3", Frame3, profile_.partyFrame, "Frame2", across()},
        {"Option1(0)", Option1[0], QStringLiteral("Tous"), "Frame3", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 0)},
        {"Option1(1)", Option1[1], QStringLiteral("Un"), "Frame3", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 1)},
        {"Option1(16)", Option1[16], QStringLiteral("Plusieurs"), "Frame3", cell(0, 2), {}, click(&XA_staedt::Option1_Click, 16)},
        {"Option1(17)", Option1[17], QStringLiteral("concernés /gratuités"), "Frame3", cell(0, 3), {}, click(&XA_staedt::Option1_Click, 17)},
        {"Frame4", Frame4, QString(), "Frame3", cell(1, 0, 1, 2)},
        {"txtselclt", txtselclt, QString(), "Frame4", across(), {.length = 6}, lostFocus(&XA_staedt::customerCode_LostFocus)},
        {"Frame26", Frame26, QString(), "Frame3", cell(1, 2, 1, 2)},
        {"txtcdeb", txtcdeb, QString(), "Frame26", across(), {.length = 6}, lostFocus(&XA_staedt::customerCode_LostFocus)},
        {"txtcfin", txtcfin, QString(), "Frame26", across(), {.length = 6}, lostFocus(&XA_staedt::customerCode_LostFocus)},
        {"Frame6", Frame6, QStringLiteral("Famille Clients"), "Frame2", across()},
        {"Option1(2)", Option1[2], QStringLiteral("Tous"), "Frame6", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 2)},
        {"Option1(3)", Option1[3], QStringLiteral("Un"), "Frame6", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 3)},
        {"Frame5", Frame5, QString(), "Frame6", cell(1, 0, 1, 2)},
        {"txtselfam", txtselfam, QString(), "Frame5", across(), {.length = 3}},
        {"Frame8", Frame8, QStringLiteral("Sous Famille Clients"), "Frame2", across()},
        {"Option1(4)", Option1[4], QStringLiteral("Tous"), "Frame8", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 4)},
        {"Option1(5)", Option1[5], QStringLiteral("Un"), "Frame8", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 5)},
        {"Frame9", Frame9, QString(), "Frame8", cell(1, 0, 1, 2)},
        {"txtselsfa", txtselsfa, QString(), "Frame9", across(), {.length = 3}},
        {"", stretch(), QString(), "Frame2", across(1)},
    };
}

std::vector<ui::layout::Item> XA_staedt::articleItems() {
    using namespace ui::layout;
    // The index of "Tous" is not always the lower one of its pair: it is 8 against 9 and 18
    // against 19, but 7 against 6 and 11 against 10. Code that tests for "Un" therefore uses 9, 6,
    // 19 and 10.
    return {
        {"Frame10", Frame10, QString(), "", down()},
        {"Frame13", Frame13, QStringLiteral("Famille Articles"), "Frame10", across()},
        {"Option1(8)", Option1[8], QStringLiteral("Tous"), "Frame13", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 8)},
        {"Option1(9)", Option1[9], QStringLiteral("Un"), "Frame13", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 9)},
        {"Frame14", Frame14, QString(), "Frame13", cell(1, 0, 1, 2)},
        {"txtselfama", txtselfama, QString(), "Frame14", across(), {.length = 3}},
        {"Frame11", Frame11, QStringLiteral("Sous Famille Articles"), "Frame10", across()},
        {"Option1(7)", Option1[7], QStringLiteral("Tous"), "Frame11", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 7)},
        {"Option1(6)", Option1[6], QStringLiteral("Un"), "Frame11", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 6)},
        {"Frame12", Frame12, QString(), "Frame11", cell(1, 0, 1, 2)},
        {"txtselsfaa", txtselsfaa, QString(), "Frame12", across(), {.length = 3}},
        {"Frame27", Frame27, QStringLiteral("Sous-sous Famille Articles"), "Frame10", across()},
        {"Option1(18)", Option1[18], QStringLiteral("Tous"), "Frame27", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 18)},
        {"Option1(19)", Option1[19], QStringLiteral("Un"), "Frame27", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 19)},
        {"Frame28", Frame28, QString(), "Frame27", cell(1, 0, 1, 2)},
        {"txtselssfaa", txtselssfaa, QString(), "Frame28", across(), {.length = 3}},
        {"Frame15", Frame15, QStringLiteral("Articles"), "Frame10", across()},
        {"Option1(11)", Option1[11], QStringLiteral("Tous"), "Frame15", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 11)},
        {"Option1(10)", Option1[10], QStringLiteral("Un"), "Frame15", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 10)},
        {"Frame16", Frame16, QString(), "Frame15", cell(1, 0, 1, 2)},
        {"txtselref", txtselref, QString(), "Frame16", across(), {.length = 13}},
        {"txtselcok", txtselcok, QString(), "Frame16", across(), {.length = 3}},
        {"", stretch(), QString(), "Frame10", across(1)},
    };
}

std::vector<ui::layout::Item> XA_staedt::choiceItems() {
    using namespace ui::layout;
    // Options 2 to 6 have no click handler, as they show or hide nothing; their values are read
    // when the statistic is taken. For the salesperson, "Tous" is 15 and "Un" is 14, the reverse
    // of the representative's 12 and 13.
    return {
        {"Choix", panel(), QString(), "", down()},
        {"Frame19", Frame19, QStringLiteral("Représentant"), "Choix", across()},
        {"Option1(12)", Option1[12], QStringLiteral("Tous"), "Frame19", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 12)},
        {"Option1(13)", Option1[13], QStringLiteral("Un"), "Frame19", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 13)},
        {"Frame20", Frame20, QString(), "Frame19", cell(1, 0, 1, 2)},
        {"txtselrep", txtselrep, QString(), "Frame20", across(), {.length = 2}},
        {"Frame21", Frame21, QStringLiteral("Commercial"), "Choix", across()},
        {"Option1(15)", Option1[15], QStringLiteral("Tous"), "Frame21", cell(0, 0), {}, click(&XA_staedt::Option1_Click, 15)},
        {"Option1(14)", Option1[14], QStringLiteral("Un"), "Frame21", cell(0, 1), {}, click(&XA_staedt::Option1_Click, 14)},
        {"Frame22", Frame22, QString(), "Frame21", cell(1, 0, 1, 2)},
        {"txtselcomm", txtselcomm, QString(), "Frame22", across(), {.length = 10}},
        {"Frame18", Frame18, QStringLiteral("Edition de la marge"), "Choix", across()},
        {"Option3(0)", Option3[0], QStringLiteral("Oui"), "Frame18", across()},
        {"Option3(1)", Option3[1], QStringLiteral("Non"), "Frame18", across()},
        {"Frame17", Frame17, QStringLiteral("Gratuité /Promotion"), "Choix", across()},
        {"Option2(0)", Option2[0], QStringLiteral("Oui"), "Frame17", across()},
        {"Option2(1)", Option2[1], QStringLiteral("Non"), "Frame17", across()},
        {"Frame25", Frame25, QStringLiteral("Bons de Consignation"), "Choix", across()},
        {"Option6(0)", Option6[0], QStringLiteral("Oui"), "Frame25", across()},
        {"Option6(1)", Option6[1], QStringLiteral("Non"), "Frame25", across()},
        {"Frame24", Frame24, QStringLiteral("Nom Client"), "Choix", across()},
        {"Option5(0)", Option5[0], QStringLiteral("Nom du client"), "Frame24", across()},
        {"Option5(1)", Option5[1], QStringLiteral("Nom Intitulé statistique"), "Frame24", across()},
        {"Frame23", Frame23, QStringLiteral("Historique"), "Choix", across()},
        {"Option4(0)", Option4[0], QStringLiteral("Oui"), "Frame23", across()},
        {"Option4(1)", Option4[1], QStringLiteral("Non"), "Frame23", across()},
        {"", stretch(), QString(), "Choix", across(1)},
    };
}

std::vector<ui::layout::Item> XA_staedt::runAndViewItems() {
    using namespace ui::layout;
    // The title boxes and their button start hidden and appear when the user asks to change the
    // title; the view appears once there are lines to show. The view alone has a stretch in the
    // vertical direction, so it takes the height left free by the frames hidden at validation.
    return {
        {"Frame7", Frame7, QString(), "", down()},
        {"cmdValide", cmdValide, QStringLiteral("&Valider"), "Frame7", across(), {}, click(&XA_staedt::cmdValide_Click)},
        {"cmdAnnule", cmdAnnule, QStringLiteral("&Annuler"), "Frame7", across(), {}, click(&XA_staedt::cmdAnnule_Click)},
        {"", stretch(), QString(), "Frame7", across(1)},

        {"FrmVisu", FrmVisu, QStringLiteral("Choix Visu/edition"), "", down()},
        {"CmdDébut", CmdDebut, QStringLiteral("&Début"), "FrmVisu", across()},
        {"CmdFin", CmdFin, QStringLiteral("&Fin"), "FrmVisu", across(), {}, click(&XA_staedt::CmdFin_Click)},
        {"Cmdsuite", Cmdsuite, QStringLiteral("&Page Suivante"), "FrmVisu", across(), {}, click(&XA_staedt::Cmdsuite_Click)},
        {"CmdImp", CmdImp, QStringLiteral("&Edition"), "FrmVisu", across(), {}, click(&XA_staedt::CmdImp_Click)},
        {"", stretch(), QString(), "FrmVisu", across(1)},
        {"Titres", panel(), QString(), "", down()},
        // The four title boxes on two rows and their button beside them: all
        // in view within the screen's width.
        {"xtitre", xtitre, QString(), "Titres", cell(0, 0), {.length = 30, .hidden = true}},
        {"xtitre2", xtitre2, QString(), "Titres", cell(0, 1), {.length = 30, .hidden = true}},
        {"xtitre3", xtitre3, QString(), "Titres", cell(1, 0), {.length = 30, .hidden = true}},
        {"xtitre4", xtitre4, QString(), "Titres", cell(1, 1), {.length = 30, .hidden = true}},
        {"cmdok", cmdok, QStringLiteral("titre OK"), "Titres", cell(0, 2, 2, 1), {.hidden = true}, click(&XA_staedt::cmdok_Click)},
        {"Visu", Visu, QString(), "", down(1), {.hidden = true}},
    };
}

// Defaulted here rather than in the class, so that the types held by the smart pointers need to be
// complete in this source file alone.
XA_staedt::~XA_staedt() = default;

// The order matters: the folder of the statistics must be settled before the lines file is opened,
// and the optional frames are first hidden, then shown again by profile.
void XA_staedt::Form_Load() {
    // The default is the shared data folder; localCopies() replaces it on the workstation that
    // works on its own copies.
    chemin_stat = gl_chemin;
    if (profile_.localCopies) {
        // A failed read is reported and the load goes on with gl_vqd as it was.
        reported([&] {
            if (auto code = os::readFirstLine(shell::appFile(QStringLiteral("CODVQD.MVI")))) gl_vqd = code->trimmed();
        });
        // The copies are checked on the configured workstation alone. When they cannot be used
        // together the screen is unloaded, and the return keeps the rest of the load from running
        // on it.
        if (gl_vqd == profile_.localCopyWorkstation && !localCopies()) {
            ui::forms::unload(this);
            return;
        }
    }
    ui::setMousePointer(ui::vbHourglass);
    // If a database cannot be opened, names_ is not set here. debutvisu() and impstat() test it
    // for that reason.
    reported([&] {
        // A profile can keep its lines in the shared folder even when chemin_stat points to the
        // local copies.
        const QString lines = (profile_.linesInDataFolder ? gl_chemin : chemin_stat) + profile_.linesFile;
        db::DatabasePtr sales = db::Database::open(lines);
        // This is the size of the whole lines file; cmdValide_Click() later replaces it with the
        // number of lines selected.
        gl_nb_enr = int(data::documentLineCount(*sales));
        names_ = std::make_unique<NameLookups>(db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb"))),
                                               profile_.statisticName);
        names_->setSuppliers(profile_.suppliers);
    });
    Label4->setVisible(profile_.warningLine);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame7}) w->show();
    Frame18->setVisible(profile_.marginChoice);
    FrmVisu->hide();
    // These frames hold the boxes that belong to "Un" or "Plusieurs". They are hidden to agree
    // with the "Tous" options checked below.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Frame5, Frame9, Frame12, Frame14, Frame16, Frame20, Frame22,
                                                      Frame26, Frame28})
        w->hide();
    // Hidden for all profiles first; the tests that follow bring back what the profile offers,
    // such as Frame21 for a profile with salesperson criteria.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame17, Frame21, Frame23, Frame24, Frame25, Frame27, Option1[17]})
        w->hide();
    if (profile_.salespersonCriteria) Frame21->show();
    if (!profile_.partyFamilies)
        for (QWidget* w : std::initializer_list<QWidget*>{Frame6, Frame8, Frame11, Frame13, Frame19}) w->hide();
    if (profile_.beverageCriteria)
        for (QWidget* w : std::initializer_list<QWidget*>{Frame17, Frame24, Frame25, Frame27, Option1[17]}) w->show();
    // The nine "Tous" buttons, one for each group, so that a statistic validated at once has no
    // filter but its period.
    for (int i : {0, 2, 4, 7, 8, 11, 12, 15, 18}) Option1[size_t(i)]->setChecked(true);
    // The remaining defaults are: no margin, free goods included, no deposit notes, the customer's
    // own name, and history included. Options in a hidden frame keep these values.
    Option3[1]->setChecked(true);
    Option2[0]->setChecked(true);
    Option6[1]->setChecked(true);
    Option5[0]->setChecked(true);
    Option4[0]->setChecked(true);
    Mskdeb->setText(QString());
    Mskfin->setText(QString());
    for (ui::TextBox* b : {txtselclt, txtselfam, txtselsfa, txtselref, txtselcok, txtselfama, txtselsfaa, txtselssfaa,
                           txtselrep, txtselcomm, xtitre, xtitre2, xtitre3, xtitre4, txtcdeb, txtcfin})
        b->setText(QString());
    ui::setMousePointer(ui::vbDefault);
}

// Ignores which button was clicked and works out the visible boxes from the state of the buttons,
// so one handler serves the whole Option1 group.
void XA_staedt::Option1_Click(int) {
    auto on = [&](int i) { return Option1[size_t(i)]->value(); };
    // Options 0, 1 and 16 share the customer frame and two boxes, hence a branch for each; the
    // other groups have a single box that follows its "Un" button.
    if (on(0)) {
        Frame4->hide();
        Frame26->hide();
    }
    if (on(1)) {
        Frame4->show();
        Frame26->hide();
    }
    if (on(16)) {
        Frame4->hide();
        Frame26->show();
    }
    Frame5->setVisible(on(3));
    Frame9->setVisible(on(5));
    Frame12->setVisible(on(6));
    Frame14->setVisible(on(9));
    Frame16->setVisible(on(10));
    Frame20->setVisible(on(13));
    Frame22->setVisible(on(14));
    Frame28->setVisible(on(19));
}

// Gives numeric codes a fixed width so that they sort as text in the same order as numbers: "11"
// becomes "000011". An empty box stays empty, and a code with letters such as "A12" or a negative
// number is left as typed. Running it twice gives the same result, which lets cmdValide_Click()
// call it again.
void XA_staedt::customerCode_LostFocus(ui::TextBox* box) {
    const QString t = box->Text().trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok && n >= 0) box->setText(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
}

// Copies the controls into a plain value, so the view and the printing work on the choices made at
// validation, whatever happens to the controls later. A choice that the profile does not offer
// gets a fixed value instead of that of a hidden button.
Statistic XA_staedt::takeStatistic() const {
    Statistic s;
    // The kind is read at validation, not at opening, so a kind chosen in the menu meanwhile is
    // the one that counts.
    s.kind = requestedKind();
    s.startText = Mskdeb->Text();
    s.endText = Mskfin->Text();
    // The typed text is kept beside a form of the date that can be compared.
    s.from = sortableDate(s.startText);
    s.to = sortableDate(s.endText);
    auto on = [&](int i) { return Option1[size_t(i)]->value(); };
    // A box that its "Tous" option hides does not filter.
    Criteria& c = s.criteria;
    if (on(1)) c.customer = txtselclt->Text();
    if (on(16)) {
        c.firstCustomer = txtcdeb->Text();
        c.lastCustomer = txtcfin->Text();
    }
    if (on(3)) c.customerFamily = txtselfam->Text();
    if (on(5)) c.customerSubFamily = txtselsfa->Text();
    if (on(6)) c.articleSubFamily = txtselsfaa->Text();
    if (on(9)) c.articleFamily = txtselfama->Text();
    if (on(10)) {
        c.article = txtselref->Text();
        c.colour = txtselcok->Text();
    }
    // Form_Load() hides this group for other profiles; the test on the profile keeps a hidden
    // button from filtering.
    if (on(19) && profile_.beverageCriteria) c.articleSubSubFamily = txtselssfaa->Text();
    if (on(13)) c.representative = txtselrep->Text();
    if (on(14) && profile_.salespersonCriteria) c.salesperson = txtselcomm->Text();
    s.margin = profile_.marginChoice && Option3[0]->value();
    // Without beverage criteria free goods are included, whereas deposit notes, two lines below,
    // are left out: the two fixed values are opposite.
    s.freeGoods = !profile_.beverageCriteria || Option2[0]->value();
    s.history = Option4[0]->value();
    s.depositNotes = profile_.beverageCriteria && Option6[0]->value();
    s.concerned = profile_.beverageCriteria && on(17);
    // True when "Nom Intitulé statistique" is chosen, the second button of the pair, hence the
    // negation.
    s.statisticName = profile_.beverageCriteria && !Option5[0]->value();
    return s;
}

// The checks run from cheap to costly: question, dates, then the work lines. A wrong period or an
// empty result closes the screen; a failure while preparing the lines leaves it open for another
// try.
void XA_staedt::cmdValide_Click() {
    // Asked only when the profile wants it and the margin is to be printed. "Yes" points the user
    // to the utilities and stops with the choices still in place; "No" goes on with the statistic.
    if (profile_.marginQuestion && Option3[0]->value() &&
        ui::MsgBox(QStringLiteral("Voulez-vous recalculer vos prix d'achat ? "), ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
        ui::MsgBox(QStringLiteral("le traitement est dans le choix Utilitaire"));
        return;
    }
    const QStringList errors = periodErrors(Mskdeb->Text(), Mskfin->Text());
    if (!errors.isEmpty()) {
        // Each error gets its own message before the closing one, so the user sees both dates at
        // fault if both are.
        for (const QString& e : errors) ui::MsgBox(e);
        ui::MsgBox(QStringLiteral("Opération abandonnée"));
        cmdAnnule_Click();
        return;
    }
    // Done before takeStatistic(), which reads the text of these boxes as the article and colour
    // filters.
    txtselref->setText(txtselref->Text().toUpper());
    txtselcok->setText(txtselcok->Text().toUpper());
    // A customer code still in its box when "&Valider" is reached by its
    // access key (the box was never left) is written with its six digits
    // here: "11" would otherwise bound the codes as a text and take 000012
    // and every code after it.
    for (ui::TextBox* box : {txtselclt, txtcdeb, txtcfin}) customerCode_LostFocus(box);
    stat_ = takeStatistic();
    ui::setMousePointer(ui::vbHourglass);
    int count = 0;
    Folders folders{gl_chemin, chemin_stat};
    // The pointer has already been put back by reported(), so nothing is left to undo here.
    if (!reported([&] { count = prepareWorkLines(stat_, profile_, folders); })) return;
    gl_nb_enr = count;
    // Tested before the view is opened, so the preview starts with at least one line.
    if (count <= 0) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("Edition vide"));
        cmdAnnule_Click();
        return;
    }
    // Hides the choices, and "&Valider" with them, to leave the window to the view. The choices
    // stay as taken in stat_.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame7, Frame2, Frame10, Frame17, Frame19, Frame18, Frame21,
                                                      Frame23, Frame24, Frame25, Frame27})
        w->hide();
    FrmVisu->show();
    Visu->show();
    ui::setMousePointer(ui::vbDefault);
    Visu->cls();
    debutvisu();
}

// Opens the work table filled by the validation and sets up the view at its first page. It relies
// on stat_ having been taken just before.
void XA_staedt::debutvisu() {
    Label4->hide();
    if (!names_) return;
    reported([&] {
        // The lines are opened before the view, which is built from them and from names_.
        lines_ = std::make_unique<WorkLines>(openWorkTable(Folders{gl_chemin, chemin_stat}), profile_.screen);
        // Chooses between the customer's name and the statistic's title before the first page
        // looks names up.
        names_->setStatisticName(stat_.statisticName);
        view_ = std::make_unique<StatisticView>(stat_, *lines_, *names_, profile_.brandWording);
        view_->setOrdersWording(profile_.ordersLayouts);
        view_->setSupplierWording(profile_.suppliers);
        view_->restart();
    });
    // Draws the first page. If the setup failed before a view was made, view_ is null and the call
    // returns at once.
    Cmdsuite_Click();
}

// Moves forward only: the page is cleared and the next one drawn in its place. On the last page
// the click has no effect and that page stays in view, because the end is tested before the
// clearing.
void XA_staedt::Cmdsuite_Click() {
    if (!view_ || view_->atEnd()) return;
    reported([&] {
        Visu->cls();
        view_->nextPage(*Visu);
    });
    // Outside the guarded block, so the widget is repainted even when drawing the page failed.
    Visu->update();
}

// The common way out, called for an abandoned, empty or printed statistic as well as by its
// button. Callers must not go on using the form as if it were still open.
void XA_staedt::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    ui::forms::unload(this);
}

void XA_staedt::CmdFin_Click() {
    FrmVisu->hide();
    cmdAnnule_Click();
}

// The request given by the menu comes first; gl_mode serves a screen that was opened without one.
QString XA_staedt::requestedKind() const {
    if (const auto* r = request<shell::StatisticRequest>()) return r->kind;
    return gl_mode;
}

// Printing takes one or two steps. Without typed titles, or when the user keeps the title,
// impstat() runs at once; otherwise the boxes are shown and cmdok_Click() prints when they are
// filled.
void XA_staedt::CmdImp_Click() {
    if (!profile_.print.typedTitles) {
        impstat();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Voulez-vous changer le titre ? "), ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
        // Emptied so that text left in the boxes does not reach the printout.
        for (ui::TextBox* b : {xtitre, xtitre2, xtitre3, xtitre4}) b->setText(QString());
        impstat();
        return;
    }
    cmdok->show();
    for (ui::TextBox* b : {xtitre, xtitre4, xtitre2, xtitre3}) b->show();
    xtitre->setFocus();
}

void XA_staedt::cmdok_Click() { impstat(); }

// Prints the statistic held in stat_ from the work table, then closes the screen whatever the
// outcome, even if the table could not be opened.
void XA_staedt::impstat() {
    if (!names_) return;
    PrintChoices choices;
    choices.breakBeforeTotal =
        ui::MsgBox(QStringLiteral("Voulez-vous un saut de page avant l'édition du total général ? "),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
    choices.titles = {xtitre->Text(), xtitre2->Text(), xtitre3->Text(), xtitre4->Text()};
    // The printing opens its own reader and does not touch lines_, so it does not depend on the
    // page reached in the view.
    std::unique_ptr<WorkLines> lines;
    if (reported([&] {
            lines = std::make_unique<WorkLines>(openWorkTable(Folders{gl_chemin, chemin_stat}), profile_.screen, 2000,
                                                printFields());
        })) {
        names_->setStatisticName(stat_.statisticName);
        const int kind = stat_.kindNumber();
        // The run takes its column layout from the kind: the orders profile has its own set, the
        // others share the sales layouts.
        StatisticPrint run(stat_, profile_, *lines, *names_, choices,
                           profile_.ordersLayouts ? ordersLayout(kind) : salesLayout(kind));
        // Printed, cancelled or failed (reported by the run), the screen closes.
        run.run(print::Printer(), [&] {
            // Cancelling the dialog returns false to the run; the hourglass and the hiding of the
            // buttons come after it, so they do not appear for a cancelled print.
            if (ShowPrinterDialog(this, 0) == cdlCancel) return false;
            ui::setMousePointer(ui::vbHourglass);
            FrmVisu->hide();
            return true;
        });
    }
    cmdAnnule_Click();
}

namespace {
// Left in the local folder from the first local copy replaced to the last:
// while it is there, the local copies may be of different dates (a copy
// refused once another had taken its place, or the program stopped
// meanwhile), and the statistics are not opened on them.
const QString kUnfinishedLocalCopy = statistics::kLocalSalesFolder + QStringLiteral("copie_locale_inachevee.txt");
// Kept as one sentence because several messages of the local copy add it to their own text.
const QString kNotOnAMix = QStringLiteral("Les statistiques ne sont pas ouvertes sur des copies locales de dates différentes.");
} // namespace

// Decides whether the statistics can read the local copies, offering to refresh them first. False
// makes Form_Load() unload the screen.
bool XA_staedt::localCopies() {
    chemin_stat = kLocalSalesFolder;
    const QString local = kLocalSalesFolder + profile_.linesFile;
    // Without a local lines file there is nothing to fall back on, so the copy starts without a
    // question.
    if (!os::fileExists(local)) return copiebases();
    // Tested before the newest invoice is read: on a mixed set, its number would describe one file
    // and not the others.
    if (os::fileExists(kUnfinishedLocalCopy)) {
        // Never read from one copy of a mix: recopied, or not opened.
        if (ui::MsgBox(QStringLiteral("La dernière copie locale des factures n'a pas pu être terminée : les copies locales (%1) "
                                      "sont de dates différentes. Voulez-vous recopier les factures ? ")
                           .arg(profile_.localCopyFiles.join(QStringLiteral(", "))),
                       ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
            return copiebases();
        ui::MsgBox(kNotOnAMix + QStringLiteral(" Relancez les statistiques pour recopier les factures."), ui::vbExclamation);
        return false;
    }
    // Stays empty if the local file cannot be read; the failure is then reported and no question
    // is asked.
    QString question;
    reported([&] {
        auto rs = data::newestDocument(db::Database::open(local));
        if (rs->eof())
            question = QStringLiteral("Vous ne disposez d'aucune facture - Voulez-vous recopier les factures ? ");
        else
            question = QStringLiteral("Vous disposez des factures jusqu'à la N° ") + rs->text("fac_no") + QStringLiteral(" du ") +
                       rs->text("fac_fdat") + QStringLiteral(" - Voulez-vous recopier les factures plus récentes ? ");
    });
    // Declining is accepted here, unlike in the branch above, because the marker file is absent:
    // the copies are old but go together.
    if (!question.isEmpty() && ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion) == ui::vbYes) return copiebases();
    return true;
}

// Copies the files in four steps: check the sources, write the new copies aside, put the marker
// file in place and replace the local files, then remove the marker. Returns whether the local
// copies can be read together, which may be true even when the refresh failed.
bool XA_staedt::copiebases() {
    chemin_stat = kLocalSalesFolder;
    // A mix left by an earlier copy stays one until a copy is finished.
    const bool mixed = os::fileExists(kUnfinishedLocalCopy);
    // The line read is used as a plain prefix to the file names, so it must end with its
    // separator: "D:\gv\" followed by the name of a file.
    std::optional<QString> source;
    reported([&] { source = os::readFirstLine(shell::appFile(QStringLiteral("CHEMINGV.ZC"))); });
    const QStringList files = profile_.localCopyFiles;
    // Nothing is overwritten unless every file to copy is there.
    QString missing;
    // An unreadable file and an empty line are treated alike, as source has no usable value in
    // either case.
    if (!source || source->isEmpty()) missing = QStringLiteral("Le fichier CHEMINGV.ZC est introuvable ou vide.");
    else if (!os::dirExists(*source)) missing = QStringLiteral("Le dossier ") + *source + QStringLiteral(" est introuvable.");
    else
        for (const QString& f : files)
            if (!os::fileExists(*source + f)) {
                missing = QStringLiteral("Le fichier ") + *source + f + QStringLiteral(" est introuvable.");
                // The first file missing is enough to give up; the message names that one alone.
                break;
            }
    if (!missing.isEmpty()) {
        ui::MsgBox(missing + QStringLiteral("\nLes copies locales ne sont pas mises à jour.") +
                   (mixed ? QLatin1Char(' ') + kNotOnAMix : QString()));
        // Nothing was touched, so the answer depends on the marker alone: a mix stays closed to
        // the statistics.
        return !mixed;
    }
    // Every copy is written beside its local file first, and the local files
    // are replaced only once all are written: the statistics never read a
    // new copy beside older ones.
    std::vector<db::WholeFileCopy> copies;
    // Filled in step with the copies, for the failure message below.
    QStringList sources;
    for (const QString& f : files) {
        copies.push_back({os::findPath(*source + f), os::nativePath(kLocalSalesFolder + f)});
        sources << copies.back().source;
    }
    // Declared outside the try block because the failure handling needs to know how many files had
    // been replaced.
    qsizetype placed = 0;
    try {
        // Creates the folder for a first copy; an existing one is left as it is.
        QDir().mkpath(os::nativePath(kLocalSalesFolder));
        db::copyDatabaseFilesTogether(
            copies,
            [&](qint64 done, qint64) {
                // every copy written, none in place yet: from here to the
                // last one in place, the local copies may be a mix
                if (done == files.size()) os::writeOneLine(kUnfinishedLocalCopy, files.join(QLatin1Char(' ')));
                // The counter runs over twice the number of files, first for the writing and then
                // for the replacing. With three files, 2 gives 0 placed, 3 writes the marker and
                // still gives 0, and 4 gives 1.
                placed = std::max<qsizetype>(0, qsizetype(done) - files.size());
            },
            {},
            [&](const db::WholeFileCopy& c) {
                const QString f = QFileInfo(c.target).fileName();
                // The normal pointer is shown while the message waits for an answer, then the
                // hourglass returns for the rest of the copy.
                ui::setMousePointer(ui::vbDefault);
                ui::MsgBox(QStringLiteral("Copie ") + *source + f + QStringLiteral(" sur ") + kLocalSalesFolder + f);
                ui::setMousePointer(ui::vbHourglass);
            });
    } catch (const std::exception& e) {
        // Removes the copies written aside, with their journals. For a file already replaced there
        // may be none left; QFile::remove then just returns false.
        for (const db::WholeFileCopy& c : copies) {
            QFile::remove(db::pendingCopyName(c.target));
            QFile::remove(db::pendingCopyName(c.target) + QStringLiteral("-journal"));
        }
        // Nothing replaced: the local copies are as they were, a mix or not.
        if (placed == 0 && !mixed) QFile::remove(os::nativePath(kUnfinishedLocalCopy));
        // Which local copies are new, which are not, and whether the
        // statistics can read them: all of the previous ones, or none.
        bool together = placed == 0 && !mixed;
        // Untouched copies are usable only if the whole set is present: when a first copy fails,
        // the missing local files turn this to false.
        for (const db::WholeFileCopy& c : copies) together = together && QFileInfo::exists(c.target);
        const QString list = files.join(QStringLiteral(", "));
        QString fate;
        // The files are replaced in list order, so placed splits the list. With three files and
        // placed at 1, the first is named as copied and the other two as not copied.
        if (placed == 0)
            fate = QStringLiteral("Aucune copie locale n'a été remplacée (%1) : ").arg(list) +
                   (together ? QStringLiteral("les statistiques portent sur les copies locales précédentes.")
                    : mixed  ? QStringLiteral("elles restent de dates différentes. ") + kNotOnAMix
                             : QStringLiteral("les statistiques ne sont pas ouvertes."));
        else
            fate = QStringLiteral("Copiée(s) : %1. Non copiée(s) : %2. ")
                       .arg(files.mid(0, placed).join(QStringLiteral(", ")), files.mid(placed).join(QStringLiteral(", "))) +
                   kNotOnAMix;
        // What stopped it as the system said it, then once which local
        // copies were replaced and which were not (`fate`, just above).
        const auto* partly = dynamic_cast<const db::CopiesNotAllPlaced*>(&e);
        ui::setMousePointer(ui::vbDefault);
        ui::Beep();
        // If the failure came while replacing files, its own reason is shown; otherwise the
        // message is built from the exception and the source paths.
        ui::MsgBox((partly ? partly->reason()
                           : PlainFailureText(e, sources, QStringLiteral("relancez les statistiques pour recopier les factures."))) +
                       QLatin1Char(' ') + fate,
                   ui::vbOKOnly + ui::vbExclamation);
        // True lets the screen open on the previous copies in spite of the failure; false closes
        // it.
        return together;
    }
    // Every local copy replaced: they go together again.
    QFile::remove(os::nativePath(kUnfinishedLocalCopy));
    ui::setMousePointer(ui::vbDefault);
    // The marker is gone by now, so the next opening asks about newer invoices instead of
    // reporting an unfinished copy.
    return true;
}

#include "moc_XA_staedt.cpp"
