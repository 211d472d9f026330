// The print, recalculation and export controls of the article screen.
#include "art_testdata.h"

#include "masters/articles/XA_artges.h"
#include "masters/articles/forms.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

namespace {

// Each test drives the article screen as a user would: it loads the form, picks a print kind in
// Combo9, calls the click handlers directly, then looks at the fake printer, the message list and
// the loaded forms. Settings read while the form loads, such as gl_mode, have to be in place
// before open().
class ArticleScreenPrints : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        masters::articles::registerForms();
        // The day is fixed because the export puts it in its file name, Article_20240131.csv.
        vb::setToday(QDate(2024, 1, 31));
        // A1 holds 2 under an alert of 5 and A2 holds 9 over it, so the below-minimum and restock
        // lists must keep A1 alone.
        addArticle("A1", "000", "Un", {{"stk1_art", 2}, {"mtk_art", 5}, {"ta1_eur", 10.0}, {"fam_art", "010"}});
        addArticle("A2", "000", "Deux", {{"stk1_art", 9}, {"mtk_art", 5}, {"ta1_eur", 3.0}, {"fam_art", "020"}});
    }
    // The cast is unchecked, so registerForms() must have run first. Tests that expect the screen
    // to close ask isLoaded by name afterwards and no longer touch this reference.
    XA_artges& open() { return *static_cast<XA_artges*>(ui::forms::load("XA_artges")); }
    void pickKind(XA_artges& f, int row) { f.Combo9->setText(f.Combo9->List(row)); }
};

TEST_F(ArticleScreenPrints, TariffKindShowsItsOptionsBeforeAnyDialog) {
    XA_artges& f = open();
    int dialogs = 0;
    shell::setPrinterDialogScript([&](shell::PrinterChoice&) { ++dialogs; return true; });
    pickKind(f, 1);
    // For the tariff kind this click only shows the options frame; cmdtarval_Click is what asks
    // for the printer and prints.
    f.CmdImp_Click();
    EXPECT_TRUE(f.Frame8->isVisibleTo(&f));
    EXPECT_EQ(dialogs, 0);
    f.Check1[0]->setValue(1);
    f.cmdtarval_Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(f.Frame8->isVisibleTo(&f));
    EXPECT_TRUE(printer().last().contains("Tarif 1"));
    EXPECT_TRUE(ui::forms::isLoaded("XA_artges"));

    // The kind switched while the options are shown: that kind prints, the options stay.
    f.CmdImp_Click();
    pickKind(f, 0);
    f.cmdtarval_Click();
    EXPECT_TRUE(printer().last().contains("S/FAM."));
    EXPECT_TRUE(f.Frame8->isVisibleTo(&f));
}

TEST_F(ArticleScreenPrints, CancelledDialogLeavesTheScreenOpen) {
    // With "I" the screen prints as it loads, so the dialog script is set before open(). The mode
    // is a global and is cleared again at the end.
    gl_mode = "I";
    int dialogs = 0;
    shell::setPrinterDialogScript([&](shell::PrinterChoice&) { ++dialogs; return false; });
    open();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_TRUE(ui::forms::isLoaded("XA_artges"));
    gl_mode.clear();
}

TEST_F(ArticleScreenPrints, AnErrorDuringThePrintClosesTheScreen) {
    // Text in a number field makes reading A2 fail, after A1 has already been drawn.
    zendaro->execute("update strarticle set stk1_art = 'abc' where ref_art = 'A2'");
    XA_artges& f = open();
    pickKind(f, 2);
    f.CmdImp_Click();
    // Pending events are run before the check, as the closing of the screen may still be queued.
    processEvents();
    EXPECT_TRUE(lastMessage().contains("Type incompatible"));
    EXPECT_TRUE(printer().last().contains("A1"));   // what was drawn went out
    EXPECT_FALSE(ui::forms::isLoaded("XA_artges"));
}

TEST_F(ArticleScreenPrints, InventoryFromTheMenuPrintsAtOnce) {
    gl_mode = "I";
    zendaro->execute("update strarticle set pri_eur = 1.5");
    open();
    gl_mode.clear();
    EXPECT_TRUE(messages().empty());
    // (2 + 9) in stock at 1.5 each gives 16,50.
    EXPECT_EQ(textsAt(printer().last(), 1, 1700), QStringList({"Total Inventaire", "16,50"}));
    EXPECT_TRUE(ui::forms::isLoaded("XA_artges"));
}

TEST_F(ArticleScreenPrints, BelowMinimumListClosesTheScreenOncePrinted) {
    XA_artges& f = open();
    pickKind(f, 3);
    f.CmdImp_Click();
    processEvents();
    EXPECT_TRUE(printer().last().contains("MINI"));
    EXPECT_TRUE(printer().last().contains("A1"));
    EXPECT_FALSE(printer().last().contains("A2"));
    EXPECT_FALSE(ui::forms::isLoaded("XA_artges"));
}

TEST_F(ArticleScreenPrints, QmRestockWritesProposalsThenOpensTheLaunchScreen) {
    // The same row 3 gives the MINI list in the default edition and the restock report, headed
    // S.THEO, in this one.
    setEdition("QM");
    // A stand-in for the manufacturing launch screen (not part of this program).
    ui::forms::registerFactory("QM_fabmini", [] {
        auto* f = new ui::Form;
        f->setObjectName("QM_fabmini");
        return f;
    });
    XA_artges& f = open();
    pickKind(f, 3);
    f.CmdImp_Click();
    processEvents();
    EXPECT_TRUE(printer().last().contains("S.THEO"));
    EXPECT_EQ(printer().last().orientation, QPageLayout::Landscape);
    EXPECT_TRUE(ui::forms::isLoaded("XA_artges"));
    EXPECT_TRUE(ui::forms::isLoaded("QM_fabmini"));
    ASSERT_TRUE(f.rs12);
    EXPECT_EQ(f.rs12->recordCount(), 1);   // A1: 2 in stock under an alert of 5
    EXPECT_EQ(f.rs12->text("lan_ref"), "A1");
    // The order is the whole alert stock of 5, not the 3 that are lacking: stock is not below
    // zero, and no minimum or maximum is set.
    EXPECT_DOUBLE_EQ(f.rs12->number("lan_qte"), 5);
}

TEST_F(ArticleScreenPrints, RecalculationAsksFirst) {
    XA_artges& f = open();
    f.cmdcalcul_Click();
    EXPECT_EQ(f.Combo14->ListCount(), 20);
    EXPECT_EQ(f.Combo15->Text(), "Prix de Vente 01");
    // Row 1 makes ta2_eur the price to be written; the source list is left on its first row,
    // ta1_eur.
    f.Combo15->setListIndex(1);
    f.txtcoeff->setText("1.5");
    // Setting the text does not leave the box, so the handler that rewrites the figure with a
    // comma and three decimals is called by hand.
    f.txtcoeff_LostFocus();
    EXPECT_EQ(f.txtcoeff->Text(), "1,500");

    // The answer is queued before the click, because the question is put and answered inside it.
    answer({ui::vbNo});
    f.Image6_Click();
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A1'").toDouble(), 0);
    EXPECT_TRUE(f.Frame18->isVisibleTo(&f));

    answer({ui::vbYes});
    f.Image6_Click();
    // 10 x 1.5 = 15 for A1, and 3 x 1.5 = 4.5 for A2.
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A1'").toDouble(), 15);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A2'").toDouble(), 4.5);
    EXPECT_FALSE(f.Frame18->isVisibleTo(&f));

    f.cmdcalcul_Click();
    f.txtcoeff->setText("abc");
    // Emptied so that the count below covers this click alone.
    clearMessages();
    f.Image6_Click();
    EXPECT_EQ(messages().size(), 1u);   // the refusal, no question
    EXPECT_TRUE(f.Frame18->isVisibleTo(&f));
}

TEST_F(ArticleScreenPrints, ExportTellsWhereTheFileIsAndOpensIt) {
    XA_artges& f = open();
    QStringList opened;
    os::setOpenHandler([&](const QString& p) { opened << p; return true; });
    f.cmdexcel_Click();
    const QString path = gl_chemin + "Article_20240131.csv";
    ASSERT_EQ(opened, QStringList({path}));
    EXPECT_EQ(lastMessage(), "FICHIER " + path + "TERMINE");
    EXPECT_TRUE(QFile::exists(path));

    // A handler returning false plays a machine that cannot open the file: the message changes and
    // the screen stays.
    os::setOpenHandler([](const QString&) { return false; });
    f.cmdexcel_Click();
    EXPECT_TRUE(lastMessage().startsWith("Acces Excel impossible \n"));
    EXPECT_TRUE(ui::forms::isLoaded("XA_artges"));
}

} // namespace
