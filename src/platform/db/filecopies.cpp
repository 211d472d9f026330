// Whole database files copied together: all written under new names, then
// all put in place.
#include "platform/db/filecopies.h"

#include "platform/db/db.h"

#include <QFile>

namespace db {

QString pendingCopyName(const QString& target) { return target + QStringLiteral(".tmp"); }

void copyDatabaseFilesTogether(const std::vector<WholeFileCopy>& copies, const std::function<void(qint64, qint64)>& progress,
                               const std::function<void(const WholeFileCopy&, const QString&)>& prepare) {
    const int steps = static_cast<int>(copies.size()) * 2;
    int written = 0;
    try {
        for (const WholeFileCopy& c : copies) {
            writeDatabaseCopy(c.source, pendingCopyName(c.target));
            ++written;
            if (prepare) prepare(c, pendingCopyName(c.target));
            if (progress) progress(written, steps);
        }
    } catch (...) {
        for (int i = 0; i < written; ++i) {
            QFile::remove(pendingCopyName(copies[size_t(i)].target));
            QFile::remove(pendingCopyName(copies[size_t(i)].target) + QStringLiteral("-journal"));
        }
        throw;
    }
    int placed = 0;
    for (const WholeFileCopy& c : copies) {
        putCopyInPlace(pendingCopyName(c.target), c.target);
        ++placed;
        if (progress) progress(written + placed, steps);
    }
}

} // namespace db
