#pragma once
// A disk that fills up, for tests: the writes of the engine to files whose
// path begins with a folder fail as on a full disk once a number of bytes
// has been written there. Only connections and files opened while it is set
// are concerned; the program itself never sets it.
#include <QString>

namespace db {

// From now on, writes to files under `folder` fail with the engine's
// "disk full" once `bytes` more bytes have been written under it. Writes in
// place go through, as on a real disk, unless `refusesAllOnceFull`: a disk
// that, once full, takes no write at all (as some network shares do).
void simulateFullDisk(const QString& folder, long long bytes, bool refusesAllOnceFull = false);
// Back to the real disk.
void endFullDisk();

// Whether the disk that holds `file` has no room left (less than a few
// pages): the disk a test fills, else the real disk's free space. A failed
// write names through it the file that could not grow.
bool onAFullDisk(const QString& file);

} // namespace db
