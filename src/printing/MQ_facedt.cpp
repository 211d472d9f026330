/*
 * Describes a print form as data, a setup with its document files and a page layout, and hands
 * both to LayoutForm; the overrides add the letterhead and an equipment row under the lines. That
 * row depends on xcode, the code of the last line handled: startLines resets it, rowsAfter counts
 * rows against it, and afterLine prints them and then moves it on. The rows of a line must
 * therefore be counted before afterLine runs for it.
 */
#include "printing/MQ_facedt.h"

#include "platform/vb/vb.h"
#include "shell/edition.h"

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
    // Added to the family's titles instead of replacing them; the same three kinds have their
    // files in sources().
    l.titles.push_back({documents::Kind::CDE, QStringLiteral("COMMANDE N° ")});
    l.titles.push_back({documents::Kind::CSG, QStringLiteral("BON DE CONSIGNATION N° ")});
    l.titles.push_back({documents::Kind::BCG, QStringLiteral("BON DE DECONSIGNATION N° ")});
    l.exemptText = QStringLiteral("TVA non applicable, Article 293 B du CGI");
    l.vatCodeX = 11000;
    l.previewCurrencyWords = true;
    l.piroCompany = true;
    return l;
}

MQ_facedt::MQ_facedt() : LayoutForm(QStringLiteral("MQ_facedt"), mqSetup(), pageLayout()) {}

printing::SourceTable MQ_facedt::sources() {
    printing::SourceTable t;
    t.byKind = {{documents::Kind::BLV, QStringLiteral("bonliv.mdb")},
                {documents::Kind::FAC, QStringLiteral("vente.mdb")},
                {documents::Kind::DEV, QStringLiteral("devis.mdb")},
                {documents::Kind::CDE, QStringLiteral("commande.mdb")},
                // The deposit notes from the file the document list reads them from.
                {documents::Kind::CSG, shell::edition().documents.depositNotesFile},
                {documents::Kind::BCG, QStringLiteral("bons.mdb")}};
    return t;
}

void MQ_facedt::printLetterhead(print::PrintSurface& p) {
    if (x_preimp != QLatin1String("O")) return;
    // Without a picture the company's identity is printed as text. The picture's size follows its
    // pixels: 1240 wide gives 1240 * 15 / 1.55 = 12000.
    if (letterhead().isNull()) printCompanyIdentity(p, 200, 300);
    else p.paintPicture(letterhead(), 0, 0, letterhead().width() * 15.0 / 1.55, letterhead().height() * 15.0 / 1.55);
}

void MQ_facedt::startLines() { xcode = QStringLiteral("000000"); }

QString MQ_facedt::equipmentAfter(const data::DocumentLine& l) {
    const QString code = l.code.isNull() ? QString() : l.code;
    // Consecutive lines with one code share a single row: codes A, A, B print it under the first A
    // and under B. A blank code, all zeros or a null Db3 gives none.
    if (code == xcode || code.isEmpty() || code == QLatin1String("000000") || !Db3) return QString();
    db::Cursor m(Db3, QStringLiteral("select mat_marque, mat_modele, mat_serie from strmateriel where mat_code = ?"), {code});
    if (!m.next()) return QString();
    return QStringLiteral("Matériel : ") + vb::Trim(m.text(0)) + QLatin1Char(' ') + vb::Trim(m.text(1)) + QLatin1Char(' ') +
           vb::Trim(m.text(2)) + QLatin1Char(' ');
}

int MQ_facedt::rowsAfter(print::PrintSurface& p, const data::DocumentLine& l) {
    const QString equipment = equipmentAfter(l);
    return equipment.isEmpty() ? 0 : int(labelRows(p, equipment, layout().labelX).size());
}

void MQ_facedt::afterLine(print::PrintSurface& p, const data::DocumentLine& l) {
    const QString equipment = equipmentAfter(l);
    // Set after the lookup, which needs the old value, and before the early return, so that a line
    // without a code counts too: A, blank, A prints A's row twice.
    xcode = l.code.isNull() ? QString() : l.code;
    if (equipment.isEmpty()) return;
    for (const QString& row : labelRows(p, equipment, layout().labelX)) {
        Y += layout().rowStep;
        p.printAt(layout().labelX, Y, row);
    }
}

#include "moc_MQ_facedt.cpp"
