/*
 * Checks the cost arithmetic of a manufacturing sheet, from single lines up to the totals for a
 * run. Material costs, service costs and time texts are tested one at a time, then sheetCosts is
 * given lines whose costs are already set and must add them up by kind. Amounts are compared as
 * vb::Money built from text.
 */
#include "manufacturing/sheet_rules.h"

#include "support/money.h"

#include <gtest/gtest.h>

using namespace manufacturing;

namespace {

using money_fn = vb::Money (*)(const char*);
const money_fn money = testing_support::m;

// The material price is per hundred: 250 at 2 costs 250 / 100 x 2 = 5. Seconds count in a service:
// 45 s at 40 an hour is 45 / 3600 x 40 = 0.5.
TEST(SheetCosts, LineCostsAsTables) {
    struct MaterialCase { double qty; const char* price; const char* cost; };
    for (const MaterialCase& c : std::initializer_list<MaterialCase>{
             {250, "2", "5"}, {100, "3.5", "3.5"}, {33, "1", "0.33"}, {0, "12", "0"}, {12.5, "8", "1"}})
        EXPECT_EQ(materialCost(c.qty, money(c.price)), money(c.cost)) << c.qty << " × " << c.price;

    struct ServiceCase { const char* time; const char* hourly; const char* cost; };
    for (const ServiceCase& c : std::initializer_list<ServiceCase>{{"01:30:00", "40", "60"},
                                                                   {"00:00:45", "40", "0.5"},
                                                                   {"00:90:00", "40", "60"},   // minutes over 59
                                                                   {"00:00:00", "40", "0"},
                                                                   {"02:00:30", "12.5", "25.1042"}})
        EXPECT_EQ(serviceCost(durationOf(c.time), money(c.hourly)), money(c.cost)) << c.time;
}

TEST(SheetCosts, TimesTypedAndCarried) {
    // A place still holding an underscore is read as 0.
    EXPECT_EQ(filledTime("1_:3_:__"), "10:30:00");
    EXPECT_EQ(filledTime("__:__:__"), "00:00:00");
    // The excess moves up from the seconds: 90 s leave 30 and make 136 min, which leave 16 and add
    // 2 h to the 2 given.
    EXPECT_EQ(timeText(carried({2, 135, 90})), "04:16:30");
    EXPECT_EQ(timeText(carried({0, 40 + 40, 0})), "01:20:00");
    EXPECT_EQ(timeText(carried({0, 59, 59})), "00:59:59");
    EXPECT_TRUE(isSetupLine("CALAGE MACHINE"));
    EXPECT_FALSE(isSetupLine("calage machine"));
    EXPECT_EQ(costText(money("1234.5")), "1 234,5000");
}

// Only the set-up is divided by the run: for 50, services are 30 + 100 / 50 = 32 and the total 5 +
// 32 = 37.
TEST(SheetCosts, SetUpSharedOverTheRun) {
    SheetLine material{.type = "M", .materialCost = money("5")};
    SheetLine service{.type = "P", .label = "SOUDURE", .serviceCost = money("30")};
    SheetLine setup{.type = "P", .label = "CALAGE PRESSE", .serviceCost = money("100")};
    SheetLine lower{.type = "P", .label = "calage", .serviceCost = money("100")};
    const std::vector<SheetLine> lines{material, service, setup};
    struct Case { double perRun; SheetCosts expected; };
    for (const Case& c : std::initializer_list<Case>{
             {50, {money("5"), money("32"), money("37")}},
             {10, {money("5"), money("40"), money("45")}},
             {0, {money("5"), money("130"), money("135")}},     // no run: the set-up is not shared
             {-3, {money("5"), money("130"), money("135")}}})
        EXPECT_EQ(sheetCosts(lines, c.perRun), c.expected) << c.perRun;
    EXPECT_EQ(sheetCosts({}, 50), SheetCosts{});
    // a label in small letters is an ordinary service line
    EXPECT_EQ(sheetCosts({lower}, 50).services, money("100"));
}

} // namespace
