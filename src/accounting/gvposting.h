#pragma once
// The GV edition's invoice transfer: the chosen invoices are copied into the
// workstation's work file tricpt.mdb, their pieces are built and balanced in
// the work table strecrit, then each balanced piece is copied into the
// edition's accounting file (the folder named by CHEMINGV.ZC) under the next
// piece number of its month, and its invoice is marked "T", both in one
// transaction.
#include "accounting/posting.h"

namespace accounting {

// The fixed work file of the workstation.
inline const QString kTransferWorkFile = QStringLiteral("c:\\zendaro_zarezoz\\tricpt.mdb");
// Opens the work file (created with its tables when missing).
db::DatabasePtr openTransferWorkFile();

// The invoices of the GV selection: marked "N", total not 0, dated up to the
// cut-off (yyyymmdd); date then number order.
Selection gvInvoiceSelection(const QString& cutoff);

// Empties the work copy and copies into it the headers of the chosen
// invoices and their lines (only theirs), in one transaction on the work
// file. Returns the number of headers copied.
int copyToWorkFile(db::Database& sales, db::Database& work, const QStringList& invoiceNumbers);

// Builds the GV piece of one invoice from its header and its lines (in
// account order; lines without amount are passed over).
Piece buildGvPiece(const PostingContext& ctx, const PostingAccounts& acc, const data::DocumentHeader& h,
                   const std::vector<data::DocumentLine>& lines);

struct GvRunResult : RunSummary {
    int withoutLines = 0;      // copied invoices without lines: marked, nothing posted
};

// The posting run of GV_trsfac0. `dataFolder` is gl_chemin, `accountingFolder`
// the folder read from CHEMINGV.ZC.
class GvTransfer {
public:
    GvTransfer(const QString& dataFolder, const QString& accountingFolder, const QString& firmCurrency);
    ~GvTransfer();
    // Builds the work entries of every work header (balanced pieces only),
    // then posts each piece and marks its invoice.
    GvRunResult run();
    db::Database& work();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace accounting
