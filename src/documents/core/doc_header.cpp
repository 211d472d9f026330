/*
 * Carries a document's header between the entry card and the database: fills the card from a
 * customer, a supplier or a stored header, works out due dates and next numbers, and saves the
 * result. saveHeader is the main path: in one transaction it picks the number if asked, has
 * headerWrite turn the card into a record plus the list of columns to write, then writes the
 * header, the lines and the vehicle. Numbering runs from seriesClause through lastOfSeries to
 * nextOfSeries, and seriesClause and seriesEnd must agree on the same ranges. Saves over a stored
 * header first compare it with the row image taken when it was read. The remaining functions are
 * small lookups and text checks that hold no state between calls.
 */
#include "documents/core/doc_header.h"
#include "data/document_states.h"
#include "documents/core/doc_lines.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "data/writesession.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

#include <algorithm>

namespace documents {

bool sameEntry(const HeaderCard& a, const HeaderCard& b) {
    using C = HeaderCard;
    // Everything counts but these.
    static QString C::*const derived[] = {&C::txtmemo_clt, &C::txtexp,   &C::modeRglt,  &C::txtanccde,
                                                &C::txtcfm,      &C::txtcsf,   &C::txttar,    &C::Txtremf,
                                                &C::txtcrem,     &C::txtcrempa, &C::txtcsg,   &C::txttyp,
                                                &C::Txtdatf,     &C::Txtdatc};
    // The listed fields of a are copied over a copy of b, so the card's own equality then compares
    // just the rest. A field added to HeaderCard therefore counts as an entry until it is listed
    // above.
    HeaderCard other = b;
    for (QString C::*f : derived) other.*f = a.*f;
    return a == other;
}

namespace {

const shell::DocumentEdition& documentsOf(const QString& e) { return shell::editionOf(e).documents; }
bool isMultiDepot(const QString& e) { return documentsOf(e).multiDepot; }
bool isBeverage(const QString& e) { return documentsOf(e).beverage; }

// A field copied into a box only when it is not Null.
void copyIfSet(QString& target, const db::Recordset& rs, const char* field) {
    const QVariant v = rs.value(field);
    if (!v.isNull()) target = vb::Str(v);
}

// Null counts as 0 and a fraction is cut towards zero, so 1.9 gives 1.
int toInt(const QVariant& v) { return v.isNull() ? 0 : int(vb::CDbl(v)); }

// Adds days by taking off one month length after another. 20/01/2023 plus 45 days starts as day
// 65: less 31 it is day 34 of February, less 28 it is 06/03/2023.
QDate addDays(int d, int m, int y, int days) {
    // Carried over the month lengths (real leap years).
    d += days;
    while (d > monthLength(m, y)) {
        d -= monthLength(m, y);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return QDate(y, m, d);
}

// Zero-padded "dd/mm/yyyy", the layout joinedDate cuts by position.
QString dateOf(int d, int m, int y) {
    return QStringLiteral("%1/%2/%3").arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(y, 4, 10, QLatin1Char('0'));
}

} // namespace

// ---------------------------------------------------------------- card helpers

QString deliveryLine4(const QString& cp, const QString& town) { return cp + QLatin1Char(' ') + town.left(24); }

// Turns "25/03/2024" into "20240325", whose text order is the date order. The cut is by position
// alone, with no check that the text is a date.
QString joinedDate(const QString& t) { return t.mid(6, 4) + t.mid(3, 2) + t.mid(0, 2); }

bool isRealDate(const QString& t) { return data::dateFromText(t).isValid(); }

// ---------------------------------------------------------------- due date

int monthLength(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) return QDate::isLeapYear(year) ? 29 : 28;
    // The wrap keeps the index inside the table: month 0 reads December and month 13 reads
    // January. February is answered above because its length depends on the year.
    return days[(month - 1 + 12) % 12];
}

// Nothing comes back for a code without a row, which dueDate takes as "due on the document date".
// The database must be owned by a shared pointer, since the recordset is opened through
// shared_from_this.
std::optional<PaymentTermRow> findPaymentTerm(db::Database& zendaro, const QString& code) {
    auto rs = db::Recordset::open(zendaro.shared_from_this(),
                                  QStringLiteral("Select * from strparrgt where cde_rglt = ?"), {code});
    if (rs->eof()) return std::nullopt;
    PaymentTermRow row;
    row.code = code;
    row.label = rs->value("lib_rglt");
    // The three values are cut to whole numbers here, whereas ConversionTerm keeps them as
    // doubles. The two readings of strparrgt are therefore not interchangeable.
    row.rule = TermRule{toInt(rs->value("a")), toInt(rs->value("b")), toInt(rs->value("c"))};
    return row;
}

// Works on separate day, month and year so that each step can leave a day the month does not have
// until it is clamped. The steps are the term b, the end of month a and the fixed day c, and
// gvRule changes their order as well as the test on c.
QString dueDate(bool gvRule, const QString& code, const QString& documentDate, const std::optional<TermRule>& term) {
    const QDate doc = data::dateFromText(documentDate);
    // A text that is no date goes back as typed, so the caller sees its own entry again rather
    // than an invented date.
    if (!doc.isValid()) return documentDate;
    int d = doc.day(), m = doc.month(), y = doc.year();
    auto nextMonth = [&] {
        if (++m > 12) {
            m = 1;
            ++y;
        }
    };
    // Code 11 under this rule has two fixed days and does not read the term, so it works even when
    // the code has no row. Days 1 to 15 give the 20th of the same month, later days the 5th of the
    // next: 16/12/2024 gives 05/01/2025.
    if (gvRule && code == QLatin1String("11")) {
        if (d >= 16) {
            nextMonth();
            return dateOf(5, m, y);
        }
        return dateOf(20, m, y);
    }
    if (!term) return documentDate;
    const int a = term->a, c = term->c;
    const int b = term->b < 0 ? 0 : term->b;   // a negative term adds nothing
    auto addTerm = [&] {
        // Below 8, b counts months. One year's carry is enough because December plus 7 is 19,
        // which becomes month 7 of the next year.
        if (b < 8) {
            m += b;
            if (m > 12) {
                m -= 12;
                ++y;
            }
        }
        // The values 8 and 9 stand for days instead of months: 8 adds 10 days and 9 adds 45.
        // addDays already returns a real date, so this branch needs no clamp.
        if (b == 8 || b == 9) {
            const QDate moved = addDays(d, m, y, b == 8 ? 10 : 45);
            d = moved.day();
            m = moved.month();
            y = moved.year();
        } else {
            // 31/01/2023 plus one month would be 31/02; the day is brought back to 28 before the
            // later steps compare or print it.
            d = std::min(d, monthLength(m, y));
        }
    };
    // The order of the two steps shows in the result. For 10/02/2023 with a = 1, b = 1 and c = 0,
    // this branch goes to 28/02 first and then adds the month, giving 28/03/2023; the other adds
    // the month first and then goes to its end, giving 31/03/2023.
    if (gvRule) {
        if (a == 1) d = monthLength(m, y);
        addTerm();
        if (c != 0) {
            // Here a term without months moves to the next month even when the fixed day is still
            // ahead. 05/03 with a = 0, b = 0 and c = 10 gives 10/04, while the other branch gives
            // 10/03. A negative b counts as 0 in this test too.
            if (d > c || b == 0) nextMonth();
            d = c;
        }
    } else {
        addTerm();
        if (a == 1) d = monthLength(m, y);
        if (c != 0) {
            // The fixed day must not fall before the date reached so far, so a day already past c
            // goes to the next month: 25/03 with c = 10 gives 10/04.
            if (d > c) nextMonth();
            d = c;
        }
    }
    // A fixed day past the end of its month falls on the month's last day.
    d = std::min(d, monthLength(m, y));
    return dateOf(d, m, y);
}

// ---------------------------------------------------------------- numbering

QString seriesClause(const Context& c, Kind k) {
    // Each non-empty clause returned below must begin with exactly " where ", because
    // highestNumber cuts off those seven characters and puts the rest in parentheses. The bounds
    // compare fac_no as text, which matches the order of the numbers as long as they have six
    // digits.
    const QString& e = c.edition;
    if (isSupplierKind(k)) return QString();   // one series per supplier file
    if (isMultiDepot(e)) {
        if (c.atDepot(shell::depots().ostrane.user)) return QStringLiteral(" where fac_no < '450000' or (fac_no > '490000' and fac_no < '720000')");
        if (c.atDepot(shell::depots().ivrene.user)) return QStringLiteral(" where fac_no >= '450000' and fac_no < '720000'");
        if (c.atDepot(shell::depots().tarbel.user)) return QStringLiteral(" where fac_no >= '720000'");
        // A user at none of these depots gets no clause, so the highest number of the whole file
        // leads the series.
        return QString();
    }
    if (documentsOf(e).trade) {
        // The bound leaves higher numbers out of the maximum. With 100250 and 115003 in the file,
        // this station's next quote is 100251, where a station without a clause would get 115004.
        if (c.vqd == shell::tradeRepresentatives().invoicingStation && k == Kind::DEV) return QStringLiteral(" where fac_no < '110000'");
        if (c.vqd == shell::tradeRepresentatives().invoicingStation && k == Kind::CDE) return QStringLiteral(" where fac_no < '210000'");
        if (c.vqd == shell::tradeRepresentatives().first && k == Kind::DEV) return QStringLiteral(" where fac_no < '120000'");
        return QString();
    }
    if (documentsOf(e).localInvoiceBlocks && k == Kind::FAC) {
        // In the data folder the numbers of the local blocks are left out of the maximum, so a
        // local invoice stored there does not pull this series up into the blocks.
        if (!c.localFolder) return QStringLiteral(" where fac_no < '%1'").arg(kLocalInvoicesFrom);
        // Fixed numbers of the block, made here: no typed value.
        const NumberBlock b = localInvoiceBlock(c.vqd);
        // Both bounds are exclusive. The number in b.after is the starting point that lastOfSeries
        // returns for an empty block and is not given itself; the first invoice is the one after
        // it.
        return b.below.isEmpty() ? QStringLiteral(" where fac_no > '%1'").arg(b.after)
                                 : QStringLiteral(" where fac_no > '%1' and fac_no < '%2'").arg(b.after, b.below);
    }
    if (isBeverage(e) && k == Kind::FAC && !c.localFolder) return QStringLiteral(" where fac_no < '500000'");
    return QString();
}

// A workstation named by a single digit has a block of its own: "3" starts three block sizes above
// kLocalInvoicesFrom. Any other name, such as an empty one, a letter or two digits, counts as 0
// and shares that block.
NumberBlock localInvoiceBlock(const QString& workstation) {
    const QString code = workstation.trimmed();
    const int n = code.size() == 1 && code.at(0).isDigit() ? code.at(0).digitValue() : 0;
    const int after = kLocalInvoicesFrom + n * kLocalInvoiceBlockSize;
    const int below = after + kLocalInvoiceBlockSize;
    // An end past 999999 has no six-digit code. The empty text means no upper bound, and the
    // series then stops at the limit in numberAfter.
    return {data::code6(after), below > 999999 ? QString() : data::code6(below)};
}

// Gives the first number the series must not reach, empty when only the six-digit limit applies.
// Its cases follow the invoice cases of seriesClause: if one range changes there, it has to change
// here too, or the series would run into its neighbour's numbers.
QString seriesEnd(const Context& c, Kind k) {
    if (k != Kind::FAC) return QString();
    if (documentsOf(c.edition).localInvoiceBlocks)
        return c.localFolder ? localInvoiceBlock(c.vqd).below : data::code6(kLocalInvoicesFrom);
    if (isBeverage(c.edition) && !c.localFolder) return data::code6(kLocalInvoicesFrom);
    return QString();
}

// Takes the highest number in use plus one, so a gap left by a deleted document in the middle of
// the series is not filled. Nothing comes back when the series is full.
std::optional<QString> nextOfSeries(db::Database& docs, const Context& c, Kind k) {
    const std::optional<QString> n = numberAfter(lastOfSeries(docs, c, k));
    const QString end = seriesEnd(c, k);
    // The end itself is refused: with an end of "500000", 499998 leads to 499999, and 499999 leads
    // to nothing. The comparison is on text and relies on both sides having six digits.
    if (n && !end.isEmpty() && *n >= end) return std::nullopt;
    return n;
}

// 450000 gives 450001, and 999999 gives nothing as the next number would need a seventh digit. The
// sum is done in 64 bits, and a result below 1 is raised to 1, so a series does not start at zero.
std::optional<QString> numberAfter(const QString& highest) {
    const qint64 next = qint64(vb::Val(highest)) + 1;
    if (next > 999999) return std::nullopt;
    return data::code6(next < 1 ? 1 : next);
}

QString highestNumber(db::Database& docs, const QString& clause, const QString& schema) {
    // With a schema the same question is put to an attached file; without one it goes to the
    // connection's own strfacent.
    const QString table = schema.isEmpty() ? QStringLiteral("strfacent") : schema + QStringLiteral(".strfacent");
    // The clauses are fixed texts of the series; they carry no typed value.
    const QString where = clause.isEmpty() ? QString() : QStringLiteral(" where (") + clause.mid(7) + QLatin1Char(')');
    // max() over no rows still returns one row holding Null, which becomes an empty text. That
    // empty text is how lastOfSeries recognises a series not yet started.
    const QVariant v = docs.scalar(QStringLiteral("select max(fac_no) from ") + table + where);
    return v.isNull() ? QString() : v.toString();
}

// Returns the number to count on from: the highest in use or, for a series with nothing in it yet,
// the number just before its first one.
QString lastOfSeries(db::Database& docs, const Context& c, Kind k) {
    const QString highest = highestNumber(docs, seriesClause(c, k));
    // An empty local block starts from its own lower bound. Without this the station's first
    // invoice would be counted from nothing and fall outside its block.
    if (highest.isEmpty() && c.localFolder && k == Kind::FAC && documentsOf(c.edition).localInvoiceBlocks)
        return localInvoiceBlock(c.vqd).after;
    // The beverage data folder keeps its invoices below the local ones: a
    // local file that holds no header yet starts above them, never on a
    // number the data folder has already given.
    if (highest.isEmpty() && c.localFolder && k == Kind::FAC && isBeverage(c.edition)) return data::code6(kLocalInvoicesFrom);
    if (!highest.isEmpty() || !isMultiDepot(c.edition)) return highest;
    // An empty series here gives 450001 as its first number, and the depot below gives 720001.
    // Other depots fall through with an empty text and start from 1.
    if (c.atDepot(shell::depots().ivrene.user)) return QStringLiteral("450000");
    if (c.atDepot(shell::depots().tarbel.user)) return QStringLiteral("720000");
    return highest;
}

QString headerAtOrAfter(db::Database& docs, const QString& number) {
    const QVariant at =
        docs.scalar(QStringLiteral("select fac_no from strfacent where fac_no >= ? order by fac_no limit 1"), {number});
    // A number in a gap leads to the next one, and a number past the end to the last. With 000010
    // and 000020 in the file, 000015 and 000021 both give 000020; an empty file gives an empty
    // text.
    if (!at.isNull()) return at.toString();
    const QVariant last = docs.scalar(QStringLiteral("select fac_no from strfacent order by fac_no desc limit 1"));
    return last.isNull() ? QString() : last.toString();
}

// ---------------------------------------------------------------- fill-in from the customer

bool deletedCardRefused(const db::Recordset& clt, const QString& edition, Kind k) {
    // A customer card marked deleted is refused except on a CSG document of the beverage edition,
    // where it can still be chosen.
    return !(isBeverage(edition) && k == Kind::CSG) && clt.text("clt_resp") == QLatin1String("FICHE SUPPRIMEE");
}

// Copies the customer into the card field by field. A Null field leaves its box as it was, while
// an empty text empties it, so what the card held before can show through. What the card cannot do
// itself (due date, dealer, document count, reminder) is handed back as flags and values for the
// caller.
CustomerFill fillFromCustomer(HeaderCard& card, const db::Recordset& clt, const QString& edition, Kind k, bool adding) {
    CustomerFill out;
    const bool gv = isBeverage(edition), vk = isMultiDepot(edition);
    if (deletedCardRefused(clt, edition, k)) {
        out.refused = true;
        // A refused customer loses just the code in the box; the other fields are not touched.
        card.Txtcde.clear();
        return out;
    }
    card.Txtcde = clt.text("clt_cod");
    copyIfSet(card.Txtint, clt, "clt_int");
    copyIfSet(card.Txtnom, clt, "clt_nom");
    copyIfSet(card.txtad1c, clt, "clt_ad1");
    copyIfSet(card.txtad2c, clt, "clt_ad2");
    copyIfSet(card.txtad3c, clt, "clt_ad3");
    copyIfSet(card.txtcpc, clt, "clt_cp");
    copyIfSet(card.txtvilc, clt, "clt_vil");
    copyIfSet(card.Txtad1, clt, "clt_adf1");
    copyIfSet(card.Txtad2, clt, "clt_adf2");
    copyIfSet(card.Txtad3, clt, "clt_adf3");
    copyIfSet(card.Txtcp, clt, "clt_cpf");
    copyIfSet(card.Txtvil, clt, "clt_vilf");
    // The second address is used only when all five of its boxes are empty. A single filled box
    // keeps the address as it is, so the two addresses are not mixed line by line.
    if (card.Txtad1.isEmpty() && card.Txtad2.isEmpty() && card.Txtad3.isEmpty() && card.Txtcp.isEmpty() &&
        card.Txtvil.isEmpty()) {
        card.Txtad1 = card.txtad1c;
        card.Txtad2 = card.txtad2c;
        card.Txtad3 = card.txtad3c;
        card.Txtcp = card.txtcpc;
        card.Txtvil = card.txtvilc;
    }
    copyIfSet(card.Txtliv1, clt, "clt_adl1");
    copyIfSet(card.Txtliv2, clt, "clt_adl2");
    copyIfSet(card.Txtliv3, clt, "clt_adl3");
    card.Txtliv4 = deliveryLine4(clt.text("clt_cpl"), clt.text("clt_vill"));
    // The test reads the record's postcode and town instead of Txtliv4, because deliveryLine4 puts
    // a space between them even when both are empty, so that box is not empty at this point.
    if (documentsOf(edition).trade && card.Txtliv1.isEmpty() && card.Txtliv2.isEmpty() && card.Txtliv3.isEmpty() &&
        clt.text("clt_cpl").isEmpty() && clt.text("clt_vill").isEmpty()) {
        card.Txtliv1 = card.txtad1c;
        card.Txtliv2 = card.txtad2c;
        card.Txtliv3 = card.txtad3c;
        card.Txtliv4 = deliveryLine4(card.txtcpc, card.txtvilc);
    }
    if (documentsOf(edition).salesperson) {
        copyIfSet(card.txtliv5, clt, "clt_adl4");
        copyIfSet(card.txtcomm, clt, "clt_comm");
    }
    copyIfSet(card.Txtrglt, clt, "clt_rglt");
    out.computeDueDate = adding;
    copyIfSet(card.txtexp, clt, "clt_exp");
    copyIfSet(card.txtcfm, clt, "clt_cdf");
    copyIfSet(card.txtcsf, clt, "clt_cdsf");
    copyIfSet(card.Txtrep, clt, "clt_rep");
    if (card.Txtrep.isEmpty()) card.Txtrep = QStringLiteral("00");
    copyIfSet(card.txttar, clt, "clt_tar");
    if (!clt.value("clt_rem").isNull()) card.Txtrem = vb::Format(clt.value("clt_rem"), QStringLiteral("00.00"));
    copyIfSet(card.txtcrem, clt, "clt_crem");
    if (vk) copyIfSet(card.txtcrempa, clt, "clt_rempa");
    copyIfSet(card.Txtnic, clt, "clt_nic");
    if (gv) {
        // The surcharge is set to zero for a customer flagged "N" and on delivery notes. For other
        // customers the box keeps its value.
        if (clt.text("clt_ffac") == QLatin1String("N") || k == Kind::BLV) card.Txtmaj = QStringLiteral("0");
        // Emptied before the copy below because copyIfSet skips a Null: without it a customer with
        // no memo would show the memo left by the one before. The other editions keep the box in
        // that case.
        card.txtmemoc.clear();
        card.txtmemo_clt.clear();
    }
    copyIfSet(card.txtmemoc, clt, "clt_memo");
    card.txtmemo_clt = card.txtmemoc;
    // Choosing a customer puts the card back to an ordinary document; setHeaderDealerAddresses and
    // headerWrite take their special path on "O".
    card.txttelmor = QStringLiteral("N");
    if (vk && k == Kind::BLV) {
        out.dealerBlock = true;
        out.dealerCode = clt.value("clt_concess");
    }
    out.countDocuments = documentsOf(edition).countsDocuments;
    if (gv || vk) out.reminder = reminderText(clt.value("clt_dat_rel"), clt.value("clt_mon_rel"));
    return out;
}

// A deleted supplier is refused before the card is touched, so even the code typed stays, unlike
// fillFromCustomer, which clears it.
bool fillFromSupplier(HeaderCard& card, const db::Recordset& fou) {
    if (fou.text("fou_resp") == QLatin1String("FICHE SUPPRIMEE")) return false;
    card.Txtcde = fou.text("fou_cod");
    copyIfSet(card.Txtnom, fou, "fou_nom");
    copyIfSet(card.Txtad1, fou, "fou_ad1");
    copyIfSet(card.Txtad2, fou, "fou_ad2");
    copyIfSet(card.Txtad3, fou, "fou_ad3");
    copyIfSet(card.Txtcp, fou, "fou_cp");
    copyIfSet(card.Txtvil, fou, "fou_vil");
    copyIfSet(card.txtmemoc, fou, "fou_memo");
    return true;
}

SupplierTerms supplierTerms(const db::Recordset& fou) {
    SupplierTerms t{fou.text("fou_exp"), fou.text("fou_reglt")};
    if (t.exportFlag.isEmpty()) t.exportFlag = QStringLiteral("N");
    // The same "*" that setHeaderOthers writes for an empty payment text, so a supplier without
    // terms reads alike on the card and in the stored header.
    if (t.paymentText.isEmpty()) t.paymentText = QStringLiteral("*");
    return t;
}

void copyCustomerCodes(HeaderCard& card, const db::Recordset& clt, const QString& edition) {
    // Set before the copy at the end so that a Null flag means "N" and not the flag of the
    // customer shown before. The codes between have no such reset and keep their value on a Null.
    card.txtexp = QStringLiteral("N");
    copyIfSet(card.txtcfm, clt, "clt_cdf");
    copyIfSet(card.txtcsf, clt, "clt_cdsf");
    copyIfSet(card.txttar, clt, "clt_tar");
    copyIfSet(card.txtcrem, clt, "clt_crem");
    if (isMultiDepot(edition)) copyIfSet(card.txtcrempa, clt, "clt_rempa");
    copyIfSet(card.txtexp, clt, "clt_exp");
    if (isBeverage(edition)) {
        card.txtcsg = QStringLiteral("N");
        copyIfSet(card.txtcsg, clt, "clt_csg");
    }
}

QString reminderText(const QVariant& date, const QVariant& amount) {
    // No reminder is shown for a missing amount, for zero or for a negative one; the empty text
    // means there is nothing to say.
    if (amount.isNull() || vb::CDbl(amount) <= 0) return QString();
    return QStringLiteral("Relance du : ") + vb::Str(date) + QStringLiteral(" pour ") + vb::Str(amount) +
           QStringLiteral(" €");
}

QString customerDocumentReference(db::Database& docs, const QString& customer, const QString& excludedNumber) {
    QString sql = QStringLiteral("select count(*) from strfacent where fac_cde = ? and fac_lg = 'ENT'");
    QVariantList params{customer};
    // A null text means no exclusion. An empty but non-null text still adds the condition, so a
    // caller counting everything must pass QString().
    if (!excludedNumber.isNull()) {
        sql += QStringLiteral(" and fac_no <> ?");
        params << excludedNumber;
    }
    const int n = docs.scalar(sql, params).toInt();
    // The second part is a count, not a stored number: a customer with seven headers in this file
    // gets "/0007". Deleting a header lowers it, so the same reference can come up again.
    return customer + QLatin1Char('/') + vb::Format(double(n), QStringLiteral("0000"));
}

std::optional<Dealer> findDealer(db::Database& zendaro, const QString& code) {
    auto rs = db::Recordset::open(zendaro.shared_from_this(), QStringLiteral("Select * from strconcess where con_cod = ?"),
                                  {code});
    if (rs->eof()) return std::nullopt;
    return Dealer{rs->value("con_typ"), rs->value("con_nom"), rs->value("con_ad1"),
                  rs->value("con_ad2"), rs->value("con_vil"), rs->value("con_clt")};
}

std::optional<DealerType> findDealerType(db::Database& zendaro, const QString& type) {
    auto rs = db::Recordset::open(zendaro.shared_from_this(), QStringLiteral("Select * from strtypconc where typ_type = ?"),
                                  {type});
    if (rs->eof()) return std::nullopt;
    return DealerType{rs->value("typ_code"), rs->value("typ_lib")};
}

// The code shown in the box sets the width for the row. With "12 # A" shown, the sign is at
// position 3, so two characters are taken and the row "30 # B" gives "30".
QString comboRowCode(const QString& shown, const QString& row) {
    const int p = shown.indexOf(QLatin1Char('#'));
    // A text shown without a code (typed over, or empty) gives no width: each
    // row then carries its own code, the text before its " #".
    if (p < 1) return comboCode(row);
    return row.left(p - 1);
}

QString comboCode(const QString& text) {
    const int p = text.indexOf(QLatin1Char('#'));
    // Without a sign, or with the sign as the first character, there is no code to cut. Otherwise
    // the character just before the sign is dropped with it: "30 # B" gives "30".
    if (p < 1) return QString();
    return text.left(p - 1);
}

// ---------------------------------------------------------------- saving

namespace {

// Strict reading of a numeric box: blank becomes "0" in the box itself as well as in the result,
// and any other text that is no number raises, which ends the save before its commit. Callers that
// must not alter the card pass a copy.
double headerNumber(QString& box, const char* field) {
    if (vb::Trim(box).isEmpty()) box = QStringLiteral("0");
    const std::optional<double> v = data::numberIn(box);
    if (!v)
        db::raise(db::errTypeMismatch, QStringLiteral("La zone %1 ne contient pas un nombre : %2")
                                           .arg(QString::fromLatin1(field), box));
    return *v;
}

// Lenient where headerNumber is strict: a text that is no number, or a negative one, counts as 0
// and does not stop the save. writeVehicle then takes 0 as "mileage not given".
double mileage(const QString& km) {
    const std::optional<double> v = data::numberIn(km);
    return v && *v > 0 ? *v : 0;
}

// For a vehicle already on file only the mileage can change; its make, model and codes go from the
// card to the vehicle file just when the row is created. Without a registration there is nothing
// to identify it by.
void writeVehicle(db::Database& session, const HeaderCard& card, const SaveRequest& r) {
    if (card.txtimm.isEmpty()) return;
    const double km = mileage(card.txtkm);
    // A document without a mileage (a quote taken over the telephone) says
    // nothing of the vehicle's: its last known mileage stays.
    const int changed =
        km > 0 ? session.execute(QStringLiteral("update zendaro.strvehicule set veh_km = ? where veh_clt = ? and veh_imm = ?"),
                                 {km, card.Txtcde, card.txtimm})
               : session.scalar(QStringLiteral("select count(*) from zendaro.strvehicule where veh_clt = ? and veh_imm = ?"),
                                {card.Txtcde, card.txtimm})
                     .toInt();
    // The count is either the rows just updated or the rows found, so above zero means the vehicle
    // is already on file. A missing one is created only when the caller asked for it.
    if (changed > 0 || !r.addVehicle) return;
    session.execute(QStringLiteral("insert into zendaro.strvehicule (veh_clt, veh_imm, veh_km, veh_mar, veh_mod, "
                                   "veh_vin, veh_radio, veh_sec, veh_cle, veh_moteur, veh_numfac, veh_tridate, "
                                   "veh_date, veh_mmaa) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', ?)"),
                    {card.Txtcde, card.txtimm, km, card.txtmarque, card.txtmodele, card.txtvin, card.txtradio,
                     card.txtsec, card.txtcle, card.txtmoteur, card.mskmmaa});
}

// Rewrites the lines of a changed document from its header, through the
// line writer: the header's copies on every line, the VAT code and account of
// each article line whose article exists, the vehicle on article lines.
void rewriteLines(db::Database& session, const HeaderCard& card, const SaveRequest& r) {
    const QString& e = r.ctx.edition;
    const bool exportParty = card.txtexp != QLatin1String("N");
    // headerNumber may write "0" back into its box, and the card is const here, so it works on a
    // copy.
    QString remf = card.Txtrem;
    const double rem = headerNumber(remf, "Txtrem");
    // The lines take their date from Txtdatf, while the header takes its own from Mskfdat. The
    // caller must keep the two boxes in step, or header and lines would carry different dates.
    const QDate date = data::dateFromText(data::textFromSortable(card.Txtdatf));
    for (data::DocumentLine l : data::readDocumentLines(session, card.Txtno)) {
        // Only the columns named here are written, so quantities, prices and texts of the line
        // stay as stored. The list is built afresh for each line because the additions below
        // depend on the line.
        QStringList columns{"fac_no", "fac_lg", "fac_cde", "fac_rep", "fac_dat", "fac_cfm", "fac_csf", "fac_remf"};
        // Taken before any field changes: it holds the old customer, which the deposit move at the
        // end of the loop needs.
        const data::DocumentLine before = l;
        l.customer = card.Txtcde;
        l.representative = card.Txtrep;
        l.date = date;
        l.customerFamily = card.txtcfm;
        l.customerSubFamily = card.txtcsf;
        l.lineDiscount = rem;
        if (documentsOf(e).salesperson) {
            l.commercial = card.txtcomm;
            columns << QStringLiteral("fac_comm");
        }
        if (documentsOf(e).postalCodeOnLines) {
            l.postcode = card.Txtcp;
            columns << QStringLiteral("fac_cp");
        }
        if (!l.isTextLine()) {
            auto article = db::Recordset::open(session.shared_from_this(),
                                               QStringLiteral("Select * from zendaro.strarticle where ref_art = ? and col_art = ?"),
                                               {l.article, l.colour});
            // When the article is no longer on file, the two columns are not added and the line
            // keeps its stored VAT code and account.
            if (!article->eof()) {
                const LineAccount acc = lineAccount(*article, exportParty);
                l.vatCode = acc.tva;
                l.account = acc.cpta;
                columns << QStringLiteral("fac_tva") << QStringLiteral("fac_cpta");
            }
            l.registration = card.txtimm;
            l.km = mileage(card.txtkm);
            columns << QStringLiteral("fac_imm") << QStringLiteral("fac_km");
        }
        data::writeDocumentLine(session, l, QStringLiteral("main"), columns);
        // The line's deposits go with it to its new customer, as a line
        // deleted from the old one and written for the new one would move
        // them; a later change or deletion of the line then gives them back
        // where they are.
        if (before.customer != l.customer) {
            const FacgesProfile& p = r.profile ? *r.profile : facgesProfile(e);
            // The old copy still names the old customer, so the first call takes the deposit off
            // there and the second books it with the new one. Done with the changed line twice,
            // the two would cancel out.
            moveLineDeposit(p, session, before, -1);
            moveLineDeposit(p, session, l, +1);
        }
    }
}

// Sets one field of the record and notes its column.
struct HeaderFields {
    data::DocumentHeader& h;
    QStringList& columns;
    // Sets the value and names its column together, as a field set without its column would not be
    // written. A later call on the same field wins, which the steps of headerWrite rely on;
    // headerWrite then drops the repeated names.
    template <class T, class V> void set(const char* column, T data::DocumentHeader::*field, V&& value) {
        h.*field = std::forward<V>(value);
        columns << QString::fromLatin1(column);
    }
};

} // namespace

// Starts from VAT code "2" and an account of zeros, which stay wherever the article's own field is
// empty. An export customer gets VAT code "0" whatever the article says, and the account of
// cpte_art in place of cpt_art.
LineAccount lineAccount(const db::Recordset& article, bool exportCustomer) {
    LineAccount a{QStringLiteral("2"), QStringLiteral("000000000")};
    if (exportCustomer) {
        a.tva = QStringLiteral("0");
        if (!article.text("cpte_art").isEmpty()) a.cpta = article.text("cpte_art");
    } else {
        if (!article.text("tva_art").isEmpty()) a.tva = article.text("tva_art");
        if (!article.text("cpt_art").isEmpty()) a.cpta = article.text("cpt_art");
    }
    return a;
}

namespace {

// The party: customer, addresses and delivery block as typed.
void setHeaderParty(HeaderFields& f, const HeaderCard& card, const QString& e) {
    using H = data::DocumentHeader;
    const bool vk = isMultiDepot(e);
    f.set("fac_cde", &H::customer, card.Txtcde);
    f.set("fac_int", &H::contact, card.Txtint);
    f.set("fac_nom", &H::name, card.Txtnom);
    f.set("fac_ad1", &H::address1, card.Txtad1);
    f.set("fac_ad2", &H::address2, card.Txtad2);
    f.set("fac_ad3", &H::address3, card.Txtad3);
    f.set("fac_cp", &H::postcode, card.Txtcp);
    f.set("fac_vil", &H::town, card.Txtvil);
    f.set("fac_liv1", &H::delivery1, card.Txtliv1);
    f.set("fac_liv2", &H::delivery2, card.Txtliv2);
    f.set("fac_liv3", &H::delivery3, card.Txtliv3);
    f.set("fac_liv4", &H::delivery4, card.Txtliv4);
    f.set("fac_ad1c", &H::billing1, card.txtad1c);
    f.set("fac_ad2c", &H::billing2, card.txtad2c);
    f.set("fac_ad3c", &H::billing3, card.txtad3c);
    f.set("fac_cpc", &H::billingPostcode, card.txtcpc);
    f.set("fac_vilc", &H::billingTown, card.txtvilc);
    if (documentsOf(e).deliveryReference) f.set("fac_blint", &H::noteReference, card.Txtnumbl);
    if (documentsOf(e).salesperson) {
        f.set("fac_liv5", &H::delivery5, card.txtliv5);
        f.set("fac_comm", &H::commercial, card.txtcomm);
    }
    if (vk) f.set("fac_dep", &H::depot, card.txtdep);
}

// Representative, supplier, dates, currency and the terms of payment.
void setHeaderTerms(HeaderFields& f, HeaderCard& card, bool supplier) {
    using H = data::DocumentHeader;
    f.set("fac_rep", &H::representative, card.Txtrep);
    f.set("fac_frn", &H::supplier, card.Txtfrn);
    f.set("fac_cdat", &H::orderDate, data::dateFromText(card.mskcdat));
    f.set("fac_fdat", &H::date, data::dateFromText(card.Mskfdat));
    f.set("fac_edat", &H::dueDate, data::dateFromText(card.Mskedat));
    // No value is set for these two: naming them asks the header writer to fill them from the
    // record it is given.
    f.columns << QStringLiteral("fac_datc") << QStringLiteral("fac_datf");
    // The supplier manager keeps the currency chosen on its header.
    if (!supplier) card.Txtsai = QStringLiteral("EUR");
    f.set("fac_sai", &H::currency, card.Txtsai);
    f.set("fac_eur", &H::rate, std::optional<double>(card.Txteur));
    f.set("fac_nic", &H::nic, card.Txtnic);
    f.set("fac_rglt", &H::payment, card.Txtrglt);
    // The amounts from here down pass through headerNumber, so a blank box turns into "0" on the
    // card and a wrong text raises. The record is still in memory at this point, so the header has
    // not been written.
    f.set("fac_esc", &H::earlyPayment, headerNumber(card.Txtesc, "Txtesc"));
    f.set("fac_rem", &H::discount, headerNumber(card.Txtrem, "Txtrem"));
    f.set("fac_maj", &H::surcharge, vb::Money::fromDouble(headerNumber(card.Txtmaj, "Txtmaj")));
    f.set("fac_acpt", &H::deposit, vb::Money::fromDouble(headerNumber(card.Txtacpt, "Txtacpt")));
    f.set("fac_port", &H::carriage, vb::Money::fromDouble(headerNumber(card.Txtport, "Txtport")));
    f.set("fac_exo", &H::exemptCarriage, vb::Money::fromDouble(headerNumber(card.Txtexo, "Txtexo")));
    f.set("fac_fco", &H::carriagePaid, card.franco ? QStringLiteral("O") : QStringLiteral("N"));
}

// The posting mark and the addresses a multi-depot document takes from its
// dealer or its order instead of those typed.
void setHeaderDealerAddresses(HeaderFields& f, const HeaderCard& card, const SaveRequest& r) {
    using H = data::DocumentHeader;
    const bool vk = isMultiDepot(r.ctx.edition);
    // Whatever mark is stored, a save that includes the party block writes the open one, or its
    // sister form below. A change must therefore not be started on a document already transferred.
    f.set("fac_cpt", &H::mark, data::stateLetter(data::DocumentState::Open));
    auto deliveryFromBilling = [&] {
        f.set("fac_liv1", &H::delivery1, card.Txtad1);
        f.set("fac_liv2", &H::delivery2, card.Txtad2);
        f.set("fac_liv3", &H::delivery3, card.Txtad3);
        f.set("fac_liv4", &H::delivery4, card.Txtcp + card.Txtvil.left(25));
    };
    if (vk && card.txttelmor == QLatin1String("O")) {
        f.set("fac_cpt", &H::mark, data::stateLetter(data::DocumentState::SisterOpen));
        // The address is read from the card and not from the record, so what was typed survives in
        // the delivery block although the next lines replace the document's address.
        deliveryFromBilling();
        f.set("fac_ad1", &H::address1, QStringLiteral("TELMOR FRANCE"));
        f.set("fac_ad2", &H::address2, QString());
        f.set("fac_ad3", &H::address3, QString());
        f.set("fac_cp", &H::postcode, card.txttypcode);
        f.set("fac_vil", &H::town, QString());
        // Without a dealer the billing address stays as setHeaderParty wrote it from the card.
        if (r.sisterDealer) {
            const Dealer& d = *r.sisterDealer;
            f.set("fac_ad1c", &H::billing1, vb::Str(d.nom));
            f.set("fac_ad2c", &H::billing2, vb::Str(d.ad1));
            f.set("fac_ad3c", &H::billing3, vb::Str(d.ad2));
            f.set("fac_cpc", &H::billingPostcode, QString());
            f.set("fac_vilc", &H::billingTown, vb::Str(d.vil).left(25));
        }
    }
    if (vk && r.kind == Kind::CDE) {
        deliveryFromBilling();
        if (r.order.dealerFound) {
            // Cleared first so that, when the dealer is found but no customer address came with
            // the order, the typed billing address does not remain. A list shorter than five items
            // also leaves its missing parts empty, as value() returns an empty text there.
            for (QString H::*field : {&H::billing1, &H::billing2, &H::billing3, &H::billingPostcode, &H::billingTown})
                f.h.*field = QString();
            f.set("fac_blint", &H::noteReference, r.order.blint);
            if (r.order.customerAddress) {
                const QStringList& a = *r.order.customerAddress;
                f.h.billing1 = a.value(0);
                f.h.billing2 = a.value(1);
                f.h.billing3 = a.value(2);
                f.h.billingPostcode = a.value(3);
                f.h.billingTown = a.value(4).left(25);
            }
            f.columns << QStringLiteral("fac_ad1c") << QStringLiteral("fac_ad2c") << QStringLiteral("fac_ad3c")
                      << QStringLiteral("fac_cpc") << QStringLiteral("fac_vilc");
        }
    }
}

// Export, vehicle, key and supplier-order fields.
void setHeaderOthers(HeaderFields& f, const HeaderCard& card, const SaveRequest& r, bool supplier) {
    using H = data::DocumentHeader;
    const QString& e = r.ctx.edition;
    f.set("fac_dop", &H::vatExemption, card.txtexp == QLatin1String("O") ? QStringLiteral("E") : QString());
    f.set("fac_ncl", &H::secondMark, card.txtncl);
    if (isBeverage(e)) f.set("fac_bl", &H::notes, card.txtnemp);
    f.set("fac_imm", &H::registration, card.txtimm);
    f.set("fac_km", &H::km, mileage(card.txtkm));
    // The first three delivery lines hold make, model and VIN when the vehicle block is in use.
    // This must run after the party and dealer steps, which set the same fields, or their
    // addresses would win; fillCardForChange reads the fields back the same way.
    if (r.vehicleBlockInUse) {
        f.set("fac_liv1", &H::delivery1, card.txtmarque);
        f.set("fac_liv2", &H::delivery2, card.txtmodele);
        f.set("fac_liv3", &H::delivery3, card.txtvin);
    }
    f.set("fac_radio", &H::radioCode, card.txtradio);
    f.set("fac_sec", &H::securityCode, card.txtsec);
    f.set("fac_cle", &H::keyCode, card.txtcle);
    if (r.kind == Kind::CDF) {
        // The delivery dates of a supplier order, as their boxes show them.
        f.set("fac_dlp", &H::plannedDelivery, card.mskdlp);
        f.set("fac_liv", &H::delivered, card.mskliv);
        // Copies of the two dates in year-month-day order, because the "dd/mm/yyyy" text does not
        // sort by date: "01/12/2024" would come before "02/01/2024".
        f.set("fac_dlp_tri", &H::plannedDeliverySort, joinedDate(card.mskdlp));
        f.set("fac_liv_tri", &H::deliveredSort, joinedDate(card.mskliv));
    }
    // The supplier's payment text; the column takes no empty text.
    if (supplier)
        f.set("mode_rglt", &H::paymentText, card.modeRglt.isEmpty() ? QStringLiteral("*") : card.modeRglt);
}

} // namespace

// Builds the record and its column list without touching the database. It starts from base, so
// fields that no step sets keep the stored values. The order of the steps matters because later
// ones overwrite delivery lines and addresses set by earlier ones. The card may change: blank
// amounts become "0" and the currency can be set.
HeaderWrite headerWrite(HeaderCard& card, const SaveRequest& r, data::DocumentHeader base) {
    HeaderWrite out{std::move(base), {}};
    HeaderFields f{out.header, out.columns};
    const QString& e = r.ctx.edition;
    const bool supplier = isSupplierKind(r.kind);
    // The stored addresses of such a document came partly from the dealer and not from the card,
    // so changing it must not write the card's over them. Skipping the party block also leaves the
    // customer code and the mark as stored, and a save from the footer does the same.
    const bool keepsStoredAddresses = card.txttelmor == QLatin1String("O") && r.mode == SaveMode::Change;
    const bool partyBlock = !keepsStoredAddresses && !r.fromFooter;
    if (partyBlock) setHeaderParty(f, card, e);
    setHeaderTerms(f, card, supplier);
    if (partyBlock) setHeaderDealerAddresses(f, card, r);
    setHeaderOthers(f, card, r, supplier);
    out.columns.removeDuplicates();
    return out;
}

// Everything from the choice of number to the vehicle belongs to one transaction. The refusals
// return before the commit and come with the number concerned, so the caller can name it; a raised
// error likewise leaves the caller's card unchanged.
SaveOutcome saveHeader(HeaderCard& card, const SaveRequest& r) {
    data::WriteSession session(r.dataFolder, r.documentFile);
    session.attach(QStringLiteral("zendaro.mdb"));
    db::Database& db = *session;
    db::Transaction tx(db);
    SaveOutcome out;
    HeaderCard work = card;   // the card changes only when the write is kept
    const auto withTotal = [&](HeaderWrite& w) {
        if (!r.qmTotal) return;
        w.header.ht = vb::Money::fromDouble(vb::CDbl(*r.qmTotal));
        w.columns << QStringLiteral("fac_ht");
    };
    if (r.mode == SaveMode::Add) {
        if (r.renumber) {
            // The number is worked out again from the file at the moment of saving, as another
            // workstation may have taken the one shown on the card since.
            const std::optional<QString> n = nextOfSeries(db, r.ctx, r.kind);
            if (!n) return SaveOutcome{SaveStatus::SeriesFull, work.Txtno};
            work.Txtno = *n;
        }
        // Checked for a number just computed as well as for a typed one: a series clause can leave
        // numbers out of the maximum that the file nevertheless holds.
        if (db.scalar(QStringLiteral("select count(*) from strfacent where fac_no = ?"), {work.Txtno}).toInt() > 0)
            return SaveOutcome{SaveStatus::NumberUsed, work.Txtno};
        data::DocumentHeader base;
        base.number = work.Txtno;
        base.customer = work.Txtcde;
        HeaderWrite w = headerWrite(work, r, std::move(base));
        // The number and customer were put straight into the record, not through HeaderFields, so
        // their columns are named here. That also covers a save from the footer, where the party
        // block that would name fac_cde is skipped.
        w.columns << QStringLiteral("fac_no") << QStringLiteral("fac_lg") << QStringLiteral("fac_cde");
        withTotal(w);
        data::writeDocumentHeader(db, w.header, QStringLiteral("main"), w.columns, data::RowWrite::Add);
        // A new document gets line "000" along with its header. deleteDocument leaves this line
        // out when it gives back bookings and keeps it when only the lines are removed.
        data::DocumentLine zero;
        zero.number = work.Txtno;
        zero.line = QStringLiteral("000");
        zero.customer = work.Txtcde;
        zero.date = data::dateFromText(data::textFromSortable(work.Txtdatf));
        data::writeDocumentLine(db, zero, QStringLiteral("main"), {"fac_no", "fac_lg", "fac_cde", "fac_dat"},
                                data::RowWrite::Add);
    } else {
        auto rs = db::Recordset::open(session.database(), QStringLiteral("Select * from strfacent where fac_no = ?"),
                                      {work.Txtno});
        if (rs->eof()) return SaveOutcome{SaveStatus::NumberMissing, work.Txtno};
        // Only a header still as it was read is written over.
        if (r.mode == SaveMode::Change) r.image.checkUnchanged(*rs);
        // The stored header is the base for the change, so columns the card knows nothing of keep
        // their values. The recordset is let go before the same row is written.
        data::DocumentHeader stored = data::headerOf(*rs);
        rs.reset();
        if (r.mode == SaveMode::Change) {
            HeaderWrite w = headerWrite(work, r, std::move(stored));
            withTotal(w);
            data::writeDocumentHeader(db, w.header, QStringLiteral("main"), w.columns);
            // Comes after the header in the same transaction, so customer, date and discount
            // cannot differ between the header and its lines if one of the writes fails.
            rewriteLines(db, work, r);
        } else if (r.qmTotal) {
            HeaderWrite w{std::move(stored), {}};
            withTotal(w);
            data::writeDocumentHeader(db, w.header, QStringLiteral("main"), w.columns);
        }
    }
    if (r.mode != SaveMode::Neither) writeVehicle(db, work, r);
    tx.commit();
    // Only after the commit does the caller's card receive the new number, the zeros put in blank
    // boxes and the currency. After a failure it still shows what was typed.
    card = work;
    out.number = work.Txtno;
    return out;
}

void saveInvoicingAddress(const QString& dataFolder, const QString& documentFile, const HeaderCard& card,
                          const db::RowImage& image) {
    data::WriteSession session(dataFolder, documentFile);
    db::Transaction tx(*session);
    auto rs = db::Recordset::open(session.database(), QStringLiteral("Select * from strfacent where fac_no = ?"),
                                  {card.Txtno});
    // Compared before the edit, so a header changed by another workstation since it was read is
    // not overwritten. Just the five address columns below are written; the lines hold their own
    // postcode copy, which is not updated here.
    image.checkUnchanged(*rs);
    rs->edit();
    rs->setValue(QStringLiteral("fac_ad1"), card.Txtad1);
    rs->setValue(QStringLiteral("fac_ad2"), card.Txtad2);
    rs->setValue(QStringLiteral("fac_ad3"), card.Txtad3);
    rs->setValue(QStringLiteral("fac_cp"), card.Txtcp);
    rs->setValue(QStringLiteral("fac_vil"), card.Txtvil);
    rs->update();
    tx.commit();
}

void writeAutomaticLines(const QString& dataFolder, const QString& documentFile, Kind k, const QString& number,
                         const QString& datf, const QString& memo) {
    data::WriteSession session(dataFolder, documentFile);
    db::Transaction tx(*session);
    auto line = [&](const char* lg, const QString& lib, const QString& text) {
        // A plain insert: nothing looks for a line of the same number, so this is to be called
        // once for a document. The date goes into fac_dat as passed and must already be in the
        // form that column holds.
        session->execute(QStringLiteral("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_libs, "
                                        "fac_qtel, fac_pa, fac_px, fac_remx, fac_remf, fac_pv, fac_ht, fac_tar, fac_tva, "
                                        "fac_cde, fac_cpta, fac_rep, fac_ori, fac_bl, fac_dat, fac_memo) values (?, ?, "
                                        "'LIBELLE', 'TXT', ?, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '000000000', '00', 'X', "
                                        "'000000', ?, ?)"),
                         {number, QString::fromLatin1(lg), lib, datf, text});
    };
    if (k == Kind::DEV) line("001", QStringLiteral("A l'attention de"), QStringLiteral("A l'attention de "));
    line("999", QStringLiteral("texte auto"), memo);
    tx.commit();
}

void saveExciseNumber(const QString& dataFolder, const QString& documentFile, const QString& number,
                      const QString& excise, const db::RowImage& image) {
    data::WriteSession session(dataFolder, documentFile);
    db::Transaction tx(*session);
    auto rs = db::Recordset::open(session.database(), QStringLiteral("Select * from strfacent where fac_no = ?"), {number});
    image.checkUnchanged(*rs);
    rs->edit();
    rs->setValue(QStringLiteral("fac_bl"), excise);
    // The number and its "O" flag go together; fillCardForChange reads them back as a pair for the
    // beverage header.
    rs->setValue(QStringLiteral("fac_ncl"), QStringLiteral("O"));
    rs->update();
    tx.commit();
}

// ---------------------------------------------------------------- balance and totals

Balance customerBalance(db::Database& compta, const QString& customer) {
    Balance b;
    auto rs = db::Recordset::open(compta.shared_from_this(),
                                  QStringLiteral("Select * from strecrit where mvt_cpt = ? order by tri_mvt,mvt_num,mvt_pie"),
                                  {QStringLiteral("411") + customer});
    // A customer without entries shows a bare "0" with no side named. If there are entries but
    // none counts, the result is "0.00 Débit" instead.
    if (rs->eof()) {
        b.label = QStringLiteral("0");
        b.amount = QStringLiteral("0");
        return b;
    }
    for (; !rs->eof(); rs->moveNext()) {
        if (rs->text("mvt_num") == QLatin1String("**")) continue;
        // Each entry is rounded to cents before it is added, so the balance equals the sum of the
        // amounts as displayed. Any code other than "C" counts as a debit.
        const vb::Money amount = vb::RoundHalfAway(rs->money(QStringLiteral("mvt_mon")), 2);
        if (rs->text("mvt_cod") == QLatin1String("C")) b.credit += amount;
        else b.debit += amount;
    }
    // The balance is shown without a sign and its side in words: debits of 120.00 and credits of
    // 150.50 give "30.50 Crédit". Equal sides count as debit.
    const bool credit = b.credit > b.debit;
    const vb::Money balance = credit ? b.credit - b.debit : b.debit - b.credit;
    b.amount = vb::Format(balance, QStringLiteral("#######0.00"));
    b.label = b.amount + (credit ? QStringLiteral(" Crédit") : QStringLiteral(" Débit"));
    return b;
}

double leadingNumber(const QString& caption) {
    QString t = caption;
    // Plain, no-break and narrow no-break spaces can all separate thousands. Without removing
    // them, a caption such as "1 234 €" might not be read as the 1234 it shows.
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    return vb::Val(t);
}

QString runningTotalText(const vb::Money& total, bool gv) {
    return vb::Format(total, gv ? QStringLiteral("### ##0.000") : QStringLiteral("### ##0.00"));
}

// ---------------------------------------------------------------- footer

BoxCheck checkAmount(const QString& text) {
    // A text that is no number is replaced by "0" and the focus is asked back to the box; a valid
    // one is kept exactly as typed.
    BoxCheck c{text};
    if (!data::numberIn(text)) {
        c.text = QStringLiteral("0");
        c.focusBack = true;
    }
    return c;
}

BoxCheck checkRate(const QString& text) {
    BoxCheck c = checkAmount(text);
    // A rate over 50 is only pointed out, and its text stays; 50 itself passes. A wrong text
    // already sends the focus back, so it does not warn as well.
    c.warn = !c.focusBack && data::numberIn(text).value_or(0) > 50;
    return c;
}

// ---------------------------------------------------------------- the vehicle file

VehicleSearch vehicleSearch(const QString& typed, const QString& customer) {
    VehicleSearch s;
    const QString t = vb::Trim(typed);
    QStringList conds;
    if (!t.isEmpty()) {
        // Compares the start of the registration with the typed text, so "AB" finds "AB-123-CD".
        // Unlike with LIKE, a typed % or _ is taken literally. The parameters must be added in the
        // same order as the conditions.
        conds << QStringLiteral("substr(veh_imm, 1, ?) = ?");
        s.params << int(t.size()) << t;
    }
    // An empty customer and kNoCustomer both mean vehicles of any customer. With no typed text
    // either, the query lists the whole file.
    if (!customer.isEmpty() && customer != data::kNoCustomer) {
        conds << QStringLiteral("veh_clt = ?");
        s.params << customer;
    }
    s.sql = QStringLiteral("Select * from strvehicule");
    if (!conds.isEmpty()) s.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    s.sql += QStringLiteral(" order by veh_imm,veh_clt");
    return s;
}

bool vehicleExists(db::Database& zendaro, const QString& customer, const QString& registration) {
    return zendaro.scalar(QStringLiteral("select count(*) from strvehicule where veh_clt = ? and veh_imm = ?"),
                          {customer, registration})
               .toInt() > 0;
}

// ---------------------------------------------------------------- opening a stored document

bool isTransferred(const data::DocumentHeader& h) { return isTransferredMark(h.mark); }

bool isTransferredMark(const QString& facCpt) {
    // Both transferred states count. deletionRefused rests on this test too, so a change here also
    // changes which documents can be deleted.
    return data::isStateLetter(facCpt, data::DocumentState::Transferred) ||
           data::isStateLetter(facCpt, data::DocumentState::SisterTransferred);
}

namespace {
// A stored text over a box: a Null text leaves the box as it is.
void setIfStored(QString& box, const QString& stored) {
    if (!stored.isNull()) box = stored;
}
} // namespace

void fillCardForChange(const FacgesProfile& p, HeaderCard& c, const data::DocumentHeader& h, bool vehicleBlock,
                       bool reference) {
    // Texts mostly go through setIfStored, so a Null leaves what the card held, while number,
    // customer, name, amounts and dates are replaced in any case. The card should therefore come
    // in with its defaults set.
    setIfStored(c.txtimm, h.registration);
    c.txtkm = boxText(h.km);
    // The counterpart of setHeaderOthers: with the vehicle block in use, the three delivery lines
    // hold make, model and VIN. They are also copied to the delivery boxes further down.
    if (vehicleBlock) {
        setIfStored(c.txtmarque, h.delivery1);
        setIfStored(c.txtmodele, h.delivery2);
        setIfStored(c.txtvin, h.delivery3);
    }
    setIfStored(c.txtradio, h.radioCode);
    setIfStored(c.txtsec, h.securityCode);
    setIfStored(c.txtcle, h.keyCode);
    c.Txtno = h.number;
    c.Txtcde = h.customer;
    // Keeps the customer the document was opened with, so that it can be told from one chosen
    // afterwards. sameEntry leaves this field out of its comparison.
    c.txtanccde = c.Txtcde;
    setIfStored(c.Txtint, h.contact);
    c.Txtnom = h.name;
    setIfStored(c.Txtad1, h.address1);
    setIfStored(c.Txtad2, h.address2);
    setIfStored(c.Txtad3, h.address3);
    setIfStored(c.Txtcp, h.postcode);
    setIfStored(c.Txtvil, h.town);
    setIfStored(c.Txtliv1, h.delivery1);
    setIfStored(c.Txtliv2, h.delivery2);
    setIfStored(c.Txtliv3, h.delivery3);
    setIfStored(c.Txtliv4, h.delivery4);
    if (p.showsDeliveryLine5) setIfStored(c.txtliv5, h.delivery5);
    if (p.showsCommercial) setIfStored(c.txtcomm, h.commercial);
    if (reference) setIfStored(c.Txtnumbl, h.noteReference);
    setIfStored(c.Txtrep, h.representative);
    if (c.Txtrep.isEmpty()) c.Txtrep = QStringLiteral("00");
    setIfStored(c.Txtfrn, h.supplier);
    // A date the header does not hold shows the empty mask.
    const auto dateBox = [](const QDate& d) { return d.isValid() ? data::dateText(d) : QStringLiteral("__/__/____"); };
    c.mskcdat = dateBox(h.orderDate);
    c.Mskfdat = dateBox(h.date);
    c.Mskedat = dateBox(h.dueDate);
    setIfStored(c.txtad1c, h.billing1);
    setIfStored(c.txtad2c, h.billing2);
    setIfStored(c.txtad3c, h.billing3);
    setIfStored(c.txtcpc, h.billingPostcode);
    setIfStored(c.txtvilc, h.billingTown);
    setIfStored(c.Txtsai, h.currency);
    if (h.rate) c.Txteur = *h.rate;
    if (p.beverageHeader) {
        // Both boxes get a default first because setIfStored skips a Null; otherwise they would
        // keep the values of a document shown earlier.
        c.txtncl = QStringLiteral("N");
        c.txtnemp.clear();
        setIfStored(c.txtncl, h.secondMark);
        setIfStored(c.txtnemp, h.notes);
    }
    setIfStored(c.Txtnic, h.nic);
    setIfStored(c.Txtrglt, h.payment);
    c.Txtesc = boxText(h.earlyPayment);
    c.Txtrem = boxText(h.discount);
    c.Txtmaj = boxText(h.surcharge);
    c.Txtacpt = boxText(h.deposit);
    c.Txtport = boxText(h.carriage);
    c.Txtexo = boxText(h.exemptCarriage);
    c.franco = h.carriagePaid == QLatin1String("O");
}

// Completes the card from the vehicle of this customer and registration; when there is none the
// card stays as it is. The mileage is not taken, so the box keeps the document's own.
void fillVehicleFromFile(db::Database& zendaro, HeaderCard& c, const QString& customer) {
    auto veh = db::Recordset::open(zendaro.shared_from_this(),
                                   QStringLiteral("Select * from strvehicule where veh_clt = ? and veh_imm = ?"),
                                   {customer, c.txtimm});
    if (veh->eof()) return;
    const auto setIf = [&](QString& box, const char* field) {
        const QVariant v = veh->value(field);
        if (!v.isNull()) box = vb::Str(v);
    };
    setIf(c.txtmarque, "veh_mar");
    setIf(c.txtmodele, "veh_mod");
    setIf(c.txtvin, "veh_vin");
    setIf(c.txtmoteur, "veh_moteur");
    setIf(c.mskmmaa, "veh_mmaa");
}

} // namespace documents
