// The sources follow the order of the libraries in CMakeLists.txt: a file
// includes headers of its own library and of libraries declared before it,
// and, read by folders, a top folder of src/ includes only folders whose
// libraries all stand before the first library of its own.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "support/sources.h"

namespace {

struct Library {
    QString folder;         // under src/
    QStringList excluded;   // subfolders that are libraries of their own
};

// zendaro_library(target folder deps... [EXCLUDE subfolder...]), in order.
std::vector<Library> libraries(const QString& cmakeLists) {
    static const QRegularExpression row(QStringLiteral(R"re(^zendaro_library\(\w+\s+(\S+)([^)]*)\))re"),
                                        QRegularExpression::MultilineOption);
    std::vector<Library> out;
    for (auto it = row.globalMatch(cmakeLists); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Library l{m.captured(1), {}};
        const QString rest = m.captured(2);
        const qsizetype ex = rest.indexOf(QLatin1String("EXCLUDE"));
        if (ex >= 0) l.excluded = rest.mid(ex + 7).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        out.push_back(l);
    }
    return out;
}

// The library a path under src/ belongs to (the deepest folder holding it), -1 for none.
int libraryOf(const std::vector<Library>& libs, const QString& path) {
    int best = -1;
    for (int i = 0; i < int(libs.size()); ++i) {
        const Library& l = libs[size_t(i)];
        if (!path.startsWith(l.folder + QLatin1Char('/'))) continue;
        bool excluded = false;
        for (const QString& e : l.excluded) excluded = excluded || path.startsWith(l.folder + '/' + e + '/');
        if (!excluded && (best < 0 || l.folder.size() > libs[size_t(best)].folder.size())) best = i;
    }
    return best;
}

QString topFolder(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }

TEST(Layers, IncludesFollowTheLibrariesAndTheirFolders) {
    const QString root = testsupport::sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QFile cmake(root + "/CMakeLists.txt");
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    const std::vector<Library> libs = libraries(QString::fromUtf8(cmake.readAll()));
    ASSERT_GT(libs.size(), 10u);
    // Each top folder's first and last library.
    QHash<QString, std::pair<int, int>> span;
    for (int i = 0; i < int(libs.size()); ++i) {
        const QString top = topFolder(libs[size_t(i)].folder);
        auto it = span.find(top);
        if (it == span.end()) span.insert(top, {i, i});
        else it->second = i;
    }
    static const QRegularExpression include(QStringLiteral(R"re(^#include "([^"]+)")re"), QRegularExpression::MultilineOption);
    QStringList againstLibraries, againstFolders;
    testsupport::forEachSource(root, {"*.cpp", "*.h"}, [&](const QString& fromRoot, const QString& text) {
        const QString rel = fromRoot.mid(4);   // from src/
        const int own = libraryOf(libs, rel);
        if (own < 0) return;
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString header = m.next().captured(1);
            const int other = libraryOf(libs, header);
            if (other < 0) continue;
            const QString line = rel + " -> " + header;
            if (other > own) againstLibraries << line;
            const QString mine = topFolder(rel), theirs = topFolder(header);
            if (mine != theirs && span.value(theirs).second > span.value(mine).first) againstFolders << line;
        }
    });
    EXPECT_TRUE(againstLibraries.isEmpty()) << "headers of a library declared later in CMakeLists.txt:\n"
                                            << againstLibraries.join('\n').toStdString();
    EXPECT_TRUE(againstFolders.isEmpty()) << "headers of a folder whose libraries do not all stand before this "
                                             "folder's (move the file to a folder of its layer):\n"
                                          << againstFolders.join('\n').toStdString();
}

} // namespace
