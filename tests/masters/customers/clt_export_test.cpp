/*
 * Exercises the customer CSV export, from single values up to the complete run. The plain tests
 * check quoting, the header line and the file name; the fixture tests insert rows into the test
 * database, run the export into the data folder, then examine the file's bytes and the messages
 * shown. The day is pinned and the open handler replaced before a run, so the file name is
 * predictable and no outside program starts. The failure tests look at the returned path and the
 * messages as well as at the file.
 */
#include "masters/customers/clt_export.h"

#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "masters/customers/clt_testdata.h"

#include <QFile>

using namespace masters::customers;
using clt_testdata::addRow;

namespace {

// Gives each test an open customer database and a fixed day. The test framework builds a new
// fixture object per test, so db_ is not carried from one to the next.
class CltExport : public testing_support::AppFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the database path below is built on dataDir().
        AppFixture::SetUp();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        // The export takes its date from vb::Date(), so the file is called Client_20260309.csv
        // whatever day the tests run.
        vb::setToday(QDate(2026, 3, 9));
    }
    // Reads without QIODevice::Text, so line endings are not translated and CR LF can be checked
    // as written. EXPECT_TRUE does not stop the test: a file that fails to open gives an empty
    // array.
    QByteArray readFile(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // The export as the customer screen runs it, into the data folder; the
    // spreadsheet program is not started.
    QString exportList(const QString& sql, const QVariantList& params, bool irEdition) {
        // Answering true means the file was opened. Tests that watch the opening install their own
        // handler and call runCustomerCsvExport directly.
        os::setOpenHandler([](const QString&) { return true; });
        return runCustomerCsvExport(*db_, sql, params, dataDir(), vb::Date(), irEdition);
    }
    db::DatabasePtr db_;
};

TEST(CltCsvValue, QuotesOnlyValuesThatWouldShiftTheColumns) {
    struct Case { QString in, out; };
    // A comma, a double quote or a line break puts quotes around the value, and a quote inside it
    // is doubled. The decimal comma of 2,5 counts as well. An empty value stays empty, without a
    // pair of quotes.
    const Case cases[] = {
        {"DUPONT", "DUPONT"},
        {"", ""},
        {"12, rue des Lilas", "\"12, rue des Lilas\""},
        {"Le \"Relais\"", "\"Le \"\"Relais\"\"\""},
        {"Bât. A\r\nEscalier 2", "\"Bât. A\r\nEscalier 2\""},
        {"ligne\nseule", "\"ligne\nseule\""},
        {"2,5", "\"2,5\""},
    };
    for (const Case& c : cases) EXPECT_EQ(csvValue(c.in), c.out) << c.in.toStdString();
}

TEST(CltCsvValue, HeaderAndFileName) {
    EXPECT_EQ(customerCsvHeader(false),
              "Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,Tel,Tel,Fax,Fax,Famille,sousfam,rep");
    // The IR edition only appends three columns, so the first sixteen keep their positions in both
    // editions.
    EXPECT_EQ(customerCsvHeader(true), customerCsvHeader(false) + ",nom representant,commissions,lien");
    EXPECT_EQ(customerCsvFileName(QDate(2026, 3, 9)), "Client_20260309.csv");
}

TEST_F(CltExport, WritesEveryCustomerInListOrderWithAwkwardValuesKeptInTheirColumns) {
    // Inserted first but expected last: the file keeps the order of the query, here by name, which
    // gives ABEL, Le "Relais", ZOLA.
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_int", "M."}, {"clt_nom", "ZOLA"},
                               {"clt_ad1", "12, rue des Lilas"}, {"clt_vil", "Sète"}, {"clt_tel", "0467000000"},
                               {"clt_cdf", "001"}, {"clt_cdsf", "002"}, {"clt_rep", "03"}});
    addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "Le \"Relais\""}, {"clt_ad2", "Bât. A\r\nEsc. 2"}});
    // A row whose fields are all Null but the name.
    db_->execute("INSERT INTO strclient (clt_nom) VALUES ('ABEL')");

    const QString path = exportList("select * from strclient order by clt_nom", {}, false);
    EXPECT_EQ(path, dataDir() + "Client_20260309.csv");

    // The encoding is checked on the bytes, because decoded text would no longer show it. In the
    // literal below, \xe8 ends before the t, which is not a hexadecimal digit.
    const QByteArray bytes = readFile(path);
    // Windows-1252: "è" is one byte; every line ends with CR LF.
    EXPECT_TRUE(bytes.contains("S\xe8te"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QString text = os::fromWindows1252(bytes);
    // Null text fields come out empty, while Null in the last three columns comes out as 000, 000
    // and 00. The address containing CR LF is one quoted value, so that record spans two physical
    // lines.
    EXPECT_EQ(text,
              customerCsvHeader(false) + "\r\n"
              ",,ABEL,,,,,,,,,,,000,000,00\r\n"
              "000002,,\"Le \"\"Relais\"\"\",,,\"Bât. A\r\nEsc. 2\",,,,,,,,000,000,00\r\n"
              "000001,M.,ZOLA,,\"12, rue des Lilas\",,,,Sète,0467000000,,,,001,002,03\r\n");
}

TEST_F(CltExport, IrEditionAddsRepresentativeNameRateAndFolder) {
    addRow(*db_, "strparrep", {{"rep_cod", "07"}, {"rep_nom", "MARTIN"}});
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}, {"clt_rep", "07"}, {"clt_enc", 2.5},
                               {"clt_chemin", "c:\\docs\\a"}});
    addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "B"}, {"clt_rep", "99"}, {"clt_enc", 3.0}});
    const QString path = exportList("select * from strclient where clt_cod >= ? order by clt_cod", {"000001"}, true);
    // Splitting on CR LF works here because no value contains a line break. Index 0 is the header,
    // and the final CR LF leaves an empty last piece.
    const QStringList lines = os::fromWindows1252(readFile(path)).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    // The rate 2.5 is written with a decimal comma, which then forces the quotes; 3.0 in the next
    // record becomes a plain 3.
    EXPECT_EQ(lines[1], "000001,,A,,,,,,,,,,,000,000,07,MARTIN,\"2,5\",c:\\docs\\a");
    // An unknown representative leaves its column empty.
    EXPECT_EQ(lines[2], "000002,,B,,,,,,,,,,,000,000,99,,3,");
}

TEST_F(CltExport, RunReportsTheFileThenOpensItWithoutWaiting) {
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}});
    QStringList opened;
    // Records the paths instead of starting a program. After the first export the list must hold
    // exactly one.
    os::setOpenHandler([&](const QString& p) { opened << p; return true; });
    gl_chemin = dataDir();
    const QString path = runCustomerCsvExport(*db_, "select * from strclient", {}, gl_chemin, vb::Date(), false);
    EXPECT_EQ(path, dataDir() + "Client_20260309.csv");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "FICHIER " + path + "TERMINE");
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);

    // A second export the same day replaces the file.
    db_->execute("DELETE FROM strclient");
    // Code 000001 is no longer in the table, so finding it in the file would mean the new rows had
    // been added after the old content.
    addRow(*db_, "strclient", {{"clt_cod", "000009"}, {"clt_nom", "NEUF"}});
    runCustomerCsvExport(*db_, "select * from strclient", {}, gl_chemin, vb::Date(), false);
    const QString text = os::fromWindows1252(readFile(path));
    EXPECT_TRUE(text.contains("000009,,NEUF"));
    EXPECT_FALSE(text.contains("000001"));
}

TEST_F(CltExport, NoSpreadsheetStillLeavesTheFileAndSaysWhy) {
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}});
    // False stands for an opening that failed. The file is already written by then, so its path is
    // still returned and the completion message comes before the one about the failure.
    os::setOpenHandler([](const QString&) { return false; });
    const QString path = runCustomerCsvExport(*db_, "select * from strclient", {}, dataDir(), vb::Date(), false);
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].prompt.endsWith("TERMINE"));
    EXPECT_TRUE(messages()[1].prompt.startsWith("Acces Excel impossible \r\n"));
    // The message has to go on after the fixed prefix, because the reason follows the line break.
    EXPECT_GT(messages()[1].prompt.size(), QString("Acces Excel impossible \r\n").size());
}

TEST_F(CltExport, EmptyListWritesNothingAndSaysSo) {
    bool opened = false;
    os::setOpenHandler([&](const QString&) { opened = true; return true; });
    const QString path = runCustomerCsvExport(*db_, "select * from strclient", {}, dataDir(), vb::Date(), false);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(QFile::exists(dataDir() + "Client_20260309.csv"));
    EXPECT_EQ(lastMessage(), "Aucun client à exporter");
    EXPECT_FALSE(opened);
}

TEST_F(CltExport, FileThatCannotBeWrittenIsReportedAndNothingOpens) {
    addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "A"}});
    bool opened = false;
    os::setOpenHandler([&](const QString&) { opened = true; return true; });
    // Run as the export button runs it: the error goes to the program's report.
    QString path;
    // The folder absent/ does not exist, so the write fails with an error that ui::dispatch
    // catches and turns into false. The assignment to path is never reached, and the string stays
    // empty.
    EXPECT_FALSE(ui::dispatch([&] {
        path = runCustomerCsvExport(*db_, "select * from strclient", {}, dataDir() + "absent/", vb::Date(), false);
    }));
    EXPECT_TRUE(path.isEmpty());
    // The pointer must be back to its default even when the run is left through an error.
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
    EXPECT_FALSE(opened);
    // Stops the test when there is no message, because back() needs at least one element.
    ASSERT_FALSE(messages().empty());
    EXPECT_FALSE(messages().back().prompt.contains("TERMINE"));
}

} // namespace
