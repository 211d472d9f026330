#pragma once
// The maintenance jobs on the data files, without a window. Each job runs in
// one short transaction over the files it writes (attached to one
// connection), so a failure leaves every file as it was and another
// workstation never sees a job half done. Functions return the number of
// rows they changed (or found, for the counts asked before a deletion).
#include "maintenance/rules.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace maintenance {

// Called now and then with the rows done and the rows to do (0: unknown).
using Progress = std::function<void(qint64 done, qint64 total)>;

// ---------------------------------------------------------------- job 01: articles
int copyLastPriceToAveragePrice(const QString& folder);
// The price of the article's inventory line of that day ("yyyymmdd"), read
// under its stock reference when it has one.
int averagePriceFromInventory(const QString& folder, const QString& sortableDay);
int inventoryPriceFromLastPrice(const QString& folder);
int inventoryValueLessDuties(const QString& folder);
int recomputeAveragePrice(const QString& folder);
int roundAveragePrice(const QString& folder);
int recomputeDutyFields(const QString& folder);
// Rebuilds strpa of suivipa.mdb from the movements after 2007; returns the
// rows written.
int rebuildMonthlyPurchasePrices(const QString& folder, const Progress& progress = {});

// ---------------------------------------------------------------- job 02: movement purge
// Movements dated on or before the day ("yyyymmdd"): those a purge up to the
// day would delete, read at once: their count, asked about, and the last row
// the journal held then.
struct MovementsToPurge {
    int count = 0;
    qint64 lastRow = 0;
};
MovementsToPurge movementsUpTo(const QString& folder, const QString& sortableDay);
// With `lastRow`, only the movements the journal held when they were counted:
// one another workstation writes meanwhile is not among those the user agreed
// to delete, and stays.
int purgeMovementsUpTo(const QString& folder, const QString& sortableDay, std::optional<qint64> lastRow = std::nullopt);

// ---------------------------------------------------------------- job 03: inventory integration
enum class InventoryVariant { Depot, Beverage };
struct InventoryRun {
    int movements = 0;      // written to the journal
    int skippedLines = 0;   // lines without a TAB
};
// True when the journal already holds the movements of this inventory.
bool inventoryIntegrated(const QString& folder, InventoryVariant variant);
// Reads the file of the data folder into the work tables of extraction.mdb
// (`workFile`), then writes the movements to the journal in one transaction.
// Throws std::runtime_error (French) when the file cannot be read or the
// inventory was already integrated.
InventoryRun integrateInventory(const QString& folder, const QString& workFile, InventoryVariant variant);

// ---------------------------------------------------------------- job 04: garage sales
int copyVehicleToInvoiceLines(const QString& folder);

// ---------------------------------------------------------------- job 05 and its duty options
enum class LineValue { PurchasePrice, ArticleFamilies, CustomerFamilies, InvoiceDate, ContributionCode, ExciseCodes };
struct LineUpdate {
    LineValue value = LineValue::PurchasePrice;
    QString from, to;              // "yyyymmdd", both included
    bool archives = false;         // historic.mdb too
    bool subSubFamily = false;     // fac_ssfam too
};
// Lines of the invoices of the period (line "000" and article "TX" left
// out); returns the lines written (the date choice: the lines whose date
// differed).
int updateInvoiceLines(const QString& folder, const LineUpdate& update, const Progress& progress = {});

// ---------------------------------------------------------------- jobs 06 to 09
// Fills the directory flag of the customers that have none.
int fillDirectoryFlag(const QString& folder);
int moveSupplierPricesToStockReference(const QString& folder);
// Deposit totals of every customer from the lines dated from the day on.
int recomputeDeposits(const QString& folder, const QString& sortableDay);
int setAutomaticRetrocession(const QString& folder);

// ---------------------------------------------------------------- jobs 11 to 14
int markSoldArticles(const QString& folder);
// Flags the customers invoiced from the day on; returns how many are flagged.
int markInvoicedCustomers(const QString& folder, const QString& sortableDay);
// The export of the flagged customers: its path, header and line.
QString customerExportPath(const QString& folder, const QString& sortableDay);
QString customerExportHeader();
QStringList customerExportFields();
// The articles listed by jobs 13 and 14, without an order.
QString cleanupSelection();
QString levySelection();
// Deletes (13) or flags (14) the articles still matching the selection.
int deleteCleanupArticles(const QString& folder);
int flagLevyArticles(const QString& folder);

// ---------------------------------------------------------------- job 15: the 2013 duty rates
enum class SpecialPrices { Following, None, All };
struct DutyChangeRun {
    int articles = 0;
    int specialPrices = 0;
    QStringList skipped;   // references left alone by the reduced-rate recompute
};
DutyChangeRun recomputeBeerPricesAtReducedRate(const QString& folder, SpecialPrices prices);
DutyChangeRun recomputeSpiritPricesForDutyCode(const QString& folder, const QString& code, SpecialPrices prices);
DutyChangeRun recomputeBeerAndCiderPricesByFamily(const QString& folder, SpecialPrices prices);

// ---------------------------------------------------------------- jobs 16 to 19
int replaceApostrophes(const QString& folder, bool supplierNotes);
int fillSupplierReferenceBlanks(const QString& folder);
int numberSupplierMovements(const QString& folder);
int renumberStandardOrderLines(const QString& folder);

// ---------------------------------------------------------------- job 20
struct TransferPriceRun {
    int lines = 0;
    QStringList report;   // "aucune valeur pour : ..." and "prix = 0 : ..." lines
};
TransferPriceRun updateTransferPrices(const QString& folder);

} // namespace maintenance
