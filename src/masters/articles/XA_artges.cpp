// Article screen: the window, its load, the list and its buttons, the
// selection frame and the look-up lists.
#include "masters/articles/XA_artges.h"

#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace masters::articles;

namespace {
ui::TextBox* box(QWidget* parent, const char* name, int maxLength = 0) {
    auto* b = new ui::TextBox(parent, QString::fromLatin1(name));
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}
ui::Label* label(QWidget* parent, const QString& caption, const char* name) {
    return new ui::Label(caption, parent, QString::fromLatin1(name));
}
// A captioned text box on the next row of a grid layout.
ui::TextBox* captionedBox(QGridLayout* g, QWidget* parent, int& row, const QString& caption, const char* name) {
    auto* b = box(parent, name);
    g->addWidget(label(parent, caption, ""), row, 0);
    g->addWidget(b, row, 1);
    ++row;
    return b;
}
ui::Label* pictureButton(QWidget* parent, const QString& tip, const char* name) {
    auto* l = new ui::Label(tip, parent, QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
} // namespace

XA_artges::XA_artges() {
    setObjectName("XA_artges");
    buildWindow();
    connectHandlers();
    connectPrintControls();
}

XA_artges::~XA_artges() = default;

void XA_artges::buildWindow() {
    setCaption(QStringLiteral("Zarezoz des articles"));
    resize(int(16860 / ui::twipsPerPixelX()), int(11115 / ui::twipsPerPixelY()));
    auto* main = new QVBoxLayout(this);

    // ---- list
    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("libellé"), QStringLiteral("Famille"),
                          QStringLiteral("S/Famille"), QStringLiteral("Réf. Stockage"), QString(), QStringLiteral("TRI1"),
                          QString(), QString(), QString(), QStringLiteral("Dernier P.A.")});
    DBGrid1->setToolTip(QStringLiteral("LES ARTICLES"));
    DBGrid1->setColumnWidth(2, 320);
    for (int c : {1, 6, 8, 9, 10}) DBGrid1->setColumnWidth(c, 45);
    main->addWidget(DBGrid1, 3);

    Frame3 = new ui::Frame(QStringLiteral("Votre choix"), this, "Frame3");
    auto* bar = new QHBoxLayout(Frame3);
    auto button = [&](const QString& tip, const char* name) {
        auto* b = new ui::CommandButton(tip, Frame3, QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    cmdajout = button(QStringLiteral("Ajouter"), "cmdajout");
    cmdmodifier = button(QStringLiteral("Modifier"), "cmdmodifier");
    cmdsupprime = button(QStringLiteral("Supprimer"), "cmdsupprime");
    cmddouble = button(QStringLiteral("Dupliquer"), "cmddouble");
    cmdexcel = button(QStringLiteral("Excel"), "cmdexcel");
    CmdImp = button(QStringLiteral("Imprimer"), "CmdImp");
    cmdquitte = button(QStringLiteral("Quitter"), "cmdquitte");
    cmdcalcul = button(QStringLiteral("Recalcul"), "cmdcalcul");
    bar->addStretch();
    main->addWidget(Frame3);

    Frame1 = new ui::Frame(QStringLiteral("Sélection de vos articles"), this, "Frame1");
    {
        auto* g = new QGridLayout(Frame1);
        Label1 = label(Frame1, QStringLiteral("Référence :"), "Label1");
        selref = box(Frame1, "selref", 13);
        selcol = box(Frame1, "selcol", 3);
        Label8 = label(Frame1, QStringLiteral("Référence de Stockage"), "Label8");
        selstk = box(Frame1, "selstk", 13);
        Label2 = label(Frame1, QStringLiteral("Sélectionner la famille"), "Label2");
        Combo1 = new ui::ComboBox(Frame1, "Combo1");
        Label3 = label(Frame1, QStringLiteral("Sélectionner la sous-famille"), "Label3");
        Combo2 = new ui::ComboBox(Frame1, "Combo2");
        Label10 = label(Frame1, QStringLiteral("Sélectionner le type d'article"), "Label10");
        Combo3 = new ui::ComboBox(Frame1, "Combo3");
        Label15 = label(Frame1, QStringLiteral("Sélectionner le type d'édition"), "Label15");
        Combo9 = new ui::ComboBox(Frame1, "Combo9");
        Label16 = label(Frame1, QStringLiteral("Titre de l'édition"), "Label16");
        txtedt = box(Frame1, "txtedt");
        g->addWidget(Label1, 0, 0);
        g->addWidget(selref, 0, 1);
        g->addWidget(selcol, 0, 2);
        g->addWidget(Label8, 0, 3);
        g->addWidget(selstk, 0, 4);
        g->addWidget(Label2, 1, 0);
        g->addWidget(Combo1, 1, 1, 1, 2);
        g->addWidget(Label3, 1, 3);
        g->addWidget(Combo2, 1, 4);
        g->addWidget(Label10, 2, 0);
        g->addWidget(Combo3, 2, 1, 1, 2);
        g->addWidget(Label15, 2, 3);
        g->addWidget(Combo9, 2, 4);
        g->addWidget(Label16, 3, 0);
        g->addWidget(txtedt, 3, 1, 1, 4);
    }
    main->addWidget(Frame1);

    // ---- tariff choice (its content belongs to the tariff list print)
    Frame8 = new ui::Frame(QStringLiteral("Sélection Edition des tarifs"), this, "Frame8");
    {
        auto* g = new QGridLayout(Frame8);
        for (int i = 0; i < 24; ++i) {
            QString caption = i < 20 ? QStringLiteral("P.Vente %1").arg(i + 1)
                              : i == 20 ? QStringLiteral("P.Achat")
                              : i == 21 ? QStringLiteral("Marge")
                              : i == 22 ? QStringLiteral("Sotck")
                                        : QStringLiteral("Dernier PA");
            Check1[size_t(i)] = new ui::CheckBox(caption, Frame8, QStringLiteral("Check1_%1").arg(i));
            g->addWidget(Check1[size_t(i)], i / 6, i % 6);
        }
        Option4[0] = new ui::OptionButton(QStringLiteral("Edition Portrait"), Frame8, "Option4_0");
        Option4[1] = new ui::OptionButton(QStringLiteral("Edition Paysage"), Frame8, "Option4_1");
        Option4[1]->setChecked(true);
        Label18 = label(Frame8, QStringLiteral("Attention ! maximum 7 cases cochées"), "Label18");
        Label19 = label(Frame8, QStringLiteral("Attention ! marge calculée sur le dernier PV sélectionné"), "Label19");
        cmdtarval = new ui::CommandButton(QStringLiteral("Imprimer"), Frame8, "cmdtarval");
        g->addWidget(Option4[0], 4, 0);
        g->addWidget(Option4[1], 4, 1);
        g->addWidget(Label18, 5, 0, 1, 3);
        g->addWidget(Label19, 5, 3, 1, 3);
        g->addWidget(cmdtarval, 6, 5);
    }
    Frame8->setVisible(false);
    main->addWidget(Frame8);

    // ---- sale-price recalculation
    Frame18 = new ui::Frame(QString(), this, "Frame18");
    {
        auto* g = new QGridLayout(Frame18);
        Label68 = label(Frame18, QStringLiteral("POUR TOUS ARTICLES SELECTIONNES"), "Label68");
        Combo14 = new ui::ComboBox(Frame18, "Combo14");
        Label67 = label(Frame18, QStringLiteral("X"), "Label67");
        txtcoeff = box(Frame18, "txtcoeff");
        Label70 = label(Frame18, QStringLiteral("="), "Label70");
        Combo15 = new ui::ComboBox(Frame18, "Combo15");
        Label69 = label(Frame18, QStringLiteral("Coefficient  exemple : 1.25"), "Label69");
        Label66 = label(Frame18, QStringLiteral("Recalcul selon la formule ci-dessus"), "Label66");
        Image6 = pictureButton(Frame18, QStringLiteral("Recalculer"), "Image6");
        g->addWidget(Label68, 0, 0, 1, 5);
        g->addWidget(Combo14, 1, 0);
        g->addWidget(Label67, 1, 1);
        g->addWidget(txtcoeff, 1, 2);
        g->addWidget(Label70, 1, 3);
        g->addWidget(Combo15, 1, 4);
        g->addWidget(Label69, 2, 2);
        g->addWidget(Label66, 3, 0, 1, 2);
        g->addWidget(Image6, 3, 2);
    }
    main->addWidget(Frame18);

    // ---- the card
    Frame4 = new ui::Frame(QString(), this, "Frame4");
    main->addWidget(Frame4, 5);
    auto* card = new QGridLayout(Frame4);
    {
        auto* top = new QHBoxLayout;
        Label11 = label(Frame4, QStringLiteral("Référence"), "Label11");
        txtref = box(Frame4, "txtref", 13);
        txtcol = box(Frame4, "txtcol", 3);
        Txtlib = box(Frame4, "Txtlib", 60);
        cmdprecedent = new ui::CommandButton(QStringLiteral("<"), Frame4, "cmdprecedent");
        cmdsuivant = new ui::CommandButton(QStringLiteral(">"), Frame4, "cmdsuivant");
        top->addWidget(Label11);
        top->addWidget(txtref);
        top->addWidget(txtcol);
        top->addWidget(Txtlib, 1);
        top->addWidget(cmdprecedent);
        top->addWidget(cmdsuivant);
        card->addLayout(top, 0, 0, 1, 3);
    }

    Frame9 = new ui::Frame(QStringLiteral("Comptabilité"), Frame4, "Frame9");
    {
        auto* g = new QGridLayout(Frame9);
        Label12 = label(Frame9, QStringLiteral("TVA"), "Label12");
        Combo4 = new ui::ComboBox(Frame9, "Combo4");
        Txttva = box(Frame9, "Txttva", 2);
        Label13 = label(Frame9, QStringLiteral("N° Compte Vente  France   "), "Label13");
        Combo5 = new ui::ComboBox(Frame9, "Combo5");
        txtcpt = box(Frame9, "txtcpt", 12);
        Label14 = label(Frame9, QStringLiteral("N° Compte Vente  Export"), "Label14");
        Combo6 = new ui::ComboBox(Frame9, "Combo6");
        txtcpte = box(Frame9, "txtcpte", 12);
        g->addWidget(Label12, 0, 0);
        g->addWidget(Combo4, 0, 1);
        g->addWidget(Txttva, 0, 2);
        g->addWidget(Label13, 1, 0);
        g->addWidget(Combo5, 1, 1);
        g->addWidget(txtcpt, 1, 2);
        g->addWidget(Label14, 2, 0);
        g->addWidget(Combo6, 2, 1);
        g->addWidget(txtcpte, 2, 2);
    }
    card->addWidget(Frame9, 1, 0);

    Frame10 = new ui::Frame(QString(), Frame4, "Frame10");
    {
        auto* g = new QGridLayout(Frame10);
        Label5 = label(Frame10, QStringLiteral("Famille"), "Label5");
        Combo7 = new ui::ComboBox(Frame10, "Combo7");
        Txtfam = box(Frame10, "Txtfam", 3);
        Label6 = label(Frame10, QStringLiteral("Sous-Famille"), "Label6");
        Combo8 = new ui::ComboBox(Frame10, "Combo8");
        Txtsfam = box(Frame10, "Txtsfam", 3);
        Label7 = label(Frame10, QStringLiteral("Code Remise"), "Label7");
        Combo10 = new ui::ComboBox(Frame10, "Combo10");
        Txtrem = box(Frame10, "Txtrem", 10);
        g->addWidget(Label5, 0, 0);
        g->addWidget(Combo7, 0, 1);
        g->addWidget(Txtfam, 0, 2);
        g->addWidget(Label6, 1, 0);
        g->addWidget(Combo8, 1, 1);
        g->addWidget(Txtsfam, 1, 2);
        g->addWidget(Label7, 2, 0);
        g->addWidget(Combo10, 2, 1);
        g->addWidget(Txtrem, 2, 2);
    }
    card->addWidget(Frame10, 1, 1);

    Frame13 = new ui::Frame(QStringLiteral("Article tenu en stock ?"), Frame4, "Frame13");
    {
        auto* g = new QHBoxLayout(Frame13);
        Option3[0] = new ui::OptionButton(QStringLiteral("Oui"), Frame13, "Option3_0");
        Option3[1] = new ui::OptionButton(QStringLiteral("Non"), Frame13, "Option3_1");
        txtstk = box(Frame13, "txtstk", 1);
        txtstk->setVisible(false);
        g->addWidget(Option3[0]);
        g->addWidget(Option3[1]);
        g->addWidget(txtstk);
    }
    card->addWidget(Frame13, 1, 2);

    Frame14 = new ui::Frame(QStringLiteral("Les Prix de Vente"), Frame4, "Frame14");
    {
        auto* g = new QGridLayout(Frame14);
        LabelTa[0] = nullptr;
        txtta[0] = nullptr;
        for (int i = 1; i <= 20; ++i) {
            LabelTa[size_t(i)] = label(Frame14, QStringLiteral("P.Vente %1").arg(i), "");
            LabelTa[size_t(i)]->setObjectName(QStringLiteral("LabelTa%1").arg(i));
            txtta[size_t(i)] = new ui::TextBox(Frame14, QStringLiteral("txtta%1").arg(i));
            g->addWidget(LabelTa[size_t(i)], (i - 1) % 10, ((i - 1) / 10) * 2);
            g->addWidget(txtta[size_t(i)], (i - 1) % 10, ((i - 1) / 10) * 2 + 1);
        }
        Label20 = label(Frame14, QStringLiteral("Unité de facturation"), "Label20");
        txtfac = box(Frame14, "txtfac", 20);
        Label21 = label(Frame14, QStringLiteral("Son nom"), "Label21");
        txtimg = box(Frame14, "txtimg", 20);
        Image1 = pictureButton(Frame14, QStringLiteral("Photo"), "Image1");
        g->addWidget(Label20, 10, 0);
        g->addWidget(txtfac, 10, 1);
        g->addWidget(Label21, 11, 0);
        g->addWidget(txtimg, 11, 1);
        g->addWidget(Image1, 11, 2);
    }
    card->addWidget(Frame14, 2, 0);

    Frame15 = new ui::Frame(QString(), Frame4, "Frame15");
    {
        auto* g = new QVBoxLayout(Frame15);
        Imgart = label(Frame15, QString(), "Imgart");
        g->addWidget(Imgart);
    }
    card->addWidget(Frame15, 2, 2);

    Frame21 = new ui::Frame(QString(), Frame4, "Frame21");
    {
        auto* g = new QGridLayout(Frame21);
        int r = 0;
        auto line = [&](const QString& caption, const char* name) { return captionedBox(g, Frame21, r, caption, name); };
        txtinv = line(QStringLiteral("Stock calculé à partir du "), "txtinv");
        txtstk1 = line(QStringLiteral("Inventaire"), "txtstk1");
        txtstk2 = line(QStringLiteral("Entrées"), "txtstk2");
        txtstk3 = line(QStringLiteral("Sorties"), "txtstk3");
        txtqtestk = line(QStringLiteral("Quantité en stock"), "txtqtestk");
        txtmtk = line(QStringLiteral("Stock d'alerte"), "txtmtk");
        txtdpre = line(QStringLiteral("Dernier Prix d'Achat"), "txtdpre");
        txtprie = line(QStringLiteral("Prix d'Achat Moyen"), "txtprie");
        for (ui::TextBox* b : {txtinv, txtstk1, txtstk2, txtstk3, txtqtestk}) b->setReadOnly(true);
        Frame23 = new ui::Frame(QStringLiteral("Référence de Stockage"), Frame21, "Frame23");
        auto* h = new QHBoxLayout(Frame23);
        txtrefstk = box(Frame23, "txtrefstk", 13);
        txtcolstk = box(Frame23, "txtcolstk", 3);
        h->addWidget(txtrefstk);
        h->addWidget(txtcolstk);
        g->addWidget(Frame23, r++, 0, 1, 2);
        Image2 = pictureButton(Frame21, QStringLiteral("Mouvements de stock"), "Image2");
        g->addWidget(Image2, r++, 0);

        Frame2 = new ui::Frame(QString(), Frame21, "Frame2");
        auto* f2 = new QGridLayout(Frame2);
        int r2 = 0;
        auto line2 = [&](const QString& caption, const char* name) { return captionedBox(f2, Frame2, r2, caption, name); };
        txtenc = line2(QStringLiteral("Encours Commande Client"), "txtenc");
        txtfab = line2(QStringLiteral("Quantité en Fabrication"), "txtfab");
        txtencf = line2(QStringLiteral("Encours Commande Fournisseurs"), "txtencf");
        txtmini = line2(QStringLiteral("Quantité minimum à commander"), "txtmini");
        txtmaxi = line2(QStringLiteral("Quantité maximum à commander"), "txtmaxi");
        for (ui::TextBox* b : {txtenc, txtfab, txtencf}) b->setReadOnly(true);
        cmdfab = pictureButton(Frame2, QStringLiteral("Fiche"), "cmdfab");
        cmdfab1 = new ui::CommandButton(QStringLiteral("&Fiche de fabrication"), Frame2, "cmdfab1");
        f2->addWidget(cmdfab, r2, 0);
        f2->addWidget(cmdfab1, r2, 1);
        g->addWidget(Frame2, 0, 2, r, 1);

        DBGrid4 = new ui::DataGrid(Frame21, "DBGrid4");
        DBGrid4->setHeadings({QStringLiteral("Code "), QStringLiteral("Nom Fournisseur"), QStringLiteral("Réf/fournisseur"),
                              QStringLiteral("Prix Achat"), QStringLiteral("PA M2")});
        DBGrid4->setToolTip(QStringLiteral("Les Fournisseurs de cette référence"));
        Image3 = pictureButton(Frame21, QStringLiteral("Nouveau fournisseur"), "Image3");
        g->addWidget(DBGrid4, r, 0, 1, 3);
        g->addWidget(Image3, r + 1, 0);

        Frame5 = new ui::Frame(QString(), Frame21, "Frame5");
        auto* f5 = new QGridLayout(Frame5);
        Combo12 = new ui::ComboBox(Frame5, "Combo12");
        txtfouachfou = box(Frame5, "txtfouachfou");
        txtfouachnom = box(Frame5, "txtfouachnom");
        txtfouachcode = box(Frame5, "txtfouachcode", 20);
        txtfouachpa = box(Frame5, "txtfouachpa", 20);
        txtfouachpm2 = box(Frame5, "txtfouachpm2", 20);
        cmdfouval = new ui::CommandButton(QStringLiteral("Valider"), Frame5, "cmdfouval");
        cmdsupval = new ui::CommandButton(QStringLiteral("Supprimer"), Frame5, "cmdsupval");
        f5->addWidget(Combo12, 0, 0, 1, 2);
        f5->addWidget(txtfouachfou, 1, 0);
        f5->addWidget(txtfouachnom, 1, 1);
        f5->addWidget(label(Frame5, QStringLiteral("Référence chez le fournisseur"), "Label60"), 2, 0);
        f5->addWidget(txtfouachcode, 2, 1);
        f5->addWidget(label(Frame5, QStringLiteral("Prix d'achat chez le fournisseur"), "Label61"), 3, 0);
        f5->addWidget(txtfouachpa, 3, 1);
        f5->addWidget(label(Frame5, QStringLiteral("Prix d'achat au M2 "), "Label62"), 4, 0);
        f5->addWidget(txtfouachpm2, 4, 1);
        f5->addWidget(cmdfouval, 5, 0);
        f5->addWidget(cmdsupval, 5, 1);
        g->addWidget(Frame5, r + 2, 0, 1, 3);
    }
    card->addWidget(Frame21, 2, 1);

    Frame7 = new ui::Frame(QStringLiteral("Commentaires"), Frame4, "Frame7");
    {
        auto* g = new QVBoxLayout(Frame7);
        txtmemo = new ui::MemoBox(Frame7, "txtmemo");
        g->addWidget(txtmemo);
    }
    card->addWidget(Frame7, 3, 0, 1, 2);

    Frame16 = new ui::Frame(QStringLiteral("Edition d'une fiche produit"), Frame4, "Frame16");
    {
        auto* g = new QGridLayout(Frame16);
        txtfax1 = box(Frame16, "txtfax1", 50);
        txtfax2 = box(Frame16, "txtfax2", 50);
        txtfax3 = box(Frame16, "txtfax3", 50);
        txtfax4 = box(Frame16, "txtfax4", 50);
        cmdvalfax = new ui::CommandButton(QStringLiteral("Imprimer"), Frame16, "cmdvalfax");
        g->addWidget(label(Frame16, QStringLiteral("A :"), "Label40"), 0, 0);
        g->addWidget(txtfax1, 0, 1);
        g->addWidget(label(Frame16, QStringLiteral("Attention :"), "Label41"), 1, 0);
        g->addWidget(txtfax2, 1, 1);
        g->addWidget(label(Frame16, QStringLiteral("Fax :"), "Label42"), 2, 0);
        g->addWidget(txtfax3, 2, 1);
        g->addWidget(label(Frame16, QStringLiteral("Page : "), "Label43"), 3, 0);
        g->addWidget(txtfax4, 3, 1);
        g->addWidget(label(Frame16, QStringLiteral("(cette page inclus)"), "Label44"), 3, 2);
        g->addWidget(cmdvalfax, 4, 2);
    }
    card->addWidget(Frame16, 3, 2);

    Frame6 = new ui::Frame(QString(), Frame4, "Frame6");
    {
        auto* h = new QHBoxLayout(Frame6);
        cmdAnnule = new ui::CommandButton(QStringLiteral("Annuler"), Frame6, "cmdAnnule");
        cmdValide = new ui::CommandButton(QStringLiteral("Valider"), Frame6, "cmdValide");
        cmdimpfiche = new ui::CommandButton(QStringLiteral("Fiche produit"), Frame6, "cmdimpfiche");
        h->addWidget(cmdAnnule);
        h->addWidget(cmdValide);
        h->addWidget(cmdimpfiche);
    }
    card->addWidget(Frame6, 4, 0, 1, 3);
}

void XA_artges::connectHandlers() {
    using B = ui::CommandButton;
    using T = ui::TextBox;
    using C = ui::ComboBox;
    using L = ui::Label;
    connect(cmdajout, &B::Click, this, &XA_artges::cmdajout_Click);
    connect(cmdmodifier, &B::Click, this, &XA_artges::cmdmodifier_Click);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &XA_artges::DBGrid1_DblClick);
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &XA_artges::DBGrid1_HeadClick);
    connect(cmddouble, &B::Click, this, &XA_artges::cmddouble_Click);
    connect(cmdsupprime, &B::Click, this, &XA_artges::cmdsupprime_Click);
    connect(cmdAnnule, &B::Click, this, &XA_artges::cmdAnnule_Click);
    connect(cmdquitte, &B::Click, this, &XA_artges::cmdquitte_Click);
    connect(Image1, &L::Click, this, &XA_artges::Image1_Click);
    connect(Image2, &L::Click, this, &XA_artges::Image2_Click);

    connect(selref, &T::Change, this, &XA_artges::selref_Change);
    connect(selcol, &T::Change, this, &XA_artges::selcol_Change);
    connect(selstk, &T::Change, this, &XA_artges::selstk_Change);
    connect(Combo1, &C::LostFocus, this, &XA_artges::Combo1_LostFocus);
    connect(Combo1, &C::Click, this, &XA_artges::Combo1_Click);
    connect(Combo2, &C::LostFocus, this, &XA_artges::Combo2_LostFocus);
    connect(Combo2, &C::Click, this, &XA_artges::Combo2_Click);
    connect(Combo3, &C::LostFocus, this, &XA_artges::Combo3_LostFocus);
    connect(Combo3, &C::Click, this, &XA_artges::Combo3_Click);

    connect(cmdValide, &B::Click, this, &XA_artges::cmdValide_Click);
    connect(txtref, &T::LostFocus, this, &XA_artges::txtref_LostFocus);
    connect(txtcol, &T::LostFocus, this, &XA_artges::txtcol_LostFocus);
    connect(Txtlib, &T::GotFocus, this, &XA_artges::Txtlib_GotFocus);
    connect(txtimg, &T::LostFocus, this, &XA_artges::txtimg_LostFocus);
    connect(Option3[0], &ui::OptionButton::Click, this, [this] { Option3_Click(0); });
    connect(Option3[1], &ui::OptionButton::Click, this, [this] { Option3_Click(1); });
    connect(txtrefstk, &T::LostFocus, this, &XA_artges::txtrefstk_LostFocus);
    connect(txtcolstk, &T::LostFocus, this, &XA_artges::txtcolstk_LostFocus);
    connect(Combo4, &C::LostFocus, this, &XA_artges::Combo4_LostFocus);
    connect(Combo4, &C::Click, this, &XA_artges::Combo4_Click);
    connect(Combo5, &C::LostFocus, this, &XA_artges::Combo5_LostFocus);
    connect(Combo5, &C::Click, this, &XA_artges::Combo5_Click);
    connect(Combo6, &C::LostFocus, this, &XA_artges::Combo6_LostFocus);
    connect(Combo6, &C::Click, this, &XA_artges::Combo6_Click);
    connect(Combo7, &C::LostFocus, this, &XA_artges::Combo7_LostFocus);
    connect(Combo7, &C::Click, this, &XA_artges::Combo7_Click);
    connect(Combo8, &C::LostFocus, this, &XA_artges::Combo8_LostFocus);
    connect(Combo8, &C::Click, this, &XA_artges::Combo8_Click);
    connect(Combo10, &C::LostFocus, this, &XA_artges::Combo10_LostFocus);
    connect(Combo10, &C::Click, this, &XA_artges::Combo10_Click);

    connect(Image3, &L::Click, this, &XA_artges::Image3_Click);
    connect(Combo12, &C::LostFocus, this, &XA_artges::Combo12_LostFocus);
    connect(Combo12, &C::Click, this, &XA_artges::Combo12_Click);
    connect(DBGrid4, &ui::DataGrid::Click, this, &XA_artges::DBGrid4_Click);
    connect(cmdfouval, &B::Click, this, &XA_artges::cmdfouval_Click);
    connect(cmdsupval, &B::Click, this, &XA_artges::cmdsupval_Click);

    connect(cmdprecedent, &B::Click, this, &XA_artges::cmdprecedent_Click);
    connect(cmdsuivant, &B::Click, this, &XA_artges::cmdsuivant_Click);
    connect(cmdfab, &L::Click, this, &XA_artges::cmdfab_Click);
    connect(cmdfab1, &B::Click, this, &XA_artges::cmdfab1_Click);
}

// ------------------------------------------------------------------ helpers

QString XA_artges::edition() const { return gl_spe_cod; }
bool XA_artges::isQM() const { return gl_spe_cod == QLatin1String("QM"); }
bool XA_artges::billingUnitEdition() const {
    return gl_spe_cod == QLatin1String("QR") || gl_spe_cod == QLatin1String("UE") || gl_spe_cod == QLatin1String("DQ");
}

void XA_artges::reportError(const std::exception& e) {
    ui::setMousePointer(ui::vbDefault);
    ShowDataAccessError(e);
}

// The list grid over a query: only the rows in view are read, the database sorts.
void XA_artges::openList(const SqlText& q) {
    if (!listModel_) {
        listModel_ = new ui::QueryModel(this);
        listModel_->setFormat(11, [](const QVariant& pa) {
            return pa.isNull() ? QString() : vb::Format(pa.toDouble(), QStringLiteral("Currency"));
        });
    }
    QStringList fields;
    for (int c = 0; c < 12; ++c) fields << headingField(c);
    listModel_->setQuery(Db1, q.sql, q.params, fields);
    DBGrid1->setModel(listModel_);
    if (DBGrid1->rowCount() > 0) DBGrid1->setRow(0);
}

void XA_artges::openArticle(const SqlText& q) {
    Rs1 = db::Recordset::open(Db1, q.sql, q.params);
    openList(q);
}

void XA_artges::showList() {
    if (listModel_) listModel_->refresh();
    if (DBGrid1->rowCount() > 0) DBGrid1->setRow(0);
}

ArticleSelection XA_artges::listSelection() const {
    if (!listModel_ || listModel_->sql().isEmpty()) return selectionOf(Db1, nullptr);
    return {Db1, listModel_->sql(), listModel_->params()};
}

void XA_artges::showSupplierPrices() {
    std::vector<QStringList> rows;
    if (Rs6) {
        for (int i = 0; i < Rs6->recordCount(); ++i) {
            Rs6->setAbsolutePosition(i);
            rows.push_back({Rs6->text(QStringLiteral("fouach_fou")), Rs6->text(QStringLiteral("fouach_nom")),
                            Rs6->text(QStringLiteral("fouach_code")), Rs6->text(QStringLiteral("fouach_pa")),
                            Rs6->text(QStringLiteral("fouach_pm2"))});
        }
        if (Rs6->recordCount() > 0) Rs6->moveFirst();
    }
    DBGrid4->setRows(rows);
}

// ------------------------------------------------------------------- load

void XA_artges::Form_Load() {
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Rs2 = db::Recordset::open(Db1, QStringLiteral("select * from strfournis"));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("compta.mdb")));
        rs5 = db::Recordset::open(Db2, QStringLiteral("select * from strplan"));
        Rs6 = db::Recordset::open(Db1, QStringLiteral("select * from strfouach"));
        if (isQM()) {
            Db10 = db::Database::open(shell::dataFile(QStringLiteral("fabrication.mdb")));
            Rs10 = db::Recordset::open(Db10, QStringLiteral("select * from strfabrication"));
            // The material prices are rewritten with the article, in its transaction.
            Db1->attach(shell::dataFile(QStringLiteral("fabrication.mdb")), QStringLiteral("fab"));
            Db11 = db::Database::open(shell::dataFile(QStringLiteral("ordre.mdb")));
            Rs11 = db::Recordset::open(Db11, QStringLiteral("select * from strordrefab"));
            rs12 = db::Recordset::open(Db11, QStringLiteral("select * from strordrecde"));
        }

        req_art = {QStringLiteral("Select * from strarticle"), {}};
        req_sql = req_art + sortClause(edition());
        openList(req_sql);
        gl_req_sql = req_sql.display();

        DBGrid1->setVisible(true);
        Frame1->setVisible(true);
        Label20->setVisible(false);
        txtfac->setVisible(false);
        selref->setText(QString());
        selcol->setText(QString());

        FillFamilySelection();
        FillSubFamilySelection();
        FillArticleTypeList();
        FillPrintKindList();

        Frame1->setVisible(true);
        Frame3->setVisible(true);
        for (QWidget* w : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5),
                           static_cast<QWidget*>(Frame16), static_cast<QWidget*>(Frame15), static_cast<QWidget*>(Frame18)})
            w->setVisible(false);

        FillFamilyCombo();
        FillSubFamilyCombo();
        FillVatCombo();
        FillSalesAccountFrance();
        FillSalesAccountExport();
        FillDiscountCombo();

        if (isQM()) Frame2->setVisible(true);

        if (gl_mode == QLatin1String("I")) Combo9->setText(Combo9->List(2));
        else if (gl_mode == QLatin1String("R")) Combo9->setText(Combo9->List(3));
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    // The inventory and restock items print at once (errors are the driver's).
    if (!gl_mode.isEmpty()) CmdImp_Click();
}

void XA_artges::Form_Unload(bool& cancel) {
    Rs1.reset();
    Rs2.reset();
    rs4.reset();
    rs5.reset();
    Rs6.reset();
    Rs10.reset();
    Rs11.reset();
    rs12.reset();
}

// ------------------------------------------------------------ list buttons

void XA_artges::showCardView() {
    DBGrid1->setVisible(false);
    Frame1->setVisible(false);
    Frame3->setVisible(false);
    Frame4->setVisible(true);
}

void XA_artges::cmdajout_Click() {
    try {
        showCardView();
        for (QWidget* w : {static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10),
                           static_cast<QWidget*>(Frame13), static_cast<QWidget*>(Frame14), static_cast<QWidget*>(Frame15),
                           static_cast<QWidget*>(Frame21), static_cast<QWidget*>(Imgart)})
            w->setVisible(false);
        txtref->setEnabled(true);
        txtcol->setEnabled(true);
        gl_ajout = vbTrue;
        gl_modif = vbFalse;
        if (billingUnitEdition()) {
            Label20->setVisible(true);
            txtfac->setVisible(true);
            Combo6->setVisible(false);
            Label14->setVisible(false);
        }
        ClearArticle();
        rememberCard();
        txtref->setFocus();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

// The key of the list's current row into the card's key boxes, then that
// article alone into Rs1. False when it is no longer in the file.
bool XA_artges::openByKeyFromList() {
    const int row = DBGrid1->Row();
    txtref->setText(row >= 0 ? DBGrid1->cell(row, 0) : QString());
    txtcol->setText(row >= 0 ? DBGrid1->cell(row, 1) : QString());
    req_sql = articleByKey(txtref->Text(), txtcol->Text());
    openArticle(req_sql);
    if (Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
        return false;
    }
    Rs1->moveFirst();
    return true;
}

void XA_artges::cmdmodifier_Click() {
    try {
        if (!openByKeyFromList()) return;
        showCardView();
        gl_ajout = vbFalse;
        gl_modif = vbTrue;
        ShowArticle();
        rememberCard();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void XA_artges::DBGrid1_DblClick() { cmdmodifier_Click(); }

void XA_artges::cmddouble_Click() {
    try {
        if (!openByKeyFromList()) return;
        showCardView();
        ShowArticle();
        txtref->setEnabled(true);
        txtcol->setEnabled(true);
        txtref->setText(QString());
        txtcol->setText(QString());
        for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk, txtqtestk}) b->setText(QStringLiteral("0"));
        txtqtestk->setText(qtyText(0));
        Rs6 = db::Recordset::open(Db1, QStringLiteral("select * from strfouach where fouach_ref = ? and fouach_col = ? order by fouach_fou"),
                                  {QString(), QString()});
        showSupplierPrices();
        gl_ajout = vbTrue;
        gl_modif = vbFalse;
        rememberCard();
        txtref->setFocus();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void XA_artges::cmdsupprime_Click() {
    try {
        const int row = DBGrid1->Row();
        txtref->setText(row >= 0 ? DBGrid1->cell(row, 0) : QString());
        txtcol->setText(row >= 0 ? DBGrid1->cell(row, 1) : QString());
        const QString ref = txtref->Text();
        const QString col = txtcol->Text();
        if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer la référence ") + ref + ' ' + col +
                           QStringLiteral(" ? "),
                       ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
            return;
        req_sql = articleByKey(ref, col);
        openArticle(req_sql);
        if (Rs1->recordCount() > 0) {
            Rs1->moveFirst();
            Rs1->deleteCurrent();
            ui::MsgBox(QStringLiteral("Cette référence ") + ref + ' ' + col + QStringLiteral(" a été supprimée"));
        } else {
            ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
        }
        BuildArticleSelection();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void XA_artges::cmdAnnule_Click() {
    try {
        req_sql = req_art + sortClause(edition());
        openList(req_sql);
    } catch (const std::exception& e) {
        reportError(e);
    }
    DBGrid1->setVisible(true);
    Frame1->setVisible(true);
    Frame3->setVisible(true);
    Frame4->setVisible(false);
    Frame15->setVisible(false);
    gl_ajout = vbFalse;
    gl_modif = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

void XA_artges::cmdquitte_Click() { ui::forms::unload(this); }

void XA_artges::Image1_Click() { Frame15->setVisible(Frame15->isHidden()); }

void XA_artges::Image2_Click() {
    gl_ref_art = txtref->Text();
    gl_col_art = txtcol->Text();
    // A card not yet saved has no row: the list then starts at no date.
    gl_inv_art = (Rs1 && !Rs1->bof() && !Rs1->eof()) ? Rs1->text(QStringLiteral("inv_art")) : QString();
    shell::openScreen(QStringLiteral("XA_stkedt"));
}

// ---------------------------------------------------------------- selection

void XA_artges::BuildArticleSelection() {
    Selection s{selref->Text(), selcol->Text(), selstk->Text(), Combo1->Text(), Combo2->Text(), Combo3->Text()};
    req_art = buildSelection(s);
    req_sql = req_art + sortClause(edition());
    gl_req_sql = req_sql.display();
    openList(req_sql);
}

namespace {
// The change, leave and heading handlers report a failure of the list and keep the screen.
template <class F>
void guarded(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
}
} // namespace

void XA_artges::selref_Change() { guarded([this] { BuildArticleSelection(); }); }
void XA_artges::selcol_Change() { guarded([this] { BuildArticleSelection(); }); }
void XA_artges::selstk_Change() { guarded([this] { BuildArticleSelection(); }); }
void XA_artges::Combo1_LostFocus() { guarded([this] { BuildArticleSelection(); }); }
void XA_artges::Combo1_Click() { Combo1_LostFocus(); }
void XA_artges::Combo2_LostFocus() { guarded([this] { BuildArticleSelection(); }); }
void XA_artges::Combo2_Click() { Combo2_LostFocus(); }
void XA_artges::Combo3_LostFocus() { guarded([this] { BuildArticleSelection(); }); }
void XA_artges::Combo3_Click() { Combo3_LostFocus(); }

void XA_artges::DBGrid1_HeadClick(int col) {
    const QString field = headingField(col);
    if (field.isEmpty()) return;
    if (isQM() && col == 0) req_loc = req_art + QStringLiteral(" Order By tri1,val(tri2),val(tri3),val(tri4)");
    else req_loc = req_art + QStringLiteral(" Order By ") + field;
    gl_req_sql = req_loc.display();
    guarded([this] { openList(req_loc); });
}

// ------------------------------------------------------------ look-up lists

namespace {
void fillFrom(ui::ComboBox* combo, const QString& first, db::Recordset& rs, const std::function<QString(db::Recordset&)>& row) {
    combo->Clear();
    combo->AddItem(first);
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) combo->AddItem(row(rs));
    }
    combo->setText(combo->List(0));
}
QString family(db::Recordset& r) { return r.text("num_fam") + QStringLiteral("- ") + r.text("nom_fam"); }
QString subFamily(db::Recordset& r) { return r.text("num_sfam") + QStringLiteral("- ") + r.text("nom_sfam"); }
QString account(db::Recordset& r) { return r.text("cpt_aff") + QStringLiteral("- ") + r.text("cpt_lib"); }
const QString kSalesAccounts = QStringLiteral("select * from strplan where substr(cpt_aff, 1, 1) = '7' Order by cpt_aff");
} // namespace

void XA_artges::FillFamilySelection() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparafm"));
    fillFrom(Combo1, QStringLiteral("999 - Toutes les familles "), *rs4, family);
}

void XA_artges::FillSubFamilySelection() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparasf"));
    fillFrom(Combo2, QStringLiteral("999 - Toutes les sous_famille "), *rs4, subFamily);
}

void XA_artges::FillArticleTypeList() {
    Combo3->Clear();
    Combo3->AddItem(QStringLiteral("1 - Références Stockage/Facturation"));
    Combo3->AddItem(QStringLiteral("2 - Références de Stockage"));
    Combo3->setText(Combo3->List(0));
}

void XA_artges::FillPrintKindList() {
    Combo9->Clear();
    Combo9->AddItem(QStringLiteral("1 - Liste"));
    Combo9->AddItem(QStringLiteral("2 - Tarif"));
    Combo9->AddItem(QStringLiteral("3 - Inventaire"));
    Combo9->AddItem(QStringLiteral("4 - Réapprovisionnement"));
    Combo9->setText(Combo9->List(0));
}

void XA_artges::FillVatCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparfac"));
    fillFrom(Combo4, QStringLiteral("Choisir la TVA"), *rs4, [](db::Recordset& r) {
        return r.text("par1_cde") + QStringLiteral("- ") + vb::Str(r.value("par1_tx"));
    });
}

void XA_artges::FillSalesAccountFrance() {
    rs5 = db::Recordset::open(Db2, kSalesAccounts);
    fillFrom(Combo5, QStringLiteral("Choisir Compte vente France"), *rs5, account);
}

void XA_artges::FillSalesAccountExport() {
    rs5 = db::Recordset::open(Db2, kSalesAccounts);
    fillFrom(Combo6, QStringLiteral("Choisir Compte vente Export"), *rs5, account);
}

void XA_artges::FillFamilyCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparafm"));
    fillFrom(Combo7, QStringLiteral("Choisir la Famille"), *rs4, family);
}

void XA_artges::FillSubFamilyCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparasf"));
    fillFrom(Combo8, QStringLiteral("Choisir la Sous-Famille"), *rs4, subFamily);
}

void XA_artges::FillDiscountCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparrem"));
    fillFrom(Combo10, QStringLiteral("Choisir Une Remise"), *rs4, [](db::Recordset& r) {
        return r.text("rem_art") + QStringLiteral("- ") + r.text("rem_lib") + QStringLiteral("- client : ") +
               r.text("rem_clt") + QStringLiteral(" = ") + vb::Format(r.number("rem_rem"), QStringLiteral("#0.00")) +
               QStringLiteral(" %");
    });
}

void XA_artges::FillSupplierCombo() {
    Rs2 = db::Recordset::open(Db1, QStringLiteral("select * from strfournis"));
    fillFrom(Combo12, QStringLiteral("Choisir un fournisseur "), *Rs2, [](db::Recordset& r) {
        return r.text("fou_cod") + QStringLiteral("- ") + r.text("fou_nom");
    });
}
