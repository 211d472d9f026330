// The database: connections, their statements and attached files, and
// the files each connection has.
#include "platform/db/db.h"
#include "platform/db/internal.h"
#include "platform/db/sync.h"
#include "platform/db/trace.h"
#include "platform/vb/money.h"

#include "platform/os/os.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <sqlite3.h>
#include <mutex>

namespace db {

namespace {

int g_busyMs = 10000;
bool g_syncedWrites = true;
std::function<void()> g_busyHook;

} // namespace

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

int Database::commitHook(void* self) {
    // Inside a Transaction the engine commits only the Transaction's own
    // COMMIT: anything else it would commit is a write made after the
    // Transaction's work was undone (by a full disk), which would be written
    // on its own. It is refused (the statement fails, nothing is written).
    auto* d = static_cast<Database*>(self);
    return d->txDepth_ > 0 && !d->committing_ ? 1 : 0;
}

namespace {
std::atomic<StatementObserver> g_statementObserver{nullptr};
} // namespace

void setStatementObserverForTests(StatementObserver observer) { g_statementObserver = observer; }

int Database::traceHook(unsigned, void* self, void* statement, void* sql) {
    if (const StatementObserver observer = g_statementObserver.load()) observer(static_cast<sqlite3_stmt*>(statement));
    // A statement begun while no transaction is open (a Transaction's BEGIN,
    // a write of its own): the transaction that wrote the files noted, if
    // any, has ended, committed or rolled back. (A trigger's part of a
    // statement is told as a comment: that statement goes on.)
    auto* d = static_cast<Database*>(self);
    const char* text = static_cast<const char*>(sql);
    if (text && std::strncmp(text, "--", 2) == 0) return 0;
    d->readOnlyStatement_ = sqlite3_stmt_readonly(static_cast<sqlite3_stmt*>(statement)) != 0;
    forgetRefusedWrite();   // a refusal before this statement is not its own
    if (sqlite3_get_autocommit(d->db_)) d->written_.clear();
    return 0;
}

void Database::updateHook(void* self, int, const char* schema, const char*, long long) {
    // Noted for the message of a full disk: the transaction that wrote may
    // already be rolled back when it is told.
    auto* d = static_cast<Database*>(self);
    for (const QByteArray& s : d->written_)
        if (s == schema) return;
    d->written_.emplace_back(schema);
}

void Database::endedByFullDisk() {
    ++fullDisks_;
    if (txDepth_ > 0) undoneByFullDisk_ = true;
}

int Engine::busyTimeoutMs() { return g_busyMs; }
void Engine::setBusyTimeoutMs(int ms) { g_busyMs = ms; }
void setSyncedWritesForTests(bool synced) { g_syncedWrites = synced; }

bool syncedWrites() { return g_syncedWrites; }

// ---------------------------------------------------------------- database

struct StmtCache {
    QHash<QString, sqlite3_stmt*> map;
    Database* owner = nullptr;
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

Database* databaseOf(sqlite3* h) {
    StmtCache* c = cacheOf(h);
    return c ? c->owner : nullptr;
}

std::vector<ConnectionFile> connectionFiles(sqlite3* h) {
    std::vector<ConnectionFile> out;
    for (int i = 0; h; ++i) {
        const char* schema = sqlite3_db_name(h, i);
        if (!schema) break;
        const char* file = sqlite3_db_filename(h, schema);
        if (!file || !*file) continue;
        out.push_back({QString::fromUtf8(schema), QString::fromUtf8(file),
                       QString::fromUtf8(sqlite3_filename_journal(file)), sqlite3_db_readonly(h, schema) == 1});
    }
    return out;
}

std::vector<ConnectionFile> writableFiles(sqlite3* h) {
    std::vector<ConnectionFile> out = connectionFiles(h);
    std::erase_if(out, [](const ConnectionFile& f) { return f.readOnly; });
    return out;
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
    int rc = sqlite3_open_v2(native.toUtf8().constData(), &d->db_, flags, watchedFileLayer());
    if (rc != SQLITE_OK) {
        QString msg = QStringLiteral("Impossible d'ouvrir '%1'.").arg(path);
        int number = rc == SQLITE_CANTOPEN ? errFileNotFound : errNotADatabase;
        raise(number, msg);
    }
    d->busyMs_ = g_busyMs;
    sqlite3_busy_handler(d->db_, &Database::busyWait, d.get());
    sqlite3_commit_hook(d->db_, &Database::commitHook, d.get());
    sqlite3_trace_v2(d->db_, SQLITE_TRACE_STMT, &Database::traceHook, d.get());
    sqlite3_update_hook(d->db_, &Database::updateHook, d.get());
    sqlite3_extended_result_codes(d->db_, 1);
    registerFunctions(d->db_);
    {
        std::lock_guard<std::mutex> held(g_cachesLock);
        g_caches.insert(d->db_, new StmtCache{{}, d.get()});
    }
    // A file that is not a database is refused here rather than at first use.
    char* err = nullptr;
    rc = sqlite3_exec(d->db_, "PRAGMA schema_version", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) {
        // a full disk (the shared memory of a file in WAL mode finds no room)
        // is said as such: the file is sound
        if ((rc & 0xff) == SQLITE_BUSY || refusedForWantOfRoom(rc)) raiseSqlite(d->db_, rc);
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
            if (writesAfterUndone(st)) giveBackAndRefuse(sql, st);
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
    if (writesAfterUndone(st)) giveBackAndRefuse(sql, st);
    return st;
}

bool Database::writesAfterUndone(sqlite3_stmt* st) const {
    // The engine would commit the write on its own.
    return txDepth_ > 0 && sqlite3_get_autocommit(db_) && !sqlite3_stmt_readonly(st);
}

void Database::giveBackAndRefuse(const QString& sql, sqlite3_stmt* st) {
    giveBackStatement(sql, st);
    raiseUndoneTransaction(undoneByFullDisk());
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
            if (writesAfterUndone(it.value())) raiseUndoneTransaction(undoneByFullDisk());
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
    if (writesAfterUndone(st)) {
        if (!c) sqlite3_finalize(st);
        raiseUndoneTransaction(undoneByFullDisk());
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
        if (sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, watchedFileLayer()) !=
            SQLITE_OK) {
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
        // a script: refused whole in a Transaction whose work was undone
        if (txDepth_ > 0 && !inTransaction()) raiseUndoneTransaction(undoneByFullDisk());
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
    const quint64 fullDisks = db.fullDisks();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        row(st);
        // A full disk met by `row` and passed over there ended the statement:
        // stepped again, it would start over from the first row.
        if (db.fullDisks() != fullDisks) raiseWalkEnded();
    }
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

int connectionsOpenOn(const QString& path) {
    const QString file = QFileInfo(os::findPath(path)).canonicalFilePath();
    if (file.isEmpty()) return 0;
    int n = 0;
    // Under the lock: no connection of another thread closes meanwhile.
    std::lock_guard<std::mutex> held(g_cachesLock);
    for (sqlite3* h : g_caches.keys()) {
        const std::vector<ConnectionFile> files = connectionFiles(h);
        n += std::any_of(files.begin(), files.end(),
                         [&](const ConnectionFile& f) { return QFileInfo(f.path).canonicalFilePath() == file; });
    }
    return n;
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
