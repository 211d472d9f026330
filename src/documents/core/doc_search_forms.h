#pragma once
// Which print form each edition loads to print documents again: from the
// re-print dialogs and from a row of the document search. Forms are loaded
// by name through the form registry.
#include <QString>
#include <QStringList>

namespace documents {

// The print forms an edition's re-print loads, in order.
struct ReprintPlan {
    QStringList forms;
    // OZ: after the forms the question "Edition feuille à feuille ? ";
    // "Non" loads the form that does not print sheet by sheet as well.
    bool asksSheetBySheet = false;
    QString continuousForm;
    // VK: the invoice file is checked from the first number, then the form
    // comes from checkedReprintForm.
    bool checksInvoices = false;
};
ReprintPlan reprintPlan(const QString& edition);
// VK: the print form by depot and kind: invoices on the full-page form,
// other kinds by depot (Le Tarbel; Ostrane and Ivrene; any other: the general form).
QString checkedReprintForm(const QString& edition, const QString& depot, const QString& kind);
// The file the VK check reads: the archive for source "HIS", else the
// current invoice file.
QString vkCheckedFile(const QString& source);
inline const QString kSheetBySheetQuestion = QStringLiteral("Edition feuille à feuille ? ");
// The VK check found no document from the first number.
QString unknownNumberText(const QString& number);


// Re-print of a search result row: the print form of the edition ("" = none).
QString searchReprintForm(const QString& edition, const QString& depot);

} // namespace documents
