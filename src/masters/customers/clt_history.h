#pragma once
// Vehicle history of a customer: every line of the customer's invoices in
// vente.mdb, newest invoice first, with the registration of the vehicle.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace masters::customers {

// Caption of the history grid.
inline const QString kHistoryCaption = QStringLiteral("HOSTORIQUE VEHICULE");

// Column headings of the grid, in order (the colour column has none).
QStringList vehicleHistoryHeadings();
// Fields of the document lines shown in the grid, in the order of the headings.
QStringList vehicleHistoryFields();

// Reads the grid rows from the invoice lines of `vente` (vente.mdb): the
// customer's lines ("000" left out), highest invoice number first, lines
// ascending within an invoice; texts as stored, the four amounts in the
// general number format.
std::vector<QStringList> vehicleHistoryRows(db::Database& vente, const QString& customerCode);

} // namespace masters::customers
