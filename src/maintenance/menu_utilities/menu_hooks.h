#pragma once
namespace maintenance {
// Gives the main menu its document purge and numbering, compaction and backup.
void installMenuUtilities();
} // namespace maintenance
