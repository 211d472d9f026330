#pragma once
// The prints of the accounting transfer: the list of the pieces that do not
// balance (to be posted by hand) and the transfer journal.
#include "accounting/entries.h"
#include "platform/print/report.h"

#include <functional>

namespace accounting {

inline const QString kUnbalancedTitle =
    QStringLiteral("LISTE DES ECRITURES NON EQUILIBREES A PASSER MANUELLEMENT EN COMPTA");

// One printed line of an unbalanced piece: the first 30 characters of the
// label, the date, the account, the side and the amount.
QString unbalancedLine(const Entry& e);

// Prints the pieces on the list of unbalanced entries: "Courier New" 12, the
// title at the top of the first page, one line every 200 twips, a blank line
// between pieces, a new page between pieces past 13000.
print::ReportOutcome printUnbalancedPieces(print::PrintSurface& p, const std::vector<std::vector<Entry>>& pieces,
                                           const std::function<bool()>& dialog);

// One entry of the journal as printed.
struct JournalEntry {
    double piece = 0;
    QString date, label, account, side;
    vb::Money amount;
};

// Prints the transfer journal: a page head on every page (company name,
// date and time, page number, two rules), the entries grouped by piece with
// debit and credit columns and vertical rules, the journal totals at the end.
// `next` gives the entries in order (false at the end).
print::ReportOutcome printTransferJournal(print::PrintSurface& p, const QString& companyName,
                                          const std::function<bool(JournalEntry&)>& next,
                                          const std::function<bool()>& dialog);

} // namespace accounting
