/*
 * Gives the program a recordset-style database engine on top of SQLite, with French error texts,
 * money arithmetic inside SQL, nested transactions and copies of whole database files. A
 * connection keeps its prepared statements in a cache keyed by their text, so callers reset a
 * statement after use and leave its finalizing to the cache. A query's rows are read whole into a
 * compact store of cells; a recordset moves over them, holds an edit in a separate pending row and
 * writes it back by rowid. A failure from SQLite becomes a numbered error that is put in a shared
 * list and then thrown. That list, the caches and the settings are globals without locks, so
 * connections are meant for one thread; the counting function with its own connection is the
 * exception.
 */
#include "platform/db/db.h"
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

namespace db {

namespace {
// Declared ahead because the two readers below sit outside the unnamed namespace and come before
// its definition.
QString argText(sqlite3_value* v);
} // namespace

// A stored value read as an amount or a number, as a recordset reads it
// (Null as 0).
vb::Money moneyOfValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return vb::Money();
    // A stored integer counts whole units, not the raw scaled count that fromRaw takes: a stored 5
    // is an amount of 5.
    case SQLITE_INTEGER: return vb::Money::fromUnits(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return vb::Money::fromDouble(sqlite3_value_double(v));
    default: return vb::Money::fromText(argText(v));
    }
}
double numberOfValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: return vb::CDbl(QVariant(argText(v)));
    }
}

namespace {

// raise and raisePlain replace the whole list just before they throw, so a handler finds the error
// it caught and none from earlier failures.
std::vector<EngineError> g_errors;
// Each connection copies this value when it opens. A later change reaches new connections and
// countApart, not the connections already open.
int g_busyMs = 10000;
// When false, open and attach switch off SQLite's synchronous writes for the files they handle.
bool g_syncedWrites = true;
std::function<void()> g_busyHook;

// Name given to the rowid column that analyse puts first in a rewritten select. load skips that
// column by its position, so the name does not appear among the fields.
const char* kRowid = "zz_rowid";

// Gives a null string for a number it does not know. raise falls back on this table when its
// caller supplies no text.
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

// " (vente.mdb)": the files of a connection that could only be opened for
// reading, so that a refusal names them.
QString readOnlyFiles(sqlite3* h) {
    // Walks the schemas of the connection by index until SQLite returns no name. Temporary and
    // in-memory databases have an empty file name and are passed over, and so is a null handle.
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

// Maps an SQLite failure to the engine's error and raises it.
[[noreturn]] void raiseSqlite(sqlite3* h, int rc, const QString& context = QString()) {
    // The extended code and the message belong to the last call on the handle, so both are read
    // before anything else is run on it. Without a handle, only the general text for rc is
    // available.
    int ext = h ? sqlite3_extended_errcode(h) : rc;
    QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    int number = errGeneral;
    // Connections report extended codes, so the low byte is taken to get the primary one: a unique
    // violation, 2067, gives 2067 & 0xff = 19, which is SQLITE_CONSTRAINT.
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
        // SQLITE_ERROR covers many causes under one code, so only the English start of the message
        // tells a missing table or column from bad syntax.
        if (msg.startsWith("no such table")) number = errTableNotFound;
        else if (msg.startsWith("no such column")) number = errItemNotFound;
        else number = errSyntax;
        break;
    default: break;
    }
    QString text = jetText(number);
    // The wait is rounded to whole seconds and shown as at least 1: 10000 ms gives 10500 / 1000 =
    // 10, while 400 ms gives 900 / 1000 = 0 and is shown as 1.
    if ((rc & 0xff) == SQLITE_BUSY)
        text += QStringLiteral(" Un autre poste écrit dans ce fichier depuis plus de %1 seconde(s) : "
                               "rien n'a été enregistré, réessayez dans un instant.")
                    .arg(std::max(1, (g_busyMs + 500) / 1000));
    if (number == 3314) text = QStringLiteral("Un champ obligatoire ne peut contenir une valeur Null.");
    if (number == errSyntax || number == errTableNotFound || number == errItemNotFound || number == errGeneral)
        text += " (" + msg + ")";
    if (!context.isEmpty() && (number == errFileNotFound || number == errNotADatabase)) text += " " + context;
    if (number == errNotUpdatable) text += readOnlyFiles(h);
    raise(number, text);
}

// val(text): the leading number of a text, as Val reads it.
void sqlVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The type is tested before any read as text, since sqlite3_value_text may convert the value
    // in place. Numbers go back with their own storage class; only text, or a blob read as text,
    // is parsed.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    sqlite3_result_double(ctx, vb::Val(s));
}

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because the byte array
    // dies when this function returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void sqlUcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Null in gives Null out, as with SQLite's own text functions. The conversion is done by Qt
    // because the built-in upper() changes ASCII letters only and would leave an é as it is.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).toUpper());
}
void sqlLcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).toLower());
}
void sqlLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, vb::Left(argText(argv[0]), sqlite3_value_int(argv[1])));
}
void sqlRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, vb::Right(argText(argv[0]), sqlite3_value_int(argv[1])));
}
void sqlMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    // With two arguments there is no length to pass, and -1 stands for that.
    int len = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
    resultText(ctx, vb::Mid(argText(argv[0]), sqlite3_value_int(argv[1]), len));
}

// round_away(x, n): x rounded to n decimals, halves away from zero, as the
// program rounds its counters (Null stays Null).
void sqlRoundAway(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    sqlite3_result_double(ctx, vb::RoundHalfAway(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

vb::Money argMoney(sqlite3_value* v) { return moneyOfValue(v); }
double argNumber(sqlite3_value* v) { return numberOfValue(v); }
// The scaled integer leaves SQL as a REAL. When such a result is fed to another money function,
// moneyOfValue turns it back with fromDouble.
void resultMoney(sqlite3_context* ctx, const vb::Money& m) { sqlite3_result_double(ctx, double(m.raw()) / vb::Money::kScale); }

// money_less_percent(amount, rate): the amount less rate per cent, in the
// money type, as the program computes a net amount.
void sqlMoneyLessPercent(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A C++ exception must not pass through SQLite's C code. It is turned into an SQL error here,
    // which makes the running statement fail with the exception's text.
    try {
        resultMoney(ctx, argMoney(argv[0]).lessPercent(argNumber(argv[1])));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// money_times(amount, quantity): the amount times the quantity, both read
// as amounts, as the program values a line (rounded to the ten-thousandth).
void sqlMoneyTimes(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        // The quantity is read as money first, so decimals finer than the money type holds are
        // gone before the multiplication.
        resultMoney(ctx, argMoney(argv[0]) * argMoney(argv[1]).toDouble());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// money_sum(amount): the exact sum of amounts in the money type (Null counts
// nothing), where sum() would add binary fractions.
struct MoneySum {
    // SQLite hands out this memory filled with zeros and no constructor runs, so all-zero bytes
    // have to mean an empty, unfailed sum. Keep that true for any field added.
    std::int64_t raw = 0;
    // Once set, the remaining steps do nothing and the final function sets no result, so the first
    // error is the one reported.
    bool failed = false;
};
void sqlMoneySumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, sizeof(MoneySum)));
    // The context is null when SQLite could not allocate it.
    if (!acc || acc->failed) return;
    try {
        // The addition goes through Money and not through the bare integers, so an exception from
        // its arithmetic is caught below.
        acc->raw = (vb::Money::fromRaw(acc->raw) + argMoney(argv[0])).raw();
    } catch (const std::exception& e) {
        acc->failed = true;
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
// money_sum_times(amount, quantity): money_sum(money_times(amount, quantity))
// in one step, each line valued and rounded as money_times does it.
void sqlMoneySumTimesStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, sizeof(MoneySum)));
    if (!acc || acc->failed) return;
    try {
        acc->raw = (vb::Money::fromRaw(acc->raw) + argMoney(argv[0]) * argMoney(argv[1]).toDouble()).raw();
    } catch (const std::exception& e) {
        acc->failed = true;
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
void sqlMoneySumFinal(sqlite3_context* ctx) {
    // A size of 0 asks for the existing memory without creating it, so a null pointer means that
    // no step ran. The sum of no rows is then 0, where the built-in sum() would give Null.
    auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, 0));
    if (acc && acc->failed) return;
    resultMoney(ctx, vb::Money::fromRaw(acc ? acc->raw : 0));
}

void registerFunctions(sqlite3* h) {
    // The deterministic flag promises the same result for the same arguments, which lets SQLite
    // compute a constant call once. A function that reads a clock or a setting must not be added
    // with these flags.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "val", 1, flags, nullptr, sqlVal, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "ucase", 1, flags, nullptr, sqlUcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "lcase", 1, flags, nullptr, sqlLcase, nullptr, nullptr, nullptr);
    // These two names must match the ones engineSql writes in place of left( and right(.
    sqlite3_create_function_v2(h, "vb_left", 2, flags, nullptr, sqlLeft, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "vb_right", 2, flags, nullptr, sqlRight, nullptr, nullptr, nullptr);
    // Registered once per number of arguments, since SQLite picks a function by name and count;
    // sqlMid tells the two apart by argc.
    sqlite3_create_function_v2(h, "mid", 2, flags, nullptr, sqlMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "mid", 3, flags, nullptr, sqlMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "round_away", 2, flags, nullptr, sqlRoundAway, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "money_less_percent", 2, flags, nullptr, sqlMoneyLessPercent, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "money_times", 2, flags, nullptr, sqlMoneyTimes, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "money_sum", 1, flags, nullptr, nullptr, sqlMoneySumStep, sqlMoneySumFinal, nullptr);
    sqlite3_create_function_v2(h, "money_sum_times", 2, flags, nullptr, nullptr, sqlMoneySumTimesStep, sqlMoneySumFinal,
                               nullptr);
}

// Checks names that go into SQL text, where no parameter can be bound. openTable depends on it
// most, because it writes the table name without quotes.
bool validIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Quotes a name as an SQL identifier, doubling inner quotes: a"b becomes "a""b". Reserved words
// and names with spaces can then be used.
QString ident(const QString& name) {
    QString n = name;
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

// "schema.table" → quoted pieces
QString qualified(const QString& schema, const QString& table) {
    return schema.isEmpty() ? ident(table) : ident(schema) + "." + ident(table);
}

QString stripBrackets(QString s) {
    // Both brackets must be there: [client] becomes client, while [client stays as it is.
    if (s.startsWith('[') && s.endsWith(']')) s = s.mid(1, s.size() - 2);
    return s;
}

} // namespace

// ---------------------------------------------------------------- errors

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

const std::vector<EngineError>& Engine::errors() { return g_errors; }
void Engine::clearErrors() { g_errors.clear(); }
void Engine::setErrors(std::vector<EngineError> list) { g_errors = std::move(list); }
void Engine::setBusyHook(std::function<void()> hook) { g_busyHook = std::move(hook); }

// SQLite calls this when a lock is in its way. count is the number of earlier calls for the same
// lock; returning 1 makes SQLite try again, and returning 0 makes the statement fail with
// SQLITE_BUSY.
int Database::busyWait(void* self, int count) {
    // Waits in short steps for another workstation's lock, up to the busy
    // timeout; the first wait of a statement tells the screens (hourglass).
    auto* d = static_cast<Database*>(self);
    // The first twelve waits add up to 328 ms, so a short lock is passed quickly; after that the
    // last step of 100 ms repeats.
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    if (count == 0) {
        // A count of 0 marks a new wait, so the timer restarts there. Without that, time spent on
        // an earlier lock would be charged to this one.
        d->busyTimer_.start();
        if (g_busyHook) g_busyHook();
    }
    const qint64 waited = d->busyTimer_.elapsed();
    if (waited >= d->busyMs_) return 0;
    const int step = steps[std::min<size_t>(size_t(count), std::size(steps) - 1)];
    // The last sleep is cut to the time left: with a limit of 10000 ms and 9950 already waited, it
    // lasts 50 ms and not 100.
    sqlite3_sleep(int(std::min<qint64>(step, d->busyMs_ - waited)));
    return 1;
}

int Engine::busyTimeoutMs() { return g_busyMs; }
void Engine::setBusyTimeoutMs(int ms) { g_busyMs = ms; }
void setSyncedWritesForTests(bool synced) { g_syncedWrites = synced; }

// Fills the error list before throwing, because handlers read it through Engine::errors(). An
// empty description is replaced by the standard text of the number.
void raise(int number, const QString& description) {
    QString text = description.isEmpty() ? jetText(number) : description;
    g_errors = {EngineError{number, text}};
    throw RuntimeError(number, text);
}

// Same path as raise, but the exception is a PlainError and the text is used exactly as given,
// even when empty.
void raisePlain(int number, const QString& text) {
    g_errors = {EngineError{number, text}};
    throw PlainError(number, text);
}

QString errorText(int number) { return jetText(number); }

// ---------------------------------------------------------------- types

QString declaredType(FieldType type, int size) {
    // The names chosen here are read back by typeOfUpper as the same field type, so a change on
    // one side needs the matching change on the other. NOCASE makes text columns compare without
    // regard to ASCII case. A size of 0 or less becomes 255.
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
    // Prefixes are tested in turn and the first match wins. LONGTEXT has to be tested before LONG,
    // or memo columns would be taken for whole numbers.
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
        // VARCHAR(30) gives 30. A text type without a number gives 0, which coerce takes as no
        // limit.
        f.size = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return f;
}

// Does the work of parseDeclaredType for the type alone, without building strings, since it can
// run for each value read. SQLite gives a null declaration for an expression column such as
// count(*).
FieldType declaredFieldType(const char* declared) {
    if (!declared) return FieldType::Memo;
    char upper[32];
    int n = 0;
    for (; declared[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(declared[n]);
        // The length test comes before the write, so at most 32 characters enter the buffer. A
        // longer or non-ASCII declaration takes the slower path through QString.
        if (c >= 0x80 || n == int(sizeof upper)) return parseDeclaredType(QString(), QString::fromUtf8(declared)).type;
        upper[n] = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return typeOfUpper(QLatin1StringView(upper, n));
}

// Passes the column through a one-cell RowStore, so a single value is converted by the same rules
// as a recordset's field.
QVariant columnValue(sqlite3_stmt* st, int col, FieldType type) {
    RowStore one;
    one.readRow(st, col, 1);
    return one.value(one.cell(0, 0), type);
}

// ---------------------------------------------------------------- database

struct StmtCache {
    // The key is the text the caller passed, before engineSql rewrites it. The map owns its
    // statements: they are finalized on eviction, on detach and when the connection closes.
    QHash<QString, sqlite3_stmt*> map;
};
// Holds one cache for each open Database, added in openImpl and taken out by the destructor. It
// has no lock, so connections are opened, used and closed from one thread.
static QHash<sqlite3*, StmtCache*> g_caches;

QString engineSql(const QString& sql) {
    // Left( and Right( are keywords of SQLite (joins): the program's text
    // functions of those names are reached under other names.
    static const QRegularExpression textFunctions(QStringLiteral("\\b(left|right)\\s*\\("),
                                                  QRegularExpression::CaseInsensitiveOption);
    // left(nom, 3) becomes vb_left(nom, 3). LEFT JOIN is not touched, because the pattern wants an
    // opening parenthesis straight after the word.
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
    // Tested here so that a missing file gets its own message with the path as the caller wrote
    // it.
    if (!create && !fi.exists())
        raise(errFileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(path));
    if (fi.exists() && fi.isDir())
        raise(errInvalidPath, QStringLiteral("'%1' n'est pas un chemin d'accès valide.").arg(path));
    DatabasePtr d(new Database);
    d->path_ = native;
    // one thread uses a connection: no mutex around every call
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    // SQLite may hand back a handle even when opening fails. It is already stored in d, whose
    // destructor closes it when raise unwinds.
    int rc = sqlite3_open_v2(native.toUtf8().constData(), &d->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = QStringLiteral("Impossible d'ouvrir '%1'.").arg(path);
        int number = rc == SQLITE_CANTOPEN ? errFileNotFound : errNotADatabase;
        raise(number, msg);
    }
    // The handler below receives the bare address of this object, so the Database has to stay at
    // that address as long as its connection is open.
    d->busyMs_ = g_busyMs;
    sqlite3_busy_handler(d->db_, &Database::busyWait, d.get());
    // From here on results carry extended codes, which is why later tests mask them with 0xff
    // before comparing with a primary code.
    sqlite3_extended_result_codes(d->db_, 1);
    registerFunctions(d->db_);
    g_caches.insert(d->db_, new StmtCache);
    // A file that is not a database is refused here rather than at first use.
    char* err = nullptr;
    rc = sqlite3_exec(d->db_, "PRAGMA schema_version", nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) {
        // A locked file is reported as locked; without this test it would be called an
        // unrecognised format.
        if ((rc & 0xff) == SQLITE_BUSY) raiseSqlite(d->db_, rc);
        raise(errNotADatabase, QStringLiteral("Format de base de données '%1' non reconnu.").arg(path));
    }
    if (!g_syncedWrites) sqlite3_exec(d->db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return d;
}

Database::~Database() {
    if (!db_) return;
    // take() also removes the entry, so a later connection that gets the same handle address
    // cannot meet an old cache. The statements are finalized before the close, because an
    // unfinished one would keep the connection alive behind sqlite3_close_v2.
    if (StmtCache* c = g_caches.take(db_)) {
        for (sqlite3_stmt* st : std::as_const(c->map)) sqlite3_finalize(st);
        delete c;
    }
    sqlite3_close_v2(db_);
}

// Returns a statement ready for binding that the cache owns: reset it when done and do not
// finalize it. The same text gives the same statement, so a nested use restarts the outer one. Do
// not keep the pointer across other calls to prepare, which may also empty the cache.
sqlite3_stmt* Database::prepare(const QString& sql) {
    StmtCache* c = g_caches.value(db_);
    if (c) {
        auto it = c->map.find(sql);
        if (it != c->map.end()) {
            sqlite3_reset(it.value());
            // A reset keeps the old bindings, so they are cleared separately; otherwise values of
            // the previous use would remain.
            sqlite3_clear_bindings(it.value());
            return it.value();
        }
    }
    sqlite3_stmt* st = nullptr;
    QByteArray b = engineSql(sql).toUtf8();
    int rc = sqlite3_prepare_v2(db_, b.constData(), int(b.size()), &st, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(db_, rc);
    if (c) {
        // The cache is emptied in one go and not entry by entry: with 65 texts held, the 66th
        // clears them all. The new statement is not in the map yet, so it survives.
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
    // Null is tested before the type, because a typed variant can be null too, such as a null
    // string, and must be stored as Null.
    if (v.isNull() || !v.isValid()) rc = sqlite3_bind_null(st, i);
    else switch (v.typeId()) {
    // True is stored as -1, the Visual Basic value. Reading takes any number other than 0 as true.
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
        // Midnight is left out of the text, so a date with no time is written just as a QDate is
        // and the two compare equal in SQL. Fractions of a second are dropped.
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
        // The stored form of an amount is itself a variant, so the function calls itself once more
        // to bind it by its plain type.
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
    // Sequence 0 is the main file and 1 the temporary schema, so attached files start at 2. The
    // pairs of alias and path have the shape countApart expects.
    sqlite3_stmt* st = prepare(QStringLiteral("SELECT name, file FROM pragma_database_list WHERE seq > 1"));
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    sqlite3_reset(st);
    return out;
}

// Touches nothing shared by the layer's connections (statement caches, the
// errors collection): it may run in any thread.
std::optional<qint64> countApart(const QString& path, const QList<QPair<QString, QString>>& attached, const QString& sql,
                                 const QVariantList& params) {
    // Works on a private read-only connection and answers nullopt on any failure instead of
    // raising, because raise would write to the shared error list. Being another connection, it
    // does not see rows that an open transaction has yet to commit.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open can still have allocated a handle, so it is closed here too; closing a
        // null one does nothing.
        sqlite3_close_v2(h);
        return std::nullopt;
    }
    // SQLite's own timeout is used and not Database::busyWait, which needs a Database object and
    // may call the screens' hook from the wrong thread.
    sqlite3_busy_timeout(h, g_busyMs);
    registerFunctions(h);
    std::optional<qint64> result;
    bool ok = true;
    for (const auto& [alias, file] : attached) {
        if (!validIdentifier(alias)) { ok = false; break; }
        sqlite3_stmt* st = nullptr;
        // The file name is bound as a parameter, so quotes in a path need no escaping; only the
        // alias goes into the text.
        ok = sqlite3_prepare_v2(h, ("ATTACH DATABASE ? AS " + ident(alias)).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
             bindValueRc(st, 1, file) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        if (!ok) break;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray b = engineSql(sql).toUtf8();
    // A wrong number of parameters also ends in nullopt. SQLite would take an unbound parameter as
    // Null and give a count that looks valid.
    if (ok && sqlite3_prepare_v2(h, b.constData(), int(b.size()), &st, nullptr) == SQLITE_OK &&
        sqlite3_bind_parameter_count(st) == params.size()) {
        for (int i = 0; ok && i < params.size(); ++i) ok = bindValueRc(st, i + 1, params[i]) == SQLITE_OK;
        if (ok && sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int64(st, 0);
    }
    // Reached on every path after the attachments; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    return result;
}

void Database::bind(sqlite3_stmt* st, const QVariantList& params) {
    int n = sqlite3_bind_parameter_count(st);
    // The counts have to agree because SQLite treats a forgotten parameter as Null without
    // complaint. SQLite numbers parameters from 1, hence i + 1 below.
    if (n != params.size())
        raise(errSyntax, QStringLiteral("Nombre de paramètres incorrect (%1 attendus, %2 donnés).").arg(n).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) bindValue(db_, st, i + 1, params[i]);
}

int Database::execute(const QString& sql, const QVariantList& params) {
    // A text without parameters that has two or more semicolons is run as a script by
    // sqlite3_exec, because prepare compiles only the first statement. A single closing semicolon
    // stays on the cached path.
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
    // Reset comes before the raise, which does not return: a statement left half run would keep
    // its lock on the file. The error text of the failed step is still available after the reset.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) raiseSqlite(db_, rc);
    // Counts the rows of the latest INSERT, UPDATE or DELETE. Other statements leave the earlier
    // count standing, so the result has a meaning only after one of those three.
    return sqlite3_changes(db_);
}

// Calls row once per result row, with the statement standing on it. The callback reads columns but
// must not step or reset the statement, nor run the same SQL text on this connection, since both
// would share one cached statement.
void eachRow(Database& db, const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = db.prepare(sql);
    // The reset sits in a destructor so that it also happens when binding or the callback throws.
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    db.bind(st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    if (rc != SQLITE_DONE) raiseSqlite(db.handle(), rc);
}

// Gives the first column of the first row. No row and a stored Null both come back as a null
// variant, so a caller cannot tell them apart.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = prepare(sql);
    bind(st, params);
    int rc = sqlite3_step(st);
    QVariant v;
    if (rc == SQLITE_ROW) {
        // The value is copied out before the reset below, after which the column data is no longer
        // valid.
        v = columnValue(st, 0, declaredFieldType(sqlite3_column_decltype(st, 0)));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raiseSqlite(db_, rc);
    return v;
}

bool Database::tableExists(const QString& table, const QString& schema) {
    QString master = schema.isEmpty() ? QStringLiteral("sqlite_master") : ident(schema) + ".sqlite_master";
    // Views count as tables here, and names match without regard to ASCII case.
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
    // A field already there under any casing ends the call without a change, so it can be repeated
    // at each start. The type of the existing field is not compared.
    for (const FieldInfo& f : fields(table, schema))
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0) return;
    execute("ALTER TABLE " + qualified(schema, table) + " ADD COLUMN " + ident(field.name) + " " +
            declaredType(field.type, field.size));
}

QStringList Database::indexFields(const QString& table, const QString& index, const QString& schema) {
    QStringList out;
    QString master = schema.isEmpty() ? QStringLiteral("sqlite_master") : ident(schema) + ".sqlite_master";
    // PrimaryKey is a reserved name handled after this block, from the table's own description and
    // not from an index.
    if (index.compare("PrimaryKey", Qt::CaseInsensitive) != 0) {
        // Index names are kept per table as "<table>_<index>"; a plain name is accepted too.
        QStringList candidates{table + "_" + index, index};
        // For table client and index nom, client_nom is tried first and then nom. The name found,
        // in the file's own spelling, is what the next query uses.
        for (const QString& name : candidates) {
            QVariant found = scalar("SELECT name FROM " + master +
                                        " WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE AND name = ? COLLATE NOCASE",
                                    {table, name});
            if (found.isNull()) continue;
            QString sql = "SELECT name FROM pragma_index_info(?" + QString(schema.isEmpty() ? ")" : ", ?)") + " ORDER BY seqno";
            sqlite3_stmt* st = prepare(sql);
            bind(st, schema.isEmpty() ? QVariantList{found} : QVariantList{found, schema});
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_reset(st);
            return out;
        }
        raise(3800, QStringLiteral("'%1' n'est pas un index de cette table.").arg(index));
    }
    // pk is a column's place in the key, counted from 1, and 0 for the others. Sorting by it gives
    // the key's order, which may differ from the order of the columns. A table without a declared
    // key gives an empty list.
    QString sql = "SELECT name FROM pragma_table_info(?" + QString(schema.isEmpty() ? ")" : ", ?)") + " WHERE pk > 0 ORDER BY pk";
    sqlite3_stmt* st = prepare(sql);
    bind(st, schema.isEmpty() ? QVariantList{table} : QVariantList{table, schema});
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    return out;
}

void Database::attach(const QString& path, const QString& alias) {
    if (!validIdentifier(alias)) raise(errSyntax, QStringLiteral("Nom d'alias incorrect: ") + alias);
    QString native = os::findPath(path);
    // ATTACH could create an empty file for a wrong path on a connection opened with the right to
    // create, so a missing file is refused first.
    if (!QFileInfo::exists(native)) raise(errFileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(path));
    execute("ATTACH DATABASE ? AS " + ident(alias), {native});
    if (!g_syncedWrites) execute("PRAGMA " + ident(alias) + ".synchronous = OFF");
}

void Database::detach(const QString& alias) {
    if (!validIdentifier(alias)) raise(errSyntax, QStringLiteral("Nom d'alias incorrect: ") + alias);
    // Cached statements may still refer to the attached file, and one in progress would make
    // DETACH fail, so all of them are dropped. Recordsets are not disturbed: they keep their rows
    // and SQL text and prepare again when needed.
    if (StmtCache* c = g_caches.value(db_)) {
        for (sqlite3_stmt* st : std::as_const(c->map)) sqlite3_finalize(st);
        c->map.clear();
    }
    execute("DETACH DATABASE " + ident(alias));
}

// SQLite leaves autocommit mode between BEGIN and the end of the transaction, whoever issued the
// BEGIN.
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Database& db) : db_(db) {
    // Depth 0 with a transaction open means that BEGIN was run by other means, and this object
    // must not commit work it did not start.
    if (db_.txDepth_ == 0 && db_.inTransaction())
        raise(3034, QStringLiteral("Une transaction est déjà en cours."));
    level_ = db_.txDepth_;
    // The outermost level takes the write lock at once, so what is read inside cannot be changed
    // by another workstation before it is written. Inner levels are savepoints named by depth:
    // zsp1, then zsp2.
    if (level_ == 0) db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    else db_.execute(QStringLiteral("SAVEPOINT zsp%1").arg(level_));
    // Counted only after the statement succeeded. If BEGIN raises, the object is never built, its
    // destructor does not run and the depth is still right.
    ++db_.txDepth_;
}

Transaction::~Transaction() {
    if (!done_) {
        // The destructor often runs while another exception unwinds, and a second one leaving it
        // would end the program.
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    // Levels close from the inside out. With an inner transaction still open, the outer one has
    // level 0 and depth 2, and 2 != 0 + 1 raises.
    if (db_.txDepth_ != level_ + 1) raise(3034, QStringLiteral("Une transaction intérieure est encore ouverte."));
    if (level_ == 0) db_.execute(QStringLiteral("COMMIT"));
    else db_.execute(QStringLiteral("RELEASE SAVEPOINT zsp%1").arg(level_));
    // Marked done only after the statement worked, so a COMMIT that fails is still followed by a
    // rollback from the destructor.
    done_ = true;
    --db_.txDepth_;
}

void Transaction::rollback() {
    if (done_) return;
    done_ = true;
    // The depth is set back to this level and not just lowered by one, so inner levels still
    // counted are dropped with it.
    db_.txDepth_ = level_;
    if (!db_.inTransaction()) return;   // the engine already rolled back (a failed COMMIT, a full disk)
    if (level_ == 0) {
        // sqlite3_exec is called directly and its result ignored: execute could raise and replace
        // the error that led to this rollback.
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = QStringLiteral("zsp%1").arg(level_).toUtf8();
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow
        // before its name is used again at this depth.
        sqlite3_exec(db_.handle(), ("ROLLBACK TO SAVEPOINT " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_.handle(), ("RELEASE SAVEPOINT " + name).constData(), nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------- numbering

namespace {
// A table name as written in SQL: "vente.strfacent" → "vente"."strfacent".
QString qualifiedName(const QString& table) {
    const int dot = table.indexOf('.');
    if (dot < 0) return ident(table);
    return ident(table.left(dot)) + '.' + ident(table.mid(dot + 1));
}
} // namespace

std::optional<QString> takeNextNumber(Database& db, const NumberSeries& series,
                                      const std::function<void(const QString& number)>& write) {
    // The write lock is held from the reading of the highest number to the commit, so two
    // workstations cannot draw the same one. Inside an outer transaction the lock lasts until that
    // one ends.
    Transaction tx(db);
    QString sql = QStringLiteral("SELECT max(%1) FROM %2").arg(ident(series.field), qualifiedName(series.table));
    QStringList conds;
    QVariantList params;
    // Both bounds are exclusive, and an empty one is left out. Each condition adds its parameter
    // in the same order as its question mark.
    if (!series.above.isEmpty()) { conds << ident(series.field) + QStringLiteral(" > ?"); params << series.above; }
    if (!series.below.isEmpty()) { conds << ident(series.field) + QStringLiteral(" < ?"); params << series.below; }
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    const QVariant highest = db.scalar(sql, params);
    // An empty string tells the series that no number exists yet in its range.
    const std::optional<QString> number = series.next(highest.isNull() ? QString() : highest.toString());
    // Leaving without commit makes the destructor roll back, and write has not been called.
    if (!number) return std::nullopt;
    // The callback has to save the number through the same connection, so that it is part of this
    // transaction. If it throws, nothing is kept.
    write(*number);
    tx.commit();
    return number;
}

qint64 takeCounter(Database& db, const QString& table, const QString& field, const QString& where,
                   const QVariantList& whereParams, const std::function<void(qint64 number)>& write) {
    Transaction tx(db);
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    const QString target = qualifiedName(table);
    // The condition must pick exactly one row: with none there is no counter, and with several the
    // update below would give them all the same number.
    const qint64 rows = db.scalar(QStringLiteral("SELECT count(*) FROM ") + target + cond, whereParams).toLongLong();
    if (rows == 0) raise(errNoCurrentRecord);
    if (rows > 1) raise(errGeneral, QStringLiteral("Le compteur %1 de %2 n'est pas unique.").arg(field, table));
    const QVariant last = db.scalar(QStringLiteral("SELECT %1 FROM ").arg(ident(field)) + target + cond, whereParams);
    // A Null counter counts as 0, so its first number is 1; a stored 41 gives 42.
    const qint64 number = (last.isNull() ? 0 : qint64(vb::CDbl(last))) + 1;
    // The new number goes first because the question mark of SET stands before those of the WHERE
    // condition.
    QVariantList params{number};
    params += whereParams;
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(target, ident(field)) + cond, params);
    write(number);
    tx.commit();
    return number;
}

// ---------------------------------------------------------------- recordset

namespace {
// What analyse learned of a select. The rewritten text counts only when updatable is true;
// otherwise the query runs as it was given and its recordset is read-only.
struct SelectShape {
    bool updatable = false;
    QString schema, table;
    QString rewritten;
};

// Recognises a select of all columns from one table, the only shape whose rows can be traced to a
// rowid and written back. Anything else returns with updatable false.
SelectShape analyse(const QString& sql) {
    SelectShape s;
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(?:(\\*)|([A-Za-z_][\\w]*)\\.\\*)\\s+from\\s+((?:\\[?[A-Za-z_]\\w*\\]?\\.)?\\[?[A-Za-z_]\\w*\\]?)"
                       "(\\s+(?:as\\s+)?([A-Za-z_]\\w*))?(\\s|;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(sql);
    if (!m.hasMatch()) return s;
    QString rest = sql.mid(m.capturedEnd(3));
    // Looks at what follows the table name. A join, a grouping, a union or a comma after the table
    // or its alias means that a row does not stand for one stored row.
    static const QRegularExpression notSimple(QStringLiteral("\\b(join|group\\s+by|union|distinct|having)\\b|^\\s*(as\\s+)?\\w*\\s*,"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (notSimple.match(rest).hasMatch()) return s;
    QString alias = m.captured(5);
    static const QRegularExpression keyword(QStringLiteral("^(where|order|limit)$"), QRegularExpression::CaseInsensitiveOption);
    // The pattern takes any word after the table as an alias, so in "from client where" it
    // captures the keyword where, which is dropped here.
    if (keyword.match(alias).hasMatch()) alias.clear();
    QString from = m.captured(3);
    QStringList parts = from.split('.');
    if (parts.size() == 2) { s.schema = stripBrackets(parts[0]); s.table = stripBrackets(parts[1]); }
    else s.table = stripBrackets(parts[0]);
    QString prefix = m.captured(2);
    // In "select a.* from ligne a", the prefix must be the alias, or the table's own name when
    // there is no alias.
    if (!prefix.isEmpty() && prefix.compare(alias.isEmpty() ? s.table : alias, Qt::CaseInsensitive) != 0) return s;
    QString qual = alias.isEmpty() ? (s.schema.isEmpty() ? ident(s.table) : ident(s.schema) + "." + ident(s.table))
                                   : ident(alias);
    // The rowid goes in right after the word select: "select * from client" becomes "select
    // "client".rowid AS zz_rowid, * from client". An alias replaces the table name there, because
    // SQLite no longer knows the table by its own name.
    int selectEnd = sql.indexOf(QRegularExpression("select", QRegularExpression::CaseInsensitiveOption)) + 6;
    s.rewritten = sql.left(selectEnd) + " " + qual + ".rowid AS " + kRowid + "," + sql.mid(selectEnd);
    s.updatable = true;
    return s;
}
} // namespace

std::unique_ptr<Recordset> Recordset::open(DatabasePtr db, const QString& sql, const QVariantList& params) {
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->db_ = std::move(db);
    rs->sql_ = sql;
    rs->params_ = params;
    rs->load();
    return rs;
}

std::unique_ptr<Recordset> Recordset::openTable(DatabasePtr db, const QString& table) {
    // The name goes unquoted into the SQL below so that analyse recognises it, hence this strict
    // test.
    if (!validIdentifier(table)) raise(errTableNotFound);
    if (!db->tableExists(table)) raise(errTableNotFound, jetText(errTableNotFound) + " (" + table + ")");
    QStringList key = db->indexFields(table, "PrimaryKey");
    QString order;
    // The rows are sorted by the key and then by rowid, so equal keys keep a fixed order. Without
    // a primary key, rowid alone decides.
    for (const QString& k : key) order += ident(k) + ", ";
    QString sql = "select * from " + table + " order by " + order + "rowid";
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->db_ = std::move(db);
    rs->sql_ = sql;
    rs->tableMode_ = true;
    // seek can be used at once with the primary key, before any call to setIndex.
    rs->indexFields_ = key;
    rs->load();
    return rs;
}

// Runs the query again and reads all its rows into memory; the statement is not kept open. An edit
// in progress is dropped, and the position returns to the first row.
void Recordset::load() {
    mode_ = EditMode::None;
    pending_.clear();
    touched_.clear();
    rows_.clear();
    rowids_.clear();
    SelectShape shape = analyse(sql_);
    QString sql = shape.updatable ? shape.rewritten : sql_;
    table_ = shape.updatable ? (shape.schema.isEmpty() ? shape.table : shape.schema + "." + shape.table) : QString();
    hasRowid_ = shape.updatable;
    // Tested before the rewritten query is prepared, so the error names the table the program
    // asked for.
    if (shape.updatable && !db_->tableExists(shape.table, shape.schema))
        raise(errTableNotFound, jetText(errTableNotFound) + " (" + shape.table + ")");
    sqlite3_stmt* st = db_->prepare(sql);
    db_->bind(st, params_);
    int ncol = sqlite3_column_count(st);
    // In a rewritten query column 0 is the added rowid, so the fields start at column 1.
    int first = hasRowid_ ? 1 : 0;
    fields_.clear();
    // These caches hold field positions and column lists of the previous run, which may be wrong
    // if the table has gained a column since.
    rereadSql_.clear();
    nameCache_.clear();
    literalCache_ = {};
    for (int c = first; c < ncol; ++c)
        fields_.push_back(parseDeclaredType(QString::fromUtf8(sqlite3_column_name(st, c)),
                                            QString::fromUtf8(sqlite3_column_decltype(st, c))));
    const int nf = int(fields_.size());
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        rows_.readRow(st, first, nf);
        // rows_ and rowids_ run in step: entry n of both describes the same row. Code that adds or
        // removes a row in one has to do so in the other.
        if (hasRowid_) rowids_.push_back(sqlite3_column_int64(st, 0));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) raiseSqlite(db_->handle(), rc);
    pos_ = 0;
}

void Recordset::requery() { load(); }
void Recordset::requery(const QVariantList& params) { params_ = params; load(); }

void Recordset::setAbsolutePosition(int pos) {
    if (pos < 0 || pos >= rows_.size()) raise(errNoCurrentRecord);
    pos_ = pos;
}

// Like the other moves, it leaves edit mode without writing, so a pending change is lost unless
// update was called first.
void Recordset::moveFirst() {
    if (rows_.empty()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    pos_ = 0;
}
void Recordset::moveLast() {
    if (rows_.empty()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    pos_ = rows_.size() - 1;
}
void Recordset::moveNext() {
    // One step past the last row is allowed and leaves no current record; a further step raises.
    if (eof()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    ++pos_;
}
void Recordset::movePrevious() {
    if (bof()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    --pos_;
}

// The cache key is the spelling used by the caller, so each casing is searched once. With two
// fields of the same name the first is found, and an unknown name gives -1.
int Recordset::fieldIndex(const QString& name) const {
    auto it = nameCache_.constFind(name);
    if (it != nameCache_.constEnd()) return it.value();
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) {
            nameCache_.insert(name, i);
            return i;
        }
    return -1;
}

void Recordset::checkCurrent() const {
    if (bof() || eof()) raise(errNoCurrentRecord);
}

QVariant Recordset::value(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    // During an edit the pending row answers, so a value just set is read back. After addNew, a
    // field not yet set reads as Null, even if the table gives it a default.
    if (mode_ != EditMode::None) return pending_[size_t(index)];
    checkCurrent();
    return rows_.value(rows_.cell(pos_, index), fields_[size_t(index)].type);
}

QString Recordset::textAt(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) {
        checkCurrent();
        const RowStore::Cell& c = rows_.cell(pos_, index);
        // Stored text is returned as it stands, without conversion to the field's type: a date
        // column gives the text held in the file. Numbers take the general path below, and Null
        // gives an empty string.
        if (c.kind == 3) return rows_.text(c);
        if (c.kind == 0) return QString();
    }
    return vb::Str(value(index));
}

vb::Money Recordset::money(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return moneyAt(i);
}

// Reads the stored cell directly when no edit is open, so an amount held as text becomes money
// without passing through a double, as it would through value().
vb::Money Recordset::moneyAt(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) {
        checkCurrent();
        const RowStore::Cell& c = rows_.cell(pos_, index);
        // Cell kinds are 0 for Null, 1 for an integer, 2 for a double and 3 for text. The mapping
        // to money is the same as in moneyOfValue.
        if (c.kind == 0) return vb::Money();
        if (c.kind == 1) return vb::Money::fromUnits(c.i);
        if (c.kind == 2) return vb::Money::fromDouble(c.d);
        return vb::Money::fromText(rows_.text(c));
    }
    return vb::Money::fromVariant(value(index));
}

double Recordset::numberAt(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) {
        checkCurrent();
        const RowStore::Cell& c = rows_.cell(pos_, index);
        if (c.kind == 2) return c.d;
        if (c.kind == 1) return double(c.i);
        if (c.kind == 0) return 0.0;
    }
    // Reached by stored text and by any field during an edit: the value is first converted to the
    // field's type, then to a number.
    return vb::CDbl(value(index));
}

int Recordset::fieldIndexChecked(const char* name) const {
    // Field names in code are literals: their address finds the field again,
    // checked against a copy of the text in case the buffer was reused.
    LiteralSlot& slot = literalCache_[(reinterpret_cast<quintptr>(name) >> 3) % kLiteralSlots];
    // The addresses are compared first, so the usual case costs one short text comparison and no
    // search through the fields.
    if (slot.name == name && std::strcmp(name, slot.copy.constData()) == 0) return slot.index;
    QLatin1StringView n(name);
    for (int i = 0; i < int(fields_.size()); ++i)
        if (n.compare(fields_[size_t(i)].name, Qt::CaseInsensitive) == 0) {
            // Two names that fall on the same slot replace each other, which costs a new search
            // but does not give a wrong field.
            slot.name = name;
            slot.copy = QByteArray(name);
            slot.index = i;
            return i;
        }
    raise(errItemNotFound, jetText(errItemNotFound) + " (" + QString::fromUtf8(name) + ")");
}

QVariant Recordset::value(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return value(i);
}

QString Recordset::text(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return textAt(i);
}
double Recordset::number(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return numberAt(i);
}

// The name is resolved once, here. The reference holds the recordset and the field's position, so
// it reads whatever row is current when it is used and must not outlive the recordset.
FieldRef Recordset::operator[](const QString& name) {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return FieldRef(*this, i);
}

// Converts a value to what the field's type can hold, before it enters the pending row. A value
// that does not fit cancels the whole edit and raises.
QVariant Recordset::coerce(int index, const QVariant& v) {
    const FieldInfo& f = fields_[size_t(index)];
    if (v.isNull() || !v.isValid()) return QVariant();
    // The edit is dropped before the raise, so after a refused value the caller must start again
    // with edit or addNew.
    auto fail = [&](int number) -> QVariant {
        mode_ = EditMode::None;
        pending_.clear();
        touched_.clear();
        raise(number, jetText(number) + " (" + f.name + ")");
    };
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s = v.typeId() == QMetaType::QString ? v.toString() : vb::Str(v);
        // The length is counted in characters as Qt stores them, not in bytes of the file. A size
        // of 0 sets no limit.
        if (f.type == FieldType::Text && f.size > 0 && s.size() > f.size) fail(errFieldTooSmall);
        return s;
    }
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
    case FieldType::Single: case FieldType::Double: case FieldType::Currency: {
        double d = 0;
        if (v.typeId() == qMetaTypeId<vb::Money>()) {
            if (f.type == FieldType::Currency) return QVariant(v.value<vb::Money>().toDouble());
            d = v.value<vb::Money>().toDouble();
        } else if (v.typeId() == QMetaType::QString && f.type == FieldType::Currency) {
            // Text for an amount is parsed straight into money, so its decimals are not first bent
            // by a binary double.
            auto m = vb::Money::parse(v.toString());
            if (!m) fail(errDataTypeConversion);
            return QVariant(m->toDouble());
        } else if (v.typeId() == QMetaType::QString) {
            if (!vb::TryCDbl(v.toString(), d)) fail(errDataTypeConversion);
        } else if (v.typeId() == QMetaType::Bool) d = v.toBool() ? -1 : 0;
        else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) fail(errDataTypeConversion);
        else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) fail(errDataTypeConversion);
        }
        if (f.type == FieldType::Byte || f.type == FieldType::Integer || f.type == FieldType::Long) {
            // Rounding comes before the range test: 255.4 fits a Byte as 255, while 32767.6 rounds
            // to 32768 and overflows an Integer with error 6.
            double r = vb::Round(d, 0);
            double lo = f.type == FieldType::Byte ? 0 : f.type == FieldType::Integer ? -32768 : -2147483648.0;
            double hi = f.type == FieldType::Byte ? 255 : f.type == FieldType::Integer ? 32767 : 2147483647.0;
            if (r < lo || r > hi) fail(6);
            return QVariant(int(r));
        }
        if (f.type == FieldType::Currency) {
            // Infinite, undefined and too large numbers are stopped before they reach the
            // conversion to money.
            if (!std::isfinite(d) || std::fabs(d) >= 922337203685477.0) fail(6);
            return QVariant(vb::Money::fromDouble(d).toDouble());
        }
        return QVariant(d);
    }
    case FieldType::Date: {
        // A date without a time is kept as midnight, which bindValueRc writes back as the date
        // alone.
        if (v.typeId() == QMetaType::QDate) return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        if (v.typeId() == QMetaType::QDateTime) return v;
        if (v.typeId() == QMetaType::QString) {
            // The program's own date format is tried first and ISO second. Either way the result
            // is a day at midnight.
            QDate d = vb::CDate(v.toString());
            if (!d.isValid()) d = QDate::fromString(v.toString(), Qt::ISODate);
            if (!d.isValid()) fail(errDataTypeConversion);
            return QVariant(QDateTime(d, QTime(0, 0)));
        }
        // A number is not taken for a date.
        return fail(errDataTypeConversion);
    }
    case FieldType::Boolean: {
        if (v.typeId() == QMetaType::Bool) return v;
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            // The French and English words are accepted in any casing. Other text must be a
            // number, where anything but 0 is true: "2" is true, "0" is false and "oui" is an
            // error.
            if (s.compare("vrai", Qt::CaseInsensitive) == 0 || s.compare("true", Qt::CaseInsensitive) == 0) return true;
            if (s.compare("faux", Qt::CaseInsensitive) == 0 || s.compare("false", Qt::CaseInsensitive) == 0) return false;
            double d;
            if (!vb::TryCDbl(s, d)) fail(errDataTypeConversion);
            return d != 0;
        }
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) fail(errDataTypeConversion);
        return d != 0;
    }
    }
    return v;
}

void Recordset::setValue(int index, const QVariant& v) {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) raise(3020, QStringLiteral("Update ou CancelUpdate sans AddNew ou Edit."));
    // The conversion runs before the pending row is changed; if it raises, that row has been
    // cleared and must not be written to.
    QVariant c = coerce(index, v);
    pending_[size_t(index)] = c;
    touched_[size_t(index)] = true;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    setValue(i, v);
}

void Recordset::addNew() {
    if (!updatable()) raise(errNotUpdatable);
    mode_ = EditMode::Add;
    // No field is marked as touched, so update leaves the unset ones out of the INSERT and the
    // table's defaults apply. The current position does not change.
    pending_.assign(fields_.size(), QVariant());
    touched_.assign(fields_.size(), false);
}

void Recordset::edit() {
    if (!updatable()) raise(errNotUpdatable);
    checkCurrent();
    pending_.clear();
    // The pending row starts as a copy of the current one so that untouched fields can be read
    // during the edit. Only fields set afterwards are marked for writing.
    for (int i = 0; i < int(fields_.size()); ++i) pending_.push_back(rows_.value(rows_.cell(pos_, i), fields_[size_t(i)].type));
    mode_ = EditMode::Edit;
    touched_.assign(fields_.size(), false);
}

void Recordset::cancelUpdate() {
    mode_ = EditMode::None;
    pending_.clear();
    touched_.clear();
}

QString Recordset::qualifiedTable() const {
    // table_ is one string, with the schema before a dot if there is one, so "vente.client" is
    // split and each part quoted by itself.
    QStringList p = table_.split('.');
    return p.size() == 2 ? qualified(p[0], p[1]) : ident(table_);
}

// Reads one row again by its rowid. With at below 0 it is added at the end as a new row; otherwise
// it replaces row at.
void Recordset::rereadRow(qint64 rowid, int at) {
    // the row as the file holds it now, in this recordset's column order
    if (rereadSql_.isEmpty()) {
        QStringList cols;
        for (const FieldInfo& f : fields_) cols << ident(f.name);
        rereadSql_ = "SELECT " + cols.join(", ") + " FROM " + qualifiedTable() + " WHERE rowid = ?";
    }
    sqlite3_stmt* st = db_->prepare(rereadSql_);
    db_->bind(st, {rowid});
    if (sqlite3_step(st) == SQLITE_ROW) {
        rows_.readRow(st, 0, int(fields_.size()), at);
    } else if (at < 0) {
        // The new row cannot be found, so a row of Nulls is added to keep rows_ and rowids_ the
        // same length. When replacing, the old row is left as it was.
        rows_.appendNullRow(int(fields_.size()));
    }
    sqlite3_reset(st);
    if (at < 0) rowids_.push_back(rowid);
}

void Recordset::update() {
    if (mode_ == EditMode::None) raise(errUpdateWithoutEdit);
    QStringList cols;
    QVariantList vals;
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Only fields set since addNew or edit are written.
        if (!touched_[i]) continue;
        cols << ident(fields_[i].name);
        vals << pending_[i];
    }
    if (mode_ == EditMode::Add) {
        QString sql;
        // SQL has no INSERT with an empty column list, so a record with nothing set needs this
        // form.
        if (cols.isEmpty()) sql = "INSERT INTO " + qualifiedTable() + " DEFAULT VALUES";
        else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << "?";
            sql = "INSERT INTO " + qualifiedTable() + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        }
        // If the insert raises, the mode and the pending row stay as they were, and the caller can
        // correct a value and call update again.
        db_->execute(sql, vals);
        // Read straight after the insert, because another insert on this connection would change
        // it.
        qint64 rowid = sqlite3_last_insert_rowid(db_->handle());
        mode_ = EditMode::None;
        rereadRow(rowid, -1);
        lastModified_ = rows_.size() - 1;
        // A recordset that was empty now stands on its first row. Otherwise the position stays,
        // and moveToLastModified goes to the new row.
        if (rows_.size() == 1) pos_ = 0;
    } else {
        if (!cols.isEmpty()) {
            // Written only if the row is still as this recordset read it: the
            // engine refuses to overwrite what another workstation changed.
            QStringList sets;
            for (const QString& c : cols) sets << c + " = ?";
            const qint64 rowid = rowids_[size_t(pos_)];
            // The order of the values follows the question marks: first the new values of SET,
            // then the rowid, then the old value of each field.
            vals << rowid;
            QString where = QStringLiteral(" WHERE rowid = ?");
            for (size_t i = 0; i < fields_.size(); ++i) {
                where += " AND " + ident(fields_[i].name) + " IS ? COLLATE BINARY";
                // The comparison uses the value as stored, not as converted for its type, or an
                // untouched row could look different. In the condition, IS lets Null match Null,
                // and BINARY sees "Dupont" and "DUPONT" as different although the column ignores
                // case.
                vals << rows_.stored(rows_.cell(pos_, int(i)));
            }
            // No row changed means that the rowid is gone or that some field differs. The next
            // query tells which, as the two raise different errors.
            if (db_->execute("UPDATE " + qualifiedTable() + " SET " + sets.join(", ") + where, vals) == 0) {
                const bool gone = db_->scalar("SELECT count(*) FROM " + qualifiedTable() + " WHERE rowid = ?", {rowid}).toInt() == 0;
                mode_ = EditMode::None;
                pending_.clear();
                touched_.clear();
                // what the file holds now is what a new edit starts from
                if (!gone) rereadRow(rowid, pos_);
                raise(gone ? errRecordDeleted : errDataChanged);
            }
        }
        mode_ = EditMode::None;
        // The row is read again even after one's own write, because the file may hold a value in
        // another form than the one sent.
        rereadRow(rowids_[size_t(pos_)], pos_);
        lastModified_ = pos_;
    }
    pending_.clear();
    touched_.clear();
}

void Recordset::moveToLastModified() {
    // Raises as well after a deletion, which sets the index to -1.
    if (lastModified_ < 0 || lastModified_ >= rows_.size()) raise(3159);
    mode_ = EditMode::None;
    pos_ = lastModified_;
}

void Recordset::deleteCurrent() {
    if (!updatable()) raise(errNotUpdatable);
    checkCurrent();
    db_->execute("DELETE FROM " + qualifiedTable() + " WHERE rowid = ?", {rowids_[size_t(pos_)]});
    // The row and its rowid go together. With rows A, B and C and the position on B, removing B
    // and stepping back leaves it on A, and moveNext then reaches C.
    rows_.erase(pos_);
    rowids_.erase(rowids_.begin() + pos_);
    // The deleted row leaves no place of its own: the next move goes to the
    // row that followed it.
    --pos_;
    // The rows after the deleted one have moved up by one, so a remembered index could point at
    // the wrong row.
    lastModified_ = -1;
    mode_ = EditMode::None;
}

void Recordset::setIndex(const QString& index) {
    if (!tableMode_) raise(3251);
    // indexFields raises for an unknown index before the member is assigned, so the previous order
    // stays in force.
    indexFields_ = db_->indexFields(table_, index);
    // the rows in the order of the index, as a table recordset walks them
    QString order;
    for (const QString& f : indexFields_) order += ident(f) + ", ";
    sql_ = "select * from " + table_ + " order by " + order + "rowid";
    load();
}

void Recordset::seek(const QString& comparison, const QVariantList& key) {
    if (!tableMode_) raise(3251);
    // The key may be shorter than the index: with an index on two fields, one value searches on
    // the first alone.
    if (key.isEmpty() || key.size() > indexFields_.size()) raise(errSyntax);
    static const QStringList ops{"=", ">=", ">", "<=", "<"};
    if (!ops.contains(comparison)) raise(errSyntax);
    if (mode_ != EditMode::None) cancelUpdate();
    // The row found is looked for in the file, then the recordset stands on
    // it within the whole index: MoveNext and MovePrevious go on from there.
    QStringList lhs, marks, order;
    for (int i = 0; i < key.size(); ++i) { lhs << ident(indexFields_[i]); marks << "?"; }
    // For < and <= the wanted row is the nearest one below the key, so the search runs in
    // descending order and takes the first hit.
    const bool backwards = comparison.startsWith('<');
    for (const QString& f : indexFields_) order << ident(f) + (backwards ? " DESC" : "");
    // rowid settles ties as it does in the loaded order, so = gives the first of several equal
    // rows and <= the last.
    order << (backwards ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    QString where;
    // Equality is tested field by field. The other operators compare the fields as a list, left to
    // right: after the key (5, 2), > accepts (5, 3) and (6, 1) but not (4, 9).
    if (comparison == "=") {
        QStringList eq;
        for (const QString& l : lhs) eq << l + " = ?";
        where = eq.join(" AND ");
    } else {
        where = "(" + lhs.join(", ") + ") " + comparison + " (" + marks.join(", ") + ")";
    }
    const QVariant found = db_->scalar("select rowid from " + table_ + " where " + where + " order by " + order.join(", ") +
                                           " limit 1",
                                       key);
    // A failed search leaves the position alone, though an edit in progress was already cancelled
    // above.
    if (found.isNull()) {
        noMatch_ = true;
        return;
    }
    const qint64 rowid = found.toLongLong();
    auto locate = [&]() {
        for (size_t i = 0; i < rowids_.size(); ++i)
            if (rowids_[i] == rowid) return int(i);
        return -1;
    };
    int at = locate();
    if (at < 0) {
        // the row came after the recordset was read: read the table again
        load();
        at = locate();
        // The row can disappear between the search and the second reading, for instance when
        // another workstation deletes it.
        if (at < 0) {
            noMatch_ = true;
            return;
        }
    }
    noMatch_ = false;
    pos_ = at;
    mode_ = EditMode::None;
}

// ---------------------------------------------------------------- row store

void RowStore::clear() {
    // Three buffers make up the store: the cells of all rows, the index in cells_ where each row
    // starts, and the bytes of all texts. They refer to one another by position, so they are
    // cleared together.
    cells_.clear();
    start_.clear();
    arena_.clear();
}

// Adds count cells read from column first of the current result row. With at below 0 they form a
// new last row; otherwise row at is pointed to the new cells, and its old cells stay unused until
// clear().
void RowStore::readRow(sqlite3_stmt* st, int first, int count, int at) {
    const size_t begin = cells_.size();
    for (int c = 0; c < count; ++c) {
        Cell& cell = cells_.emplace_back();
        switch (sqlite3_column_type(st, first + c)) {
        case SQLITE_INTEGER: cell.kind = 1; cell.i = sqlite3_column_int64(st, first + c); break;
        case SQLITE_FLOAT: cell.kind = 2; cell.d = sqlite3_column_double(st, first + c); break;
        // The cell keeps its initial kind, which the readers treat as Null.
        case SQLITE_NULL: break;
        default: {
            // The text is fetched before its length, because fetching may convert the value and
            // change the number of bytes. Blobs come this way too.
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, first + c));
            int n = sqlite3_column_bytes(st, first + c);
            cell.kind = 3;
            // An offset is kept and not a pointer, since the arena may move when it grows.
            cell.t.off = quint32(arena_.size());
            cell.t.len = quint32(n);
            arena_.append(p, size_t(n));
        }
        }
    }
    if (at < 0) start_.push_back(begin);
    else start_[size_t(at)] = begin;
}

void RowStore::reserve(int rows, int cols) {
    cells_.reserve(size_t(qMax(0, rows)) * size_t(qMax(0, cols)));
    start_.reserve(size_t(qMax(0, rows)));
    // texts of list columns are short: about eight bytes a cell
    arena_.reserve(arena_.size() + size_t(qMax(0, rows)) * size_t(qMax(0, cols)) * 8);
}

void RowStore::appendNullRow(int count) {
    // The start is noted before the cells are added. Cells made by resize are in their initial
    // state, so they read as Null.
    start_.push_back(cells_.size());
    cells_.resize(cells_.size() + size_t(count));
}

// Only the row's start is removed. The cells and texts remain in place, so the positions held by
// other rows stay right.
void RowStore::erase(int row) { start_.erase(start_.begin() + row); }

// Turns the order of the rows round without moving a cell; a list that runs in step with the rows
// is not turned with them.
void RowStore::reverse() { std::reverse(start_.begin(), start_.end()); }

namespace {
// Most texts are plain ASCII: they are read without UTF-8 decoding.
bool plainAscii(const char* p, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80) return false;
    return true;
}
} // namespace

QString RowStore::text(const Cell& c) const {
    if (c.kind == 3) {
        const char* p = arena_.data() + c.t.off;
        const qsizetype n = qsizetype(c.t.len);
        // For bytes below 0x80, Latin-1 and UTF-8 give the same characters, so the cheaper
        // conversion is enough.
        return plainAscii(p, n) ? QString::fromLatin1(p, n) : QString::fromUtf8(p, n);
    }
    if (c.kind == 1) return QString::number(c.i);
    if (c.kind == 2) return vb::Str(QVariant(c.d));
    return QString();
}

// Gives the value with the storage class it has in the file, unlike value(). Recordset::update
// needs this form to test whether the row has changed.
QVariant RowStore::stored(const Cell& c) const {
    switch (c.kind) {
    case 1: return QVariant(qlonglong(c.i));
    case 2: return QVariant(c.d);
    case 3: return QVariant(text(c));
    default: return QVariant();
    }
}

// Converts a cell to its field's type. SQLite lets a column hold any storage class, so each type
// has to cope with integers, doubles and text.
QVariant RowStore::value(const Cell& c, FieldType type) const {
    if (c.kind == 0) return QVariant();
    switch (type) {
    case FieldType::Text:
        return text(c);
    case FieldType::Memo:
        // Expression columns arrive as Memo, so a count(*) comes back as a number here and not as
        // text.
        if (c.kind == 1) return QVariant(qlonglong(c.i));
        if (c.kind == 2) return QVariant(c.d);
        return text(c);
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
        if (c.kind == 1) return QVariant(int(c.i));
        // A fraction in a whole-number column is rounded to the nearest, halves away from zero:
        // 2.5 reads as 3.
        if (c.kind == 2) return QVariant(int(std::lround(c.d)));
        return QVariant(int(vb::Val(text(c))));
    case FieldType::Single: case FieldType::Double: case FieldType::Currency:
        if (c.kind == 2) return QVariant(c.d);
        if (c.kind == 1) return QVariant(double(c.i));
        // Text in a currency column goes through Money, so it takes the same value here as in
        // moneyAt.
        if (type == FieldType::Currency) return QVariant(vb::Money::fromText(text(c)).toDouble());
        return QVariant(vb::Val(text(c)));
    case FieldType::Boolean:
        if (c.kind == 1) return QVariant(c.i != 0);
        if (c.kind == 2) return QVariant(c.d != 0);
        return QVariant(vb::Val(text(c)) != 0);
    case FieldType::Date: {
        QString s = text(c);
        QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) {
            QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
        // Text that is no ISO date is handed over as text and not as Null, so the caller can still
        // see what the file holds.
        return dt.isValid() ? QVariant(dt) : QVariant(s);
    }
    }
    return QVariant();
}

// ---------------------------------------------------------------- field ref

FieldRef& FieldRef::operator=(const QVariant& v) {
    // Assignment goes through setValue, so it needs an open edit or addNew and follows the same
    // conversions.
    rs_.setValue(index_, v);
    return *this;
}
FieldRef::operator QVariant() const { return rs_.value(index_); }
QVariant FieldRef::value() const { return rs_.value(index_); }
QString FieldRef::toString() const { return vb::Str(rs_.value(index_)); }
double FieldRef::toDouble() const { return vb::CDbl(rs_.value(index_)); }
// Uses the recordset's direct money reading, not value(), which would give a double.
vb::Money FieldRef::toMoney() const { return rs_.moneyAt(index_); }
bool FieldRef::isNull() const { return rs_.value(index_).isNull(); }

// ---------------------------------------------------------------- row image

RowImage RowImage::of(const Recordset& rs) {
    RowImage img;
    // Without a current row, or during an edit, the image stays empty, and checkUnchanged lets an
    // empty image pass.
    if (rs.eof() || rs.bof() || rs.editMode() != EditMode::None) return img;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        img.names_ << rs.fieldInfo(i).name;
        img.values_ << rs.value(i);
    }
    return img;
}

QStringList RowImage::changedIn(const Recordset& rs) const {
    QStringList changed;
    for (int i = 0; i < names_.size(); ++i) {
        // Fields are matched by name, so the second recordset may have another column order. A
        // field it does not have is left out of the comparison.
        const int f = rs.fieldIndex(names_[i]);
        if (f < 0) continue;
        const QVariant now = rs.value(f);
        const QVariant& was = values_[i];
        bool same;
        // Null equals only Null: a field that went from Null to an empty string counts as changed.
        // Texts are compared with their case.
        if (now.isNull() || was.isNull()) same = now.isNull() && was.isNull();
        else if (now.typeId() == QMetaType::QString || was.typeId() == QMetaType::QString)
            same = now.toString() == was.toString();
        else same = now == was;
        if (!same) changed << names_[i];
    }
    return changed;
}

void RowImage::checkUnchanged(const Recordset& rs) const {
    if (isEmpty()) return;
    // The recordset passed in should have been read again for the same record, so standing on no
    // row means that the record has gone.
    if (rs.eof() || rs.bof()) raise(errRecordDeleted);
    if (!changedIn(rs).isEmpty()) raise(errDataChanged);
}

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
    // An earlier copy and its journal are removed first; a journal left over from another file
    // could otherwise be applied to the new one.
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
        // A step of -1 copies all remaining pages at once and ends with SQLITE_DONE. The loop
        // comes round only when a lock was in the way, after a pause of 50 ms.
        do {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    } else {
        rc = sqlite3_errcode(to);
    }
    if (rc != SQLITE_DONE) {
        // The message belongs to the handle, so it is copied before the handle is closed.
        const QString msg = QString::fromUtf8(sqlite3_errmsg(to));
        const bool full = (rc & 0xff) == SQLITE_FULL || (sqlite3_errcode(to) & 0xff) == SQLITE_FULL;
        // Closed before the removal, because Windows does not delete a file that is still open.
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
    // The error code form of rename does not throw. On failure the target has not been replaced,
    // and the copy is deleted.
    if (ec) {
        removeCopy(from);
        raise(errLocked, QStringLiteral("Impossible de remplacer '%1'.").arg(target));
    }
}

void copyDatabaseFile(const QString& source, const QString& target) {
    // The temporary file lies beside the target, so the rename stays on one volume, which it needs
    // to work as a single step.
    const QString temp = os::nativePath(target) + QStringLiteral(".tmp");
    writeDatabaseCopy(source, temp);
    putCopyInPlace(temp, target);
}

// Writes the source's pages into the existing target file and does not replace the file itself, so
// the other workstations' open connections still refer to the right one.
void replaceDatabaseContent(const QString& source, const QString& target) {
    DatabasePtr from = Database::open(source);
    DatabasePtr to = Database::open(target);
    sqlite3_backup* b = sqlite3_backup_init(to->handle(), "main", from->handle(), "main");
    if (!b) raise(errGeneral, QStringLiteral("Copie dans '%1' impossible: %2")
                                 .arg(target, QString::fromUtf8(sqlite3_errmsg(to->handle()))));
    // One step under the target's write lock: the busy handler waits for the
    // other workstations as long as any statement does, then gives up.
    const int rc = sqlite3_backup_step(b, -1);
    // Finishing comes before any raise: it releases the target's lock and undoes a copy that did
    // not complete.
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

QString integrityProblem(const QString& path) {
    DatabasePtr d = Database::open(path);
    // The argument 1 stops the check at the first problem. A sound file answers with the single
    // word ok, which becomes an empty string for the caller.
    const QString first = d->scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
    return first == QLatin1String("ok") ? QString() : first;
}

bool heldByAnotherConnection(const QString& path) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return false;   // the caller's own open reports it
    }
    // With no waiting time the answer comes at once, even if another workstation holds the file.
    sqlite3_busy_timeout(h, 0);
    // An exclusive transaction is refused as long as another connection holds a lock, so asking
    // for one is the test. It is rolled back straight away and changes nothing in the file.
    const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    // Extended codes are not switched on for this handle, so the result can be compared without a
    // mask.
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

QString inlineParameters(const QString& sql, const QVariantList& params) {
    QString out;
    int next = 0;
    bool inQuote = false;
    for (QChar c : sql) {
        // A doubled quote inside a text switches the state twice and leaves it unchanged, so
        // 'L''Isle' is still followed as one text.
        if (c == '\'') inQuote = !inQuote;
        // A question mark inside quotes is plain text. Once the parameters run out, the remaining
        // marks are copied as they are.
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
    // L'Isle becomes 'L''Isle': SQL writes a quote inside a text by doubling it.
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

} // namespace db
