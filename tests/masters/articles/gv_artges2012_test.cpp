// The article file as of 2012: the beverage screen on its own table, with
// the excise captions of the day it is opened, kept apart from the current
// article file.
#include "art_testdata.h"

#include "masters/articles/GV_artges.h"
#include "masters/articles/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using namespace masters::articles;

namespace {

class GvArticles2012 : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("GV");
        registerForms();
        vb::setToday(QDate(2013, 1, 1));
        writeAppFile("CHEMINGV.ZC", dataDir());
    }
    void TearDown() override {
        gl_mode.clear();
        ArticleFixture::TearDown();
    }
    GV_artges& open(const char* name = "GV_artges2012") { return *static_cast<GV_artges*>(ui::forms::load(name)); }
    QVariant field(const char* table, const QString& ref, const QString& name) {
        return zendaro->scalar(QStringLiteral("select %1 from %2 where ref_art = ? and col_art = '000'").arg(name, table), {ref});
    }
    void modify(GV_artges& f, const QString& ref) {
        f.selref->setText(ref);
        f.cmdmodifier_Click();
    }
};

TEST_F(GvArticles2012, DutyCaptionsFollowTheDayOfOpeningAndStayWhileOpen) {
    struct Case { QDate day; const char* c1; const char* c2; const char* c4; const char* c5; const char* c6; };
    const Case cases[] = {
        {QDate(2012, 12, 31), "(1) Produit à 16.60", "(3) Rhum à 9.03", "(5) Alcool à 1.80", "(6) Acc. bière 2.75",
         "(7) Acc. cidre 1.27"},
        {QDate(2013, 1, 1), "(1) Produit à 16.8905", "(3) Rhum à 9.1880", "(5) Alcool à 1.8315", "(6) Acc. bière 7.20",
         "(7) Acc. cidre 1.29"},
    };
    for (const Case& c : cases) {
        vb::setToday(c.day);
        GV_artges& f = open();
        EXPECT_EQ(f.objectName(), "GV_artges2012");
        EXPECT_EQ(f.caption(), "Zarezoz des articles");
        EXPECT_EQ(f.Option1[0]->text(), "(2) Pas Droit");
        EXPECT_EQ(f.Option1[1]->text(), QString::fromUtf8(c.c1));
        EXPECT_EQ(f.Option1[2]->text(), QString::fromUtf8(c.c2));
        EXPECT_EQ(f.Option1[4]->text(), QString::fromUtf8(c.c4));
        EXPECT_EQ(f.Option1[5]->text(), QString::fromUtf8(c.c5));
        EXPECT_EQ(f.Option1[6]->text(), QString::fromUtf8(c.c6));
        EXPECT_EQ(f.Option1[7]->text(), "(8) Acc. bière 3.60");
        EXPECT_EQ(f.Option1[3]->text(), "(4) Cassis à 15.1296");
        for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_FALSE(f.Option1[size_t(i)]->isHidden()) << i;
        EXPECT_TRUE(f.Option1[3]->isHidden());
        EXPECT_TRUE(f.Option1[7]->isHidden());
        // Past midnight the open screen keeps the rates it was opened with.
        vb::setToday(c.day.addDays(1));
        EXPECT_EQ(open().Option1[1]->text(), QString::fromUtf8(c.c1));
        ui::forms::unload(&f);
    }
}

TEST_F(GvArticles2012, SameKeyInBothFilesIsKeptApart) {
    addArticle("K", "000", "COURANT", {{"esa_art", "OK"}, {"ref_stk", "K"}, {"col_stk", "000"}, {"ssfam_art", "000"}});
    addArticle("K", "000", "DE 2012", {{"esa_art", "OK"}, {"ref_stk", "K"}, {"col_stk", "000"}, {"ssfam_art", "000"}},
               "strart2012");
    addArticle("SEUL", "000", "COURANT SEUL", {{"esa_art", "OK"}});
    GV_artges& f = open();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->cell(0, 2), "DE 2012");
    modify(f, "K");
    EXPECT_EQ(f.Txtlib->Text(), "DE 2012");
    f.Txtlib->setText("CHANGE EN 2012");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("strart2012", "K", "lib_art").toString(), "CHANGE EN 2012");
    EXPECT_EQ(field("strarticle", "K", "lib_art").toString(), "COURANT");
    ui::forms::unload(&f);

    // The current file's screen still sees its own row, and its save leaves
    // the 2012 row as it is.
    GV_artges& g = open("GV_artges");
    EXPECT_EQ(g.DBGrid1->rowCount(), 2);
    modify(g, "K");
    EXPECT_EQ(g.Txtlib->Text(), "COURANT");
    g.Txtlib->setText("CHANGE COURANT");
    g.cmdValide_Click();
    EXPECT_EQ(field("strarticle", "K", "lib_art").toString(), "CHANGE COURANT");
    EXPECT_EQ(field("strart2012", "K", "lib_art").toString(), "CHANGE EN 2012");
}

TEST_F(GvArticles2012, NewArticleAndDeletionMarkGoToThe2012File) {
    GV_artges& f = open();
    f.cmdajout_Click();
    f.txtref->setText("NEUF");
    f.txtref_LostFocus();
    f.txtcol->setText("000");
    f.txtcol_LostFocus();
    f.Txtlib->setText("RHUM 2012");
    f.Option1[2]->setValue(true);
    EXPECT_EQ(f.txtdrt->Text(), "3");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("strart2012", "NEUF", "drt_art").toString(), "3");
    EXPECT_FALSE(field("strarticle", "NEUF", "lib_art").isValid());
    f.cmdAnnule_Click();
    addArticle("NEUF", "000", "COURANT", {{"esa_art", "OK"}});
    f.selref->setText("NEUF");
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    EXPECT_EQ(field("strart2012", "NEUF", "esa_art").toString(), "SUPPRIME");
    EXPECT_EQ(field("strarticle", "NEUF", "esa_art").toString(), "OK");
}

} // namespace
