/*
 * Selects customers by rebate type and name, edits one customer's amounts per hectolitre, and
 * computes the rebates of a period to page through them customer by customer. The option buttons
 * and the name box rebuild one select, req_clt with req_params, which feeds both the customer grid
 * and the computation, so both work on the same customers. Frame2 (amounts) and Frame6
 * (computation) are panels laid over the list and shown or hidden as needed. Form_Load has to open
 * Db1 and Db3 first, and the view depends on the period that cmdvalide_calcul_Click keeps in
 * shownStart_ and shownEnd_.
 */
#include "documents/GV_d4.h"
#include "shell/guarded.h"

#include "documents/core/hecto_rebates.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "data/numberboxes.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"

using stock::GridColumn;
using documents::D4Kind;

namespace {

// The order of the columns matters: DBGrid1_DblClick and Cmdsuite_Click read the code from column
// 0 and the name from column 1. The field names also serve as sort keys when a heading is clicked.
const std::vector<GridColumn>& d4CustomerColumns() {
    static const std::vector<GridColumn> c = {
        {"Code", "CLT_COD"}, {"Nom", "CLT_NOM"}, {"C.Postal", "CLT_CP"}, {"Ville", "CLT_VIL"}, {"type D4", "clt_d4"}};
    return c;
}
// Cells are read back by position: Cmdsupprime_l_Click takes the family from column 0 and the
// sub-family from column 2, and Combo2_Change takes the amount from column 4. Moving a column
// means changing those indexes too.
const std::vector<GridColumn>& d4RebateColumns() {
    static const std::vector<GridColumn> c = {{"Famille", "d4_fam"},
                                              {"Libellé de la famille", "d4_lib"},
                                              {"S/fam", "d4_sfam"},
                                              {"Libellé s-famille", "d4_lib2"},
                                              {"Montant ", "d4_mont"}};
    return c;
}
// A column with an empty heading completes the one on its left, such as the family label after the
// family code.
const std::vector<GridColumn>& d4ResultColumns() {
    static const std::vector<GridColumn> c = {
        {"Famille", "sta_fam"},      {"", "sta_fam_lib"},       {"s/fam", "sta_sfam"},         {"", "sta_sfam_lib"},
        {"Référence", "sta_art"},    {"", "sta_cok"},           {"Libellé", "sta_art_lib"},    {"Nbre Hecto", "sta_hecto"},
        {"P.U. Hecto", "sta_hecto_mont"}, {"Total Référence", "sta_art_mont"}};
    return c;
}

// The code of a combo entry: the text before its first "-" (the whole text when it has none).
QString d4ComboCode(const QString& text) { return text.section(QLatin1Char('-'), 0, 0).trimmed(); }

} // namespace

// The window is described by one table of controls, placed in twips. Frame1, Frame2 and Frame6
// share the same origin (120, 60), so the two hidden panels cover the list once they are shown and
// raised.
GV_d4::GV_d4() {
    setObjectName("GV_d4");
    setCaption(QStringLiteral("Zarezoz des D4"));
    using namespace ui::layout;
    // A container's row stands before the rows that name it as parent. The number given with each
    // Option13 click is the value that ends up in kind, and both combos report to Combo2_Change,
    // whether typed in or clicked.
    const Item items[] = {
        {"Frame1", Frame1, QStringLiteral("Zarezoz de la D4"), "", twips(120, 60, 15000, 1000)},
        {"Option13(4)", Option13[4], QStringLiteral("concerné par la D4 "), "Frame1", twips(120, 280, 3400, 300), {}, click(&GV_d4::Option13_Click, 4)},
        {"Option13(3)", Option13[3], QStringLiteral("concerné par la D4 annuelle"), "Frame1", twips(3700, 280, 3600, 300), {}, click(&GV_d4::Option13_Click, 3)},
        {"Option13(2)", Option13[2], QStringLiteral("concerné par la D4 semestrielle"), "Frame1", twips(7500, 280, 3800, 300), {}, click(&GV_d4::Option13_Click, 2)},
        {"Option13(1)", Option13[1], QStringLiteral("concerné par la D4 trimestrielle"), "Frame1", twips(3700, 600, 3600, 300), {}, click(&GV_d4::Option13_Click, 1)},
        {"Option13(0)", Option13[0], QStringLiteral("concerné par la D4 mensuelle"), "Frame1", twips(7500, 600, 3800, 300), {}, click(&GV_d4::Option13_Click, 0)},
        {"", label(), QStringLiteral("Nom du client"), "", twips(120, 1160, 1500, 300)},
        {"selnom", selnom, QString(), "", twips(1700, 1120, 4000, 315), {.length = 30}, change(&GV_d4::selnom_Change)},
        {"cmdd4_2", cmdd4_2, QStringLiteral("Calcul D4 pour les clients sélectionnés"), "", twips(6000, 1100, 4200, 400), {}, click(&GV_d4::cmdd4_2_Click)},
        {"cmdd4_1", cmdd4_1, QStringLiteral("D4"), "", twips(10300, 1100, 700, 400), {}, click(&GV_d4::cmdd4_2_Click)},
        {"DBGrid1", DBGrid1, QString(), "", twips(120, 1850, 15000, 7450), {.tip = QStringLiteral("LES CLIENTS")}, {headClick(&GV_d4::DBGrid1_HeadClick), dblClick(&GV_d4::DBGrid1_DblClick)}},
        {"", gridCaption("DBGrid1"), QString(), "", twips(120, 1600, 15000, 250)},

        {"Frame2", Frame2, QStringLiteral("Les montants de remise D4  accordés à ce client"), "", twips(120, 60, 15000, 6200),
         {.hidden = true}},
        {"cmdsortir", cmdsortir, QStringLiteral("X"), "Frame2", twips(14300, 240, 500, 400), {}, click(&GV_d4::cmdsortir_Click)},
        {"Txtclt", Txtclt, QString(), "Frame2", twips(120, 280, 1000, 315), {.length = 6, .readOnly = true}},
        {"DBGrid3", DBGrid3, QString(), "Frame2", twips(120, 950, 14700, 2750),
         {.tip = QStringLiteral("Les montants à l'hectolitre par famille d'articles")}, headClick(&GV_d4::DBGrid3_HeadClick)},
        {"", gridCaption("DBGrid3"), QString(), "Frame2", twips(120, 700, 14700, 250)},
        {"Frame3", Frame3, QStringLiteral("Montant"), "Frame2", twips(120, 3800, 2600, 800)},
        {"cmdajout_l", cmdajout_l, QStringLiteral("+"), "Frame3", twips(120, 280, 1100, 400), {}, click(&GV_d4::cmdajout_l_Click)},
        {"Cmdsupprime_l", Cmdsupprime_l, QStringLiteral("-"), "Frame3", twips(1320, 280, 1100, 400), {}, click(&GV_d4::Cmdsupprime_l_Click)},
        {"Frame5", Frame5, QStringLiteral("Création d'un montant de remise"), "Frame2", twips(2900, 3800, 11900, 2200)},
        {"Combo1", Combo1, QString(), "Frame5", twips(120, 300, 4500, 315), {}, {change(&GV_d4::Combo2_Change), click(&GV_d4::Combo2_Change)}},
        {"Combo2", Combo2, QString(), "Frame5", twips(4800, 300, 4500, 315), {}, {change(&GV_d4::Combo2_Change), click(&GV_d4::Combo2_Change)}},
        {"Txtfam", Txtfam, QString(), "Frame5", twips(120, 700, 800, 315), {.length = 3, .readOnly = true}},
        {"Txtsfam", Txtsfam, QString(), "Frame5", twips(4800, 700, 800, 315), {.length = 3, .readOnly = true}},
        {"", label(), QStringLiteral("Montant à l'hectolitre"), "Frame5", twips(120, 1160, 2200, 300)},
        {"txtmont", txtmont, QString(), "Frame5", twips(2400, 1100, 1400, 315), {.length = 12}},
        {"Frame4", Frame4, QString(), "Frame5", twips(9500, 600, 2200, 900)},
        {"cmdvalide_l", cmdvalide_l, QStringLiteral("OK"), "Frame4", twips(100, 250, 950, 400), {}, click(&GV_d4::cmdvalide_l_Click)},
        {"cmdannul_l", cmdannul_l, QStringLiteral("Annuler"), "Frame4", twips(1100, 250, 1000, 400), {}, click(&GV_d4::cmdannul_l_Click)},

        {"Frame6", Frame6, QString(), "", twips(120, 60, 15000, 9300), {.hidden = true}},
        {"Frame7", Frame7, QStringLiteral("Période de la D4"), "Frame6", twips(120, 280, 8000, 800)},
        {"", label(), QStringLiteral("Date début :"), "Frame7", twips(120, 340, 1200, 300)},
        {"Mskdeb", Mskdeb, QString(), "Frame7", twips(1400, 280, 1300, 345)},
        {"", label(), QStringLiteral("Date fin :"), "Frame7", twips(3000, 340, 1000, 300)},
        {"Mskfin", Mskfin, QString(), "Frame7", twips(4100, 280, 1300, 345)},
        {"cmdvalide_calcul", cmdvalide_calcul, QStringLiteral("Calcul"), "Frame7", twips(5700, 250, 1200, 400), {}, click(&GV_d4::cmdvalide_calcul_Click)},
        {"FrmVisu", FrmVisu, QString(), "Frame6", twips(8300, 280, 6500, 800)},
        {"CmdDébut", CmdDebut, QStringLiteral("&Début sélection"), "FrmVisu", twips(100, 250, 1700, 400), {}, click(&GV_d4::CmdDebut_Click)},
        {"CmdFin", CmdFin, QStringLiteral("&Fin"), "FrmVisu", twips(1900, 250, 1000, 400), {}, click(&GV_d4::CmdFin_Click)},
        {"Cmdsuite", Cmdsuite, QStringLiteral("&Client suivant"), "FrmVisu", twips(3000, 250, 1800, 400), {}, click(&GV_d4::Cmdsuite_Click)},
        {"CmdImp", CmdImp, QStringLiteral("&Edition"), "FrmVisu", twips(4900, 250, 1400, 400), {}, click(&GV_d4::CmdImp_Click)},
        {"Label5", Label5, QString(), "Frame6", twips(120, 1200, 14700, 300)},
        {"DBGrid2", DBGrid2, QString(), "Frame6", twips(120, 1600, 14700, 7500)},
    };
    // The lines below use the member pointers named in the table, so they have to follow this
    // call.
    build(this, items);
    // the amount per hectolitre a customer is granted, of either sign
    data::declareNumberBox(txtmont, data::NumberKind::Amount);
    // The size is given in twips like the table: at 15 twips per pixel, 15400 by 9800 becomes 1026
    // by 653 pixels, the fraction being cut off.
    resize(int(15400 / ui::twipsPerPixelX()), int(9800 / ui::twipsPerPixelY()));
    // Both period boxes take a month and a year without a day, such as 03/2024.
    for (ui::MaskedDate* box : {Mskdeb, Mskfin}) {
        box->setMask(QStringLiteral("##/####"));
        box->setFormat(QStringLiteral("mmm-yyyy"));   // the month shown by its name outside the box
    }
    // Each grid that runs a query has its own model, so refreshing the amounts or the results
    // leaves the customer list as it was: Data1 for customers, Data3 for amounts, Data4 for
    // results.
    Data1 = new ui::QueryModel(this);
    Data3 = new ui::QueryModel(this);
    Data4 = new ui::QueryModel(this);
}

GV_d4::~GV_d4() = default;

// When an open fails, the pointers not yet set stay null. That is why the methods that query test
// Db1 or Db3 before they start.
void GV_d4::Form_Load() {
    shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db3 = db::Database::open(shell::dataFile(QStringLiteral("d4.mdb")));
    });
    Frame2->hide();
    Frame6->hide();
    // The starting state is option 4, every customer whose clt_d4 is not 'N'. The option, kind and
    // the select are set together because later code reads kind and req_clt, not the buttons.
    Option13[4]->setChecked(true);
    kind = 4;
    req_d4 = QStringLiteral("Select * from strclient where clt_d4 <> 'N'");
    req_clt = req_d4;
    req_params.clear();
    gl_req_sql = req_d4 + QStringLiteral(" order by clt_nom");
    selnom->setText(QString());
    openCustomers(QStringLiteral("clt_nom"));
    DBGrid1->show();
    ui::setMousePointer(ui::vbDefault);
}

// Runs the current selection in the given order. A column name cannot be bound as a parameter, so
// order is pasted into the SQL; it must be a field name from the code, as the callers' literal or
// column table entry is, and not typed text.
void GV_d4::openCustomers(const QString& order) {
    if (!Db1) return;
    QVariantList params;
    for (const QString& p : req_params) params << p;
    shell::guarded([&] {
        stock::showQuery(DBGrid1, Data1, Db1, req_clt + QStringLiteral(" order by ") + order, params, d4CustomerColumns());
    });
}

// Turns the option into the base select. A kind without a letter takes every customer not marked
// 'N', the others only those with their own letter. Both forms already contain a where clause,
// which lets selnom_Change append its condition with "and".
void GV_d4::Option13_Click(int index) {
    kind = index;
    const QString letter = documents::d4Letter(D4Kind(index));
    req_d4 = letter.isEmpty() ? QStringLiteral("Select * from strclient where clt_d4 <> 'N'")
                              : QStringLiteral("Select * from strclient where clt_d4 = '%1'").arg(letter);
    Frame6->setTitle(documents::d4PanelCaption(D4Kind(index)));
    // Applies the name typed so far to the new base select and refreshes the grid.
    selnom_Change();
}

// Starts again from req_d4 at each change, so conditions do not pile up as the user types. Typing
// "du" asks for names whose first 2 characters equal "du" without regard to case, which finds
// "Dupont" and "DURAND".
void GV_d4::selnom_Change() {
    const QString t = selnom->Text().trimmed();
    req_clt = req_d4;
    req_params.clear();
    if (!t.isEmpty()) {
        // Comparing a prefix instead of using "like" keeps a typed % or _ an ordinary character.
        req_clt += QStringLiteral(" and substr(clt_nom, 1, ?) = ? collate nocase");
        // The length comes first and the text second, in the order of the two question marks.
        req_params << QString::number(t.size()) << t;
    }
    // A new filter goes back to the order by name, whatever heading was clicked before.
    openCustomers(QStringLiteral("clt_nom"));
}

void GV_d4::DBGrid1_HeadClick(int col) {
    const QString field = stock::columnField(d4CustomerColumns(), col);
    // An empty field is skipped, as it would leave "order by" without a column.
    if (!field.isEmpty()) openCustomers(field);
}

// Lists all the amounts of the customer whose code is in Txtclt, so that box must be filled before
// the call. As in openCustomers, order is pasted into the SQL and has to be a field name.
void GV_d4::showRebates(const QString& order) {
    if (!Db3) return;
    shell::guarded([&] {
        stock::showQuery(DBGrid3, Data3, Db3, QStringLiteral("select * from strd4 where d4_clt = ? order by ") + order,
                         {Txtclt->Text()}, d4RebateColumns());
    });
}

// Opens the amounts of the customer on the current row. Txtclt is the key for every later read,
// save and delete in Frame2, hence it is filled first.
void GV_d4::DBGrid1_DblClick() {
    const int r = DBGrid1->Row();
    if (r < 0) return;
    Txtclt->setText(DBGrid1->cell(r, 0));
    customerName_ = DBGrid1->cell(r, 1);
    Frame2->show();
    Frame2->raise();
    Frame3->show();
    // Hidden before the combos are filled: a change event they raise then finds Frame5 hidden and
    // Combo2_Change returns at once, without a query or a message.
    Frame5->hide();
    FillFamilyCombo();
    FillSubFamilyCombo();
    showRebates(QStringLiteral("d4_fam"));
    Frame2->setTitle(QStringLiteral("Les montants de remise D4  accordés à ce client : ") + Txtclt->Text() +
                     QStringLiteral(" - ") + customerName_);
}

// Builds entries that d4ComboCode can take apart again: code "12" and name "BIERES" give "12-
// BIERES", from which the text before the first "-" returns "12". A family code must therefore
// hold no "-" itself.
void GV_d4::FillFamilyCombo() {
    Combo1->Clear();
    if (!Db1) return;
    shell::guarded([this] {
        db::Cursor c(Db1, QStringLiteral("select num_fam, nom_fam from strparafm order by rowid"));
        while (c.next()) Combo1->AddItem(c.text("num_fam") + QStringLiteral("- ") + c.text("nom_fam"));
    });
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

// Lists the sub-families without regard to the family chosen in Combo1, so the two combos can be
// paired freely. The entries follow the same "code- name" form.
void GV_d4::FillSubFamilyCombo() {
    Combo2->Clear();
    if (!Db1) return;
    shell::guarded([this] {
        db::Cursor c(Db1, QStringLiteral("select num_sfam, nom_sfam from strparasf order by rowid"));
        while (c.next()) Combo2->AddItem(c.text("num_sfam") + QStringLiteral("- ") + c.text("nom_sfam"));
    });
    if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
}

// Sorting goes through showRebates, so a grid narrowed to one pair by showPair shows all the
// customer's amounts again.
void GV_d4::DBGrid3_HeadClick(int col) {
    const QString field = stock::columnField(d4RebateColumns(), col);
    if (!field.isEmpty()) showRebates(field);
}

void GV_d4::cmdajout_l_Click() {
    // Shown before the combos are touched, because Combo2_Change ignores them while this frame is
    // hidden.
    Frame5->show();
    txtmont->setText(QStringLiteral("0"));
    Txtfam->setText(QString());
    Txtsfam->setText(QString());
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
    Frame3->hide();
    // Called directly because a combo already on its first entry raises no change when set to it
    // again; the code boxes just emptied would otherwise stay empty.
    Combo2_Change();
}

// Narrows the grid to the chosen family and sub-family, which lets Combo2_Change tell from the row
// count whether an amount exists. It does not test Db3 itself: its caller has done so.
void GV_d4::showPair() {
    shell::guarded([&] {
        stock::showQuery(DBGrid3, Data3, Db3,
                         QStringLiteral("select * from strd4 where d4_clt = ? and d4_fam = ? and d4_sfam = ?"),
                         {Txtclt->Text(), Txtfam->Text(), Txtsfam->Text()}, d4RebateColumns());
    });
}

// Follows a change in either combo. With "12- BIERES" and "03- FUTS" chosen, Txtfam becomes "12"
// and Txtsfam "03"; then the stored amount of that pair is looked up, and an existing one is
// announced and put in the box for editing.
void GV_d4::Combo2_Change() {
    // isVisibleTo asks whether the frame would show with the form, so the test also holds while
    // the form itself is not on screen.
    if (!Frame5->isVisibleTo(this) || !Db3) return;
    Txtfam->setText(d4ComboCode(Combo1->currentText()));
    Txtsfam->setText(d4ComboCode(Combo2->currentText()));
    showPair();
    if (DBGrid3->rowCount() == 0) {
        txtmont->setText(QStringLiteral("0"));
    } else {
        ui::MsgBox(QStringLiteral("Cette famille-s/famille a déjà un montant D4"));
        txtmont->setText(DBGrid3->cell(0, 4));
    }
}

// Saves the amount for the pair in Txtfam and Txtsfam. A refused value leaves the text in place
// for correction, while an empty box or text that is not a number is put back to 0 and nothing is
// saved.
void GV_d4::cmdvalide_l_Click() {
    const data::NumberReading r =
        data::readNumberBox(txtmont->Text(), {QStringLiteral("Le montant D4"), data::NumberKind::Amount});
    // Text that is not a number is let through here, since it is handled below as a missing amount
    // and not with a refusal message.
    if (!r.accepted() && !r.notANumber) {
        ui::MsgBox(r.refusal, ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    const std::optional<double> amount = r.accepted() && !txtmont->Text().trimmed().isEmpty() ? std::optional<double>(r.value) : std::nullopt;
    if (!amount) txtmont->setText(QStringLiteral("0"));
    // Zero is not stored: the panel stays open for another amount, and removing an existing one is
    // the task of the "-" button.
    if (!amount || *amount == 0 || !Db1 || !Db3) return;
    shell::guarded([&] {
        documents::saveHectoRebate(*Db3, *Db1, Txtclt->Text(), Txtfam->Text(), Txtsfam->Text(), *amount);
    });
    // The grid still shows the single pair from showPair, so the full list is read again before
    // the panel closes.
    showRebates(QStringLiteral("d4_fam"));
    Frame5->hide();
    Frame3->show();
}

// The list is read again because choosing in the combos had narrowed the grid to one pair.
void GV_d4::cmdannul_l_Click() {
    Frame5->hide();
    Frame3->show();
    showRebates(QStringLiteral("d4_fam"));
}

void GV_d4::Cmdsupprime_l_Click() {
    const int r = DBGrid3->Row();
    // The row count is tested as well as the current row, so an empty grid never gives a key to
    // delete.
    if (r < 0 || DBGrid3->rowCount() == 0 || !Db3) return;
    // An amount is identified by customer, family and sub-family; the last two are copied from the
    // selected row before the delete uses them.
    Txtfam->setText(DBGrid3->cell(r, 0));
    Txtsfam->setText(DBGrid3->cell(r, 2));
    shell::guarded([&] { documents::deleteHectoRebate(*Db3, Txtclt->Text(), Txtfam->Text(), Txtsfam->Text()); });
    showRebates(QStringLiteral("d4_fam"));
}

void GV_d4::cmdsortir_Click() { Frame2->hide(); }

// ---------------------------------------------------------------- computation

void GV_d4::cmdd4_2_Click() {
    // Option 4 mixes customers of all types, while the period is worked out from one kind, so one
    // of options 0 to 3 has to be chosen first.
    if (kind == 4) {
        ui::MsgBox(QStringLiteral("Veuillez sélectionner le type de D4"));
        return;
    }
    Frame6->show();
    Frame6->raise();
    Frame6->setTitle(documents::d4PanelCaption(D4Kind(kind)));
    // Undoes what an earlier run left behind: the Calcul button returns, and the view buttons and
    // result grid stay hidden until there is a new result.
    cmdvalide_calcul->show();
    FrmVisu->hide();
    DBGrid2->hide();
    Mskdeb->setText(QString());
    Mskdeb->setFocus();
}

// Checks the period, reads the selected customers, computes their rebates and opens the view on
// the first one. A refused period changes nothing on screen.
void GV_d4::cmdvalide_calcul_Click() {
    const documents::D4Period period = documents::d4Period(D4Kind(kind), Mskdeb->Text(), Mskfin->Text());
    if (!period.refusal.isEmpty()) {
        ui::MsgBox(period.refusal);
        return;
    }
    // The end month worked out by d4Period goes back into the box, because datefin and shownEnd_
    // are read from there below.
    Mskfin->setText(period.end);
    cmdvalide_calcul->hide();
    ui::setMousePointer(ui::vbHourglass);
    std::vector<documents::D4Customer> customers;
    QVariantList params;
    for (const QString& p : req_params) params << p;
    // Separates a finished run from one cut short by an error: it stays false if the block is left
    // early. An empty selection counts as finished so that its own message is shown.
    bool done = false;
    shell::guarded([&] {
        db::Cursor c(Db1, req_clt + QStringLiteral(" order by clt_nom"), params);
        while (c.next()) customers.push_back({c.text("clt_cod"), c.text("clt_nom")});
        if (customers.empty()) {
            done = true;
            return;
        }
        datedeb = documents::d4From(Mskdeb->Text());
        datefin = documents::d4To(Mskfin->Text());
        documents::computeHectoRebates(gl_chemin, customers, datedeb, datefin, Mskdeb->Text(), Mskfin->Text());
        // Kept only once the computation has returned, so these months always name a period that
        // was really computed.
        shownStart_ = Mskdeb->Text();
        shownEnd_ = Mskfin->Text();
        done = true;
    });
    ui::setMousePointer(ui::vbDefault);
    if (!done) return;
    if (customers.empty()) {
        ui::MsgBox(QStringLiteral("Aucun client concerné"));
        CmdFin_Click();
        return;
    }
    FrmVisu->show();
    CmdDebut_Click();
}

// Setting aig to "1" makes Cmdsuite_Click start from the first customer instead of moving on by
// one.
void GV_d4::CmdDebut_Click() {
    Cmdsuite->show();
    DBGrid2->show();
    aig = QStringLiteral("1");
    Cmdsuite_Click();
}

// Shows the results of the next customer, following the rows of DBGrid1 in the order they are
// displayed there.
void GV_d4::Cmdsuite_Click() {
    const int count = DBGrid1->rowCount();
    if (count == 0) return;
    // The row stops at the last customer: with 3 rows the clicks give 0, 1, 2 and then 2 again, as
    // min(3, 2) is 2.
    viewRow_ = aig == QLatin1String("1") ? 0 : std::min(viewRow_ + 1, count - 1);
    // Cleared at once so that the next click advances.
    aig = QStringLiteral("0");
    const QString code = DBGrid1->cell(viewRow_, 0), name = DBGrid1->cell(viewRow_, 1);
    Txtclt->setText(code);
    Label5->setText(QStringLiteral("Client : ") + code + QStringLiteral(" --- ") + name);
    shell::guarded([&] {
        const QVariantList keys{code, shownStart_, shownEnd_};
        stock::showQuery(DBGrid2, Data4, Db3,
                         QStringLiteral("select * from strstat where sta_clt = ? and sta_deb = ? and sta_fin = ? "
                                        "order by sta_fam, sta_art, sta_cok"),
                         keys, d4ResultColumns());
        if (DBGrid2->rowCount() == 0) {
            // The work table is one for every workstation: a computation of
            // another period made since has replaced this one.
            const QVariant other = Db3->scalar(QStringLiteral("select sta_deb || ' au ' || sta_fin from strstat where not "
                                                              "(sta_deb = ? and sta_fin = ?) limit 1"),
                                               {shownStart_, shownEnd_});
            // Both conditions are needed. If the table still has rows of this period for other
            // customers, this customer simply has no rebate and "Edition vide" is right; only when
            // the period is gone altogether and another is there does the message ask for a new
            // computation.
            if (!other.isNull() && other.isValid() &&
                Db3->scalar(QStringLiteral("select count(*) from strstat where sta_deb = ? and sta_fin = ?"),
                            {shownStart_, shownEnd_})
                        .toInt() == 0) {
                ui::MsgBox(QStringLiteral("Ce calcul D4 du ") + shownStart_ + QStringLiteral(" au ") + shownEnd_ +
                               QStringLiteral(" a été remplacé par un calcul fait sur un autre poste (du ") +
                               other.toString() + QStringLiteral(") : relancez le calcul."),
                           ui::vbExclamation);
                return;
            }
            ui::MsgBox(QStringLiteral("Edition vide"));
            return;
        }
        // Adds up the rows selected by the same keys as the grid, so the total in the label
        // matches the lines displayed.
        vb::Money total;
        db::Cursor c(Db3, QStringLiteral("select sta_art_mont from strstat where sta_clt = ? and sta_deb = ? and sta_fin = ?"),
                     keys);
        while (c.next()) total += vb::Money::fromVariant(c.value("sta_art_mont"));
        Label5->setText(QStringLiteral("Client : ") + code + QStringLiteral(" --- ") + name +
                        QStringLiteral("  - Montant de la D4 : ") + documents::d4TotalText(total));
        // Leaves the focus on the next-customer button, so the list can be stepped through from
        // the keyboard.
        Cmdsuite->setFocus();
    });
}

void GV_d4::CmdImp_Click() {
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        print::Printer().killDoc();
        ui::setMousePointer(ui::vbDefault);
        ui::forms::unload(this);
        return;
    }
    ui::MsgBox(QStringLiteral("voir avec kapoun"));
}

// Only hides the panel; the customer list underneath keeps its filter and order.
void GV_d4::CmdFin_Click() { Frame6->hide(); }

#include "moc_GV_d4.cpp"
