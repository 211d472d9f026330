#pragma once
// What the benchmarks share: the data folder they work in, realistic article
// and customer rows, a plain SQLite connection opened as the layer opens its
// own, and the clocks and memory figures they print.
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace benchsupport {

using Clock = std::chrono::steady_clock;

// A data folder with every file of the catalogue. `folder` ends with '/'.
class DataFolder {
public:
    // A new folder inside a temporary folder removed at exit.
    DataFolder();
    // The folder at `path` (kept between runs): made and filled by `fill` the
    // first time only, in a child process, so that the rows made leave no
    // memory behind in the measured process.
    DataFolder(const QString& path, const std::function<void(const QString& folder)>& fill);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    virtual ~DataFolder();

    QString file(const QString& name) const { return folder + name; }
    // Points the program at this folder (gl_chemin) in an edition.
    void makeCurrent(const QString& edition = QStringLiteral("XA")) const;

    QString folder;

private:
    std::unique_ptr<QTemporaryDir> temp_;
};

// Rows of the article and customer files as a firm keeps them: every column a
// card fills, texts of their usual length, one transaction and one prepared
// statement for all. The article of number i has the reference articleRef(i),
// colour "000", its stock managed under its own reference, a stock under its
// alert stock of 20 and sale prices in tariffs 1 to 3; the customer of number
// i has the code customerCode(i).
QString articleRef(int i);
QString customerCode(int i);
void addArticles(db::Database& zendaro, int count);
void addCustomers(db::Database& zendaro, int count);

// A plain connection with the layer's settings (no mutex, the same busy
// timeout, extended result codes) and the check sum the triggers of an
// exchanged file call (row_sum, written by hand): the baselines' side.
sqlite3* plainOpen(const QString& path);
// One write statement of a plain baseline: the main file opened, the others
// attached under their aliases, the statement run between BEGIN IMMEDIATE and
// COMMIT; the wall time in ms to the end of COMMIT.
double plainWriteMs(const QString& mainPath, const std::vector<std::pair<QString, QString>>& attached, const char* sql);
// Steps a prepared statement to its end, each column read as text (numbers
// turned into text by the engine), then finalizes it; gives the rows and adds
// the bytes read to `bytes` when given, and each row's first column to
// `firstColumn`.
int stepAll(sqlite3_stmt* st, qsizetype* bytes = nullptr, QStringList* firstColumn = nullptr);
// Binds a UTF-8 text (copied).
void bindText(sqlite3_stmt* st, int index, const QByteArray& text);
QString columnText(sqlite3_stmt* st, int column);
// The texts of the named columns of a row, joined by "/".
QString namedColumns(sqlite3_stmt* st, const QStringList& names);
// What a side showed of a list, to compare with the other side: how many
// rows, the keys of each (and `more`, such as a total).
QString shownRows(const QStringList& keys, const QString& more = QString());

// The end of a list, told by the values of its order's terms (ties give the
// same values whatever their order among themselves): of the last `rows`
// rows of a list's statement (a simple select whose order names columns),
// run to its end on a plain connection to `path`, the database doing the
// order; and of the rows a side shows, found by their rowids in the list's
// table. One line per row.
QString plainLastRows(const QString& path, const QString& sql, const QVariantList& params, int rows);
QString rowsByRowid(const QString& path, const QString& sql, const std::vector<qint64>& rowids);

// Prints why and ends the benchmark with a failure: a set-up or a side that
// failed would leave figures that time nothing.
[[noreturn]] void stopBenchmark(const QString& why);

// One statement run on its own on a plain connection; a failure stops the
// benchmark (a plain side that fails would make its time meaningless).
inline void exec(sqlite3* h, const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        stopBenchmark(QStringLiteral("statement failed: %1 (%2)").arg(QString::fromUtf8(err ? err : ""), sql.left(200)));
}
// Attaches files under their aliases; a failure stops the benchmark.
void plainAttach(sqlite3* h, const std::vector<std::pair<QString, QString>>& attached);
// The page cache the program gives a batch job (db::kBatchCacheKiB for each
// file named), for the plain side of such a job.
void plainBatchCache(sqlite3* h, const QStringList& schemas);

// The result a side left: the rows of `sql` (in its order) on a plain
// connection, as their count and a hash of their texts. Both sides of a
// benchmark must leave the same.
QString digestOf(const QString& mainPath, const std::vector<std::pair<QString, QString>>& attached, const char* sql);
// Stops the benchmark when the two sides' results differ.
void requireSame(const QString& what, const QString& program, const QString& plain);
// Sums by key a side left: the rows of `sql` (a key text, then a number).
struct KeyedSums {
    QStringList keys;
    std::vector<double> sums;
};
KeyedSums keyedSums(const QString& mainPath, const std::vector<std::pair<QString, QString>>& attached, const QByteArray& sql);
// Stops the benchmark unless both sides give the same keys in the same order
// and each sum within `tolerance` (an exact money sum beside a sum of doubles).
void requireSameSums(const QString& what, const KeyedSums& program, const KeyedSums& plain, double tolerance = 0.005);

inline double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}
template <class F>
double secondsOf(F&& f) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(f());
    return msSince(t0) / 1000.0;
}
template <class F>
double bestSecondsOf(F&& f, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, secondsOf(f));
    return best;
}

// The folder of a benchmark's data kept between runs: $ZENDARO_BENCH_DIR/<name>/
// (default: a folder of the temporary folder), ending with '/'.
QString keptFolder(const QString& name);

// Reads every file of a data folder once, outside every clock, so that its
// lists are measured as a workstation that used the folder recently finds
// them (in the system's cache), whatever the benchmarks run before pushed out
// of it. Prints what it read.
void readIntoSystemCache(const QString& folder);

// Sales of the document search and statistics benchmarks: invoice i (1 to
// `invoices`, number sixDigits(i)) of customer sixDigits(i % 5000 + 1), dated
// in number order over two years from 01/01/2024; its line k sells article
// salesArticle(i, k) (20,000 articles).
// The sales of a data folder `scale` times smaller (a quarter for a job's
// growth) have as many invoices per customer and lines per article: invoice i
// of customer sixDigits(i % (5000 / scale) + 1), its line k selling article
// salesArticle(i, k, scale) of 20,000 / scale. A smoke run has fewer of both
// (sized(5000, 4) customers, sized(20000, 4) articles).
QString sixDigits(int n);
QDate salesDate(int invoice, int invoices);
QString salesCustomer(int invoice, int scale = 1);
QString salesArticle(int invoice, int line, int scale = 1);
// Writes the sales of a data folder's vente.mdb once: `write` runs on a plain
// connection inside one transaction, in the child process that makes the
// kept folder (see DataFolder).
void writeSales(const QString& folder, const std::function<void(sqlite3* vente)>& write);

// A smoke run ($ZENDARO_BENCH_SMOKE=1, as the test run starts each
// benchmark): every part runs to its end on data kSmokeDivisor times smaller,
// each comparison in two turns, so that a benchmark that stops or whose sides
// leave different results fails in seconds; its figures mean nothing.
bool smokeRun();
inline constexpr int kSmokeDivisor = 500;
// A count of a benchmark's data: `full`, or in a smoke run `full` divided by
// kSmokeDivisor, rounded up to a multiple of `multiple` (at least `multiple`):
// the counts a benchmark divides by its growth or groups keep dividing.
int sized(int full, int multiple = 1);
// Rows of each file of the big benchmarks: $ZENDARO_BENCH_ROWS, else 1,000,000.
int benchRows();
// Pieces written by the disk-bound benchmarks (invoices, movements, notes):
// $ZENDARO_BENCH_PIECES, else `otherwise`.
int benchPieces(int otherwise);
// A positive integer of the environment, else `otherwise`.
int positiveEnv(const char* name, int otherwise);
// Whether a part of a benchmark is run: all of them, or those named in
// $ZENDARO_BENCH_SECTIONS (comma-separated).
bool sectionWanted(const char* section);

// Memory of the process: resident now, and the peak since the last reset.
double residentMb();
double peakMb();
void resetPeak();
// Prints the memory of the process (resident now, peak).
void printMemory(const char* what = "memory");

// Wall times of the two sides of a comparison, run in turns (`runs` pairs,
// each side's median kept). The side that runs first in a pair finds the
// caches as the other side left them, and the second finds them as the first
// left them on the same files: the first side alternates from one pair to the
// next (the program, then plain SQLite, then the program...), so neither side
// always has the warm place. $ZENDARO_BENCH_FIRST=program keeps the program
// first in every pair, "plain" plain SQLite.
// A side may also tell the processor time of its timed part (tellProcessorMs):
// it is kept beside the wall time, and printTurns prints its medians too.
struct Turns {
    std::vector<double> layerMs, plainMs;
    std::vector<double> layerCpuMs, plainCpuMs;   // processor time, when every run told it
    double layer() const;   // median
    double plain() const;
    double ratio() const { return plain() > 0 ? layer() / plain() : 0; }
    bool hasProcessorTime() const {
        return !layerCpuMs.empty() && layerCpuMs.size() == layerMs.size() && plainCpuMs.size() == plainMs.size();
    }
    Turns processorTime() const { return {layerCpuMs, plainCpuMs, {}, {}}; }
};
// Processor time of the process so far (user and system), in ms.
double processorMs();
// Told by a side at the end of its timed part: the processor time it took
// (processorMs() at its end minus at its start). A job whose disk flushes
// take most of the wall time, and vary from run to run, shows its own work so.
void tellProcessorMs(double ms);
// What the side that just ran told (a negative value: nothing), and clears it.
double takeToldProcessorMs();
// The pairs run so far; pair `pair` runs plain SQLite first when odd
// (plainFirstInPair, which $ZENDARO_BENCH_FIRST can set to always "program"
// or always "plain", to see what the order weighs).
int& pairsRun();
bool plainFirstInPair(int pair);
// Runs both sides `runs` times in alternation; `paired()` is called after
// each pair, once both sides have run.
template <class L, class P, class Paired>
Turns inTurnsPaired(int runs, L&& layer, P&& plain, Paired&& paired) {
    Turns t;
    if (smokeRun()) runs = std::min(runs, 2);
    const auto side = [](auto&& run, std::vector<double>& ms, std::vector<double>& cpu) {
        takeToldProcessorMs();
        ms.push_back(run());
        const double told = takeToldProcessorMs();
        if (told >= 0) cpu.push_back(told);
    };
    for (int i = 0; i < runs; ++i) {
        if (plainFirstInPair(pairsRun()++)) {
            side(plain, t.plainMs, t.plainCpuMs);
            side(layer, t.layerMs, t.layerCpuMs);
        } else {
            side(layer, t.layerMs, t.layerCpuMs);
            side(plain, t.plainMs, t.plainCpuMs);
        }
        paired();
    }
    return t;
}
template <class L, class P>
Turns inTurns(int runs, L&& layer, P&& plain) {
    return inTurnsPaired(runs, layer, plain, [] {});
}
// Runs both sides in turns as inTurns does, and once both sides of a pair
// have run checks what the plain side left against what the program left:
// `left()` gives a side's result, taken right after its own run (each side
// clears or marks what it writes before it runs), `same(program, plain)`
// stops the benchmark when they differ.
template <class L, class P, class Left, class Same>
Turns inTurnsChecked(int runs, L&& layer, P&& plain, Left&& left, Same&& same) {
    decltype(left()) programLeft{}, plainLeft{};
    return inTurnsPaired(
        runs,
        [&] {
            const double ms = layer();
            programLeft = left();
            return ms;
        },
        [&] {
            const double ms = plain();
            plainLeft = left();
            return ms;
        },
        [&] { same(programLeft, plainLeft); });
}
// The same with results compared as texts (digestOf), named `what`.
template <class L, class P, class Left>
Turns inTurnsCompared(int runs, const QString& what, L&& layer, P&& plain, Left&& left) {
    return inTurnsChecked(runs, layer, plain, left,
                           [&](const QString& program, const QString& plainLeft) { requireSame(what, program, plainLeft); });
}
// The median of `runs` calls of a callable giving milliseconds.
template <class F>
double medianMs(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) ms.push_back(f());
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
// Runs a callable and gives its wall time in milliseconds.
template <class F>
double wallMs(F&& f) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(f());
    return msSince(t0);
}
// One line: the two medians, the ratio and its aim (aim <= 0: none); when
// the sides told their processor time, a second line of its medians ("..., processor time").
void printTurns(const QString& what, const Turns& t, double aim);
// One line: a time the user waits and its aim in milliseconds, whether it is
// met, then `more` as it stands.
void printWithin(const QString& what, double ms, double aimMs, const QString& more = QString());
// A batch job's growth: both sides run on a data folder and on one whose
// files hold a quarter of its rows (`kGrowth` times smaller, made by the same
// code), each size's medians taken in turns.
inline constexpr int kGrowth = 4;
// The data of a benchmark at a size (1: whole, kGrowth: a quarter), made the
// first time it is asked for: `Data` is built from the size.
template <class Data> Data& dataAtScale(int scale) {
    static std::map<int, std::unique_ptr<Data>> made;
    std::unique_ptr<Data>& d = made[scale];
    if (!d) d = std::make_unique<Data>(scale);
    return *d;
}
// A job measured at both sizes in alternation, so that what the machine does
// meanwhile weighs the same on both: `run(scale)` runs one turn of each side
// on the folder of that size (inTurns... with one run) and gives its times.
// Each turn runs the folder a quarter of the size, the whole folder, then the
// quarter again (its short turns vary more, and cost little): a load that
// rises or falls over the turn weighs on the whole run as on the mean of the
// two short ones. The three runs of a turn have the same side first, and the
// next turn the other one (turnPairs). `runs` turns at least, and never fewer
// than kGrowthLeastTurns unless $ZENDARO_BENCH_TURNS sets them (the median of
// three paired growths still moved by 0.5 from one run to the next); more,
// up to three times as many, while the turns so far take under a minute in
// all (short jobs, whose figures vary most, get more turns for the same
// cost); always an even number, so that each side is first in as many turns.
struct BothSizes {
    Turns whole, quarter;
};
inline void addTurns(Turns& to, const Turns& t) {
    to.layerMs.insert(to.layerMs.end(), t.layerMs.begin(), t.layerMs.end());
    to.plainMs.insert(to.plainMs.end(), t.plainMs.begin(), t.plainMs.end());
    to.layerCpuMs.insert(to.layerCpuMs.end(), t.layerCpuMs.begin(), t.layerCpuMs.end());
    to.plainCpuMs.insert(to.plainCpuMs.end(), t.plainCpuMs.begin(), t.plainCpuMs.end());
}
inline constexpr double kGrowthTurnsBudgetMs = 60000;
inline constexpr int kGrowthLeastTurns = 6;
// The turns of a growth: those $ZENDARO_BENCH_TURNS sets, else `asked`
// raised to kGrowthLeastTurns; then an even number.
int growthTurns(int asked);
// Before each run of turn `turn` of a growth: its first pair (and, for a run
// of several jobs, every other one) has the same side first in the turn's
// three runs, the other side in the next turn.
inline void turnPairs(int turn) { pairsRun() = turn; }
template <class Run>
BothSizes bothSizesInTurns(int runs, Run&& run) {
    runs = growthTurns(runs);
    BothSizes b;
    const auto t0 = Clock::now();
    const bool more = !smokeRun();   // a smoke run takes the least turns
    for (int i = 0;
         i < runs || (more && i < 3 * runs && msSince(t0) * (i + 1) / i < kGrowthTurnsBudgetMs) || i % 2 != 0; ++i) {
        turnPairs(i);
        addTurns(b.quarter, run(kGrowth));
        turnPairs(i);
        addTurns(b.whole, run(1));
        turnPairs(i);
        addTurns(b.quarter, run(kGrowth));
    }
    return b;
}
// One line: each side's medians at both sizes and its growth, and the aim:
// the program's growth under the sizes' ratio plus 10% (4.4 for 4 times the
// files) and under the plain side's growth plus 10%. With two short turns
// for each long one, as bothSizesInTurns takes them, a side's growth is the
// median of each long turn over the mean of its two short ones; otherwise
// the ratio of the medians.
void printGrowth(const QString& what, int small, const Turns& atSmall, int large, const Turns& atLarge);

} // namespace benchsupport
