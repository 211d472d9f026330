#pragma once
// Rules of the vehicle file that need no window: the card as values, the
// save (a changed registration carried into that customer's invoice lines in
// the same transaction), the list selections, the history of a registration
// and the make follow-up.
#include "masters/common/sql_query.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace masters::vehicles {

using masters::SqlQuery;

struct VehicleCard {
    QString customer, registration, make, model, vin, monthYear, mileage, radio, key, security, engine;
};
// The card of the current row of a strvehicule recordset.
VehicleCard vehicleCardOf(const db::Recordset& rs);
// A mileage as typed, read in the French form ("12 500", "12500,0"); 0 when
// it is no number.
double mileageOf(const QString& text);

// Saving a card on a connection that has vente.mdb and historic.mdb
// attached. Adding: refused when the customer already has the registration.
// Changing (stored key oldCustomer/oldRegistration): written only over the
// row as `image` holds it; a new key that another vehicle holds is refused;
// with `carry`, the lines (and with `headers` the headers' current
// registration) of that customer's invoices in both files take the new
// registration. One transaction.
struct VehicleSave {
    enum Status { Saved, Exists, Missing } status = Saved;
    int linesChanged = 0;
};
VehicleSave saveVehicle(db::Database& session, const VehicleCard& card, bool adding, const QString& oldCustomer,
                        const QString& oldRegistration, bool carry, bool headers, const db::RowImage& image = {});

// Lists of the vehicle screen.
QStringList vehicleListFields();
QStringList vehicleListCaptions();
QStringList customerListFields();
QStringList customerListCaptions();
SqlQuery allVehicles();
SqlQuery vehiclesOf(const QString& customer);
SqlQuery vehiclesByRegistration(const QString& prefix);   // prefix match, case ignored
SqlQuery allCustomers();
SqlQuery customerOnly(const QString& customer);

} // namespace masters::vehicles

namespace masters::vehicles {

// The vehicle history: the invoice headers of a registration (KS: by the
// headers' current registration), its invoice lines, the lines of one
// invoice, all in invoice number order (highest first), lines in order.
SqlQuery historyInvoices(const QString& registration, bool byCurrentRegistration);
SqlQuery historyLines(const QString& registration);
SqlQuery invoiceLines(const QString& invoice);
QStringList historyInvoiceFields();
QStringList historyInvoiceCaptions();
QStringList historyLineFields();
QStringList historyLineCaptions();
// The order of an invoice list column: a date sorts on its "yyyymmdd" twin.
QString historyInvoiceOrder(int column);

// Prints the lines of rs (invoice number descending, each invoice from its
// line "000"), each invoice under a heading with its date read from
// `invoices` (the document headers of the same file). Returns the number of pages.
struct HistoryHeading {
    struct Line {
        QString text;
        double x, y, size;
    };
    std::vector<Line> letterhead;
    double titleX = 0;   // 0: no letterhead nor title
};
int printVehicleHistory(print::PrintSurface& p, db::Recordset& rs, db::Database& invoices, const HistoryHeading& h);

// The make follow-up: stores on each vehicle of a make its latest invoice
// of `sales` (number, date and its sortable twin), in one transaction, and
// returns the selection of the vehicles of that make whose latest invoice is
// dated on or after `fromYmd` ("yyyymmdd"; "" every one).
SqlQuery followMake(db::Database& vehicles, db::Database& sales, const QString& make, const QString& fromYmd);
// 37 vehicles a page; with a letterhead (garage name, street, postcode and
// town, 300 twips apart) the title too, else neither.
int printMakeFollowUp(print::PrintSurface& p, db::Recordset& rs, const QString& make, const QString& from,
                      const QStringList& letterhead);

} // namespace masters::vehicles
