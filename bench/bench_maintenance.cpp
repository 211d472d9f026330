// Two maintenance jobs over 1,000,000 rows, each beside plain SQLite doing
// the same work by hand in the same run:
// - the purchase price of the invoice lines of a period (job 05) over
//   1,000,000 invoice lines of 100,000 invoices and 50,000 articles, beside
//   one UPDATE ... FROM of the first article of each reference, as the
//   program writes it;
// - the monthly purchase prices (strpa) rebuilt from 1,000,000 movements of
//   50,000 articles, beside one INSERT ... SELECT with running window sums.
// Both sides run in one transaction to the end of COMMIT; the prices each
// side left are compared after every turn (the benchmark stops when they
// differ). Both jobs run again on a folder of a quarter of the invoices,
// articles and movements, for their growth. Prints the ratios.
#include "bench_support.h"
#include "maintenance/jobs.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kArticles = sized(50000, 4);
const int kInvoices = sized(100000, 4);
const int kLinesPerInvoice = 10;
const int kMovementsPerArticle = 20;

QString refOf(int i) { return QString("REF%1").arg(i, 6, 10, QChar('0')); }
QString monthOf(int n) { return QString("20%1%2").arg(10 + n % 10, 2, 10, QChar('0')).arg(1 + n % 12, 2, 10, QChar('0')); }

// The files of a folder: all the rows (scale 1), or a quarter of the
// articles, invoices and movements (kGrowth).
struct Data : benchsupport::DataFolder {
    int scale = 1;
    explicit Data(int scale) : scale(scale) {
        const int kArticles = ::kArticles / scale, kInvoices = ::kInvoices / scale;
        {
            auto zendaro = db::Database::open(folder + "zendaro.mdb");
            db::Transaction t(*zendaro);
            for (int i = 0; i < kArticles; ++i)
                zendaro->execute("insert into strarticle (ref_art, col_art, pri_eur) values (?, '000', ?)",
                                 {refOf(i), 1.0 + i % 97});
            t.commit();
        }
        {
            auto vente = db::Database::open(folder + "vente.mdb");
            db::Transaction t(*vente);
            for (int n = 0; n < kInvoices; ++n) {
                const QString no = QString::number(n).rightJustified(6, '0');
                const QString day = monthOf(n) + QString::number(1 + n % 28).rightJustified(2, '0');
                vente->execute("insert into strfacent (fac_no, fac_datf, fac_cde) values (?, ?, 'C00001')", {no, day});
                for (int k = 0; k < kLinesPerInvoice; ++k)
                    vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_dat) values (?, ?, ?, ?)",
                                   {no, QString::number(k).rightJustified(3, '0'),
                                    k == 0 ? QString() : refOf((n * 7 + k) % kArticles), day});
            }
            t.commit();
        }
        {
            auto stocks = db::Database::open(folder + "stocks.mdb");
            db::Transaction t(*stocks);
            for (int i = 0; i < kArticles; ++i)
                for (int k = 0; k < kMovementsPerArticle; ++k)
                    stocks->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, tri_stk, "
                                    "fou_stk, id_stk) values (?, '000', ?, ?, ?, ?, ?, ?)",
                                    {refOf(i), k % 4 == 3 ? "S" : "E", 1 + k % 5, 1.5 + k % 7,
                                     monthOf(k) + "15", QString("F%1").arg(k % 3), i * kMovementsPerArticle + k});
            t.commit();
        }
    }
};

int g_scale = 1;   // the folder in use

Data& benchData() { return dataAtScale<Data>(g_scale); }

sqlite3* plainWith(const QString& main, const QStringList& attached) {
    Data& d = benchData();
    sqlite3* h = benchsupport::plainOpen(d.folder + main);
    for (const QString& f : attached)
        exec(h, ("attach '" + (d.folder + f + ".mdb").toStdString() + "' as " + f.toStdString()).c_str());
    return h;
}

// The purchase prices cleared before each side (outside the clock): a side
// that writes nothing cannot match the other.
void clearLinePrices() {
    sqlite3* h = plainWith("vente.mdb", {});
    exec(h, "update strfaclig set fac_pa = null");
    sqlite3_close(h);
}
QString linePricesLeft() {
    return digestOf(benchData().folder + "vente.mdb", {}, "select fac_no, fac_lg, fac_pa from strfaclig order by fac_no, fac_lg");
}

// Job 05 over every year of the invoices (2010 to 2019).
double linesLayer() {
    Data& d = benchData();
    clearLinePrices();
    const auto t0 = Clock::now();
    maintenance::LineUpdate u;
    u.from = "20100101";
    u.to = "20191231";
    const int n = maintenance::updateInvoiceLines(d.folder, u);
    const double ms = msSince(t0);
    const int lines = kInvoices / d.scale * (kLinesPerInvoice - 1);
    if (n != lines) stopBenchmark(QString("job 05 wrote %1 lines, not %2").arg(n).arg(lines));
    return ms;
}

// One UPDATE ... FROM, as the program writes it: the lines of the period's
// invoices take the price of the first article of their reference.
double linesPlain() {
    clearLinePrices();
    const auto t0 = Clock::now();
    sqlite3* h = plainWith("zendaro.mdb", {"vente"});
    exec(h, "BEGIN IMMEDIATE");
    exec(h, "update vente.strfaclig set fac_pa = a.pri_eur from (select * from main.strarticle where rowid in (select "
            "min(rowid) from main.strarticle group by ref_art)) a where a.ref_art = strfaclig.fac_art and strfaclig.fac_lg "
            "<> '000' and strfaclig.fac_art <> 'TX' and strfaclig.fac_no in (select fac_no from vente.strfacent where "
            "fac_datf >= '20100101' and fac_datf <= '20191231')");
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

// The monthly prices cleared before each side (outside the clock).
void clearMonthlyPrices() {
    sqlite3* h = plainWith("suivipa.mdb", {});
    exec(h, "delete from strpa");
    sqlite3_close(h);
}
QString monthlyPricesLeft() {
    return digestOf(benchData().folder + "suivipa.mdb", {},
                    "select pa_ref, pa_col, pa_aaaamm, pa_frs, pa_pamp, coalesce(pa_nom_frs, '') from strpa "
                    "order by pa_ref, pa_col, pa_aaaamm, pa_frs");
}

double pricesLayer() {
    Data& d = benchData();
    clearMonthlyPrices();
    const auto t0 = Clock::now();
    const int rows = maintenance::rebuildMonthlyPurchasePrices(d.folder);
    const double ms = msSince(t0);
    if (rows == 0) stopBenchmark("no monthly price written");
    return ms;
}

// Without inventory lines in the journal, the running average is the
// running sums over the article's walk, read at the last movement of each
// supplier and month. The article's look-up names the journal's columns:
// the article file has its own ref_stk and col_stk, which an unqualified
// name would take (and find no article).
double pricesPlain() {
    clearMonthlyPrices();
    const auto t0 = Clock::now();
    sqlite3* h = plainWith("zendaro.mdb", {"stocks", "suivipa"});
    exec(h, "BEGIN IMMEDIATE");
    exec(h, "delete from suivipa.strpa where pa_aaaamm > '2008000'");
    exec(h, "insert into suivipa.strpa (pa_ref, pa_col, pa_aaaamm, pa_pamp, pa_frs, pa_nom_frs) "
            "select r, c, m, round(v / q, 3), f, '' from (select ref_stk r, col_stk c, substr(tri_stk, 1, 6) m, "
            "coalesce(fou_stk, '') f, "
            "sum(qte_stk * pri_stk) over w v, sum(qte_stk) over w q, "
            "row_number() over (partition by ref_stk, col_stk, coalesce(fou_stk, ''), substr(tri_stk, 1, 6) "
            "order by tri_stk desc, eta_stk) last "
            "from stocks.strmvtstk m where tri_stk > '20080000' and exists (select 1 from main.strarticle a where "
            "a.ref_art = m.ref_stk and a.col_art = m.col_stk) "
            "window w as (partition by ref_stk, col_stk order by coalesce(fou_stk, ''), tri_stk, eta_stk desc "
            "rows unbounded preceding)) where last = 1 and v > 0 and q > 0");
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        benchData();
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const BothSizes job05 = bothSizesInTurns(3, [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "purchase prices of the invoice lines", linesLayer, linesPlain, linePricesLeft);
    });
    printTurns(QString("purchase price of %1 invoice lines (job 05)").arg(kInvoices * kLinesPerInvoice), job05.whole, 2);
    const BothSizes monthly = bothSizesInTurns(3, [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "monthly purchase prices", pricesLayer, pricesPlain, monthlyPricesLeft);
    });
    printTurns(QString("monthly purchase prices from %1 movements").arg(kArticles * kMovementsPerArticle), monthly.whole, 2);
    printGrowth("job 05", kInvoices / kGrowth * kLinesPerInvoice, job05.quarter, kInvoices * kLinesPerInvoice, job05.whole);
    printGrowth("the monthly purchase prices", kArticles / kGrowth * kMovementsPerArticle, monthly.quarter,
                kArticles * kMovementsPerArticle, monthly.whole);
    printMemory();
    return 0;
}
