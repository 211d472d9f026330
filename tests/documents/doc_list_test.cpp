// Rules of the document list: kind entries, captions, files, the list query,
// the list buttons and the print and conversion dispatch.
#include "documents/core/doc_list.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// The three strings fill Context by position: edition, uti, vqd. As they share one type, a swapped
// pair would still compile. The last two default to empty, so ctx("TL") is an edition with neither
// station value set.
Context ctx(const char* e, const char* uti = "", const char* vqd = "") {
    return Context{QString::fromLatin1(e), QString::fromLatin1(uti), QString::fromLatin1(vqd)};
}
// Hands on the reference that facgesProfile returns, so the profile has to outlive the expression
// using it. If facgesProfile came to return by value, this would dangle.
const FacgesProfile& P(const char* e) { return facgesProfile(QString::fromLatin1(e)); }

} // namespace

// The lists are compared whole, so a missing entry, an extra one or a changed order fails the row.
// The station counts as much as the edition: VK at "49" has the entries 0 and 5 that VK at "72"
// lacks, and IR at "TS" stops after entry 1 where IR at "WQ" goes on with 3 and 4.
TEST(KindChoice, EntriesPerEditionAndStation) {
    struct Case {
        const char* edition;
        const char* uti;
        const char* vqd;
        // The leading digit is a code, not a position: XA's list runs 1, 3, 4 because entries left
        // out are not renumbered. kindFromEntry, tested further down, reads the kind back from
        // that digit.
        QStringList entries;
    } cases[] = {
        {"XA", "", "", {"1 - Les Proformas ou Devis", "3 - Les Bons de Livraison", "4 - Les Factures"}},
        {"GV", "", "", {"0 - Les Commandes", "1 - Les Proformas ou Devis", "2 - Les Bons Statistiques",
                        "3 - Les Bons de Livraison", "4 - Les Factures", "5 - Les Factures archivées"}},
        {"QM", "", "", {"0 - Les Commandes", "1 - Les Proformas ou Devis", "2 - Les Bons VELDRIN",
                        "3 - Les Bons de Livraison", "4 - Les Factures"}},
        {"YB", "", "", {"1 - Les Proformas ou Devis", "2 - Les Sorties de fournitures", "3 - Les Bons de Livraison",
                        "4 - Les Factures"}},
        {"VK", "49", "", {"0 - Les Commandes", "1 - Les Proformas ou Devis", "3 - Les Bons de Livraison",
                          "4 - Les Factures", "5 - Les Factures archivées"}},
        {"VK", "72", "", {"1 - Les Proformas ou Devis", "3 - Les Bons de Livraison", "4 - Les Factures"}},
        {"IR", "", "TS", {"0 - Les AR Commandes", "1 - Les Proformas ou Devis"}},
        {"IR", "", "WQ", {"0 - Les AR Commandes", "1 - Les Proformas ou Devis", "3 - Les Bons de Livraison",
                          "4 - Les Factures"}},
        {"OZ", "", "", {"1 - Les Proformas ou Devis", "3 - Les Bons de Livraison", "4 - Les Factures",
                        "5 - Les Factures archivées"}},
    };
    // The three strings streamed after the comparison name the failing row, as in "VK49", since
    // one edition can have several rows.
    for (const Case& c : cases)
        EXPECT_EQ(kindEntries(P(c.edition), ctx(c.edition, c.uti, c.vqd)), c.entries) << c.edition << c.uti << c.vqd;
}

// Covers what is shown when the list has no entry for the current kind, which is not one rule for
// the whole table. XA on CSG and QM on FAH fall back to the first entry of their list, whereas XA
// or YB on FAH gives an empty string. VK at "49" on FAH opens on entry 0 although its list holds
// an entry 5, so the result cannot be worked out from the list alone.
TEST(KindChoice, EntryShownAtOpening) {
    struct Case {
        const char* edition;
        const char* uti;
        const char* vqd;
        Kind kind;
        const char* shown;
    } cases[] = {
        {"GV", "", "", Kind::CDE, "0 - Les Commandes"},
        {"GV", "", "", Kind::FAH, "5 - Les Factures archivées"},
        {"YB", "", "", Kind::DEV, "1 - Les Proformas ou Devis"},
        {"YB", "", "", Kind::CSG, "2 - Les Sorties de fournitures"},
        {"YB", "", "", Kind::CDE, "1 - Les Proformas ou Devis"},
        {"YB", "", "", Kind::FAH, ""},
        {"QM", "", "", Kind::CSG, "2 - Les Bons VELDRIN"},
        {"QM", "", "", Kind::FAH, "0 - Les Commandes"},
        {"VK", "49", "", Kind::CDE, "0 - Les Commandes"},
        {"VK", "49", "", Kind::CSG, "0 - Les Commandes"},
        {"VK", "49", "", Kind::FAH, "0 - Les Commandes"},
        {"VK", "72", "", Kind::CDE, "1 - Les Proformas ou Devis"},
        {"VK", "72", "", Kind::BLV, "3 - Les Bons de Livraison"},
        {"IR", "", "", Kind::CDE, "0 - Les AR Commandes"},
        {"IR", "", "", Kind::FAC, ""},
        {"IR", "", "WQ", Kind::FAC, "4 - Les Factures"},
        {"IR", "", "", Kind::FAH, "0 - Les AR Commandes"},
        {"XA", "", "", Kind::CSG, "1 - Les Proformas ou Devis"},
        {"XA", "", "", Kind::FAH, ""},
        {"OJ", "", "", Kind::FAH, "5 - Les Factures archivées"},
        {"XA", "", "", Kind::FAC, "4 - Les Factures"},
    };
    // The expected text goes through fromUtf8 because of accents such as the one in "archivées";
    // fromLatin1 would turn that letter into two characters and the comparison would fail.
    for (const Case& c : cases)
        EXPECT_EQ(openingKindEntry(P(c.edition), ctx(c.edition, c.uti, c.vqd), c.kind), QString::fromUtf8(c.shown))
            << c.edition << c.uti << c.vqd << int(c.kind);
}

// The way back from a chosen entry to a kind. The rows with "2 - x" show that the words after the
// digit are ignored: the caption comes from the edition, "Les Bons de consignation" for XA and
// "Les Bons Statistiques" for GV. An edition can also move a digit to another kind, as QM does
// with 0, which gives BLV but keeps the caption "Les Commandes".
TEST(KindChoice, EntryChosenSetsKindAndCaption) {
    struct Case {
        const char* edition;
        const char* entry;
        // nullopt marks an entry that must be turned down: a digit with no kind such as 7, a text
        // without a digit, or an empty text.
        std::optional<Kind> kind;
        const char* caption;
    } cases[] = {
        {"XA", "0 - Les Commandes", Kind::CDE, "Les Commandes"},
        {"QM", "0 - Les Commandes", Kind::BLV, "Les Commandes"},
        {"QM", "2 - Les Bons VELDRIN", Kind::CSG, "Les Bons VELDRIN"},
        {"XA", "2 - x", Kind::CSG, "Les Bons de consignation"},
        {"GV", "2 - x", Kind::CSG, "Les Bons Statistiques"},
        {"XA", "4 - Les Factures", Kind::FAC, "Les Factures"},
        {"XA", "5 - Les Factures archivées", Kind::FAH, "Les Factures archivées"},
        {"XA", "7 - autre", std::nullopt, ""},
        {"XA", "Factures", std::nullopt, ""},
        {"XA", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto got = kindFromEntry(P(c.edition), QString::fromUtf8(c.entry));
        // A fatal check, because the lines below dereference both optionals. Once it has passed,
        // an empty result means the row expected none, and the loop can go on to the next row.
        ASSERT_EQ(got.has_value(), c.kind.has_value()) << c.entry;
        if (!got) continue;
        EXPECT_EQ(got->kind, *c.kind) << c.entry;
        EXPECT_EQ(got->caption, QString::fromUtf8(c.caption)) << c.entry;
    }
}

// Of the kinds tried here, CSG is the one whose file changes with the edition. Kind::Other has
// neither file nor colour, and callers must be ready for an empty name.
TEST(KindChoice, FilesCaptionsAndColours) {
    EXPECT_EQ(documentFile(P("XA"), Kind::CSG), "bons.mdb");
    EXPECT_EQ(documentFile(P("QM"), Kind::CSG), "veldrin.mdb");
    EXPECT_EQ(documentFile(P("XA"), Kind::FAH), "historic.mdb");
    EXPECT_EQ(documentFile(P("XA"), Kind::CDE), "commande.mdb");
    EXPECT_EQ(documentFile(P("XA"), Kind::Other), "");
    // With the same last argument, XA gets a general caption for CSG while QM keeps the caption of
    // its own entry 2.
    EXPECT_EQ(listCaption(P("XA"), Kind::CSG, true), "LES documents");
    EXPECT_EQ(listCaption(P("QM"), Kind::CSG, true), "Les Bons VELDRIN");
    EXPECT_EQ(listColour(Kind::FAC), QColor(255, 128, 128));
    EXPECT_EQ(listColour(Kind::CSG), QColor(192, 255, 255));
    // An invalid QColor says there is no colour to apply, which is distinct from black, a valid
    // colour.
    EXPECT_FALSE(listColour(Kind::Other).isValid());
}

// Numbers are padded to six digits and amounts get a comma and two decimals. Unusable input
// becomes zero instead of an error: "abc" gives "000000" and "x" gives "0,00". In the query test
// that follows, a zero number or amount adds no condition, so such a box simply does not filter.
TEST(ListSearches, BoxesAreNormalisedInTheRegionalForm) {
    EXPECT_EQ(normaliseNumberSearch("12"), "000012");
    EXPECT_EQ(normaliseNumberSearch(""), "000000");
    EXPECT_EQ(normaliseNumberSearch("abc"), "000000");
    EXPECT_EQ(normaliseAmountSearch("1234,5"), "1234,50");
    EXPECT_EQ(normaliseAmountSearch("x"), "0,00");
    EXPECT_DOUBLE_EQ(amountOf("12,75"), 12.75);
    // A point is accepted as well as the comma, though normaliseAmountSearch writes the comma.
    EXPECT_DOUBLE_EQ(amountOf("12.75"), 12.75);
    EXPECT_DOUBLE_EQ(amountOf("nope"), 0.0);
}

// Each filled box adds a condition, and the last one in the order number, fac_ht, fac_ttc also
// decides the sort. With fac_ht from 10 and fac_ttc from 20,5 both conditions apply and the list
// is sorted by fac_ttc. A customer alone leaves fac_no DESC, even for GV, whose unfiltered list is
// sorted by date.
TEST(ListQuery, SelectionOrderAndValues) {
    struct Case {
        const char* edition;
        // Filled by position: customer, number, fac_ht, fac_ttc, depot. The values that add no
        // condition are "999999" for the customer and "0" for the other three, and members left
        // out behave the same way, so {} selects the whole table.
        ListSearch search;
        // Compared to the character, closing blank included. The depot conditions end without that
        // blank, which does no harm because the order text begins with one.
        const char* selection;
        const char* order;
        // Typed values travel here and not in the SQL text, which is why O'NEIL needs no escaping.
        // The number is bound as padded text, "12" becoming "000012", and an amount as a double,
        // "12,75" becoming 12.75.
        QVariantList params;
    } cases[] = {
        {"XA", {}, "Select * from strfacent ", " order by fac_no DESC", {}},
        {"GV", {}, "Select * from strfacent ", " order by fac_datf DESC,fac_no", {}},
        {"GV", {"000001"}, "Select * from strfacent where fac_cde = ? ", " order by fac_no DESC", {"000001"}},
        {"XA", {"000001", "12"}, "Select * from strfacent where fac_cde = ? and fac_no >= ? ", " order by fac_no",
         {"000001", "000012"}},
        {"XA", {"999999", "0", "12,75", "0"}, "Select * from strfacent where fac_ht >= ? ", " order by fac_ht", {12.75}},
        {"XA", {"999999", "0", "10", "20,5"}, "Select * from strfacent where fac_ht >= ? and fac_ttc >= ? ",
         " order by fac_ttc", {10.0, 20.5}},
        {"XA", {"O'NEIL"}, "Select * from strfacent where fac_cde = ? ", " order by fac_no DESC", {"O'NEIL"}},
        {"VK", {"999999", "0", "0", "0", Depot49},
         "Select * from strfacent where (fac_no < '450000' or (fac_no > '490000' and fac_no < '720000'))",
         " order by fac_no DESC", {}},
        {"VK", {"000002", "0", "0", "0", Depot72}, "Select * from strfacent where fac_cde = ? and fac_no > '720000'",
         " order by fac_no DESC", {"000002"}},
        {"VK", {"999999", "0", "0", "0", Depot45},
         "Select * from strfacent where fac_no > '450000' and fac_no < '490000'", " order by fac_no DESC", {}},
    };
    // The depot limits are quoted, so fac_no is compared as text. That agrees with number order
    // only while the numbers have six digits: '000012' sorts before '000100', but '12' would sort
    // after '100'. The parentheses around depot 49's two ranges keep its "or" together if another
    // condition is joined with "and".
    for (const Case& c : cases) {
        const ListQuery q = buildListQuery(P(c.edition), c.search);
        EXPECT_EQ(q.selection, QString::fromLatin1(c.selection)) << c.edition << c.selection;
        EXPECT_EQ(q.order, QString::fromLatin1(c.order)) << c.selection;
        EXPECT_EQ(q.params, c.params) << c.selection;
    }
    // Sorting by a column replaces the order and keeps the selection with its customer condition.
    // The two blanks before "Order By" are the closing one of the selection and the opening one of
    // the new order.
    const ListQuery sorted = sortedBy(buildListQuery(P("XA"), {"000001"}), sortFieldOfColumn(9));
    EXPECT_EQ(sorted.sql(), "Select * from strfacent where fac_cde = ?  Order By fac_datf");
    EXPECT_EQ(sortFieldOfColumn(5), "FAC_TTC");
}

// The caption is set apart from the button's state: IR at "TS" offers no transfer of a DEV
// document, yet its caption is still "Transfert en AR Commande". The second transfer appears in
// one row, IR on BLV, and neither CDE row allows removal.
TEST(ListButtons, PerEditionKindAndStation) {
    struct Case {
        const char* edition;
        const char* vqd;
        Kind kind;
        // Four booleans filled by position, so a new flag belongs at the end of this group with a
        // value added to each row; one put in the middle would shift the others without a compile
        // error.
        bool transfer, transec, remove, hideNew;
        const char* caption;
    } cases[] = {
        {"XA", "", Kind::DEV, true, false, true, false, "Transfert en Facture"},
        {"GV", "", Kind::DEV, true, false, true, false, "Transfert en Facture"},
        {"VK", "", Kind::DEV, true, false, true, false, "Transfert en BL"},
        {"IR", "", Kind::DEV, true, false, true, false, "Transfert en AR Commande"},
        {"IR", "TS", Kind::DEV, false, false, true, false, "Transfert en AR Commande"},
        {"XA", "", Kind::CDE, true, false, false, false, "Transfert en BL"},
        {"IR", "FL", Kind::CDE, false, false, false, true, "Transfert en BL"},
        {"QM", "", Kind::BLV, true, false, true, false, "Transfert en Facture"},
        {"IR", "", Kind::BLV, true, true, true, false, "Création Commande Fournisseur"},
        {"XA", "", Kind::BLV, false, false, true, false, ""},
        {"XA", "", Kind::FAC, false, false, true, false, ""},
        {"XA", "", Kind::FAH, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        // The second argument stays empty because the rows differ by vqd and not by uti.
        const ListButtons b = listButtons(P(c.edition), ctx(c.edition, "", c.vqd), c.kind);
        EXPECT_EQ(b.transfer, c.transfer) << c.edition << c.vqd << int(c.kind);
        EXPECT_EQ(b.transferToInvoice, c.transec) << c.edition << int(c.kind);
        EXPECT_EQ(b.remove, c.remove) << c.edition << int(c.kind);
        EXPECT_EQ(b.hideNewDocument, c.hideNew) << c.edition << int(c.kind);
        EXPECT_EQ(b.transferCaption, QString::fromUtf8(c.caption)) << c.edition << int(c.kind);
    }
    // Details tied to one edition, checked apart as the table has no column for them.
    EXPECT_EQ(listButtons(P("TL"), ctx("TL"), Kind::FAC).referenceCaption, "Expédition");
    EXPECT_TRUE(listButtons(P("QM"), ctx("QM"), Kind::FAC).deliveryLine5);
    EXPECT_TRUE(listButtons(P("JQ"), ctx("JQ"), Kind::FAC).hideDiscountBoxes);
    EXPECT_TRUE(listButtons(P("VK"), ctx("VK"), Kind::FAC).depotFrame);
}

// For most editions the form depends on the edition alone. VK also looks at kind and depot: FAC
// and FAH go to VK_facedt49b even at depot 72, while other kinds use VK_facedt72 there and
// VK_facedt49 at 49 or 45. An edition without a profile entry of its own, ZZ, gives an empty name,
// not the standard MQ_facedt.
TEST(PrintDispatch, FormPerEditionDepotKindAndMarker) {
    struct Case {
        const char* edition;
        const char* uti;
        Kind kind;
        // Filled in the two GV rows alone, where "O" gives GV_facedt and "N" gives GV_facedt_une.
        const char* ostr;
        const char* form;
    } cases[] = {
        {"XA", "", Kind::FAC, "", "MQ_facedt"},      {"OZ", "", Kind::FAC, "", "ZH_facedt"},
        {"YW", "", Kind::DEV, "", "ZH_facedt"},      {"IR", "", Kind::BLV, "", "IR_facedt"},
        {"QV", "", Kind::FAC, "", "QV_facedt"},      {"WU", "", Kind::FAC, "", "WU_facedt"},
        {"UB", "", Kind::FAC, "", "YV_facedt"},      {"YV", "", Kind::FAC, "", "YV_facedt"},
        {"TL", "", Kind::FAC, "", "TL_facedt"},      {"YG", "", Kind::FAC, "", "YG_facedt"},
        {"KS", "", Kind::FAC, "", "zfacedtks"},      {"NB", "", Kind::FAC, "", "NB_facedt"},
        {"UE", "", Kind::FAC, "", "UE_facedt"},      {"DQ", "", Kind::FAC, "", "DQ_facedt"},
        {"QR", "", Kind::FAC, "", "QR_facedt"},      {"XK", "", Kind::FAC, "", "XK_facedt"},
        {"VK", "49", Kind::BLV, "", "VK_facedt49"},  {"VK", "45", Kind::DEV, "", "VK_facedt49"},
        {"VK", "72", Kind::BLV, "", "VK_facedt72"},  {"VK", "72", Kind::FAC, "", "VK_facedt49b"},
        {"VK", "49", Kind::FAH, "", "VK_facedt49b"}, {"GV", "", Kind::FAC, "O", "GV_facedt"},
        {"GV", "", Kind::FAC, "N", "GV_facedt_une"}, {"QM", "", Kind::FAC, "", "MQ_facedt"},
        {"JQ", "", Kind::FAC, "", "MQ_facedt"},      {"YB", "", Kind::FAC, "", "MQ_facedt"},
        {"ZZ", "", Kind::FAC, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printFormFor(P(c.edition), ctx(c.edition, c.uti), c.kind, QString::fromLatin1(c.ostr)),
                  QString::fromLatin1(c.form))
            << c.edition << c.uti << int(c.kind);
    // A document of a site-45 customer prints on site 45's form whatever the kind and depot.
    for (Kind k : {Kind::FAC, Kind::BLV, Kind::DEV})
        for (const char* uti : {"49", "72", "45"}) {
            // The customer code wins over the table above: FAC at depot 72 would otherwise give
            // VK_facedt49b.
            EXPECT_EQ(printFormFor(P("VK"), ctx("VK", uti), k, QString(), "450012"), "VK_facedt45") << uti << int(k);
            // 045012 contains 45 too, but not at its start, so a mere search for "45" within the
            // code would wrongly pick the site's form.
            EXPECT_NE(printFormFor(P("VK"), ctx("VK", uti), k, QString(), "045012"), "VK_facedt45") << uti << int(k);
        }
}

// The plan names the form that converts, the field that tells whether the document was already
// converted, and the text shown in that case. DEV documents of XA and VK have no such field, so
// both strings are empty. IR on BLV has two buttons, each with its own target, field and message,
// so marking one conversion does not stand for the other.
TEST(ConversionDispatch, TargetRefusalAndUnloading) {
    struct Case {
        const char* edition;
        Kind kind;
        TransferButton button;
        const char* target;   // "" = not offered
        const char* field;
        // The two wordings are both in use, one with "deja" and one without, and are compared
        // exactly.
        const char* message;
        bool unloads;
    } cases[] = {
        {"IR", Kind::DEV, TransferButton::First, "IR_trsarcde", "fac_cpt", "Ce document est deja transféré", true},
        {"IR", Kind::BLV, TransferButton::First, "IR_trsfrs", "fac_ncl", "Ce document est deja transféré", true},
        {"IR", Kind::BLV, TransferButton::Second, "IR_trsblv", "fac_cpt", "Ce document est transféré", false},
        {"VK", Kind::CDE, TransferButton::First, "VK_trscde", "fac_cpt", "Ce document est deja transféré", true},
        {"IR", Kind::CDE, TransferButton::First, "IR_trscde", "fac_cpt", "Ce document est deja transféré", true},
        // An order of the other editions becomes a delivery note of its own lines.
        {"XA", Kind::CDE, TransferButton::First, "IR_trscde", "fac_cpt", "Ce document est deja transféré", true},
        {"GV", Kind::CDE, TransferButton::First, "IR_trscde", "fac_cpt", "Ce document est deja transféré", true},
        {"XA", Kind::DEV, TransferButton::First, "XA_trsdev", "", "", true},
        {"VK", Kind::DEV, TransferButton::First, "XA_trsdev", "", "", true},
        {"QM", Kind::BLV, TransferButton::First, "XA_trsblv", "fac_cpt", "Ce document est transféré", false},
        {"XA", Kind::BLV, TransferButton::First, "", "", "", false},
        {"XA", Kind::FAC, TransferButton::First, "", "", "", false},
    };
    for (const Case& c : cases) {
        const auto plan = transferPlan(P(c.edition), c.kind, c.button);
        // Tests the first character of the target: an empty string starts with the terminating
        // zero, meaning that no plan may come back. Being fatal, the check also protects the
        // dereferences below.
        ASSERT_EQ(plan.has_value(), *c.target != 0) << c.edition << int(c.kind);
        if (!plan) continue;
        EXPECT_EQ(plan->target, QString::fromLatin1(c.target)) << c.edition << int(c.kind);
        EXPECT_EQ(plan->refusalField, QString::fromLatin1(c.field)) << c.edition << int(c.kind);
        EXPECT_EQ(plan->refusalMessage, QString::fromUtf8(c.message)) << c.edition << int(c.kind);
        EXPECT_EQ(plan->unloadsManager, c.unloads) << c.edition << int(c.kind);
    }
}

// Most quotes and orders wait for their conversion: the list of those still
// waiting reads the key in number order, without sorting them all first.
class ConversionList : public testing_support::AppFixture {};

TEST_F(ConversionList, ReadsTheDocumentsInNumberOrder) {
    auto quotes = db::Database::open(dataDir() + "devis.mdb");
    // The query is explained against the quotes file itself, since the plan depends on the indexes
    // that file has.
    const ListQuery q = unconvertedDocumentsList();
    const QString plan = testing_support::queryPlan(*quotes, q.sql(), q.params);
    // Going through this index would deliver the rows grouped by mark, out of number order.
    EXPECT_FALSE(plan.contains("strfacent_Transfert")) << plan.toStdString();
    // SQLite puts these words in a plan when it must sort rows itself; their absence shows that
    // the order comes straight from the key.
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
}
