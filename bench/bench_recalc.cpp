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

// The program's recalculation; the write lock's time (BEGIN to the end of COMMIT).
double layerLock(Data& d) {
    LockTimer timer(d.zendaro->handle());
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const int n = recalculateSalePrices(sel, 1, 1.1, 2);
    if (n != kArticles) std::printf("not every article was written (%d)\n", n);
    return timer.lockedMs();
}

// The same updates in plain SQLite: the rows read first outside the lock as
// the layer does, then one prepared statement in one transaction, timed by
// the same clock.
double plainLock(Data& d) {
    sqlite3* h = plainOpen(d.file("zendaro.mdb"));
    struct Row { std::string ref, col; double price; };
    std::vector<Row> rows;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(h, "select ref_art, col_art, ta1_eur from strarticle order by ref_art, col_art", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(read, 1)), sqlite3_column_double(read, 2) * 1.1});
    sqlite3_finalize(read);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update strarticle set ta2_eur = ? where ref_art = ? and col_art = ?", -1, &up, nullptr);
    double ms = 0;
    {
        LockTimer timer(h);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& r : rows) {
            sqlite3_bind_double(up, 1, r.price);
            sqlite3_bind_text(up, 2, r.ref.c_str(), int(r.ref.size()), SQLITE_STATIC);
            sqlite3_bind_text(up, 3, r.col.c_str(), int(r.col.size()), SQLITE_STATIC);
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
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
    const Turns t = inTurns(5, [&] { return layerLock(d); }, [&] { return plainLock(d); });
    printTurns(QString("recalculation of %1 articles, write lock").arg(kArticles), t, 2);
    printMemory();
    return 0;
}
