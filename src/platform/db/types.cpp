// Field types: the declared type of a field made, the field type of a
// declared type read, and the values of a statement's columns.
#include "platform/db/db.h"

#include <QRegularExpression>
#include <cstring>
#include <sqlite3.h>

namespace db {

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

} // namespace db
