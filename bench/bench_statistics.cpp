// Sales statistics on 1,000,000 invoice lines, the program beside SQLite
// alone in the same run, on the same files:
//   - kinds 1 and 2 validated to the grand total (the work lines copied into
//     the workstation's work table, then every screen page drawn), beside a
//     hand-written GROUP BY giving the same sums on the same lines;
//   - the beverage copy (the current file and the history) beside one plain
//     INSERT ... SELECT of the same lines into the same work table, each
//     replacing its earlier lines in its transaction and stopped after its
//     COMMIT;
//   - the first page once validated, and the copy and the pages apart (aim:
//     first page under 200 ms);
//   - the order statistics: the same lines as 100,000 orders of commande.mdb
//     (one in ten no longer open, one customer in ten not flagged "O"), the
//     copy and kind 1 to the grand total beside one INSERT ... SELECT with the
//     header join and a GROUP BY;
//   - the supplier statistics: the same lines as supplier orders of
//     cdefou.mdb, kinds 1 and 2 to the grand total beside the GROUP BY of
//     each, and the first page;
//   - the print of kinds 2 and 5 once validated, to the recording surface and
//     to a PDF file, beside the GROUP BY of each kind, with pages per second.
// Wall times, both sides in turns ($ZENDARO_BENCH_TURNS, 3; 6 at least with
// the growths; the side first alternating), medians compared (aims: within 2
// times). Every job but the first pages runs, turn after
// turn, on the whole folder then twice on a folder of a quarter of the
// invoices, customers, articles and suppliers, for both sides' growth. The data folders are made once (in a child process,
// outside every timed part) and kept in $ZENDARO_BENCH_DIR/statistics and
// statistics_quarter_size.
#include "bench_support.h"
#include "data/catalogue.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "shell/globals.h"
#include "statistics/names.h"
#include "statistics/print_layout.h"
#include "statistics/print_run.h"
#include "statistics/view.h"
#include "statistics/worktable.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kInvoices = benchsupport::sized(100000, 4);
const int kLinesPerInvoice = 10;
const int kCustomers = benchsupport::sized(5000, 4);
// The folder in use: the whole one (1), or the one a quarter of its size for
// the jobs' growth (kGrowth): a quarter of the invoices, customers, articles
// and suppliers.
int g_scale = 1;

QString folder() {
    return benchsupport::keptFolder(g_scale == 1 ? QStringLiteral("statistics") : QStringLiteral("statistics_quarter_size"));
}

void makeData() {
    benchsupport::DataFolder made(folder(), [](const QString& f) {
        benchsupport::writeSales(f, [](sqlite3* db) {
            const int kInvoices = ::kInvoices / g_scale;
            sqlite3_stmt* l = nullptr;
            sqlite3_prepare_v2(db,
                               "insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_cok, fac_lib, fac_qtel, "
                               "fac_ht, fac_remf, fac_fam, fac_sfam, fac_cfm, fac_rep) values (?, ?, ?, ?, ?, '000', 'ARTICLE', "
                               "?, ?, ?, ?, ?, 'C1', 'R1')",
                               -1, &l, nullptr);
            const auto text = [](sqlite3_stmt* st, int i, const QString& v) { benchsupport::bindText(st, i, v.toUtf8()); };
            for (int i = 1; i <= kInvoices; ++i) {
                const QString no = benchsupport::sixDigits(i), cde = benchsupport::salesCustomer(i, g_scale);
                const QString date = benchsupport::salesDate(i, kInvoices).toString("yyyyMMdd");
                for (int k = 1; k <= kLinesPerInvoice; ++k) {
                    text(l, 1, no);
                    text(l, 2, QString::number(k).rightJustified(3, '0'));
                    text(l, 3, cde);
                    text(l, 4, date);
                    text(l, 5, benchsupport::salesArticle(i, k, g_scale));
                    sqlite3_bind_double(l, 6, k);
                    sqlite3_bind_double(l, 7, k * 10.25);
                    sqlite3_bind_double(l, 8, i % 3 ? 0 : 5);
                    text(l, 9, "F" + QString::number(k % 7));
                    text(l, 10, "S" + QString::number(k % 5));
                    sqlite3_step(l);
                    sqlite3_reset(l);
                }
            }
            sqlite3_finalize(l);
        });
    });
}

// The invoice lines copied into `file` of the folder, `more` run after them
// in the same transaction, then `parties` run on zendaro.mdb; made once (the
// file `mark` of the folder tells it is done).
void copyOfTheSales(const char* mark, const char* file, const char* more, const QString& parties) {
    if (QFileInfo::exists(folder() + mark)) return;
    sqlite3* db = benchsupport::plainOpen(folder() + file);
    benchsupport::exec(db, "attach database '" + folder() + "vente.mdb' as v");
    benchsupport::exec(db, "begin");
    benchsupport::exec(db, "delete from strfaclig");
    // The fields the two files share: a supplier-order file has more of them.
    sqlite3_stmt* fields = nullptr;
    sqlite3_prepare_v2(db, "select group_concat(name, ', ') from pragma_table_info('strfaclig', 'v')", -1, &fields, nullptr);
    QByteArray shared;
    if (sqlite3_step(fields) == SQLITE_ROW) shared = reinterpret_cast<const char*>(sqlite3_column_text(fields, 0));
    sqlite3_finalize(fields);
    // A copy that fails stops the benchmark: both sides would run on nothing.
    benchsupport::exec(db, QString::fromUtf8("insert into strfaclig (" + shared + ") select " + shared + " from v.strfaclig"));
    if (*more) benchsupport::exec(db, QString::fromUtf8(more));
    benchsupport::exec(db, "commit");
    sqlite3_close(db);
    sqlite3* z = benchsupport::plainOpen(folder() + "zendaro.mdb");
    benchsupport::exec(z, parties);
    sqlite3_close(z);
    QFile f(folder() + mark);
    f.open(QIODevice::WriteOnly);
}

// The orders: the invoice lines copied into commande.mdb, a header per
// number, and the customers with their flag.
void makeOrders() {
    copyOfTheSales("orders made", "commande.mdb",
                   "delete from strfacent; insert into strfacent (fac_no, fac_lg, fac_cde, fac_cpt) select fac_no, 'ENT', "
                   "min(fac_cde), case when cast(fac_no as integer) % 10 = 0 then 'T' else 'N' end from v.strfaclig "
                   "group by fac_no",
                   QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert or replace into strclient (clt_cod, clt_nom, clt_csg) select printf('%06d', i), "
                           "'CLIENT ' || printf('%06d', i), case when i % 10 = 0 then 'N' else 'O' end from n")
                       .arg(kCustomers / g_scale));
}

// The supplier orders: the invoice lines copied into cdefou.mdb, and the
// suppliers.
void makeSupplierOrders() {
    copyOfTheSales("supplier orders made", "cdefou.mdb", "",
                   QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert or replace into strfournis (fou_cod, fou_nom) select printf('%06d', i), "
                           "'FOURNISSEUR ' || printf('%06d', i) from n")
                       .arg(kCustomers / g_scale));
}

statistics::Statistic statistic(const QString& kind) {
    statistics::Statistic s;
    s.kind = kind;
    s.startText = "01/01/2024";
    s.endText = "31/12/2025";
    s.from = "20240101";
    s.to = "20251231";
    return s;
}

statistics::Folders folders() { return statistics::Folders{folder(), folder()}; }

// Every page of a validated statistic, up to the grand total; returns the pages.
int allPages(const statistics::Statistic& s, const statistics::StatProfile& p, statistics::NameLookups& names) {
    statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen);
    statistics::StatisticView view(s, lines, names, false);
    view.restart();
    int pages = 0;
    for (;;) {
        print::RecordingSurface page;
        if (!view.nextPage(page)) break;
        ++pages;
    }
    benchmark::DoNotOptimize(view.totals().totgene);
    return pages;
}

// Every row of a query by SQLite alone on `file` of the folder, with
// `attach` run first; returns the rows.
int readAll(const QString& file, const QByteArray& sql, const QByteArray& attach = {}) {
    sqlite3* db = benchsupport::plainOpen(file);
    if (!attach.isEmpty()) benchsupport::exec(db, QString::fromUtf8(attach));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        benchsupport::stopBenchmark(QString::fromUtf8(sqlite3_errmsg(db)));
    const int rows = benchsupport::stepAll(st);
    sqlite3_close(db);
    return rows;
}

// The period is the whole file: the date index would only add a look-up per
// line, so the lines are read in their order ("+fac_dat": no index bound).
const char* const kSalesFilter = "+fac_dat between '20240101' and '20251231' and substr(fac_art, 1, 2) <> 'TX' "
                                 "and fac_cok <> 'TXT'";

// The sums of kinds 1 and 2 by SQLite alone: one GROUP BY over the sales lines.
QByteArray groupBySql(int kind) {
    return kind == 1
        ? QByteArray("select fac_cde, total(fac_ht - fac_ht * fac_remf / 100) from strfaclig where ") + kSalesFilter +
              " group by fac_cde order by fac_cde"
        : QByteArray("select fac_art || ' ' || fac_cok, total(fac_ht - fac_ht * fac_remf / 100), min(fac_lib) from strfaclig "
                     "where ") +
              kSalesFilter + " group by fac_art, fac_cok order by fac_art, fac_cok";
}
double plainGroupBy(int kind, const QString& file = QStringLiteral("vente.mdb")) {
    return benchsupport::wallMs([&] { return readAll(folder() + file, groupBySql(kind)); });
}

// The sums by key the program left in the work table for a screen (kind 1:
// per customer; 2: per article and colour).
benchsupport::KeyedSums programSums(int kind, const QString& screen) {
    const QByteArray key = kind == 1 ? "fac_cde" : "fac_art || ' ' || fac_cok";
    const QByteArray order = kind == 1 ? "fac_cde" : "fac_art, fac_cok";
    return benchsupport::keyedSums(os::nativePath(statistics::kWorkFile), {},
                                   "select " + key + ", fac_ht - fac_ht * fac_remf / 100 from strstat1 where stat_run = '" +
                                       screen.toUtf8() + "' order by " + order);
}

// The sums of a printed kind by SQLite alone (2: per article; 5: per customer
// and article), with the purchase cost the print shows beside them.
double plainPrintGroupBy(int kind) {
    const QByteArray groups = kind == 2 ? "fac_art, fac_cok" : "fac_cde, fac_art, fac_cok";
    const QByteArray sql = "select " + groups + ", min(fac_lib), total(fac_qtel), total(fac_ht - fac_ht * fac_remf / 100), "
                           "total(case when fac_pa <> 0 then fac_qtel * fac_pa end) from strfaclig where " + kSalesFilter +
                           " group by " + groups + " order by " + groups;
    return benchsupport::wallMs([&] { return readAll(folder() + "vente.mdb", sql); });
}

// One copy into the work table by SQLite alone on the files `attach` names:
// its earlier lines replaced in one transaction (as the program replaces its
// earlier statistic), stopped after the COMMIT, then the rows of `query` when
// given.
double plainCopy(const QByteArray& attach, const char* insert, const char* query = nullptr) {
    statistics::openWorkTable(folders());
    sqlite3* db = benchsupport::plainOpen(os::nativePath(statistics::kWorkFile));
    benchsupport::exec(db, QString::fromUtf8(attach));
    const double ms = benchsupport::wallMs([&] {
        benchsupport::exec(db, "begin");
        benchsupport::exec(db, "delete from strstat1 where stat_run = 'plain'");
        benchsupport::exec(db, QString::fromUtf8(insert));
        const int rc = sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        if (query) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, query, -1, &st, nullptr);
            benchsupport::stepAll(st);
        }
        return rc;
    });
    sqlite3_close(db);
    return ms;
}

// The order statistic of kind 1 by SQLite alone: what the program writes to
// the work table, one row per customer flagged "O" with the sums of the lines
// of its open orders (one INSERT ... SELECT with the header and customer
// joins and a GROUP BY), then those rows read.
double plainOrders() {
    return plainCopy(
        ("attach database '" + folder() + "commande.mdb' as s; attach database '" + folder() + "zendaro.mdb' as z").toUtf8(),
        "insert into strstat1 (stat_run, fac_cde, fac_lib, fac_ht, fac_remf, fac_qtel, fac_cgra) select 'plain', l.fac_cde, "
        "min(l.fac_lib), total(l.fac_ht - l.fac_ht * l.fac_remf / 100), 0, total(l.fac_qtel), 'O' "
        "from s.strfaclig l join s.strfacent h on h.fac_no = l.fac_no and h.fac_cpt = 'N' "
        "join z.strclient c on c.clt_cod = l.fac_cde and c.clt_csg = 'O' "
        "where +l.fac_dat between '20240101' and '20251231' and substr(l.fac_art, 1, 2) <> 'TX' and l.fac_cok <> 'TXT' "
        "group by l.fac_cde order by l.fac_cde",
        "select fac_cde, fac_ht from strstat1 where stat_run = 'plain' order by fac_cde");
}

// The print of a validated kind on the recording surface or into a PDF file;
// returns the pages.
int printKind(const statistics::Statistic& s, const statistics::StatProfile& p, statistics::NameLookups& names, bool pdf) {
    statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen, 5000, statistics::printFields());
    statistics::StatisticPrint run(s, p, lines, names, {}, statistics::salesLayout(s.kindNumber()));
    std::unique_ptr<print::PrintSurface> out;
    if (!pdf) {
        out = std::make_unique<print::RecordingSurface>();
    } else {
        auto file = std::make_unique<print::PrinterSurface>();
        file->printer().setOutputFormat(QPrinter::PdfFormat);
        file->printer().setOutputFileName(folder() + "statistic.pdf");
        out = std::move(file);
    }
    run.run(*out);
    benchmark::DoNotOptimize(run.totals().totgene);
    return run.pages();
}

// The work lines of the beverage copy written by hand: one INSERT ... SELECT
// of the same columns into the same work table, the postcode, salesperson and
// sub-sub-family taken from the customer and the article where the line has
// none, free goods left out, in the statistic's order (the customer, then the
// lines as read).
const char* const kWorkColumns =
    "fac_no, fac_lg, fac_art, fac_cok, fac_fam, fac_sfam, fac_lib, fac_libs, fac_qtel, fac_pa, fac_px, fac_remf, "
    "fac_remx, fac_pv, fac_ht, fac_tar, fac_tva, fac_cde, fac_cpta, fac_rep, fac_ori, fac_bl, fac_uni, fac_dat, "
    "fac_cfm, fac_csf, fac_nbre, fac_imm, fac_km, fac_emb, fac_pemb, fac_memo, fac_ssfam, fac_cp, fac_comm, fac_s1, "
    "fac_s2, fac_cgra, fac_src";

double plainInsertSelect() {
    const QByteArray insert =
        QByteArray("insert into strstat1 (stat_run, ") + kWorkColumns +
        ") select 'plain', l.fac_no, l.fac_lg, trim(l.fac_art), l.fac_cok, l.fac_fam, l.fac_sfam, l.fac_lib, l.fac_libs, "
        "l.fac_qtel, l.fac_pa, l.fac_px, l.fac_remf, l.fac_remx, l.fac_pv, l.fac_ht, l.fac_tar, l.fac_tva, l.fac_cde, "
        "l.fac_cpta, l.fac_rep, l.fac_ori, l.fac_bl, l.fac_uni, l.fac_dat, l.fac_cfm, l.fac_csf, l.fac_nbre, l.fac_imm, "
        "l.fac_km, l.fac_emb, l.fac_pemb, l.fac_memo, coalesce(nullif(l.fac_ssfam, ''), a.ssfam_art), "
        "coalesce(nullif(l.fac_cp, ''), c.clt_cp), coalesce(nullif(l.fac_comm, ''), c.clt_comm), "
        "coalesce(nullif(a.stat1_art, ''), '0'), coalesce(nullif(a.stat2_art, ''), '0'), "
        "case when c.clt_cod is null then 'N' else c.clt_csg end, 'F' "
        "from s.strfaclig l left join z.strclient c on c.clt_cod = l.fac_cde "
        "left join z.strarticle a on a.ref_art = trim(l.fac_art) and a.col_art = l.fac_cok "
        "where +l.fac_dat between '20240101' and '20251231' and substr(l.fac_art, 1, 2) <> 'TX' "
        "and l.fac_cok not in ('GRA', 'PRO') and l.fac_cok <> 'TXT' order by l.fac_cde, l.rowid";
    return plainCopy(("attach database '" + folder() + "vente.mdb' as s; attach database '" + folder() +
                      "zendaro.mdb' as z")
                         .toUtf8(),
                     insert.constData());
}

// The work lines a side left under its run name, every column in their order.
QString workLinesLeft(const QString& run) {
    const QByteArray sql = QByteArray("select ") + kWorkColumns + " from strstat1 where stat_run = '" + run.toUtf8() +
                           "' order by rowid";
    return benchsupport::digestOf(os::nativePath(statistics::kWorkFile), {}, sql.constData());
}

// The plain side's lines, taken out once the turns are over.
void dropPlainLines() {
    sqlite3* db = benchsupport::plainOpen(os::nativePath(statistics::kWorkFile));
    sqlite3_exec(db, "delete from strstat1 where stat_run = 'plain'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}


// The jobs measured on the folder in use, each with what it does (its line
// of growth), its line of times and its two sides' times. `whole`: the run on
// the whole folder that also prints the figures taken once (first pages, the
// copy and the pages apart, the PDF).
struct Job {
    QString name, title;
    benchsupport::Turns turns;
};
using Jobs = std::vector<Job>;

// Kinds 1 and 2 of a profile copied and drawn to the grand total, beside the
// GROUP BY of each on the profile's file.
void kindsToTheGrandTotal(Jobs& jobs, bool whole, const QString& what, const statistics::StatProfile& p,
                          statistics::NameLookups& names, int turns) {
    for (int kind : {1, 2}) {
        const statistics::Statistic s = statistic(QString::number(kind));
        int pages = 0;
        const benchsupport::Turns t = benchsupport::inTurns(
            turns,
            [&] {
                return benchsupport::wallMs([&] {
                    statistics::prepareWorkLines(s, p, folders());
                    return pages = allPages(s, p, names);
                });
            },
            [&] { return plainGroupBy(kind, p.linesFile); });
        benchsupport::requireSameSums(QString("%1 %2").arg(what).arg(kind), programSums(kind, p.screen),
                                      benchsupport::keyedSums(folder() + p.linesFile, {}, groupBySql(kind)));
        jobs.push_back({QString("%1 %2 to the grand total").arg(what).arg(kind),
                        QString("%1 %2 to the grand total (%3 pages)").arg(what).arg(kind).arg(pages), t});
    }
}

// The first page of the statistic last validated on a profile (median).
double firstPage(const statistics::Statistic& s, const statistics::StatProfile& p, statistics::NameLookups& names, int turns) {
    return benchsupport::medianMs(turns, [&] {
        return benchsupport::wallMs([&] {
            statistics::WorkLines lines(statistics::openWorkTable(folders()), p.screen);
            statistics::StatisticView view(s, lines, names, false);
            view.setSupplierWording(p.suppliers);
            view.restart();
            print::RecordingSurface page;
            return view.nextPage(page);
        });
    });
}

// Whether a part of the benchmark is run: all of them, or those named in
// $ZENDARO_BENCH_SECTIONS (kinds, gv, orders, suppliers, prints, growth).
bool wanted(const char* section) {
    const QString only = qEnvironmentVariable("ZENDARO_BENCH_SECTIONS");
    return only.isEmpty() || only.split(',').contains(QLatin1String(section));
}

// The turns of the figures taken once, on the whole folder (first pages, the
// copy and the pages apart).
int onceTurns() { return benchsupport::positiveEnv("ZENDARO_BENCH_TURNS", 3); }

// Every measure but the prints: kinds to the grand total, first pages, the
// beverage copy, the order and supplier statistics.
void sectionsBeforeThePrints(Jobs& jobs, bool whole, statistics::NameLookups& names, int turns) {
    const statistics::StatProfile xa = statistics::salesProfile("XA");
    const statistics::StatProfile gv = statistics::salesProfile("GV");
    if (wanted("kinds")) kindsToTheGrandTotal(jobs, whole, "statistic", xa, names, turns);
    for (const char* kind : {"2", "1"}) {
        if (!wanted("kinds") || !whole) break;
        const statistics::Statistic s = statistic(kind);
        const double copy = benchsupport::medianMs(onceTurns(), [&] { return benchsupport::wallMs([&] { return statistics::prepareWorkLines(s, xa, folders()); }); });
        const double pages = benchsupport::medianMs(onceTurns(), [&] { return benchsupport::wallMs([&] { return allPages(s, xa, names); }); });
        const double first = firstPage(s, xa, names, onceTurns());
        benchsupport::printWithin(QString("statistic %1: copy %2 ms, pages %3 ms, first page").arg(kind).arg(copy, 0, 'f', 1).arg(pages, 0, 'f', 1),
                    first, 200, QString("  [median of %1]").arg(onceTurns()));
    }
    if (wanted("gv")) {
        const statistics::Statistic s = statistic("1");
        plainInsertSelect();   // both sides then replace earlier lines from the first turn on
        const benchsupport::Turns t = benchsupport::inTurnsChecked(
            turns, [&] { return benchsupport::wallMs([&] { return statistics::prepareWorkLines(s, gv, folders()); }); },
            [&] { return plainInsertSelect(); }, [&] { return std::pair{workLinesLeft(gv.screen), workLinesLeft("plain")}; },
            // Each side's turn reads both results; the program's from its own
            // turn, the plain side's from the plain turn after it.
            [](const auto& program, const auto& plain) {
                benchsupport::requireSame("beverage work lines", program.first, plain.second);
            });
        jobs.push_back({"the beverage copy (GV)", "beverage copy (GV) beside INSERT ... SELECT", t});
        dropPlainLines();
    }
    if (wanted("orders")) {
        const statistics::StatProfile ir = statistics::ordersProfile();
        const statistics::Statistic s = statistic("1");
        plainOrders();   // both sides then replace earlier lines from the first turn on
        int pages = 0;
        const benchsupport::Turns t = benchsupport::inTurns(
            turns,
            [&] {
                return benchsupport::wallMs([&] {
                    statistics::prepareWorkLines(s, ir, folders());
                    return pages = allPages(s, ir, names);
                });
            },
            [&] { return plainOrders(); });
        benchsupport::requireSameSums("order statistic 1", programSums(1, ir.screen), programSums(1, "plain"));
        jobs.push_back({"order statistic 1 to the grand total",
                        QString("order statistic 1 to the grand total (%1 pages) beside INSERT ... SELECT and GROUP BY").arg(pages),
                        t});
        dropPlainLines();
        if (whole) {
            const double first = firstPage(s, ir, names, onceTurns());
            benchsupport::printWithin("order statistic 1: first page", first, 200, QString("  [median of %1]").arg(onceTurns()));
        }
    }
    if (wanted("suppliers")) {
        const statistics::StatProfile frs = statistics::supplierProfile("XA");
        auto suppliers = statistics::NameLookups(db::Database::open(folder() + "zendaro.mdb"));
        suppliers.setSuppliers(true);
        kindsToTheGrandTotal(jobs, whole, "supplier statistic", frs, suppliers, turns);
        if (whole) {
            const statistics::Statistic s = statistic("1");
            statistics::prepareWorkLines(s, frs, folders());
            const double first = firstPage(s, frs, suppliers, onceTurns());
            benchsupport::printWithin("supplier statistic 1: first page", first, 200, QString("  [median of %1]").arg(onceTurns()));
        }
    }
}

// The prints of kinds 2 and 5 on the recording surface beside the GROUP BY of
// each; on the whole folder, the PDF and where the program's turn goes too.
void prints(Jobs& jobs, bool whole, statistics::NameLookups& names, int turns) {
    const statistics::StatProfile xa = statistics::salesProfile("XA");
    for (int kind : {2, 5}) {
        if (!wanted("prints")) break;
        const statistics::Statistic s = statistic(QString::number(kind));
        int pages = 0;
        // The program's turn prepares the lines it prints, as the plain side
        // aggregates every line in its own.
        const benchsupport::Turns t = benchsupport::inTurns(
            turns,
            [&] {
                return benchsupport::wallMs([&] {
                    statistics::prepareWorkLines(s, xa, folders());
                    return pages = printKind(s, xa, names, false);
                });
            },
            [&] { return plainPrintGroupBy(kind); });
        jobs.push_back({QString("the print of statistic %1").arg(kind),
                        QString("print of statistic %1 on the recording surface (%2 pages)").arg(kind).arg(pages), t});
        if (!whole) continue;
        const double pdf = benchsupport::medianMs(1, [&] { return benchsupport::wallMs([&] { return pages = printKind(s, xa, names, true); }); });
        std::printf("print of statistic %d into a PDF file: %.1f ms, %.0f pages/s\n", kind, pdf, pages * 1000.0 / pdf);
        // Where the program's turn goes: the copy, then the pages.
        const double copy = benchsupport::wallMs([&] { return statistics::prepareWorkLines(s, xa, folders()); });
        const double drawn = benchsupport::wallMs([&] { return printKind(s, xa, names, false); });
        std::printf("print of statistic %d: copy %.1f ms, pages %.1f ms\n", kind, copy, drawn);
    }
}

// Works on the whole folder (1) or on the one a quarter of its size (made the
// first time, with its orders and supplier orders).
void useFolder(int scale) {
    g_scale = scale;
    makeData();
    makeOrders();
    makeSupplierOrders();
    gl_chemin = folder();
    os::setLocalRoot(folder() + "local");
}

// Every job on the folder in use.
Jobs allJobs(bool whole, int turns) {
    Jobs jobs;
    auto names = statistics::NameLookups(db::Database::open(folder() + "zendaro.mdb"));
    // The prints alone ($ZENDARO_BENCH_PRINT_ONLY), for a profiler.
    if (qEnvironmentVariableIsEmpty("ZENDARO_BENCH_PRINT_ONLY")) sectionsBeforeThePrints(jobs, whole, names, turns);
    prints(jobs, whole, names, turns);
    return jobs;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto t0 = std::chrono::steady_clock::now();
    if (wanted("growth")) useFolder(benchsupport::kGrowth);
    useFolder(1);
    std::printf("%d invoice lines ready in %.1f s\n", kInvoices * kLinesPerInvoice,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchsupport::resetPeak();
    // The growths' turns: at least kGrowthLeastTurns unless set, an even
    // number; the three runs of a turn with the same side first in each job.
    const int asked = benchsupport::positiveEnv("ZENDARO_BENCH_TURNS", 3);
    const int turns = wanted("growth") ? benchsupport::growthTurns(asked) : asked;
    // Each job one turn at a time, on the folder a quarter of the size, the
    // whole folder, then the quarter again, so that what the machine does
    // meanwhile weighs the same on both sizes; the last turn on the whole
    // folder prints the figures taken once.
    Jobs whole, quarter;
    const auto add = [](Jobs& to, const Jobs& from) {
        if (to.empty()) to = from;
        else
            for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
                benchsupport::addTurns(to[i].turns, from[i].turns);
                to[i].title = from[i].title;
            }
    };
    const auto aQuarterTurn = [&](int turn) {
        if (!wanted("growth")) return;
        useFolder(benchsupport::kGrowth);
        benchsupport::turnPairs(turn);
        add(quarter, allJobs(false, 1));
    };
    for (int turn = 0; turn < turns; ++turn) {
        aQuarterTurn(turn);
        useFolder(1);
        benchsupport::turnPairs(turn);
        add(whole, allJobs(turn == turns - 1, 1));
        aQuarterTurn(turn);
    }
    useFolder(1);
    for (const Job& j : whole) benchsupport::printTurns(j.title, j.turns, 2);
    const int lines = kInvoices * kLinesPerInvoice;
    for (size_t i = 0; i < whole.size() && i < quarter.size(); ++i)
        benchsupport::printGrowth(whole[i].name, lines / benchsupport::kGrowth, quarter[i].turns, lines, whole[i].turns);
    dropPlainLines();
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
