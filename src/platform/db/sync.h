#pragma once
// Whether commits are flushed to the disk.

namespace db {

// Tests only: commits are not flushed to the disk (a test's files need not
// outlive a power cut, and the flushes were a tenth of the screens' test
// time). The program always flushes every commit.
void setSyncedWritesForTests(bool synced);

} // namespace db
