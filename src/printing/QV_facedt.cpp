/*
 * Supplies a setup and a page layout to LayoutForm and overrides none of its methods; NB_facedt
 * starts from both, so a change here reaches that form too.
 */
#include "printing/QV_facedt.h"

printing::PrintFormSetup QV_facedt::formSetup() {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Edition des Factures - QUOVAN -");
    s.sources = printing::SourceTable::salesDocuments(false);
    return s;
}

printing::PageLayout QV_facedt::pageLayout() {
    // Fields not assigned below keep the defaults of PageLayout or of the family helpers.
    printing::PageLayout l;
    l.shapes = printing::familyShapes(11500);
    l.headings = printing::familyHeadings(QStringLiteral("TVA"));
    l.titles = printing::familyTitles();
    l.exemptText = QStringLiteral("Exonération de TVA, Article 262 ter 1 du CGI");
    l.vatCodeX = 11150;
    l.senderX = 200;   // over the frames, left of the customer's box
    l.invoiceFoot = {{QStringLiteral("Voir les conditions générales de vente au verso"), 7000, 14600}};
    return l;
}

QV_facedt::QV_facedt() : LayoutForm(QStringLiteral("QV_facedt"), formSetup(), pageLayout()) {}

#include "moc_QV_facedt.cpp"
