// The article file as of 2012: the beverage screen on its own table, with
// the excise captions of the day it is opened, kept apart from the current
// article file.
#include "art_testdata.h"

#include "masters/articles/GV_artges.h"
#include "masters/articles/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/pages.h"

using namespace masters::articles;

namespace {

// Drives the real article screen against a prepared data folder: each test seeds rows, sets
// controls and calls the event handlers directly, then reads the tables back through zendaro. The
// base fixture must be set up before the edition is chosen and the forms are registered, and both
// must be done before the first open().
class GvArticles2012 : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("GV");
        registerForms();
        // The duty captions depend on the current day, so the day is pinned here; a test that
        // needs other rates sets its own day before it opens the screen.
        vb::setToday(QDate(2013, 1, 1));
        writeAppFile("CHEMINGV.ZC", dataDir());
    }
    void TearDown() override {
        // The mode is a global that outlives the fixture, so it is emptied to keep one test's card
        // state from reaching the next.
        gl_mode.clear();
        ArticleFixture::TearDown();
    }
    // Both screens are the same class, told apart only by the form name. The cast is unchecked and
    // the result is dereferenced at once, so the name must be that of a registered article screen
    // which loads.
    GV_artges& open(const char* name = "GV_artges2012") { return *static_cast<GV_artges*>(ui::forms::load(name)); }
    // Column and table names cannot be bound as SQL parameters, so they are pasted into the text
    // and must come from the test itself; the reference is bound. Only the row with col_art '000'
    // is read, and an absent row gives an invalid QVariant, which some tests check for.
    QVariant field(const char* table, const QString& ref, const QString& name) {
        return zendaro->scalar(QStringLiteral("select %1 from %2 where ref_art = ? and col_art = '000'").arg(name, table), {ref});
    }
    // The button handler takes no argument and works from the current selection, so the reference
    // has to be in the selection box before the click.
    void modify(GV_artges& f, const QString& ref) {
        f.selref->setText(ref);
        f.cmdmodifier_Click();
    }
};

TEST_F(GvArticles2012, DutyCaptionsFollowTheDayOfOpeningAndStayWhileOpen) {
    // The digit in each field is the index in Option1, not the number in the caption: c4 is
    // compared with Option1[4], whose caption starts with "(5)".
    struct Case { QDate day; const char* c1; const char* c2; const char* c4; const char* c5; const char* c6; };
    // Two consecutive days on either side of the rate change. Caption (1) goes from 16.60 to
    // 16.8905 between them.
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
        // Buttons 3 and 7 carry a caption, checked above, but are not offered to the user.
        for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_FALSE(f.Option1[size_t(i)]->isHidden()) << i;
        EXPECT_TRUE(f.Option1[3]->isHidden());
        EXPECT_TRUE(f.Option1[7]->isHidden());
        // Past midnight the open screen keeps the rates it was opened with.
        vb::setToday(c.day.addDays(1));
        // A second load while the screen is open must hand back the open one. The first case is
        // the telling one: the day moves to 1 January 2013, when a fresh screen shows 16.8905, yet
        // 16.60 is still expected.
        EXPECT_EQ(open().Option1[1]->text(), QString::fromUtf8(c.c1));
        // Without this the next case would get the screen still open, with the captions of the
        // previous day.
        ui::forms::unload(&f);
    }
}

// SEUL exists only in strarticle, so the row count alone tells which table a screen lists: one row
// for the 2012 screen, two for the current one. The different labels of K then show which row the
// card read and which one the save wrote.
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
    // The two screens are used one after the other, so the second reads the tables as the first
    // save left them.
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
    // Setting the text does not move the focus, so the handlers that run when the user leaves a
    // key box are called by hand, reference first and then txtcol, before the rest of the card is
    // filled.
    f.txtref_LostFocus();
    f.txtcol->setText("000");
    f.txtcol_LostFocus();
    f.Txtlib->setText("RHUM 2012");
    f.Option1[2]->setValue(true);
    // The stored duty code is the button's index plus one: Option1[2] gives "3".
    EXPECT_EQ(f.txtdrt->Text(), "3");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(field("strart2012", "NEUF", "drt_art").toString(), "3");
    // An invalid value means no row at all, which is stricter than an empty label: the new article
    // must not have been created in strarticle.
    EXPECT_FALSE(field("strarticle", "NEUF", "lib_art").isValid());
    // Leaves the card before the list is used again to select the article for deletion.
    f.cmdAnnule_Click();
    // The same key is now put in strarticle with the state OK, so a deletion mark that landed in
    // the wrong table would show in the last check.
    addArticle("NEUF", "000", "COURANT", {{"esa_art", "OK"}});
    f.selref->setText("NEUF");
    // The question is asked inside the click handler, so its answer has to be queued beforehand.
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    // Deletion keeps the row and only changes its state, so the article can still be read back
    // here.
    EXPECT_EQ(field("strart2012", "NEUF", "esa_art").toString(), "SUPPRIME");
    EXPECT_EQ(field("strarticle", "NEUF", "esa_art").toString(), "OK");
}

// What the user types or pastes on a card of the 2012 file: the supplier's
// reference holds 16 characters, the inventory value and the average purchase
// price only show the stored figures. The current file's card, its near
// neighbour, keeps 20 characters and a typed inventory value.
TEST_F(GvArticles2012, ReadOnlyBoxesTakeNothingTypedAndTheSupplierReferenceHoldsSixteen) {
    // One row per screen. Both keep 2.25 for pri, so the average price is closed to typing on
    // either card; only ta17 differs, 4.5 kept in 2012 against 212.19 accepted by the current
    // card.
    const struct {
        const char* screen;
        const char* table;
        const char* frn;     // stored from 20 characters typed
        double ta17, pri;    // stored after 212,19 typed in both
    } cases[] = {
        {"GV_artges2012", "strart2012", "ABCDEFGHIJKLMNOP", 4.5, 2.25},
        {"GV_artges", "strarticle", "ABCDEFGHIJKLMNOPQRST", 212.19, 2.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        addArticle("INV", "000", "COGNAC",
                   {{"esa_art", "OK"}, {"ssfam_art", "000"}, {"ref_stk", "INV"}, {"col_stk", "000"}, {"ta17_art", 4.5},
                    {"pri_eur", 2.25}},
                   c.table);
        GV_artges& f = open(c.screen);
        modify(f, "INV");
        ASSERT_EQ(f.txtta[17]->Text(), "4,500");
        // The box is selected first so that the typed text replaces what it holds. Twenty
        // lower-case letters are typed and capitals are expected in the table, cut after P, the
        // sixteenth, on the 2012 card.
        f.Txtfrn->selectAll();
        f.Txtfrn->typeText("abcdefghijklmnopqrst");
        // Pasting and typing are separate ways into a box, so both are tried on each one; a box
        // that refused only key strokes would still change at the insert.
        for (ui::TextBox* b : {f.txtta[17], f.txtprie}) {
            b->selectAll();
            b->insert("212,19");   // a paste
            b->selectAll();
            b->typeText("212,19");
        }
        f.cmdValide_Click();
        // The save has to succeed before the figures mean anything: after a failed one the seeded
        // 4.5 and 2.25 would still be there and the checks on the 2012 file would pass for
        // nothing.
        ASSERT_EQ(lastMessage(), "Mise à jour effectuée");
        EXPECT_EQ(field(c.table, "INV", "frn_art").toString(), c.frn);
        EXPECT_DOUBLE_EQ(field(c.table, "INV", "ta17_art").toDouble(), c.ta17);
        EXPECT_DOUBLE_EQ(field(c.table, "INV", "pri_eur").toDouble(), c.pri);
        ui::forms::unload(&f);
    }
}

// ------------------------------------------------------------ coefficient run

TEST_F(GvArticles2012, CoefficientRunOnTheListAndTheSpecialPricesInScope) {
    // Customer 000002 keeps its special prices out of automatic update; the
    // customer of the other price no longer exists.
    zendaro->execute("insert into strclient (clt_cod, clt_nom, clt_tsp) values ('000002', 'B', 'N')");
    // One run with its inputs and the state expected after it. Prices start at 10 and 20 with the
    // flags N and O, so "NO" means the special prices were not touched.
    struct Case {
        const char* what;
        const char* op;
        const char* coefficient;
        std::vector<int> answers;   // special prices?, all customers?, run?
        double target;              // ta5_eur afterwards (7 untouched)
        double special1, special2;  // tar_pvt of 000001 and 000002
        const char* flags;          // tar_maj of both
    };
    // The target is price 02 with the coefficient applied, rounded to three decimals: 12.3456 x
    // 1.1 = 13.58016 gives 13.58, and 12.3456 - 0.5 gives 11.846. When special prices are included
    // both flags are rewritten: 000002 ends on N even where its price went from 20 to 22, so the
    // flag follows the customer's setting and not the change. Answering No to the first question
    // skips the one about customers, hence two answers in the first case.
    const Case cases[] = {
        {"no special prices, 12.3456 X 1", "X", "1", {ui::vbNo, ui::vbYes}, 12.346, 10, 20, "NO"},
        {"all special prices, lower-case x multiplies", "x", "1,1", {ui::vbYes, ui::vbYes, ui::vbYes}, 13.58, 11, 22, "ON"},
        {"automatic ones only", "X", "1,1", {ui::vbYes, ui::vbNo, ui::vbYes}, 13.58, 11, 20, "ON"},
        {"the coefficient added", "+", "-0,5", {ui::vbYes, ui::vbYes, ui::vbYes}, 11.846, 9.5, 19.5, "ON"},
        {"cancelled at the last question", "X", "2", {ui::vbYes, ui::vbYes, ui::vbNo}, 7, 10, 20, "NO"},
        {"empty coefficient refused", "X", "", {}, 7, 10, 20, "NO"},
        {"coefficient not a number refused", "X", "abc", {}, 7, 10, 20, "NO"},
    };
    for (const Case& c : cases) {
        // Every case inserts the same keys and expects the same starting prices, so both tables
        // are emptied first.
        zendaro->execute("delete from strart2012");
        zendaro->execute("delete from strtarspe");
        addArticle("C1", "000", "COEF", {{"esa_art", "OK"}, {"ta2_eur", 12.3456}, {"ta5_eur", 7}}, "strart2012");
        // D1 has everything the run needs except a place in the filtered list; its price 7 and its
        // special price 30 must survive every case.
        addArticle("D1", "000", "HORS LISTE", {{"esa_art", "OK"}, {"ta2_eur", 5}, {"ta5_eur", 7}}, "strart2012");
        zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values "
                         "('000001', 'C1', '000', 10, 'N'), ('000002', 'C1', '000', 20, 'O'), ('000001', 'D1', '000', 30, 'O')");
        GV_artges& f = open();
        f.selref->setText("C");   // the run passes the list the user sees
        ASSERT_EQ(f.DBGrid1->rowCount(), 1) << c.what;
        f.cmdcalcul_Click();
        EXPECT_FALSE(f.Label67->isHidden()) << c.what;
        EXPECT_EQ(f.Label67->text(), "ATTENTION - Les tarifs spéciaux seront mis à jour avec les mêmes valeurs");
        pick(f.Combo14, "Prix de Vente 02");
        pick(f.Combo15, "Prix de Vente 05");
        f.Combo13->setText(c.op);
        f.txtcoeff->setText(c.coefficient);
        // Drops earlier messages so that front() below is the first question of this run.
        clearMessages();
        // The answers are queued in the order the questions come. The two refused coefficients
        // queue none, because the refusal comes before any question.
        for (int a : c.answers) answer({a});
        f.Image6_Click();
        if (!c.answers.empty())
            EXPECT_EQ(messages().front().prompt, "doit-on appliquer le même cofficient sur les tarifs spéciaux ? ") << c.what;
        else
            EXPECT_TRUE(lastMessage().startsWith("Le coefficient doit être un nombre")) << c.what;
        EXPECT_NEAR(field("strart2012", "C1", "ta5_eur").toDouble(), c.target, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(field("strart2012", "D1", "ta5_eur").toDouble(), 7) << c.what;
        // The column name is pasted into the query and the customer is bound; the reference is
        // fixed to C1, the only article in the list.
        auto special = [&](const char* clt, const char* what) {
            return zendaro->scalar(QStringLiteral("select %1 from strtarspe where tar_ref = 'C1' and tar_clt = ?").arg(what), {clt});
        };
        EXPECT_NEAR(special("000001", "tar_pvt").toDouble(), c.special1, 1e-9) << c.what;
        EXPECT_NEAR(special("000002", "tar_pvt").toDouble(), c.special2, 1e-9) << c.what;
        EXPECT_EQ(special("000001", "tar_maj").toString() + special("000002", "tar_maj").toString(), c.flags) << c.what;
        EXPECT_DOUBLE_EQ(zendaro->scalar("select tar_pvt from strtarspe where tar_ref = 'D1'").toDouble(), 30) << c.what;
        // A target of 7 marks the cases where nothing was written, since that is the seeded price.
        // The panel closes after a completed run and stays open after a refusal or a cancellation,
        // so the user can correct the entry.
        EXPECT_EQ(f.Frame18->isHidden(), c.target != 7) << c.what;
        ui::forms::unload(&f);
    }
}

// With both the amount and the rate at 0 there is nothing to apply. Exactly one message is
// expected, the refusal; a second one would be the end message following a change that was not
// made.
TEST_F(GvArticles2012, RefusedSpecialPriceChangeIsNotFollowedByItsEnd) {
    addArticle("SP", "000", "SPECIAL", {{"esa_art", "OK"}, {"ref_stk", "SP"}, {"col_stk", "000"}}, "strart2012");
    zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values ('000001', 'SP', '000', 12, 'O')");
    GV_artges& f = open();
    modify(f, "SP");
    f.cmdtarspe2_Click();
    f.txtvalajt->setText("0");
    f.txttauajt->setText("0");
    clearMessages();
    f.cmdtarspeok_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Taux - Valeur incorrecte");
    // Only the amount is corrected and the rate stays 0, so the price becomes 12 + 1 = 13.
    f.txtvalajt->setText("1");
    f.cmdtarspeok_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour terminée");
    EXPECT_DOUBLE_EQ(zendaro->scalar("select tar_pvt from strtarspe").toDouble(), 13);
}

// The card remembers what it read, and a save that finds the row changed since then asks before
// going on. No keeps both the other workstation's row and the text typed here; Yes reloads the
// card.
TEST_F(GvArticles2012, TwoWorkstationsSavingOneArticle) {
    addArticle("MOD", "000", "LU", {{"esa_art", "OK"}, {"ref_stk", "MOD"}, {"col_stk", "000"}, {"ssfam_art", "000"}},
               "strart2012");
    addArticle("MOD", "000", "COURANT", {{"esa_art", "OK"}});
    GV_artges& f = open();
    modify(f, "MOD");
    f.Txtlib->setText("SAISI ICI");
    // The other workstation saves the same 2012 article first.
    zendaro->execute("update strart2012 set lib_art = 'AUTRE POSTE' where ref_art = 'MOD'");
    answer({ui::vbNo});
    f.cmdValide_Click();
    EXPECT_EQ(field("strart2012", "MOD", "lib_art").toString(), "AUTRE POSTE");
    EXPECT_EQ(f.Txtlib->Text(), "SAISI ICI");
    // Reloaded, the card saves over what it read.
    answer({ui::vbYes});
    // This click meets the same conflict again, because No settled nothing, and ends in a reload
    // rather than a save. The label is therefore typed afterwards, and the next save has no answer
    // queued because no question is expected.
    f.cmdValide_Click();
    f.Txtlib->setText("SAISI ENSUITE");
    f.cmdValide_Click();
    EXPECT_EQ(field("strart2012", "MOD", "lib_art").toString(), "SAISI ENSUITE");
    EXPECT_EQ(field("strarticle", "MOD", "lib_art").toString(), "COURANT");
}

TEST_F(GvArticles2012, EveryPrintReadsThe2012File) {
    // The sub-family that the seeded articles name in ssfam_art; the retrocession run at the end
    // of the test takes its parameters from it.
    zendaro->execute("insert into strparassf (num_ssfam, nom_ssfam, retro_typ, retro_col, retro_litre) values "
                     "('001', 'Colis', 'C', 1.5, 0)");
    // Sixty rows are enough to push the tariff onto a second page. The two-digit padding keeps A00
    // to A59 in numeric order when sorted as text, so A00 is the first printed line.
    for (int i = 0; i < 60; ++i)
        addArticle(QString("A%1").arg(i, 2, 10, QChar('0')), "000", "VIN 2012 " + QString::number(i),
                   {{"esa_art", "OK"}, {"ref_stk", QString("A%1").arg(i, 2, 10, QChar('0'))}, {"col_stk", "000"},
                    {"ssfam_art", "001"}, {"stk_ges", "O"}, {"stk1_art", 10}, {"stk2_art", 5}, {"stk3_art", 3},
                    {"mtk_art", i < 55 ? 20 : 0}, {"ta17_art", 2.5}, {"ta1_eur", 10}, {"dpr_eur", 8}, {"ta18_art", 0}},
                   "strart2012");
    // Not managed in stock ("Article tenu en stock ?" Non), whatever its other flag.
    addArticle("ZNT", "000", "NON TENU", {{"esa_art", "OK"}, {"stk_ges", "N"}, {"stk_art", "O"}, {"stk1_art", 5}}, "strart2012");
    // A decoy with the same key in the current table: its label and its price of 99 must not show
    // up in any print.
    addArticle("A00", "000", "COURANT", {{"esa_art", "OK"}, {"ta1_eur", 99}});
    GV_artges& f = open();
    f.txtedt->setText("TARIFS 2012");
    // notHeldListed tells whether the article not managed in stock belongs in the print: the plain
    // list shows it, the inventory and the restock report leave it out.
    struct Kind { const char* text; const char* pdf; bool notHeldListed; };
    for (const Kind& k : {Kind{"1 - Liste", "gv2012_liste", true}, Kind{"3 - Inventaire", "gv2012_inventaire", false},
                          Kind{"4 - Réapprovisionnement", "gv2012_reappro", false}}) {
        // Emptied before each print so that the document count covers this kind alone.
        printer().clear();
        f.Combo9->setText(QString::fromUtf8(k.text));
        f.CmdImp_Click();
        ASSERT_EQ(printer().documents().size(), 1u) << k.text;
        testing_support::savePdfIfAsked(printer().last(), k.pdf);
        ASSERT_NE(find(printer().last(), "VIN 2012 0"), nullptr) << k.text;
        EXPECT_EQ(find(printer().last(), "COURANT"), nullptr) << k.text;
        EXPECT_EQ(find(printer().last(), "NON TENU") != nullptr, k.notHeldListed) << k.text;
    }
    printer().clear();
    f.Combo9->setText("2 - Tarif");
    // For the tariff this click only opens the choice of columns; the printing is done by
    // cmdtarval_Click once the boxes are set.
    f.CmdImp_Click();
    for (int b : {0, 23, 21}) f.Check1[size_t(b)]->setValue(1);
    f.Option4[0]->setValue(true);
    f.cmdtarval_Click();
    ASSERT_EQ(printer().documents().size(), 1u);
    const print::Document& tariff = printer().last();
    testing_support::savePdfIfAsked(tariff, "gv2012_tarif");
    // After the reference and label come the price 10 and the cost 8, then the margin in three
    // forms: 2 / 10 = 20 %, 10 - 8 = 2, and 10 / 8 = 1.25.
    EXPECT_EQ(textsAt(tariff, 1, 1650), QStringList({"A00", "VIN 2012 0", "10,000", "8,0000", "20,000", "2,0000", "1,2500"}));
    EXPECT_EQ(tariff.pages, 2);
    // 61 rows: 55 on the first page, 6 and the totals on the second.
    EXPECT_EQ(textsAt(tariff, 2, 1650 + 6 * 250), QStringList({"TOTAUX", "TOTAUX", "20,000", "1,2500"}));

    printer().clear();
    answer({ui::vbYes, ui::vbYes});
    f.cmdcalretro_Click();
    ASSERT_EQ(printer().documents().size(), 1u);
    testing_support::savePdfIfAsked(printer().last(), "gv2012_retrocession");
    // The print rounds to two decimals while the table keeps 10.735, so the two are checked
    // separately.
    EXPECT_EQ(textsAt(printer().last(), 1, 500), QStringList{"A00 ancien : 0,00 - nouveau : 10,74"});
    EXPECT_DOUBLE_EQ(field("strart2012", "A00", "ta11_eur").toDouble(), 10.735);
    EXPECT_DOUBLE_EQ(field("strarticle", "A00", "ta11_eur").toDouble(), 0);
}

// ------------------------------------------------------------ both beverage files

// What the two beverage article files do alike, or each by its profile.
class BeverageFiles : public GvArticles2012 {
protected:
    struct File { const char* screen; const char* table; };
    // The order matters: the duty selection test pairs its expectations with these entries by
    // index, the current file first.
    static constexpr File kFiles[] = {{"GV_artges", "strarticle"}, {"GV_artges2012", "strart2012"}};
    // By default an article manages its own stock, with ref_stk equal to its reference. Entries in
    // more are inserted last and replace a default of the same name, so passing ref_stk "OWN"
    // makes the article depend on OWN.
    void add(const File& file, const QString& ref, const QVariantMap& more = {}) {
        QVariantMap m{{"esa_art", "OK"}, {"ref_stk", ref}, {"col_stk", "000"}, {"ssfam_art", "000"}};
        for (auto it = more.begin(); it != more.end(); ++it) m.insert(it.key(), it.value());
        addArticle(ref, "000", "ARTICLE " + ref, m, file.table);
    }
    // References from the first grid column, in the order shown, so callers can check the sorting
    // as well as the content.
    QStringList listed(GV_artges& f) {
        QStringList refs;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r) refs << f.DBGrid1->cell(r, 0);
        return refs;
    }
};

// FOL points to OWN for its stock, so its card shows OWN's 2 and 4 in place of its own 7 and 9.
// Saving the card must not write the shown figures into FOL's row, nor change OWN.
TEST_F(BeverageFiles, StockManagedByAnotherArticleKeepsItsOwnPrices) {
    for (const File& file : kFiles) {
        add(file, "OWN", {{"stk_ges", "O"}, {"dpr_eur", 2}, {"pri_eur", 3}, {"mtk_art", 4}});
        add(file, "FOL", {{"stk_ges", "O"}, {"ref_stk", "OWN"}, {"dpr_eur", 7}, {"pri_eur", 8}, {"mtk_art", 9}});
        GV_artges& f = open(file.screen);
        modify(f, "FOL");
        EXPECT_EQ(f.txtdpre->Text(), "2,0000") << file.screen;   // the managing article's block
        EXPECT_EQ(f.txtmtk->Text(), "4,00") << file.screen;
        f.Txtlib->setText("SUIT OWN");
        f.cmdValide_Click();
        EXPECT_EQ(lastMessage(), "Mise à jour effectuée") << file.screen;
        for (const auto& [name, own] : {std::pair{"dpr_eur", 7.0}, {"pri_eur", 8.0}, {"mtk_art", 9.0}})
            EXPECT_DOUBLE_EQ(field(file.table, "FOL", name).toDouble(), own) << file.screen << " " << name;
        EXPECT_DOUBLE_EQ(field(file.table, "OWN", "dpr_eur").toDouble(), 2) << file.screen;
        EXPECT_EQ(field(file.table, "FOL", "lib_art").toString(), "SUIT OWN") << file.screen;
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, SelectionByStorageReferenceAndDutyRows) {
    struct Expect { const char* row8; QStringList by8; QStringList by6; };
    // The beverage file's beer rows are its beer duty ta7_art; the 2012
    // file's are duty codes ("8" is the beer at 3.60).
    const Expect expect[] = {{"8 - Accises bière 7.20", {"T8"}, {"T6"}}, {"8 - Accises bière 3.60", {"D8"}, {"D6"}}};
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const File& file = kFiles[i];
        add(file, "OWN");
        add(file, "FOL", {{"ref_stk", "OWN"}});
        // The D articles carry the number as duty code and the T articles carry it as ta7_art
        // under another code. Choosing row 8 therefore gives T8 in the current file and D8 in the
        // 2012 one, and a mix-up of the two columns is visible.
        add(file, "D6", {{"drt_art", "6"}});
        add(file, "D8", {{"drt_art", "8"}});
        add(file, "T6", {{"drt_art", "2"}, {"ta7_art", 6}});
        add(file, "T8", {{"drt_art", "2"}, {"ta7_art", 8}});
        GV_artges& f = open(file.screen);
        // The filter looks at the start of ref_stk, not of the article's own reference, which is
        // why FOL is listed along with OWN.
        f.selstk->setText("OW");
        EXPECT_EQ(listed(f), QStringList({"FOL", "OWN"})) << file.screen;
        // Cleared before the duty selection, otherwise both filters would apply together and the
        // list would come out empty.
        f.selstk->setText(QString());
        pick(f.Combo17, QString::fromUtf8(expect[i].row8));
        // Picking a row does not refresh the list by itself here; the selection is applied when
        // the box loses the focus.
        f.Combo17_LostFocus();
        EXPECT_EQ(listed(f), expect[i].by8) << file.screen;
        pick(f.Combo17, "6 - ");
        f.Combo17_LostFocus();
        EXPECT_EQ(listed(f), expect[i].by6) << file.screen;
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, DutyRowsOfThe2012FileFollowTheDayOfOpening) {
    vb::setToday(QDate(2012, 12, 31));
    GV_artges& f = open();
    EXPECT_EQ(f.Combo17->Text(), "Tous les codes droits");
    EXPECT_EQ(f.Combo17->List(4), "6 - Accises bière 2.75");
    EXPECT_EQ(f.Combo17->List(6), "8 - Accises bière 3.60");
    EXPECT_EQ(f.Combo17->List(8), "Autre vin-cidre");
    // The rows are built at opening, so the screen has to be closed before the new day can show.
    ui::forms::unload(&f);
    vb::setToday(QDate(2013, 1, 1));
    EXPECT_EQ(open().Combo17->List(4), "6 - Accises bière 7.20");
}

// In plain byte order A2 comes before a1; the list and the two navigation buttons must agree on
// a1, A2, b3 instead.
TEST_F(BeverageFiles, NavigationFollowsTheListOrderWithoutRegardToCase) {
    for (const File& file : kFiles) {
        add(file, "a1");
        add(file, "A2");
        add(file, "b3");
        GV_artges& f = open(file.screen);
        EXPECT_EQ(listed(f), QStringList({"a1", "A2", "b3"})) << file.screen;
        modify(f, "a1");
        f.txtref->setText("A1");   // the key as typed on a card
        f.cmdsuivant_Click();
        EXPECT_EQ(f.txtref->Text(), "A2") << file.screen;
        // The step that tells the orders apart: by byte order a1 would follow A2, but the list
        // goes on to b3.
        f.cmdsuivant_Click();
        EXPECT_EQ(f.txtref->Text(), "b3") << file.screen;
        f.txtref->setText("B3");
        f.cmdprecedent_Click();
        EXPECT_EQ(f.txtref->Text(), "A2") << file.screen;
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, RetrocessionRunWithNothingToPassSaysSoAndPrintsNothing) {
    for (const File& file : kFiles) {
        // ta18_art at 1 takes the article out of automatic recalculation, so a run limited to
        // automatic articles finds nothing.
        add(file, "MANUEL", {{"ta18_art", 1}});
        GV_artges& f = open(file.screen);
        printer().clear();
        answer({ui::vbYes, ui::vbNo});   // automatic articles only
        f.cmdcalretro_Click();
        EXPECT_EQ(lastMessage(), "Aucun article à recalculer : aucun article n'est en recalcul automatique.") << file.screen;
        EXPECT_TRUE(printer().documents().empty()) << file.screen;
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, EighthTariffColumnIsRefusedNotDropped) {
    for (const File& file : kFiles) {
        add(file, "T1", {{"ta1_eur", 10}, {"dpr_eur", 8}});
        GV_artges& f = open(file.screen);
        printer().clear();
        f.Combo9->setText("2 - Tarif");
        f.CmdImp_Click();
        // Five prices and the margin in three columns: eight.
        for (int b : {0, 1, 2, 3, 4, 21}) f.Check1[size_t(b)]->setValue(1);
        f.cmdtarval_Click();
        EXPECT_TRUE(lastMessage().startsWith("Attention ! maximum 7 cases cochées : les cases cochées demandent 8 colonnes"))
            << file.screen;
        EXPECT_TRUE(printer().documents().empty()) << file.screen;
        // The choice stays on screen after the refusal, with its boxes as they were, so unticking
        // one is enough to print.
        EXPECT_FALSE(f.Frame8->isHidden()) << file.screen;
        f.Check1[4]->setValue(0);
        f.cmdtarval_Click();
        ASSERT_EQ(printer().documents().size(), 1u) << file.screen;
        // Seven chosen columns plus the reference and the label make nine texts on the line.
        EXPECT_EQ(textsAt(printer().last(), 1, 1300).size(), 9) << file.screen;
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, TariffChoiceOffersOnlyTheFilesOwnBoxes) {
    for (const File& file : kFiles) {
        GV_artges& f = open(file.screen);
        const bool y2012 = QString::fromLatin1(file.screen).endsWith("2012");
        for (int i = 0; i < 24; ++i) {
            // The 2012 file hides box 8 and boxes 11 to 19; the current file offers all 24.
            const bool notOffered = y2012 && (i == 8 || (i >= 11 && i <= 19));
            EXPECT_EQ(f.Check1[size_t(i)]->isHidden(), notOffered) << file.screen << " box " << i;
        }
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, InventoryShowsUnitValueRateAndValueInTheirOwnColumns) {
    for (const File& file : kFiles) {
        // Each article covers one case: a discount rate with no average price, a negative rate
        // with an average price, no unit value, and an article not managed in stock. Lines are 200
        // units apart, so the fourth would show at once if it were printed.
        add(file, "INV", {{"stk_ges", "O"}, {"stk1_art", 12}, {"ta17_art", 2.5}, {"ta9_eur", 10}, {"pri_eur", 0}});
        add(file, "PMP", {{"stk_ges", "O"}, {"stk1_art", 1}, {"ta17_art", 4}, {"ta9_eur", -5}, {"pri_eur", 3.5}});
        add(file, "VIDE", {{"stk_ges", "O"}, {"stk1_art", 2}});
        add(file, "NON", {{"stk_ges", "N"}, {"stk1_art", 5}, {"ta17_art", 9}});
        GV_artges& f = open(file.screen);
        printer().clear();
        f.Combo9->setText("3 - Inventaire");
        f.CmdImp_Click();
        ASSERT_EQ(printer().documents().size(), 1u) << file.screen;
        const print::Document& d = printer().last();
        testing_support::savePdfIfAsked(d, QString(file.screen) + "_inventaire_colonnes");
        // 12 at 2.5 less 10 %: 27; the P.M.P. cell blank when pri_eur is 0.
        EXPECT_EQ(textsAt(d, 1, 1200), QStringList({"INV", "ARTICLE INV", "12,00", "2,5000", "10,00", "27,0000"}))
            << file.screen;
        // A rate of zero or below is neither printed nor deducted.
        EXPECT_EQ(textsAt(d, 1, 1400), QStringList({"PMP", "ARTICLE PMP", "1,00", "3,5000", "4,0000", "4,0000"}))
            << file.screen;
        // With no unit value the quantity is still listed at zero, and the average price and rate
        // cells stay blank, leaving five texts.
        EXPECT_EQ(textsAt(d, 1, 1600), QStringList({"VIDE", "ARTICLE VIDE", "2,00", "0,0000", "0,0000"})) << file.screen;
        EXPECT_EQ(find(d, "ARTICLE NON"), nullptr) << file.screen;
        // 27 + 4 + 0 = 31; the article not managed in stock would have added 45.
        EXPECT_EQ(textsAt(d, 1, 1900), QStringList({"Total Inventaire", "31,0000"})) << file.screen;
        EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << file.screen << testing_support::misplacedTexts(d, 1).join("|").toStdString();
        // The values and their total end on the value column's edge.
        print::RecordingSurface m;
        // A text operation records its left edge only, so the right edge is found by measuring the
        // text again in the same font.
        auto rightOf = [&](const print::TextOp* t) {
            m.setFont(t->fontName, t->fontSize, t->bold, t->italic, t->underline);
            return t->x + m.textWidth(t->text);
        };
        EXPECT_NEAR(rightOf(find(d, "27,0000")), 11500, 1) << file.screen;
        EXPECT_NEAR(rightOf(find(d, "31,0000")), 11500, 1) << file.screen;
        ui::forms::unload(&f);
    }
}

TEST_F(BeverageFiles, RestockReportOpensTheProposalFilesItself) {
    for (const File& file : kFiles) {
        add(file, "R1", {{"stk_ges", "O"}, {"stk1_art", 4}, {"mtk_art", 10}, {"mini_cde", 0}, {"maxi_cde", 0}});
        GV_artges& f = open(file.screen);
        f.Combo9->setText(QString::fromUtf8("4 - Réapprovisionnement"));
        f.CmdImp_Click();
        // The proposals live in their own database file in the data folder, so they are read
        // through a separate connection and not through zendaro.
        auto orders = db::Database::open(dataDir() + "ordre.mdb");
        EXPECT_EQ(orders->scalar("select lan_ref || '/' || lan_col || '/' || lan_fou from strordrecde").toString(),
                  "R1/000/000000")
            << file.screen;
        // One form for every proposal: a number.
        EXPECT_EQ(orders->scalar("select typeof(lan_qte) || ' ' || lan_qte from strordrecde").toString(), "real 10.0")
            << file.screen;
        ui::forms::unload(&f);
    }
    // A data folder without the manufacturing sheets: the report says which
    // file is missing and leaves the proposals of the last run.
    ASSERT_TRUE(QFile::remove(dataDir() + "fabrication.mdb"));
    GV_artges& f = open();
    printer().clear();
    f.Combo9->setText(QString::fromUtf8("4 - Réapprovisionnement"));
    f.CmdImp_Click();
    EXPECT_TRUE(lastMessage().startsWith("Le fichier « fabrication.mdb » est introuvable")) << lastMessage().toStdString();
    EXPECT_TRUE(printer().documents().empty());
    // Two reports ran before this one and a single row is left: each run replaces the proposals of
    // the one before, and the refused run neither adds nor removes any.
    EXPECT_EQ(db::Database::open(dataDir() + "ordre.mdb")->scalar("select count(*) from strordrecde").toInt(), 1);
}

TEST_F(BeverageFiles, FailedOpeningClosesTheScreenWithItsReason) {
    for (const File& file : kFiles) {
        // Renaming the table away makes the opening fail for real, with the rest of the database
        // intact.
        zendaro->execute(QStringLiteral("alter table %1 rename to gone").arg(file.table));
        clearMessages();
        // Called directly rather than through open(), whose reference would point to a screen that
        // closes itself.
        ui::forms::load(file.screen);
        // The closing is completed by the event loop, so pending events must run before isLoaded
        // is asked.
        processEvents();
        EXPECT_TRUE(lastMessage().startsWith("Le fichier des articles ne peut pas s'ouvrir : ")) << file.screen;
        EXPECT_FALSE(ui::forms::isLoaded(file.screen)) << file.screen;
        // Put back before the next round, which renames its own table to the same temporary name.
        zendaro->execute(QStringLiteral("alter table gone rename to %1").arg(file.table));
    }
}

} // namespace
