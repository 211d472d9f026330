/*
 * Checks which rate a VAT code and a document date give, and which four rates are printed for a
 * year. Most of it builds a VatRates in memory row by row; the last test reads one from a newly
 * created data folder, directly and through an attached alias. The year decides: from 2014 the
 * rows count, while for earlier or undated documents codes 2, 3 and A are expected at rates the
 * rows do not hold.
 */
#include "data/vatrates.h"

#include "data/catalogue.h"
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using data::VatRates;

TEST(VatRates, YearOfADocumentDate) {
    EXPECT_EQ(data::documentYear("12/03/2013"), 2013);
    EXPECT_EQ(data::documentYear("01/01/2014"), 2014);
    EXPECT_EQ(data::documentYear("__/__/____"), 0);
    EXPECT_EQ(data::documentYear(""), 0);
    EXPECT_EQ(data::documentYear("1/1/20"), 1);   // "1/20" starts with the number 1
    // A blank in the first of the four year places gives 0, although 015 would still read as a
    // number.
    EXPECT_EQ(data::documentYear("12/03/ 015"), 0);
}

TEST(VatRates, TheTableRulesFrom2014AndEarlierDocumentsKeepTheRatesOfTheirTime) {
    VatRates r;
    r.addRow("1", 5.5);
    r.addRow("2", 20.0);
    r.addRow("3", 10.0);
    r.addRow("3", 99.0);            // a second row of a code is never read
    r.addRow("5", std::nullopt);    // a row without a rate
    r.addRow("a", 2.1);
    r.addRow("0", 8.0);             // code "0" stays exempt
    // Codes match without regard to blanks or case: " 3" finds row 3 and "A" finds row "a". An
    // undated document has year 0 and so falls before 2014.
    struct Case {
        const char* code;
        const char* date;
        double rate;
    } cases[] = {
        {"1", "12/03/2015", 5.5},   {"2", "12/03/2015", 20},     {"3", "12/03/2015", 10},
        {"3", "01/01/2014", 10},    {" 3", "01/01/2014", 10},    {"A", "12/03/2015", 2.1},
        {"0", "12/03/2015", 0},     {"5", "12/03/2015", 20},     {"7", "12/03/2015", 20},
        {"", "12/03/2015", 20},     {"1", "31/12/2013", 5.5},    {"2", "31/12/2013", 19.6},
        {"3", "31/12/2013", 33.33}, {"0", "31/12/2013", 0},      {"7", "31/12/2013", 19.6},
        {"A", "31/12/2013", 19.6},  {"2", "__/__/____", 19.6},   {"3", "", 33.33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.date);
        EXPECT_DOUBLE_EQ(r.rateOf(c.code, c.date), c.rate);
    }
    // The four places are codes 0 to 3, so in 2013 the last is 33.33 and not the 10 of its row.
    EXPECT_EQ(r.printedRates(2015), (std::array<double, 4>{0, 5.5, 20, 10}));
    EXPECT_EQ(r.printedRates(2013), (std::array<double, 4>{0, 5.5, 19.6, 33.33}));
    // No table at all: the standard rate of the period.
    EXPECT_EQ(VatRates().printedRates(2020), (std::array<double, 4>{0, 20, 20, 20}));
}

TEST(VatRates, ANewDataFolderPricesAndPrintsWithItsTableOfCodes) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    data::createOrUpdateDataFolder(folder);
    auto z = db::Database::open(folder + "zendaro.mdb");
    EXPECT_EQ(VatRates::read(*z).printedRates(2026), (std::array<double, 4>{0, 5.5, 20, 10}));
    // A rate changed in the table is the rate of every new reading.
    z->execute("update strparfac set par1_tx = 5.6 where par1_cde = '1'");
    // A null rate must fall back to the standard 20, not count as 0.
    z->execute("update strparfac set par1_tx = null where par1_cde = '3'");
    EXPECT_DOUBLE_EQ(VatRates::read(*z).rateOf("1", "02/01/2026"), 5.6);
    EXPECT_DOUBLE_EQ(VatRates::read(*z).rateOf("3", "02/01/2026"), 20);
    // Read through another connection that attached the file.
    auto other = db::Database::openOrCreate(folder + "autre.mdb");
    other->attach(folder + "zendaro.mdb", "zen");
    EXPECT_DOUBLE_EQ(VatRates::read(*other, "zen").rateOf("1", "02/01/2026"), 5.6);
}
