#pragma once
// What the transfer screens share: the cut-off date, the list of the chosen
// invoices and the print of the pieces that do not balance.
#include "accounting/posting.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QStringList>
#include <optional>

class QWidget;
namespace ui {
class QueryModel;
} // namespace ui

namespace accounting {

// A transfer screen opens on a cut-off date (Mskdat in Frame1, confirmed by
// cmdok). Each screen lays the controls out and connects its handlers.
class DateStepForm : public ui::Form {
public:
    // A text that is not a date keeps the focus.
    void Mskdat_LostFocus();

    ui::Frame* Frame1 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::MaskedDate* Mskdat = nullptr;
    ui::CommandButton* cmdok = nullptr;

protected:
    // The date typed as "yyyymmdd"; nothing, with the focus back in Mskdat,
    // when it is not a date.
    std::optional<QString> typedDate();
};

// ... then lists the invoices up to that date, to validate or give up.
class InvoiceListForm : public DateStepForm {
public:
    // The invoices listed by the last selection, in the selection's order.
    QStringList selected() const { return selected_; }

    ui::DataGrid* DBGrid1 = nullptr;
    ui::CommandButton* cmdValide = nullptr;
    ui::CommandButton* Cmdabandon = nullptr;

protected:
    void showDateStep();   // the date frame alone
    void showListStep();   // the list with its buttons instead

    ui::QueryModel* model_ = nullptr;
    QStringList selected_;
};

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
