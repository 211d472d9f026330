#pragma once
// What a workstation stopped in the middle of its work leaves in the data
// folder, cleared as the program starts.
#include <QString>
#include <QStringList>

namespace data {

// The compaction's work copy of a file, in the data folder.
inline constexpr const char* kCompactionCopy = "new.mdb";

// Clears the data folder of the engine's leftovers (its hot journals rolled
// back, then its super-journals no journal names any more:
// db::removeEngineLeftovers) and of a compaction's work copy no workstation
// holds. Never a file another workstation holds; never raises. Returns the
// names removed.
QStringList removeLeftovers(const QString& folder);

} // namespace data
