/*
 * Opens the databases of the workstation's local folder, making or completing them from the
 * catalogue on the way. ensureLocalFiles passes each name to openLocalFile, which finds the path,
 * opens or creates the file, has its tables checked and turns on row sums for a document file. A
 * name the catalogue does not know is opened without any of these table steps.
 */
#include "data/localfolder.h"

#include "data/catalogue.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>

namespace data {

QString localFilePath(const QString& fileName) { return os::findPath(kLocalFolder + fileName); }

const std::vector<sums::RowGroup>& localDocumentSums() {
    static const std::vector<sums::RowGroup> groups{
        {QStringLiteral("strfacent"), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")}, {}, QStringLiteral("le document N° %1")},
        {QStringLiteral("strfaclig"), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")}, {},
         QStringLiteral("la ligne %2 du document N° %1")},
        {QStringLiteral("strtraite"), {QStringLiteral("trt_fact")}, {}, QStringLiteral("la traite de la facture N° %1")}};
    return groups;
}

db::DatabasePtr openLocalFile(const QString& fileName) {
    const QString path = localFilePath(fileName);
    // Must be read before the opening, which creates the file: ensureFile is told from it whether
    // the file is new.
    const bool existed = QFileInfo::exists(path);
    if (!existed) QDir().mkpath(QFileInfo(path).absolutePath());
    db::DatabasePtr d = existed ? db::Database::open(path) : db::Database::openOrCreate(path);
    if (const FileDef* def = Catalogue::instance().findFile(fileName)) {
        ensureFile(*d, *def, !existed);
        // A document file goes back to the data folder one day: its rows
        // carry their sums from the moment they are written.
        if (def->table(QStringLiteral("strfacent")) && def->table(QStringLiteral("strfaclig")))
            sums::keep(*d, QStringLiteral("main"), localDocumentSums());
    }
    return d;
}

void ensureLocalFiles(const QStringList& further) {
    QStringList names = kLocalFiles;
    // Compared ignoring case, so "VENTE.MDB" does not add a second pass over vente.mdb.
    for (const QString& n : further)
        if (!names.contains(n, Qt::CaseInsensitive)) names << n;
    for (const QString& n : names) openLocalFile(n);
}

} // namespace data
