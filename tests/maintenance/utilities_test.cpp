// The maintenance utilities: the letter table of zoutmaj, the invoice
// archiving (a failure half-way, a rerun, numbers already archived), the
// purges by date, the lettered corrections, and the exchange file.
#include "maintenance_testdata.h"

#include "maintenance/forms.h"
#include "maintenance/search/XA_recttc.h"
#include "maintenance/utilities/utility_jobs.h"
#include "maintenance/utilities/zoutmaj.h"
#include "platform/ui/forms.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "support/rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <atomic>
#include <thread>
#include <QFile>

namespace {

using namespace maintenance;

// Shared base for the screen and job tests of this file. It adds the delivery-note database to the
// handles the maintenance fixture already provides (vente, historic, stocks and zendaro are used
// below without being declared here). It inserts no rows, so a test builds the data it needs and
// its counts can be exact.
class Utilities : public maintenance_test::MaintenanceFixture {
protected:
    // The base set-up runs first and its tear-down last, so bonliv is opened and released while
    // the base fixture is up.
    void SetUp() override {
        MaintenanceFixture::SetUp();
        maintenance::registerForms();
        bonliv = open("bonliv.mdb");
    }
    // The reverse of the set-up: screens are unloaded and their pending events run while the
    // databases are still open, then bonliv is released, and the base fixture goes last.
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        bonliv.reset();
        MaintenanceFixture::TearDown();
    }
    // The edition and gl_mode have to be set before show, because the screen chooses its frame
    // from the letter when it opens; changing gl_mode afterwards does nothing to a loaded screen.
    // The reference returned is good only while the screen is loaded, so tests that make it close
    // ask ui::forms::isLoaded or open a new one.
    zoutmaj& openScreen(const QString& letter, const QString& edition = "XA") {
        setEdition(edition);
        gl_mode = letter;
        return ui::forms::show<zoutmaj>();
    }
    // Walks the frames in number order, so the result can be compared with a list directly. An
    // empty list means that no frame shows.
    static QStringList visibleFrames(const zoutmaj& f) {
        QStringList out;
        for (int i = 1; i <= 26; ++i)
            if (f.frame(i)->isVisible()) out << f.frame(i)->objectName();
        return out;
    }
    // The prompts shown so far, oldest first, for messages that are followed by another one and so
    // cannot be read with lastMessage().
    QStringList prompts() const {
        QStringList out;
        for (const ui::ShownMessage& m : messages()) out << m.prompt;
        return out;
    }
    // Despite its name this returns the first value of the query as an integer, so the SQL has to
    // be a count. A null or non-numeric value would come back as 0 and could pass for "no rows".
    qint64 rows(const db::DatabasePtr& d, const QString& sql, const QVariantList& params = {}) {
        return value(d, sql, params).toLongLong();
    }
    // Delivery notes use the same table names as the invoices (strfacent for headers, strfaclig
    // for lines), so the handle given to a query decides which of the two is read.
    db::DatabasePtr bonliv;
};

TEST_F(Utilities, EachLetterShowsItsFrameAlone) {
    // A null frame means that none may show. "p" and "PX" are there to prove that the letter is
    // compared whole and with its case: neither may open Frame1, the frame of "P". "I" and "X"
    // share Frame3.
    const struct {
        const char* letter;
        const char* frame;
    } cases[] = {{"P", "Frame1"},  {"D", "Frame2"},  {"I", "Frame3"},  {"X", "Frame3"},  {"R", "Frame4"},
                 {"A", "Frame5"},  {"L", "Frame6"},  {"F", "Frame7"},  {"G", "Frame8"},  {"B", "Frame9"},
                 {"C", "Frame10"}, {"H", "Frame11"}, {"E", "Frame12"}, {"J", "Frame13"}, {"K", "Frame14"},
                 {"Z", "Frame15"}, {"M", "Frame16"}, {"N", "Frame17"}, {"O", "Frame18"}, {"Q", "Frame19"},
                 {"S", "Frame20"}, {"T", "Frame21"}, {"U", "Frame22"}, {"V", "Frame23"}, {"W", "Frame24"},
                 {"1", "Frame25"}, {"Y", "Frame26"}, {"p", nullptr},   {"", nullptr},     {"PX", nullptr}};
    for (const auto& c : cases) {
        zoutmaj& f = openScreen(c.letter);
        EXPECT_EQ(f.caption(), "Outils de Maintenance");
        EXPECT_EQ(visibleFrames(f), c.frame ? QStringList{c.frame} : QStringList{}) << c.letter;
        EXPECT_EQ(f.txtan->Text(), "2002");
        EXPECT_FALSE(f.DBGrid1->isVisible());
        EXPECT_FALSE(f.cmdarch->isVisible());
        // Without this unload the next round would get the screen still loaded, with the frame of
        // the previous letter.
        ui::forms::unload(&f);
    }
    // Every frame has its run button and an abandon button "&Abandon" that
    // closes the screen without a question.
    for (const zoutmaj::Letter& l : zoutmaj::letters()) {
        // An entry may hold several letters for one frame; the first is enough to open it.
        zoutmaj& f = openScreen(QString::fromLatin1(l.letters).left(1));
        ASSERT_TRUE(f.button(l.run)) << l.run;
        EXPECT_EQ(f.button(l.run)->text(), QString::fromUtf8(l.runCaption));
        EXPECT_EQ(f.button(l.abandon)->text(), "&Abandon");
        // Messages are cleared just before the click so that the check below hears only what the
        // abandon button says. The click unloads the screen, so f is not used after it.
        clearMessages();
        f.button(l.abandon)->click();
        EXPECT_FALSE(ui::forms::isLoaded("zoutmaj"));
        EXPECT_TRUE(messages().empty());
    }
}

// show returns the screen already loaded, so the new letter "Y" (Frame26) has no effect and the
// frame of "A" stays.
TEST_F(Utilities, ASecondOpeningKeepsTheFirstLettersFrame) {
    openScreen("A");
    gl_mode = "Y";
    zoutmaj& f = ui::forms::show<zoutmaj>();
    EXPECT_EQ(visibleFrames(f), QStringList{"Frame5"});
}

// ---------------------------------------------------------------- archiving

class Archiving : public Utilities {
protected:
    // Six headers. With 20240131 as the last day, 000001, 000002 and 000005 qualify; 000003 is too
    // late, 000004 is marked "N" and 000000 is left out by its number. The invoice helper also
    // writes a line "000", so 000001 has 3 lines and 000002 has 2, while 000005 is a header
    // without lines.
    void invoices() {
        invoice(vente, "000001", "20240110", "000010", {"A1", "A2"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
        invoice(vente, "000002", "20240131", "000011", {"A3"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
        invoice(vente, "000003", "20240201", "000012", {"A4"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
        invoice(vente, "000004", "20240105", "000013", {"A5"}, {{"fac_cpt", "N"}, {"fac_lg", "ENT"}});
        add(vente, "strfacent", {{"fac_no", "000005"}, {"fac_lg", "ENT"}, {"fac_datf", "20240120"}, {"fac_cpt", "T"}});
        add(vente, "strfacent", {{"fac_no", "000000"}, {"fac_lg", "ENT"}, {"fac_datf", "20240101"}, {"fac_cpt", "T"}});
    }
};

TEST_F(Archiving, ListsTheTransferredInvoicesUpToTheDayAndMovesThem) {
    invoices();
    zoutmaj& f = openScreen("A", "OJ");
    ui::MaskedDate* box = f.dateBox("Mskdat");
    box->setText("31/02/2024");
    f.button("cmdoka")->click();
    EXPECT_TRUE(f.frame(5)->isVisible());   // not a date: nothing opened, nothing said
    EXPECT_TRUE(messages().empty());
    box->setText("31/01/2024");
    f.button("cmdoka")->click();
    // The day typed is included; "N", later and "000000" are not.
    EXPECT_EQ(lastMessage(), "Nous allons archiver 3 factures");
    EXPECT_TRUE(f.DBGrid1->isVisible());
    EXPECT_TRUE(f.cmdarch->isVisible());
    EXPECT_FALSE(f.frame(5)->isVisible());
    // The list is in number order, so the lowest number comes first.
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "000001");
    f.cmdarch->click();
    EXPECT_TRUE(prompts().contains("Debut de l'archivage"));
    EXPECT_EQ(lastMessage(), "Fin de l'archivage");
    EXPECT_FALSE(ui::forms::isLoaded("zoutmaj"));
    EXPECT_EQ(rows(historic, "select count(*) from strfacent"), 3);
    EXPECT_EQ(rows(historic, "select count(*) from strfaclig"), 5);   // lines "000" included
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_no in ('000001','000002','000005')"), 0);
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_no in ('000001','000002')"), 0);
    // The three left are 000003 (later), 000004 ("N") and 000000.
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 3);
}

// Most invoices are transferred: the selection reads the key in its order,
// never the index of the marks (with a sort of nearly every invoice).
TEST_F(Archiving, TheSelectionReadsTheInvoicesInNumberOrder) {
    // The query plan is checked instead of a duration, which would vary with the machine. "TEMP
    // B-TREE FOR ORDER BY" is SQLite's wording for a separate sort step; its absence means the
    // rows already come out in the order asked.
    const QString plan = testing_support::queryPlan(*vente, archiveSelection(), archiveSelectionParams("20240131"));
    EXPECT_FALSE(plan.contains("strfacent_Transfert")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("TEMP B-TREE FOR ORDER BY")) << plan.toStdString();
}

TEST_F(Archiving, NothingToArchiveKeepsTheFrameAndQuitArchivesNothing) {
    invoices();
    zoutmaj& f = openScreen("A", "GV");
    f.dateBox("Mskdat")->setText("01/01/2020");
    f.button("cmdoka")->click();
    EXPECT_EQ(lastMessage(), "Aucune facture à archiver");
    EXPECT_TRUE(f.frame(5)->isVisible());
    // The first answer left the frame open, so another date can be tried on the same screen.
    // Listing only reads: until cmdarch is clicked nothing moves, and quitting here must leave the
    // six headers where they are.
    f.dateBox("Mskdat")->setText("31/12/2024");
    f.button("cmdoka")->click();
    f.cmdquitte->click();
    EXPECT_EQ(rows(historic, "select count(*) from strfacent"), 0);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 6);
}

TEST_F(Archiving, AFailureHalfWayLeavesWholeInvoicesAndARerunFinishes) {
    invoices();
    // The archive refuses the lines of invoice 000002 (a locked or full file).
    historic->execute("create trigger refuse before insert on strfaclig when new.fac_no = '000002' "
                      "begin select raise(abort, 'refus'); end");
    // The trigger fires on lines, and 000005 has none, so 000002 is the one invoice of this list
    // that the archive refuses.
    const QStringList listed = invoicesToArchive(dataDir(), "20240131");
    ASSERT_EQ(listed, (QStringList{"000001", "000002", "000005"}));
    // A first batch of one invoice commits 000001 before 000002 is tried. The second batch may
    // already be larger and hold 000005 too; the checks below hold in both cases, because a failed
    // batch leaves its invoices in the invoice file.
    EXPECT_THROW(archiveInvoices(dataDir(), listed, {}, {}, 1), std::exception);
    // 000001 moved whole; 000002 whole in the invoice file; 000005 untouched.
    EXPECT_EQ(rows(historic, "select count(*) from strfaclig where fac_no = '000001'"), 3);
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_no = '000001'"), 0);
    // The header must not stay in the archive without its lines: a rerun would take the number for
    // one already archived and keep the invoice back.
    EXPECT_EQ(rows(historic, "select count(*) from strfacent where fac_no = '000002'"), 0);
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_no = '000002'"), 2);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_no in ('000002', '000005')"), 2);

    historic->execute("drop trigger refuse");
    // The list is read again instead of reusing the first one. 000001 has left the invoice file,
    // so two invoices remain and none is reported as already archived.
    const ArchiveRun rerun = archiveInvoices(dataDir(), invoicesToArchive(dataDir(), "20240131"), {}, {});
    EXPECT_EQ(rerun.archived, 2);
    EXPECT_TRUE(rerun.kept.isEmpty());
    EXPECT_EQ(rows(historic, "select count(*) from strfacent"), 3);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_cpt = 'T' and fac_no <> '000000' "
                          "and fac_datf <= '20240131'"),
              0);
}

TEST_F(Archiving, SeveralBatchesOnOneConnectionMoveEachInvoiceWholeAndReportTheRowsDone) {
    invoices();
    // A different invoice under the same number in the archive, recognisable by its name: 000005
    // must be kept in the invoice file and the archived one must not be overwritten.
    add(historic, "strfacent", {{"fac_no", "000005"}, {"fac_lg", "ENT"}, {"fac_nom", "AUTRE"}});
    std::vector<std::pair<qint64, qint64>> done;
    const ArchiveRun r = archiveInvoices(dataDir(), invoicesToArchive(dataDir(), "20240131"), {}, {}, 1,
                                         [&](qint64 n, qint64 total) { done.emplace_back(n, total); });
    EXPECT_EQ(r.archived, 2);
    EXPECT_EQ(r.kept, QStringList{"000005"});
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front().first, 1);   // the first batch is the size asked
    // An invoice that is kept counts as done, so the progress reaches 3 of 3 although only two
    // were moved.
    EXPECT_EQ(done.back(), std::make_pair(qint64(3), qint64(3)));
    for (size_t i = 1; i < done.size(); ++i) EXPECT_GT(done[i].first, done[i - 1].first);
    EXPECT_EQ(rows(historic, "select count(*) from strfaclig where fac_no in ('000001', '000002')"), 5);
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_no in ('000001', '000002')"), 0);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_no = '000005'"), 1);
    EXPECT_EQ(value(historic, "select fac_nom from strfacent where fac_no = '000005'").toString(), "AUTRE");
}

TEST(ArchiveBatches, EachBatchIsSizedFromThePaceOfTheLast) {
    // One rule gives all these sizes. Take the larger of what one second holds at the last pace
    // and an eighth of the total, the eighth itself cut to what 2.5 seconds hold; then allow at
    // most eight times the last batch and at least the first batch. For 8,000 in 800 ms of
    // 400,000: a second holds 10,000, the eighth is 50,000 and 2.5 seconds hold 25,000, so 25,000.
    struct Case {
        qsizetype done;
        double ms;
        qsizetype total, least, next;
    } cases[] = {
        {1000, 100, 25000, 1000, 8000},      // a second at this pace is 10,000: at most eight times the last
        {8000, 800, 25000, 1000, 10000},     // a second at 0.1 ms an invoice
        {8000, 800, 400000, 1000, 25000},    // an eighth (50,000) would take 5 s: as many as 2.5 s allow
        {20000, 1000, 400000, 1000, 50000},  // an eighth, within 2.5 s
        {20000, 1000, 100000, 1000, 20000},  // a second already holds more than an eighth
        {1000, 5000, 25000, 1000, 1000},     // never under the first batch
        {10, 1, 25000, 1000, 1000},          // the last, short batch of a run: not under the first either
        {500, 0, 400000, 0, 4000},           // no time measured counts as a millisecond; least at least one
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextArchiveBatch(c.done, c.ms, c.total, c.least), c.next)
            << c.done << " invoices in " << c.ms << " ms of " << c.total;
}

TEST(ArchiveBatches, ARunGrowsLikeItsFilesWhenEachBatchRewritesPagesOfTheWholeFile) {
    // Each batch costs 0.08 ms an invoice plus a part that grows with the
    // files (the scattered index pages it rewrites): 1 us for each invoice of
    // the run. With batches of a fixed time, four times the invoices took
    // six times as long.
    const auto run = [](qsizetype total, double* longest) {
        // Time is simulated here, so the result is exact and does not depend on the machine. For
        // 100,000 invoices the first batch of 1,000 costs 80 + 100 = 180 ms, the second is 8,000
        // (740 ms), then come batches of 12,500 (1,100 ms) and a last one of 3,500: ten batches,
        // 9,000 ms in all.
        double ms = 0;
        *longest = 0;
        for (qsizetype start = 0, size = 1000; start < total;) {
            // The last batch is cut to what remains; without this the run would count invoices
            // that do not exist.
            const qsizetype n = qMin(size, total - start);
            const double batch = 0.08 * double(n) + 0.001 * double(total);
            ms += batch;
            *longest = qMax(*longest, batch);
            start += n;
            size = nextArchiveBatch(n, batch, total, 1000);
        }
        return ms;
    };
    double longest100k = 0, longest400k = 0, longest16m = 0;
    const double at100k = run(100000, &longest100k), at400k = run(400000, &longest400k);
    // Four times the invoices would ideally take 4 times as long; the margin up to 4.4 covers the
    // small batches at the start and the limit of 2.5 seconds, which makes the larger run use more
    // batches.
    EXPECT_LT(at400k / at100k, 4.4);
    EXPECT_LT(longest100k, 1500);
    EXPECT_LT(longest400k, 3000);   // the other workstations' writes wait several seconds for a lock
    // Only the longest batch matters here. At this size the fixed part alone costs 1,600 ms a
    // batch, so 2.5 seconds leave 900 ms, about 11,250 invoices at 0.08 ms each.
    run(1600000, &longest16m);
    EXPECT_LT(longest16m, 3000);
}

TEST_F(Archiving, AWorkstationWaitingToWriteGetsInBetweenTwoBatches) {
    {
        // One transaction for the 12,000 inserts, since SQLite would otherwise commit them one by
        // one. It is committed and its block closed before the archiving starts, so the test's own
        // lock cannot be mistaken for the one the other workstation waits for.
        db::Transaction t(*vente);
        for (int n = 1; n <= 6000; ++n) {
            // Padding to six digits gives the numbers the form used elsewhere (000001 to 006000),
            // so their order as text is also their order as numbers.
            const QString no = QString::number(n).rightJustified(6, '0');
            vente->execute("insert into strfacent (fac_no, fac_lg, fac_datf, fac_cpt) values (?, 'ENT', '20240110', 'T')",
                           {no});
            vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art) values (?, '001', 'A1')", {no});
        }
        t.commit();
    }
    // Another workstation, on its own connection: once the archiving holds
    // the file, it waits for the lock as the engine does (tries again every
    // 100 ms at most), writes, and notes the invoices still to archive.
    const QByteArray file = QFile::encodeName(dataDir() + "vente.mdb");
    // Set by the main thread once the archiving has returned, so that the other thread stops
    // probing and can be joined even if it never found the file locked.
    std::atomic<bool> archived{false};
    // Stays at -1 if the other workstation never got in. The final check asks for more than 0, so
    // it fails both in that case and when the write came after the last invoice had gone.
    std::atomic<int> leftWhenIn{-1};
    std::thread other([&] {
        sqlite3* h = nullptr;
        if (sqlite3_open(file.constData(), &h) != SQLITE_OK) return;
        bool waiting = false;
        while (!archived && !waiting) {
            // BEGIN IMMEDIATE asks for the write lock at once. No busy timeout is set yet, so
            // SQLITE_BUSY comes back immediately and shows that the archiving holds the file.
            if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY) waiting = true;
            else {
                // The lock was free, so the archiving is not writing at this moment. It is given
                // back and the thread sleeps a little, otherwise this probe would itself keep the
                // archiving out.
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // Only now is the wait allowed: from here the connection behaves like a workstation that
        // retries for up to 8 seconds. Set earlier, it would have hidden the busy answer the loop
        // above looks for.
        sqlite3_busy_timeout(h, 8000);
        if (waiting && sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            // Read inside the write transaction, so no batch can be committed between this count
            // and the insert below.
            sqlite3_prepare_v2(h, "select count(*) from strfacent", -1, &q, nullptr);
            if (sqlite3_step(q) == SQLITE_ROW) leftWhenIn = sqlite3_column_int(q, 0);
            sqlite3_finalize(q);
            sqlite3_exec(h, "insert into strtraite (trt_fact) values ('W00001')", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_close(h);
    });
    // Starting from a batch of one gives the run several batches, and so gaps between them in
    // which the other connection can take the lock.
    const ArchiveRun r = archiveInvoices(dataDir(), invoicesToArchive(dataDir(), "20240131"), {}, {}, 1);
    archived = true;
    other.join();
    EXPECT_EQ(r.archived, 6000);
    EXPECT_GT(leftWhenIn, 0);   // in before the archiving's end, not after it
    // The write made in between must survive the batches that follow it.
    EXPECT_EQ(rows(vente, "select count(*) from strtraite where trt_fact = 'W00001'"), 1);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 0);
    EXPECT_EQ(rows(historic, "select count(*) from strfaclig"), 6000);
}

TEST_F(Archiving, AnInvoiceWhoseNumberIsArchivedIsReportedAndKept) {
    invoices();
    // Two ways for a number to be taken: 000002 has a header in the archive, 000005 only a line
    // without a header. Both have to keep the invoice back, while 000001 of the same run still
    // moves.
    add(historic, "strfacent", {{"fac_no", "000002"}, {"fac_lg", "ENT"}, {"fac_nom", "AUTRE"}});
    add(historic, "strfaclig", {{"fac_no", "000005"}, {"fac_lg", "001"}, {"fac_art", "X"}});
    zoutmaj& f = openScreen("A", "GV");
    f.dateBox("Mskdat")->setText("31/01/2024");
    f.button("cmdoka")->click();
    f.cmdarch->click();
    EXPECT_TRUE(prompts().join("|").contains("2 facture(s) déjà présente(s)")) << prompts().join("|").toStdString();
    EXPECT_EQ(value(historic, "select fac_nom from strfacent where fac_no = '000002'").toString(), "AUTRE");
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_no = '000002'"), 2);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_no in ('000002', '000005')"), 2);
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_no = '000001'"), 0);
}

TEST_F(Archiving, EachEditionCarriesItsOwnFields) {
    struct Case {
        const char* edition;
        bool blint, imm;
    } cases[] = {{"VK", true, false}, {"OJ", false, true}, {"XA", false, false}};
    for (const Case& c : cases) {
        // The rounds reuse number 000001, so both files are emptied first; a copy left in the
        // archive would make the next round keep the invoice instead of moving it.
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        historic->execute("delete from strfacent");
        historic->execute("delete from strfaclig");
        invoice(vente, "000001", "20240110", "000010", {"A1"},
                {{"fac_cpt", "T"}, {"fac_lg", "ENT"}, {"fac_blint", "BL9"}, {"fac_liv5", "L5"}, {"fac_comm", "C"},
                 {"fac_imm", "AB-123"}, {"fac_km", 1200}, {"fac_radio", "R"}});
        // The registration is also put on the line, because the fields of headers and of lines are
        // two separate lists and OJ has to carry it in both.
        vente->execute("update strfaclig set fac_imm = 'AB-123' where fac_lg = '001'");
        setEdition(c.edition);
        const shell::MaintenanceEdition& m = shell::edition().maintenance;
        // The extra fields are passed in from the edition. The other direct calls in this file
        // pass empty lists.
        archiveInvoices(dataDir(), {"000001"}, m.archiveHeaderFields, m.archiveLineFields);
        EXPECT_EQ(value(historic, "select fac_blint from strfacent").toString(), c.blint ? "BL9" : "") << c.edition;
        // None of the three editions carries this field, nor fac_comm and fac_radio below. Null
        // and empty text both read as empty here, so the test does not say which of them the
        // archive holds.
        EXPECT_TRUE(value(historic, "select fac_liv5 from strfacent").toString().isEmpty());
        EXPECT_TRUE(value(historic, "select fac_comm from strfacent").toString().isEmpty());
        EXPECT_EQ(value(historic, "select fac_imm from strfacent").toString(), c.imm ? "AB-123" : "") << c.edition;
        EXPECT_TRUE(value(historic, "select fac_radio from strfacent").toString().isEmpty());
        EXPECT_EQ(value(historic, "select fac_imm from strfaclig where fac_lg = '001'").toString(),
                  c.imm ? "AB-123" : "");
    }
}

// ---------------------------------------------------------------- purges by date

// A purge of thousands of notes reports its progress between batches, ends
// at its total, and deletes what the single statement deleted; a failure
// during the progress undoes the whole purge.
TEST_F(Utilities, ALongDeliveryNotePurgeShowsItsProgressAndDeletesTheSame) {
    // 2,600 notes: even numbers fall on the last day, odd ones a day too late, and multiples of 5
    // are waiting ("N"). That leaves 1,300 even numbers less the 260 multiples of 10, so 1,040 to
    // purge. With two lines a note there are 5,200 lines.
    bonliv->execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2600) "
                    "insert into strfacent (fac_no, fac_lg, fac_datf, fac_cpt) "
                    "select printf('%06d', i), 'ENT', case when i % 2 = 0 then '20240131' else '20240201' end, "
                    "case when i % 5 = 0 then 'N' else 'T' end from n");
    bonliv->execute("insert into strfaclig (fac_no, fac_lg) select fac_no, '001' from strfacent");
    bonliv->execute("insert into strfaclig (fac_no, fac_lg) select fac_no, '002' from strfacent");
    const qint64 purged = rows(bonliv, "select count(*) from strfacent where fac_datf <= '20240131' and fac_cpt <> 'N'");
    ASSERT_EQ(purged, 1040);   // even numbers not a multiple of 10
    std::vector<std::pair<qint64, qint64>> heard;
    const auto failing = [&](qint64 done, qint64 total) {
        heard.emplace_back(done, total);
        // Throwing at the second report, not the first, puts the failure in the middle of the
        // work, when part of the deletion has been done and must be undone.
        if (heard.size() == 2) throw std::runtime_error("interrompu");
    };
    // The list is read once and serves both calls; that is possible because the failed purge put
    // everything back.
    const QStringList notes = deliveryNotesUpTo(dataDir(), "20240131");
    ASSERT_EQ(notes.size(), 1040);
    EXPECT_THROW(purgeDeliveryNotesUpTo(dataDir(), "20240131", notes, failing), std::runtime_error);
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent"), 2600);
    EXPECT_EQ(rows(bonliv, "select count(*) from strfaclig"), 5200);
    heard.clear();
    EXPECT_EQ(purgeDeliveryNotesUpTo(dataDir(), "20240131", notes, [&](qint64 d, qint64 t) { heard.emplace_back(d, t); }),
              1040);
    ASSERT_GE(heard.size(), 2u);
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_GT(heard[i].first, heard[i - 1].first);
    // Progress counts rows, not notes: a header and two lines each make 3,120. The value returned
    // counts the notes, 1,040.
    EXPECT_EQ(heard.back(), std::make_pair(qint64(3 * 1040), qint64(3 * 1040)));
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent"), 2600 - 1040);
    EXPECT_EQ(rows(bonliv, "select count(*) from strfaclig"), 2 * (2600 - 1040));
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent where fac_datf <= '20240131' and fac_cpt <> 'N'"), 0);
    // No line may be left without its header.
    EXPECT_EQ(rows(bonliv, "select count(*) from strfaclig l where not exists (select 1 from strfacent e where e.fac_no = l.fac_no)"), 0);
}

TEST_F(Utilities, DeliveryNotePurgeAsksWithTheCountAndKeepsWaitingNotes) {
    invoice(bonliv, "000001", "20240131", "000010", {"A"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
    invoice(bonliv, "000002", "20240131", "000010", {"A"}, {{"fac_cpt", "F"}, {"fac_lg", "ENT"}});
    invoice(bonliv, "000003", "20240131", "000010", {"A"}, {{"fac_cpt", "N"}, {"fac_lg", "ENT"}});
    invoice(bonliv, "000004", "20240201", "000010", {"A"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
    add(bonliv, "strfacent", {{"fac_no", "000005"}, {"fac_lg", "ENT"}, {"fac_datf", "20240110"}});   // Null state
    add(bonliv, "strfacent", {{"fac_no", "000006"}, {"fac_lg", "ENT"}, {"fac_datf", "20240110"}, {"fac_cpt", ""}});
    // Its empty text date sorts before any real date and its state is "T", so the date limit and
    // the state alone would select it; it still has to stay.
    add(bonliv, "strfacent", {{"fac_no", "000900"}, {"fac_lg", "000"}, {"fac_datf", ""}, {"fac_cpt", "T"}});   // seed
    zoutmaj& f = openScreen("Y");
    f.dateBox("Mskdat26")->setText("31/01/2024");
    answer({ui::vbNo});
    f.button("Cmdval26")->click();
    // The three are 000001, 000002 and 000006, whose state is empty text. 000005 has a Null state,
    // and in SQL a comparison of Null with 'N' is not true, so it is neither counted nor deleted.
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer 3 BLivraison ? ");
    // Here "no" closes the screen, which is why the next step opens a new one.
    EXPECT_FALSE(ui::forms::isLoaded("zoutmaj"));
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent"), 7);

    zoutmaj& g = openScreen("Y");
    g.dateBox("Mskdat26")->setText("31/01/2024");
    answer({ui::vbYes});
    g.button("Cmdval26")->click();
    EXPECT_EQ(lastMessage(), "traitement terminé");
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent where fac_no in ('000001','000002','000006')"), 0);
    EXPECT_EQ(rows(bonliv, "select count(*) from strfaclig where fac_no in ('000001','000002')"), 0);
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent where fac_no in ('000003','000004','000005','000900')"), 4);

    zoutmaj& h = openScreen("Y");
    h.dateBox("Mskdat26")->setText("31/01/2024");
    h.button("Cmdval26")->click();
    EXPECT_EQ(lastMessage(), "Aucun BLivraison à effacer");
    // With nothing to purge the frame stays, so another date can be typed.
    EXPECT_TRUE(h.frame(26)->isVisible());
}

// While the question is open another workstation invoices a note of the
// period and takes a waiting one back: the purge deletes the notes counted in
// the question and still to purge, nothing more.
TEST_F(Utilities, DeliveryNotePurgeDeletesOnlyTheNotesItAskedAbout) {
    invoice(bonliv, "000001", "20240131", "000010", {"A"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
    invoice(bonliv, "000002", "20240115", "000010", {"A"}, {{"fac_cpt", "F"}, {"fac_lg", "ENT"}});
    invoice(bonliv, "000003", "20240120", "000010", {"A"}, {{"fac_cpt", "N"}, {"fac_lg", "ENT"}});
    // Runs while the question is on screen and changes the file through a second connection.
    // 000003 becomes purgeable without having been counted, and 000002, which was counted, goes
    // back to waiting. Only 000001 is both, so it alone may go.
    ui::setResponder([&](const ui::ShownMessage& m) {
        if (!m.prompt.startsWith(QLatin1String("Etes-vous"))) return int(ui::vbOK);
        db::DatabasePtr other = open("bonliv.mdb");
        other->execute("update strfacent set fac_cpt = 'F' where fac_no = '000003'");
        other->execute("update strfacent set fac_cpt = 'N' where fac_no = '000002'");
        return int(ui::vbYes);
    });
    zoutmaj& f = openScreen("Y");
    f.dateBox("Mskdat26")->setText("31/01/2024");
    f.button("Cmdval26")->click();
    EXPECT_TRUE(prompts().contains("Etes-vous sûr de vouloir supprimer 2 BLivraison ? "));
    EXPECT_EQ(lastMessage(), "traitement terminé");
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent where fac_no = '000001'"), 0);
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent where fac_no in ('000002', '000003')"), 2);
    // All the lines that remain belong to the two notes kept. The check below rules out the case
    // where both counts are equal because no line is left.
    EXPECT_EQ(rows(bonliv, "select count(*) from strfaclig where fac_no in ('000002', '000003')"),
              rows(bonliv, "select count(*) from strfaclig"));
    EXPECT_GT(rows(bonliv, "select count(*) from strfaclig"), 0);
}

TEST_F(Utilities, ALongJobsMessagesAreNeverShownUnderItsProgressWindow) {
    invoice(bonliv, "000001", "20240131", "000010", {"A"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
    invoice(vente, "000001", "20240110", "000010", {"A1"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
    // The same number already in the archive: the archiving says it kept it.
    invoice(vente, "000002", "20240110", "000010", {"A1"}, {{"fac_cpt", "T"}, {"fac_lg", "ENT"}});
    add(historic, "strfacent", {{"fac_no", "000002"}, {"fac_lg", "ENT"}});
    // Collects in seen.under the messages that appear under a progress window. It has to exist
    // before the first job, as it covers the refused purge, the successful one and the archiving.
    maintenance_test::ProgressAtMessages seen;

    // Refused: another workstation writes to the delivery notes meanwhile.
    db::Engine::setBusyTimeoutMs(200);
    db::DatabasePtr other = open("bonliv.mdb");
    // Holds the write lock of the delivery notes so that the purge is refused. The timeout of 200
    // ms set above makes the refusal come quickly; it belongs to the engine and not to one
    // connection, so it is raised again before the test ends.
    other->execute("begin immediate");
    zoutmaj& f = openScreen("Y");
    f.dateBox("Mskdat26")->setText("31/01/2024");
    f.button("Cmdval26")->click();
    other->execute("rollback");
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent"), 1);
    ui::forms::unloadAll();

    zoutmaj& g = openScreen("Y");
    g.dateBox("Mskdat26")->setText("31/01/2024");
    g.button("Cmdval26")->click();
    EXPECT_EQ(rows(bonliv, "select count(*) from strfacent"), 0);

    zoutmaj& h = openScreen("A", "OJ");
    h.dateBox("Mskdat")->setText("31/01/2024");
    h.button("cmdoka")->click();
    h.cmdarch->click();
    EXPECT_EQ(rows(historic, "select count(*) from strfacent where fac_no = '000001'"), 1);
    db::Engine::setBusyTimeoutMs(10000);
    EXPECT_TRUE(seen.under.isEmpty()) << seen.under.join(" | ").toStdString();
    EXPECT_TRUE(prompts().contains("traitement terminé"));
    EXPECT_TRUE(prompts().contains("Fin de l'archivage"));
}

TEST_F(Utilities, MovementPurgeAsksFirstAndKeepsTheNextDay) {
    movement("A", "I", "20240131", 5, 1);
    movement("A", "E", "20240131", 5, 1);
    movement("A", "S", "20240201", 5, 1);
    add(stocks, "strmvtstk", {{"ref_stk", "B"}, {"eta_stk", "E"}});   // no date: never selected
    zoutmaj& f = openScreen("N");
    f.dateBox("Mskdat17")->setText("31/01/2024");
    answer({ui::vbNo});
    f.button("Cmdval17")->click();
    // The two of 31 January count; the one of 1 February and the undated one do not. Unlike the
    // delivery-note purge, "no" leaves this screen open, and the same button is clicked again
    // below.
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir supprimer 2 mouvements de stocks ? ");
    EXPECT_EQ(rows(stocks, "select count(*) from strmvtstk"), 4);
    // A back-dated movement written while the question is open is not counted: it stays.
    ui::setResponder([&](const ui::ShownMessage&) {
        movement("C", "E", "20240115", 3, 1);
        return int(ui::vbYes);
    });
    f.button("Cmdval17")->click();
    // Four movements, one added during the question, two deleted: the one of February, the undated
    // one and "C" remain.
    EXPECT_EQ(rows(stocks, "select count(*) from strmvtstk"), 3);
    EXPECT_EQ(rows(stocks, "select count(*) from strmvtstk where ref_stk = 'C'"), 1);
    EXPECT_FALSE(f.frame(17)->isVisible());
    EXPECT_TRUE(f.cmdquitte->isVisible());
}

// ---------------------------------------------------------------- corrections

TEST_F(Utilities, LineCorrectionsFromArticlesHeadersAndCustomers) {
    article("A1", {{"pri_art", 100}, {"dpr_art", 12.5}, {"fam_art", "F1"}, {"sfam_art", "S1"}, {"ref_stk", "STK"},
                   {"col_stk", "009"}});
    article("A2", {{"pri_art", 0.01}, {"fam_art", "F2"}});
    add(zendaro, "strclient", {{"clt_cod", "000010"}, {"clt_cdf", "C1"}, {"clt_cdsf", "D1"}});
    invoice(vente, "000001", "20240110", "000010", {"A1", "A2", "TX", "ZZ"}, {{"fac_lg", "ENT"}, {"fac_cp", "75000"}});
    // Known values in all the lines, so that a line a job must not touch can be told from one it
    // rewrote.
    vente->execute("update strfaclig set fac_pa = 7, fac_fam = 'OLD'");
    // A customer that does not exist, on the line of an article that does not exist either, for
    // the cases without a match below.
    vente->execute("update strfaclig set fac_cde = '999999' where fac_art = 'ZZ'");

    ASSERT_TRUE(purchasePricesInEuros(dataDir(), false));
    // 100 / 6.55957, the fixed rate of the franc to the euro, is 15.2449, kept as 15.24; 12.5
    // gives 1.9056, kept as 1.91. A price of 0.01 gives 0.0015 and so becomes 0.
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A1'").toDouble(), 15.24);
    EXPECT_DOUBLE_EQ(value(zendaro, "select dpr_eur from strarticle where ref_art = 'A1'").toDouble(), 1.91);
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A2'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value(vente, "select fac_pa from strfaclig where fac_art = 'A1'").toDouble(), 15.24);
    // The euro price of A2 is 0, and a zero price is not copied: the line keeps the 7 it had.
    EXPECT_DOUBLE_EQ(value(vente, "select fac_pa from strfaclig where fac_art = 'A2'").toDouble(), 7);

    ASSERT_TRUE(articleFamiliesIntoLines(dataDir(), false));
    EXPECT_EQ(value(vente, "select fac_fam from strfaclig where fac_art = 'A1'").toString(), "F1");
    // No article TX or ZZ exists and line "000" is not an article line, so all three keep the old
    // family instead of being blanked.
    EXPECT_EQ(value(vente, "select fac_fam from strfaclig where fac_art = 'TX'").toString(), "OLD");
    EXPECT_EQ(value(vente, "select fac_fam from strfaclig where fac_lg = '000'").toString(), "OLD");
    EXPECT_EQ(value(vente, "select fac_fam from strfaclig where fac_art = 'ZZ'").toString(), "OLD");

    const std::optional<StorageRun> z = storageReferencesIntoLines(dataDir());
    ASSERT_TRUE(z);
    // This test adds no delivery notes; the run still succeeds and reports that side as empty.
    EXPECT_TRUE(z->notesEmpty);
    EXPECT_EQ(value(vente, "select fac_refstk || '/' || fac_colstk from strfaclig where fac_art = 'A1'").toString(),
              "STK/009");
    // Without an article to read, the line's own reference becomes its storage reference.
    EXPECT_EQ(value(vente, "select fac_refstk from strfaclig where fac_art = 'ZZ'").toString(), "ZZ");

    ASSERT_TRUE(headerValuesIntoLines(dataDir(), HeaderCopy::PostalCode));
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_cp = '75000'"), 5);   // line "000" too

    ASSERT_TRUE(customerFamiliesIntoLines(dataDir(), false));
    EXPECT_EQ(value(vente, "select fac_cfm || fac_csf from strfaclig where fac_art = 'A1'").toString(), "C1D1");
    // Unlike the article families, an unknown customer does not leave the line alone: both family
    // codes are set to "000".
    EXPECT_EQ(value(vente, "select fac_cfm || fac_csf from strfaclig where fac_art = 'ZZ'").toString(), "000000");

    vente->execute("delete from strfaclig");
    // False means there were no lines to work on, which is why the calls above are asserted to be
    // true.
    EXPECT_FALSE(purchasePricesInEuros(dataDir(), false));
}

TEST_F(Utilities, AddressErasureKeepsASavedDeliveryNoteNumber) {
    add(zendaro, "strclient", {{"clt_cod", "000010"}, {"clt_adf1", "RUE"}, {"clt_adl1", "QUAI"}, {"clt_adl4", "GARDE"}});
    add(vente, "strfacent", {{"fac_no", "000001"}, {"fac_lg", "ENT"}, {"fac_liv1", "X"}, {"fac_liv4", "BL 12"}});
    add(bonliv, "strfacent", {{"fac_no", "000002"}, {"fac_lg", "ENT"}, {"fac_liv4", ""}, {"fac_blint", "BL 7"}});
    eraseAddresses(dataDir());
    // The first run saves "BL 12" from fac_liv4 into fac_blint and empties the address. On the
    // second run fac_liv4 is empty, and copying it blindly would wipe the saved number. The note
    // in bonliv tests the same rule with a number that was already there.
    eraseAddresses(dataDir());   // a second run keeps what the first saved
    EXPECT_EQ(value(zendaro, "select clt_adf1 || '|' || clt_adl1 || '|' || clt_adl4 from strclient").toString(), "||GARDE");
    EXPECT_EQ(value(vente, "select fac_blint from strfacent").toString(), "BL 12");
    EXPECT_EQ(value(vente, "select fac_liv1 || fac_liv4 from strfacent").toString(), "");
    EXPECT_EQ(value(bonliv, "select fac_blint from strfacent").toString(), "BL 7");
}

TEST_F(Utilities, VehiclesFromInvoicesCompareTrimmedRegistrations) {
    // The trailing space is deliberate: the invoice says "OLD-1", and without trimming the vehicle
    // would be added a second time. As it is already known, its 90,000 km are not replaced by the
    // 500 of the invoice.
    add(zendaro, "strvehicule", {{"veh_clt", "000020"}, {"veh_imm", "OLD-1 "}, {"veh_km", 90000}});
    add(vente, "strfacent", {{"fac_no", "000001"}, {"fac_cde", "000010"}, {"fac_imm", "AB-1"}, {"fac_km", 12000},
                             {"fac_liv1", "RENAULT CLIO"}, {"fac_liv3", "VF1234567890123456789"}});
    add(vente, "strfacent", {{"fac_no", "000002"}, {"fac_cde", "000010"}, {"fac_imm", " AB-1"}, {"fac_km", 30000}});
    add(vente, "strfacent", {{"fac_no", "000003"}, {"fac_cde", "000010"}, {"fac_imm", "AB-1"}, {"fac_km", 25000}});
    add(vente, "strfacent", {{"fac_no", "000004"}, {"fac_cde", "000020"}, {"fac_imm", "OLD-1"}, {"fac_km", 500}});
    add(vente, "strfacent", {{"fac_no", "000005"}, {"fac_cde", "000030"}, {"fac_imm", "   "}});
    zoutmaj& f = openScreen("1");
    f.button("Cmdval25")->click();
    // One vehicle from three invoices, as " AB-1" and "AB-1" are the same once trimmed; the blank
    // registration of 000005 adds none.
    EXPECT_EQ(lastMessage(), "vehicule en + : 1");
    // The highest reading, found on the second of the three invoices, so taking the first or the
    // last one would fail. The make is cut to 10 characters and the 21 characters of the chassis
    // number to 20.
    EXPECT_EQ(value(zendaro, "select veh_km from strvehicule where veh_imm = 'AB-1'").toDouble(), 30000);
    EXPECT_EQ(value(zendaro, "select veh_mar from strvehicule where veh_imm = 'AB-1'").toString(), "RENAULT CL");
    EXPECT_EQ(value(zendaro, "select veh_vin from strvehicule where veh_imm = 'AB-1'").toString().size(), 20);
    EXPECT_EQ(value(zendaro, "select veh_km from strvehicule where veh_clt = '000020'").toDouble(), 90000);
}

TEST_F(Utilities, InventoryOf2005AsksBeforeWritingItTwice) {
    article("A", {{"stk1_art", 4}});
    article("B", {{"stk1_art", 0}});
    article("C", {{"stk1_art", -2}});
    zoutmaj& f = openScreen("I");
    f.button("cmdvalid")->click();
    EXPECT_EQ(lastMessage(), "génération inventaire terminée");
    // A zero stock gets no movement but a negative one does, so A and C give two.
    EXPECT_EQ(rows(stocks, "select count(*) from strmvtstk where tri_stk = '20050401' and eta_stk = 'I' and "
                           "com_stk = 'INVENTAIRE AU 1/4/2005' and dat_stk = '01/04/2005'"),
              2);
    zoutmaj& g = openScreen("I");
    answer({ui::vbNo});
    g.button("cmdvalid")->click();
    EXPECT_TRUE(lastMessage().startsWith("2 mouvements de l'inventaire de 2005"));
    EXPECT_EQ(rows(stocks, "select count(*) from strmvtstk"), 2);
}

TEST_F(Utilities, ProfitabilityLabelsAndPurge) {
    db::DatabasePtr ren = open("rentabilite.mdb");
    article("A", {{"lib_art", "ARTICLE A"}});
    add(zendaro, "strclient", {{"clt_cod", "000010"}, {"clt_resp", "  CLIENT SUPPRIME "}});
    add(zendaro, "strclient", {{"clt_cod", "000011"}, {"clt_resp", "FICHE SUPPRIMEE"}});
    for (const char* clt : {"000010", "000011", "000012"})
        add(ren, "strca", {{"ren_aa", "2002"}, {"ren_clt", clt}, {"ren_ref", "A"}, {"ren_col", "000"}});
    add(ren, "strca", {{"ren_aa", "2002"}, {"ren_clt", "000011"}, {"ren_ref", "A"}, {"ren_col", "000"}, {"ren_lib", "GARDE"}});
    add(ren, "strca", {{"ren_aa", "2002"}, {"ren_ref", "NONE"}, {"ren_col", "000"}});
    zoutmaj& f = openScreen("J");
    f.button("Cmdval13")->click();
    // Five rows less the one that already has a label. The row "NONE" is counted although no
    // article gives it a label, so only three end up labelled.
    EXPECT_TRUE(prompts().contains("nous allons traiter : 4 enregistrements"));
    EXPECT_EQ(lastMessage(), "Libellé article / rentabilité ok");
    EXPECT_EQ(rows(ren, "select count(*) from strca where ren_lib = 'ARTICLE A'"), 3);
    EXPECT_EQ(rows(ren, "select count(*) from strca where ren_lib = 'GARDE'"), 1);
    // The mark on 000010 is recognised despite the spaces around it. "FICHE SUPPRIMEE" on 000011
    // is a different text and does not count, so both rows of that customer stay.
    EXPECT_EQ(purgeProfitabilityOfDeletedCustomers(dataDir()), 3);   // deleted mark, unknown, no code
    EXPECT_EQ(rows(ren, "select count(*) from strca where ren_clt = '000011'"), 2);
}

// ---------------------------------------------------------------- exchange file

TEST_F(Utilities, ArticlesAndSheetsTravelThroughTheExchangeFile) {
    // The apostrophe in the reference would break any SQL put together by joining text. The second
    // article differs only in col_art, so the jobs have to use both columns to tell the two apart.
    article("A'1", {{"lib_art", "AVEC APOSTROPHE"}, {"stk1_art", 3}, {"inv_art", "20240101"}});
    article("A'1", {{"col_art", "002"}});
    db::DatabasePtr fab = open("fabrication.mdb");
    // One sheet is three rows that differ in fab_typ. The jobs count it as one sheet but must move
    // the three rows together.
    for (const char* typ : {"0", "1", "2"})
        add(fab, "strfabrication", {{"fab_ref", "A'1"}, {"fab_col", "000"}, {"fab_typ", typ}});
    EXPECT_EQ(extractArticle(dataDir(), "A'1", "000"), Extraction::Added);
    EXPECT_EQ(extractArticle(dataDir(), "A'1", "000"), Extraction::AlreadyThere);
    EXPECT_EQ(extractArticle(dataDir(), "NONE", "000"), Extraction::NotFound);
    EXPECT_EQ(extractSheet(dataDir(), "A'1", "000"), Extraction::Added);
    EXPECT_EQ(extractSheet(dataDir(), "A'1", "000"), Extraction::AlreadyThere);
    db::DatabasePtr ext = open("extart.mdb");
    EXPECT_EQ(rows(ext, "select count(*) from strfabrication"), 3);
    // The inventory date is emptied on the way out, while the stock quantity travels with the
    // article.
    EXPECT_TRUE(value(ext, "select inv_art from strarticle").isNull());
    EXPECT_DOUBLE_EQ(value(ext, "select stk1_art from strarticle").toDouble(), 3);

    // On the receiving computer: new articles added, existing ones reported.
    zendaro->execute("delete from strarticle where col_art = '000'");
    fab->execute("delete from strfabrication");
    // The receiving side still has article 002, so the exchange file now holds one article that is
    // missing there (000) and one that exists (002).
    add(ext, "strarticle", {{"ref_art", "A'1"}, {"col_art", "002"}});
    const IntegrationRun articles = integrateLaptopArticles(dataDir());
    EXPECT_EQ(articles.added, 1);
    EXPECT_EQ(articles.existing, QStringList{"A'1"});
    const IntegrationRun sheets = integrateSheets(dataDir());
    EXPECT_EQ(sheets.added, 1);
    EXPECT_EQ(rows(fab, "select count(*) from strfabrication"), 3);
    // Integrating does not empty the exchange file, so a second run finds the same sheet and
    // reports it as existing instead of doubling its rows.
    EXPECT_EQ(integrateSheets(dataDir()).existing, QStringList{"A'1"});

    EXPECT_TRUE(removeExtractedSheet(dataDir(), "A'1", "000"));
    EXPECT_EQ(rows(ext, "select count(*) from strfabrication"), 0);
}

// ---------------------------------------------------------------- search by amount

TEST_F(Utilities, InvoiceSearchByAmountInTheFilesThatExist) {
    add(vente, "strfacent", {{"fac_no", "000002"}, {"fac_lg", "ENT"}, {"fac_ttc", 617.25}});
    add(vente, "strfacent", {{"fac_no", "000001"}, {"fac_lg", "ENT"}, {"fac_ttc", 617.2549}});
    // An invoice without a total must not turn up in any search.
    add(vente, "strfacent", {{"fac_no", "000003"}, {"fac_lg", "ENT"}});
    setEdition("GV");
    XA_recttc& f = ui::forms::show<XA_recttc>();
    EXPECT_TRUE(f.Option1[0]->isEnabled());
    EXPECT_FALSE(f.Option1[1]->isEnabled());   // no fuel.mdb in the data folder
    f.txtmonlig->setText("617,254");
    f.cmdok->click();
    // The amount is brought to two decimals and shown that way before the search. Stored totals
    // are compared to two decimals as well, so 617.2549 matches 617.25.
    EXPECT_EQ(f.txtmonlig->Text(), "617,25");
    EXPECT_EQ(f.caption(), "Recherche sur les factures Boisson");
    EXPECT_TRUE(f.DBGrid1->isVisible());
    EXPECT_FALSE(f.Frame1->isVisible());
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // 000001 was inserted second but is listed first: the result is in number order.
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "000001");
    f.CmdFin->click();
    EXPECT_TRUE(f.Frame1->isVisible());
    f.txtmonlig->setText("1,5");
    f.cmdok->click();
    EXPECT_EQ(lastMessage(), "Aucune facture correspondante");
    f.txtmonlig->setText("abc");
    // Cleared because the previous search left a message; text that is not a number must give no
    // message at all.
    clearMessages();
    f.cmdok->click();
    EXPECT_TRUE(messages().empty());
}

// The delivery notes of May 2005 invoiced again: their invoice lines go, and
// each note is marked invoiced to the sister firm; any other note and line
// stays as it was.
TEST_F(Utilities, May2005NotesLoseTheirInvoiceLinesAndAreMarkedInvoicedToTheSisterFirm) {
    auto vente = open("vente.mdb");
    // Two notes alike but for their number: 724023 is among those the job treats and 724024 is
    // not, so the second shows that neighbours are left alone.
    add(bonliv, "strfacent", {{"fac_no", "724023"}, {"fac_lg", "ENT"}, {"fac_cpt", "N"}});
    add(bonliv, "strfacent", {{"fac_no", "724024"}, {"fac_lg", "ENT"}, {"fac_cpt", "N"}});
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "001"}, {"fac_bl", "724023"}});
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "002"}, {"fac_bl", "724023"}});
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "003"}, {"fac_bl", "724024"}});
    // The result matches the two invoice lines removed, not the single note that was marked.
    EXPECT_EQ(regenerateMay2005Notes(dataDir()), 2);
    EXPECT_EQ(value(bonliv, "select fac_cpt from strfacent where fac_no = '724023'").toString(), "F");
    EXPECT_EQ(value(bonliv, "select fac_cpt from strfacent where fac_no = '724024'").toString(), "N");
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig where fac_bl = '724024'"), 1);
}

} // namespace
