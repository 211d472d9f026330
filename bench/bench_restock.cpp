// The restock proposals of 50,000 articles (every one under its alert stock,
// one in ten with a manufacturing sheet), from the click to the end of the
// COMMIT that replaces the proposals of the previous run: the sheets and the
// articles read (no lock held), the proposals worked out, then written in one
// transaction; beside plain SQLite doing the same reads and writes
// (statements prepared once, one transaction) in the same run, the same
// rules giving the quantities. Both run again on a folder of a quarter of the
// articles and sheets, for their growth. Prints the times, their ratio and
// the growth.
#include "bench_support.h"
#include "masters/articles/art_restock.h"
#include "platform/db/db.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QHash>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using namespace benchsupport;

namespace {

const int kArticles = sized(50000, 4);

// Every article (scale 1), or a quarter of them (kGrowth).
struct Data : DataFolder {
    db::DatabasePtr zendaro, fabrication, orders;
    explicit Data(int scale) {
        const int kArticles = ::kArticles / scale;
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

int g_scale = 1;   // the folder in use
Data& restockData() { return dataAtScale<Data>(g_scale); }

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

// The program's run: the proposals worked out from the files (no lock
// held), then written (its transaction from the delete to the commit).
double layerOnce() {
    Data& d = restockData();
    markEarlierProposals(d);
    const auto t0 = Clock::now();
    const ArticleSelection sel{d.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const std::vector<RestockLine> lines = buildRestockLines(sel, d.fabrication);
    g_read = msSince(t0);
    g_lines = lines.size();
    writeRestockProposals(*d.orders, lines);
    return msSince(t0);
}

// The same by SQLite alone: the sheets read (the first of a reference,
// whatever its case, gives the launch quantity), the articles' counters read
// in key order and each one under its alert stock proposed, then the
// proposals written in one transaction.
double plainOnce() {
    Data& d = restockData();
    markEarlierProposals(d);
    const auto t0 = Clock::now();
    sqlite3* fab = plainOpen(d.file("fabrication.mdb"));
    QHash<QString, std::pair<QByteArray, double>> sheets;
    sqlite3_stmt* heads = nullptr;
    sqlite3_prepare_v2(fab, "select fab_ref, fab_uni from strfabrication order by fab_ref, fab_typ", -1, &heads, nullptr);
    while (sqlite3_step(heads) == SQLITE_ROW) {
        const QString ref = columnText(heads, 0);
        if (!sheets.contains(ref.toUpper())) sheets.insert(ref.toUpper(), {ref.toUtf8(), sqlite3_column_double(heads, 1)});
    }
    sqlite3_finalize(heads);
    sqlite3_close(fab);
    struct Proposal {
        bool manufacture;
        QByteArray reference, colour;
        double quantity;
    };
    std::vector<Proposal> proposals;
    sqlite3* z = plainOpen(d.file("zendaro.mdb"));
    sqlite3_stmt* articles = nullptr;
    sqlite3_prepare_v2(z, "select ref_art, col_art, lib_art, stk1_art, stk2_art, stk3_art, fab_art, enc_art, enc_frs, "
                          "mtk_art, mini_cde, maxi_cde from strarticle order by ref_art, col_art",
                       -1, &articles, nullptr);
    while (sqlite3_step(articles) == SQLITE_ROW) {
        RestockFigures f;
        f.inventory = sqlite3_column_double(articles, 3);
        f.entries = sqlite3_column_double(articles, 4);
        f.exits = sqlite3_column_double(articles, 5);
        f.inManufacture = sqlite3_column_double(articles, 6);
        f.customerOrders = sqlite3_column_double(articles, 7);
        f.supplierOrders = sqlite3_column_double(articles, 8);
        f.alert = sqlite3_column_double(articles, 9);
        f.minimum = sqlite3_column_double(articles, 10);
        f.maximum = sqlite3_column_double(articles, 11);
        const double t = theoreticalStock(f);
        if (!(t < f.alert)) continue;
        const QString ref = columnText(articles, 0);
        const auto sheet = sheets.constFind(ref.toUpper());
        if (sheet != sheets.constEnd())
            proposals.push_back({true, sheet->first, QByteArray(), sheet->second});
        else
            proposals.push_back({false, ref.toUtf8(), columnText(articles, 1).toUtf8(),
                                 vb::RoundHalfAway(orderQuantity(t, f.alert, f.minimum, f.maximum), 2)});
    }
    sqlite3_finalize(articles);
    sqlite3_close(z);
    sqlite3* h = plainOpen(d.file("ordre.mdb"));
    sqlite3_stmt *toMake = nullptr, *toOrder = nullptr;
    sqlite3_prepare_v2(h, "insert into strordrefab (lan_ref, lan_col, lan_typ, lan_qte) values (?, '000', 'FAB', ?)", -1,
                       &toMake, nullptr);
    sqlite3_prepare_v2(h, "insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) values (?, ?, 'CDE', ?,"
                          " '000000')", -1, &toOrder, nullptr);
    exec(h, "BEGIN IMMEDIATE");
    exec(h, "delete from strordrefab");
    exec(h, "delete from strordrecde");
    for (const Proposal& p : proposals) {
        sqlite3_stmt* st = p.manufacture ? toMake : toOrder;
        sqlite3_bind_text(st, 1, p.reference.constData(), int(p.reference.size()), SQLITE_STATIC);
        if (p.manufacture) {
            sqlite3_bind_double(st, 2, p.quantity);
        } else {
            sqlite3_bind_text(st, 2, p.colour.constData(), int(p.colour.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 3, p.quantity);
        }
        if (sqlite3_step(st) != SQLITE_DONE) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
        sqlite3_reset(st);
    }
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_finalize(toMake);
    sqlite3_finalize(toOrder);
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        restockData();
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    // each plain turn's proposals compared with those of the program's turn before it
    const BothSizes t = bothSizesInTurns(5, [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "restock proposals", layerOnce, plainOnce, proposalsLeft);
    });
    std::printf("restock of %d articles: %zu proposals, articles read and proposals worked out in %.1f ms with no lock\n",
                kArticles, g_lines, g_read);
    printTurns("restock proposals, read and written", t.whole, 2);
    printGrowth("the restock proposals", kArticles / kGrowth, t.quarter, kArticles, t.whole);
    printMemory();
    return 0;
}
