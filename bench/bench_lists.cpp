// Lists and walks over 1,000,000 customers and 1,000,000 articles (the real
// tables of a data folder, every column), each beside plain SQLite doing the
// same work in the same run, on connections opened with the same settings:
//   - opening the customer and article lists: the screen's query through the
//     list model, first rows shown (the first page), beside the plain query
//     for the first page;
//   - a name search (customers from a name on), the same way;
//   - a full walk through the forward-only cursor beside a plain walk;
//   - the customer and article screens themselves (XA_cltges, XA_artges):
//     from the menu's show to the first rows of their list in the grid.
// The data folder is made once (outside every timed part) and kept in
// $ZENDARO_BENCH_DIR (default: a folder under the system's temporary folder)
// for the next runs. Prints the ratios and the memory of the process.
#include "data/catalogue.h"
#include "masters/articles/articlerules.h"
#include "masters/customers/customer_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "program/program.h"
#include "shell/globals.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const int kRows = 1000000;
const int kShown = 40;   // rows a list shows at once

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
long currentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

QString folder() {
    QString d = qEnvironmentVariable("ZENDARO_BENCH_DIR");
    if (d.isEmpty()) d = QDir::tempPath() + "/zendaro_bench_lists";
    return d + "/";
}
QString zendaro() { return folder() + "zendaro.mdb"; }

// Rows made with one prepared statement in one transaction.
void makeData() {
    if (QFileInfo::exists(folder() + "made")) return;
    const auto t0 = std::chrono::steady_clock::now();
    QDir(folder()).removeRecursively();
    data::createOrUpdateDataFolder(folder());
    auto d = db::Database::open(zendaro());
    sqlite3* h = d->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* c = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO strclient (clt_cod, clt_nom, clt_vil, clt_cp, clt_tel, clt_ad1, clt_resp, clt_cdf, "
                          "clt_rep, clt_tar) VALUES (?, ?, ?, ?, ?, ?, ?, '001', '01', '1')", -1, &c, nullptr);
    static const char* names[] = {"DUPONT", "MARTIN", "BERNARD", "DUBOIS", "THOMAS", "ROBERT", "RICHARD", "PETIT",
                                  "DURAND", "LEROY", "MOREAU", "SIMON", "LAURENT", "LEFEBVRE", "MICHEL", "GARCIA"};
    for (int i = 0; i < kRows; ++i) {
        const QByteArray code = QByteArray::number(i).rightJustified(6, '0');
        const QByteArray name = QByteArray(names[(i * 7) % 16]) + ' ' + QByteArray::number((i * 7919) % 100000);
        const QByteArray town = "VILLE " + QByteArray::number(i % 3000);
        const QByteArray cp = QByteArray::number(10000 + i % 80000);
        const QByteArray tel = "02" + QByteArray::number(40000000 + i);
        const QByteArray ad = QByteArray::number(i % 200) + " RUE DE LA GARE";
        const QByteArray resp = "M. " + name;
        const QByteArray* v[] = {&code, &name, &town, &cp, &tel, &ad, &resp};
        for (int k = 0; k < 7; ++k) sqlite3_bind_text(c, k + 1, v[k]->constData(), int(v[k]->size()), SQLITE_TRANSIENT);
        sqlite3_step(c);
        sqlite3_reset(c);
    }
    sqlite3_finalize(c);
    sqlite3_stmt* a = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO strarticle (ref_art, col_art, lib_art, fam_art, sfam_art, stk1_art, stk2_art, "
                          "stk3_art, pri_eur, dpr_eur, ta1_eur, ta9_eur, ta17_art, stk_art) "
                          "VALUES (?, '000', ?, ?, '020', ?, 2, 7, ?, ?, ?, ?, 0, 'O')", -1, &a, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const QByteArray ref = "REF" + QByteArray::number(i).rightJustified(7, '0');
        const QByteArray lib = "ARTICLE " + QByteArray(names[(i * 5) % 16]) + ' ' + QByteArray::number((i * 104729) % 1000000);
        const QByteArray fam = QByteArray::number(i % 50).rightJustified(3, '0');
        sqlite3_bind_text(a, 1, ref.constData(), int(ref.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(a, 2, lib.constData(), int(lib.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(a, 3, fam.constData(), int(fam.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(a, 4, double(i % 30));
        sqlite3_bind_double(a, 5, 1.0 + (i % 100) / 8.0);
        sqlite3_bind_double(a, 6, 1.5 + (i % 90) / 7.0);
        sqlite3_bind_double(a, 7, 3.0 + (i % 70) / 3.0);
        sqlite3_bind_double(a, 8, 4.0 + (i % 60) / 3.0);
        sqlite3_step(a);
        sqlite3_reset(a);
    }
    sqlite3_finalize(a);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    d.reset();
    QFile m(folder() + "made");
    m.open(QIODevice::WriteOnly);
    std::printf("%d customers and %d articles made in %s in %.1f s\n", kRows, kRows, qPrintable(folder()),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
}

// A connection opened as the layer opens its own (no mutex, same busy timeout).
sqlite3* plainOpen() {
    sqlite3* h = nullptr;
    sqlite3_open_v2(zendaro().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(h, db::Engine::busyTimeoutMs());
    sqlite3_extended_result_codes(h, 1);
    return h;
}

QString textOf(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// ----------------------------------------------------------------- lists

struct ListCase {
    QString sql;            // the screen's statement
    QVariantList params;
    QStringList fields;     // the grid's columns
    QString plainSql;       // the plain query for the first page
};

ListCase customerList(const QString& typedName = QString()) {
    using namespace masters::customers;
    SelectionInput in;
    in.edition = "XA";
    in.combo10 = in.combo11 = in.combo12 = in.combo13 = "999999 # Tous les clients";
    in.combo14 = "Tous les jours";
    in.combo30 = in.combo40 = in.combo50 = in.combo60 = "999 # Tous";
    in.selnomd = typedName;
    const SelectionResult r = buildCustomerSelection(in);
    ListCase c{r.full.sql, r.full.params, listColumnFields(), {}};
    c.plainSql = typedName.isEmpty() ? "select * from strclient order by clt_nom limit 200"
                                     : "select * from strclient where clt_nom >= ? order by clt_nom limit 200";
    return c;
}

ListCase articleList() {
    using namespace masters::articles;
    const SqlText q = buildSelection({"", "", "", "999 - Toutes les familles ", "999 - Toutes les sous_famille ",
                                      "1 - Références Stockage/Facturation"}) + sortClause("XA");
    QStringList fields;
    for (int c = 0; c < 12; ++c) fields << headingField(c);
    return {q.sql, q.params, fields, "select * from strarticle order by ref_art, col_art limit 200"};
}

// The layer: the file opened, the list model over the screen's query, the
// rows in view read as the grid reads them.
double layerList(const ListCase& c) {
    auto d = db::Database::open(zendaro());
    ui::QueryModel m;
    m.setQuery(d, c.sql, c.params, c.fields);
    qsizetype chars = 0;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    return double(chars);
}

// Plain SQLite: the file opened, the first page read and decoded.
double plainList(const ListCase& c) {
    sqlite3* h = plainOpen();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, c.plainSql.toUtf8().constData(), -1, &st, nullptr);
    QByteArray typed = c.params.isEmpty() ? QByteArray() : c.params.last().toString().toUtf8();
    if (!c.params.isEmpty()) sqlite3_bind_text(st, 1, typed.constData(), int(typed.size()), SQLITE_TRANSIENT);
    std::vector<int> cols;
    for (const QString& f : c.fields)
        for (int k = 0; k < sqlite3_column_count(st); ++k)
            if (f.compare(QString::fromUtf8(sqlite3_column_name(st, k)), Qt::CaseInsensitive) == 0) cols.push_back(k);
    qsizetype chars = 0;
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (row++ < kShown)
            for (int k : cols) chars += textOf(st, k).size();
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return double(chars);
}

// ----------------------------------------------------------------- walks

const char* kWalkSql = "select * from strarticle order by ref_art, col_art";
const char* kWalkFields[] = {"ref_art", "lib_art", "stk1_art", "stk2_art", "stk3_art", "pri_eur", "stk_art", "ta17_art", "ta9_eur"};

double layerWalk() {
    auto d = db::Database::open(zendaro());
    db::Cursor cur(d, kWalkSql);
    int f[9];
    for (int i = 0; i < 9; ++i) f[i] = cur.fieldIndex(kWalkFields[i]);
    double total = 0;
    qsizetype chars = 0;
    while (cur.next()) {
        chars += cur.text(f[0]).size() + cur.text(f[1]).size() + cur.text(f[6]).size();
        total += (cur.number(f[2]) + cur.number(f[3]) - cur.number(f[4])) * cur.number(f[5]) + cur.number(f[7]) +
                 cur.number(f[8]);
    }
    return total + double(chars);
}

double plainWalk() {
    sqlite3* h = plainOpen();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kWalkSql, -1, &st, nullptr);
    int f[9];
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < sqlite3_column_count(st); ++k)
            if (QString::fromUtf8(sqlite3_column_name(st, k)).compare(kWalkFields[i], Qt::CaseInsensitive) == 0) f[i] = k;
    double total = 0;
    qsizetype chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        chars += textOf(st, f[0]).size() + textOf(st, f[1]).size() + textOf(st, f[6]).size();
        total += (sqlite3_column_double(st, f[2]) + sqlite3_column_double(st, f[3]) - sqlite3_column_double(st, f[4])) *
                     sqlite3_column_double(st, f[5]) +
                 sqlite3_column_double(st, f[7]) + sqlite3_column_double(st, f[8]);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return total + double(chars);
}

// ----------------------------------------------------------------- runs

template <class F>
double seconds(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class F>
double best(F f, int runs) {
    double b = 1e9;
    for (int i = 0; i < runs; ++i) b = std::min(b, seconds(f));
    return b;
}

void BM_CustomerListOpen(benchmark::State& s) {
    const ListCase c = customerList();
    for (auto _ : s) benchmark::DoNotOptimize(layerList(c));
}
void BM_CustomerListOpenPlain(benchmark::State& s) {
    const ListCase c = customerList();
    for (auto _ : s) benchmark::DoNotOptimize(plainList(c));
}
void BM_ArticleListOpen(benchmark::State& s) {
    const ListCase c = articleList();
    for (auto _ : s) benchmark::DoNotOptimize(layerList(c));
}
void BM_ArticleListOpenPlain(benchmark::State& s) {
    const ListCase c = articleList();
    for (auto _ : s) benchmark::DoNotOptimize(plainList(c));
}
void BM_NameSearch(benchmark::State& s) {
    const ListCase c = customerList("MARTIN 5");
    for (auto _ : s) benchmark::DoNotOptimize(layerList(c));
}
void BM_NameSearchPlain(benchmark::State& s) {
    const ListCase c = customerList("MARTIN 5");
    for (auto _ : s) benchmark::DoNotOptimize(plainList(c));
}
void BM_CursorWalk(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(layerWalk());
    s.SetItemsProcessed(s.iterations() * kRows);
}
void BM_CursorWalkPlain(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(plainWalk());
    s.SetItemsProcessed(s.iterations() * kRows);
}
BENCHMARK(BM_CustomerListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerListOpenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArticleListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArticleListOpenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearchPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorWalk)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CursorWalkPlain)->Unit(benchmark::kMillisecond)->Iterations(2);

// ----------------------------------------------------------------- screens

// Opens a screen as the main menu does and reads the first rows its list
// grid shows; the screen is unloaded afterwards (outside the timed part).
double openScreen(const char* name, qsizetype* chars) {
    const auto t0 = std::chrono::steady_clock::now();
    ui::Form* f = ui::forms::show(QString::fromLatin1(name));
    QCoreApplication::processEvents();
    auto* grid = f ? f->findChild<ui::DataGrid*>(QStringLiteral("DBGrid1")) : nullptr;
    qsizetype n = 0;
    if (grid)
        for (int r = 0; r < kShown && r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) n += grid->cell(r, c).size();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    *chars = n;
    if (f) ui::forms::unload(f);
    QCoreApplication::processEvents();
    return s;
}

void screens() {
    os::setAppDir(folder());
    gl_chemin = folder();
    gl_spe_cod = "XA";
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    program::registerAllForms();
    for (const char* name : {"XA_cltges", "XA_artges"}) {
        double b = 1e9;
        qsizetype chars = 0;
        for (int i = 0; i < 3; ++i) b = std::min(b, openScreen(name, &chars));
        std::printf("%-34s %9.2f ms to the first rows (%lld characters shown; aim: under 200 ms)\n",
                    (QString(name) + " screen opened").toUtf8().constData(), b * 1000, (long long)chars);
    }
}

void ratio(const char* what, double layer, double plain, double aim) {
    std::printf("%-34s layer %9.2f ms  plain %9.2f ms  ratio %5.2fx (aim: under %.0fx)\n", what, layer * 1000,
                plain * 1000, layer / plain, aim);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeData();   // set-up: outside every timed part
    const long before = currentKb();
    benchmark::RunSpecifiedBenchmarks();

    // The count of a list follows its first rows: measured on its own.
    {
        auto d = db::Database::open(zendaro());
        const ListCase c = customerList();
        ui::QueryModel m;
        m.setQuery(d, c.sql, c.params, c.fields);
        std::printf("\ncustomer list: rows counted %.1f ms after the first rows\n",
                    seconds([&] { m.completeCount(); return m.rowCount(); }) * 1000);
        const long rss0 = currentKb();
        const double scroll = seconds([&] {
            qsizetype n = 0;
            for (int r = 0; r < m.rowCount(); r += 997) n += m.data(m.index(r, 1)).toString().size();
            return n;
        });
        std::printf("customer list: %d rows scrolled through (every 997th) in %.1f ms, memory +%.1f MB\n", m.rowCount(),
                    scroll * 1000, (currentKb() - rss0) / 1024.0);
    }
    std::printf("\n");
    const ListCase customers = customerList(), articles = articleList(), search = customerList("MARTIN 5");
    ratio("customer list, first rows", best([&] { return layerList(customers); }, 5), best([&] { return plainList(customers); }, 5), 3);
    ratio("article list, first rows", best([&] { return layerList(articles); }, 5), best([&] { return plainList(articles); }, 5), 3);
    ratio("name search, first rows", best([&] { return layerList(search); }, 5), best([&] { return plainList(search); }, 5), 3);
    ratio("walk of 1,000,000 articles", best(layerWalk, 2), best(plainWalk, 2), 2);
    screens();
    std::printf("memory: %.1f MB before the runs, %.1f MB now, peak %.1f MB (aim: under 200 MB)\n", before / 1024.0,
                currentKb() / 1024.0, peakKb() / 1024.0);
    benchmark::Shutdown();
    return 0;
}
