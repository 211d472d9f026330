/*
 * Checks the print surfaces by what they record, write or paint. A RecordingSurface gathers text,
 * lines and page breaks and hands them over as a Document at endDoc, so a run has to be ended
 * before last() can show its pages. Other tests hold text widths against known font proportions,
 * let a PrinterSurface write a real PDF, and paint a PreviewCanvas into an image whose pixels are
 * then looked at.
 */
#include "platform/print/preview.h"
#include "platform/print/surface.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace print;

// The second check needs the mapped families on the machine that runs the tests: Qt would quietly
// put another font in place of a missing one, and the widths would no longer be those expected.
// The last case is the fallback for a name the mapping does not know.
TEST(Print, WindowsFontNamesMapToInstalledMetricCompatibleFonts) {
    struct { const char* name; const char* family; } cases[] = {
        {"Arial", "Liberation Sans"}, {"ARIAL NARROW", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"}, {"Time New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Verdana", "DejaVu Sans"}, {"MS Sans Serif", "DejaVu Sans"},
        {"Unknown Font", "DejaVu Sans"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(mapFontFamily(c.name), c.family) << c.name;
        EXPECT_TRUE(QFontDatabase::families().contains(c.family)) << c.family << " is not installed";
    }
}

TEST(Print, OldPrinterRulesHold) {
    RecordingSurface s;
    s.setFont("Arial", 10);
    s.newPage();                          // nothing printed yet: no new page
    EXPECT_EQ(s.page(), 1);
    s.currentX = 500;
    s.currentY = 1000;
    // Read before printing, because print moves currentY down by this height.
    double h = s.textHeight();
    s.print("Ligne 1");
    EXPECT_DOUBLE_EQ(s.currentX, 0);      // back to the start of the line
    EXPECT_DOUBLE_EQ(s.currentY, 1000 + h);
    // currentX is 0 at this point, so after printing it equals the width of the text alone.
    s.print("A", true);
    EXPECT_DOUBLE_EQ(s.currentX, s.textWidth("A"));   // stays on the line
    s.printRight(5000, 2000, "1 234,50");
    s.newPage();
    EXPECT_EQ(s.page(), 2);
    s.printAt(0, 0, "Page 2");
    s.endDoc();
    ASSERT_EQ(s.documents().size(), 1u);
    const Document& d = s.last();
    EXPECT_EQ(d.pages, 2);
    // "Ligne 1", "A" and the amount were all printed before newPage, which puts the amount at
    // index 2.
    ASSERT_EQ(d.textsOn(1).size(), 3u);
    EXPECT_DOUBLE_EQ(d.textsOn(1)[0].y, 1000);   // the top of the text cell
    const TextOp amount = d.textsOn(1)[2];
    // The amount has to be measured in the font it was drawn with; its left x plus that width
    // gives the right edge passed to printRight.
    s.setFont("Arial", 10);
    EXPECT_NEAR(amount.x + s.textWidth("1 234,50"), 5000, 0.01);   // ends exactly at its edge
    EXPECT_EQ(d.pageText(2), "Page 2");
    EXPECT_EQ(s.page(), 1);               // the next run counts from 1 again
    s.endDoc();                           // nothing printed: nothing sent
    EXPECT_EQ(s.documents().size(), 1u);
}

TEST(Print, ARunsTitleEndsWithTheRun) {
    RecordingSurface s;
    s.setDocumentTitle("Inventaire");
    s.printAt(0, 0, "1");
    s.endDoc();
    EXPECT_EQ(s.last().title, "Inventaire");
    EXPECT_EQ(s.documentTitle(), "");     // sent: the next run names itself or none
    // No title is set for this run, so an empty one in its document shows that nothing was carried
    // over from the run before.
    s.printAt(0, 0, "2");
    s.endDoc();
    EXPECT_EQ(s.last().title, "");
    s.setDocumentTitle("Tarifs");         // abandoned after the dialog
    s.killDoc();
    EXPECT_EQ(s.documentTitle(), "");
}

// Widths are in twips, 20 to a point: Arial 10 is 200 twips high, and an "M" of 0.833 em gives
// 0.833 * 200 = 166.6.
TEST(Print, WidthsFollowTheFontAndSize) {
    RecordingSurface s;
    s.setFont("Arial", 10);
    double w10 = s.textWidth("TOTAL");
    s.setFontSize(20);
    EXPECT_NEAR(s.textWidth("TOTAL"), 2 * w10, w10 * 0.05);
    s.setFont("Courier New", 10);
    EXPECT_NEAR(s.textWidth("iiii"), s.textWidth("MMMM"), 1.0);   // fixed pitch
    // The same strings must differ in a proportional font, which shows that their equality in
    // Courier New comes from the font and not from counting characters.
    s.setFont("Arial", 10);
    EXPECT_LT(s.textWidth("iiii"), s.textWidth("MMMM"));
    // Arial 10 pt: "M" is 833/1000 em wide, 166.6 twips
    EXPECT_NEAR(s.textWidth("M"), 166.6, 2.0);
}

TEST(Print, PrinterToPdfAndPreviewCanvas) {
    QTemporaryDir dir;
    PrinterSurface p;
    p.printer().setOutputFormat(QPrinter::PdfFormat);
    p.printer().setOutputFileName(dir.filePath("out.pdf"));
    p.setFont("Arial", 12, true);
    p.printAt(1000, 1000, "FACTURE");
    p.line(1000, 1500, 8000, 1500);
    p.newPage();
    p.printAt(1000, 1000, "Page 2");
    // Ends the run and writes the file, so it must come before the file is opened.
    p.endDoc();
    QFile f(dir.filePath("out.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");

    PreviewCanvas c(nullptr, "Picture1");
    c.resize(800, 1100);
    c.printAt(100, 100, "Aperçu");
    EXPECT_TRUE(c.drawing().contains("Aperçu"));
    QImage img(c.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; filled with white first, it can only show a dark one
    // where render painted.
    img.fill(Qt::white);
    c.render(&img);
    bool dark = false;
    for (int y = 0; y < 40 && !dark; ++y)
        for (int x = 0; x < 200 && !dark; ++x) dark = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(dark);
    c.cls();
    EXPECT_FALSE(c.drawing().contains("Aperçu"));
}

TEST(Print, ThePreviewIsWhitePaperAndWhatLiesOverItKeepsTheWindowsBackground) {
    QWidget window;
    auto* c = new PreviewCanvas(&window, "Visu");
    c->setGeometry(0, 0, 300, 200);
    auto* frame = new QGroupBox("Choix Visu/edition", c);
    // Makes the frame paint its own palette background instead of letting the white canvas show
    // through.
    frame->setAutoFillBackground(true);
    frame->setGeometry(0, 0, 200, 60);
    const QColor windowColour = window.palette().color(QPalette::Window);
    // If the window colour were white, the pixel checks could not tell paper from frame.
    ASSERT_NE(windowColour, QColor(Qt::white));
    EXPECT_EQ(frame->palette().color(QPalette::Window), windowColour);
    const QImage img = window.grab().toImage();
    // (250, 150) is inside the 300 by 200 canvas but outside the 200 by 60 frame; (190, 1) is on
    // the frame's top edge.
    EXPECT_EQ(QColor(img.pixel(250, 150)), QColor(Qt::white));   // the paper
    EXPECT_EQ(QColor(img.pixel(190, 1)), windowColour);           // the frame's corner, beside its title
}
