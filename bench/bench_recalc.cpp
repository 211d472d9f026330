// The sale-price recalculation of 50,000 articles: how long the write lock on
// zendaro.mdb is held (BEGIN to the end of COMMIT, the same clock on both
// sides), beside plain SQLite making the same updates (one prepared
// statement, one transaction) in the same run, five times in turns; prints
// the medians, their ratio and the memory of the process.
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

// Each side starts from articles without the prices it writes, outside its
// clock, so that what it leaves is its own work.
void clearTargetPrices(Data& d) { d.zendaro->execute("update strarticle set ta2_eur = null"); }

// What a side left: the prices it wrote, every article in key order.
QString pricesLeft() {
    return digestOf(recalcData().file("zendaro.mdb"), {},
                    "select ref_art, col_art, printf('%.3f', ta2_eur) from strarticle order by ref_art, col_art");
}

// The program's recalculation; the write lock's time (BEGIN to the end of COMMIT).
double layerLock(Data& d) {
    clearTargetPrices(d);
    LockTimer timer(d.zendaro->handle());
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const int n = recalculateSalePrices(sel, 1, 1.1, 2);
    if (n != kArticles) stopBenchmark(QString("not every article was written (%1)").arg(n));
    return timer.lockedMs();
}

// The same updates in plain SQLite: the rows read first outside the lock as
// the layer does, then one prepared statement in one transaction, timed by
// the same clock. The price is the program's: three decimals, halves away
// from zero.
double plainLock(Data& d) {
    clearTargetPrices(d);
    sqlite3* h = plainOpen(d.file("zendaro.mdb"));
    struct Row { std::string ref, col; double price; };
    std::vector<Row> rows;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(h, "select ref_art, col_art, ta1_eur from strarticle order by ref_art, col_art", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(read, 1)), std::round(sqlite3_column_double(read, 2) * 1.1 * 1000) / 1000});
    sqlite3_finalize(read);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update strarticle set ta2_eur = ? where ref_art = ? and col_art = ?", -1, &up, nullptr);
    double ms = 0;
    {
        LockTimer timer(h);
        exec(h, "BEGIN IMMEDIATE");
        for (const Row& r : rows) {
            sqlite3_bind_double(up, 1, r.price);
            sqlite3_bind_text(up, 2, r.ref.c_str(), int(r.ref.size()), SQLITE_STATIC);
            sqlite3_bind_text(up, 3, r.col.c_str(), int(r.col.size()), SQLITE_STATIC);
            if (sqlite3_step(up) != SQLITE_DONE) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
            sqlite3_reset(up);
        }
        exec(h, "COMMIT");
        ms = timer.lockedMs();
    }
    sqlite3_finalize(up);
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Data& d = recalcData();   // set-up outside the timed part
    benchmark::Initialize(&argc, argv);
    resetPeak();
    // each plain turn's prices compared with those of the program's turn before it
    const Turns t = inTurnsCompared(5, "recalculated prices", [&] { return layerLock(d); }, [&] { return plainLock(d); }, pricesLeft);
    printTurns(QString("recalculation of %1 articles, write lock").arg(kArticles), t, 2);
    printMemory();
    return 0;
}
