// Beverage article screen: the window table, the load, the look-up lists,
// the list selection and the deletion mark of an article.
#include "masters/articles/GV_artges.h"
#include "data/numberboxes.h"

#include "data/writesession.h"
#include "platform/os/os.h"
#include "masters/articles/art_layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::articles;
namespace bev = masters::articles::beverage;

namespace {

// Built in a free function because the result is passed to the XA_artges constructor, which runs
// before beverage_ or other members of GV_artges exist. The table name, the profile name and the
// product sheet option come from the beverage profile; the rest is fixed for this screen.
ArticleScreenProfile beverageScreenProfile(const bev::BeverageProfile& b) {
    ArticleScreenProfile p;
    p.name = b.name;
    p.table = b.table;
    p.caption = QStringLiteral("Zarezoz des articles");
    // Headings and listFields are paired by position, 24 of each. Entry 0 "Référence" is ref_art,
    // entry 7 "Prix Vente" is ta1_eur, entry 23 "Suc" is art_suc. The blank headings stand over
    // col_art, tri2, tri3 and tri4. A column added or moved here must be added or moved in
    // listFields too, and in the column widths at the end of setUpEditionControls.
    p.listHeadings = {QStringLiteral("Référence"),  QString(),                    QStringLiteral("libellé"),
                      QStringLiteral("TVA"),        QStringLiteral("Famille"),    QStringLiteral("S/Famille"),
                      QStringLiteral("S/S/Famille"), QStringLiteral("Prix Vente"), QStringLiteral("TRI1"),
                      QString(),                    QString(),                    QString(),
                      QStringLiteral("Dernier P.A."), QStringLiteral("PA MP"),    QStringLiteral("auto"),
                      QStringLiteral("Prix Rétro"), QStringLiteral("auto"),       QStringLiteral("Retro cave"),
                      QStringLiteral("Inventaire"), QStringLiteral("Type A/B"),   QStringLiteral("Droit"),
                      QStringLiteral("Vin"),        QStringLiteral("D4"),         QStringLiteral("Suc")};
    // The first "auto" column is the recalculation flag of P.Vente 10.
    p.listFields = {QStringLiteral("ref_art"),  QStringLiteral("col_art"),   QStringLiteral("lib_art"),
                    QStringLiteral("tva_art"),  QStringLiteral("fam_art"),   QStringLiteral("sfam_art"),
                    QStringLiteral("ssfam_art"), QStringLiteral("ta1_eur"),  QStringLiteral("tri1"),
                    QStringLiteral("tri2"),     QStringLiteral("tri3"),      QStringLiteral("tri4"),
                    QStringLiteral("dpr_eur"),  QStringLiteral("pri_eur"),   QStringLiteral("ta18_art"),
                    QStringLiteral("ta10_eur"), QStringLiteral("ta19_art"),  QStringLiteral("ta11_eur"),
                    QStringLiteral("ta17_art"), QStringLiteral("uni_art"),   QStringLiteral("drt_art"),
                    QStringLiteral("typ_vin"),  QStringLiteral("d4_art"),    QStringLiteral("art_suc")};
    p.labelRequired = false;
    p.tariffCoefficientAndTotals = true;
    p.restockReport = true;
    p.printsKeepScreen = true;
    p.valuation.stockFlagField = QStringLiteral("stk_ges");   // "Article tenu en stock ?"
    p.valuation.beverageFile = true;
    p.failedOpeningCloses = true;
    p.productSheet = b.pictureAndSheet;
    p.supplierRequired = true;
    p.supplierDeleteAsks = true;
    return p;
}

using ui::layout::Item;
using namespace masters::articles::layout;

} // namespace

// The default screen works on the article file profile; another beverage file uses the constructor
// below with a profile of its own.
GV_artges::GV_artges() : GV_artges(bev::articleFileProfile()) {}

// The base is constructed first, from the parameter and not from beverage_, which does not exist
// yet at that point. beverage_ is then set before the body runs, since the layout and the control
// set-up of this class read it.
GV_artges::GV_artges(const bev::BeverageProfile& beverage)
    : XA_artges(beverageScreenProfile(beverage)), beverage_(beverage) {
    cardPriceColumns_ = 10;
    pictureBox_ = QSize(240, 80);   // under the stock block
    // Last, once the members above hold their values. It has to be called from this constructor
    // and not from the base's: while a base constructor runs, a virtual call does not reach the
    // overrides of the derived class.
    setUp();
}

// A plain concatenation, so chemin_cpta must end with a separator. Form_Load sees to that, and the
// path is meaningful once it has run.
QString GV_artges::accountingFile() const { return chemin_cpta + QStringLiteral("compta.mdb"); }

// Edits the base's item list in place (renames, hides, recaptions, moves), then appends this
// screen's own items. Items refer to their container by name in `in`, so names must be settled
// before anything is placed by them.
void GV_artges::editionItems(std::vector<Item>& items) {
    using namespace ui::layout;
    // The base's frames that this screen names otherwise.
    rename(items, "Frame2", "FrameFab");
    // The renames free the names "Frame2" and "Frame15", which the table below uses again for
    // "Sucré" and "Droits Payés". Without them a name would stand for two frames, and an item
    // placed in it could land in the wrong one.
    rename(items, "Frame15", "FramePhoto");
    // Hidden under its new name, so this has to follow the rename of "Frame2".
    hideItem(items, "FrameFab");
    hideItem(items, "cmdexcel");
    hideItem(items, "Label20");
    hideItem(items, "txtfac");
    // Tariff boxes 18 to 20 have no place on this card: box and label go together. The QByteArray
    // that holds the built name lives until the end of the statement, so its pointer must not be
    // kept beyond the call.
    for (int i = 18; i <= 20; ++i) {
        hideItem(items, QByteArray("LabelTa" + QByteArray::number(i)).constData());
        hideItem(items, QByteArray("txtta" + QByteArray::number(i)).constData());
    }
    recaption(items, "Label10", QStringLiteral("Sélectionner la sous-sous-famille (calcul rétrocession)"));
    recaption(items, "Label5", QStringLiteral("Code Famille"));
    recaption(items, "Label6", QStringLiteral("Code Sous-Famille"));
    recaption(items, "LabelTa9", QStringLiteral("% Rétrocession"));
    recaption(items, "LabelTa10", QStringLiteral("Rétrocession (P.Vente 10)"));
    static const char* const kNumbers[] = {"Contenance Unitaire", "Quantité / Caisse", "Volume Alcool Pur",
                                           "Nombre Dégré au Litre", "Contenance de l'unité de vente en litre",
                                           "Valeur de Consigne", "Valeur d'Inventaire"};
    // Label i takes caption i - 11: LabelTa11 gets "Contenance Unitaire" (0) and LabelTa17 "Valeur
    // d'Inventaire" (6). The order must agree with figureKinds in setUpEditionControls, which
    // gives the boxes of the same numbers their kind.
    for (int i = 11; i <= 17; ++i)
        recaption(items, QByteArray("LabelTa" + QByteArray::number(i)).constData(), QString::fromUtf8(kNumbers[i - 11]));
    recaption(items, "Check1_9", QStringLiteral("Rétrocession"));
    recaption(items, "Check1_10", QStringLiteral("Rétrocession cave"));
    recaption(items, "Label67", QStringLiteral("ATTENTION - Les tarifs spéciaux seront mis à jour avec les mêmes valeurs"));
    place(items, "Label67", cell(4, 0, 1, 5));
    // The card: codes and beverage options on the left, prices in the
    // middle, the stock block on the right.
    place(items, "Frame9", cell(1, 0));
    place(items, "Frame10", cell(2, 0, 2, 1, Qt::AlignTop));
    // The stocked choice under the prices (built after them).
    std::vector<Item> stocked;
    // Takes Frame13 and the items directly inside it out of the list, keeping their order; they
    // are put back at the very end. erase already returns the next item, hence the step forward in
    // the other branch alone. An item in a panel nested inside Frame13 would not be caught by this
    // test.
    for (auto it = items.begin(); it != items.end();) {
        if (qstrcmp(it->name, "Frame13") == 0 || qstrcmp(it->in, "Frame13") == 0) {
            stocked.push_back(*it);
            // The copy is made before this line, as erase makes the old iterator invalid.
            it = items.erase(it);
        } else {
            ++it;
        }
    }
    for (Item& it : stocked)
        if (qstrcmp(it.name, "Frame13") == 0) {
            // Only the frame itself gets a new container. Its contents still name "Frame13" and so
            // move with it. Row 13 of Frame14 is left free for it, between the "Recalcul
            // Automatique" frames (row 12) and lblmarge (row 14).
            it.in = "Frame14";
            it.place = cell(13, 0, 1, 2, Qt::AlignTop);
        }
    // The prices with the product sheet's fax details under them; the stock
    // block with the article's picture under it.
    stackInPanel(items, "priceColumn", "Frame4", cell(1, 1, 3, 1, Qt::AlignTop), {"Frame14", "Frame16"});
    // The stock column runs over rows 1 to 4, one row further than the price column (rows 1 to 3),
    // as it has the third column of the card to itself.
    stackInPanel(items, "stockColumn", "Frame4", cell(1, 2, 4, 1, Qt::AlignTop), {"Frame21", "FramePhoto"});
    // Row 4 across columns 0 and 1, under the codes and the prices. It must not reach column 2,
    // where the stock column still occupies row 4.
    place(items, "Frame7", cell(4, 0, 1, 2));
    // The picture name over two columns: the price column stays narrow.
    place(items, "txtimg", cell(11, 1, 1, 2));
    // Moved to column 3 because txtimg now covers columns 1 and 2 of the same row; further left
    // the two would overlap.
    place(items, "Image1", cell(11, 3));
    const ui::layout::Options price = {.minWidth = 70, .maxWidth = 90};
    // Shared by Txtuni, txttax, txtstat1 and txtstat2: hidden one-character boxes placed in the
    // same frames as the option buttons for the same choice. txtcsg is hidden too but takes three
    // characters, so it has options of its own.
    const ui::layout::Options code1 = {.length = 1, .hidden = true};
    // The headings of DBGrid8 by position, seven in all; the fourth is left blank on purpose of
    // the column order, so an entry must not be dropped.
    const QStringList kSpecialHeadings = {QStringLiteral("Client"),        QStringLiteral("Maj Auto"),
                                          QStringLiteral("Article"),       QString(),
                                          QStringLiteral("Tarif Spécial"), QStringLiteral("Nom du Client"),
                                          QStringLiteral("Désignatiion Article")};
    // clang-format off
    const std::vector<Item> own = {
        // name           member         caption                                   in          place
        // ------------------------------------------------------------ list
        {"cmdcalretro",   cmdcalretro,   "Recalcul Valeur de Rétrocession",        "Frame3",   across(), {}, click(&GV_artges::cmdcalretro_Click)},
        {"Label4",        Label4,        "Désignation article",                    "Frame1",   cell(4, 0)},
        {"sellib",        sellib,        "",                                       "Frame1",   cell(4, 1, 1, 2), {.length = 30}, change(&GV_artges::sellib_Change)},
        {"Label17",       Label17,       "Sélectionner le code droit / type de vins", "Frame1", cell(4, 3)},
        {"Combo17",       Combo17,       "",                                       "Frame1",   cell(4, 4), {}, lostFocus(&GV_artges::Combo17_LostFocus)},
        {"Frame27",       Frame27,       "Type",                                   "Frame1",   cell(5, 0, 1, 2)},
        {"Option12_0",    Option12[0],   "A",                                      "Frame27",  across(), {}, click(&GV_artges::Option12_Click)},
        {"Option12_1",    Option12[1],   "B",                                      "Frame27",  across(), {}, click(&GV_artges::Option12_Click)},
        {"Option12_2",    Option12[2],   "Tous",                                   "Frame27",  across(), {}, click(&GV_artges::Option12_Click)},
        {"selDeleted",    panel(),       "",                                       "Frame1",   cell(5, 2, 1, 2)},
        {"Option13_0",    Option13[0],   "Article non supprimés",                  "selDeleted", across(), {}, click(&GV_artges::Option13_Click)},
        {"Option13_1",    Option13[1],   "Tous les articles",                      "selDeleted", across(), {}, click(&GV_artges::Option13_Click)},
        {"selUnit",       rowGroup(),    "",                                       "Frame1",   cell(5, 4)},
        {"",              label(),       "Contenance Unitaire :",                  "selUnit",  across()},
        {"selqteuni",     selqteuni,     "",                                       "selUnit",  across(), {.length = 10}, lostFocus(&GV_artges::selqteuni_LostFocus)},
        {"",              label(),       "Toutes = 0",                             "selUnit",  across()},
        // ------------------------------------------------------------ coefficient operator
        {"Combo13",       Combo13,       "",                                       "Frame18",  cell(1, 1)},
        // ------------------------------------------------------------ card key
        {"",              label(),       "Référence Fournisseur",                  "cardKey",  across()},
        {"Txtfrn",        Txtfrn,        "",                                       "cardKey",  across(), {.length = beverage_.supplierReferenceLength}},
        {"Image7",        picture(Image7), "Comptes",                              "Frame9",   cell(3, 0), {}, click(&GV_artges::Image7_Click)},
        // ------------------------------------------------------------ codes
        {"Label54",       label(),       "Code Sous-Sous-Famille",                 "Frame10",  cell(3, 0)},
        {"Combo11",       Combo11,       "",                                       "Frame10",  cell(3, 1), {}, {lostFocus(&GV_artges::Combo11_LostFocus), click(&GV_artges::Combo11_Click)}},
        {"txtssfam",      txtssfam,      "",                                       "Frame10",  cell(3, 2), {.length = 3}, lostFocus(&GV_artges::txtssfam_LostFocus)},
        {"Combo16",       Combo16,       "",                                       "Frame10",  cell(4, 1)},
        {"Label31",       label(),       "DRM - ETAT 161",                         "Frame10",  cell(5, 0)},
        {"Frame1d",       panel(),       "",                                       "Frame10",  cell(6, 0, 1, 3)},
        {"txtdrt",        txtdrt,        "",                                       "Frame1d",  cell(1, 2), {.length = 1, .chars = 2}},
        {"flags",         rowGroup(),    "",                                       "Frame10",  cell(7, 0, 1, 3)},
        {"Frame12",       Frame12,       "Type",                                   "flags",    across()},
        {"Option2_0",     Option2[0],    "A",                                      "Frame12",  across(), {}, click(&GV_artges::OptionCode_Click, 1)},
        {"Option2_1",     Option2[1],    "B",                                      "Frame12",  across(), {}, click(&GV_artges::OptionCode_Click, 1)},
        {"Txtuni",        Txtuni,        "",                                       "Frame12",  across(), code1},
        {"Frame17",       Frame17,       "Consigné",                               "flags",    across()},
        {"Option7_0",     Option7[0],    "Oui",                                    "Frame17",  across(), {}, click(&GV_artges::OptionCode_Click, 4)},
        {"Option7_1",     Option7[1],    "Non",                                    "Frame17",  across(), {}, click(&GV_artges::OptionCode_Click, 4)},
        {"txtcsg",        txtcsg,        "",                                       "Frame17",  across(), {.length = 3, .hidden = true}},
        {"Frame19",       Frame19,       "Cotisation",                             "flags",    across()},
        {"Option8_0",     Option8[0],    "Oui",                                    "Frame19",  across(), {}, click(&GV_artges::OptionCode_Click, 5)},
        {"Option8_1",     Option8[1],    "Non",                                    "Frame19",  across(), {}, click(&GV_artges::OptionCode_Click, 5)},
        {"txttax",        txttax,        "",                                       "Frame19",  across(), code1},
        {"flags2",        rowGroup(),    "",                                       "Frame10",  cell(8, 0, 1, 3)},
        {"Frame2",        Frame2,        "Sucré",                                  "flags2",   across()},
        {"Option14_0",    Option14[0],   "Oui",                                    "Frame2",   across(), {}, click(&GV_artges::OptionCode_Click, 6)},
        {"Option14_1",    Option14[1],   "Non",                                    "Frame2",   across(), {}, click(&GV_artges::OptionCode_Click, 6)},
        {"Frame15",       Frame15,       "Droits Payés",                           "flags2",   across()},
        {"Option16_0",    Option16[0],   "sur les Ventes",                         "Frame15",  across()},
        {"Option16_1",    Option16[1],   "sur les Achats",                         "Frame15",  across()},
        {"Frame11",       Frame11,       "Code Statistiques",                      "Frame10",  cell(9, 0, 1, 3)},
        {"",              label(),       "Récap Stat :",                           "Frame11",  cell(0, 0)},
        {"stat1",         panel(),       "",                                       "Frame11",  cell(1, 0)},
        {"Option5_0",     Option5[0],    "Pas de récap ",                          "stat1",    cell(0, 0), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_1",     Option5[1],    "Anisé/Wisky/suze",                       "stat1",    cell(1, 0), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_2",     Option5[2],    "Crème/Porto ",                           "stat1",    cell(2, 0), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_3",     Option5[3],    "Martini/Get/M.Pastille",                 "stat1",    cell(3, 0), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_4",     Option5[4],    "Sirops",                                 "stat1",    cell(0, 1), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_5",     Option5[5],    "Autres",                                 "stat1",    cell(1, 1), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_6",     Option5[6],    "Boomerang",                              "stat1",    cell(2, 1), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"Option5_7",     Option5[7],    "Smirnoff Ice",                           "stat1",    cell(3, 1), {}, click(&GV_artges::OptionCode_Click, 2)},
        {"txtstat1",      txtstat1,      "",                                       "Frame11",  loose(), code1},
        {"",              label(),       "Contenance :",                           "Frame11",  cell(0, 1)},
        {"stat2",         panel(),       "",                                       "Frame11",  cell(1, 1)},
        {"Option6_0",     Option6[0],    "Pas Considéré",                          "stat2",    cell(0, 0), {}, click(&GV_artges::OptionCode_Click, 3)},
        {"Option6_1",     Option6[1],    "Bouteille",                              "stat2",    cell(1, 0), {}, click(&GV_artges::OptionCode_Click, 3)},
        {"Option6_2",     Option6[2],    "Magnum",                                 "stat2",    cell(2, 0), {}, click(&GV_artges::OptionCode_Click, 3)},
        {"Option6_3",     Option6[3],    "Gallon",                                 "stat2",    cell(0, 1), {}, click(&GV_artges::OptionCode_Click, 3)},
        {"Option6_4",     Option6[4],    "1/2 bouteille",                          "stat2",    cell(1, 1), {}, click(&GV_artges::OptionCode_Click, 3)},
        {"txtstat2",      txtstat2,      "",                                       "Frame11",  loose(), code1},
        {"txtobs",        txtobs,        "",                                       "Frame11",  cell(2, 0, 1, 2), {.length = 60}},
        // ------------------------------------------------------------ prices
        {"LabelTa10c",    label(),       "Rétrocession Cave (P.Vente 11)",         "Frame14",  cell(10, 0)},
        {"txtta10c",      txtta10c,      "",                                       "Frame14",  cell(10, 1), price},
        {"Frame22",       Frame22,       "Recalcul Automatique",                   "Frame14",  cell(12, 0)},
        {"Option10_0",    Option10[0],   "Oui",                                    "Frame22",  across()},
        {"Option10_1",    Option10[1],   "Non",                                    "Frame22",  across()},
        {"Frame26",       Frame26,       "Recalcul Automatique",                   "Frame14",  cell(12, 1, 1, 2)},
        {"Option11_0",    Option11[0],   "Oui",                                    "Frame26",  across()},
        {"Option11_1",    Option11[1],   "No n",                                   "Frame26",  across()},
        {"Frame28",       Frame28,       "",                                       "Frame14",  cell(7, 2, 4, 2, Qt::AlignTop)},
        {"Option17_0",    Option17[0],   "",                                       "Frame28",  cell(0, 0, 1, 2)},
        {"Option17_1",    Option17[1],   "",                                       "Frame28",  cell(1, 0, 1, 2)},
        {"Option17_2",    Option17[2],   "",                                       "Frame28",  cell(2, 0, 1, 2)},
        {"",              label(),       "D.Accises/Vte",                          "Frame28",  cell(3, 0)},
        {"txttada",       txttada,       "",                                       "Frame28",  cell(3, 1), {.minWidth = 70, .maxWidth = 90, .readOnly = true}},
        {"",              label(),       "PV hors droits",                         "Frame28",  cell(4, 0)},
        {"txttapvhd",     txttapvhd,     "",                                       "Frame28",  cell(4, 1), {.minWidth = 70, .maxWidth = 90, .readOnly = true}},
        {"lblmarge",      lblmarge,      "",                                       "Frame14",  cell(14, 0, 1, 4)},
        // ------------------------------------------------------------ stock block
        {"Label75",       Label75,       "Qté en cde fournisseur",                 "Frame21",  cell(13, 0)},
        {"txtcdef",       txtcdef,       "",                                       "Frame21",  cell(13, 1), {.minWidth = 80, .maxWidth = 110, .readOnly = true}},
        {"Label9",        Label9,        "Prix à l'entrée en stock",               "Frame21",  cell(14, 0, 1, 2)},
        {"entryPrice",    panel(),       "",                                       "Frame21",  cell(15, 0, 1, 2)},
        {"Option15_0",    Option15[0],   "à la contenance",                        "entryPrice", across()},
        {"Option15_1",    Option15[1],   "au cols",                                "entryPrice", across()},
        {"Label59",       Label59,       "Dernier PA 2012",                        "Frame21",  cell(16, 0, 1, 2)},
        {"specialRow",    rowGroup(),    "",                                       "Frame21",  cell(17, 0, 1, 3)},
        {"cmdtarspe1",    picture(cmdtarspe1), "Tarifs",                           "specialRow", across(), {}, click(&GV_artges::cmdtarspe1_Click)},
        {"cmdtarspe2",    cmdtarspe2,    "&Tarifs Spéciaux",                       "specialRow", across(), {}, click(&GV_artges::cmdtarspe2_Click)},
        // ------------------------------------------------------------ special prices
        {"Frame20",       Frame20,       "Les Tarifs spéciaux",                    "Frame4",   cell(5, 0, 1, 3)},
        {"DBGrid8",       DBGrid8,       "",                                       "Frame20",  cell(0, 0, 6, 1), {.minHeight = 120, .tip = QStringLiteral("Les Tarifs Spéciaux de cette Référence"), .headings = kSpecialHeadings}},
        {"",              label(),       "Nous allons modifier tous les tarifs spéciaux (maj_auto = O) affichés ci-contre :", "Frame20", cell(0, 1, 1, 2)},
        {"",              label(),       "Valeur à ajouter/diminuer  :",           "Frame20",  cell(1, 1)},
        {"txtvalajt",     txtvalajt,     "",                                       "Frame20",  cell(1, 2), {.length = 12}, lostFocus(&GV_artges::txtvalajt_LostFocus)},
        {"",              label(),       "Taux à ajouter/diminuer  :",             "Frame20",  cell(2, 1)},
        {"txttauajt",     txttauajt,     "",                                       "Frame20",  cell(2, 2), {.length = 12}, lostFocus(&GV_artges::txttauajt_LostFocus)},
        {"Option9_0",     Option9[0],    "Augmentation des tarifs spéciaux",       "Frame20",  cell(3, 1)},
        {"Option9_1",     Option9[1],    "Diminution des tarifs spéciaux",         "Frame20",  cell(3, 2)},
        {"cmdtarspeok",   cmdtarspeok,   "Valider",                                "Frame20",  cell(4, 1), {}, click(&GV_artges::cmdtarspeok_Click)},
        {"cmdtarspequit", cmdtarspequit, "Fermer",                                 "Frame20",  cell(4, 2), {}, click(&GV_artges::cmdtarspequit_Click)},
    };
    // clang-format on
    // The operator list takes the place of the base's "X" label.
    place(items, "Label67", cell(4, 0, 1, 5));
    // Appended after the base's items. Within the table a panel stands before the items that name
    // it, and "Frame1d" is in it, so the duty buttons pushed next find their container already
    // listed.
    items.insert(items.end(), own.begin(), own.end());
    // The duty codes of the profile, two to a row; a hidden code keeps its
    // button (a stored code still selects it) without a place.
    static const char* const kDutyButtons[] = {"Option1_0", "Option1_1", "Option1_2", "Option1_3",
                                               "Option1_4", "Option1_5", "Option1_6", "Option1_7"};
    // Counts the visible codes, so that a hidden one leaves no gap. With visible, hidden, visible,
    // visible the places are row 0 column 0, none, row 0 column 1, then row 1 column 0.
    int shown = 0;
    for (const bev::SpiritDuty& d : beverage_.spirits) {
        // The cast turns a negative option into a very large number, so the single test on the
        // next line rejects an option below 0 as well as one past the end. kDutyButtons holds
        // eight names: should Option1 grow, it has to grow too.
        const auto i = size_t(d.option);
        if (i >= Option1.size()) continue;
        const ui::layout::Place at = d.hidden ? loose() : cell(shown / 2, shown % 2);
        if (!d.hidden) ++shown;
        // The last argument of OptionCode_Click tells which group was clicked: 0 the duty codes
        // here, and in the table above 1 the type A/B, 2 and 3 the two statistics codes, 4 the
        // deposit, 5 the contribution, 6 the sugar. A new group needs a number not yet taken.
        items.push_back({kDutyButtons[i], Option1[i], d.caption, "Frame1d", at, {.hidden = d.hidden},
                         click(&GV_artges::OptionCode_Click, 0)});
    }
    // Put back after the table's items, so that Frame13 comes after the price items of Frame14,
    // under which it is placed.
    items.insert(items.end(), stocked.begin(), stocked.end());
    // Box 17 is the one captioned "Valeur d'Inventaire" above; with such a profile the figure can
    // be read on the card but not typed.
    if (beverage_.inventoryValueShownOnly) readOnlyItem(items, "txtta17");
    // The designation: apostrophes become blanks when it is left (and no
    // layout runs when it takes the focus).
    rewire(items, "Txtlib", lostFocus(&GV_artges::Txtlib_LostFocus));
    for (const char* box : {"txtta1", "txtdpre"}) rewire(items, box, lostFocus(&GV_artges::ShowMarginLine));
    // The recalculation by coefficient is this screen's own.
    rewire(items, "cmdcalcul", click(&GV_artges::cmdcalcul_Click));
    rewire(items, "Image6", click(&GV_artges::Image6_Click));
}

// Works on the controls themselves, where editionItems works on their descriptions: captions and
// visibility from the profile, widths, number kinds, and the options selected at the start.
void GV_artges::setUpEditionControls() {
    // A duty without a matching button is passed over, whether its option is out of range or the
    // button was not created. Hidden codes get their caption as well, since their button still
    // exists.
    for (size_t i = 0; i < beverage_.spirits.size(); ++i) {
        const bev::SpiritDuty& d = beverage_.spirits[i];
        if (d.option >= 0 && d.option < int(Option1.size()) && Option1[size_t(d.option)])
            Option1[size_t(d.option)]->setText(d.caption);
    }
    // Beer and cider options only where the profile has them (the 2012
    // file takes the beer duty from the duty code).
    for (ui::OptionButton* o : Option17) o->setVisible(false);
    // The loop before has hidden the whole group, so a profile without beer duties shows none of
    // these buttons, and one with two shows just those two. The profile must give b.option as a
    // valid index of Option17.
    for (const bev::BeerDuty& b : beverage_.beers) {
        Option17[size_t(b.option)]->setText(b.caption);
        Option17[size_t(b.option)]->setVisible(!b.hidden);
    }
    // The entries are indexes of Check1, which the profile must keep within its range.
    for (int i : beverage_.hiddenTariffBoxes) Check1[size_t(i)]->setVisible(false);
    // The card's three columns within the width of the display: narrower
    // figures and look-up lists, the long captions of the beverage numbers
    // on two lines.
    for (ui::ComboBox* c : {Combo4, Combo5, Combo6, Combo7, Combo8, Combo10, Combo11, Combo16}) c->setMinimumContentsLength(10);
    for (int i = 11; i <= 17; ++i) {
        LabelTa[size_t(i)]->setWordWrap(true);
        LabelTa[size_t(i)]->setMaximumWidth(150);
    }
    // The beverage figures of the price column: contents and values never
    // negative, the pure alcohol a share of the litre, the degrees a rate.
    using K = data::NumberKind;
    // Entry i - 11 goes to box i: box 13 (pure alcohol) is a Fraction, box 14 (degrees) a Percent,
    // boxes 16 and 17 (deposit and inventory value) amounts. Seven entries for the seven boxes 11
    // to 17; the loop below reads exactly that many.
    const K figureKinds[] = {K::PositiveQuantity, K::PositiveQuantity, K::Fraction,      K::Percent,
                             K::PositiveQuantity, K::PositiveAmount,   K::PositiveAmount};
    for (int i = 11; i <= 17; ++i) data::declareNumberBox(txtta[size_t(i)], figureKinds[i - 11]);
    std::vector<ui::TextBox*> figures{txtta10c, txttada, txttapvhd, txtinv, txtstk1, txtstk2, txtstk3, txtqtestk, txtmtk,
                                      txtdpre, txtprie, txtcdef};
    // Stops at 17, as boxes 18 to 20 are hidden by editionItems.
    for (int i = 1; i <= 17; ++i) figures.push_back(txtta[size_t(i)]);
    for (ui::TextBox* b : figures) {
        b->setMinimumWidth(60);
        b->setMaximumWidth(85);
    }
    // After the loop, which has just given txtinv the common range of 60 to 85; placed before it,
    // these wider limits would be overwritten.
    txtinv->setMinimumWidth(90);
    txtinv->setMaximumWidth(100);
    Txtlib->setMaximumWidth(320);
    DBGrid4->setMaximumHeight(110);
    // The warning about special tariffs is visible from the start, whereas the special tariff
    // frame itself starts hidden.
    Label67->setVisible(true);
    Frame20->setVisible(false);
    DBGrid4->setColumnHidden(4, true);
    txtfouachpm2->setVisible(false);
    // Label62 is looked up by its object name; when the screen has no such widget the lookup
    // returns null and the line does nothing.
    if (QWidget* l = findChild<QWidget*>(QStringLiteral("Label62"))) l->setVisible(false);
    // The starting choices are "Tous" for the type, articles not deleted, and an increase of the
    // special tariffs. For BuildArticleSelection this means no condition on uni_art and one on
    // esa_art.
    Option12[2]->setChecked(true);
    Option13[0]->setChecked(true);
    Option9[0]->setChecked(true);
    DBGrid1->setColumnWidth(2, 240);
    // The numbers are those of the profile's list columns, counted from 0: column 2 above is the
    // label and gets the width, while short codes and flags such as tva_art (3), ta18_art (14) or
    // typ_vin (21) are narrowed to 40.
    for (int c : {1, 3, 8, 9, 10, 11, 14, 16, 19, 20, 21, 22, 23}) DBGrid1->setColumnWidth(c, 40);
}

// ------------------------------------------------------------------- load

void GV_artges::Form_Load() {
    // The accounting folder comes first: without it the screen cannot list
    // its sales accounts and closes with the reason.
    std::optional<QString> folder;
    // A file that cannot be read is treated like an empty one: either way the message below is
    // shown and the screen closes, instead of the exception leaving the load.
    try {
        folder = os::readFirstLine(shell::appFile(QStringLiteral("CHEMINGV.ZC")));
    } catch (const std::exception&) {
        folder.reset();
    }
    if (!folder || vb::Trim(*folder).isEmpty()) {
        ui::MsgBox(QStringLiteral("Le fichier CHEMINGV.ZC qui donne le dossier de la comptabilité est introuvable ou vide : "
                                  "le fichier des articles ne peut pas s'ouvrir."),
                   ui::vbOKOnly + ui::vbExclamation);
        // The card is hidden before the screen is unloaded, and the return skips the base's load,
        // so no list is filled without an accounting folder.
        Frame4->setVisible(false);
        ui::forms::unload(this);
        return;
    }
    // Blanks around the path are cut before it is converted, and the separator is checked on the
    // converted path. A result of "/data/cpta" becomes "/data/cpta/", a path already ending in "/"
    // or "\" is kept, and accountingFile then gives "/data/cpta/compta.mdb".
    chemin_cpta = os::nativePath(vb::Trim(*folder));
    if (!chemin_cpta.endsWith(QLatin1Char('/')) && !chemin_cpta.endsWith(QLatin1Char('\\'))) chemin_cpta += QLatin1Char('/');
    // The base's load comes after chemin_cpta is set, because accountingFile builds its path from
    // it.
    XA_artges::Form_Load();
}

// The lists that narrow the article list. BuildArticleSelection reads their current rows, Combo3
// for the sub-sub-family and Combo17 for the duty among them.
void GV_artges::FillSelectionLists() {
    FillFamilySelection();
    FillSubFamilySelection();
    FillSelectionSubSubFamilyList();
    FillSelectionDutyList();
}

// The lists of the card, as opposed to those of the selection above. The wine types in Combo16 are
// not among them: they come from a fixed list and are filled once by editionLoaded.
void GV_artges::FillCardLists() {
    FillFamilyCombo();
    FillSubFamilyCombo();
    FillSubSubFamilyList();
    FillVatCombo();
    FillSalesAccountFrance();
    FillSalesAccountExport();
    FillDiscountCombo();
}

// Puts the selection in its starting state and builds the article list last, so that the list is
// made from the values set here and not from what the boxes held before.
void GV_artges::editionLoaded() {
    cmdcalretro->setVisible(true);
    Frame20->setVisible(false);
    sellib->setText(QString());
    // Zero means every content: BuildArticleSelection adds no condition on ta11_art for it.
    selqteuni->setText(QStringLiteral("0"));
    Label75->setVisible(true);
    Label9->setVisible(true);
    // Stays hidden until ApplyFamilyRules meets a wine family; its rows are filled all the same.
    Combo16->setVisible(false);
    FillWineTypeList();
    Option13[0]->setValue(true);
    BuildArticleSelection();
}

// Frame15 is named with its class because this class has a Frame15 of its own ("Droits Payés"),
// which hides the base's. The base's one is the frame called "FramePhoto" in the layout. The own
// Frame15 needs no entry, as it lies inside Frame10.
std::vector<QWidget*> GV_artges::cardAreas() const {
    return {Frame7, Frame9, Frame10, Frame13, Frame14, Frame21, XA_artges::Frame15, Imgart, Frame20};
}

// ------------------------------------------------------------ look-up lists

void GV_artges::FillSelectionSubSubFamilyList() {
    // rs4 is reused: FillSubSubFamilyList opens the same table into it again, so its content must
    // not be relied on after the list is filled.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparassf"));
    fillLookup(Combo3, QStringLiteral("999 - Toutes les sous-sous_famille "), *rs4,
               [](db::Recordset& r) { return codeRow(r, "num_ssfam", "nom_ssfam"); });
}

// The rows are more than display text. BuildArticleSelection decides by their first character, or
// by the whole text for "Sucrés" and the wine rows, so rewording a row in the profile can change
// what it selects.
void GV_artges::FillSelectionDutyList() {
    Combo17->Clear();
    for (const QString& row : beverage_.dutySelectionRows) Combo17->AddItem(row);
    Combo17->setText(Combo17->List(0));
}

// The same table as the selection list, but with a prompt as first row that Combo11_LostFocus
// recognises and leaves alone.
void GV_artges::FillSubSubFamilyList() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparassf"));
    fillLookup(Combo11, QStringLiteral("Choisir la Sous-Sous-Famille"), *rs4,
               [](db::Recordset& r) { return codeRow(r, "num_ssfam", "nom_ssfam"); });
}

void GV_artges::FillWineTypeList() {
    // Emptied first, so that filling it again does not double the rows; the first type is then
    // selected.
    Combo16->Clear();
    for (const bev::WineType& w : bev::wineTypes()) Combo16->AddItem(w.caption);
    Combo16->setText(Combo16->List(0));
}

void GV_artges::Combo11_LostFocus() {
    // Copies the code of the chosen row into txtssfam. On the prompt row nothing is copied, so a
    // code already typed is not wiped by merely passing through the list. txtssfam_LostFocus does
    // the reverse, from the box to the list.
    if (!isPromptRow(Combo11->Text())) txtssfam->setText(rowCode(Combo11->Text()));
}

// The code box follows as soon as a row is clicked, without waiting for the list to be left.
void GV_artges::Combo11_Click() { Combo11_LostFocus(); }
// The sub-sub-family typed puts its list on that code, as the base card's code boxes do.
void GV_artges::txtssfam_LostFocus() { positionComboOrPrompt(Combo11, txtssfam->Text()); }

// The base's handler goes first, so that the family rules read Txtfam as it leaves it. Family
// "120" keeps its duty code; with "130", for example, button 0 is selected again.
void GV_artges::Combo7_LostFocus() {
    XA_artges::Combo7_LostFocus();
    ApplyFamilyRules();
    // Outside the family "120" the duty code goes back to "no duty".
    if (Txtfam->Text() != QLatin1String("120")) Option1[0]->setValue(true);
}

// Sets both controls to shown or hidden on each call, so moving from a wine family to another one
// hides the wine types again. The code is compared as a whole: it must equal an entry of the
// profile exactly. Frame28 holds the beer buttons, of which the profile may still hide some.
void GV_artges::ApplyFamilyRules() {
    const QString fam = Txtfam->Text();
    Combo16->setVisible(beverage_.wineFamilies.contains(fam));
    const bool beer = beverage_.beerFamilies.contains(fam);
    Frame28->setVisible(beer);
}

// ---------------------------------------------------------------- selection

void GV_artges::BuildArticleSelection() {
    // Gathers the conditions in `c` from the selection boxes, with the typed values as parameters,
    // then makes the request in req_art and shows it. The label is kept both as typed and trimmed:
    // the leading "%" is looked for in the typed text, the word is taken from the trimmed one.
    const QString lib = sellib->Text();
    const QString word = vb::Trim(lib);
    // A lone "%" waits for the word: the list stays as it is.
    if (lib.startsWith(QLatin1Char('%')) && word.size() <= 1) return;
    SelectionConditions c;
    c.startsWith(QStringLiteral("ref_art"), selref->Text());
    c.startsWith(QStringLiteral("col_art"), selcol->Text());
    if (lib.startsWith(QLatin1Char('%'))) {
        // The word anywhere in the label, "%" and "_" in it taken as they are.
        QString w = word.mid(1);
        // Apostrophes become blanks here as they do in the designation when its box is left:
        // "%d'or" looks for "d or".
        w.replace(QLatin1Char('\''), QLatin1Char(' '));
        // The backslash is doubled first; done later, it would also double those just put before
        // "%" and "_". Typed "%50%", the word is "50%", becomes "50\%", and the parameter is
        // "%50\%%", which finds "50%" anywhere in the label.
        w.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
        // The condition and its parameter are added as a pair: one "?" here, one value on the next
        // line. A condition added without its value would shift the values of those after it.
        c.conds << QStringLiteral("lib_art like ? escape '\\'");
        c.params << QStringLiteral("%") + w + QStringLiteral("%");
    } else {
        // Without a leading "%" the label has to begin with the text: "vin" finds labels starting
        // so, "%vin" those containing it.
        c.startsWith(QStringLiteral("lib_art"), lib);
    }
    // The storage reference restricts the list to the articles stored under
    // a reference starting with it.
    c.startsWith(QStringLiteral("ref_stk"), selstk->Text());
    c.code(QStringLiteral("fam_art"), Combo1->Text());
    c.code(QStringLiteral("sfam_art"), Combo2->Text());
    c.code(QStringLiteral("ssfam_art"), Combo3->Text());
    // "Tous" adds no condition, so articles whose uni_art is neither "A" nor "B" appear with that
    // choice alone.
    if (Option12[0]->value()) c.equals(QStringLiteral("uni_art"), QStringLiteral("A"));
    if (Option12[1]->value()) c.equals(QStringLiteral("uni_art"), QStringLiteral("B"));
    // Leaves out the articles that cmdsupprime_Click has marked "SUPPRIME", and any other mark
    // than "OK". "Tous les articles" adds nothing.
    if (Option13[0]->value()) c.equals(QStringLiteral("esa_art"), QStringLiteral("OK"));
    const QString duty = Combo17->Text();
    // An empty text gives a null character, which the tests below check for, instead of reading
    // past the end of the string.
    const QChar first = duty.isEmpty() ? QChar() : duty[0];
    // A duty row selects the articles of its code. Where the beer duty is
    // the article's duty code (the 2012 file), the beer rows "6" to "8" are
    // duty codes as well; otherwise they are the beer and cider duty ta7_art.
    const QString dutyCodes = beverage_.beerByDutyCode ? QStringLiteral("12345678") : QStringLiteral("1235");
    // The order of the tests matters, as a row starting with "6" can match the first or the
    // second. With beerByDutyCode it becomes drt_art = "6", a text; without it, "6" is not in
    // "1235" and the next test compares ta7_art with the number 6.
    if (!first.isNull() && dutyCodes.contains(first)) c.equals(QStringLiteral("drt_art"), QString(first));
    else if (!first.isNull() && QStringLiteral("678").contains(first)) c.equals(QStringLiteral("ta7_art"), first.digitValue());
    else if (duty == QStringLiteral("Sucrés")) c.equals(QStringLiteral("art_suc"), QStringLiteral("O"));
    else {
        // Two wordings lead to the letter "A", so a profile may use either. These rows are
        // recognised by their full text, and a text found nowhere here adds no condition, which
        // leaves the duty open.
        static const std::pair<const char*, const char*> kWines[] = {
            {"Autre vin-cidre-bière", "A"}, {"Autre vin-cidre", "A"}, {"Vin Tranquille", "T"},
            {"Vin Mousseux", "M"},          {"Cidres", "C"},          {"Bières", "B"}};
        for (const auto& [row, letter] : kWines)
            if (duty == QString::fromUtf8(row)) c.equals(QStringLiteral("typ_vin"), QString::fromLatin1(letter));
    }
    // Text that is no number and zero both mean no condition. "0" lists every content, "75" only
    // the articles whose ta11_art equals 75.
    const std::optional<vb::Money> unit = vb::Money::parse(vb::Trim(selqteuni->Text()));
    if (unit && !unit->isZero()) c.equals(QStringLiteral("ta11_art"), unit->toDouble());
    // Set after the early return for a lone "%", so in that case the previous request and the list
    // shown from it stay in step.
    req_art = c.select(profile().table);
    showSelection();
}

// Runs at each change of the text, hence the test in BuildArticleSelection that waits while only
// "%" has been typed.
void GV_artges::sellib_Change() { BuildArticleSelection(); }

void GV_artges::selqteuni_LostFocus() {
    // Replaces a text that is no number with "0", so that the box shows the filter really applied.
    if (!vb::Money::parse(vb::Trim(selqteuni->Text()))) selqteuni->setText(QStringLiteral("0"));
    BuildArticleSelection();
}

void GV_artges::Combo17_LostFocus() { BuildArticleSelection(); }
// One handler serves the three buttons; BuildArticleSelection reads which one is selected.
void GV_artges::Option12_Click() { BuildArticleSelection(); }
void GV_artges::Option13_Click() { BuildArticleSelection(); }

// Enables and does not toggle: a second click changes nothing.
void GV_artges::Image7_Click() {
    Combo5->setEnabled(true);
    Combo6->setEnabled(true);
}

// ------------------------------------------------------------------ delete

void GV_artges::cmdsupprime_Click() {
    // Nothing is read or written before the question is answered; a refusal leaves the file and
    // the list as they are.
    if (!askDeleteListRow()) return;
    // The key is read once, so that the update, the clearing of the stock-out row and the message
    // speak of the same article.
    const QString ref = txtref->Text();
    const QString col = txtcol->Text();
    // The mark and the stock-out row it clears are written together; a key
    // no longer in the file touches nothing.
    try {
        data::WriteSession s(gl_chemin, QStringLiteral("zendaro.mdb"));
        // Attached to the same session, so that a single transaction covers the article table and
        // strrupture in the other file.
        s.attach(QStringLiteral("frs_zendaro.mdb"));
        // Declared after the session and therefore destroyed before it, while the connection still
        // exists. If a statement throws, the commit below is not reached.
        db::Transaction tx(*s);
        // The article's row stays in the table and only its mark changes. The number of rows
        // changed decides what follows. The table name is inserted into the text because SQL
        // cannot bind a name as a parameter; the reference and the col_art value are bound.
        const int marked = s->execute(QStringLiteral("update %1 set esa_art = 'SUPPRIME' where ref_art = ? and col_art = ?")
                                          .arg(beverage_.table),
                                      {ref, col});
        // At most one stock-out row goes, the one with the lowest rowid, even when several carry
        // the same key. The inner select does the limiting, since a plain SQLite delete takes a
        // "limit" only when built with that option.
        if (marked > 0)
            s->execute(QStringLiteral("delete from frs_zendaro.strrupture where rowid = (select rowid from frs_zendaro.strrupture "
                                      "where rup_ref = ? and rup_col = ? order by rowid limit 1)"),
                       {ref, col});
        tx.commit();
        // Told after the commit, so the message is never shown for a mark that was not written.
        if (marked > 0) ui::MsgBox(QStringLiteral("Cette référence ") + ref + ' ' + col + QStringLiteral(" a été supprimée"));
        else ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
    } catch (const std::exception& e) {
        // The list is not rebuilt after an error and keeps showing what it did before.
        reportError(e);
        return;
    }
    // With "Article non supprimés" selected the marked article drops out of the list; with "Tous
    // les articles" it remains. The list is also rebuilt when the key was not found.
    BuildArticleSelection();
}

#include "moc_GV_artges.cpp"
