/*
 * Describes a text-only sales page by coordinates and gives its article lines a type style of
 * their own. The static formSetup() and pageLayout() go to LayoutForm through the constructor.
 * While lines are printed, lineStyle() asks styleOf() for the style, applies it to the surface and
 * returns the step down to the row.
 */
#include "printing/WU_facedt.h"

#include "platform/vb/vb.h"

using printing::LineFigure;
using printing::PlacedText;

printing::PrintFormSetup WU_facedt::formSetup() {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Edition Documents Orvin Tev Quelmar");
    s.sources = printing::SourceTable::salesDocuments(false);
    return s;
}

printing::PageLayout WU_facedt::pageLayout() {
    printing::PageLayout l;
    l.font = QStringLiteral("Verdana");
    l.templateColour = QColor(0, 0, 0);
    // The firm's telephone and fax lines, from the settings file; without
    // them, the firm's name.
    l.letterhead = {{QString(), 4000, 1200, 9, QStringLiteral("ligne1"), PlacedText::kCompanyName},
                    {QString(), 4000, 1500, 9, QStringLiteral("ligne2")}};
    // Without them, the firm's rows under its name, in place of the second
    // line and clear of the customer.
    l.senderX = 4000;
    l.senderY = 1500;   // ligne2's row: both never print together
    l.senderNamed = true;
    // Only invoices, delivery notes and quotations are given a title here.
    l.titles = {{documents::Kind::FAC, QStringLiteral("FACTURE N° ")},
                {documents::Kind::BLV, QStringLiteral("BON LIVRAISON N° ")},
                {documents::Kind::DEV, QStringLiteral("DEVIS N° ")}};
    printing::PageTop& t = l.top;
    t.customerY = 2500;
    t.customerSize = 10;
    t.titleY = 4100;
    t.titleSize = 8;
    t.titleUnderlined = false;
    t.detailsSize = 8;
    // The rows of the top are 300 apart and some are shared: title and exemption text at 4100,
    // reference and VAT number at 4400, customer number alone at 4700. A longer text on a shared
    // row needs a look at its neighbour.
    t.referenceY = 4400;
    t.referenceAlways = true;
    t.customerNumberY = 4700;
    t.nicY = 4400;
    t.nicLabel = QStringLiteral("N° Intracommunautaire :");
    t.nicOnlyWhenKnown = true;
    l.exemptText = QStringLiteral("Exonération de TVA, Article 262 ter 1 du CGI");
    l.exemptY = 4100;
    // Lines may run from 5500 to 11600, about twenty rows at a step of 300. The 600 units left
    // before the total at 12200 keep the last line clear of it.
    l.firstRow = 5500;
    l.pageLimit = 11600;
    l.vatCodes = 6;
    l.notesSeparator = false;
    l.vatCodeX = -1;
    // Right edges. The amount's 10900 is also totalEdge, so the total stands under the column it
    // sums; change both together.
    l.figures = {{LineFigure::Quantity, 8200}, {LineFigure::NetPrice, 9500}, {LineFigure::Amount, 10900}};
    // The paper has no rules: the designations stop short of the widest
    // quantity, which ends at 8200.
    l.labelRight = 7000;
    l.footSize = 9;
    l.footBold = false;
    l.totalRow = 12200;
    l.footLabelX = 1800;
    l.footRateEdge = 4500;
    l.totalEdge = 10900;
    l.vatRowsFrom = 13500;
    l.vatRowsLimit = 14600;   // the last row's letters above the payment terms
    l.carriageRowStep = 150;
    l.codeX = 300;
    l.carriagePaidX = 600;
    l.depositX = 6800;
    l.depositEdge = 8300;
    l.netEdge = 10100;
    l.netY = 13500;
    // Copies the font chosen at the top, so it has to come after that assignment.
    l.netFont = l.font;
    l.netWord = QStringLiteral("  ");
    l.netCurrency = true;
    l.equivalentY = 14000;
    l.equivalentEdge = 10300;
    l.termsX = 500;
    l.termsY = 14800;
    l.termsSize = 8;
    l.termsBold = false;
    l.termsPrefix = QStringLiteral("Mode de règlement :");
    l.documentFoot = {
        {QStringLiteral("Pas d'escompte pour paiement anticipé  ---  Retard de paiement : pénalités d'une fois et demie "
                        "le taux d'intérêt légal."),
         500, 15100, 8},
        {QStringLiteral("N°Intracommunautaire : "), 6500, 15300, 8, QStringLiteral("tva")},
    };
    return l;
}

WU_facedt::WU_facedt() : LayoutForm(QStringLiteral("WU_facedt"), formSetup(), pageLayout()) {}

WU_facedt::LineStyle WU_facedt::styleOf(const data::DocumentLine& l) {
    LineStyle s;
    // Null and empty differ: a null sub-family leaves the line plain, while an empty one is
    // underlined because it does not end in "NS". "G" gives bold and underlined, "GNS" bold only.
    if (!l.subFamily.isNull()) {
        s.bold = l.subFamily.startsWith(QLatin1Char('G'));
        s.underline = !l.subFamily.endsWith(QLatin1String("NS"));
    }
    double size = 10;
    if (!l.family.isNull()) {
        // Val reads the leading number and gives 0 for text without one; a size of 0 or less is
        // not taken over, and the type stays at 10 points.
        size = vb::Val(l.family);
        if (size > 0) s.size = size;
    }
    // Only 10 and 9 have a step of their own: 10 gives 300, 9 gives 250, and 8, for example, 200.
    // A null family counts as 10.
    s.advance = size == 10 ? 300 : size == 9 ? 250 : 200;
    return s;
}

// All three attributes are set for every line, on or off, so that a bold or underlined line does
// not pass its style to the next.
double WU_facedt::lineStyle(print::PrintSurface& p, const data::DocumentLine& l) {
    const LineStyle s = styleOf(l);
    p.setFontBold(s.bold);
    p.setFontUnderline(s.underline);
    p.setFontSize(s.size);
    return s.advance;
}

#include "moc_WU_facedt.cpp"
