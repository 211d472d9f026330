#include "stock/recalc.h"

#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "stock/movements.h"

#include <QHash>
#include <vector>

namespace stock {

RecalcWay recalcWayOf(const QString& edition) {
    if (edition == QLatin1String("GV")) return RecalcWay::Beverage;
    if (edition == QLatin1String("QM")) return RecalcWay::Manufacturing;
    return RecalcWay::Standard;
}

double counterValue(double v) { return vb::RoundHalfAway(v, 2); }

namespace {

// Keys compare as the files compare them: letter case ignored.
QString keyOf(const QString& ref, const QString& col) { return ref.toUpper() + QChar(0x1f) + col.toUpper(); }

struct KeyTotals {
    double inventory = 0, entries = 0, exits = 0;
    double value = 0;               // quantity × price of the priced inventories and entries
    double lastPrice = 0;           // price of the last priced inventory or entry
    bool movements = false;         // at least one movement counted
    double delivered = 0;           // QM: delivered, not invoiced
    double onOrder = 0;             // QM: on supplier orders
};

struct Stopped {};

// zendaro.mdb with the files of the edition's recalculation attached.
void attachRecalcFiles(data::WriteSession& session, RecalcWay way) {
    session.attach("stocks.mdb").attach("vente.mdb");
    if (way == RecalcWay::Manufacturing) session.attach("bonliv.mdb").attach("veldrin.mdb").attach("ordre.mdb");
    if (way == RecalcWay::Beverage) session.attach("historic.mdb");
}

class Run {
public:
    Run(const QString& folder, const QString& edition, const QString& from, const QString& to,
        const RecalcProgress& progress)
        : way_(recalcWayOf(edition)), from_(from), to_(to), progress_(progress), session_(folder, "zendaro.mdb") {
        attachRecalcFiles(session_, way_);
    }

    RecalcResult run() {
        db::Database& db = *session_;
        db::Transaction tx(db);
        step(0, 0, QString());
        readBases();
        readMovements();
        step(0, 0, QString());
        if (way_ == RecalcWay::Beverage) {
            r_.invoiceLines = readSales("vente");
            r_.archivedLines = readSales("historic");
        } else {
            readInvoicedExits("vente");
            if (way_ == RecalcWay::Manufacturing) {
                readInvoicedExits("veldrin");
                readManufacturing();
            }
        }
        step(0, 0, QString());
        writeArticles();
        db.execute(QStringLiteral("drop table temp.recalc_base"));
        tx.commit();
        r_.completed = true;
        return r_;
    }

private:
    void step(int done, int total, const QString& article) {
        if (progress_ && !progress_(done, total, article)) throw Stopped{};
    }

    // The latest inventory date of each movement key in the range.
    void readBases() {
        db::Database& db = *session_;
        db.execute(QStringLiteral("create temp table if not exists recalc_base (r text collate nocase,"
                                  " c text collate nocase, d text, primary key (r, c))"));
        db.execute(QStringLiteral("delete from temp.recalc_base"));
        db.execute(QStringLiteral("insert or replace into temp.recalc_base (r, c, d)"
                                  " select ref_stk, col_stk, max(tri_stk) from stocks.strmvtstk"
                                  " where eta_stk = 'I' and tri_stk >= ? and tri_stk <= ? and qte_stk is not null"
                                  " group by ref_stk, col_stk"),
                   {from_, to_});
    }

    void readMovements() {
        // One pass: the sums per key from its base on, and the price of the
        // last priced inventory or entry (the row holding the max of date and
        // journal order gives the bare pri_stk).
        db::Cursor cur(session_.database(),
                       QStringLiteral(
                           "select m.ref_stk, m.col_stk,"
                           " total(case when m.eta_stk = 'I' then m.qte_stk end),"
                           " total(case when m.eta_stk = 'E' then m.qte_stk end),"
                           " total(case when m.eta_stk = 'S' then m.qte_stk end),"
                           " total(case when m.eta_stk in ('I', 'E') and m.pri_stk is not null"
                           "  then m.qte_stk * m.pri_stk end),"
                           " max(case when m.eta_stk in ('I', 'E') and m.pri_stk is not null"
                           "  then m.tri_stk || substr('0000000000000000000' || m.rowid, -19) end),"
                           " m.pri_stk"
                           " from stocks.strmvtstk m left join temp.recalc_base b on b.r = m.ref_stk and b.c = m.col_stk"
                           " where m.tri_stk >= ? and m.tri_stk <= ? and m.qte_stk is not null"
                           " and (b.d is null or m.tri_stk >= b.d)"
                           " group by m.ref_stk, m.col_stk"),
                       {from_, to_});
        while (cur.next()) {
            KeyTotals& t = totals_[keyOf(cur.text(0), cur.text(1))];
            t.movements = true;
            t.inventory += cur.number(2);
            t.entries += cur.number(3);
            t.exits += cur.number(4);
            t.value += cur.number(5);
            if (!cur.isNull(6)) t.lastPrice = cur.number(7);
        }
    }

    // Invoiced quantities (standard and QM): every line of the range under its
    // stock key, from the key's base on.
    void readInvoicedExits(const QString& file) {
        db::Cursor cur(session_.database(),
                       QStringLiteral("select l.fac_refstk, l.fac_colstk, total(l.fac_qtel) from %1.strfaclig l"
                                      " left join temp.recalc_base b on b.r = l.fac_refstk and b.c = l.fac_colstk"
                                      " where l.fac_dat >= ? and l.fac_dat <= ? and (b.d is null or l.fac_dat >= b.d)"
                                      " group by l.fac_refstk, l.fac_colstk")
                           .arg(file),
                       {from_, to_});
        while (cur.next()) totals_[keyOf(cur.text(0), cur.text(1))].exits += cur.number(2);
    }

    // Beverage sales: lines other than the header line and text lines, under
    // the article and colour of the line. Returns the lines counted.
    int readSales(const QString& file) {
        db::Cursor cur(session_.database(),
                       QStringLiteral("select l.fac_art, l.fac_cok, total(l.fac_qtel), count(*) from %1.strfaclig l"
                                      " left join temp.recalc_base b on b.r = l.fac_art and b.c = l.fac_cok"
                                      " where l.fac_dat >= ? and l.fac_dat <= ? and l.fac_lg <> '000'"
                                      " and l.fac_art <> 'TX' and l.fac_cok <> 'TXT'"
                                      " and (b.d is null or l.fac_dat >= b.d)"
                                      " group by l.fac_art, l.fac_cok")
                           .arg(file),
                       {from_, to_});
        int lines = 0;
        while (cur.next()) {
            totals_[keyOf(cur.text(0), cur.text(1))].exits += cur.number(2);
            lines += int(cur.number(3));
        }
        return lines;
    }

    void readManufacturing() {
        db::Database& db = *session_;
        {
            // Delivery notes not yet invoiced (a line never converted may hold
            // no mark at all).
            db::Cursor cur(session_.database(),
                           QStringLiteral("select fac_refstk, fac_colstk, total(fac_qtel) from bonliv.strfaclig"
                                          " where coalesce(fac_bl, '') <> '999999' and fac_dat >= ? and fac_dat <= ?"
                                          " group by fac_refstk, fac_colstk"),
                           {from_, to_});
            while (cur.next()) totals_[keyOf(cur.text(0), cur.text(1))].delivered += cur.number(2);
        }
        // Order lines of ordre.mdb: only files that hold such lines.
        if (db.tableExists(QStringLiteral("strfaclig"), QStringLiteral("ordre"))) {
            db::Cursor cur(session_.database(),
                           QStringLiteral("select fac_refstk, fac_colstk, total(fac_qte) from ordre.strfaclig"
                                          " where fac_cpt = 'V' and fac_datcde >= ? and fac_datcde <= ?"
                                          " group by fac_refstk, fac_colstk"),
                           {from_, to_});
            while (cur.next()) totals_[keyOf(cur.text(0), cur.text(1))].onOrder += cur.number(2);
        }
        // Launches not finished, started up to the end of the range.
        db::Cursor cur(session_.database(),
                       QStringLiteral("select lan_ref, total(lan_qte) from ordre.strordrelanct"
                                      " where lan_date_fin = '__/__/____' and lan_date_tri_deb <= ? group by lan_ref"),
                       {to_});
        while (cur.next()) launched_[keyOf(cur.text(0), QStringLiteral("000"))] += cur.number(1);
    }

    struct Article {
        qint64 rowid;
        QString ref, col, refStk, colStk;
        bool managed;
    };

    void writeArticles() {
        db::Database& db = *session_;
        std::vector<Article> articles;
        {
            db::Cursor cur(session_.database(),
                           QStringLiteral("select rowid, ref_art, col_art, ref_stk, col_stk, stk_ges from main.strarticle"
                                          " order by rowid"));
            while (cur.next())
                articles.push_back({qint64(cur.number(0)), cur.text(1), cur.text(2), cur.text(3), cur.text(4),
                                    cur.text(2).compare(QLatin1String("TXT"), Qt::CaseInsensitive) != 0 &&
                                        cur.text(5) == QLatin1String("O")});
        }
        const int total = int(articles.size());
        const QVariant noValue(QMetaType(QMetaType::Double));
        int done = 0;
        for (const Article& a : articles) {
            step(done, total, a.ref + QLatin1Char(' ') + a.col);
            if (way_ == RecalcWay::Beverage) {
                const KeyTotals t = totals_.value(keyOf(a.ref, a.col));
                db.execute(QStringLiteral("update main.strarticle set stk1_art = ?, stk2_art = ?, stk3_art = ?,"
                                          " inv_art = ? where rowid = ?"),
                           {counterValue(t.inventory), counterValue(t.entries), counterValue(t.exits), from_, a.rowid});
            } else if (!a.managed) {
                if (way_ == RecalcWay::Manufacturing)
                    db.execute(QStringLiteral("update main.strarticle set stk1_art = 0, stk2_art = 0, stk3_art = 0,"
                                              " enc_art = 0, fab_art = ? where rowid = ?"),
                               {counterValue(launched_.value(keyOf(a.ref, a.col))), a.rowid});
                else
                    db.execute(QStringLiteral("update main.strarticle set stk1_art = 0, stk2_art = 0, stk3_art = 0"
                                              " where rowid = ?"),
                               {a.rowid});
            } else {
                const KeyTotals t = totals_.value(keyOf(a.refStk, a.colStk));
                const double base = t.inventory + t.entries;
                const double average = (t.movements && t.value != 0 && base != 0) ? t.value / base : 0.0;
                if (way_ == RecalcWay::Manufacturing)
                    db.execute(QStringLiteral("update main.strarticle set stk1_art = ?, stk2_art = ?, stk3_art = ?,"
                                              " pri_eur = ?, enc_art = ?, enc_frs = ?, inv_art = ?, fab_art = ?"
                                              " where rowid = ?"),
                               {counterValue(t.inventory), counterValue(t.entries), counterValue(t.exits),
                                counterValue(average), counterValue(t.delivered), counterValue(t.onOrder), from_,
                                counterValue(launched_.value(keyOf(a.ref, a.col))), a.rowid});
                else
                    db.execute(QStringLiteral("update main.strarticle set stk1_art = ?, stk2_art = ?, stk3_art = ?,"
                                              " pri_eur = ?, dpr_eur = coalesce(?, dpr_eur) where rowid = ?"),
                               {counterValue(t.inventory), counterValue(t.entries), counterValue(t.exits),
                                counterValue(average),
                                t.lastPrice != 0 ? QVariant(counterValue(t.lastPrice)) : noValue, a.rowid});
            }
            ++done;
            ++r_.articles;
        }
        step(done, total, QString());
    }

    RecalcWay way_;
    QString from_, to_;
    RecalcProgress progress_;
    data::WriteSession session_;
    QHash<QString, KeyTotals> totals_;
    QHash<QString, double> launched_;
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

// ---------------------------------------------------------------- inventory generation

QString generatedComment(const QString& ddmmyyyy) { return QStringLiteral("INVENTAIRE AU ") + ddmmyyyy; }

int generatedMovementsAt(const QString& dataFolder, const QString& ddmmyyyy) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("stocks.mdb")));
    return db
        ->scalar(QStringLiteral("select count(*) from strmvtstk where eta_stk = 'I' and tri_stk = ? and com_stk = ?"),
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
    r.replaced = db.execute(QStringLiteral("delete from stocks.strmvtstk where eta_stk = 'I' and tri_stk = ?"
                                           " and com_stk = ?"),
                            {sortable, comment});
    const qint64 lastId = db.scalar(QStringLiteral("select coalesce(max(id_stk), 0) from stocks.strmvtstk")).toLongLong();
    QString quantity, price = QStringLiteral("0"), filter;
    if (edition == QLatin1String("QM")) {
        quantity = QStringLiteral("0");
        filter = QStringLiteral("1");
    } else {
        // The stock as a number: an article whose counters hold no value has
        // none and gets no movement; float noise below 1/10000 is no stock.
        quantity = QStringLiteral("round(stk1_art + stk2_art - stk3_art, 4)");
        filter = QStringLiteral("stk1_art is not null and stk2_art is not null and stk3_art is not null"
                                " and round(stk1_art + stk2_art - stk3_art, 4) <> 0");
        if (edition == QLatin1String("GV")) {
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
