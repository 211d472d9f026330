// The depot stock recalculation of the multi-depot edition: 100,000 articles
// held at 3 depots, rebuilt from 700,000 movements (an inventory per article
// and depot, then entries and exits) and 10,000 transfer lines, then the
// article counters; beside plain SQLite doing one hand-written aggregate over
// the same files in the same run: one upsert of the depot rows from a GROUP BY
// over the journal, in one transaction. Prints the ratio (aim: within 3x, the
// layer also rebuilds the article counters and follows the stock references).
#include "bench_support.h"
#include "platform/db/db.h"
#include "stock/recalc.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kArticles = 100000;
const int kDepots = 3;
const int kMovementsPerArticle = 7;
const int kTransferNotes = 1000;
const int kLinesPerNote = 10;

// The rows are made by a few set statements: the data takes seconds to make.
struct Data : benchsupport::DataFolder {
    Data() {
        auto zendaro = db::Database::open(folder + "zendaro.mdb");
        zendaro->execute(QStringLiteral("attach ? as stocks"), {folder + "stocks.mdb"});
        zendaro->execute(QStringLiteral("attach ? as bontrs"), {folder + "bontrs.mdb"});
        db::Transaction t(*zendaro);
        const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1)");
        zendaro->execute(numbers.arg(kArticles - 1) +
                         QStringLiteral(" insert into strarticle (ref_art, col_art, lib_art, ref_stk, col_stk, stk_art,"
                                        " stk_ges, drt_art, pri_eur) select printf('REF%06d', i), '000',"
                                        " 'ARTICLE ' || i, printf('REF%06d', i), '000', 'O', 'O', 'N', 2 from n"));
        // Movement k of an article: at depot k % 3; the first three are the
        // inventories, then entries and exits.
        zendaro->execute(numbers.arg(kArticles * kMovementsPerArticle - 1) +
                         QStringLiteral(" insert into stocks.strmvtstk (ref_stk, col_stk, dep_stk, eta_stk, qte_stk,"
                                        " pri_stk, dat_stk, tri_stk, id_stk)"
                                        " select printf('REF%06d', i / 7), '000',"
                                        " case (i % 7) % 3 when 0 then 'DEP049' when 1 then 'DEP045' else 'DEP072' end,"
                                        " case when i % 7 < 3 then 'I' when i % 2 = 1 then 'E' else 'S' end,"
                                        " 1 + i % 5, 1.5 + i % 7,"
                                        " printf('%02d/%02d/2026', 1 + i % 28, 1 + i % 12),"
                                        " printf('2026%02d%02d', 1 + i % 12, 1 + i % 28), i + 1 from n"));
        zendaro->execute(numbers.arg(kTransferNotes - 1) +
                         QStringLiteral(" insert into bontrs.strfacent (fac_no, fac_lg, fac_cde, fac_depd, fac_depa,"
                                        " fac_fdat, fac_datf, fac_cpt) select printf('%06d', i + 1), 'ENT', 'DEP045',"
                                        " 'DEP049', 'DEP045', '01/06/2026', '20260601', 'N' from n"));
        zendaro->execute(numbers.arg(kTransferNotes * kLinesPerNote - 1) +
                         QStringLiteral(" insert into bontrs.strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel,"
                                        " fac_depd, fac_depa, fac_refstk, fac_colstk)"
                                        " select printf('%06d', i / 10 + 1), printf('%03d', 5 + 5 * (i % 10)),"
                                        " printf('REF%06d', (i * 7) % 100000), '000', 1, 'DEP049', 'DEP045',"
                                        " printf('REF%06d', (i * 7) % 100000), '000' from n"));
        t.commit();
    }
};

Data& benchData() {
    static Data d;
    return d;
}

double layerOnce() {
    Data& d = benchData();
    const auto t0 = Clock::now();
    const stock::DepotRecalcResult r = stock::recalculateDepotStock(d.folder, "20260101", "20261231");
    const double ms = msSince(t0);
    if (r.depotRows != kArticles * kDepots) std::printf("depot rows written: %d\n", r.depotRows);
    return ms;
}

// The same rows in plain SQLite: the files opened and attached, one aggregate
// upsert of the depot rows in one transaction, wall time to the end of COMMIT.
double plainOnce() {
    Data& d = benchData();
    const char* sql =
        "insert into strdepot (dep_ref, dep_col, dep_dep, dep_inv, dep_ent, dep_sor, dep_stk, dep_pam)"
        " select ref_stk, col_stk, dep_stk, total(case when eta_stk = 'I' then qte_stk end),"
        " total(case when eta_stk = 'E' then qte_stk end), total(case when eta_stk = 'S' then qte_stk end),"
        " round(total(case when eta_stk in ('I', 'E') then qte_stk when eta_stk = 'S' then -qte_stk end), 2),"
        " round(total(case when eta_stk in ('I', 'E') then qte_stk * pri_stk end)"
        "  / nullif(total(case when eta_stk in ('I', 'E') then qte_stk end), 0), 2)"
        " from stocks.strmvtstk where tri_stk >= '20260101' and tri_stk <= '20261231'"
        " group by ref_stk, col_stk, dep_stk"
        " on conflict (dep_ref, dep_col, dep_dep) do update set dep_inv = excluded.dep_inv,"
        " dep_ent = excluded.dep_ent, dep_sor = excluded.dep_sor, dep_stk = excluded.dep_stk,"
        " dep_pam = coalesce(excluded.dep_pam, dep_pam)";
    return plainWriteMs(d.folder + "zendaro.mdb", {{"stocks", d.folder + "stocks.mdb"}}, sql);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto made = Clock::now();
    benchData();   // set-up outside the timed part
    std::printf("data made in %.1f s\n", msSince(made) / 1000);
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const Turns t = inTurns(3, layerOnce, plainOnce);
    printTurns(QString("depot recalculation of %1 articles x %2 depots from %3 movements and %4 transfer lines")
                   .arg(kArticles)
                   .arg(kDepots)
                   .arg(kArticles * kMovementsPerArticle)
                   .arg(kTransferNotes * kLinesPerNote),
               t, 3);
    printMemory();
    return 0;
}
