/*
 * Edits one customer's prices in the work table strpv of Db2, where they are filtered, sorted,
 * typed over or recalculated, and saves them to Db1 when the screen closes and the user agrees.
 * takeCustomer comes first: it finds the customer, fills strpv and shows the grid. The filter
 * controls rebuild req_aff, which both the listing and the calculation use, so a formula applies
 * to the filtered articles. listed_ ties each grid row to its work row and is rebuilt with every
 * listing.
 */
#include "masters/customers/GV_tarif.h"

#include "data/customers.h"
#include "data/numberboxes.h"
#include "data/textforms.h"
#include "platform/db/cursor.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QScopeGuard>
#include <QSignalBlocker>

using namespace masters::customers;

namespace {

// Columns count from 0 in the order of priceGridFields(). Both constants must move with that list,
// since listing, typing and writing index it directly.
const int kPriceColumn = 9;   // "PV Client"
const int kFirstNumberColumn = 6;   // the four price columns

// Runs a step whose failure is reported on the spot so that the handler can
// go on (see each use); false when it failed.
template <class F>
bool reported(F&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        // Exceptions not derived from std::exception are not caught here and still reach the
        // caller.
        ui::reportError(e);
    }
    return false;
}

} // namespace

// Builds the controls only; the data files are opened in Form_Load, so handlers that run before it
// must cope with an empty Db1 and Db2.
GV_tarif::GV_tarif() {
    setObjectName(QStringLiteral("GV_tarif"));
    buildWindow();
}

GV_tarif::~GV_tarif() = default;

// The fourth entry of an item names its parent by item name, so renaming "Frame3" means changing
// every row that refers to it.
void GV_tarif::buildWindow() {
    using namespace ui::layout;
    using S = GV_tarif;
    setCaption(QStringLiteral("Les Tarifs de vos clients"));
    // The size is in twips: at 15 twips per pixel, 15000 by 10000 gives 1000 by 666 pixels.
    resize(int(15000 / ui::twipsPerPixelX()), int(10000 / ui::twipsPerPixelY()));
    // clang-format off
    const Item items[] = {
        // name               member            caption                                  in        place
        {"Frame1",            Frame1,           "Veuillez choisir le client concerné , puis validez", "", down()},
        {"Label1",            Label1,           "N° Client",                             "Frame1", across()},
        {"Txtcde",            Txtcde,           "",                                      "Frame1", across()},
        {"Combo4",            Combo4,           "",                                      "Frame1", across(1)},
        {"Cmdvalclt",         Cmdvalclt,        "Valider",                               "Frame1", across(), {}, click(&S::Cmdvalclt_Click)},
        {"Frame3",            Frame3,           "Sélection de vos articles",             "",       down()},
        {"Label2",            Label2,           "Référence :",                           "Frame3", cell(0, 0)},
        {"selref",            selref,           "",                                      "Frame3", cell(0, 1), {}, change(&S::selref_Change)},
        {"selcol",            selcol,           "",                                      "Frame3", cell(0, 2), {}, change(&S::selcol_Change)},
        {"Label3",            Label3,           "Sélectionner la famille",               "Frame3", cell(1, 0)},
        {"Combo1",            Combo1,           "",                                      "Frame3", cell(1, 1, 1, 2), {}, {click(&S::Combo1_Click), lostFocus(&S::Combo1_LostFocus)}},
        {"Label4",            Label4,           "Sélectionner la sous-famille",          "Frame3", cell(2, 0)},
        {"Combo2",            Combo2,           "",                                      "Frame3", cell(2, 1, 1, 2), {}, {click(&S::Combo2_Click), lostFocus(&S::Combo2_LostFocus)}},
        {"Label10",           Label10,          "Sélectionner la sous-sous-famille",     "Frame3", cell(3, 0)},
        {"Combo3",            Combo3,           "",                                      "Frame3", cell(3, 1, 1, 2), {}, {click(&S::Combo3_Click), lostFocus(&S::Combo3_LostFocus)}},
        {"Frame2",            Frame2,           "Tarifs à visualiser",                   "Frame3", cell(0, 3, 2, 1)},
        {"Option1_0",         Option1[0],       "Tous",                                  "Frame2", across(), {}, click(&S::Option1_Click, 0)},
        {"Option1_1",         Option1[1],       "PV Spécial",                            "Frame2", across(), {}, click(&S::Option1_Click, 1)},
        {"Label5",            Label5,           "Si vous voulez calculer un tarif spécial pour les articles affichés ci-dessus, cliquer sur l'icone ci-dessous", "Frame3", cell(2, 3)},
        {"cmdcalcul",         cmdcalcul,        "Calcul",                                "Frame3", cell(3, 3), {}, click(&S::cmdcalcul_Click)},
        {"Frame4",            Frame4,           "Composer votre formule de calcul",      "Frame3", cell(4, 0, 1, 4)},
        {"Label6",            Label6,           "Le tarif spécial sera égal à",          "Frame4", cell(0, 0)},
        {"Combo6",            Combo6,           "",                                      "Frame4", cell(0, 1)},
        {"Combo5",            Combo5,           "",                                      "Frame4", cell(0, 2)},
        {"txtcoeff",          txtcoeff,         "",                                      "Frame4", cell(0, 3), {}, lostFocus(&S::txtcoeff_LostFocus)},
        {"Label69",           Label69,          "Coefficient  exemple : 1.25",           "Frame4", cell(1, 3)},
        {"cmdvalide_calcul",  cmdvalide_calcul, "Calculer",                              "Frame4", cell(0, 4), {}, click(&S::cmdvalide_calcul_Click)},
        {"DBGrid1",           DBGrid1,          "",                                      "",       down(1), {.headings = priceGridHeadings()}, {headClick(&S::DBGrid1_HeadClick), cellChanged(&S::DBGrid1_CellChanged)}},
    };
    // clang-format on
    build(this, items);
    Label5->setWordWrap(true);
    // Should this raise Option1_Click, BuildPriceSelection returns at once, as Db2 is not open
    // yet.
    Option1[0]->setChecked(true);
    DBGrid1->setToolTip(QStringLiteral("Les Tarifs de notre client"));
    DBGrid1->setEditable(true);
    // the customer's price typed in place (the three others are the bases of
    // a calculation, kept in the work table only)
    data::declareNumberColumn(DBGrid1, kPriceColumn, data::NumberKind::Amount);
}

void GV_tarif::Form_Load() {
    // Everything starts hidden. Frame1 appears when a customer has to be chosen, Frame3 and the
    // grid once the work table is filled, Frame4 when a calculation is asked for.
    DBGrid1->setVisible(false);
    Frame1->setVisible(false);
    Frame3->setVisible(false);
    Frame4->setVisible(false);
    ui::setMousePointer(ui::vbHourglass);
    // A load that fails part-way is reported here, so that the screen still
    // opens as far as it was set up, also when another screen opened it.
    reported([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        FillFamilySelection();
        FillSubFamilySelection();
        FillSubSubFamilySelection();
        FillCustomerList();
        Db2 = openPriceWorkFile();
        // Rows left from an earlier use are dropped before a customer is taken.
        Db2->execute(QStringLiteral("delete from strpv"));
        // A customer number set before the opening skips the choice: "000012" has the value 12 and
        // is taken at once, while an empty text has the value 0 and shows Frame1.
        if (vb::Val(gl_clt_sel) != 0) {
            takeCustomer(gl_clt_sel);
        } else {
            Txtcde->setText(data::kNoCustomer);
            Frame1->setVisible(true);
        }
    });
    ui::setMousePointer(ui::vbDefault);
}

// Serves the three family lists: the given first row, then one row "code- label" per record.
// BuildPriceSelection hands these texts to familyCodeOf to get the code back, so their form must
// not be changed on its own.
void GV_tarif::fillFamilyList(ui::ComboBox* combo, const QString& table, const QString& first, const QString& codeField,
                              const QString& labelField) {
    // While this is set BuildPriceSelection returns at once, so the index changes made here do not
    // start a listing for each list filled.
    filling_ = true;
    // also after a failed read: the selection works again
    const auto filled = qScopeGuard([this] { filling_ = false; });
    combo->Clear();
    combo->AddItem(first);
    auto rs = db::Recordset::openTable(Db1, table);
    if (rs->recordCount() > 0)
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            combo->AddItem(rs->text(codeField) + QStringLiteral("- ") + rs->text(labelField));
    combo->setListIndex(0);
}

void GV_tarif::FillFamilySelection() {
    fillFamilyList(Combo1, QStringLiteral("strparafm"), QStringLiteral("999 - Toutes les familles "),
                   QStringLiteral("num_fam"), QStringLiteral("nom_fam"));
}

void GV_tarif::FillSubFamilySelection() {
    fillFamilyList(Combo2, QStringLiteral("strparasf"), QStringLiteral("999 - Toutes les sous_famille "),
                   QStringLiteral("num_sfam"), QStringLiteral("nom_sfam"));
}

void GV_tarif::FillSubSubFamilySelection() {
    fillFamilyList(Combo3, QStringLiteral("strparassf"), QStringLiteral("999 - Toutes les sous-sous_famille "),
                   QStringLiteral("num_ssfam"), QStringLiteral("nom_ssfam"));
}

void GV_tarif::FillCustomerList() {
    filling_ = true;
    // also after a failed read: the selection works again
    const auto filled = qScopeGuard([this] { filling_ = false; });
    // one row per customer, read as the list is scrolled
    auto* customers = Combo4->listModel() ? Combo4->listModel() : new ui::QueryModel(this);
    // The code has to stay first in the row: Cmdvalclt_Click takes the 6 leftmost characters as
    // the customer code, "000012" out of "000012 # DUPONT - PARIS".
    customers->setRowText([](const ui::QueryModel::Row& r) {
        return r.text(QStringLiteral("clt_cod")) + QStringLiteral(" # ") + r.text(QStringLiteral("clt_nom")) +
               QStringLiteral(" - ") + r.text(QStringLiteral("clt_vil"));
    });
    customers->setQuery(Db1, QStringLiteral("select * from strclient order by clt_nom"), {},
                        {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_vil")});
    Combo4->setListModel(customers);
    if (Combo4->ListCount() > 0) Combo4->setListIndex(0);
}

// ---------------------------------------------------------------- customer

void GV_tarif::Cmdvalclt_Click() {
    // One customer per opening of the screen: a second click must not refill the work table over
    // prices already typed.
    if (customerTaken) return;
    const QString typed = Txtcde->Text();
    // A typed number wins over the list. Txtcde still holding kNoCustomer means that the row shown
    // in Combo4 is the choice.
    const QString code = typed != data::kNoCustomer ? data::code6(typed) : vb::Left(Combo4->Text(), 6);
    takeCustomer(code);
}

void GV_tarif::takeCustomer(const QString& code) {
    ui::setMousePointer(ui::vbHourglass);
    // Filling the work table and saving both read the customer from this global, so it is set
    // before either can run.
    gl_clt_sel = code;
    if (!Db1) db::raise(db::errFileNotFound);
    auto rs = data::openCustomer(Db1, code);
    if (rs->recordCount() == 0) {
        // An unknown customer ends here with customerTaken still false, so the button keeps
        // working and another number can be tried.
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("Ce client est inconnu - modif impossible"));
        if (Txtcde->Text().isEmpty()) Txtcde->setText(data::kNoCustomer);
        Frame1->setVisible(true);
        return;
    }
    rs->moveFirst();
    const data::CustomerRecord c = data::customerOf(*rs);
    setCaption(QStringLiteral("Tarifs Client N° ") + code + QLatin1Char(' ') + c.title.value() + QLatin1Char(' ') +
               c.name.value() + QLatin1Char(' ') + c.town.value());
    // Kept for Form_Unload, which passes the name to the save along with the code.
    x_nom = c.name.value();
    Frame1->setVisible(false);
    FillPriceWorkTable();
    // Set last: if filling the work table throws, the flag stays false and Form_Unload saves
    // nothing.
    customerTaken = true;
    ui::setMousePointer(ui::vbDefault);
}

void GV_tarif::FillPriceWorkTable() {
    // The stored prices are noted before any can be typed, and handed to saveSpecialPrices at
    // closing together with the work table.
    pricesAsRead_ = storedSpecialPrices(*Db1, gl_clt_sel);
    fillPriceWorkTable(*Db2, *Db1, gl_clt_sel);
    // The first listing uses a fresh selection rather than the filter controls, and orders by
    // article alone; later ones made by the filters order by article and colour.
    req_aff = PriceSelection{};
    listRows(QStringLiteral("pv_art"));
    DBGrid1->setVisible(true);
    Frame3->setVisible(true);
}

// ---------------------------------------------------------------- list

namespace {
// Used for the listing and for a cell shown again after typing, so that a price looks the same in
// both cases.
QString priceCellText(int col, const QVariant& v) {
    return col >= kFirstNumberColumn ? vb::Format(v, QStringLiteral("General Number")) : vb::Str(v);
}
} // namespace

// The work rows are read one after the other: only the grid's texts are kept,
// with the rowid of each row for the cells typed.
void GV_tarif::listRows(const QString& orderBy) {
    // listed_[i] must be the rowid of grid row i. Both are filled in the same loop, and
    // DBGrid1_CellChanged relies on it to write the right record under any sort or filter.
    listed_.clear();
    const QStringList fields = priceGridFields();
    // orderBy goes into the statement as text, so callers pass field names fixed in the code; the
    // filter's values are bound as parameters.
    db::Cursor row(Db2, QStringLiteral("select rowid, ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" from strpv") +
                            req_aff.where + QStringLiteral(" order by ") + orderBy,
                   req_aff.params);
    std::vector<QStringList> rows;
    while (row.next()) {
        listed_.push_back(qint64(row.value(0).toLongLong()));
        QStringList cells;
        // Value 0 of the reading is the rowid, so grid column c comes from value c + 1: the
        // customer's price, column 9, is value 10.
        for (int c = 0; c < fields.size(); ++c) cells << priceCellText(c, row.value(c + 1));
        rows.push_back(cells);
    }
    DBGrid1->setRows(rows);
}

// The way from the filter controls to the grid: it reads all of them whichever one changed, keeps
// the selection in req_aff for later sorts and calculations, and lists again.
void GV_tarif::BuildPriceSelection() {
    // Control events also arrive before the work file is open and while the lists are being
    // filled; there is nothing to list then.
    if (!Db2 || filling_) return;
    PriceFilter f;
    f.reference = selref->Text();
    f.colour = selcol->Text();
    f.family = familyCodeOf(Combo1->Text());
    f.subFamily = familyCodeOf(Combo2->Text());
    f.subSubFamily = familyCodeOf(Combo3->Text());
    f.specialOnly = Option1[1]->value();
    req_aff = priceSelection(f);
    listRows(QStringLiteral("pv_art, pv_col"));
}

// Sorts by the field under the heading. req_aff is left as it is, so the filter stays in force and
// only the order changes.
void GV_tarif::DBGrid1_HeadClick(int col) {
    const QStringList fields = priceGridFields();
    if (!Db2 || col < 0 || col >= fields.size()) return;
    listRows(fields[col]);
}

void GV_tarif::Option1_Click(int) { BuildPriceSelection(); }
void GV_tarif::Combo1_Click() { BuildPriceSelection(); }
void GV_tarif::Combo2_Click() { BuildPriceSelection(); }
void GV_tarif::Combo3_Click() { BuildPriceSelection(); }
void GV_tarif::Combo1_LostFocus() { BuildPriceSelection(); }
void GV_tarif::Combo2_LostFocus() { BuildPriceSelection(); }
void GV_tarif::Combo3_LostFocus() { BuildPriceSelection(); }
void GV_tarif::selref_Change() { BuildPriceSelection(); }
void GV_tarif::selcol_Change() { BuildPriceSelection(); }

// Checks the typed text, writes that one field to the work row, then shows the cell again from the
// work table. Nothing reaches Db1 here; that waits for the closing of the screen.
void GV_tarif::DBGrid1_CellChanged(int row, int col) {
    const QStringList fields = priceGridFields();
    // A cell outside the current listing has no rowid in listed_ and no field to write, so it is
    // dropped.
    if (col < 0 || col >= fields.size() || row < 0 || row >= int(listed_.size())) return;
    const qint64 rowid = listed_[size_t(row)];
    // Every cell writes its work row: the prices must be numbers, an empty
    // price is 0; the texts are kept as typed.
    const bool isNumber = col >= kFirstNumberColumn;
    const QString typed = DBGrid1->cell(row, col);
    const data::NumberReading reading = data::readNumberBox(
        typed, {col == kPriceColumn ? QStringLiteral("Le tarif spécial") : QStringLiteral("Le prix"), data::NumberKind::Amount});
    // The number reading is made for every column but counts from column 6 on; a text column is
    // accepted whatever it says.
    const bool ok = !isNumber || reading.accepted();
    const double price = reading.value;
    // A write that fails is reported on the spot: the cell then shows again
    // what the work row holds.
    reported([&] {
        if (!ok) {
            // A number that was read but turned down gets the reading's own reason; a text that is
            // no number gets one of the two messages below.
            ui::MsgBox(!reading.notANumber                ? reading.refusal
                       : col == kPriceColumn ? QStringLiteral("Le tarif spécial doit être un nombre.")
                                             : QStringLiteral("Le prix doit être un nombre."),
                       ui::vbOKOnly + ui::vbExclamation);
        } else {
            // The field name comes from the fixed list while the value is bound, and the rowid
            // limits the change to one work row.
            Db2->execute(QStringLiteral("update strpv set ") + fields[col] + QStringLiteral(" = ? where rowid = ?"),
                         {isNumber ? QVariant(price) : QVariant(typed), rowid});
        }
    });
    // The cell shows what the work row holds.
    QSignalBlocker block(DBGrid1);
    // Runs after a refusal or a failed write too, so the rejected text gives way to the stored
    // value. The grid's signals are blocked by now: setCell would otherwise bring control back
    // into this method.
    reported([&] {
        db::Cursor stored(Db2, QStringLiteral("select ") + fields[col] + QStringLiteral(" from strpv where rowid = ?"), {rowid});
        if (stored.next()) DBGrid1->setCell(row, col, priceCellText(col, stored.value(0)));
    });
}

// ---------------------------------------------------------------- calculation

void GV_tarif::cmdcalcul_Click() {
    Combo5->Clear();
    Combo5->AddItem(QStringLiteral("X"));
    Combo5->AddItem(QStringLiteral("+"));
    Combo5->setListIndex(0);
    Combo6->Clear();
    // The whole text chosen here goes to priceBaseField to find the base field, so these rows and
    // that function must be changed together.
    Combo6->AddItem(QStringLiteral("1 -Prix de Vente 01"));
    Combo6->AddItem(QStringLiteral("2 -Tarif Rétrocession"));
    Combo6->AddItem(QStringLiteral("3 -Tarif Rétrocession Cave"));
    Combo6->AddItem(QStringLiteral("4 -Tarif Spécial client"));
    Combo6->setListIndex(0);
    // cmdvalide_calcul_Click refuses 0, so no price is calculated until a coefficient has been
    // entered.
    txtcoeff->setText(QStringLiteral("0"));
    Frame4->setVisible(true);
}

void GV_tarif::txtcoeff_LostFocus() {
    // A text that is no number stays as typed. The calculation reads this box again, so once it
    // has lost the focus the coefficient counts with the three decimals shown.
    if (const std::optional<double> v = data::numberIn(txtcoeff->Text()))
        txtcoeff->setText(vb::Format(*v, QStringLiteral("#0.000")));
}

void GV_tarif::cmdvalide_calcul_Click() {
    // A coefficient that would take a price beyond the largest amount is
    // refused before any price is written.
    const data::NumberReading c =
        data::readNumberBox(txtcoeff->Text(), {QStringLiteral("Le coefficient"), data::NumberKind::PositiveQuantity});
    if (!c.accepted() && !c.notANumber) {
        ui::MsgBox(c.refusal, ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    const double coefficient = c.value;
    // Zero is refused for both operators: adding it would change nothing and multiplying by it
    // would bring the prices to 0.
    if (coefficient == 0) {
        ui::MsgBox(QStringLiteral("aucune valeur de coefficient !!"));
        return;
    }
    const QString base = priceBaseField(Combo6->Text());
    if (base.isEmpty()) {
        ui::MsgBox(QStringLiteral("Choisissez le tarif de base du calcul dans la liste."));
        return;
    }
    if (!Db2) return;
    ui::setMousePointer(ui::vbHourglass);
    // Takes the rows of req_aff, those the grid lists, and changes the work table only. By the
    // formula shown in Frame4, a base of 10 with 1.25 gives 12.5 for "X" and 11.25 for "+".
    applyCoefficient(*Db2, req_aff, base, coefficient, Combo5->Text() == "+");
    Frame4->setVisible(false);
    ui::setMousePointer(ui::vbDefault);
    // The grid holds texts, not the work rows themselves, so it is filled again to show the new
    // prices.
    BuildPriceSelection();
}

// ---------------------------------------------------------------- closing

void GV_tarif::Form_Unload(bool& cancel) {
    // Before the question the grid turns to the special prices, without the reference, colour and
    // family filters, so that the user sees what the answer is about.
    if (Db2) {
        PriceFilter special;
        special.specialOnly = true;
        req_aff = priceSelection(special);
        // The question comes even when the special prices cannot be listed.
        reported([&] { listRows(QStringLiteral("pv_art, pv_col")); });
    }
    const int answer =
        ui::MsgBox(QStringLiteral("Voulez-vous enregistrer ces nouveaux tarifs ? "), ui::vbYesNo + ui::vbQuestion);
    // customerTaken is set once strpv holds a customer's prices; without it a yes closes the
    // screen and saves nothing.
    if (answer == ui::vbYes && customerTaken) {
        ui::setMousePointer(ui::vbHourglass);
        const bool saved = reported([&] { saveSpecialPrices(*Db1, *Db2, gl_clt_sel, x_nom, pricesAsRead_); });
        ui::setMousePointer(ui::vbDefault);
        if (!saved) {
            // Nothing was written: the screen stays with the prices typed,
            // so that the save can be tried again.
            cancel = true;
            return;
        }
    }
    // Cleared so that the next opening asks for a customer instead of taking this one. A failed
    // save returns before this line, because a new try still needs the code.
    gl_clt_sel.clear();
}

#include "moc_GV_tarif.cpp"
