// The data-folder command run on a folder that exists, as `./run` runs it at
// every start: what it adds and says, what it refuses, and what it leaves as
// the firm made it.
#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "program/program.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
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
    // The command as `./run` gives it.
    Outcome asRunDoes() { return command({"--edition", "XA", "--company", "SOCIETE DE DEMONSTRATION"}); }
    db::DatabasePtr zendaro() const { return db::Database::open(folder_ + "zendaro.mdb"); }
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
// company row (an empty file, or its tables without their rows): the next
// run makes the folder the edition and company asked, with that edition's
// rows, and later updates keep that edition.
TEST_F(DataFolderCommand, AStoppedFirstCreationIsMadeWithTheEditionAndCompanyAsked) {
    const struct {
        const char* what;
        bool tables;
    } stopped[] = {{"an empty file", false}, {"its tables without rows", true}};
    for (const auto& s : stopped) {
        SCOPED_TRACE(s.what);
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
        {
            auto z = db::Database::openOrCreate(folder_ + "zendaro.mdb");
            if (s.tables) data::ensureFile(*z, *data::Catalogue::instance().findFile("zendaro.mdb"), false);
        }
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
