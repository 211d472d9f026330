// The workshop's movement card (QM_stkges) on a journal of 1,000,000
// movements, beside plain SQLite doing the same reads in the same run, on a
// connection opened with the same settings:
//   - opening the card: the screen loaded (files opened, the last movement of
//     the journal in date, reference and colour order shown with its article),
//     beside the plain query for the last movement and the article's row;
//   - scrolling: 1,000 presses of "&Précédent" then 1,000 of "&Suivant", each
//     showing its movement, beside the plain queries stepping the same way.
// Program and plain SQLite run five times each in turns; medians compared
// (the steps within 2 times; the opening, a screen shown, within 200 ms).
// The data folder is made once (in a child process, outside every timed
// part) and kept in $ZENDARO_BENCH_DIR/manufacturing_<rows>;
// $ZENDARO_BENCH_ROWS sets the movements. Prints the ratios and the memory.
#include "bench_support.h"
#include "manufacturing/QM_stkges.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "program/program.h"
#include "shell/globals.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kRows = benchRows();
const int kArticles = sized(10000);
const int kSteps = sized(1000);

DataFolder& benchFolder() {
    static DataFolder f(keptFolder("manufacturing_" + QString::number(kRows)), [](const QString& folder) {
        auto zendaro = db::Database::open(folder + "zendaro.mdb");
        addArticles(*zendaro, kArticles);
        auto stocks = db::Database::open(folder + "stocks.mdb");
        db::Transaction t(*stocks);
        for (int i = 0; i < kRows; ++i) {
            const QDate day = QDate(2020, 1, 1).addDays(i % 2500);
            stocks->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, dat_stk,"
                            " tri_stk, id_stk) values (?, '000', ?, ?, ?, 'ATELIER', ?, ?, ?)",
                            {articleRef((i * 7919) % kArticles), i % 3 ? "E" : "S", 1 + i % 9, 2.5,
                             day.toString("dd/MM/yyyy"), day.toString("yyyyMMdd"), i + 1});
        }
        t.commit();
    });
    return f;
}

// ---------------------------------------------------------------- the program

// The references the last turn showed (after opening; after the steps back,
// then forward): each plain turn's are compared with the card's before it.
QString g_shown;

QM_stkges* openCard() {
    gl_ajout_stk = vbFalse;
    return static_cast<QM_stkges*>(ui::forms::load("QM_stkges"));
}

double layerOpen() {
    ui::forms::unloadAll();
    QApplication::processEvents();
    const double ms = wallMs([] { return openCard()->txtref->Text().size(); });
    g_shown = openCard()->txtref->Text().trimmed();
    return ms;
}

double layerScroll() {
    QM_stkges* f = openCard();
    QString back;
    const double ms = wallMs([f, &back] {
        for (int i = 0; i < kSteps; ++i) f->CmdPrecede_Click();
        back = f->txtref->Text();
        for (int i = 0; i < kSteps; ++i) f->cmdsuivant_Click();
        return f->txtref->Text().size();
    });
    g_shown = back.trimmed() + " " + f->txtref->Text().trimmed();
    return ms;
}

// ---------------------------------------------------------------- plain SQLite

struct Plain {
    sqlite3* stocks = nullptr;
    sqlite3* zendaro = nullptr;
    sqlite3_stmt *last = nullptr, *prev = nullptr, *next = nullptr, *row = nullptr, *article = nullptr;
    QByteArray tri, ref, col;
    qint64 rowid = 0;
    Plain() {
        stocks = plainOpen(benchFolder().file("stocks.mdb"));
        zendaro = plainOpen(benchFolder().file("zendaro.mdb"));
        const char* fields = "select tri_stk, ref_stk, col_stk, rowid from strmvtstk ";
        const QByteArray up = " order by tri_stk, ref_stk, col_stk, rowid limit 1";
        const QByteArray down = " order by tri_stk desc, ref_stk desc, col_stk desc, rowid desc limit 1";
        sqlite3_prepare_v2(stocks, QByteArray(fields) + down, -1, &last, nullptr);
        sqlite3_prepare_v2(stocks, QByteArray(fields) + "where (tri_stk, ref_stk, col_stk, rowid) < (?, ?, ?, ?)" + down,
                           -1, &prev, nullptr);
        sqlite3_prepare_v2(stocks, QByteArray(fields) + "where (tri_stk, ref_stk, col_stk, rowid) > (?, ?, ?, ?)" + up, -1,
                           &next, nullptr);
        sqlite3_prepare_v2(stocks, "select ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, memo_stk, dat_stk"
                                   " from strmvtstk where rowid = ?",
                           -1, &row, nullptr);
        sqlite3_prepare_v2(zendaro, "select lib_art, stk1_art, stk2_art, stk3_art, dpr_eur from strarticle"
                                    " where ref_art = ? and col_art = ?",
                           -1, &article, nullptr);
    }
    ~Plain() {
        for (sqlite3_stmt* s : {last, prev, next, row, article}) sqlite3_finalize(s);
        sqlite3_close(stocks);
        sqlite3_close(zendaro);
    }
    // One step: the place, then the fields of the movement the card shows and its article.
    int show(sqlite3_stmt* step, bool keyed) {
        if (keyed) {
            bindText(step, 1, tri);
            bindText(step, 2, ref);
            bindText(step, 3, col);
            sqlite3_bind_int64(step, 4, rowid);
        }
        if (sqlite3_step(step) == SQLITE_ROW) {
            tri = columnText(step, 0).toUtf8();
            ref = columnText(step, 1).toUtf8();
            col = columnText(step, 2).toUtf8();
            rowid = sqlite3_column_int64(step, 3);
        }
        sqlite3_reset(step);
        sqlite3_bind_int64(row, 1, rowid);
        int n = 0;
        while (sqlite3_step(row) == SQLITE_ROW) n += sqlite3_column_count(row);
        sqlite3_reset(row);
        bindText(article, 1, ref);
        bindText(article, 2, col);
        while (sqlite3_step(article) == SQLITE_ROW) ++n;
        sqlite3_reset(article);
        return n;
    }
};

double plainOpenMs() {
    QString shown;
    const double ms = wallMs([&shown] {
        Plain p;
        const int n = p.show(p.last, false);
        shown = QString::fromUtf8(p.ref);
        return n;
    });
    g_shown = shown.trimmed();
    return ms;
}

double plainScroll() {
    Plain p;
    p.show(p.last, false);
    QByteArray back;
    const double ms = wallMs([&p, &back] {
        int n = 0;
        for (int i = 0; i < kSteps; ++i) n += p.show(p.prev, true);
        back = p.ref;
        for (int i = 0; i < kSteps; ++i) n += p.show(p.next, true);
        return n;
    });
    g_shown = QString::fromUtf8(back).trimmed() + " " + QString::fromUtf8(p.ref).trimmed();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchFolder();   // set-up: outside every timed part (a child process makes the rows)
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    program::registerAllForms();
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    benchFolder().makeCurrent("QM");
    resetPeak();
    std::printf("workshop movement card on %d movements\n", kRows);
    const auto shown = [] { return g_shown; };
    // Opening the card is a screen's first showing (the form built, the files
    // opened): its aim is the time the user waits, as for every screen.
    const Turns opened = inTurnsCompared(5, "the movement shown on opening", layerOpen, plainOpenMs, shown);
    printTurns("QM_stkges, opened on the last movement", opened, 0);
    printWithin("QM_stkges, opened on the last movement", opened.layer(), 200,
                QString("  [median of %1]").arg(opened.layerMs.size()));
    printTurns(QString("QM_stkges, %1 steps back and %1 forward").arg(kSteps),
               inTurnsCompared(5, "the movements shown by the steps", layerScroll, plainScroll, shown), 2);
    ui::forms::unloadAll();
    printMemory();
    return 0;
}
