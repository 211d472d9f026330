// The database: errors, field types, connections, statements, attached
// files, transactions, and whole copies of database files.
#include "platform/db/db.h"
#include "platform/db/fulldisk.h"
#include "platform/db/internal.h"
#include "platform/db/sync.h"
#include "platform/vb/money.h"

#include "platform/os/os.h"
#include "platform/vb/vb.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <filesystem>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace db {

namespace {

std::vector<EngineError> g_errors;
int g_busyMs = 10000;
bool g_syncedWrites = true;
std::function<void()> g_busyHook;

// "Le disque de D est plein : extract.mdb n'a pas pu être écrit ...": the
// files of a connection written to a disk with no room left (all the files
// it writes when no disk says so), so that the user knows which disk to free.
QString fullDiskText(sqlite3* h) {
    QStringList full, written, folders;
    for (int i = 0; h; ++i) {
        const char* schema = sqlite3_db_name(h, i);
        if (!schema) break;
        const char* file = sqlite3_db_filename(h, schema);
        if (!file || !*file || sqlite3_db_readonly(h, schema) == 1) continue;
        const QString path = QString::fromUtf8(file);
        written << path;
        if (onAFullDisk(path)) full << path;
    }
    if (full.isEmpty()) full = written;
    if (full.isEmpty()) return QStringLiteral("Le disque du dossier de données est plein : rien n'a été enregistré.");
    QStringList names;
    for (const QString& f : full) {
        const QFileInfo info(f);
        names << info.fileName();
        const QString folder = QDir::toNativeSeparators(info.absolutePath());
        if (!folders.contains(folder)) folders << folder;
    }
    return QStringLiteral("Le disque de %1 est plein : %2 n'a pas pu être écrit ; rien n'y a été enregistré par cette "
                          "opération.")
        .arg(folders.join(QStringLiteral(" ou de ")), names.join(QStringLiteral(" ou ")));
}

// " (vente.mdb)": the files of a connection that could only be opened for
// reading, so that a refusal names them.
QString readOnlyFiles(sqlite3* h) {
    QStringList names;
    for (int i = 0; h; ++i) {
        const char* schema = sqlite3_db_name(h, i);
        if (!schema) break;
        const char* file = sqlite3_db_filename(h, schema);
        if (file && *file && sqlite3_db_readonly(h, schema) == 1)
            names << QFileInfo(QString::fromUtf8(file)).fileName();
    }
    return names.isEmpty() ? QString() : QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A write stopped by a full disk can leave a file holding pages the engine
// had already written, beside the journal that undoes them: the engine plays
// that journal back only when the file is next read, so until then a reader
// that may not write cannot read the file, and a copy of the file alone holds
// half a write. The connection's transaction is rolled back and each file it
// writes whose journal is left is read at once, which plays the journal back
// (its pages go back in place: that needs no room on the disk).
void rollBackOnDisk(sqlite3* h) {
    if (!h) return;
    if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    for (int i = 0;; ++i) {
        const char* schema = sqlite3_db_name(h, i);
        if (!schema) break;
        const char* file = sqlite3_db_filename(h, schema);
        if (!file || !*file || sqlite3_db_readonly(h, schema) == 1) continue;
        if (!QFileInfo::exists(QString::fromUtf8(sqlite3_filename_journal(file)))) continue;
        const QByteArray read = "SELECT count(*) FROM " + ident(QString::fromUtf8(schema)).toUtf8() + ".sqlite_master";
        sqlite3_exec(h, read.constData(), nullptr, nullptr, nullptr);
    }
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
        if (ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_UNIQUE) number = errDuplicateKey;
        else number = 3314;   // a required field
        break;
    case SQLITE_BUSY: case SQLITE_LOCKED: number = errLocked; break;
    case SQLITE_NOTADB: case SQLITE_CORRUPT: number = errNotADatabase; break;
    case SQLITE_CANTOPEN: number = errFileNotFound; break;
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
                    .arg(std::max(1, (g_busyMs + 500) / 1000));
    if (number == 3314) text = QStringLiteral("Un champ obligatoire ne peut contenir une valeur Null.");
    if (number == errSyntax || number == errTableNotFound || number == errItemNotFound || number == errGeneral)
        text += " (" + msg + ")";
    if (!context.isEmpty() && (number == errFileNotFound || number == errNotADatabase)) text += " " + context;
    if (number == errNotUpdatable) text += readOnlyFiles(h);
    if (number == errDiskFull) {
        text = fullDiskText(h);
        // Undone on disk before anyone is told: the user may copy the files
        // or open them elsewhere while the message shows.
        rollBackOnDisk(h);
    }
    raise(number, text);
}

bool validIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QString ident(const QString& name) {
    QString n = name;
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

// "schema.table" → quoted pieces
QString qualified(const QString& schema, const QString& table) {
    return schema.isEmpty() ? ident(table) : ident(schema) + "." + ident(table);
}

// ---------------------------------------------------------------- errors

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

const std::vector<EngineError>& Engine::errors() { return g_errors; }
void Engine::clearErrors() { g_errors.clear(); }
void Engine::setErrors(std::vector<EngineError> list) { g_errors = std::move(list); }
void Engine::setBusyHook(std::function<void()> hook) { g_busyHook = std::move(hook); }

// The wait before the engine tries another workstation's lock again, after
// `count` tries.
static int busyStepMs(int count) {
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    return steps[std::min<size_t>(size_t(count), std::size(steps) - 1)];
}

int Database::busyWait(void* self, int count) {
    // Waits in short steps for another workstation's lock, up to the busy
    // timeout; the first wait of a statement tells the screens (hourglass).
    auto* d = static_cast<Database*>(self);
    if (count == 0) {
        d->busyTimer_.start();
        if (g_busyHook) g_busyHook();
    }
    const qint64 waited = d->busyTimer_.elapsed();
    if (waited >= d->busyMs_) return 0;
    sqlite3_sleep(int(std::min<qint64>(busyStepMs(count), d->busyMs_ - waited)));
    return 1;
}

int Engine::busyTimeoutMs() { return g_busyMs; }
void Engine::setBusyTimeoutMs(int ms) { g_busyMs = ms; }
void setSyncedWritesForTests(bool synced) { g_syncedWrites = synced; }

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

// ---------------------------------------------------------------- types

QString declaredType(FieldType type, int size) {
    switch (type) {
    case FieldType::Text: return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size > 0 ? size : 255);
    case FieldType::Memo: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INT");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Boolean: return QStringLiteral("BIT");
    }
    return QStringLiteral("VARCHAR(255)");
}

namespace {
bool startsWithAny(QLatin1StringView d, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (d.startsWith(QLatin1StringView(w))) return true;
    return false;
}
// A text type that may carry its size.
bool sizedText(QLatin1StringView d) { return startsWithAny(d, {"VARCHAR", "CHAR", "TEXT", "NVARCHAR"}); }

// The field type of an upper-case declared type (its keywords are ASCII).
FieldType typeOfUpper(QLatin1StringView d) {
    auto starts = [&](std::initializer_list<const char*> words) { return startsWithAny(d, words); };
    if (sizedText(d)) return FieldType::Text;
    if (starts({"LONGTEXT", "MEMO", "CLOB"})) return FieldType::Memo;
    if (starts({"TINYINT", "BYTE"})) return FieldType::Byte;
    if (starts({"SMALLINT", "SHORT"})) return FieldType::Integer;
    if (starts({"INT", "LONG", "BIGINT"})) return FieldType::Long;
    if (starts({"FLOAT", "SINGLE", "REAL"})) return FieldType::Single;
    if (starts({"DOUBLE", "NUMERIC", "DECIMAL"})) return FieldType::Double;
    if (starts({"CURRENCY", "MONEY"})) return FieldType::Currency;
    if (starts({"DATE", "TIME"})) return FieldType::Date;
    if (starts({"BIT", "BOOL", "YESNO"})) return FieldType::Boolean;
    if (d.isEmpty()) return FieldType::Memo;   // expression columns: kept as they come
    return FieldType::Text;
}
} // namespace

FieldInfo parseDeclaredType(const QString& name, const QString& declared) {
    FieldInfo f;
    f.name = name;
    const QString d = declared.toUpper();
    static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)"));
    // Characters beyond Latin-1 become '?', which no keyword holds.
    const QByteArray latin = d.toLatin1();
    f.type = typeOfUpper(QLatin1StringView(latin));
    if (sizedText(QLatin1StringView(latin))) {
        auto m = sizeRe.match(d);
        f.size = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return f;
}

FieldType declaredFieldType(const char* declared) {
    if (!declared) return FieldType::Memo;
    char upper[32];
    int n = 0;
    for (; declared[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(declared[n]);
        if (c >= 0x80 || n == int(sizeof upper)) return parseDeclaredType(QString(), QString::fromUtf8(declared)).type;
        upper[n] = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return typeOfUpper(QLatin1StringView(upper, n));
}

FieldInfo columnField(sqlite3_stmt* st, int col) {
    const char* declared = sqlite3_column_decltype(st, col);
    FieldInfo f;
    f.name = QString::fromUtf8(sqlite3_column_name(st, col));
    if (!declared) {
        f.type = FieldType::Memo;
        return f;
    }
    // The declared types the layer writes are short ASCII words: read where
    // they stand; any other goes through the full reading.
    for (const char* c = declared; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80) return parseDeclaredType(f.name, QString::fromUtf8(declared));
    f.type = declaredFieldType(declared);
    if (f.type == FieldType::Text) {
        char upper[16];
        int n = 0;
        for (; declared[n] && n < int(sizeof upper); ++n) {
            const char c = declared[n];
            upper[n] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        if (sizedText(QLatin1StringView(upper, n))) {
            // the first "(" followed by digits gives the size
            for (const char* c = std::strchr(declared, '('); c; c = std::strchr(c + 1, '(')) {
                if (c[1] < '0' || c[1] > '9') continue;
                f.size = QByteArray(c + 1, int(std::strspn(c + 1, "0123456789"))).toInt();
                break;
            }
        }
    }
    return f;
}

QVariant columnValue(sqlite3_stmt* st, int col, FieldType type) {
    RowStore one;
    one.readRow(st, col, 1);
    return one.value(one.cell(0, 0), type);
}

// ---------------------------------------------------------------- database

struct StmtCache {
    QHash<QString, sqlite3_stmt*> map;
};
// Every open connection of the process with its statements kept for reuse.
// A connection is used by one thread, but connections of several threads (a
// workstation's jobs side by side, each with its own) open and close at
// once: the register itself is only read or changed under its lock. A
// connection's own statements need none.
static QHash<sqlite3*, StmtCache*> g_caches;
static std::mutex g_cachesLock;

static StmtCache* cacheOf(sqlite3* h) {
    std::lock_guard<std::mutex> held(g_cachesLock);
    return g_caches.value(h);
}

QString engineSql(const QString& sql) {
    // Left( and Right( are keywords of SQLite (joins): the program's text
    // functions of those names are reached under other names.
    static const QRegularExpression textFunctions(QStringLiteral("\\b(left|right)\\s*\\("),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString text = sql;
    if (text.contains(textFunctions)) text.replace(textFunctions, QStringLiteral("vb_\\1("));
    return text;
}

void raiseFromSqlite(sqlite3* h, int rc) { raiseSqlite(h, rc); }

DatabasePtr Database::open(const QString& path) { return openImpl(path, false); }
DatabasePtr Database::openOrCreate(const QString& path) { return openImpl(path, true); }

DatabasePtr Database::openImpl(const QString& path, bool create) {
    QString native = os::findPath(path);
    QFileInfo fi(native);
    if (!create && !fi.exists())
        raise(errFileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(path));
    if (fi.exists() && fi.isDir())
        raise(errInvalidPath, QStringLiteral("'%1' n'est pas un chemin d'accès valide.").arg(path));
    DatabasePtr d(new Database);
    d->path_ = native;
    // one thread uses a connection: no mutex around every call
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    // Present on the file before the engine opens it, so that a compaction
    // putting its copy in place meanwhile is waited for, not read past.
    if (fi.exists()) d->presence_ = FilePresence::shared(native);
    int rc = sqlite3_open_v2(native.toUtf8().constData(), &d->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = QStringLiteral("Impossible d'ouvrir '%1'.").arg(path);
        int number = rc == SQLITE_CANTOPEN ? errFileNotFound : errNotADatabase;
        raise(number, msg);
    }
    d->busyMs_ = g_busyMs;
    sqlite3_busy_handler(d->db_, &Database::busyWait, d.get());
    sqlite3_extended_result_codes(d->db_, 1);
    registerFunctions(d->db_);
    {
        std::lock_guard<std::mutex> held(g_cachesLock);
        g_caches.insert(d->db_, new StmtCache);
    }
    // A file that is not a database is refused here rather than at first use.
    char* err = nullptr;
    rc = sqlite3_exec(d->db_, "PRAGMA schema_version", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_BUSY) raiseSqlite(d->db_, rc);
        raise(errNotADatabase, QStringLiteral("Format de base de données '%1' non reconnu.").arg(path));
    }
    if (!g_syncedWrites) sqlite3_exec(d->db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (!d->presence_ && !fi.exists()) d->presence_ = FilePresence::shared(native);   // a file just made
    return d;
}

Database::~Database() {
    if (!db_) return;
    StmtCache* c = nullptr;
    {
        std::lock_guard<std::mutex> held(g_cachesLock);
        c = g_caches.take(db_);
    }
    if (c) {
        for (sqlite3_stmt* st : std::as_const(c->map)) sqlite3_finalize(st);
        delete c;
    }
    sqlite3_close_v2(db_);
}

sqlite3_stmt* Database::takeStatement(const QString& sql) {
    if (StmtCache* c = cacheOf(db_)) {
        // not one another reader of the same statement is still stepping
        auto it = c->map.find(sql);
        if (it != c->map.end() && !sqlite3_stmt_busy(it.value())) {
            sqlite3_stmt* st = it.value();
            c->map.erase(it);
            return st;
        }
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray b = engineSql(sql).toUtf8();
    const int rc = sqlite3_prepare_v2(db_, b.constData(), int(b.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        raiseSqlite(db_, rc);
    }
    return st;
}

void Database::giveBackStatement(const QString& sql, sqlite3_stmt* st) {
    if (!st) return;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    StmtCache* c = cacheOf(db_);
    if (!c || c->map.contains(sql) || c->map.size() > 64) {
        sqlite3_finalize(st);
        return;
    }
    c->map.insert(sql, st);
}

sqlite3_stmt* Database::prepare(const QString& sql) {
    StmtCache* c = cacheOf(db_);
    if (c) {
        auto it = c->map.find(sql);
        if (it != c->map.end()) {
            sqlite3_reset(it.value());
            sqlite3_clear_bindings(it.value());
            return it.value();
        }
    }
    sqlite3_stmt* st = nullptr;
    QByteArray b = engineSql(sql).toUtf8();
    int rc = sqlite3_prepare_v2(db_, b.constData(), int(b.size()), &st, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(db_, rc);
    if (c) {
        if (c->map.size() > 64) {
            for (sqlite3_stmt* old : std::as_const(c->map)) sqlite3_finalize(old);
            c->map.clear();
        }
        c->map.insert(sql, st);
    }
    return st;
}

// Binds one value; the engine's result code.
static int bindValueRc(sqlite3_stmt* st, int i, const QVariant& v) {
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) rc = sqlite3_bind_null(st, i);
    else switch (v.typeId()) {
    case QMetaType::Bool: rc = sqlite3_bind_int(st, i, v.toBool() ? -1 : 0); break;
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::UChar:
    case QMetaType::Char: case QMetaType::SChar:
        rc = sqlite3_bind_int64(st, i, v.toLongLong()); break;
    case QMetaType::Double: case QMetaType::Float: rc = sqlite3_bind_double(st, i, v.toDouble()); break;
    case QMetaType::QDate: {
        QByteArray b = v.toDate().toString(Qt::ISODate).toUtf8();
        rc = sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        QByteArray b = (dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                 : dt.toString("yyyy-MM-ddTHH:mm:ss")).toUtf8();
        rc = sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (v.typeId() == qMetaTypeId<vb::Money>()) return bindValueRc(st, i, v.value<vb::Money>().toStored());
        QByteArray b = v.toString().toUtf8();
        rc = sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
    return rc;
}

static void bindValue(sqlite3* h, sqlite3_stmt* st, int i, const QVariant& v) {
    const int rc = bindValueRc(st, i, v);
    if (rc != SQLITE_OK) raiseSqlite(h, rc);
}

QList<QPair<QString, QString>> Database::attachedFiles() {
    QList<QPair<QString, QString>> out;
    sqlite3_stmt* st = prepare(QStringLiteral("SELECT name, file FROM pragma_database_list WHERE seq > 1"));
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    sqlite3_reset(st);
    return out;
}

void Database::useBatchCache(const QStringList& schemas) {
    for (const QString& schema : schemas)
        execute(QStringLiteral("PRAGMA %1.cache_size = -%2").arg(ident(schema)).arg(kBatchCacheKiB));
}

void CountStop::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    if (running_) sqlite3_interrupt(running_);
}

bool CountStop::stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
}

// The connection of a count made apart, known to its CountStop while it is
// open (an interrupt then reaches it; never once it is closed). It waits for
// another workstation's lock as the layer's connections do, unless stopped.
class CountConnection {
public:
    CountConnection(const QString& path, CountStop* stop) : stop_(stop) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(h_);
            h_ = nullptr;
            return;
        }
        sqlite3_busy_handler(h_, &CountConnection::busyWait, this);
        if (!stop_) return;
        std::lock_guard lock(stop_->mutex_);
        if (stop_->stopped_) {
            sqlite3_close_v2(h_);
            h_ = nullptr;
        } else {
            stop_->running_ = h_;
        }
    }
    ~CountConnection() {
        if (!h_) return;
        if (stop_) {
            std::lock_guard lock(stop_->mutex_);
            stop_->running_ = nullptr;
        }
        sqlite3_close_v2(h_);
    }
    CountConnection(const CountConnection&) = delete;
    CountConnection& operator=(const CountConnection&) = delete;
    sqlite3* handle() const { return h_; }
private:
    static int busyWait(void* self, int count) {
        auto* c = static_cast<CountConnection*>(self);
        if (count == 0) c->busyTimer_.start();
        const qint64 waited = c->busyTimer_.elapsed();
        if (waited >= g_busyMs || (c->stop_ && c->stop_->stopped())) return 0;
        sqlite3_sleep(int(std::min<qint64>(busyStepMs(count), g_busyMs - waited)));
        return 1;
    }
    CountStop* stop_;
    sqlite3* h_ = nullptr;
    QElapsedTimer busyTimer_;
};

// Touches nothing shared by the layer's connections (statement caches, the
// errors collection): it may run in any thread.
std::optional<qint64> countApart(const QString& path, const QList<QPair<QString, QString>>& attached, const QString& sql,
                                 const QVariantList& params, CountStop* stop) {
    if (stop && stop->stopped()) return std::nullopt;
    CountConnection connection(path, stop);
    sqlite3* h = connection.handle();
    if (!h) return std::nullopt;
    registerFunctions(h);
    std::optional<qint64> result;
    bool ok = true;
    for (const auto& [alias, file] : attached) {
        if (!validIdentifier(alias)) { ok = false; break; }
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(h, ("ATTACH DATABASE ? AS " + ident(alias)).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
             bindValueRc(st, 1, file) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        if (!ok) break;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray b = engineSql(sql).toUtf8();
    if (ok && sqlite3_prepare_v2(h, b.constData(), int(b.size()), &st, nullptr) == SQLITE_OK &&
        sqlite3_bind_parameter_count(st) == params.size()) {
        for (int i = 0; ok && i < params.size(); ++i) ok = bindValueRc(st, i + 1, params[i]) == SQLITE_OK;
        // stopped between two statements, where an interrupt does not last
        if (ok && stop) ok = !stop->stopped();
        if (ok && sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return result;
}

void Database::bind(sqlite3_stmt* st, const QVariantList& params) {
    int n = sqlite3_bind_parameter_count(st);
    if (n != params.size())
        raise(errSyntax, QStringLiteral("Nombre de paramètres incorrect (%1 attendus, %2 donnés).").arg(n).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) bindValue(db_, st, i + 1, params[i]);
}

int Database::execute(const QString& sql, const QVariantList& params) {
    if (params.isEmpty() && sql.count(';') > 1) {
        char* err = nullptr;
        int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (err) sqlite3_free(err);
        if (rc != SQLITE_OK) raiseSqlite(db_, rc);
        return sqlite3_changes(db_);
    }
    sqlite3_stmt* st = prepare(sql);
    bind(st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) raiseSqlite(db_, rc);
    return sqlite3_changes(db_);
}

void eachRow(Database& db, const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = db.prepare(sql);
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    db.bind(st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    if (rc != SQLITE_DONE) raiseSqlite(db.handle(), rc);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = prepare(sql);
    bind(st, params);
    int rc = sqlite3_step(st);
    QVariant v;
    if (rc == SQLITE_ROW) {
        v = columnValue(st, 0, declaredFieldType(sqlite3_column_decltype(st, 0)));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raiseSqlite(db_, rc);
    return v;
}

bool Database::tableExists(const QString& table, const QString& schema) {
    QString master = schema.isEmpty() ? QStringLiteral("sqlite_master") : ident(schema) + ".sqlite_master";
    return scalar("SELECT count(*) FROM " + master + " WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                  {table}).toInt() > 0;
}

std::vector<FieldInfo> Database::fields(const QString& table, const QString& schema) {
    std::vector<FieldInfo> out;
    QString sql = "SELECT name, type FROM pragma_table_info(?" + QString(schema.isEmpty() ? ")" : ", ?)");
    sqlite3_stmt* st = prepare(sql);
    bind(st, schema.isEmpty() ? QVariantList{table} : QVariantList{table, schema});
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.push_back(parseDeclaredType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))));
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) raiseSqlite(db_, rc);
    return out;
}

void Database::addField(const QString& table, const FieldInfo& field, const QString& schema) {
    if (!validIdentifier(field.name)) raise(errSyntax, QStringLiteral("Nom de champ incorrect: ") + field.name);
    if (!tableExists(table, schema)) raise(errTableNotFound);
    for (const FieldInfo& f : fields(table, schema))
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0) return;
    execute("ALTER TABLE " + qualified(schema, table) + " ADD COLUMN " + ident(field.name) + " " +
            declaredType(field.type, field.size));
}

QStringList Database::indexFields(const QString& table, const QString& index, const QString& schema) {
    // The names a pragma lists, in its order.
    const auto names = [this](const QString& sql, const QVariantList& params) {
        QStringList out;
        sqlite3_stmt* st = prepare(sql);
        bind(st, params);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_reset(st);
        return out;
    };
    QString master = schema.isEmpty() ? QStringLiteral("sqlite_master") : ident(schema) + ".sqlite_master";
    if (index.compare("PrimaryKey", Qt::CaseInsensitive) != 0) {
        // Index names are kept per table as "<table>_<index>"; a plain name is accepted too.
        QStringList candidates{table + "_" + index, index};
        for (const QString& name : candidates) {
            QVariant found = scalar("SELECT name FROM " + master +
                                        " WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE AND name = ? COLLATE NOCASE",
                                    {table, name});
            if (found.isNull()) continue;
            return names("SELECT name FROM pragma_index_info(?" + QString(schema.isEmpty() ? ")" : ", ?)") + " ORDER BY seqno",
                         schema.isEmpty() ? QVariantList{found} : QVariantList{found, schema});
        }
        raise(3800, QStringLiteral("'%1' n'est pas un index de cette table.").arg(index));
    }
    return names("SELECT name FROM pragma_table_info(?" + QString(schema.isEmpty() ? ")" : ", ?)") + " WHERE pk > 0 ORDER BY pk",
                 schema.isEmpty() ? QVariantList{table} : QVariantList{table, schema});
}

void Database::attach(const QString& path, const QString& alias) {
    if (!validIdentifier(alias)) raise(errSyntax, QStringLiteral("Nom d'alias incorrect: ") + alias);
    QString native = os::findPath(path);
    if (!QFileInfo::exists(native)) raise(errFileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(path));
    FilePresence presence = FilePresence::shared(native);
    execute("ATTACH DATABASE ? AS " + ident(alias), {native});
    attachedPresence_.emplace_back(alias, std::move(presence));
    if (!g_syncedWrites) execute("PRAGMA " + ident(alias) + ".synchronous = OFF");
}

void Database::detach(const QString& alias) {
    if (!validIdentifier(alias)) raise(errSyntax, QStringLiteral("Nom d'alias incorrect: ") + alias);
    if (StmtCache* c = cacheOf(db_)) {
        for (sqlite3_stmt* st : std::as_const(c->map)) sqlite3_finalize(st);
        c->map.clear();
    }
    execute("DETACH DATABASE " + ident(alias));
    std::erase_if(attachedPresence_, [&](const auto& a) { return a.first.compare(alias, Qt::CaseInsensitive) == 0; });
}

bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Database& db) : db_(db) {
    if (db_.txDepth_ == 0 && db_.inTransaction())
        raise(3034, QStringLiteral("Une transaction est déjà en cours."));
    level_ = db_.txDepth_;
    if (level_ == 0) db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    else db_.execute(QStringLiteral("SAVEPOINT zsp%1").arg(level_));
    ++db_.txDepth_;
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    if (db_.txDepth_ != level_ + 1) raise(3034, QStringLiteral("Une transaction intérieure est encore ouverte."));
    if (level_ == 0) db_.execute(QStringLiteral("COMMIT"));
    else db_.execute(QStringLiteral("RELEASE SAVEPOINT zsp%1").arg(level_));
    done_ = true;
    --db_.txDepth_;
}

void Transaction::rollback() {
    if (done_) return;
    done_ = true;
    db_.txDepth_ = level_;
    if (!db_.inTransaction()) return;   // the engine already rolled back (a failed COMMIT, a full disk)
    if (level_ == 0) {
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = QStringLiteral("zsp%1").arg(level_).toUtf8();
        sqlite3_exec(db_.handle(), ("ROLLBACK TO SAVEPOINT " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_.handle(), ("RELEASE SAVEPOINT " + name).constData(), nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------- database files

namespace {
// A copy that could not be finished leaves nothing behind: neither the copy
// nor its journal (a journal of a file nobody will open again is no use).
void removeCopy(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}
} // namespace

void writeDatabaseCopy(const QString& source, const QString& copy) {
    DatabasePtr from = Database::open(source);
    const QString dest = os::nativePath(copy);
    removeCopy(dest);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(dest.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(to);
        removeCopy(dest);
        raise(errInvalidPath, QStringLiteral("Impossible de créer '%1'.").arg(copy));
    }
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from->handle(), "main");
    if (b) {
        do {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    } else {
        rc = sqlite3_errcode(to);
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(to));
        const bool full = (rc & 0xff) == SQLITE_FULL || (sqlite3_errcode(to) & 0xff) == SQLITE_FULL;
        sqlite3_close_v2(to);
        removeCopy(dest);
        if (full)
            raise(errDiskFull, QStringLiteral("Le disque de %1 est plein : la copie de %2 n'a pas pu être faite.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(dest).absolutePath()),
                                        QFileInfo(source).fileName()));
        raise(errGeneral, QStringLiteral("Copie de '%1' impossible: %2").arg(source, msg));
    }
    sqlite3_close_v2(to);
}

void putCopyInPlace(const QString& copy, const QString& target) {
    const QString from = os::nativePath(copy);
    const QString dest = os::nativePath(target);
    // One rename puts the whole copy in place of the target: never a moment
    // without it, never a half-written one.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(dest.toStdString()), ec);
    if (ec) {
        removeCopy(from);
        raise(errLocked, QStringLiteral("Impossible de remplacer '%1'.").arg(target));
    }
}

namespace {
// Writes what the system holds of a file or a folder out to the disk (a
// test's files need not outlive a power cut: not when its writes are not).
void writeOut(const QString& path, bool folder) {
    if (!g_syncedWrites) return;
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!done) raise(errGeneral, QStringLiteral("Impossible d'écrire '%1' sur le disque.").arg(os::nativePath(path)));
}
} // namespace

void putCopyInPlaceForGood(const QString& copy, const QString& target) {
    writeOut(os::nativePath(copy), false);
    putCopyInPlace(copy, target);
    writeOut(QFileInfo(os::nativePath(target)).absolutePath(), true);
}

int connectionsOpenOn(const QString& path) {
    const QString file = QFileInfo(os::findPath(path)).canonicalFilePath();
    if (file.isEmpty()) return 0;
    int n = 0;
    // Under the lock: no connection of another thread closes meanwhile.
    std::lock_guard<std::mutex> held(g_cachesLock);
    for (sqlite3* h : g_caches.keys()) {
        for (int i = 0; const char* schema = sqlite3_db_name(h, i); ++i) {
            const char* name = sqlite3_db_filename(h, schema);
            if (name && *name && QFileInfo(QString::fromUtf8(name)).canonicalFilePath() == file) {
                ++n;
                break;
            }
        }
    }
    return n;
}

void copyDatabaseFile(const QString& source, const QString& target) {
    const QString temp = os::nativePath(target) + QStringLiteral(".tmp");
    writeDatabaseCopy(source, temp);
    putCopyInPlace(temp, target);
}

void replaceDatabaseContent(const QString& source, const QString& target) {
    DatabasePtr from = Database::open(source);
    DatabasePtr to = Database::open(target);
    sqlite3_backup* b = sqlite3_backup_init(to->handle(), "main", from->handle(), "main");
    if (!b) raise(errGeneral, QStringLiteral("Copie dans '%1' impossible: %2")
                                 .arg(target, QString::fromUtf8(sqlite3_errmsg(to->handle()))));
    // One step under the target's write lock: the busy handler waits for the
    // other workstations as long as any statement does, then gives up.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        raise(errLocked, QStringLiteral("Le fichier '%1' est utilisé par un autre poste : fermez le programme sur les "
                                        "autres postes puis recommencez.")
                             .arg(os::nativePath(target)));
    if ((rc & 0xff) == SQLITE_FULL)
        raise(errDiskFull, QStringLiteral("Le disque de %1 est plein : %2 n'a pas pu être remplacé et reste tel qu'il "
                                          "était.")
                               .arg(QDir::toNativeSeparators(QFileInfo(os::nativePath(target)).absolutePath()),
                                    QFileInfo(target).fileName()));
    if (rc != SQLITE_DONE)
        raise(errGeneral, QStringLiteral("Copie dans '%1' impossible: %2").arg(target, QString::fromUtf8(sqlite3_errstr(rc))));
}

QString integrityProblem(const QString& path, IntegrityCheck depth) {
    DatabasePtr d = Database::open(path);
    const QString first = d->scalar(depth == IntegrityCheck::Whole ? QStringLiteral("PRAGMA integrity_check(1)")
                                                                   : QStringLiteral("PRAGMA quick_check(1)"))
                              .toString();
    return first == QLatin1String("ok") ? QString() : first;
}

bool heldByAnotherConnection(const QString& path) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return false;   // the caller's own open reports it
    }
    sqlite3_busy_timeout(h, 0);
    const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

QString inlineParameters(const QString& sql, const QVariantList& params) {
    QString out;
    int next = 0;
    bool inQuote = false;
    for (QChar c : sql) {
        if (c == '\'') inQuote = !inQuote;
        if (c == '?' && !inQuote && next < params.size()) {
            const QVariant& v = params.at(next++);
            if (v.typeId() == QMetaType::QString || v.isNull()) out += quoted(v.toString());
            else out += v.toString();
        } else {
            out += c;
        }
    }
    return out;
}

QString quoted(const QString& text) {
    QString t = text;
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

} // namespace db
