#pragma once
// A disk that fills up, for tests: the writes of the engine to files whose
// path begins with a folder fail as on a full disk once a number of bytes
// has been written there. Only connections and files opened while it is set
// are concerned; the program itself never sets it.
#include <QString>

namespace db {

// What takes room on the disk a test fills.
enum class FullDiskKind {
    // Every file that grows; writes in place go through, as on a real disk.
    Everything,
    // Only the database files: their journals always find room, so the disk
    // is full where a file itself grows (its pages added).
    DatabaseFiles,
    // As Everything, but once full the disk takes no write at all, not even
    // in place (as some network shares do).
    NoWriteOnceFull,
    // As Everything, but the disk is not short of room once the failed write
    // is undone (it had 8 MB free for a write that needed more): no disk is
    // nearly full, only the one with less room than the others tells which
    // file could not grow.
    RoomOnceUndone,
};

// From now on, writes to files under `folder` fail with the engine's
// "disk full" once `bytes` more bytes have been written under it.
void simulateFullDisk(const QString& folder, long long bytes, FullDiskKind kind = FullDiskKind::Everything);
// Back to the real disk.
void endFullDisk();

// The room left on the disk that holds `file` and what tells that disk from
// another (its root): the disk a test fills (no room left, or the few
// megabytes a RoomOnceUndone disk has once the write is undone), else the
// real disk's free space; -1 when the disk cannot say.
struct DiskRoom {
    QString disk;
    long long bytesFree = -1;
};
DiskRoom roomOf(const QString& file);

// Whether the disk that holds `file` has no room left (less than a few
// pages). A failed write names through it the file that could not grow.
bool onAFullDisk(const QString& file);

} // namespace db
