#include "manufacturing/QM_fabfic.h"
#include "manufacturing/QM_fabmini.h"
#include "manufacturing/QM_presges.h"
#include "manufacturing/QM_stkges.h"
#include "masters/articles/art_restock.h"

#include "data/catalogue.h"
#include "data/numberboxes.h"
#include "data/writesession.h"
#include "manufacturing_testdata.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "support/screens.h"

#include <QDate>

using testing_support::addRow;
using testing_support::gridColumn;

namespace {

class Screens : public manufacturing_test::ManufacturingFixture {
protected:
    void SetUp() override {
        ManufacturingFixture::SetUp();
        vb::setToday(QDate(2026, 12, 18));
    }
    void TearDown() override {
        ui::forms::unloadAll();
        ManufacturingFixture::TearDown();
    }
    template <class F>
    F& open(const char* name) {
        return *static_cast<F*>(ui::forms::load(name));
    }
    void shoot(QWidget& f, const char* name) {
        f.show();
        processEvents();
        EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, name));
        if (const char* shot = getenv("ZENDARO_SHOT")) f.grab().save(QString(shot) + "/" + name + ".png");
    }
};

TEST_F(Screens, ServicesFileAddsDuplicatesChangesAndSearches) {
    addRow(*presta, "strprestation", {{"pres_ref", "10"}, {"pres_lib", "SOUDURE"}, {"pres_ch", 40}});
    auto& f = open<QM_presges>("QM_presges");
    EXPECT_EQ(f.txtref->Text(), "10");
    EXPECT_EQ(f.txtch->Text(), "40,0000");

    f.cmdajout->click();
    f.txtref->setText("ab2");
    emit f.txtref->LostFocus();
    EXPECT_EQ(f.txtref->Text(), "AB2");
    f.Txtlib->setText("COUPE");
    f.txtch->setText("12,5");
    emit f.txtch->LostFocus();
    EXPECT_EQ(f.txtch->Text(), "12,5000");
    f.cmdValide->click();
    EXPECT_EQ(presta->scalar("select pres_ch from strprestation where pres_ref = 'AB2'").toDouble(), 12.5);
    EXPECT_EQ(f.txtref->Text(), "AB2");

    // an existing reference is refused on leaving it and at validation
    f.cmdajout->click();
    f.txtref->setText("10");
    emit f.txtref->LostFocus();
    EXPECT_EQ(lastMessage(), "cette référence existe déjà");
    EXPECT_EQ(f.txtref->Text(), "");
    f.cmdAnnule->click();

    f.cmddup->click();
    f.txtrefdup->setText("2");
    emit f.txtrefdup->LostFocus();
    EXPECT_EQ(presta->scalar("select pres_lib from strprestation where pres_ref = '2'").toString(), "COUPE");

    f.cmdmodifier->click();
    f.txtref->setText("ZZ");
    emit f.txtref->LostFocus();
    EXPECT_EQ(lastMessage(), "Impossible de modifier la référence");
    EXPECT_EQ(f.txtref->Text(), "2");

    f.cmdAnnule->click();
    f.cmdreccod->click();
    EXPECT_EQ(gridColumn(f.DBGrid1, 0), (QStringList{"AB2", "2", "10"}));   // by value
    f.DBGrid1->setRow(2);
    f.DBGrid1_DblClick();
    EXPECT_EQ(f.Txtlib->Text(), "SOUDURE");
    f.Txtlib->setText("  XX ");
    emit f.Txtlib->LostFocus();
    EXPECT_EQ(lastMessage(), "Aucune prestation ");
    shoot(f, "presges");
}

TEST_F(Screens, SheetFromTheArticleFileWithItsLinesAndCosts) {
    addArticle("TABLE", 0, 0, 0, 0, 0, "TABLE DE JARDIN");
    addArticle("BOIS", 0, 0, 0, 0, 2);
    addRow(*presta, "strprestation", {{"pres_ref", "S1"}, {"pres_lib", "CALAGE PRESSE"}, {"pres_ch", 40}});
    gl_ref_art = "TABLE";
    gl_col_art = "000";
    auto& f = open<QM_fabfic>("QM_fabfic");
    EXPECT_EQ(f.lbldesig->Caption(), "TABLE DE JARDIN");
    EXPECT_EQ(f.txtuni->Text(), "1");

    f.txtuni->setText("50");
    f.cmdquitte->click();
    f.cmdmaj->click();
    for (int i = 0; i < 2; ++i) {   // the same material twice: two lines
        f.Cmdajout_l->click();
        f.txtmat->setText("bo");
        emit f.txtmat->LostFocus();
        EXPECT_EQ(f.txtmat->Text(), "BOIS");
        f.txtqte->setText("250");
        emit f.txtqte->LostFocus();
        EXPECT_EQ(f.lblcoutm->Caption(), "5,0000");
        f.Cmdvalide_l->click();
    }
    f.Cmdajout_l->click();
    f.Option1[1]->setValue(true);
    f.txtpres->setText("s");
    emit f.txtpres->LostFocus();
    f.msktps->setText("02:30:00");
    emit f.msktps->LostFocus();
    EXPECT_EQ(f.lblcoutp->Caption(), "100,0000");
    f.Cmdvalide_l->click();
    // 5 + 5 of materials, the set-up's 100 shared over 50 made
    EXPECT_EQ(f.lblcoutmat->Caption(), "10,0000");
    EXPECT_EQ(f.lblcoutpres->Caption(), "2,0000");
    EXPECT_EQ(f.lblcout->Caption(), "12,0000");
    f.txtuni_moy->setText("0");
    emit f.txtuni_moy->LostFocus();
    EXPECT_EQ(f.lblcout_moy->Caption(), "110,0000");

    // the second of the two material lines is changed, not the first
    f.DBGrid4->setRow(1);
    f.Cmdmodifier_l->click();
    f.txtqte->setText("100");
    emit f.txtqte->LostFocus();
    f.Cmdvalide_l->click();
    EXPECT_EQ(fab->scalar("select group_concat(fab_qte, ' ') from (select fab_qte from strfabrication"
                          " where fab_typ = 'M' order by fab_id)")
                  .toString(),
              "250.0 100.0");
    f.DBGrid4->setRow(0);
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_EQ(count(*fab, "strfabrication", "fab_typ = 'M'"), 1);

    // letters in the minimum stay as typed and are refused by the save
    f.txtmini->setText("abc");
    emit f.txtmini->LostFocus();
    EXPECT_EQ(f.txtmini->Text(), "abc");
    f.Cmdquitte_l->click();
    f.cmdquitte->click();
    EXPECT_EQ(lastMessage(), "Le mini à fabriquer « abc » n'est pas un nombre. La fiche n'est pas enregistrée.");
    EXPECT_EQ(f.txtmini->Text(), "abc");
    f.txtmini->setText("1");
    f.cmdquitte->click();
    EXPECT_EQ(fab->scalar("select fab_uni from strfabrication where fab_typ = '0'").toDouble(), 50);
    shoot(f, "fabfic");

    // a sheet with a running order cannot be deleted
    addRow(*ordre, "strordrelanct", {{"lan_no", "000001"}, {"lan_ref", "TABLE"}, {"lan_qte", 5}});
    answer({ui::vbYes});
    f.cmdsup->click();
    EXPECT_EQ(count(*fab, "strfabrication", "fab_ref = 'TABLE'"), 3);
}

// A sheet may be made for a reference that is not (yet) an article: the
// typed quantities go into its head row, which comes before its lines, so
// that the restock report reads them once the article exists.
TEST_F(Screens, AReferenceThatIsNoArticleGetsItsHeadRowWithTheTypedQuantities) {
    addArticle("BOIS", 10, 5, 3, 2, 2);
    auto& f = open<QM_fabfic>("QM_fabfic");
    f.txtref->setText("newsheet");
    emit f.txtref->LostFocus();
    f.txtcol->setText("000");
    answer({ui::vbYes});
    emit f.txtcol->LostFocus();
    EXPECT_EQ(messages().back().prompt, "Article inconnu - Voulez-vous saisir cette fiche de fabrication ? ");
    EXPECT_EQ(f.lbldesig->Caption(), "");
    f.txtuni->setText("8");
    f.txtmini->setText("2");
    f.cmdquitte->click();
    EXPECT_EQ(f.txtuni->Text(), "8");
    EXPECT_EQ(f.txtmini->Text(), "2");
    f.cmdmaj->click();
    f.Cmdajout_l->click();
    f.txtmat->setText("BOIS");
    emit f.txtmat->LostFocus();
    f.txtqte->setText("150");
    emit f.txtqte->LostFocus();
    f.Cmdvalide_l->click();
    f.Cmdquitte_l->click();
    ui::forms::unload(&f);
    EXPECT_EQ(fab->scalar("select group_concat(fab_typ || ':' || coalesce(fab_uni, '-') || ':' ||"
                          " coalesce(fab_mini, '-') || ':' || fab_fou, ' ') from (select * from strfabrication"
                          " where fab_ref = 'NEWSHEET' and fab_col = '000' order by fab_typ)")
                  .toString(),
              "0:8.0:2.0:000000 M:-:-:000000");

    // once the reference is an article under its alert stock, the report proposes the head row's 8
    addRow(*zendaro, "strarticle", {{"ref_art", "NEWSHEET"}, {"col_art", "000"}, {"lib_art", "BANC"},
                                    {"stk1_art", 0}, {"mtk_art", 5}});
    const auto lines = masters::articles::buildRestockLines(
        {zendaro, "select * from strarticle where ref_art = 'NEWSHEET'", {}}, fab);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].manufacture);
    EXPECT_EQ(lines[0].quantity, 8);
}

// The head row's quantities take what a quantity box takes: no negative, at
// most 9 999 999. A quantity beyond, and a minimum that is no number or
// nothing, is refused in the box's words, by "Enregistrer" and by closing the
// screen, which then stays open with what was typed; nothing is written. The
// limits themselves are kept; letters in "Stock fabrication" become 1. The
// figures show as stored, fractions included, and a save writes only what
// was typed: a box left as shown keeps what the row holds.
TEST_F(Screens, TheHeadRowQuantitiesKeepWithinAQuantity) {
    addArticle("TABLE", 0, 0, 0, 0, 0, "TABLE DE JARDIN");
    addHead("TABLE", 10);
    gl_ref_art = "TABLE";
    gl_col_art = "000";
    auto& f = open<QM_fabfic>("QM_fabfic");
    EXPECT_EQ(data::declaredNumberKind(f.txtuni), data::NumberKind::PositiveQuantity);
    EXPECT_EQ(data::declaredNumberKind(f.txtmini), data::NumberKind::PositiveQuantity);
    const auto head = [&] {
        return fab->scalar("select fab_uni || '/' || fab_mini from strfabrication where fab_typ = '0'").toString();
    };
    ASSERT_EQ(head(), "10.0/1.0");
    struct Case {
        const char* uni;
        const char* mini;
        const char* message;   // "" when written
        const char* stored;
    };
    const Case cases[] = {
        {"-5", "1", "Le stock fabrication « -5 » : un nombre négatif n'est pas permis. La fiche n'est pas enregistrée.",
         "10.0/1.0"},
        {"10", "-3", "Le mini à fabriquer « -3 » : un nombre négatif n'est pas permis. La fiche n'est pas enregistrée.",
         "10.0/1.0"},
        {"99999999", "1", "Le stock fabrication « 99999999 » est hors des limites : de 0 à 9 999 999. La fiche n'est pas "
                          "enregistrée.", "10.0/1.0"},
        {"10", "10000000", "Le mini à fabriquer « 10000000 » est hors des limites : de 0 à 9 999 999. La fiche n'est pas "
                           "enregistrée.", "10.0/1.0"},
        {"10", "abc", "Le mini à fabriquer « abc » n'est pas un nombre. La fiche n'est pas enregistrée.", "10.0/1.0"},
        {"10", "", "Le mini à fabriquer ne peut pas être vide. La fiche n'est pas enregistrée.", "10.0/1.0"},
        {"10", "  ", "Le mini à fabriquer ne peut pas être vide. La fiche n'est pas enregistrée.", "10.0/1.0"},
        {"abc", "2", "", "1.0/2.0"},
        {"9999999", "0", "", "9999999.0/0.0"},
        {"12", "3", "", "12.0/3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uni) + " " + c.mini);
        f.txtuni->setText(c.uni);
        f.txtmini->setText(c.mini);
        clearMessages();
        f.cmdquitte->click();
        EXPECT_EQ(head(), c.stored);
        if (*c.message) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(lastMessage(), c.message);
            EXPECT_EQ(f.txtuni->Text(), c.uni);   // kept as typed to be mended
            EXPECT_EQ(f.txtmini->Text(), c.mini);
        } else {
            EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        }
    }
    // Closing the screen on a refused quantity keeps it open and writes nothing.
    f.txtmini->setText("-1");
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Le mini à fabriquer « -1 » : un nombre négatif n'est pas permis. La fiche n'est pas "
                             "enregistrée.");
    EXPECT_EQ(head(), "12.0/3.0");
    EXPECT_TRUE(ui::forms::find("QM_fabfic"));
    f.txtmini->setText("4");
    EXPECT_TRUE(ui::forms::unload(&f));
    EXPECT_EQ(head(), "12.0/4.0");

    fab->execute("update strfabrication set fab_uni = 3.5, fab_mini = 2.25 where fab_typ = '0'");
    auto& g = open<QM_fabfic>("QM_fabfic");
    EXPECT_EQ(g.txtuni->Text(), "3,5");
    EXPECT_EQ(g.txtmini->Text(), "2,25");
    shoot(g, "QM_fabfic_decimals");
    g.txtmini->setText("2");
    clearMessages();
    g.cmdquitte->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(head(), "3.5/2.0");
    g.txtuni->setText("4,5");
    g.cmdquitte->click();
    EXPECT_EQ(head(), "4.5/2.0");
    // A quantity the row leaves without a value shows 1 and stays without one
    // while its box is left as shown.
    fab->execute("update strfabrication set fab_uni = null where fab_typ = '0'");
    g.ShowManufacturingSheet();
    EXPECT_EQ(g.txtuni->Text(), "1");
    g.txtmini->setText("7");
    g.cmdquitte->click();
    EXPECT_EQ(fab->scalar("select coalesce(fab_uni, 'null') || '/' || fab_mini from strfabrication"
                          " where fab_typ = '0'").toString(),
              "null/7.0");
    EXPECT_TRUE(ui::forms::unload(&g));
    EXPECT_EQ(fab->scalar("select coalesce(fab_uni, 'null') || '/' || fab_mini from strfabrication"
                          " where fab_typ = '0'").toString(),
              "null/7.0");
}

// "No" to the unknown reference makes no sheet, even when the screen is closed on it.
TEST_F(Screens, AnUnknownReferenceRefusedGetsNoHeadRow) {
    auto& f = open<QM_fabfic>("QM_fabfic");
    f.txtref->setText("INCONNU");
    f.txtcol->setText("000");
    answer({ui::vbNo});
    emit f.txtcol->LostFocus();
    f.cmdquitte->click();
    ui::forms::unload(&f);
    EXPECT_EQ(count(*fab, "strfabrication"), 0);
}

TEST_F(Screens, WorkshopCardAddsStepsAndDeletesWhatItStored) {
    addArticle("BOIS", 10, 5, 3, 2, 2);
    auto& f = open<QM_stkges>("QM_stkges");
    EXPECT_FALSE(f.cmdFirst->isEnabled());   // an empty journal
    f.cmdajout->click();
    f.txtref->setText("0000000000000");
    f.txtqte->setText("8");
    f.txteta->setText("E");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), " Référence obligatoire");
    f.txtref->setText("bois");
    f.txtcol->setText("000");
    emit f.txtcol->LostFocus();
    EXPECT_EQ(f.Label6->Caption(), "Stock actuel : 12");
    f.txtpri->setText("2,50");
    f.cmdValide->click();
    EXPECT_EQ(article("BOIS", "stk2_art").toDouble(), 13);
    EXPECT_EQ(article("BOIS", "pri_eur").toDouble(), 2.2);
    EXPECT_EQ(article("BOIS", "dpr_eur").toDouble(), 2.5);
    EXPECT_EQ(f.txtref->Text(), "BOIS");

    f.cmdajout->click();
    f.txtref->setText("BOIS");
    f.txtqte->setText("1");
    f.txteta->setText("S");
    f.mskdatstk->setText("01/12/2026");
    f.cmdValide->click();
    // the step buttons of a card opened on an empty journal stay off until it is opened again
    EXPECT_FALSE(f.cmdFirst->isEnabled());
    ui::forms::unload(&f);
    processEvents();
    auto& g = open<QM_stkges>("QM_stkges");
    EXPECT_EQ(g.txteta->Text(), "E");
    g.cmdFirst->click();
    EXPECT_EQ(g.txteta->Text(), "S");
    g.cmdsuivant->click();
    EXPECT_EQ(g.txteta->Text(), "E");
    // the card typed over: deletion uses what the journal holds
    g.txtqte->setText("999");
    answer({ui::vbYes});
    g.cmdsupprime->click();
    // (2.20 × 19 − 2.50 × 8) / 11, the exit of 1 staying
    EXPECT_EQ(article("BOIS", "stk2_art").toDouble(), 5);
    EXPECT_EQ(article("BOIS", "pri_eur").toDouble(), 1.982);
    EXPECT_EQ(count(*stocks, "strmvtstk"), 1);
    shoot(g, "stkges");
}

TEST_F(Screens, WorkshopCardStepsShowEachMovementWithItsArticleOrNone) {
    addArticle("BOIS", 10, 5, 3, 2, 2);
    // In date order: a count of BOIS with its comment, an exit of a
    // reference no article has, an entry of BOIS without a comment.
    const struct {
        const char* ref;
        const char* kind;
        double qty, price;
        const char* comment;
        const char* day;
    } movements[] = {{"BOIS", "I", 7, 1.5, "INVENTAIRE", "01/12/2026"},
                     {"PLANCHE", "S", 2, 0, nullptr, "02/12/2026"},
                     {"BOIS", "E", 3, 2.25, nullptr, "03/12/2026"}};
    int id = 0;
    for (const auto& m : movements) {
        const QString day = QString::fromLatin1(m.day);
        addRow(*stocks, "strmvtstk",
               {{"ref_stk", m.ref}, {"col_stk", "000"}, {"eta_stk", m.kind}, {"qte_stk", m.qty}, {"pri_stk", m.price},
                {"com_stk", m.comment ? QVariant(QString::fromLatin1(m.comment)) : QVariant()}, {"dat_stk", day},
                {"tri_stk", day.mid(6, 4) + day.mid(3, 2) + day.left(2)}, {"id_stk", ++id}});
    }
    auto& f = open<QM_stkges>("QM_stkges");
    const auto shows = [&](const char* ref, const char* label, const char* stock, const char* kind, const char* qty,
                           const char* comment, const char* day) {
        EXPECT_EQ(f.txtref->Text(), ref) << ref << " " << day;
        EXPECT_EQ(f.Txtlib->Text(), label) << day;
        EXPECT_EQ(f.Label6->Caption(), QString("Stock actuel : ") + stock) << day;
        EXPECT_EQ(f.txteta->Text(), kind) << day;
        EXPECT_EQ(f.txtqte->Text(), qty) << day;
        EXPECT_EQ(f.txtcom->Text(), comment) << day;
        EXPECT_EQ(f.mskdatstk->Text(), day);
    };
    const QString label = zendaro->scalar("select lib_art from strarticle where ref_art = 'BOIS'").toString();
    // A movement without a comment leaves the one shown before it.
    shows("BOIS", qPrintable(label), "12", "E", "3", "", "03/12/2026");
    f.CmdPrecede->click();
    shows("PLANCHE", "", "", "S", "2", "", "02/12/2026");
    f.CmdPrecede->click();
    shows("BOIS", qPrintable(label), "12", "I", "7", "INVENTAIRE", "01/12/2026");
    f.cmdsuivant->click();
    shows("PLANCHE", "", "", "S", "2", "INVENTAIRE", "02/12/2026");
    f.cmdsuivant->click();
    shows("BOIS", qPrintable(label), "12", "E", "3", "INVENTAIRE", "03/12/2026");
}

TEST_F(Screens, LaunchThenPostingAtTheScreens) {
    addArticle("TABLE", 0, 0, 0, 0, 0);
    addArticle("BOIS", 100, 0, 0, 2, 2);
    addHead("TABLE", 100);
    addMaterial("TABLE", "BOIS", 800, 2);
    propose("TABLE", 100);
    auto& launch = open<QM_fabmini>("QM_fabmini");
    EXPECT_EQ(gridColumn(launch.DBGrid3, 0), QStringList{"TABLE"});
    launch.cmdValide->click();
    EXPECT_EQ(gridColumn(launch.DBGrid4, 0), QStringList{"000001"});
    EXPECT_EQ(launch.DBGrid3->rowCount(), 0);
    shoot(launch, "fabmini");

    auto& post = open<QM_stkfab>("QM_stkfab");
    ASSERT_EQ(gridColumn(post.DBGrid4, 0), QStringList{"000001"});
    post.DBGrid4->setRow(0);
    post.DBGrid4_DblClick();
    EXPECT_EQ(gridColumn(post.DBGrid3, 3), QStringList{"800,00"});
    post.txtqte_stk->setText("0");
    emit post.txtqte_stk->LostFocus();
    EXPECT_EQ(lastMessage(), "Taper une valeur positive !!");
    post.txtqte_stk->setText("50");
    emit post.txtqte_stk->LostFocus();
    EXPECT_EQ(gridColumn(post.DBGrid3, 3), QStringList{"400,00"});
    post.mskdatstk->setText("19/12/2026");
    emit post.mskdatstk->LostFocus();
    EXPECT_EQ(lastMessage(), "date invalide");
    EXPECT_EQ(post.mskdatstk->Text(), "18/12/2026");
    shoot(post, "stkfab");
    answer({ui::vbYes});
    post.cmdvalfab->click();
    EXPECT_EQ(article("BOIS", "stk3_art").toDouble(), 400);
    EXPECT_EQ(article("TABLE", "stk2_art").toDouble(), 50);
    EXPECT_EQ(post.DBGrid4->rowCount(), 0);
    db::DatabasePtr work = db::Database::open(data::WriteSession::pathOf(gl_chemin, "attente.mdb"));
    EXPECT_EQ(work->scalar("select count(*) from strattente").toInt(), 0);
}

} // namespace

// Two workstations on one sheet: the quantities another workstation saved
// while this screen showed the sheet are never overwritten, neither by
// closing the screen (which writes the head row) nor by "Enregistrer".
TEST_F(Screens, ASheetSavedOnAnotherWorkstationIsNotOverwritten) {
    addArticle("TABLE", 0, 0, 0, 0, 0, "TABLE DE JARDIN");
    addHead("TABLE", 10);
    const auto perRun = [&] { return fab->scalar("select fab_uni from strfabrication where fab_typ = '0'").toDouble(); };
    gl_ref_art = "TABLE";
    gl_col_art = "000";
    {
        auto& f = open<QM_fabfic>("QM_fabfic");
        EXPECT_EQ(f.txtuni->Text(), "10");
        saveHeadRow(*fab, "TABLE", "000", "TABLE DE JARDIN", 20, 1);   // the other workstation
        clearMessages();
        ui::forms::unload(&f);   // closing, nothing typed
        processEvents();
        EXPECT_EQ(perRun(), 20);
        EXPECT_TRUE(messages().empty());
    }
    auto& f = open<QM_fabfic>("QM_fabfic");
    EXPECT_EQ(f.txtuni->Text(), "20");
    saveHeadRow(*fab, "TABLE", "000", "TABLE DE JARDIN", 30, 1);   // the other workstation again
    f.txtuni->setText("25");
    clearMessages();
    f.cmdquitte->click();
    EXPECT_EQ(perRun(), 30);
    EXPECT_TRUE(lastMessage().contains("modifiée sur un autre poste")) << lastMessage().toStdString();
    EXPECT_EQ(f.txtuni->Text(), "30");   // shown again as it now stands
    // Typed again on what it now shows: saved.
    f.txtuni->setText("25");
    f.cmdquitte->click();
    EXPECT_EQ(perRun(), 25);
}
