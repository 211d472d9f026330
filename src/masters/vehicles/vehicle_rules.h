#pragma once
// Rules of the vehicle file that need no window: the card as values, the
// save (a changed registration carried into that customer's invoice lines in
// the same transaction), the list selections, the history of a registration
// and the make follow-up.
#include "masters/common/sql_query.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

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
