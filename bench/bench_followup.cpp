// The customer follow-up build over 1,000,000 invoice lines (5,000 customers,
// 12 months), beside plain SQLite writing the same rows into the same work
// file (one INSERT ... SELECT of the sums with the customers' names, in one
// transaction): wall times in turns, medians, the two sides' rows compared
// after every turn, the build's growth (both sides again on a folder of a
// quarter of the lines and customers) and the memory of the process.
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

const int kLines = sized(1000000, 4);
const int kCustomers = sized(5000, 4);

// The lines and customers of a folder: all of them (scale 1), or a quarter
// of each (kGrowth).
struct Data : DataFolder {
    db::DatabasePtr vente, zendaro, work;
    sqlite3* plain = nullptr;
    explicit Data(int scale) {
        const int kLines = ::kLines / scale, kCustomers = ::kCustomers / scale;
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

Data& data(int scale) { return dataAtScale<Data>(scale); }

// The follow-up of every customer built into its work file (written and
// committed).
double buildMs(int scale) {
    Data& d = data(scale);
    const FollowUpDates dates = *followUpDates(12, 2024, 2, 6);
    return wallMs([&] { return buildFollowUp(*d.vente, *d.zendaro, *d.work, dates, FollowUpFilter{}); });
}

// The same rows by plain SQLite: the sums of the window by customer, the
// query's conditions written as the program writes them, with the names;
// the amounts compared are exact to the cent on both sides.
double plainMs(int scale) {
    Data& d = data(scale);
    if (!d.plain) {
        d.plain = plainOpen(d.file("suiviclt.mdb"));
        plainAttach(d.plain, {{"s", d.file("vente.mdb")}, {"z", d.file("zendaro.mdb")}});
    }
    sqlite3* h = d.plain;
    // Each line's net in ten-thousandths, summed exactly as integers, then
    // rounded to the cent half away from zero, as the program rounds its
    // exact sums.
    const char* net = "cast(round((fac_ht - fac_ht * ifnull(fac_remf, 0) / 100) * 10000) as integer)";
    const char* cents = "(case when %1 >= 0 then (%1 + 50) / 100 else (%1 - 50) / 100 end) / 100.0";
    const auto c = [&](const char* sum) { return QString(cents).arg(sum); };
    const QString sql = QString(
        "insert into strsuivi (sui_clt, sui_nom, sui_m11, sui_ref, sui_ca, sui_moy, sui_taux, sui_occ, sui_nul) "
        "select fac_cde, coalesce((select clt_nom from z.strclient where clt_cod = fac_cde), 'Client Inconnu'), "
        "%2, %3, %4, round(case when m11 > 0 then m11 / 110000.0 else 0 end, 2), "
        "case when ref > 0 and m11 > 0 then round(1100.0 * ref / m11 - 100.0, 2) else -100 end, %5, %6 "
        "from (select fac_cde, "
        "sum(case when fac_dat < '20241201' then %1 else 0 end) m11, sum(case when fac_dat >= '20241201' then %1 else 0 end) ref, "
        "sum(case when fac_dat >= '20241001' then %1 else 0 end) occ, sum(case when fac_dat >= '20240601' then %1 else 0 end) nul "
        "from s.strfaclig where fac_dat >= '20240101' and fac_dat < '20250101' and fac_art not like 'TX%' "
        "group by fac_cde order by fac_cde)")
        .arg(net, c("m11"), c("ref"), c("(m11 + ref)"), c("occ"), c("nul"));
    return wallMs([&] {
        exec(h, "BEGIN IMMEDIATE");
        exec(h, "delete from strsuivi");
        exec(h, sql);
        exec(h, "COMMIT");
        return 0;
    });
}

// What a side left in the work file: the customers and their names, then
// each sum by customer.
struct Left {
    QString customers;
    std::vector<KeyedSums> sums;
};
const char* const kSums[] = {"sui_m11", "sui_ref", "sui_ca", "sui_occ", "sui_nul"};
Left left(int scale) {
    Data& d = data(scale);
    Left l;
    l.customers = digestOf(d.file("suiviclt.mdb"), {}, "select sui_clt, sui_nom from strsuivi order by sui_clt");
    for (const char* sum : kSums)
        l.sums.push_back(keyedSums(d.file("suiviclt.mdb"), {},
                                   QByteArray("select sui_clt, ") + sum + " from strsuivi order by sui_clt"));
    return l;
}
void requireSameLeft(const Left& program, const Left& plain) {
    requireSame("follow-up customers", program.customers, plain.customers);
    for (size_t i = 0; i < program.sums.size(); ++i)
        requireSameSums(QString("follow-up %1").arg(kSums[i]), program.sums[i], plain.sums[i]);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    data(1);
    data(kGrowth);
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const BothSizes t = bothSizesInTurns(positiveEnv("ZENDARO_BENCH_TURNS", 3), [](int scale) {
        return inTurnsChecked(1, [scale] { return buildMs(scale); }, [scale] { return plainMs(scale); },
                              [scale] { return left(scale); }, requireSameLeft);
    });
    printTurns(QString("follow-up build over %1 lines beside INSERT ... SELECT").arg(kLines), t.whole, 2);
    printGrowth("the follow-up build", kLines / kGrowth, t.quarter, kLines, t.whole);
    printMemory();
    benchmark::Shutdown();
    return 0;
}
