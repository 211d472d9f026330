#include "printing/print_frame.h"

#include "data/vatrates.h"
#include "platform/print/surface.h"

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

// A unit price prints the decimals it holds, from two up to the four a line
// keeps; the halves of a fifth decimal are not the price's own.
TEST(PrintedTexts, UnitPricesShowTheDecimalsTheyHold) {
    struct Case {
        const char* price;
        int decimals;
        const char* text;
    } cases[] = {
        {"12.5", 2, "12,50"},   {"0.125", 2, "0,125"},  {"1.2345", 2, "1,2345"}, {"0.1", 2, "0,10"},
        {"-0.125", 2, "-0,125"}, {"100", 2, "100,00"},  {"2.5", 3, "2,500"},     {"2.5005", 3, "2,5005"},
        {"0.0125", 2, "0,0125"}, {"0", 2, "0,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(priceFigure(m(c.price), c.decimals), c.text) << c.price;
    // 8 × 0,125 = 1,00: the page shows the price the amount was made of.
    EXPECT_EQ(priceFigure(m("0.125")) + " x 8 = " + figure(m("0.125") * 8), "0,125 x 8 = 1,00");
}

// A text wider than its column takes the rows it needs, broken at blanks;
// a word wider than the column is broken where the column ends; nothing is
// lost and no row is wider than the column.
TEST(PrintedTexts, TextsWrapInTheirColumn) {
    print::RecordingSurface p;
    p.setFont("Arial", 10, true);
    const QString words = "JOINT TORIQUE NITRILE DIAMETRE INTERIEUR 42 MM RACCORD LAITON";
    const QString wide(62, QLatin1Char('W'));
    struct Case {
        QString text;
        double width;
        int rows;   // 0: more than one, as the letters need
    } cases[] = {
        {"COURT", 3000, 1}, {"", 3000, 1}, {words, 100000, 1}, {words, 3000, 0}, {wide, 3000, 0}, {"AB CD", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const QStringList rows = columnRows(p, c.text, c.width);
        if (c.rows) {
            EXPECT_EQ(rows.size(), c.rows);
        } else {
            EXPECT_GT(rows.size(), 1);
        }
        if (rows.size() == 1) {
            EXPECT_EQ(rows.front(), c.text);   // a text that fits stands as it is
        }
        for (const QString& r : rows) {
            if (r.size() > 1) {
                EXPECT_LE(p.textWidth(r), c.width) << r.toStdString();
            }
        }
        // The words in their order, the blanks of the breaks aside.
        EXPECT_EQ(rows.join(QString()).remove(' '), QString(c.text).remove(' '));
    }
    // Broken after the last word that fits, not inside a word.
    const QStringList rows = columnRows(p, words, p.textWidth("JOINT TORIQUE NITRILE DIAMETRE") + 1);
    EXPECT_EQ(rows.front(), "JOINT TORIQUE NITRILE DIAMETRE");
    EXPECT_EQ(memoColumnRows(p, "un\r\n" + words, 3000).front(), "un");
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
