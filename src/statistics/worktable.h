#pragma once
// The work lines of a statistic: the selected sales lines copied into the
// workstation's own work table strstat1 (tricpt.mdb of its local folder,
// made when missing), in the order of the statistic's kind, with the fields
// the sales lines lack (customer flag or name, statistic codes of the
// article, purchase price of the month).
//
// The shared files are read in short chunks of rows, each its own read, so
// that saves on other workstations never wait long; the statistic itself is
// written in one transaction, under the name of its screen, so that the lines
// of another statistics screen of the workstation are never touched and a
// failure leaves the earlier statistic whole.
#include "platform/db/db.h"
#include "statistics/stat_profile.h"
#include "statistics/statistic.h"

namespace statistics {

inline const QString kWorkFile = QStringLiteral("c:\\zendaro_zarezoz\\tricpt.mdb");
inline const QString kLocalSalesFolder = QStringLiteral("c:\\zendaro_zarezoz\\");

struct Folders {
    QString data;         // gl_chemin, ending with a separator
    QString statistics;   // the folder of the sales files (data folder, or local copies)
    QString workFile = kWorkFile;
};

db::DatabasePtr openWorkTable(const Folders& folders);

// What a work line stands for: a run of sales lines with the same keys of the
// statistic's kind (their net amounts and quantities summed, the first line's
// label), when the kind reads nothing else of them and neither the margin nor
// the beverage deposits are asked; else every sales line.
enum class LineShape { AsTheKindReads, EveryLine };

// Copies the lines of the statistic into the work table and returns how many
// work lines it holds.
int prepareWorkLines(const Statistic& s, const StatProfile& p, const Folders& folders,
                     LineShape shape = LineShape::AsTheKindReads);

// Rows read per chunk of a shared file.
inline constexpr int kChunkRows = 20000;

} // namespace statistics
