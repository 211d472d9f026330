/*
 * Turns a sorted run of rows into nested open, row and close calls by comparing each new row with
 * the keys of the open groups.
 */
#include "statistics/group_walk.h"

#include <vector>

namespace statistics {

void walkGroups(const GroupWalk& w) {
    const int n = w.levels;
    if (n <= 0) {
        for (; !w.atEnd(); w.next()) w.row();
        return;
    }
    if (w.atEnd()) return;
    std::vector<QString> open(static_cast<size_t>(n)), keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        open[size_t(i)] = w.key(i);
        w.open(i, open[size_t(i)]);
    }
    for (;;) {
        w.row();
        w.next();
        const bool end = w.atEnd();
        if (!end && w.between) w.between();
        // The outermost level whose group ends here (a group ends with the
        // groups around it).
        int k = n;
        // With two levels open on A/1, a next row B/1 gives k = 0: both close and reopen though
        // the inner key is equal.
        if (end) k = 0;
        else
            for (int i = 0; i < n; ++i) {
                // The keys are read even after k is found, as reopening copies them from k
                // inwards.
                keys[size_t(i)] = w.key(i);
                if (k == n && keys[size_t(i)] != open[size_t(i)]) k = i;
            }
        if (k == n) continue;
        for (int i = n - 1; i >= k; --i) w.close(i);
        if (end) return;
        for (int i = k; i < n; ++i) {
            open[size_t(i)] = keys[size_t(i)];
            w.open(i, open[size_t(i)]);
        }
    }
}

} // namespace statistics
