// The stock recalculation of 100,000 articles from 700,000 movements and
// 300,000 invoice lines (one inventory per article, then entries and exits),
// beside plain SQLite doing one hand-written aggregate over the same files in
// the same run: one UPDATE of the three counters from a GROUP BY over the
// journal and the invoice lines, in one transaction, from each key's last
// inventory on, with the average and last prices the run writes. Both sides
// must leave the same articles. Both sides run again on a folder of a
// quarter of the articles (and so of the movements and invoice lines), for
// their growth. Prints the ratio (aim: within 2x).
#include "bench_support.h"
#include "platform/db/db.h"
#include "stock/recalc.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kArticles = sized(100000, 4);
const int kMovementsPerArticle = 7;
const int kLinesPerArticle = 3;

QString refOf(int i) { return QString("REF%1").arg(i, 6, 10, QChar('0')); }
QString dayOf(int n) { return QString("2026%1%2").arg(1 + n % 12, 2, 10, QChar('0')).arg(1 + n % 28, 2, 10, QChar('0')); }

// All the articles (scale 1), or a quarter of them (kGrowth).
struct Data : benchsupport::DataFolder {
    explicit Data(int scale) {
        const int kArticles = ::kArticles / scale;
        {
            auto zendaro = db::Database::open(folder + "zendaro.mdb");
            db::Transaction t(*zendaro);
            for (int i = 0; i < kArticles; ++i)
                zendaro->execute("insert into strarticle (ref_art, col_art, lib_art, ref_stk, col_stk, stk_ges)"
                                 " values (?, '000', ?, ?, '000', 'O')",
                                 {refOf(i), QString("ARTICLE %1").arg(i), refOf(i)});
            t.commit();
        }
        {
            auto stocks = db::Database::open(folder + "stocks.mdb");
            db::Transaction t(*stocks);
            for (int i = 0; i < kArticles; ++i) {
                stocks->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, tri_stk, id_stk)"
                                " values (?, '000', 'I', 10, 2, '20260101', ?)",
                                {refOf(i), i * kMovementsPerArticle + 1});
                for (int k = 1; k < kMovementsPerArticle; ++k)
                    stocks->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, tri_stk, id_stk)"
                                    " values (?, '000', ?, ?, ?, ?, ?)",
                                    {refOf(i), k % 2 ? "E" : "S", 1 + k % 5, 1.5 + k, dayOf(i + k),
                                     i * kMovementsPerArticle + 1 + k});
            }
            t.commit();
        }
        {
            auto vente = db::Database::open(folder + "vente.mdb");
            db::Transaction t(*vente);
            int n = 0;
            for (int i = 0; i < kArticles; ++i)
                for (int k = 0; k < kLinesPerArticle; ++k, ++n)
                    vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_refstk, fac_colstk,"
                                   " fac_dat, fac_qtel) values (?, ?, ?, '000', ?, '000', ?, ?)",
                                   {QString::number(n / 100).rightJustified(6, '0'),
                                    QString::number(n % 100).rightJustified(3, '0'), refOf(i), refOf(i),
                                    dayOf(i * 3 + k), 1 + k});
            t.commit();
        }
    }
};

int g_scale = 1;   // the folder in use
Data& benchData() { return dataAtScale<Data>(g_scale); }

double layerOnce() {
    Data& d = benchData();
    const auto t0 = Clock::now();
    const stock::RecalcResult r = stock::recalculateStock(d.folder, "XA", "20260101", "20261231");
    const double ms = msSince(t0);
    if (r.articles != kArticles / g_scale) stopBenchmark("not every article was written");
    return ms;
}

// The files of the run, as the plain side attaches them.
std::vector<std::pair<QString, QString>> attachedFiles() {
    Data& d = benchData();
    return {{"stocks", d.folder + "stocks.mdb"}, {"vente", d.folder + "vente.mdb"}};
}

// What either side leaves: every article's counters and prices.
QString articlesLeft() {
    return digestOf(benchData().folder + "zendaro.mdb", {},
                    "select ref_art, col_art, stk1_art, stk2_art, stk3_art, pri_eur, dpr_eur from strarticle"
                    " order by rowid");
}

// Before each side (outside its clock): the counters and prices cleared, so
// that a side that writes nothing cannot pass for one that wrote them.
void clearArticles() {
    sqlite3* h = plainOpen(benchData().folder + "zendaro.mdb");
    exec(h, "update strarticle set stk1_art = 0, stk2_art = 0, stk3_art = 0, pri_eur = null, dpr_eur = null");
    sqlite3_close(h);
}

double layerTurn() {
    clearArticles();
    return layerOnce();
}

// The same in plain SQLite: the files opened and attached, one statement in
// one transaction, wall time to the end of COMMIT. It does what the run does:
// each key from its last inventory of the range on, the journal read through
// its key index as the program reads it ("+tri_stk", "+eta_stk": neither
// the range nor the kind bounds an index), the invoiced exits added, the average price of the inventories and
// entries and the price of the last of them.
double plainOnce() {
    Data& d = benchData();
    const char* sql =
        "with base (r, c, d) as (select ref_stk, col_stk, max(tri_stk) from stocks.strmvtstk"
        "  where +eta_stk = 'I' and +tri_stk >= '20260101' and +tri_stk <= '20261231' and qte_stk is not null"
        "  group by ref_stk, col_stk),"
        " mv (r, c, i, e, s, v, lp) as (select m.ref_stk, m.col_stk,"
        "  total(case when m.eta_stk = 'I' then m.qte_stk end), total(case when m.eta_stk = 'E' then m.qte_stk end),"
        "  total(case when m.eta_stk = 'S' then m.qte_stk end),"
        "  total(case when m.eta_stk in ('I', 'E') and m.pri_stk is not null then m.qte_stk * m.pri_stk end),"
        "  case when max(case when m.eta_stk in ('I', 'E') and m.pri_stk is not null"
        "   then m.tri_stk || printf('%019d', m.rowid) end) is not null then m.pri_stk end"
        "  from stocks.strmvtstk m left join base b on b.r = m.ref_stk and b.c = m.col_stk"
        "  where +m.tri_stk >= '20260101' and +m.tri_stk <= '20261231' and m.qte_stk is not null"
        "  and (b.d is null or m.tri_stk >= b.d) group by m.ref_stk, m.col_stk),"
        " sold (r, c, s) as (select l.fac_refstk, l.fac_colstk, total(l.fac_qtel) from vente.strfaclig l"
        "  left join base b on b.r = l.fac_refstk and b.c = l.fac_colstk"
        "  where l.fac_dat >= '20260101' and l.fac_dat <= '20261231' and (b.d is null or l.fac_dat >= b.d)"
        "  group by l.fac_refstk, l.fac_colstk),"
        " t (r, c, i, e, s, v, lp) as (select r, c, total(i), total(e), total(s), total(v), max(lp) from ("
        "  select r, c, i, e, s, v, lp from mv union all select r, c, 0, 0, s, 0, null from sold) group by r, c)"
        " update strarticle set stk1_art = round(t.i, 2), stk2_art = round(t.e, 2), stk3_art = round(t.s, 2),"
        " pri_eur = round(case when t.v <> 0 and t.i + t.e <> 0 then t.v / (t.i + t.e) else 0 end, 2),"
        " dpr_eur = case when t.lp is not null and t.lp <> 0 then round(t.lp, 2) else dpr_eur end"
        " from t where strarticle.ref_stk = t.r and strarticle.col_stk = t.c";
    return plainWriteMs(d.folder + "zendaro.mdb", attachedFiles(), sql);
}

double plainTurn() {
    clearArticles();
    return plainOnce();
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
    const BothSizes t = bothSizesInTurns(positiveEnv("ZENDARO_BENCH_TURNS", 5), [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "articles left by the two sides", layerTurn, plainTurn, articlesLeft);
    });
    printTurns(QString("stock recalculation of %1 articles from %2 movements and %3 invoice lines")
                   .arg(kArticles)
                   .arg(kArticles * kMovementsPerArticle)
                   .arg(kArticles * kLinesPerArticle),
               t.whole, 2);
    printGrowth("the stock recalculation", kArticles / kGrowth, t.quarter, kArticles, t.whole);
    printMemory();
    return 0;
}
