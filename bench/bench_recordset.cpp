// Walking 100,000 articles (the real article table, every column) through
// the recordset layer and through the forward-only cursor, beside the same
// walk with the SQLite library directly on a connection opened with the
// layer's settings and decoding texts the way the layer does; prints the
// ratios. The table is made before any timed part.
#include "bench_support.h"
#include "data/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {
const int kRows = benchsupport::sized(100000);
const char* kSql = "select * from strarticle order by ref_art, col_art";

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

QString makeDatabase() {
    const QString folder = dir().path() + "/data/";
    data::createOrUpdateDataFolder(folder);
    const QString path = folder + "zendaro.mdb";
    auto d = db::Database::open(path);
    db::Transaction tx(*d);
    for (int i = 0; i < kRows; ++i)
        d->execute("INSERT INTO strarticle (ref_art, col_art, lib_art, ta1_eur, stk1_art, stk2_art, stk3_art, fam_art) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {QString("REF%1").arg(i, 6, 10, QChar('0')), "000", QString("ARTICLE NUMERO %1").arg(i), i * 1.25, 10.0,
                    2.0, 1.0, "F01"});
    tx.commit();
    return path;
}

const QString& path() {
    static QString p = makeDatabase();
    return p;
}

double walkRecordset() {
    auto d = db::Database::open(path());
    auto rs = db::Recordset::open(d, kSql);
    double total = 0;
    qsizetype chars = 0;
    while (!rs->eof()) {
        total += rs->number("ta1_eur") + rs->number("stk1_art") + rs->number("stk2_art") - rs->number("stk3_art");
        chars += rs->text("ref_art").size() + rs->text("lib_art").size();
        rs->moveNext();
    }
    return total + double(chars);
}

double walkCursor() {
    auto d = db::Database::open(path());
    db::Cursor cur(d, kSql);
    const int pv = cur.fieldIndex("ta1_eur"), s1 = cur.fieldIndex("stk1_art"), s2 = cur.fieldIndex("stk2_art"),
              s3 = cur.fieldIndex("stk3_art"), ref = cur.fieldIndex("ref_art"), lib = cur.fieldIndex("lib_art");
    double total = 0;
    qsizetype chars = 0;
    while (cur.next()) {
        total += cur.number(pv) + cur.number(s1) + cur.number(s2) - cur.number(s3);
        chars += cur.text(ref).size() + cur.text(lib).size();
    }
    return total + double(chars);
}

// Texts decoded as the layer decodes them (plain ASCII without UTF-8 decoding).
QString text(sqlite3_stmt* st, int c) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const int n = sqlite3_column_bytes(st, c);
    for (int k = 0; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80) return QString::fromUtf8(p, n);
    return QString::fromLatin1(p, n);
}

double walkDirect() {
    sqlite3* h = benchsupport::plainOpen(path());   // the layer's connection settings
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kSql, -1, &st, nullptr);
    int pv = -1, s1 = -1, s2 = -1, s3 = -1, ref = -1, lib = -1;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const QByteArray n = sqlite3_column_name(st, c);
        if (n == "ta1_eur") pv = c;
        if (n == "stk1_art") s1 = c;
        if (n == "stk2_art") s2 = c;
        if (n == "stk3_art") s3 = c;
        if (n == "ref_art") ref = c;
        if (n == "lib_art") lib = c;
    }
    double total = 0;
    qsizetype chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        total += sqlite3_column_double(st, pv) + sqlite3_column_double(st, s1) + sqlite3_column_double(st, s2) -
                 sqlite3_column_double(st, s3);
        chars += text(st, ref).size() + text(st, lib).size();
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return total + double(chars);
}

void BM_WalkRecordset(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(walkRecordset());
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_WalkCursor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(walkCursor());
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_WalkDirect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(walkDirect());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WalkRecordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkDirect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    path();   // set-up before any timed part
    {
        // the three walks read the same rows and values, or nothing is worth timing
        const double recordset = walkRecordset(), cursor = walkCursor(), direct = walkDirect();
        if (recordset != direct || cursor != direct)
            benchsupport::stopBenchmark(QString("the walks differ: recordset %1, cursor %2, plain %3")
                                            .arg(recordset, 0, 'f', 4)
                                            .arg(cursor, 0, 'f', 4)
                                            .arg(direct, 0, 'f', 4));
        std::printf("the three walks agree: %.4f\n", direct);
    }
    benchmark::RunSpecifiedBenchmarks();
    using namespace benchsupport;
    const int columns = int(db::Database::open(path())->fields("strarticle").size());
    // What a side's last walk gave (its sum and characters): each direct
    // walk's is compared with the layer's walk before it.
    static double lastWalk = 0;
    const auto lastWalkText = [] { return QString::number(lastWalk, 'g', 17); };
    const auto timed = [](double (*walk)()) { return [walk] { return wallMs([walk] { return lastWalk = walk(); }); }; };
    const Turns cursor = inTurnsCompared(5, "walk, cursor", timed(walkCursor), timed(walkDirect), lastWalkText);
    printTurns(QString("walk of %1 rows of %2 columns, cursor").arg(kRows).arg(columns), cursor, 2);
    const Turns rs = inTurnsCompared(5, "walk, recordset", timed(walkRecordset), timed(walkDirect), lastWalkText);
    printTurns(QString("walk of %1 rows of %2 columns, recordset").arg(kRows).arg(columns), rs, 2);
    // memory of one walk each: the cursor holds one row, the recordset every row
    const auto peakOf = [](double (*walk)()) {
        resetPeak();
        const double before = residentMb();
        walk();
        return peakMb() - before;
    };
    const double cursorMb = peakOf(walkCursor);
    const double recordsetMb = peakOf(walkRecordset);
    std::printf("peak memory of one walk: cursor %+.1f MB, recordset %+.1f MB (walks over many rows use the cursor)\n",
                cursorMb, recordsetMb);
    printMemory();
    benchmark::Shutdown();
    return 0;
}
