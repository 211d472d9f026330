// The beverage edition's free goods and standard orders on 500,000 invoice
// lines (50,000 invoices of one year, 5,000 customers, 20,000 articles of
// seven categories), the program beside SQLite alone in the same run, on the
// same files:
//   - the free-goods computation (the lines of the year copied into the
//     workstation's work table, flagged and categorised, then the balances
//     rebuilt per customer, category and packaging) beside the same copy by
//     SQLite alone (the same columns, joins and order), the lines counted,
//     and the quarter sums read by one GROUP BY with the customers' names and
//     carries, the balances worked out and written with every column;
//   - the standard orders generated for all customers (one transaction per
//     customer) beside one plain INSERT ... SELECT of the latest purchase of
//     every customer, article and colour with its line number.
// Wall times, both sides in turns ($ZENDARO_BENCH_TURNS, 3), medians
// compared (aim: within 2 times). Each turn starts from empty results and,
// after each plain turn, what both sides left is compared (the work lines
// and balances; the orders' headers and lines); a difference stops the
// benchmark. Both jobs run again on a folder a quarter of the size (a quarter
// of the invoices, customers and articles) for their growth. The data
// folders are made once (in a child process, outside every timed part) and
// kept in $ZENDARO_BENCH_DIR/beverage and beverage_quarter.
#include "bench_support.h"
#include "data/catalogue.h"
#include "documents/core/free_goods.h"
#include "documents/core/standard_orders.h"
#include "shell/globals.h"
#include "statistics/worktable.h"

#include <QApplication>
#include <QDate>
#include <cmath>
#include <cstdio>

using namespace benchsupport;

namespace {

const int kInvoices = benchsupport::sized(50000, 4);
const int kLinesPerInvoice = 10;
const int kCustomers = benchsupport::sized(5000, 4);
const int kArticles = benchsupport::sized(20000, 4);
// The folder in use: the whole one (1), or the one a quarter of its size for
// the jobs' growth (kGrowth): a quarter of the invoices, customers and
// articles.
int g_scale = 1;

QString folder() { return keptFolder(g_scale == 1 ? QStringLiteral("beverage") : QStringLiteral("beverage_quarter")); }

void makeData() {
    DataFolder made(folder(), [](const QString& f) {
        const int kInvoices = ::kInvoices / g_scale;
        writeSales(f, [kInvoices](sqlite3* db) {
            sqlite3_stmt* l = nullptr;
            sqlite3_prepare_v2(db,
                               "insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_cok, fac_lib, fac_qtel, "
                               "fac_pv, fac_ht, fac_fam, fac_sfam, fac_cfm, fac_rep) values (?, ?, ?, ?, ?, ?, 'ARTICLE', ?, ?, "
                               "?, 'F1', 'S1', 'C1', 'R1')",
                               -1, &l, nullptr);
            const auto text = [](sqlite3_stmt* st, int i, const QString& v) { bindText(st, i, v.toUtf8()); };
            const QDate first(2025, 1, 1);
            for (int i = 1; i <= kInvoices; ++i) {
                const QString no = sixDigits(i), cde = salesCustomer(i, g_scale);
                const QString date = first.addDays(int(qint64(i) * 365 / (kInvoices + 1))).toString("yyyyMMdd");
                for (int k = 1; k <= kLinesPerInvoice; ++k) {
                    text(l, 1, no);
                    text(l, 2, QString::number(k * 2).rightJustified(3, '0'));
                    text(l, 3, cde);
                    text(l, 4, date);
                    text(l, 5, salesArticle(i, k, g_scale));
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
        exec(z, QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                        "insert into strclient (clt_cod, clt_nom, clt_vil, clt_gra) select printf('%06d', i), "
                        "'CLIENT ' || printf('%06d', i), 'LILLE', case when i % 10 = 0 then 'N' else 'O' end from n")
                    .arg(kCustomers / g_scale));
        exec(z, QString("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                        "insert into strarticle (ref_art, col_art, lib_art, stat1_art, stat2_art) select 'ART' || "
                        "printf('%05d', i), '000', 'ARTICLE ' || i, cast(i % 7 + 1 as text), cast(i % 4 + 1 as text) from n")
                    .arg(kArticles / g_scale - 1));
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
// packaging, every column.
QString balances() {
    return digestOf(folder() + "gratuite.mdb", {},
                    "select gra_clt, gra_nom, gra_s1, gra_s2, printf('%.4f', gra_deb), "
                    "printf('%.4f|%.4f|%.4f|%.4f', gra_vente_1, gra_vente_2, gra_vente_3, gra_vente_4), "
                    "printf('%.4f|%.4f|%.4f|%.4f', gra_donne_1, gra_donne_2, gra_donne_3, gra_donne_4), "
                    "printf('%.4f|%.4f|%.4f|%.4f', gra_droit_1, gra_droit_2, gra_droit_3, gra_droit_4), "
                    "printf('%.4f|%.4f|%.4f|%.4f', gra_cours_1, gra_cours_2, gra_cours_3, gra_cours_4), "
                    "printf('%.4f|%.4f|%.4f|%.4f', gra_solde_1, gra_solde_2, gra_solde_3, gra_solde_4) "
                    "from strgratuite order by gra_clt, gra_s1, gra_s2");
}

// The work lines a side left under its run name, every column the copy
// writes, in the order written.
const char* const kFreeGoodsColumns =
    "fac_src, fac_no, fac_lg, fac_art, fac_cok, fac_fam, fac_sfam, fac_lib, fac_libs, fac_qtel, fac_pa, fac_px, "
    "fac_remf, fac_remx, fac_pv, fac_ht, fac_tar, fac_tva, fac_cde, fac_cpta, fac_rep, fac_ori, fac_bl, fac_uni, "
    "fac_dat, fac_cfm, fac_csf, fac_nbre, fac_emb, fac_pemb, fac_memo, fac_cgra, fac_s1, fac_s2, fac_ssfam";
QString freeGoodsLines(const char* run) {
    return digestOf(folder() + "tricpt.mdb", {},
                    (QByteArray("select ") + kFreeGoodsColumns + " from strstat1 where stat_run = '" + run +
                     "' order by rowid")
                        .constData());
}
// Both results of a turn: the work lines and the balances.
QString freeGoodsLeft(const char* run) { return freeGoodsLines(run) + " / " + balances(); }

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

// The same by SQLite alone, statement for statement: the lines of the
// current file and of the history copied into the work table with the same
// columns, joins and order as the program's copy, then the lines the screen
// shows counted, then the balances of each customer, category and packaging
// written with every column the program writes: the customer's name, the
// carry of the year and, quarter after quarter, the free units earned at the
// category's ratio, the units in progress and the balance.
double freeGoodsPlain() {
    clear("gratuite.mdb", "delete from strgratuite");
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(folder() + "tricpt.mdb");
    exec(h, "attach database '" + folder() + "vente.mdb' as v");
    exec(h, "attach database '" + folder() + "historic.mdb' as hi");
    exec(h, "attach database '" + folder() + "zendaro.mdb' as z");
    exec(h, "attach database '" + folder() + "gratuite.mdb' as g");
    exec(h, "attach database '" + folder() + "histograt.mdb' as hg");
    exec(h, "begin");
    exec(h, "delete from strstat1 where stat_run = 'PLAIN'");
    for (const char* file : {"v", "hi"})
        exec(h, QString("insert into main.strstat1 (stat_run, fac_src, fac_no, fac_lg, fac_art, fac_cok, fac_fam, fac_sfam, "
                        "fac_lib, fac_libs, fac_qtel, fac_pa, fac_px, fac_remf, fac_remx, fac_pv, fac_ht, fac_tar, fac_tva, "
                        "fac_cde, fac_cpta, fac_rep, fac_ori, fac_bl, fac_uni, fac_dat, fac_cfm, fac_csf, fac_nbre, fac_emb, "
                        "fac_pemb, fac_memo, fac_cgra, fac_s1, fac_s2, fac_ssfam) "
                        "select 'PLAIN', 'F', l.fac_no, l.fac_lg, l.fac_art, l.fac_cok, l.fac_fam, l.fac_sfam, l.fac_lib, "
                        "l.fac_libs, l.fac_qtel, l.fac_pa, l.fac_px, l.fac_remf, l.fac_remx, l.fac_pv, l.fac_ht, l.fac_tar, "
                        "l.fac_tva, l.fac_cde, l.fac_cpta, l.fac_rep, l.fac_ori, l.fac_bl, l.fac_uni, l.fac_dat, l.fac_cfm, "
                        "l.fac_csf, l.fac_nbre, l.fac_emb, l.fac_pemb, %1, coalesce(c.clt_gra, 'N'), "
                        "case when c.clt_gra = 'O' then (case when a.ref_art is null then '0' else a.stat1_art end) else '0' end, "
                        "case when c.clt_gra = 'O' then (case when a.ref_art is null then '0' else a.stat2_art end) else '0' end, "
                        "case when c.clt_gra = 'O' then coalesce(nullif(a.ssfam_art, ''), '000') end "
                        "from %2.strfaclig l left join z.strclient c on c.clt_cod = l.fac_cde left join (select ref_art, "
                        "stat1_art, stat2_art, ssfam_art, min(rowid) from z.strarticle group by ref_art) a on a.ref_art = "
                        "l.fac_art where l.fac_dat >= '20250101' and l.fac_dat <= '20251231' and coalesce(l.fac_cok, '') <> "
                        "'PRO' and coalesce(l.fac_art, '') not like 'TX%'")
                    .arg(QString(file) == "v" ? "null" : "l.fac_memo", file));
    exec(h, "commit");
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(h, "select count(*) from strstat1 where stat_run = 'PLAIN' and fac_s1 <> '0' and fac_s2 <> '0'", -1,
                       &count, nullptr);
    stepAll(count);
    // The quarter sums of each customer, category and packaging (the month
    // told as the program tells it) with the customer's name and the carry of
    // the year, read in one statement before the balances are written.
    const auto quarter = [](int q, bool given) {
        static const char* const months[] = {"m > '00' and m < '04'", "m > '03' and m < '07'", "m > '06' and m < '10'",
                                             "m > '09'"};
        return QString("total(case when %1 and (fac_cok = 'GRA' collate binary) = %2 then fac_qtel end)")
            .arg(QString(months[q]).replace("m ", "substr(fac_dat, 5, 2) collate binary "))
            .arg(given ? 1 : 0);
    };
    QStringList sums;
    for (const bool given : {false, true})
        for (int q = 0; q < 4; ++q) sums << quarter(q, given);
    sqlite3_stmt* groups = nullptr;
    if (sqlite3_prepare_v2(h,
                           ("select g.*, (select count(*) from z.strclient c where c.clt_cod = g.fac_cde), (select c.clt_nom "
                            "from z.strclient c where c.clt_cod = g.fac_cde), (select h.his_qte from hg.strhisto h where "
                            "h.his_cod = g.fac_cde and h.his_deb = '01/01/2025' and h.his_s1 = g.fac_s1 and h.his_s2 = "
                            "g.fac_s2 order by h.rowid limit 1) from (select fac_cde, fac_s1, fac_s2, " +
                            sums.join(", ") +
                            " from strstat1 where stat_run = 'PLAIN' and fac_s1 <> '0' and fac_s2 <> '0' group by fac_cde "
                            "collate binary, fac_s1 collate binary, fac_s2 collate binary) g order by fac_cde, fac_s1, fac_s2")
                               .toUtf8()
                               .constData(),
                           -1, &groups, nullptr) != SQLITE_OK)
        stopBenchmark(QString("plain free goods: %1").arg(sqlite3_errmsg(h)));
    struct Balance {
        QByteArray customer, name, category, packaging;
        double figures[21];   // the first quarter's goods given, then sold, given, earned, in progress, balance by quarter
    };
    std::vector<Balance> rows;
    while (sqlite3_step(groups) == SQLITE_ROW) {
        Balance b;
        b.customer = columnText(groups, 0).toUtf8();
        b.category = columnText(groups, 1).toUtf8();
        b.packaging = columnText(groups, 2).toUtf8();
        b.name = sqlite3_column_int(groups, 11) == 0 ? QByteArray("Client Inconnu") : columnText(groups, 12).toUtf8();
        // The category's ratio; a quarter's free units: the whole units of
        // what is sold plus what was in progress, at the ratio (none below it).
        const int category = b.category.trimmed().toInt();
        static const int ratios[] = {8, 6, 7, 6, 12, 0, 0};
        const int ratio = category >= 1 && category <= 7 ? ratios[category - 1] : 0;
        double progress = sqlite3_column_double(groups, 13), balance = progress;
        b.figures[0] = sqlite3_column_double(groups, 7);
        for (int q = 0; q < 4; ++q) {
            const double sold = sqlite3_column_double(groups, 3 + q), given = sqlite3_column_double(groups, 7 + q);
            double earned = 0;
            if (ratio > 0) {
                const double a = sold + progress;
                earned = a >= ratio ? std::floor(a / ratio) : 0;
                progress = a - earned * ratio;
                balance = balance + earned - given;
            }
            b.figures[1 + q] = sold;
            b.figures[5 + q] = given;
            b.figures[9 + q] = earned;
            b.figures[13 + q] = ratio > 0 ? progress : 0;
            b.figures[17 + q] = ratio > 0 ? balance : 0;
        }
        rows.push_back(std::move(b));
    }
    sqlite3_finalize(groups);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(h,
                       "insert into g.strgratuite (gra_clt, gra_nom, gra_s1, gra_s2, gra_deb, gra_vente_1, gra_vente_2, "
                       "gra_vente_3, gra_vente_4, gra_donne_1, gra_donne_2, gra_donne_3, gra_donne_4, gra_droit_1, gra_droit_2, "
                       "gra_droit_3, gra_droit_4, gra_cours_1, gra_cours_2, gra_cours_3, gra_cours_4, gra_solde_1, "
                       "gra_solde_2, gra_solde_3, gra_solde_4) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    exec(h, "begin immediate");
    exec(h, "delete from g.strgratuite");
    for (const Balance& b : rows) {
        bindText(insert, 1, b.customer);
        bindText(insert, 2, b.name);
        bindText(insert, 3, b.category);
        bindText(insert, 4, b.packaging);
        for (int i = 0; i < 21; ++i) sqlite3_bind_double(insert, 5 + i, b.figures[i]);
        if (sqlite3_step(insert) != SQLITE_DONE) stopBenchmark(QString("plain free goods: %1").arg(sqlite3_errmsg(h)));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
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

// Works on the whole folder (1) or on the one a quarter of its size.
void useFolder(int scale) {
    g_scale = scale;
    makeData();
    data::createOrUpdateDataFolder(folder());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    useFolder(kGrowth);   // set-up: outside every timed part
    useFolder(1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const int turns = positiveEnv("ZENDARO_BENCH_TURNS", 3);
    const int lines = kInvoices * kLinesPerInvoice;
    const auto freeGoods = [](int scale) {
        g_scale = scale;
        return inTurnsChecked(
            1, freeGoodsLayer, freeGoodsPlain,
            [] { return std::pair{freeGoodsLeft("GV_gratuite"), freeGoodsLeft("PLAIN")}; },
            // The program's lines and balances from its own turn, the plain
            // side's from the plain turn after it.
            [](const auto& program, const auto& plain) {
                requireSame("the free-goods lines and balances", program.first, plain.second);
            });
    };
    const auto orders = [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "the standard orders", standardOrdersLayer, standardOrdersPlain, ::orders);
    };
    const BothSizes goods = bothSizesInTurns(turns, freeGoods);
    printTurns(QString("free goods of a year, %1 invoice lines copied, categorised and summed").arg(lines), goods.whole, 2);
    const BothSizes standard = bothSizesInTurns(turns, orders);
    printTurns(QString("standard orders of %1 customers from %2 invoice lines").arg(kCustomers).arg(lines), standard.whole, 2);
    printGrowth("the free goods", lines / kGrowth, goods.quarter, lines, goods.whole);
    printGrowth("the standard orders", lines / kGrowth, standard.quarter, lines, standard.whole);
    printMemory();
    return 0;
}
