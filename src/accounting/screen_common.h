#pragma once
// What the transfer screens share: the cut-off date, the list of the chosen
// invoices and the print of the pieces that do not balance.
#include "accounting/posting.h"

#include <QStringList>

class QWidget;
namespace ui {
class DataGrid;
class QueryModel;
} // namespace ui

namespace accounting {

// "dd/mm/yyyy" → "yyyymmdd".
QString sortableDate(const QString& date);

// Runs the invoice selection, shows it in the grid ("N° FACTURE", "DATE
// FACTURE", "N° CLIENT", "Nom Client", "Montant ") and returns the numbers
// listed, in the selection's order. The model is made on first use.
QStringList showInvoiceList(QWidget* owner, ui::DataGrid* grid, ui::QueryModel*& model, db::DatabasePtr sales,
                            const Selection& s);

// Prints the pieces that did not balance, after the printer dialog.
void printUnbalanced(QWidget* owner, const std::vector<UnbalancedPiece>& pieces);

} // namespace accounting
