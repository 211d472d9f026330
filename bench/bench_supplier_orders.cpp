// Opening the supplier document manager on 1,000,000 supplier orders and
// scrolling its list, then typing a reference letter by letter in the article
// list of an order's line on 1,000,000 articles, each beside the same
// selection read with plain SQLite in the same run, in turns (median of each
// side).
#include "bench_support.h"
#include "documents/IR_gesfoucde.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>

namespace {

const int kOrders = benchsupport::sized(1000000);
const int kScrolledRows = benchsupport::sized(3000);
const int kShownOrders = 20;   // the first rows compared of the first screen

// The orders are made once, in $ZENDARO_BENCH_DIR/supplier_orders, and kept
// for the next runs.
QString folderPath() { return benchsupport::keptFolder("supplier_orders"); }

struct Data : benchsupport::DataFolder {
    Data() : DataFolder(folderPath(), [](const QString& folder) {
        auto orders = db::Database::open(folder + "cdefou.mdb");
        db::Transaction tx(*orders);
        for (int i = 1; i <= kOrders; ++i)
            orders->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cp, fac_vil, fac_ht, fac_ttc, "
                            "fac_fdat, fac_datf, fac_dlp, fac_liv, fac_dlp_tri, fac_liv_tri, fac_cpt, mode_rglt) values "
                            "(?, 'ENT', ?, ?, '44000', 'NANTES', ?, ?, '01/05/2026', '20260501', '15/06/2026', "
                            "'__/__/____', '20260615', '________', 'N', '30 jours')",
                            {QString("%1").arg(i, 6, 10, QChar('0')), QString("%1").arg(i % 800, 6, 10, QChar('0')),
                             QString("FOURNISSEUR %1").arg(i % 800), double(i % 1000), double(i % 1000) * 1.2});
        tx.commit();
    }) {
        makeCurrent("IR");
    }
};

Data& orders() {
    static Data d;
    return d;
}

// The articles, in their own folder ($ZENDARO_BENCH_DIR/supplier_lines).
struct Articles : benchsupport::DataFolder {
    Articles()
        : DataFolder(benchsupport::keptFolder("supplier_lines"),
                     [](const QString& folder) {
                         auto zen = db::Database::open(folder + "zendaro.mdb");
                         benchsupport::addArticles(*zen, kOrders);
                         zen->execute("insert into strfournis (fou_cod, fou_nom, fou_exp) values ('000007', 'MARTIN', 'N')");
                     }) {}
};

Articles& articles() {
    static Articles a;
    return a;
}

// The first page of the articles whose reference starts with the text, as
// the list shows them after a keystroke.
// What the last turn showed (order numbers, or the first article of each
// keystroke): each plain turn's is compared with the program's before it.
QStringList g_shown;

qsizetype plainArticlePage(sqlite3* db, const QByteArray& typed) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select * from strarticle where ref_art like ? escape '\\' order by ref_art,col_art limit 50",
                       -1, &st, nullptr);
    benchsupport::bindText(st, 1, typed + '%');
    qsizetype n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        if (n == 0) g_shown << benchsupport::namedColumns(st, {"ref_art"});
        ++n;
    }
    if (n == 0) g_shown << QString();
    sqlite3_finalize(st);
    return n;
}

void unloadAll() {
    ui::forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

IR_gesfoucde& openManager() {
    gl_typ_doc = "CDF";
    gl_num_doc = "";
    return *static_cast<IR_gesfoucde*>(ui::forms::load("IR_gesfoucde"));
}

// The first screen: the manager opened on the orders with its first rows.
int firstScreen() {
    const ui::DataGrid* g = openManager().DBGrid3;
    const int rows = g->rowCount();
    g_shown.clear();
    for (int r = 0; r < kShownOrders && r < rows; ++r) g_shown << g->cell(r, 0);
    unloadAll();
    return rows;
}

int plainFirstRows() {
    sqlite3* db = benchsupport::plainOpen(orders().folder + "cdefou.mdb");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from strfacent order by fac_no DESC limit 200", -1, &st, nullptr);
    int n = 0;
    g_shown.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        if (n < kShownOrders) g_shown << benchsupport::namedColumns(st, {"fac_no"});
        ++n;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// The first rows of the list, page after page, as the grid shows them.
qsizetype scrollGrid(IR_gesfoucde& f) {
    qsizetype n = 0;
    const int columns = f.DBGrid3->columnCount();
    g_shown.clear();
    for (int r = 0; r < kScrolledRows; ++r) {
        for (int c = 0; c < columns; ++c) n += f.DBGrid3->cell(r, c).size();
        g_shown << f.DBGrid3->cell(r, 0);
    }
    return n;
}

qsizetype plainScroll(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select FAC_NO, FAC_CDE, FAC_NOM, FAC_CP, FAC_VIL, FAC_TTC, FAC_HT, FAC_BL, fac_fdat, FAC_DLP, "
                       "fac_liv, fac_cpt, fac_datf, fac_dlp_tri, fac_liv_tri from strfacent order by fac_no DESC limit ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kScrolledRows);
    qsizetype n = 0;
    g_shown.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) n += benchsupport::columnText(st, c).size();
        g_shown << benchsupport::columnText(st, 0);
    }
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    documents::registerForms();
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    const auto t0 = std::chrono::steady_clock::now();
    orders();
    std::printf("%d supplier orders ready in %.1f s\n", kOrders,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchsupport::resetPeak();

    const auto shown = [] { return benchsupport::shownRows(g_shown); };
    const benchsupport::Turns first = benchsupport::inTurnsCompared(
        5, "the orders of the first screen", [] { return benchsupport::wallMs(firstScreen); },
        [] { return benchsupport::wallMs(plainFirstRows); }, shown);
    benchsupport::printTurns(QStringLiteral("first screen (manager opened on %1 orders, unloading included)").arg(kOrders),
                             first, 0);
    std::printf("  (aim: the first screen under 200 ms)\n");

    IR_gesfoucde& f = openManager();
    f.listModel()->completeCount();   // the grid counts its rows just after showing them
    sqlite3* db = benchsupport::plainOpen(orders().folder + "cdefou.mdb");
    const benchsupport::Turns scroll = benchsupport::inTurnsCompared(
        5, "the orders scrolled through",
        [&] {
            f.listModel()->refresh();   // read again, as after a search: outside the time
            f.listModel()->completeCount();
            return benchsupport::wallMs([&] { return scrollGrid(f); });
        },
        [&] { return benchsupport::wallMs([&] { return plainScroll(db); }); }, shown);
    benchsupport::printTurns(QStringLiteral("%1 rows scrolled through the grid").arg(kScrolledRows), scroll, 2);
    sqlite3_close(db);
    unloadAll();

    // The article list of a line: a reference typed letter by letter.
    articles().makeCurrent("IR");
    IR_gesfoucde& m = openManager();
    m.StartNewDocument();
    m.Txtcde->setText("000007");
    m.Txtcde_LostFocus();
    m.Option100[1]->setValue(true);
    m.cmdajout_l->click();
    sqlite3* zen = benchsupport::plainOpen(articles().folder + "zendaro.mdb");
    const QString target = benchsupport::articleRef(123456);
    const auto typeAll = [&] {
        qsizetype n = 0;
        g_shown.clear();
        for (int i = 1; i <= target.size(); ++i) {
            m.Txtart->setText(target.left(i));
            QCoreApplication::processEvents();   // what the key leaves for the window to do
            n += m.DBGrid2->rowCount();
            g_shown << (m.DBGrid2->rowCount() > 0 ? m.DBGrid2->cell(0, 0) : QString());
        }
        return n;
    };
    // The box emptied again before the next turn, outside the time: the
    // SQLite side reads nothing for it.
    const auto typedFromEmpty = [&] {
        m.Txtart->setText(QString());
        return benchsupport::wallMs(typeAll);
    };
    const auto plainAll = [&] {
        qsizetype n = 0;
        g_shown.clear();
        for (int i = 1; i <= target.size(); ++i) n += plainArticlePage(zen, target.left(i).toUtf8());
        return n;
    };
    const benchsupport::Turns keys = benchsupport::inTurnsCompared(
        5, "the first article after each keystroke", typedFromEmpty,
        [&] { return benchsupport::wallMs(plainAll); }, shown);
    benchsupport::printTurns(QStringLiteral("reference typed in %1 keystrokes over %2 articles").arg(target.size()).arg(kOrders),
                             keys, 3);
    sqlite3_close(zen);
    unloadAll();
    benchsupport::printMemory();
    return 0;
}
