/*
 * Posts beverage invoices to the accounting file by way of a work file. copyToWorkFile() must fill
 * the work file first, because GvTransfer::run() takes its headers from there, though it reads the
 * lines from the sales database. run() then builds and balances a piece for each header and stores
 * the good ones in the work file under provisional numbers. A second loop marks each invoice and
 * copies its entries to the accounting file under the final number, one transaction per invoice,
 * so a failure later on leaves the earlier invoices posted and marked.
 */
#include "accounting/gvposting.h"
#include "data/document_states.h"

#include "data/catalogue.h"
#include "data/document_jobs.h"
#include "data/document_queries.h"
#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"
#include "shell/edition.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

namespace accounting {

db::DatabasePtr openTransferWorkFile() {
    return data::openWorkFile(kTransferWorkFile, QStringLiteral("tricpt.mdb"));
}

Selection gvInvoiceSelection(const QString& cutoff) {
    Selection s;
    s.sql = data::beverageInvoicesToPostSql();
    s.params << cutoff;
    return s;
}

namespace {

// Candidate columns for the copy: common() drops those that either file lacks. Names must be in
// lower case, as they are looked up among lower-cased field names.
const char* const kHeaderFields[] = {
    "fac_no",   "fac_lg",   "fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",  "fac_ad2",   "fac_ad3",   "fac_cp",
    "fac_vil",  "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4", "fac_ncl",  "fac_qtl",   "fac_rep",   "fac_frn",
    "fac_dop",  "fac_ttc",  "fac_ht",   "fac_cpt",  "fac_rglt", "fac_esc",  "fac_rem",   "fac_maj",   "fac_acpt",
    "fac_port", "fac_exo",  "fac_fco",  "fac_tv1",  "fac_tv2",  "fac_tv3",  "fac_ffa",   "fac_par",   "fac_tvp",
    "fac_tvmaj", "fac_mes", "fac_bl",   "fac_ch",   "fac_cdat", "fac_fdat", "fac_sai",   "fac_datc",  "fac_datf",
    "fac_edat", "fac_date", "fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc",  "fac_vilc",  "fac_eur",   "fac_nic",
    "fac_acc",  "fac_consig", "fac_decons"};
const char* const kLineFields[] = {
    "fac_no",  "fac_lg",  "fac_art", "fac_cok",  "fac_fam", "fac_sfam", "fac_lib",  "fac_libs", "fac_qtel",
    "fac_pa",  "fac_px",  "fac_remf", "fac_remx", "fac_pv", "fac_ht",   "fac_tar",  "fac_tva",  "fac_cde",
    "fac_cpta", "fac_rep", "fac_ori", "fac_bl",   "fac_uni", "fac_dat", "fac_cfm",  "fac_csf",  "fac_nbre",
    "fac_memo", "fac_nc", "fac_cu",  "fac_qc",   "fac_vo",  "fac_va",   "fac_ap",   "fac_emb",  "fac_pemb",
    "fac_gra", "fac_cnam", "fac_drt", "fac_dl",  "fac_cl"};

// The listed fields that both tables hold.
template <size_t N>
QStringList common(db::Database& a, db::Database& b, const QString& table, const char* const (&names)[N]) {
    QSet<QString> inA, inB;
    for (const db::FieldInfo& f : a.fields(table)) inA.insert(f.name.toLower());
    for (const db::FieldInfo& f : b.fields(table)) inB.insert(f.name.toLower());
    QStringList out;
    for (const char* n : names)
        if (inA.contains(QLatin1String(n)) && inB.contains(QLatin1String(n))) out << QLatin1String(n);
    return out;
}

} // namespace

// Clearing and filling share one transaction, so a failure keeps the previous contents. A number
// whose header is not found is skipped and not counted in the result.
int copyToWorkFile(db::Database& sales, db::Database& work, const QStringList& numbers) {
    const QStringList hf = common(sales, work, data::documentHeaderTable(), kHeaderFields);
    const QStringList lf = common(sales, work, data::documentLineTable(), kLineFields);
    db::Transaction t(work);
    data::clearDocuments(work);
    work.execute(QStringLiteral("delete from strecrit"));
    int copied = 0;
    for (const QString& no : numbers) {
        const std::optional<data::DocumentHeader> h = data::readDocumentHeader(sales, no);
        if (!h) continue;
        data::writeDocumentHeader(work, *h, QStringLiteral("main"), hf, data::RowWrite::Add);
        ++copied;
        data::writeDocumentLines(work, data::readDocumentLines(sales, no, true), QStringLiteral("main"), lf,
                                 data::RowWrite::Add);
    }
    t.commit();
    return copied;
}

Piece buildGvPiece(const PostingContext& ctx, const PostingAccounts& acc, const data::DocumentHeader& h,
                   const std::vector<data::DocumentLine>& lines) {
    Piece piece;
    piece.doc = documentInfoOf(h);
    piece.doc.creditNote = !(h.ht > Money());   // zero or negative: a credit note
    piece.journal = QStringLiteral("02");
    // Both prefixes are 11 characters long, so the invoice number starts at the same place in
    // either label.
    piece.label = (piece.doc.creditNote ? QStringLiteral("AVOIR   No ") : QStringLiteral("FACTURE No ")) +
                  h.number + '/' + h.name.left(10);
    const Money total = twoDecimals(convert(ctx, piece.doc, h.ttc));
    const QString customer = QStringLiteral("411") + h.customer;
    // A credit note's total of -120.00 becomes a customer credit of 120.00.
    if (piece.doc.creditNote) piece.add(customer, -total, QStringLiteral("C"));
    else piece.add(customer, total, QStringLiteral("D"));

    auto write = [&](const QString& account, const Money& amount) {
        // convert() returns an amount in the firm's currency unrounded, so the cents are settled
        // here, ties going to the even digit: 0.125 gives 0.12. In another currency each part is
        // converted alone, and balance() closes the small gap this can leave.
        const Money converted = convert(ctx, piece.doc, amount).roundHalfEven(2);
        QString side;
        Money value;
        sideAndAmount(account, ctx.discountAccount, piece.doc.creditNote, converted, side, value);
        piece.add(account, value, side);
    };
    if (!h.surcharge.isZero()) write(acc.of(QStringLiteral("6")), h.surcharge);
    if (!h.surchargeVat.isZero()) write(acc.of(QStringLiteral("2")), h.surchargeVat);
    // This account is also the context's discount account, set in the GvTransfer constructor,
    // which is how sideAndAmount() puts it on the debit of an invoice.
    if (h.earlyPayment != 0) write(acc.of(QStringLiteral("D")), h.earlyPaymentAmount);
    if (!h.tv1.isZero()) write(acc.of(QStringLiteral("1")), h.tv1);
    if (!h.tv2.isZero() || !h.levyVat.isZero()) write(acc.of(QStringLiteral("2")), h.tv2 + h.levyVat);
    if (!h.tv3.isZero()) write(acc.of(QStringLiteral("3")), h.tv3);
    // The carriage VAT follows the carriage, so its entry is written even when it is zero.
    if (!h.carriage.isZero()) {
        write(acc.of(QStringLiteral("B")), h.carriage);
        write(acc.of(QStringLiteral("C")), h.carriageVat);
    }
    if (!h.levy.isZero()) write(acc.of(QStringLiteral("8")), h.levy);
    if (!h.exemptCarriage.isZero()) write(acc.of(QStringLiteral("A")), h.exemptCarriage);
    if (!h.depositsCharged.isZero()) write(kDepositAccount, h.depositsCharged);
    if (!h.depositsReturned.isZero()) write(kDepositAccount, h.depositsReturned);

    // Consecutive lines with the same account are summed into one sales entry, closed when the
    // account changes. An account that came back later in the list would get a second entry.
    bool open = false;
    QString account;
    Money sum;
    std::vector<std::size_t> salesEntries;
    Money salesRounding;
    auto close = [&] {
        Money t = sum;
        // The discount is a percentage taken off the whole group: 0.15 less 10 gives 0.135, posted
        // as 0.14, and adds 0.005 to the rounding that keepTheCustomerTotal() may correct.
        if (h.discount != 0) t = t * ((100.0 - h.discount) / 100.0);
        const Money rounded = twoDecimals(t);
        salesRounding += (rounded - t).abs();
        // Taken before write(), which appends exactly one entry, so this is that entry's index.
        salesEntries.push_back(piece.entries.size());
        write(account, rounded);
    };
    for (const data::DocumentLine& l : lines) {
        if (l.ht.isZero()) continue;
        const QString a = nineCharacters(l.account);
        if (open && a == account) {
            sum += l.ht;
            continue;
        }
        if (open) close();
        open = true;
        account = a;
        sum = l.ht;
    }
    // The last group has no following line to close it.
    if (open) close();
    // The gap can be measured only once every entry is in the piece.
    keepTheCustomerTotal(piece, ctx, salesEntries, salesRounding);
    return piece;
}

struct GvTransfer::Impl {
    QString dataFolder, accountingFolder;
    PostingContext ctx;
    PostingAccounts acc;
    db::DatabasePtr work;
    std::unique_ptr<data::WriteSession> session;   // vente.mdb with compta.mdb attached
};

GvTransfer::GvTransfer(const QString& dataFolder, const QString& accountingFolder, const QString& firmCurrency)
    : d(new Impl) {
    d->dataFolder = dataFolder;
    d->accountingFolder = accountingFolder;
    d->ctx.edition = shell::editionCodes().beverage;
    d->ctx.firmCurrency = firmCurrency;
    auto zendaro = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("zendaro.mdb")));
    d->acc = readPostingAccounts(*zendaro);
    d->ctx.discountAccount = d->acc.of(QStringLiteral("D"));
    d->work = openTransferWorkFile();
    d->session = std::make_unique<data::WriteSession>(dataFolder, QStringLiteral("vente.mdb"));
    // The folder is joined to the file name as it stands, so it must end with a separator.
    const QString compta = os::findPath(accountingFolder + QStringLiteral("compta.mdb"));
    if (!QFileInfo::exists(compta))
        db::raise(db::errFileNotFound, QStringLiteral("Fichier de comptabilité '%1' introuvable.").arg(compta));
    d->session->attach(QStringLiteral("compta.mdb"), QFileInfo(compta).absolutePath());
}

GvTransfer::~GvTransfer() = default;

db::Database& GvTransfer::work() { return *d->work; }

GvRunResult GvTransfer::run() {
    GvRunResult res;
    db::Database& work = *d->work;
    db::Database& sales = **d->session;
    struct WorkPiece {
        QString invoice;
        std::vector<Entry> entries;
    };
    std::vector<WorkPiece> pieces;
    QStringList withoutLines;
    {
        db::Transaction t(work);
        work.execute(QStringLiteral("delete from strecrit"));
        // Provisional number, used in the work file only. An unbalanced piece has already taken
        // one, so the work file can hold pieces 1 and 3 without a 2.
        qint64 counter = 0;
        const std::unique_ptr<db::Cursor> headers = data::headersInFileOrder(d->work);
        db::Cursor& hc = *headers;
        while (hc.next()) {
            const data::DocumentHeader h = data::headerOf(hc);
            // The invoice's lines in account order (ties keep their line order).
            std::vector<data::DocumentLine> lines = data::readDocumentLines(sales, h.number);
            std::stable_sort(lines.begin(), lines.end(), [](const data::DocumentLine& a, const data::DocumentLine& b) {
                return a.account.compare(b.account, Qt::CaseInsensitive) < 0;
            });
            if (lines.empty()) {
                withoutLines << h.number;
                continue;
            }
            Piece p;
            // A missing rate refuses this invoice alone; the run goes on with the next.
            try {
                p = buildGvPiece(d->ctx, d->acc, h, lines);
            } catch (const std::domain_error& e) {
                res.refused << QString::fromStdString(e.what());
                continue;
            }
            p.number = ++counter;
            // The entries were built under number 0. The number is set before balance() so that a
            // rounding entry added there carries it too.
            for (Entry& e : p.entries) e.piece = p.number;
            if (balance(p, d->ctx, QStringLiteral("000")) == Balance::Unbalanced) {
                ++res.unbalanced;
                res.unbalancedPieces.push_back({h.number, p.entries});
                continue;
            }
            insertEntries(work, QStringLiteral("strecrit"), p.entries, EntryStyle::Work);
            pieces.push_back({h.number, p.entries});
        }
        t.commit();
    }

    // Each piece and the mark of its invoice in one transaction.
    auto markInvoice = [&](const QString& no) {
        return data::setHeaderMarkFrom(sales, no, data::stateLetter(data::DocumentState::Transferred),
                                       data::stateLetter(data::DocumentState::Open));
    };
    for (WorkPiece& wp : pieces) {
        db::Transaction t(sales);
        // Marking comes first, so an invoice that is no longer open gets no second piece. Leaving
        // without commit stores nothing for it.
        if (markInvoice(wp.invoice) != 1) {
            ++res.skipped;
            continue;
        }
        // Entries of one piece share their month.
        const QString month = wp.entries.front().sortDate.left(6);
        // Read inside the transaction that inserts the piece: if the month's highest number is 41
        // this piece is 42 and the next one 43, while the first piece of a month gets 1.
        const qint64 number = lastPiece(sales, QStringLiteral("compta.strecrit"), QStringLiteral("02"), month) + 1;
        for (Entry& e : wp.entries) e.piece = number;
        insertEntries(sales, QStringLiteral("compta.strecrit"), wp.entries, EntryStyle::Copied);
        t.commit();
        ++res.posted;
    }
    // An invoice without lines has nothing to post and only gets its mark.
    for (const QString& no : withoutLines) {
        db::Transaction t(sales);
        if (markInvoice(no) == 1) ++res.withoutLines;
        else ++res.skipped;
        t.commit();
    }
    return res;
}

} // namespace accounting
