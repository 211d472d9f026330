#pragma once
// Database access the program's screens expect: databases opened shared and
// read-write, recordsets with a current row, field access by name, add / edit /
// update / delete, seek on named indexes, and the engine's error list.
// Files are SQLite databases; values always travel as bound parameters.
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <array>
#include <QVariant>
#include "platform/vb/money.h"
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db {

// Error numbers of the engine, as callers test them.
enum ErrorNumber {
    errTypeMismatch = 13,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errFileNotFound = 3024,
    errInvalidPath = 3044,
    errLocked = 3218,
    errItemNotFound = 3265,
    errTableNotFound = 3078,
    errNotUpdatable = 3027,
    errFieldTooSmall = 3163,
    errUpdateWithoutEdit = 3020,
    errDataTypeConversion = 3421,
    errSyntax = 3075,
    errNotADatabase = 3343,
    errGeneral = 3146,
    errRecordDeleted = 3167,
    errDataChanged = 3197,   // another workstation changed the row since it was read
    errDiskFull = 3026,      // no room left on the disk of the file
};

// A run-time error as the program's handlers see it: a number and a text.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return description_; }
private:
    int number_;
    QString description_;
};

// An error whose text is the whole message for the user (a received file
// refused, a file another workstation holds): shown alone, without its
// number or the engine's list of errors. Callers testing the number still
// see it.
class PlainError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

struct EngineError {
    int number;
    QString description;
};

// The engine's list of errors of the last failing database operation.
class Engine {
public:
    static const std::vector<EngineError>& errors();
    static void clearErrors();
    static void setErrors(std::vector<EngineError> list);
    // Milliseconds a statement waits for another workstation's lock.
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms);
    // Called when a statement starts waiting for another workstation's lock
    // (the screens show the hourglass); after the busy timeout the statement
    // fails with errLocked and a French explanation.
    static void setBusyHook(std::function<void()> hook);
};

// Raise an error of the engine: records it in the engine's list and throws.
[[noreturn]] void raise(int number, const QString& description = QString());
// Raise a PlainError: `text` is what the user is shown.
[[noreturn]] void raisePlain(int number, const QString& text);
// The engine's French text for an error number ("" when unknown).
QString errorText(int number);

enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, Date, Boolean };

struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;          // text: maximum characters (0 = no limit)
};

// Declared column type for a field type (used when creating tables).
QString declaredType(FieldType type, int size);
FieldInfo parseDeclaredType(const QString& name, const QString& declared);
// The type alone of a column's declared type (sqlite3_column_decltype; Null: an expression).
FieldType declaredFieldType(const char* declared);

// Every connection of this program to a file holds, as long as it is open,
// a shared lock on one byte of the file that the engine never locks (an
// open-file-description lock, which the engine's closing of its own
// descriptors of the file never drops). Its presence is what the engine's
// locks cannot show: a workstation idle on the file, between two reads.
// Taking that byte whole means no connection of any workstation has the
// file open; until it is let go, a workstation opening the file waits.
// The program keeps one descriptor of a file (its device and inode) for all
// its connections' presences, and closes it only once neither a presence
// nor a file of the engine's connections is open on it: the system drops
// every lock the process holds on a file, the engine's among them, when any
// descriptor of the file is closed.
class FilePresence {
public:
    FilePresence() = default;
    // Shared; waits as a busy statement does for a workstation holding it
    // whole, then raises errLocked naming the file. A file system without
    // such locks leaves the presence unsaid (then it is never taken whole).
    static FilePresence shared(const QString& path);
    // Whole, without waiting; empty when another connection has the file
    // open, or when the file system cannot say. While held, this program's
    // own connections to the file are opened without a presence of their own.
    static FilePresence whole(const QString& path);
    FilePresence(FilePresence&& o) noexcept { *this = std::move(o); }
    FilePresence& operator=(FilePresence&& o) noexcept;
    FilePresence(const FilePresence&) = delete;
    FilePresence& operator=(const FilePresence&) = delete;
    ~FilePresence() { release(); }
    explicit operator bool() const { return held_ != Held::None; }
    void release();

private:
    enum class Held { None, Shared, Whole };
    Held held_ = Held::None;
    unsigned long long device_ = 0, inode_ = 0;   // the file, through the program's descriptor of it
    QString exempt_;   // the file this program opens without a presence meanwhile (whole only)
};

class Database;
using DatabasePtr = std::shared_ptr<Database>;

// Work that must happen whole. The outermost transaction of a connection is
// BEGIN IMMEDIATE (the write lock is taken at once, so what is read inside
// cannot change before the write); a transaction opened while another is
// running on the same connection is a savepoint inside it, so a routine that
// needs a transaction can be called from one that holds one already. Rolled
// back on destruction unless commit() was called; an inner commit only keeps
// its work for the outer one to commit or roll back. Attach the other files to
// the same connection first (see data::WriteSession) to cover them too.
// A Transaction whose work the engine undid (a full disk, see raiseSqlite)
// writes nothing more: a write on its connection, a Transaction begun inside
// it and its commit() are refused with a PlainError until it ends.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    void rollback();
    bool nested() const { return level_ > 0; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Database& db_;
    int level_ = 0;     // 0 = outermost
    bool done_ = false;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing database file shared and read-write. A missing file
    // raises errFileNotFound, a file that is not a database errNotADatabase.
    static DatabasePtr open(const QString& path);
    // Creates the file when missing (used by the data-folder command and for
    // work databases of the local folder).
    static DatabasePtr openOrCreate(const QString& path);
    ~Database();

    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs a statement that returns no rows; returns the rows affected.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, Null when no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    bool tableExists(const QString& table, const QString& schema = QString());
    std::vector<FieldInfo> fields(const QString& table, const QString& schema = QString());
    // Adds a field to an existing table (no-op when it is there already).
    void addField(const QString& table, const FieldInfo& field, const QString& schema = QString());
    // Index fields of a named index of a table ("PrimaryKey" is the key).
    QStringList indexFields(const QString& table, const QString& index, const QString& schema = QString());

    // Makes another file's tables reachable as alias.table on this connection.
    void attach(const QString& path, const QString& alias);
    void detach(const QString& alias);
    // The files attached to this connection: (alias, file).
    QList<QPair<QString, QString>> attachedFiles();
    // For a job that comes back to the same pages of large files on this
    // connection (the indexes it writes, its work tables): each file named
    // (its schema: "main", "temp", an alias) keeps kBatchCacheKiB of pages in
    // memory, whatever the size of the file, so that a page the job comes
    // back to is not read again.
    void useBatchCache(const QStringList& schemas);

    bool inTransaction() const;
    // Transactions open on this connection (nesting depth).
    int transactionDepth() const { return txDepth_; }
    // How many times a full disk ended every open statement of this
    // connection (each was reset: stepped again, it would start over from
    // its first row). A walk that holds a statement while others write
    // compares it with the count when it began (see raiseWalkEnded).
    quint64 fullDisks() const { return fullDisks_; }
    // Whether a full disk undid the work of the Transaction open on this
    // connection: it writes nothing more and its commit() is refused.
    bool undoneByFullDisk() const { return txDepth_ > 0 && undoneByFullDisk_; }

    // Statement cache (internal to the layer).
    sqlite3_stmt* prepare(const QString& sql);
    // A statement of the cache taken out for a caller's own use (prepared
    // when the cache has none), so that nobody else resets it meanwhile; it
    // goes back, reset, with giveBackStatement (or is finalized when the
    // cache holds the same text again).
    sqlite3_stmt* takeStatement(const QString& sql);
    void giveBackStatement(const QString& sql, sqlite3_stmt* st);
    void bind(sqlite3_stmt* st, const QVariantList& params);
    // A full disk ended every statement and undid the transaction (internal
    // to the layer: see undo.cpp).
    void endedByFullDisk();
    // The schemas ("main", aliases) whose rows the transaction open on the
    // connection wrote, or the one the engine has just rolled back by
    // itself (a full disk); none once a statement begins outside a
    // transaction (internal to the layer).
    const std::vector<QByteArray>& schemasWritten() const { return written_; }
    // Whether the statement begun last on the connection writes nothing (a
    // read: a walk, a sort); internal to the layer, for the message of a
    // full disk.
    bool lastStatementReadOnly() const { return readOnlyStatement_; }

private:
    Database() = default;
    static DatabasePtr openImpl(const QString& path, bool create);
    QString path_;
    sqlite3* db_ = nullptr;
    FilePresence presence_;                          // of the file, as long as it is open
    std::vector<std::pair<QString, FilePresence>> attachedPresence_;   // of each attached file, by alias
    int txDepth_ = 0;
    bool committing_ = false;          // the outermost Transaction's COMMIT is running
    quint64 fullDisks_ = 0;
    bool undoneByFullDisk_ = false;    // of the Transaction open (txDepth_ > 0)
    int busyMs_ = 10000;
    QElapsedTimer busyTimer_;
    static int busyWait(void* self, int count);
    std::vector<QByteArray> written_;  // see schemasWritten()
    bool readOnlyStatement_ = false;   // see lastStatementReadOnly()
    static int commitHook(void* self);
    static int traceHook(unsigned type, void* self, void* statement, void* sql);
    static void updateHook(void* self, int op, const char* schema, const char* table, long long rowid);
    // A statement that writes, in a Transaction whose work the engine undid.
    bool writesAfterUndone(sqlite3_stmt* st) const;
    [[noreturn]] void giveBackAndRefuse(const QString& sql, sqlite3_stmt* st);
    friend class Transaction;
};

// Stops a count made apart from another thread (the window's, when the list
// was read again and the count is no longer wanted): a count not started yet
// does not run, one running ends at once. Shared by the two threads.
class CountStop {
public:
    void stop();
    bool stopped();
private:
    friend class CountConnection;
    std::mutex mutex_;
    sqlite3* running_ = nullptr;
    bool stopped_ = false;
};

// The first value of a statement's first row read as an integer (a count),
// run on a connection of its own to the file at `path`, with the files
// `attached` (alias, file) as the caller's connection has them: for a worker
// thread, as it touches nothing the layer's connections share. Nullopt when
// the statement cannot run or was stopped by `stop`.
std::optional<qint64> countApart(const QString& path, const QList<QPair<QString, QString>>& attached, const QString& sql,
                                 const QVariantList& params, CountStop* stop = nullptr);

// A numbered series: the codes of `field` in `table` that lie strictly between
// `above` and `below` ("" = no bound). `next` makes the number that follows the
// highest code of the series ("" when the series is empty, so it gives the
// first number); nullopt when the series is full.
struct NumberSeries {
    QString table;
    QString field;
    QString above;
    QString below;
    std::function<std::optional<QString>(const QString& highest)> next;
};

// Takes the next number of a series and writes its row with `write`, inside
// one immediate transaction (a savepoint of the caller's transaction when one
// is open on the connection, which holds the write lock since it began), so
// that two workstations never take the same number. Returns the number
// written, nullopt when the series is full (nothing written). An error raised
// by `write` rolls everything back and is passed on.
std::optional<QString> takeNextNumber(Database& db, const NumberSeries& series,
                                      const std::function<void(const QString& number)>& write);

// A counter kept in one row (the last number given): within one immediate
// transaction reads it (Null counts as 0), stores it plus one and calls
// `write` with the new number. `where` selects the row ("" = the table's only
// row); a missing row raises errNoCurrentRecord.
qint64 takeCounter(Database& db, const QString& table, const QString& field, const QString& where,
                   const QVariantList& whereParams, const std::function<void(qint64 number)>& write);

// Runs a query and hands each row to `row` as the statement standing on it,
// for walks that read the engine's values themselves (sums over many rows).
// The statement is reset when the walk ends or `row` raises.
// A full disk met by `row` and passed over there raises raiseWalkEnded's
// error rather than step the statement, which it ended, again.
void eachRow(Database& db, const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>& row);
// Raises the refusal to read on in a walk whose statement a full disk ended
// (Database::fullDisks() changed since the walk began): a PlainError.
[[noreturn]] void raiseWalkEnded();
// An engine value read as an amount or a number, as a recordset reads it
// (Null as 0).
vb::Money moneyOfValue(sqlite3_value* v);
double numberOfValue(sqlite3_value* v);
// The field of a statement's column: its name, and its type and size as its
// declared type gives them (as parseDeclaredType reads them).
FieldInfo columnField(sqlite3_stmt* st, int col);
// Reads one column of the current statement row as a value typed like the field.
QVariant columnValue(sqlite3_stmt* st, int col, FieldType type);
// The statement as the engine runs it: the program's Left( and Right( text
// functions renamed (they are join keywords for SQLite).
QString engineSql(const QString& sql);
// Raises the engine error for the connection's last SQLite failure code `rc`.
[[noreturn]] void raiseFromSqlite(sqlite3* h, int rc);

class Recordset;

// Rows as read from the file: each value in one 8-byte cell (integers and
// most reals held in the cell itself, texts as UTF-8 in one buffer); values
// are made when a field is read. Cells are kept in blocks, so a long read
// never copies the rows already read, and a row's cells lie side by side.
class RowStore {
public:
    class Cell {
    public:
        // 0 Null, 1 integer, 2 real, 3 text
        int kind() const {
            static constexpr quint8 kinds[8] = {0, 1, 2, 3, 1, 2, 3, 0};
            return kinds[w_ & 7];
        }
    private:
        // the low 3 bits tell how the rest is to be read (see recordset.cpp)
        quint64 w_;
        friend class RowStore;
    };
    RowStore() = default;
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;
    void clear();
    int size() const { return int(start_.size()); }
    bool empty() const { return start_.empty(); }
    // Reads the columns [first, first + count) of the statement's current row.
    // at < 0 appends a row, else replaces row `at`.
    void readRow(sqlite3_stmt* st, int first, int count, int at = -1);
    // Appends a row of the values an SQL function was given.
    void appendRow(sqlite3_value** values, int count);
    void appendNullRow(int count);
    // Keeps the rows `order` names, in that order (rows read out of order).
    void keepRows(const std::vector<int>& order);
    // Room for `rows` rows of `cols` columns, so reading them allocates nothing.
    void reserve(int rows, int cols);
    void erase(int row);
    // Turns the order of the rows round (rows read in reversed order).
    void reverse();
    const Cell& cell(int row, int col) const { return start_[size_t(row)][col]; }
    qint64 integer(const Cell& c) const;   // a cell of kind 1
    double real(const Cell& c) const;      // a cell of kind 2
    QString text(const Cell& c) const;
    QVariant value(const Cell& c, FieldType type) const;
    // The cell as the file stored it (integer, real, text or Null).
    QVariant stored(const Cell& c) const;
private:
    Cell* room(size_t count);
    quint64 pack(sqlite3_value* v);
    quint64 integerApart(qint64 v);
    quint64 realApart(double v);
    quint64 packText(const char* p, size_t n);
    size_t arenaOffset(size_t bytes);
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    size_t blockCap_ = 0, blockUsed_ = 0, allocated_ = 0, firstCap_ = 0;
    std::vector<Cell*> start_;
    std::string arena_;
};

// Assignable reference to one field of the current row: rs["clt_nom"] = "X".
class FieldRef {
public:
    FieldRef(Recordset& rs, int index) : rs_(rs), index_(index) {}
    FieldRef& operator=(const QVariant& v);
    FieldRef& operator=(const QString& v) { return *this = QVariant(v); }
    FieldRef& operator=(const char* v) { return *this = QVariant(QString::fromUtf8(v)); }
    FieldRef& operator=(double v) { return *this = QVariant(v); }
    FieldRef& operator=(int v) { return *this = QVariant(v); }
    FieldRef& operator=(const vb::Money& v) { return *this = v.toVariant(); }
    operator QVariant() const;
    QVariant value() const;
    QString toString() const;   // Null → ""
    double toDouble() const;    // Null → 0
    vb::Money toMoney() const;  // Null → 0, read exactly
    bool isNull() const;
private:
    Recordset& rs_;
    int index_;
};

enum class EditMode { None, Edit, Add };

// Rows of a query or a table with a current position. Rows are read in full
// when the recordset opens, so no lock on the file is held while a screen
// keeps it open. A recordset on "select * from <table> ..." (or a whole
// table) is updatable.
class Recordset {
public:
    // SQL with '?' placeholders and their values.
    static std::unique_ptr<Recordset> open(DatabasePtr db, const QString& sql, const QVariantList& params = {});
    // A whole table, in key order, ready for setIndex/seek.
    static std::unique_ptr<Recordset> openTable(DatabasePtr db, const QString& table);

    // Runs the query again and goes to the first row.
    void requery();
    void requery(const QVariantList& params);

    bool eof() const { return pos_ >= rows_.size() || rows_.empty(); }
    bool bof() const { return pos_ < 0 || rows_.empty(); }
    bool EOF_() const { return eof(); }
    int recordCount() const { return int(rows_.size()); }
    int absolutePosition() const { return (bof() || eof()) ? -1 : pos_; }
    void setAbsolutePosition(int pos);

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const { return int(fields_.size()); }
    const FieldInfo& fieldInfo(int i) const { return fields_.at(size_t(i)); }
    int fieldIndex(const QString& name) const;        // -1 when unknown
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    QVariant value(const char* name) const { return value(fieldIndexChecked(name)); }
    QString text(const QString& name) const;          // Null → ""
    QString text(const char* name) const { return textAt(fieldIndexChecked(name)); }
    QString textAt(int index) const;
    double number(const QString& name) const;        // Null → 0
    double number(const char* name) const { return numberAt(fieldIndexChecked(name)); }
    double numberAt(int index) const;
    // An amount read exactly from the column (Null → 0); see vb::Money.
    vb::Money money(const QString& name) const;
    vb::Money moneyAt(int index) const;
    FieldRef operator[](const QString& name);
    QVariant operator()(const QString& name) const { return value(name); }

    // Sets a field of the pending add or edit. A wrong type or a text longer
    // than its field raises the error and drops the pending add or edit.
    void setValue(const QString& name, const QVariant& v);
    void setValue(int index, const QVariant& v);

    void addNew();
    void edit();
    void update();
    // Rows added from now on are written and not read back: for a batch that
    // adds many rows and never shows them (an invoice run's lines), the read
    // of each row after its insert is saved. The recordset does not hold the
    // rows added so; moveToLastModified has no row to go to after one.
    void addWithoutReadingBack() { readsAdds_ = false; }
    void cancelUpdate();
    void deleteCurrent();
    // Goes to the row written by the last update (added or changed).
    void moveToLastModified();
    EditMode editMode() const { return mode_; }
    bool updatable() const { return !table_.isEmpty(); }
    QString table() const { return table_; }

    // Table recordsets: choose the index for seek ("PrimaryKey" or a named one).
    void setIndex(const QString& index);
    // Comparison "=", ">=", ">", "<=", "<"; key values for the first fields of
    // the index. On a match the row becomes current and noMatch() is false.
    void seek(const QString& comparison, const QVariantList& key);
    bool noMatch() const { return noMatch_; }

    QString sql() const { return sql_; }
    QVariantList params() const { return params_; }
    DatabasePtr database() const { return db_; }

private:
    Recordset() = default;
    void load();
    void checkCurrent() const;
    QVariant coerce(int index, const QVariant& v);
    void rereadRow(qint64 rowid, int at);
    [[noreturn]] void refuseAsNoLongerRead(qint64 rowid);
    bool loadHandedOver(const QString& sql);
    QString qualifiedTable() const;
    const QString& quotedField(size_t i) const;
    // " WHERE" the current row is still as this recordset read it (or last
    // wrote it); its values are appended to `vals`.
    QString asReadWhere(QVariantList& vals) const;

    DatabasePtr db_;
    QString sql_;
    QVariantList params_;
    QString table_;          // updatable target (maybe schema.table)
    bool hasRowid_ = false;  // first column is the hidden rowid
    std::vector<FieldInfo> fields_;
    QString rereadSql_;      // the SELECT of one row by rowid, made once per load
    // The INSERT of each set of fields an add set (rows of a few kinds added in
    // turns take theirs again), the last one used first.
    std::vector<std::pair<std::vector<bool>, QString>> inserts_;
    bool readsAdds_ = true;
    mutable QStringList quoted_;   // the fields' names quoted for SQL, and the table, made once per load
    mutable QString quotedTable_;
    int fieldIndexChecked(const char* name) const;   // raises when unknown
    RowStore rows_;
    std::vector<qint64> rowids_;
    std::vector<QVariant> pending_;
    std::vector<bool> touched_;
    EditMode mode_ = EditMode::None;
    int pos_ = 0;
    QStringList indexFields_;
    bool noMatch_ = true;
    bool tableMode_ = false;
    int lastModified_ = -1;
    mutable QHash<QString, int> nameCache_;
    struct LiteralSlot {
        const char* name = nullptr;
        QByteArray copy;
        int index = -1;
    };
    static constexpr size_t kLiteralSlots = 32;
    mutable std::array<LiteralSlot, kLiteralSlots> literalCache_;
    friend class FieldRef;
};

using RecordsetPtr = std::unique_ptr<Recordset>;

// The page cache of one file of a batch job (see Database::useBatchCache).
inline constexpr int kBatchCacheKiB = 32768;

// The row a card was filled from, as it was read, kept until the card is
// saved: the save reads the row again inside its transaction and writes only
// if it is still the same, so that a change made meanwhile by another
// workstation is never overwritten.
class RowImage {
public:
    RowImage() = default;
    // The current row of the recordset (an empty image when there is none).
    static RowImage of(const Recordset& rs);
    bool isEmpty() const { return names_.isEmpty(); }
    void clear() { names_.clear(); values_.clear(); }
    // Fields whose value in the current row of `rs` differs from the image
    // (texts compared exactly; fields the image does not hold are ignored).
    QStringList changedIn(const Recordset& rs) const;
    // Raises errRecordDeleted when `rs` has no current row, errDataChanged
    // when the row differs from the image; nothing for an empty image.
    void checkUnchanged(const Recordset& rs) const;
private:
    QStringList names_;
    QVariantList values_;
};


// Copies a whole database file, even while other connections have it open,
// through SQLite's backup: the copy is written beside the target and renamed
// over it once complete, so the target is never half-written.
void copyDatabaseFile(const QString& source, const QString& target);
// The two halves of it, for a caller that puts several copies in place only
// once all are written: a whole copy written to `copy` (on failure nothing is
// left there, neither the copy nor its journal; a full disk raises
// errDiskFull with a French text naming the folder and the file), then the
// rename of the finished copy over `target`.
void writeDatabaseCopy(const QString& source, const QString& copy);
void putCopyInPlace(const QString& copy, const QString& target);
// The same for a copy the engine has not written out to the disk: the copy
// written out, renamed over the target, then the folder's entry written out,
// so that after a power cut the target is whole, as it was or as the copy.
void putCopyInPlaceForGood(const QString& copy, const QString& target);
// The name of the engine's file layer the layer's connections are opened
// with (see fulldisk.cpp), and every connection made apart with the
// engine's own calls: it notes the writes the disk refuses, and tells the
// program's own descriptor of a file (see FilePresence) that the engine has
// it open (null: the default, a layer a test put over the engine's own).
const char* watchedFileLayer();
// How many connections of this program have the file open, as their own
// file or an attached one. A file put in place by a rename is a new file to
// a connection opened before: it would go on with the old one.
int connectionsOpenOn(const QString& path);
// Puts a new database file in place of a damaged one, whose rows no engine
// may be asked to move (its -wal is not written into anything): Held, both
// left as they are, while a connection of any program holds a lock on the
// damaged file (see heldByAnotherConnection); else its journal, -wal and
// -shm removed and `fresh` renamed over it, no connection coming in between
// (NotRenamed when the rename is refused, `fresh` left for the caller).
enum class DamagedReplacement { Replaced, Held, NotRenamed };
DamagedReplacement replaceDamagedDatabase(const QString& fresh, const QString& damaged);
// Writes the content of the database `source` into the existing database file
// `target` through the target's own locks and journal, so that the target is
// either wholly replaced or left as it was, and connections other workstations
// hold stay valid. A target another connection keeps busy beyond the busy
// timeout raises errLocked with a French message naming the file.
void replaceDatabaseContent(const QString& source, const QString& target);
// The engine's check of a whole file: "" when sound, else its first complaint.
// `Structure` checks every page and record but not that each index holds
// exactly its table's rows (several times quicker): for a copy the engine
// has just written from a file that passed the whole check.
enum class IntegrityCheck { Whole, Structure };
QString integrityProblem(const QString& path, IntegrityCheck depth = IntegrityCheck::Whole);
// Whether another connection (another workstation, another program) holds
// the file now, in a read or a write, or, for a file in WAL mode, has it open
// at all (this program's own connections to such a file among them): tried
// without waiting, nothing taken, the file left as found.
bool heldByAnotherConnection(const QString& path);
// Whether a database file is in WAL journal mode (as its header says) or has
// a -wal or -shm beside it.
bool inWalMode(const QString& path);
// Takes a file out of WAL mode through the engine, so that it may be replaced
// by a rename: the rows of its -wal moved into it, its -wal and -shm gone.
// True once it is in rollback mode with neither beside it (at once for a file
// already so); false, the file left as it was, while another connection has
// it open. A full disk raises errDiskFull, naming the file.
bool leaveWalMode(const QString& path);
// "Le fichier ... est ouvert dans un autre programme ou sur un autre poste : il
// n'a pas été remplacé ...": a file left as it was because another program
// holds it in WAL mode.
QString openElsewhereText(const QString& path);
// Makes an existing file ready to be replaced by a rename (see
// leaveWalMode); raises errLocked with openElsewhereText() when another
// connection holds it in WAL mode. Nothing for a missing file.
void makeReplaceable(const QString& target);

// A shared lock on an existing database file, held until the hold is
// destroyed: other connections may read the file, none may write it or take
// it whole, and heldByAnotherConnection() says it is held. A workstation holds
// so a work file it makes and uses over several steps (the compaction's
// copy), so that the other workstations leave it alone between two steps.
// Raises errFileNotFound when the file is gone, errLocked when another
// connection has it whole.
class FileHold {
public:
    explicit FileHold(const QString& path);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

private:
    sqlite3* h_ = nullptr;
};
// Removes a database file (and its journal) that no connection holds, taken
// whole without waiting; false, the file kept, when another connection holds
// it or it cannot be opened. True when the file is gone (or was not there).
bool removeUnheldDatabase(const QString& path);
// Clears what a workstation stopped in the middle of a write leaves among the
// database files of a folder: first the engine rolls back every hot journal
// of the folder's files (each such file is opened and read); then each of the
// engine's super-journals ("<file>-mj...", which a commit over several files
// writes) that no journal names any more is removed, unless another
// connection holds a file it lists (a commit in progress), it lists nothing
// yet, or it lists a file of a folder this workstation cannot see. Returns
// the names removed; never raises: what it cannot check stays.
QStringList removeEngineLeftovers(const QString& folder);

// Doubles the quotes of a text for the rare SQL that must carry a literal.
QString quoted(const QString& text);
// The statement with its bound values written in as literals (texts quoted,
// quotes doubled), for the readable copy of a selection handed to other
// screens. Marks inside quoted literals are left alone.
QString inlineParameters(const QString& sql, const QVariantList& params);

} // namespace db
