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
        testing_support::addRow(*vente, "strfacent",
                                {{"fac_no", "000042"}, {"fac_lg", "ENT"}, {"fac_cde", "000100"}, {"fac_nom", "DUPONT"},
                                 {"fac_sai", "EUR"}, {"fac_eur", 100000.0}, {"fac_cpt", "N"}, {"fac_fdat", "04/05/2026"},
                                 {"fac_datf", "20260504"}, {"fac_edat", "04/05/2026"}, {"fac_rglt", "01"},
                                 {"fac_fco", "N"}, {"fac_cdat", "__/__/____"}});
        testing_support::addRow(*vente, "strfaclig", {{"fac_no", "000042"}, {"fac_lg", "000"}});
        testing_support::addRow(*vente, "strfaclig",
                                {{"fac_no", "000042"}, {"fac_lg", "001"}, {"fac_art", "ART"}, {"fac_cok", "000"},
                                 {"fac_lib", "CLAVIER"}, {"fac_qtel", 2.0}, {"fac_pv", 25.0}, {"fac_ht", 50.0},
                                 {"fac_tva", "2"}});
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
        gl_typ_doc = "FAC";
        gl_src_edt = "FAC";
        auto* d = static_cast<XA_facedt*>(ui::forms::show("XA_facedt"));
        ASSERT_NE(d, nullptr);
        d->Txtfirst->setText("000042");
        d->Txtlast->setText("000042");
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
