#pragma once
// The engine's file layer, watched: every file of the layer's connections
// goes through a thin layer over the default one that notes which file's
// write the disk refused (see undo.cpp, whose message names that file's
// disk).
//
// The same layer gives the tests disks that fill up: the writes of the
// engine to files whose path begins with a folder fail as on a full disk
// once a number of bytes has been written there; the engine's temporary
// files lie on the disk of the engine's temporary folder. Only connections
// and files opened while such a disk is set are concerned; the program
// itself never sets one.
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
};

// From now on, writes to files under `folder` fail with the engine's
// "disk full" once `bytes` more bytes have been written under it. Each
// folder is a disk of its own: a call for another folder adds a disk, a call
// for the same folder gives its disk another room (its files stay watched).
void simulateFullDisk(const QString& folder, long long bytes, FullDiskKind kind = FullDiskKind::Everything);
// Back to the real disks.
void endFullDisk();

} // namespace db
