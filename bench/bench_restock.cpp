// The restock proposals of 50,000 articles (every one under its alert stock,
// one in ten with a manufacturing sheet): how long the write lock on
// ordre.mdb is held while the proposals of the previous run are replaced,
// beside plain SQLite making the same writes (statements prepared once, one
// transaction) in the same run. The articles are read before the lock is
// taken, as the report does. Prints the lock times and their ratio.
#include "data/catalogue.h"
#include "masters/articles/art_restock.h"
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
    db::DatabasePtr zendaro, fabrication, orders;
    Data() {
        folder = dir.path() + "/data/";
        data::createOrUpdateDataFolder(folder);
        zendaro = db::Database::open(folder + "zendaro.mdb");
        fabrication = db::Database::open(folder + "fabrication.mdb");
        orders = db::Database::open(folder + "ordre.mdb");
        db::Transaction t(*zendaro);
        for (int i = 0; i < kArticles; ++i)
            zendaro->execute("insert into strarticle (ref_art, col_art, lib_art, stk1_art, stk2_art, stk3_art, mtk_art,"
                             " mini_cde, maxi_cde) values (?, '000', ?, ?, 2, 7, 20, 5, ?)",
                             {QString("REF%1").arg(i, 6, 10, QChar('0')), QString("ARTICLE %1").arg(i), double(i % 10),
                              double(i % 3 == 0 ? 50 : 0)});
        t.commit();
        db::Transaction f(*fabrication);
        for (int i = 0; i < kArticles; i += 10)
            fabrication->execute("insert into strfabrication (fab_ref, fab_col, fab_typ, fab_uni) values (?, '000', '0', 25)",
                                 {QString("REF%1").arg(i, 6, 10, QChar('0'))});
        f.commit();
    }
};

Data& restockData() {
    static Data d;
    return d;
}

double g_layerLock = 0, g_plainLock = 0, g_read = 0;
size_t g_lines = 0;

// The write lock: writeRestockProposals begins its transaction first and
// ends with its commit, so its whole time is the time the lock is held.
void BM_RestockProposalsLock(benchmark::State& state) {
    Data& d = restockData();
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    double total = 0, read = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);   // no lock held
        const auto t1 = Clock::now();
        read += std::chrono::duration<double, std::milli>(t1 - t0).count();
        g_lines = lines.size();
        writeRestockProposals(*d.orders, lines);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    g_layerLock = total / double(state.iterations());
    g_read = read / double(state.iterations());
    state.counters["lock_ms"] = g_layerLock;
}

void BM_PlainSqliteSameWrites(benchmark::State& state) {
    Data& d = restockData();
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);
    sqlite3* h = nullptr;
    sqlite3_open_v2((d.folder + "ordre.mdb").toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(h, 10000);
    sqlite3_stmt *fab = nullptr, *cde = nullptr;
    sqlite3_prepare_v2(h, "insert into strordrefab (lan_ref, lan_col, lan_typ, lan_qte) values (?, '000', 'FAB', ?)", -1,
                       &fab, nullptr);
    sqlite3_prepare_v2(h, "insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) values (?, ?, 'CDE', ?,"
                          " '000000')", -1, &cde, nullptr);
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const RestockLine& l : lines)
        keys.emplace_back((l.manufacture ? l.sheetReference : l.reference).toUtf8(), l.colour.toUtf8());
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "delete from strordrefab", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "delete from strordrecde", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < lines.size(); ++i) {
            const RestockLine& l = lines[i];
            sqlite3_stmt* st = l.manufacture ? fab : cde;
            sqlite3_bind_text(st, 1, keys[i].first.constData(), int(keys[i].first.size()), SQLITE_STATIC);
            if (l.manufacture) {
                sqlite3_bind_double(st, 2, l.quantity);
            } else {
                sqlite3_bind_text(st, 2, keys[i].second.constData(), int(keys[i].second.size()), SQLITE_STATIC);
                sqlite3_bind_double(st, 3, l.quantity);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    sqlite3_finalize(fab);
    sqlite3_finalize(cde);
    sqlite3_close(h);
    g_plainLock = total / double(state.iterations());
    state.counters["lock_ms"] = g_plainLock;
}

BENCHMARK(BM_RestockProposalsLock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSqliteSameWrites)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    restockData();   // set-up outside the timed part
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_plainLock > 0)
        std::printf("Restock of %d articles (%zu proposals): articles read in %.1f ms with no lock, write lock held"
                    " %.1f ms (plain SQLite %.1f ms), ratio %.2f\n",
                    kArticles, g_lines, g_read, g_layerLock, g_plainLock, g_layerLock / g_plainLock);
    return 0;
}
