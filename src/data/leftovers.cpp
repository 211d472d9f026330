#include "data/leftovers.h"

#include "platform/db/db.h"

#include <QDir>
#include <QFileInfo>

namespace data {

QStringList removeLeftovers(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
    // The hot journals first: one of them may be the work copy's own.
    QStringList removed = db::removeEngineLeftovers(folder);
    const QString copy = QDir(folder).filePath(QString::fromLatin1(kCompactionCopy));
    // A compaction of another workstation holds its copy from the moment the
    // engine has written it until it is put in place.
    if (QFileInfo::exists(copy) && db::removeUnheldDatabase(copy)) removed << QString::fromLatin1(kCompactionCopy);
    return removed;
}

} // namespace data
