// Document search: criteria, look-ups, result grids and their total, the
// printed list and the re-print of a result row.
#include "documents/XA_facdiv.h"

#include "documents/core/doc_search_forms.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace documents;

namespace {

template <size_t N>
ui::Frame* optionFrame(QWidget* parent, const QString& caption, const char* name, const char* arrayName,
                       const std::array<const char*, N>& captions, std::array<ui::OptionButton*, N>& out,
                       QBoxLayout* into) {
    auto* f = new ui::Frame(caption, parent, QString::fromLatin1(name));
    auto* l = new QVBoxLayout(f);
    for (size_t i = 0; i < N; ++i) {
        out[i] = new ui::OptionButton(QString::fromUtf8(captions[i]), f,
                                      QStringLiteral("%1(%2)").arg(QLatin1String(arrayName)).arg(i));
        l->addWidget(out[i]);
    }
    into->addWidget(f);
    return f;
}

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
    setObjectName(QStringLiteral("XA_facdiv"));
    setCaption(QStringLiteral("Recherche Diverses"));
    resize(1300, 700);
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    main->addLayout(left);
    main->addLayout(right, 1);

    Frame1 = optionFrame(this, QStringLiteral("Types de Documents"), "Frame1", "Option1",
                         std::array<const char*, 5>{"Proforma", "Bons de Livraison", "Facture", "Commande", "Archive facture"},
                         Option1, left);
    Frame2 = optionFrame(this, QStringLiteral("Sélection des Clients"), "Frame2", "Option2",
                         std::array<const char*, 2>{"Un client", "Tous les clients"}, Option2, left);
    Frame3 = new ui::Frame(QStringLiteral("Sélection du Numéro"), this, "Frame3");
    {
        auto* g = new QGridLayout(Frame3);
        Txtclt = new ui::TextBox(Frame3, "Txtclt");
        Txtclt->setMaxLength(6);
        Label1 = new ui::Label(QString(), Frame3, "Label1");
        Cmdnum = new ui::CommandButton(QStringLiteral("Numéro"), Frame3, "Cmdnum");
        Cmdnom = new ui::CommandButton(QStringLiteral("Nom"), Frame3, "Cmdnom");
        Txtnom = new ui::TextBox(Frame3, "Txtnom");
        g->addWidget(Txtclt, 0, 0);
        g->addWidget(Label1, 0, 1, 1, 2);
        g->addWidget(Cmdnum, 1, 0);
        g->addWidget(Cmdnom, 1, 1);
        g->addWidget(Txtnom, 1, 2);
    }
    left->addWidget(Frame3);
    Frame4 = optionFrame(this, QStringLiteral("Séléction des dates"), "Frame4", "Option3",
                         std::array<const char*, 3>{"Une date", "Tranche de dates", "Toutes les dates"}, Option3, left);
    Frame5 = new ui::Frame(QStringLiteral("Sélection d'une date"), this, "Frame5");
    {
        auto* l = new QHBoxLayout(Frame5);
        Mskdatf = new ui::MaskedDate(Frame5, "Mskdatf");
        l->addWidget(Mskdatf);
    }
    left->addWidget(Frame5);
    Frame6 = new ui::Frame(QStringLiteral("Sélection d'une tranche de dates"), this, "Frame6");
    {
        auto* l = new QHBoxLayout(Frame6);
        Mskdatfd = new ui::MaskedDate(Frame6, "Mskdatfd");
        Mskdatff = new ui::MaskedDate(Frame6, "Mskdatff");
        l->addWidget(new ui::Label(QStringLiteral("Du"), Frame6));
        l->addWidget(Mskdatfd);
        l->addWidget(new ui::Label(QStringLiteral("Au"), Frame6));
        l->addWidget(Mskdatff);
    }
    left->addWidget(Frame6);
    Frame7 = optionFrame(this, QStringLiteral("Sélection des Numéros"), "Frame7", "Option4",
                         std::array<const char*, 2>{"Une tranche de numéros", "Tous les numéros"}, Option4, left);
    Frame8 = new ui::Frame(QStringLiteral("Saisir les Numéros"), this, "Frame8");
    {
        auto* l = new QHBoxLayout(Frame8);
        Txtnumd = new ui::TextBox(Frame8, "Txtnumd");
        Txtnumf = new ui::TextBox(Frame8, "Txtnumf");
        Txtnumd->setMaxLength(6);
        Txtnumf->setMaxLength(6);
        l->addWidget(new ui::Label(QStringLiteral("Du N°"), Frame8));
        l->addWidget(Txtnumd);
        l->addWidget(new ui::Label(QStringLiteral("Au N°"), Frame8));
        l->addWidget(Txtnumf);
    }
    left->addWidget(Frame8);
    Frame9 = optionFrame(this, QStringLiteral("Type de Recherche"), "Frame9", "Option5",
                         std::array<const char*, 2>{"Les entetes", "Les lignes"}, Option5, left);
    Frame10 = optionFrame(this, QStringLiteral("Sélection Références"), "Frame10", "Option6",
                          std::array<const char*, 2>{"Une Référence", "Toutes les Références"}, Option6, left);
    Frame11 = new ui::Frame(QStringLiteral("Sélection Référence"), this, "Frame11");
    {
        auto* g = new QGridLayout(Frame11);
        Txtref = new ui::TextBox(Frame11, "Txtref");
        Txtref->setMaxLength(13);
        txtcol = new ui::TextBox(Frame11, "txtcol");
        txtcol->setMaxLength(3);
        Label6 = new ui::Label(QString(), Frame11, "Label6");
        Cmdnref = new ui::CommandButton(QStringLiteral("Numéro"), Frame11, "Cmdnref");
        Cmdlref = new ui::CommandButton(QStringLiteral("Nom"), Frame11, "Cmdlref");
        g->addWidget(Txtref, 0, 0);
        g->addWidget(txtcol, 0, 1);
        g->addWidget(Label6, 1, 0, 1, 2);
        g->addWidget(Cmdnref, 2, 0);
        g->addWidget(Cmdlref, 2, 1);
    }
    left->addWidget(Frame11);
    Frame12 = new ui::Frame(QString(), this, "Frame12");
    {
        auto* l = new QHBoxLayout(Frame12);
        cmdValide = new ui::CommandButton(QStringLiteral("&Valider"), Frame12, "cmdValide");
        cmdAnnule = new ui::CommandButton(QStringLiteral("&Quitter"), Frame12, "cmdAnnule");
        l->addWidget(cmdValide);
        l->addWidget(cmdAnnule);
    }
    left->addWidget(Frame12);
    left->addStretch();

    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid2 = new ui::DataGrid(this, "DBGrid2");
    DBGrid3 = new ui::DataGrid(this, "DBGrid3");
    DBGrid4 = new ui::DataGrid(this, "DBGrid4");
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4}) {
        g->setEditable(false);
        right->addWidget(g, 1);
    }
    Data1 = new ui::QueryModel(this);
    Data2 = new ui::QueryModel(this);
    Data3 = new ui::QueryModel(this);
    Data4 = new ui::QueryModel(this);
    Data3->setHeadings(headingsOf(headerResultColumns()));
    Data3->setFormat(4, [](const QVariant& v) { return v.isNull() ? QString() : vb::Format(v, QStringLiteral("Fixed")); });
    Data4->setHeadings(headingsOf(lineResultColumns()));
    for (int col : {6, 7, 8, 10, 12})
        Data4->setFormat(col, [](const QVariant& v) { return v.isNull() ? QString() : vb::Format(v, QStringLiteral("General Number")); });

    Frame13 = new ui::Frame(QString(), this, "Frame13");
    {
        auto* l = new QHBoxLayout(Frame13);
        Label7 = new ui::Label(QStringLiteral("     CUMUL HT"), Frame13, "Label7");
        Label8 = new ui::Label(QString(), Frame13, "Label8");
        Cmdabandon = new ui::CommandButton(QStringLiteral("&Abandon"), Frame13, "Cmdabandon");
        CmdImp = new ui::CommandButton(QStringLiteral("&Editer"), Frame13, "CmdImp");
        l->addWidget(Label7);
        l->addWidget(Label8);
        l->addStretch();
        l->addWidget(CmdImp);
        l->addWidget(Cmdabandon);
    }
    right->addWidget(Frame13);
    Frame14 = new ui::Frame(QStringLiteral("TITRE A IMPRIMER"), this, "Frame14");
    {
        auto* l = new QHBoxLayout(Frame14);
        txttitre = new ui::TextBox(Frame14, "txttitre");
        cmdok = new ui::CommandButton(QStringLiteral("&Ok"), Frame14, "cmdok");
        l->addWidget(txttitre, 1);
        l->addWidget(cmdok);
    }
    right->addWidget(Frame14);

    const auto onOptions = [this](auto& arr, void (XA_facdiv::*h)(int)) {
        for (size_t i = 0; i < arr.size(); ++i)
            connect(arr[i], &ui::OptionButton::Click, this, [this, h, i] { (this->*h)(int(i)); });
    };
    onOptions(Option1, &XA_facdiv::Option1_Click);
    onOptions(Option2, &XA_facdiv::Option2_Click);
    onOptions(Option3, &XA_facdiv::Option3_Click);
    onOptions(Option4, &XA_facdiv::Option4_Click);
    onOptions(Option5, &XA_facdiv::Option5_Click);
    onOptions(Option6, &XA_facdiv::Option6_Click);
    connect(Txtclt, &ui::TextBox::LostFocus, this, &XA_facdiv::Txtclt_LostFocus);
    connect(Cmdnum, &ui::CommandButton::Click, this, &XA_facdiv::Cmdnum_Click);
    connect(Cmdnom, &ui::CommandButton::Click, this, &XA_facdiv::Cmdnom_Click);
    connect(Txtnom, &ui::TextBox::LostFocus, this, &XA_facdiv::Txtnom_LostFocus);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &XA_facdiv::DBGrid1_DblClick);
    connect(Cmdnref, &ui::CommandButton::Click, this, &XA_facdiv::Cmdnref_Click);
    connect(Cmdlref, &ui::CommandButton::Click, this, &XA_facdiv::Cmdlref_Click);
    connect(DBGrid2, &ui::DataGrid::DblClick, this, &XA_facdiv::DBGrid2_DblClick);
    connect(Txtnumd, &ui::TextBox::LostFocus, this, &XA_facdiv::Txtnumd_LostFocus);
    connect(Txtnumf, &ui::TextBox::LostFocus, this, &XA_facdiv::Txtnumf_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_facdiv::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_facdiv::cmdAnnule_Click);
    connect(Cmdabandon, &ui::CommandButton::Click, this, &XA_facdiv::Cmdabandon_Click);
    connect(DBGrid3, &ui::DataGrid::DblClick, this, &XA_facdiv::DBGrid3_DblClick);
    connect(DBGrid4, &ui::DataGrid::DblClick, this, &XA_facdiv::DBGrid4_DblClick);
    connect(CmdImp, &ui::CommandButton::Click, this, &XA_facdiv::CmdImp_Click);
    connect(cmdok, &ui::CommandButton::Click, this, &XA_facdiv::cmdok_Click);
}

void XA_facdiv::Form_Load() {
    xdoc = shell::documentKindOf(*this);
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4}) g->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Txtnom, Frame5, Frame6, Frame8, Frame10, Frame11, Frame13,
                                                      Frame14, CmdImp})
        w->setVisible(false);
    Option1[4]->setVisible(shell::edition().documents.beverage);
    int kind = searchOptionOfKind(xdoc);
    if (kind < 0) kind = 2;
    Option1[size_t(kind)]->setChecked(true);
    xdoc = searchKindCode(kind);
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

void XA_facdiv::Option1_Click(int index) { xdoc = searchKindCode(index); }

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
    xdoc = searchKindCode(c.kindOption);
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
        tot = Db2->scalar(q.totalSql(), q.params).toDouble();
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
