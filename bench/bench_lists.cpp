// Lists and walks over 1,000,000 customers and 1,000,000 articles (the real
// tables of a data folder, every column, rows as a firm keeps them), each
// beside plain SQLite doing the same work in the same run, on connections
// opened with the same settings:
//   - opening the customer and article lists: the screen's query through the
//     list model, first rows shown (the first page), beside the plain query
//     for the first page;
//   - a name search (customers from a common name on), the same way;
//   - the last rows of the customer list once counted (read the other way),
//     beside the plain query reading the last page in reversed order;
//   - a full walk through the forward-only cursor beside a plain walk;
//   - the customer and article screens themselves (XA_cltges, XA_artges):
//     from the menu's show to the first rows painted in the grid, then until
//     the list's rows are counted; a name (customers) and reference (articles)
//     typed a character at a time into the screen's selection.
// The data folder is made once (outside every timed part, in a child
// process) and kept in $ZENDARO_BENCH_DIR/lists_<rows> (default: a folder under the
// system's temporary folder) for the next runs; $ZENDARO_BENCH_ROWS sets the
// rows of each table. Prints the ratios and the memory of the process.
#include "bench_support.h"
#include "masters/articles/articlerules.h"
#include "masters/customers/customer_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/db/pages.h"
#include "platform/os/os.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "program/program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

// rows of each table: 1,000,000 unless $ZENDARO_BENCH_ROWS says otherwise
const int kRows = benchRows();
const int kShown = 40;   // rows a list shows at once

QString folderPath() { return benchsupport::keptFolder("lists_" + QString::number(kRows)); }

DataFolder& benchFolder() {
    static DataFolder f(folderPath(), [](const QString& folder) {
        auto d = db::Database::open(folder + "zendaro.mdb");
        addCustomers(*d, kRows);
        addArticles(*d, kRows);
    });
    return f;
}
QString zendaro() { return benchFolder().file("zendaro.mdb"); }

// ----------------------------------------------------------------- lists

struct ListCase {
    QString sql;            // the screen's statement
    QVariantList params;
    QStringList fields;     // the grid's columns
    QString plainSql;       // the plain query for the first page
};

// A common name: the surname and first name's initial of the customer in the
// middle of the file, which many customers share (read once, outside the
// timed parts; the number that bear it is printed).
const QString& searchedName() {
    static const QString name = [] {
        sqlite3* h = plainOpen(benchFolder().file("zendaro.mdb"));
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "select clt_nom from strclient where clt_cod = ?", -1, &st, nullptr);
        const QByteArray code = customerCode(kRows / 2).toUtf8();
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        QString n = sqlite3_step(st) == SQLITE_ROW ? columnText(st, 0) : QString();
        sqlite3_finalize(st);
        const QStringList words = n.split(' ', Qt::SkipEmptyParts);
        n = words.size() >= 2 ? words[0] + ' ' + words[1].left(1) : n;
        sqlite3_prepare_v2(h, "select count(*) from strclient where clt_nom >= ? and clt_nom < ?", -1, &st, nullptr);
        const QByteArray from = n.toUtf8(), to = db::prefixEnd(n).toUtf8();
        sqlite3_bind_text(st, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, to.constData(), int(to.size()), SQLITE_TRANSIENT);
        const int bearers = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_finalize(st);
        sqlite3_close(h);
        std::printf("name searched: \"%s\", borne by %d customers\n", n.toUtf8().constData(), bearers);
        return n;
    }();
    return name;
}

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
    m.setCountsHere(true);   // the count follows, outside this measure
    m.setQuery(d, c.sql, c.params, c.fields);
    qsizetype chars = 0;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    return double(chars);
}

// Plain SQLite: the file opened, the first page read and decoded.
double plainList(const ListCase& c) {
    sqlite3* h = plainOpen(zendaro());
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
            for (int k : cols) chars += columnText(st, k).size();
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return double(chars);
}

// The end of the list as Ctrl+End shows it: the list opened and counted
// (outside the time), then its last rows read as the grid reads them.
double layerListEnd(const ListCase& c) {
    static auto d = db::Database::open(zendaro());
    ui::QueryModel m;
    m.setCountsHere(true);
    m.setQuery(d, c.sql, c.params, c.fields);
    m.completeCount();
    const auto t0 = Clock::now();
    qsizetype chars = 0;
    for (int r = std::max(0, m.rowCount() - kShown); r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// Plain SQLite: the last page read the other way (the order reversed), the
// rows in view decoded.
double plainListEnd() {
    static sqlite3* h = plainOpen(zendaro());
    sqlite3_stmt* st = nullptr;
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(h, "select * from strclient order by clt_nom desc, rowid desc limit 200", -1, &st, nullptr);
    qsizetype chars = 0;
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (row++ < kShown)
            for (int k = 0; k < 12; ++k) chars += columnText(st, k).size();
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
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
    sqlite3* h = plainOpen(zendaro());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kWalkSql, -1, &st, nullptr);
    int f[9];
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < sqlite3_column_count(st); ++k)
            if (QString::fromUtf8(sqlite3_column_name(st, k)).compare(kWalkFields[i], Qt::CaseInsensitive) == 0) f[i] = k;
    double total = 0;
    qsizetype chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        chars += columnText(st, f[0]).size() + columnText(st, f[1]).size() + columnText(st, f[6]).size();
        total += (sqlite3_column_double(st, f[2]) + sqlite3_column_double(st, f[3]) - sqlite3_column_double(st, f[4])) *
                     sqlite3_column_double(st, f[5]) +
                 sqlite3_column_double(st, f[7]) + sqlite3_column_double(st, f[8]);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return total + double(chars);
}

// ----------------------------------------------------------------- runs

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
    const ListCase c = customerList(searchedName());
    for (auto _ : s) benchmark::DoNotOptimize(layerList(c));
}
void BM_NameSearchPlain(benchmark::State& s) {
    const ListCase c = customerList(searchedName());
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

// Notes when a list grid is first painted with rows in it.
class FirstRowsPainted : public QObject {
public:
    explicit FirstRowsPainted(ui::DataGrid* grid) : grid_(grid) {
        if (grid_) grid_->viewport()->installEventFilter(this);
    }
    ~FirstRowsPainted() override {
        if (grid_) grid_->viewport()->removeEventFilter(this);
    }
    bool seen() const { return seen_; }
    Clock::time_point at() const { return at_; }
    bool eventFilter(QObject*, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && grid_->rowCount() > 0) {
            seen_ = true;
            at_ = Clock::now();
        }
        return false;
    }
private:
    ui::DataGrid* grid_;
    bool seen_ = false;
    Clock::time_point at_;
};

struct Shown {
    double rowsMs = 0;      // to the first rows painted
    double countedMs = 0;   // to the rows counted (the scroll bar's size)
    double longestMs = 0;   // the longest the window did not answer meanwhile
};

// Lets the screen run (paint, count its rows) until its list is painted and
// counted, from t0; each turn of the event loop is one spell without answer.
Shown settle(ui::DataGrid* grid, Clock::time_point t0) {
    FirstRowsPainted painted(grid);
    Shown r;
    QElapsedTimer limit;
    limit.start();
    auto counted = [&] {
        const ui::QueryModel* m = grid ? grid->queryModel() : nullptr;
        return !m || !m->query() || m->query()->counted();
    };
    // the loop waits for events as the program's does (a timer wakes it to
    // look), so that the count running apart gets the processor meanwhile
    QTimer tick;
    tick.start(2);
    while (limit.elapsed() < 5000 && !(painted.seen() && counted())) {
        const auto t = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        r.longestMs = std::max(r.longestMs, msSince(t));
    }
    r.rowsMs = painted.seen() ? std::chrono::duration<double, std::milli>(painted.at() - t0).count() : -1;
    r.countedMs = msSince(t0);
    return r;
}

ui::DataGrid* listGrid(ui::Form* f) { return f ? f->findChild<ui::DataGrid*>(QStringLiteral("DBGrid1")) : nullptr; }

// Opens a screen as the main menu does, until its list shows its first rows
// and has counted them.
Shown openScreen(const char* name, ui::Form** form) {
    const auto t0 = Clock::now();
    ui::Form* f = ui::forms::show(QString::fromLatin1(name));
    const Shown s = settle(listGrid(f), t0);
    *form = f;
    return s;
}

// Types `text` a character at a time into a selection box of an open screen,
// the list answering each character: the slowest character.
Shown typeInto(ui::Form* f, const char* box, const QString& text) {
    auto* edit = f->findChild<ui::TextBox*>(QString::fromLatin1(box));
    Shown worst;
    if (!edit) return worst;
    for (int n = 1; n <= text.size(); ++n) {
        const auto t0 = Clock::now();
        edit->setText(text.left(n));
        const Shown s = settle(listGrid(f), t0);
        worst.rowsMs = std::max(worst.rowsMs, s.rowsMs);
        worst.countedMs = std::max(worst.countedMs, s.countedMs);
        worst.longestMs = std::max(worst.longestMs, s.longestMs);
    }
    edit->setText(QString());
    settle(listGrid(f), Clock::now());
    return worst;
}

void printShown(const QString& what, const Shown& s) {
    std::printf("%-44s first rows %7.1f ms (aim: under 200 ms), counted %7.1f ms, longest without answer %6.1f ms\n",
                what.toUtf8().constData(), s.rowsMs, s.countedMs, s.longestMs);
}

void screens() {
    os::setAppDir(benchFolder().folder);
    benchFolder().makeCurrent("XA");
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    program::registerAllForms();
    struct Screen { const char* name; const char* box; QString typed; };
    for (const Screen& sc : {Screen{"XA_cltges", "selnomd", searchedName()}, Screen{"XA_artges", "selref", "REF00512"}}) {
        Shown best{1e9, 1e9, 1e9};
        ui::Form* f = nullptr;
        for (int i = 0; i < 3; ++i) {
            if (f) {
                ui::forms::unload(f);
                QCoreApplication::processEvents();
            }
            const Shown s = openScreen(sc.name, &f);
            if (s.rowsMs >= 0 && s.rowsMs < best.rowsMs) best = s;
        }
        printShown(QString("%1 opened").arg(sc.name), best);
        if (f) {
            printShown(QString("%1: \"%2\" typed in %3, slowest key").arg(sc.name, sc.typed, sc.box),
                       typeInto(f, sc.box, sc.typed));
            ui::forms::unload(f);
            QCoreApplication::processEvents();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchFolder();   // set-up: outside every timed part (a child process makes the rows)
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const double before = residentMb();
    benchmark::RunSpecifiedBenchmarks();

    // The count of a list follows its first rows (counted apart in the
    // program): measured on its own.
    {
        auto d = db::Database::open(zendaro());
        const ListCase c = customerList();
        ui::QueryModel m;
        m.setCountsHere(true);
        m.setQuery(d, c.sql, c.params, c.fields);
        std::printf("\ncustomer list: rows counted in %.1f ms (apart from the first rows)\n",
                    secondsOf([&] { m.completeCount(); return m.rowCount(); }) * 1000);
    }
    std::printf("\n");
    const ListCase customers = customerList(), articles = articleList(), search = customerList(searchedName());
    const auto list = [](const ListCase& c) { return [&c] { return wallMs([&] { return layerList(c); }); }; };
    const auto plain = [](const ListCase& c) { return [&c] { return wallMs([&] { return plainList(c); }); }; };
    printTurns("customer list, first rows", inTurns(5, list(customers), plain(customers)), 3);
    printTurns("article list, first rows", inTurns(5, list(articles), plain(articles)), 3);
    printTurns("name search, first rows", inTurns(5, list(search), plain(search)), 3);
    printTurns("customer list, last rows (end of the list)",
               inTurns(5, [&] { return layerListEnd(customers); }, plainListEnd),
               3);
    printTurns(QString("walk of %1 articles").arg(kRows), inTurns(3, [] { return wallMs(layerWalk); }, [] { return wallMs(plainWalk); }),
               2);
    std::printf("\n");
    screens();
    std::printf("memory: %.1f MB before the runs, %.1f MB now, peak %.1f MB (aim: under 200 MB)\n", before,
                residentMb(), peakMb());
    benchmark::Shutdown();
    return 0;
}
