// Posting 10,000 invoices of 10 lines to the accounting file through the
// transfer's domain code (each invoice one transaction: line accounts from
// the articles, piece number, entries, balance, mark), beside plain SQLite
// doing the same reads and writes with the same statements' shapes (the
// month's last piece through the index on journal and sortable date) in the
// same run. Wall time to the last commit, three runs of each side in turns,
// medians compared; after each plain turn what both sides left (the
// entries, the line accounts, the marks) is compared, a difference stopping
// the benchmark. Both sides run again on a folder of a quarter of the
// invoices and articles, for the transfer's growth. Prints invoices per
// second and the memory.
#include "accounting/posting.h"
#include "bench_support.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int kInvoices = benchsupport::benchPieces(benchsupport::sized(10000, 4));   // $ZENDARO_BENCH_PIECES
const int kLines = 10;
const int kArticles = benchsupport::sized(1000, 4);

QString number(int i) { return QString("%1").arg(i + 1, 6, 10, QChar('0')); }
// The articles and invoices of a folder: all of them (scale 1), or a
// quarter of each (kGrowth).
int g_scale = 1;
// Wraps round the articles of the current folder. With 1,000 articles, index 1260 gives REF0260 at
// scale 1 and REF0010 at scale 4, where 250 remain. It reads g_scale, so that must be set before
// the rows are made.
QString article(int i) { return QString("REF%1").arg(i % (kArticles / g_scale), 4, 10, QChar('0')); }

struct Data : benchsupport::DataFolder {
    QStringList numbers;
    // These hide the globals inside the struct, so the loops below follow the scale. The :: in the
    // constructor is what reaches the full counts; without it each member would be initialised
    // from itself.
    int kInvoices = ::kInvoices, kArticles = ::kArticles;

    explicit Data(int scale) : kInvoices(::kInvoices / scale), kArticles(::kArticles / scale) {
        auto zendaro = db::Database::open(folder + "zendaro.mdb");
        {
            db::Transaction t(*zendaro);
            // Accounts run from 700 to 706 by article, so ten consecutive articles fall on seven
            // accounts, three of them with two lines. The grouping of the sales entries by account
            // thus has something to add up.
            for (int i = 0; i < kArticles; ++i)
                zendaro->execute("insert into strarticle (ref_art, col_art, lib_art, cpt_art) values (?, '000', 'A', ?)",
                                 {article(i), QString("70%1").arg(i % 7)});
            t.commit();
        }
        for (int i = 0; i < kInvoices; ++i) numbers << number(i);
        reset();
    }
    // Invoices back to unposted, no entries.
    void reset() const {
        // Brings both files back to the same starting point ahead of each turn; the two sides call
        // this before they start their clock. The articles stay as the constructor left them.
        auto sales = db::Database::open(folder + "vente.mdb");
        db::Database::open(folder + "compta.mdb")->execute("delete from strecrit");
        db::Transaction t(*sales);
        sales->execute("delete from strfacent");
        sales->execute("delete from strfaclig");
        for (int i = 0; i < kInvoices; ++i) {
            const QString no = number(i);
            // Index 13 gives 20260214, then 14/02/2026 as the display form. Days stop at 28 so
            // that the date exists in every month, and the twelve months give the piece numbers
            // twelve separate sequences.
            const QString datf = QString("2026%1%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'));
            const QString fdat = datf.mid(6, 2) + "/" + datf.mid(4, 2) + "/" + datf.left(4);
            // The amounts balance: 100 before tax is the ten lines of 10, and 120 is that plus 20
            // of tax. The 'N' in fac_cpt is the unposted state that the plain side's mark turns
            // into 'T'.
            sales->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_datf, fac_fdat, fac_edat, fac_cpt,"
                           " fac_ht, fac_ttc, fac_tv1, fac_sai, fac_eur, fac_esc, fac_rem, fac_port) values"
                           " (?, 'ENT', '000123', 'CLIENT', ?, ?, ?, 'N', 100, 120, 20, 'EUR', 100000, 0, 0, 0)",
                           {no, datf, fdat, fdat});
            sales->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
            for (int l = 0; l < kLines; ++l)
                sales->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_ht) values (?, ?, ?, '000', 10)",
                               {no, QString("%1").arg(l + 1, 3, 10, QChar('0')), article(i * kLines + l)});
        }
        t.commit();
    }
};

Data& benchData() { return benchsupport::dataAtScale<Data>(g_scale); }

void reportRate(const char* what, double seconds) {
    const int invoices = benchData().kInvoices;
    std::printf("%s: %d invoices of %d lines in %.2f s, %.0f invoices/s\n", what, invoices, kLines, seconds,
                invoices / seconds);
}

// The program's transfer; wall time to its last commit.
double postInvoices() {
    Data& d = benchData();
    d.reset();
    accounting::InvoiceTransfer t(d.folder, accounting::PostingContext{"XA", "EUR", accounting::kWaitingAccount});
    const auto t0 = std::chrono::steady_clock::now();
    const accounting::RunSummary s = t.run(d.numbers, accounting::selectionMarks("XA", false));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    reportRate("transfer", seconds);
    // A run that left invoices out would look faster than it is, so a short count ends the
    // benchmark instead of giving a time.
    if (s.posted != d.kInvoices) benchsupport::stopBenchmark(QString("not every invoice was posted (%1)").arg(s.posted));
    return seconds * 1000;
}

sqlite3_stmt* prepare(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    return st;
}

// The same work in plain SQLite: per invoice one transaction reading the
// header and its lines, each line's article account, writing the line
// accounts, the month's last piece, the entries and the mark.
double plainSqlite() {
    Data& d = benchData();
    double ms = 0;
    {
        d.reset();
        sqlite3* h = benchsupport::plainOpen(d.folder + "vente.mdb");
        sqlite3* z = benchsupport::plainOpen(d.folder + "zendaro.mdb");
        // Attached to the sales connection so that one transaction covers the entries, the line
        // accounts and the mark. The articles are only read, so they keep a connection of their
        // own.
        sqlite3_exec(h, ("attach database '" + (d.folder + "compta.mdb").toStdString() + "' as compta").c_str(), nullptr,
                     nullptr, nullptr);
        // The loop reads these columns by position: 1 is fac_ttc, 2 fac_tv1, 3 fac_datf and 4
        // fac_fdat. A change in the order of the list must be carried there.
        sqlite3_stmt* head = prepare(h, "select fac_cpt, fac_ttc, fac_tv1, fac_datf, fac_fdat, fac_edat, fac_cde, fac_nom "
                                        "from strfacent where fac_no = ? and fac_lg = 'ENT'");
        sqlite3_stmt* lines = prepare(h, "select fac_lg, fac_ht, fac_art, fac_cok from strfaclig where fac_no = ? and "
                                         "fac_lg <> '000' order by fac_no, fac_lg");
        sqlite3_stmt* art = prepare(z, "select cpt_art from strarticle where ref_art = ? and col_art = ?");
        sqlite3_stmt* setAccount = prepare(h, "update strfaclig set fac_cpta = ? where fac_no = ? and fac_lg = ?");
        sqlite3_stmt* last = prepare(h, "select max(mvt_pie) from compta.strecrit where mvt_num = '02' and "
                                        "tri_mvt >= ? and tri_mvt <= ?");
        sqlite3_stmt* insert = prepare(h, "insert into compta.strecrit (mvt_num, mvt_pie, mvt_mvt, mvt_lib, mvt_cpt, "
                                          "mvt_mon, mvt_cod, dte_mvt, dech_mvt, tri_mvt, mvt_d, mvt_c) "
                                          "values ('02', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* mark = prepare(h, "update strfacent set fac_cpt = 'T' where fac_no = ? and fac_lg = 'ENT' and "
                                        "fac_cpt = 'N'");
        const auto t0 = std::chrono::steady_clock::now();
        for (const QString& no : d.numbers) {
            const QByteArray n = no.toUtf8();
            // IMMEDIATE takes the write lock at once, so no other connection can add entries
            // between the reading of the month's last piece and the writing of the next one.
            sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_text(head, 1, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(head);
            const double ttc = sqlite3_column_double(head, 1), tva = sqlite3_column_double(head, 2);
            // Copied into byte arrays because SQLite's column pointers do not outlive the reset
            // below.
            const QByteArray datf = reinterpret_cast<const char*>(sqlite3_column_text(head, 3));
            const QByteArray fdat = reinterpret_cast<const char*>(sqlite3_column_text(head, 4));
            const QByteArray label = "FACTURE No " + n + "/CLIENT";
            sqlite3_reset(head);
            struct Group { QByteArray account; double sum; };
            std::vector<Group> groups;
            sqlite3_bind_text(lines, 1, n.constData(), -1, SQLITE_TRANSIENT);
            // Filled while the lines are read and written back afterwards, so the table is not
            // updated under its own open cursor.
            std::vector<std::pair<QByteArray, QByteArray>> accounts;
            while (sqlite3_step(lines) == SQLITE_ROW) {
                const QByteArray lg = reinterpret_cast<const char*>(sqlite3_column_text(lines, 0));
                const double ht = sqlite3_column_double(lines, 1);
                // The pointer belongs to the current row of the other statement; SQLITE_TRANSIENT
                // makes SQLite take its own copy.
                sqlite3_bind_text(art, 1, reinterpret_cast<const char*>(sqlite3_column_text(lines, 2)), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(art, 2, reinterpret_cast<const char*>(sqlite3_column_text(lines, 3)), -1, SQLITE_TRANSIENT);
                // Used when the article has no row. An account that is found is filled with zeros
                // on the right to nine characters, so "703" becomes "703000000".
                QByteArray account = "700000000";
                if (sqlite3_step(art) == SQLITE_ROW) account = reinterpret_cast<const char*>(sqlite3_column_text(art, 0));
                sqlite3_reset(art);
                while (account.size() < 9) account += '0';
                accounts.push_back({lg, account});
                bool found = false;
                for (Group& g : groups)
                    if (g.account == account) { g.sum += ht; found = true; }
                if (!found) groups.push_back({account, ht});
            }
            sqlite3_reset(lines);
            for (auto& [lg, account] : accounts) {
                sqlite3_bind_text(setAccount, 1, account.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(setAccount, 2, n.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(setAccount, 3, lg.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(setAccount);
                sqlite3_reset(setAccount);
            }
            // The bounds are compared as text: for 20260214 they are "202602" and "20260299",
            // which takes in each day of February 2026 and nothing of March.
            sqlite3_bind_text(last, 1, datf.left(6).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(last, 2, (datf.left(6) + "99").constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(last);
            // max() over no rows still returns one row, holding null, which reads as 0; the
            // month's first piece is therefore 1.
            const double piece = sqlite3_column_double(last, 0) + 1;
            sqlite3_reset(last);
            int line = 0;
            // Writes one entry and moves the line number on, so the order of the calls is the
            // order of mvt_mvt. The amount goes in as a number in mvt_mon and as text in mvt_d or
            // mvt_c by side, the other of the two staying empty.
            auto write = [&](const QByteArray& account, double amount, const char* side) {
                const QByteArray text = QByteArray::number(amount);
                sqlite3_bind_double(insert, 1, piece);
                sqlite3_bind_int(insert, 2, ++line);
                sqlite3_bind_text(insert, 3, label.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, account.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 5, amount);
                sqlite3_bind_text(insert, 6, side, -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 7, fdat.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 8, fdat.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 9, datf.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 10, side[0] == 'D' ? text.constData() : "", -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 11, side[0] == 'C' ? text.constData() : "", -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            };
            // The debit of 120 is met by 20 of tax and by 100 over the sales accounts below, so
            // the piece balances.
            write("411000123", ttc, "D");
            write("445710100", tva, "C");
            // The sales accounts in account order, as the program writes them.
            std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.account < b.account; });
            for (const Group& g : groups) write(g.account, g.sum, "C");
            sqlite3_bind_text(mark, 1, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(mark);
            sqlite3_reset(mark);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        reportRate("plain SQLite", seconds);
        ms = seconds * 1000;
        // sqlite3_close refuses to close a connection that still has unfinalized statements, hence
        // this order.
        for (sqlite3_stmt* st : {head, lines, art, setAccount, last, insert, mark}) sqlite3_finalize(st);
        sqlite3_close(h);
        sqlite3_close(z);
    }
    return ms;
}

// What a side left: the entries (amounts to the cent), the line accounts and
// the invoices' marks.
QString posted() {
    Data& d = benchData();
    // Rows are sorted so that the order of writing does not matter. For amounts, an empty text and
    // a null both come out as 0.00, and the two decimals hide differences in how each side spells
    // a number as text.
    return QStringList{
        benchsupport::digestOf(d.folder + "compta.mdb", {},
                               "select mvt_num, mvt_pie, mvt_mvt, mvt_lib, mvt_cpt, printf('%.2f', mvt_mon), mvt_cod, "
                               "dte_mvt, dech_mvt, tri_mvt, printf('%.2f', nullif(mvt_d, '')), printf('%.2f', nullif(mvt_c, '')) "
                               "from strecrit order by mvt_num, mvt_pie, mvt_mvt"),
        benchsupport::digestOf(d.folder + "vente.mdb", {},
                               "select fac_no, fac_lg, fac_cpta from strfaclig order by fac_no, fac_lg"),
        benchsupport::digestOf(d.folder + "vente.mdb", {}, "select fac_no, fac_lg, fac_cpt from strfacent order by fac_no, fac_lg"),
    }.join(QStringLiteral(" / "));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Both folders are made here, before the peak is reset and the turns begin.
    for (int scale : {benchsupport::kGrowth, 1}) {
        g_scale = scale;
        benchData();
    }
    benchsupport::resetPeak();
    // disk-bound: three runs of each side, in turns
    const benchsupport::BothSizes t = benchsupport::bothSizesInTurns(3, [](int scale) {
        // The two sides and posted() take no argument, so the size must be set before they run.
        g_scale = scale;
        return benchsupport::inTurnsCompared(1, "what the transfer left", postInvoices, plainSqlite, posted);
    });
    benchsupport::printTurns(QString("accounting transfer of %1 invoices").arg(kInvoices), t.whole, 2);
    benchsupport::printGrowth("the accounting transfer", kInvoices / benchsupport::kGrowth, t.quarter, kInvoices, t.whole);
    benchsupport::printMemory();
    return 0;
}
