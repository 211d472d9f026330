/*
 * Tests the way from a document header and its lines to a balanced accounting piece. The first
 * tests take single rules, such as side, currency, amount text and site; the next ones build
 * pieces by hand to see which small differences are closed and which refused; the later ones build
 * whole pieces from invoice and credit-note data. Credit-note inputs carry negative amounts, while
 * the entries are expected positive with the side turned.
 */
#include "accounting/entries.h"
#include "accounting/posting.h"

#include <gtest/gtest.h>

using namespace accounting;
using vb::Money;

namespace {
Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

// The rate is in hundred-thousandths: 100000 stands for 1, and 655957 for 6.55957 francs to the
// euro. A currency passed as QVariant() gives the Null case.
DocumentInfo doc(const QVariant& currency = QStringLiteral("EUR"), double rate = 100000) {
    DocumentInfo d;
    d.number = "001234";
    d.customer = "000123";
    d.name = "ATELIERS DURAND";
    d.date = "01/04/2008";
    d.dueDate = "30/04/2008";
    d.sortDate = "20080401";
    d.currency = currency;
    d.rate = rate;
    d.rateNull = false;
    return d;
}
} // namespace

TEST(EntryWriter, SideAndAmountFollowTheDocumentKindAndTheDiscountAccount) {
    struct Case { const char* account; bool creditNote; const char* amount; const char* side; const char* result; };
    // For amounts other than zero the sign and the account decide: on 445710200 plus gives C and
    // minus gives D, on the discount account 665000000 the reverse. The document kind shows only
    // at zero, where there is no sign to go by.
    const Case cases[] = {
        {"445710200", false, "20", "C", "20"},     // invoice VAT: credit
        {"445710200", false, "-5", "D", "5"},      // negative line lands on the other side
        {"445710200", true, "-20", "D", "20"},     // credit-note VAT: debit
        {"445710200", true, "5", "C", "5"},
        {"665000000", false, "3", "D", "3"},       // discount on an invoice: debit
        {"665000000", true, "-3", "C", "3"},       // on a credit note (negative there): credit
        {"665000000", true, "3", "D", "3"},        // of the other sign: the other side
        {"665000000", false, "-3", "C", "3"},
        {"445710200", false, "0", "C", "0"},       // zero keeps its kind's side
        {"445710200", true, "0", "D", "0"},
    };
    for (const Case& c : cases) {
        QString side;
        Money result;
        sideAndAmount(c.account, "665000000", c.creditNote, m(c.amount), side, result);
        EXPECT_EQ(side, c.side) << c.account << " " << c.amount;
        EXPECT_EQ(result, m(c.result)) << c.account << " " << c.amount;
    }
}

TEST(EntryWriter, CurrencyConversion) {
    PostingContext frf{"XA", "FRF", kWaitingAccount};
    PostingContext eur{"XA", "EUR", kWaitingAccount};
    // 100 x 6.55957 = 655.957, rounded to 655.96, although this document's own rate is 100000; the
    // next line goes back, 655.96 / 6.55957 = 100.0004, rounded to 100.
    EXPECT_EQ(convert(frf, doc("EUR"), m("100")), m("655.96"));
    EXPECT_EQ(convert(eur, doc("FRF", 655957), m("655.96")), m("100"));
    // Same currency: unconverted and unrounded.
    EXPECT_EQ(convert(eur, doc("EUR"), m("10.1234")), m("10.1234"));
    // A Null currency counts as the firm's.
    EXPECT_EQ(convert(eur, doc(QVariant()), m("10.1234")), m("10.1234"));
    // No rate for a foreign document: refused, never a division by zero.
    DocumentInfo noRate = doc("USD", 0);
    EXPECT_THROW(convert(eur, noRate, m("1")), std::domain_error);
}

TEST(EntryWriter, AmountTexts) {
    EXPECT_EQ(amountText(m("1234.5")), "1234,5");
    EXPECT_EQ(amountText(m("0")), "0");
    // The plain form keeps a blank where a minus would stand, uses a point and drops the zero
    // before it, so the expected texts must keep their leading blank.
    EXPECT_EQ(plainAmountText(m("1234.5")), " 1234.5");
    EXPECT_EQ(plainAmountText(m("0.5")), " .5");
    EXPECT_EQ(plainAmountText(m("-2.25")), "-2.25");
    EXPECT_EQ(plainAmountText(m("120")), " 120");
}

TEST(EntryWriter, SitesAndAnalytics) {
    EXPECT_EQ(siteOf("450012"), "45");
    EXPECT_EQ(siteOf("720001"), "72");
    EXPECT_EQ(siteOf("490001"), "49");
    EXPECT_EQ(siteOf("120001"), "49");
    EXPECT_EQ(siteOf(""), "49");
    EXPECT_EQ(analytic6("LIC"), "TW 36");
    EXPECT_EQ(analytic6("TW"), "TW 36");
    EXPECT_EQ(analytic6("ABC"), "ABC");
}

namespace {
using Lines = std::vector<std::pair<const char*, const char*>>;
Piece pieceWith(const QVariant& currency, const Lines& lines) {
    Piece p;
    p.doc = doc(currency);
    p.journal = "02";
    p.number = 1;
    // The first line gets the customer account and the others a sales account, so line(1) is the
    // customer line that balance may raise. Each case must therefore list its customer amount
    // first.
    for (auto [side, amount] : lines) p.add(p.entries.empty() ? "411000123" : "700000000", m(amount), side);
    return p;
}
} // namespace

TEST(PieceBalance, RoundingEntriesAndCustomerAdjustment) {
    const PostingContext eur{"XA", "EUR", kWaitingAccount};
    struct Case {
        QVariant currency;
        Lines lines;
        Balance expected;
        const char* extraAccount;   // rounding entry written, or ""
        const char* extraSide;
        const char* extraAmount;
        const char* customerAfter;
    };
    // Foreign-currency pieces get a rounding entry on the short side, whichever that is: 0.01
    // passes, 1.20 does not. In the firm's currency the customer debit is raised instead when
    // credits exceed it by little, so 119.70 becomes 120, but a debit too high by 0.01 is refused.
    // A Null currency gets neither treatment, although convert takes it for the firm's.
    const Case cases[] = {
        {"EUR", {{"D", "120"}, {"C", "20"}, {"C", "100"}}, Balance::Balanced, "", "", "", "120"},
        {"USD", {{"D", "100"}, {"C", "99.99"}}, Balance::Rounded, "768800000", "C", "0.01", "100"},
        {"USD", {{"D", "99.99"}, {"C", "100"}}, Balance::Rounded, "668800000", "D", "0.01", "99.99"},
        {"USD", {{"D", "100"}, {"C", "98.80"}}, Balance::Unbalanced, "", "", "", "100"},   // 1.20 is too much
        {"USD", {{"D", "98.80"}, {"C", "100"}}, Balance::Unbalanced, "", "", "", "98.80"},
        {"EUR", {{"D", "119.70"}, {"C", "120"}}, Balance::Adjusted, "", "", "", "120"},   // +0.30 absorbed
        {"EUR", {{"D", "119"}, {"C", "120"}}, Balance::Unbalanced, "", "", "", "119"},    // 1.00 is not
        {"EUR", {{"D", "120.01"}, {"C", "120"}}, Balance::Unbalanced, "", "", "", "120.01"},
        {QVariant(), {{"D", "119.70"}, {"C", "120"}}, Balance::Unbalanced, "", "", "", "119.70"},
    };
    for (const Case& c : cases) {
        Piece p = pieceWith(c.currency, c.lines);
        const size_t before = p.entries.size();
        const Balance b = balance(p, eur, "000");
        EXPECT_EQ(int(b), int(c.expected)) << c.currency.toString().toStdString();
        if (*c.extraAccount) {
            ASSERT_EQ(p.entries.size(), before + 1);
            EXPECT_EQ(p.entries.back().account, c.extraAccount);
            EXPECT_EQ(p.entries.back().side, c.extraSide);
            EXPECT_EQ(p.entries.back().amount, m(c.extraAmount));
            EXPECT_EQ(p.entries.back().line, int(before) + 1);
        } else {
            EXPECT_EQ(p.entries.size(), before);
        }
        if (b != Balance::Unbalanced) {
            EXPECT_EQ(p.debit(), p.credit());
        }
        EXPECT_EQ(p.line(1)->amount, m(c.customerAfter));
    }
}

TEST(PieceBalance, CreditNoteDifferenceIsNotAbsorbed) {
    // The customer line of a credit note is a credit: raising it widens the gap.
    Piece p = pieceWith("EUR", {{"C", "120"}, {"D", "119.99"}});
    const PostingContext eur{"XA", "EUR", kWaitingAccount};
    // Credits lead by 0.01, less than the 0.30 absorbed on an invoice, and still the piece is
    // refused.
    EXPECT_EQ(balance(p, eur, "000"), Balance::Unbalanced);
}

namespace {
data::DocumentHeader header(const char* ttc, const char* ht, const char* tv1) {
    data::DocumentHeader h;
    h.number = "001234";
    h.customer = "000123";
    h.name = "ATELIERS DURAND";
    h.date = QDate(2008, 4, 1);
    h.dueDate = QDate(2008, 4, 30);
    h.currency = "EUR";
    h.rate = 100000;
    h.ttc = m(ttc);
    h.ht = m(ht);
    h.tv1 = m(tv1);
    h.mark = "N";
    return h;
}
data::DocumentLine line(const char* account, const char* ht, const char* art = "ART", const char* cok = "000") {
    data::DocumentLine l;
    l.account = account;
    l.ht = m(ht);
    l.article = art;
    l.colour = cok;
    return l;
}
PostingAccounts seededAccounts() {
    PostingAccounts a;
    // Codes 2 and C share 445710200, so that account in a result does not tell which of them
    // supplied it; 445710100 and 708500000 each stand under one code.
    a.byCode = {{"1", "445710100"}, {"2", "445710200"}, {"B", "708500000"}, {"C", "445710200"}, {"D", "665000000"}};
    return a;
}
} // namespace

TEST(InvoicePiece, InvoiceAndCreditNote) {
    const PostingContext ctx{"XA", "EUR", "665000000"};
    Piece inv = buildInvoicePiece(ctx, seededAccounts(), header("120", "100", "20"), {line("706000000", "100")});
    ASSERT_EQ(inv.entries.size(), 3u);
    // The label keeps the first 10 characters of the name; AVOIR is padded to the seven characters
    // of FACTURE, so the rest of the label lines up.
    EXPECT_EQ(inv.label, "FACTURE No 001234/ATELIERS D");
    EXPECT_EQ(inv.entries[0].account, "411000123");
    EXPECT_EQ(inv.entries[0].side, "D");
    EXPECT_EQ(inv.entries[0].amount, m("120"));
    EXPECT_EQ(inv.entries[1].account, "445710100");
    EXPECT_EQ(inv.entries[1].side, "C");
    EXPECT_EQ(inv.entries[1].amount, m("20"));
    EXPECT_EQ(inv.entries[2].account, "706000000");
    EXPECT_EQ(inv.entries[2].side, "C");
    EXPECT_EQ(inv.entries[2].line, 3);

    Piece cn = buildInvoicePiece(ctx, seededAccounts(), header("-120", "-100", "-20"), {line("706000000", "-100")});
    EXPECT_EQ(cn.label, "AVOIR   No 001234/ATELIERS D");
    EXPECT_EQ(cn.entries[0].side, "C");
    EXPECT_EQ(cn.entries[0].amount, m("120"));
    EXPECT_EQ(cn.entries[1].side, "D");
    EXPECT_EQ(cn.entries[2].side, "D");
    EXPECT_EQ(cn.entries[2].amount, m("100"));
}

TEST(InvoicePiece, ACreditNoteWithACashDiscountBalancesLikeItsInvoice) {
    // 100 of sales, 2 % cash discount: 98 of base, 19.60 of VAT, 117.60 to pay.
    const PostingContext ctx{"XA", "EUR", "665000000"};
    for (const bool creditNote : {false, true}) {
        SCOPED_TRACE(creditNote ? "credit note" : "invoice");
        const char* sign = creditNote ? "-" : "";
        auto a = [&](const char* v) { return (std::string(sign) + v); };
        // The strings made by a() last only to the end of the full expression; header turns them
        // into Money before that, so no c_str() may be kept in a variable.
        data::DocumentHeader h = header(a("117.6").c_str(), a("98").c_str(), a("19.6").c_str());
        h.earlyPayment = 2;
        h.earlyPaymentAmount = m(a("2").c_str());
        Piece p = buildInvoicePiece(ctx, seededAccounts(), h, {line("706000000", a("100").c_str())});
        ASSERT_EQ(p.entries.size(), 4u);
        EXPECT_EQ(p.entries[1].account, "665000000");
        EXPECT_EQ(p.entries[1].side, creditNote ? "C" : "D");
        EXPECT_EQ(p.entries[1].amount, m("2"));
        // The invoice debits 117.60 + 2 and credits 100 + 19.60, 119.60 each; the credit note has
        // the same sums with the sides exchanged.
        EXPECT_EQ(p.debit(), m("119.6"));
        EXPECT_EQ(p.credit(), m("119.6"));
        EXPECT_EQ(balance(p, ctx, "000"), Balance::Balanced);
    }
}

TEST(InvoicePiece, HeaderAmountsGroupsAndDiscounts) {
    const PostingContext ctx{"XA", "EUR", "665000000"};
    data::DocumentHeader h = header("108", "90", "18");
    h.carriage = m("10");            // carriage with a VAT on carriage of 0
    h.earlyPayment = 0;              // no cash discount: fac_mes is not posted
    h.earlyPaymentAmount = m("4");
    h.discount = 10;                 // overall discount
    Piece p = buildInvoicePiece(ctx, seededAccounts(), h,
                                {line("706000000", "60"), line("706000000", "40"), line("707000000", "0")});
    // Customer, VAT, carriage, VAT on carriage and one entry for each of the two sales accounts:
    // the 60 and 40 lines are merged. Zero amounts still get their entry, while the unposted 4
    // would have made a seventh.
    ASSERT_EQ(p.entries.size(), 6u);
    EXPECT_EQ(p.entries[2].account, "708500000");
    EXPECT_EQ(p.entries[3].account, "445710200");   // VAT on carriage, 0
    EXPECT_EQ(p.entries[3].amount, Money(0));
    EXPECT_EQ(p.entries[4].account, "706000000");
    EXPECT_EQ(p.entries[4].amount, m("90"));        // 100 less 10 %
    EXPECT_EQ(p.entries[5].account, "707000000");
}

TEST(InvoicePiece, JournalsAndVkLineDiscount) {
    // 490000 and 490001 stand on either side of the limit for journal 04, and the same 490001
    // under IR stays in 02.
    EXPECT_EQ(journalOf("XA", "490001"), "04");
    EXPECT_EQ(journalOf("XA", "490000"), "02");
    EXPECT_EQ(journalOf("IR", "490001"), "02");

    const PostingContext vk{"VK", "EUR", "665000000"};
    data::DocumentHeader h = header("95", "95", "0");
    h.customer = "450001";
    data::DocumentLine l = line("706000000", "100");
    l.lineDiscount = 5;
    Piece p = buildInvoicePiece(vk, seededAccounts(), h, {l});
    EXPECT_EQ(p.entries[1].amount, m("95"));
    // 45 matches the start of the customer code 450001, not that of the document number 001234.
    EXPECT_EQ(p.entries[0].ana1, "45");
    EXPECT_EQ(p.entries[1].ana1, "45");
    h.discount = 10;   // an overall discount: the line discount is ignored
    Piece q = buildInvoicePiece(vk, seededAccounts(), h, {l});
    // 100 less 10 % is 90; with the 5 % line discount applied as well it would be 85.50.
    EXPECT_EQ(q.entries[1].amount, m("90"));
}

TEST(InvoicePiece, XkGroupsByArticleAndWritesAnalytics) {
    const PostingContext xk{"XK", "EUR", "665000000"};
    data::DocumentLine a = line("706000000", "10", "LIC", "ENG");
    data::DocumentLine b = line("706000000", "20", "PNEU", "000");
    b.stockRef = "PNEUSTK";
    Piece p = buildInvoicePiece(xk, seededAccounts(), header("30", "30", "0"), {a, b});
    // Both lines share account 706000000 and still make two entries, one per article, after the
    // customer's.
    ASSERT_EQ(p.entries.size(), 3u);
    EXPECT_EQ(p.entries[0].ana6.value_or(""), "000");
    EXPECT_EQ(p.entries[1].ana1, "COMPET");
    EXPECT_EQ(p.entries[1].ana6.value_or(""), "TW 36");
    EXPECT_EQ(p.entries[2].ana1, "PNEUSTK");
}

TEST(LineAccounts, CompletionAndSelection) {
    EXPECT_EQ(salesAccount(QVariant()), "700000000");
    // Short accounts are filled with zeros on the right to nine digits, and blanks around a full
    // one are trimmed.
    EXPECT_EQ(salesAccount("7060"), "706000000");
    EXPECT_EQ(salesAccount(" 707100000 "), "707100000");
    EXPECT_EQ(transferredMark("N"), "T");
    EXPECT_EQ(transferredMark("R"), "F");
    EXPECT_EQ(transferredMark(""), "T");
    // The marks that transferredMark writes, T and F, are refused, so a document already
    // transferred is not selected again. An empty mark is accepted but a Null one is not.
    auto std = selectionMarks("XA", false);
    EXPECT_TRUE(std("N"));
    EXPECT_TRUE(std(""));
    EXPECT_TRUE(std("R"));
    EXPECT_FALSE(std("T"));
    EXPECT_FALSE(std("F"));
    EXPECT_FALSE(std(QVariant()));
    auto vkSister = selectionMarks("VK", true);
    EXPECT_TRUE(vkSister("R"));
    EXPECT_FALSE(vkSister("N"));
}
