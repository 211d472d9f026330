// The list screens as a user meets them, on 1,000,000 rows of each file
// (customers, articles, suppliers, stock movements, invoices; the real
// tables of a data folder): the main menu loaded and shown, then each
// screen opened by triggering its menu item (the menu's own handler, the
// form registry, the screen's load), timed on the wall clock until its list
// grid has first been painted with rows (the paint ended), then until its rows are counted, with the
// longest spell the window did not answer meanwhile. The first opening in
// the process is the one a user meets after the menu; the screen is then
// closed and opened again twice (median printed).
// At the first opening, Ctrl+End is pressed as soon as the first rows are
// painted, without waiting for the count. Then, in each open screen, the end
// of its list at once after a new reading (nothing of it kept, its rows not
// counted): Ctrl+End in the grid, and the scroll bar dragged to its bottom;
// then the second heading clicked (the list in that order, first rows) and
// Ctrl+End at once; then every heading clicked in turn (first rows). Each end
// is timed from the key to the end of the paint showing the last row, and the
// rows in view are checked against the list's true last rows read plainly
// (the list's statement run to its end by SQLite alone, the values of its
// order's terms compared); the count of each reading is timed from its start.
// Aims: first rows under 200 ms, the end of a list under 100 ms of the key,
// every count under 500 ms. The event loop waits for events between looks, as
// the program's does, so the counts running apart at the lowest priority get
// the processor when the window has nothing to do.
// The data folder is made once (outside every timed part, in a child
// process) and kept in $ZENDARO_BENCH_DIR/screens_<rows> (default: a folder under
// the temporary folder); $ZENDARO_BENCH_ROWS sets the rows of each file.
#include "bench_support.h"
#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "program/program.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

using namespace benchsupport;

namespace {

const int kRows = benchRows();

QString folderPath() { return benchsupport::keptFolder("screens_" + QString::number(kRows)); }

QString six(int n) { return QString::number(n).rightJustified(6, '0'); }

// Rows of one statement, in one transaction.
void addRows(db::Database& d, const QString& sql, int count, const std::function<QVariantList(int)>& row) {
    db::Transaction tx(d);
    for (int i = 0; i < count; ++i) d.execute(sql, row(i));
    tx.commit();
}

DataFolder& benchFolder() {
    static DataFolder f(folderPath(), [](const QString& folder) {
        auto zendaro = db::Database::open(folder + "zendaro.mdb");
        addCustomers(*zendaro, kRows);
        addArticles(*zendaro, kRows);
        addRows(*zendaro,
                "insert into strfournis (fou_cod, fou_nom, fou_resp, fou_ad1, fou_cp, fou_vil, fou_tel, fou_mail) "
                "values (?, ?, 'M. DUPONT', '12 RUE DE LA GARE', '69003', 'LYON', '0478000000', 'contact@fournisseur.fr')",
                kRows, [](int i) { return QVariantList{six(i), QString("FOURNISSEUR %1").arg(i * 7919 % kRows)}; });
        auto stocks = db::Database::open(folder + "stocks.mdb");
        addRows(*stocks,
                "insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, dat_stk, tri_stk, fou_stk, "
                "nom_stk, id_stk) values (?, '000', ?, ?, 12.5, 'RECEPTION', ?, ?, '000001', 'FOURNISSEUR 1', ?)",
                kRows, [](int i) {
                    const QDate d = QDate(2024, 1, 1).addDays(i * 1000LL / kRows);
                    return QVariantList{articleRef(i * 7919 % kRows), i % 3 ? "E" : "S", 1 + i % 9,
                                        d.toString("dd/MM/yyyy"), d.toString("yyyyMMdd"), i + 1};
                });
        auto vente = db::Database::open(folder + "vente.mdb");
        addRows(*vente,
                "insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cp, fac_vil, fac_ht, fac_ttc, fac_fdat, "
                "fac_datf, fac_cpt) values (?, 'ENT', ?, ?, '75000', 'PARIS', ?, ?, ?, ?, 'N')",
                kRows, [](int i) {
                    const QDate d = QDate(2024, 1, 1).addDays(i * 1000LL / kRows);
                    return QVariantList{six(i + 1), six(i % 5000), QString("CLIENT %1").arg(i % 5000), double(i % 1000),
                                        double(i % 1000) * 1.2, d.toString("dd/MM/yyyy"), d.toString("yyyyMMdd")};
                });
    });
    return f;
}

// The list grid of a screen: the visible grid over a list model.
ui::DataGrid* listGrid(ui::Form* f) {
    if (!f) return nullptr;
    for (ui::DataGrid* g : f->findChildren<ui::DataGrid*>())
        if (g->isVisible() && g->queryModel() && g->queryModel()->query()) return g;
    return nullptr;
}

// Notes when a list grid's viewport has been painted with rows (the paint
// event handled: its rows read and drawn), and whether the painted rows reach
// its last row. The application tells it after each paint event.
class Paints {
public:
    Paints() { current = this; }
    ~Paints() { current = nullptr; }
    void painted(QObject* o) {
        auto* grid = qobject_cast<ui::DataGrid*>(o->parent());
        if (!grid || grid->viewport() != o || !grid->queryModel() || grid->rowCount() == 0) return;
        const auto now = Clock::now();
        if (!rows) rows = now;
        const int last = grid->rowCount() - 1;
        if (grid->rowAt(grid->viewport()->height() - 1) == last || grid->rowAt(0) == last ||
            grid->visualRect(grid->model()->index(last, 0)).intersects(grid->viewport()->rect()))
            end = now;
    }
    std::optional<Clock::time_point> rows, end;
    static inline Paints* current = nullptr;
};

// The application whose paint events are timed when they end, not when they
// begin: a clock stopped as painting starts would leave out the reading and
// drawing of the rows.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* o, QEvent* e) override {
        const bool paint = e->type() == QEvent::Paint;
        const bool handled = QApplication::notify(o, e);
        if (paint && Paints::current) Paints::current->painted(o);
        return handled;
    }
};

struct Shown {
    double rowsMs = -1;     // to the first rows painted
    double countedMs = -1;  // to the rows counted
    double longestMs = 0;   // the longest the window did not answer
};

bool counted(ui::DataGrid* g) { return !g || !g->queryModel() || !g->queryModel()->query() || g->queryModel()->query()->counted(); }

// Lets the event loop run until `done` or ten seconds.
// The loop waits for events as the program's does (a timer wakes it every
// 2 ms to look), so that work running apart at the lowest priority gets the
// processor while the window has nothing to do.
template <class F>
double runUntil(F&& done, double* longest, int ms = 10000) {
    QElapsedTimer limit;
    limit.start();
    QTimer tick;
    tick.start(2);
    while (limit.elapsed() < ms && !done()) {
        const auto t = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        *longest = std::max(*longest, msSince(t));
    }
    return double(limit.elapsed());
}

// The end of a list reached by a key or the scroll bar: from the key to the
// end of the paint showing the last row, whether the rows were counted at
// the key, the time the reading took to be counted, and whether the rows in
// view were the list's true last rows (at the paint and once counted).
struct End {
    double ms = -1;
    bool countedAtKey = false;
    double countMs = -1;
    QString wrong;   // empty when the rows in view were the true last rows
};

// The rows in view of a list grid by their rowids.
std::vector<qint64> rowidsInView(ui::DataGrid* g) {
    std::vector<qint64> ids;
    const int top = g->rowAt(0), below = g->rowAt(g->viewport()->height() - 1);
    const int bottom = below < 0 ? g->rowCount() - 1 : below;
    for (int r = std::max(0, top); r <= bottom; ++r) ids.push_back(g->queryModel()->rowid(r));
    return ids;
}

// The rows in view checked against the list's last rows read plainly: empty
// when they are the same, else both sides.
QString checkLastRows(ui::DataGrid* g, const std::vector<qint64>& shown) {
    const ui::QueryModel* m = g->queryModel();
    const QString path = m->database()->path();
    const QString program = rowsByRowid(path, m->sql(), shown);
    const QString plain = plainLastRows(path, m->sql(), m->params(), int(shown.size()));
    if (program == plain) return QString();
    return QStringLiteral("shown:\n%1\nlast rows:\n%2").arg(program.left(600), plain.left(600));
}

// `go` (a key, the scroll bar) in a list whose reading `read` started: the
// clock from the key to the paint of its last row, then the count awaited.
template <class F>
End endOfList(ui::DataGrid* g, F&& go, Clock::time_point read, double* longestMs = nullptr) {
    End e;
    e.countedAtKey = counted(g);
    double own = 0;
    double& longest = longestMs ? *longestMs : own;
    {
        Paints paints;
        const auto t0 = Clock::now();
        go();
        runUntil([&] { return paints.end.has_value(); }, &longest);
        if (paints.end) e.ms = std::chrono::duration<double, std::milli>(*paints.end - t0).count();
    }
    const std::vector<qint64> shown = rowidsInView(g);
    runUntil([&] { return counted(g); }, &longest);
    e.countMs = msSince(read);
    if (qEnvironmentVariableIsSet("ZENDARO_BENCH_TRACE"))
        std::printf("  current row %d of %d, scroll %d/%d, viewport %dx%d, visible %d enabled %d columns %d\n",
                    g->currentIndex().row(), g->rowCount(), g->verticalScrollBar()->value(),
                    g->verticalScrollBar()->maximum(), g->viewport()->width(), g->viewport()->height(),
                    int(g->isVisible()), int(g->isEnabled()), g->columnCount());
    e.wrong = checkLastRows(g, shown);
    if (e.wrong.isEmpty()) e.wrong = checkLastRows(g, rowidsInView(g));
    return e;
}

void pressCtrlEnd(ui::DataGrid* g) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(g, &press);
}

// Triggers a menu item and follows its screen until its list is painted
// and counted; with `end`, Ctrl+End is pressed as soon as the first rows are
// painted, without waiting for the count.
Shown openFromMenu(XA_menu& menu, const char* item, const char* screen, ui::Form** form, End* end = nullptr) {
    Paints paints;
    Shown s;
    const auto t0 = Clock::now();
    menu.item(QString::fromLatin1(item))->trigger();   // the handler runs here, as on a click
    s.longestMs = msSince(t0);
    ui::Form* f = ui::forms::find(QString::fromLatin1(screen));
    runUntil([&] { return paints.rows.has_value(); }, &s.longestMs);
    if (paints.rows) s.rowsMs = std::chrono::duration<double, std::milli>(*paints.rows - t0).count();
    if (end && listGrid(f)) {
        ui::DataGrid* g = listGrid(f);
        g->setFocus();
        *end = endOfList(g, [&] { pressCtrlEnd(g); }, t0, &s.longestMs);
        s.countedMs = end->countMs;   // before the rows shown were checked
    } else {
        runUntil([&] { return counted(listGrid(f)); }, &s.longestMs);
        s.countedMs = msSince(t0);
    }
    if (qEnvironmentVariableIsSet("ZENDARO_BENCH_TRACE") && listGrid(f)) {
        const ui::QueryModel* m = listGrid(f)->queryModel();
        QStringList values;
        for (const QVariant& v : m->params()) values << v.toString();
        std::printf("  count: %s [%s]\n", m->query()->countSql().toUtf8().constData(), values.join(", ").toUtf8().constData());
    }
    *form = f;
    return s;
}

// The end of the list of an open screen reached by `go` at once after a new
// reading (nothing of its end kept, its rows not counted).
template <class F>
End toTheEnd(ui::DataGrid* g, F&& go) {
    g->setFocus();
    const auto read = Clock::now();
    g->queryModel()->refresh();   // a new reading: nothing of the end kept
    if (g->rowCount() > 0) g->setRow(0);   // the user stands in the list
    QCoreApplication::processEvents();      // and sees its first rows
    return endOfList(g, go, read);
}

// "met" or "MISSED" against an aim in ms.
const char* against(double ms, double aim) { return ms >= 0 && ms < aim ? "met" : "MISSED"; }

// An end of list: its time and whether the count had arrived at the key.
QString endText(const End& e) {
    return QStringLiteral("%1 ms%2").arg(e.ms, 7, 'f', 1).arg(e.countedAtKey ? QStringLiteral(" (counted before the key)") : QString());
}

// Stops the benchmark when a side showed other rows than the list's last.
void requireLastRows(const char* what, const char* how, const End& e) {
    if (!e.wrong.isEmpty()) stopBenchmark(QStringLiteral("%1, %2: not the last rows\n%3").arg(what, how, e.wrong));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto made = Clock::now();
    benchFolder();   // set-up: outside every timed part (a child process makes the rows)
    data::createOrUpdateDataFolder(benchFolder().folder);   // indexes added since the folder was made
    benchsupport::readIntoSystemCache(benchFolder().folder);
    std::printf("data folder ready in %.1f s (%d rows per file)\n", msSince(made) / 1000, kRows);
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    os::setAppDir(benchFolder().folder);
    benchFolder().makeCurrent("XA");
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    program::registerAllForms();
    resetPeak();
    // The main menu opens the document manager in front of it as it loads:
    // closed again, it is then opened from its menu item like the others
    // (the articles refuse to open while it is shown).
    const auto menuT0 = Clock::now();
    auto& menu = ui::forms::load<XA_menu>();
    menu.show();
    double menuLongest = 0;
    runUntil([] { return false; }, &menuLongest, 300);
    std::printf("main menu loaded and shown, the document manager in front: %.1f ms\n", msSince(menuT0) - 300);
    if (ui::Form* manager = ui::forms::find(QStringLiteral("XA_facges"))) ui::forms::unload(manager);
    QCoreApplication::processEvents();

    struct Screen { const char* what; const char* item; const char* name; };
    const Screen screens[] = {
        {"customers", "mnu1_fic_clt_ges", "XA_cltges"},
        {"articles", "mnu1_fic_art_ges", "XA_artges"},
        {"stock movements", "mnu1_fic_art_stk_ges", "XA_stkges"},
        {"suppliers", "mnu1_fic_fou_ges", "XA_fouges"},
        {"invoices", "mnu2_vte_fac_ges", "XA_facges"},
    };
    // $ZENDARO_BENCH_SCREENS: the screens to run ("customers,suppliers"), all by default
    const QStringList only = qEnvironmentVariable("ZENDARO_BENCH_SCREENS").split(',', Qt::SkipEmptyParts);
    for (const Screen& sc : screens) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(sc.what))) continue;
        ui::Form* f = nullptr;
        End firstEnd;
        const Shown first = openFromMenu(menu, sc.item, sc.name, &f, &firstEnd);
        requireLastRows(sc.what, "Ctrl+End at the first opening", firstEnd);
        std::vector<double> rows, countedMs, longest;
        for (int i = 0; i < 2 && f; ++i) {
            ui::forms::unload(f);
            QCoreApplication::processEvents();
            const Shown again = openFromMenu(menu, sc.item, sc.name, &f);
            rows.push_back(again.rowsMs);
            countedMs.push_back(again.countedMs);
            longest.push_back(again.longestMs);
        }
        std::printf("%-16s from the menu: first rows %7.1f ms, counted %7.1f ms, longest without answer %6.1f ms; "
                    "opened again: %7.1f / %7.1f / %6.1f ms (aims: first rows under 200 ms %s, counted under 500 ms %s)\n",
                    sc.what, first.rowsMs, first.countedMs, first.longestMs, median(rows), median(countedMs),
                    median(longest), against(std::max(first.rowsMs, median(rows)), 200),
                    against(std::max(first.countedMs, median(countedMs)), 500));
        // the count a user meets first: its connection's page cache empty,
        // the file read through the system's cache
        std::printf("%-16s count at the first opening: %.1f ms (aim: under 500 ms, %s)\n", sc.what, first.countedMs,
                    against(first.countedMs, 500));
        std::printf("%-16s first opening, Ctrl+End at the first rows: %s (aim: under 100 ms %s), the last rows checked\n",
                    sc.what, endText(firstEnd).toUtf8().constData(), against(firstEnd.ms, 100));
        ui::DataGrid* g = listGrid(f);
        if (g) {
            const End ctrlEnd = toTheEnd(g, [&] { pressCtrlEnd(g); });
            requireLastRows(sc.what, "Ctrl+End", ctrlEnd);
            const End dragged = toTheEnd(g, [&] { g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum()); });
            requireLastRows(sc.what, "the scroll bar at its bottom", dragged);
            std::printf("%-16s end of the list (%d rows), a new reading: Ctrl+End %s, scroll bar to the bottom %s "
                        "(aim: under 100 ms %s), the last rows checked; counted in %7.1f / %7.1f ms (aim: under 500 ms %s)\n",
                        sc.what, g->rowCount(), endText(ctrlEnd).toUtf8().constData(), endText(dragged).toUtf8().constData(),
                        against(std::max(ctrlEnd.ms, dragged.ms), 100), ctrlEnd.countMs, dragged.countMs,
                        against(std::max(ctrlEnd.countMs, dragged.countMs), 500));
            // a heading clicked: the list in that column's order, then its end
            double sorted = -1;
            End sortedEnd;
            {
                Paints paints;
                double longest = 0;
                const auto t0 = Clock::now();
                g->clickHeading(1);
                ui::DataGrid* h = listGrid(f);
                runUntil([&] { return paints.rows.has_value(); }, &longest);
                if (paints.rows) sorted = std::chrono::duration<double, std::milli>(*paints.rows - t0).count();
                if (h) {
                    sortedEnd = endOfList(h, [&] { pressCtrlEnd(h); }, t0);
                    requireLastRows(sc.what, "Ctrl+End after a heading", sortedEnd);
                }
            }
            std::printf("%-16s heading \"%s\" clicked: first rows %7.1f ms, then Ctrl+End at once %s (aim: under 100 ms %s),"
                        " the last rows checked; counted in %7.1f ms (aim: under 500 ms %s)\n",
                        sc.what, g->model()->headerData(1, Qt::Horizontal).toString().toUtf8().constData(), sorted,
                        endText(sortedEnd).toUtf8().constData(), against(sortedEnd.ms, 100), sortedEnd.countMs,
                        against(sortedEnd.countMs, 500));
            // every heading in turn: the first rows in its order
            QStringList each;
            double slowest = 0;
            QString slowestHeading;
            for (int c = 0; c < g->columnCount(); ++c) {
                ui::DataGrid* h = listGrid(f);
                if (!h) break;
                const QString heading = h->model()->headerData(c, Qt::Horizontal).toString();
                Paints paints;
                double longest = 0;
                const auto t0 = Clock::now();
                h->clickHeading(c);
                runUntil([&] { return paints.rows.has_value(); }, &longest, 2000);
                const double ms = paints.rows ? std::chrono::duration<double, std::milli>(*paints.rows - t0).count() : -1;
                each << QStringLiteral("%1 \"%2\" %3").arg(c).arg(heading).arg(ms, 0, 'f', 1);
                if (ms > slowest) {
                    slowest = ms;
                    slowestHeading = heading;
                }
            }
            std::printf("%-16s each heading clicked, first rows (ms; -1: the list was not read again): %s; slowest "
                        "\"%s\" %.1f ms (aim: under 200 ms)\n",
                        sc.what, each.join(QStringLiteral(", ")).toUtf8().constData(),
                        slowestHeading.toUtf8().constData(), slowest);
        } else {
            std::printf("%-16s no list grid shown\n", sc.what);
        }
        std::fflush(stdout);
        if (f) ui::forms::unload(f);
        QCoreApplication::processEvents();
    }
    printMemory();
    benchmark::Shutdown();
    return 0;
}
