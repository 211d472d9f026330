/*
 * Takes QV_facedt's setup and page layout as the starting point, then replaces the caption, table
 * shapes, headings and VAT code position and empties the invoice foot, leaving the printing to
 * LayoutForm.
 */
#include "printing/YG_facedt.h"

#include "printing/QV_facedt.h"

printing::PrintFormSetup YG_facedt::formSetup() {
    printing::PrintFormSetup s = QV_facedt::formSetup();
    s.caption = QStringLiteral("SCI GARVELINE");
    return s;
}

printing::PageLayout YG_facedt::pageLayout() {
    printing::PageLayout l = QV_facedt::pageLayout();
    l.shapes = printing::familyShapes(11150);
    l.headings = printing::familyHeadings(QStringLiteral("T"));
    l.vatCodeX = 11000;
    l.invoiceFoot.clear();
    l.piroCompany = true;
    return l;
}

YG_facedt::YG_facedt() : LayoutForm(QStringLiteral("YG_facedt"), formSetup(), pageLayout()) {}

#include "moc_YG_facedt.cpp"
