// Walking 100,000 rows through the recordset layer beside the same walk with
// the SQLite library directly; prints the ratio of the two.
#include "platform/db/db.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {
const int kRows = 100000;

QString makeDatabase(QTemporaryDir& dir) {
    QString path = dir.filePath("zendaro.mdb");
    auto d = db::Database::openOrCreate(path);
    d->execute("CREATE TABLE strarticle (ref_art VARCHAR(20) COLLATE NOCASE, col_art VARCHAR(5) COLLATE NOCASE, "
               "lib_art VARCHAR(40) COLLATE NOCASE, pv1_art DOUBLE, stk1_art DOUBLE, stk2_art DOUBLE, stk3_art DOUBLE, "
               "fam_art VARCHAR(4), PRIMARY KEY (ref_art, col_art))");
    db::Transaction tx(*d);
    for (int i = 0; i < kRows; ++i)
        d->execute("INSERT INTO strarticle VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {QString("REF%1").arg(i, 6, 10, QChar('0')), "", QString("ARTICLE NUMERO %1").arg(i), i * 1.25, 10.0,
                    2.0, 1.0, "F01"});
    tx.commit();
    return path;
}

double walkLayer(const QString& path) {
    auto d = db::Database::open(path);
    auto rs = db::Recordset::open(d, "select * from strarticle order by ref_art, col_art");
    double total = 0;
    qsizetype chars = 0;
    while (!rs->eof()) {
        total += rs->number("pv1_art") + rs->number("stk1_art") + rs->number("stk2_art") - rs->number("stk3_art");
        chars += rs->text("ref_art").size() + rs->text("lib_art").size();
        rs->moveNext();
    }
    return total + double(chars);
}

double walkDirect(const QString& path) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select * from strarticle order by ref_art, col_art", -1, &st, nullptr);
    double total = 0;
    qsizetype chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        total += sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4) + sqlite3_column_double(st, 5) -
                 sqlite3_column_double(st, 6);
        chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).size() +
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).size();
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return total + double(chars);
}

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}
const QString& path() {
    static QString p = makeDatabase(dir());
    return p;
}

void BM_WalkLayer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(walkLayer(path()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_WalkDirect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(walkDirect(path()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WalkLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkDirect)->Unit(benchmark::kMillisecond);

template <class F>
double bestOf(F f, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f(path()));
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (s < best) best = s;
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    double layer = bestOf(walkLayer, 5);
    double direct = bestOf(walkDirect, 5);
    std::printf("\n%d rows: layer %.1f ms, direct %.1f ms, ratio %.2fx (aim: under 2x)\n", kRows, layer * 1000,
                direct * 1000, layer / direct);
    return 0;
}
