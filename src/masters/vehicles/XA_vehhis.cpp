// The vehicle history view and the make follow-up.
#include "masters/vehicles/XA_vehhis.h"

#include "data/letterhead.h"
#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "shell/secrets.h"

#include <QHash>
#include <QSettings>

using namespace masters::vehicles;

// The table describes the whole screen: a row gives a control's name, its member, its text, the
// container it sits in, its place and its handlers. DBGrid3, DBGrid4 and CmdImp start hidden
// because there are no invoices to show until a vehicle is double-clicked. Txtcod, Txtnom and
// txtimm are hidden boxes that hold the picked customer code, name and registration.
XA_vehhis::XA_vehhis(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_vehhis"));
    setCaption(QStringLiteral("Visu de l'historique"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        {"DBGrid2Caption",    gridCaption("DBGrid2"), "",                                 "",           down()},
        {"DBGrid2",           DBGrid2,          "LISTE DES CLIENTS",                      "",           down(1), {.headings = customerListCaptions()}, {dblClick(&XA_vehhis::DBGrid2_DblClick), headClick(&XA_vehhis::DBGrid2_HeadClick)}},
        {"DBGrid1Caption",    gridCaption("DBGrid1"), "",                                 "",           down()},
        {"DBGrid1",           DBGrid1,          "LES VEHICULES",                          "",           down(1), {.headings = vehicleListCaptions()}, {dblClick(&XA_vehhis::DBGrid1_DblClick), headClick(&XA_vehhis::DBGrid1_HeadClick)}},
        {"DBGrid3Caption",    gridCaption("DBGrid3"), "",                                 "",           down()},
        {"DBGrid3",           DBGrid3,          "LES FACTURES",                           "",           down(1), {.hidden = true, .headings = historyInvoiceCaptions()}, {dblClick(&XA_vehhis::DBGrid3_DblClick), headClick(&XA_vehhis::DBGrid3_HeadClick)}},
        {"DBGrid4",           DBGrid4,          "",                                       "",           down(1), {.hidden = true, .headings = historyLineCaptions()}},
        {"bottom",            rowGroup(),       "",                                       "",           down()},
        {"Frame1",            Frame1,           "Recherche",                              "bottom",     across()},
        {"Option1(0)",        Option1[0],       "Factures",                               "Frame1",     across()},
        {"Option1(1)",        Option1[1],       "Historique",                             "Frame1",     across()},
        {"cmdrec",            cmdrec,           "&Autre recherche",                       "bottom",     across(), {}, click(&XA_vehhis::ResetSearch)},
        {"CmdImp",            CmdImp,           "&Imprimer",                              "bottom",     across(), {.hidden = true}, click(&XA_vehhis::CmdImp_Click)},
        {"CmdFin",            CmdFin,           "&Fin",                                   "bottom",     across(), {}, click(&XA_vehhis::CmdFin_Click)},
        {"Txtcod",            Txtcod,           "",                                       "bottom",     loose(), {.length = 6, .hidden = true}},
        {"Txtnom",            Txtnom,           "",                                       "bottom",     loose(), {.length = 30, .hidden = true}},
        {"txtimm",            txtimm,           "",                                       "bottom",     loose(), {.length = 15, .hidden = true}},
        {"",                  stretch(),        "",                                       "bottom",     across()},
    };
    // clang-format on
    build(this, items);
    resize(1100, 680);
}

XA_vehhis::~XA_vehhis() = default;

// Creates the grid's model on first use and reuses it afterwards. The model is passed as a
// reference to the member pointer, so the new object is remembered there, and the form is its
// parent and deletes it. The order of fields is the column order, and captions must follow it
// position by position.
void XA_vehhis::bind(ui::DataGrid* grid, ui::QueryModel*& model, const db::DatabasePtr& db, const masters::SqlQuery& q,
                     const QStringList& fields, const QStringList& captions) {
    if (!model) model = new ui::QueryModel(this);
    model->setQuery(db, q.sql, q.params, fields);
    model->setHeadings(captions);
    grid->setModel(model);
}

// If the first open throws, Db1 stays null and the handlers that test it return at once. If the
// second throws, Db1 is set but ResetSearch is skipped, so the grids stay unfilled until "Autre
// recherche" is clicked.
void XA_vehhis::Form_Load() {
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        ResetSearch();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// Brings the screen back to its starting state: full lists, no invoices, no print button. It
// serves the "Autre recherche" button, the first load, and the cases where a customer has no
// vehicle or a vehicle has no invoice line.
void XA_vehhis::ResetSearch() {
    if (!Db1) return;
    try {
        req_sql1 = allVehicles();
        req_sql2 = allCustomers();
        // The order goes into the query handed to the grid, while req_sql1 stays without one.
        // DBGrid1_HeadClick relies on this, since it adds an order clause of its own to req_sql1.
        bind(DBGrid1, vehicles_, Db1, masters::withOrder(req_sql1, QStringLiteral(" order by veh_clt, veh_imm")),
             vehicleListFields(), vehicleListCaptions());
        bind(DBGrid2, customers_, Db1, req_sql2, customerListFields(), customerListCaptions());
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
    // From here on the code is outside the try block, so the controls are put back even when a
    // list could not be read. The choice returns to "Factures", which makes the next vehicle
    // double-click read vente.mdb.
    Option1[0]->setChecked(true);
    DBGrid1->setVisible(true);
    DBGrid2->setVisible(true);
    DBGrid3->setVisible(false);
    DBGrid4->setVisible(false);
    CmdImp->setVisible(false);
    Frame1->setVisible(true);
}

// Narrows both grids to the customer of the clicked row. The customer grid is rebound to that one
// row and stays hidden until ResetSearch shows it again; the vehicle grid then lists that
// customer's vehicles.
void XA_vehhis::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    // Row() can lie outside the list, for instance when the grid is empty, so it is checked before
    // a cell is read.
    if (!Db1 || row < 0 || row >= DBGrid2->rowCount()) return;
    Txtcod->setText(DBGrid2->cell(row, 0));
    DBGrid2->setVisible(false);
    req_sql2 = customerOnly(Txtcod->Text());
    bind(DBGrid2, customers_, Db1, req_sql2, customerListFields(), customerListCaptions());
    // The name is read from a recordset on the same query and not from the grid, which also tells
    // a missing customer record apart from one that was found.
    auto rs = db::Recordset::open(Db1, req_sql2.sql, req_sql2.params);
    if (rs->recordCount() == 0) Txtnom->setText(QStringLiteral("Client inconnu"));
    else if (!rs->text("clt_nom").isEmpty()) Txtnom->setText(rs->text("clt_nom"));
    setCaption(QStringLiteral("Client : ") + Txtcod->Text() + QStringLiteral("  ") + Txtnom->Text());
    // req_sql1 now carries the customer filter, so later heading clicks sort this customer's
    // vehicles and not the full list.
    req_sql1 = vehiclesOf(Txtcod->Text());
    bind(DBGrid1, vehicles_, Db1, masters::withOrder(req_sql1, QStringLiteral(" order by veh_clt, veh_imm")),
         vehicleListFields(), vehicleListCaptions());
    if (DBGrid1->rowCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucune Immatriculation"), ui::vbOKOnly);
        ResetSearch();
    }
}

// Goes from a vehicle to its invoices and their lines. Both grids are filled while still hidden,
// and the screen switches over once lines have been found.
void XA_vehhis::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (!Db1 || row < 0 || row >= DBGrid1->rowCount()) return;
    // Column 1 is veh_imm, the second entry of vehicleListFields; reordering that list would break
    // this read.
    txtimm->setText(DBGrid1->cell(row, 1));
    try {
        // Db2 is reopened at each pick because the option may have changed since the last one.
        // DBGrid3_DblClick and CmdImp_Click go on using this same Db2, so lines and print come
        // from the file the invoices were read from.
        Db2 = db::Database::open(shell::dataFile(Option1[0]->isChecked() ? QStringLiteral("vente.mdb") : QStringLiteral("historic.mdb")));
        req_sql3 = historyInvoices(txtimm->Text(), shell::edition().customers.headerRegistration);
        bind(DBGrid3, invoices_, Db2, masters::withOrder(req_sql3, QStringLiteral(" order by fac_no DESC, fac_lg ASC")),
             historyInvoiceFields(), historyInvoiceCaptions());
        // lines_ is kept as a member because the print runs this query again. At this point it
        // covers the registration's whole history, across its invoices.
        lines_ = historyLines(txtimm->Text());
        bind(DBGrid4, lineModel_, Db2, lines_, historyLineFields(), historyLineCaptions());
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        return;
    }
    // The test is on the lines and not on the invoices: a registration whose invoices have no line
    // found here also counts as having no invoice, and the search starts again.
    if (DBGrid4->rowCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucune facture"), ui::vbOKOnly);
        ResetSearch();
        return;
    }
    // Hiding Frame1 along with the lists keeps the "Factures" or "Historique" choice from changing
    // while the invoices of one file are on screen. "Autre recherche" brings it back.
    DBGrid1->setVisible(false);
    DBGrid2->setVisible(false);
    Frame1->setVisible(false);
    DBGrid3->setVisible(true);
    DBGrid4->setVisible(true);
    CmdImp->setVisible(true);
}

// Narrows the line grid to the clicked invoice, whose number is in column 0. Because lines_ is
// replaced too, a print after this holds that single invoice and no longer the whole history.
void XA_vehhis::DBGrid3_DblClick() {
    const int row = DBGrid3->Row();
    if (!Db2 || row < 0 || row >= DBGrid3->rowCount()) return;
    lines_ = invoiceLines(DBGrid3->cell(row, 0));
    bind(DBGrid4, lineModel_, Db2, lines_, historyLineFields(), historyLineCaptions());
    DBGrid4->setVisible(true);
    CmdImp->setVisible(true);
}

// The column number indexes customerListFields, so a click on column 1 adds " Order By clt_nom".
// The base query keeps its filter if a customer was picked, and it is not altered by the sort.
void XA_vehhis::DBGrid2_HeadClick(int col) {
    if (!Db1) return;
    bind(DBGrid2, customers_, Db1, masters::withOrder(req_sql2, QStringLiteral(" Order By ") + customerListFields().value(col)),
         customerListFields(), customerListCaptions());
}

// Works on vehicleListFields in the same way: column 2 sorts on veh_km, within the customer's
// vehicles if one was picked.
void XA_vehhis::DBGrid1_HeadClick(int col) {
    if (!Db1) return;
    bind(DBGrid1, vehicles_, Db1, masters::withOrder(req_sql1, QStringLiteral(" Order By ") + vehicleListFields().value(col)),
         vehicleListFields(), vehicleListCaptions());
}

void XA_vehhis::DBGrid3_HeadClick(int col) {
    // req_sql3 is empty until a vehicle has been double-clicked, and there is nothing to sort
    // before that.
    if (!Db2 || req_sql3.sql.isEmpty()) return;
    const masters::SqlQuery q = masters::withOrder(req_sql3, historyInvoiceOrder(col));
    // The global gets the sorted query as plain text with its parameter values written in, since a
    // bare string cannot carry bound parameters.
    gl_req_sql = masters::inlineLiterals(q);
    bind(DBGrid3, invoices_, Db2, q, historyInvoiceFields(), historyInvoiceCaptions());
}

namespace {
// The garage's texts of the vehicle prints by their key: the history's group
// of the settings file, else the company row (its name, and the first two
// rows of its footer for the street and the town).
QHash<QString, QString> garageTexts(const db::DatabasePtr& zendaro) {
    QHash<QString, QString> texts;
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("XA_vehhis"));
    // Every key of the group is taken over, not just the three below, so a letterhead entry of the
    // edition can refer to any key present in the settings file.
    for (const QString& k : ini.childKeys()) texts.insert(k, ini.value(k).toString().trimmed());
    ini.endGroup();
    data::CompanyIdentity company;
    if (zendaro) company = data::CompanyIdentity::read(*zendaro);
    // The global name stands in when there is no database or the company row has no name.
    if (company.name.isEmpty()) company.name = gl_spe_nom.trimmed();
    // The fallback applies to a key that is absent. A key that is present but empty stays empty,
    // and historyHeading then leaves that row out.
    texts.insert(QStringLiteral("nom"), texts.value(QStringLiteral("nom"), company.name));
    texts.insert(QStringLiteral("rue"), texts.value(QStringLiteral("rue"), company.lines.value(0)));
    texts.insert(QStringLiteral("ville"), texts.value(QStringLiteral("ville"), company.lines.value(1)));
    return texts;
}
} // namespace

// Joins two sources: the edition says which keys appear, where and in what size, and garageTexts
// gives the words for them. Settings and company row are read again at each call, so a print picks
// up changes made since the form was opened.
HistoryHeading XA_vehhis::historyHeading() const {
    const QHash<QString, QString> texts = garageTexts(Db1);
    const shell::CustomerEdition& c = shell::edition().customers;
    HistoryHeading h;
    h.titleX = c.historyTitleX;
    for (const auto& l : c.historyLetterhead) {
        const QString t = texts.value(l.key);
        if (!t.isEmpty()) h.letterhead.push_back({t, l.x, l.y, l.size});   // a blank text is left out
    }
    return h;
}

// Prints what lines_ selects at that moment: the whole history after a vehicle double-click, or
// one invoice after a double-click in DBGrid3.
void XA_vehhis::CmdImp_Click() {
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        print::Printer().endDoc();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    try {
        rs4 = db::Recordset::open(Db2, lines_.sql, lines_.params);
        if (rs4->recordCount() == 0) {
            // This return skips the reset at the end of the method, so the pointer is put back
            // here, before the message waits for the user.
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Edition vide"), ui::vbOKOnly);
            return;
        }
        printVehicleHistory(print::Printer(), *rs4, *Db2, historyHeading());
    } catch (const std::exception& e) {
        // printVehicleHistory closes the document itself when it succeeds. After an exception in
        // the middle of a page that has not happened, so the document is ended here.
        print::Printer().endDoc();
        ShowDataAccessError(e);
    }
    ui::setMousePointer(ui::vbDefault);
}

void XA_vehhis::CmdFin_Click() { ui::forms::unload(this); }

// ================================================================ make follow-up

XA_vehsuivi::XA_vehsuivi(QWidget* parent) : ui::Form(parent) {
    // DBGrid1 and CmdImp start hidden and appear when a search has found vehicles. The grid gets
    // no headings here because showList sets them together with the model.
    setObjectName(QStringLiteral("XA_vehsuivi"));
    setCaption(QStringLiteral("Suivi d'une marque de véhicule"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        {"criteria",          panel(),          "",                                       "",           down()},
        {"Label1",            label(),          "Veuillez saisir la Marque à suivre :",   "criteria",   cell(0, 0)},
        {"txtmarq",           txtmarq,          "",                                       "criteria",   cell(0, 1), {.length = 10}},
        {"Label3",            label(),          "Date de la dernière facture à considérer >= :", "criteria", cell(1, 0)},
        {"Mskdate",           Mskdate,          "",                                       "criteria",   cell(1, 1), {}, gotFocus(&XA_vehsuivi::Mskdate_GotFocus)},
        {"cmdrec",            cmdrec,           "&Lancement de la recherche",             "criteria",   cell(0, 2, 2, 1), {}, click(&XA_vehsuivi::cmdrec_Click)},
        {"Label2",            Label2,           "",                                       "",           down()},
        {"DBGrid1Caption",    gridCaption("DBGrid1"), "",                                 "",           down()},
        {"DBGrid1",           DBGrid1,          "LES VEHICULES",                          "",           down(1), {.hidden = true}, headClick(&XA_vehsuivi::DBGrid1_HeadClick)},
        {"bottom",            panel(),          "",                                       "",           down()},
        {"CmdImp",            CmdImp,           "&Imprimer",                              "bottom",     across(), {.hidden = true}, click(&XA_vehsuivi::CmdImp_Click)},
        {"CmdFin",            CmdFin,           "&Fin",                                   "bottom",     across(), {}, click(&XA_vehsuivi::CmdFin_Click)},
        {"",                  stretch(),        "",                                       "bottom",     across()},
    };
    // clang-format on
    build(this, items);
    resize(900, 600);
}

XA_vehsuivi::~XA_vehsuivi() = default;

namespace {
// The order fixes the grid's columns and must match the eight headings in showList. veh_tridate
// comes last under a blank heading: it is there as the sortable form of veh_date.
const QStringList& makeFields() {
    static const QStringList f = {"veh_clt", "veh_imm", "veh_km", "veh_mar", "veh_mod", "veh_numfac", "veh_date", "veh_tridate"};
    return f;
}
} // namespace

// cmdrec_Click needs both databases, the vehicles in Db1 and the sales in Db2, and does nothing if
// either failed to open here.
void XA_vehsuivi::Form_Load() {
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// Fills the grid and then records the query in shown_. Since the order clause is part of that
// query, CmdImp_Click prints the rows in the order last chosen on screen.
void XA_vehsuivi::showList(const masters::SqlQuery& q) {
    if (!model_) model_ = new ui::QueryModel(this);
    model_->setQuery(Db1, q.sql, q.params, makeFields());
    model_->setHeadings({"Client", "Immat", "Kms", "marque", "Modèle", "Dernière facture", "Date Facture", ""});
    DBGrid1->setModel(model_);
    shown_ = q;
}

// Entering the date box takes the old result off the screen. Without this, the list could be
// printed under a date it was not searched with, as the print reads the date from this box.
void XA_vehsuivi::Mskdate_GotFocus() {
    Label2->setCaption(QString());
    CmdImp->setVisible(false);
    DBGrid1->setVisible(false);
}

// Checks the make, then the date, then lets followMake refresh the vehicles and lists those found.
// The result grid and print button are shown at the very end, after at least one row is known.
void XA_vehsuivi::cmdrec_Click() {
    if (!Db1 || !Db2) return;
    Label2->setCaption(QString());
    // Makes are stored in upper case by saveVehicle, and the comparison below is a plain equality,
    // so the typed text is brought to the same form.
    txtmarq->setText(txtmarq->Text().toUpper());
    const QString make = txtmarq->Text().trimmed();
    try {
        // An unknown make is dismissed with one count, before followMake starts its transaction.
        const int count = Db1->scalar(QStringLiteral("select count(*) from strvehicule where veh_mar = ?"), {make}).toInt();
        if (count == 0) {
            Label2->setCaption(QStringLiteral("il n'y a aucune immatriculation"));
            DBGrid1->setVisible(false);
            return;
        }
        QString from;
        if (!Mskdate->isEmpty()) {
            // Turns the date into text that sorts by time: 05/03/2021 becomes "20210305". An empty
            // box leaves the limit empty, for which followMake has its own lowest value, and an
            // impossible date such as 31/02/2021 stops the search.
            const QDate d = QDate::fromString(Mskdate->Text(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) {
                ui::MsgBox(QStringLiteral("Date invalide"), ui::vbOKOnly);
                return;
            }
            from = d.toString(QStringLiteral("yyyyMMdd"));
        }
        ui::setMousePointer(ui::vbHourglass);
        // This call writes as well as reads: it stores the latest invoice in each vehicle of the
        // make, and the returned query depends on those stored values.
        req_sql1 = followMake(*Db1, *Db2, make, from);
        showList(masters::withOrder(req_sql1, QStringLiteral(" order by veh_imm")));
        ui::setMousePointer(ui::vbDefault);
        // Vehicles of the make may exist and still give no row here, when none has an invoice on
        // or after the date.
        const int found = model_->queryRowCount();
        if (found == 0) {
            Label2->setCaption(QStringLiteral("il n'y a aucune immatriculation"));
            DBGrid1->setVisible(false);
            return;
        }
        Label2->setCaption(QStringLiteral("il y a %1 immatriculations").arg(found));
        DBGrid1->setVisible(true);
        CmdImp->setVisible(true);
    } catch (const std::exception& e) {
        // The exception may have come while the hourglass was on, so the pointer is reset before
        // the error is shown.
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
}

void XA_vehsuivi::DBGrid1_HeadClick(int col) {
    // No search has produced a query yet, so there is nothing to sort.
    if (!Db1 || req_sql1.sql.isEmpty()) return;
    // the date of the invoice sorts on its "yyyymmdd" twin
    QString field = makeFields().value(col);
    if (field == QLatin1String("veh_date")) field = QStringLiteral("veh_tridate");
    // Sorting goes through showList and not straight to the model, so shown_ and therefore the
    // print follow the new order. The vehicles are not refreshed again.
    showList(masters::withOrder(req_sql1, QStringLiteral(" Order By ") + field));
}

void XA_vehsuivi::CmdImp_Click() {
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        print::Printer().endDoc();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    try {
        // The query is run afresh for the print, so it reads the vehicle rows as they are now, not
        // as they were when the grid was filled.
        Rs1 = db::Recordset::open(Db1, shown_.sql, shown_.params);
        if (Rs1->recordCount() == 0) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Edition vide"), ui::vbOKOnly);
            return;
        }
        // If the edition wants no letterhead the list stays empty, and printMakeFollowUp then
        // leaves out the title line as well.
        QStringList letterhead;   // garage name, street, postcode and town
        if (shell::edition().customers.makeFollowUpLetterhead) {
            const QHash<QString, QString> texts = garageTexts(Db1);
            letterhead = {texts.value(QStringLiteral("nom")), texts.value(QStringLiteral("rue")),
                          texts.value(QStringLiteral("ville"))};
        }
        printMakeFollowUp(print::Printer(), *Rs1, txtmarq->Text(), Mskdate->Text(), letterhead);
    } catch (const std::exception& e) {
        print::Printer().endDoc();
        ShowDataAccessError(e);
    }
    ui::setMousePointer(ui::vbDefault);
}

void XA_vehsuivi::CmdFin_Click() { ui::forms::unload(this); }

#include "moc_XA_vehhis.cpp"
