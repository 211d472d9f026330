#pragma once
// Posting of invoices and credit notes to the accounting file: the selection
// of the transfer screen, the sales account of every line, one piece per
// invoice, its balance, and the run that writes each invoice (its line
// accounts, its piece and its mark) in one transaction.
#include "accounting/entries.h"
#include "data/documents.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace accounting {

// Posting accounts read from the parameter table strparfac (par1_cde →
// par1_cpt); a code without a row keeps "471000000".
struct PostingAccounts {
    QHash<QString, QString> byCode;
    QString of(const QString& code) const { return byCode.value(code, kWaitingAccount); }
};
PostingAccounts readPostingAccounts(db::Database& zendaro);

// What the entries of a document carry of its header.
DocumentInfo documentInfoOf(const data::DocumentHeader& h);
// The posting mark of a header as the selection tests it (Null: never posted).
QVariant markOf(const data::DocumentHeader& h);

// The invoices up to a cut-off date (yyyymmdd) that are still to post:
// VK: marked "R" (the sister firm, `sisterFirm`) or "N"; every other edition:
// any mark but the two transferred marks "T" and "F" (a Null mark is never
// selected). Invoices of total 0 are never selected. Date then number order.
struct Selection {
    QString sql;
    QVariantList params;
};
Selection invoiceSelection(const QString& edition, bool sisterFirm, const QString& cutoff);
// The mark a posted invoice receives: "R" becomes "F", anything else "T".
QString transferredMark(const QVariant& mark);

// The sales account of a line from its article's accounts: Null → default
// sales account; trimmed and completed with zeros to 9 characters.
QString salesAccount(const QVariant& articleAccount);
// Completes an account with zeros on the right up to 9 characters.
QString nineCharacters(const QString& account);

// The journal of a document: "04" for the credit-note series of the XA
// edition (numbers above "490000"), else "02".
QString journalOf(const QString& edition, const QString& number);

// Builds the piece of one invoice: customer line, header amounts and sales
// groups. `lines` are the lines to post (account not "999999999", in
// fac_cpta), sorted by account (XK: account, article, colour). The piece
// number is set later.
Piece buildInvoicePiece(const PostingContext& ctx, const PostingAccounts& acc, const data::DocumentHeader& h,
                        const std::vector<data::DocumentLine>& lines);

// One piece that did not balance: printed for posting by hand.
struct UnbalancedPiece {
    QString invoice;
    std::vector<Entry> entries;
};

struct RunSummary {
    int posted = 0;                // pieces written, invoices marked
    int unbalanced = 0;            // pieces not posted, invoices left to post
    int skipped = 0;               // invoices posted meanwhile by another workstation
    QStringList refused;           // invoices that could not be posted, with the reason
    std::vector<UnbalancedPiece> unbalancedPieces;
    QString summaryText() const;
};

// The posting run of the transfer screen.
class InvoiceTransfer {
public:
    // dataFolder: gl_chemin. Opens vente.mdb with compta.mdb attached, and
    // zendaro.mdb for the parameters and the articles.
    InvoiceTransfer(const QString& dataFolder, PostingContext ctx);
    ~InvoiceTransfer();

    const PostingContext& context() const { return ctx_; }
    const PostingAccounts& accounts() const { return acc_; }

    // IR edition: the accounting file keeps the last transfer only.
    void clearEntries();
    // The same, done in the write of the first invoice this transfer posts:
    // a run that posts nothing (every invoice posted meanwhile on another
    // workstation, or refused) leaves the last transfer's entries in place.
    void clearEntriesAtFirstPosting() { clearPending_ = true; }
    // Posts the invoices, each in its own transaction. `isSelected` tells
    // whether a header read again inside the transaction still belongs to the
    // selection (another workstation may have posted it meanwhile).
    RunSummary run(const QStringList& invoiceNumbers, const std::function<bool(const QVariant& mark)>& isSelected,
                   const std::function<void(int done)>& progress = {});

    db::DatabasePtr sales() const;

private:
    enum class Outcome { Posted, Unbalanced, Skipped };
    Outcome postOne(const QString& number, const std::function<bool(const QVariant&)>& isSelected,
                    UnbalancedPiece& unbalanced);
    struct Impl;
    std::unique_ptr<Impl> d;
    PostingContext ctx_;
    PostingAccounts acc_;
    bool clearPending_ = false;
};

// Whether a mark still belongs to the selection of an edition.
std::function<bool(const QVariant&)> selectionMarks(const QString& edition, bool sisterFirm);

} // namespace accounting
