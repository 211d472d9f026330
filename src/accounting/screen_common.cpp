/*
 * Carries the steps that transfer screens share: checking a typed date, swapping the date frame
 * for the invoice list, filling the grid and printing unbalanced pieces. The date leaves here as
 * sortable text, and a selection's SQL and parameters feed both the returned invoice numbers and
 * the grid.
 */
#include "accounting/screen_common.h"

#include "accounting/prints.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/controls.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/modulimp.h"

namespace accounting {

// Cuts by position, so day and month need two digits and the year four: "05/03/2024" gives
// "20240305", which sorts as text in date order.
QString sortableDate(const QString& date) { return date.right(4) + date.mid(3, 2) + date.left(2); }

void DateStepForm::Mskdat_LostFocus() {
    // An empty date may be left without being held back; typedDate refuses it on confirmation.
    if (!Mskdat->isEmpty() && !vb::IsDate(Mskdat->Text())) Mskdat->setFocus();
}

std::optional<QString> DateStepForm::typedDate() {
    if (!vb::IsDate(Mskdat->Text())) {
        // Said, rather than only the focus put back: the user pressed OK.
        ui::MsgBox(Mskdat->isEmpty() ? QStringLiteral("Veuillez saisir la date du transfert")
                                     : QStringLiteral("Date invalide : ") + Mskdat->Text());
        Mskdat->setFocus();
        return std::nullopt;
    }
    return sortableDate(Mskdat->Text());
}

void InvoiceListForm::showDateStep() {
    Cmdabandon->hide();
    cmdValide->hide();
    DBGrid1->hide();
    Frame1->show();
}

void InvoiceListForm::showListStep() {
    Frame1->hide();
    DBGrid1->show();
    Cmdabandon->show();
    cmdValide->show();
}

QStringList showInvoiceList(QWidget* owner, ui::DataGrid* grid, ui::QueryModel*& model, db::DatabasePtr sales,
                            const Selection& s) {
    QStringList numbers;
    {
        // The inner block ends the cursor's life before the model runs the same query.
        db::Cursor c(sales, s.sql, s.params);
        while (c.next()) numbers << c.text("fac_no");
    }
    // The pointer is the caller's own, so a later call reuses the model made here.
    if (!model) model = new ui::QueryModel(owner);
    model->setQuery(sales, s.sql, s.params,
                    {QStringLiteral("fac_no"), QStringLiteral("FAC_Fdat"), QStringLiteral("FAC_CDE"), QStringLiteral("FAC_NOM"),
                     QStringLiteral("FAC_TTC")});
    model->setHeadings({QStringLiteral("N° FACTURE"), QStringLiteral("DATE FACTURE"), QStringLiteral("N° CLIENT"),
                        QStringLiteral("Nom Client"), QStringLiteral("Montant ")});
    // Columns count from 0, so 4 is FAC_TTC.
    model->setFormat(4, [](const QVariant& v) { return vb::Format(v, QStringLiteral("Currency")); });
    grid->setModel(model);
    return numbers;
}

void printUnbalanced(QWidget* owner, const std::vector<UnbalancedPiece>& unbalanced) {
    // Returning here keeps the printer dialog from opening for an empty list.
    if (unbalanced.empty()) return;
    std::vector<std::vector<Entry>> pieces;
    for (const UnbalancedPiece& u : unbalanced) pieces.push_back(u.entries);
    printUnbalancedPieces(print::Printer(), pieces, [owner] { return ShowPrinterDialog(owner) != cdlCancel; });
}

} // namespace accounting
