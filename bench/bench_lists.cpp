// Lists and walks over 1,000,000 customers and 1,000,000 articles (the real
// tables of a data folder, every column, rows as a firm keeps them), each
// beside plain SQLite doing the same work in the same run, on connections
// opened with the same settings:
//   - opening the customer and article lists: the screen's query through the
//     list model, first rows shown (the first page), beside the plain query
//     for the first page;
//   - a name search (customers from a common name on), the same way;
//   - the last rows of the customer list as Ctrl+End shows them at its
//     first opening, its rows not counted (read the other way), beside the
//     plain query reading the last page in reversed order, the rows shown
//     compared by their names;
//   - each list's count (the customers, the articles, the name search, the
//     sorted lists below), apart from its first rows (aim: under 500 ms);
//   - a full walk through the forward-only cursor beside a plain walk;
//   - the customer and article screens themselves (XA_cltges, XA_artges):
//     from the menu's show to the first rows painted in the grid, then until
//     the list's rows are counted; a name (customers) and reference (articles)
//     typed a character at a time into the screen's selection;
//   - the lists whose headings sort them (dealers, vehicles, prospects, the
//     stock screen's articles by price and counters): each heading's
//     statement through the list model at 1,000,000 rows, first rows shown
//     (aim: under 200 ms); $ZENDARO_BENCH_LISTS=headings runs only these.
// The data folder is made once (outside every timed part, in a child
// process) and kept in $ZENDARO_BENCH_DIR/lists_<rows> (default: a folder under the
// system's temporary folder) for the next runs; $ZENDARO_BENCH_ROWS sets the
// rows of each table. Prints the ratios and the memory of the process.
#include "bench_support.h"
#include "masters/articles/articlerules.h"
#include "masters/customers/customer_rules.h"
#include "masters/prospects/prospect_rules.h"
#include "masters/suppliers/supplier_rules.h"
#include "masters/vehicles/vehicle_rules.h"
#include "data/catalogue.h"
#include "stock/movements.h"
#include "stock/stock_grids.h"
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

// The rows the last list reading showed, by their first column (each side
// decodes the cells as it shows them, so the keys are compared, not the cells).
QString g_listShown;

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
    QStringList keys;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r) keys << m.data(m.index(r, 0)).toString();
    g_listShown = shownRows(keys);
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
    QStringList keys;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (row++ < kShown) {
            for (int k : cols) chars += columnText(st, k).size();
            keys << (cols.empty() ? QString() : columnText(st, cols.front()));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    g_listShown = shownRows(keys);
    return double(chars);
}

// The end of the list as Ctrl+End shows it at the list's first opening: the
// list opened and its first rows shown (outside the time), its rows not
// counted; from the key, its last rows read as the grid reads them. The rows
// shown are then told (outside the time) by the values of their order's terms.
double layerListEnd(const ListCase& c) {
    static auto d = db::Database::open(zendaro());
    ui::QueryModel m;
    m.setCountsHere(true);   // counted only when asked: the end does not wait for it
    m.setQuery(d, c.sql, c.params, c.fields);
    qsizetype chars = 0;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    const auto t0 = Clock::now();
    const int rows = m.rowCount();
    for (int r = std::max(0, rows - kShown); r < rows; ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    benchmark::DoNotOptimize(chars);
    const double ms = msSince(t0);
    if (m.counted()) stopBenchmark("the end of the customer list was read after its count");
    std::vector<qint64> ids;
    for (int r = std::max(0, rows - kShown); r < rows; ++r) ids.push_back(m.rowid(r));
    g_listShown = rowsByRowid(zendaro(), c.sql, ids);
    return ms;
}

// Plain SQLite: the last page read the other way (the order reversed), the
// rows in view decoded; their names (the list's order) in the list's order.
double plainListEnd() {
    static sqlite3* h = plainOpen(zendaro());
    sqlite3_stmt* st = nullptr;
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(h, "select * from strclient order by clt_nom desc, rowid desc limit 200", -1, &st, nullptr);
    qsizetype chars = 0;
    int row = 0;
    QStringList names;
    int name = 0;
    while (name < sqlite3_column_count(st) && qstricmp(sqlite3_column_name(st, name), "clt_nom") != 0) ++name;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (row++ < kShown) {
            for (int k = 0; k < 12; ++k) chars += columnText(st, k).size();
            names.prepend(columnText(st, name));
        }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(chars);
    const double ms = msSince(t0);
    g_listShown = names.join(QLatin1Char('\n'));
    return ms;
}

// A list's rows counted as the program counts them (its count statement run
// on its own connection), the list opened outside the time.
double countMs(const QString& file, const QString& sql, const QVariantList& params, const QStringList& fields) {
    auto d = db::Database::open(file);
    ui::QueryModel m;
    m.setCountsHere(true);
    m.setQuery(d, sql, params, fields);
    const auto t0 = Clock::now();
    m.completeCount();
    benchmark::DoNotOptimize(m.rowCount());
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
    // The article prefix held by a ten-thousandth of the articles ("REF00512"
    // at 1,000,000 rows): a list that shows rows at every key.
    const QString prefix = articleRef(int(qint64(51200) * kRows / 1000000)).left(8);
    for (const Screen& sc : {Screen{"XA_cltges", "selnomd", searchedName()}, Screen{"XA_artges", "selref", prefix}}) {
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

// ----------------------------------------------------------------- headings

// The lists whose headings sort them, each heading clicked at 1,000,000
// rows: dealers, vehicles, prospects and the stock screen's articles (by
// their average price and counters). A folder of its own, made once in
// $ZENDARO_BENCH_DIR/headings_<rows>: every row a different value in each
// sorted column, spread over the file.
DataFolder& headingsFolder() {
    static DataFolder f(keptFolder("headings_" + QString::number(kRows)), [](const QString& folder) {
        {
            auto d = db::Database::open(folder + "zendaro.mdb");
            addArticles(*d, kRows);
        }
        sqlite3* h = plainOpen(folder + "zendaro.mdb");
        const QString n = QString::number(kRows);
        exec(h, "update strarticle set ref_stk = ref_art, col_stk = col_art, stk_art = 'O', art_stk = 'O', stk_ges = 'O', "
                "pri_eur = (rowid * 7919) % 100000 / 100.0, stk1_art = (rowid * 104729) % 5000, "
                "stk2_art = (rowid * 31) % 7000, stk3_art = (rowid * 17) % 3000");
        exec(h, "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + n + ") "
                "insert into strconcess (con_cod, con_nom, con_resp, con_vil, con_typ, con_clt) select printf('%09d', i), "
                "'CONCESSION ' || printf('%07d', (i * 7919) % " + n + "), 'M. ' || printf('%07d', (i * 104729) % " + n + "), "
                "'VILLE ' || (i % 3000), printf('%03d', i % 50), printf('%06d', (i * 31) % " + n + ") from n");
        exec(h, "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + n + ") "
                "insert into strvehicule (veh_clt, veh_imm, veh_mar, veh_mod, veh_vin, veh_mmaa, veh_km) select "
                "printf('%06d', i % 200000), printf('AB%07d', i), 'MARQUE' || (i % 40), 'MOD' || (i % 700), "
                "printf('VF%015d', (i * 7919) % " + n + "), printf('%02d/%04d', 1 + i % 12, 1990 + i % 35), (i * 104729) % 400000 "
                "from n");
        exec(h, "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + n + ") "
                "insert into strprospect (clt_cod, clt_nom, clt_cp, clt_vil) select printf('%06d', i), "
                "'PROSPECT ' || printf('%07d', (i * 7919) % " + n + "), printf('%05d', (i * 31) % 99999), 'VILLE ' || (i % 3000) from n");
        sqlite3_close(h);
    });
    return f;
}

struct Heading {
    QString list, caption;
    masters::articles::SqlText q;
    QStringList fields;
};

std::vector<Heading> headingCases() {
    std::vector<Heading> out;
    const QStringList dealerFields = masters::suppliers::dealerColumnFields();
    const QStringList dealerCaptions = masters::suppliers::dealerColumnCaptions();
    for (int c = 0; c < dealerFields.size(); ++c)
        out.push_back({"dealers", dealerCaptions[c],
                       {"Select * from strconcess" + masters::suppliers::dealerHeadingOrder(c), {}}, dealerFields});
    const QStringList vehicleFields = masters::vehicles::vehicleListFields();
    const QStringList vehicleCaptions = masters::vehicles::vehicleListCaptions();
    for (int c = 0; c < vehicleFields.size(); ++c) {
        const masters::SqlQuery q = masters::withOrder(masters::vehicles::allVehicles(), " order by " + vehicleFields[c]);
        out.push_back({"vehicles", vehicleCaptions.value(c), {q.sql, q.params}, vehicleFields});
    }
    const QStringList prospectFields = masters::prospects::prospectListFields();
    const QStringList prospectCaptions = masters::prospects::prospectListCaptions();
    for (int c = 0; c < prospectFields.size(); ++c) {
        const masters::SqlQuery q = masters::prospects::prospectListQuery(c);
        out.push_back({"prospects", prospectCaptions[c], {q.sql, q.params}, prospectFields});
    }
    const std::vector<stock::GridColumn> columns = stock::articleColumns();
    QStringList stockFields;
    for (int c = 0; c < int(columns.size()); ++c) stockFields << stock::columnField(columns, c);
    for (int c = 0; c < int(columns.size()); ++c) {
        const masters::articles::SqlText q = stock::stockedArticleSelection({"XA", "", ""});
        out.push_back({"stock articles", stock::headings(columns).value(c),
                       {q.sql + " Order By " + stockFields[c], q.params}, stockFields});
    }
    return out;
}

// Each heading's statement through the list model, the file opened, until
// the rows in view are read (the count follows, outside this measure).
void headings() {
    const QString file = headingsFolder().file("zendaro.mdb");
    data::createOrUpdateDataFolder(headingsFolder().folder);   // indexes added since the folder was made
    QString lastList;
    QStringList line;
    double slowest = 0, slowestCount = 0;
    QString slowestWhat;
    const auto flush = [&] {
        if (line.isEmpty()) return;
        std::printf("%-16s each heading clicked at %d rows, first rows (ms): %s; slowest %.1f ms (aim: under 200 ms, %s); "
                    "slowest count %.1f ms (aim: under 500 ms, %s)\n",
                    lastList.toUtf8().constData(), kRows, line.join(", ").toUtf8().constData(), slowest,
                    slowest < 200 ? "met" : "MISSED", slowestCount, slowestCount < 500 ? "met" : "MISSED");
        line.clear();
        slowest = 0;
        slowestCount = 0;
    };
    for (const Heading& h : headingCases()) {
        if (h.list != lastList) {
            flush();
            lastList = h.list;
        }
        const double ms = medianMs(3, [&] {
            const auto t0 = Clock::now();
            auto d = db::Database::open(file);
            ui::QueryModel m;
            m.setCountsHere(true);
            m.setQuery(d, h.q.sql, h.q.params, h.fields);
            qsizetype chars = 0;
            for (int r = 0; r < kShown && r < m.rowCount(); ++r)
                for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
            if (chars == 0) stopBenchmark("no rows shown: " + h.q.sql);
            return msSince(t0);
        });
        line << QString("\"%1\" %2").arg(h.caption).arg(ms, 0, 'f', 1);
        slowestCount = std::max(slowestCount, countMs(file, h.q.sql, h.q.params, h.fields));
        if (ms > slowest) {
            slowest = ms;
            slowestWhat = h.caption;
        }
    }
    flush();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // $ZENDARO_BENCH_LISTS=headings: only the headings of the sorted lists
    const bool headingsOnly = qEnvironmentVariable("ZENDARO_BENCH_LISTS") == QLatin1String("headings");
    headingsFolder();   // set-up: outside every timed part (a child process makes the rows)
    if (!headingsOnly) benchFolder();
    benchsupport::readIntoSystemCache(headingsFolder().folder);
    if (!headingsOnly) benchsupport::readIntoSystemCache(benchFolder().folder);
    QApplication app(argc, argv);
    if (headingsOnly) {
        headings();
        printMemory();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const double before = residentMb();
    benchmark::RunSpecifiedBenchmarks();

    const ListCase customers = customerList(), articles = articleList(), search = customerList(searchedName());
    // The count of a list follows its first rows (counted apart in the
    // program): measured on its own, for each list.
    std::printf("\n");
    for (const auto& [what, c] : {std::pair{"customer list", &customers}, std::pair{"article list", &articles},
                                  std::pair{"name search", &search}}) {
        const double ms = medianMs(3, [&] { return countMs(zendaro(), c->sql, c->params, c->fields); });
        std::printf("%-16s rows counted in %.1f ms (apart from the first rows; aim: under 500 ms, %s)\n", what, ms,
                    ms < 500 ? "met" : "MISSED");
    }
    std::printf("\n");
    // What a side's last reading showed (the rows' keys) or gave (the walk's
    // sum): each plain turn's is compared with the program's before it.
    static double lastRead = 0;
    const auto lastReadText = [] { return QString::number(lastRead, 'g', 17); };
    const auto shown = [] { return g_listShown; };
    const auto list = [](const ListCase& c) { return [&c] { return wallMs([&] { return layerList(c); }); }; };
    const auto plain = [](const ListCase& c) { return [&c] { return wallMs([&] { return plainList(c); }); }; };
    printTurns("customer list, first rows", inTurnsCompared(5, "customer list", list(customers), plain(customers), shown), 3);
    printTurns("article list, first rows", inTurnsCompared(5, "article list", list(articles), plain(articles), shown), 3);
    printTurns("name search, first rows", inTurnsCompared(5, "name search", list(search), plain(search), shown), 3);
    printTurns("customer list, last rows (Ctrl+End, not counted)",
               inTurnsCompared(5, "customer list end", [&] { return layerListEnd(customers); }, plainListEnd, shown), 3);
    printTurns(QString("walk of %1 articles").arg(kRows),
               inTurnsCompared(3, "article walk", [] { return wallMs([] { return lastRead = layerWalk(); }); },
                               [] { return wallMs([] { return lastRead = plainWalk(); }); }, lastReadText),
               2);
    std::printf("\n");
    headings();
    std::printf("\n");
    screens();
    std::printf("memory: %.1f MB before the runs, %.1f MB now, peak %.1f MB (aim: under 200 MB)\n", before,
                residentMb(), peakMb());
    benchmark::Shutdown();
    return 0;
}
