// Trade operations without a window: the list selections, the two entries,
// the acknowledgement states through save, cancel and delete, the picks of
// two workstations, the commission refresh and the commission export lines.
#include "documents/trade/trade_rules.h"

#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <gtest/gtest.h>

using namespace documents::trade;
using vb::Money;

// Covers the small conversions that the other rules build on: dates to sort keys, amounts to and
// from text, and the commission sums with their rounding.
TEST(TradeRules, TextsAndAmounts) {
    // The key puts year, month and day in that order, so comparing keys as text compares the
    // dates.
    EXPECT_EQ(dateKey("15/03/2012"), "20120315");
    // A blank date gives eight underscores. In a plain character comparison they sort after
    // digits, so undated rows come after dated ones.
    EXPECT_EQ(dateKey(kNoDate), "________");
    EXPECT_TRUE(isValidDate("29/02/2012"));
    EXPECT_FALSE(isValidDate("31/02/2012"));
    EXPECT_FALSE(isValidDate("03/20__"));
    EXPECT_EQ(totalText("Total : ", Money::fromDouble(1234567.5)), "Total : 1 234 567,50 €");
    EXPECT_EQ(totalText("Total affiché : ", Money()), "Total affiché : 0,00 €");
    EXPECT_EQ(amountText(Money::fromDouble(1234.5)), "1 234,50");
    EXPECT_EQ(readAmount("1 234,50"), Money::fromDouble(1234.5));
    EXPECT_EQ(readAmount("12.5"), Money::fromDouble(12.5));
    // Unreadable text gives no value rather than zero, so a caller can tell a typing error from an
    // amount of 0.
    EXPECT_EQ(readAmount("douze"), std::nullopt);
    // The commission table.
    EXPECT_EQ(commissionOf(Money(120), 7.5), Money(9));
    // 7,5 % of 333,33 is 24,99975, which is rounded to the cent and gives 25,00.
    EXPECT_EQ(commissionOf(Money::fromDouble(333.33), 7.5), Money(25));
    EXPECT_EQ(commissionOf(Money(1000), 7.5), Money(75));
    EXPECT_EQ(commissionedOf(Money(150), Money(30)), Money(120));
    // The difference is not held at zero: with nothing invoiced and 30 not commissioned, the base
    // is -30.
    EXPECT_EQ(commissionedOf(Money(0), Money(30)), Money(-30));
    EXPECT_EQ(principalName("UVR"), "L.MORVANE");
    EXPECT_EQ(principalName("KWT"), "KWT");
}

// Builds selections from the ticked filters and checks both the condition text and its values.
// Each question mark takes the next value, so the two must stay in the same order.
TEST(TradeRules, ListSelections) {
    AcknowledgementFilter a;   // as loaded: TS alone
    EXPECT_EQ(acknowledgementSelection(a).where, "neg_rep in (?)");
    a.ts = false;
    // With no representative ticked the condition disappears, which lists everyone instead of
    // nobody.
    EXPECT_EQ(acknowledgementSelection(a).where, "");
    a.notInvoiced = true;
    a.uvr = true;
    a.ir = a.fl = true;
    Selection s = acknowledgementSelection(a);
    EXPECT_EQ(s.where, "neg_dat_fac = ? and neg_cod_agent = ? and neg_rep in (?, ?)");
    EXPECT_EQ(s.params, QVariantList({kNoDate, "UVR", "IR", "FL"}));
    // Ticking invoiced as well as not invoiced covers both states, so the condition on neg_dat_fac
    // drops out.
    a.invoiced = true;
    // Month 00 means the whole year, so only the last four characters of the deadline are
    // compared, here with 2012.
    a.deadlineMonth = "00/2012";
    a.from = "01/02/2012";
    s = acknowledgementSelection(a);
    EXPECT_EQ(s.where, "neg_cod_agent = ? and neg_rep in (?, ?) and substr(neg_prv_ar, -4) = ? and neg_prv_tri >= ?");
    // Skips the first three values, UVR, IR and FL. The lower bound is passed as a sort key
    // because it is compared with neg_prv_tri.
    EXPECT_EQ(s.params.mid(3), QVariantList({"2012", "20120201"}));
    EXPECT_EQ(customerAcknowledgements("000012", "03/2012").where, "neg_cod_clt = ? and substr(neg_dat_ar, -7) = ?");

    InvoiceFilter f;
    EXPECT_EQ(invoiceSelection(f).where, "");   // nothing ticked: every invoice
    // A new invoice filter has nothing ticked; tickDefaults then ticks both principals and the
    // three representatives.
    tickDefaults(f);
    EXPECT_TRUE(f.kwt && f.uvr && f.fl && f.ir && f.ts);
    // With only UVR left ticked the principal becomes a condition again, while two ticked
    // principals need none.
    f.kwt = false;
    f.fl = f.ts = false;
    f.paymentMonth = "03/2012";
    s = invoiceSelection(f);
    EXPECT_EQ(s.where, "fac_agent = ? and fac_rep in (?) and substr(fac_reglt, -7) = ?");
    EXPECT_EQ(s.params, QVariantList({"UVR", "IR", "03/2012"}));
    // Date columns sort on their yyyymmdd key field, since dd/mm/yyyy text would sort by day
    // first. Columns that cannot be sorted give an empty name.
    EXPECT_EQ(invoiceSortField(5), "fac_dat_tri");
    EXPECT_EQ(invoiceSortField(10), "");
    EXPECT_EQ(invoiceSortField(11), "fac_reglt_tri");
    EXPECT_EQ(acknowledgementSortField(7), "neg_prv_tri");
    EXPECT_EQ(acknowledgementSortField(13), "");
}

// The checks run in a fixed order and the first failure gives the message, so each case here fixes
// one fault and meets the next. An empty message means accepted.
TEST(TradeRules, EntryChecks) {
    EXPECT_EQ(checkAcknowledgement(kNoDate, "01/01/2013", "5"), "veuillez saisir une date d'AR");
    EXPECT_EQ(checkAcknowledgement("31/02/2012", "01/01/2013", "5"), "veuillez saisir une date d'AR");
    EXPECT_EQ(checkAcknowledgement("01/02/2012", kNoDate, "5"), "veuillez saisir une date de délai");
    // A blank deadline and an impossible one have separate messages that differ only by the
    // accent. The screen test expects this second spelling.
    EXPECT_EQ(checkAcknowledgement("01/02/2012", "31/02/2012", "5"), "veuillez saisir une date de delai");
    EXPECT_EQ(checkAcknowledgement("01/02/2012", "01/03/2012", "0"), "veuillez saisir un montant");
    EXPECT_EQ(checkAcknowledgement("01/02/2012", "01/03/2012", "abc"), "veuillez saisir un montant");
    // A negative amount is accepted; only zero and unreadable text are refused.
    EXPECT_EQ(checkAcknowledgement("01/02/2012", "01/03/2012", "-40"), "");
    Invoice inv;
    inv.date = kNoDate;
    EXPECT_EQ(checkInvoice(inv), "N° facture obligatoire");
    inv.number = "f1";
    EXPECT_EQ(checkInvoice(inv), "date facture obligatoire");
    inv.date = "01/02/2012";
    EXPECT_EQ(checkInvoice(inv), "Montant obligatoire");
    inv.amount = Money(-10);
    EXPECT_EQ(checkInvoice(inv), "");
    // The rate is a percent read as every number box reads.
    for (const char* rate : {"1e308", "NaN", "12,5,5", "101", "-1", "abc"}) {
        SCOPED_TRACE(rate);
        inv.rate = rate;
        EXPECT_EQ(checkInvoice(inv), "Taux de commission incorrect : saisissez un nombre de 0 à 100");
    }
    // The comma is the decimal sign here, and 7,5 lies within 0 to 100.
    inv.rate = "7,5";
    EXPECT_EQ(checkInvoice(inv), "");
}

// Checks the limits of the amount reader and the messages built on it. Exponents, repeated commas
// and NaN are not numbers, and 999 999 999,99 is accepted where 1 000 000 000 is not.
TEST(TradeRules, InvoiceAmountBoxesAreReadByTheNumberReader) {
    EXPECT_EQ(readAmount("1e308"), std::nullopt);
    EXPECT_EQ(readAmount("1000000000"), std::nullopt);   // beyond the largest amount
    EXPECT_EQ(readAmount("-999 999 999,99"), Money::fromDouble(-999999999.99));
    EXPECT_EQ(invoiceAmountsRefusal("1 234,50", "0"), "");
    // An empty box for the amount without commission is accepted, unlike text that cannot be read.
    EXPECT_EQ(invoiceAmountsRefusal("1 234,50", ""), "");
    EXPECT_EQ(invoiceAmountsRefusal("1 234,50", "NaN"), "Le montant non commissionné « NaN » n'est pas un nombre.");
    EXPECT_EQ(invoiceAmountsRefusal("12,5,5", "0"), "Le montant total facturé « 12,5,5 » n'est pas un nombre.");
    EXPECT_EQ(invoiceAmountsRefusal("10", "1e9"), "Le montant non commissionné « 1e9 » n'est pas un nombre.");
    // Only the fact of a refusal is checked here, not its wording, because the text is a number
    // but too large.
    EXPECT_NE(invoiceAmountsRefusal("10", "99999999999"), "");
}

// ---------------------------------------------------------------- with negoce.mdb

class TradeData : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        negoce = db::Database::open(gl_chemin + "negoce.mdb");
    }
    // Returns a valid, unsaved acknowledgement. Tests vary the number, amount, principal,
    // representative and customer; the fixed dates explain the keys 20130102 and 20130215 met
    // later.
    Acknowledgement ar(const QString& number, double amount, const QString& principal = "KWT",
                       const QString& rep = "IR", const QString& customer = "000001") {
        Acknowledgement a;
        a.principal = principal;
        a.customer = customer;
        a.customerName = "DUPONT";
        a.number = number;
        a.date = "02/01/2013";
        a.deadline = "15/02/2013";
        a.amount = Money::fromDouble(amount);
        a.representative = rep;
        return a;
    }
    // Returns a valid invoice at a rate of 7,5 %, so an amount of 40 gives a commission of 3. It
    // links nothing until saveInvoice receives the token of the picks.
    Invoice invoice(const QString& number, double amount, const QString& customer = "000001") {
        Invoice inv;
        inv.customer = customer;
        inv.customerName = "DUPONT";
        inv.number = number;
        inv.date = "20/03/2013";
        inv.amount = Money::fromDouble(amount);
        inv.rate = "7,5";
        return inv;
    }
    // Joins invoice date, invoice number and sort key: "__/__/____||" is open, "99/99/9999||" is
    // picked, and three filled parts mean invoiced. The customer is not part of the search, so the
    // number must belong to one customer only.
    QString state(const QString& number, const QString& principal = "KWT") {
        return negoce->scalar("select neg_dat_fac || '|' || neg_num_fac || '|' || neg_tri_fac from strnegoce where "
                              "neg_num_ar = ? and neg_cod_agent = ?",
                              {number, principal})
            .toString();
    }
    // Runs a selection as the screen's lists would and returns the numbers found, ordered so that
    // they can be compared with a fixed list.
    QStringList numbers(const Selection& s) {
        QStringList out;
        db::Cursor c(negoce, s.sql("strnegoce", "neg_num_ar"), s.params);
        while (c.next()) out << c.text("neg_num_ar");
        return out;
    }
    db::DatabasePtr negoce;
};

// The same number may exist again for another principal or another customer; only the three
// together must be unique. Upper-casing comes first, so ar1 and AR1 collide.
TEST_F(TradeData, AcknowledgementsAreUniquePerPrincipalCustomerAndNumber) {
    EXPECT_EQ(saveAcknowledgement(*negoce, ar("ar1", 40)), Saved::Saved);
    EXPECT_EQ(state("AR1"), "__/__/____||");   // upper case; not invoiced
    EXPECT_EQ(saveAcknowledgement(*negoce, ar("AR1", 50)), Saved::Duplicate);
    EXPECT_EQ(saveAcknowledgement(*negoce, ar("AR1", 50, "UVR")), Saved::Saved);
    EXPECT_EQ(saveAcknowledgement(*negoce, ar("AR1", 50, "KWT", "IR", "000002")), Saved::Saved);
    // The file itself refuses a second row, whoever writes it.
    EXPECT_ANY_THROW(negoce->execute("insert into strnegoce (neg_cod_agent, neg_cod_clt, neg_num_ar) values "
                                     "('KWT', '000001', 'AR1')"));
    EXPECT_EQ(negoce->scalar("select neg_nom_agent from strnegoce where neg_cod_agent = 'UVR'").toString(), "L.MORVANE");
    EXPECT_EQ(negoce->scalar("select neg_tri_ar || neg_prv_tri from strnegoce limit 1").toString(), "2013010220130215");
    // Customer 000001 has 40 under KWT and 50 under UVR, which makes 90; the third row belongs to
    // 000002.
    EXPECT_EQ(sumOf(*negoce, "strnegoce", "neg_mon_ar", customerAcknowledgements("000001", "00/2013")), Money(90));
    // An incomplete month matches no row, and the sum of no rows is zero.
    EXPECT_EQ(sumOf(*negoce, "strnegoce", "neg_mon_ar", customerAcknowledgements("000001", "01/20__")), Money());
}

// Walks acknowledgements through their states: open, picked under an entry's token, then invoiced
// by a save or open again by a cancel. Deletion is possible only from the open state.
TEST_F(TradeData, AcknowledgementStatesOverSaveCancelAndDelete) {
    const QString token = entryToken("");
    for (const char* n : {"A1", "A2", "A3"}) saveAcknowledgement(*negoce, ar(n, 40));
    // These two rows differ from the others by representative or by principal, and must not be
    // offered for a KWT and IR invoice.
    saveAcknowledgement(*negoce, ar("OTHERREP", 10, "KWT", "FL"));
    saveAcknowledgement(*negoce, ar("OTHERPRI", 10, "UVR"));
    EXPECT_EQ(numbers(openPicks("000001", "KWT", "IR")), QStringList({"A1", "A2", "A3"}));
    EXPECT_TRUE(pick(*negoce, {"KWT", "000001", "A1"}, token));
    EXPECT_TRUE(pick(*negoce, {"KWT", "000001", "A2"}, token));
    EXPECT_EQ(state("A1"), "99/99/9999||");
    EXPECT_EQ(numbers(ownPicks("000001", "KWT", "IR", token)), QStringList({"A1", "A2"}));
    EXPECT_EQ(sumOf(*negoce, "strnegoce", "neg_mon_ar", ownPicks("000001", "KWT", "IR", token)), Money(80));
    // Unpicking makes A2 open again, so it is back among those offered and the later save does not
    // link it.
    EXPECT_TRUE(unpick(*negoce, {"KWT", "000001", "A2"}, token));
    EXPECT_EQ(numbers(openPicks("000001", "KWT", "IR")), QStringList({"A2", "A3"}));
    // A picked acknowledgement cannot be deleted.
    EXPECT_EQ(deleteAcknowledgement(*negoce, {"KWT", "000001", "A1"}), Deleted::Picked);

    // Saved: the pick becomes the invoice's number and date.
    EXPECT_EQ(saveInvoice(*negoce, invoice("f-1", 40), token), Saved::Saved);
    EXPECT_EQ(state("A1"), "20/03/2013|F-1|20130320");
    EXPECT_EQ(state("A2"), "__/__/____||");
    // No payment date was given, so the blank date of ten characters is followed by its key of
    // eight underscores.
    EXPECT_EQ(negoce->scalar("select fac_reglt || fac_reglt_tri from strfacture").toString(), "__/__/____________");
    EXPECT_DOUBLE_EQ(negoce->scalar("select fac_comm from strfacture").toDouble(), 3);
    // Invoice numbers are unique across customers, so F-1 is refused for 000002 as well.
    EXPECT_EQ(saveInvoice(*negoce, invoice("F-1", 10, "000002"), token), Saved::Duplicate);
    // An invoiced acknowledgement cannot be deleted; the invoice deletion resets it.
    EXPECT_EQ(deleteAcknowledgement(*negoce, {"KWT", "000001", "A1"}), Deleted::Invoiced);
    EXPECT_FALSE(deletionRefusal(Deleted::Invoiced).isEmpty());
    // Deletion reports whether an invoice was found. The first call also reopens A1, which makes
    // it deletable below; the second finds nothing.
    EXPECT_TRUE(deleteInvoice(*negoce, "F-1"));
    EXPECT_EQ(state("A1"), "__/__/____||");
    EXPECT_FALSE(deleteInvoice(*negoce, "F-1"));
    EXPECT_EQ(deleteAcknowledgement(*negoce, {"KWT", "000001", "A1"}), Deleted::Deleted);
    EXPECT_EQ(deleteAcknowledgement(*negoce, {"KWT", "000001", "A1"}), Deleted::NotFound);

    // Cancelled: the picks are released.
    pick(*negoce, {"KWT", "000001", "A3"}, token);
    EXPECT_EQ(releasePicks(*negoce, token), 1);
    EXPECT_EQ(state("A3"), "__/__/____||");
}

// Two entries run at once with their own tokens. A pick succeeds only on an open acknowledgement,
// and saving, unpicking or cancelling touches only rows that carry the caller's token.
TEST_F(TradeData, TwoWorkstationsPickForTheirOwnInvoices) {
    const QString mine = entryToken("FL"), theirs = entryToken("IR");
    for (const char* n : {"A1", "A2", "A3"}) saveAcknowledgement(*negoce, ar(n, 40));
    EXPECT_TRUE(pick(*negoce, {"KWT", "000001", "A1"}, mine));
    EXPECT_FALSE(pick(*negoce, {"KWT", "000001", "A1"}, theirs));   // taken meanwhile
    EXPECT_TRUE(pick(*negoce, {"KWT", "000001", "A2"}, theirs));
    EXPECT_FALSE(unpick(*negoce, {"KWT", "000001", "A2"}, mine));   // not mine to release
    EXPECT_TRUE(ownPicks("000001", "KWT", "IR", mine).params.contains(mine));
    EXPECT_EQ(numbers(ownPicks("000001", "KWT", "IR", mine)), QStringList({"A1"}));
    // My invoice links only my pick; my cancel would release only mine.
    EXPECT_EQ(saveInvoice(*negoce, invoice("F1", 40), mine), Saved::Saved);
    EXPECT_EQ(state("A1"), "20/03/2013|F1|20130320");
    EXPECT_EQ(state("A2"), "99/99/9999||");
    // The save has already turned my pick into an invoice link, so nothing is left to release, and
    // the other workstation's pick stays.
    EXPECT_EQ(releasePicks(*negoce, mine), 0);
    EXPECT_EQ(state("A2"), "99/99/9999||");
    // The marks an interrupted entry left are released when its workstation opens the screen again.
    EXPECT_EQ(releasePicksWithPrefix(*negoce, workstationPrefix("IR")), 1);
    EXPECT_EQ(state("A2"), "__/__/____||");
}

TEST_F(TradeData, TheRefreshRewritesOnlyTheCommissionsThatChange) {
    using testing_support::addRow;
    // 7,5 % of 120 is already 9, so this row must not be counted as rewritten.
    addRow(*negoce, "strfacture", {{"fac_no", "OK"}, {"fac_mon_comm", 120}, {"fac_taux", 7.5}, {"fac_comm", 9}});
    addRow(*negoce, "strfacture", {{"fac_no", "OFF"}, {"fac_mon_comm", 333.33}, {"fac_taux", 7.5}, {"fac_comm", 20}});
    // 5 % of 0,10 is half a cent, which rounds to 0,01, the value already stored; this row stays
    // as it is.
    addRow(*negoce, "strfacture", {{"fac_no", "HALF"}, {"fac_mon_comm", 0.1}, {"fac_taux", 5}, {"fac_comm", 0.01}});
    addRow(*negoce, "strfacture", {{"fac_no", "NOBASE"}, {"fac_taux", 5}, {"fac_comm", 3}});
    // The two rows rewritten are OFF, from 20 to 25, and NOBASE, whose commission becomes null
    // because it has no base amount.
    EXPECT_EQ(refreshCommissions(*negoce), 2);
    EXPECT_DOUBLE_EQ(negoce->scalar("select fac_comm from strfacture where fac_no = 'OFF'").toDouble(), 25);
    EXPECT_DOUBLE_EQ(negoce->scalar("select fac_comm from strfacture where fac_no = 'HALF'").toDouble(), 0.01);
    EXPECT_TRUE(negoce->scalar("select fac_comm from strfacture where fac_no = 'NOBASE'").isNull());
    // A second run finds nothing to change, so a null commission without a base counts as up to
    // date.
    EXPECT_EQ(refreshCommissions(*negoce), 0);
}

TEST_F(TradeData, CommissionExportLines) {
    // 1 250,50 less the 50 below leaves 1 200,50, and 7,5 % of that is 90,0375, exported as 90,04.
    Invoice inv = invoice("F9", 1250.5);
    inv.nonCommissioned = Money(50);
    inv.payment = "05/04/2013";
    // No acknowledgement was picked under this token, so the invoice is saved without any link.
    saveInvoice(*negoce, inv, "none");
    db::Cursor c(negoce, "select * from strfacture");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(commissionCsvRow(c, false), "KWT,IR,000001,DUPONT,F9,20/03/2013,\"1250,5\",\"1200,5\",\"7,5\",\"90,04\"");
    // The payment version stops after the invoiced amount and ends with the payment date, leaving
    // out base, rate and commission.
    EXPECT_EQ(commissionCsvRow(c, true), "KWT,IR,000001,DUPONT,F9,20/03/2013,\"1250,5\",05/04/2013");
    EXPECT_EQ(commissionCsvHeader(true), "agent,représentant,code,Nom,facture,date-facture,montant,echeance");
    // The name uses the first day of the chosen month, 1 January for a whole year, and the date
    // passed in when no month is set.
    EXPECT_EQ(commissionCsvPath("/d/", "03/2012", QDate(2026, 12, 18)), "/d/facture_20120301.csv");
    EXPECT_EQ(commissionCsvPath("/d/", "00/2012", QDate(2026, 12, 18)), "/d/facture_20120101.csv");
    EXPECT_EQ(commissionCsvPath("/d/", kNoMonth, QDate(2026, 12, 18)), "/d/facture_20261218.csv");
}
