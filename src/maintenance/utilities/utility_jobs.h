#pragma once
// The lettered jobs of the maintenance utilities, without a window. Each job
// runs in one transaction over the files it writes (attached to one
// connection): a failure leaves every file as it was. A job that finds
// nothing to work on returns nullopt, so that the screen says so.
#include "maintenance/jobs.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace maintenance {

// Fields copied from a table to another of the same name, as far as both
// tables hold them: the small copier of the archive and the laptop exchanges.
// Returns the rows copied.
class Job;
int copyRows(Job& job, const QString& from, const QString& to, const QStringList& fields, const QString& where,
             const QVariantList& params = {});

// ---------------------------------------------------------------- A: invoice archiving
// Common fields carried to the archive (the edition adds its own).
const QStringList& archiveHeaderFields();
const QStringList& archiveLineFields();
// The transferred invoices dated up to the day ("yyyymmdd", included): the
// list shown before archiving (number, date, customer, name, amount).
QString archiveSelection();
QVariantList archiveSelectionParams(const QString& sortableDay);
QStringList invoicesToArchive(const QString& folder, const QString& sortableDay);
struct ArchiveRun {
    int archived = 0;
    QStringList kept;   // numbers already in the archive: reported and left in the invoice file
};
// The pages each file of the archiving keeps in memory (KiB): a batch's index
// pages stay there until its commit instead of being written out and read
// back in the middle of it.
constexpr int kArchiveCacheKiB = 32768;
// The size of the archiving's next batch, from the batch just done (`done`
// invoices in `ms`) in a run of `total`: what holds the files about a second
// at that pace, or an eighth of the run when that is more and expected within
// two and a half seconds; never under `least`, at most eight times `done`.
qsizetype nextArchiveBatch(qsizetype done, double ms, qsizetype total, qsizetype least);
// Moves the invoices `numbers` (still transferred) with their lines into
// historic.mdb. Invoices go in batches, each batch one transaction across
// both files, so an invoice is always whole in one file or the other: the
// first `batch` invoices, then batches sized by nextArchiveBatch. Between two
// batches the files stay free a moment, long enough for a workstation waiting
// to write to take them.
ArchiveRun archiveInvoices(const QString& folder, const QStringList& numbers, const QStringList& headerExtra,
                           const QStringList& lineExtra, int batch = 1000, const Progress& progress = {});

// ---------------------------------------------------------------- Y: delivery-note purge
// The numbers of the notes the purge up to the day would delete, asked about
// before it runs.
QStringList deliveryNotesUpTo(const QString& folder, const QString& sortableDay);
// Deletes, with their lines, those of `numbers` still to purge up to the day:
// a note another workstation created or moved since they were counted is not
// among those the user agreed to delete, and stays. The notes deleted.
int purgeDeliveryNotesUpTo(const QString& folder, const QString& sortableDay, const QStringList& numbers,
                           const Progress& progress = {});

// ---------------------------------------------------------------- P, B, Z: lines from the articles
std::optional<int> purchasePricesInEuros(const QString& folder, bool archives);
std::optional<int> articleFamiliesIntoLines(const QString& folder, bool archives);
struct StorageRun {
    int lines = 0;
    bool notesEmpty = false;   // the delivery-note file held no line
};
std::optional<StorageRun> storageReferencesIntoLines(const QString& folder);

// ---------------------------------------------------------------- D, G, C, H, E: lines from headers
enum class HeaderCopy { PostalCode, Date, Vehicle, CustomerAndDate };
std::optional<int> headerValuesIntoLines(const QString& folder, HeaderCopy what);
std::optional<int> customerFamiliesIntoLines(const QString& folder, bool archives);

// ---------------------------------------------------------------- I, X, R, F: stock resets
// Inventory movements of 2005 already in the journal (asked before adding).
int inventory2005Movements(const QString& folder);
int writeInventory2005(const QString& folder);   // nullopt-free: 0 articles gives 0
bool articlesEmpty(const QString& folder);
// The movements of an inventory file (table mvt) already in the journal.
int floppyMovementsAlreadyThere(const QString& folder, const QString& floppyFile);
int copyFloppyInventory(const QString& folder, const QString& floppyFile);
int resetInventoryQuantities(const QString& folder);
int resetStockCounters(const QString& folder);

// ---------------------------------------------------------------- L: addresses
int eraseAddresses(const QString& folder);

// ---------------------------------------------------------------- J, K: profitability
std::optional<int> profitabilityRowsWithoutLabel(const QString& folder, const QString& year);
int labelsIntoProfitability(const QString& folder, const QString& year);
std::optional<int> purgeProfitabilityOfDeletedCustomers(const QString& folder);

// ---------------------------------------------------------------- M, O, 1
int regenerateMay2005Notes(const QString& folder);
std::optional<int> completeDueDates(const QString& folder);
int vehiclesFromInvoices(const QString& folder);

// ---------------------------------------------------------------- Q, S, T: into the files
struct IntegrationRun {
    int added = 0;
    QStringList existing;   // references already in the file
};
IntegrationRun integrateLaptopArticles(const QString& folder);
int materialMovementsAlreadyThere(const QString& folder);
int integrateMaterialMovements(const QString& folder);
int valueInventoryAtLastPrice(const QString& folder);

// ---------------------------------------------------------------- U, V, W: the exchange file
enum class Extraction { Added, AlreadyThere, NotFound };
const QStringList& exchangeArticleFields();
const QStringList& exchangeSheetFields();
Extraction extractArticle(const QString& folder, const QString& ref, const QString& col);
bool removeExtractedArticle(const QString& folder, const QString& ref, const QString& col);
Extraction extractSheet(const QString& folder, const QString& ref, const QString& col);
bool removeExtractedSheet(const QString& folder, const QString& ref, const QString& col);
IntegrationRun integrateSheets(const QString& folder);

} // namespace maintenance
