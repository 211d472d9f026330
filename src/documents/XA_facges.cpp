// Document manager: the controls of the screen, laid out from one table, and
// their handlers.
#include "documents/XA_facges.h"
#include "documents/facges_layout.h"

#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

using namespace documents;

void documents::PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
    ui::Label::mouseDoubleClickEvent(e);
    emit DblClick();
}

namespace {

using layout::C;
using layout::ControlSpec;

// clang-format off
const ControlSpec kLayout[] = {
    // ------------------------------------------------ the list
    {C::Frame,   "Frame200", -1, "",         "",                                 0,   0, 960, 700},
    {C::Combo,   "Combo10",  -1, "Frame200", "",                                 8,  12, 230,  24},
    {C::Label,   "Label30",  -1, "Frame200", "Client",                         248,  16,  45,  20},
    {C::Combo,   "Combo1",   -1, "Frame200", "",                               295,  12, 330,  24},
    {C::Text,    "selclt",   -1, "Frame200", "",                               630,  12,  65,  24},
    {C::Label,   "Label31",  -1, "Frame200", "Nom",                            700,  16,  35,  20},
    {C::Text,    "selnom",   -1, "Frame200", "",                               735,  12, 120,  24},
    {C::Picture, "Image1",   -1, "Frame200", "Ruptures\nréférence",            862,   4,  44,  40},
    {C::Picture, "Image2",   -1, "Frame200", "Ruptures\nstock",                910,   4,  44,  40},
    {C::Label,   "Label36",  -1, "Frame200", "Recherche Factures N° >=",         8,  52, 165,  20},
    {C::Text,    "Selfac",   -1, "Frame200", "0",                              175,  48,  70,  24},
    {C::Label,   "Label28",  -1, "Frame200", "Recherche montant HT >=",        252,  52, 163,  20},
    {C::Text,    "selmontht",-1, "Frame200", "0",                              415,  48,  85,  24},
    {C::Label,   "Label29",  -1, "Frame200", " TTC >=",                        505,  52,  55,  20},
    {C::Text,    "selmontttc",-1,"Frame200", "0",                              560,  48,  85,  24},
    {C::Frame,   "Frame7",   -1, "Frame200", "",                               650,  42, 305,  34},
    {C::Option,  "Option1",   0, "Frame7",   "Ostrane",                          6,   8,  72,  22},
    {C::Option,  "Option1",   1, "Frame7",   "Le Tarbel",                       80,   8,  80,  22},
    {C::Option,  "Option1",   2, "Frame7",   "Ivrene",                         162,   8,  66,  22},
    {C::Option,  "Option1",   3, "Frame7",   "Tous",                           230,   8,  66,  22},
    {C::Label,   "lbltitre3",-1, "Frame200", "LES documents",                    8,  82, 944,  22},
    {C::Grid,    "DBGrid3",  -1, "Frame200", "",                                 8, 104, 944, 500},
    {C::Label,   "lbltitre1",-1, "Frame200", "",                                 8, 318, 944,  22},
    {C::Grid,    "DBGrid1",  -1, "Frame200", "",                                 8, 340, 944, 264},
    {C::Grid,    "DBGrid9",  -1, "Frame200", "",                               295,  38, 560, 220},
    {C::Button,  "cmdajout1",-1, "Frame200", "+",                                8, 612,  36,  32},
    {C::Button,  "cmdajout2",-1, "Frame200", "&Nouveau document",               46, 612, 150,  32},
    {C::Button,  "cmdedit",  -1, "Frame200", "&Imprimer",                      206, 612, 110,  32},
    {C::Button,  "cmdsupprime",-1,"Frame200","&Supprimer",                     326, 612, 110,  32},
    {C::Button,  "cmdtransfert1",-1,"Frame200","»",                            446, 612,  36,  32},
    {C::Button,  "cmdtransfert2",-1,"Frame200","Transfert en Facture",         484, 612, 200,  32},
    {C::Button,  "cmdtransec1",-1, "Frame200","»",                             694, 612,  36,  32},
    {C::Button,  "cmdtransec2",-1, "Frame200","Transfert en Facture",          732, 612, 200,  32},
    {C::Button,  "cmdconsig",-1, "Frame200", "Consignation",                   732, 650, 200,  32},
    {C::Label,   "lblsolcpt",-1, "Frame200", "",                                 8, 654, 200,  20},
    {C::Label,   "montant_sold",-1,"Frame200","",                              210, 654, 150,  20},
    {C::Label,   "lblrelance",-1,"Frame200", "",                               365, 654, 250,  20},
    {C::Memo,    "txtmemo_clt",-1,"Frame200","",                               620, 646, 330,  46},
    // ------------------------------------------------ the document
    {C::Frame,   "Frame100", -1, "",         "",                                 0,   0, 960, 700},
    {C::Option,  "Option100", 0, "Frame100", "Entete",                           8,   8,  90,  24},
    {C::Option,  "Option100", 1, "Frame100", "Lignes",                         100,   8,  90,  24},
    {C::Option,  "Option100", 2, "Frame100", "Pied",                           192,   8,  90,  24},
    {C::Label,   "Label1",   -1, "Frame100", "N°",                               8,  44,  30,  20},
    {C::Text,    "Txtno",    -1, "Frame100", "",                                40,  40,  70,  24},
    {C::Label,   "Label4",   -1, "Frame100", "          du",                   112,  44,  80,  20},
    {C::Date,    "Mskfdat",  -1, "Frame100", "",                               195,  40,  95,  24},
    {C::Label,   "Label5",   -1, "Frame100", "Client",                           8,  76,  60,  20},
    {C::Text,    "Txtcde",   -1, "Frame100", "",                                70,  72,  70,  24},
    {C::Text,    "Txtnom",   -1, "Frame100", "",                               145,  72, 250,  24},
    {C::Combo,   "Combo1b",  -1, "Frame100", "",                               400,  72, 330,  24},
    {C::Label,   "Label2",   -1, "Frame100", "Représentant",                     8, 108,  90,  20},
    {C::Text,    "Txtrep",   -1, "Frame100", "",                               100, 104,  40,  24},
    {C::Combo,   "Combo16",  -1, "Frame100", "",                               145, 104, 250,  24},
    {C::Label,   "Label3",   -1, "Frame100", "Référence",                      400, 108,  80,  20},
    {C::Text,    "Txtfrn",   -1, "Frame100", "",                               485, 104, 245,  24},
    {C::Text,    "txtliv5",  -1, "Frame100", "",                               400, 136, 330,  24},
    {C::Frame,   "Frame29",  -1, "Frame100", "Commercial",                     740,  40, 210,  56},
    {C::Text,    "txtcomm",  -1, "Frame29",  "",                                10,  22, 190,  24},
    {C::Frame,   "Frame27",  -1, "Frame100", "Dépôt",                          740, 100, 210,  60},
    {C::Frame,   "Frame6",   -1, "Frame100", "",                                 8, 170, 470, 150},
    {C::Frame,   "Frame8",   -1, "Frame100", "LIGNAGE",                        740, 164, 210,  60},
    {C::Frame,   "Frame13",  -1, "Frame100", "N° Empreinte",                   740, 228, 210,  60},
    {C::Frame,   "Frame14",  -1, "Frame100", "",                               490, 170, 240, 100},
    {C::Frame,   "Frame15",  -1, "Frame100", "",                               490, 274, 240,  50},
    {C::Frame,   "Frame20",  -1, "Frame100", "Prix catalogue",                 740, 292, 210,  50},
    {C::Frame,   "Frame21",  -1, "Frame100", "FACTURE A  TELMOR FRANCE ",      740, 346, 210,  50},
    {C::Frame,   "Frame22",  -1, "Frame100", "Concessionnaire",                740, 400, 210,  60},
    {C::Frame,   "Frame23",  -1, "Frame100", "",                               740, 464, 210,  50},
    {C::Frame,   "Frame30",  -1, "Frame100", "N° Empreinte",                   740, 518, 210,  50},
    {C::Frame,   "Frame31",  -1, "Frame100", "zone stockage + clé concessionnaire", 740, 572, 210, 70},
    {C::Combo,   "Combo14",  -1, "Frame31",  "",                                10,  24, 190,  24},
    {C::Grid,    "DBGrid13", -1, "Frame100", "",                                 8, 330, 720, 150},
    {C::Frame,   "Frame300", -1, "Frame100", "Lignes",                           8, 170, 720, 470},
    {C::Grid,    "DBGrid4",  -1, "Frame300", "",                                 8,  24, 704, 300},
    {C::Frame,   "Frame5",   -1, "Frame300", "",                                 8, 330, 704, 130},
    {C::Label,   "Label41",  -1, "Frame5",   "Unité Fact.",                     10,  24,  80,  20},
    {C::Label,   "Label47",  -1, "Frame5",   "Nbre/Condt",                     100,  24,  80,  20},
    {C::Text,    "Txtqtel",  -1, "Frame5",   "",                               190,  20,  80,  24},
    {C::Grid,    "DBGrid11", -1, "Frame5",   "",                               280,  10, 410, 110},
    {C::Grid,    "DBGrid2",  -1, "Frame100", "",                                 8, 330, 720, 200},
    {C::Grid,    "DBGrid17", -1, "Frame100", "",                                 8, 330, 720, 200},
    {C::Grid,    "DBGrid5",  -1, "Frame100", "",                                 8, 330, 720, 200},
    {C::Button,  "cmdtypcde",-1, "Frame100", "Commande type",                  620,   8, 110,  28},
    {C::Frame,   "Frame9",   -1, "Frame100", "Pied de la facture",               8, 170, 720, 300},
    {C::Label,   "Label60",  -1, "Frame9",   "% Remise",                        10,  28,  80,  20},
    {C::Text,    "Txtrem",   -1, "Frame9",   "",                               100,  24,  70,  24},
    {C::Label,   "Label61",  -1, "Frame9",   "% Escompte",                      10,  60,  80,  20},
    {C::Text,    "Txtesc",   -1, "Frame9",   "",                               100,  56,  70,  24},
};
// clang-format on

} // namespace

XA_facges::XA_facges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_facges"));
    setCaption(QStringLiteral("Zarezoz des documents"));
    buildControls();
    connectHandlers();
    buildLineControls();
    connectLineHandlers();
}

XA_facges::~XA_facges() = default;

void XA_facges::buildControls() {
    layout::Made made;
    layout::Arrays arrays;
    std::vector<ControlSpec> specs(std::begin(kLayout), std::end(kLayout));
    // ---- header half: its own table (XA_facges_header_layout.cpp)
    for (const ControlSpec& s : layout::headerControls()) specs.push_back(s);
    for (const ControlSpec& s : specs) {
        QWidget* parent = *s.parent ? made.value(QString::fromLatin1(s.parent)) : static_cast<QWidget*>(this);
        const QString name = QString::fromLatin1(s.name);
        const QString caption = QString::fromUtf8(s.caption);
        QWidget* w = nullptr;
        switch (s.kind) {
        case C::Frame: w = new ui::Frame(caption, parent, name); break;
        case C::Label: w = new ui::Label(caption, parent, name); break;
        case C::Picture: {
            auto* p = new documents::PictureBox(caption, parent, name);
            p->setAlignment(Qt::AlignCenter);
            p->setFrameShape(QFrame::Panel);
            p->setFrameShadow(QFrame::Raised);
            w = p;
            break;
        }
        case C::Text: {
            auto* t = new ui::TextBox(parent, name);
            t->setText(caption);
            w = t;
            break;
        }
        case C::Memo: w = new ui::MemoBox(parent, name); break;
        case C::Combo: w = new ui::ComboBox(parent, name); break;
        case C::Button: w = new ui::CommandButton(caption, parent, name); break;
        case C::Option: w = new ui::OptionButton(caption, parent, name); break;
        case C::Grid: w = new ui::DataGrid(parent, name); break;
        case C::Date: w = new ui::MaskedDate(parent, name); break;
        }
        w->setGeometry(s.x, s.y, s.w, s.h);
        if (s.index >= 0) {
            auto& a = arrays[name];
            if (a.size() <= s.index) a.resize(s.index + 1);
            a[s.index] = w;
        } else {
            made.insert(name, w);
        }
    }
    auto get = [&](auto*& member, const char* name) {
        using T = std::remove_reference_t<decltype(*member)>;
        member = qobject_cast<T*>(made.value(QString::fromLatin1(name)));
        Q_ASSERT(member);
    };
#define BIND(n) get(n, #n)
    BIND(Frame200); BIND(Combo10); BIND(Combo1); BIND(selclt); BIND(selnom); BIND(Selfac); BIND(selmontht);
    BIND(selmontttc); BIND(Label36); BIND(Label28); BIND(Label29); BIND(Label30); BIND(Label31); BIND(Frame7);
    BIND(DBGrid3); BIND(DBGrid1); BIND(lbltitre3); BIND(lbltitre1); BIND(Image1); BIND(Image2); BIND(cmdajout1); BIND(cmdajout2); BIND(cmdedit);
    BIND(cmdsupprime); BIND(cmdconsig); BIND(cmdtransfert1); BIND(cmdtransfert2); BIND(cmdtransec1);
    BIND(cmdtransec2); BIND(lblsolcpt); BIND(montant_sold); BIND(lblrelance); BIND(txtmemo_clt); BIND(DBGrid9);
    BIND(Frame100); BIND(Txtno); BIND(Txtcde); BIND(Txtnom); BIND(Txtrep); BIND(Txtfrn); BIND(txtliv5);
    BIND(txtcomm); BIND(Combo1b); BIND(Combo6); BIND(Combo16); BIND(Combo14); BIND(Mskfdat); BIND(Label2);
    BIND(Label3); BIND(Label4); BIND(Label41); BIND(Label47); BIND(Frame6); BIND(Frame8); BIND(Frame13);
    BIND(Frame14); BIND(Frame15); BIND(Frame20); BIND(Frame21); BIND(Frame22); BIND(Frame23); BIND(Frame27);
    BIND(Frame29); BIND(Frame30); BIND(Frame31); BIND(Frame300); BIND(Frame5); BIND(Txtqtel); BIND(DBGrid4);
    BIND(DBGrid2); BIND(DBGrid11); BIND(DBGrid13); BIND(DBGrid17); BIND(DBGrid5); BIND(cmdtypcde); BIND(Frame9);
    BIND(Txtrem); BIND(Txtesc);
#undef BIND
    for (int i = 0; i < 4; ++i) Option1[size_t(i)] = qobject_cast<ui::OptionButton*>(arrays["Option1"][i]);
    for (int i = 0; i < 3; ++i) Option100[size_t(i)] = qobject_cast<ui::OptionButton*>(arrays["Option100"][i]);
    // ---- header half
    bindHeaderControls(made, arrays);

    resize(960, 700);
    Combo10->setEditable(true);
    Option1[3]->setChecked(true);

    QStringList headings;
    for (const ListColumn& c : listColumns()) headings << c.heading;
    DBGrid3->setHeadings(headings);
    DBGrid3->setColumnHidden(13, true);
    DBGrid3->setToolTip(DBGrid3->objectName());
    DBGrid1->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("libellé"), QStringLiteral("Ref/fournisseurs")});
    DBGrid9->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Responsable"),
                          QStringLiteral("C.Postal"), QStringLiteral("Ville")});
    DBGrid13->setHeadings({QStringLiteral("Client"), QStringLiteral("Immat"), QStringLiteral("Kms"),
                           QStringLiteral("marque"), QStringLiteral("Modèle"), QStringLiteral("V.I.N."),
                           QStringLiteral("AAMM")});
    DBGrid2->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("stockage"), QStringLiteral("libellé"),
                          QStringLiteral("Année"), QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("E"),
                          QStringLiteral("Rad."), QStringLiteral("Famille"), QStringLiteral("Marque"),
                          QStringLiteral("P.Auto"), QStringLiteral("Type PA"), QStringLiteral("Réf. Stockage"), QString()});
    Frame100->setVisible(false);
}

void XA_facges::connectHandlers() {
    connect(Combo10, &ui::ComboBox::Click, this, &XA_facges::Combo10_Click);
    connect(Combo10, &ui::ComboBox::LostFocus, this, &XA_facges::Combo10_LostFocus);
    connect(Combo1, &ui::ComboBox::Click, this, &XA_facges::Combo1_Click);
    connect(Combo1, &ui::ComboBox::LostFocus, this, &XA_facges::Combo1_LostFocus);
    connect(selclt, &ui::TextBox::LostFocus, this, &XA_facges::selclt_LostFocus);
    connect(selnom, &ui::TextBox::Change, this, &XA_facges::selnom_Change);
    connect(Selfac, &ui::TextBox::LostFocus, this, &XA_facges::Selfac_LostFocus);
    connect(selmontht, &ui::TextBox::LostFocus, this, &XA_facges::selmontht_LostFocus);
    connect(selmontttc, &ui::TextBox::LostFocus, this, &XA_facges::selmontttc_LostFocus);
    for (int i = 0; i < 4; ++i) connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
    connect(DBGrid3, &ui::DataGrid::Click, this, &XA_facges::DBGrid3_Click);
    connect(DBGrid3, &ui::DataGrid::DblClick, this, &XA_facges::DBGrid3_DblClick);
    connect(DBGrid3, &ui::DataGrid::HeadClick, this, &XA_facges::DBGrid3_HeadClick);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &XA_facges::DBGrid1_HeadClick);
    connect(Image1, &documents::PictureBox::DblClick, this, &XA_facges::Image1_DblClick);
    connect(Image2, &documents::PictureBox::DblClick, this, &XA_facges::Image2_DblClick);
    connect(cmdedit, &ui::CommandButton::Click, this, &XA_facges::cmdedit_Click);
    connect(cmdsupprime, &ui::CommandButton::Click, this, &XA_facges::cmdsupprime_Click);
    connect(cmdtransfert1, &ui::CommandButton::Click, this, &XA_facges::cmdtransfert1_Click);
    connect(cmdtransfert2, &ui::CommandButton::Click, this, &XA_facges::cmdtransfert2_Click);
    connect(cmdtransec1, &ui::CommandButton::Click, this, &XA_facges::cmdtransec1_Click);
    connect(cmdtransec2, &ui::CommandButton::Click, this, &XA_facges::cmdtransec2_Click);
    mnuTransfertBL = new QAction(QStringLiteral("Transfert en BL"), DBGrid3);
    mnuTransfertBL->setObjectName(QStringLiteral("mnuTransfertBL"));
    mnuTransfertBL->setVisible(false);
    DBGrid3->addAction(mnuTransfertBL);
    DBGrid3->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mnuTransfertBL, &QAction::triggered, this, &XA_facges::HandQuoteToDeliveryNote);
    connect(cmdajout1, &ui::CommandButton::Click, this, &XA_facges::cmdajout_Click);
    connect(cmdajout2, &ui::CommandButton::Click, this, &XA_facges::cmdajout_Click);
}

Context XA_facges::context() const { return Context{gl_spe_cod, gl_uti, gl_vqd}; }

Kind XA_facges::kind() const { return kindFromCode(gl_typ_doc); }

QString XA_facges::dataFile(const QString& name) const { return shell::dataFile(name); }
