// The document search on 1,000,000 invoice lines (100,000 invoices of ten
// lines, the real tables of a data folder), beside plain SQLite doing the
// same work in the same run on the same file:
//   - the search screen's answer: "Valider" with the criteria set, the first
//     rows of the result grid read and the total before tax shown;
//   - plain SQLite: the first page of the same selection in the same order
//     (values bound) and its total, in two statements, on a connection kept
//     from one answer to the next as the screen keeps its own.
// The count of the rows comes apart, after the answer, on both sides left out.
// Five answers of each side in turns, medians compared (aim: within 2x).
// Searches: every line (the defaults), one customer, one article, a month of
// dates, and the headers with every default. Target: each answer under one
// second. The data folder is made once (in a child process, outside every
// timed part) and kept in $ZENDARO_BENCH_DIR/search (default: a folder of the
// temporary folder).
#include "bench_support.h"
#include "data/catalogue.h"
#include "documents/XA_facdiv.h"
#include "documents/core/doc_search.h"
#include "documents/forms.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <cmath>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int kInvoices = benchsupport::sized(100000);
const int kLinesPerInvoice = 10;
const int kShown = 40;   // rows a grid shows at once

QString folder() { return benchsupport::keptFolder("search"); }
QString six(int n) { return benchsupport::sixDigits(n); }

// Headers and lines written with prepared statements in one transaction.
void makeData() {
    benchsupport::DataFolder made(folder(), [](const QString& f) {
        benchsupport::writeSales(f, [](sqlite3* db) {
            sqlite3_stmt* h = nullptr;
            sqlite3_stmt* l = nullptr;
            sqlite3_prepare_v2(db,
                               "insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cp, fac_vil, fac_ht, fac_ttc, "
                               "fac_fdat, fac_datf) values (?, 'ENT', ?, ?, '75000', 'PARIS', ?, ?, ?, ?)",
                               -1, &h, nullptr);
            sqlite3_prepare_v2(db,
                               "insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_cok, fac_lib, fac_qtel, "
                               "fac_pv, fac_ht, fac_tva) values (?, ?, ?, ?, ?, '000', ?, ?, ?, ?, 1)",
                               -1, &l, nullptr);
            const auto text = [](sqlite3_stmt* st, int i, const QString& v) { benchsupport::bindText(st, i, v.toUtf8()); };
            for (int i = 1; i <= kInvoices; ++i) {
                const QString no = six(i), cde = benchsupport::salesCustomer(i);
                const QDate date = benchsupport::salesDate(i, kInvoices);
                text(h, 1, no);
                text(h, 2, cde);
                text(h, 3, "CLIENT " + cde);
                sqlite3_bind_double(h, 4, (i % 1000) * 10.0);
                sqlite3_bind_double(h, 5, (i % 1000) * 12.0);
                text(h, 6, date.toString("dd/MM/yyyy"));
                text(h, 7, date.toString("yyyyMMdd"));
                sqlite3_step(h);
                sqlite3_reset(h);
                for (int k = 0; k <= kLinesPerInvoice; ++k) {   // line "000" and ten lines
                    text(l, 1, no);
                    text(l, 2, QString::number(k).rightJustified(3, '0'));
                    text(l, 3, cde);
                    text(l, 4, date.toString("yyyyMMdd"));
                    text(l, 5, k == 0 ? QString() : benchsupport::salesArticle(i, k));
                    text(l, 6, "ARTICLE");
                    sqlite3_bind_double(l, 7, k);
                    sqlite3_bind_double(l, 8, 10.0);
                    if (k % 4 == 3) sqlite3_bind_null(l, 9);   // lines not priced: Null amounts
                    else sqlite3_bind_double(l, 9, k * 10.0);
                    sqlite3_step(l);
                    sqlite3_reset(l);
                }
            }
            sqlite3_finalize(h);
            sqlite3_finalize(l);
        });
    });
}

XA_facdiv& screen() {
    static XA_facdiv* s = [] {
        gl_chemin = folder();
        gl_spe_cod = "XA";
        gl_typ_doc = "FAC";
        return static_cast<XA_facdiv*>(ui::forms::load("XA_facdiv"));
    }();
    return *s;
}

struct Search {
    const char* name;
    bool lines;
    int customer;     // 0: every customer
    int article;      // -1: every article
    bool oneMonth;
};
const Search kSearches[] = {
    {"lines, every default", true, 0, -1, false},
    {"lines of one customer", true, 1234, -1, false},
    {"lines of one article", true, 0, 777, false},
    {"lines of one month", true, 0, -1, true},
    {"headers, every default", false, 0, -1, false},
};

void setCriteria(XA_facdiv& s, const Search& k) {
    s.Option5[k.lines ? 1 : 0]->setValue(true);
    s.Option2[k.customer ? 0 : 1]->setValue(true);
    s.Txtclt->setText(k.customer ? six(k.customer) : "000000");
    if (k.lines) {
        s.Option6[k.article >= 0 ? 0 : 1]->setValue(true);
        s.Txtref->setText(k.article >= 0 ? "ART" + QString::number(k.article).rightJustified(5, '0') : "0000000000000");
        s.txtcol->setText("000");
    }
    s.Option3[k.oneMonth ? 1 : 2]->setValue(true);
    if (k.oneMonth) {
        s.Mskdatfd->setText("01/03/2025");
        s.Mskdatff->setText("31/03/2025");
    }
}

// What the last answer showed: the numbers (and lines) of its first rows and
// its total before tax, to the cent; both sides must show the same.
QString g_lastAnswer;
QString answerText(const QStringList& keys, double total) {
    return benchsupport::shownRows(keys, QString(", total %1").arg(total, 0, 'f', 2));
}

// The screen's answer: "Valider", then the first rows of the result grid
// read as the grid shows them; the total before tax is part of the answer.
// The count of the rows follows apart (waited for outside the time).
double screenAnswer(const Search& k) {
    XA_facdiv& s = screen();
    setCriteria(s, k);
    const auto t0 = benchsupport::Clock::now();
    s.cmdValide_Click();
    ui::DataGrid* g = k.lines ? s.DBGrid4 : s.DBGrid3;
    for (int r = 0; r < kShown && r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c) benchmark::DoNotOptimize(g->cell(r, c));
    benchmark::DoNotOptimize(s.total());
    const double ms = benchsupport::msSince(t0);
    QStringList keys;
    for (int r = 0; r < kShown && r < g->rowCount(); ++r) keys << (k.lines ? g->cell(r, 0) + "/" + g->cell(r, 1) : g->cell(r, 0));
    g_lastAnswer = answerText(keys, s.total());
    QElapsedTimer limit;
    limit.start();
    QTimer tick;
    tick.start(2);
    while (!g->queryModel()->query()->counted() && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return ms;
}

// Plain SQLite: the first page of the same selection in the same order (values
// bound), the rows shown decoded, and its total.
double plainAnswer(const Search& k) {
    documents::SearchCriteria c;
    c.lines = k.lines;
    c.oneCustomer = k.customer != 0;
    c.customer = six(k.customer);
    c.oneReference = k.article >= 0;
    c.reference = "ART" + QString::number(k.article).rightJustified(5, '0');
    c.colour = "000";
    if (k.oneMonth) {
        c.dateMode = 1;
        c.dateFrom = "01/03/2025";
        c.dateTo = "31/03/2025";
    }
    const documents::SearchQuery q = documents::searchQuery(c);
    const QByteArray page = (q.sql() + " limit 200").toUtf8();
    // the total as the screen counts it: each row's amount to the cent
    const QByteArray total = ("select fac_ht from " + q.table + q.where).toUtf8();
    // the connection kept from one answer to the next, as the screen keeps its own
    static sqlite3* db = benchsupport::plainOpen(folder() + "vente.mdb");
    const auto t0 = benchsupport::Clock::now();
    QStringList keys;
    double sum = 0;
    for (int part = 0; part < 2; ++part) {
        const bool isTotal = part == 1;
        const QByteArray& sql = isTotal ? total : page;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            benchsupport::stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(db)));
        for (int i = 0; i < q.params.size(); ++i) {
            const QByteArray v = q.params[i].toString().toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int row = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (isTotal) {
                sum += std::round(sqlite3_column_double(st, 0) * 100.0) / 100.0;
                continue;
            }
            if (row++ < kShown)
                for (int col = 0; col < sqlite3_column_count(st); ++col) benchmark::DoNotOptimize(sqlite3_column_text(st, col));
            if (row <= kShown) keys << benchsupport::namedColumns(st, k.lines ? QStringList{"fac_no", "fac_lg"} : QStringList{"fac_no"});
        }
        sqlite3_finalize(st);
    }
    const double ms = benchsupport::msSince(t0);
    g_lastAnswer = answerText(keys, sum);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    documents::registerForms();
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    benchmark::Initialize(&argc, argv);
    const auto t0 = std::chrono::steady_clock::now();
    makeData();
    std::printf("%d invoice lines ready in %.1f s\n", kInvoices * kLinesPerInvoice,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchsupport::resetPeak();
    // $ZENDARO_BENCH_SEARCH: one search only (its index), and $ZENDARO_BENCH_TURNS turns (5)
    bool one = false;
    const int only = qEnvironmentVariableIntValue("ZENDARO_BENCH_SEARCH", &one);
    const int turns = benchsupport::positiveEnv("ZENDARO_BENCH_TURNS", 5);
    for (const Search& k : kSearches) {
        if (one && &k != &kSearches[only]) continue;
        // each plain answer compared with the screen's answer before it
        const benchsupport::Turns t = benchsupport::inTurnsCompared(
            turns, QString("search, %1").arg(k.name), [&] { return screenAnswer(k); }, [&] { return plainAnswer(k); },
            [] { return g_lastAnswer; });
        benchsupport::printTurns(QString("search, %1").arg(k.name), t, 2);
    }
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
