#include "accounting/export.h"
#include "support/fixture.h"

#include "platform/os/os.h"

#include <QFile>

using namespace accounting;
using vb::Money;

TEST(ExportFile, WorkedLine) {
    const ExportRow r = exportRow(7, "20080401", "30/04/2008", "FACTURE No 001234/ATELIERS D", "411000000",
                                  Money::fromText("1234.5"), "D");
    EXPECT_EQ(r.c[0], "00007");
    EXPECT_EQ(r.c[1], "VT");
    EXPECT_EQ(r.c[2], "20080401");
    EXPECT_EQ(r.c[3], "20080430");
    EXPECT_EQ(r.c[4], "001234");
    EXPECT_EQ(r.c[6], "FACTURE No 001234/ATELIER");
    EXPECT_EQ(r.c[7], "0000001234,50");
    QString error;
    const QString line = exportLine(r, &error);
    EXPECT_EQ(line, QString("00007VT01/04/200801/04/2008001234      411000000  FACTURE No 001234/ATELIER0000001234,50D") +
                        QString(53, ' '));
    EXPECT_EQ(line.size(), kExportLineLength);
    EXPECT_TRUE(error.isEmpty());
}

TEST(ExportFile, ALabelOutsideWindows1252KeepsTheLineWidthInTheFile) {
    // The file holds one "?" for an emoji, which is two units in memory.
    const QString label = QString::fromUtf8("FACTURE No 000012/\U0001F600\U0001F600 CAFÉ \U0001F600 ZINC");
    QString error;
    const QString line = exportLine(exportRow(12, "20080401", "30/04/2008", label, "411000002", Money(10), "D"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QByteArray bytes = os::toWindows1252(line);
    EXPECT_EQ(bytes.size(), kExportLineLength);
    EXPECT_EQ(bytes.mid(50, 25), QByteArray("FACTURE No 000012/?? CAF\xC9"));
    EXPECT_EQ(bytes.mid(75, 14), "0000000010,00D");
}

TEST(ExportFile, DueDateShortLabelAndTooWideValues) {
    // No due date: c4 takes the entry date; a short label leaves the number blank.
    const ExportRow r = exportRow(1, "20080401", QVariant(), "COURT", "411", Money(5), "C");
    EXPECT_EQ(r.c[3], "20080401");
    EXPECT_EQ(exportRow(1, "20080401", "", "COURT", "411", Money(5), "C").c[3], "20080401");
    EXPECT_EQ(r.c[4], "");
    QString error;
    const QString line = exportLine(r, &error);
    EXPECT_EQ(line.size(), kExportLineLength);
    EXPECT_EQ(line.mid(27, 12), QString(12, ' '));
    EXPECT_EQ(line.mid(50, 25), "COURT" + QString(20, ' '));

    // Values too wide for their column are refused, never shifting the line.
    struct Case { double piece; const char* account; const char* amount; };
    const Case wide[] = {{100000, "411", "1"}, {1, "411000000123", "1"}, {1, "411", "10000000000"}};
    for (const Case& c : wide) {
        QString e;
        EXPECT_TRUE(exportLine(exportRow(c.piece, "20080401", "30/04/2008", "FACTURE No 000001/X", c.account,
                                         Money::fromText(c.amount), "D"),
                               &e)
                        .isEmpty());
        EXPECT_FALSE(e.isEmpty());
    }
}

namespace {
class ExportRun : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        compta = db::Database::open(dataDir() + "compta.mdb");
        path = dataDir() + "ximport.TXT";
    }
    void entry(int piece, int line, const QString& account, double amount, const QString& side,
               const QString& journal = "02", const QString& label = "FACTURE No 000001/DUPONT") {
        compta->execute("insert into strecrit (mvt_num, mvt_pie, mvt_mvt, mvt_lib, mvt_cpt, mvt_mon, mvt_cod, dte_mvt, "
                        "dech_mvt, tri_mvt) values (?, ?, ?, ?, ?, ?, ?, '01/04/2008', '30/04/2008', '20080401')",
                        {journal, piece, line, label, account, amount, side});
    }
    db::DatabasePtr compta;
    QString path;
};
QByteArray fileBytes(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(ExportRun, WritesWorkRowsFileAndTotals) {
    entry(1, 1, "411000001", 120.5, "D", "02", "FACTURE No 000001/DUPÉ");
    entry(1, 2, "706000000", 100, "C");
    entry(1, 3, "445710200", 20.5, "C");
    entry(1, 1, "411000001", 9, "D", "04");   // another journal: not exported
    const ExportResult r = writeExport(*compta, path);
    ASSERT_EQ(r.outcome, ExportResult::Written) << r.message.toStdString();
    EXPECT_EQ(r.message, "FICHIER ximport.TXT TERMINE");
    EXPECT_EQ(r.debit, Money::fromText("120.5"));
    EXPECT_EQ(r.credit, Money::fromText("120.5"));
    EXPECT_EQ(compta->scalar("select count(*) from strciel").toInt(), 3);
    const QByteArray bytes = fileBytes(path);
    EXPECT_EQ(bytes.size(), 3 * (kExportLineLength + 2));
    EXPECT_TRUE(bytes.contains("DUP\xC9"));        // Windows-1252
    EXPECT_EQ(bytes.mid(kExportLineLength, 2), "\r\n");

    // A second export replaces the file and the work rows.
    compta->execute("delete from strecrit where mvt_mvt = 3");
    compta->execute("update strecrit set mvt_mon = 100 where mvt_mvt = 1");
    ASSERT_EQ(writeExport(*compta, path).outcome, ExportResult::Written);
    EXPECT_EQ(compta->scalar("select count(*) from strciel").toInt(), 2);
    EXPECT_EQ(fileBytes(path).size(), 2 * (kExportLineLength + 2));
}

TEST_F(ExportRun, RefusalsAndFailuresChangeNothing) {
    entry(1, 1, "411000001", 100, "D");
    entry(1, 2, "706000000", 100, "C");
    ASSERT_EQ(writeExport(*compta, path).outcome, ExportResult::Written);
    const QByteArray before = fileBytes(path);

    // A value too wide: refused before anything changes.
    entry(2, 1, "4110000012345", 5, "D");
    ExportResult r = writeExport(*compta, path);
    EXPECT_EQ(r.outcome, ExportResult::Refused);
    EXPECT_TRUE(r.message.contains("4110000012345"));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(compta->scalar("select count(*) from strciel").toInt(), 2);

    // The disk fails while writing: the previous file and work rows stay.
    compta->execute("delete from strecrit where mvt_pie = 2");
    entry(3, 1, "411000001", 7, "D");
    os::setWriteFailureForTests(100);
    r = writeExport(*compta, path);
    os::setWriteFailureForTests(-1);
    EXPECT_EQ(r.outcome, ExportResult::Failed);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(compta->scalar("select count(*) from strciel").toInt(), 2);

    // Nothing of journal 02: "Aucune ecriture".
    compta->execute("delete from strecrit");
    EXPECT_EQ(writeExport(*compta, path).outcome, ExportResult::NoEntry);
    EXPECT_EQ(fileBytes(path), before);
}

// An entry changed between the check of every line and their writing (here by
// a trigger on the emptying of the work rows, standing for a posting made
// meanwhile) is refused as in the check: the file is never left with a short
// line, and the previous file and work rows stay.
TEST_F(ExportRun, AnEntryChangedAfterTheCheckIsNeverWrittenShort) {
    entry(1, 1, "411000001", 100, "D");
    entry(1, 2, "706000000", 100, "C");
    ASSERT_EQ(writeExport(*compta, path).outcome, ExportResult::Written);
    const QByteArray before = fileBytes(path);
    compta->execute("create temp trigger widen after delete on strciel begin "
                    "update strecrit set mvt_cpt = '7060000001234' where mvt_mvt = 2; end");
    const ExportResult r = writeExport(*compta, path);
    compta->execute("drop trigger temp.widen");
    EXPECT_EQ(r.outcome, ExportResult::Refused);
    EXPECT_TRUE(r.message.contains("7060000001234")) << r.message.toStdString();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(compta->scalar("select count(*) from strciel").toInt(), 2);
    EXPECT_EQ(compta->scalar("select count(*) from strciel where trim(c6) = '706000000'").toInt(), 1);
}
