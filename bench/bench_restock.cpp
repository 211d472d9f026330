// The restock proposals of 50,000 articles (every one under its alert stock,
// one in ten with a manufacturing sheet): how long the write lock on
// ordre.mdb is held while the proposals of the previous run are replaced,
// beside plain SQLite making the same writes (statements prepared once, one
// transaction) in the same run. The articles are read before the lock is
// taken, as the report does. Prints the lock times and their ratio.
#include "bench_support.h"
#include "masters/articles/art_restock.h"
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
    db::DatabasePtr zendaro, fabrication, orders;
    Data() {
        zendaro = db::Database::open(file("zendaro.mdb"));
        fabrication = db::Database::open(file("fabrication.mdb"));
        orders = db::Database::open(file("ordre.mdb"));
        addArticles(*zendaro, kArticles);
        db::Transaction f(*fabrication);
        for (int i = 0; i < kArticles; i += 10)
            fabrication->execute("insert into strfabrication (fab_ref, fab_col, fab_typ, fab_uni) values (?, '000', '0', 25)",
                                 {articleRef(i)});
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
    double read = 0;
    g_layerLock = manualMs(state, [&] {
        const auto t0 = Clock::now();
        const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);   // no lock held
        read += msSince(t0);
        g_lines = lines.size();
        const auto t1 = Clock::now();
        writeRestockProposals(*d.orders, lines);
        return msSince(t1);
    });
    g_read = read / double(state.iterations());
}

void BM_PlainSqliteSameWrites(benchmark::State& state) {
    Data& d = restockData();
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);
    sqlite3* h = plainOpen(d.file("ordre.mdb"));
    sqlite3_stmt *fab = nullptr, *cde = nullptr;
    sqlite3_prepare_v2(h, "insert into strordrefab (lan_ref, lan_col, lan_typ, lan_qte) values (?, '000', 'FAB', ?)", -1,
                       &fab, nullptr);
    sqlite3_prepare_v2(h, "insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) values (?, ?, 'CDE', ?,"
                          " '000000')", -1, &cde, nullptr);
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const RestockLine& l : lines)
        keys.emplace_back((l.manufacture ? l.sheetReference : l.reference).toUtf8(), l.colour.toUtf8());
    g_plainLock = manualMs(state, [&] {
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
        return msSince(t0);
    });
    sqlite3_finalize(fab);
    sqlite3_finalize(cde);
    sqlite3_close(h);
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
