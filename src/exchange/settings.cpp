/*
 * Reads the exchange settings from an INI file, with a built-in value for a missing or blank key.
 */
#include "exchange/settings.h"

#include "platform/os/os.h"
#include "shell/secrets.h"

#include <QSettings>

namespace exchange {

namespace {
QString setting(const char* key, const QString& def) {
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    const QString v = ini.value(QStringLiteral("echanges/") + QLatin1String(key)).toString().trimmed();
    return v.isEmpty() ? def : v;
}
} // namespace

// A blank setting gives the two default codes, not an empty list; doubled spaces are skipped.
QStringList customersLeftOutOfUpdates() {
    return setting("clients_retires", QStringLiteral("000016 000087")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace exchange
