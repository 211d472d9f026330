#pragma once
#include "data/documents.h"
// Bills of exchange (strtraite of vente.mdb): the selections of the bill
// screens, the rules every writer of a bill follows, the remittance run that
// writes the bank file and marks its bills together, the cancellation and
// the work table strlcr of the remittance lines.
#include "finance/bills/bankfile.h"
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace finance {

// The work file of the remittance lines, in the workstation's local folder.
inline const QString kRemittanceWorkFile = QStringLiteral("c:\\zendaro_zarezoz\\lcr.mdb");
db::DatabasePtr openRemittanceWorkFile();

struct Query {
    QString sql;
    QVariantList params;
};

// "LCR non editées": magnetic bills not yet remitted, by due date then drawee.
Query pendingLcrQuery();
// "LCR non transférées en compta": remitted bills waiting for accounting.
Query unpostedLcrQuery();

// Paper bill selection of "Edition des traites".
struct PaperBillChoice {
    bool oneDueDate = false;
    QString dueDate;              // "dd/mm/yyyy" when oneDueDate
    QString from = QStringLiteral("000000"), to = QStringLiteral("999999");
    bool grouped = false;         // "n  factures / traite"
    bool onlyUnprinted = true;    // mode "EDT"
};
Query paperBillQuery(const PaperBillChoice& c);

// Bills of one due date to remit ("L", not handled yet), by drawee.
Query remittanceQuery(const QString& dueDate);

// A bill that went into a bank remittance and waits for the accounting
// transfer (trt_cpt "A"): only the cancellation of its remittance may change
// its state, amount, due date or bank details.
bool isRemitted(const db::Recordset& bill);

// Checks a change of a bill typed in the entry screen or in a grid; returns
// the French message refusing it, or nothing.
struct BillChange {
    QString field;    // trt_... name
    QString value;    // as typed
};
std::optional<QString> refuseBillChange(const db::Recordset& bill, const BillChange& change);
// The value checks alone (type, date, width), for a new bill.
std::optional<QString> refuseBillValue(const db::Recordset& fieldsOf, const BillChange& change);
// Writes one typed cell of a grid into the bill (trt_fact names it) after the
// checks above; returns the refusal message or nothing when saved.
std::optional<QString> saveBillCell(db::DatabasePtr vente, const QString& fact, const QString& field, const QString& value);

RemittanceBill remittanceBill(const db::Recordset& rs);
// The amount a bill is paid, to the cent: trt_ttc rounded half away from zero
// (a bill written from an invoice total held four decimals). Remittances,
// bill forms and lists add these amounts, so a total is the sum of its lines.
vb::Money billAmountOf(const db::Recordset& bill);

// The remittance run. Inside one transaction: the bills of the due date still
// waiting are read again, the records built, the bills marked, the bank file
// written to a temporary name and put in place; the transaction commits only
// once the file is in place, and the previous file comes back if the commit
// fails. Nothing is half done.
struct RemittanceResult {
    RemittanceRecords records;
    int billsMarked = 0;
    int billsLeftOut = 0;     // groups of a total of 0 or less
    std::vector<RemittanceBill> bills;   // the bills of the run, selection order
    // The bank file is no longer the one the user agreed to replace (a
    // remittance made meanwhile on another workstation, not yet sent):
    // nothing was written or marked.
    bool fileChanged = false;
};
// replacing: the lines of the bank file the user agreed to replace (empty
// for no file, or an emptied one); without it the file is replaced whatever
// it holds.
RemittanceResult createRemittance(db::DatabasePtr vente, const RemittanceSettings& s, int bank,
                                  const QString& dueDate, const QString& reference, const QDate& today,
                                  const std::optional<QStringList>& replacing = std::nullopt);
// The lines of the bank file as they stand, without its blank lines (none
// when there is no file).
QStringList bankFileRecords(const RemittanceSettings& s);

// Releases the "OK" marks typed in the currency column.
void releaseOkMarks(db::DatabasePtr vente);

// Cancellation of a remittance: the bills of the due date and reference.
Query cancellableQuery(const QString& dueDate, const QString& reference);
// Resets those bills in one transaction; empties the bank file only when it
// still holds this remittance. Returns the number of bills reset.
int cancelRemittance(db::DatabasePtr vente, const RemittanceSettings& s, const QString& dueDate, const QString& reference,
                     bool* fileEmptied = nullptr);

// strlcr: replaced by the lines of a file, read back in file order.
void fillWorkTable(db::DatabasePtr lcr, const std::vector<RemittanceLine>& rows);
std::vector<RemittanceLine> readWorkTable(db::DatabasePtr lcr);

} // namespace finance

namespace finance {
// The bill of an invoice as the print forms write it at each printing: created
// or rewritten from the invoice header and its customer
// (strclient row, may be at its end when the customer is gone), with
// trt_edit "N" and trt_cpt "N": every printing of the invoice makes its bill
// due to print and to post again, whether its amount changed or not. A bill
// remitted and waiting for the accounting (trt_cpt "A") is left exactly as
// it is, so a re-print never makes it remittable again: returns false then.
// `currency` is "EUR" for most forms.
bool writeBillOfInvoice(db::DatabasePtr documentFile, const data::DocumentHeader& invoice, const db::Recordset& customer,
                        const QString& currency = QStringLiteral("EUR"));
} // namespace finance
