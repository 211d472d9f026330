#pragma once
// Trade operations without a window (negoce.mdb): the principals' order
// acknowledgements ("AR", strnegoce) and their invoices with the commission
// each earns (strfacture). The selections of the lists, the checks and
// writes of the two entries, the picking of acknowledgements for the
// invoice being entered, the commission refresh and the commission exports.
//
// An acknowledgement is identified by its principal, customer and number;
// an invoice by its number. Both are unique keys of the file, so two
// workstations never record the same one twice. A pick belongs to the entry
// that made it (neg_sel holds the entry's token): an invoice links only its
// own picks and a cancel releases only them.
#include "platform/db/cursor.h"
#include "shell/edition.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace documents::trade {

inline const QString kNoDate = QStringLiteral("__/__/____");
inline const QString kNoMonth = QStringLiteral("__/____");
inline const QString kPicked = QStringLiteral("99/99/9999");

// "KWT" is "KWT", "UVR" is "L.MORVANE".
QString principalName(const QString& code);
// The sortable twin of a date text, built from its characters alone:
// characters 7 to 10, 4 and 5, 1 and 2 ("__/__/____" gives eight "_").
QString dateKey(const QString& text);
// A complete and valid date "dd/mm/yyyy".
bool isValidDate(const QString& text);
// "Total affiché : " / "Total : " + "# ### ##0.00" + " €".
QString totalText(const QString& lead, const vb::Money& total);
// "### ##0.00" (the amount boxes and the printed schedule).
QString amountText(const vb::Money& m);
// A typed amount: "1 250,50", "1250.5"; none when it is no number.
std::optional<vb::Money> readAmount(const QString& text);
// The commission of an invoice: commissioned amount × rate / 100, to the
// nearest hundredth (halves away from zero, as the format "######0.00").
vb::Money commissionOf(const vb::Money& commissioned, double ratePercent);
// Total less the part not subject to commission, to two decimals (halves to even).
vb::Money commissionedOf(const vb::Money& total, const vb::Money& nonCommissioned);

// A selection: the where clause (no order) and its values.
struct Selection {
    QString where;   // "" selects every row
    QVariantList params;
    QString sql(const QString& table, const QString& order) const;
};

// The month filter "mm/yyyy" of a date field: "00/yyyy" is the whole year.
// Appends nothing for the empty field; a month typed in part matches nothing.
void addMonth(Selection& s, const QString& field, const QString& month);

// The acknowledgement list's filters (Frame102).
struct AcknowledgementFilter {
    bool notInvoiced = false, invoiced = false;   // Check1, Check2
    bool kwt = false, uvr = false;                // Check3, Check4
    bool ir = false, fl = false, ts = true;       // Check5, Check6, Check13
    QString deadlineMonth = kNoMonth;             // mskchoix
    QString from = kNoDate, to = kNoDate;         // MskdebAR, MskfinAR (deadlines)
};
Selection acknowledgementSelection(const AcknowledgementFilter& f);
Selection customerAcknowledgements(const QString& customer, const QString& month);
// The heading click of the acknowledgement grid: the field sorted on, "" none.
QString acknowledgementSortField(int column);

// The invoice list's filters (Frame104). No principal ticked ticks both,
// no representative ticked ticks all three.
struct InvoiceFilter {
    bool kwt = false, uvr = false;            // Check11, Check9
    bool fl = false, ir = false, ts = false;  // Check7, Check8, Check12
    QString month = kNoMonth, paymentMonth = kNoMonth;   // msksel, mskrglt
    QString from = kNoDate, to = kNoDate;                // MskdebFA, MskfinFA
};
void tickDefaults(InvoiceFilter& f);
Selection invoiceSelection(const InvoiceFilter& f);
Selection customerInvoices(const QString& customer, const QString& month, const QString& paymentMonth);
QString invoiceSortField(int column);

// The sum of an amount field over a selection, exact.
vb::Money sumOf(db::Database& negoce, const QString& table, const QString& field, const Selection& s);

// ---------------------------------------------------------------- acknowledgements

struct Acknowledgement {
    QString principal;            // "KWT" / "UVR"
    QString customer, customerName;
    QString number;               // upper-cased when saved
    QString date, deadline;       // "dd/mm/yyyy"
    vb::Money amount;
    QString memo = QStringLiteral(" ");
    QString representative;
};
// The first refusal of an entry ("" none): dates and amount.
QString checkAcknowledgement(const QString& date, const QString& deadline, const QString& amount);
enum class Saved { Saved, Duplicate };
// Writes the acknowledgement; a second one of the same principal, customer
// and number is refused inside the write.
Saved saveAcknowledgement(db::Database& negoce, Acknowledgement a);

struct AcknowledgementKey {
    QString principal, customer, number;
};
// The key of the acknowledgement shown by a grid row: principal name, customer, number.
AcknowledgementKey keyOfRow(const QString& principalName, const QString& customer, const QString& number);

enum class Deleted { Deleted, NotFound, Invoiced, Picked };
// Deletes an acknowledgement; one that an invoice covers or that an entry
// has picked is kept.
Deleted deleteAcknowledgement(db::Database& negoce, const AcknowledgementKey& key);
QString deletionRefusal(Deleted d);

// ---------------------------------------------------------------- picks

// The token of an invoice entry of this workstation: `workstation` ("" for
// head office) and the machine's name make its prefix, so that the marks an
// interrupted entry left can be released when the screen opens again.
QString entryToken(const QString& workstation);
QString workstationPrefix(const QString& workstation);

// The open acknowledgements of a customer, principal and representative
// (left list) and those this entry picked (right list).
Selection openPicks(const QString& customer, const QString& principal, const QString& rep);
Selection ownPicks(const QString& customer, const QString& principal, const QString& rep, const QString& token);
// Picks an open acknowledgement for the entry: false when it is no longer
// open (another workstation picked or invoiced it meanwhile).
bool pick(db::Database& negoce, const AcknowledgementKey& key, const QString& token);
// Takes one of the entry's picks back.
bool unpick(db::Database& negoce, const AcknowledgementKey& key, const QString& token);
// Releases every pick of the entry (or of every entry whose token starts with `prefix`).
int releasePicks(db::Database& negoce, const QString& token);
int releasePicksWithPrefix(db::Database& negoce, const QString& prefix);

// ---------------------------------------------------------------- invoices

struct Invoice {
    QString principal = QStringLiteral("KWT");   // "KWT" / "UVR"
    QString representative = shell::tradeRepresentatives().head;
    QString customer, customerName;
    QString number;
    QString date;                // "dd/mm/yyyy"
    QString payment = kNoDate;   // settlement date or the empty mask
    vb::Money amount, nonCommissioned;
    QString memo = QStringLiteral(" ");
    QString rate = QStringLiteral("0");   // as typed
};
// "N° facture obligatoire", "date facture obligatoire", "Montant obligatoire",
// a rate that is no number; "" when the invoice may be saved.
QString checkInvoice(const Invoice& inv);
// The invoice's two amount boxes read by the number reader: the refusal of
// the first that holds no amount (letters, NaN, an exponent, beyond the
// largest amount), "" when both are amounts.
QString invoiceAmountsRefusal(const QString& total, const QString& nonCommissioned);
// Writes the invoice, its commission, and links the entry's picks to it, in
// one transaction; a number already recorded is refused inside the write.
Saved saveInvoice(db::Database& negoce, Invoice inv, const QString& token);
// Deletes an invoice and returns its acknowledgements to "not invoiced", in
// one transaction. False when there is no such invoice.
bool deleteInvoice(db::Database& negoce, const QString& number);
// Brings every invoice's commission to commissioned × rate / 100 and
// rewrites only those that differ; returns how many were rewritten.
int refreshCommissions(db::Database& negoce);

// ---------------------------------------------------------------- exports

// The file of the commission export: "facture_" + the first day of the
// payment month (a whole year: its first of January), else today.
QString commissionCsvPath(const QString& dataFolder, const QString& paymentMonth, const QDate& today);
QString commissionCsvHeader(bool payments);
// One invoice as a CSV line (values quoted when they hold "," or a quote).
QString commissionCsvLine(const QStringList& texts);
// The line of the invoice a cursor stands on: 8 values (payments) or 10.
QString commissionCsvRow(const db::Cursor& row, bool payments);

} // namespace documents::trade
