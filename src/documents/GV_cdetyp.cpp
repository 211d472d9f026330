/*
 * Drives a screen that builds customers' standard orders from what they ordered over a period,
 * then lets the user browse them, delete lines or renumber them. The option buttons choose the
 * mode: two need a period confirmed with OK, the other two act as soon as they are picked. OK
 * stores the period in deb and fin, then lists customers to double-click or runs every customer at
 * once. Both routes end in the list of standard orders, where a double-click opens one order's
 * lines. Generation, deletion and renumbering are done by the documents functions; this code
 * gathers input, asks for confirmation and refreshes the grids.
 */
#include "documents/GV_cdetyp.h"
#include "shell/guarded.h"

#include "documents/core/standard_orders.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"

using stock::GridColumn;

namespace {

// Column order matters here: DBGrid1_DblClick reads cells 0, 1 and 2 as number, name and town.
const std::vector<GridColumn>& typCustomerColumns() {
    static const std::vector<GridColumn> c = {{"N° Client", "clt_cod"}, {"Nom du Client", "clt_nom"}, {"Ville", "clt_vil"}};
    return c;
}
const std::vector<GridColumn>& typOrderColumns() {
    static const std::vector<GridColumn> c = {{"N° Client", "fac_no"}, {"Nom du Client", "fac_nom"}, {"Ville", "fac_vil"}};
    return c;
}
// DBGrid5_DblClick takes the customer from column 0 and the line number from column 1, and
// DBGrid5_HeadClick relies on fac_datf being at 6 and fac_dat at 7. Moving a column means changing
// those handlers too.
const std::vector<GridColumn>& typLineColumns() {
    static const std::vector<GridColumn> c = {{"N° Client", "fac_no"},    {"N° Ligne", "fac_lg"},
                                              {"Référence", "fac_art"},   {"Réf 2", "fac_cok"},
                                              {"Désignation", "fac_lib"}, {"Dernier PVU", "fac_pv", true},
                                              {"Dernière Cde", "fac_datf"}, {"date tri", "fac_dat"}};
    return c;
}

} // namespace

GV_cdetyp::GV_cdetyp() {
    setObjectName("GV_cdetyp");
    setCaption(QStringLiteral("Génération automatique des bons de commande clients"));
    using namespace ui::layout;
    // Several areas share the same space, so they must not be shown together. Frame1 and DBGrid4's
    // caption both start at 1380, and DBGrid1 (3260 to 9600) overlaps DBGrid4 and DBGrid5. Those
    // last two do fit together: DBGrid4 ends at 1640 + 3340 = 4980, above the caption at 5100.
    const Item items[] = {
        {"Option1(0)", Option1[0], QStringLiteral("Génération automatique d'un bon de commande type pour TOUS les Clients"), "",
         twips(120, 120, 9000, 300), {}, click(&GV_cdetyp::Option1_Click, 0)},
        {"Option1(1)", Option1[1], QStringLiteral("Génération automatique d'un bon de commande type pour UN SEUL Client"), "",
         twips(120, 420, 9000, 300), {}, click(&GV_cdetyp::Option1_Click, 1)},
        {"Option1(2)", Option1[2], QStringLiteral("Visualisation des bons de commande type "), "", twips(120, 720, 9000, 300), {}, click(&GV_cdetyp::Option1_Click, 2)},
        {"Option1(3)", Option1[3], QStringLiteral("Renumérotation des lignes des commandes types"), "", twips(120, 1020, 9000, 300), {}, click(&GV_cdetyp::Option1_Click, 3)},
        {"Frame1", Frame1, QString(), "", twips(120, 1380, 15000, 1500)},
        {"Label1", Label1, QStringLiteral("Génération automatique Commandes Type"), "Frame1", twips(120, 200, 8000, 300)},
        {"Label2", Label2,
         QStringLiteral("Nous allons générer des commandes type à partir des articles commandés par le client pendant la période :"),
         "Frame1", twips(120, 520, 14000, 300)},
        {"Label3", Label3, QStringLiteral("début période :"), "Frame1", twips(120, 960, 1500, 300)},
        {"Mskdeb", Mskdeb, QString(), "Frame1", twips(1700, 900, 1500, 345)},
        {"Label4", Label4, QStringLiteral("fin période :"), "Frame1", twips(3500, 960, 1300, 300)},
        {"Mskfin", Mskfin, QString(), "Frame1", twips(4900, 900, 1500, 345)},
        {"cmdok", cmdok, QStringLiteral("OK"), "Frame1", twips(6700, 870, 900, 405), {}, click(&GV_cdetyp::cmdok_Click)},
        {"DBGrid1", DBGrid1, QString(), "", twips(120, 3260, 15000, 6340), {.tip = QStringLiteral("LES  CLIENTS")}, {headClick(&GV_cdetyp::DBGrid1_HeadClick), dblClick(&GV_cdetyp::DBGrid1_DblClick)}},
        {"", gridCaption("DBGrid1"), QString(), "", twips(120, 3000, 15000, 250)},
        {"DBGrid4", DBGrid4, QString(), "", twips(120, 1640, 15000, 3340), {.tip = QStringLiteral("LES COMMANDES CLIENTS")}, {headClick(&GV_cdetyp::DBGrid4_HeadClick), dblClick(&GV_cdetyp::DBGrid4_DblClick)}},
        {"", gridCaption("DBGrid4"), QString(), "", twips(120, 1380, 15000, 250)},
        {"DBGrid5", DBGrid5, QString(), "", twips(120, 5360, 15000, 4240),
         {.tip = QStringLiteral("Les Lignes de la Commande Type")},
         {headClick(&GV_cdetyp::DBGrid5_HeadClick), dblClick(&GV_cdetyp::DBGrid5_DblClick)}},
        {"", gridCaption("DBGrid5"), QString(), "", twips(120, 5100, 15000, 250)},
    };
    build(this, items);
    // The size is given in twips and cut down to whole pixels; at 15 twips per pixel, 15400 x
    // 10100 becomes 1026 x 673.
    resize(int(15400 / ui::twipsPerPixelX()), int(10100 / ui::twipsPerPixelY()));
    // One model per grid, with matching numbers, so refilling one list leaves the others loaded.
    // The form is their parent and deletes them.
    Data1 = new ui::QueryModel(this);
    Data4 = new ui::QueryModel(this);
    Data5 = new ui::QueryModel(this);
}

GV_cdetyp::~GV_cdetyp() = default;

void GV_cdetyp::hideGrids() {
    for (ui::DataGrid* g : {DBGrid1, DBGrid4, DBGrid5}) g->hide();
}

void GV_cdetyp::Form_Load() {
    hideGrids();
    Frame1->show();
    Mskdeb->setText(QString());
    Mskfin->setText(QString());
    Option1[1]->setChecked(true);
    // Both databases are opened in one guarded step, so if the first open throws, Db4 stays unset
    // too. That is why the handlers test their database before querying.
    shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db4 = db::Database::open(shell::dataFile(QStringLiteral("typecde.mdb")));
    });
}

// The argument is ignored and the mode is read from the buttons themselves, so code calling this
// directly must check the right button first.
void GV_cdetyp::Option1_Click(int) {
    hideGrids();
    Frame1->show();
    if (Option1[2]->value()) {
        Frame1->hide();
        ShowStandardOrders();
    }
    if (Option1[3]->value()) {
        Frame1->hide();
        RenumberStandardOrderLines();
    }
}

void GV_cdetyp::cmdok_Click() {
    const QString blank = ui::MaskedDate::emptyText();
    // Focus goes back to the start date whichever of the two dates was refused.
    const auto refuse = [this](const char* text) {
        ui::MsgBox(QString::fromUtf8(text));
        Mskdeb->setFocus();
    };
    if (Mskdeb->Text() == blank || Mskfin->Text() == blank) return refuse("date obligatoire");
    if (!vb::IsDate(Mskdeb->Text())) return refuse("date début non valide");
    if (!vb::IsDate(Mskfin->Text())) return refuse("date fin non valide");
    // Turns dd/mm/yyyy into yyyymmdd so that comparing text compares dates: 05/03/2024 becomes
    // 20240305. Compared as typed, 05/03/2024 would come before 31/01/2024.
    const auto sortable = [](const QString& t) { return t.mid(6, 4) + t.mid(3, 2) + t.left(2); };
    deb = sortable(Mskdeb->Text());
    fin = sortable(Mskfin->Text());
    // Equal dates pass, giving a period of one day.
    if (fin < deb) return refuse("date fin < date début");
    // Frame1 is hidden in the two other modes, so the else branch stands for the all-customers
    // option.
    if (Option1[1]->value()) ShowCustomerList();
    else GenerateAllStandardOrders();
}

void GV_cdetyp::ShowCustomerList() {
    hideGrids();
    shell::guarded([this] {
        stock::showQuery(DBGrid1, Data1, Db1, QStringLiteral("select * from strclient order by clt_nom"), {}, typCustomerColumns());
    });
    DBGrid1->show();
}

void GV_cdetyp::DBGrid1_HeadClick(int col) {
    const QString field = stock::columnField(typCustomerColumns(), col);
    if (field.isEmpty() || !Db1) return;
    shell::guarded([&] {
        // The number column sorts descending and the others ascending. The field name comes from
        // the column table, as a column cannot be bound as a parameter.
        stock::showQuery(DBGrid1, Data1, Db1,
                         QStringLiteral("select * from strclient order by ") + field + (col == 0 ? QStringLiteral(" desc") : QString()),
                         {}, typCustomerColumns());
    });
}

void GV_cdetyp::DBGrid1_DblClick() {
    const int r = DBGrid1->Row();
    if (r < 0) return;
    // These fields carry the choice to GenerateStandardOrder, and they are overwritten even if the
    // user then answers no.
    x_clt = DBGrid1->cell(r, 0);
    x_nom = DBGrid1->cell(r, 1);
    x_vil = DBGrid1->cell(r, 2);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir créer la commande type pour le client ") + x_clt + QStringLiteral(" ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    ui::setMousePointer(ui::vbHourglass);
    GenerateStandardOrder();
    ui::setMousePointer(ui::vbDefault);
}

// Works on x_clt, x_nom and x_vil and on the period last stored by OK, not on the text now in the
// date boxes. There are three outcomes: an error ends quietly here, a refusal shows its reason,
// and success moves on to the list of orders.
void GV_cdetyp::GenerateStandardOrder() {
    documents::GenerationResult r;
    bool done = false;
    shell::guarded([&] {
        r = documents::generateStandardOrder(gl_chemin, {x_clt, x_nom, x_vil}, deb, fin);
        // Reached only if the generation did not throw, which tells an error apart from a result
        // with no refusal.
        done = true;
    });
    if (!done) return;
    if (!r.refusal.isEmpty()) {
        ui::MsgBox(r.refusal);
        return;
    }
    ui::MsgBox(QStringLiteral("Traitement terminé"));
    Option1[2]->setChecked(true);
    Option1_Click(2);
}

void GV_cdetyp::GenerateAllStandardOrders() {
    hideGrids();
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir créer la commande type pour TOUS les clients ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    ui::setMousePointer(ui::vbHourglass);
    documents::AllGenerationResult r;
    bool done = false;
    shell::guarded([&] {
        r = documents::generateAllStandardOrders(gl_chemin, deb, fin);
        done = true;
    });
    // Restored before the test on done, so that a failed run does not leave the hourglass showing.
    ui::setMousePointer(ui::vbDefault);
    if (!done) return;
    // Refusals do not stop the run: each is shown in turn, then the end message.
    for (const QString& refusal : r.refusals) ui::MsgBox(refusal);
    ui::MsgBox(QStringLiteral("Traitement terminé"));
    Option1[2]->setChecked(true);
    Option1_Click(2);
}

void GV_cdetyp::ShowStandardOrders() {
    hideGrids();
    if (!Db4) return;
    shell::guarded([this] {
        stock::showQuery(DBGrid4, Data4, Db4, QStringLiteral("select * from strtypent order by fac_nom"), {}, typOrderColumns());
    });
    DBGrid4->show();
}

// Also brings back the full list after a double-click has narrowed it to one order. DBGrid5 is not
// reloaded and keeps the lines of x_clt.
void GV_cdetyp::DBGrid4_HeadClick(int col) {
    const QString field = stock::columnField(typOrderColumns(), col);
    if (field.isEmpty() || !Db4) return;
    shell::guarded([&] {
        stock::showQuery(DBGrid4, Data4, Db4, QStringLiteral("select * from strtypent order by ") + field, {}, typOrderColumns());
    });
}

// Lists the lines of x_clt, leaving out line '000'. The order text is pasted into the SQL, so it
// must be a column name; callers pass fac_lg or a field from typLineColumns.
void GV_cdetyp::showLines(const QString& order) {
    shell::guarded([&] {
        stock::showQuery(DBGrid5, Data5, Db4,
                         QStringLiteral("select * from strtyplig where fac_no = ? and fac_lg <> '000' order by ") + order,
                         {x_clt}, typLineColumns());
    });
}

void GV_cdetyp::DBGrid4_DblClick() {
    const int r = DBGrid4->Row();
    if (r < 0 || !Db4) return;
    // Read before the next query, which refills this same grid with the chosen order alone.
    x_clt = DBGrid4->cell(r, 0);
    shell::guarded([this] {
        stock::showQuery(DBGrid4, Data4, Db4, QStringLiteral("select * from strtypent where fac_no = ?"), {x_clt}, typOrderColumns());
    });
    showLines(QStringLiteral("fac_lg"));
    DBGrid5->show();
}

void GV_cdetyp::DBGrid5_HeadClick(int col) {
    // the last-order date sorts by its sortable twin
    const QString field = stock::columnField(typLineColumns(), col == 6 ? 7 : col);
    if (field.isEmpty() || !Db4) return;
    showLines(field);
}

void GV_cdetyp::DBGrid5_DblClick() {
    const int r = DBGrid5->Row();
    if (r < 0 || !Db4) return;
    // Both keys come from the clicked row, since a line number identifies a line only within its
    // customer.
    const QString customer = DBGrid5->cell(r, 0), line = DBGrid5->cell(r, 1);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer la ligne ") + line + QStringLiteral(" ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    shell::guarded([&] {
        if (!documents::deleteStandardOrderLine(*Db4, customer, line)) ui::MsgBox(QStringLiteral("Cette ligne n'existe pas"));
    });
    // Reloads the header and the lines through the current row of DBGrid4, even when the line was
    // not found. The lines come back in fac_lg order, whatever sort was chosen before.
    DBGrid4_DblClick();
}

// Starts as soon as its option is picked, without asking, and covers the whole Db4 database rather
// than one customer. The grids are already hidden by then, so none needs reloading.
void GV_cdetyp::RenumberStandardOrderLines() {
    if (!Db4) return;
    ui::setMousePointer(ui::vbHourglass);
    bool done = false;
    shell::guarded([&] {
        documents::renumberStandardOrders(*Db4);
        done = true;
    });
    ui::setMousePointer(ui::vbDefault);
    if (done) ui::MsgBox(QStringLiteral("Traitement terminé"));
}

#include "moc_GV_cdetyp.cpp"
