// Dealer screen: its controls, opening, the list with its selection and
// sort, the CSV export, the printed list and leaving the screen.
#include "masters/suppliers/VK_conges.h"

#include "masters/common/csv_export.h"
#include "masters/common/list_screen.h"
#include "masters/common/lookup_combos.h"
#include "masters/suppliers/control_table.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"


using namespace masters;
using namespace masters::suppliers;

namespace {

using K = Kind;

const std::vector<ControlRow>& controlRows() {
    static const std::vector<ControlRow> rows = [] {
        std::vector<ControlRow> r = {
            // ---------------------------------------------------------- list
            {K::Label, "DBGrid1Caption", "", "LES CONCESSIONNAIRES", 10, 5, 700, 20},
            {K::Grid, "DBGrid1", "", "LES CONCESSIONNAIRES", 10, 25, 700, 600},
            {K::Frame, "Frame8", "", "Sélection de vos concessionnaires", 720, 5, 280, 400},
            {K::Frame, "Frame16", "Frame8", "Paramétrages divers du client", 5, 20, 270, 375},
        };
        appendSelectionRows(r, 9, 30);
        r.insert(r.end(), {
            {K::Label, "Label29", "Frame16", "Type ", 10, 280, 120, 20},
            {K::Combo, "Combo30", "Frame16", "", 10, 300, 250, 24},
            {K::Label, "Label20", "Frame16", "Client Facturation", 10, 326, 120, 20},
            {K::Combo, "Combo80", "Frame16", "", 10, 346, 250, 24},
            {K::Frame, "Frame3", "", "Votre choix", 720, 410, 280, 215},
            {K::Button, "cmdajout", "Frame3", "&Ajouter", 15, 25, 120, 34},
            {K::Button, "cmdmodifier", "Frame3", "&Modifier", 145, 25, 120, 34},
            {K::Button, "cmdsupprime", "Frame3", "&Supprimer", 15, 70, 120, 34},
            {K::Button, "CmdImp", "Frame3", "&Imprimer", 145, 70, 120, 34},
            {K::Button, "cmdexcel", "Frame3", "E&xcel", 15, 115, 120, 34},
            {K::Button, "cmdquitte", "Frame3", "&Quitter", 145, 115, 120, 34},
            // ---------------------------------------------------------- card
            {K::Frame, "Frame100", "", "", 5, 5, 1000, 625},
        });
        appendContactRows(r, {120, 9, 30, 25, "Nom ", "Adresse "});
        r.push_back({K::Frame, "Frame5", "Frame100", "", 500, 15, 490, 110});
        appendPhoneRows(r, "Frame5");
        r.insert(r.end(), {
            {K::Frame, "Frame6", "Frame100", "", 500, 130, 490, 170},
            {K::Label, "Label7", "Frame6", "Type ", 10, 20, 200, 20},
            {K::Combo, "Combo3", "Frame6", "", 10, 42, 370, 24},
            {K::Text, "txttyp", "Frame6", "", 390, 43, 90, 22, 3},
            {K::Label, "Label8", "Frame6", "Client de facturation", 10, 80, 200, 20},
            {K::Combo, "Combo8", "Frame6", "", 10, 102, 370, 24},
            {K::Text, "Txtclt", "Frame6", "", 390, 103, 90, 22, 6},
            {K::Button, "cmdValide", "Frame100", "&Valider", 10, 320, 150, 40},
            {K::Button, "cmdAnnule", "Frame100", "A&nnuler", 170, 320, 150, 40},
        });
        return r;
    }();
    return rows;
}

const RecordScreenTable kDealerTable = {"strconcess", "con_cod", "Aucun concessionnaire sélectionné dans la liste",
                                        "Etes-vous sûr de vouloir supprimer le concessionnaire ", &gl_ajout_clt, &gl_modif_clt};

} // namespace

VK_conges::VK_conges(QWidget* parent) : RecordScreen(parent, kDealerTable) {
    setObjectName(QStringLiteral("VK_conges"));
    setCaption(QStringLiteral("Zarezoz des clients"));
    buildControls();
    connectHandlers();
    setFixedSize(1010, 635);
}

VK_conges::~VK_conges() = default;

void VK_conges::buildControls() {
    const ControlTable t(this, controlRows());
    takeSharedControls(t, dealerColumnCaptions());
    Combo30 = t.get<ui::ComboBox>("Combo30");
    Combo80 = t.get<ui::ComboBox>("Combo80");
    txttyp = t.get<ui::TextBox>("txttyp");
    Combo3 = t.get<ui::ComboBox>("Combo3");
    Combo8 = t.get<ui::ComboBox>("Combo8");
}

void VK_conges::connectHandlers() {
    connectSharedHandlers({Combo10, Combo11, Combo12, Combo13, Combo30, Combo80});
    connect(cmdajout, &ui::CommandButton::Click, this, &VK_conges::cmdajout_Click);
    connect(cmdValide, &ui::CommandButton::Click, this, &VK_conges::cmdValide_Click);
    connect(CmdImp, &ui::CommandButton::Click, this, &VK_conges::CmdImp_Click);
    connect(cmdexcel, &ui::CommandButton::Click, this, &VK_conges::cmdexcel_Click);
    connect(Txtcod, &ui::TextBox::LostFocus, this, &VK_conges::Txtcod_LostFocus);
    connect(Combo3, &ui::ComboBox::LostFocus, this, &VK_conges::Combo3_LostFocus);
    connect(Combo3, &ui::ComboBox::Click, this, &VK_conges::Combo3_LostFocus);
    connect(Combo8, &ui::ComboBox::LostFocus, this, &VK_conges::Combo8_LostFocus);
    connect(Combo8, &ui::ComboBox::Click, this, &VK_conges::Combo8_LostFocus);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &VK_conges::DBGrid1_HeadClick);
}

void VK_conges::Form_Load() {
    loadScreen([&] {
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

QStringList VK_conges::listFields() const { return dealerColumnFields(); }

SqlQuery VK_conges::recordByCode(const QString& code) const { return dealerByCode(code); }

// ------------------------------------------------------------------ selection

void VK_conges::BuildDealerSelection() {
    if (loading_ || !Db1) return;
    DealerSelectionInput in;
    readSelectionFrame(in);
    in.combo30 = Combo30->Text();
    in.combo80 = Combo80->Text();
    const SelectionResult r = buildDealerSelection(in);
    if (r.resetCombo10) showComboRow(*Combo10, 0);
    if (r.resetCombo11) showComboRow(*Combo11, 0);
    if (r.resetCombo12) showComboRow(*Combo12, 0);
    if (r.resetCombo13) showComboRow(*Combo13, 0);
    req_clt = r.where;
    listQuery_ = r.full;
    printQuery_ = r.full;
    gl_req_sql = inlineLiterals(r.full);
    req_sql = gl_req_sql;
    openList(listQuery_);
}

void VK_conges::FillCodeRangeCombos() {
    fillLookupLists({Combo10, Combo11}, Db1, QStringLiteral("Select * from strconcess order by con_cod "),
                    {"con_cod", " # ", "con_nom", " - ", "con_vil"}, {QStringLiteral("999999 # Tous les concessionnaires")});
}

void VK_conges::FillNameRangeCombos() {
    fillLookupLists({Combo12, Combo13}, Db1, QStringLiteral("Select * from strconcess order by con_nom,con_vil"),
                    {"con_cod", " # ", "con_nom", " # ", "con_vil"}, {QStringLiteral("999999 # Tous les concessionnaires")});
}

void VK_conges::FillTypeFilterCombo() {
    fillLookupCombos({Combo30}, Db1, QStringLiteral("Select * from strtypconc order by typ_code"),
                     {"typ_type", " # ", "typ_code", " - ", "typ_lib"}, {QStringLiteral("999 # Toutes les types")});
}

void VK_conges::FillCustomerFilterCombo() {
    fillLookupLists({Combo80}, Db1, QStringLiteral("Select * from strclient order by clt_cod "),
                    {"clt_cod", " # ", "clt_nom", " - ", "clt_vil"}, {QStringLiteral("999999 # Tous les clients")});
}

void VK_conges::DBGrid1_HeadClick(int col) {
    if (!Db1 || req_clt.sql.isEmpty()) return;
    const QString clause = dealerHeadingOrder(col);
    if (clause.isEmpty()) return;
    listQuery_ = withOrder(req_clt, clause);
    // The printed list that follows keeps the selection, in code order.
    printQuery_ = withOrder(req_clt, QStringLiteral(" Order by con_cod"));
    gl_req_sql = inlineLiterals(printQuery_);
    req_sql = inlineLiterals(listQuery_);
    openList(listQuery_);
}

// ------------------------------------------------------------------ export and print

void VK_conges::cmdexcel_Click() {
    if (!Db1 || listQuery_.sql.isEmpty()) return;
    const SqlQuery list = listQuery_;
    runCsvExport(
        csvExportPath(gl_chemin, QStringLiteral("Concessionnaire_"), vb::Date()), dealerCsvHeader(), Db1, list.sql,
        list.params, dealerCsvLine,
        QStringLiteral("Aucun concessionnaire à exporter"));
}

void VK_conges::CmdImp_Click() {
    // The screen's own selection: gl_req_sql may hold another screen's since.
    req_sql = inlineLiterals(printQuery_);
    printListAndClose(*this, Db1, printQuery_,
                      [](print::PrintSurface& p, db::Cursor& rs) { return printDealerList(p, rs, gl_spe_nom); },
                      kNoDealerToPrint);
}

#include "moc_VK_conges.cpp"
