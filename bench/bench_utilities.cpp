// Two maintenance utilities beside plain SQLite doing the same work in the
// same run, in turns:
// - the invoice archiving of 100,000 transferred invoices (4 lines each, the
//   line "000" included) from vente.mdb into historic.mdb, in whole-invoice
//   batches, beside the numbers to archive put in a temporary table, one
//   INSERT ... SELECT of the headers, one of the lines and the two DELETEs in
//   one transaction;
// - the compaction of a vente.mdb of about 1 GB ($ZENDARO_BENCH_MB, 1024),
//   beside the sum of the steps it cannot do without: the integrity check,
//   the compacted copy (VACUUM INTO), and the copy put in place with the
//   other workstations kept out (the file's write lock held from before the
//   check to after a rename of the copy written out to the disk, then the
//   folder's entry written out).
// Both run again on a folder a quarter of the size (25,000 invoices; a file
// of a quarter of the megabytes), for their growth. Each archiving turn
// starts from the same two files, copied outside the timed part; each
// compaction turn from the same uncompacted file. Prints the ratios, their
// aims and the peak memory.
#include "bench_support.h"
#include "maintenance/menu_utilities/menu_utilities.h"
#include "maintenance/utilities/utility_jobs.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <fcntl.h>
#include <unistd.h>

using namespace benchsupport;

namespace {

const int kInvoices = positiveEnv("ZENDARO_BENCH_INVOICES", sized(100000, 4));
const int kLinesPerInvoice = 3;
int g_scale = 1;   // the folders in use: whole (1), a quarter of the size (kGrowth)

// The invoices to archive, kept as templates the turns start from (made once
// in the kept folder "archiving_<invoices>").
struct Invoices : DataFolder {
    int count = kInvoices;
    explicit Invoices(int scale)
        : DataFolder(keptFolder(QString("archiving_%1").arg(kInvoices / scale)),
                     [scale](const QString& folder) {
              const int kInvoices = ::kInvoices / scale;
              auto vente = db::Database::open(folder + "vente.mdb");
              db::Transaction t(*vente);
              for (int n = 1; n <= kInvoices; ++n) {
                  const QString no = QString::number(n).rightJustified(6, '0');
                  vente->execute("insert into strfacent (fac_no, fac_lg, fac_datf, fac_fdat, fac_cde, fac_nom, fac_ttc, "
                                 "fac_ht, fac_cpt, fac_ad1, fac_vil) values (?, 'ENT', '20230615', '15/06/2023', ?, "
                                 "'CLIENT DE LA SOCIETE', ?, ?, 'T', '12 RUE DES ARCHIVES', 'PARIS')",
                                 {no, articleRef(n % 5000).left(6), 120.5 + n % 300, 100.0 + n % 300});
                  vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cde) values (?, '000', '', ?)",
                                 {no, articleRef(n % 5000).left(6)});
                  for (int k = 1; k <= kLinesPerInvoice; ++k)
                      vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_lib, fac_qtel, fac_px, "
                                     "fac_ht, fac_dat) values (?, ?, ?, 'LIBELLE DE LA LIGNE DE FACTURE', 2, 10.5, 21, "
                                     "'20230615')",
                                     {no, QString::number(k).rightJustified(3, '0'), articleRef((n + k) % 5000)});
              }
              t.commit();
              vente.reset();
              if (!QFile::copy(folder + "vente.mdb", folder + "vente.tpl") ||
                  !QFile::copy(folder + "historic.mdb", folder + "historic.tpl"))
                  throw std::runtime_error("the templates could not be copied");
          }),
          count(kInvoices / scale) {}
    void reset() {
        for (const char* f : {"vente", "historic"}) {
            QFile::remove(folder + f + ".mdb");
            if (!QFile::copy(folder + f + ".tpl", folder + f + ".mdb"))
                stopBenchmark(QString("%1.tpl could not be copied").arg(f));
        }
    }
};

Invoices& invoices() { return dataAtScale<Invoices>(g_scale); }

// The archiving of every invoice of the folder.
double archiveLayer() {
    Invoices& d = invoices();
    d.reset();
    const auto t0 = Clock::now();
    const QStringList numbers = maintenance::invoicesToArchive(d.folder, "20231231");
    const maintenance::ArchiveRun r = maintenance::archiveInvoices(d.folder, numbers, {}, {});
    const double ms = msSince(t0);
    if (r.archived != d.count) stopBenchmark(QString("archived %1 invoices, not %2").arg(r.archived).arg(d.count));
    return ms;
}

// What an archiving left: the archived invoices and lines, and the invoices
// and lines left in vente.mdb.
QString archivingLeft() {
    Invoices& d = invoices();
    const std::vector<std::pair<QString, QString>> historic{{"historic", d.folder + "historic.mdb"}};
    return digestOf(d.folder + "vente.mdb", historic, "select * from historic.strfacent order by fac_no") + " / " +
           digestOf(d.folder + "vente.mdb", historic, "select * from historic.strfaclig order by fac_no, fac_lg") + " / " +
           digestOf(d.folder + "vente.mdb", {}, "select count(*) from strfacent") + " / " +
           digestOf(d.folder + "vente.mdb", {}, "select count(*) from strfaclig");
}

// The same in one transaction: the invoices to archive, but those whose
// number the archive already holds, in a temporary table as the program
// keeps them, the headers and lines copied, then deleted; the connection
// with the program's page cache for the job.
double archivePlain() {
    Invoices& d = invoices();
    d.reset();
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(d.folder + "vente.mdb");
    exec(h, ("attach '" + (d.folder + "historic.mdb").toStdString() + "' as historic").c_str());
    for (const char* schema : {"main", "historic"})
        exec(h, QString("pragma %1.cache_size = -%2").arg(schema).arg(maintenance::kArchiveCacheKiB));
    const QString headers = maintenance::archiveHeaderFields().join(", ");
    const QString lines = maintenance::archiveLineFields().join(", ");
    const char* selected = "fac_no in (select fac_no from temp.zsel)";
    exec(h, "BEGIN IMMEDIATE");
    exec(h, "create temp table zsel (fac_no text primary key)");
    exec(h, "insert into temp.zsel select fac_no from main.strfacent e where fac_datf <= '20231231' and fac_cpt = 'T' "
            "and fac_no <> '000000' and fac_lg = 'ENT' and not exists (select 1 from historic.strfacent a where "
            "a.fac_no = e.fac_no) and not exists (select 1 from historic.strfaclig l where l.fac_no = e.fac_no)");
    exec(h, QString("insert into historic.strfacent (%1) select %1 from main.strfacent where fac_lg = 'ENT' and %2")
                .arg(headers, selected));
    exec(h, QString("insert into historic.strfaclig (%1) select %1 from main.strfaclig where %2")
                .arg(lines, selected));
    exec(h, QString("delete from main.strfaclig where %1").arg(selected));
    exec(h, QString("delete from main.strfacent where fac_lg = 'ENT' and %1").arg(selected));
    exec(h, "COMMIT");
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

// A vente.mdb of about `mb` megabytes (a quarter of them for the growth), a
// quarter of its lines deleted so that the compaction has room to win back;
// kept as the file each compaction turn starts from.
struct BigFile : DataFolder {
    explicit BigFile(int scale)
        : DataFolder(keptFolder(scale == 1 ? QStringLiteral("compaction") : QStringLiteral("compaction_quarter")),
                     [scale](const QString& folder) {
              const int mb = positiveEnv("ZENDARO_BENCH_MB", sized(1024, 4)) / scale;
              auto vente = db::Database::open(folder + "vente.mdb");
              const QString memo(600, QLatin1Char('m'));
              qint64 n = 0;
              while (QFileInfo(folder + "vente.mdb").size() < qint64(mb) * 1024 * 1024) {
                  db::Transaction t(*vente);
                  for (int i = 0; i < 20000; ++i, ++n)
                      vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_lib, fac_memo) values "
                                     "(?, ?, 'ART', 'LIBELLE', ?)",
                                     {QString::number(n / 999).rightJustified(6, '0'),
                                      QString::number(n % 999).rightJustified(3, '0'), memo});
                  t.commit();
              }
              vente->execute("delete from strfaclig where fac_lg like '%3'");
              vente.reset();
              if (!QFile::copy(folder + "vente.mdb", folder + "uncompacted.tpl"))
                  throw std::runtime_error("the template could not be copied");
          }) {}
    double megabytes() const { return double(QFileInfo(folder + "uncompacted.tpl").size()) / 1048576.0; }
    // The uncompacted file back in place and written out to the disk
    // (outside the timed part: its writing would fall in a side's time).
    void reset() const {
        QFile::remove(folder + "vente.mdb");
        if (!QFile::copy(folder + "uncompacted.tpl", folder + "vente.mdb")) stopBenchmark("uncompacted.tpl could not be copied");
        const int fd = ::open(QFile::encodeName(folder + "vente.mdb").constData(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) stopBenchmark("vente.mdb not written out");
        ::close(fd);
    }
};
BigFile& bigFile() { return dataAtScale<BigFile>(g_scale); }

double compactLayer() {
    BigFile& d = bigFile();
    d.reset();
    const auto t0 = Clock::now();
    maintenance::compactDatabase(d.folder, "vente.mdb");
    return msSince(t0);
}

// The steps a compaction cannot do without, by SQLite alone: the write lock
// taken (BEGIN IMMEDIATE: no other workstation writes, readers go on), the
// whole integrity check, VACUUM INTO the work copy, the copy written out to
// the disk and renamed over the file, the folder's entry written out, the
// lock given back.
double compactPlain() {
    BigFile& d = bigFile();
    d.reset();
    const QString file = d.folder + "vente.mdb", copy = d.folder + "new.mdb";
    QFile::remove(copy);
    const auto t0 = Clock::now();
    sqlite3* lock = plainOpen(file);
    exec(lock, "BEGIN IMMEDIATE");
    sqlite3* h = plainOpen(file);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (sqlite3_step(check) != SQLITE_ROW || qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") != 0)
        stopBenchmark("the file to compact is damaged");
    sqlite3_finalize(check);
    exec(h, "VACUUM INTO '" + copy + "'");
    sqlite3_close(h);
    const auto writeOut = [](const QString& path, int flags) {
        const int fd = ::open(QFile::encodeName(path).constData(), flags);
        if (fd < 0 || ::fsync(fd) != 0) stopBenchmark(QString("%1 not written out").arg(path));
        ::close(fd);
    };
    writeOut(copy, O_RDONLY);
    if (::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0)
        stopBenchmark("the copy could not be put in place");
    writeOut(d.folder, O_RDONLY | O_DIRECTORY);
    exec(lock, "ROLLBACK");
    sqlite3_close(lock);
    return msSince(t0);
}

// What a compaction left: the rows of the file (their count and the length
// of their texts) and its free pages, which a compaction leaves at none.
QString compactedLeft() {
    BigFile& d = bigFile();
    const QString rows = digestOf(d.folder + "vente.mdb", {},
                                  "select count(*), total(length(fac_memo)), total(length(fac_no || fac_lg)) from strfaclig");
    const QString free = digestOf(d.folder + "vente.mdb", {}, "select freelist_count from pragma_freelist_count");
    return rows + ", free pages " + free;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // One archiving by one side alone, for a profiler: $ZENDARO_BENCH_SIDE
    // "program" or "plain" (all the invoices), "program4" for the folder of
    // a quarter of them.
    const QString side = qEnvironmentVariable("ZENDARO_BENCH_SIDE");
    if (!side.isEmpty()) {
        if (side.endsWith(QLatin1Char('4'))) g_scale = kGrowth;
        invoices();
        const double ms = side.startsWith(QLatin1String("plain")) ? archivePlain() : archiveLayer();
        std::printf("%s alone: %.0f ms\n", side.toUtf8().constData(), ms);
        return 0;
    }
    // $ZENDARO_BENCH_SECTIONS: archiving, compaction.
    if (sectionWanted("archiving")) {
        for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
            g_scale = scale;
            invoices();
        }
        resetPeak();
        const BothSizes archiving = bothSizesInTurns(3, [](int scale) {
            g_scale = scale;
            return inTurnsCompared(1, "archived invoices", archiveLayer, archivePlain, archivingLeft);
        });
        printTurns(QString("archiving of %1 invoices (%2 lines)").arg(kInvoices).arg(kInvoices * (kLinesPerInvoice + 1)),
                   archiving.whole, 2);
        printGrowth("the archiving", kInvoices / kGrowth, archiving.quarter, kInvoices, archiving.whole);
        g_scale = 1;
        printMemory("memory after the archiving");
    }
    if (!sectionWanted("compaction")) return 0;
    for (int scale : {kGrowth, 1}) {   // set-up outside the timed part
        g_scale = scale;
        bigFile();
    }
    std::printf("vente.mdb to compact: %.0f MB (and %.0f MB for the growth)\n", bigFile().megabytes(),
                dataAtScale<BigFile>(kGrowth).megabytes());
    resetPeak();
    // Each plain turn's file compared with the program's turn before it.
    const BothSizes compaction = bothSizesInTurns(positiveEnv("ZENDARO_BENCH_TURNS", 3), [](int scale) {
        g_scale = scale;
        return inTurnsCompared(1, "the compacted file", compactLayer, compactPlain, compactedLeft);
    });
    printTurns("compaction of vente.mdb, beside the sum of its necessary steps", compaction.whole, 1.5);
    printGrowth("the compaction", int(dataAtScale<BigFile>(kGrowth).megabytes()), compaction.quarter,
                int(dataAtScale<BigFile>(1).megabytes()), compaction.whole);
    printMemory("memory after the compaction");
    return 0;
}
