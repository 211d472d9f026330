#pragma once
// Printed recaps of invoice lines, without a window: by customer and invoice
// or by delivery note over a range of invoices, the sister-firm invoice by
// dealer group and category (VK), and the month's free goods or exchanges by
// customer or by article (GV). Null amounts count as zero; headings and
// totals go to a new page when they would run past the page.
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace documents {

enum class RecapOutcome { Printed, Cancelled, Failed };

struct RecapQuery {
    QString sql;
    QVariantList params;
};

// ---------------------------------------------------------------- invoice recap
// Headers and lines of the invoices from `first` to `last` (texts); the VK
// edition leaves out the sister firm's invoices.
RecapQuery recapHeaders(const QString& first, const QString& last, bool leavesSisterFirm);
RecapQuery recapLines(const QString& first, const QString& last, bool leavesSisterFirm, bool byDeliveryNote);
inline const QString kSisterFirmCustomer = QStringLiteral("000155");
inline const QString kNoInvoiceText = QStringLiteral("aucune facture correspondante");
inline const QString kNoLineText = QStringLiteral("aucune ligne facture correspondante");
bool hasRows(db::Database& d, const RecapQuery& q);

RecapOutcome printInvoiceRecap(print::PrintSurface& p, const std::function<bool()>& dialog, db::DatabasePtr invoices,
                               const QString& first, const QString& last, bool leavesSisterFirm, bool byDeliveryNote);

// ---------------------------------------------------------------- sister-firm invoice recap
RecapQuery sisterFirmHeader(const QString& number);
RecapQuery sisterFirmLines(const QString& number);
// Category name of a group line ("AUTRES", "CITROEN", "PEUGEOT"; "DIVERS"
// for a group of none of them, whose amounts still count in the total).
QString dealerCategory(const QString& groupLabel);
RecapOutcome printSisterFirmRecap(print::PrintSurface& p, const std::function<bool()>& dialog, db::DatabasePtr invoices,
                                  const QString& number);

// ---------------------------------------------------------------- monthly free goods and exchanges
// The month box "mm/yyyy": true when it names a real month.
bool isMonthText(const QString& mmyyyy);
RecapQuery monthlyLines(const QString& mmyyyy, bool exchanges, bool byArticle);
RecapOutcome printMonthlyRecap(print::PrintSurface& p, const std::function<bool()>& dialog, db::DatabasePtr invoices,
                               const QString& mmyyyy, bool exchanges, bool byArticle);

} // namespace documents
