// Supplier screen: its controls, opening, the list with its selection and
// sort, and leaving the screen.
#include "masters/suppliers/XA_fouges.h"

#include "masters/common/list_screen.h"
#include "masters/common/lookup_combos.h"
#include "masters/suppliers/control_table.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>

using namespace masters;
using namespace masters::suppliers;

namespace {

using K = Kind;

// The screen's controls; positions in pixels inside their frame.
const std::vector<ControlRow>& controlRows() {
    static const std::vector<ControlRow> rows = {
        // ---------------------------------------------------------- list
        {K::Label, "DBGrid1Caption", "", "LES FOURNISSEURS", 10, 5, 700, 20},
        {K::Grid, "DBGrid1", "", "LES FOURNISSEURS", 10, 25, 700, 600},
        {K::Frame, "Frame8", "", "Sélection de vos fournisseurs", 720, 5, 280, 330},
        {K::Frame, "Frame16", "Frame8", "Paramétrages divers du client", 5, 20, 270, 305},
        {K::Frame, "Frame17", "Frame16", "Tranche de codes", 5, 20, 260, 105},
        {K::Text, "selcodd", "Frame17", "", 10, 22, 115, 22, 6},
        {K::Text, "selcodf", "Frame17", "", 135, 22, 115, 22, 6},
        {K::Combo, "Combo10", "Frame17", "", 10, 48, 240, 24},
        {K::Combo, "Combo11", "Frame17", "", 10, 75, 240, 24},
        {K::Frame, "Frame18", "Frame16", "Tranche de noms", 5, 130, 260, 105},
        {K::Text, "selnomd", "Frame18", "", 10, 22, 115, 22, 50},
        {K::Text, "selnomf", "Frame18", "", 135, 22, 115, 22, 50},
        {K::Combo, "Combo12", "Frame18", "", 10, 48, 240, 24},
        {K::Combo, "Combo13", "Frame18", "", 10, 75, 240, 24},
        {K::Label, "Label31", "Frame16", "Trié par", 10, 248, 60, 20},
        {K::Option, "Option3(0)", "Frame16", "Code", 75, 246, 70, 22},
        {K::Option, "Option3(1)", "Frame16", "Nom", 150, 246, 70, 22},
        {K::Frame, "Frame3", "", "Votre choix", 720, 345, 280, 280},
        {K::Button, "cmdajout", "Frame3", "&Ajouter", 20, 25, 240, 34},
        {K::Button, "cmdmodifier", "Frame3", "&Modifier", 20, 66, 240, 34},
        {K::Button, "cmdsupprime", "Frame3", "&Supprimer", 20, 107, 240, 34},
        {K::Button, "CmdImp", "Frame3", "&Imprimer", 20, 148, 240, 34},
        {K::Button, "cmdexcel", "Frame3", "E&xcel", 20, 189, 240, 34},
        {K::Button, "cmdquitte", "Frame3", "&Quitter", 20, 230, 240, 34},
        // ---------------------------------------------------------- card
        {K::Frame, "Frame100", "", "", 5, 5, 1000, 625},
        {K::Frame, "Frame1", "Frame100", "", 10, 15, 480, 110},
        {K::Label, "Label1", "Frame1", "Code", 10, 20, 85, 20},
        {K::Text, "Txtcod", "Frame1", "", 100, 18, 100, 22, 6},
        {K::Label, "Label2", "Frame1", "Nom", 10, 48, 85, 20},
        {K::Text, "Txtnom", "Frame1", "", 100, 46, 370, 22, 50},
        {K::Label, "Label3", "Frame1", "Responsable", 10, 76, 85, 20},
        {K::Text, "Txtresp", "Frame1", "", 100, 74, 370, 22, 30},
        {K::Frame, "Frame2", "Frame100", "Adresse du Fournisseur", 10, 130, 480, 170},
        {K::Text, "Txtad1", "Frame2", "", 10, 24, 460, 22, 30},
        {K::Text, "Txtad2", "Frame2", "", 10, 52, 460, 22, 30},
        {K::Text, "Txtad3", "Frame2", "", 10, 80, 460, 22, 30},
        {K::Text, "Txtcp", "Frame2", "", 10, 108, 80, 22, 5},
        {K::Text, "Txtvil", "Frame2", "", 100, 108, 370, 22, 30},
        {K::Frame, "Frame5", "Frame100", "", 500, 15, 490, 190},
        {K::Label, "Label4", "Frame5", "N° Téléphone", 10, 20, 130, 20},
        {K::Text, "Txttel", "Frame5", "", 150, 18, 160, 22, 15},
        {K::Text, "Txttel2", "Frame5", "", 320, 18, 160, 22, 15},
        {K::Label, "Label5", "Frame5", "N° Télécopie", 10, 48, 130, 20},
        {K::Text, "Txtfax", "Frame5", "", 150, 46, 160, 22, 15},
        {K::Text, "txtfax2", "Frame5", "", 320, 46, 160, 22, 15},
        {K::Label, "Label6", "Frame5", "@mail", 10, 76, 130, 20},
        {K::Text, "Txtmail", "Frame5", "", 150, 74, 330, 22, 50},
        {K::Label, "Label7", "Frame5", "Mode Règlement", 10, 104, 130, 20},
        {K::Text, "txtreglt", "Frame5", "", 150, 102, 330, 22, 50},
        {K::Label, "Label8", "Frame5", "Port   Habituel", 10, 132, 130, 20},
        {K::Text, "Txtport", "Frame5", "", 150, 130, 330, 22, 30},
        {K::Frame, "Frame6", "Frame100", "Code client (si ce fournisseur est aussi un client", 500, 210, 490, 90},
        {K::Combo, "Combo2", "Frame6", "", 10, 30, 370, 24},
        {K::Text, "Txtclt", "Frame6", "", 390, 31, 90, 22, 6},
        {K::Frame, "Frame7", "Frame100", "Observations sur ce client", 10, 305, 480, 160},
        {K::Memo, "txtmemo", "Frame7", "", 10, 22, 460, 128},
        {K::Frame, "Frame4", "Frame100", "FOURNISSEUR export  ?", 10, 470, 480, 60},
        {K::Option, "Option1(0)", "Frame4", "NON - Soumis à TVA", 10, 26, 220, 22},
        {K::Option, "Option1(1)", "Frame4", "OUI - Non Soumis à TVA", 240, 26, 230, 22},
        {K::Frame, "Frame24", "Frame100", "Documents du Fournisseur", 500, 305, 490, 260},
        {K::Label, "lblchemin", "Frame24", "", 10, 22, 470, 20},
        {K::Label, "Label9", "Frame24", "Nom du dossier", 10, 50, 110, 20},
        {K::Text, "txtchemin", "Frame24", "", 120, 48, 360, 22, 50},
        {K::Grid, "DBGrid2", "Frame24", "", 10, 78, 470, 172},
        {K::Button, "cmdValide", "Frame100", "&Valider", 10, 570, 150, 40},
        {K::Button, "cmdAnnule", "Frame100", "A&nnuler", 170, 570, 150, 40},
        {K::Button, "cmdfou", "Frame100", "&Génaration fichier pelvane", 500, 574, 300, 34},
    };
    return rows;
}

} // namespace

XA_fouges::XA_fouges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_fouges"));
    setCaption(QStringLiteral("Zarezoz des fournisseurs"));
    buildControls();
    connectHandlers();
    setFixedSize(1010, 635);
}

XA_fouges::~XA_fouges() = default;

void XA_fouges::buildControls() {
    const ControlTable t(this, controlRows());
    DBGrid1 = t.get<ui::DataGrid>("DBGrid1");
    DBGrid1Caption = t.get<ui::Label>("DBGrid1Caption");
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    DBGrid1->setHeadings(supplierColumnCaptions());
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
    Label31 = t.get<ui::Label>("Label31");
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
    txtreglt = t.get<ui::TextBox>("txtreglt");
    Txtport = t.get<ui::TextBox>("Txtport");
    Txtclt = t.get<ui::TextBox>("Txtclt");
    Combo2 = t.get<ui::ComboBox>("Combo2");
    txtmemo = t.get<ui::MemoBox>("txtmemo");
    Frame4 = t.get<ui::Frame>("Frame4");
    Option1 = {t.get<ui::OptionButton>("Option1(0)"), t.get<ui::OptionButton>("Option1(1)")};
    Frame24 = t.get<ui::Frame>("Frame24");
    lblchemin = t.get<ui::Label>("lblchemin");
    txtchemin = t.get<ui::TextBox>("txtchemin");
    DBGrid2 = t.get<ui::DataGrid>("DBGrid2");
    DBGrid2->setHeadings({QStringLiteral("Nom du document")});
    cmdValide = t.get<ui::CommandButton>("cmdValide");
    cmdAnnule = t.get<ui::CommandButton>("cmdAnnule");
    cmdfou = t.get<ui::CommandButton>("cmdfou");

    // Each option array is a group of its own.
    for (auto* pair : {&Option3, &Option1}) {
        auto* g = new QButtonGroup(this);
        for (ui::OptionButton* o : *pair) g->addButton(o);
    }
    Option3[0]->setChecked(true);
    Frame100->setVisible(false);
}

void XA_fouges::connectHandlers() {
    connect(cmdajout, &ui::CommandButton::Click, this, &XA_fouges::cmdajout_Click);
    connect(cmdmodifier, &ui::CommandButton::Click, this, &XA_fouges::cmdmodifier_Click);
    connect(cmdsupprime, &ui::CommandButton::Click, this, &XA_fouges::cmdsupprime_Click);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_fouges::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_fouges::cmdAnnule_Click);
    connect(cmdquitte, &ui::CommandButton::Click, this, &XA_fouges::cmdquitte_Click);
    connect(CmdImp, &ui::CommandButton::Click, this, &XA_fouges::CmdImp_Click);
    connect(cmdexcel, &ui::CommandButton::Click, this, &XA_fouges::cmdexcel_Click);
    connect(cmdfou, &ui::CommandButton::Click, this, &XA_fouges::cmdfou_Click);
    connect(Txtcod, &ui::TextBox::LostFocus, this, &XA_fouges::Txtcod_LostFocus);
    connect(Txtnom, &ui::TextBox::LostFocus, this, &XA_fouges::Txtnom_LostFocus);
    connect(Combo2, &ui::ComboBox::LostFocus, this, &XA_fouges::Combo2_LostFocus);
    connect(Combo2, &ui::ComboBox::Click, this, &XA_fouges::Combo2_LostFocus);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &XA_fouges::DBGrid1_DblClick);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &XA_fouges::DBGrid1_HeadClick);
    connect(DBGrid2, &ui::DataGrid::DblClick, this, &XA_fouges::DBGrid2_DblClick);
    connect(txtchemin, &ui::TextBox::LostFocus, this, &XA_fouges::txtchemin_LostFocus);
    for (int i = 0; i < 2; ++i)
        connect(Option3[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option3_Click(i); });
    for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf})
        connect(b, &ui::TextBox::Change, this, &XA_fouges::SelectionBox_Change);
    for (ui::ComboBox* c : {Combo10, Combo11, Combo12, Combo13}) {
        connect(c, &ui::ComboBox::LostFocus, this, &XA_fouges::SelectionCombo_LostFocus);
        connect(c, &ui::ComboBox::Click, this, &XA_fouges::SelectionCombo_LostFocus);
    }
}

bool XA_fouges::isEdition(const char* code) const { return gl_spe_cod == QLatin1String(code); }

void XA_fouges::Form_Load() {
    loading_ = true;
    try {
        if (isEdition("IR")) {
            // Files of older versions get the two fields the IR edition reads.
            ui::setMousePointer(ui::vbHourglass);
            addFieldWithValue(shell::dataFile(QStringLiteral("cdefou.mdb")), QStringLiteral("strfacent"),
                              QStringLiteral("mode_rglt"), 50, QStringLiteral("*"));
            addFieldWithValue(shell::dataFile(QStringLiteral("zendaro.mdb")), QStringLiteral("strfournis"),
                              QStringLiteral("fou_exp"), 1, QStringLiteral("N"));
        }
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));

        Frame4->setVisible(false);
        if (isEdition("IR")) {
            Frame4->setVisible(true);
            Db2 = db::Database::open(shell::dataFile(QStringLiteral("documents.mdb")));
        }
        for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf}) b->setText(QString());
        FillCodeRangeCombos();
        FillNameRangeCombos();

        cmdfou->setVisible(false);
        if (isEdition("GV")) {
            const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
            if (exe.compare(QLatin1String("ZENDARO_ZAREZOZ"), Qt::CaseInsensitive) == 0)
                for (QWidget* w : {static_cast<QWidget*>(cmdajout), static_cast<QWidget*>(cmdmodifier),
                                   static_cast<QWidget*>(cmdsupprime), static_cast<QWidget*>(cmdValide)})
                    w->setVisible(false);
        }
        if (isEdition("TL")) cmdfou->setVisible(true);
        Frame24->setVisible(false);
        if (isEdition("IR")) {
            Frame24->setVisible(true);
            lblchemin->setCaption(QStringLiteral("Enregistrés sous :  ") + gl_chemin_doc.trimmed());
        }
        {
            const QSignalBlocker quiet(Option3[0]);
            Option3[0]->setChecked(true);
        }
        loading_ = false;
        BuildSupplierSelection();
        showListState();
        gl_ajout_fic = vbFalse;
        gl_modif_fic = vbFalse;
        ui::setMousePointer(ui::vbDefault);
    } catch (const std::exception& e) {
        loading_ = false;
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
    loading_ = false;
}

void XA_fouges::showListState() {
    Frame100->setVisible(false);
    DBGrid1->setVisible(true);
    DBGrid1Caption->setVisible(true);
    Frame3->setVisible(true);
    Frame8->setVisible(true);
}

void XA_fouges::showCardState() {
    DBGrid1->setVisible(false);
    DBGrid1Caption->setVisible(false);
    Frame3->setVisible(false);
    Frame8->setVisible(false);
    Frame100->setVisible(true);
}

void XA_fouges::openList(const SqlQuery& q) {
    Rs1 = db::Recordset::open(Db1, q.sql, q.params);
    fillListGrid();
}

void XA_fouges::fillListGrid() { fillGridFromRecords(*DBGrid1, Rs1.get(), supplierColumnFields()); }

void XA_fouges::selectSupplier(const QString& code) { openList(supplierByCode(code)); }

// ------------------------------------------------------------------ selection

void XA_fouges::BuildSupplierSelection() {
    if (loading_ || !Db1) return;
    SupplierSelectionInput in;
    in.selcodd = selcodd->Text();
    in.selcodf = selcodf->Text();
    in.combo10 = Combo10->Text();
    in.combo11 = Combo11->Text();
    in.selnomd = selnomd->Text();
    in.selnomf = selnomf->Text();
    in.combo12 = Combo12->Text();
    in.combo13 = Combo13->Text();
    in.sortByCode = Option3[0]->isChecked();
    const SelectionResult r = buildSupplierSelection(in);
    req_fou = r.where;
    listQuery_ = r.full;
    req_edition = r.full;
    req_sql = inlineLiterals(r.full);
    openList(listQuery_);
}

void XA_fouges::FillCodeRangeCombos() {
    fillLookupCombos({Combo10, Combo11}, Db1, QStringLiteral("Select * from strfournis order by fou_nom,fou_vil"),
                     {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

void XA_fouges::FillNameRangeCombos() {
    fillLookupCombos({Combo12, Combo13}, Db1, QStringLiteral("Select * from strfournis order by fou_nom,fou_vil"),
                     {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

// A re-query that fails (the file went away) is reported; the screen stays.
template <class F>
static void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

void XA_fouges::Option3_Click(int) { guarded([&] { BuildSupplierSelection(); }); }
void XA_fouges::SelectionBox_Change() { guarded([&] { BuildSupplierSelection(); }); }
void XA_fouges::SelectionCombo_LostFocus() { guarded([&] { BuildSupplierSelection(); }); }

void XA_fouges::DBGrid1_HeadClick(int col) {
    if (!Db1 || req_fou.sql.isEmpty()) return;
    const QString clause = supplierHeadingOrder(gl_spe_cod, col);
    if (clause.isEmpty()) return;
    guarded([&] {
        listQuery_ = withOrder(req_fou, clause);
        // The printed list that follows keeps the selection, in code order.
        req_edition = withOrder(req_fou, QStringLiteral(" Order by fou_cod"));
        req_sql = inlineLiterals(listQuery_);
        openList(listQuery_);
    });
}

void XA_fouges::DBGrid1_DblClick() { cmdmodifier_Click(); }

void XA_fouges::cmdquitte_Click() { ui::forms::unload(this); }

void XA_fouges::Form_Unload(bool& cancel) {
    if (Frame100->isHidden() || !cardChanged()) return;
    if (ui::MsgBox(QStringLiteral("Les modifications de cette fiche ne sont pas enregistrées. Voulez-vous quitter sans les "
                                  "enregistrer ?"),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
        cancel = true;
}
