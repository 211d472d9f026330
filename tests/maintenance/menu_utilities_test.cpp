// The main menu's document utilities: total purge and the number typed after
// it, the numbering checks, compaction and backup while another connection
// holds the files, and the "TRI"/"tri" rule of the backup.
#include "maintenance_testdata.h"

#include "maintenance/forms.h"
#include "data/leftovers.h"
#include "maintenance/menu_utilities/menu_utilities.h"
#include "maintenance/runner.h"
#include "platform/db/fulldisk.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "support/journals.h"
#include "support/wal_holder.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace maintenance;

class MenuUtilities : public maintenance_test::MaintenanceFixture {
protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        maintenance::registerForms();
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
        db::Engine::setBusyTimeoutMs(10000);
        MaintenanceFixture::TearDown();
    }
    XA_menu& menu(const QString& edition = "XA") {
        setEdition(edition);
        XA_menu& m = ui::forms::load<XA_menu>();
        m.show();
        clearMessages();
        return m;
    }
    qint64 rows(const db::DatabasePtr& d, const QString& sql) { return value(d, sql).toLongLong(); }
    // "sauvegarde Disque amovible" to the folder typed, and "Ok".
    static void backUp(XA_menu& m, const QString& target) {
        m.click("mnu_cle");
        m.txtdisk->setText(target);
        m.cmdok->click();
    }
    // An empty folder for a backup.
    QString disk() {
        const QString folder = appDir() + "/disk";
        QDir().mkpath(folder);
        return folder;
    }
    // What a failed copy could leave behind in a folder.
    static QStringList leftovers(const QString& folder) {
        return QDir(folder).entryList({"*-journal", "*.tmp", "new.mdb"}, QDir::Files);
    }
    // Ten lines left of 400 in vente.mdb: a compaction has pages to win
    // back. Returns the file's size before it.
    qint64 tenLinesWithRoomToWinBack() {
        for (int i = 0; i < 400; ++i)
            add(vente, "strfaclig", {{"fac_no", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}, {"fac_lg", "001"},
                                     {"fac_lib", QString(200, QLatin1Char('x'))}});
        vente->execute("delete from strfaclig where fac_no > '000009'");
        return QFileInfo(dataDir() + "vente.mdb").size();
    }
    // Lines enough to make a file much larger than the others.
    void bulkLines(const db::DatabasePtr& d, int count) {
        const int first = static_cast<int>(rows(d, "select count(*) from strfaclig"));
        d->execute("begin");
        for (int i = 0; i < count; ++i)
            d->execute("insert into strfaclig (fac_no, fac_lg, fac_lib) values (?, '001', ?)",
                       {QString::number(100000 + first + i), QString(40, QChar('a' + i % 26))});
        d->execute("commit");
    }
    static void expectPlain(const QString& text) {
        EXPECT_TRUE(text.contains("plein")) << text.toStdString();
        EXPECT_FALSE(text.contains("Numéro d'erreur") || text.contains("erreurs d'accès") || text.contains("disk is full"))
            << text.toStdString();
    }
    void headers(const QStringList& numbers) {
        for (const QString& n : numbers) invoice(vente, n, "20240101", "000010", {"A"}, {{"fac_lg", "ENT"}, {"fac_cpt", "T"}});
    }
};

TEST_F(MenuUtilities, APurgeRefusedMeanwhileIsNotToldUnderItsProgressWindow) {
    headers({"000007"});
    maintenance_test::ProgressAtMessages seen;
    db::Engine::setBusyTimeoutMs(200);
    db::DatabasePtr other = open("vente.mdb");
    // Another workstation starts writing while the question is asked.
    seen.onQuestion = [&] { other->execute("begin immediate"); };
    XA_menu& m = menu();
    m.click("mnu4_out_fac_raz");
    ASSERT_TRUE(messages()[0].prompt.startsWith("Epuration totale des factures ?"));
    other->execute("rollback");
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 1);
    EXPECT_TRUE(lastMessage().contains("autre poste")) << lastMessage().toStdString();
    EXPECT_TRUE(seen.under.isEmpty()) << seen.under.join(" | ").toStdString();
}

TEST_F(MenuUtilities, PurgeAsksWithTheCountThenTheNumberSeedsTheNumbering) {
    headers({"000007", "000008"});
    XA_menu& m = menu();
    answer({ui::vbCancel});
    m.click("mnu4_out_fac_raz");
    ASSERT_GE(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].prompt.startsWith("Epuration totale des factures ?"));
    EXPECT_TRUE(messages()[0].prompt.contains("2 document(s)"));
    EXPECT_EQ(messages()[0].title, "Utilitaires");
    EXPECT_EQ(lastMessage(), "traitement abandonné");
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 2);
    EXPECT_EQ(m.xtypnum, "R");

    answer({ui::vbOK});
    m.click("mnu4_out_fac_raz");
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 0);
    EXPECT_EQ(value(vente, "select fac_no || '/' || fac_lg from strfaclig").toString(), "000000/000");
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig"), 1);
    EXPECT_TRUE(m.Frame1->isVisible());
    EXPECT_EQ(m.Txtnum->Text(), "000000");
    m.Txtnum_LostFocus();   // "000000": nothing written, the frame stays
    EXPECT_TRUE(m.Frame1->isVisible());
    EXPECT_EQ(rows(vente, "select count(*) from strfacent"), 0);

    clearMessages();
    m.Txtnum->setText("123");
    m.Txtnum_LostFocus();
    EXPECT_EQ(m.Txtnum->Text(), "000123");
    EXPECT_FALSE(m.Frame1->isVisible());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(value(vente, "select fac_no || fac_lg || fac_cpt || fac_ttc from strfacent").toString(), "000123000T0.0");
}

TEST_F(MenuUtilities, NumberingChecksTheTypedNumberAgainstTheFile) {
    headers({"000040", "000050"});
    struct Case {
        const char* typed;
        const char* message;   // "" none
        bool written, frameStays;
    } cases[] = {
        {"45", "Ce N° est inférieur au dernier utilisé", false, false},
        {"50", "Ce N° existe déjà", false, false},
        {"abc", "Le N° doit être un nombre de 6 chiffres au plus.", false, true},
        {"1234567", "Le N° doit être un nombre de 6 chiffres au plus.", false, true},
        {"0", "", false, true},
        {"60", "Traitement terminé", true, false},
    };
    XA_menu& m = menu();
    for (const Case& c : cases) {
        m.click("mnu4_out_fac_num");
        clearMessages();
        m.Txtnum->setText(c.typed);
        m.Txtnum_LostFocus();
        EXPECT_EQ(messages().empty() ? QString() : lastMessage(), QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(m.Frame1->isVisible(), c.frameStays) << c.typed;
        m.Frame1->setVisible(false);
    }
    EXPECT_EQ(rows(vente, "select count(*) from strfacent where fac_lg = '000'"), 1);
    EXPECT_EQ(value(vente, "select fac_no from strfacent where fac_lg = '000'").toString(), "000060");
    EXPECT_TRUE(value(vente, "select fac_cpt from strfacent where fac_lg = '000'").toString().isEmpty());
    // An empty file accepts any number but 000000.
    EXPECT_EQ(writeSeedHeader(dataDir(), "devis.mdb", "000001", false), SeedOutcome::Written);
}

TEST_F(MenuUtilities, CompactionKeepsASecondConnectionWorking) {
    const qint64 before = tenLinesWithRoomToWinBack();
    XA_menu& m = menu();
    answer({ui::vbNo});
    m.click("mnu5_ind");
    EXPECT_EQ(QFileInfo(dataDir() + "vente.mdb").size(), before);   // No: nothing touched

    answer({ui::vbYes});
    m.click("mnu5_ind");
    EXPECT_EQ(lastMessage(), "Recompactage terminé");
    EXPECT_LT(QFileInfo(dataDir() + "vente.mdb").size(), before);
    EXPECT_FALSE(QFileInfo::exists(dataDir() + "new.mdb"));
    // The connection opened before the compaction reads and writes the new file.
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig"), 10);
    vente->execute("insert into strfaclig (fac_no, fac_lg) values ('999999', '001')");
    EXPECT_EQ(rows(open("vente.mdb"), "select count(*) from strfaclig"), 11);
}

TEST_F(MenuUtilities, ACompactedCopyTakesTheFilesPlaceWhileNoOtherWorkstationWrites) {
    const qint64 before = tenLinesWithRoomToWinBack();
    vente.reset();   // no connection of this program on the file: the copy is renamed over it
    // Another workstation, while the copy is made and checked: it may read,
    // it cannot write (a row it wrote then would be lost with the old file).
    int busy = -1;
    qint64 seen = -1;
    bool copyMade = false;
    setCompactionHookForTests([&](const QString& path) {
        copyMade = QFileInfo::exists(dataDir() + "new.mdb");
        sqlite3* other = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(other, 0);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "select count(*) from strfaclig", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) seen = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        busy = sqlite3_exec(other, "insert into strfaclig (fac_no, fac_lg) values ('888888', '001')", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    compactDatabase(dataDir(), "vente.mdb");
    setCompactionHookForTests({});
    EXPECT_TRUE(copyMade);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(busy & 0xff, SQLITE_BUSY);
    EXPECT_LT(QFileInfo(dataDir() + "vente.mdb").size(), before);
    EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
    db::DatabasePtr after = open("vente.mdb");
    EXPECT_EQ(rows(after, "select count(*) from strfaclig"), 10);
    EXPECT_EQ(rows(after, "select freelist_count from pragma_freelist_count"), 0);
    EXPECT_TRUE(db::integrityProblem(dataDir() + "vente.mdb").isEmpty());
    after->execute("insert into strfaclig (fac_no, fac_lg) values ('999999', '001')");
    EXPECT_EQ(rows(open("vente.mdb"), "select count(*) from strfaclig"), 11);
}

TEST_F(MenuUtilities, AWorkstationIdleOnTheFileKeepsWorkingAfterTheCompaction) {
    const qint64 before = tenLinesWithRoomToWinBack();
    vente.reset();   // no connection of this workstation on the file
    // Another workstation has the file open, between two reads: no lock of
    // the engine shows it, its presence does.
    const QString path = dataDir() + "vente.mdb";
    const db::FilePresence present = db::FilePresence::shared(path);
    ASSERT_TRUE(present);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_extended_result_codes(other, 1);
    ASSERT_EQ(sqlite3_exec(other, "select count(*) from strfaclig", nullptr, nullptr, nullptr), SQLITE_OK);
    compactDatabase(dataDir(), "vente.mdb");
    EXPECT_LT(QFileInfo(path).size(), before);
    EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
    // Its connection is on the compacted file: it writes there, and what it
    // writes is what the next workstation reads.
    EXPECT_EQ(sqlite3_exec(other, "insert into strfaclig (fac_no, fac_lg) values ('888888', '001')", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    EXPECT_EQ(rows(open("vente.mdb"), "select count(*) from strfaclig"), 11);
    EXPECT_EQ(rows(open("vente.mdb"), "select freelist_count from pragma_freelist_count"), 0);
}

TEST_F(MenuUtilities, ALeftoverWorkCopyIsRemovedBeforeTheCompaction) {
    QFile junk(dataDir() + "new.mdb");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));   // a copy cut short by a kill
    junk.close();
    compactDatabase(dataDir(), "vente.mdb");
    EXPECT_FALSE(QFileInfo::exists(dataDir() + "new.mdb"));
    EXPECT_TRUE(db::integrityProblem(dataDir() + "vente.mdb").isEmpty());
}

// Another workstation compacting holds its copy while it checks it and puts
// it in place: a second compaction leaves that copy alone and says why, and
// the file it was asked for stays as it was.
TEST_F(MenuUtilities, ACopyAnotherCompactionHoldsIsLeftAndTheFileKept) {
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "001"}});
    const QString copy = dataDir() + "new.mdb";
    open("devis.mdb")->execute("VACUUM INTO ?", {copy});   // the other workstation's copy of devis.mdb
    const QByteArray before = [&] {
        QFile f(dataDir() + "vente.mdb");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        db::FileHold elsewhere(copy);
        try {
            compactDatabase(dataDir(), "vente.mdb");
            FAIL() << "a copy held elsewhere was taken";
        } catch (const db::RuntimeError& e) {
            EXPECT_EQ(e.number(), db::errLocked);
            EXPECT_TRUE(e.description().startsWith("Un recompactage est en cours sur un autre poste")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(os::nativePath(dataDir() + "vente.mdb"))) << e.description().toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(copy));
        QFile f(dataDir() + "vente.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
    // Once that compaction is over, a copy it left is a leftover like any other.
    compactDatabase(dataDir(), "vente.mdb");
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig"), 1);
}

// The compaction holds its copy from the moment it is written: a workstation
// starting meanwhile (which clears the folder's leftovers) leaves it, and the
// compaction goes on to its end.
TEST_F(MenuUtilities, AWorkstationStartingDuringACompactionLeavesItsCopy) {
    for (int i = 1; i <= 20; ++i)
        add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", QString::number(i).rightJustified(3, '0')}});
    QStringList removed;
    bool copyThere = false;
    setCompactionStepForTests([&](const QString& copy) {
        removed = data::removeLeftovers(dataDir());
        copyThere = QFileInfo::exists(copy);
    });
    vente.reset();   // no connection left open on the file: the copy is made and put in place
    compactDatabase(dataDir(), "vente.mdb");
    setCompactionStepForTests({});
    EXPECT_TRUE(removed.isEmpty()) << removed.join(' ').toStdString();
    EXPECT_TRUE(copyThere);
    EXPECT_FALSE(QFileInfo::exists(dataDir() + "new.mdb"));
    EXPECT_EQ(rows(open("vente.mdb"), "select count(*) from strfaclig"), 20);
}

TEST_F(MenuUtilities, CompactionOfAFileHeldElsewhereIsRefusedAndLeavesIt) {
    db::Engine::setBusyTimeoutMs(100);
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "001"}});
    db::DatabasePtr other = open("vente.mdb");
    other->execute("begin");
    other->scalar("select count(*) from strfaclig");   // a read in progress on another workstation
    // Said at once (not after the busy timeout), naming the file, in French.
    db::Engine::setBusyTimeoutMs(20000);
    QElapsedTimer took;
    took.start();
    try {
        compactDatabase(dataDir(), "vente.mdb");
        FAIL() << "a file held elsewhere was compacted";
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith("Le fichier " + os::nativePath(dataDir() + "vente.mdb") + " est ouvert sur un autre poste"))
            << text.toStdString();
        // Reported, it is that sentence alone: no error number, no list.
        clearMessages();
        ShowDataAccessError(e);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(lastMessage(), text);
    }
    EXPECT_LT(took.elapsed(), 2000);
    // From the menu: said plainly, without an error number, nothing compacted.
    XA_menu& m = menu();
    answer({ui::vbYes});
    clearMessages();
    m.click("mnu5_ind");
    EXPECT_EQ(lastMessage(), "Le fichier " + os::nativePath(dataDir() + "vente.mdb") + " est ouvert sur un autre poste : "
                             "aucun fichier n'a été recompacté, tous restent tels qu'ils étaient. Fermez le programme sur "
                             "les autres postes puis relancez le recompactage.");
    EXPECT_EQ(messages().size(), 2u);   // the question, then this
    db::Engine::setBusyTimeoutMs(100);
    other->execute("commit");
    EXPECT_FALSE(QFileInfo::exists(dataDir() + "new.mdb"));
    EXPECT_EQ(rows(vente, "select count(*) from strfaclig"), 1);
    EXPECT_TRUE(db::integrityProblem(dataDir() + "vente.mdb").isEmpty());
}

// A damaged file stops the compaction and the backup with a plain
// sentence naming it and saying what to do: no error number, no list, none
// of the engine's own text; the other files are as they were.
TEST_F(MenuUtilities, ADamagedFileIsToldPlainlyByTheCompactionAndTheBackup) {
    const auto plain = [](const QString& text) {
        return !text.contains("Numéro d'erreur") && !text.contains("Afficher la liste") && !text.contains("L'erreur suivante") &&
               !text.contains("***") && !text.contains("Page ") && !text.contains("database") && !text.contains("malformed");
    };
    bulkLines(vente, 400);
    vente.reset();
    const QString path = dataDir() + "vente.mdb";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4096 + 100);
        f.write(QByteArray(6000, '\x5a'));
    }
    XA_menu& m = menu();
    answer({ui::vbYes});
    m.click("mnu5_ind");
    EXPECT_EQ(lastMessage(), "Le fichier " + os::nativePath(path) +
                                 " est endommagé : il n'a pas été recompacté, il reste tel qu'il était. Remettez-le depuis la "
                                 "dernière sauvegarde ou faites-le réparer, puis relancez le recompactage. Déjà "
                                 "recompacté(s) : zendaro.mdb. Non traité(s) : bonliv.mdb, devis.mdb. Aucune donnée n'est "
                                 "perdue.");
    EXPECT_TRUE(plain(lastMessage())) << lastMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataDir() + "new.mdb"));
    // A file that is no database at all: the backup is not made.
    {
        QFile f(dataDir() + "devis.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(3000, 'x'));
    }
    const QString disk = appDir() + "/disk";
    QDir().mkpath(disk);
    m.click("mnu_cle");
    m.txtdisk->setText(disk);
    clearMessages();
    m.cmdok->click();
    EXPECT_TRUE(lastMessage().startsWith("Le fichier " + os::nativePath(dataDir() + "devis.mdb") + " est endommagé : la "
                                         "sauvegarde n'a pas été faite"))
        << lastMessage().toStdString();
    EXPECT_TRUE(plain(lastMessage())) << lastMessage().toStdString();
    EXPECT_TRUE(QDir(disk).entryList({"*.mdb", "*.tmp"}, QDir::Files).isEmpty());
}

TEST_F(MenuUtilities, BackupCopiesTheDatabasesButTheSortFiles) {
    const struct {
        const char* name;
        bool skipped;
    } names[] = {{"TRIcpt.mdb", true}, {"tricpt.mdb", true}, {"Tricpt.mdb", false}, {"tRIcpt.mdb", false},
                 {"vente.mdb", false}, {"STRI.mdb", false}};
    for (const auto& n : names) EXPECT_EQ(backupSkips(n.name), n.skipped) << n.name;
    // The work copy a compaction cut short leaves is no data file.
    EXPECT_TRUE(backupSkips("new.mdb"));
    EXPECT_TRUE(backupSkips("NEW.MDB"));
    QFile::copy(dataDir() + "devis.mdb", dataDir() + "new.mdb");
    EXPECT_FALSE(backupFiles(dataDir()).contains("new.mdb"));

    QFile::copy(dataDir() + "devis.mdb", dataDir() + "TRIwork.mdb");
    QFile::copy(dataDir() + "devis.mdb", dataDir() + "Trivial.MDB");
    const QString disk = appDir() + "/disk";
    QDir().mkpath(disk);
    XA_menu& m = menu();
    m.click("mnu_cle");
    EXPECT_TRUE(m.Frame5->isVisible());
    m.txtdisk->setText("");
    m.cmdok->click();
    EXPECT_EQ(lastMessage(), "Aucune lettre");
    EXPECT_FALSE(m.Frame5->isVisible());

    // A write in progress elsewhere: the copy is the last committed state.
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "001"}});
    db::DatabasePtr other = open("vente.mdb");
    other->execute("begin");
    other->execute("insert into strfaclig (fac_no, fac_lg) values ('000002', '001')");
    m.click("mnu_cle");
    m.txtdisk->setText(disk);
    clearMessages();
    m.cmdok->click();
    other->execute("rollback");
    EXPECT_EQ(lastMessage(), "sauvegarde terminée");
    EXPECT_TRUE(QFileInfo::exists(disk + "/vente.mdb"));
    EXPECT_TRUE(QFileInfo::exists(disk + "/Trivial.MDB"));
    EXPECT_FALSE(QFileInfo::exists(disk + "/TRIwork.mdb"));
    EXPECT_FALSE(QFileInfo::exists(disk + "/new.mdb"));
    EXPECT_EQ(rows(db::Database::open(disk + "/vente.mdb"), "select count(*) from strfaclig"), 1);
    EXPECT_TRUE(QDir(disk).entryList({"*.tmp"}, QDir::Files).isEmpty());

    // A folder that does not exist: a message, nothing copied.
    m.click("mnu_cle");
    m.txtdisk->setText(appDir() + "/absent");
    m.cmdok->click();
    EXPECT_TRUE(lastMessage().contains("n'existe pas")) << lastMessage().toStdString();
}

TEST_F(MenuUtilities, ABackupIntoTheDataFolderItselfIsRefusedAndLosesNoWrite) {
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "001"}});
    // Another workstation has the invoice file open while the backup runs.
    db::DatabasePtr other = open("vente.mdb");
    EXPECT_EQ(rows(other, "select count(*) from strfaclig"), 1);
    const QString data = QDir(dataDir()).absolutePath();
    QDir().mkpath(appDir() + "/links");
    QFile::link(data, appDir() + "/links/data");
    // The folder as the user may type it: as it is, with its separator,
    // through another name.
    for (const QString& typed : {data, data + "/", data + "/./", appDir() + "/links/data"}) {
        backUp(menu(), typed);
        EXPECT_TRUE(lastMessage().contains("dossier des données")) << typed.toStdString() << ": "
                                                                    << lastMessage().toStdString();
        EXPECT_NE(lastMessage(), "sauvegarde terminée") << typed.toStdString();
        EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
    }
    // What the other workstation writes afterwards is in the file everyone opens.
    other->execute("insert into strfaclig (fac_no, fac_lg) values ('000002', '001')");
    EXPECT_EQ(rows(db::Database::open(dataDir() + "vente.mdb"), "select count(*) from strfaclig"), 2);
}

TEST_F(MenuUtilities, BackupOfTheXXEditionExchangesWithTheSecondFolder) {
    const QString second = appDir() + "/second/";
    QDir().mkpath(second);
    for (const char* f : {"compta.mdb", "histcompta.mdb"}) QFile::copy(dataDir() + "devis.mdb", second + f);
    db::Database::open(second + "compta.mdb")->execute("insert into strfacent (fac_no, fac_lg) values ('777777', 'ENT')");
    QFile::copy(dataDir() + "devis.mdb", dataDir() + "brasseur.mdb");
    writeAppFile("CHEMINGV.ZC", second);
    const QString disk = this->disk();
    backUp(menu("XX"), disk);
    EXPECT_EQ(lastMessage(), "sauvegarde terminée");
    QStringList copies;
    for (const ui::ShownMessage& s : messages())
        if (s.prompt.startsWith("Copie ")) copies << s.prompt;
    ASSERT_EQ(copies.size(), 4);
    EXPECT_EQ(copies[0], "Copie " + gl_chemin + "zendaro.mdb sur " + second + "zendaro.mdb");
    EXPECT_TRUE(QFileInfo::exists(second + "brasseur.mdb"));
    EXPECT_EQ(rows(open("compta.mdb"), "select count(*) from strfacent where fac_no = '777777'"), 1);
    EXPECT_EQ(rows(db::Database::open(disk + "/compta.mdb"), "select count(*) from strfacent where fac_no = '777777'"), 1);
}

TEST_F(MenuUtilities, TheXXExchangeWithTheDataFolderItselfCopiesNothingOverTheOpenFiles) {
    // The accounting files of the second folder are those of the data folder
    // (CHEMINGV.ZC names it, as a new folder does).
    writeAppFile("CHEMINGV.ZC", dataDir());
    for (const char* f : {"histcompta.mdb", "brasseur.mdb"}) QFile::copy(dataDir() + "devis.mdb", dataDir() + f);
    article("A", {{"pri_eur", 1.0}});
    db::DatabasePtr other = open("zendaro.mdb");
    backUp(menu("XX"), disk());
    EXPECT_EQ(lastMessage(), "sauvegarde terminée");
    EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
    other->execute("update strarticle set pri_eur = 2 where ref_art = 'A'");
    EXPECT_DOUBLE_EQ(value(db::Database::open(dataDir() + "zendaro.mdb"), "select pri_eur from strarticle").toDouble(), 2);
}

TEST_F(MenuUtilities, ALaptopFolderThatIsTheDataFolderIsRefused) {
    writeAppFile("CHEMIN.QM", dataDir());
    db::DatabasePtr other = open("zendaro.mdb");
    XA_menu& m = menu("QM");
    m.mnu_qm1_Click();
    EXPECT_TRUE(lastMessage().contains("dossier des données")) << lastMessage().toStdString();
    EXPECT_NE(lastMessage(), "Copie terminée - Portable mise à jour");
    EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
    other->execute("insert into strarticle (ref_art, col_art) values ('B', '000')");
    EXPECT_EQ(rows(db::Database::open(dataDir() + "zendaro.mdb"), "select count(*) from strarticle"), 1);
}

TEST_F(MenuUtilities, LaptopCopiesAndPriceImport) {
    const QString laptop = appDir() + "/laptop/";
    QDir().mkpath(laptop);
    writeAppFile("CHEMIN.QM", "  " + laptop + "  ");
    EXPECT_EQ(laptopFolder(appDir()), laptop);
    article("A", {{"pri_eur", 1.0}, {"ta1_eur", 10.0}});
    article("B", {{"pri_eur", 2.0}});
    const QStringList copied = copyToLaptop(dataDir(), laptop);
    EXPECT_TRUE(copied.contains("zendaro.mdb"));
    EXPECT_TRUE(copied.contains("extart.mdb"));
    // On the laptop the prices change; the import brings them back.
    db::DatabasePtr onLaptop = db::Database::open(laptop + "zendaro.mdb");
    onLaptop->execute("update strarticle set pri_eur = 5, ta1_eur = 20 where ref_art = 'A'");
    onLaptop->execute("insert into strarticle (ref_art, col_art, pri_eur) values ('NEW', '000', 9)");
    onLaptop.reset();
    EXPECT_EQ(importLaptopPrices(dataDir(), laptop), 2);
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A'").toDouble(), 5);
    EXPECT_DOUBLE_EQ(value(zendaro, "select ta1_eur from strarticle where ref_art = 'A'").toDouble(), 20);
    EXPECT_EQ(rows(zendaro, "select count(*) from strarticle where ref_art = 'NEW'"), 0);
    EXPECT_TRUE(QFileInfo::exists(dataDir() + "newtarif.mdb"));
    // The manufacturing files replace those of the data folder through the engine.
    db::Database::open(laptop + "fabrication.mdb")->execute("insert into strfabrication (fab_ref, fab_col, fab_typ) "
                                                            "values ('F', '000', '0')");
    // A data folder holds both the sheets and the services files.
    EXPECT_EQ(importManufacturingFiles(dataDir(), laptop), (QStringList{"fabrication.mdb", "prestation.mdb"}));
    EXPECT_EQ(rows(open("fabrication.mdb"), "select count(*) from strfabrication"), 1);
    // JQ tariffs from the euro tariffs.
    recomputeTariffPrices(dataDir());
    EXPECT_DOUBLE_EQ(value(zendaro, "select ta1_art from strarticle where ref_art = 'A'").toDouble(), 21.1);
}

// Neither procedure has a control of its own; they are the main menu's
// one-shot rewrites of the inventory prices and of the average prices.
TEST_F(MenuUtilities, InventoryLinesTakeTheirArticlesDutyToThreeDecimals) {
    article("R1", {{"drt_art", "1"}, {"uni_art", "A"}, {"ta11_art", 0.7}, {"ta12_art", 6.0}, {"ta13_art", 0.4}});
    article("R3", {{"drt_art", "3"}, {"uni_art", "B"}, {"ta11_art", 0.7}, {"ta12_art", 6.0}, {"ta13_art", 0.5}});
    article("R4", {{"drt_art", "4"}, {"uni_art", "a"}, {"ta11_art", 0.7}, {"ta12_art", 2.0}, {"ta13_art", 0.1}});
    article("R5", {{"drt_art", "5"}, {"uni_art", "A"}, {"ta11_art", 1.5}, {"ta12_art", 6.0}});
    article("R9", {{"drt_art", "9"}, {"uni_art", "A"}, {"ta11_art", 1.0}, {"ta13_art", 0.4}});
    article("RD", {{"drt_art", ""}, {"uni_art", "A"}, {"ta11_art", 1.0}, {"ta13_art", 0.4}});
    article("RU", {{"drt_art", "1"}, {"uni_art", ""}, {"ta11_art", 1.0}, {"ta13_art", 0.4}});
    for (const char* ref : {"R1", "R3", "R4", "R5", "R9", "RD", "RU", "ZZ"}) movement(ref, "I", "20240331", 10, 12.3456);
    movement("R1", "E", "20240401", 10, 12.3456);   // an entry keeps its price
    addDutyToInventoryPrices(dataDir());
    const struct {
        const char* ref;
        const char* kind;
        double price;
    } cases[] = {
        {"R1", "I", 16.406},   // 14.5 x 0.4 x 0.7 (contents, unit "A")
        {"R3", "I", 37.396},   // 8.35 x 0.5 x 6 (cases)
        {"R4", "I", 15.246},   // 14.5 x 0.1 x 2: lower-case "a" takes the cases
        {"R5", "I", 15.556},   // 2.14 x 1.5
        {"R9", "I", 12.346},   // a code outside the table: no duty, three decimals all the same
        {"RD", "I", 12.346},   {"RU", "I", 12.346},
        {"ZZ", "I", 12.3456},  // no article: left as it was
        {"R1", "E", 12.3456},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(value(stocks, "select pri_stk from strmvtstk where ref_stk = ? and eta_stk = ?", {c.ref, c.kind})
                        .toDouble(),
                    c.price, 1e-9)
            << c.ref << " " << c.kind;
}

TEST_F(MenuUtilities, AveragePricesTakeTheLastPurchasePriceEvenAnEmptyOne) {
    article("A", {{"pri_eur", 3.0}, {"dpr_eur", 7.5}});
    article("B", {{"pri_eur", 4.0}, {"dpr_eur", QVariant()}, {"stk_ges", "N"}});
    copyLastPurchasePrices(dataDir());
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A'").toDouble(), 7.5);
    EXPECT_TRUE(value(zendaro, "select pri_eur from strarticle where ref_art = 'B'").isNull());
}

TEST_F(MenuUtilities, LaptopUtilitiesOfTheQmMenuStayUnavailableAndRunFromTheirHandlers) {
    XA_menu& m = menu("QM");
    for (const char* item : {"mnu_qm1", "mnu_qm2", "mnu_qm3"}) EXPECT_FALSE(m.item(item)->isEnabled()) << item;
    // No CHEMIN.QM: the error is reported and nothing is copied.
    m.mnu_qm1_Click();
    EXPECT_TRUE(lastMessage().contains("CHEMIN.QM")) << lastMessage().toStdString();
    EXPECT_EQ(messages().size(), 1u);

    const QString laptop = appDir() + "/laptop/";
    QDir().mkpath(laptop);
    writeAppFile("CHEMIN.QM", laptop);
    article("A", {{"pri_eur", 1.0}});
    clearMessages();
    m.mnu_qm1_Click();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "ATTENTION LES AUTRES POSTES DOIVENT ETRE FERMES -- ");
    EXPECT_EQ(messages()[1].prompt, "Copie terminée - Portable mise à jour");
    EXPECT_TRUE(QFileInfo::exists(laptop + "zendaro.mdb"));

    db::Database::open(laptop + "zendaro.mdb")->execute("update strarticle set pri_eur = 5 where ref_art = 'A'");
    clearMessages();
    m.mnu_qm3_Click();
    EXPECT_EQ(lastMessage(), "Importation des tarifs terminée");
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A'").toDouble(), 5);

    db::Database::open(laptop + "fabrication.mdb")->execute("insert into strfabrication (fab_ref, fab_col, fab_typ) "
                                                            "values ('F', '000', '0')");
    clearMessages();
    m.mnu_qm2_Click();
    EXPECT_EQ(lastMessage(), "Importation des fiches de fabrication terminée ");
    EXPECT_EQ(rows(open("fabrication.mdb"), "select count(*) from strfabrication"), 1);

    // A laptop folder without either file: nothing is imported, and it is said.
    const QString empty = appDir() + "/laptop2/";
    QDir().mkpath(empty);
    writeAppFile("CHEMIN.QM", empty);
    clearMessages();
    m.mnu_qm2_Click();
    EXPECT_TRUE(lastMessage().startsWith("Ni fabrication.MDB ni prestation.MDB ne sont dans le dossier du portable"))
        << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith("aucune fiche de fabrication n'a été importée.")) << lastMessage().toStdString();
    EXPECT_EQ(rows(open("fabrication.mdb"), "select count(*) from strfabrication"), 1);
}

// Another program holds a file in WAL mode, idle, its rows in the file's
// -wal: the utility that would put a copy in the file's place by a rename
// leaves it as it is and says which file is open in another program, what it
// did and what it left, and never that it is done; once that program is
// gone without closing the file, the utility does its work and the file
// keeps every row.
TEST_F(MenuUtilities, AUtilityLeavesAFileAnotherProgramHoldsInWalModeAndSaysSo) {
    const QString laptop = appDir() + "/laptop/";
    QDir().mkpath(laptop);
    writeAppFile("CHEMIN.QM", laptop);
    tenLinesWithRoomToWinBack();
    const struct {
        const char* what;
        const char* edition;
        QString file;   // the file the other program holds
        int held;       // the rows it commits there
        std::function<void(XA_menu&)> run;
        QString done;
        std::function<QStringList()> told;   // what the refusal says
        // what the file holds once the utility has done its work
        std::function<void(const db::DatabasePtr&)> afterwards;
    } cases[] = {
        {"the compaction", "XA", dataDir() + "vente.mdb", 200,
         [&](XA_menu& m) {
             answer({ui::vbYes});
             m.click("mnu5_ind");
         },
         "Recompactage terminé",
         [&] {
             return QStringList{"Le fichier " + os::nativePath(dataDir() + "vente.mdb") + " est ouvert dans un autre "
                                "programme ou sur un autre poste : aucun fichier n'a été recompacté, tous restent tels "
                                "qu'ils étaient. Fermez ce programme ou le programme sur les autres postes, puis relancez "
                                "le recompactage."};
         },
         [&](const db::DatabasePtr& d) {
             EXPECT_EQ(rows(d, "select count(*) from held"), 200);
             EXPECT_EQ(rows(d, "select count(*) from strfaclig"), 10);
             EXPECT_EQ(rows(d, "select freelist_count from pragma_freelist_count"), 0);
         }},
        {"the copy to the laptop", "QM", laptop + "vente.mdb", 150, [](XA_menu& m) { m.mnu_qm1_Click(); },
         "Copie terminée - Portable mise à jour",
         [&] {
             return QStringList{db::openElsewhereText(laptop + "vente.mdb"), " Déjà copié(s) sur le portable : ",
                                " Non copié(s) : vente.mdb, "};
         },
         [&](const db::DatabasePtr& d) {
             // the data folder's file, the rows the other program held in it with it
             EXPECT_EQ(test_support::readAlone(d->path()).toStdString(),
                       test_support::readAlone(dataDir() + "vente.mdb").toStdString());
             EXPECT_EQ(rows(d, "select count(*) from held"), 200);
         }},
    };
    copyToLaptop(dataDir(), laptop);
    vente.reset();   // no connection of this program on the file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XA_menu& m = menu(c.edition);
        {
            test_support::WalHolder program(c.file, c.held);
            ASSERT_TRUE(program.ready());
            const QByteArray before = test_support::bytesOf(c.file);
            c.run(m);
            const QString said = lastMessage();
            for (const QString& t : c.told()) EXPECT_TRUE(said.contains(t)) << said.toStdString();
            for (const auto& shown : messages()) EXPECT_NE(shown.prompt, c.done);
            EXPECT_EQ(test_support::bytesOf(c.file), before);
            EXPECT_EQ(program.heldRows(), c.held);
            EXPECT_EQ(program.integrity(), "ok");
            EXPECT_TRUE(leftovers(QFileInfo(c.file).absolutePath()).isEmpty());
            program.killed();
        }
        clearMessages();
        c.run(m);
        EXPECT_EQ(lastMessage(), c.done);
        EXPECT_FALSE(QFileInfo::exists(c.file + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(c.file + "-shm"));
        db::DatabasePtr d = db::Database::open(c.file);
        c.afterwards(d);
        EXPECT_TRUE(db::integrityProblem(c.file).isEmpty());
        d.reset();
        ui::forms::unloadAll();
    }
}

} // namespace

namespace {

struct FullDisk {
    FullDisk(const QString& folder, long long bytes) { db::simulateFullDisk(folder, bytes); }
    ~FullDisk() { db::endFullDisk(); }
};

TEST_F(MenuUtilities, ABackupOnAFullDiskLeavesTheOlderBackupWhole) {
    const QString disk = appDir() + "/disk";
    QDir().mkpath(disk);
    add(vente, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "001"}});
    backupDataFolder(dataDir(), disk);
    QHash<QString, qint64> before;
    for (const QString& f : QDir(disk).entryList(QDir::Files)) before[f] = QFileInfo(disk + "/" + f).size();
    ASSERT_TRUE(before.contains("vente.mdb"));

    // The new backup is larger than what is left on the disk: some of its
    // files could be written, not all of them.
    // Room for the files before vente.mdb (with their journals), not for
    // vente.mdb itself.
    qint64 room = 65536;
    for (const QString& f : backupFiles(dataDir()))
        if (f.compare("vente.mdb", Qt::CaseInsensitive) < 0) room += 2 * QFileInfo(dataDir() + f).size();
    bulkLines(vente, 3000);
    while (QFileInfo(dataDir() + "vente.mdb").size() < 2 * room) bulkLines(vente, 3000);
    const qint64 ventes = rows(vente, "select count(*) from strfaclig");
    XA_menu& m = menu();
    {
        FullDisk full(disk, room);
        m.click("mnu_cle");
        m.txtdisk->setText(disk);
        clearMessages();
        m.cmdok->click();
    }
    const QString said = lastMessage();
    expectPlain(said);
    EXPECT_TRUE(said.contains("vente.mdb")) << said.toStdString();
    EXPECT_TRUE(said.contains("la sauvegarde précédente")) << said.toStdString();
    EXPECT_TRUE(said.contains(os::nativePath(disk))) << said.toStdString();
    EXPECT_NE(said, "sauvegarde terminée");
    EXPECT_TRUE(leftovers(disk).isEmpty()) << leftovers(disk).join(", ").toStdString();
    EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
    // Every file of the older backup as it was.
    QHash<QString, qint64> after;
    for (const QString& f : QDir(disk).entryList(QDir::Files)) after[f] = QFileInfo(disk + "/" + f).size();
    EXPECT_EQ(after, before);
    EXPECT_EQ(rows(db::Database::open(disk + "/vente.mdb"), "select count(*) from strfaclig"), 1);

    // Room again: the backup is done whole.
    m.click("mnu_cle");
    m.txtdisk->setText(disk);
    m.cmdok->click();
    EXPECT_EQ(lastMessage(), "sauvegarde terminée");
    EXPECT_EQ(rows(db::Database::open(disk + "/vente.mdb"), "select count(*) from strfaclig"), ventes);
    EXPECT_TRUE(leftovers(disk).isEmpty());
}

TEST_F(MenuUtilities, ACompactionOnAFullDiskSaysWhatWasCompactedAndKeepsTheRest) {
    // vente.mdb grows large then loses most of its rows: its compaction needs
    // far more room than zendaro.mdb's.
    const qint64 zendaro = QFileInfo(dataDir() + "zendaro.mdb").size();
    bulkLines(vente, static_cast<int>(zendaro / 20));
    vente->execute("delete from strfaclig where cast(fac_no as integer) % 2 = 0");
    ASSERT_GT(QFileInfo(dataDir() + "vente.mdb").size(), 6 * zendaro);
    const qint64 ventes = rows(vente, "select count(*) from strfaclig");
    const struct {
        long long room;
        QStringList told;   // what the message says, in order
    } cases[] = {
        {0, {"le fichier zendaro.mdb n'a pas été recompacté, il reste tel qu'il était",
             "Non traité(s) : vente.mdb, bonliv.mdb, devis.mdb"}},
        {3 * zendaro + 8192, {"Déjà recompacté(s) : zendaro.mdb", "le fichier vente.mdb n'a pas été recompacté"}},
    };
    for (const auto& c : cases) {
        const qint64 size = QFileInfo(dataDir() + "vente.mdb").size();
        XA_menu& m = menu();
        answer({ui::vbYes});
        {
            FullDisk full(dataDir(), c.room);
            m.click("mnu5_ind");
        }
        const QString said = lastMessage();
        expectPlain(said);
        EXPECT_FALSE(said.contains("rien n'a été enregistré")) << said.toStdString();
        for (const QString& t : c.told) EXPECT_TRUE(said.contains(t)) << said.toStdString();
        EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
        EXPECT_EQ(QFileInfo(dataDir() + "vente.mdb").size(), size);
        EXPECT_TRUE(db::integrityProblem(dataDir() + "vente.mdb").isEmpty());
        EXPECT_EQ(rows(open("vente.mdb"), "select count(*) from strfaclig"), ventes);
        ui::forms::unloadAll();
    }
    // Room again: a later run compacts everything, without an engine error.
    XA_menu& m = menu();
    answer({ui::vbYes});
    m.click("mnu5_ind");
    EXPECT_EQ(lastMessage(), "Recompactage terminé");
    EXPECT_TRUE(leftovers(dataDir()).isEmpty());
}

TEST_F(MenuUtilities, AFullDiskDuringACopyOfAWholeFileNamesItAndLeavesTheTargetAsItWas) {
    const QString disk = appDir() + "/disk/";
    QDir().mkpath(disk);
    QFile::copy(dataDir() + "devis.mdb", disk + "vente.mdb");
    const qint64 was = QFileInfo(disk + "vente.mdb").size();
    bulkLines(vente, 2000);
    try {
        FullDisk full(disk, 4096);
        copyWholeDatabase({dataDir() + "vente.mdb", disk + "vente.mdb", false});
        FAIL() << "copied onto a full disk";
    } catch (const PlainFailure& e) {
        const QString said = QString::fromUtf8(e.what());
        expectPlain(said);
        EXPECT_TRUE(said.contains("vente.mdb")) << said.toStdString();
        EXPECT_TRUE(said.contains("est resté tel qu'il était")) << said.toStdString();
    }
    EXPECT_EQ(QFileInfo(disk + "vente.mdb").size(), was);
    EXPECT_TRUE(leftovers(disk).isEmpty()) << leftovers(disk).join(", ").toStdString();
}

} // namespace
