// The document manager's print button hands the document shown over to the
// print form of the edition, which opens on it and prints it.
#include "documents/XA_facedt.h"
#include "documents/XA_facges.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "printing/layout_form.h"
#include "program/program.h"
#include "shell/globals.h"
#include "shell/XA_menu.h"
#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

namespace {

class EditionPrintForms : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        program::registerAllForms();
        auto zen = db::Database::open(dataDir() + "zendaro.mdb");
        testing_support::addRow(*zen, "strclient", {{"clt_cod", "000100"}, {"clt_nom", "DUPONT"}, {"clt_exem", 0.0}});
        auto vente = db::Database::open(dataDir() + "vente.mdb");
        addDocument(*vente, "000042", "CLAVIER", 2, 25);
    }
    // The re-print dialog on invoices, its range one document.
    static XA_facedt* reprintDialog(const QString& number) {
        gl_typ_doc = "FAC";
        gl_src_edt = "FAC";
        auto* d = static_cast<XA_facedt*>(ui::forms::show("XA_facedt"));
        if (!d) return nullptr;
        d->Txtfirst->setText(number);
        d->Txtlast->setText(number);
        return d;
    }
    // A document of customer 000100 dated 04/05/2026 with one line.
    static void addDocument(db::Database& d, const QString& number, const QString& label, double quantity, double price) {
        testing_support::addRow(d, "strfacent",
                                {{"fac_no", number}, {"fac_lg", "ENT"}, {"fac_cde", "000100"}, {"fac_nom", "DUPONT"},
                                 {"fac_sai", "EUR"}, {"fac_eur", 100000.0}, {"fac_cpt", "N"}, {"fac_fdat", "04/05/2026"},
                                 {"fac_datf", "20260504"}, {"fac_edat", "04/05/2026"}, {"fac_rglt", "01"},
                                 {"fac_fco", "N"}, {"fac_cdat", "__/__/____"}});
        testing_support::addRow(d, "strfaclig", {{"fac_no", number}, {"fac_lg", "000"}});
        testing_support::addRow(d, "strfaclig",
                                {{"fac_no", number}, {"fac_lg", "001"}, {"fac_art", "ART"}, {"fac_cok", "000"},
                                 {"fac_lib", label}, {"fac_qtel", quantity}, {"fac_pv", price},
                                 {"fac_ht", quantity * price}, {"fac_tva", "2"}});
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(EditionPrintForms, TheManagersPrintButtonOpensTheEditionsForm) {
    for (const char* edition : {"QV", "YG", "NB", "DQ", "UE"}) {
        SCOPED_TRACE(edition);
        const QString form = QString(edition) + "_facedt";
        setEdition(edition);
        gl_typ_doc = "FAC";
        auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        ASSERT_NE(f, nullptr);
        f->DBGrid3->clickRow(0);
        clearMessages();
        f->cmdedit_Click();
        processEvents();
        EXPECT_NE(lastMessage(), shell::notAvailableText());
        auto* p = static_cast<printing::LayoutForm*>(ui::forms::find(form));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->shownNumber(), "000042");
        EXPECT_TRUE(p->Visu->drawing().contains("FACTURE N° 000042 du 04/05/2026"));
        p->Cmdedt->click();
        processEvents();
        EXPECT_TRUE(printer().last().contains("CLAVIER"));
        EXPECT_FALSE(ui::forms::isLoaded(form));
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(EditionPrintForms, TheReprintDialogOpensTheEditionsForm) {
    for (const char* edition : {"QV", "NB", "DQ", "UE"}) {
        SCOPED_TRACE(edition);
        const QString form = QString(edition) + "_facedt";
        setEdition(edition);
        XA_facedt* d = reprintDialog("000042");
        ASSERT_NE(d, nullptr);
        clearMessages();
        d->cmdValide_Click();
        processEvents();
        EXPECT_NE(lastMessage(), shell::notAvailableText());
        auto* p = static_cast<printing::LayoutForm*>(ui::forms::find(form));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->shownNumber(), "000042");
        ui::forms::unloadAll();
        processEvents();
    }
}

// The garage forms write or refresh the bill of an invoice paid by bill at
// every printing: from the list's print button (which hands "N" without
// asking anything) as from the re-print dialog; only the dialog's own "Non"
// to "Génération traites/lcr" leaves the bill as it was.
TEST_F(EditionPrintForms, TheGarageFormsWriteTheBillFromTheListAndTheDialog) {
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    vente->execute("update strfacent set fac_rglt = '05' where fac_no = '000042'");
    const auto bill = [&] {
        return vente->scalar("select trt_edit || '/' || trt_ttc from strtraite where trt_fact = '000042'").toString();
    };
    // Every question answered Non (no letterhead), every message OK.
    ui::setResponder([](const ui::ShownMessage& m) { return int(m.buttons() == ui::vbYesNo ? ui::vbNo : ui::vbOK); });
    const struct {
        const char* edition;
        const char* form;
    } cases[] = {{"OZ", "ZH_facedt"}, {"KS", "zfacedtks"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        vente->execute("delete from strtraite");
        setEdition(c.edition);
        const auto printShown = [&] {
            auto* p = static_cast<printing::PrintForm*>(ui::forms::find(c.form));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->shownNumber(), "000042");
            p->Cmdedt->click();
            processEvents();
            ui::forms::unloadAll();
            processEvents();
        };
        gl_typ_doc = "FAC";
        auto* list = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        ASSERT_NE(list, nullptr);
        list->DBGrid3->clickRow(0);
        list->cmdedit_Click();
        processEvents();
        printShown();
        EXPECT_EQ(bill(), "N/60");
        testing_support::savePdfIfAsked(printer().last(), QString("garage_bill_") + c.edition);

        // The bill printed on paper since; the dialog's "Non" keeps it so,
        // its "Oui" makes it due to print again.
        vente->execute("update strtraite set trt_edit = 'O'");
        for (const bool withBills : {false, true}) {
            SCOPED_TRACE(withBills ? "Oui" : "Non");
            XA_facedt* d = reprintDialog("000042");
            ASSERT_NE(d, nullptr);
            d->Option1[withBills ? 0 : 1]->setValue(true);
            d->cmdValide_Click();
            processEvents();
            printShown();
            EXPECT_EQ(bill(), withBills ? "N/60" : "O/60");
        }
    }
}

// The print button prints the document listed from the file the list reads
// it from: QM's "2 - Les Bons VELDRIN" are its own notes' file, and a note of
// the same number in the deposit notes of the other editions is another
// document.
TEST_F(EditionPrintForms, TheListPrintsEachKindFromTheFileItListsItFrom) {
    const auto note = [&](const QString& file, const QString& label) {
        auto d = db::Database::open(dataDir() + file);
        addDocument(*d, "000016", label, 1, 30);
        return d;
    };
    const db::DatabasePtr veldrin = note("veldrin.mdb", "NOTE VELDRIN");
    const db::DatabasePtr bons = note("bons.mdb", "AUTRE BON");
    const struct {
        const char* edition;
        const char* entry;
        const char* printed;
        db::DatabasePtr file;
    } cases[] = {{"QM", "2 - Les Bons VELDRIN", "NOTE VELDRIN", veldrin}, {"XA", "", "AUTRE BON", bons}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        setEdition(c.edition);
        gl_typ_doc = "CSG";
        auto* list = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        ASSERT_NE(list, nullptr);
        if (*c.entry) {
            EXPECT_EQ(list->Combo10->Text(), c.entry);
        }
        list->DBGrid3->clickRow(0);
        clearMessages();
        list->cmdedit_Click();
        processEvents();
        EXPECT_FALSE(lastMessage().endsWith("inconnu")) << lastMessage().toStdString();
        auto* p = static_cast<printing::LayoutForm*>(ui::forms::find("MQ_facedt"));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->shownNumber(), "000016");
        p->Cmdedt->click();
        processEvents();
        EXPECT_TRUE(printer().last().contains(c.printed));
        EXPECT_TRUE(printer().last().contains("BON DE CONSIGNATION N° 000016"));
        testing_support::savePdfIfAsked(printer().last(), QString("deposit_note_") + c.edition);
        // Its totals are written back into its own file.
        EXPECT_DOUBLE_EQ(c.file->scalar("select fac_ttc from strfacent where fac_no = '000016'").toDouble(), 36.0);
        ui::forms::unloadAll();
        processEvents();
    }
}
