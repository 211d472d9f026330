// The demo folder as `./run` makes it at its first start and updates it at
// every start after (tools/demo-folder, run with the program itself).
#include "platform/db/db.h"
#include "support/sources.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Start {
    int code = -1;
    QString said;   // what it printed, out and errors
};

Start startOnce(const QString& root, const QString& demo) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {root + "/tools/demo-folder", QStringLiteral(ZENDARO_PROGRAM), demo});
    if (!p.waitForFinished(120000)) return {-1, QStringLiteral("did not end")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Made the demo company's once; a renamed company is the firm's own, and the
// starts after say nothing of it.
TEST(DemoFolder, MadeForTheDemoCompanyOnceThenUpdatedQuietly) {
    const QString root = testsupport::sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString demo = tmp.path() + "/demo";
    const Start first = startOnce(root, demo);
    ASSERT_EQ(first.code, 0) << first.said.toStdString();
    const auto company = [&] {
        return db::Database::open(demo + "/data/zendaro.mdb")->scalar("SELECT spe_cod || ' ' || spe_nom FROM strspecif").toString();
    };
    EXPECT_EQ(company().toStdString(), "XA SOCIETE DE DEMONSTRATION");
    EXPECT_TRUE(QFile::exists(demo + "/CHEMIN.ZC"));
    db::Database::open(demo + "/data/zendaro.mdb")->execute("UPDATE strspecif SET spe_nom = 'QUINCAILLERIE DUPONT'");
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        const Start next = startOnce(root, demo);
        EXPECT_EQ(next.code, 0) << next.said.toStdString();
        EXPECT_FALSE(next.said.contains("non appliqué")) << next.said.toStdString();
        EXPECT_EQ(company().toStdString(), "XA QUINCAILLERIE DUPONT");
    }
}

// A demo folder whose zendaro.mdb was lost beside its other data files is
// not made anew for the demo company: the start stops, naming the missing
// file, and makes none.
TEST(DemoFolder, ThatLostZendaroIsNotMadeAnew) {
    const QString root = testsupport::sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString demo = tmp.path() + "/demo";
    ASSERT_EQ(startOnce(root, demo).code, 0);
    ASSERT_TRUE(QFile::remove(demo + "/data/zendaro.mdb"));
    const Start next = startOnce(root, demo);
    EXPECT_NE(next.code, 0);
    EXPECT_TRUE(next.said.contains("n'a plus son fichier zendaro.mdb")) << next.said.toStdString();
    EXPECT_FALSE(QFile::exists(demo + "/data/zendaro.mdb"));
}

} // namespace
