// The month end of a multi-depot site, beside plain SQLite doing the same
// copies by hand (INSERT ... SELECT over ATTACH) in the same run: 10,000
// invoices of the site (100,000 lines) extracted into its extract.mdb and
// marked at the site, then integrated into head office's vente.mdb, their
// exits posted to head office's articles and depot stock and the exchange
// rows marked. Each turn starts from the same files (copied outside the timed
// part); each side runs its two steps in one transaction each, to the end of
// COMMIT. After each plain turn, what both sides left is compared (head
// office's documents, counters and depot rows, the marks on both sides); a
// difference stops the benchmark. Prints the ratio.
#include "bench_support.h"
#include "exchange/fieldlists.h"
#include "exchange/sites.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

const int kInvoices = 10000;
const int kLinesPerInvoice = 10;
const int kArticles = 20000;

struct Data {
    DataFolder head, site;
    QString saved;   // copies of the files a turn changes
    Data() {
        {
            auto zendaro = db::Database::open(head.file("zendaro.mdb"));
            addArticles(*zendaro, kArticles);
        }
        auto vente = db::Database::open(site.file("vente.mdb"));
        db::Transaction t(*vente);
        for (int n = 1; n <= kInvoices; ++n) {
            const QString no = QString::number(450000 + n);
            vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ht, fac_ttc, fac_fdat, fac_datf, "
                           "fac_cpt) values (?, 'ENT', '000001', 'CLIENT', 100.5, 120.6, '15/01/2024', '20240115', 'N')",
                           {no});
            for (int k = 0; k < kLinesPerInvoice; ++k)
                vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_pv, fac_ht, "
                               "fac_dat, fac_dep) values (?, ?, ?, '000', 'ARTICLE', 2, 5.25, 10.5, '20240115', 'DEP045')",
                               {no, QString::number(k).rightJustified(3, '0'), k ? articleRef((n * 7 + k) % kArticles + 1) : QString()});
        }
        t.commit();
        saved = head.folder + "saved/";
        QDir().mkpath(saved);
        db::copyDatabaseFile(site.file("vente.mdb"), saved + "site_vente.mdb");
        db::copyDatabaseFile(site.file("extract.mdb"), saved + "site_extract.mdb");
        db::copyDatabaseFile(head.file("vente.mdb"), saved + "head_vente.mdb");
        db::copyDatabaseFile(head.file("zendaro.mdb"), saved + "head_zendaro.mdb");
    }
    void restore() {
        db::copyDatabaseFile(saved + "site_vente.mdb", site.file("vente.mdb"));
        db::copyDatabaseFile(saved + "site_extract.mdb", site.file("extract.mdb"));
        db::copyDatabaseFile(saved + "head_vente.mdb", head.file("vente.mdb"));
        db::copyDatabaseFile(saved + "head_zendaro.mdb", head.file("zendaro.mdb"));
    }
};

Data& benchData() {
    static Data d;
    return d;
}

double layer() {
    Data& d = benchData();
    d.restore();
    const auto t0 = Clock::now();
    const int sent = exchange::sites::extractDocuments(d.site.folder, exchange::sites::DocumentKind::Invoices);
    const exchange::sites::DocumentIntegration in =
        exchange::sites::integrateDocuments(d.head.folder, d.site.folder, exchange::sites::DocumentKind::Invoices);
    const double ms = msSince(t0);
    if (sent != kInvoices || in.added != kInvoices) std::printf("sent %d, integrated %d\n", sent, in.added);
    return ms;
}

double plain() {
    Data& d = benchData();
    d.restore();
    const QString h55 = exchange::siteDocumentHeaderFields().fields.join(", ");
    const QString l33 = exchange::siteDocumentLineFields().fields.join(", ");
    const auto t0 = Clock::now();
    sqlite3* x = plainOpen(d.site.file("extract.mdb"));
    exec(x, "attach '" + d.site.file("vente.mdb") + "' as site");
    exec(x, "BEGIN IMMEDIATE");
    exec(x, "delete from main.strfacent");
    exec(x, "delete from main.strfaclig");
    exec(x, "insert into main.strfacent (" + h55 + ") select " + h55 +
                " from site.strfacent where fac_cpt <> 'T' and fac_cpt <> 'F' and fac_no <> '000000' and fac_lg = 'ENT' "
                "order by fac_no, fac_datf");
    exec(x, "insert into main.strfaclig (" + l33 + ") select " + QString(l33).replace("fac_memo", "coalesce(fac_memo, ' ')") +
                " from site.strfaclig where fac_no in (select fac_no from main.strfacent) order by fac_no, fac_lg");
    exec(x, "update site.strfacent set fac_cpt = case fac_cpt when 'N' then 'T' when 'R' then 'F' else fac_cpt end "
            "where fac_no in (select fac_no from main.strfacent)");
    exec(x, "COMMIT");
    sqlite3_close(x);
    sqlite3* h = plainOpen(d.head.file("vente.mdb"));
    exec(h, "attach '" + d.site.file("extract.mdb") + "' as x");
    exec(h, "attach '" + d.head.file("zendaro.mdb") + "' as z");
    exec(h, "BEGIN IMMEDIATE");
    exec(h, "insert into main.strfacent (" + h55 + ") select " +
                QString(h55).replace("fac_blint", "coalesce(fac_blint, substr(fac_fdat, 4, 2) || fac_no || ' du ' || fac_fdat)") +
                " from x.strfacent where fac_cpt <> 'T' and fac_cpt <> 'F'");
    exec(h, "insert into main.strfaclig (" + l33 + ") select " + l33 + " from x.strfaclig");
    exec(h, "create temp table q as select fac_art r, fac_cok c, fac_dep dep, sum(fac_qtel) q from x.strfaclig "
            "where fac_lg <> '000' group by 1, 2, 3");
    exec(h, "create index temp.q_article on q (r, c)");
    exec(h, "update z.strarticle set stk3_art = stk3_art + (select sum(q) from temp.q where r = ref_art and c = col_art) "
            "where exists (select 1 from temp.q where r = ref_art and c = col_art)");
    exec(h, "insert into z.strdepot (dep_ref, dep_col, dep_dep, dep_sor, dep_stk) select r, c, dep, q, -q from temp.q "
            "where true on conflict (dep_ref, dep_col, dep_dep) do update set dep_sor = dep_sor + excluded.dep_sor, "
            "dep_stk = dep_inv + dep_ent - (dep_sor + excluded.dep_sor)");
    exec(h, "update x.strfacent set fac_cpt = case fac_cpt when 'N' then 'T' when 'R' then 'F' else fac_cpt end "
            "where fac_cpt <> 'T' and fac_cpt <> 'F'");
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

// What a side left: head office's documents (every field the exchange
// carries) and lines, its articles' exits and its depot rows, and the marks
// at the site and in the exchange file.
QString left() {
    Data& d = benchData();
    const QString h55 = exchange::siteDocumentHeaderFields().fields.join(", ");
    const QString l33 = exchange::siteDocumentLineFields().fields.join(", ");
    const QByteArray headers = ("select " + h55 + ", fac_blint from strfacent order by fac_no, fac_lg").toUtf8();
    const QByteArray lines = ("select " + l33 + " from strfaclig order by fac_no, fac_lg").toUtf8();
    return QStringList{
        digestOf(d.head.file("vente.mdb"), {}, headers.constData()),
        digestOf(d.head.file("vente.mdb"), {}, lines.constData()),
        digestOf(d.head.file("zendaro.mdb"), {},
                 "select ref_art, col_art, printf('%.6f', stk3_art) from strarticle order by ref_art, col_art"),
        digestOf(d.head.file("zendaro.mdb"), {},
                 "select dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, printf('%.6f|%.6f|%.6f|%.2f', dep_inv, dep_ent, "
                 "dep_sor, dep_stk) from strdepot order by dep_ref, dep_col, dep_dep"),
        digestOf(d.site.file("vente.mdb"), {}, "select fac_no, fac_lg, fac_cpt from strfacent order by fac_no, fac_lg"),
        digestOf(d.site.file("extract.mdb"), {}, "select fac_no, fac_lg, fac_cpt from strfacent order by fac_no, fac_lg"),
    }.join(QStringLiteral(" / "));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchData();   // set-up outside the timed part
    benchmark::Initialize(&argc, argv);
    resetPeak();
    printTurns(QString("month end of a site: %1 invoices (%2 lines) extracted and integrated")
                   .arg(kInvoices)
                   .arg(kInvoices * kLinesPerInvoice),
               inTurnsCompared(3, "what the month end left", layer, plain, left), 1.5);
    printMemory();
    return 0;
}
