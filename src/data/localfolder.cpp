#include "data/localfolder.h"

#include "data/catalogue.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>

namespace data {

QString localFilePath(const QString& fileName) { return os::findPath(kLocalFolder + fileName); }

db::DatabasePtr openLocalFile(const QString& fileName) {
    const QString path = localFilePath(fileName);
    const bool existed = QFileInfo::exists(path);
    if (!existed) QDir().mkpath(QFileInfo(path).absolutePath());
    db::DatabasePtr d = existed ? db::Database::open(path) : db::Database::openOrCreate(path);
    if (const FileDef* def = Catalogue::instance().findFile(fileName)) ensureFile(*d, *def, !existed);
    return d;
}

void ensureLocalFiles(const QStringList& further) {
    QStringList names = kLocalFiles;
    for (const QString& n : further)
        if (!names.contains(n, Qt::CaseInsensitive)) names << n;
    for (const QString& n : names) openLocalFile(n);
}

} // namespace data
