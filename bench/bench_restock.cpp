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

// Each side replaces the proposals the side before it wrote; those are marked
// first, outside the clock, so that a side that wrote nothing is told from
// one that wrote the same rows.
void markEarlierProposals(Data& d) {
    d.orders->execute("update strordrefab set lan_qte = -1");
    d.orders->execute("update strordrecde set lan_qte = -1");
}

// What a side left: the proposals of both tables, in the order written.
QString proposalsLeft() {
    return digestOf(restockData().file("ordre.mdb"), {},
                    "select 'FAB', lan_ref, lan_col, lan_typ, printf('%.3f', lan_qte), lan_fou from strordrefab union all "
                    "select 'CDE', lan_ref, lan_col, lan_typ, printf('%.3f', lan_qte), lan_fou from strordrecde");
}

double g_read = 0;
size_t g_lines = 0;

// The write lock: writeRestockProposals begins its transaction first and
// ends with its commit, so its whole time is the time the lock is held.
double layerOnce(Data& d) {
    markEarlierProposals(d);
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const auto t0 = Clock::now();
    const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);   // no lock held
    g_read = msSince(t0);
    g_lines = lines.size();
    const auto t1 = Clock::now();
    writeRestockProposals(*d.orders, lines);
    return msSince(t1);
}

// The same writes in plain SQLite, from the same proposals, on the same clock
// (BEGIN to the end of COMMIT).
double plainOnce(Data& d, const std::vector<RestockLine>& lines) {
    markEarlierProposals(d);
    sqlite3* h = plainOpen(d.file("ordre.mdb"));
    sqlite3_stmt *fab = nullptr, *cde = nullptr;
    sqlite3_prepare_v2(h, "insert into strordrefab (lan_ref, lan_col, lan_typ, lan_qte) values (?, '000', 'FAB', ?)", -1,
                       &fab, nullptr);
    sqlite3_prepare_v2(h, "insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) values (?, ?, 'CDE', ?,"
                          " '000000')", -1, &cde, nullptr);
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const RestockLine& l : lines)
        keys.emplace_back((l.manufacture ? l.sheetReference : l.reference).toUtf8(), l.colour.toUtf8());
    const auto t0 = Clock::now();
    exec(h, "BEGIN IMMEDIATE");
    exec(h, "delete from strordrefab");
    exec(h, "delete from strordrecde");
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
        if (sqlite3_step(st) != SQLITE_DONE) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
        sqlite3_reset(st);
    }
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_finalize(fab);
    sqlite3_finalize(cde);
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Data& d = restockData();   // set-up outside the timed part
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);
    // each plain turn's proposals compared with those of the program's turn before it
    const Turns t = inTurnsCompared(5, "restock proposals", [&] { return layerOnce(d); }, [&] { return plainOnce(d, lines); },
                                    proposalsLeft);
    std::printf("restock of %d articles: %zu proposals, articles read in %.1f ms with no lock\n", kArticles, g_lines, g_read);
    printTurns("restock proposals, write lock", t, 2);
    printMemory();
    return 0;
}
