#include "printing/YV_facedt.h"

#include "printing/WU_facedt.h"

using printing::LineFigure;

printing::PrintFormSetup YV_facedt::formSetup() {
    printing::PrintFormSetup s = WU_facedt::formSetup();
    s.caption = QStringLiteral("Version YORVE FRANCE");
    // A range without a document names no invoice: two blanks before the
    // colon at the loading, one at the print run.
    s.openingUnknownPrefix = QStringLiteral("Numéro  : ");
    s.unknownPrefix = QStringLiteral("Numéro : ");
    return s;
}

printing::PageLayout YV_facedt::pageLayout() {
    printing::PageLayout l = WU_facedt::pageLayout();
    l.font = QStringLiteral("Courier New");
    l.letterhead.clear();
    // The firm's block at the top left, over the VAT number.
    l.senderX = 200;
    l.senderY = 300;
    l.senderNamed = false;
    l.titles.clear();
    printing::PageTop& t = l.top;
    t.customerX = 5900;
    t.customerY = 2600;
    t.customerSize = 12;
    l.pageNumberX = 9800;
    l.pageNumberY = 14300;
    l.firstRow = 6400;
    l.pageLimit = 12200;
    l.rowStep = 200;
    l.bodySize = 8;
    l.linesBold = true;
    l.vatCodeX = 5400;
    l.labelRight = 0;   // the designations end at the VAT code
    l.figures = {{LineFigure::Quantity, 6300, 3},
                 {LineFigure::GrossPrice, 7700},
                 {LineFigure::LineDiscount, 8500},
                 {LineFigure::NetPrice, 9700},
                 {LineFigure::Amount, 10800, 2, QString(), QStringLiteral(" ")}};
    l.footSize = 8;
    l.footBold = true;
    l.totalRow = 12600;
    l.totalEdge = 10800;
    l.totalCurrency = true;
    l.discountRows = printing::PageLayout::DiscountRows::RateThenAmount;
    l.vatRowsFrom = 13800;
    l.vatRowStep = 165;   // rows of 8 points, one under the other
    l.vatRowsLimit = 15000;
    l.carriageLabelX = 800;
    l.carriagePaidX = 800;
    l.carriagePaidText = QStringLiteral("FRANCO");
    l.depositX = 7000;
    l.netFont = l.font;
    l.netEdge = 10200;
    l.netY = 14000;
    l.showsEquivalent = false;
    l.termsX = 3200;
    l.termsY = 15200;
    l.termsBold = true;
    l.termsPrefix.clear();
    l.termsDue = QStringLiteral(" -- ECHEANCE LE ");
    l.documentFoot.clear();
    // The preview shows the customer's order and no currency line, and
    // counts the codes "0" to "3".
    l.previewReferenceLabel = QStringLiteral("Commande  ");
    l.previewCurrencyLine = false;
    l.previewVatCodes = 4;
    return l;
}

YV_facedt::YV_facedt() : LayoutForm(QStringLiteral("YV_facedt"), formSetup(), pageLayout()) {}

void YV_facedt::PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    p.setFontName(layout().font);
    p.setFontBold(true);
    PrintCustomerBlock(p, doc);
    p.setFontSize(8);
    p.printAt(500, 2900, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
    if (h.vatExemption == QLatin1String("E")) p.printAt(500, 2600, layout().exemptText);
    p.setFontSize(10);
    p.printAt(400, 4400, QStringLiteral(" CLIENT N° ") + h.customer);
    p.printAt(350, 5200, h.dateText() + QStringLiteral("  ") + h.number + QStringLiteral("     ") + h.representative);
    p.setFontSize(8);
    QString order = QStringLiteral(" Commande : ") + h.supplier;
    if (h.orderDate.isValid()) order += QStringLiteral(" du ") + h.orderDateText();
    // An order as long as the header box takes stays whole on the page.
    printing::printWhole(p, 6500, 5200, order, frameRight() - printing::kColumnGap);
}

#include "moc_YV_facedt.cpp"
