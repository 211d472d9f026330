// Supplier screen: its controls, opening, the list with its selection and
// sort, and leaving the screen.
#include "masters/suppliers/XA_fouges.h"

#include "data/document_queries.h"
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

using namespace masters;
using namespace masters::suppliers;

namespace {

using K = Kind;

// The screen's controls; positions in pixels inside their frame.
const std::vector<ControlRow>& fougesControlRows() {
    static const std::vector<ControlRow> rows = [] {
        std::vector<ControlRow> r = {
            // ---------------------------------------------------------- list
            {K::Label, "DBGrid1Caption", "", "LES FOURNISSEURS", 10, 5, 700, 20},
            {K::Grid, "DBGrid1", "", "LES FOURNISSEURS", 10, 25, 700, 600},
            {K::Frame, "Frame8", "", "Sélection de vos fournisseurs", 720, 5, 280, 330},
            {K::Frame, "Frame16", "Frame8", "Paramétrages divers du client", 5, 20, 270, 305},
        };
        appendSelectionRows(r, 6, 50);
        r.insert(r.end(), {
            {K::Frame, "Frame3", "", "Votre choix", 720, 345, 280, 280},
            {K::Button, "cmdajout", "Frame3", "&Ajouter", 20, 25, 240, 34},
            {K::Button, "cmdmodifier", "Frame3", "&Modifier", 20, 66, 240, 34},
            {K::Button, "cmdsupprime", "Frame3", "&Supprimer", 20, 107, 240, 34},
            {K::Button, "CmdImp", "Frame3", "&Imprimer", 20, 148, 240, 34},
            {K::Button, "cmdexcel", "Frame3", "E&xcel", 20, 189, 240, 34},
            {K::Button, "cmdquitte", "Frame3", "&Quitter", 20, 230, 240, 34},
            // ---------------------------------------------------------- card
            {K::Frame, "Frame100", "", "", 5, 5, 1000, 625},
        });
        appendContactRows(r, {100, 6, 50, 30, "Nom", "Adresse du Fournisseur"});
        r.push_back({K::Frame, "Frame5", "Frame100", "", 500, 15, 490, 190});
        appendPhoneRows(r, "Frame5");
        r.insert(r.end(), {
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
        });
        return r;
    }();
    return rows;
}

const RecordScreenTable kSupplierTable = {"strfournis", "fou_cod", "Aucun fournisseur sélectionné dans la liste",
                                          "Etes-vous sûr de vouloir supprimer la fiche : ", &gl_ajout_fic, &gl_modif_fic};

} // namespace

XA_fouges::XA_fouges(QWidget* parent) : RecordScreen(parent, kSupplierTable) {
    setObjectName(QStringLiteral("XA_fouges"));
    setCaption(QStringLiteral("Zarezoz des fournisseurs"));
    buildControls();
    connectHandlers();
    setFixedSize(1010, 635);
}

XA_fouges::~XA_fouges() = default;

void XA_fouges::buildControls() {
    const ControlTable t(this, fougesControlRows());
    takeSharedControls(t, supplierColumnCaptions());
    Label31 = t.get<ui::Label>("Label31");
    txtreglt = t.get<ui::TextBox>("txtreglt");
    Txtport = t.get<ui::TextBox>("Txtport");
    Combo2 = t.get<ui::ComboBox>("Combo2");
    txtmemo = t.get<ui::MemoBox>("txtmemo");
    Frame4 = t.get<ui::Frame>("Frame4");
    Option1 = {t.get<ui::OptionButton>("Option1(0)"), t.get<ui::OptionButton>("Option1(1)")};
    Frame24 = t.get<ui::Frame>("Frame24");
    lblchemin = t.get<ui::Label>("lblchemin");
    txtchemin = t.get<ui::TextBox>("txtchemin");
    DBGrid2 = t.get<ui::DataGrid>("DBGrid2");
    DBGrid2->setHeadings({QStringLiteral("Nom du document")});
    cmdfou = t.get<ui::CommandButton>("cmdfou");

    // The export flag is a group of its own.
    auto* g = new QButtonGroup(this);
    for (ui::OptionButton* o : Option1) g->addButton(o);
}

void XA_fouges::connectHandlers() {
    connectSharedHandlers({Combo10, Combo11, Combo12, Combo13});
    connect(cmdajout, &ui::CommandButton::Click, this, &XA_fouges::cmdajout_Click);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_fouges::cmdValide_Click);
    connect(CmdImp, &ui::CommandButton::Click, this, &XA_fouges::CmdImp_Click);
    connect(cmdexcel, &ui::CommandButton::Click, this, &XA_fouges::cmdexcel_Click);
    connect(cmdfou, &ui::CommandButton::Click, this, &XA_fouges::cmdfou_Click);
    connect(Txtcod, &ui::TextBox::LostFocus, this, &XA_fouges::Txtcod_LostFocus);
    connect(Txtnom, &ui::TextBox::LostFocus, this, &XA_fouges::Txtnom_LostFocus);
    connect(Combo2, &ui::ComboBox::LostFocus, this, &XA_fouges::Combo2_LostFocus);
    connect(Combo2, &ui::ComboBox::Click, this, &XA_fouges::Combo2_LostFocus);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &XA_fouges::DBGrid1_HeadClick);
    connect(DBGrid2, &ui::DataGrid::DblClick, this, &XA_fouges::DBGrid2_DblClick);
    connect(txtchemin, &ui::TextBox::LostFocus, this, &XA_fouges::txtchemin_LostFocus);
}

const shell::SupplierEdition& XA_fouges::edition() const { return shell::edition().suppliers; }

void XA_fouges::Form_Load() {
    loadScreen([&] {
        if (edition().trade) {
            // Files of older versions get the two fields the IR edition reads.
            ui::setMousePointer(ui::vbHourglass);
            addFieldWithValue(shell::dataFile(QStringLiteral("cdefou.mdb")), data::documentHeaderTable(),
                              QStringLiteral("mode_rglt"), 50, QStringLiteral("*"));
            addFieldWithValue(shell::dataFile(QStringLiteral("zendaro.mdb")), QStringLiteral("strfournis"),
                              QStringLiteral("fou_exp"), 1, QStringLiteral("N"));
        }
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));

        Frame4->setVisible(false);
        if (edition().trade) {
            Frame4->setVisible(true);
            Db2 = db::Database::open(shell::dataFile(QStringLiteral("documents.mdb")));
        }
        for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf}) b->setText(QString());
        FillCodeRangeCombos();
        FillNameRangeCombos();

        cmdfou->setVisible(false);
        if (edition().beverage) {
            const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
            if (exe.compare(QLatin1String("ZENDARO_ZAREZOZ"), Qt::CaseInsensitive) == 0)
                for (QWidget* w : {static_cast<QWidget*>(cmdajout), static_cast<QWidget*>(cmdmodifier),
                                   static_cast<QWidget*>(cmdsupprime), static_cast<QWidget*>(cmdValide)})
                    w->setVisible(false);
        }
        if (edition().supplierButton) cmdfou->setVisible(true);
        Frame24->setVisible(false);
        if (edition().trade) {
            Frame24->setVisible(true);
            lblchemin->setCaption(QStringLiteral("Enregistrés sous :  ") + gl_chemin_doc.trimmed());
        }
    });
}

QStringList XA_fouges::listFields() const { return supplierColumnFields(); }

SqlQuery XA_fouges::recordByCode(const QString& code) const { return supplierByCode(code); }

// ------------------------------------------------------------------ selection

void XA_fouges::BuildSupplierSelection() {
    if (loading_ || !Db1) return;
    SupplierSelectionInput in;
    readSelectionFrame(in);
    const SelectionResult r = buildSupplierSelection(in);
    req_fou = r.where;
    listQuery_ = r.full;
    req_edition = r.full;
    req_sql = inlineLiterals(r.full);
    openList(listQuery_);
}

void XA_fouges::FillCodeRangeCombos() {
    fillLookupLists({Combo10, Combo11}, Db1, QStringLiteral("Select * from strfournis order by fou_nom,fou_vil"),
                    {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

void XA_fouges::FillNameRangeCombos() {
    fillLookupLists({Combo12, Combo13}, Db1, QStringLiteral("Select * from strfournis order by fou_nom,fou_vil"),
                    {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

void XA_fouges::DBGrid1_HeadClick(int col) {
    if (!Db1 || req_fou.sql.isEmpty()) return;
    const QString clause = supplierHeadingOrder(gl_spe_cod, col);
    if (clause.isEmpty()) return;
    listQuery_ = withOrder(req_fou, clause);
    // The printed list that follows keeps the selection, in code order.
    req_edition = withOrder(req_fou, QStringLiteral(" Order by fou_cod"));
    req_sql = inlineLiterals(listQuery_);
    openList(listQuery_);
}

#include "moc_XA_fouges.cpp"
