// The SQL functions the program's queries call, registered on every
// connection: val(), the text functions of the old engine and the exact
// money functions.
#include "platform/db/db.h"
#include "platform/db/internal.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <QCryptographicHash>
#include <sqlite3.h>

namespace db {

namespace {
QString argText(sqlite3_value* v);
} // namespace

// A stored value read as an amount or a number, as a recordset reads it
// (Null as 0).
vb::Money moneyOfValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return vb::Money();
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

// val(text): the leading number of a text, as Val reads it.
void sqlVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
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
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void sqlUcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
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
void resultMoney(sqlite3_context* ctx, const vb::Money& m) { sqlite3_result_double(ctx, double(m.raw()) / vb::Money::kScale); }

// money_less_percent(amount, rate): the amount less rate per cent, in the
// money type, as the program computes a net amount.
void sqlMoneyLessPercent(sqlite3_context* ctx, int, sqlite3_value** argv) {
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
        resultMoney(ctx, argMoney(argv[0]) * argMoney(argv[1]).toDouble());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// money_sum(amount): the exact sum of amounts in the money type (Null counts
// nothing), where sum() would add binary fractions.
struct MoneySum {
    std::int64_t raw = 0;
    bool failed = false;
};
void sqlMoneySumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, sizeof(MoneySum)));
    if (!acc || acc->failed) return;
    try {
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
    auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, 0));
    if (acc && acc->failed) return;
    resultMoney(ctx, vb::Money::fromRaw(acc ? acc->raw : 0));
}

// row_sum(value, ...): the check sum of a row's values (SHA-256 in
// hexadecimal over each value's kind and bytes), the same for a number
// whether the engine hands it over as an integer or as a real.
void sqlRowSum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QByteArray bytes;
    bytes.reserve(argc * 12 + 64);
    const auto append = [&bytes](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), qsizetype(n)); };
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: bytes.append('N'); break;
        case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            const double d = double(n);
            if (d >= -9007199254740992.0 && d <= 9007199254740992.0) {
                bytes.append('R');
                append(&d, sizeof d);
            } else {
                bytes.append('I');
                append(&n, sizeof n);
            }
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            bytes.append('R');
            append(&d, sizeof d);
            break;
        }
        default: {
            const bool text = sqlite3_value_type(v) == SQLITE_TEXT;
            const void* p = text ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const int size = sqlite3_value_bytes(v);
            bytes.append(text ? 'T' : 'B');
            const qint32 n = size;
            append(&n, sizeof n);
            if (p && size > 0) append(p, size_t(size));
            break;
        }
        }
    }
    const QByteArray hex = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    sqlite3_result_text(ctx, hex.constData(), int(hex.size()), SQLITE_TRANSIENT);
}

} // namespace

void registerFunctions(sqlite3* h) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "zz_keep_row", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, sqlKeepRow, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(h, "val", 1, flags, nullptr, sqlVal, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "ucase", 1, flags, nullptr, sqlUcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "lcase", 1, flags, nullptr, sqlLcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "vb_left", 2, flags, nullptr, sqlLeft, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "vb_right", 2, flags, nullptr, sqlRight, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "mid", 2, flags, nullptr, sqlMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "mid", 3, flags, nullptr, sqlMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "round_away", 2, flags, nullptr, sqlRoundAway, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "money_less_percent", 2, flags, nullptr, sqlMoneyLessPercent, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "money_times", 2, flags, nullptr, sqlMoneyTimes, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "money_sum", 1, flags, nullptr, nullptr, sqlMoneySumStep, sqlMoneySumFinal, nullptr);
    sqlite3_create_function_v2(h, "money_sum_times", 2, flags, nullptr, nullptr, sqlMoneySumTimesStep, sqlMoneySumFinal,
                               nullptr);
    // Called by the triggers that keep the sums of a file sent elsewhere.
    sqlite3_create_function_v2(h, "row_sum", -1, flags | SQLITE_INNOCUOUS, nullptr, sqlRowSum, nullptr, nullptr, nullptr);
}

} // namespace db
