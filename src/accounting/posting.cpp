/*
 * Selects invoices, builds a balanced piece for an invoice and writes it to the accounting file.
 * InvoiceTransfer::run passes the numbers one by one to postOne, which reads the header again,
 * finds the line accounts, sorts the lines, calls buildInvoicePiece, then numbers, balances,
 * inserts and marks. The constructor must have loaded the posting accounts first, since both the
 * entries and the choice of their side depend on them. The pending clearing flag is the state
 * carried from one invoice to the next; the rest is committed or rolled back per invoice.
 */
#include "accounting/posting.h"
#include "data/document_states.h"

#include "data/document_jobs.h"
#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "shell/edition.h"

#include <algorithm>
#include <stdexcept>

namespace accounting {

PostingAccounts readPostingAccounts(db::Database& zendaro) {
    PostingAccounts a;
    // Rows in stored order: when a code appears twice the last one read wins.
    db::Cursor c(zendaro.shared_from_this(), QStringLiteral("select par1_cde, par1_cpt from strparfac order by rowid"));
    while (c.next()) {
        // A row without an account is ignored, so it neither hides an earlier row of the same code
        // nor replaces the waiting account that PostingAccounts::of falls back on.
        if (c.isNull(1)) continue;
        a.byCode.insert(c.text(0), c.text(1));
    }
    return a;
}

DocumentInfo documentInfoOf(const data::DocumentHeader& h) {
    DocumentInfo d;
    d.number = h.number;
    d.customer = h.customer;
    d.name = h.name;
    d.date = h.dateText();
    d.dueDate = h.dueDateText();
    d.sortDate = h.sortDate();
    d.currency = h.currency.isNull() ? QVariant() : QVariant(h.currency);
    // The missing rate is kept as a flag because the 0 stored below cannot be told from a real 0.
    d.rateNull = !h.rate.has_value();
    d.rate = h.rate.value_or(0);
    return d;
}

// A null text is turned into an empty variant so that the isNull tests in selectionMarks recognise
// it.
QVariant markOf(const data::DocumentHeader& h) { return h.mark.isNull() ? QVariant() : QVariant(h.mark); }

// A posting selection: its conditions follow the edition and the firm posted.
Selection invoiceSelection(const QString& edition, bool sisterFirm, const QString& cutoff) {
    Selection s;
    s.sql = QStringLiteral("select * from strfacent where fac_datf <= ?");
    s.params << cutoff;
    if (shell::editionOf(edition).accounting.sisterFirm) {
        s.sql += QStringLiteral(" and fac_cpt = ?");
        s.params << data::stateLetter(sisterFirm ? data::DocumentState::SisterOpen : data::DocumentState::Open);
    } else {
        // In SQL a comparison with Null is not true, so this condition also leaves out headers
        // without a mark. selectionMarks has to say the same in C++.
        s.sql += QStringLiteral(" and fac_cpt <> " DOC_TRANSFERRED_SQL " and fac_cpt <> " DOC_SISTER_TRANSFERRED_SQL);
    }
    s.sql += QStringLiteral(" and fac_ttc <> 0  and fac_lg = 'ENT' order by fac_datf,fac_no");
    return s;
}

// The C++ counterpart of the mark condition in invoiceSelection, applied by postOne to the header
// read again. Change the two together, or invoices offered on the screen will be skipped by the
// run, or the reverse.
std::function<bool(const QVariant&)> selectionMarks(const QString& edition, bool sisterFirm) {
    if (shell::editionOf(edition).accounting.sisterFirm) {
        const QString want = data::stateLetter(sisterFirm ? data::DocumentState::SisterOpen : data::DocumentState::Open);
        return [want](const QVariant& m) { return !m.isNull() && m.toString() == want; };
    }
    return [](const QVariant& m) {
        if (m.isNull()) return false;
        const QString s = m.toString();
        return s.compare(QLatin1String("T"), Qt::CaseInsensitive) != 0 &&
               s.compare(QLatin1String("F"), Qt::CaseInsensitive) != 0;
    };
}

QString transferredMark(const QVariant& mark) {
    using data::DocumentState;
    // A null mark gives an empty text here and is therefore treated as Open.
    const DocumentState from =
        data::isStateLetter(mark.toString(), DocumentState::SisterOpen) ? DocumentState::SisterOpen : DocumentState::Open;
    return data::stateLetter(data::afterTransfer(from));
}

// Pads but does not cut: " 70710 " becomes "707100000", and an account already longer than nine
// characters keeps its length. A blank text gives nine zeros.
QString nineCharacters(const QString& account) {
    QString a = account.trimmed();
    while (a.size() < 9) a += '0';
    return a;
}

QString salesAccount(const QVariant& articleAccount) {
    if (articleAccount.isNull()) return kDefaultSales;
    return nineCharacters(articleAccount.toString());
}

// The number is compared as text, which agrees with numeric order only for numbers of equal
// length: "490001" is above "490000", but so is "5".
QString journalOf(const QString& edition, const QString& number) {
    return shell::editionOf(edition).accounting.highNumbersJournal && number > QLatin1String("490000") ? QStringLiteral("04")
                                                                                : QStringLiteral("02");
}

namespace {

// The two analytic codes of an XK sales group, from its first line: goods
// lines carry their stock reference, the commitment and licence colours
// ("ENG", "LIG") the article itself.
void xkAnalytics(const data::DocumentLine& l, QString& ana1, QString& ana6) {
    const QString art9 = l.article.left(9);
    if (l.colour == QLatin1String("ENG") || l.colour == QLatin1String("LIG")) {
        ana1 = QStringLiteral("COMPET");
        ana6 = art9;
    } else {
        ana1 = l.stockRef.trimmed().isEmpty() ? QStringLiteral("000") : l.stockRef.left(9);
        ana6 = art9;
    }
}

} // namespace

// Entries are added in a fixed order: customer, header amounts, sales groups. The grouping joins
// neighbouring lines only, so unsorted lines would give several entries for one account.
Piece buildInvoicePiece(const PostingContext& ctx, const PostingAccounts& acc, const data::DocumentHeader& h,
                        const std::vector<data::DocumentLine>& lines) {
    Piece piece;
    piece.doc = documentInfoOf(h);
    // The sign of the amount before tax, not the total, decides between invoice and credit note,
    // and with it the label and the sides.
    piece.doc.creditNote = h.ht.isNegative();
    piece.journal = journalOf(ctx.edition, h.number);
    piece.label = (piece.doc.creditNote ? QStringLiteral("AVOIR   No ") : QStringLiteral("FACTURE No ")) +
                  h.number + '/' + h.name.left(10);
    const shell::AccountingEdition& accounting = shell::editionOf(ctx.edition).accounting;
    const bool vk = accounting.sisterFirm;
    const bool xk = accounting.lineAnalytics;
    const QString site = vk ? siteOf(h.customer) : QStringLiteral("000");

    // Customer line: the total, converted, rounded; its sign from the kind.
    const Money total = twoDecimals(convert(ctx, piece.doc, h.ttc));
    // A credit note's negative total is turned positive and credited: -120.00 becomes 120.00 on
    // side "C". The reference is used just below and must not be kept beyond the next add, which
    // may move the entries.
    Entry& customer = piece.doc.creditNote ? piece.add(QStringLiteral("411") + h.customer, -total, QStringLiteral("C"))
                                           : piece.add(QStringLiteral("411") + h.customer, total, QStringLiteral("D"));
    customer.ana1 = site;
    if (xk) customer.ana6 = QStringLiteral("000");

    QString ana1 = QStringLiteral("000"), ana6 = QStringLiteral("000");
    // Converts an amount, lets sideAndAmount choose side and sign, and adds the entry. ana1 and
    // ana6 are captured by reference: header amounts are written while both are still "000", sales
    // groups with the codes in force at the time of the call.
    auto write = [&](const QString& account, const Money& amount) {
        QString side;
        Money value;
        sideAndAmount(account, ctx.discountAccount, piece.doc.creditNote, convert(ctx, piece.doc, amount), side, value);
        Entry& e = piece.add(account, value, side);
        e.ana1 = site;
        if (xk) {
            e.ana1 = ana1;
            e.ana6 = analytic6(ana6);
        }
    };

    // An empty amount counts as 0.
    if (h.earlyPayment != 0) write(acc.of(QStringLiteral("D")), h.earlyPaymentAmount);
    if (!h.tv1.isZero()) write(acc.of(QStringLiteral("1")), h.tv1);
    if (!h.tv2.isZero()) write(acc.of(QStringLiteral("2")), h.tv2);
    if (!h.tv3.isZero()) write(acc.of(QStringLiteral("3")), h.tv3);
    if (!h.carriage.isZero()) {
        write(acc.of(QStringLiteral("B")), h.carriage);
        write(acc.of(QStringLiteral("C")), h.carriageVat);   // also when 0
    }
    if (!h.levy.isZero()) write(acc.of(QStringLiteral("8")), h.levy);
    if (!h.exemptCarriage.isZero()) write(acc.of(QStringLiteral("A")), h.exemptCarriage);
    if (!h.levyVat.isZero()) write(acc.of(QStringLiteral("6")), h.levyVat);

    // Sales groups: consecutive lines of one account (XK: account, article
    // and colour) make one entry.
    std::vector<std::size_t> salesEntries;
    // Adds up absolute differences, so that roundings in opposite directions do not cancel out:
    // 33.333 rounded to 33.33 counts 0.003, as would a move the other way.
    Money salesRounding;   // what rounding each group to the cent moved, at most
    auto close = [&](const QString& account, Money sum) {
        // The header discount applies to the whole group before rounding: 200.00 at 5 % gives
        // 190.00.
        if (h.discount != 0) sum = sum * ((100.0 - h.discount) / 100.0);
        const Money rounded = twoDecimals(sum);
        salesRounding += (rounded - sum).abs();
        // The index is taken before write adds the entry, so it points at the entry about to be
        // created. An index stays valid when the vector grows, a pointer might not.
        salesEntries.push_back(piece.entries.size());
        write(account, rounded);
    };
    bool open = false;
    const data::DocumentLine* first = nullptr;
    Money sum;
    for (const data::DocumentLine& l : lines) {
        Money amount = l.ht;
        // The line discount counts only when the header has none, so the two are not cumulated. A
        // line of 80.00 at 10 % enters the group as 72.00.
        if (vk && h.discount == 0 && l.lineDiscount != 0) amount = amount * ((100.0 - l.lineDiscount) / 100.0);
        const bool same = open && l.account == first->account &&
                          (!xk || (l.article == first->article && l.colour == first->colour));
        if (same) {
            sum += amount;
            continue;
        }
        // The finished group must be closed before xkAnalytics runs for the new line; otherwise
        // its entry would carry the analytic codes of the next group.
        if (open) close(first->account, sum);
        first = &l;
        open = true;
        sum = amount;
        if (xk) xkAnalytics(l, ana1, ana6);
    }
    // The last group has no following line to close it. Without any line to post, no sales entry
    // is made.
    if (open) close(first->account, sum);
    // Comes last because it needs the position of every sales entry and the complete rounding
    // total.
    keepTheCustomerTotal(piece, ctx, salesEntries, salesRounding);
    return piece;
}

// The number of posted pieces is shown even when 0; the other counts appear only when there is
// something to report. Refusal reasons follow, one per line.
QString RunSummary::summaryText() const {
    QStringList parts;
    parts << QStringLiteral("%1 pièce(s) transférée(s)").arg(posted);
    if (unbalanced) parts << QStringLiteral("%1 pièce(s) non équilibrée(s) : factures non transférées, voir la liste").arg(unbalanced);
    if (skipped) parts << QStringLiteral("%1 facture(s) déjà transférée(s) depuis un autre poste").arg(skipped);
    for (const QString& r : refused) parts << r;
    return parts.join('\n');
}

// The session holds vente.mdb with compta.mdb attached, which lets one transaction cover the
// invoice and its entries. zendaro is a connection of its own, used for reading.
struct InvoiceTransfer::Impl {
    std::unique_ptr<data::WriteSession> session;
    db::DatabasePtr zendaro;
};

InvoiceTransfer::InvoiceTransfer(const QString& dataFolder, PostingContext ctx) : d(new Impl), ctx_(std::move(ctx)) {
    d->session = std::make_unique<data::WriteSession>(dataFolder, QStringLiteral("vente.mdb"));
    d->session->attach(QStringLiteral("compta.mdb"));
    d->zendaro = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("zendaro.mdb")));
    acc_ = readPostingAccounts(*d->zendaro);
    // Replaces any discount account the caller put in the context, so that sideAndAmount compares
    // with the same account that buildInvoicePiece uses for code "D".
    ctx_.discountAccount = acc_.of(QStringLiteral("D"));
}

InvoiceTransfer::~InvoiceTransfer() = default;

db::DatabasePtr InvoiceTransfer::sales() const { return d->session->database(); }

// Empties the entries at once, in a transaction of its own, whether or not an invoice is posted
// afterwards.
void InvoiceTransfer::clearEntries() {
    db::Database& db = **d->session;
    db::Transaction t(db);
    db.execute(QStringLiteral("delete from compta.strecrit"));
    t.commit();
}

RunSummary InvoiceTransfer::run(const QStringList& numbers, const std::function<bool(const QVariant&)>& isSelected,
                                const std::function<void(int)>& progress) {
    RunSummary s;
    int done = 0;
    for (const QString& no : numbers) {
        UnbalancedPiece u;
        try {
            switch (postOne(no, isSelected, u)) {
            case Outcome::Posted: ++s.posted; break;
            case Outcome::Unbalanced:
                ++s.unbalanced;
                s.unbalancedPieces.push_back(std::move(u));
                break;
            case Outcome::Skipped: ++s.skipped; break;
            }
        } catch (const std::domain_error& e) {
            // A domain_error refuses this invoice alone: its transaction is undone while the stack
            // unwinds, and the run goes on. Another kind of exception ends the run, but invoices
            // already committed stay posted.
            s.refused << QString::fromStdString(e.what());
        }
        // Counts skipped, unbalanced and refused invoices too, so the progress reaches the size of
        // the list.
        if (progress) progress(++done);
    }
    return s;
}

// Returning without a commit undoes everything written for the invoice, including the accounts
// saved on its lines. Only the posted and unbalanced outcomes commit.
InvoiceTransfer::Outcome InvoiceTransfer::postOne(const QString& no, const std::function<bool(const QVariant&)>& isSelected,
                                                  UnbalancedPiece& unbalanced) {
    db::Database& db = **d->session;
    db::Transaction t(db);
    // The header as it is now: another workstation may have posted it.
    const std::optional<data::DocumentHeader> found = data::readDocumentHeader(db, no);
    if (!found) return Outcome::Skipped;
    const data::DocumentHeader& h = *found;
    // Repeats the mark and total conditions of the selection on the fresh header, since either may
    // have changed after the list was made.
    if (!isSelected(markOf(h)) || h.ttc.isZero()) return Outcome::Skipped;

    // Sales account of every line, saved on the line.
    const bool xk = shell::editionOf(ctx_.edition).accounting.lineAnalytics;
    std::vector<data::DocumentLine> lines = data::readDocumentLines(db, no);
    // The article has two sales accounts; an exemption code "E" on the header selects cpte_art for
    // all lines of the invoice. The name is one of two constants, so it can be put into the SQL
    // text, where a column cannot be a bound parameter.
    const QString accountField = h.vatExemption == QLatin1String("E") ? QStringLiteral("cpte_art") : QStringLiteral("cpt_art");
    for (data::DocumentLine& l : lines) {
        QString refstk, colstk;
        bool found = false;
        // A line without amount needs no article lookup. Its not-posted account is still saved,
        // and keeps it out of the piece further down.
        if (l.ht.isZero()) {
            l.account = kNotPosted;
        } else {
            // Colour "GRA" is looked up as "000"; the line itself keeps its own colour for sorting
            // and grouping.
            const QString colour = l.colour == QLatin1String("GRA") ? QStringLiteral("000") : l.colour;
            db::Cursor a(d->zendaro,
                         QStringLiteral("select %1, ref_stk, col_stk from strarticle where ref_art = ? and col_art = ?")
                             .arg(accountField),
                         {l.article, colour});
            if (a.next()) {
                found = true;
                l.account = salesAccount(a.value(0));
                refstk = a.text(1);
                colstk = a.text(2);
                l.stockRef = refstk;
            } else {
                l.account = kDefaultSales;
            }
        }
        // The stock reference and colour are saved only when the article was found, so an unknown
        // article does not overwrite them with blanks.
        if (xk && found)
            data::setLineAccountAndStock(db, no, l.line, l.account, refstk, colstk);
        else
            data::setLineAccount(db, no, l.line, l.account);
    }
    std::vector<data::DocumentLine> posted;
    for (const data::DocumentLine& l : lines)
        if (l.account != kNotPosted) posted.push_back(l);
    // Brings lines of one group together, as buildInvoicePiece requires. Being stable, the sort
    // keeps equal lines in the order read, and the first of them supplies the group's analytic
    // codes.
    std::stable_sort(posted.begin(), posted.end(), [xk](const data::DocumentLine& a, const data::DocumentLine& b) {
        if (int c = a.account.compare(b.account, Qt::CaseInsensitive)) return c < 0;
        if (!xk) return false;
        if (int c = a.article.compare(b.article, Qt::CaseInsensitive)) return c < 0;
        return a.colour.compare(b.colour, Qt::CaseInsensitive) < 0;
    });

    Piece piece = buildInvoicePiece(ctx_, acc_, h, posted);
    // The piece number is taken here, under the write lock of the transaction.
    // After the clearing of a new IR transfer the piece numbers start again.
    const bool clearing = clearPending_;
    // With a last piece of 41 in the invoice's month the new one is 42. While a clearing is
    // pending the old entries still exist but are about to go, so they are disregarded and the
    // number is 1.
    piece.number = (clearing ? 0 : lastPiece(db, QStringLiteral("compta.strecrit"), piece.journal, h.sortDate().left(6))) + 1;
    // The entries were built before the number was known and receive it here, so an unbalanced
    // piece is listed with the number it would have had.
    for (Entry& e : piece.entries) e.piece = piece.number;
    const QString site = shell::editionOf(ctx_.edition).accounting.sisterFirm ? siteOf(h.customer) : QStringLiteral("000");
    if (balance(piece, ctx_, site) == Balance::Unbalanced) {
        // Not posted and not marked: the invoice is offered again.
        unbalanced.invoice = no;
        unbalanced.entries = piece.entries;
        t.commit();   // keeps the line accounts
        return Outcome::Unbalanced;
    }
    // Done only once a piece has balanced, and in the same transaction as its insertion, so the
    // old entries disappear together with the arrival of the first new ones.
    if (clearing) db.execute(QStringLiteral("delete from compta.strecrit"));
    insertEntries(db, QStringLiteral("compta.strecrit"), piece.entries, EntryStyle::Posted);
    // The mark read at the start is passed along as the expected one. Any count other than one
    // changed header abandons the piece, so no entries remain without a marked invoice.
    const int marked = data::setHeaderMarkFrom(db, no, transferredMark(markOf(h)), markOf(h));
    if (marked != 1) return Outcome::Skipped;   // rolled back, the clearing with it
    t.commit();
    // Reset after the commit, not before: if this invoice fails or is rolled back, the next one
    // still carries out the clearing.
    clearPending_ = false;
    return Outcome::Posted;
}

} // namespace accounting
