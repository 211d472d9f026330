#pragma once
// Accounting entries (strecrit): one line of an accounting piece, the entry
// writer with its side and currency rules, the rounding entry and the piece
// balance. GUI-free: the transfer screens build a piece in memory with these
// functions, balance it, then write it in one transaction.
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace accounting {

using vb::Money;

inline const QString kWaitingAccount = QStringLiteral("471000000");   // posting account missing
inline const QString kDefaultSales = QStringLiteral("700000000");
inline const QString kNotPosted = QStringLiteral("999999999");
inline const QString kGainAccount = QStringLiteral("768800000");      // rounding, debits above credits
inline const QString kLossAccount = QStringLiteral("668800000");      // rounding, credits above debits
inline const QString kDepositAccount = QStringLiteral("419600000");   // deposits (GV)

// How an entry's optional fields are written.
enum class EntryStyle {
    Posted,     // an invoice entry of the transfer screen: every field
    Work,       // a GV work entry: the piece fields only
    Copied,     // a GV work entry copied into the accounting file
    Note,       // a transfer-note entry (journal "17")
};

struct Entry {
    QString journal;        // mvt_num
    qint64 piece = 0;       // mvt_pie
    int line = 0;           // mvt_mvt
    QString label;          // mvt_lib
    QString account;        // mvt_cpt
    Money amount;           // mvt_mon
    QString side;           // mvt_cod "D" / "C"
    QString date;           // dte_mvt dd/mm/yyyy
    QString dueDate;        // dech_mvt dd/mm/yyyy
    QString sortDate;       // tri_mvt yyyymmdd
    QString ana1 = QStringLiteral("000");
    std::optional<QString> ana6;   // written only when set (XK)
    QString rel1, rel2;            // copied from work entries
    QString licp;
};

// The document an entry belongs to: what the writer reads of the header.
struct DocumentInfo {
    QString number;            // fac_no
    QString customer;          // fac_cde
    QString name;              // fac_nom
    QString date;              // fac_fdat
    QString dueDate;           // fac_edat
    QString sortDate;          // fac_datf
    QVariant currency;         // fac_sai (Null: the firm's currency)
    double rate = 0;           // fac_eur (rate × 100000)
    bool rateNull = true;
    bool creditNote = false;   // x_typdoc "A"
};

// The firm's currency and the edition, as the transfer screens read them.
struct PostingContext {
    QString edition;           // gl_spe_cod
    QString firmCurrency;      // gl_spe_mon
    QString discountAccount = kWaitingAccount;   // xc_esc
};

// The amount as the workstation writes a number: decimal comma, no
// separators, no trailing zeros ("1234,5").
QString amountText(const Money& m);
// The amount as a number's plain text: a decimal point, no zero before the
// point, no trailing zeros, a leading blank unless negative (" 1234.5",
// " .5", "-2.25").
QString plainAmountText(const Money& m);
// Rounds to two decimals as the "#######0.00" format does (halves away from zero).
inline Money twoDecimals(const Money& m) { return m.roundHalfAway(2); }

// True when the document was entered in another currency than the firm's
// (a Null currency counts as the firm's).
bool foreignCurrency(const PostingContext& ctx, const DocumentInfo& doc);
// Converts an amount of the document into the firm's currency and rounds it
// to two decimals: francs from euros at the fixed rate 6.55957 when the firm
// keeps francs, else divided by the document's rate. Throws
// std::domain_error with a French text when the rate is missing.
Money convert(const PostingContext& ctx, const DocumentInfo& doc, const Money& amount);

// The VK site of a customer code: the codes of Ivrene and Le Tarbel open their
// sites' customers, anything else is Ostrane's (shell::depots()).
QString siteOf(const QString& customerCode);
// XK: "LIC" and "TW" are written "TW 36" as the sixth analytic code.
QString analytic6(const QString& code);

// A piece being built: its fixed fields and its entries.
struct Piece {
    DocumentInfo doc;
    QString journal;
    qint64 number = 0;
    QString label;
    std::vector<Entry> entries;

    // A new entry with the piece's fields and the next line number.
    Entry& add(const QString& account, const Money& amount, const QString& side);
    // Debit and credit totals, each rounded to two decimals.
    Money debit() const;
    Money credit() const;
    Entry* line(int number);
};

// Side and amount of an entry-writer line: sales, VAT and charges are credits
// of an invoice, the discount account is a debit; a credit note mirrors it;
// a negative amount lands on the other side as a positive one.
void sideAndAmount(const QString& account, const QString& discountAccount, bool creditNote, const Money& amount,
                   QString& side, Money& result);

enum class Balance { Balanced, Rounded, Adjusted, Unbalanced };

// Balances a piece: equal totals stay; a document in another currency gets a
// rounding entry for a difference below 1 ("768800000" credit when debits
// are higher, "668800000" debit when credits are); a document in the firm's
// currency whose credits exceed its debits by less than 1 has the
// difference added to its customer line (line 1). Anything else is
// Unbalanced: the piece is not to be posted. `roundingAna1` is the analytic
// code of the rounding entry (the VK site or "000").
Balance balance(Piece& piece, const PostingContext& ctx, const QString& roundingAna1);

// Each sales group of a piece is rounded to the cent once the document's
// discount is taken off: the groups can then miss the invoice's own figures
// by a cent (two groups of 0,135 post 0,28 for a base of 0,27). The
// customer's line is the amount the invoice asks and is paid, so in the
// firm's currency such a gap, no more than what the groups' rounding moved
// (`rounding`), goes on the largest of the sales entries `sales` (indexes in
// the piece) instead; a credit note would otherwise never balance. Other
// gaps are left to balance().
void keepTheCustomerTotal(Piece& piece, const PostingContext& ctx, const std::vector<std::size_t>& sales,
                          const Money& rounding);

// Inserts the entries into `table` ("strecrit" or "compta.strecrit").
void insertEntries(db::Database& db, const QString& table, const std::vector<Entry>& entries, EntryStyle style);
// The highest piece number of a journal in a month ("yyyymm"), 0 when none.
qint64 lastPiece(db::Database& db, const QString& table, const QString& journal, const QString& month);

} // namespace accounting
