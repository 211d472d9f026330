// Purchase statistics on 1,000,000 stock movements (900,000 supplier entries
// of 200 suppliers on 20,000 articles, two years of dates), the program beside
// SQLite alone in the same run, on the same files:
//   - the screen XA_stkstat opened (combos, selection, the list's first page
//     read and its cells made) beside the first 200 rows of the same query,
//     same order, by SQLite alone (aim: under 200 ms);
//   - the supplier/article report walked to its grand total, as a recap, on
//     the recording surface (rows read in the report's order, group sums,
//     supplier and article look-ups, total lines) beside one hand-written
//     GROUP BY giving the same sums (aim: within 2 times); after each plain
//     turn the totals the report printed (each article of each supplier,
//     then each supplier) are compared with the GROUP BY's.
// Wall times, both sides in turns ($ZENDARO_BENCH_TURNS, 3), medians compared.
// The recap runs again on a folder of a quarter of the movements, articles
// and suppliers, for its growth. The data folders are made once (in a child
// process, outside every timed part) and kept in
// $ZENDARO_BENCH_DIR/purchase_stats and purchase_stats_quarter.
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
#include <algorithm>
#include <cstdio>
#include <map>

using namespace benchsupport;

namespace {

const int kMovements = sized(1000000, 4);
const int kArticles = sized(20000, 4);
const int kSuppliers = sized(200, 4);

QString supplierCode(int s) { return QStringLiteral("%1").arg(s + 1, 6, 10, QChar('0')); }

// The folder in use: every movement (1), or a quarter of the movements,
// articles and suppliers (kGrowth).
int g_scale = 1;

struct Folder : DataFolder {
    explicit Folder(int scale);
};
DataFolder& benchFolder() { return dataAtScale<Folder>(g_scale); }

Folder::Folder(int scale)
    : DataFolder(keptFolder(scale == 1 ? QStringLiteral("purchase_stats") : QStringLiteral("purchase_stats_quarter")),
                 [scale](const QString& f) {
        const int kMovements = ::kMovements / scale, kArticles = ::kArticles / scale, kSuppliers = ::kSuppliers / scale;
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
    }) {}

// The conditions of the program's selection, written the same way.
const char* kWhere = "+tri_stk >= ? and +tri_stk <= ? and +eta_stk = 'E' and fou_stk > ''";

// ---------------------------------------------------------------- first page

// The articles of the first rows the last side showed: each plain turn's are
// compared with the screen's before it.
QStringList g_shown;
const int kShownRows = 30;

double screenLayer() {
    const auto t0 = Clock::now();
    auto* f = static_cast<XA_stkstat*>(ui::forms::show(QStringLiteral("XA_stkstat")));
    // The cells of the rows a grid shows first.
    int chars = 0;
    for (int r = 0; r < kShownRows && r < f->DBGrid1->rowCount(); ++r)
        for (int c = 0; c < 12; ++c) chars += int(f->DBGrid1->cell(r, c).size());
    const double ms = msSince(t0);
    g_shown.clear();
    for (int r = 0; r < kShownRows && r < f->DBGrid1->rowCount(); ++r) g_shown << f->DBGrid1->cell(r, 0);
    benchmark::DoNotOptimize(chars);
    ui::forms::unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// A query of SQLite alone on the journal, every period, stepped to its end.
double plainQuery(const QByteArray& sql, QStringList* firstColumn = nullptr) {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(benchFolder().folder + "stocks.mdb");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "00000000", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "99999999", -1, SQLITE_STATIC);
    benchmark::DoNotOptimize(stepAll(st, nullptr, firstColumn));
    sqlite3_close(h);
    return msSince(t0);
}

double firstPagePlain() {
    QStringList refs;
    const double ms = plainQuery(QByteArray("select ref_stk, fou_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk, fam_stk, "
                                            "sfam_stk, ssfam_stk, com_stk, memo_stk from strmvtstk where ") +
                                     kWhere + " order by fou_stk, ref_stk, col_stk, tri_stk limit 200",
                                 &refs);
    g_shown = refs.mid(0, kShownRows);
    return ms;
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
// The group totals the side that ran last gave: each article of a supplier,
// in the report's order ("ref|colour qty", "ref|colour value"), then each
// supplier ("fou qty", "fou value").
KeyedSums lastTotals;

double frenchNumber(QString t) { return t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// The totals the report printed: its lines holding "Total", their texts in
// the order of their places (code, colour or name, ..., quantity, value); a
// supplier's is bold.
KeyedSums printedTotals(const print::Document& doc) {
    KeyedSums articles, suppliers;
    for (int page = 1; page <= doc.pages; ++page) {
        std::map<double, std::vector<print::TextOp>> rows;
        for (const print::TextOp& t : doc.textsOn(page)) rows[t.y].push_back(t);
        for (auto& [y, row] : rows) {
            std::sort(row.begin(), row.end(), [](const print::TextOp& a, const print::TextOp& b) { return a.x < b.x; });
            if (row.size() < 4 || std::none_of(row.begin(), row.end(), [](const print::TextOp& t) { return t.text == "Total"; }))
                continue;
            const double qty = frenchNumber(row[row.size() - 2].text), value = frenchNumber(row.back().text);
            KeyedSums& to = row.front().bold ? suppliers : articles;
            const QString key = row.front().bold ? row.front().text : row[0].text + "|" + row[1].text;
            to.keys << key + " qty" << key + " value";
            to.sums.push_back(qty);
            to.sums.push_back(value);
        }
    }
    articles.keys << suppliers.keys;
    articles.sums.insert(articles.sums.end(), suppliers.sums.begin(), suppliers.sums.end());
    return articles;
}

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
    lastTotals = surface.documents().empty() ? KeyedSums{} : printedTotals(surface.last());
    return ms;
}

// The hand-written side: one GROUP BY, its rows read, the suppliers' totals
// summed from them.
double groupByPlain() {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(benchFolder().folder + "stocks.mdb");
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("select fou_stk, ref_stk, col_stk, sum(ifnull(qte_stk, 0)), "
                                      "sum(ifnull(qte_stk, 0) * ifnull(pri_stk, 0)) from strmvtstk where ") +
                           kWhere + " group by fou_stk, ref_stk, col_stk order by fou_stk, ref_stk, col_stk";
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "00000000", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "99999999", -1, SQLITE_STATIC);
    KeyedSums articles, suppliers;
    QString supplier;
    double supplierQty = 0, supplierValue = 0;
    const auto closeSupplier = [&] {
        if (supplier.isEmpty()) return;
        suppliers.keys << supplier + " qty" << supplier + " value";
        suppliers.sums.push_back(supplierQty);
        suppliers.sums.push_back(supplierValue);
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString fou = columnText(st, 0);
        if (fou != supplier) {
            closeSupplier();
            supplier = fou;
            supplierQty = supplierValue = 0;
        }
        const QString key = columnText(st, 1) + "|" + columnText(st, 2);
        const double qty = sqlite3_column_double(st, 3), value = sqlite3_column_double(st, 4);
        articles.keys << key + " qty" << key + " value";
        articles.sums.push_back(qty);
        articles.sums.push_back(value);
        supplierQty += qty;
        supplierValue += value;
    }
    closeSupplier();
    sqlite3_finalize(st);
    sqlite3_close(h);
    const double ms = msSince(t0);
    articles.keys << suppliers.keys;
    articles.sums.insert(articles.sums.end(), suppliers.sums.begin(), suppliers.sums.end());
    lastTotals = articles;
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int scale : {kGrowth, 1}) {   // set-up: outside every timed part
        g_scale = scale;
        benchFolder();
        data::createOrUpdateDataFolder(benchFolder().folder);   // indexes added since the folder was made
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchFolder().makeCurrent("GV");
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    program::registerAllForms();
    resetPeak();
    const int turns = positiveEnv("ZENDARO_BENCH_TURNS", 3);

    const Turns screen =
        inTurnsCompared(turns, "the first rows of XA_stkstat", screenLayer, firstPagePlain, [] { return shownRows(g_shown); });
    printTurns(QString("XA_stkstat opened, first page of %1 movements").arg(kMovements), screen, 0);
    printWithin(QString("XA_stkstat opened, first page of %1 movements").arg(kMovements), screen.layer(), 200,
                QString("  [median of %1]").arg(screen.layerMs.size()));

    const auto recapTurns = [](int scale) {
        g_scale = scale;
        return inTurnsChecked(
            1, [] { return reportLayer(false); }, groupByPlain, [] { return lastTotals; },
            [](const KeyedSums& program, const KeyedSums& plain) {
                if (program.keys.isEmpty()) stopBenchmark("the recap printed no totals");
                requireSameSums("recap totals (articles of each supplier, then suppliers)", program, plain);
            });
    };
    const BothSizes recap = bothSizesInTurns(turns, recapTurns);
    printTurns(QString("supplier/article report, recap, %1 movements, beside one GROUP BY").arg(kMovements), recap.whole, 2);
    printGrowth("the supplier/article recap", kMovements / kGrowth, recap.quarter, kMovements, recap.whole);
    printMemory();
    return 0;
}
