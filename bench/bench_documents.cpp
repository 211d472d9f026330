// Opening the document manager on 1,000,000 invoices and scrolling its list,
// beside the same selection read with plain SQLite in the same run.
#include "bench_support.h"
#include "documents/XA_facges.h"
#include "documents/forms.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int kInvoices = benchsupport::sized(1000000);

// The invoices are made once, in $ZENDARO_BENCH_DIR/documents (default: a
// folder of the temporary folder), and kept for the next runs.
QString folderPath() { return benchsupport::keptFolder("documents"); }

struct Data : benchsupport::DataFolder {
    Data() : DataFolder(folderPath(), [](const QString& folder) {
        auto vente = db::Database::open(folder + "vente.mdb");
        db::Transaction tx(*vente);
        for (int i = 1; i <= kInvoices; ++i)
            vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cp, fac_vil, fac_ht, fac_ttc, "
                           "fac_fdat, fac_datf, fac_cpt) values (?, 'ENT', ?, ?, '75000', 'PARIS', ?, ?, '01/05/2026', "
                           "'20260501', 'N')",
                           {QString("%1").arg(i, 6, 10, QChar('0')), QString("%1").arg(i % 5000, 6, 10, QChar('0')),
                            QString("CLIENT %1").arg(i % 5000), double(i % 1000), double(i % 1000) * 1.2});
        tx.commit();
    }) {
        makeCurrent("XA");
        gl_typ_doc = "FAC";
    }
};

Data& invoices() {
    static Data d;
    return d;
}

// The first screen: the manager opened on invoices with its first rows shown.
void BM_OpenManager(benchmark::State& state) {
    invoices();
    for (auto _ : state) {
        auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        benchmark::DoNotOptimize(f->DBGrid3->rowCount());
        state.PauseTiming();
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The same first rows with plain SQLite, the file opened as the manager opens
// it (a new connection each time).
void BM_PlainFirstRows(benchmark::State& state) {
    invoices();
    for (auto _ : state) {
        sqlite3* db = benchsupport::plainOpen(invoices().folder + "vente.mdb");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select * from strfacent order by fac_no DESC limit 200", -1, &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++n;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        benchmark::DoNotOptimize(n);
    }
}

// Just after the first screen, the rows are counted and given to the grid
// (its scroll bar then spans the whole list): the pause the user may feel.
void BM_CountForGrid(benchmark::State& state) {
    invoices();
    for (auto _ : state) {
        state.PauseTiming();
        auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        state.ResumeTiming();
        f->listModel()->completeCount();
        benchmark::DoNotOptimize(f->DBGrid3->rowCount());
        state.PauseTiming();
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// Scrolling: the first 3,000 rows of the list, page after page, read through
// the grid (as the screens read its cells) or through the model's index and
// data() as the view paints them, a QVariant per cell.
const int kScrolledRows = benchsupport::sized(3000);

qsizetype scrollGrid(XA_facges& f) {
    qsizetype n = 0;
    const int columns = f.DBGrid3->columnCount();
    for (int r = 0; r < kScrolledRows; ++r)
        for (int c = 0; c < columns; ++c) n += f.DBGrid3->cell(r, c).size();
    return n;
}

qsizetype scrollView(XA_facges& f) {
    qsizetype n = 0;
    ui::QueryModel* m = f.listModel();
    const int columns = m->columnCount();
    for (int r = 0; r < kScrolledRows; ++r)
        for (int c = 0; c < columns; ++c) n += m->data(m->index(r, c)).toString().size();
    return n;
}

// The list read again and counted, as after a search: outside the time.
void readAgain(XA_facges& f) {
    f.listModel()->refresh();
    f.listModel()->completeCount();
}

XA_facges& openManager() {
    auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
    f->listModel()->completeCount();   // the grid counts its rows just after showing them
    return *f;
}

void BM_ScrollManager(benchmark::State& state, qsizetype (*scroll)(XA_facges&)) {
    invoices();
    XA_facges& f = openManager();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scroll(f));
        state.PauseTiming();
        readAgain(f);
        state.ResumeTiming();
    }
    ui::forms::unloadAll();
}

// The same rows and columns with plain SQLite, in one statement on a
// connection kept open, as the list keeps its own: each column read as text
// (numbers turned into text by the engine), in place of the texts the grid
// shows (amounts with two decimals).
qsizetype plainScroll(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select FAC_NO, FAC_CDE, FAC_NOM, FAC_CP, FAC_VIL, FAC_TTC, FAC_HT, FAC_BL, FAC_CDAT, FAC_FDAT, "
                       "FAC_EDAT, fac_cpt, fac_ncl, fac_datf from strfacent order by fac_no DESC limit ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kScrolledRows);
    qsizetype n = 0;
    benchsupport::stepAll(st, &n);
    return n;
}

void BM_PlainScroll(benchmark::State& state) {
    invoices();
    sqlite3* db = benchsupport::plainOpen(invoices().folder + "vente.mdb");
    for (auto _ : state) benchmark::DoNotOptimize(plainScroll(db));
    sqlite3_close(db);
}

// The aims, measured by turns (a list read, then the plain query) so that a
// machine whose speed drifts weighs on both alike; the best of each is kept.
void printRatios() {
    XA_facges& f = openManager();
    sqlite3* db = benchsupport::plainOpen(invoices().folder + "vente.mdb");
    double grid = 1e9, view = 1e9, plain = 1e9;
    for (int i = 0; i < 15; ++i) {
        readAgain(f);
        grid = std::min(grid, benchsupport::secondsOf([&] { return scrollGrid(f); }));
        readAgain(f);
        view = std::min(view, benchsupport::secondsOf([&] { return scrollView(f); }));
        plain = std::min(plain, benchsupport::secondsOf([&] { return plainScroll(db); }));
    }
    // The rows both sides went through: the invoice numbers the grid showed
    // beside those of the plain query (a difference stops the benchmark).
    {
        readAgain(f);
        QStringList shown, plainRows;
        for (int r = 0; r < kScrolledRows; ++r) shown << f.DBGrid3->cell(r, 0);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select FAC_NO from strfacent order by fac_no DESC limit ?", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kScrolledRows);
        benchsupport::stepAll(st, nullptr, &plainRows);
        benchsupport::requireSame("the invoices scrolled through", benchsupport::shownRows(shown),
                                  benchsupport::shownRows(plainRows));
    }
    sqlite3_close(db);
    ui::forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double first = benchsupport::bestSecondsOf([] {
        auto* m = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        const int rows = m->DBGrid3->rowCount();
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return rows;
    }, 5);
    std::printf("\nfirst screen (manager opened on %d invoices): %.1f ms (aim: under 200 ms, unloading included) [best of 5]\n", kInvoices,
                first * 1000);
    std::printf("%d rows scrolled through the grid:  %.2f ms, plain %.2f ms, ratio %.2fx (aim: under 2x) [best of 15, in turns]\n", kScrolledRows,
                grid * 1000, plain * 1000, grid / plain);
    std::printf("%d rows scrolled through the model: %.2f ms, plain %.2f ms, ratio %.2fx (aim: under 2x) [best of 15, in turns]\n", kScrolledRows,
                view * 1000, plain * 1000, view / plain);
}

BENCHMARK(BM_OpenManager)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainFirstRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CountForGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScrollManager, grid, &scrollGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScrollManager, model, &scrollView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainScroll)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    documents::registerForms();
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    benchmark::Initialize(&argc, argv);
    const auto t0 = std::chrono::steady_clock::now();
    invoices();
    std::printf("%d invoices ready in %.1f s\n", kInvoices,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
