// The customer list counts its rows just after showing the first ones: on a
// large file that count must come from an index alone, whatever the
// selection typed, or the window stops answering for seconds.
#include "data/catalogue.h"
#include "masters/customers/customer_rules.h"
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace masters::customers;

TEST(CustomerListCount, EverySelectionIsCountedFromAnIndexAlone) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/data/";
    // The folder is built by the application's own catalogue, so the plan is judged on the indexes
    // that catalogue creates.
    data::createOrUpdateDataFolder(folder);
    auto d = db::Database::open(folder + "zendaro.mdb");

    struct Case {
        const char* what;
        std::function<void(SelectionInput&)> set;
    };
    const std::vector<Case> cases = {
        {"no selection", [](SelectionInput&) {}},
        {"name typed", [](SelectionInput& in) { in.selnomd = "MARTIN"; }},
        {"name range", [](SelectionInput& in) { in.selnomd = "B"; in.selnomf = "D"; }},
        {"name typed, sorted by code", [](SelectionInput& in) { in.selnomd = "MARTIN"; in.sortByCode = true; }},
        {"code range", [](SelectionInput& in) { in.selcodd = "000100"; in.selcodf = "000900"; }},
    };
    for (const Case& c : cases) {
        SelectionInput in;
        in.edition = "XA";
        // Each list stands on its all row, so that a case adds no condition but its own.
        in.combo10 = in.combo11 = in.combo12 = in.combo13 = "999999 # Tous les clients";
        in.combo14 = "Tous les jours";
        in.combo30 = in.combo40 = in.combo50 = in.combo60 = "999 # Tous";
        c.set(in);
        const SelectionResult r = buildCustomerSelection(in);
        // EXPLAIN QUERY PLAN describes the count without running it, so an empty table is enough.
        // The selection is wrapped as a subquery, without its sort.
        sqlite3_stmt* st = d->prepare("EXPLAIN QUERY PLAN SELECT count(*) FROM (" + r.where.sql + ")");
        d->bind(st, r.where.params);
        // Column 3 of each plan row holds the readable description; the rows are joined into one
        // text to search.
        QString plan;
        while (sqlite3_step(st) == SQLITE_ROW) plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_reset(st);
        // A covering index holds every column the query needs, so SQLite never reads the table
        // rows themselves. A plain "USING INDEX" would fail here.
        EXPECT_TRUE(plan.contains("COVERING INDEX")) << c.what << ": " << plan.toStdString();
    }
}
