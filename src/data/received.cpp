/*
 * Checks database files received from elsewhere before they are used, and words file errors for
 * the user. receivedFileProblem opens a file read-only and returns the first problem it meets as
 * an error number and the end of a French sentence. checkReceivedFile raises that problem, and
 * checkReceivedCatalogueFile does the same with the table list taken from the catalogue.
 * plainFailureOf starts from an error that has already happened, and uses the same check to find
 * which file is at fault when the description names none.
 */
#include "data/received.h"

#include "data/catalogue.h"
#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace data {

namespace {

// Closes the connection on each return of receivedFileProblem, a failed open included: SQLite
// usually hands back a handle even then, and it has to be closed. Closing a null one does nothing.
struct Handle {
    sqlite3* h = nullptr;
    ~Handle() { sqlite3_close_v2(h); }
};

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

// The tests go from the file's existence to its opening, its structure and then its tables, each
// relying on the one before. With an empty table list, the file only has to exist and be sound.
std::optional<ReceivedProblem> receivedFileProblem(const QString& path, const QStringList& tables) {
    if (!QFileInfo(path).isFile()) return ReceivedProblem{db::errFileNotFound, QStringLiteral("est introuvable")};
    Handle d;
    // Read-only, so a check cannot create or alter the file. SQLite reads the content later, so a
    // file that is no database may open well here and fail at the structure check.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &d.h, SQLITE_OPEN_READONLY, db::watchedFileLayer()) != SQLITE_OK)
        return ReceivedProblem{db::errNotADatabase, QStringLiteral("ne peut pas être ouvert")};
    // A lock held briefly by another connection is waited for, up to five seconds, before SQLite
    // reports the file busy.
    sqlite3_busy_timeout(d.h, 5000);
    // The engine's own check of the file's structure (pages, records,
    // indexes); what it finds is the engine's, never shown.
    sqlite3_stmt* st = nullptr;
    QString finding;
    int rc = sqlite3_prepare_v2(d.h, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        // Copied at once, because the text belongs to the statement and is gone after
        // sqlite3_finalize.
        if (rc == SQLITE_ROW) finding = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    // The low byte is the primary code, so extended codes count as well: 517, a form of busy,
    // gives 5, SQLITE_BUSY. This test comes before the next one, which would call a locked file
    // damaged.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return ReceivedProblem{db::errLocked, QStringLiteral("est en cours d'utilisation sur un autre poste")};
    // A sound file answers with the single row "ok". Any other text, an error, or no row at all,
    // which leaves finding empty, counts as damage.
    if ((rc != SQLITE_ROW && rc != SQLITE_DONE) || finding != QLatin1String("ok"))
        return ReceivedProblem{db::errNotADatabase, QStringLiteral("est endommagé")};
    QStringList present;
    rc = sqlite3_prepare_v2(d.h, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
    sqlite3_finalize(st);
    QStringList missing;
    // Names are compared in lower case, but the sentence shows them as the caller wrote them.
    for (const QString& t : tables)
        if (!present.contains(t.toLower())) missing << t;
    if (!missing.isEmpty())
        return ReceivedProblem{db::errTableNotFound,
                               (missing.size() == 1 ? QStringLiteral("est incomplet : la table %1 y manque")
                                                    : QStringLiteral("est incomplet : les tables %1 y manquent"))
                                   .arg(missing.join(QStringLiteral(", ")))};
    return std::nullopt;
}

// To be called before the first write, since the sentence states that nothing was integrated or
// changed. The problem's wording goes in the middle, as in "Le fichier … est endommagé : rien n'a
// été intégré ni modifié.", followed by whatToDo.
void checkReceivedFile(const QString& path, const QStringList& tables, const QString& whatToDo) {
    if (const std::optional<ReceivedProblem> p = receivedFileProblem(path, tables))
        db::raisePlain(p->number, QStringLiteral("Le fichier %1 %2 : rien n'a été intégré ni modifié. %3")
                                      .arg(shown(path), p->why, whatToDo));
}

// Finds the file first, then words the failure by its number. The file comes from the description
// if it names one, then from a search of files. The two texts returned, what happened and what to
// do, have no final full stop.
PlainFailure plainFailureOf(int number, const QString& description, const QStringList& files) {
    // The file the error names (a path in quotes, or a file name).
    static const QRegularExpression quoted(QStringLiteral("'([^']+\\.(mdb|tmp|neuf))'"), QRegularExpression::CaseInsensitiveOption);
    // Tried after the quoted form, which can hold spaces and folders. This one stops at
    // separators, spaces and quotes: from C:\data\vente.mdb it takes only vente.mdb.
    static const QRegularExpression named(QStringLiteral("([^/\\\\'\"« ()]+\\.mdb)"), QRegularExpression::CaseInsensitiveOption);
    QString file;
    if (const QRegularExpressionMatch m = quoted.match(description); m.hasMatch()) file = shown(m.captured(1));
    else if (const QRegularExpressionMatch n = named.match(description); n.hasMatch()) {
        file = n.captured(1);
        // A bare name is replaced by the full path when one of the files has that name; otherwise
        // it is shown as found.
        for (const QString& f : files)
            if (QFileInfo(f).fileName().compare(file, Qt::CaseInsensitive) == 0) file = shown(f);
    }
    // Else the first of the files another workstation holds, or that the
    // engine finds wrong.
    if (file.isEmpty() && number == db::errLocked)
        for (const QString& f : files)
            if (QFileInfo::exists(f) && db::heldByAnotherConnection(f)) {
                file = shown(f);
                break;
            }
    if (file.isEmpty())
        for (const QString& f : files)
            if (const std::optional<ReceivedProblem> p = receivedFileProblem(f, {})) {
                // The number found by the check replaces the caller's, so the sentence describes
                // this file's own trouble. This happens only when no file was identified above; a
                // file already identified keeps the number passed in.
                number = p->number == db::errFileNotFound || p->number == db::errLocked ? p->number : db::errNotADatabase;
                file = shown(f);
                break;
            }
    QStringList shownFiles;
    for (const QString& f : files) shownFiles << shown(f);
    // Without an identified file, a single candidate is named as the one, several are listed as
    // "Un des fichiers …", and an empty list gives a general wording.
    const QString theFile = !file.isEmpty()         ? QStringLiteral("Le fichier %1").arg(file)
                            : shownFiles.size() == 1 ? QStringLiteral("Le fichier %1").arg(shownFiles.front())
                            : shownFiles.isEmpty()   ? QStringLiteral("Un fichier de données")
                                                     : QStringLiteral("Un des fichiers %1").arg(shownFiles.join(QStringLiteral(", ")));
    switch (number) {
    case db::errNotADatabase:
        return {theFile + QStringLiteral(" est endommagé"),
                QStringLiteral("Remettez ce fichier depuis la dernière sauvegarde ou faites-le réparer")};
    case db::errLocked:
        return {theFile + QStringLiteral(" est en cours d'utilisation sur un autre poste"),
                QStringLiteral("Attendez que l'autre poste ait fini")};
    case db::errFileNotFound:
    case db::errInvalidPath:
        return {theFile + QStringLiteral(" est introuvable"),
                QStringLiteral("Vérifiez que son dossier est accessible (disque, réseau) ou remettez le fichier depuis la "
                               "dernière sauvegarde")};
    case db::errNotUpdatable:
        return {theFile + QStringLiteral(" est en lecture seule"),
                QStringLiteral("Faites rendre ce fichier et son dossier modifiables sur ce poste")};
    case db::errTableNotFound:
    case db::errItemNotFound:
        return {theFile + QStringLiteral(" est incomplet : une table ou un champ y manque"),
                QStringLiteral("Faites mettre à jour ce dossier de données (zendaro --create-data) ou remettez le fichier "
                               "depuis la dernière sauvegarde")};
    case db::errDiskFull:
        // This case speaks of the disk, not of a damaged or missing file, so it builds its own
        // sentence instead of using theFile.
        if (file.isEmpty() && shownFiles.isEmpty())
            return {QStringLiteral("Le disque du dossier de données est plein : rien n'a été enregistré"),
                    QStringLiteral("Libérez de la place sur ce disque")};
        return {QStringLiteral("Le disque de %1 est plein").arg(file.isEmpty() ? shownFiles.join(QStringLiteral(", ")) : file),
                QStringLiteral("Libérez de la place sur ce disque")};
    default: break;
    }
    return {theFile + QStringLiteral(" n'a pas pu être lu ou écrit"),
            QStringLiteral("Vérifiez ce fichier (ouvrez-le dans le programme) ou remettez-le depuis la dernière sauvegarde")};
}

// The path and the catalogue name are separate, so a received file may bear another name than the
// one that defines its tables. A name the catalogue does not know leaves the list empty, and only
// existence and structure are checked.
void checkReceivedCatalogueFile(const QString& path, const QString& fileName, const QString& whatToDo) {
    QStringList tables;
    if (const FileDef* f = Catalogue::instance().findFile(fileName))
        for (const TableDef& t : f->tables)
            if (!isStartingRowsLedger(t.name)) tables << t.name;
    checkReceivedFile(path, tables, whatToDo);
}

} // namespace data
