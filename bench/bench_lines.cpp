// Adding 1,000 lines to one invoice through the line write, each with its
// stock counter and its one transaction, beside plain SQLite doing the same
// inserts and counter updates (one transaction per line) in the same run:
// wall time to the last commit, five runs of each side in turns, medians.
// After each turn both sides' lines and counter rises are compared.
#include "bench_support.h"
#include "documents/core/doc_lines.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const int kLines = benchsupport::sized(1000, 4);
// Lines of the thousand a smoke run leaves out: its first ones, so that its
// last two still go to the second document as the thousandth ones do.
const int kLeftOut = 1000 - kLines;

struct Data : benchsupport::DataFolder {
    Data() {
        auto zen = db::Database::open(folder + "zendaro.mdb");
        db::Transaction tx(*zen);
        for (int i = 0; i < 200; ++i)
            zen->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, ref_stk, col_stk, stk3_art) "
                         "values (?, '000', 'O', ?, '000', 0)",
                         {QString("ART%1").arg(i), QString("ART%1").arg(i)});
        tx.commit();
    }
    // A fresh invoice with its header and line "000", and the one its lines
    // beyond 998 go to: a line is only written into a document that exists.
    void invoice(const QString& no, const QString& spill) {
        auto vente = db::Database::open(folder + "vente.mdb");
        for (const QString& n : {no, spill}) {
            vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_cpt) values (?, 'ENT', '000100', 'N')", {n});
            vente->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {n});
        }
    }
};

Data& lineData() {
    static Data d;
    return d;
}

int next = 0;

// One invoice of kLines lines through the program; wall time of the lines.
double addLinesOnce() {
    const documents::FacgesProfile& p = documents::facgesProfile("XA");
    auto session = documents::openLineSession(p, lineData().folder, "vente.mdb");
    {
        const QString no = QString("%1").arg(++next, 6, 10, QChar('0'));
        lineData().invoice(no, QString("9%1").arg(next, 5, 10, QChar('0')));
        const auto t0 = benchsupport::Clock::now();
        for (int i = 1 + kLeftOut; i <= 1000; ++i) {
            documents::LineWrite w;
            w.kind = documents::Kind::FAC;
            w.docFile = "vente.mdb";
            // Line numbers stay within three digits: several invoices of 998 at most.
            const int lg = (i - 1) % 998 + 1;
            const QString doc = i <= 998 ? no : QString("9%1").arg(next, 5, 10, QChar('0'));
            w.line.number = doc;
            w.line.line = QString("%1").arg(lg, 3, 10, QChar('0'));
            w.line.article = QString("ART%1").arg(i % 200);
            w.line.colour = "000";
            w.line.label = "Article";
            w.line.quantity = 2.0;
            w.line.price = vb::Money(10);
            w.line.netPrice = vb::Money(10);
            w.line.ht = vb::Money(20);
            w.line.customer = "000100";
            w.line.date = QDate(2026, 5, 1);
            w.line.memo = "VIDE";
            documents::writeDocumentLine(p, *session, w);
        }
        return benchsupport::msSince(t0);
    }
}

// The same inserts and counter updates in plain SQLite, one transaction per
// line, the connection opened as the program's session is (outside the time).
double plainLinesOnce() {
    {
        const QString no = QString("%1").arg(++next, 6, 10, QChar('0'));
        lineData().invoice(no, QString("9%1").arg(next, 5, 10, QChar('0')));
        sqlite3* db = benchsupport::plainOpen(lineData().folder + "zendaro.mdb");
        sqlite3_exec(db, ("attach '" + lineData().folder + "vente.mdb' as vente").toUtf8().constData(), nullptr, nullptr,
                     nullptr);
        sqlite3_stmt *ins = nullptr, *upd = nullptr, *art = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into vente.strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_px, "
                           "fac_pv, fac_ht, fac_cde, fac_dat, fac_memo) values (?, ?, ?, '000', 'Article', 2, 10, 10, 20, "
                           "'000100', '20260501', 'VIDE')",
                           -1, &ins, nullptr);
        sqlite3_prepare_v2(db, "select stk_ges, ref_stk, col_stk from strarticle where ref_art = ? and col_art = '000'",
                           -1, &art, nullptr);
        sqlite3_prepare_v2(db, "update strarticle set stk3_art = coalesce(stk3_art, 0) + 2 where ref_art = ? and col_art = ?",
                           -1, &upd, nullptr);
        const auto t0 = benchsupport::Clock::now();
        for (int i = 1 + kLeftOut; i <= 1000; ++i) {
            sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
            const int lg = (i - 1) % 998 + 1;
            const QByteArray doc = (i <= 998 ? no : QString("9%1").arg(next, 5, 10, QChar('0'))).toUtf8();
            const QByteArray line = QString("%1").arg(lg, 3, 10, QChar('0')).toUtf8();
            const QByteArray ref = QString("ART%1").arg(i % 200).toUtf8();
            sqlite3_bind_text(art, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            QByteArray stk = ref;
            if (sqlite3_step(art) == SQLITE_ROW) stk = reinterpret_cast<const char*>(sqlite3_column_text(art, 1));
            sqlite3_reset(art);
            sqlite3_bind_text(ins, 1, doc.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, line.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            sqlite3_bind_text(upd, 1, stk.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upd, 2, "000", -1, SQLITE_STATIC);
            sqlite3_step(upd);
            sqlite3_reset(upd);
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        }
        const double ms = benchsupport::msSince(t0);
        sqlite3_finalize(ins);
        sqlite3_finalize(upd);
        sqlite3_finalize(art);
        sqlite3_close(db);
        return ms;
    }
}


double counterTotal = 0;   // the articles' stock counters after the last turn

// What a side's last invoice left: its lines (but the number, which each side
// takes afresh) and how much the stock counters rose in its turn.
QString linesLeft() {
    const QString no = QString("%1").arg(next, 6, 10, QChar('0'));
    const QString spill = QString("9%1").arg(next, 5, 10, QChar('0'));
    const QByteArray sql = QString("select fac_no = '%1', fac_lg, fac_art, fac_cok, fac_lib, printf('%.2f', fac_qtel), "
                                   "printf('%.2f', fac_px), printf('%.2f', fac_pv), printf('%.2f', fac_ht), fac_cde, "
                                   "fac_dat, fac_memo from strfaclig where fac_no in ('%1', '%2') and fac_lg <> '000' "
                                   "order by fac_no, fac_lg")
                               .arg(no, spill)
                               .toUtf8();
    const QString lines = benchsupport::digestOf(lineData().folder + "vente.mdb", {}, sql.constData());
    const double total =
        benchsupport::keyedSums(lineData().folder + "zendaro.mdb", {}, "select 'all', total(stk3_art) from strarticle").sums.at(0);
    const double rise = total - counterTotal;
    counterTotal = total;
    return QString("%1, counters +%2").arg(lines).arg(rise, 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchsupport::resetPeak();
    // one invoice of each side at a time, in turns, wall time to the last commit
    // what both sides leave is compared after every plain turn
    linesLeft();
    const benchsupport::Turns t = benchsupport::inTurnsCompared(5, "lines added", addLinesOnce, plainLinesOnce, linesLeft);
    benchsupport::printTurns(QString("%1 lines added, one transaction each").arg(kLines), t, 2);
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
