// The multi-depot article file beside plain SQLite doing the same work in the
// same run, in turns, on connections opened with the same settings:
//   - the list over 1,000,000 articles: the screen's statement (every
//     article, reference order) through the list model, first rows shown,
//     beside the same statement's first page read plainly;
//   - a selection over the same articles (radiators whose origin reference,
//     either of the two, and core height begin with what is typed), the same
//     way, then the selection counted (the grid's row count) beside a plain
//     count;
//   - the recalculation of a sale-price column by a coefficient over 100,000
//     articles, wall time to the end of its commit, beside plain SQLite
//     reading the same column and writing the results in one transaction;
//     the column is cleared before each turn and what each side wrote is
//     compared after it; again on a folder of a quarter of the articles, for
//     its growth.
// The 1,000,000 articles are made once (outside every timed part, in a child
// process) and kept in $ZENDARO_BENCH_DIR/depot_articles_<rows>;
// $ZENDARO_BENCH_ROWS sets their number; $ZENDARO_BENCH_SECTIONS (lists, recalc) runs
// only the parts named. Prints the ratios and the memory.
#include "bench_support.h"
#include "masters/articles/art_depots.h"
#include "masters/articles/art_prices.h"
#include "platform/db/db.h"
#include "platform/ui/listmodel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using namespace benchsupport;

namespace {

const int kRows = benchRows();
const int kRecalculated = sized(100000);
const int kShown = 40;

// Radiators (one in three) and car parts with dimensions and origin
// references spread over the file.
void addDepotFields(const QString& folder) {
    sqlite3* h = plainOpen(folder + "zendaro.mdb");
    sqlite3_exec(h,
                 "update strarticle set rad_art = case when rowid % 3 = 0 then 'O' else 'N' end, "
                 "pau_art = case when rowid % 3 = 1 then 'O' else 'N' end, "
                 "h_art = cast(300 + rowid % 400 as text), l_art = cast(400 + rowid % 300 as text), "
                 "e_art = cast(20 + rowid % 30 as text), annee_art = cast(1990 + rowid % 30 as text), "
                 "ori_art = printf('77%08d', (rowid * 7919) % 100000000), "
                 "ori2_art = printf('96%08d', (rowid * 104729) % 100000000), "
                 "drt_art = 'N', version = '49'",
                 nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

DataFolder& listFolder() {
    static DataFolder f(keptFolder("depot_articles_" + QString::number(kRows)), [](const QString& folder) {
        auto d = db::Database::open(folder + "zendaro.mdb");
        addArticles(*d, kRows);
        d.reset();
        addDepotFields(folder);
    });
    return f;
}

// The articles recalculated: all of them (scale 1), or a quarter (kGrowth).
struct Recalc : DataFolder {
    db::DatabasePtr zendaro;
    int articles = kRecalculated;
    explicit Recalc(int scale) : articles(kRecalculated / scale) {
        zendaro = db::Database::open(file("zendaro.mdb"));
        addArticles(*zendaro, articles);
    }
};

int g_scale = 1;   // the recalculated articles in use
Recalc& recalcData() { return dataAtScale<Recalc>(g_scale); }

const QStringList& listFields() {
    static const QStringList f = {"ref_art", "col_art", "drt_art", "lib_art", "annee_art", "h_art", "l_art", "e_art",
                                  "rad_art", "fam_art", "sfam_art", "pau_art", "cpa_art", "ori_art", "ori2_art",
                                  "esa_art", "esb_art", "ref_stk", "col_stk"};
    return f;
}

SqlText everyArticle() {
    DepotSelection s;
    s.depot = "49";
    s.version = "00";
    return buildDepotSelection(s) + " Order by ref_art,col_art";
}

SqlText radiatorsByOrigin() {
    DepotSelection s;
    s.depot = "49";
    s.version = "00";
    s.type = 0;
    s.origin = "7712";
    s.height = "3";
    return buildDepotSelection(s) + " Order by ref_art,col_art";
}

// The layer: the list model over the screen's statement, the rows in view read.
// The keys of the rows the last list showed, and its count when asked (both
// sides must show the same).
QString g_lastList;

double layerList(const SqlText& q, int* counted = nullptr) {
    const auto t0 = Clock::now();
    auto d = db::Database::open(listFolder().file("zendaro.mdb"));
    ui::QueryModel m;
    m.setCountsHere(true);
    m.setQuery(d, q.sql, q.params, listFields());
    qsizetype chars = 0;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    if (counted) {
        m.completeCount();
        *counted = m.rowCount();
    }
    benchmark::DoNotOptimize(chars);
    const double ms = msSince(t0);
    QStringList keys;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        keys << m.data(m.index(r, 0)).toString() + "/" + m.data(m.index(r, 1)).toString();
    g_lastList = shownRows(keys, counted ? QString(", %1 counted").arg(*counted) : QString());
    return ms;
}

void bindAll(sqlite3_stmt* st, const QVariantList& params, std::vector<QByteArray>& keep) {
    keep.clear();
    for (const QVariant& v : params) keep.push_back(v.toString().toUtf8());
    for (size_t i = 0; i < keep.size(); ++i)
        sqlite3_bind_text(st, int(i + 1), keep[i].constData(), int(keep[i].size()), SQLITE_STATIC);
}

// Plain SQLite: the same statement, its first page read and decoded (and
// its rows counted when asked).
double plainList(const SqlText& q, int* counted = nullptr) {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(listFolder().file("zendaro.mdb"));
    std::vector<QByteArray> keep;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, (q.sql + " limit 200").toUtf8().constData(), -1, &st, nullptr);
    bindAll(st, q.params, keep);
    qsizetype chars = 0;
    int row = 0;
    QStringList keys;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (row++ < kShown) {
            for (int k = 0; k < sqlite3_column_count(st); ++k) chars += columnText(st, k).size();
            keys << namedColumns(st, {"ref_art", "col_art"});
        }
    sqlite3_finalize(st);
    if (counted) {
        QString count = q.sql;
        count.replace("Select * from", "select count(*) from");
        count = count.left(count.indexOf(" Order by"));
        sqlite3_prepare_v2(h, count.toUtf8().constData(), -1, &st, nullptr);
        bindAll(st, q.params, keep);
        *counted = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    benchmark::DoNotOptimize(chars);
    const double ms = msSince(t0);
    g_lastList = shownRows(keys, counted ? QString(", %1 counted").arg(*counted) : QString());
    return ms;
}

// The target column cleared before each turn (outside the timed part), so
// that what a turn leaves is its own work.
void clearTarget() {
    sqlite3* h = plainOpen(recalcData().file("zendaro.mdb"));
    exec(h, "update strarticle set ta2_eur = -1");
    sqlite3_close(h);
}

// What a turn left: every article's target price.
QString recalculated() {
    return digestOf(recalcData().file("zendaro.mdb"), {},
                    "select ref_art, col_art, quote(ta2_eur) from strarticle order by ref_art, col_art");
}

// The program's recalculation (Prix de Vente 02 := 1.333 × Prix de Vente 01),
// to the end of its commit.
double layerRecalc() {
    Recalc& r = recalcData();
    clearTarget();
    const auto t0 = Clock::now();
    const ArticleSelection sel{r.zendaro, "Select * from strarticle Order by ref_art,col_art", {}};
    const int n = recalculateSalePrices(sel, 1, 1.333, 2);
    if (n != r.articles) stopBenchmark(QString("not every article was written (%1)").arg(n));
    return msSince(t0);
}

// Plain SQLite: the same column read, rounded the same way, written in one
// transaction with one prepared statement, where the column read is still
// what it was (as the program writes).
double plainRecalc() {
    Recalc& r = recalcData();
    clearTarget();
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(r.file("zendaro.mdb"));
    struct Row { std::string ref, col; double source, price; bool null; };
    std::vector<Row> rows;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(h, "select ref_art, col_art, ta1_eur from strarticle order by ref_art, col_art", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const bool null = sqlite3_column_type(read, 2) == SQLITE_NULL;
        const double v = sqlite3_column_double(read, 2);
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(read, 1)), v,
                        v == 0 ? v : std::round(v * 1.333 * 1000) / 1000, null});
    }
    sqlite3_finalize(read);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update strarticle set ta2_eur = ? where ref_art = ? and col_art = ? and ta1_eur is ?", -1, &up,
                       nullptr);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Row& row : rows) {
        if (row.null) sqlite3_bind_null(up, 1);
        else sqlite3_bind_double(up, 1, row.price);
        sqlite3_bind_text(up, 2, row.ref.c_str(), int(row.ref.size()), SQLITE_STATIC);
        sqlite3_bind_text(up, 3, row.col.c_str(), int(row.col.size()), SQLITE_STATIC);
        if (row.null) sqlite3_bind_null(up, 4);
        else sqlite3_bind_double(up, 4, row.source);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(up);
    sqlite3_close(h);
    return msSince(t0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    listFolder();    // made (or found) outside the timed parts
    for (int scale : {kGrowth, 1}) {
        g_scale = scale;
        recalcData();
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    // $ZENDARO_BENCH_SECTIONS (lists, recalc) runs only the parts named.
    const QString only = qEnvironmentVariable("ZENDARO_BENCH_SECTIONS");
    const auto wanted = [&](const char* section) {
        return only.isEmpty() || only.split(',', Qt::SkipEmptyParts).contains(QLatin1String(section));
    };
    if (wanted("lists")) {
        const SqlText all = everyArticle();
        printTurns(QString("list of %1 articles, first rows").arg(kRows),
                   inTurnsCompared(5, "articles shown", [&] { return layerList(all); }, [&] { return plainList(all); },
                                   [] { return g_lastList; }),
                   2);
        const SqlText sel = radiatorsByOrigin();
        printTurns(QString("selection over %1 articles (radiators, origin, height), first rows").arg(kRows),
                   inTurnsCompared(5, "articles of the selection shown", [&] { return layerList(sel); },
                                   [&] { return plainList(sel); }, [] { return g_lastList; }),
                   2);
        int layerCount = 0, plainCount = 0;
        printTurns(QString("the same selection counted"),
                   inTurnsCompared(3, "the selection counted", [&] { return layerList(sel, &layerCount); },
                                   [&] { return plainList(sel, &plainCount); }, [] { return g_lastList; }),
                   2);
        std::printf("selected: %d (plain %d)\n", layerCount, plainCount);
    }
    if (wanted("recalc")) {
        const BothSizes recalc = bothSizesInTurns(positiveEnv("ZENDARO_BENCH_TURNS", 3), [](int scale) {
            g_scale = scale;
            return inTurnsCompared(1, "the prices recalculated", layerRecalc, plainRecalc, recalculated);
        });
        printTurns(QString("recalculation by coefficient of %1 articles, to the commit").arg(kRecalculated), recalc.whole, 2);
        printGrowth("the recalculation by coefficient", kRecalculated / kGrowth, recalc.quarter, kRecalculated, recalc.whole);
    }
    printMemory();
    return 0;
}
