#pragma once
// Invoicing away from the server: the master data copied from the data folder
// into the workstation's local folder, and the documents made there returned
// to the data folder. Each table copy and each return is one transaction over
// the files it touches: a failure leaves both sides as they were.
#include "exchange/fieldlists.h"
#include "platform/db/db.h"
#include "shell/edition.h"

#include <functional>
#include <optional>
#include <vector>

namespace exchange {

// ---------------------------------------------------------------- master data
struct MasterCopy {
    const char* check;          // its box on the screen
    const char* caption;
    const char* announcement;   // shown before the copy
    const FieldList& (*fields)();
    const char* order;          // the server rows' order
};
// The three table copies, in the order they run: customers, articles, special prices.
const std::vector<MasterCopy>& masterCopies();

// Rebuilds the local table from the server's, in one transaction: the local
// rows are replaced by the server rows (the listed fields). The number of rows copied.
int copyMasterTable(const QString& dataFolder, const MasterCopy& copy);
// Replaces the local main database by a copy of the server's (the engine's
// backup, written beside and renamed over: never half-written).
void copyWholeMasterFile(const QString& dataFolder);
QString serverMasterPath(const QString& dataFolder);

// ---------------------------------------------------------------- return of local documents
// What a return would send: the local headers other than the marker ("DEB"),
// over the local document files of the edition, and the numbers the data
// folder already holds (headers, lines or bills): those documents stay in
// the local file, the others go.
struct ReturnPlan {
    int documents = 0;           // the documents that go
    QStringList clashes;         // the numbers held back
    QStringList clashDetails;    // each with both documents' customer, date and total
};
// Both plan and return check each local file first: one that exists but is
// damaged or lacks a document table is refused with a message naming it
// (never made again empty under the documents it held).
ReturnPlan planReturn(const QString& dataFolder, const shell::ExchangeEdition& edition);

struct ReturnOutcome {
    int headers = 0, lines = 0, bills = 0;
    QStringList held;            // numbers the data folder holds: left in the local file
    QStringList heldDetails;
};
// Sends the local headers (other than the marker), their lines and the local
// bills (other than "000000") to the data folder's files of the same names,
// then keeps in each local file only its marker (the highest-numbered header
// sent, with fac_lg "DEB") and the documents held back. All in one
// transaction over the local and data-folder files. A number the data folder
// already holds holds back that document (header, lines and bills) and no
// other. The stock counters are not touched: the stock recalculation counts
// the returned lines from the data folder's files.
ReturnOutcome returnLocalDocuments(const QString& dataFolder, const shell::ExchangeEdition& edition);

// A document held back, sent under the next number of the data folder's
// file instead (header, lines and bills), in one transaction; the local copy
// leaves. The new number; nothing (and nothing written) when the local file
// has no such document.
struct Renumbering {
    QString file, from, to, details;
};
std::optional<Renumbering> resendUnderServerNumber(const QString& dataFolder, const shell::ExchangeEdition& edition,
                                                   const QString& number);

// Tests: called at named steps of a return with its connection ("attached",
// "sent", "marked").
void setReturnStepHookForTests(std::function<void(const QString& step, db::Database& db)> hook);

} // namespace exchange
