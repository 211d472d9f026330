// Posting 10,000 stock movements on 100,000 articles through the stock domain
// code (each movement one transaction: journal row, article counters and
// average price, supplier price, VK depot row), beside plain SQLite doing
// the same writes in the same run. Prints movements per second, for the
// postings on one connection kept open (as the movement screen does) and for
// postings that each open the files again; the program and plain SQLite run
// three times each in turns (wall time to the last commit), medians compared.
#include "bench_support.h"
#include "platform/db/db.h"
#include "stock/movements.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

// Both sizes pass through helpers before use. The article count has to stay above zero, since
// movement() takes a remainder by it.
const int kArticles = sized(100000);
const int kMovements = benchPieces(sized(10000));   // $ZENDARO_BENCH_PIECES

// One data folder serves every turn of both sides, so the articles and the supplier are created
// once and each side works on the rows the previous turn left.
struct Data : DataFolder {
    Data() {
        auto zendaro = db::Database::open(file("zendaro.mdb"));
        addArticles(*zendaro, kArticles);
        zendaro->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'FOURNISSEUR')");
    }
    // Empties only the journal and the depot rows. Article counters, average prices and supplier
    // prices carry over from turn to turn, which is why movementsLeft() measures the counters as a
    // rise and not as an absolute value.
    void clearJournal() const {
        db::Database::open(folder + "stocks.mdb")->execute("delete from strmvtstk");
        db::Database::open(folder + "zendaro.mdb")->execute("delete from strdepot");
    }
};

Data& benchData() {
    // Built on the first call and destroyed at program exit. main() makes that first call before
    // any turn, which keeps the creation of the articles out of the measured times.
    static Data d;
    return d;
}

// Depends on i alone, so both sides and all turns post identical movements in the same order. For
// i = 4 this gives article 31676 (with 100,000 articles), an entry of 5 pieces and a raw price of
// 65000.
stock::Movement movement(int i) {
    stock::Movement m;
    // The multiplier is prime and shares no factor with 100,000, so at full size 10,000 movements
    // touch 10,000 different articles, scattered and not in key order: 0, 7919, 15838 and so on,
    // with i = 13 wrapping to 2947. The product fits an int up to i = 271,181.
    m.ref = articleRef((i * 7919) % kArticles);
    m.col = "000";
    // One movement in three is an exit, beginning with i = 0. Quantities run from 1 to 9 and are
    // positive for exits too; the kind alone gives the direction.
    m.kind = i % 3 == 0 ? stock::Kind::Exit : stock::Kind::Entry;
    m.qty = 1 + i % 9;
    m.price = m.kind == stock::Kind::Entry ? vb::Money::fromRaw(25000 + 10000 * (i % 11)) : vb::Money();
    // plainSqlite() binds the date, comment, supplier code and supplier name as its own literals
    // and does not read them from here. A change to one of these values must be made there as
    // well, or the two sides' rows will differ.
    m.date = "15/06/2026";
    m.comment = "BENCH";
    m.supplier = "000001";
    m.supplierName = "FOURNISSEUR";
    m.depot = "DEP049";
    return m;
}

// Prints the rate; gives the milliseconds.
double reportRate(const char* what, double seconds) {
    const double rate = kMovements / seconds;
    std::printf("%s: %d movements in %.2f s, %.0f movements/s\n", what, kMovements, seconds, rate);
    return seconds * 1000;
}

// Through the domain code: one postMovement per movement on the files the
// screen keeps open while it is loaded.
double postMovements(const char* edition) {
    Data& d = benchData();
    {
        // Clearing and working out the rules happen before the clock starts, so neither counts in
        // the rate.
        d.clearJournal();
        const stock::PostingRules rules = stock::postingRules(edition, false);
        const auto t0 = Clock::now();
        // Opening is part of the measured time, but happens once for the whole run. The files
        // close after the return expression has been evaluated, so closing is not measured.
        db::DatabasePtr files = stock::openStockFiles(d.folder, false);
        for (int i = 0; i < kMovements; ++i) stock::postMovement(*files, movement(i), rules);
        return reportRate(edition, msSince(t0) / 1000);
    }
}

// The same, opening the files again for every movement.
double postMovementsReopening(const char* edition) {
    Data& d = benchData();
    {
        d.clearJournal();
        const stock::PostingRules rules = stock::postingRules(edition, false);
        const auto t0 = Clock::now();
        // Passes the folder instead of an open database, which selects the overload that opens the
        // files itself.
        for (int i = 0; i < kMovements; ++i) stock::postMovement(d.folder, movement(i), rules);
        return reportRate((std::string(edition) + ", files opened at each movement").c_str(), msSince(t0) / 1000);
    }
}

// The same writes in plain SQLite: one connection kept open, one transaction
// per movement, the same rows read and written. With `depot` (VK) the journal
// row names its depot and the article's depot row (under its stock key) is
// added or moved, as the program does.
double plainSqlite(bool depot) {
    Data& d = benchData();
    {
        d.clearJournal();
        sqlite3* h = plainOpen(d.file("zendaro.mdb"));
        // Attaching the stock file to the same connection lets one transaction cover the journal
        // as well as the articles, prices and depots. It must come before the statements are
        // prepared, because the journal insert names the stk schema.
        plainAttach(h, {{"stk", d.file("stocks.mdb")}});
        sqlite3_stmt *read, *write, *insert, *price, *priceNew, *depotRead, *depotWrite, *depotNew;
        const auto prepare = [h](const char* sql, sqlite3_stmt** st) {
            if (sqlite3_prepare_v2(h, sql, -1, st, nullptr) != SQLITE_OK)
                stopBenchmark(QString("plain side: %1 (%2)").arg(sqlite3_errmsg(h), sql));
        };
        prepare("select stk1_art, stk2_art, stk3_art, pri_eur, ref_stk, col_stk from strarticle where ref_art = ? and col_art = ?",
                &read);
        prepare("update strarticle set stk2_art = ?, stk3_art = ?, pri_eur = ?, dpr_eur = ? where ref_art = ? and col_art = ?",
                &write);
        // The row number is the highest one present plus one, worked out inside the insert. After
        // clearJournal() the table is empty, max() is null and coalesce makes the first number 1.
        prepare("insert into stk.strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, dat_stk,"
                " tri_stk, dep_stk, trs_stk, fou_stk, nom_stk, id_stk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " (select coalesce(max(id_stk), 0) + 1 from stk.strmvtstk))",
                &insert);
        prepare("update strfouach set fouach_nom = ?, fouach_pa = ? where fouach_ref = ? and fouach_col = ? and fouach_fou = ?",
                &price);
        prepare("insert into strfouach (fouach_ref, fouach_col, fouach_fou, fouach_code, fouach_nom, fouach_pa)"
                " values (?, ?, ?, '', ?, ?)",
                &priceNew);
        prepare("select dep_inv, dep_ent, dep_sor from strdepot where dep_ref = ? and dep_col = ? and dep_dep = ?", &depotRead);
        prepare("update strdepot set dep_inv = ?, dep_ent = ?, dep_sor = ?, dep_stk = ? where dep_ref = ? and dep_col = ?"
                " and dep_dep = ?",
                &depotWrite);
        prepare("insert into strdepot (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, dep_sor, dep_pam,"
                " dep_mini, dep_stk) values (?, ?, ?, '00/00/0000', '00000000', ?, ?, ?, 0, 0, ?)",
                &depotNew);
        // Reads and writes share this helper: a row and a plain finish both count as success, and
        // the returned code tells a read whether it found anything. Callers reset the statement
        // afterwards, as it must be before new values can be bound.
        const auto step = [h](sqlite3_stmt* st) {
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
            return rc;
        };
        const auto t0 = Clock::now();
        for (int i = 0; i < kMovements; ++i) {
            const stock::Movement m = movement(i);
            const QByteArray ref = m.ref.toUtf8(), dep = m.depot.toUtf8();
            // Takes the write lock at the start, before the reads whose results are written back
            // further down.
            exec(h, "BEGIN IMMEDIATE");
            const bool entry = m.kind == stock::Kind::Entry;
            if (entry) {
                sqlite3_bind_text(price, 1, "FOURNISSEUR", -1, SQLITE_STATIC);
                sqlite3_bind_double(price, 2, m.price.toDouble());
                // SQLite copies text bound as transient, so the local buffer may go away. The
                // literals last for the whole program and are bound as static, without a copy.
                sqlite3_bind_text(price, 3, ref.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(price, 4, "000", -1, SQLITE_STATIC);
                sqlite3_bind_text(price, 5, "000001", -1, SQLITE_STATIC);
                step(price);
                sqlite3_reset(price);
                // Update first, insert only if no row matched. SQLite counts matched rows even
                // when the new values equal the old ones, so a later turn posting the same price
                // still gets 1 here and adds no duplicate. The count must be read before another
                // write runs on the connection.
                if (sqlite3_changes(h) == 0) {
                    sqlite3_bind_text(priceNew, 1, ref.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(priceNew, 2, "000", -1, SQLITE_STATIC);
                    sqlite3_bind_text(priceNew, 3, "000001", -1, SQLITE_STATIC);
                    sqlite3_bind_text(priceNew, 4, "FOURNISSEUR", -1, SQLITE_STATIC);
                    sqlite3_bind_double(priceNew, 5, m.price.toDouble());
                    step(priceNew);
                    sqlite3_reset(priceNew);
                }
            }
            sqlite3_bind_text(insert, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "000", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, entry ? "E" : "S", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 4, m.qty);
            sqlite3_bind_double(insert, 5, m.price.toDouble());
            sqlite3_bind_text(insert, 6, "BENCH", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, "15/06/2026", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 8, "20260615", -1, SQLITE_STATIC);
            if (depot) {
                sqlite3_bind_text(insert, 9, dep.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 10, "N", -1, SQLITE_STATIC);
            } else {
                sqlite3_bind_null(insert, 9);
                sqlite3_bind_null(insert, 10);
            }
            sqlite3_bind_text(insert, 11, "000001", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 12, "FOURNISSEUR", -1, SQLITE_STATIC);
            step(insert);
            sqlite3_reset(insert);
            sqlite3_bind_text(read, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(read, 2, "000", -1, SQLITE_STATIC);
            // The depot row is keyed by the article's stock key. The article's own key is the
            // default, and stays in use when the article has no row or both stock key columns are
            // empty.
            QByteArray stockRef = ref, stockCol = "000";
            if (step(read) == SQLITE_ROW) {
                const double s1 = sqlite3_column_double(read, 0), s2 = sqlite3_column_double(read, 1),
                             s3 = sqlite3_column_double(read, 2), pam = sqlite3_column_double(read, 3);
                const QByteArray r = columnText(read, 4).toUtf8(), c = columnText(read, 5).toUtf8();
                if (!r.isEmpty() || !c.isEmpty()) stockRef = r, stockCol = c;
                // Stock value before the movement plus the value moved. With 10 in stock at an
                // average of 2 and an entry of 5 at price 5, this is 20 + 25 = 45; the new stock
                // is 15 and the new average 3.
                const double v = pam * (s1 + s2 - s3) + m.price.toDouble() * m.qty;
                const double n2 = entry ? s2 + m.qty : s2, n3 = entry ? s3 : s3 + m.qty;
                const double stock = s1 + n2 - n3;
                sqlite3_reset(read);
                sqlite3_bind_double(write, 1, n2);
                sqlite3_bind_double(write, 2, n3);
                // Only an entry changes the average. An exit, a resulting stock of zero (which
                // would divide by zero) or a total value of zero keeps the previous one.
                sqlite3_bind_double(write, 3, entry && stock != 0 && v != 0 ? v / stock : pam);
                sqlite3_bind_double(write, 4, m.price.toDouble());
                sqlite3_bind_text(write, 5, ref.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(write, 6, "000", -1, SQLITE_STATIC);
                step(write);
                sqlite3_reset(write);
            } else {
                sqlite3_reset(read);
            }
            if (depot) {
                sqlite3_bind_text(depotRead, 1, stockRef.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(depotRead, 2, stockCol.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(depotRead, 3, dep.constData(), -1, SQLITE_TRANSIENT);
                const bool found = step(depotRead) == SQLITE_ROW;
                double inv = 0, ent = 0, sor = 0;
                if (found)
                    inv = sqlite3_column_double(depotRead, 0), ent = sqlite3_column_double(depotRead, 1),
                    sor = sqlite3_column_double(depotRead, 2);
                // The reset comes after the three values have been copied out, since the row's
                // columns are no longer available once the statement is reset.
                sqlite3_reset(depotRead);
                (entry ? ent : sor) += m.qty;
                sqlite3_stmt* st = found ? depotWrite : depotNew;
                // The two statements number their parameters differently. The update takes the
                // figures at 1 to 3, the resulting stock at 4 and the key at 5 to 7; the insert
                // takes the key at 1 to 3, the figures at 4 to 6 and the stock at 7.
                const int first = found ? 1 : 4, key = found ? 5 : 1;
                sqlite3_bind_double(st, first, inv);
                sqlite3_bind_double(st, first + 1, ent);
                sqlite3_bind_double(st, first + 2, sor);
                // A new row starts from zeros, so a first exit of 3 pieces stores a stock of -3.
                sqlite3_bind_double(st, found ? 4 : 7, inv + ent - sor);
                sqlite3_bind_text(st, key, stockRef.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, key + 1, stockCol.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, key + 2, dep.constData(), -1, SQLITE_TRANSIENT);
                step(st);
                sqlite3_reset(st);
            }
            exec(h, "COMMIT");
        }
        const double ms = reportRate(depot ? "plain SQLite, depot rows" : "plain SQLite", msSince(t0) / 1000);
        // Statements must be finalized before the close: sqlite3_close refuses with SQLITE_BUSY
        // while any remain, and the connection would stay open.
        for (sqlite3_stmt* st : {read, write, insert, price, priceNew, depotRead, depotWrite, depotNew}) sqlite3_finalize(st);
        sqlite3_close(h);
        return ms;
    }
}


// Carried from one movementsLeft() call to the next. main() calls it once before the first turn so
// that the first rise starts from the counters as created.
double counterTotal = 0;   // the articles' entry and exit counters after the last turn

// What a side's turn left: the journal and the depot rows it wrote (both
// cleared before each turn), the supplier prices and how much the articles'
// entry and exit counters rose.
QString movementsLeft() {
    Data& d = benchData();
    // Ordering by row number makes the posting order part of the digest. Fixed decimals keep tiny
    // floating-point differences between the sides from changing it.
    const QString journal = digestOf(d.file("stocks.mdb"), {},
                                     "select ref_stk, col_stk, eta_stk, printf('%.3f', qte_stk), printf('%.2f', pri_stk), com_stk, "
                                     "dat_stk, tri_stk, dep_stk, trs_stk, fou_stk, nom_stk, id_stk from strmvtstk order by id_stk");
    const QString depots = digestOf(d.file("zendaro.mdb"), {},
                                    "select dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, printf('%.3f', dep_inv), "
                                    "printf('%.3f', dep_ent), printf('%.3f', dep_sor), printf('%.3f', dep_stk), dep_pam, "
                                    "dep_mini from strdepot order by dep_ref, dep_col, dep_dep");
    const QString prices = digestOf(d.file("zendaro.mdb"), {},
                                    "select fouach_ref, fouach_col, fouach_fou, fouach_code, fouach_nom, "
                                    "printf('%.4f', fouach_pa) from strfouach order by fouach_ref, fouach_col, fouach_fou");
    // Packs both counters into one number by weighting exits with a million: entries up by 5 and
    // exits up by 3 give 3000005. At full size entries rise by less than 90,000 a turn, so the two
    // parts cannot run into each other.
    const double total =
        keyedSums(d.file("zendaro.mdb"), {}, "select 'all', total(stk2_art) + 1000000 * total(stk3_art) from strarticle").sums.at(0);
    const double rise = total - counterTotal;
    counterTotal = total;
    return QString("journal %1, depots %2, supplier prices %3, counters +%4").arg(journal, depots, prices).arg(rise, 0, 'f', 3);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto t0 = Clock::now();
    benchData();
    std::printf("%d articles made in %s in %.1f s\n", kArticles, qPrintable(benchData().folder), msSince(t0) / 1000);
    resetPeak();
    // disk-bound: three runs of each side, in turns, wall time to the last commit
    // each plain turn's rows compared with those of the program's turn before it
    movementsLeft();
    // The plain side leaves the depot columns null and writes no depot rows here, to match the
    // rows posted under the XA rules; the VK comparison below turns both on.
    const Turns xa = inTurnsCompared(3, "stock movements (XA)", [] { return postMovements("XA"); },
                                     [] { return plainSqlite(false); }, movementsLeft);
    printTurns(QString("%1 stock movements (XA)").arg(kMovements), xa, 2);
    const Turns vk = inTurnsCompared(3, "stock movements (VK)", [] { return postMovements("VK"); },
                                     [] { return plainSqlite(true); }, movementsLeft);
    printTurns(QString("%1 stock movements (VK, depot rows)").arg(kMovements), vk, 2);
    // This last run has no plain counterpart and its rows are not compared; it only prints its
    // rate.
    std::printf("(information, no baseline) ");
    postMovementsReopening("XA");
    printMemory();
    benchmark::Shutdown();
    return 0;
}
