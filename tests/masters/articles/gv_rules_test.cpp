// Rules of the beverage article file: excise duty, retrocession prices,
// margin line, special prices, recalculation by coefficient, retrocession
// run and the family codes of invoice lines.
#include "art_testdata.h"

#include "data/writesession.h"
#include "masters/articles/gv_rules.h"

using namespace masters::articles::beverage;
using vb::Money;

namespace {

// The result of parse is used unchecked, so the text must be a valid amount. Amounts are given
// with a point, while toText() writes a comma.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// ------------------------------------------------------------------ excise

TEST(BeverageExcise, SpiritsAndBeerAsTheWorkedExamples) {
    struct Case {
        const char* what;
        ExciseInput in;
        const char* duty;   // to eight decimals
        const char* net;
    };
    ExciseInput product;   // code 1, type A, 30, contents 0.7, pure alcohol 0.4
    product.dutyCode = "1";
    product.unitType = "A";
    product.price1 = m("30");
    product.unitContents = m("0.7");
    product.pureAlcohol = m("0.4");
    product.perCase = m("12");
    // Type B multiplies by the quantity per case and code 5 leaves pure alcohol out: 1.8315 x 6 =
    // 10.989, net 20 - 10.989 = 9.011.
    ExciseInput alcohol;   // code 5, type B, 6 per case
    alcohol.dutyCode = "5";
    alcohol.unitType = "B";
    alcohol.price1 = m("20");
    alcohol.perCase = m("6");
    ExciseInput rum = product;
    rum.dutyCode = "3";
    rum.unitType = "B";   // any type but A takes the quantity per case
    rum.perCase = m("1");
    // A code without a rate gives a net of zero and not the full price; a caller must not read
    // that zero as a price.
    ExciseInput noDuty = product;
    noDuty.dutyCode = "2";
    ExciseInput unknown = product;
    unknown.dutyCode = "4";   // kept on the card, no rate: no duty
    ExciseInput noPrice = product;
    noPrice.price1 = Money();
    // Unlike a code without a rate, an empty type gives the whole price back as net: 30 with no
    // duty.
    ExciseInput noType = product;
    noType.unitType.clear();
    // The beer rate counts per hundred: 3.60 becomes 0.036, and 0.036 x 5 x 0.33 = 0.0594. This is
    // cut to 0.059 and not rounded, before it is taken from the price: 2.5 - 0.059 = 2.441.
    ExciseInput beer;   // family 010, 2.50, 5 degrees, 0.33 l, beer 3.60
    beer.dutyCode = "2";
    beer.family = "010";
    beer.price1 = m("2.5");
    beer.degrees = m("5");
    beer.litres = m("0.33");
    beer.beerOption = 0;
    // An option of -1 means no beer rate is chosen. The net is then the price brought to three
    // decimals, so 2.5004 becomes 2.500.
    ExciseInput beerNoOption = beer;
    beerNoOption.beerOption = -1;
    beerNoOption.price1 = m("2.5004");
    // Without degrees the beer calculation is not entered at all, and code 2 alone decides: no
    // duty and a net of zero.
    ExciseInput beerNoDegree = beer;
    beerNoDegree.degrees = Money();
    ExciseInput wineFamily = beer;   // 110: wine type only, never beer duty
    wineFamily.family = "110";
    // Option 2 selects the cider rate: 0.0129 x 5 x 0.33 = 0.021285, cut to 0.021, net 2.479.
    ExciseInput cider = beer;
    cider.beerOption = 2;
    const Case cases[] = {
        {"product 16.8905 x 0.4 x 0.7", product, "4,72934000", "25,27066000"},
        {"alcohol 1.8315 x 6", alcohol, "10,98900000", "9,01100000"},
        {"rum 9.188 x 0.4 x 1", rum, "3,67520000", "26,32480000"},
        {"code 2: no duty, nothing net", noDuty, "0,00000000", "0,00000000"},
        {"code outside the list", unknown, "0,00000000", "0,00000000"},
        {"P.Vente 1 at 0: net is the price", noPrice, "0,00000000", "0,00000000"},
        {"empty type: net is the price", noType, "0,00000000", "30,00000000"},
        {"beer 0.036 x 5 x 0.33 truncated", beer, "0,05900000", "2,44100000"},
        {"beer without option: price to 3 decimals", beerNoOption, "0,00000000", "2,50000000"},
        {"beer family without degrees keeps code 2", beerNoDegree, "0,00000000", "0,00000000"},
        {"family 110 has no beer duty", wineFamily, "0,00000000", "0,00000000"},
        {"cider 1.29", cider, "0,02100000", "2,47900000"},
    };
    for (const Case& c : cases) {
        const ExciseResult r = exciseDuty(articleFileProfile(), c.in);
        EXPECT_EQ(r.duty.toText(8), QString::fromUtf8(c.duty)) << c.what;
        EXPECT_EQ(r.net.toText(8), QString::fromUtf8(c.net)) << c.what;
    }
    // Checked as a number too, since a text of eight decimals would hide a smaller difference.
    EXPECT_DOUBLE_EQ(exciseDuty(articleFileProfile(), product).duty.toDouble(), 4.72934);
}

// The day given to the profile picks the rates, and 20130101 is the first day of the new ones.
// Product: 0.28 x 16.8905 = 4.72934 from that day, 0.28 x 16.6 = 4.648 on the day before. Beer
// code 6: 0.072 x 5 x 0.33 = 0.1188, cut to 0.118, against 0.0275 x 5 x 0.33 = 0.045375, cut to
// 0.045.
TEST(BeverageExcise, ArticleFileOf2012TakesTheRatesOfItsOpeningDay) {
    struct Case {
        const char* what;
        const char* day;
        const char* code;
        const char* type;
        const char* family;
        const char* price, *contents, *alcohol, *degrees, *litres;
        const char* duty;
        const char* net;
    };
    const Case cases[] = {
        {"product from 2013", "20130101", "1", "A", "000", "20", "0.7", "0.4", "0", "0", "4,72934000", "15,27066000"},
        {"product before 2013", "20121231", "1", "A", "000", "20", "0.7", "0.4", "0", "0", "4,64800000", "15,35200000"},
        {"alcohol from 2013", "20240101", "5", "A", "000", "20", "0.7", "0", "0", "0", "1,28205000", "18,71795000"},
        {"beer code 6 from 2013", "20130101", "6", "B", "010", "1.5", "0", "0", "5", "0.33", "0,11800000", "1,38200000"},
        {"beer code 6 before 2013", "20121231", "6", "B", "010", "1.5", "0", "0", "5", "0.33", "0,04500000", "1,45500000"},
        {"beer code 8 at any date", "20121231", "8", "B", "010", "1.5", "0", "0", "5", "0.33", "0,05900000", "1,44100000"},
        {"family 105 bears no beer duty", "20130101", "2", "B", "105", "1.5", "0", "0", "5", "0.33", "0,00000000", "0,00000000"},
        {"beer family, price 0", "20130101", "6", "B", "010", "0", "0", "0", "5", "0.33", "0,00000000", "0,00000000"},
    };
    for (const Case& c : cases) {
        // Neither beerOption nor perCase is set: in this profile the duty code itself selects the
        // beer rate. Alcohol of type A takes the unit contents, 1.8315 x 0.7 = 1.28205.
        ExciseInput in;
        in.dutyCode = c.code;
        in.unitType = c.type;
        in.family = c.family;
        in.price1 = m(c.price);
        in.unitContents = m(c.contents);
        in.pureAlcohol = m(c.alcohol);
        in.degrees = m(c.degrees);
        in.litres = m(c.litres);
        const ExciseResult r = exciseDuty(articleFile2012Profile(c.day), in);
        EXPECT_EQ(r.duty.toText(8), QString::fromUtf8(c.duty)) << c.what;
        EXPECT_EQ(r.net.toText(8), QString::fromUtf8(c.net)) << c.what;
    }
    const BeverageProfile before = articleFile2012Profile("20121231");
    const BeverageProfile after = articleFile2012Profile("20130101");
    EXPECT_EQ(before.table, QString("strart2012"));
    EXPECT_EQ(spiritDuty(before, "6")->caption, QString("(6) Acc. bière 2.75"));
    EXPECT_EQ(spiritDuty(after, "6")->caption, QString("(6) Acc. bière 7.20"));
    EXPECT_EQ(spiritDuty(after, "7")->caption, QString("(7) Acc. cidre 1.29"));
    // Hidden concerns the choice on screen only. A card that already bears code 8 is still
    // calculated, as the code 8 case above shows.
    EXPECT_TRUE(spiritDuty(after, "8")->hidden);
    EXPECT_EQ(spiritDuty(after, "8")->caption, QString("(8) Acc. bière 3.60"));
}

TEST(BeverageExcise, OptionCaptionsAndCodesOfTheProfile) {
    const BeverageProfile& p = articleFileProfile();
    EXPECT_EQ(spiritDuty(p, "1")->caption, QString("(1) Produit à 16.8905"));
    // The option is a position and not the code: code 5 stands at option 4.
    EXPECT_EQ(spiritDuty(p, "5")->option, 4);
    // A code outside the list gives a null pointer, so the result must be tested before its
    // caption or rate is read.
    EXPECT_EQ(spiritDuty(p, "4"), nullptr);
    EXPECT_EQ(beerDutyOfOption(p, 1)->code, 8);
    EXPECT_EQ(beerDutyOfCode(p, 7)->caption, QString("Cidre à 1.29"));
    EXPECT_EQ(p.dutySelectionRows.size(), 14);
    EXPECT_EQ(wineTypeLetter("Vin Mousseux"), QString("M"));
    // Names and letters outside the list fall back to a default, A for the letter and 0 for the
    // index, and raise no error.
    EXPECT_EQ(wineTypeLetter("autre"), QString("A"));
    EXPECT_EQ(wineTypeIndex("B"), 4);
    EXPECT_EQ(wineTypeIndex("Z"), 0);
}

// ------------------------------------------------------------ retrocession

TEST(BeverageRetrocession, TypesAndCellarFactor) {
    struct Case {
        const char* what;
        RetrocessionRule rule;
        RetrocessionInput in;
        const char* retro;   // "" = kept (type M)
        const char* cellar;
    };
    // The two amounts of a rule are the fixed one and the one per unit of contents. C uses the
    // first, L multiplies the second by the contents (2 x 0.75 = 1.5), and D uses either one: 1.5
    // for contents of 1 or none, 6 x 0.5 = 3 for contents of 6.
    const RetrocessionRule C{"C", m("1.5"), Money()};
    const RetrocessionRule L{"L", Money(), m("2")};
    const RetrocessionRule D{"D", m("1.5"), m("0.5")};
    const RetrocessionRule M{"M", Money(), Money()};
    // A type outside the list ignores its amounts: the 9s must not show up in the price.
    const RetrocessionRule other{"Z", m("9"), m("9")};
    const Case cases[] = {
        {"C 1.5 on 10", C, {m("10"), Money(), Money(), Money()}, "11,500", "12,995"},
        {"L 2 x 0.75", L, {m("10"), Money(), m("0.75"), m("0.75")}, "11,500", "12,995"},
        {"L with no unit contents", L, {m("10"), Money(), Money(), m("3")}, "10,000", "11,300"},
        {"D contents 1", D, {m("10"), Money(), m("1"), Money()}, "11,500", "12,995"},
        {"D contents 6", D, {m("10"), Money(), m("6"), Money()}, "13,000", "14,690"},
        {"D empty contents", D, {m("10"), Money(), Money(), Money()}, "11,500", "12,995"},
        {"M keeps 12.4", M, {m("10"), m("12.4"), Money(), Money()}, "", "14,012"},
        {"other type: purchase price", other, {m("10.0004"), Money(), Money(), Money()}, "10,000", "11,300"},
        {"C on a zero purchase price", C, {Money(), Money(), Money(), Money()}, "1,500", "1,695"},
        {"halves away from zero", C, {m("0.0005"), Money(), Money(), Money()}, "1,501", "1,696"},
    };
    for (const Case& c : cases) {
        const RetrocessionPrices p = retrocessionPrices(c.rule, c.in);
        // An unset retrocession means the stored price is to be left alone, as for type M; the
        // test turns it into an empty text. The cellar price is still worked out from the stored
        // one: 12.4 x 1.13 = 14.012.
        EXPECT_EQ(p.retrocession ? p.retrocession->toText(3) : QString(), QString::fromUtf8(c.retro)) << c.what;
        EXPECT_EQ(p.cellar.toText(3), QString::fromUtf8(c.cellar)) << c.what;
    }
    // The amount alone, before the purchase price is added: 6 x 0.5 = 3.0.
    EXPECT_EQ(retrocessionAmount(D, {Money(), Money(), m("6"), Money()}).toText(1), QString("3,0"));
    EXPECT_EQ(missingSubSubFamilyMessage("000"), QString("la s/sous famille 000 n'est pas codifiée"));
}

// ------------------------------------------------------------- margin line

TEST(BeverageMargin, LineOfTheCard) {
    EXPECT_EQ(marginLine(m("10"), m("8")),
              QString("Marge Brute en montant : 2,00 €,    soit 20,00 %   -   Coefficient : 1,25"));
    EXPECT_EQ(marginLine(Money(), m("8")), QString());
    EXPECT_EQ(marginLine(m("10"), Money()), QString());
    EXPECT_EQ(marginLine(m("8"), m("10")),
              QString("Marge Brute en montant : -2,00 €,    soit -25,00 %   -   Coefficient : 0,80"));
}

// ----------------------------------------------------------- special prices

TEST(BeverageSpecialPrices, ChangeByValueOrRate) {
    struct Case {
        const char* what;
        const char *price, *value, *rate;
        bool increase;
        const char* result;   // "" = refused
    };
    const Case cases[] = {
        {"rate 5 on 12.34", "12.34", "0", "5", true, "12,957"},
        {"rate 10 up", "20", "0", "10", true, "22,000"},
        {"rate 10 down", "20", "0", "10", false, "18,000"},
        {"value 1.5", "12.345", "1.5", "0", true, "13,845"},
        {"value wins over rate", "10", "2", "5", true, "12,000"},
        {"neither", "10", "0", "0", true, ""},
        {"negative value", "10", "-1", "0", true, ""},
    };
    for (const Case& c : cases) {
        const auto r = changedSpecialPrice(m(c.price), m(c.value), m(c.rate), c.increase);
        EXPECT_EQ(r ? r->toText(3) : QString(), QString::fromUtf8(c.result)) << c.what;
    }
    // The flag stays N only when the first argument is true and the text is exactly a capital N.
    // An empty text, a small n or a false first argument all give O.
    EXPECT_EQ(autoUpdateFlag(true, "N"), QString("N"));
    EXPECT_EQ(autoUpdateFlag(true, "O"), QString("O"));
    EXPECT_EQ(autoUpdateFlag(true, ""), QString("O"));
    EXPECT_EQ(autoUpdateFlag(true, "n"), QString("O"));
    EXPECT_EQ(autoUpdateFlag(false, "N"), QString("O"));
}

TEST(BeverageCoefficient, OperatorAndRounding) {
    EXPECT_EQ(operatorOf("X"), Operator::Multiply);
    EXPECT_EQ(operatorOf("x"), Operator::Multiply);
    EXPECT_EQ(operatorOf("+"), Operator::Add);
    // The star is not accepted as multiplication; it gives None, and a run by coefficient throws
    // on None.
    EXPECT_EQ(operatorOf("*"), Operator::None);
    // 12.345 x 1.25 = 15.43125, rounded to 15.431.
    EXPECT_EQ(coefficientPrice(m("12.345"), Operator::Multiply, m("1.25")).toText(3), QString("15,431"));
    EXPECT_EQ(coefficientPrice(m("10"), Operator::Add, m("1.25")).toText(3), QString("11,250"));
    EXPECT_EQ(coefficientPrice(m("10"), Operator::Add, m("-1.25")).toText(3), QString("8,750"));
    // A zero price stays zero even when 3 is added, so an article without a price does not gain
    // one from a run.
    EXPECT_TRUE(coefficientPrice(Money(), Operator::Add, m("3")).isZero());
}

// ----------------------------------------------------------- with the files

class BeverageRuns : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("GV");
        zendaro->execute("insert into strparassf (num_ssfam, nom_ssfam, retro_typ, retro_col, retro_litre) values "
                         "('001', 'Col', 'C', 1.5, 0), ('002', 'Main', 'M', 0, 0)");
    }
    // Column and table names cannot be bound as parameters, so they are joined into the text; the
    // key is bound.
    QVariant field(const QString& ref, const QString& col, const QString& name, const QString& table = "strarticle") {
        return zendaro->scalar("select " + name + " from " + table + " where ref_art = ? and col_art = ?", {ref, col});
    }
};

TEST_F(BeverageRuns, RetrocessionRunWritesAllOrNothingAndReportsChanges) {
    addArticle("A1", "000", "UN", {{"ssfam_art", "001"}, {"dpr_eur", 10}, {"ta11_eur", 12.995}, {"ta18_art", 0}});
    addArticle("A2", "000", "DEUX", {{"ssfam_art", "001"}, {"dpr_eur", 20}, {"ta11_eur", 1}, {"ta18_art", 1}});
    addArticle("A3", "000", "TROIS", {{"ssfam_art", "009"}, {"dpr_eur", 5}, {"ta18_art", 0}});
    addArticle("A4", "000", "QUATRE", {{"ssfam_art", "002"}, {"ta10_eur", 12.4}, {"ta11_eur", 0}, {"ta18_art", 0}});
    QStringList lines;
    const RetrocessionRun all = recalculateRetrocession(*zendaro, "strarticle", false, [&](const QString& r, Money b, Money a) {
        lines << retrocessionReportLine(r, b, a);
    });
    EXPECT_EQ(all.articles, 3);
    EXPECT_EQ(all.missingCodes, QStringList{"009"});
    EXPECT_EQ(lines, (QStringList{"A2 ancien : 1,00 - nouveau : 24,30", "A4 ancien : 0,00 - nouveau : 14,01"}));
    EXPECT_DOUBLE_EQ(field("A2", "000", "ta10_eur").toDouble(), 21.5);
    EXPECT_DOUBLE_EQ(field("A4", "000", "ta10_eur").toDouble(), 12.4);

    // Automatic only: an article with ta18_art 1 is neither read nor written.
    zendaro->execute("update strarticle set dpr_eur = 30");
    // The report function may be empty; the run then writes without reporting.
    recalculateRetrocession(*zendaro, "strarticle", true, {});
    EXPECT_DOUBLE_EQ(field("A2", "000", "ta10_eur").toDouble(), 21.5);
    EXPECT_DOUBLE_EQ(field("A1", "000", "ta10_eur").toDouble(), 31.5);
}

// The table name passed in decides which of two rows with the same key is written. The run over
// strart2012 gives 20 + 1.5 = 21.5 there and leaves strarticle at 0; the single write to
// strarticle then gives 10 + 1.5 = 11.5 and leaves the 21.5 alone.
TEST_F(BeverageRuns, TheSameKeyInTheArticleFileOf2012IsKeptApart) {
    addArticle("K", "000", "2024", {{"ssfam_art", "001"}, {"dpr_eur", 10}});
    zendaro->execute("insert into strart2012 (ref_art, col_art, lib_art, ssfam_art, dpr_eur) values ('K', '000', '2012', '001', 20)");
    recalculateRetrocession(*zendaro, "strart2012", false, {});
    EXPECT_DOUBLE_EQ(field("K", "000", "ta10_eur", "strart2012").toDouble(), 21.5);
    EXPECT_DOUBLE_EQ(field("K", "000", "ta10_eur").toDouble(), 0);
    EXPECT_TRUE(writeRetrocessionPrices(*zendaro, "strarticle", "K", "000"));
    EXPECT_DOUBLE_EQ(field("K", "000", "ta10_eur").toDouble(), 11.5);
    EXPECT_DOUBLE_EQ(field("K", "000", "ta10_eur", "strart2012").toDouble(), 21.5);
}

TEST_F(BeverageRuns, RetrocessionRunFailingHalfWayWritesNothing) {
    addArticle("A1", "000", "UN", {{"ssfam_art", "001"}, {"dpr_eur", 10}});
    addArticle("A2", "000", "DEUX", {{"ssfam_art", "001"}, {"dpr_eur", 20}});
    int seen = 0;
    // The report function is called inside the transaction. When it throws at the second change,
    // the exception reaches the caller and the whole run is undone, including the first article,
    // whose price had already been reported.
    EXPECT_ANY_THROW(recalculateRetrocession(*zendaro, "strarticle", false, [&](const QString&, Money, Money) {
        if (++seen == 2) throw std::runtime_error("printer gone");
    }));
    EXPECT_DOUBLE_EQ(field("A1", "000", "ta10_eur").toDouble(), 0);
    // A depth of zero shows that no transaction was left open, which would otherwise swallow the
    // writes that follow.
    EXPECT_EQ(zendaro->transactionDepth(), 0);
}

TEST_F(BeverageRuns, SpecialPricesFollowTheirCustomersAndNeverGoNegative) {
    // The reference holds a quote, doubled in the SQL text here and passed plain to the functions,
    // so a statement put together without proper quoting would fail.
    zendaro->execute("insert into strclient (clt_cod, clt_nom, clt_tsp) values ('000001', 'A', 'O'), ('000002', 'B', 'N')");
    zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values "
                     "('000001', 'B''1', '000', 20, 'N'), ('000002', 'B''1', '000', 20, 'O'), ('000009', 'B''1', '000', 1, 'N')");
    // Each flag takes over the customer's clt_tsp, and a row whose customer does not exist gets O.
    // The starting flags are all the opposite of what is expected, so none of the three can be
    // right by chance.
    EXPECT_EQ(alignSpecialPriceFlags(*zendaro, "B'1", "000"), 3);
    auto price = [&](const char* clt) {
        return zendaro->scalar("select tar_pvt from strtarspe where tar_clt = ?", {clt}).toDouble();
    };
    auto flag = [&](const char* clt) { return zendaro->scalar("select tar_maj from strtarspe where tar_clt = ?", {clt}).toString(); };
    EXPECT_EQ(flag("000001"), QString("O"));
    EXPECT_EQ(flag("000002"), QString("N"));
    EXPECT_EQ(flag("000009"), QString("O"));   // customer gone

    // Only rows flagged O are changed, which is why the flags are aligned first: 20 becomes 22, 1
    // becomes 1.1, and customer 000002 with flag N keeps 20.
    SpecialChange up = applySpecialPriceChange(*zendaro, "B'1", "000", Money(), m("10"), true);
    EXPECT_EQ(up.changed, 2);
    EXPECT_DOUBLE_EQ(price("000001"), 22);
    EXPECT_DOUBLE_EQ(price("000002"), 20);
    EXPECT_DOUBLE_EQ(price("000009"), 1.1);

    // Lowering by 2 would take 1.1 below zero: nothing at all is written.
    SpecialChange down = applySpecialPriceChange(*zendaro, "B'1", "000", m("2"), Money(), false);
    // 1.1 - 2 = -0.9, so the customer concerned is named. Customer 000001 could have gone down to
    // 20 but keeps 22, because one bad price stops the whole change.
    EXPECT_EQ(down.negativeCustomer, QString("000009"));
    EXPECT_DOUBLE_EQ(price("000001"), 22);
    // With neither value nor rate there is nothing to apply; this is told by refused and not by a
    // customer's code.
    EXPECT_TRUE(applySpecialPriceChange(*zendaro, "B'1", "000", Money(), Money(), true).refused);
}

TEST_F(BeverageRuns, SpecialPriceChangeNeverGoesBeyondWhatAPriceHolds) {
    // A value or a rate typed a digit too long would leave a special price
    // that no price box accepts: all or nothing, as for a price below zero.
    struct Case {
        const char* what;
        double start1, start2;
        const char *value, *rate;
        const char* overCustomer;   // "" = written
        double end1, end2;
    };
    // The highest price accepted is 999999999.99, itself included: 20 + 999999979.99 reaches it
    // exactly, and a thousandth more is refused. The rate of 5000000000 % adds 1000000000 to 20.
    // In the last case the first customer would fit at 999999995, but the second goes over, so
    // neither row is written.
    const Case cases[] = {
        {"value up to the limit", 20, 10, "999999979.99", "0", "", 999999999.99, 999999989.99},
        {"value one cent over", 20, 10, "999999979.991", "0", "000001", 20, 10},
        {"rate over", 20, 10, "0", "5000000000", "000001", 20, 10},
        {"second customer over", 10, 20, "999999985", "0", "000002", 10, 20},
    };
    auto price = [&](const char* clt) {
        return zendaro->scalar("select tar_pvt from strtarspe where tar_clt = ?", {clt}).toDouble();
    };
    for (const Case& c : cases) {
        // The rows are put back for each case, as a case that succeeds changes the prices.
        zendaro->execute("delete from strtarspe");
        zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values "
                         "('000001', 'B1', '000', ?, 'O'), ('000002', 'B1', '000', ?, 'O')",
                         {c.start1, c.start2});
        const SpecialChange r = applySpecialPriceChange(*zendaro, "B1", "000", m(c.value), m(c.rate), true);
        EXPECT_EQ(r.overLimitCustomer, QString(c.overCustomer)) << c.what;
        // An empty code starts with the terminating zero, so the test on its first character
        // expects two changes; otherwise none.
        EXPECT_EQ(r.changed, *c.overCustomer ? 0 : 2) << c.what;
        EXPECT_DOUBLE_EQ(price("000001"), c.end1) << c.what;
        EXPECT_DOUBLE_EQ(price("000002"), c.end2) << c.what;
        EXPECT_EQ(zendaro->transactionDepth(), 0) << c.what;
    }
}

TEST_F(BeverageRuns, CoefficientRunOverTheSelectionAndItsSpecialPrices) {
    addArticle("C1", "000", "UN", {{"ta2_eur", 12.345}});
    addArticle("C2", "000", "DEUX", {{"ta2_eur", 0}, {"ta5_eur", 7}});
    addArticle("D1", "000", "HORS", {{"ta2_eur", 10}});
    zendaro->execute("insert into strclient (clt_cod, clt_nom, clt_tsp) values ('000002', 'B', 'N')");
    zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values "
                     "('000001', 'C1', '000', 10, 'N'), ('000002', 'C1', '000', 10, 'O')");
    // The selection carries its own query, and the run touches only the articles this returns: D1
    // does not match and keeps its ta5_eur.
    masters::articles::ArticleSelection sel{zendaro, "Select * from strarticle where ref_art like 'C%' order by ref_art", {}};
    const CoefficientRun run =
        recalculateByCoefficient(sel, "strarticle", 2, Operator::Multiply, m("1.25"), 5, SpecialScope::AutomaticOnly);
    EXPECT_EQ(run.articles, 2);
    // The run brings the flags in line with the customers before it changes special prices.
    // Customer 000001 has no record, so its N counts as O and 10 becomes 12.5. Customer 000002 is
    // set to N, so its stored O becomes N and its price stays at 10.
    EXPECT_EQ(run.specialPrices, 1);
    EXPECT_DOUBLE_EQ(field("C1", "000", "ta5_eur").toDouble(), 15.431);
    EXPECT_DOUBLE_EQ(field("C2", "000", "ta5_eur").toDouble(), 0);
    EXPECT_DOUBLE_EQ(field("D1", "000", "ta5_eur").toDouble(), 0);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select tar_pvt from strtarspe where tar_clt = '000001'").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select tar_pvt from strtarspe where tar_clt = '000002'").toDouble(), 10);
    EXPECT_EQ(zendaro->scalar("select tar_maj from strtarspe where tar_clt = '000002'").toString(), QString("N"));
    // An operator that was not recognised must stop the run; otherwise the target prices would be
    // overwritten without a rule.
    EXPECT_ANY_THROW(recalculateByCoefficient(sel, "strarticle", 2, Operator::None, m("1"), 5, SpecialScope::None));
}

// A coefficient that would take one price beyond what a price holds (or
// past what the amounts can count) writes nothing at all, special prices
// included; the neighbour within the bounds passes.
TEST_F(BeverageRuns, ACoefficientRunBeyondThePriceBoundsWritesNothing) {
    addArticle("C1", "000", "UN", {{"ta2_eur", 10}, {"ta5_eur", 1}});
    addArticle("C2", "000", "DEUX", {{"ta2_eur", 999999}, {"ta5_eur", 2}});
    zendaro->execute("insert into strtarspe (tar_clt, tar_ref, tar_col, tar_pvt, tar_maj) values ('000001', 'C1', '000', 10, 'O')");
    masters::articles::ArticleSelection sel{zendaro, "Select * from strarticle where ref_art like 'C%' order by ref_art", {}};
    // 999999 x 1001 = 1000998999 is above the limit of 999999999.99, and the second coefficient
    // takes the product to about 10 to the power 15. C1 comes first in the order and would fit at
    // 10010 with the first coefficient, so its unchanged price shows that earlier writes are
    // undone.
    for (const char* coefficient : {"1001", "999999999.99"})
        EXPECT_THROW(recalculateByCoefficient(sel, "strarticle", 2, Operator::Multiply, m(coefficient), 5, SpecialScope::All),
                     db::RuntimeError)
            << coefficient;
    // Adding is held to the same limit: already for C1, 10 + 999999999 = 1000000009.
    EXPECT_THROW(recalculateByCoefficient(sel, "strarticle", 2, Operator::Add, m("999999999"), 5, SpecialScope::None),
                 db::RuntimeError);
    EXPECT_DOUBLE_EQ(field("C1", "000", "ta5_eur").toDouble(), 1);
    EXPECT_DOUBLE_EQ(field("C2", "000", "ta5_eur").toDouble(), 2);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select tar_pvt from strtarspe where tar_clt = '000001'").toDouble(), 10);
    // 999999 x 1000 = 999999000 stays below the limit, so the same selection now goes through.
    recalculateByCoefficient(sel, "strarticle", 2, Operator::Multiply, m("1000"), 5, SpecialScope::None);
    EXPECT_DOUBLE_EQ(field("C2", "000", "ta5_eur").toDouble(), 999999000);
}

TEST_F(BeverageRuns, InvoiceLinesTakeTheFamiliesAboveTheArchiveBoundary) {
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    auto historic = db::Database::open(dataDir() + "historic.mdb");
    // One row goes into the current invoice file and two into the archive, on either side of the
    // boundary: 059020 is the last number left alone, 059021 the first one changed.
    for (auto& [d, no] : {std::pair{vente, "000001"}, std::pair{historic, "059020"}, std::pair{historic, "059021"}})
        d->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_fam, fac_sfam, fac_ssfam) values (?, '001', 'A''1', "
                   "'000', '000', '000')",
                   {QString(no)});
    data::WriteSession s(dataDir(), "zendaro.mdb");
    // Both invoice files are attached to the one session, as the update writes to rows in each of
    // them.
    s.attach("vente.mdb").attach("historic.mdb");
    // Two rows are counted: the one in vente.mdb and 059021 in the archive. Invoice 000001 is
    // changed although its number is far below the boundary, so the boundary applies to the
    // archive alone.
    EXPECT_EQ(updateInvoiceLineFamilies(*s, "A'1", "010", "020", "030"), 2);
    EXPECT_EQ(vente->scalar("select fac_fam || fac_sfam || fac_ssfam from strfaclig").toString(), QString("010020030"));
    EXPECT_EQ(historic->scalar("select fac_fam from strfaclig where fac_no = '059020'").toString(), QString("000"));
    EXPECT_EQ(historic->scalar("select fac_ssfam from strfaclig where fac_no = '059021'").toString(), QString("030"));
}

} // namespace
