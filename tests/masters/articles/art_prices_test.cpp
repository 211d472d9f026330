#include "art_testdata.h"

#include "masters/articles/art_prices.h"
#include "masters/articles/art_rows.h"

using namespace masters::articles;

namespace {

TEST(SalePriceRecalculation, ColumnsAndCoefficientText) {
    const QStringList items = salePriceColumnItems();
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items.first(), "Prix de Vente 01");
    EXPECT_EQ(items.last(), "Prix de Vente 20");
    EXPECT_EQ(salePriceColumnOf("Prix de Vente 01"), 1);
    EXPECT_EQ(salePriceColumnOf("Prix de Vente 20"), 20);
    EXPECT_EQ(salePriceColumnOf("Prix de Vente 21"), 0);
    EXPECT_EQ(salePriceColumnOf("Prix de Vente 00"), 0);
    EXPECT_EQ(salePriceColumnOf("abc"), 0);
    EXPECT_EQ(salePriceColumnOf(""), 0);

    EXPECT_EQ(formatCoefficient("1.25"), "1,250");
    EXPECT_EQ(formatCoefficient("1,25"), "1,250");
    EXPECT_EQ(formatCoefficient(".5"), "0,500");
    EXPECT_EQ(formatCoefficient(""), "");
    EXPECT_EQ(formatCoefficient("abc"), "abc");
    double c = 0;
    EXPECT_TRUE(parseCoefficient("1,250", c));
    EXPECT_DOUBLE_EQ(c, 1.25);
    EXPECT_FALSE(parseCoefficient("", c));
    EXPECT_FALSE(parseCoefficient("x2", c));
    // Read as every number box: no exponent, no infinity, nothing beyond an amount.
    for (const char* refused : {"1e308", "1e3", "inf", "NaN", "1000000000", "1,2,5"})
        EXPECT_FALSE(parseCoefficient(refused, c)) << refused;
    EXPECT_TRUE(parseCoefficient("999999999,99", c));
    EXPECT_EQ(formatCoefficient("1e308"), "1e308");   // left as typed, refused at the run
}

TEST(SalePriceRecalculation, NewValueHasThreeDecimalsAtMost) {
    struct Case {
        QVariant source;
        double coefficient;
        QVariant expected;
    } cases[] = {
        {10.0, 1.25, 12.5},
        {1.111, 1.25, 1.389},      // 1.38875 rounded to three decimals
        {0.0, 1.25, 0.0},          // zero stays zero
        {QVariant(), 1.25, QVariant()},   // empty stays empty
        {-2.0, 1.5, -3.0},
        {0.0004, 1.0, 0.0},        // keeps no digit: zero
        {7.0, 0.0, 0.0},           // a zero coefficient
    };
    for (const auto& c : cases) {
        const QVariant v = recalculatedPrice(c.source, c.coefficient);
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.source.toString().toStdString();
        if (!c.expected.isNull()) { EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble()) << c.source.toDouble(); }
    }
}

class Recalculation : public art_test::ArticleFixture {};

TEST_F(Recalculation, RewritesTheTargetOfTheSelectedArticlesOnly) {
    addArticle("A1", "000", "Un", {{"ta1_eur", 10.0}, {"ta2_eur", 99.0}});
    addArticle("A2", "000", "Deux", {{"ta1_eur", 0.0}, {"ta2_eur", 99.0}});
    addArticle("A3", "000", "Trois", {{"ta1_eur", QVariant()}, {"ta2_eur", 99.0}});
    addArticle("B1", "000", "Hors sélection", {{"ta1_eur", 10.0}, {"ta2_eur", 99.0}});
    const ArticleSelection sel{zendaro, "Select * from strarticle where ref_art like ? order by ref_art", {"A%"}};
    EXPECT_EQ(recalculateSalePrices(sel, 1, 1.25, 2), 3);

    auto rs = db::Recordset::open(zendaro, "select * from strarticle order by ref_art");
    EXPECT_DOUBLE_EQ(rs->number("ta2_eur"), 12.5);
    EXPECT_DOUBLE_EQ(rs->number("ta1_eur"), 10);
    rs->moveNext();
    EXPECT_DOUBLE_EQ(rs->number("ta2_eur"), 0);
    rs->moveNext();
    EXPECT_TRUE(rs->value("ta2_eur").isNull());
    rs->moveNext();
    EXPECT_DOUBLE_EQ(rs->number("ta2_eur"), 99);   // outside the selection

    // Same column: scaled in place, and again on a second run.
    const ArticleSelection one{zendaro, "Select * from strarticle where ref_art = ?", {"A1"}};
    recalculateSalePrices(one, 1, 2, 1);
    recalculateSalePrices(one, 1, 2, 1);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta1_eur from strarticle where ref_art = 'A1'").toDouble(), 40);
}

// A walk reads only the fields it names from a one-table selection; every
// form of the screens' statements gives the same rows and values, and a
// field the table lacks still reads as Null.
TEST_F(Recalculation, AWalkReadsTheSameRowsWhateverTheStatementsForm) {
    addArticle("A1", "000", "Un", {{"ta1_eur", 10.5}});
    addArticle("A2", "001", "Deux", {{"ta1_eur", QVariant()}});
    addArticle("B1", "000", "Hors sélection", {{"ta1_eur", 3.0}});
    const auto walk = [&](const QString& sql, const QVariantList& params, const QStringList& fields) {
        QStringList out;
        ArticleCursor cur({zendaro, sql, params}, fields);
        while (cur.next()) {
            QStringList row;
            for (int i = 0; i < fields.size(); ++i) row << (cur.isNull(i) ? "null" : cur.text(i));
            out << row.join("|");
        }
        return out;
    };
    const QStringList fields{"ref_art", "col_art", "ta1_eur"};
    const QStringList expected{"A1|000|10,5", "A2|001|null"};   // Str: the regional decimal comma
    EXPECT_EQ(walk("Select * from strarticle where ref_art like ? Order by ref_art,col_art", {"A%"}, fields), expected);
    EXPECT_EQ(walk("  SELECT *\n FROM strarticle\n WHERE ref_art like ?\n ORDER BY ref_art", {"A%"}, fields), expected);
    EXPECT_EQ(walk("Select * from strarticle a where a.ref_art like ? Order by a.ref_art", {"A%"}, fields), expected);
    EXPECT_EQ(walk("Select * from strarticle where ref_art in (select ref_art from strarticle where ref_art like ?) "
                   "Order by ref_art",
                   {"A%"}, fields),
              expected);
    EXPECT_EQ(walk("Select * from strarticle Order by ref_art", {}, fields).size(), 3);
    EXPECT_EQ(walk("Select * from strarticle where ref_art like ? Order by ref_art", {"A%"}, {"ref_art", "nope_art"}),
              QStringList({"A1|null", "A2|null"}));
}

// A coefficient that would take one price of the selection beyond what a
// price holds recalculates nothing: no price is left infinite or out of
// bounds, and the prices of the other articles stay as they were.
TEST_F(Recalculation, APriceBeyondItsBoundsRecalculatesNothing) {
    addArticle("A1", "000", "Un", {{"ta1_eur", 10.0}, {"ta2_eur", 1.0}});
    addArticle("A2", "000", "Deux", {{"ta1_eur", 2000.0}, {"ta2_eur", 2.0}});
    EXPECT_THROW(recalculateSalePrices(all(), 1, 600000, 2), db::RuntimeError);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A1'").toDouble(), 1);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A2'").toDouble(), 2);
    // the neighbour within bounds passes: 2000 x 499 999 = 999 998 000
    EXPECT_EQ(recalculateSalePrices(all(), 1, 499999, 2), 2);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A2'").toDouble(), 999998000);
}

TEST_F(Recalculation, AFailureWritesNothing) {
    addArticle("A1", "000", "Un", {{"ta1_eur", 10.0}, {"ta2_eur", 1.0}});
    addArticle("A2", "000", "Deux", {{"ta1_eur", 20.0}, {"ta2_eur", 2.0}});
    // The write of the second row is refused: the first one must not stay changed.
    zendaro->execute("create trigger stop_a2 before update on strarticle when new.ref_art = 'A2' "
                     "begin select raise(abort, 'refus'); end");
    EXPECT_THROW(recalculateSalePrices(all(), 1, 3, 2), db::RuntimeError);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta2_eur from strarticle where ref_art = 'A1'").toDouble(), 1);
}

// The prices are worked out before the write: an article whose source price
// another workstation changed meanwhile gets its price from what the file
// holds now, one deleted meanwhile is not written, and keys beyond ASCII
// and a source the column holds as text reach the write as they were read.
TEST_F(Recalculation, AnArticleChangedOrDeletedMeanwhileIsWorkedOutAgain) {
    addArticle("A1", "000", "Un", {{"ta1_eur", 10.0}, {"ta2_eur", 1.0}});
    addArticle("A2", "000", "Deux", {{"ta1_eur", 20.0}, {"ta2_eur", 2.0}});
    addArticle("A3", "000", "Trois", {{"ta1_eur", 30.0}, {"ta2_eur", 3.0}});
    addArticle("A4", "000", "Quatre", {{"ta1_eur", 40.0}, {"ta2_eur", 4.0}});
    addArticle("É5", "0É0", "Cinq", {{"ta1_eur", 8.0}, {"ta2_eur", 5.0}});
    addArticle("É6", "000", "Six", {{"ta1_eur", QVariant()}, {"ta2_eur", 6.0}});
    zendaro->execute("update strarticle set ta1_eur = 'abc' where ref_art = 'A4'");
    // Written first (the selection's order), A1 changes A2's source and
    // deletes A3 in the same moment.
    zendaro->execute("create trigger meanwhile after update of ta2_eur on strarticle when new.ref_art = 'A1' begin "
                     "update strarticle set ta1_eur = 50 where ref_art = 'A2'; "
                     "delete from strarticle where ref_art = 'A3'; end");
    EXPECT_EQ(recalculateSalePrices(all(), 1, 1.25, 2), 5);
    const auto target = [&](const char* ref) {
        return zendaro->scalar("select quote(ta2_eur) from strarticle where ref_art = ?", {QString::fromUtf8(ref)}).toString();
    };
    EXPECT_EQ(target("A1"), "12.5");
    EXPECT_EQ(target("A2"), "62.5");   // 50 x 1.25, not 20 x 1.25
    EXPECT_EQ(zendaro->scalar("select count(*) from strarticle where ref_art = 'A3'").toInt(), 0);
    EXPECT_EQ(target("A4"), "0.0");    // a text that is no number reads as zero
    EXPECT_EQ(target("É5"), "10.0");
    EXPECT_EQ(target("É6"), "NULL");
}

TEST_F(Recalculation, WorksOnTheQmListOrder) {
    addArticle("A-10", "000", "Dix", {{"ta1_eur", 1.0}, {"tri1", "A"}, {"tri2", "10"}});
    addArticle("A-9", "000", "Neuf", {{"ta1_eur", 2.0}, {"tri1", "A"}, {"tri2", "9"}});
    const ArticleSelection qm{zendaro, "Select * from strarticle order by tri1,val(tri2),val(tri3),val(tri4)", {}};
    EXPECT_EQ(recalculateSalePrices(qm, 1, 1.5, 3), 2);
    EXPECT_DOUBLE_EQ(zendaro->scalar("select ta3_eur from strarticle where ref_art = 'A-9'").toDouble(), 3);
}

} // namespace
