#pragma once
// The document utilities of the main menu without a window: the total purge
// of a document kind, the seed header that sets where a kind's numbering
// continues, the compaction of the main files, the backup of the data folder
// and the copies between the data folder and the laptop's folder.
#include "maintenance/jobs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace maintenance {

// ---------------------------------------------------------------- purge and numbering
// The document file of a purge ("R", "S", "T") or numbering ("C", "D", "B")
// letter; "" for any other letter.
QString documentFileOfLetter(const QString& letter);
bool isPurgeLetter(const QString& letter);
// The question of a purge and the closing of the numbering.
QString purgeQuestion(const QString& letter);
int documentCount(const QString& folder, const QString& file);
// Deletes every header and line of the file and writes the placeholder line
// "000000"/"000", in one transaction; `progress` hears the rows deleted
// after each batch.
void purgeAllDocuments(const QString& folder, const QString& file, const Progress& progress = {});
// The six-digit number of a typed text ("123" → "000123"); nullopt when the
// text is not a whole number from 0 to 999999.
std::optional<QString> seedNumber(const QString& typed);
enum class SeedOutcome { Written, Exists, Lower };
// Adds the seed header (line "000", zero totals; fac_cpt "T" after a purge).
// The checks and the write are one transaction: the number is refused when a
// header holds it, or when a higher number is used (not after a purge).
SeedOutcome writeSeedHeader(const QString& folder, const QString& file, const QString& number, bool afterPurge);

// ---------------------------------------------------------------- compaction
const QStringList& compactedFiles();
// Checks the file, writes its compacted copy to "new.mdb" of the folder and
// renames it over the file once written out to the disk, holding the file's
// write lock throughout so that no other workstation writes meanwhile, and
// the file's presence whole so that none has it open (a failure leaves the
// file as it was); "new.mdb" is removed in every case (a leftover one first,
// unless another workstation's compaction holds it). A file another
// connection, of this workstation or another, has open is compacted where it
// stands by the engine instead, which keeps those connections on it. A file
// another workstation is writing is refused at once, naming it. Raises with a
// French message.
void compactDatabase(const QString& folder, const QString& file);
// Tests: what happens once the compacted copy is written, before it is
// checked and put in place (another workstation starting, say).
void setCompactionStepForTests(std::function<void(const QString& copy)> step);
// Tests only: called with the file's path once its compacted copy is made
// and checked, before the copy takes its place.
void setCompactionHookForTests(std::function<void(const QString& path)> hook);
// Compacts every compacted file in turn; returns them. A full disk stops it
// with a message saying which files were compacted, which one was kept as it
// was and which were not reached.
QStringList compactDataFiles(const QString& folder);
// The message naming the first compacted file another workstation holds now
// (asked without waiting), if any: asked before any file is compacted, it
// says that none was.
QString heldForCompactionMessage(const QString& path, bool beforeAny = false);
std::optional<QString> fileHeldForCompaction(const QString& folder);

// ---------------------------------------------------------------- backup
// The database files of the folder the backup takes: every "*.mdb" (case
// ignored) except the names beginning with "TRI" or "tri" and the
// compaction's work copy "new.mdb" (journals are never "*.mdb").
QStringList backupFiles(const QString& folder);
bool backupSkips(const QString& name);
// One copy of the backup's exchange (edition XX): from, to, and whether it
// replaces a file of the data folder.
struct FileCopy {
    QString source, target;
    bool intoDataFolder = false;
};
std::vector<FileCopy> backupExchange(const QString& dataFolder, const QString& secondFolder);
// Copies a whole database file: a data-folder file is replaced through the
// engine, any other through a copy renamed over the target.
void copyWholeDatabase(const FileCopy& copy);
// Copies the backed-up files to `target` (an existing folder); returns them.
// All are written under new names first, then put in place: a backup that
// cannot finish leaves the older one whole and nothing of its own behind.
QStringList backupDataFolder(const QString& dataFolder, const QString& target, const Progress& progress = {});

// ---------------------------------------------------------------- laptop
// The laptop folder named by the first line of CHEMIN.QM of the application
// folder (with its separator); raises when the file is missing.
QString laptopFolder(const QString& appFolder);
QStringList copyToLaptop(const QString& dataFolder, const QString& laptop);
QStringList importManufacturingFiles(const QString& dataFolder, const QString& laptop);
// Purchase prices and tariffs of the laptop's articles (through newtarif.mdb).
int importLaptopPrices(const QString& dataFolder, const QString& laptop);
// JQ: ta1_art..ta20_art = ta1_eur..ta20_eur × 1.055 to two decimals.
int recomputeTariffPrices(const QString& dataFolder);
// Duty added to the inventory lines' prices, three decimals.
int addDutyToInventoryPrices(const QString& dataFolder);
int copyLastPurchasePrices(const QString& dataFolder);

} // namespace maintenance
