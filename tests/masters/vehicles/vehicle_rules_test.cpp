/*
 * These tests run the vehicle rules against real database files and check what the tables hold
 * afterwards. The fixture opens one session over three files. The tests insert rows through it
 * directly, call the functions under test on the same connection, then read the result back with
 * plain SQL. Rows of zendaro.mdb are addressed without a prefix, those of the attached files as
 * vente. and historic.
 */
#include "masters/vehicles/vehicle_rules.h"

#include "data/writesession.h"
#include "support/fixture.h"
#include "support/rows.h"

using namespace masters::vehicles;
using testing_support::addRow;

namespace {

class VehicleRules : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        session_ = data::WriteSession(dataDir(), "zendaro.mdb").attach("vente.mdb").attach("historic.mdb").database();
    }
    // Inserts the row without going through saveVehicle, so a registration is stored exactly as
    // given, lower case included.
    void vehicle(const QString& clt, const QString& imm) {
        addRow(*session_, "strvehicule", {{"veh_clt", clt}, {"veh_imm", imm}, {"veh_mar", "RENAULT"}, {"veh_km", 1000}});
    }
    // Gives the invoice one line and one header. The header's fac_imm and fac_imm_new start equal,
    // so a test can tell afterwards which of the two followed a change.
    void invoiceLine(const QString& file, const QString& no, const QString& clt, const QString& imm) {
        addRow(*session_, file + ".strfaclig", {{"fac_no", no}, {"fac_lg", "001"}, {"fac_cde", clt}, {"fac_imm", imm}});
        addRow(*session_, file + ".strfacent", {{"fac_no", no}, {"fac_cde", clt}, {"fac_imm", imm}, {"fac_imm_new", imm}});
    }
    int count(const QString& sql, const QVariantList& p = {}) { return session_->scalar(sql, p).toInt(); }
    db::DatabasePtr session_;
};

// Every heading of the vehicle list reads an index in its order: a million
// vehicles show their first rows without a sort of the whole file.
TEST_F(VehicleRules, EachHeadingOfTheListReadsAnIndexInItsOrder) {
    for (const QString& field : vehicleListFields()) {
        const masters::SqlQuery q = masters::withOrder(allVehicles(), " order by " + field);
        const QString plan = testing_support::queryPlan(*session_, q.sql, q.params);
        // SQLite's plan mentions a temporary B-tree when it has to sort. Checking the plan needs
        // no rows and no timing.
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << field.toStdString() << ": " << plan.toStdString();
    }
}

TEST_F(VehicleRules, ARegistrationChangeReachesThatCustomersInvoicesOnly) {
    vehicle("000001", "AB123CD");
    vehicle("000002", "AB123CD");   // another customer with the same registration
    invoiceLine("vente", "000010", "000001", "AB123CD");
    invoiceLine("historic", "000005", "000001", "AB123CD");
    invoiceLine("vente", "000011", "000002", "AB123CD");
    auto rs = db::Recordset::open(session_, "select * from strvehicule where veh_clt = '000001'");
    VehicleCard card = vehicleCardOf(*rs);
    card.registration = "zz999yy";
    // The old customer and registration are passed separately because the card already carries the
    // new registration.
    const VehicleSave s = saveVehicle(*session_, card, false, "000001", "AB123CD", true, true, db::RowImage::of(*rs));
    ASSERT_EQ(s.status, VehicleSave::Saved);
    // One line in vente and one in historic; the changed header is not part of this count.
    EXPECT_EQ(s.linesChanged, 2);
    EXPECT_EQ(count("select count(*) from vente.strfaclig where fac_imm = 'ZZ999YY'"), 1);
    EXPECT_EQ(count("select count(*) from historic.strfaclig where fac_imm = 'ZZ999YY'"), 1);
    EXPECT_EQ(count("select count(*) from vente.strfaclig where fac_cde = '000002' and fac_imm = 'AB123CD'"), 1);
    EXPECT_EQ(count("select count(*) from vente.strfacent where fac_imm_new = 'ZZ999YY'"), 1);
    // Headers 000010 and 000011 both keep fac_imm; for the renamed vehicle only fac_imm_new moves.
    EXPECT_EQ(count("select count(*) from vente.strfacent where fac_imm = 'AB123CD'"), 2);   // as typed on the documents
    EXPECT_EQ(count("select count(*) from strvehicule where veh_imm = 'ZZ999YY'"), 1);
}

TEST_F(VehicleRules, KeysAreCheckedAndAFailureLeavesEverythingAsItWas) {
    vehicle("000001", "AA111AA");
    vehicle("000001", "BB222BB");
    invoiceLine("vente", "000010", "000001", "AA111AA");
    VehicleCard card{"1", "bb222bb", "peugeot", "208", "", "", "12 500", "", "", "", "Moteur x"};
    // The typed "1" and "bb222bb" are matched as 000001 and BB222BB, which is already stored.
    EXPECT_EQ(saveVehicle(*session_, card, true, {}, {}, false, false).status, VehicleSave::Exists);
    card.customer = "2";
    // The key is customer and registration together, so customer 2 may hold BB222BB as well.
    EXPECT_EQ(saveVehicle(*session_, card, true, {}, {}, false, false).status, VehicleSave::Saved);
    auto rs = db::Recordset::open(session_, "select * from strvehicule where veh_clt = '000002'");
    EXPECT_EQ(rs->text("veh_mar"), "PEUGEOT");
    EXPECT_EQ(rs->text("veh_moteur"), "Moteur x");
    EXPECT_EQ(rs->text("veh_mmaa"), "__/____");
    EXPECT_EQ(rs->value("veh_km").toDouble(), 12500);
    // changing AA111AA into BB222BB of the same customer: refused, nothing moves
    card.customer = "000001";
    card.registration = "BB222BB";
    EXPECT_EQ(saveVehicle(*session_, card, false, "000001", "AA111AA", true, false).status, VehicleSave::Exists);
    EXPECT_EQ(count("select count(*) from vente.strfaclig where fac_imm = 'AA111AA'"), 1);
    // a vehicle changed by another workstation since it was read
    rs = db::Recordset::open(session_, "select * from strvehicule where veh_clt = '000001' and veh_imm = 'AA111AA'");
    // The image has to be taken before the update below, so that it still holds 1000 km while the
    // row holds 5.
    const db::RowImage image = db::RowImage::of(*rs);
    session_->execute("update strvehicule set veh_km = 5 where veh_imm = 'AA111AA'");
    // CC333CC is free, so the refusal below can only come from the outdated image and not from a
    // duplicate key.
    card.registration = "CC333CC";
    EXPECT_ANY_THROW(saveVehicle(*session_, card, false, "000001", "AA111AA", true, false, image));
    EXPECT_EQ(count("select count(*) from vente.strfaclig where fac_imm = 'AA111AA'"), 1);
    // the lines' update fails half-way: the vehicle keeps its registration
    session_->execute("create trigger vente.nolines before update on strfaclig begin select raise(abort, 'no'); end");
    // No image is passed this time, which lets the save get as far as the trigger.
    EXPECT_ANY_THROW(saveVehicle(*session_, card, false, "000001", "AA111AA", true, false));
    EXPECT_EQ(count("select count(*) from strvehicule where veh_imm = 'AA111AA'"), 1);
    // An old key that matches no vehicle is reported as a status, not thrown.
    EXPECT_EQ(saveVehicle(*session_, card, false, "000009", "AA111AA", true, false).status, VehicleSave::Missing);
}

TEST_F(VehicleRules, MileagesAndRegistrationSearch) {
    struct Case { const char* typed; double km; };
    // "12a" gives 0 rather than 12, the space in "12 345" is dropped, and "1234,6" has a decimal
    // comma and rounds up to 1235.
    for (const Case& c : {Case{"12a", 0}, Case{"12 345", 12345}, Case{"1234,6", 1235}, Case{"", 0}, Case{"-", 0}})
        EXPECT_EQ(mileageOf(c.typed), c.km) << c.typed;
    vehicle("000001", "AB123CD");
    vehicle("000002", "ab999zz");
    vehicle("000003", "XAB0000");
    const auto regs = [&](const SqlQuery& q) {
        QStringList out;
        // The order is appended here, so the query passed in must not end with one of its own.
        auto rs = db::Recordset::open(session_, q.sql + " order by veh_imm, veh_clt", q.params);
        for (; !rs->eof(); rs->moveNext()) out << rs->text("veh_imm");
        return out;
    };
    // The search ignores case and matches from the start: XAB0000 contains AB but is left out.
    EXPECT_EQ(regs(vehiclesByRegistration("ab")), (QStringList{"AB123CD", "ab999zz"}));
    // A search of blanks alone filters nothing.
    EXPECT_EQ(regs(vehiclesByRegistration("  ")).size(), 3);
}

} // namespace
