// Dealer screen: its controls, opening, the list with its selection and
// sort, the CSV export, the printed list and leaving the screen.
#include "masters/suppliers/VK_conges.h"

#include "masters/common/csv_export.h"
#include "masters/common/list_screen.h"
#include "masters/common/lookup_combos.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"


using namespace masters;
using namespace masters::suppliers;

namespace {

// What the shared RecordScreen needs to work on dealers: table, key field and messages. The last
// two entries are addresses, so the base screen reaches the global flags themselves and not copies
// of their values.
const RecordScreenTable kDealerTable = {"strconcess", "con_cod", "Aucun concessionnaire sélectionné dans la liste",
                                        "Etes-vous sûr de vouloir supprimer le concessionnaire ", &gl_ajout_clt, &gl_modif_clt};

} // namespace

// Creates the window and its controls only; the database is opened and the combos are filled
// later, in Form_Load.
VK_conges::VK_conges(QWidget* parent) : RecordScreen(parent, kDealerTable) {
    setObjectName(QStringLiteral("VK_conges"));
    setCaption(QStringLiteral("Zarezoz des clients"));
    buildControls();
    setFixedSize(1010, 635);
}

VK_conges::~VK_conges() = default;

// Describes the whole window as a table of rows, each with its name, member, caption, parent frame
// and position, then creates everything in one call. Frames are listed before the controls that
// name them as parent. Frame100, the card, lies over the same area as the list and its buttons, so
// the two share one window.
void VK_conges::buildControls() {
    using namespace ui::layout;
    using S = VK_conges;
    // The same handler serves both events, so the list is rebuilt whether a row is clicked or the
    // user types a text and leaves the combo.
    const Handlers selectionCombo = {lostFocus(&S::SelectionCombo_LostFocus), click(&S::SelectionCombo_LostFocus)};
    // Positions in pixels inside their frame.
    std::vector<Item> rows = {
        // ---------------------------------------------------------- list
        {"DBGrid1Caption", DBGrid1Caption, "LES CONCESSIONNAIRES", "", pixels(10, 5, 700, 20)},
        {"DBGrid1", DBGrid1, "", "", pixels(10, 25, 700, 600), {},
         {dblClick(&S::DBGrid1_DblClick), headClick(&S::DBGrid1_HeadClick)}},
        {"Frame8", Frame8, "Sélection de vos concessionnaires", "", pixels(720, 5, 280, 400)},
        {"Frame16", Frame16, "Paramétrages divers du client", "Frame8", pixels(5, 20, 270, 375)},
    };
    // These rows go in after Frame16 and before the type and customer filters, which take the
    // lower part of that frame.
    appendSelectionRows(rows, 9, 30);
    rows.insert(rows.end(), {
        {"Label29", label(), "Type ", "Frame16", pixels(10, 280, 120, 20)},
        {"Combo30", Combo30, "", "Frame16", pixels(10, 300, 250, 24), {}, selectionCombo},
        {"Label20", label(), "Client Facturation", "Frame16", pixels(10, 326, 120, 20)},
        {"Combo80", Combo80, "", "Frame16", pixels(10, 346, 250, 24), {}, selectionCombo},
        {"Frame3", Frame3, "Votre choix", "", pixels(720, 410, 280, 215)},
        {"cmdajout", cmdajout, "&Ajouter", "Frame3", pixels(15, 25, 120, 34), {}, click(&S::cmdajout_Click)},
        {"cmdmodifier", cmdmodifier, "&Modifier", "Frame3", pixels(145, 25, 120, 34), {}, click(&S::cmdmodifier_Click)},
        {"cmdsupprime", cmdsupprime, "&Supprimer", "Frame3", pixels(15, 70, 120, 34), {}, click(&S::cmdsupprime_Click)},
        {"CmdImp", CmdImp, "&Imprimer", "Frame3", pixels(145, 70, 120, 34), {}, click(&S::CmdImp_Click)},
        {"cmdexcel", cmdexcel, "E&xcel", "Frame3", pixels(15, 115, 120, 34), {}, click(&S::cmdexcel_Click)},
        {"cmdquitte", cmdquitte, "&Quitter", "Frame3", pixels(145, 115, 120, 34), {}, click(&S::cmdquitte_Click)},
        // ---------------------------------------------------------- card
        {"Frame100", Frame100, "", "", pixels(5, 5, 1000, 625)},
    });
    appendContactRows(rows, {120, 9, 30, 25, "Nom ", "Adresse ", lostFocus(&S::Txtcod_LostFocus)});
    rows.push_back({"Frame5", frame(), "", "Frame100", pixels(500, 15, 490, 110)});
    appendPhoneRows(rows, "Frame5");
    rows.insert(rows.end(), {
        {"Frame6", frame(), "", "Frame100", pixels(500, 130, 490, 170)},
        {"Label7", label(), "Type ", "Frame6", pixels(10, 20, 200, 20)},
        {"Combo3", Combo3, "", "Frame6", pixels(10, 42, 370, 24), {},
         {lostFocus(&S::Combo3_LostFocus), click(&S::Combo3_LostFocus)}},
        {"txttyp", txttyp, "", "Frame6", pixels(390, 43, 90, 22), {.maxLength = 3}},
        {"Label8", label(), "Client de facturation", "Frame6", pixels(10, 80, 200, 20)},
        {"Combo8", Combo8, "", "Frame6", pixels(10, 102, 370, 24), {},
         {lostFocus(&S::Combo8_LostFocus), click(&S::Combo8_LostFocus)}},
        {"Txtclt", Txtclt, "", "Frame6", pixels(390, 103, 90, 22), {.maxLength = 6}},
        {"cmdValide", cmdValide, "&Valider", "Frame100", pixels(10, 320, 150, 40), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule", cmdAnnule, "A&nnuler", "Frame100", pixels(170, 320, 150, 40), {}, click(&S::cmdAnnule_Click)},
    });
    build(this, rows);
    // Comes after build, once the controls described by the rows exist.
    finishSharedControls(dealerColumnCaptions());
}

void VK_conges::Form_Load() {
    loadScreen([&] {
        // Opened first, because the lookup combos filled below read their rows through Db1.
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        ui::setMousePointer(ui::vbHourglass);
        for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf}) b->setText(QString());
        FillCodeRangeCombos();
        FillNameRangeCombos();
        FillTypeFilterCombo();
        FillCustomerFilterCombo();
        FillCardCombos();
    });
}

// Must stay in step with dealerColumnCaptions(), given to finishSharedControls: the captions head
// these same columns.
QStringList VK_conges::listFields() const { return dealerColumnFields(); }

SqlQuery VK_conges::recordByCode(const QString& code) const { return dealerByCode(code); }

// ------------------------------------------------------------------ selection

void VK_conges::BuildDealerSelection() {
    // The combo handlers may fire while the screen is still loading or before the database is
    // open; a selection made then would read combos not yet filled.
    if (loading_ || !Db1) return;
    DealerSelectionInput in;
    readSelectionFrame(in);
    in.combo30 = Combo30->Text();
    in.combo80 = Combo80->Text();
    const SelectionResult r = buildDealerSelection(in);
    // buildDealerSelection sees only the texts it was given, not the controls, so it reports which
    // range combos must go back to their first row and the screen does it here.
    if (r.resetCombo10) showComboRow(*Combo10, 0);
    if (r.resetCombo11) showComboRow(*Combo11, 0);
    if (r.resetCombo12) showComboRow(*Combo12, 0);
    if (r.resetCombo13) showComboRow(*Combo13, 0);
    // Three forms are kept: req_clt without an order, for the heading clicks to build on, and the
    // full query for both the grid and the print. The last two are equal until a heading is
    // clicked.
    req_clt = r.where;
    listQuery_ = r.full;
    printQuery_ = r.full;
    // The shared globals hold plain SQL text, so the values are written into it; the grid itself
    // is opened with the query and its parameters.
    gl_req_sql = inlineLiterals(r.full);
    req_sql = gl_req_sql;
    openList(listQuery_);
}

void VK_conges::FillCodeRangeCombos() {
    // Each row reads code, " # ", name, " - ", town, as in "000012 # NOM - VILLE". The added row
    // 999999 stands for all dealers.
    fillLookupLists({Combo10, Combo11}, Db1, QStringLiteral("Select * from strconcess order by con_cod "),
                    {"con_cod", " # ", "con_nom", " - ", "con_vil"}, {QStringLiteral("999999 # Tous les concessionnaires")});
}

void VK_conges::FillNameRangeCombos() {
    // Sorted by name and town although each text still begins with the code, so the codes appear
    // out of sequence in these two combos.
    fillLookupLists({Combo12, Combo13}, Db1, QStringLiteral("Select * from strconcess order by con_nom,con_vil"),
                    {"con_cod", " # ", "con_nom", " # ", "con_vil"}, {QStringLiteral("999999 # Tous les concessionnaires")});
}

void VK_conges::FillTypeFilterCombo() {
    // The text begins with typ_type while the rows follow typ_code. The row for all types is 999,
    // on three digits, where the dealer and customer lists use 999999.
    fillLookupCombos({Combo30}, Db1, QStringLiteral("Select * from strtypconc order by typ_code"),
                     {"typ_type", " # ", "typ_code", " - ", "typ_lib"}, {QStringLiteral("999 # Toutes les types")});
}

void VK_conges::FillCustomerFilterCombo() {
    fillLookupLists({Combo80}, Db1, QStringLiteral("Select * from strclient order by clt_cod "),
                    {"clt_cod", " # ", "clt_nom", " - ", "clt_vil"}, {QStringLiteral("999999 # Tous les clients")});
}

void VK_conges::DBGrid1_HeadClick(int col) {
    // There is nothing to sort until a first selection has been made. A column without an order
    // clause leaves the list as it is.
    if (!Db1 || req_clt.sql.isEmpty()) return;
    const QString clause = dealerHeadingOrder(col);
    if (clause.isEmpty()) return;
    // Built from req_clt and not from listQuery_, which after a first click already ends with an
    // order clause and would receive a second one.
    listQuery_ = withOrder(req_clt, clause);
    // The printed list that follows keeps the selection, in code order.
    printQuery_ = withOrder(req_clt, QStringLiteral(" Order by con_cod"));
    // Here the two globals part: gl_req_sql takes the print query in code order, req_sql the list
    // as sorted on screen.
    gl_req_sql = inlineLiterals(printQuery_);
    req_sql = inlineLiterals(listQuery_);
    openList(listQuery_);
}

// ------------------------------------------------------------------ export and print

void VK_conges::cmdexcel_Click() {
    if (!Db1 || listQuery_.sql.isEmpty()) return;
    // Text and parameters are taken from one copy, so they still match if the selection is rebuilt
    // during the export. The file follows the order shown in the grid, including a sort by
    // heading.
    const SqlQuery list = listQuery_;
    runCsvExport(
        csvExportPath(gl_chemin, QStringLiteral("Concessionnaire_"), vb::Date()), dealerCsvHeader(), Db1, list.sql,
        list.params, dealerCsvLine,
        QStringLiteral("Aucun concessionnaire à exporter"));
}

void VK_conges::CmdImp_Click() {
    // The screen's own selection: gl_req_sql may hold another screen's since.
    req_sql = inlineLiterals(printQuery_);
    // Uses printQuery_, so the paper stays in code order after a click on a heading, unlike the
    // grid and the CSV file. The lambda adds the name gl_spe_nom, read when the print runs.
    printListAndClose(*this, Db1, printQuery_,
                      [](print::PrintSurface& p, db::Cursor& rs) { return printDealerList(p, rs, gl_spe_nom); },
                      kNoDealerToPrint, QStringLiteral("Liste des concessionnaires"));
}

#include "moc_VK_conges.cpp"
