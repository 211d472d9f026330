// Print rules of the surfaces: fonts through one table, rules in printer
// dots, the page area of the chosen paper, drawing by page.
#include "platform/print/preview.h"
#include "platform/print/surface.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace print;

TEST(FontMap, EveryWindowsNameOfTheTableAndAnUnknownOneMapToInstalledFamilies) {
    struct Case { const char* asked; const char* family; };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},           {"ARIAL NARROW", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"}, {"Time New Roman", "Liberation Serif"},
        {"  times   new roman ", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"VERDANA", "DejaVu Sans"},             {"Trebuchet MS", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},       {"Wingdings Fantaisie", kDefaultFontFamily},
        {"", kDefaultFontFamily},
    };
    for (const Case& c : cases) EXPECT_EQ(mapFontFamily(c.asked), QString::fromLatin1(c.family)) << c.asked;
    const QStringList installed = QFontDatabase::families();
    for (const FontMapping& m : fontMappings()) {
        EXPECT_EQ(mapFontFamily(QString::fromLatin1(m.windowsName)), QString::fromLatin1(m.family));
        if (!installed.isEmpty()) {
            EXPECT_TRUE(installed.contains(QString::fromLatin1(m.family))) << m.family;
        }
    }
}

TEST(PrintRules, DrawWidthCountsPrinterDots) {
    // Width 6 is 6 dots at 600 dpi: 14.4 twips, about 0.25 mm.
    EXPECT_NEAR(6 * kTwipsPerDot, 14.4, 1e-9);
    RecordingSurface rec;
    rec.setDrawWidth(6);
    rec.line(0, 720, 14400, 720);
    rec.endDoc();
    // Drawn at 150 dots per inch (10 twips a dot... 9.6 twips a pixel): the
    // rule is one or two pixels thick, not the 2 mm of screen pixels.
    QImage img(1300, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(150.0 / 1440, 150.0 / 1440);
    renderPage(p, rec.last(), 1);
    p.end();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) dark += qGray(img.pixel(600, y)) < 128;
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, 2);
}

TEST(PrintRules, ThePageAreaIsThatOfThePaperChosen) {
    RecordingSurface rec;
    const double a4 = rec.scaleWidth();
    EXPECT_NEAR(a4, (8.27 - 0.4) * 1440, 40);
    rec.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF(0.2, 0.2, 0.2, 0.2),
                                  QPageLayout::Inch));
    EXPECT_GT(rec.scaleWidth(), a4 * 1.35);
    rec.setOrientation(QPageLayout::Landscape);
    EXPECT_GT(rec.scaleWidth(), rec.scaleHeight());

    PrinterSurface printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setPageSize(QPageSize(QPageSize::Letter));
    const double letter = printer.scaleWidth();
    printer.printer().setPageSize(QPageSize(QPageSize::A5));
    EXPECT_LT(printer.scaleWidth(), letter * 0.8);
}

TEST(PrintRules, APdfThatCannotBeWrittenIsReportedAndNotCountedAsDone) {
    QTemporaryDir dir;
    PrinterSurface printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(dir.filePath("absent/sous/dossier.pdf"));
    printer.printAt(100, 100, "Liste");
    EXPECT_FALSE(printer.endDoc());
    EXPECT_TRUE(printer.lastError().startsWith("Impossible d'écrire le fichier")) << printer.lastError().toStdString();
    EXPECT_TRUE(printer.lastOutput().isEmpty());
}

// A run abandoned once its file was chosen (a refusal after the dialog)
// leaves that file alone: the next run, printed without a dialog, goes to a
// file of its own and not under the name chosen for the other one.
TEST(PrintRules, AnAbandonedRunForgetsTheFileChosenForIt) {
    QTemporaryDir dir;
    PrinterSurface printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    const QString chosen = dir.filePath("Commande de ALPHA.pdf");
    printer.printer().setOutputFileName(chosen);
    printer.killDoc();
    printer.printAt(100, 100, "Facture");
    EXPECT_TRUE(printer.endDoc()) << printer.lastError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_NE(printer.lastOutput(), chosen);
    EXPECT_TRUE(QFileInfo::exists(printer.lastOutput()));
    QFile::remove(printer.lastOutput());

    // a run sent goes to the file chosen for it
    printer.printer().setOutputFileName(chosen);
    printer.printAt(100, 100, "Facture");
    EXPECT_TRUE(printer.endDoc());
    EXPECT_TRUE(QFileInfo::exists(chosen));
}

TEST(PrintRules, OperationsOfAPageAreFoundByPage) {
    RecordingSurface rec;
    for (int page = 1; page <= 50; ++page) {
        rec.printAt(100, 100, QStringLiteral("page %1").arg(page));
        rec.line(0, 200, 1000, 200);
        rec.newPage();
    }
    rec.printAt(100, 100, "fin");
    rec.endDoc();
    const Document& d = rec.last();
    EXPECT_EQ(d.pages, 51);
    EXPECT_EQ(d.pageText(37), "page 37");
    EXPECT_EQ(d.textsOn(51).size(), 1u);
    EXPECT_EQ(d.linesOn(20).size(), 1u);
    EXPECT_TRUE(d.textsOn(52).empty());
}

TEST(PrintRules, ThePreviewKeepsItsPagesAfterEndDoc) {
    PreviewCanvas c;
    c.resize(800, 1100);
    c.printAt(100, 100, "Page un");
    c.newPage();
    c.printAt(100, 100, "Page deux");
    c.endDoc();
    EXPECT_EQ(c.pageCount(), 2);
    EXPECT_EQ(c.drawing().pageText(2), "Page deux");
    QImage img(c.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    c.render(&img);
    bool dark = false;
    for (int y = 0; y < 40 && !dark; ++y)
        for (int x = 0; x < 200 && !dark; ++x) dark = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(dark);
}
