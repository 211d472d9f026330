#pragma once
// Login words and passwords are never kept in the clear: files and records
// hold a salted PBKDF2-SHA256 digest ("$pbkdf2-sha256$iterations$salt$digest").
// A word stored in the clear by an older installation is still recognised,
// and is replaced by its digest at the next successful login.
#include <QString>

namespace shell {

QString hashSecret(const QString& word);
bool isHashedSecret(const QString& stored);
// Exact, case-sensitive comparison of the word with what is stored.
bool verifySecret(const QString& word, const QString& stored);

// The master login code, a setting of the application folder
// ("zendaro.ini", [securite] code_maitre, clear or digest); "XZ" by default.
bool isMasterLoginCode(const QString& word);
QString settingsFile();

} // namespace shell
