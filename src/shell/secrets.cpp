/*
 * Hashes login words with a salted PBKDF2-SHA256 and checks typed words against stored ones.
 * hashSecret writes prefix, iteration count, salt and digest into one string; verifySecret takes
 * that string apart and repeats the computation with the recorded count and salt. A stored value
 * without the prefix is compared as clear text, and isMasterLoginCode applies the same check to a
 * setting.
 */
#include "shell/secrets.h"

#include "platform/os/os.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>

namespace shell {

namespace {
const QString kPrefix = QStringLiteral("$pbkdf2-sha256$");
int g_iterations = kSecretIterations;

// Each turn of the outer loop yields 32 bytes. A length of 32 needs one block; a length of 40
// needs two, and the 64 bytes are cut to 40.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length = 32) {
    QByteArray out;
    quint32 block = 1;
    while (out.size() < length) {
        QByteArray s = salt;
        // The standard wants the block number as four bytes, high byte first, counted from 1. Any
        // other layout would make the digests already stored fail.
        s.append(char((block >> 24) & 0xff)).append(char((block >> 16) & 0xff)).append(char((block >> 8) & 0xff)).append(char(block & 0xff));
        QByteArray u = QMessageAuthenticationCode::hash(s, password, QCryptographicHash::Sha256);
        QByteArray t = u;
        // Starts at 1 because the HMAC above is the first iteration.
        for (int i = 1; i < iterations; ++i) {
            u = QMessageAuthenticationCode::hash(u, password, QCryptographicHash::Sha256);
            for (int j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        out += t;
        ++block;
    }
    return out.left(length);
}

// Goes through the whole array even after a difference, so the time taken does not show how many
// leading bytes agree.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

int secretIterations() { return g_iterations; }

void setSecretIterationsForTests(int iterations) { g_iterations = iterations < 1 ? 1 : iterations; }

QString hashSecret(const QString& word) {
    // A fresh salt makes two digests of the same word differ, so stored strings must be compared
    // through verifySecret and not with each other.
    QByteArray salt(16, '\0');
    for (int i = 0; i < salt.size(); ++i) salt[i] = char(QRandomGenerator::system()->bounded(256));
    QByteArray digest = pbkdf2(word.toUtf8(), salt, g_iterations);
    return kPrefix + QString::number(g_iterations) + "$" + QString::fromLatin1(salt.toBase64()) + "$" +
           QString::fromLatin1(digest.toBase64());
}

bool isHashedSecret(const QString& stored) { return stored.startsWith(kPrefix); }

bool verifySecret(const QString& word, const QString& stored) {
    if (!isHashedSecret(stored)) return !stored.isEmpty() && word == stored;
    QStringList parts = stored.mid(kPrefix.size()).split('$');
    if (parts.size() != 3) return false;
    bool ok = false;
    int iterations = parts[0].toInt(&ok);
    // The upper bound keeps a damaged count from blocking the login for a very long time.
    if (!ok || iterations < 1 || iterations > 10000000) return false;
    QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    // With an empty digest the computed one would have length 0 too, and any word would match.
    if (expected.isEmpty()) return false;
    return constantTimeEqual(pbkdf2(word.toUtf8(), salt, iterations, int(expected.size())), expected);
}

QString settingsFile() { return os::appDir() + "/zendaro.ini"; }

bool isMasterLoginCode(const QString& word) {
    QSettings s(os::findPath(settingsFile()), QSettings::IniFormat);
    QString stored = s.value(QStringLiteral("securite/code_maitre"), QStringLiteral("XZ")).toString().trimmed();
    if (stored.isEmpty()) return false;   // an empty setting switches the master login off
    return verifySecret(word, stored);
}

} // namespace shell
