/*
 * Checks the rules behind the customer list and card by calling them directly, with no screen
 * loaded. The selection tests fill a SelectionInput, pass it to buildCustomerSelection and compare
 * the SQL and its bound values; the later ones cover new codes, tariff codes, the texts shown on
 * the card and the reasons for refusing a save or a change. Only the tests of neighbouring codes
 * and of the card's figures open a database, through a fixture. SQL and messages are compared
 * whole, so a changed blank, wording or order of conditions makes a test fail.
 */
#include "masters/customers/customer_rules.h"

#include "data/textforms.h"
#include "platform/db/pages.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace masters::customers;

namespace {

// The common starting point: every list on its all row and the typed boxes left at their defaults.
// A case then states just what it changes, and any extra condition in the SQL comes from that
// change.
SelectionInput allRows(const QString& edition = QStringLiteral("XA")) {
    SelectionInput in;
    in.edition = edition;
    in.combo10 = in.combo11 = in.combo12 = in.combo13 = QStringLiteral("999999 # Tous les clients");
    in.combo14 = QStringLiteral("Tous les jours");
    in.combo30 = QStringLiteral("999 # Toutes les familles");
    in.combo40 = QStringLiteral("999 # Toutes les sous-familles");
    in.combo50 = QStringLiteral("999 # Toutes les représentants");
    in.combo60 = QStringLiteral("999 # Toutes les codes");
    in.combo70 = QStringLiteral("999 # Toutes les concessionnaires");
    in.combo80 = QStringLiteral("999 # Tous les commerciaux");
    in.combo90 = QStringLiteral("999 # Toutes les remises");
    return in;
}

} // namespace

TEST(CustomerSelection, BuildsConditionsWithBoundValues) {
    struct Case {
        const char* what;
        // Changes a fresh allRows() input, so cases do not depend on one another.
        std::function<void(SelectionInput&)> set;
        QString where;           // expected text after "Select * from strclient"
        // In the order of the ? marks, which are bound by position.
        QVariantList params;
        // Kept apart from the conditions because the result offers both forms: where without a
        // sort, full with it.
        QString order;
    };
    // the code range nobody chose ("000000" to "999999") uses no index; no condition for an empty name
    const QString all = QStringLiteral(" where +clt_cod >= ? COLLATE NOCASE and +clt_cod <= ? COLLATE NOCASE");
    // In SQLite a + before a column keeps that comparison from using an index; a bound that was
    // really chosen loses its +. For GV, all.mid(6) drops the six characters of " where" so that
    // the rest can follow the edition's own condition.
    const std::vector<Case> cases = {
        {"every list on its all row", [](SelectionInput&) {}, all, {"000000", "999999"}, " Order by clt_nom"},
        {"GV keeps below 780000", [](SelectionInput& in) { in.edition = "GV"; },
         " where clt_cod < '780000' and" + all.mid(6), {"000000", "999999"}, " Order by clt_nom"},
        {"typed code range gets six digits", [](SelectionInput& in) { in.selcodd = "12"; in.selcodf = "A'B"; },
         " where clt_cod >= ? COLLATE NOCASE and clt_cod <= ? COLLATE NOCASE", {"000012", "A'B"}, " Order by clt_nom"},
        {"code range from the lists", [](SelectionInput& in) {
             // The code is the part before the first #, so "000010 # DUPONT - PARIS" binds
             // "000010". Both bounds were chosen, so neither has the +.
             in.combo10 = "000010 # DUPONT - PARIS";
             in.combo11 = "000020 # MARTIN - LYON";
         },
         " where clt_cod >= ? COLLATE NOCASE and clt_cod <= ? COLLATE NOCASE", {"000010", "000020"}, " Order by clt_nom"},
        {"one bound typed", [](SelectionInput& in) { in.selcodf = "5"; },
         " where +clt_cod >= ? COLLATE NOCASE and clt_cod <= ? COLLATE NOCASE", {"000000", "000005"}, " Order by clt_nom"},
        {"name with a quote and a %", [](SelectionInput& in) { in.selnomd = "L'AB%C "; },
         all + " and clt_nom >= ? COLLATE NOCASE", {"000000", "999999", "L'AB%C"}, " Order by clt_nom"},
        {"GV blanks the quotes of the from-name", [](SelectionInput& in) { in.edition = "GV"; in.selnomd = "L'AB"; },
         " where clt_cod < '780000' and" + all.mid(6) + " and clt_nom >= ? COLLATE NOCASE", {"000000", "999999", "L AB"},
         " Order by clt_nom"},
        {"% searches inside the names", [](SelectionInput& in) { in.selnomd = "%o'k% "; },
         all + " and instr(ucase(clt_nom), ucase(?)) > 0", {"000000", "999999", "o'k%"}, " Order by clt_nom"},
        {"name range from the lists, to-name as typed", [](SelectionInput& in) {
             // The from-name is the middle part of the list row, BERNARD. The to-name is compared
             // with < against db::prefixEnd, since <= on the text itself would leave out longer
             // names such as MA'RTIN.
             in.combo12 = "000003 # BERNARD # NANTES";
             in.selnomf = "MA'R";
         },
         all + " and clt_nom >= ? COLLATE NOCASE and clt_nom < ? COLLATE NOCASE", {"000000", "999999", "BERNARD", db::prefixEnd("MA'R")},
         " Order by clt_nom"},
        {"lists, tour day, check boxes and sort by code", [](SelectionInput& in) {
             // The tour day is bound as its whole text, the other lists by the code before the #:
             // "A # 001 # 5" gives "A". The check boxes add fixed text and no parameter, so two
             // code bounds and five lists make the seven values expected.
             in.combo14 = "Lundi";
             in.combo30 = "001 # Bars";
             in.combo40 = "002 # Nord";
             in.combo50 = "03 # Jean";
             in.combo60 = "A # 001 # 5";
             in.check8 = in.check9 = in.check10 = true;
             in.sortByCode = true;
         },
         all + " and clt_tour1 = ? COLLATE NOCASE and clt_cdf = ? COLLATE NOCASE and clt_cdsf = ? COLLATE NOCASE"
         " and clt_rep = ? COLLATE NOCASE and clt_crem = ? COLLATE NOCASE and clt_edtr = 'O' COLLATE NOCASE"
         " and clt_rbl = 'O' COLLATE NOCASE and clt_resp <> 'FICHE SUPPRIMEE' COLLATE NOCASE",
         {"000000", "999999", "Lundi", "001", "002", "03", "A"}, " Order by clt_cod"},
        {"dealer and P.Auto only in VK", [](SelectionInput& in) {
             // The input keeps the XA edition, where these three choices are ignored and only the
             // code range remains.
             in.combo70 = "D01 # Garage # 75000 PARIS";
             in.combo90 = "05 # X # 3 # Y";
             in.combo80 = "C1 # Paul";
         },
         all, {"000000", "999999"}, " Order by clt_nom"},
        {"VK dealer and P.Auto", [](SelectionInput& in) {
             // The same two choices now count, because the edition is VK; the dealer's condition
             // comes before the other.
             in.edition = "VK";
             in.combo70 = "D01 # Garage # 75000 PARIS";
             in.combo90 = "05 # X # 3 # Y";
         },
         all + " and clt_concess = ? COLLATE NOCASE and clt_rempa = ? COLLATE NOCASE", {"000000", "999999", "D01", "05"}, " Order by clt_nom"},
        {"QM salesperson", [](SelectionInput& in) { in.edition = "QM"; in.combo80 = "C1 # Paul"; },
         all + " and clt_comm = ? COLLATE NOCASE", {"000000", "999999", "C1"}, " Order by clt_nom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionInput in = allRows();
        c.set(in);
        const SelectionResult r = buildCustomerSelection(in);
        // Stops the test when the selection reports no change, as the SQL below would then mean
        // nothing.
        ASSERT_TRUE(r.changed);
        EXPECT_EQ(r.where.sql, "Select * from strclient" + c.where);
        EXPECT_EQ(r.where.params, c.params);
        // The sort adds no value of its own, so both forms carry the same parameters.
        EXPECT_EQ(r.full.sql, r.where.sql + c.order);
        EXPECT_EQ(r.full.params, c.params);
    }
}

TEST(CustomerSelection, TypedBoxesSendTheirListsBackAndLonePercentChangesNothing) {
    SelectionInput in = allRows();
    in.selcodd = "5";
    in.selnomf = "Z";
    SelectionResult r = buildCustomerSelection(in);
    // Only the list paired with a typed box is sent back: selcodd resets combo10 and selnomf
    // resets combo13. The two lists whose boxes are empty stay as they are.
    EXPECT_TRUE(r.resetCombo10);
    EXPECT_FALSE(r.resetCombo11);
    EXPECT_FALSE(r.resetCombo12);
    EXPECT_TRUE(r.resetCombo13);

    in = allRows();
    // A leading % asks for a search inside the names. With nothing after it there is nothing to
    // search for, and trailing blanks do not count, so "% " and "%" both report no change.
    in.selnomd = "% ";
    EXPECT_FALSE(buildCustomerSelection(in).changed);
    in.selnomd = "%";
    EXPECT_FALSE(buildCustomerSelection(in).changed);
}

TEST(CustomerSelection, InlineFormDoublesQuotes) {
    SelectionInput in = allRows();
    in.selnomd = "O'NEIL";
    const SelectionResult r = buildCustomerSelection(in);
    // inlineLiterals puts the bound values back into the text in place of the ? marks. A quote
    // inside a value must be doubled, or it would end the SQL text early: O'NEIL becomes
    // 'O''NEIL'.
    EXPECT_EQ(inlineLiterals(r.full),
              "Select * from strclient where +clt_cod >= '000000' COLLATE NOCASE and +clt_cod <= '999999' COLLATE NOCASE"
              " and clt_nom >= 'O''NEIL' COLLATE NOCASE Order by clt_nom");
}

TEST(CustomerSelection, LookupRows) {
    // The code ends at the first #, without the blank before it. A text with no # is a code as a
    // whole, and one that begins with # has an empty code.
    EXPECT_EQ(rowCode("01 # Comptant"), "01");
    EXPECT_EQ(rowCode("A # 001 # 5"), "A");
    EXPECT_EQ(rowCode("7Z"), "7Z");
    EXPECT_EQ(rowCode("# x"), "");
    // The name is the second part, with or without a town after it.
    EXPECT_EQ(rowNamePart("000001 # DUPONT SA # PARIS"), "DUPONT SA");
    EXPECT_EQ(rowNamePart("000001 # DUPONT"), "DUPONT");
    // Builds the form that rowCode takes apart, so a row made here gives back its code "01".
    EXPECT_EQ(lookupRow({"01", "Comptant"}), "01 # Comptant");
}

TEST(CustomerSelection, HeadingOrder) {
    EXPECT_EQ(headingOrderClause("XA", 0), " Order By CLT_COD");
    // GV lists the codes downwards; its name column sorts upwards like the others tested here.
    EXPECT_EQ(headingOrderClause("GV", 0), " Order By CLT_COD desc");
    EXPECT_EQ(headingOrderClause("GV", 1), " Order By CLT_NOM");
    EXPECT_EQ(headingOrderClause("XA", 12), " Order By clt_rglt");
    // Column 13 has no sort, and an empty clause says so.
    EXPECT_EQ(headingOrderClause("XA", 13), "");
}

TEST(CustomerCodes, NextCodePerEditionAndRange) {
    struct Case {
        const char* edition;
        const char* site;
        const char* station;
        // The bounds are exclusive and an empty one means no limit on that side. highest is the
        // last code in use within the range, empty when there is none.
        QString above, below, highest;
        // No value means that no code can be proposed.
        std::optional<QString> next;
    };
    // The next code is the highest plus one, kept at six digits: 000041 gives 000042. With no code
    // in use it starts just after the lower bound, 450000 giving 450001, or at 000001 without one.
    // "ABC" cannot be counted on from, and 999999 would need a seventh digit, so both give
    // nothing. The bound DEP000 is compared as text, where digits sort before letters, so 720100
    // lies below it.
    const std::vector<Case> cases = {
        {"XA", "", "", "", "", "", QString("000001")},
        {"XA", "", "", "", "", "000041", QString("000042")},
        {"VK", "49", "", "", "450000", "449998", QString("449999")},
        {"VK", "45", "", "450000", "720000", "", QString("450001")},
        {"VK", "72", "", "720000", "DEP000", "", QString("720001")},
        {"VK", "45", "", "450000", "720000", "450012", QString("450013")},
        {"VK", "72", "", "720000", "DEP000", "720100", QString("720101")},
        {"VK", "10", "", "", "", "000009", QString("000010")},
        {"GV", "", "", "", "780000", "779999", QString("780000")},
        {"GV", "", "", "", "780000", "001234", QString("001235")},
        {"IR", "", "WQ", "", "010000", "", QString("000001")},
        {"IR", "", "FL", "010000", "020000", "", QString("010001")},
        {"IR", "", "FL", "010000", "020000", "010123", QString("010124")},
        {"IR", "", "TS", "020000", "", "", QString("020001")},
        {"IR", "", "XX", "", "", "000500", QString("000501")},
        {"OZ", "", "", "", "", "ABC", std::nullopt},
        {"XA", "", "", "", "", "999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.edition, c.site, c.station, c.highest).toStdString());
        // The range depends on the edition together with the site or the station; an IR station
        // such as XX, without a range of its own, gets no bounds.
        const CodeRange r = newCustomerCodeRange(c.edition, c.site, c.station);
        EXPECT_EQ(r.above, c.above);
        EXPECT_EQ(r.below, c.below);
        EXPECT_EQ(nextCustomerCode(r, c.highest), c.next);
    }
}

TEST(CustomerCodes, RangeQueryBindsItsBounds) {
    const SqlQuery q = codeRangeQuery(newCustomerCodeRange("VK", "45", ""));
    // Both comparisons are strict, so 450000 and 720000 themselves stay outside. The sort by code
    // puts the highest one last.
    EXPECT_EQ(q.sql, "Select * from strclient where clt_cod > ? and clt_cod < ? order by clt_cod");
    EXPECT_EQ(q.params, (QVariantList{"450000", "720000"}));
    // An empty bound adds neither a condition nor a parameter; with both empty there is no where
    // at all.
    EXPECT_EQ(codeRangeQuery(newCustomerCodeRange("XA", "", "")).sql, "Select * from strclient order by clt_cod");
}

TEST(CustomerCodes, CodesOfDigitsKeepSixDigits) {
    EXPECT_EQ(data::code6(QStringLiteral("12")), "000012");
    EXPECT_EQ(data::code6(QStringLiteral("7")), "000007");
    // Only a text made up of digits is filled with zeros on the left; a code with letters is kept
    // as typed.
    EXPECT_EQ(data::code6(QStringLiteral("AB12")), "AB12");
}

TEST(CustomerTariff, RangesPerEdition) {
    struct Case {
        const char* edition;
        const char* site;
        const char* text;
        // Separate from the warning, because a tariff can be accepted and still be warned about.
        bool accepted;
        const char* warning;
    };
    // For VK the site decides: 10 passes at 49 and is refused at 45, while 12 does the opposite.
    // GV refuses none of the values tried here but warns on 9 and 12. XA takes 11 and 15, and
    // refuses 0, 21, an empty box and text that is not a number.
    const Case cases[] = {
        {"XA", "", "0", false, "code tarif faux"},   {"XA", "", "21", false, "code tarif faux"},
        {"XA", "", "", false, "code tarif faux"},    {"XA", "", "A1", false, "code tarif faux"},
        {"XA", "", "15", true, ""},                  {"XA", "", "11", true, ""},
        {"VK", "49", "10", true, ""},                {"VK", "49", "11", false, "Code tarif incorrect"},
        {"VK", "49", "12", false, "Code tarif incorrect"}, {"VK", "45", "5", false, "Code tarif incorrect"},
        {"VK", "45", "10", false, "Code tarif incorrect"}, {"VK", "45", "12", true, ""},
        {"GV", "", "9", true, "Code tarif incorrect"}, {"GV", "", "12", true, "Code tarif incorrect"},
        {"GV", "", "10", true, ""},                  {"GV", "", "11", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.edition, c.site, c.text).toStdString());
        EXPECT_EQ(tariffAccepted(c.edition, c.site, c.text), c.accepted);
        EXPECT_EQ(tariffWarning(c.edition, c.site, c.text), QString::fromUtf8(c.warning));
    }
}

TEST(CustomerRules, AnalyticLabel) {
    EXPECT_EQ(analyticLabel(" DUPONT ", " PARIS "), "DUPONT # PARIS");
    // The joined text would be 26 + 3 + 5 = 34 characters long and is cut to 30. The blanks around
    // each part are removed before joining.
    EXPECT_EQ(analyticLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "VILLE").size(), 30);
}

namespace {
// Adds nothing to AppFixture but a suite name of its own, for the tests that need a data folder.
class CustomerCardFiguresTest : public testing_support::AppFixture {};
} // namespace

TEST_F(CustomerCardFiguresTest, NeighboursInTheListKeptWithinIt) {
    auto zen = db::Database::open(dataDir() + "zendaro.mdb");
    for (const char* code : {"000001", "000002", "000003"})
        zen->execute("insert or replace into strclient (clt_cod, clt_nom) values (?, 'CLIENT')", {QString(code)});
    // The query is limited to the three codes inserted above, so other rows of the table cannot
    // become neighbours.
    const masters::SqlQuery list{"select clt_cod from strclient where clt_cod between '000001' and '000003' order by clt_cod", {}};
    // At either end the move stays on the same row instead of wrapping round. 000009 is not in the
    // list and lies past its end, so both directions lead to the last row, 000003.
    const struct {
        const char* current;
        bool next;
        const char* moved;
    } cases[] = {
        {"000002", true, "000003"},  {"000003", true, "000003"},  {"000001", false, "000001"},
        {"000002", false, "000001"}, {"000009", false, "000003"}, {"000009", true, "000003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(neighbourCode(zen, list, c.current, c.next), std::optional<QString>(c.moved)) << c.current << c.next;
    const masters::SqlQuery none{"select clt_cod from strclient where clt_cod = 'AUCUN'", {}};
    // An empty list has no row to move to, which is told apart from staying in place.
    EXPECT_EQ(neighbourCode(zen, none, "000001", true), std::nullopt);
}

TEST_F(CustomerCardFiguresTest, TextsAndChoicesOfTheCardFromTheStoredRow) {
    auto zen = db::Database::open(dataDir() + "zendaro.mdb");
    zen->execute("insert or replace into strclient (clt_cod, clt_rem, clt_consig, clt_deconsig, clt_tsp, clt_edt_rel, "
                 "clt_d4, clt_datcre, clt_mon_rel, clt_dat_rel) values ('000001', 2.5, 120.456, 20, 'N', 'KZ', 'A', "
                 "'20260317', 45.5, '01/03/2026')");
    // The second row holds codes that match no choice and leaves the discount and deposits unset,
    // to show what the card falls back on.
    zen->execute("insert or replace into strclient (clt_cod, clt_tsp, clt_edt_rel, clt_d4, clt_mon_rel) values "
                 "('000002', 'X', 'ZZ', '', 0)");
    // Goes through the recordset and customerOf, so the figures are checked from the stored
    // columns and not from a record built by hand.
    const auto figuresOf = [&](const char* code) {
        db::RecordsetPtr rs = db::Recordset::open(zen, "select * from strclient where clt_cod = ?", {QString(code)});
        return customerCardFigures(data::customerOf(*rs));
    };
    const CustomerCardFigures a = figuresOf("000001");
    // The discount has two digits before the comma as well as after it: 2.5 becomes "02,50". The
    // amounts below are padded only after the comma.
    EXPECT_EQ(a.discount, "02,50");
    EXPECT_EQ(a.deposits, "120,46");
    EXPECT_EQ(a.returns, "20,00");
    // 120.456 less 20 is 100.456, shown as 100,46.
    EXPECT_EQ(a.depositBalance, "100,46");
    EXPECT_EQ(a.transport, "N");
    // The stored letters are turned into the number of a choice; -1, as for the second row, means
    // that no choice matches.
    EXPECT_EQ(a.reminderLevel, 2);
    EXPECT_EQ(a.statementPeriod, 3);
    // The date is stored as year, month, day in one text, 20260317, and is turned round for
    // display.
    EXPECT_EQ(a.createdCaption, "Créé le : 17/03/2026");
    // Here the amount keeps its short form, 45,5, without the second decimal that the deposit
    // texts have.
    EXPECT_EQ(a.reminderCaption, "Relance du : 01/03/2026 pour 45,5 €");

    const CustomerCardFigures b = figuresOf("000002");
    // An unset discount reads as zero, with the same padding as a real one.
    EXPECT_EQ(b.discount, "00,00");
    EXPECT_EQ(b.depositBalance, "0,00");
    EXPECT_EQ(b.transport, "O");   // anything but "O"/"N" is shown as "O"
    EXPECT_EQ(b.reminderLevel, -1);
    EXPECT_EQ(b.statementPeriod, -1);
    // With an amount of 0 and no date there is no reminder to show, so the caption is empty rather
    // than half filled.
    EXPECT_EQ(b.reminderCaption, "");
}

TEST(CustomerCardRefusal, FirstRefusalOfTheSaveWithItsFocus) {
    // The defaults describe an entry with nothing wrong in its codes, so each case spells out only
    // the fault it is about.
    const auto entry = [](QString code, QString name, QStringList codes = {}, bool tariff = true, bool itself = false) {
        CustomerCardEntry e;
        e.code = code;
        e.name = name;
        e.codeTexts = codes;
        e.tariffAccepted = tariff;
        e.dealerIsItself = itself;
        return e;
    };
    const QString unknown = QStringLiteral("des codes sont inconnus, validation impossible");
    struct Case {
        const char* what;
        CustomerCardEntry e;
        // The focus names the box to go back to; it is empty when the refusal does not belong to a
        // single box.
        QString message, focus;   // "" message: saved
    };
    // The checks run in a fixed order: code, name, then the codes together with the tariff and the
    // dealer. A card with several faults reports the first alone. A list text counts as unknown
    // only when it begins with "Inconnu" in that spelling, so "07 # Inconnu" and "inconnu" are
    // saved.
    const std::vector<Case> cases = {
        {"blank code", entry("   ", "DUPONT"), " N° Client obligatoire", "Txtcod"},
        {"code before name", entry("", ""), " N° Client obligatoire", "Txtcod"},
        {"blank name", entry("12", "  "), " Nom obligatoire", "Txtnom"},
        {"name before unknown codes", entry("12", "", {"Inconnu"}, false), " Nom obligatoire", "Txtnom"},
        {"code list unknown", entry("12", "DUPONT", {"01 # Nord", "Inconnu : 07"}), unknown, ""},
        {"unknown named later in the text", entry("12", "DUPONT", {"07 # Inconnu"}), "", ""},
        {"lower-case is a code's own text", entry("12", "DUPONT", {"inconnu"}), "", ""},
        {"tariff refused", entry("12", "DUPONT", {"01 # Nord"}, false), unknown, ""},
        {"dealer is the customer itself", entry("12", "DUPONT", {}, true, true), unknown, ""},
        {"all known", entry("12", "DUPONT", {"01 # Nord", "02 # Sud"}), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CardRefusal> r = customerCardRefusal(c.e);
        // An accepted card has no refusal to read, so the loop moves on before r is used.
        if (c.message.isEmpty()) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->focus, c.focus);
    }
}

// The number boxes come after the code lists, said with the exclamation icon;
// each refusal beside its near miss.
TEST(CustomerCardRefusal, NumberBoxesAfterTheCodes) {
    struct Case {
        const char* what;
        const char* discount;
        const char* copies;
        const char* outstanding;
        // Decides how the outstanding box is read: false takes it as an amount, true as a
        // commission in percent. That is why "100,5" is refused with a message about commission.
        bool trade;
        QString message;   // "": saved
    };
    // An empty box is accepted. Numbers are typed with a comma, and the limits themselves pass:
    // 100 is a good discount and 100,01 is not, 99 copies are allowed and 100 are not. A text that
    // is no number has its own message, apart from the one for a number out of range.
    const Case cases[] = {
        {"all empty", "", "", "", false, ""},
        {"discount a word", "dix", "", "", false, "Le % de remise systématique doit être un nombre"},
        {"discount at 100", "100", "", "", false, ""},
        {"discount above 100", "100,01", "", "", false, "Le % de remise systématique doit être compris entre 0 et 100"},
        {"discount negative", "-0,5", "", "", false, "Le % de remise systématique doit être compris entre 0 et 100"},
        {"copies at 99", "", "99", "", false, ""},
        {"copies at 100", "", "100", "", false, "Le nombre d'exemplaires en sus doit être un nombre entier de 0 à 99"},
        {"copies not whole", "", "1,5", "", false, "Le nombre d'exemplaires en sus doit être un nombre entier de 0 à 99"},
        {"outstanding nought", "", "", "0", false, ""},
        {"outstanding negative", "", "", "-1", false, "L'encours autorisé ne peut pas être négatif"},
        {"outstanding at the largest amount", "", "", "999999999,99", false, ""},
        {"outstanding beyond it", "", "", "1000000000", false, "L'encours autorisé dépasse le montant le plus grand permis"},
        {"commission at 100", "", "", "100", true, ""},
        {"commission above 100", "", "", "100,5", true, "Le % de commission doit être compris entre 0 et 100"},
        {"commission a word", "", "", "x", true, "Le % de commission doit être un nombre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Code and name are filled in, since a blank one would be refused before the number boxes
        // are looked at.
        CustomerCardEntry e;
        e.code = "000012";
        e.name = "DUPONT";
        e.discount = QString::fromUtf8(c.discount);
        e.copies = QString::fromUtf8(c.copies);
        e.outstanding = QString::fromUtf8(c.outstanding);
        e.trade = c.trade;
        const std::optional<CardRefusal> r = customerCardRefusal(e);
        ASSERT_EQ(r.has_value(), !c.message.isEmpty());
        if (!r) continue;
        EXPECT_EQ(r->message, c.message);
        EXPECT_TRUE(r->warning);
        EXPECT_EQ(r->focus, "");
        // an unknown code is said first
        e.codeTexts = {"Inconnu - Créer cette famille"};
        // The bad number is still in the entry, so this shows that the unknown code takes
        // precedence over it.
        EXPECT_EQ(customerCardRefusal(e)->message, "des codes sont inconnus, validation impossible");
    }
}

// The key against the file: a code used refuses a new card unless the card
// proposed it; a customer gone refuses a change.
TEST(CustomerCardRefusal, TheKeyOnceTheFileIsRead) {
    struct Case {
        bool exists, adding, proposed;
        QString message, focus;
    };
    // The proposed flag matters only when a new card meets a code already in use. When a customer
    // is changed, the code is expected to exist.
    const Case cases[] = {
        {true, true, false, "Ce code existe déjà", "Txtcod"},
        {true, true, true, "", ""},
        {false, true, false, "", ""},
        {false, false, false, "Ce code n'existe pas", ""},
        {true, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exists << c.adding << c.proposed);
        const std::optional<CardRefusal> r = customerKeyRefusal(c.exists, c.adding, c.proposed);
        // Ties the presence of a refusal to the expected text, so r is read below only when it
        // holds a value.
        ASSERT_EQ(r.has_value(), !c.message.isEmpty());
        if (!r) continue;
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->focus, c.focus);
        // These refusals come without the warning flag that the number boxes set.
        EXPECT_FALSE(r->warning);
    }
}

// Taking a list row onto the card to change it: a row must be chosen, its
// customer still stored and not kept deleted for the accounts.
TEST(CustomerCardRefusal, TheRowTakenOntoTheCard) {
    data::CustomerRecord stored;
    stored.manager = QStringLiteral("M. DURAND");
    data::CustomerRecord deleted;
    deleted.manager = kDeletedMark;
    data::CustomerRecord nearlyDeleted;
    // The blank at the end makes this a different text: the mark is compared whole, without
    // trimming, and a near match does not block the card.
    nearlyDeleted.manager = QStringLiteral("FICHE SUPPRIMEE ");
    data::CustomerRecord noManager;
    // A null manager is not the mark, so the customer counts as present and the card opens.
    noManager.manager = data::Field<QString>::null();
    struct Case {
        const char* what;
        bool chosen;
        // No value stands for a customer that is no longer in the file.
        std::optional<data::CustomerRecord> stored;
        QString message;   // "": the card opens
    };
    // The first case passes a good record, so its refusal can come only from the missing choice.
    // After that, a customer gone from the file is told apart from one kept there under the
    // deleted mark.
    const Case cases[] = {
        {"no row chosen", false, stored, "Aucun client sélectionné dans la liste"},
        {"gone from the file", true, std::nullopt, "Ce code n'existe pas"},
        {"kept deleted", true, deleted, "Impossible cette fiche est supprimée"},
        {"a manager's name close to the mark", true, nearlyDeleted, ""},
        {"no manager", true, noManager, ""},
        {"stored", true, stored, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CardRefusal> r = customerChangeRefusal(c.chosen, c.stored);
        ASSERT_EQ(r.has_value(), !c.message.isEmpty());
        if (!r) continue;
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->focus, "");
        EXPECT_FALSE(r->warning);
    }
}
