// Article screen: the window, its load, the list and its buttons, the
// selection frame and the look-up lists.
#include "masters/articles/XA_artges.h"
#include "data/numberboxes.h"

#include "data/suppliers.h"

#include "masters/articles/art_layout.h"
#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"


using namespace masters::articles;

// Gives the layout table a slot that builds a clickable label drawn as a raised panel with a hand
// cursor, for entries such as Image1 or cmdfab that act as buttons. The label is created with its
// parent, which owns it as Qt parents do. The layout options are not used.
ui::layout::Slot XA_artges::picture(ui::Label*& member) {
    return ui::layout::Slot(member, [](QWidget* parent, const QString& name, const QString& caption,
                                       const ui::layout::Options&) -> QWidget* {
        auto* l = new ui::Label(caption, parent, name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    });
}

// Describes the list of the standard screen. Headings and fields go together by position, twelve
// of each, so a column added to one has to be added to the other. The empty headings are columns
// shown without a title.
ArticleScreenProfile masters::articles::standardArticleProfile() {
    ArticleScreenProfile p;
    p.listHeadings = {QStringLiteral("Référence"), QString(), QStringLiteral("libellé"), QStringLiteral("Famille"),
                      QStringLiteral("S/Famille"), QStringLiteral("Réf. Stockage"), QString(), QStringLiteral("TRI1"),
                      QString(), QString(), QString(), QStringLiteral("Dernier P.A.")};
    for (int c = 0; c < 12; ++c) p.listFields << headingField(c);
    // Column 11, counted from 0, is the last one, "Dernier P.A."; openList formats it as currency.
    p.amountColumn = 11;
    return p;
}

// The profile constructor runs first, then setUp() in the body, when this object is complete as an
// XA_artges.
XA_artges::XA_artges() : XA_artges(standardArticleProfile()) { setUp(); }

// Stores the profile and builds nothing. setUp() calls virtual methods, and during a base
// constructor C++ would run the base versions of them; a derived screen therefore has to call
// setUp() from its own constructor.
XA_artges::XA_artges(ArticleScreenProfile profile) : profile_(std::move(profile)) {}

// The order matters: buildWindow compares the object name with the profile's, and
// setUpEditionControls needs the controls that buildWindow creates.
void XA_artges::setUp() {
    setObjectName(profile_.name);
    buildWindow();
    setUpEditionControls();
}

XA_artges::~XA_artges() = default;

// Describes the whole window as a table of items, each with its name, the member that will point
// to it, its caption, its container, its place and its handlers. The edition can alter the table
// through editionItems before build() turns it into controls. Until build() has run the member
// pointers are not set, so everything that touches a control comes after it.
void XA_artges::buildWindow() {
    using namespace ui::layout;
    setCaption(profile_.caption);
    // The whole width of the smallest display (1366 by 768): the card's
    // stock column and its suppliers sit beside the prices.
    resize(1340, 720);
    const int dense = 3;   // room between and around the controls of the card
    // Taken from the profile, so that another edition gets its own columns from the same table.
    const QStringList kListHeadings = profile_.listHeadings;
    // Amounts and quantities of the card.
    const ui::layout::Options price = {.minWidth = 80, .maxWidth = 110};
    // Five headings, in the order of the five cells showSupplierPrices puts in each row.
    const QStringList kSupplierHeadings = {QStringLiteral("Code "), QStringLiteral("Nom Fournisseur"),
                                           QStringLiteral("Réf/fournisseur"), QStringLiteral("Prix Achat"),
                                           QStringLiteral("PA M2")};
    // clang-format off
    std::vector<Item> items = {
        // name              member             caption                                    in           place
        // ------------------------------------------------------------ list
        {"DBGrid1Caption",  gridCaption("DBGrid1"), "",                                   "",          down()},
        {"DBGrid1",         DBGrid1,           "LES ARTICLES",                            "",          down(3), {.headings = kListHeadings}, {dblClick(&XA_artges::DBGrid1_DblClick), headClick(&XA_artges::DBGrid1_HeadClick)}},
        {"Frame3",          Frame3,            "Votre choix",                             "",          down()},
        {"cmdajout",        cmdajout,          "&Ajouter",                                "Frame3",    across(), {}, click(&XA_artges::cmdajout_Click)},
        {"cmdmodifier",     cmdmodifier,       "&Modifier",                               "Frame3",    across(), {}, click(&XA_artges::cmdmodifier_Click)},
        {"cmdsupprime",     cmdsupprime,       "&Supprimer",                              "Frame3",    across(), {}, click(&XA_artges::cmdsupprime_Click)},
        {"cmddouble",       cmddouble,         "&Dupliquer",                              "Frame3",    across(), {}, click(&XA_artges::cmddouble_Click)},
        {"cmdexcel",        cmdexcel,          "E&xcel",                                  "Frame3",    across(), {}, click(&XA_artges::cmdexcel_Click)},
        {"CmdImp",          CmdImp,            "&Imprimer",                               "Frame3",    across(), {}, click(&XA_artges::CmdImp_Click)},
        {"cmdquitte",       cmdquitte,         "&Quitter",                                "Frame3",    across(), {}, click(&XA_artges::cmdquitte_Click)},
        {"cmdcalcul",       cmdcalcul,         "&Recalcul",                               "Frame3",    across(), {}, click(&XA_artges::cmdcalcul_Click)},
        {"",                stretch(),         "",                                        "Frame3",    across()},
        {"Frame1",          Frame1,            "Sélection de vos articles",               "",          down()},
        {"Label1",          Label1,            "Référence :",                             "Frame1",    cell(0, 0)},
        {"selref",          selref,            "",                                        "Frame1",    cell(0, 1), {.length = 13}, change(&XA_artges::selref_Change)},
        {"selcol",          selcol,            "",                                        "Frame1",    cell(0, 2), {.length = 3}, change(&XA_artges::selcol_Change)},
        {"Label8",          Label8,            "Référence de Stockage",                   "Frame1",    cell(0, 3)},
        {"selstk",          selstk,            "",                                        "Frame1",    cell(0, 4), {.length = 13}, change(&XA_artges::selstk_Change)},
        {"Label2",          Label2,            "Sélectionner la famille",                 "Frame1",    cell(1, 0)},
        {"Combo1",          Combo1,            "",                                        "Frame1",    cell(1, 1, 1, 2), {}, {lostFocus(&XA_artges::Combo1_LostFocus), click(&XA_artges::Combo1_Click)}},
        {"Label3",          Label3,            "Sélectionner la sous-famille",            "Frame1",    cell(1, 3)},
        {"Combo2",          Combo2,            "",                                        "Frame1",    cell(1, 4), {}, {lostFocus(&XA_artges::Combo2_LostFocus), click(&XA_artges::Combo2_Click)}},
        {"Label10",         Label10,           "Sélectionner le type d'article",          "Frame1",    cell(2, 0)},
        {"Combo3",          Combo3,            "",                                        "Frame1",    cell(2, 1, 1, 2), {}, {lostFocus(&XA_artges::Combo3_LostFocus), click(&XA_artges::Combo3_Click)}},
        {"Label15",         Label15,           "Sélectionner le type d'édition",          "Frame1",    cell(2, 3)},
        {"Combo9",          Combo9,            "",                                        "Frame1",    cell(2, 4)},
        {"Label16",         Label16,           "Titre de l'édition",                      "Frame1",    cell(3, 0)},
        {"txtedt",          txtedt,            "",                                        "Frame1",    cell(3, 1, 1, 4)},
        // ------------------------------------------------------------ tariff choice (filled by the tariff print)
        {"Frame8",          Frame8,            "Sélection Edition des tarifs",            "",          down(), {.hidden = true}},
        {"Check1_0",        Check1[0],         "P.Vente 1",                               "Frame8",    cell(0, 0)},
        {"Check1_1",        Check1[1],         "P.Vente 2",                               "Frame8",    cell(0, 1)},
        {"Check1_2",        Check1[2],         "P.Vente 3",                               "Frame8",    cell(0, 2)},
        {"Check1_3",        Check1[3],         "P.Vente 4",                               "Frame8",    cell(0, 3)},
        {"Check1_4",        Check1[4],         "P.Vente 5",                               "Frame8",    cell(0, 4)},
        {"Check1_5",        Check1[5],         "P.Vente 6",                               "Frame8",    cell(0, 5)},
        {"Check1_6",        Check1[6],         "P.Vente 7",                               "Frame8",    cell(1, 0)},
        {"Check1_7",        Check1[7],         "P.Vente 8",                               "Frame8",    cell(1, 1)},
        {"Check1_8",        Check1[8],         "P.Vente 9",                               "Frame8",    cell(1, 2)},
        {"Check1_9",        Check1[9],         "P.Vente 10",                              "Frame8",    cell(1, 3)},
        {"Check1_10",       Check1[10],        "P.Vente 11",                              "Frame8",    cell(1, 4)},
        {"Check1_11",       Check1[11],        "P.Vente 12",                              "Frame8",    cell(1, 5)},
        {"Check1_12",       Check1[12],        "P.Vente 13",                              "Frame8",    cell(2, 0)},
        {"Check1_13",       Check1[13],        "P.Vente 14",                              "Frame8",    cell(2, 1)},
        {"Check1_14",       Check1[14],        "P.Vente 15",                              "Frame8",    cell(2, 2)},
        {"Check1_15",       Check1[15],        "P.Vente 16",                              "Frame8",    cell(2, 3)},
        {"Check1_16",       Check1[16],        "P.Vente 17",                              "Frame8",    cell(2, 4)},
        {"Check1_17",       Check1[17],        "P.Vente 18",                              "Frame8",    cell(2, 5)},
        {"Check1_18",       Check1[18],        "P.Vente 19",                              "Frame8",    cell(3, 0)},
        {"Check1_19",       Check1[19],        "P.Vente 20",                              "Frame8",    cell(3, 1)},
        {"Check1_20",       Check1[20],        "P.Achat",                                 "Frame8",    cell(3, 2)},
        {"Check1_21",       Check1[21],        "Marge",                                   "Frame8",    cell(3, 3)},
        {"Check1_22",       Check1[22],        "Sotck",                                   "Frame8",    cell(3, 4)},
        {"Check1_23",       Check1[23],        "Dernier PA",                              "Frame8",    cell(3, 5)},
        {"Option4_0",       Option4[0],        "Edition Portrait",                        "Frame8",    cell(4, 0)},
        {"Option4_1",       Option4[1],        "Edition Paysage",                         "Frame8",    cell(4, 1)},
        {"Label18",         Label18,           "Attention ! maximum 7 cases cochées",     "Frame8",    cell(5, 0, 1, 3)},
        {"Label19",         Label19,           "Attention ! marge calculée sur le dernier PV sélectionné", "Frame8",    cell(5, 3, 1, 3)},
        {"cmdtarval",       cmdtarval,         "Imprimer",                                "Frame8",    cell(6, 5), {}, click(&XA_artges::cmdtarval_Click)},
        // ------------------------------------------------------------ sale-price recalculation
        {"Frame18",         Frame18,           "",                                        "",          down()},
        {"Label68",         Label68,           "POUR TOUS ARTICLES SELECTIONNES",         "Frame18",   cell(0, 0, 1, 5)},
        {"Combo14",         Combo14,           "",                                        "Frame18",   cell(1, 0)},
        {"Label67",         Label67,           "X",                                       "Frame18",   cell(1, 1)},
        {"txtcoeff",        txtcoeff,          "",                                        "Frame18",   cell(1, 2), {}, lostFocus(&XA_artges::txtcoeff_LostFocus)},
        {"Label70",         Label70,           "=",                                       "Frame18",   cell(1, 3)},
        {"Combo15",         Combo15,           "",                                        "Frame18",   cell(1, 4)},
        {"Label69",         Label69,           "Coefficient  exemple : 1.25",             "Frame18",   cell(2, 2)},
        {"Label66",         Label66,           "Recalcul selon la formule ci-dessus",     "Frame18",   cell(3, 0, 1, 2)},
        {"Image6",          picture(Image6),   "Recalculer",                              "Frame18",   cell(3, 2), {}, click(&XA_artges::Image6_Click)},
        // ------------------------------------------------------------ the card
        {"Frame4",          Frame4,            "",                                        "",          down(5), {.spacing = dense}},
        {"cardKey",         rowGroup(),        "",                                        "Frame4",    cell(0, 0, 1, 3)},
        {"Label11",         Label11,           "Référence",                               "cardKey",   across()},
        {"txtref",          txtref,            "",                                        "cardKey",   across(), {.length = 13}, lostFocus(&XA_artges::txtref_LostFocus)},
        {"txtcol",          txtcol,            "",                                        "cardKey",   across(), {.length = 3}, lostFocus(&XA_artges::txtcol_LostFocus)},
        {"Txtlib",          Txtlib,            "",                                        "cardKey",   across(1), {.length = 60}, gotFocus(&XA_artges::Txtlib_GotFocus)},
        {"cmdprecedent",    cmdprecedent,      "<",                                       "cardKey",   across(), {}, click(&XA_artges::cmdprecedent_Click)},
        {"cmdsuivant",      cmdsuivant,        ">",                                       "cardKey",   across(), {}, click(&XA_artges::cmdsuivant_Click)},
        {"Frame9",          Frame9,            "Comptabilité",                            "Frame4",    cell(1, 0)},
        {"Label12",         Label12,           "TVA",                                     "Frame9",    cell(0, 0)},
        {"Combo4",          Combo4,            "",                                        "Frame9",    cell(0, 1), {}, {lostFocus(&XA_artges::Combo4_LostFocus), click(&XA_artges::Combo4_Click)}},
        {"Txttva",          Txttva,            "",                                        "Frame9",    cell(0, 2), {.length = 2}, lostFocus(&XA_artges::Txttva_LostFocus)},
        {"Label13",         Label13,           "N° Compte Vente  France   ",              "Frame9",    cell(1, 0)},
        {"Combo5",          Combo5,            "",                                        "Frame9",    cell(1, 1), {}, {lostFocus(&XA_artges::Combo5_LostFocus), click(&XA_artges::Combo5_Click)}},
        {"txtcpt",          txtcpt,            "",                                        "Frame9",    cell(1, 2), {.length = 12}, lostFocus(&XA_artges::txtcpt_LostFocus)},
        {"Label14",         Label14,           "N° Compte Vente  Export",                 "Frame9",    cell(2, 0)},
        {"Combo6",          Combo6,            "",                                        "Frame9",    cell(2, 1), {}, {lostFocus(&XA_artges::Combo6_LostFocus), click(&XA_artges::Combo6_Click)}},
        {"txtcpte",         txtcpte,           "",                                        "Frame9",    cell(2, 2), {.length = 12}, lostFocus(&XA_artges::txtcpte_LostFocus)},
        {"Frame10",         Frame10,           "",                                        "Frame4",    cell(1, 1)},
        {"Label5",          Label5,            "Famille",                                 "Frame10",   cell(0, 0)},
        {"Combo7",          Combo7,            "",                                        "Frame10",   cell(0, 1), {}, {lostFocus(&XA_artges::Combo7_LostFocus), click(&XA_artges::Combo7_Click)}},
        {"Txtfam",          Txtfam,            "",                                        "Frame10",   cell(0, 2), {.length = 3}, lostFocus(&XA_artges::Txtfam_LostFocus)},
        {"Label6",          Label6,            "Sous-Famille",                            "Frame10",   cell(1, 0)},
        {"Combo8",          Combo8,            "",                                        "Frame10",   cell(1, 1), {}, {lostFocus(&XA_artges::Combo8_LostFocus), click(&XA_artges::Combo8_Click)}},
        {"Txtsfam",         Txtsfam,           "",                                        "Frame10",   cell(1, 2), {.length = 3}, lostFocus(&XA_artges::Txtsfam_LostFocus)},
        {"Label7",          Label7,            "Code Remise",                             "Frame10",   cell(2, 0)},
        {"Combo10",         Combo10,           "",                                        "Frame10",   cell(2, 1), {}, {lostFocus(&XA_artges::Combo10_LostFocus), click(&XA_artges::Combo10_Click)}},
        {"Txtrem",          Txtrem,            "",                                        "Frame10",   cell(2, 2), {.length = 10}, lostFocus(&XA_artges::Txtrem_LostFocus)},
        {"Frame13",         Frame13,           "Article tenu en stock ?",                 "Frame4",    cell(1, 2)},
        {"Option3_0",       Option3[0],        "Oui",                                     "Frame13",   across(), {}, click(&XA_artges::Option3_Click, 0)},
        {"Option3_1",       Option3[1],        "Non",                                     "Frame13",   across(), {}, click(&XA_artges::Option3_Click, 1)},
        {"txtstk",          txtstk,            "",                                        "Frame13",   across(), {.length = 1, .hidden = true}},
        {"Frame14",         Frame14,           "Les Prix de Vente",                       "Frame4",    cell(2, 0)},
        {"LabelTa1",        LabelTa[1],        "P.Vente 1",                               "Frame14",   cell(0, 0)},
        {"txtta1",          txtta[1],          "",                                        "Frame14",   cell(0, 1), price},
        {"LabelTa2",        LabelTa[2],        "P.Vente 2",                               "Frame14",   cell(1, 0)},
        {"txtta2",          txtta[2],          "",                                        "Frame14",   cell(1, 1), price},
        {"LabelTa3",        LabelTa[3],        "P.Vente 3",                               "Frame14",   cell(2, 0)},
        {"txtta3",          txtta[3],          "",                                        "Frame14",   cell(2, 1), price},
        {"LabelTa4",        LabelTa[4],        "P.Vente 4",                               "Frame14",   cell(3, 0)},
        {"txtta4",          txtta[4],          "",                                        "Frame14",   cell(3, 1), price},
        {"LabelTa5",        LabelTa[5],        "P.Vente 5",                               "Frame14",   cell(4, 0)},
        {"txtta5",          txtta[5],          "",                                        "Frame14",   cell(4, 1), price},
        {"LabelTa6",        LabelTa[6],        "P.Vente 6",                               "Frame14",   cell(5, 0)},
        {"txtta6",          txtta[6],          "",                                        "Frame14",   cell(5, 1), price},
        {"LabelTa7",        LabelTa[7],        "P.Vente 7",                               "Frame14",   cell(6, 0)},
        {"txtta7",          txtta[7],          "",                                        "Frame14",   cell(6, 1), price},
        {"LabelTa8",        LabelTa[8],        "P.Vente 8",                               "Frame14",   cell(7, 0)},
        {"txtta8",          txtta[8],          "",                                        "Frame14",   cell(7, 1), price},
        {"LabelTa9",        LabelTa[9],        "P.Vente 9",                               "Frame14",   cell(8, 0)},
        {"txtta9",          txtta[9],          "",                                        "Frame14",   cell(8, 1), price},
        {"LabelTa10",       LabelTa[10],       "P.Vente 10",                              "Frame14",   cell(9, 0)},
        {"txtta10",         txtta[10],         "",                                        "Frame14",   cell(9, 1), price},
        {"LabelTa11",       LabelTa[11],       "P.Vente 11",                              "Frame14",   cell(0, 2)},
        {"txtta11",         txtta[11],         "",                                        "Frame14",   cell(0, 3), price},
        {"LabelTa12",       LabelTa[12],       "P.Vente 12",                              "Frame14",   cell(1, 2)},
        {"txtta12",         txtta[12],         "",                                        "Frame14",   cell(1, 3), price},
        {"LabelTa13",       LabelTa[13],       "P.Vente 13",                              "Frame14",   cell(2, 2)},
        {"txtta13",         txtta[13],         "",                                        "Frame14",   cell(2, 3), price},
        {"LabelTa14",       LabelTa[14],       "P.Vente 14",                              "Frame14",   cell(3, 2)},
        {"txtta14",         txtta[14],         "",                                        "Frame14",   cell(3, 3), price},
        {"LabelTa15",       LabelTa[15],       "P.Vente 15",                              "Frame14",   cell(4, 2)},
        {"txtta15",         txtta[15],         "",                                        "Frame14",   cell(4, 3), price},
        {"LabelTa16",       LabelTa[16],       "P.Vente 16",                              "Frame14",   cell(5, 2)},
        {"txtta16",         txtta[16],         "",                                        "Frame14",   cell(5, 3), price},
        {"LabelTa17",       LabelTa[17],       "P.Vente 17",                              "Frame14",   cell(6, 2)},
        {"txtta17",         txtta[17],         "",                                        "Frame14",   cell(6, 3), price},
        {"LabelTa18",       LabelTa[18],       "P.Vente 18",                              "Frame14",   cell(7, 2)},
        {"txtta18",         txtta[18],         "",                                        "Frame14",   cell(7, 3), price},
        {"LabelTa19",       LabelTa[19],       "P.Vente 19",                              "Frame14",   cell(8, 2)},
        {"txtta19",         txtta[19],         "",                                        "Frame14",   cell(8, 3), price},
        {"LabelTa20",       LabelTa[20],       "P.Vente 20",                              "Frame14",   cell(9, 2)},
        {"txtta20",         txtta[20],         "",                                        "Frame14",   cell(9, 3), price},
        {"Label20",         Label20,           "Unité de facturation",                    "Frame14",   cell(10, 0)},
        {"txtfac",          txtfac,            "",                                        "Frame14",   cell(10, 1), {.length = 20}},
        {"Label21",         Label21,           "Son nom",                                 "Frame14",   cell(11, 0)},
        {"txtimg",          txtimg,            "",                                        "Frame14",   cell(11, 1), {.length = 20}, lostFocus(&XA_artges::txtimg_LostFocus)},
        {"Image1",          picture(Image1),   "Photo",                                   "Frame14",   cell(11, 2), {}, click(&XA_artges::Image1_Click)},
        {"Frame15",         Frame15,           "",                                        "Frame4",    cell(2, 2)},
        {"Imgart",          Imgart,            "",                                        "Frame15",   down()},
        {"Frame21",         Frame21,           "",                                        "Frame4",    cell(2, 1)},
        {"",                label(),           "Stock calculé à partir du ",              "Frame21",   cell(0, 0)},
        {"txtinv",          txtinv,            "",                                        "Frame21",   cell(0, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Inventaire",                              "Frame21",   cell(1, 0)},
        {"txtstk1",         txtstk1,           "",                                        "Frame21",   cell(1, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Entrées",                                 "Frame21",   cell(2, 0)},
        {"txtstk2",         txtstk2,           "",                                        "Frame21",   cell(2, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Sorties",                                 "Frame21",   cell(3, 0)},
        {"txtstk3",         txtstk3,           "",                                        "Frame21",   cell(3, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Quantité en stock",                       "Frame21",   cell(4, 0)},
        {"txtqtestk",       txtqtestk,         "",                                        "Frame21",   cell(4, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Stock d'alerte",                          "Frame21",   cell(5, 0)},
        {"txtmtk",          txtmtk,            "",                                        "Frame21",   cell(5, 1), price},
        {"",                label(),           "Dernier Prix d'Achat",                    "Frame21",   cell(6, 0)},
        {"txtdpre",         txtdpre,           "",                                        "Frame21",   cell(6, 1), price},
        {"",                label(),           "Prix d'Achat Moyen",                      "Frame21",   cell(7, 0)},
        // the stock's own reckoning of the purchases: shown, never typed
        {"txtprie",         txtprie,           "",                                        "Frame21",   cell(7, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"Frame23",         Frame23,           "Référence de Stockage",                   "Frame21",   cell(8, 0, 1, 2)},
        {"txtrefstk",       txtrefstk,         "",                                        "Frame23",   across(), {.length = 13}, lostFocus(&XA_artges::txtrefstk_LostFocus)},
        {"txtcolstk",       txtcolstk,         "",                                        "Frame23",   across(), {.length = 3}, lostFocus(&XA_artges::txtcolstk_LostFocus)},
        {"Image2",          picture(Image2),   "Mouvements de stock",                     "Frame21",   cell(9, 0), {}, click(&XA_artges::Image2_Click)},
        {"Frame2",          Frame2,            "",                                        "Frame21",   cell(0, 2, 10, 1)},
        {"",                label(),           "Encours Commande Client",                 "Frame2",    cell(0, 0)},
        {"txtenc",          txtenc,            "",                                        "Frame2",    cell(0, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Quantité en Fabrication",                 "Frame2",    cell(1, 0)},
        {"txtfab",          txtfab,            "",                                        "Frame2",    cell(1, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Encours Commande Fournisseurs",           "Frame2",    cell(2, 0)},
        {"txtencf",         txtencf,           "",                                        "Frame2",    cell(2, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"",                label(),           "Quantité minimum à commander",            "Frame2",    cell(3, 0)},
        {"txtmini",         txtmini,           "",                                        "Frame2",    cell(3, 1), price},
        {"",                label(),           "Quantité maximum à commander",            "Frame2",    cell(4, 0)},
        {"txtmaxi",         txtmaxi,           "",                                        "Frame2",    cell(4, 1), price},
        {"cmdfab",          picture(cmdfab),   "Fiche",                                   "Frame2",    cell(5, 0), {}, click(&XA_artges::cmdfab_Click)},
        {"cmdfab1",         cmdfab1,           "&Fiche de fabrication",                   "Frame2",    cell(5, 1), {}, click(&XA_artges::cmdfab1_Click)},
        {"DBGrid4",         DBGrid4,           "",                                        "Frame21",   cell(10, 0, 1, 3), {.tip = QStringLiteral("Les Fournisseurs de cette référence"), .headings = kSupplierHeadings}, click(&XA_artges::DBGrid4_Click)},
        {"Image3",          picture(Image3),   "Nouveau fournisseur",                     "Frame21",   cell(11, 0), {}, click(&XA_artges::Image3_Click)},
        {"Frame5",          Frame5,            "",                                        "Frame21",   cell(12, 0, 1, 3)},
        {"Combo12",         Combo12,           "",                                        "Frame5",    cell(0, 0, 1, 2), {}, {lostFocus(&XA_artges::Combo12_LostFocus), click(&XA_artges::Combo12_Click)}},
        {"txtfouachfou",    txtfouachfou,      "",                                        "Frame5",    cell(1, 0)},
        {"txtfouachnom",    txtfouachnom,      "",                                        "Frame5",    cell(1, 1)},
        {"Label60",         label(),           "Référence chez le fournisseur",           "Frame5",    cell(2, 0)},
        {"txtfouachcode",   txtfouachcode,     "",                                        "Frame5",    cell(2, 1), {.length = 20}},
        {"Label61",         label(),           "Prix d'achat chez le fournisseur",        "Frame5",    cell(3, 0)},
        {"txtfouachpa",     txtfouachpa,       "",                                        "Frame5",    cell(3, 1), {.length = 20}},
        {"Label62",         label(),           "Prix d'achat au M2 ",                     "Frame5",    cell(4, 0)},
        {"txtfouachpm2",    txtfouachpm2,      "",                                        "Frame5",    cell(4, 1), {.length = 20}},
        {"cmdfouval",       cmdfouval,         "Valider",                                 "Frame5",    cell(5, 0), {}, click(&XA_artges::cmdfouval_Click)},
        {"cmdsupval",       cmdsupval,         "Supprimer",                               "Frame5",    cell(5, 1), {}, click(&XA_artges::cmdsupval_Click)},
        {"Frame7",          Frame7,            "Commentaires",                            "Frame4",    cell(3, 0)},
        {"txtmemo",         txtmemo,           "",                                        "Frame7",    down()},
        {"Frame16",         Frame16,           "Edition d'une fiche produit",             "Frame4",    cell(3, 1, 1, 2)},
        {"Label40",         label(),           "A :",                                     "Frame16",   cell(0, 0)},
        {"txtfax1",         txtfax1,           "",                                        "Frame16",   cell(0, 1), {.length = 50, .chars = 36}},
        {"Label41",         label(),           "Attention :",                             "Frame16",   cell(1, 0)},
        {"txtfax2",         txtfax2,           "",                                        "Frame16",   cell(1, 1), {.length = 50, .chars = 36}},
        {"Label42",         label(),           "Fax :",                                   "Frame16",   cell(2, 0)},
        {"txtfax3",         txtfax3,           "",                                        "Frame16",   cell(2, 1), {.length = 50, .chars = 36}},
        {"Label43",         label(),           "Page : ",                                 "Frame16",   cell(3, 0)},
        {"txtfax4",         txtfax4,           "",                                        "Frame16",   cell(3, 1), {.length = 50, .chars = 36}},
        {"Label44",         label(),           "(cette page inclus)",                     "Frame16",   cell(3, 2)},
        {"cmdvalfax",       cmdvalfax,         "Imprimer",                                "Frame16",   cell(0, 2), {}, click(&XA_artges::cmdvalfax_Click)},
        // The card's buttons keep their size under the frames, whichever are shown.
        {"Frame6",          Frame6,            "",                                        "Frame4",    cell(4, 0, 1, 3, Qt::AlignTop)},
        {"cmdAnnule",       cmdAnnule,         "A&nnuler",                                "Frame6",    across(), {}, click(&XA_artges::cmdAnnule_Click)},
        {"cmdValide",       cmdValide,         "&Valider",                                "Frame6",    across(), {}, click(&XA_artges::cmdValide_Click)},
        {"cmdimpfiche",     cmdimpfiche,       "Fiche &produit",                          "Frame6",    across(), {}, click(&XA_artges::cmdimpfiche_Click)},
        {"",                stretch(),         "",                                        "Frame6",    across()},
    };
    // clang-format on
    editionItems(items);
    // The product sheet's frame and button are hidden in the table rather than taken out of it:
    // Form_Load still calls Frame16, which must exist in every edition.
    if (!profile_.productSheet) {
        masters::articles::layout::hideItem(items, "Frame16");
        masters::articles::layout::hideItem(items, "cmdimpfiche");
    }
    // From here on the members point to real controls.
    build(this, std::span<const Item>(items.data(), items.size()));
    // The card's figures: prices of either sign (a deposit given back), stock
    // quantities never negative.
    for (int i = 1; i <= 20; ++i) data::declareNumberBox(txtta[size_t(i)], data::NumberKind::Amount);
    for (ui::TextBox* b : {txtdpre, txtprie}) data::declareNumberBox(b, data::NumberKind::Amount);
    // The alert stock and the minimum and maximum to order are the quantities typed on the card;
    // the stock counters beside them are read-only and need no declaration here.
    for (ui::TextBox* b : {txtmtk, txtmini, txtmaxi}) data::declareNumberBox(b, data::NumberKind::PositiveQuantity);
    // The card's look-up lists beside their code boxes show the start of
    // their rows; the list opens as wide as its rows.
    for (ui::ComboBox* c : {Combo4, Combo5, Combo6, Combo7, Combo8, Combo10}) c->setMinimumContentsLength(14);
    // The widths below go by column number and suit the twelve-column list only; a profile with
    // another number of columns keeps the grid's own widths. Column 2, the label, gets the most
    // room, and five short columns get 45 each.
    if (profile_.name == objectName() && profile_.listFields.size() == 12) {
        DBGrid1->setColumnWidth(2, 320);
        for (int c : {1, 6, 8, 9, 10}) DBGrid1->setColumnWidth(c, 45);
    }
    // The tariff is printed in landscape unless the user chooses otherwise.
    Option4[1]->setChecked(true);
    // Both arrays are used from 1, to match the numbers in the names. Index 0 is set to null so
    // that it holds no stray pointer; loops over them must start at 1.
    LabelTa[0] = nullptr;
    txtta[0] = nullptr;
}

// ------------------------------------------------------------------ helpers

QString XA_artges::edition() const { return gl_spe_cod; }
// The accounts are kept in a database of their own, opened as Db2; the sales-account lists are
// read from it.
QString XA_artges::accountingFile() const { return shell::dataFile(QStringLiteral("compta.mdb")); }
// Decides whether Form_Load opens the two manufacturing databases and shows Frame2, and whether
// the first list column sorts by its numeric parts.
bool XA_artges::manufacturing() const { return shell::edition().articles.manufacturing; }
// Decides whether a new article shows the billing unit in place of the export account.
bool XA_artges::billingUnitEdition() const { return shell::edition().articles.billingUnits; }

void XA_artges::reportError(const std::exception& e) { ui::reportError(e); }

// The list grid over a query: only the rows in view are read, the database sorts.
void XA_artges::openList(const SqlText& q) {
    // The model is created at the first query and kept; later calls only change its query. The
    // screen is its Qt parent and deletes it.
    if (!listModel_) {
        listModel_ = new ui::QueryModel(this);
        // A negative column number means that the list has no amount to format.
        if (profile_.amountColumn >= 0)
            listModel_->setFormat(profile_.amountColumn, [](const QVariant& pa) {
                // A purchase price that was never entered shows as an empty cell, which keeps it
                // apart from a price of 0.
                return pa.isNull() ? QString() : vb::Format(pa.toDouble(), QStringLiteral("Currency"));
            });
    }
    listModel_->setQuery(Db1, q.sql, q.params, profile_.listFields);
    DBGrid1->setModel(listModel_);
    // Puts the cursor on the first row so that the buttons have an article to act on. On an empty
    // list no row is chosen; the methods that read the current row test for this.
    if (DBGrid1->rowCount() > 0) DBGrid1->setRow(0);
}

// Runs the same query twice over, for the recordset and for the grid. After a query by key the
// list is therefore reduced to that one article, until cmdAnnule_Click or a new selection brings
// the others back.
void XA_artges::openArticle(const SqlText& q) {
    Rs1 = db::Recordset::open(Db1, q.sql, q.params);
    openList(q);
}

void XA_artges::showList() {
    // Reads the present query again, with its selection and order unchanged; before the first
    // query there is no model to refresh.
    if (listModel_) listModel_->refresh();
    if (DBGrid1->rowCount() > 0) DBGrid1->setRow(0);
}

// Gives the list exactly as it stands, with the order last chosen by a click on a heading. Before
// any query has been set, the selection is made from the profile's table instead.
ArticleSelection XA_artges::listSelection() const {
    if (!listModel_ || listModel_->sql().isEmpty()) return selectionOf(Db1, nullptr, profile_.table);
    return {Db1, listModel_->sql(), listModel_->params()};
}

// Copies the rows of Rs6 into DBGrid4. The caller has to open Rs6 on the right key beforehand;
// when it is null the grid is simply emptied.
void XA_artges::showSupplierPrices() {
    // an amount as the file holds it ("2,4"), a Null as an empty cell
    const auto amount = [](const data::Field<vb::Money>& f) { return f.isNull() ? QString() : f.value().toText(); };
    std::vector<QStringList> rows;
    if (Rs6) {
        for (int i = 0; i < Rs6->recordCount(); ++i) {
            // Positions count from 0, so the last row is recordCount() - 1.
            Rs6->setAbsolutePosition(i);
            const data::SupplierPriceRecord p = data::supplierPriceOf(*Rs6);
            rows.push_back({p.supplier.value(), p.supplierName.value(), p.supplierReference.value(), amount(p.price),
                            amount(p.pricePerM2)});
        }
        // Leaves the recordset on its first row, as it is after opening; an empty one is not
        // moved.
        if (Rs6->recordCount() > 0) Rs6->moveFirst();
    }
    DBGrid4->setRows(rows);
}

// ------------------------------------------------------------------- load

void XA_artges::Form_Load() {
    // A load that fails part-way is reported here, so that the screen still
    // opens as far as it was set up (also when another screen's handler
    // opened it), and prints nothing.
    try {
        // The suppliers and the supplier prices are read when the card needs
        // them (the supplier frame, one article's prices), not whole here.
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // Db2 has to be open before FillCardLists, whose account lists query it.
        Db2 = db::Database::open(accountingFile());
        rs5 = db::Recordset::open(Db2, QStringLiteral("select * from strplan"));
        // Both parameters are empty, so Rs6 is open from the start without belonging to any
        // article. Showing a card opens it again on that article's key.
        Rs6 = db::Recordset::open(Db1, supplierPricesOf(QString(), QString()).sql, {QString(), QString()});
        // These two databases are needed for manufacturing only; elsewhere they are not opened,
        // and their absence does not stop the load.
        if (manufacturing()) {
            Db10 = db::Database::open(shell::dataFile(QStringLiteral("fabrication.mdb")));
            Rs10 = db::Recordset::open(Db10, QStringLiteral("select * from strfabrication"));
            Db11 = db::Database::open(shell::dataFile(QStringLiteral("ordre.mdb")));
            Rs11 = db::Recordset::open(Db11, QStringLiteral("select * from strordrefab"));
            rs12 = db::Recordset::open(Db11, QStringLiteral("select * from strordrecde"));
        }

        // req_art holds the selection without an order, and req_sql adds the usual one. Keeping
        // them apart lets cmdAnnule_Click rebuild the list and a click on a heading put another
        // order behind the same selection.
        req_art = {QStringLiteral("Select * from ") + profile_.table, {}};
        req_sql = req_art + sortClause(edition());
        openList(req_sql);
        // The list reads its rows as they are shown: the table is read once
        // here, so that a file without it stops the opening.
        selectionHasRows({Db1, req_sql.sql, req_sql.params});
        // The same query as text, shared through a global; each change of the list's selection or
        // order renews it.
        gl_req_sql = req_sql.display();

        DBGrid1->setVisible(true);
        Frame1->setVisible(true);
        // The billing unit stays out of sight until cmdajout_Click shows it for the editions that
        // use it.
        Label20->setVisible(false);
        txtfac->setVisible(false);
        selref->setText(QString());
        selcol->setText(QString());

        // Filled before the mode is looked at further down, because the mode chooses a row of the
        // print kinds by its position.
        FillSelectionLists();
        FillPrintKindList();

        Frame1->setVisible(true);
        Frame3->setVisible(true);
        // The list comes first: the card, the supplier entry, the product sheet, the picture and
        // the price recalculation open only on request.
        for (QWidget* w : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5),
                           static_cast<QWidget*>(Frame16), static_cast<QWidget*>(Frame15), static_cast<QWidget*>(Frame18)})
            w->setVisible(false);

        // The card's lists are filled once here; showing an article then only has to put each list
        // on the right row.
        FillCardLists();

        // Frame2 was hidden with the others just above, so this has to come after that loop.
        if (manufacturing()) Frame2->setVisible(true);
        // The edition's own step runs last, when the databases are open and the lists are filled.
        editionLoaded();

        // The rows count from 0: mode "I" takes List(2), "3 - Inventaire", and mode "R" takes
        // List(3), "4 - Réapprovisionnement". Any other mode leaves "1 - Liste".
        if (gl_mode == QLatin1String("I")) Combo9->setText(Combo9->List(2));
        else if (gl_mode == QLatin1String("R")) Combo9->setText(Combo9->List(3));
    } catch (const std::exception& e) {
        // The profile decides what a failed load does: either a message and the screen closes, or
        // the error is reported and the screen stays as far as it got. Both ways return before the
        // printing below.
        if (profile_.failedOpeningCloses) {
            ui::MsgBox(QStringLiteral("Le fichier des articles ne peut pas s'ouvrir : ") + QString::fromUtf8(e.what()),
                       ui::vbOKOnly + ui::vbExclamation);
            Frame4->setVisible(false);   // no card to save
            ui::forms::unload(this);
            return;
        }
        reportError(e);
        return;
    }
    // The inventory and restock items print at once (errors are the driver's).
    if (!gl_mode.isEmpty()) CmdImp_Click();
}

void XA_artges::Form_Unload(bool& cancel) {
    // Lets go of the recordsets held by the screen. cancel is not touched, so nothing here holds
    // the closing back.
    Rs1.reset();
    rs4.reset();
    rs5.reset();
    Rs6.reset();
    Rs10.reset();
    Rs11.reset();
    rs12.reset();
}

// ------------------------------------------------------------ list buttons

void XA_artges::showCardView() {
    // Swaps the list view for the card. cmdAnnule_Click does the reverse; a frame added to one of
    // them belongs in the other as well.
    DBGrid1->setVisible(false);
    Frame1->setVisible(false);
    Frame3->setVisible(false);
    Frame4->setVisible(true);
}

// The parts of the card that depend on the article. They are hidden together before a card is laid
// out, then shown as needed. An edition with frames of its own extends this list by overriding the
// method; a frame left out would keep the state of the article before.
std::vector<QWidget*> XA_artges::cardAreas() const {
    return {Frame7, Frame9, Frame10, Frame13, Frame14, Frame15, Frame21, Imgart};
}

// Fills the lists of the selection frame. It is virtual, so an edition with other criteria can
// fill its own; Form_Load calls it once Db1 is open.
void XA_artges::FillSelectionLists() {
    FillFamilySelection();
    FillSubFamilySelection();
    FillArticleTypeList();
}

// Fills the lists beside the card's code boxes. The two account lists read Db2, the others Db1, so
// both must be open.
void XA_artges::FillCardLists() {
    FillFamilyCombo();
    FillSubFamilyCombo();
    FillVatCombo();
    FillSalesAccountFrance();
    FillSalesAccountExport();
    FillDiscountCombo();
}

// Opens an empty card. Only the key can be filled in at first: all areas are hidden, and leaving
// the colour box opens those that suit the article.
void XA_artges::cmdajout_Click() {
    showCardView();
    for (QWidget* w : cardAreas()) w->setVisible(false);
    txtref->setEnabled(true);
    txtcol->setEnabled(true);
    // Set before ClearArticle, which may look at it: the multi-depot card empties its key boxes
    // only when an article is being added.
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    // In these editions the billing unit takes the place of the export account on the card.
    if (billingUnitEdition()) {
        Label20->setVisible(true);
        txtfac->setVisible(true);
        Combo6->setVisible(false);
        Label14->setVisible(false);
    }
    ClearArticle();
    // Remembered after the clearing, so that the empty card with its default values is the
    // starting point, not what was shown before.
    rememberCard();
    txtref->setFocus();
}

// The key of the list's current row into the card's key boxes, then that
// article alone into Rs1. False when it is no longer in the file.
bool XA_artges::openByKeyFromList() {
    // Without a current row the key is empty, the query finds nothing and the user gets the
    // message below. The article is read again from the file because another user may have deleted
    // it since the list was read.
    const int row = DBGrid1->Row();
    txtref->setText(row >= 0 ? DBGrid1->cell(row, 0) : QString());
    txtcol->setText(row >= 0 ? DBGrid1->cell(row, 1) : QString());
    req_sql = articleByKey(txtref->Text(), txtcol->Text(), profile_.table);
    openArticle(req_sql);
    // The list has been reduced to the key by now, even when the article is missing.
    if (Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
        return false;
    }
    Rs1->moveFirst();
    return true;
}

void XA_artges::cmdmodifier_Click() {
    // When the article is gone the screen stays on the list and the two flags keep their values.
    if (!openByKeyFromList()) return;
    showCardView();
    // The flags are set before ShowArticle, which reads gl_modif to lock the key boxes in the
    // multi-depot screen.
    gl_ajout = vbFalse;
    gl_modif = vbTrue;
    ShowArticle();
    // Remembered once the card is filled, so that the stored values are the starting point.
    rememberCard();
}

// A double click on a row does the same as the "Modifier" button.
void XA_artges::DBGrid1_DblClick() { cmdmodifier_Click(); }

// Shows the chosen article as it is, then takes away what belongs to it alone: the key, the stock
// figures, the purchase prices and the suppliers. What is left on the card becomes a new article
// under the key the user types.
void XA_artges::cmddouble_Click() {
    if (!openByKeyFromList()) return;
    showCardView();
    ShowArticle();
    // The boxes are opened again here because ShowArticle may have locked them.
    txtref->setEnabled(true);
    txtcol->setEnabled(true);
    txtref->setText(QString());
    txtcol->setText(QString());
    // The copy has no stock movements or purchases of its own yet, so the counters and both
    // purchase prices go back to zero.
    for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk, txtqtestk}) b->setText(QStringLiteral("0"));
    txtqtestk->setText(qtyText(0));
    // Opened on an empty key, so the supplier grid no longer shows the rows of the article copied.
    Rs6 = db::Recordset::open(Db1, QStringLiteral("select * from strfouach where fouach_ref = ? and fouach_col = ? order by fouach_fou"),
                              {QString(), QString()});
    showSupplierPrices();
    // From here the card is an addition: saving it must create an article and not change the one
    // it was copied from.
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    rememberCard();
    txtref->setFocus();
}

bool XA_artges::askDeleteListRow() {
    // Puts the key of the current row in the card's boxes, where cmdsupprime_Click reads it, and
    // asks for confirmation. The boxes keep this key even when the answer is no.
    const int row = DBGrid1->Row();
    txtref->setText(row >= 0 ? DBGrid1->cell(row, 0) : QString());
    txtcol->setText(row >= 0 ? DBGrid1->cell(row, 1) : QString());
    return ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer la référence ") + txtref->Text() + ' ' +
                          txtcol->Text() + QStringLiteral(" ? "),
                      ui::vbYesNo + ui::vbQuestion) != ui::vbNo;
}

void XA_artges::cmdsupprime_Click() {
    // A refusal leaves here, with the file and the list unchanged.
    if (!askDeleteListRow()) return;
    const QString ref = txtref->Text();
    const QString col = txtcol->Text();
    // The article is looked up again by its key, so the row deleted is the one named in the
    // question, and one already gone is reported instead.
    req_sql = articleByKey(ref, col, profile_.table);
    openArticle(req_sql);
    if (Rs1->recordCount() > 0) {
        // deleteCurrent works on the current row, so the recordset is first put on the row found.
        Rs1->moveFirst();
        Rs1->deleteCurrent();
        ui::MsgBox(QStringLiteral("Cette référence ") + ref + ' ' + col + QStringLiteral(" a été supprimée"));
    } else {
        ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
    }
    // Needed in both cases: openArticle reduced the list to the one key, and this brings back the
    // rows of the present selection.
    BuildArticleSelection();
}

void XA_artges::cmdAnnule_Click() {
    // The card is left even when the list cannot be read again.
    try {
        // Built again from req_art, because opening the card left req_sql on the query for a
        // single article. The user finds the same selection, in the usual order.
        req_sql = req_art + sortClause(edition());
        openList(req_sql);
    } catch (const std::exception& e) {
        reportError(e);
    }
    // These lines undo showCardView and close the picture. They stand after the catch, so an error
    // in the query does not keep the user on the card.
    DBGrid1->setVisible(true);
    Frame1->setVisible(true);
    Frame3->setVisible(true);
    Frame4->setVisible(false);
    Frame15->setVisible(false);
    // With both flags off no card is being added or changed.
    gl_ajout = vbFalse;
    gl_modif = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

void XA_artges::cmdquitte_Click() { ui::forms::unload(this); }

// Each click opens or closes the picture. isHidden() looks at the frame's own state; isVisible()
// would also be false when only a container around it is hidden.
void XA_artges::Image1_Click() { Frame15->setVisible(Frame15->isHidden()); }

void XA_artges::Image2_Click() {
    // The key is handed to the stock movement screen through globals, so they have to be set
    // before that screen is opened.
    gl_ref_art = txtref->Text();
    gl_col_art = txtcol->Text();
    // The inventory date of the card's own article as stored (Rs1 may hold
    // another article looked up meanwhile); a card not yet saved has no row:
    // the list then starts at no date.
    gl_inv_art.clear();
    // An article that cannot be read stops here with its error, and the movement screen is not
    // opened on a wrong date.
    try {
        if (const std::optional<data::ArticleRecord> own = storedArticle(gl_ref_art, gl_col_art))
            gl_inv_art = own->inventoryDate.value();
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    shell::openScreen(QStringLiteral("XA_stkedt"));
}

// ---------------------------------------------------------------- selection

void XA_artges::BuildArticleSelection() {
    // Takes the criteria as they stand in the frame at this moment, so every handler below can
    // call this method without passing anything.
    Selection s{selref->Text(), selcol->Text(), selstk->Text(), Combo1->Text(), Combo2->Text(), Combo3->Text()};
    // Stored without an order: showSelection and the heading clicks each add their own.
    req_art = buildSelection(s, profile_.table);
    showSelection();
}

void XA_artges::showSelection() {
    // Both the list and the shared text of the query get the usual order, so they describe the
    // same rows in the same sequence.
    req_sql = req_art + sortClause(edition());
    gl_req_sql = req_sql.display();
    openList(req_sql);
}

// The list follows the typing: each change of the text runs a new query.
void XA_artges::selref_Change() { BuildArticleSelection(); }
void XA_artges::selcol_Change() { BuildArticleSelection(); }
void XA_artges::selstk_Change() { BuildArticleSelection(); }
void XA_artges::Combo1_LostFocus() { BuildArticleSelection(); }
// Choosing a row acts at once, through the same code as leaving the list, so both give the same
// selection. The other two lists work alike.
void XA_artges::Combo1_Click() { Combo1_LostFocus(); }
void XA_artges::Combo2_LostFocus() { BuildArticleSelection(); }
void XA_artges::Combo2_Click() { Combo2_LostFocus(); }
void XA_artges::Combo3_LostFocus() { BuildArticleSelection(); }
void XA_artges::Combo3_Click() { Combo3_LostFocus(); }

void XA_artges::DBGrid1_HeadClick(int col) {
    // A column without a field, or a number outside the list, gives an empty text and the click
    // does nothing. The name comes from the profile, since an Order By cannot take a column as a
    // bound parameter.
    const QString field = profile_.listFields.value(col);
    if (field.isEmpty()) return;
    // The reference is sorted by its parts, the last three as numbers: as text "10" would come
    // before "9", with val() it comes after.
    if (manufacturing() && col == 0) req_loc = req_art + QStringLiteral(" Order By tri1,val(tri2),val(tri3),val(tri4)");
    else req_loc = req_art + QStringLiteral(" Order By ") + field;
    // The order chosen is kept in req_loc and not in req_art or req_sql, so the next selection
    // goes back to the usual order.
    gl_req_sql = req_loc.display();
    openList(req_loc);
}

// ------------------------------------------------------------ look-up lists

void XA_artges::fillLookup(ui::ComboBox* combo, const QString& first, db::Recordset& rs,
                           const std::function<QString(db::Recordset&)>& row) {
    // Common filling of the look-up lists: an optional first row, a prompt or an "all" row, then
    // one row for each record, worded by the function the caller gives. The list ends on its first
    // row. The recordset is left past its last row.
    combo->Clear();
    if (!first.isEmpty()) combo->AddItem(first);
    // moveFirst is kept for a recordset that has rows; an empty table leaves the first row alone
    // in the list.
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) combo->AddItem(row(rs));
    }
    // With no prompt and no records the text is emptied too, so nothing from an earlier filling
    // remains.
    combo->setText(combo->ListCount() > 0 ? combo->List(0) : QString());
}

// The form "code- label", with no space before the dash, is relied on elsewhere: a list is put on
// a code by comparing what stands before the first dash. A space added there would make "12" and
// "12 " differ.
QString XA_artges::codeRow(db::Recordset& r, const char* code, const char* label) {
    return r.text(QString::fromLatin1(code)) + QStringLiteral("- ") + r.text(QString::fromLatin1(label));
}

namespace {
// These small functions give each table its code and label columns, so the selection list and the
// card list made from the same table word their rows alike.
QString family(db::Recordset& r) { return XA_artges::codeRow(r, "num_fam", "nom_fam"); }
QString subFamily(db::Recordset& r) { return XA_artges::codeRow(r, "num_sfam", "nom_sfam"); }
QString account(db::Recordset& r) { return XA_artges::codeRow(r, "cpt_aff", "cpt_lib"); }
// Keeps the accounts whose number starts with 7, in order of number: 707000 is in, 607000 is not.
// The France and export lists both use it.
const QString kSalesAccounts = QStringLiteral("select * from strplan where substr(cpt_aff, 1, 1) = '7' Order by cpt_aff");
} // namespace

void XA_artges::FillFamilySelection() {
    // rs4 is shared by the fillings of this group, each of which replaces it; nothing should count
    // on its content afterwards.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparafm"));
    // The first row stands for no restriction on the family. The card's list reads the same table
    // but starts with a prompt instead.
    fillLookup(Combo1, QStringLiteral("999 - Toutes les familles "), *rs4, family);
}

void XA_artges::FillSubFamilySelection() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparasf"));
    fillLookup(Combo2, QStringLiteral("999 - Toutes les sous_famille "), *rs4, subFamily);
}

void XA_artges::FillArticleTypeList() {
    // Fixed rows, not read from a table. The first one is chosen, so a new screen starts on both
    // kinds of references.
    Combo3->Clear();
    Combo3->AddItem(QStringLiteral("1 - Références Stockage/Facturation"));
    Combo3->AddItem(QStringLiteral("2 - Références de Stockage"));
    Combo3->setText(Combo3->List(0));
}

void XA_artges::FillPrintKindList() {
    // The order of these rows matters: Form_Load picks the inventory and the restocking by
    // position, so a row put in before them would shift its choice.
    Combo9->Clear();
    Combo9->AddItem(QStringLiteral("1 - Liste"));
    Combo9->AddItem(QStringLiteral("2 - Tarif"));
    Combo9->AddItem(QStringLiteral("3 - Inventaire"));
    Combo9->AddItem(QStringLiteral("4 - Réapprovisionnement"));
    Combo9->setText(Combo9->List(0));
}

void XA_artges::FillVatCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparfac"));
    // The row shows the VAT code and then its rate. The code comes first, as in codeRow, so the
    // list can be found from the code in Txttva.
    fillLookup(Combo4, QStringLiteral("Choisir la TVA"), *rs4, [](db::Recordset& r) {
        return r.text("par1_cde") + QStringLiteral("- ") + vb::Str(r.value("par1_tx"));
    });
}

void XA_artges::FillSalesAccountFrance() {
    // rs5 replaces the whole chart of accounts opened by Form_Load with the sales accounts only,
    // read from Db2.
    rs5 = db::Recordset::open(Db2, kSalesAccounts);
    fillLookup(Combo5, QStringLiteral("Choisir Compte vente France"), *rs5, account);
}

void XA_artges::FillSalesAccountExport() {
    // The same accounts as for France, under another prompt; the article keeps the two choices in
    // separate fields.
    rs5 = db::Recordset::open(Db2, kSalesAccounts);
    fillLookup(Combo6, QStringLiteral("Choisir Compte vente Export"), *rs5, account);
}

void XA_artges::FillFamilyCombo() {
    // Read again for the card, because the list here starts with a prompt that is not a family and
    // must not be taken for a code.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparafm"));
    fillLookup(Combo7, QStringLiteral("Choisir la Famille"), *rs4, family);
}

void XA_artges::FillSubFamilyCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparasf"));
    fillLookup(Combo8, QStringLiteral("Choisir la Sous-Famille"), *rs4, subFamily);
}

void XA_artges::FillDiscountCombo() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparrem"));
    // The row has several dashes, but the code is cut at the first, so the label, the customer and
    // the rate can follow freely. The rate is written with two decimals, so 5 and 12.5 keep the
    // same form.
    fillLookup(Combo10, QStringLiteral("Choisir Une Remise"), *rs4, [](db::Recordset& r) {
        return r.text("rem_art") + QStringLiteral("- ") + r.text("rem_lib") + QStringLiteral("- client : ") +
               r.text("rem_clt") + QStringLiteral(" = ") + vb::Format(r.number("rem_rem"), QStringLiteral("#0.00")) +
               QStringLiteral(" %");
    });
}

void XA_artges::FillSupplierCombo() {
    // the supplier file read while the list is filled, not held beside it
    const db::RecordsetPtr suppliers = db::Recordset::open(Db1, QStringLiteral("select * from strfournis"));
    fillLookup(Combo12, QStringLiteral("Choisir un fournisseur "), *suppliers, [](db::Recordset& r) {
        const data::SupplierRecord s = data::supplierOf(r);
        return s.code.value() + QStringLiteral("- ") + s.name.value();
    });
}

#include "moc_XA_artges.cpp"
