// The lines tab of the document manager driven by its controls: a line found
// by its reference, priced, validated, changed and deleted.
#include "documents/XA_facges.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <sqlite3.h>

using namespace documents;

namespace {

class LinesTab : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        documents::registerForms();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, stk_ges, ref_stk, col_stk, stk3_art, "
                      "ta1_eur, ta2_eur, rem_art, tva_art, cpt_art) values ('VIS', '000', 'Vis inox', 'O', 'VIS', '000', 10, "
                      "9, 12.5, 'R1', '2', '707000000')");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art) values ('VISSERIE', '000', 'Lot')");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_tar, clt_crem) values ('000100', 'DUPONT', '2', 'C')");
        zen_->execute("insert or replace into strparrem (rem_art, rem_clt, rem_rem) values ('R1', 'C', 10)");
        zen_->execute("update strparfac set par1_tx = 20 where par1_cde = '2'");
        auto vente = db::Database::open(dataDir() + "vente.mdb");
        vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_sai, fac_cpt, fac_fdat, fac_datf) values "
                       "('000001', 'ENT', '000100', 'EUR', 'N', '14/03/2025', '20250314')");
        vente->execute("insert into strfaclig (fac_no, fac_lg) values ('000001', '000')");
        gl_spe_cod = "XA";
        gl_typ_doc = "FAC";
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    XA_facges& open() {
        auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        f->Txtno->setText("000001");
        f->Txtcde->setText("000100");
        f->Mskfdat->setText("14/03/2025");
        f->Txtdatf = "20250314";
        f->Frame200->setVisible(false);
        f->Frame100->setVisible(true);
        return *f;
    }
    double exits() { return zen_->scalar("select stk3_art from strarticle where ref_art = 'VIS'").toDouble(); }
    db::DatabasePtr vente() { return db::Database::open(dataDir() + "vente.mdb"); }
    db::DatabasePtr zen_;
};

} // namespace

TEST_F(LinesTab, AddPriceValidateChangeDelete) {
    XA_facges& f = open();
    f.cmdajout_l->click();
    EXPECT_EQ(f.Txtlg->Text(), "005");
    EXPECT_TRUE(f.Frame5->isVisibleTo(&f));
    // "VIS" is the start of two references: the grid lists them.
    f.Txtart->setText("vis");
    EXPECT_TRUE(f.DBGrid2->isVisibleTo(&f));
    f.Txtart->setText("VISS");   // one match: taken at once
    EXPECT_EQ(f.Txtart->Text(), "VISSERIE");
    f.Txtart->setText("VIS");
    f.Txtcok->setText("000");
    f.Txtcok_LostFocus();
    EXPECT_EQ(f.Txtlib->Text(), "Vis inox");
    EXPECT_EQ(f.Txtpx->Text(), "12,5");
    EXPECT_EQ(f.Txtremx->Text(), "10");
    f.Txtqtel->setText("2");
    f.Txtqtel_LostFocus();
    EXPECT_EQ(f.Txtht->Text(), "22,50");
    EXPECT_EQ(f.txtttc->Text(), "27,00");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    auto rs = db::Recordset::open(vente(), "select * from strfaclig where fac_no = '000001' and fac_lg = '005'");
    ASSERT_FALSE(rs->eof());
    EXPECT_DOUBLE_EQ(rs->number("fac_ht"), 22.5);
    EXPECT_EQ(rs->text("fac_memo"), "VIDE");
    EXPECT_EQ(rs->text("fac_ori"), "X");
    EXPECT_DOUBLE_EQ(exits(), 12);
    EXPECT_FALSE(f.Frame5->isVisibleTo(&f));

    // Change: the quantity moves the exits by the difference.
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    f.DBGrid4_DblClick();
    EXPECT_EQ(f.Txtqtel->Text(), "2");
    f.Txtqtel->setText("5");
    f.cmdvalide_l->click();
    EXPECT_DOUBLE_EQ(exits(), 15);
    EXPECT_DOUBLE_EQ(vente()->scalar("select fac_ht from strfaclig where fac_lg = '005'").toDouble(), 56.25);

    // Delete, after the question.
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_EQ(vente()->scalar("select count(*) from strfaclig where fac_lg = '005'").toInt(), 0);
    EXPECT_DOUBLE_EQ(exits(), 10);
}

TEST_F(LinesTab, ARefusedLineStaysInItsFrameAsTypedUntilCorrected) {
    XA_facges& f = open();
    f.cmdajout_l->click();
    // A text line typed in full but for its reference.
    f.Txtcok->setText("TXT");
    f.Txtlib->setText("DEPOSE ET REPOSE DU DEMARREUR");
    f.Txtqtel->setText("1,5");
    f.Txtpx->setText("45,50");
    f.Txtremx->setText("10");
    f.cmdvalide_l->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "la référence est obligatoire");
    EXPECT_TRUE(f.Frame5->isVisibleTo(&f));
    EXPECT_EQ(f.Txtlib->Text(), "DEPOSE ET REPOSE DU DEMARREUR");
    EXPECT_EQ(f.Txtqtel->Text(), "1,5");
    EXPECT_EQ(f.Txtpx->Text(), "45,50");
    EXPECT_EQ(vente()->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
    clearMessages();
    f.Txtart->setText("MO");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    auto rs = db::Recordset::open(vente(), "select * from strfaclig where fac_no = '000001' and fac_lg = '005'");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->text("fac_art"), "MO");
    EXPECT_DOUBLE_EQ(rs->number("fac_qtel"), 1.5);
    EXPECT_DOUBLE_EQ(rs->number("fac_ht"), 61.43);

    // A number typed over the proposal that the document already holds:
    // refused, the line kept, and validated under another number.
    vente()->execute("insert into strfaclig (fac_no, fac_lg, fac_art) values ('000001', '007', 'X')");
    f.cmdajout_l->click();
    EXPECT_EQ(f.Txtlg->Text(), "012");
    f.Txtlg->setText("7");
    f.Txtart->setText("VIS");
    f.Txtcok_LostFocus();
    f.Txtqtel->setText("3");
    f.Txtqtel_LostFocus();
    f.cmdvalide_l->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "cette ligne existe déjà");
    EXPECT_TRUE(f.Frame5->isVisibleTo(&f));
    EXPECT_EQ(f.Txtqtel->Text(), "3,000");
    EXPECT_EQ(vente()->scalar("select fac_art from strfaclig where fac_lg = '007'").toString(), "X");
    clearMessages();
    f.Txtlg->setText("8");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(vente()->scalar("select fac_qtel from strfaclig where fac_lg = '008'").toDouble(), 3);
    EXPECT_EQ(vente()->scalar("select fac_art from strfaclig where fac_lg = '007'").toString(), "X");
}

TEST_F(LinesTab, TtcPriceConvertedOnce) {
    XA_facges& f = open();
    f.cmdajout_l->click();
    f.Txtart->setText("VIS");
    f.Txtcok_LostFocus();
    f.Txtpx->setText("120");
    f.Option3[1]->setValue(true);
    EXPECT_EQ(f.Txtpx->Text(), "100,00");
    f.Txtpx_LostFocus();
    f.Txtpx_LostFocus();
    EXPECT_EQ(f.Txtpx->Text(), "100,00");
    EXPECT_DOUBLE_EQ(f.uni_ttc, 120);
}

TEST_F(LinesTab, TtcTwiceDividesOnceAndHtGivesThePriceBack) {
    XA_facges& f = open();
    f.cmdajout_l->click();
    f.Txtart->setText("VIS");
    f.Txtcok_LostFocus();
    f.Txtpx->setText("120");
    f.Option3[1]->setValue(true);
    EXPECT_EQ(f.Txtpx->Text(), "100,00");
    f.Option3_Click(1);   // chosen again
    EXPECT_EQ(f.Txtpx->Text(), "100,00");
    f.Option3[0]->setValue(true);
    EXPECT_EQ(f.Txtpx->Text(), "120,00");
    f.Option3[1]->setValue(true);
    EXPECT_EQ(f.Txtpx->Text(), "100,00");
    // A price typed over the converted one stays as typed.
    f.Txtpx->setText("90");
    f.Txtpx->setModified(true);
    f.Option3[0]->setValue(true);
    EXPECT_EQ(f.Txtpx->Text(), "90,00");
}

// A typist types a reference whole: the look-up takes the article as soon
// as what is typed names it alone and moves on to the colour box, and the
// letters typed next, which go on typing that reference, stay out of the
// colour. A key that is not the reference's next letter is the colour's.
TEST_F(LinesTab, AReferenceTypedKeyByKeyIsTakenWhole) {
    zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art) values ('ECROU', '000', 'Ecrou'), "
                  "('3760123456789', '000', 'Bouteille'), ('3760123499999', '000', 'Caisse')");
    XA_facges& f = open();
    f.show();
    QApplication::setActiveWindow(&f);
    processEvents();
    const auto type = [&](const QString& keys) {
        for (const QChar c : keys) {
            QWidget* to = f.focusWidget();
            ASSERT_NE(to, nullptr);
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &press);
            QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &release);
            processEvents();
        }
    };
    const struct {
        const char* typed;
        const char* ref;
        const char* colour;
    } cases[] = {
        {"ECROU", "ECROU", "000"},
        {"ecrou", "ECROU", "000"},                  // typed in small letters
        {"3760123456789", "3760123456789", "000"},  // taken at its ninth figure
        {"ECROUB", "ECROU", "B"},                   // past the reference: the colour
        {"ECRX", "ECROU", "X"},                     // another letter: the colour's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.cmdajout_l->click();
        processEvents();
        ASSERT_EQ(f.focusWidget(), f.Txtart);
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.Txtart->Text(), c.ref);
        EXPECT_EQ(f.Txtcok->Text(), c.colour);
        EXPECT_EQ(f.focusWidget(), f.Txtcok);
        f.cmdannul_l->click();
        processEvents();
        clearMessages();
    }
}

TEST_F(LinesTab, LeavingTheSecondLabelAndTheMemoMovesTheFocus) {
    const struct {
        const char* edition;
        const char* next;
    } cases[] = {{"XK", "txtjoueur"}, {"TL", "Txtqtel"}, {"XA", "Txtlibs"}};   // XA: the tab order goes on
    for (const auto& c : cases) {
        ui::forms::unloadAll();
        processEvents();
        setEdition(c.edition);
        XA_facges& f = open();
        f.cmdajout_l->click();
        f.Txtlibs->setFocus();
        emit f.Txtlibs->LostFocus();
        ASSERT_NE(f.focusWidget(), nullptr) << c.edition;
        EXPECT_EQ(f.focusWidget()->objectName(), c.next) << c.edition;
        // Leaving the memo goes to the validate button, in every edition.
        f.Frame12->setVisible(true);
        f.cmdvalide_l->setVisible(true);
        f.txtmemo->setFocus();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.txtmemo, &out);
        EXPECT_EQ(f.focusWidget(), f.cmdvalide_l) << c.edition;
    }
}

// Numbers the user typed wrongly, or that an old line lacks, are told in
// plain words or shown as 0; never a data-access report, never a number
// stored as text.
TEST_F(LinesTab, NumbersThatAreNoNumbersAreRefusedInPlainWords) {
    XA_facges& f = open();
    f.cmdajout_l->click();
    f.Txtart->setText("VIS");
    f.Txtcok_LostFocus();
    f.Txtqtel->setText("abc");
    f.Txtpa->setText("1O");
    f.cmdvalide_l->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "La quantité « abc » n'est pas un nombre.");
    EXPECT_TRUE(f.Frame5->isVisibleTo(&f));   // the line stays open for correction
    f.Txtqtel->setText("2");
    clearMessages();
    f.cmdvalide_l->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "Le prix d'achat « 1O » n'est pas un nombre.");
    EXPECT_EQ(vente()->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
    EXPECT_DOUBLE_EQ(exits(), 10);
    f.Txtpa->setText("10");
    clearMessages();
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(vente()->scalar("select fac_qtel from strfaclig where fac_lg = '005'").toDouble(), 2);
}

TEST_F(LinesTab, OldLineWithoutNumbersLoadsAsZeroAndKeepsItsNumber) {
    vente()->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok) values ('000001', '001', 'VIS', '000')");
    XA_facges& f = open();
    f.ShowLineSelection();
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    f.DBGrid4_DblClick();
    for (ui::TextBox* b : {f.Txtqtel, f.Txtpx, f.Txtremx, f.Txtpv, f.Txtht}) EXPECT_EQ(b->Text(), "0") << b->objectName().toStdString();
    f.Txtqtel->setText("3");
    f.Txtpx->setText("2");
    f.Txtlg->setText("050");   // hidden while changing: the line keeps its number
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(vente()->scalar("select fac_ht from strfaclig where fac_lg = '001'").toDouble(), 6);
    EXPECT_EQ(vente()->scalar("select count(*) from strfaclig where fac_lg = '050'").toInt(), 0);
    EXPECT_DOUBLE_EQ(exits(), 13);
}

TEST_F(LinesTab, ALineLoadedForChangeShowsItsCustomer) {
    // The customer grid shows the line's customer; in GV only below "780000".
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil) values ('790000', 'MARTIN', 'LYON')");
    struct Case {
        const char* edition;
        const char* customer;
        const char* shown;
    } cases[] = {{"XA", "000100", "DUPONT"}, {"XA", "790000", "MARTIN"}, {"GV", "000100", "DUPONT"}, {"GV", "790000", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.customer);
        setEdition(c.edition);
        vente()->execute("delete from strfaclig where fac_lg = '001'");
        vente()->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_cde, fac_qtel, fac_px) "
                         "values ('000001', '001', 'VIS', '000', ?, 1, 1)",
                         {c.customer});
        XA_facges& f = open();
        f.ShowLineSelection();
        f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
        f.DBGrid4_DblClick();
        if (*c.shown) {
            ASSERT_EQ(f.DBGrid9->rowCount(), 1);
            EXPECT_EQ(f.DBGrid9->cell(0, 0), c.customer);
            EXPECT_EQ(f.DBGrid9->cell(0, 1), c.shown);
            ASSERT_TRUE(f.Rs1 && !f.Rs1->eof());
            EXPECT_EQ(f.Rs1->text("clt_cod"), c.customer);
        } else {
            EXPECT_EQ(f.DBGrid9->rowCount(), 0);
            EXPECT_TRUE(f.Rs1 && f.Rs1->eof());
        }
        ui::forms::unloadAll();
        processEvents();
    }
}

// A stored line opened for change shows its own amount with VAT, not the one
// the line opened before left in the box (this amount is stored in no field).
TEST_F(LinesTab, ALineLoadedForChangeShowsItsOwnAmountWithVat) {
    zen_->execute("update strparfac set par1_tx = 5.5 where par1_cde = '1'");
    struct Case {
        const char* edition;
        const char* first;    // 2 x 12,50 less 10 %, code 2 (20 %): 22,50 HT
        const char* second;   // 3 x 10,00, code 1 (5,5 %): 30,00 HT
    } cases[] = {{"XA", "27,00", "31,65"}, {"GV", "27,000", "31,650"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        setEdition(c.edition);
        vente()->execute("delete from strfaclig where fac_lg <> '000'");
        vente()->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_cde, fac_qtel, fac_px, fac_remx, "
                         "fac_pv, fac_ht, fac_tva) values ('000001', '001', 'VIS', '000', '000100', 2, 12.5, 10, 11.25, "
                         "22.5, '2'), ('000001', '002', 'VIS', '000', '000100', 3, 10, 0, 10, 30, '1')");
        XA_facges& f = open();
        f.ShowLineSelection();
        f.txtttc->setText("47,553");   // as the last line validated left it
        const struct {
            int row;
            const char* ttc;
            const char* ht;
        } opened[] = {{0, c.first, "22,50"}, {1, c.second, "30,00"}, {0, c.first, "22,50"}};
        for (const auto& o : opened) {
            SCOPED_TRACE(o.row);
            f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(o.row, 0));
            f.DBGrid4_DblClick();
            EXPECT_EQ(f.txtttc->Text().toStdString(), o.ttc);
            EXPECT_EQ(boxValue(f.Txtht->Text()), boxValue(o.ht));
            f.cmdannul_l->click();
            f.txtttc->setText("47,553");
        }
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(vente()->scalar("select sum(fac_ht) from strfaclig").toDouble(), 52.5);
        ui::forms::unloadAll();
        processEvents();
        clearMessages();
    }
}

// A large article file: each typed letter reads one page of the look-up, by
// prefix or by "%" contains, without regard to case.
TEST_F(LinesTab, LookUpStaysQuickOnALargeArticleFile) {
    {   // written by the engine alone: quicker than through the program's hooks
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir() + "zendaro.mdb").toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw,
                               "with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999) "
                               "insert into strarticle (ref_art, col_art, lib_art) "
                               "select printf('A%06d', i), '000', 'Article numéro ' || i from n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    XA_facges& f = open();
    f.cmdajout_l->click();
    auto* grid = static_cast<ui::QueryModel*>(f.DBGrid2->model());
    const struct {
        ui::TextBox* box;
        const char* typed;
        const char* first;   // first reference listed
    } cases[] = {
        {f.Txtart, "a0999", "A099900"},
        {f.Txtart, "A09999", "A099990"},
        {f.Txtart, "ZZ", ""},
        {f.Txtart, "", "A000000"},
        {f.Txtlib, "%méro 5432", "A005432"},
        {f.Txtlib, "article numéro 77", "A000077"},
        {f.Txtlib, "%100%", ""},   // "%" typed in the text is no wildcard
    };
    for (const auto& c : cases) {
        QElapsedTimer took;
        took.start();
        c.box->setText(c.typed);
        processEvents();
        EXPECT_LT(took.elapsed(), 3000) << c.typed;
        EXPECT_EQ(grid->queryRowCount() > 0 ? grid->text(0, "ref_art") : QString(), c.first) << c.typed;
    }
}

// A beverage article whose card holds a letter where the line stores a number
// (a duty code "N" as the transfer notes ask for, a sign) is named with the field to
// correct; nothing is written, and the line goes through once the card holds a
// number.
TEST_F(LinesTab, BeverageArticleWithALetterInANumberFieldIsNamedAndWritesNothing) {
    setEdition("GV");
    struct Case {
        const char* set;
        const char* field;
        const char* shown;
    } cases[] = {{"drt_art = 'N'", "drt_art", "« N »"},
                 {"drt_art = 'a'", "drt_art", "« a »"},
                 {"drt_art = '-'", "drt_art", "« - »"}};
    // Two of the article VIS, validated.
    const auto validateLine = [&]() -> XA_facges& {
        XA_facges& f = open();
        f.cmdajout_l->click();
        f.Txtart->setText("VIS");
        f.Txtcok_LostFocus();
        f.Txtqtel->setText("2");
        clearMessages();
        f.cmdvalide_l->click();
        return f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        zen_->execute(QStringLiteral("update strarticle set drt_art = '2', ta13_art = 0.4 where ref_art = 'VIS'"));
        zen_->execute(QStringLiteral("update strarticle set %1 where ref_art = 'VIS'").arg(QLatin1String(c.set)));
        XA_facges& f = validateLine();
        ASSERT_EQ(messages().size(), 1u);
        const QString shown = messages()[0].prompt;
        EXPECT_TRUE(shown.contains(QLatin1String(c.field)) && shown.contains(QString::fromUtf8(c.shown)) &&
                    shown.contains("VIS") && !shown.contains("err"))
            << shown.toStdString();
        EXPECT_EQ(vente()->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
        EXPECT_DOUBLE_EQ(exits(), 10);
        EXPECT_TRUE(f.Frame5->isVisibleTo(&f));   // the line stays open
        ui::forms::unloadAll();
        processEvents();
    }
    zen_->execute("update strarticle set drt_art = '3', ta13_art = 0.4 where ref_art = 'VIS'");
    validateLine();
    EXPECT_EQ(vente()->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 1);
    EXPECT_DOUBLE_EQ(vente()->scalar("select fac_drt from strfaclig where fac_lg <> '000'").toDouble(), 3);
}

// The six beverage boxes of a line stand left to right in the order of the
// one heading above them: cases, content, units, the volume ("Volume
// Alcool"), the strength ("Volume  %"), the pure alcohol.
TEST_F(LinesTab, BeverageBoxesStandUnderTheirHeadings) {
    setEdition("GV");
    XA_facges& f = open();
    const ui::TextBox* order[] = {f.txtnc, f.txtcu, f.txtqc, f.txtva, f.txtvo, f.txtap};
    for (size_t i = 1; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i]->objectName().toStdString());
        EXPECT_EQ(order[i]->parentWidget(), order[0]->parentWidget());
        EXPECT_GT(order[i]->geometry().x(), order[i - 1]->geometry().right());
    }
}
