// "Lancement en fabrication": the launch of the proposals to manufacture.
#include "manufacturing/QM_fabmini.h"

#include "manufacturing/sheet_print.h"
#include "platform/print/report.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "shell/modulimp.h"

#include <QColor>
#include <QDate>

using namespace manufacturing;

namespace {
// Shows the proposals to manufacture beside the orders already launched, and turns the proposals
// into orders. Form_Load opens files_, which the lists, the launch and the print all use, and
// fills both grids. cmdValide_Click then reads the proposals afresh and takes them one at a time:
// launchOrder writes the order, a message is shown if there is one, and a launched order gets its
// sheet printed. Once proposals have been processed, RefreshLaunchLists reads both lists again.
// The field and heading lists are matched by position.
const QStringList kLaunchFields{"lan_no", "lan_ref", "lan_qte", "lan_date_deb", "lan_date_tri_deb"};
const QStringList kLaunchHeadings{"N° Ordre", "Référence", "Qté à fabriquer", "Date de lancement", "date tri"};
// An order is running while its end date is still the empty date mask. The leading space matters,
// as the text is joined straight onto the select.
const QString kRunning = QStringLiteral(" where lan_date_fin = '__/__/____'");
} // namespace

// Describes the window as a table of items, each naming its parent, and lets build make it. The
// control pointers have no value before build has run, so the style sheets and whatever else
// touches a control must come after it.
QM_fabmini::QM_fabmini(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("QM_fabmini"));
    setCaption(QStringLiteral("Lancement en fabrication"));
    using namespace ui::layout;
    const QStringList proposalHeadings{QStringLiteral("Référence"), QStringLiteral("Qté à fabriquer")};
    // clang-format off
    const Item items[] = {
        {"lists",          rowGroup(),              "",                                       "",        down(1)},
        {"left",           columnGroup(),           "",                                       "lists",   across(1)},
        {"DBGrid3Caption", gridCaption("DBGrid3"),  "",                                       "left",    down()},
        {"DBGrid3",        DBGrid3,                 "LES FABRICATIONS A REALISER",            "left",    down(1), {.headings = proposalHeadings}},
        {"right",          columnGroup(),           "",                                       "lists",   across(2)},
        {"DBGrid4Caption", gridCaption("DBGrid4"),  "",                                       "right",   down()},
        {"DBGrid4",        DBGrid4,                 "LES ORDRES EN COURS DE FABRICATION",     "right",   down(1), {.headings = kLaunchHeadings}},
        {"buttons",        rowGroup(),              "",                                       "",        down()},
        {"cmdValide",      cmdValide,               "&Lancement en fabrication",              "buttons", across(), {}, click(&QM_fabmini::cmdValide_Click)},
        {"cmdval_frs",     cmdval_frs,              "&Génération des commandes fournisseurs", "buttons", across(), {}, click(&QM_fabmini::cmdval_frs_Click)},
        {"",               stretch(),               "",                                       "buttons", across()},
        {"txtref",         txtref,                  "",                                       "buttons", loose(), {.hidden = true}},
        {"txtqte",         txtqte,                  "",                                       "buttons", loose(), {.hidden = true}},
    };
    // clang-format on
    build(this, items);
    DBGrid3->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(128, 255, 128); }"));
    DBGrid4->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255, 255, 128); }"));
    resize(1100, 600);
}

QM_fabmini::~QM_fabmini() = default;

void QM_fabmini::showProposals() {
    // Made once, with the form as its parent, and used again at each refresh, so repeated
    // refreshes do not pile up models.
    if (!proposals_) proposals_ = new ui::QueryModel(this);
    proposals_->setQuery(files_, QStringLiteral("select * from ordre.strordrefab order by lan_ref"), {},
                         {QStringLiteral("lan_ref"), QStringLiteral("lan_qte")});
    proposals_->setHeadings({QStringLiteral("Référence"), QStringLiteral("Qté à fabriquer")});
    DBGrid3->setModel(proposals_);
}

// Joins where and order to the select as plain SQL text, so each must start with a space and come
// from fixed text, as the callers here do. With both empty, finished orders are listed too.
void QM_fabmini::showLaunches(const QString& where, const QString& order) {
    if (!launches_) launches_ = new ui::QueryModel(this);
    launches_->setQuery(files_, QStringLiteral("select * from ordre.strordrelanct") + where + order, {}, kLaunchFields);
    launches_->setHeadings(kLaunchHeadings);
    DBGrid4->setModel(launches_);
}

void QM_fabmini::Form_Load() {
    sheetCounter = 0;
    // Hidden until the proposals are known; it stays so when none is waiting, and DBGrid4 then
    // lists the launches without the running filter.
    DBGrid3->setVisible(false);
    shell::guarded([this] {
        files_ = openOrderFiles(gl_chemin);
        showProposals();
        if (!readProposals(*files_).empty()) {
            DBGrid3->setVisible(true);
            DBGrid4->setVisible(false);
            showLaunches(kRunning, QStringLiteral(" order by lan_ref"));
            DBGrid4->setVisible(true);
        } else {
            ui::MsgBox(QStringLiteral("Rien en attente"));
            showLaunches(QString(), QString());
        }
    });
}

// Reads both lists again after a launch. Running orders are now sorted by order number, where
// Form_Load sorts them by reference.
void QM_fabmini::RefreshLaunchLists() {
    shell::guarded([this] {
        if (!files_) return;
        DBGrid3->setVisible(false);
        showProposals();
        DBGrid3->setVisible(true);
        DBGrid4->setVisible(false);
        showLaunches(kRunning, QStringLiteral(" order by lan_no"));
        DBGrid4->setVisible(true);
    });
    // cmdValide_Click hides this button during its run, so it is brought back here, outside the
    // guarded part.
    cmdValide->setVisible(true);
}

void QM_fabmini::cmdValide_Click() {
    if (!files_) return;
    print::ReportSetup s;
    s.title = QStringLiteral("Fiches de fabrication");
    s.orientation = QPageLayout::Landscape;
    s.drawWidth = 0;
    s.dialog = [this] { return ShowPrinterDialog(this, 0) != cdlCancel; };
    // Tells whether the job got as far as having proposals to launch. It stays false when the job
    // is not run or finds nothing, and the lists are then not read again.
    bool ran = false;
    print::ReportRunner r(print::Printer(), s);
    r.run([&](print::ReportRunner& run) {
        cmdValide->setVisible(false);
        // Read again at this moment, so the launch works on the proposals now in the files and not
        // on the rows the grid was filled with.
        const std::vector<Proposal> proposals = readProposals(*files_);
        if (proposals.empty()) {
            ui::MsgBox(QStringLiteral("Rien en attente"));
            return;
        }
        // Set before the first order, so that a run which ends partway still has its lists
        // refreshed, the launched orders being already written.
        ran = true;
        ui::setMousePointer(ui::vbHourglass);
        // Each order is written whole, its proposal with it: an error stops
        // the run with the orders launched so far kept and the others still
        // proposed.
        for (const Proposal& p : proposals) {
            txtref->setText(p.ref);
            txtqte->setText(p.qtyText);
            const LaunchResult res = launchOrder(*files_, p, vb::Date());
            const QString message = launchMessage(res, p);
            if (!message.isEmpty()) {
                // The hourglass is lifted while the message waits for an answer, then put back for
                // the remaining orders.
                ui::setMousePointer(ui::vbDefault);
                ui::MsgBox(message);
                ui::setMousePointer(ui::vbHourglass);
            }
            // Any other outcome prints no sheet, and the loop goes on to the next proposal.
            if (res.outcome == LaunchOutcome::Launched) {
                SheetPrintOrder o{res.number.toLongLong(), p.ref, p.qty, p.qtyText};
                // The table is named through fab because the sheets are attached to files_ here,
                // while QM_fabfic opens their database directly. sheetCounter belongs to the form,
                // so it runs on from one launch to the next until the form is loaded again.
                printManufacturingSheet(run.surface(), *files_, o, sheetCounter, vb::Date(),
                                        QStringLiteral("fab.strfabrication"));
            }
        }
        ui::setMousePointer(ui::vbDefault);
    });
    // Repeated after the run for the case where the job ends before reaching its own reset.
    ui::setMousePointer(ui::vbDefault);
    if (ran) RefreshLaunchLists();
}

// Only tells the user that the function is not available; nothing is read or written.
void QM_fabmini::cmdval_frs_Click() {
    ui::MsgBox(QStringLiteral("La génération des commandes fournisseurs n'est pas disponible dans ce programme."));
}

#include "moc_QM_fabmini.cpp"
