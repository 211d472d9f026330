#include "stock/recalc.h"
#include "data/document_states.h"

#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "stock/movements.h"


namespace stock {

RecalcWay recalcWayOf(const QString& edition) {
    const shell::StockEdition& s = shell::editionOf(edition).stock;
    if (s.beverage) return RecalcWay::Beverage;
    if (s.manufacturing) return RecalcWay::Manufacturing;
    return RecalcWay::Standard;
}

double counterValue(double v) { return vb::RoundHalfAway(v, 2); }

namespace {

struct Stopped {};

// zendaro.mdb with the files of the edition's recalculation attached.
void attachRecalcFiles(data::WriteSession& session, RecalcWay way) {
    session.attach("stocks.mdb").attach("vente.mdb");
    if (way == RecalcWay::Manufacturing) session.attach("bonliv.mdb").attach("veldrin.mdb").attach("ordre.mdb");
    if (way == RecalcWay::Beverage) session.attach("historic.mdb");
}

// Articles rewritten by one statement: the progress window follows them.
const int kChunk = 4096;

// The mark of the order lines of ordre.mdb that count as ordered from the
// suppliers: that file's own mark (its lines come from outside this program,
// which never writes them), not the state of a document.
const QString kOrderLineOrdered = QStringLiteral("V");
// A movement received from a site and not yet posted ("X", compared
// exactly as the posting does) is in no counter yet: the posting adds it
// when its article exists, so a recalculation before that would count it
// twice.
#define NOT_AWAITING_POSTING(alias) "(" alias "trs_stk IS NULL OR " alias "trs_stk <> 'X' COLLATE BINARY)"

// The whole run is set-based: the totals of every stock key are gathered in
// temporary tables by a few aggregate queries, then the articles are
// rewritten a slice of rowids at a time by one UPDATE ... FROM each. Keys
// compare as the files compare them: letter case ignored, a missing key as
// an empty one.
class Run {
public:
    Run(const QString& folder, const QString& edition, const QString& from, const QString& to,
        const RecalcProgress& progress)
        : way_(recalcWayOf(edition)), from_(from), to_(to), progress_(progress), session_(folder, "zendaro.mdb") {
        attachRecalcFiles(session_, way_);
        // Every article is rewritten and every key's totals looked up in the
        // work tables: with the engine's small cache, the larger the files,
        // the more often a page is read and written again.
        session_->useBatchCache({QStringLiteral("main"), QStringLiteral("temp")});
    }

    RecalcResult run() {
        db::Database& db = *session_;
        db::Transaction tx(db);
        step(0, 0, QString());
        createWorkTables();
        readBases();
        readMovements();
        step(0, 0, QString());
        if (way_ == RecalcWay::Beverage) {
            readSales("vente", "n1");
            readSales("historic", "n2");
            r_.invoiceLines = db.scalar(QStringLiteral("select total(n1) from temp.recalc_tot")).toInt();
            r_.archivedLines = db.scalar(QStringLiteral("select total(n2) from temp.recalc_tot")).toInt();
        } else {
            readInvoicedExits("vente");
            if (way_ == RecalcWay::Manufacturing) {
                readInvoicedExits("veldrin");
                readManufacturing();
            }
        }
        step(0, 0, QString());
        writeArticles();
        dropWorkTables();
        tx.commit();
        r_.completed = true;
        return r_;
    }

private:
    void step(int done, int total, const QString& article) {
        if (progress_ && !progress_(done, total, article)) throw Stopped{};
    }

    void createWorkTables() {
        db::Database& db = *session_;
        dropWorkTables();
        // The latest inventory date of each movement key in the range.
        db.execute(QStringLiteral("create temp table recalc_base (r text collate nocase,"
                                  " c text collate nocase, d text, primary key (r, c))"));
        // The totals of each key: inventory, entries, exits, value of the
        // priced inventories and entries, the sort key and price of the last
        // of them; QM: delivered not invoiced, on order; GV: lines counted in
        // the current and the archived invoices.
        db.execute(QStringLiteral("create temp table recalc_tot (r text collate nocase not null,"
                                  " c text collate nocase not null, i real not null default 0,"
                                  " e real not null default 0, s real not null default 0, v real not null default 0,"
                                  " lk text, lp real, dl real not null default 0, oo real not null default 0,"
                                  " n1 integer not null default 0, n2 integer not null default 0, primary key (r, c))"));
        // QM: quantities in manufacture, per article reference.
        db.execute(QStringLiteral("create temp table recalc_fab (r text collate nocase not null primary key,"
                                  " q real not null)"));
    }

    void dropWorkTables() {
        db::Database& db = *session_;
        db.execute(QStringLiteral("drop table if exists temp.recalc_base"));
        db.execute(QStringLiteral("drop table if exists temp.recalc_tot"));
        db.execute(QStringLiteral("drop table if exists temp.recalc_fab"));
    }

    // Adds the rows of `select` (key, then the listed columns) to the totals.
    void addTotals(const QStringList& columns, const QString& select, const QVariantList& params) {
        QStringList sums;
        for (const QString& c : columns) sums << c + QStringLiteral(" = ") + c + QStringLiteral(" + excluded.") + c;
        session_->execute(QStringLiteral("insert into temp.recalc_tot (r, c, %1) %2"
                                         " on conflict (r, c) do update set %3")
                              .arg(columns.join(QStringLiteral(", ")), select, sums.join(QStringLiteral(", "))),
                          params);
    }

    // The journal is read through its index on the stock key (the range and
    // the kind are no index bound: "+tri_stk", "+eta_stk"), so the groups come in key order without a
    // sort and the movements are never looked up one by one.
    void readBases() {
        session_->execute(QStringLiteral("insert or replace into temp.recalc_base (r, c, d)"
                                         " select ref_stk, col_stk, max(tri_stk) from stocks.strmvtstk"
                                         " where +eta_stk = 'I' and +tri_stk >= ? and +tri_stk <= ?"
                                         " and qte_stk is not null and " NOT_AWAITING_POSTING("")
                                         " group by ref_stk, col_stk"),
                          {from_, to_});
    }

    // The sums per key from its base on, and the price of the last priced
    // inventory or entry (the row holding the max of date and journal order
    // gives the bare pri_stk).
    void readMovements() {
        session_->execute(
            QStringLiteral(
                "insert into temp.recalc_tot (r, c, i, e, s, v, lk, lp)"
                " select coalesce(m.ref_stk, ''), coalesce(m.col_stk, ''),"
                " total(case when m.eta_stk = 'I' then m.qte_stk end),"
                " total(case when m.eta_stk = 'E' then m.qte_stk end),"
                " total(case when m.eta_stk = 'S' then m.qte_stk end),"
                " total(case when m.eta_stk in ('I', 'E') and m.pri_stk is not null then m.qte_stk * m.pri_stk end),"
                " max(case when m.eta_stk in ('I', 'E') and m.pri_stk is not null"
                "  then m.tri_stk || substr('0000000000000000000' || m.rowid, -19) end),"
                " m.pri_stk"
                " from stocks.strmvtstk m left join temp.recalc_base b on b.r = m.ref_stk and b.c = m.col_stk"
                " where +m.tri_stk >= ? and +m.tri_stk <= ? and m.qte_stk is not null"
                " and (b.d is null or m.tri_stk >= b.d) and " NOT_AWAITING_POSTING("m.")
                " group by m.ref_stk, m.col_stk"
                " on conflict (r, c) do update set i = i + excluded.i, e = e + excluded.e, s = s + excluded.s,"
                " v = v + excluded.v, lk = coalesce(excluded.lk, lk),"
                " lp = case when excluded.lk is null then lp else excluded.lp end"),
            {from_, to_});
    }

    // The readings below are statistic selections of their own: each totals
    // the movement lines of one attached file under its stock key.

    // Invoiced quantities (standard and QM): every line of the range under its
    // stock key, from the key's base on.
    void readInvoicedExits(const QString& file) {
        addTotals({QStringLiteral("s")},
                  QStringLiteral("select coalesce(l.fac_refstk, ''), coalesce(l.fac_colstk, ''), total(l.fac_qtel)"
                                 " from %1.strfaclig l"
                                 " left join temp.recalc_base b on b.r = l.fac_refstk and b.c = l.fac_colstk"
                                 " where l.fac_dat >= ? and l.fac_dat <= ? and (b.d is null or l.fac_dat >= b.d)"
                                 " group by l.fac_refstk, l.fac_colstk")
                      .arg(file),
                  {from_, to_});
    }

    // Beverage sales: lines other than the header line and text lines, under
    // the article and colour of the line; `counted` keeps the lines counted.
    void readSales(const QString& file, const QString& counted) {
        addTotals({QStringLiteral("s"), counted},
                  QStringLiteral("select coalesce(l.fac_art, ''), coalesce(l.fac_cok, ''), total(l.fac_qtel), count(*)"
                                 " from %1.strfaclig l"
                                 " left join temp.recalc_base b on b.r = l.fac_art and b.c = l.fac_cok"
                                 " where l.fac_dat >= ? and l.fac_dat <= ? and l.fac_lg <> '000'"
                                 " and l.fac_art <> 'TX' and l.fac_cok <> 'TXT'"
                                 " and (b.d is null or l.fac_dat >= b.d)"
                                 " group by l.fac_art, l.fac_cok")
                      .arg(file),
                  {from_, to_});
    }

    void readManufacturing() {
        db::Database& db = *session_;
        // Delivery notes not yet invoiced (a line never converted may hold
        // no mark at all).
        addTotals({QStringLiteral("dl")},
                  QStringLiteral("select coalesce(fac_refstk, ''), coalesce(fac_colstk, ''), total(fac_qtel)"
                                 " from bonliv.strfaclig"
                                 " where coalesce(fac_bl, '') <> '999999' and fac_dat >= ? and fac_dat <= ?"
                                 " group by fac_refstk, fac_colstk"),
                  {from_, to_});
        // Order lines of ordre.mdb: only files that hold such lines.
        if (db.tableExists(QStringLiteral("strfaclig"), QStringLiteral("ordre")))
            addTotals({QStringLiteral("oo")},
                      QStringLiteral("select coalesce(fac_refstk, ''), coalesce(fac_colstk, ''), total(fac_qte)"
                                     " from ordre.strfaclig"
                                     " where fac_cpt = ? and fac_datcde >= ? and fac_datcde <= ?"
                                     " group by fac_refstk, fac_colstk"),
                      {kOrderLineOrdered, from_, to_});
        // Launches not finished, started up to the end of the range: counted
        // on the article of that reference and colour "000".
        db.execute(QStringLiteral("insert into temp.recalc_fab (r, q)"
                                  " select coalesce(lan_ref, ''), total(lan_qte) from ordre.strordrelanct"
                                  " where lan_date_fin = '__/__/____' and lan_date_tri_deb <= ? group by lan_ref"
                                  " on conflict (r) do update set q = q + excluded.q"),
                   {to_});
    }

    // The new values of the articles of a slice of rowids, by edition. The
    // stock is managed for stk_ges "O" outside the text colour "TXT".
    QString updateSql() const {
        const QString managed =
            QStringLiteral("(coalesce(a.col_art, '') <> 'TXT' collate nocase and coalesce(a.stk_ges, '') = 'O' collate binary)");
        const QString counters = QStringLiteral("round_away(coalesce(t.i, 0), 2) i, round_away(coalesce(t.e, 0), 2) e,"
                                                " round_away(coalesce(t.s, 0), 2) s");
        const QString average = QStringLiteral(
            "round_away(case when t.v <> 0 and t.i + t.e <> 0 then t.v / (t.i + t.e) else 0 end, 2) p");
        const QString slice = QStringLiteral(" where a.rowid >= ?1 and a.rowid <= ?2) x where strarticle.rowid = x.id");
        if (way_ == RecalcWay::Beverage)
            return QStringLiteral("update main.strarticle set stk1_art = x.i, stk2_art = x.e, stk3_art = x.s, inv_art = ?3"
                                  " from (select a.rowid id, %1 from main.strarticle a left join temp.recalc_tot t"
                                  " on t.r = coalesce(a.ref_art, '') and t.c = coalesce(a.col_art, '')")
                       .arg(counters) +
                   slice;
        const QString byStockKey = QStringLiteral(
            " left join temp.recalc_tot t on %1 and t.r = coalesce(a.ref_stk, '') and t.c = coalesce(a.col_stk, '')")
                                       .arg(managed);
        if (way_ == RecalcWay::Manufacturing)
            return QStringLiteral(
                       "update main.strarticle set stk1_art = x.i, stk2_art = x.e, stk3_art = x.s, enc_art = x.dl,"
                       " fab_art = x.fab, pri_eur = case when x.m then x.p else pri_eur end,"
                       " enc_frs = case when x.m then x.oo else enc_frs end,"
                       " inv_art = case when x.m then ?3 else inv_art end"
                       " from (select a.rowid id, %1 m, %2, %3, round_away(coalesce(t.dl, 0), 2) dl,"
                       " round_away(coalesce(t.oo, 0), 2) oo, round_away(coalesce(f.q, 0), 2) fab"
                       " from main.strarticle a %4"
                       " left join temp.recalc_fab f on f.r = coalesce(a.ref_art, '') and a.col_art = '000'")
                       .arg(managed, counters, average, byStockKey) +
                   slice;
        return QStringLiteral("update main.strarticle set stk1_art = x.i, stk2_art = x.e, stk3_art = x.s,"
                              " pri_eur = case when x.m then x.p else pri_eur end,"
                              " dpr_eur = case when x.m and x.dp is not null then x.dp else dpr_eur end"
                              " from (select a.rowid id, %1 m, %2, %3,"
                              " case when t.lk is not null and t.lp <> 0 then round_away(t.lp, 2) end dp"
                              " from main.strarticle a %4")
                   .arg(managed, counters, average, byStockKey) +
               slice;
    }

    void writeArticles() {
        db::Database& db = *session_;
        const int total = db.scalar(QStringLiteral("select count(*) from main.strarticle")).toInt();
        const QString sql = updateSql();
        const QString sliceEnd = QStringLiteral(
            "select max(rowid) from (select rowid from main.strarticle where rowid >= ? order by rowid limit %1)")
                                     .arg(kChunk);
        QVariant first = db.scalar(QStringLiteral("select min(rowid) from main.strarticle"));
        int done = 0;
        while (!first.isNull()) {
            const qint64 lo = first.toLongLong();
            const qint64 hi = db.scalar(sliceEnd, {lo}).toLongLong();
            if (progress_) {
                db::Cursor cur(session_.database(),
                               QStringLiteral("select ref_art, col_art from main.strarticle"
                                              " where rowid >= ? and rowid <= ? order by rowid"),
                               {lo, hi});
                int n = done;
                while (cur.next()) step(n++, total, cur.text(0) + QLatin1Char(' ') + cur.text(1));
            }
            done += way_ == RecalcWay::Standard ? db.execute(sql, {lo, hi}) : db.execute(sql, {lo, hi, from_});
            first = db.scalar(QStringLiteral("select min(rowid) from main.strarticle where rowid > ?"), {hi});
        }
        r_.articles = done;
        step(done, total, QString());
    }

    RecalcWay way_;
    QString from_, to_;
    RecalcProgress progress_;
    data::WriteSession session_;
    RecalcResult r_;
};

} // namespace

void openRecalcFiles(const QString& dataFolder, const QString& edition) {
    data::WriteSession session(dataFolder, "zendaro.mdb");
    attachRecalcFiles(session, recalcWayOf(edition));
}

RecalcResult recalculateStock(const QString& dataFolder, const QString& edition, const QString& from,
                              const QString& to, const RecalcProgress& progress) {
    Run run(dataFolder, edition, from, to, progress);
    try {
        return run.run();
    } catch (const Stopped&) {
        return RecalcResult{};
    }
}

// ---------------------------------------------------------------- depot stock (multi-depot edition)

namespace {

void attachDepotRecalcFiles(data::WriteSession& session) {
    session.attach("stocks.mdb").attach("vente.mdb").attach("bonliv.mdb").attach("bontrs.mdb");
}

// The one rule by which every pass counts a document line `l`: its stock key
// (the line's stock reference when it has one, else its article) and the
// lines that count (not "000", no text line).
const QString kLineRef = QStringLiteral(
    "case when trim(coalesce(l.fac_refstk, '')) <> '' then l.fac_refstk else coalesce(l.fac_art, '') end");
const QString kLineCol = QStringLiteral(
    "case when trim(coalesce(l.fac_refstk, '')) <> '' then coalesce(l.fac_colstk, '') else coalesce(l.fac_cok, '') end");
const QString kLineCounts = QStringLiteral(
    "l.fac_lg <> '000' and upper(trim(coalesce(l.fac_art, ''))) <> 'TX' and upper(coalesce(l.fac_cok, '')) <> 'TXT'");

// The depot run, set-based like the article run: the sources of the range
// are summed per key and depot into temporary tables of the run's own
// connection (the workstation's own work table), redirected to the stock
// references, then the depot rows and the articles are rewritten by a few
// statements.
class DepotRun {
public:
    DepotRun(const QString& folder, const QString& from, const QString& to, const RecalcProgress& progress)
        : from_(from), to_(to), progress_(progress), session_(folder, "zendaro.mdb") {
        attachDepotRecalcFiles(session_);
        // The run reads and writes every depot row and article: with the
        // engine's small cache, the larger the files, the more often a page
        // is read again.
        session_->useBatchCache({QStringLiteral("main"), QStringLiteral("temp")});
    }

    DepotRecalcResult run() {
        db::Database& db = *session_;
        db::Transaction tx(db);
        step();
        dropWorkTables();
        completeStockReferences();
        createWorkTables();
        readMovements();
        step();
        readDocumentLines();
        step();
        redirect();
        step();
        writeDepotRows();
        step();
        writeArticles();
        dropWorkTables();
        tx.commit();
        r_.completed = true;
        return r_;
    }

private:
    void step() {
        if (progress_ && !progress_(0, 0, QString())) throw Stopped{};
    }
    void exec(const QString& sql, const QVariantList& params = {}) { session_->execute(sql, params); }

    void dropWorkTables() {
        for (const char* t : {"depot_src", "depot_tot"})
            exec(QStringLiteral("drop table if exists temp.%1").arg(QLatin1String(t)));
    }

    // An article not held in stock, or without a stock reference, keeps its
    // own stock: the redirection below and the article counters read the
    // references so completed.
    void completeStockReferences() {
        exec(QStringLiteral("update main.strarticle set ref_stk = ref_art, col_stk = col_art"
                            " where (coalesce(stk_art, '') = 'N' or coalesce(ref_stk, '') = '')"
                            " and (ref_stk is not ref_art or col_stk is not col_art)"));
    }

    void createWorkTables() {
        // src: "M" movements, "F" invoices, "B" delivery notes, "T" transfers.
        // q: the quantity of the valued inventories and entries.
        const QString cols = QStringLiteral(
            "r text collate nocase not null, c text collate nocase not null, d text collate nocase not null,"
            " src text, i real not null default 0, e real not null default 0, s real not null default 0,"
            " v real not null default 0, q real not null default 0, dinv text");
        exec(QStringLiteral("create temp table depot_src (%1)").arg(cols));
        // One row per key and depot (the grouping makes them): the depot rows
        // are found through their own index.
        exec(QStringLiteral("create temp table depot_tot (%1)").arg(cols));
    }

    void readMovements() {
        exec(QStringLiteral(
                 "insert into temp.depot_src (r, c, d, src, i, e, s, v, q, dinv)"
                 " select coalesce(ref_stk, ''), coalesce(col_stk, ''), trim(coalesce(dep_stk, '')), 'M',"
                 " total(case when eta_stk = 'I' then qte_stk end), total(case when eta_stk = 'E' then qte_stk end),"
                 " total(case when eta_stk = 'S' then qte_stk end),"
                 " total(case when eta_stk in ('I', 'E') then qte_stk * coalesce(pri_stk, 0) end),"
                 " total(case when eta_stk in ('I', 'E') then qte_stk end),"
                 " max(case when eta_stk = 'I' and qte_stk is not null then tri_stk end)"
                 " from stocks.strmvtstk where +tri_stk >= ? and +tri_stk <= ? and " NOT_AWAITING_POSTING("")
                 " group by ref_stk, col_stk, trim(coalesce(dep_stk, ''))"),
             {from_, to_});
    }

    // Adds the counted lines of `from` (with its conditions) to one counter at
    // the depot field of the line.
    void addLines(const QString& src, const QString& counter, const QString& depot, const QString& from,
                  const QString& where) {
        const QString d = QStringLiteral("trim(coalesce(l.%1, ''))").arg(depot);
        exec(QStringLiteral("insert into temp.depot_src (r, c, d, src, %1) select %2, %3, %4, '%5', total(l.fac_qtel)"
                            " from %6 where %7 and %8 group by %2, %3, %4")
                 .arg(counter, kLineRef, kLineCol, d, src, from, where, kLineCounts),
             {from_, to_});
    }

    void readDocumentLines() {
        addLines("F", "s", "fac_dep", "vente.strfaclig l", "l.fac_dat >= ? and l.fac_dat <= ?");
        const QString notInvoiced = QStringLiteral(
            "h.fac_datf >= ? and h.fac_datf <= ? and coalesce(h.fac_cpt, '') not in (" DOC_TRANSFERRED_SQL ", " DOC_SISTER_TRANSFERRED_SQL ")");
        addLines("B", "s", "fac_dep", "bonliv.strfacent h join bonliv.strfaclig l on l.fac_no = h.fac_no", notInvoiced);
        const QString transfers = QStringLiteral("bontrs.strfacent h join bontrs.strfaclig l on l.fac_no = h.fac_no");
        const QString inRange = QStringLiteral("h.fac_datf >= ? and h.fac_datf <= ?");
        addLines("T", "s", "fac_depd", transfers, inRange);
        addLines("T", "e", "fac_depa", transfers, inRange);
    }

    // Each key under the stock reference of its article, summed per depot
    // as it is read (no table of the redirected rows in between); keys told
    // apart as the work tables tell them, case ignored.
    void redirect() {
        exec(QStringLiteral(
                 "insert into temp.depot_tot (r, c, d, i, e, s, v, q, dinv)"
                 " select r, c, d, round_away(total(i), %1), round_away(total(e), %1),"
                 " round_away(total(s), %1), total(v), total(q), max(dinv) from ("
                 " select case when a.rowid is not null and (coalesce(a.ref_stk, '') <> '' or coalesce(a.col_stk, '') <> '')"
                 "  then coalesce(a.ref_stk, '') else x.r end as r,"
                 " case when a.rowid is not null and (coalesce(a.ref_stk, '') <> '' or coalesce(a.col_stk, '') <> '')"
                 "  then coalesce(a.col_stk, '') else x.c end as c,"
                 " x.d as d, x.i as i, x.e as e, x.s as s, x.v as v, x.q as q, x.dinv as dinv"
                 " from temp.depot_src x left join main.strarticle a on a.ref_art = x.r and a.col_art = x.c)"
                 " group by r collate nocase, c collate nocase, d collate nocase")
                 .arg(kQuantityDecimals));
    }

    void writeDepotRows() {
        db::Database& db = *session_;
        exec(QStringLiteral("update main.strdepot set dep_inv = 0, dep_ent = 0, dep_sor = 0, dep_stk = 0,"
                            " dep_dinv = '00/00/0000', dep_invd = '00000000'"));
        const QString pam = QStringLiteral("case when t.v <> 0 and t.q <> 0 then round_away(t.v / t.q, 2) else %1 end");
        const QString dated = QStringLiteral("t.i <> 0 and t.dinv is not null");
        r_.depotRows = db.execute(
            QStringLiteral("update main.strdepot set dep_inv = t.i, dep_ent = t.e, dep_sor = t.s,"
                           " dep_stk = round_away(t.i + t.e - t.s, 2),"
                           " dep_dinv = case when %1 then substr(t.dinv, 7, 2) || '/' || substr(t.dinv, 5, 2) || '/'"
                           "  || substr(t.dinv, 1, 4) else '00/00/0000' end,"
                           " dep_invd = case when %1 then t.dinv else '00000000' end, dep_pam = %2"
                           " from temp.depot_tot t"
                           " where strdepot.dep_ref = t.r and strdepot.dep_col = t.c and strdepot.dep_dep = t.d")
                .arg(dated, pam.arg(QStringLiteral("strdepot.dep_pam"))));
        r_.depotRows += db.execute(
            QStringLiteral("insert into main.strdepot (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent,"
                           " dep_sor, dep_pam, dep_mini, dep_stk)"
                           " select t.r, t.c, t.d, case when %1 then substr(t.dinv, 7, 2) || '/' || substr(t.dinv, 5, 2)"
                           "  || '/' || substr(t.dinv, 1, 4) else '00/00/0000' end,"
                           " case when %1 then t.dinv else '00000000' end, t.i, t.e, t.s, %2, 0,"
                           " round_away(t.i + t.e - t.s, 2)"
                           " from temp.depot_tot t where not exists (select 1 from main.strdepot p"
                           " where p.dep_ref = t.r and p.dep_col = t.c and p.dep_dep = t.d)")
                .arg(dated, pam.arg(QStringLiteral("0"))));
    }

    // The stocked articles whose stock reference names their own reference
    // (whatever its colour): the same sources over all depots (the transfers
    // cancel out between depots), from the start of the range, each article
    // counting the rows of its own reference and colour as they were written,
    // before they are carried to a stock reference. So two colours of one
    // reference sharing one stock row each keep the counters of their own
    // rows.
    void writeArticles() {
        db::Database& db = *session_;
        const QString own = QStringLiteral("stk_art = 'O' and ref_stk = ref_art");
        exec(QStringLiteral("update main.strarticle set stk1_art = 0, stk2_art = 0, stk3_art = 0"
                            " where stk1_art is not 0 or stk2_art is not 0 or stk3_art is not 0"));
        r_.articles = db.execute(QStringLiteral("update main.strarticle set inv_art = ? where %1").arg(own), {from_});
        exec(QStringLiteral("update main.strarticle set stk1_art = round_away(x.i, 2), stk2_art = round_away(x.e, 2),"
                            " stk3_art = round_away(x.s, 2)"
                            " from (select r, c, total(i) i, total(e) e, total(s) s from temp.depot_src"
                            " where src <> 'T' group by r, c) x"
                            " where strarticle.ref_art = x.r and strarticle.col_art = x.c and strarticle.%1")
                 .arg(own));
    }

    QString from_, to_;
    RecalcProgress progress_;
    data::WriteSession session_;
    DepotRecalcResult r_;
};

} // namespace

void openDepotRecalcFiles(const QString& dataFolder) {
    data::WriteSession session(dataFolder, "zendaro.mdb");
    attachDepotRecalcFiles(session);
}

DepotRecalcResult recalculateDepotStock(const QString& dataFolder, const QString& from, const QString& to,
                                        const RecalcProgress& progress) {
    DepotRun run(dataFolder, from, to, progress);
    try {
        return run.run();
    } catch (const Stopped&) {
        return DepotRecalcResult{};
    }
}

int depotRowCount(const QString& dataFolder) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("zendaro.mdb")));
    return db->scalar(QStringLiteral("select count(*) from strdepot")).toInt();
}

int generateDepotInventory(const QString& dataFolder, const QString& ddmmyyyy) {
    data::WriteSession session(dataFolder, "zendaro.mdb");
    session.attach("stocks.mdb");
    db::Database& db = *session;
    db::Transaction tx(db);
    const qint64 lastId = db.scalar(QStringLiteral("select coalesce(max(id_stk), 0) from stocks.strmvtstk")).toLongLong();
    const int n = db.execute(
        QStringLiteral("insert into stocks.strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, dep_stk, pri_stk, com_stk,"
                       " memo_stk, dat_stk, tri_stk, id_stk)"
                       " select d.dep_ref, d.dep_col, 'I', d.dep_stk, d.dep_dep, round(coalesce(a.pri_eur, 0), 4), ?, '',"
                       " ?, ?, ? + row_number() over (order by d.rowid)"
                       " from main.strdepot d left join main.strarticle a on a.ref_art = d.dep_ref and a.col_art = d.dep_col"
                       " where coalesce(d.dep_stk, 0) <> 0"),
        {generatedComment(ddmmyyyy), ddmmyyyy, sortableOf(ddmmyyyy), lastId});
    tx.commit();
    return n;
}

// ---------------------------------------------------------------- inventory generation

QString generatedComment(const QString& ddmmyyyy) { return QStringLiteral("INVENTAIRE AU ") + ddmmyyyy; }

int generatedMovementsAt(const QString& dataFolder, const QString& ddmmyyyy) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("stocks.mdb")));
    return db
        ->scalar(QStringLiteral("select count(*) from strmvtstk where +eta_stk = 'I' and tri_stk = ? and com_stk = ?"),
                 {sortableOf(ddmmyyyy), generatedComment(ddmmyyyy)})
        .toInt();
}

int articleCount(const QString& dataFolder) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("zendaro.mdb")));
    return db->scalar(QStringLiteral("select count(*) from strarticle")).toInt();
}

GenerationResult generateInventory(const QString& dataFolder, const QString& edition, const QString& ddmmyyyy) {
    data::WriteSession session(dataFolder, "zendaro.mdb");
    session.attach("stocks.mdb");
    db::Database& db = *session;
    db::Transaction tx(db);
    GenerationResult r;
    const QString sortable = sortableOf(ddmmyyyy);
    const QString comment = generatedComment(ddmmyyyy);
    r.replaced = db.execute(QStringLiteral("delete from stocks.strmvtstk where +eta_stk = 'I' and tri_stk = ?"
                                           " and com_stk = ?"),
                            {sortable, comment});
    const qint64 lastId = db.scalar(QStringLiteral("select coalesce(max(id_stk), 0) from stocks.strmvtstk")).toLongLong();
    QString quantity, price = QStringLiteral("0"), filter;
    const shell::StockEdition& s = shell::editionOf(edition).stock;
    if (s.manufacturing) {
        quantity = QStringLiteral("0");
        filter = QStringLiteral("1");
    } else {
        // The stock as a number: an article whose counters hold no value has
        // none and gets no movement; float noise below 1/10000 is no stock.
        quantity = QStringLiteral("round(stk1_art + stk2_art - stk3_art, 4)");
        filter = QStringLiteral("stk1_art is not null and stk2_art is not null and stk3_art is not null"
                                " and round(stk1_art + stk2_art - stk3_art, 4) <> 0");
        if (s.beverage) {
            price = QStringLiteral("round(coalesce(ta17_art, 0), 4)");
            filter += QStringLiteral(" and coalesce(stk_art, '') <> 'N'");
        }
    }
    r.movements = db.execute(
        QStringLiteral("insert into stocks.strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, memo_stk,"
                       " dat_stk, tri_stk, id_stk)"
                       " select ref_art, col_art, 'I', %1, %2, ?, '', ?, ?, ? + row_number() over (order by rowid)"
                       " from main.strarticle where %3")
            .arg(quantity, price, filter),
        {comment, ddmmyyyy, sortable, lastId});
    tx.commit();
    return r;
}

} // namespace stock

#undef NOT_AWAITING_POSTING
