// The data-folder command run on a folder that exists, as `./run` runs it at
// every start: what it adds and says, what it refuses, and what it leaves as
// the firm made it; and what it refuses to make.
#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/db/fulldisk.h"
#include "platform/db/trace.h"
#include "platform/os/os.h"
#include "program/program.h"
#include "shell/edition.h"
#include "support/journals.h"
#include "support/wal_holder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code = 0;
    QString out, err;
};

class DataFolderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        app_ = tmp_.path() + "/app";
        folder_ = tmp_.path() + "/data/";
        QDir().mkpath(app_);
        os::setAppDir(app_);
    }
    // `zendaro --create-data FOLDER` followed by `more`.
    Outcome command(const QStringList& more) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Outcome r;
        r.code = program::dataFolderCommand(QStringList{"zendaro", "--create-data", folder_} + more);
        r.out = QString::fromStdString(testing::internal::GetCapturedStdout());
        r.err = QString::fromStdString(testing::internal::GetCapturedStderr());
        return r;
    }
    // The command as `./run` gives it when it makes the demo folder.
    Outcome asRunDoes() { return command({"--edition", "XA", "--company", "SOCIETE DE DEMONSTRATION"}); }
    db::DatabasePtr zendaro() const { return db::Database::open(folder_ + "zendaro.mdb"); }
    // Every file but `changed` holds the bytes it held `before`, and no file was added or removed.
    void expectOnlyChanged(const QMap<QString, QByteArray>& before, const QString& changed) const {
        QMap<QString, QByteArray> after = files(), others = before;
        after.remove(changed);
        others.remove(changed);
        EXPECT_EQ(after, others);
    }
    QString text(const QString& sql) const { return zendaro()->scalar(sql).toString(); }
    // Every file of the temporary folder (data and application folders) with its bytes.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> all;
        for (QDirIterator it(tmp_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            all.insert(f.fileName(), f.readAll());
        }
        return all;
    }
    QTemporaryDir tmp_;
    QString app_, folder_;
};

// What a folder's zendaro.mdb reads as but for its company row, as another
// program would read it.
std::string tablesButTheCompany(const QString& zendaroFile) {
    QStringList tables = test_support::readAlone(zendaroFile).split('\n');
    tables.removeIf([](const QString& t) { return t.startsWith("strspecif "); });
    return tables.join('\n').toStdString();
}

// The rows a folder starts with are the firm's once written: a payment mode,
// a salesperson or a VAT code it deleted stays deleted at every start, and
// the company keeps the name the firm gave it.
TEST_F(DataFolderCommand, RowsTheFirmDeletedStayDeletedAndTheCompanyKeepsItsName) {
    ASSERT_EQ(asRunDoes().code, 0);
    const struct {
        const char* table;
        const char* key;
        const char* code;
    } deleted[] = {
        {"strparrgt", "cde_rglt", "03"}, {"strparrep", "rep_cod", "00"}, {"strparfac", "par1_cde", "3"},
        {"strparfac", "par1_cde", "C"},  {"strparuni", "uni_cod", "U"},  {"strmonnaie", "mon_cle", "EUR"},
    };
    {
        auto z = zendaro();
        z->execute("UPDATE strspecif SET spe_nom = 'QUINCAILLERIE DUPONT'");
        for (const auto& d : deleted)
            z->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {QString::fromLatin1(d.code)});
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const Outcome r = asRunDoes();
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        for (const auto& d : deleted) {
            EXPECT_EQ(zendaro()->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(d.table, d.key),
                                        {QString::fromLatin1(d.code)}).toInt(), 0)
                << d.table << " " << d.code;
            EXPECT_FALSE(r.out.contains(QStringLiteral("ajouté: %1 %2").arg(d.table, d.code))) << d.table << " " << d.code;
        }
        EXPECT_EQ(text("SELECT spe_nom FROM strspecif"), "QUINCAILLERIE DUPONT");
        // the name asked is told as not applied, the folder's own named
        const QStringList told = r.out.split('\n').filter("SOCIETE DE DEMONSTRATION");
        ASSERT_EQ(told.size(), 1) << r.out.toStdString();
        EXPECT_TRUE(told[0].contains("non appliqué")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains("QUINCAILLERIE DUPONT")) << told[0].toStdString();
    }
    // The same name asked, nothing is told.
    EXPECT_FALSE(command({"--company", "QUINCAILLERIE DUPONT"}).out.contains("non appliqué"));
}

// An update asked for another edition than the folder's is refused before
// anything is written: no file, table, row or application file, and the
// command ends in error saying why.
TEST_F(DataFolderCommand, AnotherEditionIsRefusedAndNothingIsWritten) {
    ASSERT_EQ(command({"--edition", "XA"}).code, 0);
    // What an update would bring back: a file, a table, a field, a row never
    // given (its ledger entry gone with it) and the application files.
    QFile::remove(folder_ + "intitule.mdb");
    QFile::remove(app_ + "/CHEMIN.ZC");
    QFile::remove(app_ + "/CHEMINGV.ZC");
    zendaro()->execute("DROP TABLE strparuni");
    const QMap<QString, QByteArray> before = files();
    for (const QStringList& asked : {QStringList{"--edition", "VK"},
                                     QStringList{"--edition", "GV", "--company", "BOISSONS DU CENTRE"}}) {
        SCOPED_TRACE(asked.join(' ').toStdString());
        const Outcome r = command(asked);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains("XA") && r.err.contains(asked[1])) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("édition")) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("ajouté")) << r.out.toStdString();
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(text("SELECT spe_cod FROM strspecif"), "XA");
    // its own edition, in any case, is no other edition
    EXPECT_EQ(command({"--edition", "xa"}).code, 0);
    EXPECT_TRUE(QFile::exists(folder_ + "intitule.mdb"));
}

// A first creation stopped before its end leaves zendaro.mdb without a
// table (its tables and rows are written in one transaction): the next run
// makes the folder the edition and company asked, with that edition's rows,
// and later updates keep that edition.
TEST_F(DataFolderCommand, AStoppedFirstCreationIsMadeWithTheEditionAndCompanyAsked) {
    QDir().mkpath(folder_);
    db::Database::openOrCreate(folder_ + "zendaro.mdb");   // an empty file
    const Outcome r = command({"--edition", "VK", "--company", "GARAGE MARTIN"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(zendaro()->scalar("SELECT count(*) FROM strspecif").toInt(), 1);
    EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "VK GARAGE MARTIN");
    EXPECT_GT(zendaro()->scalar("SELECT count(*) FROM strarticle WHERE col_art = 'TXT'").toInt(), 0);
    EXPECT_FALSE(r.out.contains("non appliqué")) << r.out.toStdString();
    const Outcome later = command({});
    EXPECT_EQ(later.code, 0) << later.err.toStdString();
    EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "VK GARAGE MARTIN");
}

// A folder whose company row was deleted by another program keeps its data
// but no longer says its edition. Updated without an edition (as `./run`
// updates its folder), it is refused, nothing written, rather than taken for
// a new folder of the standard edition; with its edition and company asked,
// it gets its company row back and nothing else changes.
TEST_F(DataFolderCommand, AFolderThatLostItsCompanyRowIsRefusedOrGivenItBackAndNothingElse) {
    const struct {
        const char* what;
        const char* lose;
    } lost[] = {{"its row deleted", "DELETE FROM strspecif"}, {"its table dropped", "DROP TABLE strspecif"}};
    for (const auto& l : lost) {
        SCOPED_TRACE(l.what);
        QDir(tmp_.path()).removeRecursively();
        QDir().mkpath(app_);
        ASSERT_EQ(command({"--edition", "VK", "--company", "GARAGE MARTIN"}).code, 0);
        {
            auto z = zendaro();
            z->execute("DELETE FROM strparrgt WHERE cde_rglt = '03'");   // the firm's own change
            z->execute(l.lose);
        }
        const QMap<QString, QByteArray> before = files();
        for (const QStringList& asked : {QStringList{}, QStringList{"--company", "GARAGE MARTIN"}}) {
            const Outcome r = command(asked);
            EXPECT_NE(r.code, 0);
            EXPECT_TRUE(r.err.contains("ligne de société") && r.err.contains("strspecif")) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("Rien n'a été modifié") && r.err.contains("--edition")) << r.err.toStdString();
            EXPECT_FALSE(r.out.contains("ajouté")) << r.out.toStdString();
            EXPECT_EQ(files(), before);
        }
        // Given back with the edition asked: zendaro.mdb holds what it held
        // but for that row, every other file is as it was.
        const QString zendaroFile = QDir(folder_).absoluteFilePath("zendaro.mdb");
        const std::string held = tablesButTheCompany(zendaroFile);
        const Outcome r = command({"--edition", "vk", "--company", "GARAGE MARTIN"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.split('\n').filter("ajouté").join('|').toStdString(), "ajouté: strspecif VK");
        EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "VK GARAGE MARTIN");
        EXPECT_EQ(tablesButTheCompany(zendaroFile), held);
        expectOnlyChanged(before, zendaroFile);
        // and the next update is an update of that edition
        const Outcome later = command({});
        EXPECT_EQ(later.code, 0) << later.err.toStdString();
        EXPECT_FALSE(later.out.contains("ajouté")) << later.out.toStdString();
        EXPECT_EQ(text("SELECT spe_cod FROM strspecif"), "VK");
    }
}

// An edition that is none of the program's (a mistyped code) makes no folder
// and changes none: the command names it and lists the editions. A known
// edition typed in lower case is that edition.
TEST_F(DataFolderCommand, AnUnknownEditionIsRefusedAndAKnownOneTakenInAnyCase) {
    const shell::EditionCodes& editions = shell::editionCodes();
    ASSERT_TRUE(editions.all.contains(editions.standard) && editions.all.contains(editions.beverage));
    const auto refused = [&](const QString& asked) {
        SCOPED_TRACE(asked.toStdString());
        const QMap<QString, QByteArray> before = files();
        const Outcome r = command({"--edition", asked, "--company", "GARAGE MARTIN"});
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains("\"" + asked + "\"")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(editions.all.join(", "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("rien n'a été créé ni modifié")) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), "");
        EXPECT_EQ(files(), before);
    };
    // a new folder: no data file, no CHEMIN.ZC; "AT" is QM's workshop user
    for (const char* asked : {"ZZ", "X", "XAA", "", "AT"}) refused(QString::fromLatin1(asked));
    EXPECT_FALSE(QDir(folder_).exists());
    EXPECT_FALSE(QFile::exists(app_ + "/CHEMIN.ZC"));
    // a known edition in lower case
    const Outcome made = command({"--edition", " vk "});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_EQ(text("SELECT spe_cod FROM strspecif"), "VK");
    EXPECT_GT(zendaro()->scalar("SELECT count(*) FROM strarticle WHERE col_art = 'TXT'").toInt(), 0);
    // an existing folder
    refused("ZZ");
    refused("AT");
    EXPECT_EQ(command({"--edition", "vk"}).code, 0);
}

// A company row whose code is empty, or none of the program's editions (a
// folder made as "AT" before that code was known for a user's), does not
// say the folder's edition: updated without an edition, it is refused,
// nothing written; with one asked (and a company), that row takes them and
// nothing else of the folder changes.
TEST_F(DataFolderCommand, ACompanyRowThatNamesNoEditionIsRefusedOrGivenTheOneAsked) {
    for (const char* code : {"", "AT"}) {
        SCOPED_TRACE(std::string("spe_cod \"") + code + "\"");
        QDir(tmp_.path()).removeRecursively();
        QDir().mkpath(app_);
        ASSERT_EQ(command({"--edition", "VK", "--company", "GARAGE MARTIN"}).code, 0);
        {
            auto z = zendaro();
            z->execute("DELETE FROM strparrgt WHERE cde_rglt = '03'");   // the firm's own change
            z->execute("UPDATE strspecif SET spe_cod = ?", {QString::fromLatin1(code)});
        }
        const QMap<QString, QByteArray> before = files();
        for (const QStringList& asked : {QStringList{}, QStringList{"--company", "GARAGE MARTIN"}}) {
            const Outcome r = command(asked);
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains("code d'édition") && r.err.contains("strspecif")) << r.err.toStdString();
            if (*code) {
                EXPECT_TRUE(r.err.contains("\"AT\"")) << r.err.toStdString();
            }
            EXPECT_TRUE(r.err.contains("Rien n'a été modifié") && r.err.contains("--edition CODE --company NOM"))
                << r.err.toStdString();
            EXPECT_EQ(r.out.toStdString(), "");
            EXPECT_EQ(files(), before);
        }
        // The edition asked, not refused as "another edition": the row takes
        // it and the name asked, the rest of the folder as it was.
        const QString zendaroFile = QDir(folder_).absoluteFilePath("zendaro.mdb");
        const std::string held = tablesButTheCompany(zendaroFile);
        const QString footer = text("SELECT spe_pied FROM strspecif");
        const Outcome r = command({"--edition", "qm", "--company", "ATELIER MARTIN"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed().toStdString(), "mis à jour: zendaro.mdb\nmodifié: strspecif QM");
        EXPECT_EQ(text("SELECT count(*) || ' ' || spe_cod || ' ' || spe_nom FROM strspecif"), "1 QM ATELIER MARTIN");
        EXPECT_EQ(text("SELECT spe_pied FROM strspecif"), footer);
        EXPECT_EQ(tablesButTheCompany(zendaroFile), held);
        expectOnlyChanged(before, zendaroFile);
        // the next update is one of that edition
        const Outcome later = command({});
        EXPECT_EQ(later.code, 0) << later.err.toStdString();
        EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "QM ATELIER MARTIN");
        EXPECT_EQ(zendaro()->scalar("SELECT count(*) FROM strparrgt WHERE cde_rglt = '03'").toInt(), 0);
    }
    // the name is kept when none is asked
    ASSERT_EQ(command({}).code, 0);
    zendaro()->execute("UPDATE strspecif SET spe_cod = ''");
    ASSERT_EQ(command({"--edition", "QM"}).code, 0);
    EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "QM ATELIER MARTIN");
}

// A folder whose zendaro.mdb is gone, or holds no table, beside its other
// data files that hold theirs (the firm's documents) is no new folder:
// without an edition, nothing is made, CHEMIN.ZC and CHEMINGV.ZC untouched,
// and the message names zendaro.mdb and the two ways on; with an edition,
// zendaro.mdb is made for it with its rows, the other files keep their data.
TEST_F(DataFolderCommand, AFolderThatLostZendaroIsRefusedOrGivenANewOne) {
    const struct {
        const char* what;
        bool empty;   // an empty zendaro.mdb left, else none
    } lost[] = {{"zendaro.mdb deleted", false}, {"zendaro.mdb emptied", true}};
    for (const auto& l : lost) {
        SCOPED_TRACE(l.what);
        QDir(tmp_.path()).removeRecursively();
        QDir().mkpath(app_);
        ASSERT_EQ(command({"--edition", "VK", "--company", "GARAGE MARTIN"}).code, 0);
        {
            auto vente = db::Database::open(folder_ + "vente.mdb");   // a document of the firm
            vente->execute("INSERT INTO strfacent (fac_no, fac_nom) VALUES ('000001', 'DURAND')");
        }
        QFile::remove(app_ + "/CHEMINGV.ZC");
        ASSERT_TRUE(QFile::remove(folder_ + "zendaro.mdb"));
        if (l.empty) db::Database::openOrCreate(folder_ + "zendaro.mdb");
        QMap<QString, QByteArray> before = files();
        for (const QStringList& asked : {QStringList{}, QStringList{"--company", "GARAGE MARTIN"}}) {
            const Outcome r = command(asked);
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains(l.empty ? "zendaro.mdb qui ne contient aucune table" : "n'a plus son fichier zendaro.mdb"))
                << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("Rien n'a été créé ni modifié") && r.err.contains("copie de sauvegarde") &&
                        r.err.contains("--edition CODE --company NOM"))
                << r.err.toStdString();
            EXPECT_EQ(r.out.toStdString(), "");
            EXPECT_EQ(files(), before);
        }
        // a new zendaro.mdb asked for
        QMap<QString, QString> held;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key().endsWith(".mdb") && !it.key().endsWith("/zendaro.mdb"))
                held.insert(it.key(), test_support::readAlone(it.key()));
        const Outcome r = command({"--edition", "VK", "--company", "GARAGE MARTIN"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "VK GARAGE MARTIN");
        EXPECT_GT(zendaro()->scalar("SELECT count(*) FROM strarticle WHERE col_art = 'TXT'").toInt(), 0);
        EXPECT_GT(zendaro()->scalar("SELECT count(*) FROM strparrgt").toInt(), 0);
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            EXPECT_EQ(test_support::readAlone(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        EXPECT_TRUE(QFile::exists(app_ + "/CHEMINGV.ZC"));
    }
}

// A folder that holds none of the program's data files but an empty
// zendaro.mdb (a first creation stopped) is a new folder, made as asked; so
// is one that holds other files than the program's.
TEST_F(DataFolderCommand, AFolderWithoutDataFilesIsMadeAsANewOne) {
    QDir().mkpath(folder_);
    QFile other(folder_ + "notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("à garder\n");
    other.close();
    const Outcome r = command({});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(text("SELECT spe_cod FROM strspecif"), shell::editionCodes().standard);
}

// A data file that another program switched to WAL journal mode (a mode that
// stays in the file) is updated as another.
TEST_F(DataFolderCommand, AFolderWhoseFilesAreInWalModeIsUpdated) {
    ASSERT_EQ(command({"--edition", "VK"}).code, 0);
    const struct {
        const char* file;
        const char* table;   // dropped, made again by the update
    } files[] = {{"zendaro.mdb", "strparuni"}, {"vente.mdb", "strfaclig"}};
    for (const auto& f : files) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder_ + f.file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const QByteArray sql = QByteArray("PRAGMA journal_mode = WAL; DROP TABLE ") + f.table;
        EXPECT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    const Outcome r = command({});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const auto& f : files) {
        auto d = db::Database::open(folder_ + f.file);
        EXPECT_EQ(d->scalar("PRAGMA journal_mode").toString().toStdString(), "wal") << f.file;
        EXPECT_TRUE(d->tableExists(f.table)) << f.file;
    }
    EXPECT_EQ(text("SELECT spe_cod FROM strspecif"), "VK");
}

// The command line is read whole: an option given without its value (as the
// last word, or followed by another option), an unknown option and a word of
// too many are refused, naming it with the usage, and nothing is written,
// on a new folder as on an existing one.
TEST_F(DataFolderCommand, AnOptionWithoutItsValueOrUnknownIsRefusedAndNothingIsWritten) {
    const struct {
        QStringList words;
        const char* told;
    } cases[] = {
        {{"--company", "X", "--edition"}, "L'option --edition attend une valeur (CODE)."},
        {{"--edition", "VK", "--company"}, "L'option --company attend une valeur (NOM)."},
        {{"--siret"}, "L'option --siret attend une valeur (NUMERO)."},
        {{"--vat-number"}, "L'option --vat-number attend une valeur (NUMERO)."},
        {{"--address"}, "L'option --address attend une valeur (LIGNE)."},
        {{"--app-dir"}, "L'option --app-dir attend une valeur (DOSSIER)."},
        {{"--company", "--edition", "VK"}, "L'option --company attend une valeur (NOM)."},
        {{"--edition", "--company", "GARAGE MARTIN"}, "L'option --edition attend une valeur (CODE)."},
        {{"--editon", "VK"}, "Option inconnue : --editon."},
        {{"--bogus"}, "Option inconnue : --bogus."},
        {{"-bogus"}, "Option inconnue : -bogus."},
        {{"--company", "GARAGE", "MARTIN"}, "Argument inattendu : \"MARTIN\""},
        {{"--help=oui"}, "L'option --help ne prend pas de valeur."},
    };
    const auto refusedAll = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.words.join(' ').toStdString());
            const QMap<QString, QByteArray> before = files();
            const Outcome r = command(c.words);
            EXPECT_EQ(r.code, 2);
            EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.told))) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("Usage : zendaro --create-data DOSSIER") || r.err.contains("zendaro --create-data DOSSIER"))
                << r.err.toStdString();
            EXPECT_EQ(r.out.toStdString(), "");
            EXPECT_EQ(files(), before);
        }
    };
    refusedAll();
    EXPECT_FALSE(QDir(folder_).exists());
    EXPECT_FALSE(QFile::exists(app_ + "/CHEMIN.ZC"));
    // the folder itself missing
    testing::internal::CaptureStderr();
    EXPECT_EQ(program::dataFolderCommand({"zendaro", "--create-data"}), 2);
    EXPECT_TRUE(QString::fromStdString(testing::internal::GetCapturedStderr()).startsWith("L'option --create-data attend"));
    // an existing folder
    ASSERT_EQ(command({"--edition", "VK", "--company", "GARAGE MARTIN"}).code, 0);
    refusedAll();
    EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "VK GARAGE MARTIN");
    // the forms that are given their value
    const Outcome joined = command({"--edition=vk", "--company=GARAGE MARTIN"});
    EXPECT_EQ(joined.code, 0) << joined.err.toStdString();
    EXPECT_FALSE(joined.out.contains("non appliqué")) << joined.out.toStdString();
}

// A folder made before it kept the rows it was given (its rows there, its
// ledger empty): its first update records every starting row it holds, so a
// row the firm deletes afterwards stays deleted at the next update.
TEST_F(DataFolderCommand, AFolderMadeBeforeTheLedgerKeepsTheRowsDeletedAfterItsFirstUpdate) {
    ASSERT_EQ(command({"--edition", "VK"}).code, 0);
    zendaro()->execute("DROP TABLE strdepart");
    ASSERT_EQ(command({}).code, 0);
    const struct {
        const char* table;
        const char* key;
        const char* code;
    } deleted[] = {{"strparrgt", "cde_rglt", "03"}, {"strparuni", "uni_cod", "U"}, {"strarticle", "ref_art", "DECHET"}};
    for (const auto& d : deleted)
        zendaro()->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {QString::fromLatin1(d.code)});
    const Outcome r = command({});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("ajouté")) << r.out.toStdString();
    for (const auto& d : deleted)
        EXPECT_EQ(zendaro()->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(d.table, d.key),
                                    {QString::fromLatin1(d.code)}).toInt(), 0)
            << d.table << " " << d.code;
}

// The disk of a new folder fills when its company row is written: the row
// is written with the folder's tables and starting rows, so the command
// fails and zendaro.mdb holds none of them (the next run makes the folder
// anew), never tables and rows without the row that says their edition.
QString g_fillingFolder;
void fillTheDiskAtTheCompanyRow(sqlite3_stmt* statement) {
    const char* sql = sqlite3_sql(statement);
    if (sql && sqlite3_strnicmp(sql, "INSERT", 6) == 0 && QByteArray(sql).contains("strspecif"))
        db::simulateFullDisk(g_fillingFolder, 0);
}
TEST_F(DataFolderCommand, ANewFolderWhoseDiskFillsAtItsCompanyRowHoldsNothing) {
    g_fillingFolder = folder_;
    db::simulateFullDisk(folder_, 1LL << 30);   // room until the company row
    db::setStatementObserverForTests(&fillTheDiskAtTheCompanyRow);
    const Outcome r = command({"--edition", "VK", "--company", "GARAGE MARTIN"});
    db::setStatementObserverForTests(nullptr);
    db::endFullDisk();
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Le disque de ")) << r.err.toStdString();
    EXPECT_EQ(zendaro()->scalar("SELECT count(*) FROM sqlite_master").toInt(), 0);
    EXPECT_FALSE(QFile::exists(app_ + "/CHEMIN.ZC"));
    // with room again, the folder is made as asked
    const Outcome again = command({"--edition", "VK", "--company", "GARAGE MARTIN"});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(text("SELECT spe_cod || ' ' || spe_nom FROM strspecif"), "VK GARAGE MARTIN");
    EXPECT_GT(zendaro()->scalar("SELECT count(*) FROM strparrgt").toInt(), 0);
}

// A zendaro.mdb in WAL mode whose rows a program that stopped without closing
// it left in its -wal, its -shm gone, on a full disk: the engine cannot make
// the shared memory again. The update says the disk is full, naming it and
// the file (the file is sound: not "non reconnu", which would send the user
// to a saved copy and lose the rows of the -wal), and writes nothing; with
// room again it runs, and the rows are there.
TEST_F(DataFolderCommand, AFullDiskWhereAFileInWalModeMakesItsSharedMemoryIsToldAsSuch) {
    ASSERT_EQ(command({"--edition", "VK"}).code, 0);
    {
        test_support::WalHolder program(folder_ + "zendaro.mdb");
        ASSERT_TRUE(program.ready());
        program.killed();
    }
    ASSERT_TRUE(QFile::remove(folder_ + "zendaro.mdb-shm"));
    const QMap<QString, QByteArray> before = files();
    db::simulateFullDisk(folder_, 0);
    const Outcome r = command({});
    db::endFullDisk();
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.trimmed().toStdString(),
              ("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(folder_)) +
               " est plein : l'opération sur zendaro.mdb y demandait de la place ; elle a été arrêtée, rien n'a été "
               "modifié.")
                  .toStdString());
    // every file as it was; the engine's empty -shm, made before its room
    // was refused, takes no room and is the engine's own
    QMap<QString, QByteArray> after = files();
    EXPECT_LE(after.take(folder_ + "zendaro.mdb-shm").size(), 3);
    EXPECT_EQ(after, before);
    const Outcome again = command({});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(zendaro()->scalar("SELECT count(*) FROM held").toInt(), 200);
    EXPECT_EQ(text("SELECT spe_cod FROM strspecif"), "VK");
}

// Every row an update adds is printed, the catalogue's as well as the
// edition's: here those of a folder made before the folder kept the rows it
// was given, which gets the rows it lacks this once.
TEST_F(DataFolderCommand, EveryRowAnUpdateAddsIsPrinted) {
    ASSERT_EQ(command({"--edition", "VK"}).code, 0);
    const QStringList emptied = {"strparrgt", "strparrep", "strparfac", "strparuni", "strmonnaie", "strarticle"};
    {
        auto z = zendaro();
        z->execute("DROP TABLE IF EXISTS strdepart");
        for (const QString& t : emptied) z->execute("DELETE FROM " + t);
    }
    const Outcome r = command({});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    auto z = zendaro();
    for (const QString& t : emptied) {
        const data::TableDef* def = data::Catalogue::instance().findTable(t, "zendaro.mdb");
        ASSERT_NE(def, nullptr);
        auto rs = db::Recordset::open(z, "SELECT * FROM " + t);
        EXPECT_GT(rs->recordCount(), 0) << t.toStdString();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList key;
            for (const QString& f : def->key) key << rs->text(f);
            const QString line = "ajouté: " + t + " " + key.join(' ');
            EXPECT_TRUE(r.out.split('\n').contains(line)) << line.toStdString() << "\n" << r.out.toStdString();
        }
    }
    // and they are given once
    z->execute("DELETE FROM strparrgt WHERE cde_rglt = '03'");
    EXPECT_FALSE(command({}).out.contains("ajouté"));
}

} // namespace
