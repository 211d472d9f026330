// The sale-price recalculation of 50,000 articles: how long the write lock on
// zendaro.mdb is held, beside plain SQLite making the same updates (one
// prepared statement, one transaction) in the same run. Prints the ratio.
#include "data/catalogue.h"
#include "masters/articles/art_prices.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using Clock = std::chrono::steady_clock;

namespace {

const int kArticles = 50000;

struct Data {
    QTemporaryDir dir;
    QString folder;
    db::DatabasePtr zendaro;
    Data() {
        folder = dir.path() + "/data/";
        data::createOrUpdateDataFolder(folder);
        zendaro = db::Database::open(folder + "zendaro.mdb");
        db::Transaction t(*zendaro);
        for (int i = 0; i < kArticles; ++i)
            zendaro->execute("insert into strarticle (ref_art, col_art, lib_art, ta1_eur, ta2_eur) values (?, '000', ?, ?, 0)",
                             {QString("REF%1").arg(i, 6, 10, QChar('0')), QString("ARTICLE %1").arg(i), 1.0 + (i % 1000) / 7.0});
        t.commit();
    }
};

Data& recalcData() {
    static Data d;
    return d;
}

// Time from BEGIN to the end of COMMIT on a connection: the write lock.
struct LockTimer {
    Clock::time_point begun;
    double lockedMs = 0;
    static int trace(unsigned, void* self, void* stmt, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql && (sqlite3_strnicmp(sql, "BEGIN", 5) == 0)) static_cast<LockTimer*>(self)->begun = Clock::now();
        return 0;
    }
    static int commit(void* self) {
        auto* t = static_cast<LockTimer*>(self);
        t->lockedMs = std::chrono::duration<double, std::milli>(Clock::now() - t->begun).count();
        return 0;
    }
    void attach(sqlite3* h) {
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &LockTimer::trace, this);
        sqlite3_commit_hook(h, &LockTimer::commit, this);
    }
};

double g_layerLock = 0, g_plainLock = 0;

void BM_RecalculationLock(benchmark::State& state) {
    Data& d = recalcData();
    LockTimer timer;
    timer.attach(d.zendaro->handle());
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    double total = 0;
    for (auto _ : state) {
        const int n = recalculateSalePrices(sel, 1, 1.1, 2);
        if (n != kArticles) state.SkipWithError("not every article was written");
        total += timer.lockedMs;
        state.SetIterationTime(timer.lockedMs / 1000.0);
    }
    sqlite3_trace_v2(d.zendaro->handle(), 0, nullptr, nullptr);
    sqlite3_commit_hook(d.zendaro->handle(), nullptr, nullptr);
    g_layerLock = total / double(state.iterations());
    state.counters["lock_ms"] = g_layerLock;
}

void BM_PlainSqliteSameUpdates(benchmark::State& state) {
    Data& d = recalcData();
    sqlite3* h = nullptr;
    sqlite3_open_v2((d.folder + "zendaro.mdb").toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(h, 10000);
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
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& r : rows) {
            sqlite3_bind_double(up, 1, r.price);
            sqlite3_bind_text(up, 2, r.ref.c_str(), int(r.ref.size()), SQLITE_STATIC);
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    sqlite3_finalize(up);
    sqlite3_close(h);
    g_plainLock = total / double(state.iterations());
    state.counters["lock_ms"] = g_plainLock;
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
