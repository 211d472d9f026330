#include "masters/vehicles/vehicle_rules.h"

#include "data/textforms.h"
#include "platform/vb/money.h"

#include <cmath>

namespace masters::vehicles {

namespace {
const QString kSelectVehicle = QStringLiteral("Select * from strvehicule where veh_clt = ? and veh_imm = ?");
}

VehicleCard vehicleCardOf(const db::Recordset& rs) {
    VehicleCard c;
    c.customer = rs.text("veh_clt");
    c.registration = rs.text("veh_imm");
    c.make = rs.text("veh_mar");
    c.model = rs.text("veh_mod");
    c.vin = rs.text("veh_vin");
    c.monthYear = rs.text("veh_mmaa");
    c.mileage = QString::number(qint64(std::llround(rs.value(QStringLiteral("veh_km")).toDouble())));
    c.radio = rs.text("veh_radio");
    c.key = rs.text("veh_cle");
    c.security = rs.text("veh_sec");
    c.engine = rs.text("veh_moteur");
    return c;
}

double mileageOf(const QString& text) {
    const auto m = vb::Money::parse(text.trimmed());
    if (!m) return 0;
    return std::round(m->toDouble());
}

VehicleSave saveVehicle(db::Database& session, const VehicleCard& card, bool adding, const QString& oldCustomer,
                        const QString& oldRegistration, bool carry, bool headers, const db::RowImage& image) {
    VehicleSave out;
    const QString customer = data::code6(card.customer);
    const QString registration = card.registration.toUpper();
    db::Transaction tx(session);
    const auto exists = [&](const QString& c, const QString& r) {
        return session.scalar(QStringLiteral("select count(*) from strvehicule where veh_clt = ? and veh_imm = ?"), {c, r}).toInt() > 0;
    };
    db::RecordsetPtr rs;
    if (adding) {
        if (exists(customer, registration)) {
            out.status = VehicleSave::Exists;
            return out;
        }
        rs = db::Recordset::open(session.shared_from_this(), kSelectVehicle, {customer, registration});
        rs->addNew();
    } else {
        rs = db::Recordset::open(session.shared_from_this(), kSelectVehicle, {oldCustomer, oldRegistration});
        if (rs->recordCount() == 0) {
            out.status = VehicleSave::Missing;
            return out;
        }
        image.checkUnchanged(*rs);
        const bool keyChanged = customer != oldCustomer || registration.compare(oldRegistration, Qt::CaseInsensitive) != 0;
        if (keyChanged && exists(customer, registration)) {
            out.status = VehicleSave::Exists;
            return out;
        }
        rs->edit();
    }
    const auto set = [&](const char* f, const QVariant& v) { rs->setValue(QString::fromLatin1(f), v); };
    set("veh_clt", customer);
    set("veh_imm", registration);
    set("veh_mar", card.make.toUpper());
    set("veh_mod", card.model.toUpper());
    set("veh_vin", card.vin.toUpper());
    set("veh_mmaa", card.monthYear.isEmpty() ? QStringLiteral("__/____") : card.monthYear);
    set("veh_km", mileageOf(card.mileage));
    set("veh_radio", card.radio.toUpper());
    set("veh_cle", card.key.toUpper());
    set("veh_sec", card.security.toUpper());
    set("veh_moteur", card.engine);
    rs->update();
    if (!adding && carry && registration != oldRegistration) {
        // the documents of this customer only: another customer's vehicle
        // may carry the same registration
        for (const char* file : {"vente", "historic"}) {
            const QString f = QString::fromLatin1(file);
            out.linesChanged +=
                session.execute(QStringLiteral("update %1.strfaclig set fac_imm = ? where fac_imm = ? and fac_cde = ?").arg(f),
                                {registration, oldRegistration, oldCustomer});
            if (headers)
                session.execute(QStringLiteral("update %1.strfacent set fac_imm_new = ? where fac_imm_new = ? and fac_cde = ?").arg(f),
                                {registration, oldRegistration, oldCustomer});
        }
    }
    tx.commit();
    return out;
}

QStringList vehicleListFields() {
    return {QStringLiteral("veh_clt"), QStringLiteral("veh_imm"), QStringLiteral("veh_km"), QStringLiteral("veh_mar"),
            QStringLiteral("veh_mod"), QStringLiteral("veh_vin"), QStringLiteral("veh_mmaa")};
}
QStringList vehicleListCaptions() {
    return {QStringLiteral("Client"), QStringLiteral("Immat"), QStringLiteral("Kms"), QStringLiteral("marque"),
            QStringLiteral("Modèle"), QStringLiteral("V.I.N."), QStringLiteral("AAMM")};
}
QStringList customerListFields() {
    return {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_cp"), QStringLiteral("clt_vil")};
}
QStringList customerListCaptions() {
    return {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Adresse"), QStringLiteral("Ville")};
}

SqlQuery allVehicles() { return {QStringLiteral("Select * from strvehicule"), {}}; }
SqlQuery vehiclesOf(const QString& customer) { return {QStringLiteral("Select * from strvehicule where veh_clt = ?"), {customer}}; }
SqlQuery vehiclesByRegistration(const QString& prefix) {
    const QString t = prefix.trimmed();
    if (t.isEmpty()) return allVehicles();
    return {QStringLiteral("Select * from strvehicule where substr(veh_imm, 1, ?) = ? collate nocase"), {int(t.size()), t}};
}
SqlQuery allCustomers() { return {QStringLiteral("Select * from strclient"), {}}; }
SqlQuery customerOnly(const QString& customer) { return {QStringLiteral("Select * from strclient where clt_cod = ?"), {customer}}; }

} // namespace masters::vehicles
