/*
 * Fills the bill grids from a recordset, saves the cells typed in them, checks a typed due date
 * and closes print runs. One column list drives both directions of a grid: fillBillGrid writes the
 * fields in column order, and billGridCellChanged turns the edited column back into its field and
 * finds the bill through the trt_fact column. Both format values through cellText, so a restored
 * cell reads as it did when the grid was filled.
 */
#include "finance/bills/screen_common.h"

#include "finance/bills/bills.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/guarded.h"
#include "shell/mvfinit.h"

#include <QSignalBlocker>

namespace finance {

const std::vector<BillColumn>& lcrListColumns() {
    static const std::vector<BillColumn> c = {
        {QStringLiteral("N° client"), QStringLiteral("trt_cde")}, {QStringLiteral("Nom"), QStringLiteral("trt_nom")},
        {QStringLiteral("N° Fact"), QStringLiteral("trt_fact")},  {QStringLiteral("Date fact"), QStringLiteral("trt_date")},
        {QStringLiteral("Echéance"), QStringLiteral("trt_ech")},  {QStringLiteral("Montant TTC"), QStringLiteral("trt_ttc")},
        {QStringLiteral("monnaie"), QStringLiteral("trt_mon")},   {QStringLiteral("banque"), QStringLiteral("trt_bque")},
        {QStringLiteral("guichet"), QStringLiteral("trt_guic")},  {QStringLiteral("N° Compte"), QStringLiteral("trt_ncpt")},
        {QStringLiteral("Domiciliation"), QStringLiteral("trt_dom")}};
    return c;
}

namespace {
QString cellText(const db::Recordset& rs, const QString& field) {
    // Only the amount is reformatted; billGridCellChanged has to take the grouping spaces out
    // again before it saves.
    if (field == QLatin1String("trt_ttc")) return vb::Format(rs.number("trt_ttc"), QStringLiteral("Standard"));
    return rs.text(field);
}
} // namespace

void fillBillGrid(ui::DataGrid* grid, const std::vector<BillColumn>& columns, db::Recordset& rs) {
    QStringList headings;
    for (const BillColumn& c : columns) headings << c.heading;
    grid->setHeadings(headings);
    std::vector<QStringList> rows;
    // An empty recordset skips the move and the loop, which leaves a grid with headings and no
    // rows.
    if (rs.recordCount() > 0) rs.moveFirst();
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const BillColumn& c : columns) cells << cellText(rs, c.field);
        rows.push_back(cells);
    }
    grid->setRows(rows);
    // The loop has left the recordset at its end; the caller gets it back on its first row.
    if (rs.recordCount() > 0) rs.moveFirst();
}

void billGridCellChanged(ui::DataGrid* grid, const std::vector<BillColumn>& columns, db::DatabasePtr vente, int row,
                         int col) {
    if (!vente || col < 0 || col >= int(columns.size())) return;
    int factCol = -1;
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)].field == QLatin1String("trt_fact")) factCol = i;
    // Without a trt_fact column there is no key to save the cell under, so the edit is not stored.
    if (factCol < 0) return;
    const QString fact = grid->cell(row, factCol);
    const QString field = columns[size_t(col)].field;
    QString typed = grid->cell(row, col);
    // Thousands may be grouped with U+202F, U+00A0 or a plain space: "1 234,50" reaches
    // saveBillCell as "1234,50".
    if (field == QLatin1String("trt_ttc")) typed.remove(QChar(0x202F)).remove(QChar(0xA0)).remove(QLatin1Char(' '));
    std::optional<QString> refusal;
    // Two outcomes lead to the cell being restored: guarded returns false, or the bill checks give
    // a refusal text. Only the refusal is shown here.
    bool ok = guarded([&] { refusal = saveBillCell(vente, fact, field, typed); });
    if (!ok || refusal) {
        if (refusal) ui::MsgBox(*refusal);
        guarded([&] {
            auto rs = db::Recordset::open(vente, QStringLiteral("select * from strtraite where trt_fact = ?"), {fact});
            // Signals of the grid are held while the stored value goes back, so that this write is
            // not taken for a typed cell and saved in turn.
            QSignalBlocker block(grid);
            if (!rs->eof()) grid->setCell(row, col, cellText(*rs, field));
        });
    }
}

bool dueDateTyped(ui::MaskedDate* box) {
    // An empty box gives false without a message; only a text that is no date is reported and
    // erased.
    if (box->isEmpty()) return false;
    if (!vb::IsDate(box->Text())) {
        ui::MsgBox(QStringLiteral("date invalide"));
        box->setText(QString());
        box->setFocus();
        return false;
    }
    return true;
}

void endBillPrint(bool failed) {
    print::PrintSurface& p = print::Printer();
    // The document is ended before the orientation changes, so the reset applies to the next print
    // run.
    p.endDoc();
    if (failed) p.setOrientation(QPageLayout::Portrait);
    ui::setMousePointer(ui::vbDefault);
}

} // namespace finance
