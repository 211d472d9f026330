// Multi-depot article screen: the window table, the load, the look-up lists,
// the list selection and the deletion of an article.
#include "masters/articles/VK_artges.h"
#include "shell/edition.h"

#include "masters/articles/art_layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::articles;

namespace {

// Builds the settings that the constructor hands to the base screen: captions, list columns and
// the rules that differ in this edition.
ArticleScreenProfile multiDepotProfile() {
    ArticleScreenProfile p;
    p.name = QStringLiteral("VK_artges");
    p.caption = QStringLiteral("Zarezoz des articles - ETS VOSKEL FRERES -");
    // Headings and listFields go by position, 19 of each. The blank headings at positions 1, 14
    // and 18 stand over col_art, ori2_art and col_stk, each completing the reference to its left.
    // A column added to one list must be added at the same place in the other.
    p.listHeadings = {QStringLiteral("Référence"),   QString(),          QStringLiteral("stockage"),
                      QStringLiteral("libellé"),     QStringLiteral("Année"), QStringLiteral("H"),
                      QStringLiteral("L"),           QStringLiteral("E"),     QStringLiteral("Rad."),
                      QStringLiteral("Famille"),     QStringLiteral("Marque"), QStringLiteral("P.Auto"),
                      QStringLiteral("Type PA"),     QStringLiteral("Réf.Origine"), QString(),
                      QStringLiteral("Réf. Citroen"), QStringLiteral("Réf. Peugeot"), QStringLiteral("Réf. Stockage"),
                      QString()};
    // The position in this list is also the column number used for the grid widths in
    // setUpEditionControls: 3 is lib_art, 5 to 7 are the sizes.
    p.listFields = {QStringLiteral("ref_art"), QStringLiteral("col_art"), QStringLiteral("drt_art"),
                    QStringLiteral("lib_art"), QStringLiteral("annee_art"), QStringLiteral("h_art"),
                    QStringLiteral("l_art"),   QStringLiteral("e_art"),     QStringLiteral("rad_art"),
                    QStringLiteral("fam_art"), QStringLiteral("sfam_art"),  QStringLiteral("pau_art"),
                    QStringLiteral("cpa_art"), QStringLiteral("ori_art"),   QStringLiteral("ori2_art"),
                    QStringLiteral("esa_art"), QStringLiteral("esb_art"),   QStringLiteral("ref_stk"),
                    QStringLiteral("col_stk")};
    p.recalculationTargetFirst = true;
    p.recalculationAsks = false;
    p.labelRequired = false;
    p.supplierRequired = true;
    p.supplierDeleteAsks = true;
    p.supplierKeyMissing = QStringLiteral("Enregistrez d'abord la fiche de l'article : ses prix fournisseurs sont "
                                          "classés sous sa référence de stockage enregistrée.");
    return p;
}

using ui::layout::Item;
using namespace masters::articles::layout;

} // namespace

// This class has its own Combo9, Frame8 and Check1, which hide the base's controls of the same
// names. Combo13, Frame17 and Check2 give access to the base's ones, hence the qualified names
// here.
VK_artges::VK_artges()
    : XA_artges(multiDepotProfile()), Combo13(XA_artges::Combo9), Frame17(XA_artges::Frame8), Check2(XA_artges::Check1) {
    // Called from this constructor's body, when the base and the members already exist. During the
    // base's construction a virtual call would not reach this class's overrides.
    setUp();
}

// Turns the base's table of controls into this edition's. The base's items are renamed first,
// which frees Frame2, Frame8 and Combo9 for the items of the own table, appended at the end.
// Changes to base items must use the new names once the renaming is done, and a new own item must
// not take a name still in use. The last steps replace the event wiring of two base items.
void VK_artges::editionItems(std::vector<Item>& items) {
    using namespace ui::layout;
    // The base's controls that this screen names otherwise.
    rename(items, "Frame8", "Frame17");
    // From here on Combo13 means the base's list, and Combo9 is free for the car-part type list
    // added below. The same pairing is made between the members in the constructor.
    rename(items, "Combo9", "Combo13");
    rename(items, "Frame2", "FrameFab");
    // The new names are literals, which last as long as the program. The old name built in the
    // loop is a temporary that ends with its statement, so only the second pointer could be kept.
    static const char* const kTariffBoxes[24] = {
        "Check2_0",  "Check2_1",  "Check2_2",  "Check2_3",  "Check2_4",  "Check2_5",  "Check2_6",  "Check2_7",
        "Check2_8",  "Check2_9",  "Check2_10", "Check2_11", "Check2_12", "Check2_13", "Check2_14", "Check2_15",
        "Check2_16", "Check2_17", "Check2_18", "Check2_19", "Check2_20", "Check2_21", "Check2_22", "Check2_23"};
    // Covers Check1_0 to Check1_23, one for each entry of the array; the bound and the array size
    // must change together.
    for (int i = 0; i < 24; ++i) rename(items, QByteArray("Check1_" + QByteArray::number(i)).constData(), kTariffBoxes[i]);
    // The manufacturing counters have no place in this edition.
    if (Item* fab = itemNamed(items, "FrameFab")) {
        // Found under its new name, since Frame2 now belongs to the article type choice. The item
        // stays in the table, hidden and outside the grid cells, instead of being removed.
        fab->place = loose();
        fab->options.hidden = true;
    }
    // The last purchase price is the depots' receipts' own: shown, never typed.
    readOnlyItem(items, "txtdpre");
    // This edition presents the sub-family as the brand: the list column headed Marque shows
    // sfam_art, and the brand lists are filled from strparasf.
    recaption(items, "Label3", QStringLiteral("Sélectionner la marque"));
    recaption(items, "Label10", QStringLiteral("Sélectionner le type (P.Auto)"));
    recaption(items, "Label13", QStringLiteral("N° Compte Vente   "));
    recaption(items, "Label14", QStringLiteral("N° Compte Achat"));
    recaption(items, "Label6", QStringLiteral("Marque"));
    recaption(items, "Frame10", QStringLiteral("Les Radiateurs"));
    recaption(items, "Image1", QStringLiteral(" la photo "));
    // The card: the article's kind and codes on the left (the radiator and
    // car-part frames in one place, never shown together), the prices with
    // the stocked choice and the photo, then the stock panel.
    place(items, "cardKey", cell(0, 0, 1, 3));
    // The cell arguments are row, column, then rows and columns covered. The left column goes down
    // from Frame8 on row 1, which comes with the own items, to Frame7 on row 5.
    place(items, "Frame9", cell(2, 0));
    place(items, "Frame10", cell(3, 0));
    // The middle column stacks Frame14 on rows 1 to 3, Frame13 on row 4 and Frame15 on rows 5 and
    // 6, beside Frame21 which covers rows 1 to 6. Moving one of them means checking the spans of
    // the others.
    place(items, "Frame14", cell(1, 1, 3, 1, Qt::AlignTop));
    place(items, "Frame13", cell(4, 1, 1, 1, Qt::AlignTop));
    place(items, "Frame15", cell(5, 1, 2, 1, Qt::AlignTop));
    place(items, "Frame21", cell(1, 2, 6, 1, Qt::AlignTop));
    place(items, "Frame7", cell(5, 0, 1, 1));
    // Rows 7 and 8 run across all three columns, below the longest spans, which end on row 6.
    place(items, "Frame16", cell(7, 0, 1, 3));
    place(items, "Frame6", cell(8, 0, 1, 3, Qt::AlignTop));
    // Headings of the depot stock grid DBGrid3, which the own table places inside Frame21.
    const QStringList kDepotHeadings = {QStringLiteral("DEPOT"), QStringLiteral("Stock"), QStringLiteral("Alerte")};
    // clang-format off
    const std::vector<Item> own = {
        // name           member        caption                                  in          place
        // ------------------------------------------------------------ selection
        {"Frame2",        Frame2,       "Type Articles",                         "Frame1",   cell(4, 0, 1, 3)},
        {"Option1_0",     Option1[0],   "Radiateurs",                            "Frame2",   across(), {}, click(&VK_artges::Option1_Click, 0)},
        {"Option1_1",     Option1[1],   "P. Auto",                               "Frame2",   across(), {}, click(&VK_artges::Option1_Click, 1)},
        {"Option1_2",     Option1[2],   "Tous types",                            "Frame2",   across(), {}, click(&VK_artges::Option1_Click, 2)},
        {"Check3",        Check3,       "Stockage uniquement",                   "Frame1",   cell(4, 3), {}, click(&VK_artges::Check3_Click)},
        {"",              label(),      "Version",                               "Frame1",   cell(5, 3)},
        {"selversion",    selversion,   "",                                      "Frame1",   cell(5, 4), {.length = 2}, change(&VK_artges::BuildArticleSelection)},
        {"",              label(),      "Référence Origine",                     "Frame1",   cell(5, 0)},
        {"selori",        selori,       "",                                      "Frame1",   cell(5, 1, 1, 2), {.length = 20}, change(&VK_artges::BuildArticleSelection)},
        {"",              label(),      "Référence Citroen",                     "Frame1",   cell(6, 0)},
        {"selesa",        selesa,       "",                                      "Frame1",   cell(6, 1, 1, 2), {.length = 20}, change(&VK_artges::BuildArticleSelection)},
        {"",              label(),      "Référence Peugeot",                     "Frame1",   cell(6, 3)},
        {"selesb",        selesb,       "",                                      "Frame1",   cell(6, 4), {.length = 20}, change(&VK_artges::BuildArticleSelection)},
        {"",              label(),      "Année",                                 "Frame1",   cell(7, 0)},
        {"selann",        selann,       "",                                      "Frame1",   cell(7, 1), {.length = 5}, change(&VK_artges::BuildArticleSelection)},
        {"",              label(),      "Faisceau Dimension",                    "Frame1",   cell(7, 3)},
        {"selDims",       rowGroup(),   "",                                      "Frame1",   cell(7, 4)},
        {"selh",          selh,         "",                                      "selDims",  across(), {.length = 4}},
        {"sell",          sell,         "",                                      "selDims",  across(), {.length = 4}},
        {"sele",          sele,         "",                                      "selDims",  across(), {.length = 4}},
        // ------------------------------------------------------------ card
        {"Check1",        Check1,       "Stockage uniquement",                   "cardKey",  across(), {}, click(&VK_artges::Check1_Click)},
        {"Frame8",        Frame8,       "Type Articles",                         "Frame4",   cell(1, 0)},
        {"Option2_0",     Option2[0],   "Radiateurs",                            "Frame8",   across(), {}, click(&VK_artges::Option2_Click, 0)},
        {"Option2_1",     Option2[1],   "P. Auto",                               "Frame8",   across(), {}, click(&VK_artges::Option2_Click, 1)},
        {"Option2_2",     Option2[2],   "Autres",                                "Frame8",   across(), {}, click(&VK_artges::Option2_Click, 2)},
        {"txtrad",        txtrad,       "",                                      "Frame8",   loose(), {.length = 1, .hidden = true}},
        {"txtpau",        txtpau,       "",                                      "Frame8",   loose(), {.length = 1, .hidden = true}},
        {"",              label(),      " Année",                                "Frame10",  cell(3, 0)},
        {"txtannee",      txtannee,     "",                                      "Frame10",  cell(3, 1), {.length = 5}},
        {"",              label(),      " Dimensions du faisceau",               "Frame10",  cell(4, 0)},
        {"",              label(),      "Hauteur         Largeur    Epaisseur",  "Frame10",  cell(4, 1, 1, 2)},
        {"cardDims",      rowGroup(),   "",                                      "Frame10",  cell(5, 1, 1, 2)},
        {"txth",          txth,         "",                                      "cardDims", across(), {.length = 4}},
        {"txtl",          txtl,         "",                                      "cardDims", across(), {.length = 4}},
        {"txte",          txte,         "",                                      "cardDims", across(), {.length = 4}},
        {"Frame11",       Frame11,      "Les Pièces Auto",                       "Frame4",   cell(3, 0, 1, 1, Qt::AlignTop)},
        {"",              label(),      "Type",                                  "Frame11",  cell(0, 0)},
        {"Combo9",        Combo9,       "",                                      "Frame11",  cell(0, 1), {}, {lostFocus(&VK_artges::Combo9_LostFocus), click(&VK_artges::Combo9_Click)}},
        {"txtcpa",        txtcpa,       "",                                      "Frame11",  cell(0, 2), {.length = 10}, lostFocus(&VK_artges::txtcpa_LostFocus)},
        {"",              label(),      "Code Remise",                           "Frame11",  cell(1, 0)},
        {"Combo11",       Combo11,      "",                                      "Frame11",  cell(1, 1), {}, {lostFocus(&VK_artges::Combo11_LostFocus), click(&VK_artges::Combo11_Click)}},
        {"txtrempa",      txtrempa,     "",                                      "Frame11",  cell(1, 2), {.length = 10}, lostFocus(&VK_artges::txtrempa_LostFocus)},
        {"Frame12",       Frame12,      "",                                      "Frame4",   cell(4, 0)},
        {"",              label(),      "Référence d'origine",                   "Frame12",  cell(0, 0)},
        {"Txtori",        Txtori,       "",                                      "Frame12",  cell(0, 1), {.length = 20}},
        {"txtori2",       txtori2,      "",                                      "Frame12",  cell(1, 1), {.length = 20}},
        {"",              label(),      "RF Citroën",                            "Frame12",  cell(2, 0)},
        {"txtesa",        txtesa,       "",                                      "Frame12",  cell(2, 1), {.length = 20}},
        {"",              label(),      "RF Peugeot",                            "Frame12",  cell(3, 0)},
        {"txtesb",        txtesb,       "",                                      "Frame12",  cell(3, 1), {.length = 20}},
        {"DBGrid3",       DBGrid3,      "",                                      "Frame21",  cell(0, 2, 6, 1), {.headings = kDepotHeadings}},
        {"",              label(),      "ETAT DES STOCKS :",                     "Frame21",  cell(6, 2)},
        {"lblstock",      lblstock,     "OK",                                    "Frame21",  cell(7, 2)},
    };
    // clang-format on
    items.insert(items.end(), own.begin(), own.end());
    // The supplier prices' grid also opens on a double click.
    rewire(items, "DBGrid4", {click(&XA_artges::DBGrid4_Click), dblClick(&VK_artges::DBGrid4_DblClick)});
    // The designation taking the focus lays nothing out again here (a
    // storage-only card keeps its collapsed view).
    rewire(items, "Txtlib", {});
}

void VK_artges::setUpEditionControls() {
    // Both lists are narrow by nature of their frame, so a minimum of 14 characters keeps their
    // rows readable.
    for (ui::ComboBox* c : {Combo9, Combo11}) c->setMinimumContentsLength(14);
    txtfouachpm2->setVisible(false);
    cmdexcel->setVisible(false);
    DBGrid4->setColumnHidden(4, true);
    // This label is looked up by its object name, and the test covers the case where no widget
    // bears that name.
    if (QWidget* l = findChild<QWidget*>(QStringLiteral("Label62"))) l->setVisible(false);
    Label20->setVisible(false);
    txtfac->setVisible(false);
    // Button 2 is "Tous types", which BuildArticleSelection passes on as type 2, so the first list
    // is not limited to radiators or car parts.
    Option1[2]->setChecked(true);
    Option2[2]->setChecked(true);
    // Frame11 shares its cell with Frame10, so one of the two has to be hidden from the start.
    Frame11->setVisible(false);
    // Column numbers are positions in the profile's listFields. The label gets the most room.
    DBGrid1->setColumnWidth(3, 260);
    // These are the short columns: the second parts of references (1, 14, 18), the three sizes (5
    // to 7) and rad_art (8).
    for (int c : {1, 5, 6, 7, 8, 14, 18}) DBGrid1->setColumnWidth(c, 40);
    for (int c : {2, 11}) DBGrid1->setColumnWidth(c, 62);
}

// ------------------------------------------------------------------- load

void VK_artges::FillSelectionLists() {
    // These three lists filter the article list, so each opens on a 999 row standing for
    // everything. The card's lists come from some of the same tables but open on a prompt.
    FillFamilySelection();
    FillBrandSelection();
    FillTypeSelection();
}

void VK_artges::FillCardLists() {
    // The fills run one after another because they share the members rs4 and rs5: each call opens
    // its recordset over the previous one and reads it before returning.
    FillFamilyList();
    FillBrandList();
    FillVatList();
    FillSalesAccountList();
    FillPurchaseAccountList();
    FillDiscountList();
    FillTypeList();
    FillAutoPartsDiscountList();
}

void VK_artges::editionLoaded() {
    // Frame17 is the base's Frame8, not the article type frame that bears that name in this class.
    Frame17->setVisible(false);
    // Setting the version field rebuilds the list: every article at first.
    selversion->setText(QStringLiteral("00"));
}

std::vector<QWidget*> VK_artges::cardAreas() const {
    // Frame8 here is this class's article type frame. Frame10 and Frame11 are both listed although
    // they occupy the same cell, so a caller that shows every area must then hide one of them.
    return {Frame7, Frame8, Frame9, Frame10, Frame11, Frame12, Frame13, Frame14, Frame15, Frame21, Imgart};
}

// ------------------------------------------------------------ look-up lists

namespace {
QString discountRow(db::Recordset& r, const char* prefix, const char* clientLabel) {
    // The prefix selects the table's columns: "rem_" reads rem_art, rem_lib, rem_clt and rem_rem,
    // while "rempa_" reads the same four endings for car parts.
    const QString p = QString::fromLatin1(prefix);
    // Code A1, label Garage, customer 0012 and a rate of 5 give "A1- Garage- client : 0012 = "
    // followed by 5 with two decimals and the percent sign. The code comes first in the row.
    return r.text(p + "art") + QStringLiteral("- ") + r.text(p + "lib") + QString::fromUtf8(clientLabel) +
           r.text(p + "clt") + QStringLiteral(" = ") + vb::Format(r.number(p + "rem"), QStringLiteral("#0.00")) +
           QStringLiteral(" %");
}
} // namespace

void VK_artges::FillFamilySelection() {
    // rs4 is a member reused by every list read from Db1, so its content does not outlive the next
    // fill.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparafm"));
    // The selection passes the chosen row's whole text to buildDepotSelection, not a bare code.
    // Changing the 999 text or the row format therefore also concerns that function.
    fillLookup(Combo1, QStringLiteral("999 - Toutes les familles "), *rs4, [](db::Recordset& r) { return codeRow(r, "num_fam", "nom_fam"); });
}

void VK_artges::FillBrandSelection() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparasf"));
    fillLookup(Combo2, QStringLiteral("999 - Toutes les marques "), *rs4, [](db::Recordset& r) { return codeRow(r, "num_sfam", "nom_sfam"); });
}

void VK_artges::FillTypeSelection() {
    // Car-part types, from the same table as the card's Combo9. Here they only narrow the list.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strpartype"));
    fillLookup(Combo3, QStringLiteral("999 - Toutes les types "), *rs4, [](db::Recordset& r) { return codeRow(r, "num_type", "nom_type"); });
}

void VK_artges::FillVatList() {
    // The row is the code, a dash and the rate. Str in Visual Basic puts a space before a positive
    // number, which trimmed() removes: code 1 and rate 20 give "1- 20".
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparfac"));
    fillLookup(Combo4, QStringLiteral("Choisir la TVA"), *rs4, [](db::Recordset& r) {
        return r.text("par1_cde") + QStringLiteral("- ") + vb::Str(r.value("par1_tx")).trimmed();
    });
}

void VK_artges::FillSalesAccountList() {
    // Accounts come from Db2 through rs5, unlike the other lists. The first character decides: an
    // account starting with 7 is offered for sales, one with 6 for purchases, and one with 4 in
    // both lists.
    rs5 = db::Recordset::open(Db2, QStringLiteral("select * from strplan where substr(cpt_aff, 1, 1) in ('7', '4') Order by cpt_aff"));
    // The head office chooses the account; the sites start on the first one.
    fillLookup(Combo5, gl_uti == shell::depots().ostrane.user ? QStringLiteral("Choisir Compte vente Ostrane") : QString(), *rs5,
               [](db::Recordset& r) { return codeRow(r, "cpt_aff", "cpt_lib"); });
}

void VK_artges::FillPurchaseAccountList() {
    // Same query as for sales with 6 in place of 7. Here a prompt always comes first, whoever the
    // user is.
    rs5 = db::Recordset::open(Db2, QStringLiteral("select * from strplan where substr(cpt_aff, 1, 1) in ('6', '4') Order by cpt_aff"));
    fillLookup(Combo6, QStringLiteral("Choisir Compte Achat"), *rs5, [](db::Recordset& r) { return codeRow(r, "cpt_aff", "cpt_lib"); });
}

void VK_artges::FillFamilyList() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparafm"));
    fillLookup(Combo7, QStringLiteral("Choisir la Famille"), *rs4, [](db::Recordset& r) { return codeRow(r, "num_fam", "nom_fam"); });
}

void VK_artges::FillBrandList() {
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparasf"));
    fillLookup(Combo8, QStringLiteral("Choisir la Marque"), *rs4, [](db::Recordset& r) { return codeRow(r, "num_sfam", "nom_sfam"); });
}

void VK_artges::FillTypeList() {
    // Fills this class's own Combo9 in the car-part frame; the base's list of that name is reached
    // as Combo13.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strpartype"));
    fillLookup(Combo9, QStringLiteral("Choisir la Famille"), *rs4, [](db::Recordset& r) { return codeRow(r, "num_type", "nom_type"); });
}

void VK_artges::FillDiscountList() {
    // General discounts. Table and column prefix go together: strparrem with "rem_", strparrempa
    // with "rempa_".
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparrem"));
    fillLookup(Combo10, QStringLiteral("Choisir Une Remise"), *rs4, [](db::Recordset& r) { return discountRow(r, "rem_", "- client : "); });
}

void VK_artges::FillAutoPartsDiscountList() {
    // Car-part discounts, shown in Combo11 inside Frame11.
    rs4 = db::Recordset::open(Db1, QStringLiteral("select * from strparrempa"));
    fillLookup(Combo11, QStringLiteral("Choisir Une Remise"), *rs4, [](db::Recordset& r) { return discountRow(r, "rempa_", " - client : "); });
}

// ---------------------------------------------------------------- selection

void VK_artges::BuildArticleSelection() {
    // Gathers every criterion of the selection panel afresh on each call, so the handlers need not
    // say what changed. It is wired to the text criteria in editionItems and is also run after a
    // deletion.
    DepotSelection s;
    s.ref = selref->Text();
    s.col = selcol->Text();
    // Radiators give 0, car parts 1 and everything else 2, so having no button checked also means
    // all types.
    s.type = Option1[0]->value() ? 0 : Option1[1]->value() ? 1 : 2;
    s.family = Combo1->Text();
    s.brand = Combo2->Text();
    s.partType = Combo3->Text();
    s.origin = selori->Text();
    s.citroen = selesa->Text();
    s.peugeot = selesb->Text();
    s.stock = selstk->Text();
    s.year = selann->Text();
    // The three size boxes have no change handler in the own table. A typed size is taken into
    // account the next time something else rebuilds the selection.
    s.height = selh->Text();
    s.width = sell->Text();
    s.thickness = sele->Text();
    // Only the value 1 counts as ticked.
    s.storageOnly = Check3->value() == 1;
    s.version = selversion->Text();
    // The depot is the current gl_uti, the same value that FillSalesAccountList compares with the
    // head office's user.
    s.depot = gl_uti;
    // The query is kept in the member before showSelection runs, since that call takes no
    // argument.
    req_art = buildDepotSelection(s);
    showSelection();
}

// The button index is ignored: the state is read from the buttons themselves when the selection is
// rebuilt.
void VK_artges::Option1_Click(int) { BuildArticleSelection(); }
void VK_artges::Check3_Click() { BuildArticleSelection(); }

// ------------------------------------------------------------------ delete

void VK_artges::cmdsupprime_Click() {
    // A negative row means that no line is selected, so the user is told before being asked to
    // confirm anything.
    if (DBGrid1->Row() < 0) {
        ui::MsgBox(QStringLiteral("Aucun article n'est choisi dans la liste."));
        return;
    }
    if (!askDeleteListRow()) return;
    // The article is identified by the card's boxes, not by the grid's cells. These copies serve
    // both the deletion and its messages, so they name the same article.
    const QString ref = txtref->Text();
    const QString col = txtcol->Text();
    try {
        // The three expected outcomes come back as a value; other failures arrive as exceptions
        // and go to reportError.
        const DepotDeletion d = deleteDepotArticle(gl_chemin, ref, col);
        switch (d.outcome) {
        case DepotDeletion::Deleted:
            ui::MsgBox(QStringLiteral("Cette référence ") + ref + ' ' + col + QStringLiteral(" a été supprimée"));
            break;
        case DepotDeletion::NotFound: ui::MsgBox(QStringLiteral("Cette référence n'existe pas")); break;
        // Nothing is announced as deleted here: d.users goes into the message to explain what
        // still uses the article as its stock reference.
        case DepotDeletion::UsedAsStock: ui::MsgBox(usedAsStockMessage(ref, col, d.users)); break;
        }
        // Runs after all three outcomes, so an article that was not found also leaves the list if
        // it is gone from the table. After an exception the list stays as it was.
        BuildArticleSelection();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

#include "moc_VK_artges.cpp"
