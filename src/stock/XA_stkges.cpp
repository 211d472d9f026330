// Stock-movement screen: the window, its load, the edition profile and the
// list state.
#include "stock/XA_stkges.h"
#include "shell/guarded.h"

#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"
#include "stock/stock_settings.h"


using namespace stock;

namespace stock {
// Gathers what differs by edition into one value that the form keeps in profile_ from Form_Load
// on. The edition code is stored as given and the other fields are copied from the stock part of
// the edition record. A field added to StkgesProfile must also be copied here, otherwise it keeps
// its default in every edition.
StkgesProfile stkgesProfile(const QString& edition) {
    StkgesProfile p;
    p.edition = edition;
    // Only the stock part of the record is read. The copies made below leave the returned profile
    // independent of this reference.
    const shell::StockEdition& s = shell::editionOf(edition).stock;
    p.multiDepot = s.multiDepot;
    p.beverage = s.beverage;
    // The names differ on the two sides: supplierFields becomes supplierCombo here, and
    // resetsDateAndComments becomes resetDateAndComments on the next line.
    p.supplierCombo = s.supplierFields;
    p.resetDateAndComments = s.resetsDateAndComments;
    p.manufacturing = s.manufacturing;
    // The grid travels as its name, and movementGrid() compares that text exactly to find the
    // control. A grid renamed in the window must be renamed in the edition record and in
    // movementGrid() as well.
    p.movementGrid = s.movementGrid;
    return p;
}
} // namespace stock

// Builds the controls only. No file is opened and profile_ still holds its defaults, so anything
// that depends on the edition profile has to wait for Form_Load.
XA_stkges::XA_stkges() {
    setObjectName("XA_stkges");
    buildWindow();
}

XA_stkges::~XA_stkges() = default;

// Creates the controls from one table: each row gives a name, the member to fill, a caption, the
// container, the place, then options and handlers. A container stands before the rows placed in
// it. Controls of all the editions are built, and Form_Load decides which are visible. The pointer
// members have no initial value, so none may be used before build() has run. txtta is filled from
// 1 to 10 only, so a loop over it must start at 1.
void XA_stkges::buildWindow() {
    using namespace ui::layout;
    using S = XA_stkges;
    setCaption(QStringLiteral("Entrées / Sorties de stock"));
    resize(1320, 700);
    // The depot options carry the captions of the depots of the edition.
    QString depotCaptions[] = {QStringLiteral("OSTRANE"), QStringLiteral("LE TARBEL"), kCustomerDepotCaption,
                               QStringLiteral("IVRENE")};
    // A depot replaces the caption at its own option number, and a number outside 0 to 3 has no
    // button and is skipped. For example, option 2 replaces kCustomerDepotCaption, while -1 or 4
    // changes nothing. An index no depot claims keeps the caption given above, and if two depots
    // share a number the later one wins. The bound 4 must follow the size of Option1 and of this
    // array.
    for (const Depot& d : depots())
        if (d.option >= 0 && d.option < 4) depotCaptions[d.option] = d.caption;
    // Shared options: narrow3 serves the two three-character boxes, selcol and txtcol, and price
    // makes the ten boxes of Frame7 read-only, so their content comes from code and not from
    // typing.
    const Options narrow3 = {.maxWidth = 60, .maxLength = 3};
    const Options price = {.readOnly = true};
    // clang-format off
    const Item items[] = {
        // name             member             caption                                  in              place
        // ------------------------------------------------------------ list state: buttons and selection
        {"top",             rowGroup(),        "",                                      "",             down()},
        {"Frame1",          Frame1,            "Votre choix",                           "top",          across()},
        {"cmdajout",        cmdajout,          "Ajouter",                               "Frame1",       across(), {}, click(&S::cmdajout_Click)},
        {"cmdsupprime",     cmdsupprime,       "Supprimer",                             "Frame1",       across(), {}, click(&S::cmdsupprime_Click)},
        {"CmdImp",          CmdImp,            "Imprimer",                              "Frame1",       across(), {}, click(&S::CmdImp_Click)},
        {"cmdquitte",       cmdquitte,         "Quitter",                               "Frame1",       across(), {}, click(&S::cmdquitte_Click)},
        {"Frame2",          Frame2,            "",                                      "top",          across(1)},
        {"Label1",          Label1,            "Etat des mouvements ",                  "Frame2",       cell(0, 0)},
        {"Option2_0",       Option2[0],        "Tous les mouvements",                   "Frame2",       cell(0, 1), {}, click(&S::Option2_Click, 0)},
        {"Option2_1",       Option2[1],        "Inventaire",                            "Frame2",       cell(0, 2), {}, click(&S::Option2_Click, 1)},
        {"Option2_2",       Option2[2],        "Entrées en stock",                      "Frame2",       cell(0, 3), {}, click(&S::Option2_Click, 2)},
        {"Option2_3",       Option2[3],        "Sorties de stock",                      "Frame2",       cell(0, 4), {}, click(&S::Option2_Click, 3)},
        {"Label2",          Label2,            "Référence de Stockage",                 "Frame2",       cell(1, 0)},
        {"selref",          selref,            "",                                      "Frame2",       cell(1, 1, 1, 2), {.maxLength = 13}, change(&S::selref_Change)},
        {"selcol",          selcol,            "",                                      "Frame2",       cell(1, 3), narrow3, change(&S::selcol_Change)},
        // ------------------------------------------------------------ movement grids (one shown, by edition)
        {"Label3",          Label3,            "LES MOUVEMENTS DE STOCK",               "",             down()},
        {"DBGrid2",         DBGrid2,           "",                                      "",             down(3), {.headings = headings(movementColumns(QStringLiteral("DBGrid2")))}, headClick(&S::MovementGrid_HeadClick)},
        {"DBGrid4",         DBGrid4,           "",                                      "",             down(3), {.headings = headings(movementColumns(QStringLiteral("DBGrid4")))}, headClick(&S::MovementGrid_HeadClick)},
        {"DBGrid6",         DBGrid6,           "",                                      "",             down(3), {.headings = headings(movementColumns(QStringLiteral("DBGrid6")))}, headClick(&S::MovementGrid_HeadClick)},
        // ------------------------------------------------------------ entry of one movement
        {"Frame3",          Frame3,            "",                                      "",             down()},
        {"Frame3Entry",     panel(),           "",                                      "Frame3",       across(3)},
        {"",                label(),           "Référence",                             "Frame3Entry",  cell(0, 0)},
        {"txtref",          txtref,            "",                                      "Frame3Entry",  cell(0, 1), {.maxLength = 13}, change(&S::txtref_Change)},
        {"txtcol",          txtcol,            "",                                      "Frame3Entry",  cell(0, 2), narrow3, {change(&S::txtcol_Change), lostFocus(&S::txtcol_LostFocus)}},
        {"Txtlib",          Txtlib,            "",                                      "Frame3Entry",  cell(0, 3, 1, 3), {.maxLength = 62}, change(&S::Txtlib_Change)},
        {"Label5",          Label5,            "(E)ntrée  (S)ortie ou (I)nventaire",    "Frame3Entry",  cell(1, 0)},
        {"txteta",          txteta,            "",                                      "Frame3Entry",  cell(1, 1), {.maxWidth = 40, .maxLength = 1}, lostFocus(&S::txteta_LostFocus)},
        {"Label6",          Label6,            "Stock actuel : ",                       "Frame3Entry",  cell(1, 3, 1, 3)},
        {"",                label(),           "Quantité",                              "Frame3Entry",  cell(2, 0)},
        {"txtqte",          txtqte,            "",                                      "Frame3Entry",  cell(2, 1), {.maxLength = 12}, {gotFocus(&S::txtqte_GotFocus), lostFocus(&S::txtqte_LostFocus)}},
        {"",                label(),           "Prix",                                  "Frame3Entry",  cell(2, 2)},
        {"txtpri",          txtpri,            "",                                      "Frame3Entry",  cell(2, 3), {.maxLength = 14}, {gotFocus(&S::txtpri_GotFocus), lostFocus(&S::txtpri_LostFocus)}},
        {"Label7",          Label7,            "Date du mouvement",                     "Frame3Entry",  cell(3, 0)},
        {"mskdatstk",       mskdatstk,         "",                                      "Frame3Entry",  cell(3, 1), {}, lostFocus(&S::mskdatstk_LostFocus)},
        {"mskdatjour",      mskdatjour,        "",                                      "Frame3Entry",  cell(3, 3), {.enabled = false}},
        {"",                label(),           "Commentaires",                          "Frame3Entry",  cell(4, 0)},
        {"txtcom",          txtcom,            "",                                      "Frame3Entry",  cell(4, 1, 1, 3), {.maxLength = 30}},
        {"txtmemo",         txtmemo,           "",                                      "Frame3Entry",  cell(5, 1, 1, 5), {.maxHeight = 44}},
        {"",                label(),           "Fournisseur",                           "Frame3Entry",  cell(6, 0)},
        {"Combo1",          Combo1,            "",                                      "Frame3Entry",  cell(6, 1, 1, 3), {}, lostFocus(&S::Combo1_LostFocus)},
        {"txtfou",          txtfou,            "",                                      "Frame3",       loose(), {.hidden = true, .maxLength = 6}, lostFocus(&S::txtfou_LostFocus)},
        {"Txtdat",          Txtdat,            "",                                      "Frame3",       loose(), {.hidden = true, .maxLength = 10}},
        {"cmdValide",       cmdValide,         "Valider",                               "Frame3Entry",  cell(7, 1), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",       cmdAnnule,         "Annuler",                               "Frame3Entry",  cell(7, 2), {}, click(&S::cmdAnnule_Click)},
        {"Frame3Side",      columnGroup(),     "",                                      "Frame3",       across(2)},
        {"Frame30",         Frame30,           "Dépôt mouvementé",                      "Frame3Side",   down()},
        {"Option1_0",       Option1[0],        depotCaptions[0],                        "Frame30",      cell(0, 0), {}, click(&S::Option1_Click, 0)},
        {"Option1_1",       Option1[1],        depotCaptions[1],                        "Frame30",      cell(0, 1), {}, click(&S::Option1_Click, 1)},
        {"Option1_2",       Option1[2],        depotCaptions[2],                        "Frame30",      cell(0, 2), {}, click(&S::Option1_Click, 2)},
        {"Option1_3",       Option1[3],        depotCaptions[3],                        "Frame30",      cell(0, 3), {}, click(&S::Option1_Click, 3)},
        {"Combo10",         Combo10,           "",                                      "Frame30",      cell(1, 0, 1, 4), {}, lostFocus(&S::Combo10_LostFocus)},
        {"Txtclt",          Txtclt,            "",                                      "Frame30",      loose(), {.hidden = true, .maxLength = 6}},
        {"Frame7",          Frame7,            "",                                      "Frame3Side",   down()},
        {"txtta1",          txtta[1],          "",                                      "Frame7",       cell(1, 0), price},
        {"",                label(),           "PV 1",                                  "Frame7",       cell(0, 0)},
        {"txtta2",          txtta[2],          "",                                      "Frame7",       cell(1, 1), price},
        {"",                label(),           "PV 2",                                  "Frame7",       cell(0, 1)},
        {"txtta3",          txtta[3],          "",                                      "Frame7",       cell(1, 2), price},
        {"",                label(),           "PV 3",                                  "Frame7",       cell(0, 2)},
        {"txtta4",          txtta[4],          "",                                      "Frame7",       cell(1, 3), price},
        {"",                label(),           "PV 4",                                  "Frame7",       cell(0, 3)},
        {"txtta5",          txtta[5],          "",                                      "Frame7",       cell(1, 4), price},
        {"",                label(),           "PV 5",                                  "Frame7",       cell(0, 4)},
        {"txtta6",          txtta[6],          "",                                      "Frame7",       cell(3, 0), price},
        {"",                label(),           "PV 6",                                  "Frame7",       cell(2, 0)},
        {"txtta7",          txtta[7],          "",                                      "Frame7",       cell(3, 1), price},
        {"",                label(),           "PV 7",                                  "Frame7",       cell(2, 1)},
        {"txtta8",          txtta[8],          "",                                      "Frame7",       cell(3, 2), price},
        {"",                label(),           "PV 8",                                  "Frame7",       cell(2, 2)},
        {"txtta9",          txtta[9],          "",                                      "Frame7",       cell(3, 3), price},
        {"",                label(),           "%rem retro",                            "Frame7",       cell(2, 3)},
        {"txtta10",         txtta[10],         "",                                      "Frame7",       cell(3, 4), price},
        {"",                label(),           "Rétro cession",                         "Frame7",       cell(2, 4)},
        {"lblmarge",        lblmarge,          "Marge .",                               "Frame7",       cell(4, 0, 1, 5)},
        {"",                stretch(),         "",                                      "Frame3Side",   down()},
        // ------------------------------------------------------------ the articles kept in stock
        {"Frame4",          Frame4,            "",                                      "",             down(2)},
        {"Label4",          Label4,            "LES ARTICLES TENUS EN STOCK",           "Frame4",       down()},
        {"DBGrid1",         DBGrid1,           "",                                      "Frame4",       down(), {.headings = headings(articleColumns())}, {dblClick(&S::DBGrid1_DblClick), headClick(&S::DBGrid1_HeadClick)}},
        // ------------------------------------------------------------ waiting supplier notes (GV)
        {"Frame5",          Frame5,            "",                                      "",             down(3)},
        {"Frame5Selection", panel(),           "",                                      "Frame5",       down()},
        {"",                label(),           "Sélectionner le fournisseur -  code :", "Frame5Selection", cell(0, 0)},
        {"selcode",         selcode,           "",                                      "Frame5Selection", cell(0, 1), {.maxLength = 6}, lostFocus(&S::selcode_LostFocus)},
        {"",                label(),           "Sélectionner le Bon Livraison -  code :", "Frame5Selection", cell(0, 2)},
        {"selbl",           selbl,             "",                                      "Frame5Selection", cell(0, 3), {.maxLength = 20}, lostFocus(&S::selbl_LostFocus)},
        {"",                label(),           "Mois de livraison",                     "Frame5Selection", cell(0, 4)},
        {"selmm",           selmm,             "",                                      "Frame5Selection", cell(0, 5), {.maxLength = 2}, lostFocus(&S::selmm_LostFocus)},
        {"",                label(),           "famille",                               "Frame5Selection", cell(1, 0)},
        {"selfam",          selfam,            "",                                      "Frame5Selection", cell(1, 1), {.maxLength = 3}, lostFocus(&S::selfam_LostFocus)},
        {"",                label(),           "Sous Famille",                          "Frame5Selection", cell(1, 2)},
        {"selsfam",         selsfam,           "",                                      "Frame5Selection", cell(1, 3), {.maxLength = 3}, lostFocus(&S::selsfam_LostFocus)},
        {"",                label(),           "s/sous famille",                        "Frame5Selection", cell(1, 4)},
        {"selssfam",        selssfam,          "",                                      "Frame5Selection", cell(1, 5), {.maxLength = 3}, lostFocus(&S::selssfam_LostFocus)},
        {"cmdimp_stk",      cmdimp_stk,        "Imprimer",                              "Frame5Selection", cell(0, 7), {}, click(&S::cmdimp_stk_Click)},
        {"",                label(),           "Edition de la sélection",               "Frame5Selection", cell(0, 6)},
        {"cmdvalsup",       cmdvalsup,         "Pointer",                               "Frame5Selection", cell(1, 7), {}, click(&S::cmdvalsup_Click)},
        {"",                label(),           "Pointer toutes écritures en attente afficher ci-dessus", "Frame5Selection", cell(1, 6)},
        {"",                label(),           "Mouvements de stocks en attente de validation", "Frame5", down()},
        {"DBGrid10",        DBGrid10,          "",                                      "Frame5",       down(2), {.headings = headings(pendingColumns(false))}, {headClick(&S::DBGrid10_HeadClick), dblClick(&S::DBGrid10_DblClick)}},
        {"Frame6",          Frame6,            "SELECTIONNER LE CODE ARTICLE STOCKE POUR LA VENTE A NOS CLIENTS QUI CORRESPOND A CETTE LIVRAISON", "Frame5", down(2)},
        {"",                label(),           "Référence ",                            "Frame6",       cell(0, 0)},
        {"Txtart",          Txtart,            "",                                      "Frame6",       cell(0, 1), {.maxLength = 13}, change(&S::Txtart_Change)},
        {"",                label(),           "Désignation",                           "Frame6",       cell(0, 2)},
        {"txtlibart",       txtlibart,         "",                                      "Frame6",       cell(0, 3), {.maxLength = 50}, change(&S::txtlibart_Change)},
        {"cmdval_ref_zen",  cmdval_ref_zen,    "Valider",                               "Frame6",       cell(0, 4), {}, click(&S::cmdval_ref_zen_Click)},
        {"",                label(),           "LES ARTICLES",                          "Frame6",       cell(1, 0)},
        {"DBGrid3",         DBGrid3,           "",                                      "Frame6",       cell(2, 0, 1, 5), {.headings = headings(ownArticleColumns())}, dblClick(&S::DBGrid3_DblClick)},
    };
    // clang-format on
    build(this, items);
    // Must follow build(), which gives Option1 its buttons. It makes the first depot the choice
    // before any click; Form_Load does not set it again.
    Option1[0]->setChecked(true);
}


// True only when both conditions hold: the global switch is "O" and the edition has the beverage
// profile. It is worked out at each call, so a change of gl_stk_bl counts at once, and it is false
// until Form_Load has filled profile_.
bool XA_stkges::supplierNoteMode() const { return gl_stk_bl == QLatin1String("O") && profile_.beverage; }

// DBGrid2 is the fallback for any other name, including the empty one profile_ holds before
// Form_Load, so the result is never null once the window is built. The comparison is
// case-sensitive.
ui::DataGrid* XA_stkges::movementGrid() const {
    if (profile_.movementGrid == QLatin1String("DBGrid4")) return DBGrid4;
    if (profile_.movementGrid == QLatin1String("DBGrid6")) return DBGrid6;
    return DBGrid2;
}

// Works in two stages: first the state of the controls, which needs no file, then the files and
// the first list inside guarded(). The profile is read before everything else because the
// visibility, the choice of files and supplierNoteMode() all depend on it.
void XA_stkges::Form_Load() {
    profile_ = stkgesProfile(gl_spe_cod);
    // The entry is empty and the screen in its list state, even when a file
    // below cannot be opened.
    x_cle_stk.clear();
    // The row marker and the key cleared just above are plain members, so emptying the boxes does
    // not touch them; they are reset here so that nothing from an earlier load carries over.
    aig_rec = 0;
    // Txtdat and txtfou are hidden boxes, so an old value in them would not be seen on the screen.
    // Txtnom, cleared next, is a string member and not a control, which is why it is not in this
    // list.
    for (ui::TextBox* b : {txtref, txtcol, Txtlib, txteta, txtqte, txtpri, Txtdat, txtfou}) b->setText(QString());
    Txtnom.clear();
    // Emptied with the rest of the entry, then filled with today's date further down, so the date
    // of a new entry is not blank when the load ends.
    mskdatstk->setText(QString());
    txtcom->setText(QString());
    txtmemo->setText(QString());
    // Hides every optional part first, so that the lines below need only show what the edition
    // uses and nothing remains from another state. The three movement grids are all hidden here
    // and none is shown again by this method itself. The element type is written out because the
    // controls are of different classes and a bare list of them would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, DBGrid2, DBGrid4, DBGrid6, Frame3, Frame4, Frame7,
                                                      Frame30, Combo10, Combo1, Frame5, Frame6})
        w->setVisible(false);
    Frame1->setVisible(true);
    Frame2->setVisible(true);
    // Frame30, Combo1 and Frame7 lie inside Frame3, which stays hidden. Making them visible now
    // only marks them, and they appear when Frame3 is shown. Combo10 stays hidden even in the
    // multi-depot edition.
    Frame30->setVisible(profile_.multiDepot);
    Combo1->setVisible(profile_.supplierCombo);
    Frame7->setVisible(profile_.beverage);
    // The date is read once, so the two date boxes and xdatjour agree even if the load runs across
    // midnight.
    const QDate today = vb::Date();
    // Day and month are padded to two digits: 5 March 2024 gives "05/03/2024". The box is
    // disabled, so the user cannot alter it.
    mskdatjour->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
    mskdatstk->setText(mskdatjour->Text());
    // Derived from the text of mskdatjour, so it must come after the box has been filled.
    xdatjour = sortableOf(mskdatjour->Text());
    // Neither an addition nor a change is in progress. These flags are not members of the form and
    // can outlast it, so a value left by an earlier opening would otherwise be taken up here.
    // showListState() clears the same pair.
    gl_ajout_stk = vbFalse;
    gl_modif_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    // Both boxes are emptied first, so a selection from an earlier load does not stay when no
    // article is handed over.
    selref->setText(QString());
    selcol->setText(QString());
    // An article handed over by another screen preselects the list. Surrounding blanks are
    // removed, so " A12 " is entered as "A12", and a value made only of blanks leaves the box
    // empty. gl_ref_art itself is not cleared.
    if (!gl_ref_art.isEmpty()) selref->setText(gl_ref_art.trimmed());
    // Every load starts on "Tous les mouvements", set before the first reading of the list below.
    Option2[0]->setValue(true);

    // Everything that needs a file is in this block, after the controls have been set. Steps run
    // in order, so a failure part way leaves the later files unopened and the lists unread.
    shell::guarded([this] {
        // Here Db1 is zendaro.mdb and Db2 is stocks.mdb, the reverse of XA_stkedt, so code moved
        // between the two screens must swap them. Both are opened before the combos are filled.
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("stocks.mdb")));
        // Each combo is filled only in the edition that uses it, so in the others its model,
        // customers_ or suppliers_, is not set by this load.
        if (profile_.multiDepot) FillCustomerCombo();
        if (profile_.supplierCombo) FillSupplierCombo();
        // Depends on the beverage profile alone, not on supplierNoteMode(): the table check and
        // the two supplier files apply even when the ordinary movement list is shown.
        if (profile_.beverage) {
            // Checked before the supplier files are opened, so a zendaro.mdb without this table
            // stops the load here with a table-not-found error instead of failing later in a
            // query.
            if (!Db1->tableExists(QStringLiteral("strparassf"))) db::raise(db::errTableNotFound);
            // Db4 and Db5 are assigned only in this branch, so code using them must first make
            // sure that the edition is the beverage one.
            Db4 = db::Database::open(shell::dataFile(QStringLiteral("frs_stock.mdb")));
            Db5 = db::Database::open(shell::dataFile(QStringLiteral("frs_zendaro.mdb")));
        }
        // The handle is not kept: no member refers to fabrication.mdb, and code that needs the
        // file must open it itself.
        if (profile_.manufacturing) db::Database::open(shell::dataFile(QStringLiteral("fabrication.mdb")));
        // The ordinary screen finishes here with its movement list. The return leaves only the
        // lambda, and the lines after it are for the supplier notes alone.
        if (!supplierNoteMode()) {
            RefreshMovementList();
            return;
        }
        ui::setMousePointer(ui::vbHourglass);
        // The waiting lines are brought up to date before RefreshPendingNotes() reads them; in the
        // other order the list would show the state before the refresh.
        refreshWaitingLines(gl_chemin);
        // The note number and the supplier code are set before the list is read. Both boxes react
        // to losing the focus, not to a change of text, so filling them does not read the list and
        // the explicit call below is needed. The code fills the six characters the box allows.
        selbl->setText(QString());
        selcode->setText(QStringLiteral("999999"));
        RefreshPendingNotes();
        ui::setMousePointer(ui::vbDefault);
    });
}

// Drops the database with attached files that was kept for postings and deletions, so it does not
// outlive this opening. Db1, Db2, Db4 and Db5 are left to the next load or to the end of the form.
// The cancel argument is not used, so this method never holds back the closing.
void XA_stkges::Form_Unload(bool&) { stockFiles_.reset(); }

// Puts the window back to the list after an entry. It changes visibility, the two flags and the
// pointer only: the boxes keep their text, and no list is read again, so a caller that has changed
// the data must refresh it itself.
void XA_stkges::showListState() {
    DBGrid1->setVisible(false);
    Frame1->setVisible(true);
    Frame2->setVisible(true);
    // Frame7 is hidden here in every edition and not marked visible again, unlike in Form_Load.
    // Combo1 is left as it was, since it disappears with Frame3, which contains it.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Frame4, Frame7, Frame30, Combo10}) w->setVisible(false);
    // Must come after the loop, which has just hidden Frame30. As it lies in the hidden Frame3, it
    // is only made ready for the next time the entry is shown.
    if (profile_.multiDepot) Frame30->setVisible(true);
    // With both flags down the form is in neither an addition nor a change, the same state as
    // after Form_Load.
    gl_modif_stk = vbFalse;
    gl_ajout_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

#include "moc_XA_stkges.cpp"
