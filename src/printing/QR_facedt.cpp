#include "printing/QR_facedt.h"

#include "platform/os/os.h"
#include "printing/UE_facedt.h"
#include "shell/globals.h"

#include <QFileInfo>

using printing::LineFigure;
using printing::PlacedText;

namespace {

// The texts of the two letterheads: trade name, motto and e-mail line; the
// settings file of the form may give each one ("nom1", "devise1", "courriel1"...).
struct Letterhead {
    const char* nameKey;
    const char* motto;
    const char* mailKey;
};
constexpr Letterhead kLetterheads[2] = {
    {"nom1", "La Personnalisation n'a que pour seule limite votre imagination", "courriel1"},
    {"nom2", "Roulez en vitres teintées", "courriel2"},
};
const char* const kLogos[2] = {"\\QR_logo1.bmp", "\\QR_logo2.jpg"};

} // namespace

printing::PrintFormSetup QR_facedt::formSetup() {
    printing::PrintFormSetup s = UE_facedt::formSetup();
    s.caption = QStringLiteral("Edition des Factures - QIR -Rastin Vardelle -");
    s.background = QString::fromLatin1(kLogos[0]);
    s.companyBackground = QSize();
    return s;
}

printing::PageLayout QR_facedt::pageLayout() {
    printing::PageLayout l = UE_facedt::pageLayout();
    l.font = QStringLiteral("bank gothic medium");
    l.picture.clear();   // the logo of the letterhead chosen
    // Seven columns; the VAT frame stops at 14100 over a higher foot strip.
    l.shapes = printing::tableShapes(11500, {6800, 7700, 8500, 9200, 9900, 11000}, 14100);
    l.headings = {
        {QStringLiteral("DESIGNATION"), 2500, 5900, 10},  {QStringLiteral("QUANTITE"), 6900, 5900, 5},
        {QStringLiteral("P.U.VENTE"), 7800, 5900},        {QStringLiteral(" % REMISE"), 8550, 5900},
        {QStringLiteral("P.U.VENTE"), 9300, 5900},        {QStringLiteral("PRIX NET HT"), 10000, 5900},
        {QStringLiteral("  TVA"), 11000, 5900},           {QStringLiteral("TVA"), 120, 13100, 6},
        {QStringLiteral("TAUX TVA"), 600, 13100, 8},      {QStringLiteral("BASE TVA"), 2300, 13100},
        {QStringLiteral("MONTANT TVA"), 3650, 13100},     {QStringLiteral("MONTANT TTC"), 5300, 13100},
        {QStringLiteral("NET A PAYER"), 9800, 13100},
    };
    // The owner and telephone lines are the same under both trade names.
    l.letterhead = {
        {QStringLiteral("EURL Rastîn Vardelle"), 200, 2600, 10, QStringLiteral("ligne4")},
        {QStringLiteral("Tél : "), 200, 2900, 10, QStringLiteral("telephone")},
    };
    l.letterheadBold = false;
    l.senderY = 3600;   // the firm's rows under the e-mail line
    l.titles = {{documents::Kind::FAC, QStringLiteral("FACTURE N° ")},
                {documents::Kind::BLV, QStringLiteral("BON LIVRAISON N° ")},
                {documents::Kind::DEV, QStringLiteral("DEVIS N° ")}};
    l.previewTitles = l.titles;
    l.footPicture = QStringLiteral("\\QR_pied.bmp");
    l.figures = {{LineFigure::Quantity, 7300, 2, QStringLiteral("  "), QString(), 6},
                 {LineFigure::GrossPrice, 8400, 2, QString(), QString(), 6},
                 {LineFigure::LineDiscount, 9100, 2, QString(), QString(), 6},
                 {LineFigure::NetPrice, 9800, 2, QString(), QString(), 6},
                 {LineFigure::Amount, 10800, 2, QString(), QString(), 6}};
    l.vatRowsLimit = 13900;   // every row inside the VAT frame
    l.totalEdge = 10500;
    l.totalLeft = 9900;        // the amount column's rule
    l.equivalentEdge = 10300;
    l.netEdge = 10200;
    l.termsY = 14650;   // its descenders clear of the rule under it
    l.termsBold = false;
    // The legal notice in the sizes that keep its rows on the paper (the face
    // the page prints with is wider than the firm's), off the frame's rule.
    l.invoiceFoot = {
        {QStringLiteral("Escompte pour règlement anticipé : 0%. En cas de retard de paiement, une pénalité égale à 3 "
                        "fois le taux d'intérêt légal sera exigible (Décret 2009-138 du 09/02/2009),"),
         250, 14130, 6.5, QString(), PlacedText::kNoCompanyRow, QStringLiteral("calibri")},
        {QStringLiteral("ainsi qu'une indemnité forfaitaire pour frais de recouvrement d'un montant minimum de 40€ pour "
                        "les professionnels (Décret 2012-1115 du 09/10/12)."),
         250, 14330, 7, QString(), PlacedText::kNoCompanyRow, QStringLiteral("calibri")},
    };
    return l;
}

QR_facedt::QR_facedt() : LayoutForm(QStringLiteral("QR_facedt"), formSetup(), pageLayout()) {
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        // name         member      caption                         in        place
        {"Frame1",      Frame1,     "Choisir l'entete à imprimer",  "",       overPreview(0, 840, 3855, 1935)},
        {"Option1(0)",  Option1[0], "QIR",                          "Frame1", down()},
        {"Option1(1)",  Option1[1], "VITRES TEINTEES",              "Frame1", down()},
    };
    // clang-format on
    build(Visu, items);
    QFont f(QStringLiteral("Calibri"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    f.setUnderline(true);
    Frame1->setFont(f);
    for (ui::OptionButton* option : Option1) {
        QFont o(QStringLiteral("Calibri"));
        o.setPointSizeF(9);
        o.setBold(true);
        o.setUnderline(false);
        option->setFont(o);
    }
    Option1[0]->setChecked(true);
}

bool QR_facedt::firstLetterhead() const { return Option1[0]->isChecked(); }

bool QR_facedt::hasOwnLetterhead() const {
    return !logos_[firstLetterhead() ? 0 : 1].isNull() || LayoutForm::hasOwnLetterhead();
}

void QR_facedt::Form_Load() {
    // Every load starts with the first letterhead.
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        logos_[i] = QImage();
        const QString file = os::findPath(gl_chemin + QString::fromLatin1(kLogos[i]));
        if (QFileInfo::exists(file)) logos_[i].load(file);
    }
    LayoutForm::Form_Load();
}

void QR_facedt::printLetterhead(print::PrintSurface& p) {
    const int chosen = firstLetterhead() ? 0 : 1;
    const Letterhead& l = kLetterheads[chosen];
    if (!logos_[chosen].isNull()) p.paintPicture(logos_[chosen], 100, 500);
    // The first trade name is the company's own unless the settings give it.
    const PlacedText name = chosen == 0
                                ? PlacedText{QString(), 2500, 500, 14, QString::fromLatin1(l.nameKey), PlacedText::kCompanyName}
                                : PlacedText{Option1[1]->text(), 2500, 500, 14, QString::fromLatin1(l.nameKey)};
    p.setFontName(layout().font);
    p.setFontSize(name.size);
    p.printAt(name.x, name.y, firmText(name).toUpper());
    printTexts(p, {{QString::fromUtf8(l.motto), 2500, 1100, 10},
                   {QStringLiteral("Courriel : "), 200, 3300, 8, QString::fromLatin1(l.mailKey),
                    PlacedText::kNoCompanyRow, QStringLiteral("lucida sans unicode")}});
    p.setFontName(layout().font);
}

#include "moc_QR_facedt.cpp"
