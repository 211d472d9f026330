// Sales statistics on 1,000,000 invoice lines: the work lines copied into the
// workstation's work table and the screen pages drawn up to the grand total
// (kinds 1 and 2), beside a hand-written GROUP BY on the same lines by SQLite
// alone; the first page once validated; the beverage copy beside one plain
// INSERT ... SELECT into the same work table. Aims: kinds 1 and 2 within 2
// times of the GROUP BY, first page under 200 ms, the copy within 2 times.
// The printed statistic of kinds 2 and 5 over the same lines, to the recording
// surface and to a PDF file, beside the GROUP BY of each kind (aim: the walk
// within 2 times of it), with the pages printed per second.
// The order statistics: the same 1,000,000 lines as 100,000 orders of
// commande.mdb (one in ten no longer open, customers flagged "O" but one in
// ten): the copy and kind 1 to the grand total beside one INSERT ... SELECT
// with the header join and a GROUP BY (aim: 2 times); the first page (aim:
// under 200 ms).
// The data folder is made once and kept in $ZENDARO_BENCH_DIR/statistics.
#include "bench_support.h"
#include "data/catalogue.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "shell/globals.h"
#include "statistics/names.h"
#include "statistics/print_run.h"
#include "statistics/view.h"
#include "statistics/worktable.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kInvoices = 100000;
const int kLinesPerInvoice = 10;

QString folder() {
    QString d = qEnvironmentVariable("ZENDARO_BENCH_DIR");
    if (d.isEmpty()) d = QDir::tempPath() + "/zendaro_bench";
    return d + "/statistics/";
}

QString six(int n) { return QString::number(n).rightJustified(6, '0'); }

void makeData() {
    if (QFileInfo::exists(folder() + "made")) return;
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    data::createOrUpdateDataFolder(folder());
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder() + "vente.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* l = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_cok, fac_lib, fac_qtel, "
                       "fac_ht, fac_remf, fac_fam, fac_sfam, fac_cfm, fac_rep) values (?, ?, ?, ?, ?, '000', 'ARTICLE', ?, ?, ?, ?, ?, 'C1', 'R1')",
                       -1, &l, nullptr);
    const auto text = [](sqlite3_stmt* st, int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    };
    for (int i = 1; i <= kInvoices; ++i) {
        const QString no = six(i), cde = six(i % 5000 + 1);
        const QString date = QDate(2024, 1, 1).addDays(i * 730 / kInvoices).toString("yyyyMMdd");
        for (int k = 1; k <= kLinesPerInvoice; ++k) {
            text(l, 1, no);
            text(l, 2, QString::number(k).rightJustified(3, '0'));
            text(l, 3, cde);
            text(l, 4, date);
            text(l, 5, "ART" + QString::number((i * 7 + k) % 20000).rightJustified(5, '0'));
            sqlite3_bind_double(l, 6, k);
            sqlite3_bind_double(l, 7, k * 10.25);
            sqlite3_bind_double(l, 8, i % 3 ? 0 : 5);
            text(l, 9, "F" + QString::number(k % 7));
            text(l, 10, "S" + QString::number(k % 5));
            sqlite3_step(l);
            sqlite3_reset(l);
        }
    }
    sqlite3_finalize(l);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile f(folder() + "made");
    f.open(QIODevice::WriteOnly);
}

// The orders: the invoice lines copied into commande.mdb, a header per
// number, and the customers with their flag.
void makeOrders() {
    if (QFileInfo::exists(folder() + "orders made")) return;
    sqlite3* db = benchsupport::plainOpen(folder() + "commande.mdb");
    const QByteArray attach = ("attach database '" + folder() + "vente.mdb' as v").toUtf8();
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from strfaclig; delete from strfacent", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "insert into strfaclig select * from v.strfaclig", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "insert into strfacent (fac_no, fac_lg, fac_cde, fac_cpt) select fac_no, 'ENT', min(fac_cde), "
                 "case when cast(fac_no as integer) % 10 = 0 then 'T' else 'N' end from v.strfaclig group by fac_no",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    sqlite3* z = benchsupport::plainOpen(folder() + "zendaro.mdb");
    sqlite3_exec(z,
                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                 "insert or replace into strclient (clt_cod, clt_nom, clt_csg) select printf('%06d', i), "
                 "'CLIENT ' || printf('%06d', i), case when i % 10 = 0 then 'N' else 'O' end from n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(z);
    QFile f(folder() + "orders made");
    f.open(QIODevice::WriteOnly);
}

statistics::Statistic statistic(const QString& kind) {
    statistics::Statistic s;
    s.kind = kind;
    s.startText = "01/01/2024";
    s.endText = "31/12/2025";
    s.from = "20240101";
    s.to = "20251231";
    return s;
}

statistics::Folders folders() { return statistics::Folders{folder(), folder()}; }

// Validation to the grand total: the copy, then every page. Ranges: the kind;
// 0 the sales statistics, 1 the order statistics.
void BM_Statistic(benchmark::State& state) {
    const QString kind = QString::number(state.range(0));
    const statistics::StatProfile p = state.range(1) ? statistics::ordersProfile() : statistics::salesProfile("XA");
    auto names = statistics::NameLookups(db::Database::open(folder() + "zendaro.mdb"));
    int pages = 0, count = 0;
    for (auto _ : state) {
        const statistics::Statistic s = statistic(kind);
        count = statistics::prepareWorkLines(s, p, folders());
        statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen);
        statistics::StatisticView view(s, lines, names, false);
        view.restart();
        pages = 0;
        for (;;) {
            print::RecordingSurface page;
            if (!view.nextPage(page)) break;
            ++pages;
        }
        benchmark::DoNotOptimize(view.totals().totgene);
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = count;
}

// Every row of a query on the sales file, by SQLite alone.
void readAll(const QByteArray& sql) {
    sqlite3* db = benchsupport::plainOpen(folder() + "vente.mdb");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The same sums by SQLite alone: one GROUP BY over the sales lines.
void BM_PlainGroupBy(benchmark::State& state) {
    const QByteArray sql = state.range(0) == 1
        ? "select fac_cde, total(fac_ht - fac_ht * fac_remf / 100) from strfaclig where fac_dat between '20240101' and "
          "'20251231' and substr(ifnull(fac_art, ''), 1, 2) <> 'TX' and ifnull(fac_cok, '') <> 'TXT' group by fac_cde order by fac_cde"
        : "select fac_art, fac_cok, min(fac_lib), total(fac_ht - fac_ht * fac_remf / 100) from strfaclig where fac_dat between "
          "'20240101' and '20251231' and substr(ifnull(fac_art, ''), 1, 2) <> 'TX' and ifnull(fac_cok, '') <> 'TXT' "
          "group by fac_art, fac_cok order by fac_art, fac_cok";
    for (auto _ : state) readAll(sql);
}

// The first page once the lines are in the work table.
// Range: 0 the sales statistics, 1 the order statistics.
void BM_FirstPage(benchmark::State& state) {
    const statistics::StatProfile p = state.range(0) ? statistics::ordersProfile() : statistics::salesProfile("XA");
    const statistics::Statistic s = statistic("1");
    statistics::prepareWorkLines(s, p, folders());
    auto names = statistics::NameLookups(db::Database::open(folder() + "zendaro.mdb"));
    for (auto _ : state) {
        statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen);
        statistics::StatisticView view(s, lines, names, false);
        view.restart();
        print::RecordingSurface page;
        view.nextPage(page);
    }
}

// The parts of a statistic: the copy alone, the pages alone.
void BM_CopyOnly(benchmark::State& state) {
    const statistics::StatProfile p = statistics::salesProfile("XA");
    for (auto _ : state) statistics::prepareWorkLines(statistic("1"), p, folders());
}

void BM_PagesOnly(benchmark::State& state) {
    const statistics::StatProfile p = statistics::salesProfile("XA");
    const statistics::Statistic s = statistic("1");
    statistics::prepareWorkLines(s, p, folders());
    auto names = statistics::NameLookups(db::Database::open(folder() + "zendaro.mdb"));
    for (auto _ : state) {
        statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen);
        statistics::StatisticView view(s, lines, names, false);
        view.restart();
        for (;;) {
            print::RecordingSurface page;
            if (!view.nextPage(page)) break;
        }
    }
}

// One copy into the work table by SQLite alone, in one transaction, then the
// rows of `query` on it; the copied rows are removed again.
void plainCopy(const QByteArray& attach, const char* insert, const char* query = nullptr) {
    sqlite3* db = benchsupport::plainOpen(os::nativePath(statistics::kWorkFile));
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from strstat1 where stat_run = 'plain'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, insert, nullptr, nullptr, nullptr);
    if (query) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, query, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "delete from strstat1 where stat_run = 'plain'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The beverage copy (current file and history), beside one INSERT ... SELECT.
void BM_BeverageCopy(benchmark::State& state) {
    const statistics::StatProfile p = statistics::salesProfile("GV");
    for (auto _ : state) statistics::prepareWorkLines(statistic("1"), p, folders());
}

void BM_PlainInsertSelect(benchmark::State& state) {
    statistics::openWorkTable(folders());
    const QByteArray attach = ("attach database '" + folder() + "vente.mdb' as s").toUtf8();
    for (auto _ : state)
        plainCopy(attach,
                  "insert into strstat1 (stat_run, fac_no, fac_lg, fac_art, fac_cok, fac_fam, fac_sfam, fac_lib, fac_qtel, "
                  "fac_ht, fac_remf, fac_cde, fac_dat, fac_cfm, fac_rep) select 'plain', fac_no, fac_lg, trim(fac_art), fac_cok, "
                  "fac_fam, fac_sfam, fac_lib, fac_qtel, fac_ht, fac_remf, fac_cde, fac_dat, fac_cfm, fac_rep from s.strfaclig "
                  "where fac_dat between '20240101' and '20251231' order by fac_cde");
}

// The print of a kind once its lines are in the work table: on the recording
// surface (range 1: 0) or into a PDF file (1).
void BM_Print(benchmark::State& state) {
    const QString kind = QString::number(state.range(0));
    const statistics::StatProfile p = statistics::salesProfile("XA");
    const statistics::Statistic s = statistic(kind);
    statistics::prepareWorkLines(s, p, folders());
    auto names = statistics::NameLookups(db::Database::open(folder() + "zendaro.mdb"));
    int pages = 0;
    for (auto _ : state) {
        statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen, 5000, statistics::printFields());
        statistics::StatisticPrint run(s, p, lines, names, {}, statistics::salesLayout(s.kindNumber()));
        std::unique_ptr<print::PrintSurface> out;
        if (state.range(1) == 0) {
            out = std::make_unique<print::RecordingSurface>();
        } else {
            auto pdf = std::make_unique<print::PrinterSurface>();
            pdf->printer().setOutputFormat(QPrinter::PdfFormat);
            pdf->printer().setOutputFileName(folder() + "statistic.pdf");
            out = std::move(pdf);
        }
        run.run(*out);
        pages = run.pages();
        benchmark::DoNotOptimize(run.totals().totgene);
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The sums of a printed kind by SQLite alone (2: per article; 5: per customer and article).
void BM_PlainPrintGroupBy(benchmark::State& state) {
    const QByteArray groups = state.range(0) == 2 ? "fac_art, fac_cok" : "fac_cde, fac_art, fac_cok";
    const QByteArray sql = "select " + groups + ", min(fac_lib), total(fac_qtel), total(fac_ht - fac_ht * fac_remf / 100), "
                           "total(case when fac_pa <> 0 then fac_qtel * fac_pa end) from strfaclig where fac_dat between "
                           "'20240101' and '20251231' and substr(ifnull(fac_art, ''), 1, 2) <> 'TX' and ifnull(fac_cok, '') "
                           "<> 'TXT' group by " + groups + " order by " + groups;
    for (auto _ : state) readAll(sql);
}

// The same by SQLite alone: one INSERT ... SELECT with the header and customer
// joins, then one GROUP BY on the work table.
void BM_PlainOrders(benchmark::State& state) {
    statistics::openWorkTable(folders());
    const QByteArray attach = ("attach database '" + folder() + "commande.mdb' as s; attach database '" + folder() +
                               "zendaro.mdb' as z")
                                  .toUtf8();
    for (auto _ : state)
        plainCopy(attach,
                  "insert into strstat1 (stat_run, fac_no, fac_lg, fac_art, fac_cok, fac_fam, fac_sfam, fac_lib, fac_qtel, "
                  "fac_ht, fac_remf, fac_cde, fac_dat, fac_cfm, fac_rep, fac_cgra) select 'plain', l.fac_no, l.fac_lg, "
                  "trim(l.fac_art), l.fac_cok, l.fac_fam, l.fac_sfam, l.fac_lib, l.fac_qtel, l.fac_ht, l.fac_remf, l.fac_cde, "
                  "l.fac_dat, l.fac_cfm, l.fac_rep, coalesce(c.clt_csg, 'N') from s.strfaclig l join s.strfacent h on "
                  "h.fac_no = l.fac_no and h.fac_cpt = 'N' left join z.strclient c on c.clt_cod = l.fac_cde where "
                  "l.fac_dat between '20240101' and '20251231'",
                  "select fac_cde, total(fac_ht - fac_ht * fac_remf / 100) from strstat1 where stat_run = 'plain' "
                  "and fac_cgra = 'O' group by fac_cde order by fac_cde");
}

BENCHMARK(BM_Statistic)->Args({1, 0})->Args({2, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainGroupBy)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PagesOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BeverageCopy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Print)->Args({2, 0})->Args({5, 0})->Args({2, 1})->Args({5, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainPrintGroupBy)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainOrders)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto t0 = std::chrono::steady_clock::now();
    makeData();
    makeOrders();
    gl_chemin = folder();
    os::setLocalRoot(folder() + "local");
    std::printf("%d invoice lines ready in %.1f s\n", kInvoices * kLinesPerInvoice,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
