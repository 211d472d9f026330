/*
 * Takes its setup and page from QV_facedt and changes the caption, colour, letterhead and a few
 * line and foot settings, so whatever is not overridden here follows a change made there.
 */
#include "printing/NB_facedt.h"

#include "printing/QV_facedt.h"

using printing::PlacedText;

printing::PrintFormSetup NB_facedt::formSetup() {
    printing::PrintFormSetup s = QV_facedt::formSetup();
    s.caption = QStringLiteral("Edition des Factures - Yannec TRESSOL -");
    return s;
}

printing::PageLayout NB_facedt::pageLayout() {
    printing::PageLayout l = QV_facedt::pageLayout();
    l.templateColour = QColor(0, 128, 0);
    l.picture = QStringLiteral("\\NB_entete.jpg");
    // The firm's lines under the picture; the settings file may give each one
    // whole ("ligne1" to "ligne7").
    l.letterhead = {
        {QStringLiteral("Maçonnerie Générale"), 0, 1500, 10, QStringLiteral("ligne1")},
        {QString(), 0, 1700, 10, QStringLiteral("ligne2"), PlacedText::kCompanyName},
        {QString(), 0, 1900, 10, QStringLiteral("ligne3"), 0},
        {QString(), 0, 2100, 10, QStringLiteral("ligne4"), 1},
        {QString(), 0, 2300, 10, QStringLiteral("ligne5"), 2},
        {QString(), 0, 2550, 10, QStringLiteral("ligne6"), 3},
        {QString(), 0, 2750, 10, QStringLiteral("ligne7"), 4},
    };
    l.senderX = -1;   // the firm's lines above are its company row
    l.linesBold = false;
    l.unitSeparator = QStringLiteral(" ");
    // Drops the conditions-of-sale line that QV_facedt's layout sets for invoices.
    l.invoiceFoot.clear();
    return l;
}

// Both functions are static, so they can be called here before the base class is built.
NB_facedt::NB_facedt() : LayoutForm(QStringLiteral("NB_facedt"), formSetup(), pageLayout()) {}

#include "moc_NB_facedt.cpp"
