// The lines tab of the supplier document manager driven by its controls: a
// purchase line from its article to its write with the order's total, an
// export supplier's VAT, a call for tenders without prices, and two
// workstations adding lines to one order.
#include "documents/IR_gesfoucde.h"
#include "documents/core/doc_lines.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"

using namespace documents;

namespace {

class SupplierLines : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        documents::registerForms();
        setEdition("IR");
        vb::setToday(QDate(2026, 5, 4));
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        zen_->execute("insert or replace into strfournis (fou_cod, fou_nom, fou_exp) values ('000007', 'MARTIN', 'N'), "
                      "('000009', 'EXPORT SA', 'O')");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, pri_art, pri_eur, tva_art, cpt_art, "
                      "cpte_art, ta1_eur) values ('VIS', '000', 'Vis inox', 30, 4.5, '2', '607000000', '607900000', 9)");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, pri_eur, cpt_art, tva_art) values ('ECROU', "
                      "'000', 'Ecrou', null, null, null)");
        zen_->execute("update strparfac set par1_tx = 20 where par1_cde = '2'");
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    db::DatabasePtr file(const QString& kind) {
        return db::Database::open(dataDir() + (kind == "APO" ? "apofou.mdb" : "cdefou.mdb"));
    }
    // The manager on a new document of the supplier, its lines tab open.
    IR_gesfoucde& openLines(const QString& kind, const QString& supplier = "000007") {
        gl_typ_doc = kind;
        gl_num_doc = "";
        auto* f = static_cast<IR_gesfoucde*>(ui::forms::load("IR_gesfoucde"));
        f->StartNewDocument();
        f->Txtcde->setText(supplier);
        f->Txtcde_LostFocus();
        f->Option100[1]->setValue(true);
        processEvents();
        EXPECT_FALSE(f->Frame300->isHidden());
        return *f;
    }
    void chooseArticle(IR_gesfoucde& f, const QString& ref) {
        f.cmdajout_l->click();
        f.Txtart->setText(ref);
        f.Txtart_LostFocus();
        f.Txtcok->setText("000");
        f.Txtcok_LostFocus();
    }
    db::DatabasePtr zen_;
};

} // namespace

TEST_F(SupplierLines, APurchaseLineIsWrittenWithTheOrdersTotal) {
    IR_gesfoucde& f = openLines("CDF");
    chooseArticle(f, "vis");
    EXPECT_EQ(f.Txtlg->Text(), "005");
    EXPECT_EQ(f.Txtart->Text(), "VIS");
    EXPECT_EQ(f.Txtlib->Text(), "Vis inox");
    EXPECT_EQ(f.Txtpx->Text(), "0");   // no sale price proposed
    EXPECT_EQ(f.Txtremx->Text(), "0");
    EXPECT_EQ(vb::CDbl(f.Txtpa->Text()), 4.5);   // the euro purchase price
    EXPECT_EQ(f.Txttva->Text(), "2");
    EXPECT_EQ(f.Txtcpta->Text(), "607000000");
    f.Txtqtel->setText("3");
    f.Txtqtel_LostFocus();
    f.Txtpx->setText("10");
    f.Txtpx_LostFocus();
    f.Txtremx->setText("10");
    f.Txtremx_LostFocus();
    EXPECT_EQ(f.Txtpv->Text(), "9,00");
    EXPECT_EQ(f.Txtht->Text(), "27,00");
    EXPECT_EQ(f.txtttc->Text(), "32,40");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    auto cdf = file("CDF");
    auto rs = db::Recordset::open(cdf, "select * from strfaclig where fac_lg = '005'");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->text("fac_art"), "VIS");
    EXPECT_DOUBLE_EQ(rs->number("fac_ht"), 27);
    EXPECT_DOUBLE_EQ(rs->number("fac_pa"), 4.5);
    EXPECT_EQ(rs->text("fac_memo"), "VIDE");
    EXPECT_EQ(rs->text("fac_cde"), "000007");
    EXPECT_DOUBLE_EQ(cdf->scalar("select fac_ht from strfacent").toDouble(), 27);
    EXPECT_EQ(f.lblht->Caption(), "27,00");
    // Deleting the line brings the order's total back.
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_EQ(cdf->scalar("select count(*) from strfaclig where fac_lg = '005'").toInt(), 0);
    EXPECT_DOUBLE_EQ(cdf->scalar("select fac_ht from strfacent").toDouble(), 0);
}

TEST_F(SupplierLines, AnExportSupplierAndAFrancDocument) {
    IR_gesfoucde& f = openLines("CDF", "000009");
    chooseArticle(f, "VIS");
    EXPECT_EQ(f.Txttva->Text(), "0");
    EXPECT_EQ(f.Txtcpta->Text(), "607900000");
    f.cmdannul_l->click();
    f.Txtsai = "FRF";
    chooseArticle(f, "VIS");
    EXPECT_EQ(vb::CDbl(f.Txtpa->Text()), 30.0);   // the franc purchase price
    f.cmdannul_l->click();
    // An unknown reference is refused and emptied.
    chooseArticle(f, "NOPE");
    EXPECT_EQ(lastMessage(), "Article inconnu");
    EXPECT_EQ(f.Txtart->Text(), "");
}

TEST_F(SupplierLines, ACallForTendersTakesNoPrice) {
    IR_gesfoucde& f = openLines("APO");
    chooseArticle(f, "VIS");
    EXPECT_FALSE(f.Txtpx->isEnabled());
    EXPECT_TRUE(f.DBGrid4->isColumnHidden(7));
    EXPECT_TRUE(f.cmdvalide_l->isHidden());
    f.Txtqtel->setText("12");
    f.Txtqtel_LostFocus();
    EXPECT_FALSE(f.cmdvalide_l->isHidden());   // the quantity ends the line
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(file("APO")->scalar("select fac_qtel from strfaclig where fac_lg = '005'").toDouble(), 12);
}

TEST_F(SupplierLines, TwoWorkstationsAddingLinesToOneOrder) {
    IR_gesfoucde& f = openLines("CDF");
    const QString no = f.Txtno->Text();
    chooseArticle(f, "VIS");
    EXPECT_EQ(f.Txtlg->Text(), "005");
    // Another workstation writes line 005 meanwhile: the proposed number
    // gives way to the next one inside the write.
    file("CDF")->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_ht) values (?, '005', 'TX', 0)", {no});
    f.Txtqtel->setText("1");
    f.Txtqtel_LostFocus();
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(file("CDF")->scalar("select fac_art from strfaclig where fac_lg = '010'").toString(), "VIS");
    // A number typed by the user and taken is refused.
    chooseArticle(f, "VIS");
    f.Txtlg->setText("5");
    f.cmdvalide_l->click();
    EXPECT_EQ(messages().at(0).prompt, kLineExistsText);
    // A document transferred meanwhile takes no line.
    clearMessages();
    file("CDF")->execute("update strfacent set fac_cpt = 'T'");
    chooseArticle(f, "VIS");
    f.cmdvalide_l->click();
    EXPECT_EQ(lastMessage(), kTransferredText);
    EXPECT_EQ(file("CDF")->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 2);
}

TEST_F(SupplierLines, ChangingALineAndWhatAnArticleLeavesEmpty) {
    IR_gesfoucde& f = openLines("CDF");
    chooseArticle(f, "VIS");
    f.Txtqtel->setText("2");
    f.Txtqtel_LostFocus();
    f.Txtpx->setText("10");
    f.Txtpx_LostFocus();
    f.cmdvalide_l->click();
    ASSERT_TRUE(messages().empty()) << lastMessage().toStdString();
    // An article without purchase price, label or VAT code after one with
    // them: nothing of the first one stays.
    chooseArticle(f, "VIS");
    f.Txtart->setText("ECROU");
    f.Txtcok_LostFocus();
    EXPECT_EQ(f.Txtlib->Text(), "Ecrou");
    EXPECT_EQ(f.Txtpa->Text(), "0");
    EXPECT_EQ(f.Txtcpta->Text(), "000000000");
    EXPECT_EQ(f.Txttva->Text(), "2");
    // A half-entered line is dropped for another only when the user says so.
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    answer({ui::vbNo});
    f.DBGrid4_DblClick();
    EXPECT_EQ(lastMessage(), kDropLineQuestion);
    EXPECT_EQ(f.Txtart->Text(), "ECROU");
    answer({ui::vbYes});
    f.DBGrid4_DblClick();
    EXPECT_EQ(f.Txtart->Text(), "VIS");
    EXPECT_TRUE(gl_modif);
    // A quantity brought to 0 leaves no amount on the line nor in the total.
    f.Txtqtel->setText("0");
    f.Txtqtel_LostFocus();
    EXPECT_EQ(f.Txtht->Text(), "0,00");
    f.cmdvalide_l->click();
    auto cdf = file("CDF");
    EXPECT_DOUBLE_EQ(cdf->scalar("select fac_ht from strfaclig where fac_lg = '005'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(cdf->scalar("select fac_ht from strfacent").toDouble(), 0);
}

TEST_F(SupplierLines, ATextThatIsNoNumberIsToldAndTheScreenStaysOpen) {
    IR_gesfoucde& f = openLines("CDF");
    chooseArticle(f, "VIS");
    f.Txtqtel->setText("2");
    f.Txtpx->setText("douze");
    f.Option3[1]->setValue(true);   // the option recomputes the line from its boxes
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(lastMessage().contains("douze")) << lastMessage().toStdString();
    EXPECT_TRUE(ui::forms::isLoaded(QStringLiteral("IR_gesfoucde")));
    EXPECT_FALSE(f.Frame5->isHidden());
    EXPECT_EQ(f.Txtpx->Text(), "douze");   // what was typed stays, to be put right
}

TEST_F(SupplierLines, PriceBoxesHoldingNoNumberAreNamedNotComputed) {
    IR_gesfoucde& f = openLines("CDF");
    // The representative box takes what its field holds.
    EXPECT_EQ(f.Txtrep->maxLength(), 10);
    chooseArticle(f, "VIS");
    f.Txtqtel->setText("3");
    f.Txtqtel_LostFocus();
    auto cdf = file("CDF");
    // What the amounts are computed from: an empty box counts as 0; one
    // holding no number is named when another box is left, and the amounts
    // stay as they were.
    const struct {
        ui::TextBox* box;
        const char* typed;
        const char* told;   // "" for nothing said
        const char* ht;     // the line's amount then
    } read[] = {
        {f.Txtpx, "", "", "0,00"},
        {f.Txtremx, "", "", "30,00"},
        {f.Txtpx, "ABC", "Le prix unitaire « ABC » n'est pas un nombre.", "30,00"},
        {f.Txtpx, "1e308", "Le prix unitaire « 1e308 » n'est pas un nombre.", "30,00"},
        {f.Txtremx, "-1e9", "La remise « -1e9 » n'est pas un nombre.", "30,00"},
    };
    for (const auto& c : read) {
        f.Txtpx->setText("10");
        f.Txtremx->setText("0");
        f.ComputeLineAmounts();
        ASSERT_EQ(f.Txtht->Text(), "30,00");
        c.box->setText(QString::fromUtf8(c.typed));
        clearMessages();
        f.Txtpv_LostFocus();
        if (*c.told) {
            ASSERT_EQ(messages().size(), 1u) << c.typed;
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.told));
        } else {
            EXPECT_TRUE(messages().empty()) << c.typed << ": " << lastMessage().toStdString();
        }
        EXPECT_EQ(f.Txtht->Text(), QString::fromUtf8(c.ht)) << c.typed;
    }
    // The net price and the amount typed over are refused at validation,
    // naming the box; nothing is written.
    const struct {
        ui::TextBox* box;
        const char* typed;
        const char* told;
    } typed[] = {
        {f.Txtpv, "NaN", "Le prix net « NaN » n'est pas un nombre."},
        {f.Txtht, "12,5,5", "Le montant HT « 12,5,5 » n'est pas un nombre."},
    };
    for (const auto& c : typed) {
        f.Txtpx->setText("10");
        f.Txtremx->setText("0");
        f.ComputeLineAmounts();
        c.box->setText(QString::fromUtf8(c.typed));
        clearMessages();
        f.cmdvalide_l->click();
        ASSERT_FALSE(messages().empty()) << c.typed;
        EXPECT_EQ(messages().front().prompt, QString::fromUtf8(c.told));
        EXPECT_EQ(cdf->scalar("select count(*) from strfaclig where fac_lg = '005'").toInt(), 0) << c.typed;
    }
}

TEST_F(SupplierLines, TheLinesGridShowsPricesToTheDecimalsStored) {
    IR_gesfoucde& f = openLines("CDF");
    const QString number = f.Txtno->Text();
    auto cdf = file("CDF");
    // Prices of three or four decimals are shown whole, never rounded to the
    // cent; amounts and discounts with two decimals.
    const struct {
        const char* line;
        double pa, pv, ht, rem;
        const char *shownPa, *shownPv, *shownHt, *shownRem;
    } cases[] = {
        {"005", 1.235, 1.1424, 3.43, 7.5, "1,235", "1,1424", "3,43", "7,50"},
        {"010", 0.333, 0.333, 2.33, 0, "0,333", "0,333", "2,33", "0,00"},
        {"015", 2, 2.5, 2.5, 0, "2,00", "2,50", "2,50", "0,00"},
        {"020", 0.0049, 0.01, 0.01, 0, "0,0049", "0,01", "0,01", "0,00"},
    };
    for (const auto& c : cases)
        cdf->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_pa, fac_pv, fac_ht, fac_remx) "
                     "values (?, ?, 'VIS', '000', 1, ?, ?, ?, ?)",
                     {number, c.line, c.pa, c.pv, c.ht, c.rem});
    f.ShowLineSelection();
    ASSERT_GE(f.DBGrid4->rowCount(), int(std::size(cases)));
    for (int r = 0; r < f.DBGrid4->rowCount(); ++r) {
        for (const auto& c : cases) {
            if (f.DBGrid4->cell(r, 0) != c.line) continue;
            SCOPED_TRACE(c.line);
            EXPECT_EQ(f.DBGrid4->cell(r, 5).toStdString(), c.shownRem);
            EXPECT_EQ(f.DBGrid4->cell(r, 6).toStdString(), c.shownPv);
            EXPECT_EQ(f.DBGrid4->cell(r, 7).toStdString(), c.shownHt);
            EXPECT_EQ(f.DBGrid4->cell(r, 9).toStdString(), c.shownPa);
        }
    }
}
