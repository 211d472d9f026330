// The beverage edition's free goods and standard orders on 500,000 invoice
// lines (50,000 invoices of one year, 5,000 customers, 20,000 articles of
// seven categories), the program beside SQLite alone in the same run, on the
// same files:
//   - the free-goods computation (the lines of the year copied into the
//     workstation's work table, flagged and categorised, then the balances
//     rebuilt per customer, category and packaging) beside one plain
//     INSERT ... SELECT of the same lines and one GROUP BY giving the same
//     quarter sums, each side in its transactions, stopped after its COMMIT;
//   - the standard orders generated for all customers (one transaction per
//     customer) beside one plain INSERT ... SELECT of the latest purchase of
//     every customer, article and colour with its line number.
// Wall times, both sides in turns ($ZENDARO_BENCH_TURNS, 3), medians
// compared (aim: within 3 times). Each turn starts from empty results and,
// after each plain turn, what both sides left is compared (the balances; the
// orders' headers and lines); a difference stops the benchmark. The data folder is made once (in a child
// process, outside every timed part) and kept in $ZENDARO_BENCH_DIR/beverage.
#include "bench_support.h"
#include "data/catalogue.h"
#include "documents/core/free_goods.h"
#include "documents/core/standard_orders.h"
#include "shell/globals.h"
#include "statistics/worktable.h"

#include <QApplication>
#include <QDate>
#include <cstdio>

using namespace benchsupport;

namespace {

const int kInvoices = 50000;
const int kLinesPerInvoice = 10;

QString folder() { return keptFolder("beverage"); }

void makeData() {
    DataFolder made(folder(), [](const QString& f) {
        writeSales(f, [](sqlite3* db) {
            sqlite3_stmt* l = nullptr;
            sqlite3_prepare_v2(db,
                               "insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_cok, fac_lib, fac_qtel, "
                               "fac_pv, fac_ht, fac_fam, fac_sfam, fac_cfm, fac_rep) values (?, ?, ?, ?, ?, ?, 'ARTICLE', ?, ?, "
                               "?, 'F1', 'S1', 'C1', 'R1')",
                               -1, &l, nullptr);
            const auto text = [](sqlite3_stmt* st, int i, const QString& v) { bindText(st, i, v.toUtf8()); };
            const QDate first(2025, 1, 1);
            for (int i = 1; i <= kInvoices; ++i) {
                const QString no = sixDigits(i), cde = salesCustomer(i);
                const QString date = first.addDays(int(qint64(i) * 365 / (kInvoices + 1))).toString("yyyyMMdd");
                for (int k = 1; k <= kLinesPerInvoice; ++k) {
                    text(l, 1, no);
                    text(l, 2, QString::number(k * 2).rightJustified(3, '0'));
                    text(l, 3, cde);
                    text(l, 4, date);
                    text(l, 5, salesArticle(i, k));
                    text(l, 6, (i + k) % 20 == 0 ? "GRA" : "000");
                    sqlite3_bind_double(l, 7, k % 4 + 1);
                    sqlite3_bind_double(l, 8, 2.5 + k);
                    sqlite3_bind_double(l, 9, (2.5 + k) * (k % 4 + 1));
                    sqlite3_step(l);
                    sqlite3_reset(l);
                }
            }
            sqlite3_finalize(l);
        });
        sqlite3* z = plainOpen(f + "zendaro.mdb");
        exec(z, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                "insert into strclient (clt_cod, clt_nom, clt_vil, clt_gra) select printf('%06d', i), "
                "'CLIENT ' || printf('%06d', i), 'LILLE', case when i % 10 = 0 then 'N' else 'O' end from n");
        exec(z, "with recursive n(i) as (select 0 union all select i + 1 from n where i < 19999) "
                "insert into strarticle (ref_art, col_art, lib_art, stat1_art, stat2_art) select 'ART' || printf('%05d', i), "
                "'000', 'ARTICLE ' || i, cast(i % 7 + 1 as text), cast(i % 4 + 1 as text) from n");
        sqlite3_close(z);
    });
}

// ---------------------------------------------------------------- free goods

// Each turn starts from empty results (outside the timed part), so that what
// a turn leaves is its own work.
void clear(const char* file, const char* sql) {
    sqlite3* h = plainOpen(folder() + file);
    exec(h, sql);
    sqlite3_close(h);
}

// What a free-goods turn left: the balances per customer, category and
// packaging.
QString balances() {
    return digestOf(folder() + "gratuite.mdb", {},
                    "select gra_clt, gra_s1, gra_s2, printf('%.4f|%.4f|%.4f|%.4f|%.4f|%.4f|%.4f|%.4f', gra_vente_1, "
                    "gra_vente_2, gra_vente_3, gra_vente_4, gra_donne_1, gra_donne_2, gra_donne_3, gra_donne_4) "
                    "from strgratuite order by gra_clt, gra_s1, gra_s2");
}

double freeGoodsLayer() {
    clear("gratuite.mdb", "delete from strgratuite");
    const auto t0 = Clock::now();
    statistics::Folders folders{folder(), folder(), folder() + "tricpt.mdb"};
    db::DatabasePtr work = statistics::openWorkTable(folders);
    documents::FreeGoodsSelection s;
    s.from = "20250101";
    s.to = "20251231";
    const int lines = documents::copyFreeGoodsLines(*work, folder(), s);
    const int rows = documents::rebuildFreeGoodsBalances(*work, folder(), "01/01/2025", false);
    benchmark::DoNotOptimize(lines + rows);
    return msSince(t0);
}

double freeGoodsPlain() {
    clear("gratuite.mdb", "delete from strgratuite");
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(folder() + "tricpt.mdb");
    exec(h, "attach database '" + folder() + "vente.mdb' as v");
    exec(h, "attach database '" + folder() + "zendaro.mdb' as z");
    exec(h, "attach database '" + folder() + "gratuite.mdb' as g");
    exec(h, "begin immediate");
    exec(h, "delete from strstat1 where stat_run = 'PLAIN'");
    exec(h, "insert into strstat1 (stat_run, fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_cde, fac_dat, fac_cgra, fac_s1, "
            "fac_s2) select 'PLAIN', l.fac_no, l.fac_lg, l.fac_art, l.fac_cok, l.fac_qtel, l.fac_cde, l.fac_dat, "
            "coalesce(c.clt_gra, 'N'), case when c.clt_gra = 'O' then coalesce(a.stat1_art, '0') else '0' end, "
            "case when c.clt_gra = 'O' then coalesce(a.stat2_art, '0') else '0' end from v.strfaclig l "
            "left join z.strclient c on c.clt_cod = l.fac_cde left join (select ref_art, stat1_art, stat2_art, min(rowid) "
            "from z.strarticle group by ref_art) a on a.ref_art = l.fac_art where l.fac_dat between '20250101' and "
            "'20251231' and l.fac_cok <> 'PRO' and l.fac_art not like 'TX%'");
    exec(h, "commit");
    exec(h, "begin immediate");
    exec(h, "delete from g.strgratuite");
    exec(h, "insert into g.strgratuite (gra_clt, gra_s1, gra_s2, gra_vente_1, gra_vente_2, gra_vente_3, gra_vente_4, "
            "gra_donne_1, gra_donne_2, gra_donne_3, gra_donne_4) select fac_cde, fac_s1, fac_s2, "
            "sum(case when fac_cok <> 'GRA' and substr(fac_dat, 5, 2) between '01' and '03' then fac_qtel else 0 end), "
            "sum(case when fac_cok <> 'GRA' and substr(fac_dat, 5, 2) between '04' and '06' then fac_qtel else 0 end), "
            "sum(case when fac_cok <> 'GRA' and substr(fac_dat, 5, 2) between '07' and '09' then fac_qtel else 0 end), "
            "sum(case when fac_cok <> 'GRA' and substr(fac_dat, 5, 2) between '10' and '12' then fac_qtel else 0 end), "
            "sum(case when fac_cok = 'GRA' and substr(fac_dat, 5, 2) between '01' and '03' then fac_qtel else 0 end), "
            "sum(case when fac_cok = 'GRA' and substr(fac_dat, 5, 2) between '04' and '06' then fac_qtel else 0 end), "
            "sum(case when fac_cok = 'GRA' and substr(fac_dat, 5, 2) between '07' and '09' then fac_qtel else 0 end), "
            "sum(case when fac_cok = 'GRA' and substr(fac_dat, 5, 2) between '10' and '12' then fac_qtel else 0 end) "
            "from strstat1 where stat_run = 'PLAIN' and fac_s1 <> '0' and fac_s2 <> '0' group by fac_cde, fac_s1, fac_s2 "
            "order by fac_cde, fac_s1, fac_s2");
    exec(h, "commit");
    sqlite3_close(h);
    return msSince(t0);
}

// ---------------------------------------------------------------- standard orders

void clearOrders() { clear("typecde.mdb", "delete from strtyplig; delete from strtypent"); }

// What a standard-orders turn left: every order's header and lines.
QString orders() {
    return digestOf(folder() + "typecde.mdb", {}, "select fac_no, fac_lg, fac_cde, fac_nom, fac_vil from strtypent order by fac_no, fac_lg") +
           " / " +
           digestOf(folder() + "typecde.mdb", {},
                    "select fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, printf('%.4f', fac_pv), fac_dat, fac_datf, "
                    "printf('%.4f', fac_qtel) from strtyplig order by fac_no, fac_lg");
}

double standardOrdersLayer() {
    clearOrders();
    const auto t0 = Clock::now();
    const documents::AllGenerationResult r = documents::generateAllStandardOrders(folder(), "20250101", "20251231");
    benchmark::DoNotOptimize(r.customers);
    return msSince(t0);
}

double standardOrdersPlain() {
    clearOrders();
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(folder() + "typecde.mdb");
    exec(h, "attach database '" + folder() + "vente.mdb' as v");
    exec(h, "attach database '" + folder() + "zendaro.mdb' as z");
    exec(h, "begin immediate");
    exec(h, "delete from strtyplig");
    exec(h, "delete from strtypent");
    exec(h, "insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_dat, fac_datf, fac_qtel) "
            "select fac_cde, fac_cde, printf('%03d', 2 * row_number() over (partition by fac_cde order by fac_art, fac_cok)), "
            "fac_art, fac_cok, fac_lib, fac_pv, fac_dat, substr(fac_dat, 7, 2) || '/' || substr(fac_dat, 5, 2) || '/' || "
            "substr(fac_dat, 1, 4), 0 from (select l.*, row_number() over (partition by fac_cde, fac_art, fac_cok order by "
            "fac_dat desc, rowid) as n from v.strfaclig l where fac_lg <> '000' and fac_art <> 'TX' and fac_dat between "
            "'20250101' and '20251231') where n = 1");
    exec(h, "insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_dat, fac_datf) select "
            "clt_cod, clt_cod, '000', '', '', '', 0, '', '' from z.strclient");
    exec(h, "insert into strtypent (fac_no, fac_lg, fac_cde, fac_nom, fac_vil) select clt_cod, 'ENT', clt_cod, clt_nom, "
            "clt_vil from z.strclient");
    exec(h, "commit");
    sqlite3_close(h);
    return msSince(t0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    makeData();   // set-up: outside every timed part
    data::createOrUpdateDataFolder(folder());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const int turns = positiveEnv("ZENDARO_BENCH_TURNS", 3);
    const int lines = kInvoices * kLinesPerInvoice;

    const Turns freeGoods = inTurnsCompared(turns, "the free-goods balances", freeGoodsLayer, freeGoodsPlain, balances);
    printTurns(QString("free goods of a year, %1 invoice lines copied, categorised and summed (aim: within 3 times)").arg(lines),
               freeGoods, 3);
    const Turns orders = inTurnsCompared(turns, "the standard orders", standardOrdersLayer, standardOrdersPlain, ::orders);
    printTurns(QString("standard orders of 5,000 customers from %1 invoice lines (aim: within 3 times)").arg(lines), orders, 3);
    printMemory();
    return 0;
}
