#pragma once
// The source tree, for the tests that read the sources (edition codes, print
// forms, include order): ZENDARO_SOURCE_DIR, else three folders above the
// test program; "" when neither holds src/.
#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace testsupport {

inline QString sourceRoot() {
    QString dir = qEnvironmentVariable("ZENDARO_SOURCE_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + "/../../..";
    return QDir(dir).exists("src/shell") ? QDir(dir).absolutePath() : QString();
}

} // namespace testsupport
