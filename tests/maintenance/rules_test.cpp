#include "maintenance/rules.h"

#include <gtest/gtest.h>

using namespace maintenance;

TEST(MaintenanceRules, BeerReducedRateWorkedExample) {
    // 0,33 l at 5°, priced 10,000: 0,33 × 5 × 0,072 = 0,1188 cut to 0,118;
    // 0,33 × 5 × 0,036 = 0,0594 cut to 0,059.
    const PriceChange c = beerReducedRateChange(10.0, 0.33, 5);
    EXPECT_TRUE(c.recomputed);
    EXPECT_DOUBLE_EQ(c.oldDuty, 0.118);
    EXPECT_DOUBLE_EQ(c.newDuty, 0.059);
    EXPECT_NEAR(c.priceLessDuty, 9.882, 1e-12);
    EXPECT_NEAR(c.price, 9.941, 1e-12);
    EXPECT_DOUBLE_EQ(c.change, -0.059);
    EXPECT_DOUBLE_EQ(movedSpecialPrice(9.5, c.change), 9.441);
}

TEST(MaintenanceRules, TruncationComesBeforeTheSubtraction) {
    // Each duty is cut to thousandths on its own: cutting the difference
    // instead would give 9,940 (10 - 0,1188 + 0,0594 = 9,9406).
    EXPECT_DOUBLE_EQ(truncate3(0.1188), 0.118);
    EXPECT_DOUBLE_EQ(truncate3(0.0594), 0.059);
    EXPECT_DOUBLE_EQ(truncate3(-0.0001), -0.001);   // the largest thousandth not above
    EXPECT_NEAR(beerReducedRateChange(10.0, 0.33, 5).price, 9.941, 1e-12);
    // No price or no contents: nothing recomputed, no change.
    EXPECT_FALSE(beerReducedRateChange(0, 0.33, 5).recomputed);
    EXPECT_FALSE(beerReducedRateChange(2, 0, 5).recomputed);
    EXPECT_DOUBLE_EQ(beerReducedRateChange(2, 0, 5).change, 0);
}

TEST(MaintenanceRules, ExciseDutiesByCode) {
    struct Case {
        const char* code;
        const char* unit;
        double content, perCase, strength, duty;
    } cases[] = {
        {"1", "A", 0.7, 6, 0.40, 0.7 * 0.40 * 16.8905},   // alcohol: unit content × strength
        {"3", "A", 1.0, 6, 0.50, 1.0 * 0.50 * 9.188},
        {"5", "A", 0.75, 6, 0.40, 0.75 * 1.8315},         // code 5: the volume alone
        {"5", "B", 0.75, 6, 0.40, 6 * 1.8315},            // not an alcohol: the quantity per case
        {"1", "B", 0.7, 12, 0.10, 12 * 0.10 * 16.8905},
        {"2", "A", 0.7, 6, 0.40, 0},
        {"", "A", 0.7, 6, 0.40, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(exciseDuty(c.code, c.unit, c.content, c.perCase, c.strength), c.duty) << c.code << c.unit;
    EXPECT_DOUBLE_EQ(oldExciseDuty("1", "A", 1, 6, 0.4), 0.4 * 16.6);
    EXPECT_DOUBLE_EQ(oldExciseDuty("3", "A", 1, 6, 0.4), 0.4 * 9.03);
    EXPECT_DOUBLE_EQ(oldExciseDuty("5", "A", 1, 6, 0.4), 1.8);
}

TEST(MaintenanceRules, DutyFieldsOfTheArticleJob) {
    // Code 5, alcohol of 0,75 l priced 10: 1,373625 stored as 1,3736, price 8,626.
    DutyFields f = dutyFieldsForCode(10, "5", "A", 0.75, 6, 0.4);
    EXPECT_DOUBLE_EQ(f.duty, 1.3736);
    EXPECT_DOUBLE_EQ(f.priceLessDuty, 8.626);
    // No price or no unit: no duty, the price as it is.
    f = dutyFieldsForCode(0, "5", "A", 0.75, 6, 0.4);
    EXPECT_DOUBLE_EQ(f.duty, 0);
    f = dutyFieldsForCode(4, "1", "", 0.75, 6, 0.4);
    EXPECT_DOUBLE_EQ(f.priceLessDuty, 4);
    EXPECT_DOUBLE_EQ(f.duty, 0);
    // Beer of class 6, 5° in 0,33 l at 2,00: 0,0594 cut to 0,059, price 1,941.
    f = beerCiderDutyFields(2, 6, 0.33, 5);
    EXPECT_DOUBLE_EQ(f.duty, 0.059);
    EXPECT_DOUBLE_EQ(f.priceLessDuty, 1.941);
    EXPECT_DOUBLE_EQ(beerCiderDutyFields(2, 9, 0.33, 5).duty, 0);   // no rate for that class
    EXPECT_DOUBLE_EQ(beerCiderDutyFields(2, 6, 0, 5).duty, 0);      // no contents
}

TEST(MaintenanceRules, SpiritChangeUsesOldRatesOutAndNewRatesIn) {
    const PriceChange c = spiritChange(20, "1", "A", 0.7, 6, 0.4);
    const double a = 0.7 * 0.4;
    EXPECT_DOUBLE_EQ(c.oldDuty, a * 16.6);
    EXPECT_DOUBLE_EQ(c.newDuty, a * 16.8905);
    EXPECT_DOUBLE_EQ(c.change, round3(20 - a * 16.6 + a * 16.8905 - 20));
    EXPECT_FALSE(spiritChange(20, "1", "", 0.7, 6, 0.4).recomputed);
    const PriceChange cider = beerCiderFamilyChange(3, 0.75, 5, true);
    EXPECT_DOUBLE_EQ(cider.oldDuty, truncate3(0.75 * 5 * 0.0275));
    EXPECT_DOUBLE_EQ(cider.newDuty, truncate3(0.75 * 5 * 0.0129));
}

TEST(MaintenanceRules, AveragePriceStopsAtTheNewestInventory) {
    struct Case {
        std::vector<Movement> walk;
        std::optional<double> average;
    } cases[] = {
        {{{"I", 10, 5}, {"E", 10, 1}}, 5.0},                   // the walk stops at the inventory
        {{{"E", 10, 2}, {"I", 10, 4}, {"E", 100, 9}}, 3.0},    // entries since, the inventory included
        {{{"E", 1, 1}, {"E", 2, 2}}, 1.667},                   // no inventory: every entry, 3 decimals
        {{{"S", 5, 3}, {"S", 1, 3}}, std::nullopt},            // only exits
        {{}, std::nullopt},
        {{{"E", 3, 0}}, std::nullopt},                         // no value
    };
    for (const Case& c : cases) EXPECT_EQ(averagePriceSinceInventory(c.walk), c.average);
}

TEST(MaintenanceRules, MonthlyPricesCarryTheirTotalsAcrossGroups) {
    // Supplier A: 10 at 2 in January, 10 at 4 in February; supplier B: 20 at 3
    // in January: 2,000, 3,000, then B's 120 / 40 = 3,000.
    std::vector<MonthlyMovement> walk = {
        {"A", "Alpha", "20090110", "E", 10, 2},
        {"A", "Alpha", "20090210", "E", 10, 4},
        {"B", "Beta", "20090115", "E", 20, 3},
    };
    std::vector<MonthlyPrice> rows = monthlyPrices(walk);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].month, "200901");
    EXPECT_DOUBLE_EQ(rows[0].average, 2.0);
    EXPECT_EQ(rows[1].month, "200902");
    EXPECT_DOUBLE_EQ(rows[1].average, 3.0);
    EXPECT_EQ(rows[2].supplier, "B");
    EXPECT_EQ(rows[2].supplierName, "Beta");
    EXPECT_DOUBLE_EQ(rows[2].average, 3.0);

    // An inventory first in its group restarts the average; later in the group it only adds.
    walk = {{"", "", "20090105", "E", 10, 10}, {"", "", "20090201", "I", 4, 1}, {"", "", "20090202", "E", 4, 3}};
    rows = monthlyPrices(walk);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].average, 10.0);
    EXPECT_DOUBLE_EQ(rows[1].average, 2.0);
    walk = {{"", "", "20090201", "E", 4, 3}, {"", "", "20090202", "I", 4, 1}};
    EXPECT_DOUBLE_EQ(monthlyPrices(walk).at(0).average, 2.0);
    // Prices at 0: no row.
    EXPECT_TRUE(monthlyPrices({{"A", "", "20090101", "E", 5, 0}}).empty());
}

TEST(MaintenanceRules, InventoryLinesAreSplitOnTabs) {
    struct Case {
        QString line;
        std::optional<QStringList> fields;
    } cases[] = {
        {"REF\t12.5\t3\tx", QStringList{"REF", "12.5", "3", "x"}},
        {"REF\tLabel\t3", QStringList{"REF", "Label", "", ""}},       // three fields: the third is not read
        {"REF\tLabel\t3\t", QStringList{"REF", "Label", "3", ""}},    // a TAB after it: it is
        {"\tLabel\t2\t4,5", QStringList{"", "Label", "2", "4,5"}},    // empty GV reference kept
        {"  REF\tL\t1\t2  ", QStringList{"REF", "L", "1", "2"}},      // outer spaces only
        {"A\tB\tC\tD\tE", QStringList{"A", "B", "C", "D"}},           // after a fourth TAB: ignored
        {"no tab here", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(inventoryFields(c.line), c.fields) << c.line.toStdString();
    // Cut to 200 characters before splitting.
    const QString longLine = QString(199, 'R') + "\tX\t1\t2";
    EXPECT_EQ(inventoryFields(longLine), (QStringList{QString(199, 'R'), "", "", ""}));
}

TEST(MaintenanceRules, DepotInventoryReferences) {
    struct Case {
        const char* ref;
        const char* kept;
    } cases[] = {
        {"ABC.DEF", "ABCDEF"},                  // point in fourth place: dropped
        {"ABC.XYZDEF", "ABCDEF"},               // first three and last three
        {"AB.CDE", "AB.CDE"},                   // point elsewhere: unchanged
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLM"},   // cut to 13
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(depotInventoryReference(c.ref), c.kept) << c.ref;
}

TEST(MaintenanceRules, InventoryNumbers) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"2,5", 2.5}, {"12,50", 12.5}, {"1 234.5", 1234.5}, {"-3", -3}, {"", 0}, {"abc", 0}, {"7kg", 7}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(inventoryNumber(c.text), c.value) << c.text;
}

TEST(MaintenanceRules, DateBoxesAsSortableText) {
    EXPECT_EQ(sortableOfBox("31/12/2009"), "20091231");
    EXPECT_EQ(sortableOfBox("__/__/____"), std::nullopt);
    EXPECT_EQ(sortableOfBox("31/02/2020"), std::nullopt);
    EXPECT_EQ(sortableOfBox(""), std::nullopt);
}
