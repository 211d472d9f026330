// A write stopped by a full disk, undone on disk before anyone is told.
//
// The engine may already have written into a file some of the pages of the
// write, beside the journal that undoes them; it plays that journal back
// only when the file is next read, and only once nothing of the connection
// still holds a page of it (a statement left open: a walk over rows that
// writes as it reads). Until then a reader that may not write cannot read
// the file, and a copy of the file alone holds half a write. So every open
// statement of the connection is ended first, then its transaction rolled
// back, then each file it wrote read at once, which plays its journal back
// (the pages go back in place: that needs no room on the disk).
#include "platform/db/db.h"
#include "platform/db/internal.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {

// Whether the failed operation wrote the file: its journal is open, or left
// on disk by the write that failed, or rows of it were written (the engine
// may have rolled back already when a journal could not grow).
bool beingWritten(sqlite3* h, const Database* d, const ConnectionFile& f) {
    if (d) {
        const QByteArray schema = f.schema.toUtf8();
        for (const QByteArray& s : d->schemasWritten())
            if (qstricmp(s.constData(), schema.constData()) == 0) return true;
    }
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(h, f.schema.toUtf8().constData(), SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
        journal && journal->pMethods)
        return true;
    return QFileInfo::exists(f.journal);
}

// Whether the failed operation was only reading: a statement that writes
// nothing, in no transaction that wrote (no row written, no write
// transaction open, no rollback journal). The journal the engine points to
// is no sign here: for a file in WAL mode it is the WAL, always open.
bool onlyReading(sqlite3* h, const Database* d, const std::vector<ConnectionFile>& writable) {
    if (!d || !d->lastStatementReadOnly() || !d->schemasWritten().empty()) return false;
    for (const ConnectionFile& f : writable)
        if (sqlite3_txn_state(h, f.schema.toUtf8().constData()) == SQLITE_TXN_WRITE || QFileInfo::exists(f.journal))
            return false;
    return true;
}

// The files of `written` on the disk whose write was refused (the files the
// failed operation wrote there); failing those, the files of the connection
// on that disk (the refused write was another file's there: the journal of
// the whole transaction, beside the first file). All of `written` when the
// refused write is not known: a temporary file of the engine whose folder
// could not be told, or no write refused at all.
std::vector<ConnectionFile> onTheFullDisk(const std::vector<ConnectionFile>& written,
                                          const std::vector<ConnectionFile>& writable, const RefusedWrite& refused) {
    if (!refused.refused || refused.file.isEmpty()) return written;
    const QString disk = diskOf(refused.file);
    std::vector<ConnectionFile> full;
    for (const std::vector<ConnectionFile>* files : {&written, &writable}) {
        for (const ConnectionFile& f : *files)
            if (diskOf(f.path) == disk) full.push_back(f);
        if (!full.empty()) return full;
    }
    return written;
}

// "Le disque de D est plein : extract.mdb n'a pas pu être écrit ...": the
// files the failed operation was writing on the disk that filled (`full`),
// so that the user knows which disk to free. Where the message names several
// folders, a name that more than one of them holds is given with its folder.
// When the disk that filled is the one of the engine's temporary files
// (`temporaryFolder`), that folder is the one named, said as such, and the
// files are those whose operation needed it. An operation that was only
// reading (`reading`: a sort that needed a temporary file, a file in WAL mode
// whose shared memory could not be made) is said to have needed room there
// and to have been stopped, nothing changed: it wrote nothing.
QString fullDiskText(const std::vector<ConnectionFile>& full, const QString& temporaryFolder = QString(),
                     bool reading = false) {
    const QString temporary = temporaryFolder.isEmpty()
                                  ? QString()
                                  : QStringLiteral("Le disque de %1, le dossier des fichiers temporaires, est plein")
                                        .arg(QDir::toNativeSeparators(temporaryFolder));
    if (full.empty())
        return (temporary.isEmpty() ? QStringLiteral("Le disque du dossier de données est plein") : temporary) +
               QStringLiteral(" : rien n'a été enregistré.");
    QStringList folders, names, paths;   // folders as found, each file's name and path
    QStringList ownFolders;              // each file's folder
    for (const ConnectionFile& f : full) {
        const QFileInfo info(f.path);
        const QString path = info.absoluteFilePath();
        if (paths.contains(path)) continue;
        paths << path;
        names << info.fileName();
        ownFolders << info.absolutePath();
        if (!folders.contains(info.absolutePath())) folders << info.absolutePath();
    }
    QStringList shown = names;
    for (int i = 0; i < names.size(); ++i)
        for (const QString& folder : std::as_const(folders))
            if (folder != ownFolders[i] &&
                (names.count(names[i]) > 1 || QFileInfo::exists(QDir(folder).filePath(names[i])))) {
                shown[i] = QDir::toNativeSeparators(paths[i]);
                break;
            }
    for (QString& folder : folders) folder = QDir::toNativeSeparators(folder);
    const QString disk =
        temporary.isEmpty() ? QStringLiteral("Le disque de %1 est plein").arg(folders.join(QStringLiteral(" ou de ")))
                            : temporary;
    if (reading)
        return disk + QStringLiteral(" : l'opération sur %1 y demandait de la place ; elle a été arrêtée, rien n'a été "
                                     "modifié.")
                          .arg(shown.join(QStringLiteral(" ou ")));
    return disk + QStringLiteral(" : %1 n'a pas pu être écrit ; rien n'y a été enregistré par cette opération.")
                      .arg(shown.join(QStringLiteral(" ou ")));
}

// A file as the warning below names it: its name, or its whole path when
// another file written by the operation bears the same name.
QString shownName(const ConnectionFile& file, const std::vector<ConnectionFile>& written) {
    const QFileInfo info(file.path);
    for (const ConnectionFile& other : written)
        if (QFileInfo(other.path).fileName() == info.fileName() &&
            QFileInfo(other.path).absoluteFilePath() != info.absoluteFilePath())
            return QDir::toNativeSeparators(info.absoluteFilePath());
    return info.fileName();
}

// Every statement of the connection still open ended: none holds a page of
// a file any more.
void endStatements(sqlite3* h) {
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (sqlite3_stmt_busy(st)) sqlite3_reset(st);
}

} // namespace

void raiseWalkEnded() {
    raisePlain(errDiskFull, QStringLiteral("Le disque s'est rempli pendant cette opération : la lecture en cours a été "
                                           "arrêtée et ce que l'opération avait écrit a été annulé. Libérez de la place "
                                           "sur le disque, puis recommencez l'opération."));
}

QString undoFullDiskWrite(sqlite3* h) {
    // taken first: the statements below are no refused writes
    const RefusedWrite refused = takeRefusedWrite();
    if (!h) return fullDiskText({});
    Database* d = databaseOf(h);
    const std::vector<ConnectionFile> writable = writableFiles(h);
    std::vector<ConnectionFile> written;
    for (const ConnectionFile& f : writable)
        if (beingWritten(h, d, f)) written.push_back(f);
    const bool reading = onlyReading(h, d, writable);
    // Nothing known of what it wrote (its very first write failed): the file
    // the connection was opened on, which the layer's writers write first.
    for (const ConnectionFile& f : writable)
        if (written.empty() && f.schema == QLatin1String("main")) written.push_back(f);
    if (written.empty()) written = writable;
    // a temporary file of the engine refused: its disk, whatever the room of
    // the disks of the files written
    const bool temporary = refused.refused && refused.file.isEmpty() && !refused.temporaryFolder.isEmpty();
    QString text = temporary ? fullDiskText(written, refused.temporaryFolder, reading)
                             : fullDiskText(onTheFullDisk(written, writable, refused), QString(), reading);
    endStatements(h);
    if (d) d->endedByFullDisk();
    QStringList failed;
    if (!sqlite3_get_autocommit(h) && sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        qWarning().noquote() << "full disk: rollback refused:" << sqlite3_errmsg(h);
    for (const ConnectionFile& f : written) {
        if (!QFileInfo::exists(f.journal)) continue;
        const QByteArray read = "SELECT count(*) FROM " + ident(f.schema).toUtf8() + ".sqlite_master";
        if (sqlite3_exec(h, read.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) continue;
        qWarning().noquote() << "full disk: the journal of" << f.path << "was not played back:" << sqlite3_errmsg(h);
        failed << shownName(f, written);
    }
    if (!failed.isEmpty())
        text += QStringLiteral(" Attention : %1 n'a pas pu être remis en état sur le disque ; il le sera à sa prochaine "
                               "ouverture par le programme. D'ici là, ne le copiez pas et ne l'ouvrez pas avec un autre "
                               "programme.")
                    .arg(failed.join(QStringLiteral(", ")));
    return text;
}

} // namespace db
