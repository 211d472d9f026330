/*
 * Turns a document's amounts into the entries of one piece, brings its debits and credits together
 * and inserts it into a table. A caller fills a Piece through add(), with convert() and
 * sideAndAmount() giving each amount its currency and side, then runs keepTheCustomerTotal()
 * before balance(), since the first can close on a sales entry a cent gap that the second would
 * put on the customer. insertEntries() opens no transaction: the caller holds one around it, and
 * around lastPiece() too when the number read there serves the insert.
 */
#include "accounting/entries.h"
#include "shell/edition.h"

#include <stdexcept>

namespace accounting {

QString amountText(const Money& m) { return m.toText(); }

QString plainAmountText(const Money& m) {
    // The decimal point stops the trimming of zeros: 100 goes from "100.0000" to "100." and then
    // "100". 0.5 ends as ".5", while zero has already lost its point at the "0." test and stays
    // "0".
    QString t = m.abs().toPlainText(4);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    if (t.isEmpty()) t = QStringLiteral("0");
    return (m.isNegative() ? QStringLiteral("-") : QStringLiteral(" ")) + t;
}

bool foreignCurrency(const PostingContext& ctx, const DocumentInfo& doc) {
    if (doc.currency.isNull()) return false;
    return doc.currency.toString() != ctx.firmCurrency;
}

Money convert(const PostingContext& ctx, const DocumentInfo& doc, const Money& amount) {
    if (!foreignCurrency(ctx, doc)) return amount;
    // A firm in francs multiplies by the fixed rate whatever the document's own rate, so a missing
    // rate matters only below.
    if (ctx.firmCurrency == QLatin1String("FRF")) return twoDecimals(amount * 6.55957);
    if (doc.rateNull || doc.rate == 0)
        throw std::domain_error(QStringLiteral("Facture %1 : taux de conversion de la devise %2 absent.")
                                    .arg(doc.number, doc.currency.toString())
                                    .toStdString());
    // The stored rate is scaled by 100000: 125000 stands for 1.25, and an amount of 100.00 becomes
    // 80.00.
    return twoDecimals(amount / (doc.rate / 100000.0));
}

QString siteOf(const QString& customerCode) {
    const QString s = customerCode.left(2);
    if (s == shell::depots().ivrene.user || s == shell::depots().tarbel.user) return s;
    return shell::depots().ostrane.user;
}

QString analytic6(const QString& code) {
    if (code == QLatin1String("LIC") || code == QLatin1String("TW")) return QStringLiteral("TW 36");
    return code;
}

Entry& Piece::add(const QString& account, const Money& amount, const QString& side) {
    Entry e;
    e.journal = journal;
    e.piece = number;
    // Lines are numbered from 1 by position, so the first entry added is the one balance() may
    // adjust.
    e.line = int(entries.size()) + 1;
    e.label = label;
    e.account = account;
    e.amount = amount;
    e.side = side;
    e.date = doc.date;
    e.dueDate = doc.dueDate;
    e.sortDate = doc.sortDate;
    entries.push_back(std::move(e));
    // The reference points into the vector and holds only until the next add().
    return entries.back();
}

Money Piece::debit() const {
    Money s;
    // Each entry is rounded before the sum: two debits of 0.135 total 0.28, not 0.27.
    for (const Entry& e : entries)
        if (e.side == QLatin1String("D")) s += twoDecimals(e.amount);
    return twoDecimals(s);
}

// Any side other than "D" counts as a credit.
Money Piece::credit() const {
    Money s;
    for (const Entry& e : entries)
        if (e.side != QLatin1String("D")) s += twoDecimals(e.amount);
    return twoDecimals(s);
}

Entry* Piece::line(int number) {
    for (Entry& e : entries)
        if (e.line == number) return &e;
    return nullptr;
}

void sideAndAmount(const QString& account, const QString& discountAccount, bool creditNote, const Money& amount,
                   QString& side, Money& result) {
    if (account != discountAccount) {
        side = creditNote ? QStringLiteral("D") : QStringLiteral("C");
        result = creditNote ? -amount : amount;
    } else {
        // The cash discount is a debit on an invoice; a credit note mirrors
        // it, as it mirrors every other amount: its discount, negative like
        // its bases, is a credit. Taken unchanged, it landed on the debit
        // side and left every credit note with a cash discount unbalanced.
        side = creditNote ? QStringLiteral("C") : QStringLiteral("D");
        result = creditNote ? -amount : amount;
    }
    // A sale of -5.00 on an invoice arrives here as a credit and leaves as a debit of 5.00; a sale
    // of -100.00 on a credit note is already a debit of 100.00 and stays.
    if (result.isNegative()) {
        result = -result;
        side = side == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
    }
}

Balance balance(Piece& piece, const PostingContext& ctx, const QString& roundingAna1) {
    Money deb = piece.debit();
    Money cre = piece.credit();
    if (deb == cre) return Balance::Balanced;
    const Money one(1);
    const bool knownCurrency = !piece.doc.currency.isNull();
    if (knownCurrency && foreignCurrency(ctx, piece.doc)) {
        // Conversion differences: a rounding entry closes a gap below 1.
        const Money gap = deb > cre ? deb - cre : cre - deb;
        if (gap >= one) return Balance::Unbalanced;
        Entry& e = deb > cre ? piece.add(kGainAccount, gap, QStringLiteral("C"))
                             : piece.add(kLossAccount, gap, QStringLiteral("D"));
        e.ana1 = roundingAna1;
        return Balance::Rounded;
    }
    // With a Null currency no repair is tried: any gap leaves the piece Unbalanced.
    if (!knownCurrency) return Balance::Unbalanced;
    // When debits exceed credits sol stays zero, nothing moves and the last comparison answers
    // Unbalanced.
    const Money sol = cre > deb ? cre - deb : Money();
    if (sol >= one) return Balance::Unbalanced;
    if (Entry* customer = piece.line(1)) customer->amount += sol;
    // Totals are taken again because the addition helps only a customer line on the debit side; on
    // a credit line it widens the gap.
    return piece.debit() == piece.credit() ? Balance::Adjusted : Balance::Unbalanced;
}

void keepTheCustomerTotal(Piece& piece, const PostingContext& ctx, const std::vector<std::size_t>& sales,
                          const Money& rounding) {
    if (sales.empty() || rounding.isZero()) return;
    if (piece.doc.currency.isNull() || foreignCurrency(ctx, piece.doc)) return;
    const Money gap = piece.debit() - piece.credit();   // what the credits lack
    if (gap.isZero() || gap.abs() > twoDecimals(rounding + Money::fromRaw(49))) return;
    Entry* largest = nullptr;
    for (std::size_t i : sales)
        if (i < piece.entries.size() && (!largest || piece.entries[i].amount > largest->amount))
            largest = &piece.entries[i];
    if (!largest) return;
    // A customer debit of 0.27 against two sales credits of 0.14 gives a gap of -0.01, and one
    // credit drops to 0.13. On a credit note the sales are debits, so the gap is subtracted.
    const Money amount = largest->side == QLatin1String("C") ? largest->amount + gap : largest->amount - gap;
    if (amount.isNegative() || amount.isZero()) return;
    largest->amount = amount;
}

void insertEntries(db::Database& db, const QString& table, const std::vector<Entry>& entries, EntryStyle style) {
    // The table name goes into the text because a placeholder cannot stand for it. Each style must
    // bind exactly 26 values in this column order.
    const QString sql = QStringLiteral(
                            "insert into %1 (mvt_num, mvt_pie, mvt_mvt, mvt_lib, mvt_licp, mvt_cpt, mvt_mon, mvt_cod, "
                            "mvt_let, mvt_rel1, mvt_rel2, dte_mvt, dech_mvt, tri_mvt, mvt_glv, mvt_d, mvt_c, mvt_bqe, "
                            "tri_bqe, mvt_ana1, mvt_ana2, mvt_ana3, mvt_ana4, mvt_ana5, mvt_ana6, mvt_tri) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(table);
    const QVariant null;
    const QString empty;
    const QString zeros = QStringLiteral("000");
    for (const Entry& e : entries) {
        QVariantList p;
        p.reserve(26);
        p << e.journal << double(e.piece) << e.line << e.label;
        const bool full = style != EntryStyle::Work;
        p << (full || !e.licp.isEmpty() ? QVariant(e.licp) : QVariant(empty));
        p << e.account << e.amount.toDouble() << e.side;
        p << (style == EntryStyle::Copied ? QVariant(QStringLiteral(" ")) : QVariant(empty));
        p << e.rel1 << e.rel2 << e.date << e.dueDate << e.sortDate;
        if (!full) {
            // Fourteen values are bound so far; twelve Nulls complete a work entry.
            for (int i = 0; i < 12; ++i) p << null;
        } else {
            const QString text = style == EntryStyle::Posted ? amountText(e.amount) : plainAmountText(e.amount);
            const bool debit = e.side == QLatin1String("D");
            const bool credit = e.side == QLatin1String("C");
            p << empty << (debit ? text : empty) << (credit ? text : empty) << QStringLiteral("__/__/____")
              << QStringLiteral("00000000") << e.ana1 << zeros << zeros << zeros << zeros;
            p << (e.ana6 ? QVariant(*e.ana6) : null);
            p << (style == EntryStyle::Note ? QVariant(empty) : null);
        }
        db.execute(sql, p);
    }
}

// Dates compare as text: "20240331" lies between "202403" and "20240399".
qint64 lastPiece(db::Database& db, const QString& table, const QString& journal, const QString& month) {
    // The month's entries through the index on journal and sortable date.
    const QVariant v = db.scalar(
        QStringLiteral("select max(mvt_pie) from %1 where mvt_num = ? and tri_mvt >= ? and tri_mvt <= ?").arg(table),
        {journal, month, month + QStringLiteral("99")});
    return v.isNull() ? 0 : qint64(v.toDouble());
}

} // namespace accounting
