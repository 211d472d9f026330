/*
 * Drives the customer special price screen and its helper functions against a throwaway database.
 * A test puts a customer code in gl_clt_sel and loads the form, which fills a work table with one
 * row per article and shows it in DBGrid1. Typing in cells and the coefficient calculation change
 * that work table, while strtarspe is rewritten when the form is unloaded and the question is
 * answered with yes. Answers are therefore queued before unload, and the stored prices are read
 * back afterwards. The last two tests skip the form and call the work table functions directly.
 */
#include "masters/customers/GV_tarif.h"
#include "masters/customers/forms.h"
#include "masters/customers/special_prices.h"
#include "platform/db/firstrow.h"

#include "shell/globals.h"
#include "support/fixture.h"
#include "masters/customers/clt_testdata.h"

using namespace masters::customers;
using clt_testdata::addRow;

namespace {

// The code is what stands before the first dash, so "010- Bières - pression" gives "010" although
// the label holds a dash too. 999 means no family filter and gives an empty code, the same as an
// empty entry.
TEST(GvTarifRules, FamilyCodeOfAListEntry) {
    struct Case { QString in, out; };
    const Case cases[] = {
        {"999 - Toutes les familles ", ""},
        {"999", ""},
        {"001- Vins rouges", "001"},
        {"010- Bières - pression", "010"},
        {"012", "012"},        // typed without a label
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(familyCodeOf(c.in), c.out) << c.in.toStdString();
}

// The digit at the head of the entry picks the work table column that serves as the base; an
// unlisted digit or an empty text gives no column. The third argument of computedSpecialPrice
// selects adding instead of multiplying: 0 with 1.5 gives 1.5 when added and 0 when multiplied.
// Results keep three decimals, so 3.3333 becomes 3.333 and 1.2345 becomes 1.235.
TEST(GvTarifRules, CalculationBasesAndRounding) {
    EXPECT_EQ(priceBaseField("1 -Prix de Vente 01"), "pv_1");
    EXPECT_EQ(priceBaseField("2 -Tarif Rétrocession"), "pv_10");
    EXPECT_EQ(priceBaseField("3 -Tarif Rétrocession Cave"), "pv_11");
    EXPECT_EQ(priceBaseField("4 -Tarif Spécial client"), "pv_clt");
    EXPECT_EQ(priceBaseField("5"), "");
    EXPECT_EQ(priceBaseField(""), "");
    EXPECT_DOUBLE_EQ(computedSpecialPrice(10, 1.25, false), 12.5);
    EXPECT_DOUBLE_EQ(computedSpecialPrice(3.3333, 1, false), 3.333);
    EXPECT_DOUBLE_EQ(computedSpecialPrice(1.2345, 1, false), 1.235);
    EXPECT_DOUBLE_EQ(computedSpecialPrice(0, 1.5, true), 1.5);
    EXPECT_DOUBLE_EQ(computedSpecialPrice(0, 1.5, false), 0);
}

// Two customers and four articles, chosen so that sorting, filtering and saving give different
// results for each case. The expected lists in the tests depend on these exact rows, so a new
// article here changes nearly every grid expectation.
class GvTarif : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The edition and the form registration come before any test body loads GV_tarif.
        setEdition("GV");
        masters::customers::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_int", "SARL"}, {"clt_nom", "CAVE DU PORT"},
                                   {"clt_vil", "SETE"}});
        addRow(*db_, "strclient", {{"clt_cod", "000002"}, {"clt_nom", "AUTRE"}, {"clt_vil", "AGDE"}});
        addRow(*db_, "strparafm", {{"num_fam", "001"}, {"nom_fam", "Vins"}});
        article("VIN1", "R", "Vin rouge de pays", "001", 5.0, 4.0, 3.5);
        article("ABX", "B", "Ab blanc", "000", 10.0, 8.0, 7.0);
        // The apostrophe checks that references are passed as values and not pasted into the SQL,
        // and the long label checks the cut to 30 characters on saving.
        article("AB'2", "R", "Un libellé bien plus long que trente caractères", "001", 20.0, 16.0, 15.0);
        article("ABC", "A", "Ab", "000", 1.0, 1.0, 1.0);
        special("000001", "ABX", "B", 9.0);
        special("000001", "GONE", "X", 3.0);     // article no longer in the file
        // Same article as customer 000001 but another price, so that a load or save that mixes up
        // customers shows.
        special("000002", "ABX", "B", 7.5);
    }
    // p1, p10 and p11 are the sale price and the two retrocession prices, which the work table
    // carries as pv_1, pv_10 and pv_11.
    void article(const QString& ref, const QString& col, const QString& lib, const QString& fam, double p1, double p10,
                 double p11) {
        addRow(*db_, "strarticle", {{"ref_art", ref}, {"col_art", col}, {"lib_art", lib}, {"fam_art", fam},
                                    {"ta1_eur", p1}, {"ta10_eur", p10}, {"ta11_eur", p11}});
    }
    // The label is a plain "x", so a test can tell a row written by the save, which carries the
    // article's label, from one seeded here.
    void special(const QString& clt, const QString& ref, const QString& col, double price) {
        addRow(*db_, "strtarspe", {{"tar_clt", clt}, {"tar_ref", ref}, {"tar_col", col}, {"tar_pvt", price},
                                   {"tar_lib", "x"}});
    }
    // Special prices of a customer as "ref/col=price".
    QStringList prices(const QString& clt) {
        QStringList out;
        auto rs = db::Recordset::open(db_, "select * from strtarspe where tar_clt = ? order by tar_ref, tar_col", {clt});
        for (int i = 0; i < rs->recordCount(); ++i) {
            rs->setAbsolutePosition(i);
            // QString::number writes a decimal point, so stored prices read "12.5" here while the
            // grid shows "12,5".
            out << rs->text("tar_ref") + "/" + rs->text("tar_col") + "=" + QString::number(rs->number("tar_pvt"));
        }
        return out;
    }
    GV_tarif& open(const QString& handedOver) {
        // The form reads the global while it loads, so it has to be set first.
        gl_clt_sel = handedOver;
        return ui::forms::load<GV_tarif>();
    }
    // Column of the grid as texts.
    static QStringList column(const GV_tarif& f, int col) {
        QStringList out;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r) out << f.DBGrid1->cell(r, col);
        return out;
    }
    db::DatabasePtr db_;
};

// The caption joins title, name and town from the customer record. An article without a special
// price shows 0 in column 9, which is why three of the four rows do. GONE/X has a stored price but
// no article, so it gets no row.
TEST_F(GvTarif, HandedOverCustomerIsTakenAndEveryArticleListedByReference) {
    GV_tarif& f = open("000001");
    EXPECT_EQ(f.caption(), "Tarifs Client N° 000001 SARL CAVE DU PORT SETE");
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_FALSE(f.Frame3->isHidden());
    EXPECT_FALSE(f.DBGrid1->isHidden());
    EXPECT_EQ(column(f, 3), (QStringList{"AB'2", "ABC", "ABX", "VIN1"}));
    EXPECT_EQ(column(f, 9), (QStringList{"0", "0", "9", "0"}));
    EXPECT_EQ(column(f, 6), (QStringList{"20", "1", "10", "5"}));
    EXPECT_EQ(f.DBGrid1->headingText(9), "PV Client");
    EXPECT_EQ(f.Combo1->List(0), "999 - Toutes les familles ");
    // A new data folder already holds family 000, so the added 001 comes third, after the entry
    // for all families.
    EXPECT_EQ(f.Combo1->List(2), "001- Vins");
    // The customer list goes by name and not by code: AUTRE comes before CAVE DU PORT.
    EXPECT_EQ(f.Combo4->List(0), "000002 # AUTRE - AGDE");
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
}

// A code that is not in strclient leaves the grid hidden and shows the choice frame, from which
// the screen can still be brought to a valid customer.
TEST_F(GvTarif, UnknownCustomerIsRefusedAndTheChoiceOffered) {
    GV_tarif& f = open("999999");
    EXPECT_EQ(lastMessage(), "Ce client est inconnu - modif impossible");
    EXPECT_FALSE(f.Frame1->isHidden());
    EXPECT_TRUE(f.DBGrid1->isHidden());
    // A typed code gets its leading zeros.
    f.Txtcde->setText("2");
    f.Cmdvalclt->click();
    EXPECT_EQ(gl_clt_sel, "000002");
    EXPECT_TRUE(f.Frame1->isHidden());
    // ABX now shows 7,5, the price of customer 000002, and not the 9 of customer 000001.
    EXPECT_EQ(column(f, 9), (QStringList{"0", "0", "7,5", "0"}));
}

// With no code handed over, the box is filled with 999999, and picking an entry must win over it.
// Index 1 is CAVE DU PORT because the list goes by name.
TEST_F(GvTarif, NoHandedOverCodeTakesTheCustomerPickedInTheList) {
    GV_tarif& f = open("");
    EXPECT_EQ(f.Txtcde->Text(), "999999");
    EXPECT_FALSE(f.Frame1->isHidden());
    f.Combo4->setListIndex(1);
    f.Cmdvalclt->click();
    EXPECT_EQ(gl_clt_sel, "000001");
    EXPECT_EQ(f.DBGrid1->rowCount(), 4);
}

// The grid follows each change of a criterion at once, without a button. Criteria add up, so the
// test empties the earlier ones before it tries the next.
TEST_F(GvTarif, SelectionNarrowsTheListAndValuesAreMatchedAsValues) {
    GV_tarif& f = open("000001");
    // Blanks around the text are dropped before matching; further down "ab" and "b" show that case
    // does not matter either.
    f.selref->setText(" AB ");
    EXPECT_EQ(column(f, 3), (QStringList{"AB'2", "ABC", "ABX"}));
    // The apostrophe must reach the query as part of the value; pasted into the SQL it would end
    // the string literal early.
    f.selref->setText("AB'");
    EXPECT_EQ(column(f, 3), (QStringList{"AB'2"}));
    f.selref->setText("ab");
    f.selcol->setText("b");
    EXPECT_EQ(column(f, 3), (QStringList{"ABX"}));
    f.selcol->setText("");
    f.selref->setText("");
    f.Combo1->setListIndex(2);   // "001- Vins"
    EXPECT_EQ(column(f, 3), (QStringList{"AB'2", "VIN1"}));
    f.Combo1->setListIndex(0);
    // Option 1 keeps the articles that have a special price, here ABX with 9, and option 0 lifts
    // that limit.
    f.Option1[1]->setValue(true);
    EXPECT_EQ(column(f, 3), (QStringList{"ABX"}));
    f.Option1[0]->setValue(true);
    EXPECT_EQ(f.DBGrid1->rowCount(), 4);
}

// Sale prices 1, 10 and 20 give ABC, ABX, AB'2, which differs from the order by reference. VIN1 at
// 5 must stay out, since sorting keeps the filter.
TEST_F(GvTarif, HeadingClickSortsTheCurrentSelection) {
    GV_tarif& f = open("000001");
    f.selref->setText("AB");
    f.DBGrid1->clickHeading(6);   // "P.Vente Normal"
    EXPECT_EQ(column(f, 3), (QStringList{"ABC", "ABX", "AB'2"}));
}

// Combo5 holds the operation, "X" or "+", and Combo6 the base price. The calculation writes into
// the special price of the rows the current filter lists, so the second half narrows the list
// first.
TEST_F(GvTarif, CoefficientCalculationOnTheListedRows) {
    GV_tarif& f = open("000001");
    f.cmdcalcul->click();
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_EQ(f.Combo5->Text(), "X");
    EXPECT_EQ(f.Combo6->Text(), "1 -Prix de Vente 01");
    EXPECT_EQ(f.txtcoeff->Text(), "0");

    // Zero coefficient: message, nothing changes, the frame stays.
    f.cmdvalide_calcul->click();
    EXPECT_EQ(lastMessage(), "aucune valeur de coefficient !!");
    EXPECT_FALSE(f.Frame4->isHidden());

    // "X" on the special price scales only the existing ones.
    f.Combo6->setListIndex(3);
    f.txtcoeff->setText("1,1");
    // Setting the text from code does not move the focus, so the handler that formats the
    // coefficient to three decimals is called by hand.
    f.txtcoeff_LostFocus();
    EXPECT_EQ(f.txtcoeff->Text(), "1,100");
    f.cmdvalide_calcul->click();
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_EQ(column(f, 9), (QStringList{"0", "0", "9,9", "0"}));

    // "+" on the retrocession price of the listed rows only.
    f.selref->setText("VIN");
    f.cmdcalcul->click();
    f.Combo5->setListIndex(1);
    f.Combo6->setListIndex(1);
    f.txtcoeff->setText("0,5");
    f.cmdvalide_calcul->click();
    f.selref->setText("");
    EXPECT_EQ(column(f, 3), (QStringList{"AB'2", "ABC", "ABX", "VIN1"}));
    // VIN1 has a retrocession price of 4, and 4 + 0.5 gives 4.5. Had the hidden rows been
    // included, AB'2 would show 16.5.
    EXPECT_EQ(column(f, 9), (QStringList{"0", "0", "9,9", "4,5"}));
}

// Row 0 is AB'2 and row 2 is ABX, by reference.
TEST_F(GvTarif, SaveWithYesReplacesTheCustomersPricesOnly) {
    GV_tarif& f = open("000001");
    // Typed in the grid: a new price, and an existing one set to 0.
    f.DBGrid1->setCell(0, 9, "12,5");
    f.DBGrid1->setCell(2, 9, "0");
    // A typed text that is not a price is refused and the cell shows the row again.
    f.DBGrid1->setCell(3, 9, "abc");
    EXPECT_EQ(f.DBGrid1->cell(3, 9), "0");
    // The question is asked inside unload, so the answer must be waiting before the call.
    answer({ui::vbYes});
    EXPECT_TRUE(ui::forms::unload(&f));
    EXPECT_EQ(messages().back().prompt, "Voulez-vous enregistrer ces nouveaux tarifs ? ");
    // Saving replaces the customer's whole set with the work rows whose price is not 0. ABX was
    // set to 0 and GONE has no work row, so both disappear and one row remains, which the two
    // scalar reads below rely on.
    EXPECT_EQ(prices("000001"), (QStringList{"AB'2/R=12.5"}));
    EXPECT_EQ(prices("000002"), (QStringList{"ABX/B=7.5"}));
    EXPECT_EQ(db_->scalar("select tar_lib from strtarspe where tar_clt = '000001'").toString(),
              QString("Un libellé bien plus long que trente caractères").left(30));
    EXPECT_EQ(db_->scalar("select tar_nom from strtarspe where tar_clt = '000001'").toString(), "CAVE DU PORT");
    // Closing empties the handed over code, so the next opening does not take this customer by
    // accident.
    EXPECT_TRUE(gl_clt_sel.isEmpty());
}

// Column 5 is the label, 6 the sale price, 7 the first retrocession price and 9 the special price.
// The edits reach the work table and not just the display, which the calculation and the save then
// prove.
TEST_F(GvTarif, EveryCellOfTheGridWritesItsWorkRow) {
    GV_tarif& f = open("000001");
    // Row 1 is ABC, row 3 VIN1 (by reference).
    f.DBGrid1->setCell(1, 5, "Nouveau libellé");
    f.DBGrid1->setCell(1, 9, "2");
    f.DBGrid1->setCell(3, 6, "8");          // "P.Vente Normal"
    f.DBGrid1->setCell(3, 7, "prix");       // not a number: refused, the cell shows the row again
    EXPECT_EQ(f.DBGrid1->cell(3, 7), "4");
    // The typed sale price is the base of the calculation.
    f.selref->setText("VIN");
    f.cmdcalcul->click();
    f.txtcoeff->setText("1,5");
    f.cmdvalide_calcul->click();
    // The typed 8 times 1.5 gives 12; the article's own price of 5 would have given 7,5.
    EXPECT_EQ(column(f, 9), QStringList{"12"});
    answer({ui::vbYes});
    EXPECT_TRUE(ui::forms::unload(&f));
    EXPECT_EQ(prices("000001"), (QStringList{"ABC/A=2", "ABX/B=9", "VIN1/R=12"}));
    EXPECT_EQ(db_->scalar("select tar_lib from strtarspe where tar_ref = 'ABC'").toString(), "Nouveau libellé");
}

TEST_F(GvTarif, NoKeepsThePricesAndTheNextOpeningStartsFromThem) {
    GV_tarif& f = open("000001");
    f.DBGrid1->setCell(0, 9, "12,5");
    answer({ui::vbNo});
    EXPECT_TRUE(ui::forms::unload(&f));
    processEvents();
    // GONE survives here because answering no leaves strtarspe untouched, whereas a save would
    // drop it.
    EXPECT_EQ(prices("000001"), (QStringList{"ABX/B=9", "GONE/X=3"}));
    EXPECT_TRUE(gl_clt_sel.isEmpty());
    GV_tarif& again = open("000001");
    // Row 0 is back at 0: the work table is filled again from the stored prices, and the 12,5
    // typed before is lost.
    EXPECT_EQ(column(again, 9), (QStringList{"0", "0", "9", "0"}));
}

// No customer has been taken yet, so there is no set to replace, and the three seeded rows must
// stay.
TEST_F(GvTarif, YesBeforeAnyCustomerWritesNothing) {
    GV_tarif& f = open("");
    answer({ui::vbYes});
    EXPECT_TRUE(ui::forms::unload(&f));
    EXPECT_EQ(db_->scalar("select count(*) from strtarspe").toInt(), 3);
}

TEST_F(GvTarif, FailedSaveKeepsTheOldPricesAndTheScreen) {
    // Shortens the wait on a locked database so the test does not sit through the normal one. The
    // setting is static on the engine, so the destructor puts the old value back even if the test
    // stops early. The old value is read by the member initializer, before the constructor body
    // changes it.
    struct ShortWait {
        int old = db::Engine::busyTimeoutMs();
        ShortWait() { db::Engine::setBusyTimeoutMs(50); }
        ~ShortWait() { db::Engine::setBusyTimeoutMs(old); }
    } wait;
    GV_tarif& f = open("000001");
    f.DBGrid1->setCell(0, 9, "12,5");
    // Another workstation holds the data file.
    auto other = db::Database::open(dataDir() + "zendaro.mdb");
    other->execute("BEGIN EXCLUSIVE");
    answer({ui::vbYes});
    // A false result means the form refused to close, so f stays valid and keeps what was typed.
    EXPECT_FALSE(ui::forms::unload(&f));
    // The lock is released before prices() reads, since an exclusive lock can hold up readers as
    // well.
    other->execute("ROLLBACK");
    // At least the save question and the failure message.
    EXPECT_GE(messages().size(), 2u);
    EXPECT_EQ(prices("000001"), (QStringList{"ABX/B=9", "GONE/X=3"}));
    // The code is kept after a failed save, because the second attempt still needs to know whose
    // prices it writes.
    EXPECT_EQ(gl_clt_sel, "000001");
    // Once the file is free the same prices are saved.
    answer({ui::vbYes});
    EXPECT_TRUE(ui::forms::unload(&f));
    EXPECT_EQ(prices("000001"), (QStringList{"AB'2/R=12.5", "ABX/B=9"}));
}

// The customer's special prices changed on another workstation while the
// screen was open are not written over: nothing is saved, the screen stays
// with what was typed and the message says why. A change to another
// customer's prices does not stand in the way.
TEST_F(GvTarif, PricesChangedElsewhereMeanwhileAreNotWrittenOver) {
    GV_tarif& f = open("000001");
    f.DBGrid1->setCell(0, 9, "12,5");
    db_->execute("update strtarspe set tar_pvt = 8 where tar_clt = '000002'");   // another customer: no matter
    // Inserted behind the form's back, after it has loaded, so the stored set no longer matches
    // what the screen started from.
    special("000001", "VIN1", "R", 4.0);                                          // this customer, elsewhere
    answer({ui::vbYes});
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_TRUE(messages().back().prompt.startsWith("Un autre poste a modifié ces données")) << lastMessage().toStdString();
    EXPECT_EQ(prices("000001"), (QStringList{"ABX/B=9", "GONE/X=3", "VIN1/R=4"}));
    EXPECT_EQ(prices("000002"), (QStringList{"ABX/B=8"}));
    EXPECT_EQ(f.DBGrid1->cell(0, 9), "12,5");
    // closed without saving, opened again: the prices stored now are shown
    answer({ui::vbNo});
    // Answering no is the way out of the conflict, since another yes would meet the same changed
    // rows.
    EXPECT_TRUE(ui::forms::unload(&f));
    processEvents();
    GV_tarif& again = open("000001");
    EXPECT_EQ(column(again, 9), (QStringList{"0", "0", "9", "4"}));
    again.DBGrid1->setCell(0, 9, "12,5");
    answer({ui::vbYes});
    EXPECT_TRUE(ui::forms::unload(&again));
    // After reloading, the save starts from the current rows, so VIN1 keeps the 4 entered
    // elsewhere and GONE goes as in a normal save.
    EXPECT_EQ(prices("000001"), (QStringList{"AB'2/R=12.5", "ABX/B=9", "VIN1/R=4"}));
}

// Checks that replacing the prices is one unit: if a write fails, the old rows come back, GONE
// included.
TEST_F(GvTarif, SaveFailingPartWayLeavesTheOldRows) {
    auto work = openPriceWorkFile();
    fillPriceWorkTable(*work, *db_, "000001");
    // A price on each article makes the save write a row for each, so good rows can go in before
    // the duplicate fails.
    work->execute("update strpv set pv_clt = 2");
    // Two work rows for one article: the second write breaks the key.
    work->execute("insert into strpv (pv_art, pv_col, pv_lib, pv_clt) values ('ABC', 'A', 'dup', 4)");
    EXPECT_THROW(saveSpecialPrices(*db_, *work, "000001", "CAVE DU PORT"), db::RuntimeError);
    EXPECT_EQ(prices("000001"), (QStringList{"ABX/B=9", "GONE/X=3"}));
}

// Each work row takes its fields from its own article's columns, a Null kept
// Null, and the customer's special price of that article (none: 0).
TEST_F(GvTarif, WorkRowsTakeTheirArticlesFields) {
    db_->execute("update strarticle set sfam_art = 'S1', ssfam_art = 'SS1' where ref_art = 'VIN1'");
    db_->execute("update strarticle set lib_art = null, ta11_eur = null where ref_art = 'ABC'");
    auto work = openPriceWorkFile();
    // The result is the number of work rows, one for each article and not one for each special
    // price.
    EXPECT_EQ(fillPriceWorkTable(*work, *db_, "000001"), 4);
    const auto row = [&](const QString& ref) {
        return db::firstRow(*work, "select pv_col, pv_lib, pv_fam, pv_sfam, pv_ssfam, pv_1, pv_10, pv_11, pv_clt"
                                   " from strpv where pv_art = ?", {ref});
    };
    const auto vin = row("VIN1");
    ASSERT_TRUE(vin);
    // The values stand in the order of the select list; the last one is the special price, 0
    // because VIN1 has none.
    EXPECT_EQ(*vin, (QVariantList{"R", "Vin rouge de pays", "001", "S1", "SS1", 5.0, 4.0, 3.5, 0.0}));
    const auto abx = row("ABX");
    ASSERT_TRUE(abx);
    EXPECT_EQ(abx->last(), QVariant(9.0));
    const auto abc = row("ABC");
    ASSERT_TRUE(abc);
    // Index 1 is the label and 7 the second retrocession price, both set to Null above. Index 6
    // lies next to the Null and must still hold its own value.
    EXPECT_TRUE(abc->at(1).isNull());
    EXPECT_TRUE(abc->at(7).isNull());
    EXPECT_EQ(abc->at(6), QVariant(1.0));
}

} // namespace
