// Purchase statistics screen: the criteria, the selection shown in the list,
// the heading sorts and the print of one of the four reports.
#include "stock/XA_stkstat.h"
#include "shell/guarded.h"

#include "masters/common/lookup_combos.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "stock/stock_grids.h"

#include <QIcon>
#include <QStyle>

using namespace stock;

namespace {
// Shown both when a run finds no row and when a print has nothing to print.
const QString kNoMovement = QStringLiteral("Aucun mouvement durant cette période");
}

// Builds and wires the controls without opening any database. Db1 stays null until Form_Load,
// which is why the handlers that query test it first.
XA_stkstat::XA_stkstat() {
    setObjectName("XA_stkstat");
    setCaption(QStringLiteral("Statistiques sur les achats (Entrées en stocks)"));
    using namespace ui::layout;
    // The fourth field names the container: Frame2 sits in Frame1 and the Option2 buttons in
    // Frame2, so showing or hiding Frame1 does the same to the whole print panel. The Option2
    // buttons have no handler because their state is read only when printing.
    const Item items[] = {
        {"", label(), "Sélectionner le fournisseur concerné", "", twips(120, 150, 4000, 285)},
        {"Combo1", Combo1, "", "", twips(4200, 120, 7000, 315), {}, {click(&XA_stkstat::Combo1_Click), lostFocus(&XA_stkstat::Combo1_LostFocus)}},
        {"", label(), "Sélectionner l'article concerné", "", twips(120, 550, 4000, 285)},
        {"Combo2", Combo2, "", "", twips(4200, 520, 7000, 315), {}, {click(&XA_stkstat::Combo2_Click), lostFocus(&XA_stkstat::Combo2_LostFocus)}},
        {"", label(), "Sélectionner la famille concernée", "", twips(120, 950, 4000, 285)},
        {"Combo7", Combo7, "", "", twips(4200, 920, 7000, 315), {}, {click(&XA_stkstat::Combo7_Click), lostFocus(&XA_stkstat::Combo7_LostFocus)}},
        {"", label(), "Sélectionner la sous-famille concernée", "", twips(120, 1350, 4000, 285)},
        {"Combo8", Combo8, "", "", twips(4200, 1320, 7000, 315), {}, {click(&XA_stkstat::Combo8_Click), lostFocus(&XA_stkstat::Combo8_LostFocus)}},
        {"", label(), "Sélectionner la s/sous-famille concernée", "", twips(120, 1750, 4000, 285)},
        {"Combo11", Combo11, "", "", twips(4200, 1720, 7000, 315), {}, {click(&XA_stkstat::Combo11_Click), lostFocus(&XA_stkstat::Combo11_LostFocus)}},
        {"", label(), "On considérera les mouvements de  stock , dont la date d'entrée en stock", "",
         twips(120, 2200, 11000, 285)},
        {"", label(), "est comprise entre le", "", twips(120, 2620, 2200, 285)},
        {"Mskdeb", Mskdeb, "", "", twips(2400, 2570, 1500, 345), {}, lostFocus(&XA_stkstat::Mskdeb_LostFocus)},
        {"", label(), "et le", "", twips(4200, 2620, 700, 285)},
        {"Mskfin", Mskfin, "", "", twips(5000, 2570, 1500, 345), {}, lostFocus(&XA_stkstat::Mskfin_LostFocus)},
        {"", label(), "inclus", "", twips(6800, 2620, 1000, 285)},
        {"cmdValide", cmdValide, "", "", twips(15400, 120, 1200, 825), {}, click(&XA_stkstat::cmdValide_Click)},
        {"cmdquitte", cmdquitte, "", "", twips(16800, 120, 1200, 825), {}, click(&XA_stkstat::cmdquitte_Click)},
        {"Frame1", Frame1, "Edition :", "", twips(11400, 1050, 6600, 2000)},
        {"Option1(0)", Option1[0], "Par fournisseur /article", "Frame1", twips(150, 300, 2800, 285), {}, click(&XA_stkstat::Option1_Click, 0)},
        {"Option1(1)", Option1[1], "Par article / fournisseur", "Frame1", twips(150, 650, 2800, 285), {}, click(&XA_stkstat::Option1_Click, 1)},
        {"Option1(2)", Option1[2], "Par fournisseur", "Frame1", twips(150, 1000, 2800, 285), {}, click(&XA_stkstat::Option1_Click, 2)},
        {"Option1(3)", Option1[3], "Par article", "Frame1", twips(150, 1350, 2800, 285), {}, click(&XA_stkstat::Option1_Click, 3)},
        {"Frame2", Frame2, "Type d'édition", "Frame1", twips(3000, 250, 2000, 1100)},
        {"Option2(0)", Option2[0], "Détail", "Frame2", twips(150, 350, 1700, 285)},
        {"Option2(1)", Option2[1], "Récapitulatif", "Frame2", twips(150, 700, 1700, 285)},
        {"CmdImp", CmdImp, "", "Frame1", twips(5200, 300, 1200, 700), {}, click(&XA_stkstat::CmdImp_Click)},
        {"cmdAnnule", cmdAnnule, "", "Frame1", twips(5200, 1100, 1200, 700), {}, click(&XA_stkstat::cmdAnnule_Click)},
        {"Label1", Label1, "LES MOUVEMENTS DE STOCK", "", twips(120, 3150, 17880, 285)},
        {"DBGrid1", DBGrid1, "", "", twips(120, 3450, 17880, 6600), {}, headClick(&XA_stkstat::DBGrid1_HeadClick)},
    };
    build(this, items);
    // The layout is in twips. At 15 twips a pixel, 18200 by 10250 gives 1213 by 683 pixels, the
    // fractions being cut.
    resize(int(18200 / ui::twipsPerPixelX()), int(10250 / ui::twipsPerPixelY()));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    DBGrid1->setHeadings(headings(purchaseColumns()));
    Mskdeb->setFormat(QStringLiteral("dd-mmm-yyyy"));
    Mskfin->setFormat(QStringLiteral("dd-mmm-yyyy"));
    // A report and a type are chosen from the start, so a print asked for without touching the
    // options has a definite meaning.
    Option1[0]->setChecked(true);
    Option2[0]->setChecked(true);

    // Picture buttons: an icon and a tip in place of a caption.
    struct Picture {
        ui::CommandButton* button;
        QIcon icon;
        const char* tip;
    };
    const Picture pictures[] = {
        {cmdValide, style()->standardIcon(QStyle::SP_DialogApplyButton), "Choisir l'édition"},
        {cmdquitte, style()->standardIcon(QStyle::SP_DialogCloseButton), "Quitter"},
        {CmdImp, QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_DialogSaveButton)),
         "Imprimer"},
        {cmdAnnule, style()->standardIcon(QStyle::SP_DialogCancelButton), "Annuler"},
    };
    for (const Picture& p : pictures) {
        p.button->setIcon(p.icon);
        p.button->setIconSize(QSize(32, 32));
        // The tips are plain char strings holding accented letters, hence the explicit decoding
        // from UTF-8.
        p.button->setToolTip(QString::fromUtf8(p.tip));
    }
}

XA_stkstat::~XA_stkstat() = default;

// The order matters: the databases are opened before the lists are filled, and the lists before
// the first run, because that run reads its criteria from the combo texts.
void XA_stkstat::Form_Load() {
    Frame1->setVisible(false);
    // Without this option the screen closes before a database is opened. Db1 then stays null, and
    // a handler that still fires does not query.
    if (!shell::edition().stock.purchaseStatistics) {
        ui::MsgBox(QStringLiteral("Contacter Molvera Service pour ce choix"));
        cmdquitte_Click();
        return;
    }
    shell::guarded([this] {
        Db1 = openPurchaseFiles(gl_chemin);
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // The bounds are eight-character texts, and these two extremes leave the period open at
        // both ends until a date is entered.
        xdated = QStringLiteral("00000000");
        xdatef = QStringLiteral("99999999");
        FillSupplierCombo();
        FillArticleCombo();
        FillFamilyCombo();
        FillSubFamilyCombo();
        FillSubSubFamilyCombo();
        RunSelection();
    });
}

// ---------------------------------------------------------------- combos

// The supplier and article files may hold a million rows: their lists are
// read as they are scrolled.
void XA_stkstat::FillSupplierCombo() {
    // The added 999999 entry stands for no choice of supplier. The text of the box goes whole into
    // the criteria, so the layout of the entries, code first and then " # ", is also what the
    // selection has to read.
    masters::fillLookupLists({Combo1}, Db2, QStringLiteral("Select * from strfournis order by fou_nom, fou_vil"),
                             {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

void XA_stkstat::FillArticleCombo() {
    masters::fillLookupLists({Combo2}, Db2, QStringLiteral("Select * from strarticle order by ref_art, col_art"),
                             {"ref_art", " # ", "col_art", " # ", "lib_art"}, {QStringLiteral("999999 # Tous les articles")});
}

// The three family levels use fillLookupCombos, not the scrolled lists of the suppliers and
// articles. Their added entry has the three-digit code 999, which fits the three characters that
// ApplyFamilyFilter takes from the text.
void XA_stkstat::FillFamilyCombo() {
    masters::fillLookupCombos({Combo7}, Db2, QStringLiteral("select * from strparafm"), {"num_fam", "- ", "nom_fam"},
                              {QStringLiteral("999 # Toutes les Familles")});
}

void XA_stkstat::FillSubFamilyCombo() {
    masters::fillLookupCombos({Combo8}, Db2, QStringLiteral("select * from strparasf"), {"num_sfam", "- ", "nom_sfam"},
                              {QStringLiteral("999 # Toutes les Sous-Familles")});
}

void XA_stkstat::FillSubSubFamilyCombo() {
    masters::fillLookupCombos({Combo11}, Db2, QStringLiteral("select * from strparassf"), {"num_ssfam", "- ", "nom_ssfam"},
                              {QStringLiteral("999 # Toutes les Sous-Sous-Familles")});
}

// Choosing a row runs the selection; leaving the box then runs it again only
// when the criteria changed meanwhile (a typed text).
void XA_stkstat::Combo1_Click() { RunSelection(); }
void XA_stkstat::Combo2_Click() { RunSelection(); }
void XA_stkstat::Combo7_Click() { RunSelection(); }
void XA_stkstat::Combo8_Click() { RunSelection(); }
void XA_stkstat::Combo11_Click() { RunSelection(); }
void XA_stkstat::Combo1_LostFocus() { runIfChanged(); }
void XA_stkstat::Combo2_LostFocus() { runIfChanged(); }
void XA_stkstat::Combo7_LostFocus() { runIfChanged(); }
void XA_stkstat::Combo8_LostFocus() { runIfChanged(); }
void XA_stkstat::Combo11_LostFocus() { runIfChanged(); }

// ---------------------------------------------------------------- dates

void XA_stkstat::leaveDateBox(ui::MaskedDate* box, QString& bound, const QString& fallback, const QString& refusal) {
    // Putting the focus back on a refused box moves the focus too. That change is ignored, so it
    // neither resets a bound nor brings up a second message.
    if (refocusing()) return;
    // The bound is reset before the text is examined, so a cleared or refused date does not leave
    // the former one in force. If the start was valid and is then mistyped, xdated is back at
    // 00000000.
    bound = fallback;
    // Cleared: the default bound holds from the next run on.
    if (box->isEmpty()) return;
    if (const auto b = periodBound(box->Text())) {
        bound = *b;
        runIfChanged();
        return;
    }
    // A refused date runs nothing: the list keeps showing the previous selection while the user
    // corrects the box.
    ui::MsgBox(refusal);
    keepFocus(box);
}

void XA_stkstat::Mskdeb_LostFocus() {
    leaveDateBox(Mskdeb, xdated, QStringLiteral("00000000"), QStringLiteral("date début non valide"));
}

void XA_stkstat::Mskfin_LostFocus() {
    leaveDateBox(Mskfin, xdatef, QStringLiteral("99999999"), QStringLiteral("date fin non valide"));
}

// ---------------------------------------------------------------- selection

PurchaseCriteria XA_stkstat::criteria() const {
    // The bounds come from xdated and xdatef, which change when a date box is left, while the
    // texts are read straight from the controls. A date still being typed is therefore in
    // startText or endText but not yet in the bound.
    PurchaseCriteria c;
    c.from = xdated;
    c.to = xdatef;
    c.startText = Mskdeb->Text();
    c.endText = Mskfin->Text();
    c.supplier = Combo1->Text();
    c.article = Combo2->Text();
    c.family = Combo7->Text();
    c.subFamily = Combo8->Text();
    c.subSubFamily = Combo11->Text();
    return c;
}

void XA_stkstat::runIfChanged() {
    // lastRun_ is empty before the first run, which counts as a change. A combo click stores its
    // criteria there, so leaving that combo afterwards compares equal and does no second query.
    if (lastRun_ && *lastRun_ == criteria()) return;
    RunSelection();
}

void XA_stkstat::showSelection(const SqlText& q) {
    // The model is created at the first display and reused afterwards. The form is its parent and
    // deletes it.
    if (!list_) list_ = new ui::QueryModel(this);
    showQuery(DBGrid1, list_, Db1, q.sql, q.params, purchaseColumns());
}

void XA_stkstat::RunSelection() {
    // A control can fire before Form_Load has opened the files, or after the edition check has
    // refused the screen.
    if (!Db1) return;
    shell::guarded([this] {
        ui::setMousePointer(ui::vbHourglass);
        const PurchaseCriteria c = criteria();
        // Stored before the query, so a run that fails or finds nothing is not repeated, with its
        // message, each time a box is left with the same criteria.
        lastRun_ = c;
        ++runs;
        // The first pass leaves the family levels out, which tells whether the period, supplier
        // and article have movements at all. req_sql1 is kept without an order because the list
        // and the heading clicks each append their own.
        req_sql1 = purchaseSelection(c, false);
        titre = req_sql1.titre;
        showSelection(req_sql1.sql() + purchaseListOrder());
        // The count comes from the model that showSelection has just loaded, so this test cannot
        // move above it. The pointer is restored before the message, which waits for the user.
        if (list_->knownQueryRows() == 0) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(kNoMovement);
            return;
        }
        // Either branch ends the hourglass, ApplyFamilyFilter doing so after its own query.
        if (anyFamilyChosen(c)) ApplyFamilyFilter();
        else ui::setMousePointer(ui::vbDefault);
    });
}

// Second pass of RunSelection. It replaces req_sql1 and titre, so later heading sorts and prints
// work on the narrowed selection. If the family levels leave no row, the list is empty without a
// message, and CmdImp_Click makes its own check.
void XA_stkstat::ApplyFamilyFilter() {
    x_fam = Combo7->Text().left(3);
    x_sfam = Combo8->Text().left(3);
    x_ssfam = Combo11->Text().left(3);
    req_sql1 = purchaseSelection(criteria(), true);
    titre = req_sql1.titre;
    showSelection(req_sql1.sql() + purchaseListOrder());
    ui::setMousePointer(ui::vbDefault);
}

// Shows the current selection again in another order. The criteria are not read, so lastRun_ and
// runs stay as they are. A heading without an order, or a click before a selection exists, does
// nothing.
void XA_stkstat::DBGrid1_HeadClick(int col) {
    const QString order = headingOrder(col);
    if (!Db1 || order.isEmpty() || req_sql1.where.isEmpty()) return;
    shell::guarded([this, &order] { showSelection(req_sql1.sql() + order); });
}

// ---------------------------------------------------------------- print

void XA_stkstat::cmdValide_Click() { Frame1->setVisible(true); }
// Only hides the panel: the options chosen in it are kept for the next time it is opened.
void XA_stkstat::cmdAnnule_Click() { Frame1->setVisible(false); }

void XA_stkstat::Option1_Click(int index) {
    // The report by supplier exists only as a summary. The summary button is set before the detail
    // button is hidden, as CmdImp_Click reads the detail button even when it cannot be seen. Going
    // to another report shows the detail button again but leaves the summary chosen.
    if (index == int(PurchaseReport::Supplier)) {
        Option2[1]->setValue(true);
        Option2[0]->setVisible(false);
    } else {
        Option2[0]->setVisible(true);
    }
}

// The position in Option1 is cast to PurchaseReport, so the buttons must stay in the order of the
// enum values.
PurchaseReport XA_stkstat::chosenReport() const {
    for (size_t i = 0; i < Option1.size(); ++i)
        if (Option1[i]->value()) return PurchaseReport(int(i));
    return PurchaseReport::SupplierArticle;
}

// Prints req_sql1, the selection behind the list with its family filter. An order chosen by a
// heading click is not part of it and does not reach the report.
void XA_stkstat::CmdImp_Click() {
    if (!Db1 || req_sql1.where.isEmpty()) {
        cmdquitte_Click();
        return;
    }
    PurchaseReportOptions o;
    o.kind = chosenReport();
    o.detail = Option2[0]->value();
    o.titre = titre;
    o.printedAt = vb::Now();
    // Nothing to print: said before the printer is chosen; the screen stays
    // for other criteria.
    bool any = false;
    // Separates a failed query from an empty one: it is set on entry and cleared by the last
    // statement, so it stays true when guarded ends the block early. No message about missing
    // movements is then shown.
    bool failed = false;
    shell::guarded([&] {
        failed = true;
        // The selected value is the constant 1, so a null scalar can only mean that no row
        // matched. The limit stops the query at the first one.
        const SqlText q = req_sql1.sql({QStringLiteral("1")}) + QStringLiteral(" limit 1");
        any = !Db1->scalar(q.sql, q.params).isNull();
        failed = false;
    });
    if (failed) return;
    if (!any) {
        ui::MsgBox(kNoMovement);
        return;
    }
    print::ReportSetup setup = purchaseReportSetup(o);
    setup.dialog = [this] { return ShowPrinterDialog(this, 0) != cdlCancel; };
    print::ReportRunner runner(print::Printer(), setup);
    // Starts true so that a run which does not reach the print body, as when the printer dialog is
    // cancelled, is not reported as having no movement.
    bool printed = true;
    runner.run([&](print::ReportRunner& r) { printed = printPurchaseReport(r, Db1, req_sql1, o); });
    // The movements went away between the check and the print.
    if (!printed) ui::MsgBox(kNoMovement);
    // The screen closes after the runner returns, whether or not something was printed.
    cmdquitte_Click();
}

void XA_stkstat::cmdquitte_Click() { ui::forms::unload(this); }

#include "moc_XA_stkstat.cpp"
