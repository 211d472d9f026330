/*
 * Checks the rules behind the article screens as plain functions, with no form or database opened:
 * sort keys, the selection SQL, key and card checks, supplier prices and display forms. Most tests
 * walk a table of cases and compare results exactly, French messages included, so rewording a
 * message means changing its case here. The card tests start from an entry that would be saved and
 * spoil it, so a refusal can be put down to that change. The first refusal wins, which is why some
 * cases carry two faults: they pin the order of the checks. The beverage card is built on the
 * common one, so a change to savableCard() reaches both tables.
 */
#include "masters/articles/articlerules.h"

#include "platform/db/pages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace masters::articles;

// The first blank splits off the name; the rest is cut at a slash, then at a dash in what follows
// it, or at a dash alone when there is no slash. "CORNIERE 40/40-3" gives 40 and "40-3", then 40
// and 3. A key with no separator before it is "0", while one after a trailing separator is empty.
// "FER 10-20/30" keeps "10-20" whole because the dash stands before the slash.
TEST(ArticleRules, SortKeysOfAReference) {
    struct Case { const char* ref; std::array<QString, 4> keys; };
    const Case cases[] = {
        {"CORNIERE 40/40-3", {"CORNIERE", "40", "40", "3"}},
        {"TUBE 25-2", {"TUBE", "25", "2", "0"}},
        {"TUBE 25", {"TUBE", "25", "0", "0"}},
        {"PLAT", {"PLAT", "0", "0", "0"}},
        {"TUBE ROND 25", {"TUBE", "ROND 25", "0", "0"}},
        {"  PLAT  ", {"PLAT", "0", "0", "0"}},          // outer blanks ignored
        {"TUBE 25-", {"TUBE", "25", "", "0"}},           // separator at the end
        {"TUBE 40/", {"TUBE", "40", "", "0"}},
        {"TOLE 2/1000", {"TOLE", "2", "1000", "0"}},    // slash without dash
        {"FER 10-20/30", {"FER", "10-20", "30", "0"}},  // the slash is looked at first
    };
    for (const Case& c : cases) EXPECT_EQ(sortKeys(c.ref), c.keys) << c.ref;
}

TEST(ArticleRules, SortClauseByEdition) {
    // The leading blank matters, since the clause is appended straight to the select text.
    EXPECT_EQ(sortClause("XA"), " Order by ref_art,col_art");
    // The last three keys are compared through val(), so 9 sorts before 10, which text order would
    // reverse.
    EXPECT_EQ(sortClause("QM"), " order by tri1,val(tri2),val(tri3),val(tri4)");
    EXPECT_EQ(headingField(0), "ref_art");
    EXPECT_EQ(headingField(3), "fam_art");
    EXPECT_EQ(headingField(11), "dpr_eur");
    // An index past the last field gives an empty name instead of failing.
    EXPECT_EQ(headingField(12), "");
}

// Each criterion left empty or on its "all" row adds no condition; the first one that counts
// brings "where", the later ones "and". Values travel as parameters, so O'B needs no quoting. A
// typed prefix becomes a range from the prefix up to prefixEnd(), not a LIKE.
TEST(ArticleRules, SelectionBuilder) {
    // The members of Selection are filled by position: reference, colour, stock reference, family,
    // sub-family and kind of reference. Swapping two of them would still compile, as the cases
    // pass plain strings.
    struct Case { Selection s; QString sql; QVariantList params; };
    const QString all = "999 - Toutes les familles ";
    const QString allSub = "999 - Toutes les sous_famille ";
    // This kind row adds no condition, whereas the row starting with 2 adds art_stk = 'O'.
    const QString every = "1 - Références Stockage/Facturation";
    const Case cases[] = {
        {{"", "", "", all, allSub, every}, "Select * from strarticle", {}},
        {{"  AB ", "", "", all, allSub, every}, "Select * from strarticle where ref_art >= ? COLLATE NOCASE and ref_art < ? COLLATE NOCASE",
         {"AB", db::prefixEnd("AB")}},
        {{"O'B", "R", "", all, allSub, every},
         "Select * from strarticle where ref_art >= ? COLLATE NOCASE and ref_art < ? COLLATE NOCASE"
         " and col_art >= ? COLLATE NOCASE and col_art < ? COLLATE NOCASE",
         {"O'B", db::prefixEnd("O'B"), "R", db::prefixEnd("R")}},
        {{"", "", "", "010- Visserie", "002- Vis", every}, "Select * from strarticle where fam_art = ? and sfam_art = ?",
         {"010", "002"}},
        {{"", "", "TU", all, allSub, "2 - Références de Stockage"},
         "Select * from strarticle where ref_stk >= ? COLLATE NOCASE and ref_stk < ? COLLATE NOCASE and art_stk = ?",
         {"TU", db::prefixEnd("TU"), "O"}},
        // A code typed into the family box without a label.
        {{"", "", "", " 010 ", allSub, every}, "Select * from strarticle where fam_art = ?", {"010"}},
    };
    for (const Case& c : cases) {
        const SqlText q = buildSelection(c.s);
        EXPECT_EQ(q.sql, c.sql);
        // Parameter order is part of the result: each value must sit at the place of its question
        // mark, so a range takes two entries in a row.
        EXPECT_EQ(q.params, c.params) << c.sql.toStdString();
    }
}

// display() puts the values into the text, with an inner quote doubled, so O'B reads 'O''B'. The
// sql member keeps its question marks.
TEST(ArticleRules, DisplayFormQuotesValues) {
    const SqlText q{"Select * from strarticle where ref_art = ? and col_art = ?", {"O'B", "R"}};
    EXPECT_EQ(q.display(), "Select * from strarticle where ref_art = 'O''B' and col_art = 'R'");
    // Adding a clause extends the statement and leaves the placeholders as they are.
    EXPECT_EQ((q + " Order by ref_art").sql, q.sql + " Order by ref_art");
}

// An empty reference is settled first. After that a row that exists blocks an addition, and a row
// that is gone blocks a change. With neither flag set the card is saved whether or not it is new.
TEST(ArticleRules, KeyCheck) {
    struct Case { QString ref; bool exists, adding, modifying; KeyCheck expected; QString refusal; };
    const Case cases[] = {
        {"", false, true, false, KeyCheck::Missing, ""},
        {"AB", true, true, false, KeyCheck::AlreadyExists, "Cette Référence existe déjà"},
        {"AB", false, true, false, KeyCheck::Save, ""},
        {"AB", false, false, true, KeyCheck::NotFound, "Cette Référence n'existe pas"},
        {"AB", true, false, true, KeyCheck::Save, ""},
        {"AB", true, false, false, KeyCheck::Save, ""},   // after a save: written over the row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkKey(c.ref, c.exists, c.adding, c.modifying), c.expected) << c.ref.toStdString();
        // Missing has no wording here: keyRefusal() returns an empty text for it as it does for
        // Save, so a caller must not take an empty text as leave to save. checkCard() gives its
        // own message for that case.
        EXPECT_EQ(keyRefusal(c.expected), c.refusal);
    }
}

// The code is what stands before the first dash, trimmed. "5- Remise- client : 1 = 10,00 %" gives
// 5 despite its second dash, and a row without a dash is taken whole.
TEST(ArticleRules, LookupRows) {
    EXPECT_EQ(rowCode("010- Visserie"), "010");
    EXPECT_EQ(rowCode("5- Remise- client : 1 = 10,00 %"), "5");
    EXPECT_EQ(rowCode(" 707 "), "707");
    EXPECT_TRUE(isPromptRow("Choisir la TVA"));
    EXPECT_FALSE(isPromptRow("2- 20"));
    EXPECT_TRUE(isAllRow("999 - Toutes les familles "));
    EXPECT_FALSE(isAllRow("010- Visserie"));
}

TEST(ArticleRules, CardForms) {
    EXPECT_EQ(inventoryDateText("20100401"), "01/04/2010");
    // With no date the three parts are empty and only the separators remain.
    EXPECT_EQ(inventoryDateText(""), "//");
    EXPECT_EQ(qtyText(12), "12,00");
    EXPECT_EQ(priceText(12.5), "12,5000");
    EXPECT_EQ(picturePath("c:\\data\\", "VIS"), "c:\\data\\images\\VIS.BMP");
    const MaterialPrice mp = materialPrice(250, 12.5);
    EXPECT_EQ(mp.pu, "12,50");
    // 250 x 12.5 / 100 = 31.25, while pu is the price itself with two decimals.
    EXPECT_EQ(mp.coutm, "31,25");
    // Both the comma and the point are accepted as decimal sign. The empty fourth box would be
    // refused as well, but only the first bad name is returned.
    EXPECT_EQ(firstNotNumber({{"P.Vente 1", "12,5"}, {"P.Vente 2", "1.5"}, {"P.Vente 3", "abc"}, {"P.Vente 4", ""}}),
              "P.Vente 3");
    EXPECT_EQ(firstNotNumber({{"P.Vente 1", "0"}}), "");
    // An empty box is not read as nought, so it has to hold at least "0".
    EXPECT_EQ(firstNotNumber({{"P.Vente 1", ""}}), "P.Vente 1");
}

TEST(ArticleRules, NumbersBeyondTheirFieldAreNamed) {
    EXPECT_EQ(firstOutOfRange({{"P.Vente 1", "12,5"}, {"P.Vente 2", "100000000000000000000"}, {"P.Vente 3", "1000000000000"}}),
              "P.Vente 2");
    // Text that is no number is not out of range: "abc" passes here and is caught only by
    // firstNotNumber(), so a caller needs both checks.
    EXPECT_EQ(firstOutOfRange({{"P.Vente 1", "-999999999,99"}, {"P.Vente 2", "abc"}}), "");
    // Negative values pass by default; only a field given the PositiveQuantity kind refuses -1.
    EXPECT_EQ(firstOutOfRange({{"P.Vente 1", "0"}, {"Stock d'alerte", "-1", data::NumberKind::PositiveQuantity}}),
              "Stock d'alerte");
}

namespace {
// A new article whose key is free, with the smallest content that saves. The alert and order
// quantities stay unset, because they are read only for a stocked article.
CardEntry savableCard() {
    CardEntry e;
    e.ref = "VIS";
    e.col = "000";
    e.label = "VIS INOX";
    e.adding = true;
    e.codeLists = {"01- FAMILLE", "02- SOUS FAMILLE"};
    // Filled with "0" because an empty price would itself be refused and hide the fault a case is
    // after.
    e.prices.fill("0");
    e.lastPurchase = e.averagePurchase = "0";
    return e;
}
} // namespace

// The focus tells the screen which box to go to. Refused numbers leave it at None on the common
// card, so there the message alone names the box. A negative price is allowed, a negative alert
// stock is not.
TEST(ArticleCard, ChecksTheKeyCodesLabelAndNumbersInTurn) {
    struct Case {
        const char* what;
        // The change works on a card built afresh for each case, so nothing carries over from one
        // row to the next.
        std::function<void(CardEntry&)> change;
        bool save;
        QString message;
        CardField focus;
    };
    const Case cases[] = {
        {"savable", [](CardEntry&) {}, true, "", CardField::None},
        {"no reference", [](CardEntry& e) { e.ref.clear(); }, false, " Référence obligatoire", CardField::Reference},
        {"key taken", [](CardEntry& e) { e.rowExists = true; }, false, "Cette Référence existe déjà", CardField::Reference},
        {"key gone", [](CardEntry& e) { e.adding = false; e.modifying = true; }, false, "Cette Référence n'existe pas",
         CardField::None},
        {"a list on its prompt", [](CardEntry& e) { e.codeLists[1] = "Choisir une sous-famille"; }, false,
         "Une codification est manquante !!", CardField::CodeList},
        {"no label", [](CardEntry& e) { e.label = "  "; }, false, "Le libellé est obligatoire", CardField::Label},
        {"a price not a number", [](CardEntry& e) { e.prices[2] = "1,2,3"; }, false,
         "La zone \"P.Vente 3\" doit contenir un nombre : la fiche n'est pas enregistrée", CardField::None},
        {"a price too large", [](CardEntry& e) { e.lastPurchase = "100000000000000000000"; }, false,
         "La zone \"Dernier Prix d'Achat\" dépasse la valeur la plus grande permise : la fiche n'est pas enregistrée",
         CardField::None},
        {"a price with an exponent", [](CardEntry& e) { e.lastPurchase = "1e20"; }, false,
         "La zone \"Dernier Prix d'Achat\" doit contenir un nombre : la fiche n'est pas enregistrée", CardField::None},
        {"a price NaN", [](CardEntry& e) { e.prices[0] = "NaN"; }, false,
         "La zone \"P.Vente 1\" doit contenir un nombre : la fiche n'est pas enregistrée", CardField::None},
        {"a negative price (a deposit given back)", [](CardEntry& e) { e.prices[4] = "-5"; }, true, "", CardField::None},
        {"a negative alert stock", [](CardEntry& e) { e.stocked = true; e.alert = "-1"; }, false,
         "La zone \"Stock d'alerte\" ne peut pas contenir un nombre négatif : la fiche n'est pas enregistrée",
         CardField::None},
        {"alert stock of a stocked article", [](CardEntry& e) { e.stocked = true; e.alert = "x"; }, false,
         "La zone \"Stock d'alerte\" doit contenir un nombre : la fiche n'est pas enregistrée", CardField::None},
        {"alert stock of an article not stocked", [](CardEntry& e) { e.alert = "x"; }, true, "", CardField::None},
        {"order quantities where articles are manufactured",
         [](CardEntry& e) { e.stocked = e.manufacturing = true; e.alert = e.minimum = "1"; e.maximum = ""; }, false,
         "La zone \"Quantité maximum à commander\" doit contenir un nombre : la fiche n'est pas enregistrée",
         CardField::None},
        // A text article has no codes and no numbers; its comment gives the label.
        {"text article", [](CardEntry& e) {
             // Everything an ordinary card would be refused for is spoiled here at once: a list on
             // its prompt, a price that is no number, and no label. It still saves, because TXT
             // skips the code and number checks and the memo stands in for the label.
             e.col = "TXT"; e.codeLists[0] = "Choisir"; e.prices[0] = "?"; e.label.clear(); e.memo = "Livraison";
         }, true, "", CardField::None},
        {"text article without comment", [](CardEntry& e) { e.col = "TXT"; e.label.clear(); }, false,
         "Le libellé est obligatoire : saisissez un libellé ou un commentaire", CardField::Label},
    };
    for (const Case& c : cases) {
        CardEntry e = savableCard();
        c.change(e);
        const CardCheck r = checkCard(e);
        EXPECT_EQ(r.save, c.save) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.focus, c.focus) << c.what;
    }
    CardEntry e = savableCard();
    e.codeLists[1] = "Choisir une sous-famille";
    // The index counts from 0, so 1 points to the second list.
    EXPECT_EQ(checkCard(e).codeList, 1);
    e = savableCard();
    e.col = "TXT";
    e.label.clear();
    // Fifty characters in the memo come back as a label of forty: a label taken from the comment
    // is cut to that length.
    e.memo = QString(50, 'A');
    EXPECT_EQ(checkCard(e).label, QString(40, 'A'));
}

namespace {
// A beverage card that may be saved: a duty code of its buttons, figures within
// their fields.
CardEntry savableBeverageCard() {
    CardEntry e = savableCard();
    BeverageCardEntry b;
    b.cellarPrice = "3,5";
    b.dutyCode = "2";
    // The order is kept in the refusal, which lists "2, 1, 3, 5" rather than sorted codes.
    b.dutyCodes = {"2", "1", "3", "5"};
    // Figures are known by position. The cases below show 0 as the unit contents, 2 as the pure
    // alcohol (0 to 1), 3 as the degrees (0 to 100) and 6 as the inventory value; both bounds
    // tried at their limit, 1 and 0, are accepted.
    b.figures = {"0,75", "6", "0,4", "40", "0,7", "0,2", "12,5"};
    // Filling this member is what makes it a beverage card; the cards of the previous test leave
    // it unset and get the common checks alone.
    e.beverage = b;
    return e;
}
} // namespace

// The beverage card's own checks come after the common ones, each with its
// message, its box and the exclamation icon; each near miss is saved.
TEST(ArticleCard, BeverageChecksOneByOne) {
    struct Case {
        const char* what;
        std::function<void(CardEntry&, BeverageCardEntry&)> change;
        QString message;   // "": saved
        CardField focus;
        // Position of the refused figure, or -1 when the refusal concerns something else.
        int figure;
    };
    const QString end = " La fiche n'est pas enregistrée.";
    const Case cases[] = {
        {"savable", [](CardEntry&, BeverageCardEntry&) {}, "", CardField::None, -1},
        {"stored article deleted, changed",
         [](CardEntry& e, BeverageCardEntry& b) { e.adding = false; e.modifying = true; e.rowExists = true; b.storedDeleted = true; },
         "Référence supprimée - Modification impossible", CardField::None, -1},
        {"stored article not deleted, changed",
         [](CardEntry& e, BeverageCardEntry&) { e.adding = false; e.modifying = true; e.rowExists = true; }, "",
         CardField::None, -1},
        {"cellar price no number", [](CardEntry&, BeverageCardEntry& b) { b.cellarPrice = "3,5,0"; },
         "La zone \"Rétrocession Cave (P.Vente 11)\" doit contenir un nombre : la fiche n'est pas enregistrée",
         CardField::CellarPrice, -1},
        {"cellar price empty", [](CardEntry&, BeverageCardEntry& b) { b.cellarPrice = " "; },
         "La zone \"Rétrocession Cave (P.Vente 11)\" doit contenir un nombre : la fiche n'est pas enregistrée",
         CardField::CellarPrice, -1},
        {"cellar price negative (a number)", [](CardEntry&, BeverageCardEntry& b) { b.cellarPrice = "-1"; }, "",
         CardField::None, -1},
        {"duty code of no button", [](CardEntry&, BeverageCardEntry& b) { b.dutyCode = "4"; },
         "Le code droit « 4 » n'existe pas : choisissez l'un des codes 2, 1, 3, 5 (DRM - ETAT 161)." + end,
         CardField::DutyCode, -1},
        {"duty code a letter the stored article held",
         [](CardEntry& e, BeverageCardEntry& b) {
             // A letter is refused even when the stored article already holds it, so the user has
             // to choose a button's code before saving.
             e.adding = false; e.modifying = e.rowExists = true; b.dutyCode = b.storedDutyCode = "N";
         },
         "Le code droit « N » n'existe pas : choisissez l'un des codes 2, 1, 3, 5 (DRM - ETAT 161)." + end,
         CardField::DutyCode, -1},
        {"duty code a digit the stored article held",
         [](CardEntry& e, BeverageCardEntry& b) {
             // A digit no button offers is let through when it is the stored article's own code,
             // so an old card can still be changed.
             e.adding = false; e.modifying = e.rowExists = true; b.dutyCode = b.storedDutyCode = "4";
         },
         "", CardField::None, -1},
        {"duty code a digit another article held",
         [](CardEntry& e, BeverageCardEntry& b) {
             // The exception holds only for an unchanged code: 4 is refused when 6 is stored.
             e.adding = false; e.modifying = e.rowExists = true; b.dutyCode = "4"; b.storedDutyCode = "6";
         },
         "Le code droit « 4 » n'existe pas : choisissez l'un des codes 2, 1, 3, 5 (DRM - ETAT 161)." + end,
         CardField::DutyCode, -1},
        {"pure alcohol above 1", [](CardEntry&, BeverageCardEntry& b) { b.figures[2] = "1,01"; },
         "La zone \"Volume Alcool Pur\" « 1,01 » n'est pas entre 0 et 1." + end, CardField::Figure, 2},
        {"pure alcohol at 1", [](CardEntry&, BeverageCardEntry& b) { b.figures[2] = "1"; }, "", CardField::None, -1},
        {"degrees above 100", [](CardEntry&, BeverageCardEntry& b) { b.figures[3] = "100,5"; },
         "La zone \"Nombre Dégré au Litre\" « 100,5 » n'est pas entre 0 et 100." + end, CardField::Figure, 3},
        {"unit contents negative", [](CardEntry&, BeverageCardEntry& b) { b.figures[0] = "-0,1"; },
         "La zone \"Contenance Unitaire\" « -0,1 » : un nombre négatif n'est pas permis." + end, CardField::Figure, 0},
        {"unit contents nought", [](CardEntry&, BeverageCardEntry& b) { b.figures[0] = "0"; }, "", CardField::None, -1},
        {"inventory value negative", [](CardEntry&, BeverageCardEntry& b) { b.figures[6] = "-2"; },
         "La zone \"Valeur d'Inventaire\" « -2 » : un nombre négatif n'est pas permis." + end, CardField::Figure, 6},
        // a text article is a comment: no price, no duty, no figure
        {"text article with a wrong duty code",
         [](CardEntry& e, BeverageCardEntry& b) { e.col = "TXT"; b.dutyCode = "x"; b.cellarPrice = "?"; }, "",
         CardField::None, -1},
        // the common checks come first
        {"no label and a wrong duty code", [](CardEntry& e, BeverageCardEntry& b) { e.label.clear(); b.dutyCode = "x"; },
         "Le libellé est obligatoire", CardField::Label, -1},
    };
    for (const Case& c : cases) {
        CardEntry e = savableBeverageCard();
        // The second argument is the beverage part inside e itself, not a copy, so both kinds of
        // change reach the card handed to checkCard().
        c.change(e, *e.beverage);
        const CardCheck r = checkCard(e);
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.save, c.message.isEmpty()) << c.what;
        EXPECT_EQ(r.focus, c.focus) << c.what;
        EXPECT_EQ(r.figure, c.figure) << c.what;
        // said with the exclamation icon, but the deleted article, shown again as stored
        const bool deleted = c.message.startsWith("Référence supprimée");
        EXPECT_EQ(r.showStored, deleted) << c.what;
        // The label refusal is left out because it belongs to the common checks and comes without
        // the warning flag, even on a beverage card.
        EXPECT_EQ(r.warning, !c.message.isEmpty() && !deleted && c.focus != CardField::Label) << c.what;
    }
}

// The supplier price frame of the card: the article's key, the supplier where
// the edition needs it, then the two prices; each refusal beside its near miss.
TEST(ArticleCard, SupplierPriceChecksInTurn) {
    // The wording travels inside the entry, since an edition may supply its own;
    // supplierPriceRefusal() returns it unchanged, leading blank included.
    const QString keyMissing = " Référence obligatoire";
    // One pattern serves both price boxes, with %1 replaced by the name of the box.
    const QString notNumber = "La zone \"%1\" doit contenir un nombre : le prix n'est pas enregistré";
    struct Case {
        const char* what;
        std::function<void(SupplierPriceEntry&)> change;
        QString message;   // "": saved
    };
    const Case cases[] = {
        {"savable", [](SupplierPriceEntry&) {}, ""},
        {"no article key", [](SupplierPriceEntry& e) { e.articleRef.clear(); }, keyMissing},
        {"no key and no number", [](SupplierPriceEntry& e) { e.articleRef.clear(); e.price = "x"; }, keyMissing},
        {"the edition's own words", [](SupplierPriceEntry& e) { e.articleRef.clear(); e.keyMissing = "Enregistrez"; },
         "Enregistrez"},
        {"no supplier where one is needed", [](SupplierPriceEntry& e) { e.supplierRequired = true; e.supplier = " "; },
         "Choisissez un fournisseur : le prix n'est pas enregistré"},
        {"no supplier where none is needed", [](SupplierPriceEntry& e) { e.supplier.clear(); }, ""},
        {"a supplier where one is needed", [](SupplierPriceEntry& e) { e.supplierRequired = true; }, ""},
        {"price a word", [](SupplierPriceEntry& e) { e.price = "douze"; },
         notNumber.arg("Prix d'achat chez le fournisseur")},
        {"price empty", [](SupplierPriceEntry& e) { e.price = " "; }, notNumber.arg("Prix d'achat chez le fournisseur")},
        {"price with digit groups", [](SupplierPriceEntry& e) { e.price = "1 234,5"; }, ""},
        {"price negative", [](SupplierPriceEntry& e) { e.price = "-2"; }, ""},
        {"price per m2 a word", [](SupplierPriceEntry& e) { e.pricePerM2 = "abc"; }, notNumber.arg("Prix d'achat au M2")},
        {"both words: the price first", [](SupplierPriceEntry& e) { e.price = e.pricePerM2 = "abc"; },
         notNumber.arg("Prix d'achat chez le fournisseur")},
    };
    for (const Case& c : cases) {
        // No supplier is required by default, so the cases that test the supplier rule switch it
        // on themselves.
        SupplierPriceEntry e{"VIS", keyMissing, "000001", false, "2,40", "0"};
        c.change(e);
        EXPECT_EQ(supplierPriceRefusal(e), c.message) << c.what;
    }
}

// The manufacturing sheet opens for a stored article that has its own stock.
TEST(ArticleCard, SheetOpensForAStoredArticleWithItsOwnStock) {
    // Only the own-stock field is set on the record. Wrapping it in an optional marks it as
    // stored, as opposed to nullopt for an article not saved yet.
    const auto stocked = [](data::Field<QString> own) {
        data::ArticleRecord a;
        a.ownStock = own;
        return std::optional(a);
    };
    struct Case {
        const char* what;
        std::optional<data::ArticleRecord> stored;
        QString refusal;
    };
    const Case cases[] = {
        {"not saved yet", std::nullopt, "Cette Référence n'existe pas"},
        {"stocked under another's reference", stocked(QStringLiteral("N")), "impossible -- Cette référencen'est pas stockée"},
        {"its own stock", stocked(QStringLiteral("O")), ""},
        {"a lower-case n", stocked(QStringLiteral("n")), ""},
        {"Null", stocked(data::Field<QString>::null()), ""},
    };
    // The sheet is withheld for an exact upper-case N alone. Null and a lower-case n open it, so
    // the rule must not be turned into a test for O.
    for (const Case& c : cases) EXPECT_EQ(sheetRefusal(c.stored), c.refusal) << c.what;
}
