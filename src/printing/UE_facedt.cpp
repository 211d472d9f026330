#include "printing/UE_facedt.h"

#include "printing/DQ_facedt.h"

using printing::PlacedText;

printing::PrintFormSetup UE_facedt::formSetup() {
    printing::PrintFormSetup s = DQ_facedt::formSetup();
    s.caption = QStringLiteral("Edition des Factures - Tobrin Vardelle -");
    s.hidesReprintDialog = true;
    // The firm's letterhead page under the preview, when it gave one.
    s.background = QStringLiteral("\\UE_fond.jpg");
    s.companyBackground = QSize();
    return s;
}

printing::PageLayout UE_facedt::pageLayout() {
    printing::PageLayout l = DQ_facedt::pageLayout();
    l.picture = QStringLiteral("\\UE_logo.jpg");
    l.pictureX = 100;
    l.pictureY = 500;
    // The trade lines over the logo; the settings file may give each one whole.
    l.letterhead = {
        {QString(), 200, 500, 16, QStringLiteral("ligne1"), PlacedText::kCompanyName},
        {QStringLiteral(" en"), 1100, 1100, 16, QStringLiteral("ligne2")},
        {QStringLiteral("Bassin"), 200, 1900, 14, QStringLiteral("ligne3")},
        {QStringLiteral("Cascade                    Etanchéité"), 200, 2200, 14, QStringLiteral("ligne4")},
        {QStringLiteral("Eclairage Extérieur    Filtration"), 200, 2500, 14, QStringLiteral("ligne5")},
    };
    l.pageFoot.clear();
    l.footPicture = QStringLiteral("\\UE_pied.bmp");
    l.footPictureX = 2000;
    l.footPictureY = 15000;
    l.bodySize = 8;
    // The trade lines name the firm; its rows follow under them.
    l.senderX = 200;
    l.senderY = 2950;
    l.senderNamed = true;
    l.invoiceFoot.clear();
    return l;
}

UE_facedt::UE_facedt() : LayoutForm(QStringLiteral("UE_facedt"), formSetup(), pageLayout()) {}

#include "moc_UE_facedt.cpp"
