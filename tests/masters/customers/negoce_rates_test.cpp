/*
 * Checks the commission arithmetic and the update that puts a new rate on a customer's invoices in
 * the negoce database. The fixture seeds three invoices, and the tests change the rate and read
 * the rate and commission fields back. The last test runs the same update through an attached
 * database, to show that it joins the caller's transaction instead of committing by itself.
 */
#include "masters/customers/negoce_rates.h"

#include "support/fixture.h"
#include "masters/customers/clt_testdata.h"

using namespace masters::customers;
using clt_testdata::addRow;

namespace {

// The rate is a percentage: 1000 x 2.5 / 100 gives 25,00. A base that is Null or empty gives an
// empty text, which differs from the "0,00" of a zero rate. The base may also be text with a
// decimal comma.
TEST(CltCommission, AmountIsBaseTimesRateWithTwoDecimals) {
    struct Case { QVariant base; double rate; QString out; };
    const Case cases[] = {
        {1000.0, 2.5, "25,00"},
        {1000.0, 0.0, "0,00"},
        {333.33, 1.5, "5,00"},      // 4,99995 rounds to 5,00
        {12.345, 100.0, "12,35"},  // half away from zero
        {QString("150,5"), 10.0, "15,05"},
        {QVariant(), 5.0, ""},
        {QString(""), 5.0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commissionAmountText(c.base, c.rate), c.out) << c.base.toString().toStdString() << " x " << c.rate;
}

// F1 has a base amount, F2 has none, and F3 belongs to another customer and must not change.
class CltNegoce : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        negoce_ = db::Database::open(dataDir() + "negoce.mdb");
        addRow(*negoce_, "strfacture", {{"fac_no", "F1"}, {"fac_cod_clt", "000001"}, {"fac_mon_comm", 1000.0},
                                        {"fac_taux", 1.0}, {"fac_comm", 10.0}});
        addRow(*negoce_, "strfacture", {{"fac_no", "F2"}, {"fac_cod_clt", "000001"}, {"fac_taux", 1.0}});
        addRow(*negoce_, "strfacture", {{"fac_no", "F3"}, {"fac_cod_clt", "000002"}, {"fac_mon_comm", 1000.0},
                                        {"fac_taux", 1.0}, {"fac_comm", 10.0}});
    }
    QVariant field(const QString& no, const QString& f) {
        // A column name cannot be bound as a parameter, so it is joined into the SQL; the invoice
        // number is bound.
        return negoce_->scalar("select " + f + " from strfacture where fac_no = ?", {no});
    }
    db::DatabasePtr negoce_;
};

TEST_F(CltNegoce, RewritesRateAndCommissionOfTheCustomersInvoicesOnly) {
    // The result counts the invoices rewritten, F2 included, although it gets a rate but no
    // commission.
    EXPECT_EQ(UpdateNegoceCommissionRates(*negoce_, "000001", "2,5"), 2);
    EXPECT_DOUBLE_EQ(field("F1", "fac_taux").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(field("F1", "fac_comm").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(field("F2", "fac_taux").toDouble(), 2.5);
    EXPECT_TRUE(field("F2", "fac_comm").isNull());   // no base, no commission
    EXPECT_DOUBLE_EQ(field("F3", "fac_taux").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(field("F3", "fac_comm").toDouble(), 10.0);

    EXPECT_EQ(UpdateNegoceCommissionRates(*negoce_, "000001", "0"), 2);
    // A zero rate stores a commission of 0 and not Null, as the base is known.
    EXPECT_DOUBLE_EQ(field("F1", "fac_comm").toDouble(), 0.0);
    EXPECT_EQ(UpdateNegoceCommissionRates(*negoce_, "000099", "3"), 0);
    // An emptied box is the rate 0 the card stores.
    EXPECT_EQ(UpdateNegoceCommissionRates(*negoce_, "000001", "2,5"), 2);
    // The rate was put back to 2,5 just before, so the 0 read below must come from this call.
    EXPECT_EQ(UpdateNegoceCommissionRates(*negoce_, "000001", " "), 2);
    EXPECT_DOUBLE_EQ(field("F1", "fac_taux").toDouble(), 0.0);
    EXPECT_FALSE(field("F1", "fac_taux").isNull());
    EXPECT_DOUBLE_EQ(field("F1", "fac_comm").toDouble(), 0.0);
}

// The text is rejected before anything is written, so F1 keeps its old rate.
TEST_F(CltNegoce, RateThatIsNotANumberChangesNothing) {
    EXPECT_THROW(UpdateNegoceCommissionRates(*negoce_, "000001", "abc"), db::RuntimeError);
    EXPECT_DOUBLE_EQ(field("F1", "fac_taux").toDouble(), 1.0);
}

TEST_F(CltNegoce, RunsInsideTheCustomerSaveAndRollsBackWithIt) {
    auto main = db::Database::open(dataDir() + "zendaro.mdb");
    // Attaching the file lets one transaction on main cover both databases; the table is then
    // named with the alias as prefix.
    main->attach(dataDir() + "negoce.mdb", "negoce");
    {
        // Leaving the block without commit makes the destructor roll back.
        db::Transaction t(*main);
        main->execute("INSERT INTO strclient (clt_cod, clt_nom) VALUES ('000001', 'A')");
        EXPECT_EQ(UpdateNegoceCommissionRates(*main, "000001", "2,5", "negoce.strfacture"), 2);
        // no commit: the save failed afterwards
    }
    // Read through negoce_, a separate connection, which sees what was committed and not what was
    // pending on main.
    EXPECT_DOUBLE_EQ(field("F1", "fac_taux").toDouble(), 1.0);
    EXPECT_EQ(main->scalar("select count(*) from strclient").toInt(), 0);
    {
        db::Transaction t(*main);
        UpdateNegoceCommissionRates(*main, "000001", "2,5", "negoce.strfacture");
        t.commit();
    }
    EXPECT_DOUBLE_EQ(field("F1", "fac_comm").toDouble(), 25.0);
}

} // namespace
