// The stock recalculation of 100,000 articles from 700,000 movements and
// 300,000 invoice lines (one inventory per article, then entries and exits),
// beside plain SQLite doing one hand-written aggregate over the same files in
// the same run: one UPDATE of the three counters from a GROUP BY over the
// journal and the invoice lines, in one transaction. Prints the ratio
// (aim: within 2x).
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

const int kArticles = 100000;
const int kMovementsPerArticle = 7;
const int kLinesPerArticle = 3;

QString refOf(int i) { return QString("REF%1").arg(i, 6, 10, QChar('0')); }
QString dayOf(int n) { return QString("2026%1%2").arg(1 + n % 12, 2, 10, QChar('0')).arg(1 + n % 28, 2, 10, QChar('0')); }

struct Data : benchsupport::DataFolder {

    Data() {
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

Data& benchData() {
    static Data d;
    return d;
}

double layerOnce() {
    Data& d = benchData();
    const auto t0 = Clock::now();
    const stock::RecalcResult r = stock::recalculateStock(d.folder, "XA", "20260101", "20261231");
    const double ms = msSince(t0);
    if (r.articles != kArticles) std::printf("not every article was written\n");
    return ms;
}

// The same in plain SQLite: the files opened and attached, one aggregate
// update in one transaction, wall time to the end of COMMIT.
double plainOnce() {
    Data& d = benchData();
    const char* sql =
        "update strarticle set stk1_art = round(t.i, 2), stk2_art = round(t.e, 2), stk3_art = round(t.s, 2)"
        " from (select r, c, total(i) i, total(e) e, total(s) s from ("
        "   select ref_stk r, col_stk c, case when eta_stk = 'I' then qte_stk end i,"
        "     case when eta_stk = 'E' then qte_stk end e, case when eta_stk = 'S' then qte_stk end s"
        "   from stocks.strmvtstk where tri_stk >= '20260101' and tri_stk <= '20261231'"
        "   union all select fac_refstk, fac_colstk, null, null, fac_qtel from vente.strfaclig"
        "   where fac_dat >= '20260101' and fac_dat <= '20261231')"
        "  group by r, c) t"
        " where strarticle.ref_stk = t.r and strarticle.col_stk = t.c";
    return plainWriteMs(d.folder + "zendaro.mdb",
                        {{"stocks", d.folder + "stocks.mdb"}, {"vente", d.folder + "vente.mdb"}}, sql);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchData();   // set-up outside the timed part
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const Turns t = inTurns(3, layerOnce, plainOnce);
    printTurns(QString("stock recalculation of %1 articles from %2 movements and %3 invoice lines")
                   .arg(kArticles)
                   .arg(kArticles * kMovementsPerArticle)
                   .arg(kArticles * kLinesPerArticle),
               t, 2);
    printMemory();
    return 0;
}
