/*
 * Builds a print form from UE_facedt's setup and page layout, with its own columns, headings and
 * totals placement. Before the dialog, askBeforeDialog asks about the letterhead and leaves the
 * answer in withHead_ and the picture in chosen_; printLetterhead reads both, so the questions
 * must come first. The foot of an invoice gets one extra line, put together from the firm's
 * settings. The rest of the printing is left to LayoutForm.
 */
#include "printing/XK_facedt.h"

#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "printing/UE_facedt.h"
#include "shell/globals.h"

#include <QFileInfo>

using printing::LineFigure;
using printing::PlacedText;

printing::PrintFormSetup XK_facedt::formSetup() {
    printing::PrintFormSetup s = UE_facedt::formSetup();
    s.caption = QStringLiteral("Ligue Régionale ");
    s.sources.readsArchives = false;
    s.widthTwips = 15150;
    s.heightTwips = 7380;
    s.background = QStringLiteral("\\XK_fond.bmp");
    s.companyBackground = QSize();
    s.filtersCustomer = true;
    s.hidesReprintDialog = true;
    return s;
}

printing::PageLayout XK_facedt::pageLayout() {
    printing::PageLayout l = UE_facedt::pageLayout();
    l.font = QStringLiteral("baskerville old face");
    l.templateColour = QColor(128, 0, 128);
    l.picture.clear();
    l.letterhead.clear();
    l.footPicture.clear();
    l.senderX = -1;   // the league's rows stand in for a missing letterhead
    // Column rules, headings and figure positions share one horizontal scale and must move
    // together: the quantity, for instance, has its heading at 8000 and its figure at 8400, both
    // between the rules at 7900 and 8700.
    l.shapes = printing::tableShapes(11150, {5900, 6900, 7900, 8700, 9500, 10900});
    l.headings = {
        {QStringLiteral("DESIGNATION"), 1500, 5900, 10}, {QStringLiteral("Nb Joueur"), 6000, 5900, 7},
        {QStringLiteral("Nb Ligne"), 7000, 5800},        {QStringLiteral("par joueur"), 7000, 6000},
        {QStringLiteral("Quantité"), 8000, 5900},        {QStringLiteral("P.U."), 9000, 5900},
        {QStringLiteral("MONTANT"), 9800, 5900, 8},      {QStringLiteral("T"), 11000, 5900},
        {QStringLiteral("TVA"), 120, 13200, 6},           {QStringLiteral("TAUX TVA"), 600, 13200, 8},
        {QStringLiteral("BASE TVA"), 2300, 13200},       {QStringLiteral("MONTANT TVA"), 3650, 13200},
        {QStringLiteral("MONTANT TTC"), 5300, 13200},    {QStringLiteral("NET A PAYER"), 9800, 13200},
    };
    l.top.customerNumberLabel = QStringLiteral("CLUB N° ");
    l.top.nicX = -1;
    l.exemptX = 6000;
    l.bodySize = 10;
    l.footRateEdge = 5300;   // the rates clear of the longest label
    l.linesBold = true;
    l.vatCodeX = 10990;   // the code clear of the frame's side
    l.figures = {{LineFigure::Players, 6600, 0},   {LineFigure::LinesPerPlayer, 7600, 0},
                 {LineFigure::Quantity, 8400, 0},  {LineFigure::NetPrice, 9200},
                 {LineFigure::Amount, 10500}};
    l.netGrouped = false;
    l.netInPageFont = false;
    l.netSize = 11;
    l.netWord = QStringLiteral("  Euros");
    // The payment terms stand beside the club's number, near the top of the last page.
    l.termsX = 6000;
    l.termsY = 5400;
    l.previewQuantityDecimals = 0;
    // The window is lower: the preview stands 2000 twips higher than the invoices'.
    l.previewTop = 0;
    l.previewPageLimit = 6000;
    l.previewTotalsY = 6400;
    return l;
}

XK_facedt::XK_facedt() : LayoutForm(QStringLiteral("XK_facedt"), formSetup(), pageLayout()) {}

// Answering No still returns true, and so does a picture that cannot be loaded. Both members are
// reset first, or a second run would keep the previous run's picture and answer.
bool XK_facedt::askBeforeDialog() {
    chosen_ = QImage();
    withHead_ = false;
    if (ui::MsgBox(QStringLiteral("Edition avec Entete ? "), ui::vbYesNo + ui::vbQuestion) != ui::vbYes) return true;
    // Stays true even when the picture fails to load, which is how printLetterhead tells a missing
    // picture from a declined letterhead.
    withHead_ = true;
    const bool tw36 =
        ui::MsgBox(QStringLiteral("Entete TW36 (si NON-> PH53)? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    const QString name = tw36 ? QStringLiteral("TW36_papier_facture.bmp") : QStringLiteral("PH53_papier_facture.bmp");
    const QString file = os::findPath(gl_chemin + QLatin1Char('\\') + name);
    if (QFileInfo::exists(file)) chosen_.load(file);
    // A missing or unreadable letterhead: the league's rows stand in its place.
    if (chosen_.isNull()) tellMissingLetterhead(name);
    else Image1->setPixmap(QPixmap::fromImage(chosen_));
    return true;
}

void XK_facedt::printLetterhead(print::PrintSurface& p) {
    if (!withHead_) return;
    // Both sides use the same factor, so the picture keeps its proportions: a width of 1240 pixels
    // gives 1240 * 15 / 1.55 = 12000 page units.
    if (chosen_.isNull()) printCompanyIdentity(p, 200, 300);
    else p.paintPicture(chosen_, 0, 0, chosen_.width() * 15.0 / 1.55, chosen_.height() * 15.0 / 1.55);
}

void XK_facedt::afterFoot(print::PrintSurface& p, const printing::DocumentContext&, const printing::DocumentTotals&) {
    if (handOff().kind != documents::Kind::FAC) return;
    // The association's numbers are the installation's settings.
    QStringList parts;
    const QString declared = firmText({QString(), 0, 0, 0, QStringLiteral("declaration")});
    const QString siret = firmText({QString(), 0, 0, 0, QStringLiteral("siret")});
    if (!declared.isEmpty()) parts << QStringLiteral("Association déclarée sous le N° ") + declared;
    if (!siret.isEmpty()) parts << QStringLiteral("N° Siret : ") + siret;
    // Added without a condition, so the list is never empty and an invoice gets this line even
    // when both settings are blank; joining the parts avoids a stray dash when one is missing.
    parts << QStringLiteral("Association non soumise à la TVA");
    p.printAt(2000, 14550, parts.join(QStringLiteral(" - ")));
}

const printing::BillPolicy& XK_facedt::billPolicy() const {
    // The league's invoices are never paid by bill of exchange.
    static const printing::BillPolicy none{1, 0};
    // The caller gets a reference, so the object has to be static to outlive the call.
    return none;
}

#include "moc_XK_facedt.cpp"
