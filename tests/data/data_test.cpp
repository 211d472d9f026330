/*
 * Checks how data folders are created and updated, how dates and codes are written as text, and
 * that the bill table is defined alike in each document file. The folder tests call
 * createOrUpdateDataFolder on a temporary directory, alter the files through SQL as a user or an
 * older file would have them, call it again and compare. Those alterations sit in inner blocks, so
 * their database handle is released before the update opens the same file. The other tests need no
 * folder: they call the text functions or read the catalogue directly.
 */
#include "data/catalogue.h"
#include "data/schema/all.h"
#include "data/textforms.h"
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DataFolder, NewFolderHasEveryFileTableAndTheCompanyRow) {
    QTemporaryDir dir;
    // The "data" subfolder does not exist yet, so the call has to create it as well as the files.
    QString folder = dir.path() + "/data/";
    data::FolderOptions o;
    o.edition = "GV";
    o.companyName = "SOCIETE DE DEMONSTRATION";
    data::createOrUpdateDataFolder(folder, o);
    for (const data::FileDef& f : data::Catalogue::instance().files()) {
        // Files the catalogue places elsewhere are not created in a data folder and would fail the
        // check below.
        if (f.location != data::Location::Data) continue;
        auto d = db::Database::open(folder + f.name);
        for (const data::TableDef& t : f.tables) {
            // The catalogue is the reference: each table it lists must exist, with exactly as many
            // fields as its definition. A missing table ends the test, since its fields could not
            // be counted.
            ASSERT_TRUE(d->tableExists(t.name)) << f.name.toStdString() << " " << t.name.toStdString();
            EXPECT_EQ(d->fields(t.name).size(), t.fields.size()) << t.name.toStdString();
        }
    }
    auto z = db::Database::open(folder + "zendaro.mdb");
    auto rs = db::Recordset::open(z, "select * from strspecif");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("spe_cod"), "GV");
    EXPECT_EQ(rs->text("spe_nom"), "SOCIETE DE DEMONSTRATION");
    // The options gave no currency, so EUR comes from the row's own starting values.
    EXPECT_EQ(rs->text("spe_mon"), "EUR");
}

TEST(DataFolder, UpdateAddsWhatIsMissingAndDropsNothing) {
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    data::createOrUpdateDataFolder(folder);
    {
        auto z = db::Database::open(folder + "zendaro.mdb");
        z->execute("UPDATE strspecif SET spe_nom = ?", {"MA SOCIETE"});
        // A table unknown to the catalogue stands for the user's own data, which the update must
        // leave alone.
        z->execute("CREATE TABLE strperso (x VARCHAR(5))");
        z->execute("INSERT INTO strperso VALUES ('garde')");
        // an older file without a field
        z->execute("CREATE TABLE t2 AS SELECT spe_cod, spe_nom, spe_mon FROM strspecif");
        // The three columns were copied to t2 first; dropping the full table and renaming the copy
        // leaves a strspecif with its row but without fields such as spe_pied and spe_dat.
        z->execute("DROP TABLE strspecif");
        z->execute("ALTER TABLE t2 RENAME TO strspecif");
    }
    data::createOrUpdateDataFolder(folder);
    auto z = db::Database::open(folder + "zendaro.mdb");
    EXPECT_EQ(z->scalar("select count(*) from strspecif").toInt(), 1);   // no second company row
    EXPECT_EQ(z->scalar("select spe_nom from strspecif").toString(), "MA SOCIETE");
    EXPECT_EQ(z->scalar("select x from strperso").toString(), "garde");
    // The lost fields must be back, added to the existing row's table rather than obtained by
    // making it anew.
    auto rs = db::Recordset::open(z, "select * from strspecif");
    EXPECT_TRUE(rs->hasField("spe_pied"));
    EXPECT_TRUE(rs->hasField("spe_dat"));
}

// A folder brought up to date gets the starting rows it never had (here the
// options' rows new to it), none of those the user deleted since they were
// written; a row the user changed keeps what the user gave it, a row the
// user added stays (and is not given again under its key), and a second
// update adds nothing.
TEST(DataFolder, UpdateAddsTheMissingStartingRowsAndChangesNone) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    data::createOrUpdateDataFolder(folder);
    {
        auto z = db::Database::open(folder + "zendaro.mdb");
        // A starting row changed under its own key: the update must recognise it by par1_cde and
        // keep 19.6.
        z->execute("UPDATE strparfac SET par1_tx = 19.6, par1_lib = 'TVA 19,6' WHERE par1_cde = '2'");
        z->execute("DELETE FROM strparrgt WHERE cde_rglt = '03'");
        z->execute("DELETE FROM strparcomm");
        // The table is emptied and refilled so that '00' is now the user's row. It shares its key
        // with the "Aucun" row offered below, which must therefore not be added.
        z->execute("INSERT INTO strparcomm (comm_cod, comm_nom) VALUES ('00', 'Maison'), ('C1', 'Paul')");
        // Emptied completely, to show that an empty table is not taken for a new one and filled
        // again.
        z->execute("DELETE FROM strparuni");
    }
    data::FolderOptions options;
    // A starting row names its file, table, columns and values. The closing 2 makes the first two
    // columns of strarticle the key, as the report "strarticle LIBELLE TXT" shows; the other rows
    // are reported by their first column alone.
    options.startingRows = {{"zendaro.mdb", "strparrep", {"rep_cod", "rep_nom"}, {"08", "IVRENE"}},
                            {"zendaro.mdb", "strparcomm", {"comm_cod", "comm_nom"}, {"00", "Aucun"}},
                            {"zendaro.mdb", "strarticle", {"ref_art", "col_art", "lib_art"}, {"LIBELLE", "TXT", "Texte"}, 2}};
    const QStringList done = data::createOrUpdateDataFolder(folder, options);
    EXPECT_TRUE(done.contains("ajouté: strparrep 08"));
    EXPECT_TRUE(done.contains("ajouté: strarticle LIBELLE TXT"));
    // The list returned by the update is checked along with the tables, so a row can be neither
    // added silently nor reported without cause.
    EXPECT_FALSE(done.contains("ajouté: strparcomm 00"));
    auto z = db::Database::open(folder + "zendaro.mdb");
    const auto text = [&](const QString& sql) { return z->scalar(sql).toString(); };
    EXPECT_EQ(text("select par1_tx || ' ' || par1_lib from strparfac where par1_cde = '2'"), "19.6 TVA 19,6");
    EXPECT_EQ(z->scalar("select count(*) from strparrgt where cde_rglt = '03'").toInt(), 0);
    EXPECT_FALSE(done.contains("ajouté: strparrgt 03"));
    EXPECT_EQ(text("select group_concat(comm_cod || ':' || comm_nom, ' ') from (select * from strparcomm order by comm_cod)"),
              "00:Maison C1:Paul");
    EXPECT_EQ(z->scalar("select count(*) from strparuni").toInt(), 0);
    EXPECT_EQ(text("select rep_nom from strparrep where rep_cod = '08'"), "IVRENE");
    EXPECT_EQ(text("select lib_art from strarticle where ref_art = 'LIBELLE' and col_art = 'TXT'"), "Texte");
    EXPECT_EQ(z->scalar("select count(*) from strspecif").toInt(), 1);
    // once more: nothing to add
    const qint64 rows = z->scalar("select (select count(*) from strparfac) + (select count(*) from strparrgt) + "
                                  "(select count(*) from strparcomm) + (select count(*) from strarticle)").toLongLong();
    // The same options are passed again: the rows added a moment ago must now count as present.
    // The report must hold no addition, and the total over the four tables must not move.
    const QStringList again = data::createOrUpdateDataFolder(folder, options);
    EXPECT_TRUE(again.filter("ajouté").isEmpty()) << again.join(", ").toStdString();
    EXPECT_EQ(z->scalar("select (select count(*) from strparfac) + (select count(*) from strparrgt) + "
                        "(select count(*) from strparcomm) + (select count(*) from strarticle)").toLongLong(),
              rows);
}

// A file made before a key became unique may hold two rows of it: the
// update keeps both and still makes the index.
TEST(DataFolder, UpdateKeepsRowsThatAUniqueIndexWouldRefuse) {
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    data::createOrUpdateDataFolder(folder);
    {
        auto n = db::Database::open(folder + "negoce.mdb");
        // The index has to go first, or SQLite would refuse the second 'F1'.
        n->execute("DROP INDEX strfacture_Numero");
        n->execute("INSERT INTO strfacture (fac_no, fac_mont) VALUES ('F1', 10), ('F1', 20)");
    }
    EXPECT_NO_THROW(data::createOrUpdateDataFolder(folder));
    auto n = db::Database::open(folder + "negoce.mdb");
    EXPECT_EQ(n->scalar("select count(*) from strfacture where fac_no = 'F1'").toInt(), 2);
    // SQLite cannot build a unique index over two equal keys, so the update has to make this one
    // in a form that accepts them.
    EXPECT_EQ(n->scalar("select count(*) from sqlite_master where name = 'strfacture_Numero'").toInt(), 1);
}

TEST(TextForms, CodesNumbersDatesAndFlags) {
    EXPECT_EQ(data::code6(42), "000042");
    EXPECT_EQ(data::code6(QString("42")), "000042");
    // Only numbers are padded to six digits: 42 becomes "000042" whether given as a number or as
    // text, while "A42" passes unchanged.
    EXPECT_EQ(data::code6(QString("A42")), "A42");
    EXPECT_EQ(data::line3(7), "007");
    EXPECT_EQ(data::dateText(QDate(2026, 12, 6)), "06/12/2026");
    EXPECT_EQ(data::textFromSortable("20261206"), "06/12/2026");
    EXPECT_EQ(data::flag(true), "O");
    EXPECT_EQ(data::amount2(1234.5), "1234,50");
}

TEST(TextForms, DatesWrittenAndReadBackDigitByDigit) {
    // Each digit in its place: one-digit days and months padded, the turn of
    // a century, the first and last four-digit years; a year before 1000
    // keeps the mask's reading. The sortable text reads back to the date.
    const struct {
        QDate date;
        const char* text;
        const char* sortable;
    } cases[] = {
        {QDate(2026, 1, 9), "09/01/2026", "20260109"},   {QDate(2026, 12, 31), "31/12/2026", "20261231"},
        {QDate(1999, 10, 1), "01/10/1999", "19991001"},  {QDate(2000, 2, 29), "29/02/2000", "20000229"},
        {QDate(1000, 1, 1), "01/01/1000", "10000101"},   {QDate(9999, 12, 31), "31/12/9999", "99991231"},
        {QDate(999, 3, 4), "04/03/0999", "09990304"},    {QDate(), "", ""},
    };
    // Each case goes both ways: the date to its two texts, then the sortable text back to the
    // date. The null date gives empty texts, and an empty text reads back as a null date.
    for (const auto& c : cases) {
        EXPECT_EQ(data::dateText(c.date), c.text) << c.text;
        EXPECT_EQ(data::sortableDate(c.date), c.sortable) << c.text;
        EXPECT_EQ(data::dateFromSortable(QString::fromLatin1(c.sortable)), c.date) << c.text;
    }
    // In turn: seven characters, month 13, 30 February, a letter O in place of a zero, and eight
    // blanks. Each must give an invalid date, not a nearby valid one.
    for (const char* notADate : {"2026011", "20261301", "20260230", "2026O109", "        "})
        EXPECT_FALSE(data::dateFromSortable(QString::fromLatin1(notADate)).isValid()) << notADate;
}

TEST(DataFolder, EveryDocumentFileHoldsTheSameBillTable) {
    // The print forms write the bill into the file of the document they
    // print: every such file has the one definition of strtraite.
    const data::TableDef* vente = data::Catalogue::instance().findTable("strtraite", "vente.mdb");
    ASSERT_NE(vente, nullptr);
    // The definition in vente.mdb is pinned here by its field count and key, then serves as the
    // model for the other files.
    EXPECT_EQ(vente->fields.size(), 23u);
    EXPECT_EQ(vente->key, QStringList{"trt_fact"});
    for (const QString& file : data::billOfExchangeFiles()) {
        const data::TableDef* t = data::Catalogue::instance().findTable("strtraite", file);
        ASSERT_NE(t, nullptr) << file.toStdString();
        // Equal sizes are required before the loop, which reads both lists with one index. Fields
        // are compared by position, so the same fields in another order would fail too.
        ASSERT_EQ(t->fields.size(), vente->fields.size()) << file.toStdString();
        for (size_t i = 0; i < t->fields.size(); ++i) {
            EXPECT_EQ(t->fields[i].name, vente->fields[i].name);
            EXPECT_EQ(t->fields[i].type, vente->fields[i].type);
            EXPECT_EQ(t->fields[i].size, vente->fields[i].size);
        }
    }
}
