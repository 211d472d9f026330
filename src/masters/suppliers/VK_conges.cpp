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

#include <QButtonGroup>
#include <QSignalBlocker>

using namespace masters;
using namespace masters::suppliers;

namespace {

using K = Kind;

const std::vector<ControlRow>& controlRows() {
    static const std::vector<ControlRow> rows = {
        // ---------------------------------------------------------- list
        {K::Label, "DBGrid1Caption", "", "LES CONCESSIONNAIRES", 10, 5, 700, 20},
        {K::Grid, "DBGrid1", "", "LES CONCESSIONNAIRES", 10, 25, 700, 600},
        {K::Frame, "Frame8", "", "Sélection de vos concessionnaires", 720, 5, 280, 400},
        {K::Frame, "Frame16", "Frame8", "Paramétrages divers du client", 5, 20, 270, 375},
        {K::Frame, "Frame17", "Frame16", "Tranche de codes", 5, 20, 260, 105},
        {K::Text, "selcodd", "Frame17", "", 10, 22, 115, 22, 9},
        {K::Text, "selcodf", "Frame17", "", 135, 22, 115, 22, 9},
        {K::Combo, "Combo10", "Frame17", "", 10, 48, 240, 24},
        {K::Combo, "Combo11", "Frame17", "", 10, 75, 240, 24},
        {K::Frame, "Frame18", "Frame16", "Tranche de noms", 5, 130, 260, 105},
        {K::Text, "selnomd", "Frame18", "", 10, 22, 115, 22, 30},
        {K::Text, "selnomf", "Frame18", "", 135, 22, 115, 22, 30},
        {K::Combo, "Combo12", "Frame18", "", 10, 48, 240, 24},
        {K::Combo, "Combo13", "Frame18", "", 10, 75, 240, 24},
        {K::Label, "Label31", "Frame16", "Trié par", 10, 248, 60, 20},
        {K::Option, "Option3(0)", "Frame16", "Code", 75, 246, 70, 22},
        {K::Option, "Option3(1)", "Frame16", "Nom", 150, 246, 70, 22},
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
        {K::Frame, "Frame1", "Frame100", "", 10, 15, 480, 110},
        {K::Label, "Label1", "Frame1", "Code", 10, 20, 85, 20},
        {K::Text, "Txtcod", "Frame1", "", 100, 18, 120, 22, 9},
        {K::Label, "Label2", "Frame1", "Nom ", 10, 48, 85, 20},
        {K::Text, "Txtnom", "Frame1", "", 100, 46, 370, 22, 30},
        {K::Label, "Label3", "Frame1", "Responsable", 10, 76, 85, 20},
        {K::Text, "Txtresp", "Frame1", "", 100, 74, 370, 22, 30},
        {K::Frame, "Frame2", "Frame100", "Adresse ", 10, 130, 480, 170},
        {K::Text, "Txtad1", "Frame2", "", 10, 24, 460, 22, 25},
        {K::Text, "Txtad2", "Frame2", "", 10, 52, 460, 22, 25},
        {K::Text, "Txtad3", "Frame2", "", 10, 80, 460, 22, 25},
        {K::Text, "Txtcp", "Frame2", "", 10, 108, 80, 22, 5},
        {K::Text, "Txtvil", "Frame2", "", 100, 108, 370, 22, 25},
        {K::Frame, "Frame5", "Frame100", "", 500, 15, 490, 110},
        {K::Label, "Label4", "Frame5", "N° Téléphone", 10, 20, 130, 20},
        {K::Text, "Txttel", "Frame5", "", 150, 18, 160, 22, 15},
        {K::Text, "Txttel2", "Frame5", "", 320, 18, 160, 22, 15},
        {K::Label, "Label5", "Frame5", "N° Télécopie", 10, 48, 130, 20},
        {K::Text, "Txtfax", "Frame5", "", 150, 46, 160, 22, 15},
        {K::Text, "txtfax2", "Frame5", "", 320, 46, 160, 22, 15},
        {K::Label, "Label6", "Frame5", "@mail", 10, 76, 130, 20},
        {K::Text, "Txtmail", "Frame5", "", 150, 74, 330, 22, 50},
        {K::Frame, "Frame6", "Frame100", "", 500, 130, 490, 170},
        {K::Label, "Label7", "Frame6", "Type ", 10, 20, 200, 20},
        {K::Combo, "Combo3", "Frame6", "", 10, 42, 370, 24},
        {K::Text, "txttyp", "Frame6", "", 390, 43, 90, 22, 3},
        {K::Label, "Label8", "Frame6", "Client de facturation", 10, 80, 200, 20},
        {K::Combo, "Combo8", "Frame6", "", 10, 102, 370, 24},
        {K::Text, "Txtclt", "Frame6", "", 390, 103, 90, 22, 6},
        {K::Button, "cmdValide", "Frame100", "&Valider", 10, 320, 150, 40},
        {K::Button, "cmdAnnule", "Frame100", "A&nnuler", 170, 320, 150, 40},
    };
    return rows;
}

template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

} // namespace

VK_conges::VK_conges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("VK_conges"));
    setCaption(QStringLiteral("Zarezoz des clients"));
    buildControls();
    connectHandlers();
    setFixedSize(1010, 635);
}

VK_conges::~VK_conges() = default;

void VK_conges::buildControls() {
    const ControlTable t(this, controlRows());
    DBGrid1 = t.get<ui::DataGrid>("DBGrid1");
    DBGrid1Caption = t.get<ui::Label>("DBGrid1Caption");
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    DBGrid1->setHeadings(dealerColumnCaptions());
    Frame8 = t.get<ui::Frame>("Frame8");
    Frame16 = t.get<ui::Frame>("Frame16");
    Frame17 = t.get<ui::Frame>("Frame17");
    Frame18 = t.get<ui::Frame>("Frame18");
    selcodd = t.get<ui::TextBox>("selcodd");
    selcodf = t.get<ui::TextBox>("selcodf");
    selnomd = t.get<ui::TextBox>("selnomd");
    selnomf = t.get<ui::TextBox>("selnomf");
    Combo10 = t.get<ui::ComboBox>("Combo10");
    Combo11 = t.get<ui::ComboBox>("Combo11");
    Combo12 = t.get<ui::ComboBox>("Combo12");
    Combo13 = t.get<ui::ComboBox>("Combo13");
    Combo30 = t.get<ui::ComboBox>("Combo30");
    Combo80 = t.get<ui::ComboBox>("Combo80");
    Option3 = {t.get<ui::OptionButton>("Option3(0)"), t.get<ui::OptionButton>("Option3(1)")};
    Frame3 = t.get<ui::Frame>("Frame3");
    cmdajout = t.get<ui::CommandButton>("cmdajout");
    cmdmodifier = t.get<ui::CommandButton>("cmdmodifier");
    cmdsupprime = t.get<ui::CommandButton>("cmdsupprime");
    CmdImp = t.get<ui::CommandButton>("CmdImp");
    cmdexcel = t.get<ui::CommandButton>("cmdexcel");
    cmdquitte = t.get<ui::CommandButton>("cmdquitte");
    Frame100 = t.get<ui::Frame>("Frame100");
    Txtcod = t.get<ui::TextBox>("Txtcod");
    Txtnom = t.get<ui::TextBox>("Txtnom");
    Txtresp = t.get<ui::TextBox>("Txtresp");
    Txtad1 = t.get<ui::TextBox>("Txtad1");
    Txtad2 = t.get<ui::TextBox>("Txtad2");
    Txtad3 = t.get<ui::TextBox>("Txtad3");
    Txtcp = t.get<ui::TextBox>("Txtcp");
    Txtvil = t.get<ui::TextBox>("Txtvil");
    Txttel = t.get<ui::TextBox>("Txttel");
    Txtfax = t.get<ui::TextBox>("Txtfax");
    Txttel2 = t.get<ui::TextBox>("Txttel2");
    txtfax2 = t.get<ui::TextBox>("txtfax2");
    Txtmail = t.get<ui::TextBox>("Txtmail");
    txttyp = t.get<ui::TextBox>("txttyp");
    Txtclt = t.get<ui::TextBox>("Txtclt");
    Combo3 = t.get<ui::ComboBox>("Combo3");
    Combo8 = t.get<ui::ComboBox>("Combo8");
    cmdValide = t.get<ui::CommandButton>("cmdValide");
    cmdAnnule = t.get<ui::CommandButton>("cmdAnnule");

    auto* g = new QButtonGroup(this);
    for (ui::OptionButton* o : Option3) g->addButton(o);
    Option3[0]->setChecked(true);
    Frame100->setVisible(false);
}

void VK_conges::connectHandlers() {
    connect(cmdajout, &ui::CommandButton::Click, this, &VK_conges::cmdajout_Click);
    connect(cmdmodifier, &ui::CommandButton::Click, this, &VK_conges::cmdmodifier_Click);
    connect(cmdsupprime, &ui::CommandButton::Click, this, &VK_conges::cmdsupprime_Click);
    connect(cmdValide, &ui::CommandButton::Click, this, &VK_conges::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &VK_conges::cmdAnnule_Click);
    connect(cmdquitte, &ui::CommandButton::Click, this, &VK_conges::cmdquitte_Click);
    connect(CmdImp, &ui::CommandButton::Click, this, &VK_conges::CmdImp_Click);
    connect(cmdexcel, &ui::CommandButton::Click, this, &VK_conges::cmdexcel_Click);
    connect(Txtcod, &ui::TextBox::LostFocus, this, &VK_conges::Txtcod_LostFocus);
    connect(Combo3, &ui::ComboBox::LostFocus, this, &VK_conges::Combo3_LostFocus);
    connect(Combo3, &ui::ComboBox::Click, this, &VK_conges::Combo3_LostFocus);
    connect(Combo8, &ui::ComboBox::LostFocus, this, &VK_conges::Combo8_LostFocus);
    connect(Combo8, &ui::ComboBox::Click, this, &VK_conges::Combo8_LostFocus);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &VK_conges::DBGrid1_DblClick);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &VK_conges::DBGrid1_HeadClick);
    for (int i = 0; i < 2; ++i)
        connect(Option3[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option3_Click(i); });
    for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf})
        connect(b, &ui::TextBox::Change, this, &VK_conges::SelectionBox_Change);
    for (ui::ComboBox* c : {Combo10, Combo11, Combo12, Combo13, Combo30, Combo80}) {
        connect(c, &ui::ComboBox::LostFocus, this, &VK_conges::SelectionCombo_LostFocus);
        connect(c, &ui::ComboBox::Click, this, &VK_conges::SelectionCombo_LostFocus);
    }
}

void VK_conges::Form_Load() {
    loading_ = true;
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        ui::setMousePointer(ui::vbHourglass);
        for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf}) b->setText(QString());
        FillCodeRangeCombos();
        FillNameRangeCombos();
        FillTypeFilterCombo();
        FillCustomerFilterCombo();
        FillCardCombos();
        {
            const QSignalBlocker quiet(Option3[0]);
            Option3[0]->setChecked(true);
        }
        loading_ = false;
        BuildDealerSelection();
        showListState();
        gl_ajout_clt = vbFalse;
        gl_modif_clt = vbFalse;
        ui::setMousePointer(ui::vbDefault);
    } catch (const std::exception& e) {
        loading_ = false;
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
    loading_ = false;
}

void VK_conges::showListState() {
    Frame100->setVisible(false);
    DBGrid1->setVisible(true);
    DBGrid1Caption->setVisible(true);
    Frame3->setVisible(true);
    Frame8->setVisible(true);
}

void VK_conges::showCardState() {
    DBGrid1->setVisible(false);
    DBGrid1Caption->setVisible(false);
    Frame3->setVisible(false);
    Frame8->setVisible(false);
    Frame100->setVisible(true);
}

void VK_conges::openList(const SqlQuery& q) {
    Rs1 = db::Recordset::open(Db1, q.sql, q.params);
    fillListGrid();
}

void VK_conges::fillListGrid() { fillGridFromRecords(*DBGrid1, Rs1.get(), dealerColumnFields()); }

void VK_conges::selectDealer(const QString& code) { openList(dealerByCode(code)); }

// ------------------------------------------------------------------ selection

void VK_conges::BuildDealerSelection() {
    if (loading_ || !Db1) return;
    DealerSelectionInput in;
    in.selcodd = selcodd->Text();
    in.selcodf = selcodf->Text();
    in.combo10 = Combo10->Text();
    in.combo11 = Combo11->Text();
    in.selnomd = selnomd->Text();
    in.selnomf = selnomf->Text();
    in.combo12 = Combo12->Text();
    in.combo13 = Combo13->Text();
    in.combo30 = Combo30->Text();
    in.combo80 = Combo80->Text();
    in.sortByCode = Option3[0]->isChecked();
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
    fillLookupCombos({Combo10, Combo11}, Db1, QStringLiteral("Select * from strconcess order by con_cod "),
                     {"con_cod", " # ", "con_nom", " - ", "con_vil"}, {QStringLiteral("999999 # Tous les concessionnaires")});
}

void VK_conges::FillNameRangeCombos() {
    fillLookupCombos({Combo12, Combo13}, Db1, QStringLiteral("Select * from strconcess order by con_nom,con_vil"),
                     {"con_cod", " # ", "con_nom", " # ", "con_vil"}, {QStringLiteral("999999 # Tous les concessionnaires")});
}

void VK_conges::FillTypeFilterCombo() {
    fillLookupCombos({Combo30}, Db1, QStringLiteral("Select * from strtypconc order by typ_code"),
                     {"typ_type", " # ", "typ_code", " - ", "typ_lib"}, {QStringLiteral("999 # Toutes les types")});
}

void VK_conges::FillCustomerFilterCombo() {
    fillLookupCombos({Combo80}, Db1, QStringLiteral("Select * from strclient order by clt_cod "),
                     {"clt_cod", " # ", "clt_nom", " - ", "clt_vil"}, {QStringLiteral("999999 # Tous les clients")});
}

void VK_conges::Option3_Click(int) { guarded([&] { BuildDealerSelection(); }); }
void VK_conges::SelectionBox_Change() { guarded([&] { BuildDealerSelection(); }); }
void VK_conges::SelectionCombo_LostFocus() { guarded([&] { BuildDealerSelection(); }); }

void VK_conges::DBGrid1_HeadClick(int col) {
    if (!Db1 || req_clt.sql.isEmpty()) return;
    const QString clause = dealerHeadingOrder(col);
    if (clause.isEmpty()) return;
    guarded([&] {
        listQuery_ = withOrder(req_clt, clause);
        // The printed list that follows keeps the selection, in code order.
        printQuery_ = withOrder(req_clt, QStringLiteral(" Order by con_cod"));
        gl_req_sql = inlineLiterals(printQuery_);
        req_sql = inlineLiterals(listQuery_);
        openList(listQuery_);
    });
}

void VK_conges::DBGrid1_DblClick() { cmdmodifier_Click(); }

void VK_conges::cmdquitte_Click() { ui::forms::unload(this); }

void VK_conges::Form_Unload(bool& cancel) {
    if (Frame100->isHidden() || !cardChanged()) return;
    if (ui::MsgBox(QStringLiteral("Les modifications de cette fiche ne sont pas enregistrées. Voulez-vous quitter sans les "
                                  "enregistrer ?"),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
        cancel = true;
}

// ------------------------------------------------------------------ export and print

void VK_conges::cmdexcel_Click() {
    if (!Db1 || listQuery_.sql.isEmpty()) return;
    const SqlQuery list = listQuery_;
    runCsvExport(
        csvExportPath(gl_chemin, QStringLiteral("Concessionnaire_"), vb::Date()), dealerCsvHeader(),
        [&] { return db::Recordset::open(Db1, list.sql, list.params); }, dealerCsvLine,
        QStringLiteral("Aucun concessionnaire à exporter"));
}

void VK_conges::CmdImp_Click() {
    // The screen's own selection: gl_req_sql may hold another screen's since.
    req_sql = inlineLiterals(printQuery_);
    printListAndClose(*this, Db1, printQuery_, Rs1,
                      [](print::PrintSurface& p, db::Recordset& rs) { return printDealerList(p, rs, gl_spe_nom); },
                      kNoDealerToPrint);
}
