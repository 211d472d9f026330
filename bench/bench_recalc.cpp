// The sale-price recalculation of 50,000 articles, from the click to the end
// of its COMMIT: the articles read (no lock held), then the new prices
// written in one transaction; beside plain SQLite doing the same read and
// the same updates (one prepared statement, written only where the source
// price is still the one read, one transaction) in the same run, five times
// in turns. Both run again on a folder of a quarter of the articles, for
// their growth. Prints the medians, their ratio, the growth and the memory
// of the process.
#include "bench_support.h"
#include "masters/articles/art_prices.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using namespace benchsupport;

namespace {

const int kArticles = sized(50000, 4);

// Every article (scale 1), or a quarter of them (kGrowth).
struct Data : DataFolder {
    db::DatabasePtr zendaro;
    int articles = kArticles;
    explicit Data(int scale) : articles(kArticles / scale) {
        zendaro = db::Database::open(file("zendaro.mdb"));
        addArticles(*zendaro, articles);
    }
};

int g_scale = 1;   // the folder in use
Data& recalcData() { return dataAtScale<Data>(g_scale); }

// Each side starts from articles without the prices it writes, outside its
// clock, so that what it leaves is its own work.
void clearTargetPrices(Data& d) { d.zendaro->execute("update strarticle set ta2_eur = null"); }

// What a side left: the prices it wrote, every article in key order.
QString pricesLeft() {
    return digestOf(recalcData().file("zendaro.mdb"), {},
                    "select ref_art, col_art, printf('%.3f', ta2_eur) from strarticle order by ref_art, col_art");
}

// The program's recalculation, its read and its write.
double layerRun() {
    Data& d = recalcData();
    clearTargetPrices(d);
    const auto t0 = Clock::now();
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const int n = recalculateSalePrices(sel, 1, 1.1, 2);
    const double ms = msSince(t0);
    if (n != d.articles) stopBenchmark(QString("not every article was written (%1)").arg(n));
    return ms;
}

// The same in plain SQLite: the rows read first, outside the lock, as the
// program does, then one prepared statement in one transaction. The price is
// the program's: three decimals, halves away from zero.
double plainRun() {
    Data& d = recalcData();
    clearTargetPrices(d);
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(d.file("zendaro.mdb"));
    struct Row {
        std::string ref, col;
        double source, price;
    };
    std::vector<Row> rows;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(h, "select ref_art, col_art, ta1_eur from strarticle order by ref_art, col_art", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const double source = sqlite3_column_double(read, 2);
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(read, 1)), source,
                        std::round(source * 1.1 * 1000) / 1000});
    }
    sqlite3_finalize(read);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update strarticle set ta2_eur = ? where ref_art = ? and col_art = ? and ta1_eur is ?", -1, &up,
                       nullptr);
    exec(h, "BEGIN IMMEDIATE");
    for (const Row& r : rows) {
        sqlite3_bind_double(up, 1, r.price);
        sqlite3_bind_text(up, 2, r.ref.c_str(), int(r.ref.size()), SQLITE_STATIC);
        sqlite3_bind_text(up, 3, r.col.c_str(), int(r.col.size()), SQLITE_STATIC);
        sqlite3_bind_double(up, 4, r.source);
        if (sqlite3_step(up) != SQLITE_DONE) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
        sqlite3_reset(up);
    }
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_finalize(up);
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        recalcData();
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    // each plain turn's prices compared with those of the program's turn before it
    const BothSizes t = bothSizesInTurns(5, [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "recalculated prices", layerRun, plainRun, pricesLeft);
    });
    printTurns(QString("recalculation of %1 articles, read and written").arg(kArticles), t.whole, 2);
    printGrowth("the price recalculation", kArticles / kGrowth, t.quarter, kArticles, t.whole);
    printMemory();
    return 0;
}
