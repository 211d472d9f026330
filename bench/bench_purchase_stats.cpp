// Purchase statistics on 1,000,000 stock movements (900,000 supplier entries
// of 200 suppliers on 20,000 articles, two years of dates), the program beside
// SQLite alone in the same run, on the same files:
//   - the screen XA_stkstat opened (combos, selection, the list's first page
//     read and its cells made) beside the first 200 rows of the same query,
//     same order, by SQLite alone (aim: under 200 ms);
//   - the supplier/article report walked to its grand total, as a recap, on
//     the recording surface (rows read in the report's order, group sums,
//     supplier and article look-ups, total lines) beside one hand-written
//     GROUP BY giving the same sums (aim: within 2 times).
// Wall times, both sides in turns ($ZENDARO_BENCH_TURNS, 3), medians compared.
// The data folder is made once (in a child process, outside every timed
// part) and kept in $ZENDARO_BENCH_DIR/purchase_stats.
#include "bench_support.h"
#include "data/catalogue.h"
#include "platform/print/report.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "program/program.h"
#include "shell/globals.h"
#include "stock/XA_stkstat.h"
#include "stock/purchase_stats.h"

#include <QApplication>
#include <cstdio>

using namespace benchsupport;

namespace {

const int kMovements = 1000000;
const int kArticles = 20000;
const int kSuppliers = 200;

QString supplierCode(int s) { return QStringLiteral("%1").arg(s + 1, 6, 10, QChar('0')); }

DataFolder& benchFolder() {
    static DataFolder d(keptFolder("purchase_stats"), [](const QString& f) {
        {
            auto zendaro = db::Database::open(f + "zendaro.mdb");
            addArticles(*zendaro, kArticles);
            db::Transaction t(*zendaro);
            for (int s = 0; s < kSuppliers; ++s)
                zendaro->execute("insert into strfournis (fou_cod, fou_nom, fou_vil) values (?, ?, 'LILLE')",
                                 {supplierCode(s), QStringLiteral("FOURNISSEUR %1").arg(s)});
            t.commit();
        }
        sqlite3* h = plainOpen(f + "stocks.mdb");
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk, fou_stk, "
                           "nom_stk, com_stk, fam_stk, id_stk) values (?, '000', ?, ?, ?, ?, ?, ?, 'FOURNISSEUR', 'BL', 'BIE', ?)",
                           -1, &st, nullptr);
        const QDate first(2025, 1, 1);
        for (int i = 0; i < kMovements; ++i) {
            const int a = int((qint64(i) * 7919) % kArticles);
            const QDate d = first.addDays(i % 730);
            bindText(st, 1, articleRef(a).toUtf8());
            sqlite3_bind_text(st, 2, i % 10 == 9 ? "S" : "E", 1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, 1 + i % 12);
            sqlite3_bind_double(st, 4, 0.5 + (i % 40) * 0.25);
            bindText(st, 5, d.toString("dd/MM/yyyy").toUtf8());
            bindText(st, 6, d.toString("yyyyMMdd").toUtf8());
            bindText(st, 7, supplierCode(a % kSuppliers).toUtf8());
            sqlite3_bind_int(st, 8, i + 1);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    });
    return d;
}

// The conditions of the program's selection, written the same way.
const char* kWhere = "+tri_stk >= ? and +tri_stk <= ? and eta_stk = 'E' and fou_stk > ''";

// ---------------------------------------------------------------- first page

double screenLayer() {
    const auto t0 = Clock::now();
    auto* f = static_cast<XA_stkstat*>(ui::forms::show(QStringLiteral("XA_stkstat")));
    // The cells of the rows a grid shows first.
    int chars = 0;
    for (int r = 0; r < 30 && r < f->DBGrid1->rowCount(); ++r)
        for (int c = 0; c < 12; ++c) chars += int(f->DBGrid1->cell(r, c).size());
    const double ms = msSince(t0);
    benchmark::DoNotOptimize(chars);
    ui::forms::unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// A query of SQLite alone on the journal, every period, stepped to its end.
double plainQuery(const QByteArray& sql) {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(benchFolder().folder + "stocks.mdb");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "00000000", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "99999999", -1, SQLITE_STATIC);
    benchmark::DoNotOptimize(stepAll(st));
    sqlite3_close(h);
    return msSince(t0);
}

double firstPagePlain() {
    return plainQuery(QByteArray("select ref_stk, fou_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk, fam_stk, sfam_stk, "
                                 "ssfam_stk, com_stk, memo_stk from strmvtstk where ") +
                      kWhere + " order by fou_stk, ref_stk, col_stk, tri_stk limit 200");
}

// ---------------------------------------------------------------- report walk

stock::PurchaseSelection allEntries() {
    stock::PurchaseCriteria c;
    c.startText = c.endText = "__/__/____";
    c.supplier = c.article = "999999";
    c.family = c.subFamily = c.subSubFamily = "999";
    return stock::purchaseSelection(c, true);
}

int pagesOfLastRun = 0;

double reportLayer(bool detail) {
    print::RecordingSurface surface;
    const auto t0 = Clock::now();
    db::DatabasePtr files = stock::openPurchaseFiles(benchFolder().folder);
    stock::PurchaseReportOptions o;
    o.kind = stock::PurchaseReport::SupplierArticle;
    o.detail = detail;
    o.titre = " du __/__/____ au __/__/____";
    o.printedAt = QDateTime::currentDateTime();
    print::ReportRunner runner(surface, stock::purchaseReportSetup(o));
    runner.run([&](print::ReportRunner& r) { stock::printPurchaseReport(r, files, allEntries(), o); });
    const double ms = msSince(t0);
    pagesOfLastRun = surface.documents().empty() ? 0 : surface.last().pages;
    return ms;
}

double groupByPlain() {
    return plainQuery(QByteArray("select fou_stk, ref_stk, col_stk, sum(ifnull(qte_stk, 0)), "
                                 "sum(ifnull(qte_stk, 0) * ifnull(pri_stk, 0)) from strmvtstk where ") +
                      kWhere + " group by fou_stk, ref_stk, col_stk order by fou_stk, ref_stk, col_stk");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchFolder();   // set-up: outside every timed part
    data::createOrUpdateDataFolder(benchFolder().folder);   // indexes added since the folder was made
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchFolder().makeCurrent("GV");
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    program::registerAllForms();
    resetPeak();
    const int turns = positiveEnv("ZENDARO_BENCH_TURNS", 3);

    const Turns screen = inTurns(turns, screenLayer, firstPagePlain);
    printTurns(QString("XA_stkstat opened, first page of %1 movements (aim: 200 ms)").arg(kMovements), screen, 0);
    std::printf("  first page %s the 200 ms aim (median %.1f ms)\n", screen.layer() < 200 ? "within" : "OUTSIDE",
                screen.layer());

    const Turns recap = inTurns(turns, [] { return reportLayer(false); }, groupByPlain);
    printTurns(QString("supplier/article report, recap, %1 movements, beside one GROUP BY").arg(kMovements), recap, 2);
    std::printf("  %d pages\n", pagesOfLastRun);
    printMemory();
    return 0;
}
