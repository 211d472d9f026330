// The print, export and history buttons of the customer screen.
#include "masters/customers/XA_cltges.h"
#include "masters/customers/clt_prints.h"
#include "masters/customers/forms.h"

#include "data/catalogue.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"
#include "masters/customers/clt_testdata.h"

#include <QFile>

using clt_testdata::addRow;

namespace {

// Each test starts with two customers whose code order and name order differ (000001 ZOLA, 000002
// ABEL), so a check on row order also tells which sort was used. Only ZOLA has amounts in
// clt_consig and clt_deconsig, which the deposit report relies on.
class CltScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::customers::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "ZOLA"}, {"clt_consig", 12.5},
                                   {"clt_deconsig", 2.5}});
        addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "ABEL"}});
        gl_spe_nom = "GARAGE DU PORT";
    }
    void TearDown() override {
        // The script is set through a free function and outlives the test body, while a test's
        // lambda may hold references to its locals. Clearing it here keeps the next test from
        // calling into them.
        shell::setPrinterDialogScript({});
        AppFixture::TearDown();
    }
    // To be called before open(), so that the screen loads with the edition, the path file and
    // compta.mdb already in place.
    void useGv() {
        setEdition("GV");
        writeAppFile("CHEMINGV.ZC", dataDir());
        data::openWorkFile(dataDir() + "compta.mdb", "compta.mdb");
    }
    XA_cltges& open() { return ui::forms::load<XA_cltges>(); }
    // Pending events run first, so a form whose removal is still queued counts as closed.
    bool closed() {
        processEvents();
        return ui::forms::find("XA_cltges") == nullptr;
    }
    // Returns the customer rows in the order they were drawn. The x must equal the column's
    // position exactly. The length test keeps out a bare six-digit code and also protects text[0]
    // from an empty text: "000002  ABEL" passes, a heading does not. A document must have been
    // printed, hence the size checks made before it is called.
    QStringList printedRows(double x) {
        QStringList out;
        for (const auto& t : printer().last().texts)
            if (t.x == x && t.text.size() > 6 && t.text[0].isDigit()) out << t.text;
        return out;
    }
    db::DatabasePtr db_;
};

TEST_F(CltScreen, PrintButtonPrintsTheListInItsOrderThenClosesTheScreen) {
    XA_cltges& f = open();
    f.CmdImp->click();
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_EQ(printedRows(300), (QStringList{"000002  ABEL", "000001  ZOLA"}));   // the list is by name
    EXPECT_TRUE(printer().last().contains("LISTE DES CLIENTS"));
    EXPECT_EQ(printer().last().orientation, QPageLayout::Landscape);
    // The document was landscape, yet the printer is back in portrait: the report must not leave
    // its orientation behind for the next print.
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(closed());
}

TEST_F(CltScreen, GvDepositStateFromTheOptionGroup) {
    useGv();
    XA_cltges& f = open();
    f.Option11[3]->setChecked(true);
    // The printer dialog already knows the report (a PDF file is proposed under its title).
    QString titleInDialog;
    // The script runs during the click, in place of the dialog, and returning true accepts the
    // print. It reads the title through a new Printer object, so the title has to be set before
    // the dialog is asked for.
    shell::setPrinterDialogScript([&](shell::PrinterChoice&) {
        titleInDialog = print::Printer().documentTitle();
        return true;
    });
    f.CmdImp->click();
    EXPECT_EQ(titleInDialog, "Etat des consignes");
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printer().last().contains("ETAT DES CONSIGNES"));
    // ABEL has no deposit amounts and is left out of this report, though the plain list prints it.
    EXPECT_EQ(printedRows(300), QStringList{"000001  ZOLA"});
    EXPECT_TRUE(closed());
}

TEST_F(CltScreen, CancelledPrinterDialogPrintsNothingAndCloses) {
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    XA_cltges& f = open();
    // Cleared after loading, so the check below sees only what the click itself says.
    clearMessages();
    f.CmdImp->click();
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(closed());
}

TEST_F(CltScreen, EmptySelectionSaysSoInsteadOfFailing) {
    XA_cltges& f = open();
    // Emptied after the screen has loaded, so it is the print that meets the empty table, not the
    // opening.
    db_->execute("delete from strclient");
    f.CmdImp->click();
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_EQ(lastMessage(), masters::customers::kNoCustomerToPrint);
    EXPECT_TRUE(closed());
}

TEST_F(CltScreen, ExcelButtonExportsTheListAndOpensIt) {
    // The file name carries the day, so the date is fixed: 9 March 2026 gives Client_20260309.csv.
    vb::setToday(QDate(2026, 3, 9));
    QStringList opened;
    // Records the path instead of launching a program; returning true reports the opening as done.
    os::setOpenHandler([&](const QString& p) { opened << p; return true; });
    XA_cltges& f = open();
    f.cmdexcel->click();
    const QString path = dataDir() + "Client_20260309.csv";
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(lastMessage(), "FICHIER " + path + "TERMINE");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = os::fromWindows1252(file.readAll()).split("\r\n");
    // One heading line and two customers make three. A line break at the end of the file would add
    // an empty piece, so more is accepted.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("000002,,ABEL"));
    EXPECT_TRUE(lines[2].startsWith("000001,,ZOLA"));
    // Unlike the print button, the export leaves the screen open.
    EXPECT_FALSE(closed());
}

TEST_F(CltScreen, HistoryButtonShowsThenHidesTheCustomersLines) {
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    addRow(*vente, "strfaclig", {{"fac_no", "000005"}, {"fac_lg", "001"}, {"fac_cde", "000001"}, {"fac_art", "PNEU"},
                                 {"fac_imm", "AB-123-CD"}});
    // One line for each customer: a row count of 1 then proves that the grid is filtered on the
    // code in Txtcod.
    addRow(*vente, "strfaclig", {{"fac_no", "000006"}, {"fac_lg", "001"}, {"fac_cde", "000002"}, {"fac_art", "HUILE"}});
    XA_cltges& f = open();
    f.Txtcod->setText("000001");
    f.cmdhisto->click();
    ASSERT_FALSE(f.DBGrid5->isHidden());
    ASSERT_EQ(f.DBGrid5->rowCount(), 1);
    EXPECT_EQ(f.DBGrid5->cell(0, 2), "PNEU");
    EXPECT_EQ(f.DBGrid5->cell(0, 9), "AB-123-CD");
    EXPECT_EQ(f.DBGrid5->headingText(0), "N° Document");
    // The button works as a toggle, so the grid is hidden here before the code changes; the next
    // click fills it again for 000002.
    f.cmdhisto->click();
    EXPECT_TRUE(f.DBGrid5->isHidden());
    f.Txtcod->setText("000002");
    f.cmdhisto->click();
    ASSERT_EQ(f.DBGrid5->rowCount(), 1);
    EXPECT_EQ(f.DBGrid5->cell(0, 2), "HUILE");
}

TEST_F(CltScreen, PrintWithoutTheDataFileReportsAndCloses) {
    // Our own handle is released before the file is removed, so that no open connection still
    // holds it.
    db_.reset();
    QFile::remove(dataDir() + "zendaro.mdb");
    XA_cltges& f = open();
    clearMessages();
    f.CmdImp->click();
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_FALSE(messages().empty());
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(closed());
}

} // namespace
