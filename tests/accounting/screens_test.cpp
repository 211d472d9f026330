/*
 * Drives the accounting transfer screens through their own button handlers: a test seeds invoices
 * in vente.mdb, types a date, calls cmdok_Click to select and, when something is selected,
 * cmdValide_Click to post. The outcome is read back from the messages, the printed documents, the
 * marks in strfacent and the entries in strecrit. An edition other than the fixture's is set
 * before the form is shown, because it decides which controls are visible. Forms close through the
 * event loop, so processEvents runs before a test checks that one is gone or shows the next.
 */
#include "accounting/GV_trsfac.h"
#include "accounting/VK_trscpt.h"
#include "accounting/XA_trsfac.h"
#include "accounting/forms.h"
#include "accounting/posting.h"
#include "support/fixture.h"

#include "data/catalogue.h"
#include "shell/globals.h"

#include <QDir>
#include <QFile>

namespace {

class TransferScreens : public testing_support::AppFixture {
protected:
    // The base fixture comes first because dataDir() is read right after it, and the forms are
    // registered before a test shows one, which GV_trsfac0 needs as it is asked for by name.
    void SetUp() override {
        AppFixture::SetUp();
        accounting::registerForms();
        sales = db::Database::open(dataDir() + "vente.mdb");
        compta = db::Database::open(dataDir() + "compta.mdb");
    }
    // Writes one invoice as three rows: the header ('ENT'), line '000' and line '001'. The line
    // amount is separate from ht so that a test can unbalance the piece: 100, 20, 100 gives 120
    // against 100 + 20, while 100, 20, 150 gives 120 against 170.
    void invoice(const QString& no, const QString& datf, double ht, double tva, double line, const QString& mark = "N") {
        // datf is yyyymmdd and is cut by position, so "20080410" becomes "10/04/2008".
        const QString fdat = datf.mid(6, 2) + "/" + datf.mid(4, 2) + "/" + datf.left(4);
        // The bound values follow the order of the columns; fdat is given twice, for fac_fdat and
        // fac_edat, and ht + tva becomes fac_ttc.
        sales->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_datf, fac_fdat, fac_edat, fac_cpt, "
                       "fac_ht, fac_ttc, fac_tv1, fac_sai, fac_eur, fac_esc, fac_rem, fac_port) "
                       "values (?, 'ENT', '000123', 'DUPONT', ?, ?, ?, ?, ?, ?, ?, 'EUR', 100000, 0, 0, 0)",
                       {no, datf, fdat, fdat, mark, ht, ht + tva, tva});
        // This line has neither account nor amount. The tests expect three entries per invoice, so
        // posting must draw none from it.
        sales->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
        sales->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_cpta, fac_ht) "
                       "values (?, '001', 'X', '000', '706000000', ?)",
                       {no, line});
    }
    bool printed(const QString& text) {
        for (const print::Document& d : printer().documents())
            if (d.contains(text)) return true;
        return false;
    }
    // Looks through the messages by prefix, not just the last one, so wording or counts after the
    // start do not matter.
    bool shown(const QString& start) {
        for (const ui::ShownMessage& m : messages())
            if (m.prompt.startsWith(start)) return true;
        return false;
    }
    db::DatabasePtr sales, compta;
};

} // namespace

TEST_F(TransferScreens, StandardTransferPostsListsUnbalancedAndCloses) {
    invoice("000001", "20080410", 100, 20, 100);
    invoice("000002", "20080411", 100, 20, 150);
    auto& f = ui::forms::show<XA_trsfac>();
    EXPECT_FALSE(f.Cmdciel->isVisibleTo(&f));
    EXPECT_FALSE(f.Frame2->isVisibleTo(&f));

    // An impossible or empty date is said, and nothing is selected.
    f.Mskdat->setText("31/02/2008");
    f.cmdok_Click();
    EXPECT_EQ(lastMessage(), "Date invalide : 31/02/2008");
    f.Mskdat->setText("");
    f.cmdok_Click();
    EXPECT_EQ(lastMessage(), "Veuillez saisir la date du transfert");
    EXPECT_TRUE(f.Frame1->isVisibleTo(&f));

    // A valid date earlier than both invoices selects nothing, and the date frame stays up for
    // another try.
    f.Mskdat->setText("01/01/2008");
    f.cmdok_Click();
    EXPECT_EQ(lastMessage(), "Aucune facture à transférer en compta");
    EXPECT_TRUE(f.Frame1->isVisibleTo(&f));

    // The date is an upper limit: the invoices of 10 and 11 April are both taken. The unbalanced
    // one is listed too, since balance is judged only at posting.
    f.Mskdat->setText("30/04/2008");
    f.cmdok_Click();
    EXPECT_EQ(f.selected(), QStringList({"000001", "000002"}));
    EXPECT_FALSE(f.Frame1->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdValide->isVisibleTo(&f));
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    f.cmdValide_Click();
    EXPECT_TRUE(shown("Transfert terminé"));
    EXPECT_TRUE(lastMessage().contains("1 pièce(s) transférée(s)"));
    // Three entries for 000001 alone: customer 120, sales 100 and VAT 20. Nothing of 000002 may
    // reach the file.
    EXPECT_EQ(compta->scalar("select count(*) from strecrit").toInt(), 3);
    // The unbalanced piece is printed for posting by hand.
    EXPECT_TRUE(printed("LISTE DES ECRITURES NON EQUILIBREES A PASSER MANUELLEMENT EN COMPTA"));
    // The account is 411 followed by the customer code 000123, and the debit is 100 + 20.
    EXPECT_TRUE(printed("FACTURE No 000002/DUPONT 11/04/2008 411000123 D 120"));
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_trsfac"));
}

TEST_F(TransferScreens, IrExportButtonPrintsTheJournalAndWritesTheFile) {
    setEdition("IR");
    invoice("000001", "20080410", 100, 20, 100);
    auto& f = ui::forms::show<XA_trsfac>();
    EXPECT_TRUE(f.Cmdciel->isVisibleTo(&f));
    // Nothing has been posted yet, so the export has no entry to write.
    f.Cmdciel_Click();
    EXPECT_EQ(lastMessage(), "Aucune ecriture");

    f.Mskdat->setText("30/04/2008");
    f.cmdok_Click();
    f.cmdValide_Click();
    processEvents();
    auto& g = ui::forms::show<XA_trsfac>();
    // The reply is queued before the click, because the handler asks its question while it runs.
    answer({ui::vbYes});
    g.Cmdciel_Click();
    EXPECT_EQ(lastMessage(), "FICHIER ximport.TXT TERMINE");
    EXPECT_EQ(g.Label3->Caption(), "DEBIT  : 120,00");
    EXPECT_TRUE(printed("TOTAUX DU JOURNAL"));
    QFile file(dataDir() + "ximport.TXT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Three entries of 144 bytes each make 432, any line ending included.
    EXPECT_EQ(file.readAll().size(), 3 * 144);
}

TEST_F(TransferScreens, IrTransferOfInvoicesPostedMeanwhileElsewhereKeepsTheirEntries) {
    setEdition("IR");
    invoice("000001", "20080410", 100, 20, 100);
    auto& f = ui::forms::show<XA_trsfac>();
    f.Mskdat->setText("30/04/2008");
    f.cmdok_Click();
    ASSERT_EQ(f.selected(), QStringList({"000001"}));
    {
        // Another workstation transfers the same invoice first.
        accounting::InvoiceTransfer other(gl_chemin, accounting::PostingContext{"IR", "EUR", accounting::kWaitingAccount});
        other.clearEntriesAtFirstPosting();
        ASSERT_EQ(other.run({"000001"}, accounting::selectionMarks("IR", false)).posted, 1);
    }
    // The screen still holds the selection made before the other transfer. It must report the
    // invoice as already posted, and must not clear the three entries the other run wrote.
    f.cmdValide_Click();
    EXPECT_TRUE(lastMessage().contains("1 facture(s) déjà transférée(s) depuis un autre poste"));
    EXPECT_EQ(compta->scalar("select count(*) from strecrit where mvt_lib like '%000001%'").toInt(), 3);
}

// The multi-depot edition posts its two firms apart: "Autres" lists and
// posts the firm's own open invoices ("N", marked "T" once posted), "Telmor
// France" those of the sister firm ("R", marked "F"); neither run touches the
// other firm's invoice.
TEST_F(TransferScreens, EachFirmOfTheMultiDepotEditionPostsOnlyItsOwnInvoices) {
    setEdition("VK");
    invoice("000001", "20080410", 100, 20, 100, "N");
    invoice("000002", "20080411", 200, 40, 200, "R");
    // Header rows only, sorted before they are joined, so the state of both invoices compares as
    // one string such as "000001=T 000002=R".
    const auto marks = [&] {
        return sales->scalar("select group_concat(fac_no || '=' || fac_cpt, ' ') from (select fac_no, fac_cpt from strfacent "
                             "where fac_lg = 'ENT' order by fac_no)")
            .toString();
    };
    const auto posted = [&](const QString& no) {
        return compta->scalar("select count(*) from strecrit where mvt_lib like ?", {"%" + no + "%"}).toInt();
    };
    struct Case {
        const char* firm;
        int option;            // the index of the firm's choice in "Choix du transfert"
        const char* listed;    // the only invoice listed and posted
        const char* marksAfter;
    };
    // The order matters: the second case expects the "T" left by the first.
    const Case cases[] = {
        {"Autres", 1, "000001", "000001=T 000002=R"},
        {"Telmor France", 0, "000002", "000001=T 000002=F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firm);
        const int entriesBefore = compta->scalar("select count(*) from strecrit").toInt();
        auto& f = ui::forms::show<XA_trsfac>();
        ASSERT_TRUE(f.Frame2->isVisibleTo(&f));
        ASSERT_EQ(f.Option1[size_t(c.option)]->text(), c.firm);
        f.Option1[size_t(c.option)]->setChecked(true);
        f.Mskdat->setText("30/04/2008");
        f.cmdok_Click();
        EXPECT_EQ(f.selected().join(" ").toStdString(), c.listed);
        f.cmdValide_Click();
        processEvents();
        EXPECT_TRUE(lastMessage().contains("1 pièce(s) transférée(s)")) << lastMessage().toStdString();
        EXPECT_EQ(marks().toStdString(), c.marksAfter);
        // Its piece alone: customer, sales and VAT entries of its invoice.
        EXPECT_EQ(posted(c.listed), 3);
        // The growth of the whole table is checked as well, which would reveal entries whose label
        // does not carry the invoice number.
        EXPECT_EQ(compta->scalar("select count(*) from strecrit").toInt(), entriesBefore + 3);
    }
    // Each firm's invoice posted once: neither run finds anything more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firm);
        auto& f = ui::forms::show<XA_trsfac>();
        f.Option1[size_t(c.option)]->setChecked(true);
        f.Mskdat->setText("30/04/2008");
        f.cmdok_Click();
        EXPECT_EQ(lastMessage().toStdString(), "Aucune facture à transférer en compta");
        // Without a posting the form stays open, so it is unloaded by hand and the next round
        // starts from a new one.
        ui::forms::unload(&f);
        processEvents();
    }
}

TEST_F(TransferScreens, GvScreensCopyPostAndMark) {
    setEdition("GV");
    const QString folder = appDir() + "/gvcpt/";
    QDir().mkpath(folder);
    auto gvCompta = data::openWorkFile(folder + "compta.mdb", "compta.mdb");
    // The file gives the screens the accounting folder, so it has to exist before posting starts.
    writeAppFile("CHEMINGV.ZC", folder);
    invoice("000001", "20080410", 100, 20, 100);

    auto& f = ui::forms::show<GV_trsfac>();
    f.Mskdat->setText("30/04/2008");
    f.cmdok_Click();
    EXPECT_EQ(f.selected(), QStringList({"000001"}));
    f.cmdValide_Click();
    processEvents();
    // Validating the first screen opens this second one, which posts into the folder's own
    // compta.mdb; the entries are therefore counted in gvCompta.
    EXPECT_TRUE(ui::forms::isLoaded("GV_trsfac0"));
    EXPECT_TRUE(lastMessage().startsWith("Traitement terminé"));
    EXPECT_EQ(gvCompta->scalar("select count(*) from strecrit").toInt(), 3);
    EXPECT_EQ(sales->scalar("select fac_cpt from strfacent where fac_no = '000001'").toString(), "T");
}

TEST_F(TransferScreens, GvPostingWithoutAccountingFolderIsReported) {
    setEdition("GV");
    // No CHEMINGV.ZC was written in this test, and the message must name the file that is lacking.
    ui::forms::show("GV_trsfac0");
    EXPECT_TRUE(lastMessage().contains("CHEMINGV.ZC"));
}

TEST_F(TransferScreens, TransferNotesScreen) {
    setEdition("VK");
    auto& f = ui::forms::show<VK_trscpt>();
    f.Mskdat->setText("31/03/2008");
    f.cmdok_Click();
    EXPECT_EQ(lastMessage(), "Aucune facture à transférer en compta");
    processEvents();
    // With nothing to transfer this screen closes itself, whereas XA_trsfac stays open on its
    // date.
    EXPECT_FALSE(ui::forms::isLoaded("VK_trscpt"));
}
