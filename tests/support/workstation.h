#pragma once
// Another workstation in a test: this test program started again with one
// test of its own chosen, which acts only when its variables are set.
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace test_support {

inline void startAsOtherWorkstation(QProcess& child, const QString& test, const QMap<QString, QString>& variables) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.begin(); it != variables.end(); ++it) env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

} // namespace test_support
