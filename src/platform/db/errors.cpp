// The engine's errors: their numbers and French texts, and an SQLite
// failure raised as the engine's error.
#include "platform/db/db.h"
#include "platform/db/internal.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

std::vector<EngineError> g_errors;

// " (vente.mdb)": the files of a connection that could only be opened for
// reading, so that a refusal names them.
QString readOnlyFiles(sqlite3* h) {
    QStringList names;
    for (const ConnectionFile& f : connectionFiles(h))
        if (f.readOnly) names << QFileInfo(f.path).fileName();
    return names.isEmpty() ? QString() : QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QString jetText(int number) {
    switch (number) {
    case errTypeMismatch: return QStringLiteral("Type incompatible");
    case 6: return QStringLiteral("Dépassement de capacité");
    case errNoCurrentRecord: return QStringLiteral("Aucun enregistrement en cours.");
    case errDuplicateKey:
        return QStringLiteral("Les modifications que vous avez demandées n'ont pas pu être effectuées car elles "
                              "auraient créé des doublons dans l'index, la clé primaire ou la relation.");
    case errFileNotFound: return QStringLiteral("Fichier introuvable.");
    case errInvalidPath: return QStringLiteral("Chemin d'accès non valide.");
    case errLocked: return QStringLiteral("Impossible de mettre à jour ; actuellement verrouillé.");
    case errItemNotFound: return QStringLiteral("Élément non trouvé dans cette collection.");
    case errTableNotFound: return QStringLiteral("Le moteur de base de données ne peut pas trouver la table ou la requête.");
    case errNotUpdatable: return QStringLiteral("Impossible de mettre à jour. Base de données ou objet en lecture seule.");
    case errFieldTooSmall:
        return QStringLiteral("Le champ est trop petit pour accepter la quantité de données que vous avez tenté "
                              "d'ajouter. Essayez d'insérer ou de coller une quantité de données inférieure.");
    case errUpdateWithoutEdit: return QStringLiteral("Update ou CancelUpdate sans AddNew ou Edit.");
    case errDataTypeConversion: return QStringLiteral("Erreur de conversion de type de données.");
    case errSyntax: return QStringLiteral("Erreur de syntaxe dans l'expression.");
    case errNotADatabase: return QStringLiteral("Format de base de données non reconnu.");
    case errRecordDeleted: return QStringLiteral("L'enregistrement est supprimé.");
    case errDataChanged:
        return QStringLiteral("Le moteur de base de données a arrêté le processus car vous et un autre utilisateur "
                              "tentez de modifier les mêmes données au même moment.");
    case 3251: return QStringLiteral("L'opération n'est pas prise en charge pour ce type d'objet.");
    case 3159: return QStringLiteral("Signet non valide.");
    case 52: return QStringLiteral("Nom ou numéro de fichier incorrect");
    case 53: return QStringLiteral("Fichier introuvable");
    case 57: return QStringLiteral("Erreur d'entrée/sortie sur périphérique");
    case 75: return QStringLiteral("Erreur d'accès au chemin/fichier");
    case 76: return QStringLiteral("Chemin d'accès introuvable");
    case errGeneral: return QStringLiteral("Échec de l'appel ODBC.");
    case errDiskFull: return QStringLiteral("Espace disque insuffisant.");
    default: return QString();
    }
}

// Maps an SQLite failure to the engine's error and raises it.
[[noreturn]] void raiseSqlite(sqlite3* h, int rc, const QString& context) {
    int ext = h ? sqlite3_extended_errcode(h) : rc;
    QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    int number = errGeneral;
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        // refused by the connection's commit hook: a write after its
        // Transaction's work was undone
        if (ext == SQLITE_CONSTRAINT_COMMITHOOK) {
            const Database* d = databaseOf(h);
            raiseUndoneTransaction(d && d->undoneByFullDisk());
        }
        if (ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_UNIQUE) number = errDuplicateKey;
        else number = 3314;   // a required field
        break;
    case SQLITE_BUSY: case SQLITE_LOCKED: number = errLocked; break;
    case SQLITE_NOTADB: case SQLITE_CORRUPT: number = errNotADatabase; break;
    case SQLITE_CANTOPEN: number = refusedForWantOfRoom(rc) ? errDiskFull : errFileNotFound; break;
    case SQLITE_IOERR:
        if (refusedForWantOfRoom(rc)) number = errDiskFull;
        break;
    case SQLITE_READONLY: number = errNotUpdatable; break;
    case SQLITE_FULL: number = errDiskFull; break;
    case SQLITE_ERROR:
        if (msg.startsWith("no such table")) number = errTableNotFound;
        else if (msg.startsWith("no such column")) number = errItemNotFound;
        else number = errSyntax;
        break;
    default: break;
    }
    QString text = jetText(number);
    if ((rc & 0xff) == SQLITE_BUSY)
        text += QStringLiteral(" Un autre poste écrit dans ce fichier depuis plus de %1 seconde(s) : "
                               "rien n'a été enregistré, réessayez dans un instant.")
                    .arg(std::max(1, (Engine::busyTimeoutMs() + 500) / 1000));
    if (number == 3314) text = QStringLiteral("Un champ obligatoire ne peut contenir une valeur Null.");
    if (number == errSyntax || number == errTableNotFound || number == errItemNotFound || number == errGeneral)
        text += " (" + msg + ")";
    if (!context.isEmpty() && (number == errFileNotFound || number == errNotADatabase)) text += " " + context;
    if (number == errNotUpdatable) text += readOnlyFiles(h);
    // Undone on disk before anyone is told: the user may copy the files or
    // open them elsewhere while the message shows.
    if (number == errDiskFull) text = undoFullDiskWrite(h);
    raise(number, text);
}

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

const std::vector<EngineError>& Engine::errors() { return g_errors; }
void Engine::clearErrors() { g_errors.clear(); }
void Engine::setErrors(std::vector<EngineError> list) { g_errors = std::move(list); }

void raise(int number, const QString& description) {
    QString text = description.isEmpty() ? jetText(number) : description;
    g_errors = {EngineError{number, text}};
    throw RuntimeError(number, text);
}

void raisePlain(int number, const QString& text) {
    g_errors = {EngineError{number, text}};
    throw PlainError(number, text);
}

QString errorText(int number) { return jetText(number); }

} // namespace db
