#include "printing/ZH_facedt.h"

#include "platform/os/os.h"
#include "shell/globals.h"

#include <QFileInfo>
#include <algorithm>

using printing::LineFigure;
using printing::PlacedText;
using printing::TemplateShape;

namespace {
// The rules of the reference-and-vehicle box: the title, reference and
// customer zone left of the first, then the vehicle's five cells.
constexpr double kVehicleRules[] = {4000, 5500, 7000, 8500, 9500};
double pageFrameRight(ZH_facedt::Style style) { return style == ZH_facedt::Style::Pictures ? 11150 : 11500; }
} // namespace

printing::PrintFormSetup ZH_facedt::formSetup(Style style) {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Facturation Garage");
    s.sources = printing::SourceTable::salesDocuments(true);
    s.widthTwips = 9855;
    s.honoursBillOption = true;
    // The pictures' letterhead is asked for once per run.
    if (style == Style::Pictures) s.letterhead = QStringLiteral("\\YW_entete.bmp");
    return s;
}

printing::PageLayout ZH_facedt::pageLayout(Style style) {
    const bool pictures = style == Style::Pictures;
    const double right = pageFrameRight(style), vatBottom = pictures ? 14300 : 14500;
    printing::PageLayout l;
    l.font = QStringLiteral("baskerville old face");
    l.templateColour = QColor(0, 0, 0);
    l.penWidth = 3;
    // The customer's box, the line and VAT tables, and between them the box
    // of the reference and the vehicle.
    l.shapes = printing::tableShapes(
        right, pictures ? std::vector<double>{6500, 7400, 8300, 9000, 9900, 10900} : std::vector<double>{7400, 8300, 9500, 10900},
        vatBottom, false);
    using S = TemplateShape;
    l.shapes.push_back({S::Box, 100, 4500, right, 5700});
    for (double x : kVehicleRules) l.shapes.push_back({S::Rule, x, 4500, x, 5700});
    l.shapes.push_back({S::Rule, kVehicleRules[0], 5000, right, 5000});

    l.headings = {{QStringLiteral("MARQUE"), 4100, 4700, 9}, {QStringLiteral("MODELE"), 5600, 4700},
                  {QStringLiteral("Immatriculation"), 7100, 4700}, {QStringLiteral("Kms"), 8700, 4700},
                  {QStringLiteral("VIN"), 10500, 4700}};
    if (pictures) {
        l.headings.insert(l.headings.end(), {{QStringLiteral("DESIGNATION"), 2500, 5900, 10},
                                             {QStringLiteral("QUANTITE"), 6550, 5900, 7},
                                             {QStringLiteral("P.U."), 7800, 5900},
                                             {QStringLiteral("% Rem."), 8400, 5900},
                                             {QStringLiteral("P.U.Net"), 9200, 5900},
                                             {QStringLiteral("Montant HT"), 10000, 5900, 8},
                                             // The letters of the head one under the other,
                                             // clear of the rules over and under them.
                                             {QStringLiteral("T"), 11000, 5720, 7},
                                             {QStringLiteral("V"), 11000, 5860},
                                             {QStringLiteral("A"), 11000, 6000},
                                             {QString(), 0, 0, 8}});
    } else {
        l.headings.insert(l.headings.end(), {{QStringLiteral("DESIGNATION"), 2500, 5900, 10},
                                             {QStringLiteral("QUANTITE"), 7500, 5900, 7},
                                             {QStringLiteral("P.U. DE VENTE"), 8400, 5900},
                                             {QStringLiteral("MONTANT HT"), 9600, 5900, 8},
                                             {QStringLiteral("TVA"), 11000, 5900}});
        // The firm's ten lines; the settings file gives them ("ligne1" to "ligne10").
        l.letterhead = {
            {QString(), 200, 200, 12, QStringLiteral("ligne1"), PlacedText::kCompanyName},
            {QString(), 200, 500, 12, QStringLiteral("ligne2")},
            {QString(), 6500, 500, 12, QStringLiteral("ligne3")},
            {QString(), 200, 800, 12, QStringLiteral("ligne4"), 0},
            {QString(), 6500, 800, 12, QStringLiteral("ligne5")},
            {QString(), 200, 1200, 12, QStringLiteral("ligne6"), 1},
            {QString(), 200, 1500, 12, QStringLiteral("ligne7"), 2},
            {QString(), 200, 1900, 12, QStringLiteral("ligne8"), 3},
            {QString(), 200, 2200, 12, QStringLiteral("ligne9")},
            {QString(), 200, 2500, 12, QStringLiteral("ligne10")},
        };
    }
    l.headings.insert(l.headings.end(), {{QStringLiteral("TVA"), 120, 13200, 6},
                                         {QStringLiteral("TAUX TVA"), 600, 13200, 8},
                                         {QStringLiteral("BASE TVA"), 2300, 13200},
                                         {QStringLiteral("MONTANT TVA"), 3650, 13200},
                                         {QStringLiteral("MONTANT TTC"), 5300, 13200},
                                         {QStringLiteral("NET A PAYER"), 9800, 13200}});
    l.titles = printing::familyTitles();
    l.exemptText = QStringLiteral("Exonération de TVA, Article 262 ter 1 du CGI");
    l.pageLimit = 11300;
    l.vatCodes = 6;
    l.notesSeparator = false;
    if (pictures) {
        l.vatCodeX = 11000;
        l.figures = {{LineFigure::Quantity, 7200},   {LineFigure::GrossPrice, 8100}, {LineFigure::LineDiscount, 8800},
                     {LineFigure::NetPrice, 9700},   {LineFigure::Amount, 10700}};
    } else {
        l.vatCodeX = 11150;
        l.figures = {{LineFigure::Quantity, 7900}, {LineFigure::NetPrice, 9100}, {LineFigure::Amount, 10500}};
    }
    l.discountRows = printing::PageLayout::DiscountRows::SignedAmount;
    l.discountLabel = QStringLiteral("Remise sur facture :");
    l.earlyPaymentLabel = QStringLiteral("Escompte sur facture :");
    l.appliesSurcharge = true;
    l.surchargeLabel = pictures ? QStringLiteral("Récupération des déchets :") : QStringLiteral("Majoration :");
    l.vatRowsLimit = vatBottom - 150;
    l.previewSurcharge = true;
    l.netWord = QStringLiteral("  Euros");
    if (pictures) {
        // The payment terms stand under the VAT frame, the column gap below
        // its foot, clear of the banner under them.
        l.termsY = vatBottom + printing::kColumnGap;
        l.vatRowsLimit = 14100;
        l.totalEdge = 10500;
        l.totalLeft = 9900;   // the amount column's rule
    } else {
        l.invoiceFoot = {{QStringLiteral("Adhérent d'un centre de gestion agréé, acceptant à ce titre les"), 6800, 14600},
                         {QStringLiteral("règlements par chèque. Pénalités de retard de 1.5% mensuel"), 6800, 14800}};
    }
    return l;
}

ZH_facedt::ZH_facedt()
    : LayoutForm(QStringLiteral("ZH_facedt"), formSetup(shell::edition().printing.garageStyle),
                 pageLayout(shell::edition().printing.garageStyle)),
      style_(shell::edition().printing.garageStyle) {}

void ZH_facedt::Form_Load() {
    bottom_ = QImage();
    if (style_ == Style::Pictures) {
        const QString file = os::findPath(gl_chemin + QStringLiteral("\\YW_pied.bmp"));
        if (QFileInfo::exists(file)) bottom_.load(file);
    }
    LayoutForm::Form_Load();
}

void ZH_facedt::printLetterhead(print::PrintSurface& p) {
    if (style_ != Style::Pictures || x_preimp != QLatin1String("O")) return;
    if (!letterhead().isNull()) p.paintPicture(letterhead(), 0, 0);
    else printCompanyIdentity(p, 200, 300);
    if (!bottom_.isNull()) p.paintPicture(bottom_, 0, 14800);
}

void ZH_facedt::PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    p.setFontName(layout().font);
    p.setFontBold(true);
    PrintCustomerBlock(p, doc);
    p.setFontSize(11);
    const QString title = printedTitle(handOff().kind);
    if (!title.isEmpty()) p.printAt(200, 4500, title + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFontSize(9);
    // The zone left of the vehicle: a reference as long as its field holds
    // and the VAT number stay whole short of the make's cell, smaller and on
    // further rows where they must; a row that follows such rows moves down
    // under them.
    const double zoneRight = kVehicleRules[0] - printing::kColumnGap;
    QString reference = h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    double next = 5100;
    if (!reference.isEmpty())
        next = std::max(next, 4800 + printing::printWhole(p, 200, 4800, QStringLiteral("REFERENCE : ") + reference, zoneRight));
    QString customer = QStringLiteral("CLIENT N° ") + h.customer;
    const QString nic = doc.customerText("clt_nic").trimmed();
    if (!nic.isEmpty()) customer += QStringLiteral(" / N° TVA : ") + nic;
    next = std::max(5400.0, next + printing::printWhole(p, 200, next, customer, zoneRight));
    if (h.vatExemption == QLatin1String("E")) {
        p.setFontSize(8);
        p.printAt(200, next, layout().exemptText);
    }
    // The vehicle under its heads, in the size then current (8 points on an
    // exempt document), each value inside its own cell: smaller where it
    // must, and cut at the cell's rule when even the smallest size is too wide.
    const double y = 5200;
    const bool vehicle = !h.delivery1.trimmed().isEmpty() || !h.delivery2.trimmed().isEmpty() ||
                         !h.delivery3.trimmed().isEmpty() || !h.registration.trimmed().isEmpty();
    const struct {
        double x;
        QString text;
    } cells[] = {{4100, h.delivery1.trimmed()},
                 {5600, h.delivery2.trimmed()},
                 {7300, h.registration.trimmed()},
                 {8800, vehicle || h.km != 0 ? QString::number(h.km, 'f', 0) : QString()},
                 {9700, h.delivery3.trimmed()}};
    for (size_t i = 0; i < std::size(cells); ++i) {
        // The last cell ends at the frame, inside what the printer prints.
        const double cellRight = i + 1 < std::size(kVehicleRules) ? kVehicleRules[i + 1]
                                                                  : std::min(pageFrameRight(style_), printing::kPrintableRight);
        if (!cells[i].text.isEmpty()) printing::printFittedBlock(p, {{cells[i].x, y, cells[i].text}}, cellRight - printing::kColumnGap);
    }
}

printing::HeaderTotals ZH_facedt::headerTotals(const printing::DocumentTotals& t) const {
    // The surcharge's amount is kept with the document; its rate stays as typed.
    printing::HeaderTotals h = printing::HeaderTotals::of(t);
    h.keepsSurcharge = true;
    return h;
}

#include "moc_ZH_facedt.cpp"
