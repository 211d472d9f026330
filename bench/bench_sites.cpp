// The month end of a multi-depot site, beside plain SQLite doing the same
// copies by hand (INSERT ... SELECT over ATTACH) in the same run: 10,000
// invoices of the site (100,000 lines) extracted into its extract.mdb with a
// check sum per document and marked at the site, then integrated into head
// office's vente.mdb (both received files checked whole, each pending
// document's sum checked), their exits posted to head office's articles and
// depot stock and the exchange rows marked. Each turn starts from the same
// files (copied outside the timed part); each side runs its two steps in one
// transaction each, to the end of COMMIT. After each plain turn, what both
// sides left is compared (head office's documents, counters and depot rows,
// the marks on both sides, the check sums in the exchange file); a
// difference stops the benchmark. Both sides run again on folders of a
// quarter of the invoices and articles, for their growth. Prints the ratio.
#include "bench_support.h"
#include "exchange/fieldlists.h"
#include "exchange/sites.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace benchsupport;

namespace {

const int kInvoices = sized(10000, 4);
const int kLinesPerInvoice = 10;
const int kArticles = sized(20000, 4);

// All the invoices and articles (scale 1), or a quarter of each (kGrowth).
struct Data {
    DataFolder head, site;
    QString saved;   // copies of the files a turn changes
    int invoices = kInvoices;
    explicit Data(int scale) : invoices(kInvoices / scale) {
        const int kInvoices = invoices, kArticles = ::kArticles / scale;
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

int g_scale = 1;   // the folders in use
Data& benchData() { return dataAtScale<Data>(g_scale); }

double layer() {
    Data& d = benchData();
    d.restore();
    const auto t0 = Clock::now();
    const int sent = exchange::sites::extractDocuments(d.site.folder, exchange::sites::DocumentKind::Invoices);
    const exchange::sites::DocumentIntegration in =
        exchange::sites::integrateDocuments(d.head.folder, d.site.folder, exchange::sites::DocumentKind::Invoices);
    const double ms = msSince(t0);
    if (sent != d.invoices || in.added != d.invoices)
        stopBenchmark(QString("sent %1, integrated %2").arg(sent).arg(in.added));
    return ms;
}

// The check sums by hand, as the exchange defines them: per document (its
// number, NOCASE), SHA-256 over its header rows then its lines, each part the
// rows sorted, each row "size:" and its bytes, the part closed by '|'; a row
// is each column of the table in order (the mark fac_cpt aside) as its type
// digit and its value (8 raw bytes for numbers, "size:" and the bytes of a
// text). One plain statement per table, read side by side in number order.
QByteArray& appendSize(QByteArray& out, int size) {
    char digits[16];
    return out.append(digits, std::to_chars(digits, digits + sizeof digits, size).ptr - digits);
}

struct PlainRows {
    sqlite3_stmt* st = nullptr;
    int mark = -1;
    bool on = false;
    PlainRows(sqlite3* h, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr) != SQLITE_OK)
            stopBenchmark(QStringLiteral("statement failed: %1").arg(sql));
        for (int i = 1; i < sqlite3_column_count(st); ++i)
            if (sqlite3_stricmp(sqlite3_column_name(st, i), "fac_cpt") == 0) mark = i;
        step();
    }
    ~PlainRows() { sqlite3_finalize(st); }
    void step() { on = sqlite3_step(st) == SQLITE_ROW; }
    QByteArray number() const {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
    }
    QByteArray row() const {
        QByteArray out;
        out.reserve(512);
        for (int i = 1; i < sqlite3_column_count(st); ++i) {
            if (i == mark) continue;
            const int type = sqlite3_column_type(st, i);
            out.append(char('0' + type));
            if (type == SQLITE_INTEGER) {
                const qint64 v = sqlite3_column_int64(st, i);
                out.append(reinterpret_cast<const char*>(&v), sizeof v);
            } else if (type == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(st, i);
                out.append(reinterpret_cast<const char*>(&v), sizeof v);
            } else if (type != SQLITE_NULL) {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_blob(st, i));
                const int size = sqlite3_column_bytes(st, i);
                appendSize(out, size).append(':').append(v, size);
            }
        }
        return out;
    }
};

int nocase(const QByteArray& a, const QByteArray& b) {
    const int r = sqlite3_strnicmp(a.constData(), b.constData(), int(std::min(a.size(), b.size())));
    return r ? r : int(a.size() - b.size());
}

void hashPart(QCryptographicHash& h, std::vector<QByteArray>& rows) {
    std::sort(rows.begin(), rows.end());
    QByteArray part;
    qsizetype size = 1;
    for (const QByteArray& r : rows) size += r.size() + 12;
    part.reserve(size);
    for (const QByteArray& r : rows) appendSize(part, int(r.size())).append(':').append(r);
    part.append('|');
    h.addData(part);
    rows.clear();
}

struct PlainSum {
    QByteArray number;
    bool pending;
    QString sum;
};

// The sums of the documents of `schema` (pending: the condition on alias s).
std::vector<PlainSum> plainSums(sqlite3* h, const QString& schema, const QString& pending) {
    PlainRows heads(h, QString("select %1, * from %2.strfacent s where fac_no is not null order by fac_no collate nocase")
                           .arg(pending, schema));
    PlainRows lines(h, QString("select 0, * from %1.strfaclig where fac_no is not null order by fac_no collate nocase").arg(schema));
    std::vector<PlainSum> out;
    std::vector<QByteArray> rows;
    while (heads.on) {
        PlainSum doc{heads.number(), false, {}};
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (; heads.on && nocase(heads.number(), doc.number) == 0; heads.step()) {
            doc.pending = doc.pending || sqlite3_column_int(heads.st, 0) != 0;
            rows.push_back(heads.row());
        }
        hashPart(hash, rows);
        while (lines.on && nocase(lines.number(), doc.number) < 0) lines.step();
        for (; lines.on && nocase(lines.number(), doc.number) == 0; lines.step()) rows.push_back(lines.row());
        hashPart(hash, rows);
        doc.sum = QString::fromLatin1(hash.result().toHex());
        out.push_back(std::move(doc));
    }
    return out;
}

void quickCheck(sqlite3* h, const QString& schema) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, QString("pragma %1.quick_check(1)").arg(schema).toUtf8().constData(), -1, &st, nullptr);
    const bool ok = sqlite3_step(st) == SQLITE_ROW && columnText(st, 0) == QLatin1String("ok");
    sqlite3_finalize(st);
    if (!ok) stopBenchmark("quick_check failed on " + schema);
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
    exec(x, "delete from main.strcontrole where ctl_tab = 'strfacent'");
    {
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(x, "insert into main.strcontrole (ctl_tab, ctl_no, ctl_somme) values ('strfacent', ?, ?)", -1, &put,
                           nullptr);
        for (const PlainSum& doc : plainSums(x, "main", "1")) {
            bindText(put, 1, doc.number);
            bindText(put, 2, doc.sum.toLatin1());
            if (sqlite3_step(put) != SQLITE_DONE) stopBenchmark("a check sum was not written");
            sqlite3_reset(put);
        }
        sqlite3_finalize(put);
    }
    exec(x, "COMMIT");
    sqlite3_close(x);
    sqlite3* h = plainOpen(d.head.file("vente.mdb"));
    exec(h, "attach '" + d.site.file("extract.mdb") + "' as x");
    exec(h, "attach '" + d.head.file("zendaro.mdb") + "' as z");
    exec(h, "attach '" + d.site.file("vente.mdb") + "' as site");
    quickCheck(h, "x");
    quickCheck(h, "site");
    exec(h, "BEGIN IMMEDIATE");
    {
        sqlite3_stmt* kept = nullptr;
        sqlite3_prepare_v2(h, "select ctl_somme from x.strcontrole where ctl_tab = 'strfacent' and ctl_no = ?", -1, &kept,
                           nullptr);
        for (const PlainSum& doc : plainSums(h, "x", "s.fac_cpt collate binary <> 'T' and s.fac_cpt collate binary <> 'F'")) {
            if (!doc.pending) continue;
            bindText(kept, 1, doc.number);
            if (sqlite3_step(kept) != SQLITE_ROW || columnText(kept, 0) != doc.sum)
                stopBenchmark("document " + QString::fromUtf8(doc.number) + " does not match its check sum");
            sqlite3_reset(kept);
        }
        sqlite3_finalize(kept);
    }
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
        digestOf(d.site.file("extract.mdb"), {}, "select ctl_tab, ctl_no, ctl_somme from strcontrole order by ctl_tab, ctl_no"),
    }.join(QStringLiteral(" / "));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        benchData();
    }
    benchmark::Initialize(&argc, argv);
    resetPeak();
    const BothSizes t = bothSizesInTurns(3, [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "what the month end left", layer, plain, left);
    });
    printTurns(QString("month end of a site: %1 invoices (%2 lines) extracted and integrated")
                   .arg(kInvoices)
                   .arg(kInvoices * kLinesPerInvoice),
               t.whole, 1.5);
    printGrowth("the month end of a site", kInvoices / kGrowth, t.quarter, kInvoices, t.whole);
    printMemory();
    return 0;
}
