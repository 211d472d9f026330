// The number boxes of every screen: the French forms they read, what they
// refuse and the words of the refusal.
#include "data/numberboxes.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// Each box pairs the words that open its refusals with the kind that sets its range and checks.
// The third member, left out here, makes an emptied box a refusal; without it an empty text reads
// as 0.
const NumberBox kQuantity{QStringLiteral("La quantité"), NumberKind::Quantity};
const NumberBox kPrice{QStringLiteral("Le prix unitaire"), NumberKind::Amount};
const NumberBox kDiscount{QStringLiteral("La remise"), NumberKind::Percent};
// A count takes whole numbers from 0 up. A decimal such as 12,5 and a negative such as -1 are
// refused in the same words, unlike in the other kinds.
const NumberBox kKilometres{QStringLiteral("Le kilométrage"), NumberKind::Count};
const NumberBox kContents{QStringLiteral("La contenance"), NumberKind::PositiveQuantity};
const NumberBox kDeposit{QStringLiteral("La valeur de consigne"), NumberKind::PositiveAmount};
// A share of one, not a percentage: 0,18 is taken, while 40 is refused as not between 0 and 1.
const NumberBox kAlcohol{QStringLiteral("Le volume d'alcool pur"), NumberKind::Fraction};
// A box that must hold a figure: emptied, it is no number.
const NumberBox kRate{QStringLiteral("Le taux"), NumberKind::Percent, true};

} // namespace

// Comma and point both mark the decimals, a sign or a bare leading comma is allowed, and ordinary
// or no-break spaces may group the digits, so " 1 234,56 " reads as 1234.56. An empty or blank
// text is accepted as 0 where the box need not be filled.
TEST(NumberBoxes, FrenchFormsAreRead) {
    const struct {
        const char* text;
        const NumberBox* box;
        double value;
    } cases[] = {
        {"", &kPrice, 0},
        {"   ", &kQuantity, 0},
        {"12,5", &kPrice, 12.5},
        {"12.5", &kPrice, 12.5},
        {"-3", &kQuantity, -3},
        {"+3", &kQuantity, 3},
        {",5", &kPrice, 0.5},
        {" 1 234,56 ", &kPrice, 1234.56},
        {"1\u00a0234,5", &kPrice, 1234.5},
        {"999 999 999,99", &kPrice, 999999999.99},
        {"-999999999,99", &kPrice, -999999999.99},
        {"0", &kDiscount, 0},
        {"100", &kDiscount, 100},
        {"12,5", &kDiscount, 12.5},
        {"120000", &kKilometres, 120000},
        {"0,75", &kContents, 0.75},
        {"9999999", &kContents, 9999999},
        {"0", &kDeposit, 0},
        {"0,18", &kAlcohol, 0.18},
        {"1", &kAlcohol, 1},
        {"0", &kRate, 0},
        {"5,5", &kRate, 5.5},
    };
    for (const auto& c : cases) {
        // The texts are decoded as UTF-8 because a no-break space takes two bytes there; read as
        // Latin-1, it would become two characters and the figure would no longer match its form.
        const NumberReading r = readNumberBox(QString::fromUtf8(c.text), *c.box);
        EXPECT_TRUE(r.accepted()) << c.text << ": " << r.refusal.toStdString();
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
    }
}

// The form is judged apart from the size. An exponent makes "1e308" no number, whereas a plain run
// of 23 digits is a number out of limits. Spaces must group the digits properly, so "1 2 3,4 5" is
// refused, and a percent sign is refused even in a percentage box.
TEST(NumberBoxes, AnythingElseIsRefusedInWordsNamingTheBox) {
    const struct {
        const char* text;
        const NumberBox* box;
        const char* refusal;
    } cases[] = {
        {"abc", &kPrice, "Le prix unitaire « abc » n'est pas un nombre."},
        {"NaN", &kPrice, "Le prix unitaire « NaN » n'est pas un nombre."},
        {"inf", &kPrice, "Le prix unitaire « inf » n'est pas un nombre."},
        {"--1", &kDiscount, "La remise « --1 » n'est pas un nombre."},
        {"0x10", &kPrice, "Le prix unitaire « 0x10 » n'est pas un nombre."},
        {"1,5,5", &kDiscount, "La remise « 1,5,5 » n'est pas un nombre."},
        {"1e308", &kQuantity, "La quantité « 1e308 » n'est pas un nombre."},
        {"1E3", &kPrice, "Le prix unitaire « 1E3 » n'est pas un nombre."},
        {"12 %", &kPrice, "Le prix unitaire « 12 % » n'est pas un nombre."},
        {"%", &kDiscount, "La remise « % » n'est pas un nombre."},
        {"12 %", &kDiscount, "La remise « 12 % » n'est pas un nombre."},
        {"1 2 3,4 5", &kPrice, "Le prix unitaire « 1 2 3,4 5 » n'est pas un nombre."},
        {"250", &kDiscount, "La remise « 250 » n'est pas entre 0 et 100."},
        {"-0,01", &kDiscount, "La remise « -0,01 » n'est pas entre 0 et 100."},
        {"1000000000000", &kPrice, "Le prix unitaire « 1000000000000 » est hors des limites : de -999 999 999,99 à 999 999 999,99."},
        {"-1000000000000", &kPrice, "Le prix unitaire « -1000000000000 » est hors des limites : de -999 999 999,99 à 999 999 999,99."},
        {"99999999999999999999999", &kPrice,
         "Le prix unitaire « 99999999999999999999999 » est hors des limites : de -999 999 999,99 à 999 999 999,99."},
        {"10000000", &kQuantity, "La quantité « 10000000 » est hors des limites : de -9 999 999 à 9 999 999."},
        {"12,5", &kKilometres, "Le kilométrage « 12,5 » n'est pas un nombre entier positif."},
        {"-1", &kKilometres, "Le kilométrage « -1 » n'est pas un nombre entier positif."},
        {"-5", &kContents, "La contenance « -5 » : un nombre négatif n'est pas permis."},
        {"-0,01", &kDeposit, "La valeur de consigne « -0,01 » : un nombre négatif n'est pas permis."},
        {"1000000000", &kContents, "La contenance « 1000000000 » est hors des limites : de 0 à 9 999 999."},
        {"1e9", &kContents, "La contenance « 1e9 » n'est pas un nombre."},
        {"1000000000000", &kDeposit, "La valeur de consigne « 1000000000000 » est hors des limites : de 0 à 999 999 999,99."},
        {"40", &kAlcohol, "Le volume d'alcool pur « 40 » n'est pas entre 0 et 1."},
        {"-0,4", &kAlcohol, "Le volume d'alcool pur « -0,4 » n'est pas entre 0 et 1."},
        {"", &kRate, "Le taux ne peut pas être vide."},
        {"   ", &kRate, "Le taux ne peut pas être vide."},
        {"abc", &kRate, "Le taux « abc » n'est pas un nombre."},
        {"120", &kRate, "Le taux « 120 » n'est pas entre 0 et 100."},
    };
    for (const auto& c : cases) {
        const NumberReading r = readNumberBox(QString::fromUtf8(c.text), *c.box);
        EXPECT_FALSE(r.accepted()) << c.text;
        // The whole sentence is compared, since the user sees it: the box's subject, the text as
        // typed between guillemets, then the reason. A blank text in a box that must be filled is
        // not quoted.
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal)) << c.text;
        // A refused text leaves 0, never a partly read figure. As an empty optional box also gives
        // 0, a caller has to look at accepted() to tell the two apart.
        EXPECT_EQ(r.value, 0) << c.text;
    }
}

TEST(NumberBoxes, ALineAmountStaysWithinTheLargestAmount) {
    // 9999999 × 99.99 is 999899900.01, just under the largest amount, so the refusal is empty.
    EXPECT_EQ(lineAmountRefusal(9999999, 99.99), "");
    // The product is -999999999.98, one hundredth inside the negative limit.
    EXPECT_EQ(lineAmountRefusal(-2, 499999999.99), "");
    // Each factor is within the limit of its own box, yet the product is near 10^16: two accepted
    // boxes do not make an acceptable line, hence this separate check.
    EXPECT_EQ(lineAmountRefusal(9999999, 999999999.99),
              "Le montant de la ligne (quantité × prix) dépasse 999 999 999,99 : vérifiez la quantité et le prix.");
    // The product, about -1.5 billion, is refused for its size whatever its sign.
    EXPECT_FALSE(lineAmountRefusal(-3, 499999999.99).isEmpty());
}

// Each box takes its limit itself and refuses the next value past it, on
// both sides where the box has a sign: a check written with >= in place of >
// (or a limit moved by one step) fails here.
TEST(NumberBoxes, EachLimitIsTheLastValueTaken) {
    const NumberBox kWeight{QStringLiteral("Le poids"), NumberKind::PositiveQuantity};
    const struct {
        const NumberBox* box;
        // The texts as typed, on either side of one limit. The pair ending in 9901 goes over by a
        // hundredth of a cent: rounding to two decimals before the check would wrongly let it
        // through.
        const char *last, *beyond;
        double value;   // what the box reads from `last`
    } cases[] = {
        {&kKilometres, "999999999", "1000000000", 999999999},
        {&kKilometres, "999 999 999", "1 000 000 000", 999999999},
        {&kKilometres, "0", "-1", 0},
        {&kQuantity, "9999999", "10000000", 9999999},
        {&kQuantity, "-9999999", "-10000000", -9999999},
        {&kQuantity, "9999999", "9999999,01", 9999999},
        {&kWeight, "9999999", "10000000", 9999999},
        {&kPrice, "999999999,99", "1000000000", 999999999.99},
        {&kPrice, "-999999999,99", "-1000000000", -999999999.99},
        {&kPrice, "999999999,99", "999999999,9901", 999999999.99},
        {&kDeposit, "999999999,99", "1000000000", 999999999.99},
        {&kDiscount, "100", "100,01", 100},
        {&kDiscount, "0", "-0,01", 0},
        {&kAlcohol, "1", "1,0001", 1},
        {&kAlcohol, "0", "-0,0001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box->subject.toUtf8().constData()) + " " + c.last + " / " + c.beyond);
        const NumberReading last = readNumberBox(QString::fromUtf8(c.last), *c.box);
        EXPECT_TRUE(last.accepted()) << last.refusal.toStdString();
        EXPECT_DOUBLE_EQ(last.value, c.value);
        const NumberReading beyond = readNumberBox(QString::fromUtf8(c.beyond), *c.box);
        // A refusal for range must leave notANumber unset, even for -1 in the kilometres box,
        // whose message does say that it is not a positive whole number.
        EXPECT_FALSE(beyond.accepted());
        EXPECT_FALSE(beyond.notANumber);   // refused for its range, in the words of the range
        EXPECT_EQ(beyond.value, 0);
    }
}

// A billion below zero, written either way, is in no box's range.
TEST(NumberBoxes, MinusOneBillionIsRefusedByEveryBox) {
    const NumberBox* boxes[] = {&kQuantity, &kPrice, &kDiscount, &kKilometres, &kContents, &kDeposit, &kAlcohol};
    for (const NumberBox* box : boxes)
        for (const char* text : {"-1e9", "-1E9", "-1000000000", "-1 000 000 000", "-1000000000,00"}) {
            SCOPED_TRACE(std::string(box->subject.toUtf8().constData()) + " " + text);
            const NumberReading r = readNumberBox(QString::fromUtf8(text), *box);
            EXPECT_FALSE(r.accepted());
            EXPECT_EQ(r.value, 0);
            // Only the quoted text is checked, because the reason differs between the forms and
            // the boxes: an exponent is refused as no number, plain digits for their range.
            EXPECT_TRUE(r.refusal.contains(QString::fromUtf8(text))) << r.refusal.toStdString();
        }
}

// The range of each kind, limits included, and the kind a screen gives a box
// kept on the box.
TEST(NumberBoxes, EachKindHasItsRangeAndABoxKeepsTheKindItWasGiven) {
    const struct {
        NumberKind kind;
        double low, high;
    } cases[] = {
        {NumberKind::Quantity, -9999999, 9999999},        {NumberKind::Amount, -999999999.99, 999999999.99},
        {NumberKind::Percent, 0, 100},                    {NumberKind::Count, 0, 999999999},
        {NumberKind::PositiveQuantity, 0, 9999999},       {NumberKind::PositiveAmount, 0, 999999999.99},
        {NumberKind::Fraction, 0, 1},
    };
    for (const auto& c : cases) {
        // Cast to an integer so that the trace can print the kind.
        SCOPED_TRACE(int(c.kind));
        const NumberRange r = rangeOf(c.kind);
        EXPECT_DOUBLE_EQ(r.low, c.low);
        EXPECT_DOUBLE_EQ(r.high, c.high);
        EXPECT_TRUE(r.holds(c.low));
        EXPECT_TRUE(r.holds(c.high));
        // A step of 0.01 is still distinct in a double near one billion, where neighbouring values
        // lie about 0.0000001 apart, so these two checks do probe just past each limit.
        EXPECT_FALSE(r.holds(c.high + 0.01));
        EXPECT_FALSE(r.holds(c.low - 0.01));
        QObject box;
        // A box that was given no kind yields an empty optional, not some default kind.
        EXPECT_FALSE(declaredNumberKind(&box).has_value());
        declareNumberBox(&box, c.kind);
        // An empty optional never equals a kind, so this one comparison proves both that a kind
        // was kept and that it is the right one.
        EXPECT_EQ(declaredNumberKind(&box), c.kind);
    }
}
