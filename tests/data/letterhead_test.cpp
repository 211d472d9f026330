/*
 * Checks what creating a data folder leaves for a firm's letterhead: a bitmap drawn from its
 * identity, and one-line files in the application folder that point to the data folder. Both tests
 * compare the list of work done with the files found on disk. The drawn text is not read; the
 * share of dark pixels in a band of rows shows whether something was printed there. One test
 * starts without these files, the other puts some in place first and expects them untouched.
 */
#include "data/letterhead.h"

#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The share of dark pixels in a band of rows of a picture.
double inkIn(const QImage& image, int top, int bottom) {
    int dark = 0, all = 0;
    // The bottom row is excluded, and both bounds must lie within the picture.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x, ++all)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    // An empty band gives 0 instead of dividing by zero.
    return all ? double(dark) / all : 0;
}

} // namespace

TEST(Letterhead, ANewFolderGetsAPictureOfItsFirmAndTheApplicationFilesThatNameIt) {
    QTemporaryDir dir;
    const QString app = dir.path() + "/app";
    const QString folder = dir.path() + "/donnees/";
    QDir().mkpath(app);
    data::FolderOptions o;
    o.edition = "GV";
    o.companyName = "GARAGE DU CENTRE";
    o.address = {"12 avenue des Lilas", "", "69003 LYON"};
    o.siret = "123 456 789 00012";
    o.vatNumber = "FR12123456789";
    o.appFolder = app;
    const QStringList done = data::createOrUpdateDataFolder(folder, o);
    EXPECT_TRUE(done.contains("créé: MQ_papier_facture.bmp"));
    EXPECT_TRUE(done.contains("créé: CHEMIN.ZC"));
    EXPECT_TRUE(done.contains("créé: CHEMINGV.ZC"));

    auto z = db::Database::open(folder + "zendaro.mdb");
    const data::CompanyIdentity c = data::CompanyIdentity::read(*z);
    EXPECT_EQ(c.name, "GARAGE DU CENTRE");
    // The blank address line is dropped, and the two registration numbers follow the address with
    // their labels.
    EXPECT_EQ(c.lines, (QStringList{"12 avenue des Lilas", "69003 LYON", "SIRET : 123 456 789 00012",
                                     "N° TVA intracommunautaire : FR12123456789"}));
    QImage picture(folder + "MQ_papier_facture.bmp");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(640, 240));
    // The band has 640 x 60 = 38400 pixels, so more than 768 must be dark.
    EXPECT_GT(inkIn(picture, 0, 60), 0.02);     // the name
    EXPECT_GT(inkIn(picture, 60, 200), 0.01);   // the lines
    // Both one-line files name the data folder, where compta.mdb is.
    for (const char* name : {"CHEMIN.ZC", "CHEMINGV.ZC"}) {
        const QString line = os::readFirstLine(app + "/" + name).value_or(QString());
        // Comparing absolute paths ignores the final slash, which is checked on its own because
        // file names are appended straight to the line.
        EXPECT_EQ(QDir(line).absolutePath(), QDir(folder).absolutePath()) << name;
        EXPECT_TRUE(line.endsWith('/')) << name;
        EXPECT_TRUE(QFile::exists(line + "compta.mdb"));
    }
}

TEST(Letterhead, WhatTheFirmPutInPlaceIsKept) {
    QTemporaryDir dir;
    const QString app = dir.path() + "/app";
    const QString folder = dir.path() + "/donnees/";
    QDir().mkpath(folder);
    QDir().mkpath(app);
    QImage own(100, 50, QImage::Format_RGB32);
    own.fill(Qt::blue);
    // The name differs from the standard one only in case, and must still count as the firm's
    // picture.
    ASSERT_TRUE(own.save(folder + "mq_papier_facture.BMP", "BMP"));
    os::writeOneLine(app + "/CHEMIN.ZC", "/ailleurs/");
    data::FolderOptions o;
    o.appFolder = app;
    const QStringList done = data::createOrUpdateDataFolder(folder, o);
    EXPECT_FALSE(done.contains("créé: MQ_papier_facture.bmp"));
    EXPECT_FALSE(done.contains("créé: CHEMIN.ZC"));
    EXPECT_FALSE(QFile::exists(folder + "MQ_papier_facture.bmp"));
    // A generated picture would measure 640 x 240, so the size tells whose picture this is.
    EXPECT_EQ(QImage(folder + "mq_papier_facture.BMP").size(), QSize(100, 50));
    EXPECT_EQ(os::readFirstLine(app + "/CHEMIN.ZC").value_or(QString()), "/ailleurs/");
    // A firm without address lines still gets its name on the picture.
    auto z = db::Database::open(folder + "zendaro.mdb");
    const QImage bare = data::letterheadPicture(data::CompanyIdentity::read(*z));
    EXPECT_GT(inkIn(bare, 0, 60), 0.02);
    // Exact equality holds because no dark pixel at all gives exactly 0.
    EXPECT_EQ(inkIn(bare, 70, 240), 0.0);
}
