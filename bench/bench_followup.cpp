// The customer follow-up build over 1,000,000 invoice lines (5,000 customers,
// 12 months), beside one hand-written SQL aggregate computing the same sums
// on a plain connection: wall times in turns, medians, and the memory of the
// process.
#include "bench_support.h"
#include "masters/prospects/followup.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;
using namespace masters::prospects;

namespace {

const int kLines = 1000000;
const int kCustomers = 5000;

struct Data : DataFolder {
    db::DatabasePtr vente, zendaro, work;
    Data() {
        vente = db::Database::open(file("vente.mdb"));
        zendaro = db::Database::open(file("zendaro.mdb"));
        addCustomers(*zendaro, kCustomers);
        db::Transaction tx(*vente);
        for (int i = 0; i < kLines; ++i) {
            const int month = i % 12 + 1;
            vente->execute(QStringLiteral("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_ht, fac_remf) "
                                          "values (?, ?, ?, ?, ?, ?, ?)"),
                           {QString::number(i / 10), QString::number(i % 10), customerCode(i % kCustomers),
                            QStringLiteral("2024%1%2").arg(month, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')),
                            i % 17 == 0 ? QStringLiteral("TX") : QStringLiteral("ART"), double(i % 500) + 0.25,
                            double(i % 3 == 0 ? 10 : 0)});
        }
        tx.commit();
        work = db::Database::openOrCreate(file("suiviclt.mdb"));
        work->execute(QStringLiteral("create table if not exists strsuivi (sui_clt text, sui_nom text, sui_m11 currency, "
                                     "sui_ref currency, sui_ca currency, sui_moy currency, sui_taux double, sui_occ currency, "
                                     "sui_nul currency)"));
    }
};

Data& data() {
    static Data d;
    return d;
}

// The follow-up built into its work file (written and committed).
double buildMs() {
    Data& d = data();
    const FollowUpDates dates = *followUpDates(12, 2024, 2, 6);
    return wallMs([&] { return buildFollowUp(*d.vente, *d.zendaro, *d.work, dates, {}); });
}

// The same sums by one SQL aggregate on a plain connection.
double plainMs() {
    Data& d = data();
    static sqlite3* h = plainOpen(d.file("vente.mdb"));
    const char* sql =
        "select fac_cde, "
        "sum(case when fac_dat < '20241201' then fac_ht - fac_ht * ifnull(fac_remf, 0) / 100 else 0 end), "
        "sum(case when fac_dat >= '20241201' then fac_ht - fac_ht * ifnull(fac_remf, 0) / 100 else 0 end), "
        "sum(case when fac_dat >= '20241001' then fac_ht - fac_ht * ifnull(fac_remf, 0) / 100 else 0 end), "
        "sum(case when fac_dat >= '20240601' then fac_ht - fac_ht * ifnull(fac_remf, 0) / 100 else 0 end) "
        "from strfaclig where fac_dat >= '20240101' and fac_dat < '20250101' and fac_art not like 'TX%' group by fac_cde";
    return wallMs([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) ++rows;
        sqlite3_finalize(st);
        return rows;
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    data();
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const Turns t = inTurns(positiveEnv("ZENDARO_BENCH_TURNS", 3), buildMs, plainMs);
    printTurns(QString("follow-up build over %1 lines beside one SQL aggregate").arg(kLines), t, 0);
    printMemory();
    benchmark::Shutdown();
    return 0;
}
