#pragma once
// Several whole database files copied as one: a backup, a representative's
// files sent to head office. Each copy is first written under a new name
// beside its target ("<target>.tmp"); the targets are replaced only once
// every copy is written, so a copy that cannot finish (a full disk) leaves
// every target as it was and no copy behind.
#include "platform/db/db.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

namespace db {

struct WholeFileCopy {
    QString source, target;
};

// A copy that could not take its target's place once every copy was
// written (several copies), none of them or after others had: the text says
// what stopped it, then which targets were replaced and which were not;
// reason() is the first part.
class CopiesNotAllPlaced : public PlainError {
public:
    CopiesNotAllPlaced(int number, const QString& reason, const QString& text) : PlainError(number, text), reason_(reason) {}
    QString reason() const { return reason_; }

private:
    QString reason_;
};

// Raises what the first failing copy raised (errDiskFull with a sentence
// naming the disk and the file for a full disk) once the copies already
// written are removed. `progress` is told (steps done, steps in all): one
// step per copy written, one per copy put in place.
// `prepare`, when given, is called with each copy once it is written (under
// its new name) and before any is put in place: what it writes goes with the
// copy, and what it raises leaves every target as it was. `starting`, when
// given, is called with each copy before it is written (to announce it).
void copyDatabaseFilesTogether(const std::vector<WholeFileCopy>& copies,
                               const std::function<void(qint64, qint64)>& progress = {},
                               const std::function<void(const WholeFileCopy& copy, const QString& written)>& prepare = {},
                               const std::function<void(const WholeFileCopy& copy)>& starting = {});

// The name a copy is written under before it replaces its target.
QString pendingCopyName(const QString& target);

} // namespace db
