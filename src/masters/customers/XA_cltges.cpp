#include "masters/customers/XA_cltges.h"

#include "shell/globals.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Grid layout of a frame, built row by row.
class FrameGrid {
public:
    explicit FrameGrid(QWidget* frame) : g_(new QGridLayout(frame)) { g_->setContentsMargins(6, 6, 6, 6); }
    // "caption [box]" on one line of the frame.
    template <class W>
    W* row(const QString& caption, W* w, ui::Label** label = nullptr) {
        auto* l = new ui::Label(caption, g_->parentWidget());
        if (label) *label = l;
        g_->addWidget(l, r_, 0);
        g_->addWidget(w, r_, 1, 1, 3);
        ++r_;
        return w;
    }
    void wide(QWidget* w) { g_->addWidget(w, r_++, 0, 1, 4); }
    void pair(QWidget* a, QWidget* b) {
        g_->addWidget(a, r_, 0, 1, 2);
        g_->addWidget(b, r_, 2, 1, 2);
        ++r_;
    }
    QGridLayout* layout() const { return g_; }
private:
    QGridLayout* g_;
    int r_ = 0;
};

// The caption bar of a grid: a line above it showing the grid's title, shown
// and hidden with the grid.
class GridCaption : public QObject {
public:
    GridCaption(ui::DataGrid* grid, ui::Label* label) : QObject(grid), grid_(grid), label_(label) {
        grid->installEventFilter(this);
        label->setCaption(grid->windowTitle());
        label->setVisible(!grid->isHidden());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ShowToParent) label_->setVisible(true);
        else if (e->type() == QEvent::HideToParent) label_->setVisible(false);
        else if (e->type() == QEvent::WindowTitleChange) label_->setCaption(grid_->windowTitle());
        return QObject::eventFilter(o, e);
    }
private:
    ui::DataGrid* grid_;
    ui::Label* label_;
};

ui::Label* captionFor(ui::DataGrid* grid, QWidget* parent) {
    auto* l = new ui::Label(QString(), parent, grid->objectName() + QStringLiteral("Caption"));
    l->setAlignment(Qt::AlignCenter);
    new GridCaption(grid, l);
    return l;
}

ui::TextBox* box(QWidget* parent, const char* name, int maxLength) {
    auto* t = new ui::TextBox(parent, QString::fromLatin1(name));
    if (maxLength > 0) t->setMaxLength(maxLength);
    return t;
}

} // namespace

XA_cltges::XA_cltges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_cltges"));
    setCaption(QStringLiteral("Zarezoz des clients"));
    buildControls();
    connectHandlers();
    // Room for the list beside its selection frame, as large as the card.
    resize(1100, 780);
}

XA_cltges::~XA_cltges() = default;

void XA_cltges::buildControls() {
    auto* top = new QVBoxLayout(contentArea());

    // ------------------------------------------------------------ list state
    auto* listRow = new QHBoxLayout;
    top->addLayout(listRow, 1);
    DBGrid1 = new ui::DataGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setWindowTitle(QStringLiteral("LES CLIENTS"));
    DBGrid1->setToolTip(QStringLiteral("LES CLIENTS"));
    DBGrid1->setHeadings(masters::customers::listColumnCaptions());
    auto* listCol = new QVBoxLayout;
    listCol->addWidget(captionFor(DBGrid1, this));
    listCol->addWidget(DBGrid1, 1);
    listRow->addLayout(listCol, 3);

    auto* side = new QVBoxLayout;
    listRow->addLayout(side, 1);
    Frame8 = new ui::Frame(QStringLiteral("Sélection de vos clients"), this, QStringLiteral("Frame8"));
    side->addWidget(Frame8);
    auto* f8 = new QVBoxLayout(Frame8);
    Frame16 = new ui::Frame(QStringLiteral("Paramétrages divers du client"), Frame8, QStringLiteral("Frame16"));
    f8->addWidget(Frame16);
    auto* f16 = new QVBoxLayout(Frame16);
    Frame17 = new ui::Frame(QStringLiteral("Tranche de codes"), Frame16, QStringLiteral("Frame17"));
    f16->addWidget(Frame17);
    {
        FrameGrid g(Frame17);
        selcodd = box(Frame17, "selcodd", 6);
        selcodf = box(Frame17, "selcodf", 6);
        g.pair(selcodd, selcodf);
        Combo10 = new ui::ComboBox(Frame17, QStringLiteral("Combo10"));
        Combo11 = new ui::ComboBox(Frame17, QStringLiteral("Combo11"));
        g.wide(Combo10);
        g.wide(Combo11);
    }
    Frame18 = new ui::Frame(QStringLiteral("Tranche de noms"), Frame16, QStringLiteral("Frame18"));
    f16->addWidget(Frame18);
    {
        FrameGrid g(Frame18);
        selnomd = box(Frame18, "selnomd", 20);
        selnomf = box(Frame18, "selnomf", 20);
        g.pair(selnomd, selnomf);
        Combo12 = new ui::ComboBox(Frame18, QStringLiteral("Combo12"));
        Combo13 = new ui::ComboBox(Frame18, QStringLiteral("Combo13"));
        g.wide(Combo12);
        g.wide(Combo13);
    }
    {
        auto* w = new QWidget(Frame16);
        f16->addWidget(w);
        FrameGrid g(w);
        auto* sort = new QWidget(w);
        auto* sl = new QHBoxLayout(sort);
        sl->setContentsMargins(0, 0, 0, 0);
        Option3[0] = new ui::OptionButton(QStringLiteral("Code"), sort, QStringLiteral("Option3(0)"));
        Option3[1] = new ui::OptionButton(QStringLiteral("Nom"), sort, QStringLiteral("Option3(1)"));
        sl->addWidget(Option3[0]);
        sl->addWidget(Option3[1]);
        g.row(QStringLiteral("Trié par"), sort, &Label31);
        Combo30 = g.row(QStringLiteral("Famille"), new ui::ComboBox(w, QStringLiteral("Combo30")), &Label29);
        Combo40 = g.row(QStringLiteral("Sous-Famille"), new ui::ComboBox(w, QStringLiteral("Combo40")), &Label28);
        Combo50 = g.row(QStringLiteral("Représentant"), new ui::ComboBox(w, QStringLiteral("Combo50")), &Label27);
        Combo60 = g.row(QStringLiteral("Code Remise"), new ui::ComboBox(w, QStringLiteral("Combo60")), &Label13);
        Combo70 = g.row(QStringLiteral("Concessionnaire"), new ui::ComboBox(w, QStringLiteral("Combo70")), &Label30);
        Combo90 = g.row(QStringLiteral("Remise P.Auto"), new ui::ComboBox(w, QStringLiteral("Combo90")), &Label10);
        Combo80 = g.row(QStringLiteral("Commercial"), new ui::ComboBox(w, QStringLiteral("Combo80")), &Label20);
    }
    {
        auto* w = new QWidget(Frame8);
        f8->addWidget(w);
        FrameGrid g(w);
        Combo14 = g.row(QStringLiteral("Jour tournée"), new ui::ComboBox(w, QStringLiteral("Combo14")), &Label35);
        Check8 = new ui::CheckBox(QStringLiteral("Edition Relevés"), w, QStringLiteral("Check8"));
        Check9 = new ui::CheckBox(QStringLiteral("Edition Relances"), w, QStringLiteral("Check9"));
        Check10 = new ui::CheckBox(QStringLiteral("Clients Actifs Seulement"), w, QStringLiteral("Check10"));
        g.wide(Check8);
        g.wide(Check9);
        g.wide(Check10);
    }
    Label29->setObjectName(QStringLiteral("Label29"));
    Label28->setObjectName(QStringLiteral("Label28"));
    Label27->setObjectName(QStringLiteral("Label27"));
    Label13->setObjectName(QStringLiteral("Label13"));
    Label30->setObjectName(QStringLiteral("Label30"));
    Label10->setObjectName(QStringLiteral("Label10"));
    Label20->setObjectName(QStringLiteral("Label20"));
    Label35->setObjectName(QStringLiteral("Label35"));
    Label31->setObjectName(QStringLiteral("Label31"));

    Frame3 = new ui::Frame(QStringLiteral("Votre choix"), this, QStringLiteral("Frame3"));
    side->addWidget(Frame3);
    {
        auto* l = new QVBoxLayout(Frame3);
        cmdajout = new ui::CommandButton(QStringLiteral("&Ajouter"), Frame3, QStringLiteral("cmdajout"));
        cmdmodifier = new ui::CommandButton(QStringLiteral("&Modifier"), Frame3, QStringLiteral("cmdmodifier"));
        cmdsupprime = new ui::CommandButton(QStringLiteral("&Supprimer"), Frame3, QStringLiteral("cmdsupprime"));
        CmdImp = new ui::CommandButton(QStringLiteral("&Imprimer"), Frame3, QStringLiteral("CmdImp"));
        cmdexcel = new ui::CommandButton(QStringLiteral("E&xcel"), Frame3, QStringLiteral("cmdexcel"));
        cmdquitte = new ui::CommandButton(QStringLiteral("&Quitter"), Frame3, QStringLiteral("cmdquitte"));
        for (QWidget* b : {static_cast<QWidget*>(cmdajout), static_cast<QWidget*>(cmdmodifier),
                           static_cast<QWidget*>(cmdsupprime), static_cast<QWidget*>(CmdImp),
                           static_cast<QWidget*>(cmdexcel), static_cast<QWidget*>(cmdquitte)})
            l->addWidget(b);
        Frame23 = new ui::Frame(QStringLiteral("Editions possibles"), Frame3, QStringLiteral("Frame23"));
        l->addWidget(Frame23);
        auto* fl = new QVBoxLayout(Frame23);
        const QStringList reports{QStringLiteral("Liste"), QStringLiteral("Annuaire"), QStringLiteral("Clients à Remise"),
                                  QStringLiteral("Etat des Consignes")};
        for (int i = 0; i < 4; ++i) {
            Option11[size_t(i)] = new ui::OptionButton(reports[i], Frame23, QStringLiteral("Option11(%1)").arg(i));
            fl->addWidget(Option11[size_t(i)]);
        }
    }

    // ------------------------------------------------------------ card state
    Frame100 = new ui::Frame(QString(), this, QStringLiteral("Frame100"));
    top->addWidget(Frame100, 1);
    auto* card = new QGridLayout(Frame100);

    auto* ident = new QWidget(Frame100);
    card->addWidget(ident, 0, 0, 1, 3);
    {
        auto* l = new QHBoxLayout(ident);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new ui::Label(QStringLiteral("Code"), ident));
        Txtcod = box(ident, "Txtcod", 6);
        l->addWidget(Txtcod);
        Txtint = box(ident, "Txtint", 5);
        l->addWidget(Txtint);
        l->addWidget(new ui::Label(QStringLiteral("Nom "), ident));
        Txtnom = box(ident, "Txtnom", 30);
        l->addWidget(Txtnom, 2);
        l->addWidget(new ui::Label(QStringLiteral("Responsable"), ident));
        Txtresp = box(ident, "Txtresp", 30);
        l->addWidget(Txtresp, 1);
        l->addWidget(new ui::Label(QStringLiteral("N° Intracommunautaire"), ident));
        Txtnic = box(ident, "Txtnic", 20);
        l->addWidget(Txtnic, 1);
        auto* exp = new ui::Frame(QStringLiteral("Exportation"), ident, QStringLiteral("Frame2"));
        auto* el = new QHBoxLayout(exp);
        Option1[0] = new ui::OptionButton(QStringLiteral("Non"), exp, QStringLiteral("Option1(0)"));
        Option1[1] = new ui::OptionButton(QStringLiteral("Oui"), exp, QStringLiteral("Option1(1)"));
        el->addWidget(Option1[0]);
        el->addWidget(Option1[1]);
        l->addWidget(exp);
        Txtexp = box(ident, "Txtexp", 1);
        Txtexp->setVisible(false);
        txtdatcre = new ui::Label(QString(), ident, QStringLiteral("txtdatcre"));
        l->addWidget(txtdatcre);
    }

    auto address = [&](const QString& caption, const char* frameName, int col, std::initializer_list<std::pair<const char*, int>> boxes,
                       std::vector<ui::TextBox*>& out) {
        auto* f = new ui::Frame(caption, Frame100, QString::fromLatin1(frameName));
        card->addWidget(f, 1, col);
        auto* l = new QVBoxLayout(f);
        for (auto [name, len] : boxes) {
            ui::TextBox* t = box(f, name, len);
            l->addWidget(t);
            out.push_back(t);
        }
        return f;
    };
    std::vector<ui::TextBox*> a, af, al;
    Frame4 = address(QStringLiteral("Adresse du Client"), "Frame4", 0,
                     {{"Txtad1", 25}, {"Txtad2", 25}, {"Txtad3", 25}, {"Txtcp", 5}, {"Txtvil", 25}}, a);
    Frame5 = address(QStringLiteral("Adresse Facture"), "Frame5", 1,
                     {{"Txtadf1", 25}, {"Txtadf2", 25}, {"Txtadf3", 25}, {"Txtcpf", 5}, {"Txtvilf", 25}}, af);
    Frame6 = address(QStringLiteral("Adresse Livraison"), "Frame6", 2,
                     {{"Txtadl1", 25}, {"Txtadl2", 25}, {"Txtadl3", 25}, {"txtadl4", 30}, {"Txtcpl", 5}, {"Txtvill", 25}}, al);
    Txtad1 = a[0]; Txtad2 = a[1]; Txtad3 = a[2]; Txtcp = a[3]; Txtvil = a[4];
    Txtadf1 = af[0]; Txtadf2 = af[1]; Txtadf3 = af[2]; Txtcpf = af[3]; Txtvilf = af[4];
    Txtadl1 = al[0]; Txtadl2 = al[1]; Txtadl3 = al[2]; txtadl4 = al[3]; Txtcpl = al[4]; Txtvill = al[5];

    auto* phones = new QWidget(Frame100);
    card->addWidget(phones, 2, 0);
    {
        FrameGrid g(phones);
        Txttel = g.row(QStringLiteral("N° Téléphone"), box(phones, "Txttel", 15));
        Txttel2 = g.row(QString(), box(phones, "Txttel2", 15));
        Txtfax = g.row(QStringLiteral("N° Télécopie"), box(phones, "Txtfax", 15));
        Txtfax2 = g.row(QString(), box(phones, "Txtfax2", 15));
        Txtmail = g.row(QStringLiteral("@mail"), box(phones, "Txtmail", 30));
        Frame20 = new ui::Frame(QString(), phones, QStringLiteral("Frame20"));
        g.wide(Frame20);
        FrameGrid g20(Frame20);
        auto* p9 = new QWidget(Frame20);
        auto* l9 = new QHBoxLayout(p9);
        Option9[0] = new ui::OptionButton(QStringLiteral("à éditer"), p9, QStringLiteral("Option9(0)"));
        Option9[1] = new ui::OptionButton(QStringLiteral("ne pas éditer"), p9, QStringLiteral("Option9(1)"));
        l9->addWidget(Option9[0]);
        l9->addWidget(Option9[1]);
        g20.row(QStringLiteral("Edition de l'annuaire :"), p9);
        auto* p10 = new QWidget(Frame20);
        auto* l10 = new QHBoxLayout(p10);
        Option10[0] = new ui::OptionButton(QStringLiteral("Oui"), p10, QStringLiteral("Option10(0)"));
        Option10[1] = new ui::OptionButton(QStringLiteral("Non"), p10, QStringLiteral("Option10(1)"));
        l10->addWidget(Option10[0]);
        l10->addWidget(Option10[1]);
        g20.row(QStringLiteral("Edition remise/client :"), p10);
    }

    Frame9 = new ui::Frame(QStringLiteral("Règlement"), Frame100, QStringLiteral("Frame9"));
    card->addWidget(Frame9, 2, 1);
    {
        FrameGrid g(Frame9);
        Combo2 = new ui::ComboBox(Frame9, QStringLiteral("Combo2"));
        g.wide(Combo2);
        Txtrglt = box(Frame9, "Txtrglt", 2);
        Txtrglt->setVisible(false);
        txtenc = g.row(QStringLiteral("Encours autorisé"), box(Frame9, "txtenc", 0), &Label17);
        Label17->setObjectName(QStringLiteral("Label17"));
        auto* p6 = new QWidget(Frame9);
        auto* l6 = new QHBoxLayout(p6);
        Option6[0] = new ui::OptionButton(QStringLiteral("Traite"), p6, QStringLiteral("Option6(0)"));
        Option6[1] = new ui::OptionButton(QStringLiteral("Lcr"), p6, QStringLiteral("Option6(1)"));
        l6->addWidget(Option6[0]);
        l6->addWidget(Option6[1]);
        g.row(QStringLiteral("Effets :"), p6);
        txttrt = box(Frame9, "txttrt", 1);
        txttrt->setVisible(false);
        Txtbque = g.row(QStringLiteral("Banque"), box(Frame9, "Txtbque", 5));
        Txtguic = g.row(QStringLiteral("Guichet"), box(Frame9, "Txtguic", 5));
        Txtncpt = g.row(QStringLiteral("N° Compte"), box(Frame9, "Txtncpt", 11));
        Txtrib = g.row(QStringLiteral("Rib"), box(Frame9, "Txtrib", 2));
        Txtdom = g.row(QStringLiteral("Domiciliation"), box(Frame9, "Txtdom", 25));
        lblrelance = new ui::Label(QStringLiteral("Relance du :"), Frame9, QStringLiteral("lblrelance"));
        g.wide(lblrelance);
        Frame26 = new ui::Frame(QStringLiteral("Zarezoz de la D4"), Frame9, QStringLiteral("Frame26"));
        g.wide(Frame26);
        auto* l26 = new QVBoxLayout(Frame26);
        const QStringList d4{QStringLiteral("concerné par la D4 mensuelle"), QStringLiteral("concerné par la D4 trimestrielle"),
                             QStringLiteral("concerné par la D4 semestrielle"), QStringLiteral("concerné par la D4 annuelle"),
                             QStringLiteral("pas concerné par la D4 ")};
        for (int i = 0; i < 5; ++i) {
            Option13[size_t(i)] = new ui::OptionButton(d4[i], Frame26, QStringLiteral("Option13(%1)").arg(i));
            l26->addWidget(Option13[size_t(i)]);
        }
    }

    Frame11 = new ui::Frame(QStringLiteral("Paramétrages divers du client"), Frame100, QStringLiteral("Frame11"));
    card->addWidget(Frame11, 2, 2);
    {
        auto* g = new QGridLayout(Frame11);
        int r = 0;
        auto line = [&](const QString& caption, ui::TextBox* t, ui::ComboBox* c, ui::Label** lab) {
            auto* l = new ui::Label(caption, Frame11);
            if (lab) *lab = l;
            g->addWidget(l, r, 0);
            if (t) {
                t->setMaximumWidth(90);
                g->addWidget(t, r, 1);
            }
            if (c) g->addWidget(c, r, 2);
            ++r;
        };
        Txtcdf = box(Frame11, "Txtcdf", 3);
        Combo3 = new ui::ComboBox(Frame11, QStringLiteral("Combo3"));
        line(QStringLiteral("Famille"), Txtcdf, Combo3, nullptr);
        Txtcdsf = box(Frame11, "Txtcdsf", 3);
        Combo4 = new ui::ComboBox(Frame11, QStringLiteral("Combo4"));
        line(QStringLiteral("Sous-Famille"), Txtcdsf, Combo4, &Label22);
        Txtrep = box(Frame11, "Txtrep", 2);
        Combo5 = new ui::ComboBox(Frame11, QStringLiteral("Combo5"));
        line(QStringLiteral("Représentant"), Txtrep, Combo5, nullptr);
        txtcomm = box(Frame11, "txtcomm", 10);
        Combo8 = new ui::ComboBox(Frame11, QStringLiteral("Combo8"));
        line(QStringLiteral("Commercial"), txtcomm, Combo8, &Label24);
        Txtcrem = box(Frame11, "Txtcrem", 1);
        Combo6 = new ui::ComboBox(Frame11, QStringLiteral("Combo6"));
        line(QStringLiteral("Code Remise"), Txtcrem, Combo6, nullptr);
        Txtcrempa = box(Frame11, "Txtcrempa", 2);
        Combo9 = new ui::ComboBox(Frame11, QStringLiteral("Combo9"));
        line(QStringLiteral("Remise P.Auto"), Txtcrempa, Combo9, &Label26);
        Txtrem = box(Frame11, "Txtrem", 0);
        line(QStringLiteral("% Remise systématique"), Txtrem, nullptr, nullptr);
        Txttar = box(Frame11, "Txttar", 2);
        line(QStringLiteral("Tarif de vente"), Txttar, nullptr, nullptr);
        Combo1 = new ui::ComboBox(Frame11, QStringLiteral("Combo1"));
        line(QStringLiteral("Jour de Tournée"), nullptr, Combo1, &Label34);
        g->setColumnStretch(2, 1);
        Label22->setObjectName(QStringLiteral("Label22"));
        Label24->setObjectName(QStringLiteral("Label24"));
        Label26->setObjectName(QStringLiteral("Label26"));
        Label34->setObjectName(QStringLiteral("Label34"));
    }

    Frame7 = new ui::Frame(QStringLiteral("Edition Factures"), Frame100, QStringLiteral("Frame7"));
    card->addWidget(Frame7, 3, 0);
    {
        FrameGrid g(Frame7);
        Check1 = new ui::CheckBox(QStringLiteral("Période 1"), Frame7, QStringLiteral("Check1"));
        Check2 = new ui::CheckBox(QStringLiteral("Période 2"), Frame7, QStringLiteral("Check2"));
        Check3 = new ui::CheckBox(QStringLiteral("Période 3"), Frame7, QStringLiteral("Check3"));
        Check4 = new ui::CheckBox(QStringLiteral("Groupées"), Frame7, QStringLiteral("Check4"));
        Check5 = new ui::CheckBox(QStringLiteral("Relevé"), Frame7, QStringLiteral("Check5"));
        Check6 = new ui::CheckBox(QStringLiteral("Relance"), Frame7, QStringLiteral("Check6"));
        Check7 = new ui::CheckBox(QStringLiteral("F/facture"), Frame7, QStringLiteral("Check7"));
        g.pair(Check1, Check4);
        g.pair(Check2, Check5);
        g.pair(Check3, Check6);
        g.wide(Check7);
        txtexem = g.row(QStringLiteral("Nombre Exemplaires en sus"), box(Frame7, "txtexem", 2));
        Frame25 = new ui::Frame(QStringLiteral("Edition de Relances"), Frame7, QStringLiteral("Frame25"));
        g.wide(Frame25);
        auto* l25 = new QHBoxLayout(Frame25);
        const QStringList who{QStringLiteral("Client"), QStringLiteral("JX"), QStringLiteral("KZ"),
                              QStringLiteral("WV"), QStringLiteral("HZ")};
        for (int i = 0; i < 5; ++i) {
            Option12[size_t(i)] = new ui::OptionButton(who[i], Frame25, QStringLiteral("Option12(%1)").arg(i));
            l25->addWidget(Option12[size_t(i)]);
        }
    }

    Frame14 = new ui::Frame(QStringLiteral("Observations sur ce client"), Frame100, QStringLiteral("Frame14"));
    card->addWidget(Frame14, 3, 1);
    {
        auto* l = new QVBoxLayout(Frame14);
        txtmemo = new ui::MemoBox(Frame14, QStringLiteral("txtmemo"));
        l->addWidget(txtmemo);
    }

    auto* extras = new QWidget(Frame100);
    card->addWidget(extras, 3, 2);
    auto* ex = new QVBoxLayout(extras);
    auto pairFrame = [&](const QString& caption, const char* name, const QString& a, const QString& b,
                         ui::OptionButton*& oa, ui::OptionButton*& ob, const QString& na, const QString& nb) {
        auto* f = new ui::Frame(caption, extras, QString::fromLatin1(name));
        auto* l = new QHBoxLayout(f);
        oa = new ui::OptionButton(a, f, na);
        ob = new ui::OptionButton(b, f, nb);
        l->addWidget(oa);
        l->addWidget(ob);
        ex->addWidget(f);
        return f;
    };
    const QString oui = QStringLiteral("Oui"), non = QStringLiteral("Non");
    Frame10 = pairFrame(QStringLiteral("Consignation"), "Frame10", oui, non, Option2[0], Option2[1],
                        QStringLiteral("Option2(0)"), QStringLiteral("Option2(1)"));
    Frame21 = pairFrame(QString(), "Frame21", oui, non, Option2[2], Option2[3], QStringLiteral("Option2(2)"),
                        QStringLiteral("Option2(3)"));
    Label9 = new ui::Label(QStringLiteral("Edition PV1"), Frame21, QStringLiteral("Label9"));
    static_cast<QHBoxLayout*>(Frame21->layout())->insertWidget(0, Label9);
    txtcsg = box(extras, "txtcsg", 1);
    txtcsg->setVisible(false);
    Frame22 = new ui::Frame(QString(), extras, QStringLiteral("Frame22"));
    ex->addWidget(Frame22);
    {
        FrameGrid g(Frame22);
        txtconsig = g.row(QStringLiteral("Valeur des Consignes"), box(Frame22, "txtconsig", 0));
        txtdeconsig = g.row(QStringLiteral("Valeur des Déconsignes"), box(Frame22, "txtdeconsig", 0));
        txtdiffconsig = g.row(QStringLiteral("Différence des valeurs"), box(Frame22, "txtdiffconsig", 0));
        for (ui::TextBox* t : {txtconsig, txtdeconsig, txtdiffconsig}) t->setReadOnly(true);
    }
    Frame19 = pairFrame(QStringLiteral("Maj Auto   tarifs spéciaux"), "Frame19", oui, non, Option8[0], Option8[1],
                        QStringLiteral("Option8(0)"), QStringLiteral("Option8(1)"));
    txttsp = box(extras, "txttsp", 1);
    txttsp->setVisible(false);
    Frame15 = pairFrame(QStringLiteral("Client concerné par les gratuites ? "), "Frame15", oui, non, Option5[0],
                        Option5[1], QStringLiteral("Option5(0)"), QStringLiteral("Option5(1)"));
    txtgra = box(extras, "txtgra", 1);
    txtgra->setVisible(false);
    Frame12 = pairFrame(QStringLiteral("Concessionnaire"), "Frame12", oui, non, Option7[0], Option7[1],
                        QStringLiteral("Option7(0)"), QStringLiteral("Option7(1)"));
    static_cast<QHBoxLayout*>(Frame12->layout())->insertWidget(0, new ui::Label(QStringLiteral("ce client dépend d'un concessionnaire ? "), Frame12));
    Combo7 = new ui::ComboBox(Frame12, QStringLiteral("Combo7"));
    Frame12->layout()->addWidget(Combo7);
    txtconcess = box(extras, "txtconcess", 0);
    txtconcess->setVisible(false);
    Frame13 = pairFrame(QString(), "Frame13", oui, non, Option4[0], Option4[1], QStringLiteral("Option4(0)"),
                        QStringLiteral("Option4(1)"));
    Label18 = new ui::Label(QStringLiteral("Historique garage"), Frame13, QStringLiteral("Label18"));
    static_cast<QHBoxLayout*>(Frame13->layout())->insertWidget(0, Label18);
    txthisto = box(extras, "txthisto", 1);
    txthisto->setVisible(false);

    Frame24 = new ui::Frame(QStringLiteral("Documents du Client"), Frame100, QStringLiteral("Frame24"));
    card->addWidget(Frame24, 4, 0, 1, 2);
    {
        FrameGrid g(Frame24);
        lblchemin = new ui::Label(QString(), Frame24, QStringLiteral("lblchemin"));
        g.wide(lblchemin);
        txtchemin = g.row(QStringLiteral("Nom du dossier"), box(Frame24, "txtchemin", 15));
        auto* years = new QWidget(Frame24);
        auto* yl = new QHBoxLayout(years);
        for (int i = 0; i < 7; ++i) {
            Option14[size_t(i)] = new ui::OptionButton(QString::number(2011 + i), years, QStringLiteral("Option14(%1)").arg(i));
            yl->addWidget(Option14[size_t(i)]);
        }
        g.wide(years);
        DBGrid2 = new ui::DataGrid(Frame24, QStringLiteral("DBGrid2"));
        DBGrid2->setHeadings({QStringLiteral("Nom du document")});
        g.wide(DBGrid2);
    }

    auto* buttons = new QWidget(Frame100);
    card->addWidget(buttons, 4, 2);
    {
        auto* l = new QHBoxLayout(buttons);
        cmdValide = new ui::CommandButton(QStringLiteral("&Valider"), buttons, QStringLiteral("cmdValide"));
        cmdAnnule = new ui::CommandButton(QStringLiteral("A&nnuler"), buttons, QStringLiteral("cmdAnnule"));
        cmdprecedent = new ui::CommandButton(QStringLiteral("<"), buttons, QStringLiteral("cmdprecedent"));
        cmdsuivant = new ui::CommandButton(QStringLiteral(">"), buttons, QStringLiteral("cmdsuivant"));
        cmdtypcde = new ui::CommandButton(QStringLiteral("Commande type"), buttons, QStringLiteral("cmdtypcde"));
        cmdhisto = new ui::CommandButton(QStringLiteral("Historique"), buttons, QStringLiteral("cmdhisto"));
        for (QWidget* b : {static_cast<QWidget*>(cmdValide), static_cast<QWidget*>(cmdAnnule),
                           static_cast<QWidget*>(cmdprecedent), static_cast<QWidget*>(cmdsuivant),
                           static_cast<QWidget*>(cmdtypcde), static_cast<QWidget*>(cmdhisto)})
            l->addWidget(b);
    }

    DBGrid17 = new ui::DataGrid(this, QStringLiteral("DBGrid17"));
    DBGrid17->setHeadings({QStringLiteral(" Client"), QStringLiteral(" Ligne"), QStringLiteral("Référence"),
                           QStringLiteral("Réf 2"), QStringLiteral("Désignation"), QStringLiteral("Dernier PVU"),
                           QStringLiteral("Dernière Cde"), QStringLiteral("date tri")});
    DBGrid17->setWindowTitle(QStringLiteral("Les Lignes de la Commande Type"));
    DBGrid17->setVisible(false);
    top->addWidget(captionFor(DBGrid17, this));
    top->addWidget(DBGrid17);
    // The vehicle history lies over the card while it is shown; the card's
    // buttons stay above it, so that the history button can hide it again.
    DBGrid5 = new ui::DataGrid(Frame100, QStringLiteral("DBGrid5"));
    DBGrid5->setGeometry(0, qRound(-120 / ui::twipsPerPixelY()), qRound(13935 / ui::twipsPerPixelX()),
                         qRound(10695 / ui::twipsPerPixelY()));
    DBGrid5->setVisible(false);
    buttons->raise();

    // Each option array is one group of its own.
    auto group = [&](std::initializer_list<ui::OptionButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (ui::OptionButton* b : buttons) g->addButton(b);
        groups_.push_back(g);
    };
    group({Option3[0], Option3[1]});
    group({Option11[0], Option11[1], Option11[2], Option11[3]});
    group({Option1[0], Option1[1]});
    group({Option9[0], Option9[1]});
    group({Option10[0], Option10[1]});
    group({Option6[0], Option6[1]});
    group({Option13[0], Option13[1], Option13[2], Option13[3], Option13[4]});
    group({Option12[0], Option12[1], Option12[2], Option12[3], Option12[4]});
    group({Option2[0], Option2[1]});
    group({Option2[2], Option2[3]});
    group({Option8[0], Option8[1]});
    group({Option5[0], Option5[1]});
    group({Option7[0], Option7[1]});
    group({Option4[0], Option4[1]});
    group({Option14[0], Option14[1], Option14[2], Option14[3], Option14[4], Option14[5], Option14[6]});

    // Design choices of the option groups at the first use of the screen.
    Option1[0]->setChecked(true);
    Option2[1]->setChecked(true);
    Option2[3]->setChecked(true);
    Option5[1]->setChecked(true);
    Option4[1]->setChecked(true);
    Option8[0]->setChecked(true);
    Option6[1]->setChecked(true);
    Option12[0]->setChecked(true);
    Option3[1]->setChecked(true);

    Frame100->setVisible(false);
}

void XA_cltges::connectHandlers() {
    connect(cmdquitte, &ui::CommandButton::Click, this, &XA_cltges::cmdquitte_Click);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &XA_cltges::DBGrid1_DblClick);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &XA_cltges::DBGrid1_HeadClick);
    connect(Check8, &ui::CheckBox::Click, this, &XA_cltges::Check8_Click);
    connect(Check9, &ui::CheckBox::Click, this, &XA_cltges::Check9_Click);
    connect(Check10, &ui::CheckBox::Click, this, &XA_cltges::Check10_Click);
    for (int i = 0; i < 2; ++i)
        connect(Option3[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option3_Click(i); });
    connect(selcodd, &ui::TextBox::Change, this, &XA_cltges::selcodd_Change);
    connect(selcodf, &ui::TextBox::Change, this, &XA_cltges::selcodf_Change);
    connect(selnomd, &ui::TextBox::Change, this, &XA_cltges::selnomd_Change);
    connect(selnomf, &ui::TextBox::Change, this, &XA_cltges::selnomf_Change);
    for (ui::ComboBox* c : {Combo10, Combo11, Combo12, Combo13, Combo14, Combo30, Combo40, Combo50, Combo60, Combo80, Combo90}) {
        connect(c, &ui::ComboBox::LostFocus, this, &XA_cltges::SelectionCombo_LostFocus);
        connect(c, &ui::ComboBox::Click, this, &XA_cltges::SelectionCombo_LostFocus);
    }
    connect(cmdprecedent, &ui::CommandButton::Click, this, &XA_cltges::cmdprecedent_Click);
    connect(cmdsuivant, &ui::CommandButton::Click, this, &XA_cltges::cmdsuivant_Click);
    connect(cmdtypcde, &ui::CommandButton::Click, this, &XA_cltges::cmdtypcde_Click);
    connect(cmdajout, &ui::CommandButton::Click, this, &XA_cltges::cmdajout_Click);
    connect(Txtcod, &ui::TextBox::LostFocus, this, &XA_cltges::Txtcod_LostFocus);
    connect(cmdmodifier, &ui::CommandButton::Click, this, &XA_cltges::cmdmodifier_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_cltges::cmdAnnule_Click);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_cltges::cmdValide_Click);
    connect(cmdsupprime, &ui::CommandButton::Click, this, &XA_cltges::cmdsupprime_Click);
    for (int i = 0; i < 2; ++i) {
        connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
        connect(Option4[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option4_Click(i); });
        connect(Option6[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option6_Click(i); });
        connect(Option7[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option7_Click(i); });
    }
    for (int i = 0; i < 7; ++i)
        connect(Option14[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option14_Click(i); });
    connect(txtchemin, &ui::TextBox::LostFocus, this, &XA_cltges::txtchemin_LostFocus);
    connect(DBGrid2, &ui::DataGrid::DblClick, this, &XA_cltges::DBGrid2_DblClick);
    const std::pair<ui::ComboBox*, void (XA_cltges::*)()> cardCombos[] = {
        {Combo2, &XA_cltges::Combo2_LostFocus}, {Combo3, &XA_cltges::Combo3_LostFocus},
        {Combo4, &XA_cltges::Combo4_LostFocus}, {Combo5, &XA_cltges::Combo5_LostFocus},
        {Combo6, &XA_cltges::Combo6_LostFocus}, {Combo7, &XA_cltges::Combo7_LostFocus},
        {Combo8, &XA_cltges::Combo8_LostFocus}, {Combo9, &XA_cltges::Combo9_LostFocus}};
    for (auto [combo, handler] : cardCombos) {
        connect(combo, &ui::ComboBox::LostFocus, this, handler);
        // A row picked in the list takes effect at once (not while the card is filled from code).
        connect(combo, &ui::ComboBox::Click, this, [this, handler] {
            if (!loading_) (this->*handler)();
        });
    }
    // A code typed in a code box puts its list on that code (or on the list's
    // fallback row), so that leaving the list does not write another code back.
    const std::pair<ui::TextBox*, void (XA_cltges::*)()> codeBoxes[] = {
        {Txtrglt, &XA_cltges::ResolvePaymentModeCombo}, {Txtcdf, &XA_cltges::ResolveFamilyCombo},
        {Txtcdsf, &XA_cltges::ResolveSubFamilyCombo},   {Txtrep, &XA_cltges::ResolveRepresentativeCombo},
        {txtcomm, &XA_cltges::ResolveSalespersonCombo}, {Txtcrem, &XA_cltges::ResolveDiscountCodeCombo},
        {Txtcrempa, &XA_cltges::ResolveAutoDiscountCombo}, {txtconcess, &XA_cltges::ResolveDealerCombo}};
    for (auto [box, resolve] : codeBoxes)
        connect(box, &ui::TextBox::LostFocus, this, [this, resolve] {
            if (!loading_) (this->*resolve)();
        });
    connect(Txtnom, &ui::TextBox::LostFocus, this, &XA_cltges::Txtnom_LostFocus);
    connect(Txttar, &ui::TextBox::LostFocus, this, &XA_cltges::Txttar_LostFocus);
    connect(CmdImp, &ui::CommandButton::Click, this, &XA_cltges::CmdImp_Click);
    connect(cmdexcel, &ui::CommandButton::Click, this, &XA_cltges::cmdexcel_Click);
    connect(cmdhisto, &ui::CommandButton::Click, this, &XA_cltges::cmdhisto_Click);
}

bool XA_cltges::isEdition(const char* code) const { return gl_spe_cod == QLatin1String(code); }
