#include "printing/DQ_facedt.h"

#include "printing/QV_facedt.h"

using printing::PlacedText;

printing::PrintFormSetup DQ_facedt::formSetup() {
    printing::PrintFormSetup s = QV_facedt::formSetup();
    s.caption = QStringLiteral("Edition des Factures - Dorwin Marsec -");
    s.hidesReprintDialog = false;
    s.widthTwips = 11850;
    s.heightTwips = 10380;
    // The firm's name and address in the window's corner.
    s.background = QStringLiteral("\\DQ_fond.bmp");
    s.companyBackground = QSize(312, 185);
    return s;
}

printing::PageLayout DQ_facedt::pageLayout() {
    printing::PageLayout l = QV_facedt::pageLayout();
    l.font = QStringLiteral("lucida sans unicode");
    l.templateColour = QColor(0, 0, 0);
    l.shapes = printing::navyShapes();
    l.headings = printing::navyHeadings();
    // The page's face is wider than the one the heads were placed for: the
    // price head starts nearer its rule so that it ends before the next one.
    for (PlacedText& h : l.headings)
        if (h.text == QLatin1String("P.U. DE VENTE")) h.x = 8330;
    // The firm's texts; the settings file may give each one whole.
    l.letterhead = {
        {QStringLiteral("Ets "), 200, 500, 16, QStringLiteral("ligne1"), PlacedText::kCompanyName},
        {QString(), 200, 1000, 14, QStringLiteral("ligne2"), 0},
        {QString(), 200, 1400, 14, QStringLiteral("ligne3"), 1},
        {QString(), 200, 1900, 12, QStringLiteral("ligne4"), 2},
        {QString(), 200, 2200, 12, QStringLiteral("ligne5"), 3},
    };
    l.letterheadBold = false;
    l.senderX = -1;   // the firm's lines above are its company row
    l.pageFoot = {
        {QStringLiteral("ETS "), 1000, 15500, 10, QStringLiteral("legal"), PlacedText::kCompanyName},
        {QString(), 3000, 15800, 10, QStringLiteral("banque")},
    };
    l.linesBold = false;
    l.unitSeparator = QStringLiteral("  ");
    l.quantityEdge = 7800;
    l.netSize = 10;
    l.netInPageFont = true;
    l.netGrouped = true;
    l.netWord = QStringLiteral(" Euros");
    l.invoiceFoot = {{QString(), 100, 15100, 0, QStringLiteral("assurance")}};
    // The preview stands below the window's picture: 23 rows from 3750.
    l.previewTop = 2000;
    l.previewPageLimit = 8000;
    l.previewTotalsY = 8400;
    return l;
}

DQ_facedt::DQ_facedt() : LayoutForm(QStringLiteral("DQ_facedt"), formSetup(), pageLayout()) {}

#include "moc_DQ_facedt.cpp"
