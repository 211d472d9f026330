// The depot stock recalculation of the multi-depot edition: 100,000 articles
// held at 3 depots, rebuilt from 700,000 movements (an inventory per article
// and depot, then entries and exits) and 10,000 transfer lines, then the
// article counters; beside plain SQLite doing one hand-written aggregate over
// the same files in the same run: the sums of the journal and of the
// document lines gathered once, the depot rows upserted and the article
// counters rebuilt from them, in one transaction. Both sides must leave the
// same depot rows and articles. Both sides run again on a folder of a
// quarter of the articles, movements and transfer lines, for their growth.
// Prints the ratio (aim: within 2x).
#include "bench_support.h"
#include "platform/db/db.h"
#include "stock/recalc.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kArticles = sized(100000, 4);
const int kDepots = 3;
const int kMovementsPerArticle = 7;
const int kTransferNotes = sized(1000, 4);
const int kLinesPerNote = 10;

// The rows are made by a few set statements: the data takes seconds to make.
// All of them (scale 1), or a quarter of the articles and transfer notes
// (kGrowth).
struct Data : benchsupport::DataFolder {
    explicit Data(int scale) {
        const int kArticles = ::kArticles / scale, kTransferNotes = ::kTransferNotes / scale;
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
                                        " printf('REF%06d', (i * 7) % %1), '000', 1, 'DEP049', 'DEP045',"
                                        " printf('REF%06d', (i * 7) % %1), '000' from n")
                             .arg(kArticles));
        t.commit();
    }
};

int g_scale = 1;   // the folder in use
Data& benchData() { return dataAtScale<Data>(g_scale); }

double layerOnce() {
    Data& d = benchData();
    const auto t0 = Clock::now();
    const stock::DepotRecalcResult r = stock::recalculateDepotStock(d.folder, "20260101", "20261231");
    const double ms = msSince(t0);
    if (r.depotRows != kArticles / g_scale * kDepots) stopBenchmark(QString("depot rows written: %1").arg(r.depotRows));
    return ms;
}

std::vector<std::pair<QString, QString>> attachedFiles() {
    Data& d = benchData();
    return {{"stocks", d.folder + "stocks.mdb"}, {"vente", d.folder + "vente.mdb"},
            {"bonliv", d.folder + "bonliv.mdb"}, {"bontrs", d.folder + "bontrs.mdb"}};
}

// What either side leaves: every depot row, and the counters of the articles.
QString resultLeft() {
    const QString zendaro = benchData().folder + "zendaro.mdb";
    return digestOf(zendaro, {},
                    "select dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam, dep_mini,"
                    " dep_stk from strdepot order by dep_ref, dep_col, dep_dep") +
           QStringLiteral(" / ") +
           digestOf(zendaro, {}, "select ref_art, col_art, stk1_art, stk2_art, stk3_art, inv_art from strarticle order by rowid");
}

// Before each side (outside its clock): the depot rows and the article
// counters cleared, so that a side that writes nothing cannot pass.
void clearResult() {
    sqlite3* h = plainOpen(benchData().folder + "zendaro.mdb");
    exec(h, "update strdepot set dep_inv = 0, dep_ent = 0, dep_sor = 0, dep_stk = 0, dep_pam = 0,"
            " dep_dinv = '00/00/0000', dep_invd = '00000000'");
    exec(h, "update strarticle set stk1_art = 0, stk2_art = 0, stk3_art = 0, inv_art = null");
    sqlite3_close(h);
}

double layerTurn() {
    clearResult();
    return layerOnce();
}

// The same rows in plain SQLite, in one transaction, wall time to the end of
// COMMIT: the sums of the range per stock key and depot gathered once (the
// journal read through its key index as the program reads it, "+tri_stk";
// the invoice, delivery and transfer lines beside it, a transfer out of its
// departure depot and into its arrival depot), the depot rows cleared then
// upserted from them, and the counters of the articles that hold their own
// stock rebuilt from the same sums without the transfers.
double plainOnce() {
    Data& d = benchData();
    // The program's cache for the run, on each of its files.
    QString cache;
    for (const char* schema : {"main", "temp"})
        cache += QString("pragma %1.cache_size = -%2;").arg(schema).arg(db::kBatchCacheKiB);
    const QByteArray sql = cache.toUtf8() +
        "create temp table src as select r, c, d, t, total(i) i, total(e) e, total(s) s, total(v) v, total(q) q,"
        " max(dinv) dinv from ("
        "  select ref_stk r, col_stk c, dep_stk d, 'M' t, case when eta_stk = 'I' then qte_stk end i,"
        "  case when eta_stk = 'E' then qte_stk end e, case when eta_stk = 'S' then qte_stk end s,"
        "  case when eta_stk in ('I', 'E') then qte_stk * coalesce(pri_stk, 0) end v,"
        "  case when eta_stk in ('I', 'E') then qte_stk end q,"
        "  case when eta_stk = 'I' and qte_stk is not null then tri_stk end dinv"
        "  from stocks.strmvtstk where +tri_stk >= '20260101' and +tri_stk <= '20261231'"
        "  union all select fac_refstk, fac_colstk, fac_dep, 'F', null, null, fac_qtel, null, null, null"
        "  from vente.strfaclig where fac_dat >= '20260101' and fac_dat <= '20261231' and fac_lg <> '000'"
        "  union all select l.fac_refstk, l.fac_colstk, l.fac_dep, 'B', null, null, l.fac_qtel, null, null, null"
        "  from bonliv.strfacent h join bonliv.strfaclig l on l.fac_no = h.fac_no"
        "  where h.fac_datf >= '20260101' and h.fac_datf <= '20261231' and coalesce(h.fac_cpt, '') not in ('T', 'F')"
        "  and l.fac_lg <> '000'"
        "  union all select l.fac_refstk, l.fac_colstk, l.fac_depd, 'T', null, null, l.fac_qtel, null, null, null"
        "  from bontrs.strfacent h join bontrs.strfaclig l on l.fac_no = h.fac_no"
        "  where h.fac_datf >= '20260101' and h.fac_datf <= '20261231' and l.fac_lg <> '000'"
        "  union all select l.fac_refstk, l.fac_colstk, l.fac_depa, 'T', null, l.fac_qtel, null, null, null, null"
        "  from bontrs.strfacent h join bontrs.strfaclig l on l.fac_no = h.fac_no"
        "  where h.fac_datf >= '20260101' and h.fac_datf <= '20261231' and l.fac_lg <> '000')"
        " group by r, c, d, t;"
        "update strdepot set dep_inv = 0, dep_ent = 0, dep_sor = 0, dep_stk = 0, dep_dinv = '00/00/0000',"
        " dep_invd = '00000000';"
        "insert into strdepot (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam,"
        " dep_mini, dep_stk)"
        " select r, c, d, case when i <> 0 and dinv is not null then substr(dinv, 7, 2) || '/' || substr(dinv, 5, 2)"
        "  || '/' || substr(dinv, 1, 4) else '00/00/0000' end,"
        " case when i <> 0 and dinv is not null then dinv else '00000000' end, i, e, s,"
        " case when v <> 0 and q <> 0 then round(v / q, 2) else 0 end, 0, round(i + e - s, 2)"
        " from (select r, c, d, round(total(i), 6) i, round(total(e), 6) e, round(total(s), 6) s, total(v) v,"
        "  total(q) q, max(dinv) dinv from temp.src group by r, c, d) where true"
        " on conflict (dep_ref, dep_col, dep_dep) do update set dep_dinv = excluded.dep_dinv,"
        " dep_invd = excluded.dep_invd, dep_inv = excluded.dep_inv, dep_ent = excluded.dep_ent,"
        " dep_sor = excluded.dep_sor, dep_stk = excluded.dep_stk,"
        " dep_pam = case when excluded.dep_pam <> 0 then excluded.dep_pam else dep_pam end;"
        "update strarticle set stk1_art = 0, stk2_art = 0, stk3_art = 0"
        " where stk1_art is not 0 or stk2_art is not 0 or stk3_art is not 0;"
        "update strarticle set inv_art = '20260101' where stk_art = 'O' and ref_stk = ref_art and col_stk = col_art;"
        "update strarticle set stk1_art = round(x.i, 2), stk2_art = round(x.e, 2), stk3_art = round(x.s, 2)"
        " from (select r, c, total(i) i, total(e) e, total(s) s from temp.src where t <> 'T' group by r, c) x"
        " where strarticle.ref_art = x.r and strarticle.col_art = x.c and strarticle.stk_art = 'O'"
        " and strarticle.ref_stk = strarticle.ref_art and strarticle.col_stk = strarticle.col_art;"
        "drop table temp.src";
    return plainWriteMs(d.folder + "zendaro.mdb", attachedFiles(), sql.constData());
}

double plainTurn() {
    clearResult();
    return plainOnce();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto made = Clock::now();
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        benchData();
    }
    std::printf("data made in %.1f s\n", msSince(made) / 1000);
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const BothSizes t = bothSizesInTurns(5, [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "depot rows and articles left by the two sides", layerTurn, plainTurn, resultLeft);
    });
    printTurns(QString("depot recalculation of %1 articles x %2 depots from %3 movements and %4 transfer lines")
                   .arg(kArticles)
                   .arg(kDepots)
                   .arg(kArticles * kMovementsPerArticle)
                   .arg(kTransferNotes * kLinesPerNote),
               t.whole, 2);
    printGrowth("the depot recalculation", kArticles / kGrowth, t.quarter, kArticles, t.whole);
    printMemory();
    return 0;
}
