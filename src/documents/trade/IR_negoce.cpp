// The trade operations screen: its panels, the load, the button bar and the
// customer tab (selection, list, card).
#include "documents/trade/IR_negoce.h"

#include "documents/trade/negoce_parts.h"

#include "masters/common/csv_export.h"
#include "masters/common/documents_folder.h"
#include "masters/common/lookup_combos.h"
#include "masters/common/selection_frame.h"
#include "masters/customers/clt_prints.h"
#include "masters/customers/customer_rules.h"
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
#include <QEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <tuple>

using namespace documents::trade;
using namespace documents::trade::parts;

namespace {

const QString kFinishEntry = QStringLiteral("Veuillez terminer votre saisie");
const QString kAllCustomersRow = QStringLiteral("999999 # Tous les clients");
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
    auto* main = mainLayout_ = new QVBoxLayout(mainArea);
    main->setContentsMargins(0, 0, 0, 0);
    buildCustomers(mainArea);
    buildAcknowledgements(mainArea);
    buildInvoices(mainArea);
    // From the top: the filter strips, the list with its selection, the
    // card, then the areas that cover its lower part.
    main->addWidget(Frame102);
    main->addWidget(Frame104);
    auto* listRow = listRow_ = new QHBoxLayout;
    listRow->addWidget(DBGrid1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame8);
    side->addWidget(Frame3);
    side->setAlignment(Qt::AlignTop);
    listRow->addLayout(side, 0);
    main->addLayout(listRow, 1);
    main->addWidget(Frame100);
    main->addWidget(Frame101, 1);
    main->addWidget(Frame103, 1);
    main->addStretch(0);   // a card alone stays at the top
    // An area shown over the card covers all but its top: code, name and
    // the card's buttons stay in view.
    Frame101->installEventFilter(this);
    Frame103->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    // Panels drawn over one another: a combination taller than the window
    // scrolls inside it rather than growing it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(mainArea);
    top->addWidget(scroll, 1);
    buildBar(this);
    top->addWidget(Frame7);
    resize(1340, 720);
    connectAll();
}

IR_negoce::~IR_negoce() = default;

bool IR_negoce::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (watched == Frame101 || watched == Frame103)
            cardDetail_->setVisible(Frame101->isHidden() && Frame103->isHidden());
        // The list takes the room left while it is shown; a card alone stays at the top.
        if (watched == DBGrid1) mainLayout_->setStretchFactor(listRow_, DBGrid1->isHidden() ? 0 : 1);
    }
    return ui::Form::eventFilter(watched, event);
}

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
    selcodd = textBox(Frame8, "selcodd", 70);
    selcodf = textBox(Frame8, "selcodf", 70);
    selnomd = textBox(Frame8, "selnomd", 100);
    selnomf = textBox(Frame8, "selnomf", 100);
    selcodd->setMaxLength(6);
    selcodf->setMaxLength(6);
    selnomd->setMaxLength(20);
    selnomf->setMaxLength(20);
    // The ranges: a typed bound, else the customer picked in the list beside it.
    Combo10 = new ui::ComboBox(Frame8, "Combo10");
    Combo11 = new ui::ComboBox(Frame8, "Combo11");
    Combo12 = new ui::ComboBox(Frame8, "Combo12");
    Combo13 = new ui::ComboBox(Frame8, "Combo13");
    g->addWidget(parts::caption(Frame8, QStringLiteral("Tranche de codes")), 0, 0, 1, 3);
    const std::tuple<const char*, ui::TextBox*, ui::ComboBox*, int> ranges[] = {
        {"de", selcodd, Combo10, 1}, {"à", selcodf, Combo11, 2}, {"de", selnomd, Combo12, 4}, {"à", selnomf, Combo13, 5}};
    for (const auto& [lead, box, combo, row] : ranges) {
        g->addWidget(parts::caption(Frame8, QString::fromUtf8(lead)), row, 0);
        g->addWidget(box, row, 1);
        g->addWidget(combo, row, 2);
        combo->setMinimumContentsLength(18);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The rows are long (code, name, town): the list opens wider than the
        // box, and the box shows the start of the row chosen.
        combo->view()->setMinimumWidth(ui::widthForChars(combo, 36));
        connect(combo, &QComboBox::currentIndexChanged, combo, [combo] {
            if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
        });
    }
    g->addWidget(parts::caption(Frame8, QStringLiteral("Tranche de noms")), 3, 0, 1, 3);
    Combo30 = new ui::ComboBox(Frame8, "Combo30", false);
    Combo40 = new ui::ComboBox(Frame8, "Combo40", false);
    Combo50 = new ui::ComboBox(Frame8, "Combo50", false);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Famille")), 6, 0);
    g->addWidget(Combo30, 6, 1, 1, 2);
    g->addWidget(parts::caption(Frame8, QStringLiteral("s/famille")), 7, 0);
    g->addWidget(Combo40, 7, 1, 1, 2);
    g->addWidget(parts::caption(Frame8, QStringLiteral("Représentant")), 8, 0);
    g->addWidget(Combo50, 8, 1, 1, 2);
    g->setColumnStretch(2, 1);
    Check10 = new ui::CheckBox(QStringLiteral("Clients Actifs Seulement"), Frame8, "Check10");
    g->addWidget(Check10, 9, 0, 1, 3);
    auto* order = new QHBoxLayout;
    order->addWidget(parts::caption(Frame8, QStringLiteral("Trié par")));
    Option3[0] = new ui::OptionButton(QStringLiteral("Code"), Frame8, "Option3_0");
    Option3[1] = new ui::OptionButton(QStringLiteral("Nom"), Frame8, "Option3_1");
    order->addWidget(Option3[0]);
    order->addWidget(Option3[1]);
    order->addStretch();
    g->addLayout(order, 10, 0, 1, 3);

    Frame3 = new ui::Frame(QStringLiteral("Votre choix"), host, "Frame3");
    auto* h = new QHBoxLayout(Frame3);
    CmdImp = button(Frame3, "CmdImp", QStringLiteral("Imprimer"), QStyle::SP_FileDialogListView);
    cmdexcel = button(Frame3, "cmdexcel", QStringLiteral("Excel"), QStyle::SP_DialogSaveButton);
    cmdquitte = button(Frame3, "cmdquitte", QStringLiteral("Quitter"), QStyle::SP_DialogCloseButton);
    h->addWidget(CmdImp);
    h->addWidget(cmdexcel);
    h->addWidget(cmdquitte);

    Frame100 = new ui::Frame(QStringLiteral("Visualisation des documents de ce client"), host, "Frame100");
    auto* c = new QGridLayout(Frame100);
    c->setContentsMargins(4, 2, 4, 2);
    c->setVerticalSpacing(2);
    // Identity
    Frame1 = new ui::Frame(QString(), Frame100, "Frame1");
    auto* id = new QHBoxLayout(Frame1);
    id->setContentsMargins(4, 2, 4, 2);
    Txtcod = textBox(Frame1, "Txtcod", 80);
    Txtnom = textBox(Frame1, "Txtnom");
    Txtint = textBox(Frame1, "Txtint", 80);
    Txtresp = textBox(Frame1, "Txtresp");
    Txtnic = textBox(Frame1, "Txtnic", 150);
    id->addWidget(parts::caption(Frame1, QStringLiteral("Code")));
    id->addWidget(Txtcod);
    id->addWidget(parts::caption(Frame1, QStringLiteral("Nom ")));
    id->addWidget(Txtnom, 2);
    id->addWidget(Txtint);
    id->addWidget(parts::caption(Frame1, QStringLiteral("Responsable")));
    id->addWidget(Txtresp, 1);
    id->addWidget(parts::caption(Frame1, QStringLiteral("N° Intracommunautaire")));
    id->addWidget(Txtnic);
    c->addWidget(Frame1, 0, 0, 1, 3);
    auto* cardButtons = new QHBoxLayout;
    cardButtons->setContentsMargins(4, 0, 4, 0);
    cmdprecedent = button(Frame100, "cmdprecedent", QString(), QStyle::SP_ArrowLeft);
    cmdsuivant = button(Frame100, "cmdsuivant", QString(), QStyle::SP_ArrowRight);
    cmdprecedent->setToolTip(QStringLiteral("Client précédent"));
    cmdsuivant->setToolTip(QStringLiteral("Client suivant"));
    cmdmemo2 = button(Frame100, "cmdmemo2", QStringLiteral("&Infos AR Commande"), QStyle::SP_FileDialogDetailedView);
    cmdmemo1 = button(Frame100, "cmdmemo1", QStringLiteral("&Infos Factures"), QStyle::SP_FileDialogContentsView);
    cmdAnnule = button(Frame100, "cmdAnnule", QStringLiteral("Retour à la liste"), QStyle::SP_ArrowBack);
    for (ui::CommandButton* b : {cmdprecedent, cmdsuivant, cmdmemo2, cmdmemo1}) cardButtons->addWidget(b);
    cardButtons->addStretch();
    cardButtons->addWidget(cmdAnnule);
    c->addLayout(cardButtons, 1, 0, 1, 3);
    cardDetail_ = new QWidget(Frame100);
    auto* d = new QGridLayout(cardDetail_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setVerticalSpacing(2);
    c->addWidget(cardDetail_, 2, 0, 1, 3);
    // The three addresses side by side: three lines, then postcode and town.
    auto address = [this](const QString& caption, const char* frameName, std::array<ui::TextBox**, 3> lines,
                          ui::TextBox** extra, const std::array<const char*, 3>& lineNames, const char* extraName,
                          ui::TextBox** cp, const char* cpName, ui::TextBox** town, const char* townName) {
        auto* frame = new ui::Frame(caption, cardDetail_, frameName);
        auto* v = new QVBoxLayout(frame);
        v->setContentsMargins(4, 0, 4, 2);
        v->setSpacing(1);
        for (size_t i = 0; i < lines.size(); ++i) {
            *lines[i] = textBox(frame, lineNames[i]);
            v->addWidget(*lines[i]);
        }
        if (extra) {
            *extra = textBox(frame, extraName);
            v->addWidget(*extra);
        }
        auto* h = new QHBoxLayout;
        *cp = textBox(frame, cpName, 70);
        *town = textBox(frame, townName);
        h->addWidget(*cp);
        h->addWidget(*town, 1);
        v->addLayout(h);
        return frame;
    };
    d->addWidget(address(QStringLiteral("Adresse du Client"), "Frame2", {&Txtad1, &Txtad2, &Txtad3}, nullptr,
                         {"Txtad1", "Txtad2", "Txtad3"}, nullptr, &Txtcp, "Txtcp", &Txtvil, "Txtvil"),
                 0, 0);
    d->addWidget(address(QStringLiteral("Adresse Facture"), "Frame4", {&Txtadf1, &Txtadf2, &Txtadf3}, nullptr,
                         {"Txtadf1", "Txtadf2", "Txtadf3"}, nullptr, &Txtcpf, "Txtcpf", &Txtvilf, "Txtvilf"),
                 0, 1);
    d->addWidget(address(QStringLiteral("Adresse Livraison"), "Frame6", {&Txtadl1, &Txtadl2, &Txtadl3}, &txtadl4,
                         {"Txtadl1", "Txtadl2", "Txtadl3"}, "txtadl4", &Txtcpl, "Txtcpl", &Txtvill, "Txtvill"),
                 0, 2);
    for (int col = 0; col < 3; ++col) d->setColumnStretch(col, 1);
    // Telephones and mail
    Frame5 = new ui::Frame(QString(), cardDetail_, "Frame5");
    auto* tel = new QHBoxLayout(Frame5);
    tel->setContentsMargins(4, 2, 4, 2);
    Txttel = textBox(Frame5, "Txttel", 120);
    Txttel2 = textBox(Frame5, "Txttel2", 120);
    Txtfax = textBox(Frame5, "Txtfax", 120);
    Txtfax2 = textBox(Frame5, "Txtfax2", 120);
    Txtmail = textBox(Frame5, "Txtmail");
    tel->addWidget(parts::caption(Frame5, QStringLiteral("N° Téléphone")));
    tel->addWidget(Txttel);
    tel->addWidget(Txttel2);
    tel->addWidget(parts::caption(Frame5, QStringLiteral("N° Télécopie")));
    tel->addWidget(Txtfax);
    tel->addWidget(Txtfax2);
    tel->addWidget(parts::caption(Frame5, QStringLiteral("E-mail")));
    tel->addWidget(Txtmail, 1);
    d->addWidget(Frame5, 1, 0, 1, 3);
    // Codes with their look-ups
    auto* settings = new ui::Frame(QStringLiteral("Paramétrages divers du client"), cardDetail_, "Frame14");
    auto* codes = new QHBoxLayout(settings);
    codes->setContentsMargins(4, 0, 4, 2);
    Txtcdf = textBox(settings, "Txtcdf", 50);
    Txtcdsf = textBox(settings, "Txtcdsf", 50);
    Txtrep = textBox(settings, "Txtrep", 40);
    Combo3 = new ui::ComboBox(settings, "Combo3", false);
    Combo4 = new ui::ComboBox(settings, "Combo4", false);
    Combo5 = new ui::ComboBox(settings, "Combo5", false);
    codes->addWidget(parts::caption(settings, QStringLiteral("Famille")));
    codes->addWidget(Txtcdf);
    codes->addWidget(Combo3, 1);
    codes->addWidget(parts::caption(settings, QStringLiteral("Sous-Famille")));
    codes->addWidget(Txtcdsf);
    codes->addWidget(Combo4, 1);
    codes->addWidget(parts::caption(settings, QStringLiteral("Représentant")));
    codes->addWidget(Txtrep);
    codes->addWidget(Combo5, 1);
    d->addWidget(settings, 2, 0, 1, 3);
    // Observations, and the customer's documents folder with its files.
    auto* remarks = new ui::Frame(QStringLiteral("Observations sur ce client bureau"), cardDetail_, "Frame15");
    auto* memo = new QVBoxLayout(remarks);
    memo->setContentsMargins(4, 0, 4, 2);
    txtmemo = textBox(remarks, "txtmemo");
    memo->addWidget(txtmemo);
    memo->addStretch();
    d->addWidget(remarks, 3, 0);
    auto* folder = new ui::Frame(QStringLiteral("Documents du Client"), cardDetail_, "Frame16");
    auto* docs = new QGridLayout(folder);
    docs->setContentsMargins(4, 0, 4, 2);
    txtchemin = textBox(folder, "txtchemin", 160);
    txtchemin->setReadOnly(true);
    lblchemin = new ui::Label(QString(), folder, "lblchemin");
    DBGrid2 = new ui::DataGrid(folder, "DBGrid2");
    DBGrid2->setMaximumHeight(70);
    DBGrid2->setHeadings({QStringLiteral("Nom du document")});
    docs->addWidget(lblchemin, 0, 0);
    docs->addWidget(txtchemin, 1, 0, Qt::AlignTop);
    docs->addWidget(DBGrid2, 0, 1, 2, 1);
    docs->setColumnStretch(1, 1);
    d->addWidget(folder, 3, 1, 1, 2);
    // The card is a view of the customer file: nothing typed on it is kept.
    for (ui::TextBox* t : cardBoxes()) t->setReadOnly(true);
    Txtcod->setReadOnly(true);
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
    for (ui::ComboBox* c : {Combo10, Combo11, Combo12, Combo13, Combo30, Combo40, Combo50}) {
        connect(c, &ui::ComboBox::Click, this, rebuild);
        connect(c, &ui::ComboBox::LostFocus, this, rebuild);
    }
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
    FillCustomerCodeCombos();
    FillCustomerNameCombos();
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

// Every customer, in code order: "code # name - town", after the "all" row.
void IR_negoce::FillCustomerCodeCombos() {
    masters::fillLookupLists({Combo10, Combo11}, master_, QStringLiteral("select * from strclient order by clt_cod"),
                             {"clt_cod", " # ", "clt_nom", " - ", "clt_vil"}, {kAllCustomersRow});
}

// Every customer, by name then town: "code # name # town".
void IR_negoce::FillCustomerNameCombos() {
    masters::fillLookupLists({Combo12, Combo13}, master_,
                             QStringLiteral("select * from strclient order by clt_nom, clt_vil"),
                             {"clt_cod", " # ", "clt_nom", " # ", "clt_vil"}, {kAllCustomersRow});
}

// ---------------------------------------------------------------- customers

void IR_negoce::BuildCustomerSelection() {
    if (!master_) return;
    // The trade list has no edition rule of its own: the default edition's.
    masters::customers::SelectionInput in;
    masters::readSelectionFrame(in, *this);
    in.combo30 = Combo30->Text();
    in.combo40 = Combo40->Text();
    in.combo50 = Combo50->Text();
    in.check10 = Check10->value() != 0;
    const masters::customers::SelectionResult r = masters::customers::buildCustomerSelection(in);
    if (!r.changed) return;
    // A typed bound wins over its list, which goes back to "all".
    const std::pair<bool, ui::ComboBox*> resets[] = {
        {r.resetCombo10, Combo10}, {r.resetCombo11, Combo11}, {r.resetCombo12, Combo12}, {r.resetCombo13, Combo13}};
    for (const auto& [reset, combo] : resets)
        if (reset && combo->ListIndex() != 0) {
            QSignalBlocker quiet(combo);
            combo->setListIndex(0);
        }
    customerQuery_ = r.where;
    req_clt = r.where.sql;
    showCustomerList(r.full);
}

void IR_negoce::showCustomerList(const masters::SqlQuery& query) {
    listQuery_ = query;
    gl_req_sql = masters::inlineLiterals(query);
    auto* model = DBGrid1->queryModel() ? DBGrid1->queryModel() : new ui::QueryModel(DBGrid1);
    model->setQuery(master_, query.sql, query.params,
                    {"clt_cod", "clt_nom", "clt_cp", "clt_vil", "clt_tel", "clt_cdf", "clt_cdsf", "clt_rep", "clt_enc"});
    if (!DBGrid1->queryModel()) DBGrid1->setModel(model);
    DBGrid1->setHeadings({"Code", "Nom", "C.Postal", "Ville", "Téléphone", "Famille", "s/famille", "Représentant", "% Comm"});
    DBGrid1->setColumnHidden(8, representativeWorkstation());
    DBGrid1->fitColumns();
}

void IR_negoce::DBGrid1_HeadClick(int col) {
    static const char* const fields[] = {"clt_cod", "clt_nom", "clt_cp",  "clt_vil", "clt_tel",
                                         "clt_cdf", "clt_cdsf", "clt_rep", "clt_enc"};
    if (col < 0 || col > 8 || customerQuery_.sql.isEmpty()) return;
    shell::guarded([&] {
        showCustomerList(masters::withOrder(customerQuery_, QStringLiteral(" Order By ") + QString::fromLatin1(fields[col])));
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

// The card's boxes filled from the customer record, in the order they are
// filled; the rate is the invoice entry's.
std::vector<std::pair<ui::TextBox*, const char*>> IR_negoce::cardFields() const {
    return {{Txtint, "clt_int"},   {Txtnom, "clt_nom"},   {Txtresp, "clt_resp"}, {Txtnic, "clt_nic"},
            {Txtad1, "clt_ad1"},   {Txtad2, "clt_ad2"},   {Txtad3, "clt_ad3"},   {Txtcp, "clt_cp"},
            {Txtvil, "clt_vil"},   {Txtfax, "clt_fax"},   {Txttel, "clt_tel"},   {Txtfax2, "clt_fax2"},
            {Txttel2, "clt_tel2"}, {Txtmail, "clt_mail"}, {Txtadf1, "clt_adf1"}, {Txtadf2, "clt_adf2"},
            {Txtadf3, "clt_adf3"}, {Txtcpf, "clt_cpf"},   {Txtvilf, "clt_vilf"}, {Txtadl1, "clt_adl1"},
            {Txtadl2, "clt_adl2"}, {Txtadl3, "clt_adl3"}, {Txtcpl, "clt_cpl"},   {Txtvill, "clt_vill"},
            {txtenc, "clt_enc"},   {txtmemo, "clt_memo"}, {Txtcdf, "clt_cdf"},   {Txtcdsf, "clt_cdsf"},
            {Txtrep, "clt_rep"}};
}

std::vector<ui::TextBox*> IR_negoce::cardBoxes() const {
    std::vector<ui::TextBox*> boxes;
    for (const auto& [box, field] : cardFields())
        if (box != txtenc) boxes.push_back(box);
    boxes.push_back(txtadl4);
    return boxes;
}

void IR_negoce::ClearCustomer() {
    for (ui::TextBox* t : cardBoxes()) t->setText(QString());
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
    for (const auto& [b, f] : cardFields())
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

void IR_negoce::cmdprecedent_Click() { moveInList(false); }
void IR_negoce::cmdsuivant_Click() { moveInList(true); }

// The customer before or after the card's in the list's order; one not in
// the list gives the last.
void IR_negoce::moveInList(bool next) {
    if (entryOpen()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie..."));
        return;
    }
    if (listQuery_.sql.isEmpty()) return;
    shell::guarded([&] {
        const std::optional<QString> code = masters::customers::neighbourCode(master_, listQuery_, Txtcod->Text(), next);
        if (code) ShowCustomer(*code);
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

// The customers of the list as a phone directory on landscape pages; printed,
// the screen closes. An empty list or a cancelled printer choice leaves it open.
void IR_negoce::CmdImp_Click() {
    if (!master_ || listQuery_.sql.isEmpty()) return;
    shell::guarded([this] {
        db::Cursor rows(master_, listQuery_.sql, listQuery_.params);
        if (!rows.next()) {
            ui::MsgBox(QStringLiteral("Aucun client dans la sélection"));
            return;
        }
        using masters::customers::CustomerReport;
        print::Printer().setDocumentTitle(masters::customers::customerReportTitle(CustomerReport::WholeDirectory));
        if (ShowPrinterDialog(this, 0) == cdlCancel) return;
        // Landscape pages; the job ends and the printer is back to portrait
        // inside, after an error too.
        if (masters::customers::printCustomerReport(print::Printer(), rows, CustomerReport::WholeDirectory, gl_spe_nom) >= 0)
            ui::forms::unload(this);
    });
}

void IR_negoce::cmdexcel_Click() {
    const QString path = masters::csvExportPath(gl_chemin, QStringLiteral("Client_"), QDate::currentDate());
    const QStringList fields{"clt_cod", "clt_int", "clt_nom",  "clt_resp", "clt_ad1", "clt_ad2",
                             "clt_ad3", "clt_cp",  "clt_vil",  "clt_tel",  "clt_tel2", "clt_fax",
                             "clt_fax2", "clt_cdf", "clt_cdsf", "clt_rep",  "clt_rglt"};
    const QString heading = QStringLiteral("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,"
                                           "Tel,Tel,Fax,Fax,Famille,sousfam,rep,reglt");
    masters::runCsvExport(path, heading, master_, listQuery_.sql, listQuery_.params,
                          [&](const db::Cursor& row) { return masters::csvFieldsLine(row, fields); },
                          QStringLiteral("Aucun client dans la sélection"));
}

void IR_negoce::tickSilently(std::initializer_list<ui::CheckBox*> boxes) {
    for (ui::CheckBox* b : boxes) {
        QSignalBlocker block(b);
        b->setValue(1);
    }
}
