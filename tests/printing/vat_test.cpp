#include "printing/print_frame.h"

#include "data/vatrates.h"

#include <gtest/gtest.h>

using namespace printing;
using vb::Money;

namespace {
Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
} // namespace

TEST(VatEngine, DiscountsCompoundAndTheYearChoosesTheRate) {
    TotalsInput in;
    in.bases[2] = Money(1000);
    in.discount = 10;
    in.earlyPayment = 2;
    const DocumentTotals t2015 = computeTotals(in, data::VatRates().printedRates(2015));
    EXPECT_EQ(t2015.totalBeforeDiscounts, Money(1000));
    EXPECT_EQ(t2015.bases[2], m("882"));
    EXPECT_EQ(t2015.earlyPaymentAmount, m("18"));
    EXPECT_EQ(t2015.vat[2], m("176.40"));
    EXPECT_EQ(t2015.totalWithTax, m("1058.40"));
    EXPECT_EQ(figure(t2015.rates[2]), "20,00");
    EXPECT_EQ(figure(t2015.bases[2]), "882,00");

    const DocumentTotals t2013 = computeTotals(in, data::VatRates().printedRates(2013));
    EXPECT_EQ(figure(t2013.rates[2]), "19,60");
    EXPECT_EQ(t2013.vat[2], m("172.87"));   // 172.872
    EXPECT_EQ(t2013.totalWithTax, m("1054.87"));
}

TEST(VatEngine, CarriageExemptCarriageAndDeposit) {
    struct Case {
        const char* name;
        bool exempt;
        const char* carriageVat;
        const char* ttc;
    } cases[] = {{"taxed", false, "10", "1290"}, {"exempt", true, "0", "1280"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TotalsInput in;
        in.bases[2] = Money(1000);
        in.carriage = Money(50);
        in.carriageExempt = c.exempt;
        in.exemptCarriage = Money(30);
        in.deposit = Money(100);
        const DocumentTotals t = computeTotals(in, data::VatRates().printedRates(2014));
        EXPECT_EQ(t.carriageVat, m(c.carriageVat));
        EXPECT_EQ(t.totalWithTax, m(c.ttc));
        EXPECT_EQ(t.toPay, m(c.ttc) - Money(100));
        EXPECT_EQ(t.netBeforeTax(), Money(1000));   // carriage is not in the net
    }
}

TEST(VatEngine, RoundingIsExactToTheCentAndCodeZeroCarriesNoTax) {
    EXPECT_EQ(vatOf(m("0.25"), 10), m("0.03"));      // 0.025 exactly: half away from zero
    EXPECT_EQ(vatOf(m("-0.25"), 10), m("-0.03"));
    EXPECT_EQ(vatOf(m("100"), 33.33), m("33.33"));
    EXPECT_EQ(vatOf(m("1.5"), 5.5), m("0.08"));      // 0.0825
    TotalsInput in;
    in.bases[0] = Money(40);
    in.bases[1] = m("-10");
    const DocumentTotals t = computeTotals(in, data::VatRates().printedRates(2000));
    EXPECT_EQ(t.vat[0], Money());
    EXPECT_EQ(t.withTax[0], Money(40));
    EXPECT_EQ(t.vat[1], m("-0.55"));
}

TEST(PrintedTexts, FiguresAndMemoRows) {
    EXPECT_EQ(figure(0.5), "0,50");
    EXPECT_EQ(figure(-1234.567), "-1234,57");
    EXPECT_EQ(figure(12345678.0), "12345678,00");

    EXPECT_EQ(memoRows("une ligne"), QStringList{"une ligne"});
    EXPECT_EQ(memoRows("un\r\ndeux"), (QStringList{"un", "deux"}));
    EXPECT_EQ(memoRows("un\r\ndeux\r\n"), (QStringList{"un", "deux", ""}));
    EXPECT_EQ(memoRows("un\ndeux"), (QStringList{"un", "deux"}));
    EXPECT_EQ(memoRows(""), QStringList{""});
}

TEST(BillPolicy, PaymentCodesFourToTwentyFourPayByBill) {
    const BillPolicy p;
    EXPECT_FALSE(p.paysByBill("03", Money(100)));
    EXPECT_TRUE(p.paysByBill("04", Money(100)));
    EXPECT_TRUE(p.paysByBill("4", Money(100)));
    EXPECT_TRUE(p.paysByBill("24", Money(-5)));
    EXPECT_FALSE(p.paysByBill("25", Money(100)));
    EXPECT_FALSE(p.paysByBill("05", Money()));
}
