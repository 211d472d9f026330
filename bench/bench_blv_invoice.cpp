// Invoicing 10,000 delivery notes of 10 lines, one invoice per customer's ten
// notes (1,000 transactions), and the first 2,500 of them one invoice per note
// (1,000 transactions: the cost of a commit across two files dominates),
// through the invoice run, beside plain SQLite doing the same work in the
// same run: per invoice
// one immediate transaction that takes the next number, checks that each
// note is still waiting, writes the header, the line "000", the heading and
// copied lines, and marks the note and its lines; a grouped invoice gets the
// carriage of its notes. Both sides must leave the same invoices, lines and
// marked notes (the benchmark stops otherwise). Both modes run again on a
// folder of a quarter of the notes and customers, for their growth.
#include "bench_support.h"
#include "data/catalogue.h"
#include "documents/core/blv_invoice.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>


namespace {

const int kNotes = benchsupport::benchPieces(benchsupport::sized(10000, 40));   // $ZENDARO_BENCH_PIECES
const int kLinesPerNote = 10;
const int kNotesPerCustomer = 10;
const int kNotesOnePerNote = kNotes / 4;   // a commit each: enough of them that the growth is not the disk's jitter

QString code6(int n) { return QString("%1").arg(n, 6, 10, QChar('0')); }

// The notes of a data folder: all of them (scale 1), or a quarter of them
// and of the customers in a folder of their own (kGrowth), for the run's
// growth.
struct Data {
    QTemporaryDir dir;
    QString folder;
    int scale = 1;
    std::vector<documents::blv::NoteRef> notes;
    explicit Data(int scale) : scale(scale) {
        const QString name = scale == 1 ? QStringLiteral("blv") : QStringLiteral("blv_quarter");
        folder = qEnvironmentVariable("ZENDARO_BENCH_DIR").isEmpty() ? dir.path() + "/" + name + "/" : benchsupport::keptFolder(name);
        const int kNotes = ::kNotes / scale;
        QDir(folder).removeRecursively();   // made afresh: the notes of an earlier run are gone
        data::createOrUpdateDataFolder(folder);
        auto zen = db::Database::open(folder + "zendaro.mdb");
        auto bl = db::Database::open(folder + "bonliv.mdb");
        {
            db::Transaction tx(*zen);
            for (int c = 1; c <= kNotes / kNotesPerCustomer; ++c)
                zen->execute("insert or replace into strclient (clt_cod, clt_nom, clt_bl, clt_rglt) values (?, ?, 'O', '02')",
                             {code6(c), QString("CLIENT %1").arg(c)});
            tx.commit();
        }
        db::Transaction tx(*bl);
        for (int n = 1; n <= kNotes; ++n) {
            const QString no = code6(n), cde = code6((n - 1) / kNotesPerCustomer + 1);
            bl->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ad1, fac_ad1c, fac_vil, fac_cp, "
                        "fac_datf, fac_fdat, fac_cpt, fac_rglt, fac_port, fac_exo, fac_frn, fac_cdat, fac_rep, fac_sai) "
                        "values (?, 'ENT', ?, ?, '1 RUE DU PORT', '1 RUE DU PORT', 'BREST', '29200', '20240110', "
                        "'10/01/2024', 'N', '01', 5, 0, ?, '02/01/2024', '00', 'EUR')",
                        {no, cde, "CLIENT " + cde, "CDE" + no});
            bl->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
            for (int l = 1; l <= kLinesPerNote; ++l)
                bl->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_px, fac_pa, "
                            "fac_ht, fac_tva, fac_cde, fac_cpta, fac_rep, fac_ori, fac_dat, fac_refstk, fac_colstk) "
                            "values (?, ?, ?, '000', ?, ?, 12.5, 8, ?, 1, ?, '707000000', '00', 'U', '20240110', ?, '000')",
                            {no, code6(l).right(3), QString("ART%1").arg(l), QString("ARTICLE %1").arg(l), double(l),
                             12.5 * l, cde, QString("ART%1").arg(l)});
            notes.push_back({no, cde});
        }
        tx.commit();
    }
    // Every note waiting again, no invoice.
    void reset() {
        auto vente = db::Database::open(folder + "vente.mdb");
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        auto bl = db::Database::open(folder + "bonliv.mdb");
        bl->execute("update strfacent set fac_cpt = 'N'");
        bl->execute("update strfaclig set fac_uni = null");
    }
};

Data& notes(int scale = 1) { return benchsupport::dataAtScale<Data>(scale); }
// The notes of a mode in a folder: every note, or a tenth of them one
// invoice per note.
int notesOfMode(bool onePerNote, int scale) { return (onePerNote ? kNotesOnePerNote : kNotes) / scale; }

// The run through the program over the first `count` notes of a folder (all
// of the mode's by default); wall time to its last commit.
double runThroughTheProgram(bool onePerNote, int scale = 1, int count = 0) {
    Data& d = notes(scale);
    if (count <= 0) count = notesOfMode(onePerNote, scale);
    {
        d.reset();
        documents::blv::RunRequest r;
        r.dataFolder = d.folder;
        r.edition = "XA";
        r.station = "BENCH";
        r.invoiceDate = "31/01/2024";
        r.oneNoteMode = onePerNote;
        r.notes.assign(d.notes.begin(), d.notes.begin() + count);
        const auto t0 = benchsupport::Clock::now();
        const double cpu0 = benchsupport::processorMs();
        const documents::blv::RunResult out = documents::blv::invoiceNotes(r);
        const double ms = benchsupport::msSince(t0);
        benchsupport::tellProcessorMs(benchsupport::processorMs() - cpu0);
        if (out.failed || out.notesInvoiced != count) benchsupport::stopBenchmark("the invoice run did not invoice every note");
        return ms;
    }
}

// What a run left: the invoices written, and the notes and their lines marked.
QString runLeft(int scale) {
    Data& d = notes(scale);
    return benchsupport::digestOf(d.folder + "vente.mdb", {}, "select * from strfacent order by fac_no") + " / " +
           benchsupport::digestOf(d.folder + "vente.mdb", {}, "select * from strfaclig order by fac_no, fac_lg") + " / " +
           benchsupport::digestOf(d.folder + "bonliv.mdb", {},
                                  "select fac_no, fac_cpt, (select group_concat(fac_uni) from strfaclig l"
                                  " where l.fac_no = h.fac_no) from strfacent h order by fac_no");
}

// ---------------------------------------------------------------- plain SQLite

struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& folder) {
        db = benchsupport::plainOpen(folder + "vente.mdb");
        exec(("attach '" + folder + "bonliv.mdb' as bonliv").toUtf8().constData());
        exec(("attach '" + folder + "zendaro.mdb' as zendaro").toUtf8().constData());
        benchsupport::plainBatchCache(db, {"main", "bonliv"});   // the program's cache for the run
    }
    ~Plain() { sqlite3_close(db); }
    void exec(const char* sql) { benchsupport::exec(db, QString::fromUtf8(sql)); }
    sqlite3_stmt* prep(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            benchsupport::stopBenchmark(QString::fromUtf8(sqlite3_errmsg(db)));
        return st;
    }
};

void bindText(sqlite3_stmt* st, int i, const QByteArray& v) { sqlite3_bind_text(st, i, v.constData(), v.size(), SQLITE_TRANSIENT); }

double runPlain(int notesPerInvoice, int scale = 1, int count = 0) {
    Data& d = notes(scale);
    if (count <= 0) count = notesOfMode(notesPerInvoice == 1, scale);
    {
        d.reset();
        const auto t0 = benchsupport::Clock::now();
        const double cpu0 = benchsupport::processorMs();
        Plain p(d.folder);
        sqlite3_stmt* maxNo = p.prep("select max(fac_no) from main.strfacent");
        sqlite3_stmt* customer = p.prep("select clt_rglt, clt_bl from zendaro.strclient where clt_cod = ?");
        sqlite3_stmt* still = p.prep("select fac_cpt, fac_port, fac_exo from bonliv.strfacent where fac_no = ?");
        sqlite3_stmt* header = p.prep(
            "insert into main.strfacent (fac_no, fac_lg, fac_bl, fac_cde, fac_int, fac_nom, fac_ad1, fac_ad2, fac_ad3, "
            "fac_cp, fac_vil, fac_liv1, fac_liv2, fac_liv3, fac_liv4, fac_rep, fac_frn, fac_cdat, fac_fdat, fac_edat, "
            "fac_datc, fac_datf, fac_ad1c, fac_ad2c, fac_ad3c, fac_cpc, fac_vilc, fac_sai, fac_eur, fac_nic, fac_rglt, "
            "fac_esc, fac_rem, fac_maj, fac_acpt, fac_port, fac_exo, fac_fco, fac_cpt, fac_dop) "
            "select ?1, 'ENT', fac_no, fac_cde, fac_int, fac_nom, fac_ad1, fac_ad2, fac_ad3, fac_cp, fac_vil, fac_liv1, "
            "fac_liv2, fac_liv3, fac_liv4, fac_rep, case when ?4 then ' ' else fac_frn end, "
            "case when ?4 then '' else fac_cdat end, '31/01/2024', '29/02/2024', "
            "case when ?4 then fac_datc else substr(fac_cdat, 7, 4) || substr(fac_cdat, 4, 2) || substr(fac_cdat, 1, 2) end, "
            "'20240131', fac_ad1c, fac_ad2c, fac_ad3c, fac_cpc, fac_vilc, fac_sai, fac_eur, fac_nic, ?2, "
            "coalesce(fac_esc, 0), coalesce(fac_rem, 0), coalesce(fac_maj, 0), coalesce(fac_acpt, 0), fac_port, fac_exo, "
            "case when ?4 then coalesce(fac_fco, '0') else fac_fco end, 'N', fac_dop from bonliv.strfacent where fac_no = ?3");
        sqlite3_stmt* line000 = p.prep("insert into main.strfaclig (fac_no, fac_lg) values (?, '000')");
        sqlite3_stmt* heading = p.prep(
            "insert into main.strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_libs, fac_qtel, fac_pa, fac_px, fac_remx, "
            "fac_remf, fac_tar, fac_tva, fac_cde, fac_cpta, fac_rep, fac_ori, fac_bl, fac_dat, fac_ht, fac_pv) "
            "select ?, ?, 'TX', '000', 'Réf: ' || fac_frn || ' du ' || fac_cdat, 0, 0, 0, 0, 0, 0, 0, fac_cde, "
            "'000000000', '00', 'X', fac_no, '20240131', fac_port, fac_exo from bonliv.strfacent where fac_no = ?");
        sqlite3_stmt* lines = p.prep(
            "insert into main.strfaclig (fac_no, fac_lg, fac_bl, fac_art, fac_cok, fac_fam, fac_sfam, fac_lib, "
            "fac_libs, fac_qtel, fac_pa, fac_px, fac_remx, fac_pv, fac_ht, fac_tar, fac_tva, fac_cde, fac_cpta, "
            "fac_rep, fac_ori, fac_uni, fac_dat, fac_cfm, fac_csf, fac_remf, fac_nbre, fac_memo, fac_refstk, fac_colstk) "
            "select ?1, substr('000' || (?2 + 3 * row_number() over (order by fac_lg)), -3), fac_no, fac_art, fac_cok, "
            "fac_fam, fac_sfam, fac_lib, fac_libs, fac_qtel, fac_pa, fac_px, coalesce(fac_remx, 0), coalesce(fac_pv, 0), "
            "fac_ht, coalesce(fac_tar, 0), fac_tva, fac_cde, fac_cpta, fac_rep, fac_ori, fac_uni, '20240131', fac_cfm, "
            "fac_csf, coalesce(fac_remf, 0), fac_nbre, "
            "coalesce(nullif(fac_memo, ''), 'VIDE'), fac_refstk, fac_colstk from bonliv.strfaclig "
            "where fac_no = ?3 and fac_lg <> '000' order by fac_lg");
        sqlite3_stmt* markNote = p.prep("update bonliv.strfacent set fac_cpt = 'T' where fac_no = ?");
        // A note invoiced on its own keeps its line "000" unmarked.
        sqlite3_stmt* markLines = p.prep(notesPerInvoice > 1
                                             ? "update bonliv.strfaclig set fac_uni = 'T' where fac_no = ?"
                                             : "update bonliv.strfaclig set fac_uni = 'T' where fac_no = ? and fac_lg <> '000'");
        sqlite3_stmt* totals = p.prep("update main.strfacent set fac_port = ?, fac_exo = ? where fac_no = ?");
        auto run = [](sqlite3_stmt* st) {
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_reset(st);
        };
        const bool grouped = notesPerInvoice > 1;
        int done = 0;
        for (size_t i = 0; i < size_t(count); i += size_t(notesPerInvoice)) {
            p.exec("BEGIN IMMEDIATE");
            sqlite3_step(maxNo);
            const QString highest = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(maxNo, 0)));
            sqlite3_reset(maxNo);
            const QByteArray no = code6(highest.toInt() + 1).toUtf8();
            bindText(customer, 1, d.notes[i].cde.toUtf8());
            QByteArray rglt = "01";
            if (sqlite3_step(customer) == SQLITE_ROW)
                rglt = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(customer, 0)));
            sqlite3_reset(customer);
            bool first = true;
            int lg = 0;
            double port = 0, exo = 0;   // the carriage of the invoice's notes
            for (int k = 0; k < notesPerInvoice && i + size_t(k) < size_t(count); ++k) {
                const QByteArray note = d.notes[i + size_t(k)].no.toUtf8();
                bindText(still, 1, note);
                const bool waiting = sqlite3_step(still) == SQLITE_ROW &&
                                     qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(still, 0)), "N") == 0;
                if (waiting) {
                    port += sqlite3_column_double(still, 1);
                    exo += sqlite3_column_double(still, 2);
                }
                sqlite3_reset(still);
                if (!waiting) continue;
                if (first) {
                    bindText(header, 1, no);
                    bindText(header, 2, rglt);
                    bindText(header, 3, note);
                    sqlite3_bind_int(header, 4, grouped ? 1 : 0);   // a grouped invoice carries no order of its own
                    run(header);
                    bindText(line000, 1, no);
                    run(line000);
                    first = false;
                }
                bindText(markNote, 1, note);
                run(markNote);
                if (grouped) {
                    lg += 3;
                    bindText(heading, 1, no);
                    bindText(heading, 2, code6(lg).right(3).toUtf8());
                    bindText(heading, 3, note);
                    run(heading);
                }
                bindText(lines, 1, no);
                sqlite3_bind_int(lines, 2, lg);
                bindText(lines, 3, note);
                run(lines);
                lg += 3 * kLinesPerNote;
                bindText(markLines, 1, note);
                run(markLines);
                ++done;
            }
            if (grouped) {
                sqlite3_bind_double(totals, 1, port);
                sqlite3_bind_double(totals, 2, exo);
                bindText(totals, 3, no);
                run(totals);
            }
            p.exec("COMMIT");
        }
        for (sqlite3_stmt* st : {maxNo, customer, still, header, line000, heading, lines, markNote, markLines, totals})
            sqlite3_finalize(st);
        const double ms = benchsupport::msSince(t0);
        benchsupport::tellProcessorMs(benchsupport::processorMs() - cpu0);
        if (done != count) benchsupport::stopBenchmark("the plain run did not invoice every note");
        return ms;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    notes();
    notes(benchsupport::kGrowth);
    // One run of one side alone, for a profiler: grouped ("program",
    // "plain") or one invoice per note ("program1", "plain1"), on the folder
    // of a quarter of the notes with "q" after it ("programq", "plain1q"),
    // with its wall and processor times.
    QString side = qEnvironmentVariable("ZENDARO_BENCH_SIDE");
    if (side.startsWith(QLatin1String("program")) || side.startsWith(QLatin1String("plain"))) {
        const int scale = side.endsWith(QLatin1Char('q')) ? benchsupport::kGrowth : 1;
        if (scale != 1) side.chop(1);
        const bool onePerNote = side.endsWith(QLatin1Char('1'));
        // The processor time beside the wall time: the disk's flushes take
        // most of the wall time and vary from run to run, the work does not.
        const auto cpu = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
            return std::pair{ms(u.ru_utime), ms(u.ru_stime)};
        };
        const auto [user0, system0] = cpu();
        // $ZENDARO_BENCH_NOTES: the first notes of the mode only (all by default).
        const int count = qEnvironmentVariableIntValue("ZENDARO_BENCH_NOTES");
        const double ms = side.startsWith(QLatin1String("program")) ? runThroughTheProgram(onePerNote, scale, count)
                                                                    : runPlain(onePerNote ? 1 : kNotesPerCustomer, scale, count);
        const auto [user1, system1] = cpu();
        std::printf("%s alone: %.0f ms (processor: %.0f ms user, %.0f ms system)\n", side.toUtf8().constData(), ms,
                    user1 - user0, system1 - system0);
        return 0;
    }
    benchsupport::resetPeak();
    // disk-bound: three runs of each side, in turns, wall time to the last commit
    // and, beside it, the processor time of the same part of each side
    const auto rate = [](const char* what, int count, const benchsupport::Turns& t) {
        std::printf("%s: %.0f notes/s (plain SQLite %.0f notes/s)\n", what, count / t.layer() * 1000,
                    count / t.plain() * 1000);
    };
    // Each side's result is kept and compared: the two must leave the same rows.
    // The same runs on the folder of a quarter of the notes and customers,
    // the two sizes in alternation: both sides commit once per invoice into
    // files that grow, so the disk's share grows the same on both sides.
    const auto compared = [&](bool onePerNote) {
        return benchsupport::bothSizesInTurns(3, [&](int scale) {
            return benchsupport::inTurnsCompared(
                1, "invoices and notes left by the two runs", [&] { return runThroughTheProgram(onePerNote, scale); },
                [&] { return runPlain(onePerNote ? 1 : kNotesPerCustomer, scale); }, [&] { return runLeft(scale); });
        });
    };
    const benchsupport::BothSizes grouped = compared(false);
    rate("one invoice per customer", kNotes, grouped.whole);
    benchsupport::printTurns(QString("%1 notes invoiced, one invoice per customer").arg(kNotes), grouped.whole, 2);
    const benchsupport::BothSizes single = compared(true);
    rate("one invoice per note", kNotesOnePerNote, single.whole);
    benchsupport::printTurns(QString("%1 notes invoiced, one invoice per note").arg(kNotesOnePerNote), single.whole, 2);
    benchsupport::printGrowth("the invoice run, one invoice per customer", notesOfMode(false, benchsupport::kGrowth),
                              grouped.quarter, kNotes, grouped.whole);
    benchsupport::printGrowth("the invoice run, one invoice per note", notesOfMode(true, benchsupport::kGrowth),
                              single.quarter, kNotesOnePerNote, single.whole);
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
