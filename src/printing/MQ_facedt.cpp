#include "printing/MQ_facedt.h"

#include "platform/vb/vb.h"

namespace {

printing::PrintFormSetup mqSetup() {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Sarl MOLVERA SERVICE France");
    s.sources = MQ_facedt::sources();
    s.letterhead = QStringLiteral("\\MQ_papier_facture.bmp");
    s.jobTitle = QStringLiteral("Documents");
    return s;
}

} // namespace

printing::PageLayout MQ_facedt::pageLayout() {
    printing::PageLayout l;
    l.shapes = printing::familyShapes(11150);
    l.headings = printing::familyHeadings(QStringLiteral("T"));
    l.titles = printing::familyTitles();
    l.titles.push_back({QStringLiteral("CDE"), QStringLiteral("COMMANDE N° ")});
    l.titles.push_back({QStringLiteral("CSG"), QStringLiteral("BON DE CONSIGNATION N° ")});
    l.titles.push_back({QStringLiteral("BCG"), QStringLiteral("BON DE DECONSIGNATION N° ")});
    l.exemptText = QStringLiteral("TVA non applicable, Article 293 B du CGI");
    l.vatCodeX = 11040;
    l.previewCurrencyWords = true;
    l.piroCompany = true;
    return l;
}

MQ_facedt::MQ_facedt() : LayoutForm(QStringLiteral("MQ_facedt"), mqSetup(), pageLayout()) {}

printing::SourceTable MQ_facedt::sources() {
    printing::SourceTable t;
    t.byKind = {{QStringLiteral("BLV"), QStringLiteral("bonliv.mdb")},
                {QStringLiteral("FAC"), QStringLiteral("vente.mdb")},
                {QStringLiteral("DEV"), QStringLiteral("devis.mdb")},
                {QStringLiteral("CDE"), QStringLiteral("commande.mdb")},
                {QStringLiteral("CSG"), QStringLiteral("bons.mdb")},
                {QStringLiteral("BCG"), QStringLiteral("bons.mdb")}};
    return t;
}

void MQ_facedt::printLetterhead(print::PrintSurface& p) {
    if (x_preimp != QLatin1String("O")) return;
    if (letterhead().isNull()) printCompanyIdentity(p, 200, 300);
    else p.paintPicture(letterhead(), 0, 0, letterhead().width() * 15.0 / 1.55, letterhead().height() * 15.0 / 1.55);
}

void MQ_facedt::startLines() { xcode = QStringLiteral("000000"); }

void MQ_facedt::afterLine(print::PrintSurface& p, const data::DocumentLine& l) {
    const QString code = l.code.isNull() ? QString() : l.code;
    if (code == xcode) return;
    xcode = code;
    if (!xcode.isEmpty() && xcode != QLatin1String("000000")) PrintEquipment(p, xcode);
}

void MQ_facedt::PrintEquipment(print::PrintSurface& p, const QString& code) {
    if (!Db3) return;
    db::Cursor m(Db3, QStringLiteral("select mat_marque, mat_modele, mat_serie from strmateriel where mat_code = ?"), {code});
    if (!m.next()) return;
    Y += layout().rowStep;
    p.printAt(layout().labelX, Y,
              QStringLiteral("Matériel : ") + vb::Trim(m.text(0)) + QLatin1Char(' ') + vb::Trim(m.text(1)) +
                  QLatin1Char(' ') + vb::Trim(m.text(2)) + QLatin1Char(' '));
}

#include "moc_MQ_facedt.cpp"
