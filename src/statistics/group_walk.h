#pragma once
// Groups over rows read in their sort order: a group is a run of consecutive
// rows with the same key at its level and at every level around it. Levels
// count from the outermost (0). When the next row's key differs at level k,
// the groups from the innermost level out to k end (innermost first), then
// groups from k inwards open on that row; the last row ends every open group.
// The prints of the statistics and the purchase reports walk their rows with
// it; what a group sums and prints is the caller's.
#include <QString>
#include <functional>

namespace statistics {

struct GroupWalk {
    int levels = 0;
    std::function<bool()> atEnd;                               // no current row
    std::function<void()> next;                                // moves to the next row
    std::function<QString(int level)> key;                     // key of the current row at a level
    std::function<void(int level, const QString& key)> open;   // a group starts on the current row
    std::function<void()> row;                                 // the current row, inside its open groups
    std::function<void(int level)> close;                      // a group ends; the current row is the next one (or none)
    std::function<void()> between;                             // optional: on the next row, before its keys are compared
};

// Walks from the current row to the end; nothing is called without a row.
// Without levels every row is handed to `row` alone.
void walkGroups(const GroupWalk& w);

} // namespace statistics
