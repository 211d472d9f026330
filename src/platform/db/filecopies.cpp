// Whole database files copied together: all written under new names, then
// all put in place.
#include "platform/db/filecopies.h"

#include "platform/db/db.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace db {

QString pendingCopyName(const QString& target) { return target + QStringLiteral(".tmp"); }

namespace {
// The copies [first, end) written and not put in place, removed.
void removePending(const std::vector<WholeFileCopy>& copies, size_t first, size_t end) {
    for (size_t i = first; i < end && i < copies.size(); ++i) {
        QFile::remove(pendingCopyName(copies[i].target));
        QFile::remove(pendingCopyName(copies[i].target) + QStringLiteral("-journal"));
    }
}
// "zendaro.mdb, vente.mdb": the names of the targets [first, end).
QString targetNames(const std::vector<WholeFileCopy>& copies, size_t first, size_t end) {
    QStringList names;
    for (size_t i = first; i < end && i < copies.size(); ++i) names << QFileInfo(copies[i].target).fileName();
    return names.join(QStringLiteral(", "));
}
} // namespace

void copyDatabaseFilesTogether(const std::vector<WholeFileCopy>& copies, const std::function<void(qint64, qint64)>& progress,
                               const std::function<void(const WholeFileCopy&, const QString&)>& prepare,
                               const std::function<void(const WholeFileCopy&)>& starting) {
    const int steps = static_cast<int>(copies.size()) * 2;
    int written = 0;
    try {
        for (const WholeFileCopy& c : copies) {
            if (starting) starting(c);
            writeDatabaseCopy(c.source, pendingCopyName(c.target));
            ++written;
            if (prepare) prepare(c, pendingCopyName(c.target));
            if (progress) progress(written, steps);
        }
    } catch (...) {
        removePending(copies, 0, written);
        throw;
    }
    // A target another program holds in WAL mode is told before any is
    // replaced: every target stays as it was.
    for (const WholeFileCopy& c : copies) {
        try {
            makeReplaceable(c.target);
        } catch (const RuntimeError& e) {
            removePending(copies, 0, written);
            if (e.number() != errLocked || copies.size() < 2) throw;
            throw CopiesNotAllPlaced(errLocked, e.description(),
                                     e.description() + QStringLiteral(" Aucun des fichiers %1 n'a été remplacé.")
                                                           .arg(targetNames(copies, 0, copies.size())));
        }
    }
    size_t placed = 0;
    try {
        for (const WholeFileCopy& c : copies) {
            putCopyInPlace(pendingCopyName(c.target), c.target);
            ++placed;
            if (progress) progress(written + qint64(placed), steps);
        }
    } catch (const PlainError& e) {
        // opened meanwhile in WAL mode by another program, or refused its
        // rename by the system: which targets were replaced, which were
        // left as they were
        removePending(copies, placed + 1, copies.size());
        if (copies.size() < 2) throw;
        QString text = e.description();
        if (placed > 0) text += QStringLiteral(" Déjà remplacé(s) : %1.").arg(targetNames(copies, 0, placed));
        text += QStringLiteral(" Non remplacé(s) : %1.").arg(targetNames(copies, placed, copies.size()));
        throw CopiesNotAllPlaced(e.number(), e.description(), text);
    }
}

} // namespace db
