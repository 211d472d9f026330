#include "printing/TL_facedt.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "printing/WU_facedt.h"

using printing::PlacedText;
using vb::Money;

printing::PrintFormSetup TL_facedt::formSetup() {
    printing::PrintFormSetup s = WU_facedt::formSetup();
    s.caption = QStringLiteral("Version GRAINES TIMOL");
    s.sources.byKind.push_back({documents::Kind::FBL, QStringLiteral("vente.mdb")});
    s.printsDeliveryInvoices = true;
    return s;
}

printing::PageLayout TL_facedt::pageLayout() {
    printing::PageLayout l = WU_facedt::pageLayout();
    l.font = QStringLiteral("Courier New");
    l.letterhead.clear();
    // The firm's block at the top left, clear of the title.
    l.senderX = 200;
    l.senderY = 300;
    l.senderNamed = false;
    l.titles = {{documents::Kind::FAC, QStringLiteral("FACTURE N° ")},
                {documents::Kind::BLV, QStringLiteral("COLISSAGE/EXPEDITION N° ")},
                {documents::Kind::DEV, QStringLiteral("PROFORMA N° ")}};
    l.top.invoicingAddress = true;
    // The preview: the invoicing address, the shipping row, the packages.
    l.previewReferenceLabel = QStringLiteral("EXPEDITION ");
    l.previewPackages = true;
    l.top.customerSize = 12;
    l.pageNumberY = 15600;
    l.firstRow = 6200;
    l.pageLimit = 12000;
    l.rowStep = 200;
    l.bodySize = 8;
    l.textLines = false;
    l.footSize = 8;
    l.footBold = true;
    l.totalLabel = QStringLiteral("TOTAL HT :");
    l.totalRow = 12400;
    l.totalEdge = 10400;
    l.totalCurrency = true;
    l.vatRowsFrom = 13600;
    l.vatRowsLimit = 15000;
    l.rateEdge = 1000;
    l.baseEdge = 2700;
    l.vatEdge = 4000;
    l.withTaxEdge = 5500;
    l.carriageLabelX = 800;
    l.carriageRowStep = 0;   // the carriage rows keep the VAT rows' step,
    l.carriagePaidStep = 150;   // the carriage-paid row comes closer
    l.carriagePaidX = 800;
    // The deposit's label and amount share one row, under the package counts.
    l.depositX = 6100;
    l.depositY = 14400;
    l.depositEdge = 8500;
    l.netFont = l.font;
    l.netY = 13700;
    l.netWord = QStringLiteral(" ");
    l.equivalentX = 9000;
    l.termsX = 300;
    l.termsY = 15200;
    l.termsBold = true;
    l.termsPrefix = QStringLiteral("Mode de Règlement : ");
    l.termsDue = QStringLiteral(" -- ECHEANCE LE ");
    // The firm's two bank lines, from the settings file.
    l.documentFoot = {{QString(), 300, 15400, 8, QStringLiteral("banque1")}, {QString(), 300, 15600, 8, QStringLiteral("banque2")}};
    return l;
}

TL_facedt::TL_facedt() : LayoutForm(QStringLiteral("TL_facedt"), formSetup(), pageLayout()) {
    asking_.confirmRewrite = [](const db::Recordset& bill) {
        ui::MsgBox(bill.text("trt_edit") == QLatin1String("N") ? QStringLiteral("La traite/Lcr n'a pas été éditée")
                                                                : QStringLiteral("La traite/Lcr a déjà été éditée"));
        return ui::MsgBox(QStringLiteral("Voulez-vous regénérer la traite? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    };
}

const printing::BillPolicy& TL_facedt::billPolicy() const { return deliveryInvoicing() ? silent_ : asking_; }

void TL_facedt::startLines() { xnbs = xnbb = xnbc = 0; }

double TL_facedt::lineStyle(print::PrintSurface& p, const data::DocumentLine&) {
    p.setFontBold(true);
    p.setFontUnderline(false);
    return 200;
}

namespace {
// The designation column of the lines, from its left edge.
constexpr double kDesignationX = 1400;

bool packingLine(const data::DocumentLine& l) { return l.label.left(10) == QLatin1String("COLISSAGE/"); }
} // namespace

QStringList TL_facedt::designationRows(print::PrintSurface& p, const data::DocumentLine& l) const {
    const QString joined = l.label2.isNull() ? l.label : l.label + QLatin1Char('/') + l.label2;
    if (joined.size() <= 55 && labelRows(p, joined, kDesignationX).size() == 1) return {joined};
    QStringList rows;
    if (!l.label.isEmpty()) rows << labelRows(p, l.label, kDesignationX);
    if (!l.label2.isEmpty()) rows << labelRows(p, l.label2, kDesignationX);
    return rows;
}

int TL_facedt::articleRows(print::PrintSurface& p, const data::DocumentLine& l) {
    // A packing line: its heading, then its carriage.
    if (packingLine(l)) return int(labelRows(p, l.label, kDesignationX).size()) + 1;
    return std::max<int>(1, int(designationRows(p, l).size()));
}

void TL_facedt::PrintArticleLine(print::PrintSurface& p, const data::DocumentLine& l) {
    const bool taxed = l.article != QLatin1String("TX");
    if (taxed) p.printAt(50, Y, l.article);
    if (packingLine(l)) {
        // A packing line: its heading, then its carriage on the next row.
        p.setFontUnderline(true);
        const QStringList heading = labelRows(p, l.label, kDesignationX);
        for (qsizetype i = 0; i < heading.size(); ++i) {
            if (i > 0) Y += 200;
            p.printAt(kDesignationX, Y, heading[i]);
        }
        p.setFontUnderline(false);
        QString carriage;
        if (!l.netPrice.isZero()) carriage = QStringLiteral("Port exo : ") + l.netPrice.toText(2);
        if (!l.ht.isZero()) carriage = QStringLiteral("Port ht : ") + l.ht.toText(2);
        Y += 200;
        p.printAt(1400, Y, carriage);
    } else {
        const QStringList rows = designationRows(p, l);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i > 0) Y += 200;
            p.printAt(kDesignationX, Y, rows[i]);
        }
        // The count and the kind of the packages, the quantity after both.
        double packages = 7000;
        if (!l.count.isNull()) {
            p.printAt(7000, Y, l.count);
            packages += p.textWidth(l.count);
        }
        if (!l.unitCode.isNull() && l.unitCode != QLatin1String("X")) {
            p.printAt(7350, Y, l.unitCode);
            packages = std::max(packages, 7350 + p.textWidth(l.unitCode));
        }
        const Money qty = Money::fromDouble(l.quantity);
        // Each figure keeps a blank from the text before it, so that the
        // unit and a price never read as one word: the largest print smaller.
        const double apart = p.textWidth(QStringLiteral(" "));
        double end = 0;
        if (!qty.isZero()) end = 8350;
        if (!l.unit.isNull()) {
            p.printAt(8550, Y, l.unit);
            end = 8550 + p.textWidth(l.unit);
        }
        if (!qty.isZero()) printing::printRightWithin(p, 8350, Y, qty.toText(3), packages + apart, printing::kSmallestFigure);
        if (!l.netPrice.isZero()) {
            // A price with more decimals never runs into the unit: it
            // moves right of it rather.
            const QString price = printing::priceFigure(l.netPrice);
            const double left = end > 0 ? end + apart : 0;
            if (9350 - p.textWidth(price) >= left) p.printAt(9350 - p.textWidth(price), Y, price);
            else if (left + p.textWidth(price) <= 10700 - p.textWidth(l.ht.toText(2)) - apart) p.printAt(left, Y, price);
            else printing::printRightWithin(p, 9350, Y, price, left, printing::kSmallestFigure);
            end = 9350;
        }
        if (!l.ht.isZero()) printing::printRightWithin(p, 10700, Y, l.ht.toText(2), end + apart, printing::kSmallestFigure);
    }
    if (taxed) p.printAt(11000, Y, l.vatCode);
    countLine(l);
    // The packages of the line by their kind.
    if (!l.count.isNull()) {
        const double n = vb::Val(l.count);
        if (l.unitCode == QLatin1String("S")) xnbs += n;
        else if (l.unitCode == QLatin1String("B")) xnbb += n;
        else if (l.unitCode == QLatin1String("C")) xnbc += n;
    }
}

void TL_facedt::PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    p.setFontName(layout().font);
    p.setFontBold(true);
    p.setFontSize(12);
    const QString title = printedTitle(handOff().kind);
    if (!title.isEmpty())
        p.printAt(handOff().kind == documents::Kind::BLV ? 5000 : 6700, 1200,
                  title + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFontSize(9);
    printTexts(p, {{QString(), 50, 2800, 9, QStringLiteral("tva")}});
    PrintCustomerBlock(p, doc);
    p.setFontSize(9);
    if (doc.hasCustomer()) p.printAt(50, 3300, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
    if (h.vatExemption == QLatin1String("E")) p.printAt(50, 3600, layout().exemptText);
    p.setFontSize(11);
    QString shipping = QStringLiteral("EXPEDITION ") + h.supplier;
    if (h.orderDate.isValid()) shipping += QStringLiteral(" du ") + h.orderDateText();
    // A reference as long as the header box takes stays whole, short of the
    // currency line beside it.
    printing::printWhole(p, 50, 5000, shipping, 6500 - printing::kColumnGap);
    p.printAt(6500, 5000, QStringLiteral("LES PRIX SONT EXPRIMES EN ") + h.currency);
    p.setFontBold(false);
}

void TL_facedt::afterVatRows(print::PrintSurface& p, const printing::DocumentContext&, const printing::DocumentTotals&) {
    const auto count = [&](double y, const QString& label, double n) {
        if (n != 0) p.printAt(6100, y, label + vb::Str(n).trimmed());
    };
    count(13800, QStringLiteral("Nombre de Sacs : "), xnbs);
    count(14000, QStringLiteral("Nombre Containers : "), xnbc);
    count(14200, QStringLiteral("Nombre de Bigs : "), xnbb);
}

#include "moc_TL_facedt.cpp"
