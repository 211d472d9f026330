// The exchanges with the local folder, beside plain SQLite doing the same
// copies by hand (INSERT ... SELECT over ATTACH) in the same run:
// - the return of 10,000 local invoices (100,000 lines) to the data folder,
//   every row of the local file checked against its sum first (the same
//   statements), with the marker kept and the local file emptied (the file's
//   triggers keeping its sums on both sides);
// - the copy of 100,000 articles from the data folder into the local folder,
//   over an older local copy of them.
// Each turn starts from the same files (copied outside the timed part); both
// sides run in one transaction to the end of COMMIT. After each plain turn
// what both sides left is compared (the data folder's documents, lines and
// bills and the local file's remains; the local articles), a difference
// stopping the benchmark. Both run again on a folder of a quarter of the
// invoices and articles, for their growth. Prints the ratios.
#include "bench_support.h"
#include "data/catalogue.h"
#include "data/filesums.h"
#include "data/localfolder.h"
#include "exchange/fieldlists.h"
#include "exchange/localcopy.h"
#include "platform/os/os.h"
#include "shell/edition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kInvoices = sized(10000, 4);
const int kLinesPerInvoice = 10;
const int kArticles = sized(100000, 4);

// All the invoices and articles (scale 1), or a quarter of each (kGrowth).
struct Data : benchsupport::DataFolder {
    QString local;        // the local folder (native)
    QString savedLocal;   // the local invoices before a return
    QString savedServer;  // the data folder's vente.mdb before a return
    QString savedArticles;   // the local zendaro.mdb holding an older copy of the articles
    int invoices = kInvoices, articles = kArticles;
    explicit Data(int scale) : invoices(kInvoices / scale), articles(kArticles / scale) {
        const int kInvoices = invoices, kArticles = articles;
        use();
        local = data::localFilePath("vente.mdb");
        local.chop(QStringLiteral("vente.mdb").size());
        {
            auto zendaro = db::Database::open(folder + "zendaro.mdb");
            addArticles(*zendaro, kArticles);
        }
        data::ensureLocalFiles();
        {
            auto vente = data::openLocalFile("vente.mdb");
            db::Transaction t(*vente);
            vente->execute("insert into strfacent (fac_no, fac_lg) values ('000000', 'DEB')");
            for (int n = 1; n <= kInvoices; ++n) {
                const QString no = QString::number(n).rightJustified(6, '0');
                vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ht, fac_ttc, fac_fdat, "
                               "fac_datf) values (?, 'ENT', '000001', 'CLIENT', 100.5, 120.6, '15/01/2024', '20240115')",
                               {no});
                for (int k = 0; k < kLinesPerInvoice; ++k)
                    vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_lib, fac_qtel, fac_pv, fac_ht, "
                                   "fac_dat) values (?, ?, ?, 'ARTICLE', 2, 5.25, 10.5, '20240115')",
                                   {no, QString::number(k).rightJustified(3, '0'), k ? articleRef(n + k) : QString()});
                vente->execute("insert into strtraite (trt_fact, trt_cde, trt_ttc) values (?, '000001', 120.6)", {no});
            }
            t.commit();
        }
        savedLocal = folder + "saved_local_vente.mdb";
        savedServer = folder + "saved_server_vente.mdb";
        db::copyDatabaseFile(local + "vente.mdb", savedLocal);
        db::copyDatabaseFile(folder + "vente.mdb", savedServer);
        // A workstation copies the articles again over an older copy it
        // holds: every copy turn replaces a full local table, the first as
        // well. The older copy has other labels and lacks some articles, so
        // that a side that copies nothing is caught.
        exchange::copyMasterTable(folder, exchange::masterCopies()[1]);
        {
            auto older = data::openLocalFile("zendaro.mdb");
            older->execute("update strarticle set lib_art = 'ANCIEN ' || coalesce(lib_art, '')");
            older->execute("delete from strarticle where rowid % 1000 = 0");
        }
        savedArticles = folder + "saved_local_zendaro.mdb";
        db::copyDatabaseFile(local + "zendaro.mdb", savedArticles);
    }
    // The workstation's local folder is this folder's.
    void use() const { os::setLocalRoot(folder + "localroot"); }
    void restore() {
        db::copyDatabaseFile(savedLocal, local + "vente.mdb");
        db::copyDatabaseFile(savedServer, folder + "vente.mdb");
    }
    void restoreArticles() { db::copyDatabaseFile(savedArticles, local + "zendaro.mdb"); }
};

int g_scale = 1;   // the folder in use
Data& benchData() {
    Data& d = dataAtScale<Data>(g_scale);
    d.use();
    return d;
}

QString columns(const exchange::FieldList& l) { return l.fields.join(", "); }

double returnLayer() {
    Data& d = benchData();
    d.restore();
    const auto t0 = Clock::now();
    const exchange::ReturnOutcome out = exchange::returnLocalDocuments(d.folder, shell::editionOf("XA").exchanges);
    const double ms = msSince(t0);
    if (out.lines != d.invoices * kLinesPerInvoice) stopBenchmark(QString("lines returned: %1").arg(out.lines));
    return ms;
}

// The check the return makes of the local file before it writes anything,
// statement for statement: for each table, its rows' keys and sums beside
// those the file keeps (table strcontrole), the first key where they part.
void plainSumsCheck(sqlite3* h) {
    for (const data::sums::RowGroup& g : data::localDocumentSums()) {
        QStringList fields;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, ("select name from pragma_table_info('" + g.table + "')").toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) fields << "s.\"" + columnText(st, 0) + "\"";
        sqlite3_finalize(st);
        const QString rows = "SELECT k, h, count(*) AS n FROM (SELECT (" + data::sums::keySql(g.key, "s") +
                             ") COLLATE BINARY AS k, row_sum(" + fields.join(", ") + ") AS h FROM main." + g.table +
                             " s) GROUP BY k, h";
        const QString kept = "SELECT ctl_no COLLATE BINARY AS k, ctl_somme AS h, count(*) AS n FROM main.strcontrole "
                             "WHERE ctl_tab = '" + g.table + "' GROUP BY 1, 2";
        sqlite3_prepare_v2(h,
                           ("SELECT k FROM (SELECT * FROM (" + rows + ") EXCEPT SELECT * FROM (" + kept + ")) UNION SELECT k "
                            "FROM (SELECT * FROM (" + kept + ") EXCEPT SELECT * FROM (" + rows + ")) ORDER BY 1 LIMIT 1")
                               .toUtf8()
                               .constData(),
                           -1, &st, nullptr);
        if (stepAll(st) != 0) stopBenchmark("plain return: a row of the local file differs from its sum");
    }
}

double returnPlain() {
    Data& d = benchData();
    d.restore();
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(d.local + "vente.mdb");
    exec(h, "attach '" + d.folder + "vente.mdb' as srv");
    exec(h, "BEGIN IMMEDIATE");
    plainSumsCheck(h);
    const QString h53 = columns(exchange::documentHeaderFields()), l28 = columns(exchange::documentLineFields()),
                  b23 = columns(exchange::billFields());
    exec(h, "insert into srv.strfacent (" + h53 + ") select " + h53 + " from main.strfacent where fac_lg <> 'DEB'");
    exec(h, "insert into srv.strfaclig (" + l28 + ") select " + l28 +
                " from main.strfaclig where fac_no in (select fac_no from main.strfacent where fac_lg <> 'DEB')");
    exec(h, "delete from main.strfaclig where fac_no in (select fac_no from main.strfacent where fac_lg <> 'DEB')");
    // The old marker steps down and goes with the sent headers; the highest
    // number becomes the marker.
    exec(h, "update main.strfacent set fac_lg = '000' where fac_lg = 'DEB'");
    exec(h, "update main.strfacent set fac_lg = 'DEB' where fac_no = (select max(fac_no) from main.strfacent)");
    exec(h, "delete from main.strfacent where fac_lg <> 'DEB'");
    exec(h, "insert into srv.strtraite (" + b23 + ") select " + b23 + " from main.strtraite where trt_fact <> '000000'");
    exec(h, "delete from main.strtraite where trt_fact <> '000000'");
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

double articlesLayer() {
    Data& d = benchData();
    d.restoreArticles();
    const auto t0 = Clock::now();
    const int n = exchange::copyMasterTable(d.folder, exchange::masterCopies()[1]);
    const double ms = msSince(t0);
    if (n != d.articles) stopBenchmark(QString("articles copied: %1").arg(n));
    return ms;
}

double articlesPlain() {
    Data& d = benchData();
    d.restoreArticles();
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(d.local + "zendaro.mdb");
    exec(h, "attach '" + d.folder + "zendaro.mdb' as srv");
    plainBatchCache(h, {"main"});   // the program's cache for the copy
    exec(h, "BEGIN IMMEDIATE");
    // The indexes that hold no constraint set aside and made again once the
    // rows are in, as the program replaces a whole table.
    QStringList names, indexes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select m.name, m.sql from main.sqlite_master m join pragma_index_list('strarticle', 'main') i "
                          "on i.name = m.name where m.type = 'index' and m.sql is not null and i.\"unique\" = 0",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        names << columnText(st, 0);
        indexes << columnText(st, 1);
    }
    sqlite3_finalize(st);
    for (const QString& name : names) exec(h, "drop index main.\"" + name + "\"");
    exec(h, "delete from main.strarticle");
    const QString cols = columns(exchange::localArticleFields());
    exec(h, "insert into main.strarticle (" + cols + ") select " + cols + " from srv.strarticle order by ref_art");
    for (const QString& sql : indexes) exec(h, sql);

    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

// What a return left: the data folder's invoices, lines and bills (the
// fields the return carries) and what stays in the local file.
QString returned() {
    Data& d = benchData();
    const QString h53 = columns(exchange::documentHeaderFields()), l28 = columns(exchange::documentLineFields()),
                  b23 = columns(exchange::billFields());
    const QByteArray headers = ("select " + h53 + " from strfacent order by fac_no, fac_lg").toUtf8();
    const QByteArray lines = ("select " + l28 + " from strfaclig order by fac_no, fac_lg").toUtf8();
    const QByteArray bills = ("select " + b23 + " from strtraite order by " + b23).toUtf8();
    QStringList out;
    for (const QString& file : {d.folder + "vente.mdb", d.local + "vente.mdb"})
        for (const QByteArray& sql : {headers, lines, bills}) out << digestOf(file, {}, sql.constData());
    return out.join(QStringLiteral(" / "));
}

// What a copy left: the local article file, the fields the copy carries.
QString copied() {
    const QByteArray sql = ("select " + columns(exchange::localArticleFields()) + " from strarticle order by ref_art, col_art").toUtf8();
    return digestOf(benchData().local + "zendaro.mdb", {}, sql.constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // One side's copy of the articles alone, five times, for a profiler:
    // $ZENDARO_BENCH_SIDE "program" or "plain" (all the articles), "program4"
    // or "plain4" for the folder of a quarter of them.
    const QString side = qEnvironmentVariable("ZENDARO_BENCH_SIDE");
    if (!side.isEmpty()) {
        g_scale = side.endsWith(QLatin1Char('4')) ? kGrowth : 1;
        benchData();
        for (int k = 0; k < 5; ++k)
            std::printf("%s alone: %.0f ms\n", side.toUtf8().constData(),
                        side.startsWith(QLatin1String("plain")) ? articlesPlain() : articlesLayer());
        return 0;
    }
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        benchData();
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    // $ZENDARO_BENCH_SECTIONS: return, articles.
    if (sectionWanted("return")) {
        const BothSizes back = bothSizesInTurns(3, [](int scale) {
            g_scale = scale;
            return inTurnsCompared(1, "what the return left", returnLayer, returnPlain, returned);
        });
        printTurns(QString("return of %1 local invoices (%2 lines)").arg(kInvoices).arg(kInvoices * kLinesPerInvoice),
                   back.whole, 1.5);
        printGrowth("the return of the local invoices", kInvoices / kGrowth, back.quarter, kInvoices, back.whole);
    }
    if (sectionWanted("articles")) {
        // Short turns, which vary more: five of each at both sizes.
        const BothSizes articles = bothSizesInTurns(5, [](int scale) {
            g_scale = scale;
            return inTurnsCompared(1, "the local articles", articlesLayer, articlesPlain, copied);
        });
        printTurns(QString("copy of %1 articles to the local folder").arg(kArticles), articles.whole, 1.5);
        printGrowth("the copy of the articles to the local folder", kArticles / kGrowth, articles.quarter, kArticles,
                    articles.whole);
    }
    printMemory();
    return 0;
}
