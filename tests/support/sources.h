#pragma once
// The source tree, for the tests that read the sources (edition codes, print
// forms, include order): ZENDARO_SOURCE_DIR, else three folders above the
// test program; "" when neither holds src/.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

inline QString sourceRoot() {
    QString dir = qEnvironmentVariable("ZENDARO_SOURCE_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + "/../../..";
    return QDir(dir).exists("src/shell") ? QDir(dir).absolutePath() : QString();
}

// Each file below the root's src/ whose name matches one of the patterns,
// given to `each` with its path from the root ("src/shell/edition.cpp") and
// its text; the number of files read. A file that cannot be read fails the
// test.
template <class Each>
int forEachSource(const QString& root, const QStringList& patterns, Each&& each) {
    int files = 0;
    QDirIterator it(root + "/src", patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        ++files;
        each(QDir(root).relativeFilePath(path), QString::fromUtf8(f.readAll()));
    }
    return files;
}

// A line of code without its end-of-line comment.
inline QString withoutComment(QString line) {
    const qsizetype comment = line.indexOf(QLatin1String("//"));
    if (comment >= 0) line.truncate(comment);
    return line;
}

} // namespace testsupport
