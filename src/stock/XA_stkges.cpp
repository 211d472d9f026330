// Stock-movement screen: the window, its load, the edition profile and the
// list state.
#include "stock/XA_stkges.h"
#include "shell/guarded.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"
#include "stock/stock_settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace stock;

namespace stock {
StkgesProfile stkgesProfile(const QString& edition) {
    StkgesProfile p;
    p.edition = edition;
    const shell::StockEdition& s = shell::editionOf(edition).stock;
    p.multiDepot = s.multiDepot;
    p.beverage = s.beverage;
    p.supplierCombo = s.supplierFields;
    p.resetDateAndComments = s.resetsDateAndComments;
    p.manufacturing = s.manufacturing;
    p.movementGrid = s.movementGrid;
    return p;
}
} // namespace stock

namespace {
ui::TextBox* box(QWidget* parent, const char* name, int maxLength = 0) {
    auto* b = new ui::TextBox(parent, QString::fromLatin1(name));
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}
ui::Label* label(QWidget* parent, const QString& caption, const char* name = "") {
    return new ui::Label(caption, parent, QString::fromLatin1(name));
}
} // namespace

XA_stkges::XA_stkges() {
    setObjectName("XA_stkges");
    buildWindow();
    connectHandlers();
}

XA_stkges::~XA_stkges() = default;

void XA_stkges::buildWindow() {
    setCaption(QStringLiteral("Entrées / Sorties de stock"));
    resize(1320, 700);
    auto* main = new QVBoxLayout(contentArea());   // scrolls rather than grows

    // ---- list state: buttons and selection
    auto* top = new QHBoxLayout;
    Frame1 = new ui::Frame(QStringLiteral("Votre choix"), this, "Frame1");
    {
        auto* bar = new QHBoxLayout(Frame1);
        cmdajout = new ui::CommandButton(QStringLiteral("Ajouter"), Frame1, "cmdajout");
        cmdsupprime = new ui::CommandButton(QStringLiteral("Supprimer"), Frame1, "cmdsupprime");
        CmdImp = new ui::CommandButton(QStringLiteral("Imprimer"), Frame1, "CmdImp");
        cmdquitte = new ui::CommandButton(QStringLiteral("Quitter"), Frame1, "cmdquitte");
        for (auto* b : {cmdajout, cmdsupprime, CmdImp, cmdquitte}) bar->addWidget(b);
    }
    top->addWidget(Frame1);
    Frame2 = new ui::Frame(QString(), this, "Frame2");
    {
        auto* g = new QGridLayout(Frame2);
        Label1 = label(Frame2, QStringLiteral("Etat des mouvements "), "Label1");
        g->addWidget(Label1, 0, 0);
        const char* captions[] = {"Tous les mouvements", "Inventaire", "Entrées en stock", "Sorties de stock"};
        for (int i = 0; i < 4; ++i) {
            Option2[size_t(i)] = new ui::OptionButton(QString::fromUtf8(captions[i]), Frame2, QStringLiteral("Option2_%1").arg(i));
            g->addWidget(Option2[size_t(i)], 0, i + 1);
        }
        Label2 = label(Frame2, QStringLiteral("Référence de Stockage"), "Label2");
        selref = box(Frame2, "selref", 13);
        selcol = box(Frame2, "selcol", 3);
        selcol->setMaximumWidth(60);
        g->addWidget(Label2, 1, 0);
        g->addWidget(selref, 1, 1, 1, 2);
        g->addWidget(selcol, 1, 3);
    }
    top->addWidget(Frame2, 1);
    main->addLayout(top);

    // ---- movement grids (one shown, by edition)
    Label3 = label(this, QStringLiteral("LES MOUVEMENTS DE STOCK"), "Label3");
    main->addWidget(Label3);
    DBGrid2 = new ui::DataGrid(this, "DBGrid2");
    DBGrid2->setHeadings(headings(movementColumns(QStringLiteral("DBGrid2"))));
    DBGrid4 = new ui::DataGrid(this, "DBGrid4");
    DBGrid4->setHeadings(headings(movementColumns(QStringLiteral("DBGrid4"))));
    DBGrid6 = new ui::DataGrid(this, "DBGrid6");
    DBGrid6->setHeadings(headings(movementColumns(QStringLiteral("DBGrid6"))));
    for (auto* g : {DBGrid2, DBGrid4, DBGrid6}) main->addWidget(g, 3);

    // ---- entry of one movement
    Frame3 = new ui::Frame(QString(), this, "Frame3");
    {
        auto* h = new QHBoxLayout(Frame3);
        auto* g = new QGridLayout;
        h->addLayout(g, 3);
        g->addWidget(label(Frame3, QStringLiteral("Référence")), 0, 0);
        txtref = box(Frame3, "txtref", 13);
        txtcol = box(Frame3, "txtcol", 3);
        txtcol->setMaximumWidth(60);
        Txtlib = box(Frame3, "Txtlib", 62);
        g->addWidget(txtref, 0, 1);
        g->addWidget(txtcol, 0, 2);
        g->addWidget(Txtlib, 0, 3, 1, 3);
        Label5 = label(Frame3, QStringLiteral("(E)ntrée  (S)ortie ou (I)nventaire"), "Label5");
        txteta = box(Frame3, "txteta", 1);
        txteta->setMaximumWidth(40);
        g->addWidget(Label5, 1, 0);
        g->addWidget(txteta, 1, 1);
        Label6 = label(Frame3, QStringLiteral("Stock actuel : "), "Label6");
        g->addWidget(Label6, 1, 3, 1, 3);
        g->addWidget(label(Frame3, QStringLiteral("Quantité")), 2, 0);
        txtqte = box(Frame3, "txtqte", 12);
        g->addWidget(txtqte, 2, 1);
        g->addWidget(label(Frame3, QStringLiteral("Prix")), 2, 2);
        txtpri = box(Frame3, "txtpri", 14);
        g->addWidget(txtpri, 2, 3);
        Label7 = label(Frame3, QStringLiteral("Date du mouvement"), "Label7");
        mskdatstk = new ui::MaskedDate(Frame3, "mskdatstk");
        mskdatjour = new ui::MaskedDate(Frame3, "mskdatjour");
        mskdatjour->setEnabled(false);
        g->addWidget(Label7, 3, 0);
        g->addWidget(mskdatstk, 3, 1);
        g->addWidget(mskdatjour, 3, 3);
        g->addWidget(label(Frame3, QStringLiteral("Commentaires")), 4, 0);
        txtcom = box(Frame3, "txtcom", 30);
        g->addWidget(txtcom, 4, 1, 1, 3);
        txtmemo = new ui::MemoBox(Frame3, "txtmemo");
        txtmemo->setMaximumHeight(44);
        g->addWidget(txtmemo, 5, 1, 1, 5);
        g->addWidget(label(Frame3, QStringLiteral("Fournisseur")), 6, 0);
        Combo1 = new ui::ComboBox(Frame3, "Combo1");
        g->addWidget(Combo1, 6, 1, 1, 3);
        txtfou = box(Frame3, "txtfou", 6);
        txtfou->setVisible(false);
        Txtdat = box(Frame3, "Txtdat", 10);
        Txtdat->setVisible(false);
        cmdValide = new ui::CommandButton(QStringLiteral("Valider"), Frame3, "cmdValide");
        cmdAnnule = new ui::CommandButton(QStringLiteral("Annuler"), Frame3, "cmdAnnule");
        g->addWidget(cmdValide, 7, 1);
        g->addWidget(cmdAnnule, 7, 2);

        auto* side = new QVBoxLayout;
        h->addLayout(side, 2);
        Frame30 = new ui::Frame(QStringLiteral("Dépôt mouvementé"), Frame3, "Frame30");
        {
            auto* f = new QGridLayout(Frame30);
            const QString captions[] = {QStringLiteral("OSTRANE"), QStringLiteral("LE TARBEL"), kCustomerDepotCaption,
                                        QStringLiteral("IVRENE")};
            for (int i = 0; i < 4; ++i) {
                QString caption = captions[i];
                for (const Depot& d : depots())
                    if (d.option == i) caption = d.caption;
                Option1[size_t(i)] = new ui::OptionButton(caption, Frame30, QStringLiteral("Option1_%1").arg(i));
                f->addWidget(Option1[size_t(i)], 0, i);
            }
            Option1[0]->setChecked(true);
            Combo10 = new ui::ComboBox(Frame30, "Combo10");
            f->addWidget(Combo10, 1, 0, 1, 4);
            Txtclt = box(Frame30, "Txtclt", 6);
            Txtclt->setVisible(false);
        }
        side->addWidget(Frame30);
        Frame7 = new ui::Frame(QString(), Frame3, "Frame7");
        {
            auto* f = new QGridLayout(Frame7);
            for (int i = 1; i <= 10; ++i) {
                const QString caption = i <= 8 ? QStringLiteral("PV %1").arg(i)
                                        : i == 9 ? QStringLiteral("%rem retro")
                                                 : QStringLiteral("Rétro cession");
                txtta[size_t(i)] = new ui::TextBox(Frame7, QStringLiteral("txtta%1").arg(i));
                txtta[size_t(i)]->setReadOnly(true);
                f->addWidget(label(Frame7, caption), (i - 1) / 5 * 2, (i - 1) % 5);
                f->addWidget(txtta[size_t(i)], (i - 1) / 5 * 2 + 1, (i - 1) % 5);
            }
            lblmarge = label(Frame7, QStringLiteral("Marge ."), "lblmarge");
            f->addWidget(lblmarge, 4, 0, 1, 5);
        }
        side->addWidget(Frame7);
        side->addStretch();
    }
    main->addWidget(Frame3);

    Frame4 = new ui::Frame(QString(), this, "Frame4");
    {
        auto* v = new QVBoxLayout(Frame4);
        Label4 = label(Frame4, QStringLiteral("LES ARTICLES TENUS EN STOCK"), "Label4");
        v->addWidget(Label4);
        DBGrid1 = new ui::DataGrid(Frame4, "DBGrid1");
        DBGrid1->setHeadings(headings(articleColumns()));
        v->addWidget(DBGrid1);
    }
    main->addWidget(Frame4, 2);

    // ---- waiting supplier notes (GV)
    Frame5 = new ui::Frame(QString(), this, "Frame5");
    {
        auto* v = new QVBoxLayout(Frame5);
        auto* g = new QGridLayout;
        v->addLayout(g);
        g->addWidget(label(Frame5, QStringLiteral("Sélectionner le fournisseur -  code :")), 0, 0);
        selcode = box(Frame5, "selcode", 6);
        g->addWidget(selcode, 0, 1);
        g->addWidget(label(Frame5, QStringLiteral("Sélectionner le Bon Livraison -  code :")), 0, 2);
        selbl = box(Frame5, "selbl", 20);
        g->addWidget(selbl, 0, 3);
        g->addWidget(label(Frame5, QStringLiteral("Mois de livraison")), 0, 4);
        selmm = box(Frame5, "selmm", 2);
        g->addWidget(selmm, 0, 5);
        g->addWidget(label(Frame5, QStringLiteral("famille")), 1, 0);
        selfam = box(Frame5, "selfam", 3);
        g->addWidget(selfam, 1, 1);
        g->addWidget(label(Frame5, QStringLiteral("Sous Famille")), 1, 2);
        selsfam = box(Frame5, "selsfam", 3);
        g->addWidget(selsfam, 1, 3);
        g->addWidget(label(Frame5, QStringLiteral("s/sous famille")), 1, 4);
        selssfam = box(Frame5, "selssfam", 3);
        g->addWidget(selssfam, 1, 5);
        cmdimp_stk = new ui::CommandButton(QStringLiteral("Imprimer"), Frame5, "cmdimp_stk");
        g->addWidget(label(Frame5, QStringLiteral("Edition de la sélection")), 0, 6);
        g->addWidget(cmdimp_stk, 0, 7);
        cmdvalsup = new ui::CommandButton(QStringLiteral("Pointer"), Frame5, "cmdvalsup");
        g->addWidget(label(Frame5, QStringLiteral("Pointer toutes écritures en attente afficher ci-dessus")), 1, 6);
        g->addWidget(cmdvalsup, 1, 7);
        v->addWidget(label(Frame5, QStringLiteral("Mouvements de stocks en attente de validation")));
        DBGrid10 = new ui::DataGrid(Frame5, "DBGrid10");
        DBGrid10->setHeadings(headings(pendingColumns(false)));
        v->addWidget(DBGrid10, 2);
        Frame6 = new ui::Frame(QStringLiteral("SELECTIONNER LE CODE ARTICLE STOCKE POUR LA VENTE A NOS CLIENTS QUI "
                                              "CORRESPOND A CETTE LIVRAISON"),
                               Frame5, "Frame6");
        {
            auto* f = new QGridLayout(Frame6);
            f->addWidget(label(Frame6, QStringLiteral("Référence ")), 0, 0);
            Txtart = box(Frame6, "Txtart", 13);
            f->addWidget(Txtart, 0, 1);
            f->addWidget(label(Frame6, QStringLiteral("Désignation")), 0, 2);
            txtlibart = box(Frame6, "txtlibart", 50);
            f->addWidget(txtlibart, 0, 3);
            cmdval_ref_zen = new ui::CommandButton(QStringLiteral("Valider"), Frame6, "cmdval_ref_zen");
            f->addWidget(cmdval_ref_zen, 0, 4);
            f->addWidget(label(Frame6, QStringLiteral("LES ARTICLES")), 1, 0);
            DBGrid3 = new ui::DataGrid(Frame6, "DBGrid3");
            DBGrid3->setHeadings(headings(ownArticleColumns()));
            f->addWidget(DBGrid3, 2, 0, 1, 5);
        }
        v->addWidget(Frame6, 2);
    }
    main->addWidget(Frame5, 3);
}

void XA_stkges::connectHandlers() {
    using B = ui::CommandButton;
    using T = ui::TextBox;
    connect(cmdajout, &B::Click, this, [this] { cmdajout_Click(); });
    connect(cmdsupprime, &B::Click, this, [this] { cmdsupprime_Click(); });
    connect(CmdImp, &B::Click, this, [this] { CmdImp_Click(); });
    connect(cmdquitte, &B::Click, this, [this] { cmdquitte_Click(); });
    for (int i = 0; i < 4; ++i) {
        connect(Option2[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option2_Click(i); });
        connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
    }
    connect(selref, &T::Change, this, [this] { selref_Change(); });
    connect(selcol, &T::Change, this, [this] { selcol_Change(); });
    for (ui::DataGrid* g : {DBGrid2, DBGrid4, DBGrid6})
        connect(g, &ui::DataGrid::HeadClick, this, [this](int c) { MovementGrid_HeadClick(c); });
    connect(DBGrid1, &ui::DataGrid::DblClick, this, [this] { DBGrid1_DblClick(); });
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, [this](int c) { DBGrid1_HeadClick(c); });

    connect(Combo10, &ui::ComboBox::LostFocus, this, [this] { Combo10_LostFocus(); });
    connect(Combo1, &ui::ComboBox::LostFocus, this, [this] { Combo1_LostFocus(); });
    connect(txtfou, &T::LostFocus, this, [this] { txtfou_LostFocus(); });
    connect(txtref, &T::Change, this, [this] { txtref_Change(); });
    connect(txtcol, &T::Change, this, [this] { txtcol_Change(); });
    connect(Txtlib, &T::Change, this, [this] { Txtlib_Change(); });
    connect(txtcol, &T::LostFocus, this, [this] { txtcol_LostFocus(); });
    connect(txteta, &T::LostFocus, this, [this] { txteta_LostFocus(); });
    connect(txtqte, &T::GotFocus, this, [this] { txtqte_GotFocus(); });
    connect(txtqte, &T::LostFocus, this, [this] { txtqte_LostFocus(); });
    connect(txtpri, &T::GotFocus, this, [this] { txtpri_GotFocus(); });
    connect(txtpri, &T::LostFocus, this, [this] { txtpri_LostFocus(); });
    connect(mskdatstk, &ui::MaskedDate::LostFocus, this, [this] { mskdatstk_LostFocus(); });
    connect(cmdAnnule, &B::Click, this, [this] { cmdAnnule_Click(); });
    connect(cmdValide, &B::Click, this, [this] { cmdValide_Click(); });

    connect(selcode, &T::LostFocus, this, [this] { selcode_LostFocus(); });
    connect(selbl, &T::LostFocus, this, [this] { selbl_LostFocus(); });
    connect(selmm, &T::LostFocus, this, [this] { selmm_LostFocus(); });
    connect(selfam, &T::LostFocus, this, [this] { selfam_LostFocus(); });
    connect(selsfam, &T::LostFocus, this, [this] { selsfam_LostFocus(); });
    connect(selssfam, &T::LostFocus, this, [this] { selssfam_LostFocus(); });
    connect(DBGrid10, &ui::DataGrid::HeadClick, this, [this](int c) { DBGrid10_HeadClick(c); });
    connect(DBGrid10, &ui::DataGrid::DblClick, this, [this] { DBGrid10_DblClick(); });
    connect(Txtart, &T::Change, this, [this] { Txtart_Change(); });
    connect(txtlibart, &T::Change, this, [this] { txtlibart_Change(); });
    connect(DBGrid3, &ui::DataGrid::DblClick, this, [this] { DBGrid3_DblClick(); });
    connect(cmdval_ref_zen, &B::Click, this, [this] { cmdval_ref_zen_Click(); });
    connect(cmdimp_stk, &B::Click, this, [this] { cmdimp_stk_Click(); });
    connect(cmdvalsup, &B::Click, this, [this] { cmdvalsup_Click(); });
}


bool XA_stkges::supplierNoteMode() const { return gl_stk_bl == QLatin1String("O") && profile_.beverage; }

ui::DataGrid* XA_stkges::movementGrid() const {
    if (profile_.movementGrid == QLatin1String("DBGrid4")) return DBGrid4;
    if (profile_.movementGrid == QLatin1String("DBGrid6")) return DBGrid6;
    return DBGrid2;
}

void XA_stkges::Form_Load() {
    profile_ = stkgesProfile(gl_spe_cod);
    // The entry is empty and the screen in its list state, even when a file
    // below cannot be opened.
    x_cle_stk.clear();
    aig_rec = 0;
    for (ui::TextBox* b : {txtref, txtcol, Txtlib, txteta, txtqte, txtpri, Txtdat, txtfou}) b->setText(QString());
    Txtnom.clear();
    mskdatstk->setText(QString());
    txtcom->setText(QString());
    txtmemo->setText(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, DBGrid2, DBGrid4, DBGrid6, Frame3, Frame4, Frame7,
                                                      Frame30, Combo10, Combo1, Frame5, Frame6})
        w->setVisible(false);
    Frame1->setVisible(true);
    Frame2->setVisible(true);
    Frame30->setVisible(profile_.multiDepot);
    Combo1->setVisible(profile_.supplierCombo);
    Frame7->setVisible(profile_.beverage);
    const QDate today = vb::Date();
    mskdatjour->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
    mskdatstk->setText(mskdatjour->Text());
    xdatjour = sortableOf(mskdatjour->Text());
    gl_ajout_stk = vbFalse;
    gl_modif_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    selref->setText(QString());
    selcol->setText(QString());
    if (!gl_ref_art.isEmpty()) selref->setText(gl_ref_art.trimmed());
    Option2[0]->setValue(true);

    shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("stocks.mdb")));
        if (profile_.multiDepot) FillCustomerCombo();
        if (profile_.supplierCombo) FillSupplierCombo();
        if (profile_.beverage) {
            if (!Db1->tableExists(QStringLiteral("strparassf"))) db::raise(db::errTableNotFound);
            Db4 = db::Database::open(shell::dataFile(QStringLiteral("frs_stock.mdb")));
            Db5 = db::Database::open(shell::dataFile(QStringLiteral("frs_zendaro.mdb")));
        }
        if (profile_.manufacturing) db::Database::open(shell::dataFile(QStringLiteral("fabrication.mdb")));
        if (!supplierNoteMode()) {
            RefreshMovementList();
            return;
        }
        ui::setMousePointer(ui::vbHourglass);
        refreshWaitingLines(gl_chemin);
        selbl->setText(QString());
        selcode->setText(QStringLiteral("999999"));
        RefreshPendingNotes();
        ui::setMousePointer(ui::vbDefault);
    });
}

void XA_stkges::Form_Unload(bool&) { stockFiles_.reset(); }

void XA_stkges::showListState() {
    DBGrid1->setVisible(false);
    Frame1->setVisible(true);
    Frame2->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Frame4, Frame7, Frame30, Combo10}) w->setVisible(false);
    if (profile_.multiDepot) Frame30->setVisible(true);
    gl_modif_stk = vbFalse;
    gl_ajout_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

#include "moc_XA_stkges.cpp"
