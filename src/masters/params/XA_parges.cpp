/*
 * Lets the user pick a parameter table of zendaro.mdb, see its rows in a grid and add, change or
 * delete them through one shared entry panel. The choice in Combo1 sets table_, whose description
 * gives the select, grid, field limits and frames to use; Rs1 is the record set the buttons work
 * on. Adding and changing differ by the globals gl_ajout and gl_modif, which must be set before
 * cmdValide_Click decides what to write. Table "10", the special prices, has a key of three parts
 * and its own frames, so it is treated apart in nearly every step.
 */
#include "masters/params/XA_parges.h"

#include "data/numberboxes.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <algorithm>

using namespace masters::params;

// Describes the screen as a list of items and has build() make it. The grids are added from the
// table descriptions and the panel from a fixed list, so a new table with its own grid needs no
// change here.
XA_parges::XA_parges() {
    using namespace ui::layout;
    using S = XA_parges;
    setObjectName("XA_parges");
    setCaption(QStringLiteral("Les tables de paramètrage"));
    resize(1000, 640);
    // clang-format off
    std::vector<Item> items = {
        // name           member            caption                           in               place
        {"Combo1",        Combo1,           "",                               "",              down(0, Qt::AlignLeft), {.editable = false, .minWidth = 320}, click(&S::Combo1_Click)},
        {"middle",        rowGroup(),       "",                               "",              down(1)},
        {"gridArea",      columnGroup(),    "",                               "middle",        across(1)},
        {"Label1",        Label1,           "",                               "gridArea",      down()},
    };
    // clang-format on
    std::vector<QByteArray> gridNames;   // the names of the grids' rows, kept while the table is built
    // The items keep bare pointers into gridNames, so that vector must stay alive and unchanged
    // until build() has returned.
    appendGridItems(items, gridNames);
    appendPanelItems(items);
    build(this, std::span<const Item>(items.data(), items.size()));
    // The scrolling area the table fills takes no focus itself: the screen
    // opens on its list of tables, as it always did.
    if (auto* scroll = findChild<QWidget*>(QStringLiteral("contentScroll"))) scroll->setFocusPolicy(Qt::NoFocus);
    // Label1 is one of the items, so its font can be touched only after build().
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
}

// One grid per table; only the chosen table's grid is visible.
void XA_parges::appendGridItems(std::vector<ui::layout::Item>& items, std::vector<QByteArray>& gridNames) {
    using namespace ui::layout;
    gridNames.reserve(allGrids().size());
    for (const ParamTable& t : allGrids()) {
        // Several tables may name the same grid; it is made for the first of them and skipped for
        // the others, so a grid name stands for one widget.
        if (std::any_of(gridNames.begin(), gridNames.end(), [&t](const QByteArray& n) { return n == t.grid.toLatin1(); })) continue;
        gridNames.push_back(t.grid.toLatin1());
        // The maker runs later, inside build(), when the loop is over; it therefore holds its own
        // copy of the table description.
        items.push_back({gridNames.back().constData(),
                         Slot([this, t](QWidget*, const QString&, const QString&, const Options&) -> QWidget* {
                             // Filed under the grid's name, which is how Combo1_Change finds it
                             // and ResetTableView hides it.
                             return grids[t.grid] = makeGrid(t);
                         }),
                         "", "gridArea", down()});
    }
}

// The panel beside the grids: the buttons of the list, the entry of a row
// (its payment terms, special price and retrocession frames) and the
// selection of the special prices.
void XA_parges::appendPanelItems(std::vector<ui::layout::Item>& items) {
    using namespace ui::layout;
    using S = XA_parges;
    const Options amount = {.maxWidth = 80};
    // clang-format off
    items.insert(items.end(), {
        {"side",          columnGroup(),    "",                               "middle",        across()},
        // ------------------------------------------------------------ choice
        {"Frame1",        Frame1,           "Votre choix",                    "side",          down()},
        {"cmdajout",      cmdajout,         "&Ajouter",                       "Frame1",        down(), {}, click(&S::cmdajout_Click)},
        {"cmdmodifier",   cmdmodifier,      "&Modifier",                      "Frame1",        down(), {}, click(&S::cmdmodifier_Click)},
        {"cmdsupprime",   cmdsupprime,      "&Supprimer",                     "Frame1",        down(), {}, click(&S::cmdsupprime_Click)},
        {"CmdImp",        CmdImp,           "&Imprimer",                      "Frame1",        down(), {}, click(&S::CmdImp_Click)},
        {"cmdquitte",     cmdquitte,        "&Quitter",                       "Frame1",        down(), {}, click(&S::cmdquitte_Click)},
        // ------------------------------------------------------------ entry
        {"Frame2",        Frame2,           "",                               "",              down()},
        {"Label17",       label(),          "Code ",                          "Frame2",        cell(0, 0)},
        {"Txtcod",        Txtcod,           "",                               "Frame2",        cell(0, 1), {.maxWidth = 260}, lostFocus(&S::Txtcod_LostFocus)},
        {"Label18",       label(),          "Libellé ",                       "Frame2",        cell(1, 0)},
        {"Txtlib",        Txtlib,           "",                               "Frame2",        cell(1, 1)},
        {"entryButtons",  rowGroup(),       "",                               "Frame2",        cell(5, 0, 1, 2)},
        {"",              stretch(),        "",                               "entryButtons",  across()},
        {"cmdValide",     cmdValide,        "&Valider",                       "entryButtons",  across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",     cmdAnnule,        "A&nnuler",                       "entryButtons",  across(), {}, click(&S::cmdAnnule_Click)},
        // payment terms
        {"Frame3",        Frame3,           "",                               "Frame2",        cell(2, 0, 1, 2)},
        {"Label3",        label(),          "A",                              "Frame3",        cell(0, 0)},
        {"txta",          txta,             "",                               "Frame3",        cell(0, 1), {.maxWidth = 40}, validate(&S::txta_Validate)},
        {"Label4",        label(),          " A=1, si Fin de Mois, sinon A= 0", "Frame3",      cell(0, 2)},
        {"Label5",        label(),          "B",                              "Frame3",        cell(1, 0)},
        {"txtb",          txtb,             "",                               "Frame3",        cell(1, 1), {.maxWidth = 40}, validate(&S::txtb_Validate)},
        {"Label6",        label(),          " B=1, si +30 jours, =2, si +60 jours", "Frame3",  cell(1, 2)},
        {"Label7",        label(),          " B=8, si +10 jours, =9, si +45 jours", "Frame3",  cell(2, 2)},
        {"Label8",        label(),          "C",                              "Frame3",        cell(3, 0)},
        {"txtc",          txtc,             "",                               "Frame3",        cell(3, 1), {.maxWidth = 40}, validate(&S::txtc_Validate)},
        {"Label9",        label(),          " C = le N° jour, si FM le ..                  ex : C=5, si fin de mois le 5", "Frame3", cell(3, 2)},
        // special price
        {"Frame4",        Frame4,           "",                               "Frame2",        cell(3, 0, 1, 2)},
        {"Combo3",        Combo3,           "",                               "Frame4",        cell(0, 0, 1, 5), {.editable = false}, click(&S::Combo3_Click)},
        {"Combo2",        Combo2,           "",                               "Frame4",        cell(1, 0, 1, 5), {.editable = false}, click(&S::Combo2_Click)},
        {"txttar_clt",    txttar_clt,       "",                               "Frame4",        cell(2, 0), {.maxWidth = 80, .readOnly = true}},
        {"txttar_ref",    txttar_ref,       "",                               "Frame4",        cell(2, 1), {.maxWidth = 120, .readOnly = true}},
        {"txttar_col",    txttar_col,       "",                               "Frame4",        cell(2, 2), {.maxWidth = 50, .readOnly = true}},
        {"Label10",       label(),          "Tarif Spécial de cet article pour ce client", "Frame4", cell(2, 3)},
        {"txttar_pvt",    txttar_pvt,       "",                               "Frame4",        cell(2, 4), {.maxWidth = 100}, lostFocus(&S::txttar_pvt_LostFocus)},
        // retrocession
        {"Frame6",        Frame6,           "Mode de calcul du tarif de rétrocession", "Frame2", cell(4, 0, 1, 2)},
        {"Option1_0",     Option1[0],       "Aucun calcul           - Retrrocession = Dernier Prix d'achat", "Frame6", cell(0, 0, 1, 3)},
        {"Option1_1",     Option1[1],       "Montant fixe par col - Retrrocession = Dernier Prix d'achat   + ", "Frame6", cell(1, 0)},
        {"Option1_2",     Option1[2],       "Montant fixe par litre - Retrrocession = Dernier Prix d'achat   + ", "Frame6", cell(2, 0)},
        {"Option1_3",     Option1[3],       "Montant combiné :",              "Frame6",        cell(3, 0, 1, 3)},
        {"txttyp",        txttyp,           "",                               "Frame6",        loose(), {.hidden = true, .maxWidth = 30}},
        {"txtcol",        txtcol,           "",                               "Frame6",        cell(1, 1), amount},
        {"Label11",       label(),          " /col",                          "Frame6",        cell(1, 2)},
        {"txtlitre",      txtlitre,         "",                               "Frame6",        cell(2, 1), amount},
        {"Label12",       label(),          " /litre",                        "Frame6",        cell(2, 2)},
        {"Label13",       label(),          "Montant fixe par col si contenance <= 1 litre , soit  ", "Frame6", cell(4, 0)},
        {"txtcol_c",      txtcol_c,         "",                               "Frame6",        cell(4, 1), amount},
        {"Label14",       label(),          " /col",                          "Frame6",        cell(4, 2)},
        {"Label15",       label(),          "Montant fixe par litre si contenance >  1 litre , soit  ", "Frame6", cell(5, 0)},
        {"txtlitre_c",    txtlitre_c,       "",                               "Frame6",        cell(5, 1), amount},
        {"Label16",       label(),          " /litre",                        "Frame6",        cell(5, 2)},
        // ------------------------------------------------------------ selection of the special prices
        {"Frame5",        Frame5,           "",                               "side",          down()},
        {"Label19",       label(),          "Sélectionner les tarifs à afficher", "Frame5",    down()},
        {"Combo4",        Combo4,           "",                               "Frame5",        down(), {.editable = false}, click(&S::Combo4_Click)},
        {"Combo5",        Combo5,           "",                               "Frame5",        down(), {.editable = false}, click(&S::Combo5_Click)},
        {"cmdvalimp",     cmdvalimp,        "A&ppliquer",                     "Frame5",        down(), {}, click(&S::cmdvalimp_Click)},
        {"",              stretch(),        "",                               "side",          down()},
    });
    // clang-format on
}

XA_parges::~XA_parges() = default;

// Opens the database and fills the list of tables, leaving the screen with no table chosen. The
// buttons stay hidden until a choice in the list succeeds.
void XA_parges::Form_Load() {
    // Kept: without its file the screen still opens, on its table list.
    try {
        // If this fails Db1 stays empty and the list is still filled; choosing a table then raises
        // the file error in Combo1_Change.
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    } catch (const db::RuntimeError& e) {
        ShowDataAccessError(e);
    }
    req_tar = {};
    ResetTableView();
    // Has to follow ResetTableView, which shows Frame1: without a chosen table its buttons have
    // nothing to act on.
    Frame1->setVisible(false);

    // While fromCode_ is set, Combo1_Click returns at once. Filling the list and selecting its
    // first entry would otherwise count as a choice by the user and start loading a table.
    fromCode_ = true;
    Combo1->Clear();
    for (const QString& row : tableListRows(gl_spe_cod)) Combo1->AddItem(row);
    Combo1->setListIndex(0);
    fromCode_ = false;

    // Both flags are globals and may hold values from elsewhere; neither adding nor changing is
    // under way when the screen opens.
    gl_ajout = vbFalse;
    gl_modif = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

void XA_parges::Combo1_Click() {
    if (fromCode_) return;
    Combo1_Change();
}

// Switches the screen to the chosen table: everything belonging to the former one is hidden and
// its record set dropped, then the new description is applied and the list loaded. Either the
// whole switch succeeds or the handler at the end returns to a screen without a table.
void XA_parges::Combo1_Change() {
    // The first two characters of the entry are the table number, kept as text: the later tests
    // compare it with "08" and "10".
    txt_sel = vb::Left(Combo1->Text(), 2);
    std::optional<ParamTable> chosen = findTable(txt_sel, gl_spe_cod);
    ResetTableView();
    Rs1.reset();
    table_ = chosen;
    if (!table_) {
        // "00", or a number the edition does not offer: the screen as at opening.
        Frame1->setVisible(false);
        return;
    }
    const ParamTable& t = *table_;
    try {
        // A database that failed to open is reported as an error of this block, so it gets the
        // same message and the same clearing as a failed query.
        if (!Db1) db::raise(db::errFileNotFound, db::errorText(db::errFileNotFound));
        // The special prices need their customer and article lists before the entry opens, because
        // the key is chosen there and not typed.
        if (t.number == QLatin1String("10")) {
            ui::setMousePointer(ui::vbHourglass);
            FillCustomerPickList();
            FillArticlePickList();
            Frame4->setVisible(true);
        }
        req_fic = t.baseSelect();
        // The list starts from the table's base select with no bound values; rowSelect replaces it
        // when a single row is wanted.
        req_sql = {req_fic, {}};
        // The grid must have been made by appendGridItems: at() throws for an unknown name and
        // does not add one.
        ui::DataGrid* g = grids.at(t.grid);
        g->setVisible(true);
        Label1->setText(t.caption);
        // Replaces the default limits of 3 and 30 that ResetTableView has just set.
        Txtcod->setMaxLength(t.codeLimit);
        Txtlib->setMaxLength(t.labelLimit);
        CmdImp->setVisible(t.printable);
        Frame6->setVisible(t.table == QLatin1String("strparassf"));
        // A special price has no code or label of its own: its boxes are the key and price boxes.
        showCodeAndLabel(t.number != QLatin1String("10"));
        RefreshTableGrid();
        // Such a table is for viewing: hiding Frame1 takes away its add, change and delete buttons
        // together.
        if (t.gridOnly) Frame1->setVisible(false);
    } catch (const db::RuntimeError& e) {
        // Kept: a table missing from an older database, for instance, leaves
        // no list and no button behind.
        ShowDataAccessError(e);
        ResetTableView();
        Frame1->setVisible(false);
        // With table_ empty the add, change, delete and validate handlers return before they touch
        // Rs1, which is dropped with it.
        table_.reset();
        Rs1.reset();
    }
    ui::setMousePointer(ui::vbDefault);
}

// Puts the panel back to its neutral state: no grid, no entry, default limits, code and label
// shown. It leaves Frame1 visible, so a caller that ends without a table must hide it afterwards.
void XA_parges::ResetTableView() {
    for (auto& [name, g] : grids) g->setVisible(false);
    Label1->setText(QString());
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    Frame3->setVisible(false);
    Frame4->setVisible(false);
    Frame5->setVisible(false);
    Frame6->setVisible(false);
    // cmdmodifier_Click locks these two lists; they are released here so the next table or entry
    // does not inherit the lock.
    Combo2->setEnabled(true);
    Combo3->setEnabled(true);
    CmdImp->setVisible(false);
    Txtcod->setMaxLength(3);
    Txtlib->setMaxLength(30);
    showCodeAndLabel(true);
    req_sql = {};
}

// Shows or hides the two boxes with their labels. The labels have no member and are found by the
// names given in appendPanelItems; renaming them there would leave them on screen, since a label
// not found is skipped.
void XA_parges::showCodeAndLabel(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(Txtcod), static_cast<QWidget*>(Txtlib),
                       static_cast<QWidget*>(Frame2->findChild<ui::Label*>("Label17")),
                       static_cast<QWidget*>(Frame2->findChild<ui::Label*>("Label18"))})
        if (w) w->setVisible(on);
}

// Replaces the buttons by the selection of special prices and fills its two lists, under the
// hourglass while they are read.
void XA_parges::ShowTariffSelection() {
    ui::setMousePointer(ui::vbHourglass);
    Frame1->setVisible(false);
    Frame5->setVisible(true);
    FillCustomerFilterList();
    FillArticleFilterList();
    ui::setMousePointer(ui::vbDefault);
}

// Opens an empty entry. Nothing reaches the table before cmdValide_Click, which recognises the
// case by gl_ajout.
void XA_parges::cmdajout_Click() {
    if (!table_) return;
    ClearEntryFields();
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    // What an earlier change left behind is forgotten, so neither its key nor its stored image can
    // be applied to the new row.
    modifiedKey_.clear();
    modifiedImage_.clear();
    Txtcod->setMaxLength(table_->codeLimit);
    Frame1->setVisible(false);
    Frame2->setVisible(true);
    // The payment terms belong to table "08" alone.
    Frame3->setVisible(txt_sel == QLatin1String("08"));
    // A change locks the code box, so it must be unlocked for a new code.
    Txtcod->setEnabled(true);
    if (txt_sel == QLatin1String("10")) Combo3->setFocus();
    else Txtcod->setFocus();
}

// Opens the selected row for changing. The key fields are locked, gl_modif is set, and
// cmdValide_Click later finds the row by the key kept in modifiedKey_.
void XA_parges::cmdmodifier_Click() {
    if (!table_) return;
    // For the special prices, a call made while Frame5 is hidden shows the selection and stops;
    // the row opens on a call made with Frame5 shown. isHidden() looks at the frame's own state,
    // not at that of its parents.
    if (txt_sel == QLatin1String("10") && Frame5->isHidden()) {
        ShowTariffSelection();
        return;
    }
    Frame5->setVisible(false);
    ClearEntryFields();
    // Set to 0 before the row is read and tested after it: a value of 9 then means the entry must
    // be given up, so an old 9 must not remain.
    aig = 0;
    ShowSelectedRecord();
    if (aig == 9) {
        cmdAnnule_Click();
        return;
    }
    // Customer and article form the key of a special price. Like the code box below, they cannot
    // be altered during a change, which would otherwise aim at another row.
    Combo2->setEnabled(false);
    Combo3->setEnabled(false);
    gl_ajout = vbFalse;
    gl_modif = vbTrue;
    Frame1->setVisible(false);
    Frame2->setVisible(true);
    Frame3->setVisible(txt_sel == QLatin1String("08"));
    Txtcod->setEnabled(false);
    if (txt_sel == QLatin1String("10")) txttar_pvt->setFocus();
    else Txtlib->setFocus();
}

// Gives the key values for rowSelect in the order it is called with elsewhere: customer,
// reference, colour for table "10", and the single code for the others.
QVariantList XA_parges::entryKey() const {
    // A row opened by Modify keeps its own key: the code box may show it cut
    // to the box's length.
    if (gl_modif == vbTrue && !modifiedKey_.isEmpty()) return modifiedKey_;
    if (txt_sel == QLatin1String("10")) return {txttar_clt->Text(), txttar_ref->Text(), txttar_col->Text()};
    return {Txtcod->Text()};
}

// Checks the entry, then writes it. The checks depend on the table and each refusal returns with
// the entry still open; once they pass, the row is looked up by its key and the result, together
// with gl_ajout and gl_modif, decides between adding, changing and refusing.
void XA_parges::cmdValide_Click() {
    if (!table_) return;
    const ParamTable& t = *table_;
    if (t.number != QLatin1String("10")) {
        // The code is stored in capitals, so "ab" and "AB" are looked up as the same code when
        // adding. The blank test below trims a copy; the text in the box keeps its spaces.
        Txtcod->setText(vb::UCase(Txtcod->Text()));
        if (vb::Trim(Txtcod->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral(" Code obligatoire"));
            Txtcod->setFocus();
            return;
        }
        if (vb::Trim(Txtlib->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral(" Libellé obligatoire"));
            Txtlib->setFocus();
            return;
        }
        // The payment-term boxes keep a refused value only while the focus is
        // held in them: Validate stores none of those values either.
        if (t.number == QLatin1String("08")) {
            // All three boxes are tested while this list is built, before the loop looks at the
            // results; the focus goes to the first refused one in the order A, B, C.
            const std::pair<ui::TextBox*, bool> terms[] = {{txta, acceptEndOfMonth(txta->Text())},
                                                           {txtb, acceptDelay(txtb->Text())},
                                                           {txtc, acceptDay(txtc->Text())}};
            for (const auto& [box, ok] : terms)
                if (!ok) {
                    box->setFocus();
                    return;
                }
        }
        // The retrocession amounts fill number fields: read as every number
        // box reads, refused before the row is written.
        if (t.table == QLatin1String("strparassf")) {
            // Only the boxes of the chosen kind are written; the others become 0.
            const std::pair<ui::TextBox*, const char*> amounts[] = {
                {Option1[1]->value() ? txtcol : nullptr, "Le montant par col"},
                {Option1[2]->value() ? txtlitre : nullptr, "Le montant par litre"},
                {Option1[3]->value() ? txtcol_c : nullptr, "Le montant par col"},
                {Option1[3]->value() ? txtlitre_c : nullptr, "Le montant par litre"}};
            // A null box stands for a kind that is not chosen. With Option1[3] selected, only
            // txtcol_c and txtlitre_c are read, and a bad text left in txtcol does not block the
            // entry. With Option1[0] nothing is read.
            for (const auto& [box, subject] : amounts) {
                if (!box) continue;
                const data::NumberReading r =
                    data::readNumberBox(box->Text(), {QString::fromUtf8(subject), data::NumberKind::PositiveAmount});
                if (r.accepted()) continue;
                ui::MsgBox(r.refusal, ui::vbOKOnly + ui::vbExclamation);
                // The focus moves only to a box the user can see on this screen; the message has
                // already named the amount.
                if (box->isVisibleTo(this)) box->setFocus();
                return;
            }
        }
    } else {
        const data::NumberReading special =
            data::readNumberBox(txttar_pvt->Text(), {QStringLiteral("Le tarif spécial"), data::NumberKind::PositiveAmount});
        // A text that is no number is let past this test and left to the one on the value below;
        // the other refusals stop here with their own message.
        if (!special.accepted() && !special.notANumber) {
            ui::MsgBox(special.refusal, ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        if (special.value == 0) {
            ui::MsgBox(QStringLiteral("Tarif Spécial =0 "));
            return;
        }
        // A special price belongs to one customer and one article.
        const QString clt = txttar_clt->Text();
        const QString ref = txttar_ref->Text();
        // kAll counts as no choice, just like a blank. The colour is not tested, so a special
        // price may be entered without one.
        if (vb::Trim(clt).isEmpty() || clt == kAll || vb::Trim(ref).isEmpty() || ref == kAll) {
            ui::MsgBox(QStringLiteral("Choisissez un client et un article"));
            return;
        }
    }
    try {
        // The same select serves both purposes: a new key must find no row, a changed one must
        // find its row. openList points Rs1 at this result, so from here on Rs1 no longer holds
        // the whole list.
        const Select s = rowSelect(t, entryKey());
        req_sql = s;
        openList(s);
        const bool found = Rs1->recordCount() > 0;
        // Tested before any write, so adding an existing code never changes the row that already
        // has it.
        if (found && gl_ajout == vbTrue) {
            ui::MsgBox(QStringLiteral("Ce code existe déjà"));
            cmdAnnule_Click();
            return;
        }
        // A row that was found is edited; one that was not found gets here only when no change is
        // under way. What remains, a change whose row has disappeared, goes to the message at the
        // end and writes nothing.
        if (found || gl_modif != vbTrue) {
            ui::setMousePointer(ui::vbHourglass);
            if (gl_ajout == vbTrue) Rs1->addNew();
            else {
                Rs1->moveFirst();
                // A row another workstation changed since Modify read it is
                // not written over: the entry stays open as typed.
                if (gl_modif == vbTrue) modifiedImage_.checkUnchanged(*Rs1);
                // Comes after the comparison, so a row that differs is refused before any of its
                // fields is touched.
                Rs1->edit();
            }
            // Fills the fields of the row opened by addNew or edit; update() then writes them, so
            // the three calls must keep this order.
            WriteRecord();
            Rs1->update();
            cmdAnnule_Click();
            return;
        }
        ui::MsgBox(QStringLiteral("Ce code n'existe pas"));
        cmdAnnule_Click();
    } catch (const db::RuntimeError& e) {
        // Kept: a refused write is dropped, and the entry stays open with
        // what was typed.
        if (Rs1) Rs1->cancelUpdate();
        ShowDataAccessError(e);
    }
}

// Leaving an entry, whether saved, refused as a duplicate or cancelled, passes through here and
// ends with the list being refreshed.
void XA_parges::cmdAnnule_Click() { RefreshTableGrid(); }

// Deletes the current row after a question. The key is taken from the record set, not from the
// boxes, so a value cut to the length of a box cannot select another row.
void XA_parges::cmdsupprime_Click() {
    if (!table_) return;
    const ParamTable& t = *table_;
    QVariantList key;
    QString shown;
    // Rs1 must stand on the chosen row before anything is read from it, since both the key and the
    // text of the question come from there.
    Rs1 ? Rs1->setAbsolutePosition(currentRow()) : db::raise(db::errNoCurrentRecord);
    if (t.number == QLatin1String("10")) {
        txttar_clt->setText(Rs1->text("tar_clt"));
        txttar_ref->setText(Rs1->text("tar_ref"));
        txttar_col->setText(Rs1->text("tar_col"));
        // The key holds the field values as stored, for the lookup, while the joined text
        // "customer-reference-colour" serves the question alone.
        key = {Rs1->value("tar_clt"), Rs1->value("tar_ref"), Rs1->value("tar_col")};
        shown = Rs1->text("tar_clt") + "-" + Rs1->text("tar_ref") + "-" + Rs1->text("tar_col");
    } else {
        key = {Rs1->value(t.codeField())};
        shown = Rs1->text(t.codeField());
    }
    Txtcod->setText(shown);
    const int answer = ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer le code ") + shown + QStringLiteral("? "),
                                  ui::vbYesNo + ui::vbQuestion);
    if (answer == ui::vbYes) {
        // The row is looked up again after the answer, and openList replaces the record set, so
        // the key had to be collected beforehand.
        const Select s = rowSelect(t, key);
        req_sql = s;
        openList(s);
        // No row means it has gone since the list was read; nothing is deleted and the refresh
        // below follows as usual.
        if (Rs1->recordCount() > 0) {
            Rs1->moveFirst();
            Rs1->deleteCurrent();
        }
    }
    // Runs after a "No" as well, so both answers end on the refreshed list.
    RefreshTableGrid();
}

void XA_parges::cmdquitte_Click() { ui::forms::unload(this); }

#include "moc_XA_parges.cpp"
