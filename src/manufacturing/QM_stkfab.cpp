// "Entrées en stock d'un ordre de fabrication": a finished order taken into
// stock with the quantity produced.
#include "data/catalogue.h"
#include "data/writesession.h"
#include "manufacturing/QM_fabmini.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "stock/movements.h"

#include <QDate>

using namespace manufacturing;

namespace {
// Takes a finished manufacturing order into stock. The user picks an open order by double click,
// which sets lanNo, lanRef and lanQte and loads the planned exits, then gives a date and the
// quantity made, and confirms. planned_ is the list behind DBGrid3, row for row, and is copied to
// the work file whenever its contents change. cmdvalfab_Click posts what the work file holds, not
// planned_, so a change that skips writePlanned would not reach the stock. An empty lanNo means
// that no order is chosen and stops the steps that need one.
const QStringList kOrderFields{"lan_no", "lan_ref", "lan_qte", "lan_date_deb", "lan_date_tri_deb"};
const QStringList kOrderHeadings{"N° Ordre", "Référence", "Qté à fabriquer", "Date de lancement", "date tri"};
// Column numbers follow this list in showPlanned, in DBGrid3_CellChanged and in the sort of
// DBGrid3_HeadClick, so a field moved here must be moved there as well.
const QStringList kExitFields{"ref_stk", "nom_stk", "eta_stk", "qte_stk", "pri_stk", "dat_stk", "tri_stk", "com_stk",
                              "memo_stk"};
const QStringList kExitHeadings{"Référence", "Fournisseur", "E/S", "Quantité", "Prix", "Date", "date", "Commentaires",
                                "COMMENTAIRES"};
QString fixed(double v) { return vb::Format(v, QStringLiteral("Fixed")); }
} // namespace

QM_stkfab::QM_stkfab(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("QM_stkfab"));
    setCaption(QStringLiteral("Entrées en stock d'un ordre de fabrication"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        {"DBGrid4Caption", gridCaption("DBGrid4"), "",                                     "",       down()},
        {"DBGrid4",   DBGrid4,   "LES ORDRES EN COURS DE FABRICATION",                     "",       down(1), {.headings = kOrderHeadings}, {dblClick(&QM_stkfab::DBGrid4_DblClick), headClick(&QM_stkfab::DBGrid4_HeadClick)}},
        {"DBGrid5Caption", gridCaption("DBGrid5"), "",                                     "",       down()},
        {"DBGrid5",   DBGrid5,   "LES MOUVEMENTS DE STOCK PREVUS",                         "",       down(1), {.hidden = true, .headings = kExitHeadings}, headClick(&QM_stkfab::DBGrid5_HeadClick)},
        {"DBGrid3Caption", gridCaption("DBGrid3"), "",                                     "",       down()},
        {"DBGrid3",   DBGrid3,   "LES MOUVEMENTS DE STOCK A EFFECTUER",                    "",       down(1), {.hidden = true, .headings = kExitHeadings}, {cellChanged(&QM_stkfab::DBGrid3_CellChanged), headClick(&QM_stkfab::DBGrid3_HeadClick)}},
        {"Frame1",    Frame1,    "",                                                       "",       down(), {.hidden = true}},
        {"",          label(),   "Date entrée en stock",                                   "Frame1", across()},
        {"mskdatstk", mskdatstk, "",                                                       "Frame1", across(), {}, lostFocus(&QM_stkfab::mskdatstk_LostFocus)},
        {"",          label(),   "Quantité Fabriquée",                                     "Frame1", across()},
        {"txtqte_stk", txtqte_stk, "",                                                     "Frame1", across(), {.length = 12}, lostFocus(&QM_stkfab::txtqte_stk_LostFocus)},
        {"cmdvalfab", cmdvalfab, "Valider",                                                "Frame1", across(), {}, click(&QM_stkfab::cmdvalfab_Click)},
        {"",          stretch(), "",                                                       "Frame1", across()},
    };
    // clang-format on
    build(this, items);
    cmdvalfab->setToolTip(QStringLiteral("Enregistrer l'entrée en stock"));
    DBGrid3->setEditable(true);
    // Selecting the text lets the first key typed replace the launched quantity proposed by
    // DBGrid4_DblClick.
    connect(txtqte_stk, &ui::TextBox::GotFocus, this, [this] { txtqte_stk->selectAll(); });
    resize(1200, 680);
}

QM_stkfab::~QM_stkfab() = default;

void QM_stkfab::Form_Load() {
    // Today in yyyyMMdd form, needed before the date checks, which pass it to isMovementDate.
    xdatjour = vb::Date().toString(QStringLiteral("yyyyMMdd"));
    shell::guarded([this] {
        files_ = openOrderFiles(gl_chemin);
        work_ = data::openWorkFile(data::WriteSession::pathOf(gl_chemin, QStringLiteral("attente.mdb")),
                                   QStringLiteral("attente.mdb"));
        ShowOpenLaunches();
    });
}

void QM_stkfab::showLaunches(const QString& where, const QVariantList& params, const QString& order) {
    // Kept so that DBGrid4_HeadClick can run the same selection in another order. It passes these
    // members back in, so each is then assigned to itself, which changes nothing.
    launchWhere_ = where;
    launchParams_ = params;
    if (!launches_) launches_ = new ui::QueryModel(this);
    launches_->setQuery(files_, QStringLiteral("select * from ordre.strordrelanct") + where + order, params, kOrderFields);
    launches_->setHeadings(kOrderHeadings);
    launches_->setFormat(2, [](const QVariant& v) { return fixed(v.toDouble()); });
    DBGrid4->setModel(launches_);
}

void QM_stkfab::showExits(const QString& order) {
    if (!exits_) exits_ = new ui::QueryModel(this);
    // An exit belongs to the order when the first 18 characters of its comment equal
    // orderComment(lanNo); text after them does not matter.
    exits_->setQuery(files_,
                     QStringLiteral("select * from stk.strmvtstk where substr(com_stk, 1, 18) = ? and eta_stk = 'S'") + order,
                     {orderComment(lanNo)}, kExitFields);
    exits_->setHeadings(kExitHeadings);
    exits_->setFormat(3, [](const QVariant& v) { return fixed(v.toDouble()); });
    DBGrid5->setModel(exits_);
}

void QM_stkfab::showPlanned() {
    std::vector<QStringList> rows;
    // Nine cells in the order of kExitFields; the supplier and the memo are left empty, and the
    // state is "S" for each row.
    for (const PlannedExit& e : planned_)
        rows.push_back({e.ref, QString(), QStringLiteral("S"), fixed(e.qty), e.price.toText(), e.date,
                        stock::sortableOf(e.date), e.comment, QString()});
    DBGrid3->setRows(rows);
    DBGrid3->setVisible(true);
}

void QM_stkfab::ShowOpenLaunches() {
    mskdatstk->setText(vb::Date().toString(QStringLiteral("dd/MM/yyyy")));
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, DBGrid5, DBGrid3, DBGrid4}) w->setVisible(false);
    // From here until the next double click, cmdvalfab_Click, ScalePlannedMovements and
    // DBGrid5_HeadClick return at once.
    lanNo.clear();
    shell::guarded([this] {
        if (!files_) return;
        // An order counts as open while its end date still holds the blank date mask.
        showLaunches(QStringLiteral(" where lan_date_fin = '__/__/____'"), {}, QStringLiteral(" order by lan_ref"));
        DBGrid4->setVisible(true);
    });
}

void QM_stkfab::DBGrid4_DblClick() {
    const int row = DBGrid4->Row();
    if (!launches_ || row < 0 || row >= DBGrid4->rowCount()) return;
    shell::guarded([this, row] {
        // The number is rebuilt with at least six digits, so a cell reading 42 gives "000042", the
        // form used in the searches below.
        lanNo = QString::number(qint64(vb::Val(DBGrid4->cell(row, 0)))).rightJustified(6, QLatin1Char('0'));
        lanRef = DBGrid4->cell(row, 1);
        // Taken from the model because the cell is formatted to two decimals, so 2.125 would lose
        // its third. It must be read before showLaunches reloads the list, after which row no
        // longer points at this order.
        lanQte = launches_->value(row, QStringLiteral("lan_qte")).toDouble();
        showLaunches(QStringLiteral(" where lan_no = ?"), {lanNo}, QStringLiteral(" order by lan_ref"));
        showExits(QStringLiteral(" order by ref_stk"));
        planned_ = launchExits(*files_, lanNo);
        writePlanned(*work_, planned_);
        // Only a message: an order without planned exits can still be posted.
        if (planned_.empty()) ui::MsgBox(QStringLiteral("Aucun mouvement prévu pour cette fabrication"));
        showPlanned();
        DBGrid5->setVisible(true);
        txtqte_stk->setText(vb::Format(lanQte, QStringLiteral("General Number")));
        Frame1->setVisible(true);
        txtqte_stk->setFocus();
    });
}

void QM_stkfab::ScalePlannedMovements() {
    if (lanNo.isEmpty()) return;
    const auto produced = stock::typedNumber(txtqte_stk->Text());
    if (!produced || *produced <= 0) {
        ui::MsgBox(QStringLiteral("Taper une valeur positive !!"));
        txtqte_stk->setFocus();
        return;
    }
    shell::guarded([this, produced] {
        // Starts again from the order's own exits, not from planned_, so typing 80 and then 90
        // does not scale twice. Changes made by hand in DBGrid3 are replaced. Without a result,
        // planned_ stays as it was.
        const auto scaled = scaledExits(launchExits(*files_, lanNo), *produced, lanQte);
        if (!scaled) {
            ui::MsgBox(QStringLiteral("La quantité lancée de cet ordre est nulle : les sorties ne peuvent pas être "
                                      "recalculées."));
            return;
        }
        planned_ = *scaled;
        writePlanned(*work_, planned_);
        showPlanned();
    });
}

void QM_stkfab::txtqte_stk_LostFocus() { ScalePlannedMovements(); }

void QM_stkfab::DBGrid3_CellChanged(int row, int col) {
    if (row < 0 || row >= int(planned_.size())) return;
    PlannedExit& e = planned_[size_t(row)];
    const QString text = DBGrid3->cell(row, col);
    switch (col) {
    case 0: e.ref = text.trimmed().toUpper(); break;
    // Text that is no number keeps the old value: typing "abc" over 12.5 leaves e.qty at 12.5. A
    // price or a date that is not accepted is treated alike, while a comment is cut to 30
    // characters.
    case 3: e.qty = stock::typedNumber(text).value_or(e.qty); break;
    case 4: e.price = stock::typedAmount(text).value_or(e.price); break;
    case 5:
        if (stock::isMovementDate(text, xdatjour)) e.date = text;
        break;
    case 7: e.comment = text.left(30); break;
    default: break;
    }
    shell::guarded([this] { writePlanned(*work_, planned_); });
}

void QM_stkfab::mskdatstk_LostFocus() {
    if (stock::isMovementDate(mskdatstk->Text(), xdatjour)) return;
    ui::MsgBox(QStringLiteral("date invalide"));
    mskdatstk->setText(vb::Date().toString(QStringLiteral("dd/MM/yyyy")));
    mskdatstk->setFocus();
}

void QM_stkfab::cmdvalfab_Click() {
    if (lanNo.isEmpty()) return;
    if (!stock::isMovementDate(mskdatstk->Text(), xdatjour)) {
        // The handler tests the date again, finds it invalid, and so shows the message and puts
        // today's date back.
        mskdatstk_LostFocus();
        return;
    }
    const auto produced = stock::typedNumber(txtqte_stk->Text());
    if (!produced || *produced <= 0) {
        ui::MsgBox(QStringLiteral("Taper une valeur positive !!"));
        txtqte_stk->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir d'enregistrer cette entrée de stock ? "),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbNo) {
        ShowOpenLaunches();
        return;
    }
    shell::guarded([this, produced] {
        FinishedOrder o;
        o.number = lanNo;
        o.ref = lanRef;
        o.launched = lanQte;
        o.produced = *produced;
        o.date = mskdatstk->Text();
        o.planned = readPlanned(*work_);
        ui::setMousePointer(ui::vbHourglass);
        postFinishedOrder(*files_, o);
        // Emptied only once the posting has succeeded; if it throws, the planned movements stay in
        // the work file.
        writePlanned(*work_, {});
        ui::setMousePointer(ui::vbDefault);
        ShowOpenLaunches();
    });
}

void QM_stkfab::DBGrid4_HeadClick(int col) {
    if (col < 0 || col >= kOrderFields.size() || !files_) return;
    shell::guarded([this, col] {
        gl_req_sql = QStringLiteral("select * from strordrelanct") + launchWhere_ + " Order By " + kOrderFields[col];
        showLaunches(launchWhere_, launchParams_, " Order By " + kOrderFields[col]);
    });
}

void QM_stkfab::DBGrid5_HeadClick(int col) {
    if (col < 0 || col >= kExitFields.size() || lanNo.isEmpty()) return;
    shell::guarded([this, col] { showExits(" Order By " + kExitFields[col]); });
}

void QM_stkfab::DBGrid3_HeadClick(int col) {
    if (col < 0 || col >= kExitFields.size()) return;
    // Quantities and prices are compared as numbers, so 9 sorts before 10, and dates in their
    // sortable form. The supplier, state and memo columns, which showPlanned fills with fixed
    // text, fall back to the reference.
    auto key = [col](const PlannedExit& e) -> QVariant {
        switch (col) {
        case 3: return e.qty;
        case 4: return e.price.toDouble();
        case 5: case 6: return stock::sortableOf(e.date);
        case 7: return e.comment;
        default: return e.ref;
        }
    };
    // planned_ itself is sorted, not just the display, because DBGrid3_CellChanged uses the grid
    // row as its index. Equal keys keep their order.
    std::stable_sort(planned_.begin(), planned_.end(),
                     [&](const PlannedExit& a, const PlannedExit& b) { return QVariant::compare(key(a), key(b)) < 0; });
    showPlanned();
}
