// The trade operations screen: its panels, the load, the button bar and the
// customer tab (selection, list, card).
#include "documents/trade/IR_negoce.h"

#include "documents/trade/negoce_parts.h"

#include "masters/common/csv_export.h"
#include "masters/common/documents_folder.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <tuple>

using namespace documents::trade;
using namespace documents::trade::parts;

namespace {

const QString kFinishEntry = QStringLiteral("Veuillez terminer votre saisie");
const QString kUnknownFamily = QStringLiteral("Inconnu - Créer cette famille");
const QString kUnknownSubFamily = QStringLiteral("Inconnu - Créer cette sous-famille");
const QString kUnknownRepresentative = QStringLiteral("Inconnu - Créer ce représentant");

// Shows the row of `code` in a look-up combo, else its last row ("Inconnu - Créer ...").
void lookUp(ui::ComboBox* combo, const QString& code) {
    QSignalBlocker b(combo);
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->List(i).section(QLatin1Char('#'), 0, 0).trimmed() == code.trimmed() && !code.trimmed().isEmpty()) {
            combo->setListIndex(i);
            return;
        }
    combo->setListIndex(combo->ListCount() - 1);
}

} // namespace

IR_negoce::IR_negoce() {
    setObjectName(QStringLiteral("IR_negoce"));
    setCaption(QStringLiteral("Zarezoz des opérations de Négoce"));
    auto* top = new QHBoxLayout(this);
    auto* mainArea = new QWidget(this);
    auto* main = new QVBoxLayout(mainArea);
    main->setContentsMargins(0, 0, 0, 0);
    buildCustomers(mainArea);
    buildAcknowledgements(mainArea);
    buildInvoices(mainArea);
    // From the top: the filter strips, the list with its selection, the
    // card, then the areas that cover its lower part.
    main->addWidget(Frame102);
    main->addWidget(Frame104);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(DBGrid1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame8);
    side->addWidget(Frame3);
    side->addStretch();
    listRow->addLayout(side, 1);
    main->addLayout(listRow);
    main->addWidget(Frame100);
    main->addWidget(Frame101, 1);
    main->addWidget(Frame103, 1);
    top->addWidget(mainArea, 1);
    buildBar(this);
    top->addWidget(Frame7);
    resize(1340, 720);
    connectAll();
}

IR_negoce::~IR_negoce() = default;

void IR_negoce::buildBar(QWidget* host) {
    Frame7 = new ui::Frame(QString(), host, "Frame7");
    Frame7->setFixedWidth(215);
    auto* v = new QVBoxLayout(Frame7);
    lbltot = new ui::Label(QString(), Frame7, "lbltot");
    lbltot->setWordWrap(true);
    QFont bold = lbltot->font();
    bold.setBold(true);
    lbltot->setFont(bold);
    v->addWidget(lbltot);
    Cmdsaiar = button(Frame7, "Cmdsaiar", QStringLiteral("&Saisie AR Commande"), QStyle::SP_FileDialogNewFolder);
    Cmdsaifac = button(Frame7, "Cmdsaifac", QStringLiteral("&Saisie Factures"), QStyle::SP_FileIcon);
    cmdaffar = button(Frame7, "cmdaffar", QStringLiteral("&Infos AR Commande"), QStyle::SP_FileDialogDetailedView);
    cmdaffac = button(Frame7, "cmdaffac", QStringLiteral("&Infos Factures"), QStyle::SP_FileDialogContentsView);
    cmdsaitaux = button(Frame7, "cmdsaitaux", QStringLiteral("&Taux commissions"), QStyle::SP_FileDialogInfoView);
    Cmdsaicomm = button(Frame7, "Cmdsaicomm", QStringLiteral("&Comissions"), QStyle::SP_DialogYesButton);
    cmdclt = button(Frame7, "cmdclt", QStringLiteral("&Clients"), QStyle::SP_DirHomeIcon);
    for (ui::CommandButton* b : {Cmdsaiar, Cmdsaifac, cmdaffar, cmdaffac, cmdsaitaux, Cmdsaicomm, cmdclt}) {
        b->setMinimumHeight(44);
        v->addWidget(b);
    }
    v->addStretch();
}

void IR_negoce::buildCustomers(QWidget* host) {
    DBGrid1 = new ui::DataGrid(host, "DBGrid1");
    DBGrid1->setMinimumHeight(180);

    Frame8 = new ui::Frame(QStringLiteral("Sélection de vos clients"), host, "Frame8");
    auto* g = new QGridLayout(Frame8);
    selcodd = textBox(Frame8, "selcodd", 80);
    selcodf = textBox(Frame8, "selcodf", 80);
    selnomd = textBox(Frame8, "selnomd", 160);
    selnomf = textBox(Frame8, "selnomf", 160);
    selcodd->setMaxLength(6);
    selcodf->setMaxLength(6);
    selnomd->setMaxLength(20);
    selnomf->setMaxLength(20);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Code de")), 0, 0);
    g->addWidget(selcodd, 0, 1);
    g->addWidget(parts::caption(Frame8, QStringLiteral("à")), 0, 2);
    g->addWidget(selcodf, 0, 3);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Nom de")), 1, 0);
    g->addWidget(selnomd, 1, 1);
    g->addWidget(parts::caption(Frame8, QStringLiteral("à")), 1, 2);
    g->addWidget(selnomf, 1, 3);
    Combo30 = new ui::ComboBox(Frame8, "Combo30", false);
    Combo40 = new ui::ComboBox(Frame8, "Combo40", false);
    Combo50 = new ui::ComboBox(Frame8, "Combo50", false);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Famille")), 2, 0);
    g->addWidget(Combo30, 2, 1, 1, 3);
    g->addWidget(parts::caption(Frame8, QStringLiteral("s/famille")), 3, 0);
    g->addWidget(Combo40, 3, 1, 1, 3);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Représentant")), 4, 0);
    g->addWidget(Combo50, 4, 1, 1, 3);
    Check10 = new ui::CheckBox(QStringLiteral("Clients Actifs Seulement"), Frame8, "Check10");
    g->addWidget(Check10, 5, 0, 1, 4);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Trié par")), 6, 0);
    Option3[0] = new ui::OptionButton(QStringLiteral("Code"), Frame8, "Option3_0");
    Option3[1] = new ui::OptionButton(QStringLiteral("Nom"), Frame8, "Option3_1");
    g->addWidget(Option3[0], 6, 1);
    g->addWidget(Option3[1], 6, 3);

    Frame3 = new ui::Frame(QStringLiteral("Votre choix"), host, "Frame3");
    auto* h = new QHBoxLayout(Frame3);
    CmdImp = button(Frame3, "CmdImp", QStringLiteral("Imprimer"), QStyle::SP_FileDialogListView);
    cmdexcel = button(Frame3, "cmdexcel", QStringLiteral("Excel"), QStyle::SP_DialogSaveButton);
    cmdquitte = button(Frame3, "cmdquitte", QStringLiteral("Quitter"), QStyle::SP_DialogCloseButton);
    h->addWidget(CmdImp);
    h->addWidget(cmdexcel);
    h->addWidget(cmdquitte);

    Frame100 = new ui::Frame(QStringLiteral("Fiche client"), host, "Frame100");
    auto* c = new QGridLayout(Frame100);
    Txtcod = textBox(Frame100, "Txtcod", 80);
    Txtint = textBox(Frame100, "Txtint", 80);
    Txtnom = textBox(Frame100, "Txtnom");
    Txtresp = textBox(Frame100, "Txtresp");
    Txtad1 = textBox(Frame100, "Txtad1");
    Txtcp = textBox(Frame100, "Txtcp", 70);
    Txtvil = textBox(Frame100, "Txtvil");
    Txttel = textBox(Frame100, "Txttel", 130);
    Txttel2 = textBox(Frame100, "Txttel2", 130);
    Txtfax = textBox(Frame100, "Txtfax", 130);
    Txtmail = textBox(Frame100, "Txtmail");
    Txtcdf = textBox(Frame100, "Txtcdf", 50);
    Txtcdsf = textBox(Frame100, "Txtcdsf", 50);
    Txtrep = textBox(Frame100, "Txtrep", 40);
    txtmemo = textBox(Frame100, "txtmemo");
    c->addWidget(parts::caption(Frame100, QStringLiteral("Code")), 0, 0);
    c->addWidget(Txtcod, 0, 1);
    c->addWidget(parts::caption(Frame100, QStringLiteral("Nom ")), 0, 2);
    c->addWidget(Txtnom, 0, 3);
    c->addWidget(Txtint, 0, 4);
    c->addWidget(parts::caption(Frame100, QStringLiteral("Responsable")), 0, 5);
    c->addWidget(Txtresp, 0, 6);
    c->addWidget(parts::caption(Frame100, QStringLiteral("Adresse")), 1, 0);
    c->addWidget(Txtad1, 1, 1, 1, 3);
    c->addWidget(Txtcp, 1, 4);
    c->addWidget(Txtvil, 1, 5, 1, 2);
    c->addWidget(parts::caption(Frame100, QStringLiteral("N° Téléphone")), 2, 0);
    c->addWidget(Txttel, 2, 1);
    c->addWidget(Txttel2, 2, 2);
    c->addWidget(parts::caption(Frame100, QStringLiteral("N° Télécopie")), 2, 3);
    c->addWidget(Txtfax, 2, 4);
    c->addWidget(Txtmail, 2, 5, 1, 2);
    auto* codes = new QHBoxLayout;
    Combo3 = new ui::ComboBox(Frame100, "Combo3", false);
    Combo4 = new ui::ComboBox(Frame100, "Combo4", false);
    Combo5 = new ui::ComboBox(Frame100, "Combo5", false);
    codes->addWidget(parts::caption(Frame100, QStringLiteral("Famille")));
    codes->addWidget(Txtcdf);
    codes->addWidget(Combo3, 1);
    codes->addWidget(parts::caption(Frame100, QStringLiteral("Sous-Famille")));
    codes->addWidget(Txtcdsf);
    codes->addWidget(Combo4, 1);
    codes->addWidget(parts::caption(Frame100, QStringLiteral("Représentant")));
    codes->addWidget(Txtrep);
    codes->addWidget(Combo5, 1);
    c->addLayout(codes, 3, 0, 1, 7);
    auto* memo = new QHBoxLayout;
    memo->addWidget(parts::caption(Frame100, QStringLiteral("Observations")));
    memo->addWidget(txtmemo, 1);
    c->addLayout(memo, 4, 0, 1, 7);
    auto* cardButtons = new QHBoxLayout;
    cmdprecedent = button(Frame100, "cmdprecedent", QStringLiteral("<"), QStyle::SP_ArrowLeft);
    cmdsuivant = button(Frame100, "cmdsuivant", QStringLiteral(">"), QStyle::SP_ArrowRight);
    cmdmemo2 = button(Frame100, "cmdmemo2", QStringLiteral("&Infos AR Commande"));
    cmdmemo1 = button(Frame100, "cmdmemo1", QStringLiteral("&Infos Factures"));
    cmdAnnule = button(Frame100, "cmdAnnule", QStringLiteral("Retour à la liste"), QStyle::SP_ArrowBack);
    for (ui::CommandButton* b : {cmdprecedent, cmdsuivant, cmdmemo2, cmdmemo1, cmdAnnule}) cardButtons->addWidget(b);
    cardButtons->addStretch();
    c->addLayout(cardButtons, 5, 0, 1, 7);
    // "Documents du Client": the folder name and its files.
    auto* docs = new QHBoxLayout;
    txtchemin = textBox(Frame100, "txtchemin", 160);
    txtchemin->setReadOnly(true);
    lblchemin = new ui::Label(QString(), Frame100, "lblchemin");
    DBGrid2 = new ui::DataGrid(Frame100, "DBGrid2");
    DBGrid2->setMaximumHeight(70);
    DBGrid2->setHeadings({QStringLiteral("Nom du document")});
    docs->addWidget(parts::caption(Frame100, QStringLiteral("Documents du Client")));
    docs->addWidget(txtchemin);
    docs->addWidget(lblchemin);
    docs->addWidget(DBGrid2, 1);
    c->addLayout(docs, 6, 0, 1, 7);
    for (ui::TextBox* t : {Txtcod, Txtint, Txtnom, Txtresp, Txtad1, Txtcp, Txtvil, Txttel, Txttel2, Txtfax, Txtmail,
                           Txtcdf, Txtcdsf, Txtrep, txtmemo})
        t->setReadOnly(true);
}

void IR_negoce::connectAll() {
    connect(Cmdsaiar, &ui::CommandButton::Click, this, &IR_negoce::Cmdsaiar_Click);
    connect(Cmdsaifac, &ui::CommandButton::Click, this, &IR_negoce::Cmdsaifac_Click);
    connect(cmdaffar, &ui::CommandButton::Click, this, &IR_negoce::cmdaffar_Click);
    connect(cmdaffac, &ui::CommandButton::Click, this, &IR_negoce::cmdaffac_Click);
    connect(Cmdsaicomm, &ui::CommandButton::Click, this, &IR_negoce::cmdaffac_Click);
    connect(cmdsaitaux, &ui::CommandButton::Click, this, &IR_negoce::cmdclt_Click);
    connect(cmdclt, &ui::CommandButton::Click, this, &IR_negoce::cmdclt_Click);
    connect(cmdquitte, &ui::CommandButton::Click, this, &IR_negoce::cmdquitte_Click);
    connect(CmdImp, &ui::CommandButton::Click, this, &IR_negoce::CmdImp_Click);
    connect(cmdexcel, &ui::CommandButton::Click, this, &IR_negoce::cmdexcel_Click);
    auto rebuild = [this] { shell::guarded([this] { BuildCustomerSelection(); }); };
    for (ui::TextBox* t : {selcodd, selcodf, selnomd, selnomf}) connect(t, &ui::TextBox::Change, this, rebuild);
    for (ui::ComboBox* c : {Combo30, Combo40, Combo50}) connect(c, &ui::ComboBox::Click, this, rebuild);
    connect(Check10, &ui::CheckBox::Click, this, rebuild);
    for (ui::OptionButton* o : Option3) connect(o, &ui::OptionButton::Click, this, rebuild);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &IR_negoce::DBGrid1_DblClick);
    // The code of the row picked in a look-up goes back to its box.
    const std::tuple<ui::ComboBox*, ui::TextBox*, int, QString> pickups[] = {
        {Combo3, Txtcdf, 3, kUnknownFamily}, {Combo4, Txtcdsf, 3, kUnknownSubFamily}, {Combo5, Txtrep, 2, kUnknownRepresentative}};
    for (const auto& [combo, codeBox, width, unknown] : pickups)
        connect(combo, &ui::ComboBox::Click, this, [combo, codeBox, width, unknown] {
            if (combo->Text() != unknown) codeBox->setText(combo->Text().left(width));
        });
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &IR_negoce::DBGrid1_HeadClick);
    connect(cmdprecedent, &ui::CommandButton::Click, this, &IR_negoce::cmdprecedent_Click);
    connect(DBGrid2, &ui::DataGrid::DblClick, this, &IR_negoce::DBGrid2_DblClick);
    connect(cmdsuivant, &ui::CommandButton::Click, this, &IR_negoce::cmdsuivant_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &IR_negoce::cmdAnnule_Click);
    connect(cmdmemo1, &ui::CommandButton::Click, this, &IR_negoce::cmdmemo1_Click);
    connect(cmdmemo2, &ui::CommandButton::Click, this, &IR_negoce::cmdmemo2_Click);

    for (ui::CheckBox* c : {Check1, Check2, Check3, Check4, Check5, Check6, Check13})
        connect(c, &ui::CheckBox::Click, this, &IR_negoce::cmdaffar_Click);
    connect(mskchoix, &ui::MaskedDate::LostFocus, this, &IR_negoce::cmdaffar_Click);
    for (ui::MaskedDate* m : {MskdebAR, MskfinAR})
        connect(m, &ui::MaskedDate::LostFocus, this, [this, m] {
            if (m->isEmpty()) return;
            if (!isValidDate(m->Text())) m->setFocus();
            cmdaffar_Click();
        });
    connect(mskchoix_clt, &ui::MaskedDate::LostFocus, this, &IR_negoce::cmdmemo2_Click);
    connect(txtnumar, &ui::TextBox::LostFocus, this, [this] { txtnumar->setText(txtnumar->Text().toUpper()); });
    for (ui::MaskedDate* m : {Mskdat, Mskdelai, mskdatf, mskdatr})
        connect(m, &ui::MaskedDate::LostFocus, this, [m] {
            if (!m->isEmpty() && !isValidDate(m->Text())) m->setFocus();
        });
    connect(txtmontar, &ui::TextBox::LostFocus, this, [this] {
        if (!readAmount(txtmontar->Text())) txtmontar->setText(QStringLiteral("0"));
    });
    connect(Combo51, &ui::ComboBox::Click, this, [this] { txtrep1->setText(Combo51->Text().left(2)); });
    connect(cmdvalide_l, &ui::CommandButton::Click, this, &IR_negoce::cmdvalide_l_Click);
    connect(cmdannul_l, &ui::CommandButton::Click, this, &IR_negoce::cmdannul_l_Click);
    connect(DBGrid3, &ui::DataGrid::DblClick, this, &IR_negoce::DBGrid3_DblClick);
    connect(DBGrid3, &ui::DataGrid::HeadClick, this, &IR_negoce::DBGrid3_HeadClick);

    for (ui::CheckBox* c : {Check11, Check9, Check7, Check8, Check12})
        connect(c, &ui::CheckBox::Click, this, &IR_negoce::cmdaffac_Click);
    for (ui::MaskedDate* m : {msksel, mskrglt}) connect(m, &ui::MaskedDate::LostFocus, this, &IR_negoce::cmdaffac_Click);
    for (ui::MaskedDate* m : {MskdebFA, MskfinFA})
        connect(m, &ui::MaskedDate::LostFocus, this, [this, m] {
            if (m->isEmpty()) return;
            if (!isValidDate(m->Text())) m->setFocus();
            cmdaffac_Click();
        });
    for (ui::MaskedDate* m : {msksel_clt, mskrglt_clt})
        connect(m, &ui::MaskedDate::LostFocus, this, &IR_negoce::cmdmemo1_Click);
    connect(cmdvalide_clt, &ui::CommandButton::Click, this, &IR_negoce::cmdmemo1_Click);
    connect(Txtno, &ui::TextBox::LostFocus, this, [this] { Txtno->setText(Txtno->Text().toUpper()); });
    connect(txtmont_fac, &ui::TextBox::LostFocus, this, [this] { amountLeft(txtmont_fac); });
    connect(txtmont_emb, &ui::TextBox::LostFocus, this, [this] { amountLeft(txtmont_emb); });
    connect(cmdvalide_f, &ui::CommandButton::Click, this, &IR_negoce::cmdvalide_f_Click);
    connect(cmdannul_f, &ui::CommandButton::Click, this, &IR_negoce::cmdannul_f_Click);
    connect(DBGrid4, &ui::DataGrid::DblClick, this, &IR_negoce::DBGrid4_DblClick);
    connect(DBGrid4, &ui::DataGrid::HeadClick, this, &IR_negoce::DBGrid4_HeadClick);
    connect(DBGrid5, &ui::DataGrid::DblClick, this, &IR_negoce::DBGrid5_DblClick);
    connect(DBGrid6, &ui::DataGrid::DblClick, this, &IR_negoce::DBGrid6_DblClick);
    connect(DBGrid5, &ui::DataGrid::HeadClick, this, &IR_negoce::DBGrid5_HeadClick);
    connect(DBGrid6, &ui::DataGrid::HeadClick, this, &IR_negoce::DBGrid6_HeadClick);
    for (int i = 0; i < 2; ++i) connect(Option4[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option4_Click(i); });
    for (int i = 0; i < 3; ++i) connect(Option2[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option2_Click(i); });
    connect(cmdexcel_rglt, &ui::CommandButton::Click, this, &IR_negoce::cmdexcel_rglt_Click);
    connect(cmdimp_rglt, &ui::CommandButton::Click, this, &IR_negoce::cmdimp_rglt_Click);
}

// ---------------------------------------------------------------- load and unload

bool IR_negoce::representativeWorkstation() const {
    return shell::tradeRepresentatives().isRepresentativeWorkstation(gl_vqd);
}

void IR_negoce::Form_Load() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame9, Frame11, Frame100, Frame101, Frame102, Frame103, Frame104,
                                                      picks_, lbldbgrid5, lbldbgrid6, Frame12, Frame13})
        w->hide();
    shell::guarded([this] {
        master_ = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        negoce_ = db::Database::open(shell::dataFile(QStringLiteral("negoce.mdb")));
        docs_ = db::Database::open(shell::dataFile(QStringLiteral("documents.mdb")));
        lblchemin->setCaption(QStringLiteral("Enregistrés sous :  ") + gl_chemin_doc.trimmed());
        ui::setMousePointer(ui::vbHourglass);
        // The picks an interrupted entry of this workstation left behind.
        releasePicksWithPrefix(*negoce_, workstationPrefix(gl_vqd));
        if (representativeWorkstation()) {
            for (QWidget* w : std::initializer_list<QWidget*>{Cmdsaiar, Cmdsaifac, cmdsaitaux, Cmdsaicomm}) w->hide();
        }
        aig_sai = QStringLiteral("N");
        fillCombos();
        {
            QSignalBlocker b(Check10), o(Option3[1]);
            Check10->setValue(1);
            Option3[1]->setChecked(true);
        }
        BuildCustomerSelection();
        gl_modif = false;
        gl_ajout = false;
    });
    ui::setMousePointer(ui::vbDefault);
}

bool IR_negoce::entryOpen() const { return !Frame9->isHidden() || !Frame11->isHidden(); }

void IR_negoce::Form_Unload(bool& cancel) {
    if (entryOpen()) {
        ui::MsgBox(kFinishEntry);
        cancel = true;
    }
}

void IR_negoce::cmdquitte_Click() { ui::forms::unload(this); }

bool IR_negoce::mayLeaveEntry() {
    if (!entryOpen()) return true;
    if (ui::MsgBox(QStringLiteral("Une saisie est en cours : voulez-vous l'abandonner ?"), ui::vbYesNo | ui::vbQuestion) !=
        ui::vbYes)
        return false;
    abandonEntries();
    return true;
}

void IR_negoce::abandonEntries() {
    if (!Frame11->isHidden() && negoce_) shell::guarded([this] { releasePicks(*negoce_, token_); });
    Frame9->hide();
    Frame11->hide();
}

// ---------------------------------------------------------------- look-ups

void IR_negoce::fillCombos() {
    auto fill = [this](ui::ComboBox* c, const QString& table, const QString& code, const QString& lib, const QString& all) {
        c->Clear();
        if (!all.isEmpty()) c->AddItem(all);
        db::Cursor rows(master_, QStringLiteral("select ") + code + QStringLiteral(", ") + lib + QStringLiteral(" from ") +
                                     table + QStringLiteral(" order by ") + code);
        while (rows.next()) c->AddItem(rows.text(0) + QStringLiteral(" # ") + rows.text(1));
    };
    QSignalBlocker b30(Combo30), b40(Combo40), b50(Combo50), b51(Combo51);
    fill(Combo30, QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), QStringLiteral("fam_lib"),
         QStringLiteral("999 # Toutes les familles"));
    fill(Combo40, QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), QStringLiteral("sfam_lib"),
         QStringLiteral("999 # Toutes les sous-familles"));
    fill(Combo50, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"),
         QStringLiteral("999 # Toutes les représentants"));
    fill(Combo51, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"), QString());
    QSignalBlocker b3(Combo3), b4(Combo4), b5(Combo5);
    fill(Combo3, QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), QStringLiteral("fam_lib"), QString());
    fill(Combo4, QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), QStringLiteral("sfam_lib"), QString());
    fill(Combo5, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"), QString());
    Combo3->AddItem(kUnknownFamily);
    Combo4->AddItem(kUnknownSubFamily);
    Combo5->AddItem(kUnknownRepresentative);
    for (ui::ComboBox* c : {Combo30, Combo40, Combo50}) c->setListIndex(0);
}

// ---------------------------------------------------------------- customers

void IR_negoce::BuildCustomerSelection() {
    if (!master_) return;
    QStringList where;
    QVariantList params;
    auto code = [](const QString& typed, const QString& fallback) {
        const QString t = typed.trimmed();
        if (t.isEmpty()) return fallback;
        bool number = false;
        const qlonglong n = t.toLongLong(&number);
        return number && n >= 0 ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : t;
    };
    where << QStringLiteral("clt_cod >= ?") << QStringLiteral("clt_cod <= ?");
    params << code(selcodd->Text(), QStringLiteral("000000")) << code(selcodf->Text(), QStringLiteral("999999"));
    const QString from = selnomd->Text().trimmed(), to = selnomf->Text().trimmed();
    if (!from.isEmpty()) {
        where << QStringLiteral("substr(clt_nom, 1, ?) >= ?");
        params << int(from.size()) << from;
    }
    if (!to.isEmpty()) {
        where << QStringLiteral("substr(clt_nom, 1, ?) <= ?");
        params << int(to.size()) << to;
    }
    const std::pair<ui::ComboBox*, const char*> filters[] = {{Combo30, "clt_cdf"}, {Combo40, "clt_cdsf"}, {Combo50, "clt_rep"}};
    for (const auto& [combo, field] : filters) {
        const QString t = combo->Text();
        if (t.isEmpty() || t.startsWith(QLatin1String("999"))) continue;
        where << QString::fromLatin1(field) + QStringLiteral(" = ?");
        params << t.section(QLatin1Char('#'), 0, 0).trimmed();
    }
    if (Check10->value()) where << QStringLiteral("clt_resp <> 'FICHE SUPPRIMEE'");
    req_clt = QStringLiteral("select * from strclient where ") + where.join(QStringLiteral(" and "));
    customerOrder_ = Option3[0]->isChecked() ? QStringLiteral("clt_cod") : QStringLiteral("clt_nom");
    gl_req_sql = req_clt + QStringLiteral(" order by ") + customerOrder_;
    auto* model = DBGrid1->queryModel() ? DBGrid1->queryModel() : new ui::QueryModel(DBGrid1);
    model->setQuery(master_, gl_req_sql, params,
                    {"clt_cod", "clt_nom", "clt_cp", "clt_vil", "clt_tel", "clt_cdf", "clt_cdsf", "clt_rep", "clt_enc"});
    model->setProperty("params", params);
    if (!DBGrid1->queryModel()) DBGrid1->setModel(model);
    DBGrid1->setHeadings({"Code", "Nom", "C.Postal", "Ville", "Téléphone", "Famille", "s/famille", "Représentant", "% Comm"});
    DBGrid1->setColumnHidden(8, representativeWorkstation());
    DBGrid1->fitColumns();
}

void IR_negoce::DBGrid1_HeadClick(int col) {
    static const char* const fields[] = {"clt_cod", "clt_nom", "clt_cp",  "clt_vil", "clt_tel",
                                         "clt_cdf", "clt_cdsf", "clt_rep", "clt_enc"};
    if (col < 0 || col > 8 || !DBGrid1->queryModel()) return;
    shell::guarded([&] {
        customerOrder_ = QString::fromLatin1(fields[col]);
        gl_req_sql = req_clt + QStringLiteral(" order by ") + customerOrder_;
        DBGrid1->queryModel()->setQuery(master_, gl_req_sql, DBGrid1->queryModel()->property("params").toList(),
                                        {"clt_cod", "clt_nom", "clt_cp", "clt_vil", "clt_tel", "clt_cdf", "clt_cdsf",
                                         "clt_rep", "clt_enc"});
    });
}

void IR_negoce::cmdclt_Click() {
    if (!mayLeaveEntry()) return;
    Frame12->hide();
    Frame13->hide();
    shell::guarded([this] { BuildCustomerSelection(); });
    DBGrid1->show();
    Frame3->show();
    Frame8->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Frame100, Frame101, Frame9, Frame102, Frame103, Frame11, Frame104})
        w->hide();
    Txtcod->setEnabled(true);
    lbltot->setCaption(QString());
}

void IR_negoce::ClearCustomer() {
    for (ui::TextBox* t : {Txtint, Txtnom, Txtresp, Txtad1, Txtcp, Txtvil, Txttel, Txttel2, Txtfax, Txtmail, txtmemo})
        t->setText(QString());
    Txtcdf->setText(QStringLiteral("000"));
    Txtcdsf->setText(QStringLiteral("000"));
    Txtrep->setText(QStringLiteral("00"));
    txtenc->setText(QStringLiteral("0"));
    txtchemin->setText(QString());
}

void IR_negoce::ShowCustomer(const QString& code) {
    ClearCustomer();
    db::Cursor c(master_, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
    if (!c.next()) return;
    Txtcod->setText(c.text("clt_cod"));
    const std::pair<ui::TextBox*, const char*> fields[] = {
        {Txtint, "clt_int"}, {Txtnom, "clt_nom"}, {Txtresp, "clt_resp"}, {Txtad1, "clt_ad1"}, {Txtcp, "clt_cp"},
        {Txtvil, "clt_vil"}, {Txttel, "clt_tel"}, {Txttel2, "clt_tel2"}, {Txtfax, "clt_fax"}, {Txtmail, "clt_mail"},
        {txtenc, "clt_enc"}, {txtmemo, "clt_memo"}, {Txtcdf, "clt_cdf"}, {Txtcdsf, "clt_cdsf"}, {Txtrep, "clt_rep"}};
    for (const auto& [b, f] : fields)
        if (!c.isNull(QString::fromLatin1(f))) {
            const QVariant v = c.value(QString::fromLatin1(f));
            b->setText(b == txtenc ? vb::Money::fromVariant(v).toText() : v.toString());
        }
    txtchemin->setText((c.isNull(QStringLiteral("clt_chemin")) ? Txtcod->Text() : c.text(QStringLiteral("clt_chemin"))).toUpper());
    if (docs_) masters::showFolderDocuments(*DBGrid2, *docs_, gl_chemin_doc + txtchemin->Text().trimmed(), true);
    lookUp(Combo3, Txtcdf->Text());
    lookUp(Combo4, Txtcdsf->Text());
    lookUp(Combo5, Txtrep->Text());
    if (!Frame101->isHidden()) cmdmemo2_Click();
    if (!Frame103->isHidden() && Frame11->isHidden()) cmdmemo1_Click();
}

void IR_negoce::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (row < 0 || !DBGrid1->queryModel()) return;
    shell::guarded([&] {
        const QString code = DBGrid1->queryModel()->text(row, QStringLiteral("clt_cod"));
        const QString resp =
            master_->scalar(QStringLiteral("select clt_resp from strclient where clt_cod = ?"), {code}).toString();
        if (resp == QLatin1String("FICHE SUPPRIMEE")) {
            ui::MsgBox(QStringLiteral("Impossible cette fiche est supprimée"));
            return;
        }
        ShowCustomer(code);
        DBGrid1->hide();
        Frame3->hide();
        Frame8->hide();
        Frame100->show();
        Txtcod->setEnabled(false);
        if (aig_sai == QLatin1String("A")) {
            tickSilently({Check1, Check2, Check3, Check4, Check5, Check6, Check13});
            cmdmemo2_Click();
            PrepareAcknowledgementEntry();
            Frame9->show();
            aig_sai = QStringLiteral("N");
        } else if (aig_sai == QLatin1String("F")) {
            aig_sai = QStringLiteral("N");
            Cmdsaifac_Click();
        }
    });
}

void IR_negoce::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    if (row < 0 || DBGrid2->rowCount() == 0) return;
    const QString name = DBGrid2->cell(row, 0);
    shell::guarded([&] {
        masters::openFolderDocument(this, gl_chemin_doc + txtchemin->Text().trimmed() + QLatin1Char('\\') + name, name);
    });
}

void IR_negoce::cmdprecedent_Click() {
    if (entryOpen()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie..."));
        return;
    }
    shell::guarded([this] {
        const QVariant code = master_->scalar(req_clt + QStringLiteral(" and ") + customerOrder_ +
                                                  QStringLiteral(" < (select ") + customerOrder_ +
                                                  QStringLiteral(" from strclient where clt_cod = ?) order by ") +
                                                  customerOrder_ + QStringLiteral(" desc limit 1"),
                                              DBGrid1->queryModel()->property("params").toList() << Txtcod->Text());
        if (!code.isNull() && code.isValid()) ShowCustomer(code.toString());
    });
}

void IR_negoce::cmdsuivant_Click() {
    if (entryOpen()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie..."));
        return;
    }
    shell::guarded([this] {
        const QVariant code = master_->scalar(req_clt + QStringLiteral(" and ") + customerOrder_ +
                                                  QStringLiteral(" > (select ") + customerOrder_ +
                                                  QStringLiteral(" from strclient where clt_cod = ?) order by ") +
                                                  customerOrder_ + QStringLiteral(" limit 1"),
                                              DBGrid1->queryModel()->property("params").toList() << Txtcod->Text());
        if (!code.isNull() && code.isValid()) ShowCustomer(code.toString());
    });
}

void IR_negoce::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    if (entryOpen()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie..."));
        return;
    }
    cmdclt_Click();
}

void IR_negoce::PrintPhoneDirectoryHeader(double& y) {
    print::PrintSurface& p = print::Printer();
    p.box(100, 100, 16800, 500);
    for (double x : {4900, 6900, 8900, 10900, 12900, 13900}) p.line(x, 500, x, 10500);
    p.setFont(QStringLiteral("Trebuchet MS"), 13, true);
    p.printAt(200, 200, gl_spe_nom);
    p.printAt(6000, 200, QStringLiteral("REPERTOIRE TELEPHONIQUE"));
    p.setFontSize(10);
    const QDateTime now = QDateTime::currentDateTime();
    p.printAt(11000, 200, QStringLiteral("Edition du : ") + now.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(" à ") + now.toString(QStringLiteral("hh:mm")));
    p.printAt(15000, 200, QStringLiteral("Page : "));
    p.printAt(15800, 200, QString::number(p.page()));
    p.setFontBold(false);
    y = 500;
}

// The customers of the list, one ruled line each: 25 on the first page, 24
// on the next ones; the ruled lines go on down to 10500 on the last page.
void IR_negoce::PrintPhoneDirectory(db::Cursor& rows) {
    print::PrintSurface& p = print::Printer();
    double y = 500;
    PrintPhoneDirectoryHeader(y);
    bool more = true;
    while (more) {
        p.setFont(QStringLiteral("Trebuchet MS"), 11, false);
        p.box(100, y, 16800, y + 400);
        QStringList name{rows.text("clt_cod"), rows.text("clt_int"), rows.text("clt_nom")};
        p.printAt(150, y, name.join(QLatin1Char(' ')));
        const std::pair<double, const char*> cells[] = {
            {5000, "clt_tel"}, {7000, "clt_tel2"}, {9000, "clt_fax"}, {11000, "clt_fax2"}, {14000, "clt_resp"}};
        for (const auto& [x, field] : cells) p.printAt(x, y, rows.text(QString::fromLatin1(field)));
        more = rows.next();
        if (y > 10000 && more) {
            p.newPage();
            PrintPhoneDirectoryHeader(y);
        }
        y += 400;
    }
    while (y <= 10400) {
        p.box(100, y, 16800, y + 400);
        y += 400;
    }
}

void IR_negoce::CmdImp_Click() {
    if (!master_ || !DBGrid1->queryModel()) return;
    db::Cursor rows(master_, gl_req_sql, DBGrid1->queryModel()->property("params").toList());
    if (!rows.next()) {
        ui::MsgBox(QStringLiteral("Aucun client dans la sélection"));
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) return;   // the screen stays open
    print::PrintSurface& p = print::Printer();
    p.setOrientation(QPageLayout::Landscape);
    bool printed = false;
    try {
        PrintPhoneDirectory(rows);
        printed = p.endDoc();
        if (!printed) ui::MsgBox(p.lastError(), ui::vbExclamation);
    } catch (const std::exception& e) {
        p.endDoc();
        ShowDataAccessError(e);
    }
    p.setOrientation(QPageLayout::Portrait);
    if (printed) ui::forms::unload(this);
}

void IR_negoce::cmdexcel_Click() {
    shell::guarded([this] {
        const QString path = masters::csvExportPath(gl_chemin, QStringLiteral("Client_"), QDate::currentDate());
        const QStringList fields{"clt_cod", "clt_int", "clt_nom",  "clt_resp", "clt_ad1", "clt_ad2",
                                 "clt_ad3", "clt_cp",  "clt_vil",  "clt_tel",  "clt_tel2", "clt_fax",
                                 "clt_fax2", "clt_cdf", "clt_cdsf", "clt_rep",  "clt_rglt"};
        const QString heading = QStringLiteral("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,"
                                               "Tel,Tel,Fax,Fax,Famille,sousfam,rep,reglt");
        masters::runCsvExport(path, heading, master_, gl_req_sql,
                              DBGrid1->queryModel()->property("params").toList(),
                              [&](const db::Cursor& row) { return masters::csvFieldsLine(row, fields); },
                              QStringLiteral("Aucun client dans la sélection"));
    });
}

void IR_negoce::tickSilently(std::initializer_list<ui::CheckBox*> boxes) {
    for (ui::CheckBox* b : boxes) {
        QSignalBlocker block(b);
        b->setValue(1);
    }
}
