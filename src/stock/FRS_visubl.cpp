// Supplier movement view: opening, selection, heading sort and the print of
// what it lists.
#include "stock/FRS_visubl.h"
#include "shell/guarded.h"

#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"
#include "stock/stock_prints.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace stock;

namespace {
ui::TextBox* textBox(QWidget* parent, const char* name, int maxLength) {
    auto* b = new ui::TextBox(parent, QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    return b;
}
} // namespace

FRS_visubl::FRS_visubl() {
    setObjectName("FRS_visubl");
    setCaption(QStringLiteral("Visualisation des mouvements de stock"));
    resize(1280, 640);
    auto* main = new QVBoxLayout(this);
    Frame5 = new ui::Frame(QString(), this, "Frame5");
    main->addWidget(Frame5);
    auto* v = new QVBoxLayout(Frame5);
    auto* options = new QHBoxLayout;
    const char* captions[] = {"Tous les mouvements de stocks", "Les entrées non validées", "Les mouvements validés"};
    for (int i = 0; i < 3; ++i)
        Option1[size_t(i)] = new ui::OptionButton(QString::fromUtf8(captions[i]), Frame5, QStringLiteral("Option1_%1").arg(i));
    // Side by side: all, validated, waiting.
    for (int i : {0, 2, 1}) options->addWidget(Option1[size_t(i)]);
    options->addStretch();
    Option1[0]->setChecked(true);
    v->addLayout(options);
    auto* g = new QGridLayout;
    v->addLayout(g);
    auto captioned = [&](const QString& caption, ui::TextBox* b, int row, int col) {
        g->addWidget(new ui::Label(caption, Frame5), row, col);
        g->addWidget(b, row, col + 1);
    };
    selcode = textBox(Frame5, "selcode", 6);
    selbl = textBox(Frame5, "selbl", 20);
    selmm = textBox(Frame5, "selmm", 2);
    selfam = textBox(Frame5, "selfam", 3);
    selsfam = textBox(Frame5, "selsfam", 3);
    selssfam = textBox(Frame5, "selssfam", 3);
    captioned(QStringLiteral("Sélectionner le fournisseur -  code :"), selcode, 0, 0);
    captioned(QStringLiteral("Sélectionner le Bon Livraison -  code :"), selbl, 0, 2);
    captioned(QStringLiteral("Mois de livraison"), selmm, 0, 4);
    captioned(QStringLiteral("famille"), selfam, 1, 0);
    captioned(QStringLiteral("Sous Famille"), selsfam, 1, 2);
    captioned(QStringLiteral("s/sous famille"), selssfam, 1, 4);
    g->addWidget(new ui::Label(QStringLiteral("Edition de la sélection"), Frame5), 0, 6);
    cmdimp_stk = new ui::CommandButton(QStringLiteral("Imprimer"), Frame5, "cmdimp_stk");
    g->addWidget(cmdimp_stk, 0, 7);
    v->addWidget(new ui::Label(QStringLiteral("Mouvements de stocks en attente de validation"), Frame5));
    DBGrid10 = new ui::DataGrid(Frame5, "DBGrid10");
    DBGrid10->setHeadings(headings(pendingColumns(true)));
    v->addWidget(DBGrid10, 1);

    using T = ui::TextBox;
    for (int i = 0; i < 3; ++i)
        connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
    connect(selcode, &T::LostFocus, this, [this] { selcode_LostFocus(); });
    connect(selbl, &T::LostFocus, this, [this] { selbl_LostFocus(); });
    connect(selmm, &T::LostFocus, this, [this] { selmm_LostFocus(); });
    connect(selfam, &T::LostFocus, this, [this] { selfam_LostFocus(); });
    connect(selsfam, &T::LostFocus, this, [this] { selsfam_LostFocus(); });
    connect(selssfam, &T::LostFocus, this, [this] { selssfam_LostFocus(); });
    connect(DBGrid10, &ui::DataGrid::HeadClick, this, [this](int c) { DBGrid10_HeadClick(c); });
    connect(cmdimp_stk, &ui::CommandButton::Click, this, [this] { cmdimp_stk_Click(); });
}

FRS_visubl::~FRS_visubl() = default;


PendingFilter FRS_visubl::filter() const {
    PendingFilter f;
    f.supplier = selcode->Text();
    f.note = selbl->Text();
    f.month = selmm->Text();
    f.family = selfam->Text();
    f.subFamily = selsfam->Text();
    f.subSubFamily = selssfam->Text();
    f.state = Option1[1]->value() ? QStringLiteral("E") : Option1[2]->value() ? QStringLiteral("X") : QString();
    return f;
}

void FRS_visubl::Form_Load() {
    selbl->setText(QString());
    selcode->setText(QStringLiteral("999999"));
    shell::guarded([this] {
        Db4 = db::Database::open(shell::dataFile(QStringLiteral("frs_stock.mdb")));
        Option1[0]->setValue(true);
        RefreshSupplierMovements();
    });
}

// The lines are read as the list is scrolled: the file may hold many.
void FRS_visubl::show(const stock::SqlText& q) {
    if (!pending_) pending_ = new ui::QueryModel(this);
    showQuery(DBGrid10, pending_, Db4, q.sql, q.params, pendingColumns(true));
}

void FRS_visubl::RefreshSupplierMovements() {
    if (!Db4) return;
    req_bl = pendingSelection(filter());
    const SqlText q = req_bl + pendingSort();
    show(q);
    Frame5->setVisible(true);
}

void FRS_visubl::Option1_Click(int) { shell::guarded([this] { RefreshSupplierMovements(); }); }
void FRS_visubl::selcode_LostFocus() {
    selcode->setText(supplierCodeText(selcode->Text()));
    RefreshSupplierMovements();
}
void FRS_visubl::selbl_LostFocus() { shell::guarded([this] { RefreshSupplierMovements(); }); }
void FRS_visubl::selmm_LostFocus() {
    const auto month = monthText(selmm->Text());
    if (!month) {
        selmm->setText(QString());
        return;
    }
    selmm->setText(*month);
    RefreshSupplierMovements();
}
void FRS_visubl::selfam_LostFocus() { shell::guarded([this] { RefreshSupplierMovements(); }); }
void FRS_visubl::selsfam_LostFocus() { shell::guarded([this] { RefreshSupplierMovements(); }); }
void FRS_visubl::selssfam_LostFocus() { shell::guarded([this] { RefreshSupplierMovements(); }); }

void FRS_visubl::DBGrid10_HeadClick(int col) {
    const QString field = supplierViewSortField(col);
    if (!Db4 || field.isEmpty() || req_bl.sql.isEmpty()) return;
    const SqlText q = req_bl + (QStringLiteral(" Order By ") + field);
    show(q);
}

// The print button prints what the view lists, grouped by family as the
// stock-movement screen prints its waiting notes.
void FRS_visubl::cmdimp_stk_Click() {
    if (!Db4) return;
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        print::Printer().killDoc();
        print::Printer().setOrientation(QPageLayout::Portrait);
        return;
    }
    print::PrintSurface& p = print::Printer();
    try {
        const SqlText q = req_bl + pendingPrintSort();
        auto zendaro = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // the lines read one after the other, whatever their number
        db::Cursor rows(Db4, q.sql, q.params);
        printPendingRows(p, rows, zendaro);
        p.endDoc();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
    }
}

#include "moc_FRS_visubl.cpp"
