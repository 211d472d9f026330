// The sale-price recalculation of 50,000 articles: how long the write lock on
// zendaro.mdb is held, beside plain SQLite making the same updates (one
// prepared statement, one transaction) in the same run. Prints the ratio.
#include "bench_support.h"
#include "masters/articles/art_prices.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using namespace benchsupport;

namespace {

const int kArticles = 50000;

struct Data : DataFolder {
    db::DatabasePtr zendaro;
    Data() {
        zendaro = db::Database::open(file("zendaro.mdb"));
        addArticles(*zendaro, kArticles);
    }
};

Data& recalcData() {
    static Data d;
    return d;
}

double g_layerLock = 0, g_plainLock = 0;

void BM_RecalculationLock(benchmark::State& state) {
    Data& d = recalcData();
    LockTimer timer(d.zendaro->handle());
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    g_layerLock = manualMs(state, [&] {
        const int n = recalculateSalePrices(sel, 1, 1.1, 2);
        if (n != kArticles) state.SkipWithError("not every article was written");
        return timer.lockedMs();
    });
}

void BM_PlainSqliteSameUpdates(benchmark::State& state) {
    Data& d = recalcData();
    sqlite3* h = plainOpen(d.file("zendaro.mdb"));
    // the same rows, read first outside the lock as the layer does
    struct Row { std::string ref; double price; };
    std::vector<Row> rows;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(h, "select ref_art, ta1_eur from strarticle order by ref_art, col_art", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), sqlite3_column_double(read, 1) * 1.1});
    sqlite3_finalize(read);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update strarticle set ta2_eur = ? where ref_art = ? and col_art = '000'", -1, &up, nullptr);
    g_plainLock = manualMs(state, [&] {
        const auto t0 = Clock::now();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& r : rows) {
            sqlite3_bind_double(up, 1, r.price);
            sqlite3_bind_text(up, 2, r.ref.c_str(), int(r.ref.size()), SQLITE_STATIC);
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        return msSince(t0);
    });
    sqlite3_finalize(up);
    sqlite3_close(h);
}

BENCHMARK(BM_RecalculationLock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSqliteSameUpdates)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    recalcData();   // set-up outside the timed part
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_plainLock > 0)
        std::printf("Recalculation of %d articles: write lock held %.1f ms (plain SQLite %.1f ms), ratio %.2f\n", kArticles,
                    g_layerLock, g_plainLock, g_layerLock / g_plainLock);
    return 0;
}
