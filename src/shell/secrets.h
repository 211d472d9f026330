#pragma once
// Login words and passwords are never kept in the clear: files and records
// hold a salted PBKDF2-SHA256 digest ("$pbkdf2-sha256$iterations$salt$digest").
// A word stored in the clear by an older installation is still recognised,
// and is replaced by its digest at the next successful login.
#include <QString>

namespace shell {

// Iterations of PBKDF2 in new digests: kSecretIterations in the program.
// The one hook to lower it is setSecretIterationsForTests, called once by the
// test programs' main (tests/support/main.cpp) so that their many logins stay
// quick. Each digest records its own count, so verifying a digest made with
// any count works the same.
inline constexpr int kSecretIterations = 20000;
int secretIterations();
void setSecretIterationsForTests(int iterations);

QString hashSecret(const QString& word);
bool isHashedSecret(const QString& stored);
// Exact, case-sensitive comparison of the word with what is stored.
bool verifySecret(const QString& word, const QString& stored);

// The master login code, a setting of the application folder
// ("zendaro.ini", [securite] code_maitre, clear or digest); "XZ" by default.
bool isMasterLoginCode(const QString& word);
QString settingsFile();

} // namespace shell
