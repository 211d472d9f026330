// The inventory valuation and the restock report over 100,000 articles,
// printed on the recording surface, the valuation beside a plain SQLite read
// of its nine columns over the same articles (same run, same build, a
// connection opened with the layer's settings); prints the time of each run,
// the ratio and the peak memory of the process. The articles are made before
// any timed part.
#include "bench_support.h"
#include "masters/articles/art_prints.h"
#include "masters/articles/art_restock.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

using namespace masters::articles;

namespace {

const int kArticles = benchsupport::sized(100000);

// The kernel's high-water mark, in kilobytes on Linux. It does not fall, so a benchmark run later
// in the process starts from the peak of the earlier ones; compare it with the value report()
// prints for before the run.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Holds the article connection open for the whole process, and all() hands it to each selection.
struct Data : benchsupport::DataFolder {
    db::DatabasePtr zendaro;

    Data() {
        zendaro = db::Database::open(folder + "zendaro.mdb");
        auto fab = db::Database::open(folder + "fabrication.mdb");
        // Two files on two connections, so each needs its own transaction; without them each of
        // the inserts would commit by itself.
        db::Transaction tz(*zendaro);
        db::Transaction tf(*fab);
        for (int i = 0; i < kArticles; ++i) {
            // Article 17 has 17 + 2 - 7 = 12 in stock at a price of 1 + 17 / 8 = 3.125. Prices
            // move in eighths, which doubles hold exactly. Every seventh article has a mini_cde of
            // 20 and every fifth a maxi_cde of 40.
            const QString ref = QString("REF%1").arg(i, 6, 10, QChar('0'));
            // Stock from -5 to 24 against an alert of 10: about half under it.
            zendaro->execute(
                "insert into strarticle (ref_art, col_art, lib_art, stk1_art, stk2_art, stk3_art, pri_eur, fab_art, "
                "enc_art, enc_frs, mtk_art, mini_cde, maxi_cde, fam_art, sfam_art) "
                "values (?, '000', ?, ?, ?, ?, ?, 0, ?, 0, 10, ?, ?, '010', '020')",
                {ref, QString("ARTICLE NUMERO %1").arg(i), double(i % 30), 2.0, 7.0, 1.0 + (i % 100) / 8.0,
                 double(i % 3), double(i % 7 == 0 ? 20 : 0), double(i % 5 == 0 ? 40 : 0)});
            // One article in ten gets a row in the fabrication file, so the restock report meets
            // articles with and without one.
            if (i % 10 == 0)
                fab->execute("insert into strfabrication (fab_ref, fab_col, fab_typ, fab_uni) values (?, '000', '0', 12)",
                             {ref});
        }
        tf.commit();
        tz.commit();
    }
    ArticleSelection all() const { return {zendaro, "Select * from strarticle Order by ref_art,col_art", {}}; }
};

// Built at the first call. main() makes that call before any benchmark runs, so the inserts stay
// out of the timings.
Data& articles() {
    static Data d;
    return d;
}

// The installed printer is handed over to the print layer through the unique_ptr; this keeps a
// plain pointer to it, which holds as long as no other printer is installed. The lambda runs once,
// on the first call.
print::RecordingSurface& surface() {
    static print::RecordingSurface* s = [] {
        print::setPrinter(std::make_unique<print::RecordingSurface>());
        return print::recordingPrinter();
    }();
    return *s;
}

void report(const char* what, double seconds, long before) {
    std::printf("%s: %.3f s, peak memory %.1f MB (before the run %.1f MB)\n", what, seconds, peakKb() / 1024.0,
                before / 1024.0);
}


void BM_InventoryValuation(benchmark::State& state) {
    Data& d = articles();
    print::RecordingSurface& p = surface();
    for (auto _ : state) {
        const long before = peakKb();
        const auto t0 = std::chrono::steady_clock::now();
        const double total = printInventoryValuation(p, d.all(), "INVENTAIRE", "XA");
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(total);
        // Read before p.clear(), which comes after the clock has stopped and so costs the run
        // nothing.
        state.counters["pages"] = p.last().pages;
        report("Inventory valuation", s, before);
        p.clear();
    }
    state.counters["peak_MB"] = peakKb() / 1024.0;
}

// The valuation's reading alone, with the SQLite library: the nine columns
// of every article of the selection, texts decoded, the value summed.
double plainValuationRead(const Data& d) {
    sqlite3* h = benchsupport::plainOpen(d.folder + "zendaro.mdb");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, d.all().sql.toUtf8().constData(), -1, &st, nullptr);
    static const char* fields[] = {"ref_art", "lib_art", "stk1_art", "stk2_art", "stk3_art", "pri_eur", "stk_art",
                                   "ta17_art", "ta9_eur"};
    // The selection is a "select *", so each column's position is looked up by name, regardless of
    // case, once before the rows are read. f follows the order of fields: f[2] to f[4] are the
    // stocks and f[5] the price.
    int f[9] = {};
    for (int i = 0; i < 9; ++i)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (qstricmp(sqlite3_column_name(st, c), fields[i]) == 0) f[i] = c;
    double total = 0;
    qsizetype chars = 0;
    auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Counting the characters gives the decoded texts a use, which keeps the compiler from
        // dropping the decoding.
        chars += text(f[0]).size() + text(f[1]).size() + text(f[6]).size();
        // For article 17 the product is (17 + 2 - 7) * 3.125 = 37.5, to which ta17_art and ta9_eur
        // are added.
        total += (sqlite3_column_double(st, f[2]) + sqlite3_column_double(st, f[3]) - sqlite3_column_double(st, f[4])) *
                     sqlite3_column_double(st, f[5]) +
                 sqlite3_column_double(st, f[7]) + sqlite3_column_double(st, f[8]);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    // The character count is mixed in, so the result serves to keep the work alive and is not the
    // valuation's total.
    return total + double(chars);
}


void BM_InventoryValuationPlainRead(benchmark::State& state) {
    Data& d = articles();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainValuationRead(d));
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("Plain read of the valuation's columns: %.3f s\n", s);
    }
}

void BM_RestockReport(benchmark::State& state) {
    Data& d = articles();
    print::RecordingSurface& p = surface();
    for (auto _ : state) {
        const long before = peakKb();
        const auto t0 = std::chrono::steady_clock::now();
        const RestockResult r = printRestockReport(p, d.all(), "REAPPRO", d.folder);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The counters keep the figures of the last iteration, as each one overwrites them.
        state.counters["listed"] = r.listed;
        state.counters["to_order"] = r.toOrder;
        state.counters["to_make"] = r.toManufacture;
        state.counters["pages"] = p.last().pages;
        report("Restock report", s, before);
        p.clear();
    }
    state.counters["peak_MB"] = peakKb() / 1024.0;
}

// The three steps of the restock report, timed one by one.
void BM_RestockSteps(benchmark::State& state) {
    Data& d = articles();
    print::RecordingSurface& p = surface();
    using clock = std::chrono::steady_clock;
    auto secs = [](clock::time_point a, clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    for (auto _ : state) {
        const auto t0 = clock::now();
        // Each step's time includes opening the file it needs, so the opening of fabrication.mdb
        // counts as reading and that of ordre.mdb as proposals.
        auto fab = db::Database::open(d.folder + "fabrication.mdb");
        const auto lines = buildRestockLines(d.all(), fab);
        const auto t1 = clock::now();
        auto orders = db::Database::open(d.folder + "ordre.mdb");
        writeRestockProposals(*orders, lines);
        const auto t2 = clock::now();
        printRestockLines(p, "REAPPRO", lines);
        const auto t3 = clock::now();
        std::printf("Restock steps: read %.3f s, proposals %.3f s, print %.3f s\n", secs(t0, t1), secs(t1, t2),
                    secs(t2, t3));
        p.clear();
    }
}

// Fixed iteration counts keep the library from choosing its own, and wall time is used because
// waiting for the disk does not show in CPU time.
BENCHMARK(BM_InventoryValuation)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InventoryValuationPlainRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RestockReport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RestockSteps)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QGuiApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // text measures need the font system
    benchmark::Initialize(&argc, argv);
    const auto t0 = std::chrono::steady_clock::now();
    articles();
    std::printf("%d articles made in %.1f s\n", kArticles,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::RunSpecifiedBenchmarks();
    // the valuation beside the plain read of its columns: three of each, in turns
    Data& d = articles();
    print::RecordingSurface& p = surface();
    const benchsupport::Turns t = benchsupport::inTurns(
        3,
        [&] {
            // wallMs measures the printing alone; the clearing follows outside it.
            const double ms = benchsupport::wallMs([&] { return printInventoryValuation(p, d.all(), "INVENTAIRE", "XA"); });
            p.clear();
            return ms;
        },
        [&] { return benchsupport::wallMs([&] { return plainValuationRead(d); }); });
    // not the same work: the valuation prints its pages, the plain side reads
    // its columns only (the scale of the reading in the whole)
    benchsupport::printTurns(QString("inventory valuation of %1 articles, printed (scale: plain reads only)").arg(kArticles), t, 0);
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
