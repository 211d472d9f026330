// Document search: criteria, look-ups, result grids and their total, the
// printed list and the re-print of a result row.
#include "documents/XA_facdiv.h"

#include "documents/core/doc_search_forms.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace documents;

namespace {

QStringList headingsOf(const std::vector<SearchColumn>& columns) {
    QStringList h;
    for (const SearchColumn& c : columns) h << c.heading;
    return h;
}
QStringList fieldsOf(const std::vector<SearchColumn>& columns) {
    QStringList f;
    for (const SearchColumn& c : columns) f << c.field;
    return f;
}

} // namespace

XA_facdiv::XA_facdiv() {
    using namespace ui::layout;
    using S = XA_facdiv;
    setObjectName(QStringLiteral("XA_facdiv"));
    setCaption(QStringLiteral("Recherche Diverses"));
    resize(1300, 700);
    // clang-format off
    const Item items[] = {
        // name            member         caption                              in          place
        {"left",           columnGroup(), "",                                  "",         across()},
        {"right",          columnGroup(), "",                                  "",         across(1)},
        // ------------------------------------------------------------ the selection
        {"Frame1",         Frame1,        "Types de Documents",                "left",     down()},
        {"Option1(0)",     Option1[0],    "Proforma",                          "Frame1",   down(), {}, click(&S::Option1_Click, 0)},
        {"Option1(1)",     Option1[1],    "Bons de Livraison",                 "Frame1",   down(), {}, click(&S::Option1_Click, 1)},
        {"Option1(2)",     Option1[2],    "Facture",                           "Frame1",   down(), {}, click(&S::Option1_Click, 2)},
        {"Option1(3)",     Option1[3],    "Commande",                          "Frame1",   down(), {}, click(&S::Option1_Click, 3)},
        {"Option1(4)",     Option1[4],    "Archive facture",                   "Frame1",   down(), {}, click(&S::Option1_Click, 4)},
        {"Frame2",         Frame2,        "Sélection des Clients",             "left",     down()},
        {"Option2(0)",     Option2[0],    "Un client",                         "Frame2",   down(), {}, click(&S::Option2_Click, 0)},
        {"Option2(1)",     Option2[1],    "Tous les clients",                  "Frame2",   down(), {}, click(&S::Option2_Click, 1)},
        {"Frame3",         Frame3,        "Sélection du Numéro",               "left",     down()},
        {"Txtclt",         Txtclt,        "",                                  "Frame3",   cell(0, 0), {.maxLength = 6}, lostFocus(&S::Txtclt_LostFocus)},
        {"Label1",         Label1,        "",                                  "Frame3",   cell(0, 1, 1, 2)},
        {"Cmdnum",         Cmdnum,        "Numéro",                            "Frame3",   cell(1, 0), {}, click(&S::Cmdnum_Click)},
        {"Cmdnom",         Cmdnom,        "Nom",                               "Frame3",   cell(1, 1), {}, click(&S::Cmdnom_Click)},
        {"Txtnom",         Txtnom,        "",                                  "Frame3",   cell(1, 2), {}, lostFocus(&S::Txtnom_LostFocus)},
        {"Frame4",         Frame4,        "Séléction des dates",               "left",     down()},
        {"Option3(0)",     Option3[0],    "Une date",                          "Frame4",   down(), {}, click(&S::Option3_Click, 0)},
        {"Option3(1)",     Option3[1],    "Tranche de dates",                  "Frame4",   down(), {}, click(&S::Option3_Click, 1)},
        {"Option3(2)",     Option3[2],    "Toutes les dates",                  "Frame4",   down(), {}, click(&S::Option3_Click, 2)},
        {"Frame5",         Frame5,        "Sélection d'une date",              "left",     down()},
        {"Mskdatf",        Mskdatf,       "",                                  "Frame5",   across()},
        {"Frame6",         Frame6,        "Sélection d'une tranche de dates",  "left",     down()},
        {"",               label(),       "Du",                                "Frame6",   across()},
        {"Mskdatfd",       Mskdatfd,      "",                                  "Frame6",   across()},
        {"",               label(),       "Au",                                "Frame6",   across()},
        {"Mskdatff",       Mskdatff,      "",                                  "Frame6",   across()},
        {"Frame7",         Frame7,        "Sélection des Numéros",             "left",     down()},
        {"Option4(0)",     Option4[0],    "Une tranche de numéros",            "Frame7",   down(), {}, click(&S::Option4_Click, 0)},
        {"Option4(1)",     Option4[1],    "Tous les numéros",                  "Frame7",   down(), {}, click(&S::Option4_Click, 1)},
        {"Frame8",         Frame8,        "Saisir les Numéros",                "left",     down()},
        {"",               label(),       "Du N°",                             "Frame8",   across()},
        {"Txtnumd",        Txtnumd,       "",                                  "Frame8",   across(), {.maxLength = 6}, lostFocus(&S::Txtnumd_LostFocus)},
        {"",               label(),       "Au N°",                             "Frame8",   across()},
        {"Txtnumf",        Txtnumf,       "",                                  "Frame8",   across(), {.maxLength = 6}, lostFocus(&S::Txtnumf_LostFocus)},
        {"Frame9",         Frame9,        "Type de Recherche",                 "left",     down()},
        {"Option5(0)",     Option5[0],    "Les entetes",                       "Frame9",   down(), {}, click(&S::Option5_Click, 0)},
        {"Option5(1)",     Option5[1],    "Les lignes",                        "Frame9",   down(), {}, click(&S::Option5_Click, 1)},
        {"Frame10",        Frame10,       "Sélection Références",              "left",     down()},
        {"Option6(0)",     Option6[0],    "Une Référence",                     "Frame10",  down(), {}, click(&S::Option6_Click, 0)},
        {"Option6(1)",     Option6[1],    "Toutes les Références",             "Frame10",  down(), {}, click(&S::Option6_Click, 1)},
        {"Frame11",        Frame11,       "Sélection Référence",               "left",     down()},
        {"Txtref",         Txtref,        "",                                  "Frame11",  cell(0, 0), {.maxLength = 13}},
        {"txtcol",         txtcol,        "",                                  "Frame11",  cell(0, 1), {.maxLength = 3}},
        {"Label6",         Label6,        "",                                  "Frame11",  cell(1, 0, 1, 2)},
        {"Cmdnref",        Cmdnref,       "Numéro",                            "Frame11",  cell(2, 0), {}, click(&S::Cmdnref_Click)},
        {"Cmdlref",        Cmdlref,       "Nom",                               "Frame11",  cell(2, 1), {}, click(&S::Cmdlref_Click)},
        {"Frame12",        Frame12,       "",                                  "left",     down()},
        {"cmdValide",      cmdValide,     "&Valider",                          "Frame12",  across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",      cmdAnnule,     "&Quitter",                          "Frame12",  across(), {}, click(&S::cmdAnnule_Click)},
        {"",               stretch(),     "",                                  "left",     down()},
        // ------------------------------------------------------------ the results
        {"DBGrid1",        DBGrid1,       "",                                  "right",    down(1), {}, dblClick(&S::DBGrid1_DblClick)},
        {"DBGrid2",        DBGrid2,       "",                                  "right",    down(1), {}, dblClick(&S::DBGrid2_DblClick)},
        {"DBGrid3",        DBGrid3,       "",                                  "right",    down(1), {}, dblClick(&S::DBGrid3_DblClick)},
        {"DBGrid4",        DBGrid4,       "",                                  "right",    down(1), {}, dblClick(&S::DBGrid4_DblClick)},
        {"Frame13",        Frame13,       "",                                  "right",    down()},
        {"Label7",         Label7,        "     CUMUL HT",                     "Frame13",  across()},
        {"Label8",         Label8,        "",                                  "Frame13",  across()},
        {"",               stretch(),     "",                                  "Frame13",  across()},
        {"CmdImp",         CmdImp,        "&Editer",                           "Frame13",  across(), {}, click(&S::CmdImp_Click)},
        {"Cmdabandon",     Cmdabandon,    "&Abandon",                          "Frame13",  across(), {}, click(&S::Cmdabandon_Click)},
        {"Frame14",        Frame14,       "TITRE A IMPRIMER",                  "right",    down()},
        {"txttitre",       txttitre,      "",                                  "Frame14",  across(1)},
        {"cmdok",          cmdok,         "&Ok",                               "Frame14",  across(), {}, click(&S::cmdok_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    // "Abandon" comes before "Editer" as the keys have always gone.
    setTabOrder(Cmdabandon, CmdImp);
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4}) g->setEditable(false);
    Data1 = new ui::QueryModel(this);
    Data2 = new ui::QueryModel(this);
    Data3 = new ui::QueryModel(this);
    Data4 = new ui::QueryModel(this);
    Data3->setHeadings(headingsOf(headerResultColumns()));
    Data3->setFormat(4, [](const QVariant& v) { return v.isNull() ? QString() : vb::Format(v, QStringLiteral("Fixed")); });
    Data4->setHeadings(headingsOf(lineResultColumns()));
    for (int col : {6, 7, 8, 10, 12})
        Data4->setFormat(col, [](const QVariant& v) { return v.isNull() ? QString() : vb::Format(v, QStringLiteral("General Number")); });
}

void XA_facdiv::Form_Load() {
    const Kind asked = shell::documentKindOf(*this);
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4}) g->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Txtnom, Frame5, Frame6, Frame8, Frame10, Frame11, Frame13,
                                                      Frame14, CmdImp})
        w->setVisible(false);
    Option1[4]->setVisible(shell::edition().documents.beverage);
    int kind = searchOptionOfKind(asked);
    if (kind < 0) kind = 2;
    Option1[size_t(kind)]->setChecked(true);
    xdoc = searchKindOf(kind);
    Option2[1]->setChecked(true);
    Option3[2]->setChecked(true);
    Option4[1]->setChecked(true);
    Option5[0]->setChecked(true);
    Option6[1]->setChecked(true);
    Txtclt->setText(QStringLiteral("000000"));
    Txtref->setText(QStringLiteral("0000000000000"));
    Txtnumd->setText(QStringLiteral("000001"));
    Txtnumf->setText(QStringLiteral("999999"));
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(searchFile(kind)));
    });
}

void XA_facdiv::Form_Unload(bool&) {
    for (ui::QueryModel* m : {Data1, Data2, Data3, Data4}) m->clear();
    Db1.reset();
    Db2.reset();
}

// ---------------------------------------------------------------- options

void XA_facdiv::Option1_Click(int index) { xdoc = searchKindOf(index); }

void XA_facdiv::Option2_Click(int index) {
    if (index == 0) {
        Frame3->setVisible(true);
        Txtclt->setFocus();
    } else {
        Frame3->setVisible(false);
        Txtclt->setText(QStringLiteral("000000"));
    }
}

void XA_facdiv::Option3_Click(int index) {
    Frame5->setVisible(index == 0);
    Frame6->setVisible(index == 1);
    if (index != 1) {
        Mskdatfd->setText(QString());
        Mskdatff->setText(QString());
    }
    if (index != 0) Mskdatf->setText(QString());
}

void XA_facdiv::Option4_Click(int index) {
    Frame8->setVisible(index == 0);
    Txtnumd->setText(QStringLiteral("000001"));
    Txtnumf->setText(QStringLiteral("999999"));
}

void XA_facdiv::Option5_Click(int index) {
    Frame10->setVisible(index == 1);
    Frame11->setVisible(false);
}

void XA_facdiv::Option6_Click(int index) {
    if (index == 0) {
        Frame11->setVisible(true);
        Txtref->setFocus();
    } else {
        Frame11->setVisible(false);
        Txtref->setText(QStringLiteral("0000000000000"));
    }
}

// ---------------------------------------------------------------- look-ups

void XA_facdiv::Txtclt_LostFocus() {
    Label1->setCaption(QString());
    Txtclt->setText(numberBoxText(Txtclt->Text()));
    if (!Db1) return;
    guarded([&] {
        const QVariant name = Db1->scalar(QStringLiteral("select coalesce(clt_nom, '') from strclient where clt_cod = ?"),
                                          {Txtclt->Text()});
        Label1->setCaption(name.isNull() ? QStringLiteral("Client inconnu") : name.toString());
    });
}

void XA_facdiv::showLookup(ui::DataGrid* grid, ui::QueryModel* model, const LookupQuery& q,
                           const std::vector<SearchColumn>& columns) {
    if (!Db1) return;
    guarded([&] {
        model->setHeadings(headingsOf(columns));
        model->setQuery(Db1, q.sql, q.params, fieldsOf(columns));
        grid->setModel(model);
        grid->setVisible(true);
    });
}

void XA_facdiv::Cmdnum_Click() {
    showLookup(DBGrid1, Data1, {QStringLiteral("select * from strclient order by clt_cod"), {}}, customerLookupColumns());
}

void XA_facdiv::Cmdnom_Click() {
    Txtnom->setText(QString());
    Txtnom->setVisible(true);
    Txtnom->setFocus();
}

void XA_facdiv::Txtnom_LostFocus() {
    if (!Txtnom->isVisible()) return;
    Txtnom->setText(Txtnom->Text().toUpper());
    Txtnom->setVisible(false);
    showLookup(DBGrid1, Data1, customersByName(Txtnom->Text()), customerLookupColumns());
}

void XA_facdiv::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) return;
    Txtclt->setText(DBGrid1->cell(row, 0));
    Label1->setCaption(DBGrid1->cell(row, 1));
    DBGrid1->setVisible(false);
}

void XA_facdiv::Cmdnref_Click() { showLookup(DBGrid2, Data2, articlesByNumber(gl_spe_cod), articleLookupColumns()); }
void XA_facdiv::Cmdlref_Click() { showLookup(DBGrid2, Data2, articlesByName(), articleLookupColumns()); }

void XA_facdiv::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    if (row < 0 || row >= DBGrid2->rowCount()) return;
    Txtref->setText(DBGrid2->cell(row, 0));
    txtcol->setText(DBGrid2->cell(row, 1));
    Label6->setCaption(DBGrid2->cell(row, 2));
    DBGrid2->setVisible(false);
}

void XA_facdiv::Txtnumd_LostFocus() { Txtnumd->setText(numberBoxText(Txtnumd->Text())); }
void XA_facdiv::Txtnumf_LostFocus() { Txtnumf->setText(numberBoxText(Txtnumf->Text())); }

// ---------------------------------------------------------------- search

SearchCriteria XA_facdiv::criteria() const {
    SearchCriteria c;
    c.edition = gl_spe_cod;
    c.kindOption = 2;
    for (size_t i = 0; i < Option1.size(); ++i)
        if (Option1[i]->value()) c.kindOption = int(i);
    c.oneCustomer = Option2[0]->value();
    c.customer = Txtclt->Text();
    c.dateMode = Option3[0]->value() ? 0 : Option3[1]->value() ? 1 : 2;
    c.date = Mskdatf->Text();
    c.dateFrom = Mskdatfd->Text();
    c.dateTo = Mskdatff->Text();
    c.numFrom = Txtnumd->Text();
    c.numTo = Txtnumf->Text();
    c.lines = Option5[1]->value();
    c.oneReference = Option6[0]->value();
    c.reference = Txtref->Text();
    c.colour = txtcol->Text();
    return c;
}

void XA_facdiv::cmdValide_Click() {
    const SearchCriteria c = criteria();
    xdoc = searchKindOf(c.kindOption);
    guarded([&] {
        // the file of the kind chosen; kept open from one search to the next
        const QString file = shell::dataFile(searchFile(c.kindOption));
        if (!Db2 || Db2->path() != os::findPath(file)) Db2 = db::Database::open(file);
        if (const QString fault = searchDateFault(c); !fault.isEmpty()) {
            ui::MsgBox(fault);
            return;
        }
        const SearchQuery q = searchQuery(c);
        ui::setMousePointer(ui::vbHourglass);
        if (c.lines) {
            Data4->setQuery(Db2, q.sql(), q.params, fieldsOf(lineResultColumns()));
            DBGrid4->setModel(Data4);
            DBGrid3->setVisible(false);
            DBGrid4->setVisible(true);
        } else {
            Data3->setQuery(Db2, q.sql(), q.params, fieldsOf(headerResultColumns()));
            DBGrid3->setModel(Data3);
            req_sql = q;
            searched_ = true;
            DBGrid4->setVisible(false);
            DBGrid3->setVisible(true);
        }
        tot = searchTotal(Db2, q);
        ui::setMousePointer(ui::vbDefault);
        Frame13->setVisible(true);
        Label8->setCaption(vb::Format(tot, QStringLiteral("### ### ##0.00")));
        CmdImp->setVisible(!c.lines);
    });
}

void XA_facdiv::cmdAnnule_Click() { ui::forms::unload(this); }
void XA_facdiv::Cmdabandon_Click() { ui::forms::unload(this); }

// ---------------------------------------------------------------- re-print of a result row

void XA_facdiv::DBGrid3_DblClick() { ReprintRow(DBGrid3); }
void XA_facdiv::DBGrid4_DblClick() { ReprintRow(DBGrid4); }

void XA_facdiv::ReprintRow(ui::DataGrid* grid) {
    const int row = grid->Row();
    if (row < 0 || row >= grid->rowCount()) return;
    const QString number = grid->cell(row, 0);
    const QString form = searchReprintForm(gl_spe_cod, gl_uti);
    // No form to print with: the result stays as it is.
    if (form.isEmpty() || !ui::forms::hasFactory(form)) {
        ui::MsgBox(shell::notAvailableText());
        return;
    }
    Frame13->setVisible(false);
    grid->setVisible(false);
    bool missing = false;
    loadPrintForm(form, searchReprintRequest(number, xdoc), missing);
}

// ---------------------------------------------------------------- printed list

void XA_facdiv::CmdImp_Click() {
    Frame14->setVisible(true);
    txttitre->setFocus();
}

void XA_facdiv::cmdok_Click() {
    if (!searched_ || !Db2) return;
    bool empty = false;
    guarded([&] { empty = Db2->scalar(QStringLiteral("select count(*) from (select 1 from ") + req_sql.table + req_sql.where +
                                       QStringLiteral(" limit 1)"),
                                       req_sql.params)
                              .toInt() == 0; });
    if (empty) {
        ui::MsgBox(QStringLiteral("Edition vide"));
        return;
    }
    printSearchList(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, txttitre->Text(), Db2,
                    req_sql);
    ui::forms::unload(this);
}

#include "moc_XA_facdiv.cpp"
